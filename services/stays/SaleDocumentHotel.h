#pragma once
// The room lines of a hotel stay: a line moved to another room, with the two rooms' occupancy
// flags. One transaction (or a savepoint of the caller's). The lines are written through the sale
// document's line writes, each by its key: a line gone since the caller read it raises
// EUpdateConflict and the caller's transaction writes nothing.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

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


// A room line ended at `end` (its FIM).
void EndRoomLine(TDatabase& db, int sale, int line, const QDateTime& end);

// A new room charge of a stay: line = the stay's largest + 1, 'PRODUTO', quantity 1, no discount,
// the rate as unit, gross and net, taxes and expenses 0, "APTO 000". Returns its number.
struct TRoomCharge {
    QDateTime Start;    // INICIO
    rtl::Currency Rate; // VL_UNIT = VL_BRUTO = VL_VENDIDO
    QVariant Cfop;      // COD_CFOP
    int Guests = 0;     // QTDE_PESSOAS
    int Product = 0;    // COD_PRODUTO
    int Room = 0;       // PROD_APTO, for SERVICO
};
int AppendRoomLine(TDatabase& db, int sale, const TRoomCharge& c);

// A room line corrected: its room (COD_PRODUTO and SERVICO) and, when given, its guests and rate.
void CorrectRoomLine(TDatabase& db, int sale, int line, int product, int room, std::optional<int> guests,
                     std::optional<rtl::Currency> rate);

// A room's occupancy flag (PROD_APTO_OCUPADO 'S' or 'N').
void SetRoomOccupied(TDatabase& db, int room, bool occupied);

// The current room line recomputed: VL_BRUTO = VL_UNIT x QTDE, DESCONTO = the discount per day
// x QTDE (kept when there is none), VL_VENDIDO = VL_BRUTO - DESCONTO, as stored.
void RecomputeRoomLine(TDatabase& db, int sale, int line, std::optional<rtl::Currency> discountPerDay);

// A consumption line of a stay (minibar, laundry, services): a new one with the CFOP of the stay's
// last line, 'PRODUTO', quantity 1, one guest and every amount 0; returns its number.
int AppendConsumptionLine(TDatabase& db, int sale, const QDateTime& start);

// A consumption line stored: VL_BRUTO = unit x quantity, VL_VENDIDO = VL_BRUTO - DESCONTO.
struct TConsumption {
    int Product = 0; // COD_PRODUTO
    QString Servico; // SERVICO
    QDateTime Start; // INICIO
    rtl::Currency Unit;
    double Qtde = 0;
    rtl::Currency Desconto;
};
void StoreConsumptionLine(TDatabase& db, int sale, int line, const TConsumption& c);

// One line of a stay deleted.
void DeleteStayLine(TDatabase& db, int sale, int line);

} // namespace SaleDocumentSave
