#pragma once
// The screens of the finance folder, as the main window and the lower folders reach them.

namespace FinanceScreens {

// Registers the group and department lookups with the document screen's payables panel, and the
// operator's cash register screen with the main window.
void RegisterScreens();

} // namespace FinanceScreens
