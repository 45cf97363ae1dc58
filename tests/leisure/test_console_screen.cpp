// "Contratos de Associados" offscreen on the test database: the holder search and the jump to
// another holder, the chained lists, the covers with the supervisor's password, the menus before
// and after their actions are registered, the main window's entry and the pictures.

#include "ClubFixture.h"
#include "core/SenhaTecladoRules.h"
#include "core/principalServicesRules.h"
#include "core/principalU.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "tests/support/WriteTransactionGuard.h"

#include <QAction>

namespace {

namespace R = cadContratoClubeRules;
using A = R::TAction;

// Fixture for the console's screen tests. Each test starts with the Family rows in place, opens
// the console with Open and picks a holder with Choose. SetUp registers no menu action, so a test
// that wants items enabled calls RegisterEveryAction itself.
class ClubConsole : public ClubTest {
protected:
    void SetUp() override
    {
        ClubTest::SetUp();
        Family();
    }
    void TearDown() override
    {
        // The password test puts in a clock that reads one of its local variables by reference.
        // Clearing it here, even when that test stops early, keeps a later test from calling a
        // lambda whose variable is gone.
        SenhaTecladoRules::Clock() = nullptr;
        ClubTest::TearDown();
    }
    // Every item of a menu, its sub-menus' items too.
    static std::vector<TMenuItem*> Items(TPopupMenu* menu)
    {
        std::vector<TMenuItem*> out;
        // Held in a std::function so that the lambda can call itself by name. An item goes in
        // before its children: a sub-menu P with items p1 and p2 gives P, p1, p2. The menu's
        // invisible root is not in the result.
        std::function<void(TMenuItem*)> walk = [&](TMenuItem* parent) {
            for (int i = 0; i < parent->Count(); ++i) {
                out.push_back(parent->Items(i));
                walk(parent->Items(i));
            }
        };
        walk(menu->Items());
        return out;
    }
    void RegisterEveryAction()
    {
        // Relies on the enumerators running without gaps from CadastroClientes to
        // PesquisarTriagem; an action added outside that range would stay unregistered here. The
        // number is captured by value, so each handler records its own action and not the loop's
        // last one.
        for (int a = int(A::CadastroClientes); a <= int(A::PesquisarTriagem); ++a)
            cadContratoClubeActions::Register(A(a), [this, a] { ran << a; });
    }
    // Numbers of the actions that ran, in the order they ran.
    QList<int> ran;
};

TEST_F(ClubConsole, TheFirstLetterSearchesAndTheWarningJumpsToTheOtherHolder)
{
    TcadContratoClubeF& f = Open();
    // -1 stands for no holder chosen, and the lists stay closed until there is one.
    EXPECT_EQ(f.CurrentHolder, -1);
    EXPECT_FALSE(f.qryDependentes->Active());

    // BRUNO is ANA's son: choosing him warns and names her.
    Choose(f, "b", 20, "BRUNO FILHO", "98765432100", "02/03/2016");
    EXPECT_EQ(f.CurrentHolder, 20);
    EXPECT_EQ(f.edtTitular->Text(), "BRUNO FILHO");
    EXPECT_EQ(f.edtCPF->Text(), "987.654.321-00");
    // The expected ages are constants set against fixed birth dates, so they hold only for the day
    // the console takes as today.
    EXPECT_EQ(f.edtIdade->Text(), "9");
    EXPECT_TRUE(f.lblAviso->Enabled());
    EXPECT_EQ(f.lblAviso->Caption().toStdString(), "ATENÇÃO: CLIENTE JÁ INFORMADO COMO FILHO DE ");
    EXPECT_TRUE(f.lblTitularLink->Visible());
    EXPECT_EQ(f.lblTitularLink->Caption(), "ANA HOLDER");
    // The link sits 2 pixels after the end of the warning. Its place depends on the warning's
    // width, so the caption has to be set before the link is positioned.
    EXPECT_EQ(f.lblTitularLink->Left(), f.lblAviso->Left() + f.lblAviso->Width() + 2);
    // An empty list and a closed one mean different things here: the members list was opened for
    // BRUNO and found nobody, while the screening list follows a selected member and, with none,
    // is not opened at all.
    EXPECT_TRUE(f.qryDependentes->Active() && f.qryDependentes->IsEmpty());
    EXPECT_FALSE(f.qryTriagem->Active());

    // The jump loads ANA without the lookup, and the checks below go over the same fields a normal
    // choice fills. The warning has to be cleared as well, or it would still describe BRUNO.
    vcltest::Press(f.lblTitularLink);
    EXPECT_EQ(f.CurrentHolder, 10);
    EXPECT_EQ(f.edtTitular->Text(), "ANA HOLDER");
    EXPECT_EQ(f.edtCPF->Text(), "123.456.789-01");
    EXPECT_EQ(f.edtDtNasc->Text(), "10/05/1980");
    EXPECT_EQ(f.edtIdade->Text(), "45");
    EXPECT_FALSE(f.lblTitularLink->Visible());
    EXPECT_FALSE(f.lblAviso->Enabled());
    EXPECT_TRUE(f.lblAviso->Caption().isEmpty());
    // Her dependants by name; the guest only in "Convidados".
    EXPECT_EQ(Keys(f.qryDependentes, "COD_CLIENTE_DEP"), (QList<int>{20, 22}));
    // These reads take the current row, which is BRUNO's, first by name; the age of 9 matches the
    // one shown when he was the holder.
    EXPECT_EQ(f.qryDependentes->FieldByName("TIPO")->AsString(), "ASSOCIADO");
    EXPECT_EQ(f.qryDependentes->FieldByName("BO_RECEBIDA")->AsString(), "N");
    EXPECT_EQ(f.qryDependentes->FieldByName("IDADE")->AsString(), "9");
    // The newest contract selected, its instalments by number; BRUNO's card and screening.
    EXPECT_EQ(Keys(f.qryContratos, "CONTRATOCLUB_CODIGO"), (QList<int>{101, 100}));
    // Newest first puts 101 ahead of 100, and the list stands on its first row, so the instalments
    // 1 and 2 are those of contract 101.
    EXPECT_EQ(f.qryContratos->FieldByName("CONTRATOCLUB_CODIGO")->AsInteger(), 101);
    EXPECT_EQ(Keys(f.qryParcelas, "PARCELA"), (QList<int>{1, 2}));
    EXPECT_EQ(Keys(f.qryCarteirinha, "CARTEIRINHA_CODIGO"), QList<int>{40});
    EXPECT_EQ(Keys(f.qryTriagem, "TRIAGEM_CODIGO"), QList<int>{50});

    // Moving to EDU follows him: no card, no screening.
    f.qryDependentes->Locate("COD_CLIENTE_DEP", 22);
    // With a member selected both lists are open and merely empty, unlike the closed state seen
    // when the holder had no members.
    EXPECT_TRUE(f.qryCarteirinha->Active() && f.qryCarteirinha->IsEmpty());
    EXPECT_TRUE(f.qryTriagem->Active() && f.qryTriagem->IsEmpty());

    // The views and the page caption.
    vcltest::Press(f.btnConvidados);
    EXPECT_EQ(f.tsDependentes->Caption(), "Convidados");
    EXPECT_EQ(Keys(f.qryDependentes, "COD_CLIENTE_DEP"), QList<int>{21});
    EXPECT_EQ(f.qryDependentes->FieldByName("TIPO")->AsString(), "NÃO");
    // The relatives' view shares the page caption "Convidados" with the guests' view; only the
    // rows tell them apart.
    vcltest::Press(f.btnParente);
    EXPECT_EQ(f.tsDependentes->Caption(), "Convidados");
    EXPECT_TRUE(f.qryDependentes->IsEmpty());
    vcltest::Press(f.btnDependentes);
    EXPECT_EQ(f.tsDependentes->Caption(), "Dependentes");
    st.Exec("UPDATE CAD_DEPENDENTESCLUB SET DEPENDENTESCLUB_INGRESSO = 'S' WHERE DEPENDENTESCLUB_CODIGO = 1");
    // Row 1 is BRUNO's and has just been marked as printed in the table. The press has to read the
    // list again to notice it: members 20 and 22 are cut down to 22.
    vcltest::Press(f.chkNaoImprimiu);
    EXPECT_EQ(Keys(f.qryDependentes, "COD_CLIENTE_DEP"), QList<int>{22});
}

TEST_F(ClubConsole, AHolderWithContractsAndNobodyAttachedAndAnEmptyField)
{
    TcadContratoClubeF& f = Open();
    Choose(f, "c", 30, "CARLA SEM PESSOAS", "11222333000181", "20/08/1975");
    EXPECT_EQ(f.CurrentHolder, 30);
    // The digits decide the mask: 14 of them take the company format here, while the 11-digit
    // numbers of ANA and BRUNO take the personal one.
    EXPECT_EQ(f.edtCPF->Text(), "11.222.333/0001-81");
    EXPECT_FALSE(f.lblTitularLink->Visible());
    EXPECT_TRUE(f.qryDependentes->Active() && f.qryDependentes->IsEmpty());
    // Contracts hang on the holder and not on a member, so they open although nobody is attached.
    // Screening and card need a member and stay closed.
    EXPECT_EQ(Keys(f.qryContratos, "CONTRATOCLUB_CODIGO"), (QList<int>{301, 300}));
    EXPECT_EQ(f.qryContratos->FieldByName("CONTRATOCLUB_CREDENCIAL")->AsString(), "C-CARLA-2");
    EXPECT_FALSE(f.qryTriagem->Active());
    EXPECT_FALSE(f.qryCarteirinha->Active());

    // A lookup left without a choice keeps the text and closes everything.
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& lookup) { lookup.CustomerCode = -1; });
    // The typed letter is added to the text already there and turned into a capital, which gives
    // the final X below. The previous holder must not survive a lookup that returned -1, or the
    // screen would act on CARLA under another text.
    vcltest::Type(f.edtTitular, "x");
    EXPECT_EQ(f.CurrentHolder, -1);
    EXPECT_EQ(f.edtTitular->Text(), "CARLA SEM PESSOASX");
    EXPECT_FALSE(f.qryContratos->Active());

    // Cleared, then a holder again, then cleared: every list closes.
    f.edtTitular->SetText(QString());
    Choose(f, "a", 10, "ANA HOLDER", "12345678901", "10/05/1980");
    // Asserted first, because finding the lists closed afterwards proves something only if they
    // were open.
    ASSERT_TRUE(f.qryContratos->Active() && f.qryDependentes->Active() && f.qryTriagem->Active());
    // Setting the text from code is enough to reset the holder; no key press is needed.
    f.edtTitular->SetText(QString());
    EXPECT_EQ(f.CurrentHolder, -1);
    for (TQuery* q : {f.qryDependentes, f.qryContratos, f.qryParcelas, f.qryCarteirinha, f.qryTriagem})
        EXPECT_FALSE(q->Active()) << q->Name.toStdString();
}

// A list that cannot be read is filed under its site and left closed; the others open.
TEST_F(ClubConsole, AFailingListIsFiledAndLeftClosed)
{
    // The open read transaction is ended before the table is dropped, since a table still in use
    // by a transaction may refuse the change.
    st.db->Database()->EndReadTransaction();
    st.db->Database()->ExecDirect("DROP TABLE CAD_TRIAGEM");
    TcadContratoClubeF& f = Open();
    Choose(f, "a", 10, "ANA HOLDER", "12345678901", "10/05/1980");
    EXPECT_FALSE(f.qryTriagem->Active());
    // The card list follows the same member as the failing one and still opens, so a failure in
    // one list must not stop the loading of the next.
    EXPECT_TRUE(f.qryCarteirinha->Active());
    EXPECT_TRUE(f.qryContratos->Active());
    const QString errors = FilesText("c:\\rivurudi\\erros");
    // The file starts with the code of the place that failed, and the table's name further on
    // shows that the cause was written too.
    EXPECT_TRUE(errors.startsWith("CLUBE16 - ")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("CAD_TRIAGEM")) << errors.toStdString();
}

TEST_F(ClubConsole, CoversAskForTheSupervisorAndNeverKeepThePassword)
{
    auto main = std::make_unique<TprincipalF>();
    // The activity log is switched on so that the search for typed passwords near the end covers
    // it as well as the error files.
    dadosF->ActivityLogOn = true;
    TcadContratoClubeF& f = Open();
    // The user at this point holds none of the rights, so no section starts uncovered.
    for (const auto& c : f.Covers()) EXPECT_TRUE(c.Cover->Visible()) << c.Right.toStdString();

    // "Não" keeps the cover. Enter and Escape stay with the boxes while they are open.
    f.PageControl1->SetActivePage(f.tsOutras);
    QList<bool> keptEnter;
    vcltest::GuardControlReads(false);
    // The guard notes the flag at the moment a box is shown; reading it after the press would only
    // show the restored value.
    vcltest::SetDialogGuard([&keptEnter]() -> QString {
        keptEnter << dadosF->KeepEnterKey;
        return QString();
    });
    vcltest::ExpectDialog("Acesso Bloqueado!", mrNo);
    vcltest::Press(f.capaFinanceiro);
    EXPECT_TRUE(f.capaFinanceiro->Visible());
    // The flag has to be put back after a refusal too, not only after a password was accepted.
    EXPECT_FALSE(dadosF->KeepEnterKey);
    // The supervisor's password typed in lower case uncovers (the box takes capitals); the contracts
    // cover asks too.
    vcltest::ExpectDialog("Acesso Bloqueado!", mrYes);
    vcltest::ExpectInput("Senha master", QString(kSupervisorPassword).toLower());
    vcltest::Press(f.capaContratos);
    EXPECT_FALSE(f.capaContratos->Visible());
    EXPECT_FALSE(dadosF->KeepEnterKey);
    testsupport::GuardWriteTransactions();
    // Three boxes have been shown so far: the question answered "Não", the question answered "Sim"
    // and the password box. The flag was set during each one.
    EXPECT_EQ(keptEnter, (QList<bool>{true, true, true}));
    // A wrong password, then a cancelled box.
    f.PageControl1->SetActivePage(f.tsDependentes);
    vcltest::ExpectDialog("Autorizar com senha administradora?", mrYes);
    vcltest::ExpectInput("Senha master", "segredo-errado-1");
    vcltest::ExpectDialog("SENHA INVÁLIDA!");
    vcltest::Press(f.capaTriagem);
    EXPECT_TRUE(f.capaTriagem->Visible());
    vcltest::ExpectDialog("Acesso Bloqueado!", mrYes);
    // A cancelled box is not a wrong password: no "SENHA INVÁLIDA!" is expected after it, yet the
    // cover stays.
    vcltest::ExpectInput("Senha master", "", mrCancel);
    vcltest::Press(f.capaTriagem);
    EXPECT_TRUE(f.capaTriagem->Visible());
    const auto shown = vcltest::ShownDialogs();
    // Goes over the password boxes shown up to here, the cancelled one included, so masking and
    // capitals are checked whatever the outcome was.
    for (const TDialogRequest& d : shown)
        if (d.Kind == TDialogRequest::Input) {
            EXPECT_EQ(d.PasswordChar, QChar('*'));
            EXPECT_TRUE(d.UpperCase);
            EXPECT_EQ(d.Caption, "Atenção");
            EXPECT_EQ(d.ButtonCaptions.value(mbOK), "&Confirmar");
            EXPECT_EQ(d.ButtonCaptions.value(mbCancel), "&Cancelar");
        }

    // Repeated wrong passwords lock the station: even the right one is refused until the lock ends.
    qint64 now = 1'000'000;
    // Time stands still at the value of now until the test moves it, so the lock can be crossed
    // without waiting.
    SenhaTecladoRules::Clock() = [&now] { return now; };
    // Each try types a different text, from tentativa-0 up, which lets the file search below look
    // for one of them by name.
    for (int i = 0; i < SenhaTecladoRules::MaxFailures; ++i) {
        vcltest::ExpectDialog("Acesso Bloqueado!", mrYes);
        vcltest::ExpectInput("Senha master", QStringLiteral("tentativa-%1").arg(i));
        vcltest::ExpectDialog("SENHA INVÁLIDA!");
        vcltest::Press(f.capaCarteirinha);
    }
    vcltest::ExpectDialog("Acesso Bloqueado!", mrYes);
    vcltest::ExpectInput("Senha master", kSupervisorPassword);
    // During the lock the right password gets the same message as a wrong one.
    vcltest::ExpectDialog("SENHA INVÁLIDA!");
    vcltest::Press(f.capaCarteirinha);
    EXPECT_TRUE(f.capaCarteirinha->Visible());
    // The clock has not moved since the failures, so this is exactly LockMs after the lock began,
    // and the lock must already be over at that instant.
    now += SenhaTecladoRules::LockMs;
    vcltest::ExpectDialog("Acesso Bloqueado!", mrYes);
    vcltest::ExpectInput("Senha master", kSupervisorPassword);
    vcltest::Press(f.capaCarteirinha);
    EXPECT_FALSE(f.capaCarteirinha->Visible());

    // No typed text in an error file or the activity log.
    vcltest::ProcessEvents();
    const QString files = FilesText("c:\\rivurudi\\erros") + FilesText("c:\\rivurudi\\logs");
    // Case is ignored because the box turns what is typed into capitals; a text entered in lower
    // case could otherwise turn up in a file unnoticed.
    for (const QString& typed : {QStringLiteral("segredo-errado-1"), QStringLiteral("tentativa-0"),
                                 QString(kSupervisorPassword), QString(kSupervisorPassword).toLower()})
        EXPECT_FALSE(files.contains(typed, Qt::CaseInsensitive)) << typed.toStdString();

    // A user who holds the right uncovers at once, without a question.
    st.Exec("UPDATE USUARIOS SET USUARIOS_CONTRATO_FINANCEIRO = 'S' WHERE CODIGO = 60");
    // The right was changed in the table only; the user's row has to be loaded again before the
    // console, which is still open, can see it.
    dadosF->OpenUsuarios("PORTARIA");
    f.PageControl1->SetActivePage(f.tsOutras);
    // Counted before the press, so that a question which appeared and was answered would still
    // show up as a difference.
    const size_t before = vcltest::ShownDialogs().size();
    vcltest::Press(f.capaFinanceiro);
    EXPECT_FALSE(f.capaFinanceiro->Visible());
    EXPECT_EQ(vcltest::ShownDialogs().size(), before);

    // Closing shows every cover again.
    f.Close();
    for (const auto& c : f.Covers()) EXPECT_TRUE(c.Cover->Visible()) << c.Right.toStdString();
    // dadosF outlives this test, so the log is switched off again. The console is then deleted
    // while the main window still exists, as main is destroyed only when the test body ends.
    dadosF->ActivityLogOn = false;
    delete console;
    console = nullptr;
}

TEST_F(ClubConsole, AUserWithTheRightsSeesEverySectionAndReceivesWithoutAMark)
{
    Login("GERENTE", 61);
    TcadContratoClubeF& f = Open();
    // The covers follow the rights of the user logged in when the console opens, so Login has to
    // come before Open.
    for (const auto& c : f.Covers()) EXPECT_FALSE(c.Cover->Visible()) << c.Right.toStdString();
    EXPECT_EQ(f.ReceberUsuarioColors.Color, FuncoesU::FlatButtonAllowedColor);
    EXPECT_TRUE(f.MenuItem(A::ReceberMembro)->Action()->icon().isNull());
    // Without RECEBER the receive items carry the picture and the buttons the refused colours.
    delete console;
    // The fixture's pointer is cleared after the delete so that it does not dangle. The reference
    // f is dead from here on, and the second console is used through g.
    console = nullptr;
    Login("PORTARIA", 60);
    TcadContratoClubeF& g = Open();
    EXPECT_NE(g.ReceberClienteColors.Color, FuncoesU::FlatButtonAllowedColor);
    for (A a : {A::ReceberMembro, A::ReceberParcela, A::ReceberTriagem, A::ReceberCarteirinha})
        EXPECT_FALSE(g.MenuItem(a)->Action()->icon().isNull()) << int(a);
    // Adding a screening is not a receive action, so it carries no picture even for this user.
    EXPECT_TRUE(g.MenuItem(A::IncluirTriagem)->Action()->icon().isNull());
}

TEST_F(ClubConsole, NothingRegisteredLeavesEveryLaterItemDisabled)
{
    TcadContratoClubeF& f = Open();
    Choose(f, "a", 10, "ANA HOLDER", "12345678901", "10/05/1980");
    // A holder with members, contracts, card and screening is chosen first, so an item found
    // disabled cannot be explained by an empty list. Only items tied to an action in MenuActions
    // are checked.
    for (TPopupMenu* m : {f.pmDependentes, f.pmContratos, f.pmParcelas, f.pmTriagem, f.pmCarteirinha})
        for (TMenuItem* i : Items(m))
            if (f.MenuActions.count(i)) { EXPECT_FALSE(i->Enabled()) << i->Caption().toStdString(); }
    for (TButton* b : {f.btnRelCarteirinhas, f.btnRelTriagem, f.btnRelBloqueados, f.btnRelClientes, f.btnReceberUsuario,
                       f.btnReceberCliente, f.btnPesquisar})
        EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
    // A double click starts nothing either.
    f.grdDependentes->OnDblClick(f.grdDependentes);
    EXPECT_TRUE(ran.isEmpty());
    // The members menu in its order.
    QStringList captions;
    // Only the top level is read here, so the expected list is the order seen when the menu opens.
    for (int i = 0; i < f.pmDependentes->Items()->Count(); ++i)
        captions << f.pmDependentes->Items()->Items(i)->Caption();
    EXPECT_EQ(captions,
              (QStringList{"Cadastro de Clientes", "Alterar Cadastro", "Incluir Dependente", "Incluir Convidado",
                           "Incluir Parente", "Alterar Parentesco", "Autorizar acesso pago (convidado)",
                           "Autorizar acesso grátis (convidado)", "Transferir Título", "Registrar acesso ao clube",
                           "Receber", "Excluir", "Incluir Contrato", "Imgresso", "Imprimir Tudo (Todos Usuários)",
                           "Imprimir Tudo (Meu Usuário)"}));
}

TEST_F(ClubConsole, RegisteredActionsFollowTheListsState)
{
    RegisterEveryAction();
    TcadContratoClubeF& f = Open();
    // Registration alone does not enable an item that works on a holder, while the customer
    // register next to it needs none.
    EXPECT_FALSE(f.MenuItem(A::IncluirDependente)->Enabled());
    EXPECT_TRUE(f.MenuItem(A::CadastroClientes)->Enabled());
    EXPECT_TRUE(f.btnPesquisar->Enabled() && f.btnReceberCliente->Enabled());
    Choose(f, "a", 10, "ANA HOLDER", "12345678901", "10/05/1980");
    EXPECT_TRUE(f.MenuItem(A::IncluirDependente)->Enabled());
    EXPECT_TRUE(f.MenuItem(A::TransferirTitulo)->Enabled());
    EXPECT_TRUE(f.MenuItem(A::AcessoPagoImprimir)->Enabled()); // BRUNO's charge is open
    EXPECT_TRUE(f.MenuItem(A::ReceberParcela)->Enabled());
    EXPECT_FALSE(f.MenuItem(A::ImprimirCobrancaCarteirinha)->Enabled()); // his card is paid
    st.Exec(
        "UPDATE CAD_DEPENDENTESCLUB SET DEPENDENTESCLUB_PARENTESTO = 'TRANSFERIDO' WHERE DEPENDENTESCLUB_CODIGO = 1");
    // The item's state is worked out from the loaded row, so the list is read again after BRUNO's
    // row was marked as transferred in the table. He can no longer be transferred, but he can
    // still be deleted.
    vcltest::Press(f.btnDependentes);
    EXPECT_FALSE(f.MenuItem(A::TransferirTitulo)->Enabled());
    EXPECT_TRUE(f.MenuItem(A::ExcluirMembro)->Enabled());
    vcltest::Press(f.btnConvidados);
    // In the guests' view the current row is a guest's, and there the transfer is refused as well.
    EXPECT_FALSE(f.MenuItem(A::TransferirTitulo)->Enabled());
    f.grdDependentes->OnDblClick(f.grdDependentes);
    f.MenuItem(A::ConferidoSim)->Click();
    // The double click on the members grid runs AlterarParentesco. Comparing the whole list also
    // shows that neither gesture ran a second action.
    EXPECT_EQ(ran, (QList<int>{int(A::AlterarParentesco), int(A::ConferidoSim)}));
    f.edtTitular->SetText(QString());
    // The actions are still registered; clearing the holder is what disables the items again.
    EXPECT_FALSE(f.MenuItem(A::ExcluirMembro)->Enabled());
    EXPECT_FALSE(f.MenuItem(A::IncluirTriagem)->Enabled());
}

TEST_F(ClubConsole, ThePanelButtonsHideAndShowTheirColumns)
{
    TcadContratoClubeF& f = Open();
    vcltest::Press(f.btnPainelCarteirinha);
    EXPECT_FALSE(f.pnlCarteirinha->Visible());
    // The arrows mirror each other: the card panel shows "<<" while open and the right panel ">>",
    // and each turns round when its panel is hidden.
    EXPECT_EQ(f.btnPainelCarteirinha->Caption(), ">>");
    vcltest::Press(f.btnPainelCarteirinha);
    EXPECT_TRUE(f.pnlCarteirinha->Visible());
    EXPECT_EQ(f.btnPainelCarteirinha->Caption(), "<<");
    vcltest::Press(f.btnPainelDireito);
    EXPECT_FALSE(f.pnlDireita->Visible());
    EXPECT_EQ(f.btnPainelDireito->Caption(), "<<");
    vcltest::Press(f.btnPainelDireito);
    EXPECT_TRUE(f.pnlDireita->Visible());
    EXPECT_EQ(f.btnPainelDireito->Caption(), ">>");
}

// The main window's "Contratos" opens a new console each time, for users with the right.
TEST_F(ClubConsole, TheMainWindowOpensANewConsoleAtEachPress)
{
    // The screen registry is shared by the whole program, so it is emptied before the test and
    // again at its end.
    PrincipalScreens::Reset();
    auto main = std::make_unique<TprincipalF>();
    Login("GERENTE", 61);
    main->ApplyRights(*dadosF->qryUsuarios);
    // GERENTE has the right, but the button also needs a registered screen. Registering does not
    // refresh the window, hence the second ApplyRights.
    EXPECT_FALSE(main->FlatButton21->Enabled());
    cadContratoClubeScreens::RegisterScreens();
    main->ApplyRights(*dadosF->qryUsuarios);
    EXPECT_TRUE(main->FlatButton21->Enabled());
    Login("PORTARIA", 60);
    main->ApplyRights(*dadosF->qryUsuarios);
    EXPECT_FALSE(main->FlatButton21->Enabled());

    ASSERT_TRUE(PrincipalScreens::Open("TcadContratoClubeF", *main));
    // The global pointer is overwritten by the next console opened, so the first one is copied
    // before the second call.
    TcadContratoClubeF* first = cadContratoClubeF;
    ASSERT_TRUE(PrincipalScreens::Open("TcadContratoClubeF", *main));
    TcadContratoClubeF* second = cadContratoClubeF;
    EXPECT_NE(first, second);
    // Opening the second console neither closes nor hides the first, and neither blocks the other.
    EXPECT_TRUE(first->isVisible() && second->isVisible());
    EXPECT_FALSE(second->isModal());
    EXPECT_TRUE(second->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(second->CurrentHolder, -1);
    main.reset();
    PrincipalScreens::Reset();
}

TEST_F(ClubConsole, Pictures)
{
    Login("GERENTE", 61);
    TcadContratoClubeF& f = Open();
    // A fixed size keeps the pictures comparable from one run to the next.
    f.SetBounds(0, 0, 1366, 740);
    Choose(f, "a", 10, "ANA HOLDER", "12345678901", "10/05/1980");
    // Only the saving is checked, not the pixels; the pictures are there to be looked at. The two
    // users give each of the two pages once uncovered and once with covers.
    EXPECT_FALSE(vcltest::SavePng(&f, "contratos_dependentes").isEmpty());
    f.PageControl1->SetActivePage(f.tsOutras);
    EXPECT_FALSE(vcltest::SavePng(&f, "contratos_outras").isEmpty());
    delete console;
    console = nullptr;
    Login("PORTARIA", 60);
    TcadContratoClubeF& g = Open();
    g.SetBounds(0, 0, 1366, 740);
    Choose(g, "a", 10, "ANA HOLDER", "12345678901", "10/05/1980");
    EXPECT_FALSE(vcltest::SavePng(&g, "contratos_capas").isEmpty());
    g.PageControl1->SetActivePage(g.tsOutras);
    EXPECT_FALSE(vcltest::SavePng(&g, "contratos_capas_outras").isEmpty());
}

} // namespace
