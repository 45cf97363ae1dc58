// What the point of sale's entry hands the line routine, without a screen: the guards' input and
// the cashier's request from the fields, the screen's state and the company's row; the requests
// of the price's questions; the totals shown; the first paint's settings and the slip's texts.

#include "pos/cadPrecoVendaU.h"
#include "pos/cadSelecionaTabelaPrecoU.h"
#include "pos/cadVendaMercadoRulesPosta.h"
#include "pos/cadVendaMercadoU.h"

#include <QHash>

#include <gtest/gtest.h>

#include <functional>

namespace Posta = cadVendaMercadoPosta;
namespace L = cadVendaMercadoLinha;

namespace {

// Stands in for a database row. The map is captured by value, so the reader stays usable after the
// argument is gone, and a column that is not in the map reads as an empty string. A case with {}
// therefore runs with each setting unset.
cadVendaMercadoDados::TSetting PostaRow(QHash<QString, QString> values)
{
    return [values](const QString& column) { return values.value(column); };
}

// The base each case starts from: no guard refuses it, as the first case shows. The list has a
// line, a table is typed and nothing has the focus, so a refusal in a later case comes from what
// that case changed.
Posta::TLineScreen PostaScreen()
{
    Posta::TLineScreen s;
    // The blanks around the code are deliberate: the request below has to carry "789", so this
    // also covers the trimming.
    s.Code = QStringLiteral(" 789 ");
    s.QuantityText = QStringLiteral("2");
    s.ListEmpty = false;
    s.TableText = QStringLiteral("5");
    // A customer is present from the start, so a request with PriceListCustomer 0 shows that the
    // customer alone does not switch the price list on.
    s.Customer = 44;
    return s;
}

} // namespace

TEST(PosPostaRules, TheGuardsSeeTheCompanysRulesAndTheScreensModes)
{
    // One guard case: the company's columns, a change to the base screen or state, and the answer.
    // The caption is compared for accepted cases too, where it must be empty; the focused table
    // field is refused with an empty caption as well, so Refused and Caption have to be read
    // separately.
    struct TCase {
        const char* name;
        QHash<QString, QString> company;
        std::function<void(Posta::TLineScreen&, TcadVendaMercadoState&)> set;
        bool refused;
        QString caption;
    };
    const TCase cases[] = {
        {"nothing holds", {}, [](auto&, auto&) {}, false, {}},
        {"a seller is required and none is typed",
         {{"EMPRESA_VENDEDOR_OBRIGATORIO", "S"}},
         [](Posta::TLineScreen& s, auto&) { s.SellerEnabled = true; },
         true,
         QStringLiteral("Informar vendedor/garçon!")},
        {"a seller typed but not required",
         {},
         [](Posta::TLineScreen& s, auto&) { s.SellerEnabled = true; },
         false,
         {}},
        {"only tables and no table typed",
         {{"SOMENTEMESA", "S"}},
         [](Posta::TLineScreen& s, auto&) { s.TableText.clear(); },
         true,
         QStringLiteral("Informar o número da mesa!")},
        {"the station asks for the entry first",
         {},
         [](Posta::TLineScreen& s, TcadVendaMercadoState& st) {
             // Three things are set together here: the station's entry mode, the delivery index
             // and an empty list. The base screen has a line in its list, so ListEmpty has to be
             // turned on for this refusal.
             st.ComEntrada = QStringLiteral("sim");
             s.DeliveryIndex = 3;
             s.ListEmpty = true;
         },
         true,
         QStringLiteral("Favor lançar a entrada!")},
        {"the table field has the focus", {}, [](Posta::TLineScreen& s, auto&) { s.TableFocused = true; }, true, {}},
        {"...unless the stock is being counted",
         {},
         [](Posta::TLineScreen& s, TcadVendaMercadoState& st) {
             // The same focus that was refused in the case before is accepted once the counting
             // mode is on, so the mode overrides the focus guard.
             s.TableFocused = true;
             st.StockCountMode = true;
         },
         false,
         {}},
        {"...or the employee chooser ran",
         {},
         [](Posta::TLineScreen& s, TcadVendaMercadoState& st) {
             s.TableFocused = true;
             st.EmployeeChooserUsed = true;
         },
         false,
         {}},
    };
    for (const TCase& c : cases) {
        // Screen and state are built anew for each case, so a focus or mode set by one cannot leak
        // into the next.
        Posta::TLineScreen s = PostaScreen();
        TcadVendaMercadoState st;
        c.set(s, st);
        // Runs both halves in a row: GuardInput turns screen, state and company row into plain
        // input, and CheckGuards decides on that. A failure here can lie in either of them; the
        // case's name tells which rule broke.
        const L::TRefusal r = L::CheckGuards(Posta::GuardInput(s, st, PostaRow(c.company)));
        EXPECT_EQ(r.Refused, c.refused) << c.name;
        EXPECT_EQ(r.Caption, c.caption) << c.name;
    }
}

TEST(PosPostaRules, TheCashiersRequestTakesWhatWasSetBeforeTheCode)
{
    // Here each case brings its own check, as the cases look at different parts of the request.
    // What they have in common is checked once in the loop, before the case's own check runs.
    struct TCase {
        const char* name;
        QHash<QString, QString> company;
        std::function<void(Posta::TLineScreen&, TcadVendaMercadoState&)> set;
        std::function<void(const SaleLines::TLineRequest&)> check;
    };
    const TCase cases[] = {
        {"a plain line",
         {{"COD_PRODUTO_TAXA", "77"}},
         [](auto&, auto&) {},
         [](const SaleLines::TLineRequest& r) {
             EXPECT_EQ(r.Code, QStringLiteral("789"));
             // The screen holds customer 44, yet the request says 0: the customer goes along as a
             // price list only when CustomerPriceList is set, as in the next case.
             EXPECT_EQ(r.PriceListCustomer, 0);
             EXPECT_EQ(r.PriceTable, 0);
             EXPECT_TRUE(r.SaleColumns.isEmpty());
             EXPECT_TRUE(r.Cashier->PriceTables);
             EXPECT_FALSE(r.Cashier->SplitHalf);
             // These four are optional values; a plain line must leave them unset, which is not
             // the same as set to zero.
             EXPECT_FALSE(r.Cashier->PresetPrice || r.Cashier->Search || r.Cashier->PlayTimer || r.Cashier->Seller);
             EXPECT_EQ(r.Cashier->FeeProduct, QStringLiteral("77"));
             EXPECT_EQ(r.Cashier->QuantityText, QStringLiteral("2"));
         }},
        {"a customer with a price list of their own: no price tables",
         {},
         [](auto&, TcadVendaMercadoState& st) { st.CustomerPriceList = true; },
         [](const SaleLines::TLineRequest& r) {
             // The customer's own price list and the price tables exclude each other: 44 is passed
             // on and PriceTables goes off.
             EXPECT_EQ(r.PriceListCustomer, 44);
             EXPECT_FALSE(r.Cashier->PriceTables);
         }},
        {"the search's price: no price tables either",
         {},
         [](auto&, TcadVendaMercadoState& st) {
             st.UseSearchPrice = true;
             st.SearchPrice = 12.5;
             st.SearchName = QStringLiteral("CAIXA 12");
         },
         [](const SaleLines::TLineRequest& r) {
             // The assertion comes before the dereference, since reading an empty optional is
             // undefined. It leaves just this lambda, and the loop goes on with the next case.
             ASSERT_TRUE(r.Cashier->Search);
             EXPECT_DOUBLE_EQ(r.Cashier->Search->first, 12.5);
             EXPECT_EQ(r.Cashier->Search->second, QStringLiteral("CAIXA 12"));
             EXPECT_FALSE(r.Cashier->PriceTables);
         }},
        {"a price table chosen inside a promotion goes with its half",
         {},
         [](auto&, TcadVendaMercadoState& st) {
             // The chosen table counts only together with InsidePromotion. With both set the
             // request carries table 3 and SplitHalf; the next case sets the table alone and gets
             // 0.
             st.InsidePromotion = true;
             st.ChosenPriceTable = 3;
         },
         [](const SaleLines::TLineRequest& r) {
             EXPECT_EQ(r.PriceTable, 3);
             EXPECT_TRUE(r.Cashier->SplitHalf);
         }},
        {"...and none outside one",
         {},
         [](auto&, TcadVendaMercadoState& st) { st.ChosenPriceTable = 3; },
         [](const SaleLines::TLineRequest& r) { EXPECT_EQ(r.PriceTable, 0); }},
        {"the preset and the play area's prices",
         {},
         [](auto&, TcadVendaMercadoState& st) {
             st.UsePresetPrice = true;
             st.PresetPrice = 4;
             st.PlayTimerText = QStringLiteral("30 MIN");
             st.PlayTimerPrice = 15;
         },
         [](const SaleLines::TLineRequest& r) {
             // An optional compared with a number is equal only when it holds a value, so this
             // checks both that the preset is there and that it is 4.
             EXPECT_EQ(r.Cashier->PresetPrice, 4.0);
             ASSERT_TRUE(r.Cashier->PlayTimer);
             EXPECT_EQ(r.Cashier->PlayTimer->second, QStringLiteral("30 MIN"));
         }},
        {"commissions at the point of sale: the line's employees on the sale",
         {{"EMPRESA_COMISSAO_PDV", "S"}},
         [](auto&, TcadVendaMercadoState& st) {
             st.LineCommissionEmployee = 8;
             st.LineBonusEmployee = 9;
         },
         [](const SaleLines::TLineRequest& r) {
             // The size is asserted first because the next lines index the list. The order is part
             // of the check: the commission's column comes first, then the bonus's.
             ASSERT_EQ(r.SaleColumns.size(), 2);
             EXPECT_EQ(r.SaleColumns[0], std::make_pair(QStringLiteral("ULTIMOFUC_COMMISSAO1"), QVariant(8)));
             EXPECT_EQ(r.SaleColumns[1], std::make_pair(QStringLiteral("ULTIMOFUC_BONUS1"), QVariant(9)));
         }},
        {"a seller found goes with the line",
         {},
         [](Posta::TLineScreen& s, auto&) {
             // The number alone does not make a seller: the name beside it decides. With "ANA" the
             // text "12" becomes seller 12; with the not-found text in the next case the same "12"
             // is dropped.
             s.SellerText = QStringLiteral("12");
             s.SellerName = QStringLiteral("ANA");
         },
         [](const SaleLines::TLineRequest& r) { EXPECT_EQ(r.Cashier->Seller, 12); }},
        {"...one not found does not",
         {},
         [](Posta::TLineScreen& s, auto&) {
             s.SellerText = QStringLiteral("12");
             s.SellerName = QStringLiteral("NÃO ENCONTRADO");
         },
         [](const SaleLines::TLineRequest& r) { EXPECT_FALSE(r.Cashier->Seller); }},
    };
    // A fixed moment instead of the current time, so that Start can be compared exactly.
    const QDateTime clock(QDate(2026, 3, 4), QTime(10, 20));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Posta::TLineScreen s = PostaScreen();
        TcadVendaMercadoState st;
        c.set(s, st);
        const SaleLines::TLineRequest r = Posta::LineRequest(s, st, PostaRow(c.company), 2, true, clock, false);
        // Each check dereferences Cashier, so a request without it has to end the test here.
        ASSERT_TRUE(r.Cashier);
        EXPECT_EQ(r.Quantity, 2);
        EXPECT_EQ(r.Start, clock);
        EXPECT_TRUE(r.MarkPrinted);
        c.check(r);
    }
}

// Follows a line's plan into the two questions it can raise: which price table, and which price
// and description. The plan is filled by hand, so no database is needed.
TEST(PosPostaRules, TheQuestionsOfThePriceAskForThePlansRows)
{
    SaleLines::TLinePlan plan;
    plan.Product.Key = 31;
    plan.Product.Nome = QStringLiteral("REFRIGERANTE");
    plan.Product.VlVenda = 6.5;
    // The chooser's barcode selects the statement: with it the rows are looked up by that barcode;
    // with the chooser reset further down the request asks for the rows other than the barcode's.
    plan.Chooser = {true, QStringLiteral("7891000")};
    plan.Confirmation.Price = 6.5;
    plan.Confirmation.Description = QStringLiteral("REFRIGERANTE LATA");
    plan.Confirmation.ZeroPrice = true;

    cadSelecionaTabelaPreco::TPickRequest pick = Posta::PickRequest(plan);
    EXPECT_EQ(pick.ProductCode, 31);
    EXPECT_EQ(pick.Statement, cadPrecoVendaRules::TPriceStatement::ByBarcode);
    EXPECT_EQ(pick.Barcode, QStringLiteral("7891000"));
    plan.Chooser = {};
    EXPECT_EQ(Posta::PickRequest(plan).Statement, cadPrecoVendaRules::TPriceStatement::OtherThanBarcode);

    // The two flags are Shift held and a drink in the line. Without Shift the price can be typed;
    // ZeroPriceMode comes from the plan's ZeroPrice, even though its price here is 6.5.
    const cadPrecoVenda::TRequest ask = Posta::PriceRequest(plan, false, true);
    EXPECT_EQ(ask.Product.CodProduto, 31);
    EXPECT_EQ(ask.Price, 6.5);
    EXPECT_EQ(ask.Description, QStringLiteral("REFRIGERANTE LATA"));
    EXPECT_TRUE(ask.PriceEnabled);
    EXPECT_TRUE(ask.HasDrink);
    EXPECT_TRUE(ask.ZeroPriceMode);
    // Shift held: the description only.
    EXPECT_FALSE(Posta::PriceRequest(plan, true, false).PriceEnabled);
}

TEST(PosPostaRules, TheTotalsShownAndTheHeldDocument)
{
    // A sale without a row yet: both totals have to read "0,00", not an empty text.
    cadVendaMercadoPlanos::TScreenSale sale;
    const auto station = PostaRow({{"ECF_COMISSAO", "S"}, {"ECF_TAXA", "10"}});
    EXPECT_EQ(Posta::TotalsShown(sale, station).Rest, QStringLiteral("0,00"));
    EXPECT_EQ(Posta::TotalsShown(sale, station).Paid, QStringLiteral("0,00"));

    sale.Row = true;
    sale.Total = 100;
    sale.Paid = 30;
    // No table yet, so the station's 10 percent is not added: 100 - 30 = 70.
    EXPECT_EQ(Posta::TotalsShown(sale, station).Rest, QStringLiteral("70,00"));
    EXPECT_EQ(Posta::TotalsShown(sale, station).Paid, QStringLiteral("30,00"));
    // A table takes the service charge on its whole total.
    sale.HasTable = true;
    // The charge is 10 percent of 100, not of the 70 still open: 100 + 10 - 30 = 80. Taken on the
    // rest it would give 77.
    sale.Shown.Table = 12;
    EXPECT_EQ(Posta::TotalsShown(sale, station).Rest, QStringLiteral("80,00"));
    // The rate alone adds nothing. Without ECF_COMISSAO at "S" the same table sale stays at 70.
    EXPECT_EQ(Posta::TotalsShown(sale, PostaRow({{"ECF_TAXA", "10"}})).Rest, QStringLiteral("70,00"));

    EXPECT_EQ(Posta::HeldDocument(7, sale).Header.CodCliente, 0);
    sale.Customer = 5;
    sale.Department = 2;
    const SaleDocument::TSaleDocument held = Posta::HeldDocument(7, sale);
    EXPECT_EQ(held.Header.NotaFiscal, 7);
    EXPECT_EQ(held.Header.CodCliente, 5);
    EXPECT_EQ(held.Header.CodDepartamento, 2);
    // The table is still set on this sale, yet the held document carries 100: the service charge
    // belongs to the totals shown and not to the document's net total.
    EXPECT_EQ(held.Header.TotalLiquido, rtl::Currency(100));
}

TEST(PosPostaRules, TheFirstPaintsSettingsAndTheStationOfALine)
{
    // One reader with no columns serves as company, station and user alike, which gives the
    // settings of an installation where nothing is switched on.
    const auto none = PostaRow({});
    const cadVendaMercadoPlanos::TStartSettings plain =
        Posta::StartSettings(QStringLiteral("M"), none, none, none, false, true, 0, 0);
    EXPECT_FALSE(plain.Touch || plain.Supervisor || plain.SellerField || plain.SellerKept);
    EXPECT_TRUE(plain.TableFieldEnabled);
    // The readers go in the order company, station, user. They share one type, so the compiler
    // would not notice two of them swapped; the different columns in each make the checks below
    // fail instead.
    const cadVendaMercadoPlanos::TStartSettings set = Posta::StartSettings(
        QStringLiteral("P"), PostaRow({{"EMPRESA_VENDEDOR_PDV", "S"}, {"EMPRESA_RAMOATIVIDADE", "LANCHONETE"}}),
        PostaRow({{"ECF_TOUCH", "S"}}), PostaRow({{"SUPERVISOR", "S"}}), true, false, 0, 0);
    EXPECT_EQ(set.TableKind, QStringLiteral("P"));
    EXPECT_EQ(set.LineOfBusiness, QStringLiteral("LANCHONETE"));
    EXPECT_TRUE(set.Touch && set.Supervisor && set.SellerField && set.SellerKept);
    EXPECT_FALSE(set.TableFieldEnabled);
    // A lower-case mark is no mark.
    EXPECT_FALSE(Posta::StartSettings({}, none, PostaRow({{"ECF_TOUCH", "s"}}), none, false, true, 0, 0).Touch);
    // The products right, and the table field as laid out.
    const cadVendaMercadoPlanos::TStartSettings laidOut =
        Posta::StartSettings({}, none, none, PostaRow({{"PRODUTOS", "S"}}), false, true, 8, 120);
    EXPECT_TRUE(laidOut.Products);
    EXPECT_FALSE(plain.Products);
    EXPECT_EQ(laidOut.TableFieldLeft, 8);
    EXPECT_EQ(laidOut.TableFieldWidth, 120);

    const SaleLines::TStationContext station = Posta::LineStation(PostaRow({{"DEPESTOQUE_CODIGO", "4"}}), 2, 3);
    EXPECT_EQ(station.Depot, 4);
    EXPECT_EQ(station.UserCode, 2);
    EXPECT_EQ(station.Department, 3);
    // A station without a depot column gives depot 0, not a failure.
    EXPECT_EQ(Posta::LineStation(none, 2, 3).Depot, 0);

    const L::TSlipInput slip =
        Posta::SlipInput(PostaRow({{"FANTASIA", "MERCADINHO"}, {"RAZAO_SOCIAL", "MERCADINHO LTDA"}}),
                         QStringLiteral("120"), QStringLiteral("ANA"), QStringLiteral("JOSE"),
                         QStringLiteral("mirav.com.br"), QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)));
    EXPECT_EQ(slip.TradeName, QStringLiteral("MERCADINHO"));
    EXPECT_EQ(slip.Branch, QStringLiteral("MERCADINHO LTDA"));
    EXPECT_EQ(slip.Sale, QStringLiteral("120"));
    EXPECT_EQ(slip.Operator, QStringLiteral("ANA"));
    EXPECT_EQ(slip.Authoriser, QStringLiteral("JOSE"));
    // The slip takes one moment and splits it into a date and a time, so the two cannot come from
    // different clock readings.
    EXPECT_EQ(slip.Date, QDate(2026, 3, 4));
    EXPECT_EQ(slip.Time, QTime(10, 20, 30));
}

TEST(PosPostaRules, SessionsOpenElsewhereEndTheProgramUnlessTheUserMayStay)
{
    const QStringList two{QStringLiteral("Caixa 2 aberto"), QStringLiteral("Caixa 3 aberto")};
    // Without conflicts the right makes no difference. With two, a user who may stay is told both
    // and goes on; one who may not is told the first alone and the program ends.
    const struct {
        QStringList conflicts;
        bool mayStay;
        QStringList told;
        bool ends;
    } cases[] = {
        {{}, false, {}, false},
        {{}, true, {}, false},
        {two, true, two, false},
        {two, false, {QStringLiteral("Caixa 2 aberto")}, true},
    };
    for (const auto& c : cases) {
        const Posta::TSessionOutcome o = Posta::SessionOutcome(c.conflicts, c.mayStay);
        // The conflicts and the right are printed with a failure, since these cases have no names.
        EXPECT_EQ(o.Told, c.told) << c.conflicts.join(',').toStdString() << ' ' << c.mayStay;
        EXPECT_EQ(o.Ends, c.ends) << c.conflicts.join(',').toStdString() << ' ' << c.mayStay;
    }
}
