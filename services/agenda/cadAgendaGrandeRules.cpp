/*
 * Loads one date's appointments, lays them out as text cells with a column group per professional
 * and a row per quarter hour, and blocks or frees a clicked slot. Professionals and Horarios read
 * the database, Build combines their results into a TGrid, Select maps a clicked cell to a
 * professional and a time, and ToggleBlock acts on that selection. An appointment's state travels
 * as the first character of its cell: Build writes it and MarkerOf reads it back. ToggleBlock
 * changes the database but not the grid, so the day has to be loaded and built again to show the
 * result.
 */
#include "services/agenda/cadAgendaGrandeRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

#include <QDateTime>
#include <QVariant>

namespace cadAgendaGrandeRules {

namespace {

// The own rows' and the shared rows' common tail.
QString DayFilter()
{
    // The end is compared with the following midnight exclusively, so a row ending exactly at
    // 00:00 of the next date is not selected. The status tests apply to the appointment's owner,
    // in both halves of the union.
    return QStringLiteral("and dono.func_status='ATIVO' and dono.func_agenda='S'\n"
                          "and cad_horario.horario_inicio>=:pData1 and cad_horario.horario_fim<:pData2");
}
} // namespace

// Empty or unmarked text gives a null QChar, which MarkerColor turns into clNone and ToggleBlock
// treats as a free slot.
QChar MarkerOf(const QString& text)
{
    if (text.isEmpty()) return {};
    const QChar c = text.front();
    return c == kBooked || c == kConfirmed || c == kUnavailable || c == kShared ? c : QChar();
}

TColor MarkerColor(QChar marker)
{
    if (marker == kBooked) return kBookedColor;
    if (marker == kConfirmed) return kConfirmedColor;
    if (marker == kUnavailable) return kUnavailableColor;
    if (marker == kShared) return kSharedColor;
    return clNone;
}

// The name order becomes the left-to-right order of the column groups in Build.
std::vector<TProfessional> Professionals(TDatabase& db)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select cod_funcionario, nm_funcionario, func_cargo from funcionario"));
    q.SQL.Add(QStringLiteral("where func_status='ATIVO' and func_agenda='S' order by nm_funcionario"));
    q.Open();
    std::vector<TProfessional> out;
    for (; !q.Eof(); q.Next())
        out.push_back({q.FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger(),
                       q.FieldByName(QStringLiteral("NM_FUNCIONARIO"))->AsString(),
                       q.FieldByName(QStringLiteral("FUNC_CARGO"))->AsString()});
    q.Close();
    return out;
}

// The first half gives each appointment to its owner ('S'); the second repeats it under the
// partner named by the owner's cod_funcionario2 ('N'), so a shared appointment shows in both
// columns.
QString DaySql()
{
    const QString columns =
        QStringLiteral("cad_horario.horario_codigo, cad_horario.horario_inicio, cad_horario.horario_fim, "
                       "cad_horario.horario_nome, cast(cad_horario.horario_descricao as varchar(500)) as "
                       "horario_descricao, ");
    const QString tail = QStringLiteral(", cad_horario.horario_confirmou, cad_horario.horario_cancelou\n");
    QStringList sql;
    // Both halves must list the same columns in the same order. The closing "order by 8,7,3"
    // counts positions (professional name, professional code, start), so inserting or moving a
    // column changes the sort.
    sql << QStringLiteral("select cast('S' as char(1)) as oficial, ") + columns +
               QStringLiteral("dono.cod_funcionario, dono.nm_funcionario, dono.func_cargo") + tail
        << QStringLiteral(
               "from cad_horario join funcionario dono on (dono.cod_funcionario=cad_horario.cod_funcionario)")
        << QStringLiteral("where 1=1") << DayFilter() << QStringLiteral("union all")
        << QStringLiteral("select cast('N' as char(1)) as oficial, ") + columns +
               QStringLiteral("parceiro.cod_funcionario, parceiro.nm_funcionario, parceiro.func_cargo") + tail
        << QStringLiteral(
               "from cad_horario join funcionario dono on (dono.cod_funcionario=cad_horario.cod_funcionario)")
        << QStringLiteral("join funcionario parceiro on (parceiro.cod_funcionario=dono.cod_funcionario2)")
        << QStringLiteral("where dono.cod_funcionario2>0") << DayFilter() << QStringLiteral("order by 8,7,3");
    return sql.join(QLatin1Char('\n'));
}

std::vector<TRow> Horarios(TDatabase& db, rtl::TDateTime date, const std::function<void(const QString&)>& trace)
{
    TQuery q(&db);
    q.SQL.SetText(DaySql());
    q.ParamByName(QStringLiteral("pData1")).SetAsDateTime(rtl::DateOf(date));
    q.ParamByName(QStringLiteral("pData2")).SetAsDateTime(rtl::IncDay(rtl::DateOf(date)));
    // Traced before Open, so the statement is reported even when opening it fails.
    if (trace) trace(q.SQL.Text());
    q.Open();
    std::vector<TRow> out;
    for (; !q.Eof(); q.Next()) {
        auto text = [&](const char* f) { return q.FieldByName(QLatin1String(f))->AsString(); };
        TRow r;
        r.Own = text("OFICIAL") == QLatin1String("S");
        r.Code = q.FieldByName(QStringLiteral("HORARIO_CODIGO"))->AsInteger();
        r.Start = q.FieldByName(QStringLiteral("HORARIO_INICIO"))->AsDateTime();
        r.End = q.FieldByName(QStringLiteral("HORARIO_FIM"))->AsDateTime();
        r.Name = text("HORARIO_NOME");
        r.Description = text("HORARIO_DESCRICAO");
        r.Professional = q.FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger();
        r.ProfessionalName = text("NM_FUNCIONARIO");
        r.Confirmed = text("HORARIO_CONFIRMOU");
        r.Unavailable = text("HORARIO_CANCELOU");
        out.push_back(r);
    }
    q.Close();
    return out;
}

// Slot index counted from 05:00, wrapping at midnight: 14:30 is (870 - 300) / 15 = 38, 00:00 is 76
// and 04:45 is 95. A time off the exact quarter hour gives -1.
int PegaLinha(rtl::TDateTime time)
{
    const QTime t = rtl::DateTimeToQDateTime(time).time();
    if (t.second() != 0 || t.msec() != 0 || t.minute() % 15 != 0) return -1;
    const int minutes = t.hour() * 60 + t.minute();
    return ((minutes - 5 * 60 + 24 * 60) % (24 * 60)) / 15;
}

// Out-of-range positions read as empty text, which lets Select probe neighbouring columns without
// checking bounds.
QString TGrid::Cell(int col, int row) const
{
    if (row < 0 || row >= int(Cells.size()) || col < 0 || col >= Columns) return {};
    return Cells[row][col];
}

// First column of the group holding col, or 0 for the hour column and anything outside the grid.
// With Stride 3, column 6 gives 1 + 5 / 3 * 3 = 4.
int TGrid::GroupStart(int col) const
{
    if (col < 1 || col >= Columns) return 0;
    return 1 + (col - 1) / Stride * Stride;
}

TGrid Build(const std::vector<TProfessional>& professionals, const std::vector<TRow>& rows, bool service)
{
    TGrid g;
    g.Service = service;
    g.Stride = service ? 3 : 2;
    g.Groups = professionals;
    g.Columns = 1 + int(professionals.size()) * g.Stride;
    // The cells are indexed unchecked below, so kRows has to cover kFirstSlotRow + 96.
    g.Cells.assign(kRows, QStringList());
    for (QStringList& r : g.Cells)
        for (int c = 0; c < g.Columns; ++c) r << QString();
    QStringList times;
    for (int s = 0; s < 96; ++s) {
        const int m = (5 * 60 + s * 15) % (24 * 60);
        // The two-digit padding matters: Select hands this text on and ToggleBlock parses it as
        // "HH:mm".
        times << QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
    }
    // Column 0 is labelled on full hours only, every fourth slot.
    for (int s = 0; s < 96; s += 4) g.Cells[kFirstSlotRow + s][0] = times[s];
    for (int k = 0; k < int(professionals.size()); ++k) {
        const int c = 1 + k * g.Stride;
        // Only a group's first column gets text in row 0. Select relies on that, and on the " -"
        // after the code, to find the professional.
        g.Cells[0][c] = QString::number(professionals[k].Code) + QStringLiteral(" - ") + professionals[k].Name;
        g.Cells[1][c] = professionals[k].Position;
        g.Cells[2][c] = QStringLiteral("Hora");
        g.Cells[2][c + 1] = QStringLiteral("Clientes");
        if (service) g.Cells[2][c + 2] = QStringLiteral("Serviço");
        for (int s = 0; s < 96; ++s) g.Cells[kFirstSlotRow + s][c] = times[s];
    }
    for (const TRow& r : rows) {
        QChar marker;
        if (!r.Own) {
            // A block belongs to its owner alone and is not shown in the partner's column.
            if (r.Unavailable == QLatin1String("S")) continue;
            marker = kShared;
        } else if (r.Unavailable == QLatin1String("S")) {
            // Tested before the confirmation because ToggleBlock stores blocks with both flags
            // 'S'. In the other order a block would look confirmed, and ToggleBlock would refuse
            // to remove it.
            marker = kUnavailable;
        } else if (r.Confirmed == QLatin1String("S")) {
            marker = kConfirmed;
        } else {
            marker = kBooked;
        }
        int k = -1;
        for (int i = 0; i < int(professionals.size()); ++i)
            if (professionals[i].Code == r.Professional) k = i;
        // Drops rows whose professional has no column, such as a partner who is inactive or not in
        // the agenda.
        if (k < 0) continue;
        const int s = PegaLinha(r.Start);
        int e = PegaLinha(r.End);
        if (s < 0 || e < 0) continue;
        // The end slot is exclusive, and an end of 05:00 wraps to 0. For 04:30 to 05:00, s is 94
        // and e becomes 96, filling slots 94 and 95.
        if (e < s) e = 96;
        const int c = 1 + k * g.Stride;
        for (int slot = s; slot < e; ++slot) {
            // Where rows overlap, the later one in the list overwrites the earlier.
            g.Cells[kFirstSlotRow + slot][c + 1] = marker + r.Name;
            if (service) g.Cells[kFirstSlotRow + slot][c + 2] = marker + r.Description;
        }
    }
    return g;
}

TSelection Select(const TGrid& grid, int col, int row)
{
    TSelection s;
    s.Row = row;
    s.Col = col;
    s.TestedCol = col;
    // A click on the time column tests the customer cell beside it, since the time itself carries
    // no marker.
    if (col >= 1 && col < grid.Columns && grid.GroupStart(col) == col) s.TestedCol = col + 1;
    // Two steps left are enough to reach the group's first column from the service column, the
    // farthest one. In column 0 no code is found, and Professional and Time keep their defaults.
    for (int c = col; c >= std::max(col - 2, 0); --c) {
        const QString header = grid.Cell(c, 0);
        const QString code = header.section(QStringLiteral(" -"), 0, 0).trimmed();
        if (!code.isEmpty()) {
            s.Professional = code.toInt();
            s.Time = grid.Cell(c, row);
            break;
        }
    }
    return s;
}

// Decides from the marker in the grid, not from a fresh query, so the grid must have been built
// for the same date. Booked and confirmed slots are left alone; a free slot, or one showing only a
// partner's shared appointment, can be blocked.
TBlockAction ToggleBlock(TDatabase& db, const TGrid& grid, const TSelection& selection, rtl::TDateTime date, int user)
{
    if (selection.Professional <= 0 || selection.Time.isEmpty()) return TBlockAction::None;
    const QChar marker = MarkerOf(grid.Cell(selection.TestedCol, selection.Row));
    if (marker == kBooked || marker == kConfirmed) return TBlockAction::None;
    const QTime slot = QTime::fromString(selection.Time, QStringLiteral("HH:mm"));
    // Clicks on the heading rows end here, since text such as "Hora" is not a time.
    if (!slot.isValid()) return TBlockAction::None;
    const QDate day = rtl::DateTimeToQDate(date);
    // The rows from 00:00 to 04:45 sit at the bottom of the grid but belong to this same date, not
    // the next one.
    const QDateTime start(day, slot);
    if (marker == kUnavailable) {
        TQuery q(&db);
        q.SQL.Add(
            QStringLiteral("DELETE FROM CAD_HORARIO WHERE HORARIO_INICIO=:pInicio AND COD_FUNCIONARIO=:pFuncionario"));
        // The cells carry no appointment code, so the row is found by its start and professional.
        q.ParamByName(QStringLiteral("pInicio")).SetAsDateTime(rtl::QDateTimeToDateTime(start));
        q.ParamByName(QStringLiteral("pFuncionario")).SetAsInteger(selection.Professional);
        q.ExecSQL();
        return TBlockAction::Deleted;
    }
    // GEN_ID advances the generator outside transaction control, so a failed insert leaves a gap
    // in the codes.
    const int code = db.QueryValue(QStringLiteral("SELECT FIRST 1\ncoalesce(cast(GEN_ID(GEN_HORARIO_ID,1) as "
                                                  "integer),0) AS NOVOID\nFROM RDB$DATABASE"))
                         .toInt();
    // One slot on the same date: the 23:45 block ends at that date's midnight.
    const QDateTime end(day, slot.addSecs(15 * 60));
    // For 23:45 the end is 00:00 of the same date, which keeps the row within DayFilter's limit;
    // Build reads it as slots 75 to 76 and paints one cell. An end on the next date would hide the
    // block.
    db.ExecSQL(QStringLiteral("INSERT INTO CAD_HORARIO (HORARIO_CODIGO, COD_FUNCIONARIO, HORARIO_INICIO, HORARIO_FIM, "
                              "HORARIO_DESCRICAO, HORARIO_CONFIRMOU, HORARIO_CANCELOU, USUARIO_CODIGO) VALUES (?, ?, "
                              "?, ?, ?, 'S', 'S', ?)"),
               {code, selection.Professional, start, end, QStringLiteral("INDISPONÍVEL"), user});
    return TBlockAction::Inserted;
}

} // namespace cadAgendaGrandeRules
