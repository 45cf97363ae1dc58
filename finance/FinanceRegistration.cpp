/*
 * Gives the main window's registry a named opener for finance screens, and gives the sales screens
 * two lookup callbacks. Most of the work is delegated to each screen's or sub-folder's own
 * function. No dialog is built here: the lambdas create theirs on the stack when called, and it is
 * gone once they return.
 */
#include "finance/FinanceRegistration.h"

#include "core/principalU.h"
#include "finance/cadAbrirManualU.h"
#include "finance/cadAlteraDataBancoU.h"
#include "finance/cadBancoU.h"
#include "finance/cadBuscaFinanceiraU.h"
#include "finance/cadCaixaNovoU.h"
#include "finance/cadCaixaU.h"
#include "finance/cadFechamentoU.h"
#include "finance/cadMoedasU.h"
#include "finance/cadMovCaixaU.h"
#include "finance/cadPlanodeContasU.h"
#include "finance/cadReciboU.h"
#include "finance/cash/CashRegistration.h"
#include "finance/payables/PayablesRegistration.h"
#include "finance/receivables/ReceivablesRegistration.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SalesScreens.h"

namespace FinanceScreens {

void RegisterScreens()
{
    cadCaixaNovoU::RegisterScreen();
    cadFechamentoU::RegisterScreen();
    cadAbrirManualU::RegisterScreen();
    cadCaixaU::RegisterScreen();
    cadMovCaixaU::RegisterScreen();
    cadAlteraDataBancoU::RegisterScreen();
    cadReciboU::RegisterScreen();
    cadBancoU::RegisterScreen();
    cadMoedasU::RegisterScreen();
    cadPlanodeContasU::RegisterScreen();
    CashRegistration::RegisterScreens();
    PayablesRegistration::RegisterScreens();
    ReceivablesRegistration::RegisterScreens();
    PrincipalScreens::Register(QStringLiteral("TcadBuscaEmpresaF"), [](TprincipalF&) {
        TcadBuscaEmpresaF lookup(nullptr);
        lookup.ShowModal();
    });
    // GroupLookup() yields a slot that is assigned here, so a later assignment would replace this
    // callback. The typed text goes in before ShowModal, and the choice is read after it, while
    // the dialog still exists.
    SalesScreens::GroupLookup() = [](TDatabase* db, const QString& typed) {
        TcadBuscaGrupoF lookup(nullptr, db);
        lookup.FlatEdit8->SetText(typed);
        lookup.ShowModal();
        return SalesScreens::TFinanceChoice{lookup.GroupCode, lookup.GroupName};
    };
    // Same contract as the group lookup, with the department's code and name in the same result
    // type.
    SalesScreens::DepartmentLookup() = [](TDatabase* db, const QString& typed) {
        TcadBuscaDepartamentoF lookup(nullptr, db);
        lookup.FlatEdit8->SetText(typed);
        lookup.ShowModal();
        return SalesScreens::TFinanceChoice{lookup.DepartmentCode, lookup.DepartmentName};
    };
}

} // namespace FinanceScreens
