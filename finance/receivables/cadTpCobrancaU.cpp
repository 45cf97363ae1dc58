/*
 * Keeps the register of collection types and offers a two-list picker over the same table. In the
 * register, Reload runs the query again, ShowCurrent copies the grid's row into the boxes, and
 * Cadastrar clears them for a new type. Three flags steer it: editing_ marks unsaved input, novo_
 * tells Salvar whether the type is new, and loading_ keeps the form's own writes to the boxes from
 * counting as typing. UpdateButtons has to follow each change of editing_ or of the row set. The
 * picker moves descriptions between its lists and publishes the result on confirmation.
 */
#include "finance/receivables/cadTpCobrancaU.h"

#include "core/DadosU.h"
#include "finance/receivables/ReceberDialogosRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

using namespace ReceberDialogosRules;

TcadTpCobrancaF::TcadTpCobrancaF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadTpCobrancaF"));
    SetCaption(QStringLiteral("Tipos de Cobrança"));
    SetClientSize(520, 430);
    SetPosition(poScreenCenter);
    // Lets the form see F2, F4 and F5 before the focused box or grid does.
    SetKeyPreview(true);

    // Only prepared here; the query is first opened by Reload when the form is shown.
    qryTipos = new TQuery(db_);
    qryTipos->SQL.Add(QStringLiteral(
        "SELECT TPCOBRANCA_CODIGO, TPCOBRANCA_DESCRICAO FROM CAD_TPCOBRANCA ORDER BY TPCOBRANCA_DESCRICAO"));
    dsTipos = new TDataSource(qryTipos);

    const vcl::TLabels label(this, 18);
    label(QStringLiteral("Código*"), 10, 10, 80);
    edtCodigo = new TEdit(this);
    edtCodigo->SetName(QStringLiteral("edtCodigo"));
    edtCodigo->SetBounds(10, 28, 80, 24);
    label(QStringLiteral("Descrição*"), 100, 10, 200);
    edtDescricao = new TEdit(this);
    edtDescricao->SetName(QStringLiteral("edtDescricao"));
    edtDescricao->SetBounds(100, 28, 410, 24);
    edtDescricao->SetMaxLength(60);
    edtDescricao->SetCharCase(ecUpperCase);

    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 62, 500, 312);
    suiDBGrid1->SetDataSource(dsTipos);
    suiDBGrid1->AddColumn(QStringLiteral("TPCOBRANCA_CODIGO"), QStringLiteral("Código"), 70);
    suiDBGrid1->AddColumn(QStringLiteral("TPCOBRANCA_DESCRICAO"), QStringLiteral("Descrição"), 400);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);

    auto button = [this](const QString& name, const QString& caption, int left) {
        return vcl::Make<TButton>(this, name, caption, {left, 384, 160, 32});
    };
    btnCadastrar = button(QStringLiteral("btnCadastrar"), QStringLiteral("F2 - Cadastrar"), 10);
    btnSalvar = button(QStringLiteral("btnSalvar"), QStringLiteral("F4 - Salvar"), 180);
    btnExcluir = button(QStringLiteral("btnExcluir"), QStringLiteral("F5 - Excluir"), 350);

    // Reload goes first because it opens the query that UpdateButtons inspects. Cadastrar then
    // leaves the form ready to take a new type.
    OnShow = [this](TObject*) {
        Reload();
        Cadastrar();
    };
    OnKeyDown = [this](TObject*, Word& k, TShiftState sh) { FormKeyDown(k, sh); };
    btnCadastrar->OnClick = [this](TObject*) { Cadastrar(); };
    btnSalvar->OnClick = [this](TObject*) { Salvar(); };
    btnExcluir->OnClick = [this](TObject*) { Excluir(); };
    // Shared by both boxes. SetText can raise OnChange too, so without the loading_ test just
    // showing a row would mark it as edited.
    auto typed = [this](TObject*) {
        if (loading_) return;
        editing_ = true;
        UpdateButtons();
    };
    edtCodigo->OnChange = typed;
    edtDescricao->OnChange = typed;
    // Follows the cursor only while the grid has focus. Otherwise the cursor moves made by Reload
    // and Locate would replace what is being typed in the boxes.
    dsTipos->OnDataChange = [this](TDataSource*, TField*) {
        if (suiDBGrid1->hasFocus()) ShowCurrent();
    };
    // Enter saves what the boxes hold, which is normally the row under the cursor, and Escape goes
    // back to the description. Zeroing k stops the key from being handled further.
    suiDBGrid1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            Salvar();
        } else if (k == VK_ESCAPE) {
            k = 0;
            edtDescricao->SetFocus();
        }
    };
    edtDescricao->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_DOWN && qryTipos->Active() && !qryTipos->IsEmpty()) {
            k = 0;
            // Called by hand because the grid doesn't have focus yet, so OnDataChange would not
            // fill the boxes. Text typed but not saved is replaced by the current row.
            ShowCurrent();
            suiDBGrid1->SetFocus();
        }
    };
    DoCreate();
}

TcadTpCobrancaF::~TcadTpCobrancaF()
{
    // The data source goes before the query it was built on, so it never points at a deleted
    // dataset.
    delete dsTipos;
    delete qryTipos;
}

// Closing and reopening makes the query see rows just saved or deleted, but loses the cursor
// position. A keep of zero or more puts the cursor back on that code; the default of -1 skips the
// search.
void TcadTpCobrancaF::Reload(int keep)
{
    qryTipos->Close();
    qryTipos->Open();
    if (keep >= 0) qryTipos->Locate(QStringLiteral("TPCOBRANCA_CODIGO"), keep, {});
    UpdateButtons();
}

void TcadTpCobrancaF::ShowCurrent()
{
    if (!qryTipos->Active() || qryTipos->IsEmpty()) return;
    // loading_ spans both SetText calls, and the flags are settled only afterwards: the boxes now
    // mirror a stored row, so nothing is unsaved and the next save is not for a new type.
    loading_ = true;
    edtCodigo->SetText(qryTipos->FieldByName(QStringLiteral("TPCOBRANCA_CODIGO"))->AsString());
    edtDescricao->SetText(qryTipos->FieldByName(QStringLiteral("TPCOBRANCA_DESCRICAO"))->AsString());
    loading_ = false;
    editing_ = false;
    novo_ = false;
    UpdateButtons();
}

void TcadTpCobrancaF::UpdateButtons()
{
    // The same button cancels while there is unsaved input and deletes otherwise, matching the
    // branch at the top of Excluir. Counting editing_ as well as rows keeps saving possible while
    // the table is still empty.
    btnExcluir->SetCaption(editing_ ? QStringLiteral("F5 - Cancelar") : QStringLiteral("F5 - Excluir"));
    const bool rows = qryTipos->Active() && !qryTipos->IsEmpty();
    btnSalvar->SetEnabled(rows || editing_);
    btnExcluir->SetEnabled(rows || editing_);
}

void TcadTpCobrancaF::FormKeyDown(Word& key, TShiftState shift)
{
    // F4 with Alt is let through so that Alt+F4 can still close the window.
    TButton* target = key == VK_F2                               ? btnCadastrar
                      : (key == VK_F4 && !shift.Contains(ssAlt)) ? btnSalvar
                      : key == VK_F5                             ? btnExcluir
                                                                 : nullptr;
    if (!target) return;
    // The key is swallowed even when its button is disabled. Going through Click gives the key the
    // same path as the mouse.
    key = 0;
    if (target->Enabled()) target->Click();
}

// Keys from the generator: two stations starting a type at once get different codes.
void TcadTpCobrancaF::Cadastrar()
{
    // The typed handler is muted during these writes, so editing_ has to be set by hand below. As
    // a result F5 means cancel from the moment a new type is begun.
    loading_ = true;
    edtCodigo->SetText(QString::number(NextTipoCobranca(*db_)));
    edtDescricao->SetText(QString());
    loading_ = false;
    editing_ = true;
    novo_ = true;
    UpdateButtons();
    edtDescricao->SetFocus();
}

void TcadTpCobrancaF::Salvar()
{
    if (edtDescricao->Text().trimmed().isEmpty()) {
        edtDescricao->SetFocus();
        return;
    }
    bool ok = false;
    // toInt reports failure for blank text, for something like 12a and for numbers beyond int. The
    // form then only moves the focus, with no message.
    const int code = edtCodigo->Text().trimmed().toInt(&ok);
    if (!ok) {
        edtCodigo->SetFocus();
        return;
    }
    // novo_ must be read before Cadastrar sets it again for the next type.
    SaveTipoCobranca(*db_, code, edtDescricao->Text(), novo_);
    // Leaves the grid on the row just saved while the boxes are cleared for the next one.
    Reload(code);
    Cadastrar();
}

void TcadTpCobrancaF::Excluir()
{
    // With rows in the table, the first F5 after opening only drops the new entry and shows the
    // current row; a second one asks to delete it. editing_ is cleared first so that UpdateButtons
    // restores the Excluir caption.
    if (editing_) {
        editing_ = false;
        if (qryTipos->Active() && !qryTipos->IsEmpty()) ShowCurrent();
        else UpdateButtons();
        return;
    }
    if (!qryTipos->Active() || qryTipos->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // Deletes the row under the dataset's cursor, whatever code stands in the box.
    DeleteTipoCobranca(*db_, qryTipos->FieldByName(QStringLiteral("TPCOBRANCA_CODIGO"))->AsInteger());
    MessageDlg(QStringLiteral("Excluído com sucesso!"), mtInformation, {mbOK});
    Reload();
    Cadastrar();
}

// ---- Picker ----------------------------------------------------------------------------------

TSelecionaTpCobrancaF::TSelecionaTpCobrancaF(QWidget* owner, TDatabase* db) : TForm(owner)
{
    setObjectName(QStringLiteral("SelecionaTpCobrancaF"));
    SetCaption(QStringLiteral("Selecione Tipo Cobrança"));
    SetClientSize(560, 360);
    SetPosition(poScreenCenter);
    TDatabase* base = db ? db : dadosF->Dados;

    lbDisponiveis = new TListBox(this);
    lbDisponiveis->SetName(QStringLiteral("lbDisponiveis"));
    lbDisponiveis->SetBounds(10, 10, 220, 300);
    lbEscolhidos = new TListBox(this);
    lbEscolhidos->SetName(QStringLiteral("lbEscolhidos"));
    lbEscolhidos->SetBounds(330, 10, 220, 300);
    auto button = [this](const QString& name, const QString& caption, int l, int t) {
        return vcl::Make<TButton>(this, name, caption, {l, t, 90, 28});
    };
    btnIncluir = button(QStringLiteral("btnIncluir"), QStringLiteral("&Incluir"), 235, 40);
    btnRetirar = button(QStringLiteral("btnRetirar"), QStringLiteral("R&etirar"), 235, 74);
    btnIncluirTodos = button(QStringLiteral("btnIncluirTodos"), QStringLiteral("Incluir &Todos"), 235, 108);
    btnRetirarTodos = button(QStringLiteral("btnRetirarTodos"), QStringLiteral("Retirar T&odos"), 235, 142);
    btnConfirmar = button(QStringLiteral("btnConfirmar"), QStringLiteral("C&onfirmar"), 360, 320);
    btnCancelar = button(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"), 460, 320);

    // A fixed entry placed ahead of the table's descriptions. It can be moved and returned in
    // Escolhidos like the others.
    lbDisponiveis->Items().Add(QStringLiteral("EM BRANCO"));
    TQuery q(base);
    q.SQL.Add(QStringLiteral("SELECT TPCOBRANCA_DESCRICAO FROM CAD_TPCOBRANCA ORDER BY TPCOBRANCA_DESCRICAO"));
    q.Open();
    for (; !q.Eof(); q.Next()) lbDisponiveis->Items().Add(q.Fields(0)->AsString());

    btnIncluir->OnClick = [this](TObject*) { Move(lbDisponiveis, lbEscolhidos, false); };
    btnRetirar->OnClick = [this](TObject*) { Move(lbEscolhidos, lbDisponiveis, false); };
    btnIncluirTodos->OnClick = [this](TObject*) { Move(lbDisponiveis, lbEscolhidos, true); };
    btnRetirarTodos->OnClick = [this](TObject*) { Move(lbEscolhidos, lbDisponiveis, true); };
    lbDisponiveis->OnDblClick = [this](TObject*) { Move(lbDisponiveis, lbEscolhidos, false); };
    lbEscolhidos->OnDblClick = [this](TObject*) { Move(lbEscolhidos, lbDisponiveis, false); };
    btnConfirmar->OnClick = [this](TObject*) {
        // Cleared first so that confirming again doesn't add the same names twice. Cancelling
        // never touches Escolhidos or Contador.
        Escolhidos.clear();
        for (int i = 0; i < lbEscolhidos->Items().Count(); ++i) Escolhidos << lbEscolhidos->Items().Strings(i);
        Contador = PickerCounter(int(Escolhidos.size()));
        SetModalResult(mrOk);
    };
    btnCancelar->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
    DoCreate();
}

// Moves one selected entry, or all of them, to the end of the other list. The two lists must
// differ: with all set, the loop ends only because from shrinks.
void TSelecionaTpCobrancaF::Move(TListBox* from, TListBox* to, bool all)
{
    if (all) {
        // Taking index 0 each time keeps the order, as each Delete shifts the rest up: A, B moved
        // into a list holding C gives C, A, B.
        while (from->Items().Count() > 0) {
            to->Items().Add(from->Items().Strings(0));
            from->Items().Delete(0);
        }
        return;
    }
    const int i = from->ItemIndex();
    // ItemIndex is -1 when nothing is selected, and the move is then ignored.
    if (i < 0 || i >= from->Items().Count()) return;
    to->Items().Add(from->Items().Strings(i));
    from->Items().Delete(i);
}
