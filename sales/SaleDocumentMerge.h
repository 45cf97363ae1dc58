#pragma once
// The marks of several documents merged into one for a single invoice: a document chosen for a
// merge carries the merge's code while it is being chosen (COD_UNIFICANDO), and the chosen ones
// that were not transmitted carry it as merged (COD_UNIFICA) once the merged document is written.
// Each inside the caller's transaction.

#include <QVariant>

class TDatabase;

namespace SaleDocumentMerge {

// The document chosen for the merge `code`, or no longer chosen (a null code).
void MarkChosen(TDatabase& db, int sale, const QVariant& code);

// Every document chosen for the merge `code` whose NF-e was not transmitted is merged by it.
void MarkMerged(TDatabase& db, int code);

} // namespace SaleDocumentMerge
