#pragma once
// Helpers shared by the fuzz entries.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace fuzz {

inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A private folder for the run, made once (and the data root of the path entries).
QString ScratchFolder();

} // namespace fuzz
