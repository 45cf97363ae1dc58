/*
 * Turns the parts of a service order or a machine rental into lines of a sale or quote. Both
 * exports take the same path inside one transaction: find the open document or create one, refresh
 * its header, delete the lines of the earlier export, insert the parts and store the totals. The
 * order number kept in VENDAITEM_OS ties the lines to their source and is what a repeated export
 * searches by. Totals are summed from the stored lines, so they have to come after the inserts.
 */
#include "sales/SaleDocumentOrders.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "sales/CadVendaNumbers.h"
#include "sales/SaleDocumentTotals.h"
#include "sales/SaleLines.h"

#include <QVariant>

namespace SaleDocumentSave {

// max() returns null when nothing matches, which toInt turns into 0. The coalesce calls matter
// because a comparison with a null column is not true in SQL: without them a sale whose
// nfse_transmitida is null would be passed over.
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

// A part sold at 90.00 after a discount of 10.00 has a gross of 100.00.
rtl::Currency PartGross(const TOrderPart& p) { return p.Value + p.Discount; }

// The price is taken before the discount: a gross of 100.00 over a quantity of 3 gives 33.3333. A
// quantity of zero or less gives 0 instead of dividing.
double PartUnitPrice(const TOrderPart& p)
{
    return p.Quantity > 0 ? rtl::RoundDecimals(PartGross(p).ToDouble() / p.Quantity, 4) : 0;
}

// Draws two numbers, one for NR_ORCAMENTO and one for NF, and starts the document with zero totals
// and one instalment. The placeholders are mixed with literals in the values list, so a new column
// must be placed at the same position in both lists. It opens no transaction itself; the two
// exports below call it inside theirs.
int NewNumberedDocument(TDatabase& db, int customer, const QDateTime& now, const QVariant& department, int user,
                        bool quote)
{
    const qint64 number = CadVendaNumbers::DefinitiveQuoteNumber(db);
    const qint64 nf = CadVendaNumbers::DrawSaleNumber(db);
    const int sale =
        db.QueryValue(
              QStringLiteral(
                  "insert into VENDA (COD_CLIENTE, DT_VENDA, BO_ORCAMENTO, TOT_ITENS, TOTAL_BRUTO, TOTAL_DESCONTO, "
                  "TOTAL_JUROS, PC_DESCONTO, VL_ENTRADA, NR_PARCELAS, PC_JUROS, NR_ORCAMENTO, "
                  "COD_DEPARTAMENTO, NF, FRETE, STATUS_NOTA, ENTRADA_SAIDA, STATUS, TIPO_NOTA, USUARIO_CODIGO, "
                  "NOTA_VL_OUTRAS_DESP, NOTA_VL_IPI, NOTA_TOT_REC_PARCIAL, NOTA_BC_ICMS, NOTA_VL_ICMS, "
                  "NOTA_BC_ICMS_SUBST, NOTA_VL_ICMS_SUBST, NOTA_VL_FRETE, NOTA_VL_SEGURO, DESCONTO_PRODUTOS, "
                  "DESCONTO_SERVICO, PCDESCONTO_SERVICO, FORMA_PAGAMENTO) values (?, ?, ?, 0, 0, 0, 0, 0, 0, 1, "
                  "'0', ?, ?, ?, '1 - POR CONTA DO DESTINATÁRIO/REMETENTE', ?, 'SAÍDA', 'NORMAL', 'NORMAL', ?, "
                  "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?) returning NOTA_FISCAL"),
              {customer, now, quote ? QStringLiteral("S") : QStringLiteral("N"), number, department, nf,
               quote ? QStringLiteral("ORÇAMENTO") : QStringLiteral("VENDA"), user,
               quote ? QVariant() : QVariant(QStringLiteral("NÃO GERAR COBRANÇA"))})
            .toInt();
    // TOTAL_LIQUIDO is not among the inserted columns; it is written through StoreTotals, like the
    // totals stored later.
    SaleDocument::StoreTotals(db, sale, SaleDocument::TTotalsWrite().Set(SaleDocument::TTotal::TotalLiquido, {}));
    return sale;
}

namespace {

// The parts as lines of `sale` (which ends with the CFOP of its last line), then its totals.
void WriteParts(TDatabase& db, int sale, const QList<TOrderPart>& parts, const QDateTime& now, int order,
                const QVariant& letter)
{
    for (const TOrderPart& p : parts) {
        // Set before each insert, so the header carries the same CFOP as the line being added.
        // Parts with 5102 and then 5405 leave the sale at 5405.
        db.ExecSQL(QStringLiteral("update venda set venda.cod_cfop=? where venda.nota_fiscal=?"), {p.Cfop, sale});
        SaleLines::TNewLine l;
        l.Sale = sale;
        l.Product = p.Product;
        l.Qtde = p.Quantity;
        // VlBruto is before the discount and VlVendido after it. StoreLineTotals relies on this,
        // adding DESCONTO back to VL_VENDIDO to get the gross.
        l.VlBruto = PartGross(p);
        l.VlVendido = p.Value;
        l.VlUnit = PartUnitPrice(p);
        l.VlCusto = p.Cost;
        l.Servico = p.Text;
        l.Cfop = p.Cfop;
        l.Tipovendaitem = QStringLiteral("PRODUTO");
        l.Inicio = now;
        l.Cst = p.Cst;
        l.Unidade = p.Unit;
        l.Desconto = p.Discount;
        // These two columns mark where the line came from. PendingOrderSale finds an exported sale
        // by the first, and StoreRentalQuote deletes by both.
        l.Columns = {{QStringLiteral("VENDAITEM_OS"), order}, {QStringLiteral("VENDAITEM_LETRA"), letter}};
        SaleLines::InsertLine(db, l);
    }
    StoreLineTotals(db, sale);
}

} // namespace

// Live lines sold at 90.00 and 50.00 with discounts of 10.00 and 0 give a net of 140.00 and a
// gross of 150.00. A line with any value in QTDECANCELADA is left out, and a sale with no live
// line gets zeros.
void StoreLineTotals(TDatabase& db, int sale)
{
    // The live lines' sold values are the net; with their discounts back, the gross.
    const QVariantList sums =
        data::CachedRow(db,
                        QStringLiteral("select coalesce(sum(vl_vendido),0), coalesce(sum(desconto),0) "
                                       "from vendaitem where nota_fiscal=? and qtdecancelada is null"),
                        {sale});
    const rtl::Currency sold(sums.value(0).toDouble()), discount(sums.value(1).toDouble());
    SaleDocument::StoreTotals(db, sale,
                              SaleDocument::TTotalsWrite()
                                  .Set(SaleDocument::TTotal::TotalBruto, sold + discount)
                                  .Set(SaleDocument::TTotal::TotalLiquido, sold)
                                  .RemainderFollowsNet());
}

int StoreOrderExport(TDatabase& db, const TOrderExport& e)
{
    if (e.Parts.isEmpty()) return 0;
    TTransactionGuard guard(&db, QStringLiteral("exportar OS ") + QString::number(e.Order));
    // The search runs inside the transaction, and only when it finds nothing are new numbers
    // drawn.
    int sale = PendingOrderSale(db, e.Order);
    if (sale <= 0) sale = NewNumberedDocument(db, e.Customer, e.Now, e.Department, e.User, false);
    db.ExecSQL(QStringLiteral("update venda set venda.dt_venda=?, venda.cod_cliente=? where venda.nota_fiscal=?"),
               {e.Now, e.Customer, sale});
    // The register of the station that exported it, as every sale of the sale screen carries.
    if (e.Station > 0)
        db.ExecSQL(QStringLiteral("update venda set venda.ecf_codigo=? where venda.nota_fiscal=?"), {e.Station, sale});
    // All lines of the sale go, whatever their VENDAITEM_OS, so afterwards it holds exactly the
    // parts given.
    db.ExecSQL(QStringLiteral("delete from vendaitem where vendaitem.nota_fiscal=?"), {sale});
    WriteParts(db, sale, e.Parts, e.Now, e.Order, QVariant());
    guard.Commit();
    return sale;
}

// The search does not look at the rental, so products of several rentals of one customer can
// gather in the same quote of this user.
int OpenRentalQuote(TDatabase& db, int user, int customer)
{
    return db
        .QueryValue(QStringLiteral("select max(v.nota_fiscal) from venda v where v.bo_orcamento='S' and "
                                   "v.status_nota='ORÇAMENTO' and v.usuario_codigo=? and v.excluido is null and "
                                   "v.cod_cliente=?"),
                    {user, customer})
        .toInt();
}

int StoreRentalQuote(TDatabase& db, const TRentalQuote& q)
{
    if (q.Parts.isEmpty()) return 0;
    const QString letter = q.Letter.trimmed();
    // A blank letter is stored as null, and the delete below must be given the same value to find
    // those lines again.
    const QVariant letterValue = letter.isEmpty() ? QVariant() : QVariant(letter);
    TTransactionGuard guard(&db, QStringLiteral("produtos da locação %1%2 no orçamento").arg(q.FormNumber).arg(letter));
    int quote = OpenRentalQuote(db, q.User, q.Customer);
    if (quote <= 0) quote = NewNumberedDocument(db, q.Customer, q.Now, q.Department, q.User, true);
    db.ExecSQL(QStringLiteral("update venda set venda.dt_venda=?, venda.nota_sonfe='S', venda.cod_cliente=?, "
                              "venda.usuario_codigo=? where venda.nota_fiscal=?"),
               {q.Now, q.Customer, q.User, quote});
    // A second export replaces this rental's lines instead of adding them again.
    db.ExecSQL(QStringLiteral("delete from vendaitem where vendaitem.nota_fiscal=? and vendaitem.vendaitem_os=? and "
                              "vendaitem.vendaitem_letra is not distinct from ?"),
               {quote, q.FormNumber, letterValue});
    // Only this rental's lines are replaced, but the totals stored at the end cover every live
    // line of the quote, those of other rentals included.
    WriteParts(db, quote, q.Parts, q.Now, q.FormNumber, letterValue);
    db.ExecSQL(QStringLiteral("update venda set venda.nota_sonfe='S' where venda.nota_fiscal=?"), {quote});
    guard.Commit();
    return quote;
}

} // namespace SaleDocumentSave
