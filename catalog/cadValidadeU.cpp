/*
 * Maintains the expiry dates of one product, with a grid of its rows and a few edits for the row
 * being entered or changed. Writes go straight to CAD_VALIDADE as SQL, and the query is then
 * reopened to show them. Two fields carry the state: pending_ is true while a new row is being
 * typed, and editingKey_ holds the key of the row in the edits, or -1 for none. ProductCode must
 * be set before the form is shown, because ReadRows binds it.
 */
#include "catalog/cadValidadeU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

TcadValidadeF* cadValidadeF = nullptr;

TcadValidadeF::TcadValidadeF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadValidadeF"));
    SetCaption(QStringLiteral("Tabela de Validade"));
    SetClientSize(620, 420);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    cadValidadeF = this;

    qryValidade = new TQuery(db_);
    // The supplier comes from a subselect, so a row whose cod_cliente matches no client is still
    // listed, with a null name.
    qryValidade->SQL.Add(QStringLiteral("select cad_validade.*, cast((select c.nome_razao from clientes c where "
                                        "c.cod_cliente=cad_validade.cod_cliente) as varchar(60)) "
                                        "as NOME_RAZAO from cad_validade where cad_validade.cod_produto=:pProduto "
                                        "order by cad_validade.cod_produto, cad_validade.validade_data"));
    dsValidade = new TDataSource(qryValidade);

    const vcl::TLabels label(this, 18, 120);
    auto edit = [this](const char* name, int l, int w) {
        auto* e = vcl::Make<TEdit>(this, QLatin1String(name), {l, 28, w, 24});
        e->SetReadOnly(true);
        return e;
    };
    label(QStringLiteral("Compra Nº"), 8, 8);
    edCompra = edit("edCompra", 8, 90);
    label(QStringLiteral("Fornecedor"), 106, 8);
    edFornecedor = edit("edFornecedor", 106, 260);
    label(QStringLiteral("Validade*"), 374, 8);
    edValidade = new TMaskEdit(this);
    edValidade->SetName(QStringLiteral("edValidade"));
    // The 1 in the mask keeps the slashes in Text, and blanks are spaces, so an untouched edit
    // reads as spaces and slashes rather than as an empty string. btnSalvarClick depends on this.
    edValidade->SetEditMask(QStringLiteral("!99/99/99;1; "));
    edValidade->SetBounds(374, 28, 90, 24);
    label(QStringLiteral("Esgotado"), 472, 8);
    cbEsgotado = new TComboBox(this);
    cbEsgotado->SetName(QStringLiteral("cbEsgotado"));
    cbEsgotado->SetStyle(csDropDownList);
    // The order is relied on elsewhere: ShowCurrent and btnNovoClick select by index, 0 for N and
    // 1 for S.
    cbEsgotado->Items().Add(QStringLiteral("N"));
    cbEsgotado->Items().Add(QStringLiteral("S"));
    cbEsgotado->SetItemIndex(0);
    cbEsgotado->SetBounds(472, 28, 60, 24);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(8, 60, 604, 300);
    DBGrid1->SetDataSource(dsValidade);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions((DBGrid1->Options() | dgRowSelect) & ~dgEditing);
    DBGrid1->AddColumn(QStringLiteral("VALIDADE_COMPRA"), QStringLiteral("Nr.Compra"), 80);
    DBGrid1->AddColumn(QStringLiteral("NOME_RAZAO"), QStringLiteral("Fornecedor"), 260);
    DBGrid1->AddColumn(QStringLiteral("VALIDADE_DATA"), QStringLiteral("Validade"), 100);
    DBGrid1->AddColumn(QStringLiteral("VALIDADE_CONFERIDO"), QStringLiteral("Conferido"), 70);

    auto button = [this](const char* name, const QString& caption, int l) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {l, 372, 110, 32});
    };
    btnNovo = button("btnNovo", QStringLiteral("F2 - Novo"), 8);
    btnAlterar = button("btnAlterar", QStringLiteral("F3 - Alterar"), 128);
    btnAlterar->SetEnabled(false);
    btnSalvar = button("btnSalvar", QStringLiteral("F4 - Salvar"), 248);
    btnCancelar = button("btnCancelar", QStringLiteral("F5 - Cancelar"), 368);
    btnExcluir = button("btnExcluir", QStringLiteral("F6 - Excluir"), 488);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    // Drops an unsaved new row, so that showing the form again does not start with it pending.
    OnClose = [this](TObject*, TCloseAction&) { pending_ = false; };
    btnNovo->OnClick = [this](TObject* s) { btnNovoClick(s); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    btnCancelar->OnClick = [this](TObject* s) { btnCancelarClick(s); };
    btnExcluir->OnClick = [this](TObject* s) { btnExcluirClick(s); };
    // Going back to the list abandons the new row and puts the current row into the edits again.
    DBGrid1->OnEnter = [this](TObject*) {
        if (pending_) btnCancelarClick(btnCancelar);
    };
    DBGrid1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            edValidade->SetFocus();
        }
    };
    // Enter in the last field saves, so a row can be entered without leaving the keyboard.
    cbEsgotado->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            btnSalvarClick(btnSalvar);
        }
    };
    // Moving through the grid refills the edits, except while a new row is pending, when that
    // would overwrite what is being typed.
    dsValidade->OnDataChange = [this](TDataSource*, TField*) {
        if (!pending_) ShowCurrent();
    };
    DoCreate();
}

TcadValidadeF::~TcadValidadeF()
{
    // The grid still exists at this point, so it lets go of the source before the source and then
    // the query are deleted.
    DBGrid1->SetDataSource(nullptr);
    delete dsValidade;
    delete qryValidade;
    if (cadValidadeF == this) cadValidadeF = nullptr;
}

// Closing and reopening fetches the rows just written and applies the current ProductCode. The
// date format is set after each Open.
void TcadValidadeF::ReadRows()
{
    qryValidade->Close();
    qryValidade->ParamByName(QStringLiteral("pProduto")).SetAsInteger(ProductCode);
    qryValidade->Open();
    if (TField* f = qryValidade->FindField(QStringLiteral("VALIDADE_DATA")))
        f->DisplayFormat = QStringLiteral("DD/MM/YYYY");
}

// A product without dates opens directly on a new row; otherwise the current row is ready to be
// changed.
void TcadValidadeF::FormShow(TObject*)
{
    ReadRows();
    if (qryValidade->IsEmpty()) {
        btnNovoClick(btnNovo);
    } else {
        ShowCurrent();
        edValidade->SetFocus();
    }
    UpdateButtons();
}

// The handlers are called directly, so a disabled button does not block its key; btnSalvarClick
// makes its own check for something to save.
void TcadValidadeF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    switch (Key) {
    case VK_F2: btnNovoClick(btnNovo); break;
    case VK_F4:
        // Alt+F4 has to go on to close the window, so it leaves with Key untouched and saves
        // nothing.
        if (Shift.Contains(ssAlt)) return;
        btnSalvarClick(btnSalvar);
        break;
    case VK_F5: btnCancelarClick(btnCancelar); break;
    case VK_F6: btnExcluirClick(btnExcluir); break;
    default: return;
    }
    Key = 0;
}

// Copies the current row into the edits and remembers its key, which turns the next save into an
// UPDATE. Without rows only the key is reset, and the edits keep their text.
void TcadValidadeF::ShowCurrent()
{
    if (!qryValidade->Active() || qryValidade->IsEmpty()) {
        editingKey_ = -1;
        return;
    }
    auto field = [this](const char* f) { return qryValidade->FieldByName(QLatin1String(f)); };
    editingKey_ = field("VALIDADE_CODIGO")->AsInteger();
    edCompra->SetText(field("VALIDADE_COMPRA")->AsString());
    edFornecedor->SetText(field("NOME_RAZAO")->AsString());
    edValidade->SetText(field("VALIDADE_DATA")->IsNull()
                            ? QString()
                            : rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), field("VALIDADE_DATA")->AsDateTime()));
    // Any stored value other than S, null included, is shown as N.
    cbEsgotado->SetItemIndex(field("VALIDADE_CONFERIDO")->AsString() == QLatin1String("S") ? 1 : 0);
}

void TcadValidadeF::UpdateButtons()
{
    const bool any = pending_ || (qryValidade->Active() && !qryValidade->IsEmpty());
    btnSalvar->SetEnabled(any);
    btnCancelar->SetEnabled(any);
}

// Prepares a blank row; nothing is written until it is saved. The key of -1 is what makes
// btnSalvarClick insert instead of update.
void TcadValidadeF::btnNovoClick(TObject*)
{
    pending_ = true;
    editingKey_ = -1;
    edCompra->SetText(QString());
    edFornecedor->SetText(QString());
    edValidade->SetText(QString());
    cbEsgotado->SetItemIndex(0);
    UpdateButtons();
    // This also runs from FormShow, after saves and after deletes, so focus is moved only if the
    // edit can take it.
    if (edValidade->CanFocus()) edValidade->SetFocus();
}

// Inserts when editingKey_ is -1 and updates otherwise. An existing row saved with an empty date
// changes only its flag and keeps the stored date, while a new row may be inserted with a null
// date.
void TcadValidadeF::btnSalvarClick(TObject*)
{
    if (!pending_ && editingKey_ < 0) return;
    // A null value that still carries the date-time type, so an empty date is bound as NULL.
    QVariant date(QMetaType(QMetaType::QDateTime));
    QString typed = edValidade->Text();
    try {
        // The slashes are removed from a copy: an untouched mask shrinks to nothing and leaves the
        // date null. Anything else goes to StrToDate with its slashes, and a partial date raises
        // an exception handled below.
        if (!typed.remove(QLatin1Char('/')).trimmed().isEmpty())
            date = rtl::DateTimeToQDateTime(rtl::StrToDate(edValidade->Text()));
        const QString soldOut = cbEsgotado->Text();
        if (editingKey_ < 0)
            db_->ExecSQL(
                QStringLiteral(
                    "INSERT INTO CAD_VALIDADE (COD_PRODUTO, VALIDADE_DATA, VALIDADE_CONFERIDO) VALUES (?, ?, ?)"),
                {ProductCode, date, soldOut});
        else if (date.isNull())
            db_->ExecSQL(QStringLiteral("UPDATE CAD_VALIDADE SET VALIDADE_CONFERIDO=? WHERE VALIDADE_CODIGO=?"),
                         {soldOut, editingKey_});
        else
            db_->ExecSQL(
                QStringLiteral("UPDATE CAD_VALIDADE SET VALIDADE_DATA=?, VALIDADE_CONFERIDO=? WHERE VALIDADE_CODIGO=?"),
                {date, soldOut, editingKey_});
    } catch (...) {
        // The row stays as typed.
        Application->HandleException(this, std::current_exception());
        // pending_ and editingKey_ are unchanged here, so the user can correct the entry and save
        // again.
        return;
    }
    pending_ = false;
    ReadRows();
    // Comes after the reload, whose data change may put a listed row into the edits; this blanks
    // them for the next date.
    btnNovoClick(btnNovo);
}

// Restores the listed row and its key, so a later save updates that row. pending_ is cleared first
// because UpdateButtons reads it.
void TcadValidadeF::btnCancelarClick(TObject*)
{
    pending_ = false;
    ShowCurrent();
    UpdateButtons();
}

void TcadValidadeF::btnExcluirClick(TObject*)
{
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    pending_ = false;
    // The key comes from the grid's current row, not from editingKey_, which is -1 while a new row
    // is pending.
    if (qryValidade->Active() && !qryValidade->IsEmpty())
        db_->ExecSQL(QStringLiteral("DELETE FROM CAD_VALIDADE WHERE VALIDADE_CODIGO=?"),
                     {qryValidade->FieldByName(QStringLiteral("VALIDADE_CODIGO"))->AsInteger()});
    MessageDlg(QStringLiteral("Excluído com sucesso!"), mtInformation, {mbOK});
    ReadRows();
    btnNovoClick(btnNovo);
}
