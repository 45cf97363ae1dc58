#include "fiscal/nfse/webservices/RvdNFSeWebServiceSessao.h"

#include "fiscal/nfse/requests/nfsNFSeG.h"
#include "fiscal/nfse/webservices/RvdNFSeWebServiceEnvio.h"
#include "fiscal/nfse/webservices/nfsAbrirSessaoResposta.h"

namespace nfse {

namespace {

const QString kFimLinhaSessao = QStringLiteral("\r\n");

} // namespace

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

QString TNFSeAbrirSessao::FilePrefix() { return PrefixoSeguro(NumeroLote); }

void TNFSeAbrirSessao::DefinirDadosMsg()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    const TParamEnvelope& p = g.ConfigEnvelope.AbrirSessao;
    CabecalhoStr = p.CabecalhoStr;
    DadosStr = p.DadosStr;
    TagGrupo = p.TagGrupo;
    TagElemento = p.TagElemento;
    DocElemento = p.DocElemento;
    InfElemento = p.InfElemento;
    SchemaServico = g.ServicoAbrirSessao;
    PrepareNamespaces(p.IncluiEncodingCab);
    if (!TagGrupo.isEmpty()) TagGrupo = Textos.Prefixo3 + TagGrupo;
    BuildGroupTags();
    {
        TNFSeG gerador;
        FillGenerator(gerador);
        ApplyWriterOptions(*FPConfiguracoes, gerador.Gerador.Opcoes);
        const QString corpo = gerador.BuildAbrirSessao();
        DadosMsg = corpo.isEmpty() ? QString() : Corpo.TagI + corpo + Corpo.TagF;
        IdLote = gerador.IdLote;
    }
    if (g.Assinar_AbrirSessao && !DadosMsg.isEmpty())
        SignMessage(DadosMsg, TagGrupo, QString(), QStringLiteral("Falha ao Assinar - Abrir Sessão: "));
    ApplyDataEncoding(p.IncluiEncodingDados);
    TextoEnvelope = p.Texto;
    if (DadosMsg.isEmpty() || TextoEnvelope.isEmpty())
        RaiseError(NaoDisponivel(QStringLiteral("Abrir Sessão"), g.xProvedor()));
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
    HashIdent = leitor.InfAbrirSessao.HashIdentificador;
    Msg.clear();
    TextoLog.clear();
    const QString metodo = NfseServiceToDescription(ServicoNFSe);
    for (int i = 0; i < leitor.InfAbrirSessao.MsgRetorno.Count(); ++i) {
        const TMsgRetornoAbreSessaoCollectionItem& m = leitor.InfAbrirSessao.MsgRetorno.ItemAt(i);
        Msg += m.Mensagem + kFimLinhaSessao + m.Correcao + kFimLinhaSessao;
        TextoLog += TextoLogMensagem(metodo, m, g.xProvedor());
    }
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

QString TNFSeFecharSessao::FilePrefix() { return PrefixoSeguro(NumeroLote); }

void TNFSeFecharSessao::DefinirDadosMsg()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    const TParamEnvelope& p = g.ConfigEnvelope.FecharSessao;
    CabecalhoStr = p.CabecalhoStr;
    DadosStr = p.DadosStr;
    TagGrupo = p.TagGrupo;
    TagElemento = p.TagElemento;
    DocElemento = p.DocElemento;
    InfElemento = p.InfElemento;
    SchemaServico = g.ServicoFecharSessao;
    PrepareNamespaces(p.IncluiEncodingCab);
    if (!TagGrupo.isEmpty()) TagGrupo = Textos.Prefixo3 + TagGrupo;
    BuildGroupTags();
    {
        TNFSeG gerador;
        FillGenerator(gerador);
        gerador.HashIdent = HashIdent;
        ApplyWriterOptions(*FPConfiguracoes, gerador.Gerador.Opcoes);
        const QString corpo = gerador.BuildFecharSessao();
        DadosMsg = corpo.isEmpty() ? QString() : Corpo.TagI + corpo + Corpo.TagF;
        IdLote = gerador.IdLote;
    }
    if (g.Assinar_FecharSessao && !DadosMsg.isEmpty())
        SignMessage(DadosMsg, TagGrupo, QString(), QStringLiteral("Falha ao Assinar - Fechar Sessão: "));
    ApplyDataEncoding(p.IncluiEncodingDados);
    TextoEnvelope = p.Texto;
    if (DadosMsg.isEmpty() || TextoEnvelope.isEmpty())
        RaiseError(NaoDisponivel(QStringLiteral("Fechar Sessão"), g.xProvedor()));
}

bool TNFSeFecharSessao::TratarResposta()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    RetWS = ExtractResponse(g.GrupoMsgRet_GrupoMsg, g.GrupoMsgRet_FecharSessao);
    Msg.clear();
    TextoLog.clear();
    return true;
}

} // namespace nfse
