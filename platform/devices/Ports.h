#pragma once
// Ports named the way the station rows name them (COM1, LPT1, USB, a device, a file, host:9100).
// A name is looked up in $MIRAV_HOME/ports.ini, section [PORTAS], NAME=target; a target is a file
// (bytes are appended, which is how tests capture what a device received), a /dev path (serial
// lines optionally followed by ",baud") or host:port. Unmapped COMn, LPTn and USB fall back to the
// usual Linux devices.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace devices {

enum class TPortKind { File, Device, Serial, Tcp };

struct TPortTarget {
    TPortKind kind = TPortKind::File;
    QString path;        // File, Device, Serial
    QString host;        // Tcp
    quint16 tcpPort = 0;
    qint32 baudRate = 9600;
    QString Describe() const;
};

// $MIRAV_HOME (default ~/.local/share/mirav).
QString DataRoot();
QString PortsFileName();

// Throws rtl::Exception with a Portuguese message when the name leads nowhere.
TPortTarget ResolvePort(const QString& portName);

class TDevicePort {
public:
    virtual ~TDevicePort() = default;
    virtual QString Name() const = 0;
    // Throws rtl::Exception when the bytes could not be delivered.
    virtual void Write(const QByteArray& data) = 0;
    virtual void Close() = 0;
    // Data-set-ready line of a serial port (drawer sensors report through it); false elsewhere.
    virtual bool DataSetReady() const { return false; }
};

// Opens the port; throws rtl::Exception ("A porta ... não ...") on failure.
std::unique_ptr<TDevicePort> OpenPort(const QString& portName);

// Open, write, close.
void WriteToPort(const QString& portName, const QByteArray& data);

// How device classes open their port; tests hand in simulators.
using TPortOpener = std::function<std::unique_ptr<TDevicePort>(const QString& portName)>;
TPortOpener DefaultPortOpener();

// A port kept in memory, for simulators: records what was written, fails on demand.
class TMemoryPort : public TDevicePort {
public:
    explicit TMemoryPort(QString name) : name_(std::move(name)) {}
    QString Name() const override { return name_; }
    void Write(const QByteArray& data) override;
    void Close() override { closed_ = true; }
    bool DataSetReady() const override { return dsr_; }

    QByteArray written;
    bool failWrites = false;
    std::function<void(const QByteArray&)> onWrite;
    void SetDataSetReady(bool on) { dsr_ = on; }
    bool Closed() const { return closed_; }

private:
    QString name_;
    bool dsr_ = false;
    bool closed_ = false;
};

}  // namespace devices
