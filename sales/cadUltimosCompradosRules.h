#pragma once
// The last purchases view's computations: the computed columns of a purchase line and the new
// price and stored margin of a typed margin.

namespace cadUltimosCompradosRules {

struct TLine {
    double Qtde = 0, VlVendido = 0, IcmsSubst = 0, Ipi = 0, Frete = 0, Seguro = 0, OutrasDesp = 0;
};
struct TColumns {
    double Unit = 0;     // "Vlr.Unit"
    double Taxes = 0;    // "Impostos"
    double UnitCost = 0; // "Custo Unit.": with taxes and charges
    double Margin = 0;   // "% Lucro" of the sale price over the unit cost
};
// A line without quantity shows 0 in its computed columns.
TColumns Compute(const TLine& line, double salePrice);

struct TReprice {
    double Price = 0;
    double Margin = 0;
};
// A typed margin over the unit cost with taxes and charges (the cost the grid shows), so the grid
// then shows the margin typed; false when the line has no cost.
bool RepriceFromMargin(const TLine& line, double margin, TReprice& out);

} // namespace cadUltimosCompradosRules
