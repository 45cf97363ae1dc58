/*
 * Shows the caller's list of administrators in a read-only grid and passes the chosen row to the
 * target. A double click, the OK button and Enter in the grid all end in Choose, which writes to
 * the target, sets Confirmed and closes. The list belongs to the caller, so it has to outlive the
 * form.
 */
#include "pos/SelecionaAdmCartaou.h"

#include "platform/data/DB.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"

TSelecionaAdmCartaoF::TSelecionaAdmCartaoF(QWidget* owner, TDataSource* admins, TAdmCartaoTarget& target)
    : TForm(owner), admins_(admins), target_(target)
{
    setObjectName(QStringLiteral("SelecionaAdmCartaoF"));
    SetCaption(QStringLiteral("SelecionaAdmCartaoF"));
    SetClientSize(420, 330);
    SetPosition(poScreenCenter);
    // The form sees keys before the focused control, so Escape works wherever the focus is.
    SetKeyPreview(true);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(8, 8, 404, 262);
    DBGrid1->SetDataSource(admins_);
    DBGrid1->AddColumn(QStringLiteral("NOME_RAZAO"), QStringLiteral("Razão Social"), 380);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions((DBGrid1->Options() | dgRowSelect) & ~dgEditing);
    btnOK = new TButton(this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("OK"));
    btnOK->SetBounds(8, 280, 404, 40);
    btnOK->OnClick = [this](TObject* s) { Choose(s); };
    DBGrid1->OnDblClick = [this](TObject* s) { Choose(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

// The source stays with the caller, so the grid lets go of it before being destroyed.
TSelecionaAdmCartaoF::~TSelecionaAdmCartaoF() { DBGrid1->SetDataSource(nullptr); }

void TSelecionaAdmCartaoF::Choose(TObject*)
{
    TDataSet* ds = admins_ ? admins_->DataSet() : nullptr;
    // With no row to choose nothing is written and the form stays open.
    if (!ds || !ds->Active() || ds->IsEmpty()) return;
    // A FANTASIA of "ABC" makes the label "Cartão (ABC)".
    target_.SetCardAdministrator(ds->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger(),
                                 QStringLiteral("Cartão (") + ds->FieldByName(QStringLiteral("FANTASIA"))->AsString() +
                                     QStringLiteral(")"));
    Confirmed = true;
    Close();
}

void TSelecionaAdmCartaoF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    // Escape closes with Confirmed still false. Enter is taken only while the grid has the focus,
    // so on the button it keeps its usual effect.
    if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
    } else if (Key == VK_RETURN && DBGrid1->Focused()) {
        Key = 0;
        Choose(DBGrid1);
    }
}
