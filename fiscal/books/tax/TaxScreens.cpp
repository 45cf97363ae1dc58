/*
 * Registers an opener that builds a fresh tax form on the stack for each modal showing.
 */
#include "fiscal/books/tax/TaxScreens.h"

#include "core/principalU.h"
#include "fiscal/books/tax/cadTributacaoU.h"

namespace TaxScreens {

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadTributacaoF"), [](TprincipalF& main) {
        TcadTributacaoF form(&main);
        form.ShowModal();
    });
}

} // namespace TaxScreens
