// The cheque deposit dialog in its two modes and the cheque console's actions offscreen: the
// rights in front of every write, the questions, the return through the date dialog and the
// deposit from the console's menu.

#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/cadCaixaU.h"
#include "finance/cadDepositadoU.h"
#include "finance/cash/ChequeAcoesRules.h"
#include "finance/cash/cadChequesAcoesU.h"
#include "finance/cash/cadChequesU.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"

#include <gtest/gtest.h>

namespace depositado_tela_test {

using namespace cadChequesRules;

// One moment for every clock in these tests, so that dates written to the database and shown on
// screen can be checked exactly.
const rtl::TDateTime kDepNow = rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(15, 30, 0, 0);
QString U(const char* s) { return QString::fromUtf8(s); }

// Screen fixture around one open third-party cheque (NR_SEQ 1, number 7, value 150) and one
// company account. OpenConsole builds the cheque console with hooks that record what is asked and
// answer for the user, Run starts an action, and Cheque and Rows read the result from the
// database. Dialogs are announced with ExpectDialog before the click that raises them, and Verify
// closes the sequence.
class DepositadoTela : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        // The global only borrows the station's data module; st keeps ownership.
        dadosF = st.dados.get();
        dadosF->UserCode = 7;
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL') MATCHING (COD_BANCO)");
        Account(1, "1234", "9988");
        // Adds the settings row only if the station has none, so there is never a second one from
        // here.
        if (st.Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
            st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (5, 'MARIA SILVA')");
        // STATUS is left out and stays NULL, which Cheque() reads as EM ABERTO.
        st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, COD_BANCO, VL_CHEQUE, SN_EMPRESA, SN_COMPENSADO, VOLTOU, "
                "COD_CLIENTE, DT_PREDATADO, DT_EMISSAO, COD_DEPARTAMENTO) VALUES (1, 7, 1, 150, 'N', 'N', 0, 5, "
                "'2026-03-12', '2026-03-01', 1)");
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, which would take the hooks away before the
        // console. Dropping the console here, ahead of the base class, lets it go while its hooks
        // and database still exist.
        console.reset();
        vcltest::TScreenTest::TearDown();
    }
    void Account(int cod, const char* ag, const char* conta)
    {
        st.Exec(
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, DIGITO2, "
            "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (?, 1, 1, 'CORRENTE', ?, ?, '1', 1, 'SP', '1', 'LOJA')",
            {cod, ag, conta});
    }
    QString Cheque()
    {
        return st.Value("SELECT COALESCE(STATUS, 'EM ABERTO') FROM CHEQUES WHERE NR_SEQ = 1").toString();
    }
    // Counts both ledgers, cash and bank, so zero means that no money movement was posted
    // anywhere.
    int Rows()
    {
        return st.Value("SELECT COUNT(*) FROM CAIXA").toInt() + st.Value("SELECT COUNT(*) FROM CAIXA_BANCO").toInt();
    }
    void OpenConsole()
    {
        console = std::make_unique<TcadChequesF>(nullptr, &st.Db());
        console->Clock = [] { return kDepNow; };
        // Rights and confirmations go into the same list in the order they are asked. An action
        // that went on to its question after a refused right would therefore show up as an extra
        // entry.
        hooks.Authorize = [this](const QString& column) {
            asked << column;
            return granted;
        };
        hooks.Confirm = [this](const QString& text) {
            asked << text;
            return true;
        };
        hooks.Inform = [this](const QString& text) { informed << text; };
        // Answers with the day before the one offered, so a test can tell the confirmed date from
        // the clock's own: 10 March 15:30 becomes 9 March 15:30.
        hooks.AskDate = [](rtl::TDateTime today) -> std::optional<rtl::TDateTime> { return today - 1; };
        // Runs the real deposit dialog for the listed cheque and reports whether it saved. The
        // closing message has to be announced before the button is pressed.
        hooks.Deposit = [this](const ChequeAcoesRules::TListed& cheque) {
            TcadDepositadoF f(nullptr, &st.Db());
            f.NrSeq = cheque.NrSeq;
            f.ListedStatus = cheque.Status;
            f.Clock = [] { return kDepNow; };
            vcltest::ShowForm(&f);
            vcltest::ExpectDialog(MovBancoRules::kChequeDone, mrOk);
            vcltest::Press(f.btnOK);
            return f.Saved;
        };
        cadChequesAcoesU::Install(*console, st.Db(), hooks);
        vcltest::ShowForm(console.get());
    }
    // Calls the action directly instead of clicking the menu, so the entry's enabled state plays
    // no part.
    void Run(TEntry e) { cadChequesAcoesU::Run(*console, st.Db(), hooks, e); }

    TFinanceStation st;
    std::unique_ptr<TcadChequesF> console;
    cadChequesAcoesU::THooks hooks;
    bool granted = true;
    QStringList asked, informed;
};

TEST_F(DepositadoTela, ChequeModeDepositsOnTheOnlyAccount)
{
    TcadDepositadoF f(nullptr, &st.Db());
    f.NrSeq = 1;
    f.Clock = [] { return kDepNow; };
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.lblData->Caption(), "Data Deposito");
    EXPECT_FALSE(f.edtValor->isVisible());
    // With a single account the dialog selects it by itself, so OK can be pressed at once.
    EXPECT_EQ(f.cbConta->Text(), U("BANCO DO BRASIL - LOJA - AG:1234 CONTA:9988 DÍG:1"));
    vcltest::ExpectDialog(MovBancoRules::kChequeDone, mrOk);
    vcltest::Press(f.btnOK);
    vcltest::Verify();
    EXPECT_TRUE(f.Saved);
    EXPECT_EQ(Cheque(), "DEPOSITADO EM CONTA");
    // The cheque number is padded to two digits in the description: 7 becomes 07.
    EXPECT_EQ(st.Value("SELECT DESCRICAO FROM CAIXA_BANCO WHERE NR_SEQ_CHEQUE = 1").toString(),
              U("CHQ. TERCEIRO Nº07 DEPOSITADO"));
}

TEST_F(DepositadoTela, TransferModeRefusesTheSameAccountAndMovesTheValue)
{
    Account(2, "4321", "1100");
    TcadDepositadoF f(nullptr, &st.Db());
    // Transfer mode takes money out of Conta instead of depositing a cheque, so no NrSeq is given.
    f.TransferMode = true;
    f.Conta = 1;
    f.Clock = [] { return kDepNow; };
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.lblData->Caption(), "Data Transf.");
    EXPECT_EQ(f.edtDataHora->Text(), "10/03/26 15:30");
    EXPECT_TRUE(f.edtValor->isVisible());
    EXPECT_EQ(f.cbConta->ItemIndex(), -1); // two accounts: none chosen
    f.edtValor->SetText("1.000,00");
    // Index 0 is the source account itself, which the dialog must refuse. The form stays usable
    // and the next press, with index 1, succeeds.
    f.cbConta->SetItemIndex(0);
    vcltest::ExpectDialog(MovBancoRules::kSameAccount, mrOk);
    vcltest::Press(f.btnOK);
    EXPECT_EQ(Rows(), 0);
    f.cbConta->SetItemIndex(1);
    vcltest::ExpectDialog(MovBancoRules::kTransferDone, mrOk);
    vcltest::Press(f.btnOK);
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT SUM(CREDITO) - SUM(DEBITO) FROM CAIXA_BANCO WHERE COD_CONTAS_EMPRESA = 2").toDouble(),
              1000);
    // One transfer writes two bank rows, both under the same sector.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO WHERE COD_SETOR = 13").toInt(), 2);
}

TEST_F(DepositadoTela, ConsoleActionsAskTheRightFirstAndRefuseWithoutIt)
{
    OpenConsole();
    // Before any filtering the clearing changes nothing.
    Run(eCompensarSemMov);
    EXPECT_EQ(Cheque(), "EM ABERTO");
    vcltest::Press(console->btnFiltrar);
    ASSERT_TRUE(console->qryCheques->Active());

    granted = false;
    // Forgets whatever the first run recorded, so that the list holds only the four refused
    // actions.
    asked.clear();
    for (TEntry e : {eCompensarSemMov, eDepositado, eRetornou, eExcluir}) Run(e);
    // One right for each action and no confirmation text: the refusal comes before any question.
    // Deleting has a right of its own, separate from the other three.
    EXPECT_EQ(asked, (QStringList{"MOVIMENTA_CHEQUES", "MOVIMENTA_CHEQUES", "MOVIMENTA_CHEQUES", "EXCLUIR_CHEQUES"}));
    EXPECT_EQ(Cheque(), "EM ABERTO");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES").toInt(), 1);

    // Granted: deposited through the dialog, then returned with the confirmed date.
    granted = true;
    Run(eDepositado);
    EXPECT_EQ(Cheque(), "DEPOSITADO EM CONTA");
    EXPECT_EQ(console->qryCheques->FieldByName("STATUS")->AsString(), "DEPOSITADO EM CONTA"); // filtered again
    Run(eMarcacao2);
    EXPECT_EQ(st.Value("SELECT CHEQUE_MARCACAO FROM CHEQUES").toInt(), 2);
    // The handler is called directly because it is what recalculates which entries are enabled for
    // the current cheque.
    console->PopupMenu1Popup(nullptr);
    EXPECT_TRUE(console->mnu[eRetornou]->Enabled());
    EXPECT_FALSE(console->mnu[eSacar]->Enabled()); // its dialog belongs to the payables
    Run(eRetornou);
    EXPECT_EQ(informed, QStringList{ChequeAcoesRules::kReturned});
    EXPECT_EQ(Cheque(), "EM ABERTO");
    // The return is dated 9 March, as answered by AskDate, and keeps the time of 15:30.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA WHERE COD_SETOR = -9 AND DT_CAIXA = '2026-03-09 15:30'").toInt(), 1);
    console->PopupMenu1Popup(nullptr);
    console->resize(1180, 660);
    // Saves a picture of the console after the return; no check depends on it.
    vcltest::SavePng(console.get(), "cheques_console_retornado");

    Run(eExcluir);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES").toInt(), 0);
    // Deleting removes the cheque row but not its cash history: both movements stay and carry the
    // user who excluded them.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA WHERE USUARIO_EXCLUIU IS NULL").toInt(), 0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA").toInt(), 2); // kept, marked
}

// The main window's own rights check: a wrong supervisor password, or declining to give one,
// leaves the cheque as it was and asks no question of the action; the right one lets it run.
TEST_F(DepositadoTela, MissingRightsThroughTheMainWindowChangeNothing)
{
    // The logged-in user lacks both rights, so each action has to go through the supervisor's
    // password.
    st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, MOVIMENTA_CHEQUES, EXCLUIR_CHEQUES) "
            "VALUES (7, 'OPER1', 'ATIVO', 'N', 'N')");
    st.AddUser(9, "CHEFE", "SEGREDO", "ATIVO", "S");
    dadosF->OpenUsuarios("OPER1");
    auto window = std::make_unique<TprincipalF>();
    principalF = window.get();
    OpenConsole();
    // Only the rights check becomes the real one. Confirm still records into asked, so an empty
    // list later proves that the action never reached its question.
    hooks.Authorize = cadChequesAcoesU::DefaultHooks(st.Db(), [] { return kDepNow; }).Authorize;
    vcltest::Press(console->btnFiltrar);

    vcltest::ExpectDialog("Acesso Bloqueado!", mrYes);
    vcltest::ExpectInput("Senha master", "ERRADA", mrOk);
    vcltest::ExpectDialog(U("SENHA INVÁLIDA!"), mrOk);
    Run(eCompensarSemMov);
    vcltest::Verify();
    // Answering No ends the attempt, so no password input is announced.
    vcltest::ExpectDialog("Acesso Bloqueado!", mrNo);
    Run(eExcluir);
    vcltest::Verify();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(Cheque(), "EM ABERTO");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES").toInt(), 1);

    vcltest::ExpectDialog("Acesso Bloqueado!", mrYes);
    vcltest::ExpectInput("Senha master", "SEGREDO", mrOk);
    Run(eCompensarSemMov);
    vcltest::Verify();
    // This kind of clearing changes the status only and posts nothing to cash or bank, hence zero
    // rows.
    EXPECT_EQ(Cheque(), "COMPENSADO S/ MOV.");
    EXPECT_EQ(Rows(), 0);
    // The console goes first, while the main window still exists, and the global is cleared before
    // the local window is destroyed at the end of the test.
    console.reset();
    principalF = nullptr;
}

TEST_F(DepositadoTela, StatusDialogGetsTheCurrentChequeWithItsColumnsSet)
{
    auto window = std::make_unique<TprincipalF>();
    principalF = window.get();
    OpenConsole();
    vcltest::Press(console->btnFiltrar);
    console->PopupMenu1Popup(nullptr);
    EXPECT_FALSE(console->mnu[eSacar]->Enabled()); // no dialog registered yet

    std::optional<ChequeAcoesRules::THandOver> got;
    PrincipalScreens::Register("TcadSaqueChequeF", [&](TprincipalF&) { got = cadChequesAcoesU::CurrentHandOver(); });
    console->PopupMenu1Popup(nullptr);
    EXPECT_TRUE(console->mnu[eSacar]->Enabled());
    // Registering the dialog does not enable every entry that might use it.
    EXPECT_FALSE(console->mnu[eVoltou1]->Enabled());
    asked.clear();
    Run(eSacar);
    EXPECT_EQ(asked, QStringList{"MOVIMENTA_CHEQUES"});
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Dialog, "TcadSaqueChequeF");
    EXPECT_EQ(got->NrSeq, 1);
    EXPECT_EQ(got->NrCheque, 7);
    EXPECT_EQ(got->CodBanco, 1);
    EXPECT_EQ(got->DtMovimento, kDepNow);
    // For a third-party cheque all three are set; the own cheque further down gets neither the
    // cash withdrawal nor the custody option.
    EXPECT_TRUE(got->Compensado && got->SacarEmDinheiro && got->CustodiarEnabled);
    EXPECT_EQ(got->Required, QStringList{"DT_MOVIMENTO"});
    // The hand-over exists only while the dialog is being shown, so a dialog must read it then and
    // not later.
    EXPECT_TRUE(cadChequesAcoesU::CurrentHandOver().Dialog.isEmpty()); // restored after the show
    EXPECT_EQ(Cheque(), "EM ABERTO");                                  // the double saved nothing

    // Without the right the dialog is not shown.
    got.reset();
    granted = false;
    Run(eSacar);
    EXPECT_FALSE(got);

    // An own cheque paid in money: its caption and label; passing on empties the date.
    using ChequeAcoesRules::HandOver;
    // HandOver is called on its own from here on, without console or database, to check how the
    // entry chosen and the ownership of the cheque shape the dialog.
    const ChequeAcoesRules::THandOver pago = HandOver(eEmDinheiro, 7, 1, 1, true, std::nullopt, kDepNow);
    EXPECT_EQ(pago.Status, "PAGO EM DINHEIRO");
    EXPECT_EQ(pago.Caption, "Pago em Dinheiro");
    EXPECT_EQ(pago.DateLabel, "Data Pgto*");
    EXPECT_EQ(pago.Optional, QStringList{"COD_CLIENTE"});
    const ChequeAcoesRules::THandOver repassado = HandOver(eRepassado, 7, 1, 1, false, 5, kDepNow);
    EXPECT_TRUE(repassado.ClearDtMovimento);
    EXPECT_EQ(repassado.Required, (QStringList{"DT_MOVIMENTO", "DS_REPASSADO"}));
    const ChequeAcoesRules::THandOver propria = HandOver(eSacar, 7, 1, 1, true, 5, kDepNow);
    EXPECT_FALSE(propria.SacarEmDinheiro || propria.CustodiarEnabled);
    EXPECT_EQ(HandOver(eVoltou2, 7, 1, 1, false, std::nullopt, kDepNow).Voltou, 2);

    PrincipalScreens::Unregister("TcadSaqueChequeF");
    console.reset();
    principalF = nullptr;
}

// The payables' cheque entry form, once registered: "Lançar Chq.&Empresa" prepares a new own
// cheque with the main window's flag raised, Enter and the double click the listed cheque with
// the commission fields of the employees it names; neither asks a right, each filters again.
TEST_F(DepositadoTela, EntryFormGetsANewOwnChequeOrTheListedOne)
{
    auto window = std::make_unique<TprincipalF>();
    principalF = window.get();
    OpenConsole();
    EXPECT_FALSE(console->btnLancarEmpresa->isEnabled()); // no entry form registered yet
    vcltest::Press(console->btnFiltrar);
    console->PopupMenu1Popup(nullptr);
    EXPECT_FALSE(console->mnu[eAlterar]->Enabled());

    std::vector<ChequeAcoesRules::TEntryForm> got;
    bool flag = false;
    PrincipalScreens::Register(ChequeAcoesRules::kEntryForm, [&](TprincipalF& main) {
        got.push_back(cadChequesAcoesU::CurrentEntryForm());
        flag = main.OwnChequeEntry;
        main.OwnChequeEntry = false; // the form clears it when it closes
        st.Exec("UPDATE CHEQUES SET VL_CHEQUE = VL_CHEQUE + 1 WHERE NR_SEQ = 1");
    });
    // The button is checked on a newly opened console, because the first one was opened before the
    // form was registered.
    console.reset();
    OpenConsole();
    ASSERT_TRUE(console->btnLancarEmpresa->isEnabled());
    vcltest::Press(console->btnFiltrar);
    asked.clear();
    vcltest::Press(console->btnLancarEmpresa);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(got[0].NovoEmpresa);
    // GEN_ID with a step of 0 reads the generator without advancing it. The match shows that the
    // new cheque's key was already drawn when the form was shown.
    EXPECT_EQ(got[0].NrSeq, st.Value("SELECT GEN_ID(GEN_CHEQUES_ID, 0) FROM RDB$DATABASE").toInt()); // the key taken
    EXPECT_EQ(got[0].Hoje, rtl::EncodeDate(2026, 3, 10));
    EXPECT_FALSE(got[0].DestinatarioEnabled);
    EXPECT_EQ(got[0].DestinatarioCaption, "Cliente");
    EXPECT_EQ(got[0].Optional, QStringList{"COD_CLIENTE"});

    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (4, 'JOAO')");
    // Only the second employee is filled in, so the form must enable the second commission field
    // and leave the first disabled.
    st.Exec("UPDATE CHEQUES SET COD_FUNCIONARIO2 = 4 WHERE NR_SEQ = 1");
    console->suiDBGrid1->OnDblClick(nullptr);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FALSE(flag);
    EXPECT_FALSE(got[1].NovoEmpresa);
    EXPECT_EQ(got[1].NrSeq, 1);
    EXPECT_EQ(got[1].NrCheque, 7);
    EXPECT_FALSE(got[1].Comissao1Enabled);
    EXPECT_TRUE(got[1].Comissao2Enabled);
    EXPECT_TRUE(asked.isEmpty());                                               // no right, no question
    EXPECT_EQ(console->qryCheques->FieldByName("VL_CHEQUE")->AsFloat(), 152.0); // listed again each time
    EXPECT_TRUE(cadChequesAcoesU::CurrentEntryForm().NrSeq == 0);               // cleared after the show

    PrincipalScreens::Unregister(ChequeAcoesRules::kEntryForm);
    console.reset();
    principalF = nullptr;
}

TEST_F(DepositadoTela, DrawerOpensOnlyWithARightMasterPassword)
{
    st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR) VALUES (7, 'OPER1', 'ATIVO', 'N')");
    st.AddUser(9, "CHEFE", "SEGREDO");
    // The master password's owner receives the cash rights here; the logged-in user 7 has none
    // granted.
    st.Exec("UPDATE USUARIOS SET MOV_CAIXA = 'S', EXCLUIR_RECEBER = 'S' WHERE CODIGO = 9");
    dadosF->OpenUsuarios("OPER1");
    auto window = std::make_unique<TprincipalF>();
    principalF = window.get();
    // The timer serves as the trace of an opened drawer, so it must be off before the first
    // attempt.
    window->Timer1->SetEnabled(false);
    {
        TcadCaixaF f(nullptr, &st.Db());
        vcltest::ExpectDialog("Acesso negado! Deseja digitar a senha de um administrador?", mrYes);
        vcltest::ExpectInput("Senha master", "ERRADA", mrOk);
        vcltest::ExpectDialog(U("SENHA INVÁLIDA!"), mrOk);
        f.btnGavetaClick(nullptr);
        vcltest::Verify();
        EXPECT_FALSE(window->Timer1->Enabled());

        vcltest::ExpectDialog("Acesso negado!", mrYes);
        vcltest::ExpectInput("Senha master", "segredo", mrOk); // read upper-cased
        f.btnGavetaClick(nullptr);
        vcltest::Verify();
        EXPECT_TRUE(window->Timer1->Enabled());
        // The authorisation is recorded under the password's owner, user 9, not under the
        // logged-in user 7.
        EXPECT_EQ(dadosF->AuthorisingUserCode, 9);
    }
    // Stops the timer started by the successful attempt before the window that owns it goes away.
    window->Timer1->SetEnabled(false);
    principalF = nullptr;
}

} // namespace depositado_tela_test
