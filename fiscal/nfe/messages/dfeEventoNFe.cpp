/*
 * Writes batches of NF-e events and reads back the events and the authority's answers. TEventoNFe
 * collects items through AddEvento, and GerarXML turns them into one envEvento, deriving the event
 * Id, the issuing body, the sender's document and the description from the event type and the
 * access key. TRetEventoNFe::LerXml goes the other way: it accepts a stored event, an answer to a
 * batch, or a text holding both. On the writing side problems are collected as alerts and the
 * result is false; on the reading side an exception is turned into false.
 */
#include "fiscal/nfe/messages/dfeEventoNFe.h"

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/core/xml/dfeConsts.h"
#include "fiscal/nfe/codes/dfeConversaoNFe.h"

#include <exception>

namespace nfe {

using namespace dfe;

// Fixed wording written in xCondUso by a correction letter, kept without accents. The pieces are
// joined by the compiler, so each needs its space at the end: without it the text would read
// "de1970". Being legal wording, it is not to be rephrased or translated.
const QString kXCondUsoCCe = QStringLiteral(
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de "
    "1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o "
    "erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de "
    "calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de "
    "dados cadastrais que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.");

namespace {

// Accepts a key or document number typed with dots, dashes or a prefix: "NFe35.19" gives "3519".
// Comparing with 0 to 9 leaves out digits of other scripts, which QChar::isDigit would let
// through.
QString EventoSoDigitos(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
    return r;
}

// These four are sent by the recipient of the NF-e, not by its issuer. GerarXML needs the
// distinction when it decides whether the sender's number is to be shortened to a CPF.
bool EventoManifestacao(TdfeTpEvento t)
{
    return t == teManifDestConfirmacao || t == teManifDestCiencia || t == teManifDestDesconhecimento ||
           t == teManifDestOperNaoRealizada;
}

struct TDescEvento {
    TdfeTpEvento tipo;
    const char* texto;
};

// Descriptions for descEvento, in unaccented text. Several types may share a wording, and a type
// missing here gets an empty description. GerarXML declares 4 to 60 characters for the field, so a
// new entry has to fit: "EPEC" is exactly at the lower end.
const TDescEvento kDescEventos[] = {
    {teCCe, "Carta de Correcao"},
    {teCancelamento, "Cancelamento"},
    {teManifDestConfirmacao, "Confirmacao da Operacao"},
    {teManifDestCiencia, "Ciencia da Operacao"},
    {teManifDestDesconhecimento, "Desconhecimento da Operacao"},
    {teManifDestOperNaoRealizada, "Operacao nao Realizada"},
    {teEncerramento, "Encerramento"},
    {teEPEC, "EPEC"},
    {teEPECNFe, "EPEC"},
    {teInclusaoCondutor, "Inclusao Condutor"},
    {teMultiModal, "Registro Multimodal"},
    {teRegistroPassagem, "Registro de Passagem"},
    {teRegistroPassagemBRId, "Registro de Passagem BRId"},
    {teRegistroCTe, "CT-e Autorizado para NF-e"},
    {teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado"},
    {teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID"},
    {teCTeCancelado, "CT-e Cancelado"},
    {teMDFeCancelado, "MDF-e Cancelado"},
    {teMDFeCancelado2, "MDF-e Cancelado"},
    {teVistoriaSuframa, "Vistoria SUFRAMA"},
    {tePedProrrog1, "Pedido de Prorrogacao"},
    {tePedProrrog2, "Pedido de Prorrogacao"},
    {teCanPedProrrog1, "Cancelamento de Pedido de Prorrogacao"},
    {teCanPedProrrog2, "Cancelamento de Pedido de Prorrogacao"},
    {teEventoFiscoPP1, "Evento Fisco"},
    {teEventoFiscoPP2, "Evento Fisco"},
    {teEventoFiscoCPP1, "Evento Fisco"},
    {teEventoFiscoCPP2, "Evento Fisco"},
    {teRegistroPassagemNFe, "Registro de Passagem NF-e"},
    {teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA"},
    {teCTeAutorizado, "CT-e Autorizado"},
    {teMDFeAutorizado, "MDF-e Autorizado"},
    {teMDFeAutorizado2, "MDF-e Autorizado"},
    {teCancSubst, "Cancelamento por substituicao"},
};

// Gives the money fields, and also the quantity of an extension request, two decimals. The value
// passes through double on the way.
QString EventoValor2(const Currency& v) { return FormatDecimalHalfUp(v.ToDouble(), 2); }

} // namespace

// Joins the time and the offset of the given state without converting anything, so dataHora must
// already be local time there. The date goes into the offset as well, since it can vary with
// daylight saving. For cUF 35, São Paulo, 08:00 on a day without daylight saving is written as
// 08:00:00 followed by -03:00.
QString DataHoraEventoComFuso(rtl::TDateTime dataHora, int cUF)
{
    return DateTimeToXmlText(dataHora) + UFTimeZoneOffset(UFCodeToSigla(cUF), dataHora);
}

// A body that was set explicitly wins; zero means not set. Otherwise the state is read from the
// start of the key: a chNFe starting with 3519 gives 35. The key is used here as stored, without
// filtering its digits, so it has to begin with the state code; if its first two characters are
// not a number the result is 0.
int TInfEvento::cOrgao() const
{
    if (FcOrgao != 0) return FcOrgao;
    bool ok = false;
    const int v = chNFe.left(2).toInt(&ok);
    return ok ? v : 0;
}

// A type without a code gives an empty text instead of an exception, so that GerarXML can go on
// and report it: the event Id then comes out six characters short and raises the HP07 alert.
QString TInfEvento::TipoEvento() const
{
    try {
        return EventTypeToCode(tpEvento);
    } catch (const std::exception&) {
        return QString();
    }
}

QString TInfEvento::DescEvento() const
{
    for (const TDescEvento& d : kDescEventos)
        if (d.tipo == tpEvento) return QString::fromUtf8(d.texto);
    return QString();
}

// Items are allocated one by one and the vector holds only pointers, so the returned reference
// stays valid while more events are added. It ends when the item is removed or the batch is
// destroyed.
TInfEventoCollectionItem& TEventoNFe::AddEvento()
{
    Evento.push_back(std::make_unique<TInfEventoCollectionItem>());
    return *Evento.back();
}

// Writes the whole batch even when something is wrong, and returns true only if no alert was
// collected, so on false the XML exists but should be looked at together with ListaDeAlertas. The
// method also changes the items: each e.id is computed anew, overwriting whatever was set. A
// signature is copied into an event only if its URI is filled.
bool TEventoNFe::GerarXML()
{
    TGerador& g = Gerador;
    // Alerts and text from an earlier call are dropped; otherwise a corrected batch would still
    // return false and the new XML would follow the old.
    g.ListaDeAlertas.clear();
    g.ArquivoFormatoXML.clear();
    // The namespace is declared on envEvento and again on each evento, so that an event taken out
    // of the batch still carries it.
    const QString xmlns = QStringLiteral(" xmlns=\"") + NAME_SPACE_NFE + QLatin1Char('"');
    g.wGrupo(QStringLiteral("envEvento") + xmlns + QStringLiteral(" versao=\"") + Versao + QLatin1Char('"'));
    g.wCampo(tcInt, QStringLiteral("HP03"), QStringLiteral("idLote"), 1, 15, 1, idLote,
             QStringLiteral("Numero do Lote"));

    for (const auto& item : Evento) {
        TInfEvento& e = item->InfEvento;
        const QString chave = EventoSoDigitos(e.chNFe);
        // The Id is ID, the 6-digit type, the 44-digit key and the sequence padded to two digits:
        // 2 + 6 + 44 + 2 = 54 characters. A cancellation with sequence 1 gives ID110111, the key
        // and 01. An XML signature refers to the signed part through this Id, so changing type,
        // key or sequence after signing breaks the reference.
        e.id = QStringLiteral("ID") + e.TipoEvento() + chave +
               QStringLiteral("%1").arg(e.nSeqEvento, 2, 10, QLatin1Char('0'));

        g.wGrupo(QStringLiteral("evento") + xmlns + QStringLiteral(" versao=\"") + Versao + QLatin1Char('"'));
        g.wGrupo(QStringLiteral("infEvento Id=\"") + e.id + QLatin1Char('"'));
        // Fewer than 54 characters means that a part is missing: without a type code there are 48,
        // and with a 43-digit key there are 53.
        if (e.id.size() < 54)
            g.wAlerta(QStringLiteral("HP07"), QStringLiteral("ID"), QStringLiteral("ID de Evento"),
                      QStringLiteral("ID de Evento inválido"));
        g.wCampo(tcInt, QStringLiteral("HP08"), QStringLiteral("cOrgao"), 1, 2, 1, e.cOrgao());
        g.wCampo(tcStr, QStringLiteral("HP09"), QStringLiteral("tpAmb"), 1, 1, 1, EnvironmentToCode(e.tpAmb),
                 QStringLiteral("Identificação do Ambiente"));

        // The number given by the caller comes first; if it has no digits, the issuer's number
        // inside the key is used.
        QString doc = EventoSoDigitos(e.CNPJ);
        if (doc.isEmpty()) doc = AccessKeyCnpj(chave);
        // In these series the 14 positions are treated as a CPF with three digits of padding in
        // front, so the last 11 are kept: 00011122233344 becomes 11122233344. This applies to a
        // number typed by the caller as well as to one from the key. Manifestations are excepted,
        // because the sender is then the recipient and the series of the key says nothing about
        // its number.
        if (doc.size() == 14 && AccessKeySeries(chave) >= 910 && AccessKeySeries(chave) <= 969 &&
            !EventoManifestacao(e.tpEvento))
            doc = doc.mid(3, 11);
        // From here on the length alone selects the tag, which is why the shortening above has to
        // come first. A number with wrong check digits is still written, with an alert.
        if (doc.size() == 11) {
            g.wCampo(tcStr, QStringLiteral("HP11"), QStringLiteral("CPF"), 11, 11, 1, doc, QStringLiteral("CPF"));
            if (!IsValidCpf(doc))
                g.wAlerta(QStringLiteral("HP11"), QStringLiteral("CPF"), QStringLiteral("CPF"),
                          QStringLiteral("Conteúdo inválido"));
        } else if (doc.size() == 14) {
            g.wCampo(tcStr, QStringLiteral("HP10"), QStringLiteral("CNPJ"), 14, 14, 1, doc, QStringLiteral("CNPJ(MF)"));
            if (!IsValidCnpj(doc))
                g.wAlerta(QStringLiteral("HP10"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"),
                          QStringLiteral("Conteúdo inválido"));
        }

        // Uses the filtered key, the same text that went into the Id; writing e.chNFe instead
        // could make the two differ.
        g.wCampo(tcStr, QStringLiteral("HP12"), QStringLiteral("chNFe"), 44, 44, 1, chave,
                 QStringLiteral("Chave do DFe"));
        if (!IsValidDfeAccessKey(chave))
            g.wAlerta(QStringLiteral("HP12"), QStringLiteral("chNFe"), QStringLiteral("Chave do DFe"),
                      QStringLiteral("Chave de NFe inválida"));
        // The offset follows the body that receives the event, which may have been set explicitly
        // and so differ from the state in the key.
        g.wCampo(tcStr, QStringLiteral("HP13"), QStringLiteral("dhEvento"), 1, 50, 1,
                 DataHoraEventoComFuso(e.dhEvento, e.cOrgao()));
        g.wCampo(tcStr, QStringLiteral("HP14"), QStringLiteral("tpEvento"), 6, 6, 1, e.TipoEvento());
        g.wCampo(tcInt, QStringLiteral("HP15"), QStringLiteral("nSeqEvento"), 1, 2, 1, e.nSeqEvento);
        g.wCampo(tcStr, QStringLiteral("HP16"), QStringLiteral("verEvento"), 1, 4, 1, Versao);

        TDetEvento& d = e.detEvento;
        g.wGrupo(QStringLiteral("detEvento versao=\"") + Versao + QLatin1Char('"'));
        // The description comes from the table by tpEvento. The descEvento field of the detail,
        // which reading fills, is not used for writing.
        g.wCampo(tcStr, QStringLiteral("HP19"), QStringLiteral("descEvento"), 4, 60, 1, e.DescEvento());
        // Adds the fields particular to the type, in the order in which they must appear. Types
        // without a case, such as teManifDestCiencia, are complete with the description alone.
        switch (e.tpEvento) {
        case teCCe:
            g.wCampo(tcStr, QStringLiteral("HP20"), QStringLiteral("xCorrecao"), 15, 1000, 1, d.xCorrecao);
            g.wCampo(tcStr, QStringLiteral("HP20a"), QStringLiteral("xCondUso"), 1, 5000, 1, d.xCondUso());
            break;
        case teCancelamento:
            g.wCampo(tcStr, QStringLiteral("HP20"), QStringLiteral("nProt"), 15, 15, 1, d.nProt);
            g.wCampo(tcStr, QStringLiteral("HP21"), QStringLiteral("xJust"), 15, 255, 1, d.xJust);
            break;
        // The one manifestation for which a justification is written; the other three fall to the
        // default.
        case teManifDestOperNaoRealizada:
            g.wCampo(tcStr, QStringLiteral("HP21"), QStringLiteral("xJust"), 15, 255, 1, d.xJust);
            break;
        // Braces are needed because the lambda is declared inside the case and the labels after it
        // must not jump over its initialisation.
        case teEPECNFe: {
            g.wCampo(tcInt, QStringLiteral("P20"), QStringLiteral("cOrgaoAutor"), 1, 2, 1, d.cOrgaoAutor);
            g.wCampo(tcStr, QStringLiteral("P21"), QStringLiteral("tpAutor"), 1, 1, 1, AuthorTypeToCode(d.tpAutor));
            g.wCampo(tcStr, QStringLiteral("P22"), QStringLiteral("verAplic"), 1, 20, 1, d.verAplic);
            // Here the offset comes from the author's body and not from e.cOrgao(), so the two
            // times of one event may carry different offsets.
            g.wCampo(tcStr, QStringLiteral("P23"), QStringLiteral("dhEmi"), 1, 50, 1,
                     DataHoraEventoComFuso(d.dhEmi, d.cOrgaoAutor));
            g.wCampo(tcStr, QStringLiteral("P24"), QStringLiteral("tpNF"), 1, 1, 1, OperationTypeToCode(d.tpNF));
            g.wCampo(tcStr, QStringLiteral("P25"), QStringLiteral("IE"), 2, 14, 1, d.IE);
            // Writes a single identification of the recipient and serves both layouts below. A
            // foreign identifier, or UF equal to EX, takes precedence, and for EX the tag is
            // requested even if the identifier is empty. Otherwise the digits decide: 11 give a
            // CPF and 14 a CNPJ. It captures by reference and is called only within this case,
            // while d, g and chave are alive.
            auto identificador = [&]() {
                if (!d.dest.idEstrangeiro.isEmpty() || d.dest.UF == QStringLiteral("EX")) {
                    g.wCampo(tcStr, QStringLiteral("P30"), QStringLiteral("idEstrangeiro"), 5, 20, 1,
                             d.dest.idEstrangeiro);
                    return;
                }
                const QString id = EventoSoDigitos(d.dest.CNPJCPF);
                if (id.size() == 11) {
                    g.wCampo(tcStr, QStringLiteral("P29"), QStringLiteral("CPF"), 11, 11, 1, id);
                    if (!IsValidCpf(id))
                        g.wAlerta(QStringLiteral("P29"), QStringLiteral("CPF"), QStringLiteral("CPF"),
                                  QStringLiteral("Conteúdo inválido"));
                } else if (id.size() == 14) {
                    g.wCampo(tcStr, QStringLiteral("P28"), QStringLiteral("CNPJ"), 14, 14, 1, id);
                    if (!IsValidCnpj(id))
                        g.wAlerta(QStringLiteral("P28"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ"),
                                  QStringLiteral("Conteúdo inválido"));
                }
            };
            // The model takes positions 20 and 21 of the key, after state (2), year and month (4)
            // and CNPJ (14). For model 55 the recipient is always written and the totals go inside
            // dest. Other models have the recipient as an option, with vNF and vICMS after the
            // group and no vST. Moving the totals out of their branch would break one of the two
            // layouts.
            if (chave.mid(20, 2) == QStringLiteral("55")) {
                g.wGrupo(QStringLiteral("dest"));
                g.wCampo(tcStr, QStringLiteral("P27"), QStringLiteral("UF"), 2, 2, 1, d.dest.UF);
                identificador();
                if (!d.dest.IE.isEmpty())
                    g.wCampo(tcStr, QStringLiteral("P31"), QStringLiteral("IE"), 2, 14, 1, d.dest.IE);
                g.wCampo(tcStr, QStringLiteral("P32"), QStringLiteral("vNF"), 1, 15, 1, EventoValor2(d.vNF),
                         QStringLiteral("Valor Total do DF-e"));
                g.wCampo(tcStr, QStringLiteral("P33"), QStringLiteral("vICMS"), 1, 15, 1, EventoValor2(d.vICMS),
                         QStringLiteral("Valor do ICMS"));
                g.wCampo(tcStr, QStringLiteral("P34"), QStringLiteral("vST"), 1, 15, 1, EventoValor2(d.vST),
                         QStringLiteral("Valor TOTAL Icms substituição Tributária"));
                g.wGrupo(QStringLiteral("/dest"));
            } else {
                // The group is opened only if there is a state and some identification, so no
                // half-filled dest is written for an unidentified consumer.
                if (!d.dest.UF.isEmpty() && (!d.dest.CNPJCPF.isEmpty() || !d.dest.idEstrangeiro.isEmpty())) {
                    g.wGrupo(QStringLiteral("dest"));
                    g.wCampo(tcStr, QStringLiteral("P27"), QStringLiteral("UF"), 2, 2, 1, d.dest.UF);
                    identificador();
                    g.wGrupo(QStringLiteral("/dest"));
                }
                g.wCampo(tcStr, QStringLiteral("P32"), QStringLiteral("vNF"), 1, 15, 1, EventoValor2(d.vNF),
                         QStringLiteral("Valor Total do DF-e"));
                g.wCampo(tcStr, QStringLiteral("P33"), QStringLiteral("vICMS"), 1, 15, 1, EventoValor2(d.vICMS),
                         QStringLiteral("Valor do ICMS"));
            }
            break;
        }
        // Both types share the layout: the protocol of the NF-e, then one itemPedido per item,
        // whose number goes in the attribute and whose quantity goes in the content. An empty list
        // writes just the protocol.
        case tePedProrrog1:
        case tePedProrrog2:
            g.wCampo(tcStr, QStringLiteral("P19"), QStringLiteral("nProt"), 15, 15, 1, d.nProt);
            for (const TitemPedidoCollectionItem& it : d.itemPedido) {
                g.wGrupo(QStringLiteral("itemPedido numItem=\"") + QString::number(it.numItem) + QLatin1Char('"'));
                g.wCampo(tcStr, QStringLiteral("P22"), QStringLiteral("qtdeItem"), 1, 15, 1, EventoValor2(it.qtdeItem),
                         QStringLiteral("***"));
                g.wGrupo(QStringLiteral("/itemPedido"));
            }
            break;
        case teCanPedProrrog1:
        case teCanPedProrrog2:
            // Expects the Id of the request being cancelled, in the same 54-character form that
            // e.id has above.
            g.wCampo(tcStr, QStringLiteral("P19"), QStringLiteral("idPedidoCancelado"), 54, 54, 1, d.idPedidoCancelado);
            g.wCampo(tcStr, QStringLiteral("P20"), QStringLiteral("nProt"), 15, 15, 1, d.nProt);
            break;
        // Cancellation by substitution names two documents: chNFe is the one being cancelled and
        // chNFeRef the one that replaces it.
        case teCancSubst:
            g.wCampo(tcInt, QStringLiteral("HP20"), QStringLiteral("cOrgaoAutor"), 1, 2, 1, d.cOrgaoAutor);
            // Fixed for this type; d.tpAutor is taken into account only in the EPEC branch.
            g.wCampo(tcStr, QStringLiteral("HP21"), QStringLiteral("tpAutor"), 1, 1, 1, QStringLiteral("1"));
            g.wCampo(tcStr, QStringLiteral("HP22"), QStringLiteral("verAplic"), 1, 20, 1, d.verAplic);
            g.wCampo(tcStr, QStringLiteral("HP23"), QStringLiteral("nProt"), 15, 15, 1, d.nProt);
            g.wCampo(tcStr, QStringLiteral("HP30"), QStringLiteral("xJust"), 15, 255, 1, d.xJust);
            // This key is written and checked as stored, without the digit filter applied to
            // chNFe, so it must arrive as 44 plain digits.
            g.wCampo(tcStr, QStringLiteral("HP31"), QStringLiteral("chNFeRef"), 44, 44, 1, d.chNFeRef,
                     QStringLiteral("Chave do DFe"));
            if (!IsValidDfeAccessKey(d.chNFeRef))
                g.wAlerta(QStringLiteral("HP31"), QStringLiteral("chNFeRef"), QStringLiteral("Chave do DFe"),
                          QStringLiteral("Chave de NFe Refenciada inválida"));
            break;
        default: break;
        }
        g.wGrupo(QStringLiteral("/detEvento"));
        g.wGrupo(QStringLiteral("/infEvento"));
        // An event without a URI is written unsigned, which lets the batch be generated before it
        // is signed. The signature has to go after infEvento and before evento is closed, since it
        // belongs to that one event and not to the batch.
        if (!item->signature.URI.isEmpty()) {
            // A fresh generator each write, as the NF-e writer does: the signature's own keeps
            // its alerts and level path from one write of the batch to the next.
            item->signature.Gerador = dfe::TGerador();
            // The new generator starts with its own options, so the indentation is copied to make
            // the signature match the rest of the text.
            item->signature.Gerador.Opcoes.IdentarXML = g.Opcoes.IdentarXML;
            item->signature.GerarXML();
            g.ArquivoFormatoXML += item->signature.Gerador.ArquivoFormatoXML;
        }
        g.wGrupo(QStringLiteral("/evento"));
    }
    g.wGrupo(QStringLiteral("/envEvento"));
    // One alert in any event makes the whole batch false.
    return g.ListaDeAlertas.isEmpty();
}

// Looks for two independent parts: the event as sent (evento), which fills InfEvento and
// signature, and the answer (retEnvEvento or retEvento), which fills the batch fields and the
// retEvento list. Either part is enough for true, so the result does not tell which was found nor
// whether the authority accepted the event; that is in cStat. An exception gives false and leaves
// the fields read up to then filled.
bool TRetEventoNFe::LerXml()
{
    bool result = false;
    try {
        TLeitor& l = Leitor;
        if (!l.rExtrai(1, QStringLiteral("evento")).isEmpty()) {
            // Kept because the next extraction narrows l.Grupo to infEvento, and Signature stands
            // beside infEvento, not inside it.
            const QString evento = l.Grupo;
            if (!l.rExtrai(2, QStringLiteral("infEvento")).isEmpty()) {
                InfEvento.id = l.rAtributo(QStringLiteral("Id="), QStringLiteral("infEvento"));
                InfEvento.SetcOrgao(l.rCampo(tcInt, QStringLiteral("cOrgao")).toInt());
                bool ok = false;
                InfEvento.tpAmb = CodeToEnvironment(ok, l.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
                // Takes either document, so the field named CNPJ may hold a CPF.
                InfEvento.CNPJ = l.rCampoCNPJCPF();
                InfEvento.chNFe = l.rCampo(tcStr, QStringLiteral("chNFe")).toString();
                InfEvento.dhEvento = l.rCampo(tcDatHor, QStringLiteral("dhEvento")).toDouble();
                InfEvento.tpEvento = CodeToNFeEventType(ok, l.rCampo(tcStr, QStringLiteral("tpEvento")).toString());
                InfEvento.nSeqEvento = l.rCampo(tcInt, QStringLiteral("nSeqEvento")).toInt();
                InfEvento.versaoEvento = l.rCampo(tcStr, QStringLiteral("verEvento")).toString();
                if (!l.rExtrai(3, QStringLiteral("detEvento")).isEmpty()) {
                    TDetEvento& d = InfEvento.detEvento;
                    d.descEvento = l.rCampo(tcStr, QStringLiteral("descEvento")).toString();
                    d.xCorrecao = l.rCampo(tcStr, QStringLiteral("xCorrecao")).toString();
                    d.SetxCondUso(l.rCampo(tcStr, QStringLiteral("xCondUso")).toString());
                    d.nProt = l.rCampo(tcStr, QStringLiteral("nProt")).toString();
                    d.xJust = l.rCampo(tcStr, QStringLiteral("xJust")).toString();
                    d.cOrgaoAutor = l.rCampo(tcInt, QStringLiteral("cOrgaoAutor")).toInt();
                    d.tpAutor = CodeToAuthorType(ok, l.rCampo(tcStr, QStringLiteral("tpAutor")).toString());
                    d.verAplic = l.rCampo(tcStr, QStringLiteral("verAplic")).toString();
                    d.dhEmi = l.rCampo(tcDatHor, QStringLiteral("dhEmi")).toDouble();
                    d.tpNF = CodeToOperationType(ok, l.rCampo(tcStr, QStringLiteral("tpNF")).toString());
                    d.IE = l.rCampo(tcStr, QStringLiteral("IE")).toString();
                    if (!l.rExtrai(4, QStringLiteral("dest")).isEmpty()) {
                        d.dest.UF = l.rCampo(tcStr, QStringLiteral("UF")).toString();
                        d.dest.CNPJCPF = l.rCampoCNPJCPF();
                        d.dest.idEstrangeiro = l.rCampo(tcStr, QStringLiteral("idEstrangeiro")).toString();
                        d.dest.IE = l.rCampo(tcStr, QStringLiteral("IE")).toString();
                        d.vNF = l.rCampo(tcDe2, QStringLiteral("vNF")).toDouble();
                        d.vICMS = l.rCampo(tcDe2, QStringLiteral("vICMS")).toDouble();
                        d.vST = l.rCampo(tcDe2, QStringLiteral("vST")).toDouble();
                    }
                }
            }
            // Back to the complete event, from which the signature can be reached.
            l.Grupo = evento;
            if (!l.rExtrai(2, QStringLiteral("Signature")).isEmpty()) {
                signature.URI = l.rAtributo(QStringLiteral("URI="), QStringLiteral("Reference"));
                signature.DigestValue = l.rCampo(tcStr, QStringLiteral("DigestValue")).toString();
                signature.SignatureValue = l.rCampo(tcStr, QStringLiteral("SignatureValue")).toString();
                signature.X509Certificate = l.rCampo(tcStr, QStringLiteral("X509Certificate")).toString();
            }
            // The event alone already counts as read; without an answer this is the value returned
            // below.
            result = true;
        }

        // The batch answer must be tried first because it contains retEvento groups: searching for
        // those first would find an entry and lose idLote and the batch's status. A stored single
        // event has a bare retEvento, which the second search finds.
        QString ret = l.rExtrai(1, QStringLiteral("retEnvEvento"));
        if (ret.isEmpty()) ret = l.rExtrai(1, QStringLiteral("retEvento"));
        if (ret.isEmpty()) return result;
        // The version is read from whichever group was found, recognised by how the extracted text
        // begins.
        versao = l.rAtributo(QStringLiteral("versao="), ret.startsWith(QStringLiteral("<retEnvEvento"))
                                                            ? QStringLiteral("retEnvEvento")
                                                            : QStringLiteral("retEvento"));
        // The batch's own fields stand before the first entry.
        const qsizetype primeiro = ret.indexOf(QStringLiteral("<infEvento"));
        // Without the cut, a field missing from the batch would be taken from the first entry.
        // With a batch cStat of 128 and an entry with 135, cStat gets 128 and the 135 goes to the
        // entry's record. In a bare retEvento hardly anything precedes infEvento, so the status
        // must be looked up in the entries.
        l.Grupo = primeiro > 0 ? ret.left(primeiro) : ret;
        bool ok = false;
        idLote = l.rCampo(tcInt, QStringLiteral("idLote")).toInt();
        // Converted only if the tag is there; otherwise tpAmb keeps its earlier value instead of
        // what the converter makes of an empty text.
        if (l.Grupo.contains(QStringLiteral("<tpAmb>")))
            tpAmb = CodeToEnvironment(ok, l.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
        verAplic = l.rCampo(tcStr, QStringLiteral("verAplic")).toString();
        cOrgao = l.rCampo(tcInt, QStringLiteral("cOrgao")).toInt();
        cStat = l.rCampo(tcInt, QStringLiteral("cStat")).toInt();
        xMotivo = l.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
        for (int i = 1;; ++i) {
            if (l.rExtrai(2, QStringLiteral("infEvento"), QString(), i).isEmpty()) break;
            auto item = std::make_unique<TRetInfEventoCollectionItem>();
            TRetInfEvento& r = item->RetInfEvento;
            // Holds the infEvento group of this entry, not the complete answer.
            r.XML = l.Grupo;
            r.Id = l.rAtributo(QStringLiteral("Id="), QStringLiteral("infEvento"));
            r.tpAmb = CodeToEnvironment(ok, l.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
            r.verAplic = l.rCampo(tcStr, QStringLiteral("verAplic")).toString();
            r.cOrgao = l.rCampo(tcInt, QStringLiteral("cOrgao")).toInt();
            r.cStat = l.rCampo(tcInt, QStringLiteral("cStat")).toInt();
            r.xMotivo = l.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
            r.chNFe = l.rCampo(tcStr, QStringLiteral("chNFe")).toString();
            const QString tipo = l.rCampo(tcStr, QStringLiteral("tpEvento")).toString();
            // An entry may come without a type, for example when the event was rejected; it is
            // marked as not mapped without asking the converter.
            r.tpEvento = tipo.isEmpty() ? teNaoMapeado : CodeToNFeEventType(ok, tipo);
            r.xEvento = l.rCampo(tcStr, QStringLiteral("xEvento")).toString();
            r.nSeqEvento = l.rCampo(tcInt, QStringLiteral("nSeqEvento")).toInt();
            r.CNPJDest = l.rCampo(tcStr, QStringLiteral("CNPJDest")).toString();
            // The recipient may be a person: with no CNPJDest, the field takes the CPF, so its
            // length tells the two apart.
            if (r.CNPJDest.isEmpty()) r.CNPJDest = l.rCampo(tcStr, QStringLiteral("CPFDest")).toString();
            r.emailDest = l.rCampo(tcStr, QStringLiteral("emailDest")).toString();
            r.cOrgaoAutor = l.rCampo(tcInt, QStringLiteral("cOrgaoAutor")).toInt();
            r.dhRegEvento = l.rCampo(tcDatHor, QStringLiteral("dhRegEvento")).toDouble();
            r.nProt = l.rCampo(tcStr, QStringLiteral("nProt")).toString();
            // A copy of the entry's text, searched directly because chNFePend can be repeated and
            // all of its values are wanted.
            const QString entrada = l.Grupo;
            for (int j = 1;; ++j) {
                // Finds the j-th opening tag by counting from the start of the entry each time.
                // Starting at -1 makes the first search begin at 0, and p + 1 steps past the
                // previous match. With two tags, j = 3 gives -1 and the loop ends.
                const qsizetype de = [&]() {
                    qsizetype p = -1;
                    for (int k = 0; k < j; ++k) {
                        p = entrada.indexOf(QStringLiteral("<chNFePend>"), p + 1);
                        if (p < 0) break;
                    }
                    return p;
                }();
                if (de < 0) break;
                const qsizetype ate = entrada.indexOf(QStringLiteral("</chNFePend>"), de);
                // A tag that is never closed ends the list; the keys found before it are kept.
                if (ate < 0) break;
                // The opening tag has 11 characters. With de at 100 and ate at 155, the key is the
                // 44 characters from 111 on.
                r.chNFePend << entrada.mid(de + 11, ate - de - 11).trimmed();
            }
            retEvento.push_back(std::move(item));
            // The entry's fields were read with l.Grupo narrowed to it; the whole answer is
            // restored before the next entry is looked up.
            l.Grupo = ret;
        }
        // An answer was found, even if it has no infEvento; an empty retEvento list is therefore
        // possible together with true.
        return true;
    } catch (const std::exception&) {
        // The reason is not passed on, unlike in TRetDistDFeInt::LerXml, which raises; callers
        // here have only the return value to test.
        return false;
    }
}

} // namespace nfe
