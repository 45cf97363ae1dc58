// Path mapping: a Windows name (drive or share) maps under the data root, or to nothing.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "platform/win/Paths.h"

#include <QDir>

namespace fuzz {

int PathMapping(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        const QString root = ScratchFolder() + QStringLiteral("/raiz");
        QDir().mkpath(root + QStringLiteral("/c/Rivurudi/Mirav"));
        QDir().mkpath(root + QStringLiteral("/shares/servidor/dados"));
        qputenv("MIRAV_HOME", root.toUtf8());
        return true;
    }();
    (void)ready;
    const QString name = QString::fromUtf8(Bytes(data, size));
    const QString mapped = win::MapPath(name);
    if (win::IsWindowsPath(name.trimmed()))
        FuzzCheck(mapped.isEmpty() || win::IsInsideDataRoot(mapped), "a Windows name stays under the data root");
    return 0;
}

} // namespace fuzz
