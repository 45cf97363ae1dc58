#pragma once
// Saving a sale document (a sale, a purchase, a quote, a stay) in one transaction that commits
// whole or rolls back whole: the customer's flag and credit, the old cash rows of an altered sale,
// the definitive number, the stock reversal, the lines and the other details, the instalments and
// payables (through finance/MoneyRows), the partial receipts, the header, the delivery state, the
// rows a kind of business adds (its registered part, sales/SaleDocumentParts: a stay's check-out and
// rooms), the instalments' number, the fiscal quantities and the stock posting.
// The routine takes the document as the rows the screen changed and the answers its questions
// gave; it reads no widget and no dataset of a screen. The checks and every question come
// before, the messages after.

#include "core/DadosEstoque.h"
#include "platform/data/DB.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleDocumentMoney.h"
#include "sales/SaleDocumentTotals.h"
#include "sales/SaleLines.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <exception>
#include <memory>
#include <optional>
#include <vector>

class TDatabase;

namespace SaleDocumentSave {

// What the questions before the save decided to write with it.
struct TChecks {
    int ClienteMarcado = -1; // CLI_CLI_SN becomes 'S'
    int ClienteCredito = -1; // a return paid as the customer's credit
    double Credito = 0;
    bool ApagarBaixas = false; // the old cash, bank and cheque rows of an altered sale
};
using TAnswers = TChecks;

// The tables of a document whose rows a screen keeps until the save; no other name is written.
// VENDA and VENDAITEM first, then the details in the order the save writes them.
const QStringList& DocumentTables();

// The changed rows of one of those tables, as a dataset hands them over (PendingChanges).
struct TRows {
    QString Table;
    std::vector<TPendingChange> Changes;
};

// Inside the caller's transaction: the rows written (inserts, changes that find the row as it was
// read, deletions), in their order; a VENDAITEM row through the line writes of SaleLines (InsertLine,
// WriteLineEdit). A row changed or gone since it was read raises EUpdateConflict; a table or column
// not of a document is refused.
void WriteRows(TDatabase& db, const TRows& rows);
// The same in a transaction of its own: the screens' datasets over VENDA and VENDAITEM hand their
// writes outside the save to it.
void StoreRows(TDatabase& db, const TRows& rows);
// The header's change as the document holds it for its save: a new header's columns, or the
// columns of a stored one that changed, over the header as it was read. What the sale's edits set
// is typed (the customer, the payment plan, the carrier and the freight); the other columns as
// given, each once. The totals go apart, as the document's typed totals.
struct THeaderEdit {
    bool New = false;
    QList<QPair<QString, QVariant>> Read; // a change: the header as it was read
    std::optional<int> CodCliente, NrParcelas, CodTransportadora;
    std::optional<QString> FormaPagamento, Frete;
    QList<QPair<QString, QVariant>> Columns;
    // Every column written, the typed ones first.
    QList<QPair<QString, QVariant>> Values() const;
};
// The edit from a header row as a screen changed it: the columns named above typed (a null one
// among the others), the rest as given.
THeaderEdit HeaderEditFrom(bool isNew, const QList<QPair<QString, QVariant>>& read,
                           const QList<QPair<QString, QVariant>>& changed);

// A sale's header as the point of sale's screens post it, through its typed edits, in a
// transaction of their own (a savepoint inside an open one): a new sale inserted with its values, a
// change written over the key it read alone, since the line routines update the running totals
// while the screen shows the row. A header gone raises EUpdateConflict; all or nothing is written.
void StoreHeader(TDatabase& db, const QList<THeaderEdit>& edits);
// The typed edits of a header row's posted changes, each change read by its key alone; a deletion
// is refused (a sale is excluded, never deleted).
QList<THeaderEdit> HeaderEditsByKey(const std::vector<TPendingChange>& changes);

// The document as its screen leaves it for the save.
struct TDocument {
    int Document = 0; // VENDA.NOTA_FISCAL
    // The header's change (none when only the save's own columns change) and the header's row as
    // it stands, its changes included.
    std::optional<THeaderEdit> Header;
    QList<QPair<QString, QVariant>> HeaderRow;
    // The header's total columns the screen changed, typed: written through the sale's one write
    // of its totals (SaleDocument::StoreTotals) over the header as read, never as columns of Header.
    SaleDocument::TTotalsWrite Totals;
    // The document's stored lines changed or removed, typed, written first over the lines as read;
    // then its new lines through the one line write of SaleLines; then the other details.
    QList<SaleLines::TLineEdit> LineEdits;
    QList<SaleLines::TNewLine> Lines;
    std::vector<TRows> Details; // the other details (no VENDAITEM), in the order written
    // The instalments and payables, written after the details.
    SaleDocumentMoney::TMoney Money;
    CadVendaRules::TNumberSource NumberSource = CadVendaRules::TNumberSource::None;
    QString NumberColumn = QStringLiteral("NF"); // the column the screen shows as the number: the stock logs carry it
    // A number an earlier failed try of this document drew (0: none); generators do not roll back.
    qint64 DrawnNumber = 0;
    bool Exit = false;
    bool Altered = false;          // a stored document changed: its old stock goes back first
    bool NumberTyped = false;      // the number was typed on the screen
    bool FiscalQuantities = false; // an entry generating SPED: QT_FISCAL takes QTDE
    bool StockControlled = true;
    DadosEstoque::TStockRequest Stock; // its log text and direction are set by the save
    QVariant Customer;                 // the header's COD_CLIENTE
    int UserCode = 0;
    // What the kinds of business add to the save (SaleDocumentParts::Collect), each written by
    // its own registered part.
    std::vector<std::shared_ptr<const SaleDocument::TKindPart>> Kinds;
};

struct TResult {
    bool Saved = false;
    bool CashDeleted = false;
    bool StockFailure = false;  // the failure came from the stock journal
    qint64 DrawnNumber = 0;     // the number drawn (kept for the next try when not saved)
    std::exception_ptr Failure; // what failed, for the screen's texts and error file
    // The header's columns the save set itself (number, partial receipts, delivery state), for
    // the screen's row to show what was stored.
    QList<QPair<QString, QVariant>> Stored;
};

TResult Save(TDatabase& db, const TDocument& document, const TAnswers& answers);

// A document excluded, in one transaction that reads nothing of the screen: a stay's log row
// (hotels and car parks), its dental chart, the NF-e drafts that never reached the tax
// authority (the issuer cleared when none is left), its lines and header marked excluded with
// the users, the moment, the reason and the CFOP, the stock given back once, and a merge in
// progress undone. Whether the document was excluded before is read from its stored row, locked
// for the transaction: the stock and the credit of a document excluded earlier, from this station
// or another, are not given back again (its marks are written again). A row held by another
// station runs the whole transaction again.
struct TExclusion {
    int Document = 0; // VENDA.NOTA_FISCAL
    int User = 0, Authorising = 0;
    QString Reason, Cfop;
    bool StayLog = false; // the stay's rooms logged
    bool CheckIn = false; // the stay is a check-in (BO_ORCAMENTO "S"), else a check-out
    QVariant Customer;    // COD_CLIENTE of the log row
    rtl::Currency Total{};
    std::optional<DadosEstoque::TStockRequest> Stock; // none: already excluded, or no stock kept
    bool UndoMerge = false;                           // the document was being merged into another
    QVariant Merge;                                   // its COD_UNIFICA
    // The customer gets back the credit the document used: its instalments' VL_REC_CREDCLI, and
    // the whole VL_PARCELA of an instalment on the customer's card paid without credit; with
    // CardHoldersOnly only a customer who holds a card (a CARTAO_CODIGO other than 0).
    bool RefundCredit = false;
    bool CardHoldersOnly = false;
};
struct TExcluded {
    bool Before = false;      // the stored row was already excluded: nothing was given back
    rtl::Currency Refunded{}; // the credit given back to the customer
};
TExcluded Exclude(TDatabase& db, const TExclusion& x);
// A payment of the document's instalments dated before `moment`.
bool PaidBefore(TDatabase& db, int document, const QDateTime& moment);
// The credit a document used, as the exclusion gives it back.
rtl::Currency CreditUsed(TDatabase& db, int document);

// The sale's NF-e drafts that never reached the tax authority give way to a new one, in one
// transaction: they go, and a sale left without any fiscal note loses its issuer.
void DropNfeDrafts(TDatabase& db, int sale);
// The service invoice (NFS-e) sent for the sale, with its protocol and file; cancelled.
void NfseSent(TDatabase& db, const QVariant& sale, const QString& protocol, const QString& file);
void NfseCancelled(TDatabase& db, const QVariant& sale);

// The rooms of a stay as its log names them: in order, one list.
QString RoomList(QStringList rooms);

// The sale already has cash, bank or cheque rows: an altered sale's old settlement.
bool HasSettlements(TDatabase& db, const QVariant& sale);

} // namespace SaleDocumentSave
