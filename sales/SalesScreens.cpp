#include "sales/SalesScreens.h"

#include "catalog/cadUltimasComprasU.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "sales/CadVendaItemU.h"
#include "sales/CadVendaU.h"
#include "sales/cadUltimosCompradosU.h"

namespace SalesScreens {

TBrowserRequest& BrowserRequest()
{
    static TBrowserRequest request;
    return request;
}

TPaymentChangeRequest& PaymentChangeRequest()
{
    static TPaymentChangeRequest request;
    return request;
}

bool& SaleScreenFromPos()
{
    static bool fromPos = false;
    return fromPos;
}

TBrowserConsoleRequest& BrowserConsoleRequest()
{
    static TBrowserConsoleRequest request;
    return request;
}

TCheckoutPrint& CheckoutPrint()
{
    static TCheckoutPrint print;
    return print;
}

TConsoleRequest& ConsoleRequest()
{
    static TConsoleRequest request;
    return request;
}

TSettlementRequest& SettlementRequest()
{
    static TSettlementRequest request;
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

TPosSaleSource& PosSale()
{
    static TPosSaleSource source;
    return source;
}

void AttachLineForm(TcadVendaF& screen)
{
    // The line form lives as long as the program, like the screen.
    if (!CadVendaItemF) CadVendaItemF = new TCadVendaItemF(nullptr);
    static TCadVendaItemLinhaForm adapter(nullptr);
    adapter = TCadVendaItemLinhaForm(CadVendaItemF);
    screen.LinhaForm = &adapter;
    screen.BotoesVendaitem();
}

void RegisterScreens()
{
    // "Hist.": the customer's outgoing documents, one row per document.
    LastPurchases() = [](int customerCode) {
        rtl::Currency chosen;
        TcadUltimasComprasF::Run(cadVendaF, true, customerCode, 0, chosen, true);
    };
    RegisterPaymentScreens();
    RegisterSatelliteScreens();
    cadUltimosComprados::RegisterScreens();
    RegisterPrintScreens();
    // After the login: the one instance, its datasets opened once.
    PrincipalScreens::Register(QStringLiteral("TcadVendaF.Create"), [](TprincipalF&) {
        if (cadVendaF) return;
        cadVendaF = new TcadVendaF(nullptr);
        cadVendaF->OpenDataSets();
        AttachLineForm(*cadVendaF);
    });
    // A console opened from the document screen hands it another document: the screen
    // underneath loads it as its show does (OpenDocumentRequest, OpenDocumentNumber).
    PrincipalScreens::Register(QStringLiteral("TcadVendaF.Reload"), [](TprincipalF&) {
        if (cadVendaF) cadVendaF->FormShow(nullptr);
    });
    // The main window's entries show the instance; a marker run (no login) creates the screen,
    // shows it modally and frees it.
    PrincipalScreens::Register(QStringLiteral("TcadVendaF"), [](TprincipalF& main) {
        // After a login the one instance is built at its first opening and kept.
        if (!cadVendaF && main.HasLoggedIn) PrincipalScreens::Open(QStringLiteral("TcadVendaF.Create"), main);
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
        AttachLineForm(*screen);
        screen->ShowModal();
        delete screen;
    });
}

} // namespace SalesScreens
