// Rules of the transport and manifest rows of the document.

#include "sales/CadVendaTransporteRules.h"

#include "core/Funcoes/FuncoesU.h"

namespace CadVendaTransporte {

// The list is built at the first call and shared by later ones, so a caller gets a reference that
// stays valid. The C++ type of each value matters: the model is an integer, the amounts are
// doubles and the choices are the full texts of their lists.
const std::vector<std::pair<const char*, QVariant>>& CteInitialValues()
{
    static const std::vector<std::pair<const char*, QVariant>> values{
        {"CTE_MODELO", 57},
        {"COD_CFOP", QStringLiteral("5.353")},
        {"CTE_TPSERV", QStringLiteral("0 - NORMAL")},
        {"CTE_FORPAG", QStringLiteral("0 - PAGO")},
        {"CTE_RETIRA", QStringLiteral("SIM")},
        {"CTE_MODTRANSP", QStringLiteral("01 - RODOVIÁRIO")},
        {"CTE_TPCTE", QStringLiteral("0 - CT-E NORMAL")},
        {"CTE_TOMA03", QStringLiteral("3-DESTINATÁRIO")},
        {"CTE_VPREST", 0.0},
        {"CTE_VREC", 0.0},
        {"CTE_FRETENOTA", QStringLiteral("NÃO")},
        {"CTE_VCARGA", 0.0},
        {"CTE_CUNID", QStringLiteral("02-TON")},
        {"CTE_TPMED", QStringLiteral("PESO BRUTO")},
        {"CTE_QCARGA", 0.0},
    };
    return values;
}

const std::vector<std::pair<const char*, QVariant>>& MdfeInitialValues()
{
    static const std::vector<std::pair<const char*, QVariant>> values{
        {"MDFE_MODELO", 58},
        {"MDFE_TOT_CUNID", QStringLiteral("02-TON")},
        {"MDFE_SEG_RESPSEG", QStringLiteral("1 - EMITENTE DO MDF-E")},
    };
    return values;
}

// The paid test comes after the clamp and wins over it. With a service value of 150.00, "0 - PAGO"
// gives 0 to receive and another payment text gives 150.00; a value of -5.00 gives 0 in both
// cases. The payment text must match exactly.
TFreteValores FreteAposEdicao(rtl::Currency vPrest, const QString& forPag, rtl::Currency totalBruto)
{
    TFreteValores out;
    out.VRec = vPrest < rtl::Currency() ? rtl::Currency() : vPrest;
    if (forPag == QLatin1String("0 - PAGO")) out.VRec = rtl::Currency();
    out.FreteNaNota = totalBruto == rtl::Currency();
    return out;
}

// Null, blank and non-numeric columns all read as -1. " 12 " gives 12, and a stored 0 stays 0,
// which is not the same as none.
int PendenteDaColuna(const QVariant& column)
{
    if (column.isNull() || column.toString().trimmed().isEmpty()) return -1;
    bool ok = false;
    const int code = column.toString().trimmed().toInt(&ok);
    return ok ? code : -1;
}

// The result has two levels: no value means the column is left alone, while a value holding a null
// QVariant means it is to be cleared. A code of 0, or one below -1, changes nothing.
std::optional<QVariant> PendenteParaColuna(int pending, const QVariant& column)
{
    // An already null column needs no clearing, so it yields no write.
    if (pending == -1) return column.isNull() ? std::nullopt : std::optional<QVariant>(QVariant());
    // The comparison is made as text, so it serves text and integer columns alike: pending 12
    // against "12" writes nothing, against "15" it writes 12.
    if (pending > 0 && (column.isNull() || column.toString().trimmed() != QString::number(pending)))
        return QVariant(pending);
    return std::nullopt;
}

// "5.353" with an origin in SP and a company in RJ becomes "6.353"; with both in SP it stays
// "5.353". The states are compared as given, so case and spaces count. An empty CFOP comes back as
// the bare digit.
QString CfopPelaOrigem(const QString& cfop, const QString& ufOrigem, const QString& ufEmpresa)
{
    const QString first = ufOrigem != ufEmpresa ? QStringLiteral("6") : QStringLiteral("5");
    return first + cfop.mid(1, 10);
}

// A caller has to tell three results apart: no value refuses the text, an empty string clears the
// field, and other text replaces what was typed.
std::optional<QString> DocumentoFormatado(const QString& typed)
{
    const QString digits = FuncoesU::OnlyDigits(typed);
    if (!FuncoesU::IsValidCpfCnpj(digits)) {
        if (!typed.trimmed().isEmpty()) return std::nullopt;
        return QString();
    }
    if (digits.size() == 11) return FuncoesU::FormatCpf(digits);
    if (digits.size() == 14) return FuncoesU::FormatCnpj(digits);
    return QString();
}

namespace {

const QString kTrpRntrc = QStringLiteral("Favor informar o RNTRC da empresa no Cadastro de Empresa!");

bool TrpBlank(const QString& s) { return s.trimmed().isEmpty(); }

} // namespace

// The first failing test returns, so the order of the tests is the order in which the user is led
// through the page. The control names must match the form file, because the view finds the control
// by that name.
TFalta FaltaCte(const TCteConferencia& d)
{
    if (d.Modelo.isEmpty()) return {QStringLiteral("Favor informar o modelo!"), QStringLiteral("edtCteModelo")};
    if (TrpBlank(d.Remetente)) return {QStringLiteral("Favor informar o remetente!"), QStringLiteral("FlatEdit16")};
    if (TrpBlank(d.Motorista)) return {QStringLiteral("Favor informar o motorista!"), QStringLiteral("FlatEdit19")};
    if (TrpBlank(d.CpfMotorista))
        return {QStringLiteral("Favor informar o cpf do motorista!"), QStringLiteral("edtCteCpfMotorista")};
    // The RNTRC comes from the company's registration and has no control on the page, so the name
    // is empty and the view shows just the notice.
    if (d.Rntrc.isEmpty()) return {kTrpRntrc, QString()};
    if (d.VPrest <= 0) return {QStringLiteral("Favor informar o valor do frete!"), QStringLiteral("edtCteVPrest")};
    if (d.Produto.isEmpty())
        return {QStringLiteral("Favor informar o produto predominante!"), QStringLiteral("edtCte")};
    if (!d.Chave) return {QStringLiteral("Favor informar o nota fiscal da carga!"), QStringLiteral("edtCteChaveRef1")};
    return {};
}

TFalta FaltaMdfe(const TMdfeConferencia& d)
{
    if (d.Modelo.isEmpty()) return {QStringLiteral("Favor informar o modelo!"), QStringLiteral("edtMdfeModelo")};
    if (d.Contratante.isEmpty())
        return {QStringLiteral("Favor o CNPJ/CPF do contratante!"), QStringLiteral("edtMdfeContratante")};
    if (TrpBlank(d.Carregamento))
        return {QStringLiteral("Favor informar o município de origem!"), QStringLiteral("edtMdfeCarregamento")};
    if (TrpBlank(d.Motorista))
        return {QStringLiteral("Favor informar o motorista!"), QStringLiteral("edtMdfeMotorista")};
    if (TrpBlank(d.CpfMotorista))
        return {QStringLiteral("Favor informar o CPF do motorista!"), QStringLiteral("edtMdfeCpfMotorista")};
    if (d.Rntrc.isEmpty()) return {kTrpRntrc, QString()};
    if (d.VCarga <= 0) return {QStringLiteral("Favor informar o valor da carga!"), QStringLiteral("edtMdfeTotVCarga")};
    // One notice covers two fields; the quantity's control is chosen when both are empty.
    if (d.QCarga.isEmpty() || d.CUnid.isEmpty())
        return {QStringLiteral("Favor informar o peso da carga!"),
                d.QCarga.isEmpty() ? QStringLiteral("edtMdfeTotQCarga") : QStringLiteral("cbMdfeTotUnid")};
    if (TrpBlank(d.Placa))
        return {QStringLiteral("Favor informar a placa do veículo!"), QStringLiteral("edtMdfeVeiculo1")};
    // The texts follow the order of the Veiculo list, and position i of one must describe position
    // i of the other.
    static const char* const vehicle[6] = {
        "Favor informar o número do renavam do veículo!",  "Favor informar a tara/kg do veículo!",
        "Favor informar a capacidade/kg do veículo!",      "Favor informar a veic_capacidade/m3 do veículo!",
        "Favor informar o tipo de carroceria do veículo!", "Favor informar o tipo de rodado do veículo!"};
    // The size is tested before the element is read. An empty list therefore fails at i = 0 with
    // the renavam notice, and the third value asks for the vehicle's registration.
    for (int i = 0; i < 6; ++i)
        if (d.Veiculo.size() < 6 || d.Veiculo[i].isNull() || TrpBlank(d.Veiculo[i].toString()))
            return {QString::fromUtf8(vehicle[i]), QString(), true};
    if (!d.Chave) return {QStringLiteral("Favor informar o nota fiscal da carga!"), QStringLiteral("edtMdfeChave1")};
    return {};
}

// The search stops at the first filled column. The built name is held in a local because `row`
// receives a bare pointer into it.
bool ComChave(bool cte, const std::function<QString(const char* column)>& row)
{
    const int count = cte ? 4 : 10;
    for (int i = 1; i <= count; ++i) {
        const QByteArray column = (cte ? QByteArrayLiteral("CTE_CHAVE_REF") : QByteArrayLiteral("COD_CHAVE_DESTINO_")) +
                                  QByteArray::number(i);
        if (!row(column.constData()).isEmpty()) return true;
    }
    return false;
}

} // namespace CadVendaTransporte
