/*
 * Gives the whole application its look and measures captions against it. Apply loads the fonts
 * before it names one, then installs the style, the palette built from that style and the default
 * font. While a focused control is painted, the style tells the Fusion style beneath that the
 * focus came by keyboard, and it draws its own two-pixel frame on top. TextNeed measures a caption
 * with the widget's own font and style, and FitText enlarges the widget by what is lacking.
 */
#include "platform/vcl/Look.h"

#include "platform/vcl/Fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace look {

namespace {

// Fusion draws its focus frames only after a focus change by keyboard; here the focused control
// always shows one, and a thicker one, whatever moved the focus there (code, Enter as Tab, a
// dialog giving it back).
class TLookStyle : public QProxyStyle {
public:
    TLookStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const override
    {
        if (pe == PE_FrameFocusRect) {
            if (qobject_cast<const QPushButton*>(w)) return; // buttons get theirs in drawControl
            DrawFocusFrame(opt->rect.adjusted(0, 0, -1, -1), opt, p);
            return;
        }
        // The option passes through WithFocusFlag, so the base sees a focused control as focused
        // by keyboard. The frame of a line edit is then painted over the base's own, which is why
        // it comes second.
        WithFocusFlag(opt, [&] { QProxyStyle::drawPrimitive(pe, opt, p, w); });
        if (pe == PE_FrameLineEdit && (opt->state & State_HasFocus) && (opt->state & State_Enabled))
            DrawFocusFrame(opt->rect.adjusted(0, 0, -1, -1), opt, p);
    }

    void drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const override
    {
        WithFocusFlag(opt, [&] { QProxyStyle::drawControl(ce, opt, p, w); });
        // The ring lies two pixels inside the button: for 75 by 25 pixels it covers 71 by 21,
        // starting at 2, 2.
        if (ce == CE_PushButton && (opt->state & State_HasFocus))
            DrawFocusFrame(opt->rect.adjusted(2, 2, -3, -3), opt, p);
    }

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w) const override
    {
        WithFocusFlag(opt, [&] { QProxyStyle::drawComplexControl(cc, opt, p, w); });
    }

    // The check and radio marks of Windows: 13 pixels and a 4-pixel gap before the caption, so a
    // caption gets the room the form gave it.
    int pixelMetric(PixelMetric m, const QStyleOption* opt, const QWidget* w) const override
    {
        switch (m) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight: return 13;
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing: return 4;
        default: return QProxyStyle::pixelMetric(m, opt, w);
        }
    }

    // A password field masks with its own password character, as VCL does.
    int styleHint(StyleHint hint, const QStyleOption* opt, const QWidget* w, QStyleHintReturn* ret) const override
    {
        // TEdit::SetPasswordChar stores this property; when it is missing or empty, the base
        // style's mask character is used.
        if (hint == SH_LineEdit_PasswordCharacter && w) {
            const QString mask = w->property("vclPasswordChar").toString();
            if (!mask.isEmpty()) return mask.at(0).unicode();
        }
        return QProxyStyle::styleHint(hint, opt, w, ret);
    }

private:
    template <class F> static void WithFocusFlag(const QStyleOption* opt, F draw)
    {
        if (!(opt->state & State_HasFocus)) {
            draw();
            return;
        }
        // The option is the caller's own temporary; its state is put back right after.
        auto* o = const_cast<QStyleOption*>(opt);
        const State saved = o->state;
        o->state |= State_KeyboardFocusChange;
        draw();
        o->state = saved;
    }

    static void DrawFocusFrame(const QRect& r, const QStyleOption* opt, QPainter* p)
    {
        p->save();
        p->setRenderHint(QPainter::Antialiasing, false);
        QPen pen(opt->palette.color(QPalette::Active, QPalette::Highlight), 2);
        pen.setJoinStyle(Qt::MiterJoin);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        // A two-pixel pen straddles its path, so the path starts one pixel in: a 100 by 23 control
        // arrives here as 99 by 22, is drawn as 98 by 21, and the stroke fills exactly the outer
        // 100 by 23.
        p->drawRect(r.adjusted(1, 1, 0, 0));
        p->restore();
    }
};

QPalette LookPalette(const QStyle& style)
{
    QPalette pal = style.standardPalette();
    // Disabled texts keep a contrast of about 5:1 on their greyed background.
    const QColor disabledText(0x5f, 0x5f, 0x5f);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, disabledText);
    // Grey 0x5f gives about 5.6:1 on this field background and about 5:1 on the button colour
    // below; lighter text or darker backgrounds would bring that down.
    pal.setColor(QPalette::Disabled, QPalette::Base, QColor(0xf0, 0xf0, 0xf0));
    pal.setColor(QPalette::Disabled, QPalette::Button, QColor(0xe3, 0xe3, 0xe3));
    pal.setColor(QPalette::Disabled, QPalette::Light, QColor(0xf6, 0xf6, 0xf6));
    const QColor highlight(0x00, 0x66, 0xcc);
    pal.setColor(QPalette::Active, QPalette::Highlight, highlight);
    pal.setColor(QPalette::Inactive, QPalette::Highlight, highlight);
    pal.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x9a, 0x9a, 0x9a));
    return pal;
}

QString VisibleText(const QString& caption)
{
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        // An ampersand gives way to the character after it: "&Sim" becomes "Sim" and "A && B"
        // becomes "A & B". One at the very end stays, having nothing to mark.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

} // namespace

// The forms were laid out in Tahoma 8.
QString FontFamily() { return fonts::Family(QStringLiteral("Tahoma")); }
int FontPointSize() { return 8; }

void Apply(QApplication& app)
{
    fonts::Load();
    auto* style = new TLookStyle;
    app.setStyle(style); // the application owns it
    app.setPalette(LookPalette(*style));
    QFont font(FontFamily(), FontPointSize());
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
}

QSize TextNeed(const QWidget* w)
{
    if (!w) return {};
    const QFontMetrics fm = w->fontMetrics();
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText || !l->pixmap().isNull() ||
            (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
            return {};
        // A wrapped label answers its present width and the height that width needs; FitText turns
        // such labels away before asking.
        if (l->wordWrap()) return {l->width(), l->heightForWidth(l->width())};
        return l->sizeHint();
    }
    auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b || b->text().isEmpty()) return {};
    const QString text = VisibleText(b->text());
    // Slanted or overhanging glyphs can paint wider than their advance, so the larger of the two
    // measures counts.
    const int advance = std::max(fm.horizontalAdvance(text), fm.boundingRect(text).width());
    if (qobject_cast<const QPushButton*>(w)) {
        // Text between the button's frame and its focus frame, a picture before it.
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        // An advance of 40 with a 16-pixel icon needs 40 + 20 + 8 = 68 pixels across.
        return {advance + icon + 8, fm.height() + 2};
    }
    const bool radio = qobject_cast<const QRadioButton*>(w) != nullptr;
    if (!radio && !qobject_cast<const QCheckBox*>(w)) return {};
    // The caption starts where the style puts it, after the mark and its gap.
    QStyleOptionButton opt;
    opt.initFrom(w);
    opt.text = b->text();
    // Just the left edge of the contents is read from this, so the rectangle has to be amply wider
    // than the text, not exact.
    opt.rect = QRect(0, 0, advance + 100, w->height());
    const int left = w->style()
                         ->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, w)
                         .left();
    const int mark =
        w->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, &opt, w);
    return {left + advance, std::max(fm.height(), mark)};
}

void FitText(QWidget* w)
{
    if (!w) return;
    if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap()) return;
    const QSize need = TextNeed(w);
    if (need.isEmpty()) return;
    QRect g = w->geometry();
    const int dw = need.width() - g.width();
    const int dh = need.height() - g.height();
    if (dw <= 0 && dh <= 0) return;
    // The edge the text is aligned to stays put. With 15 pixels lacking, a right-aligned label
    // moves its left edge 15 to the left, a centred one takes 7 on the left and 8 on the right,
    // and the rest widen to the right.
    if (dw > 0) {
        Qt::Alignment a = Qt::AlignLeft;
        if (auto* l = qobject_cast<QLabel*>(w)) a = l->alignment();
        if (a & Qt::AlignRight) g.setLeft(g.left() - dw);
        else if (a & Qt::AlignHCenter) g.adjust(-dw / 2, 0, dw - dw / 2, 0);
        else g.setWidth(need.width());
    }
    if (dh > 0) g.setHeight(need.height());
    w->setGeometry(g);
}

QIcon PadlockIcon()
{
    // Drawn on the first call and shared afterwards; a pixmap needs the application object, so
    // that call must come after it exists.
    static const QIcon icon = [] {
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(90, 90, 90), 2));
        g.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is the upper half. The sides
        // reach down to 8 and the body, starting at 7.5, is painted over their ends.
        g.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16); // the shackle
        g.drawLine(QPointF(4.5, 6), QPointF(4.5, 8));
        g.drawLine(QPointF(11.5, 6), QPointF(11.5, 8));
        g.setPen(QPen(QColor(120, 90, 20), 1));
        g.setBrush(QColor(214, 170, 40));
        g.drawRoundedRect(QRectF(2.5, 7.5, 11, 7.5), 1.5, 1.5); // the body
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(70, 50, 10));
        g.drawEllipse(QPointF(8, 11), 1.3, 1.3); // the keyhole
        return QIcon(p);
    }();
    return icon;
}

} // namespace look
