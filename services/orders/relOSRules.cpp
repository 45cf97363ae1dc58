/*
 * Turns order data into the words the sheets print, with no report objects involved. Labels and
 * Equipment choose captions and values for the equipment block from the line of business, the
 * sheet and the fleet code. Most functions that take a row read it through Text, which makes null
 * and absent columns empty and formats dates. Entries builds the instalment texts that
 * InstalmentParagraph and ProgressMemo join in their own ways.
 */
#include "services/orders/relOSRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/SysUtils.h"
#include "services/orders/OSRules.h"

#include <QDateTime>
#include <QStringList>

#include <cmath>

namespace relOSRules {

// Starts from the equipment captions and overwrites what the kind of business changes; the
// equipment kind keeps them as they are. The initialiser is positional, and TLabels has Asset
// before Fabricante while TEquipment has them the other way round.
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
    // The workshop is one particular line of business, compared by its exact text after trimming.
    // It narrows some of the captions below further than KindOf does.
    const bool workshop = line == QStringLiteral("OFICINA MECÂNICA");
    // The closing document has its own vehicle captions and returns early with them, so
    // "Ano.....:" and the equipment accessories heading remain. For the other kinds it goes on
    // into the switch and gets the object captions there, if they apply.
    if (sheet == TSheet::Closing) {
        l.Asset = QStringLiteral("Nº Patrimônio:");
        l.Acessorios = QStringLiteral("ACESSÓRIOS QUE ACOMPANHAM O EQUIPAMENTO");
        if (OSRules::KindOf(line) == OSRules::TKind::Vehicle) {
            if (workshop) l.Heading = QStringLiteral("DADOS DO VEÍCULO");
            l.Aparelho = QStringLiteral("Veículo....:");
            l.NrSerie = QStringLiteral("Placa...:");
            l.Asset = QStringLiteral("KM:");
            return l;
        }
    }
    switch (OSRules::KindOf(line)) {
    case OSRules::TKind::Vehicle:
        // On the progress sheet only a workshop gets the vehicle heading; the opening and
        // half-page sheets show it for any vehicle business.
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
    case OSRules::TKind::Equipment: break;
    }
    return l;
}

QString DateText(const QVariant& v)
{
    // A value that is present but does not convert to a date is returned as its own text, not
    // dropped.
    if (v.isNull() || !v.isValid()) return QString();
    const QDateTime d = v.toDateTime();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
}

QString Text(const QVariantMap& row, const char* column)
{
    const QVariant v = row.value(QLatin1String(column));
    if (v.isNull() || !v.isValid()) return QString();
    // Dates are handled before the general conversion, as toString on a date variant would give
    // ISO text.
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) return DateText(v);
    return v.toString().trimmed();
}

// Reads the order's own columns first, then lets a fleet vehicle replace five of the six values.
// Asset always stays the order's: the mileage for a vehicle business, the asset number otherwise.
TEquipment Equipment(const QVariantMap& row, const QString& lineOfBusiness)
{
    const bool vehicle = OSRules::KindOf(lineOfBusiness) == OSRules::TKind::Vehicle;
    TEquipment e{Text(row, "APARELHO"), Text(row, "MODELO"),
                 Text(row, "NR_SERIE"), Text(row, "OS_ANO_CHASSIS"),
                 Text(row, "MARCA"),    vehicle ? Text(row, "KILOMETRAGEM") : Text(row, "NR_PATRIMONIO")};
    const QVariant fleet = row.value(QStringLiteral("FROTA_CODIGO"));
    // Null, absent and 0 all mean that the order has no fleet vehicle.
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
    // Any type other than "FÍSICA", an empty one included, is treated as a company.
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

// Gives for instance "Rua A, 10,Centro - Campinas - SP". The separators before city and state are
// printed even when those are empty.
QString HalfPageAddress(const QVariantMap& row)
{
    QString out = Text(row, "ENDERECO_RESIDENCIAL");
    const QString bairro = Text(row, "BAIRRO_NOME");
    // The name from the neighbourhood table wins; the text kept on the customer is used only when
    // that is empty, and with neither the comma is left out too.
    if (!bairro.isEmpty()) out += QStringLiteral(",") + bairro;
    else if (!Text(row, "BAIRRO_RESIDENCIAL").isEmpty()) out += QStringLiteral(",") + Text(row, "BAIRRO_RESIDENCIAL");
    return out + QStringLiteral(" - ") + Text(row, "CIDADE_RESIDENCIAL") + QStringLiteral(" - ") +
           Text(row, "UF_RESIDENCIAL");
}

QString MaskedDocument(const QString& tipoCliente, const QString& document)
{
    QString digits;
    // Keeps only the digits, so a number stored with punctuation gets the same mask as one stored
    // without.
    for (QChar ch : document)
        if (ch.isDigit()) digits += ch;
    const bool person = tipoCliente.trimmed() == QStringLiteral("FÍSICA");
    // Type and length must both fit: 12345678901 becomes 123.456.789-01 for an individual, while
    // the same digits on a company come back as stored, only trimmed.
    if (person && digits.size() == 11)
        return digits.left(3) + '.' + digits.mid(3, 3) + '.' + digits.mid(6, 3) + '-' + digits.mid(9, 2);
    if (!person && digits.size() == 14)
        return digits.left(2) + '.' + digits.mid(2, 3) + '.' + digits.mid(5, 3) + '/' + digits.mid(8, 4) + '-' +
               digits.mid(12, 2);
    return document.trimmed();
}

QString Money(double value) { return rtl::FormatFloat(QStringLiteral("###,###,##0.00"), value); }

QString QuantityText(double quantity)
{
    // A quantity equal to its own floor is whole, so 2.0 prints as "2" and 2.5 goes through Money.
    return quantity == std::floor(quantity) ? QString::number(qint64(quantity)) : Money(quantity);
}

// The comparison ignores case and outer blanks; an unknown kind is returned with the case it was
// stored in.
QString KindHeading(const QString& tipoServico)
{
    const QString kind = tipoServico.trimmed().toUpper();
    if (kind == QStringLiteral("SERVIÇO")) return QStringLiteral("SERVIÇOS");
    if (kind == QStringLiteral("PRODUTO")) return QStringLiteral("PRODUTOS/SERVIÇOS");
    return tipoServico.trimmed();
}

namespace {
QStringList Entries(const QList<TInstalmentLine>& lines)
{
    QStringList entries;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TInstalmentLine& l = lines[i];
        // Numbering starts at 1 and follows the list, so the order of the rows decides which
        // instalment is called first.
        QString e = QString::number(i + 1) + QStringLiteral("ºVenc.:") +
                    rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), l.Vencimento) + QStringLiteral(" Valor:") +
                    Money(l.Valor);
        // Shows the amount received, which may differ from the instalment's value.
        if (l.Recebida) e += QStringLiteral(" (PAGO ") + Money(l.Recebido) + QStringLiteral(")");
        entries << e;
    }
    return entries;
}
} // namespace

QString InstalmentParagraph(const QList<TInstalmentLine>& lines) { return Entries(lines).join(QStringLiteral(" - ")); }

// With no instalments the result is just the trimmed remarks.
QString ProgressMemo(const QString& observacoes, const QList<TInstalmentLine>& lines)
{
    QString out = observacoes.trimmed();
    for (const QString& e : Entries(lines)) out += e + QStringLiteral(" - ");
    return out;
}

QString PlaceAndDate(const QString& city, rtl::TDateTime date)
{
    const QDate d = rtl::DateTimeToQDateTime(date).date();
    // The day is written without a leading zero, and the city's case is normalised by ProperCase.
    return FuncoesU::ProperCase(city.trimmed()) + QStringLiteral(", ") + QString::number(d.day()) +
           QStringLiteral(" de ") + FuncoesU::MonthName(d.month()) + QStringLiteral(" de ") +
           QString::number(d.year()) + QStringLiteral(".");
}

} // namespace relOSRules
