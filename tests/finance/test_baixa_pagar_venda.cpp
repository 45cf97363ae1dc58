// The sale screen's save of a purchase paid at once opens the payable settlement on the stored
// instalment with the screen's presets, and the settlement pays it in cash.

#include "SaleScreenDocument.h"
#include "finance/payables/cadBaixaPagarU.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "tests/sales/SalesFixture.h"

#include <gtest/gtest.h>

namespace baixa_pagar_venda {

// Saves a purchase (ENTRADA) through the sale screen and follows that save into the modal payable
// settlement it opens. The fixture sets up the user, company, CFOP and product; the test then
// builds a one-line document, puts an instalment of 20 in tbPagar and marks the sale À VISTA. The
// checks on the settlement are registered before the save, because the modal opens and closes
// inside btnSalvarClick. The queries after the click read back the stored instalment and its cash
// movement, linked by PGTO_CODIGO.
class BaixaDaCompra : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        st.Exec("UPDATE USUARIOS SET BAIXA_RECEBER = 'S' WHERE CODIGO = 50");
        dadosF->OpenUsuarios("CAIXA");
        dadosF->UserCode = 50;
        Business("COMÉRCIO");
        st.Exec("UPDATE EMPRESA SET CRT = '3'");
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        st.Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_ESTOQUE_FISCAL_SN) VALUES ('1.102', 'S', 'S')");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, VL_VENDA, STATUS, QT_ESTOQUE) VALUES (1, 'CANETA', "
                "10, 'ATIVO', 10)");
    }
};

TEST_F(BaixaDaCompra, TheSaveOfAPurchaseDueTodaySettlesItsStoredInstalment)
{
    cadBaixaPagarU::RegisterScreen();
    const QDate kDue(2026, 3, 10);
    // The day is fixed to the instalment's due date, so the purchase counts as due today and
    // DiasAtraso comes out as 0 whatever day the test runs.
    const TFixedDay today(kDue);
    TcadVendaF& f = Screen();
    vcltest::ShowForm(&f);
    WriteHeader(*f.tbClientes, "ENTRADA_SAIDA", QStringLiteral("ENTRADA"));
    OneLineDocument(f, "1.102");
    LinhasAltera(*f.tbVendaItem, &f.Linhas,
                 {{f.tbVendaItem->FieldByName("COD_VENDAITEM")->Value(), {{"COD_CFOP", "1.102"}}}}, false);
    f.tbParcelas->CancelUpdates();
    // The key is drawn before the row is appended, so the modal handler and the final queries can
    // name the same instalment.
    const int key = st.Value("SELECT GEN_ID(GEN_PARCELASPAGAR_ID, 1) FROM RDB$DATABASE").toInt();
    CadVendaDinheiroEscrita::Acrescenta(*f.tbPagar, [&](TDataSet& r) {
        r.FieldByName("CD_CONTASPAGAR")->SetAsInteger(key);
        r.FieldByName("NOTA_FISCAL")->SetValue(f.tbClientes->FieldByName("NOTA_FISCAL")->Value());
        r.FieldByName("NR_PARCELA")->SetAsInteger(1);
        r.FieldByName("VLR_PARCELA")->SetAsFloat(20);
        r.FieldByName("COD_DEPARTAMENTO")->SetAsInteger(1);
        r.FieldByName("DT_VENCIMENTO")->SetValue(QDateTime(kDue, QTime(0, 0)));
    });
    WriteHeader(*f.tbClientes, "FORMA_PAGAMENTO", QStringLiteral("À VISTA"));

    vcltest::ExpectModal<TcadBaixaPagarF>([key](TcadBaixaPagarF& b) {
        // The settlement's own day, that of the sale's.
        b.Clock = [] { return rtl::EncodeDate(2026, 3, 10) + 0.5; };
        ASSERT_EQ(b.Instalments.size(), 1);
        EXPECT_EQ(b.Instalments.first().Chave, key);
        EXPECT_FALSE(b.OpenedFromConsole || b.OpenedFromEntryForm || b.AutoConfirm || b.AlterationMode);
        EXPECT_EQ(b.BaseAmount, rtl::Currency(20));
        EXPECT_EQ(b.DiasAtraso, 0);
        EXPECT_EQ(b.Departamento, 1);
        EXPECT_EQ(b.edtPagar->Text(), "20,00");
        EXPECT_EQ(b.edtDinheiro->Text(), "20,00");
        vcltest::ExpectDialog("Parcela Baixada com Sucesso!");
        vcltest::Press(b.btnBaixar);
        EXPECT_TRUE(b.Settled);
        // Queued from inside the handler because the save's own message comes after the
        // settlement's, once the modal has closed.
        vcltest::ExpectDialog("Compra Salva com Sucesso!");
    });
    f.btnSalvarClick(nullptr);
    EXPECT_EQ(vcltest::ShownModalForms().count("TcadBaixaPagarF"), 1);
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = ?", {key}).toString(), "S");
    // A null PGTO_CODIGO would read as 0 here, so the check for more than 0 proves the link was
    // written before the cash sum relies on it.
    const int pgto = st.Value("SELECT PGTO_CODIGO FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = ?", {key}).toInt();
    EXPECT_GT(pgto, 0);
    EXPECT_DOUBLE_EQ(
        st.Value("SELECT SUM(DEBITO) FROM CAIXA WHERE PGTO_CODIGO = ? AND FORMAPGTO = 'DINHEIRO'", {pgto}).toDouble(),
        20);
}

} // namespace baixa_pagar_venda
