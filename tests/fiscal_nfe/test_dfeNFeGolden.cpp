// Whole documents: byte-for-byte golden files, the official schema, and reading each back.

#include "NFeDocs.h"
#include "fiscal/nfe/reader/dfeNFeR.h"
#include "tests/support/Golden.h"

#include <QProcess>

#include <functional>

using namespace nfetest;

namespace {

struct Golden {
    const char* arquivo;
    const char* schema;
    std::function<void(TNFe&)> preencher;
};

// Both loops below walk this table, so a new row is at once compared with its golden file, checked
// against its schema and read back.
const Golden kGoldens[] = {
    {"nfe_400-sem-assinatura-valida.xml", "nfe_v4.00.xsd", NFe400},
    {"nfce_400_simples-sem-assinatura-valida.xml", "nfe_v4.00.xsd", NFCe400},
    {"nfe_310-sem-assinatura-valida.xml", "nfe_v3.10.xsd", NFe310},
};

class GoldenTest : public NFeFixture {};

} // namespace

TEST_F(GoldenTest, WritesTheGoldenBytesAcceptedByTheSchema)
{
    for (const Golden& g : kGoldens) {
        SCOPED_TRACE(g.arquivo);
        TNFe n;
        g.preencher(n);
        QStringList alertas;
        const QString xml = Escrever(n, &alertas);
        // The bytes alone would not show that the writer complained, so its alerts must be empty
        // too.
        EXPECT_TRUE(alertas.isEmpty()) << alertas.join("\n").toStdString();
        GuardarSaida(g.arquivo, xml);
        EXPECT_TRUE(golden::Matches(GoldenPath(g.arquivo), xml));
        EXPECT_EQ(SchemaErrors(xml, g.schema), "");
    }
}

TEST_F(GoldenTest, ReadingAGoldenAndWritingAgainGivesTheSameBytes)
{
    for (const Golden& g : kGoldens) {
        SCOPED_TRACE(g.arquivo);
        const QString original = LerArquivo(GoldenPath(g.arquivo));
        ASSERT_FALSE(original.isEmpty());
        TNFe n;
        TNFeR r(n);
        // The reader takes its input from this field, which has to be filled before LerXml.
        r.Leitor().Arquivo = original;
        ASSERT_TRUE(r.LerXml());
        // The expected text is the file as loaded, so a field that is lost or altered in reading
        // shows as a difference in the rewritten document.
        EXPECT_EQ(Escrever(n), original);
    }
}

TEST_F(GoldenTest, CsrtHashMatchesAnIndependentDigest)
{
    const QString xml = LerArquivo(GoldenPath("nfe_400-sem-assinatura-valida.xml"));
    // 10 is the length of the opening tag, which puts the start on the first character of the
    // hash.
    const int de = xml.indexOf("<hashCSRT>") + 10;
    const QString hash = xml.mid(de, xml.indexOf("</hashCSRT>") - de);
    // A SHA-1 digest has 20 bytes, and Base64 turns 20 bytes into 28 characters, padding included.
    EXPECT_EQ(hash.length(), 28);
    EXPECT_TRUE(xml.contains("<idCSRT>01</idCSRT>"));
    // The document may carry the identifier and the hash, but not the code the hash was made from.
    EXPECT_FALSE(xml.contains(kCSRT));

    // Python computes the digest of the code followed by the access key, so an error in the
    // project's own hashing cannot hide in both sides of the comparison. The test needs python3 on
    // the path and fails if the process does not end within 30 seconds.
    QProcess p;
    p.start("python3", {"-c",
                        "import sys,hashlib,base64;"
                        "print(base64.b64encode(hashlib.sha1((sys.argv[1]+sys.argv[2]).encode())"
                        ".digest()).decode())",
                        kCSRT, Chave()});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), hash);
}
