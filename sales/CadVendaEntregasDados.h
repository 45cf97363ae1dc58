#pragma once
// The partial deliveries of the document screen's lines, on the lines' dataset: the lines of the
// chosen keys delivered, undone or summed again through SaleLines (each write in its own
// transaction) and their rows showing what was stored, through the one writer of the lines (draft:
// the document's draft of the lines), so that a later post still finds them.
// The screen asks the quantities and shows the result.

#include "sales/SaleLines.h"

#include <QList>
#include <QVariant>

#include <functional>
#include <optional>

class TDataSet;
class TDatabase;

namespace SaleDocument {
class TLinesDraft;
}

namespace CadVendaEntregasDados {

// The delivery of a line asked of the user, given what is left of it; none when given up.
using TPergunta = std::function<std::optional<SaleLines::TDelivery>(double left)>;

// Each line of `keys` found in the dataset asked for its delivery and, when given one, delivered:
// its delivered total goes up by the quantity. Returns the lines delivered, in order.
QList<QVariant> Entrega(TDatabase& db, TDataSet& lines, SaleDocument::TLinesDraft* draft, const QVariant& sale,
                        const QList<QVariant>& keys, const TPergunta& ask);
// Every delivery of each line of `keys` undone; the dataset is left on the line when there is one.
void Desfaz(TDatabase& db, TDataSet& lines, SaleDocument::TLinesDraft* draft, const QVariant& sale,
            const QList<QVariant>& keys);
// The line of `key` summed again from its deliveries (the list of deliveries may have changed
// them); nothing when the line is gone.
void Soma(TDatabase& db, TDataSet& lines, SaleDocument::TLinesDraft* draft, const QVariant& sale, const QVariant& key);

// The document's delivery state summed again from its lines and stored; the open header's row
// shows it (browsed or edited) without holding a change. Nothing for a closed or empty header.
void Estado(TDatabase& db, TDataSet& header);

} // namespace CadVendaEntregasDados
