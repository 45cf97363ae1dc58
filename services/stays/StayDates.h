#pragma once
// The order of a stay's or reservation's two moments, and the reservations of a room whose days
// overlap a period, as every path that books, starts, moves or re-dates a stay checks them.

#include <QDateTime>
#include <QString>

#include <optional>

class TDatabase;

namespace StayDates {

// The departure comes after the arrival.
bool InOrder(const QDateTime& arrival, const QDateTime& departure);
// The refusal of an inverted pair, naming the screen's two fields.
QString OrderMessage(const QString& departureField, const QString& arrivalField);

struct TReserved {
    int Code = 0; // RESERVA_CODIGO
    QDateTime Arrival, Departure;
    QString Customer;
};
// The first reservation (by check-in) of the room product, other than `except`, whose days
// overlap the period's: by dates, as the free-room list counts them, so one that ends on the
// first day or begins on the last does not; a period within one day counts that day.
std::optional<TReserved> ReservedOver(TDatabase& db, int product, const QDateTime& from, const QDateTime& to,
                                      int except = 0);
QString ReservedMessage(const TReserved& r);

} // namespace StayDates
