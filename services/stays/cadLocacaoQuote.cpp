// The machine rental's product lines copied into an NF-e quote.

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "services/orders/OSExportRules.h"
#include "services/stays/SaleDocumentRentalQuote.h"
#include "services/stays/cadLocacaoRules.h"

#include <QList>
#include <QVariant>

namespace cadLocacaoRules {

// The inner join drops a line whose product no longer exists, and a null quantity, amount or item
// type fails its condition just as a zero or an excluded type does. Ordering by locacaoitem_codigo
// keeps the copied lines in a fixed order.
QList<OSExportRules::TProductLine> QuoteLines(TDatabase& db, int rental)
{
    QList<OSExportRules::TProductLine> out;
    const QList<QVariantList> rows = data::CachedRows(
        db,
        QStringLiteral(
            "select i.cod_produto, i.locacaoitem_qtde, i.locacaoitem_vltotal, p.unidade, p.prod_tipoitem, p.custo, "
            "p.nome_produto, p.prod_subst, p.prod_nomenota from cad_locacaoitem i join produtos p on "
            "(p.cod_produto = i.cod_produto) where i.locacao_codigo = ? and i.cod_produto > 0 and "
            "i.locacaoitem_vltotal > 0 and i.locacaoitem_qtde > 0 and i.locacaoitem_vlunitario > 0 and "
            "p.prod_tipoitem not in ('SERVIÇO', 'LOCAÇÃO', 'APARTAMENTO') order by i.locacaoitem_codigo"),
        {rental});
    for (const QVariantList& r : rows) {
        // The indexes below follow the select's column order, so a column added to the query
        // belongs at its end.
        OSExportRules::TProductLine l;
        l.Product = r.value(0).toInt();
        l.Quantity = r.value(1).toDouble();
        l.Value = Currency(r.value(2).toDouble());
        l.Unit = r.value(3).toString();
        l.TipoItem = r.value(4).toString().trimmed();
        l.Cost = r.value(5).toDouble();
        l.Name = r.value(6).toString();
        l.Substitution = r.value(7).toString().trimmed() == QLatin1String("S");
        l.NameOnInvoice = r.value(8).toString();
        out << l;
    }
    return out;
}

// The checks go from what is stored to what only a save can tell, and each refusal comes back with
// code 0. SaveRental commits on its own, so a refusal after it leaves the rental saved and just
// the quote unmade.
TQuoteResult ExportProducts(TDatabase& db, THeaderEntry& h, const TQuoteExport& e)
{
    const QVariantList first =
        h.Rental > 0 ? data::CachedRow(db,
                                       QStringLiteral("select first 1 l.cod_cliente from cad_locacaoitem i "
                                                      "join cad_locacao l on (l.locacao_codigo = "
                                                      "i.locacao_codigo) where i.locacao_codigo = ? and "
                                                      "i.cod_produto > 0 order by i.locacaoitem_codigo"),
                                       {h.Rental})
                     : QVariantList();
    // An unsaved rental and one without product lines both give an empty row here.
    if (first.isEmpty()) return {TRefusal{kNoProducts}, 0};
    if (first.value(0).isNull() || first.value(0).toInt() <= 0) return {TRefusal{kNoCustomer}, 0};
    if (std::optional<TRefusal> refusal = SaveRental(db, h, e.Station, e.User)) return {refusal, 0};
    // Tested after the save because SaveRental recomputes h.Total for an existing rental.
    if (!(h.Total > Currency(0))) return {TRefusal{kNoTotal}, 0};
    // Read back after the save, which may have moved a newly typed number and letter into the
    // header.
    const QVariantList rental = data::CachedRow(
        db,
        QStringLiteral(
            "select cod_cliente, locacao_osnumero, locacao_osletra from cad_locacao where locacao_codigo = ?"),
        {h.Rental});
    SaleDocumentSave::TRentalQuote q;
    q.Customer = rental.value(0).toInt();
    q.FormNumber = rental.value(1).toInt();
    q.Letter = rental.value(2).toString();
    q.User = e.User;
    q.Department = e.Department;
    q.Now = e.Now;
    // The questions come before the copy's transaction.
    for (const OSExportRules::TProductLine& l : QuoteLines(db, h.Rental)) {
        // The short circuit asks the resale question for industrial items alone, and a missing
        // callback counts as no.
        const bool resale = OSExportRules::Industrial(l.TipoItem) && e.Resale && e.Resale();
        q.Parts << OSExportRules::Part(l, e.Tax, resale);
    }
    // Product lines without quantity, rate or total leave nothing to copy.
    if (q.Parts.isEmpty()) return {TRefusal{kNoProducts}, 0};
    return {std::nullopt, SaleDocumentSave::StoreRentalQuote(db, q)};
}

} // namespace cadLocacaoRules
