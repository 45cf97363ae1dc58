// The price-table chooser in item mode: "F5 - Tabela Preço" of the sale item form writes the
// chosen rows into the document's line (a laundry adds up the rows it marks) and the form
// recomputes the line with that price as its floor.

#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadSelecionaTabelaPrecoU.h"
#include "sales/SalesScreens.h"
#include "tests/sales/SalesFixture.h"

#include <gtest/gtest.h>

namespace {

// The product sells at 4, which matches no price row (5, 3, 2) and no sum of them (8, 7, 5, 10),
// so a line still at 4 would show that the chosen price never reached it.
class PriceTableItemMode : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        st.Exec("UPDATE EMPRESA SET CRT = '3 - REGIME NORMAL', EMPRESA_CONTROLA_COMISSAO = 'N'");
        st.Exec("INSERT INTO CFOP (COD_CFOP) VALUES ('5.102')");
        st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'ROUPAS')");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS, CODIGO_GRUPO, UNIDADE, VALOR_FIXO, "
                "VL_VENDA, "
                "PROD_TIPOITEM) VALUES (1, 101, 'CAMISA SOCIAL', 'ATIVO', 1, 'UN', 'S', 4, 'MERCADORIA PARA REVENDA')");
        // The leading digit is part of the description and comes back in the line's service text,
        // as in "CAMISA SOCIAL - 1 LAVAR".
        st.Exec("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR) VALUES (1, 1, '1 "
                "LAVAR', 5)");
        // Of the three rows this one alone has a barcode. It becomes the line's CODIGO when a shop
        // that is no laundry takes the row; in the laundry's sum of three rows the product's own
        // code stays.
        st.Exec("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR, PRECO_BARRAS) "
                "VALUES (2, 1, '2 PASSAR', 3, '2000123')");
        st.Exec("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR) VALUES (3, 1, '3 "
                "DOBRAR', 2)");
    }
};

TEST_F(PriceTableItemMode, TheChosenRowsPriceAndNameTheLine)
{
    const struct {
        const char* business;
        std::vector<int> marked;
        int current; // 0-based
        const char* servico;
        double vlUnit;
        const char* codigo; // nullptr: the product's own
    } cases[] = {
        {"LAVANDERIA", {0, 1, 2}, 0, "CAMISA SOCIAL - 1 LAVAR - 2 PASSAR - 3 DOBRAR", 10, nullptr},
        {"LAVANDERIA", {}, 2, "CAMISA SOCIAL - 3 DOBRAR", 2, nullptr}, // none marked: the current row
        {"LOJA DE ROUPA", {}, 1, "CAMISA SOCIAL", 3, "2000123"},
        {"COMÉRCIO", {0, 2}, 1, "CAMISA SOCIAL - 2 PASSAR", 3, "2000123"}, // marks count for laundries only
        {"COMÉRCIO", {}, 0, "CAMISA SOCIAL - 1 LAVAR", 5, nullptr},
    };
    // Incremented before use, so the five cases open documents 11 to 15 and none meets the lines
    // of another.
    int key = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.business) + " " + c.servico);
        Business(c.business);
        cadSelecionaTabelaPreco::RegisterScreens();
        Document(++key);
        TcadVendaF& f = Screen();
        SalesScreens::AttachLineForm(f);
        // The request and its number have to be in place before the form is shown, since showing
        // it is what opens the document.
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = key;
        vcltest::ShowForm(&f);
        CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
        f.suiDBEdit8->SetText("20/12/2026"); // a laundry's sale asks its withdrawal date
        // Queued here, run later: the item form appears inside CadastrarConta1Click below, and
        // this handler does its checks while that form is up. The form is then left with mrCancel.
        vcltest::ExpectModal<TCadVendaItemF>(
            [&](TCadVendaItemF& item) {
                ASSERT_TRUE(item.suiButton44->Enabled());
                item.edtPesquisa->SetText("CAMISA");
                item.localiza();
                ASSERT_TRUE(item.qryLocaliza->Locate("COD_PRODUTO", 1));
                // Read before the chooser opens, because a row with a barcode overwrites CODIGO.
                // Cases with a null codigo compare with this value.
                const QString ownCode = item.Line()->FieldByName("CODIGO")->AsString();
                // The inner dialog must be expected before F5 is pressed, as the key press runs it
                // to its end.
                vcltest::ExpectModal<TcadSelecionaTabelaPrecoF>([&](TcadSelecionaTabelaPrecoF& d) {
                    EXPECT_FALSE(d.PickMode);
                    EXPECT_EQ(d.DBGrid1->Columns(0)->TitleCaption().toStdString(), "CAMISA SOCIAL");
                    ASSERT_EQ(d.qryPreco->RecordCount(), 3);
                    for (int row : c.marked) d.DBGrid1->SelectRow(row, true);
                    // Records count from 1 and the case from 0: current 2 is record 3, "3 DOBRAR".
                    // It is set after the marks, so the current row is the case's own.
                    d.qryPreco->SetRecNo(c.current + 1);
                    if (std::string(c.business) == "LAVANDERIA" && !c.marked.empty())
                        vcltest::SavePng(&d, "tabela-preco-lavanderia");
                    d.btnSelecionar->Click();
                });
                vcltest::PressKey(item.edtPesquisa, VK_F5);
                // Nothing pending means the chooser did open and its checks ran; otherwise the
                // line could be compared without any choice made.
                EXPECT_EQ(vcltest::PendingExpectations(), 0);
                EXPECT_FALSE(item.Values.PriceTableOpen);
                TDataSet* l = item.Line();
                EXPECT_EQ(l->FieldByName("SERVICO")->AsString().toStdString(), c.servico);
                EXPECT_DOUBLE_EQ(l->FieldByName("VL_UNIT")->AsFloat(), c.vlUnit);
                EXPECT_EQ(l->FieldByName("CODIGO")->AsString(), c.codigo ? QString(c.codigo) : ownCode);
                // The form recomputed the line at that price.
                EXPECT_DOUBLE_EQ(l->FieldByName("VL_VENDIDO")->AsFloat(), c.vlUnit * l->FieldByName("QTDE")->AsFloat());
            },
            mrCancel);
        // Opens the item form, so the whole handler above runs within this call.
        f.CadastrarConta1Click(nullptr);
        GiveUpHeader(*f.tbClientes);
        f.tbVendaItem->CancelUpdates();
        screen.reset();
        delete CadVendaItemF; // the next business gets its own form
    }
}

} // namespace
