/*
 * Keeps a sale's service lines, stay dates, sent marks and header totals up to date.
 * ReplaceServiceLines and StoreStayLine change lines without calling a totals routine, so the
 * caller runs StoreStayTotals or StoreParkingTotals afterwards. StoreStayTotals loads the document
 * once and gives it to StayTotals and, when asked, its lines to BillBreakdown; those two only
 * calculate. The writers open their own transaction guard, except MarkTransmitted and
 * StoreReceivedTotals, which rely on the caller's.
 */
#include "services/stays/SaleDocumentStayCharges.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "sales/SaleDocumentKindSale.h"
#include "sales/SaleDocumentTotals.h"
#include "sales/SaleLines.h"
#include "sales/SaleLinesMarks.h"

#include <QHash>

namespace SaleDocumentSave {

// No discount is passed in, unlike in StoreReceivedTotals, so the one returned is the rule's own
// result; StoreStayTotals then writes it to the header.
TStayTotals StayTotals(const SaleDocument::TSaleDocument& d)
{
    const SaleDocument::THeader& h = d.Header;
    // The lines' totals with the header's charges on top and what was received in part.
    SaleDocument::THeaderOnly only;
    // TCharges is filled by position, so the order of these five values matters;
    // StoreReceivedTotals uses the same one.
    only.Charges =
        SaleDocument::TCharges{h.NotaVlIcmsSubst, h.NotaVlIpi, h.NotaVlFrete, h.NotaVlSeguro, h.NotaVlOutrasDesp};
    only.RecParcial = h.NotaTotRecParcial;
    const SaleDocument::THeaderTotals t = d.HeaderTotals(only);
    TStayTotals r;
    r.DescontoProdutos = t.DescontoProdutos;
    r.TotalBruto = t.TotalBruto;
    r.TotalLiquido = t.TotalLiquido;
    r.TotRestante = t.TotRestante;
    return r;
}

// Splits the live lines into lodging, laundry, calls and consumption, adding up quantity and net
// value for each. The first three tests are independent, so one line can count in two groups: a
// product with ProdApto 12 and a text starting with "LAVA" adds to both lodging and laundry.
TBill BillBreakdown(const std::vector<TBillLine>& lines)
{
    TBill b;
    auto add = [](TBillPair& p, const TBillLine& l) {
        p.Qtde += l.Qtde;
        p.Total += l.VlVendido;
    };
    for (const TBillLine& l : lines) {
        if (l.Cancelled) continue;
        const bool unit = l.HasProduct && l.ProdApto && *l.ProdApto > 0;
        // Both spellings are accepted, with and without the accent. The comparison is
        // case-sensitive and holds only for lines with a product.
        const bool daily = l.HasProduct && (l.Servico.startsWith(QStringLiteral("DIÁRIA")) ||
                                            l.Servico.startsWith(QLatin1String("DIARIA")));
        const bool lodging = unit || daily;
        const bool laundry = l.Servico.startsWith(QLatin1String("LAVA"));
        // Laundry and calls are known by their text alone, so lines without a product count too.
        const bool call = l.Servico.contains(QLatin1String("MIN P/")) || l.Servico.startsWith(QLatin1String("LIGA"));
        if (lodging) add(b.Lodging, l);
        if (laundry) add(b.Laundry, l);
        if (call) add(b.Calls, l);
        // Consumption takes what is left among product lines, and only if ProdApto is unset or
        // negative. A product with ProdApto 0 and none of the texts above falls into no group.
        if (l.HasProduct && (!l.ProdApto || *l.ProdApto < 0) && !lodging && !laundry && !call) add(b.Consumption, l);
    }
    return b;
}

// Removes the lines whose text `which` accepts, then adds the given services and returns their
// item numbers in the order of `lines`. With an empty list it only removes.
QList<int> ReplaceServiceLines(TDatabase& db, int sale, const std::function<bool(const QString&)>& which,
                               const QList<TServiceLine>& lines)
{
    TTransactionGuard guard(&db, QStringLiteral("linhas de serviço da venda %1").arg(sale));
    // The sale's lines are all offered to `which`, products included, and a null SERVICO arrives
    // as an empty string. The predicate has to be narrow enough to spare lines that must stay.
    for (const QVariantList& l : data::CachedRows(
             db, QStringLiteral("SELECT COD_VENDAITEM, SERVICO FROM VENDAITEM WHERE NOTA_FISCAL = ?"), {sale}))
        if (which(l.value(1).toString())) {
            SaleLines::TLineEdit gone = LineByKey(sale, l.value(0).toInt());
            gone.Removed = true;
            SaleLines::WriteLineEdit(db, gone);
        }
    // Read after the removals, so numbering goes on from the highest line still stored: with 4 as
    // the highest, two services become 5 and 6. A sale left without lines gives null, hence 0, and
    // the first new line is 1.
    int item =
        data::CachedValue(db, QStringLiteral("SELECT MAX(COD_VENDAITEM) FROM VENDAITEM WHERE NOTA_FISCAL = ?"), {sale})
            .toInt();
    QList<int> added;
    for (const TServiceLine& s : lines) {
        ++item;
        const double price = s.Price.ToDouble();
        SaleLines::TNewLine l;
        l.Sale = sale;
        l.Item = item;
        l.Tipovendaitem = QStringLiteral("SERVIÇO");
        // Quantity 1 and no discount make unit, gross and net all equal to the service's price.
        l.Qtde = 1;
        l.VlUnit = price;
        l.VlBruto = s.Price;
        l.VlVendido = s.Price;
        l.Desconto = rtl::Currency();
        l.Servico = s.Description;
        SaleLines::StoreGivenLine(db, l);
        added << item;
    }
    guard.Commit();
    return added;
}

// Changes only the amounts that are given. Returns false when the line is missing, when it is
// cancelled and SkipCancelled is set, or when there was nothing to change.
bool StoreStayLine(TDatabase& db, int sale, int item, const TStayLineAmounts& a)
{
    TTransactionGuard guard(&db, QStringLiteral("linha %1 da venda %2").arg(item).arg(sale));
    // Gross and discount are read for the net worked out below; a QTDECANCELADA that is not null
    // marks the line as cancelled.
    const QVariantList stored = data::CachedRow(
        db,
        QStringLiteral("SELECT VL_BRUTO, DESCONTO, QTDECANCELADA FROM VENDAITEM WHERE NOTA_FISCAL = ? AND "
                       "COD_VENDAITEM = ?"),
        {sale, item});
    // No such line, or a cancelled one left as it is: nothing changes.
    if (stored.isEmpty() || (a.SkipCancelled && !stored.value(2).isNull())) {
        guard.Commit();
        return false;
    }
    SaleLines::TLineEdit e = LineByKey(sale, item);
    e.Qtde = a.Qtde;
    e.VlBruto = a.VlBruto;
    e.Desconto = a.Desconto;
    e.VlVendido = a.VlVendido;
    // The net over the gross and discount as they stand after this change (null as 0).
    if (a.NetFromGross) {
        const auto money = [](const QVariant& v) { return v.isNull() ? rtl::Currency() : rtl::Currency(v.toDouble()); };
        // Overrides any VlVendido given by the caller. Example: stored gross 300 and discount 20,
        // with only a new discount of 50 given, make the net 300 - 50 = 250.
        e.VlVendido = a.VlBruto.value_or(money(stored.value(0))) - a.Desconto.value_or(money(stored.value(1)));
    }
    // Taken from the edit's contents, not from a comparison with the stored values: writing the
    // same amount again still returns true.
    const bool changed = !e.Empty();
    SaleLines::WriteLineEdit(db, e);
    guard.Commit();
    return changed;
}

// Sets the sale's dates and the line's start together. With a combination code, the start also
// goes to the lines carrying that code in other sales, whose headers are not part of this edit.
// Code 0 means no combination and skips that search.
void ChangeStayDates(TDatabase& db, int sale, int item, const QDateTime& arrival, const QDateTime& departure,
                     int combined)
{
    TTransactionGuard guard(&db, QStringLiteral("datas da venda %1").arg(sale));
    TKindSale dates;
    dates.Sale = sale;
    // Departure goes to NOTA_DT_ENTRADA and arrival to DT_VENDA; keep this pairing, whatever the
    // column names suggest.
    dates.Header = {{QStringLiteral("NOTA_DT_ENTRADA"), departure}, {QStringLiteral("DT_VENDA"), arrival}};
    SaleLines::TLineEdit line = LineByKey(sale, item);
    line.Columns = {{QStringLiteral("INICIO"), arrival}};
    dates.LineEdits << line;
    // The combined rental's lines, wherever they are.
    if (combined != 0)
        for (const QVariantList& l : data::CachedRows(
                 db,
                 QStringLiteral("SELECT NOTA_FISCAL, COD_VENDAITEM FROM VENDAITEM WHERE VENDAITEM_CODCOMBINADA = ?"),
                 {combined})) {
            SaleLines::TLineEdit other = LineByKey(l.value(0).toInt(), l.value(1).toInt());
            other.Columns = {{QStringLiteral("INICIO"), arrival}};
            dates.LineEdits << other;
        }
    // The header and the gathered line edits go out in one call, so the lines of a combination do
    // not end up with different starts.
    StoreKindSale(db, dates);
    guard.Commit();
}

// Sets the mark to null on all the sale's lines, the reverse of what MarkTransmitted does for one.
void ClearTransmitted(TDatabase& db, int sale)
{
    TTransactionGuard guard(&db, QStringLiteral("envio da venda %1").arg(sale));
    SaleLines::MarkLines(db, {sale, QStringLiteral("TRANSMITIDO"), QVariant(QMetaType(QMetaType::QString)),
                              SaleLines::TMarkWhere::Every, QVariant()});
    guard.Commit();
}

void MarkTransmitted(TDatabase& db, int sale, int item)
{
    // A line removed after it was sent has nothing left to mark; the others of the batch are.
    if (data::CachedRows(db, QStringLiteral("SELECT 1 FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
                         {sale, item})
            .isEmpty())
        return;
    // The check above matters because a line edit raises EUpdateConflict when its row is gone,
    // which would stop the caller's batch.
    SaleLines::TLineEdit e = LineByKey(sale, item);
    e.Columns = {{QStringLiteral("TRANSMITIDO"), QStringLiteral("S")}};
    SaleLines::WriteLineEdit(db, e);
}

// `received` is the whole amount received in part so far: it replaces the stored figure and is not
// added to it. Returns false, with nothing written, when the sale does not exist.
bool StoreReceivedTotals(TDatabase& db, int sale, rtl::Currency received)
{
    const std::optional<SaleDocument::TSaleDocument> doc = SaleDocument::Load(db, sale);
    if (!doc) return false;
    const SaleDocument::THeader& h = doc->Header;
    // The gross is the live lines'; the products' discount and the charges are the header's own,
    // typed on the document and held by no line.
    SaleDocument::THeaderOnly only;
    // Taken from the header so that recalculating does not lose a discount that no line holds. The
    // discount column itself is not among the totals written back.
    only.Discount = h.DescontoProdutos;
    only.Charges =
        SaleDocument::TCharges{h.NotaVlIcmsSubst, h.NotaVlIpi, h.NotaVlFrete, h.NotaVlSeguro, h.NotaVlOutrasDesp};
    only.RecParcial = received;
    const SaleDocument::THeaderTotals t = doc->HeaderTotals(only);
    using SaleDocument::TTotal;
    SaleDocument::StoreTotals(db, sale,
                              SaleDocument::TTotalsWrite()
                                  .Set(TTotal::NotaTotRecParcial, received)
                                  .Set(TTotal::TotalBruto, t.TotalBruto)
                                  .Set(TTotal::TotalLiquido, t.TotalLiquido)
                                  .Set(TTotal::NotaTotRestante, t.TotRestante));
    return true;
}

// Recalculates and stores the header totals from the sale as it now stands, so line changes must
// come first. `withBill` also stores the four groups of the bill. A missing sale gives zero
// totals.
TStayTotals StoreStayTotals(TDatabase& db, int sale, bool withBill)
{
    TTransactionGuard guard(&db, QStringLiteral("totais da venda %1").arg(sale));
    const std::optional<SaleDocument::TSaleDocument> d = SaleDocument::Load(db, sale);
    if (!d) {
        guard.Commit();
        return {};
    }
    const TStayTotals t = StayTotals(*d);
    using SaleDocument::TTotal;
    SaleDocument::StoreTotals(db, sale,
                              SaleDocument::TTotalsWrite()
                                  .Set(TTotal::DescontoProdutos, t.DescontoProdutos)
                                  .Set(TTotal::TotalBruto, t.TotalBruto)
                                  .Set(TTotal::TotalLiquido, t.TotalLiquido)
                                  .Set(TTotal::NotaTotRestante, t.TotRestante));
    if (withBill) {
        // Read in one query for the whole sale, which saves a product lookup per line.
        QHash<int, QVariant> unit; // PROD_APTO of the sale's products
        for (const QVariantList& p : data::CachedRows(
                 db,
                 QStringLiteral("SELECT DISTINCT P.COD_PRODUTO, P.PROD_APTO FROM VENDAITEM I JOIN PRODUTOS "
                                "P ON P.COD_PRODUTO = I.COD_PRODUTO WHERE I.NOTA_FISCAL = ?"),
                 {sale}))
            unit.insert(p.value(0).toInt(), p.value(1));
        std::vector<TBillLine> lines;
        for (const SaleDocument::TLine& l : d->Lines) {
            TBillLine b;
            b.HasProduct = l.CodProduto != 0;
            const QVariant apto = unit.value(l.CodProduto);
            // ProdApto stays unset for a null column or a product that was not found.
            // BillBreakdown treats unset differently from 0, so a null must not be turned into a
            // number here.
            if (b.HasProduct && apto.isValid() && !apto.isNull()) b.ProdApto = apto.toInt();
            b.Servico = l.Servico;
            b.Qtde = rtl::Currency(l.Qtde);
            b.VlVendido = l.VlVendido;
            b.Cancelled = l.Cancelled();
            lines.push_back(b);
        }
        const TBill b = BillBreakdown(lines);
        TKindSale bill;
        bill.Sale = sale;
        // The eight columns are written even when a group is empty, so a bill whose laundry line
        // was removed goes back to 0 and does not keep the old sum.
        bill.Header = {{QStringLiteral("NOTA_QT_HOSP"), b.Lodging.Qtde.ToDouble()},
                       {QStringLiteral("NOTA_TOT_HOSP"), b.Lodging.Total.ToDouble()},
                       {QStringLiteral("NOTA_QT_LAV"), b.Laundry.Qtde.ToDouble()},
                       {QStringLiteral("NOTA_TOT_LAV"), b.Laundry.Total.ToDouble()},
                       {QStringLiteral("NOTA_QT_LIG"), b.Calls.Qtde.ToDouble()},
                       {QStringLiteral("NOTA_TOT_LIG"), b.Calls.Total.ToDouble()},
                       {QStringLiteral("NOTA_QT_FRIG"), b.Consumption.Qtde.ToDouble()},
                       {QStringLiteral("NOTA_TOT_FRIG"), b.Consumption.Total.ToDouble()}};
        StoreKindSale(db, bill);
    }
    guard.Commit();
    return t;
}

// Works from the stored lines alone: header charges and partial receipts are not passed to the
// rule. It also stores the service total, which StoreStayTotals does not, and returns the net.
rtl::Currency StoreParkingTotals(TDatabase& db, int sale)
{
    TTransactionGuard guard(&db, QStringLiteral("totais do estacionamento %1").arg(sale));
    // The rule over the stored lines: each a service charged at its sold value, nothing off.
    const SaleDocument::THeaderTotals t = SaleDocument::Rule(SaleDocument::StoredLines(db, sale));
    using SaleDocument::TTotal;
    SaleDocument::StoreTotals(db, sale,
                              SaleDocument::TTotalsWrite()
                                  .Set(TTotal::TotalBruto, t.TotalBruto)
                                  .Set(TTotal::TotalLiquido, t.TotalLiquido)
                                  .Set(TTotal::TotalServico, t.TotalServico)
                                  .Set(TTotal::NotaTotRestante, t.TotRestante));
    guard.Commit();
    return t.TotalLiquido;
}

} // namespace SaleDocumentSave
