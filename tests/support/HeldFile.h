#pragma once
// A file held by another process, as a PDF viewer holds the document it shows: a child process
// opens the file and keeps a lock on it until the holder is released.

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

class HeldFile {
public:
    enum class TLock { RecordRead, Flock };

    // Blocks until the child holds the lock; Held() says whether it got it.
    HeldFile(const QString& path, TLock kind)
    {
        const QByteArray name = QFile::encodeName(path);
        int ready[2], release[2];
        if (::pipe(ready) != 0) return;
        if (::pipe(release) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only async-signal-safe calls in the child of a threaded test.
            ::close(ready[0]);
            ::close(release[1]);
            const int fd = ::open(name.constData(), O_RDONLY);
            bool ok = fd >= 0;
            if (ok && kind == TLock::Flock) ok = ::flock(fd, LOCK_SH) == 0;
            if (ok && kind == TLock::RecordRead) {
                struct flock l {};
                l.l_type = F_RDLCK;
                l.l_whence = SEEK_SET;
                ok = ::fcntl(fd, F_SETLK, &l) == 0;
            }
            const char c = ok ? '1' : '0';
            (void)!::write(ready[1], &c, 1);
            char x;
            (void)!::read(release[0], &x, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char c = '0';
        held_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1 && c == '1';
        ::close(ready[0]);
    }
    ~HeldFile() { Release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool Held() const { return held_; }
    void Release()
    {
        if (release_ >= 0) ::close(release_);
        release_ = -1;
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        held_ = false;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
};

} // namespace testsupport
