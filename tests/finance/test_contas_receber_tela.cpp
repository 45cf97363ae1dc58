// The entry of payables and receivables offscreen: a complete payable entry saved with its group,
// nothing written by closing, cancelling or regenerating, the instalment editing refused until the
// sums agree, a refused generation writing nothing, "Lançar como pago" opening the settlement only
// for a user who may settle, the receivable entry, and the form's picture.

#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/payables/cadBaixaPagarU.h"
#include "finance/payables/cadConsultaPagarU.h"
#include "finance/payables/cadContasReceberU.h"
#include "finance/receivables/cadBaixaReceberU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"

#include <gtest/gtest.h>

namespace contas_receber_tela_test {

// The form's idea of today. Its year matters: the due date that Fill types, 10/04/2026, lies in
// the same year and so raises no question about the year.
const rtl::TDateTime kAgora = rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(10, 0, 0, 0);

// Drives the real form against a real database, with the lookups and settlements replaced by stubs
// in Open. Tests that need the real settlement build the form themselves.
class ContasReceberTela : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        // dadosF is a global that must point at this test's data before a form is opened.
        dadosF = st.dados.get();
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (7, 'PAPELARIA CENTRAL', 'ATIVO')");
    }
    void TearDown() override
    {
        // The form goes first, while dadosF and the database it was given are still there; the
        // global is cleared after it, so that it does not outlive the station.
        form.reset();
        dadosF = nullptr;
        vcltest::TScreenTest::TearDown();
    }
    // Mode, clock and lookups are set before the form is shown, since its title and preset group
    // already follow the mode when it appears. Calling Open again replaces the previous form.
    void Open(bool receber)
    {
        form = std::make_unique<TcadContasReceberF>(nullptr, &st.Db());
        form->ReceivableMode = receber;
        form->Clock = [] { return kAgora; };
        // Builds a lookup that gives the same code and name whatever is typed. It captures by
        // value because the lookup lives on in the form after Open returns; the text pointer stays
        // valid as it points at a literal.
        auto fixed = [](int code, const char* text) {
            return [code, text](const QString&) { return std::pair<int, QString>{code, QString::fromUtf8(text)}; };
        };
        form->CompanyLookup = fixed(1, "LOJA");
        form->GroupLookup = fixed(3, "MATERIAL DE ESCRITÓRIO");
        form->PartyLookup = fixed(7, "PAPELARIA CENTRAL");
        // One payable settlement adds two numbers to the list, the key and then 1 or 0 for the
        // confirmation; a receivable one adds just the key.
        form->PayableSettlement = [this](int key, bool autoConfirm) { settled << key << (autoConfirm ? 1 : 0); };
        form->ReceivableSettlement = [this](int key, bool) { settled << key; };
        vcltest::ShowForm(form.get());
    }
    // Types a whole entry. It overwrites the first due date too, so a test that wants another date
    // sets it after this call.
    void Fill(const char* total, const char* entrada, const char* count)
    {
        form->suiDBEdit1->SetText("4512");
        form->suiDBEdit3->SetText("MATERIAL");
        form->FlatEdit3->SetText("LO");
        form->FlatEdit9->SetText("PAP");
        // A receivable comes with its group preset, and typing here would replace it.
        if (!form->ReceivableMode) form->FlatEdit2->SetText("MAT");
        form->suiDBEdit4->SetText(QString::fromLatin1(total));
        form->suiDBEdit7->SetText(QString::fromLatin1(entrada));
        form->suiDBEdit5->SetText(QString::fromLatin1(count));
        form->suiDBEdit6->SetText("10/04/2026");
    }
    int Count(const char* table)
    {
        return st.Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    // Gives user 5 the same answer, "S" or "N", for settling payables and receivables. UPDATE OR
    // INSERT lets a test call it again with another answer.
    void Rights(const char* baixaPagar)
    {
        st.Exec("UPDATE OR INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, BAIXA_PAGAR, BAIXA_RECEBER) VALUES (5, 'ANA', "
                "'ATIVO', ?, ?) "
                "MATCHING (CODIGO)",
                {QString::fromLatin1(baixaPagar), QString::fromLatin1(baixaPagar)});
        // The query holds the row it has already fetched, so it is closed and opened again to see
        // the new rights.
        st.dados->qryUsuarios->Close();
        st.dados->qryUsuarios->ParamByName("pLogin").SetValue("ANA");
        st.dados->qryUsuarios->Open();
        st.dados->UserCode = 5;
    }

    TFinanceStation st;
    // Declared after st and so destroyed before it, as the form works on the database of st.
    std::unique_ptr<TcadContasReceberF> form;
    QList<int> settled;
};

TEST_F(ContasReceberTela, CompleteEntrySavedWithTheChosenGroupAndNothingLeftByCancelOrClose)
{
    Open(false);
    Fill("1000,00", "100,00", "4");
    ASSERT_TRUE(form->suiButton1Click());
    ASSERT_EQ(form->Instalments.size(), 4);
    // Column 2 holds the amount and row 2 the second instalment, since row 0 is not an instalment:
    // (1000 - 100) / 3 = 300.
    EXPECT_EQ(form->suiDBGrid2->Cells(2, 2), "300,00");
    vcltest::SavePng(form.get(), "contas_receber_parcelas");
    // A regeneration and a cancel write nothing.
    ASSERT_TRUE(form->suiButton1Click());
    EXPECT_EQ(Count("CONTASPAGAR") + Count("PARCELAS_PAGAR"), 0);
    form->suiButton6Click();
    EXPECT_TRUE(form->Instalments.isEmpty());
    EXPECT_EQ(Count("CONTASPAGAR") + Count("PARCELAS_PAGAR"), 0);

    // The cancel emptied the instalments, so the entry is typed and generated again before it can
    // be saved.
    Fill("1000,00", "100,00", "4");
    ASSERT_TRUE(form->suiButton1Click());
    // The expectation has to be in place before the click, because the message opens and is
    // answered inside it; Verify then checks that it really appeared.
    vcltest::ExpectDialog("Conta a Pagar Registrada com Sucesso!");
    form->suiButton150->Click();
    vcltest::Verify();
    EXPECT_EQ(Count("CONTASPAGAR"), 1);
    EXPECT_EQ(Count("PARCELAS_PAGAR"), 4);
    EXPECT_EQ(st.Value("SELECT COD_SETOR FROM CONTASPAGAR").toInt(), 3);
    // The filter makes the sum check the columns as well: it reaches 1000 just when the four rows
    // carry the count 4 and the group 3.
    EXPECT_EQ(
        st.Value("SELECT SUM(VLR_PARCELA) FROM PARCELAS_PAGAR WHERE TOT_PARCELAS = 4 AND COD_SETOR = 3").toDouble(),
        1000.0);
    form->Close();
    form.reset();
    EXPECT_EQ(Count("CONTASPAGAR"), 1);

    // Closing right after opening leaves nothing.
    Open(false);
    form->Close();
    EXPECT_EQ(Count("CONTASPAGAR"), 1);
}

TEST_F(ContasReceberTela, EditingRefusedUntilTheSumsAgree)
{
    Open(false);
    Fill("1000,00", "100,00", "4");
    ASSERT_TRUE(form->suiButton1Click());
    // Starts the editing of the grid. Saving is blocked from here until the edited rows have been
    // accepted.
    form->suiButton15Click();
    EXPECT_FALSE(form->suiButton150->isEnabled());
    // 100 + 250 + 300 + 300 is 950, 50 short of the account.
    form->suiDBGrid2->SetCells(2, 2, "250,00");
    vcltest::ExpectDialog("Parcelas a pagar diferente do valor da conta!");
    EXPECT_FALSE(form->suiButton16Click());
    vcltest::Verify();
    // The refusal leaves the edited amounts in place and shows their sum, so the user can see the
    // difference.
    EXPECT_EQ(form->suiEdit2->Text(), "950,00");
    // 350 makes up the missing 50, so the rows are accepted and saving is possible again.
    form->suiDBGrid2->SetCells(2, 3, "350,00");
    EXPECT_TRUE(form->suiButton16Click());
    EXPECT_TRUE(form->suiButton150->isEnabled());
}

TEST_F(ContasReceberTela, RefusedGenerationsInOrderWriteNothing)
{
    Open(false);
    vcltest::ExpectDialog(QString::fromUtf8("Favor informar uma descrição!"));
    EXPECT_FALSE(form->suiButton1Click());
    vcltest::Verify();
    // A refusal also puts the focus on the field at fault, here the description.
    EXPECT_EQ(QApplication::focusWidget(), form->suiDBEdit3);
    // With description and company given, the next check to fail is the party, although group and
    // total are still missing too.
    form->suiDBEdit3->SetText("MATERIAL");
    form->FlatEdit3->SetText("LO");
    vcltest::ExpectDialog(QString::fromUtf8("Favor informar um fornecedor ou um funcionário!"));
    EXPECT_FALSE(form->suiButton1Click());
    vcltest::Verify();
    EXPECT_EQ(QApplication::focusWidget(), form->FlatEdit9);
    // A first due date in another year asks; "Não" generates nothing.
    Fill("100,00", "0,00", "1");
    // Set after Fill, which would put the date back to 2026.
    form->suiDBEdit6->SetText("10/01/2027");
    vcltest::ExpectDialog(QString::fromUtf8("Tem certeza que o 1º vencimento é para 2027?"), mrNo);
    EXPECT_FALSE(form->suiButton1Click());
    vcltest::Verify();
    EXPECT_TRUE(form->Instalments.isEmpty());
    EXPECT_EQ(Count("CONTASPAGAR") + Count("PARCELAS_PAGAR"), 0);
}

TEST_F(ContasReceberTela, PaidAtOnceOpensTheSettlementOnlyForAUserWhoMaySettle)
{
    for (const char* right : {"S", "N"}) {
        // The rights are set before the form opens, and the list is emptied so that the second
        // round does not see the keys of the first.
        Rights(right);
        settled.clear();
        Open(false);
        Fill("80,00", "0,00", "1");
        form->suiDBEdit2->SetText("10/03/2026");
        // Ticking the box generates the single instalment by itself; no generate button is
        // pressed. It falls due on the account's date, 10/03/2026, and not on the 10/04/2026 typed
        // by Fill.
        form->suiCheckBox1->SetChecked(true);
        ASSERT_EQ(form->Instalments.size(), 1);
        EXPECT_EQ(form->Instalments[0].Vencimento, rtl::EncodeDate(2026, 3, 10));
        // Without the right the entry is just saved and says so. With it, the settlement opens in
        // place of that message, so no dialog is expected.
        if (QLatin1String(right) == QLatin1String("N")) vcltest::ExpectDialog("Conta a Pagar Registrada com Sucesso!");
        form->suiButton150->Click();
        vcltest::Verify();
        if (QLatin1String(right) == QLatin1String("S")) {
            ASSERT_EQ(settled.size(), 2);
            // The settlement gets the key of the instalment, not that of the header.
            EXPECT_EQ(settled[0], form->LastSaved.Parcelas.first());
            EXPECT_EQ(settled[1], 1); // confirmed at once
        } else {
            EXPECT_TRUE(settled.isEmpty());
        }
        form.reset();
    }
}

TEST_F(ContasReceberTela, ReceivableEntryKeepsVendaManualAndWarnsOfAUsedNumber)
{
    Open(true);
    EXPECT_EQ(form->windowTitle(), "Contas a Receber");
    EXPECT_EQ(form->FlatEdit2->Text(), "VENDA MANUAL");
    // Sent as key strokes, so the field's filter runs: the letter is dropped and 4512 remains.
    vcltest::Type(form->suiDBEdit1, "45a12");
    EXPECT_EQ(form->suiDBEdit1->Text(), "4512");
    Fill("90,00", "0,00", "3");
    ASSERT_TRUE(form->suiButton1Click());
    vcltest::ExpectDialog("Conta a Receber Registrada com Sucesso!");
    form->suiButton150->Click();
    vcltest::Verify();
    // The three conditions sit in one count: rows without a group, with the numeric note and with
    // the total number of instalments.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE COD_SETOR IS NULL AND NF = 4512 AND RECEBER_NRPARCELAS = 3")
                  .toInt(),
              3);
    EXPECT_EQ(Count("PARCELAS_PAGAR"), 0);
    // The next entry of the same number warns after its generation.
    Fill("90,00", "0,00", "3");
    ASSERT_TRUE(form->suiButton1Click());
    vcltest::ExpectDialog(QString::fromUtf8("Número de nota já lançada!"));
    // The warning belongs to leaving the number field. The handler is called directly, so the test
    // does not depend on where the focus is.
    form->suiDBEdit1->OnExit(form->suiDBEdit1);
    vcltest::Verify();
}

// The keys of the register, the chart of accounts and the vehicle fields, and the rules of the
// amount fields: a down payment makes two instalments, an empty count becomes 1, a count of 0 is
// refused.
TEST_F(ContasReceberTela, KeysAndAmountFieldRules)
{
    Open(false);
    // Choosing a register first makes the next step meaningful: Delete must take the entry from a
    // chosen register to none.
    form->suiDBLookupComboBox5->SetItemIndex(0);
    ASSERT_TRUE(form->Entrada().Ecf);
    vcltest::PressKey(form->suiDBLookupComboBox5, VK_DELETE);
    EXPECT_EQ(form->suiDBLookupComboBox5->ItemIndex(), -1);
    EXPECT_FALSE(form->Entrada().Ecf);
    // Escape steps back by one field: from FlatEdit1 to the group, and from FlatEdit22 to
    // FlatEdit1.
    vcltest::PressKey(form->FlatEdit1, VK_ESCAPE);
    EXPECT_EQ(QApplication::focusWidget(), form->FlatEdit2);
    vcltest::PressKey(form->FlatEdit22, VK_ESCAPE);
    EXPECT_EQ(QApplication::focusWidget(), form->FlatEdit1);

    form->suiDBEdit7->SetFocus();
    form->suiDBEdit7->SetText("50,00");
    // The rules run when a field loses the focus, so moving on is what applies them. Leaving the
    // down payment of 50,00 raises the count to 2.
    form->suiDBEdit5->SetFocus();
    EXPECT_EQ(form->suiDBEdit5->Text(), "2");
    form->suiDBEdit5->SetText("");
    form->suiDBEdit4->SetFocus();
    EXPECT_EQ(form->suiDBEdit5->Text(), "2"); // empty becomes 1, and the down payment makes it 2
    form->suiDBEdit5->SetFocus();
    form->suiDBEdit5->SetText("0");
    vcltest::ExpectDialog(QString::fromUtf8("A conta deve ter no mínimo 1 (uma) parcela"));
    // Unlike an empty count, a typed 0 is not corrected but refused with a message when the field
    // is left.
    form->suiDBEdit4->SetFocus();
    vcltest::Verify();
}

// "Dt 1º Vencimento*" is a date box: the digits typed over its preset date are the date (typed
// before it they made no date, and the entry asked about the year 1899); an impossible date is
// refused when the box is left.
TEST_F(ContasReceberTela, TheFirstDueDateIsTypedOverItsPresetAndAWrongOneIsRefused)
{
    Open(false);
    Fill("100,00", "0,00", "1");
    form->suiDBEdit6->SetFocus();
    // Home puts the caret on the first digit, so the eight digits replace the preset date while
    // the slashes stay in place.
    vcltest::PressKey(form->suiDBEdit6, VK_HOME);
    vcltest::Type(form->suiDBEdit6, "15042026");
    EXPECT_EQ(form->suiDBEdit6->Text(), "15/04/2026");
    form->suiDBEdit4->SetFocus();
    EXPECT_EQ(form->Entrada().Vencimento1, rtl::EncodeDate(2026, 4, 15));
    form->suiDBEdit6->SetFocus();
    vcltest::PressKey(form->suiDBEdit6, VK_HOME);
    // These digits fill the box completely, but February has no day 31, so the date is caught on
    // leaving and the focus comes back.
    vcltest::Type(form->suiDBEdit6, "31022026");
    vcltest::ExpectDialog(QString::fromUtf8("Data inválida!"));
    form->suiDBEdit4->SetFocus();
    vcltest::Verify();
    EXPECT_EQ(QApplication::focusWidget(), form->suiDBEdit6);
}

// A receivable due today opens the landed receivables settlement on its first instalment, which
// settles it.
TEST_F(ContasReceberTela, ReceivableDueTodayIsSettledByTheReceivablesSettlement)
{
    dadosF = st.dados.get();
    Rights("S");
    // Runs after Rights, which makes sure that the row of user 5 exists.
    st.Exec("UPDATE USUARIOS SET MOV_CAIXA = 'S' WHERE CODIGO = 5");
    auto window = std::make_unique<TprincipalF>();
    // The main window is reached through a global; it is cleared at the end, after the form is
    // gone and before the window itself is destroyed.
    principalF = window.get();
    // Built here and not by Open, whose stub would record the settlement instead of opening it.
    form = std::make_unique<TcadContasReceberF>(nullptr, &st.Db());
    form->ReceivableMode = true;
    form->Clock = [] { return kAgora; };
    form->CompanyLookup = [](const QString&) { return std::pair<int, QString>{1, "LOJA"}; };
    form->PartyLookup = [](const QString&) { return std::pair<int, QString>{7, "PAPELARIA CENTRAL"}; };
    vcltest::ShowForm(form.get());
    Fill("60,00", "0,00", "1");
    form->suiDBEdit2->SetText("10/03/2026");
    form->suiCheckBox1->SetChecked(true);
    ASSERT_EQ(form->Instalments.size(), 1);
    // Runs while the settlement window is open inside the save click. It gives that window the
    // same fixed clock and announces the success message before pressing the button that raises
    // it.
    vcltest::ExpectModal<TcadBaixaReceberF>([](TcadBaixaReceberF& b) {
        b.Clock = [] { return kAgora; };
        EXPECT_EQ(b.CallerTag, "RECEBER MANUAL");
        vcltest::ExpectDialog("Parcela Baixada com Sucesso!");
        vcltest::Press(b.btnBaixar);
    });
    form->suiButton150->Click();
    vcltest::Verify();
    // value(0) gives 0 for an empty list, so a failed save shows up as a wrong result here and not
    // as a crash.
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA FROM RECEBER WHERE REC_CODIGO = ?", {form->LastSaved.Parcelas.value(0)})
                  .toString(),
              "S");
    form.reset();
    principalF = nullptr;
}

// Paid at once by a user who may settle: the payable settlement opens on the saved instalment,
// settles it at once and closes.
TEST_F(ContasReceberTela, PaidAtOnceIsSettledByThePayableSettlement)
{
    // Registers the payable settlement among the screens; the matching Unregister at the end keeps
    // it from staying behind for other tests.
    cadBaixaPagarU::RegisterScreen();
    Rights("S");
    auto window = std::make_unique<TprincipalF>();
    principalF = window.get();
    form = std::make_unique<TcadContasReceberF>(nullptr, &st.Db());
    form->Clock = [] { return kAgora; };
    form->CompanyLookup = [](const QString&) { return std::pair<int, QString>{1, "LOJA"}; };
    form->GroupLookup = [](const QString&) { return std::pair<int, QString>{3, "MATERIAL DE ESCRITÓRIO"}; };
    form->PartyLookup = [](const QString&) { return std::pair<int, QString>{7, "PAPELARIA CENTRAL"}; };
    vcltest::ShowForm(form.get());
    Fill("80,00", "0,00", "1");
    form->suiDBEdit2->SetText("10/03/2026");
    form->suiCheckBox1->SetChecked(true);
    ASSERT_EQ(form->Instalments.size(), 1);
    vcltest::ExpectDialog("Parcela Baixada com Sucesso!");
    // No button is pressed in the handler: the window must already be settled when it is reached.
    vcltest::ExpectModal<TcadBaixaPagarF>([](TcadBaixaPagarF& b) { EXPECT_TRUE(b.Settled); });
    form->suiButton150->Click();
    vcltest::Verify();
    const int key = form->LastSaved.Parcelas.value(0);
    // In this table CD_CONTASPAGAR is the instalment's own key and PAGAR_ID points to the header;
    // in RECEBER, CD_CONTASPAGAR is the link to the header.
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = ?", {key}).toString(), "S");
    form.reset();
    principalF = nullptr;
    PrincipalScreens::Unregister(QStringLiteral("TcadBaixaPagarF"));
}

// The consoles open the form in their own mode: the receivables console from "Lançar" > "Conta
// Avulsa" and its row menu, the payables console from "&Lançar".
TEST_F(ContasReceberTela, OpenedByBothConsolesInTheirModes)
{
    TcadConsultaReceberF receber(nullptr);
    // A caption that is not found gives a null item, so this must hold before the click below uses
    // it.
    ASSERT_TRUE(receber.ItensMenu.value(QString::fromUtf8("&Lançar conta avulsa")));
    vcltest::ExpectModal<TcadContasReceberF>([](TcadContasReceberF& f) {
        EXPECT_TRUE(f.ReceivableMode);
        EXPECT_EQ(f.windowTitle(), "Contas a Receber");
        EXPECT_FALSE(f.suiCheckBox2->isVisible());
    });
    receber.ItensMenu.value(QString::fromUtf8("&Lançar conta avulsa"))->Click();
    vcltest::Verify();

    TcadConsultaPagarF pagar(nullptr, &st.Db());
    ASSERT_TRUE(pagar.suiButton1->isEnabled());
    vcltest::ExpectModal<TcadContasReceberF>([](TcadContasReceberF& f) {
        EXPECT_FALSE(f.ReceivableMode);
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Lançamento de Contas"));
    });
    pagar.suiButton1->Click();
    vcltest::Verify();
    // Opening the entry from either console and leaving it writes no header.
    EXPECT_EQ(Count("CONTASPAGAR"), 0);
}

// A date or amount typed so that it does not read is refused with the focus in its box or cell,
// and nothing is generated or taken: before, it went on as no date, 0,00 or the old due date.
TEST_F(ContasReceberTela, ATypedValueThatDoesNotReadIsRefusedInItsBox)
{
    struct TBoxCase {
        const char* Box; // "conta", "vencimento" or "entrada"
        const char* Typed;
        const char* Message;
    };
    // Covers text that is no number, a number with two commas, a day that does not exist and an
    // empty date. An empty account date is refused like a wrong one, not replaced by today.
    const TBoxCase boxes[] = {
        {"conta", "31/02/2026", "Data da conta inválida! Informe a data no formato DD/MM/AAAA."},
        {"conta", "", "Data da conta inválida! Informe a data no formato DD/MM/AAAA."},
        {"vencimento", "00/00/0000", "Data inválida!"},
        {"entrada", "dez", "Valor de entrada inválido! Informe o valor no formato 0,00."},
        {"entrada", "10,0,0", "Valor de entrada inválido! Informe o valor no formato 0,00."},
    };
    for (const TBoxCase& c : boxes) {
        // Names the case in a failure message, as the cases share the same lines.
        SCOPED_TRACE(std::string(c.Box) + " " + c.Typed);
        Open(false);
        Fill("1000,00", "100,00", "2");
        TEdit* box = std::string(c.Box) == "conta"        ? form->suiDBEdit2
                     : std::string(c.Box) == "vencimento" ? form->suiDBEdit6
                                                          : form->suiDBEdit7;
        box->SetText(QString::fromUtf8(c.Typed));
        vcltest::ExpectDialog(QString::fromUtf8(c.Message));
        EXPECT_FALSE(form->suiButton1Click());
        vcltest::Verify();
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_TRUE(form->Instalments.isEmpty());
    }

    struct TCellCase {
        int Col;
        const char* Typed;
        const char* Message;
    };
    const TCellCase cells[] = {
        {1, "31/04/2026", "Vencimento inválido na parcela 2! Informe a data no formato DD/MM/AAAA."},
        {1, "", "Vencimento inválido na parcela 2! Informe a data no formato DD/MM/AAAA."},
        {2, "quatrocentos", "Valor inválido na parcela 2! Informe o valor no formato 0,00."},
    };
    for (const TCellCase& c : cells) {
        SCOPED_TRACE(c.Typed);
        Open(false);
        Fill("1000,00", "100,00", "2");
        ASSERT_TRUE(form->suiButton1Click());
        form->suiButton15Click();
        // A copy of the list, kept to compare with after the refused edit.
        const auto before = form->Instalments;
        ASSERT_GE(before.size(), 2);
        // The first instalment's date edited too: nothing is taken while another cell is refused.
        form->suiDBGrid2->SetCells(1, 1, "20/03/2026");
        form->suiDBGrid2->SetCells(c.Col, 2, QString::fromUtf8(c.Typed));
        vcltest::ExpectDialog(QString::fromUtf8(c.Message));
        EXPECT_FALSE(form->suiButton16Click());
        vcltest::Verify();
        EXPECT_EQ(form->suiDBGrid2->Row(), 2);
        EXPECT_EQ(form->suiDBGrid2->Col(), c.Col);
        EXPECT_EQ(QApplication::focusWidget(), form->suiDBGrid2);
        // 20/03/2026 is a valid date, yet it is not taken: the cells are accepted together or not
        // at all, so the list cannot end up half edited.
        EXPECT_EQ(form->Instalments.at(0).Vencimento, before.at(0).Vencimento);
        EXPECT_FALSE(form->suiButton150->isEnabled());
    }
}

} // namespace contas_receber_tela_test
