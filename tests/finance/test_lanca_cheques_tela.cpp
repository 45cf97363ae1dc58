// "Cadastro de Cheques" offscreen against the test database with two company accounts: a
// customers' cheque with and without its cash row, the company cheque and its single account,
// the read-only opener, the bad input, the commission dialog, the console's hand-over, the
// receivables settlement's change cheque kept until the settlement confirms, and the snapshots.

#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/cash/ChequeAcoesRules.h"
#include "finance/cash/cadChequesAcoesU.h"
#include "finance/cash/cadChequesU.h"
#include "finance/cash/cadComissaoChequeU.h"
#include "finance/cash/cadLancaChequesU.h"
#include "finance/receivables/cadBaixaReceberU.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace lanca_cheques_tela {

using rtl::Currency;
// A fixed moment, 10 March 2026 at 09:15. The whole part of a TDateTime is the day and the
// fraction is the time, so std::floor(kLctAgora) below passes the bare date.
const rtl::TDateTime kLctAgora = rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(9, 15, 0, 0);

// The station is declared first and so destroyed last: the window and the form work on its
// database and must be gone before it. SetUp leaves the form unbuilt, so a test can still change
// the seeded rows before calling Create.
class LancaChequesTela : public vcltest::TScreenTest {
protected:
    TFinanceStation st;
    std::unique_ptr<TprincipalF> window;
    std::unique_ptr<TcadLancaChequesF> form;

    void SetUp() override
    {
        // The screens reach the data module and the main window through the globals dadosF and
        // principalF, so both are set by hand before a form is built.
        dadosF = st.dados.get();
        // The settlement test adds its user under this same code, 7, and expects the change cheque
        // to carry -7 in CodSetor.
        dadosF->UserCode = 7;
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (237, 'BRADESCO')");
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (341, 'ITAU')");
        st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'LOJA')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_CREDITO) VALUES (5, 'MARIA SILVA', 0)");
        // The three percentages differ on purpose: the result shows which one was applied. On a
        // cheque of 1000, PC_PRODUTO gives 30,00 and PC_CHEQUE gives 20,00.
        st.Exec(
            "INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS, PC_CHEQUE, PC_SERVICO, PC_PRODUTO) "
            "VALUES (3, 'JOAO', 'ATIVO', 2, 4, 3)");
        // The account list on the form does not follow these codes. The tests below find account 2
        // (BRADESCO) at index 0 and account 1 (ITAU) at index 1, so a change of bank here can move
        // the indexes they use.
        Account(1, 341, "77001");
        Account(2, 237, "55667");
        window = std::make_unique<TprincipalF>();
        principalF = window.get();
    }
    // The form goes first, while the main window and the station still exist. principalF is
    // cleared before its window is freed, so the global does not point at a destroyed object, and
    // PrincipalScreens is reset so that one test's state does not reach the next.
    void TearDown() override
    {
        form.reset();
        principalF = nullptr;
        window.reset();
        PrincipalScreens::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // Code, bank and account number vary, and the rest is the same for both accounts, including
    // the holder that the company cheque test expects to see copied into suiDBEdit4.
    void Account(int code, int bank, const char* conta)
    {
        st.Exec(
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, CONTA, "
            "DIGITO2, COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (?, 1, ?, 'CONTA CORRENTE', '0200', '', ?, '3', "
            "1058, '35', '3550308', 'MIRAV LTDA')",
            {code, bank, conta});
    }
    // Builds the form without showing it, because the Prepare calls and the Previous fields must
    // be set between Create and Show. A second call in the same test replaces the earlier form
    // with a fresh one.
    void Create()
    {
        form = std::make_unique<TcadLancaChequesF>(nullptr, &st.Db());
        form->Clock = [] { return kLctAgora; };
        form->CustomerLookup = [](const QString&) { return std::pair<int, QString>{5, QStringLiteral("MARIA SILVA")}; };
    }
    void Show() { vcltest::ShowForm(form.get()); }
    // Fills what a customers' cheque needs to be saved. The amount is text with a decimal comma,
    // as a user types it, so "250,40" is stored as 250.40.
    void TypeCustomersCheque(const char* valor)
    {
        form->DBEdit1->SetText("7");
        form->suiDBEdit1->SetText(valor);
        form->suiDBLookupComboBox1->SetItemIndex(0); // BRADESCO
        form->suiDBEdit4->SetText("MARIA SILVA");
        form->FlatEdit1->SetText("MAR"); // the lookup chooses MARIA SILVA
    }
    // A table name cannot be a bound parameter, so it is pasted into the statement. Pass literals
    // here, as the tests do.
    int Count(const char* table) { return st.Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
};

TEST_F(LancaChequesTela, CustomersChequeWithAndWithoutItsCashRow)
{
    Create();
    Show();
    // No Prepare call was made, so this is the plain customers' cheque: the company account box
    // stays hidden, and so does the dealership panel.
    EXPECT_FALSE(form->suiComboBox5->Visible());
    EXPECT_FALSE(form->pnlConcessionaria->Visible());
    TypeCustomersCheque("250,40");
    EXPECT_EQ(form->IssuerCustomer, 5);
    EXPECT_EQ(form->FlatEdit1->Text(), "MARIA SILVA");
    // The expected dialog is declared before the press, because the form raises it while Press is
    // still running.
    vcltest::ExpectDialog("O cheque foi adicionado no caixa!");
    vcltest::Press(form->suiButton3);
    // An ASSERT, since the queries below read CAIXA and CHEQUES without a WHERE and make sense
    // with a single row in each.
    ASSERT_EQ(Count("CAIXA"), 1);
    EXPECT_EQ(st.Value("SELECT DESCRICAO FROM CAIXA").toString(),
              QString::fromUtf8("CHEQ. TERCEIRO Nº07 DO BANCO BRADESCO"));
    // The cash row points back to its cheque through NR_SEQ_CHEQUE. The typed number 7 appears in
    // the description padded to two digits, as 07.
    EXPECT_EQ(st.Value("SELECT NR_SEQ_CHEQUE FROM CAIXA").toInt(), st.Value("SELECT NR_SEQ FROM CHEQUES").toInt());
    EXPECT_DOUBLE_EQ(st.Value("SELECT CREDITO FROM CAIXA").toDouble(), 250.40);

    Create();
    Show();
    TypeCustomersCheque("100");
    // suiCheckBox2 decides whether the cheque also enters the cash book. With it off the cheques
    // go from one to two while CAIXA stays at one row.
    form->suiCheckBox2->SetChecked(false);
    vcltest::Press(form->suiButton3);
    EXPECT_EQ(Count("CHEQUES"), 2);
    EXPECT_EQ(Count("CAIXA"), 1);
    EXPECT_EQ(vcltest::ShownDialogs().size(), 1u); // no message for the second
}

TEST_F(LancaChequesTela, BadInputKeepsTheFormAndWritesNothing)
{
    Create();
    Show();
    // With a zero value and everything else filled, the value is the one thing to refuse, and the
    // focus must land on its field.
    TypeCustomersCheque("0");
    vcltest::ExpectDialog("O valor do cheque de ser maior que zero!");
    vcltest::Press(form->suiButton3);
    EXPECT_TRUE(form->suiDBEdit1->hasFocus());
    // The value is corrected before the holder is emptied, so that the second press gets past the
    // value check and stops at the holder.
    form->suiDBEdit1->SetText("10");
    form->suiDBEdit4->SetText("");
    vcltest::ExpectDialog("O campo 'TITULAR' deve ter um valor");
    vcltest::Press(form->suiButton3);
    EXPECT_TRUE(form->suiDBEdit4->hasFocus());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Count("CHEQUES"), 0);

    // A company cheque without an account.
    Create();
    // This must come before Show. Two accounts exist here, so none is chosen for the user, and
    // saving stops at the account box; with a single account the next test finds it already
    // selected.
    form->PrepareNewOwnCheque(ChequeAcoesRules::NewOwnCheque(900, std::floor(kLctAgora)));
    Show();
    form->DBEdit1->SetText("12");
    form->suiDBEdit1->SetText("10");
    vcltest::ExpectDialog("Favor Preencher os Campos Obrigatórios!");
    vcltest::Press(form->suiButton3);
    EXPECT_TRUE(form->suiComboBox5->hasFocus());
    EXPECT_EQ(Count("CHEQUES"), 0);
}

TEST_F(LancaChequesTela, CompanyChequeWithItsOnlyAccount)
{
    // Account 2 is removed before the form is built, leaving the ITAU account 77001 as the single
    // choice.
    st.Exec("DELETE FROM CONTAS_EMPRESAS WHERE COD_CONTAS_EMPRESA = 2");
    Create();
    form->PrepareNewOwnCheque(ChequeAcoesRules::NewOwnCheque(900, std::floor(kLctAgora)));
    // The flag on the main window goes up when the form is prepared, before it is shown, and must
    // be down again once the cheque is saved.
    EXPECT_TRUE(principalF->OwnChequeEntry);
    Show();
    // The single account is selected without a click, and its number, bank and holder are copied
    // into the form. The account number field is then locked, as the checks below show.
    EXPECT_EQ(form->suiComboBox5->ItemIndex(), 0);
    EXPECT_EQ(form->suiDBEdit8->Text(), "77001");
    EXPECT_EQ(form->suiDBLookupComboBox1->Text(), "ITAU");
    EXPECT_EQ(form->suiDBEdit4->Text(), "MIRAV LTDA");
    EXPECT_FALSE(form->suiDBEdit8->Enabled());
    EXPECT_FALSE(form->suiDBLookupComboBox4->Enabled());
    EXPECT_FALSE(form->FlatEdit9->Enabled());
    EXPECT_EQ(form->lblDestinatario->Caption(), "Cliente");
    // A company cheque starts with the cash box unticked, which is why CAIXA is still empty after
    // the save.
    EXPECT_FALSE(form->suiCheckBox2->Checked());
    form->resize(700, form->height());
    const QString png = vcltest::SavePng(form.get(), QStringLiteral("lanca_cheque_empresa"));
    // This proves that a picture was written, not what it shows: the file is not compared with
    // anything.
    EXPECT_GT(QFileInfo(png).size(), 0);
    form->DBEdit1->SetText("12");
    form->suiDBEdit1->SetText("320");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::Press(form->suiButton3);
    EXPECT_FALSE(principalF->OwnChequeEntry);
    // Four columns are joined into one text, so a single comparison covers the company flag,
    // account 1, account number 77001 and the sequence 900 that was handed to NewOwnCheque.
    EXPECT_EQ(
        st.Value("SELECT SN_EMPRESA || ':' || COD_CONTAS_EMPRESA || ':' || CHEQ_CONTA || ':' || NR_SEQ FROM CHEQUES")
            .toString(),
        "S:1:77001:900");
    EXPECT_EQ(Count("CAIXA"), 0);
}

// "Dt.Predatado*" takes the year in four digits: the keys 10012027 are the 10th of January 2027
// (with a two-digit year they became 10/01/20).
TEST_F(LancaChequesTela, ThePredatedDateIsTypedWithItsFourDigitYear)
{
    Create();
    Show();
    TypeCustomersCheque("80");
    form->suiDBEdit2->SetFocus();
    // Selecting everything first makes the typed keys replace the date in the field instead of
    // mixing with it.
    form->suiDBEdit2->SelectAll();
    // Type sends the keys one by one, unlike SetText, so the field's own handling of input is
    // exercised. Eight digits without slashes must come out as 10/01/2027.
    vcltest::Type(form->suiDBEdit2, "10012027");
    EXPECT_EQ(form->suiDBEdit2->Text(), "10/01/2027");
    vcltest::ExpectDialog("O cheque foi adicionado no caixa!");
    vcltest::Press(form->suiButton3);
    vcltest::Verify();
    // LIST joins the dates of all rows into one text, so an unexpected second cheque would also
    // make this comparison fail.
    EXPECT_EQ(st.Value("SELECT LIST(CAST(CAST(DT_PREDATADO AS DATE) AS VARCHAR(10))) FROM CHEQUES").toString(),
              "2027-01-10");
}

TEST_F(LancaChequesTela, RepeatPreviousPrefillsFromTheLastCheque)
{
    Create();
    form->PrepareNewOwnCheque(ChequeAcoesRules::NewOwnCheque(900, std::floor(kLctAgora)));
    // The Previous fields are read when the form is shown, so they are set after the Prepare call
    // and before Show.
    form->RepeatPrevious = true;
    form->PreviousChequeNumber = 41;
    form->PreviousValue = Currency(350.25);
    form->PreviousPredatedDate = rtl::EncodeDate(2026, 1, 31);
    form->PreviousAccount = 99; // none matches: the first account
    Show();
    EXPECT_EQ(form->suiComboBox5->ItemIndex(), 0);
    EXPECT_EQ(form->suiDBLookupComboBox1->Text(), "BRADESCO");
    // The next cheque number is the previous one plus one: 41 gives 42. The value is repeated
    // unchanged.
    EXPECT_EQ(form->DBEdit1->Text(), "42");
    EXPECT_EQ(form->suiDBEdit1->Text(), "350,25");
    // The predated date moves on by one month and is held to the end of a shorter month: 31
    // January 2026 gives 28 February, since that year has no 29th. The form's clock, in March,
    // plays no part.
    EXPECT_EQ(form->suiDBEdit2->Text(), "28/02/2026");
}

TEST_F(LancaChequesTela, ReadOnlyOpenerLocksThePartsFields)
{
    // The cheque is inserted directly, so CAIXA has no row for it and the count at the end shows
    // whether closing the form posted anything.
    st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, COD_BANCO, VL_CHEQUE, DT_PREDATADO, TITULAR, COD_DEPARTAMENTO, "
            "SN_EMPRESA, "
            "CHEQUE_TROCO, COD_CLIENTE) VALUES (40, 8, 237, 90, '2026-03-20', 'MARIA SILVA', 1, 'N', 'N', 5)");
    Create();
    form->PrepareReadOnly(40);
    Show();
    EXPECT_EQ(form->DBEdit1->Text(), "08");
    EXPECT_EQ(form->FlatEdit1->Text(), "MARIA SILVA");
    EXPECT_EQ(form->IssuerCustomer, 5);
    const std::vector<TControl*> locked = {form->DBEdit1,
                                           form->suiDBEdit1,
                                           form->suiDBEdit2,
                                           form->suiDBLookupComboBox3,
                                           form->suiButton19,
                                           form->suiComboBox5,
                                           form->suiButton4,
                                           form->suiComboBox3,
                                           form->suiDBEdit6,
                                           form->suiDBEdit5,
                                           form->suiDBEdit7,
                                           form->suiDBEdit8,
                                           form->suiDBLookupComboBox1,
                                           form->suiDBEdit4,
                                           form->suiDBEdit9,
                                           form->suiButton13,
                                           form->suiDBLookupComboBox4,
                                           form->suiButton2,
                                           form->suiDBEdit11,
                                           form->suiDBEdit10,
                                           form->suiDBEdit14,
                                           form->suiDBLookupComboBox5};
    // The component name is added to the message, because a bare failure inside the loop would not
    // tell which control was left enabled.
    for (TControl* c : locked) EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    // These must stay usable in the read-only opener, so the test fails both when too little and
    // when too much is locked.
    for (TControl* c : std::initializer_list<TControl*>{form->FlatEdit1, form->FlatEdit9, form->suiDBLookupComboBox9,
                                                        form->suiCheckBox2, form->suiButton3, form->suiButton1})
        EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();
    vcltest::Press(form->suiButton3); // nothing typed: it closes
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Count("CAIXA"), 0);
}

TEST_F(LancaChequesTela, CommissionDialogAndItsFallback)
{
    Create();
    Show();
    TypeCustomersCheque("1000");
    // The handler runs while the dialog is open inside EmployeeClick, so it has to be registered
    // first. An ASSERT inside it leaves the lambda, not the test.
    vcltest::ExpectModal<TcadComissaoChequeF>([](TcadComissaoChequeF& d) {
        ASSERT_EQ(d.suiDBGrid1->RowCount(), 5);
        EXPECT_EQ(d.suiDBGrid1->Cells(0, 2), "PRODUTO");
        d.suiDBGrid1->SetRow(2);
        // The scroll handler is called by hand after the row is set, and it puts that row's
        // percentage, 3,00 for PRODUTO, into FlatEdit1.
        d.qryComissaoAfterScroll(2);
        EXPECT_EQ(d.FlatEdit1->Text(), "3,00");
        vcltest::Press(d.suiButton44);
    });
    form->suiDBLookupComboBox4->SetItemIndex(0);
    form->EmployeeClick(1);
    // The confirmed percentage is applied to the cheque value: 3% of 1000,00 is 30,00.
    EXPECT_EQ(form->suiDBEdit11->Text(), "3,00");
    EXPECT_EQ(form->suiDBEdit10->Text(), "30,00");
    EXPECT_TRUE(form->suiDBEdit10->Enabled());

    // Closed without "&CONFIRMAR": the cheque percentage.
    vcltest::ExpectModal<TcadComissaoChequeF>([](TcadComissaoChequeF& d) { d.Close(); });
    // The form still holds 3,00 from the first round. Closing the dialog must replace it with
    // PC_CHEQUE, 2%, and so 20,00.
    form->EmployeeClick(1);
    EXPECT_EQ(form->suiDBEdit11->Text(), "2,00");
    EXPECT_EQ(form->suiDBEdit10->Text(), "20,00");

    // Leaving "Comissão (R$)" with 15,00.
    form->suiDBEdit10->SetText("15,00");
    // SetText does not leave the field, so the exit event is fired by hand. It works backwards
    // from the amount: 15,00 of 1000,00 is 1,50%.
    form->suiDBEdit10->OnExit(form->suiDBEdit10);
    EXPECT_EQ(form->suiDBEdit11->Text(), "1,50");
}

TEST_F(LancaChequesTela, ConsoleHandsItsChequesOver)
{
    // Registered before the console is used, because both the button and RunAction below open the
    // entry form from there.
    cadLancaChequesU::RegisterScreen();
    st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, COD_BANCO, VL_CHEQUE, DT_PREDATADO, DT_EMISSAO, TITULAR, "
            "COD_DEPARTAMENTO, "
            "SN_EMPRESA, CHEQUE_TROCO, SN_COMPENSADO, VOLTOU, COD_CLIENTE, COD_FUNCIONARIO) "
            "VALUES (40, 8, 237, 90, '2026-03-20', '2026-03-01', 'MARIA SILVA', 1, 'N', 'N', 'N', 0, 5, 3)");
    TcadChequesF console(nullptr, &st.Db());
    console.Clock = [] { return kLctAgora; };
    cadChequesAcoesU::Install(console, st.Db(), {});
    vcltest::ShowForm(&console);
    EXPECT_TRUE(console.btnLancarEmpresa->Enabled());
    vcltest::ExpectModal<TcadLancaChequesF>([](TcadLancaChequesF& f) {
        EXPECT_TRUE(f.suiComboBox5->Visible());
        EXPECT_EQ(f.suiComboBox5->Items().Count(), 2);
        EXPECT_EQ(f.lblDestinatario->Caption(), "Cliente");
        // Closing without saving must also lower the OwnChequeEntry flag, or the next cheque would
        // be taken for a company one.
        f.Close();
    });
    vcltest::Press(console.btnLancarEmpresa);
    EXPECT_FALSE(principalF->OwnChequeEntry);

    // The list is filtered first so that qryCheques is open on cheque 40 when RunAction asks to
    // alter it.
    vcltest::Press(console.btnFiltrar);
    ASSERT_TRUE(console.qryCheques->Active());
    vcltest::ExpectModal<TcadLancaChequesF>([](TcadLancaChequesF& f) {
        EXPECT_EQ(f.DBEdit1->Text(), "08");
        EXPECT_EQ(f.FlatEdit1->Text(), "MARIA SILVA");
        EXPECT_TRUE(f.suiDBEdit11->Enabled());
        EXPECT_FALSE(f.suiDBEdit13->Enabled());
        f.suiDBEdit1->SetText("95");
        vcltest::ExpectDialog("O cheque foi adicionado no caixa!");
        vcltest::Press(f.suiButton3);
    });
    // RunAction returns after the modal form has closed, so the queries below already see the
    // saved value, 95 in place of 90.
    console.RunAction(cadChequesRules::eAlterar);
    EXPECT_DOUBLE_EQ(st.Value("SELECT VL_CHEQUE FROM CHEQUES WHERE NR_SEQ = 40").toDouble(), 95);
    EXPECT_EQ(Count("CAIXA"), 1); // never posted before: its entry row now
}

TEST_F(LancaChequesTela, SettlementChangeChequeWaitsForTheSettlement)
{
    cadLancaChequesU::RegisterScreen();
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, TOTAL_LIQUIDO, TOTAL_DESCONTO, DT_VENDA) "
            "VALUES (100, 5, 95, 0, '2026-03-10 09:00')");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
            "DT_VENCIMENTO, NF, DESCRICAO, COD_DEPARTAMENTO) VALUES (1, 100, 5, 1, 95, 95, 'N', '2026-03-10', '100', "
            "'VENDA 100', 1)");
    // The receivable was inserted with code 1 by hand. The sequence starts well above it, so
    // generated codes cannot collide with it.
    st.Db().ExecDirect("ALTER SEQUENCE GEN_RECEBER_ID RESTART WITH 1000");
    st.AddUser(7, "ANA", "SEGREDO");
    // The right is set before OpenUsuarios, so the user row that is opened already carries it.
    st.Exec("UPDATE USUARIOS SET MOV_CAIXA = 'S'");
    dadosF->OpenUsuarios("ANA");
    // The request is shared between tests and forms. It is emptied before it is filled and again
    // at the end, so no field survives from another settlement.
    BaixaReceberPedido() = {};
    BaixaReceberPedido().RecCodigo = 1;
    BaixaReceberPedido().Origin = "RECEBER MANUAL";
    TcadBaixaReceberF baixa(nullptr, &st.Db());
    baixa.Clock = [] { return kLctAgora; };
    vcltest::ShowForm(&baixa);
    auto type = [](TEdit* e, const QString& t) {
        e->SetText(t);
        e->OnExit(e);
    };
    // 125 received for an instalment of 95 leaves 30,00 of change.
    type(baixa.edtDinheiro, "125");
    EXPECT_EQ(baixa.lblTroco->Caption(), "Troco: 30,00");
    // 10,00 typed in cash and the menu opened from the keyboard: leaving the box first would
    // give the whole change back to cash.
    baixa.edtTrocoDinheiro->SetText("10,00");
    ASSERT_TRUE(baixa.miChequeEmpresa->Enabled());
    vcltest::ExpectModal<TcadLancaChequesF>([this](TcadLancaChequesF& f) {
        // The cheque is offered for what cash does not cover: 30,00 of change less the 10,00 typed
        // in cash.
        EXPECT_EQ(f.suiDBEdit1->Text(), "20,00");
        EXPECT_EQ(f.FlatEdit9->Text(), "MARIA SILVA");
        EXPECT_EQ(f.RecipientCustomer, 5);
        EXPECT_FALSE(f.suiDBLookupComboBox3->Enabled());
        f.DBEdit1->SetText("31");
        f.suiComboBox5->SetItemIndex(1);
        // The account is chosen by code, so pegaconta is called by hand to take up its data. Index
        // 1 is account 1, as the CodContasEmpresa check confirms.
        f.pegaconta();
        vcltest::Press(f.suiButton3);
        // Saving in this mode hands the cheque to the settlement's Troco.Rows and leaves the
        // database alone.
        EXPECT_EQ(Count("CHEQUES"), 0);
    });
    baixa.miChequeEmpresa->Click();
    ASSERT_EQ(baixa.Troco.Rows.size(), 1);
    // A reference into Troco.Rows, so it is read before the settlement is confirmed and the list
    // may change.
    const ChequesRules::TCheque& c = baixa.Troco.Rows[0];
    EXPECT_EQ(c.Valor, Currency(20));
    EXPECT_EQ(c.CodSetor, -7);
    EXPECT_EQ(c.SnEmpresa, "S");
    EXPECT_EQ(c.CodCliente, 5);
    EXPECT_EQ(c.CodContasEmpresa, 1);
    EXPECT_EQ(c.NrCheque, 31);
    EXPECT_EQ(Count("CHEQUES"), 0);
    EXPECT_EQ(Count("CAIXA"), 0);
    EXPECT_FALSE(principalF->SettlementChangeCheque);

    vcltest::ExpectDialog("Parcela Baixada com Sucesso!");
    // Confirming the settlement is what writes the cheque, now with the status REPASSADO.
    vcltest::Press(baixa.btnBaixar);
    ASSERT_TRUE(baixa.Settled);
    EXPECT_EQ(
        st.Value(
              "SELECT NR_CHEQUE || ':' || CAST(VL_CHEQUE AS NUMERIC(15,2)) || ':' || CHEQUE_TROCO || ':' || STATUS || "
              "':' || COD_SETOR FROM CHEQUES")
            .toString(),
        "31:20.00:S:REPASSADO:-7");
    // The cheque and the receivable share one RECTO_CODIGO, which ties the change to the
    // settlement that gave it.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES C JOIN RECEBER R ON R.RECTO_CODIGO = C.RECTO_CODIGO").toInt(), 1);
    BaixaReceberPedido() = {};
}

TEST_F(LancaChequesTela, DealershipPanelSnapshot)
{
    st.Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = ?", {QStringLiteral("CONCESSIONÁRIA")});
    // The company row was already loaded, so it is closed and positioned again for the form to see
    // the new line of business.
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    Create();
    Show();
    EXPECT_TRUE(form->pnlConcessionaria->Visible());
    TypeCustomersCheque("1500");
    const QString png = vcltest::SavePng(form.get(), QStringLiteral("lanca_cheque_concessionaria"));
    EXPECT_GT(QFileInfo(png).size(), 0);
}

} // namespace lanca_cheques_tela
