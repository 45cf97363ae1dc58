#pragma once
// The point of sale's register commands as a view of their own: the cash movement (S) with the
// register's state read again after it, the printer settings (T), the operator's change (F12) and
// the receivables of a customer searched first (F4). It owns the start-up panel's caption and the
// withdrawal banner while they run; what the screen does after each goes through its calls.

#include "pos/PosScreenCalls.h"

#include <QString>

#include <functional>

class QWidget;
class TDatabase;
class TDBEdit;
class TLabel;
class TPanel;
namespace CaixaPdvMarks {
struct TMarks;
}

// The widgets the commands mark, as the screen's form file names them.
struct TPosRegisterWidgets {
    TLabel* Status = nullptr;     // "Lendo peso..."
    TPanel* Progress = nullptr;   // the start-up's progress line
    TPanel* Withdrawal = nullptr; // "SOLICITAR RETIRADA DO CAIXA" / "CAIXA FECHADO"
    TDBEdit* Table = nullptr;     // the table field
    // The controls of those names under `screen`.
    static TPosRegisterWidgets Of(QWidget& screen);
};

struct TPosRegisterCalls {
    TPosScreenCalls Screen;
    // The user's right, else the supervisor keypad; false when refused.
    std::function<bool(const QString& right, const QString& title)> Right;
    // After the cash screen: true when the screen saw the register left (closed) by it; else the
    // open session is read again. Then the screen shows the register as it stands.
    std::function<bool(CaixaPdvMarks::TMarks& marks)> RegisterLeft;
    std::function<void()> RegisterMoved;
    std::function<void()> PrintersChanged;          // the card administrators listed again, the withdrawal checked
    std::function<void()> Relogged;                 // the start-up again for the new operator
    std::function<void()> RightsChanged;            // the rights marks of the new operator
    std::function<void(int customer)> NextCustomer; // the customer the next screens take (-1: none)
};

class TPosRegisterCommands {
public:
    TPosRegisterCommands(const TPosRegisterWidgets& widgets, TDatabase& db, TPosRegisterCalls calls);
    TPosRegisterCommands(const TPosRegisterCommands&) = delete;
    TPosRegisterCommands& operator=(const TPosRegisterCommands&) = delete;

    void CashMovement();
    void PrinterSettings();
    void ChangeOperator();
    void Receivables();

private:
    TPosRegisterWidgets w_;
    TDatabase& db_;
    TPosRegisterCalls calls_;
};
