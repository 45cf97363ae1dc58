/*
 * Packs and unpacks byte arrays in memory through zlib, with one Deflate and one Inflate routine
 * behind the public functions. The windowBits argument picks the container, and UnZipAuto chooses
 * it from the first two bytes. Deflate works in a single call on a buffer sized beforehand, while
 * Inflate goes in 64 KB pieces so that it can stop as soon as maxSize would be passed.
 */
#include "platform/rvd/RvdCompress.h"

#include <zlib.h>

namespace rvd {

namespace {

// windowBits: 15 zlib, 15 + 16 gzip, -15 raw.
QByteArray Deflate(const QByteArray& data, int level, int windowBits)
{
    z_stream zs{};
    if (level < -1 || level > 9) level = Z_DEFAULT_COMPRESSION;
    if (deflateInit2(&zs, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return QByteArray();
    QByteArray out;
    // deflateBound gives the worst-case size for this stream, so one Z_FINISH call can complete
    // it; a result other than Z_STREAM_END is treated as failure.
    out.resize(int(deflateBound(&zs, uLong(data.size()))) + 32);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    const qsizetype produced = qsizetype(zs.total_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) return QByteArray();
    out.resize(produced);
    return out;
}

// Inflates one stream after another until the input ends (gzip files may hold several members).
QByteArray Inflate(const QByteArray& data, int windowBits, bool* ok, QString* error, qint64 maxSize)
{
    QByteArray out;
    // Empty input counts as damaged: the loop is skipped and ok becomes false.
    bool good = !data.isEmpty();
    bool tooLarge = false;
    qsizetype pos = 0;
    while (good && pos < data.size()) {
        z_stream zs{};
        if (inflateInit2(&zs, windowBits) != Z_OK) {
            good = false;
            break;
        }
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData() + pos));
        zs.avail_in = uInt(data.size() - pos);
        char buf[65536];
        int rc = Z_OK;
        while (rc == Z_OK) {
            zs.next_out = reinterpret_cast<Bytef*>(buf);
            zs.avail_out = sizeof buf;
            rc = inflate(&zs, Z_NO_FLUSH);
            if (rc == Z_OK || rc == Z_STREAM_END) {
                const qsizetype n = qsizetype(sizeof buf - zs.avail_out);
                // Tested before the append, so the result never grows past maxSize; output of
                // exactly maxSize bytes is still accepted.
                if (out.size() + n > maxSize) {
                    tooLarge = true;
                    rc = Z_BUF_ERROR;
                    break;
                }
                out.append(buf, n);
            }
            // Input used up with room left in buf means zlib has nothing more to give and the
            // stream was cut short. With buf full, output may still be pending, so the loop goes
            // round again.
            if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) rc = Z_DATA_ERROR; // truncated
        }
        // total_in is what this stream really consumed, which puts pos at the start of the next
        // gzip member.
        pos += qsizetype(zs.total_in);
        inflateEnd(&zs);
        if (rc != Z_STREAM_END) good = false;
        if (windowBits != 15 + 16) break;                     // only gzip has members
        while (pos < data.size() && data[pos] == '\0') ++pos; // padding after a member
    }
    if (ok) *ok = good;
    if (!good && error)
        *error = tooLarge ? QStringLiteral("Conteúdo descompactado passa do limite de %1 bytes").arg(maxSize)
                          : QStringLiteral("Dados compactados danificados");
    return good ? out : QByteArray();
}

} // namespace

QByteArray GZipCompress(const QByteArray& data, int level) { return Deflate(data, level, 15 + 16); }
QByteArray GZipDecompress(const QByteArray& data, bool* ok, QString* error, qint64 maxSize)
{
    return Inflate(data, 15 + 16, ok, error, maxSize);
}
QByteArray ZLibCompress(const QByteArray& data, int level) { return Deflate(data, level, 15); }
QByteArray ZLibDecompress(const QByteArray& data, bool* ok, QString* error, qint64 maxSize)
{
    return Inflate(data, 15, ok, error, maxSize);
}
QByteArray DeflateRawCompress(const QByteArray& data, int level) { return Deflate(data, level, -15); }
QByteArray DeflateRawDecompress(const QByteArray& data, bool* ok, QString* error, qint64 maxSize)
{
    return Inflate(data, -15, ok, error, maxSize);
}

QByteArray UnZipAuto(const QByteArray& data, bool* ok, QString* error, qint64 maxSize)
{
    if (data.size() >= 2 && uchar(data[0]) == 0x1f && uchar(data[1]) == 0x8b)
        return GZipDecompress(data, ok, error, maxSize);
    // Example: 78 9c has 8 (deflate) in the low half of its first byte, and 0x789c = 30876 = 31 *
    // 996, so it is taken as zlib.
    if (data.size() >= 2 && (uchar(data[0]) & 0x0f) == 8 && ((uchar(data[0]) << 8) | uchar(data[1])) % 31 == 0)
        return ZLibDecompress(data, ok, error, maxSize);
    // Raw deflate has no signature, so whatever is left comes here, input shorter than two bytes
    // included.
    return DeflateRawDecompress(data, ok, error, maxSize);
}

} // namespace rvd
