#include "core/Funcoes/FuncoesU.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <QGuiApplication>

#include <cmath>

namespace FuncoesU {

using namespace rtl;

// ---- Text ---------------------------------------------------------------------------------

namespace {

// A text kept whole is returned itself (shared, no copy); an empty one still gives an empty,
// non-null text, as before.
template <class Keep> QString Filter(const QString& text, Keep keep)
{
    qsizetype kept = 0;
    while (kept < text.size() && keep(text.at(kept))) ++kept;
    if (kept == text.size() && kept > 0) return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (keep(c)) out += c;
    return out;
}

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

QString OnlyDigits(const QString& text) { return Filter(text, IsAsciiDigit); }

QString StripDigits(const QString& text)
{
    return Filter(text, [](QChar c) { return !IsAsciiDigit(c); });
}

QString NumericChars(const QString& text)
{
    return Filter(text, [](QChar c) { return IsAsciiDigit(c) || c == QLatin1Char(',') || c == QLatin1Char('-'); });
}

QString StripHyphens(const QString& text)
{
    return Filter(text, [](QChar c) { return c != QLatin1Char('-'); });
}

QString StripQuotes(const QString& text)
{
    return Filter(text, [](QChar c) { return c != QLatin1Char('"'); });
}

QString StripLeadingZeros(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char('0')) ++i;
    return text.mid(i);
}

QString StripTrailingZeros(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == QLatin1Char('0')) --n;
    return text.left(n);
}

QString PadRight(const QString& text, int n)
{
    QString out = text;
    while (out.size() <= n) out += QLatin1Char(' ');
    return out;
}

QString NthField(const QString& text, QChar separator, int n)
{
    if (n < 1) return QString();
    const QStringList fields = text.split(separator, Qt::KeepEmptyParts);
    return n <= fields.size() ? fields[n - 1] : QString();
}

QString NthField(const QString& text, const QString& separator, int n)
{
    if (separator.size() != 1) throw Exception(QStringLiteral("O separador deve ter um caractere."));
    return NthField(text, separator[0], n);
}

int NthCharPos(const QString& text, QChar character, int n)
{
    if (n < 0) return 0;
    if (n == 0) return (!text.isEmpty() && text[0] != character) ? 1 : 0;
    int seen = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == character && ++seen == n) return int(i) + 1;
    return 0;
}

int NthCharPos(const QString& text, const QString& character, int n)
{
    if (character.size() != 1) throw Exception(QStringLiteral("O caractere procurado deve ter um caractere."));
    return NthCharPos(text, character[0], n);
}

QString ReplaceFirst(const QString& text, const QString& oldText, const QString& newText)
{
    if (oldText.isEmpty()) return text;
    const qsizetype at = text.indexOf(oldText, 0, Qt::CaseSensitive);
    if (at < 0) return text;
    QString out = text;
    out.replace(at, oldText.size(), newText);
    return out;
}

namespace {

// Every non-overlapping occurrence of word, found left to right without regard to case,
// becomes word itself.
QString ReplaceAllIgnoringCase(const QString& text, const QString& word)
{
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(word, from, Qt::CaseInsensitive);
        if (at < 0) break;
        out += text.mid(from, at - from);
        out += word;
        from = at + word.size();
    }
    out += text.mid(from);
    return out;
}

} // namespace

QString ProperCase(const QString& text)
{
    static const char16_t* const words[] = {u" da ", u" de ",  u" do ",  u" das ", u" dos ", u" e ",  u" o ",
                                            u" a ",  u" os ",  u" as ",  u" em ",  u" na ",  u" no ", u" até ",
                                            u" ao ", u" aos ", u" com ", u" dum ", u" por ", u" sob "};
    QString s = Trim(text).toLower();
    for (qsizetype i = 0; i < s.size(); ++i)
        if (i == 0 || s[i - 1] == QLatin1Char(' ')) s[i] = s[i].toUpper();
    for (const char16_t* w : words) s = ReplaceAllIgnoringCase(s, QString::fromUtf16(w));
    return s;
}

QString VisibleBytes(const QByteArray& bytes)
{
    QString out;
    for (char ch : bytes) {
        const int b = static_cast<unsigned char>(ch);
        if (b <= 31 || b == 34 || b == 39 || b == 96 || b >= 127) out += QLatin1Char('#') + QString::number(b);
        else out += QLatin1Char(ch);
        out += QLatin1Char(' ');
    }
    return out;
}

QString VisibleBytes(const QString& text) { return VisibleBytes(rvd::NativeStringToAnsi(text)); }

bool IsDateTimeText(const QString& text)
{
    if (OnlyDigits(text).size() <= 5) return false;
    TDateTime value = 0;
    try {
        return TryStrToDateTime(text, value);
    } catch (const std::exception&) {
        return false;
    }
}

// ---- Numbers ------------------------------------------------------------------------------

QString MoneyText(Currency value) { return FormatCurr(QStringLiteral("########0.00"), value); }
QString MoneyDisplay(Currency value) { return FormatCurr(QStringLiteral("###,###,##0.00"), value); }

Currency AmountFromText(const QString& text)
{
    const QString digits = NumericChars(text);
    return digits.isEmpty() ? Currency() : StrToCurr(digits);
}

QString FormatMoneyOrBlank(Currency value)
{
    const QString s = FormatCurr(QStringLiteral("#############0.00"), value);
    // The zero text is compared in the decimal comma the formatting always uses.
    return s == QStringLiteral("0,00") ? QString() : s;
}

double AdjustHalfCentDown(int8_t decimals, double value)
{
    const QString s = FormatFloat(QStringLiteral("########0.000"), value - Int(value));
    const int at = int(decimals) + 3;
    if (at >= 1 && at <= s.size() && s[at - 1] == QLatin1Char('5')) return value - 0.005;
    return value;
}

std::vector<Currency> SplitInstalments(int count, Currency total)
{
    if (count < 1) throw Exception(QStringLiteral("Divisão por zero: informe ao menos uma parcela."));
    // Truncated toward zero at the cents, on the exact fixed-point value.
    const Currency each = Currency::FromRaw(total.Raw() / count / 100 * 100);
    std::vector<Currency> parts(size_t(count), each);
    parts.back() = total - Currency::FromRaw(each.Raw() * (count - 1));
    return parts;
}

Currency PriceTableInstalment(int count, Currency value, Currency ratePercent)
{
    // The factor and its powers in floating point (the rate's powers have no short decimal form:
    // held at four decimals each instalment came out tens of cents off); the caller rounds.
    const double i = ratePercent.ToDouble() / 100.0;
    const double denominator = 1.0 - std::pow(1.0 + i, -double(count));
    if (count < 1 || i <= 0 || !(std::fabs(denominator) > 0))
        throw EInvalidOp(QStringLiteral("Operação de ponto flutuante inválida."));
    return Currency(value.ToDouble() * i / denominator);
}

// ---- Dates --------------------------------------------------------------------------------

QString WeekdayNameByNumber(int n)
{
    switch (n) {
    case 1: return QStringLiteral("Domingo");
    case 2: return QStringLiteral("Segunda");
    case 3: return QStringLiteral("Terça");
    case 4: return QStringLiteral("Quarta");
    case 5: return QStringLiteral("Quinta");
    case 6: return QStringLiteral("Sexta");
    default: return QStringLiteral("Sábado");
    }
}

QString WeekdayName(TDateTime date) { return WeekdayNameByNumber(DayOfWeek(date)); }

QString MonthName(int n)
{
    static const char16_t* const names[] = {u"Janeiro", u"Fevereiro", u"Março",    u"Abril",   u"Maio",    u"Junho",
                                            u"Julho",   u"Agosto",    u"Setembro", u"Outubro", u"Novembro"};
    if (n >= 1 && n <= 11) return QString::fromUtf16(names[n - 1]);
    return QStringLiteral("Dezembro");
}

TDateTime FirstDayOfMonth(TDateTime date)
{
    int y, m, d;
    DecodeDate(date, y, m, d);
    return EncodeDate(y, m, 1);
}

TDateTime LastDayOfMonth(TDateTime date)
{
    const TDateTime inNextMonth = date - DayOf(date) + 33;
    return inNextMonth - DayOf(inNextMonth);
}

TDateTime LastWorkingDayOfMonth(bool moveOffWeekend, TDateTime date)
{
    int y, m, d;
    DecodeDate(date, y, m, d);
    const TDateTime last = (m == 12 ? EncodeDate(y + 1, 1, 1) : EncodeDate(y, m + 1, 1)) - 1;
    if (moveOffWeekend) {
        const int dow = DayOfWeek(last);
        if (dow == 1) return last - 2;
        if (dow == 7) return last - 1;
    }
    return last;
}

int AgeInYears(TDateTime birthDate, TDateTime atDate)
{
    if (!(atDate > birthDate)) return 0;
    int by, bm, bd, ay, am, ad;
    DecodeDate(birthDate, by, bm, bd);
    DecodeDate(atDate, ay, am, ad);
    int years = ay - by;
    if (am < bm || (am == bm && ad < bd)) --years;
    return years;
}

QString DaysBetweenText(TDateTime start, TDateTime end)
{
    if (end < start) return QStringLiteral("0");
    return FloatToStr(end - start);
}

QString WholeDaysBetweenText(TDateTime start, TDateTime end)
{
    if (end < start) return QStringLiteral("0");
    return IntToStr(Round(end - start));
}

// ---- Screen helpers -----------------------------------------------------------------------

bool IsKeyDown(int virtualKey)
{
    if (!qGuiApp) return false;
    switch (virtualKey) {
    case 0x01: return QGuiApplication::mouseButtons() & Qt::LeftButton;
    case 0x02: return QGuiApplication::mouseButtons() & Qt::RightButton;
    case 0x04: return QGuiApplication::mouseButtons() & Qt::MiddleButton;
    case 0x10: return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    case 0x11: return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
    case 0x12: return QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
    default: return false;
    }
}

QVariant ChooseVariant(bool first, const QVariant& a, const QVariant& b) { return first ? a : b; }

TFlatButtonColors FlatButtonStateColors(bool blackBorder, bool allowed)
{
    TFlatButtonColors c;
    c.Color = allowed ? 0xFFB366 : 0xA6A6FF;
    const int32_t edge = allowed ? 0xEA7500 : 0x0000FF;
    c.ColorFocused = edge;
    c.ColorHighLight = edge;
    c.ColorShadow = edge;
    c.ColorDown = allowed ? 0xFFE4CA : 0xDDDDFF;
    c.ColorBorder = blackBorder ? 0x000000 : c.Color;
    return c;
}

void PaintFlatButtonState(TFlatButtonColors& button, bool blackBorder, bool allowed)
{
    button = FlatButtonStateColors(blackBorder, allowed);
}

} // namespace FuncoesU
