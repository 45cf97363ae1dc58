#pragma once
// The club's access device (turnstile controller on the network) and the fingerprint reader on
// the station that feeds it, as the access-device library offers them: TKernel registers, opens
// and closes a device by a packed configuration record, sends users' templates and access
// entries; THamster captures and verifies a finger and makes a user's data. No such library
// exists here: without a simulator every connection fails.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace devices {

// The library's configuration record, packed to 227 bytes. Text references are 32-bit handles
// of the library's wide-character texts.
struct SConfiguracao {
    QString Address;           // offset 0, blanks removed
    qint32 Port = 3000;        // 4
    quint8 DeviceNumber = 0;   // 12
    qint32 ConnectionKind = 1; // 33: 1 = TCP/IP
};
constexpr int kSConfiguracaoSize = 227;
// An access entry, packed to 55 bytes: the registration number (offset 0), 0 (4), 126 (5).
struct SItemAcesso {
    QString Registration;
};
constexpr int kSItemAcessoSize = 55;

// What stands behind TKernel and THamster: the device library, or the simulator of the tests.
class IAccessDeviceLibrary {
public:
    virtual ~IAccessDeviceLibrary() = default;
    // Kernel
    virtual int RegisterDevice(const QByteArray& configuration) = 0; // handle, 0 on failure
    virtual void SetDeviceOption(int handle, int option) = 0;
    virtual bool OpenDevice(int handle) = 0;
    virtual void CloseDevice(int handle) = 0;
    virtual bool SendTemplate(int handle, const QString& userData) = 0;
    virtual int LastError(int handle) = 0;
    virtual QString ErrorText(int code) = 0;
    virtual void AddAccessItem(int handle, const QByteArray& item) = 0;
    virtual bool SendAccessItems(int handle) = 0;
    virtual void ReleaseConnection() = 0;
    // Hamster
    virtual bool Capture(QString& fingerTemplate) = 0;
    virtual bool Verify(const QString& fingerTemplate) = 0;
    virtual QString MakeUserData(const QString& fingerTemplate, const QString& registration, bool master) = 0;
    // The texts behind the records' references.
    virtual quint32 TextReference(const QString& text) = 0;
    virtual QString TextOf(quint32 reference) const = 0;
};

// The library every form uses; without one set, nothing connects. nullptr puts that back.
IAccessDeviceLibrary& AccessDeviceLibrary();
void SetAccessDeviceLibrary(std::unique_ptr<IAccessDeviceLibrary> library);

// The records as the library takes them; references come from library.TextReference.
QByteArray PackConfiguracao(const SConfiguracao& c, IAccessDeviceLibrary& library);
QByteArray PackItemAcesso(const SItemAcesso& item, IAccessDeviceLibrary& library);

class TKernel {
public:
    int RegisterDevice(const SConfiguracao& configuration);
    void SetDeviceOption(int handle, int option);
    bool OpenDevice(int handle);
    void CloseDevice(int handle);
    bool SendTemplate(int handle, const QString& userData);
    int LastError(int handle);
    QString ErrorText(int code);
    void AddAccessItem(int handle, const SItemAcesso& item);
    bool SendAccessItems(int handle);
    void ReleaseConnection();
};

class THamster {
public:
    void SetImageWindow(QWidget* window, int left, int top, int width, int height);
    bool Capture(QString& fingerTemplate);
    bool Verify(const QString& fingerTemplate);
    QString MakeUserData(const QString& fingerTemplate, const QString& registration, bool master);
};

// The tests' device: a turnstile controller that keeps what it was sent.
class TAccessDeviceSimulator : public IAccessDeviceLibrary {
public:
    // Script
    bool Opens = true;
    QString NextTemplate = QStringLiteral("TPL-1"); // empty: the capture fails
    bool Verifies = true;
    bool Sends = true;
    int ErrorCode = 0;
    QString ErrorMessage;
    bool SendsAccessItems = true;
    // Record
    QList<QByteArray> Configurations;
    QList<int> Options;
    QStringList SentUserData;
    QList<QByteArray> AccessItems;
    QList<QByteArray> SentAccessItems;
    int Opened = 0, Closed = 0, Released = 0;

    int RegisterDevice(const QByteArray& configuration) override;
    void SetDeviceOption(int handle, int option) override;
    bool OpenDevice(int handle) override;
    void CloseDevice(int handle) override;
    bool SendTemplate(int handle, const QString& userData) override;
    int LastError(int handle) override;
    QString ErrorText(int code) override;
    void AddAccessItem(int handle, const QByteArray& item) override;
    bool SendAccessItems(int handle) override;
    void ReleaseConnection() override;
    bool Capture(QString& fingerTemplate) override;
    bool Verify(const QString& fingerTemplate) override;
    QString MakeUserData(const QString& fingerTemplate, const QString& registration, bool master) override;
    quint32 TextReference(const QString& text) override;
    QString TextOf(quint32 reference) const override;

private:
    QStringList texts_;
};

} // namespace devices
