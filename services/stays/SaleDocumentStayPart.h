#pragma once
// The part a stay or a container rental adds to its sale document, registered with the document
// (sales/SaleDocumentParts) once at start-up: the rooms it holds, read with the sale; at the save,
// the rooms held or freed (a room another reception gave meanwhile refused), a stay's check-out in
// the activity log with its open room line ended, and the reservation turned into the check-in
// removed.

#include "sales/SaleDocument.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class TDatabase;

namespace SaleDocumentStayPart {

// A room line of the sale (a line of a product of kind "APARTAMENTO").
struct TRoom {
    int Line = 0;         // COD_VENDAITEM
    int Product = 0;      // COD_PRODUTO
    int Room = 0;         // PROD_APTO
    int Guests = 0;       // QTDE_PESSOAS
    QDateTime Start, End; // INICIO, FIM (null while the stay runs)
};

struct TStay : SaleDocument::TKindPart {
    QList<TRoom> Rooms; // in line order, cancelled lines left out
};

// What a stay or a rental adds to its save: the rooms it holds or frees, and the reservation
// turned into it.
struct TStaySave : SaleDocument::TKindPart {
    bool Stay = false;         // a hotel's stay: checked out when it frees its rooms
    std::optional<bool> Rooms; // its rooms marked occupied (true) or free; none: left as they are
    int Reservation = -1;      // CAD_RESERVA row turned into this check-in; -1: none
    bool NumberedWhenSold() const override { return Stay; }
};

// The save's part of a document of that line of business: a hotel's stay always (an altered one
// leaves its rooms as they are), a container rental's rooms while it is not altered, and a
// reservation handed over in any business; null otherwise.
std::shared_ptr<const TStaySave> Collect(const QString& business, bool proposal, bool altering, int reservation);

// The rooms (APARTAMENTO products) of the sale's lines marked occupied or free.
void MarkRooms(TDatabase& db, const QVariant& sale, bool occupied);

// The part registered (again: it replaces itself).
void Register();

} // namespace SaleDocumentStayPart
