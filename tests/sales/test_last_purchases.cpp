// The last purchases view on a real database: the computed columns, a new margin and a new price
// repricing the product, the check mark, and each product's price read once.

#include "SalesFixture.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "sales/cadUltimosCompradosRules.h"
#include "sales/cadUltimosCompradosU.h"

#include <gtest/gtest.h>

using namespace cadUltimosCompradosRules;

TEST(LastPurchasesRules, ComputedColumnsAndRepricing)
{
    // A line starts with its quantity and total, and its fourth value is the IPI. In the second
    // case the cost is (50 + 5) / 10 = 5.50, and a price of 7.15 is 30% above it. Without a
    // quantity there is nothing to divide by, so every column is zero, the taxes included.
    struct {
        const char* name;
        TLine line;
        double price, unit, taxes, cost, margin;
    } cases[] = {
        {"no taxes", {10, 50}, 7.50, 5, 0, 5, 50},
        {"ipi", {10, 50, 0, 5}, 7.15, 5, 5, 5.5, 30},
        {"no quantity", {0, 50, 0, 5}, 7.50, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TColumns col = Compute(c.line, c.price);
        EXPECT_DOUBLE_EQ(col.Unit, c.unit);
        EXPECT_EQ(col.Taxes, rtl::Currency(c.taxes));
        EXPECT_DOUBLE_EQ(col.UnitCost, c.cost);
        EXPECT_NEAR(col.Margin, c.margin, 1e-9);
    }
    TReprice r;
    // The price is the unit cost raised by the margin: 5 * 1.30 = 6.50, and 5.50 * 1.30 = 7.15
    // once the IPI is in the cost. A line without quantity has no cost to start from and returns
    // false, hence the fatal assertions before r is read.
    ASSERT_TRUE(RepriceFromMargin({10, 50}, 30, r));
    EXPECT_EQ(r.Price, rtl::Currency(6.50));
    EXPECT_DOUBLE_EQ(r.Margin, 30.00);
    ASSERT_TRUE(RepriceFromMargin({10, 50, 0, 5}, 30, r));
    EXPECT_EQ(r.Price, rtl::Currency(7.15));
    EXPECT_FALSE(RepriceFromMargin({0, 50}, 30, r));
}

// Seeds one purchase, note 900, with three items over two products, and owns the form under test.
// The expected figures in the tests derive from the quantities, totals and prices set here.
class LastPurchases : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (2, 'DISTRIBUIDORA SOL', 'ATIVO')");
        st.Exec(
            "INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, NOTA_DT_ENTRADA, ENTRADA_SAIDA, TOTAL_LIQUIDO) "
            "VALUES (900, 900, 2, CURRENT_TIMESTAMP, CURRENT_DATE, 'ENTRADA', 105)");
        for (auto [key, code, barcode, price] : {std::tuple{1, 101, "7891", 7.50}, std::tuple{2, 102, "7892", 9.90}})
            st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, VL_VENDA, STATUS) VALUES (?, "
                    "?, ?, ?, ?, 'ATIVO')",
                    {key, code, barcode, QStringLiteral("PRODUTO %1").arg(key), price});
        line(1, 1, 10, 50, 0);
        line(2, 2, 5, 40, 0);
        line(3, 2, 5, 40, 0); // the same product twice
    }
    void TearDown() override
    {
        // The form goes first, so that its datasets are closed before the base fixture takes down
        // what they rely on.
        form.reset();
        SalesScreenTest::TearDown();
    }
    // Adds an item to note 900, which SetUp must have inserted already. The total is for the whole
    // line, not for one unit.
    void line(int key, int product, double qtde, double total, double ipi)
    {
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_VENDIDO, VL_IPI, "
                "UNIDADE) "
                "VALUES (900, ?, ?, 'ITEM', ?, ?, ?, 'UN')",
                {key, product, qtde, total, ipi});
    }
    // The returned reference belongs to the fixture and lasts until TearDown or another call to
    // Open.
    TcadUltimosCompradosF& Open()
    {
        form = std::make_unique<TcadUltimosCompradosF>(nullptr);
        vcltest::ShowForm(form.get());
        return *form;
    }
    // Reads the current record as the grid would show it, with a decimal comma, so a test opens
    // the form and locates its item first.
    QString Text(const char* field) { return form->Table1->FieldByName(field)->DisplayText(); }
    QVariant Product(int key, const char* column)
    {
        // A column name cannot be a bound parameter, so it is spliced into the text, while the key
        // is bound.
        return st.Value(QStringLiteral("SELECT %1 FROM PRODUTOS WHERE COD_PRODUTO = ?").arg(column), {key});
    }
    std::unique_ptr<TcadUltimosCompradosF> form;
};

TEST_F(LastPurchases, ColumnsMarginPriceAndCheckMark)
{
    TcadUltimosCompradosF& f = Open();
    ASSERT_TRUE(f.Table1->Locate("COD_VENDAITEM", 1));
    // The column shows the product's barcode, although the table stores the key, 1.
    EXPECT_EQ(Text("COD_PRODUTO"), "7891");
    EXPECT_EQ(Text("VL_UNIT"), "5,00");
    // The stored value is the line total, 50; the view replaces it with the unit cost, which
    // becomes 5,50 once the IPI is added below.
    EXPECT_EQ(Text("VL_VENDIDO"), "5,00");
    EXPECT_EQ(Text("VENDAITEM_PCLUCRO"), "50,00");
    EXPECT_EQ(Text("VENDAITEM_PRECOVENDA"), "7,50");

    f.Table1->Edit();
    // Setting the field is enough: the test never posts, yet the product's price and margin and
    // the item's check mark are already in the database on the next lines.
    f.Table1->FieldByName("VENDAITEM_PCLUCRO")->SetAsFloat(30);
    EXPECT_DOUBLE_EQ(Product(1, "VL_VENDA").toDouble(), 6.50);
    EXPECT_DOUBLE_EQ(Product(1, "PC_LUCRO").toDouble(), 30.00);
    EXPECT_EQ(st.Value("SELECT VENDAITEM_CONFERIDO FROM VENDAITEM WHERE COD_VENDAITEM = 1").toString(), "S");

    // With taxes the margin prices from the cost the grid shows.
    st.Exec("UPDATE VENDAITEM SET VL_IPI = 5 WHERE COD_VENDAITEM = 1");
    // The update went past the dataset, so it has to be read again, and the item is located anew
    // before its fields are used.
    f.Table1->Refresh();
    ASSERT_TRUE(f.Table1->Locate("COD_VENDAITEM", 1));
    EXPECT_EQ(Text("VL_OUTRAS_DESP"), "5,00");
    EXPECT_EQ(Text("VL_VENDIDO"), "5,50");
    f.Table1->Edit();
    f.Table1->FieldByName("VENDAITEM_PCLUCRO")->SetAsFloat(30);
    EXPECT_DOUBLE_EQ(Product(1, "VL_VENDA").toDouble(), 7.15);
    EXPECT_EQ(Text("VENDAITEM_PCLUCRO"), "30,00");

    f.Table1->Edit();
    // A typed price is stored as it is and leaves the product's margin at 30, although 8.25 over a
    // cost of 5.50 would be 50%.
    f.Table1->FieldByName("VENDAITEM_PRECOVENDA")->SetAsFloat(8.25);
    EXPECT_DOUBLE_EQ(Product(1, "VL_VENDA").toDouble(), 8.25);
    EXPECT_DOUBLE_EQ(Product(1, "PC_LUCRO").toDouble(), 30.00);
    EXPECT_EQ(Text("VENDAITEM_PRECOVENDA"), "8,25");

    // Space toggles the mark, each time posted.
    for (const char* expected : {"", "S"}) {
        // The margin edit above left the mark at S, so the first press clears it and the second
        // sets it again.
        vcltest::PressKey(f.DBGrid2, VK_SPACE);
        EXPECT_EQ(
            st.Value("SELECT COALESCE(VENDAITEM_CONFERIDO, '') FROM VENDAITEM WHERE COD_VENDAITEM = 1").toString(),
            expected);
    }
}

TEST_F(LastPurchases, EachProductPricedOnceAndTheSnapshot)
{
    TcadUltimosCompradosF& f = Open();
    // Two records for three items, since items 2 and 3 share a product.
    EXPECT_EQ(f.qryProdutos->RecordCount(), 2);
    ASSERT_TRUE(f.Table1->Locate("COD_VENDAITEM", 3));
    EXPECT_EQ(Text("VENDAITEM_PRECOVENDA"), "9,90");
    // 40 / 5 gives a cost of 8, and 9.90 / 8 = 1.2375, a margin of 23.75%. Checking item 3 shows
    // that the second item of a product finds the price too.
    EXPECT_EQ(Text("VENDAITEM_PCLUCRO"), "23,75");
    f.resize(1250, 480);
    EXPECT_FALSE(vcltest::SavePng(&f, "ultimos_comprados").isEmpty());
}
