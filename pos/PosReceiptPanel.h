#pragma once
// The point of sale's receipts as a view of their own: the customer receipt, the order tickets per
// printer group and the vouchers composed into the hidden receipt buffers, the A4 print through the
// sale screen on a station without a receipt printer, the routing of a print (tickets here, or one
// job for the queue program of the cash register), the unprinted-lines indicator, the reprints of
// F7 and F10, and the side buttons beside the total (its picture hides it; the price check; the
// sale screen).

#include "pos/PosScreenCalls.h"
#include "pos/cadVendaMercadoPlanos.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;
class TDatabase;
class TEdit;
class TImage;
class TLabel;
class TRichEdit;
class TSpeedButton;

// The widgets of the panel, as the screen's form file names them.
struct TPosReceiptWidgets {
    TRichEdit* Composed = nullptr; // the receipt being sent (hidden)
    TRichEdit* Note = nullptr;     // the order note of a ticket (hidden)
    TImage* TotalPicture = nullptr;
    TLabel* Total = nullptr;     // left to pay
    TLabel* Unprinted = nullptr; // "TOTAL DE ITENS: 00"
    TSpeedButton* PriceCheck = nullptr;
    TSpeedButton* SaleScreen = nullptr;
    TEdit* Code = nullptr; // the product code, marked once the sale screen is left
    // The controls of those names under `screen`.
    static TPosReceiptWidgets Of(QWidget& screen);
};

// The screen's marks a print reads.
struct TPosReceiptMarks {
    int Sale = 0;       // the current sale
    int LookupSale = 0; // the sale the screens opened from here print (0: the current one)
    bool TicketMode = false;
    bool Reprint = false; // F7's bill
    bool NfceRequested = false, PrintOnly = false;
    QString TableKind;
    QString User;
    QString CashNumber;
    bool TableTyped = false; // a table number in the table field
    int Ecf = 0;             // the station's ECF_CODIGO
};

struct TPosReceiptCalls {
    TPosScreenCalls Screen;
    std::function<TPosReceiptMarks()> Marks;
    std::function<cadVendaMercadoPlanos::TScreenSale()> Shown; // the sale row as the screen holds it
    // Before each pass: a line row being typed dropped, the sale row being edited stored and edited again.
    std::function<void()> StoreHeader;
    std::function<void()> JobQueued; // the NFC-e marks cleared, its job queued
    // The sale screen, printing `sale` (its A4 print; null `sale`: as it opens from here).
    std::function<void(int sale)> LookupSale;
    std::function<void()> OpenSaleScreen;
    std::function<QString(const QString& column)> Right; // the logged user's column
    // The marks of a reprint: the bill (F7), the open sale's tickets, the station's last sale
    // (`issued`: its NFC-e printed again only); and the bill's mark cleared once it printed.
    std::function<void(int sale)> ReprintBill, ReprintTickets;
    std::function<void(int sale, bool issued)> ReprintLastSale;
    std::function<void()> BillReprinted;
    std::function<void()> Unfocus;      // no control focused while F10 prints
    std::function<void()> AfterReprint; // the screen up again after F10, the focus back
};

class TPosReceiptPanel {
public:
    // `screen` holds the widgets; the unprinted mark's look is set on its controls.
    TPosReceiptPanel(QWidget& screen, const TPosReceiptWidgets& widgets, TDatabase& db, TPosReceiptCalls calls);
    TPosReceiptPanel(const TPosReceiptPanel&) = delete;
    TPosReceiptPanel& operator=(const TPosReceiptPanel&) = delete;

    // The customer receipt, the order tickets of the lines not printed yet or the vouchers; the A4
    // print on a station without a receipt printer. A print that fails is told.
    void PrintReceipt();
    // The print routed: the tickets here, or the queue program's job.
    void Route();
    // The unprinted-lines indicator as the sale's lines stand.
    void ShowUnprinted();
    // F7: the bill again, or the sale screen's print in the layout the station has for F7.
    void PrintF7();
    // F10: what the station prints again (the newest NFC-e in A4, the open tickets, its last sale,
    // or the sale screen's print).
    void PrintF10();

private:
    void PrintVouchers(int sale);
    void PrintA4(int sale);
    void OpenSaleScreen();
    // The sale screen's print of the current sale, in the layout whose mark of the main window is
    // set while that screen is open.
    void PrintOnSaleScreen(bool& layout);
    QWidget& screen_;
    TPosReceiptWidgets w_;
    TDatabase& db_;
    TPosReceiptCalls calls_;
};
