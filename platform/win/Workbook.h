#pragma once
// A spreadsheet workbook written as an Office Open XML file (.xlsx), standing in for the
// spreadsheet application the exports drove: one sheet of text, number and formula cells with
// their fonts, fills, alignments and number formats, fitted or set column widths; and the reader
// of the first sheet of such a file.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

namespace win {

// How one cell looks. Colours are RGB (0xRRGGBB); -1 keeps the default.
struct TCellStyle {
    enum TAlign { AlignDefault, AlignLeft, AlignCenter, AlignRight };
    bool Bold = false;
    int FontColor = -1;
    int FillColor = -1;
    TAlign Align = AlignDefault;
    QString NumberFormat; // "@" keeps the cell text; empty: general
    bool IsDefault() const
    {
        return !Bold && FontColor < 0 && FillColor < 0 && Align == AlignDefault && NumberFormat.isEmpty();
    }
    bool operator==(const TCellStyle&) const = default;
};

class TWorkbook {
public:
    QString SheetName = QStringLiteral("Plan1");
    // The creation time written into the file, in seconds since 1970; 0: the moment of saving.
    qint64 Created = 0;
    // The document's title in its properties (the caption the spreadsheet program was given).
    QString Title;
    // 1-based row and column, as the spreadsheet counts them. A text cell is always a string,
    // whatever it holds ("=1+1" stays text).
    void SetCell(int row, int column, const QString& text);
    void SetNumber(int row, int column, double value);
    // A formula, with or without its leading "=".
    void SetFormula(int row, int column, const QString& formula);
    // The text, the number as the sheet shows it in general format, or the formula.
    QString Cell(int row, int column) const;
    void SetStyle(int row, int column, const TCellStyle& style);
    TCellStyle Style(int row, int column) const;
    // Widths follow the longest text of each column.
    void AutoFit() { fitted_ = true; }
    bool Fitted() const { return fitted_; }
    // A width in characters that wins over the fitted one; 0 hides the column.
    void SetColumnWidth(int column, double width) { widths_[column] = width; }
    // Continuous black borders of weight 2 around every cell from A1 to (lastRow, lastColumn).
    void SetBorders(int lastRow, int lastColumn)
    {
        borderRows_ = lastRow;
        borderColumns_ = lastColumn;
    }
    // False with a message when the file cannot be written.
    bool SaveToFile(const QString& path, QString* error = nullptr) const;

    struct TCell {
        enum class TKind { Text, Number, Formula };
        TKind Kind = TKind::Text;
        QString Text; // the text or the formula
        double Value = 0;
        TCellStyle Style;
    };

private:
    TCell& At(int row, int column);
    std::vector<std::vector<TCell>> rows_;
    QMap<int, double> widths_;
    bool fitted_ = false;
    int borderRows_ = 0, borderColumns_ = 0;
};

// Column letters of a 1-based column: 1 "A", 26 "Z", 27 "AA".
QString ColumnLetters(int column);

// The used block of the first sheet of an .xlsx file, from A1 to its last used row and column:
// one list per row, each cell's value as the sheet holds it (a text as written, a number in the
// shortest form with a decimal comma: 1 reads "1", 1.5 reads "1,5"; an empty cell ""). Shared and
// inline strings both; external entities and the network are never loaded. False with a message
// when the file is no workbook or its first sheet cannot be read.
bool ReadFirstSheet(const QString& path, QList<QStringList>& rows, QString* error = nullptr);

} // namespace win
