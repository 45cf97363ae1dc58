#pragma once
// The employee screens in the main window's registry: the registry itself (also in advance
// mode, for the cash-closing screen's "VALES"), the payroll events registry and the expenses.

namespace EmployeesScreens {
void RegisterScreens();
} // namespace EmployeesScreens
