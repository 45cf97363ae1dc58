/*
 * Keeps each replaceable screen callback in a function-local static, returned by reference so that
 * one unit can assign it and another call it.
 */
#include "people/PeopleScreens.h"

#include "core/principalU.h"
#include "people/cadGrupoCliU.h"
#include "people/filClientesAfastadosU.h"

namespace PeopleScreens {

TCustomerScreen& CustomerScreen()
{
    // Empty until assigned; calling an empty std::function throws std::bad_function_call, so
    // callers test it first.
    static TCustomerScreen screen;
    return screen;
}

TEmployeeScreen& EmployeeScreen()
{
    static TEmployeeScreen screen;
    return screen;
}

TPlanLookup& PlanLookup()
{
    static TPlanLookup lookup;
    return lookup;
}

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadGrupoCliF"), [](TprincipalF&) {
        TcadGrupoCliF form(nullptr);
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TfilClientesAfastadosF"), [](TprincipalF&) {
        TfilClientesAfastadosF form(nullptr);
        form.ShowModal();
    });
}

}  // namespace PeopleScreens
