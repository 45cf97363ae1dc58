/*
 * Copies a dataset's rows into a workbook, one sheet column per grid column in grid order, with
 * the caller's function choosing the header texts.
 */
#include "services/office/GridExport.h"

#include "platform/data/DB.h"
#include "platform/vcl/DBGrids.h"
#include "platform/win/Workbook.h"

#include <QDir>
#include <QFileInfo>

namespace GridExport {

QString Title(TColumn* column) { return column->TitleCaption(); }
QString FieldName(TColumn* column) { return column->FieldName(); }

bool Write(TDBGrid& grid, TDataSet& rows, const THeader& header, const QString& path, qint64 created, QString* error)
{
    win::TWorkbook book;
    book.Created = created;
    const int columns = grid.ColumnCount();
    if (rows.Active()) {
        int row = 2;
        for (rows.First(); !rows.Eof(); rows.Next(), ++row)
            for (int c = 0; c < columns; ++c) {
                // A column whose field the dataset lacks keeps its place as empty cells, so
                // headers and data stay aligned.
                TField* f = rows.FindField(grid.Columns(c)->FieldName());
                book.SetCell(row, c + 1, f ? f->AsString() : QString());
            }
        // The loop leaves the cursor at the end, so the list goes back to its first row.
        rows.First();
    }
    for (int c = 0; c < columns; ++c) book.SetCell(1, c + 1, header(grid.Columns(c)));
    book.AutoFit();
    QDir().mkpath(QFileInfo(path).absolutePath());
    return book.SaveToFile(path, error);
}

} // namespace GridExport
