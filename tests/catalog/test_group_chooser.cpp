// The group, subgroup and product chooser offscreen over a small catalogue: its moves as one
// table of steps with the state and the results after each, the search pattern, the keys, and the
// database's code list of any length.

#include "catalog/filGrupoSubgrupoU.h"
#include "core/controls/TFlatEditUnit.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TChooser = TfilGrupoSubgrupoF;

// Drives the chooser through its button handlers, search entries and grid keys over a small
// catalogue of groups, subgroups and products. Each level has a list of available rows and a list
// of chosen ones, and moves act on the current row, the marked rows or everything listed. The
// current available group decides which subgroups and products can be picked, so tests place it
// with Group before working on those levels. A separate test at the end passes code lists of
// different lengths to the database procedure LISTA_CODIGOS.
class GroupChooser : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        // The rows are chosen to collide. Codes 1, 2, 12 and 112 share digits, names share
        // letters, one name has an accent, and group 2 holds one product for own use and one
        // inactive product that must not be offered. Changing a name or code here shifts the
        // expected lists in the tests.
        for (const char* sql : {
                 "INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'ÁGUAS')",
                 "INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (2, 'BEBIDAS')",
                 "INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (3, 'PADARIA')",
                 "INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (5, 'CABANA')",
                 "INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (12, 'LATICINIOS')",
                 "INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (112, 'ABACAXI')",
                 "INSERT INTO CAD_SUBGRUPO (SUBGRUPO_CODIGO, CODIGO_GRUPO, SUBGRUPO_DESCRICAO) VALUES (1, 2, "
                 "'REFRIGERANTES')",
                 "INSERT INTO CAD_SUBGRUPO (SUBGRUPO_CODIGO, CODIGO_GRUPO, SUBGRUPO_DESCRICAO) VALUES (2, 2, "
                 "'SUCOS')",
                 "INSERT INTO CAD_SUBGRUPO (SUBGRUPO_CODIGO, CODIGO_GRUPO, SUBGRUPO_DESCRICAO) VALUES (12, "
                 "2, 'AGUAS MINERAIS')",
                 "INSERT INTO CAD_SUBGRUPO (SUBGRUPO_CODIGO, CODIGO_GRUPO, SUBGRUPO_DESCRICAO) VALUES (3, "
                 "12, 'QUEIJOS')",
                 "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, STATUS, CODIGO_GRUPO) "
                 "VALUES (1, 50, 'COCA COLA', '7891200', 'ATIVO', 2)",
                 "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, STATUS, CODIGO_GRUPO) "
                 "VALUES (2, 120, 'SUCO UVA', '999', 'ATIVO', 2)",
                 "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, PROD_APTO, STATUS, CODIGO_GRUPO) "
                 "VALUES (3, 7, 'GUARANA', 7, 'ATIVO', 2)",
                 "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS, CODIGO_GRUPO) VALUES (4, "
                 "8, 'AGUA TONICA', 'ATIVO', 2)",
                 "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS, CODIGO_GRUPO, "
                 "PROD_TIPOITEM) "
                 "VALUES (5, 9, 'COPO DESCARTAVEL', 'ATIVO', 2, 'MATERIAL PARA USO E CONSUMO')",
                 "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS, CODIGO_GRUPO) VALUES (6, "
                 "10, 'CERVEJA VELHA', 'INATIVO', 2)",
                 "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS, CODIGO_GRUPO) VALUES (7, "
                 "11, 'QUEIJO MINAS', 'ATIVO', 12)",
             })
            db().ExecSQL(QString::fromUtf8(sql));
    }
    TDatabase& db() { return *t_->Database(); }
    std::unique_ptr<TChooser> Open()
    {
        auto f = std::make_unique<TChooser>(nullptr, &db());
        vcltest::ShowForm(f.get());
        return f;
    }
    // The codes of the rows a list shows, in its order.
    static QString Listed(TDataSet* q, const QString& field)
    {
        // A query that is not open gives "closed", which keeps it apart from an open query without
        // rows, which gives "".
        if (!q->Active()) return QStringLiteral("closed");
        QStringList out;
        // Rows are read by record number, not by stepping with Next, because the add and remove
        // buttons act on the current row.
        for (int rec = 0; rec < q->RecordCount(); ++rec) out << q->RecordValue(rec, q->FieldByName(field)).toString();
        return out.join(',');
    }
    // ASSERT_TRUE returns from the function it stands in, so this helper has to be void, and a
    // failed Locate ends the helper but not its caller.
    static void Group(TChooser& f, int code) { ASSERT_TRUE(f.qryGrupos->Locate("CODIGO_GRUPO", code)); }
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(GroupChooser, MovesStatesAndResults)
{
    auto f = Open();
    EXPECT_EQ(f->Caption(), "Seleciona Grupo/Subgrupo");
    // ABACAXI, BEBIDAS, CABANA, LATICINIOS, PADARIA, ÁGUAS: in this order the accented Á comes
    // after the plain letters, although the search treats it as A.
    EXPECT_EQ(Listed(f->qryGrupos, "CODIGO_GRUPO"), "112,2,5,12,3,1"); // by name
    EXPECT_EQ(Listed(f->qrySubGrupos, "SUBGRUPO_CODIGO"), "");         // ABACAXI has none
    EXPECT_EQ(Listed(f->qryGrupos2, "CODIGO_GRUPO"), "closed");        // until the first move
    EXPECT_EQ(f->GroupState, "NENHUM");

    // These values index the array of state pointers in the loop below, so both must keep the same
    // order.
    enum { G, S, P };
    // One move and what must hold after it: the state of the level it touched, and the result
    // strings of all three levels, so a move that disturbs another level is caught too.
    struct Step {
        const char* what;
        std::function<void(TChooser&)> act;
        int level;
        const char* state;
        const char* groups;
        const char* subgroups;
        const char* products;
    };
    const Step steps[] = {
        {"one group", [](TChooser& c) { c.suiButton1Click(nullptr); }, G, "PARCIAL", "112", "", ""},
        {"two marked groups",
         [](TChooser& c) {
             EXPECT_EQ(c.qryGrupos->FieldByName("CODIGO_GRUPO")->AsInteger(),
                       2); // the neighbour of the moved row
             EXPECT_EQ(c.qryGrupos2->FieldByName("CODIGO_GRUPO")->AsInteger(), 112);
             // With 112 already moved, the available list is 2,5,12,3,1, so rows 0 and 1 are
             // groups 2 and 5.
             c.suiDBGrid2->SelectRow(0, true);
             c.suiDBGrid2->SelectRow(1, true);
             c.suiButton1Click(nullptr);
         },
         G, "PARCIAL", "112,2,5", "", ""},
        {"remove the current chosen group",
         [](TChooser& c) {
             ASSERT_TRUE(c.qryGrupos2->Locate("CODIGO_GRUPO", 2));
             c.suiButton3Click(nullptr);
             EXPECT_EQ(c.qryGrupos->FieldByName("CODIGO_GRUPO")->AsInteger(), 2); // the removed row
         },
         G, "PARCIAL", "112,5", "", ""},
        {"remove all groups", [](TChooser& c) { c.suiButton5Click(nullptr); }, G, "NENHUM", "", "", ""},
        {"add all groups: every group", [](TChooser& c) { c.suiButton4Click(nullptr); }, G, "TODOS", "", "", ""},
        {"every group shown as chosen, none available",
         [](TChooser& c) {
             // The chosen list shows all six groups although the result string is empty. With no
             // group left available there is no current group, so the subgroup and product lists
             // are empty as well.
             EXPECT_EQ(Listed(c.qryGrupos2, "CODIGO_GRUPO"), "112,2,5,12,3,1");
             EXPECT_EQ(Listed(c.qryGrupos, "CODIGO_GRUPO"), "");
             EXPECT_EQ(Listed(c.qrySubGrupos, "SUBGRUPO_CODIGO"), "");
             EXPECT_EQ(Listed(c.qryProdutos, "COD_PRODUTO"), "");
             // Taking one group out of "every group" has to turn the empty result into an explicit
             // list of the other five.
             ASSERT_TRUE(c.qryGrupos2->Locate("CODIGO_GRUPO", 3));
             c.suiButton3Click(nullptr);
         },
         G, "PARCIAL", "112,2,5,12,1", "", ""},
        {"the last group added alone: every group", [](TChooser& c) { c.suiButton1Click(nullptr); }, G, "TODOS", "", "",
         ""},
        {"removing the only chosen group",
         [](TChooser& c) {
             c.suiButton5Click(nullptr);
             c.suiButton1Click(nullptr); // ABACAXI
             c.suiButton3Click(nullptr);
         },
         G, "NENHUM", "", "", ""},
        // Not everything: a search lists two groups of six.
        {"add all of a search",
         [](TChooser& c) {
             // The search lists only ABACAXI and CABANA, and adding all takes just what is listed.
             c.FlatEdit1->SetText("AB");
             c.suiButton4Click(nullptr);
         },
         G, "PARCIAL", "112,5", "", ""},
        {"add with nothing available", [](TChooser& c) { c.suiButton1Click(nullptr); }, G, "PARCIAL", "112,5", "", ""},
        // Subgroups: all of one group is not every subgroup.
        {"every subgroup of one group, one by one",
         [](TChooser& c) {
             // The search "AB" is still in force from two steps before. Without clearing it
             // BEBIDAS would not be listed and Group could not find it.
             c.FlatEdit1->SetText("");
             Group(c, 2);
             EXPECT_EQ(Listed(c.qrySubGrupos, "SUBGRUPO_CODIGO"), "12,1,2");
             // Each call moves one row, and the results follow the list's name order: AGUAS
             // MINERAIS, REFRIGERANTES, SUCOS, so 12,1,2. QUEIJOS of group 12 is still unchosen,
             // which keeps the state at PARCIAL.
             for (int i = 0; i < 3; ++i) c.FlatButton2Click(nullptr);
             EXPECT_EQ(Listed(c.qrySubGrupos, "SUBGRUPO_CODIGO"), "");
         },
         S, "PARCIAL", "112,5", "12,1,2", ""},
        {"and the last one of another group",
         [](TChooser& c) {
             Group(c, 12);
             c.FlatButton2Click(nullptr);
             // All four subgroups are now chosen. The list shows them by name whatever group they
             // came from.
             EXPECT_EQ(Listed(c.qrySubGrupos2, "SUBGRUPO_CODIGO"), "12,3,1,2");
         },
         S, "TODOS", "112,5", "", ""},
        {"remove all subgroups, add all of one group",
         [](TChooser& c) {
             c.FlatButton5Click(nullptr);
             c.FlatButton4Click(nullptr); // QUEIJOS, of the current group
             Group(c, 2);
             // A single letter matches only the beginning of a name, so SUCOS is left although the
             // other two names contain an S.
             c.FlatEdit2->SetText("S");
             c.FlatButton4Click(nullptr); // SUCOS: added to the one before
         },
         S, "PARCIAL", "112,5", "3,2", ""},
        // Products: add all keeps what other groups gave.
        {"one product, then all of another group",
         [](TChooser& c) {
             Group(c, 12);
             c.FlatButton6Click(nullptr); // QUEIJO MINAS
             Group(c, 2);
             // Product 5 is left out for its item type and product 6 for its INATIVO status.
             EXPECT_EQ(Listed(c.qryProdutos, "COD_PRODUTO"), "4,1,3,2"); // active, not for own use, by name
             EXPECT_EQ(c.qryProdutos->FieldByName("NOME")->AsString(), "AGUA TONICA ");
             c.FlatButton8Click(nullptr);
         },
         P, "TODOS", "112,5", "3,2", "7,4,1,3,2"},
        {"remove one product",
         [](TChooser& c) {
             // The chosen list is sorted by name, while the result string keeps the order in which
             // products were added: 7,4,1,3,2.
             EXPECT_EQ(Listed(c.qryProdutos2, "COD_PRODUTO"), "4,1,3,7,2");
             ASSERT_TRUE(c.qryProdutos2->Locate("COD_PRODUTO", 1));
             c.FlatButton7Click(nullptr);
         },
         P, "PARCIAL", "112,5", "3,2", "7,4,3,2"},
        {"remove all products", [](TChooser& c) { c.FlatButton9Click(nullptr); }, P, "NENHUM", "112,5", "3,2", ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(*f);
        const QString* states[] = {&f->GroupState, &f->SubgroupState, &f->ProductState};
        EXPECT_EQ(*states[s.level], s.state);
        // This handler fills the three result strings from the current choice. It runs after every
        // step, so it must leave the choice as it was for the next one.
        f->suiButton2Click(nullptr);
        EXPECT_EQ(f->ChosenGroups, s.groups);
        EXPECT_EQ(f->ChosenSubgroups, s.subgroups);
        EXPECT_EQ(f->ChosenProducts, s.products);
    }
    f->FlatButton1Click(nullptr);
    // The groups and subgroups were "112,5" and "3,2" before, so an empty joined string proves
    // that each result was cleared.
    EXPECT_EQ(f->ChosenGroups + f->ChosenSubgroups + f->ChosenProducts, "");
}

TEST_F(GroupChooser, SearchPattern)
{
    auto f = Open();
    // One letter matches the start of a name; longer text matches anywhere, with every word
    // required, or matches a code. For "A" that gives ABACAXI and ÁGUAS but not CABANA. For "12"
    // among products, the first is found by barcode 7891200 and the second by code 120.
    struct Case {
        int level;
        const char* typed;
        const char* listed;
    } cases[] = {
        {0, "A", "112,1"},                            // begins with A, accents ignored
        {0, "AB", "112,5"},                           // contains AB
        {0, "AGU", "1"},         {0, "12", "112,12"}, // the code contains 12
        {0, "XYZ 12", "112,12"},                      // the code matches whatever the words
        {1, "12", "12"},                              // of the current group only
        {1, "RE", "1"},          {2, "12", "1,2"},    // barcode or internal code
        {2, "CO LA", "1"},                            // every word
        {2, "A", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TFlatEdit* edits[] = {f->FlatEdit1, f->FlatEdit2, f->FlatEdit3};
        TQuery* lists[] = {f->qryGrupos, f->qrySubGrupos, f->qryProdutos};
        const char* fields[] = {"CODIGO_GRUPO", "SUBGRUPO_CODIGO", "COD_PRODUTO"};
        // The group search is cleared first so that group 2 can be located; it has to be current
        // for the subgroup and product cases.
        f->FlatEdit1->SetText("");
        Group(*f, 2);
        edits[c.level]->SetText(QString::fromUtf8(c.typed));
        EXPECT_EQ(Listed(lists[c.level], fields[c.level]), c.listed);
        edits[c.level]->SetText("");
    }
    // The chosen rows stay out of a search.
    f->FlatEdit1->SetText("12");
    // Of 112 and 12, the current row 112 moves. The search is still active, and must not bring it
    // back.
    f->suiButton1Click(nullptr);
    EXPECT_EQ(Listed(f->qryGrupos, "CODIGO_GRUPO"), "12");
}

TEST_F(GroupChooser, EnterAndCtrlA)
{
    auto f = Open();
    vcltest::PressKey(f->suiDBGrid2, 0x41, {ssCtrl});
    EXPECT_EQ(f->suiDBGrid2->SelectedRows().size(), 6u);
    vcltest::PressKey(f->suiDBGrid2, VK_RETURN);
    EXPECT_EQ(f->GroupState, "TODOS");
    ASSERT_TRUE(f->qryGrupos2->Locate("CODIGO_GRUPO", 5));
    // Return in the grid of chosen groups removes the current one, while in the available grid
    // above it added the marked ones.
    vcltest::PressKey(f->suiDBGrid4, VK_RETURN);
    EXPECT_EQ(f->GroupState, "PARCIAL");
    EXPECT_EQ(f->listGrupos->Items().Count(), 5);
    f->suiButton5Click(nullptr);
    Group(*f, 2);
    f->FlatButton2Click(nullptr);
    f->FlatButton6Click(nullptr);
    EXPECT_FALSE(vcltest::SavePng(f.get(), "seleciona-grupo-subgrupo").isEmpty());
}

TEST(CodeList, AnyLengthInOneParameter)
{
    auto t = TestDatabase::Create();
    QStringList codes;
    // The joined text is over 100,000 characters long and still travels as a single parameter. The
    // sum of 1 to 20000 is 20000 * 20001 / 2 = 200010000.
    for (int i = 1; i <= 20000; ++i) codes << QString::number(i);
    TQuery q(t->Database());
    q.SQL.Add("SELECT COUNT(*) AS N, SUM(CODIGO) AS S FROM LISTA_CODIGOS(:pLista)");
    q.ParamByName("pLista").SetAsString(codes.join(','));
    q.Open();
    EXPECT_EQ(q.FieldByName("N")->AsInteger(), 20000);
    EXPECT_EQ(q.FieldByName("S")->AsString(), "200010000");
    q.Close();
    // Empty pieces at the start and between commas give no row: only 7 and 42 remain, count 2 and
    // sum 49.
    q.ParamByName("pLista").SetAsString(",7,,42");
    q.Open();
    EXPECT_EQ(q.FieldByName("N")->AsInteger(), 2);
    EXPECT_EQ(q.FieldByName("S")->AsInteger(), 49);
}

} // namespace
