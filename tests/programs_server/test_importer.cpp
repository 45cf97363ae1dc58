// The importer against a restaurant's database: a new table sale, an open one under each register
// rule, deliveries, the promotion, the tax codes, the commission and the tokens of a line.

#include "ServerFixture.h"
#include "platform/data/DBEvents.h"
#include "tests/support/EventWait.h"

// Adds a reader that turns a query's rows into text, so that a whole result is compared at once.
class ImporterTest : public ServerTest {
protected:
    // The columns of VENDA (or VENDAITEM) rows, "value|value", by key.
    QStringList Rows(const QString& sql)
    {
        // A NULL is written as the word NULL, so it can be told from empty text, which leaves
        // nothing between the bars. Rows come in the query's order: a test expecting several
        // different rows needs an ORDER BY.
        TQuery q(db->Database());
        q.SQL.SetText(sql);
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList row;
            for (int i = 0; i < q.FieldCount(); ++i)
                row << (q.Fields(i)->IsNull() ? QStringLiteral("NULL") : q.Fields(i)->AsString());
            out << row.join('|');
        }
        return out;
    }
};

// Follows one order from the queue to the sale: gross 10 + 40 + 20 = 70, less the promotion's 4
// gives 66, and 2 + 1 + 2 makes 5 items.
TEST_F(ImporterTest, AThreeLineOrderForAComandaWithoutASaleOpensOne)
{
    const int order = Order(12, {{1, 2, 10}, {2, 1, 40}, {3, 2, 20}});
    const auto r = Import();
    EXPECT_EQ(r.Orders, 1);
    EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    EXPECT_EQ(state.QtEnvio, 0);
    EXPECT_EQ(
        Rows("SELECT NOTA_MESA, STATUS_NOTA, ENTRADA_SAIDA, FRETE, ECF_CODIGO, ECF_CODIGO2, BO_ORCAMENTO, "
             "TOTAL_BRUTO, TOTAL_DESCONTO, DESCONTO_PRODUTOS, TOTAL_LIQUIDO, NOTA_TOT_RESTANTE, TOT_ITENS, "
             "COD_CFOP, USUARIO_CODIGO, VENDA_ENTREGAR FROM VENDA"),
        QStringList({"12|ORÇAMENTO PDV|SAÍDA|1 - POR CONTA DO DESTINATÁRIO/REMETENTE|1|NULL||70|4|4|66|66|5|5.102|7|"
                     "NULL"}));
    // The promotion at 8 on 2 x 10: a discount of 4, sold for 16, the unit price the order's.
    EXPECT_EQ(Rows("SELECT COD_PRODUTO, QTDE, VL_UNIT, VL_BRUTO, DESCONTO, VL_VENDIDO, VENDAITEM_IMPRIMIU, SERVICO, "
                   "USUARIO_INICIOU, COD_FUNCIONARIO FROM VENDAITEM ORDER BY COD_VENDAITEM"),
              QStringList({"1|2|5|10|0|10|S|REFRIGERANTE LATA|7|1", "2|1|40|40|0|40|S|FILE A PARMEGIANA|7|1",
                           "3|2|10|20|4|16|S|SUCO DE LARANJA|7|1"}));
    // The seeded 100, 50 and 30 less the quantities 2, 1 and 2.
    EXPECT_EQ(Stock(1), 98);
    EXPECT_EQ(Stock(2), 49);
    EXPECT_EQ(Stock(3), 28);
    EXPECT_EQ(Count("CAD_VENDAMOBILE"), 0);
    EXPECT_EQ(Count("CAD_IMPRIMEMOBILE"), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_VENDAMOBILE WHERE VENDAMOBILE_CODIGO=?", {order}).toInt(), 0);
}

// The importer is register 1 throughout. With a shared register of 2, a sale is joined when its
// register is 2 or its second register is 1. With a bills' register of 4, a sale of register 4 or
// 1 is joined and the second register does not count. When both are set only the shared rule
// holds, so a sale of register 4 is left alone.
TEST_F(ImporterTest, AnOpenSaleOfTheTableGetsTheLinesUnderEachRegisterRule)
{
    struct TCase {
        const char* Name;
        QString Shared, Bills;
        int Ecf, Ecf2;
        bool Joins;
    } cases[] = {
        {"shared register, the sale's own register", "2", "", 2, 0, true},
        {"shared register, the sale's second register", "2", "", 3, 1, true},
        {"shared register, another register", "2", "", 3, 0, false},
        {"shared register wins over the bills' register", "2", "4", 4, 0, false},
        {"bills' register", "", "4", 4, 0, true},
        {"bills' register, this register", "", "4", 1, 0, true},
        {"bills' register, a second register is not looked at", "", "4", 3, 1, false},
        {"no rule, any register", "", "", 9, 0, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Announcements, lines and sales of the previous case would otherwise be counted in this
        // one, or its sale of table 12 be joined.
        Exec("DELETE FROM CAD_FECHOUVENDA");
        Exec("DELETE FROM VENDAITEM");
        Exec("DELETE FROM VENDA");
        // Both settings are assigned in every case, as they would otherwise carry over from the
        // case before.
        settings.MesaPorCaixa = c.Shared;
        settings.CaixaDeConta = c.Bills;
        const int open = OpenSale(12, c.Ecf, c.Ecf2);
        Order(12, {{1, 1, 5}, {2, 1, 40}});
        ASSERT_EQ(Import().Orders, 1);
        if (c.Joins) {
            EXPECT_EQ(Count("VENDA"), 1);
            // The open sale's 10 plus the order's 5 and 40.
            EXPECT_EQ(Rows("SELECT TOTAL_LIQUIDO, TOTAL_BRUTO, NOTA_TOT_RESTANTE FROM VENDA"), QStringList("55|55|55"));
            // One announcement for each of the order's two lines, both naming the joined sale.
            EXPECT_EQ(Rows("SELECT FECHOUVENDA_CODIGO, FECHOUVENDA_CAIXA FROM CAD_FECHOUVENDA"),
                      QStringList({QString("%1|0").arg(open), QString("%1|0").arg(open)}));
        } else {
            EXPECT_EQ(Count("VENDA"), 2);
            EXPECT_EQ(Count("CAD_FECHOUVENDA"), 0) << "the sale the order opened is announced by its commit";
            EXPECT_EQ(Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL=?", {open}).toDouble(), 10);
        }
    }
}

// The handler reads the sale through a connection of its own, which sees only committed rows. An
// announcement sent ahead of the commit would find one line instead of two.
TEST_F(ImporterTest, TheStationsHearFechouOnceTheOrderIsCommitted)
{
    const int open = OpenSale(12, 1);
    TDatabase listener;
    listener.Params = db->Params();
    listener.Open();
    int alerts = 0;
    // Stays at -1 if the handler never ran, which no count of lines can be.
    int linesSeen = -1;
    TDatabaseEvents events(&listener);
    events.Events = {"FECHOU"};
    events.OnEventAlert = [&](const QString&, int count) {
        alerts += count;
        linesSeen = listener.QueryValue("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL=?", {open}).toInt();
    };
    // Registered before the import, since an event posted earlier would not reach this listener.
    events.RegisterEvents();
    Order(12, {{2, 1, 40}});
    ASSERT_EQ(Import().Orders, 1);
    // The event arrives some time after the commit, so the test waits for it instead of checking
    // at once.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return alerts > 0; }, 10000));
    EXPECT_EQ(linesSeen, 2) << "the station rereads the table with the new line in it";
}

// One wake-up serves the whole queue, here three orders. Deliveries are numbered from 500 in the
// order they were queued, and the name and address are stored in capitals. The second is worth 8
// because the promotion applies to deliveries as well.
TEST_F(ImporterTest, DeliveriesDrawTheirOwnNumbersAndKeepTheirAddresses)
{
    Order(0, {{2, 1, 40}, {1, 1, 5}}, 1, "maria", "rua a, 10", "9999-0000");
    Order(0, {{3, 1, 10}}, 1, "jose", "rua b, 20", "8888-0000");
    Order(12, {{1, 1, 5}});
    ASSERT_EQ(Import().Orders, 3);
    EXPECT_EQ(Rows("SELECT NOTA_MESA, VENDA_ENTREGAR, VENDA_ENTREGAR_LOCAL, VENDA_ENTREGAR_TELEFONE, "
                   "NOTA_IDENTIFICACAO, TOTAL_LIQUIDO, (SELECT COUNT(*) FROM VENDAITEM I WHERE "
                   "I.NOTA_FISCAL=VENDA.NOTA_FISCAL) FROM VENDA ORDER BY NOTA_FISCAL"),
              QStringList({"500|S|RUA A, 10|9999-0000|MARIA|45|2", "501|S|RUA B, 20|8888-0000|JOSE|8|1",
                           "12|NULL|NULL|NULL|NULL|5|1"}));
    // A later pass: the largest open delivery number plus one.
    Order(0, {{1, 1, 5}}, 1, "ana", "rua c", "");
    ASSERT_EQ(Import().Orders, 1);
    EXPECT_EQ(Value("SELECT MAX(NOTA_MESA) FROM VENDA").toInt(), 502);
}

// The kind and the substitution flag choose among the company's four pairs, while a product's own
// codes come before them.
TEST_F(ImporterTest, ALineTakesItsTaxCodesByTheProductsKind)
{
    // With substitution switched on, product 8 would take 5.405 and 500 from the company; its own
    // codes must still win.
    Exec("UPDATE PRODUTOS SET PROD_SUBST='S' WHERE COD_PRODUTO=8");
    struct TCase {
        int Produto;
        const char* Cfop;
        const char* Cst;
    } cases[] = {
        {2, "5.102", "102"}, // ordinary
        {5, "5.405", "500"}, // ordinary with substitution
        {6, "5.101", "101"}, // industrialised
        {7, "5.401", "201"}, // industrialised with substitution
        {8, "5.102", "060"}, // its own, "5102" through the mask
    };
    // The order's lines and the expected rows are built in the same loop, so they stay in step
    // when a case is added.
    QList<TLine> lines;
    QStringList expected;
    for (const TCase& c : cases) {
        lines << TLine{c.Produto, 1, 10};
        expected << QString("%1|%2|%3").arg(c.Produto).arg(c.Cfop, c.Cst);
    }
    Order(12, lines);
    ASSERT_EQ(Import().Orders, 1);
    EXPECT_EQ(Rows("SELECT COD_PRODUTO, COD_CFOP, CST FROM VENDAITEM ORDER BY COD_VENDAITEM"), expected);
    // Product gives every product the same NCM, so one distinct row means that each line received
    // it.
    EXPECT_EQ(Rows("SELECT DISTINCT NCM FROM VENDAITEM"), QStringList("22021000"));
}

TEST_F(ImporterTest, CommissionAndTokensFollowTheEmployeeAndTheProduct)
{
    // For employee 1, 3 units at 2 tokens make 6 tokens and a bonus of 60, which is 200 per cent
    // of the line's 30. Product 2 has no rate of its own and takes the employee's 5.
    Order(12, {{9, 3, 30}, {9, 3, 0}, {2, 1, 40}}, 1);
    // Employee 2 has no bonus, so the same product keeps its 7.5 per cent but gets no tokens;
    // product 2 falls to the employee's 0.
    Order(13, {{9, 3, 30}, {2, 1, 40}}, 2);
    ASSERT_EQ(Import().Orders, 2);
    // product 9: 2 tokens a unit and its own 7.5 per cent; the employee 1 earns 5 on products and the
    // bonus, the employee 2 neither. A line of no value keeps its tokens at 0 per cent.
    EXPECT_EQ(Rows("SELECT COD_PRODUTO, TIPOVENDAITEM, PC_COMISSAO, FICHAS, VL_COMISSAO_BONUS, PC_COMISSAO_BONUS "
                   "FROM VENDAITEM ORDER BY COD_VENDAITEM"),
              QStringList({"9|PRODUTO|7,5|6|60|200", "9|PRODUTO|7,5|6|60|0", "2|PRODUTO|5|NULL|NULL|NULL",
                           "9|NULL|7,5|NULL|NULL|NULL", "2|NULL|0|NULL|NULL|NULL"}));
}

// Gross is the sale's 10 plus the order's 20; the cancelled 40 is left out. The promotion takes 4,
// leaving 26, and the 4 already paid leave 22 to pay.
TEST_F(ImporterTest, TheTotalsLeaveOutCancelledLinesAndWhatWasPaidOfTheBill)
{
    const int open = OpenSale(12, 1, 0, 10);
    Exec("UPDATE VENDA SET NOTA_TOT_REC_PARCIAL=4 WHERE NOTA_FISCAL=?", {open});
    // Cancelled in full: 1 unit sold and 1 cancelled. The row stays in the sale, so the totals
    // have to skip it.
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_PRODUTO, CODIGO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, DESCONTO, "
         "VL_VENDIDO, QTDECANCELADA) VALUES (?, 2, '2', 'FILE A PARMEGIANA', 1, 40, 40, 0, 40, 1)",
         {open});
    // The name given with the order is also written, in capitals, to a sale that was already open.
    Order(12, {{3, 2, 20}}, 1, "janela");
    ASSERT_EQ(Import().Orders, 1);
    EXPECT_EQ(Rows("SELECT TOTAL_BRUTO, TOTAL_DESCONTO, DESCONTO_PRODUTOS, TOTAL_LIQUIDO, NOTA_TOT_RESTANTE, "
                   "NOTA_IDENTIFICACAO FROM VENDA"),
              QStringList("30|4|4|26|22|JANELA"));
}
