/*
 * Text helpers that filter, pad, escape, convert and format strings, and read numbers and dates
 * from them. The functions work on their arguments and keep no changing state, so there is no
 * order of calls to respect. The digit filters carry much of the rest: the document formatters
 * reduce input with OnlyNumber or ZeroFillDigits before cutting it into groups, and date parts
 * pass StrIsNumber. Unusable input mostly gives an empty text, a default or a false flag;
 * StringToDateTime throws instead, and StringToDateTimeDef turns that into a default.
 */
#include "platform/rvd/RvdUtil.h"

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace rvd {

namespace {

// ASCII alone, since QChar::isDigit also accepts digits of other scripts, which code subtracting
// '0' would misread.
bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
// Accented letters do not count, so OnlyAlpha turns "São" into "So".
bool IsAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// Windows-1252 codes 0x80-0x9F; 0 marks the five unassigned codes.
const char16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

QString OnlyNumber(const QString& s)
{
    // A text of digits only is its own result, shared instead of copied: most are.
    if (!s.isEmpty() && std::all_of(s.cbegin(), s.cend(), [](QChar c) { return IsAsciiDigit(c); })) return s;
    QString r;
    r.reserve(s.size());
    for (QChar c : s)
        if (IsAsciiDigit(c)) r += c;
    return r;
}

QString OnlyAlpha(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (IsAsciiLetter(c)) r += c;
    return r;
}

QString OnlyAlphaNum(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (IsAsciiLetter(c) || IsAsciiDigit(c)) r += c;
    return r;
}

bool StrIsNumber(const QString& s)
{
    // Empty text is not a number, which spares callers a separate test.
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!IsAsciiDigit(c)) return false;
    return true;
}

bool CharIsRepeated(const QString& s)
{
    // A single character counts as repeated, empty text does not.
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c != s[0]) return false;
    return true;
}

QString PadLeft(const QString& s, int n, QChar c)
{
    if (n <= 0) return QString();
    // Text that is too long keeps its beginning: "12345" at 3 gives "123". ZeroFillDigits keeps
    // the end instead.
    if (s.size() >= n) return s.left(n);
    return QString(n - s.size(), c) + s;
}

QString PadRight(const QString& s, int n, QChar c)
{
    if (n <= 0) return QString();
    if (s.size() >= n) return s.left(n);
    return s + QString(n - s.size(), c);
}

QString PadCenter(const QString& s, int n, QChar c)
{
    if (n <= 0) return QString();
    if (s.size() >= n) return s.left(n);
    const int total = n - s.size();
    // With an odd number of fill characters the extra one goes to the right: "abc" at 6 gets one
    // before and two after.
    const int left = total / 2;
    return QString(left, c) + s + QString(total - left, c);
}

QString IntToStrZero(int64_t v, int width)
{
    const bool negative = v < 0;
    // Magnitude as unsigned so INT64_MIN has a text too.
    const uint64_t mag = negative ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    QString digits = QString::number(mag);
    // The sign takes one place of the width: -5 at 4 gives "-005". Longer numbers are not cut, so
    // 12345 at 3 stays whole.
    const int room = width - (negative ? 1 : 0);
    if (digits.size() < room) digits = QString(room - digits.size(), QLatin1Char('0')) + digits;
    return negative ? QLatin1Char('-') + digits : digits;
}

QString ZeroFillDigits(const QString& s, int width)
{
    QString d = OnlyNumber(s);
    if (width <= 0) return QString();
    // Surplus digits are cut from the left: "123456" at 4 gives "3456". Text without digits
    // becomes zeros alone.
    if (d.size() > width) return d.right(width);
    return QString(width - d.size(), QLatin1Char('0')) + d;
}

// Maps one character to one, so text keeps its length. The tests form a ladder where each upper
// bound relies on the earlier ones having taken the lower codes; moving a line changes the
// results.
QChar TiraAcento(QChar c)
{
    const ushort u = c.unicode();
    if (u < 192 || u > 255) return c;
    if (u <= 198) return QLatin1Char('A');
    if (u == 199) return QLatin1Char('C');
    if (u <= 203) return QLatin1Char('E');
    if (u <= 207) return QLatin1Char('I');
    if (u == 208) return QLatin1Char('D');
    if (u == 209) return QLatin1Char('N');
    if (u <= 214) return QLatin1Char('O');
    if (u == 215) return QLatin1Char('x');
    // Must precede the U and u ranges, which would otherwise catch 216 and 248.
    if (u == 216 || u == 248) return QLatin1Char('0');
    if (u <= 220) return QLatin1Char('U');
    if (u == 221) return QLatin1Char('Y');
    // 254 has to be taken here, or it would fall through to the final 'y'.
    if (u == 222 || u == 254) return QLatin1Char('b');
    if (u == 223) return QLatin1Char('B');
    if (u <= 230) return QLatin1Char('a');
    if (u == 231) return QLatin1Char('c');
    if (u <= 235) return QLatin1Char('e');
    if (u <= 239) return QLatin1Char('i');
    if (u == 240) return QLatin1Char('o');
    if (u == 241) return QLatin1Char('n');
    if (u <= 246) return QLatin1Char('o');
    if (u == 247) return QLatin1Char('/');
    if (u <= 252) return QLatin1Char('u');
    return QLatin1Char('y'); // 253, 255
}

QString TiraAcentos(const QString& s)
{
    QString r = s;
    for (QChar& c : r) c = TiraAcento(c);
    return r;
}

QString BlankNonPrintable(const QString& s)
{
    QString r = s;
    for (QChar& c : r) {
        const ushort u = c.unicode();
        // Tab and everything above 126 become blanks, accented letters included, so "é" is lost
        // unless TiraAcentos has run before.
        if (u == 8 || u == 10 || u == 13 || (u >= 32 && u <= 126)) continue;
        c = QLatin1Char(' ');
    }
    return r;
}

QString ControlsToBlanks(const QString& s)
{
    QString r = s;
    bool changed = false;
    for (QChar& c : r) {
        // This category holds tab and line breaks too, as well as the codes 0x7F to 0x9F.
        if (c.category() != QChar::Other_Control) continue;
        c = QLatin1Char(' ');
        changed = true;
    }
    // Trims only when a control was replaced: " a" keeps its blank, while " a" followed by a line
    // break becomes "a".
    return changed ? r.trimmed() : r;
}

QString RemoveDoubleBlanks(const QString& s)
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        // Compares with the end of the result, so a run of any length shrinks to one blank. Tabs
        // are left alone, and a single blank at either end stays.
        if (c == QLatin1Char(' ') && r.endsWith(QLatin1Char(' '))) continue;
        r += c;
    }
    return r;
}

QString ChangeLineBreak(const QString& s, const QString& replacement)
{
    QString r;
    r.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('\r')) {
            // CR and LF together count as one break, so the LF is skipped and the replacement is
            // written once.
            if (i + 1 < s.size() && s[i + 1] == QLatin1Char('\n')) ++i;
            r += replacement;
        } else if (c == QLatin1Char('\n')) {
            r += replacement;
        } else {
            r += c;
        }
    }
    return r;
}

QString XmlEncodeEntities(const QString& s)
{
    QString r;
    r.reserve(s.size() + 16);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const char16_t u = c.unicode();
        // Characters XML 1.0 forbids (no entity may carry them either) are dropped: C0 controls
        // but tab and line breaks, U+FFFE, U+FFFF and halves of surrogate pairs.
        if ((u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF) continue;
        if (c.isHighSurrogate()) {
            // A complete pair is copied whole and the index moves past its second half; a first
            // half alone is dropped by the continue below.
            if (i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
                r += c;
                r += s[++i];
            }
            continue;
        }
        // Second halves of complete pairs were consumed above, so one met here has no partner.
        if (c.isLowSurrogate()) continue;
        // Working by character keeps the '&' of an entity just written from being escaped again.
        // Text that arrives escaped is escaped once more: "&amp;" becomes "&amp;amp;".
        switch (u) {
        case '&': r += QLatin1String("&amp;"); break;
        case '<': r += QLatin1String("&lt;"); break;
        case '>': r += QLatin1String("&gt;"); break;
        case '"': r += QLatin1String("&quot;"); break;
        case '\'': r += QLatin1String("&#39;"); break;
        default: r += c;
        }
    }
    return r;
}

QString XmlDecodeEntities(const QString& s)
{
    QString r;
    r.reserve(s.size());
    int i = 0;
    while (i < s.size()) {
        if (s[i] != QLatin1Char('&')) {
            r += s[i++];
            continue;
        }
        const int semi = s.indexOf(QLatin1Char(';'), i + 1);
        // A name may have up to 11 characters. Beyond that the '&' is taken as plain text, so it
        // does not pair with a distant semicolon.
        if (semi < 0 || semi - i > 12) {
            r += s[i++];
            continue;
        }
        const QString name = s.mid(i + 1, semi - i - 1);
        QString rep;
        if (name == QLatin1String("amp")) rep = QStringLiteral("&");
        else if (name == QLatin1String("lt")) rep = QStringLiteral("<");
        else if (name == QLatin1String("gt")) rep = QStringLiteral(">");
        else if (name == QLatin1String("quot")) rep = QStringLiteral("\"");
        else if (name == QLatin1String("apos")) rep = QStringLiteral("'");
        else if (name.startsWith(QLatin1Char('#')) && name.size() > 1) {
            bool ok = false;
            uint code = 0;
            if (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X')) code = name.mid(2).toUInt(&ok, 16);
            else code = name.mid(1).toUInt(&ok, 10);
            // Zero, surrogate codes and values above 0x10FFFF are no characters; rep stays empty
            // and the entity is kept as written.
            if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                const char32_t cp = char32_t(code);
                // Codes above 0xFFFF become two UTF-16 units, which a single QChar could not hold.
                rep = QString::fromUcs4(&cp, 1);
            }
        }
        // Only the '&' is copied, and scanning resumes right after it, so the unknown name follows
        // as ordinary text.
        if (rep.isEmpty()) {
            r += s[i++];
            continue;
        }
        r += rep;
        // Jumping past the entity keeps its result from being decoded again: "&amp;lt;" gives
        // "&lt;", not "<".
        i = semi + 1;
    }
    return r;
}

QString ParseText(const QString& s, bool encode) { return encode ? XmlEncodeEntities(s) : XmlDecodeEntities(s); }

QString ElementText(const QString& xml, const QString& tag, bool withTags)
{
    if (tag.isEmpty()) return QString();
    // Escaped because a tag name may contain a point, which would match any character in the
    // pattern.
    const QString t = QRegularExpression::escape(tag);
    // Accepts an optional namespace prefix. After the name must come a blank or '>', so asking for
    // "nome" does not match "<nomeX>".
    const QRegularExpression open(QStringLiteral("<([A-Za-z_][\\w.\\-]*:)?%1(\\s[^>]*)?>").arg(t),
                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = open.match(xml);
    if (!m.hasMatch()) return QString();
    const int start = m.capturedStart();
    const int contentStart = m.capturedEnd();
    if (m.captured(0).endsWith(QLatin1String("/>"))) return withTags ? m.captured(0) : QString();
    const QRegularExpression close(QStringLiteral("</([A-Za-z_][\\w.\\-]*:)?%1\\s*>").arg(t),
                                   QRegularExpression::CaseInsensitiveOption);
    // The search begins after the opening tag, and the first closing tag found ends the element.
    const QRegularExpressionMatch c = close.match(xml, contentStart);
    // An element without a closing tag gives the same empty text as one that is absent.
    if (!c.hasMatch()) return QString();
    if (withTags) return xml.mid(start, c.capturedEnd() - start);
    return xml.mid(contentStart, c.capturedStart() - contentStart);
}

QString StripHtmlTags(const QString& s)
{
    QString r;
    r.reserve(s.size());
    bool inTag = false;
    for (QChar c : s) {
        // Inside a tag everything is dropped up to the next '>', so "a<b>c" gives "ac"; a '<' that
        // is not closed drops the rest of the text. Entities are not decoded.
        if (inTag) {
            if (c == QLatin1Char('>')) inTag = false;
        } else if (c == QLatin1Char('<')) {
            inTag = true;
        } else {
            r += c;
        }
    }
    return r;
}

QString RemoveXmlDeclaration(const QString& xml)
{
    int i = 0;
    while (i < xml.size() && xml[i].isSpace()) ++i;
    if (xml.mid(i, 5).compare(QLatin1String("<?xml"), Qt::CaseInsensitive) != 0) return xml;
    const int end = xml.indexOf(QLatin1String("?>"), i);
    // Without the closing mark the text comes back unchanged, leading blanks included.
    if (end < 0) return xml;
    // Blanks before the declaration go with it; a line break after it stays.
    return xml.mid(end + 2);
}

QByteArray NativeStringToUTF8(const QString& s) { return s.toUtf8(); }

QString UTF8ToNativeString(const QByteArray& utf8) { return QString::fromUtf8(utf8); }

QByteArray NativeStringToAnsi(const QString& s)
{
    QByteArray r;
    r.reserve(s.size());
    for (QChar c : s) {
        const char16_t u = c.unicode();
        // Codes 0x80 to 0x9F are left out of the direct copy because Windows-1252 gives those
        // bytes other characters.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            r += char(u);
            continue;
        }
        char out = '?';
        // Searches the table backwards from character to byte: U+20AC stands at index 0 and gives
        // 0x80. A character not found stays '?', and one stored as a surrogate pair gives two of
        // them.
        for (int k = 0; k < 32; ++k)
            if (kCp1252High[k] != 0 && kCp1252High[k] == u) out = char(0x80 + k);
        r += out;
    }
    return r;
}

QString AnsiToNativeString(const QByteArray& ansi)
{
    QString r;
    r.reserve(ansi.size());
    for (char ch : ansi) {
        const uchar b = uchar(ch);
        // An unassigned byte keeps its own code, 0x81 becoming U+0081. NativeStringToAnsi does not
        // reverse that and writes '?'.
        if (b >= 0x80 && b <= 0x9F) r += kCp1252High[b - 0x80] ? QChar(kCp1252High[b - 0x80]) : QChar(b);
        else r += QChar(b);
    }
    return r;
}

bool IsUTF8(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end an error, where the decoder would otherwise
    // wait for more bytes.
    QStringDecoder dec(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    // The text is not needed, but hasError is set by decoding, so the call must stay.
    const QString unused = dec.decode(bytes);
    Q_UNUSED(unused);
    return !dec.hasError();
}

QString DecodeToString(const QByteArray& bytes)
{
    // UTF-8 has to be tried first, because the Windows-1252 conversion accepts every byte. A lone
    // 0xE9 is not valid UTF-8 and so becomes "é".
    return IsUTF8(bytes) ? QString::fromUtf8(bytes) : AnsiToNativeString(bytes);
}

QString EncodeBase64(const QByteArray& data) { return QString::fromLatin1(data.toBase64()); }

QByteArray DecodeBase64(const QString& text, bool* ok)
{
    QByteArray compact;
    compact.reserve(text.size());
    bool good = true;
    for (QChar c : text) {
        // Line breaks and blanks of wrapped Base64 only; other Unicode blanks are not whitespace here.
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            continue;
        const bool inAlphabet = IsAsciiLetter(c) || IsAsciiDigit(c) || c == QLatin1Char('+') || c == QLatin1Char('/') ||
                                c == QLatin1Char('=');
        // The first foreign character fails the whole text; nothing is decoded from the part
        // before it.
        if (!inAlphabet) {
            good = false;
            break;
        }
        compact += char(c.unicode());
    }
    // One character past a group of four can never stand for a byte.
    if (compact.size() % 4 == 1) good = false;
    QByteArray out;
    if (good) {
        auto r = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
        good = r.decodingStatus == QByteArray::Base64DecodingStatus::Ok;
        if (good) out = std::move(r.decoded);
    }
    // Empty text succeeds with an empty result, so ok, not the result's size, tells failure.
    if (ok) *ok = good;
    return out;
}

bool IsBase64(const QString& text)
{
    QString t;
    for (QChar c : text)
        if (!c.isSpace()) t += c;
    // Stricter than DecodeBase64, which also takes text without its padding: here the length must
    // be a multiple of four, and empty text is refused.
    if (t.isEmpty() || t.size() % 4 != 0) return false;
    int pad = 0;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('=')) {
            ++pad;
            continue;
        }
        if (pad > 0) return false; // data after padding
        if (!(IsAsciiLetter(c) || IsAsciiDigit(c) || c == QLatin1Char('+') || c == QLatin1Char('/'))) return false;
    }
    // "QQ==" passes, while "Q===" has the right length but too much padding.
    return pad <= 2;
}

QByteArray StrCrypt(const QByteArray& text, const QByteArray& key)
{
    if (text.isEmpty() || key.isEmpty()) return text;
    QByteArray r = text;
    const int len = key.size();
    for (int i = 1; i <= r.size(); ++i) {
        // Positions count from 1 and the key repeats: a key of three bytes is used as 1, 2, 3, 1
        // and so on.
        int k = i % len;
        if (k == 0) k = len;
        const char kc = key[k - 1];
        // A byte equal to its key byte is left alone, as the XOR would make it 0. A second run
        // with the same key restores the text provided it holds no zero byte: a zero turns into
        // the key byte and then stays that way.
        if (r[i - 1] != kc) r[i - 1] = char(r[i - 1] ^ kc);
    }
    return r;
}

QString StrCrypt(const QString& text, const QString& key)
{
    if (text.isEmpty() || key.isEmpty()) return text;
    QString r = text;
    const int len = key.size();
    for (int i = 1; i <= r.size(); ++i) {
        int k = i % len;
        if (k == 0) k = len;
        const QChar kc = key[k - 1];
        // Same rule on UTF-16 units. The result can contain halves of surrogate pairs, which do
        // not survive a conversion to UTF-8.
        if (r[i - 1] != kc) r[i - 1] = QChar(ushort(r[i - 1].unicode() ^ kc.unicode()));
    }
    return r;
}

QString FloatToString(double v, int decimals)
{
    // NaN and infinities become a plain "0", without the requested decimals.
    if (std::isnan(v) || std::isinf(v)) return QStringLiteral("0");
    // A negative count asks for the shortest text that reads back as the same value.
    if (decimals < 0) return QString::number(v, 'f', QLocale::FloatingPointShortest);
    QString r = QString::number(v, 'f', decimals);
    // Small negative values round to zero but keep their sign: -0.004 with two decimals gives
    // "-0.00", which becomes "0.00".
    if (r.startsWith(QLatin1Char('-'))) {
        bool allZero = true;
        for (int i = 1; i < r.size(); ++i)
            if (r[i] != QLatin1Char('0') && r[i] != QLatin1Char('.')) allZero = false;
        if (allZero) r.remove(0, 1); // no "-0.00"
    }
    return r;
}

double StringToFloatDef(const QString& s, double def)
{
    QString t = s.trimmed();
    if (t.isEmpty()) return def;
    const int lastComma = t.lastIndexOf(QLatin1Char(','));
    const int lastPoint = t.lastIndexOf(QLatin1Char('.'));
    QString norm;
    if (lastComma >= 0 && lastPoint >= 0) {
        // With both signs present, the later one is the decimal sign: "1.234,56" and "1,234.56"
        // both read as 1234.56.
        const QChar dec = lastComma > lastPoint ? QLatin1Char(',') : QLatin1Char('.');
        const QChar thou = dec == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        for (QChar c : t) {
            if (c == thou) continue;
            norm += (c == dec) ? QLatin1Char('.') : c;
        }
    } else if (lastComma >= 0) {
        // A single comma is the decimal sign, so "1,234" reads as 1.234. Several commas without a
        // point are not guessed at and give def.
        if (t.count(QLatin1Char(',')) > 1) return def;
        norm = t;
        norm.replace(QLatin1Char(','), QLatin1Char('.'));
    } else {
        // Likewise "1.234" is not read as a thousand, and "1.234.567" gives def.
        if (t.count(QLatin1Char('.')) > 1) return def;
        norm = t;
    }
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!number.match(norm).hasMatch()) return def;
    bool ok = false;
    const double v = norm.toDouble(&ok);
    // A number too large for a double clears ok and gives def.
    return ok ? v : def;
}

QString FormatFloatBr(double v, const QString& mask) { return rtl::FormatFloat(mask, v); }

QString FloatMask(int decimals, bool thousands)
{
    // Two decimals with thousands give ",0.00"; with zero or fewer decimals the point is left out
    // as well.
    QString m = thousands ? QStringLiteral(",0") : QStringLiteral("0");
    if (decimals > 0) m += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return m;
}

QString FormatarCPF(const QString& s)
{
    // Restores lost leading zeros: "1234567890" gives "012.345.678-90". Beyond 11 digits the last
    // 11 are used.
    const QString d = ZeroFillDigits(s, 11);
    return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') +
           d.mid(9, 2);
}

QString FormatarCNPJ(const QString& s)
{
    const QString d = ZeroFillDigits(s, 14);
    return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') +
           d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2);
}

// Exactly 14 digits take the CNPJ form. Any other count goes to FormatarCPF, which fills or cuts
// to 11.
QString FormatarCNPJouCPF(const QString& s) { return OnlyNumber(s).size() == 14 ? FormatarCNPJ(s) : FormatarCPF(s); }

QString FormatarCEP(const QString& s)
{
    QString d = OnlyNumber(s);
    // Up to five digits are taken as the first part and get "000" after them: "1310" gives
    // "01310-000". Longer input is filled on the left to eight, so "1310100" gives "01310-100".
    if (d.size() < 5) d = ZeroFillDigits(d, 5);
    if (d.size() == 5) d += QLatin1String("000");
    else d = ZeroFillDigits(d, 8);
    return d.left(5) + QLatin1Char('-') + d.mid(5, 3);
}

QString FormatarFone(const QString& s)
{
    const QString d = OnlyNumber(s);
    if (d.size() == 10)
        return QLatin1Char('(') + d.left(2) + QLatin1Char(')') + d.mid(2, 4) + QLatin1Char('-') + d.mid(6, 4);
    if (d.size() == 11)
        return QLatin1Char('(') + d.left(2) + QLatin1Char(')') + d.mid(2, 5) + QLatin1Char('-') + d.mid(7, 4);
    // Other lengths come back as bare digits, without grouping.
    return d;
}

namespace {

// Marked as not returning, so callers need no return after it. The type thrown is the one
// StringToDateTimeDef catches.
[[noreturn]] void BadDate(const QString& text)
{
    throw rtl::EConvertError(QStringLiteral("'%1' não é uma data e hora válida").arg(text));
}

bool ReadInt(const QString& s, int& out)
{
    // Four digits at most, so toInt cannot overflow; signs and blanks are refused. out is left
    // untouched on failure.
    if (s.isEmpty() || s.size() > 4 || !StrIsNumber(s)) return false;
    out = s.toInt();
    return true;
}

// Time of day "hh:nn[:ss[.zzz]]", optionally followed by "Z" or an offset, which is ignored.
bool ParseTime(const QString& text, rtl::TDateTime& out)
{
    // Digits of the fraction after the third are matched but not captured, so they are cut, not
    // rounded.
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:[.,](\\d{1,3})\\d*)?)?\\s*(Z|[+-]\\d{2}:?\\d{2})?$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) return false;
    const int h = m.captured(1).toInt(), n = m.captured(2).toInt();
    const int sec = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    // The digits are a decimal fraction, so zeros go on the right: ".5" means 500 milliseconds,
    // not 5.
    QString ms = m.captured(4);
    while (!ms.isEmpty() && ms.size() < 3) ms += QLatin1Char('0');
    const int z = ms.isEmpty() ? 0 : ms.toInt();
    // The pattern allows any two digits, so the ranges are tested here: 24:00 and second 60 are
    // refused.
    if (h > 23 || n > 59 || sec > 59) return false;
    out = rtl::EncodeTime(h, n, sec, z);
    return true;
}

} // namespace

rtl::TDateTime StringToDateTime(const QString& text, const QString& format)
{
    const QString t = text.trimmed();
    // Empty text and "0" mean no date and give 0 without an exception, so StringToDateTimeDef also
    // returns 0 for them and not def.
    if (t.isEmpty() || t == QLatin1String("0")) return 0;

    const QString fmt = format.isEmpty() ? QStringLiteral("DD/MM/YYYY hh:nn:ss") : format;
    const QString fu = fmt.toUpper();
    int pd = fu.indexOf(QLatin1String("DD")), pm = fu.indexOf(QLatin1String("MM")),
        py = fu.indexOf(QLatin1String("YY"));
    if (pd < 0 || pm < 0 || py < 0) { // a format of time alone, or an unusual one
        // Falls back to day, month, year.
        pd = 0;
        pm = 1;
        py = 2;
    }
    // Order of the three date parts as the format writes them.
    struct Slot {
        int pos;
        char kind;
    };
    Slot order[3] = {{pd, 'D'}, {pm, 'M'}, {py, 'Y'}};
    // Sorting by position gives the reading order: "YYYY-MM-DD" becomes Y, M, D.
    std::sort(std::begin(order), std::end(order), [](const Slot& a, const Slot& b) { return a.pos < b.pos; });

    int cut = t.indexOf(QLatin1Char(' '));
    const int tpos = t.indexOf(QLatin1Char('T'));
    // The time starts after the first blank or 'T', whichever comes earlier; without either, cut
    // stays -1 and the whole text is the date.
    if (cut < 0 || (tpos >= 0 && tpos < cut)) cut = tpos;
    const QString datePart = cut < 0 ? t : t.left(cut);
    const QString timePart = cut < 0 ? QString() : t.mid(cut + 1).trimmed();

    QString dp = datePart;
    dp.replace(QLatin1Char('-'), QLatin1Char('/'));
    QStringList parts = dp.split(QLatin1Char('/'));
    // Eight digits mean a four-digit year, six a two-digit one. The format must fit: "20240131"
    // read in the default order would be day 20, month 24.
    if (parts.size() == 1 && StrIsNumber(dp) && (dp.size() == 8 || dp.size() == 6)) {
        // Compact form such as 31012024 or 20240131: widths follow the format's order.
        parts.clear();
        int at = 0;
        for (const Slot& sl : order) {
            const int w = sl.kind == 'Y' ? (dp.size() == 8 ? 4 : 2) : 2;
            parts << dp.mid(at, w);
            at += w;
        }
    }
    // A time without a date also ends here, since it does not split into three parts.
    if (parts.size() != 3) BadDate(text);
    int d = 0, m = 0, y = 0;
    QString yearText;
    for (int i = 0; i < 3; ++i) {
        int v = 0;
        if (!ReadInt(parts[i], v)) BadDate(text);
        if (order[i].kind == 'D') d = v;
        else if (order[i].kind == 'M') m = v;
        else {
            y = v;
            // The text is kept because its length matters below, and "24" and "0024" give the same
            // number.
            yearText = parts[i];
        }
    }
    rtl::TDateTime result = 0;
    // A year of one or two digits leaves the century to rtl::TryStrToDate, which gets the parts
    // rebuilt as day/month/year whatever the input order. Longer years are taken literally.
    if (yearText.size() <= 2) {
        const QString shortText = QStringLiteral("%1/%2/%3")
                                      .arg(d, 2, 10, QLatin1Char('0'))
                                      .arg(m, 2, 10, QLatin1Char('0'))
                                      .arg(y, 2, 10, QLatin1Char('0'));
        if (!rtl::TryStrToDate(shortText, result)) BadDate(text);
    } else if (!rtl::TryEncodeDate(y, m, d, result)) {
        BadDate(text);
    }
    if (!timePart.isEmpty()) {
        rtl::TDateTime tm = 0;
        if (!ParseTime(timePart, tm)) BadDate(text);
        // The time is added to the date as a fraction of a day; without a time part the result
        // stays at midnight.
        result += tm;
    }
    return result;
}

rtl::TDateTime StringToDateTimeDef(const QString& text, rtl::TDateTime def, const QString& format)
{
    // Catches conversion errors alone; other exceptions pass through to the caller.
    try {
        return StringToDateTime(text, format);
    } catch (const rtl::EConvertError&) {
        return def;
    }
}

} // namespace rvd
