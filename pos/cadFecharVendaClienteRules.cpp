/*
 * Works out the money and date rules for closing a customer's sale and carries out the database
 * steps that go with them. The first half is plain calculation on values passed in. The second
 * half reads the sale's rows, feeds them to those calculations and writes the lines back. An
 * amount is spread over the lines in three stages, from ReadSpread through Distribute to
 * SpreadShares, and cancelled lines are left out of the reading. Header totals are rebuilt from
 * the stored document, so line changes have to be written before LinesTotals is called.
 */
#include "pos/cadFecharVendaClienteRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentLineShares.h"
#include "sales/SaleDocumentTotals.h"
#include "sales/SaleLines.h"

namespace cadFecharVendaClienteRules {

using rtl::RoundCents;

namespace {

const QString kShown = QStringLiteral("###,###,##0.00");

QString Shown(Currency c) { return rtl::FormatCurr(kShown, c); }

// A null column counts as zero, so sums and comparisons need no null case of their own.
Currency Money(const QVariant& v) { return v.isNull() ? Currency() : Currency(v.toDouble()); }

} // namespace

// ---- Monthly limit -------------------------------------------------------------------------

bool LimitExceeded(const TLimit& l) { return SaleLines::OverCreditLimit(l.Limit, l.OpenDebt, l.Remaining + l.CardUse); }

// The current purchase shown is Remaining + CardUse, the same sum LimitExceeded tests, so the
// operator sees the figures that triggered the question.
QString LimitQuestion(const TLimit& l)
{
    return QStringLiteral("LIMITE EXCEDIDO!\n\nLimite de Compra: ") + Shown(l.Limit) +
           QStringLiteral("\nDébito Anterior: ") + Shown(l.OpenDebt) + QStringLiteral("\nCompra Atual: ") +
           Shown(l.Remaining + l.CardUse) + QStringLiteral("\n\nDESEJA AUTORIZAR?");
}

// How far the purchase plus the open debt goes past the limit, capped at Remaining. With limit
// 500, debt 450, remaining 80 and card use 20 the excess is 50. With debt 600 it would be 200, so
// 80 is returned. There is no floor: under the limit the result is negative.
Currency CardExcess(const TLimit& l)
{
    const Currency excess = l.Remaining + l.CardUse + l.OpenDebt - l.Limit;
    return excess > l.Remaining ? l.Remaining : excess;
}

QString ExcessText(Currency excess) { return QStringLiteral("Valor Excedido: R$ ") + Shown(excess); }

QString LimitTotalText(Currency limit) { return QStringLiteral("Limite Total: ") + Shown(limit); }

QString LimitAvailableText(Currency limit, Currency monthDebt)
{
    // Goes negative once the month's debt passes the limit.
    return QStringLiteral("Limite Disponível: ") + Shown(limit - monthDebt);
}

// ---- Credit --------------------------------------------------------------------------------

Currency AutomaticCredit(Currency credit, Currency taken, Currency remaining)
{
    // Credit is proposed only when none has been taken yet and it is strictly smaller than what
    // remains. A credit of 30 against 100 gives 30; a credit of 100 or more against 100 leaves the
    // taken amount at zero. An amount already taken is never replaced.
    if (credit > Currency() && taken == Currency() && credit < remaining) return credit;
    return taken;
}

// ---- Store-card due date -------------------------------------------------------------------

TDueDate CardDueDate(int open, const QDate& latest, const QDate& today)
{
    // Without a valid latest date, as when the customer has no open card instalment, the result
    // keeps its defaults.
    TDueDate r;
    if (!latest.isValid()) return r;
    // A single open instalment that is overdue or less than 20 days away is moved by whole months.
    // On 1 March with a due date of 10 March, one month on is 10 April, 40 days away, so the first
    // loop steps back to 10 March. That is only 9 days away, so the last step settles on 10 April.
    if (open == 1 && today.daysTo(latest) < 20) {
        QDate n = latest.addMonths(1);
        while (today.daysTo(n) > 30) n = n.addMonths(-1);
        while (n <= today) n = n.addMonths(1);
        // The loops leave a date after today, so this one extra month is enough to guarantee at
        // least 20 days. It may put the date beyond the 30 days the first loop aims for.
        if (today.daysTo(n) < 20) n = n.addMonths(1);
        r.Kind = TDue::Move;
        r.Date = n;
    } else if (open >= 2 && latest < today) {
        // Reached only with two or more open instalments. A single overdue one has a negative day
        // count and has already taken the branch above.
        r.Kind = TDue::Expired;
    }
    return r;
}

// ---- Loyalty and repricing -----------------------------------------------------------------

Currency LoyaltyDiscount(Currency unit, Currency loyalty, double quantity)
{
    // A loyalty price equal to or above the unit price gives no discount. Rounding comes after the
    // multiplication, so it happens once per line: unit 10.00, loyalty 8.50 and quantity 1.5 give
    // 2.25.
    if (!(loyalty < unit)) return Currency();
    return RoundCents((unit - loyalty) * Currency(quantity));
}

bool IsTableSale(const QString& notaMesa)
{
    // Only the upper bound is tested: 499 is a table and 500 is not. Text that isn't a number
    // reads as 0 in toInt and so falls on the table side.
    const QString t = notaMesa.trimmed();
    return !t.isEmpty() && t.toInt() <= 499;
}

// Works out the amount to charge after a price change. With a net of 200, a 10% commission and 50
// already paid, the fee is 20 and Parcela is 170.
TReprice Reprice(Currency totalLiquido, Currency partialPaid, Currency partialAmount, bool commission,
                 Currency ratePercent, bool tableSale)
{
    TReprice r;
    const Currency fee = commission ? RoundCents(totalLiquido * ratePercent / Currency(100)) : Currency();
    // A partial amount is taken exactly as given, with neither the fee nor the earlier payments
    // applied, and ShowTotal is left alone.
    if (partialAmount > Currency()) {
        r.Parcela = partialAmount;
    } else {
        r.Parcela = totalLiquido + fee - partialPaid;
        r.ShowTotal = true;
    }
    // The table test governs only whether the fee is reported separately. In the full-total case
    // Parcela includes the commission for other sales too.
    if (tableSale && commission) {
        r.HasFee = true;
        r.Juros = fee;
    }
    return r;
}

// ---- CPF/CNPJ field ------------------------------------------------------------------------

bool TaxIdKeyAllowed(QChar key, bool control)
{
    // isDigit also accepts digits of other scripts, so the range check limits the field to 0 to 9.
    if (key.isDigit() && key.unicode() < 128) return true;
    // Backspace arrives as character 8.
    if (key == QChar(8)) return true;
    // Ctrl+C, Ctrl+X and Ctrl+V arrive as their control characters.
    if (key == QChar(3) || key == QChar(24) || key == QChar(22)) return true;
    // Covers callers that pass the plain letter together with the Ctrl state instead of a control
    // character.
    if (control) {
        const QChar k = key.toUpper();
        return k == QLatin1Char('C') || k == QLatin1Char('X') || k == QLatin1Char('V');
    }
    return false;
}

// The length of the digits decides the kind: 11 for a CPF, 14 for a CNPJ. The formatted text is
// returned even when the number is invalid. Any other length, including an empty field, sets
// neither text nor error.
TTaxIdExit TaxIdExit(const QString& text)
{
    TTaxIdExit r;
    const QString digits = FuncoesU::OnlyDigits(text);
    // A number made only of zeros satisfies the check-digit arithmetic, so it is refused
    // separately.
    const bool zeros = !digits.isEmpty() && digits.count(QLatin1Char('0')) == digits.size();
    if (digits.size() == 11) {
        r.Text = FuncoesU::FormatCpf(digits);
        if (zeros || !FuncoesU::IsValidCpfCnpj(digits)) r.Error = QStringLiteral("CPF inválido!");
    } else if (digits.size() == 14) {
        r.Text = FuncoesU::FormatCnpj(digits);
        if (zeros || !FuncoesU::IsValidCpfCnpj(digits)) r.Error = QStringLiteral("CNPJ inválido!");
    }
    return r;
}

// Formats without validating. A stored value with neither 11 nor 14 digits is shown as empty.
QString TaxIdShown(const QString& stored)
{
    const QString digits = FuncoesU::OnlyDigits(stored);
    if (digits.size() == 11) return FuncoesU::FormatCpf(digits);
    if (digits.size() == 14) return FuncoesU::FormatCnpj(digits);
    return QString();
}

// ---- CFOP ----------------------------------------------------------------------------------

QString InterstateCfop(const QString& cfop)
{
    // A table is needed because the change is not always 5 to 6 in the first digit: 5.405 becomes
    // 6.403. Codes not listed are returned unchanged. ChangeCfops loops over the same four source
    // codes, so a new pair has to be added in both places.
    static const QList<QPair<QString, QString>> map{{QStringLiteral("5.102"), QStringLiteral("6.102")},
                                                    {QStringLiteral("5.405"), QStringLiteral("6.403")},
                                                    {QStringLiteral("5.401"), QStringLiteral("6.401")},
                                                    {QStringLiteral("5.101"), QStringLiteral("6.101")}};
    for (const auto& [in, out] : map)
        if (cfop.trimmed() == in) return out;
    return cfop;
}

// ---- Spreading -----------------------------------------------------------------------------

TDistribution Distribute(const std::vector<TSpreadLine>& lines, Currency total, Currency amount)
{
    TDistribution d;
    // The zero total has to be caught here because it is the divisor below.
    if (amount <= Currency() || lines.empty() || total == Currency()) return d;
    Currency allocated;
    for (const TSpreadLine& l : lines) {
        // Set before the skip, so the correction goes to the last line of the list even if that
        // line received no share.
        d.LastItem = l.Item;
        // Shares rounded up can use the amount up early: 0.02 over three equal lines gives 0.01 to
        // the first two and nothing to the third.
        if (allocated >= amount) continue;
        const Currency weight = l.Value * Currency(100) / total / Currency(100);
        const Currency share = RoundCents(weight * amount);
        allocated += share;
        if (share > Currency()) d.Shares.push_back({l.Item, share});
    }
    // Negative when rounding overshoots: 0.05 over three equal lines gives 0.02 each, 0.06 in all,
    // so the correction is -0.01.
    d.Correction = amount - allocated;
    return d;
}

std::vector<TLineShare> SpreadShares(TSpread op, const TDistribution& d)
{
    // The correction is appended after the shares, so for interest the last line's AddInterest
    // follows its SetInterest, as in 3.33 and then 0.01.
    std::vector<TLineShare> out;
    const TLineShare::TKind shareKind = op == TSpread::ExtraDiscount ? TLineShare::AddDiscount
                                        : op == TSpread::Interest    ? TLineShare::SetInterest
                                                                     : TLineShare::TakeDiscount;
    for (const TShare& s : d.Shares) out.push_back({shareKind, s.Item, s.Share});
    // The interest's correction adds to the last line's share; exactly the amount comes off the
    // lines in a removal.
    if (d.Correction != Currency() && d.LastItem != 0)
        out.push_back({op == TSpread::Interest ? TLineShare::AddInterest : shareKind, d.LastItem, d.Correction});
    return out;
}

namespace {

struct TSpreadRead {
    std::vector<TSpreadLine> Lines;
    Currency Total;
};

// The total and the line values must share one basis for the weights to add up. A removal weighs
// the sold values against the net total; the other operations weigh unit price times quantity
// against the gross total. The order by item code makes the highest code the line that takes the
// correction.
TSpreadRead ReadSpread(TDatabase& db, TSpread op, int sale)
{
    TSpreadRead r;
    const bool removal = op == TSpread::RemoveDiscount;
    r.Total = Money(
        data::CachedValue(db,
                          removal ? QStringLiteral("select venda.total_liquido from venda where venda.nota_fiscal=?")
                                  : QStringLiteral("select venda.total_bruto from venda where venda.nota_fiscal=?"),
                          {sale}));
    for (const QVariantList& row :
         data::CachedRows(db,
                          QStringLiteral("select vendaitem.cod_vendaitem, vendaitem.qtde, vendaitem.vl_unit, "
                                         "vendaitem.vl_vendido from vendaitem where vendaitem.nota_fiscal=? and "
                                         "vendaitem.qtdecancelada is null order by vendaitem.cod_vendaitem"),
                          {sale})) {
        TSpreadLine l;
        l.Item = row.value(0).toInt();
        l.Value = removal ? Money(row.value(3)) : Money(row.value(2)) * Currency(row.value(1).toDouble());
        r.Lines.push_back(l);
    }
    return r;
}

} // namespace

// Returns the planned shares and writes nothing. An amount of zero or less ends before any query.
std::vector<TLineShare> PlanSpread(TDatabase& db, TSpread op, int sale, Currency amount)
{
    if (amount <= Currency()) return {};
    const TSpreadRead r = ReadSpread(db, op, sale);
    return SpreadShares(op, Distribute(r.Lines, r.Total, amount));
}

// Returns false, with nothing written, when the sale has no live line. The net total was read
// before the shares are applied, so subtracting the amount from it counts the discount once. With
// a zero amount the lines stay as they are but the totals are still stored.
bool RemoveEarlierDiscount(TDatabase& db, int sale, Currency amount)
{
    const TSpreadRead r = ReadSpread(db, TSpread::RemoveDiscount, sale);
    if (r.Lines.empty()) return false;
    if (amount > Currency())
        SaleDocumentSave::ApplyLineShares(db, sale,
                                          SpreadShares(TSpread::RemoveDiscount, Distribute(r.Lines, r.Total, amount)));
    SaleDocument::StoreTotals(db, sale,
                              SaleDocument::TTotalsWrite()
                                  .Set(SaleDocument::TTotal::TotalLiquido, r.Total - amount)
                                  .Set(SaleDocument::TTotal::DescontoProdutos, amount)
                                  .RemainderFollowsNet());
    return true;
}

bool RemovalApplies(int sale, const QDate& paid, Currency discount, bool loyaltyApplied)
{
    // The date test is strict: the first payment date that qualifies is 5 May 2014.
    return sale > 0 && paid.isValid() && paid > QDate(2014, 5, 4) && discount > Currency() && !loyaltyApplied;
}

// ---- Reads and writes ----------------------------------------------------------------------

Currency OpenDebt(TDatabase& db, int customer)
{
    return Money(db.QueryValue(
        QStringLiteral("select coalesce(sum(receber.vl_parcela),0) from receber "
                       "left join venda on (venda.nota_fiscal=receber.nota_fiscal) "
                       "where receber.cod_cliente=? and receber.bo_recebida='N' and receber.status is null "
                       "and receber.usuario_excluiu is null and venda.excluido is null "
                       "and coalesce(receber.descricao,'')<>'VENCIMENTO DO CARTÃO'"),
        {customer}));
}

// The month is that of the sale, not of the due date. Receivables without a sale therefore drop
// out here, although OpenDebt counts them.
Currency MonthDebt(TDatabase& db, int customer, const QDate& today)
{
    // The month of this year only: the same month of an earlier year is not this month's debt.
    return Money(db.QueryValue(
        QStringLiteral("select coalesce(sum(receber.vl_parcela),0) from receber "
                       "left join venda on (venda.nota_fiscal=receber.nota_fiscal) "
                       "where receber.cod_cliente=? and receber.bo_recebida='N' and receber.status is null "
                       "and venda.excluido is null and receber.usuario_excluiu is null "
                       "and extract(month from venda.dt_venda)=? and extract(year from venda.dt_venda)=?"),
        {customer, today.month(), today.year()}));
}

// Collects what CardDueDate and MoveCardDueDate need: the number of open card instalments, their
// latest due date, and the newest row described as the card's due date. Both queries share one
// condition, so they look at the same instalments. Receivables without a sale are kept on purpose
// by the null test on nota_fiscal.
TCardInstalments CardInstalments(TDatabase& db, int customer)
{
    TCardInstalments r;
    const QString from =
        QStringLiteral("from receber left join venda on (venda.nota_fiscal=receber.nota_fiscal) "
                       "where receber.cod_cliente=:pCliente and receber.nr_cartao>0 and receber.bo_recebida='N' "
                       "and (venda.nota_fiscal is null or (venda.excluido is null "
                       "and coalesce(venda.status,'')<>'CANCELADO'))");
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("select count(*) as qt, max(receber.dt_vencimento) as ult ") + from);
    q.ParamByName(QStringLiteral("pCliente")).SetAsInteger(customer);
    q.Open();
    r.Open = q.FieldByName(QStringLiteral("QT"))->AsInteger();
    // max() over no rows is null; Latest then stays unset.
    if (!q.FieldByName(QStringLiteral("ULT"))->IsNull())
        r.Latest = rtl::DateTimeToQDate(q.FieldByName(QStringLiteral("ULT"))->AsDateTime());
    TQuery due(&db);
    due.SQL.SetText(QStringLiteral("select max(receber.rec_codigo) as ult ") + from +
                    QStringLiteral(" and receber.descricao='VENCIMENTO DO CARTÃO'"));
    due.ParamByName(QStringLiteral("pCliente")).SetAsInteger(customer);
    due.Open();
    r.DueRow = due.FieldByName(QStringLiteral("ULT"))->AsInteger();
    return r;
}

void MoveCardDueDate(TDatabase& db, int dueRow, const QDate& date)
{
    TTransactionGuard guard(&db, QStringLiteral("VENCIMENTO DO CARTAO"));
    MoneyRows::TSettlement due;
    // The due date and the scheduled date move together.
    due.More.Set("DT_VENCIMENTO", date).Set("DT_PROGRAMACAO", date);
    MoneyRows::ChangeReceivable(db, dueRow, due);
    guard.Commit();
}

void SetCustomerCredit(TDatabase& db, int customer, Currency credit) { MoneyRows::SetCredit(db, customer, credit); }

Currency RepriceLines(TDatabase& db, int sale, SaleDocumentSave::TInterest interest)
{
    TTransactionGuard guard(&db, QStringLiteral("FECHAR VENDA CLIENTE"));
    SaleDocumentSave::RepriceLiveLines(db, sale, interest);
    // Summed after the repricing and inside the same transaction, so it reflects the new line
    // prices. The sale's header is not written here.
    const Currency total = Money(db.QueryValue(
        QStringLiteral(
            "select coalesce(sum(vl_vendido),0) from vendaitem where nota_fiscal=? and qtdecancelada is null"),
        {sale}));
    guard.Commit();
    return total;
}

Currency ApplyLoyaltyPrices(TDatabase& db, int sale)
{
    TTransactionGuard guard(&db, QStringLiteral("FECHAR VENDA FIDELIDADE"));
    struct TRow {
        int Item;
        Currency Sold, Had, Discount;
    };
    // The rows are copied out first so that the query's scope has ended before the same lines are
    // updated.
    std::vector<TRow> rows;
    {
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral(
            "select vendaitem.cod_vendaitem, vendaitem.qtde, vendaitem.vl_unit, vendaitem.vl_vendido, "
            "vendaitem.desconto, produtos.prod_fidelidade from vendaitem join produtos on "
            "(produtos.cod_produto=vendaitem.cod_produto) "
            "where vendaitem.nota_fiscal=:pID and vendaitem.qtdecancelada is null and produtos.prod_fidelidade>0 "
            "order by vendaitem.cod_vendaitem"));
        q.ParamByName(QStringLiteral("pID")).SetAsInteger(sale);
        q.Open();
        for (; !q.Eof(); q.Next())
            rows.push_back({q.FieldByName(QStringLiteral("COD_VENDAITEM"))->AsInteger(),
                            q.FieldByName(QStringLiteral("VL_VENDIDO"))->AsCurrency(),
                            q.FieldByName(QStringLiteral("DESCONTO"))->AsCurrency(),
                            LoyaltyDiscount(q.FieldByName(QStringLiteral("VL_UNIT"))->AsCurrency(),
                                            q.FieldByName(QStringLiteral("PROD_FIDELIDADE"))->AsCurrency(),
                                            q.FieldByName(QStringLiteral("QTDE"))->AsFloat())});
    }
    Currency sum;
    for (const TRow& r : rows) {
        // The net loses the loyalty discount and the line's discount gains it: a promotion's
        // discount stays in both, so the net is still the gross less the discount.
        SaleDocumentSave::SetLineDiscount(db, sale, r.Item, r.Sold - r.Discount, r.Had + r.Discount);
        sum += r.Discount;
    }
    guard.Commit();
    return sum;
}

// Adds the percentage to each live line's net and gross and returns the interest actually charged.
// Rounding is per line, so use the returned sum: three lines of 3.33 at 5% give 0.17 each, 0.51 in
// all, while 5% of 9.99 would round to 0.50.
Currency SpreadDeferredInterest(TDatabase& db, int sale, double percent, bool noInterest)
{
    TTransactionGuard guard(&db, QStringLiteral("FECHAR VENDA JUROS"));
    struct TRow {
        int Item;
        double Qty;
        Currency Sold, Gross;
    };
    std::vector<TRow> rows;
    {
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral("select cod_vendaitem, qtde, vl_vendido, vl_bruto from vendaitem "
                                     "where nota_fiscal=:pID and qtdecancelada is null order by cod_vendaitem"));
        q.ParamByName(QStringLiteral("pID")).SetAsInteger(sale);
        q.Open();
        for (; !q.Eof(); q.Next())
            rows.push_back({q.FieldByName(QStringLiteral("COD_VENDAITEM"))->AsInteger(),
                            q.FieldByName(QStringLiteral("QTDE"))->AsFloat(),
                            q.FieldByName(QStringLiteral("VL_VENDIDO"))->AsCurrency(),
                            q.FieldByName(QStringLiteral("VL_BRUTO"))->AsCurrency()});
    }
    Currency sum;
    for (const TRow& r : rows) {
        // With noInterest the lines are still written, with zero interest.
        const Currency juros = noInterest ? Currency() : RoundCents(r.Sold * Currency(percent) / Currency(100));
        const Currency sold = r.Sold + juros;
        // The unit price is derived again from the new net: 20.00 for 4 units at 5% becomes 21.00,
        // or 5.25 each. A zero quantity would divide by zero, so the whole net stands in.
        const Currency unit = r.Qty != 0 ? sold / Currency(r.Qty) : sold;
        SaleDocumentSave::SetLineInterest(db, sale, {r.Item, juros, sold, r.Gross + juros, unit});
        sum += juros;
    }
    guard.Commit();
    return sum;
}

// Builds the write without storing it. The lines must already carry their interest, because the
// totals come from them.
SaleDocument::TTotalsWrite ChargedInterestTotals(TDatabase& db, int sale)
{
    return LinesTotals(db, sale, TLinesTotals::Charged)
        .SetColumn(QStringLiteral("NOTA_COBROUJUROS"), QStringLiteral("S"));
}

// Loads the stored sale, recomputes its totals and picks the columns that suit the kind of change.
// A sale that can't be loaded gives an empty write. Nothing is stored here.
SaleDocument::TTotalsWrite LinesTotals(TDatabase& db, int sale, TLinesTotals kind)
{
    const std::optional<SaleDocument::TSaleDocument> d = SaleDocument::Load(db, sale);
    if (!d) return {};
    SaleDocument::THeaderOnly only;
    // The partial amount already received is passed in so that the recomputed remainder takes it
    // into account.
    only.RecParcial = d->Header.NotaTotRecParcial;
    const SaleDocument::THeaderTotals t = d->HeaderTotals(only);
    using SaleDocument::TTotal;
    SaleDocument::TTotalsWrite w;
    switch (kind) {
    case TLinesTotals::Discounts:
        // Unlike the other kinds, this one also sets the overall discount, making it equal to the
        // product discount.
        w.Set(TTotal::TotalLiquido, t.TotalLiquido)
            .Set(TTotal::DescontoProdutos, t.DescontoProdutos)
            .Set(TTotal::TotalDesconto, t.DescontoProdutos);
        break;
    case TLinesTotals::Repriced:
        w.Set(TTotal::TotalLiquido, t.TotalLiquido)
            .Set(TTotal::NotaTotRestante, t.TotRestante)
            .Set(TTotal::DescontoProdutos, t.DescontoProdutos);
        break;
    case TLinesTotals::DiscountBack:
        w.Set(TTotal::TotalLiquido, t.TotalLiquido).Set(TTotal::DescontoProdutos, t.DescontoProdutos);
        break;
    case TLinesTotals::EarlierInterest: {
        // Takes the header's earlier interest back out: a net of 105 with 5 of interest and 40
        // received gives a net of 100 and a remainder of 60.
        const Currency net = t.TotalLiquido - d->Header.TotalJuros;
        w.Set(TTotal::TotalLiquido, net).Set(TTotal::NotaTotRestante, net - only.RecParcial);
        break;
    }
    case TLinesTotals::Charged:
        // The gross is included because SpreadDeferredInterest raises it along with the net.
        w.Set(TTotal::TotalLiquido, t.TotalLiquido)
            .Set(TTotal::TotalBruto, t.TotalBruto)
            .Set(TTotal::NotaTotRestante, t.TotRestante);
        break;
    }
    return w;
}

// The lines are restored first, because LinesTotals reads them back from the database. The write
// it returns has already been stored.
SaleDocument::TTotalsWrite UndoLoyalty(TDatabase& db, int sale)
{
    TTransactionGuard guard(&db, QStringLiteral("FECHAR VENDA FIDELIDADE"));
    SaleLines::UndoLoyaltyPrices(db, sale, false);
    const SaleDocument::TTotalsWrite w = LinesTotals(db, sale, TLinesTotals::Discounts);
    SaleDocument::StoreTotals(db, sale, w);
    guard.Commit();
    return w;
}

// Updates the lines' CFOP and returns the code for the sale itself, which it does not store. In a
// return the lines get the given return code, while the sale's code only goes through
// InterstateCfop. An ordinary in-state sale changes nothing.
QString ChangeCfops(TDatabase& db, int sale, const QString& saleCfop, bool returnMode, bool outOfState,
                    const QString& returnInState, const QString& returnOutOfState)
{
    if (returnMode) {
        SaleDocumentSave::SetLinesCfop(db, sale, outOfState ? returnOutOfState : returnInState);
        return outOfState ? InterstateCfop(saleCfop) : saleCfop;
    }
    if (!outOfState) return saleCfop;
    // Each pass names the old code it replaces. The new codes all start with 6 and the old ones
    // with 5, so no pass produces a code that a later one looks for.
    for (const QString& in :
         {QStringLiteral("5.102"), QStringLiteral("5.405"), QStringLiteral("5.401"), QStringLiteral("5.101")})
        SaleDocumentSave::SetLinesCfop(db, sale, InterstateCfop(in), in);
    return InterstateCfop(saleCfop);
}

} // namespace cadFecharVendaClienteRules
