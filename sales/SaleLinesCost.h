#pragma once
// Stored lines given the cost they lack: a line sold before its product had a cost takes the
// product's cost as it stands now, so that the reports' profit counts it.

#include "sales/SaleLinesKey.h"

#include <vector>

class TDatabase;

namespace SaleLines {

// Each line of the list that holds no cost (none, or not above 0) takes its product's cost; a
// returnable container's product costs its own cost times the quantity its container holds. A
// product without a cost leaves its line as it was, and so does a line that has a cost or is gone.
// Inside the caller's transaction, one statement for any number of lines (a key listed twice is
// met once); returns the lines without a cost it met.
int FillMissingCosts(TDatabase& db, const std::vector<TLineKey>& lines);

} // namespace SaleLines
