/*
 * Runs a small table-maintenance screen: browse rows in a grid, type one in fields, then save,
 * cancel or delete it. The free functions act on whatever table and controls they are handed, and
 * the form wires them to its buttons, keys and grid. The dataset's state is the one source of
 * truth: Append, Edit, Post and Cancel change it, and the state-change handler then sets captions
 * and enabled controls. The same two buttons therefore do different work depending on that state.
 * A derived form adds its controls after the base constructor and then calls FinishCreate.
 */
#include "core/SimpleRegister.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"

namespace registro {

bool Editing(const TDataSet& table) { return table.State() == dsInsert || table.State() == dsEdit; }

// Active is tested first, so IsEmpty is asked only of an open table.
bool HasRows(const TDataSet& table) { return table.Active() && !table.IsEmpty(); }

void ReopenAt(TTable& table, const QString& keyField, const QVariant& key)
{
    table.Close();
    table.Open();
    // With an invalid or null key no search is made, and the table stays where Open put it.
    if (key.isValid() && !key.isNull()) table.Locate(keyField, key);
}

QVariant PostAndReopen(TTable& table, const QString& keyField, std::initializer_list<TDBEdit*> fields)
{
    // Pressing a shortcut key does not move the focus, so the field being typed in may not have
    // written its text yet. It must do so before Post.
    for (TDBEdit* field : fields) field->UpdateRecord();
    table.Post();
    // The key is read after Post and before the reopen, which loses the current row. If Post
    // throws, nothing is reopened and the typed row is not discarded here.
    const QVariant key = table.FieldByName(keyField)->Value();
    ReopenAt(table, keyField, key);
    return key;
}

void CancelTyping(TForm& form, TTable& table)
{
    form.SetActiveControl(nullptr);
    table.Cancel();
}

bool DeleteCurrent(TTable& table, const QString& keyField, const QString& refusal, TAfterDelete after,
                   const std::function<void()>& changed)
{
    // False covers three outcomes: no row to delete, the question not answered with Yes, and a
    // refusal by the database. Only the last one runs `changed` and shows a message.
    if (!HasRows(table)) return false;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return false;
    // Taken before Delete, because after a successful delete the current row is a different one.
    const QVariant key = table.FieldByName(keyField)->Value();
    bool refused = false;
    try {
        // Only a database error counts as a refusal; any other exception leaves this method before
        // `changed` or a message.
        table.Delete();
    } catch (const EDatabaseError&) {
        refused = true;
    }
    if (refused) ReopenAt(table, keyField, key);
    else if (after == TAfterDelete::Reopen) ReopenAt(table, keyField, QVariant());
    if (changed) changed();
    if (refused) MessageDlg(refusal, mtWarning, {mbOK});
    else MessageDlg(QStringLiteral("Excluído com sucesso!"), mtInformation, {mbOK});
    return !refused;
}

void LocateByLetter(TDataSet& table, const QString& column, QChar letter)
{
    // Control characters such as Enter or Backspace are not printable and so start no search. A
    // row being typed must not be left by a search.
    if (!letter.isPrint() || !table.Active() || Editing(table)) return;
    table.Locate(column, QString(letter), loCaseInsensitive | loPartialKey);
}

void PressBarKey(Word& Key, TShiftState Shift, std::initializer_list<TBarKey> bar)
{
    if (Key == VK_F4 && Shift.Contains(ssAlt)) return;
    for (const TBarKey& k : bar) {
        if (k.Key != Key) continue;
        // Zeroed before the enabled test, so a disabled button's key is swallowed as well.
        Key = 0;
        if (k.Button->Enabled()) k.Button->Click();
        return;
    }
}

void FollowState(bool editing, bool rows, TButton& add, TButton& editSave, TButton& deleteCancel,
                 const std::vector<TControl*>& fields, TControl& list)
{
    // With no rows and nothing typed, only `add` and the list are enabled. While a row is typed,
    // `add` and the list are off and the other two act as save and cancel, even if the table was
    // empty before.
    editSave.SetCaption(editing ? QStringLiteral("F4 - Salvar") : QStringLiteral("F4 - Alterar"));
    deleteCancel.SetCaption(editing ? QStringLiteral("F5 - Cancelar") : QStringLiteral("F5 - Excluir"));
    add.SetEnabled(!editing);
    editSave.SetEnabled(editing || rows);
    deleteCancel.SetEnabled(editing || rows);
    for (TControl* c : fields) c->SetEnabled(editing);
    list.SetEnabled(!editing);
}

} // namespace registro

TSimpleRegisterF::TSimpleRegisterF(QWidget* owner, TDatabase* db, TTableInfo info)
    : TForm(owner), db_(db ? db : dadosF->Dados), info_(std::move(info))
{
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    tbCadastro = new TTable(db_);
    tbCadastro->TableName = info_.Table;
    // The rows are sorted by description, which is also the column the letter search uses.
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
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {left, 272, 150, 32});
    };
    suiButton1 = button("suiButton1", QStringLiteral("F2 - Cadastrar"), 10);
    suiButton2 = button("suiButton2", QStringLiteral("F4 - Alterar"), 170);
    suiButton3 = button("suiButton3", QStringLiteral("F5 - Excluir"), 330);
    // The buttons end at 272 + 32 = 304, so a derived form's controls start 10 below them.
    top_ = 314;

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    suiDBGrid1->OnKeyPress = [this](TObject* s, QChar& k) { suiDBGrid1KeyPress(s, k); };
    // Cancel and Edit need no explicit refresh of the buttons, because this handler follows the
    // state change.
    dsCadastro->OnStateChange = [this](TDataSource*) { UpdateStates(); };
    // Scrolls while a row is typed are ignored; saving and cancelling call CurrentRowChanged
    // themselves.
    tbCadastro->AfterScroll = [this](TDataSet*) {
        if (!Editing()) CurrentRowChanged();
    };
}

TSimpleRegisterF::~TSimpleRegisterF()
{
    // A state change raised here reaches this class's UpdateStates, not an override, since the
    // derived part is already destroyed. The data source goes before the table it points to.
    if (tbCadastro->Active() && Editing()) tbCadastro->Cancel();
    delete dsCadastro;
    delete tbCadastro;
}

// Kept out of the base constructor because virtual calls made there would not reach the derived
// class. With no extra controls the height is 314 + 10 = 324.
void TSimpleRegisterF::FinishCreate()
{
    SetClientSize(520, top_ + 10);
    DoCreate();
}

bool TSimpleRegisterF::Editing() const { return registro::Editing(*tbCadastro); }

void TSimpleRegisterF::UpdateStates()
{
    const bool editing = Editing();
    registro::FollowState(editing, registro::HasRows(*tbCadastro), *suiButton1, *suiButton2, *suiButton3, editFields_,
                          *suiDBGrid1);
}

void TSimpleRegisterF::FormShow(TObject*)
{
    tbCadastro->Open();
    UpdateStates();
    CurrentRowChanged();
    // Last, since appending needs the open table.
    if (InsertAtShow) suiButton1Click(nullptr);
}

void TSimpleRegisterF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    registro::PressBarKey(Key, Shift, {{VK_F2, suiButton1}, {VK_F4, suiButton2}, {VK_F5, suiButton3}});
}

void TSimpleRegisterF::suiButton1Click(TObject*)
{
    tbCadastro->Append();
    // From the generator: two stations inserting at once never take the same code.
    tbCadastro->FieldByName(info_.Key)->SetAsInteger(int(db_->GenId(info_.Generator)));
    // Runs once the key is set, so an override can use it.
    NewRowDefaults();
    suiDBEdit1->SetFocus();
}

void TSimpleRegisterF::Changed()
{
    UpdateStates();
    CurrentRowChanged();
}

void TSimpleRegisterF::suiButton2Click(TObject*)
{
    // First press starts editing; a press while a row is typed, new or existing, saves it.
    if (!Editing()) {
        tbCadastro->Edit();
        suiDBEdit1->SetFocus();
        return;
    }
    // The list may also hold controls that are not TDBEdit, which the cast skips. The fields are
    // written here, so PostAndReopen gets an empty list.
    for (TControl* c : editFields_)
        if (auto* edit = dynamic_cast<TDBEdit*>(c)) edit->UpdateRecord();
    registro::PostAndReopen(*tbCadastro, info_.Key, {});
    Changed();
    MessageDlg(QStringLiteral("Salvo com sucesso!"), mtInformation, {mbOK});
    suiButton1->SetFocus();
}

void TSimpleRegisterF::suiButton3Click(TObject*)
{
    if (Editing()) {
        registro::CancelTyping(*this, *tbCadastro);
        CurrentRowChanged();
        return;
    }
    // Customers or other rows may still refer to it.
    registro::DeleteCurrent(*tbCadastro, info_.Key,
                            QStringLiteral("Impossível excluir. Cadastro relacionado em outras telas!"),
                            registro::TAfterDelete::Stay, [this] { Changed(); });
}

void TSimpleRegisterF::suiDBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    // While a row is typed, suiButton3Click would cancel it, so the Delete key must stop here.
    if (Key != VK_DELETE || Editing() || !tbCadastro->Active() || tbCadastro->IsEmpty()) return;
    Key = 0;
    suiButton3Click(nullptr);
}

void TSimpleRegisterF::suiDBGrid1KeyPress(TObject*, QChar& Key)
{
    registro::LocateByLetter(*tbCadastro, info_.Description, Key);
}
