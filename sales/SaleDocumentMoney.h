#pragma once
// The money rows of a sale document's save: the receivable instalments (RECEBER) and the payables
// (PARCELAS_PAGAR) the screen keeps in its cache until the save, and the old cash, bank and cheque
// rows of an altered sale. The screen collects its cached rows before the save's transaction
// (Collect); the save writes them through finance/MoneyRows inside it, in the order the screen
// kept them (the drops first, then the rows as they stand).

#include "money/MoneyRows.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <vector>

class TDatabase;
struct TPendingChange;

namespace SaleDocumentMoney {

// Columns and their values, as a row holds them.
using TColumnValues = QList<QPair<QString, QVariant>>;

enum class TStep { Add, Change, Drop };

struct TReceivableStep {
    TStep Step = TStep::Add;
    int Key = 0;                   // REC_CODIGO
    MoneyRows::TReceivable Row;    // Add: the new instalment
    MoneyRows::TSettlement Change; // Change: the columns that changed
    // Change and Drop: the row as it was read; one changed since by another station is refused.
    TColumnValues Read;
};

struct TPayableStep {
    TStep Step = TStep::Add;
    int Key = 0;                // CD_CONTASPAGAR
    MoneyRows::TPayable Row;    // Add
    MoneyRows::TColumns Change; // Change
    TColumnValues Read;
};

struct TMoney {
    std::vector<TReceivableStep> Receivables;
    std::vector<TPayableStep> Payables;
    // The document holds payables: they take its number (NF; NOTAFISCAL too on an entry).
    bool PayablesHeld = false;
    QVariant EntryNumber; // an entry's number as the supplier's document gives it (VENDA.NF_ENTRADA)
};

// The pending changes of the screen's RECEBER and PARCELAS_PAGAR rows as typed rows.
std::vector<TReceivableStep> Receivables(const std::vector<TPendingChange>& pending);
std::vector<TPayableStep> Payables(const std::vector<TPendingChange>& pending);

// Inside the caller's transaction: the instalments, then the payables, then the payables' number
// (`number`: the exit's VENDA.NF once the definitive one is drawn; an entry's is EntryNumber).
// A row changed or gone since it was read raises EUpdateConflict.
void Write(TDatabase& db, int document, const TMoney& money, bool exit, const QVariant& number);

// The old cash, bank and cheque rows of an altered sale, deleted: refused with
// MoneyRows::ELocked, deleting nothing, inside the cash lock or an account's lock.
void DropOldMovements(TDatabase& db, int document);

} // namespace SaleDocumentMoney
