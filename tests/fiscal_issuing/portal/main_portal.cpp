// The portal screens' tests: one browser engine for the whole program, under a temporary home
// whose certificate database trusts the test authority only (the engine reads ~/.pki/nssdb), so
// the fixture portal on 127.0.0.1 is the only site it accepts. Run outside CTest, the program
// makes the test certificates itself.

#include "platform/vcl/TestingMain.h"
#include "tests/fiscal_issuing/portal/PortalTesting.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

int main(int argc, char** argv)
{
    // CTest lists the tests when it starts, outside the fixture: that needs no certificates.
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--gtest_list_tests") == 0) {
            QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
            return vcltest::RunTests(argc, argv);
        }
    }
    QTemporaryDir root;
    const QString home = root.filePath(QStringLiteral("home"));
    QDir().mkpath(home + QStringLiteral("/.pki/nssdb"));
    QString certs = qEnvironmentVariable("MIRAV_TEST_FISCAL_SSL");
    certs = certs.isEmpty() ? root.filePath(QStringLiteral("certs")) : certs + QStringLiteral("/certs");
    if (!QFile::exists(certs + QStringLiteral("/servidor.pem")))
        QProcess::execute(QStringLiteral("bash"),
                          {QStringLiteral(MIRAV_SSL_SUPPORT_DIR) + QStringLiteral("/make_test_certs.sh"), certs});
    const QString db = QStringLiteral("sql:") + home + QStringLiteral("/.pki/nssdb");
    if (QProcess::execute(QStringLiteral("certutil"),
                          {QStringLiteral("-N"), QStringLiteral("-d"), db, QStringLiteral("--empty-password")}) != 0 ||
        QProcess::execute(QStringLiteral("certutil"),
                          {QStringLiteral("-A"), QStringLiteral("-d"), db, QStringLiteral("-n"),
                           QStringLiteral("AC TESTE MIRAV"), QStringLiteral("-t"), QStringLiteral("C,,"),
                           QStringLiteral("-i"), certs + QStringLiteral("/ca.pem")}) != 0) {
        fprintf(stderr, "certutil (libnss3-tools) falhou: o navegador não confiaria no portal de teste\n");
        return 1;
    }
    portaltest::CertFolder() = certs;
    portaltest::BrowserHome() = home;
    qputenv("HOME", home.toUtf8());
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage");
    // The engine's sandbox needs a user namespace that root in a container lacks; only then.
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return vcltest::RunTests(argc, argv);
}
