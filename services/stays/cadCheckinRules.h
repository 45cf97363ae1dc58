#pragma once
// What the check-in screen decides without its widgets: the money texts, the search patterns and
// statements of customers and products, the room rate by guests, the container prices and days of
// the price table, the customer's agreements and the month's quota, the planned pickup or
// check-out, the value checks against the maximum discount, the totals, and the reads behind them.
// Every value reaches the database as a parameter; nothing here writes but the user's list rows
// (StayModel).

#include "platform/rtl/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class TDatabase;

namespace cadCheckinRules {

// ---- Money texts ------------------------------------------------------------------------------
// A money text as typed ("1.234,56", "12,5", "" ...); what cannot be read is 0,00.
rtl::Currency ReadMoney(const QString& text);
// "########0.00": no thousands, two decimals, a comma.
QString MoneyText(rtl::Currency value);
// The same read and written back; `empty` when the text is blank.
QString FormatMoneyText(const QString& text, const QString& empty = QStringLiteral("0,00"));
// A quantity text ("1,5"), 0 when unreadable.
double ReadQuantity(const QString& text);

// ---- Searches ---------------------------------------------------------------------------------
// "&Contenha...": '%' + the first 58 characters + '%'; "&Inicia com...": the first 59 + '%'. What
// was typed matches literally ('%', '_' and '\' escaped; the statements say ESCAPE '\').
QString SearchPattern(const QString& text, bool contains);
// The customer columns the screen reads, with the registered neighbourhood (no "from").
QStringList CustomerColumnsLines();
// Active customers flagged as customers whose name, document or trade name matches the text:
// :pRazao and :pFantasia (SearchPattern), :pBuscaRazao and :pBuscaFantasia (FoldedPattern); the
// names compared folded, and as typed too when the text holds a mark folding changes. By name.
QStringList CustomerSearchLines(const QString& text);
bool NeedsPlainComparison(const QString& text);
// The parameters of that statement.
QList<QPair<QString, QVariant>> CustomerSearchParams(const QString& text, bool contains);
// One active customer by :pCliente.
QStringList CustomerByCodeLines();
// Active products that are not rooms and not their own returnable packaging, by name (:pProduto).
QStringList ProductSearchLines();
// The pattern of :pRazao / :pFantasia / :pProduto folded as the stored columns are.
QString FoldedPattern(const QString& text, bool contains);

// ---- Rooms ------------------------------------------------------------------------------------
struct TRoomRates {
    rtl::Currency Rates[5]; // VL_1PESSOA .. VL_5PESSOAS
    rtl::Currency Base;     // VL_VENDA
};
// For n guests the first positive rate of n .. 5, else the last positive of 1 .. 5; above five
// VL_5PESSOAS; then the last positive, then VL_VENDA.
rtl::Currency RoomRate(const TRoomRates& room, int guests);
std::optional<TRoomRates> LoadRoomRates(TDatabase& db, int roomNumber);

// ---- Dates ------------------------------------------------------------------------------------
// "DD/MM/YY" and "HH:MM" (as the masks give them); none when either cannot be read.
std::optional<QDate> ParseDate(const QString& text);
std::optional<QTime> ParseTime(const QString& text);
QString DateText(const QDate& d); // "DD/MM/YY"
QString TimeText(const QTime& t); // "HH:MM"
// Start + days, one more from 12:00, one more when the result is a Sunday.
QDate PlannedDate(const QDateTime& start, int days);
// The delivery time after a delivery date was left: "00:00" (or blank) becomes "11:00".
QString DeliveryTime(const QString& deliveryDate, const QString& deliveryTime);

// ---- Price table ------------------------------------------------------------------------------
QStringList PaymentForms(TDatabase& db); // distinct PGTO_DESC
// The distinct days for a form, a combined flag and a size, ascending; {0} when there are none.
QList<int> DaysFor(TDatabase& db, const QString& form, bool combined, const QString& size);
struct TPriceRow {
    int Code = 0;
    rtl::Currency Value;
};
std::optional<TPriceRow> PriceRow(TDatabase& db, const QString& size, int days, const QString& form, bool combined);
// The price row of the first line of a sale (the rental a swap replaces).
struct TReplacedTerms {
    QString Size, Form;
    int Days = 0;
    bool Combined = false;
    rtl::Currency Value;
    bool HasRow = false;
    rtl::Currency AgreedValue; // VENDAITEM_VLANTERIOR of the replaced line
};
TReplacedTerms ReplacedTerms(TDatabase& db, int sale, int item);
// What a swap presets from the replaced rental: the row's terms or the fallbacks ("NORMAL", 5
// days, the browser row's size, the replaced line's agreed value).
struct TSwapPreset {
    QString Size, Form;
    int Days = 5;
    bool Combined = false;
    QString SecondSize;
    rtl::Currency Value, SecondValue;
    bool HasSecond = false;
};
TSwapPreset SwapPreset(const TReplacedTerms& replaced, const QString& rowSize, bool rowCombined, bool single);

// ---- Agreements -------------------------------------------------------------------------------
// The quota rentals of the customer in the month of `today`.
int QuotaRentalsInMonth(TDatabase& db, int customer, const QDate& today);
// "Mensalista " + (count + 1) + "ª Locação".
QString QuotaCaption(int countSoFar);
bool QuotaCounts(int countSoFar, int quota);
// The whole quota's value over the rentals, rounded to cents; 0 without rentals.
rtl::Currency QuotaUnitPrice(rtl::Currency quotaValue, int quota);

// ---- Customer ---------------------------------------------------------------------------------
struct TDebt {
    rtl::Currency Overdue; // open instalments due before tomorrow
    rtl::Currency Credit;
};
TDebt OverdueDebt(TDatabase& db, int customer, const QDate& today);
// A limit above 0 with the debt above it asks for the supervisor.
bool DebtNeedsSupervisor(rtl::Currency overdue, rtl::Currency limit);
// The address line of a customer: street, ", " + number or ", S/N", " - " + reference.
QString AddressLine(const QString& street, const QString& number, const QString& reference);
// The customer's registered neighbourhood ("Atualizar Cadastro").
void UpdateCustomerNeighbourhood(TDatabase& db, int customer, int neighbourhood);
// "CPF/CNPJ: " + document, then " - Email:" + e-mail when there is one.
QString DocumentLine(const QString& document, const QString& email);

// ---- Value checks -----------------------------------------------------------------------------
// (reference − value) × 100 / reference above the maximum; never with a reference of 0.
bool DiscountAbove(rtl::Currency reference, rtl::Currency value, rtl::Currency maxPercent);
QString DiscountMessage(rtl::Currency maxPercent); // "O desconto máximo é de 10% !"
struct TCheckResult {
    bool Refused = false;
    QString Restored; // the text the value goes back to
    bool RecheckWithProduct = false;
};
TCheckResult HotelValueCheck(rtl::Currency reference, rtl::Currency value, rtl::Currency maxPercent);
struct TRentalCheck {
    rtl::Currency Value, Entering;
    rtl::Currency QuotaUnit, PriceRowValue, FixedValue; // what the reference is taken from
    bool FixedHeld = false;
    rtl::Currency ProductPrice; // the service product chosen, 0 when none
    bool Rental = false;        // "Locação"
    bool Others = false;        // "Outros"
    rtl::Currency MaxPercent;
};
rtl::Currency RentalReference(const TRentalCheck& c);
TCheckResult RentalValueCheck(const TRentalCheck& c);
// The second value lowered (or set from zero) by a user who is not a supervisor.
bool SecondValueNeedsPassword(rtl::Currency entering, rtl::Currency value, rtl::Currency reference, bool supervisor);

// ---- Totals and list --------------------------------------------------------------------------
// count × value (+ count × second value when the second is shown); 0 with an unreadable count.
rtl::Currency ContainersTotal(const QString& count, rtl::Currency value, rtl::Currency second, bool secondShown);
rtl::Currency ListTotal(TDatabase& db, int user);
int PriceTableRows(TDatabase& db, int product);
// The list's statement (:pECF).
QStringList ListLines();
// A price from the price-table chooser: rounded to 4 decimals and shown with 2.
QString TablePriceText(rtl::Currency price);
// The fixed units of the line entry.
const QStringList& Units();

// ---- Settings ---------------------------------------------------------------------------------
// The letter a new rental starts with: the installation's letter when the trade name holds the
// installation's word; empty unless both are set.
QString PresetLetter(const QString& tradeName, const QString& word, const QString& letter);

} // namespace cadCheckinRules
