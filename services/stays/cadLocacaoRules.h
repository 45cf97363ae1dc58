#pragma once
// What the machine-rental screen, its search and its list of found rentals compute and read
// without a widget: the search statement, the line calculations by kind, the "HH:MM" fields, the
// seller and driver commissions, the commissions of earlier lines, the form-number check against
// the blocks and the container rentals, the customer's debt and open orders, the meter check and
// the deletion of a rental.

#include "platform/rtl/Currency.h"
#include "services/orders/OSExportRules.h"
#include "services/stays/LocacaoRules.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <functional>
#include <optional>

class TDatabase;
class TQuery;

namespace cadLocacaoRules {

using rtl::Currency;

// ---- Rental search ---------------------------------------------------------------------------
enum class TMatch { Contenha, IniciaCom };
struct TSearch {
    QString Text; // as typed
    TMatch Match = TMatch::Contenha;
    QString OrderColumn = QStringLiteral("NOME_RAZAO"); // one of SearchColumns()
    bool Ascending = true;
};
// The columns of the list, the only ones the list may be ordered by.
const QStringList& SearchColumns(); // LOCACAO_OS, NOME_RAZAO, LOCACAO_DATA, LOCACAO_TOTAL
// The statement; its last line is the order line. The text and its phonetic key are the
// parameters :pTexto and :pFonetico; the day and the value compare their text forms with the
// text, so that no text makes the search fail.
QStringList SearchLines(const TSearch& s);
QString OrderLine(const QString& column, bool ascending); // an unknown column orders by the name
void BindSearch(TQuery& q, const TSearch& s);

// ---- Times, days, readings -------------------------------------------------------------------
// "HH:MM" read as a clock time; none when it is not one.
std::optional<QTime> ParseTime(const QString& text);
// A shortened time text completed to five characters ("1" -> "10:00", "12:3" -> "12:30").
QString CompleteTime(const QString& text);
// A digit typed over the character at `pos` of an "HH:MM" text; the caret's next place, the
// colon skipped. Non-digits change nothing.
struct TTimeEdit {
    QString Text;
    int Pos = 0;
};
TTimeEdit TypeTimeDigit(const QString& text, int pos, QChar digit);
int TimeStepBack(int pos);    // Left and Backspace
int TimeStepForward(int pos); // Right

struct THours {
    bool Ok = false;    // false: "Hora inválida!"
    QString Worked;     // "HH:MM"; "24:00" for equal times
    double Decimal = 0; // hours and the minutes as a fraction cut to two decimals
};
THours WorkedHours(const QString& start, const QString& end);
inline const QString kInvalidTime = QStringLiteral("Hora inválida!");

// A valid day no later than today may be left; a later one keeps the focus.
bool DayAfterToday(const QDate& day, const QDate& today);
// Inclusive days from the first to the last day.
double Days(const QDate& first, const QDate& last);
// loads x capacity when both are above 0; none otherwise.
std::optional<double> LoadsQuantity(double loads, double capacity);

// A typed number read with the decimal comma after keeping its digits, commas and minus; none
// when the text holds no number.
std::optional<double> ReadNumber(const QString& text);

// The total of a line by kind (`Calcula`).
struct TMeasure {
    LocacaoRules::TKind Kind = LocacaoRules::TKind::Horimetro;
    double DecimalHours = 0, Days = 0, Start = 0, End = 0, Quantity = 0;
    Currency Rate{};
    bool RateBlank = false;
};
Currency LineTotal(const TMeasure& m);

// ---- Commissions ---------------------------------------------------------------------------
// Seller: percentage P and value V over the line total T.
Currency SellerValue(double pct, Currency total, Currency current); // V = T x P / 100 when both are above 0
double SellerPct(Currency value, Currency total);                   // V x 100 / T; 0 when T is not above 0

// Driver: per unit U, value V, percentage P over the line total T and the line's quantities.
struct TDriver {
    LocacaoRules::TKind Kind = LocacaoRules::TKind::Horimetro;
    double DecimalHours = 0, Days = 0, Difference = 0, Loads = 0;
    Currency Total{};
    Currency PerUnit{}, Value{};
    double Pct = 0;
};
void LeavePerUnit(TDriver& d, bool perUnitBlank);
void LeaveValue(TDriver& d);
void LeavePct(TDriver& d);
void LeaveRate(TDriver& d);
void LeaveLoads(TDriver& d);

// The commissions of the latest earlier line (`UltimaComissao`): none when no line qualifies.
struct TLastSeller {
    double Pct = 0;
};
std::optional<TLastSeller> LastSellerCommission(TDatabase& db, const QString& kind, int seller, int product);
struct TLastDriver {
    Currency PerUnit{};
    double Pct = 0;
};
std::optional<TLastDriver> LastDriverCommission(TDatabase& db, const QString& kind, int driver, int vehicle,
                                                int product);

// ---- The customer ---------------------------------------------------------------------------
struct TCustomer {
    int Code = -1;
    QString Name, TaxId, Remarks;
    Currency MonthlyLimit{}, Credit{};
};
std::optional<TCustomer> LoadCustomer(TDatabase& db, int code);
// Overdue debt: open instalments due before tomorrow, neither excluded nor of an excluded sale.
Currency OverdueDebt(TDatabase& db, int customer, const QDate& today);
// Sale lines of the customer's sales not excluded that carry no form number.
int OpenOrders(TDatabase& db, int customer);
inline QString OpenOrdersMessage(int n) { return QStringLiteral("Existem %1 Pedido(s) em aberto!").arg(n); }
// The seller of the customer's latest rental line with a seller commission.
struct TSeller {
    int Code = -1;
    QString Name;
    double Pct = 0;
};
std::optional<TSeller> LatestSeller(TDatabase& db, int customer);
// The debt texts and whether the limit asks for an authorisation (a limit of 0 never does).
QString DebtText(Currency debt);     // "Débito Atual: " / "Cliente sem débitos."
QString CreditText(Currency credit); // "Crédito Atual: "; empty when there is none
bool LimitExceeded(Currency debt, Currency limit);
QString LimitQuestion(Currency limit);

// ---- Drivers and vehicles -----------------------------------------------------------------------
// The vehicle as this screen writes it: description and maker, model, chassis without plate, plate.
QString VehicleText(const QString& description, const QString& maker, const QString& model, const QString& plate,
                    const QString& chassis);
struct TVehicle {
    int Code = -1;
    QString Text;
};
// The employee's own vehicle when it is active.
std::optional<TVehicle> EmployeeVehicle(TDatabase& db, int employee);
QString EmployeeName(TDatabase& db, int employee);

// ---- The form number -----------------------------------------------------------------------------
struct TFormCheckInput {
    QString Os, Letra, NovaOs, NovaLetra;
    bool ControlInForce = true;
    bool NewRental = true;
    bool LineDriverSet = false;
};
struct TFormCheck {
    int Block = -1;  // the block found
    int Driver = -1; // the block's driver to take into the line (-1: keep)
    QString DriverName;
    QString Justification; // shown when not blank
    QString Line1, Line2;
    bool Red = false;    // saves refuse while set
    QString UsedMessage; // "OS já utilizada nas locações!"
    bool FocusNumber = false;
};
// The block check (`ControleOS`): the blocks only while the control is in force, the container
// rentals always.
TFormCheck CheckForm(TDatabase& db, const TFormCheckInput& in);
// The driver of a delivery, a pickup or a partial delivery that used the number and letter.
std::optional<QString> ContainerUse(TDatabase& db, qint64 number, const QString& letter);

// Rentals carrying a form number, as "Locações Encontradas" lists them (parameters :pOS).
QStringList FoundLines();

// ---- The meter check -------------------------------------------------------------------------------
// A line of another rental of the vehicle whose readings strictly hold the start, else the end.
std::optional<QString> MeterWarning(TDatabase& db, int vehicle, int exceptRental, double start, double end);

// ---- Lines list --------------------------------------------------------------------------------------
struct TListTexts {
    QString Entrada, Saida, Tempo;
};
TListTexts ListTexts(const QString& kind, const QString& startTime, const QString& endTime, const QString& worked,
                     const QDate& firstDay, const QDate& lastDay, double days, double start, double end,
                     double difference, double quantity);

// ---- Deleting a rental ---------------------------------------------------------------------------------
inline const QString kReceivedRefusal = QStringLiteral("Locação com parcelas recebidas não pode ser excluída!");
// True when an instalment of the rental not excluded is received or partly received.
bool HasReceived(TDatabase& db, int rental);
// The open instalments marked excluded, the lines and the header deleted, in one transaction;
// false (nothing changed) when an instalment was received.
bool DeleteRental(TDatabase& db, int rental, int user, int authorising);

// ---- Saving ----------------------------------------------------------------------------------------
// The field a refused save puts the focus on.
enum class TFocus { None, Os, NovaOs, Data, Vencimento, DataItem, Valor, TotalItem, DtEntrada, DtSaida };
struct TRefusal {
    QString Message;
    TFocus Focus = TFocus::None;
};

// The header as the screen holds it (texts as typed).
struct THeaderEntry {
    bool NewRental = true;
    int Rental = 0;
    QString Os, Letra, NovaOs, NovaLetra, Data, Vencimento;
    int Customer = -1, Seller = -1, Department = -1;
    Currency Total{}, Received{};
    QString Obs;
    QString CustomerRemarks, RemarksRead; // "Observações do Cliente" and as read with the customer
};
// The checks of the header save (`GravaPai`): the form number, the days, a new number or letter.
std::optional<TRefusal> CheckHeader(TDatabase& db, THeaderEntry& h);
// The header written (inserted in new-rental mode, its key in h.Rental), the new number taken into
// "OS*" and "Letra*", and the customer's remarks when changed. Inside the caller's transaction.
void WriteHeader(TDatabase& db, THeaderEntry& h);

// A day typed "DD/MM/YY" or "DD/MM/YYYY"; none when it is not one.
std::optional<QDate> Day(const QString& text);

// The checks of the line (`GravaFilho`), the driver's percentage derived first.
std::optional<TRefusal> CheckLine(LocacaoRules::TLine& line, const QString& dataItem, const QString& dtEntrada,
                                  const QString& dtSaida, bool companyCustomer);

// The distinct kinds of the rental's lines, in ascending order, joined by " - ".
QString KindsText(TDatabase& db, int rental);
// Received amount of the rental's instalments not excluded (`Recebidos`).
Currency Received(TDatabase& db, int rental);
// Open and settled amounts of the rental, as the receivable update weighs them.
struct TAmounts {
    Currency Open{}, Settled{};
    int SettledRows = 0;
};
TAmounts Amounts(TDatabase& db, int rental);
// The rental's receivable kept in line with its total (`Receber`): the open row carries what is
// still due; settled rows are never rewritten; a total raised after payment gets a new open row
// for the difference; a row brought to 0 is excluded. Inside the caller's transaction.
struct TReceivableEntry {
    int Rental = 0;
    Currency Total{};
    int Customer = -1, Department = -1, Station = -1, User = 0;
    QString FormNumber; // NF: "OS*", or "Nova OS" when given
    QDate Due, Day;     // "Vencimento dia*", "Data*"
};
void UpdateReceivable(TDatabase& db, const TReceivableEntry& r);

// The line save ("SALVAR"): in one transaction, the header first on a new rental, the line, the
// total, the header again and the receivable. The refusal of a check, nothing written.
struct TLineSave {
    THeaderEntry Header;
    LocacaoRules::TLine Line;
    QString DataItem, DtEntrada, DtSaida;
    int Station = -1, User = 0;
};
std::optional<TRefusal> SaveLine(TDatabase& db, TLineSave& s);
// The header alone with the total and the receivable ("F4 - SALVAR" after its line), in one
// transaction.
std::optional<TRefusal> SaveRental(TDatabase& db, THeaderEntry& h, int station, int user);

// ---- The products into an NF-e quote -------------------------------------------------------------
inline const QString kNoProducts = QStringLiteral("O.S. deve conter produtos!");
inline const QString kNoCustomer = QStringLiteral("Favor informar um cliente!");
inline const QString kNoTotal = QStringLiteral("O valor deve ser vaior que 0 (zero) !");
inline const QString kResaleQuestion = QStringLiteral("Venda será para cliente revender?");
struct TQuoteExport {
    int Station = -1, User = 0, Department = 0;
    QDateTime Now;
    OSExportRules::TTaxDefaults Tax; // the company's CFOP and CST pairs
    std::function<bool()> Resale;    // "Venda será para cliente revender?", once per industrial line
};
// The rental's product lines that go into the quote: a product above 0, total, quantity and rate
// above 0, a kind other than "SERVIÇO", "LOCAÇÃO" and "APARTAMENTO", in line order.
QList<OSExportRules::TProductLine> QuoteLines(TDatabase& db, int rental);
// "Adic. produtos na NF-e" (`LancaItens`): the checks, the total recomputation (SaveRental), then
// the product lines copied into the user's open quote of the rental's customer, else a new quote
// (SaleDocumentSave::StoreRentalQuote, one transaction). The refusal, or the quote's NOTA_FISCAL.
struct TQuoteResult {
    std::optional<TRefusal> Refusal;
    int Quote = 0;
};
TQuoteResult ExportProducts(TDatabase& db, THeaderEntry& h, const TQuoteExport& e);

} // namespace cadLocacaoRules
