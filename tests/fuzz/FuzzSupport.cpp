/*
 * Backs the fuzz entries with a check that aborts the process on failure and one scratch folder,
 * created on first use and then shared.
 */
#include "FuzzSupport.h"

#include "FuzzTargets.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void FuzzCheck(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

QString ScratchFolder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/mirav-fuzz-XXXXXX"));
    return QDir(dir.path()).canonicalPath();
}

} // namespace fuzz
