#pragma once
// The point of sale's item entry over its datasets, without the screen: the sale and its lines
// opened for a code, a new line row, the table a typed table field stands for, the seller taken
// from the seller list, where a key of the code field moves, and the scale row read fresh for
// each weighing.

#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoRulesLinha.h"

#include <QString>

#include <optional>

class TDataSet;

namespace cadVendaMercadoEntrada {

// The sale's table opened, and its lines once the sale shows a row with a number (an empty sale
// has no lines to show yet).
void OpenSaleTables(TDataSet& sale, TDataSet& lines);

// A new line row under the sale: the sale and its lines open, and the sale in edit first when
// the line's seller is written to the sale as well.
void BeginLine(TDataSet& sale, TDataSet& lines, bool sellerOnSale);

// The table of the sale row once the table field is left: a numbered bill being edited takes its
// own number (NF) as its table. The sale's lines are opened for it.
int TypedTable(TDataSet& sale, TDataSet& lines, bool numbered);

// The code (COD_FUNCIONARIO) of the seller the seller list stands on, the list then closed; none
// while it is closed or empty (it is left as it is).
std::optional<QString> TakeSeller(TDataSet& sellers);

// Where a key of the code field moves the focus: Esc and the left arrow back, the right arrow on;
// none for any other key (it stays with the field).
std::optional<cadVendaMercadoLinha::TEntryMove> CodeKeyMove(int key);

// Why a line asked for stops before its row is made, first reason first: the screen is still
// starting; a comma in the code (the code typed so far is a quantity: it moves over); a weight
// still being read (the red status); no code at all.
enum class TEntryStop { None, StartingUp, Swap, Weighing, NoCode };
TEntryStop EntryStop(bool startingUp, const QString& code, bool weighing);

// The station's scale row as the database holds it now (the rows are opened again, so a row
// changed in the scale register since the last reading counts); the rows are left closed.
cadVendaMercadoDados::TScaleRow ReadScaleRow(TDataSet& rows);

} // namespace cadVendaMercadoEntrada
