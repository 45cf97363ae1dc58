#pragma once
// The payables' consoles and settlement screen, registered with the main window.

namespace PayablesRegistration {
void RegisterScreens();
} // namespace PayablesRegistration
