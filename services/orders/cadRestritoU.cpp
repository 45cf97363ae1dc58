/*
 * Asks for a supervisor's password in a modal dialog and reports whether it was accepted.
 * Authorise is the way in: it shows the form, btnOKClick checks the password through
 * SenhaMaster::Verify, and the answer travels back in Granted.
 */
#include "services/orders/cadRestritoU.h"

#include "core/DadosU.h"
#include "core/SenhaMasterU.h"
#include "people/PeopleCommon.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

TcadRestritoF::TcadRestritoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("cadRestritoF"));
    SetCaption(QStringLiteral("Acesso restrito"));
    SetPosition(poScreenCenter);
    auto* l = new TLabel(this);
    l->SetCaption(QStringLiteral("Digite uma senha administradora"));
    l->SetBounds(12, 10, 280, 18);
    edtSenha = new TEdit(this);
    edtSenha->SetName(QStringLiteral("edtSenha"));
    edtSenha->SetPasswordChar(QLatin1Char('*'));
    edtSenha->SetBounds(12, 30, 280, 24);
    btnOK = new TButton(this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("&OK"));
    btnOK->SetBounds(112, 64, 86, 28);
    btnDesistir = new TButton(this);
    btnDesistir->SetName(QStringLiteral("btnDesistir"));
    btnDesistir->SetCaption(QStringLiteral("&Desistir"));
    btnDesistir->SetBounds(206, 64, 86, 28);
    btnOK->OnClick = [this](TObject*) { btnOKClick(); };
    btnDesistir->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
    edtSenha->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_RETURN) return;
        // Zeroing the key marks Enter as handled, and it is done first because btnOKClick may open
        // a message box or end the dialog.
        k = 0;
        btnOKClick();
    };
    OnShow = [this](TObject*) { edtSenha->SetFocus(); };
    SetClientSize(304, 102);
    DoCreate();
}

void TcadRestritoF::btnOKClick()
{
    SenhaMaster::TCheck check;
    check.Right = QStringLiteral("SUPERVISOR");
    Supervisor = SenhaMaster::Verify(*db_, edtSenha->Text(), check);
    // A code of zero or less means refusal: the dialog stays open with the box emptied for another
    // try.
    if (Supervisor <= 0) {
        MessageDlg(QStringLiteral("SENHA INVÁLIDA"), mtError, {mbOK});
        edtSenha->Clear();
        edtSenha->SetFocus();
        return;
    }
    Granted = true;
    // Leaves the supervisor's code in the shared data module, when there is one.
    if (dadosF) dadosF->AuthorisingUserCode = Supervisor;
    SetModalResult(mrOk);
}

namespace cadRestritoU {

bool Authorise(TDatabase& db, bool userIsSupervisor)
{
    // A supervisor gets no dialog, so AuthorisingUserCode keeps its earlier value in this case.
    if (userIsSupervisor) return true;
    TcadRestritoF f(nullptr, &db);
    f.ShowModal();
    return f.Granted;
}

} // namespace cadRestritoU
