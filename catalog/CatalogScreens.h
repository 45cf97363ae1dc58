#pragma once
// Registers the classification screens that the main window opens.

namespace catalog {
void RegisterScreens();
}
