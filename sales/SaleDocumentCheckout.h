#pragma once
// The checkout's writes of its sale beside the header's typed rows (sales/SaleDocumentKindSale) and
// the totals (sales/SaleDocumentTotals): the sale held for the closing, the interest given up, the
// seller taken from the lines, a table's other sales marked and the quantities a partial payment
// pays. Each inside the caller's transaction.

#include <QVariant>

class TDatabase;

namespace SaleDocumentSave {

// The sale's row held for the transaction (an update that changes nothing); with `unpaidOnly`
// only while it has no payment form. False when it is not held: another register closed it.
bool ClaimForCheckout(TDatabase& db, int sale, bool unpaidOnly);

// The sale and each of its lines charge no interest.
void DropInterest(TDatabase& db, int sale);

// The sale's seller is the first live line's (a COD_FUNCIONARIO above 0); none when no line has one.
void SellerFromLines(TDatabase& db, int sale);

// VENDA_USOUCARTAO 'S' on the other live sales of the table that do not carry it yet.
void MarkTableSales(TDatabase& db, int table, int except);

// A line's quantity paid by a partial payment, and the receipt that paid it.
void AddPaidQuantity(TDatabase& db, int sale, int item, double quantity, const QVariant& receipt);

} // namespace SaleDocumentSave
