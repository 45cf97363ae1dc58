/*
 * Builds the two cancellation slips from the station's data and sends the long one to its port.
 * The long slip passes through four steps in order: its fields are gathered, laid out as lines,
 * turned into bytes with the tail of the printer model, and written. The flag set while making the
 * bytes must reach the printing call, which then sends the extra empty job.
 */
#include "consoles/browser/PesqVendaExcluiImprime.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/devices/Ports.h"
#include "platform/print/Printers.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace PesqVendaExcluiImprime {

CadVendaExclusaoRules::TTicket Curto(const TEstacao& e, const QString& motivo, const QDateTime& agora,
                                     const QString& nf, rtl::Currency total)
{
    CadVendaExclusaoRules::TTicket t;
    t.Margin = e.Margem;
    t.TradeName = e.Fantasia;
    t.Reason = motivo;
    t.Date = agora.toString(QStringLiteral("dd/MM/yyyy"));
    t.Time = agora.toString(QStringLiteral("hh:mm:ss"));
    t.Number = nf;
    t.Total = total;
    t.Operator = e.Operador;
    // The address is centred for the 30 columns of this slip; the long one uses 40.
    t.WebLine = LinhaSite(e.Site, 30);
    return t;
}

TLongo Longo(const TEstacao& e, const QDateTime& agora, rtl::Currency total, const QString& canceladoPor)
{
    TLongo l;
    l.Margem = e.Margem;
    l.LinhasSaltar = e.LinhasSaltar;
    l.Fantasia = e.Fantasia;
    l.Data = agora.toString(QStringLiteral("dd/MM/yyyy"));
    l.Hora = agora.toString(QStringLiteral("hh:mm:ss"));
    l.Total = total;
    l.Operador = e.Operador;
    l.CanceladoPor = canceladoPor.isEmpty() ? e.Operador : canceladoPor;
    l.Site = e.Site;
    return l;
}

QString LinhaSite(const QString& site, int colunas)
{
    // Cutting first keeps the padding from going negative. Only the left is padded and an odd
    // space is dropped: 25 characters in 30 columns get 2 spaces before them.
    const QString s = site.left(colunas);
    return QString((colunas - s.size()) / 2, QLatin1Char(' ')) + s;
}

QStringList LinhasLongas(const TLongo& l)
{
    // The margin is one space wider than the setting: 0 gives one space, 3 gives four, and a
    // negative value gives none.
    const QString margem(l.Margem >= 0 ? l.Margem + 1 : 0, QLatin1Char(' '));
    const QString estrelas(40, QLatin1Char('*'));
    const QString traco(40, QLatin1Char('-'));
    QStringList out{estrelas,
                    QStringLiteral("-------- CANCELAMENTO DE VENDA ---------"),
                    estrelas,
                    print::Centred(FuncoesU::StripAccents(l.Fantasia.left(40)), 40),
                    traco,
                    QStringLiteral("DATA         : ") + l.Data,
                    QStringLiteral("HORA         : ") + l.Hora,
                    QStringLiteral("VALOR        : ") + rtl::FormatCurr(QStringLiteral("###,###,##0.00"), l.Total),
                    QStringLiteral("OPERADOR     : ") + l.Operador,
                    QStringLiteral("CANCELADO POR: ") + l.CanceladoPor};
    // Leaves blank lines above the rule for the signature.
    for (int i = 0; i < 5; ++i) out << QStringLiteral(" ");
    out << QStringLiteral("          ____________________          ")
        << QStringLiteral("               ASSINATURA               ") << QStringLiteral(" ") << LinhaSite(l.Site, 40)
        << traco;
    // One more line than the setting: 2 feeds three blank lines before the closing dot.
    for (int i = 0; i < l.LinhasSaltar + 1; ++i) out << QStringLiteral(" ");
    out << QStringLiteral(".");
    // Added last so that each line, blank ones included, gets the same margin.
    for (QString& linha : out) linha.prepend(margem);
    return out;
}

QByteArray BytesLongos(const QStringList& linhas, const QString& modelo, bool* trabalhoVazio)
{
    QByteArray out;
    // Accents go before the conversion because Latin-1 holds one byte per character and cannot
    // represent every letter.
    for (const QString& l : linhas) out += FuncoesU::StripAccents(l).toLatin1() + "\r\n";
    const QString m = modelo.trimmed().toUpper();
    const bool elgin = m == QLatin1String("ELGIN");
    if (trabalhoVazio) *trabalhoVazio = elgin;
    // The length is given explicitly: escape, letter, the byte 1, CR and LF make 5. An ELGIN gets
    // no tail here, and any other model, even an empty name, gets the second form.
    if (m == QLatin1String("BEMATECH MP2500")) out += QByteArray("\x1bw\x01\r\n", 5);
    else if (!elgin) out += QByteArray("\x1bm\x01\r\n", 5);
    return out;
}

QString PortaLonga(const QString& portaCorte, const QString& impressoraNaoFiscal)
{
    if (!portaCorte.trimmed().isEmpty()) return portaCorte.trimmed();
    // "COM1 /x" gives "COM1": the cut keeps the space before the slash and the trim removes it. A
    // name without " /" is used whole.
    const qsizetype barra = impressoraNaoFiscal.indexOf(QLatin1String(" /"));
    return (barra >= 0 ? impressoraNaoFiscal.left(barra + 1) : impressoraNaoFiscal).trimmed();
}

bool SemImpressora(const QString& nome)
{
    const QString n = nome.trimmed();
    return n.isEmpty() || n.toUpper() == QLatin1String("NENHUMA");
}

bool ImprimeLongo(const QByteArray& bytes, const QString& porta, bool trabalhoVazio, QString& erro)
{
    try {
        // A port failure arrives as an exception and is turned into the reason, so the caller only
        // has to test the result.
        devices::WriteToPort(porta, bytes);
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
        return false;
    }
    // The slip's bytes have already been written at this point, so a failure here concerns the
    // empty job alone.
    if (trabalhoVazio && !Printer().PrintText(QStringLiteral("CANCELAMENTO"), QString())) {
        erro = Printer().LastError();
        return false;
    }
    return true;
}

} // namespace PesqVendaExcluiImprime
