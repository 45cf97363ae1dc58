#pragma once
// The card table's look, shared by its screen and dialogs: bold Tahoma at the design's pixel
// heights, and the colours of the screen.

#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

namespace cadPontinhoLook {

inline const TColor kScreen = RGB(187, 208, 247);
inline const TColor kButton = RGB(102, 179, 255);
inline const TColor kButtonFocused = RGB(0, 117, 234);

inline void Bold(TControl* c, int pixels)
{
    c->Font().SetName(QStringLiteral("Tahoma"));
    c->Font().SetSize(pixels * 3 / 4); // pixels at 96 dpi
    c->Font().SetBold(true);
}

} // namespace cadPontinhoLook
