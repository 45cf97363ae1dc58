// The sale document screen's registration with the main window: the one instance built after the
// login, its reload by a console and its showing; and the customer history it opens ("Hist.").
// SalesScreens::RegisterScreens calls it, so that the registry itself includes no screen.

#include "catalog/cadUltimasComprasU.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "sales/CadVendaItemU.h"
#include "sales/CadVendaU.h"
#include "sales/SaleBusinessFacts.h"
#include "sales/SalesScreens.h"

namespace SalesScreens {

void AttachLineForm(TcadVendaF& screen)
{
    // The line form lives as long as the program, like the screen.
    if (!CadVendaItemF) CadVendaItemF = new TCadVendaItemF(nullptr);
    static TCadVendaItemLinhaForm adapter(nullptr);
    adapter = TCadVendaItemLinhaForm(CadVendaItemF);
    screen.LinhaForm = &adapter;
    screen.BotoesVendaitem();
}

void RegisterSaleScreen()
{
    // "Hist.": the customer's outgoing documents, one row per document.
    LastPurchases() = [](int customerCode) {
        rtl::Currency chosen;
        TcadUltimasComprasF::Run(cadVendaF, true, customerCode, 0, chosen, true);
    };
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
            const bool stay = SaleBusiness::FatosDoRamo(business).OpensInStayMode;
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
