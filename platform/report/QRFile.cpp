// The engine's own report file: prepared pages written item by item, so that a saved report
// reads back and previews, prints or exports as it was, without its layout or its data.
//
// Layout (QDataStream, Qt 6.0 encoding, big-endian): the 8 bytes "MIRAVQRP", a version, the
// title, the units and the pages; each page its size in millimetres and its items. Every count
// and every enumerated value is checked on reading, so a damaged or foreign file is refused
// with a message instead of being half read.

#include "platform/report/QuickRpt.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include <cstring>

namespace {

// Spelled out letter by letter so that sizeof is exactly 8, without the closing zero of a string;
// writing, reading and comparing all rely on that size.
constexpr char kMagic[8] = {'M', 'I', 'R', 'A', 'V', 'Q', 'R', 'P'};
// LoadFromFile accepts this number alone. The fields carry no tags, so a change to their order or
// type needs a new number, and files with the old one are then refused unless the reader handles
// both.
constexpr quint32 kVersion = 1;
// Far above any real report; a count beyond them marks a damaged file.
constexpr quint32 kMaxPages = 100000;
constexpr quint32 kMaxItems = 200000;
constexpr quint32 kMaxLines = 100000;

// The order must match ReadFont. The type of each member decides how many bytes it takes, so
// changing a member's type also changes the format.
void WriteFont(QDataStream& s, const TQRFont& f)
{
    s << f.Name << f.Size << f.Bold << f.Italic << f.Underline << f.StrikeOut << f.Color;
}

void WriteFrame(QDataStream& s, const TQRFrame& f)
{
    s << f.DrawTop << f.DrawBottom << f.DrawLeft << f.DrawRight << f.Width << f.Color << qint32(f.Style);
}

void WriteItem(QDataStream& s, const TQRPageItem& item)
{
    // Enumerations and sizes are cast to 32 bits, the width ReadEnum and ReadCount expect; the
    // size of a Qt 6 container is wider on 64-bit platforms.
    s << qint32(item.kind) << item.rect << item.text << quint32(item.lines.size());
    for (const QString& line : item.lines) s << line;
    s << item.lineHeight;
    WriteFont(s, item.font);
    s << qint32(item.alignment) << item.angle << item.transparent << item.background;
    WriteFrame(s, item.frame);
    s << qint32(item.shape) << item.brush << qint32(item.brushStyle) << item.penWidth << item.penColor;
    // The flag tells the reader whether an image follows. Without it, the bytes after a missing
    // image would be taken for one.
    s << !item.image.isNull();
    if (!item.image.isNull()) s << item.image;
    s << item.stretch << item.center;
    s << bool(item.barcode);
    if (item.barcode) {
        const TBarcodeOptions& o = item.barcode->Options();
        s << qint32(item.barcode->Kind()) << item.barcode->Text() << qint32(o.qrLevel) << o.padOddLength
          << o.moduleWidth << o.barHeight << o.showText << o.textHeight << o.foreground << o.background;
    }
}

// Reads an enumerated value; false when it is outside [low, high].
template <class E> bool ReadEnum(QDataStream& s, E& out, int low, int high)
{
    qint32 v = 0;
    s >> v;
    // The status is tested as well as the range, since a read past the end gives 0, which is often
    // a valid value. The range test relies on enumerators without gaps; one added after the last
    // also needs a new upper bound at the call. On failure out is untouched.
    if (s.status() != QDataStream::Ok || v < low || v > high) return false;
    out = E(v);
    return true;
}

bool ReadCount(QDataStream& s, quint32& n, quint32 max)
{
    s >> n;
    // n is filled even when the result is false, so callers must not loop on it then.
    return s.status() == QDataStream::Ok && n <= max;
}

bool ReadFont(QDataStream& s, TQRFont& f)
{
    s >> f.Name >> f.Size >> f.Bold >> f.Italic >> f.Underline >> f.StrikeOut >> f.Color;
    return s.status() == QDataStream::Ok;
}

bool ReadFrame(QDataStream& s, TQRFrame& f)
{
    s >> f.DrawTop >> f.DrawBottom >> f.DrawLeft >> f.DrawRight >> f.Width >> f.Color;
    // QDataStream keeps its first error, so the status test in ReadEnum also covers the reads just
    // above.
    return ReadEnum(s, f.Style, Qt::NoPen, Qt::DashDotDotLine);
}

// Reads in exactly the order of WriteItem. A false result can leave the item half filled, so the
// caller must drop it.
bool ReadItem(QDataStream& s, TQRPageItem& item)
{
    if (!ReadEnum(s, item.kind, TQRPageItem::Text, TQRPageItem::JustifiedLines)) return false;
    s >> item.rect >> item.text;
    quint32 lines = 0;
    if (!ReadCount(s, lines, kMaxLines)) return false;
    for (quint32 i = 0; i < lines; ++i) {
        QString line;
        s >> line;
        // Tested per line, so a file cut short after three lines that claims 100000 stops at the
        // fourth.
        if (s.status() != QDataStream::Ok) return false;
        item.lines << line;
    }
    s >> item.lineHeight;
    if (!ReadFont(s, item.font) || !ReadEnum(s, item.alignment, taLeftJustify, taCenter)) return false;
    s >> item.angle >> item.transparent >> item.background;
    if (!ReadFrame(s, item.frame) || !ReadEnum(s, item.shape, qrsRectangle, qrsRightAndLeft)) return false;
    s >> item.brush;
    if (!ReadEnum(s, item.brushStyle, Qt::NoBrush, Qt::DiagCrossPattern)) return false;
    s >> item.penWidth >> item.penColor;
    bool hasImage = false;
    s >> hasImage;
    if (hasImage) s >> item.image;
    s >> item.stretch >> item.center;
    bool hasBarcode = false;
    s >> hasBarcode;
    // Tested before the flag is acted on; on a short file it says nothing about a barcode.
    if (s.status() != QDataStream::Ok) return false;
    if (hasBarcode) {
        TBarcodeKind kind{};
        QString text;
        TBarcodeOptions o;
        if (!ReadEnum(s, kind, int(TBarcodeKind::Code128), int(TBarcodeKind::QRCode))) return false;
        s >> text;
        if (!ReadEnum(s, o.qrLevel, int(TQRErrorLevel::L), int(TQRErrorLevel::H))) return false;
        s >> o.padOddLength >> o.moduleWidth >> o.barHeight >> o.showText >> o.textHeight >> o.foreground >>
            o.background;
        if (s.status() != QDataStream::Ok) return false;
        // The symbol is encoded again from its text: the file holds no bars of its own.
        item.barcode = std::make_shared<const TBarcode>(kind, text, o);
    }
    return s.status() == QDataStream::Ok;
}

} // namespace

bool TQRPages::SaveToFile(const QString& path, QString* error) const
{
    auto fail = [&](const QString& e) {
        if (error) *error = e;
        return false;
    };
    if (path.trimmed().isEmpty()) return fail(QStringLiteral("Arquivo do relatório não informado."));
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // save leaves an earlier report under that name as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(path, file.errorString()));
    QDataStream s(&file);
    // Fixes how Qt types are encoded whatever Qt the program runs with. LoadFromFile must set the
    // same value.
    s.setVersion(QDataStream::Qt_6_0);
    s.writeRawData(kMagic, sizeof kMagic);
    s << kVersion << title << qint32(units) << quint32(pages.size());
    for (const TQRPage& page : pages) {
        s << page.sizeMM << quint32(page.items.size());
        for (const TQRPageItem& item : page.items) WriteItem(s, item);
    }
    // A stream error skips commit, and the destructor of file then discards what was written.
    if (s.status() != QDataStream::Ok || !file.commit())
        return fail(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
    return true;
}

bool TQRPages::LoadFromFile(const QString& path, QString* error)
{
    // Cleared before anything can fail: after a failed load there are no pages and no title, while
    // units keeps its former value.
    pages.clear();
    title.clear();
    auto fail = [&](const QString& e) {
        pages.clear();
        title.clear();
        if (error) *error = e;
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(path));
    const QString damaged = QStringLiteral("O arquivo \"%1\" não é um relatório ou está danificado.").arg(path);
    QDataStream s(&file);
    s.setVersion(QDataStream::Qt_6_0);
    char magic[sizeof kMagic] = {};
    if (s.readRawData(magic, sizeof magic) != int(sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0)
        return fail(damaged);
    quint32 version = 0;
    s >> version;
    if (s.status() != QDataStream::Ok || version != kVersion) return fail(damaged);
    QString readTitle;
    TQRUnit readUnits = upPixels;
    quint32 count = 0;
    s >> readTitle;
    if (!ReadEnum(s, readUnits, upPixels, upMM) || !ReadCount(s, count, kMaxPages)) return fail(damaged);
    // Pages gather here and reach the object only after the whole file has been read.
    std::vector<TQRPage> read;
    for (quint32 p = 0; p < count; ++p) {
        TQRPage page;
        quint32 items = 0;
        s >> page.sizeMM;
        // The negated tests refuse zero and negative sizes, and would refuse NaN too. The upper
        // bound is 10000 mm, or 10 metres a side.
        if (!ReadCount(s, items, kMaxItems) || !(page.sizeMM.width() > 0) || !(page.sizeMM.height() > 0) ||
            page.sizeMM.width() > 10000 || page.sizeMM.height() > 10000)
            return fail(damaged);
        for (quint32 i = 0; i < items; ++i) {
            TQRPageItem item;
            if (!ReadItem(s, item)) return fail(damaged);
            page.items.push_back(std::move(item));
        }
        read.push_back(std::move(page));
    }
    // Bytes after the last page mean that the counts do not fit the content, so the file is
    // refused.
    if (!s.atEnd()) return fail(damaged);
    pages = std::move(read);
    title = readTitle;
    units = readUnits;
    return true;
}
