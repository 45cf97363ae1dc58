/*
 * Gathers the bytes of each TLS connection until a whole HTTP request is there, records it in
 * Requests, answers it with what Handler returns and closes the connection. Handler is looked up
 * at each request, so a test can replace it while the server listens. Host gives a usable address
 * only after Start has succeeded, since the port is chosen when listening begins.
 */
#include "tests/fiscal_issuing/portal/PortalServer.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QUrl>
#include <QUrlQuery>

namespace portaltest {

QString TRequest::Path() const { return QUrl(QString::fromUtf8(Target)).path(); }

QString TRequest::Query() const { return QUrl(QString::fromUtf8(Target)).query(QUrl::FullyDecoded); }

QByteArray TRequest::Cookie(const QByteArray& name) const
{
    for (QByteArray part : Headers.value("cookie").split(';')) {
        part = part.trimmed();
        // Matching the name with its '=' keeps "SID" from finding "SID2=x".
        if (part.startsWith(name + '=')) return part.mid(name.size() + 1);
    }
    return {};
}

QMap<QString, QString> TRequest::Form() const
{
    QMap<QString, QString> out;
    QByteArray body = Body;
    // Must come before the percent-decoding, so that an encoded plus survives: "a+b%2Bc" becomes
    // "a b+c". A repeated field keeps its last value.
    body.replace('+', ' ');
    for (const auto& [k, v] : QUrlQuery(QString::fromUtf8(body)).queryItems(QUrl::FullyDecoded)) out.insert(k, v);
    return out;
}

TResponse TResponse::Html(const QString& html)
{
    TResponse r;
    r.Body = html.toUtf8();
    return r;
}

TResponse TResponse::Redirect(const QString& location)
{
    TResponse r;
    r.Status = 302;
    r.Headers.append({"Location", location.toUtf8()});
    return r;
}

QString TextPage(const QString& text)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Consulta</title></head>"
                          "<body style=\"white-space: pre-wrap\">") +
           text.toHtmlEscaped() + QStringLiteral("</body></html>");
}

TPortalServer::TPortalServer() : server_(std::make_unique<QSslServer>()) {}

// Defined here because unique_ptr needs the complete QSslServer, which the header only declares.
TPortalServer::~TPortalServer() = default;

namespace {

// Parses what arrived; true once a whole request is there.
bool Parse(const QByteArray& data, TRequest& r)
{
    const int end = int(data.indexOf("\r\n\r\n"));
    if (end < 0) return false;
    const QList<QByteArray> lines = data.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    r.Method = first.value(0);
    r.Target = first.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = int(lines[i].indexOf(':'));
        // Splits at the first colon only, so a Host value keeps its port; trimming also drops the
        // '\r' left by the split at '\n'.
        if (colon > 0) r.Headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const int length = r.Headers.value("content-length", "0").toInt();
    // With the blank line found at 100 and a length of 20, 124 bytes are needed. Until then the
    // caller keeps its buffer and parses again from the start.
    if (data.size() < end + 4 + length) return false;
    r.Body = data.mid(end + 4, length);
    return true;
}

QByteArray Reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    default: return "Status";
    }
}

} // namespace

bool TPortalServer::Start(const QString& certFolder)
{
    QFile cert(certFolder + QStringLiteral("/servidor.pem"));
    QFile key(certFolder + QStringLiteral("/servidor.key"));
    if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)) return false;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(QSslCertificate(cert.readAll(), QSsl::Pem));
    config.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa, QSsl::Pem));
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    server_->setSslConfiguration(config);
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket* s = server_->nextPendingConnection()) {
            // Shared by the copies of the lambda, so the partial request outlives this call.
            auto buffer = std::make_shared<QByteArray>();
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QTcpSocket::readyRead, this, [this, s, buffer] {
                *buffer += s->readAll();
                TRequest r;
                if (!Parse(*buffer, r)) return;
                buffer->clear();
                // Recorded before Handler runs, so Handler already finds the current request in
                // the list.
                Requests.append(r);
                TResponse a = Handler ? Handler(r) : TResponse{404, "text/plain", "nada", {}};
                QByteArray out = "HTTP/1.1 " + QByteArray::number(a.Status) + ' ' + Reason(a.Status) + "\r\n";
                out += "Content-Type: " + a.ContentType + "\r\nContent-Length: " + QByteArray::number(a.Body.size()) +
                       "\r\nCache-Control: no-store\r\nConnection: close\r\n";
                for (const auto& [name, value] : a.Headers) out += name + ": " + value + "\r\n";
                out += "\r\n" + a.Body;
                s->write(out);
                // Closes only after the pending bytes are written, as the "Connection: close"
                // header announces.
                s->disconnectFromHost();
            });
        }
    });
    // Port 0 lets the system pick a free one, so several servers can run at once.
    return server_->listen(QHostAddress::LocalHost, 0);
}

QString TPortalServer::Host() const { return QStringLiteral("127.0.0.1:%1").arg(server_->serverPort()); }

QList<TRequest> TPortalServer::RequestsFor(const QString& path) const
{
    QList<TRequest> out;
    for (const TRequest& r : Requests)
        if (r.Path() == path) out << r;
    return out;
}

} // namespace portaltest
