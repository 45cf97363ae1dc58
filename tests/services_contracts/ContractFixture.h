/*
 * Gives each contract test its own surroundings and the means to look at the result. SetUp points
 * MIRAV_HOME at a temporary folder, creates the database, adds users 61 and 62 and swaps the
 * desktop opener for one that just records; TearDown undoes this. A test stores a template with
 * Template(), which writes the .docx through WriteDocx and returns the row's id, runs the code in
 * question, then reads the outcome with DocxText and Value. The opener appends to opened_ and
 * answers openerAnswers_, so a test can play a desktop that has no fitting application.
 */
#pragma once
// A real test database per test with a customer and users, a private data root, .docx templates
// made here, the produced documents read back, and a recording stand-in for the desktop's handler.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Testing.h"
#include "platform/win/Shell.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <map>
#include <memory>

// Stands in the global namespace, where QString lives, so that GoogleTest finds it by
// argument-dependent lookup and prints readable text on a failure.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace contracttest {

// A template whose main part holds one paragraph per entry (each a list of runs).
inline bool WriteDocx(const QString& path, const std::vector<QStringList>& paragraphs)
{
    QByteArray body;
    for (const QStringList& runs : paragraphs) {
        body += "<w:p>";
        // Each entry becomes a run of its own, so a test can split one placeholder over two runs,
        // as "(VALOR " and "MENSALIDADE)". The space attribute keeps blanks at a run's edges.
        for (const QString& r : runs)
            body += "<w:r><w:t xml:space=\"preserve\">" + r.toHtmlEscaped().toUtf8() + "</w:t></w:r>";
        body += "</w:p>";
    }
    const QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<w:document "
                           "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
                           body + "</w:body></w:document>";
    const QByteArray types = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
                             "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
    // libzip does not create folders, so the path must exist before the archive is opened.
    QDir().mkpath(QFileInfo(path).path());
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) return false;
    // libzip reads these buffers in zip_close, when the map is already gone. The pointers stay
    // valid because the map's byte arrays share their data with types and doc, which live until
    // the function returns.
    for (const auto& [name, data] :
         std::map<QByteArray, QByteArray>{{"[Content_Types].xml", types}, {"word/document.xml", doc}}) {
        zip_source_t* s = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
        zip_file_add(z, name.constData(), s, 0);
    }
    // The archive is written to disk here, so this result decides whether the template exists.
    const bool ok = zip_close(z) == 0;
    return ok;
}

// The paragraphs' texts of a produced document; empty when it cannot be read.
inline QStringList DocxText(const QString& path)
{
    QStringList out;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    if (!z) return out;
    zip_stat_t st;
    if (zip_stat(z, "word/document.xml", 0, &st) == 0) {
        QByteArray data(qsizetype(st.size), '\0');
        zip_file_t* f = zip_fopen(z, "word/document.xml", 0);
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        static const QRegularExpression p("<w:p>(.*?)</w:p>"), t("<w:t[^>]*>([^<]*)</w:t>");
        for (auto m = p.globalMatch(QString::fromUtf8(data)); m.hasNext();) {
            QString text;
            const QString inner = m.next().captured(1);
            // Joins the runs of a paragraph, so the expected text does not depend on how the
            // producer divides them.
            for (auto n = t.globalMatch(inner); n.hasNext();) text += n.next().captured(1);
            out << text.replace("&amp;", "&");
        }
    }
    zip_close(z);
    return out;
}

} // namespace contracttest

class ContractTest : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        oldHome_ = qgetenv("MIRAV_HOME");
        qputenv("MIRAV_HOME", home_.path().toUtf8());
        t_ = TestDatabase::Create();
        Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (61, 'GERENTE', 'ATIVO')");
        Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (62, 'CAIXA', 'ATIVO')");
        win::SetDesktopOpener([this](const QUrl& target, int) {
            opened_ << target.toLocalFile();
            return openerAnswers_;
        });
    }
    void TearDown() override
    {
        // The opener captured this fixture, so it is taken out before the fixture's members go.
        win::SetDesktopOpener({});
        t_.reset();
        qputenv("MIRAV_HOME", oldHome_);
    }
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& params = {}) { return db().ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return db().QueryValue(sql, params); }
    QString Folder() const { return home_.path() + "/c/Contratos"; }
    // A template file and its row; its id.
    int Template(const QString& name, const QStringList& fields, const QString& file,
                 const std::vector<QStringList>& paragraphs = {{"x"}})
    {
        // An empty paragraph list writes no file, which leaves a row that points to whatever is or
        // is not at that path.
        if (!paragraphs.empty()) { EXPECT_TRUE(contracttest::WriteDocx(file, paragraphs)); }
        QVariantList p{name, file};
        // Fills up to fifteen fields with typed nulls: three names give three texts and twelve
        // nulls, and with name and file that makes the 17 values the statement takes.
        for (int i = 0; i < 15; ++i)
            p << (i < fields.size() ? QVariant(fields[i]) : QVariant(QMetaType(QMetaType::QString)));
        TQuery q(&db());
        q.SQL.SetText("INSERT INTO CAD_CONTRATO (CONTRATO_NOME, CONTRATO_ARQUIVO, CONTRATO_CAMPO01, CONTRATO_CAMPO02, "
                      "CONTRATO_CAMPO03, CONTRATO_CAMPO04, CONTRATO_CAMPO05, CONTRATO_CAMPO06, CONTRATO_CAMPO07, "
                      "CONTRATO_CAMPO08, CONTRATO_CAMPO09, CONTRATO_CAMPO10, CONTRATO_CAMPO11, CONTRATO_CAMPO12, "
                      "CONTRATO_CAMPO13, CONTRATO_CAMPO14, CONTRATO_CAMPO15) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                      "?, ?, ?, ?, ?, ?) RETURNING CONTRATO_ID");
        for (int i = 0; i < p.size(); ++i) q.Params()[i].SetValue(p[i]);
        // Opened as a query, not executed, because RETURNING hands the new id back as a row.
        q.Open();
        return q.Fields(0)->AsInteger();
    }

    QTemporaryDir home_;
    QByteArray oldHome_;
    std::unique_ptr<TestDatabase> t_;
    QStringList opened_;
    bool openerAnswers_ = true;
};
