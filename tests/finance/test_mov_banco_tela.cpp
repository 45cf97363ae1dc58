// The bank movement form offscreen: the "E/S" switch, the entry loop that keeps the user, a
// refusal shown and nothing written, and the form's picture.

#include "FinanceStation.h"
#include "catalog/cadDepartamentoU.h"
#include "core/cadEmpresaU.h"
#include "core/principalU.h"
#include "finance/cadDepositadoU.h"
#include "finance/cadDepositoDinheiroU.h"
#include "finance/cadMovCaixaBancoU.h"
#include "finance/cadSaqueContaU.h"
#include "finance/cadTransfUsuarioU.h"
#include "finance/cash/CaixaRules.h"
#include "people/cadBuscaClienteU.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace mov_banco_tela_test {

// Handed to the forms as their clock, so the times they show and store can be predicted. The
// console day in these tests is earlier, which shows which part comes from where.
const rtl::TDateTime kBancoNow = rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(15, 30, 0, 0);

// Fixture for the forms themselves: values are set on the controls, the button is pressed, and the
// outcome is read from LastRefusal, the dialogs shown and the tables. Open builds the movement
// form; the tests of the other dialogs build their own on the same station.
class MovBancoTela : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL') MATCHING (COD_BANCO)");
        // The account has no digits, so the texts built from it end in an empty "DÍG" part.
        st.Exec(
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, COD_PAIS, "
            "COD_ESTADO, COD_IBGE, TITULAR) VALUES (1, 1, 1, 'CORRENTE', '1234', '9988', 1, 'SP', '1', 'LOJA')");
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (7, 'OPER1', 'ATIVO')");
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (8, 'OPER2', 'ATIVO')");
        st.Exec("UPDATE OR INSERT INTO SETORES (COD_SETOR, SETOR) VALUES (0, 'GERAL') MATCHING (COD_SETOR)");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (5, 'MARIA SILVA')");
        // The logged-in user, whom the forms use when no other user is chosen in the panel.
        st.dados->UserCode = 7;
    }
    void TearDown() override
    {
        // The form works on the station's database, so it is destroyed before the base fixture is
        // torn down.
        form.reset();
        vcltest::TScreenTest::TearDown();
    }
    // Shows the movement form with account 1, the console day 6 March and the fixed clock. What
    // the form has to know before it appears, such as its lookups or the code of the row to alter,
    // goes into beforeShow; set later it would come after the form has been shown.
    void Open(const char* mode, const std::function<void()>& beforeShow = {})
    {
        form = std::make_unique<TcadMovCaixaBancoF>(nullptr, &st.Db());
        if (beforeShow) beforeShow();
        form->Mode = QString::fromLatin1(mode);
        form->Conta = 1;
        form->ConsoleDay = rtl::EncodeDate(2026, 3, 6);
        form->Clock = [] { return kBancoNow; };
        vcltest::ShowForm(form.get());
    }

    // Declared before the form, so it is destroyed after it and the form's database pointer stays
    // valid.
    TFinanceStation st;
    std::unique_ptr<TcadMovCaixaBancoF> form;
};

TEST_F(MovBancoTela, SwitchMovesTheAmountAndTheLoopKeepsTheUser)
{
    Open("ENTRADA");
    EXPECT_EQ(form->Caption(), QString::fromUtf8("Movimentação de Caixa Banco - ENTRADA"));
    EXPECT_EQ(form->edtData->Text(), "06/03/26");
    EXPECT_EQ(form->cbForma->Items().Count(), 5);
    EXPECT_EQ(form->cbUsuario->Text(), "OPER1");
    form->edtValor->SetText("10,00");
    form->cbES->SetItemIndex(1);
    // The handler is called directly after the index is set, since in the VCL a change made by
    // code does not raise OnChange.
    form->cbESChange(nullptr);
    // The figure in the box stays as typed and only its side changes: the save below stores 10 in
    // DEBITO although the form was opened for an entry.
    EXPECT_EQ(form->edtValor->Text(), "10,00");
    EXPECT_EQ(form->lblForma->Caption(), "Forma de Deposito*"); // the labels stay

    form->cbUsuario->SetItemIndex(form->cbUsuario->Items().IndexOf("OPER2"));
    form->edtDescricao->SetText("TARIFA");
    form->cbForma->SetItemIndex(0);
    int refreshed = 0;
    // Counts how often the form asks the console to reload its list: once for one save.
    form->RefreshListing = [&] { ++refreshed; };
    form->btnSalvar->Click();
    EXPECT_EQ(form->LastRefusal, "");
    EXPECT_EQ(refreshed, 1);
    // No condition is needed, because this save wrote the only row in the table.
    EXPECT_EQ(st.Value("SELECT DEBITO FROM CAIXA_BANCO").toDouble(), 10.0);
    EXPECT_EQ(st.Value("SELECT USUARIO_CODIGO FROM CAIXA_BANCO").toInt(), 8);
    // A new row is ready, the user kept.
    EXPECT_EQ(form->edtDescricao->Text(), "");
    // The form opened with OPER1. That OPER2 is still shown after the save proves that the loop
    // keeps the choice and does not go back to the logged-in user.
    EXPECT_EQ(form->cbUsuario->Text(), "OPER2");
    EXPECT_FALSE(vcltest::SavePng(form.get(), "mov_caixa_banco").isEmpty());
    // The faults are joined into one text, so a failure prints them all.
    EXPECT_EQ(vcltest::LayoutFaults(form.get()).join('\n'), "");
}

TEST_F(MovBancoTela, AllAccountsIsRefusedAndNothingIsWritten)
{
    Open("SAIDA");
    // An exit offers seven forms of payment and an entry five, so an index chosen in one mode may
    // mean something else in the other.
    EXPECT_EQ(form->cbForma->Items().Count(), 7);
    // Open always sets account 1, so it is cleared afterwards. No account stands for all of them,
    // which a movement cannot be written to. The other boxes are filled, which leaves the account
    // as the one cause.
    form->Conta.reset();
    form->edtDescricao->SetText("TARIFA");
    form->edtValor->SetText("5,00");
    form->cbForma->SetItemIndex(0);
    // The dialog is announced before the click that raises it, along with the answer to give;
    // Verify then checks that it came.
    vcltest::ExpectDialog(MovBancoRules::kNoAccount, mrOk);
    form->btnSalvar->Click();
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO").toInt(), 0);
}

// The deposit dialog: the cash lock with its caption and the focus back on the date, then the
// day after accepted with the panel's user and register.
TEST_F(MovBancoTela, DepositOnTheLockDateIsRefusedTheNextDayAccepted)
{
    // The lock below is a plain UPDATE and would change nothing without a settings row.
    if (st.Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
        st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2026-03-06'");
    TcadDepositoDinheiroF f(nullptr, &st.Db());
    f.ConsoleDay = rtl::EncodeDate(2026, 3, 6);
    f.Clock = [] { return kBancoNow; };
    // Both values differ from the station's own, user 7 and register 1, so the rows written show
    // which of them was used.
    f.PanelUser = 8;
    f.PanelRegister = 3;
    f.Station.Ecf = 1;
    vcltest::ShowForm(&f);
    // The day comes from the console and the time from the clock.
    EXPECT_EQ(f.edtData->Text(), "06/03/2026 15:30:00");
    EXPECT_EQ(f.cbConta->ItemIndex(), 0); // the only account
    EXPECT_EQ(f.cbConta->Text(), QString::fromUtf8("BANCO DO BRASIL - LOJA - AG.:1234 CONTA:9988 DÍG.:"));
    f.edtValor->SetText("200,00");
    vcltest::ExpectDialog(QString::fromUtf8("Impossível salvar. Bloqueado caixa até dia 06/03/2026!"), mrOk);
    f.btnSalvar->Click();
    // Checked first because back() on an empty list is undefined.
    ASSERT_FALSE(vcltest::ShownDialogs().empty());
    EXPECT_EQ(vcltest::ShownDialogs().back().Caption, QString::fromUtf8("ATENÇÃO"));
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA").toInt(), 0);
    // The same dialog is used again with just the date changed. The amount typed before the
    // refusal is still there, so a refused save does not empty the form.
    f.edtData->SetText("07/03/2026 15:30:00");
    f.btnSalvar->Click();
    EXPECT_EQ(f.LastRefusal, "");
    EXPECT_EQ(st.Value("SELECT USUARIO_CODIGO FROM CAIXA").toInt(), 8);
    EXPECT_EQ(st.Value("SELECT ECF_CODIGO FROM CAIXA_BANCO").toInt(), 3);
}

// "&Nova" beside the account list of the deposit dialogs opens the company settings on their
// accounts and lists the new one; the deposit's "N&ovo" does the same for the departments.
TEST_F(MovBancoTela, NewAccountAndDepartmentFromTheDepositDialogs)
{
    int shown = 0;
    // Prepares the answer to the next company window: while it is open, an account is inserted as
    // a user would do there. The code is captured by value because the handler runs after this
    // lambda has returned; the counter can be a reference, as it lives through the whole test.
    auto newAccount = [&](int cod) {
        vcltest::ExpectModal<TCadEmpresaF>([&, cod](TCadEmpresaF& f) {
            ++shown;
            // The window must open on its second page, the one with the accounts.
            EXPECT_EQ(f.PageControl1->ActivePageIndex(), 1);
            st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, "
                    "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (?, 1, 1, 'CORRENTE', '4321', ?, 1, 'SP', '1', "
                    "'LOJA')",
                    {cod, QString::number(cod * 1000)});
        });
    };
    {
        TcadDepositoDinheiroF f(nullptr, &st.Db());
        vcltest::ShowForm(&f);
        newAccount(2);
        vcltest::Press(f.btnNova);
        vcltest::Verify();
        // The account from SetUp and the new one, listed without closing the dialog.
        EXPECT_EQ(f.cbConta->Items().Count(), 2);
        vcltest::ExpectModal<TcadDepartamentosF>([&](TcadDepartamentosF&) {
            st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (9, 'FILIAL')");
        });
        vcltest::Press(f.btnNovoDepartamento);
        vcltest::Verify();
        EXPECT_GE(f.cbDepartamento->Items().IndexOf("FILIAL"), 0);
        // Enter in the date goes to the account, Esc there closes the dialog.
        f.edtData->SetFocus();
        // While the date has the focus, this flag keeps the main window from treating Enter as its
        // own move. It belongs to the station, not to the dialog, so it has to be off again once
        // the dialog closes.
        EXPECT_TRUE(st.dados->KeepEnterKey);
        vcltest::PressKey(f.edtData, VK_RETURN);
        EXPECT_TRUE(f.cbConta->Focused());
        f.edtData->SetFocus();
        vcltest::PressKey(f.edtData, VK_ESCAPE);
        EXPECT_FALSE(f.Visible());
        EXPECT_FALSE(st.dados->KeepEnterKey);
    }
    TcadDepositadoF f(nullptr, &st.Db());
    f.NrSeq = 1;
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.cbConta->Items().Count(), 2);
    newAccount(3);
    vcltest::Press(f.btnNova);
    vcltest::Verify();
    // One more than the two accounts that the first dialog left behind.
    EXPECT_EQ(f.cbConta->Items().Count(), 3);
    EXPECT_EQ(shown, 2);
}

// The user transfer's checks in order, each keeping the dialog open on the field at fault.
TEST_F(MovBancoTela, UserTransferChecksBeforeConfirming)
{
    TcadTransfUsuarioF f(nullptr);
    // Logins and codes are parallel lists: position 1 is OPER2 in the first and 8 in the second,
    // which is what Para returns at the end. The dialog is given no database; it reports its
    // outcome through Confirmed and its getters.
    f.Prepare(rtl::EncodeDate(2026, 3, 6), "OPER1", {"OPER1", "OPER2"}, {7, 8}, true);
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.edtData->Text(), "06/03/26 00:00");
    EXPECT_EQ(f.edtDescricao->Text(), QString::fromUtf8("TRANSFERÊNCIA DE OPER1"));
    EXPECT_EQ(f.cbMoeda->Text(), "BANCO");
    EXPECT_TRUE(f.cbPara->Focused());
    f.btnSalvarClick(nullptr);
    EXPECT_FALSE(f.Confirmed); // no receiving user
    f.cbPara->SetItemIndex(1);
    f.btnSalvarClick(nullptr);
    EXPECT_FALSE(f.Confirmed); // 0,00
    EXPECT_TRUE(f.edtValor->Focused());
    f.edtValor->SetText("25,00");
    // A day that does not exist. User and amount are already valid, so the date alone keeps the
    // dialog from confirming.
    f.edtData->SetText("32/03/26 00:00");
    f.btnSalvarClick(nullptr);
    EXPECT_FALSE(f.Confirmed);
    f.edtData->SetText("07/03/26 10:15");
    f.btnSalvarClick(nullptr);
    EXPECT_TRUE(f.Confirmed);
    EXPECT_EQ(f.Para(), 8);
    EXPECT_EQ(f.Valor(), rtl::Currency(25));
}

TEST_F(MovBancoTela, WithdrawalTakesThePanelsRegister)
{
    // The code 3 and the printed number '03' are kept apart: the box shows the number and the row
    // stores the code.
    st.Exec("UPDATE OR INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_DESCRICAO) VALUES (3, '03', 'CAIXA 3') "
            "MATCHING (ECF_CODIGO)");
    TcadSaqueContaF f(nullptr, &st.Db());
    f.Conta = 1;
    f.ConsoleDay = rtl::EncodeDate(2026, 3, 9);
    f.Clock = [] { return kBancoNow; };
    f.PanelRegister = 3;
    vcltest::ShowForm(&f);
    // With both digits missing, the agency's part disappears while the account's "DÍG:" stays with
    // nothing after it.
    EXPECT_EQ(f.edtDescricao->Text(), QString::fromUtf8("SAQUE BANCO DO BRASIL - LOJA - AG:1234 CONTA:9988 DÍG:"));
    EXPECT_EQ(f.cbCaixa->Text(), "03");
    f.edtValor->SetText("80,00");
    f.cbForma->SetItemIndex(0); // CHEQUE
    f.btnSalvar->Click();
    EXPECT_EQ(f.LastRefusal, "");
    // The conditions name the description, the form and the amount as well, so a row that is wrong
    // in any of them is not found and the result is 0 instead of 3.
    EXPECT_EQ(
        st.Value(
              "SELECT ECF_CODIGO FROM CAIXA_BANCO WHERE DESCRICAO = 'SAQUE PARA CAIXA' AND FORMA_DEPOSITO = 'CHEQUE' "
              "AND DEBITO = 80")
            .toInt(),
        3);
    // No panel user was set, so the logged-in user 7 is written.
    EXPECT_EQ(st.Value("SELECT USUARIO_CODIGO FROM CAIXA WHERE CREDITO = 80").toInt(), 7);
}

// The fields that keep Enter and Esc from the main window's moves and where those keys go.
TEST_F(MovBancoTela, DepartmentAndEmployeeKeysMoveWhereTheFormSays)
{
    st.Exec(
        "UPDATE OR INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS) VALUES (3, 'ANA', 'ATIVO') "
        "MATCHING (COD_FUNCIONARIO)");
    Open("SAIDA");
    // Gives the control the focus and sends the key to the form's handler. The handler changes its
    // own copy of the key, and the value is returned so a test can see it became 0, meaning that
    // the key was used up.
    auto key = [&](TControl* at, Word k) {
        at->SetFocus();
        form->FormKeyDown(nullptr, k, {});
        return k;
    };
    form->cbDepartamento->SetFocus();
    EXPECT_TRUE(st.dados->KeepEnterKey);
    EXPECT_EQ(key(form->cbDepartamento, VK_RETURN), 0);
    EXPECT_TRUE(form->cbFuncionario->Focused());
    // Esc goes one field back where Enter goes forward, so from the employee it returns to the
    // department and from there to the user.
    key(form->cbFuncionario, VK_ESCAPE);
    EXPECT_TRUE(form->cbDepartamento->Focused());
    key(form->cbDepartamento, VK_ESCAPE);
    EXPECT_TRUE(form->cbUsuario->Focused());
    EXPECT_FALSE(st.dados->KeepEnterKey); // left the field
    form->cbFuncionario->SetItemIndex(1);
    // Delete empties the choice, index -1, which a list without an empty entry could not offer
    // otherwise.
    key(form->cbFuncionario, VK_DELETE);
    EXPECT_EQ(form->cbFuncionario->ItemIndex(), -1);
    key(form->cbFuncionario, VK_RETURN);
    EXPECT_TRUE(form->edtCliente->Focused());

    // "N&ovo" of the departments opens their register and lists what it saved.
    vcltest::ExpectModal<TcadDepartamentosF>([&](TcadDepartamentosF&) {
        st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (9, 'FILIAL')");
    });
    vcltest::Press(form->btnNovoDepartamento);
    vcltest::Verify();
    EXPECT_GE(form->cbDepartamento->Items().IndexOf("FILIAL"), 0);

    form->edtData->SetFocus();
    // Closed with the focus still in the date, so the flag must also be cleared when no other
    // field takes over.
    form->Close();
    EXPECT_FALSE(st.dados->KeepEnterKey);

    // The employees' "N&ovo" waits for their register; once it is there it lists what it saved
    // and keeps the employee chosen.
    EXPECT_FALSE(form->btnNovoFuncionario->isEnabled());
    // The form goes before the main window and the register are set up, because the button's state
    // is checked afresh on a newly opened form.
    form.reset();
    auto window = std::make_unique<TprincipalF>();
    principalF = window.get();
    // Stands in for the employee register: opening it adds one employee, as saving there would.
    PrincipalScreens::Register("TCadFuncionariosF", [&](TprincipalF&) {
        st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS) VALUES (4, 'BRUNO', 'ATIVO')");
    });
    Open("SAIDA");
    ASSERT_TRUE(form->btnNovoFuncionario->isEnabled());
    form->cbFuncionario->SetItemIndex(form->cbFuncionario->Items().IndexOf("ANA"));
    vcltest::Press(form->btnNovoFuncionario);
    EXPECT_GE(form->cbFuncionario->Items().IndexOf("BRUNO"), 0);
    // The list was loaded again, and the choice has to survive that by person, since BRUNO may
    // have changed the positions.
    EXPECT_EQ(form->cbFuncionario->Text(), "ANA");
    form.reset();
    // The registered handler and principalF point at things local to this test, so both are
    // withdrawn before it ends.
    PrincipalScreens::Unregister("TCadFuncionariosF");
    principalF = nullptr;
}

// "Clientes / Fornecedor" and "Plano de Contas": each typed text opens its lookup once, the
// answer is shown and stored in the row, the entry loop keeps both, and a cleared chart entry
// is refused for the company that requires one.
TEST_F(MovBancoTela, LookupsReachTheRowAndStayThroughTheLoop)
{
    // The installation names the company whose exits need a chart entry.
    ASSERT_EQ(st.Exec("UPDATE EMPRESA SET FANTASIA = 'AGRO MARIA' WHERE COD_EMPRESA = 1"), 1);
    // The name was changed directly in the table, so the station is positioned on the company
    // again before the form is opened.
    st.dados->PositionEmpresa();
    QFile ini(st.home + "/mirav.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The text "agro" is expected to match "AGRO MARIA", so a part of the name is enough and the
    // case does not count. RequirePlan below shows the result.
    ini.write("[CONFIG]\r\nPlanoContasEmpresaVariante=agro\r\n");
    ini.close();
    QStringList typed;
    // The lookups are in place before the form is shown, as the two fields are expected to be
    // enabled when it appears.
    Open("SAIDA", [&] {
        form->CustomerLookup = [&](const QString& t) {
            typed << "cliente " + t;
            return std::pair<int, QString>{5, "MARIA SILVA"};
        };
        form->AccountPlanLookup = [&](const QString& t) {
            typed << "plano " + t;
            return std::pair<int, QString>{12, QString::fromUtf8("DESPESAS BANCÁRIAS")};
        };
    });
    EXPECT_TRUE(form->edtCliente->isEnabled());
    EXPECT_TRUE(form->edtPlano->isEnabled());
    EXPECT_TRUE(form->RequirePlan);
    form->edtCliente->SetText("MAR");
    form->edtPlano->SetText("DESP");
    // Two texts typed, two lookups. Writing the answer back into the box also changes its text,
    // and that must not open the lookup again.
    EXPECT_EQ(typed, (QStringList{"cliente MAR", "plano DESP"}));
    EXPECT_EQ(form->edtCliente->Text(), "MARIA SILVA");
    EXPECT_EQ(form->edtCliente->Hint(), "MARIA SILVA");
    EXPECT_EQ(form->CustomerCode, 5);
    EXPECT_EQ(form->AccountPlanCode, 12);

    // Fills what each new row needs again, while the customer and the chart entry are deliberately
    // left as the loop kept them.
    auto save = [&](const char* descricao) {
        form->edtDescricao->SetText(descricao);
        form->edtValor->SetText("50,00");
        form->cbForma->SetItemIndex(2); // CHEQUE
        form->btnSalvar->Click();
    };
    save("TARIFA");
    save("IOF"); // the loop's next row keeps both lookups
    EXPECT_EQ(form->LastRefusal, "");
    EXPECT_EQ(form->edtCliente->Text(), "MARIA SILVA");
    // Both saves must carry both codes, so the second row proves that the kept texts still had
    // their codes behind them.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO WHERE COD_CLIENTE = 5 AND PLANOCONTAS_CODIGO = 12").toInt(),
              2);

    form->edtPlano->SetText("");
    // Emptying the box drops the code too, with -1 for none. Otherwise the save would go on with a
    // chart entry no longer shown.
    EXPECT_EQ(form->AccountPlanCode, -1);
    vcltest::ExpectDialog(MovBancoRules::kNoPlan, mrOk);
    save("JUROS");
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO").toInt(), 2);
    form->edtCliente->SetText("");
    EXPECT_EQ(form->CustomerCode, -1);
    EXPECT_EQ(typed.size(), 2); // an empty text opens nothing
}

// Without a registered chart of accounts the field is disabled; once one is registered under its
// class name the field hands it the typed text and takes its choice. "ALTERA" keeps the stored
// beneficiary and chart entry of a row it does not touch.
TEST_F(MovBancoTela, ChartOfAccountsOnceRegisteredAndAlterationKeepsTheStoredChoices)
{
    PrincipalScreens::Unregister(cadMovCaixaBancoU::kPlanoContasScreen); // the finance screens may have registered it
    Open("ENTRADA");
    EXPECT_FALSE(form->edtPlano->isEnabled());
    // The customer lookup itself gets the typed text and hands back its choice.
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& f) {
        // The test plays the user: it checks the text passed on and leaves a customer in the
        // fields that the form reads after closing.
        EXPECT_EQ(f.suiEdit1->Text(), "MAR");
        f.CustomerCode = 5;
        f.CustomerName = "MARIA SILVA";
    });
    form->edtCliente->SetText("MAR");
    vcltest::Verify();
    EXPECT_EQ(form->CustomerCode, 5);
    EXPECT_EQ(form->edtCliente->Text(), "MARIA SILVA");
    form.reset();

    auto window = std::make_unique<TprincipalF>();
    principalF = window.get();
    QString searched;
    // The form and the screen talk through one shared structure: the form leaves the typed text in
    // it and the screen its choice. It is taken by reference, since an answer written into a copy
    // would never get back to the form.
    PrincipalScreens::Register(cadMovCaixaBancoU::kPlanoContasScreen, [&](TprincipalF&) {
        auto& h = cadMovCaixaBancoU::PlanoContasHandOver();
        searched = h.SearchText;
        h.AccountCode = 31;
        h.AccountText = "TARIFAS";
    });
    Open("ENTRADA");
    EXPECT_TRUE(form->edtPlano->isEnabled());
    form->edtPlano->SetText("TAR");
    EXPECT_EQ(searched, "TAR");
    EXPECT_EQ(form->AccountPlanCode, 31);
    EXPECT_EQ(form->edtPlano->Text(), "TARIFAS");
    form.reset();
    // Taken out before searched and the window go out of scope, because the handler refers to the
    // one and principalF to the other.
    PrincipalScreens::Unregister(cadMovCaixaBancoU::kPlanoContasScreen);
    principalF = nullptr;

    // A stored exit of 300 with customer 5 and chart entry 31. The chart screen is no longer
    // registered at this point, so the alteration has to keep the 31 without being able to look it
    // up.
    st.Exec(
        "INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, COD_CONTAS_EMPRESA, DT_CAIXA_BANCO, DESCRICAO, CREDITO, DEBITO, "
        "FORMA_DEPOSITO, COD_SETOR, COD_CLIENTE, PLANOCONTAS_CODIGO) VALUES (40, 1, '2026-03-02', 'ALUGUEL', 0, 300, "
        "'DEPÓSITO', 0, 5, 31)");
    // The code is set before the form is shown, so that it opens with the values of row 40.
    Open("ALTERA", [&] { form->CodCaixaBanco = 40; });
    EXPECT_EQ(form->edtCliente->Text(), "MARIA SILVA");
    EXPECT_EQ(form->CustomerCode, 5);
    form->edtDescricao->SetText("ALUGUEL MARCO");
    form->btnSalvar->Click();
    EXPECT_EQ(form->LastRefusal, "");
    // Joining with || gives NULL as soon as one part is NULL, so losing either code would fail the
    // comparison.
    EXPECT_EQ(st.Value("SELECT COD_CLIENTE || '/' || PLANOCONTAS_CODIGO || '/' || DESCRICAO FROM CAIXA_BANCO "
                       "WHERE COD_CAIXA_BANCO = 40")
                  .toString(),
              "5/31/ALUGUEL MARCO");
}

// A date or an amount typed so that it does not read is refused in its own box with its message,
// and nothing is written; before, it went on as no date or 0,00.
TEST_F(MovBancoTela, ATypedValueThatDoesNotReadIsRefusedInItsBox)
{
    enum class TScreen { Deposito, Saque, DepositoCheque, Transferencia };
    enum class TBox { Data, Valor };
    // The message names the format the box expects, and the transfer's box is shorter than the
    // others, without the century and the seconds.
    const QString longDate = CaixaRules::InvalidDate("DD/MM/AAAA HH:MM:SS");
    const QString shortDate = CaixaRules::InvalidDate("DD/MM/AA HH:MM");
    struct TCase {
        TScreen Form;
        TBox Box;
        const char* Typed;
        QString Message;
    };
    // The dates fail in different ways: a day the month does not have, an hour of 25, nothing
    // typed, all zeros, a day 32 and a month 13. The amounts have letters, two commas, a letter O
    // in place of a zero and a currency sign.
    const TCase cases[] = {
        {TScreen::Deposito, TBox::Data, "31/02/2026 10:00:00", longDate},
        {TScreen::Deposito, TBox::Data, "10/03/2026 25:00:00", longDate},
        {TScreen::Deposito, TBox::Data, "", longDate},
        {TScreen::Deposito, TBox::Valor, "abc", CaixaRules::kInvalidAmount},
        {TScreen::Deposito, TBox::Valor, "10,00,5", CaixaRules::kInvalidAmount},
        {TScreen::Saque, TBox::Data, "00/00/0000 00:00:00", longDate},
        {TScreen::Saque, TBox::Valor, "8O,00", CaixaRules::kInvalidAmount},
        {TScreen::DepositoCheque, TBox::Data, "32/03/2026 10:00:00", longDate},
        {TScreen::Transferencia, TBox::Data, "10/13/26 10:00", shortDate},
        {TScreen::Transferencia, TBox::Valor, "R$ 10", CaixaRules::kInvalidAmount},
    };
    for (const TCase& c : cases) {
        // Adds the typed text to any failure message, since the cases share the same lines.
        SCOPED_TRACE(c.Typed);
        // One of the three is created in each pass and the plain pointers below lead into it. They
        // are declared outside the switch so that the form lives until the checks are done.
        std::unique_ptr<TcadDepositoDinheiroF> deposito;
        std::unique_ptr<TcadSaqueContaF> saque;
        std::unique_ptr<TcadDepositadoF> depositado;
        TForm* screen = nullptr;
        TEdit* data = nullptr;
        TEdit* valor = nullptr;
        TButton* save = nullptr;
        const QString* refusal = nullptr;
        switch (c.Form) {
        case TScreen::Deposito:
            deposito = std::make_unique<TcadDepositoDinheiroF>(nullptr, &st.Db());
            deposito->Clock = [] { return kBancoNow; };
            screen = deposito.get(), data = deposito->edtData, valor = deposito->edtValor;
            save = deposito->btnSalvar, refusal = &deposito->LastRefusal;
            break;
        case TScreen::Saque:
            saque = std::make_unique<TcadSaqueContaF>(nullptr, &st.Db());
            saque->Conta = 1;
            saque->Clock = [] { return kBancoNow; };
            screen = saque.get(), data = saque->edtData, valor = saque->edtValor;
            save = saque->btnSalvar, refusal = &saque->LastRefusal;
            break;
        case TScreen::DepositoCheque:
        case TScreen::Transferencia:
            depositado = std::make_unique<TcadDepositadoF>(nullptr, &st.Db());
            // One class serves both screens. The mode is set before the form is shown and also
            // decides which date box is the one in use.
            depositado->TransferMode = c.Form == TScreen::Transferencia;
            depositado->Conta = 1;
            depositado->Clock = [] { return kBancoNow; };
            screen = depositado.get();
            data = depositado->TransferMode ? depositado->edtDataHora : depositado->edtData;
            valor = depositado->edtValor, save = depositado->btnOK, refusal = &depositado->LastRefusal;
            break;
        }
        vcltest::ShowForm(screen);
        // Gives the amount a readable value first, so that the box under test is the only one
        // wrong; when that box is the amount, the next lines overwrite it. The cheque deposit is
        // left out, as its amount comes from the cheque.
        if (c.Form != TScreen::DepositoCheque) valor->SetText("50,00");
        TEdit* box = c.Box == TBox::Data ? data : valor;
        box->SetText(QString::fromUtf8(c.Typed));
        vcltest::ExpectDialog(c.Message, mrOk);
        vcltest::Press(save);
        ASSERT_FALSE(vcltest::ShownDialogs().empty());
        // An unreadable value is announced as "Informação", while the cash lock on the deposit
        // dialog uses "ATENÇÃO".
        EXPECT_EQ(vcltest::ShownDialogs().back().Caption, QString::fromUtf8("Informação"));
        vcltest::Verify();
        EXPECT_EQ(*refusal, c.Message);
        // The focus lands in the box at fault, so the user can correct it at once.
        EXPECT_TRUE(box->Focused());
        EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA").toInt() + st.Value("SELECT COUNT(*) FROM CAIXA_BANCO").toInt(),
                  0);
    }
}

} // namespace mov_banco_tela_test
