#pragma once
// Message and input dialogs. Every one goes through a single dialog service, which the
// test support replaces with a scripted one.

#include "platform/vcl/Forms.h"

#include <QMap>
#include <QString>

#include <initializer_list>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose
};

class TMsgDlgButtons {
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons)
    {
        for (auto b : buttons) bits_ |= 1u << b;
    }
    constexpr bool Contains(TMsgDlgBtn b) const { return bits_ & (1u << b); }
    constexpr bool Empty() const { return bits_ == 0; }
    TMsgDlgButtons& operator<<(TMsgDlgBtn b)
    {
        bits_ |= 1u << b;
        return *this;
    }
    constexpr bool operator==(const TMsgDlgButtons&) const = default;

private:
    unsigned bits_ = 0;
};
constexpr TMsgDlgButtons mbYesNo{mbYes, mbNo};
constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

TModalResult ModalResultOf(TMsgDlgBtn button);

// Windows MessageBox flags and results.
constexpr int MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
              MB_RETRYCANCEL = 0x5;
constexpr int MB_ICONHAND = 0x10, MB_ICONERROR = 0x10, MB_ICONSTOP = 0x10, MB_ICONQUESTION = 0x20,
              MB_ICONEXCLAMATION = 0x30, MB_ICONWARNING = 0x30, MB_ICONASTERISK = 0x40, MB_ICONINFORMATION = 0x40;
constexpr int MB_DEFBUTTON1 = 0x0, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200;
constexpr int MB_APPLMODAL = 0x0, MB_SYSTEMMODAL = 0x1000, MB_TASKMODAL = 0x2000, MB_TOPMOST = 0x40000;
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

// One dialog request as the service sees it.
struct TDialogRequest {
    enum TKind { Message, Input, SaveFile, OpenFile };
    TKind Kind = Message;
    TMsgDlgType Type = mtInformation;
    QString Caption; // empty: the kind's default title
    QString Text;    // message text, input prompt or save dialog title
    TMsgDlgButtons Buttons{mbOK};
    QMap<TMsgDlgBtn, QString> ButtonCaptions; // per-call captions ("&Sim", "&Não")
    int DefaultButton = -1;                   // TMsgDlgBtn, -1 for the first one
    QString Value;                            // input: the initial text
    QChar PasswordChar;                       // input: masks the typed text when set
    bool UpperCase = false;                   // input: letters are upper-cased as they are typed
    QString Filter;                           // save, open: "Description|*.ext|Description|*.ext"
    int FilterIndex = 1;                      // save: the file type chosen first, 1-based
};

struct TDialogAnswer {
    TModalResult Result = mrNone;
    QString Value; // input: the text typed; save: the file name
};

class IDialogService {
public:
    virtual ~IDialogService() = default;
    virtual TDialogAnswer Execute(const TDialogRequest& request) = 0;
};

// The service in use (the desktop one unless a test installed another).
IDialogService& DialogService();
// nullptr restores the desktop service. The caller keeps ownership.
void SetDialogService(IDialogService* service);
// Called with each request before it is shown (activity logs watch message texts).
void SetDialogObserver(std::function<void(const TDialogRequest&)> observer);
// Shows one request through the service in use: the observer sees it first, and the control
// that had the focus has it again afterwards.
TDialogAnswer ExecuteDialog(const TDialogRequest& request);
// The title a dialog shows: the caption its caller gave, else its kind's ("Informação", "Aviso",
// "Erro", "Confirmação").
QString DialogTitle(const TDialogRequest& request);
// The button Escape answers: the only one, else the cancel-like one; -1 when there is none.
int EscapeButton(TMsgDlgButtons buttons);

void ShowMessage(const QString& text);
TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
// With a caption and per-call button captions.
TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, const QString& caption,
                        const QMap<TMsgDlgBtn, QString>& buttonCaptions = {}, int defaultButton = -1);
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue);
bool InputQuery(const QString& caption, const QString& prompt, QString& value, QChar passwordChar = QChar());
// With per-call captions of its buttons (mbOK and mbCancel).
bool InputQuery(const QString& caption, const QString& prompt, QString& value,
                const QMap<TMsgDlgBtn, QString>& buttonCaptions);

// Non-visual message dialog component (the skinned dialogs of the forms): caption, text, kind
// and button captions set once, shown many times.
class TMessageDialog {
public:
    QString Caption;
    QString Text;
    TMsgDlgType Type = mtInformation;
    TMsgDlgButtons Buttons{mbOK};
    QMap<TMsgDlgBtn, QString> ButtonCaptions;
    int DefaultButton = -1;
    TModalResult ShowModal() const;
    TModalResult ShowModal(const QString& text) const;
};

// The file-open dialog: an existing file chosen with mrOk (the request's value is the folder it
// starts in, the answer's the file).
class TOpenDialog {
public:
    QString Title;
    QString Filter; // "Arquivos BMP (*.bmp)|*.bmp|Todos os Arquivos (*.*)|*.*"
    QString InitialDir;
    QString FileName; // the chosen file once Execute returned true
    bool Execute();
};

// The file save dialog: a file name chosen with mrOk. A name typed without an extension gets
// DefaultExt, as on Windows.
class TSaveDialog {
public:
    QString Title;
    QString FileName;
    QString Filter; // "Description|*.ext|Description|*.ext"
    int FilterIndex = 1;
    QString DefaultExt; // without the dot
    // True when a name was chosen; FileName then holds it.
    bool Execute();
};

// Non-visual input dialog component.
class TInputDialog {
public:
    QString Caption;
    QString Prompt;
    QString Value;
    QChar PasswordChar;
    bool UpperCase = false;                   // the box takes upper-case entry, and Value comes back upper case
    QMap<TMsgDlgBtn, QString> ButtonCaptions; // mbOK and mbCancel captions
    // True when confirmed; Value then holds the text typed.
    bool Execute();
};
