/*
 * Builds the query behind the stock movement log and finds the number from which a live feed
 * starts. MontarLog prepares the text and parameters and takes the two stock kinds from Kinds; the
 * caller opens the query. LastCode gives a number that can be passed back as fromCode to get only
 * later rows.
 */
#include "catalog/cadLogProdutoRules.h"

#include "platform/data/DBTables.h"

namespace cadLogProdutoRules {

// A single kind is returned twice because the IN list takes two parameters. Any value other than 1
// or 2, such as -1, means NORMAL.
std::pair<QString, QString> Kinds(int tipoEstoque)
{
    const QString normal = QStringLiteral("NORMAL"), fiscal = QStringLiteral("FISCAL");
    if (tipoEstoque == 1) return {fiscal, fiscal};
    if (tipoEstoque == 2) return {normal, fiscal};
    return {normal, normal};
}

// Leaves q closed with its old text replaced. The left joins keep a movement whose user or product
// row is gone; its LOGIN or NOME_PRODUTO is then null.
void MontarLog(TQuery& q, int fromCode, rtl::TDateTime day, int tipoEstoque)
{
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("SELECT L.LOG_CODIGO, L.LOG_DATA, L.LOG_TELA, L.LOG_TIPO, U.LOGIN, P.NOME_PRODUTO,"));
    q.SQL.Add(QStringLiteral("  L.LOG_QTDE, L.LOG_QTDE_ATUAL, L.LOG_MOTIVOCANC"));
    q.SQL.Add(QStringLiteral("FROM LOG_PRODUTOS L"));
    q.SQL.Add(QStringLiteral("LEFT JOIN USUARIOS U ON U.CODIGO = L.USUARIO_CODIGO"));
    q.SQL.Add(QStringLiteral("LEFT JOIN PRODUTOS P ON P.COD_PRODUTO = L.COD_PRODUTO"));
    q.SQL.Add(QStringLiteral("WHERE L.LOG_CODIGO > :pCodigo AND L.LOG_DATA >= :pDia AND L.LOG_DATA < :pDiaSeguinte"));
    q.SQL.Add(QStringLiteral("  AND L.LOG_TIPO IN (:pTipo1, :pTipo2)"));
    q.SQL.Add(QStringLiteral("ORDER BY L.LOG_CODIGO"));
    const auto kinds = Kinds(tipoEstoque);
    q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(fromCode);
    // The day is a half-open range: 14:30 on a Tuesday gives Tuesday 00:00 up to, but not
    // including, Wednesday 00:00.
    q.ParamByName(QStringLiteral("pDia")).SetAsDateTime(rtl::DateOf(day));
    q.ParamByName(QStringLiteral("pDiaSeguinte")).SetAsDateTime(rtl::DateOf(day) + 1);
    q.ParamByName(QStringLiteral("pTipo1")).SetAsString(kinds.first);
    q.ParamByName(QStringLiteral("pTipo2")).SetAsString(kinds.second);
}

int LastCode(TDatabase* db)
{
    const QVariant v = db->QueryValue(QStringLiteral("SELECT MAX(LOG_CODIGO) FROM LOG_PRODUTOS"));
    // MAX over an empty table is null, which becomes 0, so the first row recorded later passes
    // LOG_CODIGO > 0.
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

} // namespace cadLogProdutoRules
