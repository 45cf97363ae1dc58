// The partial payment of a table bill on a real database: the moves and their rounding, the
// division, the confirmation handed to the point of sale, the paid lines marked after a recorded
// payment, and the undoing of a receipt in one transaction.

#include "PosFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "pos/CheckoutScreens.h"
#include "pos/cadFecharVendaU.h"
#include "pos/cadFinalVendaU.h"
#include "pos/cadQtdeU.h"
#include "pos/cadRecebParcialU.h"
#include "pos/cadVendaMercadoHooks.h"

namespace RPR = cadRecebParcialRules;
using rtl::Currency;

TEST(PartialPaymentRules, MovesSplitsAndDivisions)
{
    // 3 units of 20,00 with 0,10 off the line: shown 19,97, total 59,90.
    const RPR::TRow line = RPR::FromLine("ARROZ", 3, 20, 0.10, 3, "UN", 7, 11, "");
    EXPECT_EQ(RPR::Cells(line), (QStringList{"ARROZ", "3", "19,97", "59,90", "UN", "7", "11", "", "-0,01"}));
    EXPECT_TRUE(RPR::AsksQuantity(line));
    struct {
        double Moved;
        const char* RestTotal;
        const char* MovedTotal;
        const char* Amount;
    } splits[] = {{1, "39,94", "19,96", "19,97"}, {2, "19,97", "39,93", "39,94"}, {0.33, "53,32", "6,58", "6,59"}};
    for (const auto& s : splits) {
        const RPR::TSplit split = RPR::Split(line, s.Moved);
        EXPECT_EQ(RPR::Cells(split.Rest)[3], s.RestTotal) << s.Moved;
        EXPECT_EQ(RPR::Cells(split.Moved)[3], s.MovedTotal) << s.Moved;
        EXPECT_EQ(split.Rest.Total + split.Moved.Total, line.Total) << s.Moved;
        EXPECT_EQ(split.Amount, RPR::ParseAmount(s.Amount)) << s.Moved;
        EXPECT_EQ(split.Rest.Mark, "A");
        EXPECT_EQ(split.Moved.Mark, "N");
        // The cells read back as they were written.
        EXPECT_EQ(RPR::Cells(RPR::FromCells(RPR::Cells(split.Moved))), RPR::Cells(split.Moved));
    }
    // A "KG" line, a single unit and a fraction move whole.
    EXPECT_FALSE(RPR::AsksQuantity(RPR::FromLine("QUEIJO", 3, 30, 0, 3, "KG", 7, 12, "")));
    EXPECT_FALSE(RPR::AsksQuantity(RPR::FromLine("PAO", 1, 1, 0, 1, "UN", 7, 13, "")));
    EXPECT_FALSE(RPR::AsksQuantity(RPR::FromLine("PAO", 2.5, 1, 0, 2.5, "UN", 7, 13, "")));
    EXPECT_DOUBLE_EQ(RPR::Share(1, 3), 0.33);
    EXPECT_DOUBLE_EQ(RPR::Share(5, 2), 2.5);
    EXPECT_EQ(RPR::Division(Currency(100), 3), Currency(33.33));
    EXPECT_EQ(RPR::Division(Currency(100), 1), Currency());
    EXPECT_EQ(RPR::Division(Currency(100), 0), Currency());
    EXPECT_EQ(RPR::WaiterFee(Currency(85.5), 10), Currency(8.55));
    // The received value.
    EXPECT_EQ(RPR::ParseAmount("1.234,5"), Currency(1234.5));
    EXPECT_FALSE(RPR::ParseAmount(""));
    EXPECT_FALSE(RPR::ParseAmount("12,3,4"));
    EXPECT_EQ(RPR::Decide(Currency(40), Currency(40)), RPR::TConfirm::Full);
    EXPECT_EQ(RPR::Decide(Currency(0), Currency(40)), RPR::TConfirm::Zero);
    EXPECT_EQ(RPR::Decide(Currency(10), Currency(40)), RPR::TConfirm::Partial);
    // Only the rows moved now are paid lines, up to the first blank one.
    RPR::TRow earlier = line;
    earlier.Mark = "X";
    const RPR::TSplit s = RPR::Split(line, 1);
    const auto paid = RPR::PaidLines({earlier, s.Moved, RPR::TRow{}, line});
    ASSERT_EQ(paid.size(), 1);
    EXPECT_EQ(paid[0].Sale, 7);
    EXPECT_EQ(paid[0].Item, 11);
    EXPECT_DOUBLE_EQ(paid[0].Quantity, 1);
    EXPECT_EQ(RPR::PaymentKind(0, 0, 5, 5), "DÉBITO");
    EXPECT_EQ(RPR::PaymentKind(0, 0, 0, 0), "OUTROS");
}

namespace {

class PosPartialTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        Product(7, 777, "", "QUEIJO KG", 30.0, 50);
        st.Exec("UPDATE PRODUTOS SET UNIDADE = 'KG' WHERE COD_PRODUTO = 7");
        CheckoutScreens::RegisterScreens();
        PrincipalHooks::Keypad() = [this](const QString& right, const QString& text) {
            asked << right + "/" + text;
            if (refuse) return true;
            dadosF->AuthorisingUserCode = 60;
            return false;
        };
    }
    void TearDown() override
    {
        PrincipalHooks::Reset();
        cadVendaMercadoHandOver::Partial() = {};
        cadVendaMercadoHandOver::Checkout() = {};
        PosTest::TearDown();
    }
    // A table bill: 3 rice with 0,10 off the line (59,90), 0,5 KG of cheese (15,00), 1 beans (8,50).
    void Bill()
    {
        Open();
        Ring("45", "3");
        Ring("777", "0,5");
        Ring("10001");
        st.Exec("UPDATE VENDAITEM SET DESCONTO = 0.10, VL_VENDIDO = 59.90 WHERE COD_PRODUTO = 1");
        st.Exec("UPDATE VENDA SET TOTAL_LIQUIDO = 83.40, NOTA_TOT_RESTANTE = 83.40, NOTA_TOT_REC_PARCIAL = 0 WHERE "
                "NOTA_FISCAL = ?",
                {screen->CurrentSale()});
        screen->tbVendaMercado->Refresh();
    }
    int Item(int product)
    {
        return st.Value("SELECT COD_VENDAITEM FROM VENDAITEM WHERE COD_PRODUTO = ?", {product}).toInt();
    }
    // F6 with a script on the screen.
    void OnScreen(std::function<void(TcadRecebParcialF&)> script)
    {
        vcltest::ExpectModal<TcadRecebParcialF>([script](TcadRecebParcialF& f) {
            script(f);
            if (f.Visible()) f.Close();
        });
        screen->RecebimentoParcial();
        vcltest::Verify();
    }
    static void Keypad(const QString& caption, const QString& value)
    {
        vcltest::ExpectModal<TcadQtdeF>([caption, value](TcadQtdeF& k) {
            EXPECT_EQ(k.Label9->Caption(), caption);
            k.FlatEdit3->SetText(value);
            k.btnOK->Click();
        });
    }
    // A payment recorded earlier: receipt 77 of 20,00 paying 1 rice, with its cash and bank rows.
    void EarlierReceipt()
    {
        const int sale = screen->CurrentSale();
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, RECTO_CODIGO, NOTA_FISCAL, VL_PARCELA, VL_REC_DINHEIRO, QUEMPAGOU, "
                "BO_RECEBIDA) "
                "VALUES (900, 77, ?, 12, 12, 'JOAO', 'S')",
                {sale});
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, RECTO_CODIGO, NOTA_FISCAL, VL_PARCELA, VL_CARTAO_CREDITO, "
                "BO_RECEBIDA) VALUES (901, 77, ?, 8, 8, 'S')",
                {sale});
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, RECTO_CODIGO, NOTA_FISCAL, CREDITO) VALUES (500, 77, ?, 12)", {sale});
        st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, RECTO_CODIGO, NOTA_FISCAL, CREDITO) VALUES (600, 77, ?, 8)",
                {sale});
        st.Exec("UPDATE VENDAITEM SET QTDE_PAGA = 1, RECTO_CODIGO = 77 WHERE COD_PRODUTO = 1");
        st.Exec("UPDATE VENDA SET NOTA_TOT_REC_PARCIAL = 20, NOTA_TOT_RESTANTE = 63.40 WHERE NOTA_FISCAL = ?", {sale});
        screen->tbVendaMercado->Refresh();
    }
    int Count(const QString& table)
    {
        return st.Value("SELECT COUNT(*) FROM " + table + " WHERE RECTO_CODIGO = 77").toInt();
    }

    QStringList asked;
    bool refuse = false;
};

} // namespace

TEST_F(PosPartialTest, MovingLinesAndPartsOfLines)
{
    Bill();
    OnScreen([&](TcadRecebParcialF& f) {
        EXPECT_EQ(f.Caption(), " Parcial");
        EXPECT_EQ(f.lblConta->Caption(), "Total Conta: R$ 83,40");
        EXPECT_EQ(f.lblPago->Caption(), "Total Pago: R$ 0,00");
        ASSERT_EQ(f.Rows(f.StringGrid1).size(), 3);
        // 3 units moving 1: "A" 2 stays, "N" 1 goes, the totals add up to the line's.
        Keypad("Qtde. Transferida", "1");
        ASSERT_TRUE(f.MoveRow(f.StringGrid1, 1));
        auto unpaid = f.Rows(f.StringGrid1);
        auto paid = f.Rows(f.StringGrid2);
        ASSERT_EQ(paid.size(), 1);
        EXPECT_EQ(unpaid[0].Mark, "A");
        EXPECT_EQ(unpaid[0].Qtde, 2);
        EXPECT_EQ(paid[0].Mark, "N");
        EXPECT_EQ(paid[0].Qtde, 1);
        EXPECT_EQ(unpaid[0].Total + paid[0].Total, Currency(59.90));
        EXPECT_EQ(f.FlatEdit2->Text(), "19,97");
        // A "KG" line moves whole, without a question.
        ASSERT_TRUE(f.MoveRow(f.StringGrid1, 2));
        EXPECT_EQ(f.Rows(f.StringGrid1).size(), 2);
        EXPECT_EQ(f.FlatEdit2->Text(), "34,97");
        // Back again: the amount follows.
        ASSERT_TRUE(f.MoveRow(f.StringGrid2, 2));
        EXPECT_EQ(f.FlatEdit2->Text(), "19,97");
        // 1 unit among 3 people moves 0,33.
        Keypad("Quantidade", "3");
        f.StringGrid1->SetRow(2);
        f.Dividir1->Click();
        paid = f.Rows(f.StringGrid2);
        ASSERT_EQ(paid.size(), 2);
        EXPECT_DOUBLE_EQ(paid[1].Qtde, 0.33);
        EXPECT_EQ(paid[1].Servico, "FEIJAO");
        vcltest::SavePng(&f, "recebimento_parcial");
        // 0 people is refused and nothing moves.
        Keypad("Quantidade", "0");
        vcltest::ExpectDialog("Quantidade inválida!");
        f.Dividir1->Click();
        EXPECT_EQ(f.Rows(f.StringGrid2).size(), 2);
        // Everything moved: the received value stops at the remaining bill.
        Keypad("Qtde. Transferida", "2");
        f.MoveRow(f.StringGrid1, 1);
        while (!f.Rows(f.StringGrid1).isEmpty()) f.MoveRow(f.StringGrid1, 1);
        EXPECT_GT(f.SelectedAmount, f.RemainingAmount);
        EXPECT_EQ(f.FlatEdit2->Text(), "83,40");
    });
}

TEST_F(PosPartialTest, ConfirmingHandsTheAmountAndThePaidLines)
{
    Bill();
    // Nothing registered as the checkout yet: a stand-in that records the payment as the checkout
    // would, or abandons it.
    bool record = true;
    PrincipalScreens::Register("TcadFecharVendaF", [&](TprincipalF&) {
        auto& c = cadVendaMercadoHandOver::Checkout();
        EXPECT_TRUE(c.HideNoCharge);
        if (!record) return;
        const auto& p = cadVendaMercadoHandOver::Partial();
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, RECTO_CODIGO, NOTA_FISCAL, VL_PARCELA, BO_RECEBIDA, QUEMPAGOU) "
                "VALUES (950, 88, ?, ?, 'S', ?)",
                {screen->CurrentSale(), p.Amount.ToDouble(), p.Payer});
        st.Exec("UPDATE VENDA SET NOTA_TOT_REC_PARCIAL = ?, NOTA_TOT_RESTANTE = 83.40 - ? WHERE NOTA_FISCAL = ?",
                {p.Amount.ToDouble(), p.Amount.ToDouble(), screen->CurrentSale()});
        c.Paid = true;
        c.ReceiptCode = 88;
    });
    // The exact remainder is a full payment: no paid lines.
    OnScreen([&](TcadRecebParcialF& f) {
        Keypad("Qtde. Transferida", "1");
        f.MoveRow(f.StringGrid1, 1);
        f.FlatEdit2->SetText("83,40");
        f.FlatButton1->Click();
        EXPECT_TRUE(f.FullPayment);
        EXPECT_TRUE(f.PaidLines.isEmpty());
        record = false;
    });
    EXPECT_TRUE(cadVendaMercadoHandOver::Partial().FullPayment);
    EXPECT_TRUE(cadVendaMercadoHandOver::Partial().PaidLines.isEmpty());
    // An abandoned checkout writes nothing.
    OnScreen([&](TcadRecebParcialF& f) {
        Keypad("Qtde. Transferida", "1");
        f.MoveRow(f.StringGrid1, 1);
        f.FlatButton1->Click();
    });
    EXPECT_TRUE(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE QTDE_PAGA IS NOT NULL").toInt() == 0);
    // Refusals keep the screen open.
    record = true;
    OnScreen([&](TcadRecebParcialF& f) {
        f.FlatEdit2->SetText("");
        vcltest::ExpectDialog("Valor inválido!");
        f.FlatButton1->Click();
        f.FlatEdit2->SetText("0");
        vcltest::ExpectDialog("O valor deve ser maior que zero!");
        f.FlatButton1->Click();
        f.FlatEdit2->SetText("90");
        vcltest::ExpectDialog("Tem certeza que o valor é maior que o valor da comanda?", mrNo);
        f.FlatButton1->Click();
        EXPECT_TRUE(f.Visible());
        // Part of the bill: 1 rice and the cheese.
        Keypad("Qtde. Transferida", "1");
        f.MoveRow(f.StringGrid1, 1);
        f.MoveRow(f.StringGrid1, 2);
        f.FlatEdit1->SetText("MARIA");
        f.FlatButton1->Click();
        // The amount counts the shown unit price of the part moved (19,97), not its rounded total.
        EXPECT_EQ(f.PartialAmount, Currency(34.97));
    });
    EXPECT_DOUBLE_EQ(st.Value("SELECT QTDE_PAGA FROM VENDAITEM WHERE COD_PRODUTO = 1").toDouble(), 1);
    EXPECT_DOUBLE_EQ(st.Value("SELECT QTDE_PAGA FROM VENDAITEM WHERE COD_PRODUTO = 7").toDouble(), 0.5);
    EXPECT_EQ(st.Value("SELECT RECTO_CODIGO FROM VENDAITEM WHERE COD_PRODUTO = 7").toInt(), 88);
    EXPECT_TRUE(st.Value("SELECT QTDE_PAGA FROM VENDAITEM WHERE COD_PRODUTO = 3").isNull());
    EXPECT_EQ(st.Value("SELECT QUEMPAGOU FROM RECEBER WHERE REC_CODIGO = 950").toString(), "MARIA");
    EXPECT_DOUBLE_EQ(Sale("NOTA_TOT_REC_PARCIAL").toDouble(), 34.97);
    // Reopened, the paid lines sit on the paid side and cannot move back.
    OnScreen([&](TcadRecebParcialF& f) {
        const auto paid = f.Rows(f.StringGrid2);
        ASSERT_EQ(paid.size(), 2);
        EXPECT_EQ(paid[0].Mark, "X");
        EXPECT_FALSE(f.MoveRow(f.StringGrid2, 1));
        EXPECT_EQ(f.Rows(f.StringGrid1).size(), 2); // 2 rice and the beans
        EXPECT_EQ(f.lblPago->Caption(), "Total Pago: R$ 34,97");
    });
}

TEST_F(PosPartialTest, UndoingAReceipt)
{
    Station("ECF_TOUCH = 'S', ECF_COMISSAO = 'S', ECF_TAXA = 10");
    Bill();
    EarlierReceipt();
    // Refused without the right and without the keypad.
    refuse = true;
    OnScreen([&](TcadRecebParcialF& f) {
        // Touch rows.
        EXPECT_EQ(f.StringGrid1->DefaultRowHeight(), 45);
        EXPECT_EQ(f.StringGrid2->DefaultRowHeight(), 45);
        // The waiter fee joins the bill; the bill divided over the whole table or what is left.
        EXPECT_EQ(f.lblConta->Caption(), "Total Conta: R$ 91,74");
        EXPECT_EQ(f.lblRestante->Caption(), "Total Restante: R$ 71,74");
        EXPECT_EQ(f.lblPago->Caption(), "Total Pago: R$ 20,00");
        f.FlatEdit24->SetText("2");
        f.btnMais->Click();
        EXPECT_EQ(f.FlatEdit2->Text(), "30,58");
        f.rbRestante->SetChecked(true);
        EXPECT_EQ(f.FlatEdit2->Text(), "23,91");
        f.btnMenos->Click();
        f.btnMenos->Click();
        EXPECT_EQ(f.FlatEdit24->Text(), "1");
        EXPECT_EQ(f.FlatEdit2->Text(), "0,00");
        f.FlatEdit24->SetText("");
        f.DivideConta();
        EXPECT_EQ(f.FlatEdit24->Text(), "0");
        EXPECT_EQ(f.FlatEdit2->Text(), "0,00");
        EXPECT_EQ(f.DBGrid1->Cells(1, 1), "DINHEIRO");
        EXPECT_EQ(f.DBGrid1->Cells(1, 2), "CRÉDITO");
        EXPECT_EQ(f.DBGrid1->Cells(2, 1), "JOAO");
        f.DBGrid1->SetRow(1);
        vcltest::ExpectDialog("Tem certeza que deseja desfazer?", mrYes);
        f.DesfazerRecebimento1->Click();
    });
    EXPECT_EQ(asked.last(), "EXCLUIR_RECEBER/DESFAZER RECEBIMENTO PARCIAL");
    EXPECT_EQ(Count("RECEBER"), 2);
    // A fault in the middle leaves every row in place.
    refuse = false;
    st.db->Database()->ExecDirect("CREATE EXCEPTION E_TESTE_BANCO 'banco bloqueado'");
    st.db->Database()->ExecDirect(
        "CREATE TRIGGER T_TESTE_BANCO FOR CAIXA_BANCO BEFORE DELETE AS BEGIN EXCEPTION E_TESTE_BANCO; END");
    OnScreen([&](TcadRecebParcialF& f) {
        f.DBGrid1->SetRow(1);
        vcltest::ExpectDialog("Tem certeza que deseja desfazer?", mrYes);
        vcltest::ExpectDialog("banco bloqueado");
        f.DesfazerRecebimento1->Click();
    });
    EXPECT_EQ(Count("RECEBER"), 2);
    EXPECT_EQ(Count("CAIXA"), 1);
    EXPECT_EQ(Count("CAIXA_BANCO"), 1);
    EXPECT_DOUBLE_EQ(st.Value("SELECT QTDE_PAGA FROM VENDAITEM WHERE COD_PRODUTO = 1").toDouble(), 1);
    EXPECT_DOUBLE_EQ(Sale("NOTA_TOT_REC_PARCIAL").toDouble(), 20);
    // With the supervisor's consent all of it goes together.
    st.db->Database()->ExecDirect("DROP TRIGGER T_TESTE_BANCO");
    OnScreen([&](TcadRecebParcialF& f) {
        f.DBGrid1->SetRow(1);
        vcltest::ExpectDialog("Tem certeza que deseja desfazer?", mrYes);
        vcltest::ExpectDialog("Removido com Sucesso!");
        f.DesfazerRecebimento1->Click();
        EXPECT_EQ(f.lblPago->Caption(), "Total Pago: R$ 0,00");
        EXPECT_EQ(f.Rows(f.StringGrid2).size(), 0);
    });
    EXPECT_EQ(Count("RECEBER"), 0);
    EXPECT_EQ(Count("CAIXA"), 0);
    EXPECT_EQ(Count("CAIXA_BANCO"), 0);
    EXPECT_TRUE(st.Value("SELECT QTDE_PAGA FROM VENDAITEM WHERE COD_PRODUTO = 1").isNull());
    EXPECT_DOUBLE_EQ(Sale("NOTA_TOT_REC_PARCIAL").toDouble(), 0);
    EXPECT_DOUBLE_EQ(Sale("NOTA_TOT_RESTANTE").toDouble(), 83.40);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_LOG WHERE LOG_TIPO = 'DESFAZER RECEBIMENTO PARCIAL' AND LOG_VALOR = "
                       "20 AND USUARIO_CODIGO = 50 "
                       "AND LOG_DESCRICAO LIKE '%77%AUTORIZOU 60'")
                  .toInt(),
              1);
    // The point of sale shows the totals that returned.
    EXPECT_NEAR(screen->tbVendaMercado->FieldByName("NOTA_TOT_RESTANTE")->AsFloat(), 83.40, 0.001);
}

// A part of the bill paid through the real checkout: the moved lines carry the payment, the sale
// stays open with the part received, and the payer is on the payment row.
TEST_F(PosPartialTest, APartOfTheBillThroughTheRealCheckout)
{
    Bill();
    const int sale = screen->CurrentSale();
    OnScreen([&](TcadRecebParcialF& f) {
        Keypad("Qtde. Transferida", "1");
        f.MoveRow(f.StringGrid1, 1);
        f.MoveRow(f.StringGrid1, 2);
        f.FlatEdit1->SetText("MARIA");
        vcltest::ExpectModal<TcadFecharVendaF>([](TcadFecharVendaF& c) {
            c.Rows()->FieldByName("VL_REC_DINHEIRO")->SetAsCurrency(50);
            c.calcula();
            c.FlatButton13->Click();
            EXPECT_TRUE(c.SaleRecorded);
        });
        // The end-of-sale screen follows, and leaves the bill open behind it.
        vcltest::ExpectModal<TcadFinalVendaF>([](TcadFinalVendaF& e) { EXPECT_TRUE(e.In.PartialPayment); });
        f.FlatButton1->Click();
    });
    EXPECT_EQ(screen->CurrentSale(), sale);
    const QVariant receipt = st.Value("SELECT MAX(RECTO_CODIGO) FROM RECEBER WHERE NOTA_FISCAL = ?", {sale});
    ASSERT_FALSE(receipt.isNull());
    EXPECT_DOUBLE_EQ(st.Value("SELECT QTDE_PAGA FROM VENDAITEM WHERE COD_PRODUTO = 1").toDouble(), 1);
    EXPECT_DOUBLE_EQ(st.Value("SELECT QTDE_PAGA FROM VENDAITEM WHERE COD_PRODUTO = 7").toDouble(), 0.5);
    for (int product : {1, 7})
        EXPECT_EQ(st.Value("SELECT RECTO_CODIGO FROM VENDAITEM WHERE COD_PRODUTO = ?", {product}).toInt(),
                  receipt.toInt())
            << product;
    EXPECT_TRUE(st.Value("SELECT QTDE_PAGA FROM VENDAITEM WHERE COD_PRODUTO = 3").isNull());
    EXPECT_DOUBLE_EQ(st.Value("SELECT NOTA_TOT_REC_PARCIAL FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toDouble(),
                     34.97);
    EXPECT_EQ(st.Value("SELECT COALESCE(FORMA_PAGAMENTO, '') FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toString(), "");
    EXPECT_EQ(st.Value("SELECT QUEMPAGOU FROM RECEBER WHERE RECTO_CODIGO = ? AND NOTA_FISCAL = ?", {receipt, sale})
                  .toString(),
              "MARIA");
}
