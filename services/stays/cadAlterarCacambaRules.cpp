/*
 * Moves a rental line to another container and, in the same transaction, rewrites the occupied
 * flag of the unit it left and of the unit it took. The line's product is read before and after
 * the change, because the change overwrites it.
 */
#include "services/stays/cadAlterarCacambaRules.h"

#include "platform/data/DBTables.h"
#include "services/stays/StayModel.h"

#include <QVariant>

namespace cadAlterarCacambaRules {

bool Altera(TDatabase& db, const RentalDrivers::TContainerChange& c)
{
    TTransactionGuard guard(&db, QStringLiteral("ALTERA_CACAMBA_OCUPACAO"));
    const QVariant antigo =
        db.QueryValue(QStringLiteral("SELECT COD_PRODUTO FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
                      {c.Line.Sale, c.Line.Item});
    // Leaves before the commit, so no occupancy is touched when the change is refused.
    if (!RentalDrivers::ChangeContainer(db, c)) return false;
    const QVariant novo =
        db.QueryValue(QStringLiteral("SELECT COD_PRODUTO FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
                      {c.Line.Sale, c.Line.Item});
    // As a delivery does: the unit left is freed and the unit taken occupied, by the rule.
    for (const QVariant& p : {antigo, novo}) {
        // A line that had no product has no unit to free.
        if (p.isNull()) continue;
        const int produto = p.toInt();
        // PROD_APTO > 0 leaves products without a unit number alone. If both reads give the same
        // product, the second pass just writes the same flag again.
        db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = ? WHERE COD_PRODUTO = ? AND PROD_APTO > 0"),
                   {StayModel::IsOccupied(db, produto) ? QStringLiteral("S") : QStringLiteral("N"), produto});
    }
    guard.Commit();
    return true;
}

} // namespace cadAlterarCacambaRules
