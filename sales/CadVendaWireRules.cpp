/*
 * Prepares a document dataset's columns and decides which grid lines are drawn as chosen.
 */
#include "sales/CadVendaWireRules.h"

#include "sales/CadVendaCampos.h"

#include <algorithm>

namespace CadVendaWire {

void PreparaColunasDocumento(TDataSet* d)
{
    // A column the dataset lacks is skipped.
    for (const char* name :
         {"NOTA_FISCAL", "COD_CLIENTE", "DT_VENDA", "COD_DEPARTAMENTO", "COD_CFOP", "USUARIO_CODIGO"})
        if (TField* f = d->FindField(QLatin1String(name))) f->Required = true;
    for (const char* name : {"NOTA_TOT_RESTANTE", "TOTAL_LIQUIDO", "TOTAL_BRUTO", "VL_ENTRADA"})
        CampoFormato(d, name, QStringLiteral("###,###,##0.00"), QStringLiteral("########0.00"));
}

bool LinhaEscolhida(bool cellSelected, bool hasLines, const std::vector<int>& selectedRows, int recNo)
{
    if (cellSelected) return true;
    // Record 3 is looked up as row 2; without lines the selection is not consulted.
    return hasLines && std::find(selectedRows.begin(), selectedRows.end(), recNo - 1) != selectedRows.end();
}

} // namespace CadVendaWire
