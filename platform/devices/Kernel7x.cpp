#include "platform/devices/Kernel7x.h"

#include "platform/rtl/SysUtils.h"

#include <QtEndian>

namespace devices::kernel7x {

namespace {

void Put32(QByteArray& b, int at, qint32 v) { qToLittleEndian<qint32>(v, b.data() + at); }
qint32 Get32(const QByteArray& b, int at)
{
    return b.size() >= at + 4 ? qFromLittleEndian<qint32>(b.constData() + at) : 0;
}

// No vendor server on this platform: nothing connects, and a release reports it.
class TMissingDriver : public IKernel7xDriver {
public:
    void Disconnect() override {}
    bool OpenDevice(const QByteArray&, int& device) override
    {
        device = 0;
        return false;
    }
    void SetDeviceOption(int, int) override {}
    void SetDeviceParameter(int, int) override {}
    bool ReadDeviceConfiguration(int, QByteArray&) override { return false; }
    void CloseDevice(int) override {}
    void ReleaseTurnstile(int, const QByteArray&) override
    {
        throw rtl::Exception(QStringLiteral("Servidor da catraca 7x não instalado."));
    }
    QByteArray ReadEvent(int) override { return QByteArray(kSRegistroSize, '\0'); }
    void SendReply(int, const QByteArray&) override {}
    void SetEventValue(int, int) override {}
    quint32 TextReference(const QString& text) override
    {
        texts_ << text;
        return quint32(texts_.size());
    }
    QString TextOf(quint32 reference) const override
    {
        return reference >= 1 && int(reference) <= texts_.size() ? texts_[int(reference) - 1] : QString();
    }

private:
    QStringList texts_;
};

TDriverFactory& Factory()
{
    static TDriverFactory f;
    return f;
}

} // namespace

void SetDriverFactory(TDriverFactory factory) { Factory() = std::move(factory); }

QByteArray PackComConfig(const SComConfig& c, IKernel7xDriver& driver)
{
    QByteArray b(kSComConfigSize, '\0');
    Put32(b, 0, qint32(driver.TextReference(c.Address.trimmed())));
    Put32(b, 4, c.Port);
    Put32(b, 8, qint32(driver.TextReference(QString())));
    b[12] = 0;
    Put32(b, 13, qint32(driver.TextReference(QString())));
    Put32(b, 17, 0);
    Put32(b, 21, 1);
    Put32(b, 25, qint32(driver.TextReference(QString())));
    Put32(b, 29, qint32(driver.TextReference(QString())));
    Put32(b, 33, 1);
    Put32(b, 37, 0);
    b[41] = 0;
    b[42] = 0;
    return b;
}

SRegistro UnpackRegistro(const QByteArray& bytes, const IKernel7xDriver& driver)
{
    SRegistro r;
    r.Card = driver.TextOf(quint32(Get32(bytes, 0)));
    r.Event = bytes.size() >= 17 ? Get32(bytes, 13) : -1;
    return r;
}

QByteArray PackResposta(const SResposta& r, IKernel7xDriver& driver)
{
    QByteArray b(kSRespostaSize, '\0');
    Put32(b, 0, r.Action);
    Put32(b, 4, qint32(driver.TextReference(r.Text)));
    b[8] = char(r.Time);
    return b;
}

SResposta UnpackResposta(const QByteArray& bytes, const IKernel7xDriver& driver)
{
    SResposta r;
    r.Action = Get32(bytes, 0);
    r.Text = driver.TextOf(quint32(Get32(bytes, 4)));
    r.Time = bytes.size() > 8 ? quint8(bytes[8]) : 0;
    return r;
}

QByteArray PackRelease(const TReleaseCommand& c)
{
    QByteArray b(kReleaseCommandSize, '\0');
    Put32(b, 0, c.Side);
    b[4] = char(c.Time);
    return b;
}

// ---- TKernel ------------------------------------------------------------------------------

TKernel::TKernel()
{
    if (Factory()) driver_ = Factory()();
    if (!driver_) driver_ = std::make_shared<TMissingDriver>();
    driver_->OnRegistro = [this](int threadIndex) {
        if (OnRegistro) OnRegistro(this, threadIndex);
    };
}

TKernel::~TKernel() { driver_->OnRegistro = nullptr; }

void TKernel::Disconnect() { driver_->Disconnect(); }

bool TKernel::OpenDevice(const SComConfig& config, int& device)
{
    return driver_->OpenDevice(PackComConfig(config, *driver_), device);
}

void TKernel::SetDeviceOption(int device, int value) { driver_->SetDeviceOption(device, value); }

void TKernel::SetDeviceParameter(int device, int value) { driver_->SetDeviceParameter(device, value); }

bool TKernel::ReadDeviceConfiguration(int device)
{
    QByteArray configuration;
    return driver_->ReadDeviceConfiguration(device, configuration);
}

void TKernel::CloseDevice(int device) { driver_->CloseDevice(device); }

void TKernel::ReleaseTurnstile(int device, const TReleaseCommand& command)
{
    driver_->ReleaseTurnstile(device, PackRelease(command));
}

SRegistro TKernel::ReadEvent(int threadIndex) { return UnpackRegistro(driver_->ReadEvent(threadIndex), *driver_); }

void TKernel::SendReply(int threadIndex, const SResposta& reply)
{
    driver_->SendReply(threadIndex, PackResposta(reply, *driver_));
}

void TKernel::SetEventValue(int threadIndex, int value) { driver_->SetEventValue(threadIndex, value); }

// ---- The fake -----------------------------------------------------------------------------

void TFakeKernel7x::Fire(int event, const QString& card, int threadIndex)
{
    QByteArray b(kSRegistroSize, '\0');
    Put32(b, 0, qint32(TextReference(card)));
    Put32(b, 13, event);
    events_[threadIndex] = b;
    if (OnRegistro) OnRegistro(threadIndex);
}

void TFakeKernel7x::Disconnect()
{
    Calls << QStringLiteral("Disconnect");
    Connected = false;
}

bool TFakeKernel7x::OpenDevice(const QByteArray& comConfig, int& device)
{
    Calls << QStringLiteral("OpenDevice %1:%2 %3 bytes")
                 .arg(TextOf(quint32(Get32(comConfig, 0))))
                 .arg(Get32(comConfig, 4))
                 .arg(comConfig.size());
    device = 7;
    return Opens;
}

void TFakeKernel7x::SetDeviceOption(int device, int value)
{
    Calls << QStringLiteral("SetDeviceOption %1 %2").arg(device).arg(value);
}

void TFakeKernel7x::SetDeviceParameter(int device, int value)
{
    Calls << QStringLiteral("SetDeviceParameter %1 %2").arg(device).arg(value);
}

bool TFakeKernel7x::ReadDeviceConfiguration(int device, QByteArray& configuration)
{
    Calls << QStringLiteral("ReadDeviceConfiguration %1").arg(device);
    configuration = QByteArray(16, '\0');
    Connected = Configures;
    return Configures;
}

void TFakeKernel7x::CloseDevice(int device) { Calls << QStringLiteral("CloseDevice %1").arg(device); }

void TFakeKernel7x::ReleaseTurnstile(int device, const QByteArray& command)
{
    Calls << QStringLiteral("ReleaseTurnstile %1 %2 %3").arg(device).arg(Get32(command, 0)).arg(quint8(command[4]));
    if (ReleaseFails) throw rtl::Exception(QStringLiteral("Falha de comunicação com a catraca."));
}

QByteArray TFakeKernel7x::ReadEvent(int threadIndex)
{
    Calls << QStringLiteral("ReadEvent %1").arg(threadIndex);
    return events_.value(threadIndex, QByteArray(kSRegistroSize, '\0'));
}

void TFakeKernel7x::SendReply(int threadIndex, const QByteArray& reply)
{
    const SResposta r = UnpackResposta(reply, *this);
    Calls << QStringLiteral("SendReply %1 %2 %3").arg(threadIndex).arg(r.Action).arg(r.Time);
    Replies << r;
}

void TFakeKernel7x::SetEventValue(int threadIndex, int value)
{
    Calls << QStringLiteral("SetEventValue %1 %2").arg(threadIndex).arg(value);
}

quint32 TFakeKernel7x::TextReference(const QString& text)
{
    texts_ << text;
    return quint32(texts_.size());
}

QString TFakeKernel7x::TextOf(quint32 reference) const
{
    return reference >= 1 && int(reference) <= texts_.size() ? texts_[int(reference) - 1] : QString();
}

} // namespace devices::kernel7x
