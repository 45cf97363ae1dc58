#pragma once
// Colours, fonts and the drawing surface handed to owner-drawn controls.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

class QWidget;
class QPainter;

// TColor keeps the Windows layout: $00BBGGRR. Negative values are system colours.
using TColor = int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// System colours (Windows COLOR_* index with the high bit set).
constexpr TColor clScrollBar = int32_t(0x80000000u | 0);
constexpr TColor clBackground = int32_t(0x80000000u | 1);
constexpr TColor clActiveCaption = int32_t(0x80000000u | 2);
constexpr TColor clInactiveCaption = int32_t(0x80000000u | 3);
constexpr TColor clMenu = int32_t(0x80000000u | 4);
constexpr TColor clWindow = int32_t(0x80000000u | 5);
constexpr TColor clWindowFrame = int32_t(0x80000000u | 6);
constexpr TColor clMenuText = int32_t(0x80000000u | 7);
constexpr TColor clWindowText = int32_t(0x80000000u | 8);
constexpr TColor clCaptionText = int32_t(0x80000000u | 9);
constexpr TColor clHighlight = int32_t(0x80000000u | 13);
constexpr TColor clHighlightText = int32_t(0x80000000u | 14);
constexpr TColor clBtnFace = int32_t(0x80000000u | 15);
constexpr TColor clBtnShadow = int32_t(0x80000000u | 16);
constexpr TColor clGrayText = int32_t(0x80000000u | 17);
constexpr TColor clBtnText = int32_t(0x80000000u | 18);
constexpr TColor clBtnHighlight = int32_t(0x80000000u | 20);
constexpr TColor clInfoText = int32_t(0x80000000u | 23);
constexpr TColor clInfoBk = int32_t(0x80000000u | 24);

QColor ColorToQColor(TColor color);
TColor QColorToColor(const QColor& color);
// The plain BGR value of a colour (system colours resolved).
int32_t ColorToRGB(TColor color);
TColor RGB(int red, int green, int blue);

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = int;

// A view of a widget's font and text colour; changes apply to the widget at once.
class TFont {
public:
    explicit TFont(QWidget* widget) : widget_(widget) {}
    QString Name() const;
    void SetName(const QString& name);
    int Size() const;
    void SetSize(int points);
    TColor Color() const;
    void SetColor(TColor color);
    TFontStyles Style() const;
    void SetStyle(TFontStyles style);
    bool Bold() const { return Style() & fsBold; }
    void SetBold(bool on) { SetStyle(on ? (Style() | fsBold) : (Style() & ~fsBold)); }

private:
    QWidget* widget_;
};

using TRect = QRect;
TRect Rect(int left, int top, int right, int bottom);

// Drawing surface valid while an owner-draw or paint event runs.
class TCanvas {
public:
    TCanvas();
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    QPainter* Painter() const { return painter_; }
    void Begin(QPainter* painter); // used by the controls around their paint events
    void End();

    struct TBrushRef {
        TCanvas* canvas;
        TColor Color() const { return canvas->brushColor_; }
        void SetColor(TColor c) { canvas->brushColor_ = c; }
    };
    struct TPenRef {
        TCanvas* canvas;
        TColor Color() const { return canvas->penColor_; }
        void SetColor(TColor c) { canvas->penColor_ = c; }
        int Width() const { return canvas->penWidth_; }
        void SetWidth(int w) { canvas->penWidth_ = w; }
    };
    struct TFontRef {
        TCanvas* canvas;
        TColor Color() const { return canvas->fontColor_; }
        void SetColor(TColor c) { canvas->fontColor_ = c; }
        int Size() const { return canvas->font_.pointSize(); }
        void SetSize(int s) { canvas->font_.setPointSize(s); }
        QString Name() const { return canvas->font_.family(); }
        void SetName(const QString& n); // through the font table (Fonts.h)
        TFontStyles Style() const;
        void SetStyle(TFontStyles style);
        // As TFont's: bold on or off, the other styles kept.
        bool Bold() const { return Style() & fsBold; }
        void SetBold(bool on) { SetStyle(on ? (Style() | fsBold) : (Style() & ~fsBold)); }
    };
    TBrushRef Brush() { return {this}; }
    TPenRef Pen() { return {this}; }
    TFontRef Font() { return {this}; }
    void SetFont(const QFont& font) { font_ = font; }

    void FillRect(const TRect& rect);
    void FrameRect(const TRect& rect);
    void Rectangle(int left, int top, int right, int bottom);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void TextOut(int x, int y, const QString& text);
    void TextRect(const TRect& rect, int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    void Draw(int x, int y, const QImage& image);

private:
    QPainter* painter_ = nullptr;
    TColor brushColor_ = clWhite;
    TColor penColor_ = clBlack;
    int penWidth_ = 1;
    TColor fontColor_ = clBlack;
    QFont font_;
    QPoint pen_;
};

// Pictures of one size kept by index and drawn onto a canvas by owner-drawn controls.
class TImageList {
public:
    explicit TImageList(int width = 16, int height = 16) : width_(width), height_(height) {}
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return int(images_.size()); }
    // Adds the picture, scaled to the list's size; returns its index.
    int Add(const QImage& image);
    // Picture index as added (scaled); a null image out of range.
    QImage Image(int index) const { return index >= 0 && index < Count() ? images_[size_t(index)] : QImage(); }
    // Draws picture index with its top left corner at x, y; an index out of range draws nothing.
    void Draw(TCanvas* canvas, int x, int y, int index) const;

private:
    int width_, height_;
    std::vector<QImage> images_;
};
