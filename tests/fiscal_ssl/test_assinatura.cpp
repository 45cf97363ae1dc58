// Signing with the libxml2 signer, each result checked by xmlsec1 against the test CA, and the
// signature checked back by VerificarAssinatura.

#include "NFeDocs.h"
#include "SslFixture.h"
#include "fiscal/core/ssl/RvdDFeXsLibXml2.h"
#include "fiscal/core/ssl/RvdLibXml2.h"

using namespace dfe;
using namespace ssltest;

namespace {

// Each test signs through a TDFeSSL set up by ConfigurarOpenSSL and compares the result with
// something the signer did not produce. Whole signed documents go to an outside verifier, while
// the faster routes for canonicalising, saving and signing are held to the bytes of the slower
// libxml2 route. Those faster routes return an empty optional for input they do not take, so flags
// in the case tables fix which route a document must follow. The samples are the strings here, a
// golden file, and notes produced by the NF-e writer.
const QString kEvento =
    "<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">"
    "<infEvento "
    "Id=\"ID1101103519031122233300018155001000000001124681357901\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb>"
    "<CNPJ>11222333000181</CNPJ><chNFe>35190311222333000181550010000000011246813579</chNFe>"
    "<dhEvento>2019-03-05T10:20:30-03:00</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento>"
    "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Carta de Correcao</descEvento>"
    "<xCorrecao>Correção do endereço &amp; do número</xCorrecao></detEvento></infEvento></evento>";

// The Id repeats the fields after it: 35, 19, the CNPJ, 55, the series padded to three digits
// (001) and the two numbers padded to nine (000000010 and 000000020). A change to one of those
// fields has to be carried into the Id as well.
const QString kInutilizacao =
    "<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
    "<infInut Id=\"ID35191122233300018155001000000010000000020\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ>"
    "<cUF>35</cUF><ano>19</ano><CNPJ>11222333000181</CNPJ><mod>55</mod><serie>1</serie>"
    "<nNFIni>10</nNFIni><nNFFin>20</nNFFin><xJust>Falha no sistema de emissao</xJust></infInut></inutNFe>";

// One input of the digest test. doc names the outer element, which receives the Signature, and inf
// the inner element whose Id the signature refers to.
struct TDocumento {
    const char* nome;
    QString xml;
    const char* doc;
    const char* inf;
};

// Gives the same note as the plain writer but with line breaks between elements, the input that
// shows how blanks are treated when signing. IdentarXML has to be set before GerarXml, because
// that call produces the text returned here.
QString NFeIdentada()
{
    nfe::TNFe n;
    nfetest::NFe400(n);
    nfe::TNFeW w(n);
    w.Gerador().Opcoes.IdentarXML = true;
    w.GerarXml();
    return w.Gerador().ArquivoFormatoXML;
}

int Ocorrencias(const QString& texto, const QString& parte) { return int(texto.count(parte)); }

} // namespace

// Runs four kinds of document through two digests, so eight signatures are made and checked in the
// same way.
TEST(Assinatura, DocumentsSignedWithEachDigestVerifyWithXmlsec)
{
    const QString identada = NFeIdentada();
    // Without a line break in the input, the later check that the signed text has none would prove
    // nothing for this document.
    ASSERT_TRUE(identada.contains('\n'));
    const TDocumento documentos[] = {
        {"NF-e (with the old signature)", Golden("nfe_400-sem-assinatura-valida.xml"), "NFe", "infNFe"},
        {"NF-e written indented", identada, "NFe", "infNFe"},
        {"event", kEvento, "evento", "infEvento"},
        {"number voiding", kInutilizacao, "inutNFe", "infInut"},
    };
    for (TSSLDgst dgst : {dgstSHA1, dgstSHA256}) {
        for (const TDocumento& d : documentos) {
            SCOPED_TRACE(std::string(d.nome) + (dgst == dgstSHA1 ? " SHA-1" : " SHA-256"));
            // A new facade for each pair keeps the certificate and digest settings of one round
            // out of the next.
            TDFeSSL ssl;
            ConfigurarOpenSSL(ssl);
            ssl.SSLDgst = dgst;
            const QString assinado = ssl.Assinar(d.xml, d.doc, d.inf);
            // The XML carries no DTD to say that Id is an identifier, so xmlsec1 could not resolve
            // the Reference by itself. The namespace and the element name, joined with a colon,
            // tell it where to look.
            EXPECT_EQ(XmlsecErros(assinado, {QStringLiteral("http://www.portalfiscal.inf.br/nfe:") + d.inf}), "");
            // Holds for the indented note too, so its line breaks must be gone before the digest
            // is taken; removing them afterwards would break the signature.
            EXPECT_FALSE(assinado.contains('\n') || assinado.contains('\r'));
            // The trailing space in the search text matters: it keeps SignatureValue and
            // SignatureMethod from being counted. For the golden note, which arrives with a
            // signature, a count of 1 means the old one was replaced.
            EXPECT_EQ(Ocorrencias(assinado, "<Signature "), 1);
            // The signature has to be the last child of the outer element, directly before its
            // closing tag.
            EXPECT_TRUE(assinado.endsWith(QStringLiteral("</Signature></") + d.doc + '>'));
            // Looking for the whole Base64 text between the two tags also proves that the
            // certificate is embedded in one piece, with no wrapping.
            EXPECT_TRUE(
                assinado.contains("<X509Certificate>" + ssl.DadosCertificado().DERBase64 + "</X509Certificate>"));
            // The two algorithms live under different namespaces of the XML signature standards,
            // hence xmldsig# for SHA-1 and xmldsig-more# for SHA-256.
            EXPECT_TRUE(assinado.contains(dgst == dgstSHA1 ? "xmldsig#rsa-sha1" : "xmldsig-more#rsa-sha256"));
            // The Id is extracted from the input, not from the result, so a signer that altered
            // the Id or pointed at another element would fail here.
            EXPECT_TRUE(assinado.contains("<Reference URI=\"#" + ExtractSignatureURI(d.xml, d.doc) + "\">"));
            QString msg;
            EXPECT_TRUE(ssl.SSLXmlSignClass().VerificarAssinatura(assinado, msg, d.inf, "", "", "", ""))
                << msg.toStdString();
        }
    }
}

// Feeds the signer its own output. The second signature must take the place of the first, since a
// leftover one would either be counted here or disturb the verification.
TEST(Assinatura, ResigningLeavesOneSignatureThatVerifies)
{
    TDFeSSL ssl;
    ConfigurarOpenSSL(ssl);
    const QString uma = ssl.Assinar(Golden("nfe_400-sem-assinatura-valida.xml"), "NFe", "infNFe");
    const QString duas = ssl.Assinar(uma, "NFe", "infNFe");
    EXPECT_EQ(Ocorrencias(duas, "<Signature "), 1);
    EXPECT_EQ(XmlsecErros(duas, {kIdNFe}), "");
}

TEST(Assinatura, AChangedDocumentFailsBothChecks)
{
    TDFeSSL ssl;
    ConfigurarOpenSSL(ssl);
    QString assinado = ssl.Assinar(Golden("nfe_400-sem-assinatura-valida.xml"), "NFe", "infNFe");
    // If the name were not in the text, replace would change nothing and the document would still
    // verify, so the test stops here instead of failing for a misleading reason.
    ASSERT_TRUE(assinado.contains("<xNome>Cliente</xNome>"));
    // One letter changes and the length stays the same, so the document is still well formed and
    // its signature block untouched; just the digest of infNFe can give the change away.
    assinado.replace("<xNome>Cliente</xNome>", "<xNome>Clientf</xNome>");
    EXPECT_NE(XmlsecErros(assinado, {kIdNFe}), "");
    QString msg;
    EXPECT_FALSE(ssl.SSLXmlSignClass().VerificarAssinatura(assinado, msg, "infNFe", "", "", "", ""));
    // The message must blame the content of the element. SignedInfo was not altered, so a
    // complaint about the signature value would point to the wrong cause.
    EXPECT_EQ(msg, "DigestValue não confere. Conteúdo de \"infNFe\" foi alterado");
}

// A UTF-8 declaration comes back exactly as written, lower case and standalone included. One
// naming ISO-8859-1 is dropped, and none is added where the input had none.
TEST(Assinatura, DeclarationOfTheInputDecidesTheOutputs)
{
    const QString corpo = Golden("nfe_400-sem-assinatura-valida.xml");
    struct {
        QString entrada;
        const char* inicio; // "" when the output has no declaration
    } casos[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + corpo, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe"},
        {"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>" + corpo,
         "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?><NFe"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + corpo, "<NFe"},
        {corpo, "<NFe"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.inicio);
        TDFeSSL ssl;
        ConfigurarOpenSSL(ssl);
        const QString assinado = ssl.Assinar(c.entrada, "NFe", "infNFe");
        // For the last two rows the expected start is the root element itself, which is what shows
        // that no declaration precedes it.
        EXPECT_TRUE(assinado.startsWith(QString::fromUtf8(c.inicio))) << assinado.left(80).toStdString();
        EXPECT_EQ(XmlsecErros(assinado, {kIdNFe}), "");
        // The byte form gives the same.
        EXPECT_EQ(QString::fromUtf8(ssl.AssinarUTF8(c.entrada.toUtf8(), "NFe", "infNFe")), assinado);
    }
}

// AntesDeAssinar receives its arguments by reference and runs before the signer. What it does to
// the XML decides whether signing takes place.
TEST(Assinatura, HandlerBeforeSigning)
{
    TDFeSSL ssl;
    ConfigurarOpenSSL(ssl);
    QString visto;
    ssl.AntesDeAssinar = [&](QString&, QString& doc, QString&, QString&, QString&, QString&) { visto = doc; };
    // A handler that leaves the text alone: the signer signs.
    EXPECT_EQ(
        XmlsecErros(ssl.Assinar(kEvento, "evento", "infEvento"), {"http://www.portalfiscal.inf.br/nfe:infEvento"}), "");
    // Proves that the handler was called, which the valid signature alone would not show.
    EXPECT_EQ(visto, "evento");
    // Once the handler has replaced the text, Assinar must return that text as it is, with no
    // signature added and no parsing error for the unexpected root.
    ssl.AntesDeAssinar = [](QString& xml, QString&, QString&, QString&, QString&, QString&) { xml = "<assinado/>"; };
    EXPECT_EQ(ssl.Assinar(kEvento, "evento", "infEvento"), "<assinado/>");
}

// One facade serves all the rows, so a failed signing must also leave it able to report the next
// failure correctly.
TEST(Assinatura, FailuresOfTheSigner)
{
    TDFeSSL ssl;
    ConfigurarOpenSSL(ssl);
    // The rows stop at different stages: the parser, the search for the outer element, the search
    // for the inner one, and the reading of the Id. The last row is malformed XML as well, yet the
    // expected message is about the missing quote, so the Id must be read before the document is
    // parsed.
    struct {
        QString xml;
        const char* doc;
        const char* inf;
        const char* mensagem;
    } casos[] = {
        {"<NFe><infNFe Id=\"NFe1\">", "NFe", "infNFe", "Erro: Falha ao interpretar o XML \"xmlParseDoc\""},
        {"<NFe><infNFe Id=\"NFe1\"><a><b>1</a></b></infNFe></NFe>", "NFe", "infNFe",
         "Erro: Falha ao interpretar o XML \"xmlParseDoc\""},
        {kEvento, "outro", "infEvento", "Nenhum elemento encontrado"},
        {kEvento, "evento", "infNFe", "Erro: Falha ao localizar o nó de Assinatura"},
        {"<NFe><infNFe Id=\"NFe1></infNFe></NFe>", "NFe", "infNFe", "Não encontrei inicio do URI: aspas final"},
    };
    // Mensagem returns a fixed text when nothing is thrown, so a row that signs without complaint
    // fails the comparison too.
    for (const auto& c : casos)
        EXPECT_EQ(Mensagem([&] { ssl.Assinar(c.xml, c.doc, c.inf); }), QString::fromUtf8(c.mensagem));
    // The template step is called directly on a signer here, to reach its own error: the event
    // text contains no closing NFe tag to put the signature before.
    TDFeSSLXmlSignLibXml2 signer(&ssl);
    EXPECT_EQ(Mensagem([&] { signer.InserirModeloAssinatura(kEvento, true, "NFe", "", ""); }),
              "Não encontrei final do elemento: </NFe>");
}

TEST(Assinatura, ADoctypeWithAnExternalEntityIsRefused)
{
    QTemporaryDir dir;
    const QString segredo = dir.filePath("segredo.txt");
    // The file really exists and holds a marker, so a refusal cannot be explained by the entity
    // pointing nowhere.
    GravarBytes(segredo, "CONTEUDO-SECRETO-42");
    const QString xml = "<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY x SYSTEM \"file://" + segredo +
                        "\">]><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\"><xNome>&x;</xNome>"
                        "</infNFe></NFe>";
    TDFeSSL ssl;
    ConfigurarOpenSSL(ssl);
    const QString erro = Mensagem([&] { ssl.Assinar(xml, "NFe", "infNFe"); });
    // The refusal comes from the parser, with the same message as malformed XML, before the
    // document gets as far as being signed.
    EXPECT_EQ(erro, "Erro: Falha ao interpretar o XML \"xmlParseDoc\"");
    QString msg;
    // Unlike Assinar, validation and verification report through a false result and msg instead of
    // throwing.
    EXPECT_FALSE(ssl.Validar(xml, Schemas() + "nfe_v4.00.xsd", msg));
    EXPECT_EQ(msg, "Erro: Falha ao interpretar o XML \"xmlParseDoc\"");
    EXPECT_FALSE(ssl.SSLXmlSignClass().VerificarAssinatura(xml, msg, "infNFe", "", "", "", ""));
    // Searches for part of the marker written to the file, so an entity expanded into the error
    // text would be noticed.
    EXPECT_FALSE(msg.contains("SECRETO"));
}

namespace {

// Searches depth first through the given node, its following siblings and their descendants, and
// returns the first match in document order, or null. It compares local names alone, so prefix and
// namespace play no part.
xmlNode* ElementoChamado(xmlNode* no, const char* nome)
{
    for (xmlNode* c = no; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (xmlStrEqual(c->name, BAD_CAST nome)) return c;
        if (xmlNode* achado = ElementoChamado(c->children, nome)) return achado;
    }
    return nullptr;
}

} // namespace

// The canonical form of the signed element is written by a walk of its own subtree: it must be
// libxml2's, byte for byte, and leave to libxml2 what it does not handle.
TEST(Assinatura, CanonicalFormOfTheSignedElementIsLibxml2s)
{
    // The namespace row starts with three bindings in scope, has attributes out of order (z before
    // a), repeats a binding on b:y and changes two on w. The final four rows hold constructs the
    // subtree walk must hand over.
    const struct {
        const char* nome;
        QString xml;
        const char* apex;
        const char* excluir;
        bool direto; // written by the subtree walk
    } casos[] = {
        {"NF-e with a signature", Golden("nfe_400-sem-assinatura-valida.xml"), "infNFe", nullptr, true},
        {"NF-e indented", NFeIdentada(), "infNFe", nullptr, true},
        {"event", kEvento, "infEvento", nullptr, true},
        {"namespaces in scope, sorted, redeclared, changed",
         "<r xmlns=\"urn:a\" xmlns:b=\"urn:b\" xmlns:a=\"urn:z\"><x Id=\"1\" z=\"2\" a=\"3\">"
         "<b:y xmlns:c=\"urn:c\" xmlns:b=\"urn:b\"><c:k/></b:y><w xmlns=\"urn:w\" xmlns:b=\"urn:b2\">t</w>"
         "</x></r>",
         "x", nullptr, true},
        {"escapes, CDATA, comment, characters past ASCII",
         "<r><x a=\"&quot;&lt;&gt;&amp;&#9;&#10;&#13;'\">&lt;&gt;&amp;&#13;\"'<![CDATA[<&>]]><!--c--> é€"
         "</x></r>",
         "x", nullptr, true},
        {"an excluded signature", "<r><x><s>a</s><Signature xmlns=\"urn:ds\"><v>1</v></Signature><t/></x></r>", "x",
         "Signature", true},
        {"a processing instruction", "<r><x><?p d?></x></r>", "x", nullptr, false},
        {"xml:lang in scope", "<r xml:lang=\"pt\"><x/></r>", "x", nullptr, false},
        {"a namespaced attribute", "<r xmlns:p=\"urn:p\"><x p:a=\"1\"/></r>", "x", nullptr, false},
        {"the default namespace undeclared", "<r xmlns=\"urn:a\"><x><y xmlns=\"\"/></x></r>", "x", nullptr, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TXmlDoc doc = LerXmlSeguro(c.xml.toUtf8());
        ASSERT_TRUE(doc);
        xmlNode* raiz = xmlDocGetRootElement(doc.get());
        xmlNode* apex = ElementoChamado(raiz, c.apex);
        // Stays null for rows that exclude nothing, and both canonicalisers are given the same
        // value.
        xmlNode* excluir = c.excluir ? ElementoChamado(raiz, c.excluir) : nullptr;
        ASSERT_TRUE(apex);
        const QByteArray libxml2 = CanonizarSubconjuntoLibXml2(doc.get(), apex, excluir);
        ASSERT_FALSE(libxml2.isEmpty());
        const std::optional<QByteArray> direto = CanonizarSubarvore(apex, excluir);
        // Checked in both directions: a row meant for libxml2 fails if the walk starts accepting
        // it, even when the bytes happen to agree. Extending the walk therefore means changing the
        // flag on purpose.
        EXPECT_EQ(direto.has_value(), c.direto);
        if (direto) { EXPECT_EQ(*direto, libxml2); }
        // The function that picks the route must give the same bytes either way; for the refused
        // rows this is the check that the fallback works.
        EXPECT_EQ(CanonizarSubconjunto(doc.get(), apex, excluir), libxml2);
    }
}

// The signed document is saved by a walk of its own: it must be libxml2's saved form, byte for
// byte, and leave to libxml2 what it does not handle.
TEST(Assinatura, SavedFormOfTheSignedDocumentIsLibxml2s)
{
    const struct {
        const char* nome;
        QString xml;
        bool direto;
    } casos[] = {
        {"NF-e with a signature", Golden("nfe_400-sem-assinatura-valida.xml"), true},
        {"NF-e indented", NFeIdentada(), true},
        {"event", kEvento, true},
        {"declaration, comments and instructions around the root",
         "<?xml version=\"1.0\" standalone=\"yes\"?><!--antes--><?p a b?><r><?q?><!----></r><?z?><!--depois-->", true},
        {"escapes, empty elements, CDATA, prefixes",
         "<r xmlns:p='urn:\"x' xmlns:q=\"urn:&quot;'y\" xml:lang=\"pt\" a=\"&quot;&lt;&gt;&amp;&#9;&#10;&#13;'é\">"
         "&lt;&gt;&amp;&#13;\"'é<e/><e></e><p:f p:g=\"1\"/><![CDATA[a]]><![CDATA[]]></r>",
         true},
        {"an entity reference", "<r><x>a</x></r>", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TXmlDoc doc = LerXmlSeguro(c.xml.toUtf8());
        ASSERT_TRUE(doc);
        xmlNode* raiz = xmlDocGetRootElement(doc.get());
        // The parsed text has no entity reference, so one is added to the tree by hand to obtain a
        // node that the direct walk must refuse.
        if (!c.direto) xmlAddChild(raiz, xmlNewReference(doc.get(), BAD_CAST "&ent;"));
        // A section holding "]]>" (only a tree can) is split.
        for (xmlNode* n = raiz->children; n; n = n->next)
            if (n->type == XML_CDATA_SECTION_NODE && xmlStrEqual(n->content, BAD_CAST "a"))
                xmlNodeSetContent(n, BAD_CAST "a]]>b]]>");
        // Taken after the edits above, so that both serialisers work on the same changed tree.
        const QByteArray libxml2 = SerializarXmlLibXml2(doc.get());
        ASSERT_FALSE(libxml2.isEmpty());
        const std::optional<QByteArray> direto = SerializarDireto(doc.get());
        EXPECT_EQ(direto.has_value(), c.direto);
        if (direto) { EXPECT_EQ(*direto, libxml2); }
        EXPECT_EQ(SerializarXml(doc.get()), libxml2);
    }
}

// The documents the writers give are signed in one pass, without their tree: the result must be
// the tree path's, byte for byte. A single-quoted declaration is one the one-pass reading leaves to
// the tree, which keeps it: after it come the tree's bytes for the body. The writers' own form
// (pronto) is signed as it stands, its canonical form the one-pass reader's.
TEST(Assinatura, SigningInOnePassGivesTheTreesBytes)
{
    const QByteArray ns = "xmlns=\"http://www.portalfiscal.inf.br/nfe\"";
    // Builds a small note around the part under test: conteudo goes inside the signed element,
    // depois after it but still inside NFe.
    auto nfe = [&](const QByteArray& conteudo, const QByteArray& depois = QByteArray()) {
        return QString::fromUtf8("<NFe " + ns + "><infNFe Id=\"NFe35190311222333000181550010000000011246813579\" " +
                                 "versao=\"4.00\">" + conteudo + "</infNFe>" + depois + "</NFe>");
    };
    nfe::TNFe escrita;
    nfetest::NFe400(escrita);
    // Cleared before GerarXml because the text written here serves the row that has to be signed
    // as it stands.
    escrita.signature.DigestValue.clear();
    nfe::TNFeW w(escrita);
    w.GerarXml();
    // pronto is the narrower flag: rows that set it also set direto. A text holding &quot; can be
    // read in one pass, but its canonical form has a plain quote, so the source bytes cannot be
    // digested unchanged; the same goes for an empty element, which is canonically written with
    // two tags.
    const struct {
        const char* nome;
        QString xml;
        bool direto; // read in one pass
        bool pronto; // signed as it stands
    } casos[] = {
        {"NF-e with the old signature", Golden("nfe_400-sem-assinatura-valida.xml"), true, false},
        {"NF-e written", w.Gerador().ArquivoFormatoXML, true, true},
        {"NF-e written indented", NFeIdentada(), true, false},
        {"event", kEvento, true, true},
        {"items, entities, quotes and characters past ASCII in text",
         nfe("<det nItem=\"1\"><a>&lt;&gt;&amp;\"'\té€</a></det><det nItem=\"2\"><b a=\"1\" b=\"x y\">2</b></det>"),
         true, true},
        {"escapes, quotes, characters past ASCII, empty elements, line breaks in text",
         nfe("<a x=\"&quot;&lt;&gt;&amp;'\">&lt;&gt;&amp;\"'é€</a><e/><f></f><g>linha\nnova\r\nfim</g>"
             "<h>\t </h>"),
         true, false},
        {"entities the canonical form writes as characters, a '>' in text", nfe("<a>&quot;</a><b>&apos;</b><c>></c>"),
         true, false},
        {"attributes out of order, a namespace declared again and another one",
         nfe("<a z=\"1\" b=\"2\">1</a><c " + ns + "><d>2</d></c><e xmlns=\"urn:outro\"><f y=\"&gt;\">3</f></e><g/>"),
         true, false},
        {"an id the saved form escapes",
         "<NFe " + ns + "><infNFe Id=\"NFe1&amp;2\" versao=\"4.00\"><a>1</a></infNFe></NFe>", true, false},
        {"an element after the signed one", nfe("<a>1</a>", "<infNFeSupl><q>2</q></infNFeSupl>"), true, false},
        {"blanks before the root and between elements", "\n  " + nfe("\n <a>1</a>\r\n <b>2</b>\n") + "\n", true, false},
        {"a single-quoted attribute", nfe("<a y='\"'>1</a>"), false, false},
        {"a comment", nfe("<a>1</a><!-- nota --><b/>"), false, false},
        {"a CDATA section", nfe("<a><![CDATA[<&>]]></a>"), false, false},
        {"a character reference", nfe("<a>&#233;</a>"), false, false},
        {"a prefixed element", nfe("<p:a xmlns:p=\"urn:p\">1</p:a>"), false, false},
        {"a processing instruction", nfe("<a><?p d?></a>"), false, false},
        {"a line break in an attribute", nfe("<a x=\"1\n2\">1</a>"), false, false},
    };
    const QByteArray duplas = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const QByteArray simples = "<?xml version='1.0' encoding='UTF-8'?>";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QByteArray corpo = c.xml.toUtf8();
        // Removes a declaration the sample may bring along, since each signing below puts its own
        // in front and two would not parse.
        if (corpo.startsWith("<?xml")) corpo = corpo.mid(corpo.indexOf("?>") + 2);
        const bool evento = c.xml.contains("<evento");
        const char* doc = evento ? "evento" : "NFe";
        const char* inf = evento ? "infEvento" : "infNFe";
        const std::optional<TDocumentoDireto> direto =
            LerDireto(corpo, 0, inf, doc, "Signature", "http://www.w3.org/2000/09/xmldsig#");
        EXPECT_EQ(direto.has_value(), c.direto);
        const std::optional<TDocumentoCanonico> pronto = LerJaCanonico(corpo, 0, inf, doc, "Signature");
        EXPECT_EQ(pronto.has_value(), c.pronto);
        // Where both readers accept the text they must agree on the bytes to digest, or the
        // signature would depend on which one was used.
        if (pronto && direto) { EXPECT_EQ(pronto->Canonico, direto->Canonico); }
        TDFeSSL ssl;
        ConfigurarOpenSSL(ssl);
        const QByteArray comSimples = ssl.AssinarUTF8(simples + corpo, doc, inf);
        // Also shows that blanks before the root are dropped, as the element must follow the
        // declaration directly. The test stops on failure because the next step cuts the
        // declaration off by its length, 38 bytes.
        ASSERT_TRUE(comSimples.startsWith(simples + '<' + doc + ' ')) << comSimples.left(80).toStdString();
        const QByteArray arvore = comSimples.mid(simples.size());
        // From here on the tree's body is the reference: with no declaration, an upper-case one or
        // a lower-case one, the body must be identical and the declaration kept as given.
        EXPECT_EQ(ssl.AssinarUTF8(corpo, doc, inf), arvore);
        EXPECT_EQ(ssl.AssinarUTF8(duplas + corpo, doc, inf), duplas + arvore);
        const QByteArray minusculo = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
        EXPECT_EQ(ssl.AssinarUTF8(minusculo + corpo, doc, inf), minusculo + arvore);
        // Equal bytes show that the two routes agree, not that they are right, so the common
        // result is also verified from outside.
        EXPECT_EQ(XmlsecErros(QString::fromUtf8(arvore),
                              {QStringLiteral("http://www.portalfiscal.inf.br/nfe:") + QString::fromLatin1(inf)}),
                  "");
    }
}
