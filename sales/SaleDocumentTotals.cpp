#include "sales/SaleDocumentTotals.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "sales/SaleDocument.h"

#include <QRegularExpression>

namespace SaleDocument {

namespace {

QString ColumnName(TTotal c)
{
    switch (c) {
    case TTotal::TotalBruto: return QStringLiteral("TOTAL_BRUTO");
    case TTotal::TotItens: return QStringLiteral("TOT_ITENS");
    case TTotal::DescontoProdutos: return QStringLiteral("DESCONTO_PRODUTOS");
    case TTotal::TotalDesconto: return QStringLiteral("TOTAL_DESCONTO");
    case TTotal::TotalJuros: return QStringLiteral("TOTAL_JUROS");
    case TTotal::TotalServico: return QStringLiteral("TOTAL_SERVICO");
    case TTotal::TotalLiquido: return QStringLiteral("TOTAL_LIQUIDO");
    case TTotal::NotaTotRestante: return QStringLiteral("NOTA_TOT_RESTANTE");
    case TTotal::NotaTotRecParcial: return QStringLiteral("NOTA_TOT_REC_PARCIAL");
    case TTotal::NotaTotalcancelado: return QStringLiteral("NOTA_TOTALCANCELADO");
    }
    return {};
}

// A further column is a plain name of the header, never text that could change the statement.
const QString& CheckedOther(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch()) throw EDatabaseError(QStringLiteral("Coluna inválida: ") + name);
    return name;
}

rtl::Currency MoneyOf(const QVariant& v) { return v.isNull() ? rtl::Currency() : rtl::Currency(v.toDouble()); }

} // namespace

rtl::Currency Net(const TNetParts& p)
{
    return p.Bruto - p.DescontoProdutos + p.IcmsSubst + p.Ipi + p.Frete + p.Seguro + p.OutrasDesp;
}

TNetParts NetParts(const THeader& h, rtl::Currency bruto)
{
    return {bruto,         h.DescontoProdutos, h.NotaVlIcmsSubst, h.NotaVlIpi,
            h.NotaVlFrete, h.NotaVlSeguro,     h.NotaVlOutrasDesp};
}

TTotalsWrite& TTotalsWrite::Set(TTotal column, rtl::Currency value)
{
    Changes.append({column, TKind::Set, value.ToDouble()});
    return *this;
}

TTotalsWrite& TTotalsWrite::Add(TTotal column, rtl::Currency amount)
{
    Changes.append({column, TKind::Add, amount.ToDouble()});
    return *this;
}

TTotalsWrite& TTotalsWrite::SetItems(double items)
{
    Changes.append({TTotal::TotItens, TKind::Set, items});
    return *this;
}

bool TTotalsWrite::SetNamed(const QString& column, const QVariant& value)
{
    for (TTotal c : {TTotal::TotalBruto, TTotal::TotItens, TTotal::DescontoProdutos, TTotal::TotalDesconto,
                     TTotal::TotalJuros, TTotal::TotalServico, TTotal::TotalLiquido, TTotal::NotaTotRestante,
                     TTotal::NotaTotRecParcial, TTotal::NotaTotalcancelado})
        if (ColumnName(c).compare(column, Qt::CaseInsensitive) == 0) {
            Changes.append({c, TKind::Set, value});
            return true;
        }
    return false;
}

TTotalsWrite& TTotalsWrite::NetOfGrossLess(rtl::Currency discount)
{
    Changes.append({TTotal::TotalLiquido, TKind::GrossLess, discount.ToDouble()});
    return *this;
}

TTotalsWrite& TTotalsWrite::AddInterestToNet()
{
    Changes.append({TTotal::TotalLiquido, TKind::PlusInterest, {}});
    return *this;
}

TTotalsWrite& TTotalsWrite::SetColumn(const QString& column, const QVariant& value)
{
    Others.append({CheckedOther(column), value});
    return *this;
}

TTotalsWrite& TTotalsWrite::RemainderFollowsNet()
{
    RemainderFollows = true;
    return *this;
}

QList<std::pair<QString, QVariant>> StoredColumns(const TTotalsWrite& w)
{
    QList<std::pair<QString, QVariant>> c;
    for (const TTotalsWrite::TChange& ch : w.Changes)
        if (ch.Kind == TTotalsWrite::TKind::Set) c.append({ColumnName(ch.Column), ch.Value});
    return c + w.Others;
}

bool StoreTotals(TDatabase& db, int sale, const TTotalsWrite& w)
{
    QStringList sets;
    QVariantList params;
    for (const TTotalsWrite::TChange& c : w.Changes) {
        const QString name = ColumnName(c.Column);
        switch (c.Kind) {
        case TTotalsWrite::TKind::Set: sets << name + QStringLiteral("=?"); break;
        case TTotalsWrite::TKind::Add:
            sets << name + QStringLiteral("=COALESCE(") + name + QStringLiteral(",0)+?");
            break;
        case TTotalsWrite::TKind::GrossLess: sets << name + QStringLiteral("=COALESCE(TOTAL_BRUTO,0)-?"); break;
        case TTotalsWrite::TKind::PlusInterest:
            sets << name + QStringLiteral("=COALESCE(") + name + QStringLiteral(",0)+COALESCE(TOTAL_JUROS,0)");
            continue;
        }
        params << c.Value;
    }
    for (const auto& [column, value] : w.Others) {
        sets << column + QStringLiteral("=?");
        params << value;
    }
    bool found = true;
    if (!sets.isEmpty())
        found = data::CachedExecCount(db,
                                      QStringLiteral("update VENDA set ") + sets.join(QStringLiteral(", ")) +
                                          QStringLiteral(" where NOTA_FISCAL=?"),
                                      params << sale) > 0;
    if (w.RemainderFollows)
        found = data::CachedExecCount(db,
                                      QStringLiteral("update VENDA set NOTA_TOT_RESTANTE=COALESCE(TOTAL_LIQUIDO,0)-"
                                                     "COALESCE(NOTA_TOT_REC_PARCIAL,0) where NOTA_FISCAL=?"),
                                      {sale}) > 0;
    return found;
}

rtl::Currency StoreNetOfHeader(TDatabase& db, int sale, bool grossFromLines)
{
    if (grossFromLines)
        data::CachedExec(db,
                         QStringLiteral("update VENDA set TOTAL_BRUTO=(select COALESCE(SUM(VL_BRUTO),0) from VENDAITEM "
                                        "where VENDAITEM.NOTA_FISCAL=VENDA.NOTA_FISCAL) where NOTA_FISCAL=?"),
                         {sale});
    const QVariantList r = data::CachedRow(db,
                                           QStringLiteral("select TOTAL_BRUTO, DESCONTO_PRODUTOS, NOTA_VL_ICMS_SUBST, "
                                                          "NOTA_VL_IPI, NOTA_VL_FRETE, NOTA_VL_SEGURO, "
                                                          "NOTA_VL_OUTRAS_DESP from VENDA where NOTA_FISCAL=?"),
                                           {sale});
    if (r.isEmpty()) return {};
    const rtl::Currency net = Net({MoneyOf(r.value(0)), MoneyOf(r.value(1)), MoneyOf(r.value(2)), MoneyOf(r.value(3)),
                                   MoneyOf(r.value(4)), MoneyOf(r.value(5)), MoneyOf(r.value(6))});
    StoreTotals(db, sale, TTotalsWrite().Set(TTotal::TotalLiquido, net));
    return net;
}

} // namespace SaleDocument
