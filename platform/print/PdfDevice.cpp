/*
 * Turns QPainter calls into a PDF 1.4 file that is built in memory and written when painting ends.
 * TPdfEngine copies the painter's state as it changes and writes operators to the current page,
 * opening a graphics group at the first drawing so that clip and transform are written once until
 * either changes. Images enter the output at first use, while fonts, shared resources and the page
 * tree wait for end(), when the glyphs used are known. Text is stored as glyph ids of TrueType
 * subsets, cut by Subset from tables that Program caches for the process. TPdfDevice supplies
 * layout, resolution and metrics.
 */
#include "platform/print/PdfDevice.h"

#include <QDateTime>
#include <QFile>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QTextLayout>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace print {

namespace {

// Counts faces whose tables were read through; a face that ReadProgram turns down is not counted.
std::atomic<int> programsRead{0};

// Font tables are big-endian. A read outside the table gives 0, so a short or damaged table yields
// zeros and not a read past its end.
quint16 U16(const QByteArray& t, qsizetype at)
{
    if (at < 0 || at + 2 > t.size()) return 0;
    return quint16((uchar(t[at]) << 8) | uchar(t[at + 1]));
}
qint16 S16(const QByteArray& t, qsizetype at) { return qint16(U16(t, at)); }
quint32 U32(const QByteArray& t, qsizetype at) { return (quint32(U16(t, at)) << 16) | U16(t, at + 2); }
// Unlike U16 this does not check the range: both bytes must already exist in t.
void Put16(QByteArray& t, qsizetype at, quint16 v)
{
    t[at] = char(v >> 8);
    t[at + 1] = char(v);
}
void Put32(QByteArray& t, qsizetype at, quint32 v)
{
    Put16(t, at, quint16(v >> 16));
    Put16(t, at + 2, quint16(v));
}
void Append16(QByteArray& t, quint16 v)
{
    t.append(char(v >> 8));
    t.append(char(v));
}
void Append32(QByteArray& t, quint32 v)
{
    Append16(t, quint16(v >> 16));
    Append16(t, quint16(v));
}

// A number in the shortest form PDF reads, three decimals at most.
void Num(QByteArray& out, double v)
{
    // Works on rounded thousandths: 12.3456 becomes 12346 and prints as 12.346, and 0.5 prints as
    // 0.5. A tiny negative such as -0.0002 rounds to 0 before the sign is looked at, so no "-0"
    // comes out.
    long long r = std::llround(v * 1000);
    if (r < 0) {
        out.append('-');
        r = -r;
    }
    out.append(QByteArray::number(r / 1000));
    int frac = int(r % 1000);
    if (frac) {
        // Trailing zeros are cut: a fraction of 250 gives ".25". The loop stops because a nonzero
        // fraction has at least one nonzero digit.
        char buf[5] = {'.', char('0' + frac / 100), char('0' + frac / 10 % 10), char('0' + frac % 10), 0};
        int n = 4;
        while (buf[n - 1] == '0') --n;
        out.append(buf, n);
    }
}
void Nums(QByteArray& out, std::initializer_list<double> values)
{
    for (double v : values) {
        Num(out, v);
        out.append(' ');
    }
}

// FlateDecode's data at zlib's fastest level, the streams being short and repetitive. The
// compressor is kept by each thread and reset for the next stream: setting it up costs more than
// compressing a page.
QByteArray Deflate(const QByteArray& data)
{
    thread_local struct TDeflater {
        z_stream z{};
        bool ready = false;
        ~TDeflater()
        {
            if (ready) deflateEnd(&z);
        }
    } d;
    if (!d.ready) d.ready = deflateInit(&d.z, Z_BEST_SPEED) == Z_OK;
    else deflateReset(&d.z);
    if (!d.ready) return QByteArray();
    // deflateBound gives the worst case, so a single call with Z_FINISH must reach the end of the
    // stream. Any other result is a failure, told to the caller by an empty array.
    QByteArray out(qsizetype(deflateBound(&d.z, uLong(data.size()))), Qt::Uninitialized);
    d.z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    d.z.avail_in = uInt(data.size());
    d.z.next_out = reinterpret_cast<Bytef*>(out.data());
    d.z.avail_out = uInt(out.size());
    if (deflate(&d.z, Z_FINISH) != Z_STREAM_END) return QByteArray();
    out.resize(qsizetype(d.z.total_out));
    return out;
}

QByteArray HexUtf16(const QString& s)
{
    QByteArray out("<FEFF");
    // Adding 0x10000 forces five hex digits, and dropping the first leaves four with leading
    // zeros: "A" is 10041 and then 0041. Characters beyond the BMP go out as their two surrogates,
    // as UTF-16 wants.
    for (QChar c : s) out.append(QByteArray::number(c.unicode() + 0x10000, 16).mid(1).toUpper());
    out.append('>');
    return out;
}

// A face's tables as the embedding needs them, read once per process.
struct TFontProgram {
    QByteArray name; // PostScript name, letters and digits only
    QByteArray head, hhea, maxp, hmtx, glyf, cvt, fpgm, prep;
    std::vector<quint32> loca; // numGlyphs + 1 offsets into glyf
    std::vector<quint16> advances;
    std::vector<quint16> unicode; // the lowest code point each glyph stands for, 0 for none
    int unitsPerEm = 1000;
    int numGlyphs = 0;
    double ascent = 0, descent = 0, capHeight = 0;
    QRectF box; // in font units, y up
    bool fixedPitch = false;

    // PDF measures glyphs in thousandths of the font size. With 2048 units per em, an advance of
    // 1024 becomes a width of 500.
    double Scale() const { return 1000.0 / unitsPerEm; }
    int Width(quint32 glyph) const { return glyph < advances.size() ? int(std::lround(advances[glyph] * Scale())) : 0; }
    // Empty both for a glyph without outline, such as a blank, whose two offsets are equal, and
    // for offsets that run backwards or past the table.
    QByteArray Glyph(quint32 glyph) const
    {
        if (glyph + 1 >= loca.size() || loca[glyph + 1] < loca[glyph] || loca[glyph + 1] > quint32(glyf.size()))
            return QByteArray();
        return glyf.mid(loca[glyph], loca[glyph + 1] - loca[glyph]);
    }
};

QString FaceKey(const QRawFont& font)
{
    // The size is left out on purpose of the key's use: text of a face in several sizes shares one
    // program and one embedded font.
    return font.familyName() + u'|' + font.styleName() + u'|' + QString::number(font.weight()) + u'|' +
           QString::number(int(font.style()));
}

std::shared_ptr<const TFontProgram> ReadProgram(const QRawFont& font)
{
    auto p = std::make_shared<TFontProgram>();
    p->head = font.fontTable("head");
    p->hhea = font.fontTable("hhea");
    p->maxp = font.fontTable("maxp");
    p->hmtx = font.fontTable("hmtx");
    p->glyf = font.fontTable("glyf");
    const QByteArray loca = font.fontTable("loca");
    // The minimum sizes cover the fixed fields read below and those Subset later overwrites in
    // copies of head, hhea and maxp. Faces with other outline formats have no glyf table and end
    // here, to be drawn as paths.
    if (p->head.size() < 54 || p->hhea.size() < 36 || p->maxp.size() < 6 || p->glyf.isEmpty() || loca.isEmpty())
        return nullptr; // not a TrueType face
    p->cvt = font.fontTable("cvt ");
    p->fpgm = font.fontTable("fpgm");
    p->prep = font.fontTable("prep");
    // The floor of 16 keeps Scale from dividing by zero when the field is damaged.
    p->unitsPerEm = std::max<int>(16, U16(p->head, 18));
    p->box = QRectF(QPointF(S16(p->head, 36), S16(p->head, 38)), QPointF(S16(p->head, 40), S16(p->head, 42)));
    p->numGlyphs = U16(p->maxp, 4);
    // The short form of loca stores offsets divided by two, so an entry of 256 means byte 512. The
    // loop takes one entry more than there are glyphs, because the last marks the end of the last
    // glyph.
    const bool longOffsets = S16(p->head, 50) == 1;
    for (int i = 0; i <= p->numGlyphs; ++i)
        p->loca.push_back(longOffsets ? U32(loca, i * 4) : quint32(U16(loca, i * 2)) * 2);
    // hmtx may hold fewer advances than there are glyphs, and the last then serves the rest: with
    // 3 entries, glyph 10 uses entry 2.
    const int metrics = std::max<int>(1, U16(p->hhea, 34));
    for (int i = 0; i < p->numGlyphs; ++i) p->advances.push_back(U16(p->hmtx, std::min(i, metrics - 1) * 4));
    p->ascent = S16(p->hhea, 4);
    p->descent = S16(p->hhea, 6);
    const QByteArray os2 = font.fontTable("OS/2");
    // Shorter versions of the OS/2 table end before the capital height; the ascent stands in for
    // it, as it does for a value of zero or less.
    p->capHeight = os2.size() >= 90 ? S16(os2, 88) : p->ascent;
    if (p->capHeight <= 0) p->capHeight = p->ascent;
    const QByteArray post = font.fontTable("post");
    p->fixedPitch = post.size() >= 16 && U32(post, 12) != 0;
    // Keeping to ASCII letters and digits lets the name stand in a PDF name without escapes.
    for (QChar c : font.familyName() + font.styleName())
        if (c.isLetterOrNumber() && c.unicode() < 128) p->name.append(char(c.unicode()));
    if (p->name.isEmpty()) p->name = "Font";

    // Which character each glyph shows, the lowest code point winning, as the font's own map says.
    QString all;
    all.reserve(0xF800);
    // Surrogates are left out because they are not characters by themselves. What remains takes
    // one UTF-16 unit each, so glyphs[i] answers for all[i].
    for (uint c = 1; c < 0x10000; ++c)
        if (c < 0xD800 || c > 0xDFFF) all.append(QChar(char16_t(c)));
    const QList<quint32> glyphs = font.glyphIndexesForString(all);
    p->unicode.assign(size_t(p->numGlyphs), 0);
    for (qsizetype i = 0; i < glyphs.size() && i < all.size(); ++i) {
        const quint32 g = glyphs[i];
        // Code points rise through the loop, so the first to reach a glyph is the lowest. Glyph 0
        // stays unnamed, being what unmapped characters share.
        if (g > 0 && g < p->unicode.size() && !p->unicode[g]) p->unicode[g] = all[i].unicode();
    }
    ++programsRead;
    return p;
}

std::shared_ptr<const TFontProgram> Program(const QRawFont& font)
{
    static std::mutex mutex;
    static QHash<QString, std::shared_ptr<const TFontProgram>> cache;
    const QString key = FaceKey(font);
    // The lock is held while the face is read, so two threads asking for it do not both do the
    // work. A null result is cached too, which spares a face without TrueType tables from being
    // tried again.
    std::lock_guard lock(mutex);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.insert(key, ReadProgram(font));
    return it.value();
}

quint32 CheckSum(const QByteArray& data)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < data.size(); i += 4) {
        quint32 word = 0;
        // A last word that is cut short counts as if filled with zeros: the bytes 01 02 03 add
        // 0x01020300. The sum wraps at 32 bits, as the format expects.
        for (int k = 0; k < 4; ++k) word = (word << 8) | (i + k < data.size() ? uchar(data[i + k]) : 0);
        sum += word;
    }
    return sum;
}

// A TrueType file of the glyphs a document uses, numbered in the order of their first use (0 the
// face's own missing glyph), followed by the glyphs they are made of.
QByteArray Subset(const TFontProgram& p, std::vector<quint32> order)
{
    std::unordered_map<quint32, quint16> ids;
    // order is the function's own copy and grows below, with ids as its reverse. The glyphs passed
    // in keep their positions, which the page contents already use as codes.
    for (size_t i = 0; i < order.size(); ++i) ids.emplace(order[i], quint16(i));
    const int metrics = std::max<int>(1, U16(p.hhea, 34));
    QByteArray glyf, loca, hmtx;
    // The size is read anew each time round, so parts appended by a composite glyph are copied in
    // their turn, along with parts of those parts.
    for (size_t k = 0; k < order.size(); ++k) {
        const quint32 g = order[k];
        QByteArray data = p.Glyph(g);
        // A negative contour count marks a composite, whose part list starts after the 10-byte
        // glyph header.
        if (data.size() >= 10 && S16(data, 0) < 0) {
            // A composite glyph names its parts by glyph id: by their ids in this file.
            qsizetype at = 10;
            while (at + 4 <= data.size()) {
                const quint16 flags = U16(data, at);
                const quint32 component = U16(data, at + 2);
                auto it = ids.find(component);
                if (it == ids.end() && component < quint32(p.numGlyphs) && order.size() < 0xFFFF) {
                    it = ids.emplace(component, quint16(order.size())).first;
                    order.push_back(component);
                }
                // A part that could not be given an id points to glyph 0, so that it does not name
                // some unrelated glyph of the new file.
                Put16(data, at + 2, it == ids.end() ? 0 : it->second);
                // Flag 0x1 means the two arguments take two bytes each instead of one. With flags
                // 0x21 a record at 10 takes 8 bytes, and the next starts at 18.
                at += 4 + ((flags & 0x1) ? 4 : 2);
                // An optional scale follows: one value, two values or a 2 by 2 matrix, at 2 bytes
                // a value. Flag 0x20 tells that another part comes after this one.
                if (flags & 0x8) at += 2;
                else if (flags & 0x40) at += 4;
                else if (flags & 0x80) at += 8;
                if (!(flags & 0x20)) break;
            }
        }
        // The offset is noted before the glyph is added, and the padding keeps glyphs on 4-byte
        // boundaries. An empty glyph gets the same offset as the one after it.
        Append32(loca, quint32(glyf.size()));
        glyf.append(data);
        while (glyf.size() % 4) glyf.append('\0');
        const int m = std::min<int>(int(g), metrics - 1);
        Append16(hmtx, U16(p.hmtx, m * 4));
        // Past the paired entries the table holds bare 2-byte side bearings. With 3 pairs, glyph 5
        // takes its advance from byte 8 and its bearing from byte 12 + 2 * 2 = 16.
        Append16(hmtx, int(g) < metrics ? U16(p.hmtx, g * 4 + 2) : U16(p.hmtx, metrics * 4 + (g - metrics) * 2));
    }
    Append32(loca, quint32(glyf.size()));
    const quint16 count = quint16(order.size());
    QByteArray head = p.head;
    // The file-wide checksum field must be zero while sums are taken; its real value goes in at
    // the end. The field at 50 then declares the long offsets written above.
    Put32(head, 8, 0);
    Put16(head, 50, 1);
    QByteArray maxp = p.maxp;
    Put16(maxp, 4, count);
    QByteArray hhea = p.hhea;
    // Here each glyph has a full advance and bearing pair, so the metric count equals the glyph
    // count.
    Put16(hhea, 34, count);

    std::vector<std::pair<QByteArray, QByteArray>> tables; // in tag order
    if (!p.cvt.isEmpty()) tables.emplace_back("cvt ", p.cvt);
    if (!p.fpgm.isEmpty()) tables.emplace_back("fpgm", p.fpgm);
    tables.emplace_back("glyf", glyf);
    tables.emplace_back("head", head);
    tables.emplace_back("hhea", hhea);
    tables.emplace_back("hmtx", hmtx);
    tables.emplace_back("loca", loca);
    tables.emplace_back("maxp", maxp);
    if (!p.prep.isEmpty()) tables.emplace_back("prep", p.prep);

    const quint16 tableCount = quint16(tables.size());
    quint16 power = 1, log = 0;
    // Finds the largest power of two within the table count, for the directory's search fields.
    // With 9 tables power is 8 and log 3, which gives 128, 3 and 16.
    while (power * 2 <= tableCount) {
        power *= 2;
        ++log;
    }
    QByteArray out;
    Append32(out, 0x00010000);
    Append16(out, tableCount);
    Append16(out, quint16(power * 16));
    Append16(out, log);
    Append16(out, quint16(tableCount * 16 - power * 16));
    // Tables start after the 12-byte header and 16 bytes of directory for each: byte 156 with 9
    // tables.
    qsizetype offset = 12 + 16 * tableCount;
    qsizetype headAt = 0;
    for (const auto& [tag, data] : tables) {
        out.append(tag);
        Append32(out, CheckSum(data));
        Append32(out, quint32(offset));
        Append32(out, quint32(data.size()));
        if (tag == "head") headAt = offset;
        // The directory states the true length, but the next table starts on a multiple of 4: 10
        // bytes of data take 12. The loop that writes the data pads the same way, and the two must
        // agree.
        offset += (data.size() + 3) / 4 * 4;
    }
    for (const auto& table : tables) {
        out.append(table.second);
        while (out.size() % 4) out.append('\0');
    }
    // With this value in place the whole file adds up to the constant the format demands. It has
    // to come after the last byte, since the sum covers the complete file.
    Put32(out, headAt + 8, 0xB1B0AFBA - CheckSum(out));
    return out;
}

// A font as one document uses it.
struct TDocFont {
    std::shared_ptr<const TFontProgram> program;
    QByteArray resource; // "F1"
    int object = 0;
    std::vector<quint32> glyphs{0}; // the face's glyph ids by their ids in the document
    // Id 0 is taken from the start by the face's glyph 0, which the format reserves for characters
    // without a glyph.
    std::unordered_map<quint32, quint16> ids{{0, 0}};
    std::map<quint32, QString> text; // glyphs the face's map does not name: the characters they showed

    // Ids follow the order of first use and are written straight into page contents, so they must
    // not change later. When the 16-bit range is used up, further glyphs show as glyph 0.
    quint16 Id(quint32 glyph)
    {
        auto it = ids.find(glyph);
        if (it != ids.end()) return it->second;
        if (glyphs.size() >= 0xFFFF) return 0;
        glyphs.push_back(glyph);
        return ids.emplace(glyph, quint16(glyphs.size() - 1)).first->second;
    }
};

struct TPdfPage {
    QByteArray content;
    QRectF box; // points
};

} // namespace

int FontProgramsRead() { return programsRead; }

// Objects are numbered through offsets_, and a number may be given out long before its body is
// written, which lets pages and fonts refer ahead. A number taken from NewObject needs its body,
// through Object or Stream, before end() writes the cross-reference table.
class TPdfEngine : public QPaintEngine {
public:
    explicit TPdfEngine(TPdfDevice* device)
        : QPaintEngine(PrimitiveTransform | PixmapTransform | PainterPaths | Antialiasing | AlphaBlend |
                       ConstantOpacity),
          device_(device)
    {
    }

    Type type() const override { return User; }

    bool begin(QPaintDevice*) override
    {
        file_.setFileName(device_->file_);
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        out_.clear();
        // Numbers 0 to 4 are set aside: 0 is the table's free entry, and 1 to 4 are objects that
        // end() writes, though pages refer to them earlier.
        offsets_.assign(5, 0);
        fonts_.clear();
        images_.clear();
        alphas_.clear();
        pageObjects_.clear();
        state_ = {};
        // The comment with bytes above 127 tells programs that carry the file to treat it as
        // binary.
        out_.append("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
        StartPage();
        return true;
    }

    bool end() override
    {
        // The order matters: the last page and the fonts still create objects, and the
        // cross-reference table needs the final offset of each object.
        FinishPage();
        WriteFonts();
        QByteArray resources("<<\n/ProcSet [/PDF /Text /ImageB /ImageC]\n/Font <<");
        for (const TDocFont& f : fonts_) resources += " /" + f.resource + ' ' + Ref(f.object);
        resources += " >>\n/XObject <<";
        for (const auto& [key, image] : images_) resources += " /" + image.first + ' ' + Ref(image.second);
        resources += " >>\n/ExtGState <<";
        for (const auto& [alpha, name] : alphas_) {
            resources += " /" + name + " << /ca ";
            Num(resources, alpha.first / 255.0);
            resources += " /CA ";
            Num(resources, alpha.second / 255.0);
            resources += " >>";
        }
        resources += " >>\n>>";
        Object(4, resources);
        QByteArray kids;
        for (int id : pageObjects_) kids += Ref(id) + ' ';
        Object(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pageObjects_.size()) + " >>");
        Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
        Object(3, "<< /Title " + HexUtf16(device_->title_) + " /Creator " + HexUtf16(device_->creator_) +
                      " /Producer " + HexUtf16(QStringLiteral("Mirav")) + " /CreationDate (D:" + now.toLatin1() +
                      ") >>");
        const qsizetype xref = out_.size();
        out_ += "xref\n0 " + QByteArray::number(offsets_.size()) + "\n0000000000 65535 f \n";
        // A fixed width of ten digits is required: 1234 + 10000000000 loses its first digit and
        // becomes 0000001234. With the rest, an entry takes exactly 20 bytes.
        for (size_t i = 1; i < offsets_.size(); ++i)
            out_ += QByteArray::number(offsets_[i] + 10000000000LL).mid(1) + " 00000 n \n";
        out_ += "trailer\n<< /Size " + QByteArray::number(offsets_.size()) +
                " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        // This is where the bytes reach the file, so a full disk shows up here, as a false result
        // from end().
        const bool ok = file_.write(out_) == out_.size() && file_.flush();
        file_.close();
        out_.clear();
        return ok;
    }

    bool NewPage()
    {
        // Outside painting there is no page to finish. The painter's state carries over: the new
        // page writes clip and matrix again when its first drawing opens a group.
        if (!isActive()) return false;
        FinishPage();
        StartPage();
        return true;
    }

    void updateState(const QPaintEngineState& s) override
    {
        const DirtyFlags flags = s.state();
        // The transform is taken before the clip, because Clip maps its path with the matrix now
        // in force. The group is closed because an earlier matrix can be undone only by restoring
        // the state saved before it.
        if (flags & DirtyTransform) {
            state_.matrix = s.transform();
            CloseGroup();
        }
        // Pen, brush and opacity are just noted; Prepare and Alpha write them when something is
        // drawn, so changes between drawings cost no output.
        if (flags & DirtyPen) state_.pen = s.pen();
        if (flags & DirtyBrush) state_.brush = s.brush();
        if (flags & DirtyOpacity) state_.opacity = s.opacity();
        if (flags & DirtyHints) state_.smooth = s.renderHints().testFlag(QPainter::SmoothPixmapTransform);
        if (flags & DirtyClipPath) Clip(s.clipPath(), s.clipOperation());
        if (flags & DirtyClipRegion) {
            QPainterPath path;
            path.addRegion(s.clipRegion());
            Clip(path, s.clipOperation());
        }
        if (flags & DirtyClipEnabled) {
            CloseGroup();
            state_.clipEnabled = s.isClipEnabled();
        }
    }

    void drawPath(const QPainterPath& path) override { Shape(path, true); }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (count < 2) return;
        QPainterPath path;
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i) path.lineTo(points[i]);
        // An open polyline is neither closed nor filled; Shape gets that as its second argument.
        if (mode != PolylineMode) path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        Shape(path, mode != PolylineMode);
    }

    void drawRects(const QRectF* rects, int count) override
    {
        // Patterned brushes go one rectangle at a time through Shape, which turns each fill into a
        // picture. Plain ones share a single path and a single painting operator.
        if (!SolidOrNone(state_.brush)) {
            for (int i = 0; i < count; ++i) {
                QPainterPath path;
                path.addRect(rects[i]);
                Shape(path, true);
            }
            return;
        }
        const bool fill = state_.brush.style() != Qt::NoBrush;
        const bool stroke = state_.pen.style() != Qt::NoPen;
        if (!fill && !stroke) return;
        Prepare(fill, stroke);
        for (int i = 0; i < count; ++i) {
            const QRectF& r = rects[i];
            Nums(page_.content, {r.x(), r.y(), r.width(), r.height()});
            page_.content += "re\n";
        }
        page_.content += fill && stroke ? "B\n" : fill ? "f\n" : "S\n";
    }

    void drawLines(const QLineF* lines, int count) override
    {
        if (state_.pen.style() == Qt::NoPen) return;
        Prepare(false, true);
        for (int i = 0; i < count; ++i) {
            Nums(page_.content, {lines[i].x1(), lines[i].y1()});
            page_.content += "m ";
            Nums(page_.content, {lines[i].x2(), lines[i].y2()});
            page_.content += "l\n";
        }
        page_.content += "S\n";
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        if (image.isNull() || r.isEmpty()) return;
        // A fractional source is widened to whole pixels, 0.5 to 9.5 becoming 0 to 10, and then
        // cut to the image. If nothing is left, nothing is drawn.
        const QRect source = sr.toAlignedRect() & image.rect();
        if (source.isEmpty()) return;
        EnsureGroup();
        // The key is that of the whole image together with the part taken, not that of the copy,
        // which is a new image at each call and would be stored again each time.
        Picture(r, source == image.rect() ? image : image.copy(source), image.cacheKey(), source);
    }

    void drawTextItem(const QPointF& origin, const QTextItem& item) override
    {
        const QString text = item.text();
        if (text.isEmpty() || state_.pen.style() == Qt::NoPen) return;
        // The painter hands over the item's start and width; the glyphs and their places come from
        // laying the same text out again in the same font on this device.
        QTextLayout layout(text, item.font(), device_);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(item.renderFlags() & QTextItem::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        if (!line.isValid()) return;
        const double baseline = line.ascent();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        // A justified item is wider than its natural width (trailing blanks included): the
        // difference goes to its blanks.
        double natural = 0;
        // The natural width is the right edge of the run that reaches farthest: the position of
        // its last glyph plus that glyph's advance.
        for (const QGlyphRun& run : runs)
            if (!run.glyphIndexes().isEmpty()) {
                const QList<QPointF> advance = run.rawFont().advancesForGlyphIndexes({run.glyphIndexes().last()});
                natural = std::max(natural, run.positions().last().x() + advance.value(0).x());
            }
        const double extra = item.width() - natural;
        int blanks = 0;
        // A difference of up to one device unit counts as rounding and leaves the blanks alone. An
        // extra of 12 over 4 blanks gives 3 to each.
        if (std::abs(extra) > 1)
            for (QChar c : text) blanks += c == u' ' || c == QChar::Nbsp;
        const double perBlank = blanks ? extra / blanks : 0;

        EnsureGroup();
        QByteArray& o = page_.content;
        SetFill(state_.pen.brush().color());
        for (const QGlyphRun& run : runs) {
            const QRawFont raw = run.rawFont();
            TDocFont* font = Font(raw);
            const QList<quint32> glyphs = run.glyphIndexes();
            QList<QPointF> positions = run.positions();
            if (!font) {
                FallbackText(origin, baseline, run);
                continue;
            }
            // The shift grows after a blank has been placed, so the blank stays where it was and
            // what follows moves: at 3 per blank, the second word moves by 3 and the third by 6.
            if (perBlank != 0) {
                double shift = 0;
                const quint32 space = raw.glyphIndexesForString(QStringLiteral(" ")).value(0);
                for (qsizetype i = 0; i < glyphs.size(); ++i) {
                    positions[i].rx() += shift;
                    if (glyphs[i] == space) shift += perBlank;
                }
            }
            Names(*font, raw, glyphs, text);
            const double size = raw.pixelSize();
            o += "BT\n/" + font->resource + ' ';
            Num(o, size);
            o += " Tf\n";
            bool sameLine = true;
            // Glyphs on one height can share one TJ array, which moves along the line only. If
            // heights differ, each glyph gets its own text matrix.
            for (const QPointF& pt : positions) sameLine = sameLine && pt.y() == positions[0].y();
            auto hex = [&](quint32 g) {
                char buf[6] = {'<',
                               "0123456789ABCDEF"[(g >> 12) & 15],
                               "0123456789ABCDEF"[(g >> 8) & 15],
                               "0123456789ABCDEF"[(g >> 4) & 15],
                               "0123456789ABCDEF"[g & 15],
                               '>'};
                o.append(buf, 6);
            };
            for (qsizetype i = 0; i < glyphs.size(); ++i) {
                // Layout positions count from the top of the line while origin lies on the
                // baseline, hence the subtraction.
                const QPointF at(origin.x() + positions[i].x(), origin.y() + positions[i].y() - baseline);
                if (i == 0 || !sameLine) {
                    if (i > 0) o += "] TJ\n";
                    // The page's matrix points y downwards; the -1 turns the glyphs upright again.
                    o += "1 0 0 -1 ";
                    Nums(o, {at.x(), at.y()});
                    o += "Tm [";
                } else {
                    // What the glyph's own width leaves from the place Qt gave the next glyph.
                    const double advance = font->program->Width(glyphs[i - 1]) * size / 1000.0;
                    const double gap = positions[i].x() - positions[i - 1].x();
                    const double adjust = (advance - gap) * 1000.0 / size;
                    if (std::abs(adjust) >= 0.001) Num(o, adjust);
                }
                hex(font->Id(glyphs[i]));
            }
            o += "] TJ\nET\n";
        }
    }

private:
    struct TState {
        QTransform matrix;
        QPen pen;
        QBrush brush;
        double opacity = 1;
        bool smooth = false;
        bool clipEnabled = false;
        std::vector<QPainterPath> clips; // device coordinates, all of them apply
    };

    static bool SolidOrNone(const QBrush& b) { return b.style() == Qt::NoBrush || b.style() == Qt::SolidPattern; }
    static QByteArray Ref(int id) { return QByteArray::number(id) + " 0 R"; }

    int NewObject()
    {
        offsets_.push_back(0);
        return int(offsets_.size()) - 1;
    }
    void Object(int id, const QByteArray& body)
    {
        // Offsets are positions in out_, which starts at byte 0 of the file, so output may only
        // ever be appended to it.
        offsets_[size_t(id)] = out_.size();
        out_ += QByteArray::number(id) + " 0 obj\n" + body + "\nendobj\n";
    }
    void Stream(int id, const QByteArray& dictionary, const QByteArray& data)
    {
        // Written as it is where the compressor fails.
        QByteArray bytes = Deflate(data);
        const bool compress = !bytes.isEmpty();
        if (!compress) bytes = data;
        offsets_[size_t(id)] = out_.size();
        out_ += QByteArray::number(id) + " 0 obj\n<< " + dictionary + (compress ? " /Filter /FlateDecode" : "") +
                " /Length " + QByteArray::number(bytes.size()) + " >>\nstream\n";
        out_ += bytes;
        out_ += "\nendstream\nendobj\n";
    }

    void StartPage()
    {
        page_ = {};
        const QPageLayout& layout = device_->layout_;
        page_.box = QRectF(QPointF(0, 0), layout.fullRectPoints().size());
        // Maps device pixels, y down from the corner of the printable area, to points, y up from
        // the foot of the sheet. At 600 dpi the scale is 0.12; with margins of 36 points on a page
        // 842 high, pixel (0, 100) lands at (36, 794).
        const double scale = 72.0 / device_->resolution_;
        const QRectF paint = layout.paintRectPixels(device_->resolution_);
        page_.content += "q ";
        Nums(page_.content, {scale, 0, 0, -scale, paint.left() * scale, page_.box.height() - paint.top() * scale});
        page_.content += "cm\n";
        groupOpen_ = false;
    }

    void FinishPage()
    {
        // The group's own Q has to come before the page's, or the saves and restores would not
        // pair up.
        CloseGroup();
        page_.content += "Q\n";
        const int contents = NewObject();
        Stream(contents, QByteArray(), page_.content);
        const int page = NewObject();
        QByteArray box("[0 0 ");
        Nums(box, {page_.box.width(), page_.box.height()});
        box += ']';
        // Pages share resource object 4, which end() writes after the last page. Names such as F1
        // or Im1 therefore mean the same thing throughout the document.
        Object(page, "<< /Type /Page /Parent 2 0 R /MediaBox " + box + " /Resources 4 0 R /Contents " + Ref(contents) +
                         " >>");
        pageObjects_.push_back(page);
    }

    void CloseGroup()
    {
        if (!groupOpen_) return;
        // Besides the clip and the matrix, this also drops the colours, line settings and
        // transparency set inside the group.
        page_.content += "Q\n";
        groupOpen_ = false;
    }

    void Path(const QPainterPath& path)
    {
        QByteArray& o = page_.content;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element& e = path.elementAt(i);
            switch (e.type) {
            case QPainterPath::MoveToElement:
                Nums(o, {e.x, e.y});
                o += "m\n";
                break;
            case QPainterPath::LineToElement:
                Nums(o, {e.x, e.y});
                o += "l\n";
                break;
            case QPainterPath::CurveToElement: {
                // Qt stores a cubic curve as three elements: the first control point, then two
                // data elements with the second control point and the end. They are used here
                // together, so the index skips the two.
                const QPainterPath::Element& c1 = path.elementAt(i + 1);
                const QPainterPath::Element& c2 = path.elementAt(i + 2);
                Nums(o, {e.x, e.y, c1.x, c1.y, c2.x, c2.y});
                o += "c\n";
                i += 2;
                break;
            }
            case QPainterPath::CurveToDataElement: break;
            }
        }
    }

    void EnsureGroup()
    {
        if (groupOpen_) return;
        page_.content += "q\n";
        // Clips are kept in device coordinates, so they must be written before the matrix. Each W
        // narrows the clip already in force, which makes the stored paths intersect, and n ends
        // the path without painting it.
        if (state_.clipEnabled)
            for (const QPainterPath& clip : state_.clips) {
                Path(clip);
                page_.content += clip.fillRule() == Qt::WindingFill ? "W n\n" : "W* n\n";
            }
        if (!state_.matrix.isIdentity()) {
            const QTransform& m = state_.matrix;
            Nums(page_.content, {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()});
            page_.content += "cm\n";
        }
        groupOpen_ = true;
        // A new group starts from the page's plain state, so what was written in the last one no
        // longer holds. Keeping the old records would leave out colour or pen operators that are
        // needed.
        fill_ = stroke_ = QByteArray();
        alpha_ = {255, 255};
    }

    void Clip(const QPainterPath& path, Qt::ClipOperation operation)
    {
        CloseGroup();
        if (operation == Qt::NoClip) {
            state_.clips.clear();
            state_.clipEnabled = false;
            return;
        }
        if (operation == Qt::ReplaceClip) state_.clips.clear();
        // The path is mapped at once, with the matrix of the moment, so later transforms do not
        // move it. Intersecting adds to the list, and replacing empties it first.
        state_.clips.push_back(state_.matrix.map(path));
        state_.clipEnabled = true;
    }

    void Alpha(int fill, int stroke)
    {
        const double opacity = std::clamp(state_.opacity, 0.0, 1.0);
        // The painter's opacity multiplies the colour's own: 128 at 0.5 gives 64. Rounding to
        // whole steps limits how many graphics states a document can need, and equal pairs share
        // one by name.
        const std::pair<int, int> wanted{int(std::lround(fill * opacity)), int(std::lround(stroke * opacity))};
        if (wanted == alpha_) return;
        auto it = alphas_.find(wanted);
        if (it == alphas_.end()) it = alphas_.emplace(wanted, "GS" + QByteArray::number(alphas_.size() + 1)).first;
        page_.content += '/' + it->second + " gs\n";
        alpha_ = wanted;
    }

    static QByteArray Rgb(const QColor& c)
    {
        QByteArray out;
        const QColor rgb = c.toRgb();
        Nums(out, {rgb.redF(), rgb.greenF(), rgb.blueF()});
        return out;
    }

    void SetFill(const QColor& c)
    {
        QByteArray rgb = Rgb(c) + "rg\n";
        if (rgb != fill_) {
            page_.content += rgb;
            fill_ = rgb;
        }
        Alpha(c.alpha(), alpha_.second);
    }

    // Colours, pen and transparency of the next shape.
    void Prepare(bool fill, bool stroke)
    {
        EnsureGroup();
        const QColor brush = state_.brush.color();
        const QColor pen = state_.pen.color();
        if (fill) {
            QByteArray rgb = Rgb(brush) + "rg\n";
            if (rgb != fill_) {
                page_.content += rgb;
                fill_ = rgb;
            }
        }
        if (stroke) {
            const QPen& p = state_.pen;
            QByteArray s = Rgb(pen) + "RG ";
            double width = p.widthF();
            // A cosmetic pen keeps its width whatever the transform, so the scale the matrix will
            // apply is divided out: at a scale of 4 the determinant is 16, and a width of 2 is
            // written as 0.5. Width 0 stays 0, which PDF draws as the thinnest line.
            if (p.isCosmetic() && width > 0 && !state_.matrix.isIdentity()) {
                const double det = std::abs(state_.matrix.determinant());
                if (det > 0) width /= std::sqrt(det);
            }
            Num(s, width);
            s += " w ";
            s += p.capStyle() == Qt::FlatCap ? "0 J " : p.capStyle() == Qt::RoundCap ? "1 J " : "2 J ";
            if (p.joinStyle() == Qt::RoundJoin) s += "1 j ";
            else if (p.joinStyle() == Qt::BevelJoin) s += "2 j ";
            else {
                s += "0 j ";
                Num(s, std::max(1.0, p.miterLimit()));
                s += " M ";
            }
            s += '[';
            if (p.style() != Qt::SolidLine) {
                // Qt gives dashes in multiples of the pen width, PDF in units of length: a pattern
                // of 4 and 2 with width 2 becomes 8 and 4. The minimum of 1 keeps the dashes of a
                // zero-width pen from vanishing.
                const double unit = std::max(1.0, width);
                for (double d : p.dashPattern()) {
                    Num(s, d * unit);
                    s += ' ';
                }
                s += "] ";
                Num(s, p.dashOffset() * unit);
                s += " d\n";
            } else s += "] 0 d\n";
            // The whole pen setting is compared as one text, so a change in any part of it writes
            // all of it again.
            if (s != stroke_) {
                page_.content += s;
                stroke_ = s;
            }
        }
        Alpha(fill ? brush.alpha() : alpha_.first, stroke ? pen.alpha() : alpha_.second);
    }

    void Shape(const QPainterPath& path, bool closed)
    {
        bool fill = closed && state_.brush.style() != Qt::NoBrush;
        const bool stroke = state_.pen.style() != Qt::NoPen;
        if (fill && !SolidOrNone(state_.brush)) {
            // The picture supplies the fill alone; the outline, if there is one, is then stroked
            // over it as usual.
            FallbackFill(path);
            fill = false;
        }
        if (!fill && !stroke) return;
        Prepare(fill, stroke);
        Path(path);
        const bool winding = path.fillRule() == Qt::WindingFill;
        if (fill && stroke) page_.content += winding ? "B\n" : "B*\n";
        else if (fill) page_.content += winding ? "f\n" : "f*\n";
        else page_.content += "S\n";
    }

    // A brush PDF operators do not draw here (pattern, texture): a picture of the filled shape.
    void FallbackFill(const QPainterPath& path)
    {
        // The area is cut to the page with a margin of one unit, so a huge shape does not call for
        // a huge picture.
        const QRectF bounds = state_.matrix.map(path).boundingRect() &
                              QRectF(0, 0, device_->width(), device_->height()).adjusted(-1, -1, 1, 1);
        if (bounds.isEmpty()) return;
        // The longer side is held to 4096 pixels: 8192 by 2048 is painted at half scale as 4096 by
        // 1024, and Picture stretches it back over the bounds.
        const double scale = std::min(1.0, 4096.0 / std::max(bounds.width(), bounds.height()));
        QImage picture(QSize(int(std::ceil(bounds.width() * scale)), int(std::ceil(bounds.height() * scale))),
                       QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            // Points pass through the shape's matrix, then the shift to the picture's corner, then
            // the scale. The braces end the painter before the picture is read.
            QPainter p(&picture);
            p.scale(scale, scale);
            p.translate(-bounds.topLeft());
            p.setTransform(state_.matrix, true);
            p.fillPath(path, state_.brush);
        }
        const QTransform matrix = state_.matrix;
        // The picture is already in device coordinates, so it goes into a group with no matrix.
        // The closing afterwards makes the next drawing write the restored matrix.
        CloseGroup();
        state_.matrix = QTransform();
        EnsureGroup();
        Picture(bounds, picture, picture.cacheKey(), picture.rect());
        CloseGroup();
        state_.matrix = matrix;
    }

    // A glyph run in a face that is not TrueType: its outlines as paths.
    void FallbackText(const QPointF& origin, double baseline, const QGlyphRun& run)
    {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        QPainterPath path;
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            path.addPath(raw.pathForGlyph(glyphs[i]).translated(origin.x() + positions[i].x(),
                                                                origin.y() + positions[i].y() - baseline));
        const QBrush brush = state_.brush;
        const QPen pen = state_.pen;
        // Text is coloured by the pen, so the pen's brush stands in as fill while Shape runs, and
        // no outline is drawn. Both are put back afterwards.
        state_.brush = pen.brush();
        state_.pen = Qt::NoPen;
        path.setFillRule(Qt::WindingFill);
        Shape(path, true);
        state_.brush = brush;
        state_.pen = pen;
    }

    void Picture(const QRectF& r, const QImage& image, qint64 key, const QRect& source)
    {
        // Smoothing is part of the key because it is written into the image object itself; the
        // same picture drawn both ways needs two objects.
        const auto mapKey =
            std::make_tuple(key, source.x(), source.y(), source.width(), source.height(), state_.smooth);
        auto it = images_.find(mapKey);
        if (it == images_.end()) {
            const QByteArray name = "Im" + QByteArray::number(images_.size() + 1);
            it = images_.emplace(mapKey, std::make_pair(name, WriteImage(image))).first;
        }
        Alpha(255, alpha_.second);
        QByteArray& o = page_.content;
        o += "q ";
        // PDF paints an image into the unit square with its top row at 1. The negative height,
        // starting from the lower edge of r, brings that row to r.y() on a page whose y points
        // down.
        Nums(o, {r.width(), 0, 0, -r.height(), r.x(), r.y() + r.height()});
        o += "cm /" + it->second.first + " Do Q\n";
    }

    int WriteImage(const QImage& source)
    {
        const int w = source.width(), h = source.height();
        const bool alpha = source.hasAlphaChannel();
        // This format is not premultiplied, so colours keep their full strength while the alpha
        // goes into a mask of its own.
        const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
        bool gray = true, opaque = true;
        // Looks for colour and transparency, stopping after the first row by which both have been
        // found. A gray picture takes one byte a pixel instead of three, and one with an alpha
        // channel that is opaque throughout gets no mask.
        for (int y = 0; y < h && (gray || opaque); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                gray = gray && qRed(line[x]) == qGreen(line[x]) && qGreen(line[x]) == qBlue(line[x]);
                opaque = opaque && qAlpha(line[x]) == 255;
            }
        }
        QByteArray pixels, mask;
        pixels.reserve(qsizetype(w) * h * (gray ? 1 : 3));
        for (int y = 0; y < h; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                if (gray) pixels.append(char(qRed(line[x])));
                else {
                    pixels.append(char(qRed(line[x])));
                    pixels.append(char(qGreen(line[x])));
                    pixels.append(char(qBlue(line[x])));
                }
                if (alpha && !opaque) mask.append(char(qAlpha(line[x])));
            }
        }
        const QByteArray size = "/Width " + QByteArray::number(w) + " /Height " + QByteArray::number(h);
        const QByteArray interpolate = state_.smooth ? " /Interpolate true" : "";
        int smask = 0;
        if (!mask.isEmpty()) {
            // The mask is written first, since the picture's dictionary refers to its number. Both
            // go into out_ while the page's operators gather separately in page_.content, so the
            // two do not mix.
            smask = NewObject();
            Stream(smask,
                   "/Type /XObject /Subtype /Image " + size + " /ColorSpace /DeviceGray /BitsPerComponent 8" +
                       interpolate,
                   mask);
        }
        const int id = NewObject();
        Stream(id,
               "/Type /XObject /Subtype /Image " + size +
                   (gray ? " /ColorSpace /DeviceGray" : " /ColorSpace /DeviceRGB") + " /BitsPerComponent 8" +
                   interpolate + (smask ? " /SMask " + Ref(smask) : QByteArray()),
               pixels);
        return id;
    }

    TDocFont* Font(const QRawFont& raw)
    {
        const QString key = FaceKey(raw);
        auto it = fonts_.find(key);
        if (it == fonts_.end()) {
            TDocFont font;
            font.program = Program(raw);
            if (font.program) {
                font.resource = "F" + QByteArray::number(fonts_.size() + 1);
                // The number is taken now and the body is written by WriteFonts, once the glyphs
                // used are known.
                font.object = NewObject();
            }
            it = fonts_.insert(key, font);
        }
        // The pointer leads into the hash and may not outlive the next insertion, so drawTextItem
        // asks for it again at each run.
        return it->program ? &it.value() : nullptr;
    }

    // Records the glyphs used and, for those the face's map does not name (ligatures), the
    // characters of the text they stand for.
    static void Names(TDocFont& font, const QRawFont& raw, const QList<quint32>& glyphs, const QString& text)
    {
        bool unnamed = false;
        for (quint32 g : glyphs) {
            unnamed = unnamed || g >= font.program->unicode.size() || !font.program->unicode[g];
        }
        if (!unnamed) return;
        // Walks the glyphs beside the characters' own glyphs. In "office" with an ffi ligature, o
        // matches; the ligature does not, so it takes characters until the next glyph, c, is met,
        // and is recorded as "ffi".
        const QList<quint32> mapped = raw.glyphIndexesForString(text);
        qsizetype c = 0;
        for (qsizetype i = 0; i < glyphs.size() && c < text.size(); ++i) {
            if (c < mapped.size() && mapped[c] == glyphs[i]) {
                ++c;
                continue;
            }
            // Characters up to the one the next glyph shows.
            qsizetype end = c + 1;
            if (i + 1 < glyphs.size())
                while (end < text.size() && !(end < mapped.size() && mapped[end] == glyphs[i + 1])) ++end;
            else end = text.size();
            const quint32 g = glyphs[i];
            if ((g >= font.program->unicode.size() || !font.program->unicode[g]) && !font.text.count(g))
                font.text[g] = text.mid(c, end - c);
            c = end;
        }
    }

    void WriteFonts()
    {
        int index = 0;
        for (const TDocFont& f : fonts_) {
            const TFontProgram& p = *f.program;
            QByteArray tag("MRV");
            // Subset fonts carry a tag of six capitals and a plus sign. The last three count in
            // base 26 with the lowest digit first: font 0 is MRVAAA and font 27 is MRVBBA.
            for (int k = 0, n = index++; k < 3; ++k, n /= 26) tag.append(char('A' + n % 26));
            const QByteArray name = tag + '+' + p.name;
            const int cid = NewObject(), descriptor = NewObject(), file = NewObject(), cmap = NewObject();
            Object(f.object, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                                 " /Encoding /Identity-H /DescendantFonts [" + Ref(cid) + "] /ToUnicode " + Ref(cmap) +
                                 " >>");
            QByteArray widths;
            // Widths are listed by the document's ids, not the face's, because those are the codes
            // in the page contents.
            for (size_t i = 0; i < f.glyphs.size(); ++i)
                widths += QByteArray::number(qulonglong(i)) + " [" + QByteArray::number(p.Width(f.glyphs[i])) + "] ";
            Object(cid,
                   "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                       " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
                       Ref(descriptor) + " /DW 0 /W [" + widths + "] /CIDToGIDMap /Identity >>");
            const double s = p.Scale();
            QByteArray d = "<< /Type /FontDescriptor /FontName /" + name + " /Flags " +
                           QByteArray::number(p.fixedPitch ? 5 : 4) + " /FontBBox [";
            // The box was read with y pointing up, so top() holds the lowest y and the four
            // numbers come out in the order PDF expects.
            Nums(d, {p.box.left() * s, p.box.top() * s, p.box.right() * s, p.box.bottom() * s});
            d += "] /ItalicAngle 0 /Ascent ";
            Num(d, p.ascent * s);
            d += " /Descent ";
            Num(d, p.descent * s);
            d += " /CapHeight ";
            Num(d, p.capHeight * s);
            d += " /StemV 80 /FontFile2 " + Ref(file) + " >>";
            Object(descriptor, d);
            // Parts of composites are appended behind f.glyphs, so the ids used on the pages stay
            // valid and the identity mapping above holds.
            const QByteArray program = Subset(p, f.glyphs);
            Stream(file, "/Length1 " + QByteArray::number(program.size()), program);
            Stream(cmap, QByteArray(), ToUnicode(f));
        }
    }

    static QByteArray ToUnicode(const TDocFont& f)
    {
        std::vector<std::pair<quint32, QString>> entries;
        for (size_t i = 0; i < f.glyphs.size(); ++i) {
            const quint32 g = f.glyphs[i];
            // The face's own map goes first, then the characters Names recorded. A glyph with
            // neither gets no entry and still prints, but has no text to copy or search.
            if (g < f.program->unicode.size() && f.program->unicode[g])
                entries.emplace_back(quint32(i), QString(QChar(f.program->unicode[g])));
            else if (auto it = f.text.find(g); it != f.text.end()) entries.emplace_back(quint32(i), it->second);
        }
        QByteArray out("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                       "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                       "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
        // The format allows at most 100 entries in a section, so 250 are written as 100, 100 and
        // 50.
        for (size_t at = 0; at < entries.size(); at += 100) {
            const size_t n = std::min<size_t>(100, entries.size() - at);
            out += QByteArray::number(qulonglong(n)) + " beginbfchar\n";
            for (size_t i = at; i < at + n; ++i) {
                out += '<' + QByteArray::number(entries[i].first + 0x10000, 16).mid(1).toUpper() + "> <";
                for (QChar c : entries[i].second) out += QByteArray::number(c.unicode() + 0x10000, 16).mid(1).toUpper();
                out += ">\n";
            }
            out += "endbfchar\n";
        }
        out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        return out;
    }

    TPdfDevice* device_;
    QFile file_;
    QByteArray out_;
    std::vector<qint64> offsets_; // by object number; 1 catalog, 2 pages, 3 information, 4 resources
    QHash<QString, TDocFont> fonts_;
    // Maps a picture, the part of it used and the smoothing to its resource name and object
    // number.
    std::map<std::tuple<qint64, int, int, int, int, bool>, std::pair<QByteArray, int>> images_;
    std::map<std::pair<int, int>, QByteArray> alphas_;
    std::vector<int> pageObjects_;
    TPdfPage page_;
    TState state_;
    bool groupOpen_ = false;
    // The last fill colour and pen operators written in the open group, kept so that repeating
    // them can be avoided.
    QByteArray fill_, stroke_;
    std::pair<int, int> alpha_{255, 255};
};

TPdfDevice::TPdfDevice(const QString& file, int resolution, const QPageLayout& layout)
    : file_(file), resolution_(resolution), layout_(layout), engine_(std::make_unique<TPdfEngine>(this))
{
}

// Defined here, where TPdfEngine is a complete type and the owning pointer can destroy it.
TPdfDevice::~TPdfDevice() = default;

// Metrics change at once, but a page already started keeps its sheet size; call this before
// NewPage for the size to apply there.
void TPdfDevice::SetPageSize(const QPageSize& size) { layout_.setPageSize(size, layout_.margins()); }

bool TPdfDevice::NewPage() { return engine_->NewPage(); }

QPaintEngine* TPdfDevice::paintEngine() const { return engine_.get(); }

int TPdfDevice::metric(PaintDeviceMetric metric) const
{
    // Width and height are those of the printable area, which matches the origin StartPage gives
    // the drawing.
    const QRect paint = layout_.paintRectPixels(resolution_);
    switch (metric) {
    case PdmWidth: return paint.width();
    case PdmHeight: return paint.height();
    case PdmWidthMM: return int(std::lround(layout_.paintRect(QPageLayout::Millimeter).width()));
    case PdmHeightMM: return int(std::lround(layout_.paintRect(QPageLayout::Millimeter).height()));
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY: return resolution_;
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 1200;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    }
    return 0;
}

} // namespace print
