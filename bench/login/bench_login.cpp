// The start-up a user waits on, turn about with its floor: the login form from its showing to the
// user logged in, against one plain dialog that takes the same two texts and checks the same
// password against the user's row; and the main window from its making to ready after the same
// login (the sale screens are built when first opened, so none of them is in it).

#include "bench/BenchFloor.h"
#include "core/DadosU.h"
#include "core/LoginRules.h"
#include "core/LoginU.h"
#include "core/principalU.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "tests/support/Station.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

const QString kLogin = QStringLiteral("JOAO"), kPassword = QStringLiteral("senha-joao");

std::unique_ptr<TStation> gStation;

// The real login form, shown, its start-up finished, the user's texts typed and "&Entrar"
// pressed: what its modal run does, without waiting on a person.
bool DriveLogin(TLoginMainWindow& main, QWidget* owner)
{
    TLoginF form(owner, main);
    vcltest::ShowForm(&form);
    vcltest::FireTimer(form.Timer3);
    if (!form.Ready()) return false;
    form.EditUsuario->Clear();
    form.EditSenha->Clear();
    vcltest::Type(form.EditUsuario, kLogin);
    vcltest::Type(form.EditSenha, kPassword);
    vcltest::Press(form.suiButton1);
    return form.Completed();
}

// A main window that shows nothing: the login form alone.
class TNoWindow : public TLoginMainWindow {
public:
    void Terminate() override {}
};

void BM_LoginForm(benchmark::State& state)
{
    for (auto _ : state) {
        TNoWindow main;
        if (!DriveLogin(main, nullptr)) {
            state.SkipWithError("the login did not complete");
            break;
        }
    }
}

// One dialog with the two texts and a button, shown, typed, pressed; the user's row read and its
// password checked as the login does; closed.
void BM_OneDialog(benchmark::State& state)
{
    TDatabase& db = *gStation->db->Database();
    for (auto _ : state) {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* user = new QLineEdit(&dialog);
        auto* password = new QLineEdit(&dialog);
        password->setEchoMode(QLineEdit::Password);
        auto* enter = new QPushButton(QStringLiteral("&Entrar"), &dialog);
        layout->addWidget(user);
        layout->addWidget(password);
        layout->addWidget(enter);
        bool matched = false;
        QObject::connect(enter, &QPushButton::clicked, &dialog, [&] {
            const QString stored =
                db.QueryValue("SELECT SENHA FROM USUARIOS WHERE LOGIN = ?", {user->text()}).toString();
            matched = LoginRules::PasswordMatches(password->text(), stored);
            dialog.accept();
        });
        dialog.show();
        QApplication::processEvents();
        vcltest::Type(user, kLogin);
        vcltest::Type(password, kPassword);
        enter->click();
        if (!matched) {
            state.SkipWithError("the password did not match");
            break;
        }
    }
}

// The main window made and shown: its start-up, the login, and the window ready with its events
// handled.
void BM_LoginToMainWindowReady(benchmark::State& state)
{
    for (auto _ : state) {
        auto window = std::make_unique<TprincipalF>();
        window->FormShow(window.get());
        QApplication::processEvents();
        if (!window->LoggedIn || !window->isVisible()) {
            state.SkipWithError("the main window is not ready");
            break;
        }
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TQtApplication app(argc, argv);
    vcltest::Install();
    vcltest::SetFailureHandler([](const QString& message) { std::fprintf(stderr, "%s\n", qPrintable(message)); });
    gStation = std::make_unique<TStation>();
    gStation->WriteConfig();
    gStation->AddUser(2, kLogin, kPassword);
    gStation->Open();
    dadosF->RegisterNumber = "01";
    PrincipalHooks::Login() = DriveLogin;
    bench::RegisterTurns({{"BM_LoginForm", BM_LoginForm},
                          {"BM_OneDialog", BM_OneDialog},
                          {"BM_LoginToMainWindowReady", BM_LoginToMainWindowReady}},
                         5, 0.5);
    benchmark::Initialize(&argc, argv);
    bench::TRatioReporter reporter({{"BM_LoginForm", "BM_OneDialog", 2.0}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The main window's figure stands on its own: the login form's is inside it.
    std::printf("BM_LoginToMainWindowReady = %.1f ms, BM_LoginForm = %.1f ms (medianas de 5)\n",
                reporter.MedianOf("BM_LoginToMainWindowReady"), reporter.MedianOf("BM_LoginForm"));
    PrincipalHooks::Reset();
    gStation.reset();
    return 0;
}
