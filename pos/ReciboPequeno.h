#pragma once
// What the small receipts printed from the point of sale's dialogs (the credit receipt, the
// play-area ticket) share: the logo that leads them.

#include <QString>

namespace print {
class TReceipt;
}

namespace ReciboPequeno {

// The logo of the small receipts (a Windows path, mapped into the data root).
extern const QString kLogo;
// Puts the logo first; a missing file is told with its path and the receipt goes on without it.
void AddLogo(print::TReceipt& receipt);

} // namespace ReciboPequeno
