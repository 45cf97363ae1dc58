#pragma once
// The entry date of the entered documents, filled where it was never given: the fiscal book
// declares an entered document at its entry date.

class TDatabase;

namespace SaleDocumentSave {

// Every entry document (ENTRADA_SAIDA 'ENTRADA') without NOTA_DT_ENTRADA takes its DT_VENDA, in one
// statement. Returns the number of documents changed.
int FillMissingEntryDates(TDatabase& db);

} // namespace SaleDocumentSave
