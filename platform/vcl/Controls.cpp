/*
 * Wraps a Qt widget in VCL-style properties and turns its mouse and focus events into handler
 * calls, with Qt and Windows key codes translated both ways. TControlOf passes widget events to
 * the Handle methods, which convert coordinates, buttons and modifiers and then run the user's
 * handler through Fire, so an exception ends in Application->HandleException instead of crossing
 * Qt. Focus events work against the form's entered control: it must be up to date before OnEnter
 * or OnExit runs, because that record tells a real move from a mere window switch. Tab order and
 * alignment are not kept in lists but computed from the parent's children whenever they are
 * needed. The key functions at the top also serve SendKey and PostKey, which build Qt key events
 * from virtual keys.
 */
#include "platform/vcl/Controls.h"

#include "platform/vcl/FocusMove.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Look.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>

#include <algorithm>

// ---- Keys ------------------------------------------------------------------------------

namespace {

struct KeyPair {
    int qt;
    Word vk;
};

// Searched from the top in both directions, and the first match wins, so order matters where a
// virtual key appears more than once. VK_OEM_PLUS goes back to Key_Equal and VK_OEM_3 to
// Key_Apostrophe because those rows come before Key_Plus and Key_QuoteDbl.
const KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Select, VK_SELECT},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Execute, VK_EXECUTE},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},
    {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Semicolon, VK_OEM_2},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_ABNT_C1},
    {Qt::Key_Apostrophe, VK_OEM_3},
    {Qt::Key_QuoteDbl, VK_OEM_3},
    {Qt::Key_Ccedilla, VK_OEM_1},
    {Qt::Key_BracketLeft, VK_OEM_6},
    {Qt::Key_BracketRight, VK_OEM_5},
    {Qt::Key_Backslash, VK_OEM_102},
    {Qt::Key_AsciiTilde, VK_OEM_7},
    {Qt::Key_Dead_Tilde, VK_OEM_7},
    {Qt::Key_Dead_Acute, VK_OEM_4},
    {Qt::Key_acute, VK_OEM_4},
};

} // namespace

// Goes from the most specific rule to the most general: keypad, contiguous ranges, shifted digits,
// then the table.
Word VirtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers)
{
    // Qt gives keypad and main keys the same code and tells them apart by this flag alone. Key_5
    // with it gives 0x65 (VK_NUMPAD5), without it '5'. It must come first, or a keypad asterisk
    // would be taken for a shifted 8 below. Keypad keys not listed here, such as Enter, fall
    // through to the table.
    if (modifiers & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return Word(VK_NUMPAD0 + (key - Qt::Key_0));
        switch (key) {
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Plus: return VK_ADD;
        case Qt::Key_Minus: return VK_SUBTRACT;
        case Qt::Key_Period:
        case Qt::Key_Comma: return VK_DECIMAL;
        case Qt::Key_Slash: return VK_DIVIDE;
        default: break;
        }
    }
    // These ranges are contiguous in both numberings, so the offset carries over: Key_F5 is 4 past
    // Key_F1 and gives 0x70 + 4 = 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return Word(VK_F1 + (key - Qt::Key_F1));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return Word('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return Word('A' + (key - Qt::Key_A));
    // Shifted digits on a Brazilian keyboard still come from the digit keys.
    switch (key) {
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    default: break;
    }
    for (const auto& k : kKeys)
        if (k.qt == key) return k.vk;
    return 0;
}

// The result carries no keypad flag, so VK_NUMPAD5 and '5' both give Key_5. A key without a
// counterpart gives Key_unknown, not 0.
int QtKeyFromVirtualKey(Word vk)
{
    // The header names keys up to VK_F12, but the range runs on to F24, matching VirtualKeyFromQt.
    if (vk >= VK_F1 && vk <= VK_F1 + 23) return Qt::Key_F1 + (vk - VK_F1);
    if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
    if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return Qt::Key_0 + (vk - VK_NUMPAD0);
    switch (vk) {
    case VK_MULTIPLY: return Qt::Key_Asterisk;
    case VK_ADD: return Qt::Key_Plus;
    case VK_SUBTRACT: return Qt::Key_Minus;
    case VK_DECIMAL: return Qt::Key_Comma;
    case VK_DIVIDE: return Qt::Key_Slash;
    case VK_RETURN: return Qt::Key_Return;
    case VK_TAB: return Qt::Key_Tab;
    default: break;
    }
    for (const auto& k : kKeys)
        if (k.vk == vk) return k.qt;
    return Qt::Key_unknown;
}

// For a mouse release Qt leaves the released button out of the held buttons, so an OnMouseUp for
// the left button comes without ssLeft; the handler learns the button from its own parameter.
// ssDouble is not set here.
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers m, Qt::MouseButtons b)
{
    TShiftState s;
    if (m & Qt::ShiftModifier) s << ssShift;
    if (m & Qt::ControlModifier) s << ssCtrl;
    if (m & Qt::AltModifier) s << ssAlt;
    if (b & Qt::LeftButton) s << ssLeft;
    if (b & Qt::RightButton) s << ssRight;
    if (b & Qt::MiddleButton) s << ssMiddle;
    return s;
}

// The mouse button flags in the state are dropped, since Qt keeps them in a separate type.
Qt::KeyboardModifiers QtModifiersFromShiftState(TShiftState s)
{
    Qt::KeyboardModifiers m;
    if (s.Contains(ssShift)) m |= Qt::ShiftModifier;
    if (s.Contains(ssCtrl)) m |= Qt::ControlModifier;
    if (s.Contains(ssAlt)) m |= Qt::AltModifier;
    return m;
}

// A null QChar means that the key types nothing. The fixed keys are settled by key code first, so
// their result does not depend on the text or modifiers Qt put in the event.
QChar CharFromKeyEvent(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Tab: return QChar(9);
    // Shift+Tab yields no character, although its virtual key is still VK_TAB.
    case Qt::Key_Backtab: return QChar();
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Escape: return QChar(27);
    default: break;
    }
    const auto mods = e->modifiers();
    // Ctrl with a letter gives its position in the alphabet: Ctrl+C is 3. With Alt held as well
    // the test fails, and the next line returns no character.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return QChar(char16_t(e->key() - Qt::Key_A + 1));
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) return QChar();
    const QString t = e->text();
    // Control codes left in the text, and 127 (delete), do not count as typed characters.
    if (t.isEmpty() || t.at(0) < QChar(32) || t.at(0) == QChar(127)) return QChar();
    return t.at(0);
}

// Knows the three modifiers only; any other key reads as not pressed.
bool IsKeyDown(Word vk)
{
    const auto m = QGuiApplication::keyboardModifiers();
    switch (vk) {
    case VK_SHIFT: return m & Qt::ShiftModifier;
    case VK_CONTROL: return m & Qt::ControlModifier;
    case VK_MENU: return m & Qt::AltModifier;
    default: return false;
    }
}

// ---- Exception routing -----------------------------------------------------------------

void HandleEventException(TObject* sender, std::exception_ptr error) { Application->HandleException(sender, error); }

// ---- TControl --------------------------------------------------------------------------

namespace {

// Used by the constructor as the new control's tab key, which puts it after its siblings: with
// three controls already there it gets 3. Without a parent the count is 0.
int SiblingCount(QWidget* self)
{
    int n = 0;
    if (QWidget* p = self->parentWidget())
        for (QObject* o : p->children())
            if (o != self && TControl::FromWidget(o)) ++n;
    return n;
}

// Lays out the aligned children of a parent whenever it is resized.
class AlignFilter : public QObject {
public:
    using QObject::QObject;
    // Returns false so that the parent still handles the event itself. The cast holds because
    // SetAlign installs the filter on widgets only.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest) Arrange(static_cast<QWidget*>(watched));
        return false;
    }
    // Each aligned child takes a strip off the free rectangle, and the next one gets what is left.
    // In a 200 by 100 parent, a top child 20 high and a bottom child 10 high leave 70 rows; a left
    // child 30 wide then gets 30 by 70 at (0, 20), and the client child 170 by 70 at (30, 20).
    // Changing the order of the loops changes who owns the corners.
    static void Arrange(QWidget* parent)
    {
        QRect r = parent->contentsRect();
        // Indexed by TAlign, whose values run from 0 to 5; the slot of alNone stays empty. A new
        // alignment value needs a larger array.
        std::vector<TControl*> order[6];
        for (QObject* o : parent->children())
            if (auto* c = TControl::FromWidget(o); c && c->Align() != alNone && !c->Widget()->isHidden())
                order[c->Align()].push_back(c);
        for (auto* c : order[alTop]) {
            c->Widget()->setGeometry(r.left(), r.top(), r.width(), c->Height());
            r.setTop(r.top() + c->Height());
        }
        for (auto* c : order[alBottom]) {
            // QRect::bottom() is the last row inside, not the one after it, hence the + 1: with
            // bottom 99 and height 10 the child starts at row 90, and the free area then ends at
            // 89. The right side works the same way.
            c->Widget()->setGeometry(r.left(), r.bottom() - c->Height() + 1, r.width(), c->Height());
            r.setBottom(r.bottom() - c->Height());
        }
        for (auto* c : order[alLeft]) {
            c->Widget()->setGeometry(r.left(), r.top(), c->Width(), r.height());
            r.setLeft(r.left() + c->Width());
        }
        for (auto* c : order[alRight]) {
            c->Widget()->setGeometry(r.right() - c->Width() + 1, r.top(), c->Width(), r.height());
            r.setRight(r.right() - c->Width());
        }
        // Client children do not share the remainder; each gets the whole of it, so several lie on
        // top of one another.
        for (auto* c : order[alClient]) c->Widget()->setGeometry(r);
    }
};

} // namespace

TControl::TControl(QWidget* self) : widget_(self)
{
    AttachApplicationHooks();
    tabKey_ = SiblingCount(self);
}

TControl::~TControl() = default;

// A cross cast: QObject and TControl are unrelated bases that meet in TControlOf. A plain Qt
// widget, or null, gives null, which is how the loops over children pick out the controls.
TControl* TControl::FromWidget(const QObject* object)
{
    return object ? dynamic_cast<TControl*>(const_cast<QObject*>(object)) : nullptr;
}

// The search starts at the control itself, so a form is its own owner. The result is null while
// the control is not inside a form.
TForm* TControl::OwnerForm() const
{
    for (QWidget* w = widget_; w; w = w->parentWidget())
        if (auto* f = dynamic_cast<TForm*>(w)) return f;
    return nullptr;
}

QString TControl::Name() const { return widget_->objectName(); }
void TControl::SetName(const QString& name) { widget_->setObjectName(name); }
bool TControl::Enabled() const { return widget_->isEnabled(); }
void TControl::SetEnabled(bool on) { widget_->setEnabled(on); }
namespace vcl {
TReadProbe gReadProbe = nullptr;
// A counter, not a flag, so that nested TQuietReads keep reads quiet until the outermost one ends.
int gQuietReads = 0;
} // namespace vcl

bool TControl::Visible() const
{
    vcl::NoteRead(widget_);
    return !widget_->isHidden();
}

void TControl::SetVisible(bool on)
{
    widget_->setVisible(on);
    // Arrange skips hidden children, so it has to run after the flag changes: neighbours then
    // close the gap or make room.
    if (align_ != alNone && widget_->parentWidget()) AlignFilter::Arrange(widget_->parentWidget());
}

bool TControl::Showing() const { return widget_->isVisible(); }
int TControl::Left() const { return widget_->x(); }
int TControl::Top() const { return widget_->y(); }
int TControl::Width() const { return widget_->width(); }
int TControl::Height() const { return widget_->height(); }
// These four setters change one value and do not fit the caption as SetBounds does. On an aligned
// control the next Arrange overrides whatever the alignment governs: a top child keeps its height
// but loses its position and width.
void TControl::SetLeft(int v) { widget_->move(v, widget_->y()); }
void TControl::SetTop(int v) { widget_->move(widget_->x(), v); }
void TControl::SetWidth(int v) { widget_->resize(v, widget_->height()); }
void TControl::SetHeight(int v) { widget_->resize(widget_->width(), v); }
void TControl::SetBounds(int l, int t, int w, int h)
{
    widget_->setGeometry(l, t, w, h);
    // Bounds given for narrower fonts grow rather than cut the caption.
    if (dynamic_cast<TLabel*>(this) || dynamic_cast<TButton*>(this) || dynamic_cast<TCheckBox*>(this) ||
        dynamic_cast<TRadioButton*>(this))
        look::FitText(widget_);
}

// Setting alNone also rearranges, so that the siblings take over the space given up. Without a
// parent only the value is stored.
void TControl::SetAlign(TAlign align)
{
    align_ = align;
    QWidget* p = widget_->parentWidget();
    if (!p) return;
    // The property marks a parent that already has its filter; without it every aligned child
    // would add another, and each resize would lay out repeatedly. The filter is a child of the
    // parent and is deleted with it.
    if (!p->property("vclAlign").toBool()) {
        p->installEventFilter(new AlignFilter(p));
        p->setProperty("vclAlign", true);
    }
    AlignFilter::Arrange(p);
}

TColor TControl::Color() const { return QColorToColor(widget_->palette().color(widget_->backgroundRole())); }

// Widgets paint their background from different palette roles, such as Base for edits and Button
// for buttons, so all three get the colour. Color() reads back the role this widget uses.
void TControl::SetColor(TColor color)
{
    QPalette pal = widget_->palette();
    const QColor c = ColorToQColor(color);
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Button, c);
    widget_->setPalette(pal);
    widget_->setAutoFillBackground(true);
}

QString TControl::Hint() const { return widget_->toolTip(); }
void TControl::SetHint(const QString& hint) { widget_->setToolTip(hint); }
void TControl::SetShowHint(bool on) { showHint_ = on; }

void TControl::SetCursor(TCursor cursor)
{
    switch (cursor) {
    case crHourGlass: widget_->setCursor(Qt::WaitCursor); break;
    case crHandPoint: widget_->setCursor(Qt::PointingHandCursor); break;
    case crIBeam: widget_->setCursor(Qt::IBeamCursor); break;
    case crCross: widget_->setCursor(Qt::CrossCursor); break;
    // The widget's own cursor is removed, so it shows that of its parent.
    default: widget_->unsetCursor(); break;
    }
}

// Forms are left out because a dialog can be a child of another window without taking part in its
// tab order. Tab keys may be equal, for instance after a sibling is deleted and a new one counts
// the rest; the stable sort then keeps the order of the child list.
static std::vector<TControl*> SortedSiblings(QWidget* parent)
{
    std::vector<TControl*> list;
    for (QObject* o : parent->children())
        if (auto* c = TControl::FromWidget(o); c && !dynamic_cast<TForm*>(c)) list.push_back(c);
    std::stable_sort(list.begin(), list.end(),
                     [](TControl* a, TControl* b) { return a->TabSequence() < b->TabSequence(); });
    return list;
}

// The position among the siblings, not the stored key, so gaps and equal keys do not show. It is
// -1 without a parent.
int TControl::TabOrder() const
{
    if (!widget_->parentWidget()) return -1;
    auto list = SortedSiblings(widget_->parentWidget());
    return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void TControl::SetTabOrder(int order)
{
    QWidget* p = widget_->parentWidget();
    if (!p) return;
    auto list = SortedSiblings(p);
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The control is already out of the list, so the upper limit means last. With four siblings,
    // moving the fourth to 1 gives first, fourth, second, third; an order of 10 is cut to 3.
    order = std::clamp(order, 0, int(list.size()));
    list.insert(list.begin() + order, this);
    // Renumbering all siblings from 0 removes gaps and ties left by earlier changes.
    for (size_t i = 0; i < list.size(); ++i) list[i]->tabKey_ = int(i);
}

void TControl::SetTabStop(bool on) { tabStop_ = on; }

bool TControl::Focused() const
{
    vcl::NoteRead(widget_);
    QWidget* f = QApplication::focusWidget();
    // Qt has no focus widget while the application is inactive; the window still remembers its
    // own, so the control counts as focused during that time.
    if (!f) f = widget_->window()->focusWidget();
    // Either side may be the other's focus proxy, as when a compound control hands the focus to an
    // editor inside it.
    return f && (f == widget_ || f->focusProxy() == widget_ || widget_->focusProxy() == f);
}

bool TControl::CanFocus() const
{
    if (!widget_->isEnabled()) return false;
    for (const QWidget* w = widget_; w; w = w->parentWidget()) {
        if (w->isHidden()) return false;
        // The walk ends at the control's own window, after checking that too: a hidden owner of a
        // dialog does not stop its controls from taking the focus.
        if (w->isWindow()) break;
    }
    return widget_->focusPolicy() != Qt::NoFocus;
}

void TControl::SetFocus()
{
    if (!CanFocus()) return;
    QWidget* win = widget_->window();
    if (!win->isVisible()) return;
    // This reason counts as a real focus move, so OnExit and OnEnter fire, and FocusLeftByMouse()
    // is false for the control being left.
    widget_->setFocus(Qt::OtherFocusReason);
}

void TControl::SetParent(QWidget* parent)
{
    widget_->setParent(parent);
    // Qt hides a widget when its parent changes. A control that was hidden before the call is
    // therefore shown as well.
    widget_->show();
}

void TControl::BringToFront() { widget_->raise(); }
void TControl::SendToBack() { widget_->lower(); }
void TControl::Invalidate() { widget_->update(); }
void TControl::Repaint() { widget_->repaint(); }

// The menu is not owned and must outlive its use here. Passing null brings back Qt's default
// handling of the context menu.
void TControl::SetPopupMenu(TPopupMenu* menu)
{
    popupMenu_ = menu;
    widget_->setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    // Connected once per widget, as a second connection would open the menu twice. The lambda
    // looks up popupMenu_ when it runs, so a later menu needs no new connection.
    if (menu && !widget_->property("vclPopup").toBool()) {
        widget_->setProperty("vclPopup", true);
        QObject::connect(widget_, &QWidget::customContextMenuRequested, widget_,
                         [this](const QPoint& p) { HandleContextMenu(widget_->mapToGlobal(p)); });
    }
}

void TControl::HandleContextMenu(const QPoint& globalPos)
{
    if (popupMenu_) popupMenu_->Popup(globalPos.x(), globalPos.y());
}

void TControl::Click() { Fire(widget_, OnClick); }
void TControl::DoEnter() { Fire(widget_, OnEnter); }
void TControl::DoExit() { Fire(widget_, OnExit); }

// Describes the latest real focus loss anywhere in the application and stays until the next one,
// so it is meant to be read from within an OnExit.
static bool focusLeftByMouse = false;

bool vcl::FocusLeftByMouse() { return focusLeftByMouse; }

// Switching to another window or opening a popup keeps the control current, as in VCL.
static bool CountsAsFocusMove(QFocusEvent* e)
{
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

// Coming back from another window or a popup finds this control still entered and fires nothing.
// If a different control is on record, OnEnter fires whatever the reason.
void TControl::HandleFocusIn(QFocusEvent* e)
{
    TForm* form = OwnerForm();
    if (!CountsAsFocusMove(e) && form && form->EnteredControl() == widget_) return;
    // Recorded before the handler runs, so that an OnEnter which moves the focus on does not have
    // the record overwritten by this call afterwards.
    if (form) form->SetEnteredControl(widget_);
    DoEnter();
}

void TControl::HandleFocusOut(QFocusEvent* e)
{
    // Returning early leaves the entered control on record, which is what lets HandleFocusIn
    // recognise the return.
    if (!CountsAsFocusMove(e)) return;
    if (TForm* form = OwnerForm(); form && form->EnteredControl() == widget_) form->SetEnteredControl(nullptr);
    // Must be set before DoExit, whose handler may ask for it.
    focusLeftByMouse = e->reason() == Qt::MouseFocusReason;
    DoExit();
}

static TMouseButton ButtonOf(Qt::MouseButton b)
{
    return b == Qt::RightButton ? mbRight : b == Qt::MiddleButton ? mbMiddle : mbLeft;
}

// The press is noted before the handler runs, and no member is touched after it, since the handler
// may delete the control.
void TControl::HandleMousePress(QMouseEvent* e)
{
    pressed_ = e->button() == Qt::LeftButton;
    const QPoint p = e->position().toPoint();
    Fire(widget_, OnMouseDown, ButtonOf(e->button()), ShiftStateFromQt(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TControl::HandleMouseRelease(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // OnMouseUp may delete the control. The guarded pointer is a local, so it can still be tested
    // when the members are gone.
    QPointer<QWidget> self = widget_;
    Fire(widget_, OnMouseUp, ButtonOf(e->button()), ShiftStateFromQt(e->modifiers(), e->buttons()), p.x(), p.y());
    if (!self) return;
    // A click needs both press and release of the left button on the control: dragging off it
    // before letting go cancels the click. Controls that report clicks through their own signal
    // opt out by ClickOnMouseRelease, or OnClick would fire twice.
    if (pressed_ && e->button() == Qt::LeftButton && widget_->rect().contains(p) && ClickOnMouseRelease()) {
        // Cleared before Click, since its handler may delete the control or run a dialog of its
        // own; nothing is touched afterwards.
        pressed_ = false;
        Click();
        return;
    }
    pressed_ = false;
}

void TControl::HandleMouseDoubleClick(QMouseEvent*) { Fire(widget_, OnDblClick); }

void TControl::HandleMouseMove(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    Fire(widget_, OnMouseMove, ShiftStateFromQt(e->modifiers(), e->buttons()), p.x(), p.y());
}

// ---- Focus helpers ---------------------------------------------------------------------

void SelectNext(QWidget* current, bool forward, bool checkTabStop)
{
    if (!current) return;
    if (auto* form = dynamic_cast<TForm*>(current->window()))
        form->SelectNext(TControl::FromWidget(current), forward, checkTabStop);
}

// The target is the focused widget, then the active window, then the active form's remembered
// focus widget or the form itself; with none of these the key is dropped.
static void DeliverKey(bool post, Word vk, TShiftState shift, QChar ch)
{
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) {
        if (TForm* f = Application->ActiveForm()) target = f->focusWidget() ? f->focusWidget() : f;
    }
    if (!target) return;
    const int qtKey = QtKeyFromVirtualKey(vk);
    const auto mods = QtModifiersFromShiftState(shift);
    QString text;
    // A character given by the caller wins. Otherwise these keys get the control character a real
    // key press would carry, for widgets that read the event's text.
    if (!ch.isNull()) text = QString(ch);
    else if (vk == VK_RETURN) text = QStringLiteral("\r");
    else if (vk == VK_ESCAPE) text = QString(QChar(27));
    else if (vk == VK_TAB) text = QStringLiteral("\t");
    else if (vk == VK_BACK) text = QString(QChar(8));
    int key = qtKey;
    // Qt reports Shift+Tab as a key of its own; VirtualKeyFromQt turns it back into VK_TAB.
    if (vk == VK_TAB && shift.Contains(ssShift)) key = Qt::Key_Backtab;
    if (post) {
        // Posted events belong to the queue, which deletes them, so they must come from new. Qt
        // discards them if the target is destroyed first.
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, mods, text));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, mods, text));
    } else {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        // The press may have moved the focus or destroyed the target, so the release goes to
        // whatever has the focus now, and to nothing if there is none.
        if (QApplication::focusWidget()) QCoreApplication::sendEvent(QApplication::focusWidget(), &release);
    }
}

void SendKey(Word vk, TShiftState shift, QChar ch) { DeliverKey(false, vk, shift, ch); }
void PostKey(Word vk, TShiftState shift, QChar ch) { DeliverKey(true, vk, shift, ch); }

void AppendHandler(TNotifyEvent& event, TNotifyEvent more)
{
    // The old handler is moved into the new one, so repeated calls build a chain that runs in the
    // order added. Fire guards the chain as a whole: if an earlier handler throws, the later ones
    // are skipped for that firing.
    event = [before = std::move(event), more = std::move(more)](TObject* sender) {
        if (before) before(sender);
        if (more) more(sender);
    };
}

void PlaceBelow(TControl* control, const TControl* anchor, int dx)
{
    if (!control || !anchor) return;
    // With the anchor at 10 and dx of -30 the sum is -20, so the control goes to 0.
    control->SetLeft(std::max(0, anchor->Left() + dx));
    control->SetTop(anchor->Top() + anchor->Height());
    control->Widget()->raise();
}

// Unlike Focused(), this does not fall back on the window's remembered widget, so it is false
// while the application is inactive.
bool FocusWithin(const QWidget* control)
{
    vcl::NoteRead(control);
    const QWidget* focus = QApplication::focusWidget();
    return control && focus && (focus == control || control->isAncestorOf(focus));
}
