#pragma once
// The document numbers read from the database: the highest sale number in use (sales, returns and
// service orders, outside the company's blocked range), the proposal from GEN_NF_ID, the rental
// sequence, the next quote number and the definitive draw of a new sale's number.

#include <QString>
#include <QVariant>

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
QString TypedNumberTakenText(TTypedNumber kind, const QString& business);
// Another document already carries the typed number: a closed sale, another live open form than
// `sale`, or a purchase of the supplier (none when no supplier is chosen).
bool TypedNumberTaken(TDatabase& db, TTypedNumber kind, const QString& typed, const QVariant& sale,
                      const QString& supplier);

// The key of the user's pending stay document (the lowest when several match), -1 when none.
int PendingStayDocument(TDatabase& db, int userCode);

} // namespace CadVendaNumbers
