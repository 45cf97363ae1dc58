#include "services/orders/relOSRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "services/orders/OSRules.h"

#include <QDateTime>

namespace relOSRules {

TLabels Labels(const QString& lineOfBusiness, TSheet sheet)
{
    TLabels l{QStringLiteral("DADOS DO EQUIPAMENTO"),
              QStringLiteral("Equipamento:"),
              QStringLiteral("Modelo.....:"),
              QStringLiteral("Nº Série:"),
              QStringLiteral("Ano.....:"),
              sheet == TSheet::Progress ? QStringLiteral("Nº Patrimônio:") : QStringLiteral("NºPatrimônio:"),
              QStringLiteral("Fabricante:"),
              sheet == TSheet::HalfPage ? QStringLiteral("ACESSÓRIOS QUE ACOMPANHAM O EQUIP.")
                                        : QStringLiteral("ACESSÓRIOS QUE ACOMPANHAM O EQUIPAMENTO")};
    const QString line = lineOfBusiness.trimmed();
    const bool workshop = line == QStringLiteral("OFICINA MECÂNICA");
    switch (OSRules::KindOf(line)) {
    case OSRules::TKind::Vehicle:
        if (sheet != TSheet::Progress || workshop) l.Heading = QStringLiteral("DADOS DO VEÍCULO");
        l.Aparelho = QStringLiteral("Veículo....:");
        l.NrSerie = QStringLiteral("Placa...:");
        if (sheet != TSheet::Progress) l.Ano = QStringLiteral("Chassis.:");
        l.Asset = QStringLiteral("Kilometratem:"); // the system's own spelling
        if (workshop && sheet != TSheet::Progress) l.Acessorios = QStringLiteral("ACESSÓRIOS QUE ACOMPANHAM O VEÍCULO");
        break;
    case OSRules::TKind::Object:
        l.Heading = QStringLiteral("DADOS DO OBJETO");
        l.Aparelho = QStringLiteral("Objeto.....:");
        l.Modelo = QStringLiteral("Kilates....:");
        l.Ano = QStringLiteral("Pedra...:");
        l.Fabricante = QStringLiteral("Gramas....:");
        l.Acessorios = QStringLiteral("ACESSÓRIOS QUE ACOMPANHAM O OBJETO");
        break;
    case OSRules::TKind::Equipment:
        break;
    }
    return l;
}

QString DateText(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QString();
    const QDateTime d = v.toDateTime();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
}

QString Text(const QVariantMap& row, const char* column)
{
    const QVariant v = row.value(QLatin1String(column));
    if (v.isNull() || !v.isValid()) return QString();
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) return DateText(v);
    return v.toString().trimmed();
}

TEquipment Equipment(const QVariantMap& row, const QString& lineOfBusiness)
{
    const bool vehicle = OSRules::KindOf(lineOfBusiness) == OSRules::TKind::Vehicle;
    TEquipment e{Text(row, "APARELHO"), Text(row, "MODELO"), Text(row, "NR_SERIE"),
                 Text(row, "OS_ANO_CHASSIS"), Text(row, "MARCA"),
                 vehicle ? Text(row, "KILOMETRAGEM") : Text(row, "NR_PATRIMONIO")};
    const QVariant fleet = row.value(QStringLiteral("FROTA_CODIGO"));
    if (!fleet.isNull() && fleet.isValid() && fleet.toInt() != 0) {
        e.Aparelho = Text(row, "NOME_PRODUTO");
        e.Modelo = Text(row, "NOME_VULGAR");
        e.NrSerie = Text(row, "FROTA_PLACA");
        e.Ano = Text(row, "FROTA_CHASSIS");
        e.Fabricante = Text(row, "FABRICANTE");
    }
    return e;
}

QString DocumentLabel(const QString& tipoCliente)
{
    return tipoCliente.trimmed() == QStringLiteral("FÍSICA") ? QStringLiteral("C.P.F.:") : QStringLiteral("C.N.P.J.:");
}

QString SecondDocumentLabel(const QString& tipoCliente)
{
    return tipoCliente.trimmed() == QStringLiteral("FÍSICA") ? QStringLiteral("R.G.:") : QStringLiteral("I.E.:");
}

QString Address(const QVariantMap& row)
{
    return Text(row, "ENDERECO_RESIDENCIAL") + QStringLiteral(" - ") + Text(row, "CEP_RESIDENCIAL");
}

QString HalfPageAddress(const QVariantMap& row)
{
    QString out = Text(row, "ENDERECO_RESIDENCIAL");
    const QString bairro = Text(row, "BAIRRO_NOME");
    if (!bairro.isEmpty()) out += QStringLiteral(",") + bairro;
    else if (!Text(row, "BAIRRO_RESIDENCIAL").isEmpty()) out += QStringLiteral(",") + Text(row, "BAIRRO_RESIDENCIAL");
    return out + QStringLiteral(" - ") + Text(row, "CIDADE_RESIDENCIAL") + QStringLiteral(" - ") + Text(row, "UF_RESIDENCIAL");
}

QString PlaceAndDate(const QString& city, rtl::TDateTime date)
{
    const QDate d = rtl::DateTimeToQDateTime(date).date();
    return FuncoesU::ProperCase(city.trimmed()) + QStringLiteral(", ") + QString::number(d.day()) + QStringLiteral(" de ") +
           FuncoesU::MonthName(d.month()) + QStringLiteral(" de ") + QString::number(d.year()) + QStringLiteral(".");
}

} // namespace relOSRules
