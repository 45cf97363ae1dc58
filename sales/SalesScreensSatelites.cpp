// The satellite dialogs of the document screen that other screens open through the registry: the
// garments of a laundry line (the sale item form's "F6 - Lista Peças"), the main window's
// "F2 - Venda Rápida" and the column calculator of "Incluir Colunas" and "Alterar Colunas".

#include "core/principalU.h"
#include "sales/CadVendaU.h"
#include "sales/SalesScreens.h"
#include "sales/VendaRapidaU.h"
#include "sales/cadListaPecasU.h"
#include "sales/cadTrelicasU.h"

#include <memory>

namespace SalesScreens {

void RegisterSatelliteScreens() {
    // For the line being edited on the document screen.
    PrincipalScreens::Register(QStringLiteral("TcadListaPecasF"), [](TprincipalF&) {
        if (!cadVendaF) return;
        auto dialog = std::make_unique<TcadListaPecasF>(nullptr, cadVendaF);
        cadListaPecasF = dialog.get();
        try {
            dialog->ShowModal();
        } catch (...) {
            cadListaPecasF = nullptr;
            throw;
        }
        cadListaPecasF = nullptr;
    });
    PrincipalScreens::Register(QStringLiteral("TVendaRapidaF"), [](TprincipalF& main) {
        main.VendaRapidaPrimeiraLinha = false;
        auto dialog = std::make_unique<TVendaRapidaF>(nullptr);
        VendaRapidaF = dialog.get();
        try {
            dialog->ShowModal();
        } catch (...) {
            VendaRapidaF = nullptr;
            throw;
        }
        VendaRapidaF = nullptr;
    });
    // On the column the document screen has put into insert or edit.
    PrincipalScreens::Register(QStringLiteral("TcadTrelicasF"), [](TprincipalF&) {
        if (!cadVendaF) return;
        auto form = std::make_unique<TcadTrelicasF>(nullptr, cadVendaF);
        form->ShowModal();
    });
}

} // namespace SalesScreens
