// The point-of-sale screen's datasets and state stepped without the screen: the consumer put on an
// empty sale after a scroll, an empty bill losing its table, the lines a routine stored taken by
// the line dataset, a cancelled line handed over, the restricted product's slip, and the state's
// searches, prices, stock count, identified customers, merged bills and credit checks.

#include "PosFixture.h"
#include "core/CaixaPdvMarks.h"
#include "platform/data/FBError.h"
#include "platform/rtl/SysUtils.h"
#include "pos/PosHeaderWriter.h"
#include "pos/cadCancelaItemMercadoRules.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoDadosTela.h"
#include "pos/cadVendaMercadoLinhas.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRulesEstado.h"
#include "sales/SaleLines.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

namespace DT = cadVendaMercadoDadosTela;
namespace E = cadVendaMercadoEstado;
using cadVendaMercadoRules::TOpenSaleKind;

TEST(PosScreenState, TheSearchCarriesTheStateAndDropsOnlyTheLookupThatRan)
{
    TcadVendaMercadoState s;
    s.LookupCustomer = 7;
    s.LookupTable = 12;
    s.StockCountLoss = true;
    E::LookUpSale(s, 0); // none: the state stands
    EXPECT_FALSE(s.LookupBySale);
    E::LookUpSale(s, 901);
    const cadVendaMercadoRules::TOpenSaleSearch q = E::OpenSaleSearch(s, 3, 2, false, true);
    EXPECT_EQ(q.LookupCustomer, 7);
    EXPECT_TRUE(q.LookupBySale);
    EXPECT_EQ(q.LookupSaleNumber, 901);
    EXPECT_EQ(q.LookupTable, 12);
    EXPECT_EQ(q.PartnerCashNumber, 3);
    EXPECT_EQ(q.StationEcf, 2);
    EXPECT_FALSE(q.TableFieldVisible);
    EXPECT_TRUE(q.Numbered);
    EXPECT_TRUE(q.StockCountLoss);
    EXPECT_FALSE(q.StockCountShortage);

    const struct {
        TOpenSaleKind kind;
        int customer;
        bool bySale;
    } cases[] = {{TOpenSaleKind::Customer, -1, true},
                 {TOpenSaleKind::Sale, 7, false},
                 {TOpenSaleKind::Table, 7, true},
                 {TOpenSaleKind::Station, 7, true}};
    for (const auto& c : cases) {
        TcadVendaMercadoState after = s;
        E::SearchRan(after, c.kind);
        EXPECT_EQ(after.LookupCustomer, c.customer) << int(c.kind);
        EXPECT_EQ(after.LookupBySale, c.bySale) << int(c.kind);
        EXPECT_EQ(after.LookupTable, 12) << int(c.kind);
    }
}

TEST(PosScreenState, ALabelKeepsThePricesAndAStockCountEndsOnce)
{
    TcadVendaMercadoState s;
    s.UseSearchPrice = true;
    s.PlayTimerText = "00:30";
    s.PlayTimerPrice = rtl::Currency(12.5);
    E::LinePriced(s, true);
    EXPECT_TRUE(s.UseSearchPrice);
    EXPECT_EQ(s.PlayTimerText, "00:30");
    E::LinePriced(s, false);
    EXPECT_FALSE(s.UseSearchPrice);
    EXPECT_TRUE(s.PlayTimerText.isEmpty());
    EXPECT_EQ(s.PlayTimerPrice, rtl::Currency(0));

    EXPECT_FALSE(E::EndStockCount(s));
    s.StockCountMode = s.StockCountLoss = s.StockCountShortage = true;
    EXPECT_TRUE(E::EndStockCount(s));
    EXPECT_FALSE(s.StockCountMode || s.StockCountLoss || s.StockCountShortage);
    EXPECT_FALSE(E::EndStockCount(s));
}

// A sale left keeps the table it showed unless it was closed elsewhere; a signal read while a dialog
// is open waits; a sale closed at another station is left; every search drops an overridden limit.
TEST(PosScreenState, TheSaleLeftAndTheClosingSignals)
{
    TcadVendaMercadoState s;
    s.NextCustomer = 8;
    s.LookupTable = 4;
    s.LastTable = 3;
    E::LeaveSale(s, 12);
    EXPECT_EQ(s.NextCustomer, -1);
    EXPECT_EQ(s.LookupTable, 0);
    EXPECT_EQ(s.LastTable, 12);
    s.LastTable = -9999;
    E::LeaveSale(s, 12);
    EXPECT_EQ(s.LastTable, -9999);

    s.NextCustomer = 8;
    s.LookupTable = 4;
    E::SaleCancelled(s);
    EXPECT_EQ(s.NextCustomer, -1);
    EXPECT_EQ(s.LookupTable, 0);
    EXPECT_EQ(s.LastTable, 0);

    s.LastTable = 3;
    EXPECT_FALSE(E::SignalsWait(s));
    EXPECT_FALSE(s.SignalPending);
    s.DialogOpen = true;
    EXPECT_TRUE(E::SignalsWait(s));
    EXPECT_TRUE(s.SignalPending);

    s.LastSignalId = 5;
    EXPECT_FALSE(E::ClosedElsewhere(s, std::nullopt));
    EXPECT_EQ(s.LastSignalId, 5);
    EXPECT_FALSE(E::ClosedElsewhere(s, cadVendaMercadoDados::TSignals{7, false}));
    EXPECT_EQ(s.LastSignalId, 7);
    EXPECT_EQ(s.LastTable, 3);
    EXPECT_TRUE(E::ClosedElsewhere(s, cadVendaMercadoDados::TSignals{9, true}));
    EXPECT_EQ(s.LastSignalId, 9);
    EXPECT_EQ(s.LastTable, -9999);

    s.LimitOverridden = true;
    E::SearchRan(s, TOpenSaleKind::Station);
    EXPECT_FALSE(s.LimitOverridden);
}

// A loaded sale takes a reload of the tables only when it is numbered and one was asked for.
TEST(PosScreenState, ALoadedSaleTakesATableReloadOnce)
{
    const struct {
        bool numbered, asked, reload;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const auto& c : cases) {
        TcadVendaMercadoState s;
        s.TableReloadRequest = c.asked;
        s.LookupTable = 6;
        EXPECT_EQ(E::SaleLoaded(s, 14, c.numbered), c.reload) << c.numbered << c.asked;
        EXPECT_EQ(s.LastTable, 14);
        EXPECT_TRUE(s.TicketMode);
        EXPECT_EQ(s.TableReloadRequest, c.asked && !c.reload) << c.numbered << c.asked;
        EXPECT_EQ(s.LookupTable, c.reload ? 0 : 6) << c.numbered << c.asked;
    }
}

// Only a kit's plan is held for its components.
TEST(PosScreenState, OnlyAKitIsHeld)
{
    TcadVendaMercadoState s;
    SaleLines::TLinePlan plan;
    plan.Product.Key = 7;
    plan.KitQuantity = 2;
    EXPECT_FALSE(E::HoldKit(s, plan));
    EXPECT_FALSE(s.KitPending);
    EXPECT_EQ(s.KitProduct, 0);
    plan.Kit = true;
    s.KitExpanded = true;
    EXPECT_TRUE(E::HoldKit(s, plan));
    EXPECT_TRUE(s.KitPending);
    EXPECT_FALSE(s.KitExpanded);
    EXPECT_EQ(s.KitProduct, 7);
    EXPECT_EQ(s.KitQuantity, 2);
}

// A supervisor's allowance of restricted products lasts until a new sale.
TEST(PosScreenState, ARestrictedAllowanceLastsForTheSale)
{
    TcadVendaMercadoState s;
    E::RestrictedAllowed(s, "SUPER");
    EXPECT_TRUE(s.RestrictedAuthorised);
    EXPECT_EQ(s.RestrictedAuthoriser, "SUPER");
    E::NewSale(s);
    EXPECT_FALSE(s.RestrictedAuthorised);
    EXPECT_TRUE(s.RestrictedAuthoriser.isEmpty());
}

// Listed lines print as tickets and spend a preset price.
TEST(PosScreenState, ListedLinesPrintAsTicketsAndSpendThePresetPrice)
{
    TcadVendaMercadoState s;
    s.UsePresetPrice = true;
    E::LinesListed(s);
    EXPECT_TRUE(s.TicketMode);
    EXPECT_FALSE(s.UsePresetPrice);
}

TEST(PosScreenState, AnIdentifiedCustomerSpendsAnArmedMergeAndAMergedBillIsLookedUp)
{
    for (const auto& [byName, byFingerprint] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        TcadVendaMercadoState s;
        s.UnifyByName = byName;
        s.UnifyByFingerprint = byFingerprint;
        EXPECT_EQ(E::CustomerIdentified(s, 31), byName || byFingerprint);
        EXPECT_FALSE(s.UnifyByName || s.UnifyByFingerprint); // a second customer merges nothing
        EXPECT_EQ(s.NextCustomer, 31);
        EXPECT_EQ(s.LookupCustomer, 31);
    }
    // A bill found by table keeps the customer waiting for the next sale; one by customer takes it.
    const struct {
        cadVendaMercadoRules::TMergeReload reload;
        int table, lookupCustomer, next;
    } cases[] = {{{4, -1, 0}, 4, -1, 9}, {{0, 27, 0}, 0, 27, 27}, {{0, -1, 812}, 0, -1, 9}};
    for (const auto& c : cases) {
        TcadVendaMercadoState s;
        s.NextCustomer = 9;
        s.LookupTable = 6;
        E::MergedBillAsked(s, c.reload);
        EXPECT_EQ(std::tuple(s.LookupTable, s.LookupCustomer, s.NextCustomer),
                  std::tuple(c.table, c.lookupCustomer, c.next));
    }
}

TEST(PosScreenState, TheCreditCheckHoldsTheSaleAndItsPendingLineToTheStatesLimit)
{
    const struct {
        double limit, total, pending;
        bool noLimit, overridden, fits;
    } cases[] = {
        {100, 60, 40, false, false, true}, {100, 60, 40.01, false, false, false}, {100, 60, 41, true, false, true},
        {100, 60, 41, false, true, true},  {-5, 0, 0, false, false, false},       {0, 0, 0, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pending);
        TcadVendaMercadoState s;
        s.CustomerCreditLimit = c.limit;
        s.NoCreditLimit = c.noLimit;
        s.LimitOverridden = c.overridden;
        EXPECT_EQ(cadVendaMercadoRules::CreditFits(E::CreditCheck(s, rtl::Currency(c.total), rtl::Currency(c.pending))),
                  c.fits);
    }
}

TEST(PosScreenState, ACustomersCreditHoldsTheSaleOnlyWhereItsLimitIsChecked)
{
    const struct {
        bool checked, noLimit, before;
        int holds;
        bool noLimitAfter;
    } cases[] = {
        {true, false, true, 31, false}, // a checked limit clears the mark
        {false, true, false, -1, true}, // a customer without a limit sets it
        {false, false, true, -1, true}, // the walk-in customer leaves it as it was
        {false, false, false, -1, false},
    };
    for (const auto& c : cases) {
        TcadVendaMercadoState s;
        s.NoCreditLimit = c.before;
        s.CreditCheckCustomer = 8;
        E::CustomerCreditRead(s, 31, {rtl::Currency(250.0), c.checked, c.noLimit});
        EXPECT_EQ(s.CustomerCreditLimit, rtl::Currency(250.0));
        EXPECT_EQ(s.CreditCheckCustomer, c.holds);
        EXPECT_EQ(s.NoCreditLimit, c.noLimitAfter);
    }
    // A refused sale keeps no credit, and its customer does not go with the next sale.
    TcadVendaMercadoState s;
    E::CustomerCreditRead(s, 31, {rtl::Currency(250.0), true, false});
    s.NextCustomer = 31;
    E::CreditRefused(s);
    EXPECT_EQ(s.CustomerCreditLimit, rtl::Currency(0.0));
    EXPECT_EQ(s.NextCustomer, -1);
    EXPECT_EQ(s.CreditCheckCustomer, 31);
}

TEST(PosScreenState, ThePlayAreasChargeIsSpent)
{
    TcadVendaMercadoState s;
    s.PlayTimerText = QStringLiteral("30 MIN");
    s.PlayTimerPrice = 12.5;
    E::ClearPlayTimer(s);
    EXPECT_TRUE(s.PlayTimerText.isEmpty());
    EXPECT_EQ(s.PlayTimerPrice, rtl::Currency(0.0));
}

// The cash screen's marks are spent once; a register it saw closed stays closed with an opening
// asked at the next sale's first line, and a refused closing reopens the tables whichever way the
// register went.
TEST(PosScreenState, TheRegisterScreensMarksAreSpentOnce)
{
    const struct {
        bool closed, pending;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        TcadVendaMercadoState s;
        CaixaPdvMarks::TMarks marks{.FromPos = false, .RegisterClosed = c.closed, .SalesPending = c.pending};
        EXPECT_EQ(E::RegisterLeft(s, marks), c.closed) << c.closed << c.pending;
        EXPECT_EQ(s.CashClosed, c.closed) << c.closed << c.pending;
        EXPECT_EQ(s.AskOpenAtNextSale, c.closed) << c.closed << c.pending;
        EXPECT_EQ(s.ReopenTables, c.pending) << c.closed << c.pending;
        EXPECT_FALSE(marks.SalesPending);
        s.ReopenTables = false;
        E::RegisterLeft(s, marks);
        EXPECT_FALSE(s.ReopenTables) << "a refused closing reopens the tables once";
        // The closed register is asked for at the sale's first line only, and once.
        EXPECT_FALSE(E::AsksRegisterAtLine(s, false));
        EXPECT_EQ(E::AsksRegisterAtLine(s, true), c.closed);
        EXPECT_FALSE(E::AsksRegisterAtLine(s, true));
    }
}

// The reprints say what the next print is: the bill, the open tickets, or the last sale (an NFC-e
// issued only prints); and the tickets' one printer is fixed by the login or decided per sale.
TEST(PosScreenState, TheReprintsAndTheTicketsPrinter)
{
    TcadVendaMercadoState s;
    s.TicketMode = true;
    E::ReprintBill(s, 41);
    EXPECT_TRUE(s.ReprintRunning);
    EXPECT_FALSE(s.TicketMode);
    EXPECT_EQ(s.LookupSaleNumber, 41);
    E::ReprintTickets(s, 42);
    EXPECT_TRUE(s.TicketMode);
    EXPECT_EQ(s.LookupSaleNumber, 42);
    for (const bool issued : {false, true}) {
        TcadVendaMercadoState last;
        last.TicketMode = true;
        E::ReprintLastSale(last, 43, issued);
        EXPECT_EQ(last.LookupSaleNumber, 43);
        EXPECT_FALSE(last.TicketMode);
        EXPECT_EQ(last.PrintOnly, issued);
        EXPECT_EQ(last.NfceRequested, issued);
    }

    const struct {
        bool atLogin;
        int kind;
        bool deliveryPrinter;
        std::optional<bool> one;
    } cases[] = {
        {true, 0, true, std::nullopt}, {true, 3, false, std::nullopt}, // fixed by the login
        {false, 0, true, true},        {false, 2, true, true},         // delivery, counter, iFood
        {false, 3, true, false},                                       // a table's tickets go by group
        {false, 1, false, false},                                      // no delivery printer
    };
    for (const auto& c : cases) {
        TcadVendaMercadoState t;
        EXPECT_EQ(E::TicketsOnOnePrinter(t, c.atLogin, c.kind, c.deliveryPrinter), c.one) << c.atLogin << c.kind;
        // What the login left is read once: a later change of the setting no longer counts.
        EXPECT_EQ(E::TicketsOnOnePrinter(t, !c.atLogin, c.kind, c.deliveryPrinter), c.one) << c.atLogin << c.kind;
    }
}

// The slip goes to the station's non-fiscal printer; a station without one prints nothing, and a
// printer that fails leaves the line to be stored.
TEST(PosRestrictedSlip, NoPrinterIsToldAndAFailingOneIsNot)
{
    const auto company = [](const QString&) { return QStringLiteral("LOJA"); };
    const auto stationWith = [](const QString& printer) {
        return [printer](const QString& c) { return c == "ECF_IMPRESSORA_NFISCAL" ? printer : QString(); };
    };
    int writes = 0;
    QByteArray written;
    const auto write = [&](const QString&, const QByteArray& bytes) {
        ++writes;
        written = bytes;
    };
    const auto fail = [&](const QString&, const QByteArray&) {
        ++writes;
        throw rtl::Exception("sem papel");
    };
    const QDateTime now(QDate(2026, 3, 4), QTime(10, 0));
    for (const QString none : {"", "NENHUMA", " nenhuma "})
        EXPECT_FALSE(DT::PrintRestrictedSlip(company, stationWith(none), "77", "CAIXA", "SUPER", "", now, write, {}))
            << none.toStdString();
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(DT::PrintRestrictedSlip(company, stationWith("COM1"), "77", "CAIXA", "SUPER", "", now, write, {}));
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(written.contains("SUPER"));
    EXPECT_TRUE(DT::PrintRestrictedSlip(company, stationWith("COM1"), "77", "CAIXA", "SUPER", "", now, fail, {}));
    EXPECT_EQ(writes, 2);
}

namespace {

class PosScreenDataTest : public PosTest {
protected:
    // The screen's sale row opened on the bill `sale`.
    std::unique_ptr<TTable> SaleRow(int sale)
    {
        std::unique_ptr<TTable> t(cadVendaMercadoDados::NewSaleTable(dadosF->Dados));
        DT::OpenBill(*t, sale);
        return t;
    }
    // A line a routine stored: one of product 3 at 8,50.
    static SaleLines::TStoredLine SoldLine(int item)
    {
        SaleLines::TStoredLine line;
        line.Item = item;
        line.Product = 3;
        line.Codigo = "3";
        line.Qtde = 1;
        line.VlVendido = rtl::Currency(8.5);
        return line;
    }
};

} // namespace

TEST_F(PosScreenDataTest, AnEmptyUnidentifiedSaleIsTheConsumersAfterAScroll)
{
    const struct {
        const char* what;
        double total;
        const char* identification;
        int customer, table;
        int shownCustomer;
        bool edited, emptyDelivery;
    } cases[] = {
        {"empty, another customer", 0, "", 5, 0, 1, true, false},
        {"empty, the consumer already", 0, "", 1, 0, 1, false, false},
        {"empty but identified", 0, "JOAO", 5, 0, 5, false, false},
        {"with lines", 10, "", 5, 0, 5, false, false},
        {"an empty delivery, named", 0, "ENTREGA", 1, 500, 1, false, true},
        {"a delivery with lines", 10, "", 1, 500, 1, false, false},
    };
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (5, 'MARIA SILVA', 'ATIVO')");
    int sale = 900;
    for (const auto& c : cases) {
        ++sale;
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, TOTAL_LIQUIDO, NOTA_IDENTIFICACAO, COD_CLIENTE, NOTA_MESA) VALUES "
                "(?, ?, ?, ?, ?, ?)",
                {sale, QString::number(sale), c.total, c.identification, c.customer, c.table});
        const std::unique_ptr<TTable> row = SaleRow(sale);
        const DT::TScrolledSale s = DT::ScrolledSale(*row, 1);
        EXPECT_EQ(s.Customer, c.shownCustomer) << c.what;
        EXPECT_EQ(row->State() == dsEdit, c.edited) << c.what;
        EXPECT_EQ(s.EmptyDelivery, c.emptyDelivery) << c.what;
    }
}

TEST_F(PosScreenDataTest, AnEmptyBillLosesItsTableAndPartPaymentWhenOpened)
{
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, TOTAL_LIQUIDO, NOTA_MESA, NOTA_TOT_REC_PARCIAL) VALUES "
            "(901, '1', 0, 12, 5)");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, TOTAL_LIQUIDO, NOTA_MESA, NOTA_TOT_REC_PARCIAL) VALUES "
            "(902, '2', 8, 13, 5)");
    for (const int sale : {901, 902}) SaleRow(sale);
    EXPECT_TRUE(st.Value("SELECT NOTA_MESA FROM VENDA WHERE NOTA_FISCAL = 901").isNull());
    EXPECT_EQ(st.Value("SELECT NOTA_TOT_REC_PARCIAL FROM VENDA WHERE NOTA_FISCAL = 901").toDouble(), 0);
    EXPECT_EQ(st.Value("SELECT NOTA_MESA FROM VENDA WHERE NOTA_FISCAL = 902").toInt(), 13);
    EXPECT_EQ(st.Value("SELECT NOTA_TOT_REC_PARCIAL FROM VENDA WHERE NOTA_FISCAL = 902").toDouble(), 5);
}

// A sale row being changed is posted with the table's columns, or given up; a post that fails is
// given up too, and a row not being changed is left alone.
TEST_F(PosScreenDataTest, ARowBeingChangedIsSettled)
{
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, TOTAL_LIQUIDO, NOTA_MESA) VALUES (901, '1', 5, 3)");
    const struct {
        const char* what;
        bool edit, giveUp, postFails, settled;
        int stored;
    } cases[] = {
        {"browsed", false, false, false, true, 3},
        {"edited, posted", true, false, false, true, 12},
        {"edited, given up", true, true, false, true, 12},
        {"edited, its post failing", true, false, true, false, 12},
    };
    int table = 12;
    for (const auto& c : cases) {
        const std::unique_ptr<TTable> row = SaleRow(901);
        if (c.edit) {
            row->Edit();
            row->FieldByName("TOTAL_LIQUIDO")->SetAsFloat(7);
        }
        if (c.postFails) row->BeforePost = [](TDataSet*) { throw EDatabaseError("sem conexão"); };
        EXPECT_EQ(DT::SettleRow(*row, {{"NOTA_MESA", c.giveUp || c.postFails ? ++table : table}}, c.giveUp), c.settled)
            << c.what;
        EXPECT_EQ(row->State(), dsBrowse) << c.what;
        EXPECT_EQ(st.Value("SELECT NOTA_MESA FROM VENDA WHERE NOTA_FISCAL = 901").toInt(), c.stored) << c.what;
    }
    EXPECT_EQ(st.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 901").toDouble(), 7);
}

// Columns a routine stored are shown on the row as stored, and an edit of the row is given up.
TEST_F(PosScreenDataTest, ARowShownAsStoredGivesItsEditUp)
{
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, TOTAL_LIQUIDO) VALUES (901, '1', 5)");
    const std::unique_ptr<TTable> row = SaleRow(901);
    PosHeaderWriter::Touch(*row);
    ASSERT_EQ(row->State(), dsEdit);
    row->FieldByName("NOTA_IDENTIFICACAO")->SetAsString("MESA DO FUNDO");
    DT::ShowAsStored(*row, {{"TOTAL_LIQUIDO", 9.5}});
    EXPECT_EQ(row->State(), dsBrowse);
    EXPECT_EQ(row->FieldByName("TOTAL_LIQUIDO")->AsFloat(), 9.5);
    EXPECT_TRUE(row->FieldByName("NOTA_IDENTIFICACAO")->AsString().isEmpty());
    EXPECT_EQ(st.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 901").toDouble(), 5);
}

// Beside a line being stored the row tells whether the line is its first, and only a held row
// hands its edit over: without the columns the line writes itself.
TEST_F(PosScreenDataTest, TheRowBesideALineHandsOverOnlyTheCashiersEdit)
{
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, TOTAL_LIQUIDO, NOTA_IDENTIFICACAO) VALUES (901, '1', 0, 'ANA')");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, TOTAL_LIQUIDO, NOTA_IDENTIFICACAO) VALUES (902, '2', 8, 'ANA')");
    const SaleLines::TLinePlan plan;
    {
        const std::unique_ptr<TTable> closed(cadVendaMercadoDados::NewSaleTable(dadosF->Dados));
        const DT::TRowBesideLine r = DT::RowBesideLine(*closed, plan, false);
        EXPECT_FALSE(r.FirstLine || r.Held || r.Edited);
    }
    const std::unique_ptr<TTable> first = SaleRow(901);
    DT::TRowBesideLine r = DT::RowBesideLine(*first, plan, false);
    EXPECT_TRUE(r.FirstLine);
    EXPECT_TRUE(r.Held);
    EXPECT_FALSE(r.Edited);
    EXPECT_TRUE(r.Edit.isEmpty());
    const std::unique_ptr<TTable> later = SaleRow(902);
    later->Edit();
    later->FieldByName("NOTA_IDENTIFICACAO")->SetAsString("BETO");
    later->FieldByName("TOTAL_LIQUIDO")->SetAsFloat(20);
    r = DT::RowBesideLine(*later, plan, false);
    EXPECT_FALSE(r.FirstLine);
    EXPECT_TRUE(r.Edited);
    ASSERT_EQ(r.Edit.size(), 1);
    EXPECT_EQ(r.Edit.first().first, "NOTA_IDENTIFICACAO");
    EXPECT_EQ(r.Edit.first().second.toString(), "BETO");
}

// A routine's result shows its totals on the sale row, as stored, and its lines on the line dataset.
TEST_F(PosScreenDataTest, AStoredResultShowsItsTotalsAndItsLines)
{
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, TOTAL_LIQUIDO) VALUES (901, '1', 0)");
    const std::unique_ptr<TTable> row = SaleRow(901);
    TSaleLinesQuery items(dadosF->Dados);
    cadVendaMercadoDados::SetUpLinesQuery(items);
    items.ParamByName("pID").SetValue(901);
    items.Open();
    SaleLines::TLineResult result;
    result.Totals.TotalLiquido = rtl::Currency(8.5);
    result.Lines = {SoldLine(4)};
    EXPECT_EQ(DT::ShowStoredResult(*row, items, result), QList<int>{4});
    EXPECT_EQ(row->State(), dsBrowse);
    EXPECT_EQ(row->FieldByName("TOTAL_LIQUIDO")->AsFloat(), 8.5);
    ASSERT_TRUE(items.Locate("COD_VENDAITEM", 4));
    EXPECT_EQ(items.FieldByName("NOTA_FISCAL")->AsInteger(), 901);
    EXPECT_EQ(st.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 901").toDouble(), 0);
}

// The credit limit holds the lines of the identified customer's sale only; none is identified below 1.
TEST_F(PosScreenDataTest, TheCreditLimitHoldsOnlyTheIdentifiedCustomersSale)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (5, 'MARIA SILVA', 'ATIVO')");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, TOTAL_LIQUIDO, NOTA_IDENTIFICACAO, COD_CLIENTE) VALUES "
            "(901, '1', 5, 'MARIA', 5)");
    const std::unique_ptr<TTable> row = SaleRow(901);
    EXPECT_TRUE(DT::CreditHeld(*row, 5));
    EXPECT_FALSE(DT::CreditHeld(*row, 6));
    EXPECT_FALSE(DT::CreditHeld(*row, -1));
}

// Each new payment row takes a key of its own from the generator.
TEST_F(PosScreenDataTest, ANewPaymentRowTakesAKeyOfItsOwn)
{
    const std::unique_ptr<TDataSet> payments(cadVendaMercadoDados::NewReceiptsBuffer(dadosF->Dados));
    payments->Open();
    payments->Append();
    DT::PutPaymentKey(*payments, *dadosF->Dados);
    const int first = payments->FieldByName("REC_CODIGO")->AsInteger();
    DT::PutPaymentKey(*payments, *dadosF->Dados);
    EXPECT_GT(first, 0);
    EXPECT_NE(payments->FieldByName("REC_CODIGO")->AsInteger(), first);
}

// The line dataset shows what the line routines stored without a change of its own and without
// its insert or post handlers: a new line after the others, a cancelled one and a changed quantity
// on the row that shows the line already.
TEST_F(PosScreenDataTest, TheLineViewShowsStoredLinesWithoutAChangeOfItsOwn)
{
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, TOTAL_LIQUIDO) VALUES (901, '1', 20)");
    st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, QTDE, VL_VENDIDO) VALUES "
            "(1, 901, 1, 2, 40)");
    TSaleLinesQuery items(dadosF->Dados);
    cadVendaMercadoDados::SetUpLinesQuery(items);
    items.ParamByName("pID").SetValue(901);
    int handlers = 0;
    items.BeforeInsert = items.OnNewRecord = items.AfterInsert = items.BeforePost =
        items.AfterPost = [&](TDataSet*) { ++handlers; };
    SaleLines::TStoredLine cancelled;
    cancelled.Item = 1;
    cancelled.QtdeCancelada = 2;
    SaleLines::TStoredLine gone;
    gone.Item = 9;
    gone.QtdeCancelada = 1;

    // Not open yet: the dataset reads the lines with the others; one it does not hold is left out.
    EXPECT_EQ(DT::PutStoredLines(items, 901, {cancelled, gone}), QList<int>{1});
    EXPECT_TRUE(items.Active());
    ASSERT_TRUE(items.Locate("COD_VENDAITEM", 1));
    EXPECT_TRUE(items.FieldByName("QTDECANCELADA")->IsNull());

    SaleLines::TStoredLine quantity = SoldLine(1);
    quantity.Qtde = 3;
    quantity.VlVendido = rtl::Currency(60);
    const struct {
        const char* what;
        SaleLines::TStoredLine line;
        int count;
        const char* column;
        double shown;
    } cases[] = {
        {"a new line", SoldLine(2), 2, "VL_VENDIDO", 8.5},
        {"a cancelled line", cancelled, 2, "QTDECANCELADA", 2},
        {"a changed quantity", quantity, 2, "QTDE", 3},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(items.Locate("COD_VENDAITEM", 1)) << c.what;
        EXPECT_EQ(DT::PutStoredLines(items, 901, {c.line}), QList<int>{c.line.Item}) << c.what;
        EXPECT_EQ(items.State(), dsBrowse) << c.what;
        EXPECT_EQ(items.FieldByName("COD_VENDAITEM")->AsInteger(), c.line.Item) << c.what;
        EXPECT_DOUBLE_EQ(items.FieldByName(c.column)->AsFloat(), c.shown) << c.what;
        EXPECT_EQ(items.RecordCount(), c.count) << c.what;
        EXPECT_FALSE(items.UpdatesPending()) << c.what;
        EXPECT_EQ(handlers, 0) << c.what;
    }
    // The new line went after the others, and the changed one kept its other columns.
    items.Last();
    EXPECT_EQ(items.FieldByName("COD_VENDAITEM")->AsInteger(), 2);
    ASSERT_TRUE(items.Locate("COD_VENDAITEM", 1));
    EXPECT_DOUBLE_EQ(items.FieldByName("VL_VENDIDO")->AsFloat(), 60);
    EXPECT_DOUBLE_EQ(items.FieldByName("QTDECANCELADA")->AsFloat(), 2);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 901").toInt(), 1);
    EXPECT_EQ(st.Value("SELECT QTDE FROM VENDAITEM WHERE COD_VENDAITEM = 1").toDouble(), 2);
}

// A builder's change of a stored line: the columns it set that differ from what the line shows,
// the last value of a column set twice, in the dataset's field order.
TEST_F(PosScreenDataTest, ABuildersChangeIsWhatDiffersFromTheShownLine)
{
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, TOTAL_LIQUIDO) VALUES (901, '1', 40)");
    st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_VENDIDO) "
            "VALUES (1, 901, 1, 'ACAI 500', 2, 20, 40)");
    TSaleLinesQuery items(dadosF->Dados);
    cadVendaMercadoDados::SetUpLinesQuery(items);
    items.ParamByName("pID").SetValue(901);
    items.Open();
    const struct {
        const char* what;
        SaleLines::TColumns set, changed;
    } cases[] = {
        {"nothing set", {}, {}},
        {"the same values", {{"QTDE", 2}, {"VL_UNIT", 20.0}, {"SERVICO", "ACAI 500"}}, {}},
        {"a quantity and its total",
         {{"VL_VENDIDO", 60.0}, {"QTDE", 3}, {"VL_UNIT", 20.0}},
         {{"QTDE", 3}, {"VL_VENDIDO", 60.0}}},
        {"set twice, the last counts", {{"QTDE", 5}, {"QTDE", 2}, {"SERVICO", "ACAI 700"}}, {{"SERVICO", "ACAI 700"}}},
        {"a null over a value", {{"SERVICO", QVariant()}}, {{"SERVICO", QVariant()}}},
    };
    for (const auto& c : cases) {
        const SaleLines::TColumns changed = DT::ChangedOver(items, c.set);
        ASSERT_EQ(changed.size(), c.changed.size()) << c.what;
        for (qsizetype i = 0; i < changed.size(); ++i) {
            EXPECT_EQ(changed[i].first, c.changed[i].first) << c.what;
            EXPECT_EQ(changed[i].second.toString(), c.changed[i].second.toString()) << c.what;
            EXPECT_EQ(changed[i].second.isNull(), c.changed[i].second.isNull()) << c.what;
        }
    }
    EXPECT_THROW(DT::ChangedOver(items, {{"NO_SUCH_COLUMN", 1}}), EDatabaseError);
}

// The line dataset is a view: a row started on it, new, changed or removed, is refused and writes
// nothing; only the stored lines the routines hand it are shown, without a write.
TEST_F(PosScreenDataTest, ARowPostedIntoTheLineViewIsRefusedAndNothingIsWritten)
{
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, TOTAL_LIQUIDO) VALUES (901, '1', 40)");
    st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, QTDE, VL_VENDIDO) VALUES "
            "(1, 901, 1, 2, 40)");
    TSaleLinesQuery items(dadosF->Dados);
    cadVendaMercadoDados::SetUpLinesQuery(items);
    items.ParamByName("pID").SetValue(901);
    items.Open();
    const struct {
        const char* what;
        std::function<void()> change;
    } posts[] = {
        {"a new row",
         [&] {
             items.Append();
             items.FieldByName("NOTA_FISCAL")->SetAsInteger(901);
             items.FieldByName("COD_PRODUTO")->SetAsInteger(1);
             items.FieldByName("QTDE")->SetAsFloat(1);
         }},
        {"a stored row changed",
         [&] {
             ASSERT_TRUE(items.Locate("COD_VENDAITEM", 1));
             items.Edit();
             items.FieldByName("QTDE")->SetAsFloat(5);
         }},
        {"a stored row removed",
         [&] {
             ASSERT_TRUE(items.Locate("COD_VENDAITEM", 1));
             items.Delete();
         }},
    };
    for (const auto& c : posts) {
        EXPECT_THROW(c.change(), EDatabaseError) << c.what;
        EXPECT_EQ(items.State(), dsBrowse) << c.what;
        EXPECT_FALSE(dadosF->Dados->InTransaction()) << c.what;
        items.Cancel();
        EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 901").toInt(), 1) << c.what;
        EXPECT_DOUBLE_EQ(st.Value("SELECT QTDE FROM VENDAITEM WHERE COD_VENDAITEM = 1").toDouble(), 2) << c.what;
    }
    // A stored line handed over is still shown without a write, and an edit after it is refused again.
    EXPECT_EQ(DT::PutStoredLines(items, 901, {SoldLine(2)}), QList<int>{2});
    EXPECT_EQ(items.State(), dsBrowse);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 901").toInt(), 1);
    EXPECT_THROW(items.Edit(), EDatabaseError);
    EXPECT_EQ(items.State(), dsBrowse);
}

// A stored line's edit goes as the line's typed edit by its key: a column a routine wrote
// since it was read is no condition, and a line gone is refused with nothing written (the sale's
// totals stay).
TEST_F(PosScreenDataTest, AStoredLinesEditGoesByItsKeyAndALineGoneIsRefused)
{
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, TOTAL_LIQUIDO, TOTAL_DESCONTO) VALUES (901, '1', 40, 0)");
    st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, QTDE, VL_UNIT, VL_BRUTO, DESCONTO, "
            "VL_VENDIDO) VALUES (1, 901, 1, 2, 20, 40, 0, 40)");
    st.Exec("UPDATE VENDAITEM SET VENDAITEM_IMPRIMIU = 'S' WHERE COD_VENDAITEM = 1"); // a routine, meanwhile
    SaleLines::ChangeLine(*dadosF->Dados, 901, 1, {3, 20, 60, 0, 60, 0});
    EXPECT_DOUBLE_EQ(st.Value("SELECT QTDE FROM VENDAITEM WHERE COD_VENDAITEM = 1").toDouble(), 3);
    EXPECT_EQ(st.Value("SELECT VENDAITEM_IMPRIMIU FROM VENDAITEM WHERE COD_VENDAITEM = 1").toString(), "S");

    // The line is then removed by another station.
    st.Exec("DELETE FROM VENDAITEM WHERE COD_VENDAITEM = 1");
    const struct {
        const char* what;
        std::function<void()> edit;
    } gone[] = {
        {"F4 - Alterar",
         [&] {
             SaleLines::ChangeLine(*dadosF->Dados, 901, 1, {3, 20, 60, 0, 60, 0});
         }},
        {"the line's discount",
         [&] {
             cadCancelaItemMercadoRules::PostDiscount(*dadosF->Dados, 901, 1, {rtl::Currency(4), 10}, rtl::Currency());
         }},
    };
    for (const auto& c : gone) {
        EXPECT_THROW(c.edit(), EUpdateConflict) << c.what;
        EXPECT_FALSE(dadosF->Dados->InTransaction()) << c.what;
        EXPECT_DOUBLE_EQ(st.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 901").toDouble(), 40) << c.what;
        EXPECT_DOUBLE_EQ(st.Value("SELECT TOTAL_DESCONTO FROM VENDA WHERE NOTA_FISCAL = 901").toDouble(), 0) << c.what;
    }
}
