#pragma once
// A container rental's sale closed at once when its goods were delivered at no charge, and opened
// again when that delivery is undone: only the sale's own columns, in the caller's transaction.

class TDatabase;

namespace SaleDocumentSave {

// The rental closed into a sale by `user`: USUARIO_ENCERROU, STATUS_NOTA 'VENDA', BO_ORCAMENTO
// 'N' and NF its quote number (NR_ORCAMENTO). Returns whether the sale exists.
bool CloseRentalDelivered(TDatabase& db, int sale, int user);
// The rental open again: STATUS_NOTA 'ORÇAMENTO', BO_ORCAMENTO 'S'. Returns whether the sale exists.
bool ReopenRental(TDatabase& db, int sale);

} // namespace SaleDocumentSave
