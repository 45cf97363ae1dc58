// The payable settlement screen offscreen on a real database: a partial payment and its remainder,
// the question for another year, refusals that write nothing, the entry form's automatic
// confirmation out of credit and cash, and its pictures.

#include "FinanceStation.h"
#include "core/cadInputBoxU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "finance/cadReciboU.h"
#include "finance/cash/cadChequeTerceiroU.h"
#include "finance/cash/cadLancaChequesU.h"
#include "finance/payables/ReciboPagarRules.h"
#include "finance/payables/cadBaixaPagarU.h"
#include "platform/report/QRPrinter.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace baixa_pagar_tela {

namespace R = cadBaixaPagarRules;
using rtl::Currency;
// A fixed moment, 10:00 on 15 March 2024; the fraction of a day is the time. It lies five days
// after the instalment's due date, so a test can tell which of the two dates was stored.
const rtl::TDateTime kAgora = rtl::EncodeDate(2024, 3, 15) + 10.0 / 24;

// Gives each test a database with one creditor and one open instalment of 100, and a form whose
// questions and messages land in lists instead of dialogs. SetUp fills the database and the global
// pointers, Open builds the form on them, and TearDown takes them apart in reverse.
class BaixaPagarTela : public vcltest::TScreenTest {
protected:
    // Declared before the window and the form, so it is destroyed after them; the form is given a
    // pointer to its database.
    TFinanceStation st;
    std::unique_ptr<TprincipalF> window;
    std::unique_ptr<TcadBaixaPagarF> form;
    QStringList told, asked;
    // Read when a question is asked and not when the form is built, so a test may change it after
    // Open.
    bool answer = true;

    void SetUp() override
    {
        // The global has to point at the station's data module before the calls below go through
        // it. The logged-in user set there is the one an automatic settlement pays as.
        dadosF = st.dados.get();
        st.AddUser(5, "ANA", "SEGREDO");
        dadosF->OpenUsuarios("ANA");
        dadosF->UserCode = 5;
        dadosF->UserLogin = "ANA";
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_CREDITO_PAGAR) VALUES (7, 'FORNECEDOR SA', 0)");
        // Key 1, the amount of 100 and creditor 7 recur in Open and in the queries of the tests,
        // so a change here has to be made there too.
        st.Exec("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, TOT_PARCELAS, VLR_PARCELA, VL_RECEBER, "
                "BO_RECEBIDA, "
                "DT_VENCIMENTO, DESCRICAO, COD_CLIENTE) VALUES (1, 1, 1, 100, 100, 'N', '2024-03-10', 'ENERGIA', 7)");
        // Numbers drawn from the sequence start well above the key written by hand, so a remainder
        // cannot collide with instalment 1.
        st.Db().ExecDirect("ALTER SEQUENCE GEN_PARCELASPAGAR_ID RESTART WITH 1000");
        window = std::make_unique<TprincipalF>();
        principalF = window.get();
    }
    void TearDown() override
    {
        // The form goes first, while the main window and the database still exist. The global is
        // cleared before the window is destroyed so that it never points at a dead object.
        form.reset();
        principalF = nullptr;
        window.reset();
        vcltest::TScreenTest::TearDown();
    }
    // The callbacks, the amount and the flags have to be in place before ShowForm, because with
    // autoConfirm the settlement is already done when this method returns.
    void Open(bool autoConfirm = false)
    {
        form = std::make_unique<TcadBaixaPagarF>(nullptr, &st.Db());
        form->Clock = [] { return kAgora; };
        form->Ask = [this](const QString& m) {
            asked << m;
            return answer;
        };
        form->Tell = [this](const QString& m) { told << m; };
        form->BaseAmount = Currency(100);
        form->Instalments = {{1, Currency(100)}};
        form->AutoConfirm = autoConfirm;
        form->OpenedFromEntryForm = autoConfirm;
        vcltest::ShowForm(form.get());
    }
    // Setting the text does not stand for leaving the field, so the exit handler is called by hand
    // to run the recalculation. Tests that call SetText alone do so where the form should not
    // react yet.
    void Type(TEdit* e, const QString& text)
    {
        e->SetText(text);
        e->OnExit(e);
    }
    // Counts rows of both tables together, so it notices inserts but not updates. Tests that care
    // about a changed row query its column as well.
    int Written()
    {
        return st.Value("SELECT COUNT(*) FROM CAIXA").toInt() + st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR").toInt();
    }
};

TEST_F(BaixaPagarTela, APartialPaymentAnsweredYesLeavesOneRemainder)
{
    // The form opens with the whole amount proposed in cash, so a test that changes nothing
    // settles the instalment in full.
    Open();
    EXPECT_EQ(form->edtPagar->Text(), "100,00");
    EXPECT_EQ(form->edtDinheiro->Text(), "100,00");
    EXPECT_EQ(form->lblDebito->Caption(), "Pagamento será debitado no caixa geral !");
    Type(form->edtDinheiro, "60");
    EXPECT_EQ(form->lblRestante->Caption(), "40,00");
    form->Confirm();
    EXPECT_EQ(asked, QStringList{R::kParcial});
    // The order matters: the message about the remainder comes before the one about the
    // settlement.
    EXPECT_EQ(told, (QStringList{R::kRestanteGerado, R::kBaixada}));
    EXPECT_TRUE(form->Settled);
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = 1").toString(), "S");
    // RESTANTE holds the key of the instalment the remainder came from. The new row keeps
    // instalment number 1, is still open, and carries 100 - 60 = 40.
    EXPECT_EQ(
        st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE RESTANTE = 1 AND NR_PARCELA = 1 AND BO_RECEBIDA = 'N' "
                 "AND VLR_PARCELA = 40 AND CD_CONTASPAGAR <> 1")
            .toInt(),
        1);
}

TEST_F(BaixaPagarTela, AnotherYearIsAskedAndNoWritesNothing)
{
    Open();
    // Only the year differs from the form's clock. The cash still covers the whole amount, so the
    // question about a partial payment cannot come up and the year is the only thing asked.
    form->edtDtPgto->SetText("15/03/2023 10:00");
    answer = false;
    const int before = Written();
    form->Confirm();
    EXPECT_EQ(asked, QStringList{"Tem certeza que o pagamento foi em 2023?"});
    EXPECT_FALSE(form->Settled);
    EXPECT_EQ(Written(), before);
}

// Its messages and its questions alike come in the information dialog, "Informação".
TEST_F(BaixaPagarTela, ItsDialogsAreInformationDialogs)
{
    Open();
    // Without the two callbacks the form falls back on its own dialogs, which the test library
    // answers.
    form->Ask = nullptr;
    form->Tell = nullptr;
    form->edtDtPgto->SetText("15/03/2023 10:00");
    // The expected answer is registered first, because Confirm does not return until the dialog
    // has been answered.
    vcltest::ExpectDialog("Tem certeza que o pagamento foi em 2023?", mrNo);
    form->Confirm();
    // Back in the clock's year, so the year question does not return and the missing user is what
    // the second attempt runs into.
    form->edtDtPgto->SetText("15/03/2024 10:00");
    form->cbUsuario->SetItemIndex(-1);
    vcltest::ExpectDialog(R::kSemUsuario);
    form->Confirm();
    ASSERT_EQ(vcltest::ShownDialogs().size(), 2u);
    for (const TDialogRequest& d : vcltest::ShownDialogs()) {
        SCOPED_TRACE(d.Text.toStdString());
        EXPECT_EQ(d.Type, mtInformation);
        EXPECT_TRUE(d.Caption.isEmpty() || d.Caption == "Informação") << d.Caption.toStdString();
    }
}

TEST_F(BaixaPagarTela, BadInputIsRefusedWithNothingWritten)
{
    Open();
    const int before = Written();
    // The discount of 150 is more than the 100 due. It is set back to zero before the next
    // attempt, so that each Confirm adds one message for its own reason.
    Type(form->edtDesconto, "150");
    form->Confirm();
    EXPECT_EQ(told.value(0), R::kDescontoAlto);
    Type(form->edtDesconto, "0");
    Type(form->edtBanco, "100");
    form->Confirm();
    EXPECT_EQ(told.value(1), R::kSemBandeira);
    // The bank amount still lacks its type, yet the message is now about the user, so that check
    // comes before the bank checks. Reading the list with value() makes a missing message a failed
    // comparison and not an access out of range.
    form->cbUsuario->SetItemIndex(-1);
    form->Confirm();
    EXPECT_EQ(told.value(2), R::kSemUsuario);
    EXPECT_FALSE(form->Settled);
    EXPECT_EQ(Written(), before);
}

// Each refusal with its message and the field it puts the focus on; nothing is written and, in a
// re-settlement, the old payment's cash row stays live.
TEST_F(BaixaPagarTela, EachRefusalFocusesItsField)
{
    // Prepares payment 40 with its live cash row, which the runs in re-settlement mode would
    // replace if they went through.
    st.Exec("UPDATE PARCELAS_PAGAR SET BO_RECEBIDA = 'S', PGTO_CODIGO = 40 WHERE CD_CONTASPAGAR = 1");
    st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, DESCRICAO, DEBITO, CREDITO, FORMAPGTO, PGTO_CODIGO) VALUES (900, "
            "'2024-03-12', "
            "'ENERGIA', 100, 0, 'DINHEIRO', 40)");
    // The entries and the focus targets are functions of the form, because each run builds a new
    // one and a stored widget pointer would dangle.
    const struct {
        const char* nome;
        std::function<void(TcadBaixaPagarF&)> entrada;
        QString mensagem;
        std::function<QWidget*(TcadBaixaPagarF&)> foco;
    } casos[] = {
        {"no paying user", [](TcadBaixaPagarF& f) { f.cbUsuario->SetItemIndex(-1); }, R::kSemUsuario,
         [](TcadBaixaPagarF& f) -> QWidget* { return f.cbUsuario; }},
        {"nothing paid", [](TcadBaixaPagarF& f) { f.edtDinheiro->SetText("0,00"); }, R::kNadaPago,
         [](TcadBaixaPagarF& f) -> QWidget* { return f.edtDinheiro; }},
        {"a bank amount without its type",
         [this](TcadBaixaPagarF& f) {
             // The cash is cleared without its exit handler; the exit of the bank field then
             // recalculates with both values in place.
             f.edtDinheiro->SetText("0,00");
             Type(f.edtBanco, "100");
         },
         R::kSemBandeira, [](TcadBaixaPagarF& f) -> QWidget* { return f.cbTipo; }},
        {"a bank amount without its account",
         [this](TcadBaixaPagarF& f) {
             f.edtDinheiro->SetText("0,00");
             Type(f.edtBanco, "100");
             f.cbTipo->SetItemIndex(R::Kinds().indexOf("CARTÃO CRÉDITO"));
             f.cbTipo->OnChange(f.cbTipo);
         },
         R::kSemConta, [](TcadBaixaPagarF& f) -> QWidget* { return f.cbConta; }},
        {"a change not distributed",
         [this](TcadBaixaPagarF& f) {
             // Typing 130 proposes 30 as change. Overwriting that with 10, without leaving the
             // field, keeps the entry as it is, so 20 of the change is given to nobody.
             Type(f.edtDinheiro, "130");
             f.edtTrocoDinheiro->SetText("10,00");
         },
         R::kTrocoErrado, [](TcadBaixaPagarF& f) -> QWidget* { return f.edtTrocoDinheiro; }},
        {"a discount above the amount", [this](TcadBaixaPagarF& f) { Type(f.edtDesconto, "150"); }, R::kDescontoAlto,
         [](TcadBaixaPagarF& f) -> QWidget* { return f.edtDesconto; }},
        {"a payment date that is no date", [](TcadBaixaPagarF& f) { f.edtDtPgto->SetText("31/02/2024 10:00"); },
         R::kDataPgtoInvalida, [](TcadBaixaPagarF& f) -> QWidget* { return f.edtDtPgto; }},
        {"a payment date left empty", [](TcadBaixaPagarF& f) { f.edtDtPgto->SetText("  /  /       :  "); },
         R::kDataPgtoInvalida, [](TcadBaixaPagarF& f) -> QWidget* { return f.edtDtPgto; }},
    };
    const int before = Written();
    for (const auto& c : casos) {
        // Each fault is tried twice, as a first settlement and as a re-settlement of payment 40.
        // The checks have to refuse both before the old payment is touched.
        for (const bool alteracao : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (alteracao ? " (re-settlement)" : ""));
            told.clear();
            form = std::make_unique<TcadBaixaPagarF>(nullptr, &st.Db());
            form->Clock = [] { return kAgora; };
            form->Ask = [](const QString&) { return true; };
            form->Tell = [this](const QString& m) { told << m; };
            form->BaseAmount = Currency(100);
            form->Instalments = {{1, Currency(100)}};
            form->AlterationMode = alteracao;
            form->PreviousPaymentCode = alteracao ? 40 : 0;
            // In a re-settlement the earlier amounts are handed in by the caller, so they have to
            // be set before the form is shown.
            if (alteracao) form->Valores.Dinheiro = Currency(100);
            vcltest::ShowForm(form.get());
            c.entrada(*form);
            form->Confirm();
            EXPECT_EQ(told, QStringList{c.mensagem});
            EXPECT_TRUE(c.foco(*form)->hasFocus());
            EXPECT_FALSE(form->Settled);
            EXPECT_EQ(Written(), before);
            // Reversing the old payment would mark its cash row with the deleting user. That is an
            // update, which the row count above cannot see, so the column is checked by itself.
            EXPECT_TRUE(st.Value("SELECT USUARIO_EXCLUIU FROM CAIXA WHERE COD_CAIXA = 900").isNull());
            form->Close();
        }
    }
}

// A fault while posting rolls everything back: the error is shown and the form stays open with
// its entries, ready to confirm again.
TEST_F(BaixaPagarTela, AFaultWhilePostingLeavesTheFormOpenWithItsEntries)
{
    // The exception has to exist before the trigger that raises it. From then on every insert into
    // CAIXA fails, which breaks the settlement inside the database and not in the form's own
    // checks.
    st.Db().ExecDirect("CREATE EXCEPTION E_FALHA 'falha forçada'");
    st.Db().ExecDirect("CREATE TRIGGER T_FALHA_CAIXA FOR CAIXA BEFORE INSERT AS BEGIN EXCEPTION E_FALHA; END");
    Open();
    const int before = Written();
    Type(form->edtDinheiro, "100");
    form->Confirm();
    EXPECT_FALSE(form->Settled);
    ASSERT_EQ(told.size(), 1);
    // The text of the database exception reaches the user, and it is the only message: no success
    // message follows a failed posting.
    EXPECT_TRUE(told.first().contains("falha")) << told.first().toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->ModalResult(), mrNone);
    EXPECT_EQ(form->edtDinheiro->Text(), "100,00");
    EXPECT_EQ(Written(), before);
    // The row count would not show an instalment marked as paid, so its flag is read as well. It
    // must have gone back to open with the rest of the transaction.
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = 1").toString(), "N");
    // With the trigger gone the same form settles at once, so the failed attempt must leave
    // nothing behind, in the form or on the connection, that blocks a second one.
    st.Db().ExecDirect("DROP TRIGGER T_FALHA_CAIXA");
    form->Confirm();
    EXPECT_TRUE(form->Settled);
}

TEST_F(BaixaPagarTela, AutoConfirmPaysOutOfCreditAndCashOnTheDueDate)
{
    // The balance has to be stored before Open, since the automatic settlement runs while the form
    // is being shown.
    st.Exec("UPDATE CLIENTES SET CLI_CREDITO_PAGAR = 30");
    Open(true);
    EXPECT_TRUE(form->Settled);
    EXPECT_EQ(told.value(0), R::kBaixada);
    // The 100 is paid with the 30 of credit first and the remaining 70 in cash. The day is 10, the
    // due date, although the clock stands at the 15th.
    EXPECT_EQ(st.Value("SELECT CAST(VL_REC_CREDCLI AS INTEGER) || ':' || CAST(VL_REC_DINHEIRO AS INTEGER) || ':' || "
                       "EXTRACT(DAY FROM DT_PAGAMENTO) FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = 1")
                  .toString(),
              "30:70:10");
    // The 30 that was used has left the creditor's balance.
    EXPECT_EQ(st.Value("SELECT CLI_CREDITO_PAGAR FROM CLIENTES").toDouble(), 0);
}

// The cheque menus: a customers' cheque passed on and an own cheque given in payment, entered
// through the picker and the cheque entry; a third one taken off again after "Sim". Confirmed,
// the own cheque is a new row and the customers' cheque is passed on, both under the payment
// code; the change menu enters a cheque received back for the change in cash.
TEST_F(BaixaPagarTela, TheChequeMenusFillTheGridsAndTheSettlementStoresThem)
{
    st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL')");
    st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, TITULAR, AGENCIA, DIGITO, "
            "CONTA, "
            "DIGITO2, COD_PAIS, COD_ESTADO, COD_IBGE) VALUES (3, 1, 1, 'CORRENTE', 'LOJA', '1234', '', '9876', '0', "
            "1058, '35', "
            "'3550308')");
    st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'GERAL')");
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (8, 'MARIA')");
    // A cheque of 40 from another customer, neither the company's own nor cleared, ready to be
    // passed on.
    st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, VL_CHEQUE, COD_BANCO, COD_CLIENTE, SN_EMPRESA, SN_COMPENSADO, "
            "TITULAR) "
            "VALUES (50, 345, 40, 1, 8, 'N', 'N', 'MARIA')");
    st.Exec("UPDATE PARCELAS_PAGAR SET COD_DEPARTAMENTO = 1");
    Open();
    // The handler is registered before the click, because the menu item returns only after the
    // picker has closed.
    vcltest::ExpectModal<TcadChequeTerceiroF>([](TcadChequeTerceiroF& p) {
        EXPECT_EQ(p.RecipientName, "FORNECEDOR SA");
        EXPECT_EQ(p.RecipientCustomer, 7);
        p.suiMaskEdit10->SetText("345");
        vcltest::Press(p.suiButton3);
    });
    form->miChequeTerceiro->Click();
    // The cheque takes its value out of the proposed cash: 100 - 40 = 60. The own cheque of 60
    // entered further down brings the cash to zero in the same way.
    EXPECT_EQ(form->edtTotalCheque->Text(), "40,00");
    EXPECT_EQ(form->edtDinheiro->Text(), "60,00");
    // Returns a handler that holds the number and the value by copy, so it stays valid after this
    // call has returned and serves both own cheques.
    auto own = [](const QString& nr, const QString& value) {
        return [nr, value](TcadLancaChequesF& f) {
            EXPECT_EQ(f.FlatEdit1->Text(), "EMPRESA");
            EXPECT_EQ(f.FlatEdit9->Text(), "FORNECEDOR SA");
            f.DBEdit1->SetText(nr);
            f.suiDBEdit1->SetText(value);
            f.suiDBEdit2->SetText("20/03/2024");
            f.suiComboBox5->SetItemIndex(f.suiComboBox5->Items().Count() - 1);
            f.pegaconta();
            vcltest::Press(f.suiButton3);
        };
    };
    vcltest::ExpectModal<TcadLancaChequesF>(own("12", "60,00"));
    form->miChequeEmpresa->Click();
    EXPECT_EQ(form->edtTotalCheque->Text(), "100,00");
    EXPECT_EQ(form->edtDinheiro->Text(), "0,00");
    // Cells takes the column first and then the row. Row 0 is the heading, so the second cheque is
    // in row 2; its number is shown padded to four digits.
    EXPECT_EQ(form->grdCheques->Cells(0, 2), "0012");
    EXPECT_EQ(form->grdCheques->Cells(5, 1), "BANCO DO BRASIL");
    // A third cheque, taken off again.
    vcltest::ExpectModal<TcadLancaChequesF>(own("13", "5,00"));
    form->miChequeEmpresa->Click();
    ASSERT_EQ(form->ChequesPagos.Rows.size(), 3);
    // Opening the menu is what updates its items, so the handler runs before the delete item is
    // checked. Grid row 3 is the third cheque because of the heading row.
    form->pmCheques->OnPopup(nullptr);
    EXPECT_TRUE(form->miExcluirCheque->Enabled());
    form->grdCheques->SetRow(3);
    form->miExcluirCheque->Click();
    EXPECT_EQ(asked.value(0), R::kExcluirCheque);
    ASSERT_EQ(form->ChequesPagos.Rows.size(), 2);
    // Removing the cheque of 5 takes the total back to the 40 + 60 of the others.
    EXPECT_EQ(form->edtTotalCheque->Text(), "100,00");
    form->Confirm();
    ASSERT_TRUE(form->Settled);
    // The payment code is assigned during the settlement, so it is read from the instalment and
    // then used to find the cheques and the cash rows.
    const int pgto = st.Value("SELECT PGTO_CODIGO FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = 1").toInt();
    EXPECT_EQ(st.Value("SELECT STATUS || '/' || PGTO_CODIGO || '/' || DS_REPASSADO FROM CHEQUES WHERE NR_SEQ = 50")
                  .toString(),
              QString("REPASSADO/%1/FORNECEDOR SA").arg(pgto));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES WHERE SN_EMPRESA = 'S' AND NR_CHEQUE = 12 AND VL_CHEQUE = 60 AND "
                       "PGTO_CODIGO = ?",
                       {pgto})
                  .toInt(),
              1);
    // Entered cheques are held by the form until the settlement, so the one taken off again leaves
    // no row.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES WHERE NR_CHEQUE = 13").toInt(), 0);
    // The sum is 40 and not 100: the cash book row of a company cheque carries a debit of zero,
    // and only the customer's cheque counts with its value.
    EXPECT_DOUBLE_EQ(
        st.Value("SELECT SUM(DEBITO) FROM CAIXA WHERE PGTO_CODIGO = ? AND FORMAPGTO = 'CHEQUE'", {pgto}).toDouble(),
        40);
}

// A payable entered without a department paid by a company cheque: the cheque's "Departamento*"
// takes a choice, here the department its "Novo" registers, and the cheque is stored with it.
TEST_F(BaixaPagarTela, ACompanyChequeOfAPayableWithoutDepartmentTakesTheOneChosen)
{
    st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL')");
    st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, TITULAR, AGENCIA, DIGITO, "
            "CONTA, DIGITO2, COD_PAIS, COD_ESTADO, COD_IBGE) VALUES (3, 1, 1, 'CORRENTE', 'LOJA', '1234', '', "
            "'9876', '0', 1058, '35', '3550308')");
    st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'ADMINISTRATIVO')");
    Open();
    vcltest::ExpectModal<TcadLancaChequesF>([&](TcadLancaChequesF& f) {
        // Inside a handler a failed ASSERT leaves only the handler. The test goes on, and the
        // check on the number of cheques after the click is what stops it.
        ASSERT_TRUE(f.suiDBLookupComboBox3->Enabled());
        // One department exists, yet none is chosen on the user's behalf.
        EXPECT_EQ(f.suiDBLookupComboBox3->ItemIndex(), -1);
        // Registered from within the first handler, since this window opens on top of the cheque
        // entry. The row inserted stands for what the user would have registered there.
        vcltest::ExpectModal("TcadDepartamentosF", [&](TForm&) {
            st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (2, 'GERAL')");
        });
        vcltest::Press(f.suiButton19);
        // The list now holds two departments, and the new one must be the one chosen, not the one
        // that was there before.
        EXPECT_EQ(f.suiDBLookupComboBox3->Text(), "GERAL");
        f.DBEdit1->SetText("12");
        f.suiDBEdit1->SetText("100,00");
        f.suiDBEdit2->SetText("20/03/2024");
        f.suiComboBox5->SetItemIndex(f.suiComboBox5->Items().Count() - 1);
        f.pegaconta();
        vcltest::Press(f.suiButton3);
    });
    form->miChequeEmpresa->Click();
    vcltest::Verify();
    ASSERT_EQ(form->ChequesPagos.Rows.size(), 1);
    form->Confirm();
    ASSERT_TRUE(form->Settled);
    EXPECT_EQ(st.Value("SELECT COD_DEPARTAMENTO FROM CHEQUES WHERE SN_EMPRESA = 'S' AND NR_CHEQUE = 12").toInt(), 2);
}

TEST_F(BaixaPagarTela, AChangeChequeTakesTheChangeInCash)
{
    st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL')");
    st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'GERAL')");
    st.Exec("UPDATE PARCELAS_PAGAR SET COD_DEPARTAMENTO = 1");
    Open();
    // Paying 130 for 100 gives a change of 30, proposed in cash. There is no change cheque yet, so
    // the menu must not offer to delete one.
    Type(form->edtDinheiro, "130");
    EXPECT_EQ(form->edtTrocoDinheiro->Text(), "30,00");
    form->pmTroco->OnPopup(nullptr);
    EXPECT_FALSE(form->miExcluirTroco->Enabled());
    vcltest::ExpectModal<TcadLancaChequesF>([](TcadLancaChequesF& f) {
        // The entry opens with the whole cash change as its value. The parties are reversed from
        // those of a payment cheque: here it passes from the creditor to the company.
        EXPECT_EQ(f.suiDBEdit1->Text(), "30,00");
        EXPECT_EQ(f.FlatEdit1->Text(), "FORNECEDOR SA");
        EXPECT_EQ(f.FlatEdit9->Text(), "EMPRESA");
        f.DBEdit1->SetText("77");
        f.suiDBEdit2->SetText("20/03/2024");
        f.suiDBLookupComboBox1->SetItemIndex(f.suiDBLookupComboBox1->Items().Count() - 1);
        f.suiDBEdit4->SetText("FORNECEDOR SA");
        vcltest::Press(f.suiButton3);
    });
    form->miIncluirTroco->Click();
    ASSERT_EQ(form->ChequesTroco.Rows.size(), 1);
    // The 30 moves from the cash share to the cheque share and the total stays at 30, so the
    // change is still fully distributed when Confirm checks it.
    EXPECT_EQ(form->edtTrocoDinheiro->Text(), "0,00");
    EXPECT_EQ(form->edtTrocoCheque->Text(), "30,00");
    EXPECT_EQ(form->lblTotalTroco->Caption(), "30,00");
    form->Confirm();
    ASSERT_TRUE(form->Settled) << told.join(" | ").toStdString();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES WHERE CHEQUE_TROCO = 'S' AND NR_CHEQUE = 77 AND VL_CHEQUE = 30 "
                       "AND COD_CLIENTE = 7")
                  .toInt(),
              1);
}

// The keyboard of the lists and the cheque grid, and "&Nova": the company's accounts, the new one
// chosen when it is the only one.
TEST_F(BaixaPagarTela, TheListsMoveWithEnterAndEscAndNovaReloadsTheAccounts)
{
    Open();
    // A bank amount with the credit card type makes the type, the instalment count and the account
    // available. Without that, some of the fields in the table could not take the focus.
    form->edtDinheiro->SetText("0,00");
    Type(form->edtBanco, "100");
    form->cbTipo->SetItemIndex(R::Kinds().indexOf("CARTÃO CRÉDITO"));
    form->cbTipo->OnChange(form->cbTipo);
    const struct {
        const char* nome;
        std::function<QWidget*(TcadBaixaPagarF&)> de;
        Word tecla;
        std::function<QWidget*(TcadBaixaPagarF&)> para;
    } casos[] = {
        {"Tipo, Enter", [](TcadBaixaPagarF& f) -> QWidget* { return f.cbTipo; }, VK_RETURN,
         [](TcadBaixaPagarF& f) -> QWidget* { return f.edtParcelas; }},
        {"Tipo, Esc", [](TcadBaixaPagarF& f) -> QWidget* { return f.cbTipo; }, VK_ESCAPE,
         [](TcadBaixaPagarF& f) -> QWidget* { return f.edtBanco; }},
        {"account, Enter", [](TcadBaixaPagarF& f) -> QWidget* { return f.cbConta; }, VK_RETURN,
         [](TcadBaixaPagarF& f) -> QWidget* { return f.edtTotalCheque; }},
        {"account, Esc", [](TcadBaixaPagarF& f) -> QWidget* { return f.cbConta; }, VK_ESCAPE,
         [](TcadBaixaPagarF& f) -> QWidget* { return f.cbTipo; }},
        {"register, Esc", [](TcadBaixaPagarF& f) -> QWidget* { return f.cbCaixa; }, VK_ESCAPE,
         [](TcadBaixaPagarF& f) -> QWidget* { return f.cbUsuario; }},
        {"user, Enter", [](TcadBaixaPagarF& f) -> QWidget* { return f.cbUsuario; }, VK_RETURN,
         [](TcadBaixaPagarF& f) -> QWidget* { return f.cbCaixa; }},
        {"cheque grid, Enter", [](TcadBaixaPagarF& f) -> QWidget* { return f.grdCheques; }, VK_RETURN,
         [](TcadBaixaPagarF& f) -> QWidget* { return f.btnBaixar; }},
        {"cheque grid, Esc", [](TcadBaixaPagarF& f) -> QWidget* { return f.grdCheques; }, VK_ESCAPE,
         [](TcadBaixaPagarF& f) -> QWidget* { return f.edtTotalCheque; }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.de(*form)->setFocus();
        vcltest::PressKey(c.de(*form), c.tecla);
        // Pending events are handled before the focus is checked, so a key that was handled twice
        // shows up as a move one field too far.
        vcltest::ProcessEvents(); // a key the lists let through would move the focus on now
        EXPECT_TRUE(c.para(*form)->hasFocus());
    }
    // Delete takes the choice of user back to none, which Confirm would then refuse.
    vcltest::PressKey(form->cbUsuario, VK_DELETE);
    EXPECT_EQ(form->cbUsuario->ItemIndex(), -1);
    EXPECT_EQ(form->cbConta->Items().Count(), 0);
    // The account list is empty up to here. The handler adds a bank and an account behind the
    // company window and closes it, so the text checked below can come only from a reload after
    // that window has gone.
    vcltest::ExpectModal("TCadEmpresaF", [this](TForm& f) {
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL')");
        st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, TITULAR, AGENCIA, "
                "DIGITO, CONTA, "
                "DIGITO2, COD_PAIS, COD_ESTADO, COD_IBGE) VALUES (3, 1, 1, 'CORRENTE', 'LOJA', '1234', '', '9876', "
                "'0', 1058, "
                "'35', '3550308')");
        f.Close();
    });
    vcltest::Press(form->btnNova);
    EXPECT_EQ(form->cbConta->Text(), QString::fromUtf8("BANCO DO BRASIL - LOJA - AG:1234 CONTA:9876 DÍG:0"));
}

// A company that asks who paid leaves "Usu.Pagou*" empty until the user chooses; an automatic
// settlement still pays as the logged-in user.
TEST_F(BaixaPagarTela, ACompanyThatAsksWhoPaidLeavesTheUserToChoose)
{
    st.Exec("UPDATE EMPRESA SET EMPRESA_PERGUNTARQUEMPAGOU = 'S'");
    // The company's row was already loaded in SetUp. The query is closed and positioned again so
    // that the form sees the changed setting.
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    Open();
    EXPECT_EQ(form->cbUsuario->ItemIndex(), -1);
    form->Confirm();
    EXPECT_EQ(told, QStringList{R::kSemUsuario});
    // The first form is destroyed and its message cleared before the automatic run, which must
    // succeed although the same setting is still on.
    form.reset();
    told.clear();
    Open(true);
    EXPECT_TRUE(form->Settled);
    EXPECT_EQ(st.Value("SELECT USUARIO_CODIGO FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = 1").toInt(), 5);
}

// A company that prints receipts is asked after the settlement; "Sim" prints the creditor's
// receipt before the success message, which is shown either way.
TEST_F(BaixaPagarTela, TheReceiptQuestionFollowsTheSettlement)
{
    st.Exec("UPDATE EMPRESA SET EMPRESA_RECIBOVENDA = 'S'");
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    QStringList paginas;
    // The hook is global and refers to a local list, so it has to be removed before the test ends.
    SetPreviewHook([&](TQRPrinter& printer) {
        ASSERT_TRUE(printer.Generate());
        paginas << printer.Pages().pages.front().Text();
    });
    for (const bool sim : {true, false}) {
        SCOPED_TRACE(sim ? "Sim" : "Não");
        // Puts the instalment back to open and unpaid, so that the second pass starts from the
        // same state as the first.
        st.Exec("UPDATE PARCELAS_PAGAR SET BO_RECEBIDA = 'N', VL_REC_DINHEIRO = NULL WHERE CD_CONTASPAGAR = 1");
        asked.clear();
        told.clear();
        paginas.clear();
        Open();
        // The payment is complete and in the clock's year, so the receipt question is the only one
        // this answer can reach.
        answer = sim;
        if (sim) {
            // With "Sim" two entries follow, the receipt's date and then its number. They are
            // expected only in that pass, because with "Não" neither may appear.
            vcltest::ExpectInput("Data Recibo", "15/03/2024");
            vcltest::ExpectModal<TcadInputBoxF>([](TcadInputBoxF& f) {
                f.FlatEdit1->SetText("8");
                f.FlatButton15Click(nullptr);
            });
        }
        form->Confirm();
        vcltest::Verify();
        EXPECT_EQ(asked, QStringList{ReciboPagarRules::kPergunta});
        EXPECT_EQ(told, QStringList{R::kBaixada});
        // Has to be an ASSERT, since the checks below read the first page and there is none after
        // "Não".
        ASSERT_EQ(paginas.size(), sim ? 1 : 0);
        if (sim) {
            EXPECT_TRUE(paginas[0].contains(QString::fromUtf8("RECIBO Nº8"))) << paginas[0].toStdString();
            EXPECT_TRUE(paginas[0].contains("PAGO EM DINHEIRO: 100,00")) << paginas[0].toStdString();
            EXPECT_TRUE(paginas[0].contains("FORNECEDOR SA"));
        }
        // Not opened by the entry form: the instalment keeps its receipt number.
        EXPECT_EQ(st.Value("SELECT COALESCE(NR_RECIBO, 0) FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = 1").toInt(), 0);
        form.reset();
    }
    SetPreviewHook(nullptr);
}

TEST_F(BaixaPagarTela, Snapshots)
{
    // The last picture shows the account box, which needs an account to list.
    st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL')");
    st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, TITULAR, AGENCIA, DIGITO, "
            "CONTA, "
            "DIGITO2, COD_PAIS, COD_ESTADO, COD_IBGE) VALUES (3, 1, 1, 'CORRENTE', 'LOJA', '1234', '', '9876', '0', "
            "1058, '35', "
            "'3550308')");
    Open();
    // Checks only that a picture was written and is not empty; how it looks is left to whoever
    // opens it.
    EXPECT_GT(QFileInfo(vcltest::SavePng(form.get(), QStringLiteral("baixa_pagar"))).size(), 0);
    Type(form->edtDinheiro, "130");
    EXPECT_EQ(form->lblTroco->Caption(), "30,00");
    EXPECT_EQ(form->edtTrocoDinheiro->Text(), "30,00");
    EXPECT_EQ(form->lblTotalTroco->Caption(), "30,00");
    EXPECT_GT(QFileInfo(vcltest::SavePng(form.get(), QStringLiteral("baixa_pagar_troco"))).size(), 0);
    Type(form->edtDinheiro, "0");
    // With the cash at zero, choosing a type puts the whole 100 into the bank field. The account
    // box appears with the company's one account already chosen.
    form->cbTipo->SetItemIndex(R::Kinds().indexOf("CARTÃO CRÉDITO"));
    form->cbTipo->OnChange(form->cbTipo);
    EXPECT_EQ(form->edtBanco->Text(), "100,00");
    EXPECT_TRUE(form->cbConta->Visible());
    EXPECT_EQ(form->cbConta->Text(), QString::fromUtf8("BANCO DO BRASIL - LOJA - AG:1234 CONTA:9876 DÍG:0"));
    EXPECT_GT(QFileInfo(vcltest::SavePng(form.get(), QStringLiteral("baixa_pagar_cartao"))).size(), 0);
}

} // namespace baixa_pagar_tela
