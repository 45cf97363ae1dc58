#pragma once
// The receivables' console, settlement, slips, collection and service-invoice screens, registered
// with the main window.

namespace ReceivablesRegistration {
void RegisterScreens();
} // namespace ReceivablesRegistration
