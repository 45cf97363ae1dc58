// "Bombas / Tanques / Bicos" offscreen: the saves' checks with their messages and focus, the
// enabling of the sections, the deletes a nozzle refuses, seals and their keys, a renumbered tank
// that has nozzles, and a number another station saved a moment earlier.

#include "core/controls/TFlatEditUnit.h"
#include "fiscal/books/fuel/cadBombasU.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "tests/fiscal_books/FuelFixture.h"

#include <memory>

using namespace fueltest;

namespace {

class FuelEquipment : public FuelTest {
protected:
    // Each call builds a new screen on the test's database and drops the one before, so references
    // into an earlier one no longer hold. FormPaint is run by hand so that nothing depends on a
    // paint event offscreen.
    TcadBombasF& Screen()
    {
        form = std::make_unique<TcadBombasF>(nullptr, &Db());
        vcltest::ShowForm(form.get());
        form->FormPaint();
        return *form;
    }
    // The expected message is registered before the press, because the press runs the save and its
    // dialog before it returns.
    void Saves(TButton* save, const char* message)
    {
        vcltest::ExpectDialog(QString::fromUtf8(message));
        vcltest::Press(save);
    }
    std::unique_ptr<TcadBombasF> form;
};

// Within a section each case gets a little further than the one before, so the table also fixes
// the order in which a save makes its checks.
TEST_F(FuelEquipment, EveryCheckOfTheSavesWithItsMessageAndFocus)
{
    // Tank 1 and pump 1 serve as the taken numbers for the duplicate cases; the pump also enables
    // New for nozzles and seals.
    Tank(1, QDate(2024, 3, 1), 5000);
    Pump(1);
    TcadBombasF& f = Screen();
    const QString day = QStringLiteral("01/03/2024");
    struct Case {
        const char* section;
        // Runs after New, so what it leaves alone keeps the new row's defaults. The tank combo is
        // one: it has to be cleared to -1 to get the missing tank message, while the next case
        // leaves it and reaches the counter check.
        std::function<void()> fill;
        const char* message;
        QWidget* focus;
    } cases[] = {
        {"tanque", [&] {}, "Favor informar o número do tanque!", f.FlatEdit1},
        {"tanque", [&] { f.FlatEdit1->SetText("2"); }, "Favor informar a capacidade do tanque!", f.suiDBEdit3},
        {"tanque", [&] { f.FlatEdit1->SetText("2"), f.suiDBEdit3->SetText("15000"); }, "Favor informar a data inicial!",
         f.FlatEdit7},
        {"tanque", [&] { f.FlatEdit1->SetText("2"), f.suiDBEdit3->SetText("15000"), f.FlatEdit7->SetText(day); },
         "Favor informar o saldo inicial!", f.FlatEdit9},
        {"tanque",
         [&] {
             // All four fields are filled, so only the number 1 is left to refuse, and the focus
             // goes back to it.
             f.FlatEdit1->SetText("1"), f.suiDBEdit3->SetText("15000"), f.FlatEdit7->SetText(day);
             f.FlatEdit9->SetText("10");
         },
         "Número de tanque já cadastrado!", f.FlatEdit1},
        {"bomba", [&] {}, "Favor informar o número da bomba!", f.FlatEdit3},
        {"bomba", [&] { f.FlatEdit3->SetText("2"); }, "Favor informar o fabricante ou o modelo da bomba!", f.FlatEdit2},
        {"bomba", [&] { f.FlatEdit3->SetText("1"), f.FlatEdit2->SetText("WAYNE"); }, "Número de bomba já cadastrado!",
         f.FlatEdit3},
        {"bico", [&] {}, "Favor informar o número do bico!", f.FlatEdit6},
        {"bico", [&] { f.FlatEdit6->SetText("1"), f.suiComboBox1->SetItemIndex(-1); },
         "Favor informar o número do tanque!", f.suiComboBox1},
        {"bico", [&] { f.FlatEdit6->SetText("1"); }, "Favor informar o contador do bico!", f.FlatEdit5},
        {"bico", [&] { f.FlatEdit6->SetText("1"), f.FlatEdit5->SetText("1000"); }, "Favor informar o combustível!",
         f.suiComboBox2},
        {"bico", [&] { f.FlatEdit6->SetText("1"), f.FlatEdit5->SetText("1000"), f.suiComboBox2->SetItemIndex(0); },
         "Favor informar a data em que fez a contagem!", f.FlatEdit8},
        {"lacre", [&] {}, "Favor informar o número do lacre!", f.FlatEdit11},
        {"lacre", [&] { f.FlatEdit11->SetText("A1"); }, "Favor informar a data da aplicação!", f.FlatEdit13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Any other name, a misspelt one too, ends at Lacres.
        TcadBombasF::TSection& s = QLatin1String(c.section) == QLatin1String("tanque")  ? f.Tanques
                                   : QLatin1String(c.section) == QLatin1String("bomba") ? f.Bombas
                                   : QLatin1String(c.section) == QLatin1String("bico")  ? f.Bicos
                                                                                        : f.Lacres;
        vcltest::Press(s.New);
        c.fill();
        Saves(s.Save, c.message);
        EXPECT_EQ(QApplication::focusWidget(), c.focus);
        EXPECT_EQ(s.State, TcadBombasF::TState::Insert) << "the row stays in insert";
        // Ends the insert, so the next case starts from a row of its own.
        vcltest::Press(s.Cancel);
    }
    // No refused save may have written anything: the one tank counted below is that of the setup
    // above.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_BICOS").toInt(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_TANQUES").toInt(), 1);
}

TEST_F(FuelEquipment, SectionsFollowThePumpsAndANozzleGuardsItsTankAndPump)
{
    // No pump is made here, since the test begins with the nozzle and seal sections closed and
    // opens them by saving pump 1 on the screen.
    Tank(1, QDate(2024, 3, 1), 5000);
    {
        TcadBombasF& f = Screen();
        EXPECT_TRUE(f.FlatButton3->Enabled());
        EXPECT_FALSE(f.FlatButton11->Enabled()) << "no pump: no new nozzle";
        EXPECT_FALSE(f.FlatButton18->Enabled()) << "no pump: no new seal";
        EXPECT_FALSE(f.FlatEdit1->isEnabled());
        // A pump with a model only is accepted.
        vcltest::Press(f.FlatButton7);
        EXPECT_TRUE(f.FlatEdit3->isEnabled());
        f.FlatEdit3->SetText("1");
        f.FlatEdit4->SetText("DIGITAL");
        f.suiComboBox3->SetItemIndex(1);
        Saves(f.FlatButton4, "Salvo com sucesso!");
        EXPECT_TRUE(f.FlatButton11->Enabled());
        EXPECT_TRUE(f.FlatButton18->Enabled());
        // Its nozzle, the tank combo filled from the tanks.
        vcltest::Press(f.FlatButton11);
        // New already selects the only tank, which is why the test picks none before saving.
        EXPECT_EQ(Str(f.suiComboBox1->Text()), "1");
        EXPECT_EQ(Str(f.suiComboBox2->Items().ToStringList().join("|")), "101 - GASOLINA COMUM|102 - OLEO DIESEL S10");
        f.FlatEdit6->SetText("7");
        f.FlatEdit5->SetText("1000");
        f.FlatEdit8->SetText("09/03/2024");
        f.suiComboBox2->SetItemIndex(0);
        Saves(f.FlatButton8, "Salvo com sucesso!");
        vcltest::SavePng(&f, QStringLiteral("fuel-equipment"));
        // The pump was not typed in the nozzle section: the row takes it from pump 1 of the
        // screen. The product is stored as 101, the number before the dash in the combo.
        EXPECT_EQ(Value("SELECT BOMBAS_CODIGO || '/' || TANQUES_CODIGO || '/' || COD_PRODUTO || '/' || BICOS_CONTADOR "
                        "FROM CAD_BICOS WHERE BICOS_CODIGO = 7")
                      .toString(),
                  "1/1/101/1000");
        EXPECT_EQ(Str(f.qryBicos->FieldByName("NOME_PRODUTO")->AsString()), "GASOLINA COMUM");
        EXPECT_EQ(Str(f.qryBombas->FieldByName("BOMBAS_MEDICAO")->AsString()), "DIGITAL");

        // Neither the tank nor the pump goes while the nozzle is there.
        vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrOk);
        // The refusal comes after the question is answered, so two dialogs are expected in this
        // order.
        vcltest::ExpectDialog("Exite(m) bico(s) relacionado(s) a esse tanque!");
        vcltest::Press(f.FlatButton2);
        vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrOk);
        vcltest::ExpectDialog("Exite(m) bico(s) relacionado(s) a essa bomba!");
        vcltest::Press(f.FlatButton6);
        // Renumbering the tank is refused too: its nozzle names it by its number (mended).
        vcltest::Press(f.FlatButton1);
        f.FlatEdit1->SetText("5");
        Saves(f.suiButton3, "Exite(m) bico(s) relacionado(s) a esse tanque!");
        EXPECT_EQ(f.Tanques.State, TcadBombasF::TState::Edit);
        // Cancel gives up the number 5, so the next edit starts again from tank 1.
        vcltest::Press(f.FlatButton12);
        // Editing without changing the number skips the duplicate check.
        vcltest::Press(f.FlatButton1);
        // Number 1 is already in the table as this very row, so a duplicate check would refuse it;
        // the nozzle on the tank does not hinder a change of the balance either.
        f.FlatEdit9->SetText("6000");
        Saves(f.suiButton3, "Salvo com sucesso!");
        EXPECT_EQ(Value("SELECT TANQUES_SALDOINICIAL FROM CAD_TANQUES WHERE TANQUES_CODIGO = 1").toInt(), 6000);
        // "Não" deletes nothing; after the nozzle goes, both can.
        vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrNo);
        vcltest::Press(f.FlatButton10);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_BICOS").toInt(), 1);
        vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrOk);
        vcltest::ExpectDialog("Excluído com sucesso!");
        vcltest::Press(f.FlatButton10);
        vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrOk);
        vcltest::ExpectDialog("Excluído com sucesso!");
        // This button and the pump's below were refused earlier; they work now because the nozzle
        // went first.
        vcltest::Press(f.FlatButton2);
        vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrOk);
        vcltest::ExpectDialog("Excluído com sucesso!");
        vcltest::Press(f.FlatButton6);
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_TANQUES").toInt(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_BOMBAS").toInt(), 0);
}

TEST_F(FuelEquipment, SealsAreKeyedByTheDatabaseAndComparedAsTexts)
{
    // Without a pump the New button for seals stays disabled.
    Pump(1);
    TcadBombasF& f = Screen();
    // Equal as numbers, different as texts: both must be saved, which a numeric comparison would
    // prevent.
    for (const char* number : {"0012", "12"}) {
        vcltest::Press(f.FlatButton18);
        f.FlatEdit11->SetText(QString::fromLatin1(number));
        f.FlatEdit13->SetText("05/03/2024");
        Saves(f.FlatButton15, "Salvo com sucesso!");
    }
    // The keys are never entered; they follow the order of saving, so 0012 gets 1 and 12 gets 2.
    EXPECT_EQ(Value("SELECT LACRES_CODIGO FROM CAD_LACRES WHERE LACRES_NUMERO = '0012'").toInt(), 1);
    EXPECT_EQ(Value("SELECT LACRES_CODIGO FROM CAD_LACRES WHERE LACRES_NUMERO = '12'").toInt(), 2);
    vcltest::Press(f.FlatButton18);
    f.FlatEdit11->SetText("12");
    f.FlatEdit13->SetText("05/03/2024");
    Saves(f.FlatButton15, "Número de lacre já cadastrado!");
}

TEST_F(FuelEquipment, ANumberAnotherStationSavedAMomentEarlierIsRefused)
{
    Tank(1, QDate(2024, 3, 1), 5000);
    Pump(1);
    // A second connection to the same database plays the other station.
    TDatabase other;
    other.Params = st.db->Params();
    other.Open();
    TcadBombasF& f = Screen();
    vcltest::Press(f.FlatButton11);
    f.FlatEdit6->SetText("3");
    f.FlatEdit5->SetText("1000");
    f.FlatEdit8->SetText("09/03/2024");
    f.suiComboBox2->SetItemIndex(0);
    // Between this station's check and its write, the other saves nozzle 3.
    cadLMCRules::BeforeWrite = [&] {
        cadLMCRules::BeforeWrite = nullptr;
        // Counter 500 and diesel differ from this station's 1000 and gasoline, so the row that
        // survives can be recognised.
        cadLMCRules::TNozzle n{1, "3", "1", "500", "08/03/2024", "102 - OLEO DIESEL S10"};
        ASSERT_TRUE(cadLMCRules::SaveNozzle(other, n, std::nullopt).Fault.Ok());
    };
    // Number 3 was still free when this station checked it, so the clash shows only at the write,
    // yet the user reads the same message as for an ordinary duplicate.
    Saves(f.FlatButton8, "Número de bico já cadastrado!");
    EXPECT_EQ(f.Bicos.State, TcadBombasF::TState::Insert);
    // 500 proves that the other station's nozzle was not overwritten.
    EXPECT_EQ(Value("SELECT BICOS_CONTADOR FROM CAD_BICOS WHERE BICOS_CODIGO = 3").toInt(), 500);
    other.Close();
}

} // namespace
