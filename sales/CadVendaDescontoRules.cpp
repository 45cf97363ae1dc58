/*
 * Works out the discount edits on plain doubles, without touching the header. FromRow copies the
 * figures, Colunas returns the columns that follow from one edit, and AcimaDoTeto tests the same
 * figures against the ceiling.
 */
#include "sales/CadVendaDescontoRules.h"

#include "platform/rtl/Currency.h"

#include <algorithm>

namespace CadVendaDescontoRules {

TFiguras TFiguras::FromRow(const TDataSet* h)
{
    TFiguras f;
    f.TotalDesconto = CampoNumero(h, "TOTAL_DESCONTO");
    f.DescontoServico = CampoNumero(h, "DESCONTO_SERVICO");
    f.PcDesconto = CampoNumero(h, "PC_DESCONTO");
    f.PcDescontoServico = CampoNumero(h, "PCDESCONTO_SERVICO");
    f.TotalBruto = CampoNumero(h, "TOTAL_BRUTO");
    f.TotalServico = CampoNumero(h, "TOTAL_SERVICO");
    f.TotalJuros = CampoNumero(h, "TOTAL_JUROS");
    return f;
}

TCampos Colunas(TEdicao e, const TFiguras& f)
{
    TCampos c;
    const double products = f.TotalBruto - f.TotalServico;
    switch (e) {
    case TEdicao::ValorProduto:
        // A discount of 10 on a gross of 150 with 30 of services gives 10 * 100 / 120 = 8.33. On a
        // base of 0 or less the percentage is left out.
        if (products > 0) c.emplace_back("PC_DESCONTO", rtl::RoundCents(f.TotalDesconto * 100 / products));
        c.emplace_back("DESCONTO_PRODUTOS", f.TotalDesconto + f.DescontoServico);
        break;
    case TEdicao::ValorServico:
        if (f.TotalServico != 0)
            c.emplace_back("PCDESCONTO_SERVICO", rtl::RoundCents(f.DescontoServico * 100 / f.TotalServico));
        c.emplace_back("DESCONTO_PRODUTOS", f.TotalDesconto + f.DescontoServico);
        break;
    case TEdicao::PcProduto:
        if (f.TotalBruto < 0) c.emplace_back("TOTAL_BRUTO", 0.0);
        if (f.TotalServico < 0) c.emplace_back("TOTAL_SERVICO", 0.0);
        // The figures in f are not changed by the zeros returned above, so the negatives are held
        // at 0 again here.
        c.emplace_back(
            "TOTAL_DESCONTO",
            rtl::RoundCents(f.PcDesconto / 100 * (std::max(f.TotalBruto, 0.0) - std::max(f.TotalServico, 0.0))));
        break;
    case TEdicao::PcServico:
        c.emplace_back("DESCONTO_SERVICO", rtl::RoundCents(f.PcDescontoServico / 100 * f.TotalServico));
        break;
    }
    return c;
}

bool AcimaDoTeto(TEdicao e, const TFiguras& f)
{
    const double discount = DeServico(e) ? f.DescontoServico : f.TotalDesconto;
    const double base = DeServico(e) ? f.TotalServico : f.TotalBruto - f.TotalServico;
    // Reaching the ceiling counts: with a base of 100 and interest of 5, 105 is refused and 104.99
    // passes. Without the test for 0, an empty document would be over it.
    return discount != 0 && discount >= base + f.TotalJuros;
}

} // namespace CadVendaDescontoRules
