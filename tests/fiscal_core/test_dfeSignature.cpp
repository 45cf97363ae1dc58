/*
 * Checks the XML signature block in its two forms, and the helpers that find what to sign.
 * SignatureTemplate returns an unsigned block as text, while TSignature writes one from its fields
 * through its own Gerador and reports success only if that generator holds no alerts. The two
 * forms differ in bytes: the template puts a space before "/>" and TSignature does not.
 * ExtractSignatureURI takes the Id of the element to be signed, and XmlHasSignature tells whether
 * a signature tag is already there.
 */
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/core/xml/dfeSignature.h"

#include <gtest/gtest.h>

using namespace dfe;

namespace {

const QString kDigits = QStringLiteral("35190312345678000195550010000000011000000010");

// Rebuilds the expected block around the four parts that vary. The digest and signature values
// stay as empty start and end tag pairs. The order of the two transforms is part of the expected
// text.
QString Template(const QString& uri, const QString& metodo, const QString& resumo, const QString& keyInfo)
{
    return "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
           "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
           "<SignatureMethod Algorithm=\"" +
           metodo + "\" /><Reference URI=\"" + uri +
           "\"><Transforms>"
           "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"
           "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
           "</Transforms><DigestMethod Algorithm=\"" +
           resumo +
           "\" /><DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>"
           "<KeyInfo>" +
           keyInfo + "</KeyInfo></Signature>";
}

} // namespace

TEST(SignatureTemplateTest, GoldenStrings)
{
    const QString sha1 = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
    const QString dig1 = "http://www.w3.org/2000/09/xmldsig#sha1";
    const QString sha256 = "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256";
    const QString dig256 = "http://www.w3.org/2001/04/xmlenc#sha256";
    const QString cert = "<X509Data><X509Certificate></X509Certificate></X509Data>";
    const struct {
        const char* nome;
        QString uri;
        // Decides only what KeyInfo holds: the empty X509Data skeleton, or nothing.
        bool cert;
        // Selects the signature and digest addresses together, so the two cannot name different
        // hashes. MD5 has no entry of its own and yields the SHA-1 pair.
        TSSLDgst dgst;
        QString esperado;
    } casos[] = {
        {"empty uri sha1", "", false, dgstSHA1, Template("", sha1, dig1, "")},
        {"key uri sha1 cert", "NFe" + kDigits, true, dgstSHA1, Template("#NFe" + kDigits, sha1, dig1, cert)},
        {"key uri sha256", "NFe" + kDigits, false, dgstSHA256, Template("#NFe" + kDigits, sha256, dig256, "")},
        {"empty uri sha256 cert", "", true, dgstSHA256, Template("", sha256, dig256, cert)},
        {"md5 falls back to sha1", "x", false, dgstMD5, Template("#x", sha1, dig1, "")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The URI is passed without "#". The function adds it to a non-empty one and leaves an
        // empty one empty, which in XML signatures refers to the whole document.
        EXPECT_EQ(SignatureTemplate(c.uri, c.cert, QString(), c.dgst), c.esperado);
    }
    // The attribute text goes in right after the xmlns value exactly as given, so it has to bring
    // its own leading space.
    EXPECT_TRUE(SignatureTemplate("a", false, " Id=\"s1\"", dgstSHA512)
                    .startsWith("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"s1\"><SignedInfo>"));
    EXPECT_TRUE(SignatureTemplate("a", false, "", dgstSHA512).contains("xmldsig-more#rsa-sha512\" />"));
}

TEST(TSignatureTest, GerarXMLWritesEmptyValuesAsStartAndEndTag)
{
    TSignature s;
    // Unlike SignatureTemplate, this class writes the URI as it stands, so the caller supplies the
    // "#".
    s.URI = "#NFe" + kDigits;
    // True here also means that the empty digest, signature and certificate raised no
    // missing-value alert.
    EXPECT_TRUE(s.GerarXML());
    EXPECT_EQ(s.Gerador.ArquivoFormatoXML,
              "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
              "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
              "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
              "<Reference URI=\"#NFe" +
                  kDigits +
                  "\"><Transforms>"
                  "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
                  "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                  "</Transforms><DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
                  "<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>"
                  "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>");
}

TEST(TSignatureTest, IndentedOutputReturnsToLevelZeroAndValuesAreKept)
{
    TSignature s;
    s.Gerador.Opcoes.IdentarXML = true;
    s.DigestValue = "ZGln";
    s.SignatureValue = "c2ln";
    s.X509Certificate = "Y2VydA==";
    EXPECT_TRUE(s.GerarXML());
    // The options outlive the call, so a level left above zero would indent the next signature.
    EXPECT_EQ(s.Gerador.Opcoes.NivelIdentacao, 0);
    EXPECT_TRUE(s.Gerador.ArquivoFormatoXML.contains("<DigestValue>ZGln</DigestValue>"));
    EXPECT_TRUE(s.Gerador.ArquivoFormatoXML.endsWith("</Signature>\r\n"));

    // A second write starts from empty output.
    EXPECT_TRUE(s.GerarXML());
    // The space after the name keeps SignatureMethod and SignatureValue out of the count.
    EXPECT_EQ(s.Gerador.ArquivoFormatoXML.count("<Signature "), 1);

    TSignature copia;
    // Copies the field values but not the output already written, so the copy has to call GerarXML
    // itself.
    copia.Assign(s);
    EXPECT_EQ(copia.DigestValue, "ZGln");
    EXPECT_EQ(copia.X509Certificate, "Y2VydA==");
    EXPECT_TRUE(copia.Gerador.ArquivoFormatoXML.isEmpty());
}

TEST(TSignatureTest, OversizedValueFailsWithSizeAlert)
{
    TSignature s;
    // Longer than the field allows. GerarXML records the size alert and returns false rather than
    // raising.
    s.SignatureValue = QString(1000, QLatin1Char('A'));
    EXPECT_FALSE(s.GerarXML());
    ASSERT_EQ(s.Gerador.ListaDeAlertas.size(), 1);
    EXPECT_TRUE(s.Gerador.ListaDeAlertas[0].contains("XS18/SignatureValue(Signature Value)"));
    // The value is now acceptable, yet the result stays false: a new write clears the output text
    // but not the alert list, on which the result depends.
    s.SignatureValue = "ok";
    EXPECT_FALSE(s.GerarXML()); // earlier alerts stay until the caller clears them
}

TEST(ExtractSignatureURITest, FindsIdOrRaises)
{
    const QString doc = "<NFe><infNFe versao=\"4.00\" Id=\"NFe" + kDigits + "\"></infNFe></NFe>";
    EXPECT_EQ(ExtractSignatureURI(doc, "infNFe"), "NFe" + kDigits);
    // Without an element name the Id is still found.
    EXPECT_EQ(ExtractSignatureURI(doc), "NFe" + kDigits);
    // No Id at all gives an empty URI, not an error. Exceptions are kept for an Id whose quotes
    // are incomplete.
    EXPECT_EQ(ExtractSignatureURI("<a x=\"1\"/>", "infNFe"), "");
    const struct {
        // The first text ends before the opening quote and the second before the closing one, so
        // each failure has its own message.
        QString xml;
        const char* msg;
    } erros[] = {
        {"<infNFe Id=", "Não encontrei inicio do URI: aspas inicial"},
        {"<infNFe Id=\"NFe1", "Não encontrei inicio do URI: aspas final"},
    };
    for (const auto& e : erros) {
        try {
            ExtractSignatureURI(e.xml, "infNFe");
            // Unlike FAIL, this records the failure and carries on, so the second text is still
            // tried.
            ADD_FAILURE() << e.msg;
        } catch (const ERvdDFeException& ex) {
            EXPECT_EQ(ex.Message(), QString::fromUtf8(e.msg));
        }
    }
}

TEST(XmlHasSignatureTest, AnyLetterCaseButNotTheBareWord)
{
    EXPECT_TRUE(XmlHasSignature("<NFe><Signature xmlns=\"x\"/></NFe>"));
    EXPECT_TRUE(XmlHasSignature("<nfe><SIGNATURE/></nfe>"));
    // The word alone is not enough; it has to follow an opening angle bracket.
    EXPECT_FALSE(XmlHasSignature("<obs>Signature pending</obs>"));
    // The tag does not need to be closed: "<" and the nine letters in a row are enough, while the
    // next line, one letter short, is not a match.
    EXPECT_TRUE(XmlHasSignature("<a/><sIgNaTuRe"));
    EXPECT_FALSE(XmlHasSignature("<a/><signatur"));
    // U+017F turns into S in upper case and into s under case folding, so either of those
    // comparisons would wrongly match this tag.
    EXPECT_FALSE(XmlHasSignature(QString::fromUtf8("<\u017Fignature/>"))); // long s: not by lower case
}
