// The customer groups and kinship registers on a real database: the bar's states and keys, the
// group's payment plans, type-ahead, and the deletes the database refuses.

#include "PeopleFixture.h"
#include "core/principalU.h"
#include "people/PeopleRegistration.h"
#include "people/PeopleScreens.h"
#include "people/cadGrupoCliU.h"
#include "people/cadParentescoU.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/support/RegistryWalk.h"
#include "tests/support/Station.h"

namespace {

// Drives the customer group and kinship registers through their buttons and function keys and
// checks the table state, the button captions and the stored rows. The same keys change meaning
// with the state: F4 saves while inserting and otherwise changes, F5 cancels while inserting and
// otherwise deletes. Expected dialogs are queued before the key that opens them, in the order in
// which they appear. The plan lookup is a shared function slot that a test fills and the teardown
// clears. The last test stands apart from the fixture: it opens a station and walks the registered
// screens.
class Registers : public PeopleTest {
protected:
    void TearDown() override
    {
        // The slot outlives the test, while the function put there refers to the test's own list
        // of answers. Left in place, it would read a dead list and also enable the add button for
        // later tests.
        PeopleScreens::PlanLookup() = nullptr;
        PeopleTest::TearDown();
    }
    int Plans(int group)
    {
        return Value("SELECT COUNT(*) FROM CAD_FORMAPGTOCLI WHERE GRUPOCLI_CODIGO = ?", {group}).toInt();
    }
};

TEST_F(Registers, GroupsStartEmptyFromTheCustomerScreenAndSaveWithTheBarStates)
{
    TcadGrupoCliF f(nullptr, &db());
    // Must be set before the form is shown, since showing is what starts the insert.
    f.InsertAtShow = true;
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.tbCadastro->State(), dsInsert);
    EXPECT_DOUBLE_EQ(f.tbCadastro->FieldByName("GRUPOCLI_VALOR")->AsFloat(), 0);
    EXPECT_FALSE(f.suiButton1->Enabled());
    // While a row is being typed, buttons 2 and 3 save and cancel, and the grid is locked so that
    // the current row can't change underneath the insert.
    EXPECT_EQ(f.suiButton2->Caption(), "F4 - Salvar");
    EXPECT_EQ(f.suiButton3->Caption(), "F5 - Cancelar");
    EXPECT_TRUE(f.suiDBEdit1->Enabled());
    EXPECT_FALSE(f.suiDBGrid1->Enabled());
    vcltest::Type(f.suiDBEdit1, "socios");
    vcltest::PressKey(nullptr, VK_F4, {ssAlt}); // F4 with Alt held does nothing
    EXPECT_EQ(f.tbCadastro->State(), dsInsert);
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::PressKey(nullptr, VK_F4);
    // Typed in lower case, stored in upper case.
    EXPECT_EQ(Value("SELECT GRUPOCLI_DESCRICAO FROM CAD_GRUPOCLI").toString(), "SOCIOS");
    EXPECT_EQ(f.suiButton2->Caption(), "F4 - Alterar");
    EXPECT_FALSE(f.suiDBEdit1->Enabled());
    EXPECT_TRUE(f.suiDBGrid1->Enabled());
    vcltest::SavePng(&f, "grupo-clientes");
}

TEST_F(Registers, EmptyTableDisablesChangeAndDelete)
{
    TcadParentescoF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_TRUE(f.suiButton1->Enabled());
    EXPECT_FALSE(f.suiButton2->Enabled());
    EXPECT_FALSE(f.suiButton3->Enabled());
    vcltest::PressKey(nullptr, VK_F2);
    vcltest::Type(f.suiDBEdit1, "irmao");
    // F5 cancels here because the table is inserting, and it asks nothing; the kinship test below
    // uses the same key to delete.
    vcltest::PressKey(nullptr, VK_F5); // cancel
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_PARENTESCO").toInt(), 0);
    EXPECT_FALSE(f.suiButton3->Enabled());
}

TEST_F(Registers, GroupPlansAreAddedOnceAndRemovingTheLastDisablesRemove)
{
    Exec("INSERT INTO CAD_GRUPOCLI (GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO, GRUPOCLI_VALOR) VALUES (1, 'CONVENIO', 50)");
    Exec("INSERT INTO CAD_GRUPOCLI (GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO, GRUPOCLI_VALOR) VALUES (2, 'VAREJO', 0)");
    Exec("INSERT INTO CAD_FORMAPGTO (FORMAPGTO_CODIGO, FORMAPGTO_DESCRICAO, FORMAPGTO_PARCELAS) VALUES (10, 'A VISTA', "
         "1)");
    Exec("INSERT INTO CAD_FORMAPGTO (FORMAPGTO_CODIGO, FORMAPGTO_DESCRICAO, FORMAPGTO_PARCELAS) VALUES (11, '30/60', "
         "2)");

    {
        // This form is gone before the lookup is installed; the one opened afterwards has its add
        // button enabled.
        TcadGrupoCliF f(nullptr, &db());
        vcltest::ShowForm(&f);
        EXPECT_FALSE(f.suiButton4->Enabled()); // the plan lookup is not there yet
        EXPECT_FALSE(f.suiButton4->Hint().isEmpty());
    }
    // Each press of the add button takes one answer: 10 is added, the second 10 is a duplicate, -1
    // means no plan and 11 is added. That gives one plan after three presses and two after the
    // fourth. A fifth press would find the list empty.
    QList<int> answers = {10, 10, -1, 11};
    PeopleScreens::PlanLookup() = [&] { return answers.takeFirst(); };
    TcadGrupoCliF f(nullptr, &db());
    vcltest::ShowForm(&f);
    // Plans are added to the current group, so the group is located first; group 2 is counted
    // later to show that nothing went there.
    ASSERT_TRUE(f.tbCadastro->Locate("GRUPOCLI_CODIGO", 1));
    EXPECT_TRUE(f.suiButton4->Enabled());
    EXPECT_FALSE(f.suiButton5->Enabled());
    vcltest::Press(f.suiButton4);
    vcltest::Press(f.suiButton4); // the group has it already: nothing changes
    vcltest::Press(f.suiButton4); // the lookup closed without a plan
    EXPECT_EQ(Plans(1), 1);
    vcltest::Press(f.suiButton4);
    EXPECT_EQ(Plans(1), 2);
    EXPECT_EQ(f.qryFormaPgto->FieldByName("FORMAPGTO_DESCRICAO")->AsString(), "30/60"); // description order
    EXPECT_EQ(Plans(2), 0);

    // Each removal asks once, so one answer is queued for the Delete key and another for the
    // button.
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::PressKey(f.suiDBGrid2, VK_DELETE);
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::Press(f.suiButton5);
    EXPECT_EQ(Plans(1), 0);
    EXPECT_FALSE(f.suiButton5->Enabled());

    // Another group becomes current: its own (empty) list.
    EXPECT_TRUE(GrupoCliPlans::Add(db(), 2, 10));
    EXPECT_FALSE(GrupoCliPlans::Add(db(), 2, 10));
    // The plan list follows the current group: group 2 holds the one plan just added directly, so
    // there is something to remove again.
    f.tbCadastro->Locate("GRUPOCLI_CODIGO", 2);
    EXPECT_EQ(f.qryFormaPgto->RecordCount(), 1);
    EXPECT_TRUE(f.suiButton5->Enabled());
}

TEST_F(Registers, KinshipUsedByADependantIsRefusedAndStays)
{
    Exec("INSERT INTO CAD_PARENTESCO (PARENTESCO_CODIGO, PARENTESCO_DESCRICAO) VALUES (1, 'FILHO(A)')");
    Exec("INSERT INTO CAD_PARENTESCO (PARENTESCO_CODIGO, PARENTESCO_DESCRICAO) VALUES (2, 'CONJUGE')");
    Exec("INSERT INTO CAD_PARENTESCO (PARENTESCO_CODIGO, PARENTESCO_DESCRICAO) VALUES (3, 'ENTEADO(A)')");
    AddCustomer(1, "TITULAR");
    // The dependant names customer 1 as holder and kinship 1 as relation; that second reference is
    // what makes the database refuse the delete.
    AddCustomer(2, "DEPENDENTE", "ATIVO", "CLI_CODIGO_CONVENIO, PARENTESCO_CODIGO", {1, 1});
    TcadParentescoF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.tbCadastro->FieldByName("PARENTESCO_DESCRICAO")->AsString(), "CONJUGE"); // description order
    vcltest::Type(f.suiDBGrid1, "f");
    EXPECT_EQ(f.tbCadastro->FieldByName("PARENTESCO_CODIGO")->AsInteger(), 1);
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    // The refusal comes after the confirmation, so the two dialogs are queued in that order. The
    // row stays, and the cursor stays on it.
    vcltest::ExpectDialog("Impossível excluir. Cadastro relacionado em outras telas!");
    vcltest::PressKey(f.suiDBGrid1, VK_DELETE);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_PARENTESCO").toInt(), 3);
    EXPECT_EQ(f.tbCadastro->FieldByName("PARENTESCO_CODIGO")->AsInteger(), 1);

    f.tbCadastro->Locate("PARENTESCO_CODIGO", 3);
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Excluído com sucesso!");
    // No customer uses kinship 3, so the same question now ends in a delete and the count falls
    // from 3 to 2.
    vcltest::PressKey(nullptr, VK_F5);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_PARENTESCO").toInt(), 2);
}

// Every name the folder registers opens its screen on a fresh station (built, shown, its FormShow
// run, closed), walked over the registry so that a new registration is opened too.
TEST(PeopleRegistry, EveryScreenRegisteredOpensOnAFreshStation)
{
    TStation st;
    st.WriteConfig();
    st.Open();
    // The registry is shared by the whole process, so it is emptied before this folder registers
    // its screens and again at the end.
    PrincipalScreens::Reset();
    auto main = std::make_unique<TprincipalF>();
    PeopleScreens::RegisterScreens();
    const std::vector<registrywalk::TOpening> opened = registrywalk::OpenEvery(*main);
    // Without this check an empty registry would pass, because the loop would have nothing to
    // test.
    ASSERT_FALSE(opened.empty());
    for (const registrywalk::TOpening& o : opened) {
        SCOPED_TRACE(registrywalk::Describe(o));
        EXPECT_TRUE(o.Error.isEmpty());
        EXPECT_FALSE(o.Forms.isEmpty());
    }
    // The main form goes first, while the registered screens still exist.
    main.reset();
    PrincipalScreens::Reset();
    PeopleScreens::CustomerScreen() = nullptr;
}

} // namespace
