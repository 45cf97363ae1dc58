/*
 * Each function returns a reference to its own static object, created on first use, so opener and
 * dialog share one instance and its values stay until someone overwrites them.
 */
#include "services/stays/StaysHandover.h"

namespace StaysScreens {

TEntryDates& EntryDates()
{
    static TEntryDates dates;
    return dates;
}

QDateTime& ReservationCheckOut()
{
    static QDateTime checkOut;
    return checkOut;
}

TPartialPayment& PartialPayment()
{
    static TPartialPayment payment;
    return payment;
}

TRoomChange& RoomChange()
{
    static TRoomChange change;
    return change;
}

TStayChange& StayChange()
{
    static TStayChange change;
    return change;
}

TConsumption& Consumption()
{
    static TConsumption consumption;
    return consumption;
}

} // namespace StaysScreens
