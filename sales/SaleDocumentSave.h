#pragma once
// Saving a sale document (a sale, a purchase, a quote, a stay) in one transaction that commits
// whole or rolls back whole: the customer's flag and credit, the old cash rows of an altered sale,
// the definitive number, the stock reversal and posting, the partial receipts, the check-out row,
// the instalments' number and the fiscal quantities. The instalments and payables the screen
// collected before are written here through finance/MoneyRows; the other rows it holds in its
// cached datasets (header, lines and the other details) are written by the screen's writers,
// called inside the transaction at their places; they open no dialog. The
// checks and every question come before, the messages after.

#include "core/DadosEstoque.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleDocumentMoney.h"

#include <QString>
#include <QVariant>
#include <exception>
#include <functional>
#include <optional>

class TDatabase;

namespace SaleDocumentSave {

// What the checks before the save found to write with it.
struct TChecks {
    int ClienteMarcado = -1; // CLI_CLI_SN becomes 'S'
    int ClienteCredito = -1; // a return paid as the customer's credit
    double Credito = 0;
    bool ApagarBaixas = false; // the old cash, bank and cheque rows of an altered sale
};

// The header's numbers once the definitive one is written.
struct TNumbered {
    QString LogNumber; // the number the stock logs carry
    QVariant Nf;       // VENDA.NF, null when the document has none
};

// The screen's writes of its cached rows, in the order the save calls them.
struct TWriters {
    // The header takes its definitive number (none for TNumberSource::None).
    std::function<TNumbered(CadVendaRules::TNumberSource, qint64 number)> Number;
    // Every cached detail but the money rows (Money below).
    std::function<void()> Details;
    // An exit's stored partial receipts, for the header's totals.
    std::function<void(double received)> Receipts;
    // The header (after the stay summary) and what its post changed in the details.
    std::function<void()> Header;
    // Rooms and containers, once the header is stored.
    std::function<void()> AfterHeader;
};

struct TInput {
    int Document = 0; // VENDA.NOTA_FISCAL
    TChecks Checks;
    CadVendaRules::TNumberSource NumberSource = CadVendaRules::TNumberSource::None;
    // A number an earlier failed try of this document drew (0: none); generators do not roll back.
    qint64 DrawnNumber = 0;
    bool Exit = false;
    bool Altered = false;          // a stored document changed: its old stock goes back first
    bool Hotel = false;            // the check-out row of a stay
    bool FiscalQuantities = false; // an entry generating SPED: QT_FISCAL takes QTDE
    bool StockControlled = true;
    DadosEstoque::TStockRequest Stock; // its log text and direction are set by the save
    QVariant Customer;                 // the header's COD_CLIENTE
    int UserCode = 0;
    int Reservation = -1; // CAD_RESERVA row turned into this check-in
    // The instalments and payables the screen collected before the save, written after the details.
    SaleDocumentMoney::TMoney Money;
    TWriters Writers;
};

struct TResult {
    bool Saved = false;
    bool CashDeleted = false;
    bool StockFailure = false;  // the failure came from the stock journal
    qint64 DrawnNumber = 0;     // the number drawn (kept for the next try when not saved)
    std::exception_ptr Failure; // what failed, for the screen's texts and error file
};

TResult Save(TDatabase& db, const TInput& input);

// A document excluded, in one transaction that reads nothing of the screen: a stay's log row
// (hotels and car parks), its dental chart, the NF-e drafts that never reached the tax
// authority (the issuer cleared when none is left), its lines and header marked excluded with
// the users, the moment, the reason and the CFOP, the stock given back once, and a merge in
// progress undone.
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
};
void Exclude(TDatabase& db, const TExclusion& x);

// The sale's NF-e drafts that never reached the tax authority give way to a new one, in one
// transaction: they go, and a sale left without any fiscal note loses its issuer.
void DropNfeDrafts(TDatabase& db, int sale);
// The service invoice (NFS-e) sent for the sale, with its protocol and file; cancelled.
void NfseSent(TDatabase& db, const QVariant& sale, const QString& protocol, const QString& file);
void NfseCancelled(TDatabase& db, const QVariant& sale);

} // namespace SaleDocumentSave
