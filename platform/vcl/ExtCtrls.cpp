/*
 * Builds VCL-style controls on Qt widgets: setters store a property, then repaint, rebuild or
 * restart whatever depends on it. The radio group keeps its texts as the source and recreates its
 * buttons from them, while SetItemIndex handles choices made by click and by code alike. An image
 * redraws through its picture's change callback. A splitter carries one drag from press to
 * release, and timers wrap a QTimer that a process-wide switch can hold still.
 */
#include "platform/vcl/ExtCtrls.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

// ---- TPanel ----------------------------------------------------------------------------

TPanel::TPanel(QWidget* parent) : TControlOf<QFrame>(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    resize(185, 41);
    SetColor(clBtnFace);
}

void TPanel::SetCaption(const QString& caption)
{
    caption_ = caption;
    // The painted text is what a screen reader, and the journeys' key driver, read.
    setAccessibleName(caption);
    update();
}

void TPanel::SetAlignment(TAlignment a)
{
    alignment_ = a;
    update();
}

void TPanel::SetBevelOuter(TBevelCut cut)
{
    // bvSpace has no frame style of its own and is drawn raised, like bvRaised.
    bevelOuter_ = cut;
    switch (cut) {
    case bvNone: setFrameStyle(QFrame::NoFrame); break;
    case bvLowered: setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    default: setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    }
}

void TPanel::SetColor(TColor color)
{
    color_ = color;
    TControl::SetColor(color);
    update();
}

void TPanel::paintEvent(QPaintEvent* e)
{
    // The frame is painted first so that the caption lies on top of it.
    QFrame::paintEvent(e);
    if (caption_.isEmpty()) return;
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const Qt::Alignment h = alignment_ == taLeftJustify    ? Qt::AlignLeft
                            : alignment_ == taRightJustify ? Qt::AlignRight
                                                           : Qt::AlignHCenter;
    p.drawText(contentsRect().adjusted(2, 0, -2, 0), int(h | Qt::AlignVCenter), StripAccelerator(caption_));
}

// ---- TRadioGroup -----------------------------------------------------------------------

class TRadioGroup::Items_ : public TStrings {
public:
    // The string list stores nothing itself: it edits the group's texts_, and each change rebuilds
    // the buttons so the two stay in step.
    explicit Items_(TRadioGroup* g) : g_(g) {}
    int Count() const override { return int(g_->texts_.size()); }
    // An index outside the list gives an empty string, because QList::value falls back to a
    // default.
    QString Get(int i) const override { return g_->texts_.value(i); }
    void Put(int i, const QString& s) override
    {
        if (i < 0 || i >= Count()) return;
        g_->texts_[i] = s;
        g_->RebuildButtons();
    }
    void Insert(int i, const QString& s) override
    {
        // Positions are clamped rather than refused: with three items, -2 inserts at the front and
        // 9 appends.
        g_->texts_.insert(std::clamp(i, 0, Count()), s);
        g_->RebuildButtons();
    }
    void Delete(int i) override
    {
        if (i < 0 || i >= Count()) return;
        g_->texts_.removeAt(i);
        g_->RebuildButtons();
    }
    void Clear() override
    {
        g_->texts_.clear();
        g_->RebuildButtons();
    }

private:
    TRadioGroup* g_;
};

TRadioGroup::TRadioGroup(QWidget* parent) : TControlOf<QGroupBox>(parent), items_(new Items_(this))
{
    setFocusPolicy(Qt::StrongFocus);
    resize(185, 105);
}

TRadioGroup::~TRadioGroup() { delete items_; }

void TRadioGroup::RebuildButtons()
{
    for (auto* b : buttons_) delete b;
    buttons_.clear();
    // A choice that now lies past the end becomes -1, without firing OnClick.
    if (itemIndex_ >= texts_.size()) itemIndex_ = -1;
    for (int i = 0; i < texts_.size(); ++i) {
        auto* b = new QRadioButton(texts_[i], this);
        // The state is set before the signal is connected, so rebuilding doesn't count as a
        // choice.
        b->setChecked(i == itemIndex_);
        b->show();
        connect(b, &QRadioButton::toggled, this, [this, i](bool on) {
            // A click toggles two buttons, one off and one on; only the one going on reports.
            // While updating_ is set, SetItemIndex is changing the buttons itself and must not be
            // entered again.
            if (on && !updating_) SetItemIndex(i);
        });
        buttons_.push_back(b);
    }
    // Focus given to the group goes to the chosen button, or to the first when none is chosen.
    setFocusProxy(buttons_.empty() ? nullptr : buttons_[size_t(itemIndex_ >= 0 ? itemIndex_ : 0)]);
    ArrangeButtons();
}

void TRadioGroup::resizeEvent(QResizeEvent* e)
{
    ArrangeButtons();
    TControlOf<QGroupBox>::resizeEvent(e);
}

// The options share the box as VCL shares it: columns of (width - 10) / columns from 8 pixels in,
// rows below the caption's line, so the forms' widths give each caption the room it had.
void TRadioGroup::ArrangeButtons()
{
    if (buttons_.empty()) return;
    const int count = int(buttons_.size());
    const int columns = std::min(columns_, count);
    // Rounded up so every option has a cell, filled column by column. With 5 options, 2 columns,
    // width 185, height 105 and a text height of 15: 3 rows, cells 87 wide and 28 high, top margin
    // 16. Option 4 falls in column 1, row 1, at x 95, y 44.
    const int perColumn = (count + columns - 1) / columns;
    const int textHeight = fontMetrics().height();
    const int buttonWidth = std::max(0, (width() - 10) / columns);
    const int room = std::max(0, height() - textHeight - 5);
    const int buttonHeight = room / perColumn;
    const int topMargin = textHeight + 1 + (room % perColumn) / 2;
    for (int i = 0; i < count; ++i)
        buttons_[size_t(i)]->setGeometry(i / perColumn * buttonWidth + 8, i % perColumn * buttonHeight + topMargin,
                                         buttonWidth, buttonHeight);
}

void TRadioGroup::SetItemIndex(int index)
{
    // An index out of range clears the choice instead of failing. Setting the current index again
    // ends here without an event.
    if (index < -1 || index >= int(buttons_.size())) index = -1;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    updating_ = true;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        // Qt won't uncheck the checked button of an exclusive set, so exclusivity is lifted while
        // the state is written; otherwise index -1 could not clear the last choice.
        buttons_[i]->setAutoExclusive(false);
        buttons_[i]->setChecked(int(i) == index);
        buttons_[i]->setAutoExclusive(true);
    }
    updating_ = false;
    if (!buttons_.empty()) {
        QWidget* old = focusProxy();
        QWidget* proxy = buttons_[size_t(index >= 0 ? index : 0)];
        setFocusProxy(proxy);
        // Focus follows the choice only if the group's previous button held it, so setting the
        // index in code doesn't take focus from another control.
        if (old && old->hasFocus()) proxy->setFocus();
    }
    // Subclasses learn of the new index before the OnClick handler runs.
    Changed();
    Fire(this, OnClick);
}

void TRadioGroup::SetColumns(int n)
{
    // At least one column is kept, since ArrangeButtons divides by this number.
    columns_ = std::max(1, n);
    RebuildButtons();
}

QRadioButton* TRadioGroup::Button(int index) const
{
    return index >= 0 && index < int(buttons_.size()) ? buttons_[size_t(index)] : nullptr;
}

// ---- TPicture, TImage ------------------------------------------------------------------

void TPicture::LoadFromFile(const QString& path)
{
    QImage img(path);
    image_ = img;
    // The callback also runs after a failed load, which lets an image drop the old picture.
    if (OnChange) OnChange();
}

void TPicture::Assign(const QImage& image)
{
    image_ = image;
    if (OnChange) OnChange();
}

TImage::TImage(QWidget* parent) : TControlOf<QLabel>(parent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(105, 105);
    // The label follows its picture through this callback alone; code that assigns another
    // OnChange stops these updates.
    picture_.OnChange = [this] { UpdatePixmap(); };
}

void TImage::SetStretch(bool on)
{
    stretch_ = on;
    UpdatePixmap();
}

void TImage::SetProportional(bool on)
{
    proportional_ = on;
    UpdatePixmap();
}

void TImage::SetCenter(bool on)
{
    center_ = on;
    setAlignment(on ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    UpdatePixmap();
}

void TImage::resizeEvent(QResizeEvent* e)
{
    TControlOf<QLabel>::resizeEvent(e);
    // An unscaled pixmap doesn't depend on the control's size, so it needs no new copy.
    if (stretch_ || proportional_) UpdatePixmap();
}

void TImage::UpdatePixmap()
{
    if (picture_.Empty()) {
        clear();
        return;
    }
    QPixmap pm = QPixmap::fromImage(picture_.Image());
    // Proportional alone only shrinks: in a 105 by 105 control, a 200 by 100 picture becomes 105
    // by 52, while a 50 by 50 one keeps its size. Stretch also enlarges, and keeps the ratio only
    // when Proportional is on too.
    if (stretch_ || (proportional_ && (pm.width() > width() || pm.height() > height())))
        pm = pm.scaled(size(), proportional_ ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    setPixmap(pm);
}

// ---- TShape, TBevel --------------------------------------------------------------------

TShape::TShape(QWidget* parent) : TControlOf<QWidget>(parent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(65, 65);
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(ColorToQColor(pen_));
    p.setBrush(ColorToQColor(brush_));
    // The outline reaches one pixel past the rectangle's right and bottom, so one is taken off to
    // keep it inside the widget.
    QRect r = rect().adjusted(0, 0, -1, -1);
    if (shape_ == stSquare || shape_ == stCircle || shape_ == stRoundSquare) {
        const int s = std::min(r.width(), r.height());
        r = QRect(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    }
    switch (shape_) {
    case stEllipse:
    case stCircle: p.drawEllipse(r); break;
    case stRoundRect:
    case stRoundSquare: p.drawRoundedRect(r, 8, 8); break;
    default: p.drawRect(r); break;
    }
}

TBevel::TBevel(QWidget* parent) : TControlOf<QFrame>(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Box | QFrame::Sunken);
}

// ---- TSplitter -------------------------------------------------------------------------

TSplitter::TSplitter(QWidget* parent) : TControlOf<QFrame>(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setCursor(Qt::SplitHCursor);
    resize(4, 4);
}

TControl* TSplitter::ResizedControl() const
{
    QWidget* p = parentWidget();
    if (!p || Align() == alNone || Align() == alClient) return nullptr;
    const QRect me = geometry();
    for (QObject* o : p->children()) {
        TControl* c = TControl::FromWidget(o);
        // Only a visible sibling with the same alignment qualifies, and the first one that touches
        // is taken.
        if (!c || c == this || c->Align() != Align() || c->Widget()->isHidden()) continue;
        const QRect r = c->Widget()->geometry();
        // QRect::right is the last pixel inside, hence the + 1: a panel at x 0, 100 wide, ends at
        // 99 and touches a splitter at 100.
        const bool against =
            (Align() == alLeft && r.right() + 1 == me.left()) || (Align() == alRight && me.right() + 1 == r.left()) ||
            (Align() == alTop && r.bottom() + 1 == me.top()) || (Align() == alBottom && me.bottom() + 1 == r.top());
        if (against) return c;
    }
    return nullptr;
}

void TSplitter::mousePressEvent(QMouseEvent* e)
{
    TControlOf<QFrame>::mousePressEvent(e);
    // The control is looked up once per press and kept for the drag. Pressing another button drops
    // it.
    dragged_ = e->button() == Qt::LeftButton ? ResizedControl() : nullptr;
    if (!dragged_) return;
    const bool horizontal = Align() == alLeft || Align() == alRight;
    // Global coordinates are used because the splitter itself moves during the drag, which would
    // shift local ones.
    startPos_ = horizontal ? int(e->globalPosition().x()) : int(e->globalPosition().y());
    startSize_ = horizontal ? dragged_->Width() : dragged_->Height();
    setCursor(horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
}

void TSplitter::mouseMoveEvent(QMouseEvent* e)
{
    TControlOf<QFrame>::mouseMoveEvent(e);
    if (!dragged_ || !(e->buttons() & Qt::LeftButton)) return;
    const bool horizontal = Align() == alLeft || Align() == alRight;
    int delta = (horizontal ? int(e->globalPosition().x()) : int(e->globalPosition().y())) - startPos_;
    // A right or bottom control grows as the mouse moves toward smaller coordinates. Aligned right
    // at 200 wide, a drag 30 pixels left gives -30, turned to 30, so the width becomes 230.
    if (Align() == alRight || Align() == alBottom) delta = -delta;
    const int size = std::max(minSize_, startSize_ + delta);
    if (horizontal) dragged_->SetWidth(size);
    else dragged_->SetHeight(size);
    // The parent lays its aligned controls out again with the new size.
    if (QWidget* p = parentWidget()) {
        QEvent relayout(QEvent::LayoutRequest);
        // Sent, not posted: the event lives on the stack, and the parent handles it before this
        // call returns.
        QCoreApplication::sendEvent(p, &relayout);
    }
}

void TSplitter::mouseReleaseEvent(QMouseEvent* e)
{
    TControlOf<QFrame>::mouseReleaseEvent(e);
    if (!dragged_) return;
    // Cleared before OnMoved so that a handler finds the drag finished. The event follows a press
    // and release even without movement.
    dragged_ = nullptr;
    Fire(this, OnMoved);
}

// ---- TTimer ----------------------------------------------------------------------------

static bool g_manualTimers = false;

TTimer::TTimer(QObject* owner) : QObject(owner), timer_(new QTimer(this))
{
    AttachApplicationHooks();
    connect(timer_, &QTimer::timeout, this, [this] { Fire(); });
    // With the default values this starts a one-second timer at construction, unless manual timers
    // are on.
    Restart();
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(int ms)
{
    interval_ = ms;
    Restart();
}

void TTimer::SetEnabled(bool on)
{
    enabled_ = on;
    Restart();
}

void TTimer::Restart()
{
    // Setting the interval or the enabled state begins a full new interval, even if the value is
    // unchanged. An interval of zero or less leaves the timer stopped.
    timer_->stop();
    if (enabled_ && interval_ > 0 && !g_manualTimers) timer_->start(interval_);
}

// The leading :: picks the free function; without it the name would resolve to this method.
void TTimer::Fire() { ::Fire(this, OnTimer); }

bool TTimer::Running() const { return timer_->isActive(); }
// The flag is read only in Restart, so a timer already running goes on until its interval or
// enabled state is next set.
void TTimer::SetManualTimers(bool on) { g_manualTimers = on; }
bool TTimer::ManualTimers() { return g_manualTimers; }
