// The payment side's screens and the proposals, as the main window, the document screen and the
// customer groups reach them.

#include "core/principalU.h"
#include "people/PeopleScreens.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SalesScreens.h"
#include "sales/cadAntecipacaoU.h"
#include "sales/cadBandeiraU.h"
#include "sales/cadBuscaFormaPgtoU.h"
#include "sales/cadFinanU.h"
#include "sales/cadFormasPgtoU.h"
#include "sales/cadFormasPgtoVendaU.h"
#include "sales/pesqOrcamentoU.h"

namespace SalesScreens {

// Each accessor in this group returns a reference to a function-local static: it is built at the
// first call, and assigning through the reference changes what later callers get.
// RegisterPaymentScreens fills this one.
TPlanLookup& PlanLookup()
{
    static TPlanLookup lookup;
    return lookup;
}

TFinanScreen& FinanScreen()
{
    static TFinanScreen screen;
    return screen;
}

TFinanceLookup& GroupLookup()
{
    static TFinanceLookup lookup;
    return lookup;
}

// Same type as GroupLookup but a separate static, so filling one leaves the other untouched.
TFinanceLookup& DepartmentLookup()
{
    static TFinanceLookup lookup;
    return lookup;
}

TFiscalManagerRequest& FiscalManagerRequest()
{
    static TFiscalManagerRequest request;
    return request;
}

TFreightRequest& FreightRequest()
{
    static TFreightRequest request;
    return request;
}

// Returns a reference to the pointer itself, so callers can both set and read it. It starts null
// and owns nothing: whoever sets it must reset it before that screen is freed.
TcadVendaF*& PurchaseCheckCaller()
{
    static TcadVendaF* caller = nullptr;
    return caller;
}

TCfopSearchRequest& CfopSearchRequest()
{
    static TCfopSearchRequest r;
    return r;
}

TNfseService& NfseService()
{
    static TNfseService service;
    return service;
}

TCardFeeCalculator& CardFeeCalculator()
{
    static TCardFeeCalculator calculator;
    return calculator;
}

namespace {
// The form is built on the stack when the screen is opened and destroyed when ShowModal returns,
// so nothing typed into it carries over to the next opening. The name is the registry key and must
// match the one passed to Open.
template <class F> void RegisterModal(const char* name)
{
    PrincipalScreens::Register(QLatin1String(name), [](TprincipalF&) {
        F form(nullptr);
        form.ShowModal();
    });
}
} // namespace

void RegisterPaymentScreens()
{
    RegisterModal<TcadFormasPgtoF>("TcadFormasPgtoF");
    RegisterModal<TcadFormasPgtoVendaF>("TcadFormasPgtoVendaF");
    RegisterModal<TcadFinanF>("TcadFinanF");
    RegisterModal<TcadBandeiraF>("TcadBandeiraF");
    RegisterModal<TpesqOrcamentoF>("TpesqOrcamentoF");
    // The request travels both ways: GroupFilter and SearchText go in before the form shows, and
    // the plan fields come back after it closes. They are copied here because the form dies at the
    // end of the call, and they are overwritten whatever way the user closed it.
    PlanLookup() = [](TPlanLookupRequest& r) {
        TcadBuscaFormaPgtoF lookup(nullptr);
        lookup.GroupFilter = r.GroupFilter;
        lookup.FlatEdit8->SetText(r.SearchText);
        lookup.ShowModal();
        r.ChosenPlanCode = lookup.ChosenPlanCode;
        r.PlanDescription = lookup.PlanDescription;
        r.PlanInstalments = lookup.PlanInstalments;
        r.PlanFirstDueDays = lookup.PlanFirstDueDays;
        r.PlanWithEntry = lookup.PlanWithEntry;
        r.PlanInterest = lookup.PlanInterest;
        r.PlanSurcharge = lookup.PlanSurcharge;
        r.PlanMinEntryPercent = lookup.PlanMinEntryPercent;
    };
    // The customer groups add the chosen plan; they list every plan.
    PeopleScreens::PlanLookup() = [] {
        TcadBuscaFormaPgtoF lookup(nullptr);
        lookup.ShowModal();
        return lookup.ChosenPlanCode;
    };
    // Opens the same form as the "TcadFinanF" registration, for callers that hold no main window
    // to pass.
    FinanScreen() = [] {
        TcadFinanF form(nullptr);
        form.ShowModal();
    };
    // Both arguments are Currency, so swapping them would still compile: gross comes first, cost
    // second. Nothing is handed back to the caller.
    CardFeeCalculator() = [](rtl::Currency gross, rtl::Currency cost) {
        TcadAntecipacaoF form(nullptr);
        form.GrossTotal = gross;
        form.TotalCost = cost;
        form.ShowModal();
    };
}

} // namespace SalesScreens
