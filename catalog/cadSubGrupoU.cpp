#include "catalog/cadSubGrupoU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

TcadSubGrupoF::TcadSubGrupoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadSubGrupoF"));
    SetCaption(QStringLiteral("SubGrupos"));
    SetClientSize(520, 420);
    SetPosition(poScreenCenter);

    qryGrid = new TQuery(db_);
    qryGrid->SQL.SetText(QStringLiteral("SELECT SUBGRUPO_CODIGO, SUBGRUPO_DESCRICAO, CODIGO_GRUPO FROM CAD_SUBGRUPO "
                                        "WHERE CODIGO_GRUPO = :pGrupo ORDER BY SUBGRUPO_DESCRICAO"));
    dsGrid = new TDataSource(qryGrid);

    auto* l1 = new TLabel(this);
    l1->SetCaption(QStringLiteral("Grupo*"));
    l1->SetBounds(10, 10, 200, 18);
    suiDBLookupComboBox1 = new TComboBox(this);
    suiDBLookupComboBox1->SetName(QStringLiteral("suiDBLookupComboBox1"));
    suiDBLookupComboBox1->SetStyle(csDropDownList);
    suiDBLookupComboBox1->SetBounds(10, 28, 400, 24);
    btNovoGrupo = new TButton(this);
    btNovoGrupo->SetCaption(QStringLiteral("&Novo"));
    btNovoGrupo->SetHint(QStringLiteral("Clique para cadastrar novo grupo"));
    btNovoGrupo->SetBounds(420, 26, 90, 28);
    auto* l2 = new TLabel(this);
    l2->SetCaption(QStringLiteral("Nome do Sub Grupo"));
    l2->SetBounds(10, 58, 200, 18);
    suiDBEdit3 = new TEdit(this);
    suiDBEdit3->SetName(QStringLiteral("suiDBEdit3"));
    suiDBEdit3->SetCharCase(ecUpperCase);
    suiDBEdit3->SetMaxLength(60);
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
        auto* b = new TButton(this);
        b->SetName(name);
        b->SetCaption(caption);
        b->SetBounds(left, 378, 120, 32);
        return b;
    };
    suiButton3 = button(QStringLiteral("suiButton3"), QStringLiteral("&Cadastrar"), 10);
    suiButton2 = button(QStringLiteral("suiButton2"), QStringLiteral("&Alterar"), 136);
    suiButton4 = button(QStringLiteral("suiButton4"), QStringLiteral("&Excluir"), 262);

    OnShow = [this](TObject* s) { FormShow(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton4->OnClick = [this](TObject* s) { suiButton4Click(s); };
    suiDBLookupComboBox1->OnChange = [this](TObject* s) { suiDBLookupComboBox1Change(s); };
    suiDBLookupComboBox1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_DELETE) {
            k = 0;
            suiDBLookupComboBox1->SetItemIndex(-1);
        } else if (k == VK_RETURN) {
            k = 0;
            suiDBEdit3->SetFocus();
        }
    };
    qryGrid->AfterScroll = [this](TDataSet*) { qryGridAfterScroll(); };
    DoCreate();
}

TcadSubGrupoF::~TcadSubGrupoF()
{
    delete dsGrid;
    delete qryGrid;
}

int TcadSubGrupoF::RowGroup() const
{
    const int i = suiDBLookupComboBox1->ItemIndex();
    return i >= 0 && i < groupCodes_.size() ? groupCodes_[i] : -1;
}

void TcadSubGrupoF::SelectGroup(int code)
{
    loading_ = true;
    suiDBLookupComboBox1->SetItemIndex(int(groupCodes_.indexOf(code)));
    loading_ = false;
}

void TcadSubGrupoF::FormShow(TObject*)
{
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral("SELECT CODIGO_GRUPO, GRUPO FROM GRUPO ORDER BY GRUPO"));
    q.Open();
    suiDBLookupComboBox1->Items().Clear();
    groupCodes_.clear();
    for (q.First(); !q.Eof(); q.Next()) {
        groupCodes_ << q.FieldByName(QStringLiteral("CODIGO_GRUPO"))->AsInteger();
        suiDBLookupComboBox1->Items().Add(q.FieldByName(QStringLiteral("GRUPO"))->AsString());
    }
    ReloadList();
    suiButton3Click(suiButton3);
    shown_ = true;
}

void TcadSubGrupoF::ReloadList()
{
    loading_ = true;
    qryGrid->Close();
    qryGrid->ParamByName(QStringLiteral("pGrupo")).SetValue(CurrentGroupCode);
    qryGrid->Open();
    loading_ = false;
    Captions();
}

void TcadSubGrupoF::Captions()
{
    const bool editing = Editing();
    suiButton2->SetCaption(editing ? QStringLiteral("&Salvar") : QStringLiteral("&Alterar"));
    suiButton4->SetCaption(editing ? QStringLiteral("&Cancelar") : QStringLiteral("&Excluir"));
    suiButton3->SetEnabled(!editing);
    const bool rows = editing || !qryGrid->IsEmpty();
    suiButton2->SetEnabled(rows);
    suiButton4->SetEnabled(rows);
}

void TcadSubGrupoF::suiButton3Click(TObject*)
{
    editingKey_ = 0;
    suiDBEdit3->Clear();
    SelectGroup(CurrentGroupCode);
    Captions();
    if (CurrentGroupCode != -1) suiDBEdit3->SetFocus();
    else suiDBLookupComboBox1->SetFocus();
}

// Choosing another group lists its subgroups; a new row keeps the name typed so far.
void TcadSubGrupoF::suiDBLookupComboBox1Change(TObject*)
{
    if (loading_) return;
    const int group = RowGroup();
    if (group == CurrentGroupCode) return;
    CurrentGroupCode = group;
    const QString typed = suiDBEdit3->Text();
    const bool inserting = editingKey_ == 0;
    ReloadList();
    if (inserting) {
        suiButton3Click(suiButton3);
        suiDBEdit3->SetText(typed);
    }
}

// Moving in the list drops a new row without a name and shows the subgroup of the row.
void TcadSubGrupoF::qryGridAfterScroll()
{
    if (loading_ || qryGrid->IsEmpty()) return;
    if (editingKey_ == 0 && !suiDBEdit3->Text().trimmed().isEmpty()) return;
    editingKey_ = -1;
    suiDBEdit3->SetText(qryGrid->FieldByName(QStringLiteral("SUBGRUPO_DESCRICAO"))->AsString());
    Captions();
}

void TcadSubGrupoF::suiButton2Click(TObject*)
{
    if (!Editing()) {
        if (qryGrid->IsEmpty()) return;
        editingKey_ = qryGrid->FieldByName(QStringLiteral("SUBGRUPO_CODIGO"))->AsInteger();
        suiDBEdit3->SetText(qryGrid->FieldByName(QStringLiteral("SUBGRUPO_DESCRICAO"))->AsString());
        Captions();
        suiDBEdit3->SetFocus();
        return;
    }
    const QString name = suiDBEdit3->Text().trimmed();
    if (name.isEmpty()) return;  // a blank name is not stored; the row stays pending
    CurrentGroupCode = RowGroup();
    const QVariant group = CurrentGroupCode >= 0 ? QVariant(CurrentGroupCode) : QVariant();
    int key = editingKey_;
    if (key == 0) {
        key = int(db_->GenId(QStringLiteral("GEN_SUBGRUPO_ID")));
        db_->ExecSQL(QStringLiteral("INSERT INTO CAD_SUBGRUPO (SUBGRUPO_CODIGO, CODIGO_GRUPO, SUBGRUPO_DESCRICAO) VALUES (?, ?, ?)"),
                     {key, group, name});
    } else {
        db_->ExecSQL(QStringLiteral("UPDATE CAD_SUBGRUPO SET CODIGO_GRUPO = ?, SUBGRUPO_DESCRICAO = ? WHERE SUBGRUPO_CODIGO = ?"),
                     {group, name, key});
    }
    const bool wasNew = editingKey_ == 0;
    editingKey_ = -1;
    ReloadList();
    if (wasNew) suiButton3Click(suiButton3);
    else qryGrid->Locate(QStringLiteral("SUBGRUPO_CODIGO"), key);
    if (!StayOpenAfterSave) {
        SetModalResult(mrOk);
        Close();
    }
}

void TcadSubGrupoF::suiButton4Click(TObject*)
{
    if (!Editing()) {
        if (qryGrid->IsEmpty()) return;
        if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) == mrYes) {
            const int code = qryGrid->FieldByName(QStringLiteral("SUBGRUPO_CODIGO"))->AsInteger();
            const QVariant product =
                db_->QueryValue(QStringLiteral("SELECT FIRST 1 NOME_PRODUTO FROM PRODUTOS WHERE SUBGRUPO_CODIGO = ?"), {code});
            if (product.isValid()) {
                MessageDlg(product.toString() + QStringLiteral(" Contém este grupo. Favor alterar o grupo do produto!"), mtWarning, {mbOK});
            } else if (code > 0) {
                db_->ExecSQL(QStringLiteral("DELETE FROM CAD_SUBGRUPO WHERE SUBGRUPO_CODIGO = ?"), {code});
                MessageDlg(QStringLiteral("Sub-Grupo excluído com sucesso!"), mtInformation, {mbOK});
            }
            ReloadList();
            return;
        }
    }
    suiButton3Click(suiButton3);
}
