/*
 * Puts every message, input and file dialog through one request and answer. The public functions
 * and the dialog classes fill a TDialogRequest; ExecuteDialog shows it to the observer, lets the
 * current service answer it and then restores wait boxes, window and focus. The callers turn the
 * answer into a result code or copy its value out, and they leave their own value untouched on
 * cancel. The service is the Qt one defined here unless SetDialogService has put another in its
 * place, and that choice holds for all later dialogs.
 */
#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Buttons appear in this order whatever order the caller named them in. EscapeButton walks the
// same list, so a kind left out here would be neither shown nor counted.
const TMsgDlgBtn kButtonOrder[] = {mbYes,    mbNo,  mbOK,      mbCancel,   mbAbort, mbRetry,
                                   mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp,  mbClose};

QString DefaultButtonCaption(TMsgDlgBtn b)
{
    switch (b) {
    case mbYes: return QStringLiteral("&Sim");
    case mbNo: return QStringLiteral("&Não");
    case mbOK: return QStringLiteral("OK");
    case mbCancel: return QStringLiteral("Cancelar");
    case mbAbort: return QStringLiteral("&Abortar");
    case mbRetry: return QStringLiteral("&Repetir");
    case mbIgnore: return QStringLiteral("&Ignorar");
    case mbAll: return QStringLiteral("&Todos");
    case mbNoToAll: return QStringLiteral("N&ão para todos");
    case mbYesToAll: return QStringLiteral("Sim para &todos");
    case mbHelp: return QStringLiteral("&Ajuda");
    case mbClose: return QStringLiteral("&Fechar");
    }
    return QString();
}

QString DefaultTitle(TMsgDlgType t)
{
    switch (t) {
    case mtWarning: return QStringLiteral("Aviso");
    case mtError: return QStringLiteral("Erro");
    case mtInformation: return QStringLiteral("Informação");
    case mtConfirmation: return QStringLiteral("Confirmação");
    default: return QApplication::applicationDisplayName();
    }
}

// The window a dialog belongs to: the active one, so that it opens over it.
QWidget* ParentWindow()
{
    // A modal window comes first, because a second dialog has to open over the one that is already
    // blocking input. With neither window the dialog simply has no parent.
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}

// The desktop service: a message box or an input box, modal, in Portuguese.
class DesktopDialogService : public IDialogService {
public:
    TDialogAnswer Execute(const TDialogRequest& r) override
    {
        const QString title = DialogTitle(r);
        if (r.Kind == TDialogRequest::Input) return Input(r, title);
        if (r.Kind == TDialogRequest::SaveFile) return Save(r);
        if (r.Kind == TDialogRequest::OpenFile) return OpenFile(r);
        QMessageBox box(ParentWindow());
        box.setWindowTitle(title);
        box.setText(r.Text);
        switch (r.Type) {
        case mtWarning: box.setIcon(QMessageBox::Warning); break;
        case mtError: box.setIcon(QMessageBox::Critical); break;
        case mtInformation: box.setIcon(QMessageBox::Information); break;
        case mtConfirmation: box.setIcon(QMessageBox::Question); break;
        default: break;
        }
        // Links each Qt button to its kind, so the click can be translated back after the box
        // closes.
        QMap<QAbstractButton*, TMsgDlgBtn> map;
        const int escape = EscapeButton(r.Buttons);
        for (auto b : kButtonOrder) {
            if (!r.Buttons.Contains(b)) continue;
            // All buttons share one role, so Qt doesn't regroup them by meaning and they keep the
            // order of kButtonOrder. It also means Qt can't tell which one cancels, so the escape
            // button is set by hand.
            auto* pb = box.addButton(r.ButtonCaptions.value(b, DefaultButtonCaption(b)), QMessageBox::ActionRole);
            map[pb] = b;
            // A DefaultButton that matches none of the shown buttons leaves the choice to Qt.
            if (r.DefaultButton == int(b)) box.setDefaultButton(pb);
            if (escape == int(b)) box.setEscapeButton(pb);
        }
        // With Retry and Ignore, for example, no button stands for Esc, so Esc does not answer the
        // box and the user has to choose.
        if (escape < 0) box.setEscapeButton(static_cast<QAbstractButton*>(nullptr));
        box.exec();
        auto it = map.find(box.clickedButton());
        // A box that ends without one of the mapped buttons counts as cancelled.
        return {it == map.end() ? mrCancel : ModalResultOf(it.value()), QString()};
    }

private:
    static TDialogAnswer OpenFile(const TDialogRequest& r)
    {
        // For this kind of request Text is the window title and Value the place where browsing
        // starts.
        QFileDialog dlg(ParentWindow(), r.Text, r.Value, QtFilters(r.Filter).join(QStringLiteral(";;")));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        // Qt's own dialog is used because a native one need not honour the labels set by
        // InPortuguese.
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        InPortuguese(dlg, QStringLiteral("&Abrir"));
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {mrCancel, QString()};
        return {mrOk, dlg.selectedFiles().first()};
    }

    // The file dialog's own words in Portuguese, whatever the machine's language.
    static void InPortuguese(QFileDialog& dlg, const QString& accept)
    {
        dlg.setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        dlg.setLabelText(QFileDialog::LookIn, QStringLiteral("Examinar:"));
        dlg.setLabelText(QFileDialog::FileName, QStringLiteral("Nome do arquivo:"));
        dlg.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
        dlg.setLabelText(QFileDialog::Accept, accept);
        dlg.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    }

    // "Text|*.a;*.b|Other|*.*" pairs as Qt's "Text (*.a *.b)" and "Other (*.*)".
    static QStringList QtFilters(const QString& filter)
    {
        const QStringList parts = filter.split(QLatin1Char('|'));
        QStringList filters;
        // Only full pairs count: "Text|*.txt;*.csv|All" gives "Text (*.txt *.csv)" and drops the
        // lone "All". An empty filter splits into one part and so gives an empty list.
        for (int i = 0; i + 1 < parts.size(); i += 2) {
            const QString desc = parts[i].trimmed();
            const QString pattern = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
            // A description that already has a parenthesis is passed on unchanged. Qt takes the
            // patterns from inside it, so the separate pattern is then unused.
            filters << (desc.contains(QLatin1Char('(')) ? desc : QStringLiteral("%1 (%2)").arg(desc, pattern));
        }
        return filters;
    }

    TDialogAnswer Save(const TDialogRequest& r)
    {
        QFileDialog dlg(ParentWindow(), r.Text);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        InPortuguese(dlg, QStringLiteral("&Salvar"));
        const QStringList filters = QtFilters(r.Filter);
        if (!filters.isEmpty()) {
            dlg.setNameFilters(filters);
            // FilterIndex counts from 1 and is held within the list: with three filters, 0 selects
            // the first and 7 the third. The filters must be set before one can be selected.
            dlg.selectNameFilter(filters.value(qBound(1, r.FilterIndex, int(filters.size())) - 1));
        }
        if (!r.Value.isEmpty()) dlg.selectFile(r.Value);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {mrCancel, r.Value};
        return {mrOk, dlg.selectedFiles().first()};
    }

    TDialogAnswer Input(const TDialogRequest& r, const QString& title)
    {
        QDialog dlg(ParentWindow());
        dlg.setWindowTitle(title);
        // The layout is installed on the dialog, so the widgets added to it become the dialog's
        // children and are freed with it.
        auto* layout = new QVBoxLayout(&dlg);
        layout->addWidget(new QLabel(r.Text));
        auto* edit = new QLineEdit(r.Value);
        // Any non-null character only switches masking on; the symbol shown is the style's own.
        if (!r.PasswordChar.isNull()) edit->setEchoMode(QLineEdit::Password);
        if (r.UpperCase)
            QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
                const QString upper = text.toUpper();
                if (upper == text) return;
                // setText sends the cursor to the end, which would disturb typing in the middle of
                // a word, so its place is saved and put back.
                const int at = edit->cursorPosition();
                edit->setText(upper);
                edit->setCursorPosition(at);
            });
        layout->addWidget(edit);
        auto* buttons = new QDialogButtonBox;
        auto* ok = buttons->addButton(r.ButtonCaptions.value(mbOK, QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
        buttons->addButton(r.ButtonCaptions.value(mbCancel, QStringLiteral("Cancelar")), QDialogButtonBox::RejectRole);
        ok->setDefault(true);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
        layout->addWidget(buttons);
        const bool accepted = dlg.exec() == QDialog::Accepted;
        // Cancel hands back the value the request came with, not what was typed.
        return {accepted ? mrOk : mrCancel, accepted ? edit->text() : r.Value};
    }
};

DesktopDialogService g_desktop;
// Null means g_desktop answers.
IDialogService* g_service = nullptr;
std::function<void(const TDialogRequest&)> g_observer;

TDialogAnswer Run(const TDialogRequest& r) { return ExecuteDialog(r); }

} // namespace

TModalResult ModalResultOf(TMsgDlgBtn b)
{
    switch (b) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbClose: return mrClose;
    // Help has no result of its own, so a box closed with it returns mrNone.
    case mbHelp: return mrNone;
    }
    return mrNone;
}

QString DialogTitle(const TDialogRequest& r)
{
    // A screen's own caption ("Atenção", "Informação" on a question) names its box; a box without
    // one is named by its kind.
    return r.Caption.isEmpty() ? DefaultTitle(r.Type) : r.Caption;
}

// Picks the button that Esc stands for, or -1 for none. A lone button always qualifies, so a box
// with just OK can be dismissed. Otherwise Cancel, No and Close are tried in turn: Yes and No give
// No, while Abort, Retry and Ignore give -1.
int EscapeButton(TMsgDlgButtons buttons)
{
    int count = 0, only = -1;
    for (auto b : kButtonOrder)
        if (buttons.Contains(b)) {
            ++count;
            only = b;
        }
    if (count == 1) return only;
    for (auto b : {mbCancel, mbNo, mbClose})
        if (buttons.Contains(b)) return b;
    return -1;
}

TDialogAnswer ExecuteDialog(const TDialogRequest& r)
{
    // The observer sees the request before anything is shown, whichever service answers it.
    if (g_observer) g_observer(r);
    // The control that had the focus gets it back once the dialog is gone.
    QPointer<QWidget> focus = QApplication::focusWidget();
    // The dialog runs its own event loop, during which these widgets may be destroyed; a QPointer
    // then turns null instead of dangling.
    QPointer<QWidget> window = focus ? focus->window() : QApplication::activeWindow();
    // An always-on-top wait box would cover the dialog: it steps aside while the dialog is up
    // and comes back afterwards when its work is still running.
    QList<QPointer<QWidget>> waitBoxes;
    // Modal windows stay visible, since one of them may be the parent the dialog is about to open
    // over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isModal() && (w->windowFlags() & Qt::WindowStaysOnTopHint)) {
            waitBoxes << w;
            w->hide();
        }
    const TDialogAnswer answer = DialogService().Execute(r);
    for (const QPointer<QWidget>& w : waitBoxes)
        if (w) w->show();
    // The window is activated before the focus is set, because a control gets keyboard input only
    // in the active window.
    if (window && window->isVisible()) window->activateWindow();
    // The control may have been hidden or disabled meanwhile. OtherFocusReason keeps a line edit
    // from selecting all its text, as it would on a Tab.
    if (focus && focus->isVisible() && focus->isEnabled() && QApplication::focusWidget() != focus)
        focus->setFocus(Qt::OtherFocusReason);
    return answer;
}

IDialogService& DialogService() { return g_service ? *g_service : g_desktop; }
// The pointer is kept but not owned: the service must live until another is set. Null brings the
// desktop service back.
void SetDialogService(IDialogService* service) { g_service = service; }
void SetDialogObserver(std::function<void(const TDialogRequest&)> observer) { g_observer = std::move(observer); }

void ShowMessage(const QString& text)
{
    TDialogRequest r;
    r.Type = mtCustom;
    r.Text = text;
    r.Caption = QApplication::applicationDisplayName();
    Run(r);
}

TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int)
{
    // The unnamed int is ignored. The empty caption picks the overload below, and DialogTitle then
    // names the box by its type.
    return MessageDlg(text, type, buttons, QString());
}

TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, const QString& caption,
                        const QMap<TMsgDlgBtn, QString>& buttonCaptions, int defaultButton)
{
    TDialogRequest r;
    r.Type = type;
    r.Text = text;
    r.Caption = caption;
    // An empty set becomes a single OK, so there is always a button to answer with.
    r.Buttons = buttons.Empty() ? TMsgDlgButtons{mbOK} : buttons;
    r.ButtonCaptions = buttonCaptions;
    r.DefaultButton = defaultButton;
    return Run(r).Result;
}

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue)
{
    QString v = defaultValue;
    // The result can be ignored because InputQuery leaves v alone on cancel. The caller gets the
    // default back and can't tell cancel from an unchanged OK.
    InputQuery(caption, prompt, v);
    return v;
}

bool InputQuery(const QString& caption, const QString& prompt, QString& value, QChar passwordChar)
{
    TDialogRequest r;
    r.Kind = TDialogRequest::Input;
    r.Type = mtCustom;
    r.Caption = caption;
    r.Text = prompt;
    r.Value = value;
    r.PasswordChar = passwordChar;
    r.Buttons = mbOKCancel;
    const TDialogAnswer a = Run(r);
    if (a.Result != mrOk) return false;
    value = a.Value;
    return true;
}

bool InputQuery(const QString& caption, const QString& prompt, QString& value,
                const QMap<TMsgDlgBtn, QString>& buttonCaptions)
{
    // TInputDialog carries the button captions, which the overload above has no parameter for.
    TInputDialog ask;
    ask.Caption = caption;
    ask.Prompt = prompt;
    ask.Value = value;
    ask.ButtonCaptions = buttonCaptions;
    if (!ask.Execute()) return false;
    value = ask.Value;
    return true;
}

TModalResult TMessageDialog::ShowModal() const { return ShowModal(Text); }

TModalResult TMessageDialog::ShowModal(const QString& text) const
{
    return MessageDlg(text, Type, Buttons, Caption, ButtonCaptions, DefaultButton);
}

bool TOpenDialog::Execute()
{
    TDialogRequest r;
    r.Kind = TDialogRequest::OpenFile;
    r.Type = mtCustom;
    r.Caption = Title;
    // The file dialogs read their window title from Text, so the title goes into both places.
    r.Text = Title;
    r.Value = InitialDir;
    r.Filter = Filter;
    r.Buttons = mbOKCancel;
    const TDialogAnswer a = Run(r);
    // A blank name counts as a cancel, and FileName keeps its earlier value.
    if (a.Result != mrOk || a.Value.trimmed().isEmpty()) return false;
    FileName = a.Value;
    return true;
}

bool TSaveDialog::Execute()
{
    TDialogRequest r;
    r.Kind = TDialogRequest::SaveFile;
    r.Type = mtCustom;
    r.Caption = Title;
    r.Text = Title;
    r.Value = FileName;
    r.Filter = Filter;
    r.FilterIndex = FilterIndex;
    r.Buttons = mbOKCancel;
    const TDialogAnswer a = Run(r);
    if (a.Result != mrOk || a.Value.trimmed().isEmpty()) return false;
    QString name = a.Value;
    // The default extension is added only when there is none: with "txt", both "report" and
    // "report." become "report.txt". "report.csv" stays, and so does "v1.2", whose suffix is "2".
    // The filter chosen in the dialog plays no part.
    if (!DefaultExt.isEmpty() && QFileInfo(name).suffix().isEmpty()) {
        if (!name.endsWith(QLatin1Char('.'))) name += QLatin1Char('.');
        name += DefaultExt;
    }
    FileName = name;
    return true;
}

bool TInputDialog::Execute()
{
    TDialogRequest r;
    r.Kind = TDialogRequest::Input;
    r.Type = mtCustom;
    r.Caption = Caption;
    r.Text = Prompt;
    r.Value = Value;
    r.PasswordChar = PasswordChar;
    r.UpperCase = UpperCase;
    r.Buttons = mbOKCancel;
    r.ButtonCaptions = ButtonCaptions;
    const TDialogAnswer a = Run(r);
    if (a.Result != mrOk) return false;
    // Converted once more here, because a starting value accepted without typing never passed
    // through the edit's handler.
    Value = UpperCase ? a.Value.toUpper() : a.Value;
    return true;
}
