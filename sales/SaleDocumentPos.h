#pragma once
// The point of sale's writes of its tables' sales beside the header's typed rows
// (sales/SaleDocumentKindSale) and the totals (sales/SaleDocumentTotals): lines moved between two
// sales, a bill's marks (its number, identification, deliverer, lost slip) and a sale discarded
// or merged away. Each inside the caller's transaction; a write that finds no row writes nothing.

#include "platform/rtl/Currency.h"

#include <QVariant>

class TDatabase;

namespace SaleDocumentSave {

// A stored line handed to another sale, whole or with its amounts changed.
struct TLineMove {
    int FromSale = 0, Item = 0, ToSale = 0;
    bool Amounts = false; // QTDE and VL_VENDIDO below are written
    double Qtde = 0;
    rtl::Currency VlVendido{};
    bool Proportional = false; // VL_BRUTO, DESCONTO and QTDE_BAIXAR too
    rtl::Currency VlBruto{}, Desconto{};
    double QtdeBaixar = 0;
};
void MoveLine(TDatabase& db, const TLineMove& m);

// Every line of `from`, cancelled ones included, handed to `to`.
void MoveAllLines(TDatabase& db, int from, int to);

// The sale's totals made again of its lines by the header totals' rule
// (SaleDocument::StoreBillTotals).
void StoreTableTotals(TDatabase& db, int sale);

// The delivery and identification columns of `target` copied from `source`.
void CopyDelivery(TDatabase& db, int source, int target);

// NOTA_IDENTIFICACAO set to `value` (null clears it) while it still holds `read` (null: while it is
// empty); false when another station changed it. Unconditional when `anyRead`.
bool SetIdentification(TDatabase& db, int sale, const QVariant& value, const QVariant& read, bool anyRead = false);

// The bill's deliverer (the header's COD_FUNCIONARIO).
void SetDeliverer(TDatabase& db, int sale, int deliverer);

// The lost-slip mark set (or cleared) while it still reads `readLost` ('' for none); false when
// another station changed it.
bool SetLostSlip(TDatabase& db, int sale, const QString& readLost, bool lost);

// The table or delivery number the bill carries (NOTA_MESA).
void SetTableNumber(TDatabase& db, int sale, int number);

// The sale marked excluded (EXCLUIDO 'S'): kept for the audit.
void MarkExcluded(TDatabase& db, int sale);

// A header without lines removed; false, with nothing removed, while it has a line.
bool DeleteEmptySale(TDatabase& db, int sale);

// The table's free mark (MESA_DESOCUPADA) flipped on an open table or named bill (not paid, not
// excluded); any other sale is left as it is.
void FlipTableFree(TDatabase& db, int sale);

// Who cancelled a line and who authorised it (none when `authoriser` is not above 0).
void MarkLineCancelledBy(TDatabase& db, int sale, int item, int user, int authoriser);

// A line's kitchen ticket printed ('S') or to be printed again (null); with `item` 0 every line
// of the sale to be printed again.
void MarkLinePrinted(TDatabase& db, int sale, int item, bool printed);

// The ticket printer's marks of a line by its COD_VENDAITEM: claimed for printing while not yet
// printed (with `pendingN`, a line marked 'N' is not printed either), false when another printer
// claimed it; given back to be printed again; marked printed.
bool ClaimTicket(TDatabase& db, int item, bool pendingN);
void GiveTicketBack(TDatabase& db, int item);
void MarkTicketPrinted(TDatabase& db, int item);

// The quantities a partial receipt paid, cleared on its lines.
void ClearPaidQuantities(TDatabase& db, int receipt);

} // namespace SaleDocumentSave
