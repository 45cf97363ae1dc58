#pragma once
// What the point of sale's handlers decide before they ask, show or write anything: the refusals
// of a typed table, what the delivery phone offers to fill in, the customer's credit as an
// identification sets it, the columns the screen writes into the sale row (a delivery customer, a
// table, a bill that loses its table, the totals after a line, the header inside a line's
// transaction), the passes of the receipt and the order tickets, the cash sessions open
// elsewhere, what '/' does with a sale, the look of the table buttons, the header's look at the
// first paint and where the screen's parts go. Each takes plain values
// (and the database where it reads) and returns what the screen asks, shows or writes; nothing
// here reads a widget or a dataset of the screen.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ControlLook.h"
#include "pos/cadMontaPizzaRules.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoMesas.h"
#include "pos/cadVendaMercadoRulesCampos.h"
#include "pos/cadVendaMercadoRulesTeclas.h"
#include "sales/SaleLines.h"
#include "sales/SalesScreens.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class TDatabase;

namespace cadVendaMercadoPlanos {

using SaleLines::TColumns;

// ---- Table field ------------------------------------------------------------------------------

// A typed table or comanda refused before its sale is looked for: over the station's comanda
// limit (told as an error), or, where the field takes comanda cards, a card registered as
// something else (told as a warning). Within the limit, what the typed text stands for: a card
// number of 8 characters is read as its first 7, which the sale row takes unless sales are
// numbered, and the number the sale is looked up by.
struct TTableRefusal {
    enum TKind { None, Limit, Registered } Kind = None;
    QString Text;
    std::optional<int> Cut; // the table the cut number writes; none: the typed text stands
    int Lookup = 0;         // 0: no whole number
};
TTableRefusal TableRefusal(TDatabase& db, const QString& maxComanda, bool tableKind, bool comandaCards,
                           const QString& typed, bool numbered);

// The seller's name under the seller field: the active employee of the typed code, "NÃO
// ENCONTRADO" when there is none (or the code is no whole number); nothing for a blank code.
QString SellerCaption(TDatabase& db, const QString& code);

// ---- Delivery phone ---------------------------------------------------------------------------

// What a typed delivery phone offers: the place of the last earlier delivery to it, else (for a
// sale not identified yet) the address of the customer registered with it; nothing, and no last
// sales, for a phone of fewer than 7 digits.
struct TPhoneFill {
    QString Question;      // the address question; empty: nothing to offer
    TColumns Columns;      // what a yes writes into the sale row, in order
    int Neighbourhood = 0; // the neighbourhood a yes shows; 0: none
    QString NeighbourhoodName;
    bool FromDelivery = false; // offered from an earlier delivery: a no moves on to the next field
    QList<cadVendaMercadoRules::TLastSale> LastSales; // the phone's last sales, `sale` left out
};
// identified: the sale's NOTA_IDENTIFICACAO is filled in (it is then kept).
TPhoneFill PhoneFill(TDatabase& db, const cadVendaMercadoRules::TPhoneForms& phones, int sale, bool identified);

// The delivery fee's line: the code of the company's fee product (its COD_PRODUTO as set) at the
// neighbourhood's fee; none when no fee product is set.
struct TFeeLine {
    QString Code;
    rtl::Currency Price{};
};
std::optional<TFeeLine> DeliveryFeeLine(TDatabase& db, const QString& feeProduct, double fee);

// The columns the delivery customer search writes: the customer's name, address and phone (empty
// when the register has no row for the code) and the code itself.
TColumns DeliveryCustomerColumns(int customer, const std::optional<cadVendaMercadoDados::TDeliveryCustomer>& found);

// What the delivery panel and the sale row take from the customer handed to the screen (`next`,
// below 1: none): the panel hidden while both it and the sale's customer are the walk-in one (or
// none), shown for a delivery; and the customer whose place and phone fill a sale that is no
// delivery yet and has no place (0: none).
struct TCustomerDelivery {
    std::optional<bool> Panel;
    int FillFrom = 0;
};
TCustomerDelivery CustomerDelivery(int next, int consumer, std::optional<int> saleCustomer, const QString& kind,
                                   const QString& place);
// The columns that fill the sale's delivery place and phone from the register of `customer`
// (CustomerDelivery's FillFrom); none for no customer or one the register does not have.
TColumns CustomerPlaceColumns(TDatabase& db, int customer);

// ---- Customer credit --------------------------------------------------------------------------

struct TCustomerCredit {
    rtl::Currency Available{}; // the monthly limit, less the open instalments when it is checked
    bool Checked = false;      // a limit the sale must fit (any customer but the walk-in one)
    bool NoLimit = false;      // the customer has no monthly limit
};
TCustomerCredit CustomerCredit(TDatabase& db, int customer, int consumer);
// The no-limit mark after a customer is identified: a limit to check clears it and no limit sets
// it; the walk-in customer's own limit leaves it as it was (`before`).
bool NoLimitAfter(const TCustomerCredit& credit, bool before);

// ---- The sale row -----------------------------------------------------------------------------

// `columns` followed by `more`; a column given in both is written once, last, with the value of `more`.
TColumns WithColumns(TColumns columns, const TColumns& more);

// The sale row's running totals after a line, as the line routine stored them, with the sale's
// CFOP when the line changed it.
TColumns StoredTotalsColumns(const SaleLines::TSaleTotals& totals, const QString& saleCfop);

// The columns a committed line wrote into the sale row besides its totals: the request's own and,
// where sales carry a department, the product's.
TColumns LineSaleColumns(const SaleLines::TLinePlan& plan, bool departmentOnSale);

// The cashier's unposted changes of the sale row that go with a line: all but the columns the
// line writes there itself (its totals, the CFOP a first line may give, its sale columns), which
// stay the line's.
TColumns EditBesideLine(TColumns edited, const SaleLines::TLinePlan& plan, bool departmentOnSale);

// The order's date and time as typed in the delivery panel; `now` when the text is none.
rtl::TDateTime OrderDate(const QString& typed, rtl::TDateTime now);

// The columns the return mark writes: the sale's status and the company's CFOP of a return within
// the state or of a sale.
TColumns ReturnColumns(bool returned, const QString& returnCfop, const QString& saleCfop);

// The columns of the delivery change (DeliveryChange): the change and the payment's description.
TColumns DeliveryChangeColumns(const cadVendaMercadoMesas::TChangeInput& in);

// The date a new sale is stamped with: the back-dated day typed (its box ticked and the text a
// date) at the time of `now`, else `now`.
rtl::TDateTime SaleDate(bool backDated, const QString& typed, rtl::TDateTime now);

// The columns a built pizza writes into its line, in order: the flavours it has, its promotion
// and its border's flavour only when it has them, the observations cut to the column's 150.
TColumns PizzaLineColumns(const cadMontaPizzaRules::TPizzaLine& line);

// ---- Loading a bill ---------------------------------------------------------------------------

// A bill without total and without name keeps no table nor partial payment: the columns that
// clear them, or none when the bill keeps them.
TColumns EmptyBillColumns(double totalLiquido, const QString& identification, bool hasTable, double paidInPart);

// The columns that put a table on the sale row: the table (0 clears it), the same number as the
// sale's number when sales are numbered, and the station when there is one (`ecf` above 0).
TColumns TableColumns(int table, bool numbered, int ecf);


// ---- A line's settings ------------------------------------------------------------------------

// The sale's settings a line is priced and stored with, from the company's row as the screen holds
// it (`company` reads one of its columns): no read of the database per line.
SaleLines::TSaleSettings LineSettings(const cadVendaMercadoDados::TSetting& company, bool weightLabel, bool costBands);

// A line routine's store run so that its failure is its result: what it throws becomes a failed
// result with the message, for the screen to tell.
SaleLines::TLineResult StoreLine(const std::function<SaleLines::TLineResult()>& store);

// ---- Receipt and order tickets ---------------------------------------------------------------

// The printer groups the order tickets go to, one pass each: a single pass (empty group) unless
// the tickets go by group (`byGroup`), and then one pass per group with lines still to send.
QStringList TicketPasses(TDatabase& db, int sale, bool byGroup, bool fichaComanda);

// ---- Cancelling the sale --------------------------------------------------------------------

// The cancel of a sale as the company has it: the stock given back unless it keeps none
// (NAOCONTROLAESTOQUE "S"), authorised by the supervisor who granted it (below 1: the user), the
// sale passed to the walk-in customer.
SaleLines::TSaleCancellation Cancellation(int sale, const QString& reason, bool returnSale, int user, int authorising,
                                          const cadVendaMercadoDados::TSetting& company);

// The receipt of a cancel: the station's margin, the company's trade name, the day and time of
// `now`, the sale's number and total as shown.
cadVendaMercadoRules::TCancelReceipt CancelReceipt(const QString& reason, const QString& nf, rtl::Currency total,
                                                   const QString& login, const QString& webAddress,
                                                   const cadVendaMercadoDados::TSetting& company,
                                                   const cadVendaMercadoDados::TSetting& station, rtl::TDateTime now);

// ---- Cash session -----------------------------------------------------------------------------

// What the operator is told of cash sessions open elsewhere, in order: the user's own sessions at
// other registers, then other users' sessions at this register.
QStringList SessionConflictMessages(TDatabase& db, int user, const QString& cash);

// ---- The header's post ------------------------------------------------------------------------

// What every post of the sale row adds: the date at `now` when the row has none, the user, the
// station when there is one and the partner register when registers share their tables.
TColumns HeaderPostColumns(bool dated, const QDateTime& now, int user, int ecf, int tablesPerRegister);

// ---- Service number -------------------------------------------------------------------------

// What a line's transaction writes of the header, read before it: the columns of the header's
// post when the header was open (`Posted`), with the changes the cashier left on it, and the
// service number once the sale pays.
struct THeaderAfterLine {
    bool Posted = false;
    bool Panel = false, Ticket = false; // the service number shown on the panel, on the ticket
    int Current = 0;                    // SENHA_PAINEL as the screen holds it
    TColumns Columns;                   // the header post's columns
    int TableGroup = 0, Ecf = 0;
    QDateTime Now;
    TColumns Edited; // the header's unposted changes (EditBesideLine)
};
// Inside the line's transaction, with the sale's totals after the line; the service number's row
// stays locked for the rest of it.
TColumns HeaderColumnsAfterLine(TDatabase& db, const THeaderAfterLine& in, rtl::Currency totalLiquido);

// ---- Parking a sale ('/') ----------------------------------------------------------------------

struct TParkInput {
    double Total = 0;      // TOTAL_LIQUIDO
    bool HasTable = false; // NOTA_MESA holds a number
    bool StockCount = false;
    bool TableFieldVisible = false;
    QString TableText;         // the table field, trimmed
    bool ComandaCards = false; // the table field takes comanda cards (EMPRESA_MESA "P")
    int Customer = 0;          // COD_CLIENTE
    bool OnlyTables = false;   // SOMENTEMESA
    QString Identification;    // the identification field as typed
    bool PlateLookup = false;  // sales are identified by their plate
    bool NoTables = false;     // a snack bar or shop that keeps no tables
};
enum class TPark {
    FocusEntry,  // nothing to park: the focus goes back to the entry
    Blocked,     // the stock count blocks it
    Stay,        // no total nor typed table, and the table field shown or no customer: nothing to do
    Refused,     // "Acesso negado!": only tables, and no table nor identification
    Identify,    // "Favor identificar a venda!"
    KeepNumber,  // the typed table stands: the next sale's step posts it
    TypedNumber, // the sale takes the typed table
    NoNumber,    // the sale keeps no number and stays the station's current sale
    NextNumber,  // the sale is numbered by the parking routine
};
// What '/' does with the current sale, in the order the checks are made.
TPark ParkStep(const TParkInput& in);

// ---- Table buttons ----------------------------------------------------------------------------

// The style of a table button: red when a sale is open at it, lime when free, framed on focus.
QString TableButtonStyle(bool occupied);
// The height of the buttons' client: a margin below the lowest button.
int TableButtonsHeight(const QList<cadVendaMercadoMesas::TTableButton>& buttons);


// ---- The screen's look ------------------------------------------------------------------------

// A control of the screen by its name and what a plan sets on it.
using TControlLook = vcl::TControlLook;

// What the first paint reads of the settings and the rights, and of the screen as laid out.
struct TStartSettings {
    QString TableKind, LineOfBusiness;
    bool Touch = false;                          // a touch station (ECF_TOUCH)
    bool Supervisor = false;                     // the user's SUPERVISOR right
    bool SellerField = false;                    // sellers are typed at the point of sale (EMPRESA_VENDEDOR_PDV)
    bool SellerKept = false;                     // the kept seller's box is ticked
    bool TableFieldEnabled = true;               // the table field as laid out
    bool Products = false;                       // the user's PRODUTOS right
    int TableFieldLeft = 0, TableFieldWidth = 0; // the table field as laid out
};
struct TStartLook {
    cadVendaMercadoRules::TTableFieldLook Table; // its caption, width and the seller's caption
    QList<TControlLook> Controls;                // in the order they are set
};
// The header by the settings: the keypad's buttons only on touch stations (elsewhere a wider
// quantity field), the top-up for supervisors, the products button's colour by its right, the
// table field by what a table means at the company (its caption and width, the comanda field 8
// pixels right of it), the seller's field where sellers are typed; without a table field the
// header keeps what is left of it (a sale number where sales are numbered) and goes when nothing is.
TStartLook StartLook(const TStartSettings& s);

// Where the screen's parts go at its size (below 800 × 600 as at 800 × 600): the item list on the
// right, the entry panel at the bottom left, the header and the identification across the width.
// codeLeft: the code field's left, which the search button follows.
QList<TControlLook> ScreenLayout(int width, int height, int codeLeft);
// The table buttons at the right edge beside the list, which narrows while they are shown.
QList<TControlLook> TablesLayout(int width, int height, bool tablesShown);
// The table buttons shown or put away by the tables box: the panel, the parts laid out with it,
// the picture under the list (behind the buttons up to 1024 pixels wide) and, when they come, the
// code field white again.
QList<TControlLook> TablesShownLook(int width, int height, bool shown);
// A table button as the plan has it: its caption, its place and its colour (red: a sale is open at it).
TControlLook TableButtonLook(const cadVendaMercadoMesas::TTableButton& button);
// The rights marks at the top right corner of the entry panel `panelWidth` wide, each shown where
// the user lacks the right: the cash register's (Panel43), then the receivables' (Panel44).
QList<TControlLook> RightsMarksLook(bool cash, bool receivables, int panelWidth);

// The register's marks by what the operator's cash session came to: the banner (Panel36), the
// status panel (Panel6) and the credit top-up (FlatButton1); what a mark leaves out stays.
enum class TCashMark {
    Opened,       // a session opened now: no banner, the top-up a supervisor's as the first paint made it
    Closed,       // the register left closed: "CAIXA FECHADO", no top-up
    Stale,        // a session open too long: "FECHAR O CAIXA" on the banner and the status panel
    Withdrawal,   // too much cash in the drawer: "SOLICITAR RETIRADA DO CAIXA"
    NoWithdrawal, // no banner
    MovedClosed,  // a cash movement left the register closed: "CAIXA FECHADO" on both, no top-up
    MovedOpen,    // a cash movement left it open: no banner, the top-up
};
QList<TControlLook> CashLook(TCashMark mark, bool supervisor = false);

// The seller kept at the station in its field and beside it (Label42); one kept fixes the field,
// its box (suiCheckBox5) ticked.
QList<TControlLook> KeptSellerLook(const QString& code, const QString& name);

// ---- Identification by fingerprint ----------------------------------------------------------

// A finger read and looked up (see MatchFingerprint) with the customer's trade name; the finger
// of a customer no longer registered fails as an unrecognised one. None when the device raised.
struct TFingerprintCustomer {
    int Customer = 0;
    QString TradeName;
    QString Failure; // told as an error; empty: found
};
std::optional<TFingerprintCustomer> FingerprintCustomer(TDatabase& db, const QString& folder);

// ---- The screen's sale in its prints and the line's header ------------------------------------

// The sale row as the screen holds it, posted or not: what its commands and prints take of it.
struct TScreenSale {
    bool Row = false; // the screen has a sale row
    std::optional<int> Customer;
    int Department = 0;            // COD_DEPARTAMENTO
    bool HasTable = false;         // NOTA_MESA filled in, 0 included
    rtl::Currency Total{}, Paid{}; // TOTAL_LIQUIDO, NOTA_TOT_REC_PARCIAL
    QString Nf;
    // Its identification, table and delivery, as the sale screen's prints take them too.
    SalesScreens::TPosSale Shown;
};
// What a customer found by fingerprint does to the bill loaded for them. Where the gate lets the
// customers in, a bill under another name is refused; a bill already theirs at a table stays as it
// is; any other bill is identified as theirs.
enum class TFingerprintBill { Gate, Stay, Identify };
TFingerprintBill FingerprintBill(const TScreenSale& bill, const QString& tradeName, bool gateEntry);
// The sale the sale screen's prints take from the point of sale: the looked-up sale, else the
// screen's own; `seller` is the current line's, `db` (none: no address) gives the delivery address.
SalesScreens::TPosSale PosSale(TDatabase* db, const TScreenSale& screen, int lookupSaleNumber, int currentSale,
                               int seller);
// What a print of the sale does: the sale it prints (the looked-up one outside the order
// tickets), vouchers instead when the company prints them (not on a reprint), the passes by
// printer group for tickets where the company prints by group, and the order note asked on a
// ticket unless the point of sale pays commissions.
struct TReceiptRun {
    int Sale = 0;
    bool Vouchers = false, FichaComanda = false, ByGroup = false, AskNote = false;
};
TReceiptRun ReceiptRun(const cadVendaMercadoDados::TSetting& company, bool ticket, bool reprint, int lookupSaleNumber,
                       int currentSale);
struct TReceiptPassIn {
    int Sale = 0;
    QString Group;
    bool ByGroup = false, Ticket = false, Reprint = false;
    TScreenSale Screen;
    QString TableKind; // the table field's letter
    QString User;
};
struct TReceiptPass {
    cadVendaMercadoCupom::TReceiptInput In;
    QList<int> Keys; // the ticket lines this pass prints, marked once its job is delivered
};
// One pass of the receipt (or, `Ticket`, of the order tickets) as the database holds the sale: its
// rows (of the pass's group when `ByGroup`), its instalments on a receipt, and the settings; the
// screen's sale gives the table and total of the service charge, the walk-in customer's
// identification and the delivery.
TReceiptPass ReceiptPass(TDatabase& db, const TReceiptPassIn& p, const cadVendaMercadoDados::TSetting& company,
                         const cadVendaMercadoDados::TSetting& station);
// The lines of the sale that print vouchers (only those not printed yet, `onlyUnprinted`), one
// product's lines summed unless the company prints them in detail.
QList<cadVendaMercadoCupom::TReceiptRow> VoucherRows(TDatabase& db, int sale, bool onlyUnprinted,
                                                     const cadVendaMercadoDados::TSetting& company);
// The cancel's receipt (CancelReceipt) as it prints: its lines, each led by the margin.
print::TReceipt CancelReceiptPrint(const cadVendaMercadoRules::TCancelReceipt& r);
// The line routine's header writer of HeaderColumnsAfterLine's columns; what it wrote is kept in
// `written`.
std::function<TColumns(TDatabase&, const SaleLines::TSaleTotals&)> HeaderWriterAfterLine(const THeaderAfterLine& in,
                                                                                         TColumns& written);

} // namespace cadVendaMercadoPlanos
