#include "core/controls/KeyboardLook.h"

#include "core/controls/TFlatEditUnit.h"
#include "platform/vcl/Fonts.h"
#include "platform/vcl/StdCtrls.h"

namespace KeyboardLook {

void SetFont(QWidget* widget, int pixels, bool bold)
{
    QFont f = widget->font();
    f.setFamily(fonts::Family(QString::fromLatin1(TFlatEditUnit::FontName)));
    f.setPixelSize(pixels);
    f.setBold(bold);
    widget->setFont(f);
}

TSpeedButton* Key(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                  int height)
{
    auto* k = new TSpeedButton(parent);
    k->SetName(name);
    k->SetCaption(caption);
    k->SetBounds(left, top, width, height);
    k->SetColor(KeyColor);
    k->Font().SetColor(clWhite);
    SetFont(k, 15, true);
    return k;
}

void PaintOutline(TCanvas& canvas, int width, int height)
{
    constexpr int w = 4;
    canvas.Brush().SetColor(OutlineColor);
    canvas.FillRect(Rect(0, 0, width, w));
    canvas.FillRect(Rect(0, height - w, width, height));
    canvas.FillRect(Rect(0, 0, w, height));
    canvas.FillRect(Rect(width - w, 0, width, height));
}

} // namespace KeyboardLook
