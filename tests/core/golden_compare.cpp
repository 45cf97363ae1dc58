// The golden-file compare of the tests: a match, the first differing line, a missing reference
// (written for review, but a failure) and the update switch.

#include "tests/support/Golden.h"

#include <QTemporaryDir>

namespace {

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(GoldenCompare, MatchMismatchMissingAndUpdate)
{
    qunsetenv("MIRAV_UPDATE_GOLDEN");
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/ref.txt");

    const auto missing = golden::Matches(path, QStringLiteral("um\ndois\n"));
    EXPECT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("review"), std::string::npos);
    EXPECT_EQ(Read(path), "um\ndois\n");

    EXPECT_TRUE(golden::Matches(path, QStringLiteral("um\ndois\n")));

    const auto differs = golden::Matches(path, QStringLiteral("um\nDOIS\n"));
    EXPECT_FALSE(differs);
    EXPECT_NE(std::string(differs.message()).find("differs at line 2"), std::string::npos) << differs.message();
    EXPECT_EQ(Read(path), "um\ndois\n"); // a mismatch leaves the reference alone

    qputenv("MIRAV_UPDATE_GOLDEN", "1");
    EXPECT_TRUE(golden::Matches(path, QStringLiteral("um\nDOIS\n")));
    qunsetenv("MIRAV_UPDATE_GOLDEN");
    EXPECT_EQ(Read(path), "um\nDOIS\n");
}

} // namespace
