#include "platform/rtl/DateUtils.h"

#include "platform/rtl/SysUtils.h"

#include <atomic>
#include <cmath>

namespace rtl {

namespace {

constexpr int64_t kMsPerDay = 86400000;
constexpr qint64 kJulianOfZero = 2415019; // 1899-12-30
std::atomic<int> gTwoDigitWindow{50};

const char* const kShortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
const char16_t* const kLongMonths[] = {u"janeiro", u"fevereiro", u"março",    u"abril",   u"maio",     u"junho",
                                       u"julho",   u"agosto",    u"setembro", u"outubro", u"novembro", u"dezembro"};
const char16_t* const kShortDays[] = {u"dom", u"seg", u"ter", u"qua", u"qui", u"sex", u"sáb"};
const char16_t* const kLongDays[] = {u"domingo",      u"segunda-feira", u"terça-feira", u"quarta-feira",
                                     u"quinta-feira", u"sexta-feira",   u"sábado"};

// Days since 1899-12-30 and milliseconds of the day. The fraction of a negative value is a
// positive time of day: -1.25 is 1899-12-29 06:00.
struct Parts {
    int64_t days = 0;
    int64_t ms = 0;
};

Parts Split(TDateTime d)
{
    // 01/01/0001 .. 31/12/9999
    if (!std::isfinite(d) || d <= -693594.0 || d >= 2958466.0)
        throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(FloatToStr(d)));
    Parts p;
    const double whole = std::trunc(d);
    p.days = int64_t(whole);
    p.ms = int64_t(std::llround(std::fabs(d - whole) * double(kMsPerDay)));
    if (p.ms >= kMsPerDay) {
        p.ms -= kMsPerDay;
        p.days += d < 0 ? -1 : 1;
    }
    return p;
}

TDateTime Join(int64_t days, int64_t ms)
{
    const double t = double(ms) / double(kMsPerDay);
    return days >= 0 ? double(days) + t : double(days) - t;
}

// A point on a straight time line, so that adding and subtracting works across day 0.
int64_t LinearMs(TDateTime d)
{
    const Parts p = Split(d);
    return p.days * kMsPerDay + p.ms;
}

TDateTime FromLinearMs(int64_t v)
{
    int64_t days = v / kMsPerDay;
    int64_t ms = v % kMsPerDay;
    if (ms < 0) {
        ms += kMsPerDay;
        --days;
    }
    return Join(days, ms);
}

QDate ToQDate(int64_t days) { return QDate::fromJulianDay(kJulianOfZero + days); }

QString Pad(int v, int width) { return QString::number(v).rightJustified(width, QChar('0')); }

[[noreturn]] void BadDate(const QString& s)
{
    throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(s));
}

} // namespace

// ---- Encoding ---------------------------------------------------------------------------

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& out)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
    out = double(QDate(year, month, day).toJulianDay() - kJulianOfZero);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime d;
    if (!TryEncodeDate(year, month, day, d))
        BadDate(QStringLiteral("%1/%2/%3").arg(Pad(day, 2), Pad(month, 2), Pad(year, 4)));
    return d;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec)
{
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        throw EConvertError(QStringLiteral("'%1:%2:%3.%4' não é uma hora válida")
                                .arg(Pad(hour, 2), Pad(min, 2), Pad(sec, 2), Pad(msec, 3)));
    return double(((hour * 60 + min) * 60 + sec) * 1000 + msec) / double(kMsPerDay);
}

void DecodeDate(TDateTime d, int& year, int& month, int& day)
{
    const QDate q = ToQDate(Split(d).days);
    year = q.year();
    month = q.month();
    day = q.day();
}

void DecodeTime(TDateTime d, int& hour, int& min, int& sec, int& msec)
{
    int64_t ms = Split(d).ms;
    msec = int(ms % 1000);
    ms /= 1000;
    sec = int(ms % 60);
    ms /= 60;
    min = int(ms % 60);
    hour = int(ms / 60);
}

TDateTime Date() { return QDateToDateTime(QDate::currentDate()); }
TDateTime Now() { return QDateTimeToDateTime(QDateTime::currentDateTime()); }
TDateTime Time() { return TimeOf(Now()); }

int DayOfWeek(TDateTime d) { return ToQDate(Split(d).days).dayOfWeek() % 7 + 1; }

int YearOf(TDateTime d) { return ToQDate(Split(d).days).year(); }
int MonthOf(TDateTime d) { return ToQDate(Split(d).days).month(); }
int DayOf(TDateTime d) { return ToQDate(Split(d).days).day(); }

TDateTime DateOf(TDateTime d) { return double(Split(d).days); }
TDateTime TimeOf(TDateTime d) { return Join(0, Split(d).ms); }

// ---- Arithmetic -------------------------------------------------------------------------

TDateTime IncDay(TDateTime d, int days) { return FromLinearMs(LinearMs(d) + int64_t(days) * kMsPerDay); }

TDateTime IncMonth(TDateTime d, int months)
{
    const Parts p = Split(d);
    const QDate q = ToQDate(p.days);
    int64_t total = int64_t(q.year()) * 12 + (q.month() - 1) + months;
    const int year = int(total / 12);
    const int month = int(total % 12) + 1;
    const int day = std::min(q.day(), DaysInMonth(year, month));
    TDateTime date;
    if (!TryEncodeDate(year, month, day, date))
        BadDate(QStringLiteral("%1/%2/%3").arg(Pad(day, 2), Pad(month, 2), Pad(year, 4)));
    return Join(int64_t(date), p.ms);
}

TDateTime IncYear(TDateTime d, int years) { return IncMonth(d, years * 12); }

TDateTime IncHour(TDateTime d, int64_t hours) { return FromLinearMs(LinearMs(d) + hours * 3600000); }
TDateTime IncMinute(TDateTime d, int64_t minutes) { return FromLinearMs(LinearMs(d) + minutes * 60000); }
TDateTime IncSecond(TDateTime d, int64_t seconds) { return FromLinearMs(LinearMs(d) + seconds * 1000); }

int DaysBetween(TDateTime a, TDateTime b) { return int(std::llabs(LinearMs(a) - LinearMs(b)) / kMsPerDay); }

int64_t MinutesBetween(TDateTime a, TDateTime b) { return std::llabs(LinearMs(a) - LinearMs(b)) / 60000; }

int64_t SecondsBetween(TDateTime a, TDateTime b) { return std::llabs(LinearMs(a) - LinearMs(b)) / 1000; }

TDateTime StartOfTheMonth(TDateTime d)
{
    const QDate q = ToQDate(Split(d).days);
    return EncodeDate(q.year(), q.month(), 1);
}

TDateTime EndOfTheMonth(TDateTime d)
{
    const QDate q = ToQDate(Split(d).days);
    return Join(int64_t(EncodeDate(q.year(), q.month(), q.daysInMonth())), kMsPerDay - 1);
}

// ---- Formatting -------------------------------------------------------------------------

QString FormatDateTime(const QString& mask, TDateTime d)
{
    const Parts p = Split(d);
    const QDate q = ToQDate(p.days);
    int hour, minute, sec, msec;
    DecodeTime(d, hour, minute, sec, msec);

    // A 12-hour clock when the mask carries an am/pm marker.
    const QString lower = mask.toLower();
    const bool twelve = lower.contains(QLatin1String("am/pm")) || lower.contains(QLatin1String("a/p")) ||
                        lower.contains(QLatin1String("ampm"));

    QString out;
    QChar lastToken;
    const qsizetype n = mask.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = mask[i];
        const QChar lc = c.toLower();
        if (c == '\'' || c == '"') {
            const qsizetype close = mask.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? n : close;
            out += mask.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (lc == 'a') {
            auto at = [&](const char* word) {
                return mask.mid(i).startsWith(QLatin1String(word), Qt::CaseInsensitive);
            };
            if (at("am/pm")) {
                const QString word = mask.mid(i + (hour < 12 ? 0 : 3), 2);
                out += word;
                i += 5;
                continue;
            }
            if (at("a/p")) {
                out += mask[i + (hour < 12 ? 0 : 2)];
                i += 3;
                continue;
            }
            if (at("ampm")) {
                out += hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
                i += 4;
                continue;
            }
        }
        qsizetype run = 1;
        while (i + run < n && mask[i + run].toLower() == lc) ++run;
        const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
        const int shownHour = twelve ? hour12 : hour;
        switch (lc.unicode()) {
        case 'd':
            if (run == 1) out += QString::number(q.day());
            else if (run == 2) out += Pad(q.day(), 2);
            else if (run == 3) out += QString::fromUtf16(kShortDays[q.dayOfWeek() % 7]);
            else if (run == 4) out += QString::fromUtf16(kLongDays[q.dayOfWeek() % 7]);
            else if (run == 5) out += FormatDateTime(QStringLiteral("dd/mm/yyyy"), d);
            else out += FormatDateTime(QStringLiteral("dddd, d 'de' mmmm 'de' yyyy"), d);
            lastToken = 'd';
            break;
        case 'm':
            if (lastToken == 'h' && run <= 2) {
                out += run == 1 ? QString::number(minute) : Pad(minute, 2);
            } else if (run == 1) {
                out += QString::number(q.month());
            } else if (run == 2) {
                out += Pad(q.month(), 2);
            } else if (run == 3) {
                out += QLatin1String(kShortMonths[q.month() - 1]);
            } else {
                out += QString::fromUtf16(kLongMonths[q.month() - 1]);
            }
            lastToken = 'm';
            break;
        case 'y':
            out += run <= 2 ? Pad(q.year() % 100, 2) : Pad(q.year(), 4);
            lastToken = 'y';
            break;
        case 'h':
            out += run == 1 ? QString::number(shownHour) : Pad(shownHour, 2);
            lastToken = 'h';
            break;
        case 'n':
            out += run == 1 ? QString::number(minute) : Pad(minute, 2);
            lastToken = 'n';
            break;
        case 's':
            out += run == 1 ? QString::number(sec) : Pad(sec, 2);
            lastToken = 's';
            break;
        case 'z':
            out += run < 3 ? QString::number(msec) : Pad(msec, 3);
            lastToken = 'z';
            break;
        case 'c':
            out += FormatDateTime(QStringLiteral("dd/mm/yyyy"), d);
            if (p.ms != 0) out += QChar(' ') + FormatDateTime(QStringLiteral("hh:nn:ss"), d);
            lastToken = 'c';
            break;
        case 't':
            out += FormatDateTime(run == 1 ? QStringLiteral("hh:nn") : QStringLiteral("hh:nn:ss"), d);
            lastToken = 't';
            break;
        default: out += QString(run, c); break;
        }
        i += run;
    }
    return out;
}

QString DateToStr(TDateTime d) { return FormatDateTime(QStringLiteral("dd/mm/yyyy"), d); }
QString TimeToStr(TDateTime d) { return FormatDateTime(QStringLiteral("hh:nn:ss"), d); }
QString DateTimeToStr(TDateTime d) { return FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), d); }

// ---- Parsing ----------------------------------------------------------------------------

void SetTwoDigitYearWindow(int pivot) { gTwoDigitWindow = std::clamp(pivot, 0, 100); }
int TwoDigitYearWindow() { return gTwoDigitWindow; }

namespace {

struct Scanner {
    const QString& s;
    qsizetype i = 0;

    void SkipBlanks()
    {
        while (i < s.size() && s[i].unicode() <= ' ') ++i;
    }
    bool AtEnd() const { return i >= s.size(); }
    // Up to `maxDigits` ASCII digits; returns the count read.
    int Number(int& value, int maxDigits)
    {
        int count = 0;
        value = 0;
        while (i < s.size() && count < maxDigits && s[i] >= '0' && s[i] <= '9') {
            value = value * 10 + (s[i].unicode() - '0');
            ++i;
            ++count;
        }
        return count;
    }
    bool Char(QChar c)
    {
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
};

bool ScanDate(Scanner& sc, TDateTime& out)
{
    sc.SkipBlanks();
    int day, month, year = 0;
    if (sc.Number(day, 2) == 0) return false;
    if (sc.AtEnd()) return false;
    const QChar sep = sc.s[sc.i];
    if (sep != '/' && sep != '-' && sep != '.') return false;
    ++sc.i;
    if (sc.Number(month, 2) == 0) return false;
    if (sc.Char(sep)) {
        const int digits = sc.Number(year, 4);
        if (digits == 0) return false;
        if (digits <= 2) { year += year >= gTwoDigitWindow.load() ? 1900 : 2000; }
    } else {
        year = QDate::currentDate().year();
    }
    return TryEncodeDate(year, month, day, out);
}

bool ScanTime(Scanner& sc, TDateTime& out)
{
    sc.SkipBlanks();
    int hour, minute = 0, sec = 0, msec = 0;
    if (sc.Number(hour, 2) == 0) return false;
    if (!sc.Char(':') || sc.Number(minute, 2) == 0) return false;
    if (sc.Char(':')) {
        if (sc.Number(sec, 2) == 0) return false;
        if (sc.Char('.') || sc.Char(',')) {
            const qsizetype start = sc.i;
            if (sc.Number(msec, 3) == 0) return false;
            for (qsizetype k = sc.i - start; k < 3; ++k) msec *= 10;
        }
    }
    sc.SkipBlanks();
    if (!sc.AtEnd()) {
        const QString rest = sc.s.mid(sc.i).toUpper();
        bool pm;
        if (rest == QLatin1String("AM") || rest == QLatin1String("A")) pm = false;
        else if (rest == QLatin1String("PM") || rest == QLatin1String("P")) pm = true;
        else return false;
        if (hour < 1 || hour > 12) return false;
        hour = hour % 12 + (pm ? 12 : 0);
        sc.i = sc.s.size();
    }
    if (hour > 23 || minute > 59 || sec > 59) return false;
    out = double(((hour * 60 + minute) * 60 + sec) * 1000 + msec) / double(kMsPerDay);
    return true;
}

} // namespace

bool TryStrToDate(const QString& s, TDateTime& out)
{
    Scanner sc{s};
    TDateTime d;
    if (!ScanDate(sc, d)) return false;
    sc.SkipBlanks();
    if (!sc.AtEnd()) return false;
    out = d;
    return true;
}

TDateTime StrToDate(const QString& s)
{
    TDateTime d;
    if (!TryStrToDate(s, d)) BadDate(s);
    return d;
}

TDateTime StrToDateDef(const QString& s, TDateTime def)
{
    TDateTime d;
    return TryStrToDate(s, d) ? d : def;
}

TDateTime StrToTime(const QString& s)
{
    Scanner sc{s};
    TDateTime t;
    if (!ScanTime(sc, t) || !sc.AtEnd()) throw EConvertError(QStringLiteral("'%1' não é uma hora válida").arg(s));
    return t;
}

bool TryStrToDateTime(const QString& s, TDateTime& out)
{
    Scanner sc{s};
    TDateTime d = 0, t = 0;
    if (ScanDate(sc, d)) {
        sc.SkipBlanks();
        if (!sc.AtEnd() && (!ScanTime(sc, t) || !sc.AtEnd())) return false;
        out = Join(int64_t(d), Split(t).ms);
        return true;
    }
    Scanner timeOnly{s};
    if (ScanTime(timeOnly, t) && timeOnly.AtEnd()) {
        out = t;
        return true;
    }
    return false;
}

TDateTime StrToDateTime(const QString& s)
{
    TDateTime d;
    if (!TryStrToDateTime(s, d)) throw EConvertError(QStringLiteral("'%1' não é uma data e hora válida").arg(s));
    return d;
}

// ---- Qt ---------------------------------------------------------------------------------

QDate DateTimeToQDate(TDateTime d) { return ToQDate(Split(d).days); }

TDateTime QDateToDateTime(const QDate& d) { return d.isValid() ? double(d.toJulianDay() - kJulianOfZero) : 0.0; }

QDateTime DateTimeToQDateTime(TDateTime d)
{
    const Parts p = Split(d);
    return QDateTime(ToQDate(p.days), QTime::fromMSecsSinceStartOfDay(int(p.ms)));
}

TDateTime QDateTimeToDateTime(const QDateTime& dt)
{
    if (!dt.isValid()) return 0.0;
    const qint64 days = dt.date().toJulianDay() - kJulianOfZero;
    return Join(days, dt.time().msecsSinceStartOfDay());
}

} // namespace rtl
