/*
 * Brings the program up in dependency order, runs the message loop and takes everything down in
 * reverse. The global pointers dadosF and dmNFEF are set as soon as their modules exist, because
 * later steps may use them. An exception becomes a message and exit code 1, and the same cleanup
 * follows either way.
 */
#include "core/miravStartup.h"

#include "core/CoreScreens.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/cadEmpresaU.h"
#include "core/cadUsuariosU.h"
#include "core/dmNFEU.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RERuZuze.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

#include <memory>

QString StartupErrorText(const std::exception& e)
{
    // rtl::Exception carries its text as a QString; what() of other exceptions is read as UTF-8.
    if (auto* r = dynamic_cast<const rtl::Exception*>(&e)) return r->Message();
    return QString::fromUtf8(e.what());
}

void RegisterCoreScreens()
{
    cadUsuariosU::RegisterScreen();
    cadEmpresaU::RegisterScreen();
    CoreScreens::RegisterScreens();
}

int RunMirav(const TMainWindowFactory& createMainWindow, const QString& workingFolder,
             const TFiscalModuleFactory& createFiscalModule)
{
    std::unique_ptr<TdadosF> dados;
    std::unique_ptr<TdmNFEF> fiscal;
    std::unique_ptr<TForm> mainWindow;
    int code = 0;
    try {
        Application->SetTitle(QStringLiteral("Mirav Rivurudi"));
        // The shared routines report through the program's dialogs.
        FuncoesU::SetMessageHandler([](const QString& text) { ShowMessage(text); });
        dados = std::make_unique<TdadosF>(workingFolder);
        dadosF = dados.get();
        if (createFiscalModule) fiscal = createFiscalModule();
        // Covers both a missing factory and one that returns null, so dmNFEF is set in either
        // case.
        if (!fiscal) fiscal = std::make_unique<TdmNFEFSettings>();
        dmNFEF = fiscal.get();
        RegisterCoreScreens();
        mainWindow.reset(createMainWindow());
        Application->SetMainForm(mainWindow.get());
        mainWindow->Show();
        Application->Run();
    } catch (const std::exception& e) {
        ShowMessage(StartupErrorText(e));
        code = 1;
    } catch (...) {
        ShowMessage(QStringLiteral("Erro inesperado ao iniciar o sistema."));
        code = 1;
    }
    // Application must not keep a pointer to the window destroyed below.
    if (Application->MainForm() == mainWindow.get()) Application->SetMainForm(nullptr);
    // A message already handed to the mail component's thread still goes out.
    rvd::TRERuZuze::WaitForBackgroundSends(60000);
    // The window goes first, then the modules it may use, the reverse of their creation.
    mainWindow.reset();
    fiscal.reset();
    dados.reset();
    return code;
}
