/*
 * Registers screen openers with the main window; the two written here build a new form per
 * opening, run it modally and destroy it on close.
 */
#include "core/CoreScreens.h"

#include "core/ConfigFiscalU.h"
#include "core/cadChamadoU.h"
#include "core/controls/UCalculadora.h"
#include "core/filLogU.h"
#include "core/principalU.h"

namespace CoreScreens {

void RegisterScreens()
{
    // The calculator receives its printer choice as a callback, which runs when called, not at
    // registration.
    TcadCalculadoraF::SelectPrinter() = [] { FuncoesU::SelectNfcePrinter(); };
    PrincipalScreens::Register(QStringLiteral("TcadCalculadoraF"), [](TprincipalF&) {
        TcadCalculadoraF form(nullptr);
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TfilLogF"), [](TprincipalF&) {
        TfilLogF form(nullptr);
        form.ShowModal();
    });
    cadChamadoU::RegisterScreen();
}

} // namespace CoreScreens
