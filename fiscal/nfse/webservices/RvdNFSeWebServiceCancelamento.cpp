#include "fiscal/nfse/webservices/RvdNFSeWebServiceCancelamento.h"

#include "fiscal/core/xml/dfeGerador.h"
#include "fiscal/nfse/component/RvdNFSeNotasFiscais.h"
#include "fiscal/nfse/requests/nfsNFSeG.h"
#include "fiscal/nfse/webservices/RvdNFSeWebServiceEnvio.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <QRegularExpression>

namespace nfse {

namespace {

using enum TnfseProvedor;

const QString kFimLinhaCanc = QStringLiteral("\r\n");

QLatin1String LatinCanc(const char* s) { return QLatin1String(s); }

// A value padded on the left to its width; a longer one keeps its first characters.
QString Ajustado(const QString& valor, int largura)
{
    const QString t = valor.trimmed();
    return t.size() >= largura ? t.left(largura) : QString(largura - t.size(), u'0') + t;
}

// The documents of the list as DSF's "Nota" groups.
QString NotasDSF(const TNotasFiscais& notas, const QString& inscMun, const QString& motivo)
{
    dfe::TGerador w;
    for (const auto& nota : notas) {
        const TNFSe& n = nota->NFSe();
        w.wGrupoNFSe(QStringLiteral("Nota Id=\"nota:") + n.Numero.toHtmlEscaped() + u'"');
        w.wCampoNFSe(dfe::tcStr, QString(), QStringLiteral("InscricaoMunicipalPrestador"), 1, 11, 1, inscMun);
        w.wCampoNFSe(dfe::tcStr, QStringLiteral("#1"), QStringLiteral("NumeroNota"), 1, 12, 1,
                     rvd::OnlyNumber(n.Numero));
        w.wCampoNFSe(dfe::tcStr, QString(), QStringLiteral("CodigoVerificacao"), 1, 255, 1, n.CodigoVerificacao);
        w.wCampoNFSe(dfe::tcStr, QString(), QStringLiteral("MotivoCancelamento"), 1, 80, 1, motivo);
        w.wGrupoNFSe(QStringLiteral("/Nota"));
    }
    return w.ArquivoFormatoXML;
}

int Inteiro(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// ---- Cancellation -------------------------------------------------------------------------------

QString TNFSeCancelarNFSe::IdCancelamento(TnfseProvedor provedor, const QString& numero, const QString& cnpj,
                                          const QString& inscMun)
{
    switch (provedor) {
    case proISSNET:
    case proISSIntel:
    case proEquiplano:
    case proIssCuritiba:
    case proSP:
    case proNotaBlu:
    case proSMARAPD:
    case proIPM:
    case proGiap: return QString();
    case proRecife:
    case proRJ:
    case proFriburgo: return QStringLiteral("Cancelamento_NF") + numero;
    case proPublica:
    case proDigifred:
    case proPronimv2: return QStringLiteral("CANC") + numero;
    case proSaatri: return QStringLiteral("Cancelamento_") + cnpj;
    case proGovDigital: return numero;
    case ProTecnos:
    case proABase: return u'2' + cnpj + QStringLiteral("%1").arg(numero.trimmed().toLongLong(), 16, 10, QChar(u'0'));
    case proCONAM: return QStringLiteral("Sdt_cancelanfe");
    default: return QStringLiteral("pedidoCancelamento_") + cnpj + inscMun + numero;
    }
}

void TNFSeCancelarNFSe::Clear()
{
    TNFSeWebService::Clear();
    Status = TNFSeStatus::stCancelling;
    ServicoNFSe = TnfseServico::nsCancelaNfse;
    ArqEnv = QStringLiteral("ped-can");
    ArqResp = QStringLiteral("can");
    DataHora = 0;
}

void TNFSeCancelarNFSe::DefinirServicoEAction()
{
    Servico = QStringLiteral("NFSeCancNfse");
    SoapAction = ConfiguracoesNFSe.Geral().SoapAction_Cancelar;
    TNFSeWebService::DefinirServicoEAction();
}

void TNFSeCancelarNFSe::DefinirURL()
{
    ServicoNFSe = TnfseServico::nsCancelaNfse;
    TNFSeWebService::DefinirURL();
}

QString TNFSeCancelarNFSe::FilePrefix() { return PrefixoSeguro(NumeroNFSe); }

QString TNFSeCancelarNFSe::ListaNotas() const
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    const TNotasFiscais& notas = NFSe().NotasFiscais();
    if (Provedor == proIssDSF || Provedor == proCTA) return NotasDSF(notas, g.Emitente.InscMun, MotivoCancelamento);
    dfe::TGerador w;
    for (const auto& nota : notas) {
        const TNFSe& n = nota->NFSe();
        if (Provedor == proInfisc || Provedor == proInfiscv11) {
            w.wCampoNFSe(dfe::tcStr, QString(), QStringLiteral("chvAcessoNFS-e"), 1, 39, 1, n.ChaveNFSe);
            w.wCampoNFSe(dfe::tcStr, QString(), QStringLiteral("motivo"), 1, 39, 1, CodigoCancelamento);
        } else if (Provedor == proGoverna) {
            w.Prefixo = Textos.Prefixo4;
            w.wGrupoNFSe(QStringLiteral("NotCan"));
            w.wGrupoNFSe(QStringLiteral("InfNotCan"));
            w.Prefixo = Textos.Prefixo3;
            w.wCampoNFSe(dfe::tcStr, QString(), QStringLiteral("NumNot"), 1, 10, 1, rvd::OnlyNumber(n.Numero));
            w.wCampoNFSe(dfe::tcStr, QString(), QStringLiteral("CodVer"), 1, 255, 1, n.CodigoVerificacao);
            w.wCampoNFSe(dfe::tcStr, QString(), QStringLiteral("DesMotCan"), 1, 80, 1, MotivoCancelamento);
            w.Prefixo = Textos.Prefixo4;
            w.wGrupoNFSe(QStringLiteral("/InfNotCan"));
            w.wGrupoNFSe(QStringLiteral("/NotCan"));
        } else {
            return QString();
        }
    }
    return w.ArquivoFormatoXML;
}

void TNFSeCancelarNFSe::DefinirDadosMsg()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    TNotasFiscais& notas = NFSe().NotasFiscais();
    if (notas.Count() == 0) RaiseError(QStringLiteral("ERRO: Nenhuma NFS-e carregada ao componente"));
    const TNFSe& primeiro = notas.ItemAt(0).NFSe();

    const TParamEnvelope& p = g.ConfigEnvelope.Cancelar;
    UseEnvelope(p, g.ServicoCancelar);

    if (!TagGrupo.isEmpty() && Provedor != proGINFES && Provedor != proDSFSJC) TagGrupo = Textos.Prefixo3 + TagGrupo;
    if (!DocElemento.isEmpty() && Provedor != proGINFES && Provedor != proBetha && Provedor != proDSFSJC)
        DocElemento = Textos.Prefixo3 + DocElemento;

    if (NumeroNFSe.isEmpty()) NumeroNFSe = primeiro.Numero;
    Textos.IdCanc = IdCancelamento(Provedor, NumeroNFSe, rvd::OnlyNumber(g.Emitente.CNPJ), g.Emitente.InscMun);

    BuildGroupTags();
    Corpo.Notas = ListaNotas();

    {
        TNFSeG gerador;
        FillGenerator(gerador);
        if (Provedor == proSP || Provedor == proNotaBlu) {
            const QString texto = Ajustado(gerador.IM, 8) + Ajustado(NumeroNFSe, 12);
            gerador.AssinaturaCan =
                QString::fromLatin1(NFSe().SSL().CalcHash(texto.toLatin1(), dfe::dgstSHA1, dfe::outBase64, true))
                    .trimmed();
        }
        if (Provedor == proISSNET && ConfiguracoesNFSe.WebServices().AmbienteCodigo() == 2) gerador.CodMunicipio = 999;
        else if (Provedor == proBetha || Provedor == proBethav2)
            gerador.CodMunicipio = Inteiro(primeiro.PrestadorServico.Endereco.CodigoMunicipio);
        else if (Provedor == proFiorilli) gerador.CodMunicipio = Inteiro(primeiro.Servico.CodigoMunicipio);
        gerador.NumeroNFSe = NumeroNFSe;
        gerador.CodigoCanc = CodigoCancelamento;
        gerador.MotivoCanc = MotivoCancelamento;
        gerador.SerieNFSe = primeiro.SeriePrestacao;
        gerador.NumeroRps = primeiro.IdentificacaoRps.Numero;
        gerador.SerieRps = primeiro.IdentificacaoRps.Serie;
        gerador.ValorNota = primeiro.ValoresNfse.ValorLiquidoNfse;
        gerador.Transacao = Provedor == proEgoverneISS ? primeiro.Producao == TnfseSimNao::snNao : notas.Transaction;
        gerador.Notas = Corpo.Notas;
        gerador.NumeroLote = notas.BatchNumber.isEmpty() ? NumeroLote : notas.BatchNumber;
        gerador.ChaveAcessoPrefeitura = Provedor == proCTA ? g.Emitente.WebChaveAcesso : primeiro.Prestador.ChaveAcesso;
        ApplyWriterOptions(*FPConfiguracoes, gerador.Gerador.Opcoes);
        const QString pedido = gerador.BuildCancelarNFSe();

        const auto antesDe = [&](const char* marca) {
            QString r = pedido;
            const qsizetype i = r.indexOf(LatinCanc(marca));
            if (i >= 0) r.insert(i, Corpo.NameSpaceCan);
            return r;
        };
        if (pedido.isEmpty()) DadosMsg.clear();
        else if (Provedor == proISSNET) DadosMsg = antesDe("><tc:InfPedido");
        else if (Provedor == proISSe || Provedor == ProTecnos) DadosMsg = antesDe("><InfPedido");
        else if (Provedor == proSigep) {
            dfe::TGerador w;
            w.Prefixo = Textos.Prefixo4;
            w.wGrupoNFSe(QStringLiteral("credenciais"));
            w.wCampoNFSe(dfe::tcStr, QStringLiteral("#01"), QStringLiteral("usuario"), 1, 15, 1, gerador.UserWeb);
            w.wCampoNFSe(dfe::tcStr, QStringLiteral("#02"), QStringLiteral("senha"), 1, 5, 1, gerador.SenhaWeb);
            w.wCampoNFSe(dfe::tcStr, QStringLiteral("#03"), QStringLiteral("chavePrivada"), 1, 1, 1,
                         gerador.ChaveAcessoPrefeitura);
            w.wGrupoNFSe(QStringLiteral("/credenciais"));
            DadosMsg = Corpo.TagI + w.ArquivoFormatoXML + pedido + Corpo.TagF;
        } else DadosMsg = Corpo.TagI + pedido + Corpo.TagF;
        IdLote = gerador.IdLote;
    }

    if (Provedor == proNFSeBrasil) DadosMsg = NumeroNFSe;

    DefineSignatureNode(TagGrupo);
    DadosMsg = notas.SignXml(DadosMsg, DocElemento, InfElemento, g.Assinar_Cancelar, Corpo.XPathAssinatura,
                             Corpo.NameSpaceAssinatura, Corpo.IdAssinatura);

    if (!DadosMsg.isEmpty()) {
        if (Provedor == proISSNET || Provedor == proISSe || Provedor == ProTecnos) {
            if (!Corpo.NameSpaceCan.isEmpty()) {
                const qsizetype i = DadosMsg.indexOf(Corpo.NameSpaceCan);
                if (i >= 0) DadosMsg.remove(i, Corpo.NameSpaceCan.size());
            }
            DadosMsg = Corpo.TagI + DadosMsg + Corpo.TagF;
        } else if (Provedor == proBetha) {
            DadosMsg = u'<' + TagGrupo + Textos.NameSpaceDad + u'>' + DadosMsg + QStringLiteral("</") + TagGrupo + u'>';
        }
    }

    ApplyDataEncoding(p.IncluiEncodingDados);
    TextoEnvelope = p.Texto;

    if (Provedor == proTinus) {
        DadosMsg.replace(QLatin1String("CancelarNfseEnvio"), QLatin1String("Arg"));
        if (ConfiguracoesNFSe.WebServices().Ambiente() == dfe::taHomologacao)
            DadosMsg.replace(LatinCanc(action_hosts::kTinusProducao), LatinCanc(action_hosts::kTinusHomologacao));
    } else if (Provedor == proDSFSJC) {
        DadosMsg.replace(QLatin1String("http://www.abrasf.org.br/nfse.xsd"), LatinCanc(body_ns::kDsfSjcAbrasf));
    }

    if ((DadosMsg.isEmpty() || TextoEnvelope.isEmpty()) && Provedor != proIPM)
        RaiseError(NaoDisponivel(QStringLiteral("Cancelar NFSe"), g.xProvedor()));
}

bool TNFSeCancelarNFSe::TratarResposta()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    RetWS = ExtractResponse(g.GrupoMsgRet_GrupoMsg, g.GrupoMsgRet_Cancelar);
    CheckEmptyResponse();
    RetCancNFSe = std::make_unique<TretCancNFSe>();
    RetCancNFSe->Leitor.Arquivo = RetWS;
    RetCancNFSe->Provedor = Provedor;
    RetCancNFSe->VersaoLayout = g.VersaoXML;
    RetCancNFSe->LerXml();
    const TInfCanc& inf = RetCancNFSe->InfCanc;
    DataHora = inf.DataHora;
    Msg.clear();
    TextoLog.clear();

    const QString metodo = NfseServiceToDescription(ServicoNFSe);
    if (inf.MsgRetorno.Count() == 0) {
        TextoLog = QStringLiteral("Método........ : ") + metodo + kFimLinhaCanc + QStringLiteral("Numero da NFSe : ") +
                   NumeroNFSe + kFimLinhaCanc + QStringLiteral("Data Hora..... : ") +
                   (DataHora == 0 ? QString() : rtl::DateTimeToStr(DataHora)) + kFimLinhaCanc;
        if (Provedor == proGiap) Msg = inf.MsgCanc;
    } else {
        for (int i = 0; i < inf.MsgRetorno.Count(); ++i) {
            const TMsgRetornoCancCollectionItem& m = inf.MsgRetorno.ItemAt(i);
            Msg += m.Mensagem + kFimLinhaCanc + m.Correcao + kFimLinhaCanc;
            TextoLog += TextoLogMensagem(metodo, m, g.xProvedor());
        }
    }
    const bool ok = DataHora > 0 || inf.Sucesso == QLatin1String("S") || rtl::UpperCase(inf.Sucesso) == "TRUE";
    // A refusal without any message still says why the call failed.
    if (!ok && Msg.isEmpty()) Msg = kCancelamentoSemConfirmacao;
    return ok;
}

void TNFSeCancelarNFSe::SaveResponseFiles()
{
    TNFSeWebService::SaveResponseFiles();
    if (!ConfiguracoesNFSe.Arquivos().Salvar || RetWS.isEmpty()) return;
    QString xml = RetWS;
    if (!xml.trimmed().startsWith(QLatin1String("<?xml"))) xml = dfe::XmlParaUTF8(xml);
    FPDFeOwner->Gravar(FilePrefix() + QStringLiteral("-can.xml"), xml, ConfiguracoesNFSe.Arquivos().GetPathNFSe());
}

// ---- Substitution -------------------------------------------------------------------------------

void TNFSeSubstituirNFSe::Clear()
{
    TNFSeWebService::Clear();
    Status = TNFSeStatus::stSubstituting;
    ServicoNFSe = TnfseServico::nsSubstituiNfse;
    ArqEnv = QStringLiteral("ped-sub");
    ArqResp = QStringLiteral("sub");
}

void TNFSeSubstituirNFSe::DefinirServicoEAction()
{
    Servico = QStringLiteral("NFSeSubNfse");
    SoapAction = ConfiguracoesNFSe.Geral().SoapAction_Substituir;
    TNFSeWebService::DefinirServicoEAction();
}

void TNFSeSubstituirNFSe::DefinirURL()
{
    ServicoNFSe = TnfseServico::nsSubstituiNfse;
    TNFSeWebService::DefinirURL();
}

QString TNFSeSubstituirNFSe::FilePrefix() { return PrefixoSeguro(NumeroNFSe); }

void TNFSeSubstituirNFSe::DefinirDadosMsg()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    TNotasFiscais& notas = NFSe().NotasFiscais();
    const TParamEnvelope& p = g.ConfigEnvelope.Substituir;
    const QString atributoId = g.Identificador.isEmpty() ? QString()
                                                         : u' ' + g.Identificador + QStringLiteral("=\"sub") +
                                                               NumeroNFSe.toHtmlEscaped() + u'"';
    UseEnvelope(p, g.ServicoSubstituir);
    if (!TagGrupo.isEmpty()) TagGrupo = Textos.Prefixo3 + TagGrupo;
    if (!DocElemento.isEmpty()) DocElemento = Textos.Prefixo3 + DocElemento;

    for (const auto& nota : notas) {
        if (g.Assinar_RPS) AppendSignedRps(nota->SignedXml());
        else AppendRps(nota->DocumentXml());
    }
    const QString cnpj = rvd::OnlyNumber(g.Emitente.CNPJ);
    switch (Provedor) {
    case proISSNET:
    case proISSIntel:
    case proEquiplano:
    case proPublica: Textos.IdCanc.clear(); break;
    case proDigifred: Textos.IdCanc = QStringLiteral("CANC") + NumeroNFSe; break;
    case proSaatri:
    case ProTecnos:
        Textos.IdCanc = TNFSeCancelarNFSe::IdCancelamento(Provedor, NumeroNFSe, cnpj, g.Emitente.InscMun);
        break;
    default: Textos.IdCanc = QStringLiteral("pedidoCancelamento_") + cnpj + g.Emitente.InscMun + NumeroNFSe; break;
    }
    BuildGroupTags();
    if (Provedor == proIssDSF) Corpo.Notas = NotasDSF(notas, g.Emitente.InscMun, MotivoCancelamento);

    {
        TNFSeG gerador;
        FillGenerator(gerador);
        gerador.NumeroNFSe = NumeroNFSe;
        gerador.CodigoCanc = CodigoCancelamento;
        gerador.MotivoCanc = MotivoCancelamento;
        gerador.NumeroRps = NumeroRps;
        gerador.QtdeNotas = notas.Count();
        gerador.Notas = Corpo.Notas;
        gerador.NumeroLote = notas.BatchNumber;
        gerador.Transacao = notas.Transaction;
        ApplyWriterOptions(*FPConfiguracoes, gerador.Gerador.Opcoes);
        const QString pedido = gerador.BuildSubstituirNFSe();
        DadosMsg = Provedor == proSisPMJP && !pedido.isEmpty() ? Corpo.TagI + pedido + Corpo.TagF : pedido;
        IdLote = gerador.IdLote;
    }

    if (g.Assinar_Substituir && !DadosMsg.isEmpty())
        SignMessage(DadosMsg, DocElemento, InfElemento, QStringLiteral("Falha ao Assinar - Substituir NFS-e: "));

    if (!DadosMsg.isEmpty()) {
        // The cancellation request, with its own tags, under any prefix.
        static const QRegularExpression kPedido(QStringLiteral("<((?:[A-Za-z_][\\w.-]*:)?)Pedido[\\s>].*?</\\1Pedido>"),
                                                QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = kPedido.match(DadosMsg);
        const QString pedido = m.hasMatch() ? m.captured(0) : QString();
        DadosMsg = u'<' + Textos.Prefixo3 + QStringLiteral("SubstituirNfseEnvio") + Textos.NameSpaceDad + u'>' + u'<' +
                   Textos.Prefixo3 + QStringLiteral("SubstituicaoNfse") + atributoId + u'>' + pedido + Corpo.Notas +
                   Corpo.TagF;
        if (g.Schemas_Validar)
            notas.ValidateBatch(DadosMsg,
                                rtl::IncludeTrailingPathDelimiter(ConfiguracoesNFSe.Arquivos().PathSchemas()) +
                                    g.ServicoSubstituir);
    }

    ApplyDataEncoding(p.IncluiEncodingDados);
    TextoEnvelope = p.Texto;
    if (DadosMsg.isEmpty() || TextoEnvelope.isEmpty())
        RaiseError(NaoDisponivel(QStringLiteral("Substituir NFSe"), g.xProvedor()));
}

bool TNFSeSubstituirNFSe::TratarResposta()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
    Msg.clear();
    TextoLog.clear();
    RetWS = ExtractResponse(g.GrupoMsgRet_GrupoMsg, g.GrupoMsgRet_Substituir);
    CheckEmptyResponse();
    return ComMotivo(ReadNFSeList(), Msg);
}

} // namespace nfse
