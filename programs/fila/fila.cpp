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
#include <memory>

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
        form->ShowMessage = [](const QString& message) { QMessageBox::critical(nullptr, QStringLiteral("Fila Mirav"), message); };
    form->FormShow();
    const int code = QApplication::exec();
    // The window goes first: its listener is on the data module's connection.
    form.reset();
    return code;
}
