/*
 * Single-statement updates that reopen a closed sale or hand it to another user; the count of rows
 * changed tells the caller whether the sale exists.
 */
#include "sales/SaleDocumentReopen.h"

#include "platform/data/DBTables.h"

namespace SaleDocumentSave {

bool Reopen(TDatabase& db, int sale, TReopen kind)
{
    // The statements hold the accented 'ORÇAMENTO PDV', so they are decoded as UTF-8 below. The
    // two kinds leave BO_ORCAMENTO different, null or an empty string, and USUARIO_ENCERROU is
    // cleared in the first alone.
    const char* sql = kind == TReopen::Fechamento
                          ? "UPDATE VENDA SET BO_ORCAMENTO = NULL, USUARIO_ENCERROU = NULL, FORMA_PAGAMENTO = NULL, "
                            "STATUS_NOTA = 'ORÇAMENTO PDV' WHERE NOTA_FISCAL = ?"
                          : "UPDATE VENDA SET FORMA_PAGAMENTO = NULL, BO_ORCAMENTO = '', STATUS_NOTA = 'ORÇAMENTO PDV' "
                            "WHERE NOTA_FISCAL = ?";
    return db.ExecSQL(QString::fromUtf8(sql), {sale}) > 0;
}

bool ChangeUser(TDatabase& db, int sale, int user)
{
    return db.ExecSQL(QStringLiteral("UPDATE VENDA SET USUARIO_CODIGO = ? WHERE NOTA_FISCAL = ?"), {user, sale}) > 0;
}

} // namespace SaleDocumentSave
