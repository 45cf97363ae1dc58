/*
 * Updates amounts and CFOPs on the vendaitem rows of a sale. ApplyLineShares and RepriceLiveLines
 * leave the arithmetic to the database, so the new net comes from the stored row and not from a
 * copy in memory; they match only rows whose qtdecancelada is null. The other writers store
 * figures the caller has already worked out. No function reads a row back or reports how many were
 * written.
 */
#include "sales/SaleDocumentLineShares.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"

namespace SaleDocumentSave {

void ApplyLineShares(TDatabase& db, int sale, const std::vector<TLineShare>& shares)
{
    // The sale and the line must both match, and a cancelled line matches nothing, so its update
    // changes no row and raises nothing here.
    const QString where = QStringLiteral(
        " where vendaitem.nota_fiscal=? and vendaitem.qtdecancelada is null and vendaitem.cod_vendaitem=?");
    // The net is written beside the changed column, from the row's values before the update (the
    // right-hand sides of a SET read the old row).
    for (const TLineShare& s : shares) {
        // Each kind fills both texts, and each text holds exactly one placeholder. With gross 100,
        // discount 5 and interest 2, an AddDiscount of 3 stores discount 8 and net 100-(5+3)+2 =
        // 94.
        QString set, net;
        switch (s.Kind) {
        case TLineShare::AddDiscount:
            set = QStringLiteral("desconto=coalesce(desconto,0)+?");
            net = QStringLiteral("coalesce(vl_bruto,0)-(coalesce(desconto,0)+?)+coalesce(juros,0)");
            break;
        case TLineShare::TakeDiscount:
            set = QStringLiteral("desconto=coalesce(desconto,0)-?");
            net = QStringLiteral("coalesce(vl_bruto,0)-(coalesce(desconto,0)-?)+coalesce(juros,0)");
            break;
        case TLineShare::SetInterest:
            set = QStringLiteral("juros=?");
            net = QStringLiteral("coalesce(vl_bruto,0)-coalesce(desconto,0)+?");
            break;
        case TLineShare::AddInterest:
            set = QStringLiteral("juros=coalesce(juros,0)+?");
            net = QStringLiteral("coalesce(vl_bruto,0)-coalesce(desconto,0)+(coalesce(juros,0)+?)");
            break;
        }
        // The amount is bound twice, first for the changed column and then inside the net, before
        // the two keys of the where. Two shares for one line add up, because the second update
        // reads the row the first one left.
        data::CachedExec(db,
                         QStringLiteral("update vendaitem set ") + set + QStringLiteral(", vl_vendido=") + net + where,
                         {s.Amount.ToDouble(), s.Amount.ToDouble(), sale, s.Item});
    }
}

void RepriceLiveLines(TDatabase& db, int sale, TInterest interest)
{
    // With interest 10 already inside a gross of 110 and a discount of 5, the net is 105; adding
    // juros here would count the 10 twice. On top of a gross of 100, the other branch gives
    // 100-5+10 = 105 as well.
    if (interest == TInterest::InGross)
        data::CachedExec(db,
                         QStringLiteral("update vendaitem set vl_vendido=coalesce(vl_bruto,0)-coalesce(desconto,0) "
                                        "where nota_fiscal=? and qtdecancelada is null"),
                         {sale});
    else
        data::CachedExec(db,
                         QStringLiteral("update vendaitem set "
                                        "vl_vendido=coalesce(vl_bruto,0)-coalesce(desconto,0)+coalesce(juros,0) "
                                        "where nota_fiscal=? and qtdecancelada is null"),
                         {sale});
}

void SetLineDiscount(TDatabase& db, int sale, int item, rtl::Currency sold, rtl::Currency discount)
{
    data::CachedExec(db,
                     QStringLiteral("update vendaitem set vendaitem.vl_vendido=?, vendaitem.desconto=? "
                                    "where vendaitem.nota_fiscal=? and vendaitem.cod_vendaitem=?"),
                     {sold.ToDouble(), discount.ToDouble(), sale, item});
}

void SetLineInterest(TDatabase& db, int sale, const TLineInterest& i)
{
    // The four amounts are stored as they come, so the caller must have made net, gross and unit
    // price agree with the interest.
    data::CachedExec(
        db,
        QStringLiteral("update vendaitem set juros=?, vl_vendido=?, vl_bruto=?, vl_unit=? where "
                       "nota_fiscal=? and cod_vendaitem=?"),
        {i.Juros.ToDouble(), i.VlVendido.ToDouble(), i.VlBruto.ToDouble(), i.VlUnit.ToDouble(), sale, i.Item});
}

void SetLinesCfop(TDatabase& db, int sale, const QString& cfop, const QString& from)
{
    // Without `from` the lines with a null CFOP are set too; with it they are passed over, since
    // in SQL null equals nothing.
    if (from.isEmpty())
        data::CachedExec(db, QStringLiteral("update vendaitem set cod_cfop=? where nota_fiscal=?"), {cfop, sale});
    else
        data::CachedExec(db, QStringLiteral("update vendaitem set cod_cfop=? where nota_fiscal=? and cod_cfop=?"),
                         {cfop, sale, from});
}

} // namespace SaleDocumentSave
