/*
 * Edits the monthly index table in one screen that moves between browsing, editing and inserting.
 * Typing in a field while a row is shown starts an edit, F2 starts an insert, and saving, deleting
 * or cancelling returns to browsing. SetState keeps the buttons in step with the state, and Mostra
 * copies the current row into the edits, raising a flag so that its own changes are not taken for
 * typing. Saving and deleting go through cadAgendaRules, after which Abre reads the table again.
 */
#include "services/office/cadIGPMU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalServicesRules.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/office/cadAgendaRules.h"

namespace AR = cadAgendaRules;

TcadIGPMF::TcadIGPMF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadIGPMF"));
    SetCaption(QStringLiteral("Tabela IGP-M"));
    SetClientSize(420, 460);
    SetPosition(poScreenCenter);
    // The form sees the keys before the focused control, so F2, F3 and F4 work from any field and
    // from the grid.
    SetKeyPreview(true);
    auto edit = [this](const char* name, const QString& caption, int x, int w, Tmiravtipo kind) {
        vcl::MakeLabel(this, caption, {x, 10, w, 16});
        auto* e = new TFlatEdit(this);
        e->SetName(QLatin1String(name));
        e->SetMirav_Tipo(kind);
        e->SetBounds(x, 28, w, 24);
        return e;
    };
    suiDBEdit3 = edit("suiDBEdit3", QStringLiteral("Ano"), 10, 90, Tmiravtipo::Numero);
    suiDBEdit3->SetMirav_Casasdecimais(4);
    FlatEdit1 = edit("FlatEdit1", QStringLiteral("Mês"), 110, 70, Tmiravtipo::Numero);
    FlatEdit2 = edit("FlatEdit2", QStringLiteral("Índice"), 190, 120, Tmiravtipo::Moeda);
    // Its keys stay out of the activity log, as a password field's do.
    FlatEdit2->setProperty(PrincipalServicesRules::kPasswordEntryProperty, true);

    qryCadastro = new TQuery(db_);
    qryCadastro->SQL.SetText(QStringLiteral("select * from CAD_IGPM order by IGPM_ANOMES desc"));
    dsCadastro = new TDataSource(qryCadastro);
    // Runs at each opening, since the formats belong to the fields of the open result: month 3 is
    // shown as 03 and an index of 0.5 with two decimals.
    qryCadastro->AfterOpen = [this](TDataSet*) {
        if (TField* f = qryCadastro->FindField(QStringLiteral("IGPM_MES"))) f->DisplayFormat = QStringLiteral("00");
        if (TField* f = qryCadastro->FindField(QStringLiteral("IGPM_INDICE")))
            f->DisplayFormat = QStringLiteral("########0.00");
    };
    suiDBGrid1 = vcl::Make<TDBGrid>(this, QStringLiteral("suiDBGrid1"), {10, 62, 400, 330});
    suiDBGrid1->SetDataSource(dsCadastro);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    suiDBGrid1->AddColumn(QStringLiteral("IGPM_ANO"), QStringLiteral("Ano"), 100);
    suiDBGrid1->AddColumn(QStringLiteral("IGPM_MES"), QStringLiteral("Mês"), 80);
    suiDBGrid1->AddColumn(QStringLiteral("IGPM_INDICE"), QStringLiteral("Índice"), 140);
    auto botao = [this](const char* name, const QString& caption, int x) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {x, 404, 126, 34});
    };
    suiButton3 = botao("suiButton3", QStringLiteral("F2 Cadastrar"), 10);
    suiButton2 = botao("suiButton2", QStringLiteral("F4 Salvar"), 146);
    suiButton4 = botao("suiButton4", QStringLiteral("F3 Excluir"), 282);

    OnShow = [this](TObject*) { FormShow(); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton4->OnClick = [this](TObject* s) { suiButton4Click(s); };
    qryCadastro->AfterScroll = [this](TDataSet*) {
        if (state_ == TState::Browse) Mostra();
    };
    // Each edit's own change handler is kept and called first, since assigning OnChange replaces
    // it. The state moves to Edit only for typing over an existing row: not while Mostra fills the
    // edits, not during an insert, and not on an empty table.
    for (TFlatEdit* e : {suiDBEdit3, FlatEdit1, FlatEdit2}) {
        const auto own = e->OnChange;
        e->OnChange = [this, own](TObject* s) {
            if (own) own(s);
            if (!mostrando_ && state_ == TState::Browse && qryCadastro->Active() && !qryCadastro->IsEmpty())
                SetState(TState::Edit);
        };
    }
    // Enter in the last field saves and Escape goes back to the month; other keys still reach the
    // edit's own handler, if it had one.
    const auto ownKeys = FlatEdit2->OnKeyDown;
    FlatEdit2->OnKeyDown = [this, ownKeys](TObject* s, Word& k, TShiftState sh) {
        if (k == VK_RETURN) {
            k = 0;
            suiButton2->Click();
            return;
        }
        if (k == VK_ESCAPE) {
            k = 0;
            if (FlatEdit1->CanFocus()) FlatEdit1->SetFocus();
            return;
        }
        if (ownKeys) ownKeys(s, k, sh);
    };
}

// The scroll handler is removed before closing, so that Mostra is not called while the form is
// being destroyed. The query has no owner form and is deleted here, after the data source that
// points to it.
TcadIGPMF::~TcadIGPMF()
{
    qryCadastro->AfterScroll = nullptr;
    qryCadastro->Close();
    delete dsCadastro;
    delete qryCadastro;
}

// The state is set after the opening because SetState looks at whether there are rows. Mostra is
// called directly because a scroll raised by Open is ignored while the state is still Insert or
// Edit.
void TcadIGPMF::Abre()
{
    qryCadastro->Close();
    qryCadastro->Open();
    SetState(TState::Browse);
    Mostra();
}

void TcadIGPMF::FormShow()
{
    Abre();
    if (suiDBGrid1->CanFocus()) suiDBGrid1->SetFocus();
}

void TcadIGPMF::Mostra()
{
    // Filling the edits raises their OnChange; without this flag, showing a row while browsing
    // would switch to Edit. It stays up through FormatOnExit, which may change the text again.
    mostrando_ = true;
    // During an insert the edits are emptied even though the query still has a current row.
    const bool linha = qryCadastro->Active() && !qryCadastro->IsEmpty() && state_ != TState::Insert;
    suiDBEdit3->SetText(linha ? qryCadastro->FieldByName(QStringLiteral("IGPM_ANO"))->AsString() : QString());
    FlatEdit1->SetText(linha ? qryCadastro->FieldByName(QStringLiteral("IGPM_MES"))->AsString() : QString());
    if (linha) FlatEdit2->SetMirav_Value(qryCadastro->FieldByName(QStringLiteral("IGPM_INDICE"))->AsFloat());
    else FlatEdit2->SetText(QString());
    FlatEdit2->FormatOnExit();
    mostrando_ = false;
}

// While inserting or editing, both buttons are enabled and F3 cancels. While browsing, F3 deletes,
// and with an empty table both are disabled.
void TcadIGPMF::SetState(TState s)
{
    state_ = s;
    suiButton4->SetCaption(s == TState::Browse ? QStringLiteral("F3 Excluir") : QStringLiteral("F3 Cancelar"));
    const bool linhas = s != TState::Browse || (qryCadastro->Active() && !qryCadastro->IsEmpty());
    suiButton2->SetEnabled(linhas);
    suiButton4->SetEnabled(linhas);
}

void TcadIGPMF::suiButton3Click(TObject*)
{
    qryCadastro->First();
    // Insert is set before Mostra, which then clears the edits instead of showing the first row.
    // Nothing is written to the table until the save.
    SetState(TState::Insert);
    Mostra();
    if (suiDBEdit3->CanFocus()) suiDBEdit3->SetFocus();
}

void TcadIGPMF::suiButton2Click(TObject*)
{
    // The focused edit is left first, so its own formatting runs.
    if (FlatEdit2->Focused()) FlatEdit2->FormatOnExit();
    // A blank year or month stops the save without a message and puts the cursor in the field to
    // fill. The index has no such check.
    if (suiDBEdit3->Text().trimmed().isEmpty()) {
        if (suiDBEdit3->CanFocus()) suiDBEdit3->SetFocus();
        return;
    }
    if (FlatEdit1->Text().trimmed().isEmpty()) {
        if (FlatEdit1->CanFocus()) FlatEdit1->SetFocus();
        return;
    }
    // Brings the edit's numeric value up to date with its text before Mirav_Value is read.
    FlatEdit2->UpdateValue();
    AR::TIndex i{rtl::StrToInt(suiDBEdit3->Text().trimmed()), rtl::StrToInt(FlatEdit1->Text().trimmed()),
                 FlatEdit2->Mirav_Value()};
    // An empty table counts as new too, since there is no row to take a code from. The code -1
    // tells SaveIndex that there is no existing row.
    const bool novo = state_ == TState::Insert || !qryCadastro->Active() || qryCadastro->IsEmpty();
    const int code = novo ? -1 : qryCadastro->FieldByName(QStringLiteral("IGPM_CODIGO"))->AsInteger();
    const int saved = AR::SaveIndex(*db_, code, i);
    Abre();
    // An edited row is found again by its code, because a changed year or month can move it in the
    // order.
    if (!novo) qryCadastro->Locate(QStringLiteral("IGPM_CODIGO"), saved);
    if (suiDBEdit3->CanFocus()) suiDBEdit3->SetFocus();
}

void TcadIGPMF::suiButton4Click(TObject*)
{
    // The same button cancels outside Browse: the typed text is dropped and the current row shown
    // again, with no access to the database. Browse is set first, or Mostra would still clear the
    // edits after an insert.
    if (state_ != TState::Browse) {
        SetState(TState::Browse);
        Mostra();
        return;
    }
    if (!qryCadastro->Active() || qryCadastro->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("Informação")) != mrYes)
        return;
    AR::DeleteIndex(*db_, qryCadastro->FieldByName(QStringLiteral("IGPM_CODIGO"))->AsInteger());
    Abre();
    MessageDlg(QStringLiteral("Excluído com sucesso!"), mtInformation, {mbOK}, QStringLiteral("Informação"));
}

void TcadIGPMF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    switch (Key) {
    case VK_F2:
        Key = 0;
        // A shortcut key does not move the focus as a mouse click does, so the field being typed
        // in is left before the insert clears the edits.
        if (suiDBEdit3->CanFocus()) suiDBEdit3->SetFocus();
        suiButton3->Click();
        break;
    case VK_F3:
        Key = 0;
        // The shortcut follows the button: with an empty table while browsing, F3 does nothing.
        if (suiButton4->Enabled()) suiButton4->Click();
        break;
    case VK_F4:
        // Alt+F4 is passed on with its key untouched, so that it still closes the window instead
        // of saving.
        if (Shift.Contains(ssAlt)) return;
        Key = 0;
        if (suiButton2->Enabled()) suiButton2->Click();
        break;
    default: break;
    }
}
