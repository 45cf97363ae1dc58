// The start-up a user waits on, turn about with its floors: the login form from its showing to the
// user logged in, against one plain dialog that takes the same two texts and checks the same
// password against the user's row; the main window from its making to ready after the same login
// (the sale screens are built when first opened, so none of them is in it); and the wait after
// "&Entrar" alone, from the press to the main window ready, against the least that wait holds: the
// user's row read, the password checked and the same window, made before, shown and painted.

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
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

const QString kLogin = QStringLiteral("JOAO"), kPassword = QStringLiteral("senha-joao");

std::unique_ptr<TStation> gStation;
// Started as "&Entrar" is pressed, when a benchmark times the wait after it.
QElapsedTimer* gSincePress = nullptr;
double gCpuAtPress = 0;

// The processor time this thread has used, in ms: on a loaded machine the wall time also holds the
// waits for a core.
double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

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
    if (gSincePress) {
        gCpuAtPress = ThreadCpuMs();
        gSincePress->start();
    }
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

// The main window shown as the program's run shows it: its first showing starts the login, and the
// window is ready once that start has ended and its events are handled.
bool ShowUntilReady(TprincipalF& window)
{
    window.Show();
    // The start runs from the event loop, after the showing; a start that cannot log in ends at once.
    for (int turn = 0; turn < 1000 && !window.LoggedIn && !Application->Terminated(); ++turn)
        QApplication::processEvents();
    QApplication::processEvents();
    return window.LoggedIn && window.isVisible();
}

// The main window made and shown: its start-up, the login, and the window ready with its events
// handled.
void BM_LoginToMainWindowReady(benchmark::State& state)
{
    for (auto _ : state) {
        auto window = std::make_unique<TprincipalF>();
        if (!ShowUntilReady(*window)) {
            state.SkipWithError("the main window is not ready");
            break;
        }
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// The same start, timed from the press of "&Entrar" to the main window ready.
void BM_EnterToMainWindowReady(benchmark::State& state)
{
    QElapsedTimer sincePress;
    gSincePress = &sincePress;
    double cpuMs = 0;
    for (auto _ : state) {
        auto window = std::make_unique<TprincipalF>();
        const bool ready = ShowUntilReady(*window);
        state.SetIterationTime(double(sincePress.nsecsElapsed()) / 1e9);
        cpuMs += ThreadCpuMs() - gCpuAtPress;
        window.reset();
        QApplication::processEvents();
        if (!ready) {
            state.SkipWithError("the main window is not ready");
            break;
        }
    }
    gSincePress = nullptr;
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}

// Its floor: the user's row read and the password checked as the login does, then the main window,
// made and logged in before, shown again and painted.
void BM_EnterFloor(benchmark::State& state)
{
    TDatabase& db = *gStation->db->Database();
    auto window = std::make_unique<TprincipalF>();
    if (!ShowUntilReady(*window)) {
        state.SkipWithError("the main window is not ready");
        return;
    }
    double cpuMs = 0;
    for (auto _ : state) {
        window->Hide();
        QApplication::processEvents();
        const double cpuAtStart = ThreadCpuMs();
        QElapsedTimer timer;
        timer.start();
        const QString stored = db.QueryValue("SELECT SENHA FROM USUARIOS WHERE LOGIN = ?", {kLogin}).toString();
        const bool matched = LoginRules::PasswordMatches(kPassword, stored);
        window->Show();
        QApplication::processEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        cpuMs += ThreadCpuMs() - cpuAtStart;
        if (!matched || !window->isVisible()) {
            state.SkipWithError("the floor did not log in");
            break;
        }
    }
    window.reset();
    QApplication::processEvents();
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each showing of a window offscreen says the plugin cannot pass size hints on.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message.contains(QLatin1String("propagateSizeHints"))) return;
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    });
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
                          {"BM_LoginToMainWindowReady", BM_LoginToMainWindowReady},
                          {"BM_EnterToMainWindowReady", BM_EnterToMainWindowReady, true},
                          {"BM_EnterFloor", BM_EnterFloor, true}},
                         5, 0.5);
    benchmark::Initialize(&argc, argv);
    bench::TRatioReporter reporter(
        {{"BM_LoginForm", "BM_OneDialog", 2.0}, {"BM_EnterToMainWindowReady", "BM_EnterFloor", 1.5}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The whole start's figure stands on its own: the login form's is inside it.
    std::printf("BM_LoginToMainWindowReady = %.1f ms, BM_LoginForm = %.1f ms, BM_EnterToMainWindowReady = %.1f ms "
                "(medianas de 5)\n",
                reporter.MedianOf("BM_LoginToMainWindowReady"), reporter.MedianOf("BM_LoginForm"),
                reporter.MedianOf("BM_EnterToMainWindowReady"));
    // The same wait in processor time, which the load of a shared machine leaves alone.
    const double cpu = reporter.MedianOf("BM_EnterToMainWindowReady", "cpu_ms"),
                 cpuFloor = reporter.MedianOf("BM_EnterFloor", "cpu_ms");
    if (cpuFloor > 0)
        std::printf("BM_EnterToMainWindowReady / BM_EnterFloor em tempo de processador = %.1f / %.1f ms = %.2f\n", cpu,
                    cpuFloor, cpu / cpuFloor);
    PrincipalHooks::Reset();
    gStation.reset();
    return 0;
}
