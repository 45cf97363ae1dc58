/*
 * Drives one receipt printer through one port and turns each outcome into 1 or 0 with a text for
 * LastError. Printing calls check their arguments, build a complete ESC/POS sequence and hand it
 * to Send, which does the writing. Model and bar code settings are kept in the object and need no
 * open port, whereas printing needs an earlier successful IniciaPorta. The free functions at the
 * end forward to one shared instance, so their callers share its port, settings and last error.
 */
#include "platform/devices/MP2032.h"

#include "platform/devices/EscPos.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QFileInfo>
#include <QImage>

namespace devices {

TMp2032::TMp2032(TPortOpener opener) : opener_(std::move(opener)) {}

TMp2032::~TMp2032() { FechaPorta(); }

void TMp2032::SetPortOpener(TPortOpener opener)
{
    // The open port came from the former opener, so it is closed here; the new opener is first
    // used by the next IniciaPorta.
    FechaPorta();
    opener_ = std::move(opener);
}

int TMp2032::ConfiguraModeloImpressora(int model)
{
    // The number is only recorded, nothing goes to the printer. An unlisted one, such as 3,
    // answers 0 and leaves the former model in place.
    switch (model) {
    case mpMP2500:
    case mpMP20:
    case mpMP4000:
    case mpMP4200:
        model_ = model;
        lastError_.clear();
        return 1;
    default: lastError_ = QStringLiteral("Modelo de impressora %1 não suportado.").arg(model); return 0;
    }
}

int TMp2032::IniciaPorta(const QString& port)
{
    // Closing comes first, so after a failed opening no port is open, not even the previous one.
    FechaPorta();
    try {
        port_ = opener_(port);
    } catch (const rtl::Exception& e) {
        lastError_ = e.Message();
        return 0;
    }
    lastError_.clear();
    return port_ ? 1 : 0;
}

int TMp2032::FechaPorta()
{
    if (port_) {
        port_->Close();
        port_.reset();
    }
    return 1;
}

int TMp2032::Send(const QByteArray& bytes)
{
    // The check for an open port sits here for all printing calls. A failed write answers 0 but
    // leaves the port open, so the caller may send again or close it.
    if (!port_) {
        lastError_ = QStringLiteral("A porta da impressora não está aberta.");
        return 0;
    }
    try {
        port_->Write(bytes);
    } catch (const rtl::Exception& e) {
        lastError_ = e.Message();
        return 0;
    }
    lastError_.clear();
    return 1;
}

int TMp2032::ComandoTX(const QByteArray& command, int length)
{
    // For a command of 5 bytes, length 3 sends the first three and length 6 is refused before
    // anything is sent.
    if (length < 0 || length > command.size()) {
        lastError_ = QStringLiteral("Tamanho do comando inválido.");
        return 0;
    }
    return Send(command.left(length));
}

int TMp2032::BematechTX(const QString& text) { return Send(escpos::ToCp850(text)); }

int TMp2032::FormataTX(const QString& text, int letter, int /*italic*/, int underline, int expanded, int emphasized)
{
    unsigned char modes = 0;
    if (letter == 1) modes |= escpos::pmFontB;
    if (underline) modes |= escpos::pmUnderline;
    if (expanded) modes |= escpos::pmDoubleWidth;
    if (emphasized) modes |= escpos::pmEmphasized;
    // Mode, text and the return to mode 0 travel in one write; without the last part, later plain
    // text would keep this text's style.
    return Send(escpos::SelectPrintMode(modes) + escpos::ToCp850(text) + escpos::SelectPrintMode(0));
}

int TMp2032::AcionaGuilhotina(int mode)
{
    if (mode != 0 && mode != 1) {
        lastError_ = QStringLiteral("Modo de corte %1 inválido.").arg(mode);
        return 0;
    }
    return Send(escpos::Cut(mode == 1));
}

// Writes already return only once the port has taken every byte, so waiting is always on.
int TMp2032::HabilitaEsperaImpressao(int /*on*/) { return 1; }

int TMp2032::ImprimeBitmap(const QString& file, int alignment)
{
    const QString path = win::MapPath(file);
    if (!QFileInfo(path).isFile()) {
        lastError_ = QStringLiteral("Arquivo não encontrado: ") + file;
        return 0;
    }
    const QImage image(path);
    if (image.isNull()) {
        lastError_ = QStringLiteral("O arquivo %1 não é uma imagem.").arg(file);
        return 0;
    }
    // The closing Justify(0) brings the printer back to the left, or the text after a centred
    // picture would be centred too.
    return Send(escpos::Justify(alignment) + escpos::RasterImage(image) + escpos::Justify(0));
}

int TMp2032::ConfiguraCodigoBarras(int height, int width, int captionPosition, int font, int margin)
{
    // Only the bytes are prepared here. They go out in front of each later symbol, so they also
    // hold after the port is closed and reopened.
    barcodeSettings_ = escpos::BarcodeSettings(height, width, captionPosition, font, margin);
    lastError_.clear();
    return 1;
}

int TMp2032::ImprimeCodigoBarrasCODABAR(const QString& code)
{
    const QByteArray symbol = escpos::Codabar(code);
    // An empty symbol is how a code that cannot be encoded shows itself; it is refused before the
    // settings are sent.
    if (symbol.isEmpty()) {
        lastError_ = QStringLiteral("Código \"%1\" inválido para código de barras Codabar.").arg(code);
        return 0;
    }
    return Send(barcodeSettings_ + symbol);
}

TMp2032& MP2032()
{
    // Built on the first call, with the default port opener, and destroyed at program exit, which
    // closes a port still open.
    static TMp2032 instance;
    return instance;
}

int ConfiguraModeloImpressora(int model) { return MP2032().ConfiguraModeloImpressora(model); }
int IniciaPorta(const QString& port) { return MP2032().IniciaPorta(port); }
int FechaPorta() { return MP2032().FechaPorta(); }
int ComandoTX(const QByteArray& command, int length) { return MP2032().ComandoTX(command, length); }
int BematechTX(const QString& text) { return MP2032().BematechTX(text); }
int FormataTX(const QString& text, int letter, int italic, int underline, int expanded, int emphasized)
{
    return MP2032().FormataTX(text, letter, italic, underline, expanded, emphasized);
}
int AcionaGuilhotina(int mode) { return MP2032().AcionaGuilhotina(mode); }
int HabilitaEsperaImpressao(int on) { return MP2032().HabilitaEsperaImpressao(on); }
int ImprimeBitmap(const QString& file, int alignment) { return MP2032().ImprimeBitmap(file, alignment); }
int ConfiguraCodigoBarras(int height, int width, int captionPosition, int font, int margin)
{
    return MP2032().ConfiguraCodigoBarras(height, width, captionPosition, font, margin);
}
int ImprimeCodigoBarrasCODABAR(const QString& code) { return MP2032().ImprimeCodigoBarrasCODABAR(code); }

} // namespace devices
