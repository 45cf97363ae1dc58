// Schema validation: results and messages, the kept schemas, and schemas that are refused.

#include "SslFixture.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace dfe;
using namespace ssltest;

namespace {

// Only the type of numero varies, so one document can pass or fail by swapping it: "abc" breaks
// xs:positiveInteger but satisfies xs:string. The argument goes into the attribute as given, so it
// must use the xs: prefix bound here.
QByteArray SchemaPedido(const char* tipoNumero)
{
    return QByteArray("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:teste\" "
                      "xmlns=\"urn:teste\" elementFormDefault=\"qualified\"><xs:element name=\"pedido\">"
                      "<xs:complexType><xs:sequence><xs:element name=\"numero\" type=\"") +
           tipoNumero + "\"/></xs:sequence></xs:complexType></xs:element></xs:schema>";
}

const QString kValido = "<pedido xmlns=\"urn:teste\"><numero>12</numero></pedido>";
const QString kInvalido = "<pedido xmlns=\"urn:teste\"><numero>abc</numero></pedido>";

class Validacao : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GoogleTest builds a new fixture for each test, so the folder, the schema file and the
        // facade start fresh and a test may rewrite its schema without touching the others.
        schema = dir.filePath("pedido.xsd");
        GravarBytes(schema, SchemaPedido("xs:positiveInteger"));
        ssl.SetSSLXmlSignLib(xsLibXml2);
    }
    QTemporaryDir dir;
    QString schema;
    TDFeSSL ssl;
    QString msg;
};

} // namespace

TEST_F(Validacao, ResultAndMessage)
{
    EXPECT_TRUE(ssl.Validar(kValido, schema, msg));
    EXPECT_EQ(msg, "");
    EXPECT_FALSE(ssl.Validar(kInvalido, schema, msg));
    // The leading number is matched by shape only. The braces around the namespace are escaped
    // because a bare brace can open a quantifier in a regular expression.
    EXPECT_TRUE(QRegularExpression("^[0-9]+ - Element '\\{urn:teste\\}numero': .*'abc'").match(msg).hasMatch())
        << msg.toStdString();
    // Text that is not well formed fails before the schema matters, and its message has another
    // form, without the leading number.
    EXPECT_FALSE(ssl.Validar("<pedido", schema, msg));
    EXPECT_EQ(msg, "Erro: Falha ao interpretar o XML \"xmlParseDoc\"");
}

TEST_F(Validacao, SchemaFileMissingOrNotGiven)
{
    // A missing schema is not reported like an invalid document: the text compared is what
    // Mensagem returns for the call, not msg.
    EXPECT_EQ(Mensagem([&] { ssl.Validar(kValido, "", msg); }), "Arquivo de Schema não especificado");
    EXPECT_EQ(Mensagem([&] { ssl.Validar(kValido, "/nao/existe.xsd", msg); }),
              "Arquivo \r\n/nao/existe.xsd\r\nNão encontrado");
}

TEST_F(Validacao, ASchemaChangedOnDiskIsParsedAgain)
{
    // This first call makes the facade read the strict schema, so the last call can tell a fresh
    // parse from a kept one.
    EXPECT_FALSE(ssl.Validar(kInvalido, schema, msg));
    GravarBytes(schema, SchemaPedido("xs:string"));
    QFile f(schema);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Both writes may fall within one tick of the file clock. Moving the modification time 60
    // seconds ahead makes the change visible however fast the test runs; setFileTime needs the
    // file open.
    f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    f.close();
    EXPECT_TRUE(ssl.Validar(kInvalido, schema, msg)) << msg.toStdString();
}

TEST_F(Validacao, SchemasThatWouldLoadOtherThingsAreRefused)
{
    const QString doctype = dir.filePath("doctype.xsd");
    // Apart from the DOCTYPE this schema would accept kValido, and the entity is never used, so
    // the refusal comes from the declaration itself.
    GravarBytes(doctype, "<!DOCTYPE xs:schema [<!ENTITY e SYSTEM \"/etc/hostname\">]>" + SchemaPedido("xs:string"));
    const QString remoto = dir.filePath("remoto.xsd");
    GravarBytes(remoto, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:teste\">"
                        "<xs:include schemaLocation=\"http://127.0.0.1:9/outro.xsd\"/></xs:schema>");
    for (const QString& s : {doctype, remoto}) {
        EXPECT_FALSE(ssl.Validar(kValido, s, msg));
        // The message matters more than the false result: remoto declares no pedido, so merely
        // skipping its include would also fail kValido, but with a different text.
        EXPECT_EQ(msg, "Erro: Schema inválido");
    }
}

TEST_F(Validacao, ASignedNFeIsValidAgainstThePublishedSchema)
{
    ConfigurarOpenSSL(ssl);
    const QByteArray assinado = ssl.AssinarUTF8(Golden("nfe_400-sem-assinatura-valida.xml").toUtf8(), "NFe", "infNFe");
    EXPECT_TRUE(ssl.ValidarUTF8(assinado, Schemas() + "nfe_v4.00.xsd", msg)) << msg.toStdString();
    QByteArray estragado = assinado;
    // The edit comes after signing and empties a required text. Looking for natOp in the message
    // ties the failure to the schema rule.
    estragado.replace("<natOp>VENDA</natOp>", "<natOp></natOp>");
    EXPECT_FALSE(ssl.ValidarUTF8(estragado, Schemas() + "nfe_v4.00.xsd", msg));
    EXPECT_TRUE(msg.contains("natOp")) << msg.toStdString();
}

// Validating the document just signed uses the signer's tree: the result and message must be
// those of parsing the bytes again (another facade does), and other bytes are parsed.
TEST_F(Validacao, TheDocumentJustSignedValidatesAsItsBytesDo)
{
    ConfigurarOpenSSL(ssl);
    // This facade signs nothing, so it has only the bytes to go by and supplies the expected
    // result and message.
    TDFeSSL outra;
    outra.SetSSLXmlSignLib(xsLibXml2);
    const QString esquema = Schemas() + "nfe_v4.00.xsd";
    const QByteArray nfe = Golden("nfe_400-sem-assinatura-valida.xml").toUtf8();
    // The documents are altered before signing, so the signer's own tree carries the defect too.
    QByteArray invalida = nfe;
    invalida.replace("<natOp>VENDA</natOp>", "<natOp></natOp>");
    QByteArray comentada = nfe;
    // Without its line break the comment holds "--": the signed bytes no longer parse.
    comentada.replace("<natOp>VENDA</natOp>", "<!-- a-\n-b --><natOp>VENDA</natOp>");
    // QByteArray::replace does nothing when the text is absent; these checks stop the test if the
    // golden file no longer holds that natOp.
    ASSERT_NE(invalida, nfe);
    ASSERT_NE(comentada, nfe);
    const struct {
        const char* nome;
        QByteArray xml;
        bool valido;
    } casos[] = {{"valid", nfe, true}, {"invalid", invalida, false}, {"with a comment", comentada, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray assinado = ssl.AssinarUTF8(c.xml, "NFe", "infNFe");
        QString esperado;
        EXPECT_EQ(outra.ValidarUTF8(assinado, esquema, esperado), c.valido) << esperado.toStdString();
        // The second round shows that validating once does not change the answer for the same
        // bytes.
        for (int vez = 0; vez < 2; ++vez) {
            EXPECT_EQ(ssl.ValidarUTF8(assinado, esquema, msg), c.valido);
            EXPECT_EQ(msg, esperado);
        }
        // The step below needs a document that fails for nNF alone; the other two are already
        // refused for their own reasons.
        if (!c.valido) continue;
        QByteArray outro = assinado;
        // Here the bytes differ from those just signed. Reusing the signer's tree would still see
        // nNF as 1 and accept them.
        outro.replace("<nNF>1</nNF>", "<nNF>x</nNF>");
        ASSERT_NE(outro, assinado);
        EXPECT_FALSE(ssl.ValidarUTF8(outro, esquema, msg));
        EXPECT_TRUE(msg.contains("nNF")) << msg.toStdString();
    }
}

TEST_F(Validacao, MsXmlSignersReportAsMsXmlDid)
{
    // Replaces the library chosen in SetUp. The schema error then starts at "Element", without the
    // number and dash expected in ResultAndMessage.
    ssl.SetSSLXmlSignLib(xsMsXml);
    EXPECT_TRUE(ssl.Validar(kValido, schema, msg));
    EXPECT_FALSE(ssl.Validar(kInvalido, schema, msg));
    EXPECT_TRUE(msg.startsWith("Element '{urn:teste}numero'")) << msg.toStdString();
    // The line break puts the unclosed numero on the second line, which is why the pattern fixes
    // Lin at 2 and leaves the code and position open.
    EXPECT_FALSE(ssl.Validar("<pedido>\n<numero>", schema, msg));
    EXPECT_TRUE(QRegularExpression("^Não foi possível carregar o arquivo\\.\r\nErr: [0-9]+, Lin: 2, Pos: [0-9]+ - .+")
                    .match(msg)
                    .hasMatch())
        << msg.toStdString();
}
