/*
 * Copies DT_VENDA into the null entry dates of VENDA in bulk; a row whose DT_VENDA is null stays
 * null.
 */
#include "sales/SaleDocumentEntryDates.h"

#include "platform/data/DBTables.h"

namespace SaleDocumentSave {

int FillMissingEntryDates(TDatabase& db)
{
    return db.ExecSQL(QStringLiteral("UPDATE VENDA SET NOTA_DT_ENTRADA = DT_VENDA WHERE ENTRADA_SAIDA = ? AND "
                                     "NOTA_DT_ENTRADA IS NULL"),
                      {QStringLiteral("ENTRADA")});
}

} // namespace SaleDocumentSave
