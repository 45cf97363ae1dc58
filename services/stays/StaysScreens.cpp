/*
 * Registers three screens under their class names, so the main window can open them by name. Each
 * callback builds its form on the stack and shows it modally, so the form is destroyed when it
 * closes.
 */
#include "services/stays/StaysScreens.h"

#include "core/principalU.h"
#include "services/stays/cadComissaoDiferenciadaU.h"
#include "services/stays/cadControleOSU.h"
#include "services/stays/cadOrigemU.h"

namespace StaysScreens {

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadComissaoDiferenciadaF"), [](TprincipalF&) {
        TcadComissaoDiferenciadaF f(nullptr);
        f.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadOrigemF"), [](TprincipalF&) {
        TcadOrigemF f(nullptr);
        f.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadControleOSF"), [](TprincipalF&) {
        TcadControleOSF f(nullptr);
        f.ShowModal();
    });
}

} // namespace StaysScreens
