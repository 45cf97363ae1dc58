#pragma once
// The room lines of a hotel stay: a line moved to another room, with the two rooms' occupancy
// flags. One transaction (or a savepoint of the caller's).

class TDatabase;

namespace SaleDocumentSave {

struct TRoomMove {
    int Sale = 0;
    int Line = 0;      // COD_VENDAITEM
    int FromRoom = 0;  // PROD_APTO freed
    int ToProduct = 0; // COD_PRODUTO of the room taken
    int ToRoom = 0;    // its PROD_APTO
};

// The line's product and its description "APTO 000" become the new room's; the old room is freed
// and the new one occupied. Rate, quantity, dates and totals of the line stay as they are.
void MoveRoomLine(TDatabase& db, const TRoomMove& m);

} // namespace SaleDocumentSave
