// The sale screen's save of a sale due today opens the settlement on the stored instalment, and
// the settlement writes the payment text on the stored sale.

#include "SaleScreenDocument.h"
#include "finance/receivables/cadBaixaReceberU.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "tests/sales/SalesFixture.h"

#include <gtest/gtest.h>

namespace baixa_receber_venda {

// Prepares a sale that can be saved and settled by the user CAIXA. The base fixture is set up and
// logged in first, then rows are changed in the database and the affected datasets read again,
// because data already loaded would not show the changes.
class BaixaDaVenda : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        // The permission is written before OpenUsuarios below, so the user row read there already
        // carries it.
        st.Exec("UPDATE USUARIOS SET BAIXA_RECEBER = 'S' WHERE CODIGO = 50");
        dadosF->OpenUsuarios("CAIXA");
        dadosF->UserCode = 50;
        Business("COMÉRCIO");
        st.Exec("UPDATE EMPRESA SET CRT = '3'");
        // The company row may already be open from before the update; closing and positioning it
        // again makes the new CRT visible to the screens.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        st.Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_ESTOQUE_FISCAL_SN) VALUES ('5.102', 'S', 'S')");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, VL_VENDA, STATUS, QT_ESTOQUE) VALUES (1, 'CANETA', "
                "10, 'ATIVO', 10)");
    }
};

TEST_F(BaixaDaVenda, TheSaveOfASaleDueTodaySettlesItsStoredInstalment)
{
    cadBaixaReceberU::RegisterScreen();
    const QDate kDue(2026, 3, 10);
    // Holds the current day at the due date while the object lives. It is created before the
    // screen so that the sale and the instalment fall on the same day.
    const TFixedDay today(kDue);
    TcadVendaF& f = Screen();
    vcltest::ShowForm(&f);
    OneLineDocument(f, "5.102");
    // The instalment is written directly to the screen's table. Its key comes from the receivables
    // generator, advanced by one so that the number is not handed out again, and NOTA_FISCAL ties
    // it to the header being edited.
    CadVendaDinheiroEscrita::Acrescenta(*f.tbParcelas, [&](TDataSet& r) {
        r.FieldByName("REC_CODIGO")
            ->SetAsInteger(st.Value("SELECT GEN_ID(GEN_RECEBER_ID, 1) FROM RDB$DATABASE").toInt());
        r.FieldByName("NOTA_FISCAL")->SetValue(f.tbClientes->FieldByName("NOTA_FISCAL")->Value());
        r.FieldByName("PARCELA")->SetAsInteger(1);
        r.FieldByName("VL_PARCELA")->SetAsFloat(20);
        r.FieldByName("STATUS")->SetAsString("");
        r.FieldByName("DT_VENCIMENTO")->SetValue(QDateTime(kDue, QTime(0, 0)));
    });
    WriteHeader(*f.tbClientes, "FORMA_PAGAMENTO", QStringLiteral("À VISTA"));
    // The row bypassed the screen's own entry, so the label with the instalments' sum is set by
    // hand to match the remaining amount before saving.
    f.lblSomaParcelas->SetCaption(f.edtRestante->Text());

    vcltest::ExpectModal<TcadBaixaReceberF>([](TcadBaixaReceberF& b) {
        EXPECT_EQ(b.Origin, "VENDA");
        EXPECT_EQ(b.edtReceber->Text(), "20,00");
        EXPECT_FALSE(b.edtJuros->Enabled());
        EXPECT_FALSE(b.edtDescR->Enabled());
        vcltest::ExpectDialog("Parcela Baixada com Sucesso!");
        vcltest::Press(b.btnBaixar);
        EXPECT_TRUE(b.Settled);
        // Queued last inside the callback, because the sale's own message comes after the
        // settlement has closed and answers are consumed in order.
        vcltest::ExpectDialog("Venda Salva com Sucesso!");
    });
    f.btnSalvarClick(nullptr);
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA FROM RECEBER").toString(), "S");
    EXPECT_EQ(st.Value("SELECT NOTA_FORMAPGTO FROM VENDA").toString(), "DINHEIRO");
    // Exactly the instalment's 20 enters the cash book, so saving the sale did not credit it a
    // second time.
    EXPECT_DOUBLE_EQ(st.Value("SELECT SUM(CREDITO) FROM CAIXA").toDouble(), 20);
}

} // namespace baixa_receber_venda
