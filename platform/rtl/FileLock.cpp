#include "platform/rtl/FileLock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace rtl {

bool FileInUse(const QString& path)
{
    if (path.isEmpty()) return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // Any lock of another holder conflicts with a write lock over the whole file.
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    bool held = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    if (!held) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::flock(fd, LOCK_UN);
        else held = errno == EWOULDBLOCK;
    }
    ::close(fd);
    return held;
}

QString FileInUseText() { return QStringLiteral("O arquivo já está sendo usado por outro processo."); }

} // namespace rtl
