#pragma once
// The one writer of the point of sale's sale row (tbVendaMercado): every write of the row goes
// through here, columns by name (a null clears), the cashier's pending changes stored or given
// up, a routine's stored columns shown, a new sale stored. The screen's row is a view of the
// sale (TRowOfSale): the row's draft holds the cashier's pending changes, the row only shows them,
// and their store writes them by the sale's key. A row bound to no screen (a routine's own, a
// test's plain table) takes them as an edit of its own, its post handed to its changes' writer.
// The screen, the checkout and the units handed the row ask here whether the row is being changed
// and what it holds changed, never its state.

#include "sales/CadVendaVinculo.h"
#include "sales/SaleLines.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class TDatabase;
class TDataSet;

namespace PosHeaderWriter {

using TColumns = SaleLines::TColumns;

// What the screen does around the row's changes, which the row's own events did while the row
// was edited as a dataset.
struct THooks {
    // A change of the row begun (the marks an edit writes on it).
    std::function<void(TDataSet&)> Begun;
    // Before a store: the columns every store adds (the user, the station, the service number).
    std::function<void(TDataSet&)> Storing;
    // After a store.
    std::function<void(TDataSet&)> Stored;
    // A change of the row begun or ended.
    std::function<void()> Changed;
};

// The screen's sale row marked a view of the sale for the life of this object, its controls'
// edits handed to the writer: the draft it holds is the row's pending changes. A reading of the
// row again stores them first, as the row's own reading did; a close gives them up.
class TRowOfSale {
public:
    TRowOfSale(TDataSet& sale, TDatabase& db, THooks hooks);
    ~TRowOfSale();
    TRowOfSale(const TRowOfSale&) = delete;
    TRowOfSale& operator=(const TRowOfSale&) = delete;
    // What runs around the row's changes (a caller may wrap it, keeping what it wraps).
    THooks& Hooks();

    struct TState;
    using TVinculo = CadVendaVinculo::TVinculo<TState>;

private:
    std::unique_ptr<TState> state_;
    TVinculo vinculo_;
};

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

// A new sale stored with its columns (its keys NOTA_FISCAL and NF among them; a null one is left
// out), in a transaction of its own, then shown: the row read again on that sale alone, with no
// pending change. The sale the row showed is left first: what the cashier wrote on it stored, a
// change with nothing written given up. A store that fails raises and stores nothing; the row then
// shows what it showed.
void NewSale(TDataSet& sale, TDatabase& db, const TColumns& columns);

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
