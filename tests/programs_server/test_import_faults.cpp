// Orders that fail in the middle, bad input, and importers that meet: nothing of a failed order
// stays, it is set aside whole with its step's error file, and no order is imported twice.

#include "ServerFixture.h"

#include <atomic>
#include <thread>

namespace {
// Its text is what the error file must show after the label of the step that failed.
struct EForced : std::runtime_error {
    EForced() : std::runtime_error("falha forçada") {}
};
} // namespace

// Each case throws from the hook that runs before a step, so the named run of that step never
// happens while everything before it has. "INCLUI ITEM - " at its third run therefore fails with
// two lines already inserted.
TEST_F(ServerTest, AFaultMidOrderLeavesNothingAndSetsTheOrderAside)
{
    struct TCase {
        const char* Name;
        QString Label;
        int Occurrence; // the step's run that fails, from 1
        bool OpenTable; // the table has an open sale
    } cases[] = {
        {"after the new sale", "INCLUI ITEM - ", 1, false},   {"after the second line", "INCLUI ITEM - ", 3, false},
        {"in the stock", "BAIXA ESTOQUE - ", 2, false},       {"in the totals", "SOMA VENDA - ", 1, false},
        {"telling the stations", "FECHAR VENDA - ", 2, true}, {"the order's row", "REMOVE FILA 2 - ", 1, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from empty order and sale tables, lines before their sales. The stock
        // is not put back, which is why it is read again below for every case.
        Exec("DELETE FROM CAD_VENDAMOBILE");
        Exec("DELETE FROM CAD_IMPRIMEMOBILE");
        Exec("DELETE FROM CAD_FECHOUVENDA");
        Exec("DELETE FROM VENDAITEM");
        Exec("DELETE FROM VENDA");
        // Without this the text of the previous case's error file would still be joined into
        // ErrorFiles.
        QDir(win::MapPath("c:\\rivurudi\\erros\\")).removeRecursively();
        printed.clear();
        const int open = c.OpenTable ? OpenSale(12, 1) : 0;
        // Queued ahead of the order for table 13, which must be neither imported nor set aside by
        // the run that fails.
        const int failing = Order(12, {{1, 2, 10}, {2, 1, 40}, {3, 1, 10}});
        const int other = Order(13, {{1, 1, 5}});
        const double stock1 = Stock(1), stock2 = Stock(2);
        int seen = 0;
        // Only runs of the case's own label are counted, and the equality makes it throw once. It
        // holds references to this iteration's locals, so it has to be cleared before the
        // iteration ends.
        hooks.BeforeStep = [&](const QString& label) {
            if (label == c.Label && ++seen == c.Occurrence) throw EForced();
        };
        const auto r = Import();
        EXPECT_EQ(r.Orders, 0);
        EXPECT_EQ(r.SetAside, 1);
        EXPECT_EQ(state.QtEnvio, 1) << "the run ends with its wake-up still to serve";
        // With an open table, the one sale and its one line are those OpenSale wrote; otherwise
        // the sale the order had opened must be gone too.
        EXPECT_EQ(Count("VENDA"), c.OpenTable ? 1 : 0);
        EXPECT_EQ(Count("VENDAITEM"), c.OpenTable ? 1 : 0);
        if (open) { EXPECT_EQ(Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL=?", {open}).toDouble(), 10); }
        EXPECT_EQ(Count("CAD_FECHOUVENDA"), 0);
        EXPECT_EQ(Stock(1), stock1);
        EXPECT_EQ(Stock(2), stock2);
        // Setting aside marks all three lines with 'S' and keeps them in the table; a pending line
        // has NULL there.
        EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_VENDAMOBILE WHERE VENDAMOBILE_CODIGO=? AND "
                        "VENDAMOBILE_EXCLUIDO='S'",
                        {failing})
                      .toInt(),
                  3);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_VENDAMOBILE WHERE VENDAMOBILE_CODIGO=? AND "
                        "VENDAMOBILE_EXCLUIDO IS NULL",
                        {other})
                      .toInt(),
                  1);
        EXPECT_TRUE(ErrorFiles().startsWith(c.Label + "falha forçada")) << ErrorFiles().toStdString();
        EXPECT_TRUE(printed.isEmpty());

        // The next wake-up takes the other order; the one set aside stays aside.
        hooks.BeforeStep = nullptr;
        EXPECT_EQ(Import().Orders, 1);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM I JOIN VENDA V ON V.NOTA_FISCAL=I.NOTA_FISCAL "
                        "WHERE V.NOTA_MESA=13")
                      .toInt(),
                  1);
        // The three lines left are those of the order set aside; the imported order's line has
        // been removed.
        EXPECT_EQ(Count("CAD_VENDAMOBILE"), 3);
    }
}

// No hook is used here: the importer itself refuses the line. A good line comes first in each bad
// order, so the sale it opened has to be undone as well.
TEST_F(ServerTest, BadLinesSetTheirOrderAsideAtTheLineInsert)
{
    struct TCase {
        const char* Name;
        TLine Bad;
        QString Error;
    } cases[] = {
        {"quantity 0", {2, 0, 0}, "INCLUI ITEM - Quantidade inválida!"},
        {"a product that does not exist", {99, 1, 7}, "INCLUI ITEM - Produto 99 não cadastrado."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec("DELETE FROM CAD_VENDAMOBILE");
        QDir(win::MapPath("c:\\rivurudi\\erros\\")).removeRecursively();
        const int bad = Order(12, {{1, 1, 5}, c.Bad});
        Order(14, {{1, 1, 5}});
        const auto r = Import();
        EXPECT_EQ(r.SetAside, 1);
        EXPECT_EQ(Count("VENDA"), 0);
        EXPECT_EQ(ErrorFiles().trimmed(), c.Error);
        // Both lines are marked, the good one included: an order is set aside as a whole.
        EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_VENDAMOBILE WHERE VENDAMOBILE_CODIGO=? AND "
                        "VENDAMOBILE_EXCLUIDO='S'",
                        {bad})
                      .toInt(),
                  2);
        EXPECT_EQ(Import().Orders, 1) << "the others come in at the next wake-up";
        Exec("DELETE FROM VENDAITEM");
        Exec("DELETE FROM VENDA");
    }
}

TEST_F(ServerTest, TwoImportersOverTheSameOrdersImportEachOnce)
{
    // A round figure for each product, so the sum at the end depends only on what the orders took.
    Exec("UPDATE PRODUTOS SET QT_ESTOQUE=1000");
    QList<int> orders;
    // Fifty different tables, so no order joins another's sale. Each takes 1 unit of product 1, 2
    // or 3 and 2 units of product 2, so both importers compete for product 2's stock row.
    for (int i = 1; i <= 50; ++i) orders << Order(i, {{1 + i % 3, 1, 5}, {2, 2, 80}});
    std::atomic<int> imported{0}, setAside{0}, busy{0};
    // Each thread has its own connection, state and hooks. The fixture's Print hook must not be
    // used here, since it appends to a list that two threads may not change at once.
    auto importer = [&] {
        TDatabase conn;
        conn.Params = db->Params();
        conn.Open();
        PrincipalRules::TState own;
        own.QtEnvio = 1;
        PrincipalRules::THooks h;
        h.Print = [](const PrincipalRules::TTicketJob&) { return QString(); };
        h.Clock = hooks.Clock;
        const auto r = PrincipalRules::IncluiVenda(conn, settings, own, h);
        imported += r.Orders;
        setAside += r.SetAside;
        if (!r.Error.isEmpty()) ADD_FAILURE() << r.Error.toStdString();
        busy += r.Busy;
        conn.Close();
    };
    std::thread a(importer), b(importer);
    // Both threads must have ended before the fixture's connection reads the results, and before
    // the locals they refer to go away.
    a.join();
    b.join();
    EXPECT_EQ(setAside.load(), 0);
    // An order that met the other importer's rows every time it ran waits for the next wake-up.
    if (busy.load() > 0) imported += Import().Orders;
    EXPECT_EQ(imported.load(), 50);
    EXPECT_EQ(Count("CAD_VENDAMOBILE"), 0);
    EXPECT_EQ(Count("CAD_IMPRIMEMOBILE"), 0);
    EXPECT_EQ(Count("VENDA"), 50);
    // Counts the sales with exactly two lines; a line lost or inserted twice would bring it below
    // 50.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM (SELECT NOTA_FISCAL FROM VENDAITEM GROUP BY NOTA_FISCAL HAVING COUNT(*)=2)")
                  .toInt(),
              50);
    // Each order takes 1 + 2 units, so 50 orders take 150 from the 3000 in stock.
    EXPECT_EQ(Stock(1) + Stock(2) + Stock(3), 3000 - 150) << "every line's quantity once";
}

// A row held by another station is not a fault of the order: it is counted as busy, stays pending
// and leaves no error file.
TEST_F(ServerTest, ASaleAStationHoldsKeepsItsOrderPendingUntilTheRowIsFree)
{
    const int open = OpenSale(12, 1);
    const int order = Order(12, {{2, 1, 40}});
    TDatabase station;
    station.Params = db->Params();
    station.Open();
    station.StartTransaction();
    // The update is left uncommitted, so the station's transaction keeps the sale's row from the
    // importer until the commit below.
    station.ExecSQL("UPDATE VENDA SET NOTA_MESACOMANDA=3 WHERE NOTA_FISCAL=?", {open});
    // The station commits only after Import returns, on this same thread, so further tries could
    // not succeed.
    hooks.Retry.Attempts = 1;
    hooks.Retry.ConflictAttempts = 1;
    auto r = Import();
    EXPECT_EQ(r.Busy, 1);
    EXPECT_EQ(r.SetAside, 0);
    EXPECT_TRUE(ErrorFiles().isEmpty());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_VENDAMOBILE WHERE VENDAMOBILE_CODIGO=? AND VENDAMOBILE_EXCLUIDO IS NULL",
                    {order})
                  .toInt(),
              1);
    station.Commit();
    r = Import();
    EXPECT_EQ(r.Orders, 1);
    // The sale's 10 plus the order's 40, added once although the order was run twice.
    EXPECT_EQ(Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL=?", {open}).toDouble(), 50);
    EXPECT_EQ(Count("CAD_VENDAMOBILE"), 0);
}

TEST_F(ServerTest, APassThatFailsOutsideTheStepsStartsAgainThreeTimesThenEndsTheRun)
{
    const int order = Order(12, {{1, 1, 5}});
    // The pending lines cannot be read (a column the pass asks for is gone).
    db->Database()->ExecDirect("ALTER TABLE FUNCIONARIO ALTER COLUMN FUNC_BONUS TO FUNC_BONUS_FORA");
    // The hook runs once in each pass, so it counts the passes.
    int refreshes = 0;
    hooks.Refresh = [&] { ++refreshes; };
    const auto r = Import();
    EXPECT_EQ(refreshes, 4) << "the first pass and three more";
    EXPECT_EQ(r.SetAside, 0);
    EXPECT_EQ(state.QtEnvio, 1);
    EXPECT_FALSE(r.Error.isEmpty());
    // ErrorFiles joins all the files, so this equality also shows the error's text is there once,
    // not once for each of the four passes.
    EXPECT_EQ(ErrorFiles().trimmed(), r.Error);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_VENDAMOBILE WHERE VENDAMOBILE_CODIGO=? AND VENDAMOBILE_EXCLUIDO IS NULL",
                    {order})
                  .toInt(),
              1);
    // The next wake-up tries again.
    db->Database()->ExecDirect("ALTER TABLE FUNCIONARIO ALTER COLUMN FUNC_BONUS_FORA TO FUNC_BONUS");
    hooks.Refresh = nullptr;
    EXPECT_EQ(Import().Orders, 1);
}
