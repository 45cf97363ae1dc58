#pragma once
// The fiscal book's writes without a form: the staging tables emptied before a run, the stock
// marking of the inventory date, the listing that stages the company's own NF-e and NFC-e
// documents of the period, and the archive walk of the month's XML files.

#include "fiscal/books/sped/cadSpedRules.h"

#include <QString>

#include <functional>

class TDatabase;
namespace dfe {
class TNotasFiscais;
}
namespace rvd {
class TRvdZip;
}

namespace cadSpedStaging {

// "DELETE FROM CAD_SPEDSAIDA170", "DELETE FROM CAD_SPEDSAIDA", the entry date of the entered
// documents that have none, "DELETE FROM CAD_SPEDSAIDA190".
void ClearStaging(TDatabase& db);

// Clears every mark of LOG_PRODUTOS, then marks (LOG_ESTOQUE = 1) each product's row of the largest
// LOG_CODIGO with LOG_DATA up to the limit and LOG_TIPO "FISCAL" (fiscalStock) or "NORMAL", in one
// transaction. Returns the rows marked.
int MarkStock(TDatabase& db, rtl::TDateTime limit, bool fiscalStock);

// One listing of a folder tree: one document numbering, one item numbering, one list of cancelled
// keys and one set of totals for the whole walk. Each document's rows are committed together, so
// a failing document leaves the earlier ones staged.
class TListing {
public:
    TListing(TDatabase& db, dfe::TNotasFiscais& documents);

    QString CompanyCnpj;
    rtl::TDateTime First = 0, Last = 0;
    bool Items = false;    // "Itens da saída": the CAD_SPEDSAIDA170 rows
    bool Recursive = true; // sub-folders whose name ends in ".xml" are listed too

    // Before each entry, with its file name (empty for a folder): shows it, lets the screen breathe and may throw to
    // stop (the cancellation marking still runs).
    std::function<void(const QString& fileName)> OnEntry;
    // After each document that changed the totals.
    std::function<void()> OnTotals;

    // Walks the folder (entering sub-folders whose name ends in ".xml"), stages, then marks the
    // cancelled documents, also when the walk stopped or failed. Returns false when a document
    // could not be staged: CorruptedFile then names it. A file the reader refuses raises its error.
    bool Run(const QString& folder);

    cadSpedRules::TStagingTotals Totals;
    QString CorruptedFile;
    QStringList CancelledKeys;

private:
    void Walk(const QString& folder);
    void StageDocument(const QString& path);
    void MarkCancelled();

    TDatabase& db_;
    dfe::TNotasFiscais& documents_;
    int document_ = 0, item_ = 0;
};

// The accountant's address of a company row (EMPRESA_CONT_EMAIL).
void SaveAccountantEmail(TDatabase& db, int company, const QString& email);

// The month's archive: every "*.xml" file of the folder (and of sub-folders whose name ends in
// ".xml"), an NF-e ("-nfe" in its name) only when its first document's status is 100. onEntry
// runs before each entry as above (an empty name for a folder). A document that cannot be read raises; so does the
// archive.
void AddXmlFiles(const QString& folder, dfe::TNotasFiscais& documents, rvd::TRvdZip& zip,
                 const std::function<void(const QString& fileName)>& onEntry);

} // namespace cadSpedStaging
