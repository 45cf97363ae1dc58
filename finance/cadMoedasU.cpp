/*
 * Maintains the currency table CAD_MOEDA on one screen, with bound boxes above a read-only grid.
 * The state of the table drives everything: StateChange derives captions, enabled buttons and
 * read-only boxes from it, and the same two buttons mean edit or save, delete or cancel. A new
 * record shows a forecast key, and BeforePost replaces it with the real one from the generator.
 * The form also switches dadosF->KeepEnterKey, a flag shared with the rest of the program, and so
 * turns it off again on leaving.
 */
#include "finance/cadMoedasU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// Does nothing without a data module, so the form can also run on a db of its own.
void KeepEnter(bool on)
{
    if (dadosF) dadosF->KeepEnterKey = on;
}

void Inform(const QString& text) { MessageDlg(text, mtInformation, {mbOK}); }

} // namespace

// When db is null, dadosF must exist, since its connection is used.
TcadMoedasF::TcadMoedasF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadMoedasF"));
    SetCaption(QStringLiteral("Cadastro de Moedas"));
    SetClientSize(500, 440);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    tbMoedas = new TTable(db_);
    tbMoedas->TableName = QStringLiteral("CAD_MOEDA");
    tbMoedas->IndexFieldNames = QStringLiteral("MOEDA_DESCRICAO");
    dsMoedas = new TDataSource(tbMoedas);
    // Set at each opening rather than once, because ExcluirCancelar closes and reopens the table
    // after a failed deletion.
    tbMoedas->AfterOpen = [](TDataSet* ds) {
        ds->FieldByName(QStringLiteral("MOEDA_REAL"))->DisplayFormat = QStringLiteral("###,###,##0.00");
    };
    // The key shown was a forecast; another station may have taken it since.
    tbMoedas->BeforePost = [this](TDataSet* ds) {
        // An edited record keeps its key; only an insert draws a new one.
        if (ds->State() != dsInsert) return;
        // The step of 1 reserves the number for this station. With the generator at 7 the form
        // shows 8; if another station saves first and takes 8, this record is stored as 9. A
        // generator is not rolled back, so a failed save leaves a gap.
        ds->FieldByName(QStringLiteral("MOEDA_ID"))
            ->SetAsInteger(
                db_->QueryValue(QStringLiteral(
                                    "SELECT FIRST 1 cast(GEN_ID(GEN_MOEDA_ID,1) as integer) AS MAXX FROM RDB$DATABASE"))
                    .toInt());
        TField* d = ds->FieldByName(QStringLiteral("MOEDA_DESCRICAO"));
        d->SetAsString(d->AsString().toUpper());
    };

    const vcl::TLabels label(this, 18);
    auto field = [this](const QString& name, const QString& column, int l, int t, int w) {
        return vcl::MakeBound<TDBEdit>(this, name, dsMoedas, column, {l, t, w, 24});
    };
    label(QStringLiteral("Código"), 10, 10, 80);
    suiDBEdit1 = field(QStringLiteral("suiDBEdit1"), QStringLiteral("MOEDA_ID"), 10, 28, 80);
    label(QStringLiteral("Descrição"), 100, 10, 200);
    suiDBEdit2 = field(QStringLiteral("suiDBEdit2"), QStringLiteral("MOEDA_DESCRICAO"), 100, 28, 260);
    suiDBEdit2->SetCharCase(ecUpperCase);
    suiDBEdit2->SetMaxLength(60);
    suiDBEdit2->SetHint(QStringLiteral("ex: U$ - DOLLAR)"));
    label(QStringLiteral("Valor em R$"), 370, 10, 120);
    suiDBEdit3 = field(QStringLiteral("suiDBEdit3"), QStringLiteral("MOEDA_REAL"), 370, 28, 120);
    label(QStringLiteral("Lista"), 10, 58, 200);
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 76, 480, 306);
    suiDBGrid1->SetDataSource(dsMoedas);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    suiDBGrid1->AddColumn(QStringLiteral("MOEDA_ID"), QStringLiteral("Código"), 70);
    suiDBGrid1->AddColumn(QStringLiteral("MOEDA_DESCRICAO"), QStringLiteral("Descrição"), 260);
    suiDBGrid1->AddColumn(QStringLiteral("MOEDA_REAL"), QStringLiteral("Valor em R$"), 110);
    auto button = [this](const QString& name, const QString& caption, int left) {
        return vcl::Make<TButton>(this, name, caption, {left, 394, 152, 32});
    };
    suiButton1 = button(QStringLiteral("suiButton1"), QStringLiteral("F2 - Cadastrar"), 10);
    suiButton2 = button(QStringLiteral("suiButton2"), QStringLiteral("F3 - Excluir"), 174);
    suiButton3 = button(QStringLiteral("suiButton3"), QStringLiteral("F4 - Alterar"), 338);

    // The table opens only when the form is shown; StateChange is then called directly so that the
    // buttons are right from the start.
    OnShow = [this](TObject*) {
        tbMoedas->Open();
        StateChange();
        KeepEnter(false);
    };
    OnClose = [](TObject*, TCloseAction&) { KeepEnter(false); };
    OnKeyDown = [this](TObject*, Word& key, TShiftState shift) {
        // F4 counts only without Alt, which leaves Alt+F4 to close the window.
        TButton* target = key == VK_F2                               ? suiButton1
                          : key == VK_F3                             ? suiButton2
                          : (key == VK_F4 && !shift.Contains(ssAlt)) ? suiButton3
                                                                     : nullptr;
        if (!target) return;
        // The key is used up even when its button is disabled, so F2 during an edit does nothing
        // at all.
        key = 0;
        if (target->Enabled()) target->Click();
    };
    // While the code has the focus Enter reaches it (and saves); Escape there closes the screen.
    suiDBEdit1->OnEnter = [](TObject*) { KeepEnter(true); };
    suiDBEdit1->OnExit = [](TObject*) { KeepEnter(false); };
    for (TDBEdit* e : {suiDBEdit1, suiDBEdit3})
        e->OnKeyDown = [this, e](TObject*, Word& key, TShiftState) {
            if (key == VK_RETURN && Editing()) {
                key = 0;
                AlterarSalvar();
            } else if (key == VK_ESCAPE && e == suiDBEdit1) {
                key = 0;
                Close();
            }
        };
    suiButton1->OnClick = [this](TObject*) { Cadastrar(); };
    suiButton2->OnClick = [this](TObject*) { ExcluirCancelar(); };
    suiButton3->OnClick = [this](TObject*) { AlterarSalvar(); };
    suiDBGrid1->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        // In the grid Delete only cancels an edit in progress; while browsing it is swallowed and
        // no row is removed.
        if (key != VK_DELETE) return;
        key = 0;
        if (Editing()) ExcluirCancelar();
    };
    suiDBGrid1->OnKeyPress = [this](TObject*, QChar& key) {
        if (!key.isPrint() || !tbMoedas->Active()) return;
        // Each key searches by itself, without building up a word: "D" then "O" goes to the first
        // description in D, then to the first in O.
        tbMoedas->Locate(QStringLiteral("MOEDA_DESCRICAO"), QString(key), {loCaseInsensitive, loPartialKey});
    };
    dsMoedas->OnStateChange = [this](TDataSource*) { StateChange(); };
    // Data changes count as well, because the table can become empty or gain rows while its state
    // stays the same.
    dsMoedas->OnDataChange = [this](TDataSource*, TField*) { StateChange(); };
    DoCreate();
}

// An unfinished insert or edit is dropped, not saved. The cancel comes first because its events
// still reach dsMoedas and the controls; the data source then goes before the table it points to.
TcadMoedasF::~TcadMoedasF()
{
    KeepEnter(false);
    if (tbMoedas->Active() && tbMoedas->State() != dsBrowse) tbMoedas->Cancel();
    delete dsMoedas;
    delete tbMoedas;
}

bool TcadMoedasF::Editing() const
{
    // Active is tested first, so a closed table is simply not being edited.
    return tbMoedas->Active() && (tbMoedas->State() == dsInsert || tbMoedas->State() == dsEdit);
}

void TcadMoedasF::StateChange()
{
    const bool editing = Editing();
    suiButton3->SetCaption(editing ? QStringLiteral("F4 - Salvar") : QStringLiteral("F4 - Alterar"));
    suiButton2->SetCaption(editing ? QStringLiteral("F3 - Cancelar") : QStringLiteral("F3 - Excluir"));
    suiButton1->SetEnabled(!editing);
    // An insert into an empty table must still be possible to save or cancel, so editing alone is
    // enough to enable both buttons.
    const bool rows = editing || (tbMoedas->Active() && !tbMoedas->IsEmpty());
    suiButton2->SetEnabled(rows);
    suiButton3->SetEnabled(rows);
    for (TDBEdit* e : {suiDBEdit1, suiDBEdit2, suiDBEdit3}) e->SetReadOnly(!editing);
}

// A step of 0 reads the generator without moving it, so the key shown is only the next likely one
// and a cancelled insert uses up no number.
void TcadMoedasF::Cadastrar()
{
    if (!tbMoedas->Active()) tbMoedas->Open();
    tbMoedas->Append();
    tbMoedas->FieldByName(QStringLiteral("MOEDA_ID"))
        ->SetAsInteger(
            db_->QueryValue(
                   QStringLiteral("SELECT FIRST 1 cast(GEN_ID(GEN_MOEDA_ID,0) as integer) AS MAXX FROM RDB$DATABASE"))
                .toInt() +
            1);
    suiDBEdit1->SetFocus();
}

// The first press starts the edit and the second saves it; Enter in a box calls this only while
// editing, so it cannot start one.
void TcadMoedasF::AlterarSalvar()
{
    if (!Editing()) {
        if (!tbMoedas->Active() || tbMoedas->IsEmpty()) return;
        tbMoedas->Edit();
        suiDBEdit2->SetFocus();
        return;
    }
    // F4 and Enter leave the focus in the box, so its text may not have reached the record yet;
    // without this the check and Post would use the old values.
    for (TDBEdit* e : {suiDBEdit1, suiDBEdit2, suiDBEdit3}) e->UpdateRecord();
    if (tbMoedas->FieldByName(QStringLiteral("MOEDA_ID"))->AsString().trimmed().isEmpty()) {
        Inform(QStringLiteral("Favor preencher os campos obrigatórios!"));
        // The record stays in its insert or edit state, so the operator can go on.
        return;
    }
    tbMoedas->Post();
    Inform(QStringLiteral("Salvo com sucesso!"));
    // Moving to the grid also leaves the code box, whose exit hands Enter back.
    suiDBGrid1->SetFocus();
}

// While editing, this undoes the change without asking; the question and the checks below apply
// only to removing a stored row.
void TcadMoedasF::ExcluirCancelar()
{
    if (Editing()) {
        tbMoedas->Cancel();
        return;
    }
    if (!tbMoedas->Active() || tbMoedas->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // Taken before the deletion, while the cursor is still on the row to be removed.
    const int code = tbMoedas->FieldByName(QStringLiteral("MOEDA_ID"))->AsInteger();
    // Instalments refer to their currency by code alone.
    if (db_->QueryValue(QStringLiteral("select first 1 1 from parcelas_pagar where moeda_id=?"), {code}).isValid()) {
        Inform(QStringLiteral("Impossível excluir. Cadastro relacionado em outras telas!"));
        return;
    }
    try {
        tbMoedas->Delete();
    } catch (const EDatabaseError&) {
        // Reopening reads the rows afresh after the refused deletion, and AfterOpen sets the value
        // format again.
        tbMoedas->Close();
        tbMoedas->Open();
        Inform(QStringLiteral("Impossível excluir. Cadastro relacionado em outras telas!"));
        return;
    }
    Inform(QStringLiteral("Excluído com sucesso!"));
}

namespace cadMoedasU {

void RegisterScreen()
{
    PrincipalScreens::Register(QStringLiteral("TcadMoedasF"), [](TprincipalF&) {
        // Built anew for each call, so its destructor runs when ShowModal returns and gives up any
        // unsaved edit.
        TcadMoedasF form(nullptr);
        form.ShowModal();
    });
}

} // namespace cadMoedasU
