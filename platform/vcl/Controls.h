#pragma once
// The common part of every control: VCL property methods and events over a Qt widget,
// virtual-key codes with Windows values, and the exception guard around every handler.

#include "platform/vcl/Graphics.h"

#include <QChar>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>

class QFocusEvent;
class QMouseEvent;
class QKeyEvent;
class TForm;
class TPopupMenu;

using TObject = QObject;
using Word = uint16_t;

// ---- Reads of a control's value --------------------------------------------------------
// A screen's read of what a control holds or shows (text, check, choice, caption, visibility, focus, its
// bound field) is told to the probe when one is set: the screen tests fail such a read made while
// a write transaction is open. The platform's own reads (aligning, tab bars) are quiet.
namespace vcl {
using TReadProbe = void (*)(const QObject* control);
extern TReadProbe gReadProbe;
extern int gQuietReads;
inline void NoteRead(const QObject* control)
{
    if (gReadProbe && gQuietReads == 0) gReadProbe(control);
}
// The platform's own reads while it lives.
struct TQuietReads {
    TQuietReads() { ++gQuietReads; }
    ~TQuietReads() { --gQuietReads; }
    TQuietReads(const TQuietReads&) = delete;
    TQuietReads& operator=(const TQuietReads&) = delete;
};
} // namespace vcl

// ---- Shift state -----------------------------------------------------------------------
enum TShiftStateFlag { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };

class TShiftState {
public:
    constexpr TShiftState() = default;
    constexpr TShiftState(std::initializer_list<TShiftStateFlag> flags)
    {
        for (auto f : flags) bits_ |= f;
    }
    static constexpr TShiftState FromBits(int bits)
    {
        TShiftState s;
        s.bits_ = bits;
        return s;
    }
    constexpr bool Contains(TShiftStateFlag f) const { return bits_ & f; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr int Bits() const { return bits_; }
    TShiftState& operator<<(TShiftStateFlag f)
    {
        bits_ |= f;
        return *this;
    }
    TShiftState& operator>>(TShiftStateFlag f)
    {
        bits_ &= ~f;
        return *this;
    }
    constexpr bool operator==(const TShiftState&) const = default;

private:
    int bits_ = 0;
};

// ---- Virtual keys (Windows values) -----------------------------------------------------
constexpr Word VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_CANCEL = 0x03, VK_MBUTTON = 0x04;
constexpr Word VK_BACK = 0x08, VK_TAB = 0x09, VK_CLEAR = 0x0C, VK_RETURN = 0x0D;
constexpr Word VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14;
constexpr Word VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23;
constexpr Word VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28;
constexpr Word VK_SELECT = 0x29, VK_PRINT = 0x2A, VK_EXECUTE = 0x2B, VK_SNAPSHOT = 0x2C;
constexpr Word VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_HELP = 0x2F;
constexpr Word VK_LWIN = 0x5B, VK_RWIN = 0x5C, VK_APPS = 0x5D;
constexpr Word VK_NUMPAD0 = 0x60, VK_NUMPAD1 = 0x61, VK_NUMPAD2 = 0x62, VK_NUMPAD3 = 0x63, VK_NUMPAD4 = 0x64,
               VK_NUMPAD5 = 0x65, VK_NUMPAD6 = 0x66, VK_NUMPAD7 = 0x67, VK_NUMPAD8 = 0x68, VK_NUMPAD9 = 0x69;
constexpr Word VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SEPARATOR = 0x6C, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E,
               VK_DIVIDE = 0x6F;
constexpr Word VK_F1 = 0x70, VK_F2 = 0x71, VK_F3 = 0x72, VK_F4 = 0x73, VK_F5 = 0x74, VK_F6 = 0x75, VK_F7 = 0x76,
               VK_F8 = 0x77, VK_F9 = 0x78, VK_F10 = 0x79, VK_F11 = 0x7A, VK_F12 = 0x7B;
constexpr Word VK_NUMLOCK = 0x90, VK_SCROLL = 0x91;
constexpr Word VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD, VK_OEM_PERIOD = 0xBE,
               VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_ABNT_C1 = 0xC1, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC, VK_OEM_6 = 0xDD,
               VK_OEM_7 = 0xDE, VK_OEM_102 = 0xE2;

// Qt key (with its keypad flag) to a Windows virtual key; 0 when there is none.
Word VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers = {});
int QtKeyFromVirtualKey(Word vk);
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = {});
Qt::KeyboardModifiers QtModifiersFromShiftState(TShiftState shift);
// The character a key event carries as VCL sees it: text, or #8, #9, #13, #27, Ctrl+letter codes.
QChar CharFromKeyEvent(const QKeyEvent* event);
// Shift, Control, Alt (from the last input event) and the lock keys as the application saw them.
bool IsKeyDown(Word vk);

// ---- Events ----------------------------------------------------------------------------
enum TMouseButton { mbLeft, mbRight, mbMiddle };
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, QChar& Key)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// Routes an exception that left a handler to Application's exception handling.
void HandleEventException(TObject* sender, std::exception_ptr error);

// Runs f inside the global exception guard; false when it raised.
template <class F> bool Guarded(TObject* sender, F&& f)
{
    try {
        f();
        return true;
    } catch (...) {
        HandleEventException(sender, std::current_exception());
        return false;
    }
}

// Fires an event when it is assigned, inside the guard. A copy runs, so that a handler may clear
// or replace its own event while it runs.
template <class E, class... A> void Fire(TObject* sender, const E& event, A&&... args)
{
    if (!event) return;
    E handler = event;
    Guarded(sender, [&] { handler(sender, std::forward<A>(args)...); });
}

// ---- TControl ---------------------------------------------------------------------------
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TCursor : int { crDefault = 0, crArrow = -2, crCross = -3, crIBeam = -4, crHourGlass = -11, crHandPoint = -21 };

class TControl {
public:
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    static TControl* FromWidget(const QObject* object);
    QWidget* Widget() const { return widget_; }
    TForm* OwnerForm() const;

    QString Name() const;
    void SetName(const QString& name);
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    bool Enabled() const;
    virtual void SetEnabled(bool on);
    bool Visible() const; // the control's own flag, whatever its parent shows
    virtual void SetVisible(bool on);
    bool Showing() const; // really on screen
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);
    void SetBounds(int left, int top, int width, int height);
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    virtual TColor Color() const;
    virtual void SetColor(TColor color);
    TFont Font() const { return TFont(widget_); }
    QString Hint() const;
    void SetHint(const QString& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool on);
    void SetCursor(TCursor cursor);

    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool on);
    bool Focused() const;
    bool CanFocus() const; // visible and enabled up to its form
    // Moves the focus here; does nothing when the control cannot take it.
    void SetFocus();

    QWidget* Parent() const { return widget_->parentWidget(); }
    void SetParent(QWidget* parent);
    void BringToFront();
    void SendToBack();
    void Invalidate();
    void Repaint();
    void Refresh() { Repaint(); }
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);

    // Runs the control's click (its OnClick, for buttons its action and ModalResult).
    virtual void Click();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnResize;

    // Order of sibling controls for Tab navigation.
    int TabSequence() const { return tabKey_; }
    // Internal: focus and mouse routing used by the widget wrappers.
    void HandleFocusIn(QFocusEvent* e);
    void HandleFocusOut(QFocusEvent* e);
    void HandleMousePress(QMouseEvent* e);
    void HandleMouseRelease(QMouseEvent* e);
    void HandleMouseDoubleClick(QMouseEvent* e);
    void HandleMouseMove(QMouseEvent* e);
    void HandleContextMenu(const QPoint& globalPos);
    // Whether a mouse click on the widget fires OnClick (buttons use their own signal).
    virtual bool ClickOnMouseRelease() const { return true; }

protected:
    explicit TControl(QWidget* self);
    virtual void DoEnter();
    virtual void DoExit();

private:
    QWidget* widget_;
    int tag_ = 0;
    int tabKey_ = 0;
    bool tabStop_ = true;
    bool showHint_ = false;
    bool pressed_ = false;
    TAlign align_ = alNone;
    TPopupMenu* popupMenu_ = nullptr;
};

// A Qt widget class with the control's behaviour; every control class derives from one.
template <class Q> class TControlOf : public Q, public TControl {
public:
    explicit TControlOf(QWidget* parent) : Q(parent), TControl(this) {}

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        Q::focusInEvent(e);
        HandleFocusIn(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        Q::focusOutEvent(e);
        HandleFocusOut(e);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        Q::mousePressEvent(e);
        HandleMousePress(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        Q::mouseReleaseEvent(e);
        HandleMouseRelease(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        Q::mouseDoubleClickEvent(e);
        HandleMouseDoubleClick(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        Q::mouseMoveEvent(e);
        HandleMouseMove(e);
    }
    void enterEvent(QEnterEvent* e) override
    {
        Q::enterEvent(e);
        Fire(this, OnMouseEnter);
    }
    void leaveEvent(QEvent* e) override
    {
        Q::leaveEvent(e);
        Fire(this, OnMouseLeave);
    }
    void resizeEvent(QResizeEvent* e) override
    {
        Q::resizeEvent(e);
        Fire(this, OnResize);
    }
};

// ---- Focus helpers ---------------------------------------------------------------------
// Moves the focus to the next (or previous) control of the form in tab order.
void SelectNext(QWidget* current, bool forward = true, bool checkTabStop = true);
// Sends a key press and release to the focused control now (Sync) or after the current event.
void SendKey(Word vk, TShiftState shift = {}, QChar ch = QChar());
void PostKey(Word vk, TShiftState shift = {}, QChar ch = QChar());
// Whether the focused control of the application is `control` or one inside it (a group's button,
// a grid's editor).
bool FocusWithin(const QWidget* control);
// Puts `control` just under `anchor` (both on one parent), moved `dx` sideways but never past the
// parent's left edge, and above its siblings: a drop-down list under its field.
void PlaceBelow(TControl* control, const TControl* anchor, int dx = 0);
// Runs `more` after the handler the event has now (none: `more` alone), on every firing.
void AppendHandler(TNotifyEvent& event, TNotifyEvent more);
