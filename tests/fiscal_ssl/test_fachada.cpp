// Rules of the facade: certificate sources, library choices, the CNPJ check, the shared texts of
// the signers and the messages of the base back-ends.

#include "SslFixture.h"
#include "fiscal/core/ssl/RvdDFeXsLibXml2.h"

using namespace dfe;
using namespace ssltest;

// The three sources are mutually exclusive: giving the facade a serial, a file or raw PFX data
// clears the source held before, so a load never has to choose between two. The serial is also
// normalised on the way in. " 9a 3f 00 0b " loses its blanks and becomes upper case, giving
// "9A3F000B", with the zero byte kept.
TEST(Fachada, CertificateSourcesExcludeEachOther)
{
    TDFeSSL ssl;
    ssl.SetArquivoPFX("a.pfx");
    ssl.SetNumeroSerie(" 9a 3f 00 0b ");
    EXPECT_EQ(ssl.NumeroSerie(), "9A3F000B");
    EXPECT_TRUE(ssl.ArquivoPFX().isEmpty());
    ssl.SetDadosPFX("dados");
    EXPECT_TRUE(ssl.NumeroSerie().isEmpty());
    ssl.SetArquivoPFX("b.pfx");
    EXPECT_TRUE(ssl.DadosPFX().isEmpty());
    EXPECT_EQ(ssl.ArquivoPFX(), "b.pfx");
}

TEST(Fachada, PasswordReadsBackAndAChangeUnloads)
{
    TDFeSSL ssl;
    ConfigurarOpenSSL(ssl);
    EXPECT_EQ(ssl.Senha(), kSenha);
    ssl.CarregarCertificadoSeNecessario();
    // Setting the password already held is not a change, so the loaded certificate stays. Only a
    // different text drops it, because the certificate was opened with the old one.
    ssl.SetSenha(kSenha);
    EXPECT_TRUE(ssl.CertificadoLido());
    ssl.SetSenha("outra");
    EXPECT_FALSE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.Senha(), "outra");
}

TEST(Fachada, TheSameCryptoLibraryKeepsTheCertificateAnotherUnloadsIt)
{
    TDFeSSL ssl;
    ConfigurarOpenSSL(ssl);
    ssl.CarregarCertificadoSeNecessario();
    // Choosing the library already in use must leave its back-end object alone. That object holds
    // the loaded certificate, so rebuilding it would force another load.
    ssl.SetSSLCryptLib(cryOpenSSL);
    EXPECT_TRUE(ssl.CertificadoLido());
    ssl.SetSSLCryptLib(cryWinCrypt);
    EXPECT_FALSE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.SSLCryptClass().ClassName(), "TDFeWinCrypt");
}

TEST(Fachada, XmlSecIsRefusedAndThePreviousSignerStillSigns)
{
    TDFeSSL ssl;
    ConfigurarOpenSSL(ssl);
    EXPECT_EQ(Mensagem([&] { ssl.SetSSLXmlSignLib(xsXmlSec); }),
              "Suporte a \"xsXmlSec\" foi desativado por compilação {$DEFINE DFE_SEM_OPENSSL} ou "
              "{$DEFINE DFE_SEM_XMLSEC}");
    // The refusal has to come before the facade gives up its current signer. The enum and the
    // back-end object are both checked, since a half-made change could leave one naming a signer
    // the other no longer is.
    EXPECT_EQ(ssl.SSLXmlSignLib(), xsLibXml2);
    EXPECT_EQ(ssl.SSLXmlSignClass().ClassName(), "TDFeSSLXmlSignLibXml2");
    const QString assinado = ssl.Assinar(Golden("nfe_400-sem-assinatura-valida.xml"), "NFe", "infNFe");
    EXPECT_EQ(XmlsecErros(assinado, {kIdNFe}), "");
}

// The check ignores punctuation and compares only the company root, the first eight digits.
// 11.222.333/0002-62 passes against a certificate for 11222333000181 because both start with
// 11222333, while 11.444.777/0001-61 does not. The check digits are judged first: 11222333000180
// has the right root but is still refused. Its last weighted sum is 120, 120 mod 11 is 10, and 11
// - 10 requires a final 1, not 0.
TEST(Fachada, DocumentCnpjAgainstTheCertificate)
{
    TDFeSSL empresa;
    ConfigurarOpenSSL(empresa);
    TDFeSSL pessoa;
    ConfigurarOpenSSL(pessoa, "pessoa.pfx");
    struct {
        // A reference, so the rows share the two configured facades instead of each needing its
        // own. The check must therefore leave the facade usable for the row that follows.
        TDFeSSL& ssl;
        const char* documento;
        const char* mensagem; // "" accepted
    } casos[] = {
        {empresa, "1122233300018", ""},      // 13 digits: not a CNPJ to check
        {pessoa, "11.444.777/0001-61", ""},  // a person's certificate
        {empresa, "11.222.333/0002-62", ""}, // another branch of the same company
        {empresa, "11222333000181", ""},
        {empresa, "11.444.777/0001-61", "O CNPJ do Documento é diferente do CNPJ do Certificado Digital"},
        {empresa, "11222333000180", "Erro CNPJ Documento: CNPJ inválido"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.documento);
        // Mensagem gives the text of the exception raised, or the fixed text "(nada foi
        // levantado)" when there was none. An accepted document is thus compared in the same way
        // as a refused one.
        EXPECT_EQ(Mensagem([&] { c.ssl.ValidarCNPJCertificado(c.documento); }),
                  *c.mensagem ? QString::fromUtf8(c.mensagem) : QStringLiteral("(nada foi levantado)"));
    }
}

// The mapping is tested in both directions: a combined choice expands into three libraries, and
// those three lead back to the same choice. A trio that belongs to no combined choice, such as
// OpenSSL with WinINet, comes back as libCustom.
TEST(Fachada, CombinedLibraryChoice)
{
    struct {
        TSSLLib lib;
        TSSLCryptLib cry;
        TSSLHttpLib http;
        TSSLXmlSignLib xs;
    } casos[] = {
        {libNone, cryNone, httpNone, xsNone},
        {libOpenSSL, cryOpenSSL, httpOpenSSL, xsLibXml2},
        {libCapicom, cryCapicom, httpWinINet, xsMsXmlCapicom},
        {libCapicomWinSoap, cryCapicom, httpIndy, xsMsXmlCapicom},
        {libWinCrypt, cryWinCrypt, httpWinHttp, xsLibXml2},
    };
    for (const auto& c : casos) {
        // The outputs start at the "none" values, so an output the call forgets to write shows up
        // in every row but the libNone one.
        TSSLCryptLib cry = cryNone;
        TSSLHttpLib http = httpNone;
        TSSLXmlSignLib xs = xsNone;
        SSLLibParaBibliotecas(c.lib, cry, http, xs);
        EXPECT_EQ(cry, c.cry);
        EXPECT_EQ(http, c.http);
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(SSLLibDasBibliotecas(c.cry, c.http, c.xs), c.lib);
    }
    EXPECT_EQ(SSLLibDasBibliotecas(cryOpenSSL, httpWinINet, xsLibXml2), libCustom);
}

// Every choice reaches the back-end its library registered, through the facade alone.
TEST(Fachada, EveryLibraryChoiceGetsItsBackEnd)
{
    struct {
        TSSLCryptLib cry;
        const char* classe;
    } cripto[] = {{cryOpenSSL, "TDFeOpenSSL"},
                  {cryCapicom, "TDFeCapicom"},
                  {cryWinCrypt, "TDFeWinCrypt"},
                  {cryNone, "TDFeSSLCryptClass"}};
    struct {
        // httpWinINet and httpWinHttp are separate choices served by one class, so the class name
        // alone does not tell which was selected.
        TSSLHttpLib http;
        const char* classe;
    } http[] = {{httpWinINet, "TDFeHttpWinHttp"},
                {httpOpenSSL, "TDFeHttpOpenSSL"},
                {httpIndy, "TDFeHttpIndy"},
                {httpWinHttp, "TDFeHttpWinHttp"},
                {httpNone, "TDFeSSLHttpClass"}};
    struct {
        TSSLXmlSignLib xs;
        const char* classe;
    } assinatura[] = {{xsMsXml, "TDFeSSLXmlSignMsXml"},
                      {xsMsXmlCapicom, "TDFeSSLXmlSignMsXmlCapicom"},
                      {xsLibXml2, "TDFeSSLXmlSignLibXml2"},
                      {xsNone, "TDFeSSLXmlSignClass"}};
    // One facade goes through all the choices, so each step also proves that the previous back-end
    // is replaced. The "none" rows come last and must bring back the base class, not keep the last
    // real one.
    TDFeSSL ssl;
    for (const auto& c : cripto) {
        ssl.SetSSLCryptLib(c.cry);
        EXPECT_EQ(ssl.SSLCryptClass().ClassName(), c.classe);
    }
    for (const auto& c : http) {
        ssl.SetSSLHttpLib(c.http);
        EXPECT_EQ(ssl.SSLHttpClass().ClassName(), c.classe);
    }
    for (const auto& c : assinatura) {
        ssl.SetSSLXmlSignLib(c.xs);
        EXPECT_EQ(ssl.SSLXmlSignClass().ClassName(), c.classe);
    }
}

TEST(Fachada, BaseBackEndsNameTheirClass)
{
    // Nothing is selected on this facade, so its calls land in the base classes.
    TDFeSSL ssl;
    QString msg;
    struct {
        // The calls are stored and run later inside Mensagem, which has to catch what they raise.
        // For the send thread the constructor itself refuses, once for an empty text and once for
        // an empty address, so no thread gets to run.
        std::function<void()> f;
        const char* mensagem;
    } casos[] = {
        {[&] { ssl.SelecionarCertificado(); }, "\"SelecionarCertificado\" não suportado em: TDFeSSLCryptClass"},
        {[&] { ssl.SSLCryptClass().LerCertificadosStore(); },
         "\"LerCertificadosStore\" não suportado em: TDFeSSLCryptClass"},
        {[&] { ssl.CarregarCertificadoPublico("AAAA"); },
         "\"CarregarCertificadoPublico\" não suportado em: TDFeSSLCryptClass"},
        {[&] { ssl.Enviar("<a/>", "https://127.0.0.1/", ""); },
         "Método \"Enviar\" não implementado em: TDFeSSLHttpClass"},
        {[&] { ssl.SSLHttpClass().ConfigurarHTTP("u", "", ""); },
         "Método \"ConfigurarHTTP\" não implementado em: TDFeSSLHttpClass"},
        {[&] { ssl.Assinar("<a/>", "a", "a"); }, "TDFeSSLXmlSignClass.Assinar, não implementado"},
        {[&] { ssl.SSLXmlSignClass().VerificarAssinatura("<a/>", msg, "a", "", "", "", ""); },
         "\"ValidarAssinatura\" não suportado em: TDFeSSLXmlSignClass"},
        {[&] { TDFeSendThread t(&ssl, ssl.SSLHttpClass(), "", "https://x/", "", ""); },
         "TDFeSendThread, parâmetros inválidos"},
        {[&] { TDFeSendThread t(&ssl, ssl.SSLHttpClass(), "<a/>", "", "", ""); },
         "TDFeSendThread, parâmetros inválidos"},
    };
    for (const auto& c : casos) EXPECT_EQ(Mensagem(c.f), QString::fromUtf8(c.mensagem));
}

TEST(Fachada, NormalisedSignatureKeepsTheLastOfThreeCertificates)
{
    // The input carries all that normalising removes: the XML declaration, line breaks between
    // elements, and a blank and a line break inside the signature value, where "AB CD\r\nEF"
    // becomes "ABCDEF".
    const QString xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<NFe><Signature><SignedInfo/>"
                        "<SignatureValue>AB CD\r\nEF</SignatureValue><KeyInfo><X509Data>"
                        "<X509Certificate>UM</X509Certificate>\n<X509Certificate>DOIS</X509Certificate>"
                        "<X509Certificate>TRES</X509Certificate></X509Data></KeyInfo></Signature></NFe>";
    EXPECT_EQ(TDFeSSLXmlSignClass::NormalizarXmlAssinado(xml, QString()),
              "<NFe><Signature><SignedInfo/><SignatureValue>ABCDEF</SignatureValue><KeyInfo><X509Data>"
              "<X509Certificate>TRES</X509Certificate></X509Data></KeyInfo></Signature></NFe>");
    // With the signer's certificate, X509Data holds exactly it.
    EXPECT_EQ(TDFeSSLXmlSignClass::NormalizarXmlAssinado(xml, "CERT"),
              "<NFe><Signature><SignedInfo/><SignatureValue>ABCDEF</SignatureValue><KeyInfo><X509Data>"
              "<X509Certificate>CERT</X509Certificate></X509Data></KeyInfo></Signature></NFe>");
}

TEST(Fachada, SignatureAlgorithmOfASignedText)
{
    const QString prefixo = "<SignedInfo><SignatureMethod Algorithm=\"";
    struct {
        // The part after "#" is matched without regard to case, so "RSA-SHA256" is accepted. The
        // part before it counts too: "urn:outro#rsa-sha1" ends in a known name but is refused,
        // with a different message from the one for dsa-sha1.
        const char* algoritmo;
        // Compared only in rows without a message; in the refused rows the value is just a filler.
        TSSLDgst dgst;
        const char* mensagem;
    } casos[] = {
        {"http://www.w3.org/2000/09/xmldsig#rsa-sha1", dgstSHA1, ""},
        {"http://www.w3.org/2001/04/xmldsig-more#RSA-SHA256", dgstSHA256, ""},
        {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha512", dgstSHA512, ""},
        {"http://www.w3.org/2000/09/xmldsig#dsa-sha1", dgstSHA1, "Digest Algorithm, \"dsa-sha1\" não suportado"},
        {"urn:outro#rsa-sha1", dgstSHA1, "Não foi possivel recuperar o \"Digest Algorithm\" do XML"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.algoritmo);
        const QString xml = prefixo + c.algoritmo + "\"/></SignedInfo>";
        if (*c.mensagem)
            EXPECT_EQ(Mensagem([&] { TDFeSSLXmlSignClass::LerAlgoritmoAssinatura(xml); }),
                      QString::fromUtf8(c.mensagem));
        else EXPECT_EQ(TDFeSSLXmlSignClass::LerAlgoritmoAssinatura(xml), c.dgst);
    }
}
