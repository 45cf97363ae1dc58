// Feeds every saved input of each fuzz target (its corpus and the crashes found so far) to the
// same entry the fuzzer drives, in the ordinary build.
#include "FuzzTargets.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

namespace fuzz {
void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }
} // namespace fuzz

namespace {

class FuzzReplay : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzReplay, SavedInputsRunClean)
{
    const fuzz::Target& t = GetParam();
    int files = 0;
    for (const char* kind : {"corpus", "crashes"}) {
        const QString folder = QStringLiteral(MIRAV_FUZZ_DIR "/%1/%2").arg(QLatin1String(kind), QLatin1String(t.name));
        QDirIterator it(folder, QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            const QByteArray input = f.readAll();
            SCOPED_TRACE(f.fileName().toStdString());
            EXPECT_EQ(t.entry(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size())), 0);
            ++files;
        }
    }
    EXPECT_GT(files, 0) << "no saved inputs for " << t.name;
}

std::string TargetName(const ::testing::TestParamInfo<fuzz::Target>& target) { return target.param.name; }

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(fuzz::kTargets), TargetName);

} // namespace
