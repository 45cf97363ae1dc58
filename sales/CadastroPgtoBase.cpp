/*
 * Runs a one-table register through browsing, inserting and editing, with the dataset's state
 * deciding what the buttons mean. The constructor builds the table, source, grid and buttons from
 * info_; a derived class then fills editFields_ and calls FinishCreate. Changes reported by
 * dsCadastro lead to UpdateStates, which sets captions and enabled flags, so the click handlers
 * mainly move the table from one state to another.
 */
#include "sales/CadastroPgtoBase.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

// A null db falls back to dadosF->Dados, so dadosF must exist by then.
TCadastroPgtoBaseF::TCadastroPgtoBaseF(QWidget* owner, TDatabase* db, TInfo info)
    : TForm(owner), db_(db ? db : dadosF->Dados), info_(std::move(info))
{
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    tbCadastro = new TTable(db_);
    tbCadastro->TableName = info_.Table;
    tbCadastro->IndexFieldNames = info_.Order;
    dsCadastro = new TDataSource(tbCadastro);

    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetDataSource(dsCadastro);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new TButton(this);
        b->SetName(QLatin1String(name));
        b->SetCaption(caption);
        return b;
    };
    btnNovo = button("btnNovo", info_.NewCaption);
    btnSalvar = button("btnSalvar", info_.SaveBrowse);
    btnExcluir = button("btnExcluir", info_.DeleteBrowse);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    btnNovo->OnClick = [this](TObject* s) { btnNovoClick(s); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    btnExcluir->OnClick = [this](TObject* s) { btnExcluirClick(s); };
    // Connected last because UpdateStates touches the buttons and the grid, which must exist
    // before the first notification.
    dsCadastro->OnStateChange = [this](TDataSource*) { UpdateStates(); };
    dsCadastro->OnDataChange = [this](TDataSource*, TField*) { UpdateStates(); };
}

TCadastroPgtoBaseF::~TCadastroPgtoBaseF()
{
    // The callbacks are cut first: Cancel and the deletes can change the state, and UpdateStates
    // must not run on a form being destroyed. The source is deleted before the table it refers to.
    dsCadastro->OnStateChange = nullptr;
    dsCadastro->OnDataChange = nullptr;
    if (tbCadastro->Active() && Editing()) tbCadastro->Cancel();
    delete dsCadastro;
    delete tbCadastro;
}

void TCadastroPgtoBaseF::PlaceButtons(int top)
{
    btnNovo->SetBounds(10, top, 150, 32);
    btnSalvar->SetBounds(170, top, 150, 32);
    btnExcluir->SetBounds(330, top, 150, 32);
}

void TCadastroPgtoBaseF::FinishCreate(int width, int height)
{
    SetClientSize(width, height);
    DoCreate();
}

bool TCadastroPgtoBaseF::Editing() const { return tbCadastro->State() == dsInsert || tbCadastro->State() == dsEdit; }

void TCadastroPgtoBaseF::UpdateStates()
{
    const bool editing = Editing();
    const bool rows = tbCadastro->Active() && !tbCadastro->IsEmpty();
    btnSalvar->SetCaption(editing ? info_.SaveEdit : info_.SaveBrowse);
    btnExcluir->SetCaption(editing ? info_.DeleteEdit : info_.DeleteBrowse);
    btnNovo->SetEnabled(!editing);
    // On an empty table only the new button is enabled. While a row is typed it is the one
    // disabled, and the other two save and cancel.
    btnSalvar->SetEnabled(editing || rows);
    btnExcluir->SetEnabled(editing || rows);
    for (TControl* c : editFields_) c->SetEnabled(editing);
    suiDBGrid1->SetEnabled(!editing);
}

void TCadastroPgtoBaseF::FormShow(TObject*)
{
    tbCadastro->Open();
    UpdateStates();
}

void TCadastroPgtoBaseF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (!info_.FunctionKeys) return;
    // F4 with Alt is let through, since Alt+F4 closes a window. A matched key is consumed even if
    // its button is disabled.
    TButton* target = Key == VK_F2                               ? btnNovo
                      : Key == VK_F3                             ? btnSalvar
                      : (Key == VK_F4 && !Shift.Contains(ssAlt)) ? btnExcluir
                                                                 : nullptr;
    if (!target) return;
    Key = 0;
    if (target->Enabled()) target->Click();
}

void TCadastroPgtoBaseF::btnNovoClick(TObject*)
{
    SetActiveControl(nullptr);
    tbCadastro->Append();
    // From the generator: two stations adding at once never take the same code.
    tbCadastro->FieldByName(info_.Key)->SetAsInteger(int(db_->GenId(info_.Generator)));
    // The key is already set here, so an override may use it.
    NewRowDefaults();
    if (!editFields_.empty()) editFields_.front()->SetFocus();
}

void TCadastroPgtoBaseF::btnSalvarClick(TObject*)
{
    // While browsing, this button only starts the edit; the second click, now in edit state,
    // saves.
    if (!Editing()) {
        tbCadastro->Edit();
        if (!editFields_.empty()) editFields_.front()->SetFocus();
        return;
    }
    // A save by function key need not move the focus, so text still held by an edit or combo is
    // pushed into its field before Post.
    for (TControl* c : editFields_) {
        if (auto* edit = dynamic_cast<TDBEdit*>(c)) edit->UpdateRecord();
        if (auto* combo = dynamic_cast<TDBComboBox*>(c)) combo->UpdateRecord();
    }
    // Taken before Reopen closes the table, which loses the current position.
    const QVariant key = tbCadastro->FieldByName(info_.Key)->Value();
    tbCadastro->Post();
    Reopen(key);
    if (info_.SavedMessage) MessageDlg(QStringLiteral("Salvo com sucesso!"), mtInformation, {mbOK});
    btnNovo->SetFocus();
}

bool TCadastroPgtoBaseF::DeleteRow()
{
    // A key below 1 is refused, and btnExcluirClick then ends without the success message.
    if (tbCadastro->FieldByName(info_.Key)->AsInteger() < 1) return false;
    tbCadastro->Delete();
    return true;
}

void TCadastroPgtoBaseF::btnExcluirClick(TObject*)
{
    // During an edit the button cancels it, with no confirmation asked.
    if (Editing()) {
        SetActiveControl(nullptr);
        tbCadastro->Cancel();
        UpdateStates();
        return;
    }
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("Informação"),
                   {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
        return;
    if (!DeleteRow()) return;
    UpdateStates();
    MessageDlg(QStringLiteral("Excluído com sucesso!"), mtInformation, {mbOK});
}

void TCadastroPgtoBaseF::Reopen(const QVariant& key)
{
    tbCadastro->Close();
    tbCadastro->Open();
    // Without a valid key the cursor stays where Open left it.
    if (key.isValid()) tbCadastro->Locate(info_.Key, key);
    UpdateStates();
}
