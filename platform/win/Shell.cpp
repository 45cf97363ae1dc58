/*
 * Starts programs and opens documents or addresses in the manner of the Windows shell calls.
 * ShellExecute tries its file as an address, then as a program through ProgramPath, then as a
 * document through MapPath, and the first form that fits decides. Addresses and documents go to
 * OpenWithDesktop, which prefers an opener installed with SetDesktopOpener. Programs are started
 * detached, so a true result says the start worked and nothing about how the program ended.
 */
#include "platform/win/Shell.h"

#include "platform/win/Paths.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace win {

namespace {

bool IsAddress(const QString& s)
{
    static const char* const schemes[] = {"http://", "https://", "mailto:", "file:", "ftp://"};
    for (const char* sc : schemes)
        if (s.startsWith(QLatin1String(sc), Qt::CaseInsensitive)) return true;
    return false;
}

bool IsExecutableFile(const QString& path)
{
    const QFileInfo fi(path);
    return fi.isFile() && fi.isExecutable();
}

// The reference lets SetDesktopOpener replace the stored opener; an empty one restores the normal
// desktop route.
TDesktopOpener& DesktopOpener()
{
    static TDesktopOpener opener;
    return opener;
}

bool OpenWithDesktop(const QUrl& url, int showCmd)
{
    if (DesktopOpener()) return DesktopOpener()(url, showCmd);
    // QDesktopServices needs a GUI application object. With a console application or none at all,
    // xdg-open does the work, and showCmd has no effect on either route.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return QDesktopServices::openUrl(url);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return !opener.isEmpty() && QProcess::startDetached(opener, {url.toString()});
}

} // namespace

void SetDesktopOpener(TDesktopOpener opener) { DesktopOpener() = std::move(opener); }

QString ProgramPath(const QString& program)
{
    QString p = program.trimmed();
    if (p.isEmpty()) return QString();
    const bool hasExe = p.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive);
    // A full local path to an executable is taken as it stands, before the steps below drop its
    // folder and lower-case its name.
    if (!hasExe && p.startsWith(QLatin1Char('/')) && IsExecutableFile(p)) return p;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The Windows folder is ignored and the program is looked for beside the running one:
    // "C:\Mirav\NFe.EXE" becomes "nfe" in this binary's folder.
    QString base = p.section(QLatin1Char('/'), -1);
    if (hasExe) base.chop(4);
    base = base.toLower();
    if (base.isEmpty()) return QString();
    // The running binary's folder, also before (or without) an application object.
    const QString dir = QCoreApplication::instance()
                            ? QCoreApplication::applicationDirPath()
                            : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
    const QString beside = dir + QLatin1Char('/') + base;
    return IsExecutableFile(beside) ? beside : QString();
}

bool ProgramExists(const QString& program) { return !ProgramPath(program).isEmpty(); }

QStringList SplitParameters(const QString& parameters)
{
    QStringList args;
    QString cur;
    // The have flag records that an argument has begun even when its text is empty, so a bare pair
    // of quotes yields an empty argument while repeated blanks yield none.
    bool inQuotes = false, have = false;
    for (int i = 0; i < parameters.size(); ++i) {
        const QChar c = parameters[i];
        if (c == QLatin1Char('"')) {
            // Inside quotes a doubled quote stands for one: "say ""hi""" gives the single argument
            // say "hi". The extra step skips the second quote, which would otherwise close the
            // text.
            if (inQuotes && i + 1 < parameters.size() && parameters[i + 1] == QLatin1Char('"')) {
                cur += c;
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
            have = true;
        } else if ((c == QLatin1Char(' ') || c == QLatin1Char('\t')) && !inQuotes) {
            if (have) args << cur;
            cur.clear();
            have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    // Adds the last argument, which no blank follows; a quote left open runs to the end of the
    // text.
    if (have) args << cur;
    return args;
}

bool ShellExecute(const QString& operation, const QString& file, const QString& parameters, const QString& directory,
                  int showCmd)
{
    Q_UNUSED(operation);
    const QString f = file.trimmed();
    if (f.isEmpty()) return false;
    // Must come before the path steps, since MapPath would take an address for a relative file
    // name.
    if (IsAddress(f)) return OpenWithDesktop(QUrl(f), showCmd);

    const QString program = ProgramPath(f);
    if (!program.isEmpty()) {
        // Without a folder the program inherits the current working folder.
        const QString dir = directory.trimmed().isEmpty() ? QString() : MapPath(directory);
        return QProcess::startDetached(program, SplitParameters(parameters), dir);
    }
    const QString local = MapPath(f);
    // A missing document fails here instead of being handed to the desktop, whose answer may not
    // tell.
    if (!QFileInfo::exists(local)) return false;
    return OpenWithDesktop(QUrl::fromLocalFile(local), showCmd);
}

bool RunHidden(const QString& program, const QString& parameters)
{
    const QString path = ProgramPath(program.left(1024));
    if (path.isEmpty()) return false;
    QProcess proc;
    proc.setProgram(path);
    proc.setArguments(SplitParameters(parameters.left(1024)));
    // The null device on all three streams keeps the child off this process's terminal. The
    // settings belong to the QProcess object, hence the member startDetached and not the static
    // one; the child outlives that object.
    proc.setStandardInputFile(QProcess::nullDevice());
    proc.setStandardOutputFile(QProcess::nullDevice());
    proc.setStandardErrorFile(QProcess::nullDevice());
    return proc.startDetached();
}

} // namespace win
