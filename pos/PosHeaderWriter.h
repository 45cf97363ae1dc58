#pragma once
// The one writer of the point of sale's sale row (tbVendaMercado): every write of the row goes
// through here, columns by name (a null clears), the cashier's pending changes stored or given
// up, a routine's stored columns shown, a new sale begun. The row's dataset takes them as an edit
// of its own, and its post reaches the database through the sale's save by key (its changes'
// writer); the screen, the checkout and the units handed the row ask here whether the row is
// being changed and what it holds changed, never its state.

#include "sales/SaleLines.h"

#include <QString>
#include <QVariant>

class TDataSet;

namespace PosHeaderWriter {

using TColumns = SaleLines::TColumns;

// The columns written in their order (a null clears): the cashier's pending changes of the row.
void Write(TDataSet& sale, const TColumns& columns);
void WriteColumn(TDataSet& sale, const QString& column, const QVariant& value);
// The row marked being changed with no value written (a change about to be typed).
void Touch(TDataSet& sale);
// The pending changes stored (the row's post); nothing when the row is not being changed. A store
// that fails raises and leaves the changes pending.
void Post(TDataSet& sale);
// The columns written, then the pending changes stored.
void PostColumns(TDataSet& sale, const TColumns& columns);
// The pending changes given up: the row shows what is stored.
void GiveUp(TDataSet& sale);

// The row is being changed (a new sale or the cashier's pending changes); a stored one altered.
bool Changing(const TDataSet& sale);
bool Altering(const TDataSet& sale);
// The cashier's pending changes of a stored row, by column (field order), as written.
TColumns Pending(const TDataSet& sale);

// Columns a routine has stored itself, shown on the row as stored (no pending change; a change
// pending on them finds them unchanged).
void ShowStored(TDataSet& sale, const TColumns& columns);
// One such column, its controls told of it alone (a calculated field's handler may show one).
void ShowStoredValue(TDataSet& sale, const QString& column, const QVariant& value);

} // namespace PosHeaderWriter
