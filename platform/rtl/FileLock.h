#pragma once
// Files held by another process, as Windows refuses to overwrite a document a viewer keeps open.

#include <QString>

namespace rtl {

// true when another holder keeps a lock on the file (a fcntl record or open-file-description
// lock, or flock), the stand-in here for a file opened without write sharing.
bool FileInUse(const QString& path);
// The Windows text for writing over such a file.
QString FileInUseText();

} // namespace rtl
