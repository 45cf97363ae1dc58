#pragma once
// The browser grid's cells painted by the colour rules: what a paint shares is read once a paint,
// a row's fields once a row, so the grid paints a page at the cost of its text.

#include "consoles/browser/PesqVendaRules.h"

#include <QString>

#include <functional>

class TDBGrid;
class TDataSet;

namespace PesqVendaPintura {

// Makes `grid` draw every cell of the rows of `dados` with the colour rules (the grid's own
// drawing is turned off). `pintura` gives the settings, the clock and the minutes, asked once a
// paint; `boRecebida` the receivables of the row being painted (rental mode), once a row.
void Liga(TDBGrid& grid, TDataSet& dados, std::function<PesqVendaRules::TPintura()> pintura,
          std::function<QString()> boRecebida = {});

} // namespace PesqVendaPintura
