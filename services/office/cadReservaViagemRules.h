#pragma once
// Trip reservations without their widgets: the dates a vehicle is already booked on, the save
// rules in their order, and the reservation stored, changed or deleted in CAD_RESERVAVIAGEM.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QString>

class TDatabase;

namespace cadReservaViagemRules {

// The stored reservations that the typed dates conflict with: the departure strictly inside a
// stored trip, the return after its departure up to its return, a stored trip lying inside the
// typed dates, or the same dates (a one-day trip on a one-day trip). A trip returning on the day
// another leaves does not conflict. Only the vehicle's when vehicle > 0, every vehicle's
// otherwise; `changing` (> 0) is the reservation being changed, left out.
// The reservation list of the reservation screen and the search: every column with the customer's
// name, the municipalities' codes and names, the vehicle's plate and description (left joins); the
// caller adds its conditions and order.
QString ListSql();

int Conflicts(TDatabase& db, int vehicle, rtl::TDateTime departure, rtl::TDateTime ret, int changing = -1);

// What the screen holds when "F4 - SALVAR" is pressed, as typed; codes -1 when none is chosen.
struct TReservation {
    int Code = -1; // the reservation being changed; -1 while "INCLUINDO"
    int Vehicle = -1;
    QString Departure, Return; // as typed, dd/mm/yyyy
    bool DatesRed = false;     // the date check found the dates taken or reversed
    int Customer = -1;
    QString Origin, Destination; // IBGE codes, empty when none is chosen
    QString Distance;            // as typed
    rtl::Currency Value;
    QString Remarks;
};

enum class TRefusal { None, Vehicle, Departure, Return, Unavailable, Customer, Origin, Destination, Distance };
// "Favor informar o veículo!", ..., empty for None.
QString RefusalMessage(TRefusal refusal);
// The first rule that fails, in the screen's order.
TRefusal Check(const TReservation& r);

// Stores the reservation (an insert while Code is -1, else the update of that row) and gives its
// code. A distance that is not a whole number raises EConvertError, a database error raises;
// nothing is written then. Remarks are trimmed, NULL when blank.
int Save(TDatabase& db, const TReservation& r);
void Delete(TDatabase& db, int code);

} // namespace cadReservaViagemRules
