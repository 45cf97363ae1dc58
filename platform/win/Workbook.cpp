#include "platform/win/Workbook.h"

#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>

namespace win {

namespace {

// Characters a cell cannot carry are dropped, as the spreadsheet programs would refuse them.
QString CellText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) continue;
        if (u == 0xFFFE || u == 0xFFFF) continue;
        out += c;
    }
    return out;
}

// A sheet's name: at most 31 characters, none of those a sheet name cannot hold.
QString SheetTitle(const QString& name)
{
    QString out = CellText(name);
    for (QChar& c : out)
        if (QStringLiteral("[]:*?/\\").contains(c)) c = QLatin1Char('_');
    out = out.left(31);
    return out.isEmpty() ? QStringLiteral("Plan1") : out;
}

} // namespace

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
    // The workbook is written beside its final name and takes it only when complete.
    const QString partial = path + QStringLiteral(".parcial");
    lxw_workbook* book = workbook_new(QFile::encodeName(partial).constData());
    if (!book) return fail(QStringLiteral("Não foi possível criar a planilha %1.").arg(path));
    const QByteArray title = CellText(Title).toUtf8();
    if (Created > 0 || !title.isEmpty()) {
        lxw_doc_properties properties{};
        properties.created = time_t(Created);
        if (!title.isEmpty()) properties.title = const_cast<char*>(title.constData()); // alive until the book is closed
        workbook_set_properties(book, &properties);
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, SheetTitle(SheetName).toUtf8().constData());
    if (!sheet) {
        workbook_close(book);
        QFile::remove(partial);
        return fail(QStringLiteral("Não foi possível criar a planilha %1.").arg(path));
    }
    lxw_format* border = nullptr;
    const bool bordered = borderRows_ > 0 && borderColumns_ > 0;
    if (bordered) {
        border = workbook_add_format(book);
        format_set_border(border, LXW_BORDER_MEDIUM);
        format_set_border_color(border, LXW_COLOR_BLACK);
    }

    int columns = 0;
    for (const QStringList& r : rows_) columns = std::max(columns, int(r.size()));
    if (fitted_)
        for (int c = 1; c <= columns; ++c) {
            int widest = 0;
            for (const QStringList& r : rows_) widest = std::max(widest, int(r.value(c - 1).size()));
            worksheet_set_column(sheet, lxw_col_t(c - 1), lxw_col_t(c - 1), std::clamp(widest + 2, 4, 255), nullptr);
        }

    const size_t rowCount = std::max(rows_.size(), size_t(bordered ? borderRows_ : 0));
    for (size_t r = 0; r < rowCount; ++r) {
        const QStringList cells = r < rows_.size() ? rows_[r] : QStringList();
        const bool borderRow = bordered && int(r) < borderRows_;
        const int last = std::max(int(cells.size()), borderRow ? borderColumns_ : 0);
        for (int c = 0; c < last; ++c) {
            const QString text = CellText(cells.value(c));
            lxw_format* style = borderRow && c < borderColumns_ ? border : nullptr;
            if (text.isEmpty()) {
                if (style) worksheet_write_blank(sheet, lxw_row_t(r), lxw_col_t(c), style);
                continue;
            }
            worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), text.toUtf8().constData(), style);
        }
    }
    if (workbook_close(book) != LXW_NO_ERROR) {
        QFile::remove(partial);
        return fail(QStringLiteral("Não foi possível gravar a planilha %1.").arg(path));
    }
    QFile::remove(path);
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        return fail(QStringLiteral("Não foi possível gravar a planilha %1.").arg(path));
    }
    return true;
}

} // namespace win
