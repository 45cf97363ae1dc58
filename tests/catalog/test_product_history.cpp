// The purchase and sale history and the stock movement log on a real database: unit costs with
// taxes and expenses, the weighted average, cancelled and excluded lines left out, the unit value
// taken back with Enter, the log in packs, and the stock per department with the deposit.

#include "catalog/cadConsultaDeptoEstoqueU.h"
#include "catalog/cadUltimasComprasU.h"
#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/core/CoreFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs the purchase and sale history, the stock movement log and the stock per department against
// documents with figures small enough to work out by hand. SetUp writes them through Document and
// Line; Open and Rows then show the history with given filters and flatten it into text such as
// "11:3,0000", the document key and the unit value. The screens take their database from the
// global dadosF, so the station in st must be opened before one is built.
class ProductHistory : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (1, 'ATACADAO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (2, 'DISTRIBUIDORA')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (3, 'MARIA')");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, QT_UND, QT_ESTOQUE, STATUS) VALUES (1, 1, "
                "'CERVEJA', 12, 48, 'ATIVO')");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, QT_UND, STATUS) VALUES (2, 2, 'GELO', 1, "
                "'ATIVO')");
        // document, customer, direction, day, excluded
        Document(10, 1, "ENTRADA", 1, nullptr);
        Document(11, 2, "ENTRADA", 2, nullptr);
        Document(12, 1, "ENTRADA", 3, "S");
        Document(13, 3, "SAÍDA", 4, nullptr);
        // line, document, product, quantity, value, freight, cancelled
        Line(1, 10, 1, 10, 20, 0, false);
        // The value is for the whole line: 90 for 30 units is 3 each.
        Line(2, 11, 1, 30, 90, 0, false);
        Line(3, 11, 1, 5, 5, 0, true);  // cancelled
        Line(4, 12, 1, 7, 7, 0, false); // excluded document
        Line(5, 10, 2, 2, 10, 1, false);
        Line(6, 13, 1, 2, 12, 0, false);
    }
    // Dates fall in December 2026, so a higher day is a newer document. A null excluded is written
    // as a typed null, not as an empty string. The net total is 99 whatever the lines add up to,
    // which lets a test tell a document's total from a line's value.
    void Document(int number, int customer, const char* direction, int day, const char* excluded)
    {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, ENTRADA_SAIDA, DT_VENDA, EXCLUIDO, NF, NF_ENTRADA, "
                "TOTAL_LIQUIDO) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, 99)",
                {number, customer, direction, QDateTime(QDate(2026, 12, day), QTime(10, 0)),
                 excluded ? QVariant(excluded) : QVariant(QMetaType(QMetaType::QString)), number + 100, number + 500});
    }
    // The value is the line's total, and freight comes on top of it. A cancelled line gets a
    // cancelled quantity of 1, which is enough to leave out the whole line even where its quantity
    // is 5.
    void Line(int key, int document, int product, double quantity, double value, double freight, bool cancelled)
    {
        st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, SERVICO, QTDE, VL_VENDIDO, VL_FRETE, "
                "QTDECANCELADA) "
                "VALUES (?, ?, ?, 'ITEM', ?, ?, ?, ?)",
                {key, document, product, quantity, value, freight,
                 cancelled ? QVariant(1.0) : QVariant(QMetaType(QMetaType::Double))});
    }
    // Party 0 stands for no party filter, and CtrlAtShow 0 for a screen opened without Ctrl. The
    // filters are set before ShowForm, so the list is right from the moment it shows.
    std::unique_ptr<TcadUltimasComprasF> Open(bool sales, int party, int product, bool onlyProduct)
    {
        auto f = std::make_unique<TcadUltimasComprasF>(nullptr, dadosF->Dados);
        f->SalesMode = sales;
        f->PartyCode = party;
        f->ProductCode = product;
        f->CtrlAtShow = 0;
        f->chkApenasProduto->SetChecked(onlyProduct);
        vcltest::ShowForm(f.get());
        return f;
    }
    static QString Rows(TcadUltimasComprasF& f)
    {
        QStringList out;
        TQuery* q = f.qryHistorico;
        for (q->First(); !q->Eof(); q->Next())
            out << q->FieldByName("NOTA_FISCAL")->AsString() + ":" + q->FieldByName("VL_UNIT")->DisplayText();
        // The loop leaves the cursor past the last row; going back to the first gives a following
        // Return key a row to choose.
        q->First();
        return out.join(" ");
    }
    TStation st;
};

TEST_F(ProductHistory, PurchasesOfAProductWithTheirAverageCost)
{
    auto f = Open(false, 0, 1, true);
    // Newest first; the cancelled line and the excluded document are absent.
    EXPECT_EQ(Rows(*f), "11:3,0000 10:2,0000");
    // Weighted by quantity: (20 + 90) / (10 + 30) = 2.75, where the plain mean of 2 and 3 would be
    // 2.5.
    EXPECT_EQ(f->edCustoMedio->Text(), "2,750000");
    EXPECT_EQ(f->DBGrid1->Columns(2)->TitleCaption(), "Descrição");
    // Freight and the other charges are part of the unit cost.
    auto ice = Open(false, 0, 2, true);
    // (10 + 1 freight) / 2 units = 5.5, and Return hands that same value, freight included, to the
    // caller.
    EXPECT_EQ(Rows(*ice), "10:5,5000");
    vcltest::PressKey(ice->DBGrid1, VK_RETURN);
    EXPECT_TRUE(ice->Chosen());
    EXPECT_EQ(ice->ChosenUnitValue, rtl::Currency(5.5));
}

TEST_F(ProductHistory, FiltersBySupplierProductAndCtrl)
{
    const struct {
        int party;
        bool onlyProduct;
        int ctrl;
        const char* rows;
    } cases[] = {
        {1, false, 0, "10:2,0000 10:5,5000"}, // every purchase from the supplier
        {1, true, 0, "10:2,0000"},            // only the product
        {2, true, 1, "11:3,0000 10:2,0000"},  // Ctrl: the product with every supplier
        {0, false, 0, "11:3,0000 10:2,0000 10:5,5000"},
    };
    for (const auto& c : cases) {
        auto f = std::make_unique<TcadUltimasComprasF>(nullptr, dadosF->Dados);
        f->PartyCode = c.party;
        f->ProductCode = 1;
        f->CtrlAtShow = c.ctrl;
        f->chkApenasProduto->SetChecked(c.onlyProduct);
        vcltest::ShowForm(f.get());
        QString rows = Rows(*f);
        // Row order is left out of the comparison: the counts must agree and each expected row
        // must be present, as document 10 can bring two lines.
        EXPECT_EQ(rows.split(' ').size(), QString(c.rows).split(' ').size()) << c.party << " " << rows.toStdString();
        for (const QString& r : QString(c.rows).split(' ')) EXPECT_TRUE(rows.contains(r)) << r.toStdString();
    }
}

TEST_F(ProductHistory, SalesToACustomerByLineAndByDocument)
{
    auto f = Open(true, 3, 1, false);
    EXPECT_EQ(Rows(*f), "13:6,0000");
    EXPECT_FALSE(f->edCustoMedio->Visible());
    EXPECT_EQ(f->DBGrid1->Columns(4)->TitleCaption(), "Vlr.Unit");
    rtl::Currency chosen;
    // Run builds the form itself, so the test reaches its options from this lambda, while the form
    // is showing.
    vcltest::ExpectModal<TcadUltimasComprasF>([](TcadUltimasComprasF& h) {
        h.CtrlAtShow = 0;
        h.chkApenasProduto->SetChecked(true);
        EXPECT_EQ(h.qryHistorico->FieldByName("VL_VENDIDO")->AsFloat(), 99); // the document's total
        EXPECT_FALSE(h.DBGrid1->Columns(3)->Visible());
        vcltest::PressKey(h.DBGrid1, VK_RETURN);
    });
    EXPECT_TRUE(TcadUltimasComprasF::Run(nullptr, true, 3, 1, chosen, true));
    // Run reports a choice, yet the unit value is 0: in this mode a row is a whole document, which
    // has no unit value to give.
    EXPECT_EQ(chosen, rtl::Currency(0));
}

TEST_F(ProductHistory, MovementLogInPacksAndStockPerDepartment)
{
    st.AddUser(5, "ANA", "x");
    st.Exec("INSERT INTO LOG_PRODUTOS (LOG_CODIGO, COD_PRODUTO, LOG_DATA, LOG_QTDE, LOG_QTDE_ATUAL, USUARIO_CODIGO, "
            "LOG_TELA, LOG_TIPO) "
            "VALUES (1, 1, '2026-12-01 10:00', 24, 48, 5, 'COMPRA', 'NORMAL')");
    st.Exec("INSERT INTO LOG_PRODUTOS (LOG_CODIGO, COD_PRODUTO, LOG_DATA, LOG_QTDE, LOG_QTDE_ATUAL, USUARIO_CODIGO, "
            "LOG_TELA, LOG_TIPO) "
            "VALUES (2, 1, '2026-12-02 10:00', -12, 36, 5, 'VENDA', 'FISCAL')");
    {
        TcadLogProdutosF f(nullptr, dadosF->Dados);
        f.ProductCode = 1;
        f.KeepsFiscalStock = "N";
        vcltest::ShowForm(&f);
        // 24 units / 12 per pack = 2, the balance 48 / 12 = 4, and the outgoing -12 of the fiscal
        // log is -1.
        EXPECT_EQ(f.qryNormal->FieldByName("QT_MOV")->DisplayText(), "2,00");
        EXPECT_EQ(f.qryNormal->FieldByName("QT_ATUAL")->DisplayText(), "4,00");
        EXPECT_EQ(f.qryNormal->FieldByName("LOGIN")->AsString(), "ANA");
        EXPECT_EQ(f.qryFiscal->FieldByName("QT_MOV")->DisplayText(), "-1,00");
        // With KeepsFiscalStock at "N" the fiscal query is still filled, but its grid stays
        // hidden.
        EXPECT_FALSE(f.grdFiscal->Visible());
        EXPECT_EQ(f.ClientWidth(), 513);
    }
    st.Exec("INSERT INTO CAD_DEPESTOQUE (DEPESTOQUE_CODIGO, DEPESTOQUE_DESCRICAO) VALUES (4, 'LOJA')");
    st.Exec("INSERT INTO CAD_DEPESTOQUEPROD (DEPESTOQUEPROD_CODIGO, DEPESTOQUE_CODIGO, COD_PRODUTO, QT_ESTOQUE) VALUES "
            "(1, 4, 1, 7)");
    TcadConsultaDeptoEstoqueF f(nullptr, dadosF->Dados);
    f.ProductCode = 1;
    vcltest::ShowForm(&f);
    QStringList lines;
    for (f.qryEstoque->First(); !f.qryEstoque->Eof(); f.qryEstoque->Next())
        lines << f.qryEstoque->FieldByName("CODIGO")->AsString() + ":" +
                     f.qryEstoque->FieldByName("DESCRICAO")->AsString() + ":" +
                     f.qryEstoque->FieldByName("QTDE")->DisplayText();
    // Code 0 has no row in CAD_DEPESTOQUE: it is the deposit, with the QT_ESTOQUE of the product
    // itself. Its 48 is in units, not packs, does not follow the log's balance of 36, and is not
    // reduced by the 7 of LOJA.
    EXPECT_EQ(lines.join(" "), "0:DEPÓSITO:48,00 4:LOJA:7,00");
}

} // namespace
