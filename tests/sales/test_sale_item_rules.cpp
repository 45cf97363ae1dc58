// The sale item form's pure rules: rounding by pattern, the value rules of one line as a table,
// stock, kit shares, the line's CFOP and the weighed-product label.

#include "sales/CadVendaItemRules.h"
#include "sales/SaleLines.h"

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
