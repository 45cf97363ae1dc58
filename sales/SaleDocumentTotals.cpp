/*
 * Makes the totals of a sale's VENDA header from its lines and writes them. Share works out what
 * one line contributes, Rule adds the shares of a whole list, and Move shifts totals already in
 * memory by one line's difference, which the line edits build on. Each of these paths ends in
 * RecomputeNet, so net and remainder come from one formula. The setters of TTotalsWrite only
 * record changes; StoreTotals turns them into SQL. StoreBillTotals joins both halves: stored lines
 * in, rule applied, header written.
 */
#include "sales/SaleDocumentTotals.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"

#include <QRegularExpression>

namespace SaleDocument {

namespace {

// A new total needs a case here and an entry in SetNamed's list; without the entry SetNamed
// answers false for its column.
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
    // Column names are joined into the statement text, since only values can be parameters.
    // PC_DESCONTO passes; an empty name, a leading digit or a space raises.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch()) throw EDatabaseError(QStringLiteral("Coluna inválida: ") + name);
    return name;
}

rtl::Currency MoneyOf(const QVariant& v) { return v.isNull() ? rtl::Currency() : rtl::Currency(v.toDouble()); }

} // namespace

rtl::Currency Net(const TNetParts& p)
{
    // Gross 100.00, discount 10.00, IPI 5.00 and freight 8.00 give 103.00. Nothing holds the
    // result at 0, so a larger discount gives a negative net.
    return p.Bruto - p.DescontoProdutos + p.IcmsSubst + p.Ipi + p.Frete + p.Seguro + p.OutrasDesp;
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
    // Both lists grow together because each question mark is bound by position: first the totals'
    // values, then the further columns', and the sale number last.
    QStringList sets;
    QVariantList params;
    for (const TTotalsWrite::TChange& c : w.Changes) {
        const QString name = ColumnName(c.Column);
        switch (c.Kind) {
        case TTotalsWrite::TKind::Set: sets << name + QStringLiteral("=?"); break;
        case TTotalsWrite::TKind::Add:
            sets << name + QStringLiteral("=COALESCE(") + name + QStringLiteral(",0)+?");
            break;
        case TTotalsWrite::TKind::PlusInterest:
            sets << name + QStringLiteral("=COALESCE(") + name + QStringLiteral(",0)+COALESCE(TOTAL_JUROS,0)");
            // This piece has no question mark; appending a parameter for it would shift all later
            // values by one place.
            continue;
        }
        params << c.Value;
    }
    for (const auto& [column, value] : w.Others) {
        sets << column + QStringLiteral("=?");
        params << value;
    }
    // With nothing to set and no remainder to follow, no statement is sent and the answer is true
    // even for a sale that does not exist.
    bool found = true;
    if (!sets.isEmpty())
        found = data::CachedExecCount(db,
                                      QStringLiteral("update VENDA set ") + sets.join(QStringLiteral(", ")) +
                                          QStringLiteral(" where NOTA_FISCAL=?"),
                                      params << sale) > 0;
    // A separate statement after the first, so that it reads the net just stored: net 80.00 with
    // 30.00 received gives 50.00. It overwrites a NOTA_TOT_RESTANTE set in the same write, and its
    // row count decides the result.
    if (w.RemainderFollows)
        found = data::CachedExecCount(db,
                                      QStringLiteral("update VENDA set NOTA_TOT_RESTANTE=COALESCE(TOTAL_LIQUIDO,0)-"
                                                     "COALESCE(NOTA_TOT_REC_PARCIAL,0) where NOTA_FISCAL=?"),
                                      {sale}) > 0;
    return found;
}

rtl::Currency StoreNetOfHeader(TDatabase& db, int sale, bool grossFromLines)
{
    // The gross must be stored before the select below, which reads it back as the first part of
    // the net.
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
    // The parts are filled by position, so the select's columns must keep the order of TNetParts.
    const rtl::Currency net = Net({MoneyOf(r.value(0)), MoneyOf(r.value(1)), MoneyOf(r.value(2)), MoneyOf(r.value(3)),
                                   MoneyOf(r.value(4)), MoneyOf(r.value(5)), MoneyOf(r.value(6))});
    StoreTotals(db, sale, TTotalsWrite().Set(TTotal::TotalLiquido, net));
    return net;
}

// HeaderTotalsWrite walks this table, so an entry decides whether a member is stored and under
// which name. TotalCancelado has none; StoreBillTotals writes it by itself.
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
    // Spaces around the kind are ignored but case counts; an empty kind is not goods and so counts
    // as a service.
    const QString k = kind.trimmed();
    return k == QLatin1String("PRODUTO") || k == QLatin1String("PRODUTO SEM CADASTRO") || k == QLatin1String("KIT");
}

namespace {

// The share's columns the running rule moves, and the document's discount figures apart.
using TMember = rtl::Currency THeaderTotals::*;
// The members Move may touch. TotalLiquido and TotRestante are in neither list because
// RecomputeNet derives them, and RecParcial because it comes from the header. A new summed member
// must join one of the lists, or Rule leaves it at 0.
constexpr TMember kMoved[] = {
    &THeaderTotals::TotItens,     &THeaderTotals::TotalCusto,    &THeaderTotals::DescontoProdutos,
    &THeaderTotals::TotalServico, &THeaderTotals::TotalBruto,    &THeaderTotals::BcIcms,
    &THeaderTotals::VlIcms,       &THeaderTotals::BcIcmsSubst,   &THeaderTotals::VlIcmsSubst,
    &THeaderTotals::VlIpi,        &THeaderTotals::VlOutrasDesp,  &THeaderTotals::VlFrete,
    &THeaderTotals::VlSeguro,     &THeaderTotals::TotalCancelado};
constexpr TMember kDocumentDiscounts[] = {&THeaderTotals::TotalDesconto, &THeaderTotals::DescontoServico};

template <std::size_t N>
void AddShare(THeaderTotals& t, const THeaderTotals& share, const TMember (&members)[N], int sign)
{
    for (TMember m : members) t.*m += sign < 0 ? -(share.*m) : share.*m;
}

// Callers must recompute the net afterwards, since the substitution tax is part of it: a header
// with 2.00 that loses a line with 3.00 falls to -1.00, is held at 0, and the net rises by 1.00.
void ClampSubstitution(THeaderTotals& t)
{
    if (t.VlIcmsSubst < 0) t.VlIcmsSubst = 0;
    if (t.BcIcmsSubst < 0) t.BcIcmsSubst = 0;
}

// The sold value is gross less discount; Share reads it only when the line is marked cancelled, as
// LineCancelled does with its copy.
TRuleLine Live(const TLineValues& v, bool service) { return {v, v.VlBruto - v.Desconto, service, false}; }

} // namespace

THeaderTotals Share(const TRuleLine& l)
{
    THeaderTotals s;
    if (l.Cancelled) {
        s.TotalCancelado = -l.VlVendido;
        return s;
    }
    const TLineValues& v = l.Values;
    s.TotItens = v.Qtde;
    s.TotalCusto = v.VlCusto;
    s.TotalBruto = v.VlBruto;
    // DescontoProdutos takes the discount of goods and services alike and is the one the net uses;
    // the next line also files it under one of the two figures behind the percents. A service
    // discount of 2.00 is in DescontoProdutos and DescontoServico.
    s.DescontoProdutos = v.Desconto;
    (l.Service ? s.DescontoServico : s.TotalDesconto) = v.Desconto;
    if (l.Service) s.TotalServico = v.VlBruto;
    s.BcIcms = v.BcIcms;
    s.VlIcms = v.VlIcms;
    s.BcIcmsSubst = v.BcIcmsSt;
    s.VlIcmsSubst = v.VlIcmsSubst;
    s.VlIpi = v.VlIpi;
    s.VlOutrasDesp = v.VlOutrasDesp;
    s.VlFrete = v.VlFrete;
    s.VlSeguro = v.VlSeguro;
    return s;
}

THeaderTotals Rule(const std::vector<TRuleLine>& lines, const THeaderOnly& h)
{
    THeaderTotals t;
    for (const TRuleLine& l : lines) {
        const THeaderTotals s = Share(l);
        AddShare(t, s, kMoved, 1);
        AddShare(t, s, kDocumentDiscounts, 1);
    }
    t.DescontoProdutos += h.DocumentDiscount;
    t.TotalDesconto += h.DocumentDiscount;
    // The charges replace the lines' sums as a block: one left at 0 in h.Charges makes its total 0
    // even when lines carry an amount.
    if (h.Charges) {
        t.VlIcmsSubst = h.Charges->IcmsSubst;
        t.VlIpi = h.Charges->Ipi;
        t.VlFrete = h.Charges->Frete;
        t.VlSeguro = h.Charges->Seguro;
        t.VlOutrasDesp = h.Charges->OutrasDesp;
    }
    // Replaces the figure with DocumentDiscount already in it. Goods discounts of 4.00, a document
    // discount of 6.00 and a header discount of 7.00 take 7.00 off the net, while TotalDesconto
    // stays 10.00.
    if (h.Discount) t.DescontoProdutos = *h.Discount;
    if (h.Items) t.TotItens = rtl::Currency(*h.Items);
    t.RecParcial = h.RecParcial;
    RecomputeNet(t);
    return t;
}

void Move(THeaderTotals& t, const TRuleLine* before, const TRuleLine* after)
{
    // The other lines' part is never read again: a gross changed from 50.00 to 70.00 moves
    // TotalBruto by 20.00.
    if (before) AddShare(t, Share(*before), kMoved, -1);
    if (after) AddShare(t, Share(*after), kMoved, 1);
    RecomputeNet(t);
}

std::vector<TRuleLine> StoredLines(TDatabase& db, int sale)
{
    std::vector<TRuleLine> out;
    for (const QVariantList& r : data::CachedRows(
             db,
             QStringLiteral("select TIPOVENDAITEM, QTDECANCELADA, QTDE, VL_CUSTO, VL_BRUTO, DESCONTO, VL_VENDIDO, "
                            "BC_ICMS, VL_ICMS, BC_ICMS_ST, VL_ICMS_SUBST, VL_IPI, VL_OUTRAS_DESP, VL_SEGURO, "
                            "VL_FRETE from VENDAITEM where NOTA_FISCAL=? order by COD_VENDAITEM"),
             {sale})) {
        TRuleLine l;
        l.Service = !IsGoodsLine(r.value(0).toString());
        // A cancelled quantity above 0 makes the whole line count as cancelled, whatever QTDE
        // holds; null reads as 0.
        l.Cancelled = r.value(1).toDouble() > 0;
        TLineValues& v = l.Values;
        v.Qtde = MoneyOf(r.value(2));
        v.VlCusto = MoneyOf(r.value(3));
        v.VlBruto = MoneyOf(r.value(4));
        v.Desconto = MoneyOf(r.value(5));
        l.VlVendido = MoneyOf(r.value(6));
        v.BcIcms = MoneyOf(r.value(7));
        v.VlIcms = MoneyOf(r.value(8));
        v.BcIcmsSt = MoneyOf(r.value(9));
        v.VlIcmsSubst = MoneyOf(r.value(10));
        v.VlIpi = MoneyOf(r.value(11));
        v.VlOutrasDesp = MoneyOf(r.value(12));
        v.VlSeguro = MoneyOf(r.value(13));
        v.VlFrete = MoneyOf(r.value(14));
        out.push_back(l);
    }
    return out;
}

TTotalsWrite HeaderTotalsWrite(const THeaderTotals& t)
{
    TTotalsWrite w;
    for (const THeaderTotalsColumn& c : kHeaderTotalsColumns) {
        const QString column = QLatin1String(c.Name);
        const QVariant value = (t.*c.Member).ToDouble();
        // Columns outside TTotal, such as TOTAL_CUSTO and NOTA_VL_ICMS, are refused by SetNamed
        // and go in as further columns.
        if (!w.SetNamed(column, value)) w.SetColumn(column, value);
    }
    const QVariant pc = DiscountPercent(t), pcServico = ServiceDiscountPercent(t);
    w.SetColumn(QStringLiteral("PC_DESCONTO"), pc.isNull() ? QVariant(0.0) : pc);
    w.SetColumn(QStringLiteral("PCDESCONTO_SERVICO"), pcServico.isNull() ? QVariant(0.0) : pcServico);
    return w;
}

THeaderTotals StoreBillTotals(TDatabase& db, int sale, const TTotalsWrite& others)
{
    THeaderOnly only;
    only.RecParcial = MoneyOf(
        data::CachedValue(db, QStringLiteral("select NOTA_TOT_REC_PARCIAL from VENDA where NOTA_FISCAL=?"), {sale}));
    const THeaderTotals t = Rule(StoredLines(db, sale), only);
    // TOTAL_DESCONTO is given DescontoProdutos, not the rule's TotalDesconto, which leaves out
    // services. Discounts of 3.00 on goods and 2.00 on a service store 5.00 in both columns, while
    // the returned TotalDesconto is 3.00.
    TTotalsWrite w;
    w.Set(TTotal::TotalBruto, t.TotalBruto)
        .Set(TTotal::TotItens, t.TotItens)
        .Set(TTotal::DescontoProdutos, t.DescontoProdutos)
        .Set(TTotal::TotalDesconto, t.DescontoProdutos)
        .Set(TTotal::TotalLiquido, t.TotalLiquido)
        .Set(TTotal::NotaTotRestante, t.TotRestante)
        .Set(TTotal::NotaTotalcancelado, t.TotalCancelado);
    // Only the further columns are taken over; totals set or moved in `others` are not written.
    w.Others = others.Others;
    StoreTotals(db, sale, w);
    return t;
}

void LineInserted(THeaderTotals& t, const TLineValues& v, bool service)
{
    const TRuleLine now = Live(v, service);
    Move(t, nullptr, &now);
    // Move leaves these two figures alone, so the new line's discount is added here, to
    // TotalDesconto for goods or DescontoServico for a service.
    AddShare(t, Share(now), kDocumentDiscounts, 1);
    RecomputeNet(t);
}

void LineChanged(THeaderTotals& t, const TLineValues& before, const TLineValues& after, bool service)
{
    const TRuleLine was = Live(before, service), now = Live(after, service);
    Move(t, &was, &now);
}

void LineRemoved(THeaderTotals& t, const TLineValues& before, bool service)
{
    const TRuleLine was = Live(before, service);
    Move(t, &was, nullptr);
    // Must come after Move, so that the discount copied no longer holds the removed line's part.
    t.TotalDesconto = t.DescontoProdutos;
    ClampSubstitution(t);
    RecomputeNet(t);
}

void LineCancelled(THeaderTotals& t, const TLineValues& before, bool service)
{
    const TRuleLine was = Live(before, service);
    // The same line goes from live to cancelled: with gross 50.00 and discount 5.00, TotalBruto
    // loses 50.00, DescontoProdutos 5.00 and the net 45.00, and TotalCancelado moves by -45.00.
    TRuleLine gone = was;
    gone.Cancelled = true;
    Move(t, &was, &gone);
    // Cancelling a line without a discount leaves TotalDesconto as it was set.
    if (before.Desconto != rtl::Currency()) t.TotalDesconto = t.DescontoProdutos;
    if (service) t.DescontoServico -= Share(was).DescontoServico;
    ClampSubstitution(t);
    RecomputeNet(t);
}

void RecomputeNet(THeaderTotals& t)
{
    // Filled by position in the order of TNetParts, where other expenses come last, unlike in
    // THeaderTotals. VlIcms is not passed, so it does not change the net.
    t.TotalLiquido = SaleDocument::Net(
        {t.TotalBruto, t.DescontoProdutos, t.VlIcmsSubst, t.VlIpi, t.VlFrete, t.VlSeguro, t.VlOutrasDesp});
    // Goes below 0 when more was received than the net.
    t.TotRestante = t.TotalLiquido - t.RecParcial;
}

QVariant DiscountPercent(const THeaderTotals& t)
{
    // Services have a percent of their own, so their gross leaves the base: gross 120.00, services
    // 20.00 and discount 5.00 give 5 percent of 100.00.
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
    std::vector<TRuleLine> lines;
    rtl::Currency commission;
    for (const TResumLine& l : activeLines) {
        const TLineValues v = LineValuesOf(l);
        // The last value marks every line as live, so the caller must leave cancelled lines out.
        // The commission is summed beside the rule, which has no member for it.
        lines.push_back({v, l.VlVendido, !IsGoodsLine(l.Tipo), false});
        commission += l.Comissao;
    }
    THeaderOnly only;
    only.RecParcial = notaTotRecParcial;
    const THeaderTotals r = Rule(lines, only);
    TResumTotals t;
    t.TotItens = r.TotItens.ToDouble();
    t.TotalCusto = r.TotalCusto;
    t.TotalBruto = r.TotalBruto;
    t.TotalServico = r.TotalServico;
    t.TotComissao = commission;
    t.DescontoProdutos = r.DescontoProdutos;
    t.NotaBcIcms = r.BcIcms;
    t.NotaVlIcms = r.VlIcms;
    t.NotaBcIcmsSubst = r.BcIcmsSubst;
    t.NotaVlIcmsSubst = r.VlIcmsSubst;
    t.NotaVlIpi = r.VlIpi;
    t.NotaVlFrete = r.VlFrete;
    t.NotaVlSeguro = r.VlSeguro;
    t.NotaVlOutrasDesp = r.VlOutrasDesp;
    t.TotalLiquido = r.TotalLiquido;
    t.NotaTotRestante = r.TotRestante;
    return t;
}

} // namespace SaleDocument
