#pragma once
// A stay or parking entry opened again after its check-out, and a sale handed to another
// customer: only the sale's own columns and lines. Its money rows go through finance/MoneyRows
// in the caller's transaction.

class TDatabase;

namespace SaleDocumentSave {

// A hotel stay open again: BO_ORCAMENTO 'S', STATUS_NOTA 'ORÇAMENTO', the arrival (NOTA_DT_ENTRADA)
// back in DT_VENDA, the payment cleared, the expected departure from the VENDAITEM_DT_RETIRAR of
// its highest line that has one, and FIM cleared on its highest line. Returns whether the sale
// exists.
bool ReopenStay(TDatabase& db, int sale);
// A parking entry open again: BO_ORCAMENTO 'S', STATUS_NOTA 'ORÇAMENTO', FORMA_PAGAMENTO cleared.
bool ReopenParking(TDatabase& db, int sale);
// The sale's COD_CLIENTE. Returns whether the sale exists.
bool ChangeCustomer(TDatabase& db, int sale, int customer);

} // namespace SaleDocumentSave
