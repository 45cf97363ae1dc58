// The tax-table lookup and the subgroup picker on a real database, driven by keys.

#include "catalog/PesqImpostosU.h"
#include "catalog/cadSelecionaSubGrupoU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <gtest/gtest.h>

namespace {

// Each test inserts its own rows into the database that SetUp creates, shows one picker form over
// it, drives it mainly with keys and reads the result from a public field of the form. The form is
// a local of the test body, so it is destroyed before the database that the fixture owns. Leaving
// without a choice differs by form: the tax lookup leaves 0, while Escape in the subgroup picker
// gives -1.
class CatalogLookups : public vcltest::TScreenTest {
protected:
    void SetUp() override { t_ = TestDatabase::Create(); }
    TDatabase& db() { return *t_->Database(); }
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(CatalogLookups, TaxLookupSearchesContainedTextAndChoosesWithEnter)
{
    // TRIBUT starts the first description but sits inside the third, so the count of 2 below
    // proves a contained match rather than a prefix match.
    db().ExecSQL("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (1, 'TRIBUTADO 18%')");
    db().ExecSQL("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (2, 'ISENTO')");
    db().ExecSQL("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (3, 'SUBST. TRIBUTARIA')");
    TPesqImpostosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_FALSE(f.qryImpostos->Active());
    vcltest::Type(f.suiMaskEdit1, "tribut");
    EXPECT_EQ(f.suiMaskEdit1->Text(), "TRIBUT");
    ASSERT_TRUE(f.qryImpostos->Active());
    EXPECT_EQ(f.qryImpostos->RecordCount(), 2);
    EXPECT_EQ(f.qryImpostos->FieldByName("DESCRICAO")->AsString(), "SUBST. TRIBUTARIA"); // description order

    f.suiMaskEdit1->SetText("' OR 1=1 --");
    EXPECT_EQ(f.qryImpostos->RecordCount(), 0); // typed text is data, not statement text
    // The spaces around the word must not spoil the match: the row chosen below is still ISENTO,
    // key 2.
    f.suiMaskEdit1->SetText(" ISENTO ");
    vcltest::PressKey(f.suiMaskEdit1, VK_RETURN);
    vcltest::PressKey(f.suiDBGrid1, VK_RETURN);
    EXPECT_EQ(f.ChosenTaxTable, 2);
    vcltest::SavePng(&f, "pesquisa-impostos");
}

TEST_F(CatalogLookups, TaxLookupWithEmptyListClosesWithoutChoice)
{
    TPesqImpostosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    f.SetClientSize(700, 400);
    // The grid column has to follow a resize of the form, keeping 50 pixels back from its width.
    EXPECT_EQ(f.suiDBGrid1->Columns(0)->Width(), f.Width() - 50);
    // No text was typed and no tax rows were inserted, so Enter in the grid has no row to take.
    vcltest::PressKey(f.suiMaskEdit1, VK_RETURN);
    vcltest::PressKey(f.suiDBGrid1, VK_RETURN);
    EXPECT_EQ(f.ChosenTaxTable, 0);
}

TEST_F(CatalogLookups, SubgroupPickerListsSubgroupsWithActiveProductsOnce)
{
    db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'BEBIDAS')");
    db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (2, 'LANCHES')");
    const char* subgroups[] = {"(10, 1, 'REFRIGERANTES')", "(11, 1, 'CERVEJAS')", "(12, 1, 'SUCOS')",
                               "(13, 2, 'PASTEIS')"};
    for (auto* s : subgroups)
        db().ExecSQL(
            QStringLiteral("INSERT INTO CAD_SUBGRUPO (SUBGRUPO_CODIGO, CODIGO_GRUPO, SUBGRUPO_DESCRICAO) VALUES %1")
                .arg(s));
    // REFRIGERANTES has two active products and must still appear once. SUCOS has just an inactive
    // one, and PASTEIS belongs to group 2, so both stay out.
    const char* products[] = {"(1, 'COLA', 10, 'ATIVO')", "(2, 'GUARANA', 10, 'ATIVO')", "(3, 'PILSEN', 11, 'ATIVO')",
                              "(4, 'LARANJA', 12, 'INATIVO')", "(5, 'PASTEL', 13, 'ATIVO')"};
    for (auto* p : products)
        db().ExecSQL(
            QStringLiteral("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, SUBGRUPO_CODIGO, STATUS) VALUES %1")
                .arg(p));

    TcadSelecionaSubGrupoF f(nullptr, &db());
    f.GroupCode = 1;
    vcltest::ShowForm(&f);
    QStringList names;
    for (f.qrySubGrupos->First(); !f.qrySubGrupos->Eof(); f.qrySubGrupos->Next())
        names << f.qrySubGrupos->FieldByName("SUBGRUPO_DESCRICAO")->AsString();
    EXPECT_EQ(names, (QStringList{"CERVEJAS", "REFRIGERANTES"}));
    // The last row by name is REFRIGERANTES, code 10. The first is CERVEJAS, code 11, so the
    // result shows that Enter takes the current row.
    f.qrySubGrupos->Last();
    vcltest::PressKey(f.suiDBGrid1, VK_RETURN);
    EXPECT_EQ(f.ChosenSubgroupCode, 10);
}

TEST_F(CatalogLookups, SubgroupPickerEscapeReturnsMinusOne)
{
    TcadSelecionaSubGrupoF f(nullptr, &db());
    f.GroupCode = 1;
    vcltest::ShowForm(&f);
    vcltest::PressKey(f.suiDBGrid1, VK_ESCAPE);
    EXPECT_EQ(f.ChosenSubgroupCode, -1);
}

} // namespace
