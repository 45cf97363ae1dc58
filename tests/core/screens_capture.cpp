// Takes the pictures of docs/screens: the real program under a virtual display, driven as a
// person would drive it. The login form as it opens, the main window after a login, and the
// closing question, each checked for cut captions and overlapping controls. Run by
// scripts/screens; arguments: the output folder. The login and its password come in
// MIRAV_SCREENS_LOGIN and MIRAV_SUPERVISOR_PASSWORD.

#include "core/DadosU.h"
#include "core/LoginU.h"
#include "core/SplashU.h"
#include "core/miravStartup.h"
#include "core/principalU.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

QString g_folder;
int g_failures = 0;

void Fail(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    ++g_failures;
    Application->Terminate();
}

// The whole screen, as a person sees it.
void Capture(const QString& name)
{
    QApplication::processEvents();
    const QString path = QDir(g_folder).filePath(name + QStringLiteral(".png"));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            for (const QString& fault : vcltest::LayoutFaults(w)) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(fault));
                ++g_failures; // a picture with a cut caption or an overlap is not published as is
            }
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(path, "PNG")) Fail(QStringLiteral("não gravou ") + path);
    else std::printf("%s\n", qPrintable(path));
}

// Polls until ready() holds, then runs next; gives up after about 30 seconds.
void When(std::function<bool()> ready, std::function<void()> next, const QString& what, int tries = 300)
{
    if (ready()) {
        QTimer::singleShot(400, next); // lets the window paint and settle
        return;
    }
    if (tries == 0) {
        Fail(QStringLiteral("tempo esgotado esperando: ") + what);
        return;
    }
    QTimer::singleShot(100, [=] { When(ready, next, what, tries - 1); });
}

QMessageBox* ShownBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

void CloseQuestion()
{
    QTimer::singleShot(0, [] { principalF->Close(); });
    When([] { return ShownBox() != nullptr; },
         [] {
             Capture(QStringLiteral("dialog"));
             vcltest::PressKey(ShownBox()->focusWidget(), VK_ESCAPE);
             When([] { return !ShownBox() && principalF->isVisible(); }, [] { Application->Terminate(); },
                  QStringLiteral("Escape na pergunta de fechamento"));
         },
         QStringLiteral("a pergunta de fechamento"));
}

void MainWindow()
{
    When(
        [] {
            return principalF && principalF->LoggedIn && principalF->isVisible() && !LoginF &&
                   !(SplashF && SplashF->isVisible());
        },
        [] {
            principalF->suiButton8->Click(); // " &H - Venda >>": its sub-menu beside the menu
            Capture(QStringLiteral("main"));
            CloseQuestion();
        },
        QStringLiteral("a janela principal"));
}

void Login()
{
    When([] { return LoginF && LoginF->isVisible() && LoginF->Ready(); },
         [] {
             Capture(QStringLiteral("login"));
             vcltest::Type(LoginF->EditUsuario, qEnvironmentVariable("MIRAV_SCREENS_LOGIN", QStringLiteral("ADM")));
             vcltest::PressKey(LoginF->EditUsuario, VK_RETURN);
             vcltest::Type(LoginF->EditSenha, qEnvironmentVariable("MIRAV_SUPERVISOR_PASSWORD"));
             vcltest::PressKey(LoginF->EditSenha, VK_RETURN);
             MainWindow();
         },
         QStringLiteral("o formulário de login pronto"));
}

} // namespace

int main(int argc, char** argv)
{
    TQtApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screens");
    QDir().mkpath(g_folder);
    QTimer::singleShot(0, [] { Login(); });
    const int code = RunMirav([] { return new TprincipalF(nullptr); });
    return code != 0 ? code : (g_failures ? 1 : 0);
}
