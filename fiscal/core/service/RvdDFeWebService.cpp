#include "fiscal/core/service/RvdDFeWebService.h"

#include "fiscal/core/ssl/RvdDFeHttpCurl.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "platform/devices/RvdIntegrador.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/vcl/Dialogs.h"

#include <QDateTime>
#include <QRegularExpression>

#include <atomic>
#include <exception>

namespace dfe {

bool XmlTemAssinatura(const QString& xml)
{
    static const QRegularExpression re(QStringLiteral("<(\\w+:)?Signature[\\s>]"));
    return re.match(xml).hasMatch();
}

QString XmlParaUTF8(const QString& xml)
{
    if (XmlDeclaraUTF8(xml)) return xml;
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + xml;
}

namespace {

std::atomic<int> gNumeroSessaoIntegrador{0};

QString AtributoXmlns(const QString& elemento, const QString& ns)
{
    return QLatin1Char('<') + elemento + QStringLiteral(" xmlns=\"") + ns + QStringLiteral("\">");
}

} // namespace

TDFeWebService::TDFeWebService(TRvdDFe* AOwner)
    : FPDFeOwner(AOwner), FPConfiguracoes(AOwner ? &AOwner->Configuracoes() : nullptr)
{
    SoapVersion = QStringLiteral("soap12");
    SoapEnvelopeAtributtes = QStringLiteral("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                                            "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"");
    HeaderElement = QStringLiteral("nfeCabecMsg");
    BodyElement = QStringLiteral("nfeDadosMsg");
    TDFeWebService::Clear();
}

TDFeWebService::~TDFeWebService() = default;

QString TDFeWebService::ClassName() const
{
    // Derived calls name themselves; the base uses its own name.
    return QStringLiteral("TDFeWebService");
}

void TDFeWebService::Clear()
{
    FRequisicaoPodeTerSidoAceita = false;
    DadosMsg.clear();
    RetornoWS.clear();
    RetWS.clear();
    Msg.clear();
    if (HasIntegrator()) FPDFeOwner->Integrador()->Clear();
}

bool TDFeWebService::Executar()
{
    LogMessage(QStringLiteral("Inicio ") + ClassName(), false);
    InitService();
    bool resultado = false;
    try {
        // Checks the configuration can switch off are on by default; a call without them says so.
        if (!FPConfiguracoes->Certificados().VerificarValidade)
            LogMessage(QStringLiteral("Aviso: verificação da validade do certificado desligada"), false);
        if (!FPConfiguracoes->Geral().ValidarDigest)
            LogMessage(QStringLiteral("Aviso: conferência do DigestValue do protocolo desligada"), false);

        DefinirDadosMsg();
        if (HasIntegrator()) SetIntegratorParams();
        BuildSoapEnvelope();
        SaveRequestFiles();
        try {
            SendData();
            std::exception_ptr falha;
            try {
                resultado = TratarResposta();
            } catch (...) {
                falha = std::current_exception();
            }
            LogMessage(BuildLogText(), true);
            SaveResponseFiles();
            if (falha) std::rethrow_exception(falha);
        } catch (const std::exception& e) {
            resultado = false;
            RaiseError(BuildErrorText(e), &e);
        }
    } catch (...) {
        FinishService();
        throw;
    }
    FinishService();
    return resultado;
}

void TDFeWebService::InitService()
{
    Clear();
    DefinirURL();
    if (URL.isEmpty()) RaiseError(QStringLiteral("URL não definida para: ") + ClassName());
    DefinirServicoEAction();
    if (Servico.isEmpty()) RaiseError(QStringLiteral("Servico não definido para: ") + ClassName());
    if (SoapAction.isEmpty()) RaiseError(QStringLiteral("SoapAction não definido para: ") + ClassName());
    if (SoapAction == QStringLiteral("*")) SoapAction.clear();
}

void TDFeWebService::DefinirServicoEAction()
{
    Servico.clear();
    SoapAction.clear();
    RaiseError(QStringLiteral("DefinirServicoEAction não implementado para: ") + ClassName());
}

void TDFeWebService::DefinirURL() { RaiseError(QStringLiteral("DefinirURL não implementado para: ") + ClassName()); }

void TDFeWebService::DefinirDadosMsg()
{
    DadosMsg.clear();
    RaiseError(QStringLiteral("DefinirDadosMsg não implementado para: ") + ClassName());
}

void TDFeWebService::SetIntegratorParams()
{
    rvd::TRvdIntegrador* integ = FPDFeOwner->Integrador();
    integ->Clear();
    integ->SetParametro(QStringLiteral("versaoDados"), VersaoServico);
    integ->SetParametro(QStringLiteral("cUF"), QString::number(FPConfiguracoes->WebServices().UFCodigo()));
}

QString TDFeWebService::BuildUfElement()
{
    return QStringLiteral("<cUF>") + QString::number(FPConfiguracoes->WebServices().UFCodigo()) +
           QStringLiteral("</cUF>");
}

QString TDFeWebService::BuildSoapHeader() { return BuildUfElement() + GerarVersaoDadosSoap(); }

QString TDFeWebService::GerarVersaoDadosSoap()
{
    RaiseError(QStringLiteral("GerarVersaoDadosSoap não implementado para: ") + ClassName());
    return {};
}

void TDFeWebService::BuildSoapEnvelope()
{
    QString t =
        QLatin1Char('<') + SoapVersion + QStringLiteral(":Envelope ") + SoapEnvelopeAtributtes + QLatin1Char('>');
    if (!HeaderElement.isEmpty())
        t += QLatin1Char('<') + SoapVersion + QStringLiteral(":Header>") + AtributoXmlns(HeaderElement, Servico) +
             BuildSoapHeader() + QStringLiteral("</") + HeaderElement + QLatin1Char('>') + QStringLiteral("</") +
             SoapVersion + QStringLiteral(":Header>");
    t += QLatin1Char('<') + SoapVersion + QStringLiteral(":Body>") + AtributoXmlns(BodyElement, Servico) + DadosMsg +
         QStringLiteral("</") + BodyElement + QLatin1Char('>') + QStringLiteral("</") + SoapVersion +
         QStringLiteral(":Body>") + QStringLiteral("</") + SoapVersion + QStringLiteral(":Envelope>");
    EnvelopeSoap = t;
}

QString TDFeWebService::FilePrefix() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")); }

void TDFeWebService::SaveRequestFiles()
{
    if (ArqEnv.isEmpty()) return;
    const QString prefixo = FilePrefix();
    if (FPConfiguracoes->Geral().Salvar)
        FPDFeOwner->Gravar(prefixo + QLatin1Char('-') + ArqEnv + QStringLiteral(".xml"), DadosMsg, QString(),
                           XmlTemAssinatura(DadosMsg), true);
    if (FPConfiguracoes->WebServices().Salvar)
        FPDFeOwner->Gravar(prefixo + QLatin1Char('-') + ArqEnv + QStringLiteral("-soap.xml"), EnvelopeSoap, QString(),
                           XmlTemAssinatura(EnvelopeSoap), true);
}

void TDFeWebService::SaveResponseFiles()
{
    if (ArqResp.isEmpty()) return;
    const QString prefixo = FilePrefix();
    if (FPConfiguracoes->Geral().Salvar)
        FPDFeOwner->Gravar(prefixo + QLatin1Char('-') + ArqResp + QStringLiteral(".xml"), RetWS, QString(), true, true);
    if (FPConfiguracoes->WebServices().Salvar)
        FPDFeOwner->Gravar(prefixo + QLatin1Char('-') + ArqResp + QStringLiteral("-soap.xml"), RetornoWS, QString(),
                           true, true);
}

void TDFeWebService::SendData()
{
    RetWS.clear();
    RetornoWS.clear();

    TCertificadosConf& cert = FPConfiguracoes->Certificados();
    if ((!cert.NumeroSerie().isEmpty() || !cert.DadosPFX().isEmpty() || !cert.ArquivoPFX().isEmpty()) &&
        cert.VerificarValidade) {
        const rtl::TDateTime venc = FPDFeOwner->SSL().CertDataVenc();
        if (rtl::Now() > venc)
            throw ERvdDFeException(QStringLiteral("Data de Validade do Certificado já expirou: ") +
                                   rtl::DateTimeToQDate(venc).toString(QStringLiteral("dd/MM/yyyy")));
    }

    if ((MimeType.isEmpty() || MimeType.toLower().contains(QStringLiteral("xml"))) && !XmlTemAssinatura(EnvelopeSoap))
        EnvelopeSoap = XmlParaUTF8(EnvelopeSoap);

    bool retentar = false;
    do {
        retentar = false;
        bool tratado = false;
        RetWS.clear();
        RetornoWS.clear();
        int httpResult = 0;
        int internalError = 0;
        FRequisicaoPodeTerSidoAceita = true;
        try {
            if (FPDFeOwner->OnTransmit) {
                FPDFeOwner->OnTransmit(EnvelopeSoap, URL, SoapAction, MimeType, RetornoWS, httpResult, internalError);
                if (internalError != 0) throw ERvdDFeException(QStringLiteral("Erro ao Transmitir"));
            } else if (HasIntegrator()) {
                rvd::TRvdIntegrador* integ = FPDFeOwner->Integrador();
                integ->SetParametro(QStringLiteral("dados"), rvd::EncodeBase64(EnvelopeSoap.toUtf8()));
                integ->Enviar(++gNumeroSessaoIntegrador);
                const QStringList linhas = integ->Respostas();
                if (linhas.size() >= 7) {
                    bool ok = false;
                    const QByteArray decod = rvd::DecodeBase64(linhas.at(6), &ok);
                    RetornoWS = ok && !linhas.at(6).isEmpty() ? QString::fromUtf8(decod) : linhas.at(6);
                } else if (linhas.size() >= 2) {
                    throw ERvdDFeException(linhas.size() > 2 ? linhas.at(2)
                                                             : QStringLiteral("Resposta do Integrador inválida"));
                } else {
                    throw ERvdDFeException(QStringLiteral("Resposta do Integrador inválida"));
                }
            } else {
                TDFeSSL& ssl = FPDFeOwner->SSL();
                try {
                    RetornoWS = ssl.Enviar(EnvelopeSoap, URL, SoapAction, MimeType);
                } catch (...) {
                    httpResult = ssl.HTTPResultCode();
                    internalError = ssl.InternalErrorCode();
                    throw;
                }
                httpResult = ssl.HTTPResultCode();
                internalError = ssl.InternalErrorCode();
            }
        } catch (const std::exception&) {
            if ((httpResult == 0 && FalhaAntesDoEnvio(internalError)) || httpResult >= 400)
                FRequisicaoPodeTerSidoAceita = false;
            if (!FPDFeOwner->OnTransmitError) throw;
            FPDFeOwner->OnTransmitError(httpResult, internalError, URL, EnvelopeSoap, SoapAction, retentar, tratado);
            if (!retentar && !tratado) throw;
        }
    } while (retentar);
}

bool TDFeWebService::TratarResposta()
{
    RaiseError(QStringLiteral("TratarResposta não implementado para: ") + ClassName());
    return false;
}

void TDFeWebService::FinishService() {}

void TDFeWebService::CheckEmptyResponse()
{
    if (RetWS.isEmpty()) {
        QString t = QStringLiteral("Erro ao obter resposta do webservice.");
        if (!RetornoWS.isEmpty()) t += QStringLiteral("\r\n") + RetornoWS;
        throw ERvdDFeException(t);
    }
}

QString TDFeWebService::WsdlPath() { return FPDFeOwner->GetNameSpaceURI() + QStringLiteral("/wsdl/"); }

void TDFeWebService::SignMessage(const QString& AXML, const QString& docElement, const QString& infElement,
                                 const QString& AErrorText, const QString& SignatureNode,
                                 const QString& SelectionNamespaces, const QString& IdSignature)
{
    try {
        DadosMsg = FPDFeOwner->SSL().Assinar(AXML, docElement, infElement, SignatureNode, SelectionNamespaces,
                                             IdSignature, QString());
    } catch (const std::exception& e) {
        QString t = AErrorText;
        if (!t.isEmpty()) t += QStringLiteral("\r\n");
        RaiseError(t + MensagemDe(e));
    }
}

QString TDFeWebService::BuildLogText() { return {}; }
QString TDFeWebService::BuildErrorText(const std::exception&) { return {}; }

void TDFeWebService::LogMessage(const QString& text, bool show)
{
    if (text.isEmpty()) return;
    bool tratado = false;
    FPDFeOwner->FazerLog(text, tratado);
    if (!tratado && show && FPConfiguracoes->WebServices().Visualizar)
        MessageDlg(text, mtInformation, TMsgDlgButtons{mbOK});
}

void TDFeWebService::RaiseError(const QString& text, const std::exception* e) { FPDFeOwner->GerarException(text, e); }

void TDFeWebService::ApplyWriterOptions(const TConfiguracoes& conf, TGeradorOpcoes& opcoes)
{
    opcoes.FormatoAlerta = conf.Geral().FormatoAlerta();
    opcoes.RetirarAcentos = conf.Geral().RetirarAcentos;
    opcoes.RetirarEspacos = conf.Geral().RetirarEspacos;
    opcoes.IdentarXML = conf.Geral().IdentarXML;
    TimeZoneConfInstance().Assign(conf.WebServices().TimeZoneConf);
    opcoes.QuebraLinha = conf.WebServices().QuebradeLinha;
}

} // namespace dfe
