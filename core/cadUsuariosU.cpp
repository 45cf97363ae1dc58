/*
 * Edits the USUARIOS rows: login, password, status, rights and fingerprints. The state of
 * tbUsuarios drives the form: Append, Edit, Post and Cancel lead to dsUsuariosStateChange, which
 * swaps the captions of suiButton2 and suiButton3 and enables or locks the controls. Rights pass
 * through a TRow: CurrentRow reads the fields, the functions of cadUsuariosRules change the map,
 * KeepToEditorRights takes back what the editor may not grant, and WriteRow stores the result.
 * before_ holds the rights as they were when the edit began and must be set before that check.
 * Fingerprints live outside the table, in two files that SaveFingerprints writes together.
 */
#include "core/cadUsuariosU.h"

#include "core/DadosReplica.h"
#include "core/DadosRules.h"
#include "core/DadosU.h"
#include "core/SenhasUsuarioU.h"
#include "core/principalU.h"
#include "db/Security.h"
#include "platform/data/DBTables.h"
#include "platform/devices/Fingerprint.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"

#include <QFile>

using namespace cadUsuariosRules;

TCadUsuariosF* CadUsuariosF = nullptr;

namespace {

const QString kSim = QStringLiteral("S");
const QString kNao = QStringLiteral("N");
// TColor holds blue, green and red from the high byte down, so this is red FF with green and blue
// at 80.
constexpr TColor kLightRed = 0x8080FF;

} // namespace

// Members are destroyed in reverse order, so the data sources go before the datasets they point
// to. Keep the sources declared last.
struct TCadUsuariosF::Owned {
    std::unique_ptr<TTable> usuarios;
    std::unique_ptr<TQuery> funcionarios, grupos, departamentos, permissoes;
    std::unique_ptr<TDataSource> dsUsuarios, dsFuncionarios, dsGrupos, dsPermissoes;
};

// dadosF must exist by now, since its Dados is handed to each dataset. Nothing is opened here;
// FormShow opens the tables, once the handlers of Wire are in place.
TCadUsuariosF::TCadUsuariosF(QWidget* owner) : TForm(owner), owned_(std::make_unique<Owned>())
{
    setObjectName(QStringLiteral("CadUsuariosF"));
    SetCaption(QStringLiteral("Usuários"));
    SetClientSize(900, 640);
    SetPosition(poScreenCenter);

    owned_->usuarios = std::make_unique<TTable>(dadosF->Dados);
    tbUsuarios = owned_->usuarios.get();
    tbUsuarios->Name = QStringLiteral("tbUsuarios");
    tbUsuarios->TableName = QStringLiteral("USUARIOS");
    tbUsuarios->IndexFieldNames = QStringLiteral("LOGIN");
    tbUsuarios->SetFilter(QStringLiteral("STATUS='ATIVO'"));
    tbUsuarios->SetFiltered(true);
    owned_->dsUsuarios = std::make_unique<TDataSource>(tbUsuarios);
    dsUsuarios = owned_->dsUsuarios.get();
    auto query = [this](std::unique_ptr<TQuery>& slot, const QString& sql) {
        slot = std::make_unique<TQuery>(dadosF->Dados);
        slot->SQL.Add(sql);
        return slot.get();
    };
    qryFuncionarios = query(owned_->funcionarios, QStringLiteral("select * from funcionario order by nm_funcionario"));
    qryGrupos = query(owned_->grupos, QStringLiteral("Select * from grupo order by grupo"));
    qryDepartamentos =
        query(owned_->departamentos, QStringLiteral("select * from departamentos order by departamento"));
    qryPermissoes = query(owned_->permissoes, QStringLiteral("select usuarios.codigo, usuarios.login from usuarios "
                                                             "where usuarios.status='ATIVO' order by usuarios.login"));
    owned_->dsFuncionarios = std::make_unique<TDataSource>(qryFuncionarios);
    dsFuncionarios = owned_->dsFuncionarios.get();
    owned_->dsGrupos = std::make_unique<TDataSource>(qryGrupos);
    dsGrupos = owned_->dsGrupos.get();
    owned_->dsPermissoes = std::make_unique<TDataSource>(qryPermissoes);
    dsPermissoes = owned_->dsPermissoes.get();

    PageControl1 = new TPageControl(this);
    PageControl1->SetName(QStringLiteral("PageControl1"));
    PageControl1->SetBounds(0, 0, 900, 640);
    TabSheet1 = new TTabSheet(PageControl1);
    TabSheet1->SetName(QStringLiteral("TabSheet1"));
    TabSheet1->SetCaption(QStringLiteral("Lista de Usuários"));

    DBGrid1 = new TDBGrid(TabSheet1);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(5, 5, 210, 560);
    DBGrid1->SetDataSource(dsUsuarios);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("LOGIN"), QStringLiteral("Login"), 180);
    CheckBox1 = new TCheckBox(TabSheet1);
    CheckBox1->SetName(QStringLiteral("CheckBox1"));
    CheckBox1->SetCaption(QStringLiteral("Somente Inativos"));
    CheckBox1->SetBounds(5, 572, 200, 22);
    auto button = [](QWidget* parent, const QString& name, const QString& caption, int l, int t, int w) {
        return vcl::Make<TButton>(parent, name, caption, {l, t, w, 30});
    };
    suiButton1 = button(TabSheet1, QStringLiteral("suiButton1"), QStringLiteral("&Cadastrar"), 230, 572, 120);
    suiButton2 = button(TabSheet1, QStringLiteral("suiButton2"), QStringLiteral("&Alterar"), 360, 572, 120);
    suiButton3 = button(TabSheet1, QStringLiteral("suiButton3"), QStringLiteral("&Excluir"), 490, 572, 120);

    PageControl2 = new TPageControl(TabSheet1);
    PageControl2->SetName(QStringLiteral("PageControl2"));
    PageControl2->SetBounds(220, 5, 670, 560);
    TabSheet2 = new TTabSheet(PageControl2);
    TabSheet2->SetName(QStringLiteral("TabSheet2"));
    TabSheet2->SetCaption(QStringLiteral("Básicas"));
    TabSheet3 = new TTabSheet(PageControl2);
    TabSheet3->SetName(QStringLiteral("TabSheet3"));
    TabSheet3->SetCaption(QStringLiteral("Detalhamento"));
    TabSheet4 = new TTabSheet(PageControl2);
    TabSheet4->SetName(QStringLiteral("TabSheet4"));
    TabSheet4->SetCaption(QStringLiteral("Clube"));

    // Wire comes last because it dereferences the buttons and the SUPERVISOR box that these three
    // calls create.
    BuildBasicas();
    BuildRights(TabSheet3, TRightsTab::Detalhamento, suiButton9, QStringLiteral("suiButton9"));
    BuildRights(TabSheet4, TRightsTab::Clube, suiButton10, QStringLiteral("suiButton10"));
    Wire();
    CadUsuariosF = this;
}

TCadUsuariosF::~TCadUsuariosF()
{
    if (CadUsuariosF == this) CadUsuariosF = nullptr;
}

void TCadUsuariosF::BuildBasicas()
{
    auto label = [this](const QString& caption, int l, int t) {
        return vcl::MakeLabel(TabSheet2, caption, {l, t, 300, 18});
    };
    label(QStringLiteral("Login*"), 10, 10);
    DBEdit1 = new TDBEdit(TabSheet2);
    DBEdit1->SetName(QStringLiteral("DBEdit1"));
    DBEdit1->SetDataSource(dsUsuarios);
    DBEdit1->SetDataField(QStringLiteral("LOGIN"));
    DBEdit1->SetCharCase(ecUpperCase);
    DBEdit1->SetBounds(10, 28, 250, 24);
    label(QStringLiteral("Senha*"), 280, 10);
    // Not bound to a field: SENHA holds a hash, so it cannot be shown or edited as text. An empty
    // box means that the password stays as it is.
    EditSenha = new TEdit(TabSheet2);
    EditSenha->SetName(QStringLiteral("EditSenha"));
    EditSenha->SetPasswordChar(QLatin1Char('*'));
    // The text reaches Salvar in capitals, so the hash is made from the upper-case form of what
    // was typed.
    EditSenha->SetCharCase(ecUpperCase);
    EditSenha->SetMaxLength(60);
    EditSenha->SetBounds(280, 28, 160, 24);
    label(QStringLiteral("STATUS"), 460, 10);
    DBComboBox1 = new TDBComboBox(TabSheet2);
    DBComboBox1->SetName(QStringLiteral("DBComboBox1"));
    DBComboBox1->Items().Add(QStringLiteral("ATIVO"));
    DBComboBox1->Items().Add(QStringLiteral("INATIVO"));
    DBComboBox1->SetDataSource(dsUsuarios);
    DBComboBox1->SetDataField(QStringLiteral("STATUS"));
    DBComboBox1->SetBounds(460, 28, 150, 24);

    label(QStringLiteral("Usuário relacionado ao funcionário"), 10, 62);
    DBLookupComboBox1 = new TDBLookupComboBox(TabSheet2);
    DBLookupComboBox1->SetName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->SetDataSource(dsUsuarios);
    DBLookupComboBox1->SetDataField(QStringLiteral("COD_FUNCIONARIO"));
    DBLookupComboBox1->SetListSource(dsFuncionarios);
    DBLookupComboBox1->SetKeyField(QStringLiteral("COD_FUNCIONARIO"));
    DBLookupComboBox1->SetListField(QStringLiteral("NM_FUNCIONARIO"));
    DBLookupComboBox1->SetBounds(10, 80, 340, 24);
    suiButton4 = new TButton(TabSheet2);
    suiButton4->SetName(QStringLiteral("suiButton4"));
    suiButton4->SetCaption(QStringLiteral("&Novo"));
    suiButton4->SetBounds(355, 78, 70, 28);
    DBCheckBoxComissao = new TDBCheckBox(TabSheet2);
    DBCheckBoxComissao->SetName(QStringLiteral("DBCheckBoxComissao"));
    DBCheckBoxComissao->SetCaption(QStringLiteral("Sugerir como comissão na venda ou O.S."));
    DBCheckBoxComissao->ValueChecked = kSim;
    DBCheckBoxComissao->ValueUnchecked = kNao;
    DBCheckBoxComissao->SetDataSource(dsUsuarios);
    DBCheckBoxComissao->SetDataField(QStringLiteral("SUGERIR_COMISSAO"));
    DBCheckBoxComissao->SetBounds(10, 110, 340, 22);

    label(QStringLiteral("Desconto Máximo:"), 10, 142);
    DBEdit2 = new TDBEdit(TabSheet2);
    DBEdit2->SetName(QStringLiteral("DBEdit2"));
    DBEdit2->SetDataSource(dsUsuarios);
    DBEdit2->SetDataField(QStringLiteral("DESCONTO_MAXIMO"));
    DBEdit2->SetBounds(10, 160, 100, 24);
    label(QStringLiteral("%"), 115, 163);
    label(QStringLiteral("Fixar grupo na venda"), 140, 142);
    DBLookupComboBox2 = new TDBLookupComboBox(TabSheet2);
    DBLookupComboBox2->SetName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->SetDataSource(dsUsuarios);
    DBLookupComboBox2->SetDataField(QStringLiteral("CODIGO_GRUPO"));
    DBLookupComboBox2->SetListSource(dsGrupos);
    DBLookupComboBox2->SetKeyField(QStringLiteral("CODIGO_GRUPO"));
    DBLookupComboBox2->SetListField(QStringLiteral("GRUPO"));
    DBLookupComboBox2->SetBounds(140, 160, 220, 24);
    label(QStringLiteral("Usur permissões do usuário"), 380, 142);
    DBLookupComboBox3 = new TDBLookupComboBox(TabSheet2);
    DBLookupComboBox3->SetName(QStringLiteral("DBLookupComboBox3"));
    DBLookupComboBox3->SetDataSource(dsUsuarios);
    DBLookupComboBox3->SetDataField(QStringLiteral("CODIGO_PERMISSOES"));
    DBLookupComboBox3->SetListSource(dsPermissoes);
    DBLookupComboBox3->SetKeyField(QStringLiteral("CODIGO"));
    DBLookupComboBox3->SetListField(QStringLiteral("LOGIN"));
    DBLookupComboBox3->SetBounds(380, 160, 230, 24);
    DBEdit3 = new TDBEdit(TabSheet2);
    DBEdit3->SetName(QStringLiteral("DBEdit3"));
    DBEdit3->SetDataSource(dsUsuarios);
    DBEdit3->SetDataField(QStringLiteral("SENHATRANSFERENCIA"));
    DBEdit3->SetPasswordChar(QLatin1Char('*'));
    DBEdit3->SetVisible(false);

    auto button = [this](const QString& name, const QString& caption, int l, int t, int w) {
        return vcl::Make<TButton>(TabSheet2, name, caption, {l, t, w, 30});
    };
    suiButton5 = button(QStringLiteral("suiButton5"), QStringLiteral("Imprimir"), 10, 200, 120);
    suiButton6 = button(QStringLiteral("suiButton6"), QStringLiteral("Cadastrar digitais"), 140, 200, 150);
    suiButton7 = button(QStringLiteral("suiButton7"), QStringLiteral("Listar Digitais"), 300, 200, 150);
    suiButton8 = button(QStringLiteral("suiButton8"), QStringLiteral("Remover digital"), 460, 200, 150);
    StringGrid1 = new TStringGrid(TabSheet2);
    StringGrid1->SetName(QStringLiteral("StringGrid1"));
    StringGrid1->SetColCount(2);
    // Row 0 is the heading, so a row count of 1 means an empty list; suiButton8Click relies on
    // this.
    StringGrid1->SetRowCount(1);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetFixedCols(0);
    StringGrid1->SetCells(0, 0, QStringLiteral("Dedo"));
    StringGrid1->SetCells(1, 0, QStringLiteral("Posição"));
    StringGrid1->SetBounds(10, 240, 300, 200);
    StringGrid2 = new TStringGrid(TabSheet2);
    StringGrid2->SetName(QStringLiteral("StringGrid2"));
    StringGrid2->SetColCount(3);
    StringGrid2->SetRowCount(1);
    StringGrid2->SetVisible(false);
}

// Builds one box for each right of the tab, bound straight to its field, so a click writes to the
// record without passing the rules; the limits come from the enabling in HabilitaTodos and from
// KeepToEditorRights in Salvar. The toggle button is handed back through the reference so that
// Wire can attach its click.
void TCadUsuariosF::BuildRights(TTabSheet* sheet, TRightsTab tab, TButton*& toggle, const QString& toggleName)
{
    int i = 0;
    for (const TRight& r : Rights()) {
        if (r.Tab != tab) continue;
        auto* box = new TDBCheckBox(sheet);
        const QString column = QString::fromLatin1(r.Column);
        box->SetName(QStringLiteral("chk") + column);
        box->SetCaption(QString::fromUtf8(r.Label));
        box->ValueChecked = kSim;
        box->ValueUnchecked = kNao;
        box->SetDataSource(dsUsuarios);
        box->SetDataField(column);
        // Columns of 21 boxes, filled downwards. For i = 25, 25 / 21 = 1 gives x = 10 + 215 = 225,
        // and 25 % 21 = 4 gives y = 8 + 88 = 96. The lowest box ends at 8 + 20 * 22 + 22 = 470,
        // above the toggle button at 495.
        box->SetBounds(10 + (i / 21) * 215, 8 + (i % 21) * 22, 210, 22);
        // A hidden box does not use up a place, so no gap appears, but it stays bound and
        // registered in boxes_.
        if (r.Hidden) box->SetVisible(false);
        else ++i;
        boxes_[column] = box;
    }
    toggle = new TButton(sheet);
    toggle->SetName(toggleName);
    toggle->SetCaption(QStringLiteral("Marcar / Desmarcar Todos"));
    toggle->SetBounds(10, 495, 200, 30);
}

TDBCheckBox* TCadUsuariosF::RightBox(const QString& column) const
{
    auto it = boxes_.find(column);
    return it == boxes_.end() ? nullptr : it->second;
}

void TCadUsuariosF::Wire()
{
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    CheckBox1->OnClick = [this](TObject* s) { CheckBox1Click(s); };
    suiButton4->OnClick = [this](TObject* s) { suiButton4Click(s); };
    suiButton5->OnClick = [this](TObject* s) { suiButton5Click(s); };
    suiButton6->OnClick = [this](TObject* s) { suiButton6Click(s); };
    suiButton7->OnClick = [this](TObject* s) { suiButton7Click(s); };
    suiButton8->OnClick = [this](TObject* s) { suiButton8Click(s); };
    suiButton9->OnClick = [this](TObject* s) { suiButton9Click(s); };
    suiButton10->OnClick = [this](TObject* s) { suiButton10Click(s); };
    // Rights() must keep a SUPERVISOR row, since the result of RightBox is used here without a
    // null test.
    RightBox(QStringLiteral("SUPERVISOR"))->OnClick = [this](TObject* s) { SupervisorClick(s); };
    dsUsuarios->OnStateChange = [this](TDataSource* s) { dsUsuariosStateChange(s); };
    dsUsuarios->OnDataChange = [this](TDataSource* s, TField* f) { dsUsuariosDataChange(s, f); };
    tbUsuarios->AfterScroll = [this](TDataSet* d) { tbUsuariosAfterScroll(d); };
    tbUsuarios->AfterOpen = [this](TDataSet* d) { tbUsuariosAfterOpen(d); };
    DBLookupComboBox1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { DBLookupComboBox1KeyDown(s, k, sh); };
    // The inner handler outlives this function, so field is captured by value; a reference to the
    // parameter would dangle. Delete empties the link only while a record is being edited or
    // inserted, as a browsing table does not accept field changes.
    auto clearOnDelete = [this](TDBLookupComboBox* box, const QString& field) {
        box->OnKeyDown = [this, field](TObject*, Word& k, TShiftState) {
            if (k == VK_DELETE && (tbUsuarios->State() == dsEdit || tbUsuarios->State() == dsInsert))
                tbUsuarios->FieldByName(field)->Clear();
            if (k == VK_ESCAPE) SelectNext(ActiveControl(), false);
        };
    };
    clearOnDelete(DBLookupComboBox2, QStringLiteral("CODIGO_GRUPO"));
    clearOnDelete(DBLookupComboBox3, QStringLiteral("CODIGO_PERMISSOES"));
    DBComboBox1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_ESCAPE) SelectNext(ActiveControl(), false);
    };
    DBEdit2->OnKeyPress = [this](TObject* s, QChar& k) { DBEdit2KeyPress(s, k); };
}

// Gives the rights that count as the editor's, taken from dadosF->qryUsuarios. When that query is
// closed or empty the row is empty, and since Has reads an absent column as not granted, such an
// editor may grant nothing. The same holds for a single right whose column is not in the query:
// FindField returns null and the column is left out.
TRow TCadUsuariosF::Editor() const
{
    TRow row;
    TQuery* q = dadosF->qryUsuarios;
    if (!q->Active() || q->IsEmpty()) return row;
    row[QStringLiteral("SUPERVISOR")] = q->FieldByName(QStringLiteral("SUPERVISOR"))->AsString();
    for (const QString& c : RightColumns())
        if (TField* f = q->FindField(c)) row[c] = f->AsString();
    return row;
}

TRow TCadUsuariosF::CurrentRow() const
{
    TRow row;
    // IsEmpty can hold while the first user is being inserted, so the table counts as having no
    // row only in browse state.
    if (!tbUsuarios->Active() || (tbUsuarios->IsEmpty() && tbUsuarios->State() == dsBrowse)) return row;
    for (const QString& c : RightColumns()) row[c] = tbUsuarios->FieldByName(c)->AsString();
    // Not a right, but the toggle of Detalhamento and SwitchAdministratorOn write it, so the row
    // carries it too.
    row[QStringLiteral("SUGERIR_COMISSAO")] = tbUsuarios->FieldByName(QStringLiteral("SUGERIR_COMISSAO"))->AsString();
    return row;
}

// Needs the table in edit or insert state whenever a value differs. Columns missing from the row
// keep their field value.
void TCadUsuariosF::WriteRow(const TRow& row)
{
    // The boxes follow the fields; only a click of the user switches the administrator on.
    writing_ = true;
    // Lowers the flag on every way out, also when a field assignment throws; left up, it would
    // make SupervisorClick ignore the user from then on.
    struct TDone {
        bool& flag;
        ~TDone() { flag = false; }
    } done{writing_};
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        TField* f = tbUsuarios->FieldByName(it.key());
        // Equal values are skipped, which avoids needless change events. A null field reads as an
        // empty string, so an empty value leaves it null instead of storing ''.
        if (f->AsString() != it.value()) f->SetAsString(it.value());
    }
}

void TCadUsuariosF::OpenTables()
{
    qryFuncionarios->Close();
    qryFuncionarios->Open();
    qryGrupos->Close();
    qryGrupos->Open();
    qryDepartamentos->Close();
    qryDepartamentos->Open();
    qryPermissoes->Close();
    qryPermissoes->Open();
    tbUsuarios->Close();
    tbUsuarios->Open();
}

void TCadUsuariosF::FormShow(TObject*)
{
    // Must be set before OpenTables, because the state change on opening already reads readOnly_.
    // An editor with neither right gets no insert, edit or delete.
    readOnly_ =
        !Has(Editor(), QStringLiteral("USUARIOS_ALTERAUSUARIO")) && !Has(Editor(), QStringLiteral("SUPERVISOR"));
    OpenTables();
    suiButton4->SetEnabled(false);
    suiButton5->SetEnabled(static_cast<bool>(SenhasUsuario::BadgePrinter()));
    // Called here as well, because dsUsuariosStateChange returns early for a read-only editor and
    // would leave the controls as they were built.
    DesabilitaTodos();
    ShowRightsTabs();
    ColoreStatus();
}

void TCadUsuariosF::FormClose(TObject*, TCloseAction&)
{
    if (tbUsuarios->State() == dsEdit || tbUsuarios->State() == dsInsert) tbUsuarios->Cancel();
}

void TCadUsuariosF::tbUsuariosAfterOpen(TDataSet*)
{
    // Salvar makes no test of its own for these two: a user with no login or no password is to be
    // stopped by Post through Required.
    tbUsuarios->FieldByName(QStringLiteral("LOGIN"))->Required = true;
    tbUsuarios->FieldByName(QStringLiteral("SENHA"))->Required = true;
    // Users from before the status existed are active; an inactive user stays inactive.
    if (!CheckBox1->Checked() && tbUsuarios->IsEmpty()) {
        // Reached only when the active list opens empty, so one ATIVO user is enough to skip it.
        // The count of changed rows decides whether a second read is worthwhile.
        if (dadosF->Dados->ExecSQL(QStringLiteral("UPDATE USUARIOS SET STATUS = 'ATIVO' WHERE STATUS IS NULL")) > 0)
            tbUsuarios->Refresh();
    }
}

void TCadUsuariosF::CheckBox1Click(TObject*)
{
    if (tbUsuarios->State() != dsBrowse) return;
    tbUsuarios->SetFilter(CheckBox1->Checked() ? QStringLiteral("STATUS='INATIVO'") : QStringLiteral("STATUS='ATIVO'"));
    tbUsuarios->SetFiltered(true);
    tbUsuarios->First();
}

// Opens the fields for an edit and locks whatever could leave the record: the grid, the insert
// button and the status filter. Save and cancel are enabled by dsUsuariosStateChange, not here.
void TCadUsuariosF::HabilitaTodos()
{
    const TRow editor = Editor();
    for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(EditSenha),
                       static_cast<QWidget*>(DBComboBox1), static_cast<QWidget*>(DBLookupComboBox1),
                       static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBLookupComboBox2),
                       static_cast<QWidget*>(DBLookupComboBox3), static_cast<QWidget*>(DBEdit3)})
        w->setEnabled(true);
    DBCheckBoxComissao->SetEnabled(!tbUsuarios->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->IsNull());
    // An editor grants only the rights the editor holds.
    for (auto& [column, box] : boxes_) box->SetEnabled(MayGrant(editor, column));
    suiButton9->SetEnabled(true);
    suiButton10->SetEnabled(true);
    // Moving a dataset to another row posts the pending edit, which would bypass the checks of
    // Salvar.
    DBGrid1->SetEnabled(false);
    suiButton1->SetEnabled(false);
    CheckBox1->SetEnabled(false);
}

void TCadUsuariosF::DesabilitaTodos()
{
    for (QWidget* w :
         {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(EditSenha), static_cast<QWidget*>(DBComboBox1),
          static_cast<QWidget*>(DBLookupComboBox1), static_cast<QWidget*>(DBEdit2),
          static_cast<QWidget*>(DBLookupComboBox2), static_cast<QWidget*>(DBLookupComboBox3),
          static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(DBCheckBoxComissao)})
        w->setEnabled(false);
    for (auto& [column, box] : boxes_) box->SetEnabled(false);
    suiButton9->SetEnabled(false);
    suiButton10->SetEnabled(false);
    DBGrid1->SetEnabled(true);
    CheckBox1->SetEnabled(true);
    suiButton1->SetEnabled(!readOnly_);
    const bool any = !tbUsuarios->IsEmpty();
    suiButton2->SetEnabled(!readOnly_ && any);
    suiButton3->SetEnabled(!readOnly_ && any);
}

void TCadUsuariosF::dsUsuariosStateChange(TDataSource*)
{
    if (readOnly_ || !tbUsuarios->Active()) return;
    if (tbUsuarios->State() == dsEdit || tbUsuarios->State() == dsInsert) {
        suiButton2->SetCaption(QStringLiteral("&Salvar"));
        suiButton3->SetCaption(QStringLiteral("&Cancelar"));
        HabilitaTodos();
        // DesabilitaTodos may have switched these two off for an empty list, so the first insert
        // must switch them on again.
        suiButton2->SetEnabled(true);
        suiButton3->SetEnabled(true);
    } else {
        suiButton2->SetCaption(QStringLiteral("&Alterar"));
        suiButton3->SetCaption(QStringLiteral("&Excluir"));
        DesabilitaTodos();
    }
    ShowRightsTabs();
    ColoreStatus();
}

void TCadUsuariosF::dsUsuariosDataChange(TDataSource*, TField* field)
{
    // A null field stands for a change of the whole record; tbUsuariosAfterScroll refreshes the
    // page in that case.
    if (!field) return;
    if (field->FieldName() == QLatin1String("CODIGO_PERMISSOES")) ShowRightsTabs();
    if (field->FieldName() == QLatin1String("STATUS")) ColoreStatus();
    if (field->FieldName() == QLatin1String("COD_FUNCIONARIO") && tbUsuarios->State() != dsBrowse)
        DBCheckBoxComissao->SetEnabled(!field->IsNull());
}

void TCadUsuariosF::tbUsuariosAfterScroll(TDataSet*)
{
    StringGrid1->SetRowCount(1);
    // A password typed for one user must not be saved with the next.
    EditSenha->Clear();
    ShowRightsTabs();
    ColoreStatus();
    if (tbUsuarios->State() == dsBrowse && !tbUsuarios->IsEmpty()) {
        try {
            ListaDigitais();
        } catch (...) {
            // No fingerprint file or reader: the lists stay as they were.
        }
    }
}

void TCadUsuariosF::ShowRightsTabs()
{
    // A null or 0 code means that the user has rights of its own. With a code above 0 they come
    // from another user, so both tabs are hidden, while the user's own values stay in the record.
    const bool borrowed =
        tbUsuarios->Active() && tbUsuarios->FieldByName(QStringLiteral("CODIGO_PERMISSOES"))->AsInteger() > 0;
    TabSheet3->SetTabVisible(!borrowed);
    TabSheet4->SetTabVisible(!borrowed);
}

void TCadUsuariosF::ColoreStatus()
{
    const QString status =
        tbUsuarios->Active() ? tbUsuarios->FieldByName(QStringLiteral("STATUS"))->AsString() : QString();
    const bool browsing = tbUsuarios->State() == dsBrowse;
    if (status == QLatin1String("ATIVO")) {
        DBComboBox1->SetColor(clLime);
        DBComboBox1->Font().SetColor(clWindowText);
    } else if (status == QLatin1String("INATIVO")) {
        DBComboBox1->SetColor(browsing ? kLightRed : clRed);
        DBComboBox1->Font().SetColor(clWhite);
    } else {
        DBComboBox1->SetColor(clWindow);
        DBComboBox1->Font().SetColor(clWindowText);
    }
}

void TCadUsuariosF::suiButton1Click(TObject*)
{
    if (readOnly_) return;
    tbUsuarios->Append();
    if (tbUsuarios->State() == dsBrowse) tbUsuarios->Append();
    if (tbUsuarios->State() == dsBrowse) return;
    // Emptied so that KeepToEditorRights turns each right the editor may not grant into 'N'
    // instead of restoring the value of a user edited earlier.
    before_.clear();
    tbUsuarios->FieldByName(QStringLiteral("STATUS"))->SetAsString(QStringLiteral("ATIVO"));
    TQuery* gen = dadosF->qryAutoUsuarios;
    gen->Close();
    gen->Open();
    // A null NOVOID reads as 0, which is replaced by 1, so the first user gets code 1. The query
    // is closed and reopened on each insert to get a current value.
    int code = gen->FieldByName(QStringLiteral("NOVOID"))->AsInteger();
    gen->Close();
    if (code == 0) code = 1;
    tbUsuarios->FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(code);
    tbUsuarios->FieldByName(QStringLiteral("DESCONTO_MAXIMO"))->SetAsFloat(0);
    tbUsuarios->FieldByName(QStringLiteral("SUGERIR_COMISSAO"))->SetAsString(kSim);
    // Starts empty, so just the defaults and the refused rights are written. For an editor without
    // PAGAR, the default 'S' is turned into 'N' before it reaches the field.
    TRow row;
    ApplyNewDefaults(row);
    KeepToEditorRights(Editor(), before_, row);
    WriteRow(row);
    EditSenha->Clear();
    if (PageControl2->ActivePage() == TabSheet2) DBEdit1->SetFocus();
}

void TCadUsuariosF::suiButton2Click(TObject*)
{
    if (readOnly_) return;
    if (tbUsuarios->State() == dsBrowse) {
        if (tbUsuarios->IsEmpty()) return;
        if (!MayEditUser(Editor(), CurrentRow())) {
            ShowMessage(QStringLiteral("Somente um administrador pode alterar outro administrador!"));
            return;
        }
        // Taken before Edit and before a box can change: this is the stored state that
        // KeepToEditorRights restores from.
        before_ = CurrentRow();
        tbUsuarios->Edit();
        EditSenha->Clear();
        return;
    }
    Salvar();
}

// Returns false only when the borrowed rights are refused; the record then stays in edit state
// with what was typed. A failing Post leaves by exception instead.
bool TCadUsuariosF::Salvar()
{
    suiButton2->SetEnabled(false);
    // Enables the button on every way out, so an early return or an exception still allows another
    // try.
    struct TReenable {
        TButton* b;
        ~TReenable() { b->SetEnabled(true); }
    } reenable{suiButton2};
    // The rights are limited here again, although the boxes were locked and the toggles filtered,
    // because this is the last check before the record is stored. ApplyAdministratorRule follows
    // further down, as it must judge the row with the restored values in it.
    const TRow editor = Editor();
    TRow row = CurrentRow();
    KeepToEditorRights(editor, before_, row);
    const int lender = tbUsuarios->FieldByName(QStringLiteral("CODIGO_PERMISSOES"))->AsInteger();
    if (lender > 0 && !Has(editor, QStringLiteral("SUPERVISOR"))) {
        TQuery q(dadosF->Dados);
        q.SQL.Add(QStringLiteral("select * from usuarios where usuarios.codigo=:pCodigo"));
        q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(lender);
        q.Open();
        TRow lenderRow;
        if (!q.IsEmpty())
            for (const QString& c : RightColumns()) lenderRow[c] = q.FieldByName(c)->AsString();
        // The missing lender is tested here because MayBorrowFrom accepts an empty row.
        if (q.IsEmpty() || !MayBorrowFrom(editor, lenderRow)) {
            ShowMessage(QStringLiteral("Você não possui todas as permissões deste usuário!"));
            return false;
        }
    }
    ApplyAdministratorRule(row);
    WriteRow(row);
    const QString typed = EditSenha->Text();
    if (!typed.isEmpty()) {
        tbUsuarios->FieldByName(QStringLiteral("SENHA"))->SetAsString(dbsecurity::HashPassword(typed));
        // When KeypadHashFor gives nothing for this password, the field is cleared, so that the
        // keypad hash of the old password does not remain beside the new one.
        const QString keypad = SenhasUsuario::KeypadHashFor(typed);
        if (keypad.isEmpty()) tbUsuarios->FieldByName(QStringLiteral("SENHA_TECLADO"))->Clear();
        else tbUsuarios->FieldByName(QStringLiteral("SENHA_TECLADO"))->SetAsString(keypad);
    }
    // The transfer password is a password too: kept only as its hash.
    if (TField* transfer = tbUsuarios->FieldByName(QStringLiteral("SENHATRANSFERENCIA"));
        !transfer->AsString().isEmpty() && !dbsecurity::IsPasswordHash(transfer->AsString()))
        transfer->SetAsString(dbsecurity::HashPassword(transfer->AsString()));
    // Read before Post: afterwards the state is dsBrowse, and a user who left the filter may no
    // longer be the current row.
    const bool inserting = tbUsuarios->State() == dsInsert;
    const int code = tbUsuarios->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
    const QString status = tbUsuarios->FieldByName(QStringLiteral("STATUS"))->AsString();
    tbUsuarios->Post();
    // A user whose status left the list's filter leaves the list.
    if (status != (CheckBox1->Checked() ? QStringLiteral("INATIVO") : QStringLiteral("ATIVO"))) tbUsuarios->Refresh();
    EditSenha->Clear();
    before_.clear();
    // Called after Post, so a save that fails there records nothing for the replica. The operation
    // is 'I' for a new user and 'U' for a changed one.
    DadosReplica::GravaReplica(*dadosF, QStringLiteral("USUARIOS"),
                               inserting ? QStringLiteral("I") : QStringLiteral("U"), code, QStringLiteral("CODIGO"));
    DBGrid1->SetFocus();
    ColoreStatus();
    return true;
}

void TCadUsuariosF::suiButton3Click(TObject*)
{
    if (readOnly_) return;
    if (tbUsuarios->State() != dsBrowse) {
        tbUsuarios->Cancel();
        EditSenha->Clear();
        before_.clear();
        return;
    }
    if (tbUsuarios->IsEmpty()) return;
    if (!MayEditUser(Editor(), CurrentRow())) {
        ShowMessage(QStringLiteral("Somente um administrador pode excluir outro administrador!"));
        return;
    }
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, mbYesNo) != mrYes) return;
    // Read before Delete, which moves the table to another row; GravaReplica needs the code of the
    // deleted one.
    const int code = tbUsuarios->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
    tbUsuarios->Delete();
    DadosReplica::GravaReplica(*dadosF, QStringLiteral("USUARIOS"), QStringLiteral("D"), code,
                               QStringLiteral("CODIGO"));
}

void TCadUsuariosF::SupervisorClick(TObject*)
{
    // Three cases end here: WriteRow moving the box, a table that is not being edited, and the box
    // being unticked. Unticking therefore takes away SUPERVISOR alone and leaves the other rights.
    if (writing_ || tbUsuarios->State() == dsBrowse || !RightBox(QStringLiteral("SUPERVISOR"))->Checked()) return;
    if (!MayGrant(Editor(), QStringLiteral("SUPERVISOR"))) return;
    TRow row = CurrentRow();
    SwitchAdministratorOn(row);
    KeepToEditorRights(Editor(), before_, row);
    WriteRow(row);
}

void TCadUsuariosF::suiButton9Click(TObject*)
{
    // The toggle works on the whole row and KeepToEditorRights then reverts the refused columns,
    // so an editor without PAGAR sees that box return to its value in before_.
    if (tbUsuarios->State() == dsBrowse) return;
    TRow row = CurrentRow();
    ToggleDetalhamento(row);
    KeepToEditorRights(Editor(), before_, row);
    WriteRow(row);
}

void TCadUsuariosF::suiButton10Click(TObject*)
{
    if (tbUsuarios->State() == dsBrowse) return;
    TRow row = CurrentRow();
    ToggleClube(row);
    KeepToEditorRights(Editor(), before_, row);
    WriteRow(row);
}

void TCadUsuariosF::suiButton4Click(TObject*)
{
    if (!principalF || !PrincipalScreens::Open(QStringLiteral("TCadFuncionariosF"), *principalF)) return;
    qryFuncionarios->Close();
    qryFuncionarios->Open();
}

// The badge carries a fresh code, never the password; issuing it retires the previous badge.
void TCadUsuariosF::suiButton5Click(TObject*)
{
    if (!SenhasUsuario::BadgePrinter() || !tbUsuarios->Active() || tbUsuarios->IsEmpty() ||
        tbUsuarios->State() != dsBrowse)
        return;
    if (MessageDlg(QStringLiteral("Um novo crachá será emitido e o anterior deixará de valer. Continuar?"),
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    suiButton5->SetEnabled(false);
    const QString code =
        SenhasUsuario::IssueBadgeCode(*dadosF->Dados, tbUsuarios->FieldByName(QStringLiteral("CODIGO"))->AsInteger());
    SenhasUsuario::BadgePrinter()(code, tbUsuarios->FieldByName(QStringLiteral("LOGIN"))->AsString());
    suiButton5->SetEnabled(true);
}

void TCadUsuariosF::DBLookupComboBox1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_DELETE && tbUsuarios->State() != dsBrowse) {
        // SUGERIR_COMISSAO is cleared along with the employee, and the box is locked to match the
        // rule in HabilitaTodos that it needs one.
        tbUsuarios->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->Clear();
        tbUsuarios->FieldByName(QStringLiteral("SUGERIR_COMISSAO"))->Clear();
        DBCheckBoxComissao->SetEnabled(false);
    }
    if (Key == VK_ESCAPE) SelectNext(ActiveControl(), false);
}

void TCadUsuariosF::DBEdit2KeyPress(TObject*, QChar& Key)
{
    // 8 is backspace. Any other key that is no digit is replaced by a null character, which
    // swallows it, so the discount is typed as a whole number.
    if (!Key.isDigit() && Key != QChar(8)) Key = QChar(0);
}

// ---- Fingerprints --------------------------------------------------------------------------

QString TCadUsuariosF::FingerprintFile(const QString& name) const
{
    // The configuration is read on each call, so a changed server setting is picked up without a
    // restart. Folder and name are joined as they are, with no separator added between them.
    const DadosRules::TServerName server = DadosRules::ParseServerName(dadosF->ReadConfigLines());
    const QString folder = DadosRules::FingerprintFolder(server.RawValue);
    return win::MapPath(folder + name);
}

// Fills StringGrid2 with everyone's fingerprints and StringGrid1 with those of the current user.
// The index is loaded just to see that it can be read; the rows come from the text file that
// SaveFingerprints writes with it. The button and scroll handlers catch whatever this throws, so a
// machine without a reader can still browse users.
void TCadUsuariosF::ListaDigitais()
{
    devices::TNBioBSP bio;
    bio.IndexSearch.LoadDBFromFile(FingerprintFile(QStringLiteral("digital.ISDB")));
    // Returns before the grids are cleared, so a failed load keeps the old lists.
    if (bio.IndexSearch.ErrorCode != devices::bioNone) return;
    StringGrid1->SetRowCount(1);
    StringGrid2->SetRowCount(1);
    QFile fid(FingerprintFile(QStringLiteral("digital.FID")));
    if (!fid.open(QIODevice::ReadOnly)) return;
    const int user = tbUsuarios->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
    while (!fid.atEnd()) {
        // trimmed drops the line end. A line of 12, 2 and 1 separated by tabs is user 12, finger
        // 2, sample 1; with user 12 current, StringGrid1 gets a row with 2 and 1. A line without
        // exactly three parts is skipped.
        const QStringList f = QString::fromUtf8(fid.readLine()).trimmed().split(QLatin1Char('\t'));
        if (f.size() != 3) continue;
        const int all = StringGrid2->RowCount();
        StringGrid2->SetRowCount(all + 1);
        for (int c = 0; c < 3; ++c) StringGrid2->SetCells(c, all, f[c]);
        if (f[0].toInt() != user) continue;
        const int mine = StringGrid1->RowCount();
        StringGrid1->SetRowCount(mine + 1);
        StringGrid1->SetCells(0, mine, f[1]);
        StringGrid1->SetCells(1, mine, f[2]);
    }
}

void TCadUsuariosF::suiButton7Click(TObject*)
{
    try {
        ListaDigitais();
    } catch (...) {
        // No fingerprint file or reader: the lists stay as they were.
    }
}

// p must point to a devices::TNBioBSP whose index holds the complete set, since both files are
// overwritten from it. The static_cast does not check this.
void TCadUsuariosF::SaveFingerprints(void* p)
{
    auto& bio = *static_cast<devices::TNBioBSP*>(p);
    const QString isdb = FingerprintFile(QStringLiteral("digital.ISDB"));
    // Both files of the index are readable and writable by their owner only.
    bio.IndexSearch.SaveDBToFile(isdb);
    QByteArray lines;
    StringGrid2->SetRowCount(1);
    // The text file is rebuilt from the index, not from the grids, so the two files list the same
    // fingerprints. Tabs and field order must match what ListaDigitais splits.
    for (const devices::TFingerprintEntry& e : bio.IndexSearch.Entries()) {
        lines += QByteArray::number(e.UserID) + '\t' + QByteArray::number(e.FingerID) + '\t' +
                 QByteArray::number(e.SampleNumber) + "\r\n";
    }
    devices::WriteOwnerOnlyFile(FingerprintFile(QStringLiteral("digital.FID")), lines);
    ListaDigitais();
}

void TCadUsuariosF::suiButton6Click(TObject*)
{
    // The CODIGO of a new user is not stored yet, and a cancelled insert would leave fingerprints
    // belonging to nobody.
    if (tbUsuarios->State() == dsInsert) {
        ShowMessage(QStringLiteral("Favor salvar o usuário primeiro!"));
        return;
    }
    if (tbUsuarios->IsEmpty()) return;
    try {
        ListaDigitais();
    } catch (...) {
        // No fingerprint file or reader: the lists stay as they were.
    }
    devices::TNBioBSP bio;
    // The existing index is loaded first, so AddFIR adds to it and SaveFingerprints writes old and
    // new entries together.
    bio.IndexSearch.LoadDBFromFile(FingerprintFile(QStringLiteral("digital.ISDB")));
    bio.Device.Open(255);
    if (bio.Device.ErrorCode != devices::bioNone) {
        ShowMessage(QStringLiteral("Erro ao conectar ao leitor !"));
        return;
    }
    bio.Extraction.Enroll();
    // Closed before the result is examined, so the reader is released on failure too.
    bio.Device.Close(255);
    if (bio.Extraction.ErrorCode != devices::bioNone) {
        ShowMessage(QStringLiteral("Falha na Leitura!"));
        return;
    }
    const int user = tbUsuarios->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
    bio.IndexSearch.AddFIR(bio.Extraction.TextEncodeFIR, user);
    if (bio.IndexSearch.ErrorCode != devices::bioNone) {
        ShowMessage(QStringLiteral("Falha na comunicação!"));
        return;
    }
    SaveFingerprints(&bio);
}

void TCadUsuariosF::suiButton8Click(TObject*)
{
    const int row = StringGrid1->Row();
    if (row < 1 || row >= StringGrid1->RowCount()) return;
    const int user = tbUsuarios->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
    // Finger and sample come from the selected line; together with the user they name one entry of
    // the index. For a row with 2 and 1 under user 12, RemoveData gets 12, 2, 1.
    const int finger = StringGrid1->Cells(0, row).toInt();
    const int sample = StringGrid1->Cells(1, row).toInt();
    devices::TNBioBSP bio;
    bio.IndexSearch.LoadDBFromFile(FingerprintFile(QStringLiteral("digital.ISDB")));
    bio.IndexSearch.RemoveData(user, finger, sample);
    if (bio.IndexSearch.ErrorCode != devices::bioNone) {
        ShowMessage(QStringLiteral("Falha ao remover!"));
        return;
    }
    SaveFingerprints(&bio);
    ShowMessage(QStringLiteral("Removido com sucesso!"));
}

namespace cadUsuariosU {
void RegisterScreen()
{
    // The form lives on the stack for the length of ShowModal, so each opening starts with new
    // datasets, and its destructor resets CadUsuariosF.
    PrincipalScreens::Register(QStringLiteral("TCadUsuariosF"), [](TprincipalF&) {
        TCadUsuariosF form;
        form.ShowModal();
    });
}
} // namespace cadUsuariosU
