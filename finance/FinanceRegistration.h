#pragma once
// The finance folder's screens made known to the main window's registry. Each sub-folder registers
// its own screens, so that no unit the screens include knows them all.

namespace FinanceScreens {

// The cash desk, banks, currencies and plan of accounts, the group and department lookups of the
// document screen's payables panel, and the screens of cash/, payables/ and receivables/.
void RegisterScreens();

} // namespace FinanceScreens
