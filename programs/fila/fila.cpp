// The queue program of one cash register.

#include "platform/win/WindowTitle.h"
#include "programs/fila/DadosU.h"
#include "programs/fila/FilaRules.h"
#include "programs/fila/PrincipalFilaU.h"
#include "programs/fila/dmNFEU.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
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

// SIGTERM (the system shutting down, a service manager) ends the program as its stop job does:
// the event loop left, the window and its connection closed. The database engine's own handler
// only shuts its attachments and leaves the program running without them. The signal can come
// while a job waits in a modal loop (the printer chooser): the window ends that first.
void EndOnTerm(fila::Tform1* form)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_term) != 0) return;
    auto* notifier = new QSocketNotifier(g_term[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [notifier, form] {
        char b = 0;
        if (::read(g_term[0], &b, 1) < 0) return;
        notifier->setEnabled(false);
        form->Terminate();
    });
    TakeTerm();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fila Mirav"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Two programs of one data root would take the same jobs: the second one leaves at once.
    win::TWindowTitle title(QStringLiteral("Fila Mirav"));
    if (!title.Active()) {
        fila::AppendJobLog(fila::JobLogLine(rtl::Now(), 0, 0, QString(),
                                            QStringLiteral("outro Fila já está em execução nesta pasta de dados; "
                                                           "este termina sem executar nada")));
        return 0;
    }
    auto form = std::make_unique<fila::Tform1>();
    auto dados = std::make_unique<fila::TDadosF>(QDir::currentPath());
    auto nfe = std::make_unique<fila::TdmNFEF>(QDir::currentPath());
    form->SetModules(dados.get(), nfe.get());
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        form->ShowMessage = [](const QString& message) {
            QMessageBox::critical(nullptr, QStringLiteral("Fila Mirav"), message);
        };
    form->FormShow();
    // Replaces the handler the engine's library set when it loaded, and again the one it sets
    // when it attaches: its own would shut the connection under the running job.
    EndOnTerm(form.get());
    form->Connected = [] { TakeTerm(); };
    const int code = QApplication::exec();
    // The window goes first: its listener is on the data module's connection.
    form.reset();
    return code;
}
