#pragma once
// A fuel station's equipment and its fuel book (LMC) without a form: the checks and writes of
// tanks, pumps, nozzles and seals, the day rules that build the book's lines from the nozzle
// counters and the sales, the corrections carried forward, and the figures of the printed pages.

#include "platform/rtl/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class TDatabase;

namespace cadLMCRules {

// ---- Equipment -------------------------------------------------------------------------------

// The entry field a refused save puts the focus on.
enum class TFocus { None, Number, Capacity, Date, Balance, Maker, Model, Tank, Counter, Fuel };

struct TFault {
    QString Message;
    TFocus Focus = TFocus::None;
    bool Ok() const { return Message.isEmpty(); }
};

// A date entry counts as empty while it holds no digit (the blank mask "  /  /  ").
bool BlankDate(const QString& text);
// The day a date entry holds; nullopt when it is not a valid day.
std::optional<QDate> DayOf(const QString& text);

// The fields of a section as typed.
struct TTank {
    QString Number, Capacity, Date, Balance;
};
struct TPump {
    QString Number, Maker, Model, Serial, Meter;
};
struct TNozzle {
    int Pump = 0;
    QString Number, Tank, Counter, Date;
    QString Fuel; // the fuel item, code + " - " + name
};
struct TSeal {
    int Pump = 0;
    QString Number, Date;
};

// The messages of the duplicate numbers, also when the database refuses one another station
// saved a moment earlier.
extern const char* const kTankTaken;
extern const char* const kPumpTaken;
extern const char* const kNozzleTaken;
extern const char* const kSealTaken;
extern const char* const kTankHasNozzles;
extern const char* const kPumpHasNozzles;

// The field checks in the screen's order, before anything is read.
TFault CheckTank(const TTank& t);
TFault CheckPump(const TPump& p);
TFault CheckNozzle(const TNozzle& n);
TFault CheckSeal(const TSeal& s);

// Saves: `before` is the number the row had when its edit began, nullopt for a new row. The
// checks run first; a new or changed number already stored is refused; a tank or pump that has
// nozzles keeps its number. A number that is not an integer or a date that is not a day raises
// rtl::EConvertError. On success the key of the saved row.
struct TSaved {
    TFault Fault;
    int Key = 0;
};
TSaved SaveTank(TDatabase& db, const TTank& t, std::optional<int> before);
TSaved SavePump(TDatabase& db, const TPump& p, std::optional<int> before);
TSaved SaveNozzle(TDatabase& db, const TNozzle& n, std::optional<int> before);
// Seals are keyed by LACRES_CODIGO (0 for a new one, which the database numbers); `before` is
// the seal number when the edit began.
TSaved SaveSeal(TDatabase& db, const TSeal& s, int key, std::optional<QString> before);

// Deletes; a tank or pump that still has nozzles is refused with its message.
TFault DeleteTank(TDatabase& db, int number);
TFault DeletePump(TDatabase& db, int number);
void DeleteNozzle(TDatabase& db, int number);
void DeleteSeal(TDatabase& db, int key);

// The fuels a nozzle may dispense: the active products kept in the LMC, code + " - " + name,
// ordered by name.
QStringList FuelItems(TDatabase& db);
// The code of a fuel item (its text before " - "); 0 when none.
int FuelCode(const QString& item);
// The tank numbers, ascending.
QStringList TankNumbers(TDatabase& db);

// Runs between the duplicate check and the write (tests let another station save there).
extern std::function<void()> BeforeWrite;

// ---- The book's lines ------------------------------------------------------------------------

struct TLine {
    int Code = 0;
    QDate Day;
    int Nozzle = 0, Tank = 0, Product = 0;
    int Opening = 0, Closing = 0;
    double Afericoes = 0, Litres = 0;
    rtl::Currency Value, Price;
};

// The day's sales of a nozzle: whole litres (halves to even), the value and the lowest unit price.
struct TDaySales {
    double Litres = 0;
    rtl::Currency Value, Price;
};
TDaySales SalesOfDay(TDatabase& db, int nozzle, const QDate& day);

// The chooser's items: "TODOS", then "BICO " + number + " - " + product for every nozzle whose fuel
// is an active LMC product, by nozzle number.
QStringList NozzleItems(TDatabase& db);
// The nozzle of a chooser item; nullopt for "TODOS" or an item without a number.
std::optional<int> NozzleOfItem(const QString& item);

// The period of the month chooser (0 "TODOS", 1 to 12 the months) in a year.
struct TPeriod {
    QDate First, Last;
};
TPeriod PeriodOf(int monthIndex, int year);

// "Listar" for one nozzle: every day from first to last rebuilt from its counter and its sales,
// the period in one transaction (each line one update-or-insert on nozzle and day).
void BuildLines(TDatabase& db, int nozzle, const QDate& first, const QDate& last);
// The grid's lines: of one nozzle or all, by nozzle then day, or by day then nozzle for the print.
QList<TLine> Lines(TDatabase& db, std::optional<int> nozzle, const QDate& first, const QDate& last, bool dayOrder);
TLine LineOf(TDatabase& db, int code);

// Grid corrections.
// A new price per litre: the value is litres times price in cents; nothing else moves.
void ChangePrice(TDatabase& db, int code, rtl::Currency price);
// A new closing or aferições: the line's litres follow, and every later line of the nozzle, shown
// or not, takes the closing before it as its opening, keeping its litres and aferições.
void ChangeClosing(TDatabase& db, int code, int closing, double afericoes);
// The value typed as it is.
void ChangeValue(TDatabase& db, int code, rtl::Currency value);

// ---- The printed book ------------------------------------------------------------------------

// Stock of a tank at the start of a day, in ten-thousandths of a litre.
int64_t TankStock(TDatabase& db, int tank, const QDate& day);

struct TReceipt {
    QString Invoice;
    int Tank = 0;
    int Litres = 0;
};
struct TNozzleRow {
    int Tank = 0, Nozzle = 0, Closing = 0, Opening = 0, Afericoes = 0, Litres = 0;
    rtl::Currency Value;
};

// One daily page: a day and a fuel.
struct TPage {
    QDate Day;
    int Product = 0;
    QString ProductName;
    std::array<int64_t, 6> Opening{}, Closing{}; // tanks 1 to 6, ten-thousandths of a litre
    std::vector<TReceipt> Receipts;              // at most three
    std::vector<TNozzleRow> Rows;                // at most eight
    int64_t OpeningTotal() const;
    int64_t ClosingTotal() const;
    int Received() const;           // 4.3
    int64_t Available() const;      // 4.4, ten-thousandths
    int Sold() const;               // 5.7
    int64_t Book() const;           // 6 (and 7), ten-thousandths
    rtl::Currency DayValue() const; // 10.1
};
constexpr int kPageTanks = 6, kPageReceipts = 3, kPageRows = 8;

// The pages of the lines in day order: one per day and fuel, in day then product order.
struct TPageKey {
    QDate Day;
    int Product = 0;
    QString ProductName;
};
std::vector<TPageKey> PageKeys(const QList<TLine>& lines, const std::function<QString(int)>& productName);
TPage ComputePage(TDatabase& db, const TPageKey& key);

// A figure in litres as the page prints it: the decimal comma only when it has a fraction, no
// thousands grouping.
QString PlainLitres(int64_t tenThousandths);
// The sheet number "Nº Folha:" starts from: the typed number, 1 when it is not an integer.
int FirstSheet(const QString& typed);
// The words of a sheet count in capitals without the currency word: 31 is "TRINTA E UM".
QString SheetWords(int n);
// The opening and closing terms' paragraph.
QString TermText(int lastSheet, const QString& firstTyped, bool closing);
// The city in proper case, the day, the month's name and the year.
QString PlaceAndDate(const QString& city, const QDate& day);

} // namespace cadLMCRules
