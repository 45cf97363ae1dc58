// The cash register screen's "VALES": the employee registry in its advance mode, through the main
// window's registry; the notice while it is not registered.

#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/cadCaixaNovoU.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"

#include <gtest/gtest.h>

namespace {

// Clicks the same button twice, first with no "TCadFuncionariosF.Vales" screen registered, then
// with a counting handler in its place. The registry is reached statically, so it outlives the
// fixture and TearDown has to clear the entry.
class CaixaNovoVales : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        dadosF = st.dados.get();
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR) VALUES (50, 'CAIXA', 'ATIVO', 'N')");
        dadosF->UserCode = 50;
        dadosF->OpenUsuarios("CAIXA");
        main = std::make_unique<TprincipalF>();
    }
    void TearDown() override
    {
        // The form goes before the main window, and both before st, which SetUp took dadosF from.
        form.reset();
        main.reset();
        // The handler holds a reference to the test's local counter, which is gone by now.
        PrincipalScreens::Unregister("TCadFuncionariosF.Vales");
        vcltest::TScreenTest::TearDown();
    }
    TFinanceStation st;
    std::unique_ptr<TprincipalF> main;
    std::unique_ptr<TcadCaixaNovoF> form;
};

TEST_F(CaixaNovoVales, OpensTheRegistryInAdvanceMode)
{
    form = std::make_unique<TcadCaixaNovoF>(nullptr);
    form->OutsidePOS = true;
    vcltest::ShowForm(form.get());
    // Set before the click that raises the notice.
    vcltest::ExpectDialog("A tela \"Vales\" ainda não está disponível.");
    form->FlatButton5->Click();

    int opened = 0;
    PrincipalScreens::Register("TCadFuncionariosF.Vales", [&](TprincipalF&) { ++opened; });
    form->FlatButton5->Click();
    EXPECT_EQ(opened, 1);
}

} // namespace
