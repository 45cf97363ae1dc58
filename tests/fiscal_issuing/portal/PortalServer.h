#pragma once
// A small HTTPS server on 127.0.0.1 for the portal screens' tests: it answers each request with
// what the test's handler gives and keeps every request it got. It runs on the test's thread, so
// the tests wait for the browser through the event loop only.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QSslServer;

namespace portaltest {

struct TRequest {
    QByteArray Method;
    QByteArray Target;                    // path and query, as sent
    QMap<QByteArray, QByteArray> Headers; // names in lower case
    QByteArray Body;
    QString Path() const;
    QString Query() const;
    // A cookie the request carries ("" when none).
    QByteArray Cookie(const QByteArray& name) const;
    // The decoded fields of an urlencoded form body.
    QMap<QString, QString> Form() const;
};

struct TResponse {
    int Status = 200;
    QByteArray ContentType = "text/html; charset=utf-8";
    QByteArray Body;
    QList<QPair<QByteArray, QByteArray>> Headers;
    static TResponse Html(const QString& html);
    static TResponse Redirect(const QString& location);
};

class TPortalServer : public QObject {
public:
    TPortalServer();
    ~TPortalServer() override;
    // Listens on 127.0.0.1 with the certificate of certs/servidor.pem; false on failure.
    bool Start(const QString& certFolder);
    // "127.0.0.1:port", the portal's host setting.
    QString Host() const;

    std::function<TResponse(const TRequest&)> Handler;
    QList<TRequest> Requests;
    // The requests for a path (without the query).
    QList<TRequest> RequestsFor(const QString& path) const;

private:
    std::unique_ptr<QSslServer> server_;
};

// The HTML of a page whose body shows text with its line breaks, as the portal's query shows it.
QString TextPage(const QString& text);

} // namespace portaltest
