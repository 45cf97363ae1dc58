#pragma once
// ESC/POS byte sequences and the code page receipt printers print in.

#include <QByteArray>
#include <QString>

class QImage;

namespace devices::escpos {

// Text in code page 850; characters outside it become '?'.
QByteArray ToCp850(const QString& text);
QString FromCp850(const QByteArray& bytes);

// ESC p m t1 t2: a pulse on drawer pin m (0 or 1), on for t1 x 2 ms, off for t2 x 2 ms.
QByteArray DrawerPulse(int pin, int onTime, int offTime);

// GS V m: full (m = 0) or partial (m = 1) cut.
QByteArray Cut(bool partial);

QByteArray Initialize(); // ESC @

// ESC ! n print modes.
enum TPrintMode : unsigned char {
    pmFontB = 0x01,
    pmEmphasized = 0x08,
    pmDoubleHeight = 0x10,
    pmDoubleWidth = 0x20,
    pmUnderline = 0x80,
};
QByteArray SelectPrintMode(unsigned char modes);

// ESC t 2: characters in code page 850 from now on.
QByteArray SelectCodePage850();

// ESC a n: 0 left, 1 centre, 2 right (other values are taken as left).
QByteArray Justify(int alignment);

// GS v 0: the picture as a black-and-white raster image, one dot per pixel (dark pixels print:
// luminance below half, transparent pixels do not), at most maxWidth dots wide (a wider picture is
// scaled down keeping its proportions). Empty for a null picture.
QByteArray RasterImage(const QImage& image, int maxWidth = 576);

// Bar code settings: GS h height (1-255 dots), GS w module width (1-6), GS H caption position
// (0 none, 1 above, 2 below, 3 both), GS f caption font (0 A, 1 B), GS L left margin in dots.
QByteArray BarcodeSettings(int height, int width, int captionPosition, int font, int margin);

// True when the text can be a Codabar symbol: digits and - $ : / . +, optionally between start and
// stop characters A to D (both or neither).
bool IsCodabar(const QString& code);
// GS k 71 n d1..dn: a Codabar symbol; start and stop 'A' are added when the code has none. Empty
// when IsCodabar refuses the code.
QByteArray Codabar(const QString& code);

} // namespace devices::escpos
