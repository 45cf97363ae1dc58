#pragma once
// The thermal receipt printer maker's library, as the screens call it: one process-wide printer
// with one open port. Every call answers 1 on success and 0 on failure, and LastError() tells why.
// Output is ESC/POS on the port; text goes out in code page 850.

#include "platform/devices/Ports.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace devices {

// Model numbers the screens configure.
enum TMp2032Model {
    mpMP2500 = 0,
    mpMP20 = 1,
    mpMP4000 = 5,
    mpMP4200 = 7,
};

class TMp2032 {
public:
    explicit TMp2032(TPortOpener opener = DefaultPortOpener());
    ~TMp2032();
    TMp2032(const TMp2032&) = delete;
    TMp2032& operator=(const TMp2032&) = delete;

    int ConfiguraModeloImpressora(int model);
    int IniciaPorta(const QString& port);
    int FechaPorta();
    // Sends the first `length` bytes of `command` unchanged.
    int ComandoTX(const QByteArray& command, int length);
    int BematechTX(const QString& text);
    // letter: 1 condensed, 2 normal, 3 elite; the other arguments are 0/1 flags. Italics have
    // no ESC/POS mode and are ignored.
    int FormataTX(const QString& text, int letter, int italic, int underline, int expanded, int emphasized);
    // mode 0 full cut, 1 partial cut.
    int AcionaGuilhotina(int mode);
    int HabilitaEsperaImpressao(int on);
    // A picture file (a Windows path is mapped into the data root) as a raster image; alignment 0
    // left, 1 centre, 2 right. A file that is missing or no picture answers 0.
    int ImprimeBitmap(const QString& file, int alignment);
    // Settings of the next bar codes: height in dots, module width (1-6), caption position (0 none,
    // 1 above, 2 below, 3 both), caption font (0 or 1), left margin in dots.
    int ConfiguraCodigoBarras(int height, int width, int captionPosition, int font, int margin);
    // A Codabar symbol with the settings above (start and stop 'A' added when the code has none).
    int ImprimeCodigoBarrasCODABAR(const QString& code);

    int Model() const { return model_; }
    bool PortOpen() const { return port_ != nullptr; }
    QString LastError() const { return lastError_; }
    void SetPortOpener(TPortOpener opener);

private:
    int Send(const QByteArray& bytes);

    TPortOpener opener_;
    std::unique_ptr<TDevicePort> port_;
    int model_ = mpMP2500;
    QByteArray barcodeSettings_;
    QString lastError_;
};

// The library's single instance.
TMp2032& MP2032();

int ConfiguraModeloImpressora(int model);
int IniciaPorta(const QString& port);
int FechaPorta();
int ComandoTX(const QByteArray& command, int length);
int BematechTX(const QString& text);
int FormataTX(const QString& text, int letter, int italic, int underline, int expanded, int emphasized);
int AcionaGuilhotina(int mode);
int HabilitaEsperaImpressao(int on);
int ImprimeBitmap(const QString& file, int alignment);
int ConfiguraCodigoBarras(int height, int width, int captionPosition, int font, int margin);
int ImprimeCodigoBarrasCODABAR(const QString& code);

} // namespace devices
