// "CONTAS DE ENERGIA, ÁGUA E TELEFONE" offscreen on the fixture company: the defaults on show, the
// required fields, the rate, the duplicate check, the typed codes, saving and its columns, the
// tree, deleting, the keys of two stations, hostile supplier texts, the opening from the SPED
// screen and a snapshot.

#include "core/controls/TFlatEditUnit.h"
#include "fiscal/books/sped/cadEnergiaEletricaU.h"
#include "people/CadClientesU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "tests/fiscal_books/SpedFixture.h"

using namespace spedtest;

namespace {

// Drives the bills screen as an operator would, by typing, moving the focus, pressing keys and
// answering dialogs, and then checks both the controls and the stored rows. Expected dialogs and
// lookups are registered before the action that opens them, and Verify afterwards confirms that
// they came. Fill enters a complete bill that a test can spoil or save, and Leave moves the focus
// on so that the exit rules of a field run. The screen is held by the fixture, so a test that
// needs two at once must take the first one out.
class BillsScreen : public SpedTest {
public:
    void SetUp() override
    {
        SpedTest::SetUp();
        // The last two names serve the lookup test: "50%" taken literally matches only "50%
        // ATACADO", while a percent sign read as a wildcard could also bring up "ATACADO 50 ANOS".
        for (const auto& [code, name] : {std::pair{10, "ENERGISA MT"},
                                         {20, "O'BRIEN DISTRIBUIDORA"},
                                         {21, "50% ATACADO"},
                                         {22, "ATACADO 50 ANOS"}})
            st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_FOR_SN, TIPO_CLIENTE) VALUES "
                    "(?, ?, 'ATIVO', 'S', 'JURÍDICA')",
                    {code, QString(name)});
    }
    void TearDown() override
    {
        // The screen works on the fixture's data, so it is destroyed before the base class tears
        // that down.
        bills.reset();
        SpedTest::TearDown();
    }
    TcadEnergiaEletricaF& Bills(TDatabase* db = nullptr)
    {
        // A second call destroys the screen of the first, and references to it dangle from then
        // on.
        bills = std::make_unique<TcadEnergiaEletricaF>(nullptr, db);
        vcltest::ShowForm(bills.get());
        return *bills;
    }
    // The supplier chosen in the lookup the typed text opens.
    static void PickSupplier(TcadEnergiaEletricaF& f, int code, const QString& name)
    {
        // The expectation has to be in place before the text is set, because setting the text
        // opens the lookup at once. The callback fills in the result fields that a user's choice
        // would set, so no search runs here.
        vcltest::ExpectModal<TcadBuscaClienteF>([code, name](TcadBuscaClienteF& l) {
            l.CustomerCode = code;
            l.CustomerName = name;
        });
        f.FlatEdit8->SetText(name.left(4));
        vcltest::Verify();
    }
    // A complete new bill of the type.
    static void Fill(TcadEnergiaEletricaF& f, int type = 0, const QString& day = "15/03/2024")
    {
        // The values are chosen to show conversions on saving: the number loses its punctuation
        // and becomes 123456, and the total 150,456 is stored as 150.46. The rate is typed in,
        // since setting the ICMS text without leaving the field does not compute it.
        f.suiRadioGroup1->SetItemIndex(type);
        PickSupplier(f, 10, "ENERGISA MT");
        f.FlatEdit1->SetText("12.345-6");
        f.FlatEdit15->SetText(day);
        f.FlatEdit6->SetText("150,456");
        f.FlatEdit7->SetText("100,00");
        f.FlatEdit9->SetText("17,50");
        f.FlatEdit10->SetText("18");
        f.FlatEdit13->SetText("0,98");
    }
    // Leaves the control, as the keyboard does.
    static void Leave(TcadEnergiaEletricaF& f, QWidget* to = nullptr)
    {
        (to ? to : static_cast<QWidget*>(f.FlatEdit14))->setFocus();
        vcltest::ProcessEvents();
    }
    std::unique_ptr<TcadEnergiaEletricaF> bills;
};

TEST_F(BillsScreen, DefaultsOnShowStartANewBill)
{
    // A stored bill is needed here, because the new one takes its type and supplier from it.
    Bill({.code = 7, .type = 3, .day = QDate(2024, 1, 20), .supplier = 10});
    TcadEnergiaEletricaF& f = Bills();
    EXPECT_EQ(S(f.Caption()), "CONTAS DE ENERGIA, ÁGUA E TELEFONE");
    EXPECT_TRUE(f.Inserting());
    // The last bill's type and supplier stay for the next one.
    EXPECT_EQ(f.suiRadioGroup1->ItemIndex(), 3);
    EXPECT_EQ(S(f.FlatEdit8->Text()), "ENERGISA MT");
    EXPECT_EQ(f.Fornecedor, 10);
    // Connection and voltage are off for a telephone bill, yet they still show their defaults
    // below. Choosing energy, type 0, turns them on again.
    EXPECT_FALSE(f.FlatComboBox4->Enabled());
    EXPECT_FALSE(f.FlatComboBox5->Enabled());
    // The texts are read when the array is built, before the type is changed further down.
    struct Shown {
        QString text;
        const char* expected;
    } shown[] = {{f.FlatComboBox1->Text(), "00"},
                 {f.Label2->Caption(), "DOCUMENTO REGULAR"},
                 {f.FlatComboBox2->Text(), "1"},
                 {f.Label4->Caption(), "TERCEIROS"},
                 {f.FlatComboBox3->Text(), "01"},
                 {f.Label10->Caption(), "COMERCIAL"},
                 {f.FlatComboBox4->Text(), "2"},
                 {f.Label12->Caption(), "BIFÁSICO"},
                 {f.FlatComboBox5->Text(), "07 - B1 - RESIDENCIAL 07"},
                 {f.FlatEdit15->Text(), "  /  /  "},
                 {f.FlatEdit1->Text(), ""},
                 {f.FlatEdit6->Text(), "0,00"},
                 {f.FlatEdit10->Text(), "0"}};
    for (const Shown& s : shown) EXPECT_EQ(S(s.text), s.expected);
    // The focus sits on a button inside the radio group and not on the group itself, hence the
    // ancestor check.
    EXPECT_TRUE(f.suiRadioGroup1->isAncestorOf(QApplication::focusWidget()));
    f.suiRadioGroup1->SetItemIndex(0);
    EXPECT_TRUE(f.FlatComboBox4->Enabled());
    EXPECT_TRUE(f.LabelTensao->Enabled());
}

TEST_F(BillsScreen, EachRequiredFieldMissingSavesNothingAndFocusesIt)
{
    TcadEnergiaEletricaF& f = Bills();
    struct Case {
        const char* name;
        std::function<void()> spoil;
        // The control that must hold the focus after the refused save.
        TControl* focus;
    } cases[] = {
        {"no supplier",
         [&f] {
             // The lookup closes without a choice, so the typed name leaves the bill without a
             // supplier.
             vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF&) {});
             f.FlatEdit8->SetText("NINGUEM");
         },
         f.FlatEdit8},
        {"no number", [&f] { f.FlatEdit1->SetText(""); }, f.FlatEdit1},
        {"a number too long for the column", [&f] { f.FlatEdit1->SetText("123456789012"); }, f.FlatEdit1},
        {"no date", [&f] { f.FlatEdit15->SetText("  /  /  "); }, f.FlatEdit15},
        {"a date that does not exist", [&f] { f.FlatEdit15->SetText("31/02/2024"); }, f.FlatEdit15},
        {"a total of 0", [&f] { f.FlatEdit6->SetText("0,00"); }, f.FlatEdit6},
    };
    for (const Case& c : cases) {
        // Each round starts from a complete bill, so the spoiled field is the only reason for the
        // refusal. Nothing is ever saved, which is why the count stays 0 throughout.
        Fill(f);
        c.spoil();
        vcltest::ExpectDialog("Favor informar os campos obrigatórios");
        vcltest::Press(f.FlatButton1);
        vcltest::Verify();
        EXPECT_EQ(f.ActiveControl(), c.focus) << c.name;
        EXPECT_EQ(Count("CAD_ENERGIA"), 0) << c.name;
        EXPECT_TRUE(f.Inserting()) << c.name;
    }
}

TEST_F(BillsScreen, TheRateOnLeavingTheIcmsValue)
{
    TcadEnergiaEletricaF& f = Bills();
    // The halves behave as in the rule itself, 17,50 to 18 and 16,50 to 16. With cents, 10,18 on
    // 59,90 is about 16.99 and shows 17.
    struct Case {
        const char *base, *icms, *rate;
    } cases[] = {
        {"100,00", "17,50", "18"}, {"100,00", "16,50", "16"}, {"0,00", "25,00", "0"}, {"59,90", "10,18", "17"}};
    for (const Case& c : cases) {
        f.FlatEdit7->SetText(c.base);
        // The field must own the focus before its text is set, or Leave would have no exit from it
        // to trigger and the rate would keep its old value.
        f.FlatEdit9->SetFocus();
        vcltest::ProcessEvents();
        f.FlatEdit9->SetText(c.icms);
        Leave(f);
        EXPECT_EQ(S(f.FlatEdit10->Text()), c.rate) << c.icms << " / " << c.base;
    }
}

TEST_F(BillsScreen, ANewBillOnADayAndTypeThatExistIsSignalled)
{
    Bill({.code = 901, .type = 0, .day = QDate(2024, 3, 15)});
    TcadEnergiaEletricaF& f = Bills();
    f.suiRadioGroup1->SetItemIndex(0);
    // The check runs on leaving the date, so the date is focused first and the dialog is expected
    // just before Leave.
    f.FlatEdit15->SetFocus();
    vcltest::ProcessEvents();
    f.FlatEdit15->SetText("15/03/2024");
    vcltest::ExpectDialog("Já existe este tipo de conta lançada nesta data!");
    Leave(f);
    vcltest::Verify();
    // After the message the focus is back on the date, ready for a correction.
    EXPECT_EQ(f.ActiveControl(), f.FlatEdit15);
    // Another type on that day, and the stored bill itself when shown, are not signalled.
    f.suiRadioGroup1->SetItemIndex(1);
    Leave(f);
    // The tree holds the year at 0, the month at 1 and the only bill at 2. A shown bill would find
    // itself under its own day and type, so the check must not count it.
    f.TreeView1->SetSelected(f.TreeView1->Item(2));
    EXPECT_EQ(f.CurrentBill(), 901);
    f.FlatEdit15->SetFocus();
    vcltest::ProcessEvents();
    Leave(f);
    EXPECT_EQ(S(vcltest::ShownTexts().join("|")), "");
}

// Typed codes: "3" in "Tipo de Ligação" is "3" with "TRIFÁSICO", "12" in the voltage group is
// "12 - B3 - DEMAIS CLASSES", "6" and "06" in the situation are "06", a code that is none is cleared.
TEST_F(BillsScreen, TypedCodesSelectTheirItems)
{
    TcadEnergiaEletricaF& f = Bills();
    f.suiRadioGroup1->SetItemIndex(0);
    // The default code is removed first, so that the typed characters are the whole text.
    f.FlatComboBox4->SetText("");
    vcltest::Type(f.FlatComboBox4, "3");
    Leave(f);
    EXPECT_EQ(S(f.FlatComboBox4->Text()), "3");
    EXPECT_EQ(f.FlatComboBox4->ItemIndex(), 2);
    EXPECT_EQ(S(f.Label12->Caption()), "TRIFÁSICO");
    f.FlatComboBox5->SetText("");
    vcltest::Type(f.FlatComboBox5, "12");
    Leave(f);
    EXPECT_EQ(S(f.FlatComboBox5->Text()), "12 - B3 - DEMAIS CLASSES");
    f.FlatComboBox4->SetText("");
    vcltest::Type(f.FlatComboBox4, "7");
    Leave(f);
    // An unknown code clears the description too; otherwise the label would go on naming the
    // previous choice.
    EXPECT_EQ(S(f.FlatComboBox4->Text() + "|" + f.Label12->Caption()), "|");
    // Here the exit handler is called directly, so the rule is checked without keyboard or focus.
    for (const char* typed : {"6", "06"}) {
        f.FlatComboBox1->SetText(typed);
        f.ComboExit(f.FlatComboBox1);
        EXPECT_EQ(S(f.FlatComboBox1->Text() + " " + f.Label2->Caption()), "06 DOCUMENTO FISCAL COMPLEMENTAR") << typed;
    }
    f.FlatComboBox2->SetText("5");
    f.ComboExit(f.FlatComboBox2);
    EXPECT_EQ(S(f.FlatComboBox2->Text() + "|" + f.Label4->Caption()), "|");
}

// A water bill saved with the connection fields disabled: its columns, the number's digits, the
// amounts in cents; the screen starts the next bill and the tree shows the saved one.
TEST_F(BillsScreen, SavingWritesTheColumnsAndStartsTheNextBill)
{
    TcadEnergiaEletricaF& f = Bills();
    Fill(f, 1);
    EXPECT_FALSE(f.FlatComboBox4->Enabled());
    vcltest::ExpectDialog("Salvo com sucesso!");
    // F4 is sent to an edit field and still saves: the shortcut works from inside the form's
    // controls.
    vcltest::PressKey(f.FlatEdit6, VK_F4);
    vcltest::Verify();
    // The columns are joined in SQL, where a single NULL makes the whole result NULL, so the
    // comparison also proves that each of them was written. The connection 2 and the group 07 are
    // stored although their fields are disabled for water.
    const QVariantList row = {
        st.Value("SELECT COD_CLIENTE || '|' || COD_CFOP || '|' || ENERGIA_DATA || '|' || ENERGIA_CST || '|' || "
                 "ENERGIA_SITUACAO || '|' || ENERGIA_EMITENTE || '|' || ENERGIA_CLASSE || '|' || ENERGIA_TPLIGACAO || "
                 "'|' || ENERGIA_GRUPOTENSAO || '|' || ENERGIA_DOCUMENTO || '|' || ENERGIA_TIPO FROM CAD_ENERGIA")};
    EXPECT_EQ(S(row.front().toString()), "10|1.949|2024-03-15|090|00|1|01|2|07|123456|1");
    EXPECT_DOUBLE_EQ(st.Value("SELECT ENERGIA_VLDOCUMENTO FROM CAD_ENERGIA").toDouble(), 150.46);
    EXPECT_DOUBLE_EQ(st.Value("SELECT ENERGIA_PCICMS FROM CAD_ENERGIA").toDouble(), 18);
    EXPECT_DOUBLE_EQ(st.Value("SELECT ENERGIA_VLPIS FROM CAD_ENERGIA").toDouble(), 0.98);
    // An empty text and a NULL both pass here.
    EXPECT_TRUE(st.Value("SELECT ENERGIA_SERIE FROM CAD_ENERGIA").toString().isEmpty());
    EXPECT_TRUE(f.Inserting());
    EXPECT_EQ(S(f.FlatEdit15->Text() + "|" + f.FlatEdit1->Text() + "|" + f.FlatEdit6->Text()), "  /  /  ||0,00");
    // One bill makes three nodes: its year, its month and the bill.
    ASSERT_EQ(f.TreeView1->Count(), 3);
    EXPECT_EQ(S(f.TreeView1->Item(2)->Text()), "15/03/2024");
    // The picture of a bill is its type, here 1 for water.
    EXPECT_EQ(f.TreeView1->Item(2)->ImageIndex(), 1);
    // Alt+F4 is not "F4 Salvar".
    Fill(f, 2, "16/03/2024");
    vcltest::PressKey(f.FlatEdit6, VK_F4, TShiftState{ssAlt});
    EXPECT_EQ(Count("CAD_ENERGIA"), 1);
    // Each type has its CFOP.
    for (int type : {0, 2, 3, 4}) {
        Fill(f, type, QString("0%1/04/2024").arg(type + 1));
        vcltest::ExpectDialog("Salvo com sucesso!");
        vcltest::Press(f.FlatButton1);
    }
    // The inner query sorts by type, so the list reads as types 0 to 4; telephone and
    // communication share 1.303.
    EXPECT_EQ(S(st.Value("SELECT LIST(COD_CFOP, ' ') FROM (SELECT COD_CFOP FROM CAD_ENERGIA ORDER BY ENERGIA_TIPO)")
                    .toString()),
              "1.253 1.949 1.556 1.303 1.303");
}

TEST_F(BillsScreen, TheTreeOfYearsMonthsAndBillsShowsAndDeletesABill)
{
    Bill({.code = 901, .type = 0, .day = QDate(2024, 3, 15), .supplier = 10, .number = "11"});
    Bill({.code = 902, .type = 1, .day = QDate(2023, 3, 15), .supplier = 10, .number = "22"});
    Bill({.code = 903, .type = 3, .day = QDate(2024, 3, 20), .supplier = 10, .number = "33"});
    TcadEnergiaEletricaF& f = Bills();
    QStringList tree;
    for (int i = 0; i < f.TreeView1->Count(); ++i) {
        TTreeNode* n = f.TreeView1->Item(i);
        // Each node becomes one line, indented by two blanks per level and followed by its
        // picture: 5 for years and months, the bill's type for a leaf. The newest year and day
        // come first.
        tree << QString(n->Level() * 2, ' ') + n->Text() + " " + QString::number(n->ImageIndex());
    }
    EXPECT_EQ(S(tree.join("\n")),
              "2024 5\n  03 5\n    20/03/2024 3\n    15/03/2024 0\n2023 5\n  03 5\n    15/03/2023 1");

    // Deleting while a new bill is pending only cancels it.
    vcltest::ExpectDialog("Tem certeza que deseja exluir?", mrYes);
    vcltest::PressKey(f.FlatEdit6, VK_F3);
    vcltest::Verify();
    EXPECT_EQ(Count("CAD_ENERGIA"), 3);
    EXPECT_TRUE(f.Inserting());

    // A leaf shows its bill; "Não" keeps it, "Sim" deletes it and the tree loses it.
    f.TreeView1->SetSelected(f.TreeView1->Item(6));
    EXPECT_FALSE(f.Inserting());
    EXPECT_EQ(f.CurrentBill(), 902);
    EXPECT_EQ(S(f.FlatEdit1->Text() + " " + f.FlatEdit15->Text() + " " + f.FlatEdit10->Text()), "22 15/03/2023 18");
    EXPECT_EQ(f.suiRadioGroup1->ItemIndex(), 1);
    vcltest::ExpectDialog("Tem certeza que deseja exluir?", mrNo);
    vcltest::Press(f.suiButton4);
    EXPECT_EQ(Count("CAD_ENERGIA"), 3);
    EXPECT_FALSE(f.Inserting());
    vcltest::ExpectDialog("Tem certeza que deseja exluir?", mrYes);
    vcltest::Press(f.suiButton4);
    vcltest::Verify();
    EXPECT_EQ(S(st.Value("SELECT LIST(ENERGIA_CODIGO) FROM CAD_ENERGIA").toString()), "901,903");
    // The bill was the last one of 2023, so its month and year go with it and 7 nodes become 4.
    EXPECT_EQ(f.TreeView1->Count(), 4);
    EXPECT_TRUE(f.Inserting());

    // "F5 Cancelar" leaves the new bill and shows the current one again, whose save updates it.
    f.TreeView1->SetSelected(f.TreeView1->Item(3));
    EXPECT_EQ(f.CurrentBill(), 901);
    // F2 starts an empty bill while 901 stays the current one, which is what F5 has to return to.
    vcltest::PressKey(f.FlatEdit6, VK_F2);
    EXPECT_TRUE(f.Inserting());
    EXPECT_EQ(S(f.FlatEdit1->Text()), "");
    vcltest::PressKey(f.FlatEdit6, VK_F5);
    EXPECT_FALSE(f.Inserting());
    EXPECT_EQ(S(f.FlatEdit1->Text()), "11");
    f.FlatEdit6->SetText("99,90");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::Press(f.FlatButton1);
    // The count is still 2, so the save changed bill 901 and did not add a row.
    EXPECT_EQ(Count("CAD_ENERGIA"), 2);
    EXPECT_DOUBLE_EQ(st.Value("SELECT ENERGIA_VLDOCUMENTO FROM CAD_ENERGIA WHERE ENERGIA_CODIGO = 901").toDouble(),
                     99.9);
}

// Two stations saving a new bill at once each get a key of their own from the generator.
TEST_F(BillsScreen, TwoStationsSavingAtOnceGetTwoKeys)
{
    // A second connection to the same database plays the other station.
    TDatabase other;
    other.Params = st.db->Params();
    other.Open();
    TcadEnergiaEletricaF& a = Bills();
    // Ownership moves out of the fixture, so the next call of Bills does not destroy this screen.
    // The reference a stays valid because the object itself does not move.
    std::unique_ptr<TcadEnergiaEletricaF> first = std::move(bills);
    TcadEnergiaEletricaF& b = Bills(&other);
    // Both screens are filled before either saves, so a key taken from the highest stored code at
    // that moment could come out the same in both. The types differ because one day and type may
    // hold only one bill without a warning.
    Fill(a, 0, "10/03/2024");
    Fill(b, 1, "10/03/2024");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::Press(a.FlatButton1);
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::Press(b.FlatButton1);
    vcltest::Verify();
    EXPECT_EQ(Count("CAD_ENERGIA"), 2);
    EXPECT_EQ(st.Value("SELECT COUNT(DISTINCT ENERGIA_CODIGO) FROM CAD_ENERGIA").toInt(), 2);
    EXPECT_NE(a.CurrentBill(), b.CurrentBill());
    // This screen uses the local connection, which ends with the test body, while the fixture
    // would release the screen only in TearDown. It therefore has to go first.
    bills.reset();
    first.reset();
}

// A supplier typed with quotes, a percent sign or a statement is looked up as the text it is.
TEST_F(BillsScreen, HostileSupplierTextsFindWhatTheyLiterallyMatch)
{
    TcadEnergiaEletricaF& f = Bills();
    struct Case {
        const char* typed;
        int code;
        const char* shown;
    } cases[] = {{"O'BRIEN", 20, "O'BRIEN DISTRIBUIDORA"},
                 {"50%", 21, "50% ATACADO"},
                 {"'; delete from cad_energia; --", -1, ""}};
    // This row would disappear if the third text were run as a statement, so the count of 1 after
    // the loop shows that it was only searched for.
    Bill({.code = 901});
    for (const Case& c : cases) {
        vcltest::ExpectModal<TcadBuscaClienteF>([&c](TcadBuscaClienteF& l) {
            EXPECT_EQ(S(l.suiEdit1->Text()), S(QString(c.typed).toUpper()));
            // The search waits for a timer; firing it by hand runs the search at once. Return then
            // takes the found row, or nothing when the list is empty.
            vcltest::FireTimer(l.Timer1);
            vcltest::PressKey(l.suiDBGrid1, VK_RETURN);
        });
        f.FlatEdit8->SetText(c.typed);
        vcltest::Verify();
        // Without a match the supplier is -1 and the text is empty, so the 21 chosen in the round
        // before does not stay behind.
        EXPECT_EQ(f.Fornecedor, c.code) << c.typed;
        EXPECT_EQ(S(f.FlatEdit8->Text()), c.shown) << c.typed;
    }
    EXPECT_EQ(Count("CAD_ENERGIA"), 1);
    EXPECT_EQ(Count("CLIENTES"), 4);
    // "NOVO" opens the registration in its supplier mode.
    vcltest::ExpectModal<TCadClientesF>([](TCadClientesF& c) { EXPECT_TRUE(c.SupplierMode); });
    vcltest::Press(f.FlatButton2);
    vcltest::Verify();
}

// The SPED screen opens the bills modally; the picture of an energy bill with its tree.
TEST_F(BillsScreen, OpenedFromTheSpedScreenAndItsPicture)
{
    TcadSpedF& sped = Screen();
    EXPECT_TRUE(sped.suiButton3->Enabled());
    vcltest::ExpectModal<TcadEnergiaEletricaF>([](TcadEnergiaEletricaF& f) { EXPECT_TRUE(f.Inserting()); });
    vcltest::Press(sped.suiButton3);
    vcltest::Verify();

    Bill({.code = 901, .type = 1, .day = QDate(2024, 2, 10), .supplier = 10, .number = "8812"});
    Bill({.code = 902, .type = 0, .day = QDate(2024, 3, 15), .supplier = 10, .voltage = "12", .number = "4521"});
    Bill({.code = 903, .type = 3, .day = QDate(2023, 12, 5), .supplier = 10});
    TcadEnergiaEletricaF& f = Bills();
    f.TreeView1->FullExpand();
    // March comes before February in the tree, so the first leaf is the energy bill 902.
    f.TreeView1->SetSelected(f.TreeView1->Item(2));
    EXPECT_EQ(f.CurrentBill(), 902);
    EXPECT_EQ(S(vcltest::LayoutFaults(&f).join("\n")), "");
    EXPECT_FALSE(vcltest::SavePng(&f, "sped_bills_energy").isEmpty());
}

} // namespace
