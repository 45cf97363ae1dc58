#pragma once
// The last purchases view's computations: the computed columns of a purchase line and the new
// price and stored margin of a typed margin.

#include "platform/rtl/Currency.h"

namespace cadUltimosCompradosRules {

struct TLine {
    double Qtde = 0;
    rtl::Currency VlVendido{}, IcmsSubst{}, Ipi{}, Frete{}, Seguro{}, OutrasDesp{};
};
struct TColumns {
    double Unit = 0;       // "Vlr.Unit", a unit value of more decimals than money
    rtl::Currency Taxes{}; // "Impostos"
    double UnitCost = 0;   // "Custo Unit.": with taxes and charges
    double Margin = 0;     // "% Lucro" of the sale price over the unit cost
};
// A line without quantity shows 0 in its computed columns.
TColumns Compute(const TLine& line, double salePrice);

struct TReprice {
    rtl::Currency Price{};
    double Margin = 0;
};
// A typed margin over the unit cost with taxes and charges (the cost the grid shows), so the grid
// then shows the margin typed; false when the line has no cost.
bool RepriceFromMargin(const TLine& line, double margin, TReprice& out);

} // namespace cadUltimosCompradosRules
