/*
 * Builds a dialog that applies one department, group and status to a list of customers in a single
 * call. Each of its three rows pairs a drop-down with a "keep" box that starts ticked, so a row
 * takes part only after the user unticks it. The drop-downs hold names, and the codes of the first
 * two sit in parallel lists loaded by the same query, joined by item index. The caller sets
 * Customers and RerunSearch before OK is pressed; OK gathers the rows into a TBulkChange, passes
 * it to ApplyBulkChange and, on success, reruns the search and closes.
 */
#include "people/AlteraMultiplosU.h"

#include "catalog/cadDepartamentoU.h"
#include "people/PeopleCommon.h"
#include "people/pesqClienteRules.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// The query must return the code first and the name second. Names and codes are appended in one
// pass, so codes[i] belongs to item i.
void FillBulkChangeList(TDatabase& db, const QString& sql, TComboBox* list, QList<int>& codes)
{
    const QString shown = list->Text();
    TQuery q(&db);
    q.SQL.Add(sql);
    q.Open();
    list->Items().Clear();
    codes.clear();
    for (q.First(); !q.Eof(); q.Next()) {
        codes << q.Fields(0)->AsInteger();
        list->Items().Add(q.Fields(1)->AsString());
    }
    // Restores the selection by name, since a new row can shift the indexes. A name that is gone
    // gives -1, which selects nothing.
    list->SetItemIndex(list->Items().IndexOf(shown));
}

} // namespace

TAlteraMultiplosF::TAlteraMultiplosF(QWidget* owner, TDatabase* db) : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("AlteraMultiplosF"));
    SetCaption(QStringLiteral("Alteração Múltipla"));
    SetClientSize(460, 230);
    SetPosition(poScreenCenter);

    auto row = [this](const QString& title, const QString& keep, int top, TComboBox*& list, TCheckBox*& box,
                      const char* name) {
        vcl::MakeLabel(this, title, {12, top, 100, 18});
        list = new TComboBox(this);
        list->SetName(QLatin1String(name));
        list->SetStyle(csDropDownList);
        list->SetBounds(12, top + 20, 300, 26);
        box = new TCheckBox(this);
        // Drops the "cb" prefix: "cbGrupo" gives "chkGrupo".
        box->SetName(QStringLiteral("chk") + QLatin1String(name).mid(2));
        box->SetCaption(keep);
        box->SetBounds(322, top + 22, 120, 22);
        // Ticked before OnClick is assigned, so chkClick cannot run yet; the list's disabled look
        // is therefore set by hand.
        box->SetChecked(true);
        list->SetEnabled(false);
        list->SetColor(clBtnFace);
        // The handler needs copies of the pointers, as the reference parameters end with this
        // call.
        TComboBox* target = list;
        TCheckBox* self = box;
        box->OnClick = [this, self, target](TObject*) { chkClick(self, target); };
    };
    row(QStringLiteral("Departamento"), QStringLiteral("Não A&lterar"), 8, cbDepartamento, chkDepartamento,
        "cbDepartamento");
    row(QStringLiteral("Grupo"), QStringLiteral("Não A&lterar"), 60, cbGrupo, chkGrupo, "cbGrupo");
    row(QStringLiteral("Status"), QStringLiteral("Não Alterar"), 112, cbStatus, chkStatus, "cbStatus");
    cbStatus->Items().Add(QStringLiteral("ATIVO"));
    cbStatus->Items().Add(QStringLiteral("INATIVO"));

    btnNova = new TButton(this);
    btnNova->SetName(QStringLiteral("btnNova"));
    btnNova->SetCaption(QStringLiteral("N&ova"));
    btnNova->SetBounds(12, 172, 90, 30);
    btnOK = new TButton(this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("&OK"));
    btnOK->SetBounds(352, 172, 90, 30);
    ProgressBar1 = new TProgressBar(this);
    ProgressBar1->SetName(QStringLiteral("ProgressBar1"));
    ProgressBar1->SetBounds(12, 208, 430, 16);
    ProgressBar1->SetStep(1);
    ProgressBar1->SetVisible(false);

    // The departments register opens on a click only: leaving the button by keyboard does not.
    btnNova->OnClick = [this](TObject* s) { btnNovaClick(s); };
    btnOK->OnClick = [this](TObject* s) { btnOKClick(s); };

    // The loads fill lists made by the rows above, so they must follow them.
    LoadDepartments();
    LoadGroups();
    DoCreate();
}

TAlteraMultiplosF::~TAlteraMultiplosF() = default;

void TAlteraMultiplosF::LoadDepartments()
{
    FillBulkChangeList(*db_,
                       QStringLiteral("SELECT COD_DEPARTAMENTO, DEPARTAMENTO FROM DEPARTAMENTOS ORDER BY DEPARTAMENTO"),
                       cbDepartamento, departments_);
}

void TAlteraMultiplosF::LoadGroups()
{
    FillBulkChangeList(
        *db_,
        QStringLiteral("SELECT GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO FROM CAD_GRUPOCLI ORDER BY GRUPOCLI_DESCRICAO"),
        cbGrupo, groups_);
}

int TAlteraMultiplosF::DepartmentCode() const
{
    const int i = cbDepartamento->ItemIndex();
    // With nothing selected the index is -1, and the range check turns that into code -1 instead
    // of reading outside the list.
    return i >= 0 && i < departments_.size() ? departments_[i] : -1;
}

int TAlteraMultiplosF::GroupCode() const
{
    const int i = cbGrupo->ItemIndex();
    return i >= 0 && i < groups_.size() ? groups_[i] : -1;
}

void TAlteraMultiplosF::chkClick(TCheckBox* box, TComboBox* list)
{
    const bool change = !box->Checked();
    list->SetEnabled(change);
    list->SetColor(change ? clWindow : clBtnFace);
    // Focus comes after enabling, because a disabled control cannot take it.
    if (change) list->SetFocus();
}

void TAlteraMultiplosF::btnNovaClick(TObject*)
{
    {
        // The inner block destroys the register form before the list is read again.
        TcadDepartamentosF form(this, db_);
        form.ShowModal();
    }
    LoadDepartments();
}

void TAlteraMultiplosF::btnOKClick(TObject*)
{
    pesqClienteRules::TBulkChange change;
    change.KeepDepartment = chkDepartamento->Checked();
    // With no selection the field keeps the default of TBulkChange instead of receiving -1.
    if (DepartmentCode() >= 0) change.Department = DepartmentCode();
    change.KeepGroup = chkGrupo->Checked();
    if (GroupCode() >= 0) change.Group = GroupCode();
    change.KeepStatus = chkStatus->Checked();
    change.Status = cbStatus->Text();

    // An empty selection still gets a maximum of 1, so the bar never has a zero range.
    ProgressBar1->SetMax(Customers.isEmpty() ? 1 : int(Customers.size()));
    ProgressBar1->SetPosition(0);
    ProgressBar1->SetVisible(true);
    try {
        pesqClienteRules::ApplyBulkChange(*db_, Customers, change, [this] { ProgressBar1->StepIt(); });
    } catch (...) {
        // Nothing was changed: the whole change was rolled back.
        ProgressBar1->SetVisible(false);
        // The error goes on to the caller's handling and the dialog stays open with the user's
        // choices.
        throw;
    }
    MessageDlg(QStringLiteral("Alterado(s) com Sucesso!"), mtInformation, {mbOK}, QStringLiteral("Informação"));
    // Calling an empty std::function would throw, so the search is optional.
    if (RerunSearch) RerunSearch();
    SetModalResult(mrOk);
    Close();
}
