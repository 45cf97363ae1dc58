#pragma once
// The cheque screens and their status dialogs, registered with the main window.

namespace CashRegistration {
void RegisterScreens();
} // namespace CashRegistration
