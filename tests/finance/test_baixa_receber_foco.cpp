// "Baixar Parcela" driven with the mouse: a click into a payment box puts the cursor there, from
// every box, and the cash typed after a click from "Cartão/Dep." is settled as cash.

#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/receivables/cadBaixaReceberU.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace baixa_receber_foco {

// A click into a box: the window system moves the focus there before the press (the exit handler
// of the box left sees a click), then the press and release.
void ClickInto(TControl* box)
{
    box->Widget()->setFocus(Qt::MouseFocusReason);
    vcltest::Press(box);
}

class BaixaReceberFoco : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        dadosF = st.dados.get();
        st.AddUser(5, "ANA", "SEGREDO");
        st.Exec("UPDATE USUARIOS SET MOV_CAIXA = 'S'");
        dadosF->OpenUsuarios("ANA");
        dadosF->UserCode = 5;
        dadosF->UserLogin = "ANA";
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_CREDITO) VALUES (1, 'MARIA', 0)");
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
                "DT_VENCIMENTO, DT_VENDA, NF, DESCRICAO) VALUES (1, 1, 1, 103.28, 103.28, 'N', '2024-03-15', "
                "'2024-03-01', '100', 'AVULSA')");
        window = std::make_unique<TprincipalF>();
        principalF = window.get();
        BaixaReceberPedido() = {};
        BaixaReceberPedido().RecCodigo = 1;
        BaixaReceberPedido().Origin = "RECEBER MANUAL";
        form = std::make_unique<TcadBaixaReceberF>(nullptr, &st.Db());
        form->Clock = [] { return rtl::EncodeDate(2024, 3, 15) + 0.5; };
        vcltest::ShowForm(form.get());
    }
    void TearDown() override
    {
        form.reset();
        BaixaReceberPedido() = {};
        principalF = nullptr;
        window.reset();
        vcltest::TScreenTest::TearDown();
    }
    TFinanceStation st;
    std::unique_ptr<TprincipalF> window;
    std::unique_ptr<TcadBaixaReceberF> form;
};

TEST_F(BaixaReceberFoco, AClickPutsTheCursorInTheBoxClickedFromEveryBox)
{
    const std::vector<TEdit*> boxes{form->edtDinheiro, form->edtBanco,   form->edtBoleto,
                                    form->edtAparelho, form->edtPermuta, form->edtCredito};
    for (TEdit* from : boxes) {
        if (!from->Widget()->isVisible() || !from->Enabled()) continue;
        for (TEdit* to : boxes) {
            if (to == from || !to->Widget()->isVisible() || !to->Enabled()) continue;
            SCOPED_TRACE((from->Name() + " -> " + to->Name()).toStdString());
            ClickInto(from);
            ASSERT_TRUE(from->Widget()->hasFocus());
            ClickInto(to);
            EXPECT_TRUE(to->Widget()->hasFocus())
                << "foco em "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                : std::string("nenhum"));
        }
    }
    vcltest::Verify();
}

// From "Cartão/Dep." left empty a click into "Dinheiro*": the amount typed there is cash in the
// register, and nothing goes to the bank account as a boleto.
TEST_F(BaixaReceberFoco, CashTypedAfterAClickFromTheCardBoxIsSettledAsCash)
{
    form->edtBanco->SetFocus();
    vcltest::Type(form->edtBanco, "0");
    ClickInto(form->edtDinheiro);
    ASSERT_TRUE(form->edtDinheiro->Widget()->hasFocus());
    form->edtDinheiro->SetText("");
    vcltest::Type(form->edtDinheiro, "103,28");
    vcltest::ExpectDialog("Parcela Baixada com Sucesso!");
    vcltest::Press(form->btnBaixar);
    vcltest::Verify();
    EXPECT_TRUE(form->Settled);
    EXPECT_DOUBLE_EQ(st.Value("SELECT SUM(CREDITO) FROM CAIXA").toDouble(), 103.28);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO").toInt(), 0);
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA FROM RECEBER WHERE REC_CODIGO = 1").toString(), "S");
}

// Letters in an amount box are no amount: leaving the box, by a click into another or by Tab from
// the card box (whose own exit moves on to "Boleto:"), is refused with the message and the cursor
// goes back into the box, its text kept; BAIXAR with the letters settles nothing.
TEST_F(BaixaReceberFoco, LettersInAnAmountBoxAreRefusedAndTheFocusStaysInIt)
{
    struct TCase {
        const char* name;
        TEdit* TcadBaixaReceberF::*box;
        TEdit* TcadBaixaReceberF::*next; // null: Tab
    };
    const TCase cases[] = {
        {"dinheiro clicando no cartao", &TcadBaixaReceberF::edtDinheiro, &TcadBaixaReceberF::edtBanco},
        {"cartao clicando no dinheiro", &TcadBaixaReceberF::edtBanco, &TcadBaixaReceberF::edtDinheiro},
        {"cartao com Tab", &TcadBaixaReceberF::edtBanco, nullptr},
        {"boleto clicando no cartao", &TcadBaixaReceberF::edtBoleto, &TcadBaixaReceberF::edtBanco},
        {"juros clicando no dinheiro", &TcadBaixaReceberF::edtJuros, &TcadBaixaReceberF::edtDinheiro},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TEdit* box = form.get()->*c.box;
        ClickInto(box);
        box->SetText("");
        vcltest::Type(box, "cem");
        vcltest::ExpectDialog(QString::fromUtf8("Valor inválido!"));
        if (c.next) ClickInto(form.get()->*c.next);
        else vcltest::PressKey(box, VK_TAB);
        vcltest::Verify();
        EXPECT_TRUE(box->Widget()->hasFocus())
            << "foco em "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                            : std::string("nenhum"));
        EXPECT_EQ(box->Text(), "cem");
        box->SetText("0,00");
    }
    form->edtDinheiro->SetFocus();
    form->edtDinheiro->SetText("");
    vcltest::Type(form->edtDinheiro, "cem");
    vcltest::ExpectDialog(QString::fromUtf8("Valor inválido!"));
    form->btnBaixar->Click();
    vcltest::Verify();
    EXPECT_FALSE(form->Settled);
    EXPECT_TRUE(form->edtDinheiro->Widget()->hasFocus());
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA").toInt(), 0);
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA FROM RECEBER WHERE REC_CODIGO = 1").toString(), "N");
}

} // namespace baixa_receber_foco
