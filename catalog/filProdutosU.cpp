/*
 * Builds the filter form for the product report and the price list, and runs both. Groups move
 * between two list boxes, and products move from a search grid into `lstProdutos`, with their
 * codes kept in `ChosenCodes`. The check boxes, radio groups and lookups hold the remaining
 * choices. `FormShow` loads the data before the user acts; at a click on either report button,
 * `Options` gathers all the controls into one structure, which the report gets before it opens its
 * rows. After a successful preview the group lists are loaded again, so the next run starts with
 * no group chosen.
 */
#include "catalog/filProdutosU.h"

#include "catalog/relProdutosU.h"
#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QFileInfo>

#include <memory>

namespace R = relProdutosRules;

TfilProdutosF* filProdutosF = nullptr;

namespace {

// Sets the tick while the box has no click handler yet. The constructor assigns the handlers at
// its end, so `Couple` can't run while some of the boxes it touches are still to be made.
TCheckBox* FilterBox(TForm* form, const QString& name, const QString& caption, int left, int top, bool checked,
                     int width = 210)
{
    auto* c = new TCheckBox(form);
    c->SetName(name);
    c->SetCaption(caption);
    c->SetBounds(left, top, width, 20);
    c->SetChecked(checked);
    return c;
}

TButton* FilterButton(TForm* form, const QString& name, const QString& caption, int left, int top, int width = 110)
{
    auto* b = new TButton(form);
    b->SetName(name);
    b->SetCaption(caption);
    b->SetBounds(left, top, width, 26);
    return b;
}

TRadioGroup* FilterRadio(TForm* form, const QString& name, const QString& caption, const QStringList& items, int index,
                         int left, int top, int height)
{
    auto* r = new TRadioGroup(form);
    r->SetName(name);
    r->SetCaption(caption);
    r->Items().Assign(items);
    r->SetItemIndex(index);
    r->SetBounds(left, top, 190, height);
    return r;
}

QStringList ListLines(TListBox* list) { return list->Items().ToStringList(); }

} // namespace

// With a null `db` the main data module's database is used, so `dadosF` must already exist in that
// case. Controls get the form as owner; the queries and data sources don't, and are deleted by the
// destructor.
TfilProdutosF::TfilProdutosF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    // The global follows the form built last.
    filProdutosF = this;
    setObjectName(QStringLiteral("filProdutosF"));
    SetCaption(QStringLiteral("Selecione os grupos"));
    SetClientSize(1000, 660);
    SetPosition(poScreenCenter);

    // Groups.
    auto* l1 = new TLabel(this);
    l1->SetCaption(QStringLiteral("Grupos"));
    l1->SetBounds(8, 4, 200, 18);
    lstGrupos = new TListBox(this);
    lstGrupos->SetName(QStringLiteral("lstGrupos"));
    lstGrupos->SetBounds(8, 22, 200, 170);
    // Only this list is sorted, so a group that is taken back returns to its alphabetical place,
    // while the chosen groups stay in the order they were picked.
    lstGrupos->SetSorted(true);
    auto* l2 = new TLabel(this);
    l2->SetCaption(QStringLiteral("Selecionados"));
    l2->SetBounds(330, 4, 200, 18);
    lstSelecionados = new TListBox(this);
    lstSelecionados->SetName(QStringLiteral("lstSelecionados"));
    lstSelecionados->SetBounds(330, 22, 200, 170);
    btnIncluir = FilterButton(this, QStringLiteral("btnIncluir"), QStringLiteral("&Incluir"), 214, 30);
    btnRetirar = FilterButton(this, QStringLiteral("btnRetirar"), QStringLiteral("R&etirar"), 214, 62);
    btnIncluirTodos = FilterButton(this, QStringLiteral("btnIncluirTodos"), QStringLiteral("Incluir &Todos"), 214, 94);
    btnRetirarTodos = FilterButton(this, QStringLiteral("btnRetirarTodos"), QStringLiteral("Retirar T&odos"), 214, 126);

    // Supplier and department: lists whose chosen row is the filter's value.
    qryFornecedor = new TQuery(db_);
    // Suppliers are the rows of `clientes` marked 'S' in `cli_for_sn`. The query is only prepared
    // here; `FormShow` opens it, and the one for departments, at each show.
    qryFornecedor->SQL.Add(
        QStringLiteral("select cod_cliente,nome_razao from clientes where cli_for_sn='S' order by nome_razao"));
    dsFornecedor = new TDataSource(qryFornecedor);
    qryDepartamento = new TQuery(db_);
    qryDepartamento->SQL.Add(
        QStringLiteral("select cod_departamento,departamento from departamentos ORDER BY DEPARTAMENTO"));
    dsDepartamento = new TDataSource(qryDepartamento);
    auto* l3 = new TLabel(this);
    l3->SetCaption(QStringLiteral("Fornecedor"));
    l3->SetBounds(8, 198, 200, 18);
    cbFornecedor = new TDBLookupComboBox(this);
    cbFornecedor->SetName(QStringLiteral("cbFornecedor"));
    cbFornecedor->SetBounds(8, 216, 260, 26);
    // The combo shows the name but its key value is the code, and the code is what `Options`
    // passes on as the filter.
    cbFornecedor->SetListSource(dsFornecedor);
    cbFornecedor->SetKeyField(QStringLiteral("COD_CLIENTE"));
    cbFornecedor->SetListField(QStringLiteral("NOME_RAZAO"));
    auto* l4 = new TLabel(this);
    l4->SetCaption(QStringLiteral("Departamento"));
    l4->SetBounds(276, 198, 200, 18);
    cbDepartamento = new TDBLookupComboBox(this);
    cbDepartamento->SetName(QStringLiteral("cbDepartamento"));
    cbDepartamento->SetBounds(276, 216, 254, 26);
    cbDepartamento->SetListSource(dsDepartamento);
    cbDepartamento->SetKeyField(QStringLiteral("COD_DEPARTAMENTO"));
    cbDepartamento->SetListField(QStringLiteral("DEPARTAMENTO"));

    // Products.
    auto* l5 = new TLabel(this);
    l5->SetCaption(QStringLiteral("Produtos:"));
    l5->SetBounds(8, 250, 200, 18);
    edtBusca = new TFlatEdit(this);
    edtBusca->SetName(QStringLiteral("edtBusca"));
    edtBusca->SetMirav_Tipo(Tmiravtipo::Texto);
    edtBusca->SetCharCase(ecUpperCase);
    edtBusca->SetBounds(8, 268, 522, 26);
    qryBusca = new TQuery(db_);
    dsBusca = new TDataSource(qryBusca);
    grdProdutos = new TDBGrid(this);
    grdProdutos->SetName(QStringLiteral("grdProdutos"));
    grdProdutos->SetBounds(8, 298, 400, 200);
    grdProdutos->SetDataSource(dsBusca);
    grdProdutos->AddColumn(QStringLiteral("COD_BARRAS"), QStringLiteral("Código"), 110);
    grdProdutos->AddColumn(QStringLiteral("NOME_PRODUTO"), QStringLiteral("Produto"), 260);
    grdProdutos->SetReadOnly(true);
    // Whole rows can be marked, several at a time, and not edited. The marked rows are what
    // `IncludeRows` receives.
    grdProdutos->SetOptions((grdProdutos->Options() | dgRowSelect | dgMultiSelect) & ~dgEditing);
    lstProdutos = new TListBox(this);
    lstProdutos->SetName(QStringLiteral("lstProdutos"));
    // Must stay unsorted: line i of this list belongs to entry i of `ChosenCodes`, and removal
    // relies on the shared index.
    lstProdutos->SetBounds(8, 540, 522, 112);
    btnIncluirProduto = FilterButton(this, QStringLiteral("btnIncluirProduto"), QStringLiteral("&Incluir"), 416, 300);
    btnRetirarProduto = FilterButton(this, QStringLiteral("btnRetirarProduto"), QStringLiteral("R&etirar"), 416, 332);
    btnIncluirTodosProdutos =
        FilterButton(this, QStringLiteral("btnIncluirTodosProdutos"), QStringLiteral("Incluir &Todos"), 416, 364);
    btnRetirarTodosProdutos =
        FilterButton(this, QStringLiteral("btnRetirarTodosProdutos"), QStringLiteral("Retirar T&odos"), 416, 396);

    // Stock figure and filters.
    const int x = 545;
    chkFiscal = FilterBox(this, QStringLiteral("chkFiscal"), QStringLiteral("Somente estoque &fiscal"), x, 8, false);
    chkSomenteEstoque = FilterBox(this, QStringLiteral("chkSomenteEstoque"),
                                  QStringLiteral("&Somente produtos no estoque"), x, 30, true);
    chkComprar = FilterBox(this, QStringLiteral("chkComprar"), QStringLiteral("&Quantidade a comprar"), x, 52, false);
    chkCompras =
        FilterBox(this, QStringLiteral("chkCompras"), QStringLiteral("Compras dias anterior:"), x, 74, false, 170);
    edtDias = new TFlatEdit(this);
    edtDias->SetName(QStringLiteral("edtDias"));
    edtDias->SetMirav_Tipo(Tmiravtipo::Numero);
    edtDias->SetBounds(x + 174, 72, 50, 24);
    edtDias->SetMirav_Value(30);
    auto* l6 = new TLabel(this);
    l6->SetCaption(QStringLiteral("Estoque em:"));
    l6->SetBounds(x, 102, 90, 18);
    edtEstoqueEm = new TMaskEdit(this);
    edtEstoqueEm->SetName(QStringLiteral("edtEstoqueEm"));
    // The "1" in the mask keeps the slashes in the text, so a blank date reads as spaces and
    // slashes rather than as an empty string. `btnGerarClick` tests for that form.
    edtEstoqueEm->SetEditMask(QStringLiteral("!99/99/00;1;_"));
    edtEstoqueEm->SetBounds(x + 94, 98, 90, 24);

    // Columns and totals.
    chkQuantidade =
        FilterBox(this, QStringLiteral("chkQuantidade"), QStringLiteral("Mostrar &Quantidade"), x, 132, true);
    chkUnitario =
        FilterBox(this, QStringLiteral("chkUnitario"), QStringLiteral("Mostrar Valor &Unitário"), x, 154, true);
    chkTotal = FilterBox(this, QStringLiteral("chkTotal"), QStringLiteral("Mostrar Valo&r Total"), x, 176, true);
    chkChassis =
        FilterBox(this, QStringLiteral("chkChassis"), QStringLiteral("Mostrar Nº Chassis/Motor/Ano"), x, 198, false);
    // Created unticked and disabled, so the option stays off unless `FormShow` finds a company
    // whose line of business has these data.
    chkChassis->SetEnabled(false);
    chkPorGrupo = FilterBox(this, QStringLiteral("chkPorGrupo"), QStringLiteral("Por grupo"), x, 220, true);
    chkModelo = FilterBox(this, QStringLiteral("chkModelo"), QStringLiteral("Mostrar modelo"), x, 242, true);
    chkFabricante =
        FilterBox(this, QStringLiteral("chkFabricante"), QStringLiteral("Mostrar fabricante"), x, 264, true);
    chkTotQtde = FilterBox(this, QStringLiteral("chkTotQtde"), QStringLiteral("Totalizar Qt&de"), x, 286, true);
    chkTotUnitario =
        FilterBox(this, QStringLiteral("chkTotUnitario"), QStringLiteral("Totali&zar Vlr. Unitário"), x, 308, true);
    chkTotTotal = FilterBox(this, QStringLiteral("chkTotTotal"), QStringLiteral("Totalizar V&lr. Total"), x, 330, true);
    chkCodigoInterno =
        FilterBox(this, QStringLiteral("chkCodigoInterno"), QStringLiteral("Mostrar código interno"), x, 352, false);
    chkSemCodigo = FilterBox(this, QStringLiteral("chkSemCodigo"), QStringLiteral("Não mostrar código"), x, 374, false);

    rgTipoValores = FilterRadio(
        this, QStringLiteral("rgTipoValores"), QStringLiteral(" Tipo de valores "),
        {QStringLiteral("Valor de Custo"), QStringLiteral("Valor de Venda"), QStringLiteral("Ambos")}, 0, 800, 8, 96);
    rgValorVenda = FilterRadio(
        this, QStringLiteral("rgValorVenda"), QStringLiteral(" Valor de Venda "),
        {QStringLiteral("Igual a Zero"), QStringLiteral("Maior que Zero"), QStringLiteral("Todos")}, 2, 800, 108, 96);
    rgOrdem = FilterRadio(this, QStringLiteral("rgOrdem"), QStringLiteral(" Ordernar por "),
                          {QStringLiteral("Nome"), QStringLiteral("Código")}, 0, 800, 208, 72);

    auto* kinds = new TGroupBox(this);
    kinds->SetCaption(QStringLiteral(" Tipo de Mercadoria "));
    kinds->SetBounds(x, 400, 445, 160);
    int i = 0;
    // One box per entry of `ItemKinds`, in the same order, because `Options` passes the ticks on
    // by position and `BuscaProdutos` reads the box at index 5. They fill two columns in form
    // coordinates: i = 5 gives "chkTipo6" at left 545 + 8 + 220 = 773 and top 422 + 2 * 22 = 466.
    for (const R::TItemKind& k : R::ItemKinds()) {
        auto* c = FilterBox(this, QStringLiteral("chkTipo%1").arg(i + 1), QString::fromUtf8(k.Caption),
                            x + 8 + (i % 2) * 220, 422 + (i / 2) * 22, k.Default);
        chkTipos.push_back(c);
        ++i;
    }
    btnGerar = FilterButton(this, QStringLiteral("btnGerar"), QStringLiteral("&Gerar Relatório"), x, 600, 210);
    // No group is chosen yet; `GroupsChanged` enables the button once there is one.
    btnGerar->SetEnabled(false);
    btnLista = FilterButton(this, QStringLiteral("btnLista"), QStringLiteral("Lista de Preços"), x + 225, 600, 210);

    OnShow = [this](TObject* s) { FormShow(s); };
    btnIncluir->OnClick = [this](TObject* s) { btnIncluirClick(s); };
    btnRetirar->OnClick = [this](TObject* s) { btnRetirarClick(s); };
    btnIncluirTodos->OnClick = [this](TObject* s) { btnIncluirTodosClick(s); };
    btnRetirarTodos->OnClick = [this](TObject* s) { btnRetirarTodosClick(s); };
    lstGrupos->OnDblClick = [this](TObject* s) { btnIncluirClick(s); };
    lstSelecionados->OnDblClick = [this](TObject* s) { btnRetirarClick(s); };
    btnIncluirProduto->OnClick = [this](TObject* s) { btnIncluirProdutoClick(s); };
    btnRetirarProduto->OnClick = [this](TObject* s) { btnRetirarProdutoClick(s); };
    btnIncluirTodosProdutos->OnClick = [this](TObject* s) { btnIncluirTodosProdutosClick(s); };
    btnRetirarTodosProdutos->OnClick = [this](TObject* s) { btnRetirarTodosProdutosClick(s); };
    edtBusca->OnChange = [this](TObject*) { BuscaProdutos(); };
    // A double click in the search box takes the marked rows or, with none marked, the current row
    // of the grid, so a product can be added without leaving the box.
    edtBusca->OnDblClick = [this](TObject* s) { btnIncluirProdutoClick(s); };
    grdProdutos->OnDblClick = [this](TObject* s) { btnIncluirProdutoClick(s); };
    // Enter includes the product like a double click. Setting the key to 0 marks it as handled, so
    // it has no further effect in the grid.
    grdProdutos->OnKeyDown = [this](TObject* s, Word& k, TShiftState) {
        if (k != VK_RETURN) return;
        k = 0;
        btnIncluirProdutoClick(s);
    };
    lstProdutos->OnDblClick = [this](TObject* s) { btnRetirarProdutoClick(s); };
    lstProdutos->OnKeyDown = [this](TObject* s, Word& k, TShiftState) {
        if (k != VK_RETURN) return;
        k = 0;
        btnRetirarProdutoClick(s);
    };
    // Only boxes that take part in the rules of `Couple` are wired. The pointer is captured by
    // value, since each handler outlives the loop variable.
    for (TCheckBox* c : {chkTotal, chkTotTotal, chkQuantidade, chkTotQtde, chkUnitario, chkTotUnitario,
                         chkCodigoInterno, chkSemCodigo, chkPorGrupo})
        c->OnClick = [this, c](TObject*) { Couple(c); };
    btnGerar->OnClick = [this](TObject* s) { btnGerarClick(s); };
    btnLista->OnClick = [this](TObject* s) { btnListaClick(s); };
    // Comes last, when every control and handler is in place.
    DoCreate();
}

TfilProdutosF::~TfilProdutosF()
{
    // Cleared only if it still points here: a form built later has taken the global over, and must
    // keep it when this one goes.
    if (filProdutosF == this) filProdutosF = nullptr;
    // Each data source goes before the query it was built on, so none is left holding a deleted
    // query.
    delete dsBusca;
    delete qryBusca;
    delete dsDepartamento;
    delete qryDepartamento;
    delete dsFornecedor;
    delete qryFornecedor;
}

// Gives an empty string when the data module is missing, its company query is closed or has no
// rows, or the field doesn't exist. Callers can compare the result directly: an unknown company
// just matches no line of business.
QString TfilProdutosF::CompanyText(const QString& field) const
{
    if (!dadosF || !dadosF->qryEmpresa->Active() || dadosF->qryEmpresa->IsEmpty()) return QString();
    const TField* f = dadosF->qryEmpresa->FindField(field);
    return f ? f->AsString().trimmed() : QString();
}

// Each show starts the groups, supplier, department and date afresh. The search text, the chosen
// products and the ticks are left as they were.
void TfilProdutosF::FormShow(TObject*)
{
    if (CompanyText(QStringLiteral("EMPRESA_RAMOATIVIDADE")) == QStringLiteral("CONCESSIONÁRIA"))
        chkChassis->SetEnabled(true);
    BuscaProdutos();
    FillGroups();
    // Closing first makes the open read the table again, so suppliers and departments added since
    // the last show appear.
    qryFornecedor->Close();
    qryFornecedor->Open();
    qryDepartamento->Close();
    qryDepartamento->Open();
    // A null key means no restriction; `Options` skips the supplier and the department then.
    cbFornecedor->SetKeyValue(QVariant());
    cbDepartamento->SetKeyValue(QVariant());
    edtEstoqueEm->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), rtl::Date()));
}

// Puts every group back on the available side and drops the choice. Runs at each show and after
// each successful report. The lists hold group names, not codes, so names are also what the report
// receives.
void TfilProdutosF::FillGroups()
{
    lstGrupos->Clear();
    lstSelecionados->Clear();
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("select * from grupo"));
    q.SQL.Add(QStringLiteral("order by grupo"));
    q.Open();
    for (; !q.Eof(); q.Next()) lstGrupos->Items().Add(q.FieldByName(QStringLiteral("GRUPO"))->AsString());
    // The chosen list is empty here, so this disables `btnGerar`.
    GroupsChanged();
}

// Must follow every change to `lstSelecionados`, since nothing else ties the button to the list.
void TfilProdutosF::GroupsChanged() { btnGerar->SetEnabled(lstSelecionados->Items().Count() > 0); }

void TfilProdutosF::btnIncluirClick(TObject*)
{
    const int i = lstGrupos->ItemIndex();
    if (i >= 0) {
        lstSelecionados->Items().Add(lstGrupos->Items()[i]);
        lstGrupos->Items().Delete(i);
        // Selects the row that moved up, so repeated clicks walk down the list. Removing index 4
        // of 5 rows selects min(4, 3) = 3; removing the only row gives min(0, -1) = -1, no
        // selection.
        lstGrupos->SetItemIndex(std::min(i, lstGrupos->Items().Count() - 1));
    }
    GroupsChanged();
}

void TfilProdutosF::btnRetirarClick(TObject*)
{
    const int i = lstSelecionados->ItemIndex();
    if (i >= 0) {
        lstGrupos->Items().Add(lstSelecionados->Items()[i]);
        lstSelecionados->Items().Delete(i);
        lstSelecionados->SetItemIndex(std::min(i, lstSelecionados->Items().Count() - 1));
    }
    GroupsChanged();
}

void TfilProdutosF::btnIncluirTodosClick(TObject*)
{
    // The names are copied before the source list is cleared; the other way round they would be
    // lost. They go after the groups already chosen.
    lstSelecionados->Items().AddStrings(ListLines(lstGrupos));
    lstGrupos->Clear();
    GroupsChanged();
}

void TfilProdutosF::btnRetirarTodosClick(TObject*)
{
    lstGrupos->Items().AddStrings(ListLines(lstSelecionados));
    lstSelecionados->Clear();
    GroupsChanged();
}

// Runs at each change of the search text and after each change to `ChosenCodes` made in this
// class, because the query is built from both. A single space counts as no text.
void TfilProdutosF::BuscaProdutos()
{
    QString text = edtBusca->Text();
    if (text == QLatin1String(" ")) text.clear();
    R::ProductSearchQuery(text, chkTipos[5]->Checked(), ChosenCodes).ApplyTo(*qryBusca);
    qryBusca->Open();
}

// `rows` counts from 0 while `RecNo` counts from 1, hence the + 1 and - 1 below. An empty list
// means the current record. Nothing happens when the search has no rows.
void TfilProdutosF::IncludeRows(const std::vector<int>& rows)
{
    if (!qryBusca->Active() || qryBusca->IsEmpty()) return;
    std::vector<int> taken = rows;
    if (taken.empty()) taken.push_back(qryBusca->RecNo() - 1);
    QVariant neighbour;
    // For a single product, remembers the one beside it so the cursor can return there after the
    // search is run again. With 5 records, row 2 is record 3 and record 4 is remembered; row 4 is
    // record 5, the last, so record 4 is taken instead. A lone record leaves `neighbour` invalid.
    if (taken.size() == 1) {
        qryBusca->SetRecNo(taken.front() + 1);
        const int count = qryBusca->RecordCount();
        const int at = qryBusca->RecNo();
        if (count > 1) {
            qryBusca->SetRecNo(at < count ? at + 1 : at - 1);
            neighbour = qryBusca->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
        }
    }
    for (int row : taken) {
        qryBusca->SetRecNo(row + 1);
        // The code and the line are added together, which keeps `ChosenCodes` and `lstProdutos` in
        // step.
        ChosenCodes << qryBusca->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
        lstProdutos->Items().Add(qryBusca->FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString() + QLatin1Char('(') +
                                 qryBusca->FieldByName(QStringLiteral("COD_BARRAS"))->AsString() + QLatin1Char(')'));
    }
    // Waits until all rows are read: running the search inside the loop could shift the record
    // numbers still to be visited. For the same reason the neighbour is found by its code, not by
    // its position.
    BuscaProdutos();
    if (neighbour.isValid()) qryBusca->Locate(QStringLiteral("COD_PRODUTO"), neighbour);
}

void TfilProdutosF::btnIncluirProdutoClick(TObject*) { IncludeRows(grdProdutos->SelectedRows()); }

// Takes all the rows of the current search, not of the whole product table. With 3 records it
// passes rows 0, 1 and 2.
void TfilProdutosF::btnIncluirTodosProdutosClick(TObject*)
{
    if (!qryBusca->Active() || qryBusca->IsEmpty()) return;
    std::vector<int> all;
    const int count = qryBusca->RecordCount();
    for (int i = 0; i < count; ++i) all.push_back(i);
    IncludeRows(all);
}

void TfilProdutosF::btnRetirarProdutoClick(TObject*)
{
    const int i = lstProdutos->ItemIndex();
    // The index comes from the list box but is used on both lists, so it is checked against
    // `ChosenCodes` as well. With nothing selected it is -1 and only the search is run again.
    if (i >= 0 && i < ChosenCodes.size()) {
        lstProdutos->Items().Delete(i);
        ChosenCodes.removeAt(i);
    }
    BuscaProdutos();
}

void TfilProdutosF::btnRetirarTodosProdutosClick(TObject*)
{
    lstProdutos->Clear();
    ChosenCodes.clear();
    BuscaProdutos();
}

// Keeps the column and total boxes consistent after a click: a total needs its column shown, and
// the total value needs the quantity. Ticking a dependent box ticks what it needs; unticking a
// needed box clears what depends on it.
void TfilProdutosF::Couple(TCheckBox* box)
{
    const bool on = box->Checked();
    if (box == chkTotal) {
        if (!on) chkTotTotal->SetChecked(false);
        else chkQuantidade->SetChecked(true);
    } else if (box == chkTotTotal || box == chkCodigoInterno || box == chkSemCodigo || box == chkPorGrupo) {
        // Looks at `chkTotTotal` itself, not at the box clicked, so for the other three boxes here
        // it only makes sure that the total's column is shown.
        if (chkTotTotal->Checked()) chkTotal->SetChecked(true);
    } else if (box == chkQuantidade) {
        // Unticking the quantity clears three boxes: its own total, the total value column and
        // that column's total.
        if (!on) {
            chkTotQtde->SetChecked(false);
            chkTotal->SetChecked(false);
            chkTotTotal->SetChecked(false);
        }
    } else if (box == chkTotQtde) {
        if (on) chkQuantidade->SetChecked(true);
    } else if (box == chkUnitario) {
        if (!on) chkTotUnitario->SetChecked(false);
    } else if (box == chkTotUnitario) {
        if (on) chkUnitario->SetChecked(true);
    }
}

// Reads the controls as they stand and changes none of them, so both report buttons can share it.
R::TFilterOptions TfilProdutosF::Options() const
{
    R::TFilterOptions o;
    o.Groups = ListLines(lstSelecionados);
    o.Products = ChosenCodes;
    // Both the text and the key must be present, so a combo whose text was erased sets no filter
    // even if it still holds a key.
    if (!cbFornecedor->Text().isEmpty() && !cbFornecedor->KeyValue().isNull()) {
        o.Supplier = cbFornecedor->KeyValue();
        o.SupplierName = cbFornecedor->Text();
    }
    if (!cbDepartamento->Text().isEmpty() && !cbDepartamento->KeyValue().isNull())
        o.Department = cbDepartamento->KeyValue();
    o.Fiscal = chkFiscal->Checked();
    o.OnlyInStock = chkSomenteEstoque->Checked();
    o.ToBuy = chkComprar->Checked();
    o.Purchases = chkCompras->Checked();
    o.PurchaseDays = int(edtDias->Mirav_Value());
    rtl::TDateTime day = 0;
    // A blank or invalid date falls back to today instead of raising an error.
    o.StockDate = rtl::TryStrToDate(edtEstoqueEm->Text(), day) ? day : rtl::Date();
    o.ShowQuantity = chkQuantidade->Checked();
    o.ShowUnitValue = chkUnitario->Checked();
    o.ShowTotal = chkTotal->Checked();
    o.ShowVehicles = chkChassis->Checked();
    o.ByGroup = chkPorGrupo->Checked();
    o.ShowModel = chkModelo->Checked();
    o.ShowMaker = chkFabricante->Checked();
    o.TotalQuantity = chkTotQtde->Checked();
    o.TotalUnitValue = chkTotUnitario->Checked();
    o.TotalValue = chkTotTotal->Checked();
    o.InternalCode = chkCodigoInterno->Checked();
    o.NoCode = chkSemCodigo->Checked();
    // The index is cast straight to the enum, so the order of the captions in the constructor must
    // match the order of the enum's values. With no item selected the index is -1, and `max` turns
    // it into the first choice.
    o.ValueKind = R::TValueKind(std::max(0, rgTipoValores->ItemIndex()));
    o.SaleValue = R::TSaleValue(std::max(0, rgValorVenda->ItemIndex()));
    o.Order = R::TOrder(std::max(0, rgOrdem->ItemIndex()));
    // Emptied first so the list holds exactly one flag per box, in the order of `chkTipos`.
    o.Kinds.clear();
    for (TCheckBox* c : chkTipos) o.Kinds << c->Checked();
    o.Laboratory = CompanyText(QStringLiteral("EMPRESA_RAMOATIVIDADE")) == QStringLiteral("LABORATÓRIO");
    return o;
}

// Prepares the report, opens its rows and shows it. An exception on the way skips the final
// `FillGroups`, so the chosen groups are still there for another try.
void TfilProdutosF::btnGerarClick(TObject*)
{
    // Reached with no group after a finished run: `FillGroups` empties the choice and disables the
    // button, then `enable` turns it on again as the method ends. Such a click means all groups.
    if (lstSelecionados->Items().Count() == 0) btnIncluirTodosClick(btnIncluirTodos);
    // Has to come after the call above, which enables the button through `GroupsChanged`.
    btnGerar->SetEnabled(false);
    // Whatever happens the button comes back; an error reaches the application's handler.
    struct TEnable {
        TButton* b;
        ~TEnable() { b->SetEnabled(true); }
    } enable{btnGerar};
    auto report = std::make_unique<TrelProdutosF>(db_);
    if (CompanyText(QStringLiteral("EMPRESA_RAMOATIVIDADE")) == QStringLiteral("LABORATÓRIO"))
        report->SetupLaboratory();
    report->LoadLogo(CompanyText(QStringLiteral("IMAGEM")));
    // A blank masked date, two spaces around each slash, trims to this text. Today's date is
    // written into the box so the user sees which day the report used.
    if (edtEstoqueEm->Text().trimmed() == QLatin1String("/  /"))
        edtEstoqueEm->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), rtl::Date()));
    // The options must be set before `OpenRows`, which reads the data for them.
    report->Options = Options();
    report->UserName = dadosF ? dadosF->UserLogin : QString();
    report->OpenRows();
    // Optional hook, called when the rows are open and the preview is not yet shown.
    if (BeforePreview) BeforePreview();
    // A failed preview is raised as an exception with the report's own message; the report and the
    // button are still taken care of as the scope is left.
    if (!report->ShowPreview()) throw rtl::Exception(report->ErrorText());
    // Frees the report before the group lists are loaded again.
    report.reset();
    FillGroups();
}

// Follows the steps of `btnGerarClick` for the price list, without the laboratory setup and
// without filling in a blank date, for which `Options` uses today. This button doesn't depend on
// the choice of groups; with none chosen, all are taken.
void TfilProdutosF::btnListaClick(TObject*)
{
    btnLista->SetEnabled(false);
    struct TEnable {
        TButton* b;
        ~TEnable() { b->SetEnabled(true); }
    } enable{btnLista};
    if (lstSelecionados->Items().Count() == 0) btnIncluirTodosClick(btnIncluirTodos);
    auto report = std::make_unique<TrelListaPrecoF>(db_);
    report->LoadLogo(CompanyText(QStringLiteral("IMAGEM")));
    report->Options = Options();
    report->UserName = dadosF ? dadosF->UserLogin : QString();
    report->OpenRows();
    if (BeforePreview) BeforePreview();
    if (!report->ShowPreview()) throw rtl::Exception(report->ErrorText());
    report.reset();
    // Clears the choice, which also disables `btnGerar`; the guard here brings back only
    // `btnLista`.
    FillGroups();
}
