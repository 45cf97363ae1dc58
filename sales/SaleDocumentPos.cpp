/*
 * Performs the small writes of table and counter sales: moving lines between sales, copying
 * delivery data, and marking sales, lines and order tickets. Each function runs its statement in
 * whatever transaction the caller holds and opens none. Where two stations may act on the same
 * row, the expected old value is part of the update's condition, and the count of changed rows
 * tells the caller whether it won. Moving lines leaves the totals alone, so StoreTableTotals is a
 * separate call for each sale affected.
 */
#include "sales/SaleDocumentPos.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "sales/SaleDocumentTotals.h"

#include <iterator>

namespace SaleDocumentSave {

namespace {

// The delivery and identification columns a table transfer copies between its two sales.
const char* const kDeliveryColumns[] = {"VENDA_ENTREGAR",         "NOTA_IDENTIFICACAO", "VENDA_ENTREGAR_TELEFONE",
                                        "VENDA_ENTREGAR_LOCAL",   "BAIRRO_NOME",        "BAIRRO_CODIGO",
                                        "NOTA_FORMAPGTO_ENTREGA", "NOTA_TROCOPARA",     "VENDA_ENTREGAR_PARA",
                                        "VENDA_ENTREGAR_OBS"};

// A null that still has the string type, for binding to text columns.
QVariant NullText() { return QVariant(QMetaType::fromType<QString>()); }

} // namespace

// There are three forms: without Amounts only the sale number changes; with Amounts the quantity
// and sold value are written too; with Proportional also the gross, the discount and QTDE_BAIXAR.
// Proportional has no effect unless Amounts is set. The old sale number is in the condition, so a
// line that has already left FromSale is not touched.
void MoveLine(TDatabase& db, const TLineMove& m)
{
    if (!m.Amounts) {
        data::CachedExec(db,
                         QStringLiteral("UPDATE VENDAITEM SET VENDAITEM.NOTA_FISCAL=? WHERE VENDAITEM.NOTA_FISCAL=? "
                                        "AND VENDAITEM.COD_VENDAITEM=?"),
                         {m.ToSale, m.FromSale, m.Item});
        return;
    }
    QString sql =
        QStringLiteral("UPDATE VENDAITEM SET VENDAITEM.NOTA_FISCAL=?,VENDAITEM.QTDE=?,VENDAITEM.VL_VENDIDO=?");
    QVariantList params{m.ToSale, m.Qtde, m.VlVendido.ToDouble()};
    if (m.Proportional) {
        sql += QStringLiteral(",VENDAITEM.VL_BRUTO=?,VENDAITEM.DESCONTO=?,VENDAITEM.QTDE_BAIXAR=?");
        params << m.VlBruto.ToDouble() << m.Desconto.ToDouble() << m.QtdeBaixar;
    }
    // The placeholders are positional, so the two keys of the where clause go in last, after the
    // optional columns.
    params << m.FromSale << m.Item;
    data::CachedExec(db, sql + QStringLiteral(" WHERE VENDAITEM.NOTA_FISCAL=? AND VENDAITEM.COD_VENDAITEM=?"), params);
}

void MoveAllLines(TDatabase& db, int from, int to)
{
    data::CachedExec(db, QStringLiteral("update VENDAITEM set NOTA_FISCAL=? where NOTA_FISCAL=?"), {to, from});
}

void StoreTableTotals(TDatabase& db, int sale) { SaleDocument::StoreBillTotals(db, sale); }

// Each column is read by its own subselect, which needs its own `source` parameter: ten columns
// bind the source ten times and then the target once. A source that does not exist makes the
// subselects null and so clears the target's columns.
void CopyDelivery(TDatabase& db, int source, int target)
{
    QStringList sets;
    QVariantList params;
    for (const char* c : kDeliveryColumns) {
        sets << QStringLiteral("%1=(select v2.%1 from venda v2 where v2.nota_fiscal=?)").arg(QLatin1String(c));
        params << source;
    }
    params << target;
    data::CachedExec(db,
                     QStringLiteral("UPDATE VENDA SET ") + sets.join(QLatin1Char(',')) +
                         QStringLiteral(" where venda.nota_fiscal=?"),
                     params);
}

// Writes only if the column still holds what the caller read, unless `anyRead` drops that
// condition. If the caller read "12" and another station has since stored "15", no row matches and
// the result is false.
bool SetIdentification(TDatabase& db, int sale, const QVariant& value, const QVariant& read, bool anyRead)
{
    const QVariant v = value.isNull() ? NullText() : QVariant(value.toString());
    if (anyRead)
        return data::CachedExecCount(
                   db, QStringLiteral("UPDATE VENDA SET VENDA.NOTA_IDENTIFICACAO=? WHERE VENDA.NOTA_FISCAL=?"),
                   {v, sale}) > 0;
    // A null needs its own statement because "= null" matches no row. An empty string that was
    // read takes the other path and does not match a null column.
    if (read.isNull())
        return data::CachedExecCount(db,
                                     QStringLiteral("UPDATE VENDA SET VENDA.NOTA_IDENTIFICACAO=? where "
                                                    "venda.nota_fiscal=? and venda.nota_identificacao is null"),
                                     {v, sale}) > 0;
    return data::CachedExecCount(db,
                                 QStringLiteral("UPDATE VENDA SET VENDA.NOTA_IDENTIFICACAO=? where venda.nota_fiscal=? "
                                                "and venda.nota_identificacao=?"),
                                 {v, sale, read.toString()}) > 0;
}

void SetDeliverer(TDatabase& db, int sale, int deliverer)
{
    data::CachedExec(db, QStringLiteral("UPDATE VENDA SET VENDA.COD_FUNCIONARIO=? where venda.nota_fiscal=?"),
                     {deliverer, sale});
}

// Null and empty count as the same old state here: coalesce makes an unmarked sale match an empty
// `readLost`. Pass an empty string rather than a null one, as a null parameter would match
// nothing.
bool SetLostSlip(TDatabase& db, int sale, const QString& readLost, bool lost)
{
    const QVariant value = lost ? QVariant(QStringLiteral("S")) : NullText();
    return data::CachedExecCount(db,
                                 QStringLiteral("UPDATE VENDA SET VENDA.NOTA_COMANDAPERDIDA=? where "
                                                "venda.nota_fiscal=? and coalesce(venda.nota_comandaperdida,'')=?"),
                                 {value, sale, readLost}) > 0;
}

void SetTableNumber(TDatabase& db, int sale, int number)
{
    data::CachedExec(db, QStringLiteral("update venda set nota_mesa=? where nota_fiscal=?"), {number, sale});
}

// The row and its lines stay in the database; searches such as PendingOrderSale and
// OpenRentalQuote skip it by this mark.
void MarkExcluded(TDatabase& db, int sale)
{
    data::CachedExec(db, QStringLiteral("update venda set excluido='S' where nota_fiscal=?"), {sale});
}

// The test for lines is part of the delete itself, so there is no gap between checking and
// deleting. False means the sale still has lines or is already gone.
bool DeleteEmptySale(TDatabase& db, int sale)
{
    return data::CachedExecCount(db,
                                 QStringLiteral("delete from venda where nota_fiscal=? and not exists (select 1 from "
                                                "vendaitem where vendaitem.nota_fiscal=venda.nota_fiscal)"),
                                 {sale}) > 0;
}

// Switches between null and 1, so a second call undoes the first. It applies only to a sale with a
// table number or an identification that has no payment form and is not excluded; otherwise
// nothing changes.
void FlipTableFree(TDatabase& db, int sale)
{
    data::CachedExec(db,
                     QStringLiteral("update venda set mesa_desocupada = case when mesa_desocupada is null then 1 else "
                                    "null end where nota_fiscal = ? and ((nota_mesa is not null and nota_mesa <> 0) "
                                    "or (nota_identificacao is not null and nota_identificacao <> '')) and "
                                    "forma_pagamento is null and excluido is null"),
                     {sale});
}

// An authoriser of 0 or less is stored as null, meaning that nobody authorised it.
void MarkLineCancelledBy(TDatabase& db, int sale, int item, int user, int authoriser)
{
    data::CachedExec(
        db,
        QStringLiteral(
            "update VENDAITEM set USUARIO_CANCELOU=?, USUARIO_AUTORIZOU=? where NOTA_FISCAL=? and COD_VENDAITEM=?"),
        {user, authoriser > 0 ? QVariant(authoriser) : QVariant(), sale, item});
}

// An item of 0 or less marks every line of the sale. Removing the mark writes null, not 'N', so
// ClaimTicket can take the line again in either of its forms.
void MarkLinePrinted(TDatabase& db, int sale, int item, bool printed)
{
    const QVariant mark = printed ? QVariant(QStringLiteral("S")) : NullText();
    if (item > 0)
        data::CachedExec(db,
                         QStringLiteral("update VENDAITEM set VENDAITEM_IMPRIMIU=? where NOTA_FISCAL=? and "
                                        "COD_VENDAITEM=?"),
                         {mark, sale, item});
    else
        data::CachedExec(db, QStringLiteral("update VENDAITEM set VENDAITEM_IMPRIMIU=? where NOTA_FISCAL=?"),
                         {mark, sale});
}

// Test and mark are one statement, so a ticket is not handed out twice: the first caller changes
// one row and gets true, a later one finds 'S' and gets false. With `pendingN` a line marked 'N'
// counts as waiting too; without it only null does.
bool ClaimTicket(TDatabase& db, int item, bool pendingN)
{
    return data::CachedExecCount(
               db,
               pendingN ? QStringLiteral("UPDATE VENDAITEM SET VENDAITEM_IMPRIMIU='S' WHERE COD_VENDAITEM=? AND "
                                         "(VENDAITEM_IMPRIMIU IS NULL OR VENDAITEM_IMPRIMIU='N')")
                        : QStringLiteral("UPDATE VENDAITEM SET VENDAITEM_IMPRIMIU='S' WHERE COD_VENDAITEM=? AND "
                                         "VENDAITEM_IMPRIMIU IS NULL"),
               {item}) == 1;
}

// The counterpart of ClaimTicket, for a claimed line that has to become available again. It sets
// null without looking at the current mark, so only the caller that holds the claim should use it.
void GiveTicketBack(TDatabase& db, int item)
{
    data::CachedExec(db, QStringLiteral("UPDATE VENDAITEM SET VENDAITEM_IMPRIMIU=NULL WHERE COD_VENDAITEM=?"), {item});
}

void MarkTicketPrinted(TDatabase& db, int item)
{
    data::CachedExec(db, QStringLiteral("UPDATE VENDAITEM SET VENDAITEM_IMPRIMIU='S' WHERE COD_VENDAITEM=?"), {item});
}

// Selects by receipt rather than by sale, so it reaches every line that carries this RECTO_CODIGO,
// in whichever sale it is.
void ClearPaidQuantities(TDatabase& db, int receipt)
{
    data::CachedExec(db, QStringLiteral("update VENDAITEM set QTDE_PAGA=null where RECTO_CODIGO=?"), {receipt});
}

} // namespace SaleDocumentSave
