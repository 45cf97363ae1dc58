// The document filler on small .docx fixtures made here: the main part's paragraphs after the
// replacements, the header and every other part left as they were, the main part well formed
// (xmllint), and the refusals of files that are not documents.

#include "platform/win/DocxFiller.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <map>

namespace {

const char* kTypes = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                     "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
// Holds a placeholder that the test also replaces, so finding this part unchanged shows that the
// filler works on the main part alone.
const char* kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:hdr "
                      "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:p><w:r><w:t>"
                      "(NOME RAZAO)</w:t></w:r></w:p></w:hdr>";

// A main part of the paragraphs given, each a list of runs (a run of "|" starts a table cell).
QByteArray Document(const std::vector<std::vector<QString>>& paragraphs)
{
    QByteArray body;
    for (const auto& runs : paragraphs) {
        QByteArray p = "<w:p>";
        // Each string gets a run of its own, which is how a placeholder comes to be split. The
        // space attribute keeps end blanks, as in "Contratante: ".
        for (const QString& r : runs)
            p += "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">" + r.toHtmlEscaped().toUtf8() + "</w:t></w:r>";
        p += "</w:p>";
        // The "|" stays in the text, so the expected result begins with it too. The empty check
        // must come first, as front() needs at least one run.
        if (!runs.empty() && runs.front().startsWith("|")) p = "<w:tbl><w:tr><w:tc>" + p + "</w:tc></w:tr></w:tbl>";
        body += p;
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
           "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\" "
           "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" mc:Ignorable=\"w14\"><w:body>" +
           body + "</w:body></w:document>";
}

// Writes the parts as a new archive, replacing an existing file. libzip does not copy the buffers:
// it reads them during zip_close, so the map must live until then, and the result of zip_close
// tells whether the writing worked.
bool WriteZip(const QString& path, const std::map<QString, QByteArray>& parts)
{
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) return false;
    for (const auto& [name, data] : parts) {
        zip_source_t* s = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
        zip_file_add(z, name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
    }
    return zip_close(z) == 0;
}

// Loads the whole archive as name to content, so that two packages can be compared part by part. A
// file that cannot be opened gives an empty map, and a later at() on it throws and fails the test.
std::map<QString, QByteArray> ReadZip(const QString& path)
{
    std::map<QString, QByteArray> out;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    if (!z) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        // Sized to the uncompressed length, so one read takes the whole part.
        QByteArray data(qsizetype(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        out[QString::fromUtf8(st.name)] = data;
    }
    zip_close(z);
    return out;
}

// The text of each paragraph of a main part.
QStringList Paragraphs(const QByteArray& xml)
{
    QStringList out;
    // The lazy match ends at the nearest closing tag; a greedy one would merge all paragraphs into
    // one. "<w:p>" is matched without attributes, the way Document writes it.
    static const QRegularExpression p("<w:p>(.*?)</w:p>"), t("<w:t[^>]*>([^<]*)</w:t>");
    for (auto m = p.globalMatch(QString::fromUtf8(xml)); m.hasNext();) {
        QString text;
        const QString inner = m.next().captured(1);
        // The pieces are joined with nothing between them, so the result does not depend on how
        // the text is spread over runs.
        for (auto n = t.globalMatch(inner); n.hasNext();) text += n.next().captured(1);
        text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
        out << text;
    }
    return out;
}

} // namespace

TEST(DocxFiller, ReplacesAcrossRunsAndLeavesEveryOtherPartAsItWas)
{
    QTemporaryDir dir;
    const QString modelo = dir.filePath("Modelo.docx");
    // Kept as the expected content too: after the fill, the output is compared with this same map.
    const std::map<QString, QByteArray> parts = {
        {"[Content_Types].xml", kTypes},
        {"word/header1.xml", kHeader},
        {"word/document.xml", Document({
                                  {"Contratante: ", "(NOME ", "RAZ", "AO)", " fim"}, // split across runs
                                  {"|(CPF/CNPJ)"},                                   // in a table cell
                                  {"(nome razao) e (Nome Razao)"},                   // other case, repeated
                                  {"Valor: (VALOR MENSALIDADE)"},                    // brings in a later one
                                  {"Vazio:(EMAIL)."},                                // an empty value
                                  {"Obs: (OBS)"},                                    // &, < and quotes
                                  {"(SEM VALOR) fica"},                              // not a placeholder
                              })},
        {"docProps/core.xml", "<?xml version=\"1.0\"?><cp:coreProperties xmlns:cp=\"x\"/>"},
    };
    ASSERT_TRUE(WriteZip(modelo, parts));
    // The test relies on the pairs being applied in this order. "(VALOR MENSALIDADE)" first
    // becomes "150,00 (NOME RAZAO)", and the later name pair then turns that into "150,00 MARIA DA
    // SILVA".
    const std::vector<win::TDocxReplacement> pairs = {
        {"(VALOR MENSALIDADE)", "150,00 (NOME RAZAO)"},
        {"(OBS)", "A & B < C \"D\" 'E'"},
        {"(NOME RAZAO)", "MARIA DA SILVA"},
        {"(CPF/CNPJ)", "529.982.247-25"},
        {"(EMAIL)", ""},
    };
    const QString saida = dir.filePath("Modelo-alterado.docx");
    QString error;
    ASSERT_TRUE(win::FillDocx(modelo, saida, pairs, &error)) << error.toStdString();
    const auto got = ReadZip(saida);
    // Equal sizes together with the lookups by name below show that no part was added or lost.
    ASSERT_EQ(got.size(), parts.size());
    for (const auto& [name, data] : parts) {
        if (name != "word/document.xml") { EXPECT_EQ(got.at(name), data) << name.toStdString(); }
    }
    // Placeholders match whatever their case, while the value goes in exactly as given: "(nome
    // razao)" also becomes "MARIA DA SILVA". The markup characters of the OBS value must come back
    // as the same text after escaping.
    EXPECT_EQ(Paragraphs(got.at("word/document.xml")),
              QStringList({"Contratante: MARIA DA SILVA fim", "|529.982.247-25", "MARIA DA SILVA e MARIA DA SILVA",
                           "Valor: 150,00 MARIA DA SILVA", "Vazio:.", "Obs: A & B < C \"D\" 'E'", "(SEM VALOR) fica"}));
    // The first run's formatting carries the value; the declarations of the part stay.
    EXPECT_TRUE(got.at("word/document.xml").contains("mc:Ignorable=\"w14\""));
    EXPECT_TRUE(got.at("word/document.xml").contains("xmlns:w14="));
    QFile main(dir.filePath("document.xml"));
    ASSERT_TRUE(main.open(QIODevice::WriteOnly));
    main.write(got.at("word/document.xml"));
    // Closed before the check so that the bytes are on disk when the other process reads them.
    main.close();
    // xmllint must be installed: execute returns a negative number when the program cannot be
    // started, and the test fails.
    EXPECT_EQ(QProcess::execute("xmllint", {"--noout", main.fileName()}), 0);
    // A second fill replaces the file of that name.
    ASSERT_TRUE(win::FillDocx(modelo, saida, {}, &error)) << error.toStdString();
    EXPECT_EQ(Paragraphs(ReadZip(saida).at("word/document.xml")).first(), "Contratante: (NOME RAZAO) fim");
}

TEST(DocxFiller, FilesThatAreNotDocumentsAreRefusedAndLeaveNothing)
{
    QTemporaryDir dir;
    // The fixtures fail at different depths: not an archive at all, an archive with broken XML,
    // and one without a main part. "falta.docx" is deliberately never made.
    QFile texto(dir.filePath("texto.docx"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("não é um zip");
    texto.close();
    ASSERT_TRUE(WriteZip(dir.filePath("quebrado.docx"),
                         {{"[Content_Types].xml", kTypes}, {"word/document.xml", "<w:document><w:body>"}}));
    ASSERT_TRUE(WriteZip(dir.filePath("semtexto.docx"), {{"[Content_Types].xml", kTypes}}));
    // This XML is well formed, but it brings in a local file through an entity declared in its
    // DOCTYPE. The filler is expected to refuse it with the same message as damaged text, not to
    // expand it.
    ASSERT_TRUE(WriteZip(dir.filePath("entidade.docx"),
                         {{"word/document.xml", "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY x SYSTEM "
                                                "\"file:///etc/passwd\">]><d>&x;</d>"}}));
    struct TCase {
        const char* File;
        const char* Message;
    } cases[] = {
        {"falta.docx", "Arquivo do modelo não encontrado"},
        {"texto.docx", "O arquivo texto.docx não é um documento do Word (.docx)."},
        {"quebrado.docx", "O texto do documento quebrado.docx está danificado"},
        {"semtexto.docx", "O arquivo semtexto.docx não é um documento do Word (.docx)."},
        {"entidade.docx", "O texto do documento entidade.docx está danificado"},
    };
    for (const TCase& c : cases) {
        QString error;
        // Each case has its own output name, so a file left by one case cannot affect the check of
        // another.
        const QString out = dir.filePath(QString(c.File) + "-saida.docx");
        EXPECT_FALSE(win::FillDocx(dir.filePath(c.File), out, {{"a", "b"}}, &error)) << c.File;
        // Only part of the message is compared; fromUtf8 is needed for its accented letters.
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.Message))) << error.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << c.File;
    }
    // An output folder that cannot be written to (a file stands in its place).
    ASSERT_TRUE(WriteZip(dir.filePath("ok.docx"), {{"word/document.xml", Document({{"x"}})}}));
    // A plain file where the folder should be makes the write fail for any user, which removing
    // permissions would not do for root.
    QFile blocker(dir.filePath("pasta"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    EXPECT_FALSE(win::FillDocx(dir.filePath("ok.docx"), dir.filePath("pasta/ok-alterado.docx"), {}, &error));
    EXPECT_TRUE(error.startsWith("Não foi possível gravar o contrato em ")) << error.toStdString();
}
