/*
 * Maintains the SETORES groups with one table shared by an edit box and a read-only list. The
 * table's state runs the screen: each state or data change recomputes the button captions and what
 * is enabled, and the handlers of the second and third buttons read their own caption to choose
 * between alter and save, or delete and cancel. Keys F2 to F4 press the same buttons. Showing the
 * form starts an insert at once.
 */
#include "finance/cadSetoresU.h"

#include "core/DadosU.h"
#include "core/SimpleRegister.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

// With a null db the main data module must already exist, as its database is taken from it.
TcadSetoresF::TcadSetoresF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadSetoresF"));
    SetCaption(QStringLiteral("Grupo"));
    SetClientSize(480, 420);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    tbSetores = new TTable(db_);
    tbSetores->TableName = QStringLiteral("SETORES");
    tbSetores->IndexFieldNames = QStringLiteral("COD_SETOR");
    // Hides the negative codes from the list; code 0 stays visible, though suiButton3Click refuses
    // to delete it.
    tbSetores->SetFilter(QStringLiteral("COD_SETOR >= 0"));
    tbSetores->SetFiltered(true);
    dsSetores = new TDataSource(tbSetores);

    auto* l1 = new TLabel(this);
    l1->SetCaption(QStringLiteral("Nome do Grupo"));
    l1->SetBounds(10, 10, 300, 18);
    suiDBEdit1 = new TDBEdit(this);
    suiDBEdit1->SetName(QStringLiteral("suiDBEdit1"));
    suiDBEdit1->SetCharCase(ecUpperCase);
    suiDBEdit1->SetMaxLength(60);
    suiDBEdit1->SetDataSource(dsSetores);
    suiDBEdit1->SetDataField(QStringLiteral("SETOR"));
    suiDBEdit1->SetBounds(10, 28, 460, 24);

    auto* l2 = new TLabel(this);
    l2->SetCaption(QStringLiteral("Lista"));
    l2->SetBounds(10, 58, 300, 18);
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 76, 460, 286);
    suiDBGrid1->SetDataSource(dsSetores);
    suiDBGrid1->AddColumn(QStringLiteral("COD_SETOR"), QStringLiteral("Código"), 70);
    suiDBGrid1->AddColumn(QStringLiteral("SETOR"), QStringLiteral("Grupo"), 360);
    suiDBGrid1->SetReadOnly(true);
    // Whole rows are selected and cell editing is off, so a name changes only through suiDBEdit1.
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);

    auto button = [this](const QString& name, const QString& caption, int left) {
        return vcl::Make<TButton>(this, name, caption, {left, 372, 146, 32});
    };
    suiButton1 = button(QStringLiteral("suiButton1"), QStringLiteral("F2 - Cadastrar"), 10);
    suiButton2 = button(QStringLiteral("suiButton2"), QStringLiteral("F3 - Alterar"), 166);
    suiButton3 = button(QStringLiteral("suiButton3"), QStringLiteral("F4 - Excluir"), 322);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiDBGrid1->OnKeyPress = [this](TObject* s, QChar& k) { suiDBGrid1KeyPress(s, k); };
    // Both events are needed: a state change switches between browsing and editing, while a data
    // change also covers a list that becomes empty or gets its first row.
    dsSetores->OnDataChange = [this](TDataSource*, TField*) { dsSetoresStateChange(); };
    dsSetores->OnStateChange = [this](TDataSource*) { dsSetoresStateChange(); };
    DoCreate();
}

TcadSetoresF::~TcadSetoresF()
{
    // An insert or edit still open is dropped, not saved. The data source goes before the table it
    // refers to.
    if (tbSetores->Active() && tbSetores->State() != dsBrowse) tbSetores->Cancel();
    delete dsSetores;
    delete tbSetores;
}

// The list opens on a new group.
void TcadSetoresF::FormShow(TObject*)
{
    tbSetores->Open();
    dsSetoresStateChange();
    suiButton1Click(nullptr);
}

// The captions set here are also the mode the click handlers test. Changing a caption text means
// changing the comparison in suiButton2Click or suiButton3Click as well.
void TcadSetoresF::dsSetoresStateChange()
{
    const bool editing = tbSetores->State() == dsInsert || tbSetores->State() == dsEdit;
    suiButton2->SetCaption(editing ? QStringLiteral("F3 - Salvar") : QStringLiteral("F3 - Alterar"));
    suiButton3->SetCaption(editing ? QStringLiteral("F4 - Cancelar") : QStringLiteral("F4 - Excluir"));
    suiDBEdit1->SetEnabled(editing);
    suiDBGrid1->SetEnabled(!editing);
    suiButton1->SetEnabled(!editing);
    // Editing counts as having rows, because the first group of an empty table still needs Save
    // and Cancel enabled.
    const bool rows = editing || (tbSetores->Active() && !tbSetores->IsEmpty());
    suiButton2->SetEnabled(rows);
    suiButton3->SetEnabled(rows);
}

void TcadSetoresF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Key == VK_ESCAPE) {
        // A group being written is saved or cancelled first.
        if (tbSetores->State() == dsBrowse || !tbSetores->Active()) {
            Key = 0;
            Close();
        }
        return;
    }
    // The same key follows the button's current role: F3 starts an edit while browsing and saves
    // while editing.
    registro::PressBarKey(Key, Shift, {{VK_F2, suiButton1}, {VK_F3, suiButton2}, {VK_F4, suiButton3}});
}

// The largest code + 1: a second station starting a group at the same moment gets the same code,
// and its save is refused by the key.
void TcadSetoresF::suiButton1Click(TObject*)
{
    // A highest code of 12 gives 13. An empty table yields null, read as 0, and gives 1. If only
    // system codes exist, say -5 at the highest, the sum is -4 and the line below raises it to 0.
    const int next = db_->QueryValue(QStringLiteral("select max(cod_setor) from setores")).toInt() + 1;
    tbSetores->Append();
    tbSetores->FieldByName(QStringLiteral("COD_SETOR"))->SetAsInteger(next < 0 ? 0 : next);
    // Must follow Append: the box is disabled while browsing, and the change to insert state
    // enables it through dsSetoresStateChange.
    suiDBEdit1->SetFocus();
}

void TcadSetoresF::suiButton2Click(TObject*)
{
    if (suiButton2->Caption() == QLatin1String("F3 - Alterar")) {
        tbSetores->Edit();
        suiDBEdit1->SetFocus();
        return;
    }
    // Pressing F3 does not move the focus out of the box, so the typed text is pushed into the
    // field here; without this, Post could miss the last edit.
    suiDBEdit1->UpdateRecord();
    tbSetores->Post();
    // Reached only when Post succeeds; an exception from it leaves the focus where it was. The
    // list is enabled again by then, as the table is back to browsing.
    suiDBGrid1->SetFocus();
}

// Cancelling discards the edit without a question. Deleting passes through four gates in order:
// the default group, the user's confirmation, the reference queries and the database itself.
void TcadSetoresF::suiButton3Click(TObject*)
{
    if (suiButton3->Caption() == QLatin1String("F4 - Cancelar")) {
        tbSetores->Cancel();
        return;
    }
    const int code = tbSetores->FieldByName(QStringLiteral("COD_SETOR"))->AsInteger();
    // Code 0 is listed but belongs to the system, so it is turned away before the confirmation.
    if (code <= 0) {
        MessageDlg(QStringLiteral("Impossível excluir. Grupo padrão do sistema!"), mtInformation, {mbOK});
        return;
    }
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // Payables and receivables keep the system's own codes below 0, which no row of this table
    // holds: the references are checked here rather than by the database.
    const bool used =
        db_->QueryValue(QStringLiteral("select first 1 1 from parcelas_pagar where cod_setor=?"), {code}).isValid() ||
        db_->QueryValue(QStringLiteral("select first 1 1 from receber where cod_setor=?"), {code}).isValid();
    // One matching row is enough, and receber is queried only if parcelas_pagar holds none.
    if (used) {
        MessageDlg(QStringLiteral("Impossível excluir. Grupo associado a uma conta a pagar!"), mtInformation, {mbOK});
        return;
    }
    try {
        tbSetores->Delete();
    } catch (const EDatabaseError&) {
        // The database can still refuse the delete after the queries found nothing; the rows are
        // read again so the list shows what is stored.
        tbSetores->Refresh();
        MessageDlg(QStringLiteral("Impossível excluir. Grupo associado a uma conta a pagar!"), mtInformation, {mbOK});
        return;
    }
    MessageDlg(QStringLiteral("Grupo excluído com sucesso!"), mtInformation, {mbOK});
}

// Jumps to a group by its first letter, ignoring case: m finds a name starting with M. Keys are
// not accumulated, so each one starts a new one-letter search.
void TcadSetoresF::suiDBGrid1KeyPress(TObject*, QChar& Key)
{
    if (!Key.isPrint() || !tbSetores->Active()) return;
    tbSetores->Locate(QStringLiteral("SETOR"), QString(Key), {loCaseInsensitive, loPartialKey});
}
