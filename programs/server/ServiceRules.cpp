/*
 * Serves a small JSON interface over HTTP or TLS, where a login hands out a token and each token
 * has its own thread and database connection. A request is checked on the service's thread, its
 * responder is held under a number, and the work is posted to a TWorker; the result returns as a
 * queued call to Deliver, which writes it. The maps of clients, failures, guards and held answers
 * are touched only on the service's thread, so they have no lock. A guard on every accepted socket
 * counts the raw bytes before the HTTP layer reads them. TServiceThread runs the whole on a thread
 * of its own.
 */
#include "programs/server/ServiceRules.h"

#include "core/LoginRules.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QtHttpServer/QHttpServerRequest>
#include <QtHttpServer/QHttpServerResponder>

#include <algorithm>

namespace ServiceRules {

namespace {

// 65,536 bytes. It bounds a declared body, a decoded body and a head whose end has not come yet; a
// chunked body may take 1,024 raw bytes more, and a refused client may send 16 times this before
// it is cut off.
constexpr qsizetype kMaxBody = 64 * 1024;
using TStatus = QHttpServerResponder::StatusCode;

void Answer(QHttpServerResponder& r, const QJsonObject& body, TStatus status = TStatus::Ok)
{
    r.write(QJsonDocument(body), status);
}
void Error(QHttpServerResponder& r, TStatus status, const QString& text)
{
    Answer(r, {{QStringLiteral("erro"), text}}, status);
}

// Eight 32-bit words from the system's generator make 256 random bits, written as 64 hex digits.
// The token alone identifies a client, so it must stay unpredictable.
QString NewToken()
{
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

// Answers an empty string when the header is missing or of another scheme. No client has an empty
// token, so the lookup then fails like that of an unknown one.
QString BearerOf(const QHttpServerRequest& request)
{
    const QByteArray h = request.value("Authorization");
    return h.startsWith("Bearer ") ? QString::fromLatin1(h.mid(7).trimmed()) : QString();
}

} // namespace

// The first test outranks the configured address: without TLS, and without the network declared
// trusted, the service listens on this machine only, whatever the setting says.
QHostAddress ListenAddress(const QString& configured, bool tls, bool trustedNetwork)
{
    if (!tls && !trustedNetwork) return QHostAddress::LocalHost;
    return configured.isEmpty() ? QHostAddress(QHostAddress::Any) : QHostAddress(configured);
}

// Works on code points, since reversing UTF-16 units would swap the halves of a surrogate pair. A
// text of "a", "b" and one character beyond 16 bits has four units but three points, and that
// character comes out first and whole.
QString Reverse(const QString& text)
{
    const QList<uint> points = text.toUcs4();
    QList<uint> reversed(points.rbegin(), points.rend());
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(reversed.constData()), reversed.size());
}

// A thread of its own that serves work in the order it was posted, with the database connection
// of its client, used only there.
class TService::TWorker {
public:
    // A null `open` leaves this worker's connection out of the count of open ones, as for the
    // logins' worker.
    TWorker(const QString& name, QStringList params, std::atomic<int>* open) : params_(std::move(params)), open_(open)
    {
        thread_.setObjectName(name);
        // Made without a parent, because Qt does not move an object that has one to another
        // thread. Calls queued to it run on thread_, which is how Post gets there.
        context_ = new QObject;
        context_->moveToThread(&thread_);
        thread_.start();
    }
    ~TWorker()
    {
        // A second Finish behind an earlier one finds the connection closed and does not count it
        // down again. The context is deleted only after the thread has ended, as its calls run
        // there.
        if (thread_.isRunning()) Finish();
        thread_.wait();
        delete context_;
    }
    TWorker(const TWorker&) = delete;
    TWorker& operator=(const TWorker&) = delete;
    void Post(std::function<void()> work)
    {
        // Queued calls to one object run in the order posted. An exception must not leave the work
        // and enter the thread's event loop, so Login and handleRequest catch inside theirs.
        QMetaObject::invokeMethod(context_, std::move(work), Qt::QueuedConnection);
    }
    // On its own thread only.
    TDatabase& Db()
    {
        // Created at the first use and not in the constructor, which runs on the service's thread.
        // A client that asks only for "/eco" or "/inverso" therefore never opens a connection.
        // Open may throw; the count rises only after it succeeded.
        if (!db_) {
            db_ = std::make_unique<TDatabase>();
            db_->Params = params_;
        }
        if (!db_->Connected()) {
            db_->Open();
            if (open_) ++*open_;
        }
        return *db_;
    }
    // Closes the connection and ends the thread once the work already posted is done; `then` runs
    // there last.
    void Finish(std::function<void()> then = {})
    {
        Post([this, then = std::move(then)] {
            if (db_ && db_->Connected()) {
                db_->Close();
                if (open_) --*open_;
            }
            // Runs after the connection is closed, which lets the answer to a logout mean that it
            // is.
            if (then) then();
            QThread::currentThread()->quit();
        });
    }
    bool Finished() const { return thread_.isFinished(); }
    void Wait() { thread_.wait(); }

private:
    QThread thread_;
    QObject* context_ = nullptr;
    QStringList params_;
    std::atomic<int>* open_;
    std::unique_ptr<TDatabase> db_;
};

// A listening socket that shows each connection to the service's guard before the HTTP layer
// reads from it, so the guard sees the bytes of every read first.
template <class TBase> class TGuarded : public TBase {
public:
    TGuarded(TService* service) : TBase(service), service_(service) {}
    QTcpSocket* nextPendingConnection() override
    {
        QTcpSocket* socket = TBase::nextPendingConnection();
        // Qt runs a signal's slots in the order they were connected. The HTTP layer gets the
        // socket only after this returns, so Inspect is connected ahead of it.
        if (socket) service_->Guard(socket);
        return socket;
    }

private:
    TService* service_;
};

TService::TService(TServiceSettings settings, QObject* parent) : QAbstractHttpServer(parent), s_(std::move(settings))
{
    clock_.start();
    watch_ = new QTimer(this);
    // A receiver apart from the service: Refuse drops the socket's readyRead connections to the
    // service, and Inspect must outlive that to drain what still arrives.
    guard_ = new QObject(this);
    connect(watch_, &QTimer::timeout, this, [this] { Watch(); });
}

// Each tick looks at the sockets below the service. A socket seen for the first time is only
// noted; later ones are cut when no bytes came for StallSeconds. With 30, a socket last heard at
// 5,000 ms is aborted at the first tick from 35,000 ms on.
void TService::Watch()
{
    const qint64 now = clock_.elapsed();
    for (QTcpSocket* socket : findChildren<QTcpSocket*>()) {
        auto [it, added] = lastData_.emplace(socket, now);
        if (added) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { lastData_[socket] = clock_.elapsed(); });
            // The maps are keyed by address, and a later socket may get the same one, so the entry
            // must go with its socket.
            connect(socket, &QObject::destroyed, this, [this, socket] { lastData_.erase(socket); });
            continue;
        }
        if (now - it->second >= qint64(s_.StallSeconds) * 1000 && socket->state() == QAbstractSocket::ConnectedState)
            socket->abort();
    }
    // Destroying a worker waits for its thread, so only those whose thread has ended are dropped
    // here and the service's thread does not stall.
    std::erase_if(retiring_, [](const std::unique_ptr<TWorker>& w) { return w->Finished(); });
}

void TService::Guard(QTcpSocket* socket)
{
    guards_[socket] = TGuard{};
    connect(socket, &QIODevice::readyRead, guard_, [this, socket] { Inspect(socket); });
    connect(socket, &QObject::destroyed, guard_, [this, socket] { guards_.erase(socket); });
}

// Follows each connection through its heads and bodies with peek, which leaves the bytes for the
// HTTP layer. With "Content-Length: 10" and 4 body bytes in the same read, Left goes from 10 to 6;
// the next read gives up to 6 bytes to the body, and what remains in the buffer starts the next
// request's head.
void TService::Inspect(QTcpSocket* socket)
{
    auto found = guards_.find(socket);
    if (found == guards_.end()) return;
    TGuard& g = found->second;
    if (g.Refused) {
        // Answered: what the client still sends is read and dropped, up to a bound.
        g.Seen += socket->readAll().size();
        if (g.Seen > 16 * kMaxBody) socket->abort();
        return;
    }
    // The HTTP layer has read every earlier byte: what is buffered now is new.
    QByteArray bytes = socket->peek(socket->bytesAvailable());
    while (!bytes.isEmpty()) {
        if (g.InBody && !g.Chunked) {
            const qint64 take = std::min<qint64>(g.Left, bytes.size());
            g.Left -= take;
            bytes.remove(0, take);
            if (g.Left == 0) g.InBody = false;
            continue;
        }
        if (g.InBody) {
            // A chunked body's end is the HTTP layer's to find (the request then resets this); its size
            // is bounded here.
            g.Seen += bytes.size();
            if (g.Seen > kMaxBody + 1024) Refuse(socket, g);
            return;
        }
        // Collected over several reads, since the blank line that ends the head can be split
        // between two of them.
        g.Head += bytes;
        bytes.clear();
        const qsizetype end = g.Head.indexOf("\r\n\r\n");
        if (end < 0) {
            if (g.Head.size() > kMaxBody) Refuse(socket, g);
            return;
        }
        bytes = g.Head.mid(end + 4);
        // Splitting at the line feed leaves a carriage return on each line; trimmed() takes it off
        // the value.
        const QList<QByteArray> lines = g.Head.left(end).split('\n');
        g.Head.clear();
        g.Left = 0;
        g.Seen = 0;
        g.Chunked = false;
        for (const QByteArray& line : lines) {
            const qsizetype colon = line.indexOf(':');
            if (colon < 0) continue;
            const QByteArray name = line.left(colon).trimmed().toLower(), value = line.mid(colon + 1).trimmed();
            if (name == "content-length") {
                bool ok = false;
                const qint64 length = value.toLongLong(&ok);
                // Refused on the declared length, before the body is received. A length that is no
                // number leaves Left at 0.
                if (ok && length > kMaxBody) {
                    Refuse(socket, g);
                    return;
                }
                if (ok && length > 0) g.Left = length;
            } else if (name == "transfer-encoding" && value.toLower().contains("chunked")) {
                g.Chunked = true;
            }
        }
        // Chunked wins when both headers are present, as in HTTP itself: the counted branch above
        // is skipped for it. With neither, the remaining bytes are read as another head.
        g.InBody = g.Chunked || g.Left > 0;
    }
}

void TService::Refuse(QTcpSocket* socket, TGuard& g)
{
    // The disconnect below also removes the slot by which Watch, if it already knows the socket,
    // renews its time. Such a client is then cut after StallSeconds even while it goes on sending.
    g.Refused = true;
    g.Seen = 0;
    // The HTTP layer reads no more of this connection.
    QObject::disconnect(socket, &QIODevice::readyRead, this, nullptr);
    // Within a read transaction the bytes read stay buffered for a rollback; committing first lets
    // readAll really discard them.
    if (socket->isTransactionStarted()) socket->commitTransaction();
    socket->readAll();
    const QByteArray body =
        QJsonDocument(QJsonObject{{QStringLiteral("erro"), QStringLiteral("Requisição grande demais.")}})
            .toJson(QJsonDocument::Compact);
    // Written by hand, as there is no parsed request to make a responder from. The socket is not
    // closed here: closing while the client still sends can reset the connection before it has
    // read the answer.
    socket->write("HTTP/1.1 413 Payload Too Large\r\nContent-Type: application/json\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
}

// The workers' closures hold `this`, so their threads must have ended before the members go.
TService::~TService() { Stop(); }

// Answers an empty text on success or when already running, else the reason. A failed start binds
// nothing, so it can be tried again.
QString TService::Start()
{
    if (running_) return QString();
    std::unique_ptr<QTcpServer> tcp;
    // One of the two settings is enough to ask for TLS: a certificate without its key ends in an
    // error and not in a plain-text service.
    if (!s_.Certificate.isEmpty() || !s_.Key.isEmpty()) {
        QFile cert(s_.Certificate), key(s_.Key);
        if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            return QStringLiteral("Certificado ou chave do serviço ilegível: ") + s_.Certificate +
                   QStringLiteral(", ") + s_.Key;
        const QList<QSslCertificate> certs = QSslCertificate::fromData(cert.readAll(), QSsl::Pem);
        // Read as RSA only; a PEM key of another kind comes out null and is reported as invalid.
        const QSslKey privateKey(key.readAll(), QSsl::Rsa, QSsl::Pem);
        if (certs.isEmpty() || privateKey.isNull())
            return QStringLiteral("Certificado ou chave do serviço inválido: ") + s_.Certificate;
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setLocalCertificate(certs.first());
        ssl.setPrivateKey(privateKey);
        ssl.setProtocol(QSsl::TlsV1_2OrLater);
        auto server = std::make_unique<TGuarded<QSslServer>>(this);
        server->setSslConfiguration(ssl);
        tcp = std::move(server);
    } else {
        tcp = std::make_unique<TGuarded<QTcpServer>>(this);
    }
    if (!tcp->listen(s_.Address, s_.Port))
        return QStringLiteral("O serviço não pôde escutar em %1:%2: %3")
            .arg(s_.Address.toString())
            .arg(s_.Port)
            .arg(tcp->errorString());
    // Read back from the socket, since port 0 lets the system choose one.
    port_ = tcp->serverPort();
    bind(tcp.release());
    if (!login_) login_ = std::make_unique<TWorker>(QStringLiteral("acessos"), s_.DatabaseParams, nullptr);
    // Four looks per stall period, within 50 to 1,000 ms: 1 second gives 250 ms, 30 seconds would
    // give 7,500 and is held to 1,000.
    watch_->start(std::clamp(s_.StallSeconds * 250, 50, 1000));
    running_ = true;
    return QString();
}

// Stops listening first, then asks all workers to finish before waiting for any, so their closing
// runs side by side. The waits block until work already posted is done. A Deliver still queued
// afterwards finds its number gone and does nothing.
void TService::Stop()
{
    if (watch_) watch_->stop();
    for (QTcpServer* tcp : servers()) tcp->close();
    for (auto& [token, c] : clients_) Retire(std::move(c.Worker));
    clients_.clear();
    if (login_) Retire(std::move(login_));
    for (const std::unique_ptr<TWorker>& w : retiring_) w->Wait();
    retiring_.clear();
    pending_.clear(); // answers that will not come
    running_ = false;
}

// Takes the worker over without waiting for it: its thread ends after its queued work, and
// retiring_ keeps the object until Watch or Stop drops it. A null worker is ignored, and `then`
// with it.
void TService::Retire(std::unique_ptr<TWorker> worker, std::function<void()> then)
{
    if (!worker) return;
    worker->Finish(std::move(then));
    retiring_.push_back(std::move(worker));
}

// Runs at a request and not on the timer, so an idle client keeps its thread and connection until
// someone asks for something. With IdleSeconds at 600, a client idle for 599 seconds stays and one
// idle for 600 goes.
void TService::Expire()
{
    const QDateTime now = s_.Clock();
    for (auto it = clients_.begin(); it != clients_.end();) {
        if (it->second.Last.secsTo(now) < s_.IdleSeconds) {
            ++it;
            continue;
        }
        Retire(std::move(it->second.Worker));
        it = clients_.erase(it);
    }
}

// The responder stays on the service's thread and only its number travels to the worker. Numbers
// start at 1 and are not reused, so a late answer cannot reach another request.
quint64 TService::Hold(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const quint64 id = ++nextId_;
    pending_.emplace(id, TPending{std::make_unique<QHttpServerResponder>(makeResponder(request, socket)), socket});
    return id;
}

void TService::Deliver(quint64 id, const TAnswer& answer)
{
    const auto it = pending_.find(id);
    if (it == pending_.end()) return;
    // Taken out of the map before writing, so a number is answered at most once.
    TPending p = std::move(it->second);
    pending_.erase(it);
    // A client that left before its answer gets none.
    if (p.Socket && p.Socket->state() == QAbstractSocket::ConnectedState)
        Answer(*p.Responder, answer.Body, answer.Status);
}

// All logins share one worker and are checked one after another, apart from the clients' threads.
// An exception becomes a 500 and does not count as a failed attempt.
void TService::Login(quint64 id, const QString& address, const QString& login, const QString& password)
{
    TWorker* w = login_.get();
    w->Post([this, w, id, address, login, password] {
        std::optional<int> user;
        QString failure;
        try {
            if (s_.OnServe) s_.OnServe(QStringLiteral("/acesso"));
            user = LoginRules::PasswordLogin(w->Db(), login, password);
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        // The outcome is decided back on the service's thread, where failures_ and clients_ may be
        // changed.
        QMetaObject::invokeMethod(
            this,
            [this, id, address, user, failure] {
                const QDateTime now = s_.Clock();
                TAnswer a;
                if (!failure.isEmpty()) {
                    a = {TStatus::InternalServerError, {{QStringLiteral("erro"), failure}}};
                } else if (!user) {
                    TFailures& f = failures_[address];
                    // With Failures at 5, the fifth wrong password locks the address and sets the
                    // count to 0, so after the lock it has five attempts again. A correct one
                    // erases the entry.
                    if (++f.Count >= s_.Failures) {
                        f.Count = 0;
                        f.LockedUntil = now.addSecs(s_.LockoutSeconds);
                    }
                    a = {TStatus::Unauthorized,
                         {{QStringLiteral("erro"), QStringLiteral("Usuário ou Senha Inválida!")}}};
                } else {
                    failures_.erase(address);
                    // Tested only after the password was accepted, so a full service shows itself
                    // to valid users alone.
                    if (int(clients_.size()) >= s_.MaxClients) {
                        a = {TStatus::ServiceUnavailable,
                             {{QStringLiteral("erro"), QStringLiteral("Limite de clientes conectados atingido.")}}};
                    } else {
                        const QString token = NewToken();
                        clients_[token] =
                            TClient{*user, now,
                                    std::make_unique<TWorker>(QStringLiteral("cliente"), s_.DatabaseParams, &open_)};
                        a = {TStatus::Ok,
                             {{QStringLiteral("token"), token}, {QStringLiteral("expira_em"), s_.IdleSeconds}}};
                    }
                }
                Deliver(id, a);
            },
            Qt::QueuedConnection);
    });
}

void TService::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    QHttpServerResponder r = makeResponder(request, socket);
    Error(r, TStatus::NotFound, QStringLiteral("Recurso desconhecido: ") + request.url().path());
}

// Returns true on every path, which tells the base class the request is taken; each path answers
// through a responder at once or holds one for later. The order counts: size, expiry, login, known
// path, token, then method and parameters, so a stranger gets 404 for an unknown path and 401 for
// a known one.
bool TService::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    if (const auto g = guards_.find(socket); g != guards_.end()) {
        if (g->second.Refused) return true; // answered from its headers
        // The chunked request is complete, so the next bytes on this connection begin a new head.
        if (g->second.Chunked) g->second = TGuard{};
    }
    // What is read and checked here is quick; what takes time runs on the client's thread, or the
    // logins', and comes back as an answer to write.
    const QString path = request.url().path();
    const auto method = request.method();
    // The guard counts a chunked body with its framing and some room; this is the exact test on
    // the decoded body.
    if (request.body().size() > kMaxBody) {
        QHttpServerResponder r = makeResponder(request, socket);
        Error(r, TStatus::PayloadTooLarge, QStringLiteral("Requisição grande demais."));
        return true;
    }
    // Before the token is looked up, so a client returning too late is refused and not revived.
    Expire();
    const QDateTime now = s_.Clock();
    auto refuse = [&](TStatus status, const QString& text) {
        QHttpServerResponder r = makeResponder(request, socket);
        Error(r, status, text);
        return true;
    };
    if (path == QLatin1String("/acesso") && method == QHttpServerRequest::Method::Post) {
        const QString address = request.remoteAddress().toString();
        if (const auto f = failures_.find(address);
            f != failures_.end() && f->second.LockedUntil.isValid() && now < f->second.LockedUntil)
            return refuse(TStatus::TooManyRequests,
                          QStringLiteral("Muitas tentativas de acesso: aguarde %1 segundos.").arg(s_.LockoutSeconds));
        QJsonParseError parse{};
        const QJsonDocument body = QJsonDocument::fromJson(request.body(), &parse);
        if (parse.error != QJsonParseError::NoError || !body.isObject())
            return refuse(TStatus::BadRequest, QStringLiteral("Requisição inválida: JSON malformado."));
        // The user name is trimmed, the password taken as typed. A missing field or one that is no
        // string becomes an empty text.
        Login(Hold(request, socket), address, body[QStringLiteral("usuario")].toString().trimmed(),
              body[QStringLiteral("senha")].toString());
        return true;
    }
    const bool known = path == QLatin1String("/acesso") || path == QLatin1String("/eco") ||
                       path == QLatin1String("/inverso") || path == QLatin1String("/usuarios");
    if (!known) return refuse(TStatus::NotFound, QStringLiteral("Recurso desconhecido: ") + path);
    const auto client = clients_.find(BearerOf(request));
    if (client == clients_.end())
        return refuse(TStatus::Unauthorized, QStringLiteral("Acesso não autorizado: entre com usuário e senha."));
    // Renewed before the checks below, so a request refused for its method or parameters still
    // keeps the client alive.
    client->second.Last = now;
    const QUrlQuery query = request.query();
    if (path == QLatin1String("/acesso")) {
        if (method != QHttpServerRequest::Method::Delete)
            return refuse(TStatus::MethodNotAllowed, QStringLiteral("Método não aceito em /acesso."));
        // The token ends now; the answer comes once the client's connection is closed.
        std::unique_ptr<TWorker> worker = std::move(client->second.Worker);
        // The worker was moved out first: erased with the entry, its destructor would block this
        // thread until its queued work was done.
        clients_.erase(client);
        const quint64 id = Hold(request, socket);
        Retire(std::move(worker), [this, id] {
            QMetaObject::invokeMethod(
                this, [this, id] { Deliver(id, {}); }, Qt::QueuedConnection);
        });
        return true;
    }
    if (method != QHttpServerRequest::Method::Get)
        return refuse(TStatus::MethodNotAllowed, QStringLiteral("Método não aceito em ") + path + QLatin1Char('.'));
    QString value;
    if (path == QLatin1String("/usuarios")) {
        // The fixed query is the only one: anything a client sends with it is a command of its own.
        if (!query.isEmpty() || !request.body().isEmpty())
            return refuse(TStatus::BadRequest, QStringLiteral("Comando do cliente recusado."));
    } else {
        // "/eco" and "/inverso": one value, nothing else.
        const QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyDecoded);
        if (items.size() != 1 || items.first().first != QLatin1String("valor"))
            return refuse(TStatus::BadRequest, QStringLiteral("Comando do cliente recusado."));
        value = items.first().second;
    }
    const quint64 id = Hold(request, socket);
    // The plain pointer stays valid for the work: a retired worker is destroyed only after its
    // thread has ended, and Finish queues behind what was posted before it.
    TWorker* w = client->second.Worker.get();
    w->Post([this, w, id, path, value] {
        TAnswer a;
        try {
            if (s_.OnServe) s_.OnServe(path);
            if (path == QLatin1String("/usuarios")) {
                QJsonArray rows;
                for (const QVariantList& row :
                     data::CachedRows(w->Db(), QStringLiteral("select CODIGO, LOGIN, SUPERVISOR, COD_FUNCIONARIO, "
                                                              "RECEBER from USUARIOS order by CODIGO"))) {
                    QJsonObject o;
                    // In the order of the select's columns, since the values are taken by
                    // position; a change to one list needs the same change to the other.
                    const char* names[] = {"CODIGO", "LOGIN", "SUPERVISOR", "COD_FUNCIONARIO", "RECEBER"};
                    for (int i = 0; i < 5; ++i)
                        o.insert(QLatin1String(names[i]), QJsonValue::fromVariant(row.value(i)));
                    rows.append(o);
                }
                a.Body = {{QStringLiteral("linhas"), rows}};
            } else {
                a.Body = {{QStringLiteral("resultado"), path == QLatin1String("/eco") ? value : Reverse(value)}};
            }
        } catch (const std::exception& e) {
            a = {TStatus::InternalServerError, {{QStringLiteral("erro"), QString::fromUtf8(e.what())}}};
        }
        QMetaObject::invokeMethod(
            this, [this, id, a] { Deliver(id, a); }, Qt::QueuedConnection);
    });
    return true;
}

// The service has no parent, so it can be moved, and its timer and guard object move with it. It
// is deleted on its own thread as that thread finishes.
TServiceThread::TServiceThread(TServiceSettings settings) : thread_(std::make_unique<QThread>())
{
    thread_->setObjectName(QStringLiteral("servico"));
    service_ = new TService(std::move(settings));
    service_->moveToThread(thread_.get());
    QObject::connect(thread_.get(), &QThread::finished, service_, &QObject::deleteLater);
    thread_->start();
}

// Stop runs on the service's thread while its event loop is still there to take the call. The call
// blocks, so destroying this object from the service's own thread would deadlock.
TServiceThread::~TServiceThread()
{
    QMetaObject::invokeMethod(
        service_, [s = service_] { s->Stop(); }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
}

// Blocking lets the closure write to the caller's local variable and port_ before this returns. As
// with the destructor, it must be called from another thread than the service's.
QString TServiceThread::Start()
{
    QString failure;
    QMetaObject::invokeMethod(
        service_,
        [this, &failure] {
            failure = service_->Start();
            port_ = service_->Port();
        },
        Qt::BlockingQueuedConnection);
    running_ = failure.isEmpty();
    return failure;
}

} // namespace ServiceRules
