// Authorisation (batch and receipt) and protocol consultation.

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/core/xml/dfeConsts.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/webservices/RvdNFeWebServices.h"
#include "platform/devices/RvdIntegrador.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdCompress.h"
#include "platform/rvd/RvdUtil.h"

#include <QThread>

namespace dfe {

namespace {

// Compares the digits of the key with NumID and hands back the first match, so a duplicate further
// on is not reached. The pointer refers to the entry inside the collection, and it is null when
// nothing matches, which each caller has to test.
NotaFiscal* NotaDaChave(TNotasFiscais& notas, const QString& chave)
{
    const QString digitos = NFeSoDigitosWs(chave);
    for (int i = 0; i < notas.Count(); ++i)
        if (notas.Items(i).NumID() == digitos) return &notas.Items(i);
    return nullptr;
}

} // namespace

// ---- TNFeRecepcao ---------------------------------------------------------------------------

TNFeRecepcao::TNFeRecepcao(TRvdNFeBase* AOwner, TNotasFiscais& ANotasFiscais)
    : TNFeWebService(AOwner), FNotasFiscais(ANotasFiscais)
{
    // Sets the defaults and creates both answer objects, so the reading and log methods can
    // dereference them without a null check.
    TNFeRecepcao::Clear();
}

TNFeRecepcao::~TNFeRecepcao() = default;

void TNFeRecepcao::Clear()
{
    TNFeWebService::Clear();
    // These values come after the base Clear so that they replace whatever it set. The layout here
    // is only a starting value: DefinirServicoEAction compares it with LayNfeAutorizacao to choose
    // the service.
    FPStatus = stNFeRecepcao;
    FPLayout = nfe::LayNfeRecepcao;
    ArqEnv = QStringLiteral("env-lot");
    ArqResp = QStringLiteral("rec");
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    dhRecbto = 0;
    TMed = 0;
    FRecibo.clear();
    // Without a configuration the environment and state simply keep what the base Clear left in
    // them.
    if (FPConfiguracoes) {
        TpAmb = FPConfiguracoes->WebServices().Ambiente();
        cUF = FPConfiguracoes->WebServices().UFCodigo();
    }
    // New objects rather than emptied ones, so no field of an earlier answer can show up in the
    // next reading or log.
    FRetEnvNFe = std::make_unique<nfe::TretEnvNFe>();
    FRetConsSitNFe = std::make_unique<nfe::TRetConsSitNFe>();
}

void TNFeRecepcao::InitService()
{
    // The version is taken from the documents before the base InitService runs, so whatever runs
    // from there on already sees it. The header test below depends on it too.
    FVersaoDF = VersaoDocumentos(FNotasFiscais);
    TNFeWebService::InitService();
    // The header follows the documents' version, not the configured one.
    HeaderElement = FVersaoDF < ve400 ? HeaderElementSalvo() : QString();
}

void TNFeRecepcao::DefinirURL()
{
    DefinirURLDocumentos(FNotasFiscais, FVersaoDF, TpAmb, nfe::LayNfeAutorizacao, nfe::LayNfeRecepcao);
}

void TNFeRecepcao::DefinirServicoEAction()
{
    // Three cases: any layout but authorisation uses NfeRecepcao2, authorisation below 4.00 uses
    // NfeAutorizacao, and from 4.00 on NFeAutorizacao4 is called with its own operation name. The
    // layout and FVersaoDF must therefore be settled before this runs.
    if (FPLayout != nfe::LayNfeAutorizacao)
        DefinirServicoPadrao(false, QStringLiteral("NfeRecepcao2"), QString(), QString());
    else if (FVersaoDF < ve400) DefinirServicoPadrao(false, QStringLiteral("NfeAutorizacao"), QString(), QString());
    else DefinirServicoPadrao(true, QString(), QStringLiteral("NFeAutorizacao4"), QStringLiteral("nfeAutorizacaoLote"));
    // The suffix is added to the action chosen just above, so this step has to stay last. From
    // 4.00 on, an action ending in nfeAutorizacaoLote becomes nfeAutorizacaoLoteZIP; the body
    // element changes along with it because the content is then compressed.
    if (Zipado) {
        SoapAction += FVersaoDF < ve400 ? QStringLiteral("LoteZip") : QStringLiteral("ZIP");
        BodyElement = QStringLiteral("nfeDadosMsgZip");
    } else BodyElement = QStringLiteral("nfeDadosMsg");
}

void TNFeRecepcao::DefinirDadosMsg()
{
    QString indSinc;
    // One of the three conditions is enough to write indSinc, with 1 or 0 according to Sincrono.
    // When none holds, for example a 3.00 batch of another model on the reception layout, the
    // element is left out altogether rather than sent as 0.
    if (FPLayout == nfe::LayNfeAutorizacao || ConfNFe().Geral().ModeloDF() == moNFCe || FVersaoDF > ve300)
        indSinc = QStringLiteral("<indSinc>") + (Sincrono ? QStringLiteral("1") : QStringLiteral("0")) +
                  QStringLiteral("</indSinc>");
    QString documentos;
    for (int i = 0; i < FNotasFiscais.Count(); ++i) {
        // The signed text is cut out, not generated again, because a change inside the signed
        // content would invalidate the signature.
        const QString xml = FNotasFiscais.Items(i).XMLAssinado();
        // The search is case-sensitive, so an outer nfeProc element is passed over, and an XML
        // declaration before the document is dropped with it. The tag is matched without its
        // closing bracket so that attributes such as xmlns stay in the copy.
        const qsizetype de = xml.indexOf(QStringLiteral("<NFe"));
        const qsizetype ate = de < 0 ? -1 : xml.indexOf(QStringLiteral("</NFe>"), de);
        // A document without both tags is left out of the batch, and the loop goes on with the
        // others.
        if (de < 0 || ate < 0) continue;
        documentos += QStringLiteral("<NFe") + xml.mid(de + 4, ate - de - 4) + QStringLiteral("</NFe>");
    }
    DadosMsg = QStringLiteral("<enviNFe xmlns=\"") + NAME_SPACE_NFE + QStringLiteral("\" versao=\"") + VersaoServico +
               QStringLiteral("\"><idLote>") + FLote + QStringLiteral("</idLote>") + indSinc + documentos +
               QStringLiteral("</enviNFe>");
    // Compression works on the UTF-8 bytes, and Base64 turns the result back into text that can
    // sit inside an XML element. Since this comes before the size test, a zipped batch is measured
    // in its encoded form.
    if (Zipado) DadosMsg = rvd::EncodeBase64(rvd::GZipCompress(DadosMsg.toUtf8()));
    // The limit is 500 x 1024, and a message of exactly 512000 characters still passes. One of
    // 614400 is refused and reported as 600 Kbytes.
    if (DadosMsg.size() > 512000)
        RaiseError(QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ") +
                   QString::number(DadosMsg.size() / 1024) + QStringLiteral(" Kbytes"));
    // Drops the receipt of an earlier sending, so it cannot be taken for the answer to this batch.
    FRecibo.clear();
}

void TNFeRecepcao::SetIntegratorParams()
{
    TNFeWebService::SetIntegratorParams();
    // The first document stands for the whole batch here; an empty batch adds no document
    // parameters.
    if (FNotasFiscais.Count() > 0) ParametrosDocumentoIntegrador(FNotasFiscais.Items(0));
    NomeMetodoIntegrador(QStringLiteral("NfeAutorizacaoLote12"));
}

bool TNFeRecepcao::LeituraSincrona() const
{
    // Tells which of the two answer objects is in use. TratarResposta fills one by this test and
    // BuildLogText reads by the same test, so the two must not drift apart. A 3.00 batch that is
    // not NFC-e is read as asynchronous even with Sincrono set.
    return (ConfNFe().Geral().ModeloDF() == moNFCe || FVersaoDF >= ve310) && Sincrono;
}

bool TNFeRecepcao::TratarResposta()
{
    // The candidates cover the result element names of the different services and versions, zipped
    // or not, that DefinirServicoEAction can select.
    ExtrairRetWS({"nfeAutorizacaoLoteResult", "nfeAutorizacaoResult", "nfeAutorizacaoLoteZipResult", "nfeResultMsg",
                  "nfeResultMsgZip", "nfeRecepcaoLote2Result"});
    if (!LeituraSincrona()) {
        nfe::TretEnvNFe& r = *FRetEnvNFe;
        r.Leitor.Arquivo = RetWSParaLeitor();
        r.LerXml();
        versao = r.versao;
        TpAmb = r.tpAmb;
        verAplic = r.verAplic;
        cStat = r.cStat;
        xMotivo = r.xMotivo;
        cUF = r.cUF;
        dhRecbto = r.infRec.dhRecbto;
        TMed = r.infRec.tMed;
        Msg = xMotivo;
        // The receipt number is what an asynchronous sending yields: the documents' own results
        // come later, through a receipt query.
        FRecibo = r.infRec.nRec;
        // 103 means that the batch was received, not that any document was authorised.
        return cStat == 103;
    }

    // A synchronous answer already carries the protocol. Its root element is renamed to
    // retConsSitNFe so that the reader of the consultation answer can parse it; replacing each
    // occurrence changes the opening and the closing tag alike.
    QString texto = RetWSParaLeitor();
    if (texto.contains(QStringLiteral("retEnviNFe"), Qt::CaseInsensitive))
        texto.replace(QStringLiteral("retEnviNFe"), QStringLiteral("retConsSitNFe"), Qt::CaseInsensitive);
    else if (texto.contains(QStringLiteral("retConsReciNFe"), Qt::CaseInsensitive))
        texto.replace(QStringLiteral("retConsReciNFe"), QStringLiteral("retConsSitNFe"), Qt::CaseInsensitive);
    nfe::TRetConsSitNFe& r = *FRetConsSitNFe;
    r.Leitor.Arquivo = texto;
    r.LerXml();
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cUF = r.cUF;
    FRecibo = r.nRec;
    // The protocol's status wins over that of the batch: batch 104 with protocol 100 gives 100.
    // When the batch is refused and there is no protocol, its status is 0 and the batch's own code
    // is kept. The description is chosen separately, by whether the protocol's text is empty.
    cStat = r.protNFe.cStat > 0 ? r.protNFe.cStat : r.cStat;
    xMotivo = !r.protNFe.xMotivo.isEmpty() ? r.protNFe.xMotivo : r.xMotivo;
    Msg = xMotivo;
    // This tests r.cStat and not the member cStat, which may already hold the protocol's status.
    // Both levels must succeed: the batch processed (104) and the protocol in a processed state.
    const bool resultado = r.cStat == 104 && TRvdNFeBase::CstatProcessado(r.protNFe.cStat);
    if (resultado) {
        // An answer for a key that is not in the collection changes no document, yet the method
        // still returns success.
        if (NotaFiscal* nota = NotaDaChave(FNotasFiscais, r.protNFe.chNFe)) {
            nfe::TProcNFe prot;
            nfe::CopiarProtocolo(r.protNFe, prot);
            // Environment and application version are set after the copy, so the values from the
            // head of the answer prevail over those of the protocol.
            prot.tpAmb = r.tpAmb;
            prot.verAplic = r.verAplic;
            AplicarProtocolo(*nota, prot, r.XMLprotNFe);
        }
    }
    return resultado;
}

QString TNFeRecepcao::BuildLogText()
{
    if (!LeituraSincrona()) {
        const nfe::TretEnvNFe& r = *FRetEnvNFe;
        return NFeLinhasLog({{"Versão Layout: %s ", r.versao},
                             {"Ambiente: %s ", EnvironmentToCode(r.tpAmb)},
                             {"Versão Aplicativo: %s ", r.verAplic},
                             {"Status Código: %s ", QString::number(r.cStat)},
                             {"Status Descrição: %s ", r.xMotivo},
                             {"UF: %s ", UFCodeToSigla(r.cUF)},
                             {"Recibo: %s ", r.infRec.nRec},
                             {"Recebimento: %s ", NFeDataHoraLog(r.infRec.dhRecbto)},
                             {"Tempo Médio: %s ", QString::number(r.infRec.tMed)}});
    }
    const nfe::TRetConsSitNFe& r = *FRetConsSitNFe;
    return NFeLinhasLog({{"Versão Layout: %s ", r.versao},
                         {"Ambiente: %s ", EnvironmentToCode(r.tpAmb)},
                         {"Versão Aplicativo: %s ", r.verAplic},
                         {"Status Código: %s ", QString::number(r.protNFe.cStat)},
                         {"Status Descrição: %s ", r.protNFe.xMotivo},
                         {"UF: %s ", UFCodeToSigla(r.cUF)},
                         {"dhRecbto: %s ", NFeDataHoraLog(r.dhRecbto, false)},
                         {"chNFe: %s ", r.chNfe}});
}

// Besides returning the name, this changes ArqResp for synchronous sendings, so it has to be
// called before ArqResp is used to build a file name. With a receipt the pair is the receipt and
// pro-rec, without one the batch number and pro-lot; an asynchronous sending leaves ArqResp alone.
QString TNFeRecepcao::FilePrefix()
{
    if (!Sincrono) return Lote();
    if (!Recibo().isEmpty()) {
        ArqResp = QStringLiteral("pro-rec");
        return Recibo();
    }
    ArqResp = QStringLiteral("pro-lot");
    return Lote();
}

// ---- Receipt calls --------------------------------------------------------------------------

TNFeReciboBase::TNFeReciboBase(TRvdNFeBase* AOwner, TNotasFiscais& ANotasFiscais, TStatusRvdNFe status)
    : TNFeWebService(AOwner), FNotasFiscais(ANotasFiscais)
{
    // The status has to be stored before Clear, which saves and restores it. The call is to this
    // class's own Clear, since a derived override cannot run while the base is being constructed.
    FPStatus = status;
    TNFeReciboBase::Clear();
}

TNFeReciboBase::~TNFeReciboBase() = default;

void TNFeReciboBase::Clear()
{
    // The status belongs to the concrete receipt call, so it is carried across the base Clear.
    const TStatusRvdNFe status = FPStatus;
    TNFeWebService::Clear();
    FPStatus = status;
    FPLayout = nfe::LayNfeRetRecepcao;
    ArqEnv = QStringLiteral("ped-rec");
    ArqResp = QStringLiteral("pro-rec");
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    cMsg = 0;
    xMsg.clear();
    if (FPConfiguracoes) {
        TpAmb = FPConfiguracoes->WebServices().Ambiente();
        cUF = FPConfiguracoes->WebServices().UFCodigo();
    }
    // This discards the previous answer with its protocols. A derived Clear that still needs them
    // has to read them before calling this one.
    FNFeRetorno = std::make_unique<nfe::TRetConsReciDFe>(QStringLiteral("NFe"));
}

void TNFeReciboBase::InitService()
{
    // As in the sending, the version comes from the documents and is known before the base class
    // prepares the call.
    FVersaoDF = VersaoDocumentos(FNotasFiscais);
    TNFeWebService::InitService();
    HeaderElement = FVersaoDF < ve400 ? HeaderElementSalvo() : QString();
}

void TNFeReciboBase::DefinirURL()
{
    DefinirURLDocumentos(FNotasFiscais, FVersaoDF, TpAmb, nfe::LayNfeRetAutorizacao, nfe::LayNfeRetRecepcao);
}

void TNFeReciboBase::DefinirServicoEAction()
{
    // The same three-way choice as for the sending, with the query services in place of the
    // authorisation ones.
    if (FPLayout != nfe::LayNfeRetAutorizacao)
        DefinirServicoPadrao(false, QStringLiteral("NfeRetRecepcao2"), QString(), QString());
    else if (FVersaoDF < ve400) DefinirServicoPadrao(false, QStringLiteral("NfeRetAutorizacao"), QString(), QString());
    else
        DefinirServicoPadrao(true, QString(), QStringLiteral("NFeRetAutorizacao4"),
                             QStringLiteral("nfeRetAutorizacaoLote"));
}

void TNFeReciboBase::DefinirDadosMsg()
{
    // The query carries only the environment and the receipt number, not the documents. The
    // version comes from VersaoServico, and the writer options have to be applied before the XML
    // is generated.
    nfe::TConsReciDFe c(VersaoServico, QStringLiteral("NFe"),
                        QStringLiteral("xmlns=\"") + NAME_SPACE_NFE + QLatin1Char('"'));
    c.tpAmb = TpAmb;
    c.nRec = Recibo();
    ApplyWriterOptions(*FPConfiguracoes, c.Gerador.Opcoes);
    c.GerarXML();
    DadosMsg = c.Gerador.ArquivoFormatoXML;
}

void TNFeReciboBase::SetIntegratorParams()
{
    TNFeWebService::SetIntegratorParams();
    FPDFeOwner->Integrador()->SetParametro(QStringLiteral("versaoDados"),
                                           nfe::NFeVersionToText(ConfNFe().Geral().VersaoDF));
    NomeMetodoIntegrador(QStringLiteral("NfeRetAutorizacaoLote12"));
}

// Reads the answer and copies its head into the members, without judging it: the result is true
// for every status. The two derived classes decide from cStat afterwards, one looking for 105 and
// the other for 104.
bool TNFeReciboBase::TratarRespostaRecibo()
{
    ExtrairRetWS({"nfeRetAutorizacaoResult", "nfeRetAutorizacaoLoteResult", "nfeResultMsg", "nfeRetRecepcao2Result"});
    nfe::TRetConsReciDFe& r = *FNFeRetorno;
    r.Leitor.Arquivo = RetWSParaLeitor();
    r.LerXML();
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    cUF = r.cUF;
    xMotivo = r.xMotivo;
    cMsg = r.cMsg;
    xMsg = r.xMsg;
    Msg = xMotivo;
    return true;
}

// The order of the lines matters, because TNFeRecibo keeps the first seven and so cuts cMsg and
// xMsg.
QString TNFeReciboBase::BuildLogText()
{
    return NFeLinhasLog({{"Versão Layout: %s ", versao},
                         {"Ambiente: %s ", EnvironmentToCode(TpAmb)},
                         {"Versão Aplicativo: %s ", verAplic},
                         {"Recibo: %s ", Recibo()},
                         {"Status Código: %s ", QString::number(cStat)},
                         {"Status Descrição: %s ", xMotivo},
                         {"UF: %s ", UFCodeToSigla(cUF)},
                         {"cMsg: %s ", QString::number(cMsg)},
                         {"xMsg: %s ", xMsg}});
}

TNFeRetRecepcao::TNFeRetRecepcao(TRvdNFeBase* AOwner, TNotasFiscais& ANotasFiscais)
    : TNFeReciboBase(AOwner, ANotasFiscais, stNFeRetRecepcao)
{
    // The wait is held as a callable and can be replaced. This default blocks the calling thread
    // for the given milliseconds.
    Pausa = [](unsigned ms) { QThread::msleep(ms); };
}

void TNFeRetRecepcao::Clear()
{
    // The documents named by the previous answer lose the protocol it gave them.
    if (FNFeRetorno) {
        for (const auto& prot : FNFeRetorno->ProtDFe) {
            const QString chave = NFeSoDigitosWs(prot->chDFe);
            for (int i = 0; i < FNotasFiscais.Count(); ++i) {
                NotaFiscal& nota = FNotasFiscais.Items(i);
                // There is no break after a match, so if two entries share a key both lose the
                // protocol.
                if (nota.NumID() != chave) continue;
                // A reference into the document, so the fields are reset in place.
                nfe::TProcNFe& p = nota.NFe().procNFe;
                p.verAplic.clear();
                p.chNFe.clear();
                p.dhRecbto = 0;
                p.nProt.clear();
                p.digVal.clear();
                p.cStat = 0;
                p.xMotivo.clear();
                p.cMsg = 0;
                p.xMsg.clear();
            }
        }
    }
    // Only now may the base Clear run, because it replaces the answer whose keys the loop above
    // has just used.
    TNFeReciboBase::Clear();
    FPStatus = stNFeRetRecepcao;
    Protocolo.clear();
    ChaveNFe.clear();
}

// Repeats the receipt query while the batch is still being processed, then spreads the protocols
// over the documents. The result tells whether at least one document is confirmed, not merely
// whether the query worked.
bool TNFeRetRecepcao::Executar()
{
    const TWebServicesConf& ws = FPConfiguracoes->WebServices();
    RvdNFe().SetStatus(stNFeRetRecepcao);
    try {
        if (ws.AguardarConsultaRet > 0) Pausa(ws.AguardarConsultaRet);
        // Settings below 1000 ms are raised to one second, so the loop never queries without a
        // pause.
        const unsigned intervalo = qMax(ws.IntervaloTentativas(), 1000u);
        int pausas = 0;
        // Here true means "ask again", since TratarResposta returns true for 105. The query comes
        // before the count is tested, so there is one query more than pauses: with 3 attempts, up
        // to 4 queries and 3 pauses, and with 0 still one query.
        while (TDFeWebService::Executar() && pausas < ws.Tentativas()) {
            Pausa(intervalo);
            ++pausas;
        }
    } catch (...) {
        // The component goes back to idle on failure as well, and the exception then continues to
        // the caller.
        RvdNFe().SetStatus(stIdle);
        throw;
    }
    RvdNFe().SetStatus(stIdle);
    // Only 104, batch processed, brings protocols to hand out. Anything else, including a batch
    // still at 105 after the last attempt, ends as a failure with the service's own text in Msg.
    if (FNFeRetorno->cStat == 104) return TratarProtocolos();
    Msg = FNFeRetorno->xMotivo;
    return false;
}

bool TNFeRetRecepcao::TratarResposta()
{
    TratarRespostaRecibo();
    // True keeps the loop in Executar going; it is not a sign of success.
    return cStat == 105;
}

// The loop reports the status around all its queries.
void TNFeRetRecepcao::FinishService() { RestaurarTransporte(); }

QString TNFeRetRecepcao::FilePrefix() { return Recibo(); }

bool TNFeRetRecepcao::TratarProtocolos()
{
    const auto& prots = FNFeRetorno->ProtDFe;
    if (!prots.empty()) {
        // The first protocol's text replaces that of the batch. Msg may be replaced again below by
        // the list of unconfirmed documents.
        Msg = prots.front()->xMotivo;
        xMotivo = Msg;
    }
    for (const auto& p : prots) {
        NotaFiscal* nota = NotaDaChave(FNotasFiscais, p->chDFe);
        // A protocol for a document that is not loaded is skipped.
        if (!nota) continue;
        nfe::TProcNFe prot;
        prot.tpAmb = p->tpAmb;
        prot.verAplic = p->verAplic;
        prot.chNFe = p->chDFe;
        prot.dhRecbto = p->dhRecbto;
        prot.nProt = p->nProt;
        prot.digVal = p->digVal;
        prot.cStat = p->cStat;
        prot.xMotivo = p->xMotivo;
        prot.cMsg = p->cMSg;
        prot.xMsg = p->xMsg;
        AplicarProtocolo(*nota, prot, p->XMLprotDFe);
    }
    // Counted over the whole collection and only after the protocols are applied, so a document
    // the answer did not mention is judged too. One confirmed document makes the result true even
    // when others are listed as unconfirmed.
    bool algumaConfirmada = false;
    QString naoConfirmadas;
    for (int i = 0; i < FNotasFiscais.Count(); ++i) {
        NotaFiscal& nota = FNotasFiscais.Items(i);
        if (nota.Confirmada()) algumaConfirmada = true;
        else
            naoConfirmadas += QString::number(nota.NFe().Ide.nNF) + QStringLiteral("->") +
                              QString::number(nota.cStat()) + QLatin1Char('-') + nota.Msg() + QStringLiteral("\r\n");
    }
    if (!naoConfirmadas.isEmpty()) Msg = QStringLiteral("Nota(s) não confirmadas:\r\n") + naoConfirmadas;
    // From here the members describe the first document instead of the batch: an answer with batch
    // status 104 and first protocol 100 leaves cStat at 100. Executar tested the answer object's
    // own status, so this does not disturb it.
    if (!prots.empty()) {
        ChaveNFe = prots.front()->chDFe;
        Protocolo = prots.front()->nProt;
        cStat = prots.front()->cStat;
    }
    return algumaConfirmada;
}

TNFeRecibo::TNFeRecibo(TRvdNFeBase* AOwner, TNotasFiscais& ANotasFiscais)
    : TNFeReciboBase(AOwner, ANotasFiscais, stNFeRecibo)
{
}

void TNFeRecibo::Clear()
{
    TNFeReciboBase::Clear();
    FPStatus = stNFeRecibo;
}

bool TNFeRecibo::TratarResposta()
{
    TratarRespostaRecibo();
    // A single query without a loop: 105, still processing, counts as a failure here. Protocols
    // stay in FNFeRetorno and are not applied to the documents.
    return cStat == 104;
}

QString TNFeRecibo::BuildLogText()
{
    QString t = TNFeReciboBase::BuildLogText();
    // The first seven lines.
    qsizetype p = -1;
    // Starting from -1, the first search begins at position 0, and each later one just past the
    // start of the break found before. After seven passes p is at the seventh break, and p + 2
    // keeps that break in the result. A text with fewer breaks is returned whole.
    for (int i = 0; i < 7; ++i) {
        p = t.indexOf(QStringLiteral("\r\n"), p + 1);
        if (p < 0) return t;
    }
    return t.left(p + 2);
}

// ---- TNFeConsulta ---------------------------------------------------------------------------

TNFeConsulta::TNFeConsulta(TRvdNFeBase* AOwner, TNotasFiscais& ANotasFiscais)
    : TNFeWebService(AOwner), FNotasFiscais(ANotasFiscais)
{
    TNFeConsulta::Clear();
}

void TNFeConsulta::Clear()
{
    // The key is not among the fields reset here, so a key set earlier survives a Clear.
    TNFeWebService::Clear();
    FPStatus = stNFeConsulta;
    FPLayout = nfe::LayNfeConsulta;
    ArqEnv = QStringLiteral("ped-sit");
    ArqResp = QStringLiteral("sit");
    verAplic.clear();
    cStat = 0;
    XMotivo.clear();
    Protocolo.clear();
    DhRecbto = 0;
    versao.clear();
    RetNFeDFe.clear();
    if (FPConfiguracoes) {
        TpAmb = FPConfiguracoes->WebServices().Ambiente();
        cUF = FPConfiguracoes->WebServices().UFCodigo();
    }
    FprotNFe = std::make_unique<nfe::TProcNFe>();
    FretCancNFe = std::make_unique<nfe::TRetCancNFe>();
    FprocEventoNFe = std::make_unique<nfe::TRetEventoNFeCollection>();
}

void TNFeConsulta::SetNFeChave(const QString& value)
{
    // A value equal to the stored key returns at once, without being checked again.
    if (value == FNFeChave) return;
    const QString digitos = NFeSoDigitosWs(value);
    // The check works on the digits alone, so a key written with separators is accepted and stored
    // without them. A bad key throws before the assignment, and the former key stays in place.
    if (!IsValidDfeAccessKey(digitos))
        throw ERvdNFeException(QStringLiteral("Chave \"") + value + QStringLiteral("\" inválida."));
    FNFeChave = digitos;
}

void TNFeConsulta::DefinirURL()
{
    VersaoServico.clear();
    URL.clear();
    bool ok = false;
    // Model and state are taken from the key and not from the configuration, so a document from
    // another state is asked about where it was issued. A key starting with 35, for example, leads
    // to the section of state 35.
    const TdfeModeloDF modelo = nfe::CodeToModel(ok, AccessKeyModel(FNFeChave));
    cUF = AccessKeyUFCode(FNFeChave);
    double versaoBusca = nfe::NFeVersionToNumber(ConfNFe().Geral().VersaoDF);
    TpAmb =
        FNotasFiscais.Count() == 0 ? FPConfiguracoes->WebServices().Ambiente() : FNotasFiscais.Items(0).NFe().Ide.tpAmb;
    FPDFeOwner->LerServicoDeParams(nfe::ModelToPrefix(modelo), SecaoDoEstado(cUF), TpAmb,
                                   nfe::LayoutToServiceName(nfe::LayNfeConsulta), versaoBusca, URL, Servico,
                                   SoapAction);
    // Two decimals are forced, so 4 is written as 4.00. DefinirDadosMsg puts this text into the
    // request, which is why the URL step has to come first.
    VersaoServico = QString::number(versaoBusca, 'f', 2);
}

void TNFeConsulta::DefinirServicoEAction()
{
    const TGeralConfNFe& g = ConfNFe().Geral();
    if (g.VersaoDF < ve400) {
        // Below 4.00 the older NfeConsulta is used only when all four conditions hold: configured
        // state 29, model NF-e, version 3.10 and normal emission. Every other combination uses
        // NfeConsulta2.
        if (FPConfiguracoes->WebServices().UFCodigo() == 29 && g.ModeloDF() == moNFe && g.VersaoDF == ve310 &&
            g.FormaEmissao() == teNormal)
            DefinirServicoPadrao(false, QStringLiteral("NfeConsulta"), QString(), QString());
        else DefinirServicoPadrao(false, QStringLiteral("NfeConsulta2"), QString(), QString());
        return;
    }
    DefinirServicoPadrao(true, QString(), QStringLiteral("NFeConsultaProtocolo4"), QStringLiteral("nfeConsultaNF"));
}

void TNFeConsulta::DefinirDadosMsg()
{
    nfe::TConsSitNFe c;
    c.tpAmb = TpAmb;
    c.chNFe = FNFeChave;
    c.Versao = VersaoServico;
    ApplyWriterOptions(*FPConfiguracoes, c.Gerador.Opcoes);
    c.GerarXML();
    DadosMsg = c.Gerador.ArquivoFormatoXML;
}

void TNFeConsulta::SetIntegratorParams()
{
    TNFeWebService::SetIntegratorParams();
    FPDFeOwner->Integrador()->SetParametro(QStringLiteral("versaoDados"),
                                           nfe::NFeVersionToText(ConfNFe().Geral().VersaoDF));
    NomeMetodoIntegrador(QStringLiteral("NfeConsulta2Soap12"));
}

QString TNFeConsulta::BuildUfElement()
{
    // DefinirURL has set cUF from the key, so the element names the state of the consulted
    // document.
    return QStringLiteral("<cUF>") + QString::number(cUF) + QStringLiteral("</cUF>");
}

QString TNFeConsulta::FilePrefix() { return FNFeChave.trimmed(); }

bool TNFeConsulta::TratarResposta()
{
    ExtrairRetWS({"NfeConsultaNF2Result", "NfeConsultaNFResult", "nfeResultMsg"});
    // The raw text is kept because the events are later cut from it as they came, not rebuilt from
    // the parsed objects.
    const QString texto = RetWSParaLeitor();
    nfe::TRetConsSitNFe r;
    r.Leitor.Arquivo = texto;
    r.LerXml();
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    XMotivo = r.xMotivo;
    cUF = r.cUF;
    Msg = XMotivo;
    // Set by either form of cancellation, the old answer element or an event. It keeps the
    // authorisation data further down from overwriting the cancellation's protocol and date.
    bool cancelada = false;

    if (r.retCancNFe.cStat > 0) {
        FretCancNFe->Assign(r.retCancNFe);
        cancelada = true;
        Protocolo = r.retCancNFe.nProt;
        DhRecbto = r.retCancNFe.dhRecbto;
        Msg = r.xMotivo;
    }
    // Copied whether or not the document is cancelled; the log takes its digest from here.
    nfe::CopiarProtocolo(r.protNFe, *FprotNFe);

    if (!r.procEventoNFe.empty()) {
        FprocEventoNFe->clear();
        for (const auto& origem : r.procEventoNFe) {
            auto item = std::make_unique<nfe::TRetEventoNFeCollectionItem>();
            // The parsed answer is local to this method, so what must outlive it is copied field
            // by field into newly owned items.
            const nfe::TRetEventoNFe& o = *origem->RetEventoNFe;
            nfe::TRetEventoNFe& d = *item->RetEventoNFe;
            d.idLote = o.idLote;
            d.tpAmb = o.tpAmb;
            d.verAplic = o.verAplic;
            d.cOrgao = o.cOrgao;
            d.cStat = o.cStat;
            d.xMotivo = o.xMotivo;
            d.XML = o.XML;
            d.InfEvento.id = o.InfEvento.id;
            d.InfEvento.tpAmb = o.InfEvento.tpAmb;
            d.InfEvento.CNPJ = o.InfEvento.CNPJ;
            d.InfEvento.chNFe = o.InfEvento.chNFe;
            d.InfEvento.dhEvento = o.InfEvento.dhEvento;
            d.InfEvento.tpEvento = o.InfEvento.tpEvento;
            d.InfEvento.nSeqEvento = o.InfEvento.nSeqEvento;
            d.InfEvento.versaoEvento = o.InfEvento.versaoEvento;
            d.InfEvento.detEvento.xCorrecao = o.InfEvento.detEvento.xCorrecao;
            d.InfEvento.detEvento.SetxCondUso(o.InfEvento.detEvento.xCondUso());
            d.InfEvento.detEvento.nProt = o.InfEvento.detEvento.nProt;
            d.InfEvento.detEvento.xJust = o.InfEvento.detEvento.xJust;
            for (const auto& e : o.retEvento) {
                auto ret = std::make_unique<nfe::TRetInfEventoCollectionItem>();
                ret->RetInfEvento = e->RetInfEvento;
                const nfe::TRetInfEvento& ri = e->RetInfEvento;
                // A cancellation event takes over protocol, date and message. If there are
                // several, the last one read wins.
                if (ri.tpEvento == teCancelamento || ri.tpEvento == teCancSubst) {
                    cancelada = true;
                    Protocolo = ri.nProt;
                    DhRecbto = ri.dhRegEvento;
                    Msg = ri.xMotivo;
                }
                d.retEvento.push_back(std::move(ret));
            }
            FprocEventoNFe->push_back(std::move(item));
        }
    }

    // The authorisation's protocol is used only when no cancellation was found and the answer
    // really has one.
    if (!cancelada && !r.protNFe.nProt.isEmpty()) {
        Protocolo = r.protNFe.nProt;
        DhRecbto = r.protNFe.dhRecbto;
        Msg = r.protNFe.xMotivo;
    }

    // A cancelled document is also a successful consultation: the question was answered.
    const bool resultado = TRvdNFeBase::CstatProcessado(r.cStat) || TRvdNFeBase::CstatCancelada(r.cStat);

    NotaFiscal* nota = NotaDaChave(FNotasFiscais, FNFeChave);
    // With no matching document loaded the members are filled and nothing is updated or saved.
    if (!nota) return resultado;

    const TGeralConfNFe& g = ConfNFe().Geral();
    const bool respostaCancelada = TRvdNFeBase::CstatCancelada(r.cStat);
    // The later lines override the earlier ones. For a cancelled document with
    // AtualizarXMLCancelado off, the second line says no, but a protocol in a processed state
    // turns it back to yes, and the document then takes its authorisation protocol.
    bool atualizar = !r.XMLprotNFe.isEmpty();
    if (respostaCancelada && !g.AtualizarXMLCancelado) atualizar = false;
    if (TRvdNFeBase::CstatProcessado(r.protNFe.cStat)) atualizar = true;

    nfe::TNFe& n = nota->NFe();
    // Compared only when both sides have a digest. A mismatch means that the service holds other
    // content under this key, so the exception comes before the document is touched.
    if (g.ValidarDigest && !r.protNFe.digVal.isEmpty() && !n.signature.DigestValue.isEmpty() &&
        r.protNFe.digVal.toUpper() != n.signature.DigestValue.toUpper())
        throw ERvdNFeException(QStringLiteral("DigestValue do documento ") + nota->NumID() +
                               QStringLiteral(" não confere."));

    if (atualizar) {
        // The document takes over the cancellation: Protocolo and DhRecbto already hold its values
        // from the steps above, and the XML is generated again.
        if (respostaCancelada && g.AtualizarXMLCancelado) {
            n.procNFe.tpAmb = r.tpAmb;
            n.procNFe.verAplic = r.verAplic;
            n.procNFe.chNFe = r.chNfe;
            n.procNFe.dhRecbto = DhRecbto;
            n.procNFe.nProt = Protocolo;
            n.procNFe.digVal = r.protNFe.digVal;
            n.procNFe.cStat = r.cStat;
            n.procNFe.xMotivo = r.xMotivo;
            nota->GerarXML();
        } else {
            nfe::CopiarProtocolo(r.protNFe, n.procNFe);
            nfe::TProcNFe proc;
            // The document's existing text is wrapped together with the protocol instead of being
            // written anew, which leaves the signed part as it was. Its declaration is removed
            // because XML allows one only at the very start.
            proc.XML_NFe = NFeSemDeclaracao(nota->XMLOriginal());
            proc.XML_prot = r.XMLprotNFe;
            proc.Versao = VersaoServico;
            ApplyWriterOptions(*FPConfiguracoes, proc.Gerador().Opcoes);
            proc.GerarXML();
            nota->SetXMLOriginal(proc.Gerador().ArquivoFormatoXML);
        }
    }
    // The answer's status stays on the document whatever was updated: a cancelled document keeps
    // 101 even when it takes its authorisation protocol.
    n.procNFe.cStat = r.cStat;

    RetNFeDFe.clear();
    const qsizetype ev = texto.indexOf(QStringLiteral("<procEventoNFe"));
    if (ev >= 0 && !NFeConteudoElemento(texto, QStringLiteral("procEventoNFe")).isEmpty()) {
        // The events run up to the end of the answer's root element. If that end is not found, a
        // length of -1 makes mid take the rest of the text.
        const qsizetype fimEv = texto.indexOf(QStringLiteral("</retConsSitNFe"), ev);
        const QString eventos = texto.mid(ev, fimEv < 0 ? -1 : fimEv - ev);
        // This reads the document's XML after the update above, so the order matters: the content
        // of nfeProc is there once the protocol has been joined to the document.
        RetNFeDFe = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe versao=\"") + versao +
                    QStringLiteral("\">") + NFeConteudoElemento(nota->XMLOriginal(), QStringLiteral("nfeProc")) +
                    QStringLiteral("</procNFe><procEventoNFe versao=\"") + versao + QStringLiteral("\">") + eventos +
                    QStringLiteral("</procEventoNFe></NFeDFe>");
    }

    TArquivosConfNFe& a = ConfNFe().Arquivos();
    // Saving needs a successful answer, the setting, and a document that was really updated. A
    // consultation that changed nothing writes no file here.
    if (resultado && a.Salvar && atualizar) {
        // The folder follows either the emission date or the current date. The combined file with
        // the events is written only if there are events, while the document itself is saved in
        // both cases.
        const rtl::TDateTime data = a.EmissaoPathNFe ? n.Ide.dEmi : rtl::Now();
        const QString pasta = a.GetPathNFe(data, n.Emit.CNPJCPF, n.Emit.IE, n.Ide.modelo);
        if (!RetNFeDFe.isEmpty()) FPDFeOwner->Gravar(FNFeChave + QStringLiteral("-NFeDFe.xml"), RetNFeDFe, pasta, true);
        SalvarNota(*nota);
    }
    return resultado;
}

QString TNFeConsulta::BuildLogText()
{
    return NFeLinhasLog({{"Versão Layout: %s ", versao},
                         {"Identificador: %s ", FNFeChave},
                         {"Ambiente: %s ", EnvironmentToCode(TpAmb)},
                         {"Versão Aplicativo: %s ", verAplic},
                         {"Status Código: %s ", QString::number(cStat)},
                         {"Status Descrição: %s ", XMotivo},
                         {"UF: %s ", UFCodeToSigla(cUF)},
                         {"Chave Acesso: %s ", FNFeChave},
                         {"Recebimento: %s ", NFeDataHoraLog(DhRecbto, false)},
                         {"Protocolo: %s ", Protocolo},
                         {"Digest Value: %s ", FprotNFe->digVal}});
}

} // namespace dfe
