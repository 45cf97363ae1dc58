#pragma once
// The daily numbers of a station or a table group under a lock: a store that gives one first locks
// the scope's PDV_NUMERACAO row in its transaction, then counts and stores, so two stations of one
// group never count the same largest number at once. No widget.

#include <QDateTime>
#include <QString>

#include <memory>

class TDatabase;
class TTransactionGuard;

namespace PdvNumeracao {

// One row per kind of number and scope: a cash register (ECF_CODIGO) or a table group.
struct TScope {
    QString Kind; // "SENHA_PAINEL", the parking and delivery numbers
    bool Group = false;
    int Key = 0;
};
// The service number's scope: the table group when above 0, else the station.
TScope ServiceScope(int tableGroup, int stationEcf);

// Opens a transaction of the guard on db and locks the scope's row in it (the row is made first,
// in a transaction of its own, when missing). A lock met after a competitor committed is taken
// again in a new transaction, a bounded number of times; inside a transaction already open the
// lock waits there. The caller stores and commits the returned guard.
std::unique_ptr<TTransactionGuard> Lock(TDatabase& db, const TScope& scope, const QString& name);

// The service number due now, in the locked transaction: the largest of today's numbers of the
// scope's paying outgoing sales not excluded, plus 1, and 20 when below 20.
int NextServiceNumber(TDatabase& db, int tableGroup, int stationEcf, const QDateTime& now);

// The service number due now with its scope's row locked: the store's guard, still open for the
// caller to store the number and commit, and the number.
struct TServiceNumber {
    std::unique_ptr<TTransactionGuard> Store;
    int Number = 0;
};
TServiceNumber LockServiceNumber(TDatabase& db, int tableGroup, int stationEcf, const QDateTime& now);

} // namespace PdvNumeracao
