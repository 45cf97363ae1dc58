/*
 * Parses the bank's occurrence tables out of text files and answers code, type and reason lookups
 * from them. The constructor runs LerParte over three files, and LerParte raises at the first bad
 * row, so an object that exists holds complete tables, which no method changes afterwards. Each
 * lookup walks the part for the asked layout and then the common part, in file order, and returns
 * the first match or nullopt.
 */
#include "banking/RvdTabelas.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <QFile>
#include <QSet>

namespace rvd {

namespace {

[[noreturn]] void RaiseTabela(const QString& arquivo, int linha, const QString& why)
{
    throw rtl::Exception(QStringLiteral("Tabela de ocorrências %1, linha %2: %3").arg(arquivo).arg(linha).arg(why));
}

// A code of digits matches the number it writes ("02" is 2); other codes match nothing numeric.
bool MesmoCodigo(const QString& codigo, int numero) { return rvd::StrIsNumber(codigo) && codigo.toInt() == numero; }

// One pass over the lines: a heading sets secao and empties codigos, and the rows below it are
// stored under that section until the next heading.
TRvdTabelaBanco::TParte LerParte(const QString& arquivo)
{
    TRvdTabelaBanco::TParte parte;
    parte.arquivo = arquivo;
    if (arquivo.isEmpty()) return parte;
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly)) RaiseTabela(arquivo, 0, QStringLiteral("arquivo não encontrado"));
    const QStringList linhas = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));

    enum class Secao { nenhuma, ocorrencias, remessa, motivos } secao = Secao::nenhuma;
    QSet<QString> codigos; // of the current section
    auto tipo = [&](const QString& texto, int n) {
        if (!TRvdTipoOcorrencia::Existe(texto))
            RaiseTabela(arquivo, n, QStringLiteral("tipo de ocorrência desconhecido: ") + texto);
        return TRvdTipoOcorrencia(texto);
    };
    for (int i = 0; i < linhas.size(); ++i) {
        const int n = i + 1;
        const QString linha = rtl::Trim(linhas[i]);
        if (linha.isEmpty() || linha.startsWith(QLatin1Char('#'))) continue;
        if (linha.startsWith(QLatin1Char('['))) {
            if (!linha.endsWith(QLatin1Char(']'))) RaiseTabela(arquivo, n, QStringLiteral("seção mal formada"));
            const QString nome = rtl::Trim(linha.mid(1, linha.size() - 2));
            // Codes need to be unique only under one heading: "02" may be an occurrence and also a
            // reason.
            codigos.clear();
            if (nome == QLatin1String("ocorrencias")) {
                secao = Secao::ocorrencias;
            } else if (nome == QLatin1String("remessa")) {
                secao = Secao::remessa;
            } else if (nome.startsWith(QLatin1String("motivos:"))) {
                secao = Secao::motivos;
                // The 8 skips "motivos:", so "[motivos: Remessa Registrar]" yields "Remessa
                // Registrar" once trimmed.
                const TRvdTipoOcorrencia t = tipo(rtl::Trim(nome.mid(8)), n);
                for (const auto& grupo : parte.motivos)
                    if (grupo.first == t) RaiseTabela(arquivo, n, QStringLiteral("tipo repetido: ") + t.Descricao());
                parte.motivos.append({t, {}});
            } else {
                RaiseTabela(arquivo, n, QStringLiteral("seção desconhecida: ") + nome);
            }
            continue;
        }
        // The split comes before the quotes are looked at, so a "|" inside quotes still ends a
        // field.
        QStringList campos = linha.split(QLatin1Char('|'));
        for (QString& c : campos) {
            c = rtl::Trim(c);
            // A text in double quotes keeps the blanks at its ends.
            if (c.size() >= 2 && c.startsWith(QLatin1Char('"')) && c.endsWith(QLatin1Char('"')))
                c = c.mid(1, c.size() - 2);
        }
        const int esperados = secao == Secao::ocorrencias ? 3 : 2;
        if (secao == Secao::nenhuma) RaiseTabela(arquivo, n, QStringLiteral("linha fora de uma seção"));
        // Quotes are already off here: a quoted blank is a valid field, while "" is refused as
        // empty.
        if (campos.size() != esperados || campos.contains(QString()))
            RaiseTabela(arquivo, n, QStringLiteral("esperados %1 campos não vazios").arg(esperados));
        const QString& codigo = campos[0];
        if (codigos.contains(codigo)) RaiseTabela(arquivo, n, QStringLiteral("código repetido: ") + codigo);
        codigos.insert(codigo);
        switch (secao) {
        case Secao::ocorrencias: parte.ocorrencias.append({codigo, tipo(campos[1], n), campos[2]}); break;
        case Secao::remessa: parte.remessa.append({codigo, tipo(campos[1], n)}); break;
        // The heading that selected this section also appended its group, so last() exists and
        // belongs to it.
        case Secao::motivos: parte.motivos.last().second.append({codigo, campos[1]}); break;
        case Secao::nenhuma: break;
        }
    }
    return parte;
}

} // namespace

TRvdTabelaBanco::TRvdTabelaBanco(const QString& comum, const QString& parte400, const QString& parte240)
    : comum_(LerParte(comum)), parte400_(LerParte(parte400)), parte240_(LerParte(parte240))
{
}

std::optional<TRvdTipoOcorrencia> TRvdTabelaBanco::TipoOcorrencia(TRvdLayoutRemessa layout, int codigo) const
{
    // The layout's own rows come first, so they override a common row with the same code; code 2
    // finds a row written "02".
    for (const TParte* p : {&Parte(layout), &comum_})
        for (const TOcorrencia& o : p->ocorrencias)
            if (MesmoCodigo(o.codigo, codigo)) return o.tipo;
    return std::nullopt;
}

std::optional<QString> TRvdTabelaBanco::CodigoOcorrencia(TRvdLayoutRemessa layout, const TRvdTipoOcorrencia& tipo) const
{
    // Several codes can share a type; the first such row of the layout's part wins, and the common
    // part answers only when that part has none.
    for (const TParte* p : {&Parte(layout), &comum_})
        for (const TOcorrencia& o : p->ocorrencias)
            if (o.tipo == tipo) return o.codigo;
    return std::nullopt;
}

std::optional<QString> TRvdTabelaBanco::TextoOcorrencia(TRvdLayoutRemessa layout, const QString& codigo) const
{
    // Unlike the numeric lookups this compares the text itself: "2" does not find a row "02".
    for (const TParte* p : {&Parte(layout), &comum_})
        for (const TOcorrencia& o : p->ocorrencias)
            if (o.codigo == codigo) return o.texto;
    return std::nullopt;
}

std::optional<TRvdTipoOcorrencia> TRvdTabelaBanco::TipoRemessa(TRvdLayoutRemessa layout, int codigo) const
{
    for (const TParte* p : {&Parte(layout), &comum_})
        for (const auto& [c, tipo] : p->remessa)
            if (MesmoCodigo(c, codigo)) return tipo;
    return std::nullopt;
}

std::optional<QString> TRvdTabelaBanco::Motivo(TRvdLayoutRemessa layout, const TRvdTipoOcorrencia& tipo,
                                               int codigo) const
{
    // A group for the type in the layout's part does not hide the common one: a code missing from
    // the first is still sought in the second.
    for (const TParte* p : {&Parte(layout), &comum_})
        for (const auto& [t, motivos] : p->motivos)
            if (t == tipo)
                for (const TMotivo& m : motivos)
                    if (MesmoCodigo(m.codigo, codigo)) return m.texto;
    return std::nullopt;
}

QString TRvdTabelaBanco::OutrosMotivos(int codigo)
{
    // Two is the least width, not a limit: 7 gives "07", 123 stays "123".
    return QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0')) + QStringLiteral(" - Outros Motivos");
}

QString TRvdTabelaBanco::OutrosMotivos(const QString& codigoLido)
{
    return codigoLido + QStringLiteral(" - Outros Motivos");
}

} // namespace rvd
