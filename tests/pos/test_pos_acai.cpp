// The açaí cup builder on screen: its slots filled from the ingredients, the clicks on types,
// sizes and slots as sequences, the quantity, and stored cups reopened through the point of sale.

#include "PosFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/vcl/ComCtrls.h"
#include "pos/cadAcaiU.h"
#include "pos/cadCancelaItemMercadoU.h"

namespace acai_screen_test {

namespace R = ::cadAcaiRules;

// Fixture for the cup builder alone: SetUp loads one price row and a set of ingredients chosen so
// that slot positions, presets and totals can be worked out by hand, and New shows a fresh form on
// that database. Tests drive it by button name through Click and read the result from captions and
// colours. A changed ingredient or price shifts slots and sums in the tests below, those of the
// reopening fixture included.
class AcaiTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        // Variants of one size have prices of their own, so a total tells which was used: the 400
        // ml bowl costs 14 or 16 fit, the pot 30 or 35, the fruit salad 10 or 11 at 383 ml. Free
        // limits are 6 items, 2 for Sorvete, 5 for the boat, and 3 items plus 2 fruits for the
        // salad.
        st.Exec("INSERT INTO CAD_VLACAI (VLACAI_CODIGO, VLACAI_TIGELA350, VLACAI_TIGELA400, VLACAI_TIGELA700, "
                "VLACAI_TIGELA400_FIT, "
                "VLACAI_POTE1L, VLACAI_POTE1L_FIT, VLACAI_LIVRES, VLACAI_EXCEDENTE, VLACAI_LIVRES_SORVETE, "
                "VLACAI_EXCEDENTE_SORVETE, "
                "VLACAI_BARCA800, VLACAI_LIVRES_BARCA, VLACAI_EXCEDENTE_BARCA, VLACAI_SFRUTA, VLACAI_SFRUTA_383, "
                "VLACAI_LIVRES_ITENS_FRUTA, "
                "VLACAI_LIVRES_FRUTA, VLACAI_EXCEDENTE_FRUTA) VALUES (1, 12, 14, 20, 16, 30, 35, 6, 1, 2, 1, 30, 5, 2, "
                "10, 11, 3, 2, 1.5)");
        // Thirty free items inserted from the last: the first 24 by description show.
        for (int i = 30; i >= 1; --i)
            Ingredient(QString("LIVRE %1").arg(i, 2, 10, QChar('0')), "LIVRES", i == 5 ? "SIM" : "NÃO");
        // Sorts ahead of the LIVRE names and takes livre1, so each of those sits one slot later:
        // LIVRE 01 is livre2, and LIVRE 05, the fitness one, is livre6.
        Ingredient("ABACAXI EM CUB", "LIVRES"); // 14 characters
        Ingredient("ABACAXI EM CUB", "COBERTURAS");
        // The fitness flag makes this a Sorvete preset (extra100_1); the tradic flag on MEL makes
        // that one a fruit salad preset (extra100_2).
        Ingredient("GRANOLA FIT", "ADIC.1,00", "SIM");
        Ingredient("MEL", "ADIC.1,00", "NÃO", "SIM");
        Ingredient("LEITE EM PO", "ADIC.2,00");
        Ingredient("CREME DE AVELA COM CACAU!", "ADIC.4,00"); // 25 characters
        // Same description in a second price category: the two stay separate slots, and the boat's
        // merged list shows both.
        Ingredient("CREME DE AVELA COM CACAU!", "ADIC.5,00");
        Ingredient("NINHO", "CREMES");
        Ingredient("CUPUACU", "CREMES");
        Ingredient("MORANGO", "FRUTAS", "NÃO", "SIM"); // presets cover free items and extras alone
        Ingredient("BANANA", "FRUTAS");
        Ingredient("UVA", "FRUTAS");
        Ingredient("KIWI", "frutas");
        Ingredient("FLOCOS", "SORVETES");
    }
    // Both flags default to NÃO, so an ingredient is a preset only where a call says so.
    void Ingredient(const QString& name, const QString& tipo, const QString& fitness = "NÃO",
                    const QString& tradic = "NÃO")
    {
        st.Exec("INSERT INTO CAD_INGREDIENTE (INGREDIENTE_DESCRICAO, INGREDIENTE_TIPO, INGREDIENTE_FITNESS, "
                "INGREDIENTE_TRADIC) VALUES "
                "(?, ?, ?, ?)",
                {name, tipo, fitness, tradic});
    }
    // Each call replaces the builder, so a reference from an earlier call dangles afterwards. The
    // quantity is set before the form is shown.
    TcadAcaiF& New(const QString& quantity = "1")
    {
        builder = std::make_unique<TcadAcaiF>(nullptr, st.db->Database());
        builder->FlatSpinEditInteger1->SetText(quantity);
        vcltest::ShowForm(builder.get());
        return *builder;
    }
    // A click on a button by its name, on its tab when it is a slot.
    static void Click(TcadAcaiF& b, const QString& name)
    {
        // The assertion leaves only this helper, not the calling test, so a mistyped name is
        // reported and the remaining clicks still run.
        TButton* button = b.Button(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        // A slot's tab is brought forward before the press, but only if the type in force shows
        // that tab; buttons that sit on no tab leave the active page alone.
        for (TTabSheet* tab : b.Tabs)
            if (button->Widget()->parentWidget() == tab && tab->TabVisible()) b.suiPageControl1->SetActivePage(tab);
        vcltest::Press(button);
    }
    // Selection is read from the button's colour, what the user sees, rather than from the form's
    // Selection.
    static bool Selected(TcadAcaiF& b, const QString& name) { return b.Button(name)->Color() == TColor(255); }
    static int Points(TcadAcaiF& b, const QString& name) { return b.Button(name)->Font().Size(); }
    std::unique_ptr<TcadAcaiF> builder;
};

TEST_F(AcaiTest, SlotsFilledFromTheIngredients)
{
    TcadAcaiF& b = New();
    EXPECT_EQ(b.Caption(), "Personalização de Açaí");
    EXPECT_EQ(b.ClientWidth(), 927);
    EXPECT_EQ(b.ClientHeight(), 646);
    EXPECT_EQ(b.Button("livre1")->Caption(), "ABACAXI EM CUB");
    EXPECT_EQ(b.Button("livre2")->Caption(), "LIVRE 01");
    EXPECT_EQ(b.Button("livre24")->Caption(), "LIVRE 23");
    EXPECT_EQ(b.Button("cobertura2")->Caption(), "---");
    // Point size depends on the category as well as on the caption's length: the same 14
    // characters get 8 among the free items and 9 among the toppings, and the same 25 get 8 in
    // extra3_1 and 7 in extra500_1. The 8 characters of LIVRE 01 keep 12.
    const struct {
        const char* slot;
        int points;
    } fonts[] = {{"livre1", 8}, {"cobertura1", 9}, {"extra3_1", 8}, {"extra500_1", 7}, {"livre2", 12}};
    for (const auto& f : fonts) EXPECT_EQ(Points(b, f.slot), f.points) << f.slot;
    // Empty categories keep their tabs hidden; "frutas" is not the category FRUTAS.
    EXPECT_FALSE(b.Tabs[R::Adic300]->TabVisible());
    EXPECT_TRUE(b.Tabs[R::Adic400]->TabVisible());
    EXPECT_EQ(b.Button("frutas4")->Caption(), "---");
    // A new cup: Açaí Natural on the Livres tab, no size, its prices and hints.
    EXPECT_TRUE(Selected(b, "tp1"));
    EXPECT_EQ(b.suiPageControl1->ActivePage(), b.Tabs[R::Livres]);
    EXPECT_EQ(b.Selection.Size, -1);
    EXPECT_EQ(b.Label7->Caption(), "Obs: R$ 1,00 a cada item");
    EXPECT_EQ(b.Label8->Caption(), "extra após 6 itens livres.");
    EXPECT_EQ(b.SizeLabels[3]->Caption(), "R$ 14,00");
    EXPECT_FALSE(b.SizeButtons[0]->Enabled());
    EXPECT_EQ(b.Label19->Caption(), "R$ 30,00");
    EXPECT_EQ(b.Label18->Caption(), "0,00");
    // OK is enabled although no size is chosen and the total is 0,00.
    EXPECT_TRUE(b.btnOK->Enabled());
}

TEST_F(AcaiTest, ClickSequencesGiveSelectionAndTotal)
{
    // The fruit salad row adds up as 11 for 383 ml, 1,00 for the preset MEL, 1,50 for the fourth
    // item beyond 3 free and 1,50 for the third fruit beyond 2 free: 15,00. Were MORANGO a preset
    // too, the click on frutas2 would untick it and the sum would be 13,50.
    const struct {
        const char* what;
        QStringList clicks;
        QStringList selected, unselected;
        const char* total;
    } cases[] = {
        {"an empty slot does nothing", {"tc400", "cobertura2"}, {"tc400"}, {"cobertura2"}, "14,00"},
        {"a selected size stays", {"tc400", "tc400"}, {"tc400"}, {}, "14,00"},
        {"another size moves", {"tc400", "tc700"}, {"tc700"}, {"tc400"}, "20,00"},
        {"slots toggle", {"tc400", "livre2", "livre2", "extra100_2"}, {"extra100_2"}, {"livre2"}, "15,00"},
        {"the same type again clears the cup",
         {"tc400", "livre2", "extra100_2", "cobertura1", "tp1"},
         {"tp1"},
         {"tc400", "livre2", "extra100_2", "cobertura1"},
         "0,00"},
        {"Sorvete again takes its presets again",
         {"tp2", "livre2", "livre6", "tp2"},
         {"tp2", "livre6", "extra100_1"},
         {"livre2"},
         "1,00"},
        {"Sorvete keeps the creams and takes the fitness presets",
         {"tp4", "cremes1", "cremes2", "tp1", "tc400", "livre2", "livre3", "livre4", "livre7", "extra100_2", "tp2"},
         {"tp2", "cremes1", "cremes2", "livre6", "extra100_1"},
         {"tp1", "tc400", "livre2", "livre3", "livre4", "livre7", "extra100_2"},
         "1,00"},
        {"the fruit salad's presets, its items and fruits beyond the free ones",
         {"tp4", "frutas1", "frutas2", "frutas3", "tc350", "livre2", "livre3", "livre4", "livre5"},
         {"tp4", "frutas3", "tc350", "extra100_2"},
         {"frutas4"},
         "15,00"},
        {"the pot under Sorvete at its own price", {"tp2", "pt1"}, {"pt1"}, {}, "36,00"},
        {"the boat with its extras of 2,00 as items",
         {"tp3", "livre2", "livre3", "livre4", "livre5", "extra200_1", "extra200_2"},
         {"tp3", "extra200_2"},
         {},
         "32,00"},
    };
    // A new form for each row, so no selection carries over from the row before.
    for (const auto& c : cases) {
        TcadAcaiF& b = New();
        for (const QString& click : c.clicks) Click(b, click);
        for (const QString& s : c.selected) EXPECT_TRUE(Selected(b, s)) << c.what << " " << s.toStdString();
        for (const QString& s : c.unselected) EXPECT_FALSE(Selected(b, s)) << c.what << " " << s.toStdString();
        // In the boat row the two creams of 4,00 and 5,00 count as plain items: 4 free items and 2
        // extras make 6, one beyond the 5 free, so 30 + 2 = 32,00. The pot under Sorvete is the
        // fit price 35 plus the preset GRANOLA FIT at 1,00.
        EXPECT_EQ(b.Label18->Caption(), c.total) << c.what;
        // The amount behind the caption must agree with it; the thousands point is removed before
        // the text is parsed.
        EXPECT_EQ(b.ValorTotal, rtl::StrToCurr(QString(c.total).remove('.'))) << c.what;
    }
}

TEST_F(AcaiTest, TypesRearrangeSizesAndTabs)
{
    // One form is used throughout, so each type is checked after a switch from another one,
    // including the return to tp1 that must undo the rearrangement.
    TcadAcaiF& b = New();
    Click(b, "tp4");
    EXPECT_EQ(b.Button("tc350")->Caption(), "383ml (M)");
    EXPECT_TRUE(b.Tabs[R::Cremes]->TabVisible() && b.Tabs[R::Frutas]->TabVisible());
    EXPECT_FALSE(b.Button("tc400")->Enabled());
    EXPECT_TRUE(b.Button("pt1")->Enabled()); // the pot whatever the type
    EXPECT_EQ(b.Label8->Caption(), "extra após 3 itens e 2 frutas");
    Click(b, "tp1");
    EXPECT_EQ(b.Button("tc350")->Caption(), "350ml (M)");
    EXPECT_FALSE(b.Tabs[R::Cremes]->TabVisible());

    // The boat leaves one ADIC tab with every ADIC ingredient; another type brings them all back.
    Click(b, "tp3");
    // Walks the ADIC tabs by their enum values, which must therefore stay consecutive from Adic100
    // to Adic500.
    for (int c = R::Adic100; c <= R::Adic500; ++c) EXPECT_EQ(b.Tabs[size_t(c)]->TabVisible(), c == R::Adic200) << c;
    EXPECT_EQ(b.Button("extra200_1")->Caption(), "CREME DE AVELA COM CACAU!");
    EXPECT_EQ(b.Button("extra200_4")->Caption(), "LEITE EM PO");
    EXPECT_EQ(b.Button("extra200_5")->Caption(), "MEL");
    EXPECT_FALSE(b.Button("tc400")->Enabled());
    // LEITE EM PO costs 2,00 elsewhere, but here it is the first of 5 free items, so the total
    // stays at the boat's 30,00.
    Click(b, "extra200_4");
    EXPECT_EQ(b.Label18->Caption(), "30,00");
    Click(b, "tp1");
    EXPECT_TRUE(b.Tabs[R::Adic100]->TabVisible() && b.Tabs[R::Adic400]->TabVisible() &&
                b.Tabs[R::Adic500]->TabVisible());
    // The 2,00 tab is back to its single ingredient, and the second slot, which held a cream in
    // the boat, is empty again.
    EXPECT_EQ(b.Button("extra200_1")->Caption(), "LEITE EM PO");
    EXPECT_EQ(b.Button("extra200_2")->Caption(), "---");
    EXPECT_EQ(Points(b, "extra500_1"), 7);
    // The extra3_ slots belong to the 4,00 category. With no size chosen the total is the extra
    // alone, which also shows that the boat's price and its ticked extra are gone.
    Click(b, "extra3_1");
    EXPECT_EQ(b.Label18->Caption(), "4,00");
    // The focus colour follows the selection as well: the ticked slot has a different one from its
    // unticked neighbour.
    EXPECT_EQ(b.Button("extra3_1")->property("ColorFocused").toInt(), 7105791);
    EXPECT_EQ(b.Button("extra3_2")->property("ColorFocused").toInt(), 15365376);
    EXPECT_EQ(b.Button("extra3_2")->Color(), TColor(16727710));
}

TEST_F(AcaiTest, QuantityAndObservation)
{
    TcadAcaiF& b = New();
    Click(b, "tc400");
    // FlatButton2 steps down and stops at 1; FlatButton1 steps up. Text that is no number counts
    // as 0, so "abc" stepped up gives 1, and an empty box stepped down is raised to 1.
    const struct {
        const char* text;
        TButton* TcadAcaiF::*button;
        const char* after;
        const char* total;
    } cases[] = {{"1", &TcadAcaiF::FlatButton2, "1", "14,00"},
                 {"1", &TcadAcaiF::FlatButton1, "2", "28,00"},
                 {"3", &TcadAcaiF::FlatButton2, "2", "28,00"},
                 {"abc", &TcadAcaiF::FlatButton1, "1", "14,00"},
                 {"", &TcadAcaiF::FlatButton2, "1", "14,00"}};
    // The form and its 400 ml bowl are kept between rows, but the text is set anew each time, so
    // no row depends on the quantity left by the last.
    for (const auto& c : cases) {
        b.FlatSpinEditInteger1->SetText(c.text);
        vcltest::Press(b.*c.button);
        EXPECT_EQ(b.FlatSpinEditInteger1->Text(), c.after) << c.text;
        EXPECT_EQ(b.Label18->Caption(), c.total) << c.text;
    }
    // Typed digits count at the next recomputation; an empty quantity gives 0,00.
    b.FlatSpinEditInteger1->SetText(QString());
    // Setting the text does not go through the buttons, so the exit handler is called directly to
    // recompute. Unlike a step, it leaves the empty quantity as it is.
    b.FlatSpinEditInteger1Exit(b.FlatSpinEditInteger1);
    EXPECT_EQ(b.Label18->Caption(), "0,00");
    b.suiPageControl1->SetActivePage(b.TabObs);
    vcltest::Type(b.FlatMemo1, "sem açúcar");
    EXPECT_EQ(b.FlatMemo1->Text(), "SEM AÇÚCAR");
}

// Adds stored cups to the fixture: Line and Cup write the rows of the current sale, and Reopen
// opens the builder on one of them. The sale number comes from the screen, so Open must run before
// either.
class AcaiReopenTest : public AcaiTest {
protected:
    // A cup line of the point of sale's current sale, reopened from the item screen's command.
    void Line(int item, QVariant cup, double quantity = 1)
    {
        // The price is a fixed 10, unlike any total the cups here give, so a line that was posted
        // again can be told from one left alone.
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, CODIGO, SERVICO, QTDE, VL_UNIT, "
                "VL_BRUTO, VL_VENDIDO, "
                "ACAI_CODIGO) VALUES (?, ?, 1, '45', 'AÇAÍ PERSONALIZADO', ?, 10, 10, 10, ?)",
                {screen->CurrentSale(), item, quantity, cup});
    }
    // The key serves as both cup key and line number, so a cup belongs to the line of the same
    // number. Extra columns and values are pasted into the SQL: both start with a comma, match in
    // number, and the values bring their own quotes. The quantity is fixed at 2, against the
    // line's default of 1, which shows where the builder took it from.
    void Cup(int key, const QString& type, const QString& size, const QString& columns = {}, const QString& values = {})
    {
        st.Exec("INSERT INTO CAD_ACAI (ACAI_CODIGO, NOTA_FISCAL, COD_VENDAITEM, ACAI_TIPO, ACAI_TAMANHO, ACAI_QTDE, "
                "ACAI_OBS" +
                    columns + ") VALUES (?, ?, ?, ?, ?, 2, 'SEM GELO'" + values + ")",
                {key, screen->CurrentSale(), key, type, size});
    }
    void Reopen(int item, std::function<void(TcadAcaiF&)> check)
    {
        // The rows were inserted behind the screen's back, so the query is reopened and the items
        // reloaded before the line can be found.
        screen->qryConsultaVendaAberta->Close();
        screen->qryConsultaVendaAberta->Open();
        screen->CarregaItens();
        // A reference to the shared request, not a copy: it is cleared first so that nothing from
        // an earlier command stays in it, then filled with this line's number and cup key.
        auto& line = cadCancelaItemMercado::Builder();
        line = {};
        line.Item = item;
        line.AcaiCode = st.Value("SELECT ACAI_CODIGO FROM VENDAITEM WHERE COD_VENDAITEM = ?", {item}).toInt();
        // The expectation is registered before the form is opened, since the checks run while it
        // is modal.
        vcltest::ExpectModal<TcadAcaiF>(check, mrCancel);
        PrincipalScreens::Open("TcadAcaiF", *main);
    }
};

TEST_F(AcaiReopenTest, StoredCupsOpenAsStored)
{
    cadAcai::RegisterScreens();
    Open();
    Line(1, 1);
    Cup(1, "SORVETE", "TIGELA 400 ML", ", ACAI_LIVRE2, ACAI_CREME1", ", 'LIVRE 01', 'NINHO'");
    Line(2, 2);
    Cup(2, "AÇAÍ NATURAL", "TIGELA 700 ML");
    Line(3, 3);
    Cup(3, "SALADA DE FRUTAS", "TIGELA 383 ML");
    // Key 99 matches no cup, and the quantity 3 differs from the 2 of the stored cups.
    Line(4, 99, 3); // its cup row is gone
    Reopen(1, [](TcadAcaiF& b) {
        EXPECT_TRUE(Selected(b, "tp2") && Selected(b, "tc400") && Selected(b, "livre2") && Selected(b, "cremes1"));
        // The stored row names only LIVRE 01 and NINHO; these two come from the type.
        EXPECT_TRUE(Selected(b, "livre6") && Selected(b, "extra100_1")); // the type's fitness presets
        EXPECT_FALSE(Selected(b, "tp1"));
        EXPECT_EQ(b.FlatSpinEditInteger1->Mirav_Value(), 2);
        EXPECT_EQ(b.FlatMemo1->Text(), "SEM GELO");
        EXPECT_EQ(b.Label18->Caption(), "34,00"); // (16 + 1,00) × 2: two free items
        // The builder holds the line's edit itself: the line list, a view, stays on the line as stored.
        EXPECT_EQ(cadVendaMercadoF->tbItens->State(), dsBrowse);
        EXPECT_EQ(cadVendaMercadoF->tbItens->FieldByName("COD_VENDAITEM")->AsInteger(), 1);
    });
    // Closed without "OK": the line is left as it was.
    EXPECT_EQ(screen->tbItens->State(), dsBrowse);
    Reopen(2, [](TcadAcaiF& b) { EXPECT_TRUE(Selected(b, "tp1") && Selected(b, "tc700")); });
    // The stored 383 ml bowl selects tc350: the fruit salad uses that button for its own size and
    // captions it accordingly.
    Reopen(3, [](TcadAcaiF& b) {
        EXPECT_TRUE(Selected(b, "tp4") && Selected(b, "tc350"));
        EXPECT_EQ(b.Button("tc350")->Caption(), "383ml (M)");
    });
    // Without a cup row the builder starts as for a new cup, with no size and no note, but takes
    // the quantity from the line.
    Reopen(4, [](TcadAcaiF& b) {
        EXPECT_TRUE(Selected(b, "tp1"));
        EXPECT_EQ(b.Selection.Size, -1);
        EXPECT_EQ(b.FlatSpinEditInteger1->Mirav_Value(), 3);
        EXPECT_EQ(b.FlatMemo1->Text(), "");
    });
}

// "OK" on a reopened cup rewrites its row and posts its line, keys kept.
TEST_F(AcaiReopenTest, OkRewritesTheReopenedCup)
{
    cadAcai::RegisterScreens();
    Open();
    Line(2, 2);
    Cup(2, "AÇAÍ NATURAL", "TIGELA 700 ML", ", ACAI_LIVRE2", ", 'LIVRE 01'");
    Reopen(2, [](TcadAcaiF& b) {
        Click(b, "livre1");
        // The stored LIVRE 01 had ticked this slot, so one click clears it.
        Click(b, "livre2"); // unticked
        vcltest::Press(b.btnOK);
        EXPECT_TRUE(b.Confirmado);
    });
    EXPECT_EQ(screen->tbItens->State(), dsBrowse);
    // Still one row: the cup was updated in place, not inserted again.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_ACAI").toInt(), 1);
    EXPECT_EQ(st.Value("SELECT ACAI_LIVRE1 FROM CAD_ACAI WHERE ACAI_CODIGO = 2").toString(), "ABACAXI EM CUB");
    // A cleared slot is stored as NULL, not as empty text.
    EXPECT_TRUE(st.Value("SELECT ACAI_LIVRE2 FROM CAD_ACAI WHERE ACAI_CODIGO = 2").isNull());
    EXPECT_EQ(st.Value("SELECT COD_VENDAITEM FROM CAD_ACAI WHERE ACAI_CODIGO = 2").toInt(), 2);
    // Quantity 2 of the 700 ml bowl at 20, with one free item within the 6: 40 in total on cup and
    // line, 20 as the line's unit price in place of its former 10.
    EXPECT_EQ(st.Value("SELECT ACAI_TOTAL FROM CAD_ACAI WHERE ACAI_CODIGO = 2").toDouble(), 40.0);
    EXPECT_EQ(st.Value("SELECT VL_VENDIDO FROM VENDAITEM WHERE COD_VENDAITEM = 2").toDouble(), 40.0);
    EXPECT_EQ(st.Value("SELECT VL_UNIT FROM VENDAITEM WHERE COD_VENDAITEM = 2").toDouble(), 20.0);
    EXPECT_EQ(st.Value("SELECT ACAI_CODIGO FROM VENDAITEM WHERE COD_VENDAITEM = 2").toInt(), 2);
}

// The line posting asks for a new cup of the quantity typed; closed without "OK", no line.
TEST_F(AcaiReopenTest, PostedLineOpensANewCup)
{
    cadAcai::RegisterScreens();
    Product(31, 901, "", "AÇAÍ PERSONALIZADO", 18, 10);
    Company("EMPRESA_RAMOATIVIDADE = 'LANCHONETE'");
    Open();
    // A stale request with non-zero fields; had the posting used it, the cup code checked below
    // would not be sure to be 0.
    cadCancelaItemMercado::Builder() = {7, 5, 0, 0}; // left by another command: not this line's
    vcltest::ExpectModal<TcadAcaiF>(
        [](TcadAcaiF& b) {
            EXPECT_EQ(b.CodigoAcai, 0);
            EXPECT_EQ(b.FlatSpinEditInteger1->Mirav_Value(), 3);
            EXPECT_TRUE(Selected(b, "tp1"));
            EXPECT_EQ(b.Selection.Size, -1);
        },
        mrCancel);
    Ring("901", "3");
    // Shows that the builder really opened; otherwise the checks inside the callback would never
    // have run and the test would pass without them.
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(Lines(), 0);
}

// Two bowls of 14 with MEL at 1,00 and three free items give 2 × 15 = 30,00. The image is only
// saved, not compared with another.
TEST_F(AcaiTest, Snapshot)
{
    TcadAcaiF& b = New("2");
    for (const char* click : {"tc400", "livre1", "livre2", "livre4", "extra100_2"}) Click(b, click);
    EXPECT_EQ(b.Label18->Caption(), "30,00");
    EXPECT_FALSE(vcltest::SavePng(&b, "acai_builder").isEmpty());
}

} // namespace acai_screen_test
