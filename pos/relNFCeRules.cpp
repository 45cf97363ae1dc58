/*
 * Turns the data of an NFC-e into the lines, payment sums and captions of its printout, and finds
 * its stored XML file. The functions keep no state between calls and can be used in any order.
 * Only LocateXml touches the disk; the others work from their arguments alone.
 */
#include "pos/relNFCeRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QFileInfo>

namespace relNFCeRules {

namespace {

// Gives the mapped local path only for an existing file inside the data root. A blank name, a path
// outside the root or a folder gives an empty string.
QString ExistingInside(const QString& windowsName)
{
    if (windowsName.trimmed().isEmpty()) return QString();
    const QString local = win::MapPath(windowsName);
    if (local.isEmpty() || !win::IsInsideDataRoot(local)) return QString();
    const QFileInfo info(local);
    return info.isFile() ? local : QString();
}

} // namespace

std::vector<TLine> DocumentLines(const nfe::TNFe& n)
{
    std::vector<TLine> lines;
    for (int i = 0; i < n.Det.Count(); ++i) {
        const nfe::TProd& p = n.Det.Items(i).Prod;
        // The line total is the gross value less its discount, subtracted before the conversion to
        // double: 10.00 with 1.50 off gives 8.50.
        lines.push_back(
            {p.cProd, p.xProd, p.qCom.ToDouble(), p.vUnCom, p.vDesc.ToDouble(), (p.vProd - p.vDesc).ToDouble()});
    }
    return lines;
}

// Adds the payments up by group, so 20.00 on credit and 30.00 on debit give a Cartao of 50.00.
// Kinds without a case of their own go to Outros. The change is copied as it stands and not taken
// off any group.
TDocumentPayment DocumentPayment(const nfe::TNFe& n)
{
    TDocumentPayment d;
    for (int i = 0; i < n.pag.Count(); ++i) {
        const nfe::TpagCollectionItem& p = n.pag.Items(i);
        switch (p.tPag) {
        case dfe::fpDinheiro: d.Dinheiro += p.vPag; break;
        case dfe::fpCheque: d.Cheque += p.vPag; break;
        case dfe::fpCartaoCredito:
        case dfe::fpCartaoDebito: d.Cartao += p.vPag; break;
        case dfe::fpBoletoBancario: d.Banco += p.vPag; break;
        case dfe::fpCreditoLoja:
        case dfe::fpDuplicataMercantil: d.APrazo += p.vPag; break;
        default: d.Outros += p.vPag; break;
        }
    }
    d.Troco = n.pag.vTroco;
    return d;
}

QString ProtocolLine(const QString& protocol, rtl::TDateTime authorised)
{
    QString line = QStringLiteral("Protocolo de Autorização: ") + protocol;
    // A zero date means no authorisation time, and the line then ends after the protocol.
    if (authorised > 0)
        line += QLatin1Char(' ') + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), authorised);
    return line;
}

// A net total of 200 at 13.45 percent gives a tax of 26.90.
QString TaxLine(double netTotal, double ratePercent)
{
    return QStringLiteral("Valor Apróximado dos impostos (Lei Federal 12.741 /2012): ") +
           rtl::FormatFloat(QStringLiteral("########0.00"), netTotal * ratePercent / 100) + QStringLiteral(" (") +
           rtl::FormatFloat(QStringLiteral("##0.00"), ratePercent) + QStringLiteral("%)");
}

QString ConsumerLine(int saleCustomer, int consumerCustomer, const QString& identification, const QString& customerName)
{
    // The typed identification replaces the name only on a sale to the generic consumer; a
    // registered customer keeps the registered name.
    if (saleCustomer == consumerCustomer && !identification.trimmed().isEmpty())
        return QStringLiteral("CLIENTE: ") + identification;
    return QStringLiteral("CLIENTE: ") + customerName;
}

QString TaxNumberLine(const QString& saleNumber, const QString& customerNumber)
{
    // The number typed on the sale wins over the customer's. Punctuation is stripped before the
    // digits are counted, so a formatted CPF is still recognised by its 11 digits.
    const QString number = saleNumber.trimmed().isEmpty() ? customerNumber : saleNumber;
    const QString digits = FuncoesU::OnlyDigits(number);
    if (digits.size() == 11) return QStringLiteral("CPF: ") + FuncoesU::FormatCpf(digits);
    return QStringLiteral("CNPJ: ") + FuncoesU::FormatCnpj(digits);
}

QString NumberLine(int nNF, int serie, rtl::TDateTime dEmi)
{
    return QStringLiteral("Número: ") + rtl::FormatFloat(QStringLiteral("000000000"), nNF) +
           QStringLiteral(" Série: ") + QString::number(serie) + QStringLiteral(" Emissão: ") +
           rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), dEmi) + QStringLiteral(" VIA CONSUMIDOR");
}

QString ConsultLine(const QString& address)
{
    QString rest = address;
    const qsizetype at = rest.indexOf(QStringLiteral("//"));
    // Drops the scheme through the double slash; an address without one is printed whole.
    if (at >= 0) rest = rest.mid(at + 2);
    return QStringLiteral("Consulte pela Chave de Acesso em ") + rest.trimmed();
}

QString KeyLine(const QString& id)
{
    QString key = id;
    const qsizetype at = key.indexOf(QStringLiteral("NFe"), 0, Qt::CaseInsensitive);
    // Removes the three letters in front of the key, in any case; an id without them is kept.
    if (at >= 0) key.remove(at, 3);
    return QStringLiteral("CHAVE DE ACESSO: ") + key;
}

QString EnvironmentText(int tpAmb) { return tpAmb == 2 ? QStringLiteral("2") : QStringLiteral("1"); }

QString LocateXml(const QString& storedPath, const QString& serverHost)
{
    const QString local = ExistingInside(storedPath);
    if (!local.isEmpty()) return local;
    if (storedPath.size() <= 3 || serverHost.trimmed().isEmpty()) return QString();
    // Second try, on the server: the first three characters, the drive, are replaced by the host,
    // so C:\xml\a.xml with host SRV becomes \\SRV\xml\a.xml.
    return ExistingInside(QStringLiteral("\\\\") + serverHost + QLatin1Char('\\') + storedPath.mid(3));
}

} // namespace relNFCeRules
