#include "sales/CadVendaParcelasDados.h"

#include "core/Funcoes/FuncoesU.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaParcelasPlano.h"

namespace CadVendaParcelasDados {

std::vector<rtl::Currency> Valores(TDataSet& rows, const char* column)
{
    std::vector<rtl::Currency> values;
    for (rows.First(); !rows.Eof(); rows.Next()) values.push_back(CampoMoeda(&rows, column));
    return values;
}

void BalanceiaUltima(TDataSet& rows, const std::vector<rtl::Currency>& values, const QString& netShown, int posted)
{
    if (const auto last = CadVendaParcelasPlano::UltimaBalanceada(values, FuncoesU::NumericChars(netShown))) {
        rows.Last();
        rows.Edit();
        CampoGravaMoeda(&rows, "VL_PARCELA", *last);
        rows.Post();
    }
    if (rows.Active() && !rows.IsEmpty()) rows.Locate(QStringLiteral("PARCELA"), posted, {});
}

rtl::Currency TotalPagamentos(TDataSet& payments)
{
    rtl::Currency total;
    if (!payments.Active()) payments.Open();
    for (payments.Last(); !payments.Bof(); payments.Prior()) total += CampoMoeda(&payments, "FORMAPGTONFE_VALOR");
    return total;
}

void DesfazAlteracao(TDataSet& rows, bool cached)
{
    if (!rows.Active()) return;
    if (rows.State() != dsBrowse) rows.Cancel();
    if (cached) rows.CancelUpdates();
}

void ApagaTodas(TDataSet& rows)
{
    if (rows.Active())
        while (!rows.IsEmpty()) rows.Delete();
}

} // namespace CadVendaParcelasDados
