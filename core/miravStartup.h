#pragma once
// The program's start-up sequence: title, main data module, fiscal data module, main window,
// message loop. Any failure of these steps is shown in a plain message box and ends the program.

#include <QString>
#include <functional>

class TForm;

using TMainWindowFactory = std::function<TForm*()>;

// Runs the program once a Qt application exists; returns the exit code. workingFolder is the
// folder of CONFIG.INI (the current folder when empty).
int RunMirav(const TMainWindowFactory& createMainWindow, const QString& workingFolder = QString());
// The text of an error as the start-up shows it.
QString StartupErrorText(const std::exception& e);
