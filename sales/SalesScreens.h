#pragma once
// How the sale document screen is reached and how it reaches the screens of later subsystems.
// The document screen registers itself with the main window ("TcadVendaF.Create" after the
// login, "TcadVendaF" to show it); the screens it opens are looked up by class name through
// PrincipalScreens, and a command whose screen is not registered stays disabled.

#include <QString>
#include <functional>

namespace SalesScreens {

// What the document screen hands to the sales browser (TpesqVendaF) before showing it, and what
// it reads back.
struct TBrowserRequest {
    QString ModeText;              // "SONFE" in stay and rental mode, else empty
    bool FromDocumentScreen = false;
    bool TickAllKinds = false;     // tick the seven kinds of its check group
    bool Modal = true;             // rental mode shows it without waiting
    bool Picked = false;           // out: a document was picked
    int PickedKey = -1;            // out: its NOTA_FISCAL, -1 = none
};
TBrowserRequest& BrowserRequest();

// What the document screen hands to the product lookup (TConsultaPrecoF) before showing it.
struct TProductLookupRequest {
    bool ModoNavegacao = false;   // browse mode
    int FiltroNota = -1;          // list only the products of this document's active lines; -1 = all
};
TProductLookupRequest& ProductLookupRequest();

// The key of the point-of-sale screen's current sale (the print hand-over); -1 when none.
using TPosSaleKey = std::function<int()>;
TPosSaleKey& PosSaleKey();

// Registers the document screen with the main window.
void RegisterScreens();

}  // namespace SalesScreens
