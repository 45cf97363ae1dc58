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
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QtHttpServer/QHttpServerRequest>
#include <QtHttpServer/QHttpServerResponder>

#include <algorithm>

namespace ServiceRules {

namespace {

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

QString NewToken()
{
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

QString BearerOf(const QHttpServerRequest& request)
{
    const QByteArray h = request.value("Authorization");
    return h.startsWith("Bearer ") ? QString::fromLatin1(h.mid(7).trimmed()) : QString();
}

} // namespace

QHostAddress ListenAddress(const QString& configured, bool tls, bool trustedNetwork)
{
    if (!tls && !trustedNetwork) return QHostAddress::LocalHost;
    return configured.isEmpty() ? QHostAddress(QHostAddress::Any) : QHostAddress(configured);
}

QString Reverse(const QString& text)
{
    const QList<uint> points = text.toUcs4();
    QList<uint> reversed(points.rbegin(), points.rend());
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(reversed.constData()), reversed.size());
}

TService::TService(TServiceSettings settings, QObject* parent) : QAbstractHttpServer(parent), s_(std::move(settings))
{
    clock_.start();
    watch_ = new QTimer(this);
    connect(watch_, &QTimer::timeout, this, [this] { Watch(); });
}

void TService::Watch()
{
    const qint64 now = clock_.elapsed();
    for (QTcpSocket* socket : findChildren<QTcpSocket*>()) {
        auto [it, added] = lastData_.emplace(socket, now);
        if (added) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { lastData_[socket] = clock_.elapsed(); });
            connect(socket, &QObject::destroyed, this, [this, socket] { lastData_.erase(socket); });
            continue;
        }
        if (now - it->second >= qint64(s_.StallSeconds) * 1000 && socket->state() == QAbstractSocket::ConnectedState)
            socket->abort();
    }
}

TService::~TService() { Stop(); }

QString TService::Start()
{
    if (running_) return QString();
    if (!s_.Certificate.isEmpty() || !s_.Key.isEmpty()) {
        QFile cert(s_.Certificate), key(s_.Key);
        if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            return QStringLiteral("Certificado ou chave do serviço ilegível: ") + s_.Certificate +
                   QStringLiteral(", ") + s_.Key;
        const QList<QSslCertificate> certs = QSslCertificate::fromData(cert.readAll(), QSsl::Pem);
        const QSslKey privateKey(key.readAll(), QSsl::Rsa, QSsl::Pem);
        if (certs.isEmpty() || privateKey.isNull())
            return QStringLiteral("Certificado ou chave do serviço inválido: ") + s_.Certificate;
        sslSetup(certs.first(), privateKey, QSsl::TlsV1_2OrLater);
    }
    // A probe says why a port cannot be had; the service then listens on it itself (with TLS its
    // connections are encrypted from the first byte).
    {
        QTcpServer probe;
        if (!probe.listen(s_.Address, s_.Port))
            return QStringLiteral("O serviço não pôde escutar em %1:%2: %3")
                .arg(s_.Address.toString())
                .arg(s_.Port)
                .arg(probe.errorString());
    }
    port_ = listen(s_.Address, s_.Port);
    if (port_ == 0)
        return QStringLiteral("O serviço não pôde escutar em %1:%2.").arg(s_.Address.toString()).arg(s_.Port);
    watch_->start(std::clamp(s_.StallSeconds * 250, 50, 1000));
    running_ = true;
    return QString();
}

void TService::Stop()
{
    if (watch_) watch_->stop();
    for (QTcpServer* tcp : servers()) tcp->close();
    clients_.clear();
    if (login_ && login_->Connected()) login_->Close();
    running_ = false;
}

int TService::OpenConnections() const
{
    int n = 0;
    for (const auto& [token, c] : clients_) n += c.Db && c.Db->Connected() ? 1 : 0;
    return n;
}

TDatabase& TService::LoginDatabase()
{
    if (!login_) {
        login_ = std::make_unique<TDatabase>();
        login_->Params = s_.DatabaseParams;
    }
    if (!login_->Connected()) login_->Open();
    return *login_;
}

void TService::Expire()
{
    const QDateTime now = s_.Clock();
    for (auto it = clients_.begin(); it != clients_.end();)
        it = it->second.Last.secsTo(now) >= s_.IdleSeconds ? clients_.erase(it) : std::next(it);
}

void TService::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    QHttpServerResponder r = makeResponder(request, socket);
    Error(r, TStatus::NotFound, QStringLiteral("Recurso desconhecido: ") + request.url().path());
}

bool TService::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    QHttpServerResponder r = makeResponder(request, socket);
    const QString path = request.url().path();
    const auto method = request.method();
    if (request.body().size() > kMaxBody) {
        Error(r, TStatus::PayloadTooLarge, QStringLiteral("Requisição grande demais."));
        return true;
    }
    Expire();
    const QDateTime now = s_.Clock();
    try {
        if (path == QLatin1String("/acesso") && method == QHttpServerRequest::Method::Post) {
            const QString address = request.remoteAddress().toString();
            TFailures& f = failures_[address];
            if (f.LockedUntil.isValid() && now < f.LockedUntil) {
                Error(r, TStatus::TooManyRequests,
                      QStringLiteral("Muitas tentativas de acesso: aguarde %1 segundos.").arg(s_.LockoutSeconds));
                return true;
            }
            QJsonParseError parse{};
            const QJsonDocument body = QJsonDocument::fromJson(request.body(), &parse);
            if (parse.error != QJsonParseError::NoError || !body.isObject()) {
                Error(r, TStatus::BadRequest, QStringLiteral("Requisição inválida: JSON malformado."));
                return true;
            }
            const QString login = body[QStringLiteral("usuario")].toString().trimmed();
            const QString password = body[QStringLiteral("senha")].toString();
            const std::optional<int> user = LoginRules::PasswordLogin(LoginDatabase(), login, password);
            if (!user) {
                if (++f.Count >= s_.Failures) {
                    f.Count = 0;
                    f.LockedUntil = now.addSecs(s_.LockoutSeconds);
                }
                Error(r, TStatus::Unauthorized, QStringLiteral("Usuário ou Senha Inválida!"));
                return true;
            }
            failures_.erase(address);
            if (int(clients_.size()) >= s_.MaxClients) {
                Error(r, TStatus::ServiceUnavailable, QStringLiteral("Limite de clientes conectados atingido."));
                return true;
            }
            const QString token = NewToken();
            clients_[token] = TClient{*user, now, nullptr};
            Answer(r, {{QStringLiteral("token"), token}, {QStringLiteral("expira_em"), s_.IdleSeconds}});
            return true;
        }
        const bool known = path == QLatin1String("/acesso") || path == QLatin1String("/eco") ||
                           path == QLatin1String("/inverso") || path == QLatin1String("/usuarios");
        if (!known) {
            Error(r, TStatus::NotFound, QStringLiteral("Recurso desconhecido: ") + path);
            return true;
        }
        const auto client = clients_.find(BearerOf(request));
        if (client == clients_.end()) {
            Error(r, TStatus::Unauthorized, QStringLiteral("Acesso não autorizado: entre com usuário e senha."));
            return true;
        }
        client->second.Last = now;
        const QUrlQuery query = request.query();
        if (path == QLatin1String("/acesso")) {
            if (method != QHttpServerRequest::Method::Delete) {
                Error(r, TStatus::MethodNotAllowed, QStringLiteral("Método não aceito em /acesso."));
                return true;
            }
            clients_.erase(client);
            Answer(r, {});
            return true;
        }
        if (method != QHttpServerRequest::Method::Get) {
            Error(r, TStatus::MethodNotAllowed, QStringLiteral("Método não aceito em ") + path + QLatin1Char('.'));
            return true;
        }
        if (path == QLatin1String("/usuarios")) {
            // The fixed query is the only one: anything a client sends with it is a command of its own.
            if (!query.isEmpty() || !request.body().isEmpty()) {
                Error(r, TStatus::BadRequest, QStringLiteral("Comando do cliente recusado."));
                return true;
            }
            TClient& c = client->second;
            if (!c.Db) {
                c.Db = std::make_unique<TDatabase>();
                c.Db->Params = s_.DatabaseParams;
            }
            if (!c.Db->Connected()) c.Db->Open();
            QJsonArray rows;
            for (const QVariantList& row :
                 data::CachedRows(*c.Db, QStringLiteral("select CODIGO, LOGIN, SUPERVISOR, COD_FUNCIONARIO, RECEBER "
                                                        "from USUARIOS order by CODIGO"))) {
                QJsonObject o;
                const char* names[] = {"CODIGO", "LOGIN", "SUPERVISOR", "COD_FUNCIONARIO", "RECEBER"};
                for (int i = 0; i < 5; ++i) o.insert(QLatin1String(names[i]), QJsonValue::fromVariant(row.value(i)));
                rows.append(o);
            }
            Answer(r, {{QStringLiteral("linhas"), rows}});
            return true;
        }
        // "/eco" and "/inverso": one value, nothing else.
        const QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyDecoded);
        if (items.size() != 1 || items.first().first != QLatin1String("valor")) {
            Error(r, TStatus::BadRequest, QStringLiteral("Comando do cliente recusado."));
            return true;
        }
        const QString value = items.first().second;
        Answer(r, {{QStringLiteral("resultado"), path == QLatin1String("/eco") ? value : Reverse(value)}});
    } catch (const std::exception& e) {
        Error(r, TStatus::InternalServerError, QString::fromUtf8(e.what()));
    }
    return true;
}

TServiceThread::TServiceThread(TServiceSettings settings) : thread_(std::make_unique<QThread>())
{
    thread_->setObjectName(QStringLiteral("servico"));
    service_ = new TService(std::move(settings));
    service_->moveToThread(thread_.get());
    QObject::connect(thread_.get(), &QThread::finished, service_, &QObject::deleteLater);
    thread_->start();
}

TServiceThread::~TServiceThread()
{
    QMetaObject::invokeMethod(
        service_, [s = service_] { s->Stop(); }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
}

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
