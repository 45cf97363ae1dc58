// The payable settlement opened by the payables console on a real database: three instalments of
// one creditor paid together and shared out, then the whole payment settled again in
// "Alterar Bai&xa" (the old postings excluded, the cheque moved to the new payment code).

#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/payables/cadBaixaPagarU.h"
#include "finance/payables/cadConsultaPagarU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"

#include <gtest/gtest.h>

namespace baixa_pagar_console {

namespace R = cadBaixaPagarRules;
using rtl::Currency;
// The console gets this date as today, so the days late do not depend on the clock: 15 March less
// the earliest due date, 10 March, gives 5.
const rtl::TDateTime kHoje = rtl::EncodeDate(2024, 3, 15);

// Open lists the instalments, SelectAll marks them and Settle clicks the menu entry. The
// settlement form opens inside that click, so a test registers its script with ExpectModal or
// ExpectDialog beforehand and checks the tables afterwards.
class BaixaPagarConsole : public vcltest::TScreenTest {
protected:
    TFinanceStation st;
    std::unique_ptr<TprincipalF> window;
    std::unique_ptr<TcadConsultaPagarF> console;

    void SetUp() override
    {
        dadosF = st.dados.get();
        st.AddUser(5, "ANA", "SEGREDO");
        // Gives ANA the right to settle, and only that one: undoing and deleting ask for
        // EXCLUIR_PAGAR, which she is not given here.
        st.Exec("UPDATE USUARIOS SET BAIXA_PAGAR = 'S' WHERE CODIGO = 5");
        dadosF->OpenUsuarios("ANA");
        dadosF->UserCode = 5;
        dadosF->UserLogin = "ANA";
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_CREDITO_PAGAR) VALUES (7, 'FORNECEDOR SA', 0)");
        // Three open instalments of 100 each, due on 10, 11 and 12 March (9 + k).
        for (int k = 1; k <= 3; ++k)
            st.Exec(
                "INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, TOT_PARCELAS, VLR_PARCELA, VL_RECEBER, "
                "BO_RECEBIDA, "
                "DT_VENCIMENTO, DESCRICAO, COD_CLIENTE, MOEDA_ID) VALUES (?, ?, 3, 100, 100, 'N', ?, 'ALUGUEL', 7, 1)",
                {k, k, QDate(2024, 3, 9 + k)});
        // Keys drawn from the sequence start at 1000, which keeps them apart from the seeded 1 to
        // 3 and lets Column leave them out.
        st.Db().ExecDirect("ALTER SEQUENCE GEN_PARCELASPAGAR_ID RESTART WITH 1000");
        window = std::make_unique<TprincipalF>();
        principalF = window.get();
        cadBaixaPagarU::RegisterScreen();
    }
    void TearDown() override
    {
        // The console is destroyed before the main window, and principalF is cleared before its
        // window goes, so the global does not point to a destroyed form.
        console.reset();
        PrincipalScreens::Reset();
        principalF = nullptr;
        window.reset();
        vcltest::TScreenTest::TearDown();
    }
    // Hoje has to be set before the form is shown. Both boxes are checked so that settled and open
    // instalments appear in the same list, which the mixed selection and the re-settlement depend
    // on.
    TcadConsultaPagarF& Open()
    {
        console = std::make_unique<TcadConsultaPagarF>(nullptr, &st.Db());
        console->Hoje = kHoje;
        vcltest::ShowForm(console.get());
        console->cbPagas->SetChecked(true);
        console->cbAPagar->SetChecked(true);
        vcltest::Press(console->suiButton13);
        return *console;
    }
    void SelectAll(TcadConsultaPagarF& c)
    {
        // All rows are fetched first, so that RecordCount covers the whole list and no row is left
        // unselected.
        c.qryReceber->FetchAll();
        for (int r = 0; r < c.qryReceber->RecordCount(); ++r) c.suiDBGrid1->SelectRow(r, true);
        c.qryReceber->Last();
    }
    // The row menu as it opens, then its first entry.
    QString Settle(TcadConsultaPagarF& c)
    {
        // The popup handler is called by hand because no real menu opens; it sets the caption and
        // the enabled state from the selected rows.
        c.suiPopupMenu1->OnPopup(nullptr);
        // The entry keeps this key even when its caption has become "Alterar Bai&xa", so callers
        // tell settling from altering by the caption returned.
        TMenuItem* first = c.ItensMenu.value("&Baixar Parcela");
        EXPECT_TRUE(first->Enabled());
        const QString caption = first->Caption();
        first->Click();
        return caption;
    }
    // Setting the text alone does not leave the field, so OnExit is called as well; the form's
    // recalculation hangs on it, as when interest of 1,00 raises the cash to 301,00.
    static void Type(TEdit* e, const QString& text)
    {
        e->SetText(text);
        e->OnExit(e);
    }
    // Lists the seeded instalments' values in ascending order, not by key: it shows which shares
    // exist, not which instalment got which. The name goes straight into the SQL text, so pass
    // only literal column names.
    QString Column(const QString& column)
    {
        QStringList out;
        TQuery q(&st.Db());
        q.SQL.SetText("SELECT CAST(" + column +
                      " AS NUMERIC(15, 2)) FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR < 1000 ORDER BY 1");
        q.Open();
        for (; !q.Eof(); q.Next()) out << q.Fields(0)->AsString();
        return out.join(' ');
    }
};

// 3 x 100,00 with 1,00 of interest and 301,00 in cash: the shares of cash and interest
// 100,33/100,33/100,34 and 0,33/0,33/0,34, one payment code on all, each its own due date.
TEST_F(BaixaPagarConsole, ThreeInstalmentsOfOneCreditorShareOnePayment)
{
    TcadConsultaPagarF& c = Open();
    SelectAll(c);
    // The script runs while the form is open, inside the click made by Settle. A failed ASSERT in
    // it leaves only the lambda, not the test.
    vcltest::ExpectModal<TcadBaixaPagarF>([](TcadBaixaPagarF& f) {
        EXPECT_TRUE(f.OpenedFromConsole);
        EXPECT_EQ(f.edtVlParcela->Text(), "300,00");
        EXPECT_EQ(f.edtVencimento->Text(), "10/03/2024") << "the earliest";
        EXPECT_EQ(f.edtDias->Text(), "5") << "the earliest due date's days late";
        ASSERT_EQ(f.Instalments.size(), 3);
        Type(f.edtJuros, "1,00");
        EXPECT_EQ(f.edtDinheiro->Text(), "301,00") << "the cash follows the interest";
        vcltest::ExpectDialog(R::kBaixada);
        vcltest::Press(f.btnBaixar);
        EXPECT_TRUE(f.Settled);
    });
    EXPECT_EQ(Settle(c), "&Baixar Parcela");
    EXPECT_EQ(vcltest::ShownModalForms().count("TcadBaixaPagarF"), 1);
    // 301,00 / 3 rounds to 100,33; the last share takes the rest, 301,00 - 200,66 = 100,34.
    // Interest works the same way: 1,00 - 0,66 = 0,34.
    EXPECT_EQ(Column("VL_REC_DINHEIRO"), "100,33 100,33 100,34");
    EXPECT_EQ(Column("VLR_JUROS"), "0,33 0,33 0,34");
    // One distinct payment code over three settled rows reads "1:3".
    EXPECT_EQ(
        st.Value("SELECT COUNT(DISTINCT PGTO_CODIGO) || ':' || COUNT(*) FROM PARCELAS_PAGAR WHERE BO_RECEBIDA = 'S'")
            .toString(),
        "1:3");
    // The form showed only the earliest due date, which must not be written over the other two.
    EXPECT_EQ(
        st.Value("SELECT LIST(EXTRACT(DAY FROM DT_VENCIMENTO), ',') FROM (SELECT DT_VENCIMENTO FROM PARCELAS_PAGAR "
                 "ORDER BY CD_CONTASPAGAR)")
            .toString(),
        "10,11,12");
    EXPECT_DOUBLE_EQ(
        st.Value("SELECT SUM(DEBITO) FROM CAIXA WHERE FORMAPGTO = 'DINHEIRO' AND USUARIO_EXCLUIU IS NULL").toDouble(),
        301);
}

// A settled row is not paid twice: mixed with open rows it is refused and nothing opens.
TEST_F(BaixaPagarConsole, ASettledRowAmongOpenOnesIsRefused)
{
    // One settled row is enough for the refusal, though the other two are open.
    st.Exec("UPDATE PARCELAS_PAGAR SET BO_RECEBIDA = 'S', PGTO_CODIGO = 4 WHERE CD_CONTASPAGAR = 1");
    TcadConsultaPagarF& c = Open();
    SelectAll(c);
    vcltest::ExpectDialog(R::kMultiplosPagas);
    EXPECT_EQ(Settle(c), "&Baixar Parcela");
    EXPECT_EQ(vcltest::ShownModalForms().count("TcadBaixaPagarF"), 0);
}

// Rows of two creditors are not paid together: the creditor is COD_CLIENTE, the older
// COD_FORNECEDOR being null on every row.
TEST_F(BaixaPagarConsole, RowsOfTwoCreditorsAreRefused)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (8, 'OUTRO LTDA')");
    st.Exec("UPDATE PARCELAS_PAGAR SET COD_CLIENTE = 8 WHERE CD_CONTASPAGAR = 2");
    TcadConsultaPagarF& c = Open();
    SelectAll(c);
    vcltest::ExpectDialog(R::kMultiplosCliente);
    EXPECT_EQ(Settle(c), "&Baixar Parcela");
    EXPECT_EQ(vcltest::ShownModalForms().count("TcadBaixaPagarF"), 0);
}

// "&Desfazer Pagamento" and "&Excluir" from the menu: without the right the keypad is asked, and
// cancelled it changes nothing; granted, the supervisor is recorded on the rows and forgotten when
// the action ends.
TEST_F(BaixaPagarConsole, UndoAndDeleteAskTheRightAndForgetTheSupervisor)
{
    // Payment code 40 ties this instalment to the CAIXA row below, so the undo has both to deal
    // with.
    st.Exec("UPDATE PARCELAS_PAGAR SET BO_RECEBIDA = 'S', PGTO_CODIGO = 40, PGTO_ORIGEM = 40, VL_REC_DINHEIRO = 100, "
            "USUARIO_CODIGO = 5, "
            "DT_PAGAMENTO = '2024-03-12 10:00' WHERE CD_CONTASPAGAR = 1");
    st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, DESCRICAO, DEBITO, CREDITO, FORMAPGTO, PGTO_CODIGO) VALUES (900, "
            "'2024-03-12', 'ALUGUEL', 100, 0, 'DINHEIRO', 40)");
    QStringList asked;
    bool grant = false;
    // Returning true means the keypad was cancelled. A grant records user 9 as the supervisor. The
    // lambda refers to the locals asked and grant, so the hook must be reset before the test
    // returns.
    PrincipalHooks::Keypad() = [&](const QString& right, const QString& text) {
        asked << right + " " + text;
        if (grant) dadosF->AuthorisingUserCode = 9;
        return !grant;
    };
    TcadConsultaPagarF& c = Open();
    // Locate puts the cursor on instalment 1 before the popup handler runs, since the entry acts
    // on that row.
    auto run = [&](const char* item) {
        c.qryReceber->Locate("CD_CONTASPAGAR", 1);
        c.suiPopupMenu1->OnPopup(nullptr);
        TMenuItem* m = c.ItensMenu.value(QString::fromUtf8(item));
        EXPECT_TRUE(m->Enabled());
        m->Click();
    };
    run("&Desfazer Pagamento");
    EXPECT_EQ(asked, QStringList({"EXCLUIR_PAGAR DESFAZER BAIXA PAGAR"}));
    // The cancelled keypad leaves the payment code on the instalment and the cash row live.
    EXPECT_EQ(st.Value("SELECT PGTO_CODIGO FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = 1").toInt(), 40);
    EXPECT_TRUE(st.Value("SELECT USUARIO_EXCLUIU FROM CAIXA").isNull());

    grant = true;
    vcltest::ExpectDialog("Tem certeza que deseja desfazer pagamentos?", mrYes);
    vcltest::ExpectDialog("Pagamento(s) desfeitos com sucesso!");
    run("&Desfazer Pagamento");
    // Reads as open again, undone by user 5 (ANA), authorised by user 9.
    EXPECT_EQ(
        st.Value("SELECT BO_RECEBIDA || ':' || USUARIO_DESFEZ || ':' || USUARIO_AUTORIZOU FROM PARCELAS_PAGAR WHERE "
                 "CD_CONTASPAGAR = 1")
            .toString(),
        "N:5:9");
    EXPECT_EQ(st.Value("SELECT USUARIO_EXCLUIU || ':' || USUARIO_AUTORIZOU FROM CAIXA").toString(), "5:9");
    EXPECT_EQ(dadosF->AuthorisingUserCode, -1) << "forgotten after the action";

    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    vcltest::ExpectDialog("Excluído com sucesso!");
    run("&Excluir");
    // The keypad is asked again for the deletion, because the earlier grant ended with the undo.
    EXPECT_EQ(asked.last(), "EXCLUIR_PAGAR EXCLUIR PARCELA PAGAR");
    // The deletion marks the row with the user who made it; the row itself stays in the table.
    EXPECT_EQ(st.Value("SELECT USUARIO_EXCLUIU FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = 1").toInt(), 5);
    EXPECT_EQ(dadosF->AuthorisingUserCode, -1);
    PrincipalHooks::Reset();
}

// "Alterar Bai&xa" takes every instalment of the payment with the sums of its columns; one of
// two is refused. Confirmed with other amounts, the old payment's cash rows are excluded, its
// cheque moves to the new payment code and every instalment is posted again with its share.
TEST_F(BaixaPagarConsole, TheWholePaymentIsSettledAgainInAlterarBaixa)
{
    st.Exec("DELETE FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = 3");
    // Each of the two instalments carries 80 in cash and 20 in cheque. The rows below hold the
    // totals of the payment: 160 in CAIXA and one cheque of 40.
    st.Exec("UPDATE PARCELAS_PAGAR SET BO_RECEBIDA = 'S', PGTO_CODIGO = 40, PGTO_ORIGEM = 40, VL_REC_DINHEIRO = 80, "
            "VL_REC_CHEQUE = 20, "
            "DT_PAGAMENTO = '2024-03-12 10:00'");
    st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, DESCRICAO, DEBITO, CREDITO, FORMAPGTO, PGTO_CODIGO) VALUES (900, "
            "'2024-03-12', 'ALUGUEL', 160, 0, 'DINHEIRO', 40)");
    st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, VL_CHEQUE, SN_EMPRESA, SN_COMPENSADO, CHEQUE_TROCO, PGTO_CODIGO, "
            "STATUS) VALUES "
            "(70, 123, 40, 'S', 'N', 'N', 40, 'REPASSADO')");
    TcadConsultaPagarF& c = Open();
    // One of the two alone.
    c.qryReceber->First();
    // The payment covers two instalments, so altering it through one alone would leave the other
    // with the old code. The caption already says "Alterar Bai&xa", although the form does not
    // open.
    vcltest::ExpectDialog(R::kTodasJuntas);
    EXPECT_EQ(Settle(c), "Alterar Bai&xa");
    EXPECT_EQ(vcltest::ShownModalForms().count("TcadBaixaPagarF"), 0);
    SelectAll(c);
    vcltest::ExpectModal<TcadBaixaPagarF>([](TcadBaixaPagarF& f) {
        EXPECT_TRUE(f.AlterationMode);
        EXPECT_EQ(f.PreviousPaymentCode, 40);
        EXPECT_EQ(f.edtVlParcela->Text(), "200,00");
        EXPECT_EQ(f.edtDinheiro->Text(), "160,00") << "the sums of the payment";
        EXPECT_EQ(f.edtTotalCheque->Text(), "40,00") << "its cheque";
        // The new amounts still cover the 200,00 due: 150,00 in cash, 10,00 of discount and the
        // 40,00 cheque, which is left as it was.
        Type(f.edtDinheiro, "150,00");
        Type(f.edtDesconto, "10,00");
        EXPECT_EQ(f.edtDtPgto->Text(), "12/03/2024 10:00") << "the payment's own date";
        // The year of the payment is confirmed first, then the settlement reports its result, so
        // two dialogs are scripted for one press.
        vcltest::ExpectDialog("Tem certeza que o pagamento foi em 2024?", mrYes);
        vcltest::ExpectDialog(R::kBaixada);
        vcltest::Press(f.btnBaixar);
        EXPECT_TRUE(f.Settled);
    });
    EXPECT_EQ(Settle(c), "Alterar Bai&xa");
    EXPECT_EQ(st.Value("SELECT USUARIO_EXCLUIU FROM CAIXA WHERE COD_CAIXA = 900").toInt(), 5);
    // MAX is enough to find the new code, because the count below proves that both instalments
    // share a single one.
    const int novo = st.Value("SELECT MAX(PGTO_CODIGO) FROM PARCELAS_PAGAR").toInt();
    EXPECT_NE(novo, 40);
    EXPECT_EQ(st.Value("SELECT COUNT(DISTINCT PGTO_CODIGO) FROM PARCELAS_PAGAR").toInt(), 1);
    EXPECT_EQ(st.Value("SELECT PGTO_CODIGO FROM CHEQUES WHERE NR_SEQ = 70").toInt(), novo);
    // 150,00 over two instalments is 75 each, and the 10,00 discount 5 each; AsString shows whole
    // amounts without decimals.
    EXPECT_EQ(Column("VL_REC_DINHEIRO"), "75 75");
    EXPECT_EQ(Column("VLR_DESCONTO"), "5 5");
    // Restricted to the new code, so the excluded 160 of payment 40 does not enter the sum.
    EXPECT_DOUBLE_EQ(
        st.Value("SELECT SUM(DEBITO) FROM CAIXA WHERE PGTO_CODIGO = ? AND FORMAPGTO = 'DINHEIRO'", {novo}).toDouble(),
        150);
}

} // namespace baixa_pagar_console
