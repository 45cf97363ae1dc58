/*
 * Turns Windows drive, share and relative names into local ones and does simple file work on the
 * result. MapPath classifies a name, splits it into parts, settles "." and ".." and hands the
 * parts to Resolve, which walks the disk matching case. The file tests, folder creation and
 * deletion start from MapPath, where an empty result means the name was blank or refused. Nothing
 * is cached here: the environment variable and the share settings are looked up again on each use,
 * so a change applies to the next call.
 */
#include "platform/win/Paths.h"

#include "platform/rtl/IniFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace win {

namespace {

QString Slashes(QString s)
{
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s;
}

// Limited to ASCII letters because the letter becomes a folder name under the data root.
bool IsDriveName(const QString& s)
{
    return s.size() >= 2 && s[1] == QLatin1Char(':') && s[0].isLetter() && s[0].unicode() < 128;
}

// Accepts both slash styles, so a local name written with two leading slashes is taken as a share,
// not as an absolute path.
bool IsUncName(const QString& s)
{
    return s.size() > 2 && (s.startsWith(QLatin1String("\\\\")) || s.startsWith(QLatin1String("//")));
}

// Applies "." and ".." to parts without ever climbing above them.
QStringList Normalise(const QStringList& parts)
{
    QStringList out;
    for (const QString& p : parts) {
        if (p.isEmpty() || p == QLatin1String(".")) continue;
        if (p == QLatin1String("..")) {
            // At the top there is nothing to remove and ".." is dropped: a, .., .., b gives just
            // b.
            if (!out.isEmpty()) out.removeLast();
            continue;
        }
        out << p;
    }
    return out;
}

// Finds each component under base whatever its case; components that do not exist keep the
// case given and the rest is appended as is.
QString Resolve(const QString& base, const QStringList& parts)
{
    // The base is used exactly as given; case matching starts with the first part. That is why
    // callers lower-case the drive letter and the default share folders themselves.
    QString cur = base;
    int i = 0;
    for (; i < parts.size(); ++i) {
        // The exact name is tried first, so it wins over a sibling differing in case and spares
        // listing the folder.
        const QString exact = cur + QLatin1Char('/') + parts[i];
        if (QFileInfo::exists(exact)) {
            cur = exact;
            continue;
        }
        // An empty base stands for the file system root, since a separator is added before each
        // part; QDir would take an empty name as the working folder.
        const QDir dir(cur.isEmpty() ? QStringLiteral("/") : cur);
        if (!dir.exists()) break;
        QString found;
        const QStringList entries =
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& e : entries)
            if (e.compare(parts[i], Qt::CaseInsensitive) == 0) {
                found = e;
                break;
            }
        if (found.isEmpty()) break;
        cur += QLatin1Char('/') + found;
    }
    // The index still points at the component that was not found, so that one and those after it
    // are added unchanged.
    for (; i < parts.size(); ++i) cur += QLatin1Char('/') + parts[i];
    return cur;
}

bool ValidShareComponent(const QString& s)
{
    const QString t = s.trimmed();
    return !t.isEmpty() && t != QLatin1String(".") && t != QLatin1String("..") && !t.contains(QLatin1Char('/')) &&
           !t.contains(QLatin1Char('\\'));
}

QString SharesIniName() { return DataRoot() + QStringLiteral("/shares.ini"); }

// Lower-cased so that reading and writing a mapping build the same key however the caller spells
// host and share.
QString ShareKey(const QString& host, const QString& share)
{
    return QStringLiteral("\\\\") + host.toLower() + QLatin1Char('\\') + share.toLower();
}

} // namespace

QString DataRoot()
{
    const QByteArray env = qgetenv("MIRAV_HOME");
    QString root =
        env.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share/mirav") : QString::fromLocal8Bit(env);
    // Made absolute and clean because IsInsideDataRoot compares this text as a prefix.
    root = QDir::cleanPath(QDir(root).absolutePath());
    return root;
}

bool IsWindowsPath(const QString& name) { return IsDriveName(name) || IsUncName(name); }

QString ShareFolder(const QString& host, const QString& share)
{
    if (!ValidShareComponent(host) || !ValidShareComponent(share)) return QString();
    rtl::TIniFile ini(SharesIniName());
    const QString mapped = ini.ReadString(QStringLiteral("Shares"), ShareKey(host, share), QString());
    // A blank mapping counts as none and falls to the default folder below.
    if (!mapped.trimmed().isEmpty()) return QDir::cleanPath(mapped.trimmed());
    return DataRoot() + QStringLiteral("/shares/") + host.toLower() + QLatin1Char('/') + share.toLower();
}

void SetShareFolder(const QString& host, const QString& share, const QString& localFolder)
{
    QDir().mkpath(DataRoot());
    rtl::TIniFile ini(SharesIniName());
    ini.WriteString(QStringLiteral("Shares"), ShareKey(host, share), localFolder);
}

QString ResolveCase(const QString& localName)
{
    // An exact match returns before the folder is listed. The folder part must already exist as
    // spelled, as only the file name is compared without regard to case.
    if (localName.isEmpty() || QFileInfo::exists(localName)) return localName;
    const QFileInfo info(localName);
    const QDir dir(info.path());
    if (!dir.exists()) return localName;
    for (const QString& e : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (e.compare(info.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return localName;
}

QString MapPath(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty()) return QString();
    if (IsDriveName(n)) {
        // The text after the colon is taken from the drive's root, so "C:\A\..\b.txt" and
        // "c:b.txt" both become b.txt under the folder c.
        const QString drive = DataRoot() + QLatin1Char('/') + n[0].toLower();
        const QStringList parts = Normalise(Slashes(n.mid(2)).split(QLatin1Char('/')));
        return Resolve(drive, parts);
    }
    if (IsUncName(n)) {
        QStringList parts = Slashes(n.mid(2)).split(QLatin1Char('/'));
        // Host and share name a folder of the data root: ".", ".." or an empty one (often a
        // setting left blank) would climb out of it, so such a name maps to nothing.
        if (parts.size() < 2 || !ValidShareComponent(parts[0]) || !ValidShareComponent(parts[1])) return QString();
        const QString root = ShareFolder(parts[0], parts[1]);
        // The first two parts are host and share, already used for the root; removing them before
        // Normalise keeps ".." from eating into them.
        parts = Normalise(parts.mid(2));
        return Resolve(root, parts);
    }
    const QString s = Slashes(n);
    if (s.startsWith(QLatin1Char('/'))) {
        const QString resolved = Resolve(QString(), Normalise(s.split(QLatin1Char('/'))));
        // For "/" no parts remain and Resolve returns an empty text, which callers would read as a
        // refused name.
        return resolved.isEmpty() ? QStringLiteral("/") : resolved;
    }
    // Relative to the working folder: ".." behaves as the operating system's.
    const QString abs = QDir::cleanPath(QDir::current().absoluteFilePath(s));
    const QStringList parts = abs.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return Resolve(QString(), parts);
}

QString MapFolder(const QString& folder, bool create)
{
    const QString path = MapPath(folder);
    if (path.isEmpty()) return QString();
    if (create && !QDir().mkpath(path)) return QString();
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QString MapFileForWriting(const QString& fileName)
{
    const QString path = MapPath(fileName);
    // The folder creation result is not returned, so a failure shows when the caller opens the
    // file.
    if (!path.isEmpty()) QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

bool IsInsideDataRoot(const QString& localPath)
{
    const QString root = DataRoot();
    const QString p = QDir::cleanPath(QDir(localPath).absolutePath());
    // The added slash keeps a sibling such as "mirav2" from passing as part of "mirav".
    return p == root || p.startsWith(root + QLatin1Char('/'));
}

bool FileExists(const QString& name)
{
    const QFileInfo fi(MapPath(name));
    return fi.exists() && !fi.isDir();
}

bool DirectoryExists(const QString& name) { return QFileInfo(MapPath(name)).isDir(); }

bool ForceDirectories(const QString& name)
{
    const QString p = MapPath(name);
    return !p.isEmpty() && QDir().mkpath(p);
}

bool DeleteFile(const QString& name)
{
    const QString p = MapPath(name);
    // The isFile test leaves folders alone; an empty or missing name gives false.
    return !p.isEmpty() && QFileInfo(p).isFile() && QFile::remove(p);
}

} // namespace win
