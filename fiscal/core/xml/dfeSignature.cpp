/*
 * Writes and searches the XML-DSig Signature element as plain text; no digest or signature is
 * computed here. GerarXML writes a filled element through Gerador from the values the object
 * holds, while SignatureTemplate joins an empty one for a chosen digest. ExtractSignatureURI and
 * XmlHasSignature scan a document for the Id to reference and for an existing signature.
 */
#include "fiscal/core/xml/dfeSignature.h"

#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/core/xml/dfeConsts.h"

namespace dfe {

namespace {

QString Alg(const QString& uri) { return QStringLiteral("Algorithm=\"") + uri + QLatin1Char('"'); }

} // namespace

bool TSignature::GerarXML()
{
    // Starts the element afresh, so a second call does not append to the first one's text.
    Gerador.ArquivoFormatoXML.clear();
    Gerador.Opcoes.TagVaziaNoFormatoResumido = false;
    // Self-closing tags are written as groups; these step the indentation back again.
    Gerador.SetIgnorarTagIdentacao(QStringLiteral("|Reference URI|SignatureMethod|Transform ") + Alg(C14N_1_0) +
                                   QStringLiteral("|/Transforms|/Reference|"));

    Gerador.wGrupo(QStringLiteral("Signature xmlns=\"") + DSIG_NAMESPACE + QLatin1Char('"'), QStringLiteral("XS01"));
    Gerador.wGrupo(QStringLiteral("SignedInfo"), QStringLiteral("XS02"));
    // The slash at the end makes the tag self-closing, so no closing call follows; a slash at the
    // start closes a group.
    Gerador.wGrupo(QStringLiteral("CanonicalizationMethod ") + Alg(C14N_1_0) + QLatin1Char('/'),
                   QStringLiteral("XS03"));
    // This writer names RSA-SHA1 here and SHA-1 below whatever values are held, so DigestValue and
    // SignatureValue must have been made with them.
    Gerador.wGrupo(QStringLiteral("SignatureMethod ") + Alg(DSIG_RSA_SHA1) + QLatin1Char('/'), QStringLiteral("XS05"));
    // URI is written as it stands, so it must already carry its "#", unlike the argument of
    // SignatureTemplate.
    Gerador.wGrupo(QStringLiteral("Reference URI=\"") + URI + QLatin1Char('"'), QStringLiteral("XS07"));
    Gerador.wGrupo(QStringLiteral("Transforms"), QStringLiteral("XS10"));
    // Transforms apply in the order written: the signature is taken out of the signed content
    // first and the remainder is then canonicalized.
    Gerador.wGrupo(QStringLiteral("Transform ") + Alg(DSIG_ENVELOPED) + QLatin1Char('/'), QStringLiteral("SX12"));
    Gerador.wGrupo(QStringLiteral("Transform ") + Alg(C14N_1_0) + QLatin1Char('/'), QStringLiteral("SX12"));
    Gerador.wGrupo(QStringLiteral("/Transforms"));
    Gerador.wGrupo(QStringLiteral("DigestMethod ") + Alg(DSIG_SHA1) + QLatin1Char('/'), QStringLiteral("XS15"));
    // The last argument is ParseTextoXML; base64 has no character that needs coding in XML.
    Gerador.wCampo(tcStr, QStringLiteral("XS17"), QStringLiteral("DigestValue"), 0, 999, 1, DigestValue,
                   QStringLiteral("Digest Value"), false);
    Gerador.wGrupo(QStringLiteral("/Reference"));
    Gerador.wGrupo(QStringLiteral("/SignedInfo"));
    // Stands after SignedInfo is closed, because the signature is computed over SignedInfo and
    // cannot be part of it.
    Gerador.wCampo(tcStr, QStringLiteral("XS18"), QStringLiteral("SignatureValue"), 0, 999, 1, SignatureValue,
                   QStringLiteral("Signature Value"), false);
    Gerador.wGrupo(QStringLiteral("KeyInfo"), QStringLiteral("XS19"));
    Gerador.wGrupo(QStringLiteral("X509Data"), QStringLiteral("XS20"));
    Gerador.wCampo(tcStr, QStringLiteral("XS21"), QStringLiteral("X509Certificate"), 0, 999, 1, X509Certificate,
                   QStringLiteral("X509 Certificate"), false);
    Gerador.wGrupo(QStringLiteral("/X509Data"));
    Gerador.wGrupo(QStringLiteral("/KeyInfo"));
    Gerador.wGrupo(QStringLiteral("/Signature"));
    return Gerador.ListaDeAlertas.isEmpty();
}

void TSignature::Assign(const TSignature& Source)
{
    URI = Source.URI;
    DigestValue = Source.DigestValue;
    SignatureValue = Source.SignatureValue;
    X509Certificate = Source.X509Certificate;
}

QString SignatureTemplate(const QString& URI, bool addX509Data, const QString& extraAttributes, TSSLDgst digest)
{
    QString metodo = DSIG_RSA_SHA1;
    QString resumo = DSIG_SHA1;
    // The signature method and the digest method change together. Each value other than these two
    // keeps the SHA-1 pair.
    if (digest == dgstSHA256) {
        metodo = DSIG_RSA_SHA256;
        resumo = XMLENC_SHA256;
    } else if (digest == dgstSHA512) {
        metodo = DSIG_RSA_SHA512;
        resumo = XMLENC_SHA512;
    }
    // An empty URI stays empty, which in XML-DSig refers to the whole document; "NFe1" gives
    // "#NFe1".
    const QString referencia = URI.isEmpty() ? QString() : QLatin1Char('#') + URI;
    // The pieces are joined without any coding, so URI and extraAttributes must already be valid
    // XML attribute text. Blanks between the elements of SignedInfo would become part of the
    // signed bytes, hence the single line.
    return QStringLiteral("<Signature xmlns=\"") + DSIG_NAMESPACE + QLatin1Char('"') + extraAttributes +
           QStringLiteral("><SignedInfo><CanonicalizationMethod ") + Alg(C14N_1_0) +
           QStringLiteral(" /><SignatureMethod ") + Alg(metodo) + QStringLiteral(" /><Reference URI=\"") + referencia +
           QStringLiteral("\"><Transforms><Transform ") + Alg(DSIG_ENVELOPED) + QStringLiteral(" /><Transform ") +
           Alg(C14N_1_0) + QStringLiteral(" /></Transforms><DigestMethod ") + Alg(resumo) +
           QStringLiteral(" /><DigestValue></DigestValue></Reference></SignedInfo><SignatureValue>"
                          "</SignatureValue><KeyInfo>") +
           (addX509Data ? QStringLiteral("<X509Data><X509Certificate></X509Certificate></X509Data>") : QString()) +
           QStringLiteral("</KeyInfo></Signature>");
}

QString ExtractSignatureURI(const QString& xml, const QString& elementName, const QString& idAttr)
{
    const QString atributo = idAttr.isEmpty() ? QStringLiteral("Id") : idAttr;
    int inicio = 0;
    if (!elementName.isEmpty()) {
        // Matches the beginning of a tag name, so "inf" also finds "<infNFe". When nothing
        // matches, the search covers the document from its start.
        const int p = int(xml.indexOf(QLatin1Char('<') + elementName));
        if (p >= 0) inicio = p;
    }
    const int p = int(xml.indexOf(atributo + QLatin1Char('='), inicio));
    if (p < 0) return QString();
    // Only double quotes are recognised. For Id="NFe12" at position 0 the quotes are at 3 and 9,
    // and the five characters between them are returned.
    const int abre = int(xml.indexOf(QLatin1Char('"'), p + 2));
    if (abre < 0) throw ERvdDFeException(QStringLiteral("Não encontrei inicio do URI: aspas inicial"));
    const int fecha = int(xml.indexOf(QLatin1Char('"'), abre + 1));
    if (fecha < 0) throw ERvdDFeException(QStringLiteral("Não encontrei inicio do URI: aspas final"));
    return xml.mid(abre + 1, fecha - abre - 1);
}

bool XmlHasSignature(const QString& xml)
{
    // As searching the lower-cased text, without lower-casing a whole document: only A-Z lower
    // to these letters (a case-folding search would also take the long s, U+017F).
    static const char kNome[] = "<signature";
    const qsizetype n = sizeof(kNome) - 1;
    const QChar* p = xml.constData();
    // The length test in the loop keeps every p[i + j] below inside the text.
    for (qsizetype i = xml.indexOf(QLatin1Char('<')); i >= 0 && i + n <= xml.size();
         i = xml.indexOf(QLatin1Char('<'), i + 1)) {
        qsizetype j = 1;
        for (; j < n; ++j) {
            const char16_t c = p[i + j].unicode();
            const char16_t minuscula = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
            if (minuscula != char16_t(kNome[j])) break;
        }
        // Only the beginning of the tag name has been compared, so "<SignatureValue" counts as
        // well.
        if (j == n) return true;
    }
    return false;
}

} // namespace dfe
