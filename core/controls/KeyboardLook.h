#pragma once
// The look the two on-screen keyboards share: dark keys with white bold captions on a dark
// form framed by a 4-pixel outline.

#include "platform/vcl/Graphics.h"

#include <QString>

class QWidget;
class TCanvas;
class TSpeedButton;

namespace KeyboardLook {

inline constexpr TColor FormColor = 0x403020;
inline constexpr TColor KeyColor = 0x6B4A2A;
inline constexpr TColor OutlineColor = 0x000000;

// Tahoma (through the font table), at a size in pixels.
void SetFont(QWidget* widget, int pixels, bool bold);
TSpeedButton* Key(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                  int height);
void PaintOutline(TCanvas& canvas, int width, int height);

} // namespace KeyboardLook
