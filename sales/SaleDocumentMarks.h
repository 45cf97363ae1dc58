#pragma once
// Marks the sales browser and the partial deliveries' list leave on a stored sale: its delivery
// state, its approval, a rental excluded, and a line's partial deliveries (their time, their form
// and their removal). Each by the sale's key, inside the caller's transaction.

#include <QDateTime>
#include <QString>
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
// A part of a line's goods delivered: one row of its partial deliveries. Codes below 1, an empty
// depot or form and an empty letter are stored null; the date and the receiver as given.
struct TPartialDelivery {
    int Sale = 0, Item = 0; // the line: NOTA_FISCAL, COD_VENDAITEM
    double Quantity = 0;    // ENTREGAPARC_QTDE
    QVariant Depot;         // DEPOSITO_CODIGO
    int Driver = 0;         // COD_FUNCIONARIO
    int Vehicle = 0;        // VEIC_CODIGO
    QVariant Os;            // OS
    QString Letter;         // LETRA
    QDateTime When;         // ENTREGAPARC_DTENTREGA; empty: null
    QString DeliveredTo;    // ENTREGAPARC_ENTREGUEPARA
};
void AddPartialDelivery(TDatabase& db, const TPartialDelivery& p);
// A line's partial deliveries removed; returns how many.
int RemovePartialDeliveries(TDatabase& db, int sale, int item);

} // namespace SaleDocumentMarks
