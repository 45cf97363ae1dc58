#include "fiscal/nfse/webservices/RvdNFSeWebServiceConsulta.h"

#include "fiscal/core/xml/dfeGerador.h"
#include "fiscal/nfse/component/RvdNFSeNotasFiscais.h"
#include "fiscal/nfse/requests/nfsNFSeG.h"
#include "fiscal/nfse/webservices/RvdNFSeWebServiceEnvio.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <QThread>

#include <algorithm>

namespace nfse {

namespace {

using enum TnfseProvedor;

const QString kFimLinhaConsulta = QStringLiteral("\r\n");

QLatin1String LatinConsulta(const char* s) { return QLatin1String(s); }

// Equiplano and EL count their own scale, where "1" is the batch still waiting.
bool EscalaPropria(TnfseProvedor p) { return p == proEquiplano || p == proEL; }

} // namespace

TPausa PausaDaThread()
{
    return [](unsigned ms) { QThread::msleep(ms); };
}

int RepetirConsulta(const std::function<bool()>& chamada, int tentativas, unsigned intervalo, const TPausa& pausa)
{
    int chamadas = 1;
    bool repetir = chamada();
    for (int tentativa = 0; repetir && tentativa < tentativas; ++tentativa) {
        pausa(intervalo);
        ++chamadas;
        repetir = chamada();
    }
    return chamadas;
}

QString DescricaoSituacaoLote(TnfseProvedor provedor, const QString& situacao)
{
    if (EscalaPropria(provedor)) {
        // An empty situation has no first character: the row of the other codes.
        const QChar c = situacao.isEmpty() ? QChar() : situacao.at(0);
        if (c == u'1') return QStringLiteral("Aguardando processamento");
        if (c == u'2') return QStringLiteral("Não Processado, lote com erro");
        if (c == u'3')
            return provedor == proEquiplano ? QStringLiteral("Lote Processado com sucesso")
                                            : QStringLiteral("Lote Processado com avisos");
        if (c == u'4')
            return provedor == proEquiplano ? QStringLiteral("Lote Processado com avisos")
                                            : QStringLiteral("Lote Processado com sucesso");
        return QString();
    }
    bool ok = false;
    switch (TextToNfseLoteSituacao(ok, situacao)) {
    case TnfseSituacaoLoteRps::slNaoProcessado: return QStringLiteral("Lote não Processado.");
    case TnfseSituacaoLoteRps::slProcessadoComErro: return QStringLiteral("Lote Processado com Erro.");
    case TnfseSituacaoLoteRps::slProcessadoComSucesso: return QStringLiteral("Lote Processado com Sucesso.");
    default: return QStringLiteral("Lote não Recebido.");
    }
}

bool SituacaoLoteComErro(TnfseProvedor provedor, const QString& situacao)
{
    if (EscalaPropria(provedor)) return situacao.startsWith(u'2');
    bool ok = false;
    return TextToNfseLoteSituacao(ok, situacao) == TnfseSituacaoLoteRps::slProcessadoComErro;
}

// ---- What the four share ------------------------------------------------------------------------

void TNFSeConsulta::Clear()
{
    TNFSeWebService::Clear();
    const TTabela& t = Tabela();
    Status = t.status;
    ServicoNFSe = t.servico;
    ArqEnv = QLatin1String(t.arqEnv);
    ArqResp = QLatin1String(t.arqResp);
}

void TNFSeConsulta::DefinirServicoEAction()
{
    Servico = QLatin1String(Tabela().nomeServico);
    SoapAction = ConfiguracoesNFSe.Geral().*Tabela().soapAction;
    TNFSeWebService::DefinirServicoEAction();
}

void TNFSeConsulta::DefinirURL()
{
    ServicoNFSe = Tabela().servico;
    TNFSeWebService::DefinirURL();
}

void TNFSeConsulta::DefinirDadosMsg()
{
    const TTabela& t = Tabela();
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    TNotasFiscais& notas = NFSe().NotasFiscais();
    const bool situacao = t.servico == TnfseServico::nsConsultaSitLoteRps;
    const bool porRps = t.servico == TnfseServico::nsConsultaNfseRps;
    const bool porPeriodo = t.servico == TnfseServico::nsConsultaNfse;

    // The by-RPS query of these providers reads the first document.
    if (porRps && notas.Count() == 0 && (Provedor == proIssDSF || Provedor == proGoverna || Provedor == proGiap))
        RaiseError(QStringLiteral("ERRO: Nenhum RPS carregado ao componente"));

    const TParamEnvelope& p = g.ConfigEnvelope.*t.envelope;
    UseEnvelope(p, g.*t.schema);

    if (porPeriodo && Provedor == proSP) {
        const auto& q = static_cast<const TNFSeConsultarNFSe&>(*this);
        if (q.DataInicial > 0 && q.DataFinal > 0) TagGrupo = QStringLiteral("PedidoConsultaNFePeriodo");
    }

    if (porPeriodo && Provedor == proGoverna) TagGrupo = Textos.Prefixo4 + TagGrupo;
    else if (!TagGrupo.isEmpty()) TagGrupo = Textos.Prefixo3 + TagGrupo;
    if (situacao && !DocElemento.isEmpty()) DocElemento = Textos.Prefixo3 + DocElemento;

    BuildGroupTags();

    NotasConsulta.clear();
    if (porRps && (Provedor == proIssDSF || Provedor == proCTA) && notas.Count() > 0) {
        dfe::TGerador w;
        w.ArquivoFormatoXML.clear();
        const TNFSe& primeiro = notas.ItemAt(0).NFSe();
        if (!primeiro.Numero.isEmpty()) {
            w.wGrupoNFSe(QStringLiteral("NotaConsulta"));
            for (const auto& nota : notas) {
                const TNFSe& n = nota->NFSe();
                if (n.Numero.isEmpty()) continue;
                w.wGrupoNFSe(QStringLiteral("Nota Id=\"nota:") + n.Numero.toHtmlEscaped() + u'"');
                w.wCampoNFSe(dfe::tcStr, QString(), QStringLiteral("InscricaoMunicipalPrestador"), 1, 11, 1,
                             g.Emitente.InscMun);
                w.wCampoNFSe(dfe::tcStr, QStringLiteral("#1"), QStringLiteral("NumeroNota"), 1, 12, 1,
                             rvd::OnlyNumber(n.Numero));
                w.wCampoNFSe(dfe::tcStr, QString(), QStringLiteral("CodigoVerificacao"), 1, 255, 1,
                             n.CodigoVerificacao);
                w.wGrupoNFSe(QStringLiteral("/Nota"));
            }
            w.wGrupoNFSe(QStringLiteral("/NotaConsulta"));
        } else {
            w.wGrupoNFSe(QStringLiteral("RPSConsulta"));
            for (const auto& nota : notas) {
                const TNFSe& n = nota->NFSe();
                const QString& rps = n.IdentificacaoRps.Numero;
                if (rps.isEmpty()) continue;
                w.wGrupoNFSe(QStringLiteral("RPS Id=\"rps:") + rps.toHtmlEscaped() + u'"');
                w.wCampoNFSe(dfe::tcStr, QString(), QStringLiteral("InscricaoMunicipalPrestador"), 1, 11, 1,
                             n.Prestador.InscricaoMunicipal);
                w.wCampoNFSe(dfe::tcStr, QStringLiteral("#1"), QStringLiteral("NumeroRPS"), 1, 12, 1,
                             rvd::OnlyNumber(rps));
                const QString serie =
                    Provedor == proCTA && n.SeriePrestacao.isEmpty() ? QStringLiteral("99") : n.SeriePrestacao;
                w.wCampoNFSe(dfe::tcStr, QString(), QStringLiteral("SeriePrestacao"), 1, 2, 1, serie);
                w.wGrupoNFSe(QStringLiteral("/RPS"));
            }
            w.wGrupoNFSe(QStringLiteral("/RPSConsulta"));
        }
        NotasConsulta = w.ArquivoFormatoXML;
    }

    {
        TNFSeG gerador;
        FillGenerator(gerador);
        PreencherGerador(gerador);
        ApplyWriterOptions(*FPConfiguracoes, gerador.Gerador.Opcoes);
        QString pedido = Construir(gerador);
        if (porRps && Provedor == proiiBrasilv2) {
            auto& q = static_cast<TNFSeConsultarNFSeRPS&>(*this);
            q.HashTexto = NFSe().HashWithAccessKey(pedido);
            dfe::TGerador integridade;
            integridade.wCampoNFSe(dfe::tcStr, QString(), QStringLiteral("Integridade"), 1, 2000, 1, q.HashTexto);
            pedido += integridade.ArquivoFormatoXML;
        }
        DadosMsg = pedido.isEmpty() ? QString() : Corpo.TagI + pedido + Corpo.TagF;
    }

    if (Provedor == proNFSeBrasil) {
        switch (t.servico) {
        case TnfseServico::nsConsultaLote: DadosMsg = Protocolo; break;
        case TnfseServico::nsConsultaNfseRps: DadosMsg = static_cast<TNFSeConsultarNFSeRPS&>(*this).NumeroRps; break;
        case TnfseServico::nsConsultaNfse: DadosMsg = static_cast<TNFSeConsultarNFSe&>(*this).NumeroNFSe; break;
        default: break;
        }
    }

    const bool assinar = g.*t.assinar;
    if (situacao) {
        DefineSignatureNode(TagGrupo);
        DadosMsg = notas.SignXml(DadosMsg, DocElemento, InfElemento, assinar, Corpo.XPathAssinatura,
                                 Corpo.NameSpaceAssinatura, Corpo.IdAssinatura);
    } else if (assinar && !DadosMsg.isEmpty()) {
        SignMessage(DadosMsg, TagGrupo, InfElemento, QString::fromUtf8(t.falhaAssinar));
    }

    ApplyDataEncoding(p.IncluiEncodingDados);
    TextoEnvelope = p.Texto;

    if (situacao && Provedor == proPublica && !DadosMsg.isEmpty()) {
        // The protocol follows the signature; a message without one has no place for it.
        const QString protocolo = QStringLiteral("<Protocolo>") + Protocolo + QStringLiteral("</Protocolo>");
        DadosMsg.remove(protocolo);
        const qsizetype fim = DadosMsg.indexOf(QLatin1String("</Signature>"));
        if (fim < 0) RaiseError(QString::fromUtf8(t.falhaAssinar) + QStringLiteral("mensagem sem assinatura"));
        DadosMsg = DadosMsg.left(fim) + QStringLiteral("</Signature>") + protocolo +
                   QStringLiteral("</ConsultarSituacaoLoteRpsEnvio>");
    } else if (Provedor == proTinus) {
        for (const char* grupo :
             {"ConsultarSituacaoLoteRpsEnvio", "ConsultarLoteRpsEnvio", "ConsultarNfseRpsEnvio", "ConsultarNfseEnvio"})
            DadosMsg.replace(LatinConsulta(grupo), QLatin1String("Arg"));
        if (ConfiguracoesNFSe.WebServices().Ambiente() == dfe::taHomologacao)
            DadosMsg.replace(LatinConsulta(action_hosts::kTinusProducao),
                             LatinConsulta(action_hosts::kTinusHomologacao));
    } else if (Provedor == proDSFSJC) {
        DadosMsg.replace(QLatin1String("http://www.abrasf.org.br/nfse.xsd"), LatinConsulta(body_ns::kDsfSjcAbrasf));
    }

    const bool semModeloPermitido = t.servico == TnfseServico::nsConsultaLote && Provedor == proIPM;
    if ((DadosMsg.isEmpty() || TextoEnvelope.isEmpty()) && !semModeloPermitido)
        RaiseError(NaoDisponivel(QString::fromUtf8(t.funcionalidade), g.xProvedor()));
}

bool TNFSeConsulta::LerLista()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    Msg.clear();
    TextoLog.clear();
    RetWS = ExtractResponse(g.GrupoMsgRet_GrupoMsg, g.*Tabela().grupoRet);
    CheckEmptyResponse();
    return ComMotivo(ReadNFSeList(), Msg);
}

// ---- Batch situation ----------------------------------------------------------------------------

const TNFSeConsulta::TTabela& TNFSeConsultarSituacaoLoteRPS::Tabela() const
{
    static const TTabela t{TnfseServico::nsConsultaSitLoteRps,
                           TNFSeStatus::stBatchSituation,
                           "con-sit",
                           "sit",
                           "NFSeConsSitLoteRPS",
                           &TGeralConfNFSe::SoapAction_ConsSit,
                           &TConfigEnvelope::ConsSit,
                           &TGeralConfNFSe::ServicoConSit,
                           &TGeralConfNFSe::Assinar_ConsSit,
                           &TGeralConfNFSe::GrupoMsgRet_ConsSit,
                           "Consultar Situação do Lote",
                           "Falha ao Assinar - Consultar Situação do Lote: "};
    return t;
}

void TNFSeConsultarSituacaoLoteRPS::Clear()
{
    TNFSeConsulta::Clear();
    Situacao.clear();
}

QString TNFSeConsultarSituacaoLoteRPS::FilePrefix() { return PrefixoSeguro(Protocolo); }

void TNFSeConsultarSituacaoLoteRPS::PreencherGerador(TNFSeG& gerador)
{
    gerador.Protocolo = Protocolo;
    gerador.NumeroLote = NumeroLote;
}

QString TNFSeConsultarSituacaoLoteRPS::Construir(TNFSeG& gerador) { return gerador.BuildConsultarSituacaoLoteRPS(); }

bool TNFSeConsultarSituacaoLoteRPS::TratarResposta()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    Msg.clear();
    TextoLog.clear();
    RetSitLote = std::make_unique<TretSitLote>();
    RetWS = ExtractResponse(g.GrupoMsgRet_GrupoMsg, g.GrupoMsgRet_ConsSit);
    CheckEmptyResponse();
    RetSitLote->Leitor.Arquivo = RetWS;
    RetSitLote->Provedor = Provedor;
    RetSitLote->LerXml();
    Situacao = RetSitLote->InfSit.Situacao;
    return Situacao == (EscalaPropria(Provedor) ? QLatin1String("1") : QLatin1String("2"));
}

// The status stays through the polling; Executar sets it back.
void TNFSeConsultarSituacaoLoteRPS::FinishService() {}

bool TNFSeConsultarSituacaoLoteRPS::Executar()
{
    const dfe::TWebServicesConf& ws = ConfiguracoesNFSe.WebServices();
    NFSe().SetStatus(TNFSeStatus::stBatchSituation);
    bool repetir = false;
    try {
        if (ws.AguardarConsultaRet > 0) Pausa(ws.AguardarConsultaRet);
        const unsigned intervalo = std::max(1000u, ws.IntervaloTentativas());
        RepetirConsulta(
            [&] {
                repetir = TNFSeWebService::Executar();
                return repetir;
            },
            ws.Tentativas(), intervalo, Pausa);
    } catch (...) {
        NFSe().SetStatus(TNFSeStatus::stIdle);
        throw;
    }
    NFSe().SetStatus(TNFSeStatus::stIdle);
    return MensagemSituacao(repetir);
}

bool TNFSeConsultarSituacaoLoteRPS::MensagemSituacao(bool esgotado)
{
    const QString metodo = NfseServiceToDescription(ServicoNFSe);
    const QString xProvedor = ConfiguracoesNFSe.Geral().xProvedor();
    Msg.clear();
    TextoLog.clear();
    if (!RetSitLote) return ComMotivo(false, Msg);
    const TInfSit& inf = RetSitLote->InfSit;
    if (inf.MsgRetorno.Count() == 0) {
        for (const auto& nota : NFSe().NotasFiscais()) nota->NFSe().Situacao = Situacao;
        const QString descricao = DescricaoSituacaoLote(Provedor, Situacao);
        TextoLog = QStringLiteral("Método........ : ") + metodo + kFimLinhaConsulta +
                   QStringLiteral("Numero do Lote : ") + inf.NumeroLote + kFimLinhaConsulta +
                   QStringLiteral("Situação...... : ") + Situacao + u'-' + descricao + kFimLinhaConsulta;
        // A batch processed with errors, or not processed after the last attempt, is no success.
        if (SituacaoLoteComErro(Provedor, Situacao)) Msg = descricao;
        else if (esgotado) Msg = kLoteEmProcessamento + QStringLiteral(": ") + descricao;
        return Msg.isEmpty();
    }
    for (int i = 0; i < inf.MsgRetorno.Count(); ++i) {
        const TMsgRetornoSitCollectionItem& m = inf.MsgRetorno.ItemAt(i);
        Msg += m.Mensagem + kFimLinhaConsulta + m.Correcao + kFimLinhaConsulta;
        TextoLog += TextoLogMensagem(metodo, m, xProvedor);
    }
    return false;
}

// ---- Batch --------------------------------------------------------------------------------------

const TNFSeConsulta::TTabela& TNFSeConsultarLoteRPS::Tabela() const
{
    static const TTabela t{TnfseServico::nsConsultaLote,
                           TNFSeStatus::stQuerying,
                           "con-lot",
                           "lista-nfse",
                           "NFSeConsLote",
                           &TGeralConfNFSe::SoapAction_ConsLote,
                           &TConfigEnvelope::ConsLote,
                           &TGeralConfNFSe::ServicoConLot,
                           &TGeralConfNFSe::Assinar_ConsLote,
                           &TGeralConfNFSe::GrupoMsgRet_ConsLote,
                           "Consultar Lote",
                           "Falha ao Assinar - Consultar Lote de RPS: "};
    return t;
}

QString TNFSeConsultarLoteRPS::FilePrefix()
{
    QString p = Protocolo;
    for (const QChar c : {u' ', u'(', u')', u',', u'-', u'.', u'/'}) p.remove(c);
    return PrefixoSeguro(p);
}

void TNFSeConsultarLoteRPS::PreencherGerador(TNFSeG& gerador)
{
    gerador.Protocolo = Protocolo;
    gerador.NumeroLote = NumeroLote;
}

QString TNFSeConsultarLoteRPS::Construir(TNFSeG& gerador) { return gerador.BuildConsultarLoteRPS(); }

bool TNFSeConsultarLoteRPS::TratarResposta()
{
    const bool ok = LerLista();
    Situacao = RetornoLista ? RetornoLista->Situacao : QString();
    return ok;
}

// ---- NFS-e of an RPS ----------------------------------------------------------------------------

const TNFSeConsulta::TTabela& TNFSeConsultarNFSeRPS::Tabela() const
{
    static const TTabela t{TnfseServico::nsConsultaNfseRps,
                           TNFSeStatus::stQuerying,
                           "con-nfse-rps",
                           "comp-nfse",
                           "NFSeConsNfseRPS",
                           &TGeralConfNFSe::SoapAction_ConsNFSeRps,
                           &TConfigEnvelope::ConsNFSeRps,
                           &TGeralConfNFSe::ServicoConRps,
                           &TGeralConfNFSe::Assinar_ConsNFSeRps,
                           &TGeralConfNFSe::GrupoMsgRet_ConsNFSeRPS,
                           "Consultar NFSe por RPS",
                           "Falha ao Assinar - Consultar NFSe por RPS: "};
    return t;
}

QString TNFSeConsultarNFSeRPS::FilePrefix() { return PrefixoSeguro(NumeroRps + SerieRps); }

void TNFSeConsultarNFSeRPS::PreencherGerador(TNFSeG& gerador)
{
    gerador.NumeroRps = NumeroRps;
    gerador.SerieRps = SerieRps;
    gerador.TipoRps = TipoRps;
    const TNotasFiscais& notas = NFSe().NotasFiscais();
    if (Provedor == proIssDSF || Provedor == proCTA) {
        gerador.NumeroLote = NumeroLote;
        gerador.Transacao = notas.Transaction;
        gerador.Notas = NotasConsulta;
    } else if (Provedor == proGoverna) {
        gerador.ChaveAcessoPrefeitura = notas.ItemAt(0).NFSe().Prestador.ChaveAcesso;
        gerador.CodVerificacaoRPS = notas.ItemAt(0).NFSe().CodigoVerificacao;
    } else if (Provedor == proGiap) {
        gerador.CodVerificacaoRPS = notas.ItemAt(0).NFSe().CodigoVerificacao;
    }
}

QString TNFSeConsultarNFSeRPS::Construir(TNFSeG& gerador) { return gerador.BuildConsultarNFSeRPS(); }

// ---- NFS-e of a period --------------------------------------------------------------------------

const TNFSeConsulta::TTabela& TNFSeConsultarNFSe::Tabela() const
{
    static const TTabela t{TnfseServico::nsConsultaNfse,
                           TNFSeStatus::stQuerying,
                           "con-nfse",
                           "lista-nfse",
                           "NFSeConsNfse",
                           &TGeralConfNFSe::SoapAction_ConsNFSe,
                           &TConfigEnvelope::ConsNFSe,
                           &TGeralConfNFSe::ServicoConNfse,
                           &TGeralConfNFSe::Assinar_ConsNFSe,
                           &TGeralConfNFSe::GrupoMsgRet_ConsNFSe,
                           "Consultar NFSe",
                           "Falha ao Assinar - Consultar NFSe: "};
    return t;
}

QString TNFSeConsultarNFSe::FilePrefix()
{
    return rtl::FormatDateTime(QStringLiteral("yyyymmdd"), DataInicial) +
           rtl::FormatDateTime(QStringLiteral("yyyymmdd"), DataFinal);
}

void TNFSeConsultarNFSe::PreencherGerador(TNFSeG& gerador)
{
    gerador.DataInicial = DataInicial;
    gerador.DataFinal = DataFinal;
    gerador.NumeroNFSe = NumeroNFSe;
    gerador.Pagina = Pagina;
    gerador.SetCNPJTomador(CNPJTomador);
    gerador.IMTomador = IMTomador;
    gerador.NomeInter = NomeInter;
    gerador.SetCNPJInter(CNPJInter);
    gerador.IMInter = IMInter;
    gerador.SerieNFSe = SerieNFSe;
}

QString TNFSeConsultarNFSe::Construir(TNFSeG& gerador) { return gerador.BuildConsultarNFSe(); }

} // namespace nfse
