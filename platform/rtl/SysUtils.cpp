/*
 * Delphi-style helpers for strings, number conversion, rounding and file names are built here on
 * Qt types. String positions count from 1, and numeric text uses a decimal comma whatever the
 * system locale. Parsing rests on the TryStrTo functions, which report failure by their result;
 * the StrTo functions turn that into an EConvertError and the Def ones into the caller's default.
 * Floating-point output goes through the decimal digits of rtl::detail, with NaN and the
 * infinities handled before that step. Format combines these writers, and the conversions to
 * int64_t share one range check.
 */
#include "platform/rtl/SysUtils.h"

#include "platform/rtl/NumberText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace rtl {

using detail::DecimalFromDouble;
using detail::DecimalNumber;

// ---- Exceptions -------------------------------------------------------------------------

Exception::Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

// Both members hold the same text, one as a QString and one as UTF-8, so they have to be set
// together.
void Exception::SetMessage(const QString& m)
{
    message_ = m;
    utf8_ = m.toUtf8();
}

void Abort() { throw EAbort(); }

// ---- Strings ----------------------------------------------------------------------------

int Length(const QString& s) { return int(s.size()); }

// An index below 1 starts at the first character without shortening the count, so Copy("abc", 0,
// 2) is "ab". The arithmetic is 64-bit so that the lowest int minus one does not overflow, and a
// count past the end is cut to what remains.
QString Copy(const QString& s, int index, int count)
{
    const int64_t len = s.size();
    int64_t start = int64_t(index) - 1;
    if (start < 0) start = 0;
    if (count <= 0 || start >= len) return QString();
    const int64_t n = std::min<int64_t>(count, len - start);
    return s.mid(qsizetype(start), qsizetype(n));
}

int Pos(const QString& sub, const QString& s, int offset)
{
    if (sub.isEmpty() || offset < 1 || offset > s.size()) return 0;
    // indexOf returns -1 when nothing is found, so adding one gives both the 1-based position and
    // 0 for "not found".
    return int(s.indexOf(sub, offset - 1)) + 1;
}

// Removes every character up to and including the space, so tabs, line breaks and other control
// characters go too, while a no-break space stays.
QString Trim(const QString& s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s[a].unicode() <= ' ') ++a;
    while (b > a && s[b - 1].unicode() <= ' ') --b;
    return s.mid(a, b - a);
}

QString TrimLeft(const QString& s)
{
    qsizetype a = 0;
    while (a < s.size() && s[a].unicode() <= ' ') ++a;
    return s.mid(a);
}

QString TrimRight(const QString& s)
{
    qsizetype b = s.size();
    while (b > 0 && s[b - 1].unicode() <= ' ') --b;
    return s.left(b);
}

// Changes only a to z and leaves accented letters alone: "ação" becomes "AçãO", where
// AnsiUpperCase gives "AÇÃO".
QString UpperCase(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c >= 'a' && c <= 'z') c = QChar(c.unicode() - 32);
    return r;
}

QString LowerCase(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c >= 'A' && c <= 'Z') c = QChar(c.unicode() + 32);
    return r;
}

QString AnsiUpperCase(const QString& s) { return s.toUpper(); }
QString AnsiLowerCase(const QString& s) { return s.toLower(); }

// Orders by character code after folding only the ASCII letters, so "ç" and "Ç" differ here but
// are equal for AnsiCompareText.
int CompareText(const QString& a, const QString& b)
{
    const QString ua = UpperCase(a), ub = UpperCase(b);
    return ua.compare(ub, Qt::CaseSensitive);
}

// ASCII folding never changes the length, so strings of different size are told apart without
// building the upper-case copies.
bool SameText(const QString& a, const QString& b) { return a.size() == b.size() && CompareText(a, b) == 0; }

int AnsiCompareText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); }

bool AnsiSameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString StringOfChar(QChar c, int count) { return count <= 0 ? QString() : QString(count, c); }

QString DupeString(const QString& s, int count) { return count <= 0 ? QString() : s.repeated(count); }

QString LeftStr(const QString& s, int count) { return count <= 0 ? QString() : s.left(count); }

QString RightStr(const QString& s, int count) { return count <= 0 ? QString() : s.right(count); }

QString MidStr(const QString& s, int index, int count) { return Copy(s, index, count); }

// Quotes inside the text are doubled before the outer pair is added: it's becomes 'it''s'.
QString QuotedStr(const QString& s)
{
    QString r = s;
    r.replace(QChar('\''), QStringLiteral("''"));
    return QChar('\'') + r + QChar('\'');
}

// Unlike Copy, an index outside the string changes nothing. The count is cut at the end: from
// "abcdef", index 5 and count 10 remove "ef".
void Delete(QString& s, int index, int count)
{
    if (index < 1 || index > s.size() || count <= 0) return;
    s.remove(index - 1, std::min<qsizetype>(count, s.size() - (index - 1)));
}

void Insert(const QString& sub, QString& s, int index)
{
    // An index below 1 puts the text in front and one past the end appends it, so the text is
    // inserted in any case.
    qsizetype at = index < 1 ? 0 : std::min<qsizetype>(index - 1, s.size());
    s.insert(at, sub);
}

QString StringReplace(const QString& s, const QString& oldPattern, const QString& newPattern, int flags)
{
    // An empty pattern would match without moving forward, and with rfReplaceAll the loop below
    // would not end.
    if (oldPattern.isEmpty()) return s;
    const Qt::CaseSensitivity cs = (flags & rfIgnoreCase) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString out;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = s.indexOf(oldPattern, from, cs);
        if (at < 0) break;
        out += QStringView(s).mid(from, at - from);
        out += newPattern;
        // The search goes on behind the matched text in the source, so inserted text is never
        // searched again and replacing "a" with "aa" ends normally.
        from = at + oldPattern.size();
        if (!(flags & rfReplaceAll)) break;
    }
    out += QStringView(s).mid(from);
    return out;
}

// ---- Integers ---------------------------------------------------------------------------

QString IntToStr(int64_t v) { return QString::number(static_cast<qlonglong>(v)); }

// A negative value in the range of a 32-bit integer is shown in 32 bits, as for Delphi's Integer.
QString IntToHex(int64_t v, int digits)
{
    // The cast through uint32_t drops the sign extension: -1 gives "FFFFFFFF" instead of sixteen
    // digits. Values below the 32-bit minimum keep all 64 bits.
    uint64_t u = (v < 0 && v >= std::numeric_limits<int32_t>::min()) ? uint64_t(uint32_t(int32_t(v))) : uint64_t(v);
    QString r = QString::number(static_cast<qulonglong>(u), 16).toUpper();
    while (r.size() < digits) r.prepend(QChar('0'));
    return r;
}

namespace {

// Delphi's Val: leading spaces (a tab is no blank), sign, decimal or hex ("$1F", "0x1F"),
// nothing after the digits.
bool ParseInteger(const QString& s, int bits, int64_t& out)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s[i] == ' ') ++i;
    bool neg = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        neg = s[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < n && s[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    } else if (i < n && (s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    }
    // Catches text that ends after the blanks, the sign or the hex prefix, such as "", "-" or "$".
    if (i >= n) return false;
    unsigned __int128 mag = 0;
    const unsigned __int128 hexLimit = bits == 32 ? 0xFFFFFFFFull : ~0ull;
    for (; i < n; ++i) {
        const ushort c = s[i].unicode();
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        mag = mag * (hex ? 16 : 10) + unsigned(digit);
        // Checking after each digit keeps mag small enough that the next multiplication cannot
        // overflow 128 bits, however long the text is. For decimal text this is only a coarse
        // bound; the exact signed limit is tested after the loop.
        if (mag > hexLimit) return false;
    }
    if (hex) {
        // Hex text is a bit pattern: $FFFFFFFF is -1 as an Integer.
        int64_t v = bits == 32 ? int64_t(int32_t(uint32_t(mag))) : int64_t(uint64_t(mag));
        out = neg ? int64_t(0 - uint64_t(v)) : v;
        return true;
    }
    const unsigned __int128 maxPos = bits == 32 ? 0x7FFFFFFFull : 0x7FFFFFFFFFFFFFFFull;
    // A minus allows one more: for 32 bits "-2147483648" is accepted and "2147483648" is not.
    if (mag > maxPos + (neg ? 1 : 0)) return false;
    out = neg ? int64_t(0 - uint64_t(mag)) : int64_t(uint64_t(mag));
    return true;
}

EConvertError IntegerError(const QString& s)
{
    return EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(s));
}

} // namespace

// Leaves out untouched when the text is not a valid 32-bit integer.
bool TryStrToInt(const QString& s, int& out)
{
    int64_t v;
    if (!ParseInteger(s, 32, v)) return false;
    out = int(v);
    return true;
}

bool TryStrToInt64(const QString& s, int64_t& out) { return ParseInteger(s, 64, out); }

int StrToInt(const QString& s)
{
    int v;
    if (!TryStrToInt(s, v)) throw IntegerError(s);
    return v;
}

int StrToIntDef(const QString& s, int def)
{
    int v;
    return TryStrToInt(s, v) ? v : def;
}

int64_t StrToInt64(const QString& s)
{
    int64_t v;
    if (!TryStrToInt64(s, v)) throw IntegerError(s);
    return v;
}

int64_t StrToInt64Def(const QString& s, int64_t def)
{
    int64_t v;
    return TryStrToInt64(s, v) ? v : def;
}

// ---- Floats -----------------------------------------------------------------------------

bool TryStrToFloat(const QString& s, double& out)
{
    // The text is rebuilt with a point for the comma, because std::from_chars knows no other
    // decimal sign. Since only digits, one comma and an exponent are copied, forms like "1.234,5",
    // "inf" or "nan" fail.
    const QString t = Trim(s);
    std::string text;
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') text += '-';
        ++i;
    }
    int digits = 0;
    while (i < n && t[i] >= '0' && t[i] <= '9') {
        text += char(t[i].unicode());
        ++i;
        ++digits;
    }
    if (i < n && t[i] == ',') {
        text += '.';
        ++i;
        while (i < n && t[i] >= '0' && t[i] <= '9') {
            text += char(t[i].unicode());
            ++i;
            ++digits;
        }
    }
    // Either side of the comma may be empty, but not both; this also ensures that text has a first
    // character to look at below.
    if (digits == 0) return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        text += 'e';
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) {
            text += char(t[i].unicode());
            ++i;
        }
        int expDigits = 0;
        while (i < n && t[i] >= '0' && t[i] <= '9') {
            text += char(t[i].unicode());
            ++i;
            ++expDigits;
        }
        if (expDigits == 0) return false;
    }
    if (i != n) return false;
    const char* begin = text.data();
    // The magnitude is parsed without its sign, which is put back when out is assigned.
    if (*begin == '-') ++begin;
    double v = 0.0;
    const auto res = std::from_chars(begin, text.data() + text.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Too small is zero; too large does not fit.
        const auto e = text.find('e');
        // The range error alone does not tell which end was passed, so the sign of the exponent
        // decides: "1e-400" is read as 0 and "1e400" is refused.
        if (e == std::string::npos || text[e + 1] != '-') return false;
        v = 0.0;
    } else if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
        return false;
    }
    out = text[0] == '-' ? -v : v;
    return true;
}

double StrToFloat(const QString& s)
{
    double v;
    if (!TryStrToFloat(s, v)) throw EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(s));
    return v;
}

double StrToFloatDef(const QString& s, double def)
{
    double v;
    return TryStrToFloat(s, v) ? v : def;
}

namespace {

// Has to be used before DecimalFromDouble, which would turn these values into zero.
QString NonFiniteText(double v)
{
    if (std::isnan(v)) return QStringLiteral("NAN");
    return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

} // namespace

QString FloatToStr(double v)
{
    if (!std::isfinite(v)) return NonFiniteText(v);
    // Fifteen significant digits hide the binary remainder of a double, so 0.1 + 0.2 is written
    // "0,3".
    return detail::GeneralText(DecimalFromDouble(v), 15);
}

QString FormatFloat(const QString& mask, double value)
{
    if (!std::isfinite(value)) return NonFiniteText(value);
    return detail::FormatMasked(mask, DecimalFromDouble(value), 15);
}

// ---- Format -----------------------------------------------------------------------------

namespace {

// Bool is not in the list, so a bool argument is refused by Format rather than printed as a
// number.
bool IsIntegral(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char: return true;
    default: return false;
    }
}

bool IsFloating(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

} // namespace

// Expands %[index:][-][width][.precision]type. argIndex moves on with each argument used,
// including those taken by '*', and i stands on the type letter when a specifier ends so that the
// loop steps past it. A bad specifier, a wrong argument type or a missing argument raises
// EConvertError.
QString Format(const QString& fmt, const QVariantList& args)
{
    QString out;
    int argIndex = 0;
    const qsizetype n = fmt.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = fmt[i];
        if (c != '%') {
            out += c;
            continue;
        }
        const qsizetype start = i;
        ++i;
        if (i < n && fmt[i] == '%') {
            out += QChar('%');
            continue;
        }
        // Captures i by reference, so the message quotes the specifier as far as it had been read
        // when the error came up. The min keeps the end inside the string when the format stops
        // too early.
        auto bad = [&]() {
            return EConvertError(QStringLiteral("Formato '%1' inválido ou incompatível com o argumento")
                                     .arg(fmt.mid(start, std::min(i, n - 1) - start + 1)));
        };
        auto readNumber = [&](int& value) -> bool {
            if (i < n && fmt[i] == '*') {
                ++i;
                // A '*' takes its number from the argument list ahead of the value itself, so for
                // "%*d" the width comes first and then the number.
                if (argIndex >= args.size() || !IsIntegral(args[argIndex])) throw bad();
                value = args[argIndex++].toInt();
                return true;
            }
            bool any = false;
            value = 0;
            while (i < n && fmt[i].isDigit() && fmt[i].unicode() < 128) {
                // The cap stops a long run of digits from overflowing int.
                value = std::min(value * 10 + (fmt[i].unicode() - '0'), 100000);
                ++i;
                any = true;
            }
            return any;
        };
        int width = -1, prec = -1;
        bool left = false;
        {
            // Digits at this point may be an argument index or a width, and only the ':' after
            // them tells which. Without it the position goes back so that "%10s" is read again as
            // a width.
            const qsizetype save = i;
            int idx = 0;
            bool any = false;
            while (i < n && fmt[i] >= '0' && fmt[i] <= '9') {
                idx = std::min(idx * 10 + (fmt[i].unicode() - '0'), 100000);
                ++i;
                any = true;
            }
            if (any && i < n && fmt[i] == ':') {
                // The index also moves the specifiers that follow: after "%1:s" a plain "%s" takes
                // argument 2.
                argIndex = idx;
                ++i;
            } else {
                i = save;
            }
        }
        if (i < n && fmt[i] == '-') {
            left = true;
            ++i;
        }
        int w;
        if (readNumber(w)) width = w;
        if (i < n && fmt[i] == '.') {
            ++i;
            int p;
            // A point with no digits means precision 0, which is not the same as no precision
            // (-1).
            prec = readNumber(p) ? p : 0;
        }
        if (i >= n) throw bad();
        const QChar type = fmt[i].toLower();
        if (argIndex >= args.size())
            throw EConvertError(
                QStringLiteral("Nenhum argumento para o formato '%1'").arg(fmt.mid(start, i - start + 1)));
        const QVariant& arg = args[argIndex++];
        QString text;
        auto floatArg = [&]() -> double {
            if (!IsFloating(arg) && !IsIntegral(arg)) throw bad();
            return arg.toDouble();
        };
        switch (type.unicode()) {
        case 'd':
        case 'u':
        case 'x': {
            if (!IsIntegral(arg)) throw bad();
            const int64_t v = arg.toLongLong();
            if (type == 'x') {
                text = IntToHex(v, std::max(prec, 0));
            } else {
                // The magnitude is taken unsigned so that the lowest 64-bit value works, and the
                // sign is added after the zeros: precision 3 turns -5 into "-005".
                QString digits = QString::number(static_cast<qulonglong>(v < 0 ? 0 - uint64_t(v) : uint64_t(v)));
                while (digits.size() < prec) digits.prepend(QChar('0'));
                text = (v < 0 ? QStringLiteral("-") : QString()) + digits;
            }
            break;
        }
        case 'f':
        case 'n':
        case 'm': {
            const double v = floatArg();
            if (!std::isfinite(v)) {
                text = NonFiniteText(v);
                break;
            }
            const int decimals = prec < 0 ? 2 : std::min(prec, 18);
            // The types n and m group thousands and f does not. With two decimals 1234.5 gives
            // "1.234,50" for n and "1234,50" for f.
            text = detail::FixedText(DecimalFromDouble(v), decimals, type != 'f');
            if (type == 'm')
                text = text.startsWith('-') ? QStringLiteral("-R$ ") + text.mid(1) : QStringLiteral("R$ ") + text;
            break;
        }
        case 'e': {
            const double v = floatArg();
            // The precision counts all digits, including the one before the comma, so precision 3
            // builds the mask "0.00E+000" and 1234 becomes "1,23E+003".
            const int digits = prec < 0 ? 15 : std::clamp(prec, 1, 18);
            const QString mask = digits == 1
                                     ? QStringLiteral("0E+000")
                                     : QStringLiteral("0.") + QString(digits - 1, QChar('0')) + QStringLiteral("E+000");
            text = std::isfinite(v) ? FormatFloat(mask, v) : NonFiniteText(v);
            break;
        }
        case 'g': {
            const double v = floatArg();
            text = std::isfinite(v) ? detail::GeneralText(DecimalFromDouble(v), prec <= 0 ? 15 : std::min(prec, 15))
                                    : NonFiniteText(v);
            break;
        }
        case 's': {
            // Floating values go through FloatToStr rather than QVariant's own text to get the
            // decimal comma and the 15-digit limit.
            if (IsFloating(arg)) text = FloatToStr(arg.toDouble());
            else if (arg.metaType().id() == QMetaType::QString || arg.metaType().id() == QMetaType::QChar ||
                     IsIntegral(arg))
                text = arg.toString();
            else throw bad();
            // For text the precision is the greatest length.
            if (prec >= 0) text = text.left(prec);
            break;
        }
        default: throw bad();
        }
        // The width only pads; longer text is kept whole. A negative width taken from '*' has no
        // effect.
        if (width > text.size()) text = left ? text.leftJustified(width) : text.rightJustified(width);
        out += text;
    }
    return out;
}

// ---- Rounding ---------------------------------------------------------------------------

namespace {

void CheckInt64Range(double v)
{
    // Written as a negated range so that NaN, for which each comparison is false, fails too. The
    // upper bound is excluded because it is 2^63, one more than the largest int64_t, and a double
    // cannot hold that largest value exactly.
    if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0))
        throw EInvalidOp(QStringLiteral("Operação de ponto flutuante inválida (%1)").arg(FloatToStr(v)));
}

} // namespace

// A value exactly halfway goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Working from
// the floor covers negatives as well: -2.5 has floor -3, which is odd, so the result is -2.
int64_t Round(double v)
{
    CheckInt64Range(v);
    const double fl = std::floor(v);
    const double diff = v - fl;
    double r = fl;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(fl, 2.0) != 0.0)) r = fl + 1.0;
    CheckInt64Range(r);
    return int64_t(r);
}

// Cuts toward zero, so -1.7 gives -1. The range test has to come before the cast, which is
// undefined for values that do not fit.
int64_t Trunc(double v)
{
    CheckInt64Range(v);
    return int64_t(v);
}

// Keeps the sign, so -1.25 gives -0.25. An infinity is returned as it is, because subtracting it
// from itself would give NaN.
double Frac(double v) { return std::isfinite(v) ? v - std::trunc(v) : v; }

double Int(double v) { return std::trunc(v); }

int64_t Ceil(double v)
{
    const double r = std::ceil(v);
    CheckInt64Range(r);
    return int64_t(r);
}

int64_t Floor(double v)
{
    const double r = std::floor(v);
    CheckInt64Range(r);
    return int64_t(r);
}

// With epsilon 0 the tolerance grows with the smaller magnitude but never drops below 1e-12:
// around 1000000 it is 1e-6. NaN equals nothing, since both comparisons with it are false.
bool SameValue(double a, double b, double epsilon)
{
    constexpr double resolution = 1e-12;
    if (epsilon == 0.0) epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * resolution, resolution);
    return a > b ? (a - b) <= epsilon : (b - a) <= epsilon;
}

bool IsZero(double v, double epsilon)
{
    if (epsilon == 0.0) epsilon = 1e-12;
    return std::fabs(v) <= epsilon;
}

// ---- Files ------------------------------------------------------------------------------

namespace {

// Either slash counts, whichever comes last. With none the result is -1, so the callers' + 1 gives
// an empty path and the whole text as the file name.
qsizetype LastDelimiter(const QString& path)
{
    return std::max(path.lastIndexOf(QChar('/')), path.lastIndexOf(QChar('\\')));
}

} // namespace

QString ExtractFilePath(const QString& path) { return path.left(LastDelimiter(path) + 1); }

QString ExtractFileName(const QString& path) { return path.mid(LastDelimiter(path) + 1); }

QString ExtractFileExt(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QChar('.'));
    // The dot has to come after the last slash, so "a.b/file" has no extension. The dot is part of
    // the result.
    return dot > LastDelimiter(path) ? path.mid(dot) : QString();
}

// ext is appended as given and so needs its own dot: "a.txt" with ".bak" gives "a.bak". An empty
// ext removes the extension, and a name without one simply gets ext added.
QString ChangeFileExt(const QString& path, const QString& ext)
{
    const qsizetype dot = path.lastIndexOf(QChar('.'));
    return (dot > LastDelimiter(path) ? path.left(dot) : path) + ext;
}

QString IncludeTrailingPathDelimiter(const QString& path)
{
    if (path.endsWith(QChar('/')) || path.endsWith(QChar('\\'))) return path;
    return path + QChar('/');
}

// A directory does not count as a file here; DirectoryExists is the test for that.
bool FileExists(const QString& path)
{
    if (path.isEmpty()) return false;
    const QFileInfo fi(path);
    return fi.exists() && !fi.isDir();
}

bool DirectoryExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

// Creates the missing parents as well and also returns true when the directory is already there.
bool ForceDirectories(const QString& path) { return !path.isEmpty() && QDir().mkpath(path); }

// Returns false for a missing file or a directory, so true means that a file was removed by this
// call.
bool DeleteFile(const QString& path) { return !path.isEmpty() && FileExists(path) && QFile::remove(path); }

} // namespace rtl
