#include "platform/win/SystemInfo.h"

#include "platform/win/Registry.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QSysInfo>
#include <QTcpSocket>

#include <pwd.h>
#include <unistd.h>

namespace win {

QString ComputerName() { return QSysInfo::machineHostName(); }

QString MachineName() { return ComputerName(); }

QString UserName()
{
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    return QString::fromLocal8Bit(qgetenv("USER"));
}

QString LocalIPAddress()
{
    for (const QNetworkInterface& itf : QNetworkInterface::allInterfaces()) {
        const auto flags = itf.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : itf.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol && !e.ip().isLoopback()) return e.ip().toString();
    }
    return QStringLiteral("127.0.0.1");
}

bool IsInternetConnected(int timeoutMs)
{
    QString probe = QStringLiteral("8.8.8.8:53");
    {
        TRegistry reg;
        reg.RootKey = HKEY_LOCAL_MACHINE;
        if (reg.OpenKeyReadOnly(QStringLiteral("Software\\Mirav")) && reg.ValueExists(QStringLiteral("InternetProbe")))
            probe = reg.ReadString(QStringLiteral("InternetProbe")).trimmed();
    }
    const int colon = probe.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0) return false;
    const QHostAddress addr(probe.left(colon));
    bool ok = false;
    const quint16 port = quint16(probe.mid(colon + 1).toUInt(&ok));
    // An address literal only: a name would need a resolver that may hang without a network.
    if (addr.isNull() || !ok || port == 0) return false;
    QTcpSocket socket;
    socket.connectToHost(addr, port);
    const bool up = socket.waitForConnected(timeoutMs > 0 ? timeoutMs : 1500);
    socket.abort();
    return up;
}

} // namespace win
