// The NFS-e request generator: the batch send of every provider family against its reviewed
// request, the frame's attributes and batch Id as one table, and hostile values.

#include "NFSeFixtures.h"
#include "fiscal/nfse/requests/nfsNFSeG.h"
#include "tests/support/Golden.h"

#include <functional>
#include <gtest/gtest.h>

namespace nfse_requests_test {
namespace {

using namespace nfse;
using enum TnfseProvedor;

std::string S(const QString& s) { return s.toStdString(); }

const rtl::TDateTime kAgora = rtl::EncodeDate(2026, 3, 15) + rtl::EncodeTime(14, 30, 5, 0);

// Two RPS as the web service hands them over, already in the provider's list form.
const char* const kNotas = "<Rps><InfRps Id=\"rps1\"><Numero>1</Numero></InfRps></Rps>"
                           "<Rps><InfRps Id=\"rps2\"><Numero>2</Numero></InfRps></Rps>";

// The portal's credentials of every row; the reviewed requests hold the mark in their place.
const char* const kUsuario = "usr-teste";
const char* const kSenha = "pw-teste";

// One generator filled as the web service fills it for a batch of two RPS.
void Preencher(TNFSeG& g, TnfseProvedor provedor)
{
    g.Relogio = [] { return kAgora; };
    g.Provedor = provedor;
    g.VersaoNFSe = TVersaoNFSe::ve100;
    g.Identificador = QStringLiteral("Id");
    g.VersaoDados = QStringLiteral("2.02");
    g.NameSpaceDad = QStringLiteral("xmlns=\"http://www.abrasf.org.br/nfse.xsd\"");
    g.VersaoXML = QStringLiteral("1");
    g.CodMunicipio = 3550308;
    g.SetCNPJ(QStringLiteral("11.222.333/0001-81"));
    g.SetCNPJPrefeitura(QStringLiteral("46.395.000/0001-39"));
    g.IM = QStringLiteral("4471");
    g.RazaoSocial = QStringLiteral("Oficina Central");
    g.UserWeb = QString::fromLatin1(kUsuario);
    g.SenhaWeb = QString::fromLatin1(kSenha);
    g.ChaveAcessoPrefeitura = QStringLiteral("chave-de-acesso");
    g.NumeroLote = QStringLiteral("15");
    g.QtdeNotas = 2;
    g.Notas = QString::fromLatin1(kNotas);
    g.NumeroRps = QStringLiteral("123");
    g.SerieRps = QStringLiteral("A");
    g.DataInicial = rtl::EncodeDate(2026, 3, 2);
    g.DataFinal = rtl::EncodeDate(2026, 3, 14);
    g.ValorTotalServicos = rtl::Currency(1500);
    g.ValorTotalDeducoes = rtl::Currency(0);
    g.OptanteSimples = TnfseSimNao::snNao;
    g.Transacao = true;
}

using TAjuste = std::function<void(TNFSeG&)>;

struct TCasoLote {
    TnfseProvedor provedor;
    const char* arquivo; // under golden/requests/; its alerts beside it, ".alerts" for ".xml"
    TAjuste ajuste;
};

const TAjuste kNada = [](TNFSeG&) {};

// One row per branch of the batch send, each reviewed once against the provider's field list.
const TCasoLote kCasosLote[] = {
    {proPublica, "Publica-batch.xml", [](TNFSeG& g) {
         g.Prefixo3 = QStringLiteral("ns3:");
         g.Prefixo4 = QStringLiteral("ns4:");
         g.VersaoDados.clear();
     }},
    {proSigep, "Sigep-batch.xml", [](TNFSeG& g) {
         g.VersaoNFSe = TVersaoNFSe::ve200;
         g.ChaveAcessoPrefeitura = QStringLiteral("chave-privada");
     }},
    {proCoplan, "Coplan-batch.xml", [](TNFSeG& g) { g.VersaoNFSe = TVersaoNFSe::ve200; }},
    {proGiss, "Giss-batch.xml", [](TNFSeG& g) { g.VersaoNFSe = TVersaoNFSe::ve200; }},
    {proISSJoinville, "ISSJoinville-batch.xml", [](TNFSeG& g) { g.VersaoNFSe = TVersaoNFSe::ve200; }},
    {proAgili, "Agili-batch.xml", [](TNFSeG& g) { g.ChaveAcessoPrefeitura = QStringLiteral("chave-digital-0123456789abcdef01"); }},
    {proNFSeBrasil, "NFSeBrasil-batch.xml", kNada},
    {proEL, "EL-batch.xml", kNada},
    {proEquiplano, "Equiplano-batch.xml", [](TNFSeG& g) { g.CodMunicipio = 4102307; }},
    {proInfisc, "Infisc-batch.xml", kNada},
    {proCTA, "CTA-batch.xml", [](TNFSeG& g) {
         g.ChaveAcessoPrefeitura = QStringLiteral("token-envio-0123456789abcdef0123");
         g.CodMunicipio = 3509502;
     }},
    {proGoverna, "Governa-batch.xml", [](TNFSeG& g) {
         g.CodMunicipio = 3104007;
         g.ChaveAcessoPrefeitura = QStringLiteral("chave-acesso-0123456789abcdefg");
     }},
    {proSP, "SP-batch.xml", [](TNFSeG& g) { g.ValorTotalDeducoes = rtl::Currency(150.5); }},
    {proCONAM, "CONAM-batch.xml", [](TNFSeG& g) {
         g.OptanteSimples = TnfseSimNao::snSim;
         g.DataOptanteSimples = rtl::EncodeDate(2019, 1, 1);
         g.AliquotaSN = rtl::Currency(2.01);
         g.ValorIss = rtl::Currency(30);
         g.QtdTributos = 1;
     }},
    {proIPM, "IPM-batch.xml", kNada},
    {proAssessorPublico, "AssessorPublico-batch.xml", kNada},
};

// The request with the credentials and the city hall's key replaced by the mark, so that no
// reviewed file carries a secret.
QString Mascarado(QString xml, const TNFSeG& g)
{
    for (const QString& segredo : {g.SenhaWeb, g.UserWeb, g.ChaveAcessoPrefeitura})
        xml.replace(segredo, QStringLiteral("[***]"));
    return xml;
}

QString CaminhoRequisicao(const char* arquivo)
{
    return nfse_fixtures::CaminhoGolden("requests/") + QString::fromLatin1(arquivo);
}

// The request as the web service frames it, under a plain root declaring the test's prefixes.
QString Emoldurado(const QString& dados)
{
    return QStringLiteral("<Pedido xmlns:ns3=\"urn:ns3\" xmlns:ns4=\"urn:ns4\">") + dados + QStringLiteral("</Pedido>");
}

TEST(NfseRequestBatch, EveryBranchMatchesItsReviewedRequest)
{
    QStringList documentos;
    for (const TCasoLote& c : kCasosLote) {
        SCOPED_TRACE(c.arquivo);
        TNFSeG g;
        Preencher(g, c.provedor);
        c.ajuste(g);
        const QString xml = g.BuildEnviarLoteRPS();
        const QString arquivo = CaminhoRequisicao(c.arquivo);
        EXPECT_TRUE(golden::Matches(arquivo, Mascarado(xml, g)));
        EXPECT_TRUE(golden::Matches(QString(arquivo).replace(QStringLiteral(".xml"), QStringLiteral(".alerts")),
                                    nfse_fixtures::TextoAlertas(g.Gerador.ListaDeAlertas)));
        EXPECT_EQ(g.PossuiAlertas, !g.Gerador.ListaDeAlertas.isEmpty());
        const QString alertas = g.Gerador.ListaDeAlertas.join(QLatin1Char('\n'));
        for (const char* segredo : {kUsuario, kSenha}) EXPECT_FALSE(alertas.contains(QLatin1String(segredo))) << S(alertas);
        documentos << Emoldurado(xml);
    }
    QString saida;
    EXPECT_TRUE(nfse_fixtures::BemFormados(documentos, &saida)) << S(saida);
}

TEST(NfseRequestBatch, ThePublicaExampleOfTheLayout)
{
    TNFSeG g;
    Preencher(g, proPublica);
    g.Prefixo3 = QStringLiteral("ns3:");
    g.Prefixo4 = QStringLiteral("ns4:");
    g.VersaoDados.clear();
    const QString xml = g.BuildEnviarLoteRPS();
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<ns3:LoteRps Id=\"15\"><ns4:NumeroLote>15</ns4:NumeroLote>"
                                              "<ns4:Cnpj>11222333000181</ns4:Cnpj>"
                                              "<ns4:InscricaoMunicipal>4471</ns4:InscricaoMunicipal>"
                                              "<ns4:QuantidadeRps>2</ns4:QuantidadeRps><ns4:ListaRps><Rps>")))
        << S(xml);
    EXPECT_TRUE(xml.endsWith(QStringLiteral("</Rps></ns4:ListaRps></ns3:LoteRps>"))) << S(xml);
}

// ---- The frame ------------------------------------------------------------------------------

struct TCasoPreparo {
    const char* nome;
    TnfseProvedor provedor;
    TAjuste ajuste;
    const char* idLote;      // nullptr: not checked
    const char* atribVersao; // nullptr: not checked
    QStringList presentes;   // in the batch request
    QStringList ausentes;
};

TEST(NfseRequestFrame, PrepareBuildByProvider)
{
    const TCasoPreparo casos[] = {
        {"sem VersaoDados: sem versão", proCoplan, [](TNFSeG& g) { g.VersaoDados.clear(); }, "15", "", {"<LoteRps Id=\"15\">"}, {"versao"}},
        {"versão em minúsculas", proCoplan, kNada, nullptr, " versao=\"2.02\"", {"<LoteRps versao=\"2.02\" Id=\"15\">"}, {}},
        {"versão em maiúsculas", proSP, kNada, nullptr, " Versao=\"2.02\"", {"<Cabecalho Versao=\"2.02\" xmlns=\"\">"}, {}},
        {"GINFES não leva versão", proGINFES, kNada, nullptr, "", {"<LoteRps Id=\"15\">"}, {"versao"}},
        {"sem Identificador: nenhum Id", proIssDSF, [](TNFSeG& g) { g.Identificador.clear(); }, "lote15", nullptr, {"<Lote><Rps>"}, {"Id=\"lote15\""}},
        {"GovBR sem Id do lote", proGovBR, kNada, "15", nullptr, {"<LoteRps>"}, {"LoteRps Id"}},
        {"Pronim sem Id do lote", proPronim, kNada, "15", nullptr, {"<LoteRps>"}, {"LoteRps Id"}},
        {"Betha: sem prefixo e sem inscrição vazia", proBetha, [](TNFSeG& g) {
             g.Prefixo3 = QStringLiteral("ns3:");
             g.IM.clear();
         },
         "15",
         nullptr,
         {"<LoteRps Id=\"15\">", "</LoteRps>"},
         {"ns3:", "InscricaoMunicipal"}},
        {"Betha com inscrição", proBetha, kNada, nullptr, nullptr, {"<InscricaoMunicipal>4471</InscricaoMunicipal>"}, {}},
        {"EL: os últimos 15", proEL, kNada, "00000000000123A", nullptr, {"<Id>00000000000123A</Id>"}, {}},
        {"EL: número longo", proEL, [](TNFSeG& g) { g.NumeroRps = QStringLiteral("RPS-12345678901234567"); }, "45678901234567A", nullptr, {}, {}},
        {"Tecnos: lote não numérico", ProTecnos, [](TNFSeG& g) { g.NumeroLote = QStringLiteral("L-15"); }, "1202611222333000181"
                                                                                                           "0000000000000001",
         nullptr,
         {},
         {}},
        {"Tecnos: lote numérico", ProTecnos, kNada, "1202611222333000181"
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
        {"SimplISS: o namespace", proSimplISS, kNada, nullptr, "", {"<LoteRps Id=\"15\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"}, {}},
    };
    for (const TCasoPreparo& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFSeG g;
        Preencher(g, c.provedor);
        c.ajuste(g);
        const QString xml = g.BuildEnviarLoteRPS();
        if (c.idLote) {
            EXPECT_EQ(S(g.IdLote), c.idLote);
        }
        if (c.atribVersao) {
            EXPECT_EQ(S(g.AtribVersao), c.atribVersao);
        }
        for (const QString& p : c.presentes) EXPECT_TRUE(xml.contains(p)) << S(p) << "\n"
                                                                          << S(xml);
        for (const QString& a : c.ausentes) EXPECT_FALSE(xml.contains(a)) << S(a) << "\n"
                                                                          << S(xml);
    }
}

TEST(NfseRequestFrame, AttributesAreEmptyOrBeginWithABlank)
{
    TNFSeG g;
    Preencher(g, proBethav2);
    g.Prefixo3 = QStringLiteral("ns3:");
    g.IdCanc = QStringLiteral("C9");
    g.PrepareBuild();
    EXPECT_EQ(S(g.AtribIdCanc), " Id=\"C9\"");
    EXPECT_EQ(S(g.AtribIdLote), " Id=\"lote15\"");
    EXPECT_EQ(S(g.AtribVersao), " versao=\"2.02\"");
    EXPECT_TRUE(g.AtribNameSpace.isEmpty());
    EXPECT_TRUE(g.Prefixo3.isEmpty());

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
    g.SetCNPJInter(QStringLiteral(" 22.333.444/0001-X"));
    g.SetCNPJPrefeitura(QStringLiteral("46.395.000/0001-39"));
    EXPECT_EQ(S(g.CNPJ()), "11222333000181");
    EXPECT_EQ(S(g.CNPJTomador()), "12345678909");
    EXPECT_EQ(S(g.CNPJInter()), "223334440001");
    EXPECT_EQ(S(g.CNPJPrefeitura()), "46395000000139");

    // An empty batch number raises an alert; a second, clean build keeps it and says so.
    Preencher(g, proABRASFv1);
    g.NumeroLote.clear();
    g.BuildEnviarLoteRPS();
    ASSERT_EQ(g.Gerador.ListaDeAlertas.size(), 1);
    g.NumeroLote = QStringLiteral("16");
    const QString segundo = g.BuildEnviarLoteRPS();
    EXPECT_TRUE(segundo.startsWith(QStringLiteral("<LoteRps Id=\"16\" versao=\"2.02\"><NumeroLote>16</NumeroLote>")))
        << S(segundo);
    EXPECT_EQ(g.Gerador.ListaDeAlertas.size(), 1);
    EXPECT_TRUE(g.PossuiAlertas);
}

TEST(NfseRequestFrame, WriteCpfCnpjAndEquiplanoEntities)
{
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
        g.WriteCpfCnpj(QString::fromLatin1(c.valor), c.agrupado);
        EXPECT_EQ(S(g.Gerador.ArquivoFormatoXML), c.xml);
    }
    EXPECT_EQ(S(TNFSeG::EquiplanoEntityCode(4102307)), "23");
    EXPECT_EQ(S(TNFSeG::EquiplanoEntityCode(4109807)), "332");
    EXPECT_EQ(S(TNFSeG::EquiplanoEntityCode(4127700)), "136");
    EXPECT_TRUE(TNFSeG::EquiplanoEntityCode(3550308).isEmpty());
}

// ---- The batch cases ------------------------------------------------------------------------

TEST(NfseRequestBatch, ProvidersWithoutTheRequestGetTheEmptyText)
{
    TNFSeG g;
    Preencher(g, proNenhum);
    EXPECT_TRUE(g.BuildEnviarLoteRPS().isEmpty());
    EXPECT_TRUE(g.BuildEnviarSincrono().isEmpty());

    for (const TnfseProvedor p : {proSMARAPD, proIPM, proGiap}) {
        TNFSeG r;
        Preencher(r, p);
        EXPECT_EQ(S(r.BuildEnviarLoteRPS()), kNotas);
        r.Notas.clear();
        EXPECT_TRUE(r.BuildEnviarLoteRPS().isEmpty());
    }

    TNFSeG w;
    Preencher(w, proWebISS);
    EXPECT_FALSE(w.BuildEnviarLoteRPS().isEmpty());
    EXPECT_TRUE(w.BuildEnviarSincrono().isEmpty());

    TNFSeG sp;
    Preencher(sp, proSP);
    const QString lote = sp.BuildEnviarLoteRPS();
    EXPECT_TRUE(lote.startsWith(QStringLiteral("<Cabecalho Versao=\"2.02\" xmlns=\"\">"))) << S(lote);
    EXPECT_EQ(S(sp.BuildEnviarSincrono()), S(lote));
}

TEST(NfseRequestBatch, ConamAmountsAndSimplesNacional)
{
    TNFSeG g;
    Preencher(g, proCONAM);
    g.ValorTotalServicos = rtl::Currency(0);
    const QString nao = g.BuildEnviarLoteRPS();
    EXPECT_TRUE(nao.contains(QStringLiteral("<ValorNFS>0,00</ValorNFS><ValorISS>0,00</ValorISS><ValorDed>0,00</ValorDed>"
                                            "<ValorIssRetTom>0,00</ValorIssRetTom><ValorTributos>0,00</ValorTributos>")))
        << S(nao);
    EXPECT_TRUE(nao.contains(QStringLiteral("<TipoTrib>1</TipoTrib><Versao>2.00</Versao>"))) << S(nao);
    EXPECT_FALSE(nao.contains(QStringLiteral("DtAdeSN")));
    EXPECT_FALSE(nao.contains(QStringLiteral("AlqIssSN_IP")));

    g.OptanteSimples = TnfseSimNao::snSim;
    g.DataOptanteSimples = rtl::EncodeDate(2019, 1, 1);
    g.AliquotaSN = rtl::Currency(2.5);
    const QString sim = g.BuildEnviarLoteRPS();
    EXPECT_TRUE(sim.contains(QStringLiteral("<TipoTrib>4</TipoTrib><DtAdeSN>01/01/2019</DtAdeSN>"
                                            "<AlqIssSN_IP>2,50</AlqIssSN_IP>")))
        << S(sim);

    g.OptanteSimples = TnfseSimNao::snNao;
    g.ExigibilidadeISS = TnfseExigibilidadeISS::exiISSFixo;
    EXPECT_FALSE(g.BuildEnviarLoteRPS().contains(QStringLiteral("TipoTrib")));
}

TEST(NfseRequestBatch, SpSuppressesWholeDecimalsForTheBranchOnly)
{
    TNFSeG g;
    Preencher(g, proSP);
    g.ValorTotalServicos = rtl::Currency(150);
    g.ValorTotalDeducoes = rtl::Currency(150.5);
    const QString xml = g.BuildEnviarLoteRPS();
    EXPECT_TRUE(xml.contains(QStringLiteral("<ValorTotalServicos>150</ValorTotalServicos>"
                                            "<ValorTotalDeducoes>150.50</ValorTotalDeducoes>")))
        << S(xml);
    EXPECT_FALSE(g.Gerador.Opcoes.SuprimirDecimais);
}

// ---- Hostile values -------------------------------------------------------------------------

TEST(NfseRequestBatch, HostileValuesAreEscapedAndSecretsMarked)
{
    const QString hostil = QStringLiteral("\"<&'");
    QStringList documentos;
    for (const TnfseProvedor p : {proABRASFv1, proIssDSF, proNFSeBrasil, proCONAM, proAssessorPublico, proSigep}) {
        SCOPED_TRACE(int(p));
        TNFSeG g;
        Preencher(g, p);
        g.NumeroLote = QStringLiteral("15") + hostil;
        g.IM = QStringLiteral("44") + hostil;
        g.SenhaWeb = QStringLiteral("pw") + hostil;
        g.UserWeb = QStringLiteral("us") + hostil;
        const QString xml = g.BuildEnviarLoteRPS();
        EXPECT_FALSE(xml.contains(hostil)) << S(xml);
        documentos << Emoldurado(xml);
        const QString alertas = g.Gerador.ListaDeAlertas.join(QLatin1Char('\n'));
        EXPECT_FALSE(alertas.contains(QStringLiteral("pw"))) << S(alertas);
        EXPECT_FALSE(alertas.contains(QStringLiteral("us\""))) << S(alertas);
        if (p == proCONAM) {
            EXPECT_TRUE(xml.contains(QStringLiteral("<CodigoContribuinte>pw&quot;&lt;&amp;&#39;</CodigoContribuinte>")))
                << S(xml);
        }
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
    g.UserWeb = QStringLiteral("jos\u00e9  silva");
    g.SenhaWeb = QStringLiteral("a&b  \u00e7");
    const QString xml = g.BuildEnviarLoteRPS();
    EXPECT_TRUE(xml.contains(QStringLiteral("<Login><CodigoUsuario>jos\u00e9  silva</CodigoUsuario>"
                                            "<CodigoContribuinte>a&amp;b  \u00e7</CodigoContribuinte></Login>")))
        << S(xml);
    EXPECT_TRUE(g.Gerador.Opcoes.RetirarAcentos);
    EXPECT_TRUE(g.Gerador.Opcoes.RetirarEspacos);
}

} // namespace
} // namespace nfse_requests_test
