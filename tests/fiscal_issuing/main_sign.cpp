// The signing checks of the built documents run with the test certificates of the certificate
// tests (the same CTest fixture). Run outside CTest, the program makes the certificates itself.

#include "platform/vcl/TestingMain.h"
#include "tests/fiscal_ssl/SslFixture.h"

#include <QProcess>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("MIRAV_HOME", home.path().toUtf8());
    std::unique_ptr<QTemporaryDir> own;
    const QString fixture = QStringLiteral(MIRAV_SSL_SUPPORT_DIR) + QStringLiteral("/ssl_fixture.sh");
    if (ssltest::NeedsOwnFixture(argc, argv)) {
        own = std::make_unique<QTemporaryDir>();
        qputenv("MIRAV_TEST_FISCAL_SSL", own->path().toUtf8());
        QProcess::execute(QStringLiteral("bash"), {fixture, QStringLiteral("start"), own->path()});
    }
    const int r = vcltest::RunTests(argc, argv);
    if (own) QProcess::execute(QStringLiteral("bash"), {fixture, QStringLiteral("stop"), own->path()});
    return r;
}
