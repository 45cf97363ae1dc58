// Two Servers on two data roots against one database of the private Firebird server, sixteen
// writers committing orders through the terminals' order writer and 32 clients of the service, all
// at once: every line imported exactly once, nothing set aside, the stock right, no answer of the
// 5xx kind, and no more attachments than the clients and the programs' own. Bounded: it fails
// past three minutes.

#include "db/Security.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "programs/ventrax/VendaMobile.h"
#include "tests/support/EventWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// A file that can't be opened gives the same empty string as an empty one, so the caller tests the
// result. The trim keeps a trailing line break out of the connection string.
QString ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// Port 0 lets the system pick an unused port. The probe closes when it goes out of scope, so the
// number is free for the Server that will listen on it.
quint16 FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// 16 writers of 25 orders give 400 orders. With 1 to 3 lines an order, following (w + o) % 3, that
// makes 799 lines.
constexpr int kWriters = 16, kOrders = 25, kClients = 32, kRounds = 4;

} // namespace

TEST(ServerLoad, TwoServersSixteenWritersAnd32Clients)
{
    const QString folder = qEnvironmentVariable("MIRAV_TEST_FBSERVER");
    if (folder.isEmpty()) GTEST_SKIP() << "sem servidor de teste (rode pelo ctest)";
    const QString port = ReadAll(folder + "/port");
    ASSERT_FALSE(port.isEmpty()) << "o servidor de teste não está no ar";
    const QString password = ReadAll(folder + "/sysdba.password");
    QDir().mkpath(folder + "/dados");
    const QString file = folder + "/dados/server-load.fdb";
    QFile::remove(file);
    TestDatabase::CopyTo(TestDatabase::TemplatePath(), file);
    // These three entries serve this test's connection, the writers' and, unchanged, the [MIRAV]
    // section of both Servers, which is what puts them on the same database.
    const QStringList connection = {"SERVER NAME=127.0.0.1/" + port + ":" + file, "USER NAME=SYSDBA",
                                    "PASSWORD=" + password};
    const QDeadlineTimer bound(180000);

    TDatabase db;
    db.Params = connection;
    db.Open();
    db.ExecSQL("UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, COD_CFOP, CST_VENDA) VALUES (1, '5.102', '102') "
               "MATCHING (COD_EMPRESA)");
    db.ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_IMPRESSORA) VALUES (1, 'SEM FICHA', 'NENHUMA')");
    // Codes 1 to 3 match the 1 + l of the order lines below. Their stock of 100000 each is the
    // 300000 of the final check.
    for (int p = 1; p <= 3; ++p)
        db.ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, CUSTO, QT_ESTOQUE, STATUS, "
                   "UNIDADE, CODIGO_GRUPO, PROD_TIPOITEM) VALUES (?, ?, ?, 1, 1, 100000, 'ATIVO', 'UN', 1, 'REVENDA')",
                   {p, p, QStringLiteral("PRODUTO %1").arg(p)});
    db.ExecSQL("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, STATUS) VALUES (40, 'GARCOM', ?, 'ATIVO')",
               {dbsecurity::HashPassword("senha-do-garcom")});
    // Counted before the Servers start and with db already open, so this test's own attachment is
    // part of the baseline.
    const int baseline = db.QueryValue("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG=0").toInt();

    // Two data roots, each with its Server and its service's port.
    QTemporaryDir dir;
    QList<quint16> ports;
    // Declared after the temporary folder, hence destroyed before it. If an ASSERT leaves the test
    // early, the QProcess destructor kills a running Server while its home still exists.
    std::vector<std::unique_ptr<QProcess>> servers;
    for (int s = 0; s < 2; ++s) {
        const QString home = dir.path() + QStringLiteral("/home%1").arg(s);
        QDir().mkpath(home);
        ports << FreePort();
        QFile config(home + "/CONFIG.INI");
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write((QStringList{"[MIRAV]"} + connection +
                      QStringList{"NR_CAIXA=1", "[SERVIDOR]", QStringLiteral("PORTA=%1").arg(ports.last())})
                         .join("\r\n")
                         .toUtf8());
        config.close();
        auto p = std::make_unique<QProcess>();
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("MIRAV_HOME", home);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(home);
        p->start(SERVER_PROGRAM, QStringList{});
        ASSERT_TRUE(p->waitForStarted(30000));
        servers.push_back(std::move(p));
    }

    QNetworkAccessManager manager;
    std::atomic<int> fiveHundreds{0}, answered{0};
    // Returns at once: done runs later from this thread's event loop, so the handler keeps a copy
    // of it. A connection that fails has no HTTP status, which reads as 0, and still counts as
    // answered.
    auto send = [&](int server, const QByteArray& method, const QString& path, const QByteArray& body,
                    const QString& token, std::function<void(int, const QJsonObject&)> done) {
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(ports[server]).arg(path)));
        if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token.toLatin1());
        if (!body.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply* reply = manager.sendCustomRequest(request, method, body);
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done, &fiveHundreds, &answered] {
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (status >= 500) ++fiveHundreds;
            ++answered;
            done(status, QJsonDocument::fromJson(reply->readAll()).object());
            reply->deleteLater();
        });
    };
    // Both services are up once they answer a login.
    for (int s = 0; s < 2; ++s) {
        bool up = false;
        ASSERT_TRUE(testsupport::WaitUntil(
            [&] {
                if (!up) {
                    int status = 0;
                    send(s, "POST", "/acesso", "{}", {}, [&](int st, const QJsonObject&) { status = st; });
                    testsupport::WaitUntil([&] { return status != 0; }, 2000);
                    // The body names no user, so 401 is what a working login answers. While
                    // nothing listens the status stays 0, and the inner wait of 2 seconds spaces
                    // out the attempts.
                    up = status == 401;
                }
                return up;
            },
            60000))
            << servers[size_t(s)]->readAllStandardError().toStdString();
    }

    // The writers: each line's value is its tag, a number of cents no other line has.
    std::atomic<int> written{0};
    double quantities = 0;
    QList<qint64> tags;
    for (int w = 0; w < kWriters; ++w)
        for (int o = 0; o < kOrders; ++o)
            for (int l = 0; l < 1 + (w + o) % 3; ++l) {
                // Writer 2, order 3, second line (l = 1) gives 2000 + 30 + 2 = 2032. o * 10
                // reaches at most 240 and l + 1 at most 3, so no two tags meet. The writers repeat
                // these formulas for tag, quantity and line count; change both places together.
                tags << (w * 1000 + o * 10 + l + 1);
                quantities += 1 + l % 2;
            }
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            TDatabase conn;
            conn.Params = connection;
            conn.Open();
            for (int o = 0; o < kOrders; ++o) {
                ventrax::TMobileOrder order;
                order.Mesa = w + 1;
                for (int l = 0; l < 1 + (w + o) % 3; ++l) {
                    const qint64 tag = w * 1000 + o * 10 + l + 1;
                    const double qtde = 1 + l % 2;
                    // Raw units are ten-thousandths, so tag 2032 becomes 203200, or 20.32. That
                    // line has quantity 2 and a unit price of 10.16. Tags of quantity 2 end in 2,
                    // so halving them leaves whole cents.
                    const rtl::Currency valor = rtl::Currency::FromRaw(tag * 100);
                    order.Lines.push_back({1 + l, qtde, rtl::Currency(valor.ToDouble() / qtde), valor});
                }
                ventrax::WriteMobileOrder(&conn, order);
                ++written;
            }
            conn.Close();
        });

    // The clients: sign in, the three requests a few times, sign out.
    std::atomic<int> finished{0};
    for (int c = 0; c < kClients; ++c) {
        const int server = c % 2;
        // The steps run from reply callbacks after this loop iteration has ended, so the function
        // lives behind a shared pointer that the callbacks copy and can start the next round
        // through.
        auto round = std::make_shared<std::function<void(const QString&, int)>>();
        *round = [&, server, round](const QString& token, int n) {
            if (n == kRounds) {
                send(server, "DELETE", "/acesso", {}, token, [&](int, const QJsonObject&) { ++finished; });
                return;
            }
            // Nesting the replies keeps one request per client in flight: n goes from 0 to 3,
            // which makes 12 requests, and then comes the sign-out.
            send(server, "GET", "/eco?valor=abc", {}, token, [&, token, n, round, server](int, const QJsonObject&) {
                send(server, "GET", "/inverso?valor=abc", {}, token,
                     [&, token, n, round, server](int, const QJsonObject&) {
                         send(server, "GET", "/usuarios", {}, token,
                              [token, n, round](int, const QJsonObject&) { (*round)(token, n + 1); });
                     });
            });
        };
        send(server, "POST", "/acesso", R"({"usuario": "GARCOM", "senha": "senha-do-garcom"})", {},
             [&, round](int status, const QJsonObject& body) {
                 // Counted as finished too, otherwise a refused sign-in would keep the wait below
                 // running to its limit.
                 if (status != 200) {
                     ++finished;
                     return;
                 }
                 (*round)(body["token"].toString(), 0);
             });
    }

    // Until everything is in, the attachments looked at as it runs.
    int most = 0;
    const bool done = testsupport::WaitUntil(
        [&] {
            most =
                std::max(most, db.QueryValue("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG=0").toInt());
            // Firebird keeps the MON$ figures fixed within a transaction, so the next look would
            // read the same count again if this one stayed open.
            if (db.InTransaction()) db.Commit();
            // The order table is queried only once clients and writers are through; before that,
            // an empty table could just mean that the next order isn't written yet.
            return finished == kClients && written == kWriters * kOrders &&
                   db.QueryValue("SELECT COUNT(*) FROM CAD_VENDAMOBILE").toInt() == 0;
        },
        int(std::max<qint64>(1, bound.remainingTime())));
    // Joined before the checks, also after a timeout, because destroying a joinable std::thread
    // ends the program.
    for (std::thread& t : writers) t.join();
    EXPECT_TRUE(done) << "not done within three minutes";

    QList<qint64> stored;
    {
        TQuery q(&db);
        q.SQL.Add("SELECT VL_VENDIDO FROM VENDAITEM ORDER BY VL_VENDIDO");
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) stored << qint64(q.Fields(0)->AsCurrency().Raw() / 100);
        q.Close();
    }
    std::sort(tags.begin(), tags.end());
    // Both lists are ascending, so this one comparison shows a missing, a doubled and an altered
    // line alike.
    EXPECT_EQ(stored, tags) << "every tagged line exactly once";
    EXPECT_EQ(db.QueryValue("SELECT COUNT(*) FROM CAD_VENDAMOBILE").toInt(), 0) << "nothing set aside";
    EXPECT_EQ(db.QueryValue("SELECT COUNT(*) FROM CAD_IMPRIMEMOBILE").toInt(), 0);
    // The quantities add up to 1065, so 298935 must be left.
    EXPECT_DOUBLE_EQ(db.QueryValue("SELECT SUM(QT_ESTOQUE) FROM PRODUTOS").toDouble(), 300000 - quantities);
    EXPECT_EQ(fiveHundreds.load(), 0);
    // 32 clients with 4 rounds of 3 requests make 384. A full run has 64 more answers for signing
    // in and out, besides the start-up probes.
    EXPECT_GT(answered.load(), kClients * kRounds * 3);
    // The signed-in clients, each Server's own (its connection, its event listener, its logins),
    // the writers and this test's.
    EXPECT_LE(most, baseline + kClients + 2 * 3 + kWriters) << "attachments at most";

    for (auto& p : servers) {
        // terminate() only asks the process to end, so a kill follows after 15 seconds. The
        // Servers are stopped before the database file they use is removed.
        p->terminate();
        if (!p->waitForFinished(15000)) {
            p->kill();
            p->waitForFinished(15000);
        }
    }
    db.Close();
    QFile::remove(file);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
