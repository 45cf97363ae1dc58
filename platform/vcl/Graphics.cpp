/*
 * Translates between TColor values and Qt colours, and draws text, shapes and pictures through a
 * QPainter that the caller lends to a canvas. Font views write straight to their widget, while a
 * canvas keeps its own colours, font and pen position and applies them as each drawing call runs.
 * Drawing has to happen between Begin and End; without a painter the drawing calls paint nothing.
 * Image lists draw through the same canvas.
 */
#include "platform/vcl/Graphics.h"

#include "platform/vcl/Fonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace {

// Takes the low byte of a system colour and looks it up in the application palette, read afresh on
// each call so a palette change shows at the next paint. Indexes without a case, such as 2
// (clActiveCaption), get the window colour.
QColor SystemColor(int index)
{
    const QPalette pal = QApplication::palette();
    switch (index) {
    case 5: return pal.color(QPalette::Base);
    case 8: return pal.color(QPalette::Text);
    case 13: return pal.color(QPalette::Highlight);
    case 14: return pal.color(QPalette::HighlightedText);
    case 15: return pal.color(QPalette::Button);
    case 16: return pal.color(QPalette::Dark);
    case 17: return pal.color(QPalette::Disabled, QPalette::Text);
    case 18: return pal.color(QPalette::ButtonText);
    case 20: return pal.color(QPalette::Light);
    case 23: return pal.color(QPalette::ToolTipText);
    case 24: return pal.color(QPalette::ToolTipBase);
    case 4: return pal.color(QPalette::Window);
    case 7: return pal.color(QPalette::WindowText);
    default: return pal.color(QPalette::Window);
    }
}

} // namespace

QColor ColorToQColor(TColor color)
{
    // These two are positive, so they must be caught before the channels are split: clNone would
    // otherwise come out as white and clDefault as black.
    if (color == clNone || color == clDefault) return QColor();
    // Example: clBtnShadow is 0x80000010, which is negative; its low byte is 16, the palette's
    // Dark colour.
    if (color < 0) return SystemColor(color & 0xFF);
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor QColorToColor(const QColor& c)
{
    if (!c.isValid()) return clNone;
    return RGB(c.red(), c.green(), c.blue());
}

int32_t ColorToRGB(TColor color)
{
    // Masking drops the bits above the three channels, so clNone gives 0xFFFFFF and clDefault
    // gives 0 here.
    if (color >= 0) return color & 0xFFFFFF;
    return QColorToColor(ColorToQColor(color));
}

// Red sits in the lowest byte: RGB(255, 128, 0) is 0x0080FF. Each channel is cut to eight bits
// rather than clamped, so 256 becomes 0.
TColor RGB(int red, int green, int blue) { return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16); }

// Right and bottom are exclusive, but QRect stores inclusive corners, hence the -1. Rect(0, 0, 10,
// 5) is 10 wide and 5 high.
TRect Rect(int left, int top, int right, int bottom) { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }

static TFontStyles StyleOf(const QFont& f)
{
    TFontStyles s = 0;
    if (f.bold()) s |= fsBold;
    if (f.italic()) s |= fsItalic;
    if (f.underline()) s |= fsUnderline;
    if (f.strikeOut()) s |= fsStrikeOut;
    return s;
}

static void ApplyStyle(QFont& f, TFontStyles s)
{
    f.setBold(s & fsBold);
    f.setItalic(s & fsItalic);
    f.setUnderline(s & fsUnderline);
    f.setStrikeOut(s & fsStrikeOut);
}

QString TFont::Name() const { return widget_->font().family(); }

void TFont::SetName(const QString& name)
{
    // The setters change a copy and hand it back with setFont, since that call is what makes the
    // widget take up the new font.
    QFont f = widget_->font();
    f.setFamily(fonts::Family(name));
    widget_->setFont(f);
}

// Qt reports -1 when the font's size was set in pixels.
int TFont::Size() const { return widget_->font().pointSize(); }

void TFont::SetSize(int points)
{
    QFont f = widget_->font();
    f.setPointSize(points);
    widget_->setFont(f);
}

TColor TFont::Color() const { return QColorToColor(widget_->palette().color(widget_->foregroundRole())); }

void TFont::SetColor(TColor color)
{
    QPalette pal = widget_->palette();
    const QColor c = ColorToQColor(color);
    // Widgets differ in the palette role they draw text with, so all three text roles get the
    // colour; Color() reads back the one the widget names as its foreground.
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    pal.setColor(QPalette::ButtonText, c);
    widget_->setPalette(pal);
}

TFontStyles TFont::Style() const { return StyleOf(widget_->font()); }

void TFont::SetStyle(TFontStyles style)
{
    QFont f = widget_->font();
    ApplyStyle(f, style);
    widget_->setFont(f);
}

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

void TCanvas::Begin(QPainter* painter)
{
    painter_ = painter;
    // Starts from the painter's font. Colours, pen width and pen position carry over from the
    // previous painting, so a caller that needs given values sets them after Begin.
    if (painter) font_ = painter->font();
}

void TCanvas::End() { painter_ = nullptr; }

TFontStyles TCanvas::TFontRef::Style() const { return StyleOf(canvas->font_); }
void TCanvas::TFontRef::SetStyle(TFontStyles style) { ApplyStyle(canvas->font_, style); }
void TCanvas::TFontRef::SetName(const QString& n) { canvas->font_.setFamily(fonts::Family(n)); }

void TCanvas::FillRect(const TRect& rect)
{
    if (painter_) painter_->fillRect(rect, ColorToQColor(brushColor_));
}

void TCanvas::Draw(int x, int y, const QImage& image)
{
    if (painter_ && !image.isNull()) painter_->drawImage(QPoint(x, y), image);
}

int TImageList::Add(const QImage& image)
{
    // Every picture is stretched to the list's size without keeping its proportions: 32x16 in a
    // 16x16 list is squeezed to half its width. A null image still takes an index, and drawing it
    // does nothing.
    images_.push_back(image.size() == QSize(width_, height_)
                          ? image
                          : image.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return Count() - 1;
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index) const
{
    if (canvas && index >= 0 && index < Count()) canvas->Draw(x, y, images_[size_t(index)]);
}

void TCanvas::FrameRect(const TRect& rect)
{
    if (!painter_) return;
    painter_->save();
    painter_->setPen(QPen(ColorToQColor(brushColor_), 1));
    painter_->setBrush(Qt::NoBrush);
    // A one pixel outline in Qt falls one pixel beyond the rectangle's right and bottom, so both
    // are pulled in to keep the frame inside rect. The frame takes the brush colour, not the
    // pen's.
    painter_->drawRect(rect.adjusted(0, 0, -1, -1));
    painter_->restore();
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    if (!painter_) return;
    painter_->save();
    painter_->setPen(QPen(ColorToQColor(penColor_), penWidth_));
    painter_->setBrush(ColorToQColor(brushColor_));
    painter_->drawRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    painter_->restore();
}

void TCanvas::MoveTo(int x, int y) { pen_ = QPoint(x, y); }

void TCanvas::LineTo(int x, int y)
{
    if (painter_) {
        painter_->save();
        painter_->setPen(QPen(ColorToQColor(penColor_), penWidth_));
        painter_->drawLine(pen_, QPoint(x, y));
        painter_->restore();
    }
    // The position moves even without a painter, so a chain of LineTo calls continues from the
    // right point.
    pen_ = QPoint(x, y);
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    if (!painter_) return;
    QFontMetrics fm(font_);
    // The clip box is the measured text plus one pixel of width, so TextRect can do the drawing.
    TextRect(QRect(x, y, fm.horizontalAdvance(text) + 1, fm.height()), x, y, text);
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const QString& text)
{
    if (!painter_) return;
    painter_->save();
    painter_->setClipRect(rect);
    painter_->setFont(font_);
    painter_->setPen(ColorToQColor(fontColor_));
    QFontMetrics fm(font_);
    // Callers give the top of the text while drawText wants the baseline: with y 4 and an ascent
    // of 12 the baseline is 16. The clip set above ends with restore.
    painter_->drawText(QPoint(x, y + fm.ascent()), text);
    painter_->restore();
}

int TCanvas::TextWidth(const QString& text) const { return QFontMetrics(font_).horizontalAdvance(text); }
int TCanvas::TextHeight(const QString&) const { return QFontMetrics(font_).height(); }
