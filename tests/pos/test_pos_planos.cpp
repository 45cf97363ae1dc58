// The point of sale's plans without the screen: the columns a bill loses when it is empty, the
// columns that put a table on the sale row, columns given twice, what '/' does with a sale, the
// date of a back-dated sale, the header's look at the first paint and the screen's layout, the table
// buttons' and the rights marks' looks, and what a fingerprint does to the loaded bill.

#include "ColumnsDump.h"
#include "pos/cadVendaMercadoPlanos.h"

#include <QHash>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <tuple>

namespace P = cadVendaMercadoPlanos;

namespace {

TEST(PosPlans, AnEmptyBillWithoutNameLosesItsTableAndItsPartialPayment)
{
    const struct {
        double total;
        const char* name;
        bool table;
        double paid;
        const char* columns;
    } cases[] = {
        {0, "", true, 0, "NOTA_TOT_REC_PARCIAL=0 NOTA_MESA=null"},
        {0, "", false, 5, "NOTA_TOT_REC_PARCIAL=0 NOTA_MESA=null"},
        {0, "", false, 0, ""},     // nothing to lose
        {10, "", true, 0, ""},     // a bill with a total keeps its table
        {0, "MARIA", true, 0, ""}, // so does a named one
        {-3, "", true, 0, ""},     // a negative total is no empty bill
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dump(P::EmptyBillColumns(c.total, QString::fromUtf8(c.name), c.table, c.paid)), c.columns)
            << c.total << ' ' << c.name << ' ' << c.table << ' ' << c.paid;
}

TEST(PosPlans, TheTableColumnsFollowTheNumberingAndTheStation)
{
    EXPECT_EQ(Dump(P::TableColumns(0, false, 0)), "NOTA_MESA=null");
    EXPECT_EQ(Dump(P::TableColumns(0, true, 0)), "NOTA_MESA=null NF=0");
    EXPECT_EQ(Dump(P::TableColumns(12, true, 3)), "NOTA_MESA=12 NF=12 ECF_CODIGO=3");
    EXPECT_EQ(Dump(P::TableColumns(-4, false, 2)), "NOTA_MESA=-4 ECF_CODIGO=2");
}

TEST(PosPlans, AColumnGivenTwiceIsWrittenOnceWithItsLastValue)
{
    const P::TColumns base{{"DT_VENDA", 1}, {"USUARIO_CODIGO", 2}, {"COD_CLIENTE", 3}};
    EXPECT_EQ(Dump(P::WithColumns(base, {{"USUARIO_CODIGO", 9}, {"ECF_CODIGO", 4}})),
              "DT_VENDA=1 COD_CLIENTE=3 USUARIO_CODIGO=9 ECF_CODIGO=4");
    EXPECT_EQ(Dump(P::WithColumns(base, {})), "DT_VENDA=1 USUARIO_CODIGO=2 COD_CLIENTE=3");
}

// The cashier's unposted changes go with a line but for what the line writes on the sale itself.
TEST(PosPlans, AnEditGoesWithALineButForTheLinesOwnColumns)
{
    const P::TColumns edited{{"NOTA_IDENTIFICACAO", "MESA"}, {"TOTAL_LIQUIDO", 999},  {"COD_CFOP", "5.405"},
                             {"VENDA_BEBIDA", "N"},          {"COD_DEPARTAMENTO", 4}, {"NOTA_TOT_RESTANTE", 1}};
    SaleLines::TLinePlan plan;
    plan.Request.SaleColumns = {{"VENDA_BEBIDA", "S"}};
    plan.Product.Departamento = 7;
    EXPECT_EQ(Dump(P::EditBesideLine(edited, plan, true)), "NOTA_IDENTIFICACAO=MESA");
    EXPECT_EQ(Dump(P::EditBesideLine(edited, plan, false)), "NOTA_IDENTIFICACAO=MESA COD_DEPARTAMENTO=4");
}

TEST(PosPlans, ABuiltPizzaWritesOnlyWhatItHas)
{
    cadMontaPizzaRules::TPizzaLine half;
    half.Quantity = 2;
    half.UnitPrice = 21.5;
    half.Sold = rtl::Currency(43);
    half.Metro = "N";
    half.Borda = "S";
    half.FlavourCount = 2;
    half.Flavours = {"CALABRESA", "MUSSARELA"};
    half.Size = "G";
    half.BorderFlavour = "CATUPIRY";
    half.Observations = QString(160, QLatin1Char('x'));
    EXPECT_EQ(Dump(P::PizzaLineColumns(half)),
              "QTDE=2 VL_UNIT=21.5 VL_VENDIDO=43 VL_BRUTO=43 PIZZA_METRO=N PIZZA_BORDA=S PIZZA_TOTALSABORES=2 "
              "PIZZA_SABOR1=CALABRESA PIZZA_SABOR2=MUSSARELA PIZZA_TAMANHO=G PIZZA_SABORBORDA=CATUPIRY PIZZA_OBS=" +
                  QString(150, QLatin1Char('x')));

    cadMontaPizzaRules::TPizzaLine promo;
    promo.Metro = promo.Borda = "N";
    promo.FlavourCount = 1;
    promo.Flavours = {"PORTUGUESA"};
    promo.Size = "M";
    promo.Promotional = "PIZZA PROMOCIONAL";
    EXPECT_EQ(Dump(P::PizzaLineColumns(promo)),
              "QTDE=1 VL_UNIT=0 VL_VENDIDO=0 VL_BRUTO=0 PIZZA_METRO=N PIZZA_BORDA=N PIZZA_TOTALSABORES=1 "
              "PIZZA_SABOR1=PORTUGUESA PIZZA_TAMANHO=M PIZZA_PROMOCIONAL=PIZZA PROMOCIONAL PIZZA_OBS=");
}

TEST(PosPlans, TheHandedCustomerShowsTheDeliveryPanelAndFillsAnUndeliveredSale)
{
    constexpr int walkIn = 1;
    const struct {
        int next;
        std::optional<int> sale;
        const char* kind;
        const char* place;
        std::optional<bool> panel;
        int fill;
    } cases[] = {
        {walkIn, std::nullopt, "S", "", false, 0}, // walk-in both ways: no panel
        {0, walkIn, "N", "", false, 0},
        {-1, 7, "S", "", true, 0},         // the sale's own customer, delivered: the panel shows
        {-1, 7, "N", "", std::nullopt, 0}, // nobody handed over: nothing filled
        {7, walkIn, "N", "", std::nullopt, 7},
        {7, std::nullopt, "", "", std::nullopt, 7},
        {7, walkIn, "I", "", true, 0},              // a delivery keeps what it has
        {7, walkIn, "N", "RUA A", std::nullopt, 0}, // so does a sale with a place
    };
    for (const auto& c : cases) {
        const P::TCustomerDelivery d = P::CustomerDelivery(c.next, walkIn, c.sale, c.kind, c.place);
        EXPECT_EQ(d.Panel, c.panel) << c.next << c.kind << c.place;
        EXPECT_EQ(d.FillFrom, c.fill) << c.next << c.kind << c.place;
    }
}

TEST(PosPlans, ACancelGivesTheStockBackUnlessTheCompanyKeepsNone)
{
    const struct {
        const char* noStock;
        int authorising;
        bool stock;
        int by;
    } cases[] = {{"N", 0, true, 4}, {"", 9, true, 9}, {"S", -1, false, 4}, {"S", 1, false, 1}};
    for (const auto& c : cases) {
        const auto company = [&c](const QString& column) {
            return column == "NAOCONTROLAESTOQUE"       ? QString::fromLatin1(c.noStock)
                   : column == "EMPRESA_COD_CONSUMIDOR" ? QStringLiteral("2")
                                                        : QString();
        };
        const SaleLines::TSaleCancellation k = P::Cancellation(31, "CLIENTE DESISTIU", true, 4, c.authorising, company);
        EXPECT_EQ(k.Sale, 31);
        EXPECT_EQ(k.Reason, "CLIENTE DESISTIU");
        EXPECT_TRUE(k.ReturnSale);
        EXPECT_EQ(k.StockControlled, c.stock) << c.noStock;
        EXPECT_EQ(k.User, 4);
        EXPECT_EQ(k.Authorising, c.by) << c.authorising;
        EXPECT_EQ(k.Consumer, 2);
    }
}

TEST(PosPlans, EveryHeaderPostStampsTheUserAndWhatTheStationHas)
{
    const QDateTime now(QDate(2026, 3, 2), QTime(10, 30));
    const QString stamp = QVariant(now).toString();
    EXPECT_EQ(Dump(P::HeaderPostColumns(false, now, 4, 2, 3)),
              "DT_VENDA=" + stamp + " USUARIO_CODIGO=4 ECF_CODIGO=2 ECF_CODIGO2=3");
    EXPECT_EQ(Dump(P::HeaderPostColumns(true, now, 4, 0, 0)), "USUARIO_CODIGO=4"); // a dated row keeps its date
}

TEST(PosPlans, TheCancelReceiptTakesTheStationMarginAndTheCompanyName)
{
    const auto company = [](const QString& c) { return c == "FANTASIA" ? QStringLiteral("LOJA DO ZÉ") : QString(); };
    const auto station = [](const QString& c) { return c == "ECF_MARGEM_ESQ" ? QStringLiteral("2") : QString(); };
    const rtl::TDateTime now = rtl::EncodeDate(2026, 3, 2) + rtl::EncodeTime(14, 5, 9, 0);
    const auto r = P::CancelReceipt("DESISTIU DA COMPRA", "123", rtl::Currency(15.5), "ANA", "mirav.com.br", company,
                                    station, now);
    EXPECT_EQ(r.Margin, 2);
    EXPECT_EQ(r.Fantasia, QStringLiteral("LOJA DO ZÉ"));
    EXPECT_EQ(r.Date, "02/03/2026");
    EXPECT_EQ(r.Time, "14:05:09");
}

// A print of the sale: the looked-up sale outside the order tickets, vouchers unless reprinting,
// passes by group and the order note on tickets alone, each as the company sets it.
TEST(PosPlans, APrintTakesItsSaleAndItsKindFromTheModeAndTheCompany)
{
    struct Case {
        const char *ficha, *grupo, *comissao;
        bool ticket, reprint;
        int lookup;
        int sale;
        bool vouchers, byGroup, askNote;
    };
    const Case cases[] = {
        {"N", "N", "N", false, false, 40, 40, false, false, false}, // a reprint of a looked-up sale
        {"N", "N", "N", false, false, 0, 12, false, false, false},  // none looked up: the screen's
        {"N", "S", "N", true, false, 40, 12, false, true, true},    // tickets are the screen's sale's
        {"N", "S", "S", true, false, 0, 12, false, true, false},    // commissions: no order note
        {"N", "S", "N", false, false, 0, 12, false, false, false},  // groups only for tickets
        {"S", "N", "N", true, false, 0, 12, true, false, true},     // vouchers instead
        {"S", "N", "N", true, true, 0, 12, false, false, true},     // a reprint run prints the receipt
    };
    for (const Case& c : cases) {
        const auto company = [&c](const QString& column) {
            if (column == "EMPRESA_FICHACOMANDA") return QString::fromLatin1(c.ficha);
            if (column == "EMPRESA_IMPRIME_GRUPO") return QString::fromLatin1(c.grupo);
            if (column == "EMPRESA_COMISSAO_PDV") return QString::fromLatin1(c.comissao);
            return QString();
        };
        const P::TReceiptRun r = P::ReceiptRun(company, c.ticket, c.reprint, c.lookup, 12);
        SCOPED_TRACE(testing::Message() << c.ficha << c.grupo << c.comissao << c.ticket << c.reprint << c.lookup);
        EXPECT_EQ(r.Sale, c.sale);
        EXPECT_EQ(r.Vouchers, c.vouchers);
        EXPECT_EQ(r.FichaComanda, QString(c.ficha) == "S");
        EXPECT_EQ(r.ByGroup, c.byGroup);
        EXPECT_EQ(r.AskNote, c.askNote);
    }
}

TEST(PosPlans, ThePriceTableShowsTheLinesPriceAndNamesOnlyAFoundProduct)
{
    SaleLines::TLinePlan plan;
    plan.Product.Nome = "REFRIGERANTE";
    plan.ListPrice = 2.5;
    cadVendaMercadoHandOver::TPriceTable t = cadVendaMercadoDados::PriceTableOf(plan);
    EXPECT_EQ(t.ProductName, "REFRIGERANTE");
    ASSERT_EQ(t.List1.size(), 10);
    ASSERT_EQ(t.List2.size(), 10);
    EXPECT_EQ(t.List1.first(), "01 = 2,50");
    EXPECT_EQ(t.List2.last(), "20 = 50,00");

    plan.Refusal = SaleLines::TRefusal::Stock; // a refused line keeps its name, at no price
    t = cadVendaMercadoDados::PriceTableOf(plan);
    EXPECT_EQ(t.ProductName, "REFRIGERANTE");
    EXPECT_EQ(t.List2.first(), "11 = 0,00");

    plan.Refusal = SaleLines::TRefusal::NotFound;
    EXPECT_TRUE(cadVendaMercadoDados::PriceTableOf(plan).ProductName.isEmpty());
}

TEST(PosPlans, ParkingChecksInOrderThenNumbersTheSale)
{
    using T = P::TPark;
    // A sale with a total, an unnamed table field hidden, on a shop with tables: what each
    // difference from it makes of '/'.
    auto base = [] {
        P::TParkInput in;
        in.Total = 10;
        in.Customer = 1;
        return in;
    };
    const struct {
        const char* what;
        std::function<void(P::TParkInput&)> change;
        T step;
    } cases[] = {
        {"a sale with a total", [](P::TParkInput&) {}, T::NextNumber},
        {"nothing on it", [](P::TParkInput& in) { in.Total = 0; }, T::FocusEntry},
        {"only a table", [](P::TParkInput& in) { in.Total = 0, in.HasTable = true, in.TableFieldVisible = true; },
         T::Stay},
        {"a customer's bill without total", [](P::TParkInput& in) { in.Total = 0, in.HasTable = true; }, T::NextNumber},
        {"no customer either", [](P::TParkInput& in) { in.Total = 0, in.HasTable = true, in.Customer = 0; }, T::Stay},
        {"a comanda card without total",
         [](P::TParkInput& in) { in.Total = 0, in.HasTable = true, in.Customer = 0, in.ComandaCards = true; },
         T::NextNumber},
        {"the stock count", [](P::TParkInput& in) { in.StockCount = true; }, T::Blocked},
        {"only tables, none and no name", [](P::TParkInput& in) { in.OnlyTables = true; }, T::Refused},
        {"only tables, a name", [](P::TParkInput& in) { in.OnlyTables = true, in.Identification = "ANA"; },
         T::NextNumber},
        {"only tables, the field shown", [](P::TParkInput& in) { in.OnlyTables = in.TableFieldVisible = true; },
         T::KeepNumber},
        {"by plate, none typed", [](P::TParkInput& in) { in.PlateLookup = true, in.Identification = "  "; },
         T::Identify},
        {"a typed table", [](P::TParkInput& in) { in.TableText = "12"; }, T::TypedNumber},
        {"no tables kept", [](P::TParkInput& in) { in.NoTables = true; }, T::NoNumber},
        {"no tables, a typed table", [](P::TParkInput& in) { in.NoTables = true, in.TableText = "7"; }, T::TypedNumber},
    };
    for (const auto& c : cases) {
        P::TParkInput in = base();
        c.change(in);
        EXPECT_EQ(int(P::ParkStep(in)), int(c.step)) << c.what;
    }
}

TEST(PosPlans, ABackDatedSaleTakesTheTypedDayAtTheTimeOfNow)
{
    const rtl::TDateTime now = rtl::EncodeDate(2026, 12, 29) + rtl::EncodeTime(15, 30, 0, 0);
    const rtl::TDateTime back = rtl::EncodeDate(2026, 12, 20) + rtl::EncodeTime(15, 30, 0, 0);
    EXPECT_DOUBLE_EQ(P::SaleDate(true, "20/12/2026", now), back);
    EXPECT_DOUBLE_EQ(P::SaleDate(false, "20/12/2026", now), now); // the box not ticked
    EXPECT_DOUBLE_EQ(P::SaleDate(true, "  /  /  ", now), now);    // no date typed
}

TEST(PosPlans, TheOrderDateIsTheTypedDayAndTimeOrNow)
{
    const rtl::TDateTime now = rtl::EncodeDate(2026, 12, 29) + rtl::EncodeTime(15, 30, 0, 0);
    EXPECT_DOUBLE_EQ(P::OrderDate("20/12/2026 11:05", now),
                     rtl::EncodeDate(2026, 12, 20) + rtl::EncodeTime(11, 5, 0, 0));
    EXPECT_DOUBLE_EQ(P::OrderDate("20/12/2026", now), rtl::EncodeDate(2026, 12, 20));
    EXPECT_DOUBLE_EQ(P::OrderDate("", now), now);
    EXPECT_DOUBLE_EQ(P::OrderDate("32/13/2026", now), now);
}

} // namespace

namespace {

// What the looks leave on each control once all are set in order.
QHash<QString, P::TControlLook> Folded(const QList<P::TControlLook>& looks)
{
    QHash<QString, P::TControlLook> out;
    for (const P::TControlLook& l : looks) {
        P::TControlLook& f = out[l.Name];
        for (auto [from, to] : {std::pair{&l.Visible, &f.Visible}, std::pair{&l.Enabled, &f.Enabled}})
            if (*from) *to = *from;
        for (auto [from, to] : {std::pair{&l.Left, &f.Left}, std::pair{&l.Top, &f.Top}, std::pair{&l.Width, &f.Width},
                                std::pair{&l.Height, &f.Height}})
            if (*from) *to = *from;
        if (l.Caption) f.Caption = l.Caption;
        if (l.Color) f.Color = l.Color;
        if (l.Text) f.Text = l.Text;
        if (l.Checked) f.Checked = l.Checked;
    }
    return out;
}

TEST(PosPlans, TheFirstPaintShowsTheHeaderByTheSettingsAndTheRights)
{
    // "+" shown or enabled, "-" hidden or disabled, "." left as laid out.
    const struct {
        const char* kind;
        bool touch, supervisor, seller, kept;
        const char* keypad;     // FlatButton20's visibility
        const char* topUp;      // FlatButton1's enabled state
        const char* comanda;    // suiDBEdit9's visibility
        const char* sellerEdit; // suiEdit2: visibility, enabled state
        const char* table;      // suiDBEdit1: visibility, enabled state
        const char* header;     // Panel2's visibility
    } cases[] = {
        {"M", true, true, true, false, ".", "+", "-", ".+", "..", "."},
        {"M", false, false, true, true, "-", "-", "-", ".-", "..", "."},
        {"C", false, false, false, false, "-", "-", "+", "--", "..", "."},
        // No table field: a sale number where sales are numbered, and no header left without a seller.
        {"V", false, false, false, false, "-", "-", "-", "--", "+-", "-"},
        {"N", false, false, false, false, "-", "-", "-", "--", "--", "-"},
        {"N", false, false, true, false, "-", "-", "-", ".+", "--", "."},
        {"N", false, false, true, true, "-", "-", "-", ".-", "--", "."},
    };
    auto mark = [](const std::optional<bool>& b) { return !b ? QChar('.') : *b ? QChar('+') : QChar('-'); };
    for (const auto& c : cases) {
        P::TStartSettings s;
        s.TableKind = QString::fromLatin1(c.kind);
        s.LineOfBusiness = QStringLiteral("LANCHONETE");
        s.Touch = c.touch;
        s.Supervisor = c.supervisor;
        s.SellerField = c.seller;
        s.SellerKept = c.kept;
        const auto looks = Folded(P::StartLook(s).Controls);
        const auto at = [&looks](const char* name) { return looks.value(QString::fromLatin1(name)); };
        SCOPED_TRACE(c.kind + std::string(c.seller ? " seller" : "") + (c.kept ? " kept" : ""));
        EXPECT_EQ(QString(mark(at("FlatButton20").Visible)), c.keypad);
        EXPECT_EQ(QString(mark(at("FlatButton1").Enabled)), c.topUp);
        EXPECT_EQ(QString(mark(at("suiDBEdit9").Visible)), c.comanda);
        EXPECT_EQ(QString(mark(at("suiEdit2").Visible)) + mark(at("suiEdit2").Enabled), c.sellerEdit);
        EXPECT_EQ(QString(mark(at("suiDBEdit1").Visible)) + mark(at("suiDBEdit1").Enabled), c.table);
        EXPECT_EQ(QString(mark(at("Panel2").Visible)), c.header);
    }
    // A table field laid out disabled is handled as one the company has none of.
    P::TStartSettings s;
    s.TableKind = QStringLiteral("M");
    s.TableFieldEnabled = false;
    EXPECT_EQ(Folded(P::StartLook(s).Controls).value("Panel2").Visible, false);
}

TEST(PosPlans, TheFirstPaintNamesAndSizesTheTableFieldAndPaintsTheProductsButton)
{
    const struct {
        const char* kind;
        const char* business;
        bool touch, seller, products;
        const char* caption;       // Label1's; "" as laid out
        int tableWidth;            // suiDBEdit1's; 0 as laid out
        const char* sellerCaption; // Label41's; "" as laid out
    } cases[] = {
        {"M", "LANCHONETE", false, true, true, "Mesa/Comanda", 155, "Garçon"},
        {"M", "MERCADO", true, true, false, "Mesa/Comanda", 155, "Vendedor"},
        {"M", "MERCADO", false, false, false, "Mesa/Comanda", 155, ""}, // no seller field: no seller caption
        {"C", "MERCADO", false, true, true, "Cartão", 0, ""},
        {"P", "MERCADO", true, false, false, "Comanda / Pulseira", 155, ""},
        {"N", "MERCADO", false, false, true, "", 0, ""},
    };
    for (const auto& c : cases) {
        P::TStartSettings s;
        s.TableKind = QString::fromLatin1(c.kind);
        s.LineOfBusiness = QString::fromLatin1(c.business);
        s.Touch = c.touch;
        s.SellerField = c.seller;
        s.Products = c.products;
        s.TableFieldLeft = 8;
        s.TableFieldWidth = 120;
        const auto looks = Folded(P::StartLook(s).Controls);
        SCOPED_TRACE(std::string(c.kind) + " " + c.business);
        EXPECT_EQ(looks.value("Label1").Caption.value_or(QString()), QString::fromUtf8(c.caption));
        EXPECT_EQ(looks.value("suiDBEdit1").Width.value_or(0), c.tableWidth);
        EXPECT_EQ(looks.value("Label41").Caption.value_or(QString()), QString::fromUtf8(c.sellerCaption));
        // The comanda field and its caption 8 pixels right of the table field as it ends up.
        const int comanda = 8 + (c.tableWidth ? c.tableWidth : 120) + 8;
        EXPECT_EQ(looks.value("suiDBEdit9").Left.value_or(-1), comanda);
        EXPECT_EQ(looks.value("Label4").Left.value_or(-1), comanda);
        // The quantity field widens where no keypad buttons sit beside it.
        EXPECT_EQ(looks.value("suiDBEdit2").Width.value_or(0), c.touch ? 0 : 120);
        EXPECT_EQ(looks.value("suiButton13").Color.value_or(0), c.products ? clLime : clRed);
    }
}

// The seller kept at the station shows in its field with its name; a code kept fixes the field
// (its box ticked, the field closed), none leaves the field open to typing.
TEST(PosPlans, ASellerKeptAtTheStationFixesItsField)
{
    for (const auto& [code, name, fixed] : {std::tuple{"", "", false}, {"12", "ANA", true}}) {
        SCOPED_TRACE(code);
        const QList<P::TControlLook> list = P::KeptSellerLook(code, name);
        ASSERT_FALSE(list.isEmpty());
        EXPECT_EQ(list.first().Text, QString(code)); // typed before anything else changes
        const auto looks = Folded(list);
        EXPECT_EQ(looks.value("Label42").Caption, QString(name));
        EXPECT_EQ(looks.value("suiCheckBox5").Checked, fixed ? std::optional(true) : std::nullopt);
        EXPECT_EQ(looks.value("suiEdit2").Enabled, fixed ? std::optional(false) : std::nullopt);
    }
}

TEST(PosPlans, TheRegistersMarksFollowItsCashSession)
{
    using M = P::TCashMark;
    // Captions ("" left as they are); "+" shown or enabled, "-" hidden or disabled, "." left as it is.
    const struct {
        M mark;
        bool supervisor;
        const char *banner, *bannerShown, *status, *topUp;
    } cases[] = {
        {M::Opened, true, "", "-", "", "+"},
        {M::Opened, false, "", "-", "", "-"},
        {M::Closed, true, "CAIXA FECHADO", "+", "", "-"},
        {M::Stale, false, "FECHAR O CAIXA", "+", "FECHAR O CAIXA", "."},
        {M::Withdrawal, false, "SOLICITAR RETIRADA DO CAIXA", "+", "", "."},
        {M::NoWithdrawal, false, "", "-", "", "."},
        {M::MovedClosed, false, "CAIXA FECHADO", ".", "CAIXA FECHADO", "-"},
        {M::MovedOpen, false, "", "-", "", "+"},
    };
    auto mark = [](const std::optional<bool>& b) { return !b ? QChar('.') : *b ? QChar('+') : QChar('-'); };
    for (const auto& c : cases) {
        const auto looks = Folded(P::CashLook(c.mark, c.supervisor));
        SCOPED_TRACE(int(c.mark));
        EXPECT_EQ(looks.value("Panel36").Caption.value_or(QString()), c.banner);
        EXPECT_EQ(QString(mark(looks.value("Panel36").Visible)), c.bannerShown);
        EXPECT_EQ(looks.value("Panel6").Caption.value_or(QString()), c.status);
        EXPECT_EQ(QString(mark(looks.value("FlatButton1").Enabled)), c.topUp);
        EXPECT_FALSE(looks.value("FlatButton1").Visible); // the top-up is never hidden
    }
}

TEST(PosPlans, TheScreensPartsTileItsWidthAtEverySize)
{
    for (const auto& [width, height] : {std::pair{640, 480}, {800, 600}, {1024, 768}, {1920, 1080}}) {
        SCOPED_TRACE(width);
        const int w = std::max(width, 800), h = std::max(height, 600);
        const auto screen = Folded(P::ScreenLayout(width, height, 10));
        const P::TControlLook list = screen.value("RichEdit1"), entry = screen.value("Panel14");
        // The entry panel ends where the list begins, and the list at the right edge.
        EXPECT_EQ(*entry.Left + *entry.Width, *list.Left);
        EXPECT_EQ(*list.Left + *list.Width, w);
        EXPECT_EQ(*entry.Top + *entry.Height, h);
        EXPECT_EQ(*screen.value("Panel2").Width, w);
        // The search button follows the code field, the buttons' column stays inside the entry panel.
        EXPECT_EQ(*screen.value("FlatButton18").Left, 10 + *screen.value("suiEdit1").Width + 4);
        EXPECT_LE(*screen.value("suiButton13").Left + 120, *entry.Width);
        // The table buttons take the right edge: the list ends where they begin, and no sooner.
        for (bool shown : {true, false}) {
            const auto tables = Folded(P::TablesLayout(width, height, shown));
            const P::TControlLook panel = tables.value("Panel38");
            EXPECT_EQ(*panel.Left + *panel.Width, w);
            EXPECT_EQ(*list.Left + *tables.value("RichEdit1").Width, shown ? *panel.Left : w);
            EXPECT_EQ(*tables.value("ScrollBox1").Top + *tables.value("ScrollBox1").Height, *panel.Height);
        }
    }
}

// The left column's buttons and banners end short of the list at every size (over it they hide
// its lines and keep it from scrolling its pixels), the buttons in their two rows and their order;
// where the list leaves room they keep the places of the form's design.
TEST(PosPlans, TheLeftColumnEndsShortOfTheListAndKeepsItsDesignWhereItFits)
{
    const char* const rows[2][11] = {{"FlatButton4", "FlatButton5", "FlatButton6", "FlatButton7", "FlatButton10",
                                      "FlatButton17", "FlatButton13", "FlatButton11", "FlatButton15", "FlatButton16",
                                      "FlatButton36"},
                                     {"FlatButton23", "FlatButton8", "FlatButton3", "FlatButton2Digital", "FlatButton9",
                                      nullptr, "FlatButton12", "FlatButton14", "FlatButton37", "FlatButton24"}};
    const struct {
        int width, height, button, banner;
    } cases[] = {{640, 480, 35, 422},  {800, 600, 35, 422},  {1024, 768, 46, 545},
                 {1127, 768, 51, 600}, {1128, 768, 52, 600}, {1920, 1080, 52, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const auto looks = Folded(P::ScreenLayout(c.width, c.height, 10));
        const int list = *looks.value("RichEdit1").Left;
        for (int row = 0; row < 2; ++row) {
            int right = 0;
            for (const char* name : rows[row]) {
                if (!name) continue;
                SCOPED_TRACE(name);
                const P::TControlLook b = looks.value(name);
                ASSERT_TRUE(b.Left && b.Width && b.Top && b.Height);
                EXPECT_GT(*b.Left, right);
                EXPECT_EQ(*b.Top, 340 + 48 * row);
                EXPECT_EQ(*b.Width, c.button);
                EXPECT_EQ(*b.Height, 44);
                right = *b.Left + *b.Width;
            }
            EXPECT_LE(right, list);
        }
        for (const char* name : {"Panel36", "Panel37", "Panel42"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(looks.value(name).Left, 8);
            EXPECT_EQ(looks.value(name).Width, c.banner);
            EXPECT_LE(8 + c.banner, list);
        }
        if (c.button == 52) {
            // The last button of each row as the form file places it.
            EXPECT_EQ(looks.value("FlatButton36").Left, 568);
            EXPECT_EQ(looks.value("FlatButton24").Left, 512);
        }
    }
}

TEST(PosPlans, TheTablesBoxShowsThePanelAndHidesThePictureOnNarrowScreens)
{
    for (int width : {800, 1024, 1025, 1280})
        for (bool shown : {true, false}) {
            SCOPED_TRACE(width * 10 + shown);
            const auto looks = Folded(P::TablesShownLook(width, 700, shown));
            EXPECT_EQ(looks.value("Panel38").Visible, shown);
            EXPECT_EQ(looks.value("Image4").Visible, !shown || width > 1024);
            // Laid out as the panel now is: the list narrows by the buttons' width while they show.
            EXPECT_EQ(looks.value("RichEdit1").Width,
                      Folded(P::TablesLayout(width, 700, shown)).value("RichEdit1").Width);
            EXPECT_EQ(looks.value("suiEdit1").Color, shown ? std::optional<TColor>(clWhite) : std::nullopt);
        }
}

TEST(PosPlans, ATableButtonIsRedWhileASaleIsOpenAtIt)
{
    for (int sale : {0, 812}) {
        const P::TControlLook l =
            P::TableButtonLook({7, QStringLiteral("flatMesa7"), QStringLiteral("007"), 58, 110, sale});
        EXPECT_EQ(l.Name, QStringLiteral("flatMesa7"));
        EXPECT_EQ(l.Caption, QStringLiteral("007"));
        EXPECT_EQ(l.Left, 58);
        EXPECT_EQ(l.Top, 110);
        EXPECT_EQ(l.Color, sale > 0 ? clRed : clLime);
        EXPECT_FALSE(l.Width || l.Height || l.Visible); // the button's size and showing are its form file's
    }
}

TEST(PosPlans, TheRightsMarksSitAtThePanelsCornerWhereARightIsMissing)
{
    for (const auto& [cash, receivables] : {std::pair{true, false}, {false, true}, {true, true}, {false, false}}) {
        const auto looks = Folded(P::RightsMarksLook(cash, receivables, 500));
        const P::TControlLook c = looks.value("Panel43"), r = looks.value("Panel44");
        EXPECT_EQ(c.Visible, cash);
        EXPECT_EQ(r.Visible, receivables);
        // Side by side at the top right, the receivables' mark last.
        EXPECT_EQ(std::tuple(*c.Left, *c.Top, *c.Width, *c.Height), std::tuple(464, 2, 15, 15));
        EXPECT_EQ(std::tuple(*r.Left, *r.Top, *r.Width, *r.Height), std::tuple(482, 2, 15, 15));
    }
}

TEST(PosPlans, AFingerprintIdentifiesTheBillUnlessItIsTheirsAtATableOrTheGateRefusesIt)
{
    using B = P::TFingerprintBill;
    const struct {
        const char* shownName;
        bool hasTable, gate;
        B step;
    } cases[] = {
        {"", false, false, B::Identify}, {"ANA", false, false, B::Identify}, {"ANA", true, false, B::Stay},
        {"ANA", true, true, B::Stay},    {"JOAO", true, false, B::Identify}, {"JOAO", true, true, B::Gate},
        {"", false, true, B::Gate},      {"ANA", false, true, B::Identify},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.shownName).arg(c.hasTable).arg(c.gate).toStdString());
        P::TScreenSale bill;
        bill.HasTable = c.hasTable;
        bill.Shown.Identification = QString::fromLatin1(c.shownName);
        EXPECT_EQ(P::FingerprintBill(bill, QStringLiteral("ANA"), c.gate), c.step);
    }
}

} // namespace
