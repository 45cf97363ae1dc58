#include "pos/cadVendaMercadoLista.h"

#include "platform/vcl/Graphics.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <algorithm>
#include <tuple>

namespace {

// The list's scroll bar paints again only when what it shows changes: on a long list a new line
// moves the slider by less than a pixel. It paints all of its area, so what lies under it is not
// painted with it. A moved slider paints only where it was and where it is: the style fills a
// whole bar's groove on as many threads as it has rows, which costs more than the line itself.
class TListBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange change) override
    {
        const std::tuple<QRect, bool, bool> now = Shown();
        if (now == shown_) return;
        const auto& [was, wasAtStart, wasAtEnd] = shown_;
        const auto& [is, atStart, atEnd] = now;
        if ((change != SliderValueChange && change != SliderRangeChange) || !was.isValid() || !is.isValid())
            return QScrollBar::sliderChange(change);
        // (the style's outline of the slider may reach a pixel past its rectangle)
        update(was.united(is).adjusted(0, -2, 0, 2));
        // An arrow looks disabled while its end is reached.
        if (wasAtStart != atStart) update(Part(QStyle::SC_ScrollBarSubLine));
        if (wasAtEnd != atEnd) update(Part(QStyle::SC_ScrollBarAddLine));
    }
    void paintEvent(QPaintEvent* e) override
    {
        shown_ = Shown();
        QScrollBar::paintEvent(e);
    }

private:
    QRect Part(QStyle::SubControl part) const
    {
        QStyleOptionSlider o;
        initStyleOption(&o);
        return style()->subControlRect(QStyle::CC_ScrollBar, &o, part, this);
    }
    // The slider's place and whether either end is reached (the arrows' look).
    std::tuple<QRect, bool, bool> Shown() const
    {
        return {Part(QStyle::SC_ScrollBarSlider), value() == minimum(), value() == maximum()};
    }
    std::tuple<QRect, bool, bool> shown_;
};

} // namespace

TPosItemList::TPosItemList(QWidget* parent) : TControlOf<QAbstractScrollArea>(parent)
{
    tops_.push_back(0);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new TListBar(Qt::Vertical, this));
    verticalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

namespace {
// Sizes of 18 and more are always bold; a smaller bold size has a font of its own.
int FontKey(int size, bool bold) { return bold && size < 18 ? -size : size; }
} // namespace

const QFont& TPosItemList::FontFor(int size, bool bold)
{
    const int key = FontKey(size, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    QFont f = font();
    f.setPointSize(size);
    f.setBold(size >= 18 || bold);
    heights_[key] = QFontMetrics(f).height();
    return fonts_.emplace(key, f).first->second;
}

void TPosItemList::Append(const QList<cadVendaMercadoRules::TListLine>& lines)
{
    if (lines.isEmpty()) return;
    const int firstNew = int(lines_.size());
    for (const auto& l : lines) {
        FontFor(l.Size, l.Bold);
        lines_ << l;
        tops_.push_back(tops_.back() + heights_[FontKey(l.Size, l.Bold)]);
    }
    UpdateRange();
    // Only the new lines' area needs painting.
    const int y = tops_[firstNew] - verticalScrollBar()->value();
    viewport()->update(0, y, viewport()->width(), tops_.back() - tops_[firstNew]);
}

void TPosItemList::Clear()
{
    if (lines_.isEmpty()) return;
    lines_.clear();
    tops_.assign(1, 0);
    UpdateRange();
    viewport()->update();
}

void TPosItemList::UpdateRange()
{
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, tops_.back() - viewport()->height()));
}

void TPosItemList::ScrollToEnd()
{
    // Once, before the next paint: lines stored one after another between two paints move the
    // pixels once.
    if (scrollPending_) return;
    scrollPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            scrollPending_ = false;
            verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        },
        Qt::QueuedConnection);
}

void TPosItemList::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    UpdateRange();
}

void TPosItemList::scrollContentsBy(int dx, int dy)
{
    // An area still to be painted moves with the pixels: lines just appended are painted where
    // they land.
    viewport()->scroll(dx, dy);
}

void TPosItemList::paintEvent(QPaintEvent* e)
{
    QPainter p(viewport());
    const int offset = verticalScrollBar()->value();
    const QRect area = e->rect();
    // The first line that reaches into the area, by its top.
    auto it = std::upper_bound(tops_.begin(), tops_.end(), area.top() + offset);
    int i = std::max(0, int(it - tops_.begin()) - 1);
    const int width = viewport()->width() - 4;
    for (; i < lines_.size() && tops_[i] - offset <= area.bottom(); ++i) {
        const auto& l = lines_[i];
        p.setFont(FontFor(l.Size, l.Bold));
        p.setPen(ColorToQColor(l.Color));
        const int h = heights_[FontKey(l.Size, l.Bold)];
        const QString text = p.fontMetrics().elidedText(l.Text, Qt::ElideRight, width);
        p.drawText(QRect(2, tops_[i] - offset, width, h), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

QString TPosItemList::Dump() const
{
    QString out;
    for (const auto& l : lines_)
        out += QStringLiteral("%1%2|%3|%4\n")
                   .arg(l.Size)
                   .arg(l.Bold ? QStringLiteral("b") : QString(), ColorToQColor(l.Color).name(), l.Text);
    return out;
}
