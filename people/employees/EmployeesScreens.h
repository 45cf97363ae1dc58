#pragma once
// The employee screens in the main window's registry: the registry itself (also in advance
// mode, for the cash-closing screen's "VALES") and the payroll events registry.

namespace EmployeesScreens {
void RegisterScreens();
} // namespace EmployeesScreens
