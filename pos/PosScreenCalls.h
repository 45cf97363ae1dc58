#pragma once
// What the point of sale's views ask of the screen they are shown on, alike for each: its settings,
// its dialogs and screens, its questions and messages, the focus back, the stock count's refusal,
// the current sale and the receipt printer.

#include "platform/print/ReceiptPrinter.h"
#include "platform/vcl/Dialogs.h"

#include <QString>

#include <functional>
#include <memory>

struct TPosScreenCalls {
    std::function<QString(const QString&column)> Company, Station;
    // A screen of the main window's registry opened; false, with the notice, when it is not there.
    std::function<bool(const QString& screenClass, const QString& caption)> OpenScreen;
    // A question answered "Sim" ("Não" is the answer a stray Enter gives).
    std::function<bool(const QString& text)> Confirm;
    std::function<void(const QString& text, TMsgDlgType type)> Tell;
    std::function<std::shared_ptr<void>()> Dialog; // held while a dialog of the screen is open
    std::function<void()> ReturnFocus;
    // The stock count refuses the command (it tells so): true.
    std::function<bool()> Blocked;
    std::function<int()> Sale; // the current sale, 0 when none
    // Where a receipt prints: the error, empty when delivered; and the margin it was composed with.
    std::function<QString(const print::TReceipt& receipt, const QString& title, const QString& printer)> Print;
    std::function<void(const QString& margin)> Margin;
};
