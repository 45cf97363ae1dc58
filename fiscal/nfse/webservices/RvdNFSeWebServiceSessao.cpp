/*
 * Builds the requests that open and close a provider session and reads their answers. Both calls
 * prepare their message through one shared routine, which takes the envelope settings, wraps and
 * optionally signs the generator's body, and raises an error when the provider offers no such
 * call. The opening's answer is parsed for the session hash and for messages that decide its
 * result. The closing puts the hash into its request, so HashIdent must be set on the closing
 * object before its message is built.
 */
#include "fiscal/nfse/webservices/RvdNFSeWebServiceSessao.h"

#include "fiscal/nfse/requests/nfsNFSeG.h"
#include "fiscal/nfse/webservices/RvdNFSeWebServiceEnvio.h"
#include "fiscal/nfse/webservices/nfsAbrirSessaoResposta.h"

namespace nfse {

namespace {

const QString kFimLinhaSessao = QStringLiteral("\r\n");

} // namespace

// The two calls differ only in their settings and in the function that writes the body. On return
// DadosMsg, IdLote and TextoEnvelope are ready on the service; a missing body or template ends in
// the error at the bottom.
void TNFSeSessao::MontarPedidoSessao(TNFSeSessao& ws, const TParamEnvelope& p, const QString& schema, bool assinar,
                                     const QString& rotulo, const std::function<QString(TNFSeG&)>& corpo)
{
    const TGeralConfNFSe& g = ws.ConfiguracoesNFSe.Geral();
    ws.UseEnvelope(p, schema);
    // The prefix is joined before the tags are built and the message is signed, so both work with
    // the same name. An empty name stays empty instead of becoming a bare prefix.
    if (!ws.TagGrupo.isEmpty()) ws.TagGrupo = ws.Textos.Prefixo3 + ws.TagGrupo;
    ws.BuildGroupTags();
    {
        // The generator lives only in this block; the text and the batch id are copied out before
        // it is destroyed.
        TNFSeG gerador;
        ws.FillGenerator(gerador);
        ApplyWriterOptions(*ws.FPConfiguracoes, gerador.Gerador.Opcoes);
        const QString texto = corpo(gerador);
        // An empty body is left empty instead of being wrapped in tags, otherwise the final check
        // would take the bare tags for a request.
        ws.DadosMsg = texto.isEmpty() ? QString() : ws.Corpo.TagI + texto + ws.Corpo.TagF;
        ws.IdLote = gerador.IdLote;
    }
    // Signing precedes the data encoding step, so the signature is made over the message as
    // generated.
    if (assinar && !ws.DadosMsg.isEmpty())
        ws.SignMessage(ws.DadosMsg, ws.TagGrupo, QString(),
                       QStringLiteral("Falha ao Assinar - ") + rotulo + u':' + u' ');
    ws.ApplyDataEncoding(p.IncluiEncodingDados);
    ws.TextoEnvelope = p.Texto;
    if (ws.DadosMsg.isEmpty() || ws.TextoEnvelope.isEmpty()) ws.RaiseError(NaoDisponivel(rotulo, g.xProvedor()));
}

// ---- Opening ------------------------------------------------------------------------------------

void TNFSeAbrirSessao::Clear()
{
    TNFSeWebService::Clear();
    Status = TNFSeStatus::stOpeningSession;
    ServicoNFSe = TnfseServico::nsAbrirSessao;
    ArqEnv = QStringLiteral("abr-ses");
    ArqResp = QStringLiteral("sesA");
    HashIdent.clear();
}

void TNFSeAbrirSessao::DefinirServicoEAction()
{
    Servico = QStringLiteral("NFSeAbrirSessao");
    SoapAction = ConfiguracoesNFSe.Geral().SoapAction_AbrirSessao;
    TNFSeWebService::DefinirServicoEAction();
}

void TNFSeAbrirSessao::DefinirURL()
{
    ServicoNFSe = TnfseServico::nsAbrirSessao;
    TNFSeWebService::DefinirURL();
}

// Shared by both calls. The batch number is whatever the caller assigned, so it is filtered before
// it becomes part of a file name.
QString TNFSeSessao::FilePrefix() { return PrefixoSeguro(NumeroLote); }

void TNFSeAbrirSessao::DefinirDadosMsg()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    MontarPedidoSessao(*this, g.ConfigEnvelope.AbrirSessao, g.ServicoAbrirSessao, g.Assinar_AbrirSessao,
                       QStringLiteral("Abrir Sessão"), [](TNFSeG& gerador) { return gerador.BuildAbrirSessao(); });
}

bool TNFSeAbrirSessao::TratarResposta()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    // Without a group of its own the extraction would take the "return" element's text, and with
    // it the element the hash is read from: the body is taken instead.
    const QString grupo = g.GrupoMsgRet_GrupoMsg.isEmpty() ? QStringLiteral("Body") : g.GrupoMsgRet_GrupoMsg;
    RetWS = ExtractResponse(grupo, g.GrupoMsgRet_AbrirSessao);
    TretAbrirSessao leitor;
    leitor.Leitor.Arquivo = RetWS;
    leitor.Provedor = Provedor;
    leitor.LerXml();
    // The hash is taken before the messages are looked at, so it can be filled even when the
    // method returns false.
    HashIdent = leitor.InfAbrirSessao.HashIdentificador;
    Msg.clear();
    TextoLog.clear();
    const QString metodo = NfseServiceToDescription(ServicoNFSe);
    for (int i = 0; i < leitor.InfAbrirSessao.MsgRetorno.Count(); ++i) {
        const TMsgRetornoAbreSessaoCollectionItem& m = leitor.InfAbrirSessao.MsgRetorno.ItemAt(i);
        Msg += m.Mensagem + kFimLinhaSessao + m.Correcao + kFimLinhaSessao;
        TextoLog += TextoLogMensagem(metodo, m, g.xProvedor());
    }
    // Each message adds two line breaks even if its texts are empty, so an empty Msg means exactly
    // that none came.
    return Msg.isEmpty();
}

// ---- Closing ------------------------------------------------------------------------------------

void TNFSeFecharSessao::Clear()
{
    TNFSeWebService::Clear();
    Status = TNFSeStatus::stClosingSession;
    ServicoNFSe = TnfseServico::nsFecharSessao;
    ArqEnv = QStringLiteral("fec-ses");
    ArqResp = QStringLiteral("sesF");
}

void TNFSeFecharSessao::DefinirServicoEAction()
{
    Servico = QStringLiteral("NFSeFecharSessao");
    SoapAction = ConfiguracoesNFSe.Geral().SoapAction_FecharSessao;
    TNFSeWebService::DefinirServicoEAction();
}

void TNFSeFecharSessao::DefinirURL()
{
    ServicoNFSe = TnfseServico::nsFecharSessao;
    TNFSeWebService::DefinirURL();
}

void TNFSeFecharSessao::DefinirDadosMsg()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    MontarPedidoSessao(*this, g.ConfigEnvelope.FecharSessao, g.ServicoFecharSessao, g.Assinar_FecharSessao,
                       QStringLiteral("Fechar Sessão"), [this](TNFSeG& gerador) {
                           // The generator is created inside the shared routine, so the hash can
                           // only be handed over here, just before the body is written.
                           gerador.HashIdent = HashIdent;
                           return gerador.BuildFecharSessao();
                       });
}

bool TNFSeFecharSessao::TratarResposta()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    // The configured group is passed as it is: if empty, ExtractResponse looks through "return"
    // and the SOAP bodies, which suits an answer from which no field is read.
    RetWS = ExtractResponse(g.GrupoMsgRet_GrupoMsg, g.GrupoMsgRet_FecharSessao);
    Msg.clear();
    TextoLog.clear();
    return true;
}

} // namespace nfse
