#pragma once
// A hotel stay handed by the check-in screen (TcadCheckinF) to the sale screen: filled by the
// check-in before it opens the sale screen by name (with the main window's ModoCheckIn and the
// two dates DataVendaEntregue and DataEntradaEntregue), read by the screen's start of a new
// document and by the sale item form's check-in preset, and read back once the screen closed.

#include <QDateTime>
#include <QString>

namespace SalesScreens {

struct TCheckinStay {
    bool Active = false; // the check-in is handing a stay over
    int Customer = -1;   // COD_CLIENTE
    QString Guests;      // the guests' names, into OBSERVACAO
    // The room line.
    int RoomProduct = 0; // COD_PRODUTO of the free room
    int Room = 0;        // its PROD_APTO
    int GuestCount = 0;  // QTDE_PESSOAS
    QString DailyValue;  // "Valor Diária*" as typed
    QDateTime Start;     // INICIO: the check-in
    // Back: the NOTA_FISCAL of the stay the sale screen stored; 0 while none was.
    int Stored = 0;
};
TCheckinStay& CheckinStay();

} // namespace SalesScreens
