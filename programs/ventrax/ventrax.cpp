// The terminal program: the order dialogue on the microterminals of a parallel-port switch.

#include "platform/data/DBTables.h"
#include "platform/devices/TerminalSwitch.h"
#include "platform/devices/TerminalSwitchSocket.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "programs/ventrax/uTerminaisParalela.h"
#include "programs/ventrax/uTerminaisParalelaRules.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

int g_term[2] = {-1, -1};

void OnTerm(int)
{
    const char b = 1;
    if (::write(g_term[1], &b, 1) < 0) return; // nothing else is safe in a handler
}

void TakeTerm()
{
    struct sigaction sa {};
    sa.sa_handler = OnTerm;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
}

// SIGTERM (a shutdown, a service manager) closes the program as "Fechar" does: the terminals
// are told the system is off.
void CloseOnTerm(ventrax::TfmVentrax* form)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_term) != 0) return;
    auto* notifier = new QSocketNotifier(g_term[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [notifier, form] {
        char b = 0;
        if (::read(g_term[0], &b, 1) < 0) return;
        notifier->setEnabled(false);
        form->btFechar->Click();
    });
    TakeTerm();
}

bool HasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

int Fail(const QString& message)
{
    if (HasDisplay()) QMessageBox::critical(nullptr, QStringLiteral("Servidor Microterminal (MIRAV)"), message);
    else fprintf(stderr, "%s\n", message.toUtf8().constData());
    return 1;
}

// The simulated terminals' displays as they stay once the program has ended.
void WriteDisplays(const devices::TSimulatedSwitch& simulator)
{
    QStringList lines;
    for (int t = 0; t < devices::TTerminalSwitch::kTerminals; ++t) {
        lines << QStringLiteral("[%1]").arg(t);
        lines << simulator.DisplayLines(t);
    }
    rtl::SaveToFile(lines, win::DataRoot() + QStringLiteral("/ventrax-visores.txt"));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ventrax::TVentraxSettings settings;
    std::unique_ptr<devices::TTerminalSwitch> terminalSwitch;
    std::unique_ptr<devices::TSwitchSocketServer> socket;
    try {
        settings = ventrax::ReadVentraxSettings();
        terminalSwitch = ventrax::OpenSwitch(settings.Switch);
        if (auto* simulator = dynamic_cast<devices::TSimulatedSwitch*>(terminalSwitch.get()))
            socket = std::make_unique<devices::TSwitchSocketServer>(*simulator, ventrax::SimulatorSocketPath());
    } catch (const std::exception& e) {
        return Fail(QString::fromUtf8(e.what()));
    }
    auto form = std::make_unique<ventrax::TfmVentrax>(*terminalSwitch, settings.DatabaseParams);
    CloseOnTerm(form.get());
    // The database engine sets its own SIGTERM handler as it attaches; it would end the program
    // without the terminals' farewell.
    form->IBDatabase1->AfterConnect = [](TDatabase*) { TakeTerm(); };
    form->Show();
    const int code = QApplication::exec();
    form.reset();
    socket.reset();
    if (auto* simulator = dynamic_cast<devices::TSimulatedSwitch*>(terminalSwitch.get())) WriteDisplays(*simulator);
    return code;
}
