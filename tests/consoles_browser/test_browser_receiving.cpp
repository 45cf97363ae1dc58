// The browser's receiving and cash actions offscreen: "Receb.Parcial" with a scripted partial
// receipt dialog and the real settlement, the re-total after "Recebimentos" as a table of cases,
// and "Saldo Caixa", "Troco/Retirada", "Venda" and "Controle de OS" through the registry.

#include "BrowserScreenFixture.h"
#include "consoles/browser/PesqVendaRecebe.h"
#include "core/DadosU.h"
#include "finance/receivables/cadBaixaReceberU.h"
#include "platform/vcl/ExtCtrls.h"
#include "services/stays/StaysHandover.h"

namespace {

class BrowserReceiving : public BrowserActions {
protected:
    void TearDown() override
    {
        // ConsoleRequest() hands out shared state, so it is emptied here to keep one test's
        // customer and number out of the next.
        SalesScreens::ConsoleRequest() = {};
        BrowserActions::TearDown();
    }
    // The dialog the hotel screens will build, as the tests script it: confirms `amount` or not.
    void PartialDialog(rtl::Currency amount, bool confirm)
    {
        // The amount and the answer are captured by value because the lambda runs after this
        // method has returned. The result goes back through the shared PartialPayment() record;
        // when not confirmed, the record is left untouched.
        PrincipalScreens::Register("TcadBaixaParcialF", [amount, confirm](TprincipalF&) {
            if (!confirm) return;
            StaysScreens::TPartialPayment& p = StaysScreens::PartialPayment();
            // Fixed to sale 30, so the helper only suits tests whose order has that number.
            EXPECT_EQ(p.Sale, 30);
            p.Amount = amount;
            p.Text = "SINAL DO PEDIDO";
            p.Confirmed = true;
        });
    }
    // Adds an unreceived instalment of 10 for customer 2; the key comes from the generator, so
    // repeated calls do not collide.
    void Instalment(int sale, int parcela, const QString& status = "")
    {
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, PARCELA, BO_RECEBIDA, STATUS) "
                "VALUES (GEN_ID(GEN_RECEBER_ID, 1), ?, 2, 10, ?, 'N', ?)",
                {sale, parcela, status});
    }
};

TEST_F(BrowserReceiving, PartialReceiptOfAnOpenOrderAddsTheNextInstalment)
{
    Document(30, "ORÇAMENTO", 50, "BO_ORCAMENTO = 'S', TOTAL_LIQUIDO = 100");
    Document(31, "VENDA");
    // Numbers 1 and 3 leave a gap on purpose: the next instalment must be 4, one above the
    // highest, whereas counting the rows would give 3.
    Instalment(30, 1);
    Instalment(30, 3);
    cadBaixaReceberU::RegisterScreen();
    TpesqVendaF& f = Browser();
    // A closed sale: nothing happens.
    At(f, 31);
    // This dialog would confirm, so ParcialConfirmado staying false shows it was not reached. The
    // method is called directly because the button is disabled, which checks the method's own
    // guard as well.
    PartialDialog(rtl::Currency(12.35), true);
    EXPECT_FALSE(f.btnReceberParcial->Enabled());
    f.ReceberParcial();
    EXPECT_FALSE(f.ParcialConfirmado);
    // Not confirmed: nothing posted.
    At(f, 30);
    PartialDialog(rtl::Currency(12.35), false);
    vcltest::Press(f.btnReceberParcial);
    // Still the two instalments inserted above.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = 30").toInt(), 2);
    // Confirmed with 12,35: the settlement gets the new row 4 and the amount.
    PartialDialog(rtl::Currency(12.35), true);
    // The callback is queued now and drives the settlement screen when the press below opens it;
    // its checks run inside that press.
    vcltest::ExpectModal<TcadBaixaReceberF>([](TcadBaixaReceberF& b) {
        EXPECT_EQ(b.Origin, "PARCIAL");
        EXPECT_EQ(BaixaReceberPedido().Nova.Parcela, 4);
        EXPECT_EQ(BaixaReceberPedido().Nova.NotaFiscal, 30);
        EXPECT_EQ(b.edtReceber->Text(), "12,35");
        b.edtDinheiro->SetText("12,35");
        // Setting the text does not move the focus, so the exit handler is called by hand, as
        // leaving the field would do.
        b.edtDinheiro->OnExit(b.edtDinheiro);
        vcltest::ExpectDialog("Parcela Baixada com Sucesso!");
        vcltest::Press(b.btnBaixar);
        EXPECT_TRUE(b.Settled);
    });
    const int searches = f.Pesquisas;
    vcltest::Press(f.btnReceberParcial);
    // Zero pending proves that both the settlement screen and its success message really appeared;
    // without it, the checks in the callback could be skipped unnoticed.
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(f.Pesquisas, searches + 1) << "the search afterwards";
    // The columns are joined into one string. In SQL a null operand makes the whole concatenation
    // null, so a column left unfilled also fails the comparison.
    EXPECT_EQ(st.Value("SELECT STATUS || ':' || BO_RECEBIDA || ':' || COD_SETOR || ':' || CAST(VL_PARCELA AS "
                       "NUMERIC(9,2)) || ':' || DESCRICAO FROM RECEBER WHERE NOTA_FISCAL = 30 AND PARCELA = 4")
                  .toString(),
              "PARCIAL:S:-1:12.35:SINAL DO PEDIDO");
    // Until the dialog registers, the button is off with the notice.
    PrincipalScreens::Unregister("TcadBaixaParcialF");
    // The browser is reopened, searched again and moved off row 30 and back, so the button's state
    // is worked out anew with the dialog no longer registered.
    f.Close();
    vcltest::ShowForm(&f);
    f.ExecutaPesquisa();
    At(f, 31);
    At(f, 30);
    EXPECT_FALSE(f.btnReceberParcial->Enabled());
    EXPECT_EQ(f.btnReceberParcial->Hint().toStdString(), "A tela \"Baixa Parcial\" ainda não está disponível.");
}

// The re-total after the console, as a table: the totals written and the gross and net they hold.
TEST_F(BrowserReceiving, RetotalAfterTheConsole)
{
    struct Case {
        const char* name;
        QString header;           // VENDA columns
        QList<double> gross;      // VL_BRUTO of the lines
        // Zero-based index into gross; -1 matches no line, so nothing is cancelled.
        int cancelled = -1;       // the line with QTDECANCELADA
        QList<QList<double>> got; // partial receipts: cash, card, change
        // Compared with the receipts in the database to decide whether anything moved. In the
        // first case both are 20, so the totals stay at 1 although the lines add up to 80.
        double onRow = 0;         // NOTA_TOT_REC_PARCIAL as the grid loaded it
        bool written;
        // A dash stands for a null remaining total. Cancelled line: 50 - 5 + 2 + 1 = 48 net, less
        // 10 received leaves 38. Null freight: 80 - 5 = 75, leaving 65. Change: 50 + 5 - 15 = 40
        // received, leaving 0.
        QString totals; // bruto:liquido:parcial:restante
    } cases[] = {
        {"equal totals change nothing",
         "TOTAL_BRUTO = 1, TOTAL_LIQUIDO = 1, NOTA_TOT_REC_PARCIAL = 20",
         {50, 30},
         -1,
         {{20, 0, 0}},
         20,
         false,
         "1.00:1.00:20.00:-"},
        {"a cancelled line left out",
         "DESCONTO_PRODUTOS = 5, NOTA_VL_FRETE = 2, NOTA_VL_IPI = 1, NOTA_VL_SEGURO = 0, "
         "NOTA_VL_ICMS_SUBST = 0, NOTA_VL_OUTRAS_DESP = 0",
         {50, 30},
         1,
         {{10, 0, 0}},
         0,
         true,
         "50.00:48.00:10.00:38.00"},
        {"a null freight column counts as 0",
         "DESCONTO_PRODUTOS = 5, NOTA_VL_FRETE = NULL",
         {50, 30},
         -1,
         {{10, 0, 0}},
         0,
         true,
         "80.00:75.00:10.00:65.00"},
        {"change counted net", "", {40}, -1, {{50, 5, 15}}, 0, true, "40.00:40.00:40.00:0.00"},
    };
    // Raised before use, so the cases take sales 41 to 44 and never see each other's lines or
    // receipts.
    int key = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++key;
        Document(key, "ORÇAMENTO", 50, "BO_ORCAMENTO = 'S'");
        if (!c.header.isEmpty()) st.Exec("UPDATE VENDA SET " + c.header + " WHERE NOTA_FISCAL = ?", {key});
        // Item codes start at 1 while c.cancelled counts from 0: cancelled = 1 marks item 2, the
        // line of 30. Other lines bind a typed null, since the net check further down sums only
        // lines whose QTDECANCELADA is null.
        for (int i = 0; i < c.gross.size(); ++i)
            st.Exec(
                "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_BRUTO, QTDECANCELADA) VALUES "
                "(?, ?, 'ITEM', 1, ?, ?)",
                {key, i + 1, c.gross[i], i == c.cancelled ? QVariant(1.0) : QVariant(QMetaType(QMetaType::Double))});
        // Numbers the receipts from 1. Each instalment's value is cash plus card less change, so
        // {50, 5, 15} is stored as 40.
        int n = 0;
        for (const QList<double>& g : c.got)
            st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, PARCELA, STATUS, "
                    "VL_REC_DINHEIRO, VL_CARTAO_CREDITO, VL_TROCO_DINHEIRO) VALUES (GEN_ID(GEN_RECEBER_ID, 1), ?, 2, "
                    "?, ?, 'PARCIAL', ?, ?, ?)",
                    {key, g[0] + g[1] - g[2], ++n, g[0], g[1], g[2]});
        // One more instalment that is not a partial receipt counts for nothing.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, PARCELA, VL_REC_DINHEIRO) "
                "VALUES (GEN_ID(GEN_RECEBER_ID, 1), ?, 2, 99, 99, 99)",
                {key});
        // The return value says whether the sale was rewritten; the query after it checks the
        // stored totals in either case.
        EXPECT_EQ(PesqVendaRecebe::Retotaliza(*st.db->Database(), key, rtl::Currency(c.onRow)), c.written);
        EXPECT_EQ(st.Value("SELECT CAST(TOTAL_BRUTO AS NUMERIC(9,2)) || ':' || CAST(TOTAL_LIQUIDO AS NUMERIC(9,2)) "
                           "|| ':' || CAST(NOTA_TOT_REC_PARCIAL AS NUMERIC(9,2)) || ':' || COALESCE(CAST("
                           "NOTA_TOT_RESTANTE AS NUMERIC(9,2)), '-') FROM VENDA WHERE NOTA_FISCAL = ?",
                           {key})
                      .toString(),
                  c.totals);
        // Recomputes the net from the stored lines and charges, independently of the totals
        // string. It holds only for rewritten sales: the unchanged case keeps its net of 1 against
        // lines worth 80.
        if (c.written) {
            EXPECT_DOUBLE_EQ(
                st.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {key}).toDouble(),
                st.Value("SELECT (SELECT SUM(VL_BRUTO) FROM VENDAITEM I WHERE I.NOTA_FISCAL = V.NOTA_FISCAL AND "
                         "I.QTDECANCELADA IS NULL) - COALESCE(DESCONTO_PRODUTOS, 0) + COALESCE(NOTA_VL_ICMS_SUBST, 0) "
                         "+ COALESCE(NOTA_VL_IPI, 0) + COALESCE(NOTA_VL_FRETE, 0) + COALESCE(NOTA_VL_SEGURO, 0) + "
                         "COALESCE(NOTA_VL_OUTRAS_DESP, 0) FROM VENDA V WHERE NOTA_FISCAL = ?",
                         {key})
                    .toDouble());
        }
    }
}

// "Recebimentos": the keypad without the right, the console on the row's customer and number,
// then the re-total and that one row's daily charges only when the received total moved.
TEST_F(BrowserReceiving, ReceivablesConsoleThenTheRetotal)
{
    // Net total and single line are both 10 and nothing has been received, so the first re-total
    // finds no difference and the later receipt of 4 must leave 6.
    Document(30, "ORÇAMENTO", 50, "BO_ORCAMENTO = 'S', NOTA_TOT_REC_PARCIAL = 0, TOTAL_LIQUIDO = 10");
    st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_BRUTO) VALUES (30, 1, 'ITEM', 1, "
            "10)");
    SalesScreens::TConsoleRequest seen;
    int opened = 0;
    PrincipalScreens::Register("TcadConsultaReceberF", [&](TprincipalF&) {
        // Copied when the console opens, so the checks below see the request as it was at that
        // moment.
        seen = SalesScreens::ConsoleRequest();
        ++opened;
    });
    TpesqVendaF& f = Browser();
    At(f, 30);
    QStringList asked;
    int authoriser = 0;
    // Records what was asked and answers with authoriser, captured by reference: 0 refuses, and
    // changing it to 77 later lets the same button through.
    f.PedeSenha = [&](const QString& right, const QString& title) {
        asked << right + "/" + title;
        return authoriser;
    };
    vcltest::Press(f.btnRecebimentos);
    EXPECT_EQ(asked, QStringList{"RECEBER/CONTAS A RECEBER"});
    EXPECT_EQ(opened, 0) << "refused: no console";
    authoriser = 77;
    int searches = f.Pesquisas;
    vcltest::Press(f.btnRecebimentos);
    // The checks on `seen` mean something only if the console opened, so the test stops here
    // otherwise.
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(f.Pesquisas, searches) << "equal totals: no daily charges recomputed";
    EXPECT_EQ(seen.CustomerCode, 2);
    EXPECT_EQ(seen.NumberFilter, "30");
    EXPECT_EQ(seen.CustomerText, "2-JULIANA PRADO");
    // The sale started without a remaining total, so null shows that the re-total wrote nothing.
    EXPECT_TRUE(st.Value("SELECT NOTA_TOT_RESTANTE FROM VENDA WHERE NOTA_FISCAL = 30").isNull()) << "equal: nothing";
    // A partial receipt taken meanwhile: the totals follow.
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, PARCELA, STATUS, VL_REC_DINHEIRO) "
            "VALUES (GEN_ID(GEN_RECEBER_ID, 1), 30, 2, 4, 1, 'PARCIAL', 4)");
    // Taken again, so only the searches caused by the next press are compared.
    searches = f.Pesquisas;
    vcltest::Press(f.btnRecebimentos);
    // 4 received against 0 on the row counts as a change, so the totals are rewritten: 10 - 4 = 6.
    EXPECT_DOUBLE_EQ(st.Value("SELECT NOTA_TOT_RESTANTE FROM VENDA WHERE NOTA_FISCAL = 30").toDouble(), 6);
    EXPECT_GT(f.Pesquisas, searches) << "that row's daily charges, then the search";
    // The one-row restriction must be lifted again afterwards, or the browser would go on showing
    // a single sale.
    EXPECT_FALSE(f.SomenteUm);
    EXPECT_EQ(f.qryLocaliza->FieldByName("REFERENCIA")->AsInteger(), 30) << "the kept row";
}

// "Saldo Caixa": the registered cash screen, then the browser closes when the user's register is
// closed; "Troco/Retirada", "Venda" and "Controle de OS" open their registered screens.
TEST_F(BrowserReceiving, CashScreensThroughTheRegistry)
{
    Document(30, "VENDA");
    // An open register: it has an opening time, and FECHAMENTO_DATA stays null until the cash
    // screen below fills it in.
    st.Exec("INSERT INTO CAD_FECHAMENTO (FECHAMENTO_CODIGO, USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA) "
            "VALUES (1, 50, 1, CURRENT_TIMESTAMP)");
    QStringList opened;
    bool closeRegister = false;
    PrincipalScreens::Register("TcadCaixaNovoF", [&](TprincipalF&) {
        opened << "TcadCaixaNovoF";
        // The flag is captured by reference, so the same registered screen leaves the register
        // open on its first visit and closes it on the second.
        if (closeRegister) st.Exec("UPDATE CAD_FECHAMENTO SET FECHAMENTO_DATA = CURRENT_TIMESTAMP");
    });
    PrincipalScreens::Register("TcadMovCaixaF.FUNDOS", [&](TprincipalF&) {
        // Notes the flag as it stands when the screen opens, not after the action has finished.
        opened << "TcadMovCaixaF.FUNDOS:" + QString(dadosF->KeepEnterKey ? "S" : "N");
    });
    PrincipalScreens::Register("TcadVendaMercadoF", [&](TprincipalF&) { opened << "TcadVendaMercadoF"; });
    TpesqVendaF& f = Browser();
    f.SaldoCaixa();
    EXPECT_FALSE(f.TimerClose->Enabled()) << "the register is still open";
    closeRegister = true;
    f.SaldoCaixa();
    // The browser does not close inside the action: it arms a timer, which the test fires by hand
    // before checking that the form has gone.
    EXPECT_TRUE(f.TimerClose->Enabled());
    vcltest::FireTimer(f.TimerClose);
    EXPECT_FALSE(f.isVisible());
    // Set to true so that the N recorded below proves TrocoRetirada cleared it before opening the
    // screen.
    dadosF->KeepEnterKey = true;
    f.TrocoRetirada();
    f.Venda();
    // The list is in parentheses because the macro would otherwise split it at its commas.
    EXPECT_EQ(opened, (QStringList{"TcadCaixaNovoF", "TcadCaixaNovoF", "TcadMovCaixaF.FUNDOS:N", "TcadVendaMercadoF"}));
    // No screen was registered for this action, so the notice is expected instead, queued before
    // the call that raises it.
    vcltest::ExpectDialog("A tela \"Controle de OS\" ainda não está disponível.");
    f.ControleOS();
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
}

} // namespace
