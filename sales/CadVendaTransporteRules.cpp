// Rules of the transport and manifest rows of the document.

#include "sales/CadVendaTransporteRules.h"

#include "core/Funcoes/FuncoesU.h"

namespace CadVendaTransporte {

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

TFreteValores FreteAposEdicao(rtl::Currency vPrest, const QString& forPag, rtl::Currency totalBruto)
{
    TFreteValores out;
    out.VRec = vPrest < rtl::Currency() ? rtl::Currency() : vPrest;
    if (forPag == QLatin1String("0 - PAGO")) out.VRec = rtl::Currency();
    out.FreteNaNota = totalBruto == rtl::Currency();
    return out;
}

int PendenteDaColuna(const QVariant& column)
{
    if (column.isNull() || column.toString().trimmed().isEmpty()) return -1;
    bool ok = false;
    const int code = column.toString().trimmed().toInt(&ok);
    return ok ? code : -1;
}

std::optional<QVariant> PendenteParaColuna(int pending, const QVariant& column)
{
    if (pending == -1) return column.isNull() ? std::nullopt : std::optional<QVariant>(QVariant());
    if (pending > 0 && (column.isNull() || column.toString().trimmed() != QString::number(pending)))
        return QVariant(pending);
    return std::nullopt;
}

QString CfopPelaOrigem(const QString& cfop, const QString& ufOrigem, const QString& ufEmpresa)
{
    const QString first = ufOrigem != ufEmpresa ? QStringLiteral("6") : QStringLiteral("5");
    return first + cfop.mid(1, 10);
}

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

} // namespace CadVendaTransporte
