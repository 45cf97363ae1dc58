// The subgroup screen on a real database: opened with a product's group or with none, keys from
// the generator, a blank name not stored and the refusal while products use a subgroup.

#include "catalog/cadSubGrupoU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Fixture with two groups, BEBIDAS as 1 and LANCHES as 2, and no subgroups. Tests act on the form
// and then compare Rows() with the exact text expected in the table.
class SubgroupsScreen : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'BEBIDAS')");
        db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (2, 'LANCHES')");
    }
    TDatabase& db() { return *t_->Database(); }
    // Joins each subgroup as code:group:name, for example "1:2:PASTEIS". An empty table gives null
    // and so an empty string. LIST promises no order, which does not matter while the callers
    // expect at most one row.
    QString Rows()
    {
        return db()
            .QueryValue("SELECT LIST(SUBGRUPO_CODIGO || ':' || CODIGO_GRUPO || ':' || SUBGRUPO_DESCRICAO, ',') "
                        "FROM CAD_SUBGRUPO")
            .toString();
    }
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(SubgroupsScreen, OpenedWithTheProductsGroupSavesOnceAndCloses)
{
    TcadSubGrupoF f(nullptr, &db());
    // Set before the form is shown, since the opening uses it: the group is already chosen and the
    // focus goes straight to the name.
    f.CurrentGroupCode = 2;
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.suiDBLookupComboBox1->Text(), "LANCHES");
    EXPECT_EQ(QApplication::focusWidget(), f.suiDBEdit3);
    EXPECT_EQ(f.suiButton2->Caption(), "&Salvar");
    f.suiButton2Click(nullptr); // blank: silently not stored
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(Rows().isEmpty());
    vcltest::Type(f.suiDBEdit3, "pasteis");
    f.suiButton2Click(nullptr);
    // The name is stored in capitals, and the key is still 1 although one save was refused before
    // it.
    EXPECT_EQ(Rows(), "1:2:PASTEIS");
    // StayOpenAfterSave was not set, so a successful save closes the form; the refused one above
    // left it open.
    EXPECT_FALSE(f.isVisible());
}

TEST_F(SubgroupsScreen, OpenedWithNoGroupKeepsTheTypedNameWhenAGroupIsChosen)
{
    TcadSubGrupoF f(nullptr, &db());
    f.StayOpenAfterSave = true;
    vcltest::ShowForm(&f);
    // -1 stands for no group, both in the row and in CurrentGroupCode.
    EXPECT_EQ(f.RowGroup(), -1);
    EXPECT_EQ(QApplication::focusWidget(), f.suiDBLookupComboBox1);
    vcltest::Type(f.suiDBEdit3, "sucos");
    f.suiDBLookupComboBox1->setCurrentIndex(1); // LANCHES, then cleared with Delete
    // Changing the index from code does not emit activated in Qt, so the signal is sent by hand to
    // act as a user's choice.
    emit f.suiDBLookupComboBox1->activated(1);
    EXPECT_EQ(f.CurrentGroupCode, 2);
    vcltest::PressKey(f.suiDBLookupComboBox1, VK_DELETE);
    EXPECT_EQ(f.RowGroup(), -1);
    EXPECT_EQ(f.CurrentGroupCode, -1);
    f.suiDBLookupComboBox1->setCurrentIndex(0); // BEBIDAS, chosen in the list
    emit f.suiDBLookupComboBox1->activated(0);
    EXPECT_EQ(f.CurrentGroupCode, 1);
    EXPECT_EQ(f.RowGroup(), 1);
    // The name typed before any group was chosen has survived a choice, a clearing and a second
    // choice.
    EXPECT_EQ(f.suiDBEdit3->Text(), "SUCOS");
    EXPECT_EQ(f.suiDBLookupComboBox1->Text(), "BEBIDAS");
    f.suiButton2Click(nullptr);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.suiButton2->Caption(), "&Salvar"); // the next subgroup starts at once
    EXPECT_EQ(f.qryGrid->RecordCount(), 1);
    vcltest::SavePng(&f, "subgrupos");

    db().ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, SUBGRUPO_CODIGO) VALUES (1, 'SUCO DE UVA', 1)");
    f.suiButton4Click(nullptr); // "&Cancelar": back to browsing a new row
    f.qryGrid->First();
    // Called directly so that the buttons follow the row the grid is now on.
    f.qryGridAfterScroll();
    // The same button cancels or deletes depending on the state, so the caption is asserted first;
    // otherwise the click below could test the wrong action.
    ASSERT_EQ(f.suiButton4->Caption(), "&Excluir");
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    // Appears after the yes: the product is looked up once the deletion is confirmed, and its name
    // is put in the message.
    vcltest::ExpectDialog("SUCO DE UVA Contém este grupo. Favor alterar o grupo do produto!");
    f.suiButton4Click(nullptr);
    EXPECT_EQ(Rows(), "1:1:SUCOS");

    f.suiButton2Click(nullptr); // "&Alterar"
    // Typing adds to the text already in the field, hence the leading space: SUCOS becomes SUCOS
    // NATURAIS.
    vcltest::Type(f.suiDBEdit3, " naturais");
    f.suiButton2Click(nullptr);
    EXPECT_EQ(Rows(), "1:1:SUCOS NATURAIS");
    EXPECT_EQ(f.suiButton2->Caption(), "&Alterar"); // an edit leaves the list on the subgroup
    EXPECT_EQ(f.qryGrid->FieldByName("SUBGRUPO_CODIGO")->AsInteger(), 1);
}

// Both forms have a new row open before either one saves. A key worked out from the highest stored
// code could then be the same in both; keys from the generator differ.
TEST_F(SubgroupsScreen, TwoConnectionsInsertingAtOnceGetDifferentKeys)
{
    TDatabase other;
    other.Params = t_->Params();
    other.Open();
    TcadSubGrupoF a(nullptr, &db()), b(nullptr, &other);
    a.CurrentGroupCode = b.CurrentGroupCode = 1;
    a.StayOpenAfterSave = b.StayOpenAfterSave = true;
    vcltest::ShowForm(&a);
    vcltest::ShowForm(&b);
    a.tbGrupos->FieldByName("SUBGRUPO_DESCRICAO")->SetAsString("A");
    b.tbGrupos->FieldByName("SUBGRUPO_DESCRICAO")->SetAsString("B");
    a.suiButton2Click(nullptr);
    b.suiButton2Click(nullptr);
    // Counting distinct codes checks two things at once: both rows were stored, and their keys
    // differ.
    EXPECT_EQ(db().QueryValue("SELECT COUNT(DISTINCT SUBGRUPO_CODIGO) FROM CAD_SUBGRUPO").toInt(), 2);
}

} // namespace
