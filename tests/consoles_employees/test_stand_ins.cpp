// The registry reached from where it used to be missing: the main window's "&C - Funcionários",
// the cash-closing screen's entry in advance mode, and the driver lookup's "F2 - NOVO".

#include "consoles/employees/CadFuncionariosU.h"
#include "consoles/employees/EmployeesScreens.h"
#include "consoles/employees/cadValesU.h"
#include "core/principalU.h"
#include "people/PeopleScreens.h"
#include "people/cadBuscaMotoristaU.h"
#include "people/pesqFuncionariosU.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/Station.h"

namespace {

class EmployeeStandIns : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        EmployeesScreens::RegisterScreens();
        window = std::make_unique<TprincipalF>();
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, USUARIOS_FUNCIONARIOS) VALUES (50, 'ANA', "
                "'ATIVO', 'N', 'S')");
        dadosF->OpenUsuarios("ANA");
        window->ApplyRights(*dadosF->qryUsuarios);
    }
    void TearDown() override
    {
        window.reset();
        for (const char* screen : {"TCadFuncionariosF", "TCadFuncionariosF.Vales", "TCadEventosF", "TcadValesF"})
            PrincipalScreens::Unregister(screen);
        PeopleScreens::EmployeeScreen() = nullptr;
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    TStation st;
    std::unique_ptr<TprincipalF> window;
};

TEST_F(EmployeeStandIns, MainWindowCashClosingAndDriverLookupOpenTheRegistry)
{
    ASSERT_TRUE(window->suiButton25->isEnabled());
    bool shown = false;
    vcltest::ExpectModal<TCadFuncionariosF>([&](TCadFuncionariosF& f) {
        shown = true;
        EXPECT_FALSE(f.AdvanceMode);
        EXPECT_FALSE(f.tbFuncionario->Active());
    });
    window->suiButton25->Click();
    EXPECT_TRUE(shown);

    // The cash-closing screen's "VALES": advance mode, the search at once while the registry is
    // being shown, then the advances.
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS) VALUES (1, 'ANA', 'ATIVO')");
    vcltest::ExpectModal<TpesqFuncionariosF>([](TpesqFuncionariosF& s) { s.Close(); });
    vcltest::ExpectModal<TcadValesF>([](TcadValesF& v) {
        EXPECT_EQ(v.State(), TcadValesF::Inserting); // advance mode: a new advance at once
        v.Close();
    });
    vcltest::ExpectModal<TCadFuncionariosF>([](TCadFuncionariosF& f) {
        EXPECT_TRUE(f.AdvanceMode);
        EXPECT_TRUE(f.tbFuncionario->Active());
        EXPECT_TRUE(f.tmFechar->Enabled());
    });
    EXPECT_TRUE(PrincipalScreens::Open("TCadFuncionariosF.Vales", *window));
    EXPECT_EQ(vcltest::ShownModalForms().mid(1),
              (QStringList{"TpesqFuncionariosF", "TcadValesF", "TCadFuncionariosF"}));

    // The driver lookup's "F2 - NOVO".
    TcadBuscaMotoristaF lookup(nullptr, st.db->Database());
    vcltest::ShowForm(&lookup);
    ASSERT_TRUE(lookup.suiButton1->Enabled());
    vcltest::ExpectModal<TCadFuncionariosF>([](TCadFuncionariosF&) {});
    lookup.suiButton1->Click();
    EXPECT_EQ(vcltest::ShownModalForms().last(), "TCadFuncionariosF");
}

} // namespace
