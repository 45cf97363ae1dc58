/*
 * Books appointments on a grid of quarter-hour slots: it reads a professional's day from
 * CAD_HORARIO, paints it slot by slot, opens the booking behind one slot, and checks, saves or
 * deletes bookings. Slot numbers run from 1 to kSlots and 0 means "not on the grid"; SlotTimes is
 * the one table behind the conversions both ways. A booking covers its start but not its end,
 * except at the last slot, and painting, the slot query and the overlap check in Save have to
 * agree on that. ReadDay feeds Paint, whose Occupied times limit the ends NewBookingEnds offers. A
 * month calendar with booking counts and a moon phase picture complete the screen's data.
 */
#include "services/agenda/AgendaRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include <cmath>

namespace AgendaRules {

namespace {

// A typed null variant, so that Save stores NULL where a plain 0 or empty string would read as a
// real value.
QVariant NullInt() { return QVariant(QMetaType(QMetaType::Int)); }
QVariant NullText() { return QVariant(QMetaType(QMetaType::QString)); }
QVariant Stamp(rtl::TDateTime d) { return rtl::DateTimeToQDateTime(d); }
QString YesNo(bool on) { return on ? QStringLiteral("S") : QStringLiteral("N"); }

// The professional filter of the day query and of the slot query.
QString ProfessionalFilter(bool partner)
{
    // Both forms open with "where", so callers append their conditions with "and". The parameter
    // pCodigo2 exists only in the partner form and must be set only then. The partner's rows count
    // unless HORARIO_CANCELOU is 'S', with a null taken as 'N'; the professional's own rows come
    // whatever that flag says.
    if (!partner) return QStringLiteral("where cad_horario.cod_funcionario=:pCodigo");
    return QStringLiteral("where ((cad_horario.cod_funcionario=:pCodigo) "
                          "or ((cad_horario.cod_funcionario=:pCodigo2) and "
                          "(not coalesce(cad_horario.horario_cancelou,'N')='S')))");
}

// The time a row stops covering: its end, and for a row ending at the last slot that slot too,
// which no later slot of the date closes.
rtl::TDateTime CoveredUntil(rtl::TDateTime start, rtl::TDateTime end)
{
    // With a start at the last slot and an end equal to it, the row would cover nothing; the extra
    // 15 minutes make it collide with another booking there. The end >= start test keeps a
    // reversed pair from being stretched.
    if (PegaLinha(end) == kSlots && end >= start) return rtl::IncMinute(end, 15);
    return end;
}

} // namespace

// ---- Slots ----------------------------------------------------------------------------------

const QStringList& SlotTimes()
{
    // Built once, on the first call. Entry n is 05:00 plus n quarters of an hour: n = 12 gives 300
    // + 180 = 480 minutes, "08:00". The remainder by 24 hours carries a time past 23:45 over to
    // "00:00". The two-digit padding matters, because PegaLinha compares these texts character by
    // character.
    static const QStringList times = [] {
        QStringList out;
        for (int n = 0; n < kSlots; ++n) {
            const int minutes = (5 * 60 + n * 15) % (24 * 60);
            out << QStringLiteral("%1:%2")
                       .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                       .arg(minutes % 60, 2, 10, QLatin1Char('0'));
        }
        return out;
    }();
    return times;
}

// Outside 1..kSlots out keeps the value the caller gave it; SlotTime relies on this to return an
// empty string.
void LinhaParaHora(int n, QString& out)
{
    if (n >= 1 && n <= kSlots) out = SlotTimes()[n - 1];
}

QString SlotTime(int n)
{
    QString out;
    LinhaParaHora(n, out);
    return out;
}

// The inverse of SlotTime. Only an exact quarter hour matches: 08:00:00 gives slot 13, while
// 08:10:00 or 08:00:30 gives 0, which callers must treat as off the grid before using it as an
// index.
int PegaLinha(rtl::TDateTime time)
{
    const QString text = rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), time);
    for (int n = 1; n <= kSlots; ++n)
        if (text == SlotTimes()[n - 1] + QStringLiteral(":00")) return n;
    return 0;
}

// A sort key, not a duration: "08:30" becomes 8.3 and "09:45" becomes 9.45. Minutes stay below 60,
// so the order of the keys is the order of the times, but subtracting two of them does not give
// elapsed time. Text without exactly one colon yields 0.
double TimeValue(const QString& hhmm)
{
    const QStringList parts = hhmm.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 2) return 0;
    return parts[0].toInt() + parts[1].toInt() / 100.0;
}

// ---- Professionals --------------------------------------------------------------------------

std::vector<TProfessional> LoadProfessionals(TDatabase& db)
{
    TQuery q(&db);
    // The table joins itself to fetch the partner's name; the left join keeps professionals who
    // have none. "order by 2" sorts by the second selected column, the professional's name, so a
    // column inserted before it would change the order of the list.
    q.SQL.Add(QStringLiteral("select funcionario.cod_funcionario,funcionario.nm_funcionario,func2.nm_funcionario as "
                             "nm_funcionario2, funcionario.cod_funcionario2"));
    q.SQL.Add(QStringLiteral(
        "from funcionario left join funcionario func2 on (func2.cod_funcionario=funcionario.cod_funcionario2)"));
    q.SQL.Add(QStringLiteral("where funcionario.func_status='ATIVO' and funcionario.func_agenda='S' order by 2"));
    q.Open();
    std::vector<TProfessional> out;
    for (; !q.Eof(); q.Next()) {
        TProfessional p;
        p.Code = q.FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger();
        p.Name = q.FieldByName(QStringLiteral("NM_FUNCIONARIO"))->AsString();
        p.PartnerName = q.FieldByName(QStringLiteral("NM_FUNCIONARIO2"))->AsString();
        // The partner's code is taken only when the join found a name. A code pointing to no
        // existing row therefore leaves PartnerCode at its default.
        if (!p.PartnerName.isEmpty()) p.PartnerCode = q.FieldByName(QStringLiteral("COD_FUNCIONARIO2"))->AsInteger();
        out.push_back(p);
    }
    q.Close();
    return out;
}

// ---- The day ----------------------------------------------------------------------------------

QString DaySql(bool partner)
{
    // The join to receber yields one row per matching unpaid bill, so a customer with three
    // overdue bills would repeat the booking three times; "distinct" folds them back into one,
    // since only bo_recebida is selected from that table. Selecting another column of receber here
    // would bring the repeats back. The booking must start on or after pData1 and end before
    // pData2.
    QStringList sql;
    sql << QStringLiteral("select distinct receber.bo_recebida, cad_horario.horario_inicio, cad_horario.horario_fim, "
                          "cad_horario.horario_nome, cad_horario.horario_telefone, cad_horario.horario_confirmou, "
                          "cad_horario.horario_cancelou, cast(cad_horario.horario_descricao as varchar(500)) as "
                          "horario_descricao,")
        << QStringLiteral("case when cad_horario.usuario_codigo2>0 then usuarios2.login else usuarios.login end as "
                          "usuario, funcionario.cod_funcionario, funcionario.nm_funcionario, usuarios3.login as "
                          "reagendou")
        << QStringLiteral("from cad_horario")
        << QStringLiteral("left join funcionario on (funcionario.cod_funcionario=cad_horario.cod_funcionario)")
        << QStringLiteral("left join usuarios on (usuarios.codigo=cad_horario.usuario_codigo)")
        << QStringLiteral("left join usuarios usuarios2 on (usuarios2.codigo=cad_horario.usuario_codigo2)")
        << QStringLiteral("left join usuarios usuarios3 on (usuarios3.codigo=cad_horario.usuario_codigo3)")
        << QStringLiteral("left join receber on (receber.cod_cliente=cad_horario.cod_cliente and receber.status is "
                          "null and receber.dt_vencimento<=:pData and receber.bo_recebida='N')")
        << ProfessionalFilter(partner)
        << QStringLiteral("and cad_horario.horario_inicio>=:pData1 and cad_horario.horario_fim<:pData2")
        << QStringLiteral("order by cad_horario.horario_inicio");
    return sql.join(QLatin1Char('\n'));
}

// A partner of 0 means there is none, and it selects both the form of the statement and whether
// pCodigo2 is set; the two must stay in step.
std::vector<TDayRow> ReadDay(TDatabase& db, int professional, int partner, rtl::TDateTime date, rtl::TDateTime now,
                             const std::function<void(const QString& sql)>& trace)
{
    TQuery q(&db);
    q.SQL.SetText(DaySql(partner != 0));
    // Bills due up to the present moment mark a debtor, whatever day is being shown.
    q.ParamByName(QStringLiteral("pData")).SetAsDateTime(now);
    q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(professional);
    if (partner != 0) q.ParamByName(QStringLiteral("pCodigo2")).SetAsInteger(partner);
    q.ParamByName(QStringLiteral("pData1")).SetAsDateTime(rtl::DateOf(date));
    q.ParamByName(QStringLiteral("pData2")).SetAsDateTime(rtl::IncDay(rtl::DateOf(date)));
    // Runs before Open, so a statement that fails has already been handed to the trace. An empty
    // function is skipped.
    if (trace) trace(q.SQL.Text());
    q.Open();
    std::vector<TDayRow> out;
    for (; !q.Eof(); q.Next()) {
        auto text = [&](const char* f) { return q.FieldByName(QLatin1String(f))->AsString(); };
        TDayRow r;
        r.Debtor = text("BO_RECEBIDA");
        r.Start = q.FieldByName(QStringLiteral("HORARIO_INICIO"))->AsDateTime();
        r.End = q.FieldByName(QStringLiteral("HORARIO_FIM"))->AsDateTime();
        r.Name = text("HORARIO_NOME");
        r.Phone = text("HORARIO_TELEFONE");
        r.Confirmed = text("HORARIO_CONFIRMOU");
        r.Unavailable = text("HORARIO_CANCELOU");
        r.Description = text("HORARIO_DESCRICAO");
        r.User = text("USUARIO");
        r.Professional = q.FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger();
        r.ProfessionalName = text("NM_FUNCIONARIO");
        r.Rescheduled = text("REAGENDOU");
        out.push_back(r);
    }
    q.Close();
    return out;
}

// Turns the rows into one colour, hint and text per slot, seen from the given professional. Rows
// of anyone else get the partner colour and skip the confirmed, unavailable and debtor marks. Rows
// whose start or end is not a slot time are left out of both Slots and Occupied.
TDayPaint Paint(const std::vector<TDayRow>& rows, int professional)
{
    TDayPaint p;
    std::vector<int> occupied;
    // Rows arrive ordered by start and are painted backwards, so where two share a slot the
    // earlier one is written last and its text, colour and hint stand.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const TDayRow& r = *it;
        const int s = PegaLinha(r.Start);
        const int e = PegaLinha(r.End);
        if (s == 0 || e == 0) continue;
        // The end slot stays free: 08:00 to 08:30 is slots 13 to 15 and paints 13 and 14. The
        // second condition adds the last slot for a booking that reaches it, since no later slot
        // exists to serve as its end; the loop then stops at kSlots + 1.
        for (int n = s; n < e || n == kSlots; ++n) {
            occupied.push_back(n);
            TSlotPaint& slot = p.Slots[n - 1];
            if (r.Professional != professional) {
                slot.Color = kPartner;
                slot.Hint = r.ProfessionalName;
            } else {
                slot.Color = kBooked;
                slot.Hint = r.ProfessionalName;
                if (r.Confirmed == QLatin1String("S")) slot.Color = kConfirmed;
                // Tested after the confirmation, so a row carrying both flags shows as
                // unavailable.
                if (r.Unavailable == QLatin1String("S")) slot.Color = kUnavailable;
                if (r.Debtor == QLatin1String("N")) slot.Debtor = true;
            }
            slot.Text = r.User.isEmpty()
                            ? r.Name + QStringLiteral(" | ") + r.Phone + QStringLiteral(" | ") + r.Description
                            : r.Name + QStringLiteral(" | ") + r.Phone + QStringLiteral(" | USUÁRIO:") + r.User +
                                  QStringLiteral(" | ") + r.Description;
        }
    }
    // Earliest first: the end of a new booking stops at the next booked time of the day.
    std::stable_sort(occupied.begin(), occupied.end(),
                     [](int a, int b) { return TimeValue(SlotTime(a)) < TimeValue(SlotTime(b)); });
    for (int n : occupied) p.Occupied << SlotTime(n);
    return p;
}

// ---- The slot --------------------------------------------------------------------------------

QString SlotSql(bool partner, bool lastSlot)
{
    QStringList sql;
    sql << QStringLiteral("select cad_horario.horario_codigo, clientes.cod_cliente, cad_horario.horario_nome, "
                          "cad_horario.horario_telefone, cad_horario.horario_confirmou, cad_horario.horario_cancelou, "
                          "cad_horario.horario_inicio, cad_horario.horario_fim, cad_horario.horario_descricao,")
        << QStringLiteral("usuarios.login as incluiu, cad_horario.horario_desmarcou, "
                          "cad_horario.horario_desmarcou_descricao, usuarios2.codigo as usuario_codigo_alterou, "
                          "usuarios3.codigo as usuario_codigo_reagendou, usuarios2.login as alterou, usuarios3.login "
                          "as reagendou, cad_horario.horario_raiox, cad_horario.horario_valor")
        << QStringLiteral("from cad_horario")
        << QStringLiteral("left join clientes on (clientes.cod_cliente=cad_horario.cod_cliente)")
        << QStringLiteral("left join usuarios on (usuarios.codigo=cad_horario.usuario_codigo)")
        << QStringLiteral("left join usuarios usuarios2 on (usuarios2.codigo=cad_horario.usuario_codigo2)")
        << QStringLiteral("left join usuarios usuarios3 on (usuarios3.codigo=cad_horario.usuario_codigo3)")
        << ProfessionalFilter(partner)
        << (lastSlot ? QStringLiteral("and cad_horario.horario_inicio<=:pData1 and cad_horario.horario_fim>=:pData2")
                     : QStringLiteral("and cad_horario.horario_inicio<=:pData1 and cad_horario.horario_fim>:pData2"))
        << QStringLiteral("order by cad_horario.horario_inicio");
    return sql.join(QLatin1Char('\n'));
}

// Finds the booking that covers a slot, or nullopt when the slot is free. If several cover it, the
// one with the earliest start is returned, matching the row that Paint leaves visible.
std::optional<TLoaded> ReadSlot(TDatabase& db, int professional, int partner, rtl::TDateTime date, int slot)
{
    TQuery q(&db);
    // For the last slot the end is compared with >= instead of >, because a booking ending there
    // covers it too. On other slots a booking from 10:00 to 10:30 is found at 10:00 and 10:15 but
    // not at 10:30.
    q.SQL.SetText(SlotSql(partner != 0, slot == kSlots));
    q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(professional);
    if (partner != 0) q.ParamByName(QStringLiteral("pCodigo2")).SetAsInteger(partner);
    const rtl::TDateTime at = Moment(rtl::DateToStr(date), SlotTime(slot));
    q.ParamByName(QStringLiteral("pData1")).SetAsDateTime(at);
    q.ParamByName(QStringLiteral("pData2")).SetAsDateTime(at);
    q.Open();
    if (q.Eof()) return std::nullopt;
    auto text = [&](const char* f) { return q.FieldByName(QLatin1String(f))->AsString(); };
    // A null user code becomes -1, the mark that Save turns back into NULL when it carries the
    // code over unchanged.
    auto code = [&](const char* f) {
        TField* field = q.FieldByName(QLatin1String(f));
        return field->IsNull() ? -1 : field->AsInteger();
    };
    TLoaded l;
    l.Code = q.FieldByName(QStringLiteral("HORARIO_CODIGO"))->AsInteger();
    l.Customer = text("COD_CLIENTE");
    l.Name = text("HORARIO_NOME");
    l.Phone = text("HORARIO_TELEFONE");
    l.Confirmed = text("HORARIO_CONFIRMOU");
    l.Unavailable = text("HORARIO_CANCELOU");
    l.CalledOff = text("HORARIO_DESMARCOU");
    l.Reason = text("HORARIO_DESMARCOU_DESCRICAO");
    l.XRay = text("HORARIO_RAIOX");
    l.Start = q.FieldByName(QStringLiteral("HORARIO_INICIO"))->AsDateTime();
    l.End = q.FieldByName(QStringLiteral("HORARIO_FIM"))->AsDateTime();
    l.Description = text("HORARIO_DESCRICAO");
    l.BookedBy = text("INCLUIU");
    l.ChangedBy = text("ALTEROU");
    l.RescheduledBy = text("REAGENDOU");
    l.ChangedByCode = code("USUARIO_CODIGO_ALTEROU");
    l.RescheduledByCode = code("USUARIO_CODIGO_REAGENDOU");
    l.Value = q.FieldByName(QStringLiteral("HORARIO_VALOR"))->AsFloat();
    q.Close();
    return l;
}

// Lists the end times a new booking may take, up to the next booked time. From slot 13 (08:00)
// with 09:00 occupied it gives 08:15, 08:30, 08:45 and 09:00. The occupied list must be in
// ascending order, as Paint leaves it, because the first time beyond the first end decides. A slot
// below 1 counts as 1; one above kSlots is not allowed, as the list would be empty when first() is
// called.
QStringList NewBookingEnds(int slot, const QStringList& occupied)
{
    QStringList ends = SlotTimes().mid(std::max(slot, 1) - 1);
    // The start itself is no valid end, except at the last slot, where it is the only entry left
    // and stays.
    if (ends.size() > 1) ends.removeFirst();
    const double first = TimeValue(ends.first());
    for (const QString& t : occupied) {
        const double limit = TimeValue(t);
        if (limit <= first) continue;
        QStringList kept;
        for (const QString& e : ends)
            if (TimeValue(e) <= limit) kept << e;
        return kept;
    }
    return ends;
}

// ---- The month calendar ---------------------------------------------------------------------

const QStringList& MonthNames()
{
    static const QStringList names = {
        QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
        QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
        QStringLiteral("JULHO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
        QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};
    return names;
}

// Fills kDays consecutive dates, in ascending order, around the given month. DayOfWeek counts from
// Sunday = 1, so each row begins on a Sunday. March 2024 starts on a Friday: w is 6, at is 5, and
// the grid opens on 25 February.
std::array<TCalendarDay, kDays> MontaDias(int month, const QString& year)
{
    const rtl::TDateTime first =
        rtl::StrToDate(QStringLiteral("01/%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year.trimmed()));
    const int w = rtl::DayOfWeek(first);
    // A Sunday goes to the second row, so that the first always shows the month before.
    const int at = w == 1 ? 7 : w - 1;
    std::array<TCalendarDay, kDays> out{};
    int m = 0, y = 0, d = 0;
    rtl::DecodeDate(first, y, m, d);
    for (int i = 0; i < kDays; ++i) {
        // Index at falls on the 1st; smaller indexes count back into the month before and larger
        // ones run on into the month after.
        const rtl::TDateTime date = rtl::IncDay(first, i - at);
        int dy = 0, dm = 0, dd = 0;
        rtl::DecodeDate(date, dy, dm, dd);
        out[i].Date = date;
        out[i].Caption = QStringLiteral("%1").arg(dd, 2, 10, QLatin1Char('0'));
        out[i].InMonth = dm == m && dy == y;
    }
    return out;
}

// Counts the bookings of each calendar day, for one professional or, with 0, for everyone.
// Called-off and unavailable rows count as well. The range comes from the first and last entries
// of days, so these must be in date order, as MontaDias builds them.
std::array<int, kDays> TotReservas(TDatabase& db, const std::array<TCalendarDay, kDays>& days, int professional)
{
    TQuery q(&db);
    q.SQL.Add(
        QStringLiteral("select cast(cad_horario.horario_inicio as date) as dia, count(1) as total from cad_horario"));
    q.SQL.Add(QStringLiteral("where cad_horario.horario_inicio>=:pData1"));
    q.SQL.Add(QStringLiteral("and cad_horario.horario_inicio<:pData2"));
    if (professional != 0) q.SQL.Add(QStringLiteral("and cad_horario.cod_funcionario=:pCodigo"));
    q.SQL.Add(QStringLiteral("group by 1"));
    q.ParamByName(QStringLiteral("pData1")).SetAsDateTime(rtl::DateOf(days.front().Date));
    // The upper bound is midnight after the last day and is exclusive, so bookings at any hour of
    // that last day are counted.
    q.ParamByName(QStringLiteral("pData2")).SetAsDateTime(rtl::IncDay(rtl::DateOf(days.back().Date)));
    if (professional != 0) q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(professional);
    q.Open();
    // Starts at zero throughout, because a day without bookings returns no row from the grouped
    // query.
    std::array<int, kDays> out{};
    for (; !q.Eof(); q.Next()) {
        const rtl::TDateTime day = rtl::DateOf(q.FieldByName(QStringLiteral("DIA"))->AsDateTime());
        for (int i = 0; i < kDays; ++i)
            if (rtl::DateOf(days[i].Date) == day) out[i] = q.FieldByName(QStringLiteral("TOTAL"))->AsInteger();
    }
    q.Close();
    return out;
}

// ---- The moon -------------------------------------------------------------------------------

const QStringList& PhaseNames()
{
    static const QStringList names = {QStringLiteral("LUA NOVA"),  QStringLiteral("FASE CRESC."),
                                      QStringLiteral("CRESCENTE"), QStringLiteral("LUA GIBOSA"),
                                      QStringLiteral("LUA CHEIA"), QStringLiteral("FASE MING."),
                                      QStringLiteral("MINGUANTE"), QStringLiteral("FASE NOVA")};
    return names;
}

// Approximates the moon's age as a whole number from 0 to 29, by table lookup rather than
// astronomy. The month must be 1 to 12, since it indexes M directly. For 25/01/2024 the remainder
// 2025 % 19 is 11, so 20 - 1 + 25 = 44, and 44 % 30 gives 14.
int MoonAge(int day, int month, int year)
{
    static constexpr int A[19] = {18, 0, 11, 22, 3, 14, 25, 6, 17, 28, 9, 20, 1, 12, 23, 4, 15, 26, 7};
    static constexpr int M[12] = {-1, 1, 0, 1, 2, 3, 4, 5, 7, 7, 9, 9};
    if (day == 31) day = 1;
    const int age = (A[(year + 1) % 19] + M[month - 1] + day) % 30;
    return age < 0 ? age + 30 : age;
}

namespace {
int MoonPercent(int age)
{
    // Rises with the age and falls back after the middle of the cycle: age 14 gives 96, age 15
    // gives 103 and so 97, and age 29 gives 200 and so 0.
    const int p = age * 200 / 29;
    return p > 100 ? std::abs(p - 200) : p;
}
} // namespace

// Returns the phase name, " - " and the percentage, such as "LUA CHEIA - 96" for age 14. PegarLua
// splits this text at its first hyphen, so no phase name may contain one.
QString FaseDaLua(int day, int month, int year)
{
    const int age = MoonAge(day, month, year);
    // Ages 28 and 29 work out to 8, past the end of the eight names, and the cap holds them at the
    // last one.
    const int phase = std::min((age + 2) * 16 / 59, 7);
    return PhaseNames()[phase] + QStringLiteral(" - ") + QString::number(MoonPercent(age));
}

// Integer division rounding to the nearest, with an exact half going to the even neighbour:
// 250/100 gives 2 and 350/100 gives 4. It expects n not negative and d positive.
int RoundHalfEven(int n, int d)
{
    int q = n / d;
    const int r2 = (n % d) * 2;
    if (r2 > d || (r2 == d && q % 2 != 0)) ++q;
    return q;
}

// Turns the phase into a label and the left position of the shadow over the disc. 5 is the
// position with no shift; a shrinking moon pushes the shadow right and a growing one left, by a
// quarter of the percentage. Age 7 lights 48 %, so the shift is 12 and ShadowLeft is -7; age 22
// lights 49 %, also a shift of 12, and gives 17.
TMoon PegarLua(rtl::TDateTime date)
{
    int y = 0, m = 0, d = 0;
    rtl::DecodeDate(date, y, m, d);
    const QString text = FaseDaLua(d, m, y);
    const int dash = text.indexOf(QLatin1Char('-'));
    const QString name = text.left(dash).trimmed();
    const int percent = text.mid(dash + 1).trimmed().toInt();
    TMoon out;
    static const QStringList shrinking = {QStringLiteral("FASE NOVA"), QStringLiteral("FASE MING."),
                                          QStringLiteral("MINGUANTE"), QStringLiteral("LUA NOVA")};
    static const QStringList growing = {QStringLiteral("LUA NOVA"), QStringLiteral("FASE CRESC."),
                                        QStringLiteral("CRESCENTE"), QStringLiteral("LUA GIBOSA"),
                                        QStringLiteral("LUA CHEIA")};
    if (shrinking.contains(name)) {
        // Only the label changes here. The tests below still look at name, so this case keeps the
        // position for a shrinking moon.
        out.Label = name == QLatin1String("FASE NOVA") && percent == 0 ? QStringLiteral("LUA NOVA") : name;
        out.ShadowLeft = 5 + RoundHalfEven(percent * 25, 100);
    }
    // "LUA NOVA" is in both lists; this block runs second, so its leftward position replaces the
    // one set above.
    if (growing.contains(name)) {
        // A moon lit 90 % or more shows full: the shadow leaves the disc.
        const int p = name == QLatin1String("LUA CHEIA") && percent >= 90 ? 2000 : percent;
        out.Label = name;
        out.ShadowLeft = 5 - RoundHalfEven(p * 25, 100);
    }
    return out;
}

// ---- Save and delete ------------------------------------------------------------------------

QString RefusalMessage(TRefusal refusal)
{
    switch (refusal) {
    case TRefusal::None: return QString();
    case TRefusal::NoProfessional: return QStringLiteral("Favor selecionar um Profissional!");
    case TRefusal::Range:
    case TRefusal::Overlap: return QStringLiteral("Favor informar o horário corretamente!");
    case TRefusal::Description: return QStringLiteral("Favor informar a descrição!");
    case TRefusal::Reason: return QStringLiteral("Favor informar o motivo do cancelamento!");
    }
    return QString();
}

// Returns the first rule broken, so the order of the tests decides which message the user sees. It
// needs no database; Overlap is found only in Save.
TRefusal Check(const TBooking& b)
{
    // Without a professional the row would show on no grid.
    if (b.Professional == 0) return TRefusal::NoProfessional;
    // Equal times pass, because a booking at the last slot has no later time to end at.
    if (TimeValue(b.Start) > TimeValue(b.End)) return TRefusal::Range;
    if (b.Description.trimmed().isEmpty()) return TRefusal::Description;
    if (b.CalledOff && b.Reason.trimmed().isEmpty()) return TRefusal::Reason;
    return TRefusal::None;
}

// Joins a date text and an "hh:nn" time into one moment, adding the seconds itself. A date that
// cannot be read raises EConvertError.
rtl::TDateTime Moment(const QString& date, const QString& time)
{
    const QString text = date + QLatin1Char(' ') + time + QStringLiteral(":00");
    // A time alone would read as a time on 30/12/1899, a row no grid ever shows.
    rtl::TDateTime day = 0;
    if (!rtl::TryStrToDate(date.trimmed(), day))
        throw rtl::EConvertError(QStringLiteral("'%1' não é uma data e hora válida").arg(text));
    return rtl::StrToDateTime(text);
}

// Inserts the booking when its Code is -1 and updates the row with that Code otherwise. A refusal
// comes back in the result with nothing written; a date that cannot be read raises an exception
// instead.
TSaved Save(TDatabase& db, const TBooking& b, int user)
{
    TSaved result;
    result.Code = b.Code;
    result.Refusal = Check(b);
    if (result.Refusal != TRefusal::None) return result;

    // The texts are converted before the transaction opens, so a bad date raises its error before
    // any row is locked.
    const rtl::TDateTime start = Moment(b.Date, b.Start);
    const rtl::TDateTime end = Moment(b.Date, b.End);
    const QVariant customer =
        b.Customer.trimmed().isEmpty() ? NullInt() : QVariant(rtl::StrToInt(b.Customer.trimmed()));
    // A phone without a single digit, such as an input mask left blank, is stored as NULL.
    const QVariant phone = FuncoesU::OnlyDigits(b.Phone).isEmpty() ? NullText() : QVariant(b.Phone);
    // A reason typed before the calling-off was unticked is dropped, not stored.
    const QVariant reason = b.CalledOff ? QVariant(b.Reason) : NullText();
    const double value = b.Value.ToDouble();

    TTransactionGuard guard(&db, QStringLiteral("agenda: salvar horário"));
    // Two stations saving for one professional take turns here, so the check below sees the
    // other's row.
    db.QueryValue(QStringLiteral("SELECT COD_FUNCIONARIO FROM FUNCIONARIO WHERE COD_FUNCIONARIO = ? WITH LOCK"),
                  {b.Professional});
    {
        TQuery q(&db);
        // Looks at the rows starting on the same date, for this professional alone. Its own code
        // is excluded, or an edited booking would collide with itself; a new one passes -1. There
        // is no filter on the status flags, so called-off and unavailable rows block the time too.
        q.SQL.SetText(QStringLiteral("SELECT HORARIO_INICIO, HORARIO_FIM FROM CAD_HORARIO WHERE COD_FUNCIONARIO = "
                                     ":pCodigo AND HORARIO_INICIO >= :pData1 AND HORARIO_INICIO < :pData2 AND "
                                     "HORARIO_CODIGO <> :pHorario"));
        q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(b.Professional);
        q.ParamByName(QStringLiteral("pData1")).SetAsDateTime(rtl::DateOf(start));
        q.ParamByName(QStringLiteral("pData2")).SetAsDateTime(rtl::IncDay(rtl::DateOf(start)));
        q.ParamByName(QStringLiteral("pHorario")).SetAsInteger(b.Code);
        q.Open();
        const rtl::TDateTime until = CoveredUntil(start, end);
        for (; !q.Eof(); q.Next()) {
            const rtl::TDateTime s = q.FieldByName(QStringLiteral("HORARIO_INICIO"))->AsDateTime();
            const rtl::TDateTime e = CoveredUntil(s, q.FieldByName(QStringLiteral("HORARIO_FIM"))->AsDateTime());
            // Both comparisons are strict, so bookings that merely touch do not collide: 08:00 to
            // 09:00 and 09:00 to 10:00 pass, because 09:00 < 09:00 is false.
            if (start < e && s < until) {
                result.Refusal = TRefusal::Overlap;
                return result;
            }
        }
    }

    if (b.Code == -1) {
        // The code is drawn from the generator before the insert so that it can be returned to the
        // caller. A generator does not roll back, so a failed insert leaves a gap in the codes.
        const int code = db.QueryValue(QStringLiteral("SELECT FIRST 1\ncoalesce(cast(GEN_ID(GEN_HORARIO_ID,1) as "
                                                      "integer),0) AS NOVOID\nFROM RDB$DATABASE"))
                             .toInt();
        // Values bind by position, so the list below must follow the column order exactly.
        db.ExecSQL(QStringLiteral("INSERT INTO CAD_HORARIO (HORARIO_CODIGO, COD_CLIENTE, COD_FUNCIONARIO, "
                                  "HORARIO_INICIO, HORARIO_FIM, HORARIO_NOME, HORARIO_TELEFONE, HORARIO_DESCRICAO, "
                                  "HORARIO_CONFIRMOU, HORARIO_CANCELOU, HORARIO_DESMARCOU, "
                                  "HORARIO_DESMARCOU_DESCRICAO, USUARIO_CODIGO, HORARIO_RAIOX, HORARIO_VALOR) VALUES "
                                  "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {code, customer, b.Professional, Stamp(start), Stamp(end), b.Name, phone, b.Description.trimmed(),
                    YesNo(b.Confirmed), YesNo(b.Unavailable), YesNo(b.CalledOff), reason, user, YesNo(b.XRay), value});
        guard.Commit();
        result.Code = code;
        return result;
    }

    // The saving user is recorded only when the description differs from the one loaded; otherwise
    // the earlier code is written back, with -1 becoming NULL. The comparison uses the untrimmed
    // text, although the trimmed one is stored.
    const QVariant changedBy = b.Description != b.OriginalDescription ? QVariant(user)
                               : b.ChangedBy == -1                    ? NullInt()
                                                                      : QVariant(b.ChangedBy);
    // OriginalSchedule must be joined the same way, date, start and end without separators, as in
    // "05/03/202408:0008:30". Any other format would mark every save as a rescheduling.
    const QVariant rescheduledBy = b.Date + b.Start + b.End != b.OriginalSchedule ? QVariant(user)
                                   : b.RescheduledBy == -1                        ? NullInt()
                                                                                  : QVariant(b.RescheduledBy);
    // USUARIO_CODIGO is not among the columns, so the user who made the booking stays on record
    // through later edits.
    db.ExecSQL(QStringLiteral("UPDATE CAD_HORARIO SET COD_CLIENTE = ?, COD_FUNCIONARIO = ?, HORARIO_INICIO = ?, "
                              "HORARIO_FIM = ?, HORARIO_NOME = ?, HORARIO_TELEFONE = ?, HORARIO_DESCRICAO = ?, "
                              "HORARIO_CONFIRMOU = ?, HORARIO_CANCELOU = ?, HORARIO_DESMARCOU = ?, "
                              "HORARIO_DESMARCOU_DESCRICAO = ?, USUARIO_CODIGO2 = ?, USUARIO_CODIGO3 = ?, "
                              "HORARIO_RAIOX = ?, HORARIO_VALOR = ? WHERE HORARIO_CODIGO = ?"),
               {customer, b.Professional, Stamp(start), Stamp(end), b.Name, phone, b.Description.trimmed(),
                YesNo(b.Confirmed), YesNo(b.Unavailable), YesNo(b.CalledOff), reason, changedBy, rescheduledBy,
                YesNo(b.XRay), value, b.Code});
    guard.Commit();
    return result;
}

// Removes the row for good, unlike calling a booking off, which keeps it with its reason. A code
// that matches no row deletes nothing.
void Delete(TDatabase& db, int code)
{
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_HORARIO WHERE HORARIO_CODIGO = ?"), {code});
}

void Trace(bool activityLogOn, const QString& sql, const QString& file)
{
    // The added line break separates this statement from the next one written to the file.
    if (activityLogOn) FuncoesU::WriteSupportFile(file, sql + QLatin1Char('\n'));
}

} // namespace AgendaRules
