#pragma once
// Windows file names on this system (namespace win).
//
// The data root ($MIRAV_HOME, default ~/.local/share/mirav) stands for the Windows drives and
// shares:
//   "c:\Rivurudi\x.xml"       -> $MIRAV_HOME/c/Rivurudi/x.xml (drive letter lower-cased)
//   "\\host\share\dir\f.txt"  -> the folder mapped for \\host\share in $MIRAV_HOME/shares.ini
//                                (section [Shares], key "\\host\share"), by default
//                                $MIRAV_HOME/shares/host/share/dir/f.txt
//   "nfe.ini", "sub\a.txt"    -> against the working folder
//   "/abs/path"               -> unchanged (already a local name)
// Each existing component is found whatever its case, as on Windows; missing components keep
// the case given. ".." in a drive or share name stops at the drive's or share's root, so a
// mapped name never leaves the data root. A "\\host\share" name whose host or share is empty,
// "." or ".." maps to an empty name (refused), as does "\\host" alone.

#include <QString>

namespace win {

QString DataRoot();                   // absolute, without a trailing "/"
QString MapPath(const QString& name); // mapped and resolved; see above
// As MapPath, creating the missing folders of the name itself (the name is a folder).
// Returns the folder with a trailing "/"; empty when it could not be created.
QString MapFolder(const QString& folder, bool create = true);
// As MapPath, creating the missing folders above the file.
QString MapFileForWriting(const QString& fileName);

bool IsWindowsPath(const QString& name);         // "x:..." or "\\host\..."
bool IsInsideDataRoot(const QString& localPath); // after resolving "." and ".."

// Share mapping kept in $MIRAV_HOME/shares.ini.
QString ShareFolder(const QString& host, const QString& share);
void SetShareFolder(const QString& host, const QString& share, const QString& localFolder);

// Mapped forms of the usual file tests and operations.
// A local file name whose last component is found whatever its case, as on Windows; the name as
// given when nothing matches.
QString ResolveCase(const QString& localName);
bool FileExists(const QString& name);
bool DirectoryExists(const QString& name);
bool ForceDirectories(const QString& name);
bool DeleteFile(const QString& name);

} // namespace win
