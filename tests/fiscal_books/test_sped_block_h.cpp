// Block H of the fiscal book: the inventory from the stock log with the additions of the screen,
// the products left out, the unit's position, the stock date and H005's place and motive, the
// estimate from the chosen days' purchases, and a bad addition ending the run before the block.

#include "fiscal/books/sped/cadSpedDocuments.h"
#include "fiscal/books/sped/cadSpedU.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/fiscal_books/SpedFixture.h"

using namespace spedtest;
namespace D = cadSpedDocuments;
namespace R = cadSpedRules;

namespace {

class SpedBlockH : public SpedTest {
public:
    void Product(int code, const QString& name, const QString& unit, double cost,
                 const QString& kind = "MERCADORIA PARA REVENDA")
    {
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, UNIDADE, CUSTO, PROD_TIPOITEM) VALUES (?, ?, "
                "'ATIVO', ?, ?, ?)",
                {code, name, unit, cost, kind});
    }
    // The product's stock-log row marked as its stock at the inventory date.
    void Stock(int key, int product, double quantity, QDateTime at = QDateTime(QDate(2023, 12, 20), QTime(9, 0)))
    {
        st.Exec("INSERT INTO LOG_PRODUTOS (LOG_CODIGO, COD_PRODUTO, LOG_DATA, LOG_TIPO, LOG_QTDE_ATUAL, LOG_ESTOQUE) "
                "VALUES (?, ?, ?, 'NORMAL', ?, 1)",
                {key, product, at, quantity});
    }
    void Purchase(int key, int product, QDate day, double quantity, double price)
    {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, ENTRADA_SAIDA, NOTA_DT_ENTRADA, DT_VENDA, NOTA_GERAR_SPED, "
                "BO_ORCAMENTO, STATUS) VALUES (?, ?, 'ENTRADA', ?, ?, 'S', 'N', 'NORMAL')",
                {key, key, QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(9, 0))});
        st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, QTDE, VL_UNIT, VL_VENDIDO) VALUES (1, "
                "?, ?, ?, ?, ?)",
                {key, product, quantity, price, quantity * price});
    }
    QStringList BlockH(bool ticked, int addQuantity = 0, double addPercent = 0, QDate first = QDate(2024, 1, 1),
                       bool purchases = false, int days = 0)
    {
        D::TRunOptions o;
        o.First = rtl::EncodeDate(first.year(), first.month(), first.day());
        o.Limit = rtl::IncMonth(o.First, 1);
        o.Items.BlockH = ticked;
        o.Items.Compras = purchases;
        o.ComprasDays = days;
        o.StockYear = 2023;
        o.StockMonth = 12;
        R::TSpedFrame frame;
        frame.Start();
        inventory = D::BlocoH(*dadosF->Dados, o, {"KG", "UN"}, o.First, addQuantity, addPercent, frame, {});
        return frame.Lines + frame.Counts.mid(2);
    }
    D::TInventory inventory;
};

TEST(SpedBlockHRules, AdditionsAndTheStockDate)
{
    struct Case {
        const char *quantity, *percent;
        bool ok;
        int addQuantity;
        double addPercent;
        const char* message;
    } cases[] = {{"0", "0", true, 0, 0, ""},
                 {"5", "10", true, 5, 10, ""},
                 {" -2 ", "2,5", true, -2, 2.5, ""},
                 {"abc", "0", false, 0, 0, "\"Somar Qtde Estoque:\" deve ser um número inteiro (abc)."},
                 {"1,5", "0", false, 0, 0, "\"Somar Qtde Estoque:\" deve ser um número inteiro (1,5)."},
                 {"0", "2.5", false, 0, 0, "\"Somar % Custo:\" deve ser um número com vírgula decimal (2.5)."}};
    for (const Case& c : cases) {
        int q = 0;
        double p = 0;
        QString message;
        EXPECT_EQ(R::InventoryAdditions(c.quantity, c.percent, q, p, message), c.ok) << c.quantity << " " << c.percent;
        EXPECT_EQ(S(message), c.message);
        if (c.ok) { EXPECT_EQ(std::pair(q, p), std::pair(c.addQuantity, c.addPercent)); }
    }
    EXPECT_EQ(S(R::Date(R::StockDate(2023, 12))), "31122023");
    EXPECT_EQ(S(R::Date(R::StockDate(2024, 2))), "29022024");
}

TEST_F(SpedBlockH, TheStockLogsInventoryAsTheLinesOfEachCase)
{
    EXPECT_EQ(S(BlockH(false).join("\n")), "|H001|1|\n|H990|2|\n|9900|H001|1|\n|9900|H990|1|");
    EXPECT_EQ(S(BlockH(true).join("\n")),
              "|H001|0|\n|H005|31122023|0,00|01|\n|H990|3|\n|9900|H001|1|\n|9900|H005|1|\n|9900|H010|0|\n"
              "|9900|H990|1|");
    Product(1, "ARROZ", "UN", 2.5);
    Product(2, "FEIJAO", "KG", 4);
    Product(3, "CAIXA PAPELAO", "UN", 1, "MATERIAL PARA USO E CONSUMO");
    Product(4, "BRINDE", "UN", 0);
    Product(5, "ZIMBRO", "PCT", 3);
    Product(6, "MILHO", "UN", 1);
    Stock(1, 1, 10);
    Stock(2, 2, 2.5, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    Stock(3, 3, 9);
    Stock(4, 4, 9);
    Stock(5, 5, 1);
    Stock(6, 6, 0);
    Stock(7, 6, -3);
    // A stock row after the day that follows the stock month does not count.
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, UNIDADE, CUSTO, PROD_TIPOITEM) VALUES (7, "
            "'TARDE', 'ATIVO', 'UN', 1, 'MERCADORIA PARA REVENDA')");
    Stock(8, 7, 5, QDateTime(QDate(2024, 1, 1), QTime(10, 0)));
    EXPECT_EQ(S(BlockH(true, 5, 10).join("\n")),
              "|H001|0|\n|H005|31122023|94,05|01|\n"
              "|H010|1|2|15,000|2,750000|41,25|0|||0||\n"
              "|H010|2|1|7,500|4,400000|33,00|0|||0||\n"
              "|H010|5|-1|6,000|3,300000|19,80|0|||0||\n"
              "|H990|6|\n|9900|H001|1|\n|9900|H005|1|\n|9900|H010|3|\n|9900|H990|1|");
    EXPECT_EQ(inventory.Total, rtl::Currency(94.05));
    // Before 01/07/2012 H005 has no motive.
    EXPECT_EQ(S(BlockH(true, 0, 0, QDate(2012, 6, 1)).mid(1, 1).join("")), "|H005|31122023|38,00|");
    EXPECT_EQ(S(BlockH(true, 0, 0, QDate(2012, 7, 1)).mid(1, 1).join("")), "|H005|31122023|38,00|01|");
}

// The estimate from the purchases of the 30 days before the stock year's end: a product's
// quantities summed, one bought in the period listed, a consumable bought twice in the period
// listed for it, one bought once outside it left out with its single row.
TEST_F(SpedBlockH, TheEstimateFromThePurchasesAndTheSalesOfTheChosenDays)
{
    Product(1, "ARROZ", "UN", 9);
    Product(2, "FEIJAO", "KG", 9);
    Product(3, "CAIXA PAPELAO", "UN", 9, "MATERIAL PARA USO E CONSUMO");
    Purchase(1, 1, QDate(2023, 12, 10), 10, 2.1234567);
    Purchase(2, 1, QDate(2023, 12, 20), 5, 2.1234567);
    Purchase(3, 2, QDate(2024, 1, 10), 3, 4);
    Purchase(4, 2, QDate(2024, 1, 15), 2, 4);
    Purchase(5, 3, QDate(2024, 1, 12), 1, 1);
    Purchase(6, 3, QDate(2024, 1, 13), 1, 1);
    Purchase(7, 1, QDate(2023, 10, 1), 50, 1);
    const QStringList lines = BlockH(true, 0, 0, QDate(2024, 1, 1), true, 30);
    QStringList h010;
    for (const QString& l : lines)
        if (l.startsWith("|H010|")) h010 << l;
    EXPECT_EQ(S(h010.join("\n")), "|H010|1|2|15,000|2,123457|31,85|0|||0||\n|H010|2|1|5,000|4,000000|20,00|0|||0||\n"
                                  "|H010|3|2|2,000|1,000000|2,00|0|||0||");

    // From the sales of the last ten days of the period: their quantities summed, the cost taken
    // from the sale price as the item statement gives it.
    st.Exec("DELETE FROM VENDAITEM");
    st.Exec("DELETE FROM VENDA");
    for (const auto& [key, day, quantity] : {std::tuple{11, QDate(2024, 1, 25), 4.0}, {12, QDate(2024, 1, 28), 6.0}}) {
        st.Exec(
            "INSERT INTO VENDA (NOTA_FISCAL, NF, ENTRADA_SAIDA, DT_VENDA, BO_ORCAMENTO, STATUS, STATUS_NOTA) VALUES "
            "(?, ?, 'SAÍDA', ?, 'N', 'NORMAL', 'EMITIDA')",
            {key, key, QDateTime(day, QTime(15, 0))});
        st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, QTDE, VL_UNIT, VL_VENDIDO) VALUES (1, "
                "?, 1, ?, 10, ?)",
                {key, quantity, quantity * 10});
    }
    D::TRunOptions o;
    o.First = rtl::EncodeDate(2024, 1, 1);
    o.Limit = rtl::EncodeDate(2024, 2, 1);
    o.Items.BlockH = true;
    o.Items.Vendas = true;
    o.VendasDays = 10;
    o.StockYear = 2023;
    o.StockMonth = 12;
    R::TSpedFrame frame;
    frame.Start();
    D::BlocoH(*dadosF->Dados, o, {"KG", "UN"}, o.First, 0, 0, frame, {});
    QStringList sold;
    for (const QString& l : frame.Lines)
        if (l.startsWith("|H010|")) sold << l;
    EXPECT_EQ(S(sold.join("\n")), "|H010|1|2|10,000|6,000000|60,00|0|||0||");
}

// Through the run: a bad addition ends it before block H with the message naming the field.
TEST_F(SpedBlockH, ABadAdditionEndsTheRunBeforeTheBlock)
{
    Product(1, "ARROZ", "UN", 2.5);
    Stock(1, 1, 10);
    TcadSpedF& f = Screen();
    f.suiCheckBox1->SetChecked(true);
    f.suiEdit3->SetText("abc");
    vcltest::ExpectDialog("\"Somar Qtde Estoque:\" deve ser um número inteiro (abc).");
    vcltest::Press(f.suiButton1);
    vcltest::Verify();
    for (const QString& l : f.suiMemo1->Lines().ToStringList()) EXPECT_FALSE(l.startsWith("|H")) << S(l);
    f.suiEdit3->SetText("0");
    vcltest::Press(f.suiButton1);
    EXPECT_TRUE(f.suiMemo1->Lines().ToStringList().contains("|H010|1|1|10,000|2,500000|25,00|0|||0||"));
    EXPECT_EQ(S(f.Label15->Caption()), "25,00");
}

} // namespace
