/*
 * Runs the entry form for one cash movement: an entry, an exit, a Sangria, a Fundos or the change
 * of a stored row, with an optional purchase paid from the cash. FormShow picks the kind, loads
 * the lists, lets inicia fill the fields, takes the baseline for unsaved typing and applies the
 * layout last. suiButton1Click collects the screen into a TMovement, calls Save and, once that
 * succeeds, offers the receipt and then resets or closes the form. loading_ mutes several handlers
 * while code writes the controls, and amountInDebit_ tells the side of the single amount box.
 */
#include "finance/cadMovCaixaU.h"

#include "catalog/cadBuscaProdutoU.h"
#include "catalog/cadDepartamentoU.h"
#include "core/DadosU.h"
#include "core/controls/UCalculadora.h"
#include "core/principalU.h"
#include "finance/cadSetoresU.h"
#include "finance/cash/CaixaRules.h"
#include "platform/data/DBTables.h"
#include "platform/print/Printers.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"

#include <cmath>

using namespace MovCaixaRules;
using rtl::Currency;

namespace {

const QString kMovMoney = QStringLiteral("###,###,##0.00");
// The 9 makes the first digit of the hour optional, the zeros require theirs, and the 1 keeps
// slashes and colons in Text(), so Date() can parse it.
const QString kMovDateMask = QStringLiteral("!99/99/0000 90:00:00;1;_");

// Reads a quantity with a decimal comma: dots are dropped as thousands separators, so "1.234,50"
// is parsed as "1234,50". Text that does not parse gives 0.
double MovReadQuantity(const QString& text)
{
    double v = 0;
    QString t = text.trimmed();
    t.remove(QLatin1Char('.'));
    return rtl::TryStrToFloat(t, v) ? v : 0;
}

} // namespace

TcadMovCaixaF::TcadMovCaixaF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    // A negative Produto means that no product is chosen; suiButton9Click refuses a line on that
    // sign.
    product_.Produto = -1;
    Build();
    DoCreate();
}

TcadMovCaixaF::~TcadMovCaixaF() = default;

// Creates the controls and wires the events without reading any data; lists and values come with
// FormShow.
void TcadMovCaixaF::Build()
{
    setObjectName(QStringLiteral("cadMovCaixaF"));
    SetCaption(QStringLiteral("Movimentação de Caixa"));
    SetClientSize(620, windowHeight_);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    const vcl::TLabels label(this, 18, 120);
    auto edit = [this](const QString& name, int left, int top, int width) {
        return vcl::Make<TEdit>(this, name, {left, top, width, 24});
    };
    auto combo = [this](const QString& name, int left, int top, int width) {
        auto* c = new TComboBox(this);
        c->SetName(name);
        c->SetStyle(csDropDownList);
        c->SetBounds(left, top, width, 24);
        return c;
    };
    auto button = [this](const QString& name, const QString& caption, int left, int top, int width = 50) {
        return vcl::Make<TButton>(this, name, caption, {left, top, width, 24});
    };

    label(QStringLiteral("Data*"), 10, 8);
    suiDBEdit1 = new TMaskEdit(this);
    suiDBEdit1->SetName(QStringLiteral("suiDBEdit1"));
    suiDBEdit1->SetEditMask(kMovDateMask);
    suiDBEdit1->SetBounds(10, 26, 150, 24);
    label(QStringLiteral("Doc"), 170, 8);
    suiDBEdit2 = edit(QStringLiteral("suiDBEdit2"), 170, 26, 100);
    suiDBEdit2->SetMaxLength(20);
    // Kept as a member, like the amount, form and supplier labels, because later code hides,
    // rewords or recolours it.
    lblES = label(QStringLiteral("E/S"), 280, 8, 40);
    suiComboBox1 = combo(QStringLiteral("suiComboBox1"), 280, 26, 50);
    suiComboBox1->Items().Add(QStringLiteral("E"));
    suiComboBox1->Items().Add(QStringLiteral("S"));
    suiCheckBox1 = new TCheckBox(this);
    suiCheckBox1->SetName(QStringLiteral("suiCheckBox1"));
    suiCheckBox1->SetCaption(QStringLiteral("&Não lançar no caixa"));
    suiCheckBox1->SetBounds(350, 28, 200, 20);

    label(QStringLiteral("Descrição*"), 10, 54);
    suiDBEdit3 = edit(QStringLiteral("suiDBEdit3"), 10, 72, 400);
    suiDBEdit3->SetMaxLength(122);
    suiDBEdit3->SetCharCase(ecUpperCase);
    lblValor = label(QStringLiteral("Valor*"), 420, 54);
    suiDBEdit4 = edit(QStringLiteral("suiDBEdit4"), 420, 72, 190);
    lblForma = label(QStringLiteral("Forma de Retirada*"), 10, 100, 200);
    cbForma = combo(QStringLiteral("cbForma"), 10, 118, 190);

    label(QStringLiteral("Usuário"), 210, 100);
    cbUsuario = combo(QStringLiteral("cbUsuario"), 210, 118, 190);
    label(QStringLiteral("Caixa"), 410, 100);
    cbCaixa = combo(QStringLiteral("cbCaixa"), 410, 118, 200);

    label(QStringLiteral("Grupo*"), 10, 146);
    cbGrupo = combo(QStringLiteral("cbGrupo"), 10, 164, 240);
    suiButton13 = button(QStringLiteral("suiButton13"), QStringLiteral("Novo"), 255, 164);
    label(QStringLiteral("Departamento"), 315, 146);
    cbDepartamento = combo(QStringLiteral("cbDepartamento"), 315, 164, 240);
    suiButton19 = button(QStringLiteral("suiButton19"), QStringLiteral("Novo"), 560, 164);

    lblFornecedor = label(QStringLiteral("Fornecedor"), 10, 192);
    suiDBLookupComboBox2 = combo(QStringLiteral("suiDBLookupComboBox2"), 10, 210, 240);
    suiButton2 = button(QStringLiteral("suiButton2"), QStringLiteral("Novo"), 255, 210);
    label(QStringLiteral("Vale Funcionário"), 315, 192);
    suiDBLookupComboBox4 = combo(QStringLiteral("suiDBLookupComboBox4"), 315, 210, 240);
    suiButton3 = button(QStringLiteral("suiButton3"), QStringLiteral("Novo"), 560, 210);

    suiCheckBox2 = new TCheckBox(this);
    suiCheckBox2->SetName(QStringLiteral("suiCheckBox2"));
    suiCheckBox2->SetCaption(QStringLiteral("Não lançar no &contas a pagar"));
    suiCheckBox2->SetBounds(10, 244, 240, 20);
    suiCheckBox3 = new TCheckBox(this);
    suiCheckBox3->SetName(QStringLiteral("suiCheckBox3"));
    suiCheckBox3->SetCaption(QStringLiteral("Lançar &Produtos"));
    suiCheckBox3->SetBounds(260, 244, 160, 20);
    suiButton1 = button(QStringLiteral("suiButton1"), QStringLiteral("F4 - Salvar"), 470, 280, 140);
    suiButton1->SetHeight(36);

    // The purchase paid from the cash.
    pnlProdutos = new TPanel(this);
    pnlProdutos->SetName(QStringLiteral("pnlProdutos"));
    pnlProdutos->SetBounds(10, 320, 600, 170);
    // Hidden until OpenPurchase grows the window; at the normal height the panel lies almost
    // wholly below the visible area.
    pnlProdutos->SetVisible(false);
    auto panelLabel = [this](const QString& caption, int left) {
        auto* l = new TLabel(pnlProdutos);
        l->SetCaption(caption);
        l->SetBounds(left, 4, 120, 18);
    };
    auto panelEdit = [this](const QString& name, int left, int width) {
        auto* e = new TEdit(pnlProdutos);
        e->SetName(name);
        e->SetBounds(left, 22, width, 24);
        return e;
    };
    panelLabel(QStringLiteral("Produto"), 4);
    FlatEdit29 = panelEdit(QStringLiteral("FlatEdit29"), 4, 250);
    panelLabel(QStringLiteral("Qtde"), 258);
    FlatEdit24 = panelEdit(QStringLiteral("FlatEdit24"), 258, 70);
    panelLabel(QStringLiteral("Unitário"), 332);
    FlatEdit1 = panelEdit(QStringLiteral("FlatEdit1"), 332, 90);
    panelLabel(QStringLiteral("Total"), 426);
    FlatEdit2 = panelEdit(QStringLiteral("FlatEdit2"), 426, 90);
    suiButton9 = new TButton(pnlProdutos);
    suiButton9->SetName(QStringLiteral("suiButton9"));
    suiButton9->SetCaption(QStringLiteral("OK"));
    suiButton9->SetBounds(522, 22, 70, 24);
    suiDBGrid4 = new TStringGrid(pnlProdutos);
    suiDBGrid4->SetName(QStringLiteral("suiDBGrid4"));
    suiDBGrid4->SetBounds(4, 52, 588, 112);
    suiDBGrid4->SetColCount(4);
    suiDBGrid4->SetFixedRows(1);
    // Row 0 holds the titles, so an empty purchase has one row and line i sits in row i + 1.
    suiDBGrid4->SetRowCount(1);
    const QStringList titles{QStringLiteral("Produto"), QStringLiteral("Qtde"), QStringLiteral("Unitário"),
                             QStringLiteral("Total")};
    for (int c = 0; c < titles.size(); ++c) suiDBGrid4->SetCells(c, 0, titles[c]);
    suiDBGrid4->SetColWidths(0, 300);
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->Add(QStringLiteral("Remover"))->OnClick = [this](TObject* s) { Remover1Click(s); };
    suiDBGrid4->SetPopupMenu(PopupMenu1);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnCloseQuery = [this](TObject* s, bool& canClose) { FormCloseQuery(s, canClose); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiComboBox1->OnChange = [this](TObject* s) { suiComboBox1Change(s); };
    suiDBEdit1->OnEnter = [this](TObject* s) { suiDBEdit1Enter(s); };
    suiDBEdit1->OnExit = [this](TObject* s) { suiDBEdit1Exit(s); };
    // The date box handles Enter and Esc itself; suiDBEdit1Enter sets KeepEnterKey for as long as
    // it has the focus.
    suiDBEdit1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_ESCAPE) {
            k = 0;
            Close();
        } else if (k == VK_RETURN) {
            k = 0;
            suiDBEdit2->SetFocus();
        }
    };
    suiCheckBox3->OnClick = [this](TObject* s) { suiCheckBox3Click(s); };
    // group_ changes only on a valid choice. Saving uses group_ and not the box, so a list rebuilt
    // without the current group does not lose it.
    cbGrupo->OnChange = [this](TObject*) {
        const int i = cbGrupo->ItemIndex();
        if (i >= 0 && i < groupCodes_.size()) group_ = groupCodes_[i];
    };
    suiDBLookupComboBox2->OnChange = [this](TObject*) { SupplierEmployeeExclusive(); };
    suiDBLookupComboBox4->OnChange = [this](TObject*) { SupplierEmployeeExclusive(); };
    // Builds the key handler shared by the supplier and employee boxes. Delete empties the box and
    // frees the other one; Esc goes back, from the employee to the supplier if that box can be
    // used, otherwise to the department. box and employee are captured by value because the
    // returned handler outlives this call.
    auto clearOrBack = [this](TComboBox* box, bool employee) {
        return [this, box, employee](TObject*, Word& k, TShiftState) {
            if (k == VK_DELETE) {
                k = 0;
                box->SetItemIndex(-1);
                SupplierEmployeeExclusive();
            } else if (k == VK_ESCAPE) {
                k = 0;
                if (employee && suiDBLookupComboBox2->Enabled() && suiDBLookupComboBox2->Visible())
                    suiDBLookupComboBox2->SetFocus();
                else cbDepartamento->SetFocus();
            }
        };
    };
    suiDBLookupComboBox2->OnKeyDown = clearOrBack(suiDBLookupComboBox2, false);
    suiDBLookupComboBox4->OnKeyDown = clearOrBack(suiDBLookupComboBox4, true);
    suiButton13->OnClick = [this](TObject*) { OpenRegister(0); };
    suiButton19->OnClick = [this](TObject*) { OpenRegister(1); };
    suiButton2->OnClick = [this](TObject*) { OpenRegister(2); };
    suiButton3->OnClick = [this](TObject*) { OpenRegister(3); };
    FlatEdit29->OnChange = [this](TObject* s) { FlatEdit29Change(s); };
    FlatEdit29->OnClick = [this](TObject*) { FlatEdit29->SelectAll(); };
    // Leaving the quantity or the unit price recomputes the total: 2,50 times 4,00 writes 10,00.
    auto lineTotal = [this](TObject*) {
        FlatEdit2->SetText(rtl::FormatCurr(kMovMoney, Currency(MovReadQuantity(FlatEdit24->Text()) *
                                                               CaixaRules::TypedAmount(FlatEdit1->Text()).ToDouble())));
    };
    FlatEdit24->OnExit = lineTotal;
    FlatEdit1->OnExit = lineTotal;
    // The way back: a typed total gives the unit price. A total of 10,00 for 3 units shows 3,33
    // and itself stays 10,00, which is the figure the line keeps. A quantity of 0 leaves the unit
    // price alone and avoids the division.
    FlatEdit2->OnExit = [this](TObject*) {
        const double q = MovReadQuantity(FlatEdit24->Text());
        if (q != 0)
            FlatEdit1->SetText(
                rtl::FormatCurr(kMovMoney, Currency(CaixaRules::TypedAmount(FlatEdit2->Text()).ToDouble() / q)));
    };
    suiButton9->OnClick = [this](TObject* s) { suiButton9Click(s); };
    suiDBGrid4->OnKeyDown = [this](TObject* s, Word& k, TShiftState) {
        if (k == VK_DELETE) {
            k = 0;
            Remover1Click(s);
        }
    };
}

rtl::TDateTime TcadMovCaixaF::Now() const { return Clock ? Clock() : rtl::Now(); }

// Moves qryEmpresa to the company's row before reading. No data module, no row or no such column
// all give an empty text, so a comparison with "S" then counts as not set.
QString TcadMovCaixaF::CompanyText(const char* column) const
{
    if (!dadosF) return QString();
    dadosF->PositionEmpresa();
    TField* f = dadosF->qryEmpresa->IsEmpty() ? nullptr : dadosF->qryEmpresa->FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

// Reads the row on which qryECF already stands and does not move it. A missing station or column
// gives an empty text, which toInt() turns into 0.
QString TcadMovCaixaF::StationText(const char* column) const
{
    if (!dadosF || !dadosF->qryECF->Active() || dadosF->qryECF->IsEmpty()) return QString();
    TField* f = dadosF->qryECF->FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

std::optional<int> TcadMovCaixaF::ChosenUser() const
{
    // Index 0 is the blank line added by FillUsers, so both it and -1 mean that no user is chosen.
    const int i = cbUsuario->ItemIndex();
    if (i <= 0 || i >= userCodes_.size()) return std::nullopt;
    return userCodes_[i];
}

std::optional<int> TcadMovCaixaF::ChosenStation() const
{
    // As with the user, the first position is blank: stationCodes_ {0, 5, 9} with index 1 gives 5.
    const int i = cbCaixa->ItemIndex();
    if (i <= 0 || i >= stationCodes_.size()) return std::nullopt;
    return stationCodes_[i];
}

// ---- Lists -------------------------------------------------------------------------------------

namespace {

// f sees the query on the current row and must copy what it needs before the next step. The
// queries used here return the code first and the text second.
template <typename F> void MovEachRow(TDatabase* db, const QString& sql, F&& f)
{
    TQuery q(db);
    q.SQL.Add(sql);
    q.Open();
    for (; !q.Eof(); q.Next()) f(q);
}

} // namespace

// Loads the lists that do not depend on the row being shown. Groups and users are left to inicia,
// since the groups to offer depend on the row's own group.
void TcadMovCaixaF::LoadLists()
{
    suiDBLookupComboBox4->Items().Clear();
    employeeCodes_.clear();
    MovEachRow(db_,
               QStringLiteral("select funcionario.cod_funcionario,funcionario.nm_funcionario from funcionario "
                              "where funcionario.func_status='ATIVO' order by 2"),
               [this](TQuery& q) {
                   employeeCodes_ << q.Fields(0)->AsInteger();
                   suiDBLookupComboBox4->Items().Add(q.Fields(1)->AsString());
               });
    cbCaixa->Items().Clear();
    // The code 0 pairs with the blank line added next; every later station is appended to box and
    // list together, which keeps their indexes equal.
    stationCodes_ = {0};
    cbCaixa->Items().Add(QString());
    MovEachRow(db_, QStringLiteral("select ecf_codigo,cad_ecf.ecf_descricao,ecf_nrcaixa from cad_ecf order by 2"),
               [this](TQuery& q) {
                   stationCodes_ << q.Fields(0)->AsInteger();
                   cbCaixa->Items().Add(q.Fields(1)->AsString());
               });
    FillDepartments();
    FillSuppliers();
}

// Three lists run in parallel: the box, the codes and the logins. The login is kept because the
// movement carries it beside the code.
void TcadMovCaixaF::FillUsers()
{
    cbUsuario->Items().Clear();
    userCodes_ = {0};
    userLogins_ = {QString()};
    cbUsuario->Items().Add(QString());
    MovEachRow(db_, QStringLiteral("select codigo,login from usuarios order by 2"), [this](TQuery& q) {
        userCodes_ << q.Fields(0)->AsInteger();
        userLogins_ << q.Fields(1)->AsString();
        cbUsuario->Items().Add(q.Fields(1)->AsString());
    });
}

// Depends on kind_, which therefore has to be set before LoadLists runs.
void TcadMovCaixaF::FillSuppliers()
{
    suiDBLookupComboBox2->Items().Clear();
    supplierCodes_.clear();
    // In "ENTRADA" the field names the customer who brought the money.
    const QString sql = kind_ == TKind::Entrada
                            ? QStringLiteral("select cod_cliente,nome_razao from clientes "
                                             "where cli_status='ATIVO' order by 2")
                            : QStringLiteral("select cod_cliente,nome_razao from clientes "
                                             "where cli_for_sn='S' and cli_status='ATIVO' order by 2");
    MovEachRow(db_, sql, [this](TQuery& q) {
        supplierCodes_ << q.Fields(0)->AsInteger();
        suiDBLookupComboBox2->Items().Add(q.Fields(1)->AsString());
    });
}

// withReserved lets in the groups with negative codes. inicia asks for them only when the row
// already has such a group, so that it can be shown; otherwise they are not offered.
void TcadMovCaixaF::FillGroups(bool withReserved)
{
    cbGrupo->Items().Clear();
    groupCodes_.clear();
    MovEachRow(db_,
               withReserved ? QStringLiteral("select cod_setor,setor from setores order by 2")
                            : QStringLiteral("select cod_setor,setor from setores where cod_setor>=0 order by 2"),
               [this](TQuery& q) {
                   groupCodes_ << q.Fields(0)->AsInteger();
                   cbGrupo->Items().Add(q.Fields(1)->AsString());
               });
}

void TcadMovCaixaF::FillDepartments()
{
    cbDepartamento->Items().Clear();
    departmentCodes_.clear();
    MovEachRow(db_, QStringLiteral("select cod_departamento,departamento from departamentos order by 2"),
               [this](TQuery& q) {
                   departmentCodes_ << q.Fields(0)->AsInteger();
                   cbDepartamento->Items().Add(q.Fields(1)->AsString());
               });
}

// ---- Amount and date ---------------------------------------------------------------------------

void TcadMovCaixaF::BindAmount(bool debit) { amountInDebit_ = debit; }

// Writes through the display format, thousands separators included, so the text has to be read
// back with Amount() and not parsed directly.
void TcadMovCaixaF::SetAmount(Currency v) { suiDBEdit4->SetText(rtl::FormatCurr(kMovMoney, v)); }

Currency TcadMovCaixaF::Amount() const { return CaixaRules::TypedAmount(suiDBEdit4->Text()); }

// nn stands for minutes, mm for the month. The text must keep the shape of kMovDateMask so that
// Date() can read it again.
void TcadMovCaixaF::SetDate(rtl::TDateTime d)
{
    suiDBEdit1->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), d));
}

// 0 stands for a date that does not parse; suiButton1Click refuses it and the date box's own
// handlers leave such text untouched.
rtl::TDateTime TcadMovCaixaF::Date() const
{
    rtl::TDateTime d = 0;
    return rtl::TryStrToDateTime(suiDBEdit1->Text(), d) ? d : 0;
}

// ---- Opening -----------------------------------------------------------------------------------

void TcadMovCaixaF::FormShow(TObject*)
{
    // The opener's Kind goes before the word left in the main window by RegisterScreen's openers.
    const QString word = !Kind.isEmpty() ? Kind : (principalF ? principalF->MovementKind : QString());
    // A word that ParseKind does not know opens the form as a Sangria.
    kind_ = ParseKind(word).value_or(TKind::Sangria);
    SetClientSize(620, windowHeight_ = 330);
    pnlProdutos->SetVisible(false);
    if (dadosF) dadosF->KeepEnterKey = false;
    // The lists come after kind_ and before inicia, which turns the row's codes into positions in
    // them.
    LoadLists();
    inicia();
    // Taken after inicia, so that values it proposes, such as the description of a Fundos, do not
    // count as typing when the form is closed.
    entryBaseline_ = Entry();
    // Runs after inicia because inicia shows some of the controls that the reduced layouts hide.
    ApplyLayout();
    // The short layout is valid for one showing; the opener has to ask for it again.
    ShortLayout = false;
    shown_ = true;
}

// Fills the form for the current kind, from the stored row or from proposals. It also runs after a
// save that leaves the form open, so it has to reset what the previous movement left behind.
void TcadMovCaixaF::inicia()
{
    // Held until the values are in place, so that handlers testing loading_ do not react to
    // half-filled fields.
    loading_ = true;
    TKindInfo info = KindInfo(kind_);
    MovCaixaRules::TMovement row;
    // Read once and compared with date below: only an untouched proposal equals it.
    const rtl::TDateTime opened = Now();
    rtl::TDateTime date = opened;
    if (kind_ == TKind::Altera) {
        TQuery q(db_);
        q.SQL.Add(QStringLiteral("SELECT * FROM CAIXA WHERE COD_CAIXA = :pID"));
        q.ParamByName(QStringLiteral("pID")).SetAsInteger(CodCaixa);
        q.Open();
        if (!q.IsEmpty()) {
            row.CodCaixa = CodCaixa;
            date = q.FieldByName(QStringLiteral("DT_CAIXA"))->AsDateTime();
            row.Nf = q.FieldByName(QStringLiteral("NF"))->AsString();
            row.Descricao = q.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
            row.Valor = {q.FieldByName(QStringLiteral("CREDITO"))->AsCurrency(),
                         q.FieldByName(QStringLiteral("DEBITO"))->AsCurrency()};
            row.Forma = q.FieldByName(QStringLiteral("FORMAPGTO"))->AsString();
            row.Setor = q.FieldByName(QStringLiteral("COD_SETOR"))->AsInteger();
            row.Departamento = q.FieldByName(QStringLiteral("COD_DEPARTAMENTO"))->AsInteger();
            row.Usuario = q.FieldByName(QStringLiteral("USUARIO_CODIGO"))->AsInteger();
            // Station, customer and employee stay unset when the column is NULL, since a 0 from
            // AsInteger would pass for a real code.
            if (!q.FieldByName(QStringLiteral("ECF_CODIGO"))->IsNull())
                row.Ecf = q.FieldByName(QStringLiteral("ECF_CODIGO"))->AsInteger();
            if (!q.FieldByName(QStringLiteral("COD_CLIENTE"))->IsNull())
                row.Cliente = q.FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
            if (!q.FieldByName(QStringLiteral("COD_FUNCIONARIO"))->IsNull())
                row.Funcionario = q.FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger();
        }
        // The first KindInfo call could not know the side of a stored row; now its DEBITO decides
        // whether the form shows a withdrawal or an entry.
        info = KindInfo(kind_, row.Valor.Debito > Currency(0));
    } else if ((kind_ == TKind::Entrada || kind_ == TKind::Saida) && ConsoleDay != 0 &&
               std::floor(ConsoleDay) != std::floor(Now())) {
        // A console day other than today is proposed at midnight: 45000.75 becomes 45000.0. When
        // the console stands on today, the current time is kept instead.
        date = std::floor(ConsoleDay);
    }
    SetCaption(info.Caption);
    BindAmount(info.AmountInDebit);
    lblValor->SetCaption(QStringLiteral("Valor*"));
    lblForma->SetCaption(info.AmountInDebit ? QStringLiteral("Forma de Retirada*")
                                            : QStringLiteral("Forma da Entrada*"));
    cbForma->Items().Clear();
    for (const QString& f : info.Forms) cbForma->Items().Add(f);
    // A form outside the list gives -1, which max turns into the first entry; a new movement
    // starts there too.
    cbForma->SetItemIndex(std::max(0, int(info.Forms.indexOf(row.Forma))));
    FillGroups(row.Setor.value_or(0) < 0);
    group_ = row.Setor.value_or(0);
    cbGrupo->SetItemIndex(int(groupCodes_.indexOf(*group_)));
    SetDate(date);
    // Remembers the proposed text only when it is the present moment. If it is still the same at
    // saving, the time of saving is used; a stored date or another console day is kept as shown.
    proposedDate_ = kind_ != TKind::Altera && date == opened ? suiDBEdit1->Text() : QString();
    suiDBEdit2->SetText(row.Nf);
    // Only the side named by AmountInDebit is shown, the same side that suiButton1Click fills
    // again.
    SetAmount(info.AmountInDebit ? row.Valor.Debito : row.Valor.Credito);
    // Department: 0 when exactly one exists or the company does not keep them in the cash.
    int department = row.Departamento;
    if (kind_ != TKind::Altera &&
        (departmentCodes_.size() == 1 || CompanyText("CAIXA_DEPARTAMENTO") != QLatin1String("S")))
        department = 0;
    // A code that is not listed gives -1 and an empty box, which is saved as department 0.
    cbDepartamento->SetItemIndex(int(departmentCodes_.indexOf(department)));
    suiCheckBox2->SetChecked(info.NoPayablePreset);
    suiComboBox1->SetItemIndex(info.AmountInDebit ? 1 : 0);
    // A purchase is money leaving the cash, so the box appears only for debits; suiComboBox1Change
    // follows the same rule.
    suiCheckBox3->SetVisible(info.AmountInDebit);
    // Users in login order, the logged-in one (the movement's in "ALTERA") preselected.
    FillUsers();
    const int user = row.Usuario.value_or(dadosF ? dadosF->UserCode : 0);
    // A user missing from the list falls to position 0, the blank line, which ChosenUser reports
    // as none.
    cbUsuario->SetItemIndex(std::max(0, int(userCodes_.indexOf(user))));
    if (kind_ != TKind::Altera) suiDBEdit3->SetText(QString());
    else suiDBEdit3->SetText(row.Descricao);
    // Stations.
    int station = stationCodes_.size() > 1 ? stationCodes_[1] : 0;
    // Sangria and Fundos belong to the station the program runs on and have a fixed direction, so
    // they take its ECF_CODIGO and hide the E/S box. Entries and exits follow the console's
    // station, a changed row its own; failing those, the first listed station is taken.
    const bool here = kind_ == TKind::Sangria || kind_ == TKind::Fundos;
    if (here && dadosF && !StationText("ECF_CODIGO").isEmpty()) station = StationText("ECF_CODIGO").toInt();
    else if ((kind_ == TKind::Entrada || kind_ == TKind::Saida) && ConsoleStation) station = *ConsoleStation;
    else if (kind_ == TKind::Altera && row.Ecf) station = *row.Ecf;
    // Position 0 is the blank line, so a station that is not listed ends up as no station.
    cbCaixa->SetItemIndex(std::max(0, int(stationCodes_.indexOf(station))));
    suiComboBox1->SetVisible(!here);
    lblES->SetVisible(!here);
    // Supplier (customer in "ENTRADA") and employee.
    lblFornecedor->SetCaption(kind_ == TKind::Entrada ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    suiDBLookupComboBox2->SetItemIndex(row.Cliente ? int(supplierCodes_.indexOf(*row.Cliente)) : -1);
    suiDBLookupComboBox4->SetItemIndex(row.Funcionario ? int(employeeCodes_.indexOf(*row.Funcionario)) : -1);
    // A Fundos has no supplier; SupplierEmployeeExclusive takes care not to enable the box again.
    suiDBLookupComboBox2->SetEnabled(kind_ != TKind::Fundos);
    suiDBLookupComboBox4->SetEnabled(true);
    SupplierEmployeeExclusive();
    suiCheckBox1->SetChecked(false);
    loading_ = false;
    if (kind_ == TKind::Fundos) {
        // The description is already given, so the focus goes straight to the amount.
        suiDBEdit3->SetText(QStringLiteral("TROCO"));
        suiDBEdit4->SetFocus();
    } else if (AfterKeypad) {
        suiDBEdit2->SetFocus();
    } else {
        suiDBEdit3->SetFocus();
    }
}

// Hides the fields a reduced form does without and closes the gaps. They keep the values inicia
// gave them and are still saved. The per-register mode hides more than the short layout and wins
// when both apply.
void TcadMovCaixaF::ApplyLayout()
{
    const bool pdv = dadosF && dadosF->PerRegisterCash;
    if (!pdv && !ShortLayout) return;
    QList<QWidget*> hidden{
        suiDBEdit2,           cbUsuario,   cbCaixa,     cbGrupo,    cbDepartamento, suiDBLookupComboBox2, suiCheckBox2,
        suiDBLookupComboBox4, suiButton13, suiButton19, suiButton2, suiButton3};
    // With one cash per register, the direction and the choice not to post to the cash are taken
    // from the user as well.
    if (pdv) hidden << suiCheckBox1 << suiComboBox1 << lblES;
    for (QWidget* w : hidden) w->setVisible(false);
    // The labels beside the hidden fields go with them.
    for (TLabel* l : findChildren<TLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        // These labels are not kept in members, so they are found by their captions; renaming one
        // in Build() means renaming it here too.
        const QString c = l->Caption();
        if (c == QLatin1String("Doc") || c == QStringLiteral("Usuário") || c == QLatin1String("Caixa") ||
            c == QLatin1String("Grupo*") || c == QLatin1String("Departamento") || l == lblFornecedor ||
            c == QStringLiteral("Vale Funcionário"))
            l->setVisible(false);
    }
    // Description, amount and form move up.
    suiDBEdit3->SetTop(pdv ? 26 : 72);
    suiDBEdit4->SetTop(pdv ? 26 : 72);
    cbForma->SetTop(pdv ? 72 : 118);
    // The E/S box stays in the short layout but has to move, since the description and the amount
    // keep their usual height.
    if (ShortLayout && !pdv) suiComboBox1->SetBounds(suiDBEdit3->Left() + suiDBEdit3->Width() - 55, 46, 50, 24);
}

// ---- Events ------------------------------------------------------------------------------------

void TcadMovCaixaF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    // Alt+F4 is let through so that it still closes the window instead of saving.
    if (Key == VK_F4 && !Shift.Contains(ssAlt)) {
        Key = 0;
        suiButton1->Click();
    } else if (Key == VK_F5) {
        Key = 0;
        TcadCalculadoraF calc(this);
        calc.ShowModal();
    }
}

void TcadMovCaixaF::suiComboBox1Change(TObject*)
{
    const bool exit = suiComboBox1->Text() == QLatin1String("S");
    // The amount is put on its present side before BindAmount switches amountInDebit_. 50,00 typed
    // as an entry goes in as Credito 50,00 and Debito 0; choosing S then shows the Debito that
    // MoveAmount returns. With the switch made first, it would go in on the wrong side.
    const TAmounts moved = MoveAmount(suiComboBox1->Text(), amountInDebit_ ? TAmounts{Currency(0), Amount()}
                                                                           : TAmounts{Amount(), Currency(0)});
    BindAmount(exit);
    SetAmount(exit ? moved.Debito : moved.Credito);
    suiCheckBox3->SetVisible(exit);
    // An entry cannot pay for a purchase, so turning to E also takes the mark off.
    if (!exit && suiCheckBox3->Checked()) suiCheckBox3->SetChecked(false);
}

void TcadMovCaixaF::suiDBEdit1Enter(TObject*)
{
    // The day typed stays; the time is now's.
    const rtl::TDateTime d = Date();
    // The whole part is the day and the fraction the time: a box holding the 10th at 08:00,
    // entered at 14:30, shows the 10th at 14:30.
    if (d != 0) SetDate(std::floor(d) + (Now() - std::floor(Now())));
    if (dadosF) dadosF->KeepEnterKey = true;
}

void TcadMovCaixaF::suiDBEdit1Exit(TObject*)
{
    const rtl::TDateTime d = Date();
    // Equality with the whole number means today at 00:00:00, as when only the day was filled in;
    // it gets the current time. Another day, or a time typed by hand, is left alone.
    if (d != 0 && d == std::floor(Now())) SetDate(Now());
    if (dadosF) dadosF->KeepEnterKey = false;
}

// A choice in the supplier or the employee box disables the other until it is cleared. Nothing is
// done while values are being loaded or when the employee box is hidden.
void TcadMovCaixaF::SupplierEmployeeExclusive()
{
    if (loading_ || !suiDBLookupComboBox4->Visible()) return;
    const bool employee = suiDBLookupComboBox4->ItemIndex() >= 0;
    const bool supplier = suiDBLookupComboBox2->ItemIndex() >= 0;
    // Without this test, clearing the employee of a Fundos would enable the supplier box that
    // inicia disabled.
    if (kind_ != TKind::Fundos) suiDBLookupComboBox2->SetEnabled(!employee);
    suiDBLookupComboBox4->SetEnabled(!supplier);
}

// which is 0 for groups, 1 for departments, 2 for suppliers and 3 for employees, as wired in
// Build(). The first two registers are built here on the form's database; the others open through
// the main window's registry.
void TcadMovCaixaF::OpenRegister(int which)
{
    switch (which) {
    case 0: {
        TcadSetoresF f(this, db_);
        f.ShowModal();
        FillGroups(false);
        // The rebuilt list has new positions, so the group is found again by its code. A negative
        // group is not in this list and leaves the box empty, while group_ still holds it.
        cbGrupo->SetItemIndex(int(groupCodes_.indexOf(group_.value_or(0))));
        break;
    }
    case 1: {
        TcadDepartamentosF f(this, db_);
        f.ShowModal();
        FillDepartments();
        break;
    }
    default: {
        const QString screen = which == 2 ? QStringLiteral("TCadClientesF") : QStringLiteral("TCadFuncionariosF");
        // The customer and employee screens can be absent; the user is then told so instead of the
        // click doing nothing.
        if (principalF && PrincipalScreens::Available(screen)) {
            PrincipalScreens::Open(screen, *principalF);
            LoadLists();
        } else {
            MessageDlg(QStringLiteral("A tela \"%1\" ainda não está disponível.")
                           .arg(which == 2 ? QStringLiteral("Fornecedor") : QStringLiteral("Funcionário")),
                       mtInformation, {mbOK});
        }
    }
    }
}

// ---- The purchase paid from the cash -----------------------------------------------------------

void TcadMovCaixaF::suiCheckBox3Click(TObject*)
{
    // Lets other code take the mark off without opening or discarding a purchase a second time.
    if (loading_) return;
    if (suiCheckBox3->Checked()) OpenPurchase();
    else DiscardPurchase();
}

void TcadMovCaixaF::OpenPurchase()
{
    struct TRequired {
        bool Missing;
        const char* Message;
        QWidget* Field;
    };
    // Checked in this order, and the first gap ends the attempt: one message, the focus on that
    // field, and the box unchecked again.
    const TRequired required[] = {
        {suiDBLookupComboBox2->ItemIndex() < 0, "Favor informar um fornecedor!", suiDBLookupComboBox2},
        {cbDepartamento->ItemIndex() < 0, "Favor informar um departamento!", cbDepartamento},
        {!ChosenStation(), "Favor informar um caixa!", cbCaixa},
        {!ChosenUser(), "Favor informar um usuário!", cbUsuario},
    };
    for (const TRequired& r : required) {
        if (!r.Missing) continue;
        MessageDlg(QString::fromUtf8(r.Message), mtWarning, {mbOK}, QStringLiteral("ATENÇÃO"));
        // loading_ keeps this unchecking from running DiscardPurchase, as no purchase was opened.
        loading_ = true;
        suiCheckBox3->SetChecked(false);
        loading_ = false;
        r.Field->setFocus();
        return;
    }
    SetClientSize(620, windowHeight_ = 500);
    // The window grows by 170, from 330 to 500, so moving it up by half of that keeps its middle
    // in place.
    SetTop(Top() - 85);
    pnlProdutos->SetVisible(true);
    // From here on the amount is the sum of the lines, so the box starts at zero and is closed to
    // typing.
    SetAmount(Currency(0));
    suiDBEdit4->SetEnabled(false);
    lblValor->Font().SetColor(clBlue);
    purchase_ = {};
    ShowLines();
    ResetProductFields();
    FlatEdit29->SetFocus();
}

void TcadMovCaixaF::DiscardPurchase()
{
    // windowHeight_ tells whether the window was enlarged. The test keeps a second call from
    // moving it down another 85.
    if (windowHeight_ == 500) {
        SetClientSize(620, windowHeight_ = 330);
        SetTop(Top() + 85);
    }
    suiDBEdit4->SetEnabled(true);
    pnlProdutos->SetVisible(false);
    lblValor->Font().SetColor(clBlack);
    // The lines are dropped without asking; ShowLines then leaves the grid with its title row
    // only.
    purchase_ = {};
    ShowLines();
}

// Prepares the boxes for the next line; lines already added are not touched.
void TcadMovCaixaF::ResetProductFields()
{
    product_ = {};
    product_.Produto = -1;
    // The earlier value is restored, not simply false, so a caller that has loading_ raised keeps
    // it raised.
    const bool was = loading_;
    loading_ = true;
    FlatEdit29->SetText(QString());
    loading_ = was;
    FlatEdit24->SetText(QStringLiteral("1,00"));
    FlatEdit1->SetText(QStringLiteral("0,00"));
    FlatEdit2->SetText(QStringLiteral("0,00"));
}

// The first character typed opens the product search with that text; the user goes on typing there
// and not in this box.
void TcadMovCaixaF::FlatEdit29Change(TObject*)
{
    if (loading_ || FlatEdit29->Text().isEmpty()) return;
    TcadBuscaProdutoF lookup(this, db_);
    lookup.SetSearchText(FlatEdit29->Text());
    lookup.ShowModal();
    // Covers the SetText calls below: writing the product name back would otherwise open the
    // search again.
    loading_ = true;
    if (lookup.ProductCode > 0) {
        product_.Produto = lookup.ProductCode;
        product_.Codigo = QString::number(lookup.InternalCode);
        product_.Nome = lookup.ProductName;
        product_.Unidade = lookup.Unit;
        product_.CodBarras = lookup.Barcode;
        product_.Custo = lookup.Cost;
        FlatEdit29->SetText(lookup.ProductName);
        FlatEdit24->SetText(QStringLiteral("1,00"));
        // The sale price is proposed both as unit price and as total because the quantity has just
        // been set to 1,00. The cost is kept apart in product_.
        FlatEdit1->SetText(rtl::FormatCurr(kMovMoney, lookup.SalePrice));
        FlatEdit2->SetText(rtl::FormatCurr(kMovMoney, lookup.SalePrice));
    } else {
        // Leaving the search without a product also forgets the previous one, so the OK button
        // cannot add it under an empty name.
        product_ = {};
        product_.Produto = -1;
        FlatEdit29->SetText(QString());
        FlatEdit24->SetText(QStringLiteral("1,00"));
        FlatEdit1->SetText(QStringLiteral("0,00"));
        FlatEdit2->SetText(QStringLiteral("0,00"));
    }
    loading_ = false;
    FlatEdit24->SetFocus();
}

void TcadMovCaixaF::suiButton9Click(TObject*)
{
    // A line needs a product.
    if (product_.Produto < 0) {
        MessageDlg(QStringLiteral("Favor informar um produto!"), mtWarning, {mbOK}, QStringLiteral("ATENÇÃO"));
        FlatEdit29->SetFocus();
        return;
    }
    // Starts from a copy of the product, so code, unit, barcode and cost travel with the line;
    // only quantity and total come from the boxes. The unit price is not stored but worked out
    // again by UnitPrice for the grid.
    TPurchaseLine line = product_;
    line.Quantidade = MovReadQuantity(FlatEdit24->Text());
    line.Total = CaixaRules::TypedAmount(FlatEdit2->Text());
    purchase_.Add(line);
    // The amount box is closed during a purchase, so it has to be rewritten after every change to
    // the lines, here and in Remover1Click.
    SetAmount(purchase_.TotalLiquido);
    ShowLines();
    ResetProductFields();
    FlatEdit29->SetFocus();
}

void TcadMovCaixaF::Remover1Click(TObject*)
{
    // Row 0 is the title row: grid row 3 is Lines[2]. With the title row selected the index is -1
    // and nothing is removed.
    const int index = suiDBGrid4->Row() - 1;
    if (index < 0 || index >= purchase_.Lines.size()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja remover este item?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    purchase_.Remove(index);
    SetAmount(purchase_.TotalLiquido);
    ShowLines();
}

// Rebuilds the grid from purchase_, which is the real list; the cells are only its picture and are
// not read back.
void TcadMovCaixaF::ShowLines()
{
    suiDBGrid4->SetRowCount(int(purchase_.Lines.size()) + 1);
    for (int i = 0; i < purchase_.Lines.size(); ++i) {
        const TPurchaseLine& l = purchase_.Lines[i];
        suiDBGrid4->SetCells(0, i + 1, l.Nome);
        suiDBGrid4->SetCells(1, i + 1, rtl::FormatFloat(kMovMoney, l.Quantidade));
        suiDBGrid4->SetCells(2, i + 1, rtl::FormatCurr(kMovMoney, UnitPrice(l)));
        suiDBGrid4->SetCells(3, i + 1, rtl::FormatCurr(kMovMoney, l.Total));
    }
    // Selects the last line, the one just added: three lines make four rows, and row 3 is the
    // last.
    if (!purchase_.Lines.isEmpty()) suiDBGrid4->SetRow(int(purchase_.Lines.size()));
}

// ---- Saving ------------------------------------------------------------------------------------

void TcadMovCaixaF::suiButton1Click(TObject*)
{
    MovCaixaRules::TMovement m;
    m.Kind = kind_;
    if (kind_ == TKind::Altera) m.CodCaixa = CodCaixa;
    // The date as proposed: the movement is dated with the moment it is saved (the form's opening,
    // read back to the second, may fall before the register shift opened in the same second).
    m.Data = !proposedDate_.isEmpty() && suiDBEdit1->Text() == proposedDate_ ? Now() : Date();
    // Checked before anything is collected, so Save is not called with a date of 0.
    if (m.Data == 0) {
        // A date that does not read is refused in its box, never saved as nothing.
        MessageDlg(CaixaRules::InvalidDate(QStringLiteral("DD/MM/AAAA HH:MM:SS")), mtWarning, {mbOK},
                   QStringLiteral("ATENÇÃO"));
        suiDBEdit1->SetFocus();
        return;
    }
    m.Nf = suiDBEdit2->Text().trimmed();
    m.Descricao = suiDBEdit3->Text().trimmed();
    // Only one side carries the amount, the other is zero; the order in TAmounts is Credito, then
    // Debito.
    m.Valor = amountInDebit_ ? TAmounts{Currency(0), Amount()} : TAmounts{Amount(), Currency(0)};
    m.Forma = cbForma->Text();
    // Taken from group_, so a group that the box cannot show is saved as it was.
    m.Setor = group_;
    m.Departamento = cbDepartamento->ItemIndex() >= 0 ? departmentCodes_[cbDepartamento->ItemIndex()] : 0;
    m.Usuario = ChosenUser();
    m.UsuarioLogin = cbUsuario->ItemIndex() > 0 ? userLogins_[cbUsuario->ItemIndex()] : QString();
    m.Ecf = ChosenStation();
    if (suiDBLookupComboBox2->ItemIndex() >= 0) m.Cliente = supplierCodes_[suiDBLookupComboBox2->ItemIndex()];
    // An employee counts only while its box is enabled. The supplier's code is taken either way,
    // and the state of its box goes separately in o.SupplierEnabled.
    if (suiDBLookupComboBox4->ItemIndex() >= 0 && suiDBLookupComboBox4->Enabled())
        m.Funcionario = employeeCodes_[suiDBLookupComboBox4->ItemIndex()];

    TSaveOptions o;
    o.NoCashRow = suiCheckBox1->Checked();
    o.NoPayable = suiCheckBox2->Checked();
    o.SupplierEnabled = suiDBLookupComboBox2->Enabled();
    o.Purchase = suiCheckBox3->Checked();
    TSaveContext c;
    // With no data module the logged user is 0; this is who saves, as opposed to m.Usuario, the
    // user chosen for the movement.
    c.LoggedUser = dadosF ? dadosF->UserCode : 0;
    c.Now = Now();
    c.CaixaDepartamento = CompanyText("CAIXA_DEPARTAMENTO") == QLatin1String("S");
    c.CfopCompra = CompanyText("COD_CFOP_COMPRA_DENTRO");
    c.CstCompra = CompanyText("CST_COMPRA");
    // The column is phrased in the negative, so stock counts as controlled unless it holds "S", a
    // missing column included.
    c.ControlsStock = CompanyText("NAOCONTROLAESTOQUE") != QLatin1String("S");
    c.LastCost = CompanyText("ULTIMOCUSTO") == QLatin1String("S");

    const TSaveResult r = Save(*db_, m, o, purchase_, c);
    // On a refusal the form, the purchase lines and the baseline stay as they are, so the user can
    // correct the field and save again.
    if (!r.Ok()) {
        MessageDlg(r.Refusal, mtWarning, {mbOK}, QStringLiteral("ATENÇÃO"));
        // The focus goes to the field the refusal is about. The date refusal is recognised by its
        // opening words, so rewording it in the rules would lose this jump.
        if (r.Refusal.startsWith(QStringLiteral("Impossível salvar"))) suiDBEdit1->SetFocus();
        else if (r.Refusal == kNoUser) cbUsuario->SetFocus();
        else if (r.Refusal == kNoAmount) suiDBEdit4->SetFocus();
        return;
    }
    // Emptied only after success; the receipt needs the movement and the amount box but not the
    // lines.
    purchase_ = {};
    // The console is rebuilt for the kinds entered from it, and for a changed row unless the
    // change dialog opened this form.
    if (kind_ == TKind::Entrada || kind_ == TKind::Saida || (kind_ == TKind::Altera && !FromChangeDialog)) {
        if (ReopenConsole) ReopenConsole();
    }
    // The receipt and the drawer come once everything is saved.
    const QString printer = StationText("ECF_IMPRESSORA_NFCE").trimmed();
    // The question comes last in the condition, so it is asked only when the station names a
    // printer other than NENHUMA. PrintReceipt has to run before inicia, because it takes the
    // amount from the box.
    if (!printer.isEmpty() && printer.toUpper() != QLatin1String("NENHUMA") &&
        MessageDlg(QStringLiteral("Deseja imprimir?"), mtConfirmation, {mbYes, mbNo}) == mrYes)
        PrintReceipt(m);
    // The timer is started unless ECF_GAVETAFISCAL is "S"; a station without that value starts it
    // too.
    if (StationText("ECF_GAVETAFISCAL") != QLatin1String("S") && principalF && principalF->Timer1)
        principalF->Timer1->SetEnabled(true);
    if (KindInfo(kind_).StaysOpen) {
        MessageDlg(QStringLiteral("Salvo com sucesso!"), mtInformation, {mbOK});
        // Unchecked under loading_ and then discarded by a direct call, so the window shrinks and
        // the amount box opens again exactly once before inicia fills it.
        if (suiCheckBox3->Checked()) {
            loading_ = true;
            suiCheckBox3->SetChecked(false);
            loading_ = false;
            DiscardPurchase();
        }
        inicia();
        // The blank form becomes the new baseline; otherwise closing it right after a save would
        // ask about changes.
        entryBaseline_ = Entry();
        return;
    }
    // Has to be set before Close(), which runs FormCloseQuery: the typed text still differs from
    // the baseline and would raise the question for a movement already saved.
    saved_ = true;
    SetModalResult(mrOk);
    Close();
}

// Joins document, description and amount into one text, so a single comparison shows whether
// something was typed. A change of date or of a list alone is not counted.
QString TcadMovCaixaF::Entry() const
{
    return QStringList{suiDBEdit2->Text(), suiDBEdit3->Text(), suiDBEdit4->Text()}.join(QLatin1Char('\n'));
}

void TcadMovCaixaF::FormCloseQuery(TObject*, bool& canClose)
{
    // Closing a typed movement (its close box, Alt+F4, Escape) asks first; a saved one closes.
    if (saved_ || Entry() == entryBaseline_) return;
    // No lets the closing go on and drops the entry; Cancel, or a message closed in another way,
    // keeps the form open.
    const TModalResult answer =
        MessageDlg(QStringLiteral("Deseja salvar as alterações?"), mtConfirmation, {mbYes, mbNo, mbCancel});
    if (answer == mrNo) return;
    // Cleared before the save because suiButton1Click closes the form through its own Close().
    // That nested call finds saved_ set and passes, while this outer one ends here.
    canClose = false;
    // "Sim": the save closes the screen itself; a refused one keeps it.
    if (answer == mrYes) suiButton1Click(nullptr);
}

// Builds the receipt from the saved movement, the company row and the station row, and sends it to
// the station's printer as one text.
void TcadMovCaixaF::PrintReceipt(const MovCaixaRules::TMovement& m)
{
    TReceipt r;
    r.Kind = kind_;
    r.Fantasia = CompanyText("FANTASIA");
    r.Descricao = m.Descricao;
    r.Data = m.Data;
    // Taken as displayed, so the receipt shows the same formatting as the screen; it must not have
    // been reset yet.
    r.Valor = suiDBEdit4->Text();
    r.Operador = dadosF ? dadosF->UserLogin : QString();
    r.Caixa = dadosF ? dadosF->RegisterNumber : QString();
    // The software supplier's address, a setting of the data root's mirav.ini.
    r.WebAddress = rtl::TIniFile(win::DataRoot() + QStringLiteral("/mirav.ini"))
                       .ReadString(QStringLiteral("CONFIG"), QStringLiteral("EnderecoWebRecibo"), QString())
                       .trimmed();
    // An empty margin or line count becomes 0 through toInt().
    r.MargemEsq = StationText("ECF_MARGEM_ESQ").toInt();
    r.LinhasSaltar = StationText("ECF_LINHAS_SALTAR").toInt();
    TPrinter& p = Printer();
    // The printer is chosen by name before printing, as Printer() is shared and may stand on
    // another one.
    p.SetPrinterByName(StationText("ECF_IMPRESSORA_NFCE").trimmed());
    p.PrintText(QStringLiteral("CAIXA"), ReceiptLines(r).join(QLatin1Char('\n')));
}

void TcadMovCaixaF::FormClose(TObject*, TCloseAction&)
{
    // Nothing unsaved is kept: the movement and the purchase were never written.
    purchase_ = {};
    // The date box sets this flag in dadosF, which outlives the form, so it is cleared here in
    // case the focus was still there.
    if (dadosF) dadosF->KeepEnterKey = false;
}

// ---- Registration ------------------------------------------------------------------------------

namespace cadMovCaixaU {

// Registers one screen name for each way of opening the form from the main window. A changed row
// has no entry, since its opener must also supply CodCaixa.
void RegisterScreen()
{
    auto opener = [](const QString& kind) {
        // kind is captured by value because the returned opener is called long after this function
        // has ended.
        return [kind](TprincipalF& main) {
            main.MovementKind = kind;
            TcadMovCaixaF form(nullptr);
            // FormShow reads MovementKind during this call, so the word is set before it and
            // cleared only once the modal form has closed; left in place, it would decide the kind
            // of a later form opened without its own.
            form.ShowModal();
            main.MovementKind.clear();
        };
    };
    PrincipalScreens::Register(QStringLiteral("TcadMovCaixaF.FUNDOS"), opener(QStringLiteral("FUNDOS")));
    // RETIRADA and PAGAMENTO are two names for the same form, both opened as a SANGRIA.
    PrincipalScreens::Register(QStringLiteral("TcadMovCaixaF.RETIRADA"), opener(QStringLiteral("SANGRIA")));
    PrincipalScreens::Register(QStringLiteral("TcadMovCaixaF.PAGAMENTO"), opener(QStringLiteral("SANGRIA")));
    PrincipalScreens::Register(QStringLiteral("TcadMovCaixaF.ENTRADA"), opener(QStringLiteral("ENTRADA")));
    PrincipalScreens::Register(QStringLiteral("TcadMovCaixaF.SAIDA"), opener(QStringLiteral("SAIDA")));
}

} // namespace cadMovCaixaU
