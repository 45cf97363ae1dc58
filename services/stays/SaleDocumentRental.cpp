#include "services/stays/SaleDocumentRental.h"

#include "platform/data/DBTables.h"

namespace SaleDocumentSave {

bool CloseRentalDelivered(TDatabase& db, int sale, int user)
{
    return db.ExecSQL(
               QStringLiteral("UPDATE VENDA SET USUARIO_ENCERROU = ?, STATUS_NOTA = 'VENDA', BO_ORCAMENTO = 'N', "
                              "NF = NR_ORCAMENTO WHERE NOTA_FISCAL = ?"),
               {user, sale}) > 0;
}

bool ReopenRental(TDatabase& db, int sale)
{
    return db.ExecSQL(
               QStringLiteral("UPDATE VENDA SET STATUS_NOTA = 'ORÇAMENTO', BO_ORCAMENTO = 'S' WHERE NOTA_FISCAL = ?"),
               {sale}) > 0;
}

} // namespace SaleDocumentSave
