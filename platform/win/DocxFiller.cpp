/*
 * Fills a Word template by replacing texts in its main part and writing the result as a new
 * package. FillDocx reads every zip entry into memory, sends the main part through
 * ReplaceInDocumentXml and only then touches the output path, so a bad template leaves an earlier
 * output in place. Inside the part, each paragraph's runs are searched as one text, because a
 * searched text may be split over several runs. Entries other than the main part, such as headers
 * and footers, keep their content. The element tests depend on gPrefix, which ReplaceInDocumentXml
 * sets before it collects paragraphs.
 */
#include "platform/win/DocxFiller.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace win {

namespace {

constexpr char kMainPart[] = "word/document.xml";
const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// Callers may pass a null error when they need only the result.
void Set(QString* error, const QString& text)
{
    if (error) *error = text;
}

// Element names are read as written (no namespace processing, so every declaration of the part,
// also those only its compatibility attributes name, is written back as it was): the prefix is the
// one the root declares for the WordprocessingML namespace.
thread_local QString gPrefix;
// Compares the whole tag name: with the prefix "w:", "p" matches w:p but not w:pPr.
bool IsW(const QDomElement& e, const char* local) { return e.tagName() == gPrefix + QLatin1String(local); }

// The text elements of one paragraph in reading order; paragraphs nested in it (text boxes) are
// paragraphs of their own.
void CollectTexts(const QDomElement& parent, std::vector<QDomElement>& texts)
{
    for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling()) {
        const QDomElement e = n.toElement();
        if (e.isNull()) continue;
        // Taking a nested paragraph's texts here would join them to the outer text and handle them
        // twice, as CollectParagraphs lists that paragraph too. Only t elements count, so the
        // texts on both sides of a tab or break are searched as if they touched.
        if (IsW(e, "p")) continue;
        if (IsW(e, "t")) texts.push_back(e);
        else CollectTexts(e, texts);
    }
}

// Goes on into a paragraph after adding it, so the paragraphs of text boxes are listed after the
// one that holds them.
void CollectParagraphs(const QDomElement& parent, std::vector<QDomElement>& paragraphs)
{
    for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling()) {
        const QDomElement e = n.toElement();
        if (e.isNull()) continue;
        if (IsW(e, "p")) paragraphs.push_back(e);
        CollectParagraphs(e, paragraphs);
    }
}

QString TextOf(const QDomElement& t) { return t.text(); }

// QDomElement is a handle to a shared node, so a change made through the collected copies reaches
// the document itself.
void SetText(QDomDocument& doc, QDomElement& t, const QString& text)
{
    while (!t.firstChild().isNull()) t.removeChild(t.firstChild());
    if (!text.isEmpty()) t.appendChild(doc.createTextNode(text));
    // Leading and trailing blanks of a value are kept.
    t.setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
}

// Every occurrence of find in the paragraph's text replaced by value, the text that follows each
// value searched on.
void ReplaceInParagraph(QDomDocument& doc, const QDomElement& paragraph, const TDocxReplacement& pair)
{
    // An empty text is found at every position, so the loop below would never end.
    if (pair.Find.isEmpty()) return;
    std::vector<QDomElement> texts;
    CollectTexts(paragraph, texts);
    if (texts.empty()) return;
    std::vector<QString> parts;
    for (const QDomElement& t : texts) parts.push_back(TextOf(t));
    int from = 0;
    for (;;) {
        // Joined afresh on each pass, since the last replacement changed the parts and their
        // lengths.
        QString whole;
        for (const QString& p : parts) whole += p;
        const int at = whole.indexOf(pair.Find, from, Qt::CaseInsensitive);
        if (at < 0) break;
        const int end = at + int(pair.Find.size());
        // The run the text starts in takes the value; the rest of the found text leaves the runs
        // it was in.
        int offset = 0;
        // Example: the runs "Dear [NA" and "ME]!", with [NAME] replaced by Ana. The match covers 5
        // to 11; the first run is cut from 5 to 8 and takes the value, giving "Dear Ana", the
        // second is cut from 0 to 3, leaving "!". The value thus takes the formatting of the run
        // where the match starts.
        bool placed = false;
        for (size_t i = 0; i < parts.size(); ++i) {
            const int len = int(parts[i].size());
            const int s = offset, e = offset + len;
            offset = e;
            // s and e are positions before this replacement, as at and end are; offset therefore
            // advances by the old length, read before the part is rewritten.
            if (e <= at || s >= end) continue;
            const int cutFrom = std::max(at, s) - s, cutTo = std::min(end, e) - s;
            QString p = parts[i].left(cutFrom);
            if (!placed) {
                p += pair.Replace;
                placed = true;
            }
            p += parts[i].mid(cutTo);
            parts[i] = p;
        }
        // Continues behind the value, at 8 in the example, so a value that contains the searched
        // text isn't replaced again without end.
        from = at + int(pair.Replace.size());
    }
    // Runs whose text didn't change are left alone and gain no xml:space attribute.
    for (size_t i = 0; i < texts.size(); ++i)
        if (parts[i] != TextOf(texts[i])) SetText(doc, texts[i], parts[i]);
}

// Closes an archive without writing on every early return. After a successful zip_close the handle
// is already freed, so z must be set to null.
struct TZip {
    zip_t* z = nullptr;
    ~TZip()
    {
        if (z) zip_discard(z);
    }
};

} // namespace

bool ReplaceInDocumentXml(const QByteArray& xml, const std::vector<TDocxReplacement>& pairs, QByteArray& out,
                          QString* error)
{
    // A document type declaration has no place in the part: none is read, so no entity of one is
    // fetched or expanded.
    if (xml.contains("<!DOCTYPE")) {
        Set(error, QStringLiteral("declaração de tipo de documento não aceita"));
        return false;
    }
    QDomDocument doc;
    QString why;
    int line = 0, column = 0;
    if (!doc.setContent(xml, &why, &line, &column)) {
        Set(error, why + QStringLiteral(" (linha %1)").arg(line));
        return false;
    }
    // Set anew on each call, as an earlier call on this thread may have left another prefix. A
    // root declaring xmlns:ns0 for the namespace gives "ns0:"; without a match "w:" stays.
    gPrefix = QStringLiteral("w:");
    const QDomNamedNodeMap attrs = doc.documentElement().attributes();
    for (int i = 0; i < attrs.count(); ++i) {
        const QDomAttr a = attrs.item(i).toAttr();
        if (a.name().startsWith(QLatin1String("xmlns:")) && a.value() == kW)
            gPrefix = a.name().mid(6) + QLatin1Char(':');
    }
    std::vector<QDomElement> paragraphs;
    CollectParagraphs(doc.documentElement(), paragraphs);
    // One pair goes through all paragraphs before the next starts, so a later pair also finds its
    // text inside values that earlier pairs put in. The order of pairs matters.
    for (const TDocxReplacement& pair : pairs)
        for (const QDomElement& p : paragraphs) ReplaceInParagraph(doc, p, pair);
    // With -1 no indents or line breaks are added between the elements.
    out = doc.toByteArray(-1);
    if (!out.startsWith("<?xml")) out.prepend("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
    return true;
}

bool FillDocx(const QString& templatePath, const QString& outputPath, const std::vector<TDocxReplacement>& pairs,
              QString* error)
{
    const QString nome = QFileInfo(templatePath).fileName();
    if (!QFileInfo::exists(templatePath)) {
        Set(error, QStringLiteral("Arquivo do modelo não encontrado: ") + templatePath);
        return false;
    }
    int code = 0;
    TZip in;
    in.z = zip_open(QFile::encodeName(templatePath).constData(), ZIP_RDONLY, &code);
    if (!in.z) {
        Set(error, QStringLiteral("O arquivo ") + nome + QStringLiteral(" não é um documento do Word (.docx)."));
        return false;
    }
    // Every entry as it is stored, the main part filled.
    struct TEntry {
        QString Name;
        QByteArray Data;
    };
    std::vector<TEntry> entries;
    bool main = false;
    const zip_int64_t count = zip_get_num_entries(in.z, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* n = zip_get_name(in.z, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        zip_stat_t st;
        zip_stat_init(&st);
        zip_file_t* f = n ? zip_fopen_index(in.z, zip_uint64_t(i), 0) : nullptr;
        if (!f || zip_stat_index(in.z, zip_uint64_t(i), 0, &st) != 0) {
            if (f) zip_fclose(f);
            Set(error, QStringLiteral("O documento ") + nome + QStringLiteral(" está danificado."));
            return false;
        }
        QByteArray data;
        data.resize(qsizetype(st.size));
        // An empty entry isn't read and counts as complete; for others a short read means a
        // damaged file.
        const zip_int64_t got = st.size ? zip_fread(f, data.data(), st.size) : 0;
        zip_fclose(f);
        if (got != zip_int64_t(st.size)) {
            Set(error, QStringLiteral("O documento ") + nome + QStringLiteral(" está danificado."));
            return false;
        }
        const QString name = QString::fromUtf8(n);
        if (name == QLatin1String(kMainPart)) {
            QByteArray filled;
            QString why;
            if (!ReplaceInDocumentXml(data, pairs, filled, &why)) {
                Set(error, QStringLiteral("O texto do documento ") + nome + QStringLiteral(" está danificado: ") + why);
                return false;
            }
            data = filled;
            main = true;
        }
        entries.push_back({name, data});
    }
    if (!main) {
        Set(error, QStringLiteral("O arquivo ") + nome + QStringLiteral(" não é um documento do Word (.docx)."));
        return false;
    }

    // Reached only once the whole template has been read and filled.
    QFile::remove(outputPath);
    TZip out;
    out.z = zip_open(QFile::encodeName(outputPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    bool ok = out.z != nullptr;
    for (const TEntry& e : entries) {
        if (!ok) break;
        // The 0 leaves the buffer with entries, and libzip reads it only in zip_close, so entries
        // must stay alive and unchanged until then.
        zip_source_t* src = zip_source_buffer(out.z, e.Data.constData(), zip_uint64_t(e.Data.size()), 0);
        if (!src || zip_file_add(out.z, e.Name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            // zip_file_add takes over the source only when it succeeds; after a failure it must be
            // freed here.
            if (src) zip_source_free(src);
            ok = false;
        }
    }
    if (ok) {
        // The data is written here, so a full disk shows up at this point. A failed close leaves
        // the archive open, and TZip then discards it.
        ok = zip_close(out.z) == 0;
        if (ok) out.z = nullptr;
    }
    if (!ok) {
        QFile::remove(outputPath);
        Set(error, QStringLiteral("Não foi possível gravar o contrato em ") + outputPath);
        return false;
    }
    return true;
}

} // namespace win
