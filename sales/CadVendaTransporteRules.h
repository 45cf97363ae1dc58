#pragma once
// Rules of the document's transport (CT-e) and manifest (MDF-e) rows that need no widget: the
// initial values of a new row, the freight values after an edit, the pending lookup codes and
// the CFOP direction moved by the origin's state.

#include "platform/rtl/Currency.h"

#include <QString>
#include <QVariant>

#include <functional>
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

// The first thing a CT-e or an MDF-e still misses before it is built, in the order they are
// checked: the notice and the control (by name) the focus goes to (none: only the notice);
// Veiculo: the vehicle's registration opens to complete it. An empty Text: nothing is missing.
struct TFalta {
    QString Text, Control;
    bool Veiculo = false;
};
struct TCteConferencia {
    QString Modelo, Remetente, Motorista, CpfMotorista, Rntrc, Produto;
    double VPrest = 0;
    bool Chave = false; // a key of the load's invoices
};
TFalta FaltaCte(const TCteConferencia& d);
struct TMdfeConferencia {
    QString Modelo, Contratante, Carregamento, Motorista, CpfMotorista, Rntrc, QCarga, CUnid, Placa;
    double VCarga = 0;
    QVariantList Veiculo; // renavam, tare, capacities (kg, m3), body and wheel types; empty when none
    bool Chave = false;
};
TFalta FaltaMdfe(const TMdfeConferencia& d);
// A key of the load's invoices is filled in the row (CTE_CHAVE_REF1 to 4 of a CT-e,
// COD_CHAVE_DESTINO_1 to 10 of an MDF-e); `row` reads a column of it as text.
bool ComChave(bool cte, const std::function<QString(const char* column)>& row);

} // namespace CadVendaTransporte
