// Every row a counter sale writes, compared column for column with a committed dump: the lines
// rung at the screen and paid in cash, by card and in two instalments; a sale paid at the
// checkout whose end queues its NFC-e. The dumps were made from the point of sale as it stood
// before the sale document owned the sale, so any change in what it writes shows here.

#include "MoneyRowsSale.h"
#include "PosFixture.h"
#include "pos/cadCancelaItemMercadoRules.h"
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

// Five of one product and three of another rung at the screen. Two of the five are cancelled with
// the supervisor's consent, the rest keeping its ticket mark and waiter; one of the three by the
// cashier alone. Each rest is sold again as a line of its own.
TEST_F(PosSaleGolden, LinesCancelledInPartSellTheirRestAgain)
{
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS) VALUES (5, 'CARLOS', 'ATIVO')");
    Open();
    Ring("45", "5");
    Ring("10001", "3");
    const int sale = screen->CurrentSale();
    ASSERT_GT(sale, 0);
    auto item = [&](int product) {
        return st
            .Value("SELECT COD_VENDAITEM FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_PRODUTO = ?", {sale, product})
            .toInt();
    };
    const int rice = item(1), beans = item(3);
    st.Exec("UPDATE VENDAITEM SET VENDAITEM_IMPRIMIU = 'S', COD_FUNCIONARIO = 5 WHERE COD_VENDAITEM = ?", {rice});
    const struct {
        int Item;
        double Remaining;
        const char* Reason;
        int Authoriser;
        bool KeepWaiter;
    } cases[] = {{rice, 3, "CLIENTE DESISTIU", 60, true}, {beans, 2, "", 0, false}};
    for (const auto& c : cases) {
        cadCancelaItemMercadoRules::TCancelRequest r;
        r.Sale = sale;
        r.Item = c.Item;
        r.Remaining = c.Remaining;
        r.Reason = c.Reason;
        r.User = 50;
        r.Authoriser = c.Authoriser;
        r.KeepWaiter = c.KeepWaiter;
        const SaleLines::TLineResult done =
            cadCancelaItemMercadoRules::CancelItem(*dadosF->Dados, r, screen->LineSettings(), screen->LineStation());
        ASSERT_TRUE(done.Stored()) << done.Message.toStdString();
    }
    Matches("balcao-itens-cancelados-em-parte", {{"FUNCIONARIO", "COD_FUNCIONARIO"}});
    EXPECT_EQ(saletotals::Text(saletotals::Disagreements(*dadosF->Dados, sale)), "");
}

// A stock count's losses posted as the station's loss sale: one line of one for each count row, a
// kit as its components, and a code no product has skipped with its refusal shown.
TEST_F(PosSaleGolden, AStockCountsLossesAreLinesOfOne)
{
    Product(8, 47, "", "CESTA BASICA", 50.0, 10, "KIT");
    st.Exec("INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_QTDE, KIT_VL_UNIT) VALUES (8, 1, 1, 1, 18)");
    st.Exec("INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_QTDE, KIT_VL_UNIT) VALUES (8, 2, 3, 2, 7)");
    const struct {
        int Row;
        const char* Code;
    } counted[] = {{41, "45"}, {42, "47"}, {43, "999"}, {44, "10001"}};
    // The count's rows as the count screen hands them over: its key and the product's code.
    TQuery rows(st.db->Database());
    QStringList select;
    for (const auto& c : counted)
        select << QString("SELECT %1 AS CONFERENCIA_CODIGO, '%2' AS CODIGO FROM RDB$DATABASE").arg(c.Row).arg(c.Code);
    rows.SQL.Add(select.join(" UNION ALL ") + " ORDER BY 1");
    rows.Open();
    vcltest::ExpectDialog("Seu caixa esta fechado!", mrNo);
    vcltest::ExpectDialog("PRODUTO NÃO CADASTRADO");
    std::unique_ptr<TcadVendaMercadoF> f(cadVendaMercado::PostLosses(rows));
    vcltest::Verify();
    const int sale = f->CurrentSale();
    ASSERT_GT(sale, 0);
    Matches("perdas-da-conferencia");
    EXPECT_EQ(saletotals::Text(saletotals::Disagreements(*dadosF->Dados, sale)), "");
}

} // namespace
