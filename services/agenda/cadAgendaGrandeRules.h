#pragma once
// The big agenda grid without its widgets: one day of every agenda professional in 99 rows (the
// name, the position, the column titles, then the 96 quarter-hour slots 05:00 to 04:45), one
// group of columns per professional, the day's own and shared rows with their markers, the cell
// a selection tests, and the unavailable block that Ctrl+I sets or frees.

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Graphics.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TDatabase;

namespace cadAgendaGrandeRules {

constexpr int kRows = 99;
constexpr int kFirstSlotRow = 3;

// The markers in front of a cell's text and their fill colours (TColor, $00BBGGRR).
constexpr QChar kBooked = QLatin1Char('$');      // "Não Confirmado"
constexpr QChar kConfirmed = QLatin1Char('#');   // "Confirmado"
constexpr QChar kUnavailable = QLatin1Char('%'); // "Indisponível (CTRL+I)"
constexpr QChar kShared = QLatin1Char('}');      // "Ocup.Outro Profissional"
constexpr TColor kBookedColor = 0x00FFFF;
constexpr TColor kConfirmedColor = 0xC4FFC4;
constexpr TColor kUnavailableColor = 0x0000FF;
constexpr TColor kSharedColor = 0xD200D2;
constexpr TColor kFixedColor = 0xFAE5D8; // the fixed cells, RGB D8 E5 FA
// The marker a text begins with, or a null QChar.
QChar MarkerOf(const QString& text);
// The fill colour of a marker; clNone for none.
TColor MarkerColor(QChar marker);

struct TProfessional {
    int Code = 0;
    QString Name;
    QString Position; // FUNC_CARGO
};
// The active agenda professionals, by name.
std::vector<TProfessional> Professionals(TDatabase& db);

struct TRow {
    bool Own = true; // 'S': the professional's own row; 'N': shown through the linked one
    int Code = 0;
    rtl::TDateTime Start = 0, End = 0;
    QString Name, Description;
    int Professional = 0;
    QString ProfessionalName;
    QString Confirmed, Unavailable;
};
// The day's statement: own and shared rows, "order by 8,7,3".
QString DaySql();
// The rows of the date; the statement's text goes to trace before it runs.
std::vector<TRow> Horarios(TDatabase& db, rtl::TDateTime date, const std::function<void(const QString&)>& trace = {});

// The slot of a time of day, 0 (05:00) to 95 (04:45); -1 when it is not on a quarter hour.
int PegaLinha(rtl::TDateTime time);

// The cells of the grid, [row][column].
struct TGrid {
    bool Service = false; // the "Serviço" column shown
    int Stride = 2;
    int Columns = 1;
    std::vector<TProfessional> Groups;
    std::vector<QStringList> Cells; // kRows rows of Columns texts
    QString Cell(int col, int row) const;
    // The first column of the group that column col belongs to; 0 for the hour column.
    int GroupStart(int col) const;
};
// The grid of the professionals and the rows: a row whose professional has no group, or whose
// times have no slot, is left out; a later row overwrites an earlier one.
TGrid Build(const std::vector<TProfessional>& professionals, const std::vector<TRow>& rows, bool service);

struct TSelection {
    int Row = -1;
    int Col = -1;         // the cell selected
    int TestedCol = -1;   // the cell whose marker Ctrl+I reads
    int Professional = 0; // 0 before any selection
    QString Time;         // "HH:MM", empty before any selection
};
// What selecting the cell sets: the tested column (a "Hora" cell tests its "Clientes" cell), the
// professional from row 0 of the group, the slot time from the group's "Hora" column.
TSelection Select(const TGrid& grid, int col, int row);

enum class TBlockAction { None, Deleted, Inserted };
// Ctrl+I on the selection, decided by the tested cell's marker: an appointment does nothing, an
// unavailable cell deletes the professional's rows starting at the slot, any other inserts the
// block "INDISPONÍVEL" of one slot (the 23:45 slot ends at 00:00 of the same date).
TBlockAction ToggleBlock(TDatabase& db, const TGrid& grid, const TSelection& selection, rtl::TDateTime date, int user);

} // namespace cadAgendaGrandeRules
