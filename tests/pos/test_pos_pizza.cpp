// The pizza builder: its prices from CAD_PRECOPIZZA as one table, the flavour search against
// the database, its limits and checks, and the point of sale's pizza line written from it.

#include "PosFixture.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/RemoveSaborU.h"
#include "pos/SelecionaSaborTecladoU.h"
#include "pos/cadMontaPizzaRules.h"
#include "pos/cadMontaPizzaU.h"

#include <QMap>

namespace {

namespace R = cadMontaPizzaRules;

// Checks R::PizzaTotal without a database or a form. The prices come through a callback that takes
// a column name, so each case shows which columns were picked and how they were added up.
TEST(PizzaPrices, OneTableOfCompositions)
{
    // Every column has a different value, so a total built from the wrong column does not match by
    // accident. Keep the values distinct when adding one.
    const QMap<QString, double> table = {{"PRECOPIZZA_G", 35},          {"PRECOPIZZA_ENT_G", 38},
                                         {"PRECOPIZZA_G_E", 45},        {"PRECOPIZZA_G_DOCE", 41},
                                         {"PRECOPIZZA_M", 25},          {"PRECOPIZZA_M_E", 33},
                                         {"PRECOPIZZA_M_DOCE", 29},     {"PRECOPIZZA_EG_DOCE", 52},
                                         {"PRECOPIZZA_EG", 48},         {"PRECOPIZZA_E", 30},
                                         {"PRECOPIZZA_BORDA", 5},       {"PRECOPIZZA_BORDA_E", 8},
                                         {"PRECOPIZZA_12M", 60},        {"PRECOPIZZA_12M_E", 70},
                                         {"PRECOPIZZA_BORDA12M", 10},   {"PRECOPIZZA_BORDA12M_E", 14},
                                         {"PRECOPIZZA_1M", 100},        {"PRECOPIZZA_1M_E", 120},
                                         {"PRECOPIZZA_BORDAMETRO", 18}, {"PRECOPIZZA_BORDAMETRO_E", 22},
                                         {"PRECOPIZZA_ENT_BORDA", 6},   {"PRECOPIZZA_ENT_E", 32}};
    // A column absent from the table reads as 0 and raises no error, so a misspelt column name
    // shows up only as a total that is too low.
    const R::TPriceColumn price = [&table](const QString& c) { return table.value(c, 0); };
    // The flags are positional: metro, doce, borda, especial, promo, then quantity and delivery.
    // The defaults describe one plain pizza at counter prices.
    auto pizza = [](QString size, bool metro = false, bool doce = false, bool borda = false, bool especial = false,
                    bool promo = false, int quantity = 1, bool delivery = false) {
        R::TPizzaChoice c;
        c.Size = size;
        c.Metro = metro;
        c.Doce = doce;
        c.Borda = borda;
        c.Especial = especial;
        c.Promocional = promo;
        c.Quantity = quantity;
        c.DeliveryPrices = delivery;
        return c;
    };
    // Worked totals: three with border are (35 + 5) x 3 = 120. A special G with border takes both
    // special columns, 45 + 8 = 53, and the special half metre 70 + 14 = 84. A promotional G does
    // not pay its border, so two cost 2 x 35 = 70, and for delivery one costs 38 without the 6.
    // The promotional special metre does pay one: 120 + 18 = 138, with the plain metre border.
    // Without a size, the promotional pizza takes PRECOPIZZA_E, 30.
    const struct {
        const char* what;
        R::TPizzaChoice choice;
        double total;
    } cases[] = {
        {"G at the counter", pizza("G"), 35},
        {"G for delivery", pizza("G", false, false, false, false, false, 1, true), 38},
        {"special wins over sweet", pizza("M", false, true, false, true), 33},
        {"sweet EG", pizza("EG", false, true), 52},
        {"promotional G with border, twice", pizza("G", false, false, true, false, true, 2), 70},
        {"promotional delivery with border", pizza("G", false, false, true, false, true, 1, true), 38},
        {"special border", pizza("G", false, false, true, true), 53},
        {"three at 40,00", pizza("G", false, false, true, false, false, 3), 120},
        {"half a metre, border, special", pizza("1/2m", true, false, true, true), 84},
        {"a metre, border, special and promotional", pizza("1m", true, false, true, true, true), 138},
        {"a metre, sweet counts nothing", pizza("1m", true, true), 100},
        {"promotional without a size", pizza("", false, false, false, false, true), 30},
    };
    for (const auto& c : cases) {
        const auto total = R::PizzaTotal(c.choice, price);
        // An empty optional must stop the test here, because the next line dereferences it.
        ASSERT_TRUE(total.has_value()) << c.what;
        EXPECT_EQ(*total, rtl::Currency(c.total)) << c.what;
    }
    // No size means no price at all, which is different from a price of 0. Border and special do
    // not make up for the missing size, with or without the metre.
    EXPECT_FALSE(R::PizzaTotal(pizza(""), price).has_value());
    EXPECT_FALSE(R::PizzaTotal(pizza("", true, false, true, true), price).has_value());
}

// Adds one price row, six flavours and two pizza products to the point of sale fixture. The tests
// below rely on these exact values.
class PizzaTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        // PRECOPIZZA_ENT_EG is 0 on purpose: the last test needs a size that can be chosen but has
        // no delivery price. G costs 35 at the counter and 38 for delivery, which tells the two
        // price lists apart.
        st.Exec("INSERT INTO CAD_PRECOPIZZA (PRECOPIZZA_CODIGO, PRECOPIZZA_G, PRECOPIZZA_BORDA, PRECOPIZZA_ENT_G, "
                "PRECOPIZZA_ENT_EG, "
                "PRECOPIZZA_12M, PRECOPIZZA_1M) VALUES (1, 35, 5, 38, 0, 60, 100)");
        // Codes 12 and 120 share their first digits, so a search for 12 that matched by prefix
        // would list two rows. CALABRESA and CÁLABRIA differ in the accent, for the folded text
        // search.
        const char* flavours[] = {"(1, 'CALABRESA')",   "(2, 'MUSSARELA')", "(3, 'CÁLABRIA ESPECIAL')",
                                  "(12, 'PORTUGUESA')", "(120, 'FRANGO')",  "(7, 'ATUM')"};
        for (const char* f : flavours)
            st.Exec(QStringLiteral("INSERT INTO CAD_SABOR (SABOR_CODIGO, SABOR_DESCRICAO) VALUES ") + f);
        // Both products have price 0, so any value on their sale lines has to come from the
        // builder. Ringing 700 opens it with counter prices, 701 with delivery prices.
        Product(20, 700, "", "PIZZA", 0, 0, "SERVIÇO");
        Product(21, 701, "", "PIZZA ENTREGA", 0, 0, "SERVIÇO");
    }
    // The search dialog of the next "+1": the flavour typed into "Sabor Selecionado" and OK.
    static void NextFlavour(const QString& flavour)
    {
        // This only queues the answer, so it must be called before the key or button that opens
        // the dialog. The text goes straight into the selection field, bypassing the search, so it
        // need not be a row of CAD_SABOR.
        vcltest::ExpectModal<TSelecionaSaborTecladoF>([flavour](TSelecionaSaborTecladoF& f) {
            f.editSelecionado->SetText(flavour);
            vcltest::Press(f.btnOK);
        });
    }
    // Reads the rows the list currently holds as "code description". The code is taken as
    // displayed, padded to two digits ("01"). The walk leaves the dataset cursor past the last
    // row.
    static QStringList Listed(TSelecionaSaborTecladoF& f)
    {
        QStringList rows;
        for (f.qrySabores->First(); !f.qrySabores->Eof(); f.qrySabores->Next())
            rows << f.qrySabores->FieldByName("SABOR_CODIGO")->DisplayText() + " " +
                        f.qrySabores->FieldByName("SABOR_DESCRICAO")->AsString();
        return rows;
    }
    // Reads one column of the product 20 line in the current sale. It is meaningful only while the
    // sale has a single such line; once a second pizza is rung, a check needs another condition to
    // find its row.
    QVariant Line(const QString& column)
    {
        return st.Value("SELECT " + column + " FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_PRODUTO = 20",
                        {screen->CurrentSale()});
    }
};

TEST_F(PizzaTest, FlavourSearchByCodeAndFoldedText)
{
    TSelecionaSaborTecladoF f(nullptr, st.db->Database());
    vcltest::ShowForm(&f);
    // With nothing typed, the search lists all six flavours.
    vcltest::FireTimer(f.Timer1);
    EXPECT_EQ(Listed(f).size(), 6);
    const struct {
        const char* typed;
        QStringList rows;
    } cases[] = {{"12", {"12 PORTUGUESA"}},
                 {"calab", {"01 CALABRESA", "03 CÁLABRIA ESPECIAL"}},
                 {"99999999999999", {}},
                 {"'%; drop", {}}};
    // Typing only starts the timer; its tick runs the search and stops it again. Digits are
    // matched as a whole code, so "12" leaves out 120. The fourteen-digit number does not fit a
    // 32-bit integer and must give an empty list, not an error, and the quote must be searched as
    // plain text.
    for (const auto& c : cases) {
        f.editLocalizar->SetFocus();
        f.editLocalizar->SetText(QString());
        vcltest::Type(f.editLocalizar, c.typed);
        ASSERT_TRUE(f.Timer1->Enabled()) << c.typed;
        vcltest::FireTimer(f.Timer1);
        EXPECT_FALSE(f.Timer1->Enabled());
        EXPECT_EQ(Listed(f), c.rows) << c.typed;
    }
    // Enter in the list takes the flavour with a blank to go on typing; Enter there chooses it trimmed.
    f.editLocalizar->SetText("MUSS");
    vcltest::FireTimer(f.Timer1);
    vcltest::PressKey(f.editLocalizar, VK_RETURN);
    EXPECT_TRUE(f.gridSabores->Focused());
    vcltest::PressKey(f.gridSabores, VK_RETURN);
    EXPECT_EQ(f.editSelecionado->Text(), "MUSSARELA ");
    EXPECT_TRUE(f.editSelecionado->Focused());
    vcltest::Type(f.editSelecionado, "SEM CEBOLA");
    vcltest::PressKey(f.editSelecionado, VK_RETURN);
    EXPECT_EQ(f.ChosenFlavour, "MUSSARELA SEM CEBOLA");
}

TEST_F(PizzaTest, BuilderLimitsAndChecks)
{
    TcadMontaPizzaF b(nullptr, st.db->Database());
    vcltest::ShowForm(&b);
    // Each expected message is queued before the press that raises it. No size is chosen yet
    // either, so this also fixes the order of the checks: flavours first, then size.
    vcltest::ExpectDialog("Não há sabores!");
    vcltest::Press(b.btnMenosSabor);
    vcltest::ExpectDialog("Favor escolher os sabores!");
    vcltest::Press(b.btnOK);
    for (const char* f : {"CALABRESA", "ATUM", "FRANGO", "MUSSARELA", "PORTUGUESA"}) {
        NextFlavour(f);
        vcltest::Press(b.btnMaisSabor);
    }
    EXPECT_EQ(b.lblTotalSabores->Caption(), "5");
    // No flavour is queued for this sixth press: the limit answers before the search dialog would
    // open.
    vcltest::ExpectDialog("Máximo 5 sabores!");
    vcltest::Press(b.btnMaisSabor);
    EXPECT_EQ(b.Flavours.size(), 5);
    // The removal dialog: captions by slot, the second removed; an empty slot removes nothing.
    vcltest::ExpectModal<TRemoveSaborF>([](TRemoveSaborF& r) {
        EXPECT_EQ(r.sabor2->Caption(), "ATUM");
        vcltest::Press(r.sabor2);
    });
    vcltest::Press(b.btnMenosSabor);
    // The remaining flavours close up, so FRANGO moves to the second slot and the fifth becomes
    // the empty one pressed next.
    EXPECT_EQ(b.Flavours, QStringList({"CALABRESA", "FRANGO", "MUSSARELA", "PORTUGUESA"}));
    vcltest::ExpectModal<TRemoveSaborF>([](TRemoveSaborF& r) { vcltest::Press(r.sabor5); });
    vcltest::Press(b.btnMenosSabor);
    EXPECT_EQ(b.lblTotalSabores->Caption(), "4");

    // Four flavours are still chosen, so the check now gets as far as the size. F4 on the button
    // acts like pressing it.
    vcltest::ExpectDialog("Favor selecionar um tamanho!");
    vcltest::PressKey(b.btnOK, VK_F4);
    // A border flavour selects the border; "NÃO" empties it.
    vcltest::Type(b.editSaborBorda, "catupiry");
    EXPECT_EQ(b.editSaborBorda->Text(), "CATUPIRY");
    EXPECT_TRUE(b.Borda);
    EXPECT_EQ(b.btnBordaSim->Color(), clLime);
    EXPECT_EQ(b.btnBordaNao->Color(), TColor(0xF3C4A7));
    vcltest::Press(b.btnBordaNao);
    EXPECT_TRUE(b.editSaborBorda->Text().isEmpty());
    EXPECT_FALSE(b.Borda);
    // A size chosen before the switch to the metre is dropped: "OK" asks for one of the metre.
    vcltest::Press(b.SizeButtons[2]);
    EXPECT_EQ(b.lblValorTotal->Caption(), "35,00");
    vcltest::Press(b.btnMetroSim);
    EXPECT_EQ(b.lblTamanho->Caption(), "TAM:");
    EXPECT_EQ(b.SizeButtons[0]->Caption(), "1/2m");
    EXPECT_EQ(b.SizeButtons[1]->Caption(), "1m");
    EXPECT_FALSE(b.SizeButtons[2]->Visible());
    vcltest::ExpectDialog("Favor selecionar um tamanho!");
    vcltest::Press(b.btnOK);
    EXPECT_FALSE(b.Confirmed);
    vcltest::Press(b.SizeButtons[1]);
    EXPECT_EQ(b.lblValorTotal->Caption(), "100,00");
    // Switching back drops the chosen size too, so a metre size cannot stay behind under the
    // normal captions.
    vcltest::Press(b.btnMetroNao);
    EXPECT_EQ(b.SizeButtons[4]->Caption(), "EP");
    EXPECT_TRUE(b.SizeText().isEmpty());
}

TEST_F(PizzaTest, ThePizzaLineOfThePointOfSale)
{
    Open();
    // The script must be queued before Ring, which opens the builder and runs it to its end. Here
    // "+" typed on the OK button opens the flavour search, as the button for adding flavours does.
    vcltest::ExpectModal<TcadMontaPizzaF>([this](TcadMontaPizzaF& b) {
        EXPECT_FALSE(b.DeliveryPrices);
        for (const char* f : {"CALABRESA", "MUSSARELA SEM CEBOLA", "ATUM"}) {
            NextFlavour(f);
            vcltest::Type(b.btnOK, "+");
        }
        vcltest::Press(b.SizeButtons[2]);
        vcltest::Press(b.btnQtdeMais);
        vcltest::Press(b.btnQtdeMais);
        // Typing a border flavour also turns the border on, which gives 35 + 5 = 40 for each pizza
        // and 120 for the three.
        vcltest::Type(b.editSaborBorda, "CHEDDAR");
        vcltest::Type(b.memoObs, "bem assada");
        EXPECT_EQ(b.lblValorTotal->Caption(), "120,00");
        EXPECT_FALSE(vcltest::SavePng(&b, "pizza_tres_sabores").isEmpty());
        vcltest::PressKey(b.btnOK, VK_F4);
    });
    Ring("700");
    ASSERT_EQ(Lines(), 1);
    EXPECT_EQ(Line("SERVICO").toString(), "PIZZA");
    EXPECT_EQ(Line("QTDE").toDouble(), 3);
    EXPECT_EQ(Line("VL_UNIT").toDouble(), 40);
    EXPECT_EQ(Line("VL_VENDIDO").toDouble(), 120);
    EXPECT_EQ(Line("VL_BRUTO").toDouble(), 120);
    EXPECT_EQ(Line("PIZZA_TOTALSABORES").toInt(), 3);
    EXPECT_EQ(Line("PIZZA_SABOR2").toString(), "MUSSARELA SEM CEBOLA");
    // Unused flavour slots stay null, and so does PIZZA_PROMOCIONAL below, whereas PIZZA_METRO is
    // written as "N".
    EXPECT_TRUE(Line("PIZZA_SABOR4").isNull());
    EXPECT_EQ(Line("PIZZA_TAMANHO").toString(), "G");
    EXPECT_EQ(Line("PIZZA_BORDA").toString(), "S");
    EXPECT_EQ(Line("PIZZA_METRO").toString(), "N");
    EXPECT_EQ(Line("PIZZA_SABORBORDA").toString(), "CHEDDAR");
    EXPECT_EQ(Line("PIZZA_OBS").toString(), "BEM ASSADA");
    EXPECT_TRUE(Line("PIZZA_PROMOCIONAL").isNull());
    EXPECT_DOUBLE_EQ(Sale("TOTAL_LIQUIDO").toDouble(), 120);

    // Half a metre keeps "1/2" as its size.
    vcltest::ExpectModal<TcadMontaPizzaF>([](TcadMontaPizzaF& b) {
        NextFlavour("ATUM");
        vcltest::Press(b.btnMaisSabor);
        vcltest::Press(b.btnMetroSim);
        vcltest::Press(b.SizeButtons[0]);
        vcltest::Press(b.btnOK);
    });
    Ring("700");
    // Two lines of product 20 now exist, so the row is found by its value, 60, the half metre
    // without border. The "m" of the caption is not stored; PIZZA_METRO carries that as "S".
    EXPECT_EQ(st.Value("SELECT PIZZA_TAMANHO || PIZZA_METRO FROM VENDAITEM WHERE NOTA_FISCAL = ? AND VL_VENDIDO = 60",
                       {screen->CurrentSale()})
                  .toString(),
              "1/2S");

    // Delivery prices: "EG" costs 0 there, so "OK" closes unconfirmed and nothing is stored;
    // a builder closed by other means stores nothing either.
    vcltest::ExpectModal<TcadMontaPizzaF>([](TcadMontaPizzaF& b) {
        EXPECT_TRUE(b.DeliveryPrices);
        NextFlavour("FRANGO");
        vcltest::Press(b.btnMaisSabor);
        vcltest::Press(b.SizeButtons[3]);
        vcltest::Press(b.btnOK);
        EXPECT_FALSE(b.Confirmed);
    });
    Ring("701");
    vcltest::ExpectModal<TcadMontaPizzaF>([](TcadMontaPizzaF& b) { b.Close(); });
    Ring("701");
    // Still the two counter lines, 120 + 60 = 180.
    EXPECT_EQ(Lines(), 2);
    EXPECT_DOUBLE_EQ(Sale("TOTAL_LIQUIDO").toDouble(), 180);

    vcltest::ExpectModal<TcadMontaPizzaF>([](TcadMontaPizzaF& b) {
        NextFlavour("FRANGO");
        vcltest::Press(b.btnMaisSabor);
        vcltest::Press(b.SizeButtons[2]);
        vcltest::Press(b.btnOK);
    });
    Ring("701");
    // The two earlier attempts stored nothing, so this is the only line of product 21. Its 38 is
    // the delivery price of G, not the 35 of the counter.
    EXPECT_EQ(
        st.Value("SELECT VL_VENDIDO FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_PRODUTO = 21", {screen->CurrentSale()})
            .toDouble(),
        38);
}

} // namespace
