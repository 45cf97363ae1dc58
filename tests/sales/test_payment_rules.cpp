// The payment side's and the proposals' rules without a form: instalment days, the card fee
// table, quote totals, line prices and amounts, and the letter's texts.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "sales/OrcamentoRules.h"
#include "sales/cadAntecipacaoRules.h"
#include "sales/cadFormasPgtoVendaRules.h"

#include <gtest/gtest.h>

namespace {

namespace O = OrcamentoRules;
using rtl::Currency;

// Instalments are 30 days apart. Without an entry number n falls on day 30 x n, with one on 30 x
// (n - 1), so the entry takes the place of the first instalment and the count stays the same.
TEST(PaymentRules, InstalmentDaysWithAndWithoutEntry)
{
    using V = std::vector<int>;
    EXPECT_EQ(cadFormasPgtoVendaRules::InstalmentDays(3, false), (V{30, 60, 90}));
    EXPECT_EQ(cadFormasPgtoVendaRules::InstalmentDays(3, true), (V{0, 30, 60}));
    EXPECT_EQ(cadFormasPgtoVendaRules::InstalmentDays(4, false), (V{30, 60, 90, 120}));
    EXPECT_EQ(cadFormasPgtoVendaRules::InstalmentDays(1, true), (V{0}));
    // An entry adds no instalment of its own: a count of zero gives no days even with the flag
    // set.
    EXPECT_TRUE(cadFormasPgtoVendaRules::InstalmentDays(0, true).empty());
}

TEST(PaymentRules, LookupStatementKeepsTheTextInParameters)
{
    // The quote in the text would end a literal if it were pasted into the statement. A group of
    // -1 leaves the customer group table out, and text that is not a number binds no pDoc.
    const auto all = cadFormasPgtoVendaRules::LookupSql("A VISTA'; DELETE", -1);
    EXPECT_FALSE(all.Lines.join(' ').contains("DELETE"));
    EXPECT_FALSE(all.Lines.join(' ').contains("cad_formapgtocli"));
    EXPECT_FALSE(all.Params.contains("pDoc"));
    // Digits alone are also looked up as a plan code, so "12" is bound to pDoc as a number, and a
    // real group adds its own parameter.
    const auto group = cadFormasPgtoVendaRules::LookupSql("12", 4);
    EXPECT_EQ(group.Params.value("pDoc").toInt(), 12);
    EXPECT_EQ(group.Params.value("pGrupoCli").toInt(), 4);
    EXPECT_TRUE(group.Lines.join(' ').contains(":pGrupoCli"));
}

// The calculator's rows as the fee table gives them (gross 1.000,00, cost 600,00).
TEST(PaymentRules, CardFeeTable)
{
    // The fees are percentages. Credit at 3 % of 1.000,00 costs 30 and leaves 970; the prepayment
    // of 2 % is taken from that net, 19.40, leaving 950.60, and less the cost of 600 the profit is
    // 350.60. Debit has no prepayment fee even when a rate is given. An entry is taken off before
    // the fee: (1000 - 200) x 2 % = 16, while the net is still counted from the full gross.
    const struct {
        const char* name;
        cadAntecipacaoRules::TFees fees;
        double entry;
        int row;
        double fee, net, profit, prepay, netAfter, profitAfter;
    } cases[] = {
        {"debit", {2, 0, 0, 0, 2}, 0, 0, 20, 980, 380, 0, 980, 380},
        {"credit", {0, 3, 0, 0, 2}, 0, 1, 30, 970, 370, 19.40, 950.60, 350.60},
        {"3 instalments", {0, 0, 4, 0, 2}, 0, 3, 40, 960, 360, 38.40, 921.60, 321.60},
        {"12 instalments use the 7-12 fee", {0, 0, 4, 5, 0}, 0, 12, 50, 950, 350, 0, 950, 350},
        {"entry not charged", {2, 0, 0, 0, 0}, 200, 0, 16, 984, 384, 0, 984, 384},
        {"no row", {}, 0, 7, 0, 1000, 400, 0, 1000, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto table = cadAntecipacaoRules::Compute(Currency(1000), Currency(600), Currency(c.entry), c.fees);
        // Row 0 is debit, row 1 credit in one payment, and rows 2 to 12 carry their number of
        // instalments as index.
        const auto& r = table[size_t(c.row)];
        EXPECT_DOUBLE_EQ(r.Fee.ToDouble(), c.fee);
        EXPECT_DOUBLE_EQ(r.Net.ToDouble(), c.net);
        EXPECT_DOUBLE_EQ(r.Profit.ToDouble(), c.profit);
        EXPECT_DOUBLE_EQ(r.PrepaymentFee.ToDouble(), c.prepay);
        EXPECT_DOUBLE_EQ(r.NetAfter.ToDouble(), c.netAfter);
        EXPECT_DOUBLE_EQ(r.ProfitAfter.ToDouble(), c.profitAfter);
    }
    EXPECT_EQ(cadAntecipacaoRules::RowCaption(0), "Cartão Débito");
    EXPECT_EQ(cadAntecipacaoRules::RowCaption(1), "Crédito à Vista");
    EXPECT_EQ(cadAntecipacaoRules::RowCaption(12), "12 Parcelas");
    // An entry one cent above the gross falls back to zero, while one equal to the gross is kept.
    EXPECT_EQ(cadAntecipacaoRules::AcceptedEntry(Currency(1000.01), Currency(1000)), Currency());
    EXPECT_EQ(cadAntecipacaoRules::AcceptedEntry(Currency(1000), Currency(1000)), Currency(1000));
}

TEST(PaymentRules, QuoteTotalsSetAcceptedReceivedLinesOff)
{
    // The offered line has gross 110, discount 10 and net 100. The helper adds one received line
    // in the given state, so each check differs only in that state and its net.
    const std::vector<O::TLine> offered{{"OFERECIDA", "VENDA", 110, 10, 100}};
    auto with = [&](const QString& state, double net) {
        auto lines = offered;
        lines.push_back({"RECEBIDA", state, net, 0, net});
        return O::Somatudo(lines);
    };
    EXPECT_DOUBLE_EQ(with("ACEITA", 30).Received.ToDouble(), 30);
    EXPECT_DOUBLE_EQ(with("ACEITA", 30).ToReceive.ToDouble(), 70);
    EXPECT_DOUBLE_EQ(with("RECUSADA", 30).ToReceive.ToDouble(), 100);
    EXPECT_DOUBLE_EQ(with("AGUARDANDO", 30).ToReceive.ToDouble(), 100);
    EXPECT_DOUBLE_EQ(with("VENDA", 30).Received.ToDouble(), 0);
    // The balance is not held at zero: an accepted 130 against 100 leaves -30.
    EXPECT_DOUBLE_EQ(with("ACEITA", 130).ToReceive.ToDouble(), -30);
    const auto t = with("ACEITA", 30);
    // Gross, discount and net come from the offered line alone; the accepted 30 counts only in
    // Received and ToReceive.
    EXPECT_DOUBLE_EQ(t.Gross.ToDouble(), 110);
    EXPECT_DOUBLE_EQ(t.Discount.ToDouble(), 10);
    EXPECT_DOUBLE_EQ(t.Net.ToDouble(), 100);
    // Accepting and refusing cycle.
    EXPECT_EQ(O::NextReceivedState("AGUARDANDO"), "ACEITA");
    EXPECT_EQ(O::NextReceivedState("ACEITA"), "RECUSADA");
    EXPECT_EQ(O::NextReceivedState("RECUSADA"), "ACEITA");
    // The caption names what the click will do next, not the state the line is in.
    EXPECT_EQ(O::ReceivedMenuCaption("ACEITA"), "&Recusar Proposta");
    EXPECT_EQ(O::ReceivedMenuCaption("AGUARDANDO"), "&Aceitar Proposta");
}

TEST(PaymentRules, Colours)
{
    const rtl::TDateTime today = rtl::EncodeDate(2024, 3, 5);
    EXPECT_EQ(O::ConsoleRowColor(O::Aguardando, today + 1, today), 11665252);
    // A waiting quote changes colour on the day itself: a date equal to today no longer gets the
    // colour of tomorrow's.
    EXPECT_EQ(O::ConsoleRowColor(O::Aguardando, today, today), 5197823);
    // Once answered, the state decides: a date three days back does not bring the colour of an
    // overdue waiting quote.
    EXPECT_EQ(O::ConsoleRowColor(O::Aceito, today - 3, today), 16744448);
    EXPECT_EQ(O::ConsoleRowColor(O::NaoAceito, today - 3, today), 16727197);
    EXPECT_EQ(O::LineColor("OFERECIDA", "VENDA"), 15574908);
    EXPECT_EQ(O::LineColor("RECEBIDA", "ACEITA"), 15897008);
    EXPECT_EQ(O::LineColor("RECEBIDA", "AGUARDANDO"), 8684799);
}

TEST(PaymentRules, LinePricesAndAmounts)
{
    // "S" takes the fixed price of 10 and ignores the bands. Otherwise a matching band replaces
    // the product's markup: 50 + 20 % = 60, not 55. With bands but none matching, the cost of 150
    // stays as it is; only without bands does the product's 10 % apply, 50 + 10 % = 55.
    const struct {
        const char* name;
        O::TProduct product;
        O::TBands bands;
        double unit;
    } prices[] = {
        {"fixed price", {"S", 5, 0, 10}, {true, 20}, 10},
        {"band of 100 (20 %)", {"N", 50, 10, 0}, {true, 20}, 60},
        {"above every ceiling", {"N", 150, 10, 0}, {true, std::nullopt}, 150},
        {"no bands: the product's markup", {"N", 50, 10, 0}, {false, std::nullopt}, 55},
    };
    for (const auto& p : prices) {
        SCOPED_TRACE(p.name);
        EXPECT_DOUBLE_EQ(O::UnitPriceOf(p.product, p.bands).ToDouble(), p.unit);
    }
    O::TAmounts a;
    a.Qty = 3;
    O::FromGrossAmount(a, Currency(30));
    EXPECT_DOUBLE_EQ(a.Gross.ToDouble(), 30);
    EXPECT_DOUBLE_EQ(a.Unit.ToDouble(), 10);
    rtl::Currency gross(30);
    // The discount is 10 % of 30, so the net is 27. The unit price stays 10 because it follows the
    // gross, and the percentage comes back as text for display.
    EXPECT_EQ(O::FromPercentage(a, gross, 10), "10,00");
    EXPECT_DOUBLE_EQ(a.Discount.ToDouble(), 3);
    EXPECT_DOUBLE_EQ(a.Net.ToDouble(), 27);
    EXPECT_DOUBLE_EQ(a.Unit.ToDouble(), 10);
    O::TAmounts net;
    net.Qty = 2;
    net.Net = 25;
    // Starting from the net, the gross is set to the same 25 and the unit price is 25 / 2.
    O::FromNet(net);
    EXPECT_DOUBLE_EQ(net.Unit.ToDouble(), 12.5);
    EXPECT_DOUBLE_EQ(net.Gross.ToDouble(), 25);
    // Unusable quantities become 1, which also keeps zero out of the divisions that give the unit
    // price.
    for (const char* bad : {"0", "-2", "", "abc"}) EXPECT_DOUBLE_EQ(O::QuantityOf(bad), 1) << bad;
    EXPECT_DOUBLE_EQ(O::QuantityOf("2,5"), 2.5);
    // A half cent is rounded away from zero on both sides.
    EXPECT_DOUBLE_EQ(rtl::RoundCents(2.345), 2.35);
    EXPECT_DOUBLE_EQ(rtl::RoundCents(-2.345), -2.35);
}

TEST(PaymentRules, LetterTexts)
{
    EXPECT_EQ(O::CepText("12345678"), "12.345-678");
    // The dot and the hyphen go in by position, so a short code is neither padded nor refused.
    EXPECT_EQ(O::CepText("1234567"), "12.345-67");
    EXPECT_EQ(O::DateInWords(rtl::EncodeDate(2024, 3, 5)), "05 DE MARÇO DE 2024");
    EXPECT_EQ(O::DateInWords(rtl::EncodeDate(2023, 12, 31)), "31 DE DEZEMBRO DE 2023");
}

} // namespace
