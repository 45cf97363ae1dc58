/*
 * Lets a test drive forms without a user: it answers dialogs and modal forms from queues of
 * expectations, sends key and mouse events, and checks and saves the drawn layout. Install() hooks
 * the scripted dialog service and the modal hook into the platform layer; the Expect functions
 * then queue answers, which have to be in place before the code under test opens the dialog or
 * form. Whatever arrives out of turn goes to Fail(), and Verify() reports what never came and
 * clears the queues. An optional guard reports dialogs, modal forms and control reads that happen
 * while something is held. All state is in plain globals without a lock, so everything belongs on
 * the GUI thread.
 */
#include "platform/vcl/Testing.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Look.h"
#include "platform/vcl/Menus.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <deque>

namespace vcltest {

namespace {

// One queued answer. The value matters only for input and file dialogs, and only when the answer
// is mrOk.
struct ExpectedDialog {
    TDialogRequest::TKind kind;
    QString textPart;
    TModalResult answer;
    QString value;
};

struct ExpectedModal {
    QString className;
    std::function<void(TForm&)> action;
    TModalResult result;
};

// Dialogs of all kinds share one queue and modal forms have another, so the order is checked
// within each queue but not between a dialog and a modal form.
TFailureHandler g_fail;
std::deque<ExpectedDialog> g_dialogs;
std::deque<ExpectedModal> g_modals;
std::vector<TDialogRequest> g_shown;
QStringList g_shownModals;
// Tells ~TDesktopDialogs whether the scripted service is the one to put back.
bool g_installed = false;
std::function<QString()> g_dialogGuard;

// A dialog or modal form must not open while the guard reports something held (a write
// transaction waiting for the user).
void CheckGuard(const QString& what)
{
    if (!g_dialogGuard) return;
    const QString held = g_dialogGuard();
    if (!held.isEmpty()) Fail(QStringLiteral("%1 shown while %2").arg(what, held));
}

// A control's value must not be read while the guard reports something held either: a screen
// reads what it needs before its write transaction starts. Told once per control until Reset.
QStringList g_readsTold;
// The guard may itself read a control, which would bring it back into ReadProbe; this flag ends
// that recursion at the first level.
bool g_inReadProbe = false;

void ReadProbe(const QObject* control)
{
    if (!g_dialogGuard || g_inReadProbe) return;
    g_inReadProbe = true;
    const QString held = g_dialogGuard();
    g_inReadProbe = false;
    if (held.isEmpty()) return;
    // Names a control by its object name, or by its class if it has none, with the window's name
    // in front: edtName on frmMain becomes frmMain.edtName. The prefix keeps controls of the same
    // name on two forms apart, while unnamed controls of one class on one form share a single
    // report.
    QString name = control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                   : control->objectName();
    if (control->isWidgetType())
        if (const QWidget* top = static_cast<const QWidget*>(control)->window();
            top && top != control && !top->objectName().isEmpty())
            name = top->objectName() + QLatin1Char('.') + name;
    if (g_readsTold.contains(name)) return;
    // Recorded before Fail() runs, so the control counts as told even if the handler throws.
    g_readsTold << name;
    Fail(QStringLiteral("Control %1 read while %2").arg(name, held));
}

// The answer to an unexpected dialog, chosen to decline wherever the buttons allow it. Yes and No
// gives mrNo, Yes, No and Cancel gives mrCancel, and a lone OK gives mrOk. Input and file dialogs
// are cancelled.
TModalResult SafeAnswer(const TDialogRequest& r)
{
    if (r.Kind != TDialogRequest::Message || r.Buttons.Contains(mbCancel)) return mrCancel;
    if (r.Buttons.Contains(mbNo)) return mrNo;
    if (r.Buttons.Contains(mbOK)) return mrOk;
    return mrCancel;
}

class ScriptedDialogs : public IDialogService {
public:
    TDialogAnswer Execute(const TDialogRequest& r) override
    {
        // Recorded before any check, so ShownDialogs() lists unexpected dialogs too.
        g_shown.push_back(r);
        CheckGuard(QStringLiteral("Dialog \"%1\"").arg(r.Text));
        const bool valued = r.Kind != TDialogRequest::Message;
        // Only the front of the queue is compared: the kind must be equal and the text must
        // contain the expected part. With "Save?" queued before "Delete?", a "Delete?" dialog
        // arriving first is a failure, and both entries stay queued for Verify() to report.
        if (!g_dialogs.empty() && g_dialogs.front().kind == r.Kind && r.Text.contains(g_dialogs.front().textPart)) {
            // Copied out first, because pop_front() destroys the element.
            ExpectedDialog e = g_dialogs.front();
            g_dialogs.pop_front();
            // The scripted value counts only with mrOk; with another answer the caller gets back
            // the value it passed in, as if the user had left the dialog.
            return {e.answer, valued && e.answer == mrOk ? e.value : r.Value};
        }
        const QString kind = r.Kind == TDialogRequest::Input      ? QStringLiteral("input dialog")
                             : r.Kind == TDialogRequest::SaveFile ? QStringLiteral("save dialog")
                             : r.Kind == TDialogRequest::OpenFile ? QStringLiteral("open dialog")
                                                                  : QStringLiteral("dialog");
        QString msg = QStringLiteral("Unexpected %1 \"%2\"").arg(kind, r.Text);
        if (!g_dialogs.empty()) msg += QStringLiteral(" (expected \"%1\")").arg(g_dialogs.front().textPart);
        Fail(msg);
        return {SafeAnswer(r), r.Value};
    }
};

ScriptedDialogs g_scripted;

// Stands in for the modal loop: it runs the queued action on the form and returns the queued
// result without waiting for input. Class names must be equal here, not merely contained as with
// dialog texts.
TModalResult RunScriptedModal(TForm& form)
{
    const QString name = form.ClassName();
    g_shownModals << name;
    CheckGuard(QStringLiteral("Modal form %1").arg(name));
    if (g_modals.empty() || g_modals.front().className != name) {
        Fail(QStringLiteral("Unexpected modal form %1 (\"%2\")").arg(name, form.Caption()));
        return mrCancel;
    }
    ExpectedModal e = g_modals.front();
    // Removed before the action runs, since the action may open a further modal form, which must
    // find its own expectation at the front.
    g_modals.pop_front();
    // Makes the form the active window, so that focus and keys inside the action refer to it.
    QApplication::setActiveWindow(&form);
    if (e.action) e.action(form);
    return e.result;
}

} // namespace

void SetFailureHandler(TFailureHandler handler) { g_fail = std::move(handler); }

void SetDialogGuard(std::function<QString()> guard) { g_dialogGuard = std::move(guard); }

// Installs only the probe. It stays silent until SetDialogGuard() supplies a guard that returns a
// non-empty text.
void GuardControlReads(bool on) { vcl::gReadProbe = on ? ReadProbe : nullptr; }

// Returns normally unless the handler throws, so each caller must go on with a usable result
// afterwards. Without a handler the message is written as a Qt warning.
void Fail(const QString& message)
{
    if (g_fail) g_fail(message);
    else qWarning("%s", qPrintable(message));
}

void Install()
{
    // MIRAV_GUARD_CONTROL_READS runs the read check over test programs that do not ask for it.
    if (qEnvironmentVariableIsSet("MIRAV_GUARD_CONTROL_READS")) GuardControlReads(true);
    SetDialogService(&g_scripted);
    SetModalHook(RunScriptedModal);
    TTimer::SetManualTimers(true);
    g_installed = true;
}

// Takes back the hooks and the manual timers only. Queued expectations, the failure handler, the
// dialog guard and the read probe stay as they are.
void Uninstall()
{
    SetDialogService(nullptr);
    SetModalHook(nullptr);
    TTimer::SetManualTimers(false);
    g_installed = false;
}

// Forgets expectations and records between tests but keeps the hooks, the handler and the guard.
// Application must already exist.
void Reset()
{
    g_dialogs.clear();
    g_modals.clear();
    g_shown.clear();
    g_shownModals.clear();
    g_readsTold.clear();
    Application->ResetTerminated();
}

// Meant for the end of a test. It also resets, so ShownDialogs() and ShownModalForms() have to be
// examined before this call.
void Verify()
{
    for (const auto& d : g_dialogs) Fail(QStringLiteral("Expected dialog \"%1\" was not shown").arg(d.textPart));
    for (const auto& m : g_modals) Fail(QStringLiteral("Expected modal form %1 was not shown").arg(m.className));
    Reset();
}

void ExpectDialog(const QString& textPart, TModalResult answer)
{
    g_dialogs.push_back({TDialogRequest::Message, textPart, answer, {}});
}

void ExpectInput(const QString& promptPart, const QString& value, TModalResult answer)
{
    g_dialogs.push_back({TDialogRequest::Input, promptPart, answer, value});
}

void ExpectOpenFile(const QString& titlePart, const QString& fileName, TModalResult answer)
{
    g_dialogs.push_back({TDialogRequest::OpenFile, titlePart, answer, fileName});
}

void ExpectSaveFile(const QString& titlePart, const QString& fileName, TModalResult answer)
{
    g_dialogs.push_back({TDialogRequest::SaveFile, titlePart, answer, fileName});
}

// Refers to the live record: Reset() and Verify() empty it, and a further dialog may move its
// elements, so copy what must last.
const std::vector<TDialogRequest>& ShownDialogs() { return g_shown; }

QStringList ShownTexts()
{
    QStringList l;
    for (const auto& r : g_shown) l << r.Text;
    return l;
}

// Takes the scripted service out for the lifetime of the object. The destructor puts it back only
// while Install() is in force.
TDesktopDialogs::TDesktopDialogs() { SetDialogService(nullptr); }
TDesktopDialogs::~TDesktopDialogs()
{
    if (g_installed) SetDialogService(&g_scripted);
}

namespace {
// A TForm can be the active modal widget too; the cast leaves it out, so only other dialogs are
// found.
QDialog* ShownPlatformDialog()
{
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    return d && !dynamic_cast<TForm*>(d) && d->isVisible() ? d : nullptr;
}

void WaitForDialog(std::function<void(QDialog&)> action, int triesLeft)
{
    QDialog* d = ShownPlatformDialog();
    if (!d) {
        // Looks again after 10 ms. Starting from 200 tries, the wait ends after about 2 seconds
        // with a failure.
        if (triesLeft > 0) QTimer::singleShot(10, [action, triesLeft] { WaitForDialog(action, triesLeft - 1); });
        else Fail(QStringLiteral("OnNextDialog: no dialog was shown"));
        return;
    }
    // The action may close and destroy the dialog, so the later check goes through a QPointer,
    // which turns null then.
    QPointer<QDialog> dialog(d);
    action(*d);
    QTimer::singleShot(200, [dialog] {
        if (!dialog || !dialog->isVisible()) return;
        Fail(QStringLiteral("The dialog \"%1\" was still open").arg(dialog->windowTitle()));
        // Closes a dialog that is still open 200 ms after the action, since the code that opened
        // it would otherwise wait in its loop forever.
        dialog->done(QDialog::Rejected);
    });
}
} // namespace

// Must be called before the code that opens the dialog, because that code blocks until the dialog
// closes. The timers then run in the dialog's own event loop.
void OnNextDialog(std::function<void(QDialog&)> action)
{
    QTimer::singleShot(0, [action] { WaitForDialog(action, 200); });
}

void ExpectModal(const QString& className, std::function<void(TForm&)> action, TModalResult result)
{
    g_modals.push_back({className, std::move(action), result});
}

const QStringList& ShownModalForms() { return g_shownModals; }
int PendingExpectations() { return int(g_dialogs.size() + g_modals.size()); }

void ProcessEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The window is activated explicitly because QApplication::focusWidget() depends on an active
// window, and the key functions here ask it for their target.
void ShowForm(TForm* form)
{
    form->Show();
    QApplication::setActiveWindow(form);
    ProcessEvents();
}

// Picks the receiver of a key. If the focus is on the widget, inside it, or on a widget that has
// it as focus proxy, the focused one gets the key, as with the inner edit of a combo box. If the
// focus is elsewhere, the widget itself is used.
static QWidget* FocusTarget(QWidget* widget)
{
    QWidget* f = QApplication::focusWidget();
    if (widget && f != widget && !(f && f->focusProxy() == widget) && !(f && widget->isAncestorOf(f))) return widget;
    return f ? f : widget;
}

static void SendKeyPair(QWidget* target, int key, Qt::KeyboardModifiers mods, const QString& text)
{
    QPointer<QWidget> t(target);
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(target, &press);
    // The press may move the focus or destroy the target, so the release goes to whichever widget
    // has the focus now, as with a real keyboard. Without one it goes to the first target, if that
    // still exists.
    QWidget* after = QApplication::focusWidget();
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    if (after) QCoreApplication::sendEvent(after, &release);
    else if (t) QCoreApplication::sendEvent(t, &release);
}

void Type(QWidget* widget, const QString& text)
{
    if (widget && !widget->hasFocus() && widget->focusProxy() != QApplication::focusWidget()) {
        // A VCL control takes the focus through its own SetFocus(); other widgets are asked
        // directly.
        if (auto* c = TControl::FromWidget(widget)) c->SetFocus();
        else widget->setFocus(Qt::OtherFocusReason);
    }
    // The target is looked up anew for each character, so if a key moves the focus within the
    // widget, the next character follows it.
    for (QChar ch : text) {
        int key = Qt::Key_unknown;
        Qt::KeyboardModifiers mods;
        if (ch.isLetter() && ch.unicode() < 128) {
            // Qt numbers its letter keys in alphabetical order from Key_A: 'b' gives Key_A + 1,
            // which is Key_B, and 'B' gives the same key with Shift.
            key = Qt::Key_A + (ch.toUpper().unicode() - 'A');
            if (ch.isUpper()) mods |= Qt::ShiftModifier;
        } else if (ch.isDigit()) {
            key = Qt::Key_0 + ch.digitValue();
        } else if (ch == ' ') {
            key = Qt::Key_Space;
        } else if (ch == '\r' || ch == '\n') {
            SendKeyPair(FocusTarget(widget), Qt::Key_Return, mods, QStringLiteral("\r"));
            continue;
        } else if (ch == '\b') {
            SendKeyPair(FocusTarget(widget), Qt::Key_Backspace, mods, QString(QChar(8)));
            continue;
        } else if (ch.unicode() < 128) {
            // For the remaining printable ASCII characters Qt's key code equals the character
            // code. Characters beyond ASCII, other than digits, keep Key_unknown and are carried
            // by the text alone.
            key = ch.unicode();
        }
        SendKeyPair(FocusTarget(widget), key, mods, QString(ch));
    }
}

// Without a widget the key goes to the focused widget, or failing that to the active window.
void PressKey(QWidget* widget, Word vk, TShiftState shift)
{
    QWidget* target = widget ? FocusTarget(widget) : QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) {
        Fail(QStringLiteral("PressKey: no widget to receive the key"));
        return;
    }
    QString text;
    switch (vk) {
    case VK_RETURN: text = QStringLiteral("\r"); break;
    case VK_ESCAPE: text = QString(QChar(27)); break;
    case VK_BACK: text = QString(QChar(8)); break;
    case VK_TAB: text = QStringLiteral("\t"); break;
    case VK_SPACE: text = QStringLiteral(" "); break;
    default:
        // Letters and digits carry text only without Ctrl and Alt, so a shortcut is not typed into
        // an edit as well. 'A' gives "a", and "A" with Shift.
        if (((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt))
            text = shift.Contains(ssShift) ? QString(QChar(vk)) : QString(QChar(vk)).toLower();
    }
    int key = QtKeyFromVirtualKey(vk);
    // Qt reports Shift+Tab as a key of its own, Key_Backtab.
    if (vk == VK_TAB && shift.Contains(ssShift)) key = Qt::Key_Backtab;
    Qt::KeyboardModifiers mods = QtModifiersFromShiftState(shift);
    if (vk >= VK_NUMPAD0 && vk <= VK_DIVIDE) mods |= Qt::KeypadModifier;
    SendKeyPair(target, key, mods, text);
}

} // namespace vcltest

// The window-system entry of key events that QtGui exports for its test library.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

namespace vcltest {

// Enters where the window system would deliver the key, so application shortcuts are tried first.
// PressKey() sends its event straight to a widget and passes them by. The window needs a native
// handle, so it must have been shown or created.
void PressWindowKey(QWidget* window, Word vk, TShiftState shift)
{
    QWindow* w = window ? window->window()->windowHandle() : nullptr;
    if (!w) {
        Fail(QStringLiteral("PressWindowKey: no window to receive the key"));
        return;
    }
    const int key = QtKeyFromVirtualKey(vk);
    const Qt::KeyboardModifiers mods = QtModifiersFromShiftState(shift);
    qt_handleKeyEvent(w, QEvent::KeyPress, key, mods);
    qt_handleKeyEvent(w, QEvent::KeyRelease, key, mods);
}

void Press(TControl* control)
{
    if (!control) {
        Fail(QStringLiteral("Press: no control"));
        return;
    }
    QWidget* w = control->Widget();
    // isVisible() is also false when a parent is hidden, so the form has to be shown first, for
    // example with ShowForm().
    if (!w->isVisible() || !w->isEnabled()) {
        Fail(QStringLiteral("Press: %1 is %2")
                 .arg(control->Name().isEmpty() ? QStringLiteral("the control") : control->Name(),
                      w->isEnabled() ? QStringLiteral("hidden") : QStringLiteral("disabled")));
        return;
    }
    // Check and radio boxes react only on their indicator and caption.
    const bool box = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
    // In a box 100 wide and 20 high the click lands at (8, 10); any other control of that size is
    // hit in the middle, at (50, 10).
    const QPointF pos(box ? 8.0 : w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(pos);
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QPointer<QWidget> alive(w);
    if (!alive) return;
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// A disabled timer is a failure rather than a silent call, because the user would never see it
// fire. The timer must not be null.
void FireTimer(TTimer* timer)
{
    if (!timer->Enabled()) {
        Fail(QStringLiteral("FireTimer: timer %1 is disabled").arg(timer->Name()));
        return;
    }
    timer->Fire();
}

// The folder is created on each call if needed; mkpath() also succeeds when it already exists.
QString OutputFolder()
{
    QString dir = qEnvironmentVariable("MIRAV_TEST_OUTPUT");
    if (dir.isEmpty()) dir = QDir::current().filePath(QStringLiteral("test-output"));
    QDir().mkpath(dir);
    return dir;
}

namespace {

QString Describe(const QWidget* w)
{
    QString name = w->objectName();
    if (name.isEmpty()) name = QString::fromLatin1(w->metaObject()->className());
    return name + QStringLiteral(" \"") +
           (qobject_cast<const QLabel*>(w)            ? static_cast<const QLabel*>(w)->text()
            : qobject_cast<const QAbstractButton*>(w) ? static_cast<const QAbstractButton*>(w)->text()
                                                      : QString()) +
           QStringLiteral("\"");
}

// The parts a compound widget builds for itself (a tab bar's scroll buttons, a spin box's edit, a
// combo box's list, a grid's editors) are laid out by it, not by the form.
bool IsInternal(const QWidget* w, const QWidget* window)
{
    // Qt gives inner parts names such as qt_spinbox_lineedit.
    if (w->objectName().startsWith(QLatin1String("qt_"))) return true;
    // Starts at the parent, so a combo box placed on the form is still checked while its inner
    // parts are not. The walk ends at the window.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractItemView*>(p) ||
            qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QMenu*>(p))
            return true;
    return false;
}

// Where a control shows: a label without background or frame only where its text is drawn.
QRect Extent(const QWidget* w)
{
    auto* l = qobject_cast<const QLabel*>(w);
    if (!l || l->autoFillBackground() || l->frameShape() != QFrame::NoFrame) return w->geometry();
    const QSize need = look::TextNeed(w);
    if (!need.isValid()) return w->geometry();
    // A left-aligned label 100 wide whose text needs 40 covers only its first 40 pixels, so an
    // edit starting at 60 does not overlap it. boundedTo() keeps the area inside the label when
    // the text needs more than there is.
    return QStyle::alignedRect(Qt::LeftToRight, l->alignment(), need.boundedTo(w->size()), w->geometry());
}

bool IsControl(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w);
}

} // namespace

// Checks first for text larger than its control, then for controls of one parent that overlap. An
// empty list means neither was found, and a null window also gives an empty list.
QStringList LayoutFaults(const QWidget* window)
{
    QStringList out;
    if (!window) return out;
    QList<QWidget*> all = window->findChildren<QWidget*>();
    all.removeIf([window](const QWidget* w) { return IsInternal(w, window); });
    for (const QWidget* w : all) {
        // isVisibleTo() asks whether the control would show if the window did, so a window that is
        // not on screen can be checked as well.
        if (!w->isVisibleTo(window) || w->width() <= 0) continue;
        const QSize need = look::TextNeed(w);
        // A text needing 80x15 in a control of 60x15 is reported because 80 exceeds 60; an exact
        // fit is not.
        if (need.isValid() && (need.width() > w->width() || need.height() > w->height()))
            out << QStringLiteral("cortado: %1 precisa %2x%3, tem %4x%5 (%6 %7 px)")
                       .arg(Describe(w))
                       .arg(need.width())
                       .arg(need.height())
                       .arg(w->width())
                       .arg(w->height())
                       .arg(QFontInfo(w->font()).family())
                       .arg(QFontInfo(w->font()).pixelSize());
    }
    for (int i = 0; i < all.size(); ++i) {
        const QWidget* a = all[i];
        if (!IsControl(a) || !a->isVisibleTo(window) || !a->parentWidget()) continue;
        // Starting at i + 1 compares each pair once and never a control with itself.
        for (int j = i + 1; j < all.size(); ++j) {
            const QWidget* b = all[j];
            // Geometry is relative to the parent, so only siblings have rectangles that can be
            // compared.
            if (b->parentWidget() != a->parentWidget() || !IsControl(b) || !b->isVisibleTo(window)) continue;
            // Labels lying on each other, or a caption over its own edit, are drawn that way on purpose
            // only when one of them is empty.
            if (look::TextNeed(a).isEmpty() && qobject_cast<const QLabel*>(a)) continue;
            if (look::TextNeed(b).isEmpty() && qobject_cast<const QLabel*>(b)) continue;
            if (Extent(a).intersects(Extent(b)))
                out << QStringLiteral("sobreposto: %1 e %2").arg(Describe(a), Describe(b));
        }
    }
    return out;
}

// Layout faults are only written to stderr and do not fail the test. The name comes without
// extension, and an empty result means the picture could not be saved.
QString SavePng(QWidget* widget, const QString& name)
{
    const QString path = QDir(OutputFolder()).filePath(name + QStringLiteral(".png"));
    for (const QString& fault : LayoutFaults(widget))
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(fault));
    if (!widget->grab().save(path, "PNG")) return QString();
    return path;
}

QString SaveMenuPng(TPopupMenu& menu, const QString& name)
{
    QMenu* m = menu.Items()->SubMenu();
    // The menu is not popped up here, so its style and size have to be settled before grab() draws
    // it.
    m->ensurePolished();
    m->adjustSize();
    const QString path = QDir(OutputFolder()).filePath(name + QStringLiteral(".png"));
    if (!m->grab().save(path, "PNG")) return QString();
    return path;
}

} // namespace vcltest
