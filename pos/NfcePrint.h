#pragma once
// The A4 receipt of a sale's authorised NFC-e, printed without its report form: the checkout and
// the sales browser need only this call.

#include <QString>

namespace relNFCe {
// Prepares and previews the receipt of the sale; false with the reason when there is none.
bool PrintSale(int sale, int customer, QString& error);
} // namespace relNFCe
