/*
 * Searches the active products by name, group, barcode or short code and returns the picked one
 * through the result fields. Typing, a click on a kind box and a click on a column title all lead
 * to the same timer, and Search then rebuilds the whole statement from the box, the five kind
 * boxes, CostMode and the sort column. CostMode has to be set before the form is shown, as both
 * the price title and the statement depend on it. TakeCurrentRow copies the current row and closes
 * the form.
 */
#include "catalog/cadBuscaProdutoU.h"

#include "catalog/cadProdutosBasicoU.h"
#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

TcadBuscaProdutoF* cadBuscaProdutoF = nullptr;

namespace cadBuscaProdutoRules {

QStringList SearchLines(bool costMode, const TKindBoxes& kinds, const QString& sortColumn, bool matchShortCodes)
{
    QStringList l;
    // In cost mode the cost is selected under the name vl_venda, so the grid column, its number
    // format and TakeCurrentRow work unchanged. The bracket opened after the status test closes
    // only after the barcode line; a search condition placed outside it would no longer be one of
    // the alternatives.
    l << QStringLiteral("select "
                        "produtos.cod_produto,produtos.nome_produto,grupo.grupo,produtos.custo,produtos.qt_"
                        "und,produtos.unidade,")
      << (costMode ? QStringLiteral("produtos.custo as vl_venda,") : QStringLiteral("produtos.vl_venda,"))
      << QStringLiteral("produtos.codigo,produtos.cod_barras,produtos.qt_estoque") << QStringLiteral("FROM produtos")
      << QStringLiteral("left join grupo on (produtos.CODIGO_GRUPO=grupo.CODIGO_GRUPO)")
      << QStringLiteral("where produtos.status='ATIVO'")
      << QStringLiteral("and ((cast(udf_CollateBr(upper(produtos.nome_produto)) as varchar(152)) like :pProduto)")
      << QStringLiteral("or (cast(upper(produtos.nome_produto) as varchar(152)) like :pProduto)")
      << QStringLiteral("or (cast(udf_CollateBr(upper(grupo.grupo)) as varchar(62)) like :pProduto)")
      << QStringLiteral("or (cast(upper(grupo.grupo) as varchar(62)) like :pProduto)");
    if (matchShortCodes) l << QStringLiteral("or (cast(produtos.codigo as varchar(20)) like :pProduto)");
    l << QStringLiteral("or (produtos.cod_barras like :pProduto))");
    const std::pair<bool, const char*> named[] = {{kinds.RawMaterial, "MATÉRIA-PRIMA"},
                                                  {kinds.InProcess, "PRODUTO EM PROCESSO"},
                                                  {kinds.Finished, "PRODUTO ACABADO"},
                                                  {kinds.OwnUse, "MATERIAL PARA USO E CONSUMO"}};
    // With "Others" checked the filter works by exclusion: each unchecked named kind adds a "<>"
    // line, so kinds outside the four names stay in the list. Without it the filter works by
    // inclusion: raw material and finished goods checked give "and( ...='MATÉRIA-PRIMA'", "or
    // ...='PRODUTO ACABADO'" and ")".
    if (kinds.Others) {
        for (const auto& [checked, value] : named)
            if (!checked) l << QStringLiteral("and produtos.prod_tipoitem<>'%1'").arg(QString::fromUtf8(value));
    } else {
        bool first = true;
        for (const auto& [checked, value] : named) {
            if (!checked) continue;
            l << (first ? QStringLiteral("and(") : QStringLiteral("or")) +
                     QStringLiteral(" produtos.prod_tipoitem='%1'").arg(QString::fromUtf8(value));
            first = false;
        }
        // The bracket is closed only if a kind opened it. With all five boxes unchecked no kind
        // condition is added, and the list is not limited by kind.
        if (!first) l << QStringLiteral(")");
    }
    // The sort column comes from the grid's own columns, never from typed text.
    static const std::pair<const char*, const char*> kOrders[] = {{"NOME_PRODUTO", "PRODUTOS.NOME_PRODUTO"},
                                                                  {"COD_BARRAS", "PRODUTOS.COD_BARRAS"},
                                                                  {"GRUPO", "GRUPO.GRUPO"},
                                                                  {"UNIDADE", "PRODUTOS.UNIDADE"},
                                                                  {"QT_ESTOQUE", "PRODUTOS.QT_ESTOQUE"},
                                                                  {"VL_VENDA", "PRODUTOS.VL_VENDA"},
                                                                  {"CODIGO", "PRODUTOS.CODIGO"}};
    // The name order also serves any field missing from the table above, so a new grid column
    // sorts by name until it gets an entry there. The comparison is case-sensitive, and the grid's
    // field names are in upper case.
    QString order = QStringLiteral("PRODUTOS.NOME_PRODUTO");
    for (const auto& [field, column] : kOrders)
        if (sortColumn == QLatin1String(field)) order = QString::fromLatin1(column);
    l << QStringLiteral("ORDER BY ") + order;
    return l;
}

// A single character searches from the start, so "A" gives "A%", while "AB" gives "%AB%" and an
// empty text "%%". The 60 characters and two wildcards fit the 62 of the group casts in the
// statement. The text is not escaped, so a typed % works as a wildcard.
QString SearchPattern(const QString& text)
{
    const QString t = text.left(60);
    if (t.trimmed().size() == 1) return t + QLatin1Char('%');
    return QLatin1Char('%') + t + QLatin1Char('%');
}

} // namespace cadBuscaProdutoRules

namespace {
// The order must match the array of check boxes in the constructor, which takes its captions from
// here by index.
const char* const kKindCaptions[] = {"Demais produtos", "Matéria prima", "Produto em Processo", "Produto Acabado",
                                     "Uso e consumo"};
}

TcadBuscaProdutoF::TcadBuscaProdutoF(QWidget* owner, TDatabase* db)
    : TPesquisaLookupForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadBuscaProdutoF"));
    SetCaption(QStringLiteral("Consulta Produtos"));
    SetClientSize(900, 520);
    SetPosition(poScreenCenter);
    cadBuscaProdutoF = this;

    qryBusca = new TQuery(db_);
    dsBusca = new TDataSource(qryBusca);
    // Set on every opening, because Search replaces the statement each time and the format belongs
    // to the fields of the opened result.
    qryBusca->AfterOpen = [](TDataSet* ds) {
        for (const char* f : {"VL_VENDA", "QT_ESTOQUE"})
            ds->FieldByName(QString::fromLatin1(f))->DisplayFormat = QStringLiteral("###,###,##0.00");
    };

    MakePesquisa(QStringLiteral("Pesquisa:"), {8, 12, 70, 18}, 60, {80, 8, 700, 24});
    btnNovo = new TButton(this);
    btnNovo->SetName(QStringLiteral("btnNovo"));
    btnNovo->SetCaption(QStringLiteral("NOVO"));
    btnNovo->SetBounds(790, 6, 100, 28);
    // Holds the addresses of the members, so the loop can create each box and store it in its own
    // field.
    TCheckBox** boxes[] = {&chkDemais, &chkMateriaPrima, &chkEmProcesso, &chkAcabado, &chkUsoConsumo};
    for (int i = 0; i < 5; ++i) {
        auto* c = new TCheckBox(this);
        c->SetName(QStringLiteral("chkTipo%1").arg(i + 1));
        c->SetCaption(QString::fromUtf8(kKindCaptions[i]));
        c->SetBounds(8 + i * 170, 40, 165, 20);
        c->SetChecked(true);
        *boxes[i] = c;
    }
    grdProdutos = lookup::MakeList(*this, QStringLiteral("grdProdutos"), {8, 66, 884, 420}, dsBusca);
    grdProdutos->AddColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 70);
    grdProdutos->AddColumn(QStringLiteral("COD_BARRAS"), QStringLiteral("Código Barras"), 120);
    grdProdutos->AddColumn(QStringLiteral("NOME_PRODUTO"), QStringLiteral("Nome"), 330);
    grdProdutos->AddColumn(QStringLiteral("GRUPO"), QStringLiteral("Grupo"), 130);
    grdProdutos->AddColumn(QStringLiteral("UNIDADE"), QStringLiteral("Unidade"), 60);
    grdProdutos->AddColumn(QStringLiteral("QT_ESTOQUE"), QStringLiteral("Qt.Estoque"), 80);
    grdProdutos->AddColumn(QStringLiteral("VL_VENDA"), QStringLiteral("Vlr.Venda"), 80);
    for (int i = 0; i < grdProdutos->ColumnCount(); ++i) grdProdutos->Columns(i)->SetTitleColor(TColor(kTitleColor));
    lblNomeCompleto = new TLabel(this);
    lblNomeCompleto->SetName(QStringLiteral("lblNomeCompleto"));
    lblNomeCompleto->SetBounds(8, 492, 884, 20);
    tmBusca = lookup::MakeWait(*this);

    WireLookup(
        *edtPesquisa, *grdProdutos, *tmBusca,
        {.ToList = lookup::TToList::DownNextEnter, .Keep = lookup::TKeepEnter::FromBox, .DoubleClickTakes = true});
    // Assigned after WireLookup so that this handler is the one in force when the form is shown.
    OnShow = [this](TObject* s) { FormShow(s); }; // the first search after the wait
    grdProdutos->OnTitleClick = [this](TColumn* c) { grdProdutosTitleClick(c); };
    // The boxes were checked before this handler was attached, so their initial state neither
    // starts a search nor moves the focus.
    for (TCheckBox* c : {chkDemais, chkMateriaPrima, chkEmProcesso, chkAcabado, chkUsoConsumo})
        c->OnClick = [this](TObject* s) { KindBoxClick(s); };
    btnNovo->OnClick = [this](TObject* s) { btnNovoClick(s); };
    dsBusca->OnDataChange = [this](TDataSource*, TField* f) { dsBuscaDataChange(f); };
    DoCreate();
}

TcadBuscaProdutoF::~TcadBuscaProdutoF()
{
    // Leaves the global pointer alone if another instance has replaced this one.
    if (cadBuscaProdutoF == this) cadBuscaProdutoF = nullptr;
    // The data source refers to the query, so it goes first.
    delete dsBusca;
    delete qryBusca;
}

void TcadBuscaProdutoF::SetSearchText(const QString& text) { edtPesquisa->SetText(text.toUpper().left(60)); }

// Prepares each showing. Only ProductCode is reset, so after a cancelled search the caller must
// test it for -1 before reading the other results, which may date from an earlier choice.
void TcadBuscaProdutoF::FormShow(TObject*)
{
    ProductCode = -1;
    sortColumn_ = QStringLiteral("NOME_PRODUTO");
    // Index 6 is the VL_VENDA column, the seventh added in the constructor; it has to follow any
    // change in the column order there.
    grdProdutos->Columns(6)->SetTitleCaption(CostMode ? QStringLiteral("Vlr.Custo") : QStringLiteral("Vlr.Venda"));
    RestartTimer();
    edtPesquisa->SetFocus();
}

void TcadBuscaProdutoF::RestartTimer() { lookup::RestartWait(*tmBusca, 300); }

// Closes with mrOk even when nothing was found; ProductCode -1 then tells the caller that there is
// no product.
void TcadBuscaProdutoF::TakeCurrentRow()
{
    if (qryBusca->Active() && !qryBusca->IsEmpty()) {
        auto f = [this](const char* name) { return qryBusca->FieldByName(QString::fromLatin1(name)); };
        ProductCode = f("COD_PRODUTO")->AsInteger();
        InternalCode = f("CODIGO")->AsInteger();
        ProductName = f("NOME_PRODUTO")->AsString();
        Unit = f("UNIDADE")->AsString();
        // In cost mode this is the cost as well, since the statement selects it under this name.
        SalePrice = f("VL_VENDA")->AsCurrency();
        Cost = f("CUSTO")->AsCurrency();
        Barcode = f("COD_BARRAS")->AsString();
    } else {
        ProductCode = -1;
        InternalCode = -1;
        ProductName.clear();
        Unit.clear();
        Barcode.clear();
        SalePrice = rtl::Currency(0.0);
        Cost = rtl::Currency(0.0);
    }
    CloseWith(mrOk);
}

void TcadBuscaProdutoF::grdProdutosTitleClick(TColumn* Column)
{
    // Titles do nothing until a first result is open.
    if (!qryBusca->Active() || !Column) return;
    // The comparison needs the old sort column, so it comes before the assignment below. On a
    // change all titles go back to the plain colour first, which leaves just one marked. A second
    // click on the same title only repeats the search, as there is no descending order.
    if (Column->FieldName() != sortColumn_)
        for (int i = 0; i < grdProdutos->ColumnCount(); ++i)
            grdProdutos->Columns(i)->SetTitleColor(TColor(kTitleColor));
    Column->SetTitleColor(TColor(kSortTitleColor));
    sortColumn_ = Column->FieldName();
    RestartTimer();
}

// Switches the timer on without setting the interval again, so the search runs from the timer and
// not inside the click. The focus moves from the box to the list.
void TcadBuscaProdutoF::KindBoxClick(TObject*)
{
    tmBusca->SetEnabled(true);
    grdProdutos->SetFocus();
}

void TcadBuscaProdutoF::btnNovoClick(TObject*)
{
    // The product screen gets the same database connection as this search. It is deleted here once
    // closed, and the list stays as it is until the next search.
    auto* form = new TCadProdutosBasicoF(this, db_);
    form->ShowModal();
    delete form;
}

void TcadBuscaProdutoF::Search()
{
    cadBuscaProdutoRules::TKindBoxes kinds;
    kinds.Others = chkDemais->Checked();
    kinds.RawMaterial = chkMateriaPrima->Checked();
    kinds.InProcess = chkEmProcesso->Checked();
    kinds.Finished = chkAcabado->Checked();
    kinds.OwnUse = chkUsoConsumo->Checked();
    const QString text = edtPesquisa->Text().left(60);
    qryBusca->Close();
    qryBusca->SQL.Clear();
    // Short codes are compared only for texts under 10 characters, so a 13-digit barcode is not
    // matched against them. The parameter can be set only after all lines are in the statement.
    for (const QString& line :
         cadBuscaProdutoRules::SearchLines(CostMode, kinds, sortColumn_, edtPesquisa->Text().size() < 10))
        qryBusca->SQL.Add(line);
    qryBusca->ParamByName(QStringLiteral("pProduto")).SetAsString(cadBuscaProdutoRules::SearchPattern(text));
    qryBusca->Open();
    dsBuscaDataChange(nullptr);
}

// Shows the full name of the current row, which the list column may cut off. Search also calls it
// directly after opening, so the label fits the new result.
void TcadBuscaProdutoF::dsBuscaDataChange(TField*)
{
    lblNomeCompleto->SetCaption(lookup::CurrentText(*qryBusca, QStringLiteral("NOME_PRODUTO")));
}
