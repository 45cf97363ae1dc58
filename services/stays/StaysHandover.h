#pragma once
// What the sales browser hands to the stay dialogs it opens by name through the main window's
// registry, and what they hand back: filled by the opener before the dialog is opened, read
// back after it closed.

#include <QDateTime>
#include <QString>

namespace StaysScreens {

// "Data da Entrada" (TcadTrocaDataEntradaF): the stay's check-in and planned departure; the
// dialog leaves the moments typed and sets Confirmed when it is confirmed (the opener clears it).
struct TEntryDates {
    bool Confirmed = false;
    QDateTime Entry;     // check-in, to the minute
    QDateTime Departure; // planned departure
};
TEntryDates& EntryDates();

// The room change of a stay (TcadTrocaAptoF): the current room of its room line, the sale and
// that line.
struct TRoomChange {
    QString Room; // PROD_APTO as text
    int RoomNumber = 0;
    int Sale = 0;
    int Line = 0;
};
TRoomChange& RoomChange();


} // namespace StaysScreens
