// The employees' "Novo" of the document screen and of its line form: once the employee registry
// is registered they open it through the main window's registry.

#include "SalesFixture.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SalesScreens.h"

namespace {

class SaleEmployeeNew : public SalesScreenTest {};

TEST_F(SaleEmployeeNew, DocumentAndLineFormOpenTheRegistry)
{
    int opened = 0;
    PrincipalScreens::Register("TCadFuncionariosF", [&](TprincipalF&) { ++opened; });
    LogIn();
    Document(10);
    TcadVendaF& f = Screen();
    SalesScreens::AttachLineForm(f);
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 10;
    vcltest::ShowForm(&f);
    CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
    ASSERT_TRUE(f.btnNovoFuncionario->Enabled());
    f.btnNovoFuncionario->Click();
    // The commission panel's button, shown with that panel, runs the same command.
    f.btnNovoFuncionarioComissao->Click();
    EXPECT_EQ(opened, 2);

    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        ASSERT_TRUE(item.btnNovoFuncionario->Enabled());
        item.btnNovoFuncionario->Click();
    });
    f.CadastrarConta1Click(nullptr);
    EXPECT_EQ(opened, 3);
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

} // namespace
