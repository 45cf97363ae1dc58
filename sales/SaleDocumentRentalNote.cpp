/*
 * Puts a rental's lines on a quote of the user and returns which sale received them. A suitable
 * open quote is reused, otherwise a new numbered one is made; header, lines and totals are then
 * written in one transaction, committed at the end.
 */
#include "sales/SaleDocumentRentalNote.h"

#include "platform/data/DBTables.h"
#include "sales/SaleDocumentOrders.h"

namespace SaleDocumentSave {

// The user's highest-numbered quote that is not excluded and has no line with a withdrawal type or
// a container number. Without one the result is 0, which StoreRentalNote takes as the order to
// create a document.
int RentalNoteTarget(TDatabase& db, int user)
{
    return db
        .QueryValue(QStringLiteral("select first 1 v.nota_fiscal from venda v where v.bo_orcamento='S' and "
                                   "v.status_nota='ORÇAMENTO' and v.usuario_codigo=? and coalesce(v.excluido,'')='' "
                                   "and v.nota_fiscal>0 and not exists (select 1 from vendaitem i where "
                                   "i.nota_fiscal=v.nota_fiscal and (i.vendaitem_tipo_retirada is not null or "
                                   "i.vendaitem_nr_cacamba is not null)) order by v.nota_fiscal desc"),
                    {user})
        .toInt();
}

TRentalNoteResult StoreRentalNote(TDatabase& db, const TRentalNote& n)
{
    TTransactionGuard guard(&db, QStringLiteral("nota da locação"));
    TRentalNoteResult r;
    r.Target = RentalNoteTarget(db, n.User);
    if (r.Target <= 0) {
        r.Target = NewNumberedDocument(db, n.Customer, n.Now, n.Department ? QVariant(n.Department) : QVariant(),
                                       n.User, true);
        r.New = true;
    }
    // Every statement names the target: no other sale changes.
    db.ExecSQL(QStringLiteral("update venda set venda.dt_venda=?, venda.nota_sonfe='S', venda.cod_cliente=? where "
                              "venda.nota_fiscal=?"),
               {n.Now, n.Customer, r.Target});
    // The line's value goes to both VL_BRUTO and VL_VENDIDO, with DESCONTO 0, so gross and sold
    // amounts start equal.
    for (const TRentalNoteLine& l : n.Lines) {
        db.ExecSQL(
            QStringLiteral("insert into VENDAITEM (NOTA_FISCAL, COD_PRODUTO, QTDE, VL_BRUTO, VL_VENDIDO, VL_UNIT, "
                           "VL_CUSTO, SERVICO, COD_CFOP, TIPOVENDAITEM, INICIO, CST, UNIDADE, VENDAITEM_OS, "
                           "VENDAITEM_LETRA, DESCONTO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 'PRODUTO', ?, '102', ?, ?, "
                           "?, 0)"),
            {r.Target, l.Product, l.Quantity, l.Value.ToDouble(), l.Value.ToDouble(), l.UnitPrice, l.Cost, l.Text,
             l.Cfop, n.Now, l.Unit, l.Order, l.Letter});
        // A new document takes its COD_CFOP from its lines, and with several lines the last one's
        // stays. A reused quote keeps its own.
        if (r.New)
            db.ExecSQL(QStringLiteral("update venda set venda.cod_cfop=? where venda.nota_fiscal=?"),
                       {l.Cfop, r.Target});
    }
    // Runs after the inserts, so that the new lines are there to be totalled, and before the
    // commit.
    StoreLineTotals(db, r.Target);
    guard.Commit();
    return r;
}

} // namespace SaleDocumentSave
