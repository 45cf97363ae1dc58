// The body of the NFS-e requests: the RPS re-wrapping, the group texts and the signature node,
// one table row per provider shape.

#include "fiscal/nfse/NFSeException.h"
#include "fiscal/nfse/webservices/RvdNFSeRequestBody.h"

#include <gtest/gtest.h>

namespace nfse_body_test {
namespace {

using namespace nfse;
using enum TnfseProvedor;
using enum TnfseServico;
using enum TVersaoNFSe;

// Results are compared as UTF-8 std::string values, so GoogleTest prints a mismatch as readable
// text and accented messages compare byte for byte with the literals.
std::string S(const QString& s) { return s.toStdString(); }
QString Q(const char* s) { return QString::fromUtf8(s); }

// The leading space belongs to the value. The text is pasted directly after the tag name, so "<G"
// plus this gives a valid start tag, and without the space the name and the attribute would run
// together.
const char* const kNsd = " xmlns=\"urn:dad\"";
const char* const kXsi = " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";

struct GroupRow {
    TnfseProvedor provedor;
    TnfseServico servico;
    const char* prefixo3;
    const char* tagI;
    const char* tagF;
};

// Each row gives one provider and service pair and the exact opening and closing text that
// BuildGroupTags must leave in TagI and TagF. The comparison is on characters and not on parsed
// XML, so the order of attributes counts as well.
TEST(NFSeRequestBody, GroupTagsByServiceAndProvider)
{
    const std::string d = std::string("<G") + kNsd + ">";
    // This head ends in the middle of the schemaLocation value, with the quote still open. The
    // five Equiplano texts below add the schema file name of their service, then the closing quote
    // and bracket.
    const std::string eqHead = "<G xmlns:es=\"http://www.equiplano.com.br/esnfs\"" + std::string(kXsi) +
                               " xsi:schemaLocation=\"http://www.equiplano.com.br/enfs ";
    // The CNPJ is expected as 14 bare digits although the body receives it with dots, slash and
    // dash. The element stands inside the opening text, so it becomes the first child of the
    // group.
    const std::string ug = d + "<UnidadeGestora>11222333000181</UnidadeGestora>";
    // For these services the provider's fixed namespace replaces NameSpaceDad, so the data
    // namespace set on the body must not appear in the result.
    const std::string sp = "<G xmlns=\"http://www.prefeitura.sp.gov.br/nfe\">";
    const std::string blu = "<G xmlns=\"http://nfse.blumenau.sc.gov.br\"" + std::string(kXsi) + ">";
    const std::string cta =
        "<G xmlns:ns1=\"http://localhost:8080/WsNFe2/lote\" xmlns:tipos=\"http://localhost:8080/WsNFe2/tp\"" +
        std::string(kXsi) +
        " xsi:schemaLocation=\"http://localhost:8080/WsNFe2/lote "
        "http://localhost:8080/WsNFe2/xsd/ReqEnvioLoteRPS.xsd\">";
    const std::string saatri = std::string("<G") + kNsd + kXsi + " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">";
    const std::string abase = std::string("<G") + kNsd + kXsi + ">";
    // The group name itself takes the prefix p1 here, which is why the closing text of this row is
    // "</p1:G>" while most rows close with "</G>".
    const std::string issnet =
        "<p1:G xmlns:p1=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/servico_cancelar_nfse_envio.xsd\""
        " xmlns:tc=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/tipos_complexos.xsd\""
        " xmlns:ts=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/tipos_simples.xsd\">";
    const std::string ginfes = "<G xmlns=\"http://www.ginfes.com.br/servico_cancelar_nfse_envio\" "
                               "xmlns:ns4=\"http://www.ginfes.com.br/tipos\">";
    const std::string dsfsjc =
        "<G xmlns=\"http:/www.abrasf.org.br/nfse.xsd\" xmlns:ns3=\"http:/www.abrasf.org.br/nfse.xsd\""
        " xmlns:ns4=\"http:/www.abrasf.org.br/nfse.xsd\">";
    const std::string eqLote = eqHead + "esRecepcionarLoteRpsEnvio_v01.xsd\">";
    const std::string eqCons = eqHead + "esConsultarLoteRpsEnvio_v01.xsd\">";
    const std::string eqRps = eqHead + "esConsultarNfsePorRpsEnvio_v01.xsd\">";
    const std::string eqSit = eqHead + "esConsultarSituacaoLoteRpsEnvio_v01.xsd\">";
    const std::string eqCan = eqHead + "esCancelarNfseEnvio_v01.xsd\">";
    // The inner element is opened with Prefixo3 after the group tag, so its row has to close it
    // first and the group second.
    const std::string subs = d + "<ns3:SubstituicaoNfse>";

    // Two empty texts mean that the group gets no wrapper from this step. The choice hangs on the
    // pair and not on the provider alone: SP has its own namespace when a batch is queried but a
    // bare "<G>" when notes are, and Infisc has no tags for sending a batch but a bare group for
    // its situation. DBSeller wraps the group in one more element, which its closing text must end
    // as well.
    const struct {
        TnfseProvedor provedor;
        TnfseServico servico;
        std::string tagI, tagF;
    } rows[] = {
        {proGINFES, nsRecepcaoLote, d, "</G>"},
        {proAbaco, nsRecepcaoLote, d, "</G>"},
        {proEquiplano, nsRecepcaoLote, eqLote, "</G>"},
        {proSimplISS, nsRecepcaoLote, "<G>", "</G>"},
        {proCONAM, nsRecepcaoLote, "<G>", "</G>"},
        {proSaatri, nsRecepcaoLote, saatri, "</G>"},
        {proABase, nsRecepcaoLote, abase, "</G>"},
        {proCTA, nsRecepcaoLote, cta, "</G>"},
        {proInfisc, nsRecepcaoLote, "", ""},
        {proSMARAPD, nsRecepcaoLote, "", ""},
        {proGiap, nsRecepcaoLote, "<G>", "</G>"},
        {proAbaco, nsConsultaLote, d, "</G>"},
        {proEquiplano, nsConsultaLote, eqCons, "</G>"},
        {proTinus, nsConsultaLote, "<G>", "</G>"},
        {proFISSLEX, nsConsultaLote, "", ""},
        {proAgili, nsConsultaLote, ug, "</G>"},
        {proSP, nsConsultaLote, sp, "</G>"},
        {proNotaBlu, nsConsultaLote, blu, "</G>"},
        {proEquiplano, nsConsultaNfseRps, eqRps, "</G>"},
        {proGoverna, nsConsultaNfseRps, "", ""},
        {proDBSeller, nsConsultaNfseRps, "<ConsultarNfsePorRps>" + d, "</G></ConsultarNfsePorRps>"},
        {proSP, nsConsultaNfseRps, sp, "</G>"},
        {proEquiplano, nsConsultaSitLoteRps, eqSit, "</G>"},
        {proInfisc, nsConsultaSitLoteRps, "<G>", "</G>"},
        {proIPM, nsConsultaSitLoteRps, "", ""},
        {proNotaBlu, nsConsultaSitLoteRps, blu, "</G>"},
        {proSP, nsConsultaNfse, "<G>", "</G>"},
        {proGiap, nsConsultaNfse, "", ""},
        {proWebISS, nsConsultaNfse, d, "</G>"},
        {proISSNET, nsCancelaNfse, issnet, "</p1:G>"},
        {proGINFES, nsCancelaNfse, ginfes, "</G>"},
        {proEquiplano, nsCancelaNfse, eqCan, "</G>"},
        {proAgili, nsCancelaNfse, ug, "</G>"},
        {proSP, nsCancelaNfse, sp, "</G>"},
        {proBetha, nsCancelaNfse, "", ""},
        {proPronimv2, nsCancelaNfse, "<G>", "</G>"},
        {proDSFSJC, nsCancelaNfse, dsfsjc, "</G>"},
        {proWebISS, nsCancelaNfse, d, "</G>"},
        {proDBSeller, nsCancelaNfse, "<CancelarNfse>" + d, "</G></CancelarNfse>"},
        {proTinus, nsGerar, "<G>", "</G>"},
        {proIPM, nsGerar, "", ""},
        {proWebFisco, nsGerar, "", ""},
        // Kept as the providers' templates expect: no opening text, the closing one stays.
        {proSMARAPD, nsGerar, "", "</G>"},
        {proGiap, nsGerar, "", "</G>"},
        {proLencois, nsGerar, "", "</G>"},
        {proWebISS, nsGerar, d, "</G>"},
        {proAssessorPublico, nsRecepcaoLoteSincrono, "", ""},
        {proWebISS, nsRecepcaoLoteSincrono, d, "</G>"},
        {proAgili, nsSubstituiNfse, ug, "</G>"},
        {proAgiliv2, nsSubstituiNfse, d, "</G>"},
        {proIPM, nsSubstituiNfse, "", ""},
        {proWebISSv2, nsSubstituiNfse, subs, "</ns3:SubstituicaoNfse></G>"},
        {proWebISS, nsAbrirSessao, "", ""},
        {proWebISS, nsFecharSessao, "", ""},
    };
    for (const auto& row : rows) {
        // A new body for each row keeps the tags and namespaces of one provider from reaching the
        // next.
        TNFSeRequestBody body;
        body.Provedor = row.provedor;
        body.ServicoNFSe = row.servico;
        body.Prefixo3 = QStringLiteral("ns3:");
        body.TagGrupo = QStringLiteral("G");
        body.NameSpaceDad = Q(kNsd);
        // With this municipality the Abaco rows keep the data namespace. The next test gives the
        // same provider another code and expects a bare "<G>", so the outcome depends on this
        // field too.
        body.CodigoMunicipio = QStringLiteral("3550308");
        body.CNPJPrefeitura = QStringLiteral("11.222.333/0001-81");
        body.BuildGroupTags();
        // The enums are traced as numbers, provider first and service second, because the expected
        // texts repeat and would not identify the failing row.
        SCOPED_TRACE(std::to_string(int(row.provedor)) + " / " + std::to_string(int(row.servico)));
        EXPECT_EQ(S(body.TagI), row.tagI);
        EXPECT_EQ(S(body.TagF), row.tagF);
    }
}

TEST(NFSeRequestBody, GroupTagsOfAbacoAndCancellationNamespace)
{
    // The body is reused on purpose through this test: every call of BuildGroupTags has to set its
    // results anew, whatever the call before left behind.
    TNFSeRequestBody body;
    body.Provedor = proAbaco;
    body.TagGrupo = QStringLiteral("G");
    body.NameSpaceDad = Q(kNsd);
    body.CodigoMunicipio = QStringLiteral("1302603");
    // The municipality rule is checked for six services, the cancellation among them. It comes
    // last in the list, and the checks after the loop rely on that service still being set.
    for (auto servico :
         {nsRecepcaoLote, nsConsultaLote, nsConsultaNfseRps, nsConsultaSitLoteRps, nsConsultaNfse, nsCancelaNfse}) {
        body.ServicoNFSe = servico;
        body.BuildGroupTags();
        EXPECT_EQ(S(body.TagI), "<G>");
    }
    // The cancellation namespace is cleared first and falls back to the data namespace.
    body.Provedor = proWebISS;
    // The stale value must not survive the call. For WebISS the result is the data namespace,
    // leading space included.
    body.NameSpaceCan = QStringLiteral(" stale");
    body.BuildGroupTags();
    EXPECT_EQ(S(body.NameSpaceCan), kNsd);
    body.Provedor = proBetha;
    // NameSpaceCan still holds the data namespace from the WebISS call, so finding it empty
    // afterwards shows that it was really cleared and that Betha gets no fallback.
    body.BuildGroupTags();
    EXPECT_TRUE(body.NameSpaceCan.isEmpty());
}

// The signature carries its own default namespace and no prefix. The re-wrapping treats it as
// text, so it has to come out character for character; a change even in its blanks would break
// these comparisons.
const char* const kSig =
    "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignatureValue>AA==</SignatureValue></Signature>";

TEST(NFSeRequestBody, AppendSignedRps)
{
    const std::string sig = kSig;
    // The declaration contains an inner Rps with the same tag as the outer one. A cut at the first
    // "</ns4:Rps>" would end after number 7 and lose the end of the declaration and the signature.
    const std::string v2 = "<ns4:Rps><ns4:InfDeclaracaoPrestacaoServico Id=\"r1\"><ns4:Rps><Numero>7</Numero></ns4:Rps>"
                           "</ns4:InfDeclaracaoPrestacaoServico>" +
                           sig + "</ns4:Rps>";
    // The outer "Rps" has no prefix here while "InfRps" has one. The expected result opens and
    // closes with "ns4:Rps", so the wrapper is written anew around the content and not copied.
    const std::string v1 = "<Rps><ns4:InfRps Id=\"r1\"><Numero>7</Numero></ns4:InfRps>" + sig + "</Rps>";
    const std::string tec =
        "<ns4:Rps><ns4:tcDeclaracaoPrestacaoServico Id=\"t\">x</ns4:tcDeclaracaoPrestacaoServico>" + sig + "</ns4:Rps>";
    // Under proEgoverneISS the element is "rgm:NotaFiscal". It must keep its attribute and the
    // signature inside it, and it gets no Rps wrapper.
    const std::string rgm = "<rgm:NotaFiscal a=\"1\">n" + sig + "</rgm:NotaFiscal>";
    const std::string infDecl = "<ns4:InfDeclaracaoPrestacaoServico Id=\"r1\"><ns4:Rps><Numero>7</Numero></ns4:Rps>"
                                "</ns4:InfDeclaracaoPrestacaoServico>" +
                                sig;
    // The version and the provider together select the element that is searched and whether a
    // wrapper is written. The TcheInfo and IPM rows expect their documents back untouched.
    const struct {
        TVersaoNFSe versao;
        TnfseProvedor provedor;
        std::string xml, notas;
    } rows[] = {
        // The signed ABRASF 2 RPS keeps its start tag, attributes, content and signature.
        {ve200, proWebISSv2, v2, "<ns4:Rps>" + infDecl + "</ns4:Rps>"},
        {ve200, ProTecnos, tec,
         "<ns4:Rps><ns4:tcDeclaracaoPrestacaoServico Id=\"t\">x</ns4:tcDeclaracaoPrestacaoServico>" + sig +
             "</ns4:Rps>"},
        {ve200, proFriburgo, v2,
         "<ns4:Rps><ns4:InfDeclaracaoPrestacaoServico Id=\"7\" Id=\"r1\"><ns4:Rps><Numero>7</Numero></ns4:Rps>"
         "</ns4:InfDeclaracaoPrestacaoServico>" +
             sig + "</ns4:Rps>"},
        {ve200, proTcheInfov2, v2, v2},
        {ve100, proEgoverneISS, rgm, rgm},
        {ve110, proGINFES, v1, "<ns4:Rps><ns4:InfRps Id=\"r1\"><Numero>7</Numero></ns4:InfRps>" + sig + "</ns4:Rps>"},
        // Without the searched element only the wrapper texts remain.
        {ve100, proGINFES, "<Outro/>", "<ns4:Rps><ns4:InfRps</Signature></ns4:Rps>"},
        {ve100, proIPM, "<nfse>1</nfse>", "<nfse>1</nfse>"},
    };
    for (const auto& row : rows) {
        TNFSeRequestBody body;
        body.VersaoNFSe = row.versao;
        body.Provedor = row.provedor;
        // The prefix includes its colon, since it is joined directly to the element names, both
        // for searching and for writing.
        body.Prefixo4 = QStringLiteral("ns4:");
        // The call writes its result to Notas and returns nothing that is checked. Starting from
        // an empty body makes the comparison cover exactly one document.
        body.AppendSignedRps(Q(row.xml.c_str()));
        SCOPED_TRACE(row.xml);
        EXPECT_EQ(S(body.Notas), row.notas);
    }
}

TEST(NFSeRequestBody, AppendRps)
{
    // The unsigned document holds a credentials element ahead of the content. It gives the Agili
    // rows something that must be kept when the outer Rps is dropped and the declaration element
    // is renamed.
    const std::string v2 = "<ns4:Rps><ns4:InfDeclaracaoPrestacaoServico Id=\"r1\"><ns4:credenciais>u</ns4:credenciais>c"
                           "</ns4:InfDeclaracaoPrestacaoServico></ns4:Rps>";
    // The declaration matters because the RPS texts are placed inside a larger document, where XML
    // allows none. IssDSF must lose both copies, before and after the RPS, and Equiplano its one;
    // the EL row expects its text unchanged.
    const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    // Some rows add and others cut. ProTecnos gets an Rps wrapper that its input lacks, while
    // EgoverneISS and Infisc keep just the note element, attributes included, and drop the "x"
    // around it. WebISS, CONAM and Giap expect the text back as it came.
    const struct {
        TVersaoNFSe versao;
        TnfseProvedor provedor;
        std::string xml, notas;
    } rows[] = {
        {ve200, proWebISSv2, v2, v2},
        {ve200, ProTecnos, "<ns4:tcDeclaracaoPrestacaoServico a=\"1\">x</ns4:tcDeclaracaoPrestacaoServico>",
         "<ns4:Rps><ns4:tcDeclaracaoPrestacaoServico a=\"1\">x</ns4:tcDeclaracaoPrestacaoServico></ns4:Rps>"},
        {ve200, proCONAM, "<a/>", "<a/>"},
        {ve200, proGiap, "<a/>", "<a/>"},
        {ve200, proAgiliv2, v2,
         "<ns4:DeclaracaoPrestacaoServico "
         "Id=\"r1\"><ns4:credenciais>u</ns4:credenciais>c</ns4:DeclaracaoPrestacaoServico>"},
        {ve100, proAgili, v2,
         "<ns4:DeclaracaoPrestacaoServico "
         "Id=\"r1\"><ns4:credenciais>u</ns4:credenciais>c</ns4:DeclaracaoPrestacaoServico>"},
        {ve200, proSigep, v2, "<ns4:credenciais>u</ns4:credenciais>c</ns4:InfDeclaracaoPrestacaoServico></ns4:Rps>"},
        {ve100, proIssDSF, decl + "<RPS>1</RPS>" + decl, "<RPS>1</RPS>"},
        {ve100, proEquiplano, decl + "<rps/>", "<rps/>"},
        {ve100, proEL, decl + "<rps/>", decl + "<rps/>"},
        {ve100, proEgoverneISS, "<x><rgm:NotaFiscal>n</rgm:NotaFiscal></x>", "<rgm:NotaFiscal>n</rgm:NotaFiscal>"},
        {ve110, proInfiscv11, "<x><NFS-e a=\"1\">n</NFS-e></x>", "<NFS-e a=\"1\">n</NFS-e>"},
        {ve100, proNFSeBrasil, "<Rps><InfRps>1</InfRps></Rps>", "<Rps>1</InfRps></Rps>"},
        {ve100, proSP, "<PedidoEnvioLoteRPS><RPS xmlns=\"urn:sp\"><N>1</N></RPS></PedidoEnvioLoteRPS>",
         "<RPS xmlns=\"\" xmlns=\"urn:sp\"><N>1</N></RPS>"},
        {ve100, proGINFES, "<Rps><ns4:InfRps Id=\"r\">1</ns4:InfRps></Rps>",
         "<ns4:Rps><ns4:InfRps Id=\"r\">1</ns4:InfRps></ns4:Rps>"},
        {ve100, proGINFES, "<Outro/>", "<ns4:Rps><ns4:InfRps</ns4:Rps>"},
    };
    for (const auto& row : rows) {
        TNFSeRequestBody body;
        body.VersaoNFSe = row.versao;
        body.Provedor = row.provedor;
        body.Prefixo4 = QStringLiteral("ns4:");
        body.AppendRps(Q(row.xml.c_str()));
        SCOPED_TRACE(row.xml);
        EXPECT_EQ(S(body.Notas), row.notas);
    }
}

TEST(NFSeRequestBody, SingleRpsProvidersKeepOnlyTheLastDocument)
{
    for (auto provedor : {proSMARAPD, proIPM, proGiap, proLencois, proWebFisco}) {
        // The rule depends on whether the RPS is signed. For Lencois and WebFisco it holds just
        // for the unsigned form, for Giap just for the signed one, and for SMARAPD and IPM for
        // both.
        const bool signedToo = provedor != proLencois && provedor != proWebFisco;
        const bool unsignedToo = provedor != proGiap;
        EXPECT_EQ(TNFSeRequestBody::SingleRps(provedor, ve100, true), signedToo);
        EXPECT_EQ(TNFSeRequestBody::SingleRps(provedor, ve110, false), unsignedToo);
        // With version 2.00 none of the five is limited to a single RPS, even when signed.
        EXPECT_FALSE(TNFSeRequestBody::SingleRps(provedor, ve200, true));
        TNFSeRequestBody body;
        body.Provedor = provedor;
        // Giap is left out because AppendRps adds unsigned documents, for which it is not a
        // single-RPS provider.
        if (unsignedToo) {
            body.AppendRps(QStringLiteral("<um/>"));
            // The second call has to replace the first text. If it were appended, Notas would read
            // "<um/><dois/>".
            body.AppendRps(QStringLiteral("<dois/>"));
            EXPECT_EQ(S(body.Notas), "<dois/>");
        }
    }
    EXPECT_FALSE(TNFSeRequestBody::SingleRps(proGINFES, ve100, true));

    // A batch of two for them is refused; one, or another provider, passes.
    try {
        // The arguments are the provider, the name shown in the message, the version, whether the
        // RPS is signed, and the number of RPS.
        TNFSeRequestBody::CheckBatchSize(proIPM, QStringLiteral("IPM"), ve100, true, 2);
        // This line is reached only when the call did not throw. Without it a missing refusal
        // would pass unnoticed, since the catch block would never run.
        ADD_FAILURE() << "two RPS accepted";
    } catch (const ERvdNFSeException& e) {
        EXPECT_EQ(S(e.Message()), "O provedor IPM aceita apenas um RPS por lote.");
    }
    EXPECT_NO_THROW(TNFSeRequestBody::CheckBatchSize(proIPM, QStringLiteral("IPM"), ve100, true, 1));
    // The same batch of two that was refused under version 1.00 passes under 2.00, so the limit
    // follows SingleRps and not the provider alone.
    EXPECT_NO_THROW(TNFSeRequestBody::CheckBatchSize(proIPM, QStringLiteral("IPM"), ve200, true, 2));
    EXPECT_NO_THROW(TNFSeRequestBody::CheckBatchSize(proGINFES, QStringLiteral("GINFES"), ve100, false, 50));
    // WebFisco is limited in its unsigned form, so three unsigned RPS are refused; here the
    // exception type is checked and not its text.
    EXPECT_THROW(TNFSeRequestBody::CheckBatchSize(proWebFisco, QStringLiteral("WebFisco"), ve110, false, 3),
                 ERvdNFSeException);
}

TEST(NFSeRequestBody, SignatureNode)
{
    // The element is in a default namespace. In XPath 1.0 a name without a prefix matches no
    // element in a namespace, so the expected path uses the prefix ds1, bound to the "urn:abrasf"
    // found in the message.
    const QString msg =
        QStringLiteral("<EnviarLoteRpsEnvio xmlns=\"urn:abrasf\"><LoteRps Id=\"l1\"/></EnviarLoteRpsEnvio>");
    // Here the message has its own prefix, so the path reuses ns3 and the binding is expected
    // under that name instead of ds1.
    const QString msgNs3 =
        QStringLiteral("<ns3:EnviarLoteRpsEnvio xmlns:ns3=\"urn:abrasf\"><ns3:LoteRps/></ns3:EnviarLoteRpsEnvio>");
    // The namespace comes from the message in most rows, but IssDSF must take it from the
    // NameSpace field. Infisc searches for a Signature anywhere, without naming its parent. The
    // last two rows expect both texts empty.
    const struct {
        TnfseProvedor provedor;
        TnfseServico servico;
        const char* prefixo3;
        QString msg;
        const char* xpath;
        const char* ns;
    } rows[] = {
        {proWebISS, nsRecepcaoLote, "", msg, ".//ds1:EnviarLoteRpsEnvio/ds:Signature", "xmlns:ds1=\"urn:abrasf\""},
        {proWebISS, nsRecepcaoLote, "ns3:", msgNs3, ".//ns3:EnviarLoteRpsEnvio/ds:Signature",
         "xmlns:ns3=\"urn:abrasf\""},
        {proWebISS, nsGerar, "", msg, ".//ds1:EnviarLoteRpsEnvio/ds:Signature", "xmlns:ds1=\"urn:abrasf\""},
        {proWebISS, nsRecepcaoLoteSincrono, "", msg, ".//ds1:EnviarLoteRpsEnvio/ds:Signature",
         "xmlns:ds1=\"urn:abrasf\""},
        {proInfisc, nsRecepcaoLote, "", msg, ".//ds:Signature", "xmlns:ds1=\"urn:abrasf\""},
        {proIssDSF, nsRecepcaoLote, "", msg, ".//ds1:EnviarLoteRpsEnvio/ds:Signature", "xmlns:ds1=\"urn:dsf\""},
        {proSigep, nsRecepcaoLote, "", msg, ".//ds1:EnviarLoteRpsEnvio/ds:Signature", "xmlns:ds="},
        // Only the three sending services carry a batch signature.
        {proWebISS, nsConsultaSitLoteRps, "", msg, "", ""},
        {proWebISS, nsCancelaNfse, "", msg, "", ""},
    };
    for (const auto& row : rows) {
        TNFSeRequestBody body;
        body.Provedor = row.provedor;
        body.ServicoNFSe = row.servico;
        body.Prefixo3 = Q(row.prefixo3);
        // The blanks around the value are deliberate: IssDSF must give "urn:dsf" without them, as
        // a blank inside the quotes would make another namespace name.
        body.NameSpace = QStringLiteral(" urn:dsf ");
        body.AssinarRps = true;
        // The old identifier must be gone after the call in all these rows, also in those where no
        // signature is placed.
        body.IdAssinatura = QStringLiteral("stale");
        // The element name is passed with its prefix, exactly as it stands in the message, because
        // it is looked up there to find the namespace.
        body.DefineSignatureNode(Q(row.prefixo3) + QStringLiteral("EnviarLoteRpsEnvio"), row.msg);
        SCOPED_TRACE(std::to_string(int(row.provedor)) + " / " + std::to_string(int(row.servico)));
        EXPECT_EQ(S(body.XPathAssinatura), row.xpath);
        EXPECT_EQ(S(body.NameSpaceAssinatura), row.ns);
        EXPECT_TRUE(body.IdAssinatura.isEmpty());
    }

    // Both switches off: nothing to place.
    TNFSeRequestBody off;
    // A new body has both signing switches off, and the path must then stay empty although the
    // message does contain the element.
    off.Provedor = proWebISS;
    off.DefineSignatureNode(QStringLiteral("EnviarLoteRpsEnvio"), msg);
    EXPECT_TRUE(off.XPathAssinatura.isEmpty());
    // AssinarRps is still off, so the switch for nsGerar is enough by itself for that service. In
    // the table above AssinarRps alone did the same.
    off.AssinarRpsGerar = true;
    off.ServicoNFSe = nsGerar;
    off.DefineSignatureNode(QStringLiteral("EnviarLoteRpsEnvio"), msg);
    EXPECT_EQ(S(off.XPathAssinatura), ".//ds1:EnviarLoteRpsEnvio/ds:Signature");
}

TEST(NFSeRequestBody, SignatureNodeOfAMessageWithoutTheElementIsRefused)
{
    TNFSeRequestBody body;
    // ServicoNFSe keeps its default here. The refusals depend on that default being a service that
    // carries a batch signature, as otherwise nothing would be searched.
    body.Provedor = proWebISS;
    body.AssinarRps = true;
    // Three ways to have no usable node: another root element, the right element without a
    // namespace declaration, and an empty message. They share one error text, which names the
    // searched element.
    for (const char* msg :
         {"<GerarNfseEnvio xmlns=\"urn:a\"/>", "<EnviarLoteRpsEnvio>sem namespace</EnviarLoteRpsEnvio>", ""}) {
        // The try stands inside the loop so that one message wrongly accepted does not keep the
        // others from being checked.
        try {
            body.DefineSignatureNode(QStringLiteral("EnviarLoteRpsEnvio"), Q(msg));
            ADD_FAILURE() << msg;
        } catch (const ERvdNFSeException& e) {
            EXPECT_EQ(S(e.Message()),
                      "Não foi possível definir o nó da assinatura: <EnviarLoteRpsEnvio> não encontrado na mensagem.");
        }
    }
}

TEST(NFSeRequestBody, TextBetween)
{
    // Two pairs are present and the content of the first one is returned, without the marks
    // themselves.
    EXPECT_EQ(S(TextBetween(QStringLiteral("a<x>1</x><x>2</x>"), QStringLiteral("<x>"), QStringLiteral("</x>"))), "1");
    // With one of the two marks missing the result is empty. It must not be the rest of the text,
    // so "<x>1" does not give "1".
    EXPECT_TRUE(TextBetween(QStringLiteral("<x>1"), QStringLiteral("<x>"), QStringLiteral("</x>")).isEmpty());
    EXPECT_TRUE(TextBetween(QStringLiteral("1</x>"), QStringLiteral("<x>"), QStringLiteral("</x>")).isEmpty());
    // Case counts, and the end is searched after the start only.
    EXPECT_TRUE(TextBetween(QStringLiteral("</x><X>1</x>"), QStringLiteral("<x>"), QStringLiteral("</x>")).isEmpty());
    // The start mark is at offset 4 and its content at 7. The end search begins there and finds
    // the mark at 8, giving "1"; a search from offset 0 would have hit the stray end mark.
    EXPECT_EQ(S(TextBetween(QStringLiteral("</x><x>1</x>"), QStringLiteral("<x>"), QStringLiteral("</x>"))), "1");
}

} // namespace
} // namespace nfse_body_test
