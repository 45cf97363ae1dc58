// The order-intake server of a restaurant: the orders of the terminals into their tables' sales.

#include "platform/vcl/Forms.h"
#include "platform/win/WindowTitle.h"
#include "programs/server/Principal.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>
#include <memory>

namespace {

// Qt's "offscreen" and "minimal" platforms show no windows, so a message box there would wait for
// a click that cannot come; callers write to stderr instead. The platform name is known only once
// QApplication exists.
bool HasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sevidor 1.1"));
    // Closing the last window must not end exec(): the server goes on without a visible window.
    QApplication::setQuitOnLastWindowClosed(false);
    // One server per data root.
    win::TWindowTitle title(QStringLiteral("Sevidor 1.1"));
    if (!title.Active()) {
        const QString text = QStringLiteral("Este programa já está sendo executado");
        if (HasDisplay()) QMessageBox::critical(nullptr, QStringLiteral("Aviso"), text);
        else std::fprintf(stderr, "Aviso: %s\n", text.toUtf8().constData());
        return 1;
    }
    // Built after the check for a second instance, so a refused start creates no form.
    auto form = std::make_unique<server::TfrmPrincipal>(QDir::currentPath());
    if (HasDisplay())
        form->ShowError = [](const QString& message) {
            QMessageBox::critical(nullptr, QStringLiteral("Sevidor 1.1"), message);
        };
    else form->ShowError = [](const QString& message) { std::fprintf(stderr, "%s\n", message.toUtf8().constData()); };
    form->Show();
    const int code = QApplication::exec();
    // The form goes while app and title still exist, because widgets must not outlive
    // QApplication.
    form.reset();
    return code;
}
