// The base's reading of an answer: the provider's result group out of the raw answer, and the
// NFS-e of a list answer merged into the component's documents, each saved as its file.
#include "fiscal/nfse/component/RvdNFSeNotasFiscais.h"
#include "fiscal/nfse/webservices/RvdNFSeWebServiceBase.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace nfse {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// One table entry: the entity exactly as an answer spells it, "&" and ";" included, and the single
// UTF-16 unit that replaces it.
struct TEntidade {
    QLatin1String nome;
    char16_t letra;
};

// The predefined entities and the accented letters of Portuguese; any other stays as written.
const TEntidade kEntidades[] = {
    {QLatin1String("&amp;"), u'&'},    {QLatin1String("&lt;"), u'<'},     {QLatin1String("&gt;"), u'>'},
    {QLatin1String("&quot;"), u'"'},   {QLatin1String("&#39;"), u'\''},   {QLatin1String("&aacute;"), u'á'},
    {QLatin1String("&eacute;"), u'é'}, {QLatin1String("&iacute;"), u'í'}, {QLatin1String("&oacute;"), u'ó'},
    {QLatin1String("&uacute;"), u'ú'}, {QLatin1String("&agrave;"), u'à'}, {QLatin1String("&acirc;"), u'â'},
    {QLatin1String("&ecirc;"), u'ê'},  {QLatin1String("&ocirc;"), u'ô'},  {QLatin1String("&atilde;"), u'ã'},
    {QLatin1String("&otilde;"), u'õ'}, {QLatin1String("&ccedil;"), u'ç'}, {QLatin1String("&uuml;"), u'ü'},
    {QLatin1String("&Aacute;"), u'Á'}, {QLatin1String("&Eacute;"), u'É'}, {QLatin1String("&Iacute;"), u'Í'},
    {QLatin1String("&Oacute;"), u'Ó'}, {QLatin1String("&Uacute;"), u'Ú'}, {QLatin1String("&Agrave;"), u'À'},
    {QLatin1String("&Acirc;"), u'Â'},  {QLatin1String("&Ecirc;"), u'Ê'},  {QLatin1String("&Ocirc;"), u'Ô'},
    {QLatin1String("&Atilde;"), u'Ã'}, {QLatin1String("&Otilde;"), u'Õ'}, {QLatin1String("&Ccedil;"), u'Ç'},
    {QLatin1String("&Uuml;"), u'Ü'},
};

// One pass left to right, so a decoded "&" never starts another entity.
QString DecodificarEntidades(const QString& texto)
{
    // Builds a new string instead of replacing in place: "&amp;lt;" comes out as "&lt;", not "<",
    // because the scan resumes after the entity it has just consumed.
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size();) {
        if (texto.at(i) == u'&') {
            const QStringView resto = QStringView(texto).mid(i);
            const TEntidade* achada = nullptr;
            // The first match can end the search because each name ends in ";", so none is the
            // beginning of another. The comparison is case-sensitive, which keeps "&Aacute;" and
            // "&aacute;" apart.
            for (const TEntidade& e : kEntidades)
                if (resto.startsWith(e.nome)) {
                    achada = &e;
                    break;
                }
            if (achada) {
                r += QChar(achada->letra);
                i += achada->nome.size();
                continue;
            }
        }
        // Reached by ordinary characters and by an "&" that opens no listed entity. Only that one
        // character is copied, so "&nbsp;" passes through whole.
        r += texto.at(i++);
    }
    return r;
}

// The first text from "<?" to the next "?>".
QString SemDeclaracao(QString texto)
{
    const qsizetype de = texto.indexOf(QLatin1String("<?"));
    if (de < 0) return texto;
    // The end is searched from the opening mark onwards, so a stray "?>" before it is ignored. An
    // opening without an end leaves the text untouched.
    const qsizetype ate = texto.indexOf(QLatin1String("?>"), de);
    if (ate >= 0) texto.remove(de, ate + 2 - de);
    return texto;
}

// RPS numbers are compared by value, so "0014" and " 14 " both equal 14. Text that is empty, not a
// number or too large for 64 bits gives 0.
qint64 NumeroRps(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// One filled field is enough for a message to count as carrying a key; ReadNFSeList then copies
// that key into the first document.
bool TemChave(const TChaveNFeRPS& c)
{
    return !c.InscricaoPrestador.isEmpty() || !c.Numero.isEmpty() || !c.CodigoVerificacao.isEmpty() ||
           !c.Link.isEmpty() || !c.NumeroRPS.isEmpty() || !c.SerieRPS.isEmpty();
}

// Empty fields are copied too, so an address part the answer lacks is blanked in the document
// rather than kept.
void CopiarEndereco(const TEndereco& de, TEndereco& para)
{
    para.Endereco = de.Endereco;
    para.Numero = de.Numero;
    para.Complemento = de.Complemento;
    para.Bairro = de.Bairro;
    para.CodigoMunicipio = de.CodigoMunicipio;
    para.UF = de.UF;
    para.CEP = de.CEP;
    para.xMunicipio = de.xMunicipio;
}

// What a document takes of the NFS-e returned for it.
void Mesclar(const TNFSe& r, TNFSe& d)
{
    // Every assignment here is unconditional: an empty value in the answer replaces what the
    // document had. Fields not listed keep the document's own value, so a new field of the answer
    // must be added here to reach it.
    d.Link = r.Link;
    d.CodigoVerificacao = r.CodigoVerificacao;
    d.Numero = r.Numero;
    d.Competencia = r.Competencia;
    d.NfseSubstituida = r.NfseSubstituida;
    d.OutrasInformacoes = r.OutrasInformacoes;
    d.DataEmissao = r.DataEmissao;
    d.ValoresNfse = r.ValoresNfse;

    const TDadosPrestador& ps = r.PrestadorServico;
    TDadosPrestador& pd = d.PrestadorServico;
    pd.RazaoSocial = ps.RazaoSocial;
    pd.NomeFantasia = ps.NomeFantasia;
    pd.IdentificacaoPrestador.Cnpj = ps.IdentificacaoPrestador.Cnpj;
    pd.IdentificacaoPrestador.InscricaoMunicipal = ps.IdentificacaoPrestador.InscricaoMunicipal;
    CopiarEndereco(ps.Endereco, pd.Endereco);
    pd.Contato.Telefone = ps.Contato.Telefone;
    pd.Contato.Email = ps.Contato.Email;

    // The whole RPS identification is replaced, the same number, series and type ReadNFSeList
    // matches on. The merge therefore has to come after the search for the document.
    d.IdentificacaoRps = r.IdentificacaoRps;

    const TDadosTomador& ts = r.Tomador;
    TDadosTomador& td = d.Tomador;
    td.IdentificacaoTomador.CpfCnpj = ts.IdentificacaoTomador.CpfCnpj;
    td.IdentificacaoTomador.InscricaoMunicipal = ts.IdentificacaoTomador.InscricaoMunicipal;
    td.RazaoSocial = ts.RazaoSocial;
    CopiarEndereco(ts.Endereco, td.Endereco);
    td.Contato.Telefone = ts.Contato.Telefone;
    td.Contato.Email = ts.Contato.Email;

    const TDadosServico& ss = r.Servico;
    TDadosServico& sd = d.Servico;
    sd.ItemListaServico = ss.ItemListaServico;
    sd.CodigoCnae = ss.CodigoCnae;
    sd.CodigoTributacaoMunicipio = ss.CodigoTributacaoMunicipio;
    sd.Discriminacao = ss.Discriminacao;
    sd.CodigoMunicipio = ss.CodigoMunicipio;
    sd.DescricaoItemListaServico = ss.DescricaoItemListaServico;
    sd.ExigibilidadeISS = ss.ExigibilidadeISS;
    // The amounts are copied one at a time, unlike ValoresNfse above, which is assigned whole. An
    // amount outside this list stays as the document was sent.
    const TValores& vs = ss.Valores;
    TValores& vd = sd.Valores;
    vd.ValorServicos = vs.ValorServicos;
    vd.ValorDeducoes = vs.ValorDeducoes;
    vd.ValorPis = vs.ValorPis;
    vd.ValorCofins = vs.ValorCofins;
    vd.ValorInss = vs.ValorInss;
    vd.ValorIr = vs.ValorIr;
    vd.ValorCsll = vs.ValorCsll;
    vd.IssRetido = vs.IssRetido;
    vd.ValorIss = vs.ValorIss;
    vd.OutrasRetencoes = vs.OutrasRetencoes;
    vd.BaseCalculo = vs.BaseCalculo;
    vd.Aliquota = vs.Aliquota;
    vd.ValorLiquidoNfse = vs.ValorLiquidoNfse;
    vd.ValorIssRetido = vs.ValorIssRetido;
    vd.DescontoCondicionado = vs.DescontoCondicionado;
    vd.DescontoIncondicionado = vs.DescontoIncondicionado;

    d.NfseCancelamento.DataHora = r.NfseCancelamento.DataHora;
    d.NfseCancelamento.Pedido.CodigoCancelamento = r.NfseCancelamento.Pedido.CodigoCancelamento;
    d.Cancelada = r.Cancelada;
    d.Status = r.Status;
    d.NfseSubstituidora = r.NfseSubstituidora;
}

} // namespace

void TNFSeWebService::Clear()
{
    dfe::TDFeWebService::Clear();
    // A query without NFS-e must not keep polling on the previous answer's state.
    RetornoLista.reset();
    EmProcessamento = false;
}

// Works on a copy and applies the removals the provider's settings ask for; the CDATA markers go
// whatever the settings. Only the markers are dropped, so XML that was wrapped in CDATA becomes
// ordinary elements the group search can find.
QString TNFSeWebService::CleanResponse(const QString& texto) const
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    QString t = texto;
    // The two characters "#9", as the providers' files name the tab.
    if (g.Remover_Tabulacao) t.remove(QLatin1String("#9"));
    // Line breaks are removed both as real characters and as the carriage return's character
    // reference, in either hexadecimal case.
    if (g.Remover_QuebradeLinhaRetorno)
        for (const char* s : {"\n", "\r", "&#xD;", "&#xd;"}) t.remove(QLatin1String(s));
    // This runs before ExtractResponse decodes entities, so with the setting on "A &amp; B" loses
    // its ampersand altogether instead of becoming "A & B".
    if (g.Remover_EComercial) t.remove(QLatin1String("&amp;"));
    if (g.Remover_TagQuebradeLinhaUnica)
        for (const char* s : {"lt;brgt;", "</>"}) t.remove(QLatin1String(s));
    t.remove(QLatin1String("<![CDATA["));
    t.remove(QLatin1String("]]>"));
    return t;
}

// Narrows the raw answer in two steps, first to the message group and then to the service group
// inside it. A step that finds nothing falls back to the wider text, so the caller gets the whole
// answer rather than an empty string. RetornoWS is rewritten along the way, and a later reader of
// it sees the unescaped, cleaned text.
QString TNFSeWebService::ExtractResponse(const QString& grupoMsg, const QString& grupoServico)
{
    // An answer escaped once or twice; a bare "lt;" of a word ("result;") is text and stays.
    for (const auto& [de, para] : {std::pair{"&amp;lt;", "<"}, {"&amp;gt;", ">"}, {"&lt;", "<"}, {"&gt;", ">"}})
        RetornoWS.replace(QLatin1String(de), QLatin1String(para));
    RetornoWS = CleanResponse(RetornoWS);
    RetornoWS = SemDeclaracao(RetornoWS);
    RetornoWS = StripBlanksBetweenTags(RetornoWS);

    // The transport hands the answer over as text: decoded from UTF-8, or, for proNFSeBrasil and
    // proIPM, taken as single-byte text (InitService asks it so).
    QString texto = DecodificarEntidades(RetornoWS);
    // Accents are taken off after the entities are decoded, so one written as "&atilde;" is caught
    // as well as a plain "ã". The result goes to the local text only; RetornoWS keeps its accents
    // and remaining entities.
    if (ConfiguracoesNFSe.Geral().RetirarAcentos) texto = rvd::BlankNonPrintable(rvd::TiraAcentos(texto));

    QString grupo;
    // A configured group is the only one tried: if it is missing, the generic wrappers below are
    // not searched and the whole text is used.
    if (!grupoMsg.isEmpty()) grupo = rvd::ElementText(texto, grupoMsg);
    else
        for (const char* nome : {"return", "ns:return", "outputXML", "RetornoXML", "s:Body", "soap:Body", "env:Body",
                                 "soapenv:Body", "SOAP-ENV:Body"}) {
            // The order matters: "return" normally sits inside the SOAP body, so trying it first
            // yields the inner payload, and the body is taken only when no result element has
            // text.
            grupo = rvd::ElementText(texto, QLatin1String(nome));
            if (!grupo.isEmpty()) break;
        }
    if (grupo.isEmpty()) grupo = texto;
    // The earlier removal took only the first declaration, normally the envelope's. A payload
    // embedded as text may bring its own "<?xml ...?>", which would now stand at the start of the
    // group.
    grupo = SemDeclaracao(grupo);
    if (!grupoServico.isEmpty()) {
        const QString servico = rvd::ElementText(grupo, grupoServico);
        // An answer without the service group, such as one holding only messages, is returned as
        // the message group so that its messages can still be read.
        if (!servico.isEmpty()) return servico;
    }
    return grupo;
}

// Fills the provider's template. The NFS-e goes in last, so a "%NomeURL_P%" occurring inside its
// own XML is not replaced. An empty template gives an empty document, which ReadNFSeList handles.
QString TNFSeWebService::BuildNFSeDocument(const QString& xml) const
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    QString doc = g.RetornoNFSe;
    doc.replace(QLatin1String("%NomeURL_P%"), g.xNomeURL_P());
    doc.replace(QLatin1String("%DadosNFSe%"), xml);
    return doc;
}

// Expects RetWS to hold the extracted answer already. It parses it, merges each NFS-e into its
// document, takes the receipt date and protocol, composes Msg and TextoLog, and finally judges
// success by the provider's own rule.
bool TNFSeWebService::ReadNFSeList()
{
    using enum TnfseProvedor;
    TArquivosConfNFSe& arquivos = ConfiguracoesNFSe.Arquivos();
    const TGeralConfNFSe& geral = ConfiguracoesNFSe.Geral();
    TNotasFiscais& notas = NFSe().NotasFiscais();

    // The previous list is destroyed here. The references taken below point into the new one and
    // last until the next read or Clear.
    RetornoLista = std::make_unique<TRetornoNFSe>();
    RetornoLista->Leitor.Arquivo = RetWS;
    RetornoLista->Provedor = Provedor;
    RetornoLista->TabServicosExt = arquivos.TabServicosExt;
    RetornoLista->PathIniCidades = geral.PathIniCidades;
    RetornoLista->LerXml();
    const TListaNFSe& lista = RetornoLista->ListaNFSe;
    const int retornadas = lista.CompNfse.Count();

    for (int i = 0; i < retornadas; ++i) {
        const TNFSe& r = lista.CompNfse.ItemAt(i).NFSe;
        if (Provedor == proEgoverneISS || Provedor == proIPM) {
            // These answer for the one document sent; with none there is nothing to complete.
            if (notas.Count() == 0) break;
            // Only the first NFS-e is used and the loop ends after it. This path neither sets
            // Confirmed nor writes a file, and Mesclar is not called, so the customer and service
            // data stay as sent.
            TNFSe& d = notas.ItemAt(0).NFSe();
            const TNFSe& r0 = lista.CompNfse.ItemAt(0).NFSe;
            d.Autenticador = r0.Autenticador;
            d.Link = r0.Link;
            d.Numero = r0.Numero;
            if (Provedor == proIPM) {
                d.dhRecebimento = r0.dhRecebimento;
                d.CodigoVerificacao = r0.CodigoVerificacao;
                d.Protocolo = r0.Protocolo;
                d.Competencia = r0.Competencia;
                d.Cancelada = r0.Cancelada;
                d.Status = r0.Status;
                d.XML = r0.XML;
            }
            break;
        }
        // An item without an NFS-e number (a provider step's record of the answer) is no NFS-e.
        if (r.Numero.trimmed().isEmpty()) continue;

        // Stays null until a document matches; the first match in document order wins.
        NotaFiscal* alvo = nullptr;
        // For these providers the RPS number alone identifies the document; series and type are
        // not compared.
        const bool soNumero = Provedor == proEquiplano || Provedor == proEL || Provedor == proNFSeBrasil;
        const bool goianiaH =
            Provedor == proGoiania && ConfiguracoesNFSe.WebServices().Ambiente() == dfe::taHomologacao;
        for (const auto& nota : notas) {
            TNFSe& d = nota->NFSe();
            // The fixed identification is written into the document, not merely used for
            // comparison. A document numbered 7 becomes 14, series UNICA, and can then match a
            // returned RPS with those values.
            if (goianiaH) {
                d.IdentificacaoRps.Numero = QStringLiteral("14");
                d.IdentificacaoRps.Serie = QStringLiteral("UNICA");
            }
            if (NumeroRps(d.IdentificacaoRps.Numero) != NumeroRps(r.IdentificacaoRps.Numero)) continue;
            // Otherwise the series must be equal and, besides it, either the type or the ID. For
            // example, number 14 with series "A" matches a returned "0014"/"A" of another type
            // only if both carry the same ID.
            if (soNumero || (d.IdentificacaoRps.Serie == r.IdentificacaoRps.Serie &&
                             (d.IdentificacaoRps.Tipo == r.IdentificacaoRps.Tipo || d.InfID.ID == r.InfID.ID))) {
                alvo = nota.get();
                break;
            }
        }
        // An NFS-e that fits no document is appended as a new one, which is how a query fills a
        // component that held none.
        if (!alvo) alvo = &notas.AddItem();
        TNFSe& d = alvo->NFSe();

        alvo->Confirmed = true;
        d.XML = r.XML;
        d.InfID.ID = r.InfID.ID;
        // With several NFS-e, each one overwrites the service's Protocolo, so the last stays
        // unless a provider rule after the loop replaces it.
        if (ServicoNFSe == TnfseServico::nsGerar || ServicoNFSe == TnfseServico::nsRecepcaoLoteSincrono) {
            Protocolo = r.Protocolo;
            // For this provider a batch number of "0" leaves the document's batch number, receipt
            // date and protocol as they were.
            if (Provedor != ProTecnos || r.NumeroLote != QLatin1String("0")) {
                d.NumeroLote = r.NumeroLote;
                d.dhRecebimento = r.dhRecebimento;
                d.Protocolo = r.Protocolo;
            }
        }
        if (ServicoNFSe == TnfseServico::nsConsultaLote || ServicoNFSe == TnfseServico::nsGerar ||
            (ServicoNFSe == TnfseServico::nsConsultaNfseRps && Provedor == proISSNET)) {
            d.Situacao = r.Situacao;
            // Recomputed for each NFS-e, so the last one processed decides: situations "2" then
            // "4" leave it false.
            EmProcessamento = d.Situacao == QLatin1String("2");
        }
        if (Provedor == proInfiscv11) d.ChaveNFSe = r.ChaveNFSe;
        Mesclar(r, d);

        QString doc = BuildNFSeDocument(r.XML);
        // Without a template the NFS-e itself is the file the screens reload.
        if (geral.RetornoNFSe.isEmpty()) doc = r.XML;
        // This date goes into the folder lookup: the NFS-e's own issue date if so configured,
        // otherwise today's.
        const TDateTime data = arquivos.EmissaoPathNFSe ? r.DataEmissao : rtl::Date();
        // The folder is looked up by the answer's Prestador, whereas Mesclar takes its provider
        // data from PrestadorServico; the two are separate fields.
        const QString cnpj = rvd::OnlyNumber(r.Prestador.Cnpj);
        const QString ie = rvd::OnlyNumber(r.Prestador.InscricaoEstadual);
        // The key comes from the answer: only letters, digits, "_" and "-" reach the name.
        const QString nome = SafeFileNamePart(NFSe().NFSeFileKey(&r)) + QStringLiteral("-nfse.xml");
        const QString pasta = rtl::IncludeTrailingPathDelimiter(arquivos.GetPathNFSe(cnpj, ie, data));
        // Name and XML are set even when saving is off, so NFSeFileName may point to a file that
        // was not written.
        alvo->NFSeFileName = pasta + nome;
        alvo->NFSeXml = doc;
        if (arquivos.Salvar) FPDFeOwner->Gravar(nome, doc, pasta, true);
    }

    if (retornadas > 0) {
        const TNFSe& r0 = lista.CompNfse.ItemAt(0).NFSe;
        // The first NFS-e speaks for the whole answer. Its issue date stands in for a missing
        // receipt date because 0 means "none" and fails the default check at the end.
        DataRecebimento = r0.dhRecebimento != 0 ? r0.dhRecebimento : r0.DataEmissao;
        // 1 January of year 1 is treated as no date. Trunc drops the time of day, so any hour of
        // that day counts.
        if (Provedor == ProTecnos && rtl::Trunc(DataRecebimento) == rtl::Trunc(rtl::EncodeDate(1, 1, 1)))
            DataRecebimento = 0;
        // These providers take the protocol from the first NFS-e even if one is already set; the
        // two in the next test use it only to fill an empty one.
        if (Provedor == proGovDigital || Provedor == proInfisc || Provedor == proNFSeBrasil ||
            Provedor == proVersaTecnologia || Provedor == proInfiscv11)
            Protocolo = r0.Protocolo;
        if (Protocolo.isEmpty() && (Provedor == ProTecnos || Provedor == proTiplanv2)) Protocolo = r0.Protocolo;
    } else DataRecebimento = 0;

    Msg.clear();
    TextoLog.clear();
    bool codigo203 = false;
    const QString metodo = NfseServiceToDescription(ServicoNFSe);
    // Taken from the full count, before any code is skipped: an answer with nothing but "L000"
    // counts as having messages, so it gets no summary and both texts stay empty.
    const bool semMensagens = lista.MsgRetorno.Count() == 0;
    for (int i = 0; i < lista.MsgRetorno.Count(); ++i) {
        const TMsgRetornoNFSeCollectionItem& m = lista.MsgRetorno.ItemAt(i);
        // The key of a message names the NFS-e of the one document sent; a message without one
        // says nothing of it.
        if ((Provedor == proSP || Provedor == proNotaBlu) && TemChave(m.ChaveNFeRPS) && notas.Count() > 0) {
            NotaFiscal& n0 = notas.ItemAt(0);
            n0.NFSe().Numero = m.ChaveNFeRPS.Numero;
            n0.NFSe().CodigoVerificacao = m.ChaveNFeRPS.CodigoVerificacao;
            n0.NFSe().SeriePrestacao = m.ChaveNFeRPS.SerieRPS;
            n0.Confirmed = true;
            Protocolo = m.ChaveNFeRPS.CodigoVerificacao;
        }
        // The skip comes after the key was copied, so a confirming message can still number the
        // document without showing up in the user's text or the log.
        if (m.Codigo == QLatin1String("L000") || m.Codigo == QLatin1String("A0000")) continue;
        codigo203 = m.Codigo == QLatin1String("203");
        Msg += m.Mensagem + kCRLF + m.Correcao + kCRLF;
        TextoLog += QStringLiteral("Método..... : ") + metodo + kCRLF + QStringLiteral("Código Erro : ") + m.Codigo +
                    kCRLF + QStringLiteral("Mensagem... : ") + m.Mensagem + kCRLF + QStringLiteral("Correção... : ") +
                    m.Correcao + kCRLF + QStringLiteral("Provedor... : ") + geral.xProvedor() + kCRLF;
    }
    if (semMensagens) {
        // A zero date is logged as blank, since formatting it would print a real-looking date.
        const QString recebimento = DataRecebimento == 0 ? QString() : rtl::DateTimeToStr(DataRecebimento);
        TextoLog = QStringLiteral("Método........ : ") + metodo + kCRLF;
        if (retornadas > 0 && Provedor == proEgoverneISS) {
            const TNFSe& r0 = lista.CompNfse.ItemAt(0).NFSe;
            TextoLog += QStringLiteral("Autenticador.. : ") + r0.Autenticador + kCRLF +
                        QStringLiteral("Link.......... : ") + r0.Link + kCRLF + QStringLiteral("Numero........ : ") +
                        r0.Numero + kCRLF;
        } else {
            if (retornadas > 0)
                TextoLog += QStringLiteral("Situação...... : ") + lista.CompNfse.ItemAt(0).NFSe.Situacao + kCRLF;
            TextoLog += QStringLiteral("Recebimento... : ") + recebimento + kCRLF +
                        QStringLiteral("Protocolo..... : ") + Protocolo + kCRLF;
        }
        TextoLog += QStringLiteral("Provedor...... : ") + geral.xProvedor() + kCRLF;
    }

    // By default success means a receipt date was found, so an answer without NFS-e fails even if
    // it brought no message. The providers listed apart are judged by their messages or by the
    // answer's own success flag.
    switch (Provedor) {
    case proIssDSF: return codigo203 || DataRecebimento != 0;
    case proEgoverneISS:
    case proiiBrasilv2: return semMensagens;
    case proSP:
    case proNotaBlu:
    // Upper-casing first lets "true", "True" and "TRUE" all pass; an empty flag fails.
    case proGiap: return rtl::UpperCase(lista.Sucesso) == QLatin1String("TRUE");
    default: return DataRecebimento != 0;
    }
}

} // namespace nfse
