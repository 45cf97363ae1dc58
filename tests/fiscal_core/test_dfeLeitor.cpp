/*
 * Checks how TLeitor cuts groups out of an XML text and turns their fields into typed values.
 * rExtrai takes a group from Arquivo, or from the group found one level up, and leaves it in
 * Grupo, where rCampo, rAtributo and rCampoCNPJCPF then look. Levels therefore have to be
 * extracted from the outside in before a field is read. Setting Grupo directly skips that step,
 * which the field tests use. DecodeXmlEntities, PosLast and file loading are covered separately.
 */
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/core/xml/dfeLeitor.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dfe;

namespace {

// Has to stay above kDoc, which is built from it: objects at namespace scope in one file are
// initialised in the order they are defined.
const QString kKey = QStringLiteral("35190312345678000195550010000000011000000010");

// The sample packs in several edge cases: an xNome that is escaped twice, a dest with an empty
// CNPJ before its CPF, and two det groups whose opening tags carry attributes, so a search for a
// bare <det> would miss them.
const QString kDoc =
    QStringLiteral("<nfeProc><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                   "<infNFe versao=\"4.00\" Id=\"NFe") +
    kKey +
    QStringLiteral("\">"
                   "<emit><CPF>12345678909</CPF><xNome>Loja &amp;lt;A&amp;gt; &#x20AC;</xNome></emit>"
                   "<dest><CNPJ></CNPJ><CPF>11144477735</CPF><xNome>Cliente</xNome></dest>"
                   "<det nItem=\"1\"><prod><cProd>A1</cProd><vUnCom>10,50</vUnCom></prod></det>"
                   "<det nItem=\"2\"><prod><cProd>B2</cProd><vUnCom>10.50</vUnCom><qCom>-12</qCom></prod></det>"
                   "</infNFe></NFe></nfeProc>");

// Reads one field from a bare fragment with a new reader each time, so no row depends on a group
// extracted earlier. parada names a tag at which the search stops.
QVariant Campo(const QString& grupo, TdfeTipoCampo tipo, const QString& tag, const QString& parada = QString())
{
    TLeitor l;
    l.Grupo = grupo;
    return l.rCampo(tipo, tag, parada);
}

} // namespace

TEST(TLeitorTest, ExtractsGroupsByLevelTagAndItem)
{
    TLeitor l;
    l.Arquivo = kDoc;
    // Level 1 searches the whole document. Its result stays available as the parent for the level
    // 2 searches further down.
    ASSERT_FALSE(l.rExtrai(1, "infNFe").isEmpty());
    EXPECT_EQ(l.rAtributo("Id", "infNFe"), "NFe" + kKey);
    // Without a tag name the attribute is looked for in the current group.
    EXPECT_EQ(l.rAtributo("versao"), "4.00");
    EXPECT_EQ(l.rAtributo("ausente", "infNFe"), "");

    // The second det, found through its attribute-carrying opening tag.
    const QString det2 = l.rExtrai(2, "det", "", 2);
    EXPECT_TRUE(det2.startsWith("<det nItem=\"2\">")) << det2.toStdString();
    EXPECT_TRUE(det2.endsWith("</det>"));
    EXPECT_EQ(l.rAtributo("nItem", "det"), "2");
    // Level 3 searches inside the second det, which is why the next line reads B2 and not the A1
    // of the first one.
    EXPECT_EQ(l.rExtrai(3, "prod").isEmpty(), false);
    EXPECT_EQ(l.rCampo(tcStr, "cProd").toString(), "B2");
    EXPECT_EQ(l.rCampo(tcInt, "qCom").toLongLong(), 12); // digits only, as the NFS-e readers read it
    // There is no third det. The failed search also empties Grupo, so a later rCampo cannot read
    // fields of the previous item by mistake.
    EXPECT_EQ(l.rExtrai(2, "det", "", 3), "");
    EXPECT_EQ(l.Grupo, "");

    // The failed level 2 search left level 1 intact, so sibling groups can still be taken without
    // extracting infNFe again.
    ASSERT_FALSE(l.rExtrai(2, "emit").isEmpty());
    EXPECT_EQ(l.rCampoCNPJCPF(), "12345678909");
    ASSERT_FALSE(l.rExtrai(2, "dest").isEmpty());
    // An empty CNPJ does not count as found, so the CPF next to it is returned.
    EXPECT_EQ(l.rCampoCNPJCPF(), "11144477735");

    // Level numbers outside the accepted range, here 0 and 11, give an empty result instead of an
    // exception.
    EXPECT_EQ(l.rExtrai(0, "infNFe"), "");
    EXPECT_EQ(l.rExtrai(11, "infNFe"), "");

    // A group replaced or changed in place, even at the same length, is the one read.
    TLeitor m;
    m.Grupo = "<a>1</a>";
    EXPECT_EQ(m.rCampo(tcStr, "a").toString(), "1");
    m.Grupo = "<a>2</a>";
    EXPECT_EQ(m.rCampo(tcStr, "a").toString(), "2");
    // Index 3 is the character right after "<a>". Writing it through the reference changes neither
    // the length nor calls an assignment, so anything the reader remembers about a group has to be
    // checked against its text.
    m.Grupo[3] = QLatin1Char('3');
    // The tag is asked for in upper case and still matches <a>.
    EXPECT_EQ(m.rCampo(tcStr, "A").toString(), "3");
}

TEST(TLeitorTest, ReadsFieldsByKind)
{
    const rtl::TDateTime dataHora = rtl::EncodeDate(2019, 3, 5) + rtl::EncodeTime(10, 20, 30, 0);
    struct Caso {
        const char* nome;
        QString grupo;
        TdfeTipoCampo tipo;
        const char* tag;
        const char* parada;
        // The type stored here also selects the comparison in the loop, so a row has to give a
        // double for dates and fractions, text for strings and an integer for the rest.
        QVariant esperado;
    };
    // An absent or empty field gives an empty value of its kind, not an error. In the parada rows
    // xNome is found only if it comes before dest: "Cli" lies inside dest and is not returned,
    // "Loja" comes earlier and is. Decimals accept a comma or a point. The zone in 10:20:30-03:00
    // is dropped without shifting the clock, so the result is still 10:20:30.
    const Caso casos[] = {
        {"first xNome", "<emit><xNome>Loja</xNome></emit><dest><xNome>Cli</xNome></dest>", tcStr, "xNome", "", "Loja"},
        {"xNome stops at dest", "<ide/><dest><xNome>Cli</xNome></dest>", tcStr, "xNome", "dest", ""},
        {"xNome before dest", "<emit><xNome>Loja</xNome></emit><dest><xNome>C</xNome></dest>", tcStr, "XNOME", "dest",
         "Loja"},
        {"attribute-carrying tag", "<v a=\"1\"> x </v>", tcStr, "v", "", "x"},
        {"absent str", "<a>1</a>", tcStr, "v", "", ""},
        {"absent real", "<a>1</a>", tcDe2, "v", "", 0},
        {"de2 comma", "<v>10,50</v>", tcDe2, "v", "", 10.5},
        {"de2 point", "<v>10.50</v>", tcDe2, "v", "", 10.5},
        {"de4 letters", "<v>abc</v>", tcDe4, "v", "", 0.0},
        {"int digits only", "<v>-12</v>", tcInt, "v", "", 12LL},
        {"esp untouched", "<v>&amp;</v>", tcEsp, "v", "", "&amp;"},
        {"escaped entity once", "<v>&amp;lt;</v>", tcStr, "v", "", "&lt;"},
        {"hex reference", "<v>&#x20AC; &#x41;&#39;</v>", tcStr, "v", "", "€ A'"},
        {"decimal reference", "<v>&#65;&apos;</v>", tcStr, "v", "", "A'"},
        {"cdata not decoded", "<v><![CDATA[a&amp;b]]></v>", tcStr, "v", "", "a&amp;b"},
        {"dat", "<v>2019-03-05</v>", tcDat, "v", "", rtl::EncodeDate(2019, 3, 5)},
        {"datcfe", "<v>20190305</v>", tcDatCFe, "v", "", rtl::EncodeDate(2019, 3, 5)},
        {"datvcto", "<v>05/03/2019</v>", tcDatVcto, "v", "", rtl::EncodeDate(2019, 3, 5)},
        {"dathor iso with zone", "<v>2019-03-05T10:20:30-03:00</v>", tcDatHor, "v", "", dataHora},
        {"dathor slashes", "<v>05/03/2019 10:20:30</v>", tcDatHor, "v", "", dataHora},
        {"dathorcfe", "<v>20190305102030</v>", tcDatHorCFe, "v", "", dataHora},
        {"hor", "<v>10:20:30</v>", tcHor, "v", "", rtl::EncodeTime(10, 20, 30, 0)},
        {"horcfe", "<v>102030</v>", tcHorCFe, "v", "", rtl::EncodeTime(10, 20, 30, 0)},
        {"empty boolstr", "<v></v>", tcBoolStr, "v", "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QVariant v = Campo(c.grupo, c.tipo, c.tag, c.parada);
        // Dates come back as fractions of a day, which binary cannot hold exactly. The tolerance
        // of 1e-9 day is under a tenth of a millisecond.
        if (c.esperado.typeId() == QMetaType::Double) EXPECT_NEAR(v.toDouble(), c.esperado.toDouble(), 1e-9);
        else if (c.esperado.typeId() == QMetaType::QString) EXPECT_EQ(v.toString(), c.esperado.toString());
        else EXPECT_EQ(v.toLongLong(), c.esperado.toLongLong());
    }
}

TEST(TLeitorTest, UnreadableKindsAndMalformedDatesRaise)
{
    try {
        // An empty tcBoolStr field reads as 0, but any text in it, as here, raises. The message
        // shows the tag in upper case whatever the caller passed.
        Campo("<ok>sim</ok>", tcBoolStr, "ok");
        // FAIL leaves the test at once, so the checks below do not run after it.
        FAIL() << "no exception";
    } catch (const ERvdDFeException& e) {
        EXPECT_EQ(e.Message(), "Tag <OK> com conteúdo inválido. sim");
    }
    // The writer accepts this kind, but the reader has no conversion for it.
    EXPECT_THROW(Campo("<v>x</v>", tcStrOrig, "v"), ERvdDFeException);
    EXPECT_THROW(Campo("<v>2019-13-05</v>", tcDat, "v"), rtl::EConvertError);
    EXPECT_THROW(Campo("<v>2019-03-05Txx:20:30</v>", tcDatHor, "v"), rtl::EConvertError);
    // The slash form of tcDatHor needs its time part: the same date followed by 10:20:30 is read
    // without trouble.
    EXPECT_THROW(Campo("<v>05/03/2019</v>", tcDatHor, "v"), rtl::EConvertError);
}

TEST(TLeitorTest, DecodeXmlEntitiesInOnePass)
{
    const struct {
        // In one pass, &amp;lt; turns into &lt; and stops there; a second pass would make it a
        // real angle bracket. Outer blanks are trimmed, while CDATA content is copied as it is and
        // only its wrapper goes.
        const char* in;
        const char* out;
    } casos[] = {
        {"&amp;amp;", "&amp;"},
        {"&lt;b&gt; &quot;x&quot;", "<b> \"x\""},
        {"&#x26;#x41;", "&#x41;"},             // what a reference yields is not read again
        {"&#x1F600;", "\U0001F600"},           // above the 16-bit range: one code point
        {"&#xZZ;", "ZZ"},                      // not hexadecimal: the digits themselves
        {"a&#x41", "aA"},                      // unterminated reference runs to the end
        {"P&#227;o &#38;#227;", "Pão &#227;"}, // decimal references too, read once
        {"&#128512;", "\U0001F600"},
        {"&#12a;", "12a"},         // not decimal: the digits themselves
        {"&#9999999;", "9999999"}, // past the last code point
        {"  &amp;  ", "&"},
        {"x <![CDATA[<&amp;>]]> y", "x <&amp;> y"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(DecodeXmlEntities(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
}

TEST(TLeitorTest, PosLastAndFileLoading)
{
    // Positions count from 1, so the match at index 3 is reported as 4, and 0 is free to mean not
    // found.
    EXPECT_EQ(TLeitor::PosLast("ab", "abxab"), 4);
    // Overlapping matches count: the last "aa" in "aaa" starts at position 2.
    EXPECT_EQ(TLeitor::PosLast("aa", "aaa"), 2);
    EXPECT_EQ(TLeitor::PosLast("z", "abc"), 0);

    QTemporaryDir dir;
    const QString caminho = dir.filePath("r.xml");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<a>\n<b>1</b>\n</a>\n");
    // Closing flushes the buffered bytes, so the reader below sees the whole file.
    f.close();
    TLeitor l;
    EXPECT_TRUE(l.CarregarArquivo(caminho));
    // Each line feed is loaded as CRLF. Text that must keep its exact bytes would be altered by
    // loading it this way.
    EXPECT_EQ(l.Arquivo, "<a>\r\n<b>1</b>\r\n</a>\r\n");
    EXPECT_THROW(l.CarregarArquivo(dir.filePath("falta.xml")), rtl::Exception);
}
