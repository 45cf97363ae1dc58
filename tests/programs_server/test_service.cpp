// The service for mobile clients over loopback, plain and with TLS: the login, the token, the three
// requests, bad input, the lockout and the limit of clients, against the test database's users.

#include "ServerFixture.h"
#include "db/Security.h"
#include "programs/server/ServiceRules.h"
#include "tests/support/EventWait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QThread>

#include <condition_variable>
#include <map>
#include <mutex>

namespace {

struct TReply {
    int Status = 0;
    QByteArray Body;
    // A body that isn't a JSON object gives an empty object, whose fields read as empty strings,
    // so a wrong answer fails a comparison and doesn't stop the test.
    QJsonObject Json() const { return QJsonDocument::fromJson(Body).object(); }
};

// The test certificates, made once beside the program for its processes.
QString Certificates()
{
    const QString shared = QCoreApplication::applicationDirPath() + "/server-ssl-certs";
    QDir().mkpath(shared);
    // Test processes running side by side share this folder, and the lock lets one at a time run
    // the script. The stale time of 5 minutes replaces QLockFile's 30 seconds, so that a slow run
    // isn't taken for an abandoned one. The lock is released on return.
    QLockFile lock(shared + "/.lock");
    lock.setStaleLockTime(300000);
    lock.lock();
    QProcess::execute("bash", {QStringLiteral(SERVER_SSL_SUPPORT_DIR) + "/make_test_certs.sh", shared + "/certs"});
    return shared + "/certs";
}

} // namespace

// The service runs inside the test process, on a port the system picks and with a clock the test
// moves by hand. A test calls Start first, then Send for an answer it waits for, or Begin for a
// request that must stay open. Waiting has to let this thread's events run, since both the service
// and the network manager depend on them.
class ServiceTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // A fixed time that only the tests advance, so expiry and lockout are checked without real
        // waiting.
        now = QDateTime(QDate(2026, 3, 14), QTime(20, 0), Qt::UTC);
        const struct {
            int Code;
            const char *Login, *Password, *Status, *Supervisor;
        } users[] = {{30, "ANA", "senha-da-ana", "ATIVO", "N"},
                     {31, "BETO", "senha-do-beto", "INATIVO", "N"},
                     {32, "CHEFE", "senha-do-chefe", "ATIVO", "S"}};
        for (const auto& u : users) {
            const QString hash = dbsecurity::HashPassword(u.Password);
            // Kept so that a test can search an answer for them. The same hash goes into the three
            // password columns, so one search per user covers them.
            hashes << hash;
            Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, SENHA_TECLADO, SENHA_ETIQUETA, STATUS, SUPERVISOR, "
                 "RECEBER) VALUES (?, ?, ?, ?, ?, ?, ?, 'S')",
                 {u.Code, u.Login, hash, hash, hash, u.Status, u.Supervisor});
        }
    }
    // Start hands over onServe as it is at this moment, so a test that needs the hook sets it
    // first. An empty text from the service's own Start means that it is listening.
    void Start(bool tls = false, int maxClients = 64, int stallSeconds = 10)
    {
        ServiceRules::TServiceSettings s;
        s.StallSeconds = stallSeconds;
        s.Port = 0;
        s.DatabaseParams = db->Params();
        s.MaxClients = maxClients;
        s.Clock = [this] { return now; };
        s.OnServe = onServe;
        if (tls) {
            const QString certs = Certificates();
            s.Certificate = certs + "/servidor.pem";
            s.Key = certs + "/servidor.key";
        }
        scheme = tls ? "https" : "http";
        service = std::make_unique<ServiceRules::TService>(s);
        ASSERT_EQ(service->Start(), "");
    }
    // Returns before the answer is there. The reply is a child of manager, so one that a test
    // doesn't delete goes away with the fixture.
    QNetworkReply* Begin(const QByteArray& method, const QString& path, const QByteArray& body = {},
                         const QString& token = {})
    {
        QNetworkRequest request(QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(service->Port()).arg(path)));
        if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token.toLatin1());
        if (!body.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        if (scheme == "https") {
            QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
            // The test certificate is not among those the system knows, so with verification on
            // the request would fail before reaching the service.
            ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
            request.setSslConfiguration(ssl);
        }
        return manager.sendCustomRequest(request, method, body);
    }
    // If no answer comes within 20 seconds the wait is reported as a failure and the status reads
    // as 0, which matches none of the expected codes.
    TReply Send(const QByteArray& method, const QString& path, const QByteArray& body = {}, const QString& token = {})
    {
        QNetworkReply* reply = Begin(method, path, body, token);
        EXPECT_TRUE(testsupport::WaitUntil([&] { return reply->isFinished(); }, 20000));
        TReply out{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
        reply->deleteLater();
        return out;
    }
    TReply Login(const QString& user, const QString& password)
    {
        return Send("POST", "/acesso",
                    QJsonDocument(QJsonObject{{"usuario", user}, {"senha", password}}).toJson(QJsonDocument::Compact));
    }
    // A refused login has no token field, so the result is an empty string; callers check for
    // that.
    QString Token(const QString& user = "ANA", const QString& password = "senha-da-ana")
    {
        return Login(user, password).Json()["token"].toString();
    }

    QDateTime now;
    QStringList hashes;
    QString scheme;
    QNetworkAccessManager manager;
    std::function<void(const QString&)> onServe;
    // Declared last and so destroyed first, while now, which its clock reads, still exists.
    std::unique_ptr<ServiceRules::TService> service;
};

TEST_F(ServiceTest, RequestsAndTheirAnswers)
{
    for (bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "TLS" : "plain");
        Start(tls);
        // Refused logins open no connection of a client.
        struct TRefused {
            const char* Name;
            QString User, Password;
        } refused[] = {{"a wrong password", "ANA", "errada"},
                       {"an unknown user", "ZECA", "senha-da-ana"},
                       {"an inactive user", "BETO", "senha-do-beto"}};
        // The three cases get the same status and text, so the answer doesn't tell an unknown user
        // from a wrong password. Three refusals also stay below the five that lock the address
        // out, which the next login relies on.
        for (const TRefused& c : refused) {
            SCOPED_TRACE(c.Name);
            const TReply r = Login(c.User, c.Password);
            EXPECT_EQ(r.Status, 401);
            EXPECT_EQ(r.Json()["erro"].toString(), "Usuário ou Senha Inválida!");
        }
        EXPECT_EQ(service->SignedIn(), 0);
        EXPECT_EQ(service->OpenConnections(), 0);

        const TReply in = Login("ANA", "senha-da-ana");
        ASSERT_EQ(in.Status, 200);
        const QString token = in.Json()["token"].toString();
        EXPECT_EQ(token.size(), 64) << "256 bits";
        EXPECT_EQ(in.Json()["expira_em"].toInt(), 1800);
        // This second login stays signed in but sends no request, so it adds nothing to the count
        // of open connections checked below.
        EXPECT_FALSE(Token("ANA", "senha-do-chefe").isEmpty()) << "a supervisor's password lets in, as at the login";

        // The four bytes are one character that QString holds as two units, and reversing unit by
        // unit would break the pair. The literal is split because b is a hex digit and would
        // otherwise be read as part of the \x80 escape.
        const QString astral = QString::fromUtf8("a\xF0\x9F\x98\x80"
                                                 "b");
        // An empty Field means that only the status is checked. WithToken is false for the logins,
        // which need no token, and for the case that must be refused for lacking one.
        struct TCase {
            const char* Name;
            QByteArray Method;
            QString Path;
            QByteArray Body;
            bool WithToken;
            int Status;
            QString Field, Value;
        } cases[] = {
            {"echo", "GET", "/eco?valor=abc", {}, true, 200, "resultado", "abc"},
            {"reverse", "GET", "/inverso?valor=abc", {}, true, 200, "resultado", "cba"},
            {"reverse outside the basic plane",
             "GET",
             "/inverso?valor=" + QUrl::toPercentEncoding(astral),
             {},
             true,
             200,
             "resultado",
             QString::fromUtf8("b\xF0\x9F\x98\x80"
                               "a")},
            {"a command text",
             "GET",
             "/usuarios?sql=select%20*%20from%20usuarios",
             {},
             true,
             400,
             "erro",
             "Comando do cliente recusado."},
            {"a command text to echo",
             "GET",
             "/eco?valor=a&tabela=usuarios",
             {},
             true,
             400,
             "erro",
             "Comando do cliente recusado."},
            {"no token", "GET", "/eco?valor=abc", {}, false, 401, "", ""},
            {"another table", "GET", "/produtos", {}, true, 404, "erro", "Recurso desconhecido: /produtos"},
            {"malformed JSON", "POST", "/acesso", "{\"usuario\": ", false, 400, "erro",
             "Requisição inválida: JSON malformado."},
            {"an oversized body", "POST", "/acesso", QByteArray(70 * 1024, 'x'), false, 413, "", ""},
        };
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Name);
            const TReply r = Send(c.Method, c.Path, c.Body, c.WithToken ? token : QString());
            EXPECT_EQ(r.Status, c.Status) << r.Body.toStdString();
            if (!QString(c.Field).isEmpty()) { EXPECT_EQ(r.Json()[c.Field].toString(), c.Value); }
        }
        EXPECT_EQ(Send("GET", "/eco?valor=abc", {}, "0123456789abcdef").Status, 401) << "a wrong token";

        // The users' list: the five columns, and none of the stored hashes anywhere.
        const TReply users = Send("GET", "/usuarios", {}, token);
        ASSERT_EQ(users.Status, 200);
        const QJsonArray rows = users.Json()["linhas"].toArray();
        // Checked first because the column names are taken from the first row, and an empty list
        // would also let the search for hashes pass without showing anything.
        ASSERT_FALSE(rows.isEmpty());
        QStringList keys = rows.first().toObject().keys();
        keys.sort();
        EXPECT_EQ(keys, QStringList({"CODIGO", "COD_FUNCIONARIO", "LOGIN", "RECEBER", "SUPERVISOR"}));
        // The raw body is searched, not the parsed columns, so a hash would be found under
        // whatever name it came. The search for "argon2" also covers users that SetUp didn't add.
        for (const QString& h : hashes) EXPECT_FALSE(users.Body.contains(h.toUtf8()));
        EXPECT_FALSE(users.Body.contains("argon2"));
        EXPECT_EQ(service->OpenConnections(), 1) << "opened at the client's first database request";

        // Signed out, and expired after 30 minutes without a request.
        EXPECT_EQ(Send("DELETE", "/acesso", {}, token).Status, 200);
        EXPECT_EQ(Send("GET", "/eco?valor=abc", {}, token).Status, 401);
        EXPECT_EQ(service->OpenConnections(), 0);
        const QString other = Token();
        // 31 minutes are 1860 seconds, past the 1800 that the login announced.
        now = now.addSecs(31 * 60);
        EXPECT_EQ(Send("GET", "/eco?valor=abc", {}, other).Status, 401);
        // The TLS pass gets a new service, with no logins or connections left from the plain one.
        service.reset();
    }
}

TEST_F(ServiceTest, FiveWrongLoginsLockTheAddressOutFor30Seconds)
{
    Start();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Login("ANA", "errada").Status, 401);
    // The password is right this time, so 429 shows that the lock comes before a valid login. The
    // clock then moves 31 seconds, one past the lock.
    EXPECT_EQ(Login("ANA", "senha-da-ana").Status, 429) << "the sixth in a row";
    now = now.addSecs(31);
    EXPECT_EQ(Login("ANA", "senha-da-ana").Status, 200);
}

TEST_F(ServiceTest, TheClientsPastTheLimitAreTurnedAway)
{
    Start(false, 2);
    // The same user signs in twice and takes both places: the limit counts logins, not different
    // users, and applies although neither has asked the database yet.
    EXPECT_FALSE(Token().isEmpty());
    EXPECT_FALSE(Token().isEmpty());
    const TReply third = Login("ANA", "senha-da-ana");
    EXPECT_EQ(third.Status, 503);
    EXPECT_EQ(third.Json()["erro"].toString(), "Limite de clientes conectados atingido.");
}

TEST_F(ServiceTest, AClientThatStopsMidRequestIsDroppedWhileOthersAreAnswered)
{
    // The stall limit is 1 second of real time: now doesn't move in this test, and the half
    // request is dropped all the same.
    Start(false, 64, 1);
    const QString token = Token();
    QTcpSocket half;
    half.connectToHost(QHostAddress::LocalHost, service->Port());
    ASSERT_TRUE(half.waitForConnected(10000));
    // No blank line ends the headers, so the service keeps waiting for the rest while the next
    // request, on another connection, must be answered.
    half.write("GET /eco?valor=abc HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer ");
    ASSERT_TRUE(half.waitForBytesWritten(10000));
    EXPECT_EQ(Send("GET", "/inverso?valor=abc", {}, token).Json()["resultado"].toString(), "cba");
    EXPECT_TRUE(testsupport::WaitUntil([&] { return half.state() == QAbstractSocket::UnconnectedState; }, 20000));
    EXPECT_EQ(Send("GET", "/eco?valor=abc", {}, token).Status, 200) << "its login is kept";
}

// Each request is served on its client's own thread, never the service's: a client held in the
// middle of its database request keeps no other client, nor a login, waiting; a client that leaves
// before its answer costs nothing.
TEST_F(ServiceTest, EachClientIsServedOnAThreadOfItsOwn)
{
    // Guards threads, held and release, which the hook uses on the clients' threads and the test
    // on its own.
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    std::map<QString, QThread*> threads;
    int held = 0;
    onServe = [&](const QString& path) {
        std::unique_lock lock(m);
        threads[path] = QThread::currentThread();
        if (path != "/usuarios") return;
        ++held;
        // Waiting gives up the mutex, so the hook can still run for other clients meanwhile. The
        // condition also lets requests through that arrive after the release, without a new
        // notification.
        cv.wait_for(lock, std::chrono::seconds(30), [&] { return release; }); // bounded: a fault fails, never hangs
    };
    auto heldCount = [&] {
        std::lock_guard lock(m);
        return held;
    };
    Start();
    const QString ana = Token(), chefe = Token("CHEFE", "senha-do-chefe");
    // Begin, not Send: the answer comes only after the release further down, so waiting for it
    // here would run into the time limit.
    QNetworkReply* slow = Begin("GET", "/usuarios", {}, ana);
    // Without this wait the next requests could be answered before the slow one is held, and would
    // prove nothing about serving them side by side.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return heldCount() == 1; }, 20000));
    EXPECT_EQ(Send("GET", "/inverso?valor=abc", {}, chefe).Json()["resultado"].toString(), "cba");
    EXPECT_FALSE(Token("CHEFE", "senha-do-chefe").isEmpty());
    // Still open at this point, so the two answers above really came while the first client was
    // held.
    EXPECT_FALSE(slow->isFinished());

    // A client gone before its answer: the service writes nothing to it and goes on.
    const QList<QTcpSocket*> before = service->findChildren<QTcpSocket*>();
    QTcpSocket gone;
    gone.connectToHost(QHostAddress::LocalHost, service->Port());
    ASSERT_TRUE(gone.waitForConnected(10000));
    // A QPointer turns null when the service deletes the socket, so the later look at its state
    // doesn't touch a deleted object.
    QPointer<QTcpSocket> served;
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] {
            for (QTcpSocket* s : service->findChildren<QTcpSocket*>())
                if (!before.contains(s)) served = s;
            return !served.isNull();
        },
        20000));
    gone.write("GET /usuarios HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + chefe.toLatin1() + "\r\n\r\n");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return heldCount() == 2; }, 20000));
    gone.abort();
    // The release waits until the service has noticed the loss; otherwise the answer could be
    // ready while the connection still counted as open, and the case would not be tested.
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] { return served.isNull() || served->state() != QAbstractSocket::ConnectedState; }, 20000));
    {
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return slow->isFinished(); }, 20000));
    EXPECT_EQ(slow->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_EQ(Send("GET", "/eco?valor=abc", {}, chefe).Status, 200);

    EXPECT_NE(threads["/acesso"], QThread::currentThread());
    EXPECT_NE(threads["/inverso"], QThread::currentThread());
    EXPECT_NE(threads["/usuarios"], QThread::currentThread());
    EXPECT_NE(threads["/acesso"], threads["/inverso"]);
    // The third login, made while the first client was held, asked nothing of the database and so
    // has no connection. The request of the client that left was sent with CHEFE's token and
    // opened the second one.
    EXPECT_EQ(service->OpenConnections(), 2) << "one for each client that asked the database";
}

// A body above 64 KB is refused from its headers: the answer comes before the body is sent.
TEST_F(ServiceTest, AnOversizedBodyIsRefusedBeforeItIsRead)
{
    Start();
    // One chunk is its size in hexadecimal (8192 is 2000), the data and a line break. Eight of
    // them hold exactly 64 KB, so the nine sent below pass the limit, and no closing chunk
    // follows.
    const QByteArray chunk = QByteArray::number(8 * 1024, 16) + "\r\n" + QByteArray(8 * 1024, 'x') + "\r\n";
    const struct {
        const char* Name;
        QByteArray Sent;
    } cases[] = {
        {"a declared length above the limit, no body sent",
         "POST /acesso HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
         "Content-Length: 10000000\r\n\r\n{"},
        {"a chunked body past the limit",
         "POST /acesso HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk.repeated(9)},
        {"headers that never end", "POST /acesso HTTP/1.1\r\nX-A: " + QByteArray(70 * 1024, 'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, service->Port());
        ASSERT_TRUE(client.waitForConnected(10000));
        client.write(c.Sent);
        QByteArray answer;
        EXPECT_TRUE(testsupport::WaitUntil(
            [&] {
                // The answer may come in pieces, so it is collected until the blank line and the
                // opening brace of the JSON body have arrived.
                answer += client.readAll();
                return answer.contains("\r\n\r\n{");
            },
            20000));
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 413 ")) << answer.toStdString();
        EXPECT_TRUE(answer.contains("Requisição grande demais.")) << answer.toStdString();
    }
    EXPECT_FALSE(Token().isEmpty()) << "the service goes on";
}

TEST_F(ServiceTest, TlsBelow12IsRefused)
{
    Start(true);
    auto handshake = [&](const QString& version) {
        QProcess p;
        // SECLEVEL=0 lets the openssl client itself offer TLS 1.1; at a higher level it could
        // refuse on its own side and the test would say nothing about the service.
        p.start("openssl", {"s_client", "-connect", QStringLiteral("127.0.0.1:%1").arg(service->Port()), version,
                            "-cipher", "DEFAULT@SECLEVEL=0"});
        // s_client reads its standard input after the handshake, and the end of input makes it
        // quit.
        p.closeWriteChannel();
        EXPECT_TRUE(testsupport::WaitUntil([&] { return p.state() == QProcess::NotRunning; }, 20000));
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // The handshake is answered by this program's event loop, which runs while s_client waits.
    const QString tls11 = handshake("-tls1_1"), tls12 = handshake("-tls1_2");
    EXPECT_TRUE(tls11.contains("Cipher is (NONE)")) << tls11.toStdString();
    EXPECT_TRUE(tls12.contains("Protocol  : TLSv1.2")) << tls12.toStdString();
    EXPECT_FALSE(tls12.contains("Cipher is (NONE)")) << tls12.toStdString();
}

TEST_F(ServiceTest, AServiceThatCannotListenSaysWhy)
{
    Start();
    ServiceRules::TServiceSettings s;
    // The first service still holds this port, so the second can't listen on it. Port 0 further
    // down rules that cause out and leaves the missing certificate files as the reason.
    s.Port = service->Port();
    auto second = std::make_unique<ServiceRules::TService>(s);
    EXPECT_TRUE(second->Start().startsWith("O serviço não pôde escutar em 127.0.0.1:"));
    s.Port = 0;
    s.Certificate = dir.path() + "/nao-existe.pem";
    s.Key = dir.path() + "/nao-existe.key";
    EXPECT_TRUE(ServiceRules::TService(s).Start().startsWith("Certificado ou chave do serviço ilegível"));
    // With both flags false the given address is ignored and the service stays on loopback. The
    // first flag makes it use the address, and the second, with no address given, listens on every
    // interface.
    EXPECT_EQ(ServiceRules::ListenAddress("192.168.0.10", false, false), QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(ServiceRules::ListenAddress("192.168.0.10", true, false), QHostAddress("192.168.0.10"));
    EXPECT_EQ(ServiceRules::ListenAddress("", false, true), QHostAddress(QHostAddress::Any));
}
