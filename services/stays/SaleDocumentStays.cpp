#include "services/stays/SaleDocumentStays.h"

#include "platform/data/DBTables.h"

namespace SaleDocumentSave {

bool ReopenStay(TDatabase& db, int sale)
{
    const QVariant saida =
        db.QueryValue(QStringLiteral("SELECT FIRST 1 VENDAITEM_DT_RETIRAR FROM VENDAITEM WHERE NOTA_FISCAL = ? AND "
                                     "VENDAITEM_DT_RETIRAR IS NOT NULL ORDER BY COD_VENDAITEM DESC"),
                      {sale});
    const int n = db.ExecSQL(
        QStringLiteral("UPDATE VENDA SET BO_ORCAMENTO = 'S', STATUS_NOTA = 'ORÇAMENTO', DT_VENDA = NOTA_DT_ENTRADA, "
                       "FORMA_PAGAMENTO = NULL, NOTA_FORMAPGTO = NULL, NOTA_DT_ENTRADA = ? WHERE NOTA_FISCAL = ?"),
        {saida.isNull() ? QVariant(QMetaType(QMetaType::QDateTime)) : saida, sale});
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET FIM = NULL WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = "
                              "(SELECT MAX(COD_VENDAITEM) FROM VENDAITEM WHERE NOTA_FISCAL = ?)"),
               {sale, sale});
    return n > 0;
}

bool ReopenParking(TDatabase& db, int sale)
{
    return db.ExecSQL(
               QStringLiteral("UPDATE VENDA SET BO_ORCAMENTO = 'S', STATUS_NOTA = 'ORÇAMENTO', FORMA_PAGAMENTO = NULL "
                              "WHERE NOTA_FISCAL = ?"),
               {sale}) > 0;
}

bool ChangeCustomer(TDatabase& db, int sale, int customer)
{
    return db.ExecSQL(QStringLiteral("UPDATE VENDA SET COD_CLIENTE = ? WHERE NOTA_FISCAL = ?"), {customer, sale}) > 0;
}

} // namespace SaleDocumentSave
