#pragma once
// Test support for screens: scripted dialogs and modal forms, timers fired by hand, typing and
// pressing through real input events, and PNG snapshots. Every screen test runs with it
// installed, so no dialog or modal form ever waits for a person.

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

#include <QString>

#include <functional>
#include <typeinfo>
#include <vector>

class TPopupMenu;
class TTimer;

namespace vcltest {

// Reports a test failure; the GoogleTest side sets it to ADD_FAILURE.
using TFailureHandler = std::function<void(const QString& message)>;
void SetFailureHandler(TFailureHandler handler);
void Fail(const QString& message);
// Called before every scripted dialog and modal form; a non-empty answer (what is held, such as
// an open write transaction) fails the test. Null switches the check off.
void SetDialogGuard(std::function<QString()> guard);
// The same guard asked on every read of a control's value (its text, check, choice, caption,
// visibility or bound field): a read while it holds something fails the test, once per control
// until Reset.
void GuardControlReads(bool on);

// Installs the scripted dialog service, the modal hook and manual timers.
void Install();
void Uninstall();
// Forgets queued expectations and recorded dialogs (between tests).
void Reset();
// Fails for every expectation that was not met, then resets.
void Verify();

// ---- Dialogs ---------------------------------------------------------------------------
// The next dialog must contain textPart in its text; it is answered with answer. A dialog
// that no expectation matches fails the test with its text and is answered safely (Cancel,
// No, or its only button).
void ExpectDialog(const QString& textPart, TModalResult answer = mrOk);
// An input dialog whose prompt contains promptPart; value is typed, answer closes it.
void ExpectInput(const QString& promptPart, const QString& value, TModalResult answer = mrOk);
// A save dialog whose title contains titlePart; fileName is chosen, answer closes it.
void ExpectSaveFile(const QString& titlePart, const QString& fileName, TModalResult answer = mrOk);
// An open dialog whose title contains titlePart; fileName is chosen, answer closes it.
void ExpectOpenFile(const QString& titlePart, const QString& fileName, TModalResult answer = mrOk);
// Every dialog shown since the last Reset, in order.
const std::vector<TDialogRequest>& ShownDialogs();
QStringList ShownTexts();

// ---- The desktop dialogs ---------------------------------------------------------------
// While it lives, dialogs are the real desktop ones (a test drives them with OnNextDialog);
// the scripted service is back when it ends.
class TDesktopDialogs {
public:
    TDesktopDialogs();
    ~TDesktopDialogs();
    TDesktopDialogs(const TDesktopDialogs&) = delete;
    TDesktopDialogs& operator=(const TDesktopDialogs&) = delete;
};
// Runs action on the next desktop dialog once it is shown. A dialog the action leaves open is
// closed a moment later and the test fails, so that a run never waits for a person.
void OnNextDialog(std::function<void(QDialog& dialog)> action);

// ---- Modal forms -----------------------------------------------------------------------
// When a form of that class is shown modally, action runs with the form shown (FormShow has
// run) and ShowModal returns the form's ModalResult when the action set one, else result.
void ExpectModal(const QString& className, std::function<void(TForm&)> action, TModalResult result = mrOk);
template <class F> void ExpectModal(std::function<void(F&)> action, TModalResult result = mrOk)
{
    ExpectModal(
        ClassNameOf(typeid(F)), [action](TForm& f) { action(dynamic_cast<F&>(f)); }, result);
}
// Class names of the forms shown modally since the last Reset.
const QStringList& ShownModalForms();
int PendingExpectations();

// ---- Driving ---------------------------------------------------------------------------
// Shows the form and makes it the active window, so that focus moves fire their events.
void ShowForm(TForm* form);
// Focuses the widget and types each character as a key press and release.
void Type(QWidget* widget, const QString& text);
// Presses a key on the widget (the focused control when widget is nullptr).
void PressKey(QWidget* widget, Word vk, TShiftState shift = {});
// Presses a key on the window as the window system gives it: accelerators and shortcuts first,
// then the window's focused control.
void PressWindowKey(QWidget* window, Word vk, TShiftState shift = {});
// Clicks the control with the mouse; fails when it is hidden or disabled.
void Press(TControl* control);
// Fires an enabled timer; fails when it is disabled.
void FireTimer(TTimer* timer);
void ProcessEvents();

// ---- Snapshots -------------------------------------------------------------------------
// The folder for test output: $MIRAV_TEST_OUTPUT, else test-output in the working folder.
QString OutputFolder();
// Saves the widget as OutputFolder()/name.png and returns the path (empty on failure). The
// layout faults of the picture (LayoutFaults) go to the standard error output.
QString SavePng(QWidget* widget, const QString& name);
// Saves a popup menu as it would open (its items, shortcuts, enabled state and pictures) without
// showing it; empty on failure.
QString SaveMenuPng(TPopupMenu& menu, const QString& name);
// What a person would see as broken on the shown window: a caption wider or taller than its
// label, button, check or radio box (cut), and two controls side by side that overlap. One line
// per fault, naming the controls.
QStringList LayoutFaults(const QWidget* window);

// ---- Control trees ---------------------------------------------------------------------
// The controls under root, one line each, depth first in creation order (children below their
// parent, indented): class, name, the widget it stands on, bounds, position in its parent's tab
// order, flags, font, hint and popup menu, then the settings its class holds as set (captions,
// texts, lengths, items, columns, a bound control's dataset and field, a lookup's list). Values
// a bound control reads from its record are left out: the text says how the form was built and
// nothing else. The proof that two ways of building a form build the same one.
QString ControlTree(QWidget& root);

} // namespace vcltest
