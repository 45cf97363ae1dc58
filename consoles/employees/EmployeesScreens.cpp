/*
 * Connects screen names, and one hook of the people screens, to functions that build a form on the
 * stack and show it modally, so a form lives only as long as its dialog runs. The advances entry
 * differs from the others: it reads its employee from the global CadFuncionariosF and therefore
 * needs the registry open on a row.
 */
#include "consoles/employees/EmployeesScreens.h"

#include "consoles/employees/CadEventosU.h"
#include "consoles/employees/CadFuncionariosU.h"
#include "consoles/employees/SelecionaGanhoFuncionarioU.h"
#include "consoles/employees/cadComissoesU.h"
#include "consoles/employees/cadValesU.h"
#include "core/principalU.h"
#include "people/PeopleScreens.h"
#include "platform/data/DBTables.h"

namespace EmployeesScreens {

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TCadFuncionariosF"), [](TprincipalF&) {
        TCadFuncionariosF form(nullptr);
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TCadFuncionariosF.Vales"), [](TprincipalF&) {
        TCadFuncionariosF form(nullptr);
        // Must be set before ShowModal, because the call does not return until the registry is
        // closed.
        form.AdvanceMode = true;
        form.ShowModal();
    });
    // The advances of the registry's current employee.
    PrincipalScreens::Register(QStringLiteral("TcadValesF"), [](TprincipalF&) {
        // Without an open registry that has a row there is no employee code to pass on, so the
        // request ends silently. The pointer is tested first because the other two tests go
        // through it.
        if (!CadFuncionariosF || !CadFuncionariosF->tbFuncionario->Active() ||
            CadFuncionariosF->tbFuncionario->IsEmpty())
            return;
        TcadValesF form(nullptr,
                        CadFuncionariosF->tbFuncionario->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger(),
                        CadFuncionariosF->AdvanceMode);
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
    // The main window asks its keypad before it opens the filter.
    PrincipalScreens::Register(QStringLiteral("TSelecionaGanhoFuncionarioF"), [](TprincipalF&) {
        TSelecionaGanhoFuncionarioF form(nullptr);
        form.ShowModal();
    });
    PeopleScreens::EmployeeScreen() = [] {
        TCadFuncionariosF form(nullptr);
        form.ShowModal();
    };
}

} // namespace EmployeesScreens
