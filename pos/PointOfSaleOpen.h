#pragma once
// The open point-of-sale screen as the dialogs and screens it opens reach it, without its header:
// the screen fills this while it lives and clears it when it goes. Without an open screen every
// member is empty and the dialogs open on their own.

#include "platform/print/ReceiptPrinter.h"
#include "pos/cadImprimeFichaRules.h"
#include "sales/SaleLines.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;
class TDatabase;

namespace PointOfSaleOpen {

// What the line screens ("Cancelar Itens") take of the sale shown.
struct TSale {
    int Sale = 0;
    SaleLines::TSaleSettings LineSettings;
    SaleLines::TStationContext LineStation;
    std::function<QString(const print::TReceipt&, const QString& title, const QString& printer)> PrintReceipt;
};

struct TScreen {
    QWidget* Widget = nullptr; // the dialogs' owner; null: no screen open
    TDatabase* Db = nullptr;
    std::function<TSale()> Sale;
    // The sale shown read again after another screen changed its lines.
    std::function<void()> ReloadSale;
    // The texts of the screen an order ticket prints (table, delivery, total).
    std::function<cadImprimeFichaRules::TScreenTexts()> TicketTexts;
    // Marks a modal dialog of the screen for the life of what it answers.
    std::function<std::shared_ptr<void>()> MarkDialog;
};

TScreen& Current();
// The mark of a dialog the screen opens, held while it is open; null without a screen.
std::shared_ptr<void> MarkDialog();
// The screen's ticket texts; empty without a screen.
cadImprimeFichaRules::TScreenTexts TicketTexts();

} // namespace PointOfSaleOpen
