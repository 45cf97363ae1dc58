/*
 * Turns the text of the exchange's log into the calls of one stay and their descriptions. Each
 * step's result is the next one's input: LeArquivoCentral gives raw lines, LeCentral parses them
 * through LeLinhaCentral, LigacoesDaEstadia picks the calls of one extension and DescricaoLigacao
 * words a call. The caller links these steps, and no state is kept between them.
 */
#include "consoles/browser/PesqVendaLigacoes.h"

#include "platform/rtl/SysUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace PesqVendaRules {

namespace {

// Columns counted from 1, as the exchange's manual gives them.
QString ColunaCentral(const QString& linha, int primeira, int ultima)
{
    // Both ends are included, so columns 18 to 22 become mid(17, 5). A range that starts past the
    // end of the line gives an empty text.
    return linha.mid(primeira - 1, ultima - primeira + 1).trimmed();
}

// The price's last column: a shorter line cannot carry a whole price.
constexpr int kFimPreco = 84;

} // namespace

std::optional<TLigacao> LeLinhaCentral(const QString& linhaLida)
{
    QString linha = linhaLida;
    while (linha.endsWith(u'\r') || linha.endsWith(u'\n')) linha.chop(1);
    // The line endings are cut first, or they would count towards the 84 characters. The
    // destination starts at column 86, so a line of exactly 84 is accepted with Destino empty.
    if (linha.trimmed().isEmpty() || linha.size() < kFimPreco) return std::nullopt;
    TLigacao l;
    l.Ramal = ColunaCentral(linha, 18, 22);
    l.Numero = ColunaCentral(linha, 24, 43);
    l.Hora = ColunaCentral(linha, 45, 52);
    l.Duracao = ColunaCentral(linha, 54, 61);
    l.Data = ColunaCentral(linha, 63, 72);
    l.Destino = ColunaCentral(linha, 86, 110).toUpper();
    const QDate data = QDate::fromString(l.Data, QStringLiteral("dd/MM/yyyy"));
    const QTime hora = QTime::fromString(l.Hora, QStringLiteral("HH:mm:ss"));
    // An impossible date such as 31/02 is invalid to Qt, so the whole line is refused. Duracao has
    // no such test and stays as text.
    if (!data.isValid() || !hora.isValid()) return std::nullopt;
    l.Momento = QDateTime(data, hora);
    if (!rtl::TryStrToCurr(ColunaCentral(linha, 77, kFimPreco), l.Preco)) return std::nullopt;
    return l;
}

TLeituraCentral LeCentral(const QStringList& linhas)
{
    TLeituraCentral r;
    // Starts at 1 to pass over the heading, so an empty list or a heading alone gives no calls and
    // no ignored lines. A blank line in the middle of the file does count in Ignoradas.
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        // The file's own trailing newline leaves an empty last entry, which is no line of it.
        if (i == linhas.size() - 1 && linhas[i].isEmpty()) break;
        if (auto l = LeLinhaCentral(linhas[i])) r.Ligacoes.push_back(*l);
        else ++r.Ignoradas;
    }
    return r;
}

std::optional<QStringList> LeArquivoCentral(const QString& caminho)
{
    if (caminho.trimmed().isEmpty() || !QFileInfo(caminho).isFile()) return std::nullopt;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw rtl::Exception(QStringLiteral("Não foi possível ler o arquivo da central: ") + caminho);
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw rtl::Exception(QStringLiteral("Não foi possível ler o arquivo da central: ") + caminho);
    // The exchange writes the Windows code page; its Latin-1 core keeps every column in place.
    QString texto = QString::fromLatin1(bytes);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return texto.split(u'\n');
}

std::vector<TLigacao> LigacoesDaEstadia(const TLeituraCentral& leitura, const QString& ramal, const QDateTime& chegada)
{
    std::vector<TLigacao> r;
    for (const TLigacao& l : leitura.Ligacoes) {
        if (l.Momento <= chegada) continue;
        if (l.Ramal != ramal) continue;
        if (l.Preco <= rtl::Currency(0)) continue;
        r.push_back(l);
    }
    return r;
}

// Cuts Duracao by position, as hh:mm:ss: "00:02:03" gives "02:03 MIN P/ " and "01:02:03" gives
// "01H 02:M03 MIN P/ ". EhLinhaLigacao finds these lines again by "MIN P/", so the two must change
// together.
QString DescricaoLigacao(const TLigacao& l)
{
    const QString d = l.Duracao;
    const QString horas = d.mid(0, 2);
    const QString minutos = d.mid(3, 2);
    const QString segundos = d.mid(6, 2);
    QString s = horas != QLatin1String("00")
                    ? horas + QStringLiteral("H ") + minutos + QStringLiteral(":M") + segundos + QStringLiteral(" MIN ")
                    : minutos + QStringLiteral(":") + segundos + QStringLiteral(" MIN ");
    return s + QStringLiteral("P/ ") + l.Numero + QStringLiteral(" (") + l.Data + u' ' + l.Hora + QStringLiteral(") ") +
           u'\r' + l.Destino;
}

bool EhLinhaLigacao(const QString& servico)
{
    return servico.contains(QLatin1String("MIN P/")) || servico.startsWith(QLatin1String("LIGA"));
}

QString MsgLinhasIgnoradas(int n)
{
    if (n <= 0) return {};
    return QStringLiteral("Linhas ignoradas no arquivo da central: ") + QString::number(n);
}

} // namespace PesqVendaRules
