#pragma once
// The part a stay or a container rental adds to its sale document, registered with the document
// (sales/SaleDocumentParts) once at start-up: the rooms it holds, read with the sale; at the save,
// the rooms held or freed (a room another reception gave meanwhile refused), a stay's check-out in
// the activity log with its open room line ended, and the reservation turned into the check-in
// removed.

#include "sales/SaleDocument.h"

#include <QDateTime>
#include <QList>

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

// The part registered (again: it replaces itself).
void Register();

} // namespace SaleDocumentStayPart
