/*
 * Keeps the calculator's tape with its running totals, and works out the power, average, date and
 * time results. On the tape, Apply reads the entry, picks the operation, writes lines through Add
 * or Block and leaves the total in both Running and Integer, so decimal and whole-number
 * operations can follow one another. The date and time functions hold no state: an operation is
 * its index in DateOperations or TimeOperations, and that index selects both the calculation and
 * its label.
 */
#include "core/controls/UCalculadoraRules.h"

#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <limits>

namespace calculadora {

namespace {
const QString kSeparator = QStringLiteral("--------------");
}

void TTape::SetDecimals(int places)
{
    // Two places give "#,#00.00"; zero or fewer drop the decimal point as well. Only lines
    // formatted afterwards change, since the tape stores finished text.
    Mask = places <= 0 ? QStringLiteral("#,#00") : QStringLiteral("#,#00.") + QString(places, QLatin1Char('0'));
}

QString TTape::Format(long double v) const { return rtl::FormatFloat(Mask, double(v)); }

void TTape::Add(const QString& text, bool total, bool negative) { Lines.push_back({text, total, negative}); }

// Drops the separator and total that Block wrote last, leaving the operand line above them. It
// counts on Block ending with exactly those two lines.
void TTape::DeletaResultado()
{
    if (Lines.size() == 1) Lines.pop_back();
    else if (Lines.size() >= 2) Lines.resize(Lines.size() - 2);
}

// Running is stored before the range test, so it holds the new total even when this throws.
// Integer drops the fraction toward zero: 2.7 gives 2 and -2.7 gives -2.
void TTape::Settle(long double r)
{
    Running = r;
    const long double whole = std::trunc(r);
    // The negated form also rejects NaN, for which both comparisons are false.
    if (!(whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max()))
        throw rtl::Exception(QStringLiteral("Valor fora do intervalo dos números inteiros."));
    Integer = int32_t(whole);
}

void TTape::Block(const QString& operand, const QString& caption, long double r)
{
    Add(Format(Entered) + operand);
    Add(kSeparator);
    Add(caption + Format(r) + QStringLiteral(" = "), true, r < 0);
}

bool TTape::Apply(const QString& operation, const QString& entry, long double& result)
{
    const bool integerOp = operation == QLatin1String("Div") || operation == QLatin1String("Mod");
    double typed = 0;
    if (!rtl::TryStrToFloat(entry.trimmed(), typed)) return false;
    if (integerOp) {
        // The entry loses its fraction before the division, so 7.9 divides as 7.
        const double whole = std::trunc(typed);
        if (!(whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max()))
            return false;
        const int32_t e = int32_t(whole);
        Entered = e;
        if (Lines.empty()) Integer = 0;
        // A zero whole total means there is nothing to divide yet, so the entry becomes the total:
        // 0.5 followed by Div 3 gives 3.
        if (Integer == 0) {
            Running = e;
            Integer = e;
            Add(Format(e) + QStringLiteral(" = "));
            result = e;
            return true;
        }
        if (e == 0) throw rtl::Exception(QStringLiteral("Divisão por zero."));
        const int32_t r = operation == QLatin1String("Div") ? Integer / e : Integer % e;
        Block(operation == QLatin1String("Div") ? QStringLiteral(" D ") : QStringLiteral(" M "),
              operation == QLatin1String("Div") ? QStringLiteral("Inteiro: ") : QStringLiteral("Resto: "), r);
        // Running takes the whole result too: 17.5 Div 5 leaves 3, and a following "+" starts from
        // 3.
        Running = r;
        Integer = r;
        result = r;
        return true;
    }

    Entered = typed;
    if (Lines.empty()) Running = 0;
    // Only the first sign is taken here. A later switch between "+" and "-" is left to the
    // branches below, which need the old value to tell a continued run from a new block.
    if ((operation == QLatin1String("+") || operation == QLatin1String("-")) && TapeOperator.isEmpty())
        TapeOperator = operation;
    // Replacing the sign makes the next "+" or "-" open its own block, so the product or quotient
    // stays on the tape.
    if (operation == QLatin1String("*") || operation == QLatin1String("/")) TapeOperator = operation;

    long double r = 0;
    auto load = [&] {
        r = Entered;
        Add(Format(r) + QStringLiteral(" = "));
    };
    if (operation == QLatin1String("+")) {
        r = Running + Entered;
        if (r == 0) {
            Add(Format(r) + QStringLiteral(" = "));
        } else {
            // A run of additions shares one total. Adding 5 and then 3 removes the first separator
            // and sum, leaving the two operand lines above a single "Soma" of 8.
            if (TapeOperator == QLatin1String("+")) DeletaResultado();
            else TapeOperator = QStringLiteral("+");
            Block(QStringLiteral(" + "), QStringLiteral("Soma: "), r);
        }
    } else if (operation == QLatin1String("-")) {
        if (Running == 0) {
            load();
        } else {
            if (TapeOperator == QLatin1String("-")) DeletaResultado();
            else TapeOperator = QStringLiteral("-");
            r = Running - Entered;
            Block(QStringLiteral(" - "), QStringLiteral("Subtração: "), r);
        }
    } else if (operation == QLatin1String("*") || operation == QLatin1String("/")) {
        if (Running == 0) {
            load();
        } else if (operation == QLatin1String("*")) {
            r = Running * Entered;
            Block(QStringLiteral(" * "), QStringLiteral("Multiplicação: "), r);
        } else {
            // Thrown before Block and Settle, so the lines and the running total stay as they
            // were.
            if (Entered == 0) throw rtl::Exception(QStringLiteral("Divisão por zero."));
            r = Running / Entered;
            Block(QStringLiteral(" / "), QStringLiteral("Divisão: "), r);
        }
    } else if (operation == QLatin1String("%")) {
        if (Running == 0) {
            load();
        } else {
            // The percentage itself becomes the new total: 200 with an entry of 15 leaves 30.
            r = Running * Entered / 100;
            Block(QStringLiteral(" % "), QStringLiteral("%: "), r);
        }
    } else {
        return false;
    }
    if (operation != QLatin1String("%")) RepeatOperation = operation;
    result = r;
    // Comes last because it can throw; by then the tape lines are written and result is set.
    Settle(r);
    return true;
}

// Zeroes the totals but keeps the earlier lines, unlike Limpar.
void TTape::Zerar()
{
    Add(kSeparator);
    Add(QStringLiteral("0 = "));
    Running = 0;
    Integer = 0;
}

void TTape::Limpar()
{
    Lines.clear();
    Running = 0;
    Integer = 0;
}

QString Potencia(int base, int exponent)
{
    return rtl::FormatFloat(QStringLiteral("#,#00"), double(std::pow((long double)base, (long double)exponent)));
}

TMedia Media(const std::vector<int>& values)
{
    long double sum = 0;
    for (int v : values) sum += v;
    const double n = double(values.size());
    // An empty list shows an average of zero instead of dividing by zero. For 1, 2 and 4 the sum
    // is 7, the count 3 and the average 2.3333.
    return {rtl::FormatFloat(QStringLiteral("#,#00"), double(sum)), rtl::FormatFloat(QStringLiteral("#,#00"), n),
            rtl::FormatFloat(QStringLiteral("#,#00.0000"), n > 0 ? double(sum) / n : 0)};
}

// The order is a contract: MoveDate, DateDifference and DateResultLabel switch on these positions,
// so moving an entry changes what it calculates.
QStringList DateOperations()
{
    return {QStringLiteral("SOMA DIAS A UMA DATA"),
            QStringLiteral("SUBTRAI DIAS DE UMA DATA"),
            QStringLiteral("SOMA MESES A UMA DATA"),
            QStringLiteral("SUBTRAI MESES DE UMA DATA"),
            QStringLiteral("SOMA ANOS A UMA DATA"),
            QStringLiteral("SUBTRAI ANOS DE UMA DATA"),
            QStringLiteral("SOMA SEMANAS A UMA DATA"),
            QStringLiteral("SUBTRAI SEMANAS DE UMA DATA"),
            QStringLiteral("DIFERENÇA DE DIAS ENTRE DUAS DATAS"),
            QStringLiteral("DIFERENÇA DE SEMANAS ENTRE DUAS DATAS"),
            QStringLiteral("DIFERENÇA DE MESES ENTRE DUAS DATAS"),
            QStringLiteral("DIFERENÇA DE ANOS ENTRE DUAS DATAS"),
            QStringLiteral("CALCULA IDADE"),
            QStringLiteral("DIFERENÇA REAL ENTRE DUAS DATAS (ANOS/MESES/DIAS)")};
}

bool DateOperationMoves(int op) { return op >= 0 && op <= 7; }

rtl::TDateTime MoveDate(int op, rtl::TDateTime date, int count)
{
    // In the first eight operations even ones add and odd ones subtract, and each pair shares a
    // unit. Operation 3 gives sign -1 and unit 1, so it takes months away.
    const int sign = op % 2 == 0 ? 1 : -1;
    switch (op / 2) {
    case 0: return rtl::IncDay(date, sign * count);
    case 1: return rtl::IncMonth(date, sign * count);
    case 2: return rtl::IncMonth(date, sign * count * 12);
    case 3: return rtl::IncDay(date, sign * count * 7);
    }
    return date;
}

// Months and years are estimates from average lengths, cut to whole numbers: 100 days give 14
// weeks or 3 months. RealDifference walks the calendar instead.
int DateDifference(int op, rtl::TDateTime a, rtl::TDateTime b)
{
    const int days = rtl::DaysBetween(rtl::DateOf(a), rtl::DateOf(b));
    switch (op) {
    case 8: return days;
    case 9: return days / 7;
    case 10: return int(days / 30.4375);
    case 11: return int(days / 365.25);
    }
    return 0;
}

// Finds the largest number of whole months that fits, first in steps of twelve, then singly, and
// counts the days left. From 31 January to 1 March in a common year, one month lands on 28
// February, leaving 1 day.
void RealDifference(rtl::TDateTime a, rtl::TDateTime b, int& years, int& months, int& days)
{
    a = rtl::DateOf(a);
    b = rtl::DateOf(b);
    if (b < a) std::swap(a, b);
    // Every step is taken from the first date, so a clamped month end does not drift.
    int total = 0;
    while (rtl::IncMonth(a, total + 12) <= b) total += 12;
    while (rtl::IncMonth(a, total + 1) <= b) ++total;
    years = total / 12;
    months = total % 12;
    days = rtl::DaysBetween(rtl::IncMonth(a, total), b);
}

QString RealDifferenceText(rtl::TDateTime a, rtl::TDateTime b)
{
    int y = 0, m = 0, d = 0;
    RealDifference(a, b, y, m, d);
    return QString::number(y) + QStringLiteral(" anos ") + QString::number(m) + QStringLiteral(" meses e ") +
           QString::number(d) + QStringLiteral(" dias");
}

QString DateResultLabel(int op)
{
    switch (op) {
    case 9: return QStringLiteral("Diferença de semanas entre datas:");
    case 10: return QStringLiteral("Diferença de meses entre datas:");
    case 11:
    case 12: return QStringLiteral("Diferença de anos entre datas:");
    }
    return QStringLiteral("Diferença de dias entre datas:");
}

QStringList TimeOperations()
{
    return {QStringLiteral("SOMA SEGUNDOS A UMA HORA"),
            QStringLiteral("SUBTRAI SEGUNDOS DE UMA HORA"),
            QStringLiteral("SOMA MINUTOS A UMA HORA"),
            QStringLiteral("SUBTRAI MINUTOS DE UMA HORA"),
            QStringLiteral("SOMA HORAS A UMA HORA"),
            QStringLiteral("SUBTRAI HORAS DE UMA HORA"),
            QStringLiteral("DIFERENÇA DE SEGUNDOS ENTRE DUAS HORAS"),
            QStringLiteral("DIFERENÇA DE MINUTOS ENTRE DUAS HORAS"),
            QStringLiteral("DIFERENÇA DE HORAS ENTRE DUAS HORAS"),
            QStringLiteral("DIFERENÇA ENTRE DUAS HORAS")};
}

// Dates are dropped first, so only the times of day count. Adding 20 minutes to 23:50 shows
// 00:10:00, as the format leaves out the day. An unknown operation gives an empty string.
QString TimeResult(int op, rtl::TDateTime first, rtl::TDateTime second, int count)
{
    first = rtl::TimeOf(first);
    second = rtl::TimeOf(second);
    const int sign = op % 2 == 0 ? 1 : -1;
    switch (op) {
    case 0:
    case 1: return rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), rtl::IncSecond(first, sign * count));
    case 2:
    case 3: return rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), rtl::IncMinute(first, sign * count));
    case 4:
    case 5: return rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), rtl::IncHour(first, sign * count));
    case 6: return QString::number(rtl::SecondsBetween(first, second));
    case 7: return QString::number(rtl::MinutesBetween(first, second));
    // Whole hours only: 1:59:59 apart counts as 1.
    case 8: return QString::number(rtl::SecondsBetween(first, second) / 3600);
    // Rounding absorbs the error of day fractions, and the second modulo turns a negative
    // remainder positive. From 23:00 to 01:00 is -79200 seconds, which becomes 7200, or 02:00:00.
    case 9: {
        // A second time earlier than the first counts across midnight.
        const int64_t secs = (int64_t(std::llround((second - first) * 86400.0)) % 86400 + 86400) % 86400;
        return rtl::FormatDateTime(QStringLiteral("hh:nn:ss"),
                                   rtl::EncodeTime(int(secs / 3600), int(secs / 60 % 60), int(secs % 60), 0));
    }
    }
    return QString();
}

QString TimeResultLabel(int op)
{
    const QStringList ops = TimeOperations();
    return op >= 0 && op < ops.size() ? ops[op] + QLatin1Char(':') : QString();
}

// A base without exactly three parts counts as zero. "00:59:50" plus 15 seconds makes 3605
// seconds, shown as 01:00:05. Hours do not wrap at 24.
QString Tempo_Restante(const QString& base, rtl::TDateTime a, rtl::TDateTime b)
{
    const QStringList parts = base.split(QLatin1Char(':'));
    int64_t total = 0;
    if (parts.size() == 3) total = parts[0].toLongLong() * 3600 + parts[1].toLongLong() * 60 + parts[2].toLongLong();
    total += rtl::SecondsBetween(rtl::TimeOf(a), rtl::TimeOf(b));
    const int64_t seconds = total % 60;
    int64_t minutes = total / 60;
    int64_t hours = 0;
    if (minutes > 59) {
        hours = minutes / 60;
        minutes %= 60;
    }
    auto f = [](int64_t v) { return rtl::FormatFloat(QStringLiteral("#,#00"), double(v)); };
    return f(hours) + QLatin1Char(':') + f(minutes) + QLatin1Char(':') + f(seconds);
}

} // namespace calculadora
