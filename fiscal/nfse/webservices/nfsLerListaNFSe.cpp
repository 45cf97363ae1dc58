/*
 * Reads an answer that carries NFS-e into ListaNFSe, for many provider layouts with one sequence
 * of steps. LerXml cleans the text, LerRaiz finds the root and keeps batch, date, protocol and
 * situation, EscolherNivel tells how deep the notes lie, and LerNotas has each note read by a
 * TNFSeR and copied into the list. The common messages follow, then the steps of the single
 * provider. The steps share Leitor, whose current group and levels one step leaves for the next,
 * and FResult, which a later step may overwrite, so their order is part of the result.
 */
#include "fiscal/nfse/webservices/nfsLerListaNFSe.h"

#include "fiscal/nfse/readers/nfsNFSeR.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <vector>

namespace nfse {

using resposta::S;

namespace {

// Root names tried at level 1 in this order, the first one found being taken. A name added here is
// tried for every provider, so its place matters when an answer holds several of these names;
// "retorno" stands last.
const char* const kRaizes[] = {"GerarNfseResposta",
                               "GerarNfseResponse",
                               "GerarNotaFiscalResult",
                               "RecepcionarLoteRpsResult",
                               "EnviarLoteRpsSincronoResposta",
                               "ConsultarLoteRpsResposta",
                               "ConsultarLoteRpsResult",
                               "ConsultarNfseRpsResposta",
                               "ConsultarNfsePorRpsResult",
                               "ConsultarNfseResposta",
                               "ConsultarNfseResponse",
                               "ConsultarNfseFaixaResposta",
                               "ConsultarNfseServicoPrestadoResponse",
                               "resPedidoLoteNFSe",
                               "CancelarNfseResult",
                               "RetornoConsultaRPS",
                               "listaNfse",
                               "ListaNfse",
                               "nfse",
                               "NFSE",
                               "RetornoConsultaLote",
                               "RetornoConsultaNFSeRPS",
                               "RetornoEnvioRPS",
                               "SubstituirNfseResposta",
                               "consultarNotaReturn",
                               "ConsultaNFeRecebidasResponse",
                               "ConsultaNFeEmitidasResponse",
                               "Sdt_consultanotasprotocoloout",
                               "WS_ConsultaNfsePorRps.ExecuteResponse",
                               "RecepcionarConsultaNotaCanceladaResult",
                               "RespostaLoteRps",
                               "RespostaConsultaNFSE",
                               "RetornoConsulta",
                               "RetornoConsultaNotas",
                               "notasFiscais",
                               "nfeRpsNotaFiscal",
                               "nfdok",
                               "retorno"};

// Group names of a single note that are tried for every provider, ahead of the provider's own.
const char* const kGruposNota[] = {"tcCompNfse", "CompNfse",  "ComplNfse",      "RetornoConsultaRPS",
                                   "NFe",        "Reg20Item", "NfseSubstituida"};

// The names each provider adds after the common ones, in the order they are tried.
std::vector<const char*> GruposDoProvedor(TnfseProvedor p)
{
    using enum TnfseProvedor;
    std::vector<const char*> nomes(std::begin(kGruposNota), std::end(kGruposNota));
    // Adds the name when the current provider is in the list, at most once per call. For proIssDSF
    // the result is the seven common names, then "ConsultaNFSe", "NotasConsultadas" and "Nota".
    auto se = [&](std::initializer_list<TnfseProvedor> provedores, const char* nome) {
        for (TnfseProvedor q : provedores)
            if (q == p) {
                nomes.push_back(nome);
                return;
            }
    };
    se({proAgili, proAgiliv2, proDataSmart}, "Nfse");
    se({proEquiplano, proIPM}, "nfse");
    se({proNFSeBrasil, proISSJoinville}, "nota");
    se({proISSJoinville}, "nota_recebida");
    se({proIssDSF}, "ConsultaNFSe");
    se({proIssDSF}, "NotasConsultadas");
    se({proInfisc, proInfiscv11}, "resPedidoLoteNFSe");
    se({proGoverna}, "InfRetConsultaNotCan");
    se({proIssDSF, proCTA}, "Nota");
    se({proEL}, "notasFiscais");
    se({proEL}, "nfeRpsNotaFiscal");
    se({proSMARAPD}, "nfdok");
    se({proISSNET}, "NotaFiscalRelatorioDTO");
    se({proAssessorPublico}, "NOTA");
    return nomes;
}

// The characters after the first marca up to the next "<"; empty without the mark.
QString Depois(QStringView texto, QLatin1String marca)
{
    const qsizetype p = texto.indexOf(marca);
    if (p < 0) return QString();
    const qsizetype de = p + marca.size();
    const qsizetype ate = texto.indexOf(QLatin1Char('<'), de);
    // The text is taken raw, with entities left as written. When no "<" follows, it runs to the
    // end.
    return (ate < 0 ? texto.mid(de) : texto.mid(de, ate - de)).toString();
}

// What the list keeps of an NFS-e the layout reader read; the rest stays as a new model has it.
void CopiarNota(const TNFSe& de, TNFSe& para)
{
    // Batch number, protocol, situation and XML are not copied here, because LerNota fills them
    // from the answer. A field added to the model reaches the list only when it gets a line of its
    // own in this function.
    para.Link = de.Link;
    para.ChaveNFSe = de.ChaveNFSe;
    para.Numero = de.Numero;
    para.SeriePrestacao = de.SeriePrestacao;
    para.CodigoVerificacao = de.CodigoVerificacao;
    para.DataEmissao = de.DataEmissao;
    para.DataEmissaoRps = de.DataEmissaoRps;
    para.dhRecebimento = de.dhRecebimento;
    para.NaturezaOperacao = de.NaturezaOperacao;
    para.RegimeEspecialTributacao = de.RegimeEspecialTributacao;
    para.OptanteSimplesNacional = de.OptanteSimplesNacional;
    para.IncentivadorCultural = de.IncentivadorCultural;
    para.Competencia = de.Competencia;
    para.NfseSubstituida = de.NfseSubstituida;
    para.OutrasInformacoes = de.OutrasInformacoes;
    para.ValorCredito = de.ValorCredito;
    para.Cancelada = de.Cancelada;
    para.Status = de.Status;
    para.NfseSubstituidora = de.NfseSubstituidora;
    para.InfID.ID = de.InfID.ID;
    para.ValoresNfse = de.ValoresNfse;
    para.IdentificacaoRps = de.IdentificacaoRps;
    para.RpsSubstituido = de.RpsSubstituido;

    // The service is copied field by field as well, so what is not named below keeps the value of
    // a new entry.
    const TDadosServico& s = de.Servico;
    TDadosServico& t = para.Servico;
    t.ItemListaServico = s.ItemListaServico;
    t.DescricaoItemListaServico = s.DescricaoItemListaServico;
    t.CodigoCnae = s.CodigoCnae;
    t.CodigoTributacaoMunicipio = s.CodigoTributacaoMunicipio;
    t.Discriminacao = s.Discriminacao;
    t.CodigoMunicipio = s.CodigoMunicipio;
    t.ExigibilidadeISS = s.ExigibilidadeISS;
    const TValores& v = s.Valores;
    TValores& w = t.Valores;
    w.ValorServicos = v.ValorServicos;
    w.ValorDeducoes = v.ValorDeducoes;
    w.ValorPis = v.ValorPis;
    w.ValorCofins = v.ValorCofins;
    w.ValorInss = v.ValorInss;
    w.ValorIr = v.ValorIr;
    w.ValorCsll = v.ValorCsll;
    w.IssRetido = v.IssRetido;
    w.ValorIss = v.ValorIss;
    w.OutrasRetencoes = v.OutrasRetencoes;
    w.BaseCalculo = v.BaseCalculo;
    w.Aliquota = v.Aliquota;
    w.ValorLiquidoNfse = v.ValorLiquidoNfse;
    w.ValorIssRetido = v.ValorIssRetido;
    w.DescontoCondicionado = v.DescontoCondicionado;
    w.DescontoIncondicionado = v.DescontoIncondicionado;

    // Prestador and PrestadorServico are separate members of the model, and the layouts may fill
    // either, so both are carried over.
    para.Prestador.Cnpj = de.Prestador.Cnpj;
    para.Prestador.InscricaoMunicipal = de.Prestador.InscricaoMunicipal;

    auto endereco = [](const TEndereco& a, TEndereco& b) {
        b.Endereco = a.Endereco;
        b.Numero = a.Numero;
        b.Complemento = a.Complemento;
        b.Bairro = a.Bairro;
        b.CodigoMunicipio = a.CodigoMunicipio;
        b.xMunicipio = a.xMunicipio;
        b.UF = a.UF;
        b.CEP = a.CEP;
    };
    const TDadosPrestador& ps = de.PrestadorServico;
    TDadosPrestador& pt = para.PrestadorServico;
    pt.IdentificacaoPrestador.Cnpj = ps.IdentificacaoPrestador.Cnpj;
    pt.IdentificacaoPrestador.InscricaoMunicipal = ps.IdentificacaoPrestador.InscricaoMunicipal;
    pt.RazaoSocial = ps.RazaoSocial;
    pt.NomeFantasia = ps.NomeFantasia;
    endereco(ps.Endereco, pt.Endereco);
    pt.Contato.Telefone = ps.Contato.Telefone;
    pt.Contato.Email = ps.Contato.Email;

    const TDadosTomador& ts = de.Tomador;
    TDadosTomador& tt = para.Tomador;
    tt.IdentificacaoTomador.CpfCnpj = ts.IdentificacaoTomador.CpfCnpj;
    tt.IdentificacaoTomador.InscricaoMunicipal = ts.IdentificacaoTomador.InscricaoMunicipal;
    tt.RazaoSocial = ts.RazaoSocial;
    endereco(ts.Endereco, tt.Endereco);
    tt.Contato.Telefone = ts.Contato.Telefone;
    tt.Contato.Email = ts.Contato.Email;

    para.IntermediarioServico.RazaoSocial = de.IntermediarioServico.RazaoSocial;
    para.IntermediarioServico.CpfCnpj = de.IntermediarioServico.CpfCnpj;
    para.IntermediarioServico.InscricaoMunicipal = de.IntermediarioServico.InscricaoMunicipal;
    para.OrgaoGerador = de.OrgaoGerador;
    para.ConstrucaoCivil.CodigoObra = de.ConstrucaoCivil.CodigoObra;
    para.ConstrucaoCivil.Art = de.ConstrucaoCivil.Art;

    para.CondicaoPagamento.Condicao = de.CondicaoPagamento.Condicao;
    para.CondicaoPagamento.QtdParcela = de.CondicaoPagamento.QtdParcela;
    for (int i = 0; i < de.CondicaoPagamento.Parcelas.Count(); ++i) {
        const TParcelasCollectionItem& a = de.CondicaoPagamento.Parcelas.Items(i);
        // The target is a new entry without instalments; called twice on one target, this would
        // append them a second time.
        TParcelasCollectionItem& b = para.CondicaoPagamento.Parcelas.New();
        b.Parcela = a.Parcela;
        b.DataVencimento = a.DataVencimento;
        b.Valor = a.Valor;
    }

    para.NfseCancelamento.DataHora = de.NfseCancelamento.DataHora;
    para.NfseCancelamento.Pedido.CodigoCancelamento = de.NfseCancelamento.Pedido.CodigoCancelamento;
}

// The element of a name whose start tag carries the attribute text, through its next closing tag;
// "for each" reads them one after the other.
QString ElementoComAtributo(const QString& texto, const QString& nome, const QString& atributo, qsizetype& de)
{
    // The blank after the name keeps out longer names and also start tags without attributes.
    const QString abre = QLatin1Char('<') + nome + QLatin1Char(' ');
    const QString fecha = QStringLiteral("</") + nome + QLatin1Char('>');
    for (;;) {
        const qsizetype inicio = texto.indexOf(abre, de);
        if (inicio < 0) return QString();
        const qsizetype fimTag = texto.indexOf(QLatin1Char('>'), inicio);
        if (fimTag < 0) return QString();
        const qsizetype fim = texto.indexOf(fecha, fimTag);
        if (fim < 0) return QString();
        // Moves just past this start tag, so that when the attribute does not fit, an element of
        // the same name nested inside is still found.
        de = fimTag + 1;
        // A plain text comparison inside the start tag: quotes and spacing must be exactly those
        // of the atributo text.
        if (QStringView(texto).mid(inicio, fimTag - inicio).contains(atributo)) {
            // On a match the position goes past the end tag, and the caller's next call continues
            // after this element.
            de = fim + fecha.size();
            return texto.mid(inicio, de - inicio);
        }
    }
}

} // namespace

// ---- TOcorrencias -------------------------------------------------------------------------------

TOcorrencias::TOcorrencias(const QString& texto, const QString& nome)
    : FTexto(texto), FNome(nome), FFecha(QStringLiteral("</") + nome + QLatin1Char('>')),
      FFechaNs(QStringLiteral("</") + nome + QLatin1Char(':'))
{
}

// The position just behind the closing tag of FNome, or -1 without one. The plain "</nome>" is
// preferred even when the form with a colon stands earlier; if that second form has no ">", the
// end of the text counts as its end.
qsizetype TOcorrencias::FimFechamento(QStringView s, qsizetype de) const
{
    qsizetype p = s.indexOf(FFecha, de);
    if (p >= 0) return p + FFecha.size();
    p = s.indexOf(FFechaNs, de);
    if (p < 0) return -1;
    const qsizetype gt = s.indexOf(QLatin1Char('>'), p);
    return gt < 0 ? s.size() : gt + 1;
}

// The k-th element of the name, found by skipping k - 1 closing tags. The place is kept between
// calls, so k has to grow from call to call; a smaller k is not rewound. In
// "<NFe>1</NFe><NFe>2</NFe>" Item(1) reads from 0, and Item(2) skips one closing and reads from
// 12.
QString TOcorrencias::Item(int k)
{
    if (FEsgotado) return QString();
    for (; FPulados < k - 1; ++FPulados) {
        const qsizetype p = FTexto.indexOf(FFecha, FPosicao);
        if (p < 0) {
            // Remembered, so that later calls return at once instead of searching the rest of the
            // text again.
            FEsgotado = true;
            return QString();
        }
        FPosicao = p + FFecha.size();
    }
    QStringView resto = QStringView(FTexto).mid(FPosicao);
    const qsizetype corte = FimFechamento(resto, 0);
    // Cut behind the first closing tag, so that the opening of a later element is not taken for
    // this one.
    if (corte >= 0) resto.truncate(corte);
    qsizetype abre = -1;
    // The character after the name keeps longer names out: "<NFe" alone would also match "<NFeX>".
    // The bare tag is tried first, then the one with attributes, then the one with a colon.
    for (QChar depois : {QLatin1Char('>'), QLatin1Char(' '), QLatin1Char(':')}) {
        abre = resto.indexOf(QString(QLatin1Char('<') + FNome + depois));
        if (abre >= 0) break;
    }
    // A closing tag without an opening before it yields nothing for this k.
    if (abre < 0) return QString();
    const qsizetype fim = FimFechamento(resto, abre);
    if (fim < 0) return QString();
    return rtl::TrimRight(resto.mid(abre, fim - abre).toString());
}

// ---- TRetornoNFSe -------------------------------------------------------------------------------

TDateTime TRetornoNFSe::Hoje() const { return TDateTime(rtl::Trunc(Relogio())); }

// The note that the provider steps complete: the first one read, or a new empty one when the
// answer gave none.
TNFSe& TRetornoNFSe::PrimeiraNFSe()
{
    if (ListaNFSe.CompNfse.Count() == 0) ListaNFSe.CompNfse.NewItem();
    return ListaNFSe.CompNfse.ItemAt(0).NFSe;
}

bool TRetornoNFSe::LerXml()
{
    TLeituraResposta r(Leitor);
    if (!r.Preparar(Provedor)) {
        r.Anexar(Nova(), QString(), kDoctypeNaoAceito);
        return false;
    }
    // Starts as true, so an answer in which no step sets a result counts as read.
    FResult = true;
    using enum TnfseProvedor;
    try {
        // Taken from the whole answer before the notes are read, because LerNota hands it to each
        // layout reader.
        FVersaoXML = CidadeTagVersion(Leitor.Arquivo);
        if (LerRaiz(r)) {
            // EscolherNivel has to run first: besides giving the level it may replace the receipt
            // date, and its searches set the levels in which LerNotas looks.
            LerNotas(r, EscolherNivel(r));
            if (Provedor == ProTecnos) LerProTecnos();
            if (Provedor == proCTA) LerCTA(r);
            if (Provedor == proISSDigital) LerISSDigital(r);
        }
        // Outside the test of the root, so an answer that is nothing but a fault or a message list
        // still gives its messages.
        LerMensagensComuns(r);
        switch (Provedor) {
        case proNFSeBrasil: LerNFSeBrasil(r); break;
        case proGoverna: LerGoverna(r); break;
        case proEgoverneISS: LerEgoverneISS(r); break;
        default: break;
        }
        // These two catch what they raise: the reading goes on without them.
        if (Provedor == proIssDSF || Provedor == proSP || Provedor == proNotaBlu)
            FResult = LerProtegido([&] {
                LerChavesSP(r);
                // LerChavesSP sets FResult itself when it finds its root; otherwise the value so
                // far is handed back unchanged. An exception makes it false.
                return FResult;
            });
        // For proNotaBlu this outcome replaces the one above: true unless LerNotaBlu raises.
        if (Provedor == proNotaBlu)
            FResult = LerProtegido([&] {
                LerNotaBlu(r);
                return true;
            });
        switch (Provedor) {
        case proCONAM: LerCONAM(r); break;
        case proSpeedGov: LerTresCampos(r, 2); break;
        case proCoplan: LerTresCampos(r, 1); break;
        case proEL: LerEL(r); break;
        case proIPM:
            FResult = LerProtegido([&] {
                LerIPM(r);
                return FResult;
            });
            break;
        case proGiap: LerGiap(r); break;
        case proiiBrasilv2: LerIIBrasil(r); break;
        case proWebFisco: LerWebFisco(r); break;
        default: break;
        }
    } catch (const std::exception&) {
        // A text that does not convert ends the reading here; the notes and messages already in
        // the list stay there.
        FResult = false;
    }
    return FResult;
}

bool TRetornoNFSe::LerRaiz(TLeituraResposta& r)
{
    using enum TnfseProvedor;
    bool achou = false;
    // Stopping at the first hit leaves the reader on that root, from which the header fields below
    // are read.
    for (const char* nome : kRaizes)
        if ((achou = r.Grupo(1, S(nome)))) break;
    if (!achou && Provedor == proDataSmart) achou = r.Grupo(1, S("CompNfse"));
    if (!achou && Provedor == proISSJoinville) achou = r.Grupo(1, S("lote"));
    if (!achou && Provedor == proInfisc) achou = r.Grupo(1, S("NFS-e"));
    if (!achou) achou = r.Grupo(1, S("NotaFiscalRelatorioDTO"));
    if (!achou) return false;

    FNumeroLote = r.Campo(S("NumeroLote"));
    // "0" marks an answer without a batch number; LerNota and LerProTecnos test for exactly this
    // text.
    if (rtl::Trim(FNumeroLote).isEmpty()) FNumeroLote = S("0");
    FDataRecebimento = r.DataHora(S("DataRecebimento"));
    // Some answers give the date of sending instead; it is used when the receipt date reads as 0.
    if (FDataRecebimento == 0) FDataRecebimento = r.DataHora(S("DataEnvioLote"));
    Protocolo = r.Campo(S("Protocolo"));
    // This provider writes a sentence where the protocol would stand. It is compared in upper case
    // and cleared, so that the next step turns it into "0".
    if (Provedor == proNFSeBrasil &&
        rtl::UpperCase(Protocolo) == S("NAO FOI GERADO NUMERO DE PROTOCOLO PARA ESSA TRANSACAO."))
        Protocolo.clear();
    if (rtl::Trim(Protocolo).isEmpty()) Protocolo = S("0");
    Situacao = r.Campo(S("Situacao"));
    if (rtl::Trim(Situacao).isEmpty()) Situacao = S("4");
    return true;
}

// The level at which LerNotas looks for the notes: 2 directly under the root, 3 inside a wrapper
// group, 1 when the note is sought in the whole answer. The tests run in order and a later one
// overrides an earlier one: "ListaNfse" gives 3, but a "NFe" found at level 2 brings it back to 2.
int TRetornoNFSe::EscolherNivel(TLeituraResposta& r)
{
    int nivel = r.PrimeiroGrupo(2, {"ListaNfse", "notas", "RetSubstituicao"}) ? 3 : 2;
    if (r.Grupo(2, S("RetornoConsultaCancelamento"))) {
        // A cancellation query takes the day of reading as its date.
        nivel = 3;
        FDataRecebimento = Hoje();
    }
    if (r.Grupo(2, S("NFe"))) {
        nivel = 2;
        FDataRecebimento = r.DataHora(S("DataEmissaoNFe"));
    }
    if (Provedor == TnfseProvedor::proDataSmart && r.Grupo(1, S("NFSe"))) nivel = 1;
    // Tested for every provider, and last, so it decides over the levels chosen before.
    if (Leitor.rExtrai(1, S("NFE")).contains(S("NotaFiscalRelatorioDTO"))) nivel = 1;
    return nivel;
}

void TRetornoNFSe::LerNotas(TLeituraResposta& r, int nivel)
{
    // The notes are sought in the text of the level above; for level 1 that is the whole answer.
    const QString pai = nivel == 1 ? Leitor.Arquivo : Leitor.Nivel(nivel - 1);
    const std::vector<const char*> nomes = GruposDoProvedor(Provedor);
    std::vector<TOcorrencias> buscas;
    // One search per name, each keeping its own place, so the k-th note is not sought from the
    // start of the text again.
    for (const char* nome : nomes) buscas.emplace_back(pai, S(nome));
    const bool actcon = Provedor == TnfseProvedor::proActcon;

    // The level's group as TLeitor leaves it, set again once the walk is over (the steps after it
    // search inside it) and before proActcon's search one level deeper.
    QString ultimoNome;
    int ultimoK = 0;
    auto acertarNivel = [&] {
        // Zero means that no note was taken since the last call, so there is nothing to set again.
        if (ultimoK == 0) return;
        Leitor.rExtrai(nivel, ultimoNome, QString(), ultimoK);
        ultimoK = 0;
    };

    // One note per k: the names are tried in order and the first with a k-th element gives it,
    // which leaves the k-th elements of later names unread. The walk ends at the first k for which
    // no name has an element.
    for (int k = 1;; ++k) {
        QString grupo;
        for (size_t i = 0; i < buscas.size() && grupo.isEmpty(); ++i) {
            grupo = buscas[i].Item(k);
            if (!grupo.isEmpty()) {
                ultimoNome = S(nomes[i]);
                ultimoK = k;
            }
        }
        if (grupo.isEmpty() && actcon) {
            // The deeper search looks inside the group of the level, and the TOcorrencias searches
            // did not move Leitor there.
            acertarNivel();
            grupo = Leitor.rExtrai(nivel + 1, S("Nfse"), QString(), k);
        }
        if (grupo.isEmpty()) break;
        LerNota(r, grupo);
    }
    acertarNivel();
    // The last note must not remain the current group, or a later step could read its fields as if
    // they were the answer's own.
    Leitor.Grupo.clear();
}

// Values taken straight from the note's group before the layout reader runs. They go into the same
// TNFSe that ReadDocument fills afterwards, so they serve as a base that the reader may overwrite.
void TRetornoNFSe::Presets(TLeituraResposta& r, const QString& grupo, TNFSe& n)
{
    using enum TnfseProvedor;
    Leitor.Grupo = grupo;
    switch (Provedor) {
    case proISSJoinville:
        n.CodigoVerificacao = r.Campo(S("codigo_verificacao"));
        n.Numero = r.Campo(S("numero"));
        n.DataEmissao = r.Data(S("data_emissao"));
        n.Tomador.IdentificacaoTomador.CpfCnpj = r.Campo(S("documento"));
        // Any text other than "0" marks the note as cancelled.
        n.Cancelada = r.Campo(S("cancelada")) == S("0") ? TnfseSimNao::snNao : TnfseSimNao::snSim;
        break;
    case proInfisc:
    case proInfiscv11:
        n.CodigoVerificacao = r.Campo(S("cNFS-e"));
        n.Numero = r.Campo(S("nNFS-e"));
        n.DataEmissao = r.Data(S("dEmi"));
        // The same test as above, with "N" as the text of a note that stands.
        n.Cancelada = r.Campo(S("cancelada")) == S("N") ? TnfseSimNao::snNao : TnfseSimNao::snSim;
        break;
    case proSalvador:
    case proNotaBlu:
        n.Numero = r.Campo(S("Numero"));
        n.CodigoVerificacao = r.Campo(S("CodigoVerificacao"));
        n.DataEmissao = r.Data(S("DataEmissao"));
        n.Tomador.IdentificacaoTomador.CpfCnpj = r.Campo(S("Cnpj"));
        break;
    default: break;
    }
    if (Provedor == proISSNET) {
        n.Prestador.Cnpj = r.Campo(S("CNPJ"));
        n.DataEmissao = r.Data(S("DataEmissao"));
        n.Tomador.IdentificacaoTomador.CpfCnpj =
            Depois(Leitor.rCampo(dfe::tcEsp, S("Tomador")).toString(), QLatin1String("<CNPJ>"));
        const qsizetype tomador = grupo.indexOf(QLatin1String("</Tomador>"));
        // Sought behind the customer's block: in
        // "<Tomador><Numero>10</Numero></Tomador><Numero>55</Numero>" the number of the note is
        // 55, not the 10 inside the block.
        if (tomador >= 0) n.Numero = Depois(QStringView(grupo).mid(tomador), QLatin1String("<Numero>"));
        const qsizetype codigo = grupo.indexOf(QLatin1String("CodigoAutenticidade"));
        // Starting at the tag name and then going to the next ">" lets the start tag carry
        // attributes.
        if (codigo >= 0) n.CodigoVerificacao = Depois(QStringView(grupo).mid(codigo), QLatin1String(">"));
    }
}

// The text kept as the XML of the note: the first of the names found in its group, in the order
// listed. It may come out empty when none of them is there.
QString TRetornoNFSe::XmlDaNota(const QString& grupo) const
{
    using enum TnfseProvedor;
    QString xml;
    for (const char* nome : {"tcCompNfse", "NotaFiscalRelatorioDTO", "CompNfse", "ComplNfse", "RetornoConsultaRPS",
                             "NFe", "Nfse", "nfse", "ConsultaNFSe", "NotasConsultadas", "NFS-e", "Reg20Item", "xml"}) {
        xml = rvd::ElementText(grupo, S(nome));
        if (!xml.isEmpty()) break;
    }
    for (const char* nome : {"nota_recebida", "Nota"}) {
        if (!xml.isEmpty()) break;
        xml = rvd::ElementText(grupo, S(nome), true);
    }
    // These providers keep the whole group, whatever the search above found.
    if (Provedor == proAgili || Provedor == proSMARAPD) xml = grupo;
    if (Provedor == proAssessorPublico && xml.isEmpty()) xml = grupo;
    if (Provedor == proEL) {
        // For proEL the search above is discarded as well, and just these two names count.
        xml = rvd::ElementText(grupo, S("notasFiscais"), true);
        if (xml.isEmpty()) xml = rvd::ElementText(grupo, S("nfeRpsNotaFiscal"), true);
    }
    return xml;
}

// Reads one group into a note of its own and copies it to the list only on success, so a group
// that fails leaves no half-filled entry behind.
void TRetornoNFSe::LerNota(TLeituraResposta& r, const QString& grupo)
{
    // Declared before the reader, which is given its pointer, and therefore destroyed after it.
    auto nota = std::make_unique<TNFSe>();
    TNFSeR leitor(nota.get());
    leitor.VersaoXML = FVersaoXML;
    leitor.Provedor = Provedor;
    leitor.ProvedorConf = Provedor;
    leitor.TabServicosExt = TabServicosExt;
    leitor.PathIniCidades = PathIniCidades;
    leitor.Leitor.Arquivo = grupo;
    Presets(r, grupo, *nota);
    // Replaces the result of the note before, so after the walk FResult speaks for the last group
    // read.
    FResult = leitor.ReadDocument();
    if (!FResult) return;

    TNFSe& item = ListaNFSe.CompNfse.NewItem().NFSe;
    item.XML = XmlDaNota(grupo);
    Leitor.Grupo = grupo;
    // CTA gives the batch in each NFS-e; it stays for the groups after it.
    if (Provedor == TnfseProvedor::proCTA) FNumeroLote = r.Campo(S("NumeroLote"));
    // Without a batch number in the answer the note's own is used: "0" in the header and "77" in
    // the note give "77".
    item.NumeroLote = FNumeroLote == S("0") ? nota->NumeroLote : FNumeroLote;
    item.Protocolo = Protocolo;
    item.Situacao = Situacao;
    CopiarNota(*nota, item);
}

void TRetornoNFSe::LerProTecnos()
{
    // The header is put on the first note even when no note was read; the list then gets an entry
    // that holds these fields.
    TNFSe& n = PrimeiraNFSe();
    n.NumeroLote = FNumeroLote;
    n.dhRecebimento = FDataRecebimento;
    n.Protocolo = Protocolo;
    // LerRaiz has already turned empty texts into "0", so this is the test for a missing batch
    // number or protocol.
    if (FNumeroLote == S("0") || Protocolo == S("0")) FResult = false;
}

void TRetornoNFSe::LerCTA(TLeituraResposta& r)
{
    if (!r.Grupo(1, S("RetornoConsultaLote"))) return;
    // The batch number becomes the protocol of the result. The notes were read earlier and keep
    // the protocol of the header.
    Protocolo = r.Campo(S("NumeroLote"));
    TChaveNFeRPS& c = ListaNFSe.ChaveNFeRPS;
    // Numero and NumeroRPS are both filled from the RPS number.
    c.Numero = r.Campo(S("NumeroRPS"));
    c.InscricaoPrestador = r.Campo(S("InscricaoPrestador"));
    c.CodigoVerificacao = r.Campo(S("CodigoVerificacao"));
    c.SerieRPS = r.Campo(S("SerieRPS"));
    c.NumeroRPS = r.Campo(S("NumeroRPS"));
    ListaNFSe.Sucesso = r.Campo(S("Sucesso"));
    // The comparison is exact: "True" or "1" would give false.
    FResult = ListaNFSe.Sucesso == S("true");
}

void TRetornoNFSe::LerISSDigital(TLeituraResposta& r)
{
    // These groups lie inside the level 1 left by the steps before, so this runs ahead of
    // LerMensagensComuns, which takes other groups at that level.
    for (int k = 1; r.Grupo(2, S("ListaMensagemRetorno"), k); ++k)
        r.Anexar(Nova(), r.Campo(S("Codigo")), r.Campo(S("Mensagem")), r.Campo(S("Correcao")));
}

// Level 1 looks in the whole answer, as proCoplan needs; level 2, used for proSpeedGov, looks
// inside the level 1 group left by the earlier steps.
void TRetornoNFSe::LerTresCampos(TLeituraResposta& r, int nivel)
{
    for (int k = 1; r.Grupo(nivel, S("MensagemRetorno"), k); ++k)
        r.Anexar(Nova(), r.Campo(S("Codigo")), r.Campo(S("Mensagem")), r.Campo(S("Correcao")));
}

void TRetornoNFSe::LerMensagensComuns(TLeituraResposta& r)
{
    using enum TnfseProvedor;
    // LerNotas left the current group empty, so the messages start again from the whole answer.
    Leitor.Grupo = Leitor.Arquivo;
    if (r.PrimeiroGrupo(1, {"ListaMensagemRetorno", "Listamensagemretorno", "ListaMensagemRetornoLote"})) {
        for (int k = 1; r.Grupo(2, S("MensagemRetorno"), k); ++k) {
            TMsgRetornoItem& m = r.Anexar(Nova(), r.Campo(S("Codigo")), r.Campo(S("Mensagem")), r.Campo(S("Correcao")));
            // Comes after the texts are read, since this Grupo moves the reader to level 3. The
            // RPS number is stored as the Numero of the key.
            if ((Provedor == proPVH || Provedor == proPronimv2) && r.Grupo(3, S("IdentificacaoRps")))
                m.ChaveNFeRPS.Numero = r.Campo(S("Numero"));
        }
        for (const char* nome : {"MensagemRetornoLote", "tcMensagemRetorno"})
            for (int k = 1; r.Grupo(2, S(nome), k); ++k)
                r.Anexar(Nova(), r.Campo(S("Codigo")), r.Campo(S("Mensagem")), r.Campo(S("Correcao")));
    }
    for (int k = 1; r.Grupo(1, S("Fault"), k); ++k)
        r.Anexar(Nova(), r.Campo(S("faultcode")), r.Campo(S("faultstring")));
    // Run for every provider; it returns at once when the answer has no "mensagemRetorno".
    r.LerMensagensEquiplano(Nova());
    if (r.Grupo(2, S("Alertas"))) {
        for (int k = 1; r.Grupo(3, S("Alerta"), k); ++k)
            r.Anexar(Nova(), r.Campo(S("Codigo")), r.Campo(S("Descricao")));
    }
    if (r.Grupo(2, S("Erros"))) {
        for (int k = 1; r.Grupo(3, S("Erro"), k); ++k) {
            TMsgRetornoItem& m =
                r.Anexar(Nova(), r.Campo(S("Codigo")), r.Campo(S("Descricao")), r.Campo(S("AvisoTecnico")));
            // Some errors carry their text directly in the element; it is used when there is no
            // description.
            if (m.Mensagem.isEmpty()) m.Mensagem = r.Campo(S("Erro"));
            if (Provedor == proIssDSF && r.Grupo(4, S("ChaveRPS"))) {
                m.ChaveNFeRPS.InscricaoPrestador = r.Campo(S("InscricaoPrestador"));
                m.ChaveNFeRPS.SerieRPS = r.Campo(S("SerieRPS"));
                m.ChaveNFeRPS.NumeroRPS = r.Campo(S("NumeroRPS"));
            }
        }
    }
}

void TRetornoNFSe::LerNFSeBrasil(TLeituraResposta& r)
{
    if (!r.Grupo(2, S("erros"))) return;
    // These errors have a text and no code, so Codigo stays empty.
    for (int k = 1; r.Grupo(3, S("erro"), k); ++k) r.Anexar(Nova(), QString(), r.Campo(S("erro")));
}

void TRetornoNFSe::LerGoverna(TLeituraResposta& r)
{
    for (int k = 1; r.Grupo(2, S("DesOco"), k); ++k) {
        const QString t = r.Campo(S("DesOco"));
        // The same field reports success too; a text holding one of these three marks is not kept
        // as a message.
        if (!t.contains(S("OK!")) && !t.contains(QStringLiteral("RPS já Importado")) && !t.contains(S("Sucesso")))
            r.Anexar(Nova(), QString(), t);
    }
    bool consulta = false;
    for (int k = 1; r.Grupo(1, S("InfRetConsultaNotCan"), k); ++k) {
        consulta = true;
        const QString datCan = r.Campo(S("DatCan"));
        // The state of the cancellation is itself reported as a message, so an entry in the list
        // does not mean that the query failed. "N" gives the first text, any other value the
        // second.
        r.Anexar(Nova(), QString(),
                 r.Campo(S("SitCan")) == S("N") ? QStringLiteral("Nota não cancelada!")
                                                : QStringLiteral("Nota cancelada!"));
        if (!datCan.isEmpty()) r.Anexar(Nova(), QString(), QStringLiteral("Data de Cancelamento: ") + datCan);
    }
    // Only an answer to the query says when it was read; any other gives no NFS-e to merge.
    if (!consulta) return;
    // Overrides what the earlier steps decided, as an answer to the query was found.
    FResult = true;
    ListaNFSe.CompNfse.NewItem().NFSe.dhRecebimento = Hoje();
}

void TRetornoNFSe::LerEgoverneISS(TLeituraResposta& r)
{
    if (!r.Grupo(1, S("EmitirResponse"))) return;
    // Only the exact text "false" gives a note; any other content, an empty one included, becomes
    // a message with the code "Erro".
    if (r.Campo(S("Erro")) == S("false")) {
        TNFSe& n = ListaNFSe.CompNfse.NewItem().NFSe;
        n.Autenticador = r.Campo(S("Autenticador"));
        n.Link = r.Campo(S("Link"));
        n.Numero = r.Campo(S("Numero"));
    } else r.Anexar(Nova(), S("Erro"), r.Campo(S("MensagemErro")));
}

// Each returned key is stored as a message with empty texts and a filled ChaveNFeRPS, ahead of the
// alerts and errors. Two keys and one error make three messages, so their count is not a count of
// errors.
void TRetornoNFSe::LerChavesSP(TLeituraResposta& r)
{
    if (!r.PrimeiroGrupo(1, {"RetornoConsulta", "RetornoConsultaLote", "RetornoEnvioRPS", "EnvioRPSResult"})) return;
    ListaNFSe.Sucesso = r.Campo(S("Sucesso"));
    for (int k = 1; r.Grupo(2, S("ChaveNFeRPS"), k); ++k) {
        TChaveNFeRPS& c = r.Anexar(Nova(), QString(), QString()).ChaveNFeRPS;
        if (r.Grupo(3, S("ChaveNFe"))) {
            c.InscricaoPrestador = r.Campo(S("InscricaoPrestador"));
            c.Numero = r.Campo(S("Numero"));
            // The number comes under one of two tag names.
            if (c.Numero.isEmpty()) c.Numero = r.Campo(S("NumeroNFe"));
            c.CodigoVerificacao = r.Campo(S("CodigoVerificacao"));
        }
        if (r.Grupo(3, S("ChaveRPS"))) {
            c.InscricaoPrestador = r.Campo(S("InscricaoPrestador"));
            c.SerieRPS = r.Campo(S("SerieRPS"));
            c.NumeroRPS = r.Campo(S("NumeroRPS"));
        }
    }
    r.LerAlertasErrosSP(Nova());
    // True once one of the roots was found, even with errors in the answer; the provider's own
    // verdict is in Sucesso.
    FResult = true;
}

void TRetornoNFSe::LerNotaBlu(TLeituraResposta& r)
{
    if (r.Grupo(1, S("RetornoEnvioRPS"))) ListaNFSe.Sucesso = r.Campo(S("Sucesso"));
}

void TRetornoNFSe::LerCONAM(TLeituraResposta& r)
{
    if (!r.Grupo(2, S("Messages"))) return;
    for (int k = 1; r.Grupo(3, S("Message"), k); ++k) r.Anexar(Nova(), r.Campo(S("Id")), r.Campo(S("Description")));
}

void TRetornoNFSe::LerEL(TLeituraResposta& r)
{
    // The whole text becomes the message, unlike TLeituraResposta::LerMensagensEL, which cuts a
    // code from its start.
    for (int k = 1; r.Grupo(1, S("mensagens"), k); ++k) r.Anexar(Nova(), QString(), r.Campo(S("mensagens")));
}

void TRetornoNFSe::LerIPM(TLeituraResposta& r)
{
    // A first code that starts with "00001" is not treated as a refusal, and the reading goes on
    // to the note.
    if (r.Grupo(1, S("retorno")) && r.Grupo(2, S("mensagem")) && rtl::Copy(r.Campo(S("codigo")), 1, 5) != S("00001")) {
        for (int k = 1; r.Grupo(3, S("codigo"), k); ++k) {
            const QString codigo = r.Campo(S("codigo"));
            // "00123 - Nota" gives the code "00123" and keeps the full text, code included, as the
            // message.
            r.Anexar(Nova(), rtl::Copy(codigo, 1, 5), codigo);
        }
    }
    // Messages from the common step count as well, so a SOAP fault also keeps a note from being
    // made here.
    if (ListaNFSe.MsgRetorno.Count() > 0 || !r.Grupo(1, S("retorno"))) return;
    TChaveNFeRPS& c = ListaNFSe.ChaveNFeRPS;
    c.Numero = r.Campo(S("numero_nfse"));
    c.CodigoVerificacao = r.Campo(S("cod_verificador_autenticidade"));
    TNFSe& n = PrimeiraNFSe();
    n.InfID.ID = n.Numero = r.Campo(S("numero_nfse"));
    // The dates as the Brazilian settings write them; what does not read counts as 0.
    TDateTime data = 0, hora = 0;
    if (!rtl::TryStrToDate(r.Campo(S("data_nfse")), data)) data = 0;
    // A time alone is a fraction of a day, such as 0.5 for noon, and can be added to the date. A
    // value of 1 or more carries a date of its own and is dropped, so that the day is not shifted.
    if (!rtl::TryStrToDateTime(r.Campo(S("hora_nfse")), hora) || hora >= 1) hora = 0;
    n.DataEmissao = data + hora;
    n.Competencia = rtl::DateToStr(n.DataEmissao);
    n.dhRecebimento = n.DataEmissao;
    n.Protocolo = n.CodigoVerificacao = r.Campo(S("cod_verificador_autenticidade"));
    n.Link = r.Campo(S("link_nfse"));
    n.XML = Leitor.Arquivo;
    n.Situacao = r.Campo(S("situacao_codigo_nfse"));
    const QString situacao = r.Campo(S("situacao_descricao_nfse"));
    // Any other description leaves Cancelada and Status as they were.
    if (situacao == S("Emitida")) {
        n.Cancelada = TnfseSimNao::snNao;
        n.Status = TnfseStatusRPS::srNormal;
    } else if (situacao == S("Cancelada")) {
        n.Cancelada = TnfseSimNao::snSim;
        n.Status = TnfseStatusRPS::srCancelado;
    }
    FResult = true;
    // Read last, because it moves the reader away from "retorno", which the fields above need.
    if (r.Grupo(2, S("rps"))) {
        n.IdentificacaoRps.Numero = c.NumeroRPS = r.Campo(S("nro_recibo_provisorio"));
        n.IdentificacaoRps.Serie = c.SerieRPS = r.Campo(S("serie_recibo_provisorio"));
    }
}

void TRetornoNFSe::LerGiap(TLeituraResposta& r)
{
    if (!r.Grupo(1, S("consultaResposta"))) return;
    // The existence of the note decides the result: other than "Sim" gives a message and false.
    // Here Sucesso is written as "True", with a capital.
    if (r.Campo(S("notaExiste")) == S("Sim")) {
        ListaNFSe.ChaveNFeRPS.CodigoVerificacao = r.Campo(S("codigoVerificacao"));
        ListaNFSe.ChaveNFeRPS.Numero = r.Campo(S("numeroNota"));
        ListaNFSe.ChaveNFeRPS.Link.clear();
        ListaNFSe.Sucesso = S("True");
    } else {
        r.Anexar(Nova(), S("0"), QStringLiteral("Nota Não Existe"));
        FResult = false;
    }
}

void TRetornoNFSe::LerIIBrasil(TLeituraResposta& r)
{
    if (!r.Grupo(1, S("InformacoesNfse"))) return;
    // Adds an entry of its own, whatever the list already holds.
    TNFSe& n = ListaNFSe.CompNfse.NewItem().NFSe;
    n.IdentificacaoRps.Numero = r.Campo(S("NumeroRps"));
    n.IdentificacaoRps.Serie = r.Campo(S("SerieRps"));
    n.Prestador.Cnpj = r.Campo(S("Cnpj"));
    n.Numero = r.Campo(S("NumeroNfse"));
    n.SeriePrestacao = r.Campo(S("SerieNfse"));
    n.CodigoVerificacao = r.Campo(S("CodigoVerificacao"));
    n.Link = r.Campo(S("LinkNfse"));
}

void TRetornoNFSe::LerWebFisco(TLeituraResposta&)
{
    // The element names carry their type attribute: matched by name and attribute in the start tag.
    static const QString kFechaOkk = QStringLiteral("</okk>");
    qsizetype de = 0;
    for (;;) {
        const QString item = ElementoComAtributo(Leitor.Arquivo, S("item"), S("xsi:type=\"tns:EnvNfe\""), de);
        if (item.isEmpty()) return;
        // Starts at 0 for each item, as positions inside the item are independent of those in the
        // answer.
        qsizetype dentro = 0;
        const QString okk = ElementoComAtributo(item, S("okk"), S("xsi:type=\"xsd:string\""), dentro);
        QString mensagem;
        if (!okk.isEmpty()) {
            const qsizetype conteudo = okk.indexOf(QLatin1Char('>')) + 1;
            // The text was cut from the raw answer and not read through rCampo, so its entities
            // are decoded here. For an "okk" element holding "OK" the content starts at 27 of 35
            // characters, and 35 - 6 - 27 leaves 2.
            mensagem = dfe::DecodeXmlEntities(okk.mid(conteudo, okk.size() - kFechaOkk.size() - conteudo));
        }
        TMsgRetornoItem& m = Nova()();
        m.Mensagem = mensagem;
        // Success is the exact text "OK". An item without a matching "okk" gets an empty message
        // and the code "Erro".
        m.Codigo = mensagem == S("OK") ? S("A0000") : S("Erro");
    }
}

} // namespace nfse
