#pragma once
// The point of sale's screens made known to the main window's registry, from a unit none of them
// includes.

namespace PointOfSaleScreens {
// The checkout, the play-area timer and price-check kiosk, the NFC-e receipt, the credit top-up,
// neighbourhoods and depots, the caller history, the service-number panel, the station settings
// and small checkout dialogs, the line's price dialog, the price-table chooser and the scale.
void RegisterScreens();
} // namespace PointOfSaleScreens
