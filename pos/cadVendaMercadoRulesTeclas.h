#pragma once
// Pure routines of the point of sale's keyboard commands: the one table from a key, its
// modifiers, the focused control and the preconditions it knows to the command it runs; the
// stock steps and the receipt of a cancelled sale; the F10 reprint query and what F10 prints; the
// call request's folder and line; the register's session left open too long. Part of
// cadVendaMercadoRules (included by it).

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "sales/SaleLines.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace cadVendaMercadoRules {

enum class TCommand {
    None,
    Blocked,             // a command that the stock count blocks: "Bloqueado para conferência!"
    FocusIdentification, // Alt+I
    FocusDeliveryPlace,  // Alt+L
    Scale,               // Ctrl+P
    Shortcuts,           // F1
    Identify,            // F2
    Fingerprint,         // F3
    Receivables,         // F4
    Calculator,          // F5
    PartialPayment,      // F6
    PrintF7,             // F7
    PrintF10,            // F10
    ChangeOperator,      // F12
    ProductSearch,       // Space
    DigitFocus,          // a digit in the item list
    Park,                // "/"
    CreditTopUp,         // "+" with no code
    PriceTable,          // "+" with a code
    TablesMap,           // M, N
    FullSaleScreen,      // V
    PriceCheck,          // P
    CallRequest,         // H
    Merge,               // U
    Drawer,              // G
    TicketReprint,       // X
    SendTickets,         // Z
    PrinterSettings,     // T
    CloseSale,           // "-", F
    CancelSale,          // C
    CloseScreen,         // R
    CashMovement,        // S
    CancelItems,         // I
    ChangeItems,         // D
    ReopenTables,        // any other key while the tables map is to be reopened
};

// Where the focus is, as far as the table tells controls apart.
enum class TFocus {
    Other,
    ItemList,        // RichEdit1
    ProductEdit,     // suiEdit1
    DeliveryField,   // the delivery fields (suiDBEdit3 to 11, the payment combos, the neighbourhood)
    DeliveryCombo10, // suiDBComboBox10 (a delivery field; the letter rows also test its name)
    RadioGroup,      // DBRadioGroup1
};

// What the table knows of the control of that name; Other for any other.
TFocus FocusOfControl(const QString& name);
// The first of the focus chain's names (the focused control, then what holds it) that the table
// knows; Other when none is.
TFocus FocusOfChain(const QStringList& names);

enum TKeyModifier { kmShift = 1, kmAlt = 2, kmCtrl = 4 };

struct TKeyState {
    int Key = 0;       // virtual key (FormKeyDown); 0 for a character
    QChar Char;        // the character (FormKeyPress)
    int Modifiers = 0; // TKeyModifier
    TFocus Focus = TFocus::Other;
    bool CodeTyped = false;            // the product edit holds a code after trimming
    bool StockCount = false;           // stock-count mode
    bool DeliveryPlaceVisible = false; // suiDBEdit4 visible
    bool IdentOrTable = false;         // the sale has an identification or a table number
    bool ReopenTables = false;         // TcadVendaMercadoF.ReopenTables
};

// FormKeyDown: function keys and combinations.
TCommand KeyDownCommand(const TKeyState& k);
// FormKeyPress: characters (letters after upper-casing).
TCommand KeyPressCommand(const TKeyState& k);
// The command's name for logs and test messages.
QString CommandName(TCommand c);

// ---- Cancelling a sale ------------------------------------------------------------------------

// The typed reason, trimmed; empty when it is shorter than 10 characters.
QString AcceptedReason(const QString& typed);

// The stock steps of a cancelled sale's lines are the sale lines' (SaleLines::CancelSale).
using SaleLines::CancelStockSteps;
using SaleLines::TCancelStep;

struct TCancelReceipt {
    int Margin = 0;   // CAD_ECF.ECF_MARGEM_ESQ
    QString Fantasia; // EMPRESA.FANTASIA
    QString Reason;
    QString Date, Time; // as shown
    QString Nf;
    rtl::Currency Total{};
    QString Operator;
    QString WebAddress;
};
// The 30-column receipt "CANCELAMENTO", each line led by the margin (Margin + 1 blanks).
QStringList CancelReceiptLines(const TCancelReceipt& r);

// Where the focus goes once a sale is cancelled: the code field when it comes first or the
// table field may be used; else the seller field when it may be used, unless the company sells
// only at tables and no table is typed; else the code field.
enum class TCancelFocus { Code, Table, Seller };
TCancelFocus FocusAfterCancel(bool codeFirst, bool tableEnabled, bool sellerEnabled, bool onlyTables, bool tableEmpty);

// ---- F10 and H --------------------------------------------------------------------------------

// The station's last finished sale; its station is the parameter :pEcf (this station's own
// ECF_CODIGO, also for a register paired by MESAPORCAIXA).
QString LastSaleSql();

// The folder of "fala.txt": with the database on this machine, the database's folder + "\fala\";
// else the server's share.
QString CallFolder(const QString& serverHost, const QString& databasePath);
// The line of a call for the fiscal: the last character of the cash number without zeros.
QString CallLine(const QString& cashNumber);
// A snack bar ("LANCHONETE") or a "COMÉRCIO": the businesses that keep no cancelled lines in
// view and may keep no tables.
bool IsSnackBarBusiness(const QString& lineOfBusiness);
// A snack bar or a shop calls through the service-number panel's message; other companies send
// the call line.
bool CallThroughPanel(const QString& lineOfBusiness);

// What F10 prints again: on a station printing in A4, the newest NFC-e's A4 receipt; with a
// receipt printer (fiscal or not), the open sale's tickets when its unprinted lines are shown and
// the company's ticket mode is "XXXX", else this station's last finished sale through the queue;
// without one, the sale screen's print of the current sale.
enum class TReprintF10 { InvoiceA4, OpenTickets, LastSale, SaleScreen };
TReprintF10 ReprintF10(const QString& printsOn, bool receiptPrinter, bool unprintedShown, const QString& fichaComanda);

// ---- The register's session -------------------------------------------------------------------

// With a session per register, one opened before yesterday must be closed first: the message that
// says so, with the day it was opened; empty while it may stay open.
QString StaleSessionMessage(bool perRegister, rtl::TDateTime opened, rtl::TDateTime today);

} // namespace cadVendaMercadoRules
