#pragma once
// The screens of the finance folder, as the main window and the lower folders reach them.

class QWidget;

namespace FinanceScreens {

// The company settings opened modally on their bank accounts page ("&Novo"/"&Nova" beside an
// account list); the caller reads its accounts again afterwards.
void OpenCompanyAccounts(QWidget* owner);

// Registers the group and department lookups with the document screen's payables panel, and the
// operator's cash register screen with the main window.
void RegisterScreens();

} // namespace FinanceScreens
