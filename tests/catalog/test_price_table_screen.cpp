// The price rows of a product: saving from the edits, deleting with the row's promotions, weighed
// codes numbered down the list and the replication log.

#include "catalog/cadTabelaPrecoU.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/core/CoreFixture.h"

#include <gtest/gtest.h>

namespace {

// Drives the price form of product 7 against a seeded station database and checks the result in
// the tables rather than on the form. SetUp writes the configuration and opens the station before
// it creates the main window. The form is built on the shared connection in dadosF, and Rows reads
// that same connection back as one comparable string. The first test is a single sequence: its
// save, update and delete feed the replication log read at the end, so reordering its steps
// changes the expected text.
class PriceTableScreen : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        window = std::make_unique<TprincipalF>();
        st.Exec(
            "INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, UNIDADE, STATUS) VALUES (7, 'QUEIJO', 'KG', 'ATIVO')");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, UNIDADE, STATUS) VALUES (8, 'OUTRO', 'KG', 'ATIVO')");
        // Product 7 owns keys 1, 2 and 5, and product 8 owns key 3. The new key is therefore 6,
        // and the gap at 4 stays unused. Row 3 would reveal a deletion that spilled over to
        // another product.
        st.Exec("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR) VALUES (1, 7, "
                "'FATIADO', 35.5)");
        st.Exec("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR, PRECO_BARRAS) "
                "VALUES (2, 7, 'INTEIRO', 29.9, '789123')");
        st.Exec("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR, PRECO_INICIOPROMOCAO, "
                "PRECO_FIMPROMOCAO, PRECO_VALORPROMOCAO) VALUES (5, 7, 'RALADO', 40, '2026-12-01', '2026-12-31', 38)");
        st.Exec("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR) VALUES (3, 8, "
                "'CAIXA', 1)");
    }
    // Renders rows as key=barcode:description. The coalesce keeps a null barcode ("<null>") apart
    // from an empty one, which prints as nothing. The condition is pasted into the SQL as it
    // stands, so pass literal text.
    QString Rows(const QString& where = "1=1")
    {
        TQuery q(dadosF->Dados);
        q.SQL.Add(
            "select preco_codigo, coalesce(preco_barras, '<null>') || ':' || preco_descricao from cad_preco where " +
            where + " order by preco_codigo");
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) out << q.Fields(0)->AsString() + "=" + q.Fields(1)->AsString();
        return out.join(" ");
    }
    TStation st;
    std::unique_ptr<TprincipalF> window;
};

TEST_F(PriceTableScreen, SaveKeepsHiddenPromotionAndStoresBlankBarcodeEmpty)
{
    // Set before the first save, because the log compared at the end must hold the insertion too.
    dadosF->ReplicationOn = true;
    TcadTabelaPrecoF f(nullptr, 7, dadosF->Dados);
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.tbPreco->State(), dsInsert);
    EXPECT_EQ(f.tbPreco->FieldByName("PRECO_CODIGO")->AsInteger(), 6); // the largest key plus one
    vcltest::SavePng(&f, "tabela_preco");
    vcltest::Type(f.edtDescricao, "bandeja");
    // The edit takes a decimal comma: 12,50 is stored as 12.5.
    f.edtValor->SetText("12,50");
    f.edtBarras->SetText("   ");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(Rows("preco_codigo=6"), "6=:BANDEJA");
    EXPECT_DOUBLE_EQ(st.Value("select preco_valor from cad_preco where preco_codigo=6").toDouble(), 12.5);
    EXPECT_EQ(st.Value("select cod_produto from cad_preco where preco_codigo=6").toInt(), 7);
    EXPECT_EQ(f.tbPreco->State(), dsInsert); // a new row is started

    // Entering the list gives up the pending row; a changed row keeps its stored promotion.
    f.grdPreco->SetFocus();
    EXPECT_EQ(f.tbPreco->State(), dsBrowse);
    ASSERT_TRUE(f.tbPreco->Locate("PRECO_CODIGO", 5, {}));
    EXPECT_EQ(f.edtInicioPromocao->Text(), "01/12/2026");
    EXPECT_EQ(f.edtFimPromocao->Text(), "31/12/2026");
    f.edtValor->SetText("41,00");
    f.btnSalvar->Click();
    // Day and month are extracted in SQL so that the comparison doesn't depend on a date format.
    EXPECT_EQ(st.Value("select extract(day from preco_fimpromocao) || '/' || extract(month from preco_fimpromocao) "
                       "from cad_preco where preco_codigo=5")
                  .toString(),
              "31/12");
    EXPECT_DOUBLE_EQ(st.Value("select preco_valorpromocao from cad_preco where preco_codigo=5").toDouble(), 38);
    EXPECT_DOUBLE_EQ(st.Value("select preco_valor from cad_preco where preco_codigo=5").toDouble(), 41);

    // Deleting removes the row's promotions first; a refusal changes nothing.
    st.Exec(
        "INSERT INTO CAD_PROMOCAO (PROMOCAO_CODIGO, COD_PRODUTO, PRECO_CODIGO, PROMOCAO_VALOR) VALUES (1, 7, 2, 20)");
    // Promotion 1 hangs on price row 2 and promotion 2 on row 1, so deleting row 2 must leave
    // exactly promotion 2.
    st.Exec(
        "INSERT INTO CAD_PROMOCAO (PROMOCAO_CODIGO, COD_PRODUTO, PRECO_CODIGO, PROMOCAO_VALOR) VALUES (2, 7, 1, 20)");
    f.grdPreco->SetFocus();
    ASSERT_TRUE(f.tbPreco->Locate("PRECO_CODIGO", 2, {}));
    // An expected dialog is queued before the key that raises it; here the answer is no, and both
    // promotions must survive.
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrNo);
    vcltest::PressKey(nullptr, VK_F6);
    EXPECT_EQ(st.Value("select count(*) from cad_promocao").toInt(), 2);
    // Focus and row are set again, so the second attempt doesn't rely on where the refusal left
    // the cursor.
    f.grdPreco->SetFocus();
    ASSERT_TRUE(f.tbPreco->Locate("PRECO_CODIGO", 2, {}));
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Excluído com sucesso!");
    vcltest::PressKey(nullptr, VK_F6);
    // Row 5 now has an empty barcode because it was saved through the form with a blank edit. Row
    // 1 was never saved there and stays null.
    EXPECT_EQ(Rows(), "1=<null>:FATIADO 3=<null>:CAIXA 5=:RALADO 6=:BANDEJA");
    EXPECT_EQ(st.Value("select list(promocao_codigo) from cad_promocao").toString(), "2");

    TQuery q(dadosF->Dados);
    q.SQL.Add("select replica_tipo || replica_id || ':' || trim(iif(replica_data is null, 'sem data', 'data')) from "
              "cad_replica "
              "where replica_tabela='CAD_PRECO' order by replica_codigo");
    q.Open();
    QStringList log;
    for (; !q.Eof(); q.Next()) log << q.Fields(0)->AsString();
    // One entry for the new row 6, one for the changed row 5 and one for the deleted row 2. The
    // refused deletion leaves no entry.
    EXPECT_EQ(log.join(" "), "I6:sem data U5:data D2:sem data");
}

TEST_F(PriceTableScreen, CtrlClicksNumberTheListWithConsecutiveWeighedCodes)
{
    // With every barcode cleared, the numbering starts at 2000001.
    st.Exec("UPDATE CAD_PRECO SET PRECO_BARRAS=NULL");
    TcadTabelaPrecoF f(nullptr, 7, dadosF->Dados);
    vcltest::ShowForm(&f);
    f.grdPreco->SetFocus();
    f.tbPreco->First();
    // The loop doesn't move the cursor itself, so a call has to step to the next row after writing
    // its code; otherwise all three would land on row 1.
    for (int i = 0; i < 3; ++i) f.GenerateWeighedCode(true);
    EXPECT_EQ(Rows("cod_produto=7"), "1=2000001:FATIADO 2=2000002:INTEIRO 5=2000003:RALADO");
    // Without Ctrl the next free code only goes into the edit.
    f.btnNovoClick(nullptr);
    f.GenerateWeighedCode(false);
    EXPECT_EQ(f.edtBarras->Text(), "2000004");
    EXPECT_EQ(f.tbPreco->State(), dsInsert);
}

} // namespace
