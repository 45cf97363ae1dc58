#include "sales/SalesScreens.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "sales/CadVendaU.h"

namespace SalesScreens {

TBrowserRequest& BrowserRequest()
{
    static TBrowserRequest request;
    return request;
}

TConsoleRequest& ConsoleRequest()
{
    static TConsoleRequest request;
    return request;
}

TLastPurchases& LastPurchases()
{
    static TLastPurchases history;
    return history;
}

TPosSaleKey& PosSaleKey()
{
    static TPosSaleKey key;
    return key;
}

void RegisterScreens()
{
    RegisterPaymentScreens();
    // After the login: the one instance, its datasets opened once.
    PrincipalScreens::Register(QStringLiteral("TcadVendaF.Create"), [](TprincipalF&) {
        if (cadVendaF) return;
        cadVendaF = new TcadVendaF(nullptr);
        cadVendaF->OpenDataSets();
    });
    // The main window's entries show the instance; a marker run (no login, no instance) creates
    // the screen, shows it modally and frees it.
    PrincipalScreens::Register(QStringLiteral("TcadVendaF"), [](TprincipalF& main) {
        if (cadVendaF) {
            // "Venda / Orçamento" and "Compra": stay mode for the stay and rental businesses.
            const QString business = cadVendaF->RamoAtividade();
            const bool stay = business == QStringLiteral("CAÇAMBAS") || business == QLatin1String("HOTEL");
            if (!main.OpenDocumentRequest) {
                dadosF->ModoEstadia = stay;
                cadVendaF->ModoEstadia = stay;
                cadVendaF->AbertoComoVenda = !main.PurchaseMode;
            }
            cadVendaF->ShowModal();
            return;
        }
        auto* screen = new TcadVendaF(nullptr);
        cadVendaF = screen;
        screen->OpenDataSets();
        screen->ShowModal();
        delete screen;
    });
}

}  // namespace SalesScreens
