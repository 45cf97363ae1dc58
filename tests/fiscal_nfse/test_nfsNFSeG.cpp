// The NFS-e request generator: the batch send of every provider family against its reviewed
// request, the frame's attributes and batch Id as one table, and hostile values.

#include "NFSeFixtures.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/nfse/requests/nfsNFSeG.h"
#include "tests/support/Golden.h"

#include <gtest/gtest.h>

#include <functional>

namespace nfse_requests_test {
namespace {

using namespace nfse;
using enum TnfseProvedor;

// Runs TNFSeG's Build methods and compares the XML they return, the alerts they raise and the
// frame attributes they leave behind. A test gives a generator one common set of inputs, applies a
// row's adjustment on top, and then calls the operation; the adjustment has to come second because
// it overrides the common values. The main table is compared with stored files after masking the
// credentials, while the smaller tables look for fragments. Requests are also wrapped in one root
// and parsed together at the end of a test. A generator keeps its alerts between builds, so table
// rows use a fresh one, and the tests that reuse one depend on what is kept or restored.
std::string S(const QString& s) { return s.toStdString(); }

// The fixed time, 15 March 2026 at 14:30:05, is the whole-day part plus the fraction of the day.
// It makes output that depends on the clock repeatable: Siam's batch Id ends in 15032026_143005
// and SMARAPD's cancellation date is 15/03/2026.
const rtl::TDateTime kAgora = rtl::EncodeDate(2026, 3, 15) + rtl::EncodeTime(14, 30, 5, 0);

// Two RPS as the web service hands them over, already in the provider's list form.
const char* const kNotas = "<Rps><InfRps Id=\"rps1\"><Numero>1</Numero></InfRps></Rps>"
                           "<Rps><InfRps Id=\"rps2\"><Numero>2</Numero></InfRps></Rps>";

// The portal's credentials of every row; the reviewed requests hold the mark in their place.
const char* const kUsuario = "usr-teste";
// The alerts are searched for these two texts, so they must stay distinctive enough not to turn up
// in ordinary alert wording.
const char* const kSenha = "pw-teste";

// One generator filled as the web service fills it for a batch of two RPS.
void Preencher(TNFSeG& g, TnfseProvedor provedor)
{
    // The generator asks this function for the current time, so it has to be in place before a
    // build for the date-dependent texts to match.
    g.Relogio = [] { return kAgora; };
    g.Provedor = provedor;
    g.VersaoNFSe = TVersaoNFSe::ve100;
    g.Identificador = QStringLiteral("Id");
    g.VersaoDados = QStringLiteral("2.02");
    g.NameSpaceDad = QStringLiteral("xmlns=\"http://www.abrasf.org.br/nfse.xsd\"");
    g.VersaoXML = QStringLiteral("1");
    g.CodMunicipio = 3550308;
    // The setters keep digits only: this one stores 11222333000181, which is the form the expected
    // requests show.
    g.SetCNPJ(QStringLiteral("11.222.333/0001-81"));
    g.SetCNPJPrefeitura(QStringLiteral("46.395.000/0001-39"));
    g.IM = QStringLiteral("4471");
    g.RazaoSocial = QStringLiteral("Oficina Central");
    g.UserWeb = QString::fromLatin1(kUsuario);
    g.SenhaWeb = QString::fromLatin1(kSenha);
    g.ChaveAcessoPrefeitura = QStringLiteral("chave-de-acesso");
    g.NumeroLote = QStringLiteral("15");
    // The count is supplied separately from the list and matches the two Rps groups in kNotas.
    // Change both together.
    g.QtdeNotas = 2;
    g.Notas = QString::fromLatin1(kNotas);
    // Number and series also feed EL's batch Id, where 123 and A become 00000000000123A.
    g.NumeroRps = QStringLiteral("123");
    g.SerieRps = QStringLiteral("A");
    g.DataInicial = rtl::EncodeDate(2026, 3, 2);
    g.DataFinal = rtl::EncodeDate(2026, 3, 14);
    g.ValorTotalServicos = rtl::Currency(1500);
    g.ValorTotalDeducoes = rtl::Currency(0);
    g.OptanteSimples = TnfseSimNao::snNao;
    g.Transacao = true;
    // The queries' and the cancellation's inputs.
    g.Protocolo = QStringLiteral("PRT-7781");
    g.TipoRps = QStringLiteral("1");
    g.NumeroNFSe = QStringLiteral("901");
    g.SerieNFSe = QStringLiteral("E");
    g.CodigoCanc = QStringLiteral("2");
    g.MotivoCanc = QStringLiteral("Servico nao prestado");
    g.IdCanc = QStringLiteral("CANC15");
    // The half shows how a fraction is written: CONAM's cancellation prints 150.5, and a whole 100
    // prints without decimals.
    g.ValorNota = rtl::Currency(150.5);
    g.CodVerificacaoRPS = QStringLiteral("X7");
    g.HashIdent = QStringLiteral("a94a8fe5ccb19ba61c4c0873d391e987982fbbd3");
}

using TAjuste = std::function<void(TNFSeG&)>;

using TOperacao = QString (TNFSeG::*)();

struct TCasoLote {
    // A pointer to a member function lets one loop run different operations; it is called on a
    // generator as (g.*c.operacao)().
    TOperacao operacao;
    TnfseProvedor provedor;
    const char* arquivo; // under golden/requests/; its alerts beside it, ".alerts" for ".xml"
    // Runs after Preencher and may replace what that function set. It must hold something
    // callable, because calling an empty std::function throws; rows with nothing to change use
    // kNada.
    TAjuste ajuste;
};

// Must stay above the tables that use it. Objects in one file are initialized from top to bottom,
// and the file-level table copies this function while it is being built.
const TAjuste kNada = [](TNFSeG&) {};

// One row per branch of the batch send, each reviewed once against the provider's field list.
const TOperacao kSituacao = &TNFSeG::BuildConsultarSituacaoLoteRPS;
const TOperacao kResultado = &TNFSeG::BuildConsultarLoteRPS;
const TOperacao kPorRps = &TNFSeG::BuildConsultarNFSeRPS;
const TOperacao kPorFiltro = &TNFSeG::BuildConsultarNFSe;
const TOperacao kCancelar = &TNFSeG::BuildCancelarNFSe;
const TOperacao kGerar = &TNFSeG::BuildGerarNFSe;

// Every filter of the NFS-e query.
void Filtros(TNFSeG& g)
{
    // Preencher sets none of these, so a query row without this call goes out with no taker and no
    // intermediary. The intermediary's name and CNPJ are set together because its group is written
    // only when both are present.
    g.SetCNPJTomador(QStringLiteral("123.456.789-09"));
    g.IMTomador = QStringLiteral("5520");
    g.NomeInter = QStringLiteral("Agencia Norte");
    g.SetCNPJInter(QStringLiteral("22.333.444/0001-55"));
    g.IMInter = QStringLiteral("880");
    // Differs from the page a request carries when none is set: WebISSv2 then writes Pagina as 0.
    g.Pagina = 2;
}
// A plain function, so it can stand as a row's adjustment by itself or be called inside a longer
// one.
void V2(TNFSeG& g) { g.VersaoNFSe = TVersaoNFSe::ve200; }
void Numericas(TNFSeG& g)
{
    // WebFisco refuses credentials that are not numbers, so the common usr-teste and pw-teste
    // would end its rows with an exception instead of a request.
    g.UserWeb = QStringLiteral("123456");
    g.SenhaWeb = QStringLiteral("987654");
}

// The file name also gives the path of the alerts file, so each row needs a name of its own and a
// new row needs both reviewed files. The adjustments set what a provider's branch depends on.
// Equiplano, for example, takes city 4102307, which has an entity code, where the common city
// 3550308 has none.
const TCasoLote kCasosLote[] = {
    {&TNFSeG::BuildEnviarLoteRPS, proPublica, "Publica-batch.xml",
     [](TNFSeG& g) {
         // The prefix includes its colon because it is put directly before the tag name: ns3: and
         // LoteRps give ns3:LoteRps.
         g.Prefixo3 = QStringLiteral("ns3:");
         g.Prefixo4 = QStringLiteral("ns4:");
         // Without a data version the batch tag carries no version attribute.
         g.VersaoDados.clear();
     }},
    {&TNFSeG::BuildEnviarLoteRPS, proSigep, "Sigep-batch.xml",
     [](TNFSeG& g) {
         g.VersaoNFSe = TVersaoNFSe::ve200;
         g.ChaveAcessoPrefeitura = QStringLiteral("chave-privada");
     }},
    {&TNFSeG::BuildEnviarLoteRPS, proCoplan, "Coplan-batch.xml", [](TNFSeG& g) { g.VersaoNFSe = TVersaoNFSe::ve200; }},
    {&TNFSeG::BuildEnviarLoteRPS, proGiss, "Giss-batch.xml", [](TNFSeG& g) { g.VersaoNFSe = TVersaoNFSe::ve200; }},
    {&TNFSeG::BuildEnviarLoteRPS, proISSJoinville, "ISSJoinville-batch.xml",
     [](TNFSeG& g) { g.VersaoNFSe = TVersaoNFSe::ve200; }},
    {&TNFSeG::BuildEnviarLoteRPS, proAgili, "Agili-batch.xml",
     [](TNFSeG& g) { g.ChaveAcessoPrefeitura = QStringLiteral("chave-digital-0123456789abcdef01"); }},
    {&TNFSeG::BuildEnviarLoteRPS, proNFSeBrasil, "NFSeBrasil-batch.xml", kNada},
    {&TNFSeG::BuildEnviarLoteRPS, proEL, "EL-batch.xml", kNada},
    {&TNFSeG::BuildEnviarLoteRPS, proEquiplano, "Equiplano-batch.xml", [](TNFSeG& g) { g.CodMunicipio = 4102307; }},
    {&TNFSeG::BuildEnviarLoteRPS, proInfisc, "Infisc-batch.xml", kNada},
    {&TNFSeG::BuildEnviarLoteRPS, proCTA, "CTA-batch.xml",
     [](TNFSeG& g) {
         g.ChaveAcessoPrefeitura = QStringLiteral("token-envio-0123456789abcdef0123");
         g.CodMunicipio = 3509502;
     }},
    {&TNFSeG::BuildEnviarLoteRPS, proGoverna, "Governa-batch.xml",
     [](TNFSeG& g) {
         g.CodMunicipio = 3104007;
         g.ChaveAcessoPrefeitura = QStringLiteral("chave-acesso-0123456789abcdefg");
     }},
    {&TNFSeG::BuildEnviarLoteRPS, proSP, "SP-batch.xml",
     [](TNFSeG& g) { g.ValorTotalDeducoes = rtl::Currency(150.5); }},
    {&TNFSeG::BuildEnviarLoteRPS, proCONAM, "CONAM-batch.xml",
     [](TNFSeG& g) {
         // A Simples Nacional optant takes another CONAM branch, which also writes the joining
         // date and the rate. That is why the next lines have to supply both.
         g.OptanteSimples = TnfseSimNao::snSim;
         g.DataOptanteSimples = rtl::EncodeDate(2019, 1, 1);
         g.AliquotaSN = rtl::Currency(2.01);
         g.ValorIss = rtl::Currency(30);
         g.QtdTributos = 1;
     }},
    {&TNFSeG::BuildEnviarLoteRPS, proIPM, "IPM-batch.xml", kNada},
    {&TNFSeG::BuildEnviarLoteRPS, proAssessorPublico, "AssessorPublico-batch.xml", kNada},
    // The queries.
    {kSituacao, proEquiplano, "Equiplano-situation.xml", [](TNFSeG& g) { g.CodMunicipio = 4102307; }},
    {kSituacao, proPublica, "Publica-situation.xml", kNada},
    {kSituacao, proEL, "EL-situation.xml", kNada},
    {kSituacao, proInfisc, "Infisc-situation.xml", kNada},
    {kSituacao, proNFSeBrasil, "NFSeBrasil-situation.xml", kNada},
    {kSituacao, proCONAM, "CONAM-situation.xml", kNada},
    {kSituacao, proSP, "SP-situation.xml", kNada},
    {kSituacao, proAssessorPublico, "AssessorPublico-situation.xml", kNada},
    {kSituacao, proSimplISS, "SimplISS-situation.xml",
     [](TNFSeG& g) {
         g.Prefixo3 = QStringLiteral("ns3:");
         g.Prefixo4 = QStringLiteral("ns4:");
     }},
    {kSituacao, proISSNET, "ISSNET-situation.xml", kNada},
    {kResultado, proIssDSF, "IssDSF-result.xml", [](TNFSeG& g) { g.CodMunicipio = 3509502; }},
    {kResultado, proCTA, "CTA-result.xml",
     [](TNFSeG& g) {
         g.ChaveAcessoPrefeitura = QStringLiteral("token-envio-0123456789abcdef0123");
         g.CodMunicipio = 3509502;
     }},
    {kResultado, proAgili, "Agili-result.xml", kNada},
    {kResultado, proCONAM, "CONAM-result.xml", kNada},
    {kResultado, proSP, "SP-result.xml", kNada},
    {kResultado, proSMARAPD, "SMARAPD-result.xml", kNada},
    {kResultado, proIPM, "IPM-result.xml", kNada},
    {kResultado, proISSDigital, "ISSDigital-result.xml",
     [](TNFSeG& g) {
         V2(g);
         // Preencher leaves this phrase empty. It is one of the values Mascarado replaces, so the
         // reviewed file shows the mark in its place.
         g.FraseSecreta = QStringLiteral("frase-secreta");
     }},
    {kResultado, ProTecnos, "Tecnos-result.xml", V2},
    {kPorRps, proCTA, "CTA-rps.xml",
     [](TNFSeG& g) {
         g.ChaveAcessoPrefeitura = QStringLiteral("token-envio-0123456789abcdef0123");
         g.CodMunicipio = 3509502;
         g.Notas = QStringLiteral("<RPS Id=\"rps:1\"/>");
     }},
    {kPorRps, proEquiplano, "Equiplano-rps.xml", [](TNFSeG& g) { g.CodMunicipio = 4102307; }},
    {kPorRps, proAgili, "Agili-rps.xml", [](TNFSeG& g) { g.CodVerificacaoRPS.clear(); }},
    {kPorRps, proEL, "EL-rps.xml", kNada},
    {kPorRps, proGoverna, "Governa-rps.xml", kNada},
    {kPorRps, proSP, "SP-rps.xml", kNada},
    {kPorRps, proGiap, "Giap-rps.xml", kNada},
    {kPorRps, pro4R, "4R-rps.xml", kNada},
    {kPorFiltro, proIssDSF, "IssDSF-nfse.xml", [](TNFSeG& g) { g.CodMunicipio = 3509502; }},
    {kPorFiltro, proAgili, "Agili-nfse.xml", kNada},
    {kPorFiltro, proEL, "EL-nfse.xml", Filtros},
    {kPorFiltro, proInfisc, "Infisc-nfse.xml", kNada},
    {kPorFiltro, proGoverna, "Governa-nfse.xml",
     [](TNFSeG& g) {
         g.IMTomador = QStringLiteral("4471");
         // The series takes the city hall's key as already filled in, so one value reaches the
         // request by two fields. Masking works on the text and not on the field, which covers
         // both.
         g.SerieNFSe = g.ChaveAcessoPrefeitura;
         g.NomeInter = QStringLiteral("X7");
     }},
    {kPorFiltro, proSP, "SP-nfse.xml", kNada},
    {kPorFiltro, proWebFisco, "WebFisco-nfse.xml", Numericas},
    {kPorFiltro, proISSNET, "ISSNET-nfse.xml", Filtros},
    {kPorFiltro, proWebISSv2, "WebISSv2-nfse.xml",
     [](TNFSeG& g) {
         V2(g);
         Filtros(g);
     }},
    // The cancellation.
    {kCancelar, proGINFES, "GINFES-cancel.xml", [](TNFSeG& g) { g.Prefixo4 = QStringLiteral("ns4:"); }},
    {kCancelar, proCTA, "CTA-cancel.xml",
     [](TNFSeG& g) {
         g.ChaveAcessoPrefeitura = QStringLiteral("token-envio-0123456789abcdef0123");
         g.CodMunicipio = 3509502;
         g.Notas = QStringLiteral("<Nota Id=\"nota:901\"/>");
     }},
    {kCancelar, proEquiplano, "Equiplano-cancel.xml", [](TNFSeG& g) { g.CodMunicipio = 4102307; }},
    {kCancelar, proIssCuritiba, "IssCuritiba-cancel.xml", kNada},
    {kCancelar, proAgili, "Agili-cancel.xml", kNada},
    {kCancelar, proEL, "EL-cancel.xml", kNada},
    {kCancelar, proEgoverneISS, "EgoverneISS-cancel.xml", kNada},
    {kCancelar, proInfisc, "Infisc-cancel.xml",
     [](TNFSeG& g) { g.Notas = QStringLiteral("<chvAcessoNFSe>901</chvAcessoNFSe>"); }},
    {kCancelar, proNFSeBrasil, "NFSeBrasil-cancel.xml", kNada},
    {kCancelar, proCONAM, "CONAM-cancel.xml", kNada},
    {kCancelar, proGoverna, "Governa-cancel.xml",
     [](TNFSeG& g) {
         // The longer key replaces the common one before the build, and Mascarado reads the key
         // from the generator afterwards, so it masks the value this row really used.
         g.ChaveAcessoPrefeitura = QStringLiteral("chave-acesso-0123456789abcdefg");
         g.Notas = QStringLiteral("<NumNot>901</NumNot>");
     }},
    {kCancelar, proSP, "SP-cancel.xml", [](TNFSeG& g) { g.AssinaturaCan = QStringLiteral("c2lnbmF0dXJl"); }},
    {kCancelar, proSMARAPD, "SMARAPD-cancel.xml", kNada},
    {kCancelar, proIPM, "IPM-cancel.xml", kNada},
    {kCancelar, proGiap, "Giap-cancel.xml", kNada},
    {kCancelar, proAssessorPublico, "AssessorPublico-cancel.xml", kNada},
    {kCancelar, proWebFisco, "WebFisco-cancel.xml", Numericas},
    {kCancelar, proPublica, "Publica-cancel.xml", kNada},
    {kCancelar, proRecife, "Recife-cancel.xml",
     [](TNFSeG& g) {
         g.Prefixo3 = QStringLiteral("ns3:");
         g.Prefixo4 = QStringLiteral("ns4:");
     }},
    {kCancelar, ProTecnos, "Tecnos-cancel.xml", V2},
    {kCancelar, proISSNET, "ISSNET-cancel.xml", [](TNFSeG& g) { g.CodMunicipio = 999; }},
    // The generate service and proEL's session.
    {kGerar, proWebISS, "WebISS-generate.xml", kNada},
    {kGerar, proBHISS, "BHISS-generate.xml", kNada},
    {kGerar, proAgili, "Agili-generate.xml", V2},
    {kGerar, proSP, "SP-generate.xml", kNada},
    {kGerar, proSigep, "Sigep-generate.xml", [](TNFSeG& g) { g.ChaveAcessoPrefeitura = QStringLiteral("k"); }},
    {&TNFSeG::BuildAbrirSessao, proEL, "EL-open-session.xml", kNada},
    {&TNFSeG::BuildFecharSessao, proEL, "EL-close-session.xml", kNada},
};

// The request with the credentials and the city hall's key replaced by the mark, so that no
// reviewed file carries a secret.
QString Mascarado(QString xml, const TNFSeG& g)
{
    // The values come from the generator after the row's adjustment, not from the constants, so
    // replaced credentials are masked too. The empty test matters: an empty search text matches at
    // each position and would scatter marks through the document. The mark holds no letters or
    // digits, so replacing a later value cannot damage a mark already written.
    for (const QString& segredo : {g.SenhaWeb, g.UserWeb, g.ChaveAcessoPrefeitura, g.FraseSecreta})
        if (!segredo.isEmpty()) xml.replace(segredo, QStringLiteral("[***]"));
    return xml;
}

QString CaminhoRequisicao(const char* arquivo)
{
    return nfse_fixtures::CaminhoGolden("requests/") + QString::fromLatin1(arquivo);
}

// The request as the web service frames it, under a plain root declaring the test's prefixes.
QString Emoldurado(const QString& dados)
{
    // A request is often only a fragment: it may have several top-level elements, as when
    // SMARAPD's batch is just the two Rps, and it may use prefixes it does not declare. One root
    // with the three declarations turns it into a document a parser can accept.
    return QStringLiteral("<Pedido xmlns:ns3=\"urn:ns3\" xmlns:ns4=\"urn:ns4\" xmlns:rgm=\"urn:rgm\">") + dados +
           QStringLiteral("</Pedido>");
}

TEST(NfseRequest, EveryBranchMatchesItsReviewedRequest)
{
    // The framed requests are collected and checked in one call after the loop instead of once per
    // row.
    QStringList documentos;
    for (const TCasoLote& c : kCasosLote) {
        SCOPED_TRACE(c.arquivo);
        // A new generator per row, because alerts pile up on the object and an earlier row's would
        // end up in this row's comparison.
        TNFSeG g;
        Preencher(g, c.provedor);
        c.ajuste(g);
        // The parentheses are required, since a call binds more tightly than the member-pointer
        // operator.
        const QString xml = (g.*c.operacao)();
        const QString arquivo = CaminhoRequisicao(c.arquivo);
        // Masking applies only to the text compared with the file. The unmasked xml is what gets
        // parsed below, so the check sees what would be sent.
        EXPECT_TRUE(golden::Matches(arquivo, Mascarado(xml, g)));
        // The path is copied first because replace changes the text it is called on.
        // Publica-batch.xml becomes Publica-batch.alerts. A row without alerts is compared as
        // well, so an unexpected alert fails it.
        EXPECT_TRUE(golden::Matches(QString(arquivo).replace(QStringLiteral(".xml"), QStringLiteral(".alerts")),
                                    nfse_fixtures::TextoAlertas(g.Gerador.ListaDeAlertas)));
        // The flag has to agree with the list in both directions: set when there is an alert,
        // clear when there is none.
        EXPECT_EQ(g.PossuiAlertas, !g.Gerador.ListaDeAlertas.isEmpty());
        // The alerts are joined without masking, so a credential inside one is found here and not
        // hidden by the mark.
        const QString alertas = g.Gerador.ListaDeAlertas.join(QLatin1Char('\n'));
        for (const char* segredo : {kUsuario, kSenha})
            EXPECT_FALSE(alertas.contains(QLatin1String(segredo))) << S(alertas);
        documentos << Emoldurado(xml);
    }
    QString saida;
    // The checker's report goes into saida and is printed only on failure, after the call has
    // filled it.
    EXPECT_TRUE(nfse_fixtures::BemFormados(documentos, &saida)) << S(saida);
}

TEST(NfseRequestBatch, ThePublicaExampleOfTheLayout)
{
    // Repeats the first row of the table in readable form. The batch number 15 serves both as the
    // Id and as NumeroLote, the CNPJ appears as digits, and no version attribute follows the Id
    // because VersaoDados is cleared.
    TNFSeG g;
    Preencher(g, proPublica);
    g.Prefixo3 = QStringLiteral("ns3:");
    g.Prefixo4 = QStringLiteral("ns4:");
    g.VersaoDados.clear();
    const QString xml = g.BuildEnviarLoteRPS();
    // The list ends in an unprefixed Rps because the notes are inserted as handed over; the
    // prefixes go only on the tags the generator writes around them.
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<ns3:LoteRps Id=\"15\"><ns4:NumeroLote>15</ns4:NumeroLote>"
                                              "<ns4:Cnpj>11222333000181</ns4:Cnpj>"
                                              "<ns4:InscricaoMunicipal>4471</ns4:InscricaoMunicipal>"
                                              "<ns4:QuantidadeRps>2</ns4:QuantidadeRps><ns4:ListaRps><Rps>")))
        << S(xml);
    EXPECT_TRUE(xml.endsWith(QStringLiteral("</Rps></ns4:ListaRps></ns3:LoteRps>"))) << S(xml);
}

// ---- The frame ------------------------------------------------------------------------------

struct TCasoPreparo {
    // Shown in the trace of a failure, since several rows share a provider and the provider alone
    // would not tell them apart.
    const char* nome;
    TnfseProvedor provedor;
    TAjuste ajuste;
    const char* idLote;      // nullptr: not checked
    // A null pointer skips the comparison, but an empty text does not: it requires the attribute
    // to be absent.
    const char* atribVersao; // nullptr: not checked
    // Fragments looked for anywhere in the request, so a row fixes just what it is about and
    // leaves the rest to the reviewed files.
    QStringList presentes;   // in the batch request
    QStringList ausentes;
};

TEST(NfseRequestFrame, PrepareBuildByProvider)
{
    // The batch Ids follow different recipes. EL pads number and series with zeros and keeps the
    // last 15 characters: 12345678901234567 and A make 18, so 123 falls off and 45678901234567A
    // remains. Tecnos joins 1, the year 2026, the CNPJ and the zero-padded batch number, where
    // L-15, not being a number, counts as 1. WebISS joins Lote, CNPJ, 4471 and 15. Abaco puts an L
    // before the number for city 1302603 and not for the common one.
    const TCasoPreparo casos[] = {
        {"sem VersaoDados: sem versão",
         proCoplan,
         [](TNFSeG& g) { g.VersaoDados.clear(); },
         "15",
         "",
         {"<LoteRps Id=\"15\">"},
         {"versao"}},
        {"versão em minúsculas",
         proCoplan,
         kNada,
         nullptr,
         " versao=\"2.02\"",
         {"<LoteRps versao=\"2.02\" Id=\"15\">"},
         {}},
        {"versão em maiúsculas",
         proSP,
         kNada,
         nullptr,
         " Versao=\"2.02\"",
         {"<Cabecalho Versao=\"2.02\" xmlns=\"\">"},
         {}},
        {"GINFES não leva versão", proGINFES, kNada, nullptr, "", {"<LoteRps Id=\"15\">"}, {"versao"}},
        {"sem Identificador: nenhum Id",
         proIssDSF,
         [](TNFSeG& g) { g.Identificador.clear(); },
         "lote15",
         nullptr,
         {"<Lote><Rps>"},
         {"Id=\"lote15\""}},
        {"GovBR sem Id do lote", proGovBR, kNada, "15", nullptr, {"<LoteRps>"}, {"LoteRps Id"}},
        {"Pronim sem Id do lote", proPronim, kNada, "15", nullptr, {"<LoteRps>"}, {"LoteRps Id"}},
        {"Betha: sem prefixo e sem inscrição vazia",
         proBetha,
         [](TNFSeG& g) {
             // The prefix is set on purpose, to show that the build drops it for Betha: ns3: must
             // not appear in the result.
             g.Prefixo3 = QStringLiteral("ns3:");
             // An empty registration leaves the tag out altogether. The next row, with 4471, shows
             // it written.
             g.IM.clear();
         },
         "15",
         nullptr,
         {"<LoteRps Id=\"15\">", "</LoteRps>"},
         {"ns3:", "InscricaoMunicipal"}},
        {"Betha com inscrição",
         proBetha,
         kNada,
         nullptr,
         nullptr,
         {"<InscricaoMunicipal>4471</InscricaoMunicipal>"},
         {}},
        {"EL: os últimos 15", proEL, kNada, "00000000000123A", nullptr, {"<Id>00000000000123A</Id>"}, {}},
        {"EL: número longo",
         proEL,
         [](TNFSeG& g) { g.NumeroRps = QStringLiteral("RPS-12345678901234567"); },
         "45678901234567A",
         nullptr,
         {},
         {}},
        {"Tecnos: lote não numérico",
         ProTecnos,
         [](TNFSeG& g) { g.NumeroLote = QStringLiteral("L-15"); },
         "1202611222333000181"
         "0000000000000001",
         nullptr,
         {},
         {}},
        {"Tecnos: lote numérico",
         ProTecnos,
         kNada,
         "1202611222333000181"
         "0000000000000015",
         nullptr,
         {},
         {}},
        {"Abaco em Manaus", proAbaco, [](TNFSeG& g) { g.CodMunicipio = 1302603; }, "L15", nullptr, {"Id=\"L15\""}, {}},
        {"Abaco em outra cidade", proAbaco, kNada, "15", nullptr, {"Id=\"15\""}, {}},
        {"WebISS", proWebISS, kNada, "Lote11222333000181447115", nullptr, {}, {}},
        {"DSF", proIssDSF, kNada, "lote15", nullptr, {"<Lote Id=\"lote15\">"}, {}},
        {"Saatri", proSaatri, kNada, "Lote_15_11222333000181", nullptr, {}, {}},
        {"Siam: data e hora do relógio", proSiam, kNada, "Lote_15_15032026_143005", nullptr, {}, {}},
        {"SimplISS: o namespace",
         proSimplISS,
         kNada,
         nullptr,
         "",
         {"<LoteRps Id=\"15\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"},
         {}},
    };
    for (const TCasoPreparo& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFSeG g;
        Preencher(g, c.provedor);
        c.ajuste(g);
        // The build works out the batch Id and the attributes, so both are read after this call
        // and not before it.
        const QString xml = g.BuildEnviarLoteRPS();
        // The guard is also needed for the comparison itself, because comparing a std::string with
        // a null character pointer is undefined.
        if (c.idLote) { EXPECT_EQ(S(g.IdLote), c.idLote); }
        if (c.atribVersao) { EXPECT_EQ(S(g.AtribVersao), c.atribVersao); }
        for (const QString& p : c.presentes) EXPECT_TRUE(xml.contains(p)) << S(p) << "\n" << S(xml);
        // On failure both the fragment and the whole request are printed, because the position of
        // an unwanted fragment shows which branch wrote it.
        for (const QString& a : c.ausentes) EXPECT_FALSE(xml.contains(a)) << S(a) << "\n" << S(xml);
    }
}

TEST(NfseRequestFrame, AttributesAreEmptyOrBeginWithABlank)
{
    TNFSeG g;
    Preencher(g, proBethav2);
    g.Prefixo3 = QStringLiteral("ns3:");
    g.IdCanc = QStringLiteral("C9");
    // Called directly, without building a request, so that the attribute texts can be examined on
    // their own.
    g.PrepareBuild();
    // The leading blank belongs to the attribute. The text can then follow a tag name directly,
    // and an empty one leaves a clean tag with no stray space.
    EXPECT_EQ(S(g.AtribIdCanc), " Id=\"C9\"");
    EXPECT_EQ(S(g.AtribIdLote), " Id=\"lote15\"");
    EXPECT_EQ(S(g.AtribVersao), " versao=\"2.02\"");
    // The namespace set by Preencher does not become an attribute for this provider.
    EXPECT_TRUE(g.AtribNameSpace.isEmpty());
    // The preparation clears the caller's own field, not a copy, so a prefix set earlier is gone
    // once it has run.
    EXPECT_TRUE(g.Prefixo3.isEmpty());

    // Without the attribute's name neither Id can be written, although IdCanc still holds C9. The
    // second call also proves that the attributes are worked out again and not left over from the
    // first.
    g.Identificador.clear();
    g.PrepareBuild();
    EXPECT_TRUE(g.AtribIdCanc.isEmpty());
    EXPECT_TRUE(g.AtribIdLote.isEmpty());
}

TEST(NfseRequestFrame, SettersKeepDigitsAndAlertsStayAcrossBuilds)
{
    TNFSeG g;
    g.SetCNPJ(QStringLiteral("11.222.333/0001-81"));
    g.SetCNPJTomador(QStringLiteral("123.456.789-09"));
    // The leading blank and the final X are dropped like punctuation, which leaves 12 digits. The
    // setter does not pad or reject a short number, so its length is not guaranteed to later code.
    g.SetCNPJInter(QStringLiteral(" 22.333.444/0001-X"));
    g.SetCNPJPrefeitura(QStringLiteral("46.395.000/0001-39"));
    EXPECT_EQ(S(g.CNPJ()), "11222333000181");
    EXPECT_EQ(S(g.CNPJTomador()), "12345678909");
    EXPECT_EQ(S(g.CNPJInter()), "223334440001");
    EXPECT_EQ(S(g.CNPJPrefeitura()), "46395000000139");

    // An empty batch number raises an alert; a second, clean build keeps it and says so.
    Preencher(g, proABRASFv1);
    // The common batch number is removed after Preencher, so that it is the one thing this build
    // finds missing.
    g.NumeroLote.clear();
    g.BuildEnviarLoteRPS();
    // ASSERT, because the later count of 1 proves that the alert was kept only if exactly one
    // existed at this point.
    ASSERT_EQ(g.Gerador.ListaDeAlertas.size(), 1);
    g.NumeroLote = QStringLiteral("16");
    // The text starts afresh on the second build while the alerts do not. A caller who wants the
    // alerts of one request alone cannot read them from a generator used before. The Id comes
    // before the version here, whereas Coplan writes the version first, so attribute order belongs
    // to the provider.
    const QString segundo = g.BuildEnviarLoteRPS();
    EXPECT_TRUE(segundo.startsWith(QStringLiteral("<LoteRps Id=\"16\" versao=\"2.02\"><NumeroLote>16</NumeroLote>")))
        << S(segundo);
    EXPECT_EQ(g.Gerador.ListaDeAlertas.size(), 1);
    // The flag describes the whole list and not the latest build, so it stays set although this
    // request raised nothing.
    EXPECT_TRUE(g.PossuiAlertas);
}

TEST(NfseRequestFrame, WriteCpfCnpjAndEquiplanoEntities)
{
    // In grouped form the length chooses the tag: 11 digits go out as Cpf, while 12 already count
    // as Cnpj, well short of the full 14. Ungrouped, the tag is Cnpj even for 11 digits, so the
    // caller has to know which kind of number it passes.
    const struct {
        const char* valor;
        bool agrupado;
        const char* xml;
    } casos[] = {
        {"12345678909", true, "<CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj>"},
        {"123456789012", true, "<CpfCnpj><Cnpj>123456789012</Cnpj></CpfCnpj>"},
        {"11222333000181", true, "<CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"},
        {"12345678909", false, "<Cnpj>12345678909</Cnpj>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.xml);
        TNFSeG g;
        // The result goes into the generator's buffer and is not returned, so a fresh generator
        // per row keeps the earlier rows' text out.
        g.WriteCpfCnpj(QString::fromLatin1(c.valor), c.agrupado);
        EXPECT_EQ(S(g.Gerador.ArquivoFormatoXML), c.xml);
    }
    // The lookup is static and needs no generator. A city outside its table gives an empty code,
    // as 3550308 does below, which is why the Equiplano rows replace the common city.
    EXPECT_EQ(S(TNFSeG::EquiplanoEntityCode(4102307)), "23");
    EXPECT_EQ(S(TNFSeG::EquiplanoEntityCode(4109807)), "332");
    EXPECT_EQ(S(TNFSeG::EquiplanoEntityCode(4127700)), "136");
    EXPECT_TRUE(TNFSeG::EquiplanoEntityCode(3550308).isEmpty());
}

// ---- The batch cases ------------------------------------------------------------------------

TEST(NfseRequestBatch, ProvidersWithoutTheRequestGetTheEmptyText)
{
    // With no provider chosen, both sends answer with an empty text instead of failing, so callers
    // must test for it.
    TNFSeG g;
    Preencher(g, proNenhum);
    EXPECT_TRUE(g.BuildEnviarLoteRPS().isEmpty());
    EXPECT_TRUE(g.BuildEnviarSincrono().isEmpty());

    // These three providers receive the notes exactly as handed over, with no frame around them.
    // With no notes there is nothing to send and the answer is empty.
    for (const TnfseProvedor p : {proSMARAPD, proIPM, proGiap}) {
        TNFSeG r;
        Preencher(r, p);
        EXPECT_EQ(S(r.BuildEnviarLoteRPS()), kNotas);
        r.Notas.clear();
        EXPECT_TRUE(r.BuildEnviarLoteRPS().isEmpty());
    }

    // Having the batch send does not imply having the synchronous one: WebISS answers the first
    // and leaves the second empty.
    TNFSeG w;
    Preencher(w, proWebISS);
    EXPECT_FALSE(w.BuildEnviarLoteRPS().isEmpty());
    EXPECT_TRUE(w.BuildEnviarSincrono().isEmpty());

    TNFSeG sp;
    Preencher(sp, proSP);
    const QString lote = sp.BuildEnviarLoteRPS();
    EXPECT_TRUE(lote.startsWith(QStringLiteral("<Cabecalho Versao=\"2.02\" xmlns=\"\">"))) << S(lote);
    // For SP both sends give the same text. The second call runs on the generator already used
    // above, so equality also shows that nothing of the first text is carried over.
    EXPECT_EQ(S(sp.BuildEnviarSincrono()), S(lote));
}

TEST(NfseRequestBatch, ConamAmountsAndSimplesNacional)
{
    TNFSeG g;
    Preencher(g, proCONAM);
    // Zero replaces the common 1500 to show that an absent amount is still written, as 0,00 with a
    // decimal comma, and not left out.
    g.ValorTotalServicos = rtl::Currency(0);
    const QString nao = g.BuildEnviarLoteRPS();
    EXPECT_TRUE(
        nao.contains(QStringLiteral("<ValorNFS>0,00</ValorNFS><ValorISS>0,00</ValorISS><ValorDed>0,00</ValorDed>"
                                    "<ValorIssRetTom>0,00</ValorIssRetTom><ValorTributos>0,00</ValorTributos>")))
        << S(nao);
    // A non-optant gets type 1 with the version directly after it, so no joining date or rate
    // stands between them. The 2.00 is CONAM's own and does not come from VersaoDados, which is
    // 2.02 here.
    EXPECT_TRUE(nao.contains(QStringLiteral("<TipoTrib>1</TipoTrib><Versao>2.00</Versao>"))) << S(nao);
    EXPECT_FALSE(nao.contains(QStringLiteral("DtAdeSN")));
    EXPECT_FALSE(nao.contains(QStringLiteral("AlqIssSN_IP")));

    // For an optant the type becomes 4 and the date and rate follow it. The date is written day
    // first, and 2.5 is filled up to 2,50.
    g.OptanteSimples = TnfseSimNao::snSim;
    g.DataOptanteSimples = rtl::EncodeDate(2019, 1, 1);
    g.AliquotaSN = rtl::Currency(2.5);
    const QString sim = g.BuildEnviarLoteRPS();
    EXPECT_TRUE(sim.contains(QStringLiteral("<TipoTrib>4</TipoTrib><DtAdeSN>01/01/2019</DtAdeSN>"
                                            "<AlqIssSN_IP>2,50</AlqIssSN_IP>")))
        << S(sim);

    // A fixed ISS on a non-optant is a third case: the type tag disappears instead of taking
    // another number. The optant flag is reset first, so that the fixed ISS is what decides.
    g.OptanteSimples = TnfseSimNao::snNao;
    g.ExigibilidadeISS = TnfseExigibilidadeISS::exiISSFixo;
    EXPECT_FALSE(g.BuildEnviarLoteRPS().contains(QStringLiteral("TipoTrib")));
}

TEST(NfseRequestBatch, SpSuppressesWholeDecimalsForTheBranchOnly)
{
    TNFSeG g;
    Preencher(g, proSP);
    // One whole and one broken amount show what is suppressed: 150 loses its decimals entirely,
    // but 150.5 is written as 150.50 and not shortened to 150.5.
    g.ValorTotalServicos = rtl::Currency(150);
    g.ValorTotalDeducoes = rtl::Currency(150.5);
    const QString xml = g.BuildEnviarLoteRPS();
    EXPECT_TRUE(xml.contains(QStringLiteral("<ValorTotalServicos>150</ValorTotalServicos>"
                                            "<ValorTotalDeducoes>150.50</ValorTotalDeducoes>")))
        << S(xml);
    // The option sits on the Gerador object, which outlives the call. Left on, it would change the
    // amounts of the next request built with the same generator.
    EXPECT_FALSE(g.Gerador.Opcoes.SuprimirDecimais);
}

// ---- Hostile values -------------------------------------------------------------------------

TEST(NfseRequestBatch, HostileValuesAreEscapedAndSecretsMarked)
{
    // These are the characters that would end an attribute or open a tag or an entity if they were
    // copied into the XML as they are.
    const QString hostil = QStringLiteral("\"<&'");
    QStringList documentos;
    for (const TnfseProvedor p : {proABRASFv1, proIssDSF, proNFSeBrasil, proCONAM, proAssessorPublico, proSigep}) {
        SCOPED_TRACE(int(p));
        TNFSeG g;
        Preencher(g, p);
        // The run is added after normal text, so the values are not empty and still take the
        // ordinary path through the build.
        g.NumeroLote = QStringLiteral("15") + hostil;
        g.IM = QStringLiteral("44") + hostil;
        g.SenhaWeb = QStringLiteral("pw") + hostil;
        g.UserWeb = QStringLiteral("us") + hostil;
        const QString xml = g.BuildEnviarLoteRPS();
        // The four characters in a row must not survive. A lone unescaped angle bracket or
        // ampersand would pass this line, and the parse at the end is there for that.
        EXPECT_FALSE(xml.contains(hostil)) << S(xml);
        documentos << Emoldurado(xml);
        const QString alertas = g.Gerador.ListaDeAlertas.join(QLatin1Char('\n'));
        // Only the start of the password is searched for, so that an escaped or shortened copy in
        // an alert is found too.
        EXPECT_FALSE(alertas.contains(QStringLiteral("pw"))) << S(alertas);
        // The quote is part of the search because us alone can occur inside an ordinary word.
        EXPECT_FALSE(alertas.contains(QStringLiteral("us\""))) << S(alertas);
        // CONAM sends the password in CodigoContribuinte. The expected text shows the coding one
        // by one: quote, less-than, ampersand and apostrophe.
        if (p == proCONAM) {
            EXPECT_TRUE(xml.contains(QStringLiteral("<CodigoContribuinte>pw&quot;&lt;&amp;&#39;</CodigoContribuinte>")))
                << S(xml);
        }
        // A length alert names the field but shows the mark in place of the value. The search
        // leaves out the first letter, so it matches the tag with a capital or a small s.
        if (p == proSigep || p == proAssessorPublico) {
            EXPECT_TRUE(alertas.contains(QStringLiteral("enha() - Tamanho maior que o máximo permitido [***]")))
                << S(alertas);
        }
    }
    QString saida;
    EXPECT_TRUE(nfse_fixtures::BemFormados(documentos, &saida)) << S(saida);
}

TEST(NfseRequestBatch, ConamCredentialsKeepTheirAccentsAndBlanks)
{
    // The provider compares the login as typed: only what XML needs is coded.
    TNFSeG g;
    Preencher(g, proCONAM);
    // An accent and a double blank, the two things the ordinary text options would change.
    g.UserWeb = QStringLiteral("jos\u00e9  silva");
    // Combines all three cases: the ampersand is coded as &amp;, while the two blanks and the
    // cedilla stay.
    g.SenhaWeb = QStringLiteral("a&b  \u00e7");
    const QString xml = g.BuildEnviarLoteRPS();
    EXPECT_TRUE(xml.contains(QStringLiteral("<Login><CodigoUsuario>jos\u00e9  silva</CodigoUsuario>"
                                            "<CodigoContribuinte>a&amp;b  \u00e7</CodigoContribuinte></Login>")))
        << S(xml);
    // Both options still hold after the build, so the exemption ends with the login and the other
    // texts keep their normal treatment.
    EXPECT_TRUE(g.Gerador.Opcoes.RetirarAcentos);
    EXPECT_TRUE(g.Gerador.Opcoes.RetirarEspacos);
}

// ---- The queries, the cancellation, the generate service and the session ---------------------

TEST(NfseRequest, EmptyingListsByOperation)
{
    const TOperacao substituir = &TNFSeG::BuildSubstituirNFSe;
    const TOperacao abrir = &TNFSeG::BuildAbrirSessao;
    const TOperacao fechar = &TNFSeG::BuildFecharSessao;
    // Two situations lead to the same empty answer: a provider that lacks the operation, and one
    // for which the text is written and then withheld. The rows check just the answer; the loop
    // after the table tells the two apart.
    const struct {
        const char* nome;
        TOperacao operacao;
        TnfseProvedor provedor;
        bool vazio;
    } casos[] = {
        {"DSF: sem situação do lote", kSituacao, proIssDSF, true},
        {"Agili: situação esvaziada", kSituacao, proAgili, true},
        {"ABRASFv2: situação esvaziada", kSituacao, proABRASFv2, true},
        {"Tecnos: situação esvaziada", kSituacao, ProTecnos, true},
        {"ISSDigital: situação esvaziada", kSituacao, proISSDigital, true},
        {"Friburgo: situação esvaziada", kSituacao, proFriburgo, true},
        {"GINFES: situação", kSituacao, proGINFES, false},
        {"Infisc: sem resultado do lote", kResultado, proInfisc, true},
        {"ABRASFv1: resultado esvaziado", kResultado, proABRASFv1, true},
        {"Siam: resultado", kResultado, proSiam, false},
        {"NFSeBrasil: sem consulta por RPS", kPorRps, proNFSeBrasil, true},
        {"Infiscv11: sem consulta por RPS", kPorRps, proInfiscv11, true},
        {"Siam: consulta por RPS esvaziada", kPorRps, proSiam, true},
        {"Equiplano: sem consulta de NFS-e", kPorFiltro, proEquiplano, true},
        {"ABRASFv2: consulta de NFS-e esvaziada", kPorFiltro, proABRASFv2, true},
        {"Nenhum: consulta de NFS-e", kPorFiltro, proNenhum, true},
        {"Siam: cancelamento esvaziado", kCancelar, proSiam, true},
        {"Nenhum: cancelamento", kCancelar, proNenhum, true},
        {"ABRASFv1: substituição esvaziada", substituir, proABRASFv1, true},
        {"Nenhum: substituição", substituir, proNenhum, true},
        {"Publica: substituição", substituir, proPublica, false},
        {"GINFES: sem geração", kGerar, proGINFES, true},
        {"ABRASFv2: sem geração", kGerar, proABRASFv2, true},
        {"DSFSJC: sem geração", kGerar, proDSFSJC, true},
        {"IssDSF: sem geração", kGerar, proIssDSF, true},
        {"EL: sem geração", kGerar, proEL, true},
        {"Publica: geração", kGerar, proPublica, false},
        {"GINFES: sem sessão", abrir, proGINFES, true},
        {"ABRASFv2: sem fim de sessão", fechar, proABRASFv2, true},
        {"Agili: sem sessão", abrir, proAgili, true},
        {"EL: sessão", abrir, proEL, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFSeG g;
        Preencher(g, c.provedor);
        // Comparing the two booleans lets one line check both kinds of row, those that expect a
        // request and those that expect none.
        EXPECT_EQ((g.*c.operacao)().isEmpty(), c.vazio);
    }

    // The two the generate service passes on as they are, and the emptied ABRASF rows.
    TNFSeG p;
    Preencher(p, proPublica);
    EXPECT_EQ(S(p.BuildGerarNFSe()), kNotas);
    p.Notas.clear();
    EXPECT_TRUE(p.BuildGerarNFSe().isEmpty());
    // Here the query was written to the generator's buffer, protocol included, and yet the method
    // returns nothing. Callers must go by the returned text; taking the buffer instead would send
    // a request the provider does not have.
    for (const TnfseProvedor provedor : {proAgili, proABRASFv2, ProTecnos}) {
        TNFSeG a;
        Preencher(a, provedor);
        EXPECT_TRUE(a.BuildConsultarSituacaoLoteRPS().isEmpty());
        EXPECT_TRUE(a.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<Protocolo>PRT-7781</Protocolo>")));
    }
    TNFSeG s;
    Preencher(s, proSigep);
    // Without notes Sigep still returns its credentials group, so a non-empty answer does not
    // prove that there was a note to send. The request carries the credentials in full, since the
    // masking belongs to this test's file comparison and not to the generator.
    s.Notas.clear();
    EXPECT_EQ(S(s.BuildGerarNFSe()), "<credenciais><usuario>usr-teste</usuario><senha>pw-teste</senha>"
                                     "<chavePrivada>chave-de-acesso</chavePrivada></credenciais>");
}

TEST(NfseRequest, NfseQueryFilters)
{
    // The period needs both dates: clearing DataFinal alone removes it although DataInicial is
    // still set. WebISSv2 ignores the dates even when both are there, and turns the number 901
    // into a range from 901 to 901.
    const struct {
        const char* nome;
        TnfseProvedor provedor;
        TAjuste ajuste;
        QStringList presentes;
        QStringList ausentes;
    } casos[] = {
        {"só o período",
         proGINFES,
         [](TNFSeG& g) { g.NumeroNFSe.clear(); },
         {"<PeriodoEmissao><DataInicial>2026-03-02</DataInicial><DataFinal>2026-03-14</DataFinal></PeriodoEmissao>"},
         {"NumeroNfse", "Faixa"}},
        {"só o número",
         proGINFES,
         [](TNFSeG& g) { g.DataFinal = 0; },
         {"<NumeroNfse>901</NumeroNfse>"},
         {"PeriodoEmissao"}},
        {"WebISSv2: faixa e página, nunca período",
         proWebISSv2,
         kNada,
         {"<Faixa><NumeroNfseInicial>901</NumeroNfseInicial><NumeroNfseFinal>901</NumeroNfseFinal></Faixa>",
          "<Pagina>0</Pagina>"},
         {"PeriodoEmissao", "<NumeroNfse>"}},
        {"intermediário sem CNPJ",
         proGINFES,
         [](TNFSeG& g) { g.NomeInter = QStringLiteral("Agencia"); },
         {},
         {"Intermediario"}},
        {"intermediário sem nome",
         proGINFES,
         [](TNFSeG& g) { g.SetCNPJInter(QStringLiteral("22333444000155")); },
         {},
         {"Intermediario"}},
        {"intermediário completo",
         proGINFES,
         [](TNFSeG& g) {
             // Name and CNPJ are both needed. The two rows before this one set one of them each
             // and must produce no intermediary group at all.
             g.NomeInter = QStringLiteral("Agencia");
             g.SetCNPJInter(QStringLiteral("22333444000155"));
         },
         {"<IntermediarioServico><RazaoSocial>Agencia</RazaoSocial><Cnpj>22333444000155</Cnpj>"},
         {}},
        {"tomador só pela inscrição",
         proGINFES,
         [](TNFSeG& g) { g.IMTomador = QStringLiteral("5520"); },
         {"<Tomador><CpfCnpj><Cpf/></CpfCnpj><InscricaoMunicipal>5520</InscricaoMunicipal></Tomador>"},
         {}},
        {"sem tomador", proGINFES, kNada, {}, {"Tomador"}},
        {"IPM: os três vazios", proIPM, kNada, {"<numero/><serie/><cadastro/>"}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFSeG g;
        Preencher(g, c.provedor);
        c.ajuste(g);
        // The IPM row concerns the batch query, not the NFS-e query of the other rows, so the
        // provider decides which method runs.
        const QString xml = c.provedor == proIPM ? g.BuildConsultarLoteRPS() : g.BuildConsultarNFSe();
        for (const QString& p : c.presentes) EXPECT_TRUE(xml.contains(p)) << S(p) << "\n" << S(xml);
        for (const QString& a : c.ausentes) EXPECT_FALSE(xml.contains(a)) << S(a) << "\n" << S(xml);
        // Tied to the start of the row's name, so renaming the row would silently switch this
        // check off. A taker known just by registration still gets a Cpf tag, written empty, and
        // that raises the alert.
        if (QString(c.nome).startsWith(QStringLiteral("tomador só"))) {
            EXPECT_TRUE(g.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).contains(QStringLiteral("Cpf")))
                << S(g.Gerador.ListaDeAlertas.join(QLatin1Char('\n')));
        }
        // The contrast to the taker's empty Cpf: IPM's three empty tags are part of a normal query
        // and must not raise alerts.
        if (c.provedor == proIPM) {
            EXPECT_TRUE(g.Gerador.ListaDeAlertas.isEmpty()) << S(g.Gerador.ListaDeAlertas.join(QLatin1Char('\n')));
        }
    }

    // proPublica's provider Id needs the attribute's name: without it the group goes bare.
    TNFSeG pu;
    Preencher(pu, proPublica);
    pu.Identificador.clear();
    EXPECT_TRUE(pu.BuildConsultarSituacaoLoteRPS().startsWith(QStringLiteral("<Prestador><Cnpj>")));

    // Agili reads a code outside the table as an RPS.
    TNFSeG ag;
    Preencher(ag, proAgili);
    ag.TipoRps = QStringLiteral("99");
    EXPECT_TRUE(ag.BuildConsultarNFSeRPS().contains(QStringLiteral("<Tipo>-2</Tipo>")));
}

TEST(NfseRequest, CancellationCases)
{
    // A missing reason is handled by provider: ISSNET leaves the tag out and Publica writes it
    // empty. CONAM writes amounts here with a point and no filling, 150.5 and 100, unlike the
    // comma and two decimals of its batch. Agili's 2.00 layout drops several fields that must not
    // slip back in.
    const struct {
        const char* nome;
        TnfseProvedor provedor;
        TAjuste ajuste;
        QStringList presentes;
        QStringList ausentes;
    } casos[] = {
        {"ISSNET em homologação",
         proISSNET,
         [](TNFSeG& g) { g.CodMunicipio = 999; },
         {"<CodigoMunicipio>999</CodigoMunicipio>",
          "<MotivoCancelamentoNfse>Servico nao prestado</MotivoCancelamentoNfse>"},
         {}},
        {"ISSNET sem motivo", proISSNET, [](TNFSeG& g) { g.MotivoCanc.clear(); }, {}, {"MotivoCancelamento"}},
        {"Publica sem motivo", proPublica, [](TNFSeG& g) { g.MotivoCanc.clear(); }, {"<MotivoCancelamento/>"}, {}},
        {"Betha sem inscrição",
         proBetha,
         [](TNFSeG& g) { g.IM.clear(); },
         {"<CodigoMunicipio>3550308</CodigoMunicipio>"},
         {"InscricaoMunicipal"}},
        {"CONAM: 150.5", proCONAM, kNada, {"<ValorNota>150.5</ValorNota>"}, {}},
        {"CONAM: 100",
         proCONAM,
         [](TNFSeG& g) { g.ValorNota = rtl::Currency(100); },
         {"<ValorNota>100</ValorNota>"},
         {}},
        {"sem Identificador",
         proPublica,
         [](TNFSeG& g) { g.Identificador.clear(); },
         {"<Pedido><InfPedidoCancelamento><IdentificacaoNfse>"},
         {"Id="}},
        {"Agili 2.00",
         proAgili,
         V2,
         {"<PedidoCancelamento><IdentificacaoNfse><Numero>901</Numero><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"},
         {"IdentificacaoPrestador", "Justificativa", "Versao", "ChaveDigital"}},
        {"NFSeBrasil: o envelope em volta do RPS",
         proNFSeBrasil,
         kNada,
         {"<Pedido><InfPedidoCancelamento Id=\"CANC15\">123</InfPedidoCancelamento></Pedido>"},
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFSeG g;
        Preencher(g, c.provedor);
        c.ajuste(g);
        const QString xml = g.BuildCancelarNFSe();
        for (const QString& p : c.presentes) EXPECT_TRUE(xml.contains(p)) << S(p) << "\n" << S(xml);
        for (const QString& a : c.ausentes) EXPECT_FALSE(xml.contains(a)) << S(a) << "\n" << S(xml);
    }

    // The layout's example, with the prefixes empty.
    TNFSeG p;
    Preencher(p, proPublica);
    // Compared whole, because the order of the tags matters as much as their presence. The Cnpj
    // stands directly in the group here, without the CpfCnpj wrapper that Agili 2.00 uses.
    EXPECT_EQ(S(p.BuildCancelarNFSe()),
              "<Pedido><InfPedidoCancelamento Id=\"CANC15\"><IdentificacaoNfse><Numero>901</Numero>"
              "<Cnpj>11222333000181</Cnpj><InscricaoMunicipal>4471</InscricaoMunicipal>"
              "<CodigoMunicipio>3550308</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento>"
              "<MotivoCancelamento>Servico nao prestado</MotivoCancelamento></InfPedidoCancelamento></Pedido>");

    // The substitution is the cancellation's text.
    for (const TnfseProvedor provedor : {proPublica, proCONAM, proSP, proAgili}) {
        // Two generators, so that the substitution's flag and alerts are its own and not left by
        // the cancellation built beside it.
        TNFSeG c, s;
        Preencher(c, provedor);
        Preencher(s, provedor);
        EXPECT_EQ(S(s.BuildSubstituirNFSe()), S(c.BuildCancelarNFSe()));
        EXPECT_EQ(s.PossuiAlertas, !s.Gerador.ListaDeAlertas.isEmpty());
    }
}

TEST(NfseRequest, ElSessionHash)
{
    TNFSeG g;
    Preencher(g, proEL);
    g.HashIdent.clear();
    // A missing hash does not stop the build: the tag goes out empty and one alert reports it. A
    // caller has to look at the alerts, because the text alone is not a sign of success.
    EXPECT_EQ(S(g.BuildFecharSessao()), "<finalizarSessao><hashIdentificador/></finalizarSessao>");
    EXPECT_EQ(g.Gerador.ListaDeAlertas.size(), 1);
    EXPECT_TRUE(g.PossuiAlertas);
}

TEST(NfseRequest, QueriesAndCancellationEscapeHostileValues)
{
    const QString hostil = QStringLiteral("\"<&'");
    QStringList documentos;
    const TOperacao operacoes[] = {kSituacao, kResultado, kCancelar};
    for (const TnfseProvedor p : {proSMARAPD, proGiap, proCONAM, proNFSeBrasil, proPublica, proAssessorPublico, proIPM,
                                  proEquiplano, proSP, proEL}) {
        for (const TOperacao op : operacoes) {
            SCOPED_TRACE(int(p));
            TNFSeG g;
            Preencher(g, p);
            // Seven more fields are treated the same way, and a field that a given request does
            // not use has no effect, so one set of values serves each operation.
            g.MotivoCanc = QStringLiteral("Erro ") + hostil;
            g.Protocolo = QStringLiteral("P") + hostil;
            g.NumeroNFSe = QStringLiteral("9") + hostil;
            g.NumeroRps = QStringLiteral("1") + hostil;
            g.CodigoCanc = QStringLiteral("2") + hostil;
            g.IdCanc = QStringLiteral("C") + hostil;
            g.IM = QStringLiteral("44") + hostil;
            g.NumeroLote = QStringLiteral("15") + hostil;
            const QString xml = (g.*op)();
            EXPECT_FALSE(xml.contains(hostil)) << S(xml);
            // Not each provider has each of the three operations. An empty answer is accepted, but
            // there is nothing in it to parse.
            if (!xml.isEmpty()) documentos << Emoldurado(xml);
        }
    }
    QString saida;
    EXPECT_TRUE(nfse_fixtures::BemFormados(documentos, &saida)) << S(saida);

    // SMARAPD's reason keeps its accents and blanks, coded only where XML needs it.
    TNFSeG sm;
    Preencher(sm, proSMARAPD);
    // The angle brackets must be coded while the cedilla and the double blank stay. The
    // cancellation date that follows in the expected text comes from the fixed clock.
    sm.MotivoCanc = QStringLiteral("Servi\u00e7o  <duplicado>");
    EXPECT_TRUE(sm.BuildCancelarNFSe().contains(
        QStringLiteral("<motivocancelamento>Servi\u00e7o  &lt;duplicado&gt;</motivocancelamento>"
                       "<datacancelamento>15/03/2026</datacancelamento>")))
        << S(sm.BuildCancelarNFSe());

    // WebFisco takes numbers only: a word is refused, not sent as 0.
    for (const TOperacao op : {kPorFiltro, kCancelar}) {
        for (const bool usuario : {false, true}) {
            TNFSeG w;
            Preencher(w, proWebFisco);
            // Both credentials are made numeric first and then one is spoiled, so the message has
            // to name exactly the one that is wrong.
            Numericas(w);
            (usuario ? w.UserWeb : w.SenhaWeb) = QStringLiteral("abc");
            // Written as try and catch because the message is checked as well as the type. An
            // exception of another type is not caught here and fails the test.
            try {
                (w.*op)();
                // Reached only if the call returns normally, which would otherwise let the test
                // pass without checking anything.
                ADD_FAILURE() << "no exception";
            } catch (const ERvdDFeException& e) {
                EXPECT_EQ(S(e.Message()), usuario ? "O usuário do provedor WebFisco deve ser numérico."
                                                  : "A senha do provedor WebFisco deve ser numérica.");
            }
            // The refusal has to come before the first tag is written, so that no half-built
            // request is left in the buffer.
            EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.isEmpty()) << S(w.Gerador.ArquivoFormatoXML);
        }
    }

    // proEL's over-long password alerts with the mark.
    TNFSeG el;
    Preencher(el, proEL);
    el.SenhaWeb = QStringLiteral("senha-longa-demais-0123");
    // The returned text is not needed; this build runs for the alerts it leaves.
    el.BuildAbrirSessao();
    const QString alertas = el.Gerador.ListaDeAlertas.join(QLatin1Char('\n'));
    EXPECT_TRUE(alertas.contains(QStringLiteral("senha() - Tamanho maior que o máximo permitido [***]"))) << S(alertas);
    EXPECT_FALSE(alertas.contains(QStringLiteral("senha-longa"))) << S(alertas);

    // So does WebFisco's numeric one.
    TNFSeG wf;
    Preencher(wf, proWebFisco);
    Numericas(wf);
    // Eight digits in place of the six from Numericas: still a number, so the build goes on and
    // the length alone is reported.
    wf.SenhaWeb = QStringLiteral("98765432");
    wf.BuildCancelarNFSe();
    const QString alertasWf = wf.Gerador.ListaDeAlertas.join(QLatin1Char('\n'));
    EXPECT_TRUE(alertasWf.contains(QStringLiteral("[***]"))) << S(alertasWf);
    EXPECT_FALSE(alertasWf.contains(QStringLiteral("98765432"))) << S(alertasWf);
    // The alert is a warning and not a refusal: the request still carries the full password,
    // neither shortened nor masked.
    EXPECT_TRUE(wf.Gerador.ArquivoFormatoXML.contains(QStringLiteral(">98765432</pass>")))
        << S(wf.Gerador.ArquivoFormatoXML);
}

} // namespace
} // namespace nfse_requests_test
