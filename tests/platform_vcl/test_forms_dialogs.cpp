// Forms, modal runs, the exception guard, timers and the scripted dialogs.

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <QFileInfo>
#include <QImage>
#include <QMenuBar>

#include <memory>

using namespace vcltest;

namespace {

// Drives forms, dialogs, timers, menus and guarded reads with no user present. A test queues the
// answers it expects with ExpectModal, ExpectDialog or ExpectInput, then makes the call that would
// otherwise wait for a person, and checks the result against the record in ShownModalForms or
// ShownDialogs. The queueing has to come before the call. Mismatches go to the failure handler,
// which CapturedFailures takes over for its lifetime so that a test can assert on the messages.
// Handlers, the guard and the dialog service outlive a single test's locals, so a test that
// replaces one puts it back before it ends.
class TAskF : public TForm {
public:
    explicit TAskF(QWidget* owner = nullptr) : TForm(owner)
    {
        SetCaption("Pergunta");
        EditValor = new TEdit(this);
        EditValor->SetBounds(10, 10, 150, 24);
        ButtonOk = new TButton(this);
        ButtonOk->SetCaption("&Confirmar");
        // The modal result alone lets a click end ShowModal with mrOk; no OnClick is set for it.
        ButtonOk->SetModalResult(mrOk);
        ButtonOk->SetBounds(10, 44, 90, 26);
        OnShow = [this](TObject*) { ++shows; };
        // The answer goes back through the action reference. closeAction is read at each call, so
        // a test can refuse one Close and allow the next on the same form.
        OnClose = [this](TObject*, TCloseAction& action) {
            ++closes;
            action = closeAction;
        };
        resize(200, 90);
        // Comes last, so that whatever it sets off finds the controls, handlers and size in place.
        DoCreate();
    }
    TEdit* EditValor;
    TButton* ButtonOk;
    int shows = 0;
    int closes = 0;
    TCloseAction closeAction = caHide;
};

class TOtherF : public TForm {
public:
    explicit TOtherF(QWidget* owner = nullptr) : TForm(owner) { SetCaption("Outra"); }
};

// Captures failures of the scripted layer instead of failing the running test.
class CapturedFailures {
public:
    CapturedFailures()
    {
        // The handler holds this, so it must be replaced before messages is destroyed.
        SetFailureHandler([this](const QString& m) { messages << m; });
    }
    ~CapturedFailures()
    {
        // Installs a handler that reports to gtest, not the one found at construction. Two of
        // these must therefore not be nested: the end of the inner one would stop the outer one
        // from collecting.
        SetFailureHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    }
    QStringList messages;
};

class FormsTest : public TScreenTest {};

TEST_F(FormsTest, ScriptedModalRunsTheCallbackAndButtonsSetTheResult)
{
    TAskF f;
    // The callback runs inside ShowModal, after OnShow, which is why shows is already 1 there. The
    // mrCancel given here is only the fallback: the press sets mrOk, and that is what ShowModal
    // returns.
    ExpectModal<TAskF>(
        [](TAskF& form) {
            EXPECT_EQ(form.shows, 1);
            Type(form.EditValor, "42");
            Press(form.ButtonOk);
        },
        mrCancel);
    EXPECT_EQ(f.ShowModal(), mrOk);
    EXPECT_EQ(f.EditValor->Text(), "42");
    // Ending through a button's modal result still passes through OnClose, once.
    EXPECT_EQ(f.closes, 1);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(ShownModalForms(), QStringList{"TAskF"});

    // With no callback the scripted result is returned as it stands. The form is named by its
    // class name here, which matches the same forms as the template version.
    ExpectModal("TAskF", nullptr, mrYes);
    EXPECT_EQ(f.ShowModal(), mrYes);

    // A script that throws leaves no form counted as modal behind it.
    ExpectModal("TAskF", [](TForm&) { throw rtl::Exception("falha no roteiro"); });
    EXPECT_THROW(f.ShowModal(), rtl::Exception);
    // The exception leaves ShowModal halfway, so the modal flag, the visibility and the
    // application's list each have to be undone on the way out.
    EXPECT_FALSE(f.IsModal());
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(Application->ModalForms().empty());
}

TEST_F(FormsTest, UnexpectedModalFormFailsAndReturnsCancel)
{
    CapturedFailures failures;
    TOtherF other;
    // Nothing is queued, so showing the form is itself the failure; the call still returns, with
    // mrCancel, instead of waiting.
    EXPECT_EQ(other.ShowModal(), mrCancel);
    ASSERT_EQ(failures.messages.size(), 1);
    EXPECT_TRUE(failures.messages[0].contains("TOtherF"));

    failures.messages.clear();
    ExpectModal("TAskF", nullptr);
    EXPECT_EQ(other.ShowModal(), mrCancel);
    // Has to run while failures is alive, or the leftover expectation would fail this test instead
    // of being counted.
    Verify();
    EXPECT_EQ(failures.messages.size(), 2); // the wrong form, then the expectation left over
}

TEST_F(FormsTest, TheApplicationsActivationReachesEveryEventsComponentAlive)
{
    QStringList calls;
    TForm form;
    auto* first = new TApplicationEvents(&form);
    first->OnDeactivate = [&calls](TObject*) { calls << QStringLiteral("primeiro"); };
    auto* gone = new TApplicationEvents(&form);
    gone->OnDeactivate = [&calls](TObject*) { calls << QStringLiteral("apagado"); };
    TApplicationEvents alive;
    alive.OnDeactivate = [&calls](TObject*) { calls << QStringLiteral("outro"); };
    alive.OnActivate = [&calls](TObject*) { calls << QStringLiteral("voltou"); };
    // Deleted between registration and the activation change: the application must have dropped
    // it, or the next call would go into freed memory. "apagado" missing from the result shows
    // that it did.
    delete gone;
    Application->SetActive(false);
    Application->SetActive(true);
    // Deactivation reaches the two remaining components in the order they were created, owned by a
    // form or not; only the second has an OnActivate, hence the single "voltou".
    EXPECT_EQ(calls.join(' '), "primeiro outro voltou");
}

TEST_F(FormsTest, CloseAskesOnCloseAndCanBeRefused)
{
    TAskF f;
    ShowForm(&f);
    f.closeAction = caNone;
    f.Close();
    EXPECT_TRUE(f.isVisible());
    f.closeAction = caHide;
    f.Close();
    EXPECT_FALSE(f.isVisible());
    // The refused attempt counts too: OnClose runs on each Close, whatever it answers.
    EXPECT_EQ(f.closes, 2);
}

TEST_F(FormsTest, ExceptionInAHandlerReachesOnExceptionAndTheProgramGoesOn)
{
    TAskF f;
    ShowForm(&f);
    QStringList caught;
    Application->OnException = [&](TObject* sender, const std::exception& e) {
        EXPECT_EQ(sender, f.ButtonOk);
        caught << QString::fromUtf8(e.what());
    };
    int after = 0;
    // Takes the button's mrOk away, so that a press does nothing but run OnClick.
    f.ButtonOk->SetModalResult(mrNone);
    f.ButtonOk->OnClick = [&](TObject*) {
        // The increment happens before the throw: the first press sees 0 and throws with after at
        // 1, the second sees 1 and returns with after at 2. That second press proves that the
        // button still works after the exception.
        if (after++ == 0) throw rtl::Exception("Falha no botão");
    };
    Press(f.ButtonOk);
    Press(f.ButtonOk);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(caught, QStringList{"Falha no botão"});
    // EAbort ends the handler silently.
    f.ButtonOk->OnClick = [](TObject*) { rtl::Abort(); };
    Press(f.ButtonOk);
    EXPECT_EQ(caught.size(), 1);
    // The handler refers to f and caught, which end with this test.
    Application->OnException = nullptr;
}

TEST_F(FormsTest, DefaultExceptionHandlerShowsTheMessage)
{
    TTimer timer;
    timer.OnTimer = [](TObject*) { throw rtl::EConvertError("'x' não é um número válido"); };
    // No OnException is set, so the exception's text arrives as a dialog. A fragment is enough to
    // match it; the full text also has the quoted 'x' in front.
    ExpectDialog("não é um número válido");
    FireTimer(&timer);
    ASSERT_EQ(ShownDialogs().size(), 1u);
    EXPECT_EQ(ShownDialogs()[0].Type, mtError);
}

TEST_F(FormsTest, TimersRunOnlyByHandUnderTheTestSupport)
{
    TTimer timer;
    int fired = 0;
    timer.SetInterval(1);
    timer.OnTimer = [&](TObject*) { ++fired; };
    timer.SetEnabled(true);
    // Enabled with an interval of 1 ms, the timer still does not run, so pumping events cannot
    // fire it and tests do not depend on the clock.
    EXPECT_FALSE(timer.Running());
    ProcessEvents();
    EXPECT_EQ(fired, 0);
    FireTimer(&timer);
    EXPECT_EQ(fired, 1);
    // Created only now, so that a failure reported by the steps above would still fail the test.
    CapturedFailures failures;
    timer.SetEnabled(false);
    // Firing a disabled timer by hand is reported as a failure and does not call OnTimer, so fired
    // stays at 1.
    FireTimer(&timer);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(failures.messages.size(), 1);
}

TEST_F(FormsTest, ScriptedDialogsAnswerInOrderAndKeepTheirCaptions)
{
    ExpectDialog("cancelar esta venda", mrYes);
    ExpectDialog("Senha", mrNo);
    const TModalResult r = MessageDlg("Tem certeza que deseja cancelar esta venda?", mtConfirmation, mbYesNo,
                                      "Informação", {{mbYes, "&Sim"}, {mbNo, "&Não"}});
    EXPECT_EQ(r, mrYes);
    // MessageBox draws on the same queue as MessageDlg: the scripted mrNo comes back as IDNO, and
    // the flags are recorded as mtConfirmation and mbYesNo.
    EXPECT_EQ(Application->MessageBox("Senha master?", "Atenção", MB_YESNO | MB_ICONQUESTION), IDNO);
    ASSERT_EQ(ShownDialogs().size(), 2u);
    EXPECT_EQ(ShownDialogs()[0].Caption, "Informação");
    EXPECT_EQ(ShownDialogs()[0].ButtonCaptions.value(mbNo), "&Não");
    EXPECT_EQ(ShownDialogs()[1].Type, mtConfirmation);
    EXPECT_TRUE(ShownDialogs()[1].Buttons == mbYesNo);
}

// An always-on-top wait box is out of the way while any dialog is up, and back once it is
// answered; ordinary windows stay where they are.
TEST_F(FormsTest, WaitBoxStepsAsideForEveryDialog)
{
    // Stands in for the scripted service and samples both windows at the moment a dialog would be
    // open, which cannot be seen from outside the call.
    class TRecorder : public IDialogService {
    public:
        TDialogAnswer Execute(const TDialogRequest&) override
        {
            waitVisible << wait->isVisible();
            otherVisible << other->isVisible();
            return {mrOk, {}};
        }
        // Both pointers must be set before the first dialog, since Execute uses them unchecked.
        QWidget* wait = nullptr;
        QWidget* other = nullptr;
        QList<bool> waitVisible, otherVisible;
    } recorder;
    TOtherF wait;
    // Set before Show, because Qt hides a visible window when its flags change.
    wait.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    wait.Show();
    TAskF other;
    other.Show();
    recorder.wait = &wait;
    recorder.other = &other;
    // Kept so that the scripted service can be put back before recorder goes out of scope.
    IDialogService& scripted = DialogService();
    SetDialogService(&recorder);
    ShowMessage("Favor Preencher os Campos Obrigatórios!");
    MessageDlg("Deseja imprimir?", mtConfirmation, mbYesNo);
    QString value;
    InputQuery("Atenção", "Motivo", value);
    SetDialogService(&scripted);
    // One entry for each of the three calls: message, question and input.
    EXPECT_EQ(recorder.waitVisible, QList<bool>({false, false, false}));
    EXPECT_EQ(recorder.otherVisible, QList<bool>({true, true, true}));
    EXPECT_TRUE(wait.isVisible());
    EXPECT_TRUE(other.isVisible());
}

TEST_F(FormsTest, UnexpectedDialogFailsWithItsTextAndGetsASafeAnswer)
{
    CapturedFailures failures;
    // The answer depends on the buttons offered: mrNo for Yes/No, and mrCancel for OK/Cancel
    // below, so an unscripted question is never confirmed here.
    EXPECT_EQ(MessageDlg("Apagar tudo?", mtConfirmation, mbYesNo), mrNo);
    ShowMessage("Produtos exportados com sucesso!");
    ExpectDialog("outro texto");
    EXPECT_EQ(MessageDlg("Excluir registro?", mtConfirmation, mbOKCancel), mrCancel);
    ASSERT_EQ(failures.messages.size(), 3);
    EXPECT_TRUE(failures.messages[0].contains("Apagar tudo?"));
    EXPECT_TRUE(failures.messages[1].contains("Produtos exportados com sucesso!"));
    EXPECT_TRUE(failures.messages[2].contains("Excluir registro?"));
    // When an expectation is queued but does not match, the message carries both the text shown
    // and the text expected.
    EXPECT_TRUE(failures.messages[2].contains("outro texto"));
    Reset();
}

TEST_F(FormsTest, InputDialogsTakeTheScriptedTextAndThePasswordCharacter)
{
    ExpectInput("Senha master", "segredo");
    TInputDialog dlg;
    dlg.Caption = "Atenção";
    dlg.Prompt = "Senha master";
    dlg.PasswordChar = '*';
    EXPECT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.Value, "segredo");
    EXPECT_EQ(ShownDialogs().back().PasswordChar, QChar('*'));

    // An upper-case box hands back what was typed in capitals.
    ExpectInput("Parentesco", "sobrinha é");
    TInputDialog kinship;
    kinship.Prompt = "Parentesco";
    kinship.UpperCase = true;
    EXPECT_TRUE(kinship.Execute());
    // The accented letter is converted as well, so an ASCII-only conversion would not pass.
    EXPECT_EQ(kinship.Value, "SOBRINHA É");
    EXPECT_TRUE(ShownDialogs().back().UpperCase);

    ExpectInput("Motivo", "ignorado", mrCancel);
    // On cancel the typed "ignorado" is dropped and the default comes back.
    EXPECT_EQ(InputBox("Atenção!", "Motivo Cancelamento", "padrão"), "padrão");

    // With the buttons' own captions: the typed text on confirming, the value kept on cancelling.
    const QMap<TMsgDlgBtn, QString> captions{{mbOK, "C&onfirmar"}, {mbCancel, "&Cancelar"}};
    // Goes in as the starting text and comes out as the answer: 50 becomes 12 on confirming, and
    // stays 12 when 99 is typed and cancelled.
    QString value = "50";
    ExpectInput("Total de Mesas", "12");
    EXPECT_TRUE(InputQuery("Atenção", "Total de Mesas", value, captions));
    EXPECT_EQ(value, "12");
    EXPECT_EQ(ShownDialogs().back().Caption, "Atenção");
    EXPECT_EQ(ShownDialogs().back().ButtonCaptions, captions);
    ExpectInput("Total de Mesas", "99", mrCancel);
    EXPECT_FALSE(InputQuery("Atenção", "Total de Mesas", value, captions));
    EXPECT_EQ(value, "12");
}

// A layer form that looks like a login screen, saved for a look.
TEST_F(FormsTest, SnapshotOfAPlainForm)
{
    TForm f;
    f.SetCaption("Efetue o login");
    f.resize(360, 200);
    auto* l1 = new TLabel(&f);
    l1->SetCaption("&Usuário");
    l1->SetBounds(20, 20, 80, 20);
    auto* e1 = new TEdit(&f);
    e1->SetBounds(100, 18, 220, 24);
    e1->SetText("ADM");
    auto* l2 = new TLabel(&f);
    l2->SetCaption("Senha");
    l2->SetBounds(20, 56, 80, 20);
    auto* e2 = new TEdit(&f);
    e2->SetPasswordChar('*');
    e2->SetBounds(100, 54, 220, 24);
    e2->SetText("x");
    auto* cb = new TCheckBox(&f);
    cb->SetCaption("&Lembrar senha");
    cb->SetBounds(100, 86, 200, 22);
    auto* panel = new TPanel(&f);
    panel->SetCaption("Conectado!");
    panel->SetColor(16757606);
    panel->SetBounds(20, 116, 300, 28);
    auto* b1 = new TButton(&f);
    b1->SetCaption("&Entrar");
    b1->SetBounds(160, 156, 75, 28);
    auto* b2 = new TButton(&f);
    b2->SetCaption("&Sair");
    b2->SetBounds(245, 156, 75, 28);
    ShowForm(&f);
    // Changed after the form is shown, so the picture also proves that a visible edit takes a new
    // colour.
    e1->SetColor(clYellow);
    const QString path = SavePng(&f, "vcl_login_form");
    ASSERT_FALSE(path.isEmpty());
    QImage img(path);
    EXPECT_EQ(img.size(), f.size());
    // Samples x = 100 + 220 - 12 = 308 and y = 18 + 12 = 30: inside the right border and far from
    // the "ADM" at the left, so only background is read.
    EXPECT_EQ(img.pixelColor(e1->Left() + e1->Width() - 12, e1->Top() + e1->Height() / 2), QColor(Qt::yellow));
}

TEST_F(FormsTest, TheMainMenuShowsItsEntriesAtTheTop)
{
    TForm f;
    f.SetClientSize(300, 120);
    TMainMenu menu(&f);
    TMenuItem* devices = menu.Add("&Dispositivos");
    devices->Add("Câmera USB");
    ShowForm(&f);
    QMenuBar* bar = menu.MenuBar();
    EXPECT_TRUE(bar->isVisibleTo(&f));
    EXPECT_EQ(bar->y(), 0);
    EXPECT_EQ(bar->width(), 300);
    // The bar must be tall enough not to clip its entry. QRect::bottom is top + height - 1, so an
    // entry at 0 that is 20 high gives 19.
    EXPECT_GE(bar->height(), bar->actionGeometry(devices->Action()).bottom());
    // Needed beside the check above, which an empty geometry with a bottom of -1 would let through
    // even at height 0.
    EXPECT_GT(bar->height(), 0);
}

TEST_F(FormsTest, RichEditLinesKeepTheirOwnSizeAndColour)
{
    TForm f;
    auto* r = new TRichEdit(&f);
    // SelAttributes applies to the text added next, so it is set before each Add; the second pair
    // of calls must leave the first line as it was.
    r->SelAttributes().SetSize(18);
    r->SelAttributes().SetColor(clGreen);
    r->Lines().Add("(7891) ARROZ");
    r->SelAttributes().SetSize(13);
    r->SelAttributes().SetColor(clRed);
    r->Lines().Add("1,000 x 5,00 = 5,00");
    ASSERT_EQ(r->Lines().Count(), 2);
    EXPECT_EQ(r->Lines()[1], "1,000 x 5,00 = 5,00");
    EXPECT_EQ(int(r->LineFormat(0).fontPointSize()), 18);
    // clGreen is the half-bright green, not Qt::green, which is (0, 255, 0).
    EXPECT_EQ(r->LineFormat(0).foreground().color(), QColor(0, 128, 0));
    EXPECT_EQ(int(r->LineFormat(1).fontPointSize()), 13);
    EXPECT_EQ(r->LineFormat(1).foreground().color(), QColor(Qt::red));
}

} // namespace

namespace {

// A control read while the guard reports something held fails once per control; the platform's
// own reads and reads without anything held do not.
TEST_F(FormsTest, AControlReadWhileTheGuardHoldsSomethingFailsOncePerControl)
{
    CapturedFailures failures;
    bool held = false;
    // An empty string means nothing is held; any other text is put at the end of the failure
    // message.
    SetDialogGuard([&]() -> QString { return held ? QStringLiteral("a write transaction is open") : QString(); });
    GuardControlReads(true);
    TAskF form;
    form.setObjectName("AskF");
    form.EditValor->SetName("EditValor");
    form.EditValor->SetText("10");
    auto* box = new TCheckBox(&form);
    box->SetName("BoxFixo");
    // Reads made while nothing is held do not use up the control's single report: EditValor still
    // fails below.
    EXPECT_EQ(form.EditValor->Text(), "10");
    EXPECT_FALSE(box->Checked());
    EXPECT_TRUE(failures.messages.isEmpty());
    held = true;
    form.EditValor->SetText("12"); // a write is no read
    EXPECT_EQ(form.EditValor->Text(), "12");
    EXPECT_EQ(form.EditValor->Text(), "12");
    EXPECT_FALSE(box->Checked());
    // The box was already reported for Checked, so this read adds no message.
    EXPECT_TRUE(box->Visible());
    {
        // ButtonOk has not been reported yet, so this read would give a third message if the quiet
        // scope did not cover it.
        const vcl::TQuietReads quiet;
        EXPECT_TRUE(form.ButtonOk->Visible());
    }
    held = false;
    // Switched off before the ASSERT, which returns from the test at once when it fails and would
    // leave a guard that refers to the local held.
    GuardControlReads(false);
    SetDialogGuard(nullptr);
    ASSERT_EQ(failures.messages.size(), 2) << failures.messages.join('\n').toStdString();
    EXPECT_EQ(failures.messages[0], "Control AskF.EditValor read while a write transaction is open");
    EXPECT_EQ(failures.messages[1], "Control AskF.BoxFixo read while a write transaction is open");
}

// Asking whether a control has the focus is a read of the screen as well.
TEST_F(FormsTest, AFocusQuestionWhileTheGuardHoldsSomethingFails)
{
    CapturedFailures failures;
    // Holds from the start, so the single message expected below also shows that building and
    // naming the form does not count as reading its controls.
    SetDialogGuard([]() -> QString { return QStringLiteral("a write transaction is open"); });
    GuardControlReads(true);
    TAskF form;
    form.setObjectName("AskF");
    form.EditValor->SetName("EditValor");
    EXPECT_FALSE(form.EditValor->Focused());
    GuardControlReads(false);
    SetDialogGuard(nullptr);
    ASSERT_EQ(failures.messages.size(), 1) << failures.messages.join('\n').toStdString();
    EXPECT_EQ(failures.messages[0], "Control AskF.EditValor read while a write transaction is open");
}

} // namespace
