#pragma once
// What the point of sale does with a whole bill beside its lines: a change of its kind, its number
// and name once a customer is identified, the merge of another open bill into it, the closing
// signals of other registers, the cancellation's slip, and where the focus goes after a table
// operation or a cancel. Each takes the database and plain values and returns what the screen
// writes or shows; none reads a widget.

#include "platform/rtl/DateUtils.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoRulesCampos.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

class TDatabase;

namespace cadVendaMercadoRules {
enum class TLoadFocus;
}

namespace cadVendaMercadoConta {

using TColumns = QList<std::pair<QString, QVariant>>;

// A change of the sale's kind to the group's `position`: an empty table sale is not kept, and a
// sale that leaves the house needs its date and its delivery number. Nothing but the letter
// while the screen starts up, when the group only shows the loaded sale.
struct TKindChange {
    TColumns Columns; // in order
    bool Discard = false;
    bool Number = false;
};
TKindChange KindChange(int position, bool startingUp, double total, bool dated, rtl::TDateTime now, bool numberWanted);

// The columns that name a bill just identified: its number among the identified bills when it
// changes (by name also when the bill has none, `table`), then the customer's name and code.
TColumns IdentifiedBillColumns(bool byFingerprint, std::optional<int> table, int number, int code, const QString& name);

// The newest open bill of the comanda (byComanda) or customer `key` other than `current`, merged
// into `current`: first this register's closing signals for both bills, so that the other
// stations leave them, then `pause`, then the merge in its one transaction; what the screen
// finds the merged bill by (the walk-in customer `consumer` is no one). None, with nothing
// signalled or written, when there is no other open bill. Throws, the merge rolled back, when it
// fails.
std::optional<cadVendaMercadoRules::TMergeReload> MergeOpenBill(TDatabase& db, bool byComanda, qint64 key, int current,
                                                                int cash, int consumer,
                                                                const std::function<void()>& pause);

// The closing signals after `lastId` (see ReadSignals); none when they cannot be read now, which
// the next signal tries again.
std::optional<cadVendaMercadoDados::TSignals> SignalsSeen(TDatabase& db, int lastId, int sale, int ownCash);

// The slip of a cancelled sale: on the station's NFC-e printer (ECF_IMPRESSORA_NFCE), led by its
// margin (ECF_MARGEM_ESQ + 1 blanks). None when nothing was cancelled, no reason was asked for or
// the station prints no receipts.
struct TCancelSlip {
    QString Printer;
    QString Margin;
};
std::optional<TCancelSlip> CancelSlip(bool cancelled, const QString& reason,
                                      const cadVendaMercadoDados::TSetting& station);

// Whether the drawer opens after a slip: not when the fiscal printer opens it (ECF_GAVETAFISCAL
// "S"). The screen asks once the slip printed and its failure was told.
bool OpensDrawer(const cadVendaMercadoDados::TSetting& station);

// Where the focus goes after a table operation: to what the operator must still fill in.
cadVendaMercadoRules::TLoadFocus TablesFocus(bool entryShown, bool onlyTables, bool tableEmpty, bool sellerWanted);

// Where the focus goes once a sale is cancelled: nowhere while the header is hidden, else as
// FocusAfterCancel decides (the code, the table or the seller field).
cadVendaMercadoRules::TLoadFocus CancelledSaleFocus(bool headerShown, bool codeFirst, bool tableEnabled,
                                                    bool sellerEnabled, bool onlyTables, bool tableEmpty);

} // namespace cadVendaMercadoConta
