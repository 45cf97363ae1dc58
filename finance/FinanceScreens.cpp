/*
 * Opens one screen by name through the registry, with its argument left in a shared static
 * request, and another directly as a modal form.
 */
#include "finance/FinanceScreens.h"

#include "core/cadEmpresaU.h"
#include "core/principalU.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"

namespace FinanceScreens {

TServiceOrderViewRequest& ServiceOrderViewRequest()
{
    static TServiceOrderViewRequest request;
    return request;
}

bool OpenServiceOrderView(int notaFiscal)
{
    const QString screen = QLatin1String(kServiceOrderView);
    if (!principalF || !PrincipalScreens::Available(screen)) {
        MessageDlg(QStringLiteral("A tela \"Visualizando O.S.\" ainda não está disponível."), mtInformation, {mbOK});
        return false;
    }
    // An opener receives only the main window, so the number travels in the shared request. It is
    // reset to 0 once Open returns; the view must read it before then.
    ServiceOrderViewRequest() = {notaFiscal};
    PrincipalScreens::Open(screen, *principalF);
    ServiceOrderViewRequest() = {};
    return true;
}

void OpenCompanyAccounts(QWidget* owner)
{
    TCadEmpresaF f(owner);
    // Its own show starts on the company page; the accounts are the second one.
    auto shown = f.OnShow;
    // `shown` is a copy taken before the handler is replaced, so the form's own show still runs,
    // and runs first.
    f.OnShow = [&f, shown](TObject* s) {
        if (shown) shown(s);
        f.PageControl1->SetActivePageIndex(1);
    };
    f.ShowModal();
}

} // namespace FinanceScreens
