#pragma once
// A spreadsheet workbook written as an Office Open XML file (.xlsx), standing in for the
// spreadsheet application the exports drove: one sheet of text cells, fitted column widths.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

namespace win {

class TWorkbook {
public:
    QString SheetName = QStringLiteral("Plan1");
    // The creation time written into the file, in seconds since 1970; 0: the moment of saving.
    qint64 Created = 0;
    // The document's title in its properties (the caption the spreadsheet program was given).
    QString Title;
    // 1-based row and column, as the spreadsheet counts them.
    void SetCell(int row, int column, const QString& text);
    QString Cell(int row, int column) const;
    // Widths follow the longest text of each column.
    void AutoFit() { fitted_ = true; }
    bool Fitted() const { return fitted_; }
    // Continuous black borders of weight 2 around every cell from A1 to (lastRow, lastColumn).
    void SetBorders(int lastRow, int lastColumn)
    {
        borderRows_ = lastRow;
        borderColumns_ = lastColumn;
    }
    // False with a message when the file cannot be written.
    bool SaveToFile(const QString& path, QString* error = nullptr) const;

private:
    std::vector<QStringList> rows_;
    bool fitted_ = false;
    int borderRows_ = 0, borderColumns_ = 0;
};

// Column letters of a 1-based column: 1 "A", 26 "Z", 27 "AA".
QString ColumnLetters(int column);

} // namespace win
