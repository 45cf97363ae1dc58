#include "platform/devices/EscPos.h"

#include <QHash>
#include <QImage>

#include <algorithm>

namespace devices::escpos {

namespace {

// Code page 850, bytes 0x80 to 0xFF.
constexpr char16_t kCp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

const QHash<char16_t, char>& ReverseCp850()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 128; ++i) t.insert(kCp850High[i], char(0x80 + i));
        return t;
    }();
    return table;
}

char ByteOf(int v) { return char(qBound(0, v, 255)); }

} // namespace

QByteArray ToCp850(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    const auto& reverse = ReverseCp850();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) out.append(char(u));
        else out.append(reverse.value(u, '?'));
    }
    return out;
}

QString FromCp850(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        out.append(u < 0x80 ? QChar(u) : QChar(kCp850High[u - 0x80]));
    }
    return out;
}

QByteArray DrawerPulse(int pin, int onTime, int offTime)
{
    return QByteArray("\x1B\x70", 2) + ByteOf(pin) + ByteOf(onTime) + ByteOf(offTime);
}

QByteArray Cut(bool partial) { return QByteArray("\x1D\x56", 2) + char(partial ? 1 : 0); }

QByteArray Initialize() { return QByteArray("\x1B\x40", 2); }

QByteArray SelectPrintMode(unsigned char modes) { return QByteArray("\x1B\x21", 2) + char(modes); }

QByteArray SelectCodePage850() { return QByteArray("\x1B\x74\x02", 3); }

QByteArray Justify(int alignment)
{
    return QByteArray("\x1B\x61", 2) + char(alignment == 1 || alignment == 2 ? alignment : 0);
}

QByteArray RasterImage(const QImage& source, int maxWidth)
{
    if (source.isNull() || maxWidth < 8) return QByteArray();
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    if (image.width() > maxWidth) image = image.scaledToWidth(maxWidth, Qt::SmoothTransformation);
    const int width = image.width();
    const int height = std::min(image.height(), 0xFFFF);
    const int rowBytes = (width + 7) / 8;
    QByteArray out("\x1D\x76\x30\x00", 4);
    out += char(rowBytes & 0xFF);
    out += char(rowBytes >> 8);
    out += char(height & 0xFF);
    out += char(height >> 8);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int b = 0; b < rowBytes; ++b) {
            unsigned char bits = 0;
            for (int i = 0; i < 8; ++i) {
                const int x = b * 8 + i;
                if (x >= width) break;
                const QRgb px = line[x];
                if (qAlpha(px) >= 128 && qGray(px) < 128) bits |= 0x80 >> i;
            }
            out += char(bits);
        }
    }
    return out;
}

QByteArray BarcodeSettings(int height, int width, int captionPosition, int font, int margin)
{
    const int m = qBound(0, margin, 0xFFFF);
    return QByteArray("\x1D\x68", 2) + ByteOf(qBound(1, height, 255)) + QByteArray("\x1D\x77", 2) +
           ByteOf(qBound(1, width, 6)) + QByteArray("\x1D\x48", 2) + ByteOf(qBound(0, captionPosition, 3)) +
           QByteArray("\x1D\x66", 2) + ByteOf(font == 1 ? 1 : 0) + QByteArray("\x1D\x4C", 2) + char(m & 0xFF) +
           char(m >> 8);
}

namespace {
bool IsCodabarStartStop(QChar c) { return c >= u'A' && c <= u'D'; }
} // namespace

bool IsCodabar(const QString& code)
{
    const QString c = code.trimmed().toUpper();
    if (c.isEmpty()) return false;
    const bool start = IsCodabarStartStop(c.front());
    const bool stop = IsCodabarStartStop(c.back());
    if (start != stop || (start && c.size() < 3)) return false;
    const QString body = start ? c.mid(1, c.size() - 2) : c;
    for (const QChar ch : body)
        if (!ch.isDigit() && !QStringLiteral("-$:/.+").contains(ch)) return false;
    return !body.isEmpty();
}

QByteArray Codabar(const QString& code)
{
    if (!IsCodabar(code)) return QByteArray();
    QString c = code.trimmed().toUpper();
    if (!IsCodabarStartStop(c.front())) c = u'A' + c + u'A';
    if (c.size() > 255) return QByteArray();
    return QByteArray("\x1D\x6B\x47", 3) + char(c.size()) + c.toLatin1();
}

} // namespace devices::escpos
