#pragma once
// gzip and zlib (de)compression over zlib (namespace rvd). Decompressors return an empty array
// and set ok = false on damaged input, or on output that would pass maxSize (a small archive can
// hold gigabytes); error then says which. They never raise.

#include <QByteArray>
#include <QString>

namespace rvd {

constexpr qint64 kDefaultUnpackLimit = 256LL * 1024 * 1024;

QByteArray GZipCompress(const QByteArray& data, int level = -1); // -1 = zlib's default (6)
// Concatenated members too.
QByteArray GZipDecompress(const QByteArray& data, bool* ok = nullptr, QString* error = nullptr,
                          qint64 maxSize = kDefaultUnpackLimit);
QByteArray ZLibCompress(const QByteArray& data, int level = -1);
QByteArray ZLibDecompress(const QByteArray& data, bool* ok = nullptr, QString* error = nullptr,
                          qint64 maxSize = kDefaultUnpackLimit);
QByteArray DeflateRawCompress(const QByteArray& data, int level = -1);
QByteArray DeflateRawDecompress(const QByteArray& data, bool* ok = nullptr, QString* error = nullptr,
                                qint64 maxSize = kDefaultUnpackLimit);
// Detects gzip (1f 8b), zlib (a valid CMF/FLG header) or raw deflate and decompresses.
QByteArray UnZipAuto(const QByteArray& data, bool* ok = nullptr, QString* error = nullptr,
                     qint64 maxSize = kDefaultUnpackLimit);

} // namespace rvd
