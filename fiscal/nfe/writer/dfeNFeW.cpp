/*
 * Turns an invoice held in memory into its XML and, on request, the matching TXT records. GerarXml
 * drives the work: it normalizes the access key, opens the outer groups, lets GerarInfNFe call the
 * section writers in layout order, then adds the QR code supplement, signature and protocol. The
 * sections share one generator, FGerador, which collects output and alerts, so the order of calls
 * is the order in the document. A bad value raises an alert and writing goes on, while an
 * exception resets the generator. VersaoMinima decides which fields a layout version gets.
 */
#include "fiscal/nfe/writer/dfeNFeW.h"

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/core/xml/dfeConsts.h"
#include "fiscal/nfe/codes/dfeConversaoNFe.h"
#include "fiscal/nfe/codes/dfeGruposTXT.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/reader/dfeLayoutTXT.h"
#include "fiscal/nfe/writer/dfeNFeWText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <QRegularExpression>

namespace nfe {

namespace {

// Belongs to the generator's state rather than its options, so both the constructor and
// ReiniciarGerador must hand it over.
const QString kIgnorarTagNivel = QStringLiteral("|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|");
const QString kDescUF = QStringLiteral("Código do UF (Unidade da Federação)");
const QString kDescSerie = QStringLiteral("Série do Documento Fiscal");
const QString kDescNumero = QStringLiteral("Número do Documento Fiscal");
const QString kDescAAMM = QStringLiteral("Ano e Mês");
const QString kPeriodoInvalido = QStringLiteral("Periodo inválido");
// GerarDest writes this in place of the buyer's name when the invoice is for the test environment.
const QString kNomeHomologacao = QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
// This word is a valid registration in itself. It is compared before OnlyNumber is applied, since
// keeping just the digits would leave nothing of it. The comparison is exact, so "Isento" doesn't
// match.
const QString kIsento = QStringLiteral("ISENTO");

} // namespace

TNFeW::TNFeW(TNFe& AOwner) : FNFe(AOwner) { FGerador.SetIgnorarTagNivel(kIgnorarTagNivel); }

// Swaps in a new generator, which drops open groups, alerts and text at once. The options are
// copied out first because they hold the caller's choices, but the indentation level returns to 0,
// as no group is open any more.
void TNFeW::ReiniciarGerador()
{
    dfe::TGeradorOpcoes opcoes = FGerador.Opcoes;
    opcoes.NivelIdentacao = 0;
    FGerador = dfe::TGerador();
    FGerador.Opcoes = opcoes;
    FGerador.SetIgnorarTagNivel(kIgnorarTagNivel);
}

// The small tolerance absorbs binary rounding: a version stored as 3.0999999999999 still counts as
// 3.10. It is far smaller than the gap between two layouts, so 3.00 never passes for 3.10.
bool TNFeW::VersaoMinima(double versao) const { return FNFe.infNFe.Versao() >= versao - 1e-9; }

// Needs FVersao, so GerarXml sets that first. Runs of line breaks count as one and empty lines are
// dropped, which makes the result the same for Windows and Unix line ends.
void TNFeW::CarregarLayoutTXT()
{
    static const QRegularExpression kQuebra(QStringLiteral("[\r\n]+"));
    FGerador.LayoutArquivoTXT = NFeTxtLayoutText(FVersao).split(kQuebra, Qt::SkipEmptyParts);
}

// Returns true when no alert was raised. On false the XML is still written to its end, so the
// caller can show the alerts beside it. The run also changes FNFe: verProc, the key, cDV and cNF
// are filled or normalized in place.
bool TNFeW::GerarXml()
{
    try {
        // Alerts and refusals describe one run. Left over from the run before, they would make a
        // corrected document fail again.
        FGerador.ListaDeAlertas.clear();
        FRecusas.clear();
        // The authority refuses an empty verProc: a document filled without one names this program.
        if (FNFe.Ide.verProc.trimmed().isEmpty()) FNFe.Ide.verProc = QStringLiteral("Mirav " MIRAV_VERSAO_PROGRAMA);
        // Read by wRate: from 3.10 on, rates carry four decimals.
        FUsar_tcDe4 = VersaoMinima(3.10);
        // VersaoStr is the whole attribute. In versao="4.00" the number starts at the 9th
        // character, counted from 1, and takes four, which gives 4.00.
        FVersao = rtl::Copy(FNFe.infNFe.VersaoStr(), 9, 4);

        // Stripping to digits and adding the prefix again gives the same result whether the ID
        // came with "NFe" or without it, so repeated writes don't pile up prefixes. This must come
        // before the two lines below, the Id attribute and the signature's URI, which all read the
        // normalized key.
        FNFe.infNFe.ID = QStringLiteral("NFe") + rvd::OnlyNumber(FNFe.infNFe.ID);
        FNFe.Ide.cDV = dfe::AccessKeyCheckDigit(FNFe.infNFe.ID);
        FNFe.Ide.cNF = dfe::AccessKeyNumericCode(FNFe.infNFe.ID);

        // Cleared even when no TXT is wanted, so a layout loaded by an earlier run doesn't remain
        // in use.
        FGerador.LayoutArquivoTXT.clear();
        if (FOpcoes.GerarTXTSimultaneamente) CarregarLayoutTXT();
        // Written as UTF-8 bytes, what the signer and the files take; the UTF-16 text is made
        // from them once at the end.
        FGerador.Opcoes.SaidaUTF8 = true;
        FGerador.ArquivoFormatoXML.clear();
        FGerador.ArquivoUTF8.clear();
        // A first guess at the size that saves reallocations: 10 items reserve 4096 + 10240 =
        // 14336 bytes. It is no limit, and a longer document makes the buffer grow.
        FGerador.ArquivoUTF8.reserve(size_t(4096 + 1024 * FNFe.Det.Count()));
        FGerador.ArquivoFormatoTXT.clear();

        // A protocol number marks an authorized invoice, which is wrapped in nfeProc together with
        // its protocol. The same flag closes the wrapper further down, so both ends must keep
        // testing it.
        const bool comProtocolo = !FNFe.procNFe.nProt.isEmpty();
        const QString xmlns = QStringLiteral("xmlns=\"") + dfe::NAME_SPACE_NFE + QLatin1Char('"');
        if (comProtocolo)
            FGerador.wGrupo(QStringLiteral("nfeProc ") + FNFe.infNFe.VersaoStr() + QLatin1Char(' ') + xmlns);
        FGerador.wGrupo(QStringLiteral("NFe ") + xmlns);
        FGerador.wGrupo(QStringLiteral("infNFe ") + FNFe.infNFe.VersaoStr() + QStringLiteral(" Id=\"") +
                        FNFe.infNFe.ID + QLatin1Char('"'));
        GerarInfNFe();
        FGerador.wGrupo(QStringLiteral("/infNFe"));

        // The supplement stands between infNFe and the signature, outside the signed element.
        if (!FNFe.infNFeSupl.qrCode.isEmpty()) GerarInfNFeSupl();

        const TSignature& sig = FNFe.signature;
        // Full and empty aren't opposites. A signature with a DigestValue but no certificate is
        // neither, so taSomenteSeAssinada and taSomenteParaNaoAssinada both leave it out, and just
        // taSempre writes it.
        const bool cheia =
            !sig.DigestValue.isEmpty() && !sig.SignatureValue.isEmpty() && !sig.X509Certificate.isEmpty();
        const bool vazia = sig.DigestValue.isEmpty() && sig.SignatureValue.isEmpty() && sig.X509Certificate.isEmpty();
        bool assinar = false;
        switch (FOpcoes.GerarTagAssinatura) {
        case dfe::taSempre: assinar = true; break;
        case dfe::taNunca: break;
        case dfe::taSomenteSeAssinada: assinar = cheia; break;
        case dfe::taSomenteParaNaoAssinada: assinar = vazia; break;
        }
        if (assinar) {
            // The reference must equal the Id attribute of infNFe with a # before it; otherwise a
            // verifier can't find the signed element.
            FNFe.signature.URI = QStringLiteral("#NFe") + rvd::OnlyNumber(FNFe.infNFe.ID);
            // A fresh generator for each write: the signature's own keeps its alerts and level
            // path from call to call, and the certificate (over 999 characters) adds a size alert
            // carrying that growing path every time, so a document written again and again
            // (each NotaFiscal.Assinar) grew in memory and time without end.
            FNFe.signature.Gerador = dfe::TGerador();
            FNFe.signature.Gerador.Opcoes.IdentarXML = FGerador.Opcoes.IdentarXML;
            FNFe.signature.GerarXML();
            // The signature was generated on its own, so it goes in as finished text instead of
            // being built up field by field.
            FGerador.wTexto(FNFe.signature.Gerador.ArquivoFormatoXML);
        }
        FGerador.wGrupo(QStringLiteral("/NFe"));

        if (comProtocolo) {
            GerarProtNFe();
            FGerador.wGrupo(QStringLiteral("/nfeProc"));
        }
        FGerador.gtAjustarRegistros(FNFe.infNFe.ID);
        // The bytes are the main result. Without FTextoUTF16 this conversion is skipped, and a
        // caller has to read ArquivoUTF8.
        if (FTextoUTF16)
            FGerador.ArquivoFormatoXML =
                QString::fromUtf8(FGerador.ArquivoUTF8.data(), qsizetype(FGerador.ArquivoUTF8.size()));
    } catch (...) {
        // An aborted write must not leave its open groups to the next one.
        ReiniciarGerador();
        throw;
    }
    return FGerador.ListaDeAlertas.isEmpty();
}

// Writes the QR code text and, from layout 4.00, the address for looking up the key. GerarXml
// calls it just when qrCode is filled.
void TNFeW::GerarInfNFeSupl()
{
    FGerador.wGrupo(QStringLiteral("infNFeSupl"), QStringLiteral("ZX01"));
    // The QR code is an address with characters such as & that XML reserves, hence the CDATA
    // section. The markers must reach the output unescaped: with < turned into an entity, the
    // section would become ordinary text.
    FGerador.wCampo(dfe::tcStr, QStringLiteral("ZX02"), QStringLiteral("qrCode"), 100, 600, 1,
                    QStringLiteral("<![CDATA[") + FNFe.infNFeSupl.qrCode + QStringLiteral("]]>"),
                    QStringLiteral("Texto com o QR-Code impresso no DANFE NFC-e."), false);
    if (VersaoMinima(4.00))
        FGerador.wCampo(dfe::tcStr, QStringLiteral("ZX03"), QStringLiteral("urlChave"), 21, 85, 1,
                        FNFe.infNFeSupl.urlChave,
                        QStringLiteral("URL de consulta por chave de acesso a ser impressa no DANFE NFC-e"), false);
    FGerador.wGrupo(QStringLiteral("/infNFeSupl"));
}

// Assembles the protocol by hand and adds it as finished text, so the generator's size and content
// checks don't apply to these values. It must follow the closing of NFe, since protNFe is its
// sibling inside nfeProc.
void TNFeW::GerarProtNFe()
{
    const TProcNFe& p = FNFe.procNFe;
    // The values are plain text (the reader decoded the authority's answer): escape them.
    auto esc = [](const QString& s) { return rvd::XmlEncodeEntities(s); };
    // Wraps a value as it stands. Free text has to go through esc first, while codes and numbers
    // can be passed directly.
    auto el = [](const char* tag, const QString& v) {
        return QStringLiteral("<") + QLatin1String(tag) + QLatin1Char('>') + v + QStringLiteral("</") +
               QLatin1String(tag) + QLatin1Char('>');
    };
    // In this pattern nn is minutes, as mm already stands for the month, and the quoted T is a
    // literal: 2026-03-05T14:07:09.
    QString recebimento = rtl::FormatDateTime(QStringLiteral("yyyy-mm-dd\"T\"hh:nn:ss"), p.dhRecbto);
    // From 3.10 the time carries the offset of the issuer's state, worked out for the date of
    // receipt itself, so the text becomes for example 2026-03-05T14:07:09-03:00.
    if (VersaoMinima(3.10)) recebimento += dfe::UFTimeZoneOffset(dfe::UFCodeToSigla(FNFe.Ide.cUF), p.dhRecbto);
    QString texto = QStringLiteral("<protNFe ") + FNFe.infNFe.VersaoStr() + QStringLiteral("><infProt>") +
                    el("tpAmb", dfe::EnvironmentToCode(p.tpAmb)) + el("verAplic", esc(p.verAplic)) +
                    el("chNFe", esc(p.chNFe)) + el("dhRecbto", recebimento) + el("nProt", esc(p.nProt)) +
                    el("digVal", esc(p.digVal)) + el("cStat", QString::number(p.cStat)) + el("xMotivo", esc(p.xMotivo));
    // The code and its message are written as a pair: when just one is filled, the other still
    // appears, as 0 or empty.
    if (p.cMsg > 0 || !p.xMsg.isEmpty()) texto += el("cMsg", QString::number(p.cMsg)) + el("xMsg", esc(p.xMsg));
    texto += QStringLiteral("</infProt></protNFe>");
    FGerador.wTexto(texto);
}

// The layout is a fixed sequence, so these calls can't be reordered without making the XML
// invalid. Most of the optional groups test for themselves whether they have something to write;
// the conditions here depend on version, model or buyer.
void TNFeW::GerarInfNFe()
{
    const TNFe& n = FNFe;
    GerarIde();
    GerarEmit();
    GerarAvulsa();
    // Model 65 may be issued to an unnamed buyer, so the group is left out when there is no
    // document number, no foreign identification and no address abroad. Any other model gets it in
    // every case.
    if (!n.Dest.CNPJCPF.isEmpty() || !n.Dest.idEstrangeiro.isEmpty() || n.Dest.EnderDest.UF == UF_EXTERIOR ||
        n.Ide.modelo != 65)
        GerarDest();
    GerarRetirada();
    GerarEntrega();
    GerarAutXML();
    for (int i = 0; i < n.Det.Count(); ++i) GerarDet(i);
    // Checked after the items are written: 991 items are all in the XML, along with one alert.
    wLimite(n.Det.Count(), 990, QStringLiteral("H02"), QStringLiteral("nItem"), QStringLiteral("Numero do item"));
    GerarTotal();
    GerarTransp();
    GerarCobr();
    // From 4.00 each model has the payment group; before that, from 3.00, just the models other
    // than 55. An invoice in layout 3.10 thus gets it as model 65 but not as model 55.
    if (VersaoMinima(4.00) || (VersaoMinima(3.00) && n.Ide.modelo != 55)) GerarPag();
    GerarInfAdic();
    GerarExporta();
    GerarCompra();
    GerarCana();
    if (VersaoMinima(4.00)) GerarInfRespTec();
}

// ---- ide ---------------------------------------------------------------------------------------

void TNFeW::GerarIde()
{
    // The issuer's state, derived below as uf, supplies the time zone offset for the dates of this
    // group. The version flag v300 picks between two date formats and two positions for the
    // referenced documents.
    TIde& ide = FNFe.Ide;
    dfe::TGerador& g = FGerador;
    const bool v300 = VersaoMinima(3.00);
    const QString uf = dfe::UFCodeToSigla(ide.cUF);

    g.wGrupo(QStringLiteral("ide"), GrupoTxt::Ide);
    g.wCampo(dfe::tcInt, QStringLiteral("B02"), QStringLiteral("cUF"), 2, 2, 1, ide.cUF, kDescUF);
    // wCampo gets size and occurrence limits; whether the code exists is a separate check. The
    // same pair of field and alert recurs through the writer, and the value is written even when
    // the alert is raised.
    if (!dfe::IsValidUFCode(ide.cUF))
        g.wAlerta(QStringLiteral("B02"), QStringLiteral("cUF"), kDescUF, kConteudoInvalido);
    // Taken from the access key, so the field can't disagree with it, and written as text to keep
    // the leading zeros: 1234 becomes 00001234.
    g.wCampo(dfe::tcStr, QStringLiteral("B03"), QStringLiteral("cNF"), 8, 8, 1,
             QString::number(dfe::AccessKeyNumericCode(FNFe.infNFe.ID)).rightJustified(8, QLatin1Char('0')),
             QStringLiteral("Número da Nota Fiscal Eletrônica"));
    g.wCampo(dfe::tcStr, QStringLiteral("B04"), QStringLiteral("natOp"), 1, 60, 1, ide.natOp,
             QStringLiteral("Descrição da Natureza da Operação"));
    // Layout 4.00 has no such field in this group.
    if (!VersaoMinima(4.00))
        g.wCampo(dfe::tcStr, QStringLiteral("B05"), QStringLiteral("indPag"), 1, 1, 1,
                 dfe::PaymentIndicatorToCode(ide.indPag), QStringLiteral("Indicador da forma de pagamento"));
    g.wCampo(dfe::tcInt, QStringLiteral("B06"), QStringLiteral("mod"), 2, 2, 1, ide.modelo, QStringLiteral("Modelo"));
    g.wCampo(dfe::tcInt, QStringLiteral("B07"), QStringLiteral("serie"), 1, 3, 1, ide.serie, kDescSerie);
    g.wCampo(dfe::tcInt, QStringLiteral("B08"), QStringLiteral("nNF"), 1, 9, 1, ide.nNF, kDescNumero);
    if (v300) {
        // Date, time and offset make exactly 25 characters: 19 for 2026-03-05T14:07:09 and 6 for
        // -03:00.
        g.wCampo(dfe::tcStr, QStringLiteral("B09"), QStringLiteral("dhEmi"), 25, 25, 1,
                 dfe::DateTimeToXmlText(ide.dEmi) + dfe::UFTimeZoneOffset(uf, ide.dEmi),
                 QStringLiteral("Data de emissão"));
        // A date of 0 means not informed. The field is also withheld from models other than 55,
        // even when a date is filled.
        if (ide.modelo == 55 && ide.dSaiEnt != 0)
            g.wCampo(dfe::tcStr, QStringLiteral("B10"), QStringLiteral("dhSaiEnt"), 25, 25, 0,
                     dfe::DateTimeToXmlText(ide.dSaiEnt) + dfe::UFTimeZoneOffset(uf, ide.dSaiEnt),
                     QStringLiteral("Data de saída ou entrada da mercadoria/produto"));
    } else {
        g.wCampo(dfe::tcDat, QStringLiteral("B09"), QStringLiteral("dEmi"), 10, 10, 1, ide.dEmi,
                 QStringLiteral("Data de emissão"));
        g.wCampo(dfe::tcDat, QStringLiteral("B10"), QStringLiteral("dSaiEnt"), 10, 10, 0, ide.dSaiEnt,
                 QStringLiteral("Data de saída ou entrada da mercadoria/produto"));
        // The older layouts keep the hour in a field of its own, which has no meaning without the
        // date.
        if (ide.dSaiEnt > 0)
            g.wCampo(dfe::tcHor, QStringLiteral("B10a"), QStringLiteral("hSaiEnt"), 8, 8, 0, ide.hSaiEnt,
                     QStringLiteral("Hora de saída ou entrada da mercadoria/produto"));
    }
    g.wCampo(dfe::tcStr, QStringLiteral("B11"), QStringLiteral("tpNF"), 1, 1, 1, dfe::OperationTypeToCode(ide.tpNF),
             QStringLiteral("Tipo do Documento Fiscal"));
    if (v300)
        g.wCampo(dfe::tcStr, QStringLiteral("B11a"), QStringLiteral("idDest"), 1, 1, 1,
                 dfe::DestinationToCode(ide.idDest), QStringLiteral("Destino da Operação"));
    g.wCampo(dfe::tcInt, QStringLiteral("B12"), QStringLiteral("cMunFG"), 7, 7, 1, ide.cMunFG,
             QStringLiteral("Código do Município FG"));
    if (!dfe::IsValidMunicipalityCode(ide.cMunFG))
        g.wAlerta(QStringLiteral("B12"), QStringLiteral("cMunFG"), QStringLiteral("Código do Município FG"),
                  kConteudoInvalido);
    // Before 3.00 the references stand here, after the municipality; from 3.00 they close the
    // group. The two opposite conditions make sure they are written once.
    if (!v300) GerarIdeNFref();
    // The reference groups written above carry level identifiers of their own. This points the
    // generator back to ide for the fields that follow.
    g.IDNivel = QString(GrupoTxt::Ide).toUpper();
    g.wCampo(dfe::tcStr, QStringLiteral("B21"), QStringLiteral("tpImp"), 1, 1, 1,
             dfe::DanfePrintFormatToCode(ide.tpImp), QStringLiteral("Formato de Impressão do Documento Auxiliar"));
    g.wCampo(dfe::tcStr, QStringLiteral("B22"), QStringLiteral("tpEmis"), 1, 1, 1, dfe::EmissionTypeToCode(ide.tpEmis),
             QStringLiteral("Forma de Emissão do DF-e"));
    g.wCampo(dfe::tcInt, QStringLiteral("B23"), QStringLiteral("cDV"), 1, 1, 1, ide.cDV,
             QStringLiteral("Digito Verificador"));
    g.wCampo(dfe::tcStr, QStringLiteral("B24"), QStringLiteral("tpAmb"), 1, 1, 1, dfe::EnvironmentToCode(ide.tpAmb),
             QStringLiteral("Identificação do Ambiente"));
    g.wCampo(dfe::tcStr, QStringLiteral("B25"), QStringLiteral("finNFe"), 1, 1, 1, NFePurposeToCode(ide.finNFe),
             QStringLiteral("Finalidade de emissão da NFe"));
    if (v300) {
        g.wCampo(dfe::tcStr, QStringLiteral("B25a"), QStringLiteral("indFinal"), 1, 1, 1,
                 dfe::FinalConsumerToCode(ide.indFinal), QStringLiteral("Indicador de Operação com Consumidor Final"));
        g.wCampo(dfe::tcStr, QStringLiteral("B25b"), QStringLiteral("indPres"), 1, 1, 1,
                 dfe::BuyerPresenceToCode(ide.indPres), QStringLiteral("Indicador de Presença do Consumidor Final"));
        // An indicator that wasn't informed is left out rather than sent with a default, and
        // layouts before 4.00 don't get it at all.
        if (VersaoMinima(4.00) && ide.indIntermed != iiNaoInformado)
            g.wCampo(dfe::tcStr, QStringLiteral("B25c"), QStringLiteral("indIntermed"), 1, 1, 1,
                     IntermediaryIndicatorToCode(ide.indIntermed),
                     QStringLiteral("Indicador de intermediador/marketplace"));
    }
    g.wCampo(dfe::tcStr, QStringLiteral("B26"), QStringLiteral("procEmi"), 1, 1, 1,
             dfe::EmissionProcessToCode(ide.procEmi), QStringLiteral("Processo de emissão do DF-e"));
    g.wCampo(dfe::tcStr, QStringLiteral("B27"), QStringLiteral("verProc"), 1, 20, 1, ide.verProc,
             QStringLiteral("Versão do Processo de emissão do DF-e"));
    // Either value is enough to open the contingency part, and then both fields are required. A
    // justification without a date, or the reverse, is thus written as an incomplete pair instead
    // of being dropped.
    if (ide.dhCont > 0 || !ide.xJust.isEmpty()) {
        QString dhCont = dfe::DateTimeToXmlText(ide.dhCont);
        if (v300) dhCont += dfe::UFTimeZoneOffset(uf, ide.dhCont);
        // The fixed size follows the format: 19 characters without the offset, 25 with it.
        const int tam = v300 ? 25 : 19;
        g.wCampo(dfe::tcStr, QStringLiteral("B28"), QStringLiteral("dhCont"), tam, tam, 1, dhCont,
                 QStringLiteral("Data e Hora de entrada em contingencia"));
        g.wCampo(dfe::tcStr, QStringLiteral("B29"), QStringLiteral("xJust"), 1, 256, 1, ide.xJust,
                 QStringLiteral("Justificativa de entrada em contingencia"));
    }
    if (v300) GerarIdeNFref();
    g.wGrupo(QStringLiteral("/ide"));
}

// Writes one NFref group per entry. The kind of reference isn't stored as a type: it shows in
// which part is filled, a key, a number above 0 or a COO, and each test stands alone.
void TNFeW::GerarIdeNFref()
{
    const TNFrefCollection& refs = FNFe.Ide.NFref;
    for (int i = 0; i < refs.Count(); ++i) {
        const TNFrefCollectionItem& r = refs.Items(i);
        FGerador.wGrupo(QStringLiteral("NFref"), GrupoTxt::NFref);
        if (!r.refNFe.isEmpty()) GerarRefNFe(i);
        if (r.RefNF.nNF > 0) GerarRefNF(i);
        if (r.RefNFP.nNF > 0) GerarRefNFP(i);
        if (!r.refCTe.isEmpty()) GerarRefCTe(i);
        if (!r.RefECF.nCOO.isEmpty()) GerarRefECF(i);
        FGerador.wGrupo(QStringLiteral("/NFref"));
    }
    // The limit raises an alert but cuts nothing: the 501st reference has been written by then.
    if (refs.Count() > 500)
        FGerador.wAlerta(QStringLiteral("B12a"), QStringLiteral("NFref"),
                         QStringLiteral("Quantidade de Documento Fiscal"),
                         QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 500"));
}

// Spaces and punctuation in the key are removed from the written value. A text of 44 digits can
// still be a wrong key, so its content is checked besides its size.
void TNFeW::GerarRefNFe(int i)
{
    const QString& chave = FNFe.Ide.NFref.Items(i).refNFe;
    const QString desc = QStringLiteral("Chave de acesso das NF-e referenciadas");
    FGerador.wCampo(dfe::tcEsp, QStringLiteral("B13"), QStringLiteral("refNFe"), 44, 44, 1, rvd::OnlyNumber(chave),
                    desc);
    if (!dfe::IsValidDfeAccessKey(chave))
        FGerador.wAlerta(QStringLiteral("B13"), QStringLiteral("refNFe"), desc, kConteudoInvalido);
}

// Reference to a paper invoice, which has no access key and is identified by state, month, issuer,
// model, series and number. GerarIdeNFref calls it just for a number above 0.
void TNFeW::GerarRefNF(int i)
{
    const TRefNF& r = FNFe.Ide.NFref.Items(i).RefNF;
    dfe::TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("refNF"), GrupoTxt::RefNF);
    g.wCampo(dfe::tcInt, QStringLiteral("B15"), QStringLiteral("cUF"), 2, 2, 1, r.cUF, kDescUF);
    if (!dfe::IsValidUFCode(r.cUF)) g.wAlerta(QStringLiteral("B15"), QStringLiteral("cUF"), kDescUF, kConteudoInvalido);
    // Four digits, year before month: March 2026 is 2603. The check that follows is for the period
    // itself, as 2613 has the right size but no such month.
    g.wCampo(dfe::tcEsp, QStringLiteral("B16"), QStringLiteral("AAMM"), 4, 4, 1, r.AAMM, kDescAAMM);
    if (!dfe::IsValidYearMonth(r.AAMM))
        g.wAlerta(QStringLiteral("B16"), QStringLiteral("AAMM"), kDescAAMM, kPeriodoInvalido);
    g.wCampoCNPJCPF(QStringLiteral("B17"), QStringLiteral("B17"), r.CNPJ, true, true);
    g.wCampo(dfe::tcInt, QStringLiteral("B18"), QStringLiteral("mod"), 2, 2, 1, r.modelo, QStringLiteral("Modelo"));
    // Which models may be referenced depends on the layout version, so that is passed along with
    // the model.
    if (!dfe::IsValidRefInvoiceModel(r.modelo, FNFe.infNFe.Versao()))
        g.wAlerta(QStringLiteral("B18"), QStringLiteral("mod"), QStringLiteral("Modelo"),
                  QStringLiteral("Modelo de documento inválido"));
    g.wCampo(dfe::tcInt, QStringLiteral("B19"), QStringLiteral("serie"), 1, 3, 1, r.serie, kDescSerie);
    g.wCampo(dfe::tcInt, QStringLiteral("B20"), QStringLiteral("nNF"), 1, 9, 1, r.nNF, kDescNumero);
    g.wGrupo(QStringLiteral("/refNF"));
}

// Reference to a rural producer's invoice, whose issuer may be a company or a person; hence the
// two identifiers for CNPJ and CPF and the state registration.
void TNFeW::GerarRefNFP(int i)
{
    const TRefNFP& r = FNFe.Ide.NFref.Items(i).RefNFP;
    dfe::TGerador& g = FGerador;
    // The model is held as text and converted before the group is opened. An exception from the
    // conversion ends the whole write through the handler in GerarXml.
    const int modelo = rtl::StrToInt(r.modelo);
    g.wGrupo(QStringLiteral("refNFP"), GrupoTxt::RefNFP);
    g.wCampo(dfe::tcInt, QStringLiteral("B20b"), QStringLiteral("cUF"), 2, 2, 1, r.cUF, kDescUF);
    if (!dfe::IsValidUFCode(r.cUF))
        g.wAlerta(QStringLiteral("B20b"), QStringLiteral("cUF"), kDescUF, kConteudoInvalido);
    g.wCampo(dfe::tcEsp, QStringLiteral("B20c"), QStringLiteral("AAMM"), 4, 4, 1, r.AAMM, kDescAAMM);
    if (!dfe::IsValidYearMonth(r.AAMM))
        g.wAlerta(QStringLiteral("B20c"), QStringLiteral("AAMM"), kDescAAMM, kPeriodoInvalido);
    g.wCampoCNPJCPF(QStringLiteral("B20d"), QStringLiteral("B20e"), r.CNPJCPF, true, true);
    g.wCampo(dfe::tcStr, QStringLiteral("B20f"), QStringLiteral("IE"), 1, 14, 1, r.IE,
             QStringLiteral("Inscrição Estadual"));
    g.wCampo(dfe::tcInt, QStringLiteral("B20f"), QStringLiteral("mod"), 2, 2, 1, modelo, QStringLiteral("Modelo"));
    g.wCampo(dfe::tcInt, QStringLiteral("B20g"), QStringLiteral("serie"), 1, 3, 1, r.serie, kDescSerie);
    g.wCampo(dfe::tcInt, QStringLiteral("B20h"), QStringLiteral("nNF"), 1, 9, 1, r.nNF, kDescNumero);
    g.wGrupo(QStringLiteral("/refNFP"));
}

// Same pattern as GerarRefNFe: the digits are written and the content of the key is checked apart
// from its size.
void TNFeW::GerarRefCTe(int i)
{
    const QString& chave = FNFe.Ide.NFref.Items(i).refCTe;
    const QString desc = QStringLiteral("Chave de acesso do CT-e referenciado");
    FGerador.wCampo(dfe::tcEsp, QStringLiteral("B20i"), QStringLiteral("refCTe"), 44, 44, 1, rvd::OnlyNumber(chave),
                    desc);
    if (!dfe::IsValidDfeAccessKey(chave))
        FGerador.wAlerta(QStringLiteral("B20i"), QStringLiteral("refCTe"), desc, kConteudoInvalido);
}

void TNFeW::GerarRefECF(int i)
{
    const TRefECF& r = FNFe.Ide.NFref.Items(i).RefECF;
    // Both counters are held as text and written as integers. GerarIdeNFref guarantees a filled
    // nCOO before calling, but says nothing about nECF.
    const int nECF = rtl::StrToInt(r.nECF);
    const int nCOO = rtl::StrToInt(r.nCOO);
    dfe::TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("refECF"), GrupoTxt::RefECF);
    g.wCampo(dfe::tcStr, QStringLiteral("B20k"), QStringLiteral("mod"), 2, 2, 1, dfe::RefEcfModelToCode(r.modelo),
             QStringLiteral("Modelo"));
    g.wCampo(dfe::tcInt, QStringLiteral("B20l"), QStringLiteral("nECF"), 3, 3, 1, nECF,
             QStringLiteral("Número de ordem seqüencial do ECF"));
    g.wCampo(dfe::tcInt, QStringLiteral("B20m"), QStringLiteral("nCOO"), 6, 6, 1, nCOO,
             QStringLiteral("Número do Contador de Ordem de Operação - COO"));
    g.wGrupo(QStringLiteral("/refECF"));
}

// ---- emit, addresses, avulsa ----------------------------------------------------------------

void TNFeW::GerarEmit()
{
    // Writes the issuer with the address as a nested group between the trade name and the
    // registrations, where the layout expects it.
    const TEmit& e = FNFe.Emit;
    dfe::TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("emit"), GrupoTxt::Emit);
    g.wCampoCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02a"), e.CNPJCPF, true, true);
    g.wCampo(dfe::tcStr, QStringLiteral("C03"), QStringLiteral("xNome"), 2, 60, 1, e.xNome,
             QStringLiteral("Razão Social ou Nome"));
    g.wCampo(dfe::tcStr, QStringLiteral("C04"), QStringLiteral("xFant"), 1, 60, 0, e.xFant,
             QStringLiteral("Nome de Fantasia"));
    GerarEnderEmit();
    // GerarEnderEmit moved the generator to the address group; without this the fields below would
    // be attributed to that level.
    g.IDNivel = QString(GrupoTxt::Emit).toUpper();
    // The literal word is kept as it is; any other registration is reduced to its digits, so
    // 123.456.789 becomes 123456789.
    g.wCampo(dfe::tcStr, QStringLiteral("C17"), QStringLiteral("IE"), 0, 14, 1,
             e.IE == kIsento ? e.IE : rvd::OnlyNumber(e.IE), QStringLiteral("Inscrição Estadual"));
    g.wCampo(dfe::tcStr, QStringLiteral("C18"), QStringLiteral("IEST"), 2, 14, 0, e.IEST,
             QStringLiteral("Inscrição Estadual do Substituto tributário"));
    g.wCampo(dfe::tcStr, QStringLiteral("C19"), QStringLiteral("IM"), 1, 15, 0, e.IM,
             QStringLiteral("Inscrição Municipal"));
    // The activity code depends on the municipal registration: without an IM it is withheld even
    // when filled.
    if (!e.IM.isEmpty())
        g.wCampo(dfe::tcStr, QStringLiteral("C20"), QStringLiteral("CNAE"), 7, 7, 0, e.CNAE,
                 QStringLiteral("Classificação Nacional de Atividades Econômicas"));
    if (VersaoMinima(2.00))
        g.wCampo(dfe::tcStr, QStringLiteral("C21"), QStringLiteral("CRT"), 1, 1, 1, dfe::TaxRegimeToCode(e.CRT),
                 QStringLiteral("Código de Regime Tributário"));
    g.wGrupo(QStringLiteral("/emit"));
}

// Works out state, city name and city code for an address and returns them through the first three
// parameters; the stored address isn't changed. Country 1058 keeps the given values, and any other
// country replaces all three with the constants for abroad.
void TNFeW::AjustarMunicipioUF(QString& xUF, QString& xMun, int& cMun, int cPais, const QString& vxUF,
                               const QString& vxMun, int vcMun) const
{
    if (cPais == 1058) {
        xUF = vxUF;
        xMun = vxMun;
        cMun = vcMun;
    } else {
        xUF = UF_EXTERIOR;
        xMun = XMUN_EXTERIOR;
        cMun = CMUN_EXTERIOR;
    }
    // Completing a half-filled city is optional. With a name but code 0 the code is looked up;
    // with a code but no name the name is. If both are given they stay as they are, and the
    // constants for abroad are never looked up.
    if (!FOpcoes.NormatizarMunicipios) return;
    if (cMun == 0 && xMun != XMUN_EXTERIOR)
        cMun = dfe::MunicipalityCodeFromFile(xMun, xUF, FOpcoes.PathArquivoMunicipios);
    else if (xMun.isEmpty() && cMun != CMUN_EXTERIOR)
        xMun = dfe::MunicipalityNameFromFile(xUF, cMun, FOpcoes.PathArquivoMunicipios);
}

// One writer serves the four addresses of issuer, buyer, pickup and delivery, since their fields
// come in the same order. The letter selects the field identifiers and, for C, the stricter rules
// of the issuer. A negative cPaisAjuste leaves city and state exactly as given; otherwise it is
// the country by which AjustarMunicipioUF decides.
void TNFeW::GerarCamposEndereco(const TEndereco& e, QChar letra, int cPaisAjuste)
{
    dfe::TGerador& g = FGerador;
    const bool emitente = letra == QLatin1Char('C');
    // xLgr is 06 in the issuer and buyer groups, 03 in the pickup and delivery groups.
    const int base = (emitente || letra == QLatin1Char('E')) ? 6 : 3;
    // Numbers each field from the base: with letter C, id(0) is C06 and id(10) is C16, and with F
    // they are F03 and F13. A field added in the middle would shift the identifiers of those after
    // it.
    auto id = [letra, base](int n) { return letra + QString::number(base + n).rightJustified(2, QLatin1Char('0')); };

    // Working copies, because the adjustment may replace them while the address itself has to stay
    // as the caller filled it.
    QString xUF = e.UF, xMun = e.xMun;
    int cMun = e.cMun;
    if (cPaisAjuste >= 0) AjustarMunicipioUF(xUF, xMun, cMun, cPaisAjuste, e.UF, e.xMun, e.cMun);

    g.wCampo(dfe::tcStr, id(0), QStringLiteral("xLgr"), 2, 60, 1, e.xLgr, QStringLiteral("Logradouro"));
    g.wCampo(dfe::tcStr, id(1), QStringLiteral("nro"), 1, 60, 1,
             dfe::AdjustStreetNumber(FOpcoes.AjustarTagNro(), e.nro), QStringLiteral("Número"));
    g.wCampo(dfe::tcStr, id(2), QStringLiteral("xCpl"), 1, 60, 0, e.xCpl, QStringLiteral("Complemento (Endereço)"));
    g.wCampo(dfe::tcStr, id(3), QStringLiteral("xBairro"), emitente ? 2 : 1, 60, 1, e.xBairro,
             QStringLiteral("Bairro"));
    g.wCampo(dfe::tcInt, id(4), QStringLiteral("cMun"), 1, 7, 1, cMun, QStringLiteral("Código do Município"));
    // The check uses the code after adjustment, which is the one written.
    if (!dfe::IsValidMunicipalityCode(cMun))
        g.wAlerta(id(4), QStringLiteral("cMun"), QStringLiteral("Código do Município"), kConteudoInvalido);
    g.wCampo(dfe::tcStr, id(5), QStringLiteral("xMun"), 2, 60, 1, xMun, QStringLiteral("Nome do Município"));
    g.wCampo(dfe::tcStr, id(6), QStringLiteral("UF"), 2, 2, 1, xUF, QStringLiteral("Sigla da UF"));
    if (!dfe::IsValidUFSigla(xUF))
        g.wAlerta(id(6), QStringLiteral("UF"), QStringLiteral("Sigla da UF"), kConteudoInvalido);
    // The postal code is required of the issuer and optional in the other three addresses.
    g.wCampo(dfe::tcInt, id(7), QStringLiteral("CEP"), 8, 8, emitente ? 1 : 0, e.CEP, QStringLiteral("CEP"));
    if (emitente) {
        // For the issuer the country is fixed, whatever cPais holds.
        g.wCampo(dfe::tcInt, id(8), QStringLiteral("cPais"), 4, 4, 0, 1058, QStringLiteral("Código do País"));
        g.wCampo(dfe::tcStr, id(9), QStringLiteral("xPais"), 1, 60, 0, e.xPais, QStringLiteral("Nome do País"));
    } else {
        g.wCampo(dfe::tcInt, id(8), QStringLiteral("cPais"), 2, 4, 0, e.cPais, QStringLiteral("Código do País"));
        // Country 0 means not informed and isn't checked. The validator's answer is compared with
        // 1, so its other results all raise the alert.
        if (e.cPais > 0 && dfe::IsValidCountryCode(e.cPais) != 1)
            g.wAlerta(id(8), QStringLiteral("cPais"), QStringLiteral("Código do País"), kConteudoInvalido);
        g.wCampo(dfe::tcStr, id(9), QStringLiteral("xPais"), 2, 60, 0, e.xPais, QStringLiteral("Nome do País"));
    }
    g.wCampo(dfe::tcStr, id(10), QStringLiteral("fone"), 6, 14, 0, rvd::OnlyNumber(e.fone), QStringLiteral("Telefone"));
}

// Passing 1058 as the country keeps the issuer's own state and city, without consulting the
// country stored in the address.
void TNFeW::GerarEnderEmit()
{
    FGerador.wGrupo(QStringLiteral("enderEmit"), GrupoTxt::EnderEmit);
    GerarCamposEndereco(FNFe.Emit.EnderEmit, QLatin1Char('C'), 1058);
    FGerador.wGrupo(QStringLiteral("/enderEmit"));
}

void TNFeW::GerarAvulsa()
{
    // The CNPJ of the issuing office decides whether the group exists; spaces alone count as
    // empty, and the other fields are then ignored.
    const TAvulsa& a = FNFe.Avulsa;
    if (rtl::Trim(a.CNPJ).isEmpty()) return;
    dfe::TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("avulsa"), GrupoTxt::Avulsa);
    g.wCampo(dfe::tcStr, QStringLiteral("D02"), QStringLiteral("CNPJ"), 14, 14, 1, a.CNPJ, QStringLiteral("CNPJ(MF)"));
    g.wCampo(dfe::tcStr, QStringLiteral("D03"), QStringLiteral("xOrgao"), 1, 60, 1, a.xOrgao,
             QStringLiteral("Orgão emitente"));
    g.wCampo(dfe::tcStr, QStringLiteral("D04"), QStringLiteral("matr"), 1, 60, 1, a.matr,
             QStringLiteral("Matrícula do agente"));
    g.wCampo(dfe::tcStr, QStringLiteral("D05"), QStringLiteral("xAgente"), 1, 60, 1, a.xAgente,
             QStringLiteral("Nome do agente"));
    g.wCampo(dfe::tcStr, QStringLiteral("D06"), QStringLiteral("fone"), 6, 14, 0, rvd::OnlyNumber(a.fone),
             QStringLiteral("Telefone"));
    g.wCampo(dfe::tcStr, QStringLiteral("D07"), QStringLiteral("UF"), 2, 2, 1, a.UF, QStringLiteral("Sigla da UF"));
    if (!dfe::IsValidUFSigla(a.UF))
        g.wAlerta(QStringLiteral("D07"), QStringLiteral("UF"), QStringLiteral("Sigla da UF"), kConteudoInvalido);
    g.wCampo(dfe::tcStr, QStringLiteral("D08"), QStringLiteral("nDAR"), 1, 60, 0, a.nDAR,
             QStringLiteral("Número do Documento Arrecadação de Receita"));
    g.wCampo(dfe::tcDat, QStringLiteral("D09"), QStringLiteral("dEmi"), 10, 10, 0, a.dEmi,
             QStringLiteral("Data de emissão"));
    // Rounded to cents beforehand for the same reason as in wMoney: the generator would round the
    // binary value.
    g.wCampo(dfe::tcDe2, QStringLiteral("D10"), QStringLiteral("vDAR"), 1, 15, 0, rtl::RoundCents(a.vDAR).ToDouble(),
             QStringLiteral("Valor total constante no Documento de arrecadação de Receita"));
    g.wCampo(dfe::tcStr, QStringLiteral("D11"), QStringLiteral("repEmi"), 1, 60, 1, a.repEmi,
             QStringLiteral("Repartição Fiscal emitente"));
    g.wCampo(dfe::tcDat, QStringLiteral("D12"), QStringLiteral("dPag"), 10, 10, 0, a.dPag,
             QStringLiteral("Data de pagamento do Documento de Arrecadação"));
    g.wGrupo(QStringLiteral("/avulsa"));
}

// ---- dest -----------------------------------------------------------------------------------

void TNFeW::GerarDest()
{
    // Taken as a changeable reference because the registration indicator may be overwritten below
    // for older layouts.
    TDest& d = FNFe.Dest;
    dfe::TGerador& g = FGerador;
    const bool nfe = FNFe.Ide.modelo == 55;
    g.wGrupo(QStringLiteral("dest"), GrupoTxt::Dest);
    // Foreign means an identification of that kind, or a country that is filled and isn't 1058.
    // Country 0 alone doesn't make a buyer foreign.
    const bool estrangeiro = !d.idEstrangeiro.isEmpty() || (d.EnderDest.cPais != 0 && d.EnderDest.cPais != 1058);
    // A buyer abroad takes this field even with no identification, as the country alone is enough.
    // Layouts before 3.00 don't have it, so there the CNPJ or CPF is written for everyone,
    // required just for model 55.
    if (VersaoMinima(3.00) && estrangeiro)
        g.wCampo(dfe::tcStr, QStringLiteral("E03a"), QStringLiteral("idEstrangeiro"), 0, 20, 1, d.idEstrangeiro,
                 QStringLiteral("Documento de Identificação do Estrangeiro"));
    else g.wCampoCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), d.CNPJCPF, nfe, true);
    // In the test environment the fixed notice replaces the name in the output, while d.xNome
    // keeps the real one.
    g.wCampo(dfe::tcStr, QStringLiteral("E04"), QStringLiteral("xNome"), 2, 60, nfe ? 1 : 0,
             FNFe.Ide.tpAmb == dfe::taHomologacao ? kNomeHomologacao : d.xNome, QStringLiteral("Razão Social ou Nome"));
    GerarEnderDest();
    g.IDNivel = QString(GrupoTxt::Dest).toUpper();
    // Older layouts lack the indicator, so it is set in the document itself to a value that lets
    // the registration test below pass. The change remains in FNFe after the write.
    if (!VersaoMinima(3.10)) d.indIEDest = dfe::inContribuinte;
    else
        g.wCampo(dfe::tcStr, QStringLiteral("E16a"), QStringLiteral("indIEDest"), 1, 1, 1,
                 dfe::RecipientIeIndicatorToCode(d.indIEDest), QStringLiteral("Indicador da IE do Destinatário"));
    // An exempt buyer gets no registration field. For the others, layouts from 3.00 write it just
    // when filled, and earlier ones also when it is empty.
    if (d.indIEDest != dfe::inIsento && (!d.IE.isEmpty() || !VersaoMinima(3.00))) {
        const QString desc = QStringLiteral("Inscrição Estadual");
        // Empty and exempt texts are written unchanged, and the rest as digits. A registration
        // made of spaces alone reaches the branch below, which leaves the field out for model 65.
        if (d.IE.isEmpty() || d.IE == kIsento)
            g.wCampo(dfe::tcStr, QStringLiteral("E17"), QStringLiteral("IE"), 0, 14, 1, d.IE, desc);
        else if (!(rtl::Trim(d.IE).isEmpty() && FNFe.Ide.modelo == 65))
            g.wCampo(dfe::tcStr, QStringLiteral("E17"), QStringLiteral("IE"), 0, 14, 1, rvd::OnlyNumber(d.IE), desc);
    }
    g.wCampo(dfe::tcStr, QStringLiteral("E18"), QStringLiteral("ISUF"), 8, 9, 0, d.ISUF,
             QStringLiteral("Inscrição na SUFRAMA"));
    g.wCampo(dfe::tcStr, QStringLiteral("E18a"), QStringLiteral("IM"), 1, 15, 0, d.IM,
             QStringLiteral("Inscrição Municipal"));
    g.wCampo(dfe::tcStr, QStringLiteral("E19"), QStringLiteral("email"), 1, 60, 0, d.Email,
             QStringLiteral("Endereço de Email"));
    g.wGrupo(QStringLiteral("/dest"));
}

void TNFeW::GerarEnderDest()
{
    // Model 55 gets the address group in every case. For the other models the street decides, so
    // an unaddressed consumer sale leaves the whole group out.
    const TenderDest& e = FNFe.Dest.EnderDest;
    if (FNFe.Ide.modelo != 55 && e.xLgr.isEmpty()) return;
    FGerador.wGrupo(QStringLiteral("enderDest"), GrupoTxt::EnderDest);
    // The buyer's own country drives the adjustment, so an address abroad gets the state and city
    // constants for abroad.
    GerarCamposEndereco(e, QLatin1Char('E'), e.cPais);
    FGerador.wGrupo(QStringLiteral("/enderDest"));
}

// ---- retirada, entrega, autXML ------------------------------------------------------------

void TNFeW::GerarLocal(const TLocal& l, QChar letra, const QString& grupo, int cPaisAjuste)
{
    // The street marks the place as informed. Without it the group is left out, even if a name or
    // a document number is filled.
    if (rtl::Trim(l.xLgr).isEmpty()) return;
    dfe::TGerador& g = FGerador;
    // Joins the group's letter to the number, so "02a" is F02a for the pickup and G02a for the
    // delivery.
    auto id = [letra](const char* n) { return letra + QLatin1String(n); };
    g.wGrupo(grupo, id("01"));
    g.wCampoCNPJCPF(id("02"), id("02a"), l.CNPJCPF, true, false);
    g.wCampo(dfe::tcStr, id("02b"), QStringLiteral("xNome"), 2, 60, 0, l.xNome, QStringLiteral("Razão Social ou Nome"));
    // The place is copied into a plain address so that GerarCamposEndereco can write it. That call
    // ends with the phone as number 13, and the e-mail and registration go on at 14 and 15.
    TEndereco e;
    e.xLgr = l.xLgr;
    e.nro = l.nro;
    e.xCpl = l.xCpl;
    e.xBairro = l.xBairro;
    e.cMun = l.cMun;
    e.xMun = l.xMun;
    e.UF = l.UF;
    e.CEP = l.CEP;
    e.cPais = l.cPais;
    e.xPais = l.xPais;
    e.fone = l.fone;
    GerarCamposEndereco(e, letra, cPaisAjuste);
    g.wCampo(dfe::tcStr, id("14"), QStringLiteral("email"), 1, 60, 0, l.Email, QStringLiteral("Endereço de Email"));
    // The exempt word is written as a required field. Any other registration is reduced to digits
    // and is optional, so an empty one can be left out.
    if (l.IE == kIsento)
        g.wCampo(dfe::tcStr, id("15"), QStringLiteral("IE"), 0, 14, 1, l.IE, QStringLiteral("Inscrição Estadual"));
    else
        g.wCampo(dfe::tcStr, id("15"), QStringLiteral("IE"), 2, 14, 0, rvd::OnlyNumber(l.IE),
                 QStringLiteral("Inscrição Estadual"));
    g.wGrupo(QLatin1Char('/') + grupo);
}

// The issuer's country decides the adjustment here, not the one stored in the pickup place itself.
void TNFeW::GerarRetirada()
{
    GerarLocal(FNFe.Retirada, QLatin1Char('F'), QStringLiteral("retirada"), FNFe.Emit.EnderEmit.cPais);
}

// The -1 turns the adjustment off, so the delivery place keeps its state and city even when its
// country is another; the lookup of missing names or codes is skipped with it.
void TNFeW::GerarEntrega() { GerarLocal(FNFe.Entrega, QLatin1Char('G'), QStringLiteral("entrega"), -1); }

// Lists who may download the XML, one group per CNPJ or CPF. More than 10 entries raise an alert,
// but they are all written.
void TNFeW::GerarAutXML()
{
    const TautXMLCollection& lista = FNFe.autXML;
    for (int i = 0; i < lista.Count(); ++i) {
        FGerador.wGrupo(QStringLiteral("autXML"), GrupoTxt::AutXML);
        FGerador.wCampoCNPJCPF(QStringLiteral("G51"), QStringLiteral("G52"), lista.Items(i).CNPJCPF, true, true);
        FGerador.wGrupo(QStringLiteral("/autXML"));
    }
    if (lista.Count() > 10)
        FGerador.wAlerta(QStringLiteral("G50"), QStringLiteral("autXML"), QString(),
                         QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 10"));
}

// ---- Field helpers ----------------------------------------------------------------------------

void TNFeW::wMoney(const QString& id, const QString& tag, int ocorrencias, rtl::Currency valor, const QString& desc)
{
    // Rounded here by the system's routine: the generator rounds the binary double, in which a
    // four-decimal half (0,4950) lies just below and would lose its cent.
    FGerador.wCampo(dfe::tcDe2, id, tag, 1, 15, ocorrencias, rtl::RoundCents(valor).ToDouble(), desc);
}

// Depends on FUsar_tcDe4, which GerarXml sets from the layout version. From 3.10 a rate such as
// 2.5625 keeps its four decimals; before that it has room for two.
void TNFeW::wRate(const QString& id, const QString& tag, int ocorrencias, rtl::Currency valor, const QString& desc)
{
    if (FUsar_tcDe4) FGerador.wCampo(dfe::tcDe4, id, tag, 1, 7, ocorrencias, valor.ToDouble(), desc);
    else FGerador.wCampo(dfe::tcDe2, id, tag, 1, 5, ocorrencias, valor.ToDouble(), desc);
}

// For rates that stay at two decimals in every layout version; it doesn't look at FUsar_tcDe4.
void TNFeW::wRate2(const QString& id, const QString& tag, int ocorrencias, rtl::Currency valor, const QString& desc)
{
    FGerador.wCampo(dfe::tcDe2, id, tag, 1, 5, ocorrencias, valor.ToDouble(), desc);
}

// The maximum itself is allowed: with a limit of 990, 990 entries pass and 991 raise the alert.
// Nothing is removed from the output.
void TNFeW::wLimite(int quantidade, int maximo, const QString& id, const QString& tag, const QString& desc)
{
    if (quantidade > maximo)
        FGerador.wAlerta(id, tag, desc,
                         QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                             QString::number(maximo));
}

// Raises the alert like any other, which makes GerarXml return false, and also keeps the reason in
// FRecusas as "tag: reason". That lets a caller tell refusals from plain alerts. Both lists start
// empty on each run.
void TNFeW::Recusar(const QString& id, const QString& tag, const QString& desc, const QString& motivo)
{
    FGerador.wAlerta(id, tag, desc, motivo);
    FRecusas << tag + QStringLiteral(": ") + motivo;
}

// Gives the minimum occurrence for the fields this option covers: 1 makes the field required, so
// it is written even without a value, and 0 leaves it optional. The two middle choices compare the
// invoice's own environment, not the configured one.
int TNFeW::OcorrenciaForcada() const
{
    switch (FOpcoes.ForcarGerarTagRejeicao938) {
    case dfe::fgtSempre: return 1;
    case dfe::fgtSomenteProducao: return FNFe.Ide.tpAmb == dfe::taProducao ? 1 : 0;
    case dfe::fgtSomenteHomologacao: return FNFe.Ide.tpAmb == dfe::taHomologacao ? 1 : 0;
    case dfe::fgtNunca: break;
    }
    return 0;
}

} // namespace nfe
