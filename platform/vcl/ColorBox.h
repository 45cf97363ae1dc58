#pragma once
// The colour box of the 16 standard colours, each listed by its name ("clBlack" ... "clWhite").

#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

// The name of one of the 16 standard colours; empty for any other colour.
QString ColorToIdent(TColor color);
// The colour of a standard name; false (and color unchanged) for an unknown name.
bool IdentToColor(const QString& ident, TColor& color);

class TColorBox : public TComboBox {
public:
    explicit TColorBox(QWidget* parent);
    TColor Selected() const;
    // A colour that is not one of the 16 selects white.
    void SetSelected(TColor color);
};
