/*
 * Turns a raw provider answer into text that TLeitor can walk, and reads the message layouts that
 * several answers share. Preparar comes first; after it Grupo takes a group and Campo, Valor and
 * the date terms read from the group taken last, so the order of the calls decides where a field
 * comes from. New messages go through a TNovaMensagem, which lets one routine fill the differently
 * typed lists of several answers. Conversions may raise, and LerProtegido turns that into a false
 * result.
 */
#include "fiscal/nfse/webservices/nfsLeituraResposta.h"

#include "platform/rtl/SysUtils.h"

#include <QRegularExpression>
#include <QStringList>

namespace nfse {

bool TLeituraResposta::Preparar(TnfseProvedor provedor)
{
    // Not even a declared entity is wanted from a provider: the whole answer is refused.
    if (Leitor.Arquivo.contains(QLatin1String("<!DOCTYPE"))) return false;
    // The innermost call runs first: prefixes, then the language attribute, then the known
    // namespaces. The proIssCuritiba answer loses just the known namespaces.
    if (provedor == TnfseProvedor::proIssCuritiba) Leitor.Arquivo = RemoveKnownNamespaces(Leitor.Arquivo);
    else
        Leitor.Arquivo =
            RemoveKnownNamespaces(RemoveXmlLangAttribute(RemoveNamespacePrefixes(Leitor.Arquivo, provedor)));
    // Fields read before the first Grupo call are thus sought in the whole cleaned answer.
    Leitor.Grupo = Leitor.Arquivo;
    return true;
}

// Besides answering, this moves the reader to the group found. An item number past the last one
// gives an empty text, which is what ends the loops that count k up from 1.
bool TLeituraResposta::Grupo(int nivel, const QString& nome, int item)
{
    return !Leitor.rExtrai(nivel, nome, QString(), item).isEmpty();
}

bool TLeituraResposta::PrimeiroGrupo(int nivel, std::initializer_list<const char*> nomes)
{
    // Stops at the first hit, so the current group is the one of that name and the later names are
    // not tried.
    for (const char* nome : nomes)
        if (Grupo(nivel, QLatin1String(nome))) return true;
    return false;
}

QString TLeituraResposta::Campo(const QString& tag) { return Leitor.rCampo(dfe::tcStr, tag).toString(); }

TDateTime TLeituraResposta::DataHora(const QString& tag) { return Leitor.rCampo(dfe::tcDatHor, tag).toDouble(); }

TDateTime TLeituraResposta::Data(const QString& tag) { return Leitor.rCampo(dfe::tcDat, tag).toDouble(); }

TDateTime TLeituraResposta::DataVcto(const QString& tag) { return Leitor.rCampo(dfe::tcDatVcto, tag).toDouble(); }

int TLeituraResposta::Inteiro(const QString& tag)
{
    const qlonglong v = Leitor.rCampo(dfe::tcInt, tag).toLongLong();
    // Read in 64 bits first, so that a number too large gives 0 and not a wrapped value:
    // 3000000000 reads as 0, while 2147483647 is kept.
    return v > 0x7fffffffLL ? 0 : int(v);
}

Currency TLeituraResposta::Valor(const QString& tag) { return Currency(Leitor.rCampo(dfe::tcDe2, tag).toDouble()); }

QString TLeituraResposta::Atributo(const QString& atributo, const QString& tag)
{
    return Leitor.rAtributo(atributo, tag);
}

TMsgRetornoItem& TLeituraResposta::Anexar(const TNovaMensagem& nova, const QString& codigo, const QString& mensagem,
                                          const QString& correcao)
{
    // The list owns the new entry; the reference lets the caller complete it, as LerAlertasErrosSP
    // does with the keys.
    TMsgRetornoItem& m = nova();
    m.Codigo = codigo;
    m.Mensagem = mensagem;
    m.Correcao = correcao;
    return m;
}

TMsgRetornoItem& TLeituraResposta::AnexarAbrasf(const TNovaMensagem& nova)
{
    TMsgRetornoItem& m = nova();
    m.IdentificacaoRps.Numero = Campo(QStringLiteral("Numero"));
    m.IdentificacaoRps.Serie = Campo(QStringLiteral("Serie"));
    bool ok = false;
    m.IdentificacaoRps.Tipo = TextToNfseTipoRPS(ok, Campo(QStringLiteral("Tipo")));
    // A type text that TextToNfseTipoRPS does not know counts as trRps.
    if (!ok) m.IdentificacaoRps.Tipo = TnfseTipoRPS::trRps;
    m.Codigo = Campo(QStringLiteral("Codigo"));
    m.Mensagem = Campo(QStringLiteral("Mensagem"));
    m.Correcao = Campo(QStringLiteral("Correcao"));
    return m;
}

void TLeituraResposta::ParaCadaElemento(const QString& texto, const QString& nome,
                                        const std::function<void(TLeituraResposta&)>& ler)
{
    // The ">" is part of the search, so a start tag with attributes does not match.
    const QString abre = QLatin1Char('<') + nome + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + nome + QLatin1Char('>');
    qsizetype de = 0;
    for (;;) {
        const qsizetype inicio = texto.indexOf(abre, de);
        if (inicio < 0) return;
        const qsizetype fim = texto.indexOf(fecha, inicio + abre.size());
        // An element without its end tag ends the walk; the elements before it have already been
        // handed over.
        if (fim < 0) return;
        // A reader per element leaves the caller's groups and levels untouched. It lives for one
        // turn, so the callback must not keep a reference to it.
        dfe::TLeitor leitor;
        leitor.Arquivo = texto.mid(inicio, fim + fecha.size() - inicio);
        leitor.Grupo = leitor.Arquivo;
        TLeituraResposta elemento(leitor);
        ler(elemento);
        // With nome "a" and the text "<a>1</a><a>2</a>", the first turn finds 0 and 4, hands over
        // the first eight characters and goes on from 8.
        de = fim + fecha.size();
    }
}

void TLeituraResposta::LerChavesSP(TChaveNFeRPS& chave, int nivel)
{
    if (Grupo(nivel, QStringLiteral("ChaveNFe"))) {
        chave.InscricaoPrestador = Campo(QStringLiteral("InscricaoPrestador"));
        chave.Numero = Campo(QStringLiteral("Numero"));
        chave.CodigoVerificacao = Campo(QStringLiteral("CodigoVerificacao"));
    }
    if (Grupo(nivel, QStringLiteral("ChaveRPS"))) {
        // When both keys are present, the registration given with the RPS replaces the one given
        // with the NFS-e.
        chave.InscricaoPrestador = Campo(QStringLiteral("InscricaoPrestador"));
        chave.SerieRPS = Campo(QStringLiteral("SerieRPS"));
        chave.NumeroRPS = Campo(QStringLiteral("NumeroRPS"));
    }
}

void TLeituraResposta::LerInformacoesLoteSP(TInformacoesLote& info, const QString& tagQuantidade)
{
    info.NumeroLote = Campo(QStringLiteral("NumeroLote"));
    info.InscricaoPrestador = Campo(QStringLiteral("InscricaoPrestador"));
    info.CPFCNPJRemetente = Campo(QStringLiteral("CNPJ"));
    // The sender is a company or a person; the CPF is looked at when no CNPJ came.
    if (info.CPFCNPJRemetente.isEmpty()) info.CPFCNPJRemetente = Campo(QStringLiteral("CPF"));
    info.DataEnvioLote = DataHora(QStringLiteral("DataEnvioLote"));
    info.QtdNotasProcessadas = Inteiro(tagQuantidade);
    info.TempoProcessamento = Inteiro(QStringLiteral("TempoProcessamento"));
    info.ValorTotalServicos = Valor(QStringLiteral("ValorTotalServicos"));
}

void TLeituraResposta::LerAlertasErrosSP(const TNovaMensagem& nova)
{
    for (const char* nome : {"Alerta", "Erro"}) {
        for (int k = 1; Grupo(2, QLatin1String(nome), k); ++k) {
            // Code and description are read before LerChavesSP, which moves the current group down
            // to level 3. The next Grupo at level 2 searches the level above again and is not
            // disturbed by that.
            TMsgRetornoItem& m = Anexar(nova, Campo(QStringLiteral("Codigo")), Campo(QStringLiteral("Descricao")));
            LerChavesSP(m.ChaveNFeRPS, 3);
        }
    }
}

void TLeituraResposta::LerMensagensEquiplano(const TNovaMensagem& nova)
{
    if (!Grupo(1, QStringLiteral("mensagemRetorno"))) return;
    const std::pair<const char*, const char*> listas[] = {{"listaErros", "erro"}, {"listaAlertas", "alerta"}};
    for (const auto& [lista, item] : listas) {
        // An answer may carry one list without the other, so a missing one is passed over.
        if (!Grupo(2, QLatin1String(lista))) continue;
        for (int k = 1; Grupo(3, QLatin1String(item), k); ++k)
            Anexar(nova, Campo(QStringLiteral("cdMensagem")), Campo(QStringLiteral("dsMensagem")),
                   Campo(QStringLiteral("dsCorrecao")));
    }
}

void TLeituraResposta::LerMensagensEL(const TNovaMensagem& nova)
{
    if (!Grupo(1, QStringLiteral("mensagens"))) return;
    for (int k = 1; Grupo(1, QStringLiteral("mensagens"), k); ++k) {
        const QString t = Campo(QStringLiteral("mensagens"));
        // From "E123 - Texto" the code is "E123" and the text "Texto". An entry with nothing from
        // the eighth character on ends the reading of the entries after it too.
        if (rtl::Trim(rtl::Copy(t, 8)).isEmpty()) return;
        Anexar(nova, rtl::Copy(t, 1, 4), rtl::Copy(t, 8));
    }
}

TMsgRetornoItem& TLeituraResposta::AnexarMotivoInfisc(const TNovaMensagem& nova)
{
    const QString motivo = Campo(QStringLiteral("mot"));
    return Anexar(nova, CodigoDoMotivo(motivo),
                  motivo + QStringLiteral(" CNPJ ") + Campo(QStringLiteral("CNPJ")) + QStringLiteral(" DATA ") +
                      Campo(QStringLiteral("dhRecbto")));
}

void TLeituraResposta::LerMensagensGiap(const QString& notaFiscal, const TNovaMensagem& nova)
{
    QString texto = notaFiscal;
    // Puts each "messages" element on a line of its own, so that the loop below handles one
    // message per line.
    texto.replace(QLatin1String("<messages"), QLatin1String("\r<messages"));
    const QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (QString linha : linhas) {
        linha.remove(QLatin1String("</notaFiscal>"));
        if (!linha.contains(QLatin1String("messages"))) continue;
        linha.remove(QLatin1String("<messages "));
        linha.remove(QLatin1String("/>"));
        // Breaks the line before the message attribute, which parts it from the attributes written
        // ahead of it.
        linha.replace(QLatin1String("message"), QLatin1String("\r\nmessage"));
        linha.remove(QLatin1Char('"'));
        const QStringList pares = linha.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        // No break was made, so the line holds no message attribute to read.
        if (pares.size() < 2) continue;
        // As a list of name=value lines: the first line of each name, the name without case.
        auto valor = [&pares](const QString& nome) {
            for (const QString& par : pares) {
                const qsizetype igual = par.indexOf(QLatin1Char('='));
                // Cut at the first "=", so a value may itself hold that sign.
                if (igual >= 0 && par.left(igual).compare(nome, Qt::CaseInsensitive) == 0) return par.mid(igual + 1);
            }
            return QString();
        };
        const QString mensagem = valor(QStringLiteral("message"));
        const qsizetype dois = mensagem.lastIndexOf(QLatin1Char(':'));
        TMsgRetornoItem& m = nova();
        m.Codigo = valor(QStringLiteral("code"));
        // "Nota: valor: corrija" gives the message "Nota: valor" and the correction " corrija".
        // Without a colon dois is -1: the message stays empty and mid(0) puts the whole text into
        // the correction.
        m.Mensagem = dois < 0 ? QString() : mensagem.left(dois);
        m.Correcao = mensagem.mid(dois + 1);
    }
}

QString CodigoDoMotivo(const QString& motivo)
{
    if (!motivo.contains(QLatin1String("Error"))) return QString();
    const qsizetype branco = motivo.indexOf(QLatin1Char(' '));
    QString codigo;
    // "Error123 nota 45" gives "123", as the digits after the blank are not looked at. A motive
    // without a blank gives an empty code.
    for (QChar c : QStringView(motivo).left(branco < 0 ? 0 : branco))
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) codigo += c;
    return codigo;
}

bool LerProtegido(const std::function<bool()>& leitura)
{
    try {
        return leitura();
    } catch (const std::exception&) {
        // What the reader stored before it raised stays in the fields; nothing is rolled back.
        return false;
    }
}

} // namespace nfse
