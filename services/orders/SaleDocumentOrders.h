#pragma once
// A pending sale filled with the parts of a service order, so that its fiscal document is issued
// from the sale screen. The sale is the one an earlier export of the same order made while it is
// still pending, else a new one; no other sale is touched. Written in one transaction, through
// the sale document's writes of a kind's own sale (sales/SaleDocumentKindSale).

#include "platform/rtl/Currency.h"
#include "sales/SaleLines.h"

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

// The sale an earlier export of the order made, while it is still pending: a live sale (not
// excluded, "VENDA" state, no NF-e key, no NFS-e sent) with lines of that order; 0 when none.
int PendingOrderSale(TDatabase& db, int order);

// The line's gross value and unit price: VALOR + DESCONTO, and that divided by the quantity to
// four decimals.
rtl::Currency PartGross(const TOrderPart& p);
double PartUnitPrice(const TOrderPart& p);

// The parts as new sale lines started at `now`, each keeping the record it came from
// (VENDAITEM_OS) and its letter (VENDAITEM_LETRA; null: none).
QList<SaleLines::TNewLine> PartLines(const QList<TOrderPart>& parts, const QDateTime& now, int record,
                                     const QVariant& letter);

// Writes the export in one transaction: the target (PendingOrderSale, else a new sale numbered as
// the sale screen numbers one, with the drawn NF), its date and customer, its lines replaced by
// the parts, its CFOP from the last part and its totals. Returns the target's NOTA_FISCAL (0, nothing
// written, without parts). Raises with nothing written when a statement fails.
int StoreOrderExport(TDatabase& db, const TOrderExport& e);

} // namespace SaleDocumentSave
