#include "DevicesFixture.h"
#include "platform/devices/Ports.h"
#include "platform/rtl/SysUtils.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace devices;

namespace {

// Everything a peer sent on one connection, until it hung up.
QByteArray Received(QTcpServer& server)
{
    if (!server.hasPendingConnections() && !server.waitForNewConnection(5000)) return "<no connection>";
    QTcpSocket* peer = server.nextPendingConnection();
    QByteArray data;
    while (peer->state() == QAbstractSocket::ConnectedState || peer->bytesAvailable() > 0) {
        if (peer->bytesAvailable() == 0 && !peer->waitForReadyRead(5000)) break;
        data += peer->readAll();
    }
    delete peer;
    return data;
}

} // namespace

using PortsTest = DevicesTest;

TEST_F(PortsTest, PortMappedToFileRecordsExactBytesOfEveryJob)
{
    MapPorts({QStringLiteral("LPT1=captura.bin")});
    const QByteArray all = [] {
        QByteArray b;
        for (int i = 0; i < 256; ++i) b.append(char(i));
        return b;
    }();
    WriteToPort(QStringLiteral("LPT1"), all);
    WriteToPort(QStringLiteral("lpt1"), QByteArray("\r\n"));
    EXPECT_EQ(ReadAll(Path(QStringLiteral("captura.bin"))), all + "\r\n");
}

TEST_F(PortsTest, RawBytesReachHostPortPeer)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    MapPorts({QStringLiteral("IMPRESSORA=127.0.0.1:%1").arg(server.serverPort())});

    const QByteArray job("\x1B\x40texto\x00\xFF\x1D\x56\x00", 12);
    WriteToPort(QStringLiteral("IMPRESSORA"), job);
    EXPECT_EQ(Received(server), job);

    WriteToPort(QStringLiteral("127.0.0.1:%1").arg(server.serverPort()), "direto");
    EXPECT_EQ(Received(server), QByteArray("direto"));
}

TEST_F(PortsTest, SerialTargetWritesThroughTerminal)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    MapPorts({QStringLiteral("COM1=%1,9600").arg(QString::fromLocal8Bit(ptsname(master)))});

    WriteToPort(QStringLiteral("COM1"), QByteArray("\x1B\x70\x00\x25\x50", 5));
    char buf[16];
    const ssize_t n = read(master, buf, sizeof buf);
    close(master);
    EXPECT_EQ(QByteArray(buf, int(qMax<ssize_t>(n, 0))), QByteArray("\x1B\x70\x00\x25\x50", 5));
}

TEST_F(PortsTest, PortsThatLeadNowhereGiveClearMessages)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 refused = closed.serverPort();
    closed.close();
    MapPorts({QStringLiteral("COM7=/dev/mirav-sem-aparelho"), QStringLiteral("LPT3=pasta-inexistente/saida.prn"),
              QStringLiteral("COM8=/dev/ttyS0,rapido"), QStringLiteral("REDE=127.0.0.1:%1").arg(refused)});
    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"", "Porta não informada."},
        {"IMPRESSORA9", "A porta \"IMPRESSORA9\" não está configurada"},
        {"\\\\SERVIDOR\\EPSON", "não está configurada"},
        {"COM7", "A porta \"COM7\" (/dev/mirav-sem-aparelho) não foi encontrada."},
        {"LPT3", "A porta \"LPT3\" aponta para uma pasta que não existe"},
        {"COM8", "O destino \"/dev/ttyS0,rapido\" da porta \"COM8\""},
        {"REDE", "Não foi possível conectar à porta \"REDE\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString error = ErrorOf([&] { WriteToPort(QString::fromUtf8(c.name), "x"); });
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
    }
}
