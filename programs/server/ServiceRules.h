#pragma once
// Server's service for the installation's mobile clients: HTTP with JSON bodies on loopback (or
// the address configured), TLS 1.2 or later when a certificate and its key are configured.
//
//   POST   /acesso   {"usuario","senha"}  -> 200 {"token","expira_em"} | 401 {"erro"}
//   DELETE /acesso                        -> 200 {} (the token ends)
//   GET    /eco?valor=...                 -> {"resultado": valor}
//   GET    /inverso?valor=...             -> {"resultado": valor reversed by characters}
//   GET    /usuarios                      -> {"linhas": [{CODIGO, LOGIN, SUPERVISOR, COD_FUNCIONARIO, RECEBER}]}
//
// Every request but the login carries "Authorization: Bearer <token>". The login is the login
// screen's password rule; five failures in a row from one address lock it out for 30 s. A token is
// 256 random bits kept in memory, ended by DELETE or 30 minutes without a request. Each signed-in
// client has a thread of its own and its own database connection there, opened at its first
// database request; the logins run on one thread of their own. The service's thread only reads
// requests and writes answers, so a slow request holds up no other client. A body above 64 KB is
// refused from its headers, before it is read. Nothing a request does writes to the database.

#include <QDateTime>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtHttpServer/QAbstractHttpServer>
#include <QtHttpServer/QHttpServerResponder>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QHttpServerRequest;
class QTcpSocket;
class QThread;
class QTimer;
class TDatabase;

namespace ServiceRules {

struct TServiceSettings {
    QHostAddress Address = QHostAddress::LocalHost;
    quint16 Port = 211;
    QString Certificate, Key;   // PEM files; both set: TLS
    QStringList DatabaseParams; // copied into every client's connection
    int MaxClients = 64;
    int IdleSeconds = 30 * 60;
    int Failures = 5, LockoutSeconds = 30;
    // A connection that sends nothing for this long (in the middle of a request, or idle) is
    // dropped; the client's token stays.
    int StallSeconds = 10;
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTimeUtc(); };
    // Called on the thread that serves a request, before it is served (for the tests).
    std::function<void(const QString& path)> OnServe;
};

// The address the service listens on: the configured one with TLS or on a trusted network, else
// loopback only.
QHostAddress ListenAddress(const QString& configured, bool tls, bool trustedNetwork);
// A text reversed by characters (a character outside the basic plane stays whole).
QString Reverse(const QString& text);

template <class TBase> class TGuarded;

class TService : public QAbstractHttpServer {
public:
    explicit TService(TServiceSettings settings, QObject* parent = nullptr);
    ~TService() override;
    // Empty when listening; else why not (the port taken, a port below 1024 without the system's
    // permission, an unreadable certificate).
    QString Start();
    void Stop();
    bool Running() const { return running_; }
    quint16 Port() const { return port_; }
    int SignedIn() const { return int(clients_.size()); }
    // The clients' database connections open now (the logins' own not counted).
    int OpenConnections() const { return open_; }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    class TWorker;
    struct TClient {
        int User = 0;
        QDateTime Last;
        std::unique_ptr<TWorker> Worker; // its thread and, from its first database request, its connection
    };
    struct TFailures {
        int Count = 0;
        QDateTime LockedUntil;
    };
    struct TAnswer {
        QHttpServerResponder::StatusCode Status = QHttpServerResponder::StatusCode::Ok;
        QJsonObject Body;
    };
    // What the headers of each connection's request say, read before Qt reads the body.
    struct TGuard {
        QByteArray Head;
        bool InBody = false, Chunked = false, Refused = false;
        qint64 Left = 0, Seen = 0;
    };
    template <class> friend class TGuarded;
    void Expire();
    // Ends a client's thread after the work already queued on it; `then` runs there last.
    void Retire(std::unique_ptr<TWorker> worker, std::function<void()> then = {});
    // Drops the connections that stalled; looks at new ones; frees the threads that ended.
    void Watch();
    void Guard(QTcpSocket* socket);
    void Inspect(QTcpSocket* socket);
    void Refuse(QTcpSocket* socket, TGuard& g);
    // Keeps the responder until the answer comes back from the thread that serves the request.
    quint64 Hold(const QHttpServerRequest& request, QTcpSocket* socket);
    void Deliver(quint64 id, const TAnswer& answer);
    void Login(quint64 id, const QString& address, const QString& login, const QString& password);
    TServiceSettings s_;
    std::map<QString, TClient> clients_;
    std::map<QString, TFailures> failures_;
    std::unique_ptr<TWorker> login_;
    std::vector<std::unique_ptr<TWorker>> retiring_;
    struct TPending {
        std::unique_ptr<QHttpServerResponder> Responder;
        QPointer<QTcpSocket> Socket;
    };
    std::map<quint64, TPending> pending_;
    quint64 nextId_ = 0;
    std::atomic<int> open_{0};
    bool running_ = false;
    quint16 port_ = 0;
    QTimer* watch_ = nullptr;
    QElapsedTimer clock_;
    std::map<QTcpSocket*, qint64> lastData_; // the moment of each connection's last bytes
    std::map<QTcpSocket*, TGuard> guards_;
    QObject* guard_ = nullptr; // the context of the guards' own connections
};

// The service on a thread of its own: its requests and their database connections never wait for
// the window, nor the window for them.
class TServiceThread {
public:
    explicit TServiceThread(TServiceSettings settings);
    ~TServiceThread(); // stops the service and ends the thread
    TServiceThread(const TServiceThread&) = delete;
    TServiceThread& operator=(const TServiceThread&) = delete;
    QString Start(); // as TService::Start, waiting for it
    bool Running() const { return running_; }
    quint16 Port() const { return port_; }

private:
    std::unique_ptr<QThread> thread_;
    TService* service_ = nullptr; // lives on the thread
    bool running_ = false;
    quint16 port_ = 0;
};

} // namespace ServiceRules
