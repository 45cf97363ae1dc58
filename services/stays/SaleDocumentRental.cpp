/*
 * Switches a rental's sale between open quote and closed sale by writing a few header columns
 * through StoreKindSale; lines and totals are not part of either write.
 */
#include "services/stays/SaleDocumentRental.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "sales/SaleDocumentKindSale.h"

namespace SaleDocumentSave {

bool CloseRentalDelivered(TDatabase& db, int sale, int user)
{
    const QVariantList quote =
        data::CachedRow(db, QStringLiteral("SELECT NR_ORCAMENTO FROM VENDA WHERE NOTA_FISCAL = ?"), {sale});
    // Only a missing sale stops here; a sale whose NR_ORCAMENTO is null goes on and gets a null
    // NF.
    if (quote.isEmpty()) return false;
    TKindSale k;
    k.Sale = sale;
    k.Header = {{QStringLiteral("USUARIO_ENCERROU"), user},
                {QStringLiteral("STATUS_NOTA"), QStringLiteral("VENDA")},
                {QStringLiteral("BO_ORCAMENTO"), QStringLiteral("N")},
                {QStringLiteral("NF"), quote.value(0)}};
    return StoreKindSale(db, k) > 0;
}

bool ReopenRental(TDatabase& db, int sale)
{
    TKindSale k;
    k.Sale = sale;
    // NF and USUARIO_ENCERROU are not sent, so reopening leaves them as the closing wrote them.
    k.Header = {{QStringLiteral("STATUS_NOTA"), QStringLiteral("ORÇAMENTO")},
                {QStringLiteral("BO_ORCAMENTO"), QStringLiteral("S")}};
    return StoreKindSale(db, k) > 0;
}

} // namespace SaleDocumentSave
