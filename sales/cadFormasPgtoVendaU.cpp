/*
 * Edits payment plans in a form whose input fields are not bound to the dataset. LoadEdits copies
 * the current row of qryFormas into the fields and reopens qryParcelas for that plan; typing only
 * switches qryFormas to edit state, which marks unsaved work and locks the list. Saving hands the
 * field values to SavePlan, cancels the dataset's own edit and reads the list again, so qryFormas
 * itself is not posted here. The days of the instalments go another way: they are typed in their
 * grid and posted through qryParcelas.
 */
#include "sales/cadFormasPgtoVendaU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/cadFormasPgtoVendaRules.h"

#include <cmath>

namespace R = cadFormasPgtoVendaRules;

// Without a db the form works on the shared connection of dadosF, which must then exist already.
TcadFormasPgtoVendaF::TcadFormasPgtoVendaF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    SetName(QStringLiteral("cadFormasPgtoVendaF"));
    SetCaption(QStringLiteral("cadFormasPgtoVendaF"));
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    qryFormas = new TQuery(db_);
    qryFormas->RequestLive = true;
    qryFormas->SQL.Add(QStringLiteral("SELECT * FROM CAD_FORMAPGTO"));
    qryFormas->SQL.Add(QStringLiteral("ORDER BY CAD_FORMAPGTO.FORMAPGTO_DESCRICAO ASC"));
    dsFormas = new TDataSource(qryFormas);
    qryParcelas = new TQuery(db_);
    qryParcelas->RequestLive = true;
    qryParcelas->SQL.Add(QStringLiteral("SELECT * FROM CAD_FORMAPGTOITEM"));
    qryParcelas->SQL.Add(QStringLiteral("WHERE CAD_FORMAPGTOITEM.FORMAPGTO_CODIGO=:pForma"));
    qryParcelas->SQL.Add(QStringLiteral("ORDER BY CAD_FORMAPGTOITEM.FORMAPGTO_PARCELA"));
    dsParcelas = new TDataSource(qryParcelas);

    const vcl::TLabels label(this, 18, 120);
    auto edit = [this](const char* name, Tmiravtipo kind, int left, int width) {
        auto* e = new TFlatEdit(this);
        e->SetName(QLatin1String(name));
        e->SetMirav_Tipo(kind);
        e->SetBounds(left, 28, width, 24);
        return e;
    };
    label(QStringLiteral("Descrição*"), 10, 10);
    suiDBEdit3 = edit("suiDBEdit3", Tmiravtipo::Texto, 10, 250);
    suiDBEdit3->SetCharCase(ecUpperCase);
    suiDBEdit3->SetMaxLength(100);
    label(QStringLiteral("Acréscimo"), 270, 10);
    FlatEdit1 = edit("FlatEdit1", Tmiravtipo::Moeda, 270, 70);
    label(QStringLiteral("%"), 342, 32);
    FlatEdit2 = edit("FlatEdit2", Tmiravtipo::Moeda, 356, 80);
    label(QStringLiteral("R$"), 438, 32);
    label(QStringLiteral("Tot.Parc.*"), 460, 10);
    FlatEdit3 = edit("FlatEdit3", Tmiravtipo::Numero, 460, 60);
    FlatEdit3->SetMirav_Value(1);
    suiCheckBox1 = new TCheckBox(this);
    suiCheckBox1->SetName(QStringLiteral("suiCheckBox1"));
    suiCheckBox1->SetCaption(QStringLiteral("&Com entrada"));
    suiCheckBox1->SetBounds(530, 30, 110, 20);
    label(QStringLiteral("Mín.Entrada"), 645, 10);
    FlatEdit4 = edit("FlatEdit4", Tmiravtipo::Moeda, 645, 70);
    label(QStringLiteral("%"), 717, 32);

    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 62, 560, 300);
    suiDBGrid1->SetDataSource(dsFormas);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    suiDBGrid1->AddColumn(QStringLiteral("FORMAPGTO_DESCRICAO"), QStringLiteral(" Forma de Pgto"), 220);
    suiDBGrid1->AddColumn(QStringLiteral("FORMAPGTO_JUROS"), QStringLiteral("Juros"), 60);
    suiDBGrid1->AddColumn(QStringLiteral("FORMAPGTO_PARCELAS"), QStringLiteral("Parc."), 50);
    suiDBGrid1->AddColumn(QStringLiteral("FORMAPGTO_ADICIONAL"), QStringLiteral("Adicional"), 80);
    suiDBGrid1->AddColumn(QStringLiteral("FORMAPGTO_ENTRADA"), QStringLiteral("Entrada"), 60);
    suiDBGrid1->AddColumn(QStringLiteral("FORMAPGTO_PCENTRADA"), QStringLiteral("% Ent."), 60);
    suiDBGrid2 = new TDBGrid(this);
    suiDBGrid2->SetName(QStringLiteral("suiDBGrid2"));
    suiDBGrid2->SetBounds(580, 62, 150, 300);
    suiDBGrid2->SetDataSource(dsParcelas);
    suiDBGrid2->AddColumn(QStringLiteral("FORMAPGTO_PARCELA"), QStringLiteral("Parcela"), 60)->SetReadOnly(true);
    suiDBGrid2->AddColumn(QStringLiteral("FORMAPGTO_DIAS"), QStringLiteral("Dias Venc."), 70);

    auto button = [this](const char* name, const QString& caption, int left) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {left, 372, 130, 32});
    };
    suiButton1 = button("suiButton1", QStringLiteral("F2 Cadastrar"), 10);
    suiButton2 = button("suiButton2", QStringLiteral("F3 Excluir"), 150);
    suiButton3 = button("suiButton3", QStringLiteral("F4 Salvar"), 290);
    suiButton4 = button("suiButton4", QStringLiteral("F5 Cancelar"), 430);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiButton4->OnClick = [this](TObject* s) { suiButton4Click(s); };
    for (TFlatEdit* e : {suiDBEdit3, FlatEdit1, FlatEdit2, FlatEdit3, FlatEdit4}) {
        // The handler the control already has is kept and runs first, so that whatever it does is
        // done before the form reacts.
        auto previous = e->OnChange;
        e->OnChange = [this, previous](TObject* s) {
            if (previous) previous(s);
            EditChanged();
        };
    }
    suiCheckBox1->OnClick = [this](TObject*) { EditChanged(); };
    // Enter on the check box saves: the main window's Enter-as-Tab stays off while it has the focus.
    suiCheckBox1->OnEnter = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = true;
    };
    suiCheckBox1->OnExit = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    // Enter is consumed and goes through the button, so it is subject to the same enabled state as
    // a mouse click.
    suiCheckBox1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_RETURN) return;
        k = 0;
        if (suiButton3->Enabled()) suiButton3->Click();
    };
    suiDBGrid1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            suiDBEdit3->SetFocus();
        } else if (k == VK_ESCAPE) {
            k = 0;
            suiCheckBox1->SetFocus();
        }
    };
    // Enter stores the typed days at once. When no row is being edited, the key is left to the
    // grid.
    suiDBGrid2->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN && (qryParcelas->State() == dsEdit)) {
            k = 0;
            qryParcelas->Post();
        }
    };
    // Instalment rows are made by the save only.
    qryParcelas->BeforeInsert = [](TDataSet*) { rtl::Abort(); };
    // Moving through the list refreshes the fields, but not while a plan is being inserted or
    // edited, since that would overwrite what the user has typed.
    qryFormas->AfterScroll = [this](TDataSet*) {
        if (!Editing()) LoadEdits();
    };
    dsFormas->OnStateChange = [this](TDataSource*) { UpdateStates(); };
    dsFormas->OnDataChange = [this](TDataSource*, TField*) { UpdateStates(); };
    dsParcelas->OnStateChange = [this](TDataSource*) { UpdateStates(); };
    SetClientSize(740, 414);
    DoCreate();
}

TcadFormasPgtoVendaF::~TcadFormasPgtoVendaF()
{
    // The handlers are detached before Cancel and the deletes, because a state change or a scroll
    // would otherwise call UpdateStates or LoadEdits on a form that is being taken apart.
    dsFormas->OnStateChange = nullptr;
    dsFormas->OnDataChange = nullptr;
    dsParcelas->OnStateChange = nullptr;
    qryFormas->AfterScroll = nullptr;
    if (qryFormas->Active() && Editing()) qryFormas->Cancel();
    delete dsParcelas;
    delete qryParcelas;
    delete dsFormas;
    delete qryFormas;
}

bool TcadFormasPgtoVendaF::Editing() const { return qryFormas->State() == dsInsert || qryFormas->State() == dsEdit; }

// Locking the list outside browse state keeps the cursor on the plan being edited, so a save
// writes to the row the user started from. Excluir depends only on there being a row.
void TcadFormasPgtoVendaF::UpdateStates()
{
    const bool browsing = qryFormas->State() == dsBrowse;
    suiButton1->SetEnabled(browsing);
    suiDBGrid1->SetEnabled(browsing);
    suiButton2->SetEnabled(qryFormas->Active() && !qryFormas->IsEmpty());
}

void TcadFormasPgtoVendaF::FormShow(TObject*)
{
    qryFormas->Open();
    LoadEdits();
    UpdateStates();
    if (qryFormas->IsEmpty()) suiButton1Click(nullptr);
    else suiDBGrid1->SetFocus();
}

void TcadFormasPgtoVendaF::OpenInstalments()
{
    // Closed first, so that a plan without stored instalments, such as one being inserted, leaves
    // the grid empty instead of showing the previous plan's rows.
    qryParcelas->Close();
    if (!qryFormas->Active() || qryFormas->IsEmpty() || qryFormas->State() == dsInsert) return;
    TField* code = qryFormas->FieldByName(QStringLiteral("FORMAPGTO_CODIGO"));
    if (code->IsNull()) return;
    qryParcelas->ParamByName(QStringLiteral("pForma")).SetAsInteger(code->AsInteger());
    qryParcelas->Open();
}

void TcadFormasPgtoVendaF::LoadEdits()
{
    // Setting the fields can fire their change handlers, and without this flag merely scrolling to
    // a plan would put it into edit state.
    loading_ = true;
    // With no row the fields get the values of a blank plan: empty text, zeros, one instalment and
    // no entry.
    const bool any = qryFormas->Active() && !qryFormas->IsEmpty();
    auto number = [this, any](const char* field) {
        return any ? qryFormas->FieldByName(QLatin1String(field))->AsFloat() : 0.0;
    };
    suiDBEdit3->SetText(any ? qryFormas->FieldByName(QStringLiteral("FORMAPGTO_DESCRICAO"))->AsString() : QString());
    FlatEdit3->SetMirav_Value(any ? number("FORMAPGTO_PARCELAS") : 1);
    FlatEdit1->SetMirav_Value(number("FORMAPGTO_JUROS"));
    FlatEdit2->SetMirav_Value(number("FORMAPGTO_ADICIONAL"));
    FlatEdit4->SetMirav_Value(number("FORMAPGTO_PCENTRADA"));
    suiCheckBox1->SetChecked(any && qryFormas->FieldByName(QStringLiteral("FORMAPGTO_ENTRADA"))->AsString() ==
                                        QLatin1String("S"));
    loading_ = false;
    OpenInstalments();
}

void TcadFormasPgtoVendaF::EditChanged()
{
    // The first change takes a plan from browse to edit state. During an insert or a running edit
    // the state is already right, and an empty list has no row to edit.
    if (loading_) return;
    if (qryFormas->Active() && qryFormas->State() == dsBrowse && !qryFormas->IsEmpty()) qryFormas->Edit();
}

// The key is consumed even when its button is disabled, so F2 during an edit does nothing at all.
// Alt+F4 is left untouched for the window.
void TcadFormasPgtoVendaF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    TButton* target = nullptr;
    if (Key == VK_F2) target = suiButton1;
    else if (Key == VK_F3) target = suiButton2;
    else if (Key == VK_F4 && !Shift.Contains(ssAlt)) target = suiButton3;
    else if (Key == VK_F5) target = suiButton4;
    if (!target) return;
    Key = 0;
    if (!target->Enabled()) return;
    target->Click();
    // The save handler leaves the focus in the list or in a field still to be filled in; after the
    // F4 key it goes to the description in either case.
    if (target == suiButton3) suiDBEdit3->SetFocus();
}

void TcadFormasPgtoVendaF::suiButton1Click(TObject*)
{
    SetActiveControl(nullptr);
    // Inserting from the first row puts the blank line at the top of the list. First runs in
    // browse state and may reload the fields, so they are cleared only afterwards.
    qryFormas->First();
    qryFormas->Insert();
    qryParcelas->Close();
    loading_ = true;
    suiDBEdit3->SetText(QString());
    FlatEdit1->SetMirav_Value(0);
    FlatEdit2->SetMirav_Value(0);
    FlatEdit3->SetMirav_Value(1);
    FlatEdit4->SetMirav_Value(0);
    suiCheckBox1->SetChecked(false);
    loading_ = false;
    suiButton1->SetEnabled(false);
    suiDBEdit3->SetFocus();
}

void TcadFormasPgtoVendaF::suiButton3Click(TObject*)
{
    // Leaving the active control and calling UpdateValue come before the numeric values are read
    // below, so that they match the typed text.
    SetActiveControl(nullptr);
    for (TFlatEdit* e : {FlatEdit1, FlatEdit2, FlatEdit3, FlatEdit4}) e->UpdateValue();
    if (suiDBEdit3->Text().trimmed().isEmpty()) {
        suiDBEdit3->SetFocus();
        return;
    }
    if (FlatEdit3->Text().trimmed().isEmpty()) {
        FlatEdit3->SetFocus();
        return;
    }
    R::TPlan plan;
    // An insert, and also an empty list, leaves the code at 0, which makes SavePlan create a plan.
    // Otherwise the code of the current row makes it an update.
    const bool inserting = qryFormas->State() == dsInsert;
    if (!inserting && qryFormas->Active() && !qryFormas->IsEmpty())
        plan.Code = qryFormas->FieldByName(QStringLiteral("FORMAPGTO_CODIGO"))->AsInteger();
    plan.Description = suiDBEdit3->Text().trimmed();
    // The edit holds a floating-point value; rounding to the nearest whole number keeps 2.9999
    // from being cut down to 2 instalments.
    plan.Instalments = int(std::lround(FlatEdit3->Mirav_Value()));
    plan.Interest = FlatEdit1->Mirav_Value();
    plan.Surcharge = FlatEdit2->Mirav_Value();
    plan.MinEntry = FlatEdit4->Mirav_Value();
    plan.WithEntry = suiCheckBox1->Checked();
    // The plan and its instalment rows are written together, in one transaction.
    const int code = R::SavePlan(*db_, plan);
    // The values are in the table already, so the dataset's own pending row is thrown away;
    // posting it would write a second time, past SavePlan.
    if (Editing()) qryFormas->Cancel();
    qryFormas->Close();
    qryFormas->Open();
    // The list is sorted by description and the save may have moved the plan, so it is found again
    // by its code. Reloading then also shows rows SavePlan has made anew, for example 30, 60, 90
    // and 120 days after a plan without entry went from 3 to 4 instalments.
    qryFormas->Locate(QStringLiteral("FORMAPGTO_CODIGO"), code);
    LoadEdits();
    UpdateStates();
    suiDBGrid1->SetFocus();
}

void TcadFormasPgtoVendaF::suiButton2Click(TObject*)
{
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // Pending input is dropped before the code is read, so the deletion applies to a stored row.
    if (Editing()) qryFormas->Cancel();
    if (qryFormas->IsEmpty()) return;
    R::DeletePlan(*db_, qryFormas->FieldByName(QStringLiteral("FORMAPGTO_CODIGO"))->AsInteger());
    qryFormas->Close();
    qryFormas->Open();
    LoadEdits();
    UpdateStates();
    MessageDlg(QStringLiteral("Excluído com sucesso!"), mtInformation, {mbOK});
    if (qryFormas->IsEmpty()) suiButton1Click(nullptr);
}

void TcadFormasPgtoVendaF::suiButton4Click(TObject*)
{
    // Both pending edits are dropped, the plan's and the instalment row's, before LoadEdits
    // restores the fields and reopens the instalments.
    if (Editing()) qryFormas->Cancel();
    if (qryParcelas->Active() && qryParcelas->State() == dsEdit) qryParcelas->Cancel();
    LoadEdits();
    UpdateStates();
    suiDBGrid1->SetFocus();
}
