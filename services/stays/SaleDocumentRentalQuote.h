#pragma once
// The product lines of a machine rental copied into an open quote, so that its NF-e is issued from
// the sale screen. Written in one transaction, through the sale document's writes of a kind's own
// sale (sales/SaleDocumentKindSale).

#include "services/orders/SaleDocumentOrders.h"

#include <QDateTime>
#include <QList>
#include <QString>

class TDatabase;

namespace SaleDocumentSave {

struct TRentalQuote {
    int FormNumber = 0; // the rental's form number, kept in each line's VENDAITEM_OS
    QString Letter;     // its letter, VENDAITEM_LETRA (null when blank)
    int Customer = 0, User = 0, Department = 0;
    QDateTime Now;
    QList<TOrderPart> Parts; // in the rental's line order
};

// The user's newest open quote of the customer; 0 when none.
int OpenRentalQuote(TDatabase& db, int user, int customer);

// Writes the copy in one transaction: the target (OpenRentalQuote, else a new quote numbered as
// the sale screen numbers one, with the drawn NF; a quote of another customer is never touched),
// its date, customer and user, the lines of this rental's form number and letter replaced by the
// parts, its CFOP from the last part and its totals. Returns the quote's NOTA_FISCAL (0, nothing
// written, without parts). Raises with nothing written when a statement fails.
int StoreRentalQuote(TDatabase& db, const TRentalQuote& q);

} // namespace SaleDocumentSave
