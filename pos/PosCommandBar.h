#pragma once
// The point of sale's command keys as a view of their own: the screen's two key handlers over the
// one key table, and the side buttons standing for keys (the function keys, the letters, the item
// cancellation and the parking button). It owns which key or button means which command in the
// screen's state, and runs the commands that are a click of a button, a focus, a screen opened, a
// question or the call for the fiscal; the screen's own commands go through one typed callback each.

#include "platform/vcl/Controls.h"
#include "pos/PosScreenCalls.h"
#include "pos/cadVendaMercadoRulesTeclas.h"

#include <QChar>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QWidget;
class TDataSet;
class TDBEdit;
class TEdit;
class TLabel;
class TPanel;
class TSpeedButton;

// The widgets the bar is shown with and the controls its commands click or focus, as the screen's
// form files name them. The delivery panel's are made after the bar and found when first needed.
struct TPosCommandWidgets {
    TSpeedButton *F4 = nullptr, *F5 = nullptr, *F6 = nullptr, *F7 = nullptr, *F10 = nullptr;
    // The letter buttons of the left panel, each typing the first letter of its caption.
    QList<TSpeedButton*> Letters;
    TSpeedButton* CancelItems = nullptr; // the item cancellation
    TSpeedButton* Park = nullptr;        // "/"
    TSpeedButton* ByName = nullptr;      // the customer identified by name
    TSpeedButton* ByFingerprint = nullptr;
    TSpeedButton* CreditTopUp = nullptr;
    TSpeedButton* SaleScreen = nullptr;
    TSpeedButton* PriceCheck = nullptr;
    TPanel* DeliveryPanel = nullptr;
    TDBEdit* Identification = nullptr;
    TLabel* Status = nullptr; // "Lendo peso..."
    TEdit* Code = nullptr;    // the product code
    // The controls of those names under `screen`.
    static TPosCommandWidgets Of(QWidget& screen);
};

// What the bar asks of the screen, and the screen's own commands.
struct TPosCommandCalls {
    TPosScreenCalls Screen;
    // The marks the key table reads besides the key, the focus and the fields.
    std::function<bool()> StockCount;
    std::function<bool()> ReopenTables;
    std::function<void()> TablesReopened; // the mark above cleared
    std::function<bool()> HasLines;       // the sale has lines
    std::function<void()> Reload;         // the sale shown again as stored
    std::function<void()> Close;
    std::function<QString()> CashNumber; // the register, "1" when empty
    // ---- The screen's commands ----
    std::function<void()> Receivables, PartialPayment, PrintF7, PrintF10, ChangeOperator, ProductSearch, Park,
        PriceTable, TablesMap, Merge, Drawer, SendTickets, PrinterSettings, CloseSale, CancelSale, CashMovement;
    std::function<void(bool changeMode)> CancelItems;
};

class TPosCommandBar {
public:
    // `sale` is the screen's sale row (its identification and table mark the key table's state);
    // `screen` the window whose focus the keys follow, the dialogs' owner.
    TPosCommandBar(QWidget& screen, const TPosCommandWidgets& widgets, const TDataSet& sale, TPosCommandCalls calls);
    TPosCommandBar(const TPosCommandBar&) = delete;
    TPosCommandBar& operator=(const TPosCommandBar&) = delete;

    // The screen's key handlers: the key (or character) is taken (zeroed) when it means a command.
    void KeyDown(Word& key, TShiftState shift);
    void KeyPress(QChar& key);
    void Run(cadVendaMercadoRules::TCommand command);
    // A button of the screen clicked when it may be used.
    static void Click(TControl* button);

private:
    cadVendaMercadoRules::TKeyState State(TShiftState shift);
    // H: the call line written for the fiscal (through the service-number panel's message where
    // the business calls so).
    void CallRequest();
    TDBEdit* DeliveryPlace();
    TSpeedButton* DeliveryCustomer();
    QWidget& screen_;
    TPosCommandWidgets w_;
    const TDataSet& sale_;
    TPosCommandCalls calls_;
    TDBEdit* deliveryPlace_ = nullptr;
    TSpeedButton* deliveryCustomer_ = nullptr;
};
