#pragma once
// The screens of the finance folder, as the main window and the lower folders reach them.

class QWidget;

namespace FinanceScreens {

// The company settings opened modally on their bank accounts page ("&Novo"/"&Nova" beside an
// account list); the caller reads its accounts again afterwards.
void OpenCompanyAccounts(QWidget* owner);

// The service-order view, a screen of a folder above reached through the main window's registry
// (kServiceOrderView): the cash and receivables consoles name the sale number (NOTA_FISCAL) of a
// movement or instalment, and the view shows the order that carries it.
inline constexpr char kServiceOrderView[] = "TcadVerOSF.NotaFiscal";
struct TServiceOrderViewRequest {
    int NotaFiscal = 0;
};
TServiceOrderViewRequest& ServiceOrderViewRequest();
// Opens the view on that sale number; false, with the "not available" notice, when it is not
// registered.
bool OpenServiceOrderView(int notaFiscal);

} // namespace FinanceScreens
