/*
 * Translates a station's port name into a file, device, serial line or network peer that a caller
 * can open. ResolvePort asks ports.ini first and passes a mapped value to ParseTarget; without a
 * mapping it tries the name itself as a peer or absolute path, then the built-in COM, LPT and USB
 * names. The outcome is a TPortTarget whose kind tells which of its fields count. No port is
 * opened here, so a resolved target may still not exist.
 */
#include "platform/win/PortNames.h"

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace win {

namespace {

QString Quoted(const QString& name) { return QStringLiteral("\"%1\"").arg(name); }

bool IsSerialDevice(const QString& path)
{
    // Matches /dev/ttyUSB0, /dev/pts/3 and names below /dev/serial; /dev/lp0 and /dev/usb/lp0 do
    // not match and stay plain devices.
    static const QRegularExpression re(QStringLiteral("^/dev/(tty[^/]*|pts/\\d+|serial/.+|rfcomm\\d+)$"));
    return re.match(path).hasMatch();
}

bool ParseHostPort(const QString& text, QString& host, quint16& port)
{
    // A single letter before the colon is a Windows drive, not a host.
    static const QRegularExpression re(QStringLiteral("^([A-Za-z0-9._\\-]{2,}|\\[[0-9A-Fa-f:.]+\\]):(\\d{1,5})$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return false;
    const int p = m.captured(2).toInt();
    // Five digits also allow numbers such as 70000, which do not fit a port. The outputs are
    // written after this check, so a false result leaves them untouched.
    if (p < 1 || p > 65535) return false;
    host = m.captured(1);
    // The brackets only separate an IPv6 address from its port: "[::1]:9100" gives host "::1".
    // Describe puts them back.
    if (host.startsWith(u'[')) host = host.mid(1, host.size() - 2);
    port = quint16(p);
    return true;
}

// Parses a target of ports.ini; false when the text is not one.
bool ParseTarget(const QString& raw, TPortTarget& t)
{
    const QString text = raw.trimmed();
    if (text.isEmpty()) return false;
    // Tried before the file forms, because a text such as "printer:9100" would otherwise pass as a
    // relative file name.
    if (ParseHostPort(text, t.host, t.tcpPort)) {
        t.kind = TPortKind::Tcp;
        return true;
    }
    if (text.startsWith(QLatin1String("/dev/"))) {
        const QStringList parts = text.split(u',');
        t.path = parts.at(0).trimmed();
        if (parts.size() > 1) {
            bool ok = false;
            const int baud = parts.at(1).trimmed().toInt(&ok);
            // A speed that is not a positive number rejects the whole target instead of falling
            // back to the default; "/dev/ttyS0,19200" gives 19200.
            if (!ok || baud <= 0) return false;
            t.baudRate = baud;
        }
        t.kind = IsSerialDevice(t.path) ? TPortKind::Serial : TPortKind::Device;
        return true;
    }
    QString path;
    if (IsWindowsPath(text)) {
        path = MapPath(text);
    } else {
        path = text;
        path.replace(u'\\', u'/');
        // Relative targets hang from the data root, unlike in MapPath, so their meaning does not
        // depend on the folder the program was started in.
        if (QDir::isRelativePath(path)) path = DataRoot() + u'/' + path;
    }
    t.kind = TPortKind::File;
    t.path = QDir::cleanPath(path);
    return true;
}

} // namespace

QString TPortTarget::Describe() const
{
    if (kind == TPortKind::Tcp)
        return host.contains(u':') ? QStringLiteral("[%1]:%2").arg(host).arg(tcpPort)
                                   : QStringLiteral("%1:%2").arg(host).arg(tcpPort);
    return path;
}

QString PortsFileName() { return DataRoot() + QStringLiteral("/ports.ini"); }

bool IsMappedPort(const QString& portName)
{
    const QString name = portName.trimmed();
    const QString ini = PortsFileName();
    if (name.isEmpty() || !QFileInfo::exists(ini)) return false;
    // Tells whether a target is present, not whether it is valid: ResolvePort can still throw for
    // the same name. A blank value counts as unmapped in both.
    return !rtl::TIniFile(ini).ReadString(QStringLiteral("PORTAS"), name, QString()).trimmed().isEmpty();
}

TPortTarget ResolvePort(const QString& portName)
{
    const QString name = portName.trimmed();
    if (name.isEmpty()) throw rtl::Exception(QStringLiteral("Porta não informada."));

    TPortTarget t;
    const QString ini = PortsFileName();
    if (QFileInfo::exists(ini)) {
        rtl::TIniFile file(ini);
        const QString mapped = file.ReadString(QStringLiteral("PORTAS"), name, QString());
        if (!mapped.trimmed().isEmpty()) {
            // A bad mapping is an error and does not fall through to the built-in names, which
            // could send output to a device the setting meant to replace.
            if (!ParseTarget(mapped, t))
                throw rtl::Exception(QStringLiteral("O destino \"%1\" da porta %2 em %3 não é válido.")
                                         .arg(mapped.trimmed(), Quoted(name), ini));
            return t;
        }
    }

    if (ParseHostPort(name, t.host, t.tcpPort)) {
        t.kind = TPortKind::Tcp;
        return t;
    }
    // Takes device names, with an optional speed, and absolute files. If the target is rejected,
    // the name matches none of the later forms and ends in the exception.
    if (name.startsWith(u'/') && ParseTarget(name, t)) return t;

    static const QRegularExpression com(QStringLiteral("^(COM|LPT)(\\d{1,3}):?$"),
                                        QRegularExpression::CaseInsensitiveOption);
    // Windows counts ports from 1 and these devices from 0: COM1 becomes /dev/ttyS0 and LPT2
    // becomes /dev/lp1. The test above zero refuses COM0, which would give -1.
    if (const auto m = com.match(name); m.hasMatch() && m.captured(2).toInt() > 0) {
        const int n = m.captured(2).toInt() - 1;
        if (m.captured(1).compare(QLatin1String("COM"), Qt::CaseInsensitive) == 0) {
            t.kind = TPortKind::Serial;
            t.path = QStringLiteral("/dev/ttyS%1").arg(n);
        } else {
            t.kind = TPortKind::Device;
            t.path = QStringLiteral("/dev/lp%1").arg(n);
        }
        return t;
    }
    if (name.compare(QLatin1String("USB"), Qt::CaseInsensitive) == 0) {
        t.kind = TPortKind::Device;
        t.path = QStringLiteral("/dev/usb/lp0");
        return t;
    }
    throw rtl::Exception(QStringLiteral("A porta %1 não está configurada: informe o destino dela na seção "
                                        "[PORTAS] de %2.")
                             .arg(Quoted(name), ini));
}

} // namespace win
