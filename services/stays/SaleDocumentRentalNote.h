#pragma once
// The goods of a container rental copied into the user's note-only quote: the target found or
// made (numbered as the sale screen numbers quotes, with a drawn NF), its date, customer and
// note-only flag, the lines appended and its totals, in one transaction. Only the target changes.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

class TDatabase;

namespace SaleDocumentSave {

// One line of goods as it goes to the note.
struct TRentalNoteLine {
    int Product = 0;
    double Quantity = 0;
    rtl::Currency Value{}; // VL_BRUTO and VL_VENDIDO
    double UnitPrice = 0;  // four decimals
    double Cost = 0;       // the product's CUSTO
    QString Text, Unit, Cfop;
    QVariant Order, Letter; // VENDAITEM_OS and VENDAITEM_LETRA, null when none
};

struct TRentalNote {
    int Customer = 0, User = 0, Department = 0;
    QDateTime Now;
    QList<TRentalNoteLine> Lines;
};

// The user's newest open quote (not excluded) that holds no rental item; 0 when none.
int RentalNoteTarget(TDatabase& db, int user);

struct TRentalNoteResult {
    int Target = 0;
    bool New = false; // the quote was made now (its COD_CFOP is the last line's)
};
TRentalNoteResult StoreRentalNote(TDatabase& db, const TRentalNote& n);

} // namespace SaleDocumentSave
