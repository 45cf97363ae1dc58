#pragma once
// The point of sale's prints that mark the lines they send: a pass of the receipt or the order
// tickets, and the vouchers on the receipt printer (one for each whole unit of each line, a line
// marked printed once all its vouchers went out). No widget: the screen shows the texts and tells
// the failures.

#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoPlanos.h"

#include <QString>

#include <functional>
#include <optional>

class TDatabase;
namespace devices {
class TMp2032;
}
namespace print {
class TReceipt;
}

namespace cadVendaMercadoFichas {

struct TVoucherRun {
    int Sale = 0;
    bool OnlyUnprinted = false; // the order tickets' run: the lines not printed yet
    int Model = -1;             // the printer model to configure (-1: none)
    QString Logo;               // the picture on top of each voucher
    QString User;               // the operator printed on them
    int PauseMs = 150;          // the wait after each voucher: the printer takes its time between two cuts
};
// Prints the run's vouchers; `show` gets each voucher's text while it prints and an empty text
// after it. The first failure stops the run, its lines left unprinted: the printer's message.
std::optional<QString> PrintVouchers(TDatabase& db, devices::TMp2032& printer, const TVoucherRun& run,
                                     const cadVendaMercadoDados::TSetting& company,
                                     const std::function<void(const QString&)>& show);

// A pass of the receipt or the tickets as it printed: its text, and the error of `print` (empty:
// delivered, the pass's ticket lines then marked printed).
struct TPrintedPass {
    QString Text;
    QString Error;
};
TPrintedPass PrintPass(TDatabase& db, int sale, cadVendaMercadoPlanos::TReceiptPass pass, const QString& orderNote,
                       const QDateTime& now, const std::function<QString(const print::TReceipt&)>& print);

} // namespace cadVendaMercadoFichas
