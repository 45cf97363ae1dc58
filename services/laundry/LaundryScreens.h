#pragma once
// The laundry's screens in the main window's registry.

namespace LaundryScreens {

// "Produção": the laundry board for a laundry, the production control otherwise; the board's
// employee lookup is the people's.
void RegisterScreens();

} // namespace LaundryScreens
