// The event call: batch written, each event signed on its own, the message and each event's
// details validated, the answer matched to each event and the processed events saved.

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/core/xml/dfeConsts.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/webservices/RvdNFeWebServices.h"
#include "platform/devices/RvdIntegrador.h"

namespace dfe {

namespace {

// Maps the event type to the schema for its details. A type without one gives schErro, which
// DefinirDadosMsg treats as a reason to refuse the whole batch.
nfe::TSchemaNFe SchemaDoEvento(TdfeTpEvento tipo)
{
    switch (tipo) {
    case teCCe: return nfe::schEnvCCe;
    case teCancelamento: return nfe::schcancNFe;
    case teManifDestConfirmacao: return nfe::schManifDestConfirmacao;
    case teManifDestCiencia: return nfe::schManifDestCiencia;
    case teManifDestDesconhecimento: return nfe::schManifDestDesconhecimento;
    case teManifDestOperNaoRealizada: return nfe::schManifDestOperNaoRealizada;
    case teEPECNFe: return nfe::schEnvEPEC;
    case tePedProrrog1: return nfe::schPedProrrog1;
    case tePedProrrog2: return nfe::schPedProrrog2;
    case teCanPedProrrog1: return nfe::schCanPedProrrog1;
    case teCanPedProrrog2: return nfe::schCanPedProrrog2;
    case teCancSubst: return nfe::schCancSubst;
    default: return nfe::schErro;
    }
}

// The unsigned events of a generated batch, one text each.
QStringList EventosDoLote(const QString& gerado)
{
    QStringList lista;
    // The trailing space matches the opening tag with its attributes and not a longer element
    // name.
    const qsizetype de = gerado.indexOf(QStringLiteral("<evento "));
    if (de < 0) return lista;
    QString resto = gerado.mid(de);
    static const QString fecha = QStringLiteral("</evento>");
    // Each pass cuts off one event, including its closing tag. For two events followed by
    // </envEvento> the list gets two texts, and the remainder ends the loop because it holds no
    // </evento>.
    while (!resto.isEmpty() && resto.contains(fecha)) {
        const qsizetype p = resto.indexOf(fecha) + fecha.size();
        lista << resto.left(p);
        resto = resto.mid(p);
    }
    return lista;
}

} // namespace

TNFeEnvEvento::TNFeEnvEvento(TRvdNFeBase* AOwner, nfe::TEventoNFe& AEvento) : TNFeWebService(AOwner), FEvento(AEvento)
{
    TNFeEnvEvento::Clear();
}

void TNFeEnvEvento::Clear()
{
    TNFeWebService::Clear();
    FPStatus = stNFeEvento;
    FPLayout = nfe::LayNFeEvento;
    ArqEnv = QStringLiteral("ped-eve");
    ArqResp = QStringLiteral("eve");
    cStat = 0;
    xMotivo.clear();
    FCNPJ.clear();
    if (FPConfiguracoes) TpAmb = FPConfiguracoes->WebServices().Ambiente();
    // A new answer object, so BuildLogText has something to read even before a call and sees
    // nothing of an earlier one.
    FEventoRetorno = std::make_unique<nfe::TRetEventoNFe>();
}

void TNFeEnvEvento::DefinirURL()
{
    // The first event decides address, environment, CNPJ and state registration for the whole
    // batch, so the events of one batch should share them. An empty batch has no first event and
    // is refused before front() is used.
    if (FEvento.Evento.empty()) RaiseError(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
    const nfe::TInfEvento& e = FEvento.Evento.front()->InfEvento;
    // Set again on each call, because the switch below may have changed it for an earlier batch.
    FPLayout = nfe::LayNFeEvento;
    double versao = nfe::NFeVersionToNumber(ConfNFe().Geral().VersaoDF);
    FCNPJ = e.CNPJ;
    TpAmb = e.tpAmb;
    FIE = e.detEvento.IE;
    const QString chave = NFeSoDigitosWs(e.chNFe);
    bool ok = false;
    const TdfeModeloDF modelo = nfe::CodeToModel(ok, AccessKeyModel(chave));
    QString secao = SecaoDoEstado(AccessKeyUFCode(chave));
    // These types go to the state named in the key, with the ordinary event layout. Types not
    // listed, such as the recipient's manifestations, end in the default branch and go to the AN
    // section.
    switch (e.tpEvento) {
    case teCCe:
    case teCancelamento:
    case tePedProrrog1:
    case tePedProrrog2:
    case teCanPedProrrog1:
    case teCanPedProrrog2:
    case teCancSubst: break;
    case teEPECNFe:
        // Only with configured state 35 and model NFC-e does an EPEC stay with the state, under a
        // layout of its own. Any other EPEC falls through to the AN section.
        if (FPConfiguracoes->WebServices().UFCodigo() == 35 && ConfNFe().Geral().ModeloDF() == moNFCe) {
            FPLayout = nfe::LayNFCeEPEC;
            break;
        }
        [[fallthrough]];
    default:
        FPLayout = nfe::LayNFeEventoAN;
        secao = QStringLiteral("AN");
        break;
    }
    URL.clear();
    FPDFeOwner->LerServicoDeParams(nfe::ModelToPrefix(modelo), secao, TpAmb, nfe::LayoutToServiceName(FPLayout), versao,
                                   URL, Servico, SoapAction);
    // DefinirDadosMsg uses this text as the batch version and to choose the schemas, so the URL
    // step must come before it.
    VersaoServico = QString::number(versao, 'f', 2);
}

void TNFeEnvEvento::DefinirServicoEAction()
{
    if (ConfNFe().Geral().VersaoDF < ve400)
        DefinirServicoPadrao(false, QStringLiteral("RecepcaoEvento"), QString(), QString());
    else
        DefinirServicoPadrao(true, QString(), QStringLiteral("NFeRecepcaoEvento4"),
                             QStringLiteral("nfeRecepcaoEvento"));
}

// Builds the batch in a local copy, signs each event, joins the signed texts under the batch
// header and validates the result. On success DadosMsg holds the message to send; on a validation
// failure it throws, with the reason in Msg.
void TNFeEnvEvento::DefinirDadosMsg()
{
    nfe::TEventoNFe lote;
    lote.idLote = idLote;
    // One schema per event, in the same order, so the index of an event also finds its schema
    // during validation.
    std::vector<nfe::TSchemaNFe> schemas;
    for (const auto& origem : FEvento.Evento) {
        const nfe::TInfEvento& o = origem->InfEvento;
        nfe::TInfEvento& e = lote.AddEvento().InfEvento;
        // Every event gets the environment of the first one, as set by DefinirURL, whatever its
        // own field says.
        e.tpAmb = TpAmb;
        e.CNPJ = o.CNPJ;
        e.SetcOrgao(o.cOrgao());
        e.chNFe = o.chNFe;
        e.dhEvento = o.dhEvento;
        e.tpEvento = o.tpEvento;
        e.nSeqEvento = o.nSeqEvento;
        e.versaoEvento = o.versaoEvento;
        const nfe::TDetEvento& od = o.detEvento;
        nfe::TDetEvento& d = e.detEvento;
        // Only the details that belong to the type are copied, so values left in other fields of
        // the source event do not reach the batch. A type without a case, such as a manifestation
        // of confirmation, takes none.
        switch (o.tpEvento) {
        case teCCe:
            d.xCorrecao = od.xCorrecao;
            d.SetxCondUso(od.xCondUso());
            break;
        case teCancelamento:
            d.xJust = od.xJust;
            d.nProt = od.nProt;
            break;
        case teManifDestOperNaoRealizada: d.xJust = od.xJust; break;
        case teEPECNFe:
            d.cOrgaoAutor = od.cOrgaoAutor;
            d.tpAutor = od.tpAutor;
            d.verAplic = od.verAplic;
            d.dhEmi = od.dhEmi;
            d.tpNF = od.tpNF;
            d.IE = od.IE;
            d.dest = od.dest;
            d.vNF = od.vNF;
            d.vICMS = od.vICMS;
            d.vST = od.vST;
            break;
        case tePedProrrog1:
        case tePedProrrog2:
            d.nProt = od.nProt;
            d.itemPedido = od.itemPedido;
            break;
        case teCanPedProrrog1:
        case teCanPedProrrog2:
            d.idPedidoCancelado = od.idPedidoCancelado;
            d.nProt = od.nProt;
            break;
        case teCancSubst:
            d.cOrgaoAutor = od.cOrgaoAutor;
            d.tpAutor = od.tpAutor;
            d.verAplic = od.verAplic;
            d.nProt = od.nProt;
            d.xJust = od.xJust;
            d.chNFeRef = od.chNFeRef;
            break;
        default: break;
        }
        // Each event's details are checked against the schema of its own type.
        schemas.push_back(SchemaDoEvento(o.tpEvento));
    }

    lote.Versao = VersaoServico;
    ApplyWriterOptions(*FPConfiguracoes, lote.Gerador.Opcoes);
    lote.GerarXML();
    const QString gerado = lote.Gerador.ArquivoFormatoXML;

    const qsizetype primeiro = gerado.indexOf(QStringLiteral("<evento "));
    // Everything before the first event, including the opening tag of the batch. The closing tag
    // is added by hand after the signed events.
    const QString cabecalho = primeiro < 0 ? gerado : gerado.left(primeiro);
    QString assinados;
    for (const QString& evento : EventosDoLote(gerado)) {
        // The signed text is picked up from DadosMsg, which is reused for each event. The
        // signature covers infEvento of that one event and not the batch.
        SignMessage(evento, QStringLiteral("evento"), QStringLiteral("infEvento"),
                    QStringLiteral("Falha ao assinar o Envio de Evento "));
        // One declaration at most, at the front of the message.
        assinados += assinados.contains(QStringLiteral("?>")) ? NFeSemDeclaracao(DadosMsg) : DadosMsg;
    }
    // A declaration brought in by the first event has to move ahead of the batch header, since XML
    // allows it only at the start: declaration, events and header become declaration, header,
    // events, closing tag.
    const qsizetype decl = assinados.indexOf(QStringLiteral("?>"));
    if (decl >= 0)
        DadosMsg = assinados.left(decl + 2) + cabecalho + assinados.mid(decl + 2) + QStringLiteral("</envEvento>");
    else DadosMsg = cabecalho + assinados + QStringLiteral("</envEvento>");

    Msg.clear();
    const double versao = VersaoServico.toDouble();
    QString erro;
    const bool mensagemValida =
        FPDFeOwner->SSL().Validar(DadosMsg, RvdNFe().GerarNomeArqSchema(FPLayout, versao), erro);
    Msg = erro;
    // An empty batch or a single event type without a schema is enough to refuse the message.
    bool semSchema = schemas.empty();
    for (nfe::TSchemaNFe s : schemas)
        if (s == nfe::schErro) semSchema = true;
    if (mensagemValida && !semSchema) {
        // The details are taken from the unsigned text. Signing adds a signature next to infEvento
        // and leaves the details alone, so the check still holds for the signed message.
        const QStringList eventos = EventosDoLote(gerado);
        for (int i = 0; i < eventos.size(); ++i) {
            const QString det = NFeConteudoElemento(eventos.at(i), QStringLiteral("detEvento"));
            // The content is wrapped again with version and namespace so that it can be validated
            // as a document of its own.
            const QString texto = QStringLiteral("<detEvento versao=\"") + VersaoServico +
                                  QStringLiteral("\" xmlns=\"") + NAME_SPACE_NFE + QStringLiteral("\">") + det +
                                  QStringLiteral("</detEvento>");
            QString erroDet;
            if (!FPDFeOwner->SSL().Validar(texto, RvdNFe().GerarNomeArqSchemaEvento(schemas.at(size_t(i)), versao),
                                           erroDet)) {
                Msg = erroDet;
                throw ERvdNFeException(QStringLiteral("Falha na validação dos dados do Evento: ") + Msg);
            }
        }
        // The writer's ids go back to the caller's events only after all checks have passed.
        // TratarResposta later names the saved files by them.
        for (size_t i = 0; i < FEvento.Evento.size() && i < lote.Evento.size(); ++i)
            FEvento.Evento[i]->InfEvento.id = lote.Evento[i]->InfEvento.id;
        return;
    }
    // This text appears only when the validator gave no message of its own, so a real schema error
    // is not hidden.
    if (semSchema && Msg.isEmpty()) Msg = QStringLiteral("Schema do Evento não foi definido");
    throw ERvdNFeException(QStringLiteral("Falha na validação da Mensagem do Evento: ") + Msg);
}

void TNFeEnvEvento::SetIntegratorParams()
{
    TNFeWebService::SetIntegratorParams();
    // Document parameters are added only for a cancellation with a document loaded; the first
    // document is used.
    if (!FEvento.Evento.empty() && FEvento.Evento.front()->InfEvento.tpEvento == teCancelamento &&
        RvdNFe().NotasFiscais().Count() > 0)
        ParametrosDocumentoIntegrador(RvdNFe().NotasFiscais().Items(0));
    NomeMetodoIntegrador(QStringLiteral("RecepcaoEvento"));
}

QString TNFeEnvEvento::PastaEvento() const
{
    // The folder depends on the first event's type and on the CNPJ and registration that
    // DefinirURL stored, so it is only meaningful after that step. An empty batch falls back to
    // the unmapped type.
    const TdfeTpEvento tipo = FEvento.Evento.empty() ? teNaoMapeado : FEvento.Evento.front()->InfEvento.tpEvento;
    return ConfNFe().Arquivos().GetPathEvento(tipo, FCNPJ, FIE);
}

QString TNFeEnvEvento::FilePrefix() { return QString::number(idLote); }

void TNFeEnvEvento::SaveRequestFiles()
{
    const QString prefixo = FilePrefix();
    const QString pasta = PastaEvento();
    // Two independent settings: the general one saves the plain message, the web service one saves
    // the full SOAP envelope. Both files go to the event folder.
    if (FPConfiguracoes->Geral().Salvar)
        FPDFeOwner->Gravar(prefixo + QLatin1Char('-') + ArqEnv + QStringLiteral(".xml"), DadosMsg, pasta, true);
    if (FPConfiguracoes->WebServices().Salvar)
        FPDFeOwner->Gravar(prefixo + QLatin1Char('-') + ArqEnv + QStringLiteral("-soap.xml"), EnvelopeSoap, pasta,
                           true);
}

void TNFeEnvEvento::SaveResponseFiles()
{
    const QString prefixo = FilePrefix();
    const QString pasta = PastaEvento();
    // The same pair for the answer: RetWS is the extracted content and RetornoWS the whole reply.
    if (FPConfiguracoes->Geral().Salvar)
        FPDFeOwner->Gravar(prefixo + QLatin1Char('-') + ArqResp + QStringLiteral(".xml"), RetWS, pasta, true);
    if (FPConfiguracoes->WebServices().Salvar)
        FPDFeOwner->Gravar(prefixo + QLatin1Char('-') + ArqResp + QStringLiteral("-soap.xml"), RetornoWS, pasta, true);
}

// Joins one sent event and its answer into the document to be kept. Both positions count from 1
// and are separate, because the service may answer in another order: event 1 can belong to answer
// 2.
QString TNFeEnvEvento::ProcEvento(int evento, int resposta) const
{
    const QString v = RvdNFe().LerVersaoDeParams(nfe::LayNFeEvento);
    return QStringLiteral("<procEventoNFe versao=\"") + v + QStringLiteral("\" xmlns=\"") + NAME_SPACE_NFE +
           QStringLiteral("\"><evento versao=\"") + v + QStringLiteral("\">") +
           NFeElementoN(DadosMsg, QStringLiteral("infEvento"), evento) +
           QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">") +
           NFeElementoN(DadosMsg, QStringLiteral("SignedInfo"), evento) +
           NFeElementoN(DadosMsg, QStringLiteral("SignatureValue"), evento) +
           NFeElementoN(DadosMsg, QStringLiteral("KeyInfo"), evento) + QStringLiteral("</Signature></evento>") +
           QStringLiteral("<retEvento versao=\"") + v + QStringLiteral("\">") +
           NFeElementoN(RetWS, QStringLiteral("infEvento"), resposta) + QStringLiteral("</retEvento></procEventoNFe>");
}

bool TNFeEnvEvento::TratarResposta()
{
    FEvento.idLote = idLote;
    ExtrairRetWS({"nfeRecepcaoEventoResult", "nfeRecepcaoEventoNFResult", "nfeResultMsg"});
    nfe::TRetEventoNFe& r = *FEventoRetorno;
    r.Leitor.Arquivo = RetWSParaLeitor();
    r.LerXml();
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    Msg = xMotivo;
    TpAmb = r.tpAmb;
    // 128 means that the batch was processed. With any other status there are no answers per event
    // to hand out.
    if (cStat != 128) return false;

    TArquivosConfNFe& a = ConfNFe().Arquivos();
    for (size_t i = 0; i < FEvento.Evento.size(); ++i) {
        nfe::TInfEventoCollectionItem& item = *FEvento.Evento[i];
        const nfe::TInfEvento& e = item.InfEvento;
        const QString chave = NFeSoDigitosWs(e.chNFe);
        // The entry for this event: its key, type and sequence number (the key alone when the
        // entry carries no type), so that two events of one key each get their own answer.
        int j = -1;
        for (size_t k = 0; k < r.retEvento.size(); ++k) {
            const nfe::TRetInfEvento& ri = r.retEvento[k]->RetInfEvento;
            if (NFeSoDigitosWs(ri.chNFe) != chave) continue;
            // Two corrections of one key with sequence numbers 1 and 2 show the need: the second
            // event passes over the entry with number 1 and takes its own.
            if (ri.tpEvento != teNaoMapeado && (ri.tpEvento != e.tpEvento || ri.nSeqEvento != e.nSeqEvento)) continue;
            j = int(k);
            break;
        }
        // An event without an answer keeps its earlier result data, and the loop goes on.
        if (j < 0) continue;
        nfe::TRetInfEvento& ri = r.retEvento[size_t(j)]->RetInfEvento;
        nfe::TRetInfEvento& ret = item.RetInfEvento;
        ret.tpAmb = ri.tpAmb;
        ret.nProt = ri.nProt;
        ret.dhRegEvento = ri.dhRegEvento;
        ret.cStat = ri.cStat;
        ret.xMotivo = ri.xMotivo;
        QString texto;
        // The three statuses under which the event is registered. Only these produce a processed
        // document and a file; for any other status the XML stored below is empty.
        if (ri.cStat == 135 || ri.cStat == 136 || ri.cStat == 155) {
            texto = ProcEvento(int(i) + 1, j + 1);
            if (a.Salvar) {
                const QString pasta =
                    a.GetPathEvento(FEvento.Evento.front()->InfEvento.tpEvento, e.CNPJ, e.detEvento.IE);
                const QString nome = NFeSoDigitosWs(e.id) + QStringLiteral("-procEventoNFe.xml");
                FPDFeOwner->Gravar(nome, texto, pasta, true);
                QString completo = pasta;
                // Either kind of separator at the end is accepted, so the stored path does not get
                // a second one.
                if (!completo.endsWith(QLatin1Char('/')) && !completo.endsWith(QLatin1Char('\\')))
                    completo += QLatin1Char('/');
                completo += nome;
                ri.NomeArquivo = completo;
                ret.NomeArquivo = completo;
            }
            // Decoded only after saving: the file keeps its entities, and just the copies in
            // memory hold the decoded text.
            texto = DecodeXmlEntities(texto);
        }
        // The result is stored both in the answer object and in the caller's event, so either can
        // be read afterwards.
        ri.XML = texto;
        ret.XML = texto;
    }
    // True says that the batch was processed. Single events may still have been rejected, which
    // shows only in the cStat of each one.
    return true;
}

QString TNFeEnvEvento::BuildLogText()
{
    const nfe::TRetEventoNFe& r = *FEventoRetorno;
    QString t = NFeLinhasLog({{"Versão Layout: %s ", r.versao},
                              {"Ambiente: %s ", EnvironmentToCode(r.tpAmb)},
                              {"Versão Aplicativo: %s ", r.verAplic},
                              {"Status Código: %s ", QString::number(r.cStat)},
                              {"Status Descrição: %s ", r.xMotivo}});
    // Only the first event's registration time is logged, and the line is left out when the answer
    // has no events.
    if (!r.retEvento.empty())
        t += NFeLinhasLog({{"Recebimento: %s ", NFeDataHoraLog(r.retEvento.front()->RetInfEvento.dhRegEvento)}});
    return t;
}

} // namespace dfe
