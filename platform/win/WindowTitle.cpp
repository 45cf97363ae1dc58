#include "platform/win/WindowTitle.h"

#include "platform/win/Paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace win {

QString WindowTitleServerName(const QString& title)
{
    const QByteArray key = (DataRoot() + QLatin1Char('\n') + title.trimmed().toLower()).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("mirav-%1-%2").arg(uint(::getuid())).arg(QString::fromLatin1(hash));
}

bool FindWindow(const QString& title)
{
    if (title.trimmed().isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(WindowTitleServerName(title));
    const bool found = socket.waitForConnected(200);
    socket.abort();
    return found;
}

TWindowTitle::TWindowTitle(const QString& title) : title_(title)
{
    if (title.trimmed().isEmpty() || FindWindow(title)) return;
    const QString name = WindowTitleServerName(title);
    QLocalServer::removeServer(name); // left behind by a program that did not end cleanly
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name)) {
        server_.reset();
        return;
    }
    // Lookups only connect; close them as they arrive when an event loop runs.
    QLocalServer* srv = server_.get();
    QObject::connect(srv, &QLocalServer::newConnection, srv, [srv] {
        while (QLocalSocket* s = srv->nextPendingConnection()) {
            s->abort();
            s->deleteLater();
        }
    });
}

TWindowTitle::~TWindowTitle()
{
    if (server_) server_->close();
}

bool TWindowTitle::Active() const { return server_ && server_->isListening(); }

} // namespace win
