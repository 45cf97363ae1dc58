#include "sales/SaleLinesExchange.h"

#include "platform/data/DBTables.h"

namespace SaleLines {

void ExchangeLines(TDatabase& db, const QVariant& document, const QVariant& a, const QVariant& b)
{
    TTransactionGuard guard(&db, QStringLiteral("mover linha"));
    // Each table from the fixed list; a key goes through its negative so that no two rows share one.
    for (const char* table : {"VENDAITEM", "CAD_VENDAITEMCOMPL", "CAD_ODONTOGRAMA", "CAD_ROUPAS", "CAD_ENTREGAPARC"}) {
        const QString base = QStringLiteral("update %1 set cod_vendaitem=? where nota_fiscal=? and cod_vendaitem=?")
                                 .arg(QLatin1String(table));
        db.ExecSQL(base, {-a.toLongLong(), document, a});
        db.ExecSQL(base, {-b.toLongLong(), document, b});
        db.ExecSQL(base, {b, document, -a.toLongLong()});
        db.ExecSQL(base, {a, document, -b.toLongLong()});
    }
    guard.Commit();
}

} // namespace SaleLines
