#pragma once
// The four discount edits of the document's header worked out on its figures: what the edit left
// sets on the other columns (a value gives its percentage and the products' discount, a
// percentage its value) and the ceiling a discount may not reach (its base plus the interest).

#include "sales/CadVendaCampos.h"

class TDataSet;

namespace CadVendaDescontoRules {

enum class TEdicao { ValorProduto, PcProduto, ValorServico, PcServico };

// The header's discount figures, as four-decimal money read as numbers.
struct TFiguras {
    double TotalDesconto = 0, DescontoServico = 0, PcDesconto = 0, PcDescontoServico = 0;
    double TotalBruto = 0, TotalServico = 0, TotalJuros = 0;
    static TFiguras FromRow(const TDataSet* header);
};

inline bool Percentual(TEdicao e) { return e == TEdicao::PcProduto || e == TEdicao::PcServico; }
inline bool DeServico(TEdicao e) { return e == TEdicao::ValorServico || e == TEdicao::PcServico; }

// The columns the edit sets: a value, the percentage of its base (none on a base of 0) and
// DESCONTO_PRODUTOS; a percentage, the value on its base, to cents (a product percentage holds a
// negative gross or service total at 0 first).
TCampos Colunas(TEdicao e, const TFiguras& f);
// The edit's discount reaches its base (products: the gross less the services) plus the interest.
bool AcimaDoTeto(TEdicao e, const TFiguras& f);

} // namespace CadVendaDescontoRules
