#include "sales/SaleDocumentOrders.h"

#include "platform/data/DBTables.h"
#include "sales/CadVendaNumbers.h"

namespace SaleDocumentSave {

int PendingOrderSale(TDatabase& db, int order)
{
    return db
        .QueryValue(QStringLiteral("select max(v.nota_fiscal) from venda v where v.bo_orcamento='N' and "
                                   "v.status_nota='VENDA' and coalesce(v.excluido,'')='' and "
                                   "coalesce(v.nota_chave_nfe,'')='' and coalesce(v.nfse_transmitida,'')<>'SIM' and "
                                   "exists (select 1 from vendaitem i where i.nota_fiscal=v.nota_fiscal and "
                                   "i.vendaitem_os=?)"),
                    {order})
        .toInt();
}

rtl::Currency PartGross(const TOrderPart& p) { return p.Value + p.Discount; }

double PartUnitPrice(const TOrderPart& p)
{
    return p.Quantity > 0 ? rtl::RoundDecimals(PartGross(p).ToDouble() / p.Quantity, 4) : 0;
}

namespace {

int NewSale(TDatabase& db, const TOrderExport& e)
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
                "DESCONTO_SERVICO, PCDESCONTO_SERVICO, FORMA_PAGAMENTO) values (?, ?, 'N', 0, 0, 0, 0, 0, 0, 0, 1, "
                "'0', ?, ?, ?, '1 - POR CONTA DO DESTINATÁRIO/REMETENTE', 'VENDA', 'SAÍDA', 'NORMAL', 'NORMAL', ?, "
                "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'NÃO GERAR COBRANÇA') returning NOTA_FISCAL"),
            {e.Customer, e.Now, quote, e.Department, nf, e.User})
        .toInt();
}

} // namespace

int StoreOrderExport(TDatabase& db, const TOrderExport& e)
{
    if (e.Parts.isEmpty()) return 0;
    TTransactionGuard guard(&db, QStringLiteral("exportar OS ") + QString::number(e.Order));
    int sale = PendingOrderSale(db, e.Order);
    if (sale <= 0) sale = NewSale(db, e);
    db.ExecSQL(QStringLiteral("update venda set venda.dt_venda=?, venda.cod_cliente=? where venda.nota_fiscal=?"),
               {e.Now, e.Customer, sale});
    db.ExecSQL(QStringLiteral("delete from vendaitem where vendaitem.nota_fiscal=?"), {sale});
    for (const TOrderPart& p : e.Parts) {
        // The sale ends with the CFOP of its last line.
        db.ExecSQL(QStringLiteral("update venda set venda.cod_cfop=? where venda.nota_fiscal=?"), {p.Cfop, sale});
        db.ExecSQL(
            QStringLiteral("insert into VENDAITEM (NOTA_FISCAL, COD_PRODUTO, QTDE, VL_BRUTO, VL_VENDIDO, "
                           "VL_UNIT, VL_CUSTO, SERVICO, COD_CFOP, TIPOVENDAITEM, INICIO, CST, UNIDADE, "
                           "VENDAITEM_OS, DESCONTO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 'PRODUTO', ?, ?, ?, ?, ?)"),
            {sale, p.Product, p.Quantity, PartGross(p).ToDouble(), p.Value.ToDouble(), PartUnitPrice(p), p.Cost, p.Text,
             p.Cfop, e.Now, p.Cst, p.Unit, e.Order, p.Discount.ToDouble()});
    }
    db.ExecSQL(QStringLiteral("update venda set venda.total_bruto=(select coalesce(sum(i.vl_vendido),0)+"
                              "coalesce(sum(i.desconto),0) from vendaitem i where i.nota_fiscal=venda.nota_fiscal "
                              "and i.qtdecancelada is null), "
                              "venda.total_liquido=(select coalesce(sum(i.vl_vendido),0) from vendaitem i where "
                              "i.nota_fiscal=venda.nota_fiscal and i.qtdecancelada is null) "
                              "where venda.nota_fiscal=?"),
               {sale});
    db.ExecSQL(QStringLiteral("update venda set venda.nota_tot_restante=venda.total_liquido-"
                              "coalesce(venda.nota_tot_rec_parcial,0) where venda.nota_fiscal=?"),
               {sale});
    guard.Commit();
    return sale;
}

} // namespace SaleDocumentSave
