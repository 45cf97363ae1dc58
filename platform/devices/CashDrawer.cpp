#include "platform/devices/CashDrawer.h"

#include "platform/devices/MP2032.h"
#include "platform/rtl/SysUtils.h"

namespace devices {

namespace {

QString NormalModel(const QString& model) { return model.trimmed().toUpper(); }

} // namespace

TDrawerPulseKind DrawerPulseKind(const QString& printerModel)
{
    const QString m = NormalModel(printerModel);
    if (m.isEmpty() || m == QLatin1String("NENHUMA")) return TDrawerPulseKind::None;
    if (m == QLatin1String("BEMATECH MP2500")) return TDrawerPulseKind::Library;
    return TDrawerPulseKind::TextLine;
}

QByteArray DrawerPulseCommand(const QString& printerModel)
{
    const QString m = NormalModel(printerModel);
    switch (DrawerPulseKind(m)) {
    case TDrawerPulseKind::None: return {};
    case TDrawerPulseKind::Library: return QByteArray("\x1B\x76\x8C", 3);
    case TDrawerPulseKind::TextLine: break;
    }
    if (m == QLatin1String("BEMATECH MP20")) return QByteArray("\x1B\x76\x8C", 3);
    return QByteArray("\x1B\x70\x00\x25\x50", 5);
}

void PulseDrawer(const QString& printerModel, const QString& port)
{
    const QByteArray command = DrawerPulseCommand(printerModel);
    switch (DrawerPulseKind(printerModel)) {
    case TDrawerPulseKind::None: return;
    case TDrawerPulseKind::TextLine: WriteToPort(port, command + "\r\n"); return;
    case TDrawerPulseKind::Library: {
        TMp2032& lib = MP2032();
        lib.ConfiguraModeloImpressora(mpMP2500);
        lib.FechaPorta();
        if (!lib.IniciaPorta(port)) throw rtl::Exception(lib.LastError());
        const int sent = lib.ComandoTX(command, int(command.size()));
        const QString error = lib.LastError();
        lib.FechaPorta();
        if (!sent) throw rtl::Exception(error);
        return;
    }
    }
}

TCashDrawer::TCashDrawer(TPortOpener opener) : opener_(std::move(opener)) {}

TCashDrawer::~TCashDrawer() { SetActive(false); }

void TCashDrawer::SetPort(const QString& port)
{
    if (port == port_) return;
    SetActive(false);
    port_ = port;
}

void TCashDrawer::SetActive(bool on)
{
    if (on == Active()) return;
    if (on) {
        link_ = opener_(port_);
        return;
    }
    link_->Close();
    link_.reset();
}

bool TCashDrawer::IsOpen()
{
    SetActive(true);
    return link_->DataSetReady();
}

void TCashDrawer::Open()
{
    SetActive(true);
    link_->Write(ParseCommand(Command));
}

QByteArray TCashDrawer::ParseCommand(const QString& command)
{
    QString text = command;
    if (const auto bar = text.indexOf(u'|'); bar >= 0) text.truncate(bar);
    QByteArray out;
    for (const QString& raw : text.split(u',')) {
        const QString token = raw.trimmed();
        if (token.isEmpty()) continue;
        bool ok = false;
        const int value = token.startsWith(u'#') ? token.mid(1).toInt(&ok) : -1;
        if (ok && value >= 0 && value <= 255) out.append(char(value));
        else out.append(token.toLatin1());
    }
    return out;
}

} // namespace devices
