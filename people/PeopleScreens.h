#pragma once
// How the screens of this folder reach screens that other folders build (each registers itself
// here; until then the command that opens it stays disabled). The folder's own registration is in
// PeopleRegistration.h, so that no screen here includes the unit that knows them all.

#include <QString>

#include <functional>

namespace PeopleScreens {

// The customer registration screen opened from the customer lookup's "F2 - NOVO".
struct TCustomerScreenRequest {
    bool SupplierMode = false;
    QString InitialName; // the new customer's name: the lookup's search text
    QString SavedName;   // out: the name the screen saved, empty when none
};
using TCustomerScreen = std::function<void(TCustomerScreenRequest& request)>;
inline TCustomerScreen& CustomerScreen()
{
    static TCustomerScreen screen;
    return screen;
}

// The employee registration screen (create, show modally, free).
using TEmployeeScreen = std::function<void()>;
inline TEmployeeScreen& EmployeeScreen()
{
    static TEmployeeScreen screen;
    return screen;
}

// The payment-plan lookup: the chosen FORMAPGTO_CODIGO, -1 when none.
using TPlanLookup = std::function<int()>;
inline TPlanLookup& PlanLookup()
{
    static TPlanLookup lookup;
    return lookup;
}

// The receivables console on one customer, listed at once: the customer box text ("code-name").
using TReceivablesConsole = std::function<void(const QString& customerBox)>;
inline TReceivablesConsole& ReceivablesConsole()
{
    static TReceivablesConsole console;
    return console;
}

} // namespace PeopleScreens
