#pragma once
// ESC/POS byte sequences and the code page receipt printers print in.

#include <QByteArray>
#include <QString>

namespace devices::escpos {

// Text in code page 850; characters outside it become '?'.
QByteArray ToCp850(const QString& text);
QString FromCp850(const QByteArray& bytes);

// ESC p m t1 t2: a pulse on drawer pin m (0 or 1), on for t1 x 2 ms, off for t2 x 2 ms.
QByteArray DrawerPulse(int pin, int onTime, int offTime);

// GS V m: full (m = 0) or partial (m = 1) cut.
QByteArray Cut(bool partial);

QByteArray Initialize();   // ESC @

// ESC ! n print modes.
enum TPrintMode : unsigned char {
    pmFontB = 0x01,
    pmEmphasized = 0x08,
    pmDoubleHeight = 0x10,
    pmDoubleWidth = 0x20,
    pmUnderline = 0x80,
};
QByteArray SelectPrintMode(unsigned char modes);

}  // namespace devices::escpos
