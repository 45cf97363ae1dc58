#pragma once
// What the portal screens' tests share: the test certificates, the browser's temporary home, and
// waiting for the browser through the event loop.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>
#include <QThread>

#include <functional>

namespace portaltest {

// The folder of the test certificates (servidor.pem, ca.pem).
inline QString& CertFolder()
{
    static QString folder;
    return folder;
}

// The home the browser engine runs under; nothing but its certificate database belongs there.
inline QString& BrowserHome()
{
    static QString folder;
    return folder;
}

// Runs the event loop until done() holds or ms pass; done()'s last answer.
inline bool WaitFor(const std::function<bool()>& done, int ms = 20000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

} // namespace portaltest
