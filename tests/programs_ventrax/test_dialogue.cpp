// The ordering dialogue on the simulated terminals against the test database: the keys a waiter
// types, what the terminal shows and the rows an order leaves.

#include "VentraxFixture.h"

namespace {
// The carriage return is the Enter key, so this scans the product and confirms it.
const QByteArray kSoda = "7891000100103\r";
}

TEST_F(VentraxTest, DialogueScripts)
{
    struct Case {
        const char* name;
        QByteArray keys;
        // Each text must equal one whole write to the display, in the order given.
        QStringList shown;  // texts that reached the display on the way
        QStringList screen; // lines the display ends with (each one present)
        QStringList rows;   // mesa|mesacomanda|qtde|unit|valor|produto
    };
    // A script reads as Enter to leave the welcome, the comanda, the table (a bare Enter for
    // none), the product and the quantity. One more Enter stores the item, and another at the
    // empty product prompt sends the order; \x7f is cancel. Totals are rounded to cents, with 0.25
    // x 4.5 = 1.125 stored as 1.13. The limit of 1000,00 is itself allowed: 2,5 x 400 passes and 3
    // x 400 = 1200 fails.
    const Case cases[] = {
        {"comanda 12, no table, a barcode, quantity 2",
         "\r12\r\r" + kSoda + "2\r\r\r",
         {"Quantidade:", "Quantidade:2\r\n\r\n", "Produto:REFRIGERANTE", " LATA 350ML"},
         {"Enviado com Sucesso!", "Comanda: 12", "Mesa: ", "Quantidade: 2", "Produto: REFRIGERANT\rE LATA 350ML"},
         {"12|NULL|2|4.5|9|1"}},
        {"the price to three decimals, the total to two",
         "\r12\r\r7890000000099\r2\r\r\r",
         {},
         {"Enviado com Sucesso!"},
         {"12|NULL|2|2.346|4.69|9"}},
        {"an unknown barcode", "\r12\r\r7899999999999\r", {}, {"Produto nao", "Localizado!"}, {}},
        {"an inactive product is not found", "\r12\r\r7890000000088\r", {}, {"Produto nao", "Localizado!"}, {}},
        {"after not found, a key asks for the product again",
         "\r12\r\r7899999999999\r\r",
         {},
         {"Comanda: 12", "Produto:"},
         {}},
        {"a weighed barcode proposes its weight",
         "\r12\r\r2000123012345\r\r\r\r",
         {"Quantidade: 1,234"},
         {"Enviado com Sucesso!"},
         {"12|NULL|1.234|10|12.34|2"}},
        {"a weighed barcode of a BL product proposes a count",
         "\r12\r\r2000456000039\r\r\r\r",
         {"Quantidade: 3,000"},
         {"Enviado com Sucesso!"},
         {"12|NULL|3|2|6|3"}},
        {"cancel drops a proposed weight",
         "\r12\r\r2000123012345\r\x7f\r",
         {"Quantidade: 1,234"},
         {"Mirav Rivurudi", "Bem Vindo -> ENTER"},
         {}},
        {"a six-digit table is asked again, five digits are accepted",
         "\r12\r123456"
         "12345\r" +
             kSoda + "2\r\r\r",
         {"Mesa:", "Mesa:"},
         {"Mesa: 12345"},
         {"12|12345|2|4.5|9|1"}},
        {"an eight-digit comanda ends by itself",
         "\r12345678\r" + kSoda + "1\r\r\r",
         {"Mesa:"},
         {"Comanda: 12345678"},
         {"12345678|NULL|1|4.5|4.5|1"}},
        {"a nine-character quantity is stored as 1",
         "\r12\r\r" + kSoda + "123456789\r\r\r",
         {"Quantidade:123456789\r\n\r\n"},
         {"Enviado com Sucesso!"},
         {"12|NULL|1|4.5|4.5|1"}},
        {"a quantity with a comma or a point",
         "\r12\r\r" + kSoda + "1,5\r\r" + kSoda + "0.25\r\r\r",
         {},
         {"2", "Produtos Enviados"},
         {"12|NULL|1.5|4.5|6.75|1", "12|NULL|0.25|4.5|1.13|1"}},
        {"3 x 400 is above 1000,00 and fails the order",
         "\r12\r\r7890000000400\r3\r\r\r",
         {},
         {"Falha transmitir.", "Lance novamente!"},
         {}},
        {"2,5 x 400 is 1000,00 and goes",
         "\r12\r\r7890000000400\r2,5\r\r\r",
         {},
         {"Enviado com Sucesso!"},
         {"12|NULL|2.5|400|1000|4"}},
        {"a quantity that is not a number fails the order",
         "\r12\r\r" + kSoda + "DOIS\r\r\r",
         {},
         {"Falha transmitir.", "Lance novamente!"},
         {}},
        {"cancel at Produto: with two items drops both",
         "\r12\r\r" + kSoda + "1\r\r" + kSoda + "1\r\r\x7f",
         {},
         {"Mirav Rivurudi", "Bem Vindo -> ENTER"},
         {}},
        {"three items show their count",
         "\r12\r7\r" + kSoda + "1\r\r" + kSoda + "2\r\r" + kSoda + "3\r\r\r",
         {},
         {"Enviado com Sucesso!", "Comanda: 12", "Mesa: 7", "3", "Produtos Enviados"},
         {"12|7|1|4.5|4.5|1", "12|7|2|4.5|9|1", "12|7|3|4.5|13.5|1"}},
        {"an empty first product goes back to the welcome", "\r12\r\r\r", {}, {"Bem Vindo -> ENTER"}, {}},
        {"a product without a unit goes on to the quantity",
         "\r12\r\r7890000000077\r2\r\r\r",
         {"Quantidade:"},
         {"Enviado com Sucesso!"},
         {"12|NULL|2|3|6|7"}},
        {"cancel at Comanda: goes back to the welcome", "\r\x7f", {}, {"Bem Vindo -> ENTER"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves all the cases, so rows, display history and waiting items are cleared
        // before each. Start then brings the terminals back to the welcome, even when the last
        // case stopped in the middle of a dialogue.
        db->Database()->ExecSQL("DELETE FROM CAD_VENDAMOBILE");
        db->Database()->ExecSQL("DELETE FROM CAD_IMPRIMEMOBILE");
        simulator.ClearTranscript();
        terminals->Pending.clear();
        Start();
        Keys(0, c.keys);
        const QStringList shown = Shown(0);
        // The search goes on behind the last match, so "Mesa:" listed twice needs two separate
        // writes. A text that is not found leaves the position alone, and the texts after it are
        // still checked.
        int from = 0;
        for (const QString& text : c.shown) {
            const qsizetype at = shown.indexOf(text, from);
            EXPECT_GE(at, 0) << "not shown: " << text.toStdString() << " in " << shown.join(" / ").toStdString();
            from = at < 0 ? from : int(at) + 1;
        }
        for (const QString& line : c.screen)
            EXPECT_TRUE(Lines(0).contains(line))
                << line.toStdString() << " not in " << Lines(0).join(" / ").toStdString();
        EXPECT_EQ(Rows(), c.rows);
        // However many items a case has, they go out as one order, and a case that stores no rows
        // must leave no order behind either.
        EXPECT_EQ(Orders(), c.rows.isEmpty() ? 0 : 1);
        EXPECT_TRUE(terminals->Pending.empty()) << "sent, failed or dropped: nothing waits";
    }
}

// The waiting items of all terminals share one list. Sending or failing must take out those of the
// sending terminal and leave the rest in place.
TEST_F(VentraxTest, ItemsWaitInEntryOrderAndAFailedSendKeepsTheOthers)
{
    Start();
    simulator.PushKeys(1, "\r7\r\r" + kSoda + "1\r\r");
    // 3 x 400 is above the limit, but the item is accepted into the list; the refusal comes when
    // the order is sent.
    simulator.PushKeys(0, "\r12\r\r7890000000400\r3\r\r");
    Run();
    ASSERT_EQ(terminals->Pending.size(), 2u);
    // Terminal 1 typed one key less, so its item came first.
    EXPECT_EQ(ventrax::ItemLine(terminals->Pending[0]), QString("1 Quantidade: 1 Codigo: 1 Valor: 4,5"));
    // The line begins with the terminal's number, and Valor is the unit price: 400, not 1200.
    EXPECT_EQ(ventrax::ItemLine(terminals->Pending[1]), QString("0 Quantidade: 3 Codigo: 4 Valor: 400"));
    Keys(0, "\r");
    EXPECT_TRUE(Lines(0).contains("Falha transmitir."));
    EXPECT_EQ(Rows(), QStringList());
    ASSERT_EQ(terminals->Pending.size(), 1u);
    EXPECT_EQ(terminals->Pending[0].Terminal, 1);
    Keys(1, "\r");
    EXPECT_EQ(Rows(), QStringList({"7|NULL|1|4.5|4.5|1"}));
}

// If the terminals shared the product being entered, the soda and the juice would change places or
// prices here.
TEST_F(VentraxTest, TwoTerminalsEnteringInTurnKeepTheirOwnProducts)
{
    Start();
    // Both at once: every pass takes one step on each terminal.
    simulator.PushKeys(0, "\r10\r\r" + kSoda + "2\r\r\r");
    // This script is one key longer than the other, so terminal 0 sends first and its order leads
    // in Rows. The total is 4 x 7.25 = 29.
    simulator.PushKeys(5, "\r20\r3\r7890000000066\r4\r\r\r");
    Run();
    EXPECT_EQ(Rows(), QStringList({"10|NULL|2|4.5|9|1", "20|3|4|7.25|29|6"}));
    EXPECT_EQ(Orders(), 2);
    EXPECT_TRUE(Lines(0).contains("Enviado com Sucesso!"));
    EXPECT_TRUE(Lines(5).contains("Enviado com Sucesso!"));
}

TEST_F(VentraxTest, TheScaleIsAskedAgainAfter250Passes)
{
    Start();
    // The product is sold by KG, so the terminal asks the scale for the quantity. The answer is
    // set to come late enough for one repeated request.
    simulator.SetScale(2, "1.5", 300);
    Keys(2, "\r12\r\r7890000000050\r");
    EXPECT_TRUE(Lines(2).contains("Aguardando Peso..."));
    EXPECT_EQ(simulator.SerialOut(2), QByteArray(1, 0x05));
    // The loop stops as soon as the weight is on the display, and 400 passes at most keep it from
    // running forever.
    for (int pass = 0; pass < 400 && !Shown(2).contains("Quantidade:1.5"); ++pass) terminals->Pass();
    EXPECT_EQ(simulator.SerialOut(2), QByteArray(2, 0x05)) << "asked again once after 250 passes";
    EXPECT_EQ(Lines(2), QStringList({"Produto:QUEIJO MUSSARELA", "Quantidade:1.5"}));
    // The weight needs no Enter of its own: the first one stores the item and the second sends it.
    // 1.5 x 50 = 75.
    Keys(2, "\r\r");
    EXPECT_EQ(Rows(), QStringList({"12|NULL|1.5|50|75|5"}));
}

// Cancelling while the scale is awaited gives up the weight but keeps the product, unlike
// cancelling a weight proposed by a barcode, which goes back to the welcome. The typed 0,750 is
// stored as 0.75, and 0.75 x 50 = 37.5.
TEST_F(VentraxTest, ACancelledWeighingTakesATypedQuantity)
{
    Start();
    simulator.SetScale(2, "1.5", -1);
    Keys(2, "\r12\r\r7890000000050\r\x7f");
    EXPECT_TRUE(Lines(2).contains("Quantidade:"));
    Keys(2, "0,750\r\r\r");
    EXPECT_EQ(Rows(), QStringList({"12|NULL|0.75|50|37.5|5"}));
}
