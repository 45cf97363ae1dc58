// Base64 and gzip/zlib/deflate: bad input is refused, output never passes its cap, and what is
// packed unpacks to itself.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "platform/rvd/RvdCompress.h"
#include "platform/rvd/RvdUtil.h"

namespace fuzz {

int Base64Gzip(const uint8_t* data, size_t size)
{
    const QByteArray bytes = Bytes(data, size);
    bool ok = false;
    // Latin-1 maps each byte to one character, so no input is altered before the decoder sees it.
    const QByteArray decoded = rvd::DecodeBase64(QString::fromLatin1(bytes), &ok);
    if (ok) {
        bool again = false;
        // Compares decoded bytes, not text, so an accepted input need not be spelled as the
        // encoder would write it.
        FuzzCheck(rvd::DecodeBase64(rvd::EncodeBase64(decoded), &again) == decoded && again, "Base64 round trip");
    } else {
        FuzzCheck(decoded.isEmpty(), "refused Base64 gives nothing");
    }
    FuzzCheck(rvd::DecodeBase64(rvd::EncodeBase64(bytes)) == bytes, "Base64 of any bytes");

    constexpr qint64 cap = 4 * 1024 * 1024;
    QString error;
    const QByteArray unpacked = rvd::UnZipAuto(bytes, &ok, &error, cap);
    FuzzCheck(unpacked.size() <= cap, "unpacked output within its cap");
    // Success may give empty output; failure must give no bytes and a message.
    FuzzCheck(ok || (unpacked.isEmpty() && !error.isEmpty()), "a failure says why");
    // Results are dropped here: these two calls only have to return.
    rvd::GZipDecompress(bytes, &ok, &error, cap);
    rvd::ZLibDecompress(bytes, &ok, &error, cap);
    // The left side of && runs first, so ok already belongs to this call when it is read.
    FuzzCheck(rvd::GZipDecompress(rvd::GZipCompress(bytes), &ok) == bytes && ok, "gzip round trip");
    FuzzCheck(rvd::DeflateRawDecompress(rvd::DeflateRawCompress(bytes, 1), &ok) == bytes && ok, "deflate round trip");
    return 0;
}

} // namespace fuzz
