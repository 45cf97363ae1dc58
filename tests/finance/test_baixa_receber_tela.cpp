// "Baixar Parcela" offscreen: the change section, the discount percentage and its master
// password, a failed posting that keeps the screen ready, the sale's hand-over and the snapshot.

#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/receivables/cadBaixaReceberU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "sales/SalesScreens.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace baixa_receber_tela {

using rtl::Currency;
// Ten hours as a fraction of a day, since TDateTime counts in days. The date equals the due date
// of both instalments in SetUp, so neither is overdue and they open at their plain 95,00 and
// 200,00.
const rtl::TDateTime kAgora = rtl::EncodeDate(2024, 3, 15) + 10.0 / 24;

// Members are destroyed in reverse order, so the form goes before the window and the window before
// the station whose database the form was given. Keep that order when adding members.
class BaixaTela : public vcltest::TScreenTest {
protected:
    TFinanceStation st;
    std::unique_ptr<TprincipalF> window;
    std::unique_ptr<TcadBaixaReceberF> form;

    void SetUp() override
    {
        // The screens reach the data module through this global, so it has to point at this test's
        // station before OpenUsuarios and the window use it.
        dadosF = st.dados.get();
        st.AddUser(5, "ANA", "SEGREDO");
        // Without a WHERE this touches all users, and it must run before OpenUsuarios reads ANA's
        // row. The limit of 15 lets a 10 % discount through and makes 20 % ask for the master
        // password.
        st.Exec("UPDATE USUARIOS SET EXCLUIR_RECEBER = 'S', MOV_CAIXA = 'S', DESCONTO_MAXIMO = 15");
        dadosF->OpenUsuarios("ANA");
        dadosF->UserCode = 5;
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_CREDITO) VALUES (1, 'MARIA', 0)");
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, TOTAL_LIQUIDO, TOTAL_DESCONTO, DT_VENDA) "
                "VALUES (100, 1, 200, 0, '2024-03-15 09:00')");
        st.Exec(
            "INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
            "DT_VENCIMENTO, NF, DESCRICAO) VALUES (1, 100, 1, 1, 95, 95, 'N', '2024-03-15', '100', 'VENDA 100')");
        st.Exec(
            "INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
            "DT_VENCIMENTO, NF, DESCRICAO) VALUES (2, 100, 1, 2, 200, 200, 'N', '2024-03-15', '100', 'VENDA 100')");
        // Keys drawn by the posting, such as the one of a remainder, start far from the
        // hand-written 1 and 2 and cannot collide with them.
        st.Db().ExecDirect("ALTER SEQUENCE GEN_RECEBER_ID RESTART WITH 1000");
        window = std::make_unique<TprincipalF>();
        principalF = window.get();
    }
    void TearDown() override
    {
        // The form goes first, while the main window and its global still exist. The window is
        // destroyed after principalF is cleared, so the global does not point at a dead object.
        form.reset();
        // The request is shared by the whole process; a leftover key or origin would reach the
        // next test that opens the screen.
        BaixaReceberPedido() = {};
        principalF = nullptr;
        window.reset();
        vcltest::TScreenTest::TearDown();
    }
    // Fills the shared request before the form is built, then fixes the clock before the form is
    // shown. A `rec` of -1 with an empty origin leaves the request without an instalment, as the
    // sale's hand-over needs.
    void Open(int rec, const QString& origin = "RECEBER MANUAL")
    {
        BaixaReceberPedido() = {};
        BaixaReceberPedido().RecCodigo = rec;
        BaixaReceberPedido().Origin = origin;
        form = std::make_unique<TcadBaixaReceberF>(nullptr, &st.Db());
        form->Clock = [] { return kAgora; };
        vcltest::ShowForm(form.get());
    }
    // Setting the text is followed by the exit handler called by hand, as if the user had left the
    // field; the tests read the recalculated totals right after it.
    void Type(TEdit* e, const QString& text)
    {
        e->SetText(text);
        e->OnExit(e);
    }
};

// Cash above the amount due opens the change section with the change in cash; back to the amount
// due closes it. "&BAIXAR" then posts and tells it.
TEST_F(BaixaTela, TheChangeSectionFollowsTheCashAndBaixarPosts)
{
    Open(1);
    EXPECT_EQ(form->edtReceber->Text(), "95,00");
    EXPECT_EQ(form->edtDinheiro->Text(), "95,00");
    EXPECT_FALSE(form->gbTroco->Visible());
    // 100 in cash against 95 due gives 5,00 of change.
    Type(form->edtDinheiro, "100");
    EXPECT_TRUE(form->gbTroco->Visible());
    EXPECT_EQ(form->lblTroco->Caption(), "Troco: 5,00");
    EXPECT_EQ(form->edtTrocoDinheiro->Text(), "5,00");
    // Height with the change section open, kept to prove below that closing the section also
    // shrinks the form.
    const int tall = form->ClientHeight();
    Type(form->edtDinheiro, "95");
    EXPECT_FALSE(form->gbTroco->Visible());
    EXPECT_LT(form->ClientHeight(), tall);
    Type(form->edtDinheiro, "50");
    EXPECT_EQ(form->lblRestante->Caption(), "Restante: 45,00");
    // Dialog answers are queued before the press because the dialog comes up inside it. Answering
    // no to the short payment, 50 of 95, must leave the instalment unsettled.
    vcltest::ExpectDialog("Valor recebido é menor", mrNo);
    vcltest::Press(form->btnBaixar);
    EXPECT_FALSE(form->Settled);
    Type(form->edtDinheiro, "100");
    vcltest::ExpectDialog("Parcela Baixada com Sucesso!");
    vcltest::Press(form->btnBaixar);
    EXPECT_TRUE(form->Settled);
    // The instalment keeps the cash handed over, 100.00, and the change, 5.00, in separate
    // columns. The casts fix two decimals so that the joined text can be compared.
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA || ':' || CAST(VL_REC_DINHEIRO AS NUMERIC(15,2)) || ':' || "
                       "CAST(VL_TROCO_DINHEIRO AS NUMERIC(15,2)) FROM RECEBER WHERE REC_CODIGO = 1")
                  .toString(),
              "S:100.00:5.00");
    // The cash book gets the net amount: 100 received less 5 of change.
    EXPECT_EQ(st.Value("SELECT SUM(CREDITO) FROM CAIXA").toDouble(), 95);
}

// "Cartão/Dep." equal to the amount due takes the whole payment and goes on to its kind; the kind
// and its account are asked before posting.
TEST_F(BaixaTela, TheCardBoxTakesThePaymentAndAsksItsKind)
{
    // The bank and the account must exist before Open, since the account box is expected to show
    // them as soon as the screen is up.
    st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL')");
    st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, TITULAR, AGENCIA, DIGITO, "
            "CONTA, "
            "DIGITO2, COD_PAIS, COD_ESTADO, COD_IBGE) VALUES (3, 1, 1, 'CORRENTE', 'LOJA', '1234', '5', '9876', '0', "
            "1058, '35', "
            "'3550308')");
    Open(1);
    EXPECT_EQ(form->cbConta->Text(), QString::fromUtf8("BANCO DO BRASIL - LOJA - AG:1234 DÍG:5 CONTA:9876 DÍG:0"));
    form->edtBanco->SetFocus();
    // 95 here equals the amount due, so the cash box, which opened with the same 95,00, drops to
    // zero instead of the payment counting twice.
    Type(form->edtBanco, "95");
    EXPECT_EQ(form->edtDinheiro->Text(), "0,00");
    EXPECT_TRUE(form->cbTipo->Visible());
    // No kind is chosen yet, so this press is refused with a message and the same screen is used
    // for the second attempt.
    vcltest::ExpectDialog("Favor informar o tipo do recebimento!");
    vcltest::Press(form->btnBaixar);
    // Looking the item up by its text keeps the test independent of the list's order. TipoChange
    // is then called directly, so nothing depends on the index assignment raising the event.
    form->cbTipo->SetItemIndex(form->cbTipo->Items().IndexOf(QString::fromUtf8("CARTÃO CRÉDITO")));
    form->TipoChange();
    EXPECT_EQ(form->lblParcelas->Caption(), "Parcelas*");
    vcltest::ExpectDialog("Parcela Baixada com Sucesso!");
    vcltest::Press(form->btnBaixar);
    EXPECT_EQ(st.Value("SELECT FORMA_DEPOSITO || ':' || COD_CONTAS_EMPRESA FROM CAIXA_BANCO").toString(),
              QString::fromUtf8("CARTÃO CRÉDITO:3"));
    EXPECT_DOUBLE_EQ(st.Value("SELECT VL_CARTAO_CREDITO FROM RECEBER WHERE REC_CODIGO = 1").toDouble(), 95);
}

// "Desc (%)" gives the discount of the instalment; above the user's limit a wrong master password
// resets it.
TEST_F(BaixaTela, TheDiscountPercentageAndTheMasterPassword)
{
    Open(2);
    // Type runs just the exit handler, so the enter handler is called by hand before each new
    // percentage, in the order a user would cause.
    form->edtDescP->OnEnter(form->edtDescP);
    // 10 % of 200 is 20,00, leaving 180,00. It is under the limit of 15, so no dialog is queued.
    Type(form->edtDescP, "10");
    EXPECT_EQ(form->edtDescR->Text(), "20,00");
    EXPECT_EQ(form->edtReceber->Text(), "180,00");
    form->edtDescP->OnEnter(form->edtDescP);
    // 20 exceeds 15. The three answers are queued in the order they come up: the question, the
    // password box, then the refusal.
    vcltest::ExpectDialog("O desconto máximo é de 15% Digite a senha master?", mrYes);
    vcltest::ExpectInput("Senha Master", "errada");
    vcltest::ExpectDialog("Senha inválida!");
    Type(form->edtDescP, "20");
    // A wrong password clears the discount completely; it does not fall back to the 10 % accepted
    // before, so the amount due is 200,00 again.
    EXPECT_EQ(form->edtDescR->Text(), "0,00");
    EXPECT_EQ(form->edtDescP->Text(), "0,00");
    EXPECT_EQ(form->edtReceber->Text(), "200,00");
    form->edtDescP->OnEnter(form->edtDescP);
    vcltest::ExpectDialog("O desconto máximo é de 15% Digite a senha master?", mrYes);
    // The password is accepted in small letters although the fixture registers it in capitals.
    vcltest::ExpectInput("Senha Master", "segredo");
    Type(form->edtDescP, "20");
    EXPECT_EQ(form->edtDescR->Text(), "40,00");
    vcltest::ExpectDialog("Parcela Baixada com Sucesso!");
    vcltest::Press(form->btnBaixar);
    // 20 % of 200 is stored as 40.00 together with the code of the user whose password allowed it,
    // here 5.
    EXPECT_EQ(
        st.Value(
              "SELECT CAST(VL_DESCONTO AS NUMERIC(15,2)) || ':' || USUARIO_AUTORIZOU FROM RECEBER WHERE REC_CODIGO = 2")
            .toString(),
        "40.00:5");
}

// A failed posting shows the failure and no success text, keeps the screen and its values, and
// the next "&BAIXAR" posts everything once.
TEST_F(BaixaTela, AFailedPostingKeepsTheScreenReady)
{
    // The table works as a switch: the trigger on CAIXA raises while T_FALHA has a row, so the
    // fault can be turned off later without dropping the trigger.
    st.Db().ExecDirect("CREATE TABLE T_FALHA (TABELA VARCHAR(31))");
    st.Db().ExecDirect("CREATE EXCEPTION E_FALHA 'falha forçada'");
    st.Db().ExecDirect("CREATE TRIGGER T_FALHA_CAIXA FOR CAIXA BEFORE INSERT AS BEGIN "
                       "IF (EXISTS (SELECT 1 FROM T_FALHA)) THEN EXCEPTION E_FALHA; END");
    st.Exec("INSERT INTO T_FALHA VALUES ('CAIXA')");
    Open(1);
    vcltest::ExpectDialog("falha forçada");
    vcltest::Press(form->btnBaixar);
    EXPECT_FALSE(form->Settled);
    EXPECT_TRUE(form->btnBaixar->Enabled());
    EXPECT_FALSE(vcltest::ShownTexts().join('|').contains("Sucesso"));
    EXPECT_EQ(form->edtDinheiro->Text(), "95,00");
    // The fault hits the cash book insert, and the instalment must still read as open: the posting
    // stands or falls as a whole.
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA FROM RECEBER WHERE REC_CODIGO = 1").toString(), "N");
    st.Exec("DELETE FROM T_FALHA");
    vcltest::ExpectDialog("Parcela Baixada com Sucesso!");
    vcltest::Press(form->btnBaixar);
    EXPECT_TRUE(form->Settled);
    // One cash row after two presses shows that the failed attempt left none behind and the retry
    // did not double the entry.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA").toInt(), 1);
}

// The sale screen's hand-over: the stored instalment with interest and discount locked; the
// posting writes the payment text on the stored sale.
TEST_F(BaixaTela, TheSaleHandOverSettlesTheStoredInstalment)
{
    // The sale uses its own shared request, separate from the one Open fills. It is cleared first
    // so that no field from an earlier use remains.
    SalesScreens::SettlementRequest() = {};
    SalesScreens::SettlementRequest().DocumentKey = 100;
    SalesScreens::SettlementRequest().RowKey = 1;
    SalesScreens::SettlementRequest().LockInterestAndDiscount = true;
    // The flag and the request have to be in place before Open, because the form takes its origin
    // and its instalment from them; Open itself passes neither.
    principalF->BaixaDaVenda = true;
    Open(-1, QString());
    EXPECT_EQ(form->Origin, "VENDA");
    EXPECT_FALSE(form->edtJuros->Enabled());
    EXPECT_FALSE(form->edtDescP->Enabled());
    EXPECT_EQ(form->edtReceber->Text(), "95,00");
    vcltest::ExpectDialog("Parcela Baixada com Sucesso!");
    vcltest::Press(form->btnBaixar);
    // The whole 95,00 stays in the cash box, so the text written on the sale is the one for cash.
    EXPECT_EQ(st.Value("SELECT NOTA_FORMAPGTO FROM VENDA WHERE NOTA_FISCAL = 100").toString(), "DINHEIRO");
    principalF->BaixaDaVenda = false;
}

// The console's "&Baixar Parcela": the selection's open balance is the amount due; a payment
// short of it settles both, the second carrying the rest into a remainder, and the console lists
// the new state.
TEST_F(BaixaTela, TheConsoleHandsItsSelectionOver)
{
    // Registration comes first so that the console's menu item can bring up the settlement screen.
    cadBaixaReceberU::RegisterScreen();
    // A local object, so it is gone before TearDown destroys the main window.
    TcadConsultaReceberF console(nullptr);
    // The console's today equals the due date, which keeps interest out of the open balance.
    console.Hoje = rtl::EncodeDate(2024, 3, 15);
    console.FiltrarAoAbrir = true;
    console.SemRecebidas = true;
    vcltest::ShowForm(&console);
    ASSERT_EQ(console.qryReceber->RecordCount(), 2);
    // Both open instalments are selected: 95 + 200 = 295,00 due.
    console.suiDBGrid1->SelectRow(0, true);
    console.suiDBGrid1->SelectRow(1, true);
    // The callback runs while the modal screen is open, inside the Click below, so it must be
    // registered before that click. Expectations queued inside it serve the dialogs of the press
    // that follows.
    vcltest::ExpectModal<TcadBaixaReceberF>([&](TcadBaixaReceberF& f) {
        EXPECT_EQ(f.Origin, "CONSULTA_RECEBER");
        EXPECT_EQ(f.edtReceber->Text(), "295,00");
        // The flag is up just while the settlement started from the console runs; it is checked
        // again, lowered, after the click returns.
        EXPECT_TRUE(principalF->ReceivablesConsoleTask);
        f.edtDinheiro->SetText("150");
        f.edtDinheiro->OnExit(f.edtDinheiro);
        EXPECT_EQ(f.lblRestante->Caption(), "Restante: 145,00");
        vcltest::ExpectDialog("Valor recebido é menor", mrYes);
        vcltest::ExpectDialog("Parcela Baixada com Sucesso!");
        vcltest::Press(f.btnBaixar);
        EXPECT_TRUE(f.Settled);
    });
    console.ItensMenu.value("&Baixar Parcela")->Click();
    EXPECT_FALSE(principalF->ReceivablesConsoleTask);
    // 150 covers the 95 of the first and 55 of the second's 200. Both rows are closed, and the
    // missing 145 lives on in a new open row.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE BO_RECEBIDA = 'S'").toInt(), 2);
    EXPECT_EQ(st.Value("SELECT SUM(VL_REC_DINHEIRO) FROM RECEBER WHERE BO_RECEBIDA = 'S'").toDouble(), 150);
    EXPECT_EQ(st.Value("SELECT VL_PARCELA FROM RECEBER WHERE BO_RECEBIDA = 'N'").toDouble(), 145);
    EXPECT_EQ(console.qryReceber->RecordCount(), 1); // listed again: the remainder
}

// The screen with the change section and a received cheque listed.
TEST_F(BaixaTela, Snapshot)
{
    Open(2);
    ChequesRules::TCheque c;
    c.NrCheque = 123;
    c.Valor = Currency(150);
    c.Predatado = rtl::EncodeDate(2024, 4, 15);
    c.Titular = "MARIA";
    c.Cidade = "LONDRINA";
    // The cheque goes straight into the form's list without its entry dialog; the exit handler run
    // by the next line brings the totals up to date. 150 in cheques plus 80 in cash is 230, 30
    // above the 200 due.
    form->Recebidos.Rows.append(c);
    Type(form->edtDinheiro, "80");
    EXPECT_EQ(form->edtTotalCheque->Text(), "150,00");
    EXPECT_EQ(form->lblTroco->Caption(), "Troco: 30,00");
    EXPECT_TRUE(form->gbTroco->Visible());
    const QString png = vcltest::SavePng(form.get(), QStringLiteral("baixa_receber"));
    // This proves that an image was written; its content is not compared.
    EXPECT_GT(QFileInfo(png).size(), 0) << png.toStdString();
}

} // namespace baixa_receber_tela
