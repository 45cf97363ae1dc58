#pragma once
// Starting documents, addresses and programs (namespace win). Nothing goes through a shell:
// arguments are passed to the program as a list.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace win {

// ShowWindow codes the callers pass.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;

// The binary that stands for a Windows program name: "Fila.exe" (any folder, any case) is the
// "fila" binary beside the running program. Names that are already local paths of an executable
// file are kept. Empty when no such binary exists.
QString ProgramPath(const QString& program);
bool ProgramExists(const QString& program);

// Splits a Windows command-line parameter text into arguments (blanks separate, double quotes
// group, "" inside quotes is a quote).
QStringList SplitParameters(const QString& parameters);

// operation "open" (or empty): an address (http:, https:, mailto:, file:) or a document opens
// with the desktop's handler; a program (.exe or an executable file) starts detached with the
// parameters. "print" and other verbs open the document as "open" does.
// directory is the program's working folder (Windows names are mapped). true when started.
bool ShellExecute(const QString& operation, const QString& file, const QString& parameters = QString(),
                  const QString& directory = QString(), int showCmd = SW_SHOWNORMAL);

// Where ShellExecute hands documents and addresses instead of the desktop's handler (a test's
// recorder): it gets the file's URL or the address and the ShowWindow code asked for, and answers
// whether it opened them. An empty function restores the desktop.
using TDesktopOpener = std::function<bool(const QUrl& target, int showCmd)>;
void SetDesktopOpener(TDesktopOpener opener);

// Starts the program (see ProgramPath) detached, without a window of its own and with the
// parameters; texts are cut to 1024 characters as the Windows buffers did. true when started.
bool RunHidden(const QString& program, const QString& parameters = QString());

} // namespace win
