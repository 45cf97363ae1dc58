/*
 * Checks a rental sale before its goods are copied to a note, and builds that note in memory
 * without writing to the database. ChecaNota looks at the whole sale, while NotaDaLinha takes one
 * selected item and passes each row through UnitarioNota, CfopNota and OsNota. NotaDaLinha filters
 * more strictly than ChecaNota, so a sale that passes the check can still give a note with no
 * lines.
 */
#include "consoles/browser/PesqVendaNota.h"

#include "consoles/browser/PesqVendaLocacao.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"

namespace PesqVendaLocacao {

namespace {

// The kinds of product that are never goods of a note.
const char* kNaoMercadoria = "coalesce(p.prod_tipoitem,'') not in ('SERVIÇO','LOCAÇÃO','APARTAMENTO')";

} // namespace

// The state picks the prefix and the kind of goods the last digit: "PRODUTO ACABADO" sold from SP
// to PR gives "6.10" + "1" = 6.101.
QString CfopNota(const QString& tipoItem, const QString& ufCliente, const QString& ufEmpresa)
{
    const bool propria =
        tipoItem == QLatin1String("PRODUTO EM PROCESSO") || tipoItem == QLatin1String("PRODUTO ACABADO");
    // Trimmed on both sides so that padding does not make equal states differ.
    const bool fora = ufCliente.trimmed() != ufEmpresa.trimmed();
    return QString(fora ? QStringLiteral("6.10") : QStringLiteral("5.10")) + (propria ? u'1' : u'2');
}

double UnitarioNota(rtl::Currency valor, double qtde)
{
    // 100.00 over 3 gives 33.3333; a zero or negative quantity gives 0 instead of a division.
    return qtde > 0 ? rtl::RoundDecimals(valor.ToDouble() / qtde, 4) : 0;
}

QPair<QVariant, QVariant> OsNota(const QString& numero)
{
    const QPair<QString, QString> s = SeparaOs(numero);
    const QString os = s.first.trimmed(), letra = s.second.trimmed();
    // An empty part becomes a null variant, so a missing order number stays distinct from order 0.
    return {os.isEmpty() ? QVariant() : QVariant(os.toLongLong()), letra.isEmpty() ? QVariant() : QVariant(letra)};
}

QString ChecaNota(TDatabase& db, int venda)
{
    // One row is enough, because the customer belongs to the sale and is the same on each item.
    // The coalesce in the filter keeps products without a kind, which a plain `not in` would drop
    // on null.
    const QVariantList r = data::CachedRow(
        db,
        QStringLiteral("select first 1 v.cod_cliente, i.cod_produto from vendaitem i join venda v on v.nota_fiscal = "
                       "i.nota_fiscal join produtos p on p.cod_produto = i.cod_produto where i.nota_fiscal = ? and "
                       "i.cod_produto > 0 and ") +
            QString::fromUtf8(kNaoMercadoria),
        {venda});
    // Goods are tested first, so a sale lacking both goods and customer reports the goods.
    if (r.isEmpty() || r.value(1).isNull()) return QString::fromUtf8(MsgSemProdutos);
    if (r.value(0).isNull() || r.value(0).toInt() <= 0) return QString::fromUtf8(MsgSemCliente);
    return {};
}

SaleDocumentSave::TRentalNote NotaDaLinha(TDatabase& db, const TLinhaLocacao& l)
{
    SaleDocumentSave::TRentalNote n;
    const QVariantList c = data::CachedRow(
        db,
        QStringLiteral("select v.cod_cliente, c.cod_estado from venda v left join clientes c on c.cod_cliente = "
                       "v.cod_cliente where v.nota_fiscal = ?"),
        {l.Referencia});
    // If the sale is not found the list is empty, and value() then yields customer 0 and an empty
    // state.
    n.Customer = c.value(0).toInt();
    const QString ufCliente = c.value(1).toString();
    const QString ufEmpresa = data::CachedValue(db, QStringLiteral("select first 1 estado from empresa")).toString();
    const QPair<QVariant, QVariant> os = OsNota(l.NotaFiscal);
    for (const QVariantList& r : data::CachedRows(
             db,
             QStringLiteral("select i.cod_produto, i.qtde, i.vl_vendido, p.unidade, p.prod_tipoitem, p.custo, "
                            "p.nome_produto from vendaitem i join produtos p on p.cod_produto = i.cod_produto where "
                            "i.nota_fiscal = ? and i.cod_vendaitem = ? and i.cod_produto > 0 and i.vl_vendido > 0 and "
                            "i.qtde > 0 and i.vl_unit > 0 and i.qtdecancelada is null and ") +
                 QString::fromUtf8(kNaoMercadoria),
             {l.Referencia, l.Item})) {
        SaleDocumentSave::TRentalNoteLine x;
        x.Product = r.value(0).toInt();
        x.Quantity = r.value(1).toDouble();
        x.Value = rtl::Currency(r.value(2).toDouble());
        // Derived from the value sold, not from vl_unit, which the statement only requires to be
        // positive: 250.00 for 4 gives 62.5.
        x.UnitPrice = UnitarioNota(x.Value, x.Quantity);
        x.Unit = r.value(3).toString();
        x.Cfop = CfopNota(r.value(4).toString(), ufCliente, ufEmpresa);
        x.Cost = r.value(5).toDouble();
        x.Text = r.value(6).toString();
        x.Order = os.first;
        x.Letter = os.second;
        n.Lines << x;
    }
    return n;
}

} // namespace PesqVendaLocacao
