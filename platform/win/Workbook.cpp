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

TWorkbook::TCell& TWorkbook::At(int row, int column)
{
    if (int(rows_.size()) < row) rows_.resize(size_t(row));
    std::vector<TCell>& cells = rows_[size_t(row - 1)];
    if (int(cells.size()) < column) cells.resize(size_t(column));
    return cells[size_t(column - 1)];
}

void TWorkbook::SetCell(int row, int column, const QString& text)
{
    if (row < 1 || column < 1) return;
    TCell& c = At(row, column);
    c.Kind = TCell::TKind::Text;
    c.Text = text;
    c.Value = 0;
}

void TWorkbook::SetNumber(int row, int column, double value)
{
    if (row < 1 || column < 1) return;
    TCell& c = At(row, column);
    c.Kind = TCell::TKind::Number;
    c.Value = value;
    c.Text = QString::number(value, 'g', 15);
}

void TWorkbook::SetFormula(int row, int column, const QString& formula)
{
    if (row < 1 || column < 1) return;
    TCell& c = At(row, column);
    c.Kind = TCell::TKind::Formula;
    c.Text = formula.startsWith(QLatin1Char('=')) ? formula : QLatin1Char('=') + formula;
    c.Value = 0;
}

QString TWorkbook::Cell(int row, int column) const
{
    if (row < 1 || column < 1 || row > int(rows_.size())) return QString();
    const std::vector<TCell>& cells = rows_[size_t(row - 1)];
    return column <= int(cells.size()) ? cells[size_t(column - 1)].Text : QString();
}

void TWorkbook::SetStyle(int row, int column, const TCellStyle& style)
{
    if (row < 1 || column < 1) return;
    At(row, column).Style = style;
}

TCellStyle TWorkbook::Style(int row, int column) const
{
    if (row < 1 || column < 1 || row > int(rows_.size())) return {};
    const std::vector<TCell>& cells = rows_[size_t(row - 1)];
    return column <= int(cells.size()) ? cells[size_t(column - 1)].Style : TCellStyle{};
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
    const bool bordered = borderRows_ > 0 && borderColumns_ > 0;
    // One format per look in use, made the first time a cell needs it.
    std::vector<std::pair<std::pair<TCellStyle, bool>, lxw_format*>> formats;
    std::vector<QByteArray> numberFormats; // kept alive until the book is closed
    auto formatOf = [&](const TCellStyle& style, bool border) -> lxw_format* {
        if (style.IsDefault() && !border) return nullptr;
        for (const auto& [key, f] : formats)
            if (key.first == style && key.second == border) return f;
        lxw_format* f = workbook_add_format(book);
        if (border) {
            format_set_border(f, LXW_BORDER_MEDIUM);
            format_set_border_color(f, LXW_COLOR_BLACK);
        }
        if (style.Bold) format_set_bold(f);
        if (style.FontColor >= 0) format_set_font_color(f, lxw_color_t(style.FontColor));
        if (style.FillColor >= 0) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, lxw_color_t(style.FillColor));
        }
        switch (style.Align) {
        case TCellStyle::AlignLeft: format_set_align(f, LXW_ALIGN_LEFT); break;
        case TCellStyle::AlignCenter: format_set_align(f, LXW_ALIGN_CENTER); break;
        case TCellStyle::AlignRight: format_set_align(f, LXW_ALIGN_RIGHT); break;
        case TCellStyle::AlignDefault: break;
        }
        if (!style.NumberFormat.isEmpty()) {
            numberFormats.push_back(style.NumberFormat.toUtf8());
            format_set_num_format(f, numberFormats.back().constData());
        }
        formats.push_back({{style, border}, f});
        return f;
    };

    int columns = 0;
    for (const auto& r : rows_) columns = std::max(columns, int(r.size()));
    for (int c = 1; c <= columns; ++c) {
        double width = -1;
        if (widths_.contains(c)) width = widths_.value(c);
        else if (fitted_) {
            int widest = 0;
            for (const auto& r : rows_)
                if (c <= int(r.size()) && r[size_t(c - 1)].Kind != TCell::TKind::Formula)
                    widest = std::max(widest, int(r[size_t(c - 1)].Text.size()));
            width = std::clamp(widest + 2, 4, 255);
        }
        if (width < 0) continue;
        lxw_row_col_options hidden{};
        hidden.hidden = 1;
        worksheet_set_column_opt(sheet, lxw_col_t(c - 1), lxw_col_t(c - 1), width, nullptr,
                                 width == 0 ? &hidden : nullptr);
    }
    for (auto it = widths_.begin(); it != widths_.end(); ++it) {
        if (it.key() <= columns || it.key() < 1) continue;
        lxw_row_col_options hidden{};
        hidden.hidden = 1;
        worksheet_set_column_opt(sheet, lxw_col_t(it.key() - 1), lxw_col_t(it.key() - 1), it.value(), nullptr,
                                 it.value() == 0 ? &hidden : nullptr);
    }

    const size_t rowCount = std::max(rows_.size(), size_t(bordered ? borderRows_ : 0));
    const std::vector<TCell> none;
    for (size_t r = 0; r < rowCount; ++r) {
        const std::vector<TCell>& cells = r < rows_.size() ? rows_[r] : none;
        const bool borderRow = bordered && int(r) < borderRows_;
        const int last = std::max(int(cells.size()), borderRow ? borderColumns_ : 0);
        for (int c = 0; c < last; ++c) {
            const TCell cell = c < int(cells.size()) ? cells[size_t(c)] : TCell{};
            lxw_format* style = formatOf(cell.Style, borderRow && c < borderColumns_);
            const lxw_row_t row = lxw_row_t(r);
            const lxw_col_t col = lxw_col_t(c);
            switch (cell.Kind) {
            case TCell::TKind::Number: worksheet_write_number(sheet, row, col, cell.Value, style); break;
            case TCell::TKind::Formula:
                worksheet_write_formula_str(sheet, row, col, CellText(cell.Text).toUtf8().constData(), style, "");
                break;
            case TCell::TKind::Text: {
                const QString text = CellText(cell.Text);
                if (text.isEmpty()) {
                    if (style) worksheet_write_blank(sheet, row, col, style);
                    break;
                }
                worksheet_write_string(sheet, row, col, text.toUtf8().constData(), style);
                break;
            }
            }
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
