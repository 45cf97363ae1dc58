/*
 * Asks the database for a single row, so the answer depends on whether one exists and not on how
 * many lines are open.
 */
#include "consoles/browser/PesqVendaEncerra.h"

#include "platform/data/DBTables.h"

namespace PesqVendaEncerra {

bool CacambasNaoRetiradas(TDatabase& db, int cliente)
{
    return db
        .QueryValue(
            QStringLiteral("SELECT FIRST 1 1 FROM VENDAITEM JOIN VENDA ON (VENDA.NOTA_FISCAL = VENDAITEM.NOTA_FISCAL) "
                           "WHERE VENDAITEM.FIM IS NULL AND VENDA.COD_CLIENTE = ? AND VENDA.BO_ORCAMENTO = 'S'"),
            {cliente})
        .isValid();
}

} // namespace PesqVendaEncerra
