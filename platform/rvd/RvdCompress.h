#pragma once
// gzip and zlib (de)compression over zlib (namespace rvd). Decompressors return an empty array
// and set ok = false on damaged input; they never raise.

#include <QByteArray>

namespace rvd {

QByteArray GZipCompress(const QByteArray& data, int level = -1);       // -1 = zlib's default (6)
QByteArray GZipDecompress(const QByteArray& data, bool* ok = nullptr); // concatenated members too
QByteArray ZLibCompress(const QByteArray& data, int level = -1);
QByteArray ZLibDecompress(const QByteArray& data, bool* ok = nullptr);
QByteArray DeflateRawCompress(const QByteArray& data, int level = -1);
QByteArray DeflateRawDecompress(const QByteArray& data, bool* ok = nullptr);
// Detects gzip (1f 8b), zlib (a valid CMF/FLG header) or raw deflate and decompresses.
QByteArray UnZipAuto(const QByteArray& data, bool* ok = nullptr);

} // namespace rvd
