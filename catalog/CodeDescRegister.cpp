/*
 * Runs a small register screen over one table with a code and a description, whose table and
 * column names arrive in a TTableInfo. A query feeds the list, while the two edits are unbound and
 * are written back with direct SQL. The member pending_ carries the state between handlers:
 * nothing, a new row, or the list row held in editedCode_; typed_ adds whether that row has been
 * typed over. Scrolling the list loads a row for editing, F2 starts a new one, and F4 saves,
 * reloads the list and starts the next new row. Handlers that change this state call
 * dsGruposDataChange afterwards to bring the buttons in line.
 */
#include "catalog/CodeDescRegister.h"

#include "core/DadosU.h"
#include "core/SimpleRegister.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

// Without a database argument the screen works on the main data module's connection. The names in
// info are joined straight into the SQL text here and in the other statements, while values travel
// as parameters.
TCodeDescRegisterF::TCodeDescRegisterF(QWidget* owner, TDatabase* db, TTableInfo info)
    : TForm(owner), info_(std::move(info)), db_(db ? db : dadosF->Dados)
{
    SetPosition(poScreenCenter);
    // Lets the form see F2, F4 and F5 before the focused control does.
    SetKeyPreview(true);
    SetClientSize(520, 420);

    // Identifiers come from the derived screen, never from input.
    tbCadastro = new TQuery(db_);
    tbCadastro->SQL.Add(QStringLiteral("SELECT ") + info_.Key + QStringLiteral(", ") + info_.Description +
                        QStringLiteral(" FROM ") + info_.Table + QStringLiteral(" ORDER BY ") + info_.Description +
                        QStringLiteral(", ") + info_.Key);
    dsGrupos = new TDataSource(tbCadastro);

    auto* code = new TLabel(this);
    code->SetCaption(QStringLiteral("Código*"));
    code->SetBounds(10, 10, 90, 18);
    FlatEdit1 = new TFlatEdit(this);
    FlatEdit1->SetName(QStringLiteral("FlatEdit1"));
    FlatEdit1->SetMirav_Tipo(Tmiravtipo::Texto);
    FlatEdit1->SetCharCase(ecUpperCase);
    // Nine characters keep a typed code at 999999999 or less, which fits a 32-bit int.
    FlatEdit1->SetMaxLength(9);
    FlatEdit1->SetBounds(10, 28, 90, 24);
    lblDescricao = new TLabel(this);
    lblDescricao->SetName(QStringLiteral("lblDescricao"));
    lblDescricao->SetCaption(QStringLiteral("Descrição*"));
    lblDescricao->SetBounds(110, 10, 300, 18);
    suiDBEdit3 = new TFlatEdit(this);
    suiDBEdit3->SetName(QStringLiteral("suiDBEdit3"));
    suiDBEdit3->SetMirav_Tipo(Tmiravtipo::Texto);
    suiDBEdit3->SetCharCase(ecUpperCase);
    suiDBEdit3->SetMaxLength(info_.DescriptionWidth);
    suiDBEdit3->SetBounds(110, 28, 400, 24);
    auto* table = new TLabel(this);
    table->SetCaption(QStringLiteral("Tabela"));
    table->SetBounds(10, 60, 200, 18);
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 78, 500, 280);
    suiDBGrid1->SetDataSource(dsGrupos);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    suiDBGrid1->AddColumn(info_.Key, QStringLiteral("Código"), 80);
    suiDBGrid1->AddColumn(info_.Description, QStringLiteral("Descrição"), 380);
    auto button = [this](const char* name, const QString& caption, int left) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {left, 370, 160, 36});
    };
    suiButton3 = button("suiButton3", QStringLiteral("F2 - Cadastrar"), 10);
    suiButton2 = button("suiButton2", QStringLiteral("F4 - Salvar"), 180);
    suiButton4 = button("suiButton4", QStringLiteral("F5 - Excluir"), 350);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton4->OnClick = [this](TObject* s) { suiButton4Click(s); };
    for (TFlatEdit* e : {FlatEdit1, suiDBEdit3}) {
        e->OnKeyPress = [this](TObject* s, QChar& k) { suiDBEdit3KeyPress(s, k); };
        e->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBEdit3KeyDown(s, k, sh); };
    }
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    // The loading_ test keeps a reload from acting as a user's choice: without it, reopening or
    // locating would overwrite the edits and turn a pending new row into an edit.
    tbCadastro->AfterScroll = [this](TDataSet*) {
        if (!loading_) tbCadastroAfterScroll();
    };
}

TCodeDescRegisterF::~TCodeDescRegisterF()
{
    // Unhooked first so that tearing down the query cannot call back into a half-destroyed form.
    // The data source goes before the query it reads.
    tbCadastro->AfterScroll = nullptr;
    delete dsGrupos;
    delete tbCadastro;
}

// Runs the query again to pick up changes and, given a valid code, puts the cursor on that row.
// The edits and pending_ stay as they are, since scroll handling is off meanwhile.
void TCodeDescRegisterF::ReopenList(const QVariant& locate)
{
    loading_ = true;
    tbCadastro->Close();
    tbCadastro->Open();
    if (locate.isValid()) tbCadastro->Locate(info_.Key, locate);
    loading_ = false;
}

// Proposes the highest code plus one: with 1, 2 and 9 present it gives 10, so gaps are not
// refilled, and an empty table gives 1. Nothing is reserved, which is why saving tests the code
// again.
int TCodeDescRegisterF::NextCode()
{
    return db_
        ->QueryValue(QStringLiteral("SELECT COALESCE(MAX(") + info_.Key + QStringLiteral("), 0) + 1 FROM ") +
                     info_.Table)
        .toInt();
}

void TCodeDescRegisterF::dsGruposDataChange()
{
    const bool rows = tbCadastro->Active() && !tbCadastro->IsEmpty();
    // F5 cancels a new row at once, but an existing row only after typing. Picking a row therefore
    // shows "Excluir", and the first character typed turns it into "Cancelar". suiButton4Click
    // decides by this caption, so the texts must stay identical in both places.
    const bool cancel = pending_ == pInsert || (pending_ == pEdit && typed_);
    suiButton4->SetCaption(cancel ? QStringLiteral("F5 - Cancelar") : QStringLiteral("F5 - Excluir"));
    suiButton2->SetEnabled(rows || pending_ != pNone);
    suiButton4->SetEnabled(rows || pending_ != pNone);
    suiDBEdit3->SetEnabled(true);
    suiButton3->SetEnabled(true);
}

void TCodeDescRegisterF::FormShow(TObject*)
{
    ReopenList(QVariant());
    // The screen opens ready to type a new row, with the next code already proposed.
    suiButton3Click(nullptr);
}

void TCodeDescRegisterF::FormClose(TObject*, TCloseAction&) { DropPending(); }

void TCodeDescRegisterF::DropPending()
{
    pending_ = pNone;
    typed_ = false;
}

void TCodeDescRegisterF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    registro::PressBarKey(Key, Shift, {{VK_F2, suiButton3}, {VK_F4, suiButton2}, {VK_F5, suiButton4}});
}

void TCodeDescRegisterF::suiButton3Click(TObject*)
{
    DropPending();
    pending_ = pInsert;
    suiDBEdit3->SetText(QString());
    FlatEdit1->SetText(QString::number(NextCode()));
    suiDBEdit3->SetFocus();
    dsGruposDataChange();
}

// A row of the list becomes the one F4 changes; a pending new row is dropped.
void TCodeDescRegisterF::tbCadastroAfterScroll()
{
    DropPending();
    // With no row to load, pending_ stays pNone, which disables F4 and F5.
    if (!tbCadastro->Active() || tbCadastro->IsEmpty()) {
        dsGruposDataChange();
        return;
    }
    // Keeps the stored code apart from the edit, because the user may type a different one before
    // saving.
    editedCode_ = tbCadastro->FieldByName(info_.Key)->AsInteger();
    suiDBEdit3->SetText(tbCadastro->FieldByName(info_.Description)->AsString());
    FlatEdit1->SetText(QString::number(editedCode_));
    pending_ = pEdit;
    typed_ = false;
    dsGruposDataChange();
}

void TCodeDescRegisterF::suiButton2Click(TObject*)
{
    // With nothing pending, F4 takes the current list row, replacing what the edits hold. If
    // pending_ is still pNone after that, the list is closed or empty.
    if (pending_ == pNone) tbCadastroAfterScroll();
    if (pending_ == pNone) return;
    const QString description = suiDBEdit3->Text();
    if (description.trimmed().isEmpty()) {
        suiDBEdit3->SetFocus();
        return;
    }
    const QString codeText = FlatEdit1->Text().trimmed();
    if (codeText.isEmpty()) {
        FlatEdit1->SetFocus();
        return;
    }
    // A failed conversion leaves the handler before any write, with the pending row intact.
    const int code = rtl::StrToInt(codeText); // the conversion error when it is not a whole number
    // Two stations proposing the same code, or a code typed over, must not overwrite a row.
    const bool taken = (pending_ == pInsert || code != editedCode_) &&
                       db_->QueryValue(QStringLiteral("SELECT 1 FROM ") + info_.Table + QStringLiteral(" WHERE ") +
                                           info_.Key + QStringLiteral(" = ?"),
                                       {code})
                           .isValid();
    if (taken) {
        MessageDlg(QStringLiteral("Código já cadastrado!"), mtWarning, {mbOK});
        FlatEdit1->SetFocus();
        return;
    }
    if (pending_ == pInsert) {
        if (info_.Status.isEmpty())
            db_->ExecSQL(QStringLiteral("INSERT INTO ") + info_.Table + QStringLiteral(" (") + info_.Key +
                             QStringLiteral(", ") + info_.Description + QStringLiteral(") VALUES (?, ?)"),
                         {code, description});
        else
            db_->ExecSQL(QStringLiteral("INSERT INTO ") + info_.Table + QStringLiteral(" (") + info_.Key +
                             QStringLiteral(", ") + info_.Description + QStringLiteral(", ") + info_.Status +
                             QStringLiteral(") VALUES (?, ?, 'ATIVO')"),
                         {code, description});
    } else {
        // The code itself can change, so the row is found by its old value: 5 typed over as 7 sets
        // 7 where the key is 5.
        db_->ExecSQL(QStringLiteral("UPDATE ") + info_.Table + QStringLiteral(" SET ") + info_.Key +
                         QStringLiteral(" = ?, ") + info_.Description + QStringLiteral(" = ? WHERE ") + info_.Key +
                         QStringLiteral(" = ?"),
                     {code, description, editedCode_});
    }
    // Called after the write but before the reset, so pending_ and editedCode_ still describe what
    // was saved.
    Saved(code);
    DropPending();
    // Leaves the list on the saved row while the next line readies the edits for a new one.
    ReopenList(code);
    suiButton3Click(nullptr);
}

void TCodeDescRegisterF::suiButton4Click(TObject*)
{
    if (suiButton4->Caption() == QLatin1String("F5 - Cancelar")) {
        DropPending();
        suiDBEdit3->SetText(QString());
        FlatEdit1->SetText(QString());
        dsGruposDataChange();
        return;
    }
    if (!tbCadastro->Active() || tbCadastro->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    DropPending();
    // Read before the delete, since the failure path needs it to return to the same row.
    const int code = tbCadastro->FieldByName(info_.Key)->AsInteger();
    try {
        db_->ExecSQL(QStringLiteral("DELETE FROM ") + info_.Table + QStringLiteral(" WHERE ") + info_.Key +
                         QStringLiteral(" = ?"),
                     {code});
    } catch (const EDatabaseError&) {
        // Animals or sale items still refer to it.
        ReopenList(code);
        MessageDlg(QStringLiteral("Impossível excluir. Cadastro relacionado em outras telas!"), mtWarning, {mbOK});
        return;
    }
    ReopenList(QVariant());
    MessageDlg(QStringLiteral("Excluído com sucesso!"), mtInformation, {mbOK});
    suiButton3Click(nullptr);
}

void TCodeDescRegisterF::suiDBEdit3KeyPress(TObject*, QChar& Key)
{
    // Control characters other than Backspace do not count as typing.
    if (!Key.isPrint() && Key != QChar(8)) return;
    if (pending_ == pEdit && !typed_) {
        typed_ = true;
        dsGruposDataChange();
    }
}

void TCodeDescRegisterF::suiDBEdit3KeyDown(TObject*, Word& Key, TShiftState)
{
    // Down leaves the edits for the list and gives up the pending row, so a following F4 starts
    // from the list row.
    if (Key != VK_DOWN) return;
    Key = 0;
    DropPending();
    dsGruposDataChange();
    suiDBGrid1->SetFocus();
}

void TCodeDescRegisterF::suiDBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        suiButton2Click(nullptr);
    } else if (Key == VK_ESCAPE && info_.EscapeInListToDescription) {
        Key = 0;
        suiDBEdit3->SetFocus();
    }
}
