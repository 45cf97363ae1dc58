#pragma once
// The one look of every screen: a Qt style whose focus frame always shows, a palette whose
// disabled texts stay readable, and the default font. Set once per application.

#include <QString>

class QApplication;
class QIcon;
class QSize;
class QWidget;

namespace look {

// The family and point size of the default font (the face standing for Tahoma, see Fonts.h).
QString FontFamily();
int FontPointSize();

// Installs the style, the palette and the default font on the application.
void Apply(QApplication& app);

// The room a label, button, check or radio box needs to draw its whole caption in its own font;
// an empty size for a widget that shows no plain caption of its own (rich text, a picture,
// word wrap, no text).
QSize TextNeed(const QWidget* widget);

// Grows the widget to TextNeed, never shrinking it. Labels grow as VCL's auto-sized labels do;
// with the metric-compatible faces the forms' own bounds fit their captions, so the other
// controls keep them.
void FitText(QWidget* widget);

// The padlock a menu entry shows when the user lacks its right and a supervisor must unlock it;
// drawn, so that it shows on every desktop and in the snapshots.
QIcon PadlockIcon();

} // namespace look
