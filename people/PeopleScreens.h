#pragma once
// How the screens of this folder reach screens that other issues build (each registers itself
// here; until then the command that opens it stays disabled), and the main window's entries of
// this folder.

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
TCustomerScreen& CustomerScreen();

// The employee registration screen (create, show modally, free).
using TEmployeeScreen = std::function<void()>;
TEmployeeScreen& EmployeeScreen();

// The payment-plan lookup: the chosen FORMAPGTO_CODIGO, -1 when none.
using TPlanLookup = std::function<int()>;
TPlanLookup& PlanLookup();

// The receivables console on one customer, listed at once: the customer box text ("code-name").
using TReceivablesConsole = std::function<void(const QString& customerBox)>;
TReceivablesConsole& ReceivablesConsole();

// Registers the main window's "Clientes / Fornecedores", "Grupos" of customers and "Clientes
// afastados", and the customer screen behind the lookup's "F2 - NOVO".
void RegisterScreens();

} // namespace PeopleScreens
