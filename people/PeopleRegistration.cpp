/*
 * Gives the main window's registry one callback per screen name and fills the slot through which a
 * new customer is requested. Each callback builds its form on the stack, shows it modally and
 * destroys it on return, so no form outlives its call.
 */
#include "people/PeopleRegistration.h"

#include "core/principalU.h"
#include "people/CadClientesU.h"
#include "people/PeopleScreens.h"
#include "people/cadGrupoCliU.h"
#include "people/cadVeiculosU.h"
#include "people/filClientesAfastadosU.h"

namespace PeopleScreens {

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TCadClientesF"), [](TprincipalF&) {
        TCadClientesF form(nullptr);
        form.ShowModal();
    });
    CustomerScreen() = [](TCustomerScreenRequest& request) {
        TCadClientesF form(nullptr);
        form.FromLookupMode = true;
        form.SupplierMode = request.SupplierMode;
        form.InitialName = request.InitialName;
        form.ShowModal();
        // Copied once the modal loop has ended and before the form goes out of scope; the request
        // is what carries the name back to the caller.
        request.SavedName = form.SavedName;
    };
    PrincipalScreens::Register(QStringLiteral("TcadGrupoCliF"), [](TprincipalF&) {
        TcadGrupoCliF form(nullptr);
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TfilClientesAfastadosF"), [](TprincipalF&) {
        TfilClientesAfastadosF form(nullptr);
        form.ShowModal();
    });
    // Vehicles and animals
    PrincipalScreens::Register(QStringLiteral("TcadVeiculosF"), [](TprincipalF&) {
        TcadVeiculosF form(nullptr);
        form.ShowModal();
    });
}

} // namespace PeopleScreens
