#pragma once
// Reads the cells of the first sheet of an .xlsx file back with libzip and libxml2, as another
// program would: cell reference -> text, and the column widths.

#include <QFile>
#include <QMap>
#include <QString>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

struct TXlsxSheet {
    bool ok = false;
    QMap<QString, QString> cells;   // "A1" -> text
    QMap<int, double> widths;       // 1-based column -> width
    QStringList parts;              // names of the package's parts
    QString At(const QString& ref) const { return cells.value(ref); }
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

inline void XlsxWalk(xmlNode* n, TXlsxSheet& out)
{
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        const QByteArray name(reinterpret_cast<const char*>(n->name));
        if (name == "c") {
            xmlChar* r = xmlGetProp(n, BAD_CAST "r");
            out.cells.insert(QString::fromUtf8(reinterpret_cast<const char*>(r)), XlsxNodeText(n));
            xmlFree(r);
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
        XlsxWalk(n->children, out);
    }
}

inline TXlsxSheet ReadXlsx(const QString& path)
{
    TXlsxSheet out;
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) out.parts << QString::fromUtf8(zip_get_name(z, i, 0));
    zip_stat_t st;
    QByteArray xml;
    if (zip_stat(z, "xl/worksheets/sheet1.xml", 0, &st) == 0) {
        xml.resize(qsizetype(st.size));
        zip_file_t* f = zip_fopen(z, "xl/worksheets/sheet1.xml", 0);
        if (f) {
            zip_fread(f, xml.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_close(z);
    xmlDoc* doc = xmlReadMemory(xml.constData(), int(xml.size()), "sheet1.xml", nullptr, XML_PARSE_NONET);
    if (!doc) return out;
    XlsxWalk(xmlDocGetRootElement(doc), out);
    xmlFreeDoc(doc);
    out.ok = true;
    return out;
}
