/*
 * Checks the exact text, alerts and files that TGerador produces as fields and groups are written.
 * A wGrupo call opens a group and one with a leading slash closes it; in between, wCampo formats a
 * value by its kind, appends it to the output and records size or content problems in
 * ListaDeAlertas without stopping. Output, alerts and the path of open groups build up inside the
 * object, so tests take a new generator wherever they need a clean state. Options act on the calls
 * made after they are set. NormalizeXmlText and FormatDecimalHalfUp are also called directly, to
 * pin down escaping and rounding on their own.
 */
#include "fiscal/core/xml/dfeGerador.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dfe;

namespace {

// One row of the table below. The rows are brace-initialised by position, so a member that is
// added or moved here shifts the meaning of every row.
struct FieldCase {
    const char* name;
    TdfeTipoCampo kind;
    // min and max bound the size of the written value, and occ is 0 for an optional field and 1
    // for a mandatory one. An empty mandatory value raises the missing-value alert only when min
    // is above 0: with min 0 the element is written empty and no alert follows.
    int min, max, occ;
    QVariant value;
    QChar decimalChar;
    bool suprimir;
    bool parse;
    QString xml;
    QString alert; // message part of the alert, empty for none
};

// Builds the full alert for a field written outside any group. The path between "TAG:" and " ID:"
// is then empty, which is why a single space follows the colon.
QString AlertLine(const QString& msg) { return "TAG: ID:X01/v(Desc) - " + msg + "."; }

} // namespace

TEST(TGeradorTest, wCampoFormatsAndChecksEachKind)
{
    // A TDateTime counts days, with the time of day as the fraction, so adding the two parts gives
    // one moment that the date kinds and the time kinds can each format in their own way.
    const rtl::TDateTime date = rtl::EncodeDate(2019, 3, 15) + rtl::EncodeTime(10, 20, 30, 0);
    // Numeric padding counts digits and not the separator: 1.5 with min 6 becomes 0001.50, six
    // digits and a point. Integer padding goes to the left of the sign, which counts as a
    // character, so -5 with min 4 becomes 00-5. Text that is not a number is written as zero
    // without an alert. An optional zero is left out for numbers and dates, yet an optional false
    // is still written. Values that are too long or too short are written whole, and the alert is
    // the only sign of it.
    const FieldCase cases[] = {
        {"de2 mandatory zero", tcDe2, 1, 15, 1, 0.0, '.', false, true, "<v>0.00</v>", ""},
        {"de2 optional zero", tcDe2, 1, 15, 0, 0.0, '.', false, true, "", ""},
        {"de2 suppressed whole", tcDe2, 1, 15, 1, 10.0, '.', true, true, "<v>10</v>", ""},
        {"de2 suppressed fraction", tcDe2, 1, 15, 1, 10.5, '.', true, true, "<v>10.50</v>", ""},
        {"de4 point", tcDe4, 1, 15, 1, 1.23456, '.', false, true, "<v>1.2346</v>", ""},
        {"de4 comma", tcDe4, 1, 15, 1, 1.23456, ',', false, true, "<v>1,2346</v>", ""},
        {"de2 stored below tie", tcDe2, 1, 15, 1, 2.675, '.', false, true, "<v>2.67</v>", ""},
        {"de2 stored below tie 1.005", tcDe2, 1, 15, 1, 1.005, '.', false, true, "<v>1.00</v>", ""},
        {"de2 exact tie away from zero", tcDe2, 1, 15, 1, 0.125, '.', false, true, "<v>0.13</v>", ""},
        {"de2 negative exact tie", tcDe2, 1, 15, 1, -0.125, '.', false, true, "<v>-0.13</v>", ""},
        {"de2 rounds up with carry", tcDe2, 1, 15, 1, 9.999, '.', false, true, "<v>10.00</v>", ""},
        {"de2 tiny negative is zero", tcDe2, 1, 15, 1, -0.001, '.', false, true, "<v>0.00</v>", ""},
        {"de3 real as text", tcDe3, 1, 15, 1, "1,5", '.', false, true, "<v>1.500</v>", ""},
        {"de2 min pads with zeros", tcDe2, 6, 15, 1, 1.5, '.', false, true, "<v>0001.50</v>", ""},
        {"de10", tcDe10, 1, 20, 1, 0.1, '.', false, true, "<v>0.1000000000</v>", ""},
        {"de6 letters", tcDe6, 1, 15, 1, "abc", '.', false, true, "<v>0.000000</v>", ""},
        {"de2 too long", tcDe2, 1, 4, 1, 123.0, '.', false, true, "<v>123.00</v>",
         "Tamanho maior que o máximo permitido [123]"},
        {"int padded to min", tcInt, 8, 8, 1, 123, '.', false, true, "<v>00000123</v>", ""},
        {"int letters", tcInt, 1, 9, 1, "12a", '.', false, true, "<v>0</v>", ""},
        {"int optional zero", tcInt, 1, 9, 0, 0, '.', false, true, "", ""},
        {"int from text", tcInt, 2, 9, 1, " 7 ", '.', false, true, "<v>07</v>", ""},
        {"str short", tcStr, 2, 60, 1, "A", '.', false, true, "<v>A</v>", "Tamanho menor que o mínimo permitido [A]"},
        {"str long written whole", tcStr, 1, 3, 1, "ABCD", '.', false, true, "<v>ABCD</v>",
         "Tamanho maior que o máximo permitido [ABCD]"},
        {"str mandatory empty", tcStr, 1, 60, 1, "  ", '.', false, true, "<v/>", "Nenhum valor informado"},
        {"str optional empty", tcStr, 1, 60, 0, "", '.', false, true, "", ""},
        {"str mandatory empty min 0", tcStr, 0, 60, 1, "", '.', false, true, "<v/>", ""},
        {"strorig not parsed", tcStrOrig, 0, 60, 1, " a  b ", '.', false, false, "<v> a  b </v>", ""},
        {"numstr padded", tcNumStr, 5, 5, 1, "12", '.', false, true, "<v>00012</v>", ""},
        {"numstr empty", tcNumStr, 5, 5, 1, "", '.', false, true, "<v/>", "Nenhum valor informado"},
        {"esp digits", tcEsp, 1, 14, 1, "0123", '.', false, true, "<v>0123</v>", ""},
        {"esp letters", tcEsp, 1, 14, 1, "12a", '.', false, true, "<v>12a</v>", "Conteúdo inválido"},
        {"dat", tcDat, 10, 10, 1, date, '.', false, true, "<v>2019-03-15</v>", ""},
        {"dat zero mandatory", tcDat, 10, 10, 1, 0.0, '.', false, true, "<v/>", "Nenhum valor informado"},
        {"dat zero optional", tcDat, 10, 10, 0, 0.0, '.', false, true, "", ""},
        {"dat from QDate", tcDat, 10, 10, 1, QDate(2020, 2, 29), '.', false, true, "<v>2020-02-29</v>", ""},
        {"dathor", tcDatHor, 19, 19, 1, date, '.', false, true, "<v>2019-03-15T10:20:30</v>", ""},
        {"datcfe", tcDatCFe, 8, 8, 1, date, '.', false, true, "<v>20190315</v>", ""},
        {"datvcto", tcDatVcto, 10, 10, 1, date, '.', false, true, "<v>15/03/2019</v>", ""},
        {"hor", tcHor, 8, 8, 1, date, '.', false, true, "<v>10:20:30</v>", ""},
        {"hor midnight", tcHor, 0, 8, 1, rtl::EncodeDate(2019, 3, 15), '.', false, true, "<v/>", ""},
        {"horcfe", tcHorCFe, 6, 6, 1, date, '.', false, true, "<v>102030</v>", ""},
        {"boolstr", tcBoolStr, 4, 5, 1, true, '.', false, true, "<v>true</v>", ""},
        {"boolstr false", tcBoolStr, 4, 5, 0, false, '.', false, true, "<v>false</v>", ""},
        {"dathorcfe", tcDatHorCFe, 0, 20, 1, date, '.', false, true, "<v></v>", ""},
        {"str accented kept", tcStrOrig, 0, 60, 1, "Pão de açúcar €", '.', false, false, "<v>Pão de açúcar €</v>", ""},
        {"str accented folded", tcStr, 0, 60, 1, " Pão & açúcar ", '.', false, true, "<v>Pao &amp; acucar</v>", ""},
        {"de2 beyond 128 bits", tcDe2, 1, 40, 1, 1e20, '.', false, true, "<v>100000000000000000000.00</v>", ""},
        {"de2 other separator", tcDe2, 1, 15, 1, 1.5, QChar(0x066B), false, false, "<v>1\u066B50</v>", ""},
        {"int negative padded", tcInt, 4, 9, 1, -5, '.', false, true, "<v>00-5</v>", ""},
    };
    // The UTF-8 output gives the same document as the UTF-16 text, byte for byte, with the same alerts.
    for (const auto& c : cases) {
        // Both encodings run from the same row, so a formatting change made for only one of the
        // two outputs fails here under a trace that names the row and the encoding.
        for (const bool utf8 : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (utf8 ? " (UTF-8)" : " (UTF-16)"));
            // Made inside the loop because text and alerts accumulate in the object; a shared one
            // would carry the result of one row into the next.
            TGerador g;
            g.Opcoes.SaidaUTF8 = utf8;
            // Affects only what is written. The row that passes the text "1,5" keeps the point
            // here and still comes out as 1.500, so a comma in the input is read whatever this
            // option holds.
            g.Opcoes.DecimalChar = c.decimalChar;
            g.Opcoes.SuprimirDecimais = c.suprimir;
            g.wCampo(c.kind, "X01", "v", c.min, c.max, c.occ, c.value, "Desc", c.parse);
            if (utf8) {
                // toStdString encodes the expected text as UTF-8, so this compares bytes.
                EXPECT_EQ(g.ArquivoUTF8, c.xml.toStdString());
                // Only one of the two buffers may be filled. Code that reads ArquivoFormatoXML
                // while SaidaUTF8 is on gets an empty text.
                EXPECT_TRUE(g.ArquivoFormatoXML.isEmpty());
            } else {
                EXPECT_EQ(g.ArquivoFormatoXML, c.xml);
            }
            if (c.alert.isEmpty()) {
                EXPECT_TRUE(g.ListaDeAlertas.isEmpty()) << g.ListaDeAlertas.join("|").toStdString();
            } else {
                // The whole list is compared, so a second, unexpected alert fails the row just as
                // a wrong text does.
                EXPECT_EQ(g.ListaDeAlertas, QStringList{AlertLine(c.alert)});
            }
        }
    }
}

TEST(TGeradorTest, HalfUpRoundingOfTheStoredValueAtEveryScale)
{
    // The exact value of the double decides, in the 128-bit path and past it.
    const struct {
        // The literal is already rounded to binary when it arrives here. 2.675 is stored slightly
        // below the tie and gives 2.67, while 0.125 is stored exactly and goes up to 0.13. Scaling
        // the value in floating point first could turn the former into a false tie.
        double v;
        // With 0 places an exact tie still moves away from zero, so -2.5 gives -3. A negative
        // value that rounds to nothing loses its sign: -0.0049 at 2 places is 0.00, not -0.00.
        int casas;
        const char* texto;
    } casos[] = {
        {0.125, 2, "0.13"},
        {2.675, 2, "2.67"},
        {1.0000000005, 9, "1.000000001"},
        {0.1, 10, "0.1000000000"},
        {-0.0049, 2, "0.00"},
        {-2.5, 0, "-3"},
        {123456789012.345, 2, "123456789012.35"},
        {999999999999999.9, 1, "999999999999999.9"},
        {5e-324, 4, "0.0000"},
        {1e20, 2, "100000000000000000000.00"},
        {0.5, 20, "0.50000000000000000000"},
    };
    for (const auto& c : casos) EXPECT_EQ(FormatDecimalHalfUp(c.v, c.casas), QString::fromLatin1(c.texto)) << c.v;
    // The separator is the only thing the third argument changes; no thousands separator is put
    // in.
    EXPECT_EQ(FormatDecimalHalfUp(-1234.5, 2, QLatin1Char(',')), "-1234,50");
    // Without decimal places the separator is left out, even though one is given.
    EXPECT_EQ(FormatDecimalHalfUp(7, 0, QLatin1Char(',')), "7");
}

TEST(TGeradorTest, MissingMandatoryFieldAlertCarriesGroupPath)
{
    TGerador g;
    g.wGrupo("NFe");
    g.wGrupo("infNFe");
    g.wGrupo("emit");
    // The alert takes the path as it stands at the moment of the call, so all three groups have to
    // be open by now.
    g.wCampo(tcStr, "C03", "xNome", 2, 60, 1, "", "Razão Social");
    ASSERT_EQ(g.ListaDeAlertas.size(), 1);
    EXPECT_EQ(g.ListaDeAlertas[0], "TAG:<NFe><infNFe><emit> ID:C03/xNome(Razão Social) - Nenhum valor informado.");
    // The leading slash takes the group off the path as well as writing the closing tag.
    g.wGrupo("/emit");
    EXPECT_EQ(g.TagNivel(), "<NFe><infNFe>");
}

TEST(TGeradorTest, LevelPathIgnoresListedGroupsAndCutsDetails)
{
    TGerador g;
    // Each entry between bars is a group's text up to its first equals sign: "infNFe versao"
    // covers the group opened below with versao="4.00" and an Id. A group opened with its
    // attributes in another order would need its own entry.
    g.SetIgnorarTagNivel("|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|");
    g.wGrupo("?xml version=\"1.0\" encoding=\"UTF-8\"?", "", false);
    g.wGrupo("NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    g.wGrupo("infNFe versao=\"4.00\" Id=\"NFe1\"");
    // This group is not on the list, so it joins the path with its attribute included, and an
    // alert can tell which item it belongs to.
    g.wGrupo("det nItem=\"1\"");
    g.wGrupo("prod");
    EXPECT_EQ(g.TagNivel(), "<det nItem=\"1\"><prod>");
    g.wGrupo("/prod");
    // The path entry carries nItem while the closing tag does not, yet the entry goes away.
    // Another group with attributes, such as the Rps one in NewDocumentClearsTheLevelPath, stays
    // on the path after its closing tag.
    g.wGrupo("/det");
    EXPECT_EQ(g.TagNivel(), "");
    g.wGrupo("total");
    // "x" cannot be read as a number and becomes 0.00. For a mandatory decimal field zero counts
    // as a value, so neither a content alert nor a missing-value alert appears.
    g.wCampo(tcDe2, "W04", "vBC", 1, 15, 1, "x", "Base");
    EXPECT_TRUE(g.ListaDeAlertas.isEmpty());
    // Three characters against a maximum of 2 raise the alert, whose path shows total alone
    // because the groups before it were ignored or closed.
    g.wCampo(tcStr, "W05", "vX", 1, 2, 1, "abc", "Texto");
    EXPECT_EQ(g.ListaDeAlertas.value(0), "TAG:<total> ID:W05/vX(Texto) - Tamanho maior que o máximo permitido [abc].");
}

// A closing group takes the first open group of its name out of the path, not the last; a tag
// holding '<' or '>' matches on the path's text, across groups.
TEST(TGeradorTest, LevelPathClosesFirstMatchingGroup)
{
    TGerador g;
    g.wGrupo("a");
    g.wGrupo("b");
    g.wGrupo("a");
    // The path is <a><b><a> before this call. Taking out the first <a> leaves <b><a>; taking out
    // the last one would leave <a><b>.
    g.wGrupo("/a");
    EXPECT_EQ(g.TagNivel(), "<b><a>");
    g.wGrupo("x");
    g.wGrupo("y");
    // Put between angle brackets, this text reads <x><y>, which is the end of <b><a><x><y>, so a
    // single call removes both groups.
    g.wGrupo("/x><y");
    EXPECT_EQ(g.TagNivel(), "<b><a>");
    g.wGrupo("/a");
    // Overlong on purpose, so that the alert prints the path left after the last closing.
    g.wCampo(tcStr, "Z01", "vX", 1, 2, 1, "abc", "Texto");
    EXPECT_EQ(g.ListaDeAlertas.value(0), "TAG:<b> ID:Z01/vX(Texto) - Tamanho maior que o máximo permitido [abc].");
}

// An optional field left empty writes nothing, but still raises the size alert when even its
// empty form ("000.00", "0000") is beyond the maximum.
TEST(TGeradorTest, EmptyOptionalFieldWritesNothingUnlessOutOfBounds)
{
    TGerador g;
    // Zero counts as empty for an optional number, just as blank text does in the next call.
    g.wCampo(tcDe2, "A1", "vA", 0, 15, 0, 0.0, "A");
    g.wCampo(tcStr, "A2", "xA", 1, 60, 0, QStringLiteral("  "), "A");
    g.wCampo(tcInt, "A3", "nA", 1, 3, 0, 0, "A");
    EXPECT_TRUE(g.ListaDeAlertas.isEmpty());
    // min is above max so that the padded zero alone breaks the limit: "000.00" has five digits
    // against a maximum of 3. The alert ends without a bracketed value.
    g.wCampo(tcDe2, "A4", "vB", 5, 3, 0, 0.0, "B");
    g.wCampo(tcInt, "A5", "nB", 4, 2, 0, 0, "B");
    EXPECT_EQ(g.ListaDeAlertas, QStringList({"TAG: ID:A4/vB(B) - Tamanho maior que o máximo permitido.",
                                             "TAG: ID:A5/nB(B) - Tamanho maior que o máximo permitido."}));
    // None of the five calls wrote anything, including the two that raised an alert.
    EXPECT_TRUE(g.ArquivoFormatoXML.isEmpty());
}

TEST(TGeradorTest, TextNormalisation)
{
    // The second argument trims the text and joins runs of spaces, the third folds accented
    // letters to plain ones. Escaping does not depend on either, as the next line shows with both
    // off.
    EXPECT_EQ(NormalizeXmlText("Ação & <b>  fim", true, true), "Acao &amp; &lt;b&gt; fim");
    EXPECT_EQ(NormalizeXmlText("Ação & <b>  fim", false, false), "Ação &amp; &lt;b&gt;  fim");
    // A carriage return followed by a line feed counts as one break and gives one semicolon, not
    // two; either of them alone gives one as well.
    EXPECT_EQ(NormalizeXmlText("linha1\r\nlinha2\nlinha3\rfim", true, true), "linha1;linha2;linha3;fim");
    // The input is taken as plain text, so an entity that is already escaped gets escaped again.
    // Callers must pass raw values.
    EXPECT_EQ(NormalizeXmlText("a\tb \"c\" 'd' &amp;", true, true), "a b &quot;c&quot; &#39;d&#39; &amp;amp;");

    // Texts that need none of the steps come back as they are; one character more takes the long way.
    const struct {
        // The rows with a control character split the literal after \x01 because a hexadecimal
        // escape takes in every hex digit that follows it: "\x01b" would be the single character
        // 0x1B.
        const char* texto;
        // acentos also decides what happens to a control character: \x01 becomes a space with
        // folding on and is dropped with it off.
        bool espacos, acentos;
        const char* esperado;
    } casos[] = {
        {"SEM GTIN", true, true, "SEM GTIN"},
        {"a~b!", true, true, "a~b!"},
        {" a", true, true, "a"},
        {"a ", true, true, "a"},
        {"a  b", true, true, "a b"},
        {"a  b", false, true, "a  b"},
        {"a'b", true, true, "a&#39;b"},
        {"a\"b", true, true, "a&quot;b"},
        {"a>b", true, true, "a&gt;b"},
        {"a\x01"
         "b",
         true, true, "a b"},
        {"a\x01"
         "b",
         true, false, "ab"},
        {"a\x7f"
         "b",
         true, true, "a b"},
        {"", true, true, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NormalizeXmlText(QString::fromUtf8(c.texto), c.espacos, c.acentos), QString::fromUtf8(c.esperado))
            << c.texto;

    TGerador g;
    // The call leaves out the last arguments, which shows that normalisation is on by default: the
    // double space, the accent and the line break are all changed.
    g.wCampo(tcStr, "X", "obs", 1, 60, 1, "São  Paulo\nSP");
    EXPECT_EQ(g.ArquivoFormatoXML, "<obs>Sao Paulo;SP</obs>");
}

TEST(TGeradorTest, IndentedOutputAndEmptyElementForms)
{
    for (const bool utf8 : {false, true}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "UTF-16");
        // Picks the buffer that the chosen option fills and brings it back to a QString, so one
        // expected text serves both encodings.
        auto escrito = [utf8](const TGerador& g) {
            return utf8 ? QString::fromStdString(g.ArquivoUTF8) : g.ArquivoFormatoXML;
        };
        TGerador g;
        g.Opcoes.SaidaUTF8 = utf8;
        g.Opcoes.IdentarXML = true;
        g.Opcoes.TamanhoIdentacao = 2;
        g.wGrupo("a");
        g.wCampo(tcStr, "", "b", 0, 5, 1, "x");
        g.wCampo(tcStr, "", "c", 0, 5, 1, "", "", true, "k=\"1\"");
        // Takes effect from the next field on: c is already written in the short form, and only d
        // gets a start and an end tag.
        g.Opcoes.TagVaziaNoFormatoResumido = false;
        g.wCampo(tcStr, "", "d", 0, 5, 1, "");
        // wTexto adds the text as it stands, without escaping, indentation or a line break. That
        // is why the closing tag of a follows on the same line.
        g.wTexto("<ç/>");
        g.wGrupo("/a");
        EXPECT_EQ(escrito(g), "<a>\r\n  <b>x</b>\r\n  <c/>\r\n  <d></d>\r\n<ç/></a>\r\n");
        // The level is a running counter kept in the options. If closing a group did not bring it
        // back down, whatever is written next would start indented.
        EXPECT_EQ(g.Opcoes.NivelIdentacao, 0);

        TGerador flat;
        flat.Opcoes.SaidaUTF8 = utf8;
        // Blanks around the attribute text are dropped and exactly one space separates it from the
        // tag name, so callers may pass it with or without padding.
        flat.wCampo(tcStr, "", "c", 0, 5, 1, "", "", true, " k=\"1\" ");
        flat.wCampo(tcStr, "", "e", 0, 5, 1, "y", "", true, "k=\"2\"");
        EXPECT_EQ(escrito(flat), "<c k=\"1\"/><e k=\"2\">y</e>");
    }
}

TEST(TGeradorTest, CnpjCpfFields)
{
    TGerador g;
    // Punctuation is stripped first, and the number of digits left then picks the element: 11 give
    // a CPF, and the 14 in the last case give a CNPJ.
    g.wCampoCNPJCPF("C02", "C02a", "111.444.777-35");
    EXPECT_EQ(g.ArquivoFormatoXML, "<CPF>11144477735</CPF>");
    EXPECT_TRUE(g.ListaDeAlertas.isEmpty());

    TGerador vazio;
    // With both flags on, an empty document number is filled up to 14 zeros and written as a CNPJ.
    vazio.wCampoCNPJCPF("C02", "C02a", "", true, true);
    EXPECT_EQ(vazio.ArquivoFormatoXML, "<CNPJ>00000000000000</CNPJ>");

    TGerador curto;
    // Five digits fit neither form. The value is still written, as an unpadded CPF, and two alerts
    // follow: one under the CPF field's own ID and one under the combined C02-C02a ID.
    curto.wCampoCNPJCPF("C02", "C02a", "12345", true, false);
    EXPECT_EQ(curto.ArquivoFormatoXML, "<CPF>12345</CPF>");
    EXPECT_EQ(curto.ListaDeAlertas, (QStringList{"TAG: ID:C02a/CPF(CPF) - Conteúdo inválido.",
                                                 "TAG: ID:C02-C02a/CNPJ-CPF(CNPJ/CPF) - Conteúdo inválido."}));

    TGerador cnpj;
    cnpj.wCampoCNPJCPF("C02", "C02a", "11.222.333/0001-81");
    EXPECT_EQ(cnpj.ArquivoFormatoXML, "<CNPJ>11222333000181</CNPJ>");
    EXPECT_TRUE(cnpj.ListaDeAlertas.isEmpty());
}

TEST(TGeradorTest, CnpjOfBrazilAndAbroad)
{
    TGerador obrig;
    // One call gives three alerts in this order: invalid, missing, then invalid again. The list
    // keeps repeats, so its size is not the number of faulty fields.
    obrig.wCampoCNPJ("E02", "", 1058, true);
    EXPECT_EQ(obrig.ArquivoFormatoXML, "<CNPJ/>");
    EXPECT_EQ(obrig.ListaDeAlertas, (QStringList{"TAG: ID:E02/CNPJ(CNPJ(MF)) - Conteúdo inválido.",
                                                 "TAG: ID:E02/CNPJ(CNPJ(MF)) - Nenhum valor informado.",
                                                 "TAG: ID:E02/CNPJ(CNPJ(MF)) - Conteúdo inválido."}));

    TGerador opcional;
    // Making the field optional removes the element from the output, but two alerts are still
    // recorded.
    opcional.wCampoCNPJ("E02", "", 1058, false);
    EXPECT_EQ(opcional.ArquivoFormatoXML, "");
    EXPECT_EQ(opcional.ListaDeAlertas.size(), 2);

    TGerador exterior;
    // With 2496 as the country argument the given "123" is dropped: the element is written empty
    // and nothing is checked.
    exterior.wCampoCNPJ("E02", "123", 2496, true);
    EXPECT_EQ(exterior.ArquivoFormatoXML, "<CNPJ/>");
    EXPECT_TRUE(exterior.ListaDeAlertas.isEmpty());
}

TEST(TGeradorTest, ValidateOnlyAndEmptyAlerts)
{
    TGerador g;
    // Suppresses output only. Groups and fields still go through the same checks, so the missing
    // value below is reported as usual.
    g.Opcoes.SomenteValidar = true;
    g.wGrupo("emit");
    g.wCampo(tcStr, "C03", "xNome", 2, 60, 1, "");
    g.wGrupo("/emit");
    EXPECT_EQ(g.ArquivoFormatoXML, "");
    EXPECT_EQ(g.ListaDeAlertas.size(), 1);
    // The message is blank, so no alert is added and the count stays at one.
    g.wAlerta("X", "t", "d", "  ");
    EXPECT_EQ(g.ListaDeAlertas.size(), 1);
}

TEST(TGeradorTest, UnreadableDateRaisesToCaller)
{
    TGerador g;
    // Dates differ from numbers here: unreadable number text is written as zero, whereas
    // unreadable date text raises an exception that the caller has to handle.
    EXPECT_THROW(g.wCampo(tcDat, "B09", "dhEmi", 10, 10, 1, "not a date"), rtl::EConvertError);
}

TEST(TGeradorTest, NfseVariantsPutPrefix)
{
    TGerador g;
    g.Prefixo = "rgm:";
    g.wGrupoNFSe("Rps");
    g.wCampoNFSe(tcInt, "", "Numero", 1, 15, 1, 5);
    // In a closing tag the prefix goes after the slash, giving </rgm:Rps>.
    g.wGrupoNFSe("/Rps");
    EXPECT_EQ(g.ArquivoFormatoXML, "<rgm:Rps><rgm:Numero>5</rgm:Numero></rgm:Rps>");
}

TEST(TGeradorTest, SecretValuesAreWrittenButNeverShownInAlerts)
{
    TGerador g;
    g.Prefixo = "ns1:";
    // The value has 12 characters against a maximum of 6. The output still needs it in full, with
    // the ampersand escaped, while the alert shows *** in its place. The alert names the field
    // with its prefix.
    g.wCampoNFSe(tcStr, "A1", "Senha", 1, 6, 1, TSegredo{"s3nh4-longa&"});
    g.wCampo(tcStr, "A2", "Chave", 8, 20, 1, TSegredo{"abc"});
    // The missing-value alert quotes no value, so there is nothing to mask.
    g.wCampo(tcStr, "A3", "Token", 1, 20, 1, TSegredo{""});
    g.wCampo(tcStr, "A4", "Frase", 1, 3, 1, QString("aberta"));
    EXPECT_EQ(g.ArquivoFormatoXML,
              "<ns1:Senha>s3nh4-longa&amp;</ns1:Senha><Chave>abc</Chave><Token/><Frase>aberta</Frase>");
    // This must stop the test when it fails, because the lines below index the list.
    ASSERT_EQ(g.ListaDeAlertas.size(), 4);
    EXPECT_EQ(g.ListaDeAlertas[0], "TAG: ID:A1/ns1:Senha() - Tamanho maior que o máximo permitido [***].");
    EXPECT_EQ(g.ListaDeAlertas[1], "TAG: ID:A2/Chave() - Tamanho menor que o mínimo permitido [***].");
    EXPECT_EQ(g.ListaDeAlertas[2], "TAG: ID:A3/Token() - Nenhum valor informado.");
    // An unmarked value still shows itself.
    EXPECT_EQ(g.ListaDeAlertas[3], "TAG: ID:A4/Frase() - Tamanho maior que o máximo permitido [aberta].");
    EXPECT_FALSE(g.ListaDeAlertas.join("").contains("s3nh4"));
}

// A group with attributes stays on the path after its closing tag, until a new document starts.
TEST(TGeradorTest, NewDocumentClearsTheLevelPath)
{
    TGerador g;
    g.wGrupo("Rps xmlns=\"urn:x\"");
    // The stored entry includes the xmlns text, so a plain Rps does not match it and remains.
    g.wGrupo("/Rps");
    EXPECT_EQ(g.TagNivel(), "<Rps xmlns=\"urn:x\">");
    g.LimparNiveis();
    EXPECT_EQ(g.TagNivel(), "");
    g.wGrupo("a");
    EXPECT_EQ(g.TagNivel(), "<a>");
}

TEST(TGeradorTest, TxtRendering)
{
    // Marks where a field name ends in the layout lines. It stands for the value's slot and must
    // not be left in the finished text.
    const QChar t(0xA8);
    TGerador g;
    g.LayoutArquivoTXT = QStringList{QString("<A01>  A|VERSAO%1|^ID^").arg(t),
                                     QString("<B01>  B20A|CUF%1|CNF%1").arg(t), QString("<C01>  C|XNOME%1").arg(t)};
    // The second argument selects the layout line that starts with <A01>, and the versao attribute
    // fills the VERSAO slot of that record.
    g.wGrupo("infNFe versao=\"4.00\" Id=\"NFe1\"", "A01");
    g.wGrupo("ide", "B01");
    // The field finds its slot by name regardless of letter case: cUF fills CUF.
    g.wCampo(tcInt, "B02", "cUF", 2, 2, 1, 35);
    g.wGrupo("/ide");
    g.wGrupo("emit", "C01");
    g.wGrupo("/emit");
    // The finishing step puts the given key in place of ^ID^ and clears unfilled slots, so the
    // missing CNF leaves only its bar. The C record, whose single field never got a value, does
    // not appear.
    g.gtAjustarRegistros("NFe35190311222333000181550010000001231246813571");
    EXPECT_EQ(g.ArquivoFormatoTXT, "A|4.00|NFe35190311222333000181550010000001231246813571\r\nB20a|35|");

    // A record that repeats a field name leaves no field marker behind.
    TGerador r;
    r.LayoutArquivoTXT = QStringList{QString("<D01>  D|VAL%1|VAL%1|OBS%1").arg(t)};
    r.wGrupo("d", "D01");
    // Only OBS is filled; both VAL slots must come out empty, which gives D|||x.
    r.wCampo(tcStr, "D02", "obs", 0, 9, 1, "x");
    r.gtAjustarRegistros("");
    EXPECT_EQ(r.ArquivoFormatoTXT, "D|||x");
}

TEST(TGeradorTest, SaveFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TGerador g;
    g.Opcoes.IdentarXML = true;
    g.wGrupo("a");
    // Folding applies here too, so the file holds a plain c.
    g.wCampo(tcStr, "", "b", 0, 5, 1, "ç");
    g.wGrupo("/a");
    const QString path = dir.filePath("x.xml");
    EXPECT_TRUE(g.SalvarArquivo(path));
    QFile f(path);
    // Opened without text mode, so the CRLF line ends are compared exactly as stored. The three
    // spaces before b are the default indentation.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<a>\r\n   <b>c</b>\r\n</a>\r\n"));
    // A path that cannot be written raises an exception, so callers cannot rely on a false result
    // alone.
    EXPECT_THROW(g.SalvarArquivo(dir.filePath("missing/x.xml")), rtl::Exception);
}
