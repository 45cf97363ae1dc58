// The base of the CT-e and MDF-e web-service calls.

#include "fiscal/cte_mdfe/RvdTransporteWebService.h"

#include "fiscal/cte_mdfe/CteMdfeXml.h"

namespace dfe {

// Gives the transport document calls their common steps: the component's status during a call, the
// service address, the version element and the reading of answers. Derived classes pass model,
// service name, version and status code to the constructor, then build DadosMsg and interpret the
// answer with the helpers here. ExtrairResposta leaves the answer in RetWS, and the status readers
// fill cStat, xMotivo and Msg, which callers use for their error texts. For events,
// MensagemDoEvento must run before RespostaDoEvento, which needs the signed text it produced.
TTransporteWebService::TTransporteWebService(TRvdDocTransporte& owner, const QString& modelo, const QString& servico,
                                             double versao, int status, const QString& nomeClasse)
    : TDFeWebService(&owner), FModelo(modelo), FServico(servico), FVersao(versao), FDono(owner), FStatus(status),
      FNomeClasse(nomeClasse)
{
    const bool mdfe = modelo == QLatin1String("MDFe");
    // Only MDF-e gets a header element name; other models leave it empty and use the CT-e body
    // element.
    HeaderElement = mdfe ? QStringLiteral("mdfeCabecMsg") : QString();
    BodyElement = mdfe ? QStringLiteral("mdfeDadosMsg") : QStringLiteral("cteDadosMsg");
}

void TTransporteWebService::InitService()
{
    // Drops the status of the previous call, as these objects are reused.
    cStat = 0;
    xMotivo.clear();
    FDono.MudaStatus(FStatus);
    try {
        TDFeWebService::InitService();
    } catch (...) {
        // If the start fails, the component goes back to 0, the idle status, before the error
        // travels on; otherwise it would go on showing a call in progress.
        FDono.MudaStatus(0);
        throw;
    }
}

void TTransporteWebService::FinishService() { FDono.MudaStatus(0); }

void TTransporteWebService::DefinirURL()
{
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    // Works on a copy, so FVersao keeps the version given to the constructor whatever the lookup
    // does with its argument.
    double versao = FVersao;
    const TWebServicesConf& ws = FPConfiguracoes->WebServices();
    FDono.LerServicoDeParams(FModelo, ws.UF(), ws.Ambiente(), FServico, versao, URL, Servico, SoapAction);
    // Always two decimals with a point: 3.0 becomes 3.00.
    VersaoServico = QString::number(versao, 'f', 2);
}

void TTransporteWebService::DefinirServicoEAction()
{
    const QString nome = FModelo + FServico;
    if (Servico.isEmpty()) Servico = WsdlPath() + nome;
    if (SoapAction.isEmpty()) SoapAction = Servico + QLatin1Char('/') + nome.left(1).toLower() + nome.mid(1);
}

QString TTransporteWebService::GerarVersaoDadosSoap()
{
    return QStringLiteral("<versaoDados>") + VersaoTexto() + QStringLiteral("</versaoDados>");
}

// Tries the names in order and keeps the first element found in RetornoWS; RetWS is empty if none
// matches.
QString TTransporteWebService::ExtrairResposta(std::initializer_list<const char*> nomes)
{
    RetWS.clear();
    for (const char* nome : nomes) {
        RetWS = CteMdfe::GrupoXml(RetornoWS, QLatin1String(nome));
        if (!RetWS.isEmpty()) break;
    }
    CheckEmptyResponse();
    return RetWS;
}

void TTransporteWebService::LerStatus(const QString& resposta)
{
    // The answer's own status comes before any protocol it carries.
    QString cabeca = resposta;
    const qsizetype prot = cabeca.indexOf(QStringLiteral("<prot"));
    // Without a protocol indexOf gives -1 and the whole answer is read. With one, an answer of
    // status 104 around a protocol of status 100 yields 104.
    if (prot > 0) cabeca.truncate(prot);
    // A missing or non-numeric code becomes 0, which matches no success code.
    cStat = CteMdfe::CampoXml(cabeca, QStringLiteral("cStat")).toInt();
    xMotivo = CteMdfe::CampoXml(cabeca, QStringLiteral("xMotivo"));
    Msg = xMotivo;
}

// The protocol and its number are cleared first and filled only if the answer has a readable
// protocol. cStat stays that of the answer itself and is not replaced by the protocol's.
void TTransporteWebService::LerConsulta(const char* resposta, const QString& prot, CteMdfe::TProtocolo& p,
                                        QString& protocolo)
{
    const QString ret = ExtrairResposta({resposta});
    LerStatus(ret);
    p = CteMdfe::TProtocolo();
    protocolo.clear();
    if (CteMdfe::LerProtocolo(CteMdfe::GrupoXml(ret, prot), p)) protocolo = p.nProt;
}

// Signs infEvento, then validates the signed text, so the schema check covers exactly what is
// sent. The signed XML also goes back through assinado, to be joined with the answer later.
void TTransporteWebService::MensagemDoEvento(const QString& xml, const QString& descricao, QString& assinado)
{
    const QString tag = QStringLiteral("evento") + FModelo;
    assinado = FDono.AssinarXml(xml, tag, QStringLiteral("infEvento"));
    FDono.ValidarXml(assinado, tag + QStringLiteral("_v") + VersaoTexto() + QStringLiteral(".xsd"),
                     QStringLiteral("Falha na validação dos dados do evento: ") + descricao);
    DadosMsg = SemDeclaracao(assinado);
}

bool TTransporteWebService::RespostaDoEvento(CteMdfe::TRetEvento& r, const QString& assinado, const QString& id,
                                             QString& arquivo)
{
    // constData() points into this array, so it needs a name that lives through the call below.
    const QByteArray elemento = (QStringLiteral("retEvento") + FModelo).toLatin1();
    const QString ret = ExtrairResposta({elemento.constData()});
    r = CteMdfe::TRetEvento();
    CteMdfe::LerRetEvento(ret, r);
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    Msg = r.xMotivo;
    // These three codes count as a registered event. With any other, nothing is saved and arquivo
    // keeps its value, while r and cStat hold the rejection.
    const bool ok = r.cStat == 134 || r.cStat == 135 || r.cStat == 136;
    if (ok) {
        const QString proc = CteMdfe::GerarProcEvento(assinado, ret, FModelo == QLatin1String("MDFe"));
        // The file name uses only the digits of the id, so a prefix of letters is dropped; for
        // MDF-e it ends in -procEventoMDFe.xml.
        arquivo = FDono.SalvarEm(
            FDono.PathEvento, CteMdfe::Digitos(id) + QStringLiteral("-procEvento") + FModelo + QStringLiteral(".xml"),
            proc);
    }
    return ok;
}

} // namespace dfe
