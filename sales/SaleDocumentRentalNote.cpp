#include "sales/SaleDocumentRentalNote.h"

#include "platform/data/DBTables.h"
#include "sales/CadVendaNumbers.h"

namespace SaleDocumentSave {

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

namespace {

int NewQuote(TDatabase& db, const TRentalNote& n)
{
    const qint64 quote = CadVendaNumbers::DefinitiveQuoteNumber(db);
    const qint64 nf = CadVendaNumbers::DrawSaleNumber(db);
    return db
        .QueryValue(
            QStringLiteral(
                "insert into VENDA (COD_CLIENTE, DT_VENDA, BO_ORCAMENTO, TOT_ITENS, TOTAL_BRUTO, TOTAL_DESCONTO, "
                "TOTAL_LIQUIDO, TOTAL_JUROS, PC_DESCONTO, VL_ENTRADA, NR_PARCELAS, PC_JUROS, NR_ORCAMENTO, "
                "COD_DEPARTAMENTO, NF, FRETE, STATUS_NOTA, ENTRADA_SAIDA, STATUS, TIPO_NOTA, USUARIO_CODIGO, "
                "NOTA_VL_OUTRAS_DESP, NOTA_VL_IPI, NOTA_TOT_REC_PARCIAL, NOTA_BC_ICMS, NOTA_VL_ICMS, "
                "NOTA_BC_ICMS_SUBST, NOTA_VL_ICMS_SUBST, NOTA_VL_FRETE, NOTA_VL_SEGURO, DESCONTO_PRODUTOS, "
                "DESCONTO_SERVICO, PCDESCONTO_SERVICO) values (?, ?, 'S', 0, 0, 0, 0, 0, 0, 0, 1, '0', ?, ?, ?, "
                "'1 - POR CONTA DO DESTINATÁRIO/REMETENTE', 'ORÇAMENTO', 'SAÍDA', 'NORMAL', 'NORMAL', ?, 0, 0, 0, 0, "
                "0, 0, 0, 0, 0, 0, 0, 0) returning NOTA_FISCAL"),
            {n.Customer, n.Now, quote, n.Department ? QVariant(n.Department) : QVariant(), nf, n.User})
        .toInt();
}

} // namespace

TRentalNoteResult StoreRentalNote(TDatabase& db, const TRentalNote& n)
{
    TTransactionGuard guard(&db, QStringLiteral("nota da locação"));
    TRentalNoteResult r;
    r.Target = RentalNoteTarget(db, n.User);
    if (r.Target <= 0) {
        r.Target = NewQuote(db, n);
        r.New = true;
    }
    // Every statement names the target: no other sale changes.
    db.ExecSQL(QStringLiteral("update venda set venda.dt_venda=?, venda.nota_sonfe='S', venda.cod_cliente=? where "
                              "venda.nota_fiscal=?"),
               {n.Now, n.Customer, r.Target});
    for (const TRentalNoteLine& l : n.Lines) {
        db.ExecSQL(
            QStringLiteral("insert into VENDAITEM (NOTA_FISCAL, COD_PRODUTO, QTDE, VL_BRUTO, VL_VENDIDO, VL_UNIT, "
                           "VL_CUSTO, SERVICO, COD_CFOP, TIPOVENDAITEM, INICIO, CST, UNIDADE, VENDAITEM_OS, "
                           "VENDAITEM_LETRA, DESCONTO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 'PRODUTO', ?, '102', ?, ?, "
                           "?, 0)"),
            {r.Target, l.Product, l.Quantity, l.Value.ToDouble(), l.Value.ToDouble(), l.UnitPrice, l.Cost, l.Text,
             l.Cfop, n.Now, l.Unit, l.Order, l.Letter});
        if (r.New)
            db.ExecSQL(QStringLiteral("update venda set venda.cod_cfop=? where venda.nota_fiscal=?"),
                       {l.Cfop, r.Target});
    }
    db.ExecSQL(QStringLiteral("update venda set venda.total_bruto=(select coalesce(sum(i.vl_vendido),0)+"
                              "coalesce(sum(i.desconto),0) from vendaitem i where i.nota_fiscal=venda.nota_fiscal "
                              "and i.qtdecancelada is null), "
                              "venda.total_liquido=(select coalesce(sum(i.vl_vendido),0) from vendaitem i where "
                              "i.nota_fiscal=venda.nota_fiscal and i.qtdecancelada is null) "
                              "where venda.nota_fiscal=?"),
               {r.Target});
    db.ExecSQL(QStringLiteral("update venda set venda.nota_tot_restante=venda.total_liquido-"
                              "coalesce(venda.nota_tot_rec_parcial,0) where venda.nota_fiscal=?"),
               {r.Target});
    guard.Commit();
    return r;
}

} // namespace SaleDocumentSave
