// The provider-parameter texts of an NFS-e call: content type, namespaces and header, login
// block, generator inputs and their checks, envelope and proIPM's form, and the masked copies.

#include "fiscal/nfse/NFSeException.h"
#include "fiscal/nfse/requests/nfsNFSeG.h"
#include "fiscal/nfse/webservices/RvdNFSeServiceText.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace nfse_service_text_test {
namespace {

using namespace nfse;
using enum TnfseProvedor;
using enum TnfseServico;

// Converts to UTF-8, so results compare with the literals here, accented ones included, and gtest
// prints them as text.
std::string S(const QString& s) { return s.toStdString(); }

// PrepareNamespaces(true) puts this declaration before the header, and ApplyDataEncoding keeps one
// in front of the data or none.
const char* const kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// A configured issuer with every login, for a provider of the caller's choice.
TNFSeServiceText Issuer(TnfseProvedor provedor, const char* nome)
{
    // Homologacao is left at its default, and later tests depend on that being true: the host name
    // becomes homolog and the namespace urn:h until a test sets it to false.
    TNFSeServiceText t;
    t.Provedor = provedor;
    t.xProvedor = QString::fromLatin1(nome);
    t.CodigoMunicipio = 3550308;
    // Punctuated on purpose: FillGenerator must hand the generator only the digits,
    // 11222333000181.
    t.EmitCNPJ = QStringLiteral("11.222.333/0001-81");
    t.EmitInscMun = QStringLiteral("12345");
    t.EmitRazSocial = QStringLiteral("Oficina Teste Ltda");
    t.EmitWebUser = QStringLiteral("usuario");
    // The characters &, < and > make the difference between a password copied as it is, one
    // escaped for XML and one hashed visible in the result.
    t.EmitWebSenha = QStringLiteral("s3nh&<a>");
    t.EmitWebFraseSecr = QStringLiteral("frase");
    t.EmitWebChaveAcesso = QStringLiteral("chave-01");
    return t;
}

// Returns the exception's message, or "(nada)" when nothing is raised, so one table can hold both
// failing and accepted cases. An exception of another type is not caught and fails the test.
std::string Raises(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ERvdNFSeException& e) {
        return S(e.Message());
    }
    return "(nada)";
}

TEST(NFSeServiceText, ContentTypeBySoapVersion)
{
    // An empty version means plain XML and only 1.2 has its own SOAP type. Anything else falls
    // back to text/xml, even the unknown version 2.
    const struct {
        const char* versao;
        const char* tipo;
    } rows[] = {{"", "application/xml"}, {"1.2", "application/soap+xml"}, {"1.1", "text/xml"}, {"2", "text/xml"}};
    for (const auto& row : rows)
        EXPECT_EQ(S(TNFSeServiceText::MimeTypeForSoap(QString::fromLatin1(row.versao))), row.tipo) << row.versao;
}

TEST(NFSeServiceText, NamespacesAndHeader)
{
    const struct {
        TnfseProvedor provedor;
        int municipio;
        const char* nameSpace;
        const char* prefixo3;
        const char* defTipos;
        const char* dad;
        const char* signer;
    } rows[] = {
        // Final "/": the service schema is part of the namespace, for the signer too.
        {proGINFES, 3550308, "http://x.gov.br/", "", "", " xmlns=\"http://x.gov.br/servico.xsd\"",
         "http://x.gov.br/servico.xsd"},
        {proGINFES, 3550308, "http://x.gov.br", "ns3:", "", " xmlns:ns3=\"http://x.gov.br\"", "http://x.gov.br"},
        // Manaus signs without a namespace.
        {proGINFES, 1302603, "http://x.gov.br/", "", "", " xmlns=\"http://x.gov.br/servico.xsd\"", ""},
        {proWebISS, 3550308, "http://x.gov.br/", "ns3:", "", " xmlns:ns3=\"http://x.gov.br/\"", "http://x.gov.br/"},
        {proGINFES, 3550308, "http://x.gov.br", "", "tipos.xsd",
         " xmlns=\"http://x.gov.br\" xmlns:ns4=\"http://x.gov.br/tipos.xsd\"", "http://x.gov.br"},
        {proWebFisco, 3550308, "urn:wf", "", "",
         " xmlns=\"urn:wf\" xmlns:enc=\"http://schemas.xmlsoap.org/soap/encoding/\"", "urn:wf"},
    };
    for (const auto& row : rows) {
        TNFSeServiceText t = Issuer(row.provedor, "Teste");
        t.CodigoMunicipio = row.municipio;
        t.XML_NameSpace = QString::fromLatin1(row.nameSpace);
        t.Prefixo3Conf = QString::fromLatin1(row.prefixo3);
        // Set for each row but expected in the result only where DefTipos is filled: the types
        // schema then gets a declaration of its own under ns4, beside the main one.
        t.Prefixo4Conf = QStringLiteral("ns4:");
        t.DefTipos = QString::fromLatin1(row.defTipos);
        t.SchemaServico = QStringLiteral("servico.xsd");
        t.PrepareNamespaces(false);
        SCOPED_TRACE(std::string(row.nameSpace) + " " + row.prefixo3);
        EXPECT_EQ(S(t.NameSpaceDad), row.dad);
        EXPECT_EQ(S(t.SignerNameSpaceURI), row.signer);
    }

    // The header: one declaration in front, its namespace closed by a quote and ">".
    TNFSeServiceText t = Issuer(proGINFES, "GINFES");
    // There is no final slash here, and the expected header namespace shows that one is put
    // between this address and cabecalho.xsd.
    t.XML_NameSpace = QStringLiteral("http://x.gov.br");
    t.Prefixo2Conf = QStringLiteral("ns2:");
    t.Schemas_Cabecalho = QStringLiteral("cabecalho.xsd");
    t.CabecalhoMsg = QStringLiteral("<cabecalho/>");
    t.PrepareNamespaces(true);
    EXPECT_EQ(S(t.CabMsg), std::string(kDecl) + "<cabecalho/>");
    EXPECT_EQ(S(t.NameSpaceCab), " xmlns:ns2=\"http://x.gov.br/cabecalho.xsd\">");
    EXPECT_TRUE(t.NameSpaceDad.isEmpty()); // no service schema
    // Preparing the same object again must rebuild its texts, not add to them: the declaration is
    // gone from CabMsg, and with no header schema only the closing bracket is left in
    // NameSpaceCab.
    t.Schemas_Cabecalho.clear();
    t.PrepareNamespaces(false);
    EXPECT_EQ(S(t.CabMsg), "<cabecalho/>");
    EXPECT_EQ(S(t.NameSpaceCab), ">");

    // The environment's host name inside the namespace.
    t.XML_NameSpace = QStringLiteral("http://%NomeURL_HP%.gov.br");
    t.xNomeURL_H = QStringLiteral("homolog");
    t.xNomeURL_P = QStringLiteral("prod");
    // The placeholder is replaced in NameSpace while XML_NameSpace keeps its template, so the
    // second call, after Homologacao changes, still finds it and gives prod instead of homolog.
    t.PrepareNamespaces(false);
    EXPECT_EQ(S(t.NameSpace), "http://homolog.gov.br");
    t.Homologacao = false;
    t.PrepareNamespaces(false);
    EXPECT_EQ(S(t.NameSpace), "http://prod.gov.br");
    // The SOAP action takes the same host names, chosen by the current value of Homologacao.
    EXPECT_EQ(S(t.RewriteSoapAction(QStringLiteral("urn:%NomeURL_HP%#a"))), "urn:prod#a");
}

TEST(NFSeServiceText, SoapActionRewrites)
{
    const char* const tinus = "http://www.tinus.com.br/WSNFSE.RecepcionarLoteRps.RecepcionarLoteRps";
    const char* const ereceita = "https://www.ereceita.net.br/nfse/RecepcionarLoteRps";
    // In homologation %Ambiente% becomes homologacao whatever the municipality. In production it
    // becomes nfseserv, except for Actconv202 in 3167202, which gets nfse. Tinus goes to www2 in
    // homologation for both municipalities; in production only 2407104 changes, to tempuri.org.
    // The EReceita rewrite also turns https into http. The GINFES row holds both the placeholder
    // and the Tinus host and must come back unchanged, since the rewrites depend on the provider
    // and not on the text alone.
    const struct {
        TnfseProvedor provedor;
        bool homologacao;
        int municipio;
        const char* action;
        const char* esperado;
    } rows[] = {
        {proActcon, true, 3550308, "urn:%Ambiente%/a", "urn:homologacao/a"},
        {proActcon, false, 3550308, "urn:%Ambiente%/a", "urn:nfseserv/a"},
        {proActconv202, false, 3167202, "urn:%Ambiente%/a", "urn:nfse/a"},
        {proActconv202, false, 3550308, "urn:%Ambiente%/a", "urn:nfseserv/a"},
        {proActconv202, true, 3167202, "urn:%Ambiente%/a", "urn:homologacao/a"},
        {proTinus, true, 2611606, tinus, "http://www2.tinus.com.br/WSNFSE.RecepcionarLoteRps.RecepcionarLoteRps"},
        {proTinus, false, 2611606, tinus, tinus},
        {proTinus, false, 2407104, tinus, "http://tempuri.org/WSNFSE.RecepcionarLoteRps.RecepcionarLoteRps"},
        {proTinus, true, 2407104, tinus, "http://www2.tinus.com.br/WSNFSE.RecepcionarLoteRps.RecepcionarLoteRps"},
        {proEReceita, true, 3550308, ereceita, "http://homologacao.ereceita.net.br/nfse/RecepcionarLoteRps"},
        {proEReceita, false, 3550308, ereceita, ereceita},
        {proGINFES, true, 3550308, "urn:%Ambiente%/www.tinus.com.br", "urn:%Ambiente%/www.tinus.com.br"},
    };
    for (const auto& row : rows) {
        TNFSeServiceText t = Issuer(row.provedor, "Teste");
        t.Homologacao = row.homologacao;
        t.CodigoMunicipio = row.municipio;
        // The provider, environment and municipality are printed on failure, because several rows
        // share the same action text.
        EXPECT_EQ(S(t.RewriteSoapAction(QString::fromLatin1(row.action))), row.esperado)
            << int(row.provedor) << " " << row.homologacao << " " << row.municipio;
    }
}

TEST(NFSeServiceText, LoginBlock)
{
    const QString tpl = QStringLiteral("<u>%Usuario%</u><s>%Senha%</s><m>%Municipio%</m><k>%WebChaveAcesso%</k>");
    // Worked out from the raw password, not from its escaped form. Escaping before hashing would
    // give another digest and fail the SMARAPD row.
    const std::string sha = QCryptographicHash::hash("s3nh&<a>", QCryptographicHash::Sha1).toBase64().toStdString();
    // The same template and login for four providers, so only the treatment of the password
    // differs: as it is for GINFES, XML-escaped for SimplISS and IPM, and as a Base64 SHA-1 digest
    // for SMARAPD.
    const struct {
        TnfseProvedor provedor;
        std::string block;
    } rows[] = {
        {proGINFES, "<u>usuario</u><s>s3nh&<a></s><m>3550308</m><k>chave-01</k>"},
        {proSimplISS, "<u>usuario</u><s>s3nh&amp;&lt;a&gt;</s><m>3550308</m><k>chave-01</k>"},
        {proIPM, "<u>usuario</u><s>s3nh&amp;&lt;a&gt;</s><m>3550308</m><k>chave-01</k>"},
        {proSMARAPD, "<u>usuario</u><s>" + sha + "</s><m>3550308</m><k>chave-01</k>"},
    };
    for (const auto& row : rows) {
        const TNFSeServiceText t = Issuer(row.provedor, "Teste");
        EXPECT_EQ(S(t.BuildSenhaMsg(tpl)), row.block);
    }
    // SMARAPD's block holds the 28-character digest and never the password.
    const QString smarapd = Issuer(proSMARAPD, "SMARAPD").BuildSenhaMsg(QStringLiteral("%Senha%"));
    // SHA-1 gives 20 bytes. In Base64 the first 18 make 24 characters and the last 2 make four
    // more, ending in one equals sign, which gives 28.
    EXPECT_EQ(smarapd.size(), 28);
    EXPECT_TRUE(smarapd.endsWith(u'='));
    EXPECT_FALSE(smarapd.contains(QStringLiteral("s3nh")));

    // The installation's login when the issuer has none; the database name of DataSmart.
    TNFSeServiceText geral = Issuer(proDataSmart, "DataSmart");
    // A user made only of spaces counts as missing, and the installation's user is trimmed before
    // use, so " geral " becomes geral. For DataSmart the %Municipio% placeholder carries the
    // database name, bh or bp by environment, and not the municipality code.
    geral.EmitWebUser = QStringLiteral("  ");
    geral.GeralUserWeb = QStringLiteral(" geral ");
    geral.Banco_H = QStringLiteral("bh");
    geral.Banco_P = QStringLiteral("bp");
    EXPECT_EQ(S(geral.BuildSenhaMsg(QStringLiteral("%Usuario%/%Municipio%"))), "geral/bh");
    geral.Homologacao = false;
    EXPECT_EQ(S(geral.BuildSenhaMsg(QStringLiteral("%Municipio%"))), "bp");

    // Extra items run after the fixed placeholders: one named "Senha" never sees "%Senha%".
    TNFSeServiceText extra = Issuer(proGINFES, "GINFES");
    // The item named Senha therefore has no effect, and the issuer's password stays in the text.
    // The Token item replaces both of its occurrences.
    extra.DadosSenhaParams = {{QStringLiteral("Senha"), QStringLiteral("X")},
                              {QStringLiteral("Token"), QStringLiteral("T")}};
    EXPECT_EQ(S(extra.BuildSenhaMsg(QStringLiteral("%Senha%|%Token%|%Token%"))), "s3nh&<a>|T|T");

    // Required logins.
    TNFSeServiceText semUsuario = Issuer(proCONAM, "CONAM");
    // Which login is required depends on the provider, and the message carries the provider's name
    // and the property to fill in. CONAM insists on the user and EL on the password.
    semUsuario.EmitWebUser.clear();
    EXPECT_EQ(Raises([&] { semUsuario.BuildSenhaMsg(tpl); }),
              "O provedor CONAM necessita que a propriedade: Configuracoes.Geral.Emitente.WebUser seja informada.");
    TNFSeServiceText semSenha = Issuer(proEL, "EL");
    semSenha.EmitWebSenha.clear();
    EXPECT_EQ(Raises([&] { semSenha.BuildSenhaMsg(tpl); }),
              "O provedor EL necessita que a propriedade: Configuracoes.Geral.Emitente.WebSenha seja informada.");
    // SafeWeb accepts a missing password: nothing is raised and the placeholder becomes empty
    // text.
    TNFSeServiceText safeWeb = Issuer(proSafeWeb, "SafeWeb");
    safeWeb.EmitWebSenha.clear();
    EXPECT_EQ(S(safeWeb.BuildSenhaMsg(QStringLiteral("%Senha%"))), "");
}

TEST(NFSeServiceText, GeneratorInputsAndIssuerChecks)
{
    TNFSeServiceText t = Issuer(proGINFES, "GINFES");
    t.XML_NameSpace = QStringLiteral("http://x.gov.br");
    t.Prefixo3Conf = QStringLiteral("ns3:");
    t.VersaoXML = QStringLiteral("2.00");
    t.CNPJPrefeitura = QStringLiteral("46.395.000/0001-39");
    t.PrepareNamespaces(false);
    TNFSeG g;
    t.FillGenerator(g);
    // Both numbers, the issuer's and the city hall's, arrive as 14 digits with the dots, slash and
    // hyphen removed.
    EXPECT_EQ(S(g.CNPJ()), "11222333000181");
    EXPECT_EQ(S(g.CNPJPrefeitura()), "46395000000139");
    EXPECT_EQ(g.CodMunicipio, 3550308);
    EXPECT_EQ(S(g.Prefixo3), "ns3:");
    // The version is given as text, and 2.00 must become the matching enum value.
    EXPECT_EQ(g.VersaoNFSe, TVersaoNFSe::ve200);
    EXPECT_EQ(S(g.UserWeb), "usuario");

    // Each row starts from a complete issuer and changes one field, so the message can only come
    // from that field. A CNPJ of "./-" is not empty but has no digits, so it counts as missing,
    // and a secret phrase of one space does too. The rows expecting "(nada)" show exemptions:
    // Betha may lack the municipal registration, and GINFES the access key that Agili demands.
    const struct {
        TnfseProvedor provedor;
        const char* nome;
        std::function<void(TNFSeServiceText&)> change;
        std::string message;
    } rows[] = {
        {proGINFES, "GINFES", [](TNFSeServiceText& x) { x.EmitCNPJ = QStringLiteral("./-"); },
         "O CNPJ não informado em: Configuracoes.Geral.Emitente.CNPJ"},
        {proGINFES, "GINFES", [](TNFSeServiceText& x) { x.EmitInscMun.clear(); },
         "A I.M. não informada em: Configuracoes.Geral.Emitente.InscMun"},
        {proBetha, "Betha", [](TNFSeServiceText& x) { x.EmitInscMun.clear(); }, "(nada)"},
        {proGINFES, "GINFES", [](TNFSeServiceText& x) { x.EmitRazSocial.clear(); },
         "A Razão Social não informada em: Configuracoes.Geral.Emitente.RazSocial"},
        {proCONAM, "CONAM", [](TNFSeServiceText& x) { x.EmitWebUser.clear(); },
         "O provedor CONAM necessita que a propriedade: Configuracoes.Geral.Emitente.WebUser seja informada."},
        {proISSDigital, "ISSDigital", [](TNFSeServiceText& x) { x.EmitWebSenha.clear(); },
         "O provedor ISSDigital necessita que a propriedade: Configuracoes.Geral.Emitente.WebSenha seja informada."},
        {proISSDigital, "ISSDigital", [](TNFSeServiceText& x) { x.EmitWebFraseSecr = QStringLiteral(" "); },
         "O provedor ISSDigital necessita que a propriedade: Configuracoes.Geral.Emitente.WebFraseSecr seja "
         "informada."},
        {proAgili, "Agili", [](TNFSeServiceText& x) { x.EmitWebChaveAcesso.clear(); },
         "O provedor Agili necessita que a propriedade: Configuracoes.Geral.Emitente.WebChaveAcesso seja informada."},
        {proGINFES, "GINFES", [](TNFSeServiceText& x) { x.EmitWebChaveAcesso.clear(); }, "(nada)"},
    };
    for (const auto& row : rows) {
        TNFSeServiceText x = Issuer(row.provedor, row.nome);
        row.change(x);
        TNFSeG gx;
        EXPECT_EQ(Raises([&] { x.FillGenerator(gx); }), row.message);
    }
}

TEST(NFSeServiceText, DataEncoding)
{
    // One declaration stands in front and another inside the element, where XML does not allow it.
    // Both must go, and with true exactly one is put back at the start.
    const QString two =
        QString::fromLatin1(kDecl) + QStringLiteral("<a>") + QString::fromLatin1(kDecl) + QStringLiteral("</a>");
    EXPECT_EQ(S(TNFSeServiceText::ApplyDataEncoding(two, true)), std::string(kDecl) + "<a></a>");
    EXPECT_EQ(S(TNFSeServiceText::ApplyDataEncoding(two, false)), "<a></a>");
}

TEST(NFSeServiceText, SoapEnvelope)
{
    // %DadosMsg% appears twice to prove that each occurrence is filled. The lower-case %namespace%
    // must survive, since placeholders are matched with regard to case.
    const QString envelope =
        QStringLiteral("<s:Envelope xmlns:s=\"%NameSpace%\"><s:Body><h>%CabMsg%</h><d>%DadosMsg%</d><d2>%DadosMsg%</d2>"
                       "<l>%SenhaMsg%</l><im>%inscricaoMunicipal%</im><x>%namespace%</x></s:Body></s:Envelope>");
    TNFSeServiceText t = Issuer(proGINFES, "GINFES");
    t.NameSpace_Homologacao = QStringLiteral("urn:h");
    t.NameSpace_Producao = QStringLiteral("urn:p");
    t.XML_NameSpace = QStringLiteral("urn:xml");
    t.VersaoDados = QStringLiteral("3");
    // The header has placeholders of its own. %NameSpaceXML% takes XML_NameSpace, while
    // %NameSpace% in the envelope takes the address of the current environment, urn:h or urn:p.
    t.CabecalhoMsg = QStringLiteral("<c v=\"%VersaoDados%\" n=\"%NameSpaceXML%\"/>");
    t.DadosSenha = QStringLiteral("<u>%Usuario%</u>");
    // PrepareNamespaces builds the CabMsg that goes into the envelope, so it runs first. The login
    // block needs no such step: BuildSoapEnvelope fills the user into DadosSenha itself.
    t.PrepareNamespaces(false);
    EXPECT_EQ(S(t.BuildSoapEnvelope(envelope, QStringLiteral("<m/>"))),
              "<s:Envelope xmlns:s=\"urn:h\"><s:Body><h><c v=\"3\" n=\"urn:xml\"/></h><d><m/></d><d2><m/></d2>"
              "<l><u>usuario</u></l><im>12345</im><x>%namespace%</x></s:Body></s:Envelope>");

    // Header and data as text; the GINFES cancellation escapes its data.
    t.CabecalhoStr = true;
    // These flags and the environment take effect when the envelope is built, without preparing
    // again. The angle brackets are escaped, while the quotes of the header's attributes stay as
    // they are.
    t.DadosStr = true;
    t.Homologacao = false;
    EXPECT_EQ(S(t.BuildSoapEnvelope(QStringLiteral("%NameSpace%|%CabMsg%|%DadosMsg%"), QStringLiteral("<m>1</m>"))),
              "urn:p|&lt;c v=\"3\" n=\"urn:xml\"/&gt;|&lt;m&gt;1&lt;/m&gt;");
    // Both flags are cleared first, so the escaping seen next can only come from the cancellation
    // service.
    t.CabecalhoStr = t.DadosStr = false;
    t.ServicoNFSe = nsCancelaNfse;
    EXPECT_EQ(S(t.BuildSoapEnvelope(QStringLiteral("%DadosMsg%"), QStringLiteral("<m/>"))), "&lt;m/&gt;");

    // Pronim loses the ABRASF default namespace of its data.
    TNFSeServiceText pronim = Issuer(proPronimv2, "Pronimv2");
    // The space before the attribute must go with it, so the element comes back as E with nothing
    // before its slash.
    EXPECT_EQ(S(pronim.BuildSoapEnvelope(QStringLiteral("%DadosMsg%"),
                                         QStringLiteral("<E xmlns=\"http://www.abrasf.org.br/nfse.xsd\"/>"))),
              "<E/>");
}

TEST(NFSeServiceText, IpmMultipartForm)
{
    TNFSeServiceText t = Issuer(proIPM, "IPM");
    // The caller supplies the number behind the boundary, so a fixed one makes the whole body
    // predictable. It is written in upper-case hexadecimal, here 1A2B3C4D.
    const auto m = t.BuildIpmMultipart(QString(), QStringLiteral("<nfse/>"), QStringLiteral("1-env-lot.xml"),
                                       [] { return std::uint32_t(0x1A2B3C4D); });
    EXPECT_EQ(S(m.MimeType), "multipart/form-data; boundary=\"1A2B3C4D_Synapse_boundary\"");
    // The exact text matters: lines end in CR and LF, a blank line separates headers from content,
    // and the last boundary has two extra hyphens. The password goes in as it is, although IPM's
    // login block escapes it.
    EXPECT_EQ(S(m.Body), "--1A2B3C4D_Synapse_boundary\r\n"
                         "Content-Disposition: form-data; name=\"login\"\r\n\r\nusuario\r\n"
                         "--1A2B3C4D_Synapse_boundary\r\n"
                         "Content-Disposition: form-data; name=\"senha\"\r\n\r\ns3nh&<a>\r\n"
                         "--1A2B3C4D_Synapse_boundary\r\n"
                         "Content-Disposition: form-data; name=\"f1\"; filename=\"1-env-lot.xml\"\r\n"
                         "Content-Type: text/xml\r\n\r\n<nfse/>\r\n"
                         "--1A2B3C4D_Synapse_boundary--\r\n");
    // A small number keeps its eight digits.
    EXPECT_TRUE(t.BuildIpmMultipart(QString(), QString(), QString(), [] {
                     return std::uint32_t(10);
                 }).MimeType.contains(QStringLiteral("\"0000000A_Synapse")));

    // The installation's user serves; with neither, nothing is built.
    t.EmitWebUser.clear();
    t.GeralUserWeb = QStringLiteral("geral");
    // The user is a part's whole content, so looking for it between two line breaks rules out a
    // match inside other text.
    EXPECT_TRUE(t.BuildIpmMultipart(QString(), QString(), QString(), [] {
                     return 1u;
                 }).Body.contains(QStringLiteral("\r\ngeral\r\n")));
    t.GeralUserWeb.clear();
    EXPECT_EQ(Raises([&] { t.BuildIpmMultipart(QString(), QString(), QString(), [] { return 1u; }); }),
              "O provedor IPM necessita que a propriedade: Configuracoes.Geral.Emitente.WebUser seja informada.");
    // A fresh issuer, because the user was cleared on the other one; the message must now concern
    // the password.
    TNFSeServiceText s = Issuer(proIPM, "IPM");
    s.EmitWebSenha.clear();
    EXPECT_EQ(Raises([&] { s.BuildIpmMultipart(QString(), QString(), QString(), [] { return 1u; }); }),
              "O provedor IPM necessita que a propriedade: Configuracoes.Geral.Emitente.WebSenha seja informada.");
}

TEST(NFSeServiceText, SavedCopiesHideEverySecret)
{
    // These three providers write the password in three forms: as it is, escaped and as a digest.
    // The mask has to recognise each form, or a saved copy would still show one of them.
    for (auto provedor : {proGINFES, proSimplISS, proSMARAPD}) {
        TNFSeServiceText t = Issuer(provedor, "Teste");
        // The secret phrase is written out directly, because masking works on the values
        // themselves and not on the placeholders they came from.
        const QString block = t.BuildSenhaMsg(QStringLiteral("<s>%Senha%</s><f>frase</f><k>%WebChaveAcesso%</k>"));
        // The session hash is not part of the issuer's data, so the caller has to pass it in.
        // Masking is applied to a copy, and the block itself keeps the real login.
        const QString masked = TNFSeServiceText::MaskSecrets(block, t.SecretValues({QStringLiteral("hash-sessao")}));
        EXPECT_EQ(S(masked), "<s>***</s><f>***</f><k>***</k>");
    }
    TNFSeServiceText t = Issuer(proIPM, "IPM");
    const auto m = t.BuildIpmMultipart(QString(), QStringLiteral("<h>hash-sessao</h>"), QString(), [] { return 1u; });
    // The form holds the raw password, while IPM's login block holds the escaped one, so
    // SecretValues must include the raw form for this provider as well.
    const QString masked = TNFSeServiceText::MaskSecrets(m.Body, t.SecretValues({QStringLiteral("hash-sessao")}));
    EXPECT_FALSE(masked.contains(QStringLiteral("s3nh")));
    EXPECT_FALSE(masked.contains(QStringLiteral("hash-sessao")));
    EXPECT_TRUE(masked.contains(QStringLiteral("\r\nusuario\r\n"))); // the user is no secret
}

} // namespace
} // namespace nfse_service_text_test
