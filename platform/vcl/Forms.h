#pragma once
// Forms, the application object, the application-wide message hook and the modal hook.

#include "platform/vcl/Components.h"
#include "platform/vcl/Controls.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <QScrollArea>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QEventLoop;

enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
    mrClose = 11
};
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TPosition { poDesigned, poScreenCenter, poMainFormCenter, poOwnerFormCenter };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// The demangled C++ class name of an object ("TLoginF").
QString ClassNameOf(const std::type_info& type);

class TForm : public TControlOf<QDialog> {
public:
    explicit TForm(QWidget* owner = nullptr);
    ~TForm() override;

    QString ClassName() const { return ClassNameOf(typeid(*this)); }
    // The VCL form name: the object name, else the class name without its leading "T".
    QString FormName() const;

    // Derived forms call this at the end of their constructor, after wiring their events.
    void DoCreate();

    QString Caption() const;
    void SetCaption(const QString& caption);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on) { keyPreview_ = on; }
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    void SetPosition(TPosition position) { position_ = position; }
    void SetClientSize(int width, int height);

    void Show();
    void Hide();
    // Asks OnCloseQuery and OnClose; in a modal run it ends the run with mrCancel.
    void Close();
    void BringToFront();
    // Deletes the form once the current event is done.
    void Release();
    TModalResult ShowModal();
    bool IsModal() const { return modalLoop_ != nullptr || scriptedModal_; }
    TModalResult ModalResult() const { return modalResult_; }
    // Non-zero ends a modal run (VCL closes the form the same way).
    void SetModalResult(TModalResult result);

    TControl* ActiveControl() const;
    // nullptr takes the focus away from every control (the focused one gets OnExit).
    void SetActiveControl(TControl* control);
    void SelectNext(TControl* current, bool forward = true, bool checkTabStop = true);
    // Controls of the form in tab order (visible or not).
    std::vector<TControl*> TabList() const;

    TCanvas* Canvas() { return &canvas_; }
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu) { menu_ = menu; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    // Internal: the control that last got OnEnter (window switches do not enter it again).
    QWidget* EnteredControl() const { return entered_; }
    void SetEnteredControl(QWidget* w) { entered_ = w; }
    // Internal: true when the scripted modal hook is running this form.
    void SetScriptedModal(bool on) { scriptedModal_ = on; }

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void reject() override;
    bool ClickOnMouseRelease() const override { return true; }

private:
    bool CloseQueryAndClose(); // false when the close was refused

    bool keyPreview_ = false;
    bool scriptedModal_ = false;
    bool closing_ = false;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TPosition position_ = poDesigned;
    TModalResult modalResult_ = mrNone;
    QEventLoop* modalLoop_ = nullptr;
    TMainMenu* menu_ = nullptr;
    QPointer<QWidget> entered_;
    TCanvas canvas_;
};

// Non-visual container of data components.
class TDataModule : public QObject {
public:
    explicit TDataModule(QObject* owner = nullptr);
    ~TDataModule() override;
    void DoCreate();
    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
};

// A panel that groups controls and handlers for reuse inside forms.
class TFrame : public TControlOf<QFrame> {
public:
    explicit TFrame(QWidget* parent);
};

class TScrollBox : public TControlOf<QScrollArea> {
public:
    explicit TScrollBox(QWidget* parent);
    // Controls are placed on the client, which scrolls.
    QWidget* Client() const;
    // The client's size, also its least: the box scrolls over whatever of it does not fit.
    void SetClientSize(int width, int height);
};

// ---- Application-wide message hook ---------------------------------------------------------
struct TAppMessage {
    enum TKind { KeyDown, KeyUp, MouseDown, MouseMove, MouseWheel };
    TKind Kind;
    QWidget* Target;   // the widget that receives the message (the focused control for keys)
    TControl* Control; // Target as a control, when it is one
    TForm* Form;       // the form that holds Target
    Word Key;          // virtual key; a hook may change it, 0 drops the key
    TShiftState Shift;
    QChar Char;     // the character the key types (0 when none); may be changed
    int WheelDelta; // positive: turned away from the user
};
// Returns true to consume the message (the control never sees it).
using TMessageHook = std::function<bool(TAppMessage& Msg)>;

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TApplicationEvents;

class TApplication {
public:
    TApplication();
    ~TApplication();

    QString Title() const;
    void SetTitle(const QString& title);
    void ProcessMessages();
    // Runs the event loop until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Lets a new run start after Terminate (tests run many programs in one process).
    void ResetTerminated() { terminated_ = false; }
    TForm* MainForm() const { return mainForm_; }
    void SetMainForm(TForm* form) { mainForm_ = form; }
    // Creates a form with the application as owner; the first one becomes the main form.
    template <class F> F* CreateForm()
    {
        F* f = new F(nullptr);
        if (!mainForm_) mainForm_ = f;
        return f;
    }
    TForm* ActiveForm() const;
    TControl* FocusedControl() const;
    bool Active() const { return active_; }

    // Windows MessageBox: MB_ flags in, ID_ result out; goes through the dialog service.
    int MessageBox(const QString& text, const QString& caption, int flags = 0);

    TExceptionEvent OnException;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    void HandleException(TObject* sender, std::exception_ptr error);
    // The default reaction: the message through the dialog service (EAbort is silent).
    void ShowException(const std::exception& e);

    int AddMessageHook(TMessageHook hook);
    void RemoveMessageHook(int id);
    // Called by the event filter; true when a hook consumed the message.
    bool RunMessageHooks(TAppMessage& msg);
    // Activation as the application sees it (the desktop or a test sets it).
    void SetActive(bool active);

    // Forms currently shown modally, innermost last.
    const std::vector<TForm*>& ModalForms() const { return modalForms_; }
    void PushModal(TForm* f) { modalForms_.push_back(f); }
    void PopModal(TForm* f);
    void NoteActivated(TForm* f) { lastActive_ = f; }
    void NoteDestroyed(TForm* f);
    void AddEvents(TApplicationEvents* events) { events_.push_back(events); }
    void RemoveEvents(TApplicationEvents* events);

private:
    std::vector<TApplicationEvents*> events_;
    struct Hook {
        int id;
        TMessageHook fn;
    };
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    bool terminated_ = false;
    bool running_ = false;
    bool active_ = true;
    int handlingException_ = 0;
    TForm* mainForm_ = nullptr;
    TForm* lastActive_ = nullptr;
    std::vector<TForm*> modalForms_;
};

// A form's share of the application's activation: every one alive is told, after the
// application's own handlers.
class TApplicationEvents : public QObject {
public:
    explicit TApplicationEvents(QObject* owner = nullptr);
    ~TApplicationEvents() override;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
};

// The application object. Its Qt side (event filter, activation) attaches once a
// QApplication exists and the first form or control is made.
extern TApplication* const Application;
void AttachApplicationHooks();

// The modal hook: when set, ShowModal hands the form to it instead of running a loop
// (the test support uses it so that a modal form never blocks a run).
using TModalHook = std::function<TModalResult(TForm& form)>;
void SetModalHook(TModalHook hook);
bool HasModalHook();

class TScreen {
public:
    TForm* ActiveForm() const { return Application->ActiveForm(); }
    TControl* ActiveControl() const { return Application->FocusedControl(); }
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    int Width() const;
    int Height() const;

private:
    TCursor cursor_ = crDefault;
};
extern TScreen* const Screen;

// The Qt application for programs and tests: a last guard that keeps an exception raised in
// any event handler out of Qt's event loop.
class TQtApplication : public QApplication {
public:
    TQtApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
