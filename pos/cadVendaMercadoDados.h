#pragma once
// The point of sale's reads and writes without the screen: the datasets the screen shows (built
// here with their statements), the rows of its prints, the delivery lookups by phone and by
// customer, the customer's credit, the keys and columns of a new sale, the cash-session checks, the
// closing signals, the compositions of the item list and the print queue's rows. Each takes the
// database and plain values and returns plain values; nothing here reads or writes a widget or a
// dataset of the screen.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "pos/cadVendaMercadoCupom.h"
#include "pos/cadVendaMercadoHooks.h"
#include "pos/cadVendaMercadoRules.h"
#include "pos/cadVendaMercadoRulesCampos.h"
#include "pos/cadVendaMercadoRulesComposicao.h"
#include "pos/cadVendaMercadoRulesLinha.h"
#include "sales/SaleLines.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TDatabase;
class TQuery;
class TSaleLinesQuery;
class TTable;
namespace devices {
class TMp2032;
class TScale;
}

namespace cadVendaMercadoDados {

// A setting by its column (the company's row or the station's row).
using TSetting = std::function<QString(const QString& column)>;

// Puts a statement and its parameters into a query, closed first.
void Apply(TQuery& q, const cadVendaMercadoRules::TSqlText& text);

// ---- The screen's datasets ----------------------------------------------------------------------

// The sale row the screen shows: one VENDA row by its key (none until the screen filters it),
// its posts handed to the sale's header routine.
TTable* NewSaleTable(TDatabase* db);
// The lines of the current sale (parameter pID), a view: a stored line's change or removal posted
// on it goes as the line's typed edit by its key, a new line (other than one put as stored) through
// the one line write.
void SetUpLinesQuery(TSaleLinesQuery& q);
// The buffer of the payment row being typed: RECEBER, no row listed, written by the recording.
TTable* NewReceiptsBuffer(TDatabase* db);
// The active product with its first picture and its stock per package, by key (parameter pBarras
// holds COD_PRODUTO).
TQuery* NewProductQuery(TDatabase* db, const QString& name);
// The station's scale (parameter pCaixa).
TQuery* NewScaleQuery(TDatabase* db);
// The active employees the seller list shows, by name.
TQuery* NewSellersQuery(TDatabase* db);

// ---- Prints ------------------------------------------------------------------------------------

// The printer groups that still have lines of the sale to send (order tickets by group).
QStringList TicketPrinterGroups(TDatabase& db, int sale);
// The keys of the sale's lines never sent, of one printer group when `group` is given.
QList<int> UnsentLineKeys(TDatabase& db, int sale, const std::optional<QString>& group);
// The receipt's rows of the sale as its document holds it; with `pizzaColumns` the lines named
// "PIZZA" and "PIZZA ENTREGA" carry their size, crust, flavours and note. `instalments`, when
// given, receives the instalments the receipt lists (those that are no deferred receipt).
QList<cadVendaMercadoCupom::TReceiptRow> ReceiptRows(TDatabase& db, const cadVendaMercadoCupom::TReceiptQuery& q,
                                                     int sale, const QString& group, bool pizzaColumns,
                                                     QList<cadVendaMercadoCupom::TInstalment>* instalments = nullptr);
// The settings the receipt and the tickets are composed with.
void ReceiptSettings(cadVendaMercadoCupom::TReceiptInput& in, const TSetting& company, const TSetting& station);
// Prints one voucher on the receipt printer's library (`model` -1: as configured): the logo,
// the text, the product's barcode and the cut. None when it printed, else the library's last error.
std::optional<QString> PrintVoucher(devices::TMp2032& lib, int model, const QString& logo, const QString& text,
                                    int product);
// Prints the slip of a restricted product: its bytes to its port and, for a printer cut by a
// document, the "CORTAR" document on the NFC-e printer; `writeSlip` and `printCut`, when given,
// take the place of the port and of that printer. Throws the printer's error.
void PrintSlip(const cadVendaMercadoLinha::TSlipJob& job,
               const std::function<void(const QString& port, const QByteArray& bytes)>& writeSlip,
               const std::function<void(const QString& printer)>& printCut);
// The delivery address of the sale's last instalment.
QString LastReceivableAddress(TDatabase& db, int sale);

// The sale of the newest electronic invoice with its customer.
struct TStationSale {
    int Sale = 0;
    int Customer = 0;
    bool Issued = false; // NF_EMISSOR filled in
};
TStationSale LastInvoicedSale(TDatabase& db);
// This station's own last finished sale, also when registers share their tables.
TStationSale LastStationSale(TDatabase& db, int ecf);

// ---- Print queue -------------------------------------------------------------------------------

// Writes one job row of the queue program for `sale`.
void QueueJob(TDatabase& db, const QString& user, int sale, const cadVendaMercadoCupom::TJobRow& row);
// A fiscal job of the sale already queued for that register.
bool FiscalJobQueued(TDatabase& db, int sale, const QString& cash);

// ---- Header and delivery fields ----------------------------------------------------------------

// The customer the delivery search chose, as the register keeps it.
struct TDeliveryCustomer {
    QString Name, Address, Phone; // the address as the search writes it; the mobile phone first
};
std::optional<TDeliveryCustomer> DeliveryCustomer(TDatabase& db, int customer);

// The last earlier delivery to the phone (another sale than `sale`) with a place.
struct TLastDelivery {
    QString Identification; // without its trailing time
    QString Place, PaidBy;  // VENDA_ENTREGAR_LOCAL, VENDA_ENTREGAR_PARA
    int Neighbourhood = 0;
    QString NeighbourhoodName;
    QVariant Payment, PaidFor; // NOTA_FORMAPGTO_ENTREGA, NOTA_TROCOPARA as stored
};
std::optional<TLastDelivery> LastDelivery(TDatabase& db, const cadVendaMercadoRules::TPhoneForms& phones, int sale);

// The active customer registered with the phone, when the register has an address for them.
struct TPhoneCustomer {
    QString Name, Address; // the address with its number, reference and neighbourhood
    int Neighbourhood = 0;
    QString NeighbourhoodName;
};
std::optional<TPhoneCustomer> PhoneCustomer(TDatabase& db, const cadVendaMercadoRules::TPhoneForms& phones);

// The last three sales to the phone, newest first, `sale` left out.
QList<cadVendaMercadoRules::TLastSale> LastSalesToPhone(TDatabase& db, const cadVendaMercadoRules::TPhoneForms& phones,
                                                        int sale);

// The kind of the comanda card registered with the number, none when it is no registered card.
std::optional<QString> RegisteredComandaKind(TDatabase& db, qint64 card);
// A numbered sale (by NF) that is no open bill any more.
bool NumberedSaleClosed(TDatabase& db, int nf);
// The code of a product (by COD_PRODUTO), as the code field takes it.
QString ProductCode(TDatabase& db, int product);
// The active employee's name by code, empty when there is none.
QString SellerName(TDatabase& db, qint64 code);

// The neighbourhood lookup: the neighbourhoods of the company's municipality (IBGE code `city`)
// and those of none, the municipality a parameter of the statement.
struct TLookupStatement {
    cadVendaMercadoRules::TSqlText Text;
    QString ValueField; // the fee column, shown as money
};
TLookupStatement NeighbourhoodLookup(const QString& search, const QString& city);

// The card administrators that issue their consumer invoice by themselves, each as "$code$".
QStringList AutomaticNfceCardIssuers(TDatabase& db);

// ---- Customer identification -------------------------------------------------------------------

// The customer's monthly limit (0: none) and the instalments still open.
rtl::Currency MonthlyLimit(TDatabase& db, int customer);
rtl::Currency OpenDebt(TDatabase& db, int customer);
// The customer buys at a price list of their own (PRECOPRODUTO 1 or more).
bool CustomerPriceList(TDatabase& db, int customer);
// The customer's trade name, none when the code names no customer.
std::optional<QString> CustomerTradeName(TDatabase& db, int customer);

// The number of a bill just identified by name or by fingerprint among the open identified bills
// (the lowest − 1 with the header shown, else the highest + 1; see IdentifiedBillNumber).
int IdentifiedBillNumber(TDatabase& db, bool byFingerprint, int current, bool headerVisible, bool onlyTables,
                         int partnerCash);
// The newest open bill other than `current` of the comanda or customer `key`; 0 when none.
int MergeSource(TDatabase& db, bool byComanda, qint64 key, int current);

// A finger read on the biometric device and looked up in the enrolment index of `folder`
// (empty: none): the customer's code, or the failure the operator is told.
struct TFingerprintMatch {
    int Customer = 0;
    QString Failure; // "Aparelho biométrico não conectado!" or "Falha no reconhecimento!"
};
// None when the device raised (its own message was shown).
std::optional<TFingerprintMatch> MatchFingerprint(const QString& folder);

// ---- The sale record ---------------------------------------------------------------------------

// The keys of a new sale: its NOTA_FISCAL (1 when the generator gives 0) and its number NF.
struct TSaleKeys {
    int NotaFiscal = 0, Nf = 0;
};
TSaleKeys NewSaleKeys(TDatabase& db);

// The columns of a new sale row: its kind, validity, walk-in customer and CFOP from the company's
// row, and its department where sales carry one (CAIXA_DEPARTAMENTO "S").
struct TNewSale {
    TSetting Company; // a column of the company's row
    int Ecf = 0;      // the station's CAD_ECF key; 0: none
    int Seller = 0;   // the user's employee; 0: none
    int User = 0;
    int Department = 0; // the register's department; 0: none
    rtl::TDateTime Now = 0;
};
SaleLines::TColumns NewSaleColumns(const TNewSale& n);

// The stored NF of the sale (null when it has none).
QVariant StoredNf(TDatabase& db, int sale);
// The warning of the open sales that hold the searched table already (see TableWarningSql and
// TableWarningText, the table field named by its caption); empty when none does.
QString TableWarning(TDatabase& db, const cadVendaMercadoRules::TOpenSaleSearch& s, const QString& tableCaption);
// Some product group has cost bands.
bool HasCostGroups(TDatabase& db);

// ---- Compositions of the item list ----------------------------------------------------------------

// The pasta dish of a line and the açaí cup of a line, read with `q` (the statement replaced).
cadVendaMercadoRules::TDishRow ReadDish(TQuery& q, int sale, int line);
cadVendaMercadoRules::TCupRow ReadCup(TQuery& q, int cup);
// Marks the sale's table free or taken again.
void MarkTableFree(TDatabase& db, int sale);

// ---- The item list -----------------------------------------------------------------------------

// The sale's lines as the list reads them, in the order the screen's line dataset has them; with
// `lines`, those lines alone, in that order.
QList<cadVendaMercadoRules::TItemView> SaleItems(TDatabase& db, int sale, const QList<int>& lines = {});

// A reloaded line names its bonus employee where the company pays commissions at the point of sale
// (EMPRESA_COMISSAO_PDV "S"); the line of business (EMPRESA_RAMOATIVIDADE) decides the lines' look
// and their compositions.
struct TListSettings {
    bool Reload = false;   // the whole list rebuilt; else stored lines appended
    TSetting Company;      // a column of the company's row
    QString BonusEmployee; // an appended line's bonus employee, or empty
    QString Margin;        // the receipt's left margin, for the pasta dishes
};
struct TListedLines {
    QList<cadVendaMercadoRules::TListLine> Lines; // with the compositions of pasta dishes and açaí cups
    QString Panel; // the status panel for the last line; empty: a reload whose last line is blank
    std::optional<QString> BonusEmployee; // the last bonus employee a reload named
    std::optional<bool> Restricted;       // the product of the last cancelled line appended is restricted
};
TListedLines ListedLines(TDatabase& db, const QList<cadVendaMercadoRules::TItemView>& items, const TListSettings& s);

// ---- Closing signals ---------------------------------------------------------------------------

// This register's signals replaced by one for each sale: the other stations leave those bills.
void SignalSales(TDatabase& db, int cash, const QList<int>& sales);
// The signals after `lastId`: the newest id seen, and whether another register closed `sale`.
struct TSignals {
    int LastId = 0;
    bool ClosedElsewhere = false;
};
TSignals ReadSignals(TDatabase& db, int lastId, int sale, int ownCash);
void ClearSignals(TDatabase& db, int cash);
// The newest signal's id (0: none): those written before the screen opened are not its own.
int NewestSignal(TDatabase& db);

// ---- Scale -------------------------------------------------------------------------------------

// The station's scale row (CAD_BALANCA) as the screen read it.
struct TScaleRow {
    bool Found = false;
    QString Model, Port, Speed; // BALANCA_MODELO, BALANCA_PORTA_SERIAL, BALANCA_VELOCIDADE
};
// The scale set up by its row for one reading at a time (a model of no known name keeps the
// scale's; no speed is 9600) and switched on: a port that fails is opened once more.
void SetUpScale(devices::TScale& scale, const TScaleRow& row);
// The scale switched off and on again after a reading that failed; one that does not come back
// is reported at the next reading.
void RestartScale(devices::TScale& scale);

// ---- Keyboard commands -----------------------------------------------------------------------

// The customer's name (NOME_RAZAO).
QString CustomerName(TDatabase& db, int customer);
// The price preview of a typed code: the one product lookup and product read in the preview's mode
// (no scale label; the product's own cost and stock), and what the labels show of it.
struct TPreview {
    bool Found = false;                                       // the lookup found a product
    bool NcmInvalid = false;                                  // its NCM is marked invalid (none: not read)
    bool Restricted = false;                                  // a restricted product was read
    std::optional<cadVendaMercadoRules::TPreviewTexts> Texts; // none: no active product to show
};
TPreview Preview(TDatabase& db, const QString& typed, const QString& quantityText);
// The employee's name by code (any status), empty when there is none; the statement is prepared
// once per connection (every listed line shows its seller).
QString EmployeeName(TDatabase& db, int employee);
// Whether the product of an internal code is restricted (PRODUTOS.RESTRITO = "S").
bool ProductRestricted(TDatabase& db, int code);
// The login of a user by code (its statement prepared once per connection).
QString UserLogin(TDatabase& db, int user);
// The product lookup's statement written to busca.txt of the data root, for support.
void LogProductStatement();
// The price table: "01 = " to "20 = " with the price times the count.
QStringList PriceTableLines(double price);
// The price table of a line's plan: the product's name unless none was found, the prices at the
// unit price its line would take (0 for a refused line), in two columns of ten.
cadVendaMercadoHandOver::TPriceTable PriceTableOf(const SaleLines::TLinePlan& plan);
// Puts a call at the top of the call file (Windows-1252), the file made when missing.
void PrependCall(const QString& file, const QString& line);

// ---- Cash session ------------------------------------------------------------------------------

// The user's sessions open at other registers (otherUsers false), or other users' at this one.
QList<cadVendaMercadoRules::TSessionRow> SessionConflicts(TDatabase& db, bool otherUsers, int user,
                                                          const QString& cash);
// Opens the user's session at the register with the change the last one left.
void OpenCashSession(TDatabase& db, int user, const QString& cash, const QDateTime& now);
// The cash in the drawer from the session's opening to `now`.
rtl::Currency CashInDrawerSince(TDatabase& db, int user, rtl::TDateTime opened, rtl::TDateTime now);

// The station's own settings of the program folder's config.ini.
struct TStationIni {
    QString MaxComanda, ComEntrada; // [CONFIG] MAX_COMANDA, COM_ENTRADA
    QString SellerCode, SellerName; // [GARCOM] CODIGO, NOME: the seller kept at the station
};
std::optional<TStationIni> ReadStationIni(const QString& folder);
// Keeps the seller of that code and name at the station; not kept (`keep` false), none is.
void KeepSeller(const QString& folder, bool keep, const QString& code, const QString& name);

} // namespace cadVendaMercadoDados
