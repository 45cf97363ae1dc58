#pragma once
// The "7X" access device (card reader, display, arm) as its vendor's COM server offers it: the
// component TKernel opens the device by a packed connection record, releases the arm, and calls
// back OnRegistro with a thread index for every device event, which the program reads and
// answers on that index. The server does not exist on this platform: a driver of the vendor's
// plugs in behind IKernel7xDriver; without one nothing connects. TFakeKernel7x is the tests'.
// The records keep the vendor's names in a namespace of their own (the fingerprint library has
// another SConfiguracao).

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace devices::kernel7x {

// The connection record, packed to 43 bytes; texts travel as 32-bit references of the driver.
struct SComConfig {
    QString Address; // offset 0
    qint32 Port = 0; // 4
};
constexpr int kSComConfigSize = 43;

// A device event: the card text first, the event code at byte 13.
struct SRegistro {
    QString Card;
    qint32 Event = -1;
};
constexpr int kSRegistroSize = 17;

// The answer to an event: 0 refuse, 1 release to the left, 2 to the right.
struct SResposta {
    qint32 Action = 0;
    QString Text;
    quint8 Time = 10;
};
constexpr int kSRespostaSize = 9;

// The operator's release: side 1 left or 2 right, and the time value.
struct TReleaseCommand {
    qint32 Side = 1;
    quint8 Time = 10;
};
constexpr int kReleaseCommandSize = 5;

// What stands behind TKernel: the vendor's server, or the tests' fake. Failures of the server
// raise rtl::Exception.
class IKernel7xDriver {
public:
    virtual ~IKernel7xDriver() = default;
    virtual void Disconnect() = 0;
    virtual bool OpenDevice(const QByteArray& comConfig, int& device) = 0;
    virtual void SetDeviceOption(int device, int value) = 0;
    virtual void SetDeviceParameter(int device, int value) = 0;
    virtual bool ReadDeviceConfiguration(int device, QByteArray& configuration) = 0;
    virtual void CloseDevice(int device) = 0;
    virtual void ReleaseTurnstile(int device, const QByteArray& command) = 0;
    virtual QByteArray ReadEvent(int threadIndex) = 0;
    virtual void SendReply(int threadIndex, const QByteArray& reply) = 0;
    virtual void SetEventValue(int threadIndex, int value) = 0;
    virtual quint32 TextReference(const QString& text) = 0;
    virtual QString TextOf(quint32 reference) const = 0;
    // Set by TKernel: the server's call for a device event.
    std::function<void(int threadIndex)> OnRegistro;
};

// Makes the driver of each new TKernel; without one set, a driver that never connects.
using TDriverFactory = std::function<std::shared_ptr<IKernel7xDriver>()>;
void SetDriverFactory(TDriverFactory factory);

QByteArray PackComConfig(const SComConfig& c, IKernel7xDriver& driver);
SRegistro UnpackRegistro(const QByteArray& bytes, const IKernel7xDriver& driver);
QByteArray PackResposta(const SResposta& r, IKernel7xDriver& driver);
SResposta UnpackResposta(const QByteArray& bytes, const IKernel7xDriver& driver);
QByteArray PackRelease(const TReleaseCommand& c);

class TKernel {
public:
    TKernel();
    ~TKernel();
    TKernel(const TKernel&) = delete;
    TKernel& operator=(const TKernel&) = delete;

    void Disconnect();
    bool OpenDevice(const SComConfig& config, int& device);
    void SetDeviceOption(int device, int value);
    void SetDeviceParameter(int device, int value);
    bool ReadDeviceConfiguration(int device);
    void CloseDevice(int device);
    void ReleaseTurnstile(int device, const TReleaseCommand& command);
    SRegistro ReadEvent(int threadIndex);
    void SendReply(int threadIndex, const SResposta& reply);
    void SetEventValue(int threadIndex, int value);

    std::function<void(TKernel* sender, int threadIndex)> OnRegistro;
    IKernel7xDriver& Driver() { return *driver_; }

private:
    std::shared_ptr<IKernel7xDriver> driver_;
};

// The tests' device: scripted answers and events, every call recorded.
class TFakeKernel7x : public IKernel7xDriver {
public:
    // Script
    bool Opens = true;
    bool Configures = true;
    bool ReleaseFails = false;
    // Record: one line per call ("OpenDevice 127.0.0.1:3000", "ReleaseTurnstile 0 2 10", ...).
    QStringList Calls;
    QList<SResposta> Replies;
    bool Connected = false;

    // The device reports an event on a thread.
    void Fire(int event, const QString& card = QString(), int threadIndex = 1);

    void Disconnect() override;
    bool OpenDevice(const QByteArray& comConfig, int& device) override;
    void SetDeviceOption(int device, int value) override;
    void SetDeviceParameter(int device, int value) override;
    bool ReadDeviceConfiguration(int device, QByteArray& configuration) override;
    void CloseDevice(int device) override;
    void ReleaseTurnstile(int device, const QByteArray& command) override;
    QByteArray ReadEvent(int threadIndex) override;
    void SendReply(int threadIndex, const QByteArray& reply) override;
    void SetEventValue(int threadIndex, int value) override;
    quint32 TextReference(const QString& text) override;
    QString TextOf(quint32 reference) const override;

private:
    QMap<int, QByteArray> events_;
    QStringList texts_;
};

} // namespace devices::kernel7x
