#pragma once
// The office lists' spreadsheet export: a grid's columns written to a workbook, the header in
// row 1 and the list's rows from row 2, the widths fitted, saved and opened with the desktop's
// handler.

#include <QString>
#include <QtGlobal>

#include <functional>

class TColumn;
class TDataSet;
class TDBGrid;

namespace GridExport {

// The header of a column: its title, or its field's name.
using THeader = std::function<QString(TColumn* column)>;
QString Title(TColumn* column);
QString FieldName(TColumn* column);

// Writes the workbook to path (its folders made); false with the reason in error. created: the
// creation time written into the file (0: the moment of saving).
bool Write(TDBGrid& grid, TDataSet& rows, const THeader& header, const QString& path, qint64 created,
           QString* error = nullptr);

} // namespace GridExport
