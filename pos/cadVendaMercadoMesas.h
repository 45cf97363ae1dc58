#pragma once
// The tables and deliveries of the point of sale without the screen: the numbers of parked and
// delivery sales (read and stored under the numbering lock), the discard of an empty sale, the
// table buttons, the sale kind letters and the delivery change. Nothing here reads a widget.

#include "platform/rtl/Currency.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class TDatabase;

namespace cadVendaMercadoMesas {

// ---- Numbers --------------------------------------------------------------------------------

// Where the numbering looks: the station's table group (CONFIG.INI "MESAPORCAIXA="), 0 for all.
struct TNumberScope {
    int TableGroup = 0;
};

// The number '/' gives an unnamed sale: with the table field visible the smallest parked
// (negative) number minus 1, -1 at first; hidden, the largest open number plus 1, 1 at first.
// Read and stored in NOTA_MESA of `sale` in one transaction that holds the numbering lock.
int ParkSale(TDatabase& db, int sale, bool tableFieldVisible, const TNumberScope& scope);

struct TDeliveryNumber {
    int Number = 0;
    bool Kept = false;        // the provisional number was still free
    bool Provisional = false; // the sale is still empty: its first line tests the number again
};
// The next delivery number (500 and up) for `sale`; a provisional number is kept while no other
// open sale with a total holds it. Stored in NOTA_MESA under the numbering lock.
TDeliveryNumber NumberDelivery(TDatabase& db, int sale, bool provisional, const TNumberScope& scope);

// ---- Discarding an empty sale ("Mesa" on a sale without total) ------------------------------

enum class TDiscard { Deleted, Excluded };
// A sale without lines is deleted; one with lines (all cancelled, as its total is 0) is marked
// EXCLUIDO and keeps them. One transaction; raises with everything rolled back.
TDiscard DiscardEmptySale(TDatabase& db, int sale);
// The same with its failure as the result, for the screen to tell: the error's text, empty when the
// sale went.
QString DiscardEmptySaleFailure(TDatabase& db, int sale);

// ---- Table buttons --------------------------------------------------------------------------

// The count typed for "Total de Mesas": none when blank (the panel hides), 50 when no number.
std::optional<int> TableCount(const QString& typed);

struct TTableButton {
    int Number = 0;
    QString Name;    // "flatMesa" + n
    QString Caption; // "001"
    int Left = 6, Top = 6;
    int Sale = 0; // the open sale at the table; 0: free
};
// The buttons 1..count laid out in a panel `panelWidth` wide, at a 52-pixel pitch.
QList<TTableButton> TableButtons(int count, int panelWidth, const QMap<int, int>& occupied);
// The open sales at tables 1..count with a total or a partial payment, not marked free, not of
// a stock count: table -> NOTA_FISCAL.
QMap<int, int> OccupiedTables(TDatabase& db, int count);

// The lowest open number (parked sales first, then tables and deliveries); none when no sale.
std::optional<int> LowestOpenTable(TDatabase& db);

// The lines of a sale never sent to the order printers.
int UnprintedLines(TDatabase& db, int sale);
// Whether leaving the sale asks first: at a snack bar with a receipt printer, for a sale that is no
// table sale ("N") with lines still unprinted.
bool LeavingAsks(TDatabase& db, const QString& lineOfBusiness, const QString& receiptPrinter, const QString& kind,
                 int sale);

// ---- Sale kind ------------------------------------------------------------------------------

// "Entrega" S, "Balcão" B, "Ifood" I, "Mesa" N.
QString KindLetter(int position);
// A counter sale ("B") carrying a table number 1-499 is a table sale ("N").
QString KindOnEdit(const QString& kind, int table);
// The delivery panel shows for "Entrega" and "Ifood".
inline bool DeliveryPanelFor(int position) { return position == 0 || position == 2; }
// A delivery sale by its kind letter: "Entrega" or "Ifood".
inline bool IsDelivery(const QString& kind) { return kind == QLatin1String("S") || kind == QLatin1String("I"); }

struct TDeliveryPerson {
    int Code = 0;
    QString Name;
};
// The active employees marked as delivery people, by name.
QList<TDeliveryPerson> DeliveryPeople(TDatabase& db);
// The delivery people as the delivery panel's two lists hold them: the names it shows and their
// codes in the same order.
struct TDeliveryLists {
    QStringList Names, Codes;
    // The row of the person `code`; -1 for none (below 1) or one not listed.
    int IndexOf(int code) const { return code > 0 ? int(Codes.indexOf(QString::number(code))) : -1; }
};
TDeliveryLists DeliveryLists(const QList<TDeliveryPerson>& people);
// The code the people's list leaves for COD_FUNCIONARIO: the one at the row chosen among `codes`
// when a name shows; none (null) otherwise.
QVariant ChosenPersonCode(const QString& shown, int index, const QStringList& codes);

// ---- Delivery change --------------------------------------------------------------------------

struct TChangeInput {
    QString Payment;           // the payment combo's text
    bool DeliveryKind = false; // "Entrega" or "Ifood"
    rtl::Currency PaidFor;     // NOTA_TROCOPARA
    rtl::Currency PaidFor2;    // NOTA_TROCOPARA2
    rtl::Currency Remaining;   // NOTA_TOT_RESTANTE
    QString PaidForText;       // the change field's text
    QString Description;       // VENDA_ENTREGAR_PARA as it stands
};
struct TChange {
    rtl::Currency Change; // NOTA_TROCO
    QString Description;  // generated part + " | " + the kept free text
};
TChange DeliveryChange(const TChangeInput& in);
// The free text of a payment description: after its first "|" and the blank that follows.
QString FreeText(const QString& description);

} // namespace cadVendaMercadoMesas
