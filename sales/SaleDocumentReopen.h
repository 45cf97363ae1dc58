#pragma once
// A closed sale opened again: the undo of its closing from the sales browser. Only the sale's own
// columns; its money rows go through finance/MoneyRows in the caller's transaction.

class TDatabase;

namespace SaleDocumentSave {

enum class TReopen {
    Fechamento, // "Desfazer Fechamento": BO_ORCAMENTO null, USUARIO_ENCERROU and FORMA_PAGAMENTO cleared
    Mesa        // "(NOVO) Voltar como mesa": back to an open table bill, BO_ORCAMENTO ''
};
// STATUS_NOTA 'ORÇAMENTO PDV' in both. Returns whether the sale exists.
bool Reopen(TDatabase& db, int sale, TReopen kind);

// The sale handed to another user (USUARIO_CODIGO); its money rows move with it through
// finance/MoneyRows in the caller's transaction. Returns whether the sale exists.
bool ChangeUser(TDatabase& db, int sale, int user);

} // namespace SaleDocumentSave
