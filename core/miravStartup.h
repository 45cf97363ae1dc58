#pragma once
// The program's start-up sequence: title, main data module, fiscal data module, main window,
// message loop. Any failure of these steps is shown in a plain message box and ends the program.

#include <QString>

#include <functional>
#include <memory>

class TForm;

class TdmNFEF;

using TMainWindowFactory = std::function<TForm*()>;
// Makes the fiscal data module once the main data module is up.
using TFiscalModuleFactory = std::function<std::unique_ptr<TdmNFEF>()>;

// Runs the program once a Qt application exists; returns the exit code. workingFolder is the
// folder of CONFIG.INI (the current folder when empty). Without a fiscal module factory the
// module only keeps the settings it is given.
int RunMirav(const TMainWindowFactory& createMainWindow, const QString& workingFolder = QString(),
             const TFiscalModuleFactory& createFiscalModule = {});
// Registers core's own screens (users, company, the main window's tools), as RunMirav does
// before it makes the main window.
void RegisterCoreScreens();
// The text of an error as the start-up shows it.
QString StartupErrorText(const std::exception& e);
