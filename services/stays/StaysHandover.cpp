#include "services/stays/StaysHandover.h"

namespace StaysScreens {

TEntryDates& EntryDates()
{
    static TEntryDates dates;
    return dates;
}

TRoomChange& RoomChange()
{
    static TRoomChange change;
    return change;
}

} // namespace StaysScreens
