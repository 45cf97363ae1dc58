#pragma once
// The rules of posting one point-of-sale line, free of widgets and of the database: the guards
// before a line, the scale label's code and contents, the unit price rules, the price-table
// choice, the confirmation rule, the totals, the promotions and their limit, the tokens, the tax
// fields and the slip of a restricted product. The screen gathers the inputs, calls these and
// writes the results into the line. Totals are money (rtl::Currency); unit prices, costs,
// quantities and percentages are doubles rounded through rtl::RoundDecimals: unit prices and
// costs to 7 decimals, percentages to 2.

#include "core/SenhaMasterU.h"
#include "platform/rtl/Currency.h"
#include "sales/SaleLines.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>

namespace cadVendaMercadoLinha {

// ---- Guards ----------------------------------------------------------------------------------

enum class TFocusTarget { None, Table, Identification, Seller, Quantity, Code, Comanda };

// What a refusal shows: a caption on the status panel (red with white text), or a plain message
// (white panel) or nothing (silent); the warning dialog with the message; where the focus goes.
struct TRefusal {
    bool Refused = false;
    QString Caption;        // the status panel's text (red panel); empty: white panel
    QString Message;        // a dialog's text; empty: none
    bool Red = false;       // the red panel even without a caption
    bool ClearCode = false; // the code field is emptied
    TFocusTarget Focus = TFocusTarget::None;

    // The status panel turns red (a caption, or Red), and takes the caption when there is one.
    bool RedPanel() const { return Red || !Caption.isEmpty(); }
    std::optional<QString> PanelText() const { return Caption.isEmpty() ? std::nullopt : std::optional(Caption); }
};

struct TGuardInput {
    QString EntryRequired;        // COM_ENTRADA of the station's CONFIG section
    int DeliveryIndex = -1;       // VENDA_ENTREGAR's item: 0 Entrega, 1 Balcão, 2 Ifood, 3 Mesa
    bool ListEmpty = true;        // the item list holds no text
    bool WithdrawalPanel = false; // "SOLICITAR RETIRADA DO CAIXA" is showing
    bool OnlyTables = false;      // EMPRESA.SOMENTEMESA = "S"
    QString TableText;            // the table field
    bool TableVisible = true;
    bool ComandaVisible = false;
    QString ComandaText;
    QString Identification;
    QString Code; // the code field
    bool SellerEnabled = false;
    QString SellerText, SellerName; // the seller field and its name label
    bool SellerRequired = false;    // EMPRESA_VENDEDOR_OBRIGATORIO = "S"
    bool TableFocused = false;
    bool EmployeeChooserUsed = false;
    bool CheckingMode = false;
};
// Guards 2 to 7 and 9, in their order; the first that holds refuses.
TRefusal CheckGuards(const TGuardInput& in);

// A refusal told on the status panel (red), the code field emptied unless `clearCode` is false.
TRefusal CaptionRefusal(const QString& text, bool clearCode = true);
// A refusal told by a warning dialog; `red` turns the status panel red as well.
TRefusal MessageRefusal(const QString& text, bool red = false);

// A refused plan as the screen tells it: a bad quantity sends the focus back to the quantity, a
// short stock turns the status panel red as well.
TRefusal PlanRefusal(const SaleLines::TLinePlan& plan);
// The screen that builds the line of a builder question (pasta or açaí).
QString BuilderScreen(SaleLines::TQuestionKind kind);

// What the line shows after its builders, when it is no longer the plan's own line.
std::optional<SaleLines::TAnswers::TBuiltLine> BuiltLine(const SaleLines::TStoredLine& planned,
                                                         const SaleLines::TAnswers::TBuiltLine& shown);
// What the customer's credit must cover for the line as shown: with the part of a promotion's
// split that goes beyond its maximum.
rtl::Currency CreditNeeded(const SaleLines::TLinePlan& plan, const SaleLines::TAnswers::TBuiltLine& shown);

// The seller a line is rung up for: the seller field's code once its name was found.
std::optional<int> SellerOf(const QString& sellerText, const QString& sellerName);

// A quantity typed with a decimal comma ("2,5"); 0 when it is no number.
double QuantityOf(const QString& text);

// ---- The entry fields' focus ------------------------------------------------------------------

// What the entry fields show, for where the focus goes next.
struct TEntryFields {
    bool EntryPanel = false;  // the row of the table and the seller is showing
    bool TableShown = false;  // the table field visible and enabled
    bool TableEmpty = true;   // nothing typed in it
    bool SellerShown = false; // the seller field visible and enabled
    bool SellerEmpty = true;
    bool ComandaShown = false; // the comanda field visible
    bool OnlyTables = false;   // EMPRESA.SOMENTEMESA = "S"
};
enum class TEntryMove {
    CodeBack,     // Esc or the left arrow in the code field
    CodeOn,       // the right arrow in the code field
    QuantityBack, // Esc or the left arrow in the quantity field
    NoCode,       // a line asked for with no code
    Return,       // back to the entry after a command
    Start,        // the first paint where sales go by comanda: the table, else a seller still to type
};
// The field the focus goes to: with tables only, an empty table is asked for before the seller.
TFocusTarget EntryFocus(TEntryMove move, const TEntryFields& f);

// ---- Weighing --------------------------------------------------------------------------------

// The station has no scale: its model is empty or "NENHUMA".
bool NoScale(const QString& model);
// What the quantity field shows after a reading is no weight yet: empty, still "1", or broken.
bool ReadAgain(const QString& reading);
// The weighing failed: the status shows anything but "Peso OK!", or the reading is 0.
bool WeighingFailed(bool statusShown, const QString& status, const QString& reading);
// The scale read by `read` (which gives what the quantity field then shows), and read again
// while nothing usable came, a few times rather than for ever: the last reading.
QString ReadScale(const std::function<QString()>& read);

// ---- Scale labels ----------------------------------------------------------------------------

// The code a scale label is looked up by, empty when the code is no label: 13 characters
// starting with "2" in a "MERCADO" or "LANCHONETE" company.
QString LabelLookupCode(const QString& code, const QString& lineOfBusiness, bool firstDigitCode, bool zeroRight);

// The label's quantity, price and total are the sale lines' own, for every caller.
using TLabelLine = SaleLines::TLabelLine;
using SaleLines::LabelContents;

// ---- Unit price ------------------------------------------------------------------------------

// The unit price is the sale lines' own, for every caller.
using TPriceProduct = SaleLines::TPriceProduct;
using TPriceContext = SaleLines::TPriceContext;
using SaleLines::UnitPrice;
using SaleLines::Wholesale;

// The chooser, the chosen row and the confirmation are the sale lines' own, for every caller.
using SaleLines::ChosenRow;
using SaleLines::NeedsConfirmation;
using SaleLines::TChosenRow;
using SaleLines::TConfirmInput;

// ---- Totals ----------------------------------------------------------------------------------

using TAmounts = SaleLines::TAmounts;
// The various-products item and the units per package are the sale lines' own too.
using SaleLines::LineTotals;
using SaleLines::PerPackage;

// ---- Promotions ------------------------------------------------------------------------------

// The promotions are the sale lines' own, for every caller.
using SaleLines::ApplyPromotion;
using SaleLines::PromotionKindOf;
using SaleLines::TPromotionInput;
using SaleLines::TPromotionKind;
using SaleLines::TPromotionOutcome;

// ---- Commission, tokens, stock, tax ----------------------------------------------------------

// The seller's commission and the tokens are the sale lines' own too.
using SaleLines::SellerCommission;
using SaleLines::Tokens;
using SaleLines::TTokens;

// The stock refusal is the sale lines' own, for every caller.
using SaleLines::StockRefusal;

// The tax fields are the sale lines' own, for every caller.
using TTaxInput = SaleLines::TTaxInput;
using TTax = SaleLines::TTax;
using SaleLines::CfopMask;
using SaleLines::TaxFields;

// ---- Restricted products ---------------------------------------------------------------------

// The supervisor's password a restricted product asks for: the sale-cancelling right, typed in
// upper case.
SenhaMaster::TCheck RestrictedCheck();
// The refusal of a restricted product's password (none: authorised): a keypad closed refuses
// silently, a password of no supervisor with "Senha inválida!"; both turn the status panel red.
std::optional<TRefusal> PasswordRefusal(bool confirmed, int user);

struct TSlipInput {
    int Margin = 0; // ECF_MARGEM_ESQ
    QString TradeName, Sale, Branch, Operator, Authoriser, WebAddress;
    QDate Date;
    QTime Time;
    int SkipLines = 0; // ECF_LINHAS_SALTAR
};
// The authorisation slip's lines of 40 columns, accents stripped.
QStringList RestrictedSlip(const TSlipInput& in);

enum class TCut {
    EscM, // 1B 6D 01
    EscW, // 1B 77 01
    CutDocument
}; // a one-line document "CORTAR" on the NFC-e printer
TCut CutOf(const QString& model);
// The bytes written to the port: the lines and, for a model cut by bytes, the cut line.
QByteArray SlipBytes(const QStringList& lines, TCut cut);
// The port of the slip: the cut port, else the non-fiscal printer up to " /".
QString SlipPort(const QString& cutPort, const QString& nonFiscalPrinter);
// The Windows printer name that a "\\host\share" NFC-e printer is known by: its share name.
QString CutPrinterName(const QString& nfcePrinter);

// The authorisation slip as the station prints it: nothing without a non-fiscal printer (the
// status panel turns red instead); else the bytes for its port and, for a printer cut by a
// document, the printer that takes the "CORTAR" document.
struct TSlipJob {
    bool Print = false;
    QString Port;
    QByteArray Bytes;
    bool CutDocument = false;
    QString CutPrinter;
};
// `station` reads a column of the station's row; `in` holds the slip's texts (its margin and
// skipped lines are the station's, filled in here).
TSlipJob RestrictedSlipJob(const std::function<QString(const QString&)>& station, TSlipInput in);

} // namespace cadVendaMercadoLinha
