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

const THeaderTotalsColumn kHeaderTotalsColumns[18] = {
    {"TOT_ITENS", &THeaderTotals::TotItens},
    {"TOTAL_CUSTO", &THeaderTotals::TotalCusto},
    {"DESCONTO_PRODUTOS", &THeaderTotals::DescontoProdutos},
    {"TOTAL_DESCONTO", &THeaderTotals::TotalDesconto},
    {"TOTAL_SERVICO", &THeaderTotals::TotalServico},
    {"DESCONTO_SERVICO", &THeaderTotals::DescontoServico},
    {"TOTAL_BRUTO", &THeaderTotals::TotalBruto},
    {"NOTA_BC_ICMS", &THeaderTotals::BcIcms},
    {"NOTA_VL_ICMS", &THeaderTotals::VlIcms},
    {"NOTA_BC_ICMS_SUBST", &THeaderTotals::BcIcmsSubst},
    {"NOTA_VL_ICMS_SUBST", &THeaderTotals::VlIcmsSubst},
    {"NOTA_VL_IPI", &THeaderTotals::VlIpi},
    {"NOTA_VL_OUTRAS_DESP", &THeaderTotals::VlOutrasDesp},
    {"NOTA_VL_FRETE", &THeaderTotals::VlFrete},
    {"NOTA_VL_SEGURO", &THeaderTotals::VlSeguro},
    {"TOTAL_LIQUIDO", &THeaderTotals::TotalLiquido},
    {"NOTA_TOT_RESTANTE", &THeaderTotals::TotRestante},
    {"NOTA_TOT_REC_PARCIAL", &THeaderTotals::RecParcial},
};

bool IsGoodsLine(const QString& kind)
{
    const QString k = kind.trimmed();
    return k == QLatin1String("PRODUTO") || k == QLatin1String("PRODUTO SEM CADASTRO") || k == QLatin1String("KIT");
}

namespace {
TLineValues Difference(const TLineValues& a, const TLineValues& b)
{
    TLineValues d;
    d.VlBruto = a.VlBruto - b.VlBruto;
    d.Desconto = a.Desconto - b.Desconto;
    d.VlCusto = a.VlCusto - b.VlCusto;
    d.Qtde = a.Qtde - b.Qtde;
    d.BcIcms = a.BcIcms - b.BcIcms;
    d.VlIcms = a.VlIcms - b.VlIcms;
    d.BcIcmsSt = a.BcIcmsSt - b.BcIcmsSt;
    d.VlIcmsSubst = a.VlIcmsSubst - b.VlIcmsSubst;
    d.VlIpi = a.VlIpi - b.VlIpi;
    d.VlOutrasDesp = a.VlOutrasDesp - b.VlOutrasDesp;
    d.VlSeguro = a.VlSeguro - b.VlSeguro;
    d.VlFrete = a.VlFrete - b.VlFrete;
    return d;
}
void MoveTaxes(THeaderTotals& t, const TLineValues& line, int sign)
{
    const TLineValues v = sign < 0 ? Difference(TLineValues(), line) : line;
    t.TotItens += v.Qtde;
    t.TotalCusto += v.VlCusto;
    t.TotalBruto += v.VlBruto;
    t.BcIcms += v.BcIcms;
    t.VlIcms += v.VlIcms;
    t.BcIcmsSubst += v.BcIcmsSt;
    t.VlIcmsSubst += v.VlIcmsSubst;
    t.VlIpi += v.VlIpi;
    t.VlOutrasDesp += v.VlOutrasDesp;
    t.VlFrete += v.VlFrete;
    t.VlSeguro += v.VlSeguro;
}
void ClampSubstitution(THeaderTotals& t)
{
    if (t.VlIcmsSubst < 0) t.VlIcmsSubst = 0;
    if (t.BcIcmsSubst < 0) t.BcIcmsSubst = 0;
}
} // namespace

void LineInserted(THeaderTotals& t, const TLineValues& v, bool service)
{
    MoveTaxes(t, v, 1);
    t.DescontoProdutos += v.Desconto;
    if (service) {
        t.TotalServico += v.VlBruto;
        t.DescontoServico += v.Desconto;
    } else {
        t.TotalDesconto += v.Desconto;
    }
    RecomputeNet(t);
}

void LineChanged(THeaderTotals& t, const TLineValues& before, const TLineValues& after, bool service)
{
    const TLineValues d = Difference(after, before);
    MoveTaxes(t, d, 1);
    t.DescontoProdutos += d.Desconto;
    if (service) t.TotalServico += d.VlBruto;
    RecomputeNet(t);
}

void LineRemoved(THeaderTotals& t, const TLineValues& before, bool service)
{
    if (service) t.TotalServico -= before.VlBruto;
    MoveTaxes(t, before, -1);
    t.DescontoProdutos -= before.Desconto;
    t.TotalDesconto = t.DescontoProdutos;
    ClampSubstitution(t);
    RecomputeNet(t);
}

void LineCancelled(THeaderTotals& t, const TLineValues& before, bool service)
{
    if (before.Desconto != rtl::Currency()) {
        t.DescontoProdutos -= before.Desconto;
        t.TotalDesconto = t.DescontoProdutos;
    }
    if (service) {
        t.DescontoServico -= before.Desconto;
        t.TotalServico -= before.VlBruto;
    }
    MoveTaxes(t, before, -1);
    ClampSubstitution(t);
    RecomputeNet(t);
}

void RecomputeNet(THeaderTotals& t)
{
    t.TotalLiquido = SaleDocument::Net(
        {t.TotalBruto, t.DescontoProdutos, t.VlIcmsSubst, t.VlIpi, t.VlFrete, t.VlSeguro, t.VlOutrasDesp});
    t.TotRestante = t.TotalLiquido - t.RecParcial;
}

QVariant DiscountPercent(const THeaderTotals& t)
{
    const rtl::Currency base = t.TotalBruto - t.TotalServico;
    if (base <= 0) return QVariant();
    return rtl::RoundCents(t.TotalDesconto.ToDouble() * 100.0 / base.ToDouble());
}

QVariant ServiceDiscountPercent(const THeaderTotals& t)
{
    if (t.TotalServico <= 0) return QVariant();
    return rtl::RoundCents(t.DescontoServico.ToDouble() * 100.0 / t.TotalServico.ToDouble());
}

TResumTotals Resum(const std::vector<TResumLine>& activeLines, rtl::Currency notaTotRecParcial)
{
    // Summed in fixed point, so that the totals are the exact sums of the stored line values.
    using C = rtl::Currency;
    // Quantities are summed as four-decimal values too, so that the item count has no binary tail.
    C itens;
    TResumTotals t;
    for (auto it = activeLines.rbegin(); it != activeLines.rend(); ++it) {
        const TResumLine& l = *it;
        t.DescontoProdutos += l.Desconto;
        itens += C(l.Qtde);
        t.TotalCusto += l.VlCusto;
        if (!IsGoodsLine(l.Tipo)) t.TotalServico += l.VlVendido;
        t.TotalBruto += l.VlBruto;
        t.NotaBcIcms += l.BcIcms;
        t.NotaVlIcms += l.VlIcms;
        t.NotaBcIcmsSubst += l.BcIcmsSt;
        t.NotaVlIcmsSubst += l.VlIcmsSubst;
        t.NotaVlIpi += l.VlIpi;
        t.NotaVlOutrasDesp += l.VlOutrasDesp;
        t.NotaVlSeguro += l.VlSeguro;
        t.NotaVlFrete += l.VlFrete;
        t.TotComissao += l.Comissao;
    }
    t.TotItens = itens.ToDouble();
    t.TotalLiquido = Net({t.TotalBruto, t.DescontoProdutos, t.NotaVlIcmsSubst, t.NotaVlIpi, t.NotaVlFrete,
                          t.NotaVlSeguro, t.NotaVlOutrasDesp});
    t.NotaTotRestante = t.TotalLiquido - notaTotRecParcial;
    return t;
}

} // namespace SaleDocument
