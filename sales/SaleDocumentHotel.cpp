#include "sales/SaleDocumentHotel.h"

#include "platform/data/DBTables.h"

#include <QString>

namespace SaleDocumentSave {

void MoveRoomLine(TDatabase& db, const TRoomMove& m)
{
    TTransactionGuard tx(&db, QStringLiteral("troca de apartamento"));
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET COD_PRODUTO = ? WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
               {m.ToProduct, m.Sale, m.Line});
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET SERVICO = ? WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
               {QStringLiteral("APTO %1").arg(m.ToRoom, 3, 10, QLatin1Char('0')), m.Sale, m.Line});
    db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'N' WHERE PROD_APTO = ?"), {m.FromRoom});
    db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'S' WHERE PROD_APTO = ?"), {m.ToRoom});
    tx.Commit();
}

} // namespace SaleDocumentSave
