// The web-service tests run with their own data root and in the time zone of São Paulo. Run
// outside CTest, the program makes the certificates and starts the fake server itself.

#include "platform/vcl/TestingMain.h"
#include "tests/fiscal_ssl/SslFixture.h"

#include <QProcess>
#include <QTemporaryDir>

#include <ctime>

int main(int argc, char** argv)
{
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    QTemporaryDir home;
    qputenv("MIRAV_HOME", home.path().toUtf8());
    std::unique_ptr<QTemporaryDir> propria;
    const QString fixture = QStringLiteral(MIRAV_SSL_SUPPORT_DIR) + QStringLiteral("/ssl_fixture.sh");
    if (ssltest::NeedsOwnFixture(argc, argv)) {
        propria = std::make_unique<QTemporaryDir>();
        qputenv("MIRAV_TEST_FISCAL_SSL", propria->path().toUtf8());
        QProcess::execute(QStringLiteral("bash"), {fixture, QStringLiteral("start"), propria->path()});
    }
    const int r = vcltest::RunTests(argc, argv);
    if (propria) QProcess::execute(QStringLiteral("bash"), {fixture, QStringLiteral("stop"), propria->path()});
    return r;
}
