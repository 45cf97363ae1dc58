/*
 * Holds the arithmetic of the stock count and the SQL that applies it to PRODUTOS. ApplyPostRule
 * works on one row in memory, while Recomecar, CorrigirEstoque and Zerar update the table
 * directly, so a dataset already open must be reopened to show the result. CONFERIDO links the
 * two: it marks the rows whose count CorrigirEstoque turns into stock.
 */
#include "catalog/cadBalancoEstoqueRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

namespace cadBalancoEstoqueRules {

bool ApplyPostRule(TCountRow& row)
{
    if (row.Name.trimmed().isEmpty()) return false;
    // Stock 10 and count 7 give SIM and a difference of 3; a count of 0 gives NÃO and 10. A
    // surplus makes the difference negative.
    row.Conferido = row.Counted > 0 ? kSim : kNao;
    row.Diferenca = row.Stock - row.Counted;
    return true;
}

QString ToggleConferido(const QString& current) { return current == kNao ? kSim : kNao; }

TTotals ReadTotals(TDatabase* db)
{
    TQuery q(db);
    q.SQL.Add(QStringLiteral("SELECT (SELECT COUNT(*) FROM PRODUTOS WHERE STATUS = 'ATIVO') AS TOTAL,"));
    q.SQL.Add(
        QStringLiteral("  (SELECT COUNT(*) FROM PRODUTOS WHERE STATUS = 'ATIVO' AND CONFERIDO = :pSim) AS CONFERIDOS"));
    // RDB$DATABASE holds exactly one row, so the two subqueries come back as one record.
    q.SQL.Add(QStringLiteral("FROM RDB$DATABASE"));
    q.ParamByName(QStringLiteral("pSim")).SetAsString(kSim);
    q.Open();
    TTotals t;
    t.Total = q.FieldByName(QStringLiteral("TOTAL"))->AsInteger();
    t.Counted = q.FieldByName(QStringLiteral("CONFERIDOS"))->AsInteger();
    t.Percent = t.Total > 0 ? rtl::RoundDecimals(t.Counted * 100.0 / t.Total, 2, rtl::Half::ToEven) : 0;
    return t;
}

void Recomecar(TDatabase* db)
{
    TTransactionGuard guard(db, QStringLiteral("Recomeçar balanço"));
    db->ExecSQL(QStringLiteral("UPDATE PRODUTOS SET QTDE_CONFERIDA = 0"));
    db->ExecSQL(QStringLiteral("UPDATE PRODUTOS SET DIFERENCA = QT_ESTOQUE"));
    db->ExecSQL(QStringLiteral("UPDATE PRODUTOS SET CONFERIDO = ?"), {kNao});
    guard.Commit();
}

void CorrigirEstoque(TDatabase* db, int userCode)
{
    TTransactionGuard guard(db, QStringLiteral("Corrigir estoque do balanço"));
    // Must run first: the next statement overwrites QT_ESTOQUE, and the old stock would be lost.
    db->ExecSQL(QStringLiteral("UPDATE PRODUTOS SET QT_ANTERIOR = QT_ESTOQUE WHERE CONFERIDO = ?"), {kSim});
    db->ExecSQL(QStringLiteral("UPDATE PRODUTOS SET USUARIO_LOG = ?, PROD_MOTIVOCANC = NULL, PROD_TIPOLOG = ?,"
                               " QT_ESTOQUE = QTDE_CONFERIDA WHERE CONFERIDO = ?"),
                {userCode, kLogBalanco, kSim});
    // Reaches uncounted rows too. As a separate statement after the correction it takes DIFERENCA
    // from the new stock, and it clears the marks only once the two statements above have used
    // them.
    db->ExecSQL(QStringLiteral("UPDATE PRODUTOS SET QTDE_CONFERIDA = 0, DIFERENCA = QT_ESTOQUE, CONFERIDO = ?"),
                {kNao});
    guard.Commit();
}

QString ZerarSql()
{
    return QStringLiteral("UPDATE PRODUTOS SET USUARIO_LOG = :pUsuario, PROD_MOTIVOCANC = NULL,"
                          " PROD_TIPOLOG = :pTipoLog, QT_ESTOQUE = 0, QT_ESTOQUE_FISCAL = 0");
}

void Zerar(TDatabase* db, int userCode)
{
    TTransactionGuard guard(db, QStringLiteral("Zerar estoque"));
    TQuery q(db);
    q.SQL.SetText(ZerarSql());
    q.ParamByName(QStringLiteral("pUsuario")).SetAsInteger(userCode);
    q.ParamByName(QStringLiteral("pTipoLog")).SetAsString(kLogZeramento);
    q.ExecSQL();
    guard.Commit();
}

// Nine digits at most, 999999999, still fit a 32-bit int.
bool TryAsCode(const QString& text) { return text.size() <= 9; }

} // namespace cadBalancoEstoqueRules
