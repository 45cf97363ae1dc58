// Every row a counter sale writes, compared column for column with a committed dump: the lines
// rung at the screen and paid in cash, by card and in two instalments; a sale paid at the
// checkout whose end queues its NFC-e. The dumps were made from the point of sale as it stood
// before the sale document owned the sale, so any change in what it writes shows here.

#include "MoneyRowsSale.h"
#include "PosFixture.h"
#include "pos/cadFecharVendaGrava.h"
#include "pos/cadFecharVendaU.h"
#include "pos/cadFecharVendaUEncerra.h"
#include "pos/cadFinalVendaU.h"
#include "tests/support/Golden.h"
#include "tests/support/SaleRowsDump.h"
#include "tests/support/SaleTotalsRule.h"

namespace {

class PosSaleGolden : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        Product(4, 46, "789100000004", "OLEO DE SOJA", 10.0, 30);
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CREDITO) VALUES (5, 'MARIA', 'ATIVO', "
                "0)");
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL') MATCHING (COD_BANCO)");
        st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, "
                "CONTA, DIGITO2, COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (1, 1, 1, 'CORRENTE', '1000', '5', "
                "'9901', '7', 1, 'SP', '1', 'LOJA')");
        cadFinalVenda::NfceDay() = cadFinalVendaRules::TNfceDay();
        dadosF->NfeLimit = 0;
        salerows::FixKeys(*dadosF->Dados);
    }
    void TearDown() override
    {
        TcadFecharVendaF::Recording() = nullptr;
        PosTest::TearDown();
    }
    void Matches(const char* name, const QList<salerows::TTable>& own = {})
    {
        EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_SALE_ROWS_GOLDEN_DIR) + "/" + name + ".txt",
                                    salerows::Dump(*dadosF->Dados, salerows::SaleTables() + own, run).toUtf8()));
    }
    salerows::TRun run;
};

// Four of one product and two of another rung at the screen (100,00), then the checkout's
// recording of 25,00 in cash, 15,00 by debit card and two instalments of 30,00 for customer 5.
TEST_F(PosSaleGolden, ACounterSalePaidInCashByCardAndInInstalments)
{
    Open();
    Ring("45", "4");
    Ring("46", "2");
    const int sale = screen->CurrentSale();
    ASSERT_GT(sale, 0);
    ASSERT_EQ(Sale("TOTAL_LIQUIDO").toDouble(), 100);
    cadFecharVendaGrava::TClosing c = moneyrowssale::CashCardAndTwoInstalments(*dadosF->Dados, sale, 1);
    c.UserCode = 50;
    c.UserName = QStringLiteral("CAIXA");
    c.Nf = Sale("NF").toString();
    c.Row["NF"] = c.Nf;
    cadFecharVendaGrava::Record(*dadosF->Dados, c);
    Matches("balcao-dinheiro-cartao-parcelas");
    // A counter sale's header holds no figure of its own beyond its lines.
    EXPECT_EQ(saletotals::Text(saletotals::Disagreements(*dadosF->Dados, sale)), "");
}

// One product rung, paid in cash at the checkout dialog on a station that issues an NFC-e for
// every sale: the end of the sale queues it.
TEST_F(PosSaleGolden, ACounterSaleWhoseEndQueuesItsNfce)
{
    cadFecharVendaEncerra::RegisterScreens();
    cadFinalVenda::RegisterScreens();
    Station("ECF_NFCE_SEMPRE = 'S'");
    Open();
    Ring("45");
    const int sale = screen->CurrentSale();
    ASSERT_GT(sale, 0);
    vcltest::ExpectModal<TcadFecharVendaF>([](TcadFecharVendaF& f) {
        f.Rows()->FieldByName("VL_REC_DINHEIRO")->SetAsCurrency(50);
        f.calcula();
        f.FlatButton13->Click();
        EXPECT_TRUE(f.SaleRecorded);
    });
    vcltest::ExpectModal<TcadFinalVendaF>([](TcadFinalVendaF&) {});
    vcltest::Type(screen->suiEdit1, "-");
    vcltest::Verify();
    ASSERT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FILA WHERE FILA_NOTAFISCAL = ?", {sale}).toInt(), 1);
    Matches("balcao-nfce-na-fila", {{"CAD_FILA", "FILA_CODIGO"}});
    EXPECT_EQ(saletotals::Text(saletotals::Disagreements(*dadosF->Dados, sale)), "");
}

} // namespace
