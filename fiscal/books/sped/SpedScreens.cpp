/*
 * Registers the opener of TcadSpedF, which builds the form, points cadSpedF at it while ShowModal
 * runs, then clears it.
 */
#include "fiscal/books/sped/SpedScreens.h"

#include "core/principalU.h"
#include "fiscal/books/sped/cadSpedU.h"

namespace SpedScreens {

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadSpedF"), [](TprincipalF& main) {
        TcadSpedF form(&main);
        cadSpedF = &form;
        form.ShowModal();
        cadSpedF = nullptr;
    });
}

} // namespace SpedScreens
