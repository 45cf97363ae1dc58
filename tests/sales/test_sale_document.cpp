// The sale as typed values on a real database: a sale built by the line routines loads with its
// header, lines, payments and instalments, and its totals are the sums of its lines' rounded
// values, equal to the running totals the routines stored.

#include "sales/CadVendaItemDados.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentNames.h"
#include "sales/SaleLines.h"
#include "tests/core/CoreFixture.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

class SaleDocumentLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        st.Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = 'MERCADO', COD_CFOP = '5.102'");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, COD_BARRAS, UNIDADE, "
                "STATUS) VALUES "
                "(1, 1, 'ARROZ', 12.5, 100, '7891000000011', 'UN', 'ATIVO')");
        st.Exec(
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, UNIDADE, STATUS) VALUES "
            "(2, 123, 'QUEIJO', 40, 10, 'KG', 'ATIVO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (3, 'MARIA', 'ATIVO')");
        st.Exec(
            "INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, STATUS, ENTRADA_SAIDA, DT_VENDA, TOTAL_BRUTO, TOT_ITENS, "
            "DESCONTO_PRODUTOS, TOTAL_LIQUIDO, NOTA_TOTALCANCELADO, NOTA_CPFCNPJ, NR_PARCELAS) "
            "VALUES (10, 77, 3, 'VENDA', 'SAÍDA', '2026-03-02 10:30:00', 0, 0, 0, 0, 0, '12345678909', 2)");
        settings = SaleLines::TSaleSettings::Read(db(), false);
        station.UserCode = 5;
    }
    TDatabase& db() { return *st.db->Database(); }
    SaleLines::TLineResult Add(const QString& code, double quantity = 1,
                               std::optional<SaleLines::TLineRequest::TPriced> priced = {})
    {
        SaleLines::TLineRequest r;
        r.Sale = 10;
        r.Code = code;
        r.Quantity = quantity;
        r.Priced = priced;
        return SaleLines::AddLine(db(), r, settings, station);
    }

    TStation st;
    SaleLines::TSaleSettings settings;
    SaleLines::TStationContext station;
};

TEST_F(SaleDocumentLoad, ASaleLoadsWithItsLinesPaymentsAndInstalmentsAndItsTotalsAreTheLinesSums)
{
    ASSERT_TRUE(Add("7891000000011", 2).Stored()); // 25,00
    SaleLines::TLineRequest::TPriced promotion;
    promotion.UnitPrice = 40;
    promotion.Gross = rtl::Currency(20);
    promotion.Discount = rtl::Currency(2.5);
    promotion.Sold = rtl::Currency(17.5);
    promotion.StockQuantity = 0.5;
    promotion.Unit = "KG";
    ASSERT_TRUE(Add("123", 0.5, promotion).Stored());
    const int cancelled = Add("1").Lines.first().Item; // 12,50, then cancelled
    ASSERT_TRUE(SaleLines::CancelLine(db(), 10, cancelled, "ERRO", settings, station).Stored());
    st.Exec("INSERT INTO CAD_FORMAPGTONFE (FORMAPGTONFE_CODIGO, NOTA_FISCAL, FORMAPGTONFE_FORMA, FORMAPGTONFE_VALOR) "
            "VALUES (1, 10, '01', 42.5)");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, VALOR, BO_RECEBIDA, VL_REC_DINHEIRO) VALUES (7, "
            "10, 1, 20, 'S', 20)");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, VALOR, BO_RECEBIDA) VALUES (8, 10, 2, 22.5, 'N')");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, VALOR, BO_RECEBIDA, STATUS) VALUES (9, 10, 3, 99, "
            "'N', 'OCULTA')");

    const std::optional<SaleDocument::TSaleDocument> d = SaleDocument::Load(db(), 10);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Header.NotaFiscal, 10);
    EXPECT_EQ(d->Header.Nf.toInt(), 77);
    EXPECT_EQ(d->Header.CodCliente, 3);
    EXPECT_EQ(d->Header.EntradaSaida, QStringLiteral("SAÍDA"));
    EXPECT_EQ(d->Header.NotaCpfcnpj, "12345678909");
    EXPECT_EQ(d->Header.CodCfop, "5.102"); // taken with the first line
    EXPECT_EQ(d->Header.DtVenda, QDateTime(QDate(2026, 3, 2), QTime(10, 30)));
    EXPECT_FALSE(d->Header.Return());

    ASSERT_EQ(d->Lines.size(), 3);
    const SaleDocument::TLine& rice = d->Lines[0];
    EXPECT_EQ(rice.CodProduto, 1);
    EXPECT_EQ(rice.Servico, "ARROZ");
    EXPECT_DOUBLE_EQ(rice.Qtde, 2);
    EXPECT_DOUBLE_EQ(rice.VlUnit, 12.5);
    EXPECT_EQ(rice.VlVendido, rtl::Currency(25));
    EXPECT_EQ(rice.CodCfop, "5.102");
    EXPECT_TRUE(rice.QtdeBaixar.isNull());
    EXPECT_FALSE(rice.Cancelled());
    const SaleDocument::TLine& cheese = d->Lines[1];
    EXPECT_EQ(cheese.Unidade, "KG");
    EXPECT_EQ(cheese.Desconto, rtl::Currency(2.5));
    EXPECT_EQ(cheese.VlVendido, rtl::Currency(17.5));
    EXPECT_DOUBLE_EQ(cheese.QtdeBaixar.toDouble(), 0.5);
    EXPECT_TRUE(d->Lines[2].Cancelled());
    EXPECT_EQ(d->Lines[2].VendaitemMotivocanc, "ERRO");
    EXPECT_EQ(d->Line(cancelled), &d->Lines[2]);
    EXPECT_EQ(d->Line(9999), nullptr);

    SaleDocument::TTotals expected;
    expected.TotalBruto = rtl::Currency(45);
    expected.DescontoProdutos = rtl::Currency(2.5);
    expected.TotalLiquido = rtl::Currency(42.5);
    expected.NotaTotalcancelado = rtl::Currency(-12.5);
    expected.TotItens = 2.5;
    expected.Lines = 2;
    EXPECT_EQ(d->Totals(), expected);
    EXPECT_EQ(d->StoredTotals(), expected);

    ASSERT_EQ(d->Payments.size(), 1);
    EXPECT_EQ(d->Payments[0].FormapgtonfeForma, "01");
    EXPECT_EQ(d->Payments[0].FormapgtonfeValor, rtl::Currency(42.5));
    // The hidden instalment is none of the sale's; the unpaid one comes first.
    ASSERT_EQ(d->Instalments.size(), 2);
    EXPECT_EQ(d->Instalments[0].RecCodigo, 8);
    EXPECT_FALSE(d->Instalments[0].Paid());
    EXPECT_EQ(d->Instalments[1].VlRecDinheiro, rtl::Currency(20));
    EXPECT_TRUE(d->Instalments[1].Paid());
    EXPECT_EQ(d->InstalmentsTotal(), rtl::Currency(42.5));
}

TEST_F(SaleDocumentLoad, TotalsAddTheLinesStoredValuesAndAMissingSaleLoadsNothing)
{
    EXPECT_FALSE(SaleDocument::Load(db(), 11));
    // Three lines of 1,115 stored as the column keeps them: each counts as the running totals
    // stored it, four decimals; an instalment counts to the cent.
    for (int item = 1; item <= 3; ++item)
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, QTDE, VL_UNIT, VL_BRUTO, DESCONTO, VL_VENDIDO) "
                "VALUES (10, ?, 1, 1.115, 1.115, 0.005, 1.11)",
                {item});
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, VALOR) VALUES (1, 10, 1, 1.115)");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, VALOR) VALUES (2, 10, 2, 1.115)");
    const std::optional<SaleDocument::TSaleDocument> d = SaleDocument::Load(db(), 10);
    ASSERT_TRUE(d);
    const SaleDocument::TTotals t = d->Totals();
    EXPECT_EQ(t.TotalBruto, rtl::Currency(3.345));
    EXPECT_EQ(t.DescontoProdutos, rtl::Currency(0.015));
    EXPECT_EQ(t.TotalLiquido, rtl::Currency(3.33));
    EXPECT_EQ(t.Lines, 3);
    EXPECT_EQ(d->InstalmentsTotal(), rtl::Currency(2.24));
    EXPECT_TRUE(d->Payments.isEmpty());
}

// A line rung after part of the bill was received leaves the remainder as the net less what was
// received, as every other write of the totals keeps it, and the header stays the rule's.
TEST_F(SaleDocumentLoad, ALineAfterAPartReceivedLeavesTheRestToPay)
{
    st.Exec("UPDATE VENDA SET NOTA_TOT_REC_PARCIAL = 10 WHERE NOTA_FISCAL = 10");
    ASSERT_TRUE(Add("7891000000011", 2).Stored()); // 25,00
    const std::optional<SaleDocument::TSaleDocument> d = SaleDocument::Load(db(), 10);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Header.TotalLiquido, rtl::Currency(25));
    EXPECT_EQ(d->Header.NotaTotRestante, rtl::Currency(15));
    SaleDocument::THeaderOnly received;
    received.RecParcial = rtl::Currency(10);
    EXPECT_EQ(d->HeaderTotals(received).TotRestante, d->Header.NotaTotRestante);
}

// What the notes count as open and what the prints show beside the lines: a paid instalment is
// not open, a hidden one only as a quote's plan; each line's product group and ticket mark and
// its employee's name by their keys, none for a product or employee not on the register.
TEST_F(SaleDocumentLoad, OpenInstalmentsAndTheLinesProductsAndEmployees)
{
    for (const char* r : {"(7, 10, 1, 20, 'S', NULL)", "(8, 10, 2, 22.5, 'N', NULL)", "(9, 10, 3, 99, 'N', 'OCULTA')"})
        st.Exec(QStringLiteral("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, VALOR, BO_RECEBIDA, STATUS) "
                               "VALUES ") +
                QString::fromLatin1(r));
    st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (4, 'BEBIDAS')");
    st.Exec("UPDATE PRODUTOS SET CODIGO_GRUPO = 4, PROD_IMPRIMEFICHA = 'N' WHERE COD_PRODUTO = 2");
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (6, 'JOANA')");
    // Lines by product and employee: one of each on the register, a product and an employee not.
    for (const auto& [item, product, employee] :
         {std::tuple{1, 2, QVariant(6)}, {2, 1, QVariant()}, {3, 99, QVariant(6)}, {4, 2, QVariant(77)}})
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, COD_FUNCIONARIO) VALUES (10, ?, ?, ?)",
                {item, product, employee});

    // A sale's hidden row only for a reader that asks for every row (the queue's receipt).
    for (const auto& [quote, hidden, open] : {std::tuple{"N", false, 1}, {"S", false, 2}, {"N", true, 2}}) {
        st.Exec("UPDATE VENDA SET BO_ORCAMENTO = ? WHERE NOTA_FISCAL = 10", {QString::fromLatin1(quote)});
        SaleDocument::TLoadOptions options;
        options.HiddenRowsOfASale = hidden;
        const std::optional<SaleDocument::TSaleDocument> d = SaleDocument::Load(db(), 10, options);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->OpenInstalments(), open) << quote << hidden;
        EXPECT_EQ(d->QuotePlan.size(), open - 1) << quote << hidden;
    }

    const std::optional<SaleDocument::TSaleDocument> d = SaleDocument::Load(db(), 10);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Line(1)->CodFuncionario, 6);
    const QHash<int, SaleDocument::TLineNames> names = SaleDocument::LineNames(db(), *d);
    const struct {
        int item, group;
        const char *mark, *employee;
    } cases[] = {{1, 4, "N", "JOANA"}, {2, 0, "", ""}, {3, 0, "", "JOANA"}, {4, 4, "N", ""}};
    for (const auto& c : cases) {
        ASSERT_TRUE(names.contains(c.item)) << c.item;
        const SaleDocument::TLineNames n = names.value(c.item);
        EXPECT_EQ(n.CodigoGrupo, c.group) << c.item;
        EXPECT_EQ(n.ProdImprimeficha, QString::fromLatin1(c.mark)) << c.item;
        EXPECT_EQ(n.NmFuncionario, QString::fromLatin1(c.employee)) << c.item;
    }
}

TEST_F(SaleDocumentLoad, TheScreensProductsAreReadWithTheLinesAndATypedOneAlone)
{
    ASSERT_TRUE(Add("7891000000011").Stored());
    st.Exec("UPDATE PRODUTOS SET QT_ESTOQUE = 50");
    CadVendaItemDados::TProdutosLinhas products;
    products.Carrega(db(), 10);
    st.Exec("UPDATE PRODUTOS SET QT_ESTOQUE = 7");
    // Read with the lines: the figures of then.
    const CadVendaItemDados::TProduto* rice = products.Produto(db(), 1);
    ASSERT_TRUE(rice);
    EXPECT_EQ(rice->QtEstoque, 50);
    EXPECT_EQ(rice->CodBarras, "7891000000011");
    // Not among the lines: read alone, once.
    const CadVendaItemDados::TProduto* cheese = products.Produto(db(), QStringLiteral("2"));
    ASSERT_TRUE(cheese);
    EXPECT_EQ(cheese->QtEstoque, 7);
    st.Exec("UPDATE PRODUTOS SET QT_ESTOQUE = 3 WHERE COD_PRODUTO = 2");
    EXPECT_EQ(products.Produto(db(), 2)->QtEstoque, 7);
    EXPECT_FALSE(products.Produto(db(), 99));
    EXPECT_FALSE(products.Produto(db(), QStringLiteral(" ")));
    EXPECT_FALSE(products.Produto(db(), QVariant()));
    // Loaded again, nothing of before is kept.
    products.Carrega(db(), 10);
    EXPECT_EQ(products.Produto(db(), 1)->QtEstoque, 7);
    EXPECT_EQ(products.Produto(db(), 2)->QtEstoque, 3);
}

} // namespace
