// The first sheet of an .xlsx package read with libzip and libxml2: the workbook names its sheets
// in order, its relations give each sheet's part, the shared strings hold most texts.

#include "platform/win/Workbook.h"

#include <QFile>
#include <QHash>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <cmath>
#include <memory>

namespace win {

namespace {

// Parts larger than this are refused rather than inflated into memory.
constexpr zip_uint64_t kMaxPart = 512ull * 1024 * 1024;
constexpr qint64 kMaxCells = 50'000'000;

bool ReadPart(zip_t* z, const QString& name, QByteArray& data)
{
    zip_stat_t st;
    zip_stat_init(&st);
    const QByteArray n = name.toUtf8();
    if (zip_stat(z, n.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > kMaxPart) return false;
    zip_file_t* f = zip_fopen(z, n.constData(), 0);
    if (!f) return false;
    data.resize(qsizetype(st.size));
    const zip_int64_t got = st.size ? zip_fread(f, data.data(), st.size) : 0;
    zip_fclose(f);
    return got == zip_int64_t(st.size);
}

struct TDocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using TDoc = std::unique_ptr<xmlDoc, TDocFree>;

// No entity substitution, no DTD loading, no network: a package's parts are data only.
TDoc Parse(const QByteArray& xml)
{
    return TDoc(xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

QByteArray Name(const xmlNode* n) { return QByteArray(reinterpret_cast<const char*>(n->name)); }

bool Is(const xmlNode* n, const char* name) { return n && n->type == XML_ELEMENT_NODE && Name(n) == name; }

QString Prop(const xmlNode* n, const char* name)
{
    xmlChar* v = xmlGetProp(n, BAD_CAST name);
    const QString t = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
    xmlFree(v);
    return t;
}

// The r:id of a sheet element, whatever prefix the relationship namespace has.
QString RelationId(const xmlNode* n)
{
    for (xmlAttr* a = n->properties; a; a = a->next)
        if (QByteArray(reinterpret_cast<const char*>(a->name)) == "id" && a->ns) {
            xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
            const QString t = QString::fromUtf8(reinterpret_cast<const char*>(v));
            xmlFree(v);
            return t;
        }
    return QString();
}

QString Content(const xmlNode* n)
{
    xmlChar* s = xmlNodeGetContent(n);
    const QString t = s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString();
    xmlFree(s);
    return t;
}

// The text of a string item: its <t>, or the <t> of each run; phonetic hints left out.
QString ItemText(const xmlNode* si)
{
    QString text;
    for (const xmlNode* c = si->children; c; c = c->next) {
        if (Is(c, "t")) text += Content(c);
        else if (Is(c, "r"))
            for (const xmlNode* t = c->children; t; t = t->next)
                if (Is(t, "t")) text += Content(t);
    }
    return text;
}

// "AB12" -> column 28, row 12; false for anything else.
bool ParseReference(const QString& ref, int& row, int& column)
{
    int i = 0;
    column = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        column = column * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (column > 16384) return false;
        ++i;
    }
    if (i == 0 || i == ref.size()) return false;
    bool ok = false;
    row = ref.mid(i).toInt(&ok);
    return ok && row >= 1 && row <= 1048576;
}

// A number as a Brazilian spreadsheet shows it in general format.
QString NumberText(const QString& raw)
{
    bool ok = false;
    const double v = raw.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return raw;
    QString t = (v == std::floor(v) && std::fabs(v) < 1e15) ? QString::number(qint64(v)) : QString::number(v, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

QString Folder(const QString& part) { return part.left(part.lastIndexOf(QLatin1Char('/')) + 1); }

// A relation target is relative to the folder of the part that names it, or absolute from the root.
QString Resolve(const QString& base, const QString& target)
{
    QStringList out;
    const QString joined = target.startsWith(QLatin1Char('/')) ? target.mid(1) : Folder(base) + target;
    for (const QString& piece : joined.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (piece == QLatin1String(".")) continue;
        if (piece == QLatin1String("..")) {
            if (!out.isEmpty()) out.removeLast();
            continue;
        }
        out << piece;
    }
    return out.join(QLatin1Char('/'));
}

QString FirstSheetPart(zip_t* z)
{
    const QString fallback = QStringLiteral("xl/worksheets/sheet1.xml");
    QByteArray data;
    if (!ReadPart(z, QStringLiteral("xl/workbook.xml"), data)) return fallback;
    TDoc book = Parse(data);
    if (!book) return fallback;
    QString id;
    for (const xmlNode* n = xmlDocGetRootElement(book.get())->children; n && id.isEmpty(); n = n->next)
        if (Is(n, "sheets"))
            for (const xmlNode* s = n->children; s; s = s->next)
                if (Is(s, "sheet")) {
                    id = RelationId(s);
                    break;
                }
    if (id.isEmpty() || !ReadPart(z, QStringLiteral("xl/_rels/workbook.xml.rels"), data)) return fallback;
    TDoc rels = Parse(data);
    if (!rels) return fallback;
    for (const xmlNode* r = xmlDocGetRootElement(rels.get())->children; r; r = r->next)
        if (Is(r, "Relationship") && Prop(r, "Id") == id)
            return Resolve(QStringLiteral("xl/workbook.xml"), Prop(r, "Target"));
    return fallback;
}

} // namespace

bool ReadFirstSheet(const QString& path, QList<QStringList>& rows, QString* error)
{
    rows.clear();
    auto fail = [&](const QString& message) {
        rows.clear();
        if (error) *error = message;
        return false;
    };
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!z) return fail(QStringLiteral("O arquivo %1 não é uma planilha.").arg(path));
    const QString sheetPart = FirstSheetPart(z);
    QByteArray sheetXml, stringsXml;
    const bool haveSheet = ReadPart(z, sheetPart, sheetXml);
    const bool haveStrings = ReadPart(z, QStringLiteral("xl/sharedStrings.xml"), stringsXml);
    zip_close(z);
    if (!haveSheet) return fail(QStringLiteral("O arquivo %1 não é uma planilha.").arg(path));

    QStringList shared;
    if (haveStrings) {
        TDoc doc = Parse(stringsXml);
        if (!doc) return fail(QStringLiteral("Os textos da planilha %1 não puderam ser lidos.").arg(path));
        for (const xmlNode* si = xmlDocGetRootElement(doc.get())->children; si; si = si->next)
            if (Is(si, "si")) shared << ItemText(si);
    }
    TDoc doc = Parse(sheetXml);
    if (!doc || !xmlDocGetRootElement(doc.get()))
        return fail(QStringLiteral("A planilha %1 não pôde ser lida.").arg(path));

    QHash<quint64, QString> cells;
    int lastRow = 0, lastColumn = 0;
    const xmlNode* data = nullptr;
    for (const xmlNode* n = xmlDocGetRootElement(doc.get())->children; n && !data; n = n->next)
        if (Is(n, "sheetData")) data = n;
    int rowNumber = 0;
    for (const xmlNode* r = data ? data->children : nullptr; r; r = r->next) {
        if (!Is(r, "row")) continue;
        const QString rn = Prop(r, "r");
        rowNumber = rn.isEmpty() ? rowNumber + 1 : rn.toInt();
        if (rowNumber < 1) return fail(QStringLiteral("A planilha %1 não pôde ser lida.").arg(path));
        int columnNumber = 0;
        for (const xmlNode* c = r->children; c; c = c->next) {
            if (!Is(c, "c")) continue;
            int row = rowNumber, column = columnNumber + 1;
            const QString ref = Prop(c, "r");
            if (!ref.isEmpty() && !ParseReference(ref, row, column))
                return fail(QStringLiteral("A planilha %1 não pôde ser lida.").arg(path));
            columnNumber = column;
            const QString type = Prop(c, "t");
            QString value;
            bool present = false;
            for (const xmlNode* v = c->children; v; v = v->next) {
                if (type == QLatin1String("inlineStr") && Is(v, "is")) {
                    value = ItemText(v);
                    present = true;
                } else if (Is(v, "v")) {
                    const QString raw = Content(v);
                    present = true;
                    if (type == QLatin1String("s")) {
                        bool ok = false;
                        const int index = raw.toInt(&ok);
                        value = ok ? shared.value(index) : QString();
                    } else if (type.isEmpty() || type == QLatin1String("n")) value = NumberText(raw);
                    else value = raw;
                }
            }
            if (!present || value.isEmpty()) continue;
            cells.insert(quint64(row) << 32 | quint64(column), value);
            lastRow = std::max(lastRow, row);
            lastColumn = std::max(lastColumn, column);
        }
    }
    // A single stray cell far out would make the block too large to hold.
    if (qint64(lastRow) * lastColumn > kMaxCells)
        return fail(QStringLiteral("A planilha %1 é grande demais para ser lida.").arg(path));
    for (int r = 1; r <= lastRow; ++r) {
        QStringList line;
        line.reserve(lastColumn);
        for (int c = 1; c <= lastColumn; ++c) line << cells.value(quint64(r) << 32 | quint64(c));
        rows << line;
    }
    return true;
}

} // namespace win
