#pragma once
// The point of sale's close of the sale (F, "-") and its payment in part (F6) as a view of their
// own: the sale row put in edit, the customer handed to the checkout, the partial payment's lines
// chosen and, once paid, marked. What the screen does before and after goes through its calls.

#include "platform/rtl/Currency.h"
#include "pos/PosScreenCalls.h"
#include "pos/cadVendaMercadoPlanos.h"

#include <functional>

class QWidget;
class TDatabase;
class TDataSet;
class TDataSource;
class TEdit;
class TLabel;

// The widgets the commands mark, as the screen's form file names them.
struct TPosCloseWidgets {
    TLabel* Status = nullptr; // "Lendo peso..."
    TEdit* Code = nullptr;    // the product code, marked for the next sale
    // The controls of those names under `screen`.
    static TPosCloseWidgets Of(QWidget& screen);
};

struct TPosCloseCalls {
    TPosScreenCalls Screen;
    std::function<cadVendaMercadoPlanos::TScreenSale()> Shown; // the sale row as the screen holds it
    std::function<void()> DropPendingLine;                     // a line row being typed dropped
    std::function<void(int customer)> NextCustomer;            // the customer the checkout takes
    std::function<void(rtl::Currency amount)> PartialAmount;   // paid in the partial payment
    std::function<void()> Closed;                              // the checkout saved: the withdrawal checked
    std::function<void(int sale)> Reload;                      // the sale searched again and shown
};

class TPosCloseCommands {
public:
    // `sale` is the screen's sale row; `lines` the source of its lines, muted while the checkout is open.
    TPosCloseCommands(const TPosCloseWidgets& widgets, TDatabase& db, TDataSet& sale, TDataSource& lines,
                      TPosCloseCalls calls);
    TPosCloseCommands(const TPosCloseCommands&) = delete;
    TPosCloseCommands& operator=(const TPosCloseCommands&) = delete;

    void CloseSale();
    void PartialPayment();

private:
    TPosCloseWidgets w_;
    TDatabase& db_;
    TDataSet& sale_;
    TDataSource& lines_;
    TPosCloseCalls calls_;
};
