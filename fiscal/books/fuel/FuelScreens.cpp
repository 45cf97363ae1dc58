/*
 * Registers two openers that build their screen on the stack and run it modally.
 */
#include "fiscal/books/fuel/FuelScreens.h"

#include "core/principalU.h"
#include "fiscal/books/fuel/cadBombasU.h"
#include "fiscal/books/fuel/cadLMCU.h"

namespace FuelScreens {

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadBombasF"), [](TprincipalF& main) {
        TcadBombasF form(&main);
        form.ShowModal();
    });
    // The book's layouts read the one open LMC screen.
    PrincipalScreens::Register(QStringLiteral("TcadLMCF"), [](TprincipalF& main) {
        TcadLMCF form(&main);
        // Layouts may use this pointer only while the screen runs; it is cleared before the form
        // is destroyed.
        cadLMCF = &form;
        form.ShowModal();
        cadLMCF = nullptr;
    });
}

} // namespace FuelScreens
