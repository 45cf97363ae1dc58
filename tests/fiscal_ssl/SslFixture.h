#pragma once
// What the certificate, signing and transport tests share: the test certificates, the fake
// tax-authority server and its request log, and the independent tools (openssl, xmlsec1).

#include "fiscal/core/ssl/RvdDFeSSL.h"
#include "fiscal/core/util/RvdDFeException.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace ssltest {

inline QString Fixture() { return qEnvironmentVariable("MIRAV_TEST_FISCAL_SSL"); }

// A program run outside CTest makes the certificates and starts the fake server itself, unless it
// only lists its tests (as CTest has it do when it starts, outside the fixture): that needs neither.
inline bool NeedsOwnFixture(int argc, char** argv)
{
    if (!Fixture().isEmpty()) return false;
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--gtest_list_tests") == 0) return false;
    return true;
}

inline QString Cert(const QString& nome) { return Fixture() + QStringLiteral("/certs/") + nome; }

inline QByteArray LerBytes(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void GravarBytes(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    f.write(dados);
}

const QByteArray kSenha = "1234";

struct TSaida {
    int codigo = -1;
    QByteArray saida;
    QByteArray erro;
};

inline TSaida Rodar(const QString& programa, const QStringList& argumentos, const QByteArray& entrada = {})
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForStarted(10000)) return {};
    if (!entrada.isEmpty()) p.write(entrada);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// openssl's answer, trimmed.
inline QString OpenSSL(const QStringList& argumentos)
{
    return QString::fromUtf8(Rodar(QStringLiteral("openssl"), argumentos).saida).trimmed();
}

// "" when xmlsec1 verifies the signed document against the test CA; its complaint otherwise.
// idAttrs: "Id namespace:element" pairs to declare as ids.
inline QString XmlsecErros(const QString& xml, const QStringList& ids)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("assinado.xml"));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) return QStringLiteral("cannot write");
    f.write(xml.toUtf8());
    f.close();
    QStringList args{QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), Cert(QStringLiteral("ca.pem"))};
    for (const QString& id : ids) args << QStringLiteral("--id-attr:Id") << id;
    args << arquivo;
    const TSaida s = Rodar(QStringLiteral("xmlsec1"), args);
    if (s.codigo == 0) return QString();
    return QString::fromUtf8(s.erro) + QStringLiteral(" (exit ") + QString::number(s.codigo) + QLatin1Char(')');
}

inline const QString kIdNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe");

inline int PortaServidor() { return LerBytes(Fixture() + QStringLiteral("/server/port")).trimmed().toInt(); }

// A path of its own for each test, so that its requests can be told from the others'.
inline QString NovoCaminho() { return QStringLiteral("/ws/") + QUuid::createUuid().toString(QUuid::WithoutBraces); }

inline QString Url(const QString& caminho)
{
    return QStringLiteral("https://127.0.0.1:%1%2").arg(PortaServidor()).arg(caminho);
}

// The file the fake server answers a "from_test" step on the path with (its folder made).
inline QString ArquivoResposta(const QString& caminho)
{
    QString nome;
    for (QChar ch : caminho.mid(1))
        nome += ch.isLetterOrNumber() || ch == QLatin1Char('-') || ch == QLatin1Char('.') ? ch : QLatin1Char('_');
    QDir().mkpath(Fixture() + QStringLiteral("/server/answers"));
    return Fixture() + QStringLiteral("/server/answers/") + nome;
}

// The requests the fake server kept for the path, in order.
inline QList<QJsonObject> Requisicoes(const QString& caminho)
{
    QList<QJsonObject> lista;
    QDir dir(Fixture() + QStringLiteral("/server/requests"));
    for (const QString& nome : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        const QJsonObject o = QJsonDocument::fromJson(LerBytes(dir.filePath(nome))).object();
        if (o.value(QStringLiteral("path")).toString() == caminho) lista << o;
    }
    return lista;
}

inline QString Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const rtl::Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(nada foi levantado)");
}

// A facade on OpenSSL and libxml2 with the company's certificate.
inline void ConfigurarOpenSSL(dfe::TDFeSSL& ssl, const QString& pfx = QStringLiteral("empresa.pfx"))
{
    ssl.SetSSLCryptLib(dfe::cryOpenSSL);
    ssl.SetSSLHttpLib(dfe::httpOpenSSL);
    ssl.SetSSLXmlSignLib(dfe::xsLibXml2);
    ssl.SetArquivoPFX(Cert(pfx));
    ssl.SetSenha(kSenha);
    ssl.ArquivoCA = Cert(QStringLiteral("ca.pem"));
}

inline QString Golden(const QString& nome)
{
    return QString::fromUtf8(LerBytes(QStringLiteral(MIRAV_NFE_GOLDEN_DIR) + QLatin1Char('/') + nome));
}

inline QString Schemas() { return QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas/"); }

} // namespace ssltest
