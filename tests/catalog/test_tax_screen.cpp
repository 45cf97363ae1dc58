// The tax-table screen on a real database: button states, the rate check, PIS/COFINS rows held
// on the screen and written at each row save, and the delete that takes the rows along.

#include "catalog/cadTabelaImpostosU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <gtest/gtest.h>

namespace {

class TaxScreen : public vcltest::TScreenTest {
protected:
    void SetUp() override { t_ = TestDatabase::Create(); }
    TDatabase& db() { return *t_->Database(); }
    int Rows(int table) { return db().QueryValue("SELECT COUNT(*) FROM PISCOFINS WHERE COD_IMPOSTOS = ?", {table}).toInt(); }
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(TaxScreen, NewTableWithItsRowsSavedAndDeletedTogether)
{
    TcadTabelaImpostosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_FALSE(f.tbImpostos->Active());
    EXPECT_TRUE(f.suiButton1->Enabled() && f.suiButton10->Enabled());
    EXPECT_FALSE(f.suiButton3->Enabled() || f.suiButton7->Enabled() || f.suiButton8->Enabled());

    vcltest::PressKey(nullptr, VK_F2);
    ASSERT_TRUE(f.tbImpostos->Active());
    EXPECT_EQ(f.tbImpostos->FieldByName("COD_IMPOSTOS")->AsInteger(), 1);
    EXPECT_EQ(f.tbImpostos->FieldByName("TIPO_ITEM")->AsString(), "00 - MERCADORIA");
    EXPECT_FALSE(f.suiButton1->Enabled() || f.suiButton2->Enabled() || f.suiButton4->Enabled() || f.suiButton10->Enabled());
    vcltest::Type(f.suiDBEdit1, "tributado");
    vcltest::Type(f.suiDBEdit11, "150");
    f.suiDBEdit9->SetFocus();  // leaving the field checks the rate
    EXPECT_EQ(f.suiDBEdit11->Text().toDouble(), 0);
    EXPECT_EQ(f.tbImpostos->FieldByName("ALIQ_FORA")->AsFloat(), 0);

    // Five rows: four with defaults, the fifth refused until it is filled.
    for (int n = 0; n < 4; ++n) {
        vcltest::Press(f.suiButton16);
        vcltest::Press(f.suiButton17);
    }
    EXPECT_EQ(Rows(1), 4);
    vcltest::Press(f.suiButton16);
    EXPECT_TRUE(f.cbImposto->Text().isEmpty());
    EXPECT_EQ(f.edInicio->Text(), "01/01/2009");
    vcltest::ExpectDialog("Favor Preencher os Campos Obrigatórios!");
    vcltest::Press(f.suiButton17);
    EXPECT_TRUE(f.suiButton17->Enabled());  // still pending
    EXPECT_EQ(Rows(1), 4);
    f.cbImposto->SetItemIndex(f.cbImposto->Items().IndexOf("PIS"));
    f.suiDBComboBox8->SetItemIndex(f.suiDBComboBox8->Items().IndexOf("SAÍDA"));
    f.suiDBComboBox8Change(f.suiDBComboBox8);
    f.cbCst->SetItemIndex(f.cbCst->Items().IndexOf("01 - OPERAÇÃO TRIBUTÁVEL COM ALÍQUOTA BÁSICA"));
    f.edInicio->SetText("01/01/15");
    vcltest::ExpectDialog("O período informado já esta em uso!");
    vcltest::Press(f.suiButton17);
    EXPECT_EQ(Rows(1), 4);
    vcltest::SavePng(&f, "tabela-impostos");

    vcltest::ExpectDialog("O período informado já esta em uso!");
    vcltest::PressKey(nullptr, VK_F4);  // the table is stored; the refused row keeps the screen editing
    EXPECT_TRUE(f.suiButton3->Enabled());
    f.suiDBComboBox8->SetItemIndex(f.suiDBComboBox8->Items().IndexOf("ENTRADA"));
    f.suiDBComboBox8Change(f.suiDBComboBox8);
    EXPECT_EQ(f.cbCst->Items().IndexOf("01 - OPERAÇÃO TRIBUTÁVEL COM ALÍQUOTA BÁSICA"), -1);  // incoming list
    EXPECT_GE(f.cbCst->Items().IndexOf("98 - OUTRAS OPERAÇÕES DE ENTRADA"), 0);

    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    vcltest::Press(f.suiButton20);
    EXPECT_EQ(db().QueryValue("SELECT DESCRICAO FROM IMPOSTOS WHERE COD_IMPOSTOS = 1").toString(), "TRIBUTADO");
    EXPECT_EQ(Rows(1), 4);
    vcltest::ExpectDialog("Salvo com Sucesso!");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_TRUE(f.suiButton2->Enabled() && f.suiButton4->Enabled() && f.suiButton1->Enabled());
    EXPECT_FALSE(f.suiDBEdit1->Enabled());

    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::PressKey(nullptr, VK_F6);
    EXPECT_EQ(Rows(1), 0);
    EXPECT_FALSE(db().QueryValue("SELECT 1 FROM IMPOSTOS").isValid());
}

}  // namespace
