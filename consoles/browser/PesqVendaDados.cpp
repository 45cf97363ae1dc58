/*
 * Prepares the browser's searches and makes two small writes on a sale. Prepara and Formata stand
 * on either side of the caller's opening of the query: the statement goes in before, the display
 * formats after. Each of the two writers opens its own transaction and commits as its last
 * database step.
 */
#include "consoles/browser/PesqVendaDados.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/Currency.h"
#include "sales/SaleDocumentMarks.h"
#include "sales/SaleDocumentTotals.h"


namespace PesqVendaDados {

void Formata(TDataSet& resultado, PesqVendaRules::TModo modo)
{
    for (const auto& [campo, formato] : PesqVendaRules::FormatosCampos(modo))
        if (TField* f = resultado.FindField(campo)) f->DisplayFormat = formato;
}

void Prepara(TQuery& q, const PesqVendaRules::TPesquisa& pesquisa)
{
    q.Close();
    q.SQL.Clear();
    for (const QString& line : pesquisa.Linhas) q.SQL.Add(line);
    // Comes after the whole text is in, since the parameters are looked up by the names in it.
    for (const auto& [name, value] : pesquisa.Parametros) q.ParamByName(name).SetValue(value);
}

bool RetotalizaParcial(TDatabase& db, int notaFiscal)
{
    TTransactionGuard guard(&db, QStringLiteral("RetotalizaParcial"));
    // Each column is coalesced on its own, so one null does not void the row. With no instalment
    // the sum is null and reads as 0.
    const rtl::Currency recebido =
        db.QueryValue(QStringLiteral("select sum(coalesce(vl_rec_dinheiro,0)+coalesce(vl_rec_banco,0)+"
                                     "coalesce(vl_cartao_credito,0)+coalesce(vl_rec_cheque,0)-"
                                     "coalesce(vl_troco_dinheiro,0)-coalesce(vl_troco_banco,0)-"
                                     "coalesce(vl_troco_cheque,0)) from receber "
                                     "where receber.status='PARCIAL' and receber.nota_fiscal=?"),
                      {notaFiscal})
            .toDouble();
    const rtl::Currency gravado =
        db.QueryValue(QStringLiteral("select coalesce(nota_tot_rec_parcial,0) from venda where nota_fiscal=?"),
                      {notaFiscal})
            .toDouble();
    // Received 100 less 10 change gives 90: a stored 90 leaves without writing, a stored 80 is
    // replaced.
    if (recebido == gravado) return false;
    SaleDocument::StoreTotals(
        db, notaFiscal,
        SaleDocument::TTotalsWrite().Set(SaleDocument::TTotal::NotaTotRecParcial, recebido).RemainderFollowsNet());
    guard.Commit();
    return true;
}

void MarcaLocacaoExcluida(TDatabase& db, int notaFiscal, int usuario, int autorizou, const QDateTime& quando)
{
    TTransactionGuard guard(&db, QStringLiteral("MarcaLocacaoExcluida"));
    SaleDocumentMarks::MarkRentalExcluded(db, notaFiscal, usuario, autorizou, quando);
    guard.Commit();
}

} // namespace PesqVendaDados
