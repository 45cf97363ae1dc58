#pragma once
// A stored sale's header against the header totals' rule over its lines as loaded, with the
// figures that kind of header holds beyond its lines given explicitly: the columns that differ,
// "COLUMN: stored ≠ rule", none when the header is the rule's.

#include "sales/SaleDocument.h"

#include <QString>
#include <QStringList>

namespace saletotals {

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

} // namespace saletotals
