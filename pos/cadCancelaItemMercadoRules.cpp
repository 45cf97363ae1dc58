/*
 * Works out the figures, texts and colours for cancelling, discounting and ticketing a sale line,
 * and makes the matching database writes. The functions down to ButtonEnabled keep no state and
 * touch no database. A cancellation takes its quantity from TypedQuantity or the panel functions,
 * turns it into a rest with Remaining, and passes that to CancelItem. A discount goes through
 * FromPercent or FromAmount and then to PostDiscount. Each write opens its own TTransactionGuard,
 * and its changes last only if the code reaches Commit.
 */
#include "pos/cadCancelaItemMercadoRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentPos.h"
#include "sales/SaleDocumentTotals.h"
#include "sales/SaleLines.h"

#include <algorithm>
#include <cmath>

using rtl::Currency;

namespace cadCancelaItemMercadoRules {

QString ButtonCaption(TMode mode)
{
    switch (mode) {
    case TMode::Cancel: return QStringLiteral("Cancelar Item");
    case TMode::Discount: return QStringLiteral("Alterar Item");
    case TMode::Reprint:
    case TMode::AutoPrint: break;
    }
    return QStringLiteral("Imprime Ficha");
}

// A line of 1 or a fractional one such as 2.5 gives false, and CancelaItem then cancels the whole
// line without a question.
bool AsksQuantity(double qtde) { return qtde > 1 && qtde == std::floor(qtde); }

std::optional<double> TypedQuantity(const QString& text, double qtde)
{
    double v = 0;
    if (text.trimmed().isEmpty() || !rtl::TryStrToFloat(text.trimmed(), v)) return std::nullopt;
    // 0 or less would sell the whole line again, or more than it.
    if (v <= 0 || v > qtde) return std::nullopt;
    return v;
}

// Taking off 1e-9 keeps floating-point noise from adding a unit: 3.0000000001 gives 3. A real
// fraction rounds up, so 2.5 also gives 3 and can be cancelled whole. The minimum of 1 keeps the
// range valid for std::clamp, whose low bound must not exceed its high one.
int PanelMax(double qtde) { return std::max(1, int(std::ceil(qtde - 1e-9))); }

// 2.4 starts at 2; 0.3 rounds to 0 and is lifted to 1.
int PanelStart(double qtde) { return std::clamp(int(rtl::RoundDecimals(qtde, 0)), 1, PanelMax(qtde)); }

int PanelStep(int number, int delta, double qtde) { return std::clamp(number + delta, 1, PanelMax(qtde)); }

double Remaining(double qtde, double number, bool touch, const QString& unidade)
{
    // The number can pass the quantity because PanelMax rounds up: 3 chosen on a line of 2.5
    // leaves nothing. A KG line goes whole whatever number was chosen.
    if (touch && (unidade.trimmed().toUpper() == QLatin1String("KG") || number >= qtde)) return 0;
    // Rounding to 3 decimals removes the noise of the subtraction: 1.2 - 1 is slightly under 0.2
    // in a double and becomes 0.2.
    return std::max(0.0, rtl::RoundDecimals(qtde - number, 3));
}

QStringList MemoLines(double cancelled, double vlUnit, const QString& servico)
{
    return {QStringLiteral("QTDE: ") + rtl::FloatToStr(cancelled) + QStringLiteral(" - ") +
                rtl::FormatFloat(QStringLiteral("########0.00"), vlUnit) + QStringLiteral(" - ") + servico,
            QStringLiteral(" ")};
}

QStringList CancellationReceipt(const TReceiptData& d)
{
    const QString dashes(30, QLatin1Char('-'));
    QStringList body;
    body << dashes << print::Centred(FuncoesU::StripAccents(d.Fantasia.left(30)), 30) << dashes
         << QStringLiteral("----- PRODUTOS CANCELADOS ----") << dashes;
    body << d.Memo;
    body << d.Reason.left(40);
    // A reason of 55 characters prints as 40 and 15. With 40 or fewer, mid gives an empty string
    // and no second line is added.
    const QString second = d.Reason.mid(40, 40);
    if (!second.trimmed().isEmpty()) body << second;
    body << dashes << QStringLiteral("DATA    : ") + d.Date << QStringLiteral("HORA    : ") + d.Time
         << QStringLiteral("NUMERO  : ") + d.Nf << QStringLiteral("OPERADOR: ") + d.Operator;
    for (int i = 0; i < 4; ++i) body << QStringLiteral(" ");
    body << QStringLiteral("     ____________________     ") << QStringLiteral("          ASSINATURA          ")
         << QString() << d.WebAddress << dashes;
    const QString margin(std::max(0, d.Margin) + 1, QLatin1Char(' '));
    QStringList out;
    // The margin goes on last, so the lines above are laid out as if they began at column 0.
    // Accents are replaced here for the memo, reason and operator too.
    for (const QString& line : body) out << FuncoesU::StripAccents(margin + line);
    return out;
}

bool PrintsReceipt(const QString& reason, const QStringList& memo, const QString& nfcePrinter)
{
    return !reason.isEmpty() && !memo.isEmpty() && !print::NoReceiptPrinter(nfcePrinter);
}

TDiscount FromPercent(Currency vlBruto, double pc)
{
    TDiscount d;
    if (vlBruto == Currency()) {
        d.NoValue = true;
        return d;
    }
    d.PcDesconto = pc;
    d.Desconto = rtl::RoundCents(vlBruto * Currency(pc) / Currency(100));
    // 120 % of 50.00 would be 60.00; both figures fall back to 50.00 and 100, so the discount does
    // not exceed the gross.
    if (d.Desconto > vlBruto) {
        d.Desconto = vlBruto;
        d.PcDesconto = 100;
    }
    return d;
}

TDiscount FromAmount(Currency vlBruto, Currency desconto)
{
    TDiscount d;
    // This test has to stay ahead of the division by vlBruto below.
    if (vlBruto == Currency()) {
        d.NoValue = true;
        return d;
    }
    d.Desconto = desconto;
    // Only the percentage is rounded, the typed amount stays exact: 10.00 on 30.00 is stored as
    // 10.00 with 33.33 %.
    d.PcDesconto = rtl::RoundDecimals((desconto * Currency(100) / vlBruto).ToDouble(), 2);
    if (d.PcDesconto > 100) {
        d.Desconto = vlBruto;
        d.PcDesconto = 100;
    }
    return d;
}

TCellLook LineLook(int top, int bottom, bool printed, bool paid, bool cancelled, bool selectedFocused)
{
    TCellLook l;
    const int parity = int(std::floor(top + 2.0 / (bottom - top + 1)));
    l.Background = parity % 2 != 0 ? clWhite : TColor(15066597);
    // The tests run in rising priority, each overwriting the one before. A line printed, paid and
    // cancelled ends red on the paid background; the focused selection then changes the background
    // and weight but leaves the font colour, so a cancelled line still shows red.
    if (printed) l.Font = clGreen;
    if (paid) {
        l.Background = TColor(9174884);
        l.Font = clBlack;
    }
    if (cancelled) l.Font = clRed;
    if (selectedFocused) {
        l.Background = TColor(15640443);
        l.Bold = true;
    }
    return l;
}

bool ButtonEnabled(TMode mode, bool cancelled, bool printed, bool supervisor)
{
    switch (mode) {
    case TMode::Cancel: return !cancelled;
    case TMode::Discount: return false;
    case TMode::Reprint: return supervisor || !printed;
    case TMode::AutoPrint: return !printed;
    }
    return false;
}

// Cancels the line whole and sells any rest as a new line: with 2 cancelled out of 5, the line of
// 5 is cancelled and one of 3 is added. A return before Commit gives up everything done so far,
// including a cancellation that had already succeeded.
SaleLines::TLineResult CancelItem(TDatabase& db, const TCancelRequest& r, const SaleLines::TSaleSettings& settings,
                                  const SaleLines::TStationContext& station)
{
    TTransactionGuard guard(&db, QStringLiteral("PDV: cancelamento do item"));
    // These are read before CancelLine, so the rest takes over the line's values as they were. If
    // the row is not found, product stays 0 and nothing is sold again.
    int product = 0;
    QVariant printed, waiter;
    {
        TQuery q(&db);
        q.SQL.Add(QStringLiteral("select COD_PRODUTO, VENDAITEM_IMPRIMIU, COD_FUNCIONARIO from VENDAITEM"));
        q.SQL.Add(QStringLiteral("where NOTA_FISCAL=:pVenda and COD_VENDAITEM=:pItem"));
        q.ParamByName(QStringLiteral("pVenda")).SetAsInteger(r.Sale);
        q.ParamByName(QStringLiteral("pItem")).SetAsInteger(r.Item);
        q.Open();
        if (!q.Eof()) {
            product = q.Fields(0)->AsInteger();
            printed = q.Fields(1)->Value();
            waiter = q.Fields(2)->Value();
        }
    }
    SaleLines::TLineResult out = SaleLines::CancelLine(db, r.Sale, r.Item, r.Reason, settings, station);
    if (!out.Stored()) return out;
    SaleDocumentSave::MarkLineCancelledBy(db, r.Sale, r.Item, r.User, r.Authoriser);
    if (r.Remaining > 0 && product > 0) {
        // The rest is a line of the sale as it now stands: a return's goes back into the stock.
        std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(db, r.Sale);
        if (!document) {
            SaleLines::TLineResult gone;
            gone.Refusal = SaleLines::TRefusal::NotFound;
            gone.Message = QStringLiteral("Venda não encontrada!");
            return gone;
        }
        SaleLines::TLineRequest add;
        add.Product = product;
        add.Quantity = r.Remaining;
        add.MarkPrinted = printed.toString() == QLatin1String("S");
        // Its stock was given back a moment ago by the cancellation.
        add.OwnStockRule = true;
        // Code 0 is carried over too; a null or negative waiter is left out of the new line.
        if (r.KeepWaiter && !waiter.isNull() && waiter.toInt() >= 0)
            add.Columns << std::pair{QStringLiteral("COD_FUNCIONARIO"), waiter};
        const SaleLines::TLinePlan plan = SaleLines::Prepare(db, *document, add, settings, station);
        SaleLines::TLineResult rest = SaleLines::Commit(db, *document, plan, SaleLines::Unasked(), settings, station);
        if (!rest.Stored()) return rest;
        // Lines from both steps are reported, but the totals are replaced: those of the
        // cancellation do not yet count the rest.
        out.Lines << rest.Lines;
        out.Totals = rest.Totals;
    }
    guard.Commit();
    return out;
}

// The totals move by a difference, so `before` must be the discount they already count for this
// line. With 5.00 before and 8.00 now, TOTAL_DESCONTO rises by 3.00.
TSaleDiscountTotals PostDiscount(TDatabase& db, int sale, int item, const TDiscount& d, Currency before)
{
    TTransactionGuard guard(&db, QStringLiteral("PDV: desconto do item"));
    // The lock holds the row until the transaction ends, so the gross used for the net below
    // cannot change before the write.
    const Currency bruto(
        db.QueryValue(
              QStringLiteral(
                  "select coalesce(VL_BRUTO,0) from VENDAITEM where NOTA_FISCAL=? and COD_VENDAITEM=? with lock"),
              {sale, item})
            .toDouble());
    // The line's typed edit over the line by its key: a line gone since refuses the discount, and
    // the sale's totals stay.
    SaleLines::TLineEdit line;
    line.Item = item;
    line.Read = {{QStringLiteral("NOTA_FISCAL"), sale}, {QStringLiteral("COD_VENDAITEM"), item}};
    line.Desconto = d.Desconto;
    line.VlVendido = bruto - d.Desconto;
    line.Columns = {{QStringLiteral("PC_DESCONTO"), d.PcDesconto}};
    SaleLines::WriteLineEdit(db, line);
    // The sale's totals move by the line's share as the header totals' rule counts it; the
    // document's discount figure (TOTAL_DESCONTO) follows by the same change.
    const QVariantList h = data::CachedRow(
        db,
        QStringLiteral("select TOTAL_BRUTO, TOT_ITENS, DESCONTO_PRODUTOS, TOTAL_LIQUIDO, NOTA_TOTALCANCELADO, "
                       "NOTA_TOT_REC_PARCIAL, TOTAL_DESCONTO from VENDA where NOTA_FISCAL=? with lock"),
        {sale});
    // The index is the column's place in the select above, so the two must change together. A
    // place outside the row reads as 0.
    auto money = [&h](int i) { return Currency(h.value(i).toDouble()); };
    SaleLines::TSaleTotals running;
    running.TotalBruto = money(0);
    running.TotItens = h.value(1).toDouble();
    running.DescontoProdutos = money(2);
    running.TotalLiquido = money(3);
    running.TotalCancelado = money(4);
    running.RecParcial = money(5);
    // The first group is the line as the totals count it now, the second as it will be; the gross
    // is the same in both, only discount and net differ.
    const SaleLines::TSaleTotals moved = SaleLines::AfterChangedLine(running, {bruto, 0, before, bruto - before},
                                                                     {bruto, 0, d.Desconto, bruto - d.Desconto});
    TSaleDiscountTotals t;
    t.TotalDesconto = money(6) + (d.Desconto - before);
    t.DescontoProdutos = moved.DescontoProdutos;
    t.TotalLiquido = moved.TotalLiquido;
    t.NotaTotRestante = moved.TotRestante;
    using SaleDocument::TTotal;
    SaleDocument::StoreTotals(db, sale,
                              SaleDocument::TTotalsWrite()
                                  .Set(TTotal::TotalDesconto, t.TotalDesconto)
                                  .Set(TTotal::DescontoProdutos, t.DescontoProdutos)
                                  .Set(TTotal::TotalLiquido, t.TotalLiquido)
                                  .Set(TTotal::NotaTotRestante, t.NotaTotRestante));
    guard.Commit();
    return t;
}

void MarkPrinted(TDatabase& db, int sale, int item)
{
    TTransactionGuard guard(&db, QStringLiteral("PDV: ficha impressa"));
    SaleDocumentSave::MarkLinePrinted(db, sale, item, true);
    guard.Commit();
}

void MarkNotPrinted(TDatabase& db, int sale, int item)
{
    TTransactionGuard guard(&db, QStringLiteral("PDV: fichas a reimprimir"));
    SaleDocumentSave::MarkLinePrinted(db, sale, item, false);
    guard.Commit();
}

} // namespace cadCancelaItemMercadoRules
