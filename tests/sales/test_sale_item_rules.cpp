// The sale item form's pure rules: rounding by pattern, the value rules of one line as a table,
// stock, kit shares, the line's CFOP and the weighed-product label.

#include "sales/CadVendaItemRules.h"
#include "sales/SaleLines.h"
#include "sales/SaleLinesEdit.h"

#include <gtest/gtest.h>

#include <array>

namespace {

namespace IR = CadVendaItemRules;

TEST(SaleItemRules, RoundingByPatternGoesHalfAwayFromZero)
{
    const struct {
        double x;
        int decimals;
        double expected;
    } cases[] = {
        {2.675, 2, 2.68},
        {-2.675, 2, -2.68},
        {1.005, 2, 1.01},
        {0.125, 2, 0.13},
        {2.5, 0, 3},
        {-0.5, 0, -1},
        {9.9999, 2, 10.00},
        {3.33335, 4, 3.3334},
        {-1.00005, 4, -1.0001},
        {5.87900000005, 10, 5.8790000001},
        {10.0 / 3.0, 4, 3.3333},
        {0.0, 2, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_DOUBLE_EQ(rtl::RoundDecimals(c.x, c.decimals), c.expected);
    }
    EXPECT_DOUBLE_EQ(IR::TypedNumber("R$ 1.234,50"), 1234.5);
    EXPECT_DOUBLE_EQ(IR::TypedNumber(""), 0);
}

enum class TAct { Recompute, Percent, Minimum, Unit, Quantity, Net };

TEST(SaleItemRules, ValueRulesOfOneLine)
{
    struct TCase {
        const char* name;
        TAct act;
        IR::TValues v;
        double listPrice;
        bool unitEntered;
        QString unitText; // UnitText when the price field was entered
        bool mayLower = true;
        bool purchasePanel = false;
        QVariant qtUnd = QVariant();
        QString productUnit = "UN";
        QString typed = ""; // the percentage typed, the unit chosen
        double initialNet = 0;
        double minimum = 0;
        // expected
        double qtde, vlUnit, vlBruto, desconto, vlVendido;
        QString percent = "";
        bool asked = false;
    };
    auto values = [](double q, double unit, double gross, double disc, double net, const char* unidade = "UN") {
        IR::TValues v;
        v.Qtde = q;
        v.VlUnit = unit;
        v.VlBruto = gross;
        v.Desconto = disc;
        v.VlVendido = net;
        v.Unidade = unidade;
        v.UnidadeCompra = unidade;
        return v;
    };
    const TCase cases[] = {
        {"gross typed over 3 x 2,00000",
         TAct::Recompute,
         values(3, 2, 10, 0, 6),
         2,
         false,
         "2,00000",
         true,
         false,
         {},
         "UN",
         "",
         0,
         0,
         3,
         3.3333,
         10.00,
         0,
         10.00},
        {"4,99 retyped x 2",
         TAct::Recompute,
         values(2, 4.99, 10, 0, 10),
         5,
         true,
         "5,00000",
         true,
         false,
         {},
         "UN",
         "",
         0,
         0,
         2,
         4.99,
         9.98,
         0,
         9.98,
         "0,00"},
        {"litre line by value keeps its price",
         TAct::Recompute,
         values(1, 5.879, 50, 0, 5.88, "L"),
         5.879,
         true,
         "5,87900",
         true,
         false,
         {},
         "L",
         "",
         0,
         0,
         8.5048,
         5.879,
         50.00,
         0,
         50.00},
        {"litre line of gross 0",
         TAct::Recompute,
         values(3, 5.879, 0, 0, 0, "L"),
         5.879,
         true,
         "5,87900",
         true,
         false,
         {},
         "L",
         "",
         0,
         0,
         1,
         5.879,
         0,
         0,
         0},
        {"no lower price than the list",
         TAct::Recompute,
         values(1, 4, 4, 0, 4),
         5,
         true,
         "4,00000",
         false,
         false,
         {},
         "UN",
         "",
         0,
         0,
         1,
         5,
         5,
         0,
         5},
        {"10 % over an existing 5,00 on 100,00",
         TAct::Percent,
         values(1, 100, 100, 5, 95),
         100,
         true,
         "",
         true,
         false,
         {},
         "UN",
         "10",
         100,
         0,
         1,
         100,
         100,
         10,
         90,
         "10,00"},
        {"a percentage on a gross of 0",
         TAct::Percent,
         values(1, 0, 0, 0, 0),
         0,
         true,
         "",
         true,
         false,
         {},
         "UN",
         "10",
         0,
         0,
         1,
         0,
         0,
         0,
         0,
         "0,00"},
        {"net below the minimum",
         TAct::Minimum,
         values(2, 7.5, 15, 0, 15),
         10,
         true,
         "",
         true,
         false,
         {},
         "UN",
         "",
         0,
         9,
         2,
         10,
         20,
         2,
         18,
         "10,00",
         true},
        {"minimum skipped at quantity 0",
         TAct::Minimum,
         values(0, 7.5, 15, 0, 15),
         10,
         true,
         "",
         true,
         false,
         {},
         "UN",
         "",
         0,
         9,
         0,
         7.5,
         15,
         0,
         15,
         "",
         false},
        {"box of 12 at 2,50", TAct::Unit, values(1, 2.5, 2.5, 0, 2.5), 2.5, true, "", true, false, 12, "UN", "CX", 0, 0,
         1, 30, 2.5, 0, 2.5},
        {"box without units per package keeps the price", TAct::Unit, values(1, 2.5, 2.5, 0, 2.5), 2.5, true, "", true,
         false, 0, "UN", "CX", 0, 0, 1, 2.5, 2.5, 0, 2.5},
        {"net typed",
         TAct::Net,
         values(3, 5, 15, 1, 20),
         5,
         true,
         "",
         true,
         false,
         {},
         "UN",
         "",
         0,
         0,
         3,
         7,
         21,
         1,
         20},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        IR::TValues v = c.v;
        IR::TState s;
        s.ListPrice = rtl::Currency(c.listPrice);
        s.UnitPriceEntered = c.unitEntered;
        s.UnitPriceText = c.unitText;
        s.InitialNetValue = c.initialNet;
        IR::TProduct p;
        p.Chosen = true;
        p.VlVenda = c.listPrice;
        p.VlVendaMinimo = c.minimum;
        p.QtUnd = c.qtUnd;
        p.Unidade = c.productUnit;
        IR::TContext ctx;
        ctx.LineKind = IR::Kind::Produto;
        ctx.MayLowerPrice = c.mayLower;
        ctx.PurchasePanelVisible = c.purchasePanel;
        bool asked = false;
        switch (c.act) {
        case TAct::Recompute: IR::Recompute(v, s, p, ctx); break;
        case TAct::Percent: IR::PercentTyped(v, s, c.typed); break;
        case TAct::Minimum: asked = IR::ApplyMinimumPrice(v, s, p); break;
        case TAct::Unit: IR::SaleUnitChosen(v, s, p, c.typed); break;
        case TAct::Quantity: IR::QuantityChanged(v, s, p, ctx, false, true); break;
        case TAct::Net: IR::NetTyped(v); break;
        }
        EXPECT_NEAR(v.Qtde, c.qtde, 1e-9);
        EXPECT_NEAR(v.VlUnit, c.vlUnit, 1e-9);
        EXPECT_NEAR(v.VlBruto.ToDouble(), c.vlBruto, 1e-9);
        EXPECT_NEAR(v.Desconto.ToDouble(), c.desconto, 1e-9);
        EXPECT_NEAR(v.VlVendido.ToDouble(), c.vlVendido, 1e-9);
        if (!c.percent.isEmpty()) { EXPECT_EQ(s.PercentText, c.percent); }
        EXPECT_EQ(asked, c.asked);
    }
}

TEST(SaleItemRules, DiscountCeilingPurchaseQuantityAndOtherKinds)
{
    // The ceiling is strict, at four decimals.
    EXPECT_FALSE(IR::CeilingExceeded("10,00", rtl::Currency(10)));
    EXPECT_TRUE(IR::CeilingExceeded("10,01", rtl::Currency(10)));
    IR::TValues v;
    v.VlBruto = 100;
    v.Desconto = 20;
    v.VlVendido = 80;
    IR::TState s;
    s.InitialNetValue = 100;
    IR::RefuseDiscount(v, s);
    EXPECT_EQ(v.Desconto.ToDouble(), 0);
    EXPECT_EQ(v.VlVendido.ToDouble(), 100);
    EXPECT_EQ(s.PercentText, "0,00");

    // "Qt.Entrada" 5 of a product sold in 20-litre packages.
    IR::TValues entry;
    entry.QtdeCompra = 5;
    entry.Qtde = 1;
    entry.VlVendido = 50;
    IR::TProduct litres;
    litres.Chosen = true;
    litres.CodProduto = 3;
    litres.QtUnd = 20;
    litres.Unidade = "L";
    IR::TContext purchase;
    purchase.LineKind = IR::Kind::Produto;
    purchase.PurchasePanelVisible = true;
    IR::QuantityChanged(entry, s, litres, purchase, true, true);
    EXPECT_DOUBLE_EQ(entry.Qtde, 0.25);
    EXPECT_DOUBLE_EQ(entry.VlUnit, 200);

    // A service whose price was not retyped: the unit price follows the gross.
    IR::TValues service;
    service.Qtde = 3;
    service.VlUnit = 10;
    service.VlBruto = 10;
    IR::TState typedGross;
    typedGross.UnitPriceText = IR::UnitText(10);
    typedGross.UnitPriceEntered = true;
    IR::TContext other;
    other.LineKind = IR::Kind::Servico;
    IR::Recompute(service, typedGross, IR::TProduct{}, other);
    EXPECT_DOUBLE_EQ(service.VlUnit, 3.3333);
    EXPECT_DOUBLE_EQ(service.VlBruto.ToDouble(), 10);
    EXPECT_DOUBLE_EQ(service.VlVendido.ToDouble(), 10);
}

TEST(SaleItemRules, StockAndTheDocumentsOtherLines)
{
    const QStringList pending{"7=2", "7=3", "8=9", "=1"};
    EXPECT_EQ(IR::OtherLinesQuantity(pending, "7", 1), rtl::Currency(4));
    EXPECT_EQ(IR::PendingQuantity(pending, "8"), rtl::Currency(9));
    EXPECT_TRUE(::SaleLines::StockShort(5, rtl::Currency(3), 3));
    EXPECT_FALSE(::SaleLines::StockShort(5, rtl::Currency(3), 2));
    EXPECT_EQ(::SaleLines::StockMessage("CABO"), "QTDE INSUFICIENTE DE \rCABO!");
    EXPECT_EQ(IR::BaixarRatio(0, 5), 0);
    EXPECT_EQ(IR::BaixarRatio(10, 5), 2);
    const struct {
        bool exit, quote;
        const char* business;
        bool applies;
    } checks[] = {{true, false, "COMÉRCIO", true},
                  {true, true, "COMÉRCIO", false},
                  {true, true, "LOJA DE ROUPA", true},
                  {false, false, "COMÉRCIO", false}};
    for (const auto& c : checks)
        EXPECT_EQ(IR::StockCheckApplies(c.exit, c.quote, c.business, true, true), c.applies) << c.business;
    EXPECT_FALSE(IR::StockCheckApplies(true, false, "COMÉRCIO", false, true));
}

TEST(SaleItemRules, KitSharesCfopAndWeighedLabel)
{
    // Components as (KIT_QTDE, KIT_VLUNIT, KIT_VLVENDA).
    const auto parts = [](std::initializer_list<std::array<double, 3>> rows) {
        QList<::SaleLines::TKitComponent> out;
        for (const auto& r : rows) {
            ::SaleLines::TKitComponent c;
            c.KitQtde = r[0];
            c.KitVlUnit = r[1];
            c.KitVlVenda = r[2];
            out << c;
        }
        return out;
    };
    using ::SaleLines::TKitPricing;
    // The back office: a kit sold twice: A 1 x 10,00, B 2 x 5,00; gross 40,00, discount 3,00.
    auto two = ::SaleLines::KitLines(parts({{1, 10, 10}, {2, 5, 10}}), 2, TKitPricing::KitDiscountShared, 40, 3);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_DOUBLE_EQ(two[0].Qtde, 2);
    EXPECT_DOUBLE_EQ(two[0].VlBruto.ToDouble(), 20);
    EXPECT_DOUBLE_EQ(two[0].Desconto.ToDouble(), 1.5);
    EXPECT_DOUBLE_EQ(two[1].Qtde, 4);
    EXPECT_DOUBLE_EQ(two[1].VlUnit, 5);
    EXPECT_DOUBLE_EQ(two[1].Desconto.ToDouble(), 1.5);
    EXPECT_DOUBLE_EQ(two[1].VlVendido.ToDouble(), 18.5);
    auto three =
        ::SaleLines::KitLines(parts({{1, 10, 10}, {1, 10, 10}, {1, 10, 10}}), 1, TKitPricing::KitDiscountShared, 30, 1);
    EXPECT_DOUBLE_EQ(three[0].Desconto.ToDouble(), 0.33);
    EXPECT_DOUBLE_EQ(three[1].Desconto.ToDouble(), 0.33);
    EXPECT_DOUBLE_EQ(three[2].Desconto.ToDouble(), 0.34);
    EXPECT_DOUBLE_EQ(three[2].VlVendido.ToDouble(), 9.66);
    auto free = ::SaleLines::KitLines(parts({{1, 0, 0}, {1, 0, 0}}), 1, TKitPricing::KitDiscountShared, 0, 2);
    EXPECT_DOUBLE_EQ(free[0].Desconto.ToDouble(), 0);
    EXPECT_DOUBLE_EQ(free[1].Desconto.ToDouble(), 2);
    // The point of sale: each component at its kit unit price, the kit's value and discount
    // not spread (the line's own pricing gives its amounts).
    auto counter = ::SaleLines::KitLines(parts({{1, 10, 12}, {2, 5, 6}}), 3, TKitPricing::ComponentPrice, 40, 3);
    ASSERT_EQ(counter.size(), 2u);
    EXPECT_DOUBLE_EQ(counter[0].Qtde, 3);
    EXPECT_DOUBLE_EQ(counter[0].VlUnit, 10);
    EXPECT_DOUBLE_EQ(counter[1].Qtde, 6);
    EXPECT_DOUBLE_EQ(counter[1].VlUnit, 5);
    EXPECT_EQ(counter[1].Desconto, rtl::Currency());

    const struct {
        const char* line;
        const char* document;
        const char* expected;
    } cfops[] = {{"5.405", "1.102", "1.403"},
                 {"2.405", "2.102", "2.403"},
                 {"5.102", "5.405", "5.102"},
                 {"6.108", "5.102", "5.108"}};
    for (const auto& c : cfops) EXPECT_EQ(IR::LineCfop(c.line, c.document), c.expected) << c.line;
    EXPECT_TRUE(IR::CfopIncomplete("1.2"));
    EXPECT_FALSE(IR::CfopIncomplete(" .   "));
    EXPECT_FALSE(IR::CfopIncomplete("1.403"));

    EXPECT_TRUE(IR::IsWeighedLabel("2123456004561"));
    EXPECT_FALSE(IR::IsWeighedLabel("7891234567895"));
    EXPECT_EQ(IR::WeighedLabelCode("2123456004561"), "2123456");
    // The back office's rule of a price label: its quantity to 3 decimals, the gross that quantity
    // times the price; the point of sale's keeps 7 decimals of the same label.
    const auto label = [](const char* text, double vlVenda, ::SaleLines::TLabelRule rule) {
        ::SaleLines::TLabelLine l;
        l.Label = text;
        l.VlVenda = l.VlUnit = vlVenda;
        l.Rule = rule;
        return ::SaleLines::LabelContents(l);
    };
    const ::SaleLines::TLabelLine w = label("002123456004561", 10, ::SaleLines::TLabelRule::BackOffice);
    EXPECT_DOUBLE_EQ(w.VlVendido.ToDouble(), 4.56);
    EXPECT_DOUBLE_EQ(w.Qtde, 0.456);
    EXPECT_DOUBLE_EQ(w.VlUnit, 10);
    EXPECT_DOUBLE_EQ(w.VlBruto.ToDouble(), 4.56);
    EXPECT_DOUBLE_EQ(label("2123456004561", 0, ::SaleLines::TLabelRule::BackOffice).Qtde, 1);
    EXPECT_DOUBLE_EQ(label("2123456004561", 3, ::SaleLines::TLabelRule::BackOffice).Qtde, 1.52);
    EXPECT_DOUBLE_EQ(label("2123456004561", 3, ::SaleLines::TLabelRule::Counter).Qtde, 1.52);
    EXPECT_DOUBLE_EQ(label("2123456004561", 7, ::SaleLines::TLabelRule::BackOffice).Qtde, 0.651);
    EXPECT_DOUBLE_EQ(label("2123456004561", 7, ::SaleLines::TLabelRule::Counter).Qtde, 0.6514286);

    EXPECT_EQ(IR::ApartmentName("APTO 012 - LUXO"), "APTO 012");
    EXPECT_DOUBLE_EQ(IR::ConversionFactor(10, 2), 5);
    EXPECT_EQ(IR::ConsumptionLogText(QString(200, 'X'), "1", 1, 1, "C").size(), 150);
    EXPECT_EQ(IR::MissingDescriptionMessage("DESLOCAMENTO"), "Favor Informar a Descrição do Deslocamento!");
}

} // namespace

// The stock and the credit verdicts both sale screens take from the document.
TEST(SaleDocumentRoutines, StockShortageAndCreditLimit)
{
    const struct {
        double stock;
        const char* pending;
        double quantity;
        bool shortOf;
    } stock[] = {
        {5, "0", 5, false},           // the whole stock
        {5, "0", 5.0001, true},       // one ten-thousandth past it
        {5, "3", 2, false},           // the other lines and this one take it all
        {5, "3", 2.5, true},          // the other lines leave too little
        {0.3, "0", 0.1 + 0.2, false}, // a float's noise is no shortage
        {0, "0", 1, true},
        {-2, "0", 0, true}, // a stock already below zero
    };
    for (const auto& c : stock)
        EXPECT_EQ(::SaleLines::StockShort(c.stock, rtl::StrToCurr(QString::fromLatin1(c.pending)), c.quantity),
                  c.shortOf)
            << c.stock << " " << c.pending << " " << c.quantity;

    const struct {
        const char *limit, *owed, *purchase;
        bool over;
    } credit[] = {
        {"500", "400", "100", false},   // exactly at the limit
        {"500", "400", "100,01", true}, // a cent past it
        {"500", "600", "0", true},      // the open debt alone passes it
        {"0", "900", "900", false},     // no limit
        {"500", "0", "0", false},
    };
    for (const auto& c : credit)
        EXPECT_EQ(::SaleLines::OverCreditLimit(rtl::StrToCurr(QString::fromLatin1(c.limit)),
                                               rtl::StrToCurr(QString::fromLatin1(c.owed)),
                                               rtl::StrToCurr(QString::fromLatin1(c.purchase))),
                  c.over)
            << c.limit << " " << c.owed << " " << c.purchase;
}

// What an unsaved line becomes when the document screen changes its quantity.
TEST(SaleDocumentRoutines, AnUnsavedLinesQuantityChange)
{
    const struct {
        const char* name;
        double qtde, baixar, unit;
        const char* discount;
        std::optional<double> stock;
        const char* pending;
        double labour, to;
        // What the line becomes; refused: the line unchanged.
        bool refused;
        std::optional<double> newBaixar;
        const char *gross, *sold, *commission;
    } cases[] = {
        {"plain", 2, 0, 10, "1", std::nullopt, "0", 10, 3, false, std::nullopt, "30", "29", "2,9"},
        {"boxes of 12 keep their share", 2, 24, 10, "0", std::nullopt, "0", 0, 3, false, 36, "30", "30", "0"},
        {"the stock holds the difference", 3, 0, 10, "1", 4, "3", 0, 4, false, std::nullopt, "40", "39", "0"},
        {"the stock lacks it", 3, 0, 10, "1", 4, "3", 0, 5, true, std::nullopt, "0", "0", "0"},
        {"fewer", 3, 0, 10, "0", 5, "3", 0, 1, false, std::nullopt, "10", "10", "0"},
        {"fewer with the stock already over-committed", 3, 0, 10, "0", 2, "3", 0, 2, false, std::nullopt, "20", "20",
         "0"},
        {"no change with the stock already over-committed", 3, 0, 10, "0", 2, "3", 0, 3, false, std::nullopt, "30",
         "30", "0"},
        {"more with the stock already over-committed", 3, 0, 10, "0", 2, "3", 0, 3.001, true, std::nullopt, "0", "0",
         "0"},
        {"a fraction keeps four decimals", 1, 0, 0.3333, "0,0001", std::nullopt, "0", 0, 3, false, std::nullopt,
         "0,9999", "0,9998", "0"},
        {"the commission to the cent", 1, 0, 10, "0", std::nullopt, "0", 3.33, 1, false, std::nullopt, "10", "10",
         "0,33"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaleLines::TQuantityChange line;
        line.Qtde = line.Anterior = c.qtde;
        line.QtdeBaixar = c.baixar;
        line.VlUnit = c.unit;
        line.Desconto = rtl::StrToCurr(QString::fromLatin1(c.discount));
        line.Servico = QStringLiteral("CABO USB 2M");
        line.Stock = c.stock;
        line.Pending = rtl::StrToCurr(QString::fromLatin1(c.pending));
        line.PcMaoDeObra = c.labour;
        const SaleLines::TQuantityChanged r = SaleLines::ChangeQuantity(line, c.to);
        EXPECT_EQ(r.Refusal, c.refused ? QStringLiteral("QTDE INSUFICIENTE DE \rCABO USB 2M!") : QString());
        if (c.refused) continue;
        EXPECT_DOUBLE_EQ(r.Qtde, c.to);
        EXPECT_EQ(r.QtdeBaixar, c.newBaixar);
        EXPECT_EQ(r.VlBruto, rtl::StrToCurr(QString::fromLatin1(c.gross)));
        EXPECT_EQ(r.VlVendido, rtl::StrToCurr(QString::fromLatin1(c.sold)));
        EXPECT_DOUBLE_EQ(r.PcComissao, c.labour);
        EXPECT_EQ(r.Comissao, rtl::StrToCurr(QString::fromLatin1(c.commission)));
    }
}

// What an unsaved line's post does after its price, discount or commission changed: the header's
// running totals and discount percentages, the product's journal entry, the commission figures
// agreed, and the header's CFOP or the litres of a purchase on the line.
TEST(SaleDocumentRoutines, AnUnsavedLinesPost)
{
    const auto money = [](const char* text) { return rtl::StrToCurr(QString::fromLatin1(text)); };
    // A goods sale of 100,00 in two items with 10,00 off.
    SaleDocument::THeaderTotals sale;
    sale.TotItens = rtl::Currency(2);
    sale.TotalBruto = rtl::Currency(100);
    sale.DescontoProdutos = sale.TotalDesconto = rtl::Currency(10);
    struct TAmounts {
        const char *gross, *discount;
        double qtde;
    };
    struct TLine {
        bool inserted;
        const char* tipo;
        double qtde, cancelled;
        TAmounts before, now;
        std::optional<double> pc; // the commission as posted (reached at 5% and 1,50)
        double amount;
        const char* cfop;
    };
    // What the header becomes; none: it does not follow the line.
    struct THeader {
        const char *pending, *gross, *discounts, *documentDiscount, *service, *net, *items;
        QVariant pc, pcService;
    };
    struct TCommission {
        std::optional<double> pc;
        const char* amount; // none: left as it is
    };
    const struct {
        const char* name;
        TLine line;
        std::optional<THeader> header;
        TCommission commission;
        const char* headersCfop;
    } cases[] = {
        {"a new line",
         {true, "PRODUTO", 3, 0, {"0", "0", 0}, {"30", "3", 3}, 5, 0, ""},
         THeader{"7=3", "130", "13", "13", "0", "117", "5", 10.0, {}},
         {std::nullopt, "1,35"},
         "5102"},
        {"its price changed: the commission follows its percentage",
         {false, "PRODUTO", 3, 0, {"30", "0", 3}, {"36", "0", 3}, 5, 1.5, "5405"},
         THeader{"7=0", "106", "10", "10", "0", "96", "2", 9.43, {}},
         {std::nullopt, "1,8"},
         nullptr},
        {"its discount changed: the document's own discount stays; the amount edited sets the percentage",
         {false, "PRODUTO", 3, 0, {"30", "0", 3}, {"30", "4,5", 3}, 5, 3, "5405"},
         THeader{"7=0", "100", "14,5", "10", "0", "85,5", "2", 10.0, {}},
         {11.76, nullptr},
         nullptr},
        {"a part cancelled",
         {false, "PRODUTO", 3, 1, {"30", "0", 3}, {"30", "0", 3}, std::nullopt, 0, "5405"},
         THeader{"7=-1", "100", "10", "10", "0", "90", "2", 10.0, {}},
         {std::nullopt, nullptr},
         nullptr},
        {"a service line",
         {true, "SERVIÇO", 1, 0, {"0", "0", 0}, {"50", "5", 1}, std::nullopt, 0, "5933"},
         THeader{"7=1", "150", "15", "10", "50", "135", "3", 10.0, 10.0},
         {std::nullopt, nullptr},
         nullptr},
        {"a kit is goods",
         {true, "KIT", 1, 0, {"0", "0", 0}, {"20", "2", 1}, 5, 0, "5405"},
         THeader{"7=1", "120", "12", "12", "0", "108", "3", 10.0, {}},
         {std::nullopt, "0,9"},
         nullptr},
        {"four decimals kept, the percentages and the commission to the cent",
         {true, "PRODUTO", 1, 0, {"0", "0", 0}, {"0,3333", "0,0001", 1}, 3.33, 0, "5405"},
         THeader{"7=1", "100,3333", "10,0001", "10,0001", "0", "90,3332", "3", 9.97, {}},
         {std::nullopt, "0,01"},
         nullptr},
        {"the header not followed; nothing sold leaves the edited amount alone",
         {false, "PRODUTO", 3, 0, {"30", "30", 3}, {"30", "30", 3}, 5, 3, "5405"},
         std::nullopt,
         {std::nullopt, nullptr},
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaleLines::TLinePost in;
        in.Inserted = c.line.inserted;
        in.Tipo = QString::fromUtf8(c.line.tipo);
        in.Produto = QStringLiteral("7");
        in.Qtde = c.line.qtde;
        in.QtdeCancelada = c.line.cancelled;
        in.Before.VlBruto = money(c.line.before.gross);
        in.Before.Desconto = money(c.line.before.discount);
        in.Before.Qtde = rtl::Currency(c.line.before.qtde);
        in.Now.VlBruto = money(c.line.now.gross);
        in.Now.Desconto = money(c.line.now.discount);
        in.Now.Qtde = rtl::Currency(c.line.now.qtde);
        if (c.header) in.Header = sale;
        in.HasCommission = true;
        in.PcComissao = c.line.pc ? QVariant(*c.line.pc) : QVariant();
        in.Comissao = c.line.amount;
        in.CommissionBefore = {5, 1.5};
        in.VlVendido = in.Now.VlBruto - in.Now.Desconto;
        in.Cfop = QString::fromLatin1(c.line.cfop);
        in.HeaderCfop = QStringLiteral("5102");
        const SaleLines::TLinePosted out = SaleLines::PostLine(in);
        ASSERT_EQ(out.Totals.has_value(), c.header.has_value());
        if (c.header) {
            const THeader& h = *c.header;
            EXPECT_EQ(out.Pending, QString::fromLatin1(h.pending));
            EXPECT_EQ(out.Totals->TotalBruto, money(h.gross));
            EXPECT_EQ(out.Totals->DescontoProdutos, money(h.discounts));
            EXPECT_EQ(out.Totals->TotalDesconto, money(h.documentDiscount));
            EXPECT_EQ(out.Totals->TotalServico, money(h.service));
            EXPECT_EQ(out.Totals->TotalLiquido, money(h.net));
            EXPECT_EQ(out.Totals->TotRestante, money(h.net));
            EXPECT_EQ(out.Totals->TotItens, money(h.items));
            EXPECT_EQ(out.Pc, h.pc);
            EXPECT_EQ(out.PcServico, h.pcService);
        } else {
            EXPECT_TRUE(out.Pending.isEmpty());
            EXPECT_TRUE(out.Pc.isNull() && out.PcServico.isNull());
        }
        EXPECT_EQ(out.PcComissao, c.commission.pc);
        const std::optional<rtl::Currency> amount =
            c.commission.amount ? std::optional<rtl::Currency>(money(c.commission.amount)) : std::nullopt;
        EXPECT_EQ(out.Comissao, amount);
        const std::optional<QVariant> cfop =
            c.headersCfop ? std::optional<QVariant>(QString::fromLatin1(c.headersCfop)) : std::nullopt;
        EXPECT_EQ(out.Cfop, cfop);
        EXPECT_FALSE(out.Litres);
    }

    // A purchase bought by the litre keeps its litres; one bought otherwise, or a sale, does not.
    const struct {
        bool purchase;
        const char* unit;
        bool litres;
    } bought[] = {{true, "L", true}, {true, "UN", false}, {false, "L", false}};
    for (const auto& b : bought) {
        SaleLines::TLinePost in;
        in.Cfop = QStringLiteral("1102");
        in.Purchase = b.purchase;
        in.UnidadeCompra = QString::fromLatin1(b.unit);
        in.QtdeCompra = 12.5;
        const SaleLines::TLinePosted out = SaleLines::PostLine(in);
        EXPECT_EQ(out.Litres, b.litres ? std::optional<QVariant>(12.5) : std::nullopt) << b.purchase << b.unit;
    }
}

// A line's discount set as a percentage of its gross, as the item form's percentage and the
// supervisor's refusal of it (0%) set it.
TEST(SaleDocumentRoutines, AnUnsavedLinesDiscount)
{
    const auto money = [](const char* text) { return rtl::StrToCurr(QString::fromLatin1(text)); };
    const struct {
        const char* name;
        const char *gross, *netBefore;
        double percent;
        const char *discount, *net;
        double shown;
    } cases[] = {
        {"a whole percentage", "200", "200", 10, "20", "180", 10},
        {"half a cent goes up", "0,25", "0,25", 10, "0,03", "0,22", 12},
        {"the shown percentage is the cent's", "3", "3", 33.33, "1", "2", 100.0 / 3},
        {"refused: 0%", "50", "50", 0, "0", "50", 0},
        {"over the net before, not the gross", "100", "90", 10, "10", "80", 10},
        {"a line without gross takes none", "0", "5", 10, "0", "5", 0},
        {"above the whole: the form's minimum price and ceiling decide", "10", "10", 150, "15", "-5", 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SaleLines::TDiscountChanged r =
            SaleLines::ChangeDiscount({money(c.gross), money(c.netBefore), c.percent});
        EXPECT_EQ(r.Desconto, money(c.discount));
        EXPECT_EQ(r.VlVendido, money(c.net));
        EXPECT_DOUBLE_EQ(r.Percent, c.shown);
    }
}

// The lines the cancel command takes leave the header one after the other, each once; a line
// already cancelled moves nothing.
TEST(SaleDocumentRoutines, UnsavedLinesCancelled)
{
    const auto money = [](const char* text) { return rtl::StrToCurr(QString::fromLatin1(text)); };
    // 60,00 in three lines (one a service of 20,00), 6,00 off, 1,00 of substituted ICMS.
    SaleDocument::THeaderTotals sale;
    sale.TotItens = rtl::Currency(3);
    sale.TotalBruto = rtl::Currency(60);
    sale.TotalCusto = rtl::Currency(30);
    sale.DescontoProdutos = rtl::Currency(6);
    sale.TotalDesconto = rtl::Currency(4);
    sale.TotalServico = rtl::Currency(20);
    sale.DescontoServico = rtl::Currency(2);
    sale.VlIcmsSubst = rtl::Currency(1);
    const auto line = [&](int key, const char* tipo, const QVariant& qtde, const char* gross, const char* discount,
                          std::optional<double> cancelled = std::nullopt, const char* subst = "0") {
        SaleLines::TCancelLine l{key, QString::fromUtf8(tipo), qtde, cancelled, {}};
        l.Values.VlBruto = money(gross);
        l.Values.Desconto = money(discount);
        l.Values.Qtde = rtl::Currency(qtde.toDouble());
        l.Values.VlCusto = rtl::Currency(10);
        l.Values.VlIcmsSubst = money(subst);
        return l;
    };
    const SaleLines::TCancelLine goods = line(1, "PRODUTO", 1.0, "20", "2");
    const SaleLines::TCancelLine service = line(2, "SERVIÇO", 1.0, "20", "2");
    const SaleLines::TCancelLine gone = line(3, "PRODUTO", 1.0, "20", "2", 1.0);
    const SaleLines::TCancelLine noQuantity = line(4, "PRODUTO", QVariant(), "20", "0", std::nullopt, "3");
    const SaleLines::TCancelLine kit = line(5, "KIT", 2.0, "20", "0");
    // The header once the last line has left it.
    struct THeader {
        const char *items, *gross, *discounts, *documentDiscount, *service, *serviceDiscount, *subst, *net;
    };
    const struct {
        const char* name;
        std::vector<SaleLines::TCancelLine> lines;
        std::vector<int> cancelled; // the keys, in turn
        QVariant qtdeCancelada;     // of the last
        std::optional<THeader> header;
    } cases[] = {
        {"a goods line", {goods}, {1}, 1.0, THeader{"2", "40", "4", "4", "20", "2", "1", "37"}},
        {"a service line takes its gross and discount off the services",
         {service},
         {2},
         1.0,
         THeader{"2", "40", "4", "4", "0", "0", "1", "37"}},
        {"a kit is goods; without a discount the document's own stays",
         {kit},
         {5},
         2.0,
         THeader{"1", "40", "6", "4", "20", "2", "1", "35"}},
        {"two in turn", {goods, service}, {1, 2}, 1.0, THeader{"1", "20", "2", "2", "0", "0", "1", "19"}},
        {"each once", {goods, goods}, {1}, 1.0, THeader{"2", "40", "4", "4", "20", "2", "1", "37"}},
        {"a line already cancelled moves nothing", {gone}, {}, QVariant(), std::nullopt},
        {"no quantity stays none; the substitution is held at 0",
         {noQuantity},
         {4},
         QVariant(),
         THeader{"3", "40", "6", "4", "20", "2", "0", "34"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<SaleLines::TLineCancelled> out = SaleLines::CancelLines(sale, c.lines);
        std::vector<int> keys;
        for (const SaleLines::TLineCancelled& l : out) keys.push_back(l.Key.toInt());
        EXPECT_EQ(keys, c.cancelled);
        if (!c.header) continue;
        ASSERT_FALSE(out.empty());
        const SaleLines::TLineCancelled& last = out.back();
        const THeader& h = *c.header;
        EXPECT_EQ(last.QtdeCancelada, c.qtdeCancelada);
        EXPECT_EQ(last.Totals.TotItens, money(h.items));
        EXPECT_EQ(last.Totals.TotalBruto, money(h.gross));
        EXPECT_EQ(last.Totals.DescontoProdutos, money(h.discounts));
        EXPECT_EQ(last.Totals.TotalDesconto, money(h.documentDiscount));
        EXPECT_EQ(last.Totals.TotalServico, money(h.service));
        EXPECT_EQ(last.Totals.DescontoServico, money(h.serviceDiscount));
        EXPECT_EQ(last.Totals.VlIcmsSubst, money(h.subst));
        EXPECT_EQ(last.Totals.TotalLiquido, money(h.net));
    }
}

// A line's price recomputed after a value, its quantity or its net was typed, and the product's
// minimum price, on the document's typed line.
TEST(SaleDocumentRoutines, AnUnsavedLinesPriceChange)
{
    using E = SaleLines::TPriceEdit;
    const auto line = [](double q, double unit, double gross, double disc, double net, const char* unit_ = "UN") {
        SaleLines::TPricedLine l;
        l.Qtde = q;
        l.VlUnit = unit;
        l.VlBruto = gross;
        l.Desconto = disc;
        l.VlVendido = net;
        l.Unidade = l.UnidadeCompra = QLatin1String(unit_);
        return l;
    };
    const struct {
        const char* name;
        E edit;
        SaleLines::TPricedLine in;
        double list;                       // the list price held (0: the product's, 2,00)
        std::optional<double> unitEntered; // the unit price when its field was entered
        bool mayLower;
        const char* tipo;
        // expected
        double qtde, vlUnit, vlBruto, desconto, vlVendido, listUsed;
        std::optional<double> percent;
    } cases[] = {
        {"refused below the list price: the floor holds", E::Value, line(3, 1.5, 4.5, 0, 4.5), 0, 1.5, false, "PRODUTO",
         3, 2, 6, 0, 6, 2, 0},
        {"the gross over three: the unit to four decimals, the gross to the cent", E::Value, line(3, 0, 10, 0, 10), 2,
         std::nullopt, true, "PRODUTO", 3, 3.3333, 10, 0, 10, 2, 0},
        {"a discount to the cent and its share of the gross", E::Value, line(2, 5, 10, 1.005, 8.995), 5, 5, true,
         "PRODUTO", 2, 5, 10, 1.01, 8.99, 5, 10.1},
        {"sold by value in litres: the quantity follows", E::Value, line(1, 5, 20, 0, 20, "L"), 5, 5, true, "PRODUTO",
         4, 5, 20, 0, 20, 5, 0},
        {"no quantity: no unit price", E::Value, line(0, 7, 10, 0, 10), 2, std::nullopt, true, "SERVIÇO", 0, 0, 0, 0,
         10, 2, 0},
        {"the quantity moves the gross of another kind", E::Quantity, line(4, 2.5, 5, 1, 4), 2, std::nullopt, true,
         "SERVIÇO", 4, 2.5, 10, 1, 9, 2, std::nullopt},
        {"a negative quantity of an open line is one", E::Quantity, line(-2, 3, 6, 0, 6), 2, std::nullopt, true,
         "PRODUTO", 1, 3, 3, 0, 3, 2, std::nullopt},
        {"the net typed: the unit follows, the discount kept", E::Net, line(3, 0, 0, 0.5, 9.49), 2, std::nullopt, true,
         "PRODUTO", 3, 3.33, 9.99, 0.5, 9.49, 2, std::nullopt},
        {"the net typed without quantity", E::Net, line(0, 4, 4, 0, 4), 2, std::nullopt, true, "PRODUTO", 0, 0, 0, 0, 4,
         2, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaleLines::TPriceChange ch;
        ch.Edit = c.edit;
        ch.Line = c.in;
        ch.Product.Chosen = true;
        ch.Product.CodProduto = 1;
        ch.Product.VlVenda = 2;
        ch.Tipo = QString::fromUtf8(c.tipo);
        ch.ListPrice = rtl::Currency(c.list);
        ch.UnitWhenEntered = c.unitEntered;
        ch.UnitPriceEntered = c.unitEntered.has_value();
        ch.MayLowerPrice = c.mayLower;
        const SaleLines::TPriceChanged r = SaleLines::ChangePrice(ch);
        EXPECT_NEAR(r.Line.Qtde, c.qtde, 1e-9);
        EXPECT_NEAR(r.Line.VlUnit, c.vlUnit, 1e-9);
        EXPECT_EQ(r.Line.VlBruto, rtl::Currency(c.vlBruto));
        EXPECT_EQ(r.Line.Desconto, rtl::Currency(c.desconto));
        EXPECT_EQ(r.Line.VlVendido, rtl::Currency(c.vlVendido));
        EXPECT_EQ(r.ListPrice, rtl::Currency(c.listUsed));
        ASSERT_EQ(r.Percent.has_value(), c.percent.has_value());
        if (c.percent) { EXPECT_NEAR(*r.Percent, *c.percent, 1e-9); }
    }

    // The minimum price: below it the line is forced to it at the list price, the rest discounted.
    SaleLines::TPricedProduct p;
    p.Chosen = true;
    p.VlVendaMinimo = 1.8;
    const struct {
        const char* name;
        SaleLines::TPricedLine in;
        bool chosen;
        bool forced;
        double vlBruto, desconto, vlVendido;
    } minimum[] = {
        {"below: forced", line(2, 1.5, 3, 0, 3), true, true, 4, 0.4, 3.6},
        {"at the minimum: left", line(2, 1.8, 3.6, 0, 3.6), true, false, 0, 0, 0},
        {"no quantity: nothing to compare", line(0, 1, 1, 0, 1), true, false, 0, 0, 0},
        {"nothing sold: left", line(2, 0, 0, 0, 0), true, false, 0, 0, 0},
        {"no product: left", line(2, 1.5, 3, 0, 3), false, false, 0, 0, 0},
    };
    for (const auto& m : minimum) {
        SCOPED_TRACE(m.name);
        p.Chosen = m.chosen;
        const std::optional<SaleLines::TPriceChanged> r = SaleLines::MinimumPrice(m.in, p, rtl::Currency(2));
        ASSERT_EQ(r.has_value(), m.forced);
        if (!r) continue;
        EXPECT_DOUBLE_EQ(r->Line.VlUnit, 2);
        EXPECT_EQ(r->Line.VlBruto, rtl::Currency(m.vlBruto));
        EXPECT_EQ(r->Line.Desconto, rtl::Currency(m.desconto));
        EXPECT_EQ(r->Line.VlVendido, rtl::Currency(m.vlVendido));
        EXPECT_NEAR(*r->Percent, 10, 1e-9);
    }
}
