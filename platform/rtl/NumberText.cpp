/*
 * Numbers are held here as a sign, a string of decimal digits and a power of ten, and parsing,
 * rounding and formatting all work on those digits. DecimalFromDouble, DecimalFromScaled and
 * ParseDecimal build such a value, and each passes it through Normalize, whose form the other
 * functions rely on. The rounding functions shorten the digits through RoundAt, after which
 * IntegerDigits and FractionDigits split them at the decimal point for the text writers.
 * FormatMasked picks a mask section, Analyze measures its placeholders, and Emit walks the mask a
 * second time to write the digits. No state is kept between calls.
 */
#include "platform/rtl/NumberText.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace rtl::detail {

namespace {

// Removing a leading zero moves the digits one place up, so the exponent drops by one for each;
// trailing zeros carry no value and go freely. For example "00120" with exponent 3 becomes "12"
// with exponent 1, both being 1.2. The sign is left alone, so a value rounded to zero can still be
// marked negative and writers have to test IsZero as well.
void Normalize(DecimalNumber& d)
{
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    if (lead > 0) {
        d.digits.erase(0, lead);
        d.exponent -= int(lead);
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
}

// Keeps the first `keep` digits, rounding on the rest.
void RoundAt(DecimalNumber& d, int keep, RoundMode mode)
{
    if (keep >= int(d.digits.size())) return;
    // Here even the first digit lies more than one place below the last one kept, so the value is
    // under a tenth of a unit and cannot round up. 0.04 to no decimals has exponent -1, hence keep
    // is -1 and the result is zero.
    if (keep < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    const char first = d.digits[size_t(keep)];
    bool up = first > '5';
    if (first == '5') {
        // A leading 5 is a tie only when nothing but zeros follows it. With HalfEven, 2.5 goes to
        // 2 while 2.51 goes to 3; when keep is 0 the digit before the tie counts as an even zero,
        // so 0.5 gives 0.
        bool beyond = false;
        for (size_t i = size_t(keep) + 1; i < d.digits.size(); ++i)
            if (d.digits[i] != '0') {
                beyond = true;
                break;
            }
        if (mode == RoundMode::HalfAwayFromZero || beyond) up = true;
        else up = keep > 0 && ((d.digits[size_t(keep) - 1] - '0') % 2 == 1);
    }
    d.digits.resize(size_t(keep));
    if (up) {
        // The carry runs left through the nines. If it passes the first digit, a new 1 goes in
        // front and the exponent grows: 9.99 to one decimal keeps "99", turns into "100" with
        // exponent 2, and Normalize leaves "1", which is 10.
        int i = keep - 1;
        while (i >= 0 && d.digits[size_t(i)] == '9') {
            d.digits[size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[size_t(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    Normalize(d);
}

QString FromAscii(const std::string& s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

QString GroupThousands(const std::string& digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        out += QChar(digits[size_t(i)]);
        // The point goes in when the number of digits still to come is a multiple of three, but
        // not after the last digit: "1234567" gives "1.234.567".
        if ((n - 1 - i) % 3 == 0 && i != n - 1) out += QChar('.');
    }
    return out;
}

// What one mask section asks for, gathered by Analyze before anything is written, because Emit has
// to know the number of integer places when it meets the first placeholder.
struct SectionInfo {
    int intPlaces = 0; // '0' and '#' before the decimal point
    // Each place from the first '0' up to the point is required, even a later '#': "#,##0" has
    // four places and requires one digit, while "0##" requires three.
    int minInt = 0;    // from the first '0' before the point
    int maxDec = 0;
    int minDec = 0; // up to the last '0' after the point
    bool thousands = false;
    bool scientific = false;
};

// An E counts as an exponent only when a sign follows it; otherwise it is ordinary text in the
// mask.
bool IsExponentAt(const QString& s, int i)
{
    return (s[i] == 'E' || s[i] == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-');
}

// Measures a section without writing anything. "#,##0.0#" gives four integer places, one required
// integer digit, one required and at most two decimals, and thousands on.
SectionInfo Analyze(const QString& s)
{
    SectionInfo info;
    bool afterPoint = false;
    int firstZero = -1;
    int decCount = 0;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == '\'' || c == '"') {
            const int close = s.indexOf(c, i + 1);
            // Quoted text is skipped so that a '0', '#' or point inside it is not taken for a
            // placeholder. A quote that is never closed runs to the end of the section, and Emit
            // treats it the same way.
            i = close < 0 ? int(s.size()) : close;
            continue;
        }
        if (IsExponentAt(s, i)) {
            info.scientific = true;
            // The scan ends here because the zeros after the exponent sign set the width of the
            // exponent and are not digit places.
            break;
        }
        if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            if (!afterPoint) info.thousands = true;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++decCount;
                if (c == '0') info.minDec = decCount;
            } else {
                if (c == '0' && firstZero < 0) firstZero = info.intPlaces;
                ++info.intPlaces;
            }
        }
    }
    info.maxDec = decCount;
    info.minInt = firstZero < 0 ? 0 : info.intPlaces - firstZero;
    return info;
}

// Splits the mask at semicolons outside quotes. The quotes stay in the pieces because Analyze and
// Emit still need them to recognise literal text. The result has at least one entry, an empty one
// for an empty mask.
QStringList SplitSections(const QString& mask)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            cur += c;
            if (c == quote) quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
            cur += c;
        } else if (c == ';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

// Writes one section for an already rounded absolute value.
QString Emit(const QString& s, const SectionInfo& info, const std::string& intDigitsIn, const std::string& fracIn,
             int exponentValue)
{
    std::string intDigits = intDigitsIn;
    // Short numbers get leading zeros up to the required digits, so 5 under "000" becomes "005"
    // before any placeholder is matched.
    if (int(intDigits.size()) < info.minInt) intDigits.insert(0, size_t(info.minInt - int(intDigits.size())), '0');
    std::string frac = fracIn;
    if (int(frac.size()) < info.minDec) frac.append(size_t(info.minDec - int(frac.size())), '0');

    const int k = int(intDigits.size());
    const int p = info.intPlaces;
    QString out;
    auto emitDigit = [&](int j) {
        out += QChar(intDigits[size_t(j)]);
        // Grouping follows the position within the number's digits, not the place of the comma in
        // the mask.
        if (info.thousands && (k - 1 - j) % 3 == 0 && j != k - 1) out += QChar('.');
    };
    auto emitAllInt = [&]() {
        for (int j = 0; j < k; ++j) emitDigit(j);
    };

    int intIndex = 0;
    int decIndex = 0;
    bool afterPoint = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == '\'' || c == '"') {
            const int close = s.indexOf(c, i + 1);
            const int end = close < 0 ? int(s.size()) : close;
            out += s.mid(i + 1, end - i - 1);
            i = end;
            continue;
        }
        if (info.scientific && IsExponentAt(s, i)) {
            // A mask with no integer placeholder has no place to put the integer digits, so they
            // are written just before the exponent or the point.
            if (!afterPoint && p == 0) emitAllInt();
            afterPoint = true;
            int zeros = 0;
            int j = i + 2;
            // The zeros after the sign, up to four, give the least width of the exponent: exponent
            // 5 under "E+00" is written "E+05". A minus is written whenever it is needed, a plus
            // only when the mask has one.
            while (j < s.size() && s[j] == '0' && zeros < 4) {
                ++zeros;
                ++j;
            }
            out += s[i];
            if (exponentValue < 0) out += QChar('-');
            else if (s[i + 1] == '+') out += QChar('+');
            QString e = QString::number(std::abs(exponentValue));
            while (e.size() < zeros) e.prepend(QChar('0'));
            out += e;
            i = j - 1;
            continue;
        }
        if (c == ',') continue;
        if (c == '.') {
            if (afterPoint) continue;
            if (p == 0) emitAllInt();
            afterPoint = true;
            // The comma depends on there being fraction digits to show, so 5 under "0.##" gives
            // "5" with no trailing comma, while "0.00" has been padded and gives "5,00".
            if (!frac.empty()) out += QChar(',');
            continue;
        }
        if (c == '0' || c == '#') {
            if (!afterPoint) {
                // Digits are aligned to the right of the placeholders. 12345 under "00-00" has
                // offset 1, so the first placeholder writes "12" and the others 3, 4 and 5, giving
                // "123-45". With fewer digits than places the offset is negative and the leading
                // '#' places write nothing.
                const int offset = k - p; // digits that do not fit go with the first placeholder
                if (intIndex == 0) {
                    for (int j = 0; j <= offset && j < k; ++j) emitDigit(j);
                } else {
                    const int j = intIndex + offset;
                    if (j >= 0 && j < k) emitDigit(j);
                }
                ++intIndex;
            } else {
                if (decIndex < int(frac.size())) out += QChar(frac[size_t(decIndex)]);
                ++decIndex;
            }
            continue;
        }
        out += c;
    }
    return out;
}

// Formats the absolute value; the sign is up to the caller. roundedToZero tells the caller that no
// digit survived rounding, in which case it may choose another section and drop this text.
QString FormatSection(const QString& s, const DecimalNumber& value, bool& roundedToZero)
{
    const SectionInfo info = Analyze(s);
    DecimalNumber d = value;
    d.negative = false;
    if (info.scientific) {
        const int sig = std::max(1, info.intPlaces + info.maxDec);
        // Rounding has to come before the exponent is read, since a carry can change it. Under
        // "0.00E+00", 1234 rounds to digits "123" with exponent 4, giving "1,23E+03", and 9.999
        // carries to "1,00E+01".
        RoundSignificant(d, sig);
        roundedToZero = d.IsZero();
        int exponentValue = 0;
        if (!d.IsZero()) {
            exponentValue = d.exponent - info.intPlaces;
            d.exponent = info.intPlaces;
        }
        std::string frac = FractionDigits(d);
        if (int(frac.size()) > info.maxDec) frac.resize(size_t(info.maxDec));
        return Emit(s, info, IntegerDigits(d), frac, exponentValue);
    }
    RoundDecimals(d, info.maxDec);
    roundedToZero = d.IsZero();
    return Emit(s, info, IntegerDigits(d), FractionDigits(d), 0);
}

} // namespace

namespace {

// The digits and exponent of a number std::to_chars wrote in scientific form ("-d.ddde-xx").
void ReadScientific(const char* p, const char* end, DecimalNumber& d)
{
    // Appends to d.digits, so d must arrive empty.
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    int exponent = 0;
    bool negative = false;
    if (p < end) {
        ++p;
        if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
        for (; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    }
    // The text has one digit before its point while DecimalNumber has none, hence the extra one:
    // "1.2345e+02" gives "12345" with exponent 3.
    d.exponent = (negative ? -exponent : exponent) + 1;
    Normalize(d);
}

} // namespace

// Zero, NaN and the infinities all come back as plain zero, so a caller that wants to show NaN or
// INF has to test for them first.
DecimalNumber DecimalFromDouble(double v, int significant)
{
    DecimalNumber d;
    if (v == 0.0 || !std::isfinite(v)) return d;
    char buf[64];
    // The shortest text that reads back as v is quick to write; when it has no more digits than
    // asked (at most 15, below which a normal double tells every decimal apart) it is also v
    // rounded to that many digits, which the slower exact formatting gives otherwise.
    if (significant >= 1 && significant <= 15 && std::fabs(v) >= std::numeric_limits<double>::min()) {
        const auto shortest = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
        if (shortest.ec == std::errc()) {
            int count = 0;
            for (const char* p = buf; p < shortest.ptr && *p != 'e'; ++p) count += *p >= '0' && *p <= '9';
            if (count <= significant) {
                ReadScientific(buf, shortest.ptr, d);
                return d;
            }
        }
    }
    // The precision argument counts digits after the first one, hence significant - 1. The sum 0.1
    // + 0.2 needs 17 digits in its shortest form, so at 15 digits it comes here and ends up as
    // 0.3.
    const auto res =
        std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, std::max(0, significant - 1));
    ReadScientific(buf, res.ptr, d);
    return d;
}

DecimalNumber DecimalFromScaled(int64_t raw, int scale)
{
    DecimalNumber d;
    d.negative = raw < 0;
    // The negation is done unsigned because the lowest int64_t has no positive counterpart in the
    // signed type.
    uint64_t mag = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    d.digits = std::to_string(mag);
    // The scale moves the point left: raw 12345 with scale 2 has exponent 3 and is 123.45, and raw
    // 5 has exponent -1 and is 0.05.
    d.exponent = int(d.digits.size()) - scale;
    Normalize(d);
    return d;
}

void RoundDecimals(DecimalNumber& d, int decimals, RoundMode mode)
{
    if (d.IsZero()) return;
    // The digits before the point plus the decimals wanted are the digits to keep: 123.456 has
    // exponent 3, so two decimals keep five digits, 12346 after rounding. A negative count rounds
    // to the left of the point.
    RoundAt(d, d.exponent + decimals, mode);
}

void RoundSignificant(DecimalNumber& d, int significant)
{
    if (d.IsZero()) return;
    RoundAt(d, significant, RoundMode::HalfAwayFromZero);
}

double DecimalToDouble(const DecimalNumber& d)
{
    if (d.IsZero()) return d.negative ? -0.0 : 0.0;
    // The digits already stand for a fraction, so "0." in front and the exponent behind give the
    // value as it is stored, with the point std::from_chars expects in any locale.
    std::string text = (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.exponent);
    double v = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// Fills a local value and assigns out only on success, so a failed parse leaves the caller's
// number as it was. A thousands point makes the text invalid.
bool ParseDecimal(const QString& text, DecimalNumber& out)
{
    qsizetype a = 0, b = text.size();
    while (a < b && text[a].unicode() <= ' ') ++a;
    while (b > a && text[b - 1].unicode() <= ' ') --b;
    DecimalNumber d;
    qsizetype i = a;
    if (i < b && (text[i] == '+' || text[i] == '-')) {
        d.negative = text[i] == '-';
        ++i;
    }
    int intCount = 0;
    int count = 0;
    while (i < b && text[i] >= '0' && text[i] <= '9') {
        d.digits += char(text[i].unicode());
        ++i;
        ++intCount;
    }
    count = intCount;
    if (i < b && text[i] == ',') {
        ++i;
        while (i < b && text[i] >= '0' && text[i] <= '9') {
            d.digits += char(text[i].unicode());
            ++i;
            ++count;
        }
    }
    // One digit on either side of the comma is enough: "5," and ",5" are accepted, a lone "," is
    // not.
    if (count == 0) return false;
    long exp = 0;
    if (i < b && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negExp = false;
        if (i < b && (text[i] == '+' || text[i] == '-')) {
            negExp = text[i] == '-';
            ++i;
        }
        int expDigits = 0;
        while (i < b && text[i] >= '0' && text[i] <= '9') {
            // The cap keeps a very long exponent from overflowing while its remaining digits are
            // still consumed.
            exp = std::min(exp * 10 + (text[i].unicode() - '0'), 100000L);
            ++i;
            ++expDigits;
        }
        if (expDigits == 0) return false;
        if (negExp) exp = -exp;
    }
    if (i != b) return false;
    // The digits are stored without the comma, so the integer count places the point: "12,5e2"
    // gives "125" with exponent 2 + 2, which is 1250. Leading zeros are counted too, and Normalize
    // takes them back out.
    d.exponent = intCount + int(exp);
    Normalize(d);
    out = d;
    return true;
}

bool DecimalToScaled(const DecimalNumber& d, int scale, int64_t& out)
{
    if (d.IsZero()) {
        out = 0;
        return true;
    }
    const int intDigits = d.exponent + scale; // digits of the scaled integer
    // No int64_t has more than 19 digits. Refusing longer values here also bounds the loop and
    // keeps mag far below the 128-bit limit.
    if (intDigits > 19) return false;
    unsigned __int128 mag = 0;
    // Places past the stored digits count as zero and digits past intDigits are cut: 123.45 at
    // scale 4 becomes 1234500, and at scale 1 it becomes 1234.
    for (int k = 0; k < intDigits; ++k)
        mag = mag * 10 + unsigned(k < int(d.digits.size()) ? d.digits[size_t(k)] - '0' : 0);
    // The negative range reaches one further than the positive one.
    const unsigned __int128 limit = static_cast<unsigned __int128>(INT64_MAX) + (d.negative ? 1 : 0);
    if (mag > limit) return false;
    out = d.negative ? int64_t(0 - uint64_t(mag)) : int64_t(uint64_t(mag));
    return true;
}

std::string IntegerDigits(const DecimalNumber& d)
{
    if (d.IsZero() || d.exponent <= 0) return {};
    std::string s = d.digits.substr(0, size_t(std::min<int>(d.exponent, int(d.digits.size()))));
    // Normalize removed the trailing zeros, so 1200 is stored as "12" with exponent 4 and gets its
    // two zeros back here.
    if (int(s.size()) < d.exponent) s.append(size_t(d.exponent - int(s.size())), '0');
    return s;
}

std::string FractionDigits(const DecimalNumber& d)
{
    if (d.IsZero()) return {};
    if (d.exponent >= int(d.digits.size())) return {};
    if (d.exponent >= 0) return d.digits.substr(size_t(d.exponent));
    // A negative exponent stands for zeros right after the point: 0.05 is "5" with exponent -1 and
    // gives "05".
    return std::string(size_t(-d.exponent), '0') + d.digits;
}

QString GeneralText(DecimalNumber d, int precision)
{
    RoundSignificant(d, precision);
    if (d.IsZero()) return QStringLiteral("0");
    QString out = d.negative ? QStringLiteral("-") : QString();
    // Tested after rounding, which may have raised the exponent. With precision 15, 1e14 is
    // written in full and 1e15 as "1E15"; at the small end 0.00001 is still "0,00001" and 0.000001
    // becomes "1E-6".
    if (d.exponent > precision || d.exponent < -4) {
        out += QChar(d.digits[0]);
        if (d.digits.size() > 1) out += QChar(',') + FromAscii(d.digits.substr(1));
        out += QChar('E') + QString::number(d.exponent - 1);
        return out;
    }
    const std::string ip = IntegerDigits(d);
    const std::string fp = FractionDigits(d);
    out += ip.empty() ? QStringLiteral("0") : FromAscii(ip);
    if (!fp.empty()) out += QChar(',') + FromAscii(fp);
    return out;
}

QString FixedText(DecimalNumber d, int decimals, bool thousands)
{
    RoundDecimals(d, decimals);
    std::string ip = IntegerDigits(d);
    if (ip.empty()) ip = "0";
    std::string fp = FractionDigits(d);
    fp.append(size_t(std::max(0, decimals - int(fp.size()))), '0');
    // The sign is decided after rounding, so -0.004 with two decimals gives "0,00" without a
    // minus.
    QString out = (d.negative && !d.IsZero()) ? QStringLiteral("-") : QString();
    out += thousands ? GroupThousands(ip) : FromAscii(ip);
    if (decimals > 0) out += QChar(',') + FromAscii(fp);
    return out;
}

namespace {

// A mask of '#'s, then '0's, then optionally "." and '0's only: its required integer digits and
// its decimals; false for any other mask.
bool PlainFixedMask(const QString& mask, int& minInt, int& decimals)
{
    qsizetype i = 0;
    const qsizetype n = mask.size();
    while (i < n && mask[i] == QLatin1Char('#')) ++i;
    const qsizetype zeros = i;
    while (i < n && mask[i] == QLatin1Char('0')) ++i;
    minInt = int(i - zeros);
    decimals = 0;
    if (i < n && mask[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && mask[i] == QLatin1Char('0')) {
            ++i;
            ++decimals;
        }
        // A point with no zeros behind it is left to the general path, which writes no comma for
        // it.
        if (decimals == 0) return false;
    }
    return i == n && n > 0;
}

} // namespace

QString FormatMasked(const QString& mask, const DecimalNumber& value, int generalPrecision)
{
    // The writers' usual masks skip the section machinery: the same digits, built once.
    int minInt = 0, decimals = 0;
    if (PlainFixedMask(mask, minInt, decimals)) {
        DecimalNumber d = value;
        RoundDecimals(d, decimals);
        std::string out;
        if (d.negative && !d.IsZero()) out += '-';
        const std::string ip = IntegerDigits(d);
        if (int(ip.size()) < minInt) out.append(size_t(minInt - int(ip.size())), '0');
        out += ip;
        if (decimals > 0) {
            const std::string fp = FractionDigits(d);
            out += ',';
            out += fp;
            // After RoundDecimals the fraction has at most `decimals` digits, so this count cannot
            // go below zero.
            out.append(size_t(decimals - int(fp.size())), '0');
        }
        return FromAscii(out);
    }
    const QStringList sections = SplitSections(mask);
    // An empty first section selects the general text, even when later sections are filled.
    if (sections.isEmpty() || sections[0].isEmpty()) return GeneralText(value, generalPrecision);
    const bool hasNegative = sections.size() >= 2 && !sections[1].isEmpty();
    const bool hasZero = sections.size() >= 3 && !sections[2].isEmpty();

    bool zero = false;
    if (value.IsZero()) return FormatSection(hasZero ? sections[2] : sections[0], value, zero);
    if (value.negative && hasNegative) {
        // The negative section supplies its own sign, so no minus is added: -5 under "0.00;(0.00)"
        // gives "(5,00)". If the value rounds to zero there, as -0.001 does, this text is dropped
        // and the last line of the function writes "0,00".
        QString out = FormatSection(sections[1], value, zero);
        if (!zero) return out;
    } else {
        QString out = FormatSection(sections[0], value, zero);
        if (!zero) return value.negative ? QChar('-') + out : out;
    }
    // A value that shows as zero is shown as zero: no minus sign, the zero section when there is one.
    return FormatSection(hasZero ? sections[2] : sections[0], DecimalNumber{}, zero);
}

} // namespace rtl::detail
