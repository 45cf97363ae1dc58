#pragma once
// The check-in's write of a container order: the customer's remarks and credit, one open sale per
// container (two lines for a combined pair), one open sale per row of the user's list and the
// form-number mark, all in one transaction. The sales and their lines go through the sale
// document's row writer (sales/SaleDocumentSave); nothing is written when any statement fails.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class TDatabase;

namespace cadCheckinRules {

struct TRentalOrder {
    int Customer = -1;
    int User = 0;
    QString UserName;               // VENDEDOR
    std::optional<QString> Remarks; // the customer's remarks when they changed
    rtl::Currency Credit;           // credit to add
    int Containers = 1;             // "Qtde:"
    bool Rental = false;            // "Locação"
    bool Combined = false;          // "Comb."
    bool Empty = false;             // "Ret.Vazia"
    QString Size, Size2;
    rtl::Currency Value, Value2;
    int Days = 0;
    int PriceCode = 0;
    bool Quota = false; // counts against the customer's quota
    QString FormNumber, Letter;
    QDateTime Entry, Delivery, PlannedExit; // Delivery invalid: none
    QString Address, NeighbourhoodText, Cep, Contact, Phone, Phone2, Remarks2;
    int Neighbourhood = -1;
    QString Movement = QStringLiteral("ENT");
    int SwapSale = 0, SwapPair = 0;
    bool FormNumberControl = false;
    QDateTime Now;
};

struct TRentalResult {
    QList<int> Sales; // NOTA_FISCAL of every sale written, in order
    qint64 LastQuote = 0;
};

// Raises on any failure, with nothing written. `status` hears the progress texts ("Salvando
// Caçambas 1/3", "Salvando Produtos 1/2").
TRentalResult WriteRentals(TDatabase& db, const TRentalOrder& order,
                           const std::function<void(const QString&)>& status = {});

// What "F4 - Concluir" checks, in its order, before anything is written.
enum class TCheckField { Customer, Kind, Size, Size2, Form, Days, Value, Value2, PlannedExit, Room, Guests };
struct TSaveCheck {
    bool Containers = false;
    int CustomerCode = -1;
    QString CustomerText;
    bool Rental = false, Others = false, Empty = false;
    QString Size, Size2, Form, Days, Value, Value2, PlannedExitDate, Room, Guests;
    bool Size2Shown = false, Value2Shown = false;
};
struct TRefusal {
    QString Message;
    TCheckField Field;
};
// The first refusal; `roomFree` is asked last, for a hotel room.
std::optional<TRefusal> Validate(const TSaveCheck& c, const std::function<bool(int room)>& roomFree);
// A room that is free: PROD_APTO_OCUPADO 'N'.
bool RoomFree(TDatabase& db, int room);
// The product of that room (COD_PRODUTO), 0 when the room is not free.
int FreeRoomProduct(TDatabase& db, int room);
// "DD/MM/YY" and "HH:MM" as a moment; none when either cannot be read.
std::optional<QDateTime> Moment(const QString& date, const QString& time);

// The rows the order writes, each with its columns in a fixed order.
QList<QPair<QString, QVariant>> HeaderColumns(const TRentalOrder& order, int sale, qint64 quote, int lines,
                                              rtl::Currency total, bool withCredit);
// Line 1, or 2 for the second of a pair; `pair` null when there is none.
QList<QPair<QString, QVariant>> ContainerColumns(const TRentalOrder& order, int sale, int line, const QVariant& pair);
struct TListRow {
    int Product = 0;
    double Qtde = 0;
    rtl::Currency Unit, Total, Cost;
    QString Name, Und;
};
QList<TListRow> ListRows(TDatabase& db, int user);
QList<QPair<QString, QVariant>> ServiceColumns(const TRentalOrder& order, int sale, const TListRow& row,
                                               const QVariant& pair);
// A new sale key from GEN_VENDA_ID.
int DrawSale(TDatabase& db);

// The start of the rental: the delivery when one is given, else the entry.
QDateTime RentalStart(const TRentalOrder& order);
// The first line's planned pickup: entry + 5 days for "0" days, else the planned exit; none
// without "Locação".
QVariant FirstPickup(const TRentalOrder& order);

} // namespace cadCheckinRules
