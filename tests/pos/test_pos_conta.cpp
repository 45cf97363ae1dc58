// The point of sale's bill routines without the screen: a change of the sale's kind, the columns
// of an identified bill, the merge of another open bill, the cancellation's slip and the focus
// after a table operation or a cancel.

#include "ColumnsDump.h"
#include "PosFixture.h"
#include "pos/cadVendaMercadoConta.h"
#include "pos/cadVendaMercadoRulesSenha.h"
#include "tests/support/SaleTotalsRule.h"

#include <QHash>

#include <gtest/gtest.h>

namespace C = cadVendaMercadoConta;
using cadVendaMercadoRules::TLoadFocus;

namespace {

TEST(PosBill, AKindChangeWritesItsLetterAndDiscardsOrDatesOnceStarted)
{
    const rtl::TDateTime now = 46000.5;
    const struct {
        int position;
        bool startingUp;
        double total;
        bool dated, numberWanted;
        const char* columns;
        bool discard, number;
    } cases[] = {
        {3, false, 0, true, true, "VENDA_ENTREGAR=N", true, false},      // an empty table sale goes
        {3, false, 12.5, false, true, "VENDA_ENTREGAR=N", false, false}, // one with a total stays, undated
        {3, true, 0, true, false, "VENDA_ENTREGAR=N", false, false},     // nothing goes while starting up
        {0, false, 0, false, true, "VENDA_ENTREGAR=S DT_VENDA=46000.5", false, true},
        {1, false, 0, true, true, "VENDA_ENTREGAR=B", false, true}, // a dated sale keeps its date
        {2, false, 8, false, false, "VENDA_ENTREGAR=I DT_VENDA=46000.5", false, false},
        {0, true, 0, false, true, "VENDA_ENTREGAR=S", false, false}, // no date nor number while starting up
        {-1, false, 0, false, false, "VENDA_ENTREGAR=N DT_VENDA=46000.5", false, false}, // no choice: dated
    };
    for (const auto& c : cases) {
        const C::TKindChange k = C::KindChange(c.position, c.startingUp, c.total, c.dated, now, c.numberWanted);
        EXPECT_EQ(Dump(k.Columns), c.columns) << c.position << ' ' << c.startingUp << ' ' << c.total;
        EXPECT_EQ(k.Discard, c.discard) << c.position << ' ' << c.startingUp << ' ' << c.total;
        EXPECT_EQ(k.Number, c.number) << c.position << ' ' << c.startingUp << ' ' << c.total;
    }
}

TEST(PosBill, AnIdentifiedBillTakesItsNumberOnlyWhenItChanges)
{
    const struct {
        bool byFingerprint;
        std::optional<int> table;
        int number;
        const char* columns;
    } cases[] = {
        {false, 12, 12, "NOTA_IDENTIFICACAO=ANA COD_CLIENTE=7"},
        {false, 12, -3, "NOTA_MESA=-3 NOTA_IDENTIFICACAO=ANA COD_CLIENTE=7"},
        {false, std::nullopt, 0, "NOTA_MESA=0 NOTA_IDENTIFICACAO=ANA COD_CLIENTE=7"}, // by name: always numbered
        {true, std::nullopt, 0, "NOTA_IDENTIFICACAO=ANA COD_CLIENTE=7"},              // by finger: 0 is no change
        {true, std::nullopt, 5, "NOTA_MESA=5 NOTA_IDENTIFICACAO=ANA COD_CLIENTE=7"},
        {true, 5, 5, "NOTA_IDENTIFICACAO=ANA COD_CLIENTE=7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dump(C::IdentifiedBillColumns(c.byFingerprint, c.table, c.number, 7, "ANA")), c.columns)
            << c.byFingerprint << ' ' << c.table.value_or(-999) << ' ' << c.number;
}

TEST(PosBill, TheCancelSlipNeedsACancelAReasonAndAReceiptPrinter)
{
    const struct {
        bool cancelled;
        const char* reason;
        const char *printer, *margin, *drawer;
        bool slip;
        const char* expectedPrinter;
        int blanks;
        bool openDrawer;
    } cases[] = {
        {true, "CLIENTE DESISTIU", " CUPOM ", "2", "N", true, "CUPOM", 3, true},
        {true, "CLIENTE DESISTIU", "CUPOM", "", "S", true, "CUPOM", 1, false}, // the fiscal printer opens it
        {false, "CLIENTE DESISTIU", "CUPOM", "0", "N", false, "", 0, false},   // already cancelled elsewhere
        {true, "", "CUPOM", "0", "N", false, "", 0, false},                    // no reason asked for
        {true, "CLIENTE DESISTIU", "nenhuma", "0", "N", false, "", 0, false},
        {true, "CLIENTE DESISTIU", "  ", "0", "N", false, "", 0, false},
    };
    for (const auto& c : cases) {
        const QHash<QString, QString> station{
            {"ECF_IMPRESSORA_NFCE", c.printer}, {"ECF_MARGEM_ESQ", c.margin}, {"ECF_GAVETAFISCAL", c.drawer}};
        const auto setting = [&station](const QString& column) { return station.value(column); };
        const auto slip = C::CancelSlip(c.cancelled, c.reason, setting);
        ASSERT_EQ(slip.has_value(), c.slip) << c.cancelled << ' ' << c.reason << ' ' << c.printer;
        if (!slip) continue;
        EXPECT_EQ(slip->Printer, c.expectedPrinter);
        EXPECT_EQ(slip->Margin, QString(c.blanks, ' '));
        EXPECT_EQ(C::OpensDrawer(setting), c.openDrawer);
    }
}

TEST(PosBill, TheFocusAfterATableOperationOrACancel)
{
    // The cases a wrong focus shows: a hidden field focused, or the table skipped where it is due.
    using F = TLoadFocus;
    const struct {
        bool entryShown, onlyTables, tableEmpty, sellerWanted;
        F focus;
    } tables[] = {
        {true, true, true, true, F::TableField}, // tables only, none typed: the table first
        {true, true, false, true, F::Seller},    // a table typed: on to the seller
        {true, false, true, false, F::Code},     // no seller wanted: the code
        {false, true, true, true, F::Code},      // the entry panel hidden: none of its fields
    };
    for (const auto& c : tables)
        EXPECT_EQ(C::TablesFocus(c.entryShown, c.onlyTables, c.tableEmpty, c.sellerWanted), c.focus)
            << c.entryShown << c.onlyTables << c.tableEmpty << c.sellerWanted;

    const struct {
        bool headerShown, onlyTables;
        F focus;
    } cancelled[] = {
        {false, true, F::None},      // the header hidden: nowhere
        {true, true, F::TableField}, // the cancel's table as the table field
        {true, false, F::Seller},    // the cancel's seller as the seller field
    };
    for (const auto& c : cancelled)
        EXPECT_EQ(C::CancelledSaleFocus(c.headerShown, false, false, true, c.onlyTables, true), c.focus)
            << c.headerShown << c.onlyTables;
    // The code first: the code, whatever the table and the seller.
    EXPECT_EQ(C::CancelledSaleFocus(true, true, false, true, true, true), F::Code);
}

// Two open bills of customer 7 and a third of comanda 5, at register 1.
class PosBillMergeTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (7, 'MARIA', 'ATIVO')");
        Bill(700, 5, 7, 20);
        Bill(720, -7, 7, 50);
    }
    void Bill(int sale, int table, int customer, double total)
    {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, ENTRADA_SAIDA, BO_ORCAMENTO, NOTA_MESA, COD_CLIENTE, "
                "TOTAL_BRUTO, TOTAL_LIQUIDO) VALUES (?, ?, 'SAÍDA', '', ?, ?, ?, ?)",
                {sale, sale, table, customer, total, total});
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_PRODUTO, QTDE, VL_UNIT, VL_BRUTO, VL_VENDIDO, DESCONTO, "
                "SERVICO) VALUES (?, 1, 1, ?, ?, ?, 0, 'ITEM')",
                {sale, total, total, total});
    }
    QList<int> Signals()
    {
        QList<int> out;
        TQuery q(st.db->Database());
        q.SQL.Add("SELECT FECHOUVENDA_CODIGO FROM CAD_FECHOUVENDA WHERE FECHOUVENDA_CAIXA = 1 ORDER BY FECHOUVENDA_ID");
        q.Open();
        for (; !q.Eof(); q.Next()) out << q.Fields(0)->AsInteger();
        return out;
    }
    int LinesOf(int sale) { return st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = ?", {sale}).toInt(); }
};

TEST_F(PosBillMergeTest, TheOtherBillIsSignalledBeforeItsLinesMoveAndFoundAgainByWhatItWasMergedBy)
{
    // By customer: both bills signalled before anything moves, the merged bill found by its customer.
    QList<int> signalledFirst;
    int linesAtPause = -1;
    const auto byCustomer = C::MergeOpenBill(*st.db->Database(), false, 7, 700, 1, 1, [&] {
        signalledFirst = Signals();
        linesAtPause = LinesOf(720);
    });
    ASSERT_TRUE(byCustomer);
    EXPECT_EQ(signalledFirst, (QList<int>{700, 720}));
    EXPECT_EQ(linesAtPause, 1);
    EXPECT_EQ(LinesOf(700), 2);
    EXPECT_EQ(st.Value("SELECT EXCLUIDO FROM VENDA WHERE NOTA_FISCAL = 720").toString(), "S");
    EXPECT_EQ(QList<int>({byCustomer->Table, byCustomer->Customer, byCustomer->Sale}), QList<int>({0, 7, 0}));

    // By comanda: found again by the current bill's table; no pause given is no pause.
    Bill(730, 5, 1, 8);
    const auto byComanda = C::MergeOpenBill(*st.db->Database(), true, 5, 700, 1, 1, nullptr);
    ASSERT_TRUE(byComanda);
    EXPECT_EQ(LinesOf(700), 3);
    EXPECT_EQ(QList<int>({byComanda->Table, byComanda->Customer, byComanda->Sale}), QList<int>({5, -1, 0}));
}

// The bill that takes the other's lines and payments: its header is the totals' rule over every
// line it holds, the other's discount among them, with what both bills received.
TEST_F(PosBillMergeTest, TheMergedBillsTotalsAreTheRuleOverAllItsLines)
{
    st.Exec("UPDATE VENDAITEM SET VL_BRUTO = 55, DESCONTO = 5 WHERE NOTA_FISCAL = 720");
    st.Exec("UPDATE VENDA SET TOTAL_BRUTO = 55, DESCONTO_PRODUTOS = 5, NOTA_TOT_REC_PARCIAL = 10 WHERE NOTA_FISCAL = "
            "720");
    st.Exec("UPDATE VENDA SET NOTA_TOT_REC_PARCIAL = 4 WHERE NOTA_FISCAL = 700");
    ASSERT_TRUE(C::MergeOpenBill(*st.db->Database(), false, 7, 700, 1, 1, nullptr));
    SaleDocument::THeaderOnly received;
    received.RecParcial = rtl::Currency(14);
    EXPECT_EQ(saletotals::Text(saletotals::Disagreements(*st.db->Database(), 700, received)), "");
    QStringList totals;
    for (const char* c :
         {"TOTAL_BRUTO", "DESCONTO_PRODUTOS", "TOTAL_LIQUIDO", "NOTA_TOT_REC_PARCIAL", "NOTA_TOT_RESTANTE"})
        totals << QString::number(
            st.Value(QStringLiteral("SELECT %1 FROM VENDA WHERE NOTA_FISCAL = 700").arg(c)).toDouble());
    EXPECT_EQ(totals.join('/'), "75/5/70/14/56");
}

// A bill that received nothing itself owes what the other did not receive: sold 70 of a gross
// of 75, 10 received by the other bill.
TEST_F(PosBillMergeTest, TheMergedBillOwesItsLinesLessWhatTheOtherReceived)
{
    st.Exec("UPDATE VENDAITEM SET VL_BRUTO = 55, DESCONTO = 5 WHERE NOTA_FISCAL = 720");
    st.Exec("UPDATE VENDA SET TOTAL_BRUTO = 55, DESCONTO_PRODUTOS = 5, NOTA_TOT_REC_PARCIAL = 10 WHERE NOTA_FISCAL = "
            "720");
    ASSERT_TRUE(C::MergeOpenBill(*st.db->Database(), false, 7, 700, 1, 1, nullptr));
    auto stored = [this](const char* column) {
        return rtl::Currency(
            st.Value(QStringLiteral("SELECT %1 FROM VENDA WHERE NOTA_FISCAL = 700").arg(column)).toDouble());
    };
    EXPECT_EQ(stored("TOTAL_BRUTO"), rtl::Currency(75));
    EXPECT_EQ(stored("TOTAL_LIQUIDO"), rtl::Currency(70));
    EXPECT_EQ(stored("NOTA_TOT_REC_PARCIAL"), rtl::Currency(10));
    EXPECT_EQ(stored("NOTA_TOT_RESTANTE"), rtl::Currency(60));
}

TEST_F(PosBillMergeTest, TheMergedBillIsFoundByWhatTheMergeLeftInIt)
{
    // A change the merge's own write brings: only a read after the merge sees customer 8.
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (8, 'JOSE', 'ATIVO')");
    st.db->Database()->ExecDirect("CREATE TRIGGER VENDA_UNIFICA_TESTE FOR VENDA BEFORE UPDATE AS BEGIN "
                                  "IF (NEW.NOTA_FISCAL = 700 AND NEW.TOTAL_LIQUIDO <> OLD.TOTAL_LIQUIDO) THEN "
                                  "NEW.COD_CLIENTE = 8; END");
    const auto reload = C::MergeOpenBill(*st.db->Database(), false, 7, 700, 1, 1, nullptr);
    st.db->Database()->ExecDirect("DROP TRIGGER VENDA_UNIFICA_TESTE");
    ASSERT_TRUE(reload);
    EXPECT_EQ(QList<int>({reload->Table, reload->Customer, reload->Sale}), QList<int>({0, 8, 0}));
}

TEST_F(PosBillMergeTest, NothingToMergeSignalsNothingAndWritesNothing)
{
    // The customer's other bill excluded, and the comanda of the current bill only.
    st.Exec("UPDATE VENDA SET EXCLUIDO = 'S' WHERE NOTA_FISCAL = 700");
    bool paused = false;
    EXPECT_FALSE(C::MergeOpenBill(*st.db->Database(), false, 7, 720, 1, 1, [&] { paused = true; }));
    EXPECT_FALSE(C::MergeOpenBill(*st.db->Database(), true, -7, 720, 1, 1, [&] { paused = true; }));
    EXPECT_FALSE(paused);
    EXPECT_TRUE(Signals().isEmpty());
    EXPECT_EQ(LinesOf(720), 1);
    EXPECT_TRUE(st.Value("SELECT EXCLUIDO FROM VENDA WHERE NOTA_FISCAL = 720").isNull());
}

TEST_F(PosBillMergeTest, ClosingSignalsAreReadAfterTheLastSeenOrLeftForTheNextSignal)
{
    cadVendaMercadoDados::SignalSales(*st.db->Database(), 2, {700});
    const int id = st.Value("SELECT MAX(FECHOUVENDA_ID) FROM CAD_FECHOUVENDA").toInt();
    const auto seen = C::SignalsSeen(*st.db->Database(), 0, 700, 1);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->LastId, id);
    EXPECT_TRUE(seen->ClosedElsewhere);
    // Already seen, another sale's, or this register's own: nothing closed elsewhere.
    EXPECT_FALSE(C::SignalsSeen(*st.db->Database(), id, 700, 1)->ClosedElsewhere);
    EXPECT_FALSE(C::SignalsSeen(*st.db->Database(), 0, 720, 1)->ClosedElsewhere);
    EXPECT_FALSE(C::SignalsSeen(*st.db->Database(), 0, 700, 2)->ClosedElsewhere);
    // A database that cannot be read now gives nothing, and no error.
    TDatabase gone;
    gone.Params = st.db->Params();
    gone.SetParamValue("SERVER NAME", st.dir.path() + "/nenhum.fdb");
    EXPECT_FALSE(C::SignalsSeen(gone, 0, 700, 1));
}

} // namespace
