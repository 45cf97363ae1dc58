#include "platform/win/Workbook.h"

#include <QFile>
#include <algorithm>
#include <zip.h>

namespace win {

namespace {

// Text as XML character data: the markup characters escaped, characters XML cannot carry dropped.
QString XmlText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) continue;
        if (u == 0xFFFE || u == 0xFFFF) continue;
        switch (u) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

const char kContentTypes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
    "</Types>";
// The same with the styles part of bordered cells.
const char kStyledContentTypes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
    "<Override PartName=\"/xl/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
    "</Types>";
const char kStyledWorkbookRels[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/></Relationships>";
// Style 1: a medium (weight 2) black border on every side.
const char kBorderStyles[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"2\"><border><left/><right/><top/><bottom/><diagonal/></border>"
    "<border><left style=\"medium\"><color rgb=\"FF000000\"/></left><right style=\"medium\"><color rgb=\"FF000000\"/></right>"
    "<top style=\"medium\"><color rgb=\"FF000000\"/></top><bottom style=\"medium\"><color rgb=\"FF000000\"/></bottom><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyBorder=\"1\"/></cellXfs>"
    "</styleSheet>";
const char kRootRels[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";
const char kWorkbookRels[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/></Relationships>";

}  // namespace

QString ColumnLetters(int column)
{
    QString letters;
    for (int n = column; n > 0; n = (n - 1) / 26) letters.prepend(QChar('A' + (n - 1) % 26));
    return letters;
}

void TWorkbook::SetCell(int row, int column, const QString& text)
{
    if (row < 1 || column < 1) return;
    if (int(rows_.size()) < row) rows_.resize(size_t(row));
    QStringList& cells = rows_[size_t(row - 1)];
    while (cells.size() < column) cells << QString();
    cells[column - 1] = text;
}

QString TWorkbook::Cell(int row, int column) const
{
    if (row < 1 || column < 1 || row > int(rows_.size())) return QString();
    return rows_[size_t(row - 1)].value(column - 1);
}

bool TWorkbook::SaveToFile(const QString& path, QString* error) const
{
    auto fail = [error](const QString& message) {
        if (error) *error = message;
        return false;
    };
    int columns = 0;
    for (const QStringList& r : rows_) columns = std::max(columns, int(r.size()));

    QString sheet = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                   "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
    if (fitted_ && columns > 0) {
        sheet += QLatin1String("<cols>");
        for (int c = 1; c <= columns; ++c) {
            int widest = 0;
            for (const QStringList& r : rows_) widest = std::max(widest, int(r.value(c - 1).size()));
            const int width = std::clamp(widest + 2, 4, 255);
            sheet += QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"%2\" customWidth=\"1\"/>").arg(c).arg(width);
        }
        sheet += QLatin1String("</cols>");
    }
    sheet += QLatin1String("<sheetData>");
    const bool bordered = borderRows_ > 0 && borderColumns_ > 0;
    const size_t rowCount = std::max(rows_.size(), size_t(bordered ? borderRows_ : 0));
    for (size_t r = 0; r < rowCount; ++r) {
        sheet += QStringLiteral("<row r=\"%1\">").arg(r + 1);
        const QStringList cells = r < rows_.size() ? rows_[r] : QStringList();
        const bool borderRow = bordered && int(r) < borderRows_;
        const int last = std::max(int(cells.size()), borderRow ? borderColumns_ : 0);
        for (int c = 0; c < last; ++c) {
            const QString text = cells.value(c);
            const bool border = borderRow && c < borderColumns_;
            if (text.isEmpty() && !border) continue;
            const QString style = border ? QStringLiteral(" s=\"1\"") : QString();
            if (text.isEmpty())
                sheet += QStringLiteral("<c r=\"%1%2\"%3/>").arg(ColumnLetters(c + 1)).arg(r + 1).arg(style);
            else
                sheet += QStringLiteral("<c r=\"%1%2\"%3 t=\"inlineStr\"><is><t xml:space=\"preserve\">%4</t></is></c>")
                             .arg(ColumnLetters(c + 1))
                             .arg(r + 1)
                             .arg(style, XmlText(text));
        }
        sheet += QLatin1String("</row>");
    }
    sheet += QLatin1String("</sheetData></worksheet>");
    const QString workbook =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                       "<sheets><sheet name=\"%1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")
            .arg(XmlText(SheetName.left(31)));

    std::vector<std::pair<const char*, QByteArray>> parts = {
        {"[Content_Types].xml", QByteArray(bordered ? kStyledContentTypes : kContentTypes)},
        {"_rels/.rels", QByteArray(kRootRels)},
        {"xl/workbook.xml", workbook.toUtf8()},
        {"xl/_rels/workbook.xml.rels", QByteArray(bordered ? kStyledWorkbookRels : kWorkbookRels)},
        {"xl/worksheets/sheet1.xml", sheet.toUtf8()},
    };
    if (bordered) parts.push_back({"xl/styles.xml", QByteArray(kBorderStyles)});
    QFile::remove(path);
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) return fail(QStringLiteral("Não foi possível criar a planilha %1.").arg(path));
    for (const auto& [name, data] : parts) {
        zip_source_t* src = zip_source_buffer(za, data.constData(), zip_uint64_t(data.size()), 0);
        if (!src || zip_file_add(za, name, src, ZIP_FL_OVERWRITE) < 0) {
            if (src) zip_source_free(src);
            zip_discard(za);
            return fail(QStringLiteral("Não foi possível gravar a planilha %1.").arg(path));
        }
    }
    // The buffers above live until the archive is written here.
    if (zip_close(za) != 0) {
        zip_discard(za);
        return fail(QStringLiteral("Não foi possível gravar a planilha %1.").arg(path));
    }
    return true;
}

}  // namespace win
