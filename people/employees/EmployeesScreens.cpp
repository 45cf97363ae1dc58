/*
 * Registers openers that build a form on the stack and show it modally, so a form lives for one
 * ShowModal call and keeps no state between openings. The main window passed in goes unused, and
 * the forms get a null owner.
 */
#include "people/employees/EmployeesScreens.h"

#include "core/principalU.h"
#include "people/PeopleScreens.h"
#include "people/employees/CadEventosU.h"
#include "people/employees/CadFuncionariosU.h"
#include "people/employees/cadComissoesU.h"

namespace EmployeesScreens {

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TCadFuncionariosF"), [](TprincipalF&) {
        TCadFuncionariosF form(nullptr);
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TCadFuncionariosF.Vales"), [](TprincipalF&) {
        TCadFuncionariosF form(nullptr);
        // Must be set before ShowModal, which returns only once the form has closed.
        form.AdvanceMode = true;
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TCadEventosF"), [](TprincipalF&) {
        TCadEventosF form(nullptr);
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadComissoesF"), [](TprincipalF&) {
        TcadComissoesF form(nullptr);
        form.ShowModal();
    });
    PeopleScreens::EmployeeScreen() = [] {
        TCadFuncionariosF form(nullptr);
        form.ShowModal();
    };
}

} // namespace EmployeesScreens
