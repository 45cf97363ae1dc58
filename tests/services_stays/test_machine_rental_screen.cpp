// The machine-rental screens offscreen on a real database: the search and its choice, a typed
// form number of an existing rental, the customer over the limit, the deletion with the master
// password, the line entry with its times, days and commissions, and "NOVO" clearing its codes.

#include "StaysFixture.h"
#include "catalog/cadBuscaProdutoU.h"
#include "core/principalU.h"
#include "db/Security.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "people/cadBuscaClienteU.h"
#include "people/cadBuscaMotoristaU.h"
#include "people/cadBuscaVeiculoU.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/ControleOSRules.h"
#include "services/stays/cadBuscaOrigemU.h"
#include "services/stays/cadLocacaoRules.h"
#include "services/stays/cadLocacaoU.h"
#include "services/stays/cadLocacoesEncontradasU.h"
#include "services/stays/pesqLocacaoU.h"
#include "tests/support/Station.h"

#include <QApplication>

namespace {

using LocacaoRules::TKind;
using rtl::Currency;

// Drives the rental screens against the fixture's database and checks both what they display and
// the rows they leave behind. Data is seeded first, by the rental rules or by plain SQL, then the
// form is built, shown and worked through typing, focus changes and button presses. Modal answers
// are scripted before the action that raises them, so moving an expectation below its trigger
// breaks the case. Results are read from the form's public fields and captions, and from the
// tables where stored data matters.
class RentalScreen : public StaysTest {
protected:
    // Stores a header with no lines and returns its key. The text is split into number and letter,
    // so "12P" becomes 12 and P; an omitted customer stays an invalid QVariant, which gives a
    // rental without one. The total goes straight into the header, which lets a case show an
    // amount without building lines.
    int Rental(const QString& form, const QVariant& customer = QVariant(), double total = 0)
    {
        LocacaoRules::THeader h;
        h.Form = LocacaoRules::SplitForm(form);
        h.Data = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
        h.Vencimento = h.Data;
        h.Customer = customer;
        h.Total = Currency(total);
        return LocacaoRules::SaveHeader(db(), h);
    }
    // Inserts one instalment that is not yet received. When no rental is passed, a null of integer
    // type is bound instead of the invalid QVariant, so the parameter still has a type and the
    // receivable stays unlinked.
    void Receivable(int key, int customer, const char* due, double value, const QVariant& rental = QVariant())
    {
        Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, DT_VENCIMENTO, VL_PARCELA, BO_RECEBIDA, LOCACAO_CODIGO) "
             "VALUES (?, ?, ?, ?, 'N', ?)",
             {key, customer, due, value, rental.isValid() ? rental : QVariant(QMetaType(QMetaType::Int))});
    }
    // The user whose password answers the "Senha master" prompt. The table holds the hash of
    // GERENTE1, and the cases type "gerente1", so they also show that the letter case of the entry
    // does not matter.
    void Manager()
    {
        Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, STATUS, MOV_CAIXA, EXCLUIR_RECEBER) VALUES (21, 'GERENTE', "
             "?, 'ATIVO', 'S', 'S')",
             {dbsecurity::HashPassword("GERENTE1")});
    }
    // Returns the form not yet shown, so that a case can still set RentalToOpen before opening.
    // The fixed day makes dues of 1 March overdue and 12/03/26 a future date; user 3 is the code
    // later found on receivables excluded by a deletion.
    std::unique_ptr<TcadLocacaoF> Screen()
    {
        auto f = std::make_unique<TcadLocacaoF>(nullptr, &db());
        f->Today = QDate(2026, 3, 10);
        f->UserCode = 3;
        return f;
    }
    // The kind picked from the list, as the user picks it.
    static void Choose(TcadLocacaoF& f, const QString& kind)
    {
        // Choosing an index from code does not raise the change event in the VCL, so the handler
        // is called by hand; without it the captions and panels would stay those of the previous
        // kind.
        f.cbTipo->SetItemIndex(f.cbTipo->Items().IndexOf(kind));
        f.cbTipoChange(f.cbTipo);
    }
    // Focusing the first control and then the second makes the first one lose focus, which is what
    // starts the checks made on exit. Setting the text alone does not run them.
    static void Leave(TControl* from, TControl* to)
    {
        from->SetFocus();
        to->SetFocus();
    }
};

TEST_F(RentalScreen, SearchListsNothingFirstThenWhatOneCharacterFindsAndReturnsTheChoice)
{
    AddCustomer(1, "JOAO PEDREIRA");
    AddCustomer(2, "MARIA SOUZA");
    const int r12 = Rental("12P", 1, 1500.5);
    Rental("120", 2, 80);
    Rental("312", QVariant(), 90);
    Rental("77P", 2, 5);
    {
        TpesqLocacaoF f(nullptr, &db());
        vcltest::ShowForm(&f);
        EXPECT_EQ(f.Caption(), "PESQUISA LOCAÇÕES");
        EXPECT_FALSE(f.qryLista->Active());
        vcltest::Type(f.edtPesquisa, "1");
        // Typing only arms the timer and the query runs when it fires. Firing it by hand avoids
        // waiting, and three of the four rentals contain a 1: 12P, 120 and 312.
        vcltest::FireTimer(f.Timer1);
        EXPECT_EQ(f.qryLista->RecordCount(), 3);
        f.rbIniciaCom->SetChecked(true);
        vcltest::Press(f.rbIniciaCom);
        // The key is added to the "1" already in the box, so the text searched is now "12".
        vcltest::Type(f.edtPesquisa, "2");
        vcltest::FireTimer(f.Timer1);
        EXPECT_EQ(f.qryLista->RecordCount(), 2); // 12P and 120, not 312

        // Ordered by the clicked title; a typed locate moves along it.
        f.grdListaTitleClick(f.grdLista->ColumnByField("LOCACAO_OS"));
        EXPECT_EQ(f.grdLista->ColumnByField("LOCACAO_OS")->TitleColor(), TColor(8868643));
        EXPECT_EQ(f.grdLista->ColumnByField("NOME_RAZAO")->TitleColor(), TColor(13798993));
        // The order is that of text, not of numbers: "120" comes before "12P" because the digit 0
        // sorts before the letter P. The cursor therefore starts on a row that the locate below
        // has to leave.
        EXPECT_EQ(f.qryLista->FieldByName("LOCACAO_OS")->AsString(), "120");
        vcltest::Type(f.grdLista, "12p");
        EXPECT_EQ(f.qryLista->FieldByName("LOCACAO_OS")->AsString(), "12P");
        // The match ignored case, yet the buffer keeps the keys as they were typed. It grows with
        // each key until tmLocaliza fires and empties it, after which typing starts a new locate.
        EXPECT_EQ(f.LocateBuffer, "12p");
        vcltest::FireTimer(f.tmLocaliza);
        EXPECT_TRUE(f.LocateBuffer.isEmpty());
        EXPECT_EQ(f.grdLista->ColumnByField("NOME_RAZAO")->Width(), f.Width() - 323);
        vcltest::SavePng(&f, "pesqLocacao");
        vcltest::PressKey(f.grdLista, VK_RETURN);
        EXPECT_EQ(f.ChosenRental, r12);
    }
    {
        TpesqLocacaoF f(nullptr, &db());
        vcltest::ShowForm(&f);
        f.Close();
        EXPECT_EQ(f.ChosenRental, 0);
        // Incremental off: only Down, Enter and Page Down reload.
        f.chkIncremental->SetChecked(false);
        vcltest::ShowForm(&f);
        // Showing the form may leave the timer armed. It is run out here so that the check after
        // typing measures the typing alone.
        if (f.Timer1->Enabled()) vcltest::FireTimer(f.Timer1);
        vcltest::Type(f.edtPesquisa, "999");
        EXPECT_FALSE(f.Timer1->Enabled());
        vcltest::PressKey(f.edtPesquisa, VK_RETURN);
        vcltest::FireTimer(f.Timer1);
        EXPECT_TRUE(f.qryLista->IsEmpty());
        vcltest::PressKey(f.grdLista, VK_RETURN);
        // Enter on an empty list gives -1, while closing without a choice gave 0 above. A caller
        // that tests for nonzero would take -1 for a chosen rental; a real key is positive.
        EXPECT_EQ(f.ChosenRental, -1);
    }
}

TEST_F(RentalScreen, ATypedExistingFormNumberIsOfferedAndClosingTheListStartsANewRental)
{
    AddCustomer(1, "JOAO PEDREIRA");
    Exec("UPDATE CLIENTES SET FANTASIA = 'JOAO' WHERE COD_CLIENTE = 1");
    const int r = Rental("55P", 1, 300);
    auto f = Screen();
    vcltest::ShowForm(f.get());
    EXPECT_TRUE(f->NewRental);
    EXPECT_EQ(f->lblModo->Caption(), "Incluindo Registro");
    EXPECT_EQ(f->edtLetra->Text(), "P");
    EXPECT_FALSE(f->btnEditar->Enabled());

    // The field drops what is not a digit, so "5x5" leaves 55. With the letter P proposed by the
    // screen, the form is 55P, the one already saved.
    vcltest::Type(f->edtOS, "5x5");
    EXPECT_EQ(f->edtOS->Text(), "55");
    vcltest::ExpectModal<TcadLocacoesEncontradasF>(
        [](TcadLocacoesEncontradasF& d) {
            EXPECT_EQ(d.grdLista->ColumnByField("FANTASIA")->Field()->AsString(), "JOAO");
        },
        mrCancel);
    // The lookup runs on leaving the letter, not the number, because both parts are needed to
    // identify a form. Cancelling the list empties the number and keeps the screen on a new
    // rental.
    Leave(f->edtLetra, f->edtData);
    EXPECT_TRUE(f->NewRental);
    EXPECT_TRUE(f->edtOS->Text().isEmpty());

    QApplication::setActiveWindow(f.get()); // the scripted list hands the window back
    vcltest::Type(f->edtOS, "55");
    // Confirming takes the row the list stands on, and the screen switches to changing that
    // rental.
    vcltest::ExpectModal<TcadLocacoesEncontradasF>([](TcadLocacoesEncontradasF& d) { d.Confirma(); });
    Leave(f->edtLetra, f->edtData);
    EXPECT_FALSE(f->NewRental);
    EXPECT_EQ(f->RentalKey, r);
    EXPECT_EQ(f->lblModo->Caption(), "Alterando Registro");
    EXPECT_EQ(f->edtCliente->Text(), "JOAO PEDREIRA");
    EXPECT_EQ(f->lblTotal->Caption(), "300,00");
    // Once a rental is loaded its number is locked, and a different number goes through the
    // separate edtNovaOS and edtNovaLetra fields.
    EXPECT_FALSE(f->edtOS->Enabled());
    EXPECT_TRUE(f->edtNovaOS->Enabled());
    // No blocks registered: the number is not refused.
    EXPECT_FALSE(f->FormRed);

    // A new number already carried by another rental.
    Rental("56P");
    // The modal list took the active window, and focus changes need it back, otherwise the exit
    // check would not run.
    QApplication::setActiveWindow(f.get());
    f->edtNovaOS->SetText("56");
    f->edtNovaLetra->SetText("P");
    vcltest::ExpectDialog("OS já cadastrada!");
    Leave(f->edtNovaOS, f->edtData);
}

TEST_F(RentalScreen, BlockJustificationDriverAndContainerUse)
{
    AddEmployee(7, "CARLOS MOTORISTA");
    // The block covers forms 10 to 20 with the letter P, so 12 and 15, used below, both fall
    // inside it. The date is left null, which matters for the status text.
    ASSERT_GT(AddFormBlock(10, 20, QDateTime(), "P"), 0);
    Exec("UPDATE CAD_CONTROLEOSITEM SET CONTROLEOSITEM_JUSTIFICATIVA = 'EXTRAVIADA' WHERE CONTROLEOSITEM_OS = 12");
    AddCustomer(1, "JOAO");
    AddSale(1, "ORÇAMENTO");
    // Form 15P is used up by a sale line rather than by a rental, so the check has to look beyond
    // the rental tables.
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VENDAITEM_OSRETIRADA, VENDAITEM_LETRARETIRADA, "
         "COD_FUNCIONARIO2) VALUES (1, 1, 15, 'P', 7)");
    auto f = Screen();
    // The flag is already set before the form is shown.
    EXPECT_TRUE(f->ControlInForce);
    vcltest::ShowForm(f.get());
    EXPECT_EQ(f->lblStatus2->Caption(), ControleOSRules::kNotRegistered);

    vcltest::Type(f->edtOS, "12");
    vcltest::ExpectDialog("EXTRAVIADA");
    Leave(f->edtLetra, f->edtData);
    // A justified form shows its reason but is not refused, unlike a used one.
    EXPECT_FALSE(f->FormRed);
    // The two spaces after "Data:" are the place of the block's date, which is null here. Form
    // numbers are padded to six digits, so 10 reads 000010.
    EXPECT_EQ(f->lblStatus1->Caption(), "Data:  Início: 000010 Fim: 000020");
    EXPECT_EQ(f->lblStatus2->Caption(), "Responsável: CARLOS MOTORISTA");
    // The block's driver, code and name, in the line.
    EXPECT_EQ(f->DriverCode, 7);
    EXPECT_EQ(f->edtMotorista->Text(), "CARLOS MOTORISTA");

    f->edtOS->SetText("15");
    vcltest::ExpectDialog("OS já utilizada nas locações!");
    Leave(f->edtLetra, f->edtData);
    // A used form is refused: besides the message, the flag turns on and the focus goes back to
    // the number, so the user cannot simply move on with it.
    EXPECT_TRUE(f->FormRed);
    EXPECT_EQ(f->lblStatus1->Caption(), "Utilizada por CARLOS MOTORISTA");
    EXPECT_EQ(f->lblStatus2->Caption(), "OS JÁ UTILIZADA!");
    EXPECT_EQ(QApplication::focusWidget(), f->edtOS);
}

TEST_F(RentalScreen, ACustomerOverTheLimitIsClearedUnlessAuthorised)
{
    AddCustomer(1, "JOAO DEVEDOR");
    AddCustomer(2, "MARIA SEM LIMITE");
    // Customer 1 owes 150 against a limit of 100 and so is over it. Customer 2 owes the same but
    // gets no limit, which makes the pair differ in the limit alone.
    Exec("UPDATE CLIENTES SET CLI_VL_LIMITE_MENSAL = 100, CLI_CREDITO = 25 WHERE COD_CLIENTE = 1");
    Receivable(1, 1, "2026-03-01", 150);
    Receivable(2, 2, "2026-03-01", 150);
    Manager();
    auto f = Screen();
    vcltest::ShowForm(f.get());
    // Changing the text of the customer field opens the lookup. The scripted lookup only sets the
    // code it returns, and the limit check follows, so dialogs expected from that check must be
    // queued before calling this.
    auto choose = [&](int code) {
        vcltest::ExpectModal<TcadBuscaClienteF>([code](TcadBuscaClienteF& l) { l.CustomerCode = code; });
        f->edtCliente->SetText("J");
    };

    // The expectation names just the start of the message; the full text, with limit and question,
    // is compared below.
    vcltest::ExpectDialog("LIMITE EXCEDIDO!", mrNo);
    choose(1);
    EXPECT_EQ(f->CustomerCode, -1);
    EXPECT_TRUE(f->edtCliente->Text().isEmpty());
    EXPECT_EQ(vcltest::ShownTexts().last(), "LIMITE EXCEDIDO!\n\nLimite disponível: 100,00\nDESEJA AUTORIZAR?");

    // Answering Yes is not enough for an ordinary user: a refusal offers the master password, and
    // a wrong one ends like a No, with the customer cleared to -1.
    vcltest::ExpectDialog("LIMITE EXCEDIDO!", mrYes);
    vcltest::ExpectDialog("Acesso negado! Deseja digitar a senha de um administrador?", mrYes);
    vcltest::ExpectInput("Senha master", "errada");
    vcltest::ExpectDialog("SENHA INVÁLIDA!");
    choose(1);
    EXPECT_EQ(f->CustomerCode, -1);

    vcltest::ExpectDialog("LIMITE EXCEDIDO!", mrYes);
    vcltest::ExpectDialog("Acesso negado!", mrYes);
    vcltest::ExpectInput("Senha master", "gerente1");
    choose(1);
    EXPECT_EQ(f->CustomerCode, 1);
    // The debt is the sum of the open receivables, and the credit comes from the customer's own
    // record.
    EXPECT_EQ(f->lblDebito->Caption(), "Débito Atual: 150,00");
    EXPECT_EQ(f->lblCredito->Caption(), "Crédito Atual: 25,00");
    EXPECT_TRUE(f->btnVerDebitos->Visible());

    // A supervisor passes at once; a limit of 0 never asks.
    f->Supervisor = true;
    // The question is still put to a supervisor and answered Yes; what falls away is the password
    // step.
    vcltest::ExpectDialog("LIMITE EXCEDIDO!", mrYes);
    choose(1);
    EXPECT_EQ(f->CustomerCode, 1);
    choose(2);
    EXPECT_EQ(f->CustomerCode, 2);

    // Opening a saved rental of a customer now over the limit asks again.
    const int r = Rental("40P", 1, 10);
    auto g = Screen();
    g->RentalToOpen = r;
    // Queued before the form is shown because the rental is loaded, and its customer checked,
    // during showing.
    vcltest::ExpectDialog("LIMITE EXCEDIDO!", mrNo);
    vcltest::ShowForm(g.get());
    // Refusing clears the customer from the screen but leaves the rental open, so the two fields
    // must not be assumed to go together.
    EXPECT_EQ(g->RentalKey, r);
    EXPECT_EQ(g->CustomerCode, -1);
    EXPECT_TRUE(g->edtCliente->Text().isEmpty());
    // The request is used up by the opening, so the rental will not be loaded again from the same
    // value.
    EXPECT_EQ(g->RentalToOpen, 0);
}

TEST_F(RentalScreen, OpenOrdersTheCustomersSellerAndTheDebtsConsole)
{
    AddCustomer(1, "JOAO");
    AddEmployee(5, "ANA VENDAS");
    AddSale(1, "ORÇAMENTO");
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM) VALUES (1, 1)");
    // One line of the sale carries a form number and the other does not; the sale still gives a
    // count of one open order.
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VENDAITEM_OS) VALUES (1, 2, 40)");
    Receivable(1, 1, "2026-03-01", 50);
    // An earlier line of this customer, with seller 5 at 3 %. Choosing the customer below brings
    // both back as the proposal for the new rental.
    LocacaoRules::TLine l;
    l.Rental = Rental("30P", 1);
    l.Seller = 5;
    l.PcComissaoVendedor = 3;
    l.VlTotal = Currency(10);
    LocacaoRules::SaveLine(db(), l);
    auto f = Screen();
    vcltest::ShowForm(f.get());
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& c) { c.CustomerCode = 1; });
    f->edtCliente->SetFocus();
    f->edtCliente->SetText("J");
    QApplication::setActiveWindow(f.get());
    vcltest::ExpectDialog("Existem 1 Pedido(s) em aberto!");
    // The notice about open orders comes on leaving the customer field, not on choosing the
    // customer, so it is queued after the lookup has closed.
    Leave(f->edtCliente, f->edtData);
    EXPECT_TRUE(f->btnVerPedidos->Visible());
    EXPECT_FALSE(f->btnVerPedidos->Enabled()); // until the sales browser is registered
    EXPECT_EQ(f->SellerCode, 5);
    EXPECT_EQ(f->edtVendedor->Text(), "ANA VENDAS");
    EXPECT_EQ(f->edtPcVendedor->Text(), "3,00");
    EXPECT_EQ(f->lblDebito->Caption(), "Débito Atual: 50,00");
}

// "Ver Débitos" on a station with its data module, as the main window opens the console.
class RentalOnStation : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
    }
    void TearDown() override
    {
        // The hooks outlive a single case, and the keypad hook below captures local variables by
        // reference. Without the reset, a later call would reach variables that no longer exist.
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    TStation st;
};

TEST_F(RentalOnStation, VerDebitosAsksTheKeypadThenOpensTheConsoleOnTheCustomer)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (1, 'JOAO', 'ATIVO')");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, DT_VENCIMENTO, VL_PARCELA, BO_RECEBIDA) "
            "VALUES (1, 1, '2026-03-01', 50, 'N')");
    TcadLocacaoF f(nullptr, st.db->Database());
    f.Today = QDate(2026, 3, 10);
    // Without this right the button has to go through the keypad before the console opens.
    f.MayReceive = false;
    vcltest::ShowForm(&f);
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& c) { c.CustomerCode = 1; });
    f.edtCliente->SetText("J");
    ASSERT_TRUE(f.btnVerDebitos->Visible());

    QStringList asked;
    bool refuse = true;
    // Returning true means refused. The first press therefore stops at the keypad, with no console
    // scripted; after the flag is turned to false, the second press opens it. Both requests are
    // recorded, so the final comparison also proves that the keypad is asked again each time.
    PrincipalHooks::Keypad() = [&](const QString& right, const QString& reason) {
        asked << right + ":" + reason;
        return refuse;
    };
    vcltest::Press(f.btnVerDebitos);
    refuse = false;
    vcltest::ExpectModal<TcadConsultaReceberF>([](TcadConsultaReceberF& c) {
        // The console opens already narrowed to the rental's customer, as code and name, instead
        // of listing all customers.
        EXPECT_EQ(c.edtCliente->Text(), "1-JOAO");
        EXPECT_FALSE(c.cbTodosClientes->Checked());
        EXPECT_TRUE(c.PorCliente);
    });
    QApplication::setActiveWindow(&f);
    vcltest::Press(f.btnVerDebitos);
    EXPECT_EQ(asked, QStringList({"RECEBER:CONTAS A RECEBER", "RECEBER:CONTAS A RECEBER"}));
}

TEST_F(RentalScreen, DeletingWithTheMasterPasswordExcludesTheReceivables)
{
    Manager();
    const int r = Rental("60P");
    LocacaoRules::TLine l;
    l.Rental = r;
    l.VlTotal = Currency(100);
    LocacaoRules::SaveLine(db(), l);
    AddCustomer(1, "JOAO");
    Receivable(1, 1, "2026-04-01", 100, r);
    // Joins receivables, headers and lines into one list, so a single comparison shows whether a
    // refused deletion touched any of the three tables.
    auto state = [this] {
        return Rows("SELECT REC_CODIGO, USUARIO_EXCLUIU FROM RECEBER") + Rows("SELECT LOCACAO_OS FROM CAD_LOCACAO") +
               Rows("SELECT LOCACAOITEM_CODIGO FROM CAD_LOCACAOITEM");
    };
    const QStringList before = state();
    auto f = Screen();
    f->RentalToOpen = r;
    vcltest::ShowForm(f.get());
    ASSERT_FALSE(f->NewRental);

    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrNo);
    vcltest::Press(f->btnExcluir);
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    // Nothing may change after a No or after a wrong password, hence one comparison for both
    // attempts.
    vcltest::ExpectInput("Senha master", "ERRADA");
    vcltest::ExpectDialog("SENHA INVÁLIDA!");
    vcltest::Press(f->btnExcluir);
    EXPECT_EQ(state(), before);

    // An amount received in cash blocks the deletion even though the instalment is still marked as
    // not received. The refusal comes before the password, so no input is scripted here.
    Exec("UPDATE RECEBER SET VL_REC_DINHEIRO = 10");
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    vcltest::ExpectDialog("Locação com parcelas recebidas não pode ser excluída!");
    vcltest::Press(f->btnExcluir);
    EXPECT_EQ(state(), before);

    Exec("UPDATE RECEBER SET VL_REC_DINHEIRO = NULL");
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    vcltest::ExpectInput("Senha master", "gerente1");
    vcltest::Press(f->btnExcluir);
    // The header and its line are gone while the receivable stays, marked with user 3 as the one
    // who excluded it. A plain delete of the receivable would leave the list empty.
    EXPECT_EQ(state(), QStringList{"1 | 3"});
    EXPECT_TRUE(f->NewRental);
}

TEST_F(RentalScreen, LineEntryTimesDaysAndCommissions)
{
    auto f = Screen();
    vcltest::ShowForm(f.get());
    EXPECT_EQ(f->cbTipo->Text(), "HORÍMETRO");
    EXPECT_EQ(f->edtTempo->Text(), "000:00");
    Choose(*f, "HORA");
    EXPECT_EQ(f->lblValor->Caption(), "Vlr.Hora");
    EXPECT_TRUE(f->edtEntrada->Visible());

    // Digits are typed over the time mask from the cursor: "1" at the first position turns 00:00
    // into 10:00. The cursor is therefore put back to 0 before a whole time is typed.
    vcltest::Type(f->edtEntrada, "1");
    EXPECT_EQ(f->edtEntrada->Text(), "10:00");
    f->edtEntrada->SetText("00:00");
    f->edtEntrada->SetSelStart(0);
    vcltest::Type(f->edtEntrada, "0800");
    EXPECT_EQ(f->edtEntrada->Text(), "08:00");
    f->edtSaida->SetSelStart(0);
    vcltest::Type(f->edtSaida, "1300");
    // From 08:00 to 13:00 is 5 hours, so a rate of 100,00 gives 500,00. A commission of 10,00 per
    // hour then gives 50,00, which is 10 % of that total.
    EXPECT_EQ(f->edtTempo->Text(), "05:00");
    EXPECT_EQ(f->edtHoraDecimal->Text(), "5,00");
    f->edtValor->SetText("100,00");
    EXPECT_EQ(f->edtTotalItem->Text(), "500,00");
    f->edtComissaoTipo->SetText("10,00");
    Leave(f->edtComissaoTipo, f->edtDataItem);
    EXPECT_EQ(f->edtVlComissao->Text(), "50,00");
    EXPECT_EQ(f->edtPcComissao->Text(), "10,00000");

    // An unreadable time.
    f->edtSaida->SetSelStart(0);
    vcltest::ExpectDialog("Hora inválida!");
    // Over 13:00 the 9 would make 93:00, which is no time of day, so the field falls back to 00:00
    // after the message.
    vcltest::Type(f->edtSaida, "9");
    EXPECT_EQ(f->edtSaida->Text(), "00:00");

    // Days: the 1st to the 3rd, and a last day after today keeps the focus.
    Choose(*f, "DIÁRIA");
    EXPECT_EQ(f->lblComissaoTipo->Caption(), "Comissão por Dia:");
    EXPECT_TRUE(f->pnlDiaria->Visible());
    f->edtDtEntrada->SetText("01/03/26");
    f->edtDtSaida->SetText("03/03/26");
    Leave(f->edtDtSaida, f->edtValor);
    // Both ends count: the 1st, 2nd and 3rd make 3 days, not the 2 that a plain subtraction gives.
    EXPECT_EQ(f->edtDiarias->Text(), "3,0");
    // The station's day is 10 March, so the 12th is refused: the focus returns to the field and
    // the count of the last valid period stays.
    f->edtDtSaida->SetText("12/03/26");
    Leave(f->edtDtSaida, f->edtValor);
    EXPECT_EQ(QApplication::focusWidget(), f->edtDtSaida);
    EXPECT_EQ(f->edtDiarias->Text(), "3,0");

    // Loads times capacity.
    Choose(*f, "PRODUTO");
    EXPECT_EQ(f->lblValor->Caption(), "Vlr.Unit");
    f->edtCargas->SetText("3");
    f->edtCapacidade->SetText("2,5");
    Leave(f->edtCapacidade, f->edtValor);
    // 3 loads of 2,5 give 7,500, and at 10,00 each the line comes to 75,00.
    EXPECT_EQ(f->edtQtde->Text(), "7,500");
    f->edtValor->SetText("10,00");
    EXPECT_EQ(f->edtTotalItem->Text(), "75,00");

    // A reading going down gives nothing.
    Choose(*f, "HORÍMETRO");
    f->edtValor->SetText("50,00");
    f->edtInicio->SetText("300");
    f->edtFim->SetText("250");
    // From 300 down to 250 would be -50; the difference is held at 0, so the total cannot turn
    // negative.
    EXPECT_EQ(f->edtTotalLeitura->Text(), "0,0");
    EXPECT_EQ(f->edtTotalItem->Text(), "0,00");
}

TEST_F(RentalScreen, SellersEarlierCommissionAndNovoLeavesNoHiddenCodes)
{
    AddCustomer(1, "JOAO");
    AddEmployee(5, "ANA VENDAS");
    AddEmployee(7, "CARLOS");
    Exec("INSERT INTO CAD_VEIC (VEIC_CODIGO, VEIC_DESCRICAO, VEIC_FABRICANTE, VEIC_PLACA, VEIC_STATUS) "
         "VALUES (3, 'RETRO', 'JCB', 'ABC1D23', 'ATIVO')");
    Exec("INSERT INTO CAD_ORIGEM (ORIGEM_CODIGO, ORIGEM_DESCRICAO) VALUES (4, 'JAZIDA NORTE')");
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS) VALUES (9, 'AREIA', 'ATIVO')");
    const int r = Rental("70P", 1, 0);
    // Gives each line times, days and readings alike, whatever its kind, so the loaded values show
    // that the kind decides which measure counts. Product, origin and loads are filled for the
    // product line alone.
    auto line = [&](TKind kind, const QDate& day, double total) {
        LocacaoRules::TLine l;
        l.Rental = r;
        l.Kind = kind;
        l.Data = QDateTime(day, QTime(0, 0));
        l.Seller = 5;
        l.PcComissaoVendedor = 4;
        l.VlComissaoVendedor = Currency(total * 0.04);
        l.Driver = 7;
        l.Vehicle = 3;
        l.VlTotal = Currency(total);
        l.EntradaHora = QTime(8, 0);
        l.SaidaHora = QTime(12, 0);
        l.EntradaData = l.SaidaData = l.Data;
        l.TotalDiaria = 1;
        l.EntradaValor = 100;
        l.SaidaValor = 140;
        if (kind == TKind::Produto) {
            l.Product = 9;
            l.Origin = 4;
            l.Qtde = 7.5;
            l.Cargas = 3;
            l.Capacidade = 2.5;
        }
        LocacaoRules::SaveLine(db(), l);
    };
    line(TKind::Hora, QDate(2026, 3, 2), 400);
    line(TKind::Diaria, QDate(2026, 3, 3), 250);
    line(TKind::Horimetro, QDate(2026, 3, 4), 1200);
    line(TKind::Produto, QDate(2026, 3, 5), 93.75);
    // The form's block, shown in the status panel.
    ASSERT_GT(AddFormBlock(60, 80, QDateTime(QDate(2026, 2, 20), QTime(0, 0)), "P"), 0);
    auto f = Screen();
    f->RentalToOpen = r;
    vcltest::ShowForm(f.get());
    EXPECT_EQ(f->qryItens->RecordCount(), 4);
    // The first line is the hourly one, from 08:00 to 12:00.
    EXPECT_EQ(f->qryItens->FieldByName("TEMPO")->AsString(), "04:00");
    EXPECT_EQ(f->lblStatus1->Caption(), "Data: 20/02/2026 Início: 000060 Fim: 000080");
    EXPECT_EQ(f->lblStatus2->Caption(), "Responsável: CARLOS");
    vcltest::SavePng(f.get(), "cadLocacao");

    // The product line loaded: seller, vehicle and origin with their codes.
    f->qryItens->Last();
    EXPECT_EQ(f->cbTipo->Text(), "PRODUTO");
    EXPECT_EQ(f->SellerCode, 5);
    EXPECT_EQ(f->VehicleCode, 3);
    EXPECT_EQ(f->OriginCode, 4);
    EXPECT_EQ(f->edtVeiculo->Text(), "ABC1D23 - RETRO - JCB");
    EXPECT_EQ(f->edtOrigem->Text(), "JAZIDA NORTE");
    vcltest::Press(f->btnNovoItem);
    // The codes are not visible to the user. If "NOVO" emptied just the texts, the next line could
    // be saved with the seller, vehicle or origin of the line shown before.
    EXPECT_EQ(f->SellerCode, -1);
    EXPECT_EQ(f->VehicleCode, -1);
    EXPECT_EQ(f->OriginCode, -1);
    EXPECT_EQ(f->DriverCode, -1);
    EXPECT_EQ(f->ProductCode, -1);
    EXPECT_FALSE(f->ChangingLine);

    // A seller whose earlier line of the kind had 4 % ends with 4 %, whatever the lookup proposed.
    Choose(*f, "HORA");
    vcltest::ExpectModal<TcadBuscaMotoristaF>([](TcadBuscaMotoristaF& m) {
        EXPECT_TRUE(m.SellersMode);
        m.EmployeeCode = 5;
        m.EmployeeName = "ANA VENDAS";
        // The lookup proposes 2 %, but seller 5 has an hourly line at 4 % in this rental's data,
        // and that earlier rate wins.
        m.RentalCommissionPct = Currency(2);
    });
    f->edtVendedor->SetText("A");
    EXPECT_EQ(f->SellerCode, 5);
    EXPECT_EQ(f->edtPcVendedor->Text(), "4,00");
    // Without an earlier line of the kind the proposal stays.
    Choose(*f, "KM");
    vcltest::ExpectModal<TcadBuscaMotoristaF>([](TcadBuscaMotoristaF& m) {
        m.EmployeeCode = 5;
        m.EmployeeName = "ANA VENDAS";
        m.RentalCommissionPct = Currency(2);
    });
    f->edtVendedor->SetText("A");
    EXPECT_EQ(f->edtPcVendedor->Text(), "2,00");

    // Deleting a line keeps the header's total as the sum of the rest.
    f->qryItens->First();
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    vcltest::Press(f->btnExcluirItem);
    EXPECT_EQ(f->qryItens->RecordCount(), 3);
    EXPECT_EQ(f->lblTotal->Caption(), "1.543,75");
    EXPECT_DOUBLE_EQ(Value("SELECT LOCACAO_TOTAL FROM CAD_LOCACAO WHERE LOCACAO_CODIGO = ?", {r}).toDouble(), 1543.75);
}

} // namespace
