#pragma once
// The rental state of a container rental's lines: who attends the sale, the drivers, the drivers'
// notices, a delivery at no charge and its undo. The caller decides what happens (which driver,
// whether the combination's partners go along); these routines write it. Every value is a
// parameter; each routine says whether it owns its transaction or runs inside the caller's.

#include <QDateTime>
#include <QString>

class TDatabase;

namespace SaleLines {

// A line of a rental sale and its combination (VENDAITEM_CODCOMBINADA, 0 when none).
struct TRentalLine {
    int Sale = 0; // NOTA_FISCAL
    int Line = 0; // COD_VENDAITEM
    int Combination = 0;
};

// The line a replacement took the place of: every line of its combination when it has one (>= 1),
// else that line of its sale (when the sale is >= 1); nothing otherwise.
struct TReplacedLine {
    int Sale = 0, Line = 0, Combination = 0;
};

// The FIM of the first other line of the sale with the combination (by line number) is set; false
// when there is none or the combination is 0.
bool RentalPartnerEnded(TDatabase& db, const TRentalLine& line);

// Who attends the sale's customer (USUARIO_INICIOU of its lines).
struct TRentalAttendance {
    bool Free = true;    // the action may go on
    bool Placed = false; // this call placed the mark
    QString Login;       // the colleague holding it, when not free
};
// Takes the mark for `user` on every line of the sale where it is empty, in its own transaction
// (retried while the rows are locked); when another user holds it nothing of ours stays.
TRentalAttendance TakeRentalAttendance(TDatabase& db, int sale, int user);
// The mark cleared on every line of the sale, in its own transaction.
void ReleaseRentalAttendance(TDatabase& db, int sale);

// A driver taken off a line, inside the caller's transaction.
struct TRentalDriverUndo {
    TRentalLine Line;
    bool Pickup = false;         // the pickup's driver (COD_FUNCIONARIO2), else the delivery's
    bool WithPartners = false;   // the driver also leaves the combination's running partners
    bool BackToDelivery = false; // the line's VENDAITEM_TIPO_RETIRADA becomes 'ENT' again
    TReplacedLine Replaced;      // loses its pickup driver
};
// The driver and its dispatch time (the dispatch on the whole combination), the sale's attendance
// mark cleared.
void UndoRentalDriver(TDatabase& db, const TRentalDriverUndo& u);

// The line's VENDAITEM_AVISOURETIROU (pickup) or VENDAITEM_AVISOUENTREGOU set to 'S' or cleared,
// in its own transaction.
void SetRentalNotice(TDatabase& db, const TRentalLine& line, bool pickup, bool notified);

// A zero-value delivery of goods whose containers were already picked up, in its own transaction:
// the line a pickup at its delivery time, the delivery driver also the pickup's, and the sale
// closed by `user` (SaleDocumentSave::CloseRentalDelivered).
void CloseRentalAtNoCharge(TDatabase& db, int sale, int line, int user);

// A delivery undone, inside the caller's transaction.
struct TRentalDeliveryUndo {
    TRentalLine Line;
    bool WithPartners = false; // the combination's running partners are undone too
    int Product = 0;           // the line's COD_PRODUTO, 0 when none: its unit is free again
    bool Container = false;    // a container line: it forgets its container and service; else the sale reopens
    TReplacedLine Replaced;    // awaits its pickup again
    int User = 0;              // USUARIO_CANCELOU
    QDateTime Now;             // USUARIO_CANCELOU_HORA
};
void UndoRentalDelivery(TDatabase& db, const TRentalDeliveryUndo& u);

} // namespace SaleLines
