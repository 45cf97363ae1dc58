// Parking and delivery numbers, the table buttons, the kind of sale and the delivery panel of the
// point of sale: the routines against the test database, then the screen offscreen.

#include "PosFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/vcl/Testing.h"
#include "pos/PosDeliveryPanel.h"
#include "pos/PosHeaderWriter.h"
#include "pos/PosNeighbourhoodField.h"
#include "pos/PosTablesPanel.h"
#include "pos/cadPrecoVendaU.h"
#include "pos/cadVendaMercadoMesas.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace M = cadVendaMercadoMesas;

namespace {

// ---- Rules without the database ----------------------------------------------------------------

TEST(PosTablesRules, TableCountButtonsAndKind)
{
    // Text that is no number falls back to 50 tables, surrounding blanks are ignored, and "0" is a
    // real count. Only a blank entry gives no value, so callers must keep "no answer" apart from
    // zero.
    EXPECT_EQ(M::TableCount("abc"), 50);
    EXPECT_EQ(M::TableCount(" 12 "), 12);
    EXPECT_EQ(M::TableCount("0"), 0);
    EXPECT_FALSE(M::TableCount("  ").has_value());
    EXPECT_TRUE(M::TableButtons(0, 230, {}).isEmpty());

    // 230 pixels: 6, 58, 110, 162 fit (162 + 104 > 230 breaks the row after the fourth).
    const QList<M::TTableButton> b = M::TableButtons(6, 230, {{2, 77}});
    // The list index is the table number minus 1, while the map is keyed by the table number
    // itself. That is why {2, 77} appears as the Sale of b[1], and the tables absent from the map
    // carry 0.
    ASSERT_EQ(b.size(), 6);
    EXPECT_EQ(b[0].Caption, "001");
    EXPECT_EQ(b[0].Name, "flatMesa1");
    EXPECT_EQ(b[1].Left, 58);
    EXPECT_EQ(b[1].Sale, 77);
    EXPECT_EQ(b[0].Sale, 0);
    EXPECT_EQ(b[3].Left, 162);
    EXPECT_EQ(b[3].Top, 6);
    // The fifth button starts the second row: Left returns to the margin of 6 and Top grows by the
    // same step of 52 that separates the columns, 6 + 52 = 58.
    EXPECT_EQ(b[4].Left, 6);
    EXPECT_EQ(b[4].Top, 58);
    EXPECT_EQ(b[5].Left, 58);
    EXPECT_EQ(b[5].Top, 58);

    // Only the counter kind "B" is changed by its number: 12 is a table and turns the sale into
    // "N", 600 lies in the range of delivery numbers and leaves it. Any other kind, such as "S"
    // here, keeps its letter even with a table number.
    EXPECT_EQ(M::KindOnEdit("B", 12), "N");
    EXPECT_EQ(M::KindOnEdit("B", 600), "B");
    EXPECT_EQ(M::KindOnEdit("S", 12), "S");
    // The argument is the position in the kind radio group, the same one ChooseKind clicks in the
    // screen tests, so reordering the buttons there changes the letters stored in VENDA_ENTREGAR.
    EXPECT_EQ(M::KindLetter(0), "S");
    EXPECT_EQ(M::KindLetter(2), "I");
    EXPECT_EQ(M::KindLetter(3), "N");

    // The delivery panel's lists keep names and codes in step; no code or an unlisted one selects none.
    const M::TDeliveryLists people = M::DeliveryLists({{7, "ZECA"}, {3, "ANA"}});
    // The order given is kept, not sorted by name or code. IndexOf takes a code and returns its
    // place in the list: 3 belongs to ANA, the second entry, hence 1.
    EXPECT_EQ(people.Names, QStringList({"ZECA", "ANA"}));
    EXPECT_EQ(people.Codes, QStringList({"7", "3"}));
    EXPECT_EQ(people.IndexOf(3), 1);
    EXPECT_EQ(people.IndexOf(0), -1);
    EXPECT_EQ(people.IndexOf(9), -1);
}

TEST(PosTablesRules, DeliveryChangeAndDescription)
{
    // One row holds the input of DeliveryChange and what must come out. The change is paid + paid2
    // - remaining, so the second case gives 50 + 20 - 60 = 10, and it is granted only for cash on
    // a delivery.
    struct TCase {
        const char* name;
        QString payment;
        bool delivery;
        double paid, paid2, remaining;
        QString paidText, description;
        double change;
        QString expected;
    };
    // The free text is whatever follows the bar, or the whole description when it has none. The
    // part before the bar is rebuilt from the payment, so running the routine on its own earlier
    // result replaces the old change text instead of piling up: the card case drops "DINHEIRO
    // TROCO P/50,00 = 12,50" and keeps JOAO.
    const TCase cases[] = {
        {"cash with a name", "DINHEIRO", true, 50, 0, 37.5, "50,00", "JOAO", 12.5,
         "DINHEIRO TROCO P/50,00 = 12,50 | JOAO"},
        {"two amounts", "DINHEIRO", true, 50, 20, 60, "50,00", "", 10, "DINHEIRO TROCO P/50,00 = 10,00 | "},
        {"card keeps the free text", "CARTÃO", true, 50, 0, 37.5, "", "DINHEIRO TROCO P/50,00 = 12,50 | JOAO", 0,
         "CARTÃO | JOAO"},
        {"cash on a counter sale", "DINHEIRO", false, 50, 0, 37.5, "50,00", "JOAO", 0, "DINHEIRO | JOAO"},
        {"a bar without blank", "CHEQUE", true, 0, 0, 10, "", "X|MARIA", 0, "CHEQUE | MARIA"},
    };
    for (const TCase& c : cases) {
        M::TChangeInput in;
        in.Payment = c.payment;
        in.DeliveryKind = c.delivery;
        // Amounts enter and are compared as Currency, so the check on the change does not depend
        // on binary rounding of a double.
        in.PaidFor = rtl::Currency(c.paid);
        in.PaidFor2 = rtl::Currency(c.paid2);
        in.Remaining = rtl::Currency(c.remaining);
        in.PaidForText = c.paidText;
        in.Description = c.description;
        const M::TChange out = M::DeliveryChange(in);
        EXPECT_EQ(out.Change, rtl::Currency(c.change)) << c.name;
        EXPECT_EQ(out.Description, c.expected) << c.name;
    }
}

// ---- Numbers against the database ---------------------------------------------------------------

class PosNumbersTest : public ::testing::Test {
protected:
    void SetUp() override { st.WriteConfig({"NR_CAIXA=1"}); }
    TDatabase& Db() { return *st.db->Database(); }
    // An open point-of-sale sale.
    int Sale(QVariant table, double total, int group = 0, const QVariant& name = QVariant())
    {
        // Keys are counted by the fixture, the first being 1001. A sale made here has no
        // FORMA_PAGAMENTO, which is what keeps it open until Close fills it. Group 0 is stored as
        // NULL in ECF_CODIGO2, while ECF_CODIGO stays 1 for each sale.
        const int key = ++next;
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NOTA_MESA, TOTAL_LIQUIDO, BO_ORCAMENTO, ECF_CODIGO, ECF_CODIGO2, "
                "NOTA_IDENTIFICACAO) "
                "VALUES (?, ?, ?, '', 1, ?, ?)",
                {key, table, total, group > 0 ? QVariant(group) : QVariant(), name});
        return key;
    }
    // A NULL NOTA_MESA is read as 0, so 0 means that the sale has no number.
    int Table(int sale) { return st.Value("SELECT NOTA_MESA FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toInt(); }
    // A form of payment is enough to take the sale out of the open ones, and its delivery number
    // becomes free again.
    void Close(int sale) { st.Exec("UPDATE VENDA SET FORMA_PAGAMENTO = 'DINHEIRO' WHERE NOTA_FISCAL = ?", {sale}); }

    TStation st;
    // GoogleTest builds a new fixture object for each test, so the counter starts over with every
    // one.
    int next = 1000;
};

TEST_F(PosNumbersTest, ParkingNumbersByTableFieldAndGroup)
{
    // Visible table field: -1, -2, -3 in turn.
    for (int expected : {-1, -2, -3}) {
        // Each sale must be parked before the next is made, because the next number is found from
        // those already stored: with -1 and -2 taken, the third gets -3.
        const int s = Sale(QVariant(), 10);
        EXPECT_EQ(M::ParkSale(Db(), s, true, {}), expected);
        EXPECT_EQ(Table(s), expected);
    }
    // Hidden: the largest open number plus 1; an open delivery 503 gives 504.
    Sale(503, 25);
    // The three sales parked above hold negative numbers and do not affect the maximum. Once
    // parked, this sale holds 504 itself and counts for the calls that follow.
    const int hidden = Sale(QVariant(), 10);
    EXPECT_EQ(M::ParkSale(Db(), hidden, false, {}), 504);
    // An empty sale without a name is not counted; one of another group neither.
    Sale(900, 0);
    Sale(800, 10, 2);
    // Without a group the numbers of all groups count: 900 is passed over for its zero total, so
    // group 2's 800 is the largest and gives 801.
    EXPECT_EQ(M::ParkSale(Db(), Sale(QVariant(), 5), false, {}), 801);
    // Group 1 has no numbered sale yet, so its hidden numbering begins at 1, whatever the other
    // groups hold.
    EXPECT_EQ(M::ParkSale(Db(), Sale(QVariant(), 5, 1), false, {1}), 1);
}

TEST_F(PosNumbersTest, DeliveryNumbersStartAt500AndReuseWhenClosed)
{
    const int a = Sale(QVariant(), 10);
    // The number is stored in the sale as well as returned, which is how the next call sees 500 as
    // taken and answers 501.
    EXPECT_EQ(M::NumberDelivery(Db(), a, false, {}).Number, 500);
    const int b = Sale(QVariant(), 10);
    EXPECT_EQ(M::NumberDelivery(Db(), b, false, {}).Number, 501);
    // Numbers below 500 do not count.
    Sale(12, 30);
    Close(a);
    Close(b);
    // With both earlier deliveries closed, the only other open number is 12, so counting starts at
    // 500 again. The total of 0 makes the number provisional: it is written to the sale, yet may
    // still be lost to another one.
    const int c = Sale(QVariant(), 0);
    const M::TDeliveryNumber first = M::NumberDelivery(Db(), c, false, {});
    EXPECT_EQ(first.Number, 500);
    EXPECT_TRUE(first.Provisional);
    EXPECT_EQ(Table(c), 500);
}

TEST_F(PosNumbersTest, AProvisionalDeliveryNumberIsKeptOrRenumbered)
{
    // The lower number 502 shows that the check is about somebody else holding the same number,
    // not about other deliveries being open.
    Sale(502, 15, 0, "ANA");
    const int mine = Sale(503, 0);
    // Nobody else holds 503.
    M::TDeliveryNumber n = M::NumberDelivery(Db(), mine, true, {});
    // The third argument asks for the provisional number to be tested again. Kept means that the
    // sale still has its old number and nothing had to be renumbered.
    EXPECT_TRUE(n.Kept);
    EXPECT_EQ(Table(mine), 503);
    // Another open sale with a total took 503 meanwhile: the largest of the others plus 1.
    Sale(503, 40);
    n = M::NumberDelivery(Db(), mine, true, {});
    EXPECT_FALSE(n.Kept);
    // Two open sales now hold 503. The one that was provisional gives way and moves to 503 + 1,
    // while the sale with a total keeps its number.
    EXPECT_EQ(n.Number, 504);
    EXPECT_EQ(Table(mine), 504);
}

// Delivery numbers of a table group count that group's sales only (by its ECF_CODIGO2, not by
// the station column ECF_CODIGO, which is 1 for every sale here).
TEST_F(PosNumbersTest, DeliveryNumbersOfATableGroupCountOnlyThatGroup)
{
    Sale(520, 10, 2);
    Sale(507, 10, 1);
    // Group 1's largest is 507, so its next is 508, even though group 2 already stands at 520.
    EXPECT_EQ(M::NumberDelivery(Db(), Sale(QVariant(), 10, 1), false, {1}).Number, 508);
    // A group without deliveries starts at 500. The call without a group then looks at everything,
    // where 520 is the largest, and gives 521.
    EXPECT_EQ(M::NumberDelivery(Db(), Sale(QVariant(), 10, 3), false, {3}).Number, 500);
    EXPECT_EQ(M::NumberDelivery(Db(), Sale(QVariant(), 10), false, {}).Number, 521);
}

// Two stations (two connections) taking delivery numbers at the same moment never share one.
TEST_F(PosNumbersTest, TwoStationsNumberingAtOnceGetDifferentNumbers)
{
    constexpr int kEach = 6;
    QList<int> salesA, salesB;
    // All sales are created beforehand on the fixture's own connection, so the threads do nothing
    // but take numbers and compete for those alone.
    for (int i = 0; i < kEach; ++i) {
        salesA << Sale(QVariant(), 10);
        salesB << Sale(QVariant(), 10);
    }
    std::atomic<int> ready{0};
    std::vector<int> numbers[2];
    std::string failures[2];
    // Each station opens its own TDatabase with the fixture's parameters. Sharing one connection
    // would not reproduce two stations whose transactions overlap.
    auto station = [&](int index, const QList<int>& sales) {
        TDatabase db;
        db.Params = st.db->Params();
        db.Open();
        // Each thread reports itself once its connection is open and then waits for the other.
        // Without this meeting point the first could finish all six numbers before the second had
        // connected, and nothing would be contested.
        ++ready;
        while (ready < 2) std::this_thread::yield();
        // An exception leaving a thread function would end the whole program, so its text is kept
        // and compared after the join. Each thread writes only to its own index, so the two arrays
        // need no lock.
        try {
            for (int s : sales) numbers[index].push_back(M::NumberDelivery(db, s, false, {}).Number);
        } catch (const std::exception& e) {
            failures[index] = e.what();
        }
        db.Close();
    };
    std::thread a(station, 0, salesA);
    std::thread b(station, 1, salesB);
    // Both joins must come before the results are read, since until then the threads may still be
    // writing them.
    a.join();
    b.join();
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    // A set drops duplicates, so 12 entries prove that no number was given twice. The smallest
    // being 500 and the largest 500 + 12 - 1 = 511 proves that none was skipped either.
    std::set<int> all(numbers[0].begin(), numbers[0].end());
    all.insert(numbers[1].begin(), numbers[1].end());
    EXPECT_EQ(int(all.size()), 2 * kEach);
    EXPECT_EQ(*all.begin(), 500);
    EXPECT_EQ(*all.rbegin(), 500 + 2 * kEach - 1);
}

TEST_F(PosNumbersTest, DiscardingAnEmptySaleKeepsCancelledLines)
{
    // A sale without any line leaves nothing worth keeping, so its row goes away altogether.
    const int bare = Sale(QVariant(), 0);
    EXPECT_EQ(M::DiscardEmptySale(Db(), bare), M::TDiscard::Deleted);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL = ?", {bare}).toInt(), 0);

    // Lines whose cancelled quantity equals their quantity still count as history: the sale is
    // only marked with EXCLUIDO = 'S' and both lines remain readable.
    const int cancelled = Sale(QVariant(), 0);
    st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, QTDE, QTDECANCELADA) VALUES (1, ?, 1, 1)", {cancelled});
    st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, QTDE, QTDECANCELADA) VALUES (2, ?, 2, 2)", {cancelled});
    EXPECT_EQ(M::DiscardEmptySale(Db(), cancelled), M::TDiscard::Excluded);
    EXPECT_EQ(st.Value("SELECT EXCLUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {cancelled}).toString(), "S");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = ?", {cancelled}).toInt(), 2);
}

TEST_F(PosNumbersTest, LeavingAsksOnlyForUnprintedLinesOfASnackBarWithAPrinter)
{
    const int sale = Sale(QVariant(), 10);
    st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, QTDE, VENDAITEM_IMPRIMIU) VALUES (1, ?, 1, 'S')",
            {sale});
    // This line has no print mark, so it is the cancelled quantity alone that keeps it from
    // raising the question.
    st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, QTDE, QTDECANCELADA) VALUES (2, ?, 1, 1)", {sale});
    // Printed and cancelled lines do not count.
    EXPECT_FALSE(M::LeavingAsks(Db(), "LANCHONETE", "EPSON", "B", sale));
    st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, QTDE) VALUES (3, ?, 1)", {sale});
    // All conditions must hold together: the snack bar business, a real printer and a kind other
    // than "N". The entry " nenhuma ", blanks included, counts as no printer, just like an empty
    // one.
    const struct {
        const char *business, *printer, *kind;
        bool asks;
    } cases[] = {
        {"LANCHONETE", "EPSON", "B", true},  {"LANCHONETE", "EPSON", "S", true},
        {"LANCHONETE", "EPSON", "N", false}, {"LANCHONETE", " nenhuma ", "B", false},
        {"LANCHONETE", "", "B", false},      {"SUPERMERCADO", "EPSON", "B", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(M::LeavingAsks(Db(), c.business, c.printer, c.kind, sale), c.asks)
            << c.business << " / " << c.printer << " / " << c.kind;
}

TEST_F(PosNumbersTest, OccupiedTablesAndTheLowestOpenNumber)
{
    const int open = Sale(3, 20);
    Sale(4, 0); // an empty bill: free
    const int freed = Sale(5, 30);
    // The flag wins over the total: table 5 still has an open bill of 30 and is nevertheless
    // reported free.
    st.Exec("UPDATE VENDA SET MESA_DESOCUPADA = 1 WHERE NOTA_FISCAL = ?", {freed});
    const int partial = Sale(6, 0);
    // A partial payment keeps the table occupied even at a total of 0, unlike table 4 above.
    st.Exec("UPDATE VENDA SET NOTA_TOT_REC_PARCIAL = 5 WHERE NOTA_FISCAL = ?", {partial});
    Sale(60, 10); // beyond the count
    const QMap<int, int> occupied = M::OccupiedTables(Db(), 50);
    // The result maps the table number to the key of its sale, and table 60 is left out because
    // only 50 were asked for.
    EXPECT_EQ(occupied, (QMap<int, int>{{3, open}, {6, partial}}));
    EXPECT_TRUE(M::OccupiedTables(Db(), 0).isEmpty());

    EXPECT_EQ(M::LowestOpenTable(Db()), 3);
    // Parked sales carry negative numbers and therefore come before any table: -2 is below 3.
    Sale(-2, 10);
    EXPECT_EQ(M::LowestOpenTable(Db()), -2);
}

// ---- The screen ---------------------------------------------------------------------------------

class PosTablesScreenTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        // Without the price confirmation a snack bar or a shop asks for whole quantities.
        dadosF->NoItemConfirm = true;
    }
    // A delivery's line asks for its price: confirmed as shown.
    static void ConfirmPrice()
    {
        // The answer is registered before the window opens, so this must be called ahead of the
        // step that adds the line. Return is pressed in both fields without typing, which accepts
        // the proposed values.
        vcltest::ExpectModal<TcadPrecoVendaF>([](TcadPrecoVendaF& d) {
            vcltest::PressKey(d.FlatEdit1, VK_RETURN);
            vcltest::PressKey(d.FlatEdit2, VK_RETURN);
        });
    }
    void Lanchonete()
    {
        // The question about unprinted lines needs both settings, as LeavingAsks shows: the
        // business alone or the printer alone raises nothing.
        Company("EMPRESA_RAMOATIVIDADE = 'LANCHONETE'");
        Station("ECF_IMPRESSORA_NFCE = 'EPSON'");
    }
    int OpenSales(const QString& where)
    {
        return st
            .Value("SELECT COUNT(*) FROM VENDA WHERE COALESCE(FORMA_PAGAMENTO,'') = '' AND COALESCE(EXCLUIDO,'') = '' "
                   "AND " +
                   where)
            .toInt();
    }
    void Park() { vcltest::PressKey(screen->suiEdit1, '/'); }
    void ChooseKind(int position)
    {
        // The position follows KindLetter: 0 is the delivery and 3 the table. Pending events are
        // run after the focus change and again after the click, so that queued work is done before
        // the test reads the result.
        screen->DBRadioGroup1->Button(position)->setFocus();
        vcltest::ProcessEvents();
        screen->DBRadioGroup1->Button(position)->click();
        vcltest::ProcessEvents();
    }
};

TEST_F(PosTablesScreenTest, SlashParksUnderNegativeNumbersOrTheTypedTable)
{
    Open();
    for (int expected : {-1, -2}) {
        Ring("45");
        // The key is taken before parking, because parking puts another sale on the screen and
        // CurrentSale would then name that one.
        const int sale = screen->CurrentSale();
        screen->suiEdit1->SetFocus();
        // The parking button runs the same routine as "/".
        if (expected == -1) screen->apertabarra();
        else screen->FlatButton17->Click();
        EXPECT_EQ(st.Value("SELECT NOTA_MESA FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toInt(), expected);
        EXPECT_NE(screen->CurrentSale(), sale); // the next sale took its place
    }
    // "12" typed in the table field stores 12.
    Ring("45");
    const int sale = screen->CurrentSale();
    screen->suiDBEdit1->SetText("12");
    screen->apertabarra();
    EXPECT_EQ(st.Value("SELECT NOTA_MESA FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toInt(), 12);
    EXPECT_NE(screen->CurrentSale(), sale);
    // The typed 12 belongs to the parked sale only. The sale that follows starts without a number.
    EXPECT_TRUE(Sale("NOTA_MESA").isNull());
}

TEST_F(PosTablesScreenTest, SlashRefusalsAndTheSnackBarWithoutTables)
{
    Open();
    Ring("45");
    const int sale = screen->CurrentSale();
    // Checking mode: the message, nothing changes.
    screen->StockCountMode = true;
    // The expected message is registered before the call that shows it, and Verify at the end
    // checks that the registered dialogs did appear.
    vcltest::ExpectDialog("Bloqueado para conferência!");
    screen->apertabarra();
    // The mode is switched off before the next step, so that the second refusal can come only from
    // the missing identification.
    screen->StockCountMode = false;
    // "PORPLACA=SIM" without an identification.
    dadosF->PlateLookup = true;
    vcltest::ExpectDialog("Favor identificar a venda!");
    screen->apertabarra();
    dadosF->PlateLookup = false;
    EXPECT_EQ(screen->CurrentSale(), sale);
    EXPECT_TRUE(Sale("NOTA_MESA").isNull());
    // A snack bar with SEMMESA=SIM keeps the sale unnumbered on the screen.
    Company("EMPRESA_RAMOATIVIDADE = 'LANCHONETE'");
    dadosF->NoTables = true;
    screen->suiDBEdit1->SetVisible(false);
    screen->apertabarra();
    EXPECT_EQ(screen->CurrentSale(), sale);
    EXPECT_TRUE(Sale("NOTA_MESA").isNull());
    vcltest::Verify();
}

TEST_F(PosTablesScreenTest, TheUnprintedGuardAsksOnCounterSalesOnly)
{
    Lanchonete();
    Open();
    Ring("45");
    Ring("10001");
    const int sale = screen->CurrentSale();
    // The print mark is cleared directly in the table so that both lines count as unprinted,
    // whatever ringing them stored.
    st.Exec("UPDATE VENDAITEM SET VENDAITEM_IMPRIMIU = NULL WHERE NOTA_FISCAL = ?", {sale});
    st.Exec("UPDATE VENDA SET VENDA_ENTREGAR = 'B' WHERE NOTA_FISCAL = ?", {sale});
    // The rows were changed by SQL behind the dataset's back. Without the refresh the screen would
    // decide on the old kind.
    screen->tbVendaMercado->Refresh();
    vcltest::ExpectDialog("NÃO IMPRESSO! Deseja sair sem imprimir?", mrNo);
    screen->apertabarra();
    EXPECT_EQ(screen->CurrentSale(), sale);
    EXPECT_TRUE(Sale("NOTA_MESA").isNull());
    // The same sale as "Mesa" parks without the question.
    st.Exec("UPDATE VENDA SET VENDA_ENTREGAR = 'N' WHERE NOTA_FISCAL = ?", {sale});
    screen->tbVendaMercado->Refresh();
    screen->apertabarra();
    EXPECT_NE(screen->CurrentSale(), sale);
    EXPECT_EQ(st.Value("SELECT NOTA_MESA FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toInt(), -1);
    vcltest::Verify();
}

TEST_F(PosTablesScreenTest, TableButtonsShowTablesAndLoadOrNumberTheSale)
{
    Open();
    Ring("45");
    const int table7 = screen->CurrentSale();
    screen->suiDBEdit1->SetText("7");
    screen->apertabarra();
    // An open bill of total 0 and a table marked free show free.
    Ring("45");
    const int freed = screen->CurrentSale();
    screen->suiDBEdit1->SetText("9");
    screen->apertabarra();
    st.Exec("UPDATE VENDA SET MESA_DESOCUPADA = 1 WHERE NOTA_FISCAL = ?", {freed});

    screen->CheckBoxConferirMesas->SetChecked(true);
    // The entry "abc" goes through the fallback of TableCount, which is why 50 buttons are
    // expected below.
    vcltest::ExpectInput("Total de Mesas", "abc");
    screen->CheckBoxConferirMesasMouseUp(screen->CheckBoxConferirMesas);
    EXPECT_TRUE(screen->Tables->Panel38->Visible());
    EXPECT_EQ(screen->Tables->Count, 50);
    auto button = [this](int n) { return screen->findChild<TSpeedButton*>(QString("flatMesa%1").arg(n)); };
    ASSERT_TRUE(button(50));
    EXPECT_FALSE(button(51));
    // The hint of an occupied table carries the key of its sale. Red marks the occupied table 7,
    // lime the free one 9, although the latter's bill still has a total.
    EXPECT_EQ(button(7)->Hint(), QString::number(table7));
    EXPECT_EQ(button(7)->Color(), clRed);
    EXPECT_EQ(button(9)->Color(), clLime);
    EXPECT_EQ(button(1)->Caption(), "001");
    screen->SetWindowState(wsNormal);
    // A fixed size makes the panel's place computable: it is 230 wide and sits at the right edge,
    // at 1366 - 230 = 1136.
    screen->SetBounds(0, 0, 1366, 768);
    vcltest::ProcessEvents();
    EXPECT_EQ(screen->Tables->Panel38->Left(), 1366 - 230);
    EXPECT_FALSE(vcltest::SavePng(screen.get(), "pos_table_buttons").isEmpty());

    // A lime button: the sale on the screen is table 3's.
    screen->Tables->Click(button(3));
    EXPECT_EQ(Sale("NOTA_MESA").toInt(), 3);
    // A single row with table 3 shows that the number went to the sale already on the screen and
    // that no second one was created.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA WHERE NOTA_MESA = 3").toInt(), 1);
    // A red one loads its sale.
    screen->Tables->Click(button(7));
    EXPECT_EQ(screen->CurrentSale(), table7);

    // 0 tables: none.
    vcltest::ExpectInput("Total de Mesas", "0");
    screen->CheckBoxConferirMesasMouseUp(screen->CheckBoxConferirMesas);
    // The 50 buttons shown before must be removed, not merely left out of a new list.
    EXPECT_FALSE(button(1));
    vcltest::Verify();
}

TEST_F(PosTablesScreenTest, TheLabelShortcutGoesToTheLastParkedSaleFirst)
{
    Open();
    Ring("45");
    screen->suiDBEdit1->SetText("4");
    screen->apertabarra();
    Ring("45");
    const int parked = screen->CurrentSale();
    // Parking numbers run downwards, so the latest one, -1 here, is also lower than table 4, which
    // was parked earlier.
    screen->apertabarra(); // -1
    Ring("10001");
    screen->suiEdit1->SetFocus();
    screen->Label1DblClick(screen->Label1);
    EXPECT_EQ(screen->CurrentSale(), parked);
}

TEST_F(PosTablesScreenTest, KindMesaDiscardsAnEmptySale)
{
    Open();
    // Without lines: the sale is deleted and another takes its place.
    const int bare = screen->CurrentSale();
    ChooseKind(3);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL = ?", {bare}).toInt(), 0);
    EXPECT_GT(screen->CurrentSale(), 0);
    EXPECT_NE(screen->CurrentSale(), bare);
    // With only cancelled lines: marked excluded, its lines kept.
    ChooseKind(1);
    Ring("45");
    const int cancelled = screen->CurrentSale();
    // Cancelling every line and clearing the total by SQL produces the case of a sale that is
    // worth nothing but still has lines.
    st.Exec("UPDATE VENDAITEM SET QTDECANCELADA = QTDE WHERE NOTA_FISCAL = ?", {cancelled});
    st.Exec("UPDATE VENDA SET TOTAL_LIQUIDO = 0 WHERE NOTA_FISCAL = ?", {cancelled});
    screen->tbVendaMercado->Refresh();
    ChooseKind(3);
    EXPECT_EQ(st.Value("SELECT EXCLUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {cancelled}).toString(), "S");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = ?", {cancelled}).toInt(), 1);
    EXPECT_NE(screen->CurrentSale(), cancelled);
    // With a total only the kind changes.
    ChooseKind(1);
    Ring("45");
    const int paying = screen->CurrentSale();
    ChooseKind(3);
    // A sale with a total must survive the change of kind: the same key stays on the screen and
    // only VENDA_ENTREGAR becomes "N".
    EXPECT_EQ(screen->CurrentSale(), paying);
    EXPECT_EQ(st.Value("SELECT VENDA_ENTREGAR FROM VENDA WHERE NOTA_FISCAL = ?", {paying}).toString(), "N");
}

TEST_F(PosTablesScreenTest, KindDeliveryNumbersTheSaleAndAFailureKeepsTheHandler)
{
    Open();
    Ring("45");
    const int sale = screen->CurrentSale();
    ChooseKind(0);
    EXPECT_EQ(st.Value("SELECT NOTA_MESA FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toInt(), 500);
    EXPECT_TRUE(screen->Panel27->Visible());
    ChooseKind(1);
    EXPECT_FALSE(screen->Panel27->Visible());

    // A failing discard is rolled back and shown; the handler stays attached, the datasets open.
    st.Exec("CREATE EXCEPTION E_TESTE_VENDA 'venda presa'");
    // The trigger makes any delete from VENDA fail, which is exactly what discarding a sale
    // without lines attempts.
    st.Exec("CREATE TRIGGER T_TESTE_VENDA FOR VENDA BEFORE DELETE AS BEGIN EXCEPTION E_TESTE_VENDA; END");
    // Parking the current sale brings up a new one without lines, the only sort that is deleted
    // rather than marked.
    screen->apertabarra();
    const int empty = screen->CurrentSale();
    vcltest::ExpectDialog("venda presa");
    ChooseKind(3);
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL = ?", {empty}).toInt(), 1);
    // If the handler stayed detached after the error, later clicks on the kind would go
    // unanswered, and closed datasets would leave the screen without its sale.
    EXPECT_TRUE(bool(screen->DBRadioGroup1->OnChange));
    EXPECT_TRUE(screen->tbVendaMercado->Active());
    EXPECT_TRUE(screen->tbItens->Active());
}

TEST_F(PosTablesScreenTest, DeliveryPeopleAndTheCustomersAddress)
{
    // Only FUNC_ENTREGADOR separates the two employees, both being active, so the list shows ZECA
    // and leaves out ANA.
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS, FUNC_ENTREGADOR) VALUES (7, "
            "'ZECA', 'ATIVO', 1)");
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS, FUNC_ENTREGADOR) VALUES (8, 'ANA', "
            "'ATIVO', 0)");
    st.Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME, BAIRRO_STATUS, BAIRRO_VLTAXA) VALUES (3, 'CENTRO', "
            "'ATIVO', 5)");
    // The customer has both a typed neighbourhood, VELHO, and the code 3. The registered name
    // found through the code wins, so the address ends in CENTRO.
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, ENDERECO_RESIDENCIAL, NR_RESIDENCIAL, "
            "BAIRRO_RESIDENCIAL, "
            "BAIRRO_CODIGO, CELULAR) VALUES (20, 'MARIA', 'ATIVO', 'RUA A', '10', 'VELHO', 3, '66999')");
    Company("EMPRESA_RAMOATIVIDADE = 'LANCHONETE'");
    Open();
    screen->NextCustomer = 20;
    screen->CarregaCliente();
    EXPECT_EQ(screen->tbVendaMercado->FieldByName("VENDA_ENTREGAR_LOCAL")->AsString(), "RUA A, 10 - CENTRO");
    EXPECT_EQ(screen->tbVendaMercado->FieldByName("VENDA_ENTREGAR_TELEFONE")->AsString(), "66999");

    // Entering the field fills the list and leaving it stores the code at the chosen position, so
    // index 0 becomes employee 7 in COD_FUNCIONARIO.
    screen->Delivery->DeliverersEnter();
    EXPECT_EQ(screen->Delivery->suiDBComboBox2->Items().Count(), 1);
    EXPECT_EQ(screen->Delivery->suiDBComboBox2->Items()[0], "ZECA");
    screen->Delivery->suiDBComboBox2->SetItemIndex(0);
    screen->Delivery->DeliverersExit();
    EXPECT_EQ(screen->tbVendaMercado->FieldByName("COD_FUNCIONARIO")->AsInteger(), 7);
}

} // namespace

namespace {

TEST_F(PosTablesScreenTest, DeliveryPanelPhoneFeeAndChange)
{
    st.Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME, BAIRRO_VLTAXA, BAIRRO_STATUS, COD_IBGE) VALUES (3, "
            "'JARDIM', 7.5, 'ATIVO', '5107909')");
    // Both names match the text typed later and differ in COD_IBGE, so only the municipality can
    // narrow the result to one.
    st.Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME, BAIRRO_VLTAXA, BAIRRO_STATUS, COD_IBGE) VALUES (4, "
            "'JARDIM LONGE', 9, 'ATIVO', '3550308')");
    Company("COD_PRODUTO_TAXA = 3");
    Open();
    Ring("45");
    ChooseKind(0);
    ASSERT_TRUE(screen->Panel27->Visible());

    // The phone starts with the area code, the caret after it.
    screen->Delivery->suiDBEdit6->SetText("");
    screen->Delivery->PhoneEnter();
    EXPECT_EQ(screen->Delivery->suiDBEdit6->Text(), "(66)");
    EXPECT_EQ(screen->Delivery->suiDBEdit6->cursorPosition(), 4); // right after "(66)", nothing selected
    EXPECT_FALSE(screen->Delivery->suiDBEdit6->hasSelectedText());

    // Without a municipality the neighbourhood field only warns.
    vcltest::ExpectDialog("Favor informar uma cidade!");
    screen->Neighbourhoods->Enter();
    vcltest::Verify();
    Company("EMPRESA_CONT_COD_IBGE = '5107909'");
    screen->Neighbourhoods->editBairro->SetText("jard");
    screen->Neighbourhoods->Enter();
    ASSERT_EQ(screen->Neighbourhoods->qryPesq->RecordCount(), 1); // the other municipality's is not offered
    // "Não": the neighbourhood without a fee line.
    vcltest::ExpectDialog("Deseja lançar a taxa de entrega?", mrNo);
    // Refusing the fee still stores the neighbourhood; only the extra line is left out, so the
    // count stays at 1.
    screen->Neighbourhoods->Choose();
    EXPECT_EQ(Sale("BAIRRO_CODIGO").toInt(), 3);
    EXPECT_EQ(screen->Neighbourhoods->ChosenBairro, 3);
    EXPECT_EQ(Lines(), 1);
    // "Sim": one fee line at the neighbourhood's fee.
    screen->Neighbourhoods->Enter();
    // Accepting leads to two windows, the question and then the price of the fee line. Both
    // answers must be in place before Choose runs.
    vcltest::ExpectDialog("Deseja lançar a taxa de entrega?", mrYes);
    ConfirmPrice();
    screen->Neighbourhoods->Choose();
    vcltest::Verify();
    EXPECT_EQ(Lines(), 2);
    EXPECT_DOUBLE_EQ(
        st.Value("SELECT VL_UNIT FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_PRODUTO = 3", {screen->CurrentSale()})
            .toDouble(),
        7.5);

    // Cash with 50,00 to change for on 27,50 (20 + the fee).
    PosHeaderWriter::PostColumns(
        *screen->tbVendaMercado,
        {{"VENDA_ENTREGAR_PARA", "JOAO"}, {"NOTA_TOT_RESTANTE", 27.5}, {"NOTA_TROCOPARA", 50}});
    screen->Delivery->suiDBComboBox10->SetFocus();
    screen->Delivery->suiDBComboBox10->SetItemIndex(0);
    screen->Delivery->PaymentChange();
    EXPECT_TRUE(screen->Delivery->suiDBEdit10->isEnabled());
    EXPECT_EQ(screen->Delivery->suiDBEdit10->Color(), clWhite);
    screen->Delivery->ComputeChange(true);
    // The change comes from the columns just posted: 50 - 27.5 = 22.5.
    EXPECT_DOUBLE_EQ(Sale("NOTA_TROCO").toDouble(), 22.5);
    EXPECT_TRUE(Sale("VENDA_ENTREGAR_PARA").toString().startsWith("DINHEIRO TROCO P/"))
        << Sale("VENDA_ENTREGAR_PARA").toString().toStdString();
    EXPECT_TRUE(Sale("VENDA_ENTREGAR_PARA").toString().endsWith(" = 22,50 | JOAO"));
    // A card: no change, the field disabled and painted.
    screen->Delivery->suiDBComboBox10->SetItemIndex(1);
    screen->Delivery->PaymentChange();
    screen->Delivery->ComputeChange(true);
    EXPECT_FALSE(screen->Delivery->suiDBEdit10->isEnabled());
    EXPECT_EQ(screen->Delivery->suiDBEdit10->Color(), TColor(16751415));
    EXPECT_EQ(Sale("VENDA_ENTREGAR_PARA").toString(), "CARTÃO | JOAO");
    EXPECT_DOUBLE_EQ(Sale("NOTA_TROCO").toDouble(), 0);
}

} // namespace

namespace {

// The provisional number of an empty delivery is tested again by its first line.
TEST_F(PosTablesScreenTest, TheFirstLineOfADeliveryTestsItsNumberAgain)
{
    Open();
    ChooseKind(0);
    const int sale = screen->CurrentSale();
    ASSERT_EQ(Sale("NOTA_MESA").toInt(), 500);
    // The flag remembers that the number was given to a sale without a total and has to be tested
    // again.
    EXPECT_TRUE(screen->EmptyDelivery);
    // Another station's delivery with a total took 500 meanwhile.
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NOTA_MESA, TOTAL_LIQUIDO, BO_ORCAMENTO) VALUES (9100, 500, 30, '')");
    ConfirmPrice();
    Ring("45");
    EXPECT_EQ(screen->CurrentSale(), sale);
    // The other sale holds 500 with a total, so this one moves to 500 + 1. The flag is then
    // cleared, and further lines no longer touch the number.
    EXPECT_EQ(Sale("NOTA_MESA").toInt(), 501);
    EXPECT_FALSE(screen->EmptyDelivery);
    // Later lines keep it.
    ConfirmPrice();
    Ring("10001");
    EXPECT_EQ(Sale("NOTA_MESA").toInt(), 501);
}

TEST_F(PosTablesScreenTest, EditingACounterSaleWithATableMakesItATableSale)
{
    Open();
    Ring("45");
    const int sale = screen->CurrentSale();
    for (const auto& [table, kind] : {std::pair{12, "N"}, std::pair{600, "B"}}) {
        // Each round writes the whole starting state again, since the kind and VENDA_BEBIDA may
        // have been changed by the round before.
        st.Exec("UPDATE VENDA SET NOTA_MESA = ?, VENDA_ENTREGAR = 'B', VENDA_BEBIDA = NULL WHERE NOTA_FISCAL = ?",
                {table, sale});
        screen->tbVendaMercado->Refresh();
        // Starting an edit is enough to apply KindOnEdit: 12 turns the counter sale into "N", 600
        // leaves it "B". In both rounds the empty VENDA_BEBIDA is filled with "N".
        PosHeaderWriter::Touch(*screen->tbVendaMercado);
        EXPECT_EQ(screen->tbVendaMercado->FieldByName("VENDA_ENTREGAR")->AsString(), kind) << table;
        EXPECT_EQ(screen->tbVendaMercado->FieldByName("VENDA_BEBIDA")->AsString(), "N");
        EXPECT_TRUE(bool(screen->DBRadioGroup1->OnChange));
        // The edit is dropped so that the next round can change the row by SQL and refresh without
        // a pending edit on the dataset.
        PosHeaderWriter::GiveUp(*screen->tbVendaMercado);
    }
}

} // namespace
