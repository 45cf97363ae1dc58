/*
 * Selects sale lines through one shared WHERE clause, so that counting them, showing the change
 * and writing it use the same conditions. Statement() joins the UPDATE line to that clause and
 * Rerate() runs exactly that text, while Count() joins a SELECT to it. Both bind the four
 * selection values through Bind(); the update alone also binds pComissao.
 */
#include "sales/SaleLinesCommission.h"

#include "platform/data/DBTables.h"

namespace SaleLinesCommission {

namespace {

const QStringList& Where()
{
    // The upper bound is exclusive: pData1 at 1 March and pData2 at 1 April take a sale at any
    // hour of 31 March, but none at midnight of 1 April.
    static const QStringList lines = {
        QStringLiteral("WHERE VENDAITEM.COD_FUNCIONARIO = :pFuncionario"),
        QStringLiteral("  AND VENDAITEM.TIPOVENDAITEM = :pTipoVendaitem"),
        QStringLiteral("  AND VENDAITEM.NOTA_FISCAL IN (SELECT VENDA.NOTA_FISCAL FROM VENDA"),
        QStringLiteral("    WHERE VENDA.DT_VENDA >= :pData1 AND VENDA.DT_VENDA < :pData2"),
        QStringLiteral("      AND VENDA.ENTRADA_SAIDA = 'SAÍDA')")};
    return lines;
}

void Bind(TQuery& q, const TRerate& r)
{
    q.ParamByName(QStringLiteral("pFuncionario")).SetAsInteger(r.Employee);
    q.ParamByName(QStringLiteral("pTipoVendaitem")).SetAsString(r.LineType);
    q.ParamByName(QStringLiteral("pData1")).SetAsDateTime(r.From);
    q.ParamByName(QStringLiteral("pData2")).SetAsDateTime(r.Until);
}

} // namespace

QStringList Statement()
{
    return QStringList{QStringLiteral("UPDATE VENDAITEM SET PC_COMISSAO = :pComissao")} + Where();
}

int Count(TDatabase& db, const TRerate& r)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("SELECT COUNT(*) AS N FROM VENDAITEM"));
    for (const QString& l : Where()) q.SQL.Add(l);
    Bind(q, r);
    q.Open();
    return q.FieldByName(QStringLiteral("N"))->AsInteger();
}

int Rerate(TDatabase& db, const TRerate& r)
{
    TQuery q(&db);
    for (const QString& l : Statement()) q.SQL.Add(l);
    q.ParamByName(QStringLiteral("pComissao")).SetAsFloat(r.Percent);
    Bind(q, r);
    q.ExecSQL();
    return q.RowsAffected();
}

} // namespace SaleLinesCommission
