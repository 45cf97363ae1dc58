#pragma once
// A pending sale filled with the parts of a service order, so that its fiscal document is issued
// from the sale screen. The sale is the one an earlier export of the same order made while it is
// still pending, else a new one; no other sale is touched. Written in one transaction. The same
// for the products of a machine rental, copied into an open quote.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

class TDatabase;

namespace SaleDocumentSave {

// One part of the order as it becomes a sale line.
struct TOrderPart {
    int Product = 0;
    double Quantity = 0;
    rtl::Currency Value{};    // the item's VALOR, after its discount
    rtl::Currency Discount{}; // the item's DESCONTO
    double Cost = 0;          // the product's CUSTO
    QString Text, Unit, Cfop, Cst;
};

struct TOrderExport {
    int Order = 0; // NR_OS, kept in each line's VENDAITEM_OS
    int Customer = 0, User = 0, Department = 0;
    int Station = 0; // the station's register (ECF_CODIGO), by which the sales summary counts a sale
    QDateTime Now;
    QList<TOrderPart> Parts; // in the order's sequence
};

// A new document numbered as the sale screen numbers one, with the drawn NF: a pending sale
// ("VENDA", not charged) or a quote ("ORÇAMENTO"). Returns its NOTA_FISCAL.
int NewNumberedDocument(TDatabase& db, int customer, const QDateTime& now, const QVariant& department, int user,
                        bool quote);
// The sale's gross, net and remaining totals from its lines that are not cancelled.
void StoreLineTotals(TDatabase& db, int sale);

// The sale an earlier export of the order made, while it is still pending: a live sale (not
// excluded, "VENDA" state, no NF-e key, no NFS-e sent) with lines of that order; 0 when none.
int PendingOrderSale(TDatabase& db, int order);

// The line's gross value and unit price: VALOR + DESCONTO, and that divided by the quantity to
// four decimals.
rtl::Currency PartGross(const TOrderPart& p);
double PartUnitPrice(const TOrderPart& p);

// Writes the export in one transaction: the target (PendingOrderSale, else a new sale numbered as
// the sale screen numbers one, with the drawn NF), its date and customer, its lines replaced by
// the parts, its CFOP from the last part and its totals. Returns the target's NOTA_FISCAL (0, nothing
// written, without parts). Raises with nothing written when a statement fails.
int StoreOrderExport(TDatabase& db, const TOrderExport& e);

// The product lines of a machine rental copied into a quote for its NF-e.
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
