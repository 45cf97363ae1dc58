/*
 * Carries out calls to the NF-e web services: it looks up address and version, builds the request
 * XML, sends it and turns the answer into fields, a message and a success flag. The steps pass
 * data through shared members, so order matters: DefinirURL fills VersaoServico before the message
 * is built from it, and TratarResposta cuts RetWS out of RetornoWS before parsing. Configuration,
 * SSL and integrator belong to the owner component, so what one call changes there for its own
 * sake has to be put back. TWebServices owns one object per service and chains sending with the
 * query of the result.
 */
#include "fiscal/nfe/webservices/RvdNFeWebServices.h"

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/core/xml/dfeConsts.h"
#include "fiscal/core/xml/dfeLeitor.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "platform/devices/RvdIntegrador.h"
#include "platform/rtl/DateUtils.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include <cmath>

namespace dfe {

namespace {

// Two decimals with a dot whatever the system locale, so 4 becomes "4.00" and 3.1 becomes "3.10".
QString WsVersao(double v) { return QString::number(v, 'f', 2); }

} // namespace

// Compares with '0' to '9' instead of using QChar::isDigit, which would also accept digits of
// other scripts. An ID such as "NFe3524" gives "3524".
QString NFeSoDigitosWs(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
    return r;
}

// Returns the trimmed inner text of the first element with this local name, whatever its namespace
// prefix. A missing opening or closing tag gives an empty string, so callers can't tell an absent
// element from an empty one.
QString NFeConteudoElemento(const QString& texto, const QString& nome)
{
    const QRegularExpression abre(QStringLiteral("<(\\w+:)?") + QRegularExpression::escape(nome) +
                                  QStringLiteral("(\\s[^>]*)?>"));
    const QRegularExpressionMatch m = abre.match(texto);
    if (!m.hasMatch()) return QString();
    const qsizetype de = m.capturedEnd();
    // The closing tag reuses the captured prefix: an element opened as soap:Body ends at the
    // closing soap:Body, not at an unprefixed Body inside it.
    const QString fecha = QStringLiteral("</") + m.captured(1) + nome + QLatin1Char('>');
    const qsizetype ate = texto.indexOf(fecha, de);
    if (ate < 0) return QString();
    return texto.mid(de, ate - de).trimmed();
}

// Returns the n-th element, counted from 1, with its own tags included. The result is empty when
// there are fewer than n or the closing tag is missing.
QString NFeElementoN(const QString& texto, const QString& nome, int n)
{
    qsizetype p = -1;
    int achados = 0;
    const QString abre = QLatin1Char('<') + nome;
    while (achados < n) {
        p = texto.indexOf(abre, p + 1);
        if (p < 0) return QString();
        // The character after the name must end it, or a search for "prot" would also count
        // "protNFe". At the end of the text a null QChar stands in, which matches neither case.
        const QChar seguinte = p + abre.size() < texto.size() ? texto.at(p + abre.size()) : QChar();
        if (seguinte == QLatin1Char(' ') || seguinte == QLatin1Char('>')) ++achados;
    }
    const QString fecha = QStringLiteral("</") + nome + QLatin1Char('>');
    const qsizetype fim = texto.indexOf(fecha, p);
    if (fim < 0) return QString();
    return texto.mid(p, fim + fecha.size() - p);
}

// An XML declaration is allowed only at the very start of a document, so it has to go before the
// text is embedded in another one, as AplicarProtocolo does. Text whose declaration is never
// closed comes back unchanged.
QString NFeSemDeclaracao(const QString& xml)
{
    if (!xml.startsWith(QStringLiteral("<?xml"))) return xml;
    const qsizetype fim = xml.indexOf(QStringLiteral("?>"));
    return fim < 0 ? xml : xml.mid(fim + 2);
}

QString NFeLinhasLog(std::initializer_list<std::pair<const char*, QString>> linhas)
{
    QString r;
    for (const auto& [modelo, valor] : linhas) {
        QString l = QString::fromUtf8(modelo);
        l.replace(QStringLiteral("%s"), valor);
        r += l + QStringLiteral("\r\n");
    }
    return r;
}

// Zero stands for "no date". With vazioSeZero it gives an empty string instead of a date computed
// from zero.
QString NFeDataHoraLog(rtl::TDateTime d, bool vazioSeZero)
{
    if (d == 0 && vazioSeZero) return QString();
    return rtl::DateTimeToQDateTime(d).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// ---- TNFeWebService -------------------------------------------------------------------------

TNFeWebService::TNFeWebService(TRvdNFeBase* AOwner) : TDFeWebService(AOwner) {}

// Subclasses call this first and set their own FPStatus afterwards, since it goes back to stIdle
// here. The owner or its SSL object may not exist yet, hence both tests.
void TNFeWebService::Clear()
{
    TDFeWebService::Clear();
    FPStatus = stIdle;
    if (FPDFeOwner && FPDFeOwner->HasSSL()) FPDFeOwner->SSL().UseCertificateHTTP = true;
}

void TNFeWebService::InitService()
{
    TDFeWebService::InitService();
    // SSLType and HeaderElement are saved before anything alters them, because RestaurarTransporte
    // writes these copies back. Clearing HeaderElement for version 4.00 must therefore stay below
    // the saving lines.
    FOldSSLType = FPDFeOwner->SSL().SSLType;
    FOldHeaderElement = HeaderElement;
    if (ConfNFe().Geral().VersaoDF == ve400) HeaderElement.clear();
    RvdNFe().SetStatus(FPStatus);
}

// LerServicoDeParams receives these members by reference, so they are emptied first to keep values
// of an earlier call from surviving. An empty Servico or SoapAction afterwards tells
// DefinirServicoPadrao to supply its default.
void TNFeWebService::DefinirURL()
{
    VersaoServico.clear();
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    double versao = 0;
    RvdNFe().LerServicoDeParams(FPLayout, versao, URL, Servico, SoapAction);
    VersaoServico = WsVersao(versao);
}

void TNFeWebService::SetIntegratorParams()
{
    TDFeWebService::SetIntegratorParams();
    FPDFeOwner->Integrador()->NomeComponente = nfe::ModelToPrefix(ConfNFe().Geral().ModeloDF()).toUpper();
}

void TNFeWebService::SendData()
{
    rvd::TRvdIntegrador* integ = FPDFeOwner->Integrador();
    if (!integ || ConfNFe().Geral().ModeloDF() != moNFe) {
        TDFeWebService::SendData();
        return;
    }
    // NF-e requests always go through the transport facade; only NFC-e uses the integrator.
    FPDFeOwner->SetIntegrador(nullptr);
    // The integrator is detached from the shared owner only for this call. Both the normal and the
    // exception path must reattach it, or later NFC-e requests would go out without it.
    try {
        TDFeWebService::SendData();
    } catch (...) {
        FPDFeOwner->SetIntegrador(integ);
        throw;
    }
    FPDFeOwner->SetIntegrador(integ);
}

// Valid only after InitService, which fills the two saved values.
void TNFeWebService::RestaurarTransporte()
{
    FPDFeOwner->SSL().SSLType = FOldSSLType;
    HeaderElement = FOldHeaderElement;
}

void TNFeWebService::FinishService()
{
    RestaurarTransporte();
    RvdNFe().SetStatus(stIdle);
}

QString TNFeWebService::GerarVersaoDadosSoap()
{
    if (VersaoServico.isEmpty()) VersaoServico = RvdNFe().LerVersaoDeParams(FPLayout);
    return QStringLiteral("<versaoDados>") + VersaoServico + QStringLiteral("</versaoDados>");
}

// For 4.00 the names already read from the parameters win and only empty ones are filled; older
// versions overwrite both. Servico must be settled first because the 4.00 action derives from it:
// a service ending in "NFeStatusServico4" with operation "nfeStatusServicoNF" gets the action
// "…NFeStatusServico4/nfeStatusServicoNF".
void TNFeWebService::DefinirServicoPadrao(bool versao400, const QString& servicoAntigo, const QString& servico4,
                                          const QString& operacao4, const QString& acaoAntiga)
{
    if (versao400) {
        if (Servico.isEmpty()) Servico = WsdlPath() + servico4;
        if (SoapAction.isEmpty()) SoapAction = Servico + QLatin1Char('/') + operacao4;
        return;
    }
    Servico = WsdlPath() + servicoAntigo;
    SoapAction = acaoAntiga.isEmpty() ? Servico : acaoAntiga;
}

// Under SVC contingency the addresses come from the contingency environment's section, whatever
// the state. Other emission forms use the state's abbreviation, so code 35 gives "SP".
QString TNFeWebService::SecaoDoEstado(int cUF) const
{
    switch (ConfNFe().Geral().FormaEmissao()) {
    case teSVCAN: return QStringLiteral("SVC-AN");
    case teSVCRS: return QStringLiteral("SVC-RS");
    default: return IbgeToUFSigla(cUF);
    }
}

// The names are tried in the order given and the first with content wins; an element that is
// present but empty counts as not found. If none matches, RetWS stays empty for CheckEmptyResponse
// to deal with.
void TNFeWebService::ExtrairRetWS(std::initializer_list<const char*> nomes)
{
    RetWS.clear();
    for (const char* nome : nomes) {
        RetWS = NFeConteudoElemento(RetornoWS, QString::fromUtf8(nome));
        if (!RetWS.isEmpty()) break;
    }
    CheckEmptyResponse();
}

QString TNFeWebService::RetWSParaLeitor() const { return DecodeXmlEntities(RetWS); }

// The integrator is used without a null test, so call this only when the owner has one. The date
// goes out without separators: 5 March 2024, 14:07:09 becomes "20240305140709".
void TNFeWebService::ParametrosDocumentoIntegrador(NotaFiscal& nota)
{
    rvd::TRvdIntegrador* integ = FPDFeOwner->Integrador();
    const nfe::TNFe& n = nota.NFe();
    integ->SetParametro(QStringLiteral("versaoDados"), WsVersao(n.infNFe.Versao()));
    integ->SetParametro(QStringLiteral("NumeroNFCe"), NFeSoDigitosWs(n.infNFe.ID));
    integ->SetParametro(QStringLiteral("DataHoraNFCeGerado"),
                        rtl::DateTimeToQDateTime(n.Ide.dEmi).toString(QStringLiteral("yyyyMMddHHmmss")));
    integ->SetParametro(QStringLiteral("ValorNFCe"), FormatDecimalHalfUp(n.Total.ICMSTot.vNF.ToDouble(), 2));
}

void TNFeWebService::NomeMetodoIntegrador(const QString& metodo)
{
    FPDFeOwner->Integrador()->SetNomeMetodo(metodo, ConfNFe().WebServices().Ambiente() == taHomologacao);
}

// The first document speaks for the whole batch; the configured version applies only when the list
// is empty.
TdfeVersaoDF TNFeWebService::VersaoDocumentos(TNotasFiscais& notas) const
{
    if (notas.Count() == 0) return ConfNFe().Geral().VersaoDF;
    bool ok = true;
    return nfe::NumberToNFeVersion(ok, notas.Items(0).NFe().infNFe.Versao());
}

void TNFeWebService::DefinirURLDocumentos(TNotasFiscais& notas, TdfeVersaoDF versaoDF, TdfeTipoAmbiente& tpAmb,
                                          nfe::TLayOut autorizacao, nfe::TLayOut antigo)
{
    const TConfiguracoesNFe& c = ConfNFe();
    TdfeModeloDF modelo = c.Geral().ModeloDF();
    int uf = c.WebServices().UFCodigo();
    // Model and state of the first document take precedence over the configuration, but its
    // environment must equal the configured one. The exception comes before the address lookup, so
    // a test document is not sent to production or the reverse.
    if (notas.Count() > 0) {
        const nfe::TNFe& n = notas.Items(0).NFe();
        bool ok = false;
        modelo = nfe::CodeToModel(ok, QString::number(n.Ide.modelo));
        uf = n.Ide.cUF;
        if (n.Ide.tpAmb != c.WebServices().Ambiente())
            throw ERvdNFeException(QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                                                  "(Configuracoes.WebServices.Ambiente)"));
    }
    tpAmb = c.WebServices().Ambiente();
    VersaoServico.clear();
    URL.clear();
    double versao = nfe::NFeVersionToNumber(versaoDF);
    // FPLayout has to be chosen before the lookup, since the service name passed to it is derived
    // from the layout.
    FPLayout = TRvdNFeBase::EhAutorizacao(versaoDF, modelo, uf) ? autorizacao : antigo;
    FPDFeOwner->LerServicoDeParams(nfe::ModelToPrefix(modelo), SecaoDoEstado(uf), tpAmb,
                                   nfe::LayoutToServiceName(FPLayout), versao, URL, Servico, SoapAction);
    VersaoServico = WsVersao(versao);
}

void TNFeWebService::AplicarProtocolo(NotaFiscal& nota, const nfe::TProcNFe& prot, const QString& xmlProt)
{
    nfe::TNFe& n = nota.NFe();
    // The digest is compared before anything is copied, so a protocol belonging to other content
    // leaves the document untouched. A protocol without a digest skips the comparison.
    if (FPConfiguracoes->Geral().ValidarDigest && !prot.digVal.isEmpty() && prot.digVal != n.signature.DigestValue)
        throw ERvdNFeException(QStringLiteral("DigestValue do documento ") + nota.NumID() +
                               QStringLiteral(" não confere."));
    nfe::CopiarProtocolo(prot, n.procNFe);
    // For other statuses the document still keeps the copied protocol, but its XML is neither
    // combined with it nor saved here.
    if (!TRvdNFeBase::CstatProcessado(prot.cStat)) return;

    nfe::TProcNFe proc;
    proc.XML_NFe = NFeSemDeclaracao(nota.XMLAssinado());
    proc.XML_prot = xmlProt;
    proc.Versao = VersaoServico;
    ApplyWriterOptions(*FPConfiguracoes, proc.Gerador().Opcoes);
    proc.GerarXML();
    nota.SetXMLOriginal(proc.Gerador().ArquivoFormatoXML);

    const TArquivosConfNFe& a = ConfNFe().Arquivos();
    if (a.Salvar && (!a.SalvarApenasNFeProcessadas || nota.Processada())) SalvarNota(nota);
}

// A document loaded from an existing file is rewritten at that path. If its computed name differs,
// GravarXML is called as well.
void TNFeWebService::SalvarNota(NotaFiscal& nota)
{
    if (!nota.NomeArq.isEmpty() && QFile::exists(nota.NomeArq))
        FPDFeOwner->Gravar(nota.NomeArq, nota.XMLOriginal(), QString(), true, nota.EhCopia(nota.NomeArq));
    if (nota.NomeArq != nota.CalcularNomeArquivoCompleto()) nota.GravarXML();
}

// ---- TNFeStatusServico ----------------------------------------------------------------------

TNFeStatusServico::TNFeStatusServico(TRvdNFeBase* AOwner) : TNFeWebService(AOwner) { TNFeStatusServico::Clear(); }

void TNFeStatusServico::Clear()
{
    TNFeWebService::Clear();
    // Must follow the base Clear, which has just set the status to stIdle.
    FPStatus = stNFeStatusServico;
    FPLayout = nfe::LayNfeStatusServico;
    ArqEnv = QStringLiteral("ped-sta");
    ArqResp = QStringLiteral("sta");
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    dhRecbto = 0;
    TMed = 0;
    dhRetorno = 0;
    xObs.clear();
    if (FPConfiguracoes) {
        tpAmb = FPConfiguracoes->WebServices().Ambiente();
        cUF = FPConfiguracoes->WebServices().UFCodigo();
    }
}

void TNFeStatusServico::DefinirServicoEAction()
{
    const TGeralConfNFe& g = ConfNFe().Geral();
    // Before 4.00 the name is always set here, and UF code 29 has its own service and action for
    // NF-e 3.10 in normal emission. From 4.00 on, names found in the parameters are kept.
    if (g.VersaoDF < ve400) {
        if (FPConfiguracoes->WebServices().UFCodigo() == 29 && g.ModeloDF() == moNFe && g.VersaoDF == ve310 &&
            g.FormaEmissao() == teNormal) {
            Servico = WsdlPath() + QStringLiteral("NfeStatusServico");
            SoapAction = Servico + QStringLiteral("/NfeStatusServicoNF");
        } else {
            Servico = WsdlPath() + QStringLiteral("NfeStatusServico2");
            SoapAction = Servico;
        }
        return;
    }
    DefinirServicoPadrao(true, QString(), QStringLiteral("NFeStatusServico4"), QStringLiteral("nfeStatusServicoNF"));
}

void TNFeStatusServico::DefinirDadosMsg()
{
    nfe::TConsStatServ c(VersaoServico, QStringLiteral("xmlns=\"") + NAME_SPACE_NFE + QLatin1Char('"'), QString(),
                         true);
    c.tpAmb = FPConfiguracoes->WebServices().Ambiente();
    c.cUF = FPConfiguracoes->WebServices().UFCodigo();
    ApplyWriterOptions(*FPConfiguracoes, c.Gerador.Opcoes);
    c.GerarXML();
    DadosMsg = c.Gerador.ArquivoFormatoXML;
}

void TNFeStatusServico::SetIntegratorParams()
{
    TNFeWebService::SetIntegratorParams();
    FPDFeOwner->Integrador()->SetParametro(QStringLiteral("versaoDados"),
                                           nfe::NFeVersionToText(ConfNFe().Geral().VersaoDF));
    NomeMetodoIntegrador(QStringLiteral("NfeStatusServico2Soap12"));
}

bool TNFeStatusServico::TratarResposta()
{
    ExtrairRetWS({"nfeStatusServicoNF2Result", "NfeStatusServicoNFResult", "nfeResultMsg"});
    nfe::TRetConsStatServ r{QString()};
    r.Leitor.Arquivo = RetWSParaLeitor();
    r.LerXml();
    versao = r.versao;
    tpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    cUF = r.cUF;
    dhRecbto = r.dhRecbto;
    const QString host = ConfNFe().Geral().HostSVRS.trimmed();
    // Corrects answers from the SVRS host whose time is an hour off. Dates count in days, so 1/24
    // is one hour: with the local clock at 14:00, an answer of 15:00 differs by 60 minutes and
    // becomes 14:00. A difference of 50.9 minutes is floored to 50 and left alone, as is any date
    // within the state's daylight saving time.
    if (!host.isEmpty() && URL.contains(host, Qt::CaseInsensitive) && r.dhRecbto != 0) {
        const double minutos = std::fabs(r.dhRecbto - rtl::Now()) * 24.0 * 60.0;
        if (std::floor(minutos) > 50 && !IsDaylightSavingTime(UFCodeToSigla(cUF), r.dhRecbto))
            dhRecbto = r.dhRecbto - 1.0 / 24.0;
    }
    TMed = r.tMed;
    dhRetorno = r.dhRetorno;
    xObs = r.xObs;
    Msg = xMotivo + QStringLiteral("\r\n") + xObs;
    TWebServicesConf& ws = FPConfiguracoes->WebServices();
    // Writes into the shared configuration, so later calls see the new wait. A TMed of 2 gives
    // 2000; a negative one is raised to 0 first, because the unsigned conversion would turn it
    // into a huge number.
    if (ws.AjustaAguardaConsultaRet) ws.AguardarConsultaRet = unsigned(qMax(TMed, 0)) * 1000u;
    return cStat == 107;
}

QString TNFeStatusServico::BuildLogText()
{
    return NFeLinhasLog({{"Versão Layout: %s ", versao},
                         {"Ambiente: %s", EnvironmentToCode(tpAmb)},
                         {"Versão Aplicativo: %s ", verAplic},
                         {"Status Código: %s", QString::number(cStat)},
                         {"Status Descrição: %s", xMotivo},
                         {"UF: %s", UFCodeToSigla(cUF)},
                         {"Recebimento: %s", NFeDataHoraLog(dhRecbto)},
                         {"Tempo Médio: %s", QString::number(TMed)},
                         {"Retorno: %s", NFeDataHoraLog(dhRetorno)},
                         {"Observação: %s", xObs}});
}

QString TNFeStatusServico::BuildErrorText(const std::exception&)
{
    return QStringLiteral("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.");
}

// ---- TNFeEnvioWebService --------------------------------------------------------------------

TNFeEnvioWebService::TNFeEnvioWebService(TRvdNFeBase* AOwner) : TNFeWebService(AOwner) { TNFeEnvioWebService::Clear(); }

// URLEnvio, SoapActionEnvio and XMLEnvio are the caller's input and are not reset here.
void TNFeEnvioWebService::Clear()
{
    TNFeWebService::Clear();
    FPStatus = stEnvioWebService;
    FVersao.clear();
    ArqEnv.clear();
    ArqResp.clear();
}

// No parameter lookup takes place, so VersaoServico is not filled; GerarVersaoDadosSoap is
// overridden to use FVersao instead.
void TNFeEnvioWebService::DefinirURL() { URL = URLEnvio; }

void TNFeEnvioWebService::DefinirServicoEAction()
{
    SoapAction = SoapActionEnvio;
    Servico = SoapActionEnvio;
}

// The caller's XML is sent unchanged. Its versao attribute is read here for GerarVersaoDadosSoap,
// so this step must come before the envelope is built.
void TNFeEnvioWebService::DefinirDadosMsg()
{
    TLeitor l;
    l.Grupo = XMLEnvio;
    FVersao = l.rAtributo(QStringLiteral("versao="));
    DadosMsg = XMLEnvio;
}

// No status code is examined: an answer whose Body passes CheckEmptyResponse counts as success,
// and interpreting RetWS is left to the caller.
bool TNFeEnvioWebService::TratarResposta()
{
    RetWS = NFeConteudoElemento(RetornoWS, QStringLiteral("Body"));
    CheckEmptyResponse();
    return true;
}

QString TNFeEnvioWebService::BuildErrorText(const std::exception&)
{
    return QStringLiteral("WebService: ") + Servico + QStringLiteral("\r\n- Inativo ou Inoperante tente novamente.");
}

QString TNFeEnvioWebService::GerarVersaoDadosSoap()
{
    return QStringLiteral("<versaoDados>") + FVersao + QStringLiteral("</versaoDados>");
}

// ---- TWebServices ---------------------------------------------------------------------------

TWebServices::TWebServices(TRvdNFeBase& ARvdNFe) : FRvdNFe(ARvdNFe)
{
    FStatusServico = std::make_unique<TNFeStatusServico>(&ARvdNFe);
    // Sending, result, receipt and query services get the same document list, so a protocol
    // applied by one is visible to the others. The component must already have its lists when this
    // constructor runs.
    FEnviar = std::make_unique<TNFeRecepcao>(&ARvdNFe, ARvdNFe.NotasFiscais());
    FRetorno = std::make_unique<TNFeRetRecepcao>(&ARvdNFe, ARvdNFe.NotasFiscais());
    FRecibo = std::make_unique<TNFeRecibo>(&ARvdNFe, ARvdNFe.NotasFiscais());
    FConsulta = std::make_unique<TNFeConsulta>(&ARvdNFe, ARvdNFe.NotasFiscais());
    FInutilizacao = std::make_unique<TNFeInutilizacao>(&ARvdNFe);
    FConsultaCadastro = std::make_unique<TNFeConsultaCadastro>(&ARvdNFe);
    FEnvEvento = std::make_unique<TNFeEnvEvento>(&ARvdNFe, ARvdNFe.EventoNFe());
    FAdministrarCSCNFCe = std::make_unique<TAdministrarCSCNFCe>(&ARvdNFe);
    FDistribuicaoDFe = std::make_unique<TDistribuicaoDFe>(&ARvdNFe);
    FEnvioWebService = std::make_unique<TNFeEnvioWebService>(&ARvdNFe);
}

TWebServices::~TWebServices() = default;

// Both services are cleared before the new settings go in, so nothing of an earlier batch remains.
// Failures are reported through GerarException with the service's message; the return value is
// never false.
bool TWebServices::Envia(const QString& ALote, bool ASincrono, bool AZipado)
{
    FEnviar->Clear();
    FRetorno->Clear();
    FEnviar->SetLote(ALote);
    FEnviar->Sincrono = ASincrono;
    FEnviar->Zipado = AZipado;
    if (!FEnviar->Executar()) FRvdNFe.GerarException(FEnviar->Msg);
    // An asynchronous batch always needs the second query. A synchronous one needs it only if the
    // service answered 103 with a receipt; with an empty receipt the first answer is final.
    if (!ASincrono || (!FEnviar->Recibo().isEmpty() && FEnviar->cStat == 103)) {
        FRetorno->SetRecibo(FEnviar->Recibo());
        if (!FRetorno->Executar()) FRvdNFe.GerarException(FRetorno->Msg);
    }
    return true;
}

} // namespace dfe
