/*
 * Builds the requests that send RPS to a provider and reads what comes back, for the batch, the
 * batch written to a file, the synchronous batch, direct generation and a raw XML send. The RPS
 * requests take the component's list, join its XML in Corpo, have TNFSeG wrap it, and then sign,
 * optionally validate and encode DadosMsg. That order matters, because each step works on the text
 * the one before it left. The answer side fills Msg and TextoLog, and where a receipt is read it
 * copies the protocol and sometimes the NFS-e number into the notes. The raw send skips the list
 * and passes the caller's XML on as it is.
 */
#include "fiscal/nfse/webservices/RvdNFSeWebServiceEnvio.h"

#include "fiscal/core/xml/dfeGerador.h"
#include "fiscal/nfse/component/RvdNFSeNotasFiscais.h"
#include "fiscal/nfse/requests/nfsNFSeG.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <QRegularExpression>

namespace nfse {

namespace {

using enum TnfseProvedor;

const QString kFimLinhaEnvio = QStringLiteral("\r\n");

// The callers use this when the count is above the limit, so a count equal to it passes: 51 RPS
// against a limit of 50 gives a text ending in "Quantidade atual: 51".
QString ExcedidoTexto(int maximo, int quantidade)
{
    return QStringLiteral("ERRO: Conjunto de RPS transmitidos (máximo de ") + QString::number(maximo) +
           QStringLiteral(" RPS)") + QStringLiteral(" excedido. Quantidade atual: ") + QString::number(quantidade);
}

} // namespace

// Raised when the generator returns no request for the provider or its envelope text is empty,
// which is how a provider without the service shows itself here.
QString NaoDisponivel(const QString& funcionalidade, const QString& xProvedor)
{
    return QStringLiteral("A funcionalidade [") + funcionalidade +
           QStringLiteral("] não foi disponibilizada pelo provedor: ") + xProvedor;
}

// An empty number stays an empty prefix; SafeFileNamePart is called just for text that has
// something to clean.
QString PrefixoSeguro(const QString& texto) { return texto.isEmpty() ? texto : SafeFileNamePart(texto); }

// Passes the result through unchanged and supplies a reason when a failure brought none. Messages
// already gathered from the provider are kept, so call it after they have been joined.
bool ComMotivo(bool resultado, QString& msg)
{
    if (!resultado && msg.isEmpty()) msg = kRespostaIlegivel;
    return resultado;
}

// The batch number comes from the receipt itself, not from the service's NumeroLote, so it is
// blank when the provider did not return one.
QString TextoLogRecebimento(const QString& metodo, const TInfRec& rec, const QString& protocolo,
                            const QString& xProvedor)
{
    // A zero date stands for "not informed" and leaves the line blank instead of printing a date
    // nobody sent.
    const QString recebimento = rec.DataRecebimento == 0 ? QString() : rtl::DateTimeToStr(rec.DataRecebimento);
    return QStringLiteral("Método........ : ") + metodo + kFimLinhaEnvio + QStringLiteral("Numero do Lote : ") +
           rec.NumeroLote + kFimLinhaEnvio + QStringLiteral("Recebimento... : ") + recebimento + kFimLinhaEnvio +
           QStringLiteral("Protocolo..... : ") + protocolo + kFimLinhaEnvio + QStringLiteral("Provedor...... : ") +
           xProvedor + kFimLinhaEnvio;
}

QString TextoLogMensagem(const QString& metodo, const TMsgRetornoItem& m, const QString& xProvedor)
{
    return QStringLiteral("Método..... : ") + metodo + kFimLinhaEnvio + QStringLiteral("Código Erro : ") + m.Codigo +
           kFimLinhaEnvio + QStringLiteral("Mensagem... : ") + m.Mensagem + kFimLinhaEnvio +
           QStringLiteral("Correção... : ") + m.Correcao + kFimLinhaEnvio + QStringLiteral("Provedor... : ") +
           xProvedor + kFimLinhaEnvio;
}

// Appends to msg and log without clearing them, so the caller must empty both first. The return
// value counts the messages taken: items with codes L000, E10 and E12 add two entries and return
// 2.
int JuntarMensagensRecebimento(const TInfRec& rec, const QString& metodo, const QString& xProvedor, QString& msg,
                               QString& log)
{
    int tomadas = 0;
    for (int i = 0; i < rec.MsgRetorno.Count(); ++i) {
        const TMsgRetornoEnvCollectionItem& m = rec.MsgRetorno.ItemAt(i);
        // These two codes are left out of the text, the log and the count, so they cannot turn a
        // receipt into a failure for a caller that tests the count.
        if (m.Codigo == QLatin1String("L000") || m.Codigo == QLatin1String("A0000")) continue;
        msg += m.Mensagem + kFimLinhaEnvio + m.Correcao + kFimLinhaEnvio;
        log += TextoLogMensagem(metodo, m, xProvedor);
        ++tomadas;
    }
    return tomadas;
}

// ---- Batch -------------------------------------------------------------------------------------

void TNFSeEnviarLoteRPS::Clear()
{
    // The base reset comes first so that the values set below are the ones that remain.
    TNFSeWebService::Clear();
    Status = TNFSeStatus::stSending;
    ServicoNFSe = TnfseServico::nsRecepcaoLote;
    ArqEnv = QStringLiteral("env-lot");
    ArqResp = QStringLiteral("rec");
    Protocolo.clear();
}

void TNFSeEnviarLoteRPS::DefinirServicoEAction()
{
    Servico = QStringLiteral("EnviarLoteRPS");
    // The configured action is copied into the member, so MontarLote can later rewrite it for one
    // send without touching the configuration.
    SoapAction = ConfiguracoesNFSe.Geral().SoapAction_Recepcionar;
    TNFSeWebService::DefinirServicoEAction();
}

void TNFSeEnviarLoteRPS::DefinirURL()
{
    // Set again here so that the base step works with this service even if the field changed after
    // Clear.
    ServicoNFSe = TnfseServico::nsRecepcaoLote;
    TNFSeWebService::DefinirURL();
}

QString TNFSeEnviarLoteRPS::FilePrefix() { return PrefixoSeguro(NumeroLote); }

void TNFSeEnviarLoteRPS::DefinirDadosMsg() { MontarLote(false); }

// Shared by the real batch and the batch written to a file; teste selects the fixed limit, the
// test envelope and a shorter path without most provider rewrites. It leaves the finished request
// in DadosMsg, the envelope in TextoEnvelope and the batch id in IdLote, and raises an error
// instead of leaving a request that breaks a limit.
void TNFSeEnviarLoteRPS::MontarLote(bool teste)
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    TNotasFiscais& notas = NFSe().NotasFiscais();
    const int quantidade = notas.Count();
    // MaxRps has to be set before this call, as it is the limit of every non-test batch; the test
    // ignores it.
    const int maximo = teste ? 50 : MaxRps;
    // The totals below start from ItemAt(0), so an empty list has to stop here.
    if (quantidade == 0) RaiseError(QStringLiteral("ERRO: Nenhum RPS adicionado ao Lote"));
    if (quantidade > maximo) RaiseError(ExcedidoTexto(maximo, quantidade));

    const TParamEnvelope& p = teste ? g.ConfigEnvelope.Teste : g.ConfigEnvelope.Recepcionar;
    UseEnvelope(p, teste ? g.ServicoTeste : g.ServicoEnviar);

    // The prefix is added to a tag that exists, so an empty one stays empty instead of becoming a
    // bare prefix. With prefix "ns3:" the group LoteRps becomes ns3:LoteRps.
    if (!TagGrupo.isEmpty()) TagGrupo = Textos.Prefixo3 + TagGrupo;
    // These three providers take the element name without the prefix. The same name goes to both
    // signing steps below.
    if (!TagElemento.isEmpty() && Provedor != proIssDSF && Provedor != proBetha && Provedor != proCTA)
        TagElemento = Textos.Prefixo3 + TagElemento;

    // Done before the XML is joined, so an oversized batch is refused without building its text.
    CheckBatchSize(quantidade, g.Assinar_RPS);
    for (const auto& nota : notas) {
        // The choice between signed and plain XML must agree with the SignRpsInPlace call below,
        // which depends on the same setting.
        if (g.Assinar_RPS) AppendSignedRps(nota->SignedXml());
        else AppendRps(nota->DocumentXml());
    }
    // Prepares Corpo.TagI and Corpo.TagF, which enclose the generated request further down.
    BuildGroupTags();

    // The totals of the batch, over every RPS in list order.
    const TNFSe& primeiro = notas.ItemAt(0).NFSe();
    // Both ends start at the first RPS, so no artificial minimum or maximum is needed: issue dates
    // of the 5th, 3rd and 9th give the range 3rd to 9th, whatever the list order.
    TDateTime dataInicial = primeiro.DataEmissao, dataFinal = primeiro.DataEmissao;
    rtl::Currency servicos, deducoes, iss, issRetido, tributos;
    int qtdTributos = 0;
    for (const auto& nota : notas) {
        const TNFSe& n = nota->NFSe();
        const TValores& v = n.Servico.Valores;
        dataInicial = std::min(dataInicial, n.DataEmissao);
        dataFinal = std::max(dataFinal, n.DataEmissao);
        servicos += v.ValorServicos;
        deducoes += v.ValorDeducoes;
        iss += v.ValorIss;
        issRetido += v.ValorIssRetido;
        // ISS is kept out of this sum because it has totals of its own; just the five other taxes
        // are added.
        tributos += v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
        // Counts rates above zero per RPS, not distinct taxes: two RPS that both carry PIS and
        // COFINS rates give 4.
        for (const rtl::Currency& aliquota :
             {v.AliquotaPis, v.AliquotaCofins, v.AliquotaInss, v.AliquotaIr, v.AliquotaCsll})
            if (aliquota.Raw() > 0) ++qtdTributos;
    }

    {
        TNFSeG gerador;
        // The shared settings go in first and the batch's own fields after them, so the values
        // assigned below prevail.
        FillGenerator(gerador);
        gerador.NumeroLote = NumeroLote;
        gerador.QtdeNotas = quantidade;
        gerador.Notas = Corpo.Notas;
        gerador.Transacao = notas.Transaction;
        gerador.DataInicial = dataInicial;
        gerador.DataFinal = dataFinal;
        gerador.ValorTotalServicos = servicos;
        gerador.ValorTotalDeducoes = deducoes;
        // Fields that exist once per batch are taken from the first RPS in the list, so the list
        // order decides them when the RPS differ.
        gerador.NumeroRps = primeiro.IdentificacaoRps.Numero;
        gerador.SerieRps = primeiro.IdentificacaoRps.Serie;
        gerador.OptanteSimples = primeiro.OptanteSimplesNacional;
        // proCTA uses the access key configured for the issuer; the other providers use the one
        // carried by the first RPS.
        gerador.ChaveAcessoPrefeitura = Provedor == proCTA ? g.Emitente.WebChaveAcesso : primeiro.Prestador.ChaveAcesso;
        // The sums and the tax count made above go into the request for this provider alone, apart
        // from the services and deductions totals already set.
        if (Provedor == proCONAM) {
            gerador.AliquotaIss = rtl::Currency(primeiro.Servico.Valores.Aliquota);
            gerador.TipoTributacao = QStringLiteral("4");
            gerador.QtdTributos = qtdTributos;
            gerador.ValorNota = servicos;
            gerador.ValorIss = iss;
            gerador.ValorIssRetido = issRetido;
            gerador.ValorTotalTributos = tributos;
            gerador.ExigibilidadeISS = primeiro.Servico.ExigibilidadeISS;
            gerador.DataOptanteSimples = primeiro.DataOptanteSimplesNacional;
            // A Simples Nacional provider's ISS rate is its Simples rate: the rate the company
            // registers for its NFS-e, which every RPS carries.
            if (primeiro.OptanteSimplesNacional == TnfseSimNao::snSim)
                gerador.AliquotaSN = rtl::Currency(primeiro.Servico.Valores.Aliquota);
        }
        ApplyWriterOptions(*FPConfiguracoes, gerador.Gerador.Opcoes);
        const QString pedido = gerador.BuildEnviarLoteRPS();
        // The group tags alone are not a request. Leaving DadosMsg empty here is what makes the
        // check further down report the service as not available.
        if (pedido.isEmpty()) DadosMsg.clear();
        else if (teste) DadosMsg = Corpo.TagI + pedido + Corpo.TagF;
        else if (Provedor == proISSNET) DadosMsg = Corpo.TagI + pedido + Textos.SenhaMsg + Corpo.TagF;
        else if (Provedor == proEL) {
            // For proEL the request travels as text inside the arquivo element, so its XML
            // declaration is dropped and its angle brackets become entities; otherwise it would be
            // read as part of the outer document.
            QString escapado = pedido;
            escapado.remove(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
            escapado.replace(QLatin1String("<"), QLatin1String("&lt;"))
                .replace(QLatin1String(">"), QLatin1String("&gt;"));
            DadosMsg = Corpo.TagI + QStringLiteral("<identificacaoPrestador>") + g.Emitente.CNPJ +
                       QStringLiteral("</identificacaoPrestador><hashIdentificador>") + HashIdent +
                       QStringLiteral("</hashIdentificador><arquivo>") + escapado + QStringLiteral("</arquivo>") +
                       Corpo.TagF;
        } else DadosMsg = Corpo.TagI + pedido + Corpo.TagF;
        // Read after the build and before the generator goes out of scope.
        IdLote = gerador.IdLote;
    }

    TextoEnvelope = p.Texto;
    // proThema has a reception of its own for small batches.
    if (!teste && Provedor == proThema && quantidade < 4) {
        // One to three RPS go to the limited operation, four or more to the ordinary one. The
        // envelope and the SOAP action have to change together, since both name the operation.
        TextoEnvelope.replace(QLatin1String("recepcionarLoteRps"), QLatin1String("recepcionarLoteRpsLimitado"));
        SoapAction.replace(QLatin1String("recepcionarLoteRps"), QLatin1String("recepcionarLoteRpsLimitado"));
    }

    // Signing and validation need both a request and an envelope; without either one the flow goes
    // to the not-available branch.
    if (!DadosMsg.isEmpty() && !TextoEnvelope.isEmpty()) {
        // The RPS are signed before the batch, so SignBatch receives a message that already holds
        // their signatures.
        if (g.Assinar_RPS) DadosMsg = notas.SignRpsInPlace(DadosMsg, TagElemento);
        DefineSignatureNode(TagGrupo);
        DadosMsg = notas.SignBatch(DadosMsg, TagGrupo, TagElemento, g.Assinar_Lote, Corpo.XPathAssinatura,
                                   Corpo.NameSpaceAssinatura, Corpo.IdAssinatura);
        if (!teste && Provedor != proSP && Provedor != proNotaBlu) DadosMsg.remove(QLatin1String(" xmlns=\"\""));
        if (!teste && (Provedor == proSMARAPD || Provedor == proGiap))
            DadosMsg.remove(QRegularExpression(QStringLiteral("<\\?xml[^>]*\\?>")));
        // Placed after the signatures but before the encoding and the namespace rewrites below, so
        // the schema is applied to plain XML that still has its original namespaces.
        if (g.Schemas_Validar)
            notas.ValidateBatch(DadosMsg,
                                rtl::IncludeTrailingPathDelimiter(ConfiguracoesNFSe.Arquivos().PathSchemas()) +
                                    g.ServicoEnviar);
    } else if (teste || Provedor != proIPM) {
        // proIPM is let through with no request or envelope in a real send; a test send raises the
        // error for it as for the others.
        RaiseError(NaoDisponivel(QStringLiteral("Enviar Lote"), g.xProvedor()));
    }

    // The test reception encodes its data as the batch does.
    ApplyDataEncoding(g.ConfigEnvelope.Recepcionar.IncluiEncodingDados);
    if (!teste) {
        if (Provedor == proPronim)
            DadosMsg.remove(QLatin1String(" xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\""));
        else if (Provedor == proTinus) {
            // Every occurrence is replaced, so the opening and closing tags keep matching.
            DadosMsg.replace(QLatin1String("EnviarLoteRpsEnvio"), QLatin1String("Arg"));
            // Macaíba's service keeps the generic namespace; elsewhere the namespace follows the host.
            if (g.CodigoMunicipio() == action_hosts::kTinusMacaiba)
                DadosMsg.remove(QStringLiteral(" xmlns=\"") + QLatin1String(body_ns::kTinus) + u'"');
            else if (ConfiguracoesNFSe.WebServices().Ambiente() == dfe::taHomologacao)
                DadosMsg.replace(QLatin1String(action_hosts::kTinusProducao),
                                 QLatin1String(action_hosts::kTinusHomologacao));
        } else if (Provedor == proDSFSJC)
            DadosMsg.replace(QLatin1String("http://www.abrasf.org.br/nfse.xsd"), QLatin1String(body_ns::kDsfSjcAbrasf));
    }
    // Measured on the final text, after encoding and rewrites have changed its length. The size
    // shown drops the fraction: 600000 characters are reported as 585.
    if (DadosMsg.size() > kTamanhoMaximoDados)
        RaiseError(QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ") +
                   QString::number(DadosMsg.size() / 1024) + QStringLiteral(" Kbytes"));
}

bool TNFSeEnviarLoteRPS::TratarResposta() { return LerRecibo(false); }

// Reads the receipt into RetEnvLote, copies its data to the service and, outside a test, to the
// notes, then decides success by the provider's rule. With teste the notes are left alone, because
// a test answer issues nothing for them.
bool TNFSeEnviarLoteRPS::LerRecibo(bool teste)
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    RetWS = ExtractResponse(g.GrupoMsgRet_GrupoMsg, g.GrupoMsgRet_Recepcionar);
    CheckEmptyResponse();
    // The reader is kept as a member, and rec below refers into it, so it must not be replaced
    // while this method runs. Provedor is assigned before LerXml so the reader knows whose answer
    // it has.
    RetEnvLote = std::make_unique<TretEnvLote>();
    RetEnvLote->Leitor.Arquivo = RetWS;
    RetEnvLote->Provedor = Provedor;
    RetEnvLote->LerXml();
    const TInfRec& rec = RetEnvLote->InfRec;
    DataRecebimento = rec.DataRecebimento;
    Protocolo = rec.Protocolo;
    // A receipt without a number keeps the one sent. When the provider returns its own, later
    // calls to FilePrefix follow it.
    if (!rec.NumeroLote.isEmpty()) NumeroLote = rec.NumeroLote;
    Msg.clear();
    TextoLog.clear();

    const QString metodo = NfseServiceToDescription(ServicoNFSe);
    if (!Protocolo.isEmpty() && teste) {
        TextoLog = TextoLogRecebimento(metodo, rec, Protocolo, g.xProvedor());
    } else if (!Protocolo.isEmpty()) {
        TNotasFiscais& notas = NFSe().NotasFiscais();
        const int chaves = rec.ListaChaveNFeRPS.Count();
        for (int i = 0; i < notas.Count(); ++i) {
            NotaFiscal& nota = notas.ItemAt(i);
            TNFSe& n = nota.NFSe();
            n.Protocolo = Protocolo;
            n.dhRecebimento = DataRecebimento;
            // A receipt with fewer keys than RPS leaves the RPS beyond them as they were.
            if (i >= chaves) continue;
            // Keys are matched to the notes by position, not by RPS number. With three RPS and two
            // keys, the third note gets the protocol and the date but keeps its number.
            const TChaveNFeRPS& chave = rec.ListaChaveNFeRPS.ItemAt(i).ChaveNFeRPS;
            // These providers return NFS-e data in the receipt itself, each a different set of
            // fields. For the rest, the notes get just the protocol and the receipt date here.
            switch (Provedor) {
            case proGoverna: n.Numero = chave.Numero; break;
            case proCTA:
            case proSP:
            case proNotaBlu:
                n.Numero = chave.Numero;
                n.CodigoVerificacao = chave.CodigoVerificacao;
                n.NumeroLote = rec.NumeroLote;
                break;
            case proIPM:
            case proGiap:
                n.Numero = chave.Numero;
                n.CodigoVerificacao = chave.CodigoVerificacao;
                n.Link = chave.Link;
                if (Provedor == proGiap) {
                    // The XML is rebuilt after the number, code and link are filled in, and saved
                    // after that, so the stored file carries them.
                    nota.GenerateXml();
                    nota.SaveXml();
                }
                break;
            default: break;
            }
        }
        TextoLog = TextoLogRecebimento(metodo, rec, Protocolo, g.xProvedor());
    }

    bool resultado;
    // The comparison ignores case, so "true" and "True" both count as success; an empty value is a
    // failure.
    if (teste) resultado = rtl::UpperCase(rec.Sucesso) == QLatin1String("TRUE");
    else if (Provedor == proSP || Provedor == proNotaBlu)
        resultado = rtl::UpperCase(rec.Sucesso) == QLatin1String("TRUE");
    else if (Provedor == proGiap) resultado = rec.ListaChaveNFeRPS.Count() > 0;
    else resultado = !Protocolo.isEmpty();
    // The joining call stands first in the condition on purpose: the tests after it short-circuit,
    // so moving it behind them would lose the messages of the other providers. For proDBSeller one
    // counted message makes the batch fail even when a protocol came.
    if (JuntarMensagensRecebimento(rec, metodo, g.xProvedor(), Msg, TextoLog) > 0 && !teste && Provedor == proDBSeller)
        resultado = false;
    return resultado;
}

void TNFSeTesteEnvioLoteRPS::DefinirServicoEAction()
{
    Servico = QStringLiteral("TesteEnvioLoteRPS");
    SoapAction = ConfiguracoesNFSe.Geral().SoapAction_Teste;
    TNFSeWebService::DefinirServicoEAction();
}

void TNFSeGerarLoteRPS::Clear()
{
    TNFSeEnviarLoteRPS::Clear();
    // The batch is written to disk and not sent, so there is a name for the request and none for
    // an answer.
    ArqEnv = QStringLiteral("lot-rps");
    ArqResp.clear();
}

void TNFSeGerarLoteRPS::DefinirDadosMsg()
{
    // MontarLote reads NumeroLote and MaxRps, so the inputs of this class have to be copied into
    // them first.
    NumeroLote = NumeroLoteGerar;
    MaxRps = MaxRpsGerar;
    MontarLote(false);
    // Works on the finished message and changes every occurrence, so the opening and closing root
    // tags stay a pair.
    if (Sincrono) DadosMsg.replace(QLatin1String("EnviarLoteRpsEnvio"), QLatin1String("EnviarLoteRpsSincronoEnvio"));
}

// Replaces the usual send with build, wrap and save; no call to the provider is made. It returns
// true or throws, and FinishService runs once on either path.
bool TNFSeGerarLoteRPS::Executar()
{
    InitService();
    try {
        DefinirDadosMsg();
        BuildSoapEnvelope();
        SaveRequestFiles();
        TratarResposta();
    } catch (...) {
        FinishService();
        throw;
    }
    FinishService();
    return true;
}

// No answer exists to read here; the step clears the texts and records where the request was
// saved. An empty list was already refused by MontarLote, so the first note exists.
bool TNFSeGerarLoteRPS::TratarResposta()
{
    Msg.clear();
    TextoLog.clear();
    // The folder and the name joined, so the name points at the saved request.
    NotaFiscal& primeiro = NFSe().NotasFiscais().ItemAt(0);
    // The name must match what SaveRequestFiles writes. Batch 12, if its prefix stays "12", gives
    // 12-lot-rps.xml inside the save folder.
    primeiro.NFSeFileName = rtl::IncludeTrailingPathDelimiter(ConfiguracoesNFSe.Arquivos().PathSalvar()) +
                            FilePrefix() + QLatin1Char('-') + ArqEnv + QStringLiteral(".xml");
    return true;
}

// ---- Synchronous batch -------------------------------------------------------------------------

void TNFSeEnviarSincrono::Clear()
{
    TNFSeWebService::Clear();
    Status = TNFSeStatus::stSending;
    ServicoNFSe = TnfseServico::nsRecepcaoLoteSincrono;
    ArqEnv = QStringLiteral("env-lotS");
    ArqResp = QStringLiteral("recS");
    Protocolo.clear();
    // Tells which of the two kinds of answer came; reset so a previous send does not leave it
    // true.
    TemCompNfse = false;
}

void TNFSeEnviarSincrono::DefinirServicoEAction()
{
    Servico = QStringLiteral("NFSeEnviarSincrono");
    SoapAction = ConfiguracoesNFSe.Geral().SoapAction_RecSincrono;
    TNFSeWebService::DefinirServicoEAction();
}

void TNFSeEnviarSincrono::DefinirURL()
{
    ServicoNFSe = TnfseServico::nsRecepcaoLoteSincrono;
    TNFSeWebService::DefinirURL();
}

QString TNFSeEnviarSincrono::FilePrefix() { return PrefixoSeguro(NumeroLote); }

// Follows the course of MontarLote in a simpler form: a fixed limit of 50, no batch totals, and
// none of the provider rewrites made after signing there.
void TNFSeEnviarSincrono::DefinirDadosMsg()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    TNotasFiscais& notas = NFSe().NotasFiscais();
    const int quantidade = notas.Count();
    if (quantidade == 0) RaiseError(QStringLiteral("ERRO: Nenhum RPS adicionado ao Lote"));
    if (quantidade > 50) RaiseError(ExcedidoTexto(50, quantidade));

    const TParamEnvelope& p = g.ConfigEnvelope.RecSincrono;
    UseEnvelope(p, g.ServicoEnviarSincrono);

    if (!TagGrupo.isEmpty()) TagGrupo = Textos.Prefixo3 + TagGrupo;
    if (!TagElemento.isEmpty() && Provedor != proIssDSF && Provedor != proBetha)
        TagElemento = Textos.Prefixo3 + TagElemento;

    CheckBatchSize(quantidade, g.Assinar_RPS);
    for (const auto& nota : notas) {
        if (g.Assinar_RPS) AppendSignedRps(nota->SignedXml());
        else AppendRps(nota->DocumentXml());
    }
    BuildGroupTags();
    {
        TNFSeG gerador;
        FillGenerator(gerador);
        gerador.NumeroLote = NumeroLote;
        gerador.QtdeNotas = quantidade;
        gerador.Notas = Corpo.Notas;
        ApplyWriterOptions(*FPConfiguracoes, gerador.Gerador.Opcoes);
        // A provider without the service gets no request from the generator: its bare group tags
        // are no request either.
        const QString pedido = gerador.BuildEnviarSincrono();
        DadosMsg = pedido.isEmpty() ? QString() : Corpo.TagI + pedido + Corpo.TagF;
        IdLote = gerador.IdLote;
    }

    TextoEnvelope = p.Texto;
    // Checked before any signing, and with no exception for a provider, unlike the ordinary batch.
    if (DadosMsg.isEmpty() || TextoEnvelope.isEmpty())
        RaiseError(NaoDisponivel(QStringLiteral("Enviar Sincrono"), g.xProvedor()));
    if (g.Assinar_RPS) DadosMsg = notas.SignRpsInPlace(DadosMsg, TagElemento);
    DefineSignatureNode(TagGrupo);
    DadosMsg = notas.SignBatch(DadosMsg, TagGrupo, TagElemento, g.Assinar_Lote, Corpo.XPathAssinatura,
                               Corpo.NameSpaceAssinatura, Corpo.IdAssinatura);
    if (g.Schemas_Validar)
        notas.ValidateBatch(DadosMsg, rtl::IncludeTrailingPathDelimiter(ConfiguracoesNFSe.Arquivos().PathSchemas()) +
                                          g.ServicoEnviarSincrono);

    ApplyDataEncoding(p.IncluiEncodingDados);
    // Comes after the encoding, so the limit applies to the encoded length.
    if (DadosMsg.size() > kTamanhoMaximoDados)
        RaiseError(QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ") +
                   QString::number(DadosMsg.size() / 1024) + QStringLiteral(" Kbytes"));
}

// The answer is either the issued NFS-e or a receipt like that of the ordinary batch. With NFS-e
// it returns early, so no receipt is read and Protocolo is not filled from this answer.
bool TNFSeEnviarSincrono::TratarResposta()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    Msg.clear();
    TextoLog.clear();
    RetWS = ExtractResponse(g.GrupoMsgRet_GrupoMsg, g.GrupoMsgRet_RecSincrono);
    CheckEmptyResponse();
    // A plain text search, so the element is found at any depth and under any namespace prefix.
    TemCompNfse = RetWS.contains(QLatin1String("CompNfse"));
    if (TemCompNfse) return ComMotivo(ReadNFSeList(), Msg);

    RetEnvLote = std::make_unique<TretEnvLote>();
    RetEnvLote->Leitor.Arquivo = RetWS;
    RetEnvLote->Provedor = Provedor;
    RetEnvLote->LerXml();
    const TInfRec& rec = RetEnvLote->InfRec;
    DataRecebimento = rec.DataRecebimento;
    Protocolo = rec.Protocolo;
    if (!rec.NumeroLote.isEmpty()) NumeroLote = rec.NumeroLote;

    const QString metodo = NfseServiceToDescription(ServicoNFSe);
    if (!Protocolo.isEmpty()) {
        // Every note gets the same protocol and date; this path takes no NFS-e numbers from the
        // receipt.
        for (const auto& nota : NFSe().NotasFiscais()) {
            nota->NFSe().Protocolo = Protocolo;
            nota->NFSe().dhRecebimento = DataRecebimento;
        }
        TextoLog = TextoLogRecebimento(metodo, rec, Protocolo, g.xProvedor());
    }
    // Messages are joined even when a protocol came, and they do not change the result, which
    // rests on the protocol alone.
    JuntarMensagensRecebimento(rec, metodo, g.xProvedor(), Msg, TextoLog);
    return ComMotivo(!Protocolo.isEmpty(), Msg);
}

// ---- Generate ----------------------------------------------------------------------------------

int TNFSeGerarNFSe::MaxRps(TnfseProvedor provedor)
{
    // The three comparisons share the limit of 3; any other provider gets 1. Two RPS pass for
    // proWebISS and are refused for a provider not named here.
    return provedor == proWebISS || provedor == proBHISS || provedor == proTiplanv2 ? 3 : 1;
}

void TNFSeGerarNFSe::Clear()
{
    TNFSeWebService::Clear();
    Status = TNFSeStatus::stSending;
    ServicoNFSe = TnfseServico::nsGerar;
    ArqEnv = QStringLiteral("ger-nfse");
    ArqResp = QStringLiteral("lista-nfse");
    Protocolo.clear();
}

void TNFSeGerarNFSe::DefinirServicoEAction()
{
    Servico = QStringLiteral("NFSeGerarNFSe");
    SoapAction = ConfiguracoesNFSe.Geral().SoapAction_Gerar;
    // In the homologation environment proCenti has an operation of its own. DefinirDadosMsg makes
    // the same change in the envelope, and the two must stay in step.
    if (ConfiguracoesNFSe.Geral().Provedor() == proCenti &&
        ConfiguracoesNFSe.WebServices().Ambiente() == dfe::taHomologacao)
        SoapAction.replace(QLatin1String("GerarNfse"), QLatin1String("GerarNfseHomologacao"));
    TNFSeWebService::DefinirServicoEAction();
}

void TNFSeGerarNFSe::DefinirURL()
{
    ServicoNFSe = TnfseServico::nsGerar;
    TNFSeWebService::DefinirURL();
}

// The file is named after the RPS, not the batch, unlike the two batch services.
QString TNFSeGerarNFSe::FilePrefix() { return PrefixoSeguro(NumeroRps); }

void TNFSeGerarNFSe::DefinirDadosMsg()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    TNotasFiscais& notas = NFSe().NotasFiscais();
    const int quantidade = notas.Count();
    if (quantidade == 0) RaiseError(QStringLiteral("ERRO: Nenhum RPS adicionado ao componente"));
    const int maximo = MaxRps(Provedor);
    if (quantidade > maximo) RaiseError(ExcedidoTexto(maximo, quantidade));

    const TParamEnvelope& p = g.ConfigEnvelope.Gerar;
    UseEnvelope(p, g.ServicoGerar);

    if (!TagGrupo.isEmpty()) TagGrupo = Textos.Prefixo3 + TagGrupo;
    if (!TagElemento.isEmpty() && Provedor != proEgoverneISS) TagElemento = Textos.Prefixo3 + TagElemento;

    // Either setting is enough. The result is kept in one variable because the XML chosen here and
    // the in-place signing below have to agree.
    const bool assinado = g.Assinar_RPS || g.Assinar_RpsGerar;
    for (const auto& nota : notas) {
        if (assinado) AppendSignedRps(nota->SignedXml());
        else AppendRps(nota->DocumentXml());
    }
    if (Provedor == proiiBrasilv2) {
        // The hash is taken over the joined RPS before the Integridade field is appended, so it
        // does not cover itself. Both steps must come before the generator receives Corpo.Notas.
        HashTexto = NFSe().HashWithAccessKey(Corpo.Notas);
        dfe::TGerador integridade;
        integridade.wCampoNFSe(dfe::tcStr, QString(), QStringLiteral("Integridade"), 1, 2000, 1, HashTexto);
        Corpo.Notas += integridade.ArquivoFormatoXML;
    }
    BuildGroupTags();
    {
        TNFSeG gerador;
        FillGenerator(gerador);
        gerador.NumeroRps = NumeroRps;
        gerador.NumeroLote = NumeroLote;
        gerador.QtdeNotas = quantidade;
        gerador.Notas = Corpo.Notas;
        ApplyWriterOptions(*FPConfiguracoes, gerador.Gerador.Opcoes);
        const QString pedido = gerador.BuildGerarNFSe();
        DadosMsg = pedido.isEmpty() ? QString() : Corpo.TagI + pedido + Corpo.TagF;
        IdLote = gerador.IdLote;
    }

    TextoEnvelope = p.Texto;
    // Changes every occurrence in the envelope, including inside longer names: GerarNfseEnvio
    // becomes GerarNfseHomologacaoEnvio. DadosMsg is not touched.
    if (Provedor == proCenti && ConfiguracoesNFSe.WebServices().Ambiente() == dfe::taHomologacao)
        TextoEnvelope.replace(QLatin1String("GerarNfse"), QLatin1String("GerarNfseHomologacao"));

    if (!DadosMsg.isEmpty() && !TextoEnvelope.isEmpty()) {
        if (assinado) DadosMsg = notas.SignRpsInPlace(DadosMsg, TagElemento);
        DefineSignatureNode(TagGrupo);
        // From here TagGrupo is no longer a tag name but the end of the Rps tag followed by the
        // closing root tag, the form SignBatch is given for these providers. DefineSignatureNode
        // has to run before this, while it still holds the plain group name. For proSigep the
        // closing root also carries the prefix.
        if (Provedor == proPublica || Provedor == proBethav2)
            TagGrupo = Textos.Prefixo3 + QStringLiteral("Rps></GerarNfseEnvio");
        else if (Provedor == proSigep)
            TagGrupo = Textos.Prefixo3 + QStringLiteral("Rps></") + Textos.Prefixo3 + QStringLiteral("GerarNfseEnvio");
        DadosMsg = notas.SignBatch(DadosMsg, TagGrupo, TagElemento, g.Assinar_LoteGerar, Corpo.XPathAssinatura,
                                   Corpo.NameSpaceAssinatura, Corpo.IdAssinatura);
        if (g.Schemas_Validar)
            notas.ValidateBatch(DadosMsg,
                                rtl::IncludeTrailingPathDelimiter(ConfiguracoesNFSe.Arquivos().PathSchemas()) +
                                    g.ServicoGerar);
        // The provider rewrites follow validation, so the schema check still sees the message with
        // the namespaces it was generated with.
        if (Provedor == proRecife) {
            DadosMsg.replace(QLatin1String("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"),
                             QLatin1String("http://nfse.recife.pe.gov.br/WSNacional/XSD/1/nfse_recife_v01.xsd"));
            // The match begins at the opening bracket, so closing tags are left as they are.
            DadosMsg.replace(QLatin1String("<InfRps"),
                             QStringLiteral("<InfRps") + Textos.NameSpaceDad + QLatin1Char(' '));
        } else if (Provedor == proNotaBlu) {
            DadosMsg.replace(QLatin1String("EnvioRps xmlns=\"\""), QLatin1String("EnvioRps"));
        } else if (Provedor == proSimplISSv2) {
            DadosMsg.replace(QLatin1String("Rps xmlns=\"http://www.abrasf.org.br/nfse.xsd\""), QLatin1String("Rps"));
        }
    } else if (Provedor != proIPM) {
        // proIPM may go on without a request or an envelope, as in the ordinary batch.
        RaiseError(NaoDisponivel(QStringLiteral("Gerar NFSe"), g.xProvedor()));
    }

    // Kept for last because signing, validation and the text replacements work on plain XML.
    ApplyDataEncoding(p.IncluiEncodingDados);
}

// The answer is read straight as a list of NFS-e, with no receipt step, so Protocolo stays as
// Clear left it.
bool TNFSeGerarNFSe::TratarResposta()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    Msg.clear();
    TextoLog.clear();
    RetWS = ExtractResponse(g.GrupoMsgRet_GrupoMsg, g.GrupoMsgRet_Gerar);
    CheckEmptyResponse();
    return ComMotivo(ReadNFSeList(), Msg);
}

} // namespace nfse

namespace nfse {

// ---- Generic send -------------------------------------------------------------------------------

void TNFSeEnvioWebService::Clear()
{
    TNFSeWebService::Clear();
    Status = TNFSeStatus::stSendingGeneric;
    VersaoEnvio.clear();
}

// The address comes from the caller, and the base lookup by service and provider is deliberately
// not called.
void TNFSeEnvioWebService::DefinirURL() { URL = URLEnvio; }

void TNFSeEnvioWebService::DefinirServicoEAction()
{
    SoapAction = SoapActionEnvio;
    // The action doubles as the service name, which is what BuildErrorText shows to the user.
    Servico = SoapAction;
    TNFSeWebService::DefinirServicoEAction();
}

// Sends XMLEnvio unchanged: no count check, signing or schema validation happens here, so the
// caller has to supply a finished message.
void TNFSeEnvioWebService::DefinirDadosMsg()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    CabecalhoStr = g.XML_Cabecalho;
    DadosStr = g.XML_Dados;
    dfe::TLeitor leitor;
    leitor.Arquivo = XMLEnvio;
    // The group is the whole document, so the versao attribute is looked for across all of it.
    // GerarVersaoDadosSoap uses the value and gives an empty version if called before this step.
    leitor.Grupo = XMLEnvio;
    VersaoEnvio = leitor.rAtributo(QStringLiteral("versao"));
    DadosMsg = XMLEnvio;
}

// True means that an answer arrived and was taken from its body; what it says is not judged, so
// the caller must inspect RetWS.
bool TNFSeEnvioWebService::TratarResposta()
{
    RetWS = rvd::ElementText(RetornoWS, QStringLiteral("soap:Body"));
    return true;
}

// The exception is ignored and every failure yields the same text, so its detail does not reach
// the message built here.
QString TNFSeEnvioWebService::BuildErrorText(const std::exception&)
{
    return QStringLiteral("WebService: ") + Servico + QStringLiteral("\r\n- Inativo ou Inoperante tente novamente.");
}

QString TNFSeEnvioWebService::GerarVersaoDadosSoap()
{
    return QStringLiteral("<versaoDados>") + VersaoEnvio + QStringLiteral("</versaoDados>");
}

} // namespace nfse
