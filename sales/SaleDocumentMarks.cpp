/*
 * Writes small state changes on a stored sale in VENDA and keeps the partial delivery rows of its
 * lines in CAD_ENTREGAPARC. The sale marks find their row by NOTA_FISCAL alone, while the delivery
 * functions need the sale and the line together. AddPartialDelivery makes the rows that the time,
 * form and removal functions later act on, for a whole line at once.
 */
#include "sales/SaleDocumentMarks.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"

namespace SaleDocumentMarks {

int StoreDeliveryState(TDatabase& db, int sale, const QVariant& state)
{
    return data::CachedExecCount(db, QStringLiteral("UPDATE VENDA SET ENTREGUE = ? WHERE NOTA_FISCAL = ?"),
                                 {state, sale});
}

void StoreApproval(TDatabase& db, int sale, bool approved)
{
    db.ExecSQL(QStringLiteral("UPDATE VENDA SET VENDA_APROVADO = ? WHERE NOTA_FISCAL = ?"),
               {approved ? QStringLiteral("S") : QStringLiteral("N"), sale});
}

void MarkRentalExcluded(TDatabase& db, int sale, int user, int authorised, const QDateTime& when)
{
    // The sale's row stays in the table; only the flag, the two users and the time tell that it
    // was excluded.
    db.ExecSQL(QStringLiteral("update venda set venda.excluido='S', venda.usuario_cancelou=?, "
                              "venda.usuario_autorizou=?, venda.nota_dtexclusao=? where venda.nota_fiscal=?"),
               {user, authorised, when, sale});
}

void StorePartialDeliveryTime(TDatabase& db, int sale, int item, const QDateTime& when)
{
    // A line delivered in several parts has several rows, and all of them get this same time.
    db.ExecSQL(QStringLiteral("update cad_entregaparc set entregaparc_dtentrega=? where cad_entregaparc.nota_fiscal=? "
                              "and cad_entregaparc.cod_vendaitem=?"),
               {when, sale, item});
}

void StorePartialDeliveryForm(TDatabase& db, int sale, int item, const QVariant& os, const QVariant& letter)
{
    db.ExecSQL(QStringLiteral("update cad_entregaparc set os=?, letra=? where cad_entregaparc.nota_fiscal=? "
                              "and cad_entregaparc.cod_vendaitem=?"),
               {os, letter, sale, item});
}

void AddPartialDelivery(TDatabase& db, const TPartialDelivery& p)
{
    // Lets a real value through unchanged and turns an invalid or null one into a null of type
    // Int, so the parameter still has a type when it has no value.
    const auto code = [](const QVariant& v) {
        return v.isValid() && !v.isNull() ? v : QVariant(QMetaType(QMetaType::Int));
    };
    // The values follow the order of the column list, so a new column needs its place in both.
    // Driver 0 becomes an invalid QVariant and then, through `code`, a null; driver 7 is stored as
    // 7.
    data::CachedExec(db,
                     QStringLiteral("INSERT INTO CAD_ENTREGAPARC (ENTREGAPARC_QTDE, NOTA_FISCAL, COD_VENDAITEM, "
                                    "DEPOSITO_CODIGO, COD_FUNCIONARIO, VEIC_CODIGO, OS, LETRA, ENTREGAPARC_DTENTREGA, "
                                    "ENTREGAPARC_ENTREGUEPARA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {p.Quantity, p.Sale, p.Item, code(p.Depot), code(p.Driver > 0 ? QVariant(p.Driver) : QVariant()),
                      code(p.Vehicle >= 1 ? QVariant(p.Vehicle) : QVariant()), code(p.Os),
                      p.Letter.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(p.Letter),
                      p.When.isNull() ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(p.When), p.DeliveredTo});
}

int RemovePartialDeliveries(TDatabase& db, int sale, int item)
{
    return data::CachedExecCount(
        db, QStringLiteral("DELETE FROM CAD_ENTREGAPARC WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"), {sale, item});
}

} // namespace SaleDocumentMarks
