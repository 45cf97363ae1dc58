#pragma once
// The one look of every screen: a Qt style whose focus frame always shows, a palette whose
// disabled texts stay readable, and the default font. Set once per application.

#include <QString>

class QApplication;
class QWidget;

namespace look {

// The family and point size of the default font (the face standing for Tahoma, see Fonts.h).
QString FontFamily();
int FontPointSize();

// Installs the style, the palette and the default font on the application.
void Apply(QApplication& app);

// Grows the widget so that its text fits, never shrinking it: labels, buttons, check and
// radio boxes whose bounds were given for narrower fonts keep their whole caption.
void FitText(QWidget* widget);

}  // namespace look
