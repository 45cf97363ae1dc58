// The document distribution of the national environment (items decoded, named and saved) and
// the NFC-e CSC administration.

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/core/xml/dfeConsts.h"
#include "fiscal/core/xml/dfeLeitor.h"
#include "fiscal/nfe/webservices/RvdNFeWebServices.h"
#include "platform/rtl/DateUtils.h"

#include <QDir>
#include <QFileInfo>

namespace dfe {

namespace {

// Compares against ASCII '0' to '9', so digits of other scripts are refused too. The key's check
// digit is not verified here; length and characters are enough to make it fit for a file name.
bool DistSo44Digitos(const QString& chave)
{
    if (chave.size() != 44) return false;
    for (QChar c : chave)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The file stays directly inside its folder.
bool DistDentroDaPasta(const QString& pasta, const QString& nome)
{
    // Both paths are made absolute and cleaned as text, so the folder need not exist yet. For
    // folder /a/b, the name ".." resolves to /a, whose parent is not /a/b, and is refused.
    const QString base = QDir::cleanPath(QDir(pasta).absolutePath());
    const QString arquivo = QDir::cleanPath(QDir(base).absoluteFilePath(nome));
    // Both separators are refused on every platform, even where the path would resolve back
    // inside, as "x/../n.xml" would.
    return !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\')) &&
           QFileInfo(arquivo).absolutePath() == base;
}

QString DistErro(const QString& titulo)
{
    return titulo + QStringLiteral("\r\n- Inativo ou Inoperante tente novamente.");
}

} // namespace

// ---- TDistribuicaoDFe -----------------------------------------------------------------------

TDistribuicaoDFe::TDistribuicaoDFe(TRvdNFeBase* AOwner) : TNFeWebService(AOwner) { TDistribuicaoDFe::Clear(); }

TDistribuicaoDFe::~TDistribuicaoDFe() = default;

// Makes a new reader for each reading, so items of an earlier answer can't mix with the next one.
// The size limit has to be set before LerXml runs, which is why readers are made here and not
// inline.
std::unique_ptr<nfe::TRetDistDFeInt> TDistribuicaoDFe::NovoLeitor() const
{
    auto r = std::make_unique<nfe::TRetDistDFeInt>(QStringLiteral("NFe"));
    if (FPConfiguracoes) r->TamanhoMaximo = FPConfiguracoes->Arquivos().DownloadDFe.TamanhoMaximoDocumento;
    return r;
}

// The base runs first so that the values set here prevail. The query fields (cUFAutor, CNPJCPF,
// ultNSU, NSU, chNFe) are not touched by this body. Replacing the reader ends the life of the
// object behind any reference taken earlier from retDistDFeInt().
void TDistribuicaoDFe::Clear()
{
    TNFeWebService::Clear();
    FPStatus = stDistDFeInt;
    FPLayout = nfe::LayDistDFeInt;
    ArqEnv = QStringLiteral("con-dist-dfe");
    ArqResp = QStringLiteral("dist-dfe");
    BodyElement = QStringLiteral("nfeDistDFeInteresse");
    HeaderElement.clear();
    FLeituraFalhou = false;
    FretDistDFeInt = NovoLeitor();
    FListaArqs.clear();
}

void TDistribuicaoDFe::DefinirURL()
{
    VersaoServico.clear();
    URL.clear();
    double versao = nfe::NFeVersionToNumber(ConfNFe().Geral().VersaoDF);
    // The section is fixed to "AN" whatever the author's state; cUFAutor goes into the message and
    // plays no part in the address.
    FPDFeOwner->LerServicoDeParams(FPDFeOwner->GetNomeModeloDFe(), QStringLiteral("AN"),
                                   FPConfiguracoes->WebServices().Ambiente(),
                                   nfe::LayoutToServiceName(nfe::LayDistDFeInt), versao, URL, Servico, SoapAction);
    // Formatted after the lookup, from the same variable that was passed to it, with two decimals:
    // 1 gives "1.00". DefinirDadosMsg puts this text in the request, so the address must be
    // resolved first.
    VersaoServico = QString::number(versao, 'f', 2);
}

void TDistribuicaoDFe::DefinirServicoEAction()
{
    Servico = WsdlPath() + QStringLiteral("NFeDistribuicaoDFe");
    SoapAction = Servico + QStringLiteral("/nfeDistDFeInteresse");
}

void TDistribuicaoDFe::DefinirDadosMsg()
{
    nfe::TDistDFeInt d(VersaoServico, QStringLiteral("xmlns=\"") + NAME_SPACE_NFE + QLatin1Char('"'),
                       QStringLiteral("nfeDadosMsg"), QStringLiteral("consChNFe"), QStringLiteral("chNFe"), true);
    d.tpAmb = FPConfiguracoes->WebServices().Ambiente();
    d.cUFAutor = cUFAutor;
    d.CNPJCPF = CNPJCPF;
    d.ultNSU = ultNSU.trimmed();
    d.NSU = NSU.trimmed();
    d.Chave = chNFe.trimmed();
    // The writer options must be in place before GerarXML, which produces the text taken on the
    // next line.
    ApplyWriterOptions(*FPConfiguracoes, d.Gerador.Opcoes);
    d.GerarXML();
    DadosMsg = d.Gerador.ArquivoFormatoXML;
}

QString TDistribuicaoDFe::NomeDoItem(const nfe::TdocZipCollectionItem& item)
{
    // The names come from the authority's data: only a key of 44 digits, or the digits of an
    // event Id, make one.
    QString nome;
    bool valido = false;
    switch (item.schema) {
    case schresNFe:
        valido = DistSo44Digitos(item.resDFe.chDFe);
        nome = item.resDFe.chDFe + QStringLiteral("-resNFe.xml");
        break;
    case schresEvento:
        valido = DistSo44Digitos(item.resEvento.chDFe);
        // Type digits, key and two-digit sequence keep several events of one document apart: type
        // 110111 with sequence 1 gives 110111, the 44 digits, then 01 and the suffix.
        nome = NFeSoDigitosWs(EventTypeToCode(item.resEvento.tpEvento)) + item.resEvento.chDFe +
               ZeroPadInt(item.resEvento.nSeqEvento, 2) + QStringLiteral("-resEventoNFe.xml");
        break;
    case schprocNFe:
        valido = DistSo44Digitos(item.resDFe.chDFe);
        nome = item.resDFe.chDFe + QStringLiteral("-nfe.xml");
        break;
    case schprocEventoNFe: {
        // An event Id starts with letters, so just its digits are kept. Dropping the other
        // characters also removes path separators and dots.
        const QString digitos = NFeSoDigitosWs(item.procEvento.Id);
        valido = !digitos.isEmpty();
        nome = digitos + QStringLiteral("-procEventoNFe.xml");
        break;
    }
    // Other kinds leave here without a log line; the message below is for known kinds whose data
    // can't make a name.
    default: return QString();
    }
    if (!valido) {
        LogMessage(QStringLiteral("Documento NSU ") + item.NSU +
                       QStringLiteral(" da distribuição sem chave válida: não será gravado"),
                   false);
        return QString();
    }
    return nome;
}

QString TDistribuicaoDFe::PastaDoItem(const nfe::TdocZipCollectionItem& item) const
{
    TArquivosConfNFe& a = ConfNFe().Arquivos();
    rtl::TDateTime data = rtl::Now();
    // With EmissaoPathNFe the folder follows the item's own date instead of today: the first
    // non-zero one of summary, event summary and full event.
    if (a.EmissaoPathNFe) {
        data = item.resDFe.dhEmi;
        if (data == 0) data = item.resEvento.dhEvento;
        if (data == 0) data = item.procEvento.dhEvento;
    }
    switch (item.schema) {
    case schresEvento:
        return a.GetPathDownloadEvento(item.resEvento.tpEvento, item.resDFe.xNome, item.resEvento.CNPJCPF,
                                       item.resDFe.IE, data);
    case schprocEventoNFe:
        return a.GetPathDownloadEvento(item.procEvento.tpEvento, item.resDFe.xNome, item.procEvento.CNPJ,
                                       item.resDFe.IE, data);
    case schresNFe:
    case schprocNFe: return a.GetPathDownload(item.resDFe.xNome, item.resDFe.CNPJCPF, item.resDFe.IE, data);
    // Not reached from TratarResposta, since NomeDoItem gives these kinds no name and they are
    // skipped before a folder is asked for.
    default: return QString();
    }
}

bool TDistribuicaoDFe::TratarResposta()
{
    RetWS.clear();
    for (const char* nome : {"nfeDistDFeInteresseResult", "nfeResultMsg"}) {
        RetWS = NFeConteudoElemento(RetornoWS, QString::fromUtf8(nome));
        if (!RetWS.isEmpty()) break;
    }
    CheckEmptyResponse();

    // The whole answer is read (and every item decoded) before anything of it is written.
    FLeituraFalhou = true;
    FretDistDFeInt = NovoLeitor();
    FretDistDFeInt->Leitor.Arquivo = RetWS;
    FretDistDFeInt->LerXml();
    FLeituraFalhou = false;

    FListaArqs.clear();
    const TArquivosConfNFe& a = ConfNFe().Arquivos();
    for (const auto& item : FretDistDFeInt->docZip) {
        FNomeArq.clear();
        if (item->XML.isEmpty()) continue;
        FNomeArq = NomeDoItem(*item);
        if (FNomeArq.isEmpty()) continue;
        // Listed before the saving switches and the folder check, so ListaArqs can hold names of
        // items that were not written.
        FListaArqs << FNomeArq;
        if (!a.Salvar) continue;
        // Events need both Salvar and SalvarEvento; documents need Salvar alone.
        const bool evento = item->schema == schresEvento || item->schema == schprocEventoNFe;
        if (evento && !a.SalvarEvento) continue;
        const QString pasta = PastaDoItem(*item);
        if (!DistDentroDaPasta(pasta, FNomeArq)) {
            LogMessage(QStringLiteral("Nome de arquivo fora da pasta de download recusado: ") + FNomeArq, false);
            continue;
        }
        FPDFeOwner->Gravar(FNomeArq, item->XML, pasta, true);
    }

    // A second reading, now with entities decoded, supplies the public result, Msg and the log.
    // The items saved above came from the undecoded text, and pointers to them die with the first
    // reader.
    FretDistDFeInt = NovoLeitor();
    FretDistDFeInt->Leitor.Arquivo = DecodeXmlEntities(RetWS);
    FretDistDFeInt->LerXml();
    Msg = FretDistDFeInt->xMotivo;
    // Other codes return false, but files already written in the loop stay on disk.
    return FretDistDFeInt->cStat == 137 || FretDistDFeInt->cStat == 138;
}

void TDistribuicaoDFe::SaveResponseFiles()
{
    // An answer that could not be read whole leaves nothing on disk.
    if (!FLeituraFalhou) TNFeWebService::SaveResponseFiles();
}

QString TDistribuicaoDFe::BuildLogText()
{
    const nfe::TRetDistDFeInt& r = *FretDistDFeInt;
    return NFeLinhasLog({{"Versão Layout: %s ", r.versao},
                         {"Ambiente: %s ", EnvironmentToCode(r.tpAmb)},
                         {"Versão Aplicativo: %s ", r.verAplic},
                         {"Status Código: %s ", QString::number(r.cStat)},
                         {"Status Descrição: %s ", r.xMotivo},
                         {"Resposta: %s ", NFeDataHoraLog(r.dhResp)},
                         {"Último NSU: %s ", r.ultNSU},
                         {"Máximo NSU: %s ", r.maxNSU}});
}

// The exception is ignored, so this text carries no detail of the cause.
QString TDistribuicaoDFe::BuildErrorText(const std::exception&)
{
    return DistErro(QStringLiteral("WebService Distribuição de DFe:"));
}

// ---- TAdministrarCSCNFCe --------------------------------------------------------------------

TAdministrarCSCNFCe::TAdministrarCSCNFCe(TRvdNFeBase* AOwner) : TNFeWebService(AOwner) { TAdministrarCSCNFCe::Clear(); }

TAdministrarCSCNFCe::~TAdministrarCSCNFCe() = default;

void TAdministrarCSCNFCe::Clear()
{
    TNFeWebService::Clear();
    FPStatus = stAdmCSCNFCe;
    FPLayout = nfe::LayAdministrarCSCNFCe;
    ArqEnv = QStringLiteral("ped-csc");
    ArqResp = QStringLiteral("csc");
    FretAdmCSCNFCe = std::make_unique<nfe::TRetAdmCSCNFCe>();
}

// Masking sits in the override, so messages that reach it through the virtual call are covered
// without each caller having to remember it.
void TAdministrarCSCNFCe::LogMessage(const QString& text, bool show)
{
    TNFeWebService::LogMessage(nfe::MascararCodigosCsc(text), show);
}

void TAdministrarCSCNFCe::RaiseError(const QString& text, const std::exception* e)
{
    // The cause may carry the whole answer (an empty result, for one): it is masked as well.
    QString t = text;
    // The cause is joined to the text before masking and is not passed on to the base, which
    // therefore receives one already masked string.
    if (e) t += QStringLiteral("\r\n") + MensagemDe(*e);
    TNFeWebService::RaiseError(nfe::MascararCodigosCsc(t));
}

void TAdministrarCSCNFCe::DefinirServicoEAction()
{
    Servico = WsdlPath() + QStringLiteral("CscNFCe");
    SoapAction = Servico + QStringLiteral("/admCscNFCe");
}

void TAdministrarCSCNFCe::DefinirDadosMsg()
{
    nfe::TAdmCSCNFCe a;
    a.tpAmb = FPConfiguracoes->WebServices().Ambiente();
    a.raizCNPJ = RaizCNPJ;
    a.indOP = indOP;
    a.idCsc = idCsc;
    // The real code goes into DadosMsg, as the authority needs it; masking is applied where text
    // is logged, raised or saved.
    a.codigoCsc = codigoCsc;
    a.Versao = VersaoServico;
    ApplyWriterOptions(*FPConfiguracoes, a.Gerador.Opcoes);
    a.GerarXML();
    DadosMsg = a.Gerador.ArquivoFormatoXML;
}

// The base takes no text as argument, so the members are swapped for masked copies while it runs.
// They are put back on success and on exception alike; otherwise the masked code would remain in
// the request itself.
void TAdministrarCSCNFCe::SaveRequestFiles()
{
    const QString dados = DadosMsg;
    const QString envelope = EnvelopeSoap;
    DadosMsg = nfe::MascararCodigosCsc(dados);
    EnvelopeSoap = nfe::MascararCodigosCsc(envelope);
    try {
        TNFeWebService::SaveRequestFiles();
    } catch (...) {
        DadosMsg = dados;
        EnvelopeSoap = envelope;
        throw;
    }
    DadosMsg = dados;
    EnvelopeSoap = envelope;
}

// Same swap for the answer. RetWS must hold the real text again afterwards, because it is the
// source from which TratarResposta fills its reader.
void TAdministrarCSCNFCe::SaveResponseFiles()
{
    const QString ret = RetWS;
    const QString retorno = RetornoWS;
    RetWS = nfe::MascararCodigosCsc(ret);
    RetornoWS = nfe::MascararCodigosCsc(retorno);
    try {
        TNFeWebService::SaveResponseFiles();
    } catch (...) {
        RetWS = ret;
        RetornoWS = retorno;
        throw;
    }
    RetWS = ret;
    RetornoWS = retorno;
}

bool TAdministrarCSCNFCe::TratarResposta()
{
    ExtrairRetWS({"cscNFCeResult", "nfeResultMsg"});
    FretAdmCSCNFCe = std::make_unique<nfe::TRetAdmCSCNFCe>();
    FretAdmCSCNFCe->Leitor.Arquivo = RetWSParaLeitor();
    FretAdmCSCNFCe->LerXml();
    Msg = FretAdmCSCNFCe->xMotivo;
    // Both ends are included: 150 and 153 succeed, 149 and 154 fail. Msg is set either way, so the
    // authority's reason is kept on refusal.
    return FretAdmCSCNFCe->cStat >= 150 && FretAdmCSCNFCe->cStat <= 153;
}

// Holds just version, environment and status; the codes read from the answer are left out on
// purpose of the rule that they stay out of the log.
QString TAdministrarCSCNFCe::BuildLogText()
{
    const nfe::TRetAdmCSCNFCe& r = *FretAdmCSCNFCe;
    return NFeLinhasLog({{"Versão Layout: %s ", r.versao},
                         {"Ambiente: %s ", EnvironmentToCode(r.tpAmb)},
                         {"Status Código: %s ", QString::number(r.cStat)},
                         {"Status Descrição: %s ", r.xMotivo}});
}

QString TAdministrarCSCNFCe::BuildErrorText(const std::exception&)
{
    return DistErro(QStringLiteral("WebService Administrar CSC da NFC-e:"));
}

} // namespace dfe
