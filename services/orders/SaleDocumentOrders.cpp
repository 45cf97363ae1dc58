/*
 * Turns the parts of a service order into the lines of a pending sale. StoreOrderExport drives it
 * inside one transaction: PendingOrderSale looks for the sale to reuse, PartLines builds the new
 * lines, and StoreKindSale and StoreLineTotals write the result. The order number kept in
 * VENDAITEM_OS is what lets a later export find the same sale again.
 */
#include "services/orders/SaleDocumentOrders.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "sales/SaleDocumentKindSale.h"

#include <QVariant>

namespace SaleDocumentSave {

int PendingOrderSale(TDatabase& db, int order)
{
    // The coalesce calls let null columns pass as empty; compared bare, a null would rule the sale
    // out. With several matches the highest number wins, and with none the null maximum becomes 0.
    return db
        .QueryValue(QStringLiteral("select max(v.nota_fiscal) from venda v where v.bo_orcamento='N' and "
                                   "v.status_nota='VENDA' and coalesce(v.excluido,'')='' and "
                                   "coalesce(v.nota_chave_nfe,'')='' and coalesce(v.nfse_transmitida,'')<>'SIM' and "
                                   "exists (select 1 from vendaitem i where i.nota_fiscal=v.nota_fiscal and "
                                   "i.vendaitem_os=?)"),
                    {order})
        .toInt();
}

rtl::Currency PartGross(const TOrderPart& p) { return p.Value + p.Discount; }

double PartUnitPrice(const TOrderPart& p)
{
    // A value of 90 with a discount of 10 over 3 units gives 33.3333. A quantity of zero or less
    // gives 0 and avoids the division.
    return p.Quantity > 0 ? rtl::RoundDecimals(PartGross(p).ToDouble() / p.Quantity, 4) : 0;
}

QList<SaleLines::TNewLine> PartLines(const QList<TOrderPart>& parts, const QDateTime& now, int record,
                                     const QVariant& letter)
{
    QList<SaleLines::TNewLine> lines;
    for (const TOrderPart& p : parts) {
        SaleLines::TNewLine l;
        l.Product = p.Product;
        l.Qtde = p.Quantity;
        l.VlBruto = PartGross(p);
        l.VlVendido = p.Value;
        l.VlUnit = PartUnitPrice(p);
        l.VlCusto = p.Cost;
        l.Servico = p.Text;
        l.Cfop = p.Cfop;
        l.Tipovendaitem = QStringLiteral("PRODUTO");
        l.Inicio = now;
        l.Cst = p.Cst;
        l.Unidade = p.Unit;
        l.Desconto = p.Discount;
        l.Columns = {{QStringLiteral("VENDAITEM_OS"), record}, {QStringLiteral("VENDAITEM_LETRA"), letter}};
        lines << l;
    }
    return lines;
}

int StoreOrderExport(TDatabase& db, const TOrderExport& e)
{
    // Leaves before a transaction or a sale number is begun, and guarantees that Parts.last()
    // below has an element.
    if (e.Parts.isEmpty()) return 0;
    TTransactionGuard guard(&db, QStringLiteral("exportar OS ") + QString::number(e.Order));
    int sale = PendingOrderSale(db, e.Order);
    if (sale <= 0) sale = NewNumberedDocument(db, e.Customer, e.Now, e.Department, e.User, false);
    TKindSale k;
    k.Sale = sale;
    k.Header = {{QStringLiteral("DT_VENDA"), e.Now}, {QStringLiteral("COD_CLIENTE"), e.Customer}};
    // The register of the station that exported it, as every sale of the sale screen carries.
    if (e.Station > 0) k.Header.append({QStringLiteral("ECF_CODIGO"), e.Station});
    // The sale ends with the CFOP of its last line.
    k.Header.append({QStringLiteral("COD_CFOP"), e.Parts.last().Cfop});
    // The target's earlier lines give way to the parts.
    for (const QVariantList& r : data::CachedRows(
             db, QStringLiteral("select cod_vendaitem from vendaitem where nota_fiscal=? order by 1"), {sale})) {
        // Marking the old lines as removed keeps a repeated export from doubling the parts.
        SaleLines::TLineEdit gone = LineByKey(sale, r.value(0).toInt());
        gone.Removed = true;
        k.LineEdits << gone;
    }
    k.Lines = PartLines(e.Parts, e.Now, e.Order, QVariant());
    StoreKindSale(db, k);
    // Totals follow the line changes, and the commit comes last so that both are kept or neither.
    StoreLineTotals(db, sale, true);
    guard.Commit();
    return sale;
}

} // namespace SaleDocumentSave
