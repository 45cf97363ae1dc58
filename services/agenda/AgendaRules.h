#pragma once
// The appointment agenda without its widgets: the 96 quarter-hour slots of an agenda day (05:00
// to 04:45, every one on the selected date), the professionals of the chooser, the day query and
// what it paints, the slot query, the ends a new booking may take, and the save and delete of an
// appointment in CAD_HORARIO.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Graphics.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class TDatabase;

namespace AgendaRules {

constexpr int kSlots = 96;

// ---- Slots ----------------------------------------------------------------------------------
// "HH:MM" of slot n (1 to 96) into out; any other n leaves out as it was.
void LinhaParaHora(int n, QString& out);
// "HH:MM" of slot n, empty outside 1 to 96.
QString SlotTime(int n);
// The 96 slot times in agenda order.
const QStringList& SlotTimes();
// The slot a time of day starts (hours, minutes and seconds compared); 0 when it starts none.
int PegaLinha(rtl::TDateTime time);
// A "HH:MM" text as the panel compares times: hours + minutes / 100 (13:45 is 13.45).
double TimeValue(const QString& hhmm);

// ---- Colours of the day grid (TColor, $00BBGGRR) ----------------------------------------------
constexpr TColor kDebtor = 0xFF00FF;      // "Em Débito": the marker around the time button
constexpr TColor kUnavailable = 0x0000FF; // "Horário Indisponível"
constexpr TColor kFree = 0xFFBB77;        // "Horário Disponível"
constexpr TColor kBooked = 0x00FFFF;      // "Horário Ocupado"
constexpr TColor kConfirmed = 0x95FF95;   // "Horário Confirmado"
constexpr TColor kPartner = 0xD200D2;     // "Múltiplo Agendamento"
constexpr TColor kScreen = 0xFFE6CC;      // the screen's light blue

// ---- Professionals --------------------------------------------------------------------------
struct TProfessional {
    QString Name;
    int Code = 0;
    QString PartnerName; // empty: no partner (also when the partner code names nobody)
    int PartnerCode = 0;
};
// The active employees that use the agenda, by name.
std::vector<TProfessional> LoadProfessionals(TDatabase& db);

// ---- The day ----------------------------------------------------------------------------------
// The day query's text: one professional's rows, with the partner's that are not unavailable
// when partner is set; parameters pData (now, for the overdue instalments), pCodigo, pCodigo2
// (with a partner), pData1 and pData2 (the date's midnight and the next one). Ordered by start.
QString DaySql(bool partner);

struct TDayRow {
    QString Debtor; // RECEBER.BO_RECEBIDA of an overdue open instalment of the customer, else empty
    rtl::TDateTime Start = 0;
    rtl::TDateTime End = 0;
    QString Name;
    QString Phone;
    QString Confirmed;
    QString Unavailable;
    QString Description;
    QString User; // who changed the description, else who booked
    int Professional = 0;
    QString ProfessionalName;
    QString Rescheduled;
};
// The rows of that date; the statement's text is handed to trace before it runs.
std::vector<TDayRow> ReadDay(TDatabase& db, int professional, int partner, rtl::TDateTime date, rtl::TDateTime now,
                             const std::function<void(const QString& sql)>& trace = {});

struct TSlotPaint {
    TColor Color = kFree;
    QString Hint;
    QString Text;
    bool Debtor = false;
};
struct TDayPaint {
    std::array<TSlotPaint, kSlots> Slots{};
    // The "HH:MM" of every slot a row covers, earliest first.
    QStringList Occupied;
};
// What the rows paint for the chosen professional: visited from the last to the first, so of
// overlapping rows the one that comes first (the earliest) decides a slot.
TDayPaint Paint(const std::vector<TDayRow>& rows, int professional);

// ---- The slot --------------------------------------------------------------------------------
// The slot query: the rows covering the time (pData1, pData2); the last slot takes the rows
// that end at it too.
QString SlotSql(bool partner, bool lastSlot);

struct TLoaded {
    int Code = 0;
    QString Customer; // the registered customer's code, empty when none
    QString Name;
    QString Phone;
    QString Confirmed, Unavailable, CalledOff, Reason, XRay;
    rtl::TDateTime Start = 0;
    rtl::TDateTime End = 0;
    QString Description;
    QString BookedBy, ChangedBy, RescheduledBy; // logins
    int ChangedByCode = -1;                     // -1 when null
    int RescheduledByCode = -1;
    double Value = 0;
};
// The first row covering slot n of the date, if any.
std::optional<TLoaded> ReadSlot(TDatabase& db, int professional, int partner, rtl::TDateTime date, int slot);

// The ends a new booking at slot n offers: from the next slot on (the last slot offers itself),
// cut after the first occupied time later than the first end; the times that compare earlier
// stay.
QStringList NewBookingEnds(int slot, const QStringList& occupied);

// ---- The month calendar ---------------------------------------------------------------------
constexpr int kDays = 42;            // b1..b42: six weeks from a Sunday
constexpr TColor kMonth = 0xFFB366;  // a day of the shown month (red 102, green 179, blue 255)
constexpr TColor kSilver = 0xC0C0C0; // a day of the months before and after
// "JANEIRO" to "DEZEMBRO".
const QStringList& MonthNames();

struct TCalendarDay {
    rtl::TDateTime Date = 0;
    QString Caption; // the day, two digits
    bool InMonth = false;
};
// The six weeks of the month (month 1 to 12) of the year as typed: the first of the month in the
// button of its weekday, in b8 on a Sunday. EConvertError when "01/MM/year" is no date.
std::array<TCalendarDay, kDays> MontaDias(int month, const QString& year);

// The rows starting on each of the days (the chosen professional's, every one for 0), read in
// one statement; raises on a database error.
std::array<int, kDays> TotReservas(TDatabase& db, const std::array<TCalendarDay, kDays>& days, int professional);

// ---- The moon -------------------------------------------------------------------------------
// The moon's age (0 to 29) of a date by the agenda's table rule; a day 31 counts as day 1.
int MoonAge(int day, int month, int year);
// The phase name, " - " and the lit percentage, as "LUA CHEIA - 96".
QString FaseDaLua(int day, int month, int year);
// The phase names by index, "LUA NOVA" to "FASE NOVA".
const QStringList& PhaseNames();

struct TMoon {
    QString Label;      // the name under the disc
    int ShadowLeft = 5; // the shadow's left edge within the moon panel (the disc at 3)
};
// What the moon panel of that date shows.
TMoon PegarLua(rtl::TDateTime date);
// n / d to the nearest integer, halves to the even neighbour (n, d > 0).
int RoundHalfEven(int n, int d);

// ---- Save and delete ------------------------------------------------------------------------
// What the panel holds when "F4 - SALVAR" is pressed, as typed.
struct TBooking {
    int Code = -1;        // CodigoHorario: -1 for a new booking
    int Professional = 0; // 0: the chooser is on "TODOS"
    QString Customer;     // "Código"
    QString Date;         // "Data", dd/mm/yyyy
    QString Start, End;   // "Início", "Fim": "HH:MM"
    QString Name, Phone, Description;
    bool Confirmed = false, Unavailable = false, XRay = false, CalledOff = false;
    QString Reason;
    rtl::Currency Value;
    QString OriginalDescription; // DescricaoOriginal
    QString OriginalSchedule;    // HorarioOriginal
    int ChangedBy = -1;          // UsuarioAlterou
    int RescheduledBy = -1;      // UsuarioReagendou
};

enum class TRefusal { None, NoProfessional, Range, Description, Reason, Overlap };
// The message of a refusal ("Favor informar o horário corretamente!", ...), empty for None.
QString RefusalMessage(TRefusal refusal);
// The checks that need no database, in the panel's order.
TRefusal Check(const TBooking& booking);

struct TSaved {
    TRefusal Refusal = TRefusal::None;
    int Code = -1; // the row saved (the new code after an insert)
};
// Checks and stores the booking in one transaction: a range over another row of the same
// professional is refused. A conversion or database error raises, and nothing is written.
TSaved Save(TDatabase& db, const TBooking& booking, int user);
// HORARIO_INICIO or HORARIO_FIM as the panel gives it: "dd/mm/yyyy HH:MM:00"; EConvertError
// when it does not read as a date and time.
rtl::TDateTime Moment(const QString& date, const QString& time);

void Delete(TDatabase& db, int code);

// The trace file c:\rivurudi\busca.txt (or another of that folder), replaced with the statement
// (its parameter names, never their values), only while the station's activity log is on.
void Trace(bool activityLogOn, const QString& sql, const QString& file = QStringLiteral("busca.txt"));

} // namespace AgendaRules
