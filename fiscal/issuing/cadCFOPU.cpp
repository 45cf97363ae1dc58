/*
 * Runs the CFOP register as a small state machine: Closed, Browse, Insert and Edit. Typed values
 * live only in the controls; the query just reads, and saving sends them through cadCFOPRules and
 * then rereads the table. Reopen is the common path after a save, cancel, delete or search: it
 * runs the query, fills the fields and adjusts what is enabled. filter_ narrows the list to one
 * code, and originalCode_ remembers which row an edit began on.
 */
#include "fiscal/issuing/cadCFOPU.h"

#include "core/DadosU.h"
#include "fiscal/issuing/PesqCfopU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// Both limits apply twice: in the controls, and again in TypedRow, so the row sent to the database
// never exceeds them whatever the controls hold.
constexpr int kNaturezaMax = 400, kTipoMax = 7;

// Anything but the yes button counts as a no.
bool Confirm(const char* text)
{
    return MessageDlg(QString::fromUtf8(text), mtConfirmation, {mbYes, mbNo}, QStringLiteral("Confirmação"),
                      {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) == mrYes;
}

void Inform(const QString& text) { MessageDlg(text, mtInformation, {mbOK}); }

} // namespace

// dadosF is read only when db is null, so a form built without the main data module must be given
// a database.
TcadCFOPF::TcadCFOPF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadCFOPF"));
    SetCaption(QStringLiteral("CÓDIGO FISCAL DE OPERAÇÕES E PRESTAÇÕES (CFOP)"));
    SetClientSize(780, 430);
    SetPosition(poScreenCenter);
    // The form sees keys before the focused control does, which is what lets F2 to F7 work from
    // inside a field.
    SetKeyPreview(true);

    tbCFOP = new TQuery(db_);
    dsCFOP = new TDataSource(tbCFOP);

    const vcl::TLabels label(this, 18);
    auto check = [this](const QString& name, const QString& caption, int x, int y) {
        return vcl::Make<TCheckBox>(this, name, caption, {x, y, 240, 24});
    };
    label(QStringLiteral("Código CFOP"), 10, 10, 120);
    suiMaskEdit1 = new TMaskEdit(this);
    suiMaskEdit1->SetName(QStringLiteral("suiMaskEdit1"));
    // In a VCL edit mask the 1 keeps the literal dot in the text. The rules count digits only, so
    // the dot does no harm there.
    suiMaskEdit1->SetEditMask(QStringLiteral("9.999;1;_"));
    suiMaskEdit1->SetBounds(10, 28, 100, 26);
    label(QStringLiteral("Natureza da Operação"), 10, 62, 300);
    suiDBMemo1 = new TMemo(this);
    suiDBMemo1->SetName(QStringLiteral("suiDBMemo1"));
    suiDBMemo1->SetMaxLength(kNaturezaMax);
    suiDBMemo1->SetBounds(10, 80, 760, 70);
    chkEstoque = check(QStringLiteral("chkEstoque"), QStringLiteral("Movimenta Estoque Normal:"), 10, 158);
    chkFiscal = check(QStringLiteral("chkFiscal"), QStringLiteral("Movimenta Estoque Fiscal:"), 260, 158);
    chkFinanceiro = check(QStringLiteral("chkFinanceiro"), QStringLiteral("Movimenta Financeiro:"), 510, 158);
    label(QStringLiteral("Descrição"), 10, 190, 300);
    suiDBMemo2 = new TMemo(this);
    suiDBMemo2->SetName(QStringLiteral("suiDBMemo2"));
    suiDBMemo2->SetBounds(10, 208, 760, 110);
    label(QStringLiteral("Tipo Operação"), 10, 326, 200);
    suiDBEdit3 = new TEdit(this);
    suiDBEdit3->SetName(QStringLiteral("suiDBEdit3"));
    suiDBEdit3->SetMaxLength(kTipoMax);
    suiDBEdit3->SetBounds(10, 344, 120, 26);

    auto button = [this](const QString& name, const QString& caption, int x) {
        return vcl::Make<TButton>(this, name, caption, {x, 388, 122, 32});
    };
    suiButton1 = button(QStringLiteral("suiButton1"), QStringLiteral("F2 - Cadastrar"), 10);
    suiButton2 = button(QStringLiteral("suiButton2"), QStringLiteral("F3 - Alterar"), 137);
    suiButton3 = button(QStringLiteral("suiButton3"), QStringLiteral("F4 - Salvar"), 264);
    suiButton9 = button(QStringLiteral("suiButton9"), QStringLiteral("F5 - Cancelar"), 391);
    suiButton4 = button(QStringLiteral("suiButton4"), QStringLiteral("F6 - Excluir"), 518);
    suiButton10 = button(QStringLiteral("suiButton10"), QStringLiteral("F7 - Pesquisar"), 645);

    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiButton9->OnClick = [this](TObject* s) { suiButton9Click(s); };
    suiButton4->OnClick = [this](TObject* s) { suiButton4Click(s); };
    suiButton10->OnClick = [this](TObject* s) { suiButton10Click(s); };
    // The code field is left out: its mask takes digits, which have no capitals.
    for (TControl* c : std::initializer_list<TControl*>{suiDBMemo1, suiDBMemo2, suiDBEdit3})
        c->OnKeyPress = [this](TObject* s, QChar& k) { TextKeyPress(s, k); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };

    // Closed: no row, and only a new code or a search.
    for (TButton* b : {suiButton2, suiButton3, suiButton9, suiButton4}) b->SetEnabled(false);
    DataChange();
    DoCreate();
}

TcadCFOPF::~TcadCFOPF()
{
    // The data source was built on the query, so it goes first.
    delete dsCFOP;
    delete tbCFOP;
}

// An empty result doubles as the test for "no current row" throughout this form. While a row is
// being inserted it still gives the row the query stands on, not the code being typed.
QString TcadCFOPF::CurrentCode() const
{
    if (!tbCFOP->Active() || tbCFOP->IsEmpty()) return QString();
    return tbCFOP->FieldByName(QStringLiteral("COD_CFOP"))->AsString();
}

void TcadCFOPF::Reopen(const QString& locate)
{
    tbCFOP->Close();
    if (filter_.isEmpty()) {
        tbCFOP->SQL.SetText(QStringLiteral("SELECT * FROM CFOP ORDER BY COD_CFOP"));
    } else {
        tbCFOP->SQL.SetText(QStringLiteral("SELECT * FROM CFOP WHERE COD_CFOP = :pCFOP"));
        tbCFOP->ParamByName(QStringLiteral("pCFOP")).SetAsString(filter_);
    }
    tbCFOP->Open();
    if (!locate.isEmpty()) tbCFOP->Locate(QStringLiteral("COD_CFOP"), locate);
    // Only Closed moves on to Browse. A caller leaving Insert or Edit must set Browse before the
    // call, or DataChange below would keep the fields editable.
    if (state_ == TState::Closed) state_ = TState::Browse;
    ShowRow();
    DataChange();
}

void TcadCFOPF::OpenTable()
{
    // A table that is already open is not read again, so starting a new row keeps the list and its
    // position.
    if (state_ == TState::Closed) Reopen();
}

void TcadCFOPF::ShowOnly(const QString& code)
{
    // The filter stays in force for later reopenings, until a save replaces it with the saved
    // code.
    filter_ = code;
    state_ = TState::Browse;
    Reopen();
}

// The fields show the current row; without one they are empty.
void TcadCFOPF::ShowRow()
{
    const bool row = tbCFOP->Active() && !tbCFOP->IsEmpty();
    // Gives an empty text when there is no row, which also leaves the three boxes below unchecked,
    // since only "S" checks them.
    auto text = [&](const char* column) {
        return row ? tbCFOP->FieldByName(QString::fromLatin1(column))->AsString() : QString();
    };
    suiMaskEdit1->SetText(text("COD_CFOP"));
    suiDBMemo1->SetText(text("CFOP_NATUREZA"));
    suiDBMemo2->SetText(text("DESCRICAO"));
    suiDBEdit3->SetText(text("CFOP_ENTRADA_SAIDA"));
    chkEstoque->SetChecked(text("CFOP_ESTOQUE_SN") == QLatin1String("S"));
    chkFiscal->SetChecked(text("CFOP_ESTOQUE_FISCAL_SN") == QLatin1String("S"));
    chkFinanceiro->SetChecked(text("CFOP_FINANCEIRO_SN") == QLatin1String("S"));
}

// Fields are editable only while a row is inserted or changed; a table without rows leaves
// nothing to change or delete.
void TcadCFOPF::DataChange()
{
    const bool editing = state_ == TState::Insert || state_ == TState::Edit;
    for (TControl* c : std::initializer_list<TControl*>{suiMaskEdit1, suiDBMemo1, chkEstoque, chkFiscal, chkFinanceiro,
                                                        suiDBMemo2, suiDBEdit3})
        c->SetEnabled(editing);
    // This only ever disables the two buttons. It must therefore run after SavedButtons, which
    // enables them without looking for a row.
    if (state_ == TState::Browse && CurrentCode().isEmpty()) {
        suiButton2->SetEnabled(false);
        suiButton4->SetEnabled(false);
    }
}

void TcadCFOPF::EditingButtons()
{
    for (TButton* b : {suiButton1, suiButton2, suiButton4, suiButton10}) b->SetEnabled(false);
    for (TButton* b : {suiButton3, suiButton9}) b->SetEnabled(true);
}

void TcadCFOPF::SavedButtons()
{
    for (TButton* b : {suiButton1, suiButton2, suiButton4, suiButton10}) b->SetEnabled(true);
    for (TButton* b : {suiButton3, suiButton9}) b->SetEnabled(false);
}

cadCFOP::TCfopRow TcadCFOPF::TypedRow() const
{
    cadCFOP::TCfopRow row;
    row.Code = suiMaskEdit1->Text();
    row.Natureza = suiDBMemo1->Text().left(kNaturezaMax);
    row.Descricao = suiDBMemo2->Text();
    row.TipoOperacao = suiDBEdit3->Text().left(kTipoMax);
    row.Estoque = chkEstoque->Checked();
    row.EstoqueFiscal = chkFiscal->Checked();
    row.Financeiro = chkFinanceiro->Checked();
    return row;
}

void TcadCFOPF::suiButton1Click(TObject*)
{
    EditingButtons();
    // Opening comes before the state change and the clearing: a first opening sets Browse and
    // fills the fields with a stored row, which would undo both.
    OpenTable();
    state_ = TState::Insert;
    // With no original code, a cancelled insert reopens the list without looking for a row.
    originalCode_.clear();
    suiMaskEdit1->SetText(QString());
    suiDBMemo1->Clear();
    suiDBMemo2->Clear();
    suiDBEdit3->Clear();
    // A new row starts with the same defaults as TCfopRow: both stocks on, financial off.
    chkEstoque->SetChecked(true);
    chkFiscal->SetChecked(true);
    chkFinanceiro->SetChecked(false);
    DataChange();
    suiMaskEdit1->SetFocus();
}

void TcadCFOPF::suiButton2Click(TObject*)
{
    // Tested before the buttons change, so without a row the form is left exactly as it was.
    if (CurrentCode().isEmpty()) return;
    EditingButtons();
    state_ = TState::Edit;
    originalCode_ = CurrentCode();
    // The fields must be enabled before one of them can take the focus.
    DataChange();
    suiDBMemo1->SetFocus();
}

void TcadCFOPF::suiButton3Click(TObject*)
{
    // Outside an insert or edit there is nothing to save.
    if (state_ != TState::Insert && state_ != TState::Edit) return;
    const cadCFOP::TCfopRow row = TypedRow();
    const cadCFOP::SaveOutcome outcome =
        state_ == TState::Insert ? cadCFOP::InsertCfop(db_, row) : cadCFOP::UpdateCfop(db_, originalCode_, row);
    // The stored form of the typed code, needed below to filter or locate the saved row: "5102"
    // becomes "5.102".
    const QString code = cadCFOP::MaskedCode(row.Code);
    if (outcome != cadCFOP::SaveOutcome::Inserted && outcome != cadCFOP::SaveOutcome::Updated) {
        // The row stays in the fields for a correction.
        Inform(cadCFOP::OutcomeMessage(outcome, code.isEmpty() ? originalCode_ : code));
        return;
    }
    state_ = TState::Browse;
    // A row saved outside the one code on show is shown alone.
    if (!filter_.isEmpty()) filter_ = code;
    Reopen(code);
    Inform(cadCFOP::OutcomeMessage(outcome));
    SavedButtons();
    // Repeated because SavedButtons has just enabled change and delete unconditionally.
    DataChange();
    FocusButtons();
}

void TcadCFOPF::suiButton9Click(TObject*)
{
    if (!Confirm(cadCFOP::kMsgCancelar)) return;
    // This comes before Reopen, whose DataChange then turns change and delete off again if the
    // table is empty. The reread also replaces what was typed with the stored values.
    SavedButtons();
    state_ = TState::Browse;
    Reopen(originalCode_);
    FocusButtons();
}

void TcadCFOPF::suiButton4Click(TObject*)
{
    const QString code = CurrentCode();
    if (code.isEmpty() || !Confirm(cadCFOP::kMsgExcluir)) return;
    // The result is not looked at: the list is reread either way, and change and delete go off if
    // no row is left.
    cadCFOP::DeleteCfop(db_, code);
    Reopen();
    FocusButtons();
}

void TcadCFOPF::suiButton10Click(TObject*)
{
    if (state_ == TState::Closed) {
        // A first search also opens the list, so the form has rows behind it even if the search
        // ends without a choice.
        Reopen();
        const bool rows = !CurrentCode().isEmpty();
        suiButton2->SetEnabled(rows);
        suiButton4->SetEnabled(rows);
    }
    TPesqCfopF search(this, db_);
    search.RegisterMode = true;
    // Runs ShowOnly on this form with the chosen code. The search form is local to this method, so
    // the captured pointer does not outlive the register.
    search.ShowInRegister = [this](const QString& code) { ShowOnly(code); };
    search.ShowModal();
    // A choice may have brought a row where there was none, and reopening never enables these
    // buttons, so it is done here.
    if (!CurrentCode().isEmpty() && state_ == TState::Browse) {
        suiButton2->SetEnabled(true);
        suiButton4->SetEnabled(true);
    }
    FocusButtons();
}

// The fields are disabled in browse: the keys go on reaching the form through a button.
void TcadCFOPF::FocusButtons()
{
    // Change is enabled only with a row to change; otherwise the focus goes to the button for a
    // new code.
    TButton* target = suiButton2->Enabled() ? suiButton2 : suiButton1;
    if (target->CanFocus()) target->SetFocus();
}

void TcadCFOPF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    auto press = [&Key](TButton* b) {
        // The key is consumed even when the button is disabled, so a shortcut obeys the same rules
        // as the mouse and goes no further.
        Key = 0;
        if (b->Enabled()) b->Click();
    };
    switch (Key) {
    case VK_ESCAPE:
        // While a row is inserted or changed, Escape does not close the form, so typed values are
        // not lost by a stray key.
        if (state_ == TState::Browse) {
            Key = 0;
            Close();
        }
        break;
    case VK_F2: press(suiButton1); break;
    case VK_F3: press(suiButton2); break;
    case VK_F4:
        // Alt+F4 is left unconsumed for the window's own close command.
        if (!Shift.Contains(ssAlt)) press(suiButton3);
        break;
    case VK_F5: press(suiButton9); break;
    case VK_F6: press(suiButton4); break;
    case VK_F7: press(suiButton10); break;
    default: break;
    }
}

void TcadCFOPF::FormClose(TObject*, TCloseAction&)
{
    // A row being inserted or changed is dropped: nothing was written yet.
    if (state_ == TState::Insert || state_ == TState::Edit) state_ = TState::Browse;
}

// Key is a reference: replacing it changes the character that reaches the field.
void TcadCFOPF::TextKeyPress(TObject*, QChar& Key) { Key = cadCFOP::TypedCapital(Key); }
