#pragma once
// Rules of the document's transport (CT-e) and manifest (MDF-e) rows that need no widget: the
// initial values of a new row, the freight values after an edit, the pending lookup codes and
// the CFOP direction moved by the origin's state.

#include "platform/rtl/Currency.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace CadVendaTransporte {

// Column and value of every column a new CAD_CTE / CAD_MDFE row starts with (the sale number
// aside).
const std::vector<std::pair<const char*, QVariant>>& CteInitialValues();
const std::vector<std::pair<const char*, QVariant>>& MdfeInitialValues();

// The freight values after "Valor de Frete:" or "Valor à Receber:" was typed: the amount to
// receive follows the service value, never negative, 0 when paid; a sale without items takes the
// freight into its total.
struct TFreteValores {
    rtl::Currency VRec{};
    bool FreteNaNota = false; // CTE_FRETENOTA becomes "SIM"
};
TFreteValores FreteAposEdicao(rtl::Currency vPrest, const QString& forPag, rtl::Currency totalBruto);

// A pending lookup code from its column: the column's value, -1 when empty.
int PendenteDaColuna(const QVariant& column);
// What the before-post step writes from a pending code: a code above 0 that differs from the
// column; a null value (clear) for -1; nothing otherwise.
std::optional<QVariant> PendenteParaColuna(int pending, const QVariant& column);

// The sale CFOP after an origin in the given state: first digit 6 for another state than the
// company's, else 5; characters 2 to 11 stay.
QString CfopPelaOrigem(const QString& cfop, const QString& ufOrigem, const QString& ufEmpresa);

// A CNPJ/CPF edit left: the formatted text (empty for neither length), or no value when the text
// is not empty and invalid ("CNPJ/CPF Inválido").
std::optional<QString> DocumentoFormatado(const QString& typed);

} // namespace CadVendaTransporte
