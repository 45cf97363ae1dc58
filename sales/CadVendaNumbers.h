#pragma once
// The document numbers read from the database: the highest sale number in use (sales, returns and
// service orders, outside the company's blocked range), the proposal from GEN_NF_ID, the rental
// sequence, the next quote number and the definitive draw of a new sale's number.

#include <QString>
#include <QVariant>

#include <optional>

class TDataSet;
class TDatabase;

namespace CadVendaNumbers {

// The blocked range of the company row: active when the lower bound is filled.
struct TBlockedRange {
    QVariant Lower; // EMPRESA_BLOQNF1
    QVariant Upper; // EMPRESA_BLOQNF2
    bool Active() const { return !Lower.isNull() && !Lower.toString().trimmed().isEmpty(); }
};

// From the company row's texts: an empty upper bound blocks the lower one alone.
TBlockedRange BlockedRange(const QString& lower, const QString& upper);

qint64 HighestSaleNumber(TDatabase& db, const TBlockedRange& range);
// The current value of GEN_NF_ID plus one, without advancing it.
qint64 ProposedSaleNumber(TDatabase& db);
// The highest NF among live rental invoices plus one.
qint64 NextRentalNumber(TDatabase& db);
// The highest NR_ORCAMENTO among outgoing documents, excluded ones included, plus one.
qint64 ProposedQuoteNumber(TDatabase& db);
// The definitive quote number: the highest NR_ORCAMENTO of live outgoing documents plus one.
qint64 DefinitiveQuoteNumber(TDatabase& db);
// Draws the next sale number from GEN_NF_ID (each call a different number, whatever the station).
qint64 DrawSaleNumber(TDatabase& db);

// An open form's number another document (of the customer, when one is given) already carries.
bool QuoteNumberTaken(TDatabase& db, const QVariant& quote, const QVariant& customer, const QVariant& sale);

// Where a number typed into a new document is looked for, and the text telling it is in use.
enum class TTypedNumber { Sale, OpenForm, Purchase };
// A purchase's number, an open form's (BO_ORCAMENTO "S") or a closed sale's.
TTypedNumber TypedNumberKind(bool outgoing, bool openForm);
TTypedNumber TypedNumberKind(const TDataSet& header);
// The number the header holds now (an open form's number before its own); none when it has none.
std::optional<int> HeldNumber(const TDataSet& header);
QString TypedNumberTakenText(TTypedNumber kind, const QString& business);
// Another document already carries the typed number: a closed sale, another live open form than
// `sale`, or a purchase of the supplier (none when no supplier is chosen).
bool TypedNumberTaken(TDatabase& db, TTypedNumber kind, const QString& typed, const QVariant& sale,
                      const QString& supplier);

// The sale number proposed while a sale (BO_ORCAMENTO "N") is edited: a typed number stays as
// it is; otherwise the proposal is the highest number in use plus one, and an exit or a return
// takes a rental's next number, or the proposal of GEN_NF_ID when it has none yet.
struct TProposta {
    // The header's columns and the company's blocked range from their rows.
    static TProposta FromRows(const TDataSet* header, const TDataSet* empresa);
    QString Orcamento, EntradaSaida, Devolucao, Locacao, Nf; // BO_ORCAMENTO ... BO_LOCACAO, NF
    TBlockedRange Bloqueio;
    bool Digitado = false;     // the number was typed
    QString AoEntrar, Proximo; // the typed number when its edit was entered; the last proposal
};
struct TSequencia {
    bool Segue = false; // false: nothing changes
    QString Proximo;    // the proposal the screen keeps
    QVariant Nf;        // the NF to write; null: it stays
};
TSequencia Sequencia(TDatabase& db, const TProposta& p);

// The key of the user's pending stay document (the lowest when several match), -1 when none.
int PendingStayDocument(TDatabase& db, int userCode);
// The same for the user's CODIGO as the user's row holds it; -1 when no user is logged.
int PendingStayDocument(TDatabase& db, const QString& userCode);

} // namespace CadVendaNumbers
