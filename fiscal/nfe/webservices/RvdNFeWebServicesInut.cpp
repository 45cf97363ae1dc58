// The number-range voiding call (signed request, processed voiding saved in the voiding folder)
// and the taxpayer registry consultation.

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/core/xml/dfeConsts.h"
#include "fiscal/nfe/messages/dfeInutNFe.h"
#include "fiscal/nfe/webservices/RvdNFeWebServices.h"
#include "platform/devices/RvdIntegrador.h"

namespace dfe {

// ---- TNFeInutilizacao -----------------------------------------------------------------------

TNFeInutilizacao::TNFeInutilizacao(TRvdNFeBase* AOwner) : TNFeWebService(AOwner) { TNFeInutilizacao::Clear(); }

// The base reset runs first so that the values set here are the ones that stand. The status,
// layout, file suffixes and answer fields are reset, while the inputs of a voiding (CNPJ, Ano,
// Modelo, Serie, the range, the justification) aren't touched here.
void TNFeInutilizacao::Clear()
{
    TNFeWebService::Clear();
    FPStatus = stNFeInutilizacao;
    FPLayout = nfe::LayNfeInutilizacao;
    ArqEnv = QStringLiteral("ped-inu");
    ArqResp = QStringLiteral("inu");
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    versao.clear();
    dhRecbto = 0;
    XML_ProcInutNFe.clear();
    // The environment and state start from the configuration; TratarResposta later overwrites both
    // with what the answer reports.
    if (FPConfiguracoes) {
        TpAmb = FPConfiguracoes->WebServices().Ambiente();
        cUF = FPConfiguracoes->WebServices().UFCodigo();
    }
}

// The length is counted after trimming, so padding with spaces doesn't help: "  erro de serie  "
// is 13 characters and goes to RaiseError, while 15 or more pass. Blank text gets its own message.
void TNFeInutilizacao::SetJustificativa(const QString& value)
{
    const QString texto = value.trimmed();
    FJustificativa = texto;
    if (texto.isEmpty())
        RaiseError(
            QStringLiteral("Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"));
    else if (texto.size() < 15)
        RaiseError(QStringLiteral("A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter "
                                  "no minimo 15 caracteres"));
}

// Finds the address by the model of this voiding, not by the component's own model name as the
// registry consultation does. VersaoServico is formatted after the lookup, with two decimals (4
// gives 4.00), and must be ready before DefinirDadosMsg, which writes it into the request;
// TratarResposta writes it into the processed voiding as well.
void TNFeInutilizacao::DefinirURL()
{
    VersaoServico.clear();
    URL.clear();
    bool ok = false;
    // An unknown model number stops the call here, before a service is looked up for it.
    const TdfeModeloDF modelo = nfe::CodeToModel(ok, QString::number(Modelo));
    if (!ok) throw ERvdNFeException(QStringLiteral("Modelo Inválido: ") + QString::number(Modelo));
    double numero = nfe::NFeVersionToNumber(ConfNFe().Geral().VersaoDF);
    FPDFeOwner->LerServicoDeParams(nfe::ModelToPrefix(modelo), FPConfiguracoes->WebServices().UF(),
                                   FPConfiguracoes->WebServices().Ambiente(),
                                   nfe::LayoutToServiceName(nfe::LayNfeInutilizacao), numero, URL, Servico, SoapAction);
    VersaoServico = QString::number(numero, 'f', 2);
}

// Runs on the Servico that DefinirURL may have filled. Layout 4.00 is settled by
// DefinirServicoPadrao; older layouts build the names by hand below.
void TNFeInutilizacao::DefinirServicoEAction()
{
    const TGeralConfNFe& g = ConfNFe().Geral();
    if (g.VersaoDF == ve400) {
        DefinirServicoPadrao(true, QString(), QStringLiteral("NFeInutilizacao4"), QStringLiteral("nfeInutilizacaoNF"));
        return;
    }
    // All four conditions must hold. State 29, model 55, layout 3.10 and normal emission keep a
    // Servico already found and add the operation to the action; the same state with model 65
    // takes the other branch.
    if (FPConfiguracoes->WebServices().UFCodigo() == 29 && Modelo == 55 && g.VersaoDF == ve310 &&
        g.FormaEmissao() == teNormal) {
        if (Servico.isEmpty()) Servico = WsdlPath() + QStringLiteral("NfeInutilizacao");
        SoapAction = Servico + QStringLiteral("/NfeInutilizacao");
    } else {
        // Here a Servico left by the lookup is replaced, and the action is the service name alone,
        // without an operation after it.
        Servico = WsdlPath() + QStringLiteral("NfeInutilizacao2");
        SoapAction = Servico;
    }
}

// Fills the writer from the configuration and the inputs, generates the XML, signs it, then keeps
// the ID. GerarXML has to come before the text and the ID are read from the writer.
void TNFeInutilizacao::DefinirDadosMsg()
{
    nfe::TinutNFe inut;
    ApplyWriterOptions(*FPConfiguracoes, inut.Gerador.Opcoes);
    inut.tpAmb = FPConfiguracoes->WebServices().Ambiente();
    inut.cUF = FPConfiguracoes->WebServices().UFCodigo();
    inut.ano = Ano;
    inut.CNPJ = CNPJ;
    inut.modelo = Modelo;
    inut.serie = Serie;
    inut.nNFIni = NumeroInicial;
    inut.nNFFin = NumeroFinal;
    inut.xJust = FJustificativa;
    inut.Versao = VersaoServico;
    inut.GerarXML();
    // The signature covers infInut inside inutNFe, so nothing in that element may be changed after
    // this step.
    SignMessage(XmlParaUTF8(inut.Gerador.ArquivoFormatoXML), QStringLiteral("inutNFe"), QStringLiteral("infInut"),
                QStringLiteral("Falha ao assinar Inutilização Nota Fiscal Eletrônica "));
    // The message goes inside the envelope and the processed voiding: no declaration of its own.
    DadosMsg = NFeSemDeclaracao(DadosMsg);
    // FilePrefix builds the file names from this ID, so saving the request or the answer depends
    // on it being set here.
    ID = inut.ID;
}

// The base parameters go first, then the layout version. The method name is the same for each
// layout version.
void TNFeInutilizacao::SetIntegratorParams()
{
    TNFeWebService::SetIntegratorParams();
    FPDFeOwner->Integrador()->SetParametro(QStringLiteral("versaoDados"),
                                           nfe::NFeVersionToText(ConfNFe().Geral().VersaoDF));
    NomeMetodoIntegrador(QStringLiteral("NfeInutilizacao2Soap12"));
}

// The folder gets the CNPJ of the voiding, not that of the configuration, and just when folders
// are separated by CNPJ; otherwise an empty text is passed.
QString TNFeInutilizacao::PastaInutilizacao() const
{
    TArquivosConfNFe& a = ConfNFe().Arquivos();
    return a.GetPathInu(a.SepararPorCNPJ ? CNPJ : QString());
}

// The digits of the ID name the request, the answer and the processed voiding alike, so the three
// files of one voiding sort together: digits-ped-inu.xml, digits-inu.xml and
// digits-procInutNFe.xml.
QString TNFeInutilizacao::FilePrefix() { return NFeSoDigitosWs(ID).trimmed(); }

void TNFeInutilizacao::SaveRequestFiles()
{
    TNFeWebService::SaveRequestFiles();
    // This copy in the voiding folder depends on Geral().Salvar, while the processed voiding in
    // TratarResposta depends on Arquivos().Salvar; the two switches are independent.
    if (FPConfiguracoes->Geral().Salvar)
        FPDFeOwner->Gravar(FilePrefix() + QLatin1Char('-') + ArqEnv + QStringLiteral(".xml"), DadosMsg,
                           PastaInutilizacao(), true);
}

void TNFeInutilizacao::SaveResponseFiles()
{
    TNFeWebService::SaveResponseFiles();
    // With no answer text there is nothing to keep, so no empty file is written.
    if (FPConfiguracoes->Geral().Salvar && !RetWS.isEmpty())
        FPDFeOwner->Gravar(FilePrefix() + QLatin1Char('-') + ArqResp + QStringLiteral(".xml"), RetWS,
                           PastaInutilizacao(), true);
}

// Takes the result out of the envelope, parses it, copies its fields to the members read by
// BuildLogText, and decides success. Msg receives the authority's reason, which Inutiliza passes
// on when the call fails.
bool TNFeInutilizacao::TratarResposta()
{
    // The result element is named differently from service to service, so the candidates are given
    // together.
    ExtrairRetWS({"nfeInutilizacaoNF2Result", "nfeInutilizacaoNFResult", "nfeResultMsg"});
    nfe::TRetInutNFe r;
    r.Leitor.Arquivo = RetWSParaLeitor();
    r.LerXml();
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    cUF = r.cUF;
    dhRecbto = r.dhRecbto;
    Protocolo = r.nProt;
    Msg = xMotivo;
    // DadosMsg and RetWS are joined as they stand under one root. An XML declaration may appear
    // just at the very start of a document, which is why DefinirDadosMsg took it off the request.
    if (cStat == 102 || cStat == 563) {
        XML_ProcInutNFe = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"") +
                          VersaoServico + QStringLiteral("\" xmlns=\"") + NAME_SPACE_NFE + QStringLiteral("\">") +
                          DadosMsg + RetWS + QStringLiteral("</ProcInutNFe>");
        QString pasta = PastaInutilizacao();
        // Either kind of slash counts as a finished folder, so none is doubled in NomeArquivo.
        // NomeArquivo is filled even when the next step doesn't save the file.
        if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\'))) pasta += QLatin1Char('/');
        const QString nome = FilePrefix() + QStringLiteral("-procInutNFe.xml");
        NomeArquivo = pasta + nome;
        if (ConfNFe().Arquivos().Salvar) FPDFeOwner->Gravar(nome, XML_ProcInutNFe, PastaInutilizacao(), true);
    }
    // A range voided before is kept on file, but the call still fails with its reason.
    return cStat == 102;
}

// Uses the members filled by TratarResposta; before an answer has been read they hold the values
// from Clear.
QString TNFeInutilizacao::BuildLogText()
{
    return NFeLinhasLog({{"Versão Layout: %s ", versao},
                         {"Ambiente: %s ", EnvironmentToCode(TpAmb)},
                         {"Versão Aplicativo: %s ", verAplic},
                         {"Status Código: %s ", QString::number(cStat)},
                         {"Status Descrição: %s ", xMotivo},
                         {"UF: %s ", UFCodeToSigla(cUF)},
                         {"Recebimento: %s ", NFeDataHoraLog(dhRecbto)}});
}

// ---- TNFeConsultaCadastro -------------------------------------------------------------------

TNFeConsultaCadastro::TNFeConsultaCadastro(TRvdNFeBase* AOwner) : TNFeWebService(AOwner)
{
    // The class name is spelled out because a virtual call made during construction doesn't reach
    // a derived class anyway.
    TNFeConsultaCadastro::Clear();
}

// Defined here, where nfe::TRetConsCad is a complete type, as the unique_ptr needs to delete it.
TNFeConsultaCadastro::~TNFeConsultaCadastro() = default;

// Leaves a fresh, empty result object behind, so BuildLogText can dereference FRetConsCad before
// an answer arrives. UF and the three search keys aren't reset here.
void TNFeConsultaCadastro::Clear()
{
    TNFeWebService::Clear();
    FPStatus = stNFeCadastro;
    FPLayout = nfe::LayNfeCadastro;
    ArqEnv = QStringLiteral("ped-cad");
    ArqResp = QStringLiteral("cad");
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    versao.clear();
    DhCons = 0;
    if (FPConfiguracoes) cUF = FPConfiguracoes->WebServices().UFCodigo();
    FRetConsCad = std::make_unique<nfe::TRetConsCad>();
}

// IE, CNPJ and CPF exclude one another: a filled value clears the other two, so the last one set
// is the one searched for. An empty value clears just itself: SetIE with "123" followed by SetCNPJ
// with an empty text still searches by IE.
void TNFeConsultaCadastro::SetIE(const QString& value)
{
    FIE = value;
    if (!value.isEmpty()) {
        FCNPJ.clear();
        FCPF.clear();
    }
}

void TNFeConsultaCadastro::SetCNPJ(const QString& value)
{
    FCNPJ = value;
    if (!value.isEmpty()) {
        FIE.clear();
        FCPF.clear();
    }
}

void TNFeConsultaCadastro::SetCPF(const QString& value)
{
    FCPF = value;
    if (!value.isEmpty()) {
        FIE.clear();
        FCNPJ.clear();
    }
}

// Case is ignored, so "mt" counts too. The answer depends on UF as it is at that moment, and it
// steers both the body element and the extra wrapper in DefinirDadosMsg.
bool TNFeConsultaCadastro::MT400() const
{
    return ConfNFe().Geral().VersaoDF == ve400 && UF.toUpper() == QStringLiteral("MT");
}

void TNFeConsultaCadastro::InitService()
{
    TNFeWebService::InitService();
    // The element is remembered after the base has set itself up and put back by FinishService, so
    // a later consultation of another state doesn't inherit "consultaCadastro".
    FOldBodyElement = BodyElement;
    if (MT400()) BodyElement = QStringLiteral("consultaCadastro");
}

void TNFeConsultaCadastro::FinishService()
{
    TNFeWebService::FinishService();
    BodyElement = FOldBodyElement;
}

void TNFeConsultaCadastro::DefinirURL()
{
    VersaoServico.clear();
    URL.clear();
    // A missing UF is filled in the field itself, not in a local copy, because DefinirDadosMsg and
    // BuildUfElement read it later. It therefore stays for the next consultation unless the caller
    // sets another.
    if (UF.isEmpty()) UF = FPConfiguracoes->WebServices().UF();
    double numero = nfe::NFeVersionToNumber(ConfNFe().Geral().VersaoDF);
    FPDFeOwner->LerServicoDeParams(FPDFeOwner->GetNomeModeloDFe(), UF, FPConfiguracoes->WebServices().Ambiente(),
                                   nfe::LayoutToServiceName(nfe::LayNfeCadastro), numero, URL, Servico, SoapAction);
    VersaoServico = QString::number(numero, 'f', 2);
}

void TNFeConsultaCadastro::DefinirServicoEAction()
{
    // The comparison relies on the version constants being declared in ascending order.
    if (ConfNFe().Geral().VersaoDF < ve400)
        DefinirServicoPadrao(false, QStringLiteral("CadConsultaCadastro2"), QString(), QString());
    else
        DefinirServicoPadrao(true, QString(), QStringLiteral("CadConsultaCadastro4"),
                             QStringLiteral("consultaCadastro"));
}

// Unlike a voiding, this request isn't signed: the writer's text becomes DadosMsg directly.
void TNFeConsultaCadastro::DefinirDadosMsg()
{
    nfe::TConsCad c;
    c.UF = UF;
    c.IE = FIE;
    c.CNPJ = FCNPJ;
    c.CPF = FCPF;
    // MT gets version 2.00 in the message whatever layout is configured; the other states get the
    // version found by DefinirURL.
    c.Versao = UF.toUpper() == QStringLiteral("MT") ? QStringLiteral("2.00") : VersaoServico;
    ApplyWriterOptions(*FPConfiguracoes, c.Gerador.Opcoes);
    c.GerarXML();
    DadosMsg = c.Gerador.ArquivoFormatoXML;
    if (MT400()) DadosMsg = QStringLiteral("<nfeDadosMsg>") + DadosMsg + QStringLiteral("</nfeDadosMsg>");
}

void TNFeConsultaCadastro::SetIntegratorParams()
{
    TNFeWebService::SetIntegratorParams();
    FPDFeOwner->Integrador()->SetParametro(QStringLiteral("versaoDados"),
                                           nfe::NFeVersionToText(ConfNFe().Geral().VersaoDF));
    NomeMetodoIntegrador(QStringLiteral("CadConsultaCadastro2Soap12"));
}

// Status 111 and 112 are the two that count as success; any other makes the call fail with xMotivo
// as its message.
bool TNFeConsultaCadastro::TratarResposta()
{
    ExtrairRetWS({"consultaCadastro2Result", "nfeResultMsg", "consultaCadastro4Result"});
    // A new object for each answer keeps entries of an earlier consultation from mixing with this
    // one.
    FRetConsCad = std::make_unique<nfe::TRetConsCad>();
    FRetConsCad->Leitor.Arquivo = RetWSParaLeitor();
    FRetConsCad->LerXML();
    const nfe::TRetConsCad& r = *FRetConsCad;
    versao = r.versao;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    DhCons = r.dhCons;
    cUF = r.cUF;
    Msg = xMotivo;
    return cStat == 111 || cStat == 112;
}

QString TNFeConsultaCadastro::BuildLogText()
{
    const nfe::TRetConsCad& r = *FRetConsCad;
    return NFeLinhasLog({{"Versão Layout: %s ", r.versao},
                         {"Versão Aplicativo: %s ", r.verAplic},
                         {"Status Código: %s ", QString::number(r.cStat)},
                         {"Status Descrição: %s ", r.xMotivo},
                         {"UF: %s ", UFCodeToSigla(r.cUF)},
                         {"Consulta: %s ", NFeDataHoraLog(r.dhCons, false)}});
}

// The code comes from the state being consulted, which may differ from the configured state held
// in cUF at the start.
QString TNFeConsultaCadastro::BuildUfElement()
{
    return QStringLiteral("<cUF>") + QString::number(UFSiglaToCode(UF)) + QStringLiteral("</cUF>");
}

// ---- TWebServices.Inutiliza -----------------------------------------------------------------

void TWebServices::Inutiliza(const QString& CNPJ, const QString& AJustificativa, int Ano, int Modelo, int Serie,
                             int NumeroInicial, int NumeroFinal)
{
    // Punctuation is dropped before the check, and the digits alone go into the request and the
    // folder name.
    const QString digitos = NFeSoDigitosWs(CNPJ);
    if (!IsValidCpfOrCnpj(digitos))
        throw ERvdNFeException(QStringLiteral("CNPJ: ") + digitos + QStringLiteral(", inválido."));
    TNFeInutilizacao& i = *FInutilizacao;
    i.CNPJ = digitos;
    i.Modelo = Modelo;
    i.Serie = Serie;
    i.Ano = Ano;
    i.NumeroInicial = NumeroInicial;
    i.NumeroFinal = NumeroFinal;
    // The inputs are all in place before Executar, which builds the message from them. On failure
    // Msg carries the reason, also for status 563, where the processed voiding has been stored all
    // the same.
    i.SetJustificativa(AJustificativa);
    if (!i.Executar()) FRvdNFe.GerarException(i.Msg);
}

} // namespace dfe
