#include "platform/rtl/Classes.h"

#include "platform/rtl/SysUtils.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace rtl {

namespace {

// Windows-1252 0x80..0x9F; the five unassigned bytes map to the C1 controls, as Windows does.
const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString DecodeCp1252(const QByteArray& bytes)
{
    QString out;
    out.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes[i]);
        out[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

QByteArray EncodeSingleByte(const QString& text, bool cp1252)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        char b = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || (!cp1252 && u <= 0xFF)) {
            b = char(u);
        } else if (cp1252) {
            for (int k = 0; k < 32; ++k)
                if (kCp1252High[k] == u) {
                    b = char(0x80 + k);
                    break;
                }
        }
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one '?' for a character outside the BMP
        out += b;
    }
    return out;
}

bool DecodeUtf8(const QByteArray& bytes, QString& out)
{
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    out = dec.decode(bytes);
    return !dec.hasError();
}

QByteArray StripBom(const QByteArray& bytes) { return bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes; }

bool NeedsQuote(const QString& s, QChar delimiter, QChar quote, bool strict)
{
    for (const QChar c : s) {
        if (c == delimiter || c == quote || (!strict && c.unicode() <= ' ')) return true;
    }
    return false;
}

QString Quote(const QString& s, QChar quote)
{
    QString r = s;
    r.replace(quote, QString(2, quote));
    return quote + r + quote;
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines << text.mid(start, i - start);
            if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < n) lines << text.mid(start);
    return lines;
}

[[noreturn]] void IndexError(int index)
{
    throw Exception(QStringLiteral("Índice da lista fora dos limites (%1)").arg(index));
}

} // namespace

// ---- Name=value lines -------------------------------------------------------------------

int IndexOfName(const QStringList& list, const QString& name)
{
    for (int i = 0; i < list.size(); ++i) {
        const qsizetype eq = list[i].indexOf(QChar('='));
        if (eq >= 0 && QStringView(list[i]).left(eq).compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QString Values(const QStringList& list, const QString& name)
{
    const int i = IndexOfName(list, name);
    return i < 0 ? QString() : list[i].mid(list[i].indexOf(QChar('=')) + 1);
}

void SetValues(QStringList& list, const QString& name, const QString& value)
{
    const int i = IndexOfName(list, name);
    if (value.isEmpty()) {
        if (i >= 0) list.removeAt(i);
        return;
    }
    const QString line = name + QChar('=') + value;
    if (i >= 0) list[i] = line;
    else list << line;
}

QString Names(const QStringList& list, int index)
{
    if (index < 0 || index >= list.size()) IndexError(index);
    const qsizetype eq = list[index].indexOf(QChar('='));
    return eq < 0 ? QString() : list[index].left(eq);
}

QString ValueFromIndex(const QStringList& list, int index)
{
    if (index < 0 || index >= list.size()) IndexError(index);
    const qsizetype eq = list[index].indexOf(QChar('='));
    return eq < 0 ? QString() : list[index].mid(eq + 1);
}

// ---- Delimited text ---------------------------------------------------------------------

QString DelimitedText(const QStringList& list, QChar delimiter, QChar quote, bool strictDelimiter)
{
    if (list.size() == 1 && list[0].isEmpty()) return QString(2, quote);
    QString out;
    for (int i = 0; i < list.size(); ++i) {
        if (i > 0) out += delimiter;
        out += NeedsQuote(list[i], delimiter, quote, strictDelimiter) ? Quote(list[i], quote) : list[i];
    }
    return out;
}

QString DelimitedText(const QStringList& list, QChar delimiter, QChar quote)
{
    return DelimitedText(list, delimiter, quote, false);
}

QStringList FromDelimitedText(const QString& text, QChar delimiter, QChar quote, bool strictDelimiter)
{
    QStringList out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto isBlank = [&](qsizetype k) { return !strictDelimiter && text[k].unicode() <= ' '; };
    while (i < n && isBlank(i)) ++i;
    while (i < n) {
        QString item;
        if (text[i] == quote) {
            ++i;
            while (i < n) {
                if (text[i] == quote) {
                    if (i + 1 < n && text[i + 1] == quote) {
                        item += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != delimiter && !isBlank(i)) ++i;
            item = text.mid(start, i - start);
        }
        out << item;
        while (i < n && isBlank(i)) ++i;
        if (i < n && text[i] == delimiter) {
            ++i;
            if (i == n) out << QString();
            while (i < n && isBlank(i)) ++i;
        }
    }
    return out;
}

QStringList FromDelimitedText(const QString& text, QChar delimiter, QChar quote)
{
    return FromDelimitedText(text, delimiter, quote, false);
}

QString CommaText(const QStringList& list) { return DelimitedText(list, QChar(','), QChar('"'), false); }

QStringList FromCommaText(const QString& text) { return FromDelimitedText(text, QChar(','), QChar('"'), false); }

QString Text(const QStringList& list)
{
    QString out;
    for (const QString& line : list) out += line + QStringLiteral("\r\n");
    return out;
}

// ---- Encodings and files ----------------------------------------------------------------

QString DecodeText(const QByteArray& bytes, TEncoding enc)
{
    TEncoding used;
    return DecodeText(bytes, enc, used);
}

QString DecodeText(const QByteArray& bytesIn, TEncoding enc, TEncoding& used)
{
    const bool bom = bytesIn.startsWith("\xEF\xBB\xBF");
    switch (enc) {
    case TEncoding::UTF8: used = TEncoding::UTF8; return QString::fromUtf8(StripBom(bytesIn));
    case TEncoding::Windows1252: used = TEncoding::Windows1252; return DecodeCp1252(bytesIn);
    case TEncoding::Latin1: used = TEncoding::Latin1; return QString::fromLatin1(bytesIn);
    case TEncoding::Auto: break;
    }
    const QByteArray bytes = bom ? bytesIn.mid(3) : bytesIn;
    QString text;
    if (DecodeUtf8(bytes, text)) {
        used = TEncoding::UTF8;
        return text;
    }
    // Decided line by line: a file edited on Windows may hold a few Windows-1252 lines among
    // UTF-8 ones, and one stray byte must not turn every accent of the other lines into mojibake.
    used = TEncoding::Windows1252;
    text.clear();
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        const QByteArray line = bytes.mid(start, end - start);
        QString decoded;
        text += DecodeUtf8(line, decoded) ? decoded : DecodeCp1252(line);
        start = end;
    }
    return text;
}

QByteArray EncodeText(const QString& text, TEncoding enc)
{
    switch (enc) {
    case TEncoding::Windows1252: return EncodeSingleByte(text, true);
    case TEncoding::Latin1: return EncodeSingleByte(text, false);
    case TEncoding::UTF8:
    case TEncoding::Auto: break;
    }
    return text.toUtf8();
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(path, f.errorString()));
    return f.readAll();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, f.errorString()));
}

void WriteCopyBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, f.errorString()));
}

QStringList TextToLines(const QString& text) { return SplitLines(text); }

QStringList LoadFromFile(const QString& path, TEncoding enc)
{
    return SplitLines(DecodeText(ReadFileBytes(path), enc));
}

namespace {
QByteArray ListBytes(const QStringList& list, TEncoding enc, bool crlf)
{
    const QString eol = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (const QString& line : list) text += line + eol;
    return EncodeText(text, enc);
}
} // namespace

void SaveToFile(const QStringList& list, const QString& path, TEncoding enc, bool crlf)
{
    WriteFileBytes(path, ListBytes(list, enc, crlf));
}

void SaveCopyToFile(const QStringList& list, const QString& path, TEncoding enc, bool crlf)
{
    WriteCopyBytes(path, ListBytes(list, enc, crlf));
}

} // namespace rtl
