/*
 * Turns a port name into an open file, serial line or TCP connection behind the one TDevicePort
 * interface. OpenPort resolves the name and picks the class; the constructors do the opening, so a
 * port that exists has been opened, and failures surface as rtl::Exception with the name in
 * quotes. The serial and TCP writes block until their queues are empty, so no event loop is
 * needed. Device classes come in through an opener, which lets a TMemoryPort stand in for the real
 * port.
 */
#include "platform/devices/Ports.h"

#include "platform/rtl/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QTcpSocket>

namespace devices {

namespace {

// The limit applies to each wait, not to a whole job: a long write may take more than 5 seconds as
// long as bytes keep moving.
constexpr int kTimeoutMs = 5000;

QString Quoted(const QString& name) { return QStringLiteral("\"%1\"").arg(name); }

class TFilePort : public TDevicePort {
public:
    TFilePort(QString name, const TPortTarget& target) : name_(std::move(name)), file_(target.path)
    {
        // Opening creates a missing file, so a file target needs only its folder. A device must
        // already exist, otherwise the opening could create an ordinary file under its name and
        // swallow the data.
        if (target.kind == TPortKind::File) {
            if (!QFileInfo(target.path).absoluteDir().exists())
                throw rtl::Exception(QStringLiteral("A porta %1 aponta para uma pasta que não existe (%2).")
                                         .arg(Quoted(name_), target.path));
        } else if (!QFileInfo::exists(target.path)) {
            throw rtl::Exception(QStringLiteral("A porta %1 (%2) não foi encontrada.").arg(Quoted(name_), target.path));
        }
        // Append keeps what earlier jobs wrote, and Unbuffered passes each write straight to the
        // system, so its result is known at once.
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            throw rtl::Exception(
                QStringLiteral("Não foi possível abrir a porta %1 (%2).").arg(Quoted(name_), target.path));
    }
    QString Name() const override { return name_; }
    void Write(const QByteArray& data) override
    {
        // A partial write counts as failure, though the bytes before the break may already have
        // gone out.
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
            throw rtl::Exception(QStringLiteral("A porta %1 (%2) não foi encontrada.").arg(Quoted(name_), target.path));
        port_.setPortName(target.path);
        if (!port_.open(QIODevice::ReadWrite))
            throw rtl::Exception(
                QStringLiteral("Não foi possível abrir a porta %1 (%2).").arg(Quoted(name_), target.path));
        // With the start bit, 8 data bits and one stop bit take 10 bits a byte: 9600 baud carries
        // about 960 bytes a second.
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
        // QSerialPort::write only queues the bytes; this loop pushes them out before Write
        // returns, so a Close right after it does not cut the job short.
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
    // Mutable because pinoutSignals is not const in Qt, while DataSetReady is.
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
    // The qualified name states that this class's own Close runs, as virtual calls in a destructor
    // go no further down.
    ~TTcpPort() override { TTcpPort::Close(); }
    QString Name() const override { return name_; }
    void Write(const QByteArray& data) override
    {
        if (socket_.state() != QAbstractSocket::ConnectedState || socket_.write(data) != data.size())
            throw rtl::Exception(
                QStringLiteral("Falha ao enviar dados para a porta %1 (%2).").arg(Quoted(name_), where_));
        while (socket_.bytesToWrite() > 0) {
            if (!socket_.waitForBytesWritten(kTimeoutMs))
                throw rtl::Exception(
                    QStringLiteral("Tempo esgotado ao enviar dados para a porta %1 (%2).").arg(Quoted(name_), where_));
        }
    }
    void Close() override
    {
        // Makes a second Close harmless, as when WriteToPort closes the port and the destructor
        // follows.
        if (socket_.state() == QAbstractSocket::UnconnectedState) return;
        socket_.disconnectFromHost();
        // With nothing left to send, the disconnection can be complete already, and then there is
        // nothing to wait for.
        if (socket_.state() != QAbstractSocket::UnconnectedState) socket_.waitForDisconnected(kTimeoutMs);
    }

private:
    QString name_;
    QString where_;
    QTcpSocket socket_;
};

} // namespace

std::unique_ptr<TDevicePort> OpenPort(const QString& portName)
{
    const TPortTarget t = ResolvePort(portName);
    const QString name = portName.trimmed();
    switch (t.kind) {
    case TPortKind::Tcp: return std::make_unique<TTcpPort>(name, t);
    case TPortKind::Serial: return std::make_unique<TSerialPort>(name, t);
    case TPortKind::File:
    // Files and devices share TFilePort, which tells them apart by the target's kind.
    case TPortKind::Device: break;
    }
    return std::make_unique<TFilePort>(name, t);
}

void WriteToPort(const QString& portName, const QByteArray& data)
{
    auto port = OpenPort(portName);
    // If this throws, Close is skipped and destroying the port releases it instead.
    port->Write(data);
    port->Close();
}

TPortOpener DefaultPortOpener()
{
    return [](const QString& name) { return OpenPort(name); };
}

std::unique_ptr<TDevicePort> OpenDevicePort(const TPortOpener& opener, const QString& portName,
                                            const QString& notConnected)
{
    try {
        return opener(portName);
    } catch (const rtl::Exception& e) {
        // The device's words go in front unchanged, so notConnected must bring its own closing
        // blank: "Balança não conectada. " followed by "A porta ...".
        throw rtl::Exception(notConnected + e.Message());
    }
}

void TMemoryPort::Write(const QByteArray& data)
{
    // Checked before recording, so a refused write leaves `written` as it was; onWrite runs
    // afterwards and finds the new bytes already there.
    if (failWrites || closed_)
        throw rtl::Exception(QStringLiteral("Falha ao enviar dados para a porta %1.").arg(Quoted(name_)));
    written += data;
    if (onWrite) onWrite(data);
}

} // namespace devices
