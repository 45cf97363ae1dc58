/*
 * Puts VCL-style application, screen, form, data module and scroll box behaviour on top of Qt. An
 * event filter on the QApplication turns key, mouse and wheel events into hook messages and then
 * into form and control handlers, before Qt's widgets act on them. Forms share the global
 * application object, which tracks the main form, the last active form and the stack of modal
 * forms; each form removes itself from there when destroyed. The filter can only be attached once
 * a QApplication exists, so several entry points try it and repeated tries do nothing. Exceptions
 * that escape an event are stopped at notify and handed to the error handling.
 */
#include "platform/vcl/Forms.h"

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Look.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QWheelEvent>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace {

TApplication g_application;
TScreen g_screen;
// While this is empty ShowModal runs a real event loop; once set, the hook drives the form and
// supplies the result instead.
TModalHook g_modalHook;

// Sees every input event before the widget does: the message hooks, menu shortcuts, the
// form's key preview and the control's own key events, in VCL's order.
class AppFilter : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    // Both key methods return true when the event is used up, which keeps Qt from delivering it to
    // the widget.
    bool KeyPress(QWidget* w, QKeyEvent* e);
    bool ShortcutOverride(QWidget* w, QKeyEvent* e);
    // True while a replacement key is being sent, so the filter lets it through instead of running
    // the handlers on it a second time.
    bool bypass_ = false;
    // An Alt key the form's key preview saw before the accelerators: the key press that follows
    // is not shown to it again, and is dropped when the form dropped it.
    struct TPreviewed {
        int Key = 0;
        Qt::KeyboardModifiers Mods;
        bool Dropped = false;
    };
    std::optional<TPreviewed> previewed_;
    // With lastEvent_ this recognises one event travelling up the parent chain. The event pointer
    // is only compared, never followed, since the event may be long gone.
    QPointer<QObject> lastTarget_;
    const QEvent* lastEvent_ = nullptr;
};

AppFilter* g_filter = nullptr;

// The control a key for widget w belongs to: w itself, or the control w is the inner editor of.
TControl* ControlForKey(QWidget* w)
{
    if (auto* c = TControl::FromWidget(w)) return c;
    QWidget* p = w->parentWidget();
    if (p && (w->focusProxy() == p || p->focusProxy() == w))
        if (auto* c = TControl::FromWidget(p)) return c;
    return nullptr;
}

TForm* FormOf(QWidget* w) { return w ? dynamic_cast<TForm*>(w->window()) : nullptr; }

// Strict: an object is not its own ancestor. The filter depends on this, so an event sent again to
// the same widget is not mistaken for one passed up from a child.
bool IsAncestor(QObject* maybeAncestor, QObject* obj)
{
    for (QObject* o = obj ? obj->parent() : nullptr; o; o = o->parent())
        if (o == maybeAncestor) return true;
    return false;
}

// Searches depth first, testing an item before its submenu, so the first usable match in menu
// order wins. A matching item that is disabled or hidden is passed over and the search goes on.
TMenuItem* FindShortCut(TMenuItem* item, TShortCut sc)
{
    for (int i = 0; i < item->Count(); ++i) {
        TMenuItem* child = item->Items(i);
        if (child->ShortCut() == sc && child->Enabled() && child->Visible()) return child;
        if (TMenuItem* found = FindShortCut(child, sc)) return found;
    }
    return nullptr;
}

bool AppFilter::eventFilter(QObject* obj, QEvent* e)
{
    if (bypass_ || !obj->isWidgetType()) return false;
    const auto type = e->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonPress && type != QEvent::Wheel && type != QEvent::ShortcutOverride)
        return false;
    // Qt offers an ignored event to the parents too; only its first receiver counts.
    if (e == lastEvent_ && lastTarget_ && IsAncestor(obj, lastTarget_)) return false;
    lastEvent_ = e;
    lastTarget_ = obj;
    auto* w = static_cast<QWidget*>(obj);
    if (type == QEvent::ShortcutOverride) return ShortcutOverride(w, static_cast<QKeyEvent*>(e));
    if (type == QEvent::KeyPress) return KeyPress(w, static_cast<QKeyEvent*>(e));

    TAppMessage msg{};
    msg.Target = w;
    msg.Control = ControlForKey(w);
    msg.Form = FormOf(w);
    if (type == QEvent::KeyRelease) {
        previewed_.reset(); // an accelerator took the key: no key press came
        auto* ke = static_cast<QKeyEvent*>(e);
        msg.Kind = TAppMessage::KeyUp;
        msg.Key = VirtualKeyFromQt(ke->key(), ke->modifiers());
        msg.Shift = ShiftStateFromQt(ke->modifiers());
        if (Application->RunMessageHooks(msg)) return true;
        // Handlers get the key by reference; setting it to 0 consumes the release. Releases go to
        // the control only, not to the form's preview.
        if (msg.Control && msg.Control->OnKeyUp && msg.Key) {
            Word key = msg.Key;
            Fire(w, msg.Control->OnKeyUp, key, msg.Shift);
            if (key == 0) return true;
        }
        return false;
    }
    if (type == QEvent::Wheel) {
        auto* we = static_cast<QWheelEvent*>(e);
        msg.Kind = TAppMessage::MouseWheel;
        msg.WheelDelta = we->angleDelta().y();
        msg.Shift = ShiftStateFromQt(we->modifiers(), we->buttons());
        return Application->RunMessageHooks(msg);
    }
    auto* me = static_cast<QMouseEvent*>(e);
    msg.Kind = type == QEvent::MouseMove ? TAppMessage::MouseMove : TAppMessage::MouseDown;
    msg.Shift = ShiftStateFromQt(me->modifiers(), me->buttons());
    return Application->RunMessageHooks(msg);
}

// Alt with a key is an accelerator's too ("&Conveniados"): the form that previews keys sees it
// first, and an Alt key it handles (the key set to 0) is no accelerator's any more.
bool AppFilter::ShortcutOverride(QWidget* w, QKeyEvent* e)
{
    previewed_.reset();
    const Qt::KeyboardModifiers mods = e->modifiers();
    // Only Alt without Ctrl is previewed here. Other combinations wait for the key press.
    if (!(mods & Qt::AltModifier) || (mods & Qt::ControlModifier)) return false;
    TForm* form = FormOf(w);
    const TControl* control = ControlForKey(w);
    Word vk = VirtualKeyFromQt(e->key(), mods);
    // When the form itself is the key's control, KeyPress calls the same handler as the control's,
    // so previewing here would run it twice.
    if (!vk || !form || !form->KeyPreview() || form == control || !form->OnKeyDown) return false;
    const int key = e->key();
    Fire(form, form->OnKeyDown, vk, ShiftStateFromQt(mods));
    // KeyPress needs to know both that the form has seen the key and whether it dropped it. If an
    // accelerator takes the key instead, no press follows and the record is cleared on release.
    previewed_ = TPreviewed{key, mods, vk == 0};
    if (vk != 0) return false;
    // Accepting the override tells Qt not to match the key against shortcuts; it then arrives as a
    // normal key press, which KeyPress discards through the Dropped flag.
    e->accept();
    return true;
}

bool AppFilter::KeyPress(QWidget* w, QKeyEvent* e)
{
    std::optional<TPreviewed> previewed;
    // Swapping empties the member at once, so a preview record serves at most one key press, even
    // if a handler below starts nested event processing.
    previewed.swap(previewed_);
    // A record for another key or other modifiers is stale and must not suppress this press.
    if (previewed && (previewed->Key != e->key() || previewed->Mods != e->modifiers())) previewed.reset();
    if (previewed && previewed->Dropped) return true;
    // vk0 and ch0 keep the key as typed. Hooks and handlers change vk and ch, and the comparison
    // at the end decides whether the original event can go on or a replacement is needed.
    const Word vk0 = VirtualKeyFromQt(e->key(), e->modifiers());
    QChar ch0 = CharFromKeyEvent(e);
    // Tab leaves an edit box as a dialog key, before any key-press handler: a handler that keeps
    // only digits cannot trap the focus. Ctrl+Tab still reaches them (the page controls' switch).
    if (ch0 == QChar(9) && !(e->modifiers() & Qt::ControlModifier) && qobject_cast<QLineEdit*>(w)) ch0 = QChar();
    TControl* control = ControlForKey(w);
    TForm* form = FormOf(w);

    TAppMessage msg{};
    msg.Kind = TAppMessage::KeyDown;
    msg.Target = w;
    msg.Control = control;
    msg.Form = form;
    msg.Key = vk0;
    msg.Shift = ShiftStateFromQt(e->modifiers());
    msg.Char = ch0;
    if (Application->RunMessageHooks(msg)) return true;
    // Handlers may destroy the widget that has the key. Each stage checks this guard and reports
    // the event as used, so that Qt does not deliver to a dead widget.
    QPointer<QWidget> target = w;
    Word vk = msg.Key;
    QChar ch = msg.Char;
    if (vk == 0 && ch.isNull()) return true;

    if (form && vk) {
        // Menu shortcuts come after the hooks but before any key handler, and use the key as the
        // hooks left it.
        if (TMainMenu* menu = form->Menu()) {
            if (TMenuItem* item = FindShortCut(menu->Items(), ShortCut(vk, msg.Shift))) {
                item->Click();
                return true;
            }
        }
    }

    // Key down: the form first when it previews keys, then the control.
    bool keyDownDropped = false;
    // Skipped for a key already previewed in ShortcutOverride, so the form's handler runs once per
    // press.
    if (vk && form && form->KeyPreview() && form != control && form->OnKeyDown && !previewed) {
        Fire(form, form->OnKeyDown, vk, msg.Shift);
        keyDownDropped = vk == 0;
    }
    if (!target) return true;
    // A key the form set to 0 never reaches the control's key-down handler, but a changed key
    // reaches it in its changed form.
    if (!keyDownDropped && vk && control && control->OnKeyDown) {
        Fire(w, control->OnKeyDown, vk, msg.Shift);
        keyDownDropped = vk == 0;
    }
    if (!target) return true;

    // The character still reaches the key-press handlers after a dropped key down, as in VCL.
    if (!ch.isNull()) {
        if (form && form->KeyPreview() && form != control && form->OnKeyPress) {
            Fire(form, form->OnKeyPress, ch);
            if (!target) return true;
        }
        if (!ch.isNull() && control && control->OnKeyPress) {
            Fire(w, control->OnKeyPress, ch);
            if (!target) return true;
        }
        // A handler that clears the character discards the whole key press.
        if (ch.isNull()) return true;
        // Nothing was changed, so Qt delivers the original event. A dropped key down leaves vk at
        // 0, which differs from vk0, and so even an unchanged character is then sent as a
        // replacement below.
        if (ch == ch0 && vk == vk0) return false;
        // Deliver the changed character in place of the typed one.
        int key = e->key();
        QString text(ch);
        Qt::KeyboardModifiers mods = e->modifiers();
        switch (ch.unicode()) {
        case 8: key = Qt::Key_Backspace; break;
        case 9: key = Qt::Key_Tab; break;
        case 13: key = Qt::Key_Return; break;
        case 27: key = Qt::Key_Escape; break;
        default:
            // Control characters become Ctrl plus a letter without text: for 3 the key is Key_A +
            // 3 - 1, which is Key_C. Codes 8, 9 and 13 are in this range too but have keys of
            // their own, hence the earlier cases.
            if (ch.unicode() < 27) {
                key = Qt::Key_A + ch.unicode() - 1;
                mods = Qt::ControlModifier;
                text.clear();
            } else {
                // Edit boxes insert the event's text, so the key code matters less here. If a
                // handler turns '.' into ',', the key becomes Key_unknown and the text ",". For
                // '7' the key is Key_0 + 7.
                key = ch.isLetter() ? Qt::Key_A + (ch.toUpper().unicode() - 'A') : Qt::Key_unknown;
                if (ch.isDigit()) key = Qt::Key_0 + ch.digitValue();
                // Ctrl is removed because a printable character sent with it would be taken for a
                // command instead of being inserted.
                mods &= ~Qt::ControlModifier;
            }
        }
        QKeyEvent replaced(QEvent::KeyPress, key, mods, text);
        // The flag must be cleared right after sending; left set, the filter would ignore all
        // later input.
        bypass_ = true;
        QCoreApplication::sendEvent(w, &replaced);
        bypass_ = false;
        return true;
    }
    // Only keys without a character get this far, such as the arrows, or Tab in an edit box. With
    // no character to deliver, a dropped key down ends the event.
    if (keyDownDropped) return true;
    // A hook or handler chose another key, so that one is sent in place of the original.
    if (vk != vk0) {
        QKeyEvent replaced(QEvent::KeyPress, QtKeyFromVirtualKey(vk), QtModifiersFromShiftState(msg.Shift));
        bypass_ = true;
        QCoreApplication::sendEvent(w, &replaced);
        bypass_ = false;
        return true;
    }
    return false;
}

// Lists controls parent first, each followed by its own descendants. A panel with sequence 0
// holding an edit, next to a button with sequence 1, gives panel, edit, button. Plain widgets are
// not listed but are still searched, so controls nested in them are found. Child windows are left
// out because they have a tab order of their own.
void CollectTabList(QWidget* parent, std::vector<TControl*>& out)
{
    std::vector<QWidget*> kids;
    for (QObject* o : parent->children())
        if (o->isWidgetType() && !static_cast<QWidget*>(o)->isWindow()) kids.push_back(static_cast<QWidget*>(o));
    // Plain widgets have no sequence and count as 1 << 20 (1048576), which puts them after
    // controls with lower numbers. The stable sort keeps equal ones in child order.
    std::stable_sort(kids.begin(), kids.end(), [](QWidget* a, QWidget* b) {
        auto* ca = TControl::FromWidget(a);
        auto* cb = TControl::FromWidget(b);
        return (ca ? ca->TabSequence() : 1 << 20) < (cb ? cb->TabSequence() : 1 << 20);
    });
    for (QWidget* k : kids) {
        if (auto* c = TControl::FromWidget(k)) out.push_back(c);
        CollectTabList(k, out);
    }
}

} // namespace

TApplication* const Application = &g_application;
TScreen* const Screen = &g_screen;

void AttachApplicationHooks()
{
    // Installing a second filter would run the handlers twice. Without a QApplication there is
    // nothing to attach to, and a later call tries again.
    if (g_filter || !qApp) return;
    g_filter = new AppFilter;
    // The QApplication owns the filter and deletes it with its other children.
    g_filter->setParent(qApp);
    qApp->installEventFilter(g_filter);
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, g_filter,
                     [](Qt::ApplicationState s) { Application->SetActive(s == Qt::ApplicationActive); });
}

void SetModalHook(TModalHook hook) { g_modalHook = std::move(hook); }
bool HasModalHook() { return bool(g_modalHook); }

// Gives the bare class name: "app::TFrmMain" becomes "TFrmMain". If demangling fails, the raw type
// name is used.
QString ClassNameOf(const std::type_info& type)
{
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString result = QString::fromLatin1(status == 0 && name ? name : type.name());
    // The demangler allocates its result with malloc, so it has to be released with free; a null
    // pointer is allowed.
    std::free(name);
    const int colon = result.lastIndexOf(QLatin1String("::"));
    return colon >= 0 ? result.mid(colon + 2) : result;
}

// ---- TApplication ----------------------------------------------------------------------

TApplication::TApplication() = default;
TApplication::~TApplication() = default;

QString TApplication::Title() const { return QGuiApplication::applicationDisplayName(); }
void TApplication::SetTitle(const QString& title) { QGuiApplication::setApplicationDisplayName(title); }

void TApplication::ProcessMessages()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Blocks until the event loop ends. If Terminate was called earlier, neither the main form nor the
// loop is started.
void TApplication::Run()
{
    AttachApplicationHooks();
    if (mainForm_ && !terminated_) mainForm_->Show();
    running_ = true;
    if (!terminated_) QApplication::exec();
    running_ = false;
}

// The flag is set before the modal forms are cancelled, so that each ShowModal loop finds it on
// waking and leaves without asking OnCloseQuery. The main loop is told to exit only if Run has
// started it.
void TApplication::Terminate()
{
    terminated_ = true;
    for (TForm* f : modalForms_) f->SetModalResult(mrCancel);
    if (running_) QCoreApplication::exit(0);
}

// Prefers the window Qt calls active, then the innermost modal form, then the last one activated.
// The result can be null.
TForm* TApplication::ActiveForm() const
{
    if (auto* f = dynamic_cast<TForm*>(QApplication::activeWindow())) return f;
    if (!modalForms_.empty()) return modalForms_.back();
    return lastActive_;
}

TControl* TApplication::FocusedControl() const
{
    QWidget* w = QApplication::focusWidget();
    if (!w) {
        // With no application-wide focus, the active form still remembers which of its widgets
        // would have it.
        if (TForm* f = ActiveForm()) w = f->focusWidget();
    }
    return w ? ControlForKey(w) : nullptr;
}

int TApplication::MessageBox(const QString& text, const QString& caption, int flags)
{
    TDialogRequest r;
    r.Text = text;
    r.Caption = caption;
    switch (flags & 0xF) {
    case MB_OKCANCEL: r.Buttons = mbOKCancel; break;
    case MB_ABORTRETRYIGNORE: r.Buttons = mbAbortRetryIgnore; break;
    case MB_YESNOCANCEL: r.Buttons = mbYesNoCancel; break;
    case MB_YESNO: r.Buttons = mbYesNo; break;
    case MB_RETRYCANCEL: r.Buttons = TMsgDlgButtons{mbRetry, mbCancel}; break;
    default: r.Buttons = TMsgDlgButtons{mbOK}; break;
    }
    // The button set is in the lowest four bits, the icon in the next four and the default
    // button's index in the four above.
    switch (flags & 0xF0) {
    case MB_ICONERROR: r.Type = mtError; break;
    case MB_ICONQUESTION: r.Type = mtConfirmation; break;
    case MB_ICONWARNING: r.Type = mtWarning; break;
    case MB_ICONINFORMATION: r.Type = mtInformation; break;
    default: r.Type = mtCustom; break;
    }
    const int def = (flags & 0xF00) >> 8;
    if (def > 0) {
        static const TMsgDlgBtn order[] = {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore};
        int seen = 0;
        // Counts only the buttons present, in the order of the table. With Yes, No and Cancel and
        // an index of 1, Yes is number 0 and No is number 1, so No becomes the default. Index 0
        // leaves the request's own default alone.
        for (auto b : order)
            if (r.Buttons.Contains(b) && seen++ == def) r.DefaultButton = b;
    }
    return ExecuteDialog(r).Result;
}

// EAbort ends an operation silently. Other standard exceptions go to OnException, or to a message
// box if no handler is set. Must be given a non-null exception.
void TApplication::HandleException(TObject* sender, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const rtl::EAbort&) {
        return;
    } catch (const std::exception& e) {
        // The counter stays raised while a handler or its message box is running, so a failing
        // handler cannot start an endless chain of error boxes.
        if (handlingException_ > 0) return; // an error inside the error handler is dropped
        ++handlingException_;
        try {
            if (OnException) OnException(sender, e);
            else ShowException(e);
        } catch (...) {
            // An error inside the error handler is dropped, as above.
        }
        --handlingException_;
    } catch (...) {
        // Something that is no std::exception is wrapped in one and sent through again, so
        // OnException has a single type to deal with.
        HandleException(sender, std::make_exception_ptr(std::runtime_error("Erro desconhecido.")));
    }
}

void TApplication::ShowException(const std::exception& e)
{
    QString text;
    if (auto* re = dynamic_cast<const rtl::Exception*>(&e)) text = re->Message();
    else text = QString::fromUtf8(e.what());
    TDialogRequest r;
    r.Type = mtError;
    r.Text = text;
    r.Caption = Title();
    ExecuteDialog(r);
}

// The returned id is what RemoveMessageHook needs. Hooks run in the order they were added.
int TApplication::AddMessageHook(TMessageHook hook)
{
    AttachApplicationHooks();
    hooks_.push_back({nextHookId_, std::move(hook)});
    return nextHookId_++;
}

void TApplication::RemoveMessageHook(int id)
{
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }),
                 hooks_.end());
}

// Hooks share one message, so each sees the changes of those before it, and the first to consume
// it stops the rest. Because a copy is walked, a hook added meanwhile waits for the next message
// and one removed meanwhile may still run in this pass.
bool TApplication::RunMessageHooks(TAppMessage& msg)
{
    const auto hooks = hooks_; // a hook may add or remove hooks
    for (const auto& h : hooks) {
        bool consumed = false;
        Guarded(msg.Target, [&] { consumed = h.fn(msg); });
        if (consumed) return true;
    }
    return false;
}

void TApplication::SetActive(bool active)
{
    // Repeated reports of the same state do not fire the events again.
    if (active == active_) return;
    active_ = active;
    Fire(nullptr, active ? OnActivate : OnDeactivate);
    // A handler may close a form and its events with it.
    std::vector<QPointer<TApplicationEvents>> told(events_.begin(), events_.end());
    for (const QPointer<TApplicationEvents>& e : told)
        if (e) Fire(e.data(), active ? e->OnActivate : e->OnDeactivate);
}

void TApplication::RemoveEvents(TApplicationEvents* events) { std::erase(events_, events); }

TApplicationEvents::TApplicationEvents(QObject* owner) : QObject(owner) { Application->AddEvents(this); }

TApplicationEvents::~TApplicationEvents() { Application->RemoveEvents(this); }

// Removes by value rather than from the top, so forms may leave in any order, and does nothing for
// a form that is not modal.
void TApplication::PopModal(TForm* f)
{
    modalForms_.erase(std::remove(modalForms_.begin(), modalForms_.end(), f), modalForms_.end());
}

// Called from the form's destructor, so that no shared pointer outlives the form.
void TApplication::NoteDestroyed(TForm* f)
{
    PopModal(f);
    if (lastActive_ == f) lastActive_ = nullptr;
    if (mainForm_ == f) mainForm_ = nullptr;
}

// ---- TScreen ---------------------------------------------------------------------------

void TScreen::SetCursor(TCursor cursor)
{
    if (cursor == cursor_) return;
    // Qt stacks override cursors. Removing the old one first keeps at most one of ours there, and
    // going back to crDefault leaves none.
    if (cursor_ != crDefault) QApplication::restoreOverrideCursor();
    cursor_ = cursor;
    if (cursor == crHourGlass) QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (cursor != crDefault) QApplication::setOverrideCursor(Qt::ArrowCursor);
}

int TScreen::Width() const
{
    // The fixed size stands in when no screen is present.
    return QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size().width() : 1024;
}
int TScreen::Height() const
{
    return QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size().height() : 768;
}

// ---- TForm -----------------------------------------------------------------------------

TForm::TForm(QWidget* owner) : TControlOf<QDialog>(owner)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setFocusPolicy(Qt::NoFocus);
    setSizeGripEnabled(false);
    resize(640, 480);
}

TForm::~TForm()
{
    Fire(this, OnDestroy);
    Application->NoteDestroyed(this);
}

// Falls back to the class name without its leading T: "TFrmMain" gives "FrmMain".
QString TForm::FormName() const
{
    if (!objectName().isEmpty()) return objectName();
    QString n = ClassName();
    return n.startsWith('T') ? n.mid(1) : n;
}

void TForm::DoCreate() { Fire(this, OnCreate); }
QString TForm::Caption() const { return windowTitle(); }
void TForm::SetCaption(const QString& caption) { setWindowTitle(caption); }

TWindowState TForm::WindowState() const
{
    if (isMaximized() || (windowState() & Qt::WindowMaximized)) return wsMaximized;
    if (windowState() & Qt::WindowMinimized) return wsMinimized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState state)
{
    // Both bits are cleared first, since a form has one state at a time here; other window state
    // bits are kept.
    Qt::WindowStates s = windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized);
    if (state == wsMaximized) s |= Qt::WindowMaximized;
    if (state == wsMinimized) s |= Qt::WindowMinimized;
    setWindowState(s);
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    borderStyle_ = style;
    Qt::WindowFlags f = Qt::Window;
    switch (style) {
    case bsNone: f |= Qt::FramelessWindowHint; break;
    case bsDialog: f = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; break;
    case bsSingle: f |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint; break;
    case bsToolWindow:
    case bsSizeToolWin: f = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; break;
    case bsSizeable:
        f |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
        break;
    }
    // Changing window flags hides a Qt window, so visibility is noted before and restored after.
    // The repeated show passes through showEvent and fires OnShow again.
    const bool shown = isVisible();
    setWindowFlags(f);
    // These styles cannot be resized by the user: the current size becomes both the minimum and
    // the maximum.
    if (style == bsSingle || style == bsDialog || style == bsToolWindow) setFixedSize(size());
    if (shown) show();
}

void TForm::SetClientSize(int width, int height) { resize(width, height); }

void TForm::Show()
{
    // All three centred positions use the primary screen's free area. With 1920x1040 at the origin
    // and a 640x480 form, the centre (959, 519) minus (320, 240) puts the corner at (639, 279).
    if (position_ == poScreenCenter || position_ == poMainFormCenter || position_ == poOwnerFormCenter) {
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            const QRect r = s->availableGeometry();
            move(r.center() - QPoint(width() / 2, height() / 2));
        }
    }
    if (WindowState() == wsMaximized) showMaximized();
    else show();
    BringToFront();
}

void TForm::Hide() { hide(); }

void TForm::BringToFront()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
    // A window shown without activating leaves the keyboard where it was (a notice of another
    // program over the point of sale); a click activates it.
    if (!testAttribute(Qt::WA_ShowWithoutActivating)) activateWindow();
}

// Deletion waits for the event loop, so a form may release itself from one of its own handlers.
void TForm::Release() { deleteLater(); }

// Asks OnCloseQuery first, then OnClose; either can refuse, the latter with caNone. Returns true
// once the form was hidden or minimised. With caFree the deletion is deferred, so the caller can
// still use the form on return.
bool TForm::CloseQueryAndClose()
{
    bool canClose = true;
    Fire(this, OnCloseQuery, canClose);
    if (!canClose) return false;
    TCloseAction action = caHide;
    Fire(this, OnClose, action);
    if (action == caNone) return false;
    // Tells closeEvent that this close is already decided, so it does not start Close again.
    closing_ = true;
    if (action == caMinimize) showMinimized();
    else hide();
    closing_ = false;
    if (action == caFree) deleteLater();
    return true;
}

void TForm::Close()
{
    // A modal form only records its result here. The handlers run later, in ShowModal, which owns
    // the loop.
    if (IsModal()) {
        SetModalResult(mrCancel);
        return;
    }
    if (CloseQueryAndClose() && Application->MainForm() == this) Application->Terminate();
}

// Returns the result once the form has closed, through the hook if one is set and through a nested
// event loop otherwise. The form may be destroyed while this runs, so self is checked before
// members are touched again.
TModalResult TForm::ShowModal()
{
    modalResult_ = mrNone;
    Application->PushModal(this);
    QPointer<TForm> self(this);
    if (g_modalHook) {
        scriptedModal_ = true;
        Show();
        TModalResult r = mrCancel;
        try {
            r = g_modalHook(*this);
        } catch (...) {
            // A failing script must not leave the form counted as modal for the following tests.
            if (self) {
                scriptedModal_ = false;
                hide();
                Application->PopModal(this);
            }
            throw;
        }
        // The destructor has already taken the form off the modal stack, so only the result is
        // left to return.
        if (!self) return r;
        // A result set on the form itself, by a button click for instance, overrides what the hook
        // returned.
        if (modalResult_ != mrNone) r = modalResult_;
        modalResult_ = r;
        TCloseAction action = caHide;
        Fire(this, OnClose, action);
        scriptedModal_ = false;
        hide();
        Application->PopModal(this);
        if (action == caFree) deleteLater();
        return r;
    }
    // Qt applies modality when a window is shown, so this comes before Show. It is reset at the
    // end so that a later plain Show does not block the other windows.
    setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop loop;
    modalLoop_ = &loop;
    for (;;) {
        // An OnShow handler may already have set a result while modalLoop_ was still null, so no
        // quit was sent. Entering the loop then would wait for a result that has already come.
        if (modalResult_ == mrNone && !Application->Terminated()) loop.exec(QEventLoop::DialogExec);
        if (!self) return mrCancel;
        if (Application->Terminated()) {
            if (modalResult_ == mrNone) modalResult_ = mrCancel;
            break;
        }
        if (modalResult_ != mrNone) {
            // While the close handlers run, a result they set is just stored; it then becomes the
            // return value if the form closes.
            modalLoop_ = nullptr;
            if (CloseQueryAndClose()) break;
            // The close was refused: the loop is put back and the result cleared, so the form
            // waits for a new choice.
            modalLoop_ = &loop;
            modalResult_ = mrNone;
        }
    }
    modalLoop_ = nullptr;
    // Needed for the ways out that leave the form showing, such as termination.
    hide();
    setWindowModality(Qt::NonModal);
    Application->PopModal(this);
    return modalResult_;
}

// Setting mrNone never ends the loop; any other value wakes ShowModal, which still asks the close
// handlers.
void TForm::SetModalResult(TModalResult result)
{
    modalResult_ = result;
    if (result != mrNone && modalLoop_) modalLoop_->quit();
}

TControl* TForm::ActiveControl() const
{
    QWidget* w = focusWidget();
    return w ? ControlForKey(w) : nullptr;
}

void TForm::SetActiveControl(TControl* control)
{
    if (control) {
        control->SetFocus();
        return;
    }
    if (QWidget* w = focusWidget()) w->clearFocus();
}

std::vector<TControl*> TForm::TabList() const
{
    std::vector<TControl*> list;
    CollectTabList(const_cast<TForm*>(this), list);
    return list;
}

// Moves to the next or previous control that takes Tab, wrapping around at the ends. If no other
// control qualifies, the focus stays where it is.
void TForm::SelectNext(TControl* current, bool forward, bool checkTabStop)
{
    auto list = TabList();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](TControl* c) {
                                  // The current control is kept even when it cannot take focus,
                                  // because its place in the list is the starting point.
                                  return c != current && (!c->CanFocus() || (checkTabStop && !c->TabStop()) ||
                                                          !(c->Widget()->focusPolicy() & Qt::TabFocus));
                              }),
               list.end());
    if (list.empty()) return;
    auto it = std::find(list.begin(), list.end(), current);
    // Without a current control in the list, forward starts at -1 so the first step gives index 0,
    // and backward starts at 0 so it gives the last.
    int i = it == list.end() ? (forward ? -1 : 0) : int(it - list.begin());
    const int n = int(list.size());
    for (int step = 1; step <= n; ++step) {
        // C++ keeps the sign of a negative remainder, hence the added n. Going back from 0 in a
        // list of 4: -1 % 4 is -1, plus 4 is 3, the last entry.
        TControl* c = list[size_t(((i + (forward ? step : -step)) % n + n) % n)];
        if (c != current) {
            c->SetFocus();
            return;
        }
    }
}

bool TForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        Application->NoteActivated(this);
        Fire(this, OnActivate);
    } else if (e->type() == QEvent::WindowDeactivate) {
        Fire(this, OnDeactivate);
    }
    return TControlOf<QDialog>::event(e);
}

void TForm::showEvent(QShowEvent* e)
{
    TControlOf<QDialog>::showEvent(e);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored, and do not count as the program showing the form.
    if (!e->spontaneous()) Fire(this, OnShow);
}

void TForm::hideEvent(QHideEvent* e)
{
    TControlOf<QDialog>::hideEvent(e);
    if (!e->spontaneous()) Fire(this, OnHide);
}

void TForm::closeEvent(QCloseEvent* e)
{
    // The window's close box: VCL's Close, which may refuse.
    if (closing_) return;
    e->ignore();
    Close();
}

void TForm::paintEvent(QPaintEvent* e)
{
    TControlOf<QDialog>::paintEvent(e);
    // The painter exists only during this call, so the canvas is bound to it just for the handler.
    if (!OnPaint) return;
    QPainter p(this);
    canvas_.Begin(&p);
    Fire(this, OnPaint);
    canvas_.End();
}

void TForm::keyPressEvent(QKeyEvent* e)
{
    // No implicit default button or Escape-closes as QDialog has: only buttons marked so.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool escape = e->key() == Qt::Key_Escape;
    if ((enter || escape) && e->modifiers() == Qt::NoModifier) {
        // The first matching button that can take focus is clicked. Keys arrive here only when the
        // focused widget did not use them.
        for (auto* b : findChildren<TButton*>()) {
            if (b->CanFocus() && ((enter && b->Default()) || (escape && b->Cancel()))) {
                b->Click();
                return;
            }
        }
    }
    e->ignore();
}

bool TForm::focusNextPrevChild(bool next)
{
    // A plain Qt widget is in no tab list of ours: it follows Qt's own focus chain, as a form built
    // of plain widgets would be stuck on its first one otherwise.
    QWidget* w = focusWidget();
    if (w && !ControlForKey(w)) return TControlOf<QDialog>::focusNextPrevChild(next);
    // Returning true tells Qt the Tab was handled even if the focus did not move, so it is not
    // offered to a parent.
    SelectNext(ActiveControl(), next);
    return true;
}

// QDialog would simply hide on reject; going through Close keeps the close handlers in charge.
void TForm::reject() { Close(); }

// ---- TDataModule, TFrame, TScrollBox ---------------------------------------------------

TDataModule::TDataModule(QObject* owner) : QObject(owner) { AttachApplicationHooks(); }
TDataModule::~TDataModule() { Fire(this, OnDestroy); }
void TDataModule::DoCreate() { Fire(this, OnCreate); }

TFrame::TFrame(QWidget* parent) : TControlOf<QFrame>(parent) { setFocusPolicy(Qt::NoFocus); }

TScrollBox::TScrollBox(QWidget* parent) : TControlOf<QScrollArea>(parent)
{
    auto* client = new QWidget;
    client->resize(800, 600);
    // The scroll area takes ownership of the client. Because it is not resizable, it keeps its own
    // size and scroll bars appear when the view is smaller.
    setWidget(client);
    setWidgetResizable(false);
    setFocusPolicy(Qt::NoFocus);
}

QWidget* TScrollBox::Client() const { return widget(); }

void TScrollBox::SetClientSize(int width, int height)
{
    QWidget* client = widget();
    if (!client) return;
    client->setMinimumSize(width, height);
    client->resize(width, height);
}

TQtApplication::TQtApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    look::Apply(*this);
    // The base class has been constructed by now, so qApp is set and the filter can be installed.
    AttachApplicationHooks();
}

// Last stop for exceptions thrown during event delivery: they must not unwind through Qt's event
// loop. The event then counts as not handled.
bool TQtApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleEventException(receiver, std::current_exception());
        return false;
    }
}
