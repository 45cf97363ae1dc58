/*
 * Turns a purchase line into its computed columns, and a typed margin into a cent-rounded price
 * plus the margin that price really gives; both use the unit cost from Compute.
 */
#include "sales/cadUltimosCompradosRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/SysUtils.h"

namespace cadUltimosCompradosRules {

TColumns Compute(const TLine& l, double salePrice)
{
    TColumns c;
    c.Taxes = l.IcmsSubst + l.Ipi + l.Frete + l.Seguro + l.OutrasDesp;
    if (l.Qtde == 0) {
        c.Taxes = rtl::Currency();
        return c;
    }
    c.Unit = l.VlVendido.ToDouble() / l.Qtde;
    c.UnitCost = (l.VlVendido + c.Taxes).ToDouble() / l.Qtde;
    c.Margin = c.UnitCost != 0 ? salePrice * 100.0 / c.UnitCost - 100.0 : 0.0;
    return c;
}

bool RepriceFromMargin(const TLine& line, double margin, TReprice& out)
{
    const double u = Compute(line, 0).UnitCost;
    if (u <= 0) return false;
    out.Price = rtl::Currency(rtl::RoundCents(u * (margin / 100.0) + u));
    // Taken back from the rounded price: unit cost 0.33 and margin 10 give price 0.36 and margin
    // 9.09.
    out.Margin = rtl::RoundCents(out.Price.ToDouble() * 100.0 / u - 100.0);
    return true;
}

} // namespace cadUltimosCompradosRules
