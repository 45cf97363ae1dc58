#pragma once
// The point of sale's cancellations as a view of their own: the whole sale's (key C) and its lines'
// (I, and D to change them): the right or the supervisor asked, the question, the reason through
// "Motivo Cancelamento", the cancel written by the sale lines' routine with its receipt and the
// drawer after it; the item form opened for the lines.

#include "pos/PosScreenCalls.h"
#include "pos/cadVendaMercadoPlanos.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class TCheckBox;
class TDataSet;
class TEdit;
class TLabel;

// The widgets the cancellations read and mark, as the screen's form file names them.
struct TPosCancelWidgets {
    TLabel* Status = nullptr;       // "Lendo peso..."
    TEdit* Code = nullptr;          // the product code
    TCheckBox* Returning = nullptr; // "Devolução": the stock goes out again
    // The controls of those names under `screen`.
    static TPosCancelWidgets Of(QWidget& screen);
};

struct TPosCancelCalls {
    TPosScreenCalls Screen;
    // The user's right, else the supervisor keypad; false when refused.
    std::function<bool(const QString& right, const QString& title)> Right;
    // The master password unless the user has the right; false when not granted.
    std::function<bool(const QString& right)> Master;
    std::function<cadVendaMercadoPlanos::TScreenSale()> Shown; // the sale row as the screen holds it
    // Held for the length of the sale's cancel: the screen closing.
    std::function<std::shared_ptr<void>()> Closing;
    std::function<void()> DropPendingLine; // a line row being typed dropped
    // The cancel written: false, with nothing written, when it was cancelled already; raises
    // (all rolled back) on failure.
    std::function<bool(int sale, const QString& reason, bool returning)> Write;
    std::function<void()> Cancelled; // the screen's marks of a cancelled sale
    std::function<void()> Next;      // the next sale shown, with its focus
    // After the lines were changed: the tables map again when the cash screen asked for it.
    std::function<void()> LinesChanged;
};

class TPosCancellation {
public:
    // `sale` and `lines` are the screen's sale row and its lines.
    TPosCancellation(const TPosCancelWidgets& widgets, TDataSet& sale, TDataSet& lines, TPosCancelCalls calls);
    TPosCancellation(const TPosCancellation&) = delete;
    TPosCancellation& operator=(const TPosCancellation&) = delete;

    void CancelSale();
    // The item form for the lines: to cancel them, or (`changeMode`) to change them.
    void CancelLines(bool changeMode);
    // The reason when the company asks for one (else empty); none, with the warning, when it is
    // shorter than 10 characters.
    std::optional<QString> Reason();

private:
    print::TReceipt Receipt(const QString& reason) const;
    TPosCancelWidgets w_;
    TDataSet& sale_;
    TDataSet& lines_;
    TPosCancelCalls calls_;
};
