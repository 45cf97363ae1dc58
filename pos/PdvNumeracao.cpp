/*
 * Gives service numbers so that stations sharing a scope take turns. ServiceScope picks the row
 * that stands for the scope, EnsureRow makes it when missing, and Lock writes to it in a
 * transaction that keeps the row locked until it ends. LockServiceNumber counts after the lock is
 * held and returns the open guard with the number, which must be stored before that guard commits.
 */
#include "pos/PdvNumeracao.h"

#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "platform/data/LockRetry.h"
#include "pos/cadVendaMercadoRulesSenha.h"

#include <QThread>

#include <algorithm>

namespace PdvNumeracao {

TScope ServiceScope(int tableGroup, int stationEcf)
{
    TScope s;
    s.Kind = QStringLiteral("SENHA_PAINEL");
    s.Group = tableGroup > 0;
    s.Key = s.Group ? tableGroup : stationEcf;
    return s;
}

namespace {

// Keeps equal keys apart: table group 7 is G/7 and station 7 is C/7, two rows.
QString ScopeLetter(const TScope& s) { return s.Group ? QStringLiteral("G") : QStringLiteral("C"); }

void EnsureRow(TDatabase& db, const TScope& s)
{
    const QVariantList key{s.Kind, ScopeLetter(s), s.Key};
    if (db.QueryValue(
              QStringLiteral(
                  "select 1 from pdv_numeracao where numeracao_tipo=? and numeracao_escopo=? and numeracao_chave=?"),
              key)
            .isValid())
        return;
    TTransactionGuard guard(&db, QStringLiteral("PDV: numeração"));
    try {
        db.ExecSQL(
            QStringLiteral(
                "insert into pdv_numeracao (numeracao_tipo, numeracao_escopo, numeracao_chave) values (?, ?, ?)"),
            key);
    } catch (const EFirebirdError& e) {
        // Another station made it at the same moment: its row serves.
        if (!e.IsUniqueViolation()) throw;
        return;
    }
    guard.Commit();
}

} // namespace

std::unique_ptr<TTransactionGuard> Lock(TDatabase& db, const TScope& scope, const QString& name)
{
    // Asked before the guard below opens its own transaction, after which the answer would be true
    // either way.
    const bool outer = db.InTransaction();
    EnsureRow(db, scope);
    const QVariantList key{scope.Kind, ScopeLetter(scope), scope.Key};
    const data::TLockRetry policy;
    for (int attempt = 1;; ++attempt) {
        auto guard = std::make_unique<TTransactionGuard>(&db, name);
        try {
            // Writing the row is what takes the lock; the count does not read the timestamp.
            db.ExecSQL(QStringLiteral("update pdv_numeracao set numeracao_uso = current_timestamp "
                                      "where numeracao_tipo=? and numeracao_escopo=? and numeracao_chave=?"),
                       key);
            return guard;
        } catch (const std::exception& e) {
            // The lock is the transaction's first write: a conflict leaves nothing to undo.
            if (outer || !data::IsLockConflict(e) || attempt >= policy.ConflictAttempts) throw;
        }
        // Ends the failed transaction before the pause, so the next attempt starts a new one. The
        // third attempt's pause is 3 * PauseMs, or MaxPauseMs when that is less.
        guard.reset();
        QThread::msleep(std::min(policy.MaxPauseMs, policy.PauseMs * attempt));
    }
}

int NextServiceNumber(TDatabase& db, int tableGroup, int stationEcf, const QDateTime& now)
{
    const cadVendaMercadoRules::TSqlText sql =
        cadVendaMercadoRules::ServiceNumberSql(tableGroup, stationEcf, QDateTime(now.date(), QTime(0, 0)));
    TQuery q(&db);
    for (const QString& l : sql.Lines) q.SQL.Add(l);
    for (const auto& p : sql.Params) q.ParamByName(p.first).SetValue(p.second);
    q.Open();
    // No sale today counts as 0, so the day starts at 20.
    return cadVendaMercadoRules::NextServiceNumber(q.IsEmpty() ? 0 : q.Fields(0)->AsInteger());
}

TServiceNumber LockServiceNumber(TDatabase& db, int tableGroup, int stationEcf, const QDateTime& now)
{
    TServiceNumber n;
    n.Store = Lock(db, ServiceScope(tableGroup, stationEcf), QStringLiteral("PDV: senha de atendimento"));
    n.Number = NextServiceNumber(db, tableGroup, stationEcf, now);
    return n;
}

} // namespace PdvNumeracao
