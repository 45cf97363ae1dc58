#pragma once
// The browser grid's cells painted by the colour rules: what a paint shares is read once a paint,
// a row's fields once a row, so the grid paints a page at the cost of its text.

#include "consoles/browser/PesqVendaRules.h"

#include <QImage>
#include <QSet>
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

// The units panel's picture `indice` (PesqVendaRules::TFiguraUnidade), 16 by 16.
QImage FiguraUnidade(int indice);

// Makes the units panel's `grid` draw the rows of `unidades`: the number's cell green when the unit
// is free (every parking space listed is taken), the other cell the unit's picture, with the
// reservation flag over an apartment in `reservados()`.
void LigaUnidades(TDBGrid& grid, TDataSet& unidades, std::function<PesqVendaRules::TModo()> modo,
                  std::function<const QSet<int>&()> reservados);

} // namespace PesqVendaPintura
