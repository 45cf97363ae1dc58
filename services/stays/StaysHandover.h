#pragma once
// What the sales browser hands to the stay dialogs it opens by name through the main window's
// registry, and what they hand back: filled by the opener before the dialog is opened, read
// back after it closed.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QString>

#include <functional>

class TDatabase;

namespace StaysScreens {

// "Data da Entrada" (TcadTrocaDataEntradaF): the stay's check-in and planned departure; the
// dialog leaves the moments typed and sets Confirmed when it is confirmed (the opener clears it).
struct TEntryDates {
    bool Confirmed = false;
    QDateTime Entry;     // check-in, to the minute
    QDateTime Departure; // planned departure
    // The opener's own refusal of the two moments (empty: none), shown with the dialog kept open.
    std::function<QString(const QDateTime& entry, const QDateTime& departure)> Refusal;
};
TEntryDates& EntryDates();
// The planned check-out of the reservation being used, set by the reservations screen around
// its opening of "Data da Entrada" (invalid otherwise).
QDateTime& ReservationCheckOut();

// "Baixa Parcial" (TcadBaixaParcialF): the browser's current sale; the dialog hands back the
// amount (rounded to cents) and its description and sets Confirmed (the opener clears it).
struct TPartialPayment {
    int Sale = 0;
    bool Confirmed = false;
    rtl::Currency Amount;
    QString Text;
};
TPartialPayment& PartialPayment();

// The room change of a stay (TcadTrocaAptoF): the current room of its room line, the sale and
// that line.
struct TRoomChange {
    QString Room; // PROD_APTO as text
    int RoomNumber = 0;
    int Sale = 0;
    int Line = 0;
};
TRoomChange& RoomChange();

// The change of a stay's rate, guests or room (TcadTrocaValorAptoF): the browser's current sale
// and the browser's posting of the stay's calls from the exchange's file (whether a call line was
// added); without it the calls are left as they are.
struct TStayChange {
    int Sale = 0;
    std::function<bool(TDatabase& db, int sale, int line, const QDateTime& checkIn)> PostCalls;
};
TStayChange& StayChange();

// "Consumos" (TcadProdutosHotelF): the browser's current stay and its customer's name (for the
// log rows).
struct TConsumption {
    int Sale = 0;
    QString Customer;
};
TConsumption& Consumption();

} // namespace StaysScreens
