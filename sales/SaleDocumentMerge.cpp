/*
 * Two updates of VENDA that work in sequence: MarkChosen puts the merge code in cod_unificando,
 * and MarkMerged finds its rows by that column.
 */
#include "sales/SaleDocumentMerge.h"

#include "platform/data/DBTables.h"

namespace SaleDocumentMerge {

void MarkChosen(TDatabase& db, int sale, const QVariant& code)
{
    db.ExecSQL(QStringLiteral("update venda set venda.cod_unificando=? where venda.nota_fiscal=?"),
               {code.isNull() ? QVariant(QMetaType(QMetaType::Int)) : code, sale});
}

void MarkMerged(TDatabase& db, int code)
{
    // The code is bound twice, as the new value and as the filter; cod_unificando itself keeps it.
    db.ExecSQL(
        QStringLiteral(
            "update venda set venda.cod_unifica=? where venda.cod_unificando=? and venda.nfe_transmitida is null"),
        {code, code});
}

} // namespace SaleDocumentMerge
