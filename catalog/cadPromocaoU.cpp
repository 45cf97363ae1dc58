/*
 * Runs the promotions screen, where the upper grid searches sellable units, the edits below it
 * enter a new promotion, and the lower grid lists promotions still running or to come. The
 * cadPromocaoRules functions only build SQL text, search patterns and keys; the form opens the
 * queries and binds :pBusca and :pHoje. Typing restarts a timer whose tick runs Search, and moving
 * through either grid refills the edits tied to its current row. Adding, altering, removing and
 * choosing companies end in ReadList, which rebuilds the lower list from the database. The rights
 * from CanChangeProducts and the day stored in Today are shared by the whole form.
 */
#include "catalog/cadPromocaoU.h"

#include "catalog/CatalogLike.h"
#include "catalog/cadDeptoPromocaoU.h"
#include "catalog/cadProdutosBasicoU.h"
#include "catalog/relListaPromocaoU.h"
#include "core/DadosReplica.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesBalanca.h"
#include "core/Funcoes/FuncoesPromocao.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>

// Points to the form built last; the constructor sets it, and the destructor clears it only while
// it still points to the form being destroyed.
TcadPromocaoF* cadPromocaoF = nullptr;

namespace cadPromocaoRules {

namespace {

// Begins with "and" so that it can follow a finished where clause, and wraps its five tests in one
// pair of parentheses so that the "or" terms cannot undo the conditions before them. The doubled
// backslash is a single one in the SQL, the escape character that lets a typed % or _ match
// itself.
QString PromocaoMatch()
{
    return QStringLiteral("and ((udf_CollateBr(upper(produtos.nome_produto)) like :pBusca escape '\\')"
                          " or (upper(produtos.nome_produto) like :pBusca escape '\\')"
                          " or (cast(produtos.codigo as varchar(20)) like :pBusca escape '\\')"
                          " or (produtos.cod_barras_caixa like :pBusca escape '\\')"
                          " or (produtos.cod_barras like :pBusca escape '\\'))");
}

// Holds for products sold by 'KG' whose bar code has exactly 7 characters and starts with 2, and
// for any product whose unit is 'BL'. The outermost parentheses are needed because ListLines also
// puts "and not" in front, which would otherwise negate just the first half.
QString PromocaoScaleCondition()
{
    return QStringLiteral("(((produtos.unidade='KG')and(produtos.cod_barras like '2%' and "
                          "CHARACTER_LENGTH(produtos.cod_barras)=7))or(produtos.unidade='BL'))");
}

} // namespace

// Joins three selects with "union all", so one product can give several rows: its unit, its box
// when the wholesale price is above zero, and one for each cad_preco row. The columns are matched
// by position and take their names from the first select, so a column added to one must be added
// to all three at the same place. "order by 5" counts those positions and means nome_produto.
QStringList SearchLines(bool withText)
{
    const QString match = withText ? PromocaoMatch() : QString();
    QStringList l;
    l << QStringLiteral("select cast('UNIDADE' as varchar(10)) as tipo,produtos.cod_produto,produtos.codigo,")
      << QStringLiteral("cast(produtos.cod_barras as varchar(32)) as cod_barras,")
      << QStringLiteral("cast(produtos.nome_produto as varchar(250)) as nome_produto,")
      << QStringLiteral("produtos.vl_venda as valor_normal,cast(null as integer) as preco_codigo")
      << QStringLiteral("from produtos where produtos.status='ATIVO'") << match << QStringLiteral("union all")
      << QStringLiteral("select cast('CAIXA' as varchar(10)),produtos.cod_produto,produtos.codigo,")
      << QStringLiteral("cast(produtos.cod_barras_caixa as varchar(32)),")
      << QStringLiteral(
             "cast(produtos.nome_produto||' - CAIXA C/'||coalesce(produtos.prod_qt_atacado,0) as varchar(250)),")
      << QStringLiteral("produtos.prod_vlvenda_atacado,cast(null as integer)")
      << QStringLiteral("from produtos where produtos.status='ATIVO' and produtos.prod_vlvenda_atacado>0") << match
      << QStringLiteral("union all")
      << QStringLiteral("select cast('SUBPRECO' as varchar(10)),produtos.cod_produto,produtos.codigo,")
      << QStringLiteral("cast(produtos.cod_barras as varchar(32)),")
      << QStringLiteral("cast(produtos.nome_produto||' - '||coalesce(cad_preco.preco_descricao,'') as varchar(250)),")
      << QStringLiteral("cad_preco.preco_valor,cad_preco.preco_codigo")
      << QStringLiteral("from cad_preco join produtos on (produtos.cod_produto=cad_preco.cod_produto)")
      << QStringLiteral("where produtos.status='ATIVO'") << match << QStringLiteral("order by 5");
    // Without a search text, match is an empty line in each of the three selects; they are dropped
    // here so that the statement has no blank lines.
    l.removeAll(QString());
    return l;
}

// RDB$DATABASE holds a single row, so the select returns one value. GEN_ID moves the generator on
// outside transaction control, so a key taken for an insert that then fails is not handed out
// again and leaves a gap.
int NewKey(TDatabase& db)
{
    const int key =
        db.QueryValue(QStringLiteral("select cast(GEN_ID(GEN_PROMOCAO_ID,1) as integer) AS NOVOID from RDB$DATABASE"))
            .toInt();
    return key == 0 ? 1 : key;
}

// A single letter would match nearly everything anywhere in a name, so it is matched at the start:
// "A" gives "A%", while "CAFE" gives "%CAFE%". The trimming is just for the count; "A " still
// counts as one character but keeps its space and gives "A %", which finds names whose first word
// is A.
QString SearchPattern(const QString& text)
{
    const QString t = text.left(60);
    if (t.trimmed().size() == 1) return catalog::LikeEscaped(t) + QLatin1Char('%');
    return QLatin1Char('%') + catalog::LikeEscaped(t) + QLatin1Char('%');
}

// Sorts the promotions into three selects by two columns: promocao_caixa 'S' makes a box,
// preco_codigo above zero a sub-price, and neither of them a plain unit, with null read as empty
// or zero. btnAdicionarClick fills at most one of the two, so a promotion it adds shows up once.
// The filter text is repeated in each select because a condition after a union reaches just the
// last one.
QStringList ListLines(TFilter filter, bool boxNamedShort)
{
    // Stays empty for TFilter::All, and the empty lines are removed at the end.
    QString narrow;
    if (filter == TFilter::ScaleOnly) narrow = QStringLiteral("and ") + PromocaoScaleCondition();
    else if (filter == TFilter::Others) narrow = QStringLiteral("and not ") + PromocaoScaleCondition();
    // The companies' text is cut to what the list shows, rather than cast (a longer one would fail).
    const QString common = QStringLiteral(
        "cad_promocao.promocao_inicio,cad_promocao.promocao_fim,%1 as valor_normal,"
        "cad_promocao.promocao_valor,cad_promocao.promocao_maximo,cad_promocao.promocao_codigo,"
        "substring((select empresas_promocao.lista from empresas_promocao(cad_promocao.promocao_codigo)) "
        "from 1 for 250) as empresas,cad_promocao.promocao_caixa,cad_promocao.preco_codigo");
    const QString box = boxNamedShort ? QStringLiteral("' - CAIXA'")
                                      : QStringLiteral("' - CAIXA C/'||coalesce(produtos.prod_qt_atacado,0)");
    QStringList l;
    l << QStringLiteral("select cast('UNIDADE' as varchar(10)) as tipo,produtos.cod_produto,produtos.codigo,")
      << QStringLiteral("cast(produtos.cod_barras as varchar(32)) as cod_barras,cast(produtos.nome_produto as "
                        "varchar(250)) as nome_produto,")
      << common.arg(QStringLiteral("produtos.vl_venda"))
      << QStringLiteral("from cad_promocao join produtos on (produtos.cod_produto=cad_promocao.cod_produto)")
      << QStringLiteral("where cad_promocao.promocao_fim>=:pHoje and coalesce(cad_promocao.promocao_caixa,'')<>'S'")
      << QStringLiteral("and coalesce(cad_promocao.preco_codigo,0)<=0") << narrow << QStringLiteral("union all")
      << QStringLiteral("select cast('CAIXA' as varchar(10)),produtos.cod_produto,produtos.codigo,")
      << QStringLiteral("cast(produtos.cod_barras_caixa as varchar(32)),cast(produtos.nome_produto||") + box +
             QStringLiteral(" as varchar(250)),")
      << common.arg(QStringLiteral("produtos.prod_vlvenda_atacado"))
      << QStringLiteral("from cad_promocao join produtos on (produtos.cod_produto=cad_promocao.cod_produto)")
      << QStringLiteral("where cad_promocao.promocao_fim>=:pHoje and cad_promocao.promocao_caixa='S'") << narrow
      << QStringLiteral("union all")
      << QStringLiteral("select cast('SUBPRECO' as varchar(10)),produtos.cod_produto,produtos.codigo,")
      << QStringLiteral("cast(produtos.cod_barras as varchar(32)),"
                        "cast(produtos.nome_produto||' - '||coalesce(cad_preco.preco_descricao,'') as varchar(250)),")
      << common.arg(QStringLiteral("cad_preco.preco_valor"))
      << QStringLiteral("from cad_promocao join produtos on (produtos.cod_produto=cad_promocao.cod_produto)")
      << QStringLiteral("join cad_preco on (cad_preco.preco_codigo=cad_promocao.preco_codigo)")
      << QStringLiteral("where cad_promocao.promocao_fim>=:pHoje and cad_promocao.preco_codigo>0") << narrow
      << QStringLiteral("order by 5 asc, 11 desc");
    l.removeAll(QString());
    return l;
}

} // namespace cadPromocaoRules

namespace {

QString PromocaoMoneyText(double v) { return rtl::FormatFloat(QStringLiteral("###,###,##0.00"), v); }

// Undoes PromocaoMoneyText: the thousands dots are taken out before the conversion, so "1.234,50"
// becomes "1234,50". Text that still cannot be read as a number counts as 0.
double PromocaoMoneyValue(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char('.'));
    return rtl::StrToFloatDef(t, 0);
}

} // namespace


// Today is taken once, when the form is built, so the list, the first day offered, the scale files
// and the printed list agree on the day even if the form stays open past midnight. A null db falls
// back to dadosF->Dados, so dadosF must exist in that case.
TcadPromocaoF::TcadPromocaoF(QWidget* owner, TDatabase* db)
    : TForm(owner), Today(rtl::Date()), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadPromocaoF"));
    SetCaption(QStringLiteral("Promoção"));
    SetClientSize(1280, 740);
    SetKeyPreview(true);
    cadPromocaoF = this;

    qryBusca = new TQuery(db_);
    dsBusca = new TDataSource(qryBusca);
    qryPromocao = new TQuery(db_);
    dsPromocao = new TDataSource(qryPromocao);
    // Both queries are closed and opened again at each search or refresh, so the display formats
    // are applied after every opening rather than once.
    qryBusca->AfterOpen = [](TDataSet* ds) {
        ds->FieldByName(QStringLiteral("VALOR_NORMAL"))->DisplayFormat = QStringLiteral("###,###,##0.00");
    };
    qryPromocao->AfterOpen = [](TDataSet* ds) {
        for (const char* f : {"VALOR_NORMAL", "PROMOCAO_VALOR", "PROMOCAO_MAXIMO"})
            ds->FieldByName(QString::fromLatin1(f))->DisplayFormat = QStringLiteral("###,###,##0.00");
        for (const char* f : {"PROMOCAO_INICIO", "PROMOCAO_FIM"})
            ds->FieldByName(QString::fromLatin1(f))->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    };

    const vcl::TLabels label(this, 18, 0);
    auto edit = [this](const QString& name, int left, int top, int width) {
        return vcl::Make<TEdit>(this, name, {left, top, width, 24});
    };
    auto button = [this](const QString& name, const QString& caption, int left, int top, int width) {
        return vcl::Make<TButton>(this, name, caption, {left, top, width, 30});
    };
    // The colours are set on the canvas before DefaultDrawColumnCell paints the cell with them;
    // the other way round they would come too late for that cell. The grid pointer is captured by
    // value because the parameter is gone by the time the handler runs.
    auto selectedWhiteOnBlack = [](TDBGrid* grid) {
        grid->OnDrawColumnCell = [grid](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                        TGridDrawState state) {
            if (TCanvas* canvas = grid->Canvas(); canvas && (state & gdSelected)) {
                canvas->Brush().SetColor(clBlack);
                canvas->Font().SetColor(clWhite);
            }
            grid->DefaultDrawColumnCell(rect, dataCol, column, state);
        };
    };

    lblBusca = label(QStringLiteral("F2 - Busca:"), 8, 12);
    edtBusca = edit(QStringLiteral("edtBusca"), 90, 8, 700);
    edtBusca->SetCharCase(ecUpperCase);
    btnCarga = button(QStringLiteral("btnCarga"), QStringLiteral("F3 - ENVIAR CARGA BALANÇA"), 800, 5, 250);

    grdBusca = new TDBGrid(this);
    grdBusca->SetName(QStringLiteral("grdBusca"));
    grdBusca->SetBounds(8, 40, 1264, 210);
    grdBusca->SetDataSource(dsBusca);
    grdBusca->AddColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 80);
    grdBusca->AddColumn(QStringLiteral("COD_BARRAS"), QStringLiteral("C.Barras"), 130);
    grdBusca->AddColumn(QStringLiteral("NOME_PRODUTO"), QStringLiteral("Produto"), 600);
    grdBusca->AddColumn(QStringLiteral("VALOR_NORMAL"), QStringLiteral("Valor Normal"), 110);
    grdBusca->SetReadOnly(true);
    grdBusca->SetOptions((grdBusca->Options() | dgRowSelect) & ~dgEditing);
    selectedWhiteOnBlack(grdBusca);

    label(QStringLiteral("Vlr.Normal"), 8, 256);
    edtVlNormal = edit(QStringLiteral("edtVlNormal"), 8, 274, 100);
    edtVlNormal->SetReadOnly(true);
    label(QStringLiteral("Vlr.Promoção"), 116, 256);
    edtVlPromocao = edit(QStringLiteral("edtVlPromocao"), 116, 274, 100);
    label(QStringLiteral("Início"), 224, 256);
    edtInicio = edit(QStringLiteral("edtInicio"), 224, 274, 100);
    label(QStringLiteral("Fim"), 332, 256);
    edtFim = edit(QStringLiteral("edtFim"), 332, 274, 100);
    label(QStringLiteral("Max."), 440, 256);
    edtMaximo = edit(QStringLiteral("edtMaximo"), 440, 274, 80);
    btnAdicionar = button(QStringLiteral("btnAdicionar"), QStringLiteral("F4 - Adicionar"), 528, 271, 140);
    chkManterPreco = new TCheckBox(this);
    chkManterPreco->SetName(QStringLiteral("chkManterPreco"));
    chkManterPreco->SetCaption(QStringLiteral("Manter Últ.Preço"));
    chkManterPreco->SetBounds(676, 276, 150, 20);
    label(QStringLiteral("Vlr.Prom."), 930, 256);
    edtVlPromAlterar = edit(QStringLiteral("edtVlPromAlterar"), 930, 274, 100);
    label(QStringLiteral("Max."), 1038, 256);
    edtMaxAlterar = edit(QStringLiteral("edtMaxAlterar"), 1038, 274, 80);
    btnAlterar = button(QStringLiteral("btnAlterar"), QStringLiteral("F5 - Alterar"), 1126, 271, 140);

    grdPromocao = new TDBGrid(this);
    grdPromocao->SetName(QStringLiteral("grdPromocao"));
    grdPromocao->SetBounds(8, 310, 1264, 350);
    grdPromocao->SetDataSource(dsPromocao);
    // The product name must stay third, because FormResize stretches the column with index 2. The
    // titles have accented letters and go through fromUtf8, while the field names are plain ASCII.
    const struct {
        const char* field;
        const char* title;
        int width;
    } listColumns[] = {
        {"CODIGO", "Código", 70},           {"COD_BARRAS", "C.Barras", 120}, {"NOME_PRODUTO", "Produto", 518},
        {"PROMOCAO_INICIO", "Início", 90},  {"PROMOCAO_FIM", "Fim", 90},     {"VALOR_NORMAL", "Vlr.Normal", 90},
        {"PROMOCAO_VALOR", "Promoção", 90}, {"EMPRESAS", "Empresas", 120},   {"PROMOCAO_MAXIMO", "Máximo", 70}};
    for (const auto& c : listColumns)
        grdPromocao->AddColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width);
    grdPromocao->SetReadOnly(true);
    // dgMultiSelect is what lets several rows be marked; SelectedKeys reads them for removing,
    // choosing companies and printing posters.
    grdPromocao->SetOptions((grdPromocao->Options() | dgRowSelect | dgMultiSelect) & ~dgEditing);
    selectedWhiteOnBlack(grdPromocao);
    pmPromocao = new TPopupMenu(this);
    miEmpresas = pmPromocao->Add(QStringLiteral("Escolher Empresas"));
    miRemover = pmPromocao->Add(QStringLiteral("Remover da promomoção"));
    grdPromocao->SetPopupMenu(pmPromocao);

    rgFiltro = new TRadioGroup(this);
    rgFiltro->SetName(QStringLiteral("rgFiltro"));
    rgFiltro->SetCaption(QStringLiteral(" Filtro "));
    rgFiltro->SetBounds(8, 666, 480, 66);
    rgFiltro->SetColumns(3);
    // The order of these three items is the order of TFilter, since ReadList turns the item index
    // straight into the enum.
    rgFiltro->Items().Add(QStringLiteral("Todos os produtos"));
    rgFiltro->Items().Add(QStringLiteral("Somente Balança"));
    rgFiltro->Items().Add(QStringLiteral("Demais Produtos"));
    rgFiltro->SetItemIndex(0);
    rgImprimir = new TRadioGroup(this);
    rgImprimir->SetName(QStringLiteral("rgImprimir"));
    rgImprimir->SetCaption(QStringLiteral(" Imprimir "));
    rgImprimir->SetBounds(496, 666, 260, 66);
    rgImprimir->SetColumns(2);
    rgImprimir->Items().Add(QStringLiteral("Oferta Inteira"));
    rgImprimir->Items().Add(QStringLiteral("Oferta Meia"));
    // Index 1 is "Oferta Meia"; btnImprimirOfertaClick compares with this number, so the two items
    // cannot change places on their own.
    rgImprimir->SetItemIndex(1);
    chkColorido = new TCheckBox(this);
    chkColorido->SetName(QStringLiteral("chkColorido"));
    chkColorido->SetCaption(QStringLiteral("Imprimir &Colorido"));
    chkColorido->SetBounds(764, 690, 150, 20);
    btnImprimirOferta =
        button(QStringLiteral("btnImprimirOferta"), QStringLiteral("F6 - Imprimir Oferta Selecionados"), 920, 666, 350);
    btnImprimirRelacao =
        button(QStringLiteral("btnImprimirRelacao"), QStringLiteral("F7 - Imprimir Relação Completa"), 920, 702, 350);

    tmBusca = new TTimer(this);
    // The timer stands still until edtBuscaChange starts it, so an untouched form runs no search
    // of its own beyond the one in FormShow.
    tmBusca->SetEnabled(false);
    tmBusca->SetInterval(300);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnResize = [this](TObject* s) { FormResize(s); };
    edtBusca->OnChange = [this](TObject* s) { edtBuscaChange(s); };
    edtBusca->OnExit = [this](TObject* s) { edtBuscaExit(s); };
    edtBusca->OnEnter = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    edtBusca->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_DOWN) {
            k = 0;
            grdBusca->SetFocus();
        }
    };
    // KeepEnterKey lives in dadosF, outside this form. It is true while one of the two grids has
    // the focus, where Enter jumps to that grid's price edit, and false again on leaving.
    grdBusca->OnEnter = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = true;
    };
    grdBusca->OnExit = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    grdBusca->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            edtVlPromocao->SetFocus();
        }
    };
    grdBusca->OnDblClick = [this](TObject*) { GridDblClick(qryBusca); };
    grdPromocao->OnEnter = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = true;
    };
    grdPromocao->OnExit = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    grdPromocao->OnKeyDown = [this](TObject*, Word& k, TShiftState sh) {
        if (k == VK_RETURN) {
            k = 0;
            edtVlPromAlterar->SetFocus();
        } else if (k == 'A' && sh.Contains(ssCtrl)) {
            k = 0;
            for (int i = 0; qryPromocao->Active() && i < qryPromocao->RecordCount(); ++i)
                grdPromocao->SelectRow(i, true);
        }
    };
    grdPromocao->OnDblClick = [this](TObject*) { GridDblClick(qryPromocao); };
    // From here on, a move to another row in either grid refreshes the edits that belong to it, so
    // their contents follow the current record.
    dsBusca->OnDataChange = [this](TDataSource*, TField* f) { dsBuscaDataChange(f); };
    dsPromocao->OnDataChange = [this](TDataSource*, TField* f) { dsPromocaoDataChange(f); };
    tmBusca->OnTimer = [this](TObject* s) { tmBuscaTimer(s); };
    btnAdicionar->OnClick = [this](TObject* s) { btnAdicionarClick(s); };
    btnAlterar->OnClick = [this](TObject* s) { btnAlterarClick(s); };
    miEmpresas->OnClick = [this](TObject* s) { miEmpresasClick(s); };
    miRemover->OnClick = [this](TObject* s) { miRemoverClick(s); };
    pmPromocao->OnPopup = [this](TObject* s) { pmPromocaoPopup(s); };
    rgFiltro->OnClick = [this](TObject* s) { rgFiltroClick(s); };
    btnCarga->OnClick = [this](TObject* s) { btnCargaClick(s); };
    btnImprimirRelacao->OnClick = [this](TObject* s) { btnImprimirRelacaoClick(s); };
    btnImprimirOferta->OnClick = [this](TObject* s) { btnImprimirOfertaClick(s); };
    DoCreate();
}

// KeepEnterKey is switched off here as well, so that it does not outlast a form closed while a
// grid had the focus. Each data source goes before its query, so that it is never left pointing to
// a deleted one.
TcadPromocaoF::~TcadPromocaoF()
{
    if (dadosF) dadosF->KeepEnterKey = false;
    if (cadPromocaoF == this) cadPromocaoF = nullptr;
    delete dsBusca;
    delete qryBusca;
    delete dsPromocao;
    delete qryPromocao;
}

// Answers true unless the current user row has exactly "N" in PRODUTOS; an empty value, a missing
// field or no open user row all count as allowed.
bool TcadPromocaoF::CanChangeProducts() const
{
    if (!dadosF || !dadosF->qryUsuarios || !dadosF->qryUsuarios->Active() || dadosF->qryUsuarios->IsEmpty())
        return true;
    TField* right = dadosF->qryUsuarios->FindField(QStringLiteral("PRODUTOS"));
    return !right || right->AsString() != QLatin1String("N");
}

// The two buttons get their state here, once per showing, whereas the popup menu asks for the
// right each time it opens. The first day starts as Today and the last day is left blank for the
// operator, which is why btnAdicionarClick tests the last day first.
void TcadPromocaoF::FormShow(TObject*)
{
    SetWindowState(wsMaximized);
    const bool allowed = CanChangeProducts();
    btnAdicionar->SetEnabled(allowed);
    btnAlterar->SetEnabled(allowed);
    Search();
    ReadList();
    edtInicio->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), Today));
    edtFim->SetText(QString());
    ResetEntry();
    edtBusca->SetFocus();
}

// The name column takes the width left over by the others, but at least 100. With a client width
// of 1280 the lower grid gives it 1280 - 762 = 518, the width set in the constructor.
void TcadPromocaoF::FormResize(TObject*)
{
    if (grdBusca->ColumnCount() > 2) grdBusca->Columns(2)->SetWidth(std::max(100, ClientWidth() - 398));
    if (grdPromocao->ColumnCount() > 2) grdPromocao->Columns(2)->SetWidth(std::max(100, ClientWidth() - 762));
}

// The function keys go through the buttons, so a button disabled by FormShow also blocks its key.
// The key is cleared even then, so it does nothing else. Alt+F4 is left untouched for closing the
// window.
void TcadPromocaoF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    auto press = [&Key](TButton* b) {
        Key = 0;
        if (b->Enabled()) b->Click();
    };
    switch (Key) {
    case VK_F2:
        Key = 0;
        edtBusca->SetFocus();
        edtBusca->SelectAll();
        break;
    case VK_F3: press(btnCarga); break;
    case VK_F4:
        if (!Shift.Contains(ssAlt)) press(btnAdicionar);
        break;
    case VK_F5: press(btnAlterar); break;
    case VK_F6: press(btnImprimirOferta); break;
    case VK_F7: press(btnImprimirRelacao); break;
    default: break;
    }
}

// Switching the timer off and on starts its 300 ms anew at each change, so keys typed at 0, 100
// and 200 ms lead to one search at about 500 ms. A lone space is wiped instead of being searched
// for.
void TcadPromocaoF::edtBuscaChange(TObject*)
{
    if (edtBusca->Text() == QLatin1String(" ")) {
        edtBusca->SetText(QString());
        return;
    }
    tmBusca->SetEnabled(false);
    tmBusca->SetInterval(300);
    tmBusca->SetEnabled(true);
}

void TcadPromocaoF::edtBuscaExit(TObject*)
{
    if (!qryBusca->Active()) Search();
}

void TcadPromocaoF::tmBuscaTimer(TObject*)
{
    // Stopped first, so that one pause in the typing gives one search and not one every 300 ms.
    tmBusca->SetEnabled(false);
    Search();
}

// The statement is rebuilt each time because its text depends on whether there is something to
// look for. :pBusca exists just in the version with text, so it is set under the same condition.
// The direct call at the end refreshes the edits for an empty result too.
void TcadPromocaoF::Search()
{
    const QString text = edtBusca->Text();
    const bool withText = !text.isEmpty();
    qryBusca->Close();
    qryBusca->SQL.Clear();
    for (const QString& line : cadPromocaoRules::SearchLines(withText)) qryBusca->SQL.Add(line);
    if (withText) qryBusca->ParamByName(QStringLiteral("pBusca")).SetAsString(cadPromocaoRules::SearchPattern(text));
    qryBusca->Open();
    dsBuscaDataChange(nullptr);
}

// The normal price follows the current row, or shows zero when there is none. The promotion price
// and the maximum go back to zero on each move to another row, unless chkManterPreco is checked,
// which lets one price be used for a run of products.
void TcadPromocaoF::ResetEntry()
{
    const bool found = qryBusca->Active() && !qryBusca->IsEmpty();
    edtVlNormal->SetText(
        PromocaoMoneyText(found ? qryBusca->FieldByName(QStringLiteral("VALOR_NORMAL"))->AsFloat() : 0));
    if (!chkManterPreco->Checked()) {
        edtVlPromocao->SetText(PromocaoMoneyText(0));
        edtMaximo->SetText(PromocaoMoneyText(0));
    }
}

void TcadPromocaoF::dsBuscaDataChange(TField*) { ResetEntry(); }

void TcadPromocaoF::dsPromocaoDataChange(TField*)
{
    const bool found = qryPromocao->Active() && !qryPromocao->IsEmpty();
    edtVlPromAlterar->SetText(
        PromocaoMoneyText(found ? qryPromocao->FieldByName(QStringLiteral("PROMOCAO_VALOR"))->AsFloat() : 0));
    edtMaxAlterar->SetText(
        PromocaoMoneyText(found ? qryPromocao->FieldByName(QStringLiteral("PROMOCAO_MAXIMO"))->AsFloat() : 0));
}

// With no radio item chosen the index is -1, which std::max turns into 0, the full list. Reopening
// the query loses the current row, so callers that want to stay on a promotion pass its key; a key
// of 0 or less skips the search for it.
void TcadPromocaoF::ReadList(int key)
{
    const auto filter = cadPromocaoRules::TFilter(std::max(0, rgFiltro->ItemIndex()));
    qryPromocao->Close();
    qryPromocao->SQL.Clear();
    for (const QString& line : cadPromocaoRules::ListLines(filter)) qryPromocao->SQL.Add(line);
    qryPromocao->ParamByName(QStringLiteral("pHoje")).SetAsDateTime(rtl::DateOf(Today));
    qryPromocao->Open();
    if (key > 0) qryPromocao->Locate(QStringLiteral("PROMOCAO_CODIGO"), key, {});
    dsPromocaoDataChange(nullptr);
}

// With nothing marked it returns the key of the current row, and with no rows at all an empty
// list. The grid counts rows from 0 and RecNo from 1, so marked rows 0 and 3 are read at records 1
// and 4. Reading them moves the query's cursor, which is put back before returning.
std::vector<int> TcadPromocaoF::SelectedKeys() const
{
    std::vector<int> keys;
    if (!qryPromocao->Active() || qryPromocao->IsEmpty()) return keys;
    const int current = qryPromocao->RecNo();
    const std::vector<int> rows = grdPromocao->SelectedRows();
    if (rows.empty()) {
        keys.push_back(qryPromocao->FieldByName(QStringLiteral("PROMOCAO_CODIGO"))->AsInteger());
        return keys;
    }
    for (const int row : rows) {
        qryPromocao->SetRecNo(row + 1);
        keys.push_back(qryPromocao->FieldByName(QStringLiteral("PROMOCAO_CODIGO"))->AsInteger());
    }
    qryPromocao->SetRecNo(current);
    return keys;
}

void TcadPromocaoF::btnAdicionarClick(TObject*)
{
    if (!FuncoesU::IsDateTimeText(edtFim->Text())) {
        MessageDlg(QStringLiteral("Data inválida!"), mtWarning, {mbOK});
        edtFim->SetFocus();
        return;
    }
    if (!FuncoesU::IsDateTimeText(edtInicio->Text())) {
        MessageDlg(QStringLiteral("Data inválida!"), mtWarning, {mbOK});
        edtInicio->SetFocus();
        return;
    }
    // Both texts have passed IsDateTimeText by now, so StrToDate gets readable dates. DateOf drops
    // any time of day, which keeps the comparison to whole days; equal days are accepted and make
    // a promotion of one day.
    const rtl::TDateTime first = rtl::DateOf(rtl::StrToDate(edtInicio->Text()));
    const rtl::TDateTime last = rtl::DateOf(rtl::StrToDate(edtFim->Text()));
    if (first > last) {
        MessageDlg(QStringLiteral("Data final não pode ser menor que a data inicial!"), mtWarning, {mbOK});
        edtFim->SetFocus();
        return;
    }
    if (!qryBusca->Active() || qryBusca->IsEmpty()) return;
    const QString kind = qryBusca->FieldByName(QStringLiteral("TIPO"))->AsString().trimmed();
    const int product = qryBusca->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
    const QString shortCode = qryBusca->FieldByName(QStringLiteral("CODIGO"))->AsString();
    const QVariant priceRow = qryBusca->FieldByName(QStringLiteral("PRECO_CODIGO"))->Value();

    // The comparison is by CODIGO, which the unit, the box and the sub-prices of a product share,
    // so a listed box also raises the question when the unit is being added. It is a question and
    // not a bar: answering yes goes on to the insert.
    bool listed = false;
    if (qryPromocao->Active())
        for (qryPromocao->First(); !qryPromocao->Eof() && !listed; qryPromocao->Next())
            listed = qryPromocao->FieldByName(QStringLiteral("CODIGO"))->AsString() == shortCode;
    if (listed && MessageDlg(QStringLiteral("Produto já lançado continuar mesmo assim?"), mtConfirmation, {mbYes, mbNo},
                             QString(), {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
        return;

    try {
        const int key = cadPromocaoRules::NewKey(*db_);
        // The kind is stored in two columns: a box gets 'S' and a null PRECO_CODIGO, a sub-price
        // gets a null PROMOCAO_CAIXA and its price key, and a plain unit gets null in both.
        // ListLines tells the kinds apart by these same values, so the two must change together.
        // The nulls carry a type, text or integer, to suit their columns.
        db_->ExecSQL(
            QStringLiteral(
                "INSERT INTO CAD_PROMOCAO (PROMOCAO_CODIGO, PROMOCAO_INICIO, PROMOCAO_FIM, PROMOCAO_VALOR, "
                "PROMOCAO_CAIXA, COD_PRODUTO, PRECO_CODIGO, PROMOCAO_MAXIMO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {key, rtl::DateTimeToQDateTime(first), rtl::DateTimeToQDateTime(last),
             PromocaoMoneyValue(edtVlPromocao->Text()),
             kind == QLatin1String("CAIXA") ? QVariant(QStringLiteral("S")) : QVariant(QMetaType(QMetaType::QString)),
             product, kind == QLatin1String("SUBPRECO") ? priceRow : QVariant(QMetaType(QMetaType::Int)),
             PromocaoMoneyValue(edtMaximo->Text())});
    } catch (const std::exception&) {
        MessageDlg(QStringLiteral("Produto já adicionado!"), mtWarning, {mbOK});
    }
    ResetEntry();
    ReadList();
    edtBusca->SetFocus();
}

// Changes the current row alone, whatever else is marked, and touches just the value and the
// maximum; dates, product and kind stay as they were. The key is read before ReadList closes the
// query and is used to return to the same row.
void TcadPromocaoF::btnAlterarClick(TObject*)
{
    if (!qryPromocao->Active() || qryPromocao->IsEmpty()) return;
    const int key = qryPromocao->FieldByName(QStringLiteral("PROMOCAO_CODIGO"))->AsInteger();
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("UPDATE CAD_PROMOCAO SET PROMOCAO_VALOR=:pValor,PROMOCAO_MAXIMO=:pMaximo"));
    q.SQL.Add(QStringLiteral("WHERE CAD_PROMOCAO.PROMOCAO_CODIGO=:pCodigo"));
    q.ParamByName(QStringLiteral("pValor")).SetAsFloat(PromocaoMoneyValue(edtVlPromAlterar->Text()));
    q.ParamByName(QStringLiteral("pMaximo")).SetAsFloat(PromocaoMoneyValue(edtMaxAlterar->Text()));
    q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(key);
    q.ExecSQL();
    if (dadosF)
        DadosReplica::GravaReplica(*dadosF, QStringLiteral("CAD_PROMOCAO"), QStringLiteral("U"), key,
                                   QStringLiteral("PROMOCAO_CODIGO"));
    ReadList(key);
}

void TcadPromocaoF::pmPromocaoPopup(TObject*)
{
    const bool allowed = CanChangeProducts();
    miEmpresas->SetEnabled(allowed);
    miRemover->SetEnabled(allowed);
}

// The keys are gathered before anything is deleted, since they are read from the open list, and
// the list is read again after the transaction block has ended.
void TcadPromocaoF::miRemoverClick(TObject*)
{
    if (!qryPromocao->Active() || qryPromocao->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja tirar da promoção?"), mtConfirmation, {mbYes, mbNo},
                   QString(), {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
        return;
    const std::vector<int> keys = SelectedKeys();
    {
        // One transaction covers all the selected promotions; Commit is reached only when the loop
        // has gone through every key without an exception.
        TTransactionGuard guard(db_, QStringLiteral("remover promoção"));
        for (const int key : keys) {
            // The keys of the company rows are read before the delete because each needs its own
            // 'D' entry through GravaReplica. Promotion 12 with company rows 30 and 31 gives three
            // entries, for 30, 31 and 12. The company rows go before the promotion they refer to.
            TQuery rows(db_);
            rows.SQL.Add(
                QStringLiteral("select deppromocao_codigo from cad_deppromocao where promocao_codigo=:pPromocao"));
            rows.ParamByName(QStringLiteral("pPromocao")).SetAsInteger(key);
            rows.Open();
            for (; !rows.Eof(); rows.Next())
                if (dadosF)
                    DadosReplica::GravaReplica(*dadosF, QStringLiteral("CAD_DEPPROMOCAO"), QStringLiteral("D"),
                                               rows.Fields(0)->AsInteger(), QStringLiteral("DEPPROMOCAO_CODIGO"));
            rows.Close();
            db_->ExecSQL(QStringLiteral("delete from cad_deppromocao where cad_deppromocao.promocao_codigo=?"), {key});
            if (dadosF)
                DadosReplica::GravaReplica(*dadosF, QStringLiteral("CAD_PROMOCAO"), QStringLiteral("D"), key,
                                           QStringLiteral("PROMOCAO_CODIGO"));
            db_->ExecSQL(QStringLiteral("delete from cad_promocao where cad_promocao.promocao_codigo=?"), {key});
        }
        guard.Commit();
    }
    ReadList();
}

void TcadPromocaoF::miEmpresasClick(TObject*)
{
    if (!qryPromocao->Active() || qryPromocao->IsEmpty()) return;
    // The dialog gets the current promotion as well as the selected ones. The key is kept so that
    // ReadList, which also refreshes the EMPRESAS column, can come back to the same row.
    const int shown = qryPromocao->FieldByName(QStringLiteral("PROMOCAO_CODIGO"))->AsInteger();
    TcadDeptoPromocaoF dialog(this, db_, shown, SelectedKeys());
    dialog.ShowModal();
    ReadList(shown);
    grdPromocao->SetFocus();
}

void TcadPromocaoF::rgFiltroClick(TObject*) { ReadList(); }

// The export runs twice, with the flag off and then on, and the names left out by both runs are
// merged so that the operator sees one message: A, B and then B, C give A, B, C. Without dadosF
// the company and department codes are 0.
void TcadPromocaoF::btnCargaClick(TObject*)
{
    const int company = dadosF ? dadosF->CompanyCode : 0;
    const int department = dadosF ? dadosF->DepartmentCode : 0;
    QStringList leftOut;
    for (const bool filizola : {false, true})
        for (const QString& name :
             FuncoesU::ExportScaleFiles(*db_, filizola, company, department, rtl::DateTimeToQDateTime(Today).date())
                 .LeftOut)
            if (!leftOut.contains(name)) leftOut << name;
    if (!leftOut.isEmpty()) {
        // Filled by hand just so that Message() words the merged list.
        FuncoesU::TScaleExport shown;
        shown.LeftOut = leftOut;
        MessageDlg(shown.Message(), mtWarning, {mbOK});
    }
}

void TcadPromocaoF::btnImprimirOfertaClick(TObject*)
{
    QString message = QStringLiteral("OFERTA");
    if (!InputQuery(QStringLiteral("Oferta"), QStringLiteral("Mensagem"), message)) return;
    if (!qryPromocao->Active() || qryPromocao->IsEmpty()) return;
    // Marks the current row too, so the poster includes it even when other rows were marked; RecNo
    // counts from 1 and SelectRow from 0.
    grdPromocao->SelectRow(qryPromocao->RecNo() - 1, true);
    // Taken from the current row and passed once for the whole print, whatever the kinds of the
    // other selected promotions.
    const bool box = qryPromocao->FieldByName(QStringLiteral("TIPO"))->AsString().trimmed() == QLatin1String("CAIXA");
    const std::vector<int> keys = SelectedKeys();
    FuncoesU::PrintPromotionPoster(rgImprimir->ItemIndex() == 1, box, chkColorido->Checked(), int(keys.size()), message,
                                   QList<int>(keys.begin(), keys.end()));
}

// The report receives the database and the day, not the filter chosen on the screen.
// PreviewWholePage is switched on after the rows are open, so a failure in OpenRows leaves it
// untouched.
void TcadPromocaoF::btnImprimirRelacaoClick(TObject*)
{
    TrelListaPromocaoF report(*db_, Today);
    report.OpenRows();
    if (dadosF) dadosF->PreviewWholePage = true;
    // The destructor switches the flag off on the way out, also when ShowPreview ends in an
    // exception; a plain assignment after the call would be skipped then.
    struct TRestore {
        ~TRestore()
        {
            if (dadosF) dadosF->PreviewWholePage = false;
        }
    } restore;
    report.ShowPreview();
}

// Serves both grids, since both queries have COD_PRODUTO. The product may have been changed in the
// form, and its name and prices show in either grid, so both are read again afterwards, the upper
// one with the search text still in the edit.
void TcadPromocaoF::GridDblClick(TQuery* query)
{
    if (!query->Active() || query->IsEmpty()) return;
    TCadProdutosBasicoF form(this, db_);
    form.OpenProductMode = true;
    form.OpenProductCode = query->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
    form.ShowModal();
    Search();
    ReadList();
}
