#pragma once
// Registers the sales report screens that the main window opens.

namespace SalesReportsScreens {
void RegisterScreens();
}
