// Zip archives: any bytes list and extract without harm, nothing lands outside the target
// folder, and nothing larger than the cap is written.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "platform/rtl/Classes.h"
#include "platform/rvd/RvdZip.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace fuzz {

// Each input starts from an emptied folder and is judged by what then lies on disk, as the results
// of the list, extract and read calls are not checked.
int ZipArchive(const uint8_t* data, size_t size)
{
    const QString base = ScratchFolder() + QStringLiteral("/zip");
    // Files left by an earlier input would otherwise count in the checks below.
    QDir(base).removeRecursively();
    QDir().mkpath(base + QStringLiteral("/destino"));
    const QString archive = base + QStringLiteral("/entrada.zip");
    rtl::WriteFileBytes(archive, Bytes(data, size));
    rvd::ZipList(archive);
    constexpr qint64 cap = 1024 * 1024;
    QString error;
    rvd::ZipExtract(archive, base + QStringLiteral("/destino"), QStringLiteral("*"), &error, cap);
    bool ok = false;
    rvd::ZipReadEntry(archive, QStringLiteral("a.txt"), &ok, cap);

    // An entry such as ../x.txt that escaped would show up here as a third name. Hidden and System
    // bring dot files and broken links into view, and the default name order puts destino before
    // entrada.zip.
    const QStringList top = QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    FuzzCheck(top == QStringList({QStringLiteral("destino"), QStringLiteral("entrada.zip")}),
              "nothing beside the target");
    qint64 total = 0;
    QDirIterator it(base + QStringLiteral("/destino"), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        FuzzCheck(!fi.isSymLink(), "no links written");
        total += fi.size();
    }
    FuzzCheck(total <= cap, "extraction within its cap");
    return 0;
}

} // namespace fuzz
