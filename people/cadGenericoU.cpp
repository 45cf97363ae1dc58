/*
 * Edits small code-and-description tables in one form, where a description field and a list share
 * one table component whose state decides what the buttons do. FormShow picks the table and
 * OpenTable binds it, so TargetTable, FieldLabel, FormCaption and InsertMode must be set before
 * showing. State and row changes run UpdateStates, which turns the second button from alter into
 * save and the third from delete into cancel; their click handlers test Editing again to choose
 * the same branch. The species variant reuses all of this with a fixed table.
 */
#include "people/cadGenericoU.h"

#include "core/SimpleRegister.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

// Matches the name exactly, case included, and throws for one not listed. suiButton2Click later
// joins these names into SQL text, where table and column names can't be passed as parameters, so
// the list limits what gets there. CAD_ESPECIE is not in it because FormShow hands that table to
// OpenTable directly.
TGenericTable GenericTableOf(const QString& table)
{
    // The table name comes from the caller: only these, whose columns are fixed here.
    static const TGenericTable tables[] = {
        {QStringLiteral("CAD_RACA"), QStringLiteral("RACA_CODIGO"), QStringLiteral("RACA_DESCRICAO"),
         QStringLiteral("GEN_RACA_ID")},
        {QStringLiteral("CAD_PORTE"), QStringLiteral("PORTE_CODIGO"), QStringLiteral("PORTE_DESCRICAO"),
         QStringLiteral("GEN_PORTE_ID")},
        {QStringLiteral("CAD_COMPORTAMENTO"), QStringLiteral("COMPORTAMENTO_CODIGO"),
         QStringLiteral("COMPORTAMENTO_DESCRICAO"), QStringLiteral("GEN_COMPORTAMENTO_ID")},
        {QStringLiteral("CAD_PELAGEM"), QStringLiteral("PELAGEM_CODIGO"), QStringLiteral("PELAGEM_DESCRICAO"),
         QStringLiteral("GEN_PELAGEM_ID")},
        {QStringLiteral("CAD_COR"), QStringLiteral("COR_CODIGO"), QStringLiteral("COR_DESCRICAO"),
         QStringLiteral("GEN_COR_ID")},
    };
    for (const TGenericTable& t : tables)
        if (t.Table == table) return t;
    throw rtl::Exception(QStringLiteral("Tabela não permitida no cadastro genérico: ") + table);
}

TcadGenericoF::TcadGenericoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("cadGenericoF"));
    SetCaption(QStringLiteral("Cadastro Genérico"));
    SetClientSize(520, 380);
    SetPosition(poScreenCenter);
    // Lets FormKeyDown see F2, F3 and F4 whichever control has the focus.
    SetKeyPreview(true);

    tbCadastro = new TTable(db_);
    dsCadastro = new TDataSource(tbCadastro);
    lblDescricao = new TLabel(this);
    lblDescricao->SetCaption(QStringLiteral("Descrição*"));
    lblDescricao->SetBounds(10, 10, 300, 18);
    edtDescricao = new TDBEdit(this);
    edtDescricao->SetName(QStringLiteral("edtDescricao"));
    edtDescricao->SetCharCase(ecUpperCase);
    edtDescricao->SetMaxLength(100);
    edtDescricao->SetDataSource(dsCadastro);
    edtDescricao->SetBounds(10, 28, 500, 24);
    auto* lista = new TLabel(this);
    lista->SetCaption(QStringLiteral("Lista"));
    lista->SetBounds(10, 60, 300, 18);
    dbgLista = new TDBGrid(this);
    dbgLista->SetName(QStringLiteral("dbgLista"));
    dbgLista->SetBounds(10, 78, 500, 240);
    dbgLista->SetDataSource(dsCadastro);
    dbgLista->SetReadOnly(true);
    dbgLista->SetOptions((dbgLista->Options() | dgRowSelect) & ~dgEditing);
    auto button = [this](const char* name, const QString& caption, int left) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {left, 332, 160, 36});
    };
    suiButton1 = button("suiButton1", QStringLiteral("F2 - Cadastrar"), 10);
    suiButton2 = button("suiButton2", QStringLiteral("F4 - Alterar"), 180);
    suiButton3 = button("suiButton3", QStringLiteral("F3 - Excluir"), 350);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    edtDescricao->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { edtDescricaoKeyDown(s, k, sh); };
    edtDescricao->OnEnter = [this](TObject*) { KeepEnter(true); };
    edtDescricao->OnExit = [this](TObject*) { KeepEnter(false); };
    dbgLista->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { dbgListaKeyDown(s, k, sh); };
    dbgLista->OnKeyPress = [this](TObject* s, QChar& k) { dbgListaKeyPress(s, k); };
    // Both events are needed: the buttons depend on the edit state and also on whether the list
    // has rows.
    dsCadastro->OnStateChange = [this](TDataSource*) { UpdateStates(); };
    dsCadastro->OnDataChange = [this](TDataSource*, TField*) { UpdateStates(); };
    DoCreate();
}

TcadGenericoF::~TcadGenericoF()
{
    // Covers a form destroyed while the description still holds the Enter key.
    KeepEnter(false);
    // Unhooked first, so that the Cancel and deletes below can't call UpdateStates on a form being
    // torn down.
    dsCadastro->OnStateChange = nullptr;
    dsCadastro->OnDataChange = nullptr;
    if (tbCadastro->Active() && Editing()) tbCadastro->Cancel();
    delete dsCadastro;
    delete tbCadastro;
}

TcadEspecieF::TcadEspecieF(QWidget* owner, TDatabase* db) : TcadGenericoF(owner, db)
{
    setObjectName(QStringLiteral("cadEspecieF"));
    // Set after the base constructor, DoCreate included, has run, so code that depends on it
    // belongs in FormShow or later, not in construction.
    speciesMode_ = true;
}

bool TcadGenericoF::Editing() const { return tbCadastro->State() == dsInsert || tbCadastro->State() == dsEdit; }

void TcadGenericoF::KeepEnter(bool on)
{
    // The species register leaves Enter to the application-wide handling.
    if (!speciesMode_) PeopleCommon::KeepEnterKey(on);
}

// Keeps the names in table_ for the save, delete and search handlers. The table is closed before
// its name and order change, and sorting by description gives the list its alphabetical order.
void TcadGenericoF::OpenTable(const TGenericTable& t)
{
    table_ = t;
    tbCadastro->Close();
    tbCadastro->TableName = t.Table;
    tbCadastro->IndexFieldNames = t.Description;
    edtDescricao->SetDataField(t.Description);
    dbgLista->ClearColumns();
    dbgLista->AddColumn(t.Key, QStringLiteral("Código"), 80);
    dbgLista->AddColumn(t.Description, speciesMode_ ? QStringLiteral("Espécie") : FieldLabel, 380);
    tbCadastro->Open();
    // Has to follow Open, when the field exists; code 7 then shows as 07.
    if (speciesMode_) tbCadastro->FieldByName(t.Key)->DisplayFormat = QStringLiteral("00");
}

void TcadGenericoF::FormShow(TObject*)
{
    if (speciesMode_) {
        SetCaption(QStringLiteral("Espécies"));
        lblDescricao->SetCaption(QStringLiteral("Espécie*"));
        OpenTable({QStringLiteral("CAD_ESPECIE"), QStringLiteral("ESPECIE_CODIGO"), QStringLiteral("ESPECIE_DESCRICAO"),
                   QStringLiteral("GEN_ESPECIE_ID")});
    } else {
        // An unlisted name throws here, before any table is opened.
        const TGenericTable t = GenericTableOf(TargetTable);
        lblDescricao->SetCaption(FieldLabel + QLatin1Char('*'));
        SetCaption(FormCaption);
        OpenTable(t);
    }
    UpdateStates();
    // Must come after OpenTable, since suiButton1Click does nothing on a closed table.
    if (InsertMode) suiButton1Click(nullptr);
}

void TcadGenericoF::FormClose(TObject*, TCloseAction&)
{
    KeepEnter(false);
    if (tbCadastro->Active() && Editing()) { registro::CancelTyping(*this, *tbCadastro); }
}

void TcadGenericoF::UpdateStates()
{
    const bool editing = Editing();
    // In an empty table only F2 is enabled; once it appends a row, editing is true and save and
    // cancel become available although nothing is stored yet.
    const bool rows = tbCadastro->Active() && (editing || !tbCadastro->IsEmpty());
    suiButton2->SetCaption(editing ? QStringLiteral("F4 - Salvar") : QStringLiteral("F4 - Alterar"));
    suiButton3->SetCaption(editing ? QStringLiteral("F3 - Cancelar") : QStringLiteral("F3 - Excluir"));
    suiButton1->SetEnabled(!editing);
    suiButton2->SetEnabled(rows);
    suiButton3->SetEnabled(rows);
    edtDescricao->SetReadOnly(!editing);
}

void TcadGenericoF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    registro::PressBarKey(Key, Shift, {{VK_F2, suiButton1}, {VK_F4, suiButton2}, {VK_F3, suiButton3}});
}

void TcadGenericoF::suiButton1Click(TObject*)
{
    if (!tbCadastro->Active()) return;
    tbCadastro->Append();
    edtDescricao->SetFocus();
}

void TcadGenericoF::suiButton2Click(TObject*)
{
    if (!tbCadastro->Active()) return;
    if (!Editing()) {
        tbCadastro->Edit();
        edtDescricao->SetFocus();
        return;
    }
    // Blanks alone count as empty. The row stays in its edit state, so the user can go on typing.
    if (edtDescricao->Text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Favor preencher os campos obrigatórios!"), mtWarning, {mbOK});
        edtDescricao->SetFocus();
        return;
    }
    // Enter and F4 can save while the edit still has the focus, so the typed text is moved into
    // the field before Post.
    edtDescricao->UpdateRecord();
    TField* key = tbCadastro->FieldByName(table_.Key);
    if (tbCadastro->State() == dsInsert) {
        // From the table's generator, skipping a key a row already has (typed in another register).
        int code = 0;
        // If the generator gives 7 and a row already has 7, the query returns a value and another
        // number is drawn; a free 8 ends the loop. An altered row skips this and keeps its key.
        do code = int(db_->GenId(table_.Generator));
        while (db_->QueryValue(QStringLiteral("SELECT 1 FROM ") + table_.Table + QStringLiteral(" WHERE ") +
                                   table_.Key + QStringLiteral(" = ?"),
                               {code})
                   .isValid());
        key->SetAsInteger(code);
    }
    tbCadastro->Post();
    MessageDlg(QStringLiteral("Salvo com sucesso!"), mtInformation, {mbOK});
    // With InsertMode a new blank row starts after each save, for entering several in a run.
    if (InsertMode) suiButton1Click(nullptr);
    else dbgLista->SetFocus();
}

void TcadGenericoF::suiButton3Click(TObject*)
{
    if (!tbCadastro->Active()) return;
    if (Editing()) {
        registro::CancelTyping(*this, *tbCadastro);
        UpdateStates();
        return;
    }
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // Read before the delete, because the failure branch closes the table and needs the key to
    // return to the same row.
    const QVariant key = tbCadastro->FieldByName(table_.Key)->Value();
    try {
        tbCadastro->Delete();
    } catch (const EDatabaseError&) {
        // Animals still refer to it.
        tbCadastro->Close();
        tbCadastro->Open();
        tbCadastro->Locate(table_.Key, key);
        MessageDlg(QStringLiteral("Impossível excluir. Cadastro relacionado em outras telas!"), mtWarning, {mbOK});
        return;
    }
    MessageDlg(QStringLiteral("Excluído com sucesso!"), mtInformation, {mbOK});
}

void TcadGenericoF::edtDescricaoKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        // Enter does what F4 does: on a row being browsed it starts the edit, and a second Enter
        // saves.
        if (suiButton2->Enabled()) suiButton2->Click();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
    }
}

void TcadGenericoF::dbgListaKeyDown(TObject*, Word& Key, TShiftState)
{
    // Editing is true here, so suiButton3Click takes its cancel branch: Delete drops the pending
    // changes and asks nothing.
    if (Key == VK_DELETE && Editing()) {
        Key = 0;
        suiButton3Click(nullptr);
    }
}

// One character: the first description that begins with it (not the characters typed before).
void TcadGenericoF::dbgListaKeyPress(TObject*, QChar& Key)
{
    if (!Key.isPrint() || !tbCadastro->Active() || Editing()) return;
    const QString letter(Key);
    Key = QChar();
    const TBookmark here = tbCadastro->GetBookmark();
    // Starts from the top each time, so repeating a letter stays on the same row. With ABELHA, BOI
    // and BURRO, "b" stops at BOI and returns with the cursor there.
    for (tbCadastro->First(); !tbCadastro->Eof(); tbCadastro->Next())
        if (tbCadastro->FieldByName(table_.Description)->AsString().startsWith(letter, Qt::CaseInsensitive)) return;
    // No match: back to the row that was current before the search.
    tbCadastro->GotoBookmark(here);
}
