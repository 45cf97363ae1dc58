#include "platform/data/LockRetry.h"

#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>

Q_LOGGING_CATEGORY(lcLockRetry, "mirav.data.lock", QtWarningMsg)

namespace data {

QString BusyMessage(const QString& subject)
{
    return subject + QStringLiteral(" está sendo alterado em outra estação. Tente novamente.");
}

bool IsLockConflict(const std::exception& e)
{
    const auto* fb = dynamic_cast<const EFirebirdError*>(&e);
    // The layer's own "changed since read" of a live dataset is not a lock: running the body
    // again would not read the row again.
    return fb && !dynamic_cast<const EUpdateConflict*>(fb) && fb->IsUpdateConflict();
}

void RunWithLockRetry(TDatabase& db, const QString& name, const QString& busyMessage, const std::function<void()>& body,
                      const TLockRetry& policy, TLockRetryStats* stats)
{
    QElapsedTimer clock;
    clock.start();
    TLockRetryStats local;
    TLockRetryStats& s = stats ? *stats : local;
    s = {};
    if (db.InTransaction()) {
        s.Attempts = 1;
        TTransactionGuard guard(&db, name);
        body();
        guard.Commit();
        s.ElapsedMs = clock.elapsed();
        return;
    }
    const int attempts = std::max(1, policy.Attempts);
    const int conflictAttempts = std::max(1, policy.ConflictAttempts);
    int waited = 0, met = 0;
    int pause = std::max(0, policy.PauseMs);
    for (int run = 1;; ++run) {
        s.Attempts = run;
        QElapsedTimer runClock;
        runClock.start();
        try {
            TTransactionGuard guard(&db, name);
            body();
            guard.Commit();
            s.ElapsedMs = clock.elapsed();
            return;
        } catch (const std::exception& e) {
            if (!IsLockConflict(e)) throw;
            ++s.Conflicts;
            // Still held when the wait ran out, or changed by a competitor that committed meanwhile.
            // The engine reports both alike (deadlock, update conflict), so the run's length tells
            // them apart: it counts a time-out on a clock of whole seconds, so a run that waited it
            // out took more than the time-out less one second.
            const bool held = runClock.elapsed() >= std::max<qint64>(500, (db.LockTimeoutSeconds() - 1) * 1000 - 100);
            ++(held ? waited : met);
            qCInfo(lcLockRetry) << name << "lock conflict, run" << run << (held ? "(held)" : "(changed)") << ":"
                                << e.what();
            if (waited >= attempts || met >= conflictAttempts) {
                s.ElapsedMs = clock.elapsed();
                throw ERowBusy(busyMessage);
            }
        }
        // Stations that met on one row do not meet again at the same instant.
        const int wait = pause / 2 + int(QRandomGenerator::global()->bounded(pause / 2 + 1));
        QThread::msleep(ulong(wait));
        pause = std::min(pause * 2, std::max(policy.MaxPauseMs, policy.PauseMs));
    }
}

} // namespace data
