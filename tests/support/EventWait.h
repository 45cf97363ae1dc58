#pragma once
// Waiting in a test for what the event loop, a thread or another process brings. processEvents()
// returns at once when nothing is queued, so a loop around it alone keeps a core busy the whole
// wait, a core the awaited process may need; here the loop sleeps until an event comes or a short
// tick passes, and looks again.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace testsupport {

// Runs the event loop until done() holds or `ms` milliseconds have passed; says whether it held.
template <class TDone> bool WaitUntil(TDone&& done, int ms)
{
    const QDeadlineTimer deadline(ms);
    // Wakes the wait below when no event comes: done() may be a file or a row another process writes.
    QTimer tick;
    tick.start(10);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace testsupport
