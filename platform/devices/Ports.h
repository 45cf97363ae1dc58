#pragma once
// Ports the devices write to, named the way the station rows name them; what a name stands for is
// win::ResolvePort's (platform/win/PortNames.h). A file target receives the bytes appended, which
// is how tests capture what a device received.

#include "platform/win/PortNames.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace devices {

using win::ResolvePort;
using win::TPortKind;
using win::TPortTarget;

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
// Opens a device's port through its opener; a failure's message is led by the device's own words
// (e.g. "Balança não conectada. ").
std::unique_ptr<TDevicePort> OpenDevicePort(const TPortOpener& opener, const QString& portName,
                                            const QString& notConnected);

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

} // namespace devices
