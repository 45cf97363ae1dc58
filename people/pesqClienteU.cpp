/*
 * Runs the customer search console: it gathers the controls into one search, shows the result in a
 * grid and acts on the rows found by marking, printing, exporting, opening a record or changing
 * several at once. CurrentSearch reads the controls, and Search opens the result in a new query
 * that replaces the old one. Handlers call Search where the marks should stay and Refresh where
 * they should go. Marks are stored in the customer table, so MarkAll and ToggleCurrentMark search
 * again to show them. FormShow sets the starting state, with loading_ keeping the filter handlers
 * quiet meanwhile.
 */
#include "people/pesqClienteU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "people/AlteraMultiplosU.h"
#include "people/PeopleCommon.h"
#include "people/relClientesU.h"
#include "platform/data/ControlsStill.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ColorBox.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"
#include "platform/win/Workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QScreen>

namespace PQ = pesqClienteRules;

namespace {

// Grid columns in order: field, title, width.
struct TConsoleGridColumn {
    const char* field;
    const char* title;
    int width;
};
// Positions matter: the product, value, phone and mobile constants below count from zero in this
// list, the mark must stay at index 0 and the name at index 1. A column put in between moves them
// all.
const TConsoleGridColumn kConsoleGrid[] = {
    {"BO_SELECIONADO", " ", 24},
    {"NOME_RAZAO", "Razão Social", 220},
    {"FANTASIA", "Nome / Fantasia", 180},
    {"NOME_PRODUTO", "Produto", 180},
    {"VL_VENDA", "Vlr. Comb.", 80},
    {"CPF_CNPJ", "C.N.P.J./C.P.F.", 120},
    {"GRUPOCLI_DESCRICAO", "Grupo", 120},
    {"ENDERECO_RESIDENCIAL", "Endereço", 200},
    {"NR_RESIDENCIAL", "Nr.", 50},
    {"NOME_MUNICIPIO", "Cidade", 140},
    {"BAIRRO_NOME", "Bairro", 120},
    {"BAIRRO_RESIDENCIAL", "Bairro s/ Cadastro", 120},
    {"UF", "UF", 30},
    {"DEPARTAMENTO", "Departamento", 120},
    {"TIPO_CLIENTE", "Tipo Pessoa", 80},
    {"TELEFONE_RESIDENCIAL", "Telefone", 100},
    {"CELULAR", "Celular", 100},
    {"EMAIL", "E-mail", 180},
    {"CLI_REFEMPRESA1", "Referência Empresarial", 160},
    {"CLI_CP_3X4", "3x4", 36},
    {"CLI_CP_RG", "RG", 36},
    {"CLI_CP_CPF", "CPF", 36},
    {"CLI_CP_ESCOLAR", "Escolar", 50},
    {"CLI_CP_ELEITOR", "Eleitor", 50},
    {"CLI_CP_RESIDENCIA", "Residência", 66},
    {"CLI_CP_NASCIMENTO", "Nasc./Casamento", 96},
};
constexpr int kConsoleProductColumn = 3, kConsoleValueColumn = 4, kConsolePhoneColumn = 15, kConsoleMobileColumn = 16;

const TColor kConsoleTitleBlue = RGB(81, 142, 210);
const TColor kConsoleTitleChosen = RGB(35, 83, 135);
const TColor kConsoleSupplierColour = RGB(0, 255, 128);
const TColor kConsoleBothColour = RGB(14, 231, 248);
const TColor kConsoleInactiveColour = RGB(255, 113, 113);

const char* const kPairCaptions[3] = {"Cidades", "Departamentos", "Grupos"};

// Reads one field of the company record; empty when the data module, an open record or the field
// is missing, so callers need no checks of their own.
QString ConsoleCompanyText(const char* column)
{
    if (!dadosF || !dadosF->qryEmpresa->Active() || dadosF->qryEmpresa->IsEmpty()) return QString();
    const TField* f = dadosF->qryEmpresa->FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

// The right is given only by an "S", with case and outer blanks ignored; a missing user record or
// field counts as no right.
bool ConsoleUserHasRight(const char* column)
{
    if (!dadosF || !dadosF->qryUsuarios->Active() || dadosF->qryUsuarios->IsEmpty()) return false;
    const TField* f = dadosF->qryUsuarios->FindField(QLatin1String(column));
    return f && f->AsString().trimmed().toUpper() == QLatin1String("S");
}

} // namespace

// Creates the controls first and wires the handlers after them, as the handlers reach across the
// whole form. The employees, filter lists and saved settings wait for FormShow.
TpesqClienteF::TpesqClienteF(QWidget* owner, TDatabase* db) : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("pesqClienteF"));
    SetCaption(QStringLiteral("Pesquisa Clientes / Fornecedores"));
    SetClientSize(1280, 740);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    // The form isn't given as their owner, so the destructor deletes both. Search replaces
    // qryBusca each time it succeeds, so don't keep a pointer to it across a search.
    qryBusca = new TQuery(db_);
    dsBusca = new TDataSource(qryBusca);

    auto label = [this](QWidget* parent, const QString& text, int l, int t, int w) {
        return vcl::MakeLabel(parent ? parent : this, text, {l, t, w, 18});
    };
    auto check = [](QWidget* parent, const char* name, const QString& caption, int l, int t, int w) {
        return vcl::Make<TCheckBox>(parent, QLatin1String(name), caption, {l, t, w, 22});
    };
    auto radio = [](QWidget* parent, const char* name, const QString& caption, int l, int t, int w) {
        return vcl::Make<TRadioButton>(parent, QLatin1String(name), caption, {l, t, w, 22});
    };
    auto button = [this](QWidget* parent, const char* name, const QString& caption, int l, int t, int w, int h = 30) {
        return vcl::Make<TButton>(parent ? parent : this, QLatin1String(name), caption, {l, t, w, h});
    };

    // ---- The search line and its parameters ----------------------------------------------
    label(nullptr, QStringLiteral("Busca (Pressione ENTER p/ localizar)"), 8, 6, 300);
    edBusca = new TEdit(this);
    edBusca->SetName(QStringLiteral("edBusca"));
    edBusca->SetCharCase(ecUpperCase);
    edBusca->SetMaxLength(60);
    edBusca->SetBounds(8, 26, 420, 26);
    lblDica = label(nullptr, QString(), 8, 54, 420);
    lblDica->setObjectName(QStringLiteral("lblDica"));

    auto* grpParametros = new TGroupBox(this);
    grpParametros->SetCaption(QStringLiteral(" Parâmetros "));
    grpParametros->SetBounds(436, 2, 150, 84);
    rbContenha = radio(grpParametros, "rbContenha", QStringLiteral("&Contenha..."), 8, 18, 130);
    rbIniciaCom = radio(grpParametros, "rbIniciaCom", QStringLiteral("&Inicia com..."), 8, 38, 130);
    chkIncremental = check(grpParametros, "chkIncremental", QStringLiteral("I&ncremental"), 8, 58, 130);

    grpFiltro = new TGroupBox(this);
    grpFiltro->SetCaption(QStringLiteral(" Filtro "));
    grpFiltro->SetBounds(592, 2, 130, 84);
    rbClientes = radio(grpFiltro, "rbClientes", QStringLiteral("C&lientes"), 8, 18, 116);
    rbFornecedores = radio(grpFiltro, "rbFornecedores", QStringLiteral("&Fornecedores"), 8, 38, 116);
    rbAmbos = radio(grpFiltro, "rbAmbos", QStringLiteral("&Ambos"), 8, 58, 116);
    // Set before its handler is wired, so it starts no search.
    rbAmbos->SetChecked(true);

    auto* grpSub = new TGroupBox(this);
    grpSub->SetCaption(QStringLiteral(" Sub Ordenação "));
    grpSub->SetBounds(728, 2, 150, 64);
    rbFantasia = radio(grpSub, "rbFantasia", QStringLiteral("Fantasia / Apelido"), 8, 18, 136);
    rbRazao = radio(grpSub, "rbRazao", QStringLiteral("Razão Social"), 8, 38, 136);
    rbRazao->SetChecked(true);

    chkInativos = check(this, "chkInativos", QStringLiteral(" Clientes Inativos"), 884, 4, 150);
    chkCombinados = check(this, "chkCombinados", QStringLiteral("&Produtos Combinados"), 884, 24, 170);
    chkAgrupar = check(this, "chkAgrupar", QStringLiteral("Agrupar por cidade"), 884, 44, 170);
    chk1Linha = check(this, "chk1Linha", QStringLiteral("1 linha"), 884, 64, 80);
    chk1LinhaModelo2 = check(this, "chk1LinhaModelo2", QStringLiteral("1 linha / Modelo 2"), 964, 64, 150);
    label(nullptr, QStringLiteral("Funcionário:"), 1060, 4, 100);
    cbFuncionario = new TComboBox(this);
    cbFuncionario->SetName(QStringLiteral("cbFuncionario"));
    cbFuncionario->SetStyle(csDropDownList);
    cbFuncionario->SetBounds(1060, 24, 212, 26);

    auto* grpLegenda = new TGroupBox(this);
    grpLegenda->SetCaption(QStringLiteral(" Legenda "));
    grpLegenda->SetBounds(1060, 52, 212, 42);
    const struct {
        const char* caption;
        TColor colour;
    } swatches[] = {{"Cliente", clWhite}, {"Fornecedor", kConsoleSupplierColour}, {"Ambos", kConsoleBothColour}};
    // The swatches start at 4, 72 and 140: each is 66 wide with a gap of 2.
    for (int i = 0; i < 3; ++i) {
        auto* p = new TPanel(grpLegenda);
        p->SetCaption(QString::fromUtf8(swatches[i].caption));
        p->SetColor(swatches[i].colour);
        p->SetBounds(4 + i * 68, 16, 66, 20);
    }

    // ---- Grid -------------------------------------------------------------------------------
    chkTodos = check(this, "chkTodos", QString(), 12, 92, 20);
    chkTodos->SetHint(QStringLiteral("Marcar todos"));
    label(nullptr, QStringLiteral("Registros"), 40, 94, 70);
    edRegistros = new TEdit(this);
    edRegistros->SetName(QStringLiteral("edRegistros"));
    edRegistros->SetReadOnly(true);
    edRegistros->SetBounds(110, 90, 90, 24);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(8, 118, 900, 570);
    DBGrid1->SetDataSource(dsBusca);
    DBGrid1->SetReadOnly(true);
    // Whole rows and several at once can be selected, which ChosenCustomers reads for the bulk
    // change; editing is taken out of the options.
    DBGrid1->SetOptions((DBGrid1->Options() | dgRowSelect | dgMultiSelect) & ~dgEditing);
    for (const TConsoleGridColumn& c : kConsoleGrid)
        DBGrid1->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.title), c.width);
    // Both product columns stay hidden until chkCombinadosClick shows them, as without the join
    // they hold only NULLs.
    DBGrid1->Columns(kConsoleProductColumn)->SetVisible(false);
    DBGrid1->Columns(kConsoleValueColumn)->SetVisible(false);
    PopupMenu1 = new TPopupMenu(this);
    mnuAlteracao = PopupMenu1->Add(QStringLiteral("&Alteração Múltipla"));
    DBGrid1->SetPopupMenu(PopupMenu1);

    // ---- Filter panel -----------------------------------------------------------------------
    pnlFiltro = new TPanel(this);
    pnlFiltro->setObjectName(QStringLiteral("pnlFiltro"));
    pnlFiltro->SetBounds(914, 96, 358, 592);
    // Holds the addresses of the members, so the loops can create the boxes by pair and side. Side
    // 0 lists what can be chosen, side 1 what has been chosen.
    TListBox** lists[3][2] = {{&lbCidades, &lbCidadesSel}, {&lbDeptos, &lbDeptosSel}, {&lbGrupos, &lbGruposSel}};
    const char* moveCaptions[4] = {">", "<", ">>", "<<"};
    for (int p = 0; p < 3; ++p) {
        // The three blocks start at 4, 200 and 396; the last list ends at 396 + 20 + 168 = 584,
        // inside the panel's 592.
        const int top = 4 + p * 196;
        label(pnlFiltro, QString::fromUtf8(kPairCaptions[p]), 6, top, 200);
        for (int side = 0; side < 2; ++side) {
            auto* lb = new TListBox(pnlFiltro);
            lb->SetName(QStringLiteral("lb%1%2").arg(p).arg(side));
            lb->SetBounds(side == 0 ? 4 : 198, top + 20, 156, 168);
            *lists[p][side] = lb;
            // A double click does the work of a single-item button: side 0 is ">" and side 1 is
            // "<", the same numbers Move takes. The indexes are captured by value, since the loop
            // variables are gone when the click comes.
            lb->OnDblClick = [this, p, side](TObject*) { Move(p, side); };
        }
        for (int b = 0; b < 4; ++b) {
            btnMove[p][b] = button(pnlFiltro, "", QLatin1String(moveCaptions[b]), 164, top + 30 + b * 36, 30, 28);
            btnMove[p][b]->OnClick = [this, p, b](TObject*) { Move(p, b); };
        }
    }

    // ---- Buttons ----------------------------------------------------------------------------
    btnVerCadastro = button(nullptr, "btnVerCadastro", QStringLiteral("F5 - Ver Cadastro"), 8, 700, 150);
    btnImprimir = button(nullptr, "btnImprimir", QStringLiteral("F3 - Visualizar Impressão"), 164, 700, 190);
    btnExportar = button(nullptr, "btnExportar", QStringLiteral("Exportar"), 360, 700, 100);
    btnVerTelefone = button(nullptr, "btnVerTelefone", QStringLiteral("Ver Telefone"), 466, 700, 110);
    btnVerTelefone->SetVisible(false);
    btnFiltro = button(nullptr, "btnFiltro", QStringLiteral("Ocultar Filtro >"), 1140, 700, 132);

    Timer1 = new TTimer(this);
    Timer1->SetInterval(300);
    Timer1->SetEnabled(false);
    Timer2 = new TTimer(this);
    Timer2->SetInterval(1200);
    Timer2->SetEnabled(false);

    // ---- Wiring -----------------------------------------------------------------------------
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    edBusca->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { edBuscaKeyDown(s, k, sh); };
    // Turned on with the focus and off without it; the destructor turns it off as well, for a form
    // destroyed while the field still has the focus.
    edBusca->OnEnter = [](TObject*) { PeopleCommon::KeepEnterKey(true); };
    edBusca->OnExit = [](TObject*) { PeopleCommon::KeepEnterKey(false); };
    for (TRadioButton* r : {rbContenha, rbIniciaCom}) r->OnClick = [this](TObject* s) { ParameterClick(s); };
    chkIncremental->OnClick = [this](TObject* s) { ParameterClick(s); };
    for (TRadioButton* r : {rbClientes, rbFornecedores, rbAmbos}) r->OnClick = [this](TObject* s) { RoleClick(s); };
    for (TCheckBox* c : {chkInativos, chkAgrupar}) c->OnClick = [this](TObject* s) { FilterClick(s); };
    // Sub-ordering and employee call Search, not Refresh, so the marks stay as they are.
    for (TRadioButton* r : {rbFantasia, rbRazao})
        r->OnClick = [this](TObject*) {
            if (!loading_) Search();
        };
    cbFuncionario->OnChange = [this](TObject*) {
        if (!loading_) Search();
    };
    cbFuncionario->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_DELETE) return;
        k = 0;
        cbFuncionario->SetItemIndex(0);
        Search();
    };
    chkCombinados->OnClick = [this](TObject* s) { chkCombinadosClick(s); };
    chkTodos->OnClick = [this](TObject* s) { chkTodosClick(s); };
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };
    DBGrid1->OnCellClick = [this](TColumn* c) { DBGrid1CellClick(c); };
    DBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { DBGrid1KeyDown(s, k, sh); };
    DBGrid1->OnKeyPress = [this](TObject* s, QChar& k) { DBGrid1KeyPress(s, k); };
    DBGrid1->OnDblClick = [this](TObject* s) { btnVerCadastroClick(s); };
    // Paints one cell, and later tests win: the department's colour or else the role's, then
    // inactive, then blocked. A blocked and inactive customer is therefore red. A selected or
    // focused cell is white on black and skips all of these.
    DBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                       TGridDrawState state) {
        TCanvas* canvas = DBGrid1->Canvas();
        if (!canvas || !qryBusca->Active() || qryBusca->IsEmpty()) return;
        auto text = [this](const char* f) { return qryBusca->FieldByName(QLatin1String(f))->AsString(); };
        if (state & (gdSelected | gdFocused)) {
            canvas->Brush().SetColor(clBlack);
            canvas->Font().SetColor(clWhite);
        } else {
            TColor back = clWhite;
            TColor department;
            const bool customer = text("CLI_CLI_SN") == QLatin1String("S"),
                       supplier = text("CLI_FOR_SN") == QLatin1String("S");
            if (IdentToColor(text("COR"), department)) back = department;
            else if (supplier && !customer) back = kConsoleSupplierColour;
            else if (supplier && customer) back = kConsoleBothColour;
            if (text("CLI_STATUS") == QLatin1String("INATIVO")) back = kConsoleInactiveColour;
            canvas->Brush().SetColor(back);
            canvas->Font().SetColor(clBlack);
            if (text("CLI_BLOQUEADO") == QLatin1String("S")) {
                canvas->Brush().SetColor(clRed);
                canvas->Font().SetColor(clWhite);
            }
        }
        // The mark is drawn by hand and returns before the default drawing, which would put the
        // field's text in the cell.
        if (column && column->Index() == 0) {
            // The mark: a box, ticked for 'S'.
            if (QPainter* p = canvas->Painter()) {
                p->fillRect(rect, ColorToQColor(canvas->Brush().Color()));
                // A square of 12 around the middle of the cell: a centre at (12, 10) puts its
                // corner at (6, 4).
                const QRect box(rect.center().x() - 6, rect.center().y() - 6, 12, 12);
                p->setPen(Qt::black);
                p->drawRect(box);
                if (text("BO_SELECIONADO") == QLatin1String("S")) {
                    p->drawLine(box.left() + 2, box.center().y(), box.center().x(), box.bottom() - 2);
                    p->drawLine(box.center().x(), box.bottom() - 2, box.right() - 2, box.top() + 2);
                }
            }
            return;
        }
        DBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    btnVerCadastro->OnClick = [this](TObject* s) { btnVerCadastroClick(s); };
    btnImprimir->OnClick = [this](TObject* s) { btnImprimirClick(s); };
    btnExportar->OnClick = [this](TObject* s) { btnExportarClick(s); };
    btnVerTelefone->OnClick = [this](TObject* s) { btnVerTelefoneClick(s); };
    btnFiltro->OnClick = [this](TObject* s) { btnFiltroClick(s); };
    mnuAlteracao->OnClick = [this](TObject* s) { mnuAlteracaoClick(s); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    Timer2->OnTimer = [this](TObject* s) { Timer2Timer(s); };
    // btnExportarClick calls this only when it is set, so an empty one leaves the saved workbook
    // unopened.
    OpenWorkbook = [](const QString& path) { return win::ShellExecute(QStringLiteral("open"), path); };
    DoCreate();
}

TpesqClienteF::~TpesqClienteF()
{
    PeopleCommon::KeepEnterKey(false);
    // The grid lets go of the source first, and the source goes before the query it refers to; in
    // another order one of them would refer to a deleted object.
    DBGrid1->SetDataSource(nullptr);
    delete dsBusca;
    delete qryBusca;
}

// ---- Show ----------------------------------------------------------------------------------

void TpesqClienteF::FormShow(TObject*)
{
    // While this is set, the click handlers of the parameters and filters return without
    // searching, so filling the controls below neither runs a search nor saves the settings back.
    loading_ = true;
    union_ = ConsoleCompanyText("EMPRESA_RAMOATIVIDADE").trimmed().toUpper() == QLatin1String("SINDICATO");
    if (union_) {
        SetCaption(QStringLiteral("Pesquisa Associados / Fornecedores"));
        rbClientes->SetCaption(QStringLiteral("As&sociados"));
    }
    LoadFilterLists();
    cbFuncionario->Items().Clear();
    // This list runs parallel to the combo's entries: the same index means the same employee,
    // which CurrentSearch relies on.
    employees_.clear();
    for (const PQ::TListItem& e : PQ::EmployeeItems(*db_)) {
        employees_ << e.Code.toInt();
        cbFuncionario->Items().Add(e.Text);
    }
    cbFuncionario->SetItemIndex(-1);
    // Marks stay in the table after a form closes, so the console begins by clearing them. They
    // are shared, so marks set at another station go too.
    PQ::ClearMarks(*db_);
    column_ = QStringLiteral("NOME_RAZAO");
    for (int i = 0; i < DBGrid1->ColumnCount() && i < 16; ++i) DBGrid1->Columns(i)->SetTitleColor(kConsoleTitleBlue);
    DBGrid1->Columns(1)->SetTitleColor(kConsoleTitleChosen);
    lblDica->SetCaption(PQ::ColumnHint(column_));
    const PQ::TSettings settings = PQ::LoadSettings(*db_);
    rbContenha->SetChecked(settings.Contains);
    rbIniciaCom->SetChecked(!settings.Contains);
    chkIncremental->SetChecked(settings.Incremental);
    ApplyPhones(PeopleCommon::UserSeesCustomerPhones());
    // The form fills the screen only where at least 1280 is available, the width its controls are
    // laid out for.
    if (QScreen* s = screen(); s && s->availableGeometry().width() >= 1280) setGeometry(s->availableGeometry());
    loading_ = false;
    // No search has run at this point: the rows come with the first one the user asks for.
    edBusca->SetFocus();
}

// Fills one pair afresh and drops what had been chosen in it. The two code lists match the two
// boxes line by line; every change must touch both, or a shown text would filter by another code.
void TpesqClienteF::FillPair(int pair, const QList<PQ::TListItem>& items)
{
    TListBox* lists[3][2] = {{lbCidades, lbCidadesSel}, {lbDeptos, lbDeptosSel}, {lbGrupos, lbGruposSel}};
    lists[pair][0]->Clear();
    lists[pair][1]->Clear();
    codes_[pair].clear();
    chosen_[pair].clear();
    for (const PQ::TListItem& item : items) {
        codes_[pair] << item.Code;
        lists[pair][0]->Items().Add(item.Text);
    }
}

// The lists depend on the role alone, so they are loaded at show and on a change of role, not on
// each search. Each load empties the chosen sides.
void TpesqClienteF::LoadFilterLists()
{
    const PQ::TRole role = CurrentSearch().Role;
    FillPair(0, PQ::CityItems(*db_, role));
    FillPair(1, PQ::DepartmentItems(*db_, role));
    FillPair(2, PQ::GroupItems(*db_, role));
}

// Ties printing and export to the phone columns. ExportTo writes every field of the query, phones
// included, so hiding the columns alone wouldn't keep the numbers in. The button that asks for
// them shows only while they are hidden.
void TpesqClienteF::ApplyPhones(bool visible)
{
    phonesVisible_ = visible;
    DBGrid1->Columns(kConsolePhoneColumn)->SetVisible(visible);
    DBGrid1->Columns(kConsoleMobileColumn)->SetVisible(visible);
    btnImprimir->SetEnabled(visible);
    btnExportar->SetEnabled(visible);
    btnVerTelefone->SetVisible(!visible);
}

// ---- The search ----------------------------------------------------------------------------

PQ::TConsoleSearch TpesqClienteF::CurrentSearch() const
{
    PQ::TConsoleSearch s;
    s.Column = column_;
    s.Text = edBusca->Text();
    s.Contains = rbContenha->Checked();
    s.Role = rbClientes->Checked()       ? PQ::TRole::Customers
             : rbFornecedores->Checked() ? PQ::TRole::Suppliers
                                         : PQ::TRole::Both;
    s.Inactive = chkInativos->Checked();
    s.Combined = chkCombinados->Checked();
    s.GroupByCity = chkAgrupar->Checked();
    s.SubOrderTradeName = rbFantasia->Checked();
    s.Cities = chosen_[0];
    // The boxes keep codes as text; departments and groups are searched by number, while city
    // codes stay text.
    for (const QString& c : chosen_[1]) s.Departments << c.toInt();
    for (const QString& c : chosen_[2]) s.Groups << c.toInt();
    const int e = cbFuncionario->ItemIndex();
    if (e > 0 && e < employees_.size()) s.Employee = employees_[e];
    return s;
}

// Runs the search that the controls describe and swaps the result into the grid, leaving the marks
// alone. False means a refusal already shown to the user, so callers just stop. Success gives a
// new query, so the former current row is lost unless the caller finds it again.
bool TpesqClienteF::Search()
{
    const PQ::TCustomerStatement statement = PQ::BuildConsoleSearch(CurrentSearch());
    // Written before the query is opened, so the file also has the statement when the database
    // refuses it.
    const QString trace = win::MapPath(QStringLiteral("c:\\rivurudi\\busca.txt"));
    QDir().mkpath(QFileInfo(trace).absolutePath());
    rtl::SaveToFile(PQ::StatementText(statement).split(QLatin1Char('\n')), trace);

    // Opened aside, so that a refused search leaves the grid as it was.
    auto* next = new TQuery(db_);
    try {
        cadBuscaClienteRules::ApplyStatement(statement, *next);
        next->Open();
    } catch (...) {
        delete next;
        // A pending Timer1 would run the refused search a second time.
        Timer1->SetEnabled(false);
        Timer2->SetEnabled(false);
        Application->HandleException(this, std::current_exception());
        return false;
    }
    for (const TConsoleGridColumn& c : kConsoleGrid)
        if (QLatin1String(c.title) != QLatin1String(" "))
            if (TField* f = next->FindField(QLatin1String(c.field))) f->DisplayLabel = QString::fromUtf8(c.title);
    if (TField* value = next->FindField(QStringLiteral("VL_VENDA")))
        value->DisplayFormat = QStringLiteral("########0.00");
    // The source moves to the new query before the old one is deleted, so the grid isn't left on a
    // deleted query.
    dsBusca->SetDataSet(next);
    delete qryBusca;
    qryBusca = next;
    if (!chkTodos->Checked()) edRegistros->SetText(PQ::CountText(qryBusca->RecordCount()));
    return true;
}

// Used when the set of rows changes. Marks go first, as they could belong to customers no longer
// listed, and they stay cleared if the search is refused. With chkTodos ticked, MarkAll then marks
// the new rows and searches once more.
void TpesqClienteF::Refresh()
{
    PQ::ClearMarks(*db_);
    if (!Search()) return;
    if (chkTodos->Checked()) MarkAll();
}

void TpesqClienteF::MarkAll()
{
    // Typing a search without Enter yet: only clear.
    if (!chkIncremental->Checked() && edBusca->Focused() && !lastKeyEnter_) {
        PQ::ClearMarks(*db_);
        Search();
        return;
    }
    // Codes come from the rows now open, so the marks cover the current result. With combined
    // products a code can occur several times, which only repeats its update.
    QList<int> codes;
    if (qryBusca->Active())
        for (qryBusca->First(); !qryBusca->Eof(); qryBusca->Next())
            codes << qryBusca->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
    PQ::MarkOnly(*db_, codes);
    // The open query still holds the old marks; a new search brings in the ones just written.
    Search();
}

// Returns -1 when there is no current row; a caller must check for it before using the code on the
// database.
int TpesqClienteF::CurrentCode() const
{
    if (!qryBusca->Active() || qryBusca->IsEmpty()) return -1;
    return qryBusca->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
}

void TpesqClienteF::ToggleCurrentMark()
{
    const int code = CurrentCode();
    if (code < 0) return;
    typeAhead_.clear();
    loading_ = true; // unticked without its action
    chkTodos->SetChecked(false);
    loading_ = false;
    PQ::ToggleMark(*db_, code);
    // The search replaced the query, so the row is found again by its code; otherwise the cursor
    // would leave the row just marked.
    if (Search()) qryBusca->Locate(QStringLiteral("COD_CLIENTE"), code, {});
}

QList<int> TpesqClienteF::ChosenCustomers() const
{
    QList<int> codes;
    if (!qryBusca->Active() || qryBusca->IsEmpty()) return codes;
    const std::vector<int> rows = DBGrid1->SelectedRows();
    // With nothing selected, the current row stands in for the selection.
    if (rows.empty()) return {CurrentCode()};
    const int current = qryBusca->RecNo();
    for (int row : rows) {
        // Selected rows count from 0 and record numbers from 1, so grid row 0 is record 1. The
        // loop moves the cursor, which is why the position is saved before it and set again after
        // it.
        qryBusca->SetRecNo(row + 1);
        const int code = qryBusca->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
        // With combined products one customer can fill several selected rows; each code is taken
        // once, so the bulk change handles the customer once.
        if (!codes.contains(code)) codes << code;
    }
    qryBusca->SetRecNo(current);
    return codes;
}

// ---- Handlers ------------------------------------------------------------------------------

void TpesqClienteF::SaveParameters()
{
    PQ::TSettings s;
    s.Contains = rbContenha->Checked();
    s.StartsWith = rbIniciaCom->Checked();
    s.Incremental = chkIncremental->Checked();
    PQ::SaveSettings(*db_, s);
}

void TpesqClienteF::ParameterClick(TObject*)
{
    if (loading_) return;
    // Stored at each click, in a row that isn't tied to a user: the choice holds for whoever next
    // opens the console on this database.
    SaveParameters();
    Refresh();
}

void TpesqClienteF::RoleClick(TObject* Sender)
{
    if (loading_) return;
    // A radio button also reports its neighbour's uncheck: one search per change.
    if (auto* r = dynamic_cast<TRadioButton*>(Sender); r && !r->Checked()) return;
    // Loaded before the search: this empties the chosen cities, departments and groups, so the new
    // role isn't filtered by entries picked under the old one.
    LoadFilterLists();
    Refresh();
}

void TpesqClienteF::FilterClick(TObject*)
{
    if (!loading_) Refresh();
}

void TpesqClienteF::chkCombinadosClick(TObject*)
{
    DBGrid1->Columns(kConsoleProductColumn)->SetVisible(chkCombinados->Checked());
    DBGrid1->Columns(kConsoleValueColumn)->SetVisible(chkCombinados->Checked());
    if (!loading_) Refresh();
}

void TpesqClienteF::chkTodosClick(TObject*)
{
    if (loading_) return;
    // Searched first, so MarkAll works on the rows of the present filter and not on an older
    // result; a refused search changes no marks.
    if (!Search()) return;
    if (chkTodos->Checked()) {
        MarkAll();
    } else {
        PQ::ClearMarks(*db_);
        Search();
    }
}

// Even numbers move to the chosen side and odd ones back; 0 and 1 move the selected item, 2 and 3
// move all. Button 3 empties the chosen side, which lifts that filter. An item arrives at the end
// of the other list, so the alphabetical order isn't kept.
void TpesqClienteF::Move(int pair, int button)
{
    TListBox* lists[3][2] = {{lbCidades, lbCidadesSel}, {lbDeptos, lbDeptosSel}, {lbGrupos, lbGruposSel}};
    TListBox* from = lists[pair][button % 2 == 0 ? 0 : 1];
    TListBox* to = lists[pair][button % 2 == 0 ? 1 : 0];
    QStringList& fromCodes = button % 2 == 0 ? codes_[pair] : chosen_[pair];
    QStringList& toCodes = button % 2 == 0 ? chosen_[pair] : codes_[pair];
    auto moveOne = [&](int index) {
        // Text and code move in the same step and at the same index. The text has to be copied
        // before the entry is deleted.
        to->Items().Add(from->Items()[index]);
        toCodes << fromCodes.takeAt(index);
        from->Items().Delete(index);
    };
    if (button < 2) {
        const int index = from->ItemIndex();
        if (index < 0 || index >= fromCodes.size()) return;
        moveOne(index);
    } else {
        // Nothing to move: returns without clearing the marks or searching.
        if (fromCodes.isEmpty()) return;
        while (!fromCodes.isEmpty()) moveOne(0);
    }
    Refresh();
}

void TpesqClienteF::DBGrid1TitleClick(TColumn* Column)
{
    if (!Column) return;
    // The clicked column is used three ways from here on: for the text condition, for the sorting
    // and for the type-ahead in the grid.
    column_ = Column->FieldName();
    for (int i = 0; i < DBGrid1->ColumnCount() && i < 16; ++i) DBGrid1->Columns(i)->SetTitleColor(kConsoleTitleBlue);
    Column->SetTitleColor(kConsoleTitleChosen);
    lblDica->SetCaption(PQ::ColumnHint(column_));
    Refresh();
    edBusca->SetFocus();
}

void TpesqClienteF::DBGrid1CellClick(TColumn* Column)
{
    if (Column && Column->Index() == 0) ToggleCurrentMark();
}

void TpesqClienteF::edBuscaKeyDown(TObject*, Word& Key, TShiftState)
{
    // MarkAll reads this: while the field has the focus and the last key wasn't Enter, the text
    // counts as unfinished and no rows are marked.
    lastKeyEnter_ = Key == VK_RETURN;
    if (Key == VK_RETURN) {
        Key = 0;
        // With incremental search on, Timer1 does the searching and Enter only moves to the grid.
        if (!chkIncremental->Checked()) Refresh();
        DBGrid1->SetFocus();
        return;
    }
    // The key arrives before the text changes, so the search is left to the timer. Further keys
    // don't restart it: it fires 300 ms after the first one, and the next key starts it again.
    if (chkIncremental->Checked() && !Timer1->Enabled()) Timer1->SetEnabled(true);
}

void TpesqClienteF::Timer1Timer(TObject*)
{
    Timer1->SetEnabled(false);
    Refresh();
}

void TpesqClienteF::Timer2Timer(TObject*)
{
    // Fires 1200 ms after the last typed key: the word is over, and the next letter starts a new
    // one.
    Timer2->SetEnabled(false);
    typeAhead_.clear();
}

void TpesqClienteF::DBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    switch (Key) {
    // Space marks the row here, which is why DBGrid1KeyPress leaves it out of the typed word.
    case VK_SPACE:
        Key = 0;
        ToggleCurrentMark();
        break;
    case VK_RETURN:
        Key = 0;
        btnVerCadastroClick(nullptr);
        break;
    case VK_ESCAPE:
        Key = 0;
        Close();
        break;
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_PRIOR:
    // Moving by key ends the typed word, so the next letter looks from a fresh start. The key
    // itself goes on to the grid.
    case VK_NEXT: typeAhead_.clear(); break;
    default: break;
    }
}

void TpesqClienteF::DBGrid1KeyPress(TObject*, QChar& Key)
{
    if (Key == QChar(8)) {
        // Backspace takes back the last typed character; on an empty word this does nothing.
        typeAhead_.chop(1);
    } else if (Key.isPrint() && Key != QLatin1Char(' ')) {
        typeAhead_ += Key;
    } else {
        return;
    }
    Key = QChar(0);
    // Off and on again restarts the full 1200 ms with each key.
    Timer2->SetEnabled(false);
    Timer2->SetEnabled(true);
    if (typeAhead_.isEmpty() || !qryBusca->Active() || !qryBusca->FindField(column_)) return;
    // Goes to a row whose search column begins with the typed word, case ignored: "si" finds
    // "SILVA".
    qryBusca->Locate(column_, typeAhead_, {loCaseInsensitive, loPartialKey});
}

void TpesqClienteF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    auto press = [&Key](TButton* b) {
        // Keys obey the state of the button: F3 does nothing while the phones are hidden, as
        // ApplyPhones has disabled printing, or while a preview is open.
        if (!b->Enabled()) return;
        Key = 0;
        b->Click();
    };
    switch (Key) {
    case VK_ESCAPE:
        Key = 0;
        Close();
        break;
    case VK_F2:
        Key = 0;
        edBusca->SetFocus();
        edBusca->SelectAll();
        break;
    case VK_F3: press(btnImprimir); break;
    case VK_F5: press(btnVerCadastro); break;
    // Pair 1 holds the departments: F6 takes the selected one back from the chosen side, and F7
    // chooses one.
    case VK_F6: press(btnMove[1][1]); break;
    case VK_F7: press(btnMove[1][0]); break;
    default: break;
    }
}

void TpesqClienteF::btnVerCadastroClick(TObject*)
{
    const int code = CurrentCode();
    // Without a current row the code handed over is -1. The console closes in either case.
    if (ShowCustomer) ShowCustomer(code);
    Close();
}

void TpesqClienteF::btnImprimirClick(TObject*)
{
    // Keeps a second preview from starting, by click or by F3, while one is open. The local struct
    // enables the button again at every way out, an exception included.
    btnImprimir->SetEnabled(false);
    struct TReenable {
        TButton* b;
        ~TReenable() { b->SetEnabled(true); }
    } reenable{btnImprimir};
    TrelClientesF report(db_);
    // The report receives the role, the ordering, the grouping and the layout, but not the search
    // text or the chosen cities, departments, groups and employee.
    const PQ::TConsoleSearch s = CurrentSearch();
    report.Role = s.Role;
    report.SubOrderTradeName = s.SubOrderTradeName;
    report.LastColumn = column_;
    report.GroupByCity = s.GroupByCity;
    report.Layout = PQ::LayoutFor(chk1Linha->Checked(), chk1LinhaModelo2->Checked());
    report.Union = union_;
    if (dadosF) report.UserName = dadosF->UserLogin;
    report.LoadLogo(ConsoleCompanyText("IMAGEM"));
    report.OpenRows();
    if (!report.ShowPreview()) MessageDlg(report.ErrorText(), mtError, {mbOK});
}

bool TpesqClienteF::ExportTo(const QString& path)
{
    win::TWorkbook book;
    book.SheetName = QStringLiteral("Clientes MIRAV");
    if (qryBusca->Active()) {
        const int columns = qryBusca->FieldCount();
        // Row 1 is left free for the headings, written after the data.
        int row = 2;
        {
            const TControlsStill still(*qryBusca);
            // Goes by the fields of the query, not the grid's columns, so hidden columns are
            // exported too. The loop ends past the last row, hence the return to the first.
            for (qryBusca->First(); !qryBusca->Eof(); qryBusca->Next(), ++row)
                for (int c = 0; c < columns; ++c) book.SetCell(row, c + 1, qryBusca->Fields(c)->AsString());
            qryBusca->First();
        }
        for (int c = 0; c < columns; ++c) book.SetCell(1, c + 1, qryBusca->Fields(c)->GetDisplayLabel());
    }
    book.AutoFit();
    QString error;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The error is shown here; the false result tells btnExportarClick not to open the workbook.
    if (!book.SaveToFile(path, &error)) {
        MessageDlg(error, mtError, {mbOK});
        return false;
    }
    return true;
}

void TpesqClienteF::btnExportarClick(TObject*)
{
    btnExportar->SetEnabled(false);
    struct TReenable {
        TButton* b;
        ~TReenable() { b->SetEnabled(true); }
    } reenable{btnExportar};
    const QString path = win::MapPath(QStringLiteral("c:\\rivurudi\\Clientes MIRAV.xlsx"));
    if (ExportTo(path) && OpenWorkbook) OpenWorkbook(path);
}

void TpesqClienteF::btnVerTelefoneClick(TObject*)
{
    // A true result from the keypad leaves the phones hidden. Once shown they stay so until the
    // form is shown again, when FormShow applies the user's own right.
    if (PrincipalHooks::Keypad()(QStringLiteral("USUARIOS_TELEFONE_VER"), QStringLiteral("VER TELEFONE CLIENTE")))
        return;
    ApplyPhones(true);
}

void TpesqClienteF::btnFiltroClick(TObject*)
{
    // Only the panel's visibility changes; the choices made in it go on filtering while it is
    // hidden.
    const bool hide = pnlFiltro->Visible();
    pnlFiltro->SetVisible(!hide);
    btnFiltro->SetCaption(hide ? QStringLiteral("Reexibir Filtro <") : QStringLiteral("Ocultar Filtro >"));
}

void TpesqClienteF::mnuAlteracaoClick(TObject*)
{
    // A change of many customers at once needs the customer register's right, or a supervisor.
    if (!ConsoleUserHasRight("USUARIOS_CLIFOR") &&
        PrincipalHooks::Keypad()(QStringLiteral("USUARIOS_CLIFOR"), QStringLiteral("ALTERAÇÃO MÚLTIPLA DE CLIENTES")))
        return;
    TAlteraMultiplosF form(this, db_);
    // Taken before the dialog opens, because RerunSearch replaces the query that the selected rows
    // belong to.
    form.Customers = ChosenCustomers();
    // Search and not Refresh, so the marks outlast the bulk change.
    form.RerunSearch = [this] { Search(); };
    form.ShowModal();
}
