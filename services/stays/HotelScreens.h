#pragma once
// The hotel dialogs of a stay the main window and the sales browser open by name.

namespace HotelScreens {

void RegisterScreens();

} // namespace HotelScreens
