#pragma once
// The fake provider peer of one test: tests/support/fake_taxserver.py in a folder of its own, on
// free loopback ports (HTTPS, and plain HTTP for a provider without TLS), serving a request with
// or without the client certificate and keeping every request it received. The certificates are
// those of the certificate fixture (the test company's and the server's).

#include "tests/fiscal_ssl/SslFixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace nfse_peer {

class TPeer {
public:
    // The server runs as this test's child, so the test neither starts nor stops it through another
    // interpreter (each about a third of a second of processor time, and a second of waiting).
    TPeer()
    {
        server_.setProgram(QStringLiteral("python3"));
        server_.setArguments({QStringLiteral(MIRAV_SSL_SUPPORT_DIR) + QStringLiteral("/fake_taxserver.py"),
                              QStringLiteral("serve"), FPasta.path(), QStringLiteral("--certs"),
                              ssltest::Fixture() + QStringLiteral("/certs"), QStringLiteral("--scenarios"),
                              QStringLiteral(MIRAV_SSL_SUPPORT_DIR) + QStringLiteral("/scenarios"),
                              QStringLiteral("--idle"), QStringLiteral("120"), QStringLiteral("--client-cert"),
                              QStringLiteral("optional"), QStringLiteral("--plain")});
        server_.setProcessChannelMode(QProcess::MergedChannels);
        server_.setStandardOutputFile(FPasta.filePath(QStringLiteral("server.log")));
        server_.setStandardInputFile(QProcess::nullDevice());
        server_.start();
        server_.waitForStarted(10000);
        // Serving once it has written its ports, the plain one first.
        const QString port = FPasta.filePath(QStringLiteral("port"));
        const QDeadlineTimer deadline(10000);
        while (server_.state() == QProcess::Running && !QFile::exists(port) && !deadline.hasExpired())
            server_.waitForFinished(20);
        EXPECT_TRUE(QFile::exists(port)) << "the fake provider peer did not start: see "
                                         << FPasta.filePath(QStringLiteral("server.log")).toStdString();
        FPorta = ssltest::LerBytes(port).trimmed().toInt();
        FPortaHttp = ssltest::LerBytes(FPasta.filePath(QStringLiteral("plain_port"))).trimmed().toInt();
    }
    ~TPeer()
    {
        server_.terminate();
        if (!server_.waitForFinished(10000)) {
            server_.kill();
            server_.waitForFinished(10000);
        }
    }
    TPeer(const TPeer&) = delete;
    TPeer& operator=(const TPeer&) = delete;

    int Porta() const { return FPorta; }
    int PortaHttp() const { return FPortaHttp; }

    // The requests kept for the path, in the order they came.
    QList<QJsonObject> Requisicoes(const QString& caminho) const
    {
        QList<QJsonObject> lista;
        QDir dir(FPasta.filePath(QStringLiteral("requests")));
        for (const QString& nome : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            const QJsonObject o = QJsonDocument::fromJson(ssltest::LerBytes(dir.filePath(nome))).object();
            if (o.value(QStringLiteral("path")).toString() == caminho) lista << o;
        }
        return lista;
    }
    // The answer of a "from_test" scenario for the path, written before the call.
    void Responder(const QString& caminho, const QByteArray& corpo) const
    {
        QString nome;
        for (const QChar c : caminho.mid(caminho.startsWith(u'/') ? 1 : 0))
            nome += c.isLetterOrNumber() || c == u'-' || c == u'.' ? c : u'_';
        QDir().mkpath(FPasta.filePath(QStringLiteral("answers")));
        ssltest::GravarBytes(FPasta.filePath(QStringLiteral("answers/") + nome), corpo);
    }
    int TotalRequisicoes() const
    {
        return int(QDir(FPasta.filePath(QStringLiteral("requests")))
                       .entryList({QStringLiteral("*.json")}, QDir::Files)
                       .size());
    }

private:
    QTemporaryDir FPasta;
    QProcess server_;
    int FPorta = 0;
    int FPortaHttp = 0;
};

} // namespace nfse_peer
