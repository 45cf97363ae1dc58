/*
 * Opens a checked-out stay or parking entry again and moves a sale to another customer, each by
 * filling a TKindSale with just the columns to change and passing it to StoreKindSale, whose
 * positive result is reported as success. No transaction is started here.
 */
#include "services/stays/SaleDocumentStays.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "sales/SaleDocumentKindSale.h"

namespace SaleDocumentSave {

bool ReopenStay(TDatabase& db, int sale)
{
    const QVariantList header =
        data::CachedRow(db, QStringLiteral("SELECT NOTA_DT_ENTRADA FROM VENDA WHERE NOTA_FISCAL = ?"), {sale});
    if (header.isEmpty()) return false;
    const QVariant saida =
        db.QueryValue(QStringLiteral("SELECT FIRST 1 VENDAITEM_DT_RETIRAR FROM VENDAITEM WHERE NOTA_FISCAL = ? AND "
                                     "VENDAITEM_DT_RETIRAR IS NOT NULL ORDER BY COD_VENDAITEM DESC"),
                      {sale});
    // A null that still carries the date-time type, used for each moment cleared below.
    const QVariant noMoment(QMetaType(QMetaType::QDateTime));
    TKindSale open;
    open.Sale = sale;
    // The arrival goes back to DT_VENDA; the departure expected is the last line's, if any.
    open.Header = {{QStringLiteral("BO_ORCAMENTO"), QStringLiteral("S")},
                   {QStringLiteral("STATUS_NOTA"), QStringLiteral("ORÇAMENTO")},
                   {QStringLiteral("DT_VENDA"), header.value(0).isNull() ? noMoment : header.value(0)},
                   {QStringLiteral("FORMA_PAGAMENTO"), QVariant(QMetaType(QMetaType::QString))},
                   {QStringLiteral("NOTA_FORMAPGTO"), QVariant(QMetaType(QMetaType::QString))},
                   {QStringLiteral("NOTA_DT_ENTRADA"), saida.isNull() || !saida.isValid() ? noMoment : saida}};
    const QVariant last =
        db.QueryValue(QStringLiteral("SELECT MAX(COD_VENDAITEM) FROM VENDAITEM WHERE NOTA_FISCAL = ?"), {sale});
    // MAX over no lines yields null; the header alone is then reopened.
    if (last.isValid() && !last.isNull()) {
        SaleLines::TLineEdit e = LineByKey(sale, last.toInt());
        e.Columns = {{QStringLiteral("FIM"), noMoment}};
        open.LineEdits << e;
    }
    return StoreKindSale(db, open) > 0;
}

// Lines and dates stay as they are.
bool ReopenParking(TDatabase& db, int sale)
{
    TKindSale open;
    open.Sale = sale;
    open.Header = {{QStringLiteral("BO_ORCAMENTO"), QStringLiteral("S")},
                   {QStringLiteral("STATUS_NOTA"), QStringLiteral("ORÇAMENTO")},
                   {QStringLiteral("FORMA_PAGAMENTO"), QVariant(QMetaType(QMetaType::QString))}};
    return StoreKindSale(db, open) > 0;
}

bool ChangeCustomer(TDatabase& db, int sale, int customer)
{
    TKindSale change;
    change.Sale = sale;
    change.Header = {{QStringLiteral("COD_CLIENTE"), customer}};
    return StoreKindSale(db, change) > 0;
}

} // namespace SaleDocumentSave
