/*
 * Keeps the subgroups of product groups, with one record being typed and a list of the subgroups
 * in the current group. The record lives in tbGrupos and the list in the separate query qryGrid,
 * so every save or delete has to reload the list. CurrentGroupCode ties the two together: it
 * filters the list and fills the group of new rows. The tables' events call back into this class,
 * and loading_ and restarting_ mute those that the code itself causes.
 */
#include "catalog/cadSubGrupoU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

TcadSubGrupoF::TcadSubGrupoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadSubGrupoF"));
    SetCaption(QStringLiteral("SubGrupos"));
    SetClientSize(520, 420);
    SetPosition(poScreenCenter);

    tbGrupos = new TTable(db_);
    tbGrupos->TableName = QStringLiteral("CAD_SUBGRUPO");
    tbGrupos->IndexFieldNames = QStringLiteral("SUBGRUPO_DESCRICAO");
    dsGrupos = new TDataSource(tbGrupos);
    qryGrupo = new TQuery(db_);
    qryGrupo->SQL.SetText(QStringLiteral("SELECT CODIGO_GRUPO, GRUPO FROM GRUPO ORDER BY GRUPO"));
    dsGrupo = new TDataSource(qryGrupo);
    qryGrid = new TQuery(db_);
    qryGrid->SQL.SetText(QStringLiteral("SELECT SUBGRUPO_CODIGO, SUBGRUPO_DESCRICAO, CODIGO_GRUPO FROM CAD_SUBGRUPO "
                                        "WHERE CODIGO_GRUPO = :pGrupo ORDER BY SUBGRUPO_DESCRICAO"));
    dsGrid = new TDataSource(qryGrid);

    auto* l1 = new TLabel(this);
    l1->SetCaption(QStringLiteral("Grupo*"));
    l1->SetBounds(10, 10, 200, 18);
    suiDBLookupComboBox1 = new TDBLookupComboBox(this);
    suiDBLookupComboBox1->SetName(QStringLiteral("suiDBLookupComboBox1"));
    suiDBLookupComboBox1->SetDataSource(dsGrupos);
    suiDBLookupComboBox1->SetDataField(QStringLiteral("CODIGO_GRUPO"));
    suiDBLookupComboBox1->SetListSource(dsGrupo);
    suiDBLookupComboBox1->SetKeyField(QStringLiteral("CODIGO_GRUPO"));
    suiDBLookupComboBox1->SetListField(QStringLiteral("GRUPO"));
    suiDBLookupComboBox1->SetBounds(10, 28, 400, 24);
    btNovoGrupo = new TButton(this);
    btNovoGrupo->SetCaption(QStringLiteral("&Novo"));
    btNovoGrupo->SetHint(QStringLiteral("Clique para cadastrar novo grupo"));
    btNovoGrupo->SetBounds(420, 26, 90, 28);
    auto* l2 = new TLabel(this);
    l2->SetCaption(QStringLiteral("Nome do Sub Grupo"));
    l2->SetBounds(10, 58, 200, 18);
    suiDBEdit3 = new TDBEdit(this);
    suiDBEdit3->SetName(QStringLiteral("suiDBEdit3"));
    suiDBEdit3->SetCharCase(ecUpperCase);
    suiDBEdit3->SetDataSource(dsGrupos);
    suiDBEdit3->SetDataField(QStringLiteral("SUBGRUPO_DESCRICAO"));
    suiDBEdit3->SetBounds(10, 76, 500, 24);
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 108, 500, 260);
    suiDBGrid1->SetDataSource(dsGrid);
    suiDBGrid1->AddColumn(QStringLiteral("SUBGRUPO_CODIGO"), QStringLiteral("Cód."), 60);
    suiDBGrid1->AddColumn(QStringLiteral("SUBGRUPO_DESCRICAO"), QStringLiteral("Sub Grupos"), 410);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    auto button = [this](const QString& name, const QString& caption, int left) {
        return vcl::Make<TButton>(this, name, caption, {left, 378, 120, 32});
    };
    suiButton3 = button(QStringLiteral("suiButton3"), QStringLiteral("&Cadastrar"), 10);
    suiButton2 = button(QStringLiteral("suiButton2"), QStringLiteral("&Alterar"), 136);
    suiButton4 = button(QStringLiteral("suiButton4"), QStringLiteral("&Excluir"), 262);

    OnShow = [this](TObject* s) { FormShow(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton4->OnClick = [this](TObject* s) { suiButton4Click(s); };
    suiDBLookupComboBox1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) {
        suiDBLookupComboBox1KeyDown(s, k, sh);
    };
    // Remembers the group picked by hand, so that the next new row can start in it.
    suiDBLookupComboBox1->OnChange = [this](TObject*) { lastChosenGroup_ = RowGroup(); };
    suiDBGrid1->OnEnter = [this](TObject* s) { suiDBGrid1Enter(s); };
    dsGrupos->OnDataChange = [this](TDataSource*, TField* f) { dsGruposDataChange(f); };
    dsGrupos->OnStateChange = [this](TDataSource*) { Captions(); };
    tbGrupos->AfterInsert = [this](TDataSet*) { tbGruposAfterInsert(); };
    tbGrupos->BeforePost = [this](TDataSet*) { tbGruposBeforePost(); };
    qryGrid->AfterScroll = [this](TDataSet*) { qryGridAfterScroll(); };
    DoCreate();
}

TcadSubGrupoF::~TcadSubGrupoF()
{
    // Closing drops a pending row; the controls let go of their sources first.
    if (tbGrupos->Active() && Editing()) tbGrupos->Cancel();
    suiDBLookupComboBox1->SetListSource(nullptr);
    suiDBLookupComboBox1->SetDataSource(nullptr);
    suiDBEdit3->SetDataSource(nullptr);
    suiDBGrid1->SetDataSource(nullptr);
    delete dsGrid;
    delete qryGrid;
    delete dsGrupo;
    delete qryGrupo;
    delete dsGrupos;
    delete tbGrupos;
}

bool TcadSubGrupoF::Editing() const { return tbGrupos->State() == dsInsert || tbGrupos->State() == dsEdit; }

// A closed table and an empty group both give -1, the value CurrentGroupCode uses for no group.
int TcadSubGrupoF::RowGroup() const
{
    if (!tbGrupos->Active()) return -1;
    TField* f = tbGrupos->FieldByName(QStringLiteral("CODIGO_GRUPO"));
    return f->IsNull() ? -1 : f->AsInteger();
}

void TcadSubGrupoF::FormShow(TObject*)
{
    tbGrupos->Open();
    qryGrupo->Open();
    // Opened with a group, its subgroups are listed at once.
    ReloadList();
    // The form opens ready to type a new row. shown_ is still false during this call, so the group
    // set by the caller is used and not one recorded by the lookup.
    suiButton3Click(suiButton3);
    shown_ = true;
}

void TcadSubGrupoF::ReloadList()
{
    // Opening the query can raise AfterScroll; without this flag qryGridAfterScroll would drop a
    // blank new row and move tbGrupos to the first line of the list.
    loading_ = true;
    qryGrid->Close();
    qryGrid->ParamByName(QStringLiteral("pGrupo")).SetValue(CurrentGroupCode);
    qryGrid->Open();
    loading_ = false;
    Captions();
}

// Two buttons serve both modes, Salvar/Cancelar while a row is pending and Alterar/Excluir
// otherwise, so this must run after each change of state or list.
void TcadSubGrupoF::Captions()
{
    const bool editing = Editing();
    suiButton2->SetCaption(editing ? QStringLiteral("&Salvar") : QStringLiteral("&Alterar"));
    suiButton4->SetCaption(editing ? QStringLiteral("&Cancelar") : QStringLiteral("&Excluir"));
    suiButton3->SetEnabled(!editing);
    // A pending row enables both buttons even when the list is empty; otherwise the first subgroup
    // of a group could not be saved.
    const bool rows = editing || (qryGrid->Active() && !qryGrid->IsEmpty());
    suiButton2->SetEnabled(rows);
    suiButton4->SetEnabled(rows);
}

void TcadSubGrupoF::suiButton3Click(TObject*)
{
    if (Editing()) tbGrupos->Cancel();
    // Must precede Append, whose AfterInsert event copies CurrentGroupCode into the row. Opened
    // for group 3 with group 7 picked since, the new row starts in 7.
    if (shown_ && lastChosenGroup_ > 0) CurrentGroupCode = lastChosenGroup_;
    tbGrupos->Append();
    // With the group known, the name is the next thing to type; without it, the group is.
    if (CurrentGroupCode != -1) suiDBEdit3->SetFocus();
    else suiDBLookupComboBox1->SetFocus();
    Captions();
}

// The value written matches CurrentGroupCode, so dsGruposDataChange finds no difference and does
// not restart the row.
void TcadSubGrupoF::tbGruposAfterInsert()
{
    TField* group = tbGrupos->FieldByName(QStringLiteral("CODIGO_GRUPO"));
    // No group is no row of GRUPO: the column stays empty.
    if (CurrentGroupCode == -1) group->Clear();
    else group->SetAsInteger(CurrentGroupCode);
}

// A blank name is not stored, without a message; a new row takes its key from the generator.
void TcadSubGrupoF::tbGruposBeforePost()
{
    // Abort ends the Post before the generator is called, so a blank name uses up no key.
    if (tbGrupos->FieldByName(QStringLiteral("SUBGRUPO_DESCRICAO"))->AsString().trimmed().isEmpty()) rtl::Abort();
    // Only an insert gets a key; an edited row keeps the one it has.
    if (tbGrupos->State() == dsInsert)
        tbGrupos->FieldByName(QStringLiteral("SUBGRUPO_CODIGO"))
            ->SetAsInteger(int(db_->GenId(QStringLiteral("GEN_SUBGRUPO_ID"))));
}

// Another group for the row lists that group's subgroups; a new row starts again in it and keeps
// the name typed so far.
void TcadSubGrupoF::dsGruposDataChange(TField* field)
{
    Captions();
    // Only a change to the group column matters here. A null field means that the whole record
    // changed, and restarting_ covers the Cancel and Append below, which would otherwise bring
    // this handler back in.
    if (restarting_ || !field || field->FieldName() != QLatin1String("CODIGO_GRUPO")) return;
    const int group = field->IsNull() ? -1 : field->AsInteger();
    if (group == CurrentGroupCode) return;
    CurrentGroupCode = group;
    ReloadList();
    // An existing row being edited is not restarted: it keeps its pending changes and only the
    // list switches to the new group.
    if (tbGrupos->State() != dsInsert) return;
    // Read before Cancel empties the edit. With group 3 current and "ABC" typed, picking group 5
    // lists group 5 and leaves a new row holding 5 and "ABC".
    const QString typed = suiDBEdit3->Text();
    restarting_ = true;
    tbGrupos->Cancel();
    tbGrupos->Append();
    tbGrupos->FieldByName(QStringLiteral("SUBGRUPO_DESCRICAO"))->SetAsString(typed);
    restarting_ = false;
    Captions();
}

// Moving in the list drops a new row without a name and shows the subgroup of the list row; a row
// with a name or a change being typed stays.
void TcadSubGrupoF::qryGridAfterScroll()
{
    if (loading_ || !qryGrid->Active() || qryGrid->IsEmpty()) return;
    if (Editing()) {
        // Brings the text still in the edit into the field, so that a name just typed is not taken
        // for blank.
        suiDBEdit3->UpdateRecord();
        const bool blankNew =
            tbGrupos->State() == dsInsert &&
            tbGrupos->FieldByName(QStringLiteral("SUBGRUPO_DESCRICAO"))->AsString().trimmed().isEmpty();
        if (!blankNew) return;
        tbGrupos->Cancel();
    }
    // Brings the record shown above into step with the list line, by key.
    tbGrupos->Locate(QStringLiteral("SUBGRUPO_CODIGO"),
                     qryGrid->FieldByName(QStringLiteral("SUBGRUPO_CODIGO"))->AsInteger());
    Captions();
}

// Entering the grid on its current line causes no scroll, so the handler is called directly.
void TcadSubGrupoF::suiDBGrid1Enter(TObject*) { qryGridAfterScroll(); }

void TcadSubGrupoF::suiDBLookupComboBox1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_DELETE) {
        Key = 0;
        // A field can be changed only in edit or insert state. Clearing it then goes through
        // dsGruposDataChange, which sets CurrentGroupCode to -1 and reloads the list.
        if (!Editing()) tbGrupos->Edit();
        tbGrupos->FieldByName(QStringLiteral("CODIGO_GRUPO"))->Clear();
    } else if (Key == VK_RETURN) {
        Key = 0;
        suiDBEdit3->SetFocus();
    }
}

// First click on a stored row starts the edit; with a row pending, the click saves it.
void TcadSubGrupoF::suiButton2Click(TObject*)
{
    if (!Editing()) {
        if (!tbGrupos->Active() || tbGrupos->IsEmpty()) return;
        tbGrupos->Edit();
        suiDBEdit3->SetFocus();
        return;
    }
    suiDBEdit3->UpdateRecord();
    // Checked here as well as in BeforePost, so a blank name returns quietly and not through an
    // exception.
    if (tbGrupos->FieldByName(QStringLiteral("SUBGRUPO_DESCRICAO"))->AsString().trimmed().isEmpty())
        return; // stays pending
    // The list reloaded below must be that of the group the row is saved in.
    CurrentGroupCode = RowGroup();
    // Taken before Post, which puts the table back into browse state.
    const bool wasNew = tbGrupos->State() == dsInsert;
    tbGrupos->Post();
    // Read after Post because a new row gets its key in tbGruposBeforePost.
    const int key = tbGrupos->FieldByName(QStringLiteral("SUBGRUPO_CODIGO"))->AsInteger();
    ReloadList();
    // After an insert the next blank row is started for continuous entry; after an edit the list
    // is put on the saved row, muted so that the scroll does not move tbGrupos again.
    if (wasNew) {
        suiButton3Click(suiButton3);
    } else {
        loading_ = true;
        qryGrid->Locate(QStringLiteral("SUBGRUPO_CODIGO"), key);
        loading_ = false;
    }
    if (!StayOpenAfterSave) {
        SetModalResult(mrOk);
        Close();
    }
}

void TcadSubGrupoF::suiButton4Click(TObject*)
{
    if (!Editing()) {
        if (!tbGrupos->Active() || tbGrupos->IsEmpty()) return;
        if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) == mrYes) {
            const int code = tbGrupos->FieldByName(QStringLiteral("SUBGRUPO_CODIGO"))->AsInteger();
            // One product using the subgroup is enough to refuse the delete, and its name goes
            // into the message.
            const QVariant product = db_->QueryValue(
                QStringLiteral("SELECT FIRST 1 NOME_PRODUTO FROM PRODUTOS WHERE SUBGRUPO_CODIGO = ?"), {code});
            if (product.isValid()) {
                MessageDlg(product.toString() + QStringLiteral(" Contém este grupo. Favor alterar o grupo do produto!"),
                           mtWarning, {mbOK});
            } else if (code > 0) {
                tbGrupos->Delete();
                MessageDlg(QStringLiteral("Sub-Grupo excluído com sucesso!"), mtInformation, {mbOK});
            }
            // Runs after a refusal as well as after a delete, so the record and the list are read
            // again in both cases.
            tbGrupos->Refresh();
            ReloadList();
            return;
        }
    }
    // Reached when a pending row is cancelled and when the question is answered with No: the
    // pending row, if there is one, is dropped and a new one started.
    suiButton3Click(suiButton3);
}
