#include "pos/cadVendaMercadoLista.h"

#include "platform/vcl/Graphics.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

TPosItemList::TPosItemList(QWidget* parent) : TControlOf<QAbstractScrollArea>(parent)
{
    tops_.push_back(0);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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

void TPosItemList::ScrollToEnd() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

void TPosItemList::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    UpdateRange();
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
