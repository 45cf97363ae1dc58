/*
 * Unpacks the two XML parts it needs into memory and flattens the sheet into maps that can be
 * queried by cell or column. ReadXlsx drives the work: it copies the parts out, closes the
 * archive, then builds the list of shared strings before XlsxWalk runs, because the walk resolves
 * string indexes as it meets each cell. Nothing is kept between calls; the result is returned by
 * value.
 */
#pragma once
// Reads the cells of the first sheet of an .xlsx file back with libzip and libxml2, as another
// program would: cell reference -> text (inline or from the shared strings), and the column widths.

#include <QFile>
#include <QMap>
#include <QString>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

struct TXlsxSheet {
    // Set last, once the sheet has been parsed and walked. When it is false, parts may still be
    // filled, if the archive itself could be opened.
    bool ok = false;
    QMap<QString, QString> cells; // "A1" -> text
    // Keyed by the first column of a range: a width given for columns 2 to 4 is found under 2
    // only.
    QMap<int, double> widths;     // 1-based column -> width
    QStringList parts;            // names of the package's parts
    // Gives an empty string for a cell that is absent, so it cannot tell that from an empty cell.
    QString At(const QString& ref) const { return cells.value(ref); }
    // The highest row number in use, not a count of rows: cells A1 and B12 give 12. No cells give
    // 0.
    int Rows() const
    {
        int n = 0;
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            QString digits;
            for (QChar c : it.key())
                if (c.isDigit()) digits += c;
            n = qMax(n, digits.toInt());
        }
        return n;
    }
};

inline QString XlsxNodeText(xmlNode* n)
{
    xmlChar* s = xmlNodeGetContent(n);
    const QString t = QString::fromUtf8(reinterpret_cast<const char*>(s));
    xmlFree(s);
    return t;
}

// A missing attribute comes back as an empty string, so a cell without "t" is read as holding its
// own text.
inline QString XlsxProp(xmlNode* n, const char* name)
{
    xmlChar* v = xmlGetProp(n, BAD_CAST name);
    const QString t = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return t;
}

// Goes along siblings in the loop and down to children by recursion. A cell with t="s" and text
// "3" takes the fourth shared string; an index beyond the list gives an empty string.
inline void XlsxWalk(xmlNode* n, TXlsxSheet& out, const QStringList& shared)
{
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        const QByteArray name(reinterpret_cast<const char*>(n->name));
        if (name == "c") {
            const QString text = XlsxNodeText(n);
            out.cells.insert(XlsxProp(n, "r"),
                             XlsxProp(n, "t") == QLatin1String("s") ? shared.value(text.toInt()) : text);
            continue;
        }
        if (name == "col") {
            xmlChar* mn = xmlGetProp(n, BAD_CAST "min");
            xmlChar* w = xmlGetProp(n, BAD_CAST "width");
            out.widths.insert(QByteArray(reinterpret_cast<const char*>(mn)).toInt(),
                              QByteArray(reinterpret_cast<const char*>(w)).toDouble());
            xmlFree(mn);
            xmlFree(w);
        }
        XlsxWalk(n->children, out, shared);
    }
}

// Returns an empty array for an absent part, which is how ReadXlsx knows there are no shared
// strings.
inline QByteArray XlsxPart(zip_t* z, const char* part)
{
    QByteArray data;
    zip_stat_t st;
    if (zip_stat(z, part, 0, &st) == 0) {
        data.resize(qsizetype(st.size));
        if (zip_file_t* f = zip_fopen(z, part, 0)) {
            zip_fread(f, data.data(), st.size);
            zip_fclose(f);
        }
    }
    return data;
}

inline TXlsxSheet ReadXlsx(const QString& path)
{
    TXlsxSheet out;
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) out.parts << QString::fromUtf8(zip_get_name(z, i, 0));
    const QByteArray xml = XlsxPart(z, "xl/worksheets/sheet1.xml");
    const QByteArray strings = XlsxPart(z, "xl/sharedStrings.xml");
    zip_close(z);
    QStringList shared;
    if (!strings.isEmpty())
        if (xmlDoc* doc = xmlReadMemory(strings.constData(), int(strings.size()), "sharedStrings.xml", nullptr,
                                        XML_PARSE_NONET)) {
            // An index is the position among the "si" elements, so other nodes, such as blank text
            // between them, must not be added.
            for (xmlNode* si = xmlDocGetRootElement(doc)->children; si; si = si->next)
                if (si->type == XML_ELEMENT_NODE && QByteArray(reinterpret_cast<const char*>(si->name)) == "si")
                    shared << XlsxNodeText(si);
            xmlFreeDoc(doc);
        }
    xmlDoc* doc = xmlReadMemory(xml.constData(), int(xml.size()), "sheet1.xml", nullptr, XML_PARSE_NONET);
    if (!doc) return out;
    XlsxWalk(xmlDocGetRootElement(doc), out, shared);
    xmlFreeDoc(doc);
    out.ok = true;
    return out;
}
