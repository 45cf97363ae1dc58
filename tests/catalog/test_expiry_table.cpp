// The expiry table on a real database: a product without batches opens on a new row, "S" saved
// shows "S", and a date that does not convert is reported with the row still pending.

#include "catalog/cadValidadeU.h"
#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/core/CoreFixture.h"

#include <gtest/gtest.h>

namespace {

class ExpiryTable : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (4, 'LATICINIOS SUL')");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS) VALUES (1, 1, 'IOGURTE', 'ATIVO')");
    }
    std::unique_ptr<TcadValidadeF> Open()
    {
        auto f = std::make_unique<TcadValidadeF>(nullptr, dadosF->Dados);
        f->ProductCode = 1;
        vcltest::ShowForm(f.get());
        return f;
    }
    TStation st;
};

TEST_F(ExpiryTable, NewRowSavedAndShown)
{
    auto f = Open();
    EXPECT_TRUE(f->Pending());
    EXPECT_EQ(f->cbEsgotado->Text(), "N");
    EXPECT_FALSE(f->btnAlterar->Enabled());
    f->edValidade->SetText("31/12/26");
    f->cbEsgotado->SetItemIndex(1);
    vcltest::PressKey(f->cbEsgotado, VK_RETURN);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_VALIDADE WHERE COD_PRODUTO = 1 AND VALIDADE_CONFERIDO = 'S' AND "
                       "VALIDADE_DATA = '2026-12-31'")
                  .toInt(),
              1);
    EXPECT_TRUE(f->Pending()); // a new row after the save
    vcltest::Press(f->btnCancelar);
    EXPECT_EQ(f->cbEsgotado->Text(), "S");
    EXPECT_EQ(f->edValidade->Text(), "31/12/26");

    // A batch with its purchase and supplier opens on that row.
    st.Exec("UPDATE CAD_VALIDADE SET VALIDADE_COMPRA = 77, COD_CLIENTE = 4");
    auto again = Open();
    EXPECT_FALSE(again->Pending());
    EXPECT_EQ(again->edCompra->Text(), "77");
    EXPECT_EQ(again->edFornecedor->Text(), "LATICINIOS SUL");
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Excluído com sucesso!");
    vcltest::PressKey(again->DBGrid1, VK_F6);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_VALIDADE").toInt(), 0);
}

TEST_F(ExpiryTable, ADateThatDoesNotConvertKeepsTheRowPending)
{
    auto f = Open();
    f->edValidade->SetText("31/02/26");
    vcltest::ExpectDialog("31/02/26");
    vcltest::Press(f->btnSalvar);
    EXPECT_TRUE(f->Pending());
    EXPECT_EQ(f->edValidade->Text(), "31/02/26");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_VALIDADE").toInt(), 0);
}

} // namespace
