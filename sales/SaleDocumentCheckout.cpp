/*
 * Runs the checkout's updates on VENDA and VENDAITEM straight in SQL, without a loaded
 * TSaleDocument; of these only the claim tells its caller whether a row matched.
 */
#include "sales/SaleDocumentCheckout.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "sales/SaleDocumentTotals.h"

namespace SaleDocumentSave {

bool ClaimForCheckout(TDatabase& db, int sale, bool unpaidOnly)
{
    const QString unpaid =
        unpaidOnly ? QStringLiteral(" and (forma_pagamento is null or forma_pagamento='')") : QString();
    // Setting BO_ORCAMENTO to itself still counts as an update of the row, so the count tells
    // whether the sale exists and passes the payment test.
    return data::CachedExecCount(
               db, QStringLiteral("update venda set bo_orcamento=bo_orcamento where nota_fiscal=?") + unpaid, {sale}) >
           0;
}

void DropInterest(TDatabase& db, int sale)
{
    data::CachedExec(db, QStringLiteral("update vendaitem set juros=0 where nota_fiscal=?"), {sale});
    // The header keeps an interest total of its own, so zeroing the lines alone would leave the
    // old sum there.
    SaleDocument::StoreTotals(db, sale, SaleDocument::TTotalsWrite().Set(SaleDocument::TTotal::TotalJuros, {}));
}

void SellerFromLines(TDatabase& db, int sale)
{
    data::CachedExec(db,
                     QStringLiteral("update venda set cod_funcionario=(select first 1 vendaitem.cod_funcionario from "
                                    "vendaitem where "
                                    "vendaitem.nota_fiscal=venda.nota_fiscal and vendaitem.qtdecancelada is null and "
                                    "vendaitem.cod_funcionario>0) where nota_fiscal=?"),
                     {sale});
}

void MarkTableSales(TDatabase& db, int table, int except)
{
    data::CachedExec(db,
                     QStringLiteral("update venda set venda_usoucartao='S' where excluido is null and nota_mesa=? and "
                                    "venda_usoucartao is null and nota_fiscal<>?"),
                     {table, except});
}

void AddPaidQuantity(TDatabase& db, int sale, int item, double quantity, const QVariant& receipt)
{
    // Null plus a number is null in SQL, hence the COALESCE: from null, payments of 2 and 1.5 make
    // 3.5. The receipt is replaced, so the line names the last one.
    data::CachedExec(db,
                     QStringLiteral("update vendaitem set qtde_paga=coalesce(qtde_paga,0)+?, "
                                    "recto_codigo=? where nota_fiscal=? and cod_vendaitem=?"),
                     {quantity, receipt, sale, item});
}

} // namespace SaleDocumentSave
