#include "platform/devices/Ports.h"

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTcpSocket>

namespace devices {

namespace {

constexpr int kTimeoutMs = 5000;

QString Quoted(const QString& name) { return QStringLiteral("\"%1\"").arg(name); }

bool IsSerialDevice(const QString& path)
{
    static const QRegularExpression re(
        QStringLiteral("^/dev/(tty[^/]*|pts/\\d+|serial/.+|rfcomm\\d+)$"));
    return re.match(path).hasMatch();
}

bool ParseHostPort(const QString& text, QString& host, quint16& port)
{
    // A single letter before the colon is a Windows drive, not a host.
    static const QRegularExpression re(QStringLiteral("^([A-Za-z0-9._\\-]{2,}|\\[[0-9A-Fa-f:.]+\\]):(\\d{1,5})$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    const int p = m.captured(2).toInt();
    if (p < 1 || p > 65535)
        return false;
    host = m.captured(1);
    if (host.startsWith(u'['))
        host = host.mid(1, host.size() - 2);
    port = quint16(p);
    return true;
}

// Parses a target of ports.ini; false when the text is not one.
bool ParseTarget(const QString& raw, TPortTarget& t)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return false;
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
            if (!ok || baud <= 0)
                return false;
            t.baudRate = baud;
        }
        t.kind = IsSerialDevice(t.path) ? TPortKind::Serial : TPortKind::Device;
        return true;
    }
    QString path = text;
    static const QRegularExpression drive(QStringLiteral("^([A-Za-z]):[\\\\/]"));
    if (const auto m = drive.match(path); m.hasMatch())
        path = DataRoot() + u'/' + m.captured(1).toLower() + u'/' + path.mid(3);
    path.replace(u'\\', u'/');
    if (QDir::isRelativePath(path))
        path = DataRoot() + u'/' + path;
    t.kind = TPortKind::File;
    t.path = QDir::cleanPath(path);
    return true;
}

class TFilePort : public TDevicePort {
public:
    TFilePort(QString name, const TPortTarget& target) : name_(std::move(name)), file_(target.path)
    {
        if (target.kind == TPortKind::File) {
            if (!QFileInfo(target.path).absoluteDir().exists())
                throw rtl::Exception(QStringLiteral("A porta %1 aponta para uma pasta que não existe (%2).")
                                         .arg(Quoted(name_), target.path));
        } else if (!QFileInfo::exists(target.path)) {
            throw rtl::Exception(
                QStringLiteral("A porta %1 (%2) não foi encontrada.").arg(Quoted(name_), target.path));
        }
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            throw rtl::Exception(QStringLiteral("Não foi possível abrir a porta %1 (%2).")
                                     .arg(Quoted(name_), target.path));
    }
    QString Name() const override { return name_; }
    void Write(const QByteArray& data) override
    {
        if (!file_.isOpen() || file_.write(data) != data.size() || !file_.flush())
            throw rtl::Exception(QStringLiteral("Falha ao enviar dados para a porta %1.").arg(Quoted(name_)));
    }
    void Close() override { file_.close(); }

private:
    QString name_;
    QFile file_;
};

class TSerialPort : public TDevicePort {
public:
    TSerialPort(QString name, const TPortTarget& target) : name_(std::move(name))
    {
        if (!QFileInfo::exists(target.path))
            throw rtl::Exception(
                QStringLiteral("A porta %1 (%2) não foi encontrada.").arg(Quoted(name_), target.path));
        port_.setPortName(target.path);
        if (!port_.open(QIODevice::ReadWrite))
            throw rtl::Exception(QStringLiteral("Não foi possível abrir a porta %1 (%2).")
                                     .arg(Quoted(name_), target.path));
        port_.setBaudRate(target.baudRate);
        port_.setDataBits(QSerialPort::Data8);
        port_.setParity(QSerialPort::NoParity);
        port_.setStopBits(QSerialPort::OneStop);
        port_.setFlowControl(QSerialPort::NoFlowControl);
    }
    QString Name() const override { return name_; }
    void Write(const QByteArray& data) override
    {
        if (!port_.isOpen() || port_.write(data) != data.size())
            throw rtl::Exception(QStringLiteral("Falha ao enviar dados para a porta %1.").arg(Quoted(name_)));
        while (port_.bytesToWrite() > 0) {
            if (!port_.waitForBytesWritten(kTimeoutMs))
                throw rtl::Exception(
                    QStringLiteral("Tempo esgotado ao enviar dados para a porta %1.").arg(Quoted(name_)));
        }
    }
    void Close() override { port_.close(); }
    bool DataSetReady() const override
    {
        return port_.isOpen() && (port_.pinoutSignals() & QSerialPort::DataSetReadySignal);
    }

private:
    QString name_;
    mutable QSerialPort port_;
};

class TTcpPort : public TDevicePort {
public:
    TTcpPort(QString name, const TPortTarget& target) : name_(std::move(name)), where_(target.Describe())
    {
        socket_.connectToHost(target.host, target.tcpPort);
        if (!socket_.waitForConnected(kTimeoutMs))
            throw rtl::Exception(
                QStringLiteral("Não foi possível conectar à porta %1 (%2).").arg(Quoted(name_), where_));
    }
    ~TTcpPort() override { TTcpPort::Close(); }
    QString Name() const override { return name_; }
    void Write(const QByteArray& data) override
    {
        if (socket_.state() != QAbstractSocket::ConnectedState || socket_.write(data) != data.size())
            throw rtl::Exception(QStringLiteral("Falha ao enviar dados para a porta %1 (%2).")
                                     .arg(Quoted(name_), where_));
        while (socket_.bytesToWrite() > 0) {
            if (!socket_.waitForBytesWritten(kTimeoutMs))
                throw rtl::Exception(QStringLiteral("Tempo esgotado ao enviar dados para a porta %1 (%2).")
                                         .arg(Quoted(name_), where_));
        }
    }
    void Close() override
    {
        if (socket_.state() == QAbstractSocket::UnconnectedState)
            return;
        socket_.disconnectFromHost();
        if (socket_.state() != QAbstractSocket::UnconnectedState)
            socket_.waitForDisconnected(kTimeoutMs);
    }

private:
    QString name_;
    QString where_;
    QTcpSocket socket_;
};

}  // namespace

QString TPortTarget::Describe() const
{
    if (kind == TPortKind::Tcp)
        return host.contains(u':') ? QStringLiteral("[%1]:%2").arg(host).arg(tcpPort)
                                   : QStringLiteral("%1:%2").arg(host).arg(tcpPort);
    return path;
}

QString DataRoot()
{
    const QString env = qEnvironmentVariable("MIRAV_HOME");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    return QDir::homePath() + QStringLiteral("/.local/share/mirav");
}

QString PortsFileName() { return DataRoot() + QStringLiteral("/ports.ini"); }

TPortTarget ResolvePort(const QString& portName)
{
    const QString name = portName.trimmed();
    if (name.isEmpty())
        throw rtl::Exception(QStringLiteral("Porta não informada."));

    TPortTarget t;
    const QString ini = PortsFileName();
    if (QFileInfo::exists(ini)) {
        rtl::TIniFile file(ini);
        const QString mapped = file.ReadString(QStringLiteral("PORTAS"), name, QString());
        if (!mapped.trimmed().isEmpty()) {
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
    if (name.startsWith(u'/') && ParseTarget(name, t))
        return t;

    static const QRegularExpression com(QStringLiteral("^(COM|LPT)(\\d{1,3}):?$"),
                                        QRegularExpression::CaseInsensitiveOption);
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

std::unique_ptr<TDevicePort> OpenPort(const QString& portName)
{
    const TPortTarget t = ResolvePort(portName);
    const QString name = portName.trimmed();
    switch (t.kind) {
    case TPortKind::Tcp:
        return std::make_unique<TTcpPort>(name, t);
    case TPortKind::Serial:
        return std::make_unique<TSerialPort>(name, t);
    case TPortKind::File:
    case TPortKind::Device:
        break;
    }
    return std::make_unique<TFilePort>(name, t);
}

void WriteToPort(const QString& portName, const QByteArray& data)
{
    auto port = OpenPort(portName);
    port->Write(data);
    port->Close();
}

TPortOpener DefaultPortOpener()
{
    return [](const QString& name) { return OpenPort(name); };
}

void TMemoryPort::Write(const QByteArray& data)
{
    if (failWrites || closed_)
        throw rtl::Exception(QStringLiteral("Falha ao enviar dados para a porta %1.").arg(Quoted(name_)));
    written += data;
    if (onWrite)
        onWrite(data);
}

}  // namespace devices
