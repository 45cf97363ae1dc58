#pragma once
// Marks the sales browser and the partial deliveries' list leave on a stored sale: its delivery
// state, its approval, a rental excluded, and a line's partial deliveries (their time, their form
// and their removal). Each by the sale's key, inside the caller's transaction.

#include <QDateTime>
#include <QVariant>

class TDatabase;

namespace SaleDocumentMarks {

// ENTREGUE of the sale ("ENTREGUE", "PARCIAL", "DESCARTADO"; null: not delivered). Returns the rows
// written: 0 when the sale is gone.
int StoreDeliveryState(TDatabase& db, int sale, const QVariant& state);

// VENDA_APROVADO 'S' or 'N'.
void StoreApproval(TDatabase& db, int sale, bool approved);

// A rental excluded by `user`, authorised by `authorised`, at `when`.
void MarkRentalExcluded(TDatabase& db, int sale, int user, int authorised, const QDateTime& when);

// The delivery time of a line's partial deliveries.
void StorePartialDeliveryTime(TDatabase& db, int sale, int item, const QDateTime& when);
// The form number and letter of a line's partial deliveries (null writes null).
void StorePartialDeliveryForm(TDatabase& db, int sale, int item, const QVariant& os, const QVariant& letter);
// A line's partial deliveries removed; returns how many.
int RemovePartialDeliveries(TDatabase& db, int sale, int item);

} // namespace SaleDocumentMarks
