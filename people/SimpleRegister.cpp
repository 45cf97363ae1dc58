/*
 * Edits one table through a description field, a grid and three buttons whose meaning depends on
 * whether a row is being typed. The table's state drives the screen: Append, Edit, Post and Cancel
 * change it, and OnStateChange calls UpdateStates to switch captions and enabled controls.
 * Function keys click the same buttons, so keyboard and mouse share one path. A derived screen
 * adds its controls from top_ downwards, lists its input fields in editFields_, and then calls
 * FinishCreate. It reacts to row changes in CurrentRowChanged.
 */
#include "people/SimpleRegister.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"

TSimpleRegisterF::TSimpleRegisterF(QWidget* owner, TDatabase* db, TTableInfo info)
    : TForm(owner), db_(db ? db : dadosF->Dados), info_(std::move(info))
{
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    tbCadastro = new TTable(db_);
    tbCadastro->TableName = info_.Table;
    // Ordering by the description means that a saved change can move the row within the list.
    tbCadastro->IndexFieldNames = info_.Description;
    dsCadastro = new TDataSource(tbCadastro);

    auto* label = new TLabel(this);
    label->SetCaption(QStringLiteral("Descrição"));
    label->SetBounds(10, 10, 300, 18);
    suiDBEdit1 = new TDBEdit(this);
    suiDBEdit1->SetName(QStringLiteral("suiDBEdit1"));
    suiDBEdit1->SetCharCase(ecUpperCase);
    suiDBEdit1->SetMaxLength(100);
    suiDBEdit1->SetDataSource(dsCadastro);
    suiDBEdit1->SetDataField(info_.Description);
    suiDBEdit1->SetBounds(10, 28, 360, 24);
    editFields_.push_back(suiDBEdit1);

    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 62, 500, 200);
    suiDBGrid1->SetDataSource(dsCadastro);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);

    auto button = [this](const char* name, const QString& caption, int left) {
        auto* b = new TButton(this);
        b->SetName(QLatin1String(name));
        b->SetCaption(caption);
        b->SetBounds(left, 272, 150, 32);
        return b;
    };
    suiButton1 = button("suiButton1", QStringLiteral("F2 - Cadastrar"), 10);
    suiButton2 = button("suiButton2", QStringLiteral("F4 - Alterar"), 170);
    suiButton3 = button("suiButton3", QStringLiteral("F5 - Excluir"), 330);
    // The buttons end at 272 + 32 = 304; ten more pixels of gap give the first free position.
    top_ = 314;

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    suiDBGrid1->OnKeyPress = [this](TObject* s, QChar& k) { suiDBGrid1KeyPress(s, k); };
    dsCadastro->OnStateChange = [this](TDataSource*) { UpdateStates(); };
    tbCadastro->AfterScroll = [this](TDataSet*) {
        // Held back while a row is being typed; the handlers that finish an edit call
        // CurrentRowChanged themselves.
        if (!Editing()) CurrentRowChanged();
    };
}

TSimpleRegisterF::~TSimpleRegisterF()
{
    // Drops a half-typed row before the table goes. The state change raised here reaches this
    // class's UpdateStates, as the derived part is already destroyed.
    if (tbCadastro->Active() && Editing()) tbCadastro->Cancel();
    delete dsCadastro;
    delete tbCadastro;
}

void TSimpleRegisterF::FinishCreate()
{
    // Uses top_ as the derived constructor left it: unchanged at 314 the height is 324, so a
    // screen with controls of its own must raise top_ first.
    SetClientSize(520, top_ + 10);
    DoCreate();
}

bool TSimpleRegisterF::Editing() const
{
    return tbCadastro->State() == dsInsert || tbCadastro->State() == dsEdit;
}

void TSimpleRegisterF::UpdateStates()
{
    const bool editing = Editing();
    const bool rows = tbCadastro->Active() && !tbCadastro->IsEmpty();
    suiButton2->SetCaption(editing ? QStringLiteral("F4 - Salvar") : QStringLiteral("F4 - Alterar"));
    suiButton3->SetCaption(editing ? QStringLiteral("F5 - Cancelar") : QStringLiteral("F5 - Excluir"));
    suiButton1->SetEnabled(!editing);
    suiButton2->SetEnabled(editing || rows);
    suiButton3->SetEnabled(editing || rows);
    for (TControl* c : editFields_) c->SetEnabled(editing);
    // Disabling the grid during an edit keeps the user from moving to another row with the current
    // one unsaved.
    suiDBGrid1->SetEnabled(!editing);
}

void TSimpleRegisterF::FormShow(TObject*)
{
    tbCadastro->Open();
    UpdateStates();
    CurrentRowChanged();
    // Comes last because Append needs the open table.
    if (InsertAtShow) suiButton1Click(nullptr);
}

void TSimpleRegisterF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    // F4 with Alt is left alone so that Alt+F4 can still close the window. A recognised key is
    // consumed even when its button is disabled.
    TButton* target = Key == VK_F2                               ? suiButton1
                      : (Key == VK_F4 && !Shift.Contains(ssAlt)) ? suiButton2
                      : Key == VK_F5                             ? suiButton3
                                                                 : nullptr;
    if (!target) return;
    Key = 0;
    if (target->Enabled()) target->Click();
}

void TSimpleRegisterF::suiButton1Click(TObject*)
{
    // Append moves the table to the insert state, whose handler enables the description field;
    // that is why the focus is set only at the end. The key is assigned before NewRowDefaults, so
    // an override can already read it.
    tbCadastro->Append();
    // From the generator: two stations inserting at once never take the same code.
    tbCadastro->FieldByName(info_.Key)->SetAsInteger(int(db_->GenId(info_.Generator)));
    NewRowDefaults();
    suiDBEdit1->SetFocus();
}

void TSimpleRegisterF::ReopenAt(const QVariant& key)
{
    // Reads the rows again and finds the current one by key, since its position may have changed
    // with its description. Screen state and row-dependent parts are then refreshed explicitly.
    tbCadastro->Close();
    tbCadastro->Open();
    tbCadastro->Locate(info_.Key, key);
    UpdateStates();
    CurrentRowChanged();
}

void TSimpleRegisterF::suiButton2Click(TObject*)
{
    // The first press only starts the edit; the code below runs on the second, when the same
    // button saves.
    if (!Editing()) {
        tbCadastro->Edit();
        suiDBEdit1->SetFocus();
        return;
    }
    // F4 saves without moving the focus, so text still held by a data-bound edit is pushed into
    // the record first. Controls in the list that are not TDBEdit are skipped and must have
    // written their value by themselves.
    for (TControl* c : editFields_)
        if (auto* edit = dynamic_cast<TDBEdit*>(c)) edit->UpdateRecord();
    // Taken before the reopening, which loses the current position. If Post throws, neither the
    // reopening nor the success message is reached.
    const QVariant key = tbCadastro->FieldByName(info_.Key)->Value();
    tbCadastro->Post();
    ReopenAt(key);
    MessageDlg(QStringLiteral("Salvo com sucesso!"), mtInformation, {mbOK});
    suiButton1->SetFocus();
}

void TSimpleRegisterF::suiButton3Click(TObject*)
{
    if (Editing()) {
        // The fields write what they hold when they lose the focus: let them do it before the cancel.
        SetActiveControl(nullptr);
        tbCadastro->Cancel();
        CurrentRowChanged();
        return;
    }
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // Saved before the attempt, so that a refused delete can return to the same row.
    const QVariant key = tbCadastro->FieldByName(info_.Key)->Value();
    try {
        tbCadastro->Delete();
    } catch (const EDatabaseError&) {
        // Customers or other rows still refer to it.
        ReopenAt(key);
        MessageDlg(QStringLiteral("Impossível excluir. Cadastro relacionado em outras telas!"), mtWarning, {mbOK});
        return;
    }
    // The delete may have emptied the table, in which case the change and delete buttons must go
    // dark; otherwise another row is now current.
    UpdateStates();
    CurrentRowChanged();
    MessageDlg(QStringLiteral("Excluído com sucesso!"), mtInformation, {mbOK});
}

void TSimpleRegisterF::suiDBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    // This path calls the handler directly instead of clicking the button, so it repeats the
    // conditions that would have disabled it. Without the Editing test, Delete would cancel the
    // edit.
    if (Key != VK_DELETE || Editing() || !tbCadastro->Active() || tbCadastro->IsEmpty()) return;
    Key = 0;
    suiButton3Click(nullptr);
}

void TSimpleRegisterF::suiDBGrid1KeyPress(TObject*, QChar& Key)
{
    if (!Key.isPrint() || !tbCadastro->Active()) return;
    const QString letter(Key);
    // Jumps to the first description starting with the typed character. With AMIGO, BAR and BOLA,
    // "b" stops at BAR, and pressing it again stays there because the scan restarts at the top.
    // Without a match the bookmark restores the row the user was on.
    const TBookmark here = tbCadastro->GetBookmark();
    for (tbCadastro->First(); !tbCadastro->Eof(); tbCadastro->Next())
        if (tbCadastro->FieldByName(info_.Description)->AsString().startsWith(letter, Qt::CaseInsensitive)) return;
    tbCadastro->GotoBookmark(here);
}
