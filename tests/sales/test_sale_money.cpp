// The money of a document on plain values: discounts spread over the lines, commissions, expenses
// apportioned, totals summed again, and the header strip's small text rules.

#include "sales/CadVendaMoneyRules.h"

#include <gtest/gtest.h>

namespace {

namespace M = CadVendaMoneyRules;

// The spread as the screen takes it: the header and the lines become what it returns.
void Spread(M::TDiscountHeader& h, std::vector<M::TDiscountLine>& lines, const M::TDiscountFlags& f)
{
    SaleLines::TDiscountSpread s = SaleLines::SpreadDiscount(h, lines, f);
    h = s.Header;
    lines = std::move(s.Lines);
}

// The line starts out sold at its full gross with no discount, so a discount found on it later
// came from the spread. The unit price is derived from gross and quantity, and a quantity of zero
// takes the gross itself to avoid dividing by zero.
M::TDiscountLine Product(double gross, const QString& tipo = "PRODUTO", double minimum = 0, double qtde = 1)
{
    M::TDiscountLine l;
    l.Tipo = tipo;
    l.HasProduct = true;
    l.Qtde = qtde;
    l.VlUnit = qtde == 0 ? gross : gross / qtde;
    l.VlBruto = gross;
    l.VlVendido = gross;
    l.VlVendaMinimo = minimum;
    return l;
}

// The net total starts equal to the gross, not to gross less discount, so the net a test expects
// can only be reached if the spread computes it.
M::TDiscountHeader Header(double bruto, double discount, double percent = 0)
{
    M::TDiscountHeader h;
    h.TotalBruto = bruto;
    h.TotalDesconto = discount;
    h.PcDesconto = percent;
    h.TotalLiquido = bruto;
    return h;
}

// The flag says which typed figure drives the spread. With this one it is the discount value in
// the header; the percentage test sets ProductPercent instead and leaves the value at zero.
M::TDiscountFlags ProductValue()
{
    M::TDiscountFlags f;
    f.ProductValue = true;
    return f;
}

TEST(SaleDiscount, AValueIsSpreadByGrossWithTheRemainderOnTheFirstProductLine)
{
    // A discount of 10 over 30 and 70 gives 3 and 7. Over three lines of 10 it gives 3.33 apiece,
    // 9.99 in total, and the missing cent goes to the first line as 3.34. A discount of zero must
    // leave the line at its gross.
    const struct {
        std::vector<double> gross;
        double discount;
        std::vector<double> expected;
    } cases[] = {
        {{30, 70}, 10, {3.00, 7.00}},
        {{10, 10, 10}, 10, {3.34, 3.33, 3.33}},
        {{50}, 0, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.discount);
        // The header's gross is summed from the same lines, because the shares are taken against
        // it: a header that disagreed with its lines would leave a false remainder.
        double bruto = 0;
        std::vector<M::TDiscountLine> lines;
        for (double g : c.gross) {
            lines.push_back(Product(g));
            bruto += g;
        }
        M::TDiscountHeader h = Header(bruto, c.discount);
        Spread(h, lines, ProductValue());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_DOUBLE_EQ(lines[i].Desconto.ToDouble(), c.expected[i]) << i;
            EXPECT_DOUBLE_EQ(lines[i].VlVendido.ToDouble(), c.gross[i] - c.expected[i]) << i;
        }
        EXPECT_DOUBLE_EQ(h.DescontoProdutos.ToDouble(), c.discount);
        EXPECT_DOUBLE_EQ(h.TotalLiquido.ToDouble(), bruto - c.discount);
    }
}

// The rate applied to each line is the typed one; no line goes negative.
TEST(SaleDiscount, APercentageIsSpreadAtItsExactRate)
{
    std::vector<M::TDiscountLine> lines{Product(40), Product(60)};
    // Only the percentage is given, so the total discount of 12.50 is itself a result: 5.00 from
    // the line of 40 and 7.50 from the line of 60.
    M::TDiscountHeader h = Header(100, 0, 12.5);
    M::TDiscountFlags f;
    f.ProductPercent = true;
    Spread(h, lines, f);
    EXPECT_DOUBLE_EQ(h.TotalDesconto.ToDouble(), 12.5);
    EXPECT_DOUBLE_EQ(lines[0].Desconto.ToDouble(), 5.0);
    EXPECT_DOUBLE_EQ(lines[1].Desconto.ToDouble(), 7.5);
    EXPECT_DOUBLE_EQ(h.PcDesconto, 12.5);
    EXPECT_DOUBLE_EQ(h.TotalLiquido.ToDouble(), 87.5);

    // A small first line with a rounding remainder stays above zero.
    std::vector<M::TDiscountLine> three{Product(0.02), Product(49.99), Product(49.99)};
    // The first line is worth two cents, so taking even three cents off it to absorb a rounding
    // difference would make its value sold negative.
    M::TDiscountHeader h3 = Header(100, 0, 12.5);
    Spread(h3, three, f);
    EXPECT_DOUBLE_EQ(h3.TotalDesconto.ToDouble(), 12.5);
    double sum = 0;
    for (const auto& l : three) {
        EXPECT_GE(l.Desconto.ToDouble(), 0);
        EXPECT_GE(l.VlVendido.ToDouble(), 0);
        sum += l.Desconto.ToDouble();
    }
    // The shares are added as doubles, which can carry a tiny binary error, so the sum is compared
    // with a tolerance.
    EXPECT_NEAR(sum, 12.5, 1e-9);
}

TEST(SaleDiscount, TheMinimumPriceKeepsItsShareOffTheDocument)
{
    // 20,00 over two lines of 50,00; the second may not sell below 45,00 (a share of 5,00 only).
    std::vector<M::TDiscountLine> lines{Product(50), Product(50, "PRODUTO", 45)};
    M::TDiscountHeader h = Header(100, 20);
    Spread(h, lines, ProductValue());
    EXPECT_DOUBLE_EQ(lines[1].VlVendido.ToDouble(), 45);
    EXPECT_DOUBLE_EQ(lines[1].Desconto.ToDouble(), 5);
    EXPECT_DOUBLE_EQ(lines[0].Desconto.ToDouble(), 10);
    // The even split would be 10 and 10, but the second line can give only 5. The 5 it refuses is
    // not moved to the first line: the document's discount drops from 20 to 15, and percentage and
    // net follow it.
    EXPECT_DOUBLE_EQ(h.TotalDesconto.ToDouble(), 15);
    EXPECT_DOUBLE_EQ(h.DescontoProdutos.ToDouble(), 15);
    EXPECT_DOUBLE_EQ(h.PcDesconto, 15);
    EXPECT_DOUBLE_EQ(h.TotalLiquido.ToDouble(), 85);

    // Quantity 0 skips the floor.
    std::vector<M::TDiscountLine> zero{Product(100), Product(0, "PRODUTO", 45, 0)};
    // The second line has a minimum of 45 but no quantity and no gross. Applying the floor would
    // lift its value sold to 45 and cut the discount; instead it stays at zero and the first line
    // bears the full 10.
    M::TDiscountHeader hz = Header(100, 10);
    Spread(hz, zero, ProductValue());
    EXPECT_DOUBLE_EQ(hz.TotalDesconto.ToDouble(), 10);
    EXPECT_DOUBLE_EQ(zero[1].VlVendido.ToDouble(), 0);
}

TEST(SaleDiscount, AKitTakesNoShareButCanTakeTheRemainder)
{
    std::vector<M::TDiscountLine> lines{Product(50, "KIT"), Product(50)};
    // Shares are measured against the whole gross of 100, the kit's 50 included, so the plain
    // product gets 10 x 50 / 100 = 5 and the other 5 remains to be placed.
    M::TDiscountHeader h = Header(100, 10);
    Spread(h, lines, ProductValue());
    EXPECT_DOUBLE_EQ(lines[1].Desconto.ToDouble(), 5);
    // The kit is the first goods line: the part the walk left out lands on it.
    EXPECT_DOUBLE_EQ(lines[0].Desconto.ToDouble(), 5);

    std::vector<M::TDiscountLine> later{Product(50), Product(50, "KIT")};
    // With the product first, that line takes its own share of 5 and then the remainder of 5, and
    // the kit ends with nothing.
    M::TDiscountHeader h2 = Header(100, 10);
    Spread(h2, later, ProductValue());
    EXPECT_DOUBLE_EQ(later[1].Desconto.ToDouble(), 0);
    EXPECT_DOUBLE_EQ(later[0].Desconto.ToDouble(), 10);
}

TEST(SaleDiscount, AServiceDiscountGoesToServiceLinesOnly)
{
    M::TDiscountLine service = Product(30, "SERVIÇO");
    service.HasProduct = false;
    std::vector<M::TDiscountLine> lines{Product(70), service};
    M::TDiscountHeader h = Header(100, 0);
    // The discount of 3 is measured against the service total of 30, hence 10%, not against the
    // document's 100. It is still counted in DescontoProdutos, so that field covers service
    // discounts too.
    h.TotalServico = 30;
    h.DescontoServico = 3;
    M::TDiscountFlags f;
    f.ServiceValue = true;
    Spread(h, lines, f);
    EXPECT_DOUBLE_EQ(lines[0].Desconto.ToDouble(), 0);
    EXPECT_DOUBLE_EQ(lines[1].Desconto.ToDouble(), 3);
    EXPECT_DOUBLE_EQ(h.PcDescontoServico, 10);
    EXPECT_DOUBLE_EQ(h.DescontoProdutos.ToDouble(), 3);
    EXPECT_DOUBLE_EQ(h.TotalLiquido.ToDouble(), 97);
}

TEST(SaleDiscount, KeypadTextAndCommission)
{
    // The two percentages are added before printing, with a decimal comma and no trailing zeros.
    EXPECT_EQ(M::DiscountKeypadText(15, 0), "DESCONTO 15%");
    EXPECT_EQ(M::DiscountKeypadText(10, 2.5), "DESCONTO 12,5%");
    // The employees' percentages reduce the base before the line's own applies: 100 less 3% is 97,
    // and 5% of that is 4.85. The result is rounded to the cent, so 3.333 becomes 3.33.
    const struct {
        double sold, pc, venda, indicacao, expected;
    } cases[] = {{100, 5, 2, 1, 4.85}, {100, 5, 0, 0, 5.00}, {33.33, 10, 0, 0, 3.33}, {0, 5, 2, 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(M::LineCommission(c.sold, c.pc, c.venda, c.indicacao), rtl::Currency(c.expected)) << c.sold;
}

TEST(SaleDiscount, LineGridStyle)
{
    // Partly and fully delivered lines differ in background, and a selected line overrides the
    // delivery colour, as the last case shows with a fully delivered one. Bold belongs to the
    // service line; "PRODUTO SEM CADASTRO" does not get it.
    const struct {
        double qtde, delivered;
        const char* tipo;
        bool selected;
        int background, font;
        bool bold;
    } cases[] = {
        {10, 4, "PRODUTO", false, 0x00FFFF, -1, false},
        {10, 10, "PRODUTO", false, 0x00FF00, -1, false},
        {10, 0, "SERVIÇO", false, -1, -1, true},
        {10, 0, "PRODUTO SEM CADASTRO", false, -1, -1, false},
        {10, 10, "PRODUTO", true, 0x000000, 0xFFFFFF, false},
    };
    for (const auto& c : cases) {
        const M::TLineCellStyle s = M::LineCellStyle(c.qtde, c.delivered, c.tipo, c.selected);
        EXPECT_EQ(s.Background, c.background) << c.tipo << c.delivered;
        EXPECT_EQ(s.Font, c.font);
        EXPECT_EQ(s.Bold, c.bold);
    }
}

// With a quantity of one, the unit price is the line's weight in the apportionment.
std::vector<M::TRateioLine> Weights(std::initializer_list<double> weights)
{
    std::vector<M::TRateioLine> lines;
    for (double w : weights) {
        M::TRateioLine l;
        l.Qtde = 1;
        l.VlUnit = w;
        lines.push_back(l);
    }
    return lines;
}

TEST(SaleApportionment, SharesByWeightWithTheRemainderOnTheFirstLine)
{
    // What rounding or a mismatched gross leaves over goes to the first line. With 100 over a
    // gross of 4 and three lines of 1, the shares are 25 each and the remaining 25 makes the first
    // 50. A negative amount is not shared at all and falls whole on the first line.
    const struct {
        double amount, bruto;
        std::initializer_list<double> weights;
        std::vector<double> expected;
    } cases[] = {
        {10, 30, {10, 10, 10}, {3.34, 3.33, 3.33}}, {100, 4, {1, 1, 1}, {50, 25, 25}},
        {-5, 30, {10, 10, 10}, {-5, 0, 0}},         {10, 20, {0, 20}, {0, 10}},
        {10, 30, {20, 0, 10}, {6.67, 0, 3.33}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        std::vector<M::TRateioLine> lines = Weights(c.weights);
        const rtl::Currency amounts[M::RateioPairs] = {0, 0, c.amount, 0, 0};
        M::Apportion(amounts, c.bruto, lines);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NEAR(lines[i].Values[M::VlFrete].ToDouble(), c.expected[i], 1e-9) << i;
    }
}

TEST(SaleApportionment, ASecondRunChangesNothingAndZeroClearsTheLines)
{
    std::vector<M::TRateioLine> lines = Weights({10, 10, 10});
    const rtl::Currency amounts[M::RateioPairs] = {7, 1, 10, 2, 3};
    // The result tells whether any line changed. Shares are computed afresh from the amounts and
    // not added to what the lines hold, so the second run finds nothing to do. Here 7 over three
    // equal lines gives 2.33 each and 2.34 on the first.
    EXPECT_TRUE(M::Apportion(amounts, 30, lines));
    EXPECT_FALSE(M::Apportion(amounts, 30, lines));
    EXPECT_NEAR(lines[0].Values[M::BcIcmsSt].ToDouble(), 2.34, 1e-9);
    EXPECT_NEAR(lines[0].Values[M::VlIcmsSubst].ToDouble(), 0.34, 1e-9);

    const rtl::Currency none[M::RateioPairs] = {0, 0, 0, 0, 0};
    // Zero amounts are a real instruction: they overwrite the earlier shares, which counts as a
    // change.
    EXPECT_TRUE(M::Apportion(none, 30, lines));
    for (const auto& l : lines)
        for (rtl::Currency v : l.Values) EXPECT_EQ(v, rtl::Currency());

    // No gross to share by: nothing moves.
    std::vector<M::TRateioLine> empty = Weights({0, 0});
    EXPECT_FALSE(M::Apportion(amounts, 0, empty));
    EXPECT_EQ(empty[0].Values[M::VlFrete].ToDouble(), 0);
}

TEST(SaleResum, TotalsFromTheActiveLines)
{
    M::TResumLine product;
    product.Tipo = "PRODUTO";
    product.Qtde = 2;
    product.VlBruto = 100;
    product.VlVendido = 90;
    product.Desconto = 10;
    product.VlFrete = 5;
    product.VlIpi = 3;
    product.Comissao = 1;
    M::TResumLine service;
    service.Tipo = "SERVIÇO";
    service.Qtde = 1;
    service.VlBruto = 50;
    service.VlVendido = 45;
    service.Desconto = 5;
    const M::TResumTotals t = M::Resum({product, service}, 20);
    // Items are counted by quantity, 2 + 1, not by number of lines.
    EXPECT_DOUBLE_EQ(t.TotItens, 3);
    EXPECT_DOUBLE_EQ(t.TotalBruto.ToDouble(), 150);
    // A service line's gross, as every line edit counts it: its discount is in the products'.
    EXPECT_DOUBLE_EQ(t.TotalServico.ToDouble(), 50);
    EXPECT_DOUBLE_EQ(t.DescontoProdutos.ToDouble(), 15);
    // Freight and IPI are added to the gross and the discounts of both lines come off, which gives
    // 143; the 20 passed in is then subtracted for the remaining amount.
    EXPECT_DOUBLE_EQ(t.TotalLiquido.ToDouble(), 150 + 5 + 3 - 15);
    EXPECT_DOUBLE_EQ(t.NotaTotRestante.ToDouble(), 143 - 20);
    EXPECT_DOUBLE_EQ(t.TotComissao.ToDouble(), 1);
    const M::TResumTotals none = M::Resum({}, 20);
    EXPECT_DOUBLE_EQ(none.TotalLiquido.ToDouble(), 0);
    // Without lines the totals are zero, but the 20 is still subtracted, and the negative result
    // is kept as it is.
    EXPECT_DOUBLE_EQ(none.NotaTotRestante.ToDouble(), -20);
}

TEST(SaleHeaderTexts, MemoCapitalsFunruralAndPhoneFlag)
{
    auto typed = [](const QString& text) {
        QString out;
        for (QChar c : text) out += M::MemoUpper(c);
        return out;
    };
    // Capitals are made one character at a time: "ç" and "ã" are raised, while "õ" and "à" pass
    // through unchanged, as do digits, blanks and hyphens.
    EXPECT_EQ(typed("ação"), "AÇÃO");
    EXPECT_EQ(typed("põe"), "PõE");
    EXPECT_EQ(typed("à 1-b"), "à 1-B");
    // 2.3% of 1000 is 23.00. An existing note is kept, with the new text after a carriage return;
    // an empty one gets no separator in front.
    EXPECT_EQ(M::FunruralNote("", 1000), "DESC. FUNRURAL 2,3 R$ 23,00");
    EXPECT_EQ(M::FunruralNote("ENTREGA", 100), "ENTREGA\rDESC. FUNRURAL 2,3 R$ 2,30");
    EXPECT_FALSE(M::PhoneDataFilled({"", " ", ""}));
    EXPECT_TRUE(M::PhoneDataFilled({"", "A"}));
    // The flag is written only when it changes.
    EXPECT_EQ(M::PhoneFlag({"", "A"}, QVariant()), QVariant("S"));
    EXPECT_EQ(M::PhoneFlag({"", "A"}, "S"), std::nullopt);
    // An empty optional means nothing to write, whereas a null variant inside it means the stored
    // "S" must be cleared. Treating the two alike would leave an outdated flag in place.
    EXPECT_EQ(M::PhoneFlag({" "}, "S"), QVariant());
    EXPECT_EQ(M::PhoneFlag({" "}, QVariant()), std::nullopt);
}

} // namespace
