#pragma once
// A sale written outside a screen's save: a parking entry's open sale, a service order's parts
// exported to a pending sale, a rental's products copied into a quote, the payment text a
// settlement leaves on its sale. The caller's folder says what it writes as typed rows; the
// document writes them through its own writes of the header, the totals and the lines, so the
// sale's folder knows no car park, service order or rental.

#include "sales/SaleDocumentTotals.h"
#include "sales/SaleLines.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class TDatabase;

namespace SaleDocumentSave {

// The sale's rows as a kind writes them.
struct TKindSale {
    int Sale = 0; // the stored sale; 0: a new one, inserted
    // The header's columns: a new sale's, or those of a stored one that change (written by its key
    // alone). A total named among them goes with the totals.
    QList<QPair<QString, QVariant>> Header;
    SaleDocument::TTotalsWrite Totals; // after the header
    // The stored lines changed or removed, then the new lines (their sale is the one written).
    QList<SaleLines::TLineEdit> LineEdits;
    QList<SaleLines::TNewLine> Lines;
};

// Inside the caller's transaction: the header, its totals, the line edits, the new lines, in that
// order. Returns the sale's NOTA_FISCAL; 0, with nothing written, when the stored sale is gone. A
// line edit that finds no line raises EUpdateConflict.
int StoreKindSale(TDatabase& db, const TKindSale& s);

// A discount given after the sale (at its checkout or the settlement of its instalments) moved
// onto a stored line: DESCONTO moved by `amount`, the sold value the gross less the new discount;
// a cancelled line is left as it is. Inside the caller's transaction.
void MoveLineDiscount(TDatabase& db, int sale, int item, rtl::Currency amount);

// The edit of a stored line read by its key alone (its sale and COD_VENDAITEM).
SaleLines::TLineEdit LineByKey(int sale, int item);

// A new document numbered as the sale screen numbers one, with the drawn NF: a pending sale
// ("VENDA", not charged) or a quote ("ORÇAMENTO"). Returns its NOTA_FISCAL.
int NewNumberedDocument(TDatabase& db, int customer, const QDateTime& now, const QVariant& department, int user,
                        bool quote);
// The sale's gross, products' discount, net and remaining totals by the header totals' rule over its
// lines, and its item count too when `itemsFromLines` (a rental's header keeps a count of its own).
void StoreLineTotals(TDatabase& db, int sale, bool itemsFromLines);

} // namespace SaleDocumentSave
