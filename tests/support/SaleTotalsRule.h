#pragma once
// A stored sale's header against the header totals' rule over its lines as loaded, with the
// figures that kind of header holds beyond its lines given explicitly: the columns that differ,
// "COLUMN: stored ≠ rule", none when the header is the rule's.

#include "platform/data/DB.h"
#include "sales/CadVendaMoneyRows.h"
#include "sales/SaleDocument.h"

#include <QString>
#include <QStringList>

#include <string>

namespace saletotals {

// The differences as one readable text for a test's message.
inline std::string Text(const QStringList& differences) { return differences.join(QStringLiteral("; ")).toStdString(); }

inline QStringList Disagreements(TDatabase& db, int sale, const SaleDocument::THeaderOnly& headerOnly = {})
{
    const std::optional<SaleDocument::TSaleDocument> d = SaleDocument::Load(db, sale);
    if (!d) return {QStringLiteral("no sale %1").arg(sale)};
    const SaleDocument::THeader& h = d->Header;
    const SaleDocument::THeaderTotals r = d->HeaderTotals(headerOnly);
    const struct {
        const char* Name;
        rtl::Currency Stored, Rule;
    } columns[] = {
        {"TOT_ITENS", rtl::Currency(h.TotItens), r.TotItens},
        {"TOTAL_BRUTO", h.TotalBruto, r.TotalBruto},
        {"DESCONTO_PRODUTOS", h.DescontoProdutos, r.DescontoProdutos},
        {"TOTAL_LIQUIDO", h.TotalLiquido, r.TotalLiquido},
        {"NOTA_TOT_RESTANTE", h.NotaTotRestante, r.TotRestante},
        {"NOTA_TOTALCANCELADO", h.NotaTotalcancelado, r.TotalCancelado},
        {"NOTA_BC_ICMS", h.NotaBcIcms, r.BcIcms},
        {"NOTA_VL_ICMS", h.NotaVlIcms, r.VlIcms},
        {"NOTA_BC_ICMS_SUBST", h.NotaBcIcmsSubst, r.BcIcmsSubst},
        {"NOTA_VL_ICMS_SUBST", h.NotaVlIcmsSubst, r.VlIcmsSubst},
        {"NOTA_VL_IPI", h.NotaVlIpi, r.VlIpi},
        {"NOTA_VL_FRETE", h.NotaVlFrete, r.VlFrete},
        {"NOTA_VL_SEGURO", h.NotaVlSeguro, r.VlSeguro},
        {"NOTA_VL_OUTRAS_DESP", h.NotaVlOutrasDesp, r.VlOutrasDesp},
    };
    QStringList out;
    for (const auto& c : columns)
        if (c.Stored != c.Rule)
            out << QStringLiteral("%1: %2 ≠ %3")
                       .arg(QLatin1String(c.Name), QString::number(c.Stored.ToDouble()),
                            QString::number(c.Rule.ToDouble()));
    return out;
}

// A screen's running totals against the rule over the line rows it holds (what was received in
// part taken as the header shows it): the columns that differ, none when they agree; only those
// of `columns` when given.
inline QStringList ShownDisagreements(const TDataSet& header, TDataSet& lines, const QStringList& columns = {})
{
    namespace S = SaleDocument;
    std::vector<S::TRuleLine> rows;
    for (lines.First(); !lines.Eof(); lines.Next())
        rows.push_back({CadVendaMoneyRows::LineValues(lines),
                        rtl::Currency(lines.FieldByName(QStringLiteral("VL_VENDIDO"))->AsFloat()),
                        !S::IsGoodsLine(lines.FieldByName(QStringLiteral("TIPOVENDAITEM"))->AsString()),
                        lines.FieldByName(QStringLiteral("QTDECANCELADA"))->AsFloat() > 0});
    const S::THeaderTotals shown = CadVendaMoneyRows::HeaderTotals(header);
    S::THeaderOnly only;
    only.RecParcial = shown.RecParcial;
    const S::THeaderTotals rule = S::Rule(rows, only);
    QStringList out;
    for (const S::THeaderTotalsColumn& c : S::kHeaderTotalsColumns)
        if ((columns.isEmpty() || columns.contains(QLatin1String(c.Name))) && shown.*c.Member != rule.*c.Member)
            out << QStringLiteral("%1: %2 ≠ %3")
                       .arg(QLatin1String(c.Name), QString::number((shown.*c.Member).ToDouble()),
                            QString::number((rule.*c.Member).ToDouble()));
    return out;
}

} // namespace saletotals
