#pragma once
// What an opener hands to the payables console (TcadConsultaPagarF) before the main window's
// registry opens it: the cash console's payment code, the employee expenses' employee and salary
// entry. The console reads the request when it is created and clears it.

#include "platform/rtl/Currency.h"

#include <QString>

namespace PayablesScreens {

struct TConsoleRequest {
    QString PaymentCodeFilter;  // PGTO_CODIGO of a cash or bank movement
    QString EmployeeNameFilter; // NM_FUNCIONARIO
    bool SalaryEntryMode = false;
    rtl::Currency SalaryAmount;
    rtl::Currency SalaryDate; // a day number, scaled as money
    int SalaryEmployeeCode = 0;
};
TConsoleRequest& ConsoleRequest();

} // namespace PayablesScreens
