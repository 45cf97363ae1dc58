#pragma once
// Writes that meet a row another station holds: the whole transaction is rolled back and run
// again, a bounded number of times with a short pause, and then the user is told what is busy.

#include "platform/data/DB.h"

#include <functional>

class TDatabase;

namespace data {

// The row stayed held by another station through every attempt; nothing of the body was kept.
class ERowBusy : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

// "<subject> está sendo alterado em outra estação. Tente novamente."
QString BusyMessage(const QString& subject);

struct TLockRetry {
    int Attempts = 5; // runs of the body that waited out the lock time-out, the first included
    // Runs that met a row a competitor changed and has since committed: the row is free again and
    // the next run is short, so a busy row shared by several stations gets more of them.
    int ConflictAttempts = 25;
    int PauseMs = 40; // before the second run; doubled for each further one, with jitter
    int MaxPauseMs = 400;
};

// What the runs of one call took, for the log and the tests.
struct TLockRetryStats {
    int Attempts = 0;
    int Conflicts = 0;
    qint64 ElapsedMs = 0;
};

// True for the engine's lock conflicts: update conflict, deadlock, lock time-out.
bool IsLockConflict(const std::exception& e);

// Runs `body` in a transaction of its own (a TTransactionGuard named `name`) and commits it. On a
// lock conflict the transaction is rolled back and the body runs again from the start, up to
// policy.Attempts runs that waited out the time-out or policy.ConflictAttempts that met a committed
// change; then ERowBusy with `busyMessage` is raised. Every other error rolls back
// and propagates at once. Inside a transaction already open the body runs once under a savepoint
// and a conflict propagates: only the outermost transaction can be run again whole.
void RunWithLockRetry(TDatabase& db, const QString& name, const QString& busyMessage, const std::function<void()>& body,
                      const TLockRetry& policy = {}, TLockRetryStats* stats = nullptr);

} // namespace data
