// The small checkout dialogs: the password prompt, the quantity keypad, the cheque entry, the
// customer identification, the card administrator picker, the red warning and the help screens
// the point of sale opens through the registry.

#include "PosFixture.h"
#include "core/principalU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "pos/CheckoutScreens.h"
#include "pos/PointOfSaleScreens.h"
#include "pos/SelecionaAdmCartaou.h"
#include "pos/cadAtalhosU.h"
#include "pos/cadChequesTerceirosU.h"
#include "pos/cadCobrarDiferencaU.h"
#include "pos/cadMostraClienteU.h"
#include "pos/cadMultiplicaU.h"
#include "pos/cadQtdeU.h"
#include "pos/cadSenhaU.h"
#include "pos/cadTelaVermelhaU.h"
#include "sales/SalesScreens.h"
#include "tests/support/RegistryWalk.h"

namespace {

// Drives each checkout dialog the way a cashier would, by setting texts, pressing keys and firing
// timers by hand, then reads back the public fields the dialog leaves behind. Modal forms block
// their caller, so a test queues its expectation first and only then triggers the opening. The
// fixture adds one thing to the shared one: it removes screen names from the registry after each
// test, because the registry is reached through static calls and outlives the fixture object.
class DialogsTest : public PosTest {
protected:
    void TearDown() override
    {
        // These names leave the registry before the base fixture is torn down, so a later test
        // does not find screens that this one registered.
        for (const char* s : {"TcadECFF", "TcadQtdeF", "TcadAtalhosF", "TcadMultiplicaF", "TcadTelaVermelhaF"})
            PrincipalScreens::Unregister(s);
        PosTest::TearDown();
    }
};

TEST_F(DialogsTest, PasswordGoesOnlyToTheSharedCheck)
{
    st.AddUser(60, "GERENTE", "SEGREDO");
    st.Exec("UPDATE USUARIOS SET USUARIOS_MERC_CANCELAR = 'S' WHERE CODIGO = 60");
    // Runs one round of the prompt. The handler is queued before AskPassword because that call
    // returns only once the dialog has closed. KeepEnterKey must be true while the prompt is up
    // and false again afterwards, whether it was left by Enter or by the cancel button.
    auto ask = [this](const QString& typed, bool ok) {
        vcltest::ExpectModal<TcadSenhaF>([=](TcadSenhaF& d) {
            EXPECT_EQ(d.Caption(), "ATENÇÃO");
            EXPECT_EQ(d.Label1->Caption(), "Produto Restrito");
            EXPECT_EQ(d.FlatEdit1->PasswordChar(), QChar('*'));
            EXPECT_TRUE(dadosF->KeepEnterKey);
            EXPECT_EQ(d.Timer1->Interval(), 1);
            // The one-millisecond timer puts the focus in the edit after the form is shown. Firing
            // it by hand makes the focus check independent of the event loop.
            vcltest::FireTimer(d.Timer1);
            EXPECT_TRUE(d.FlatEdit1->Focused());
            d.FlatEdit1->SetText(typed);
            if (ok) vcltest::PressKey(d.FlatEdit1, VK_RETURN);
            else d.btnCancelar->Click();
        });
        const cadSenha::TAnswer a = cadSenha::AskPassword(*st.db->Database(), "Produto Restrito");
        EXPECT_FALSE(dadosF->KeepEnterKey);
        return a;
    };
    const cadSenha::TAnswer right = ask("SEGREDO", true);
    EXPECT_TRUE(right.Confirmed);
    EXPECT_EQ(right.User, 60);
    // Confirmed says only that the prompt was accepted, not that the password matched. A wrong
    // password still gives Confirmed true, with User at -1, so a caller has to look at User as
    // well.
    const cadSenha::TAnswer wrong = ask("OUTRA", true);
    EXPECT_TRUE(wrong.Confirmed);
    EXPECT_EQ(wrong.User, -1);
    EXPECT_EQ(dadosF->KeypadFailures, 1);
    // The right password is typed here and then cancelled: no user comes back, and the failure
    // counter stays at the 1 left by the wrong attempt.
    const cadSenha::TAnswer cancelled = ask("SEGREDO", false);
    EXPECT_FALSE(cancelled.Confirmed);
    EXPECT_EQ(cancelled.User, -1);
    EXPECT_EQ(dadosF->KeypadFailures, 1);
}

TEST_F(DialogsTest, QuantityKeypadStaysWithinItsBound)
{
    TcadQtdeF d(nullptr);
    // The bound is set before the form is shown; the presses below are all measured against 3.
    d.MaxQuantity = 3;
    vcltest::ShowForm(&d);
    EXPECT_EQ(d.Label9->Caption(), "Qtde. Transferida");
    EXPECT_EQ(d.FlatEdit3->Text(), "1");
    // Four presses from 1 give 2, 3, 3, 3: the plus button stops at the bound instead of passing
    // it or wrapping round.
    for (int i = 0; i < 4; ++i) d.btnMais->Click();
    EXPECT_EQ(d.FlatEdit3->Text(), "3");
    // Going down, the four presses give 2, 1, 1, 1, so the quantity never reaches zero.
    for (int i = 0; i < 4; ++i) d.btnMenos->Click();
    EXPECT_EQ(d.FlatEdit3->Text(), "1");
    // An empty field counts as 1: plus then gives 2, while minus stays on the lower limit of 1.
    d.FlatEdit3->SetText("");
    d.btnMais->Click();
    EXPECT_EQ(d.FlatEdit3->Text(), "2");
    d.FlatEdit3->SetText("");
    d.btnMenos->Click();
    EXPECT_EQ(d.FlatEdit3->Text(), "1");
    // Over the bound: the bound comes back and the keypad stays.
    d.FlatEdit3->SetText("7");
    d.btnOK->Click();
    EXPECT_EQ(d.FlatEdit3->Text(), "3");
    EXPECT_FALSE(d.Confirmed);
    EXPECT_TRUE(d.isVisible());
    // The second OK finds the corrected 3 in the field and accepts it. The cashier thus sees the
    // reduced quantity before it is taken.
    d.btnOK->Click();
    EXPECT_TRUE(d.Confirmed);
    EXPECT_EQ(d.Quantity(), 3);
    EXPECT_FALSE(d.isVisible());
    TcadQtdeF cancelled(nullptr);
    vcltest::ShowForm(&cancelled);
    cancelled.btnFechar->Click();
    EXPECT_FALSE(cancelled.Confirmed);
}

TEST_F(DialogsTest, ThirdPartyChequeChecksTheDocumentAndFindsTheHolder)
{
    // The city text is assembled from linked rows: the customer's COD_IBGE leads to the
    // municipality, and its COD_ESTADO to the state's UF, giving "PORTO ALEGRE - RS".
    st.Exec("INSERT INTO ESTADOS (COD_ESTADO, UF) VALUES ('43', 'RS')");
    st.Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('4314902', '43', 'PORTO "
            "ALEGRE')");
    // The document is stored with punctuation while the cases below type bare digits, so the
    // holder is found only if the search bridges the two forms.
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CPF_CNPJ, COD_IBGE) VALUES (20, "
            "'MARIA SOUZA', 'ATIVO', '529.982.247-25', '4314902')");
    TLabel total(nullptr);
    // The dialog is given the checkout's total label and adds the accepted cheque to it, so the
    // label needs a starting amount.
    total.SetCaption("10,00");
    TcadChequesTerceirosF d(nullptr, &total);
    vcltest::ShowForm(&d);
    struct Case {
        const char* typed;
        const char* shown;
        const char* warning; // empty: none
        const char* holder;
        const char* city;
    };
    // Eleven digits are treated as a C.P.F. and fourteen as a C.N.P.J. The all-zero numbers
    // satisfy the check digit arithmetic and need a rejection of their own; the other two bad ones
    // are a single digit off, such as 24 where 529.982.247 requires 25.
    const Case cases[] = {
        {"00000000000", "000.000.000-00", "C.P.F. Inválido!", "", ""},
        {"52998224724", "529.982.247-24", "C.P.F. Inválido!", "", ""},
        {"11222333000180", "11.222.333/0001-80", "C.N.P.J. Inválido!", "", ""},
        {"00000000000000", "00.000.000/0000-00", "C.N.P.J. Inválido!", "", ""},
        {"11222333000181", "11.222.333/0001-81", "", "", ""}, // valid, nobody's
        {"52998224725", "529.982.247-25", "", "MARIA SOUZA", "PORTO ALEGRE - RS"},
    };
    for (const Case& c : cases) {
        // Holder and city are emptied for each row, since a holder already present is kept and
        // would hide what the lookup found.
        d.edtTitular->SetText("");
        d.edtCidade->SetText("");
        d.edtCpfCnpj->SetFocus();
        d.edtCpfCnpj->SetText(c.typed);
        // The check runs when the field loses focus, so the warning has to be expected before the
        // focus moves on. A rejected number still stays in the field, formatted.
        if (*c.warning) vcltest::ExpectDialog(QString::fromUtf8(c.warning));
        d.edtTitular->SetFocus();
        vcltest::Verify();
        EXPECT_EQ(d.edtCpfCnpj->Text(), c.shown) << c.typed;
        EXPECT_EQ(d.edtTitular->Text(), c.holder) << c.typed;
        EXPECT_EQ(d.edtCidade->Text(), c.city) << c.typed;
    }
    // A holder already typed is kept.
    d.edtTitular->SetText("JOAO");
    d.edtCpfCnpj->SetFocus();
    // This time the number arrives already punctuated, and the lookup accepts it just like bare
    // digits.
    d.edtCpfCnpj->SetText("529.982.247-25");
    d.edtCidade->SetFocus();
    EXPECT_EQ(d.edtTitular->Text(), "JOAO");
    EXPECT_EQ(d.edtCidade->Text(), "PORTO ALEGRE - RS");
    // Typing a customer opens the lookup with the text; the choice is kept.
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& lookup) {
        EXPECT_EQ(lookup.suiEdit1->Text(), "M");
        lookup.CustomerCode = 20;
        lookup.CustomerName = "MARIA SOUZA";
    });
    // A single letter is enough to open the lookup. The chosen name then replaces that letter, and
    // the code is kept apart in CustomerCode.
    vcltest::Type(d.edtCliente, "M");
    vcltest::Verify();
    EXPECT_EQ(d.CustomerCode, 20);
    EXPECT_EQ(d.edtCliente->Text(), "MARIA SOUZA");
    d.edtValor->SetText("1.234,50");
    // Without the number the console needs, the cheque is not taken and the dialog stays.
    vcltest::ExpectDialog("Informe o número do cheque!");
    // F4 accepts the cheque. The amount is already filled in, so the unchanged total shows that
    // nothing is added until the number check has passed.
    vcltest::PressKey(d.edtValor, VK_F4);
    vcltest::Verify();
    EXPECT_EQ(total.Caption(), "10,00");
    EXPECT_FALSE(d.Confirmed);
    EXPECT_TRUE(d.isVisible());
    d.edtBanco->SetText("237");
    d.edtNrCheque->SetText("850011");
    d.edtPredatado->SetText("10/04/2025");
    vcltest::PressKey(d.edtValor, VK_F4);
    // The label's text is read as money and written back: 10,00 plus 1.234,50 gives 1.244,50.
    EXPECT_EQ(total.Caption(), "1.244,50");
    EXPECT_FALSE(d.isVisible());
    // The cheque record is read only after Confirmed holds, so a refused dialog ends the test here
    // instead of failing on every field.
    ASSERT_TRUE(d.Confirmed);
    EXPECT_EQ(d.Cheque.NrCheque, 850011);
    EXPECT_EQ(d.Cheque.CodBanco, 237);
    EXPECT_EQ(d.Cheque.Valor, rtl::Currency(1234.5));
    EXPECT_EQ(d.Cheque.Predatado, rtl::EncodeDate(2025, 4, 10));
    EXPECT_EQ(d.Cheque.Titular, "JOAO");
    EXPECT_EQ(d.Cheque.Cidade, "PORTO ALEGRE - RS");
    // The document goes into the record as digits only, although the field shows it punctuated.
    EXPECT_EQ(d.Cheque.CpfCnpj, "52998224725");
    EXPECT_EQ(d.Cheque.CodCliente, 20);
}

TEST_F(DialogsTest, CustomerCardStatusAndTheCardAdministratorChoice)
{
    // Both telephones are filled so that the preference shows: the mobile number wins here, and
    // the home number appears once CELULAR is null.
    st.Exec("UPDATE CLIENTES SET COMANDA_NUMERO = '0000000000123', CELULAR = '51999990000', "
            "TELEFONE_RESIDENCIAL = '5133330000', "
            "CLI_STATUS = 'INATIVO' WHERE COD_CLIENTE = 1");
    {
        TcadMostraClienteF d(nullptr);
        // A card number nobody holds makes OpenCard return false, so the caller learns of it
        // before showing the form.
        EXPECT_FALSE(d.OpenCard("999"));
        ASSERT_TRUE(d.OpenCard("0000000000123"));
        vcltest::ShowForm(&d);
        EXPECT_EQ(d.Caption(), "Identificação");
        EXPECT_EQ(d.edtTelefone->Text(), "51999990000");
        EXPECT_EQ(d.edtSituacao->Color(), clRed);
        // The red status is a signal and not a block: an inactive customer can still be
        // authorized, which leaves 1, while the No button leaves 0.
        d.btnSim->Click();
        EXPECT_EQ(d.Authorized, 1);
    }
    st.Exec("UPDATE CLIENTES SET CLI_STATUS = 'ATIVO', CELULAR = NULL WHERE COD_CLIENTE = 1");
    {
        TcadMostraClienteF d(nullptr);
        ASSERT_TRUE(d.OpenCard("0000000000123"));
        EXPECT_NE(d.edtSituacao->Color(), clRed);
        EXPECT_EQ(d.edtTelefone->Text(), "5133330000");
        vcltest::ShowForm(&d);
        d.btnNao->Click();
        EXPECT_EQ(d.Authorized, 0);
    }

    // The picker writes into whatever checkout implements the target.
    struct TCheckoutDouble : TAdmCartaoTarget {
        // Stays at -1 until the picker writes a code, which lets the escape case prove that
        // nothing was written.
        int Code = -1;
        QString Label;
        void SetCardAdministrator(int code, const QString& label) override
        {
            Code = code;
            Label = label;
        }
    } checkout;
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, CLI_ADMCARTAO) VALUES (70, "
            "'CIELO S.A.', 'CIELO', 'ATIVO', 'S')");
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, CLI_ADMCARTAO) VALUES (71, "
            "'REDECARD S.A.', 'REDE', 'ATIVO', 'S')");
    TQuery admins(st.db->Database());
    admins.SQL.SetText("SELECT COD_CLIENTE, NOME_RAZAO, FANTASIA FROM CLIENTES WHERE CLI_ADMCARTAO = 'S' AND "
                       "CLI_STATUS = 'ATIVO' ORDER BY NOME_RAZAO");
    admins.Open();
    // Both pickers below share this source, and with it the query's current record.
    TDataSource ds(&admins);
    {
        TSelecionaAdmCartaoF d(nullptr, &ds, checkout);
        vcltest::ShowForm(&d);
        vcltest::PressKey(nullptr, VK_ESCAPE);
        EXPECT_FALSE(d.Confirmed);
        EXPECT_EQ(checkout.Code, -1);
    }
    {
        TSelecionaAdmCartaoF d(nullptr, &ds, checkout);
        vcltest::ShowForm(&d);
        EXPECT_EQ(d.DBGrid1->Columns(0)->TitleCaption(), "Razão Social");
        // The choice is whatever record the query stands on. Ordered by NOME_RAZAO, customer 70
        // comes first, so one step leads to 71.
        admins.Next();
        d.DBGrid1->SetFocus();
        vcltest::PressKey(d.DBGrid1, VK_RETURN);
        EXPECT_TRUE(d.Confirmed);
        EXPECT_EQ(checkout.Code, 71);
        // The label is built from FANTASIA, not from the NOME_RAZAO the list is sorted by.
        EXPECT_EQ(checkout.Label, "Cartão (REDE)");
    }
    TcadCobrarDiferencaF excess(nullptr);
    EXPECT_EQ(excess.Label1->Caption(), "Valor Excedido: R$ 50,00");
    vcltest::ShowForm(&excess);
    excess.btnCartao->Click();
    EXPECT_TRUE(excess.Confirmed);
}

TEST_F(DialogsTest, RedWarningFlashesAndClosesAfterFiveTicks)
{
    TcadTelaVermelhaF w(nullptr);
    vcltest::ShowForm(&w);
    EXPECT_EQ(w.Panel1->Caption().toStdString(), "PRODUTO NÃO CASTRADO");
    EXPECT_EQ(w.BorderStyle(), bsNone);
    ASSERT_TRUE(w.Timer1->Enabled());
    // The warning's whole life is fixed at 650 milliseconds, so the interval and the tick count
    // have to change together.
    EXPECT_EQ(w.Timer1->Interval() * TcadTelaVermelhaF::kTicks, 650);
    QList<TColor> colours;
    // Four ticks alternate the panel, black first, and leave the form open. The fifth, fired
    // below, hides it and stops the timer.
    for (int i = 0; i < 4; ++i) {
        vcltest::FireTimer(w.Timer1);
        colours << w.Panel1->Color();
    }
    EXPECT_EQ(colours, (QList<TColor>{clBlack, clRed, clBlack, clRed}));
    EXPECT_TRUE(w.isVisible());
    vcltest::FireTimer(w.Timer1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Timer1->Enabled());
    TcadTelaVermelhaF other(nullptr, "CÓDIGO BLOQUEADO");
    EXPECT_EQ(other.Panel1->Caption(), "CÓDIGO BLOQUEADO");
}

TEST_F(DialogsTest, ThePointOfSaleOpensTheHelpAndThePriceTable)
{
    // F1 and the plus key reach their screens by name, so the names must be registered before
    // either key is pressed.
    CheckoutScreens::RegisterScreens();
    Open();
    vcltest::ExpectModal<TcadAtalhosF>([](TcadAtalhosF& f) {
        EXPECT_EQ(f.Caption(), "Teclas de Atalho");
        ASSERT_EQ(f.Memo1->Lines().Count(), 17);
        EXPECT_EQ(f.Memo1->Lines()[0], "A - Abre Gaveta");
        EXPECT_EQ(f.Memo1->Lines()[4], "M - Messas Abertas");
        EXPECT_EQ(f.Memo1->Lines()[15], "S - Salo do Caixa");
        EXPECT_EQ(f.Memo1->Lines()[16], "/ - Nova Venda");
        vcltest::SavePng(&f, "teclas_de_atalho");
        vcltest::PressKey(nullptr, VK_ESCAPE);
        EXPECT_EQ(f.ModalResult(), mrCancel);
    });
    screen->suiEdit1->SetFocus();
    vcltest::PressKey(screen->suiEdit1, VK_F1);
    vcltest::Verify();
    vcltest::ExpectModal<TcadMultiplicaF>([](TcadMultiplicaF& f) {
        EXPECT_EQ(f.Caption(), "Tabela de preço");
        // The table runs over two memos of ten lines each, so index 9 of the second is quantity
        // 20: 20 times 8,50 is 170,00.
        EXPECT_EQ(f.Memo1->Lines()[0], "01 = 8,50");
        EXPECT_EQ(f.Memo2->Lines()[9], "20 = 170,00");
        vcltest::PressKey(f.Memo2, VK_ESCAPE);
        EXPECT_EQ(f.ModalResult(), mrCancel);
    });
    screen->suiEdit1->SetText("789100010001");
    // The plus is typed as a key after the code is in place; it opens the table for that product
    // and is not part of the code.
    vcltest::Type(screen->suiEdit1, "+");
    vcltest::Verify();
}

} // namespace

// The price table shows the unit price the product's line takes: a product with no price mode
// set sells at its sale price, not at cost and margin.
TEST_F(DialogsTest, ThePriceTableShowsTheLinesUnitPrice)
{
    CheckoutScreens::RegisterScreens();
    // Cost 5 with a margin of 10 percent would give 5,50, so the expected 8,50 can only come from
    // the sale price.
    st.Exec("UPDATE PRODUTOS SET VALOR_FIXO = NULL, CUSTO = 5, PC_LUCRO = 10 WHERE COD_PRODUTO = 3");
    // The opposite case: the mode is 'N' and the sale price is zero, so the price comes from cost
    // and margin, 2 plus 50 percent, which is 3,00, and 60,00 for twenty.
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, VL_VENDA, CUSTO, PC_LUCRO, STATUS, "
            "VALOR_FIXO, UNIDADE) "
            "VALUES (4, 46, '789100000046', 'PREGO', 0, 2, 50, 'ATIVO', 'N', 'UN')");
    Open();
    // The first product is asked for by its bar code and the second by its short CODIGO, so both
    // ways of finding a product lead to the table.
    const struct {
        const char* code;
        const char* first;
        const char* last;
    } cases[] = {{"789100010001", "01 = 8,50", "20 = 170,00"}, {"46", "01 = 3,00", "20 = 60,00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        vcltest::ExpectModal<TcadMultiplicaF>([&c](TcadMultiplicaF& f) {
            EXPECT_EQ(f.Memo1->Lines()[0], c.first);
            EXPECT_EQ(f.Memo2->Lines()[9], c.last);
            vcltest::PressKey(f.Memo2, VK_ESCAPE);
        });
        screen->suiEdit1->SetText(c.code);
        vcltest::Type(screen->suiEdit1, "+");
        vcltest::Verify();
    }
}

// The point of sale's screens reach the main window through one registration call of the folder,
// made from a unit none of them includes: after it every screen the other folders open by name
// is there, and before it none is.
namespace {

// The names other folders rely on, spelled exactly as they ask for them. A name dropped from the
// registration fails the test below; a newly registered one has to be added here to be covered by
// it. The entry with a suffix is a second way into the closing form, registered under its own
// name.
const char* const kScreens[] = {
    "TcadVendaMercadoF",
    "TcadTemporizadorF",
    "TcadBuscaPrecoF",
    "TrelNFCeF",
    "TcadAdicionaCreditoF",
    "TcadBairroF",
    "TcadDepositoF",
    "TcadVendasTelefoneF",
    "TcadSenhaPainelF",
    "TcadECFF",
    "TcadQtdeF",
    "TcadFecharVendaF",
    "TcadFecharVendaF.FormaPgto",
    "TcadFinalVendaF",
    "TcadCancelaItemMercadoF",
    "TcadAcaiF",
    "TcadMontaMacarraoF",
    "TcadImprimeFichaF",
    "TcadRecebParcialF",
    "TcadMesasF",
    "TcadAtalhosF",
    "TcadMultiplicaF",
    "TcadTelaVermelhaF",
    "TcadPrecoVendaF",
    "TcadSelecionaTabelaPrecoF",
    "TcadBalancaF",
};

TEST(PointOfSaleRegistry, OneCallRegistersEveryScreenOfTheFolder)
{
    // Emptying the registry first makes the "none before" half independent of what earlier tests
    // registered; the reset at the end keeps these names from reaching later ones.
    PrincipalScreens::Reset();
    for (const char* s : kScreens) EXPECT_FALSE(PrincipalScreens::Available(QLatin1String(s))) << s;
    PointOfSaleScreens::RegisterScreens();
    for (const char* s : kScreens) EXPECT_TRUE(PrincipalScreens::Available(QLatin1String(s))) << s;
    PrincipalScreens::Reset();
}

// Every name the folder registers opens its screen on the station (built, shown, its FormShow run,
// closed), walked over the registry so that a new registration is opened too.
class PointOfSaleScreensOpen : public PosTest {};

TEST_F(PointOfSaleScreensOpen, EveryScreenRegisteredOpens)
{
    // Names registered before this point are dropped, so the walk covers this folder's screens
    // alone.
    PrincipalScreens::Reset();
    PointOfSaleScreens::RegisterScreens();
    const std::vector<registrywalk::TOpening> opened = registrywalk::OpenEvery(*main);
    // Without this, an empty registry would skip the loop and pass without having opened anything.
    ASSERT_FALSE(opened.empty());
    // Opened by the checkout on its sale in progress; the payment change on a saved sale the sales
    // browser names; the NFC-e receipt printed for a sale the browser or the checkout names.
    const QStringList onTheSale = {"TcadCancelaItemMercadoF", "TcadFecharVendaF", "TcadFinalVendaF", "TcadMesasF",
                                   "TcadRecebParcialF"};
    const QStringList handedOver = {"TcadFecharVendaF.FormaPgto", "TrelNFCeF"};
    for (const registrywalk::TOpening& o : opened) {
        SCOPED_TRACE(registrywalk::Describe(o));
        EXPECT_TRUE(o.Error.isEmpty());
        // Holds in both directions: an unlisted screen must show a form, and a listed one must
        // show none while it has no sale to work on. Either way the opening must not report an
        // error.
        EXPECT_EQ(o.Forms.isEmpty(), onTheSale.contains(o.Name) || handedOver.contains(o.Name));
    }
    // With the checkout open on a sale of one item, those open too, and the payment change on it.
    Open();
    Ring("45");
    vcltest::Verify();
    for (const registrywalk::TOpening& o : registrywalk::OpenEach(*main, onTheSale)) {
        SCOPED_TRACE(registrywalk::Describe(o));
        EXPECT_TRUE(o.Error.isEmpty());
        EXPECT_FALSE(o.Forms.isEmpty());
    }
    // The sale to change is passed through a shared request and not as an argument, so it has to
    // be set before the screen is opened by name.
    SalesScreens::PaymentChangeRequest().Sale = screen->CurrentSale();
    const registrywalk::TOpening change = registrywalk::OpenEach(*main, {"TcadFecharVendaF.FormaPgto"}).front();
    // The form that appears carries the plain class name; the suffix belongs only to the
    // registered name.
    EXPECT_EQ(change.Forms, QStringList{"TcadFecharVendaF"}) << registrywalk::Describe(change);
}

} // namespace
