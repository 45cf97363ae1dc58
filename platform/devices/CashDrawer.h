#pragma once
// Cash drawers: the pulse a receipt printer gives its drawer, and the drawer driver that owns a
// port of its own.

#include "platform/devices/Ports.h"

#include <QByteArray>
#include <QString>

namespace devices {

// How a receipt printer model opens its drawer.
enum class TDrawerPulseKind {
    None,     // no printer ("", "NENHUMA")
    TextLine, // the command as one line written to the printer port
    Library,  // the command sent raw through the receipt printer library
};

TDrawerPulseKind DrawerPulseKind(const QString& printerModel);

// The drawer command of a printer model, without line end (empty for None).
QByteArray DrawerPulseCommand(const QString& printerModel);

// Opens the drawer hanging on the printer at `port` the way `printerModel` needs; does nothing
// for None. Throws rtl::Exception when the port fails.
void PulseDrawer(const QString& printerModel, const QString& port);

// Drawer driver models.
enum TDrawerModel { gavSerialGerbo };

// The drawer driver: its own port, a command string in the driver's notation ("#027,v,#140"
// gives 1B 76 8C: "#n" is the byte n, anything else its characters; text after "|" is a
// label), and the drawer sensor read from the port's data-set-ready line.
class TCashDrawer {
public:
    explicit TCashDrawer(TPortOpener opener = DefaultPortOpener());
    ~TCashDrawer();
    TCashDrawer(const TCashDrawer&) = delete;
    TCashDrawer& operator=(const TCashDrawer&) = delete;

    TDrawerModel Model = gavSerialGerbo;
    QString Command = QStringLiteral("#027,v,#140 | Bematech");
    int OpenInterval = 5000; // ms; a driver setting kept for the screens, opening does not wait

    QString Port() const { return port_; }
    void SetPort(const QString& port); // closes the old port

    bool Active() const { return link_ != nullptr; }
    void SetActive(bool on); // opening throws rtl::Exception

    // Activates the driver when inactive.
    bool IsOpen();
    void Open();

    static QByteArray ParseCommand(const QString& command);

private:
    TPortOpener opener_;
    QString port_ = QStringLiteral("COM4");
    std::unique_ptr<TDevicePort> link_;
};

} // namespace devices
