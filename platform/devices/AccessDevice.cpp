#include "platform/devices/AccessDevice.h"

#include <QtEndian>

namespace devices {

namespace {

// No library on this machine: nothing registers or connects.
class TNoAccessDeviceLibrary : public IAccessDeviceLibrary {
public:
    int RegisterDevice(const QByteArray&) override { return 0; }
    void SetDeviceOption(int, int) override {}
    bool OpenDevice(int) override { return false; }
    void CloseDevice(int) override {}
    bool SendTemplate(int, const QString&) override { return false; }
    int LastError(int) override { return -1; }
    QString ErrorText(int) override { return QStringLiteral("Equipamento não conectado."); }
    void AddAccessItem(int, const QByteArray&) override {}
    bool SendAccessItems(int) override { return false; }
    void ReleaseConnection() override {}
    bool Capture(QString&) override { return false; }
    bool Verify(const QString&) override { return false; }
    QString MakeUserData(const QString&, const QString&, bool) override { return QString(); }
    quint32 TextReference(const QString&) override { return 0; }
    QString TextOf(quint32) const override { return QString(); }
};

std::unique_ptr<IAccessDeviceLibrary>& AccessSlot()
{
    static std::unique_ptr<IAccessDeviceLibrary> slot = std::make_unique<TNoAccessDeviceLibrary>();
    return slot;
}

void Put32(QByteArray& b, int offset, qint32 v) { qToLittleEndian<qint32>(v, b.data() + offset); }

} // namespace

IAccessDeviceLibrary& AccessDeviceLibrary() { return *AccessSlot(); }

void SetAccessDeviceLibrary(std::unique_ptr<IAccessDeviceLibrary> library)
{
    AccessSlot() = library ? std::move(library) : std::make_unique<TNoAccessDeviceLibrary>();
}

QByteArray PackConfiguracao(const SConfiguracao& c, IAccessDeviceLibrary& library)
{
    QByteArray b(kSConfiguracaoSize, '\0');
    QString address = c.Address;
    address.remove(QLatin1Char(' '));
    Put32(b, 0, qint32(library.TextReference(address)));
    Put32(b, 4, c.Port);
    Put32(b, 8, qint32(library.TextReference(QString())));
    b[12] = char(c.DeviceNumber);
    Put32(b, 13, qint32(library.TextReference(QString())));
    Put32(b, 25, qint32(library.TextReference(QString())));
    Put32(b, 29, qint32(library.TextReference(QString())));
    Put32(b, 33, c.ConnectionKind);
    return b;
}

QByteArray PackItemAcesso(const SItemAcesso& item, IAccessDeviceLibrary& library)
{
    QByteArray b(kSItemAcessoSize, '\0');
    Put32(b, 0, qint32(library.TextReference(item.Registration)));
    b[4] = 0;
    Put32(b, 5, 126);
    return b;
}

int TKernel::RegisterDevice(const SConfiguracao& configuration)
{
    auto& lib = AccessDeviceLibrary();
    return lib.RegisterDevice(PackConfiguracao(configuration, lib));
}
void TKernel::SetDeviceOption(int handle, int option) { AccessDeviceLibrary().SetDeviceOption(handle, option); }
bool TKernel::OpenDevice(int handle) { return handle != 0 && AccessDeviceLibrary().OpenDevice(handle); }
void TKernel::CloseDevice(int handle) { AccessDeviceLibrary().CloseDevice(handle); }
bool TKernel::SendTemplate(int handle, const QString& userData)
{
    return AccessDeviceLibrary().SendTemplate(handle, userData);
}
int TKernel::LastError(int handle) { return AccessDeviceLibrary().LastError(handle); }
QString TKernel::ErrorText(int code) { return AccessDeviceLibrary().ErrorText(code); }
void TKernel::AddAccessItem(int handle, const SItemAcesso& item)
{
    auto& lib = AccessDeviceLibrary();
    lib.AddAccessItem(handle, PackItemAcesso(item, lib));
}
bool TKernel::SendAccessItems(int handle) { return AccessDeviceLibrary().SendAccessItems(handle); }
void TKernel::ReleaseConnection() { AccessDeviceLibrary().ReleaseConnection(); }

void THamster::SetImageWindow(QWidget*, int, int, int, int) {}
bool THamster::Capture(QString& fingerTemplate) { return AccessDeviceLibrary().Capture(fingerTemplate); }
bool THamster::Verify(const QString& fingerTemplate) { return AccessDeviceLibrary().Verify(fingerTemplate); }
QString THamster::MakeUserData(const QString& fingerTemplate, const QString& registration, bool master)
{
    return AccessDeviceLibrary().MakeUserData(fingerTemplate, registration, master);
}

// ---- Simulator -------------------------------------------------------------------------

int TAccessDeviceSimulator::RegisterDevice(const QByteArray& configuration)
{
    Configurations << configuration;
    return Configurations.size();
}
void TAccessDeviceSimulator::SetDeviceOption(int, int option) { Options << option; }
bool TAccessDeviceSimulator::OpenDevice(int)
{
    if (Opens) ++Opened;
    return Opens;
}
void TAccessDeviceSimulator::CloseDevice(int) { ++Closed; }
bool TAccessDeviceSimulator::SendTemplate(int, const QString& userData)
{
    if (Sends) SentUserData << userData;
    return Sends;
}
int TAccessDeviceSimulator::LastError(int) { return ErrorCode; }
QString TAccessDeviceSimulator::ErrorText(int) { return ErrorMessage; }
void TAccessDeviceSimulator::AddAccessItem(int, const QByteArray& item) { AccessItems << item; }
bool TAccessDeviceSimulator::SendAccessItems(int)
{
    if (!SendsAccessItems) return false;
    SentAccessItems << AccessItems;
    AccessItems.clear();
    return true;
}
void TAccessDeviceSimulator::ReleaseConnection() { ++Released; }
bool TAccessDeviceSimulator::Capture(QString& fingerTemplate)
{
    fingerTemplate = NextTemplate;
    return !NextTemplate.isEmpty();
}
bool TAccessDeviceSimulator::Verify(const QString&) { return Verifies; }
QString TAccessDeviceSimulator::MakeUserData(const QString& fingerTemplate, const QString& registration, bool master)
{
    return registration + QLatin1Char('|') + (master ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char('|') +
           fingerTemplate;
}
quint32 TAccessDeviceSimulator::TextReference(const QString& text)
{
    texts_ << text;
    return quint32(texts_.size());
}
QString TAccessDeviceSimulator::TextOf(quint32 reference) const
{
    return reference >= 1 && reference <= quint32(texts_.size()) ? texts_.at(int(reference) - 1) : QString();
}

} // namespace devices
