#pragma once
// Registers the application core's screens that the main window opens by name.

namespace CoreScreens {
void RegisterScreens();
}
