/*
 * Runs a small modal password prompt and hands the typed text to SenhaMaster::Verify. AskPassword
 * builds the dialog, waits for it to close, verifies when Confirmed is set, and empties the field.
 * The dialog itself decides nothing about the password: OK and Enter share btnOKClick, and other
 * ways of closing leave Confirmed false.
 */
#include "pos/cadSenhaU.h"

#include "core/DadosU.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

TcadSenhaF::TcadSenhaF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadSenhaF"));
    SetCaption(QStringLiteral("ATENÇÃO"));
    SetClientSize(300, 130);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    Label1 = new TLabel(this);
    Label1->SetName(QStringLiteral("Label1"));
    Label1->SetCaption(QStringLiteral("Senha Master"));
    Label1->SetBounds(12, 10, 276, 20);
    FlatEdit1 = new TEdit(this);
    FlatEdit1->SetName(QStringLiteral("FlatEdit1"));
    FlatEdit1->SetPasswordChar(QLatin1Char('*'));
    FlatEdit1->SetBounds(12, 34, 276, 28);
    btnOK = new TButton(this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("&OK"));
    btnOK->SetBounds(12, 78, 130, 38);
    btnCancelar = new TButton(this);
    btnCancelar->SetName(QStringLiteral("btnCancelar"));
    btnCancelar->SetCaption(QStringLiteral("&Cancelar"));
    btnCancelar->SetBounds(158, 78, 130, 38);
    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    Timer1->SetInterval(1);
    // Started by FormShow; with an interval of 1 ms the tick follows almost at once.
    Timer1->SetEnabled(false);
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    btnOK->OnClick = [this](TObject* s) { btnOKClick(s); };
    btnCancelar->OnClick = [this](TObject*) { Close(); };
    FlatEdit1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FlatEdit1KeyDown(s, k, sh); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
}

// Repeats the cleanup of FormClose, for a dialog destroyed without being closed.
TcadSenhaF::~TcadSenhaF()
{
    Timer1->SetEnabled(false);
    if (dadosF) dadosF->KeepEnterKey = false;
}

void TcadSenhaF::FormShow(TObject*)
{
    // Enter confirms the password instead of moving on.
    if (dadosF) dadosF->KeepEnterKey = true;
    Timer1->SetEnabled(true);
}

void TcadSenhaF::FormClose(TObject*, TCloseAction&)
{
    Timer1->SetEnabled(false);
    if (dadosF) dadosF->KeepEnterKey = false;
}

void TcadSenhaF::btnOKClick(TObject*)
{
    Confirmed = true;
    Close();
}

void TcadSenhaF::FlatEdit1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_RETURN) return;
    Key = 0;
    btnOKClick(btnOK);
}

void TcadSenhaF::Timer1Timer(TObject*)
{
    // One shot: stopped first, so later ticks do not pull the focus back from the buttons.
    Timer1->SetEnabled(false);
    FlatEdit1->SetFocus();
}

namespace cadSenha {

TAnswer AskPassword(TDatabase& db, const QString& prompt, const SenhaMaster::TCheck& check, QWidget* owner)
{
    TcadSenhaF dialog(owner);
    if (!prompt.isEmpty()) dialog.Label1->SetCaption(prompt);
    dialog.ShowModal();
    TAnswer answer;
    answer.Confirmed = dialog.Confirmed;
    // After a cancel nothing is verified and User stays -1. Confirmed says that OK was used, not
    // that the password was accepted, so callers must look at User as well.
    if (answer.Confirmed) answer.User = SenhaMaster::Verify(db, dialog.FlatEdit1->Text(), check);
    dialog.FlatEdit1->SetText(QString());
    return answer;
}

} // namespace cadSenha
