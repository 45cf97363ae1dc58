#pragma once
// The move of a stay's room line to another room, without widgets: the line that moves and the
// free room a typed number names.

#include <QDateTime>
#include <QString>

#include <optional>

class TDatabase;

namespace cadTrocaAptoRules {

struct TRoomLine {
    int Line = 0; // COD_VENDAITEM
    int Room = 0; // its room's PROD_APTO
};

// The handed line when it is an open room line; otherwise the stay's open room line with the
// highest number; otherwise the handed line as it is (nullopt when the stay has no room line).
std::optional<TRoomLine> LineToMove(TDatabase& db, int sale, int line);
// The typed room as a number ("0101" is room 101); 0 when empty or not a number.
int RoomOf(const QString& typed);
// The COD_PRODUTO of the free room with that number (nullopt when none is free).
std::optional<int> FreeRoom(TDatabase& db, int room);
// The stay moving from `now` to its planned departure (NOTA_DT_ENTRADA) into the room product:
// the refusal when another reservation of the room overlaps those days (empty when none).
QString ReservedRefusal(TDatabase& db, int sale, int product, const QDateTime& now);

} // namespace cadTrocaAptoRules
