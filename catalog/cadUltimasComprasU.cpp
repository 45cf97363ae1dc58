/*
 * Runs two read-only history screens, one over sale and purchase documents and one over the stock
 * log. The rules namespace turns a plain THistory value into SQL lines and parameters without
 * touching a form. The history form fills that value from its boxes and fields in Request, and
 * Atualiza executes the result. The three selects return the same column names, so one grid serves
 * them all. Callers go through Run, which sets the fields before the modal show and hands back the
 * unit value of the row taken with Enter.
 */
#include "catalog/cadUltimasComprasU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>

#include <cmath>

TcadUltimasComprasF* cadUltimasComprasF = nullptr;
TcadLogProdutosF* cadLogProdutosF = nullptr;

namespace cadUltimasComprasRules {

namespace {

// Full value of an item line: the sold value plus taxes, freight, insurance and other expenses.
// The coalesce on each term keeps a single null from making the whole sum null. It has no outer
// parentheses, so a statement that divides it by the quantity must add them, or only the last term
// would be divided.
const char* const kHistoryCharges =
    "coalesce(vendaitem.vl_vendido,0)+coalesce(vendaitem.vl_icms_subst,0)+coalesce(vendaitem.vl_ipi,0)+"
    "coalesce(vendaitem.vl_frete,0)+coalesce(vendaitem.vl_seguro,0)+coalesce(vendaitem.vl_outras_desp,0)";


} // namespace

// Chooses between three selects: purchases, sales with one row per document, and sales by item
// line. PerDocument counts only in sales mode. Each placeholder written into the SQL gets its
// entry in Params under the same condition, and that pairing must be kept. For example, purchases
// with PartyCode 0, the product box ticked and visible and ProductCode 15 give "where
// produtos.cod_produto=:pProduto" and the single parameter pProduto = 15.
THistoryStatement HistoryStatement(const THistory& h)
{
    THistoryStatement st;
    const QString charges = QLatin1String(kHistoryCharges);
    const QString observation =
        QStringLiteral("cast(substring(venda.observacao from 1 for 150) as varchar(150)) as OBSERVACAO");
    const QString from =
        QStringLiteral("from venda inner join vendaitem on (vendaitem.nota_fiscal = venda.nota_fiscal) "
                       "left join produtos on (produtos.cod_produto = vendaitem.cod_produto) "
                       "left join clientes on (clientes.cod_cliente = venda.cod_cliente)");
    // A hidden box does not filter, even when it is ticked.
    const bool product = h.OnlyProduct && !h.OnlyProductHidden;
    if (!h.SalesMode) {
        // The name column shows the supplier when its box is ticked or the product box is hidden,
        // and otherwise the text of the item line.
        const QString name = h.OnlyProductHidden || h.ShowSupplier ? QStringLiteral("clientes.nome_razao")
                                                                   : QStringLiteral("vendaitem.servico");
        // QString::arg replaces each occurrence of %1, so one argument fills both the unit and the
        // total expression.
        st.SQL << QStringLiteral("select venda.dt_venda as NOTA_DT_ENTRADA, cast(%1 as varchar(200)) as NOME_RAZAO, "
                                 "vendaitem.qtde as QTDE,")
                      .arg(name)
               << QStringLiteral("(%1)/vendaitem.qtde as VL_UNIT, 0 as DESCONTO, (%1) as VL_VENDIDO,").arg(charges)
               << QStringLiteral("venda.nota_fiscal as NOTA_FISCAL, %1, venda.nf_entrada as NF").arg(observation)
               << from;
        // A party code of 0 or less lists purchases from all suppliers; the sales selects below
        // filter by party in every case.
        if (h.PartyCode > 0) {
            st.SQL << QStringLiteral("where venda.cod_cliente=:pCliente");
            st.Params.append({QStringLiteral("pCliente"), h.PartyCode});
            if (product) st.SQL << QStringLiteral("and produtos.cod_produto=:pProduto");
        } else {
            // The next line begins with "and", so a where clause must exist even without a filter;
            // 1=1 provides it.
            st.SQL << (product ? QStringLiteral("where produtos.cod_produto=:pProduto") : QStringLiteral("where 1=1"));
        }
        // Both branches above add :pProduto under this same condition, so the parameter is
        // appended once for either.
        if (product) st.Params.append({QStringLiteral("pProduto"), h.ProductCode});
        // Deleted documents and item lines with a cancelled quantity stay out of the list and so
        // out of the average cost.
        st.SQL << QStringLiteral(
            "and venda.entrada_saida='ENTRADA' and venda.excluido is null and vendaitem.qtdecancelada is null");
    } else if (h.PerDocument) {
        // Reads venda alone, without the item join, so a document with five items gives one row.
        // Name, quantity, unit and discount are blank or zero constants that keep the column names
        // the grid is bound to.
        st.SQL << QStringLiteral("select venda.dt_venda as NOTA_DT_ENTRADA, cast('' as varchar(200)) as NOME_RAZAO, 0 "
                                 "as QTDE, 0 as VL_UNIT,")
               << QStringLiteral("0 as DESCONTO, venda.total_liquido as VL_VENDIDO, venda.nota_fiscal as NOTA_FISCAL, "
                                 "%1, venda.nf as NF")
                      .arg(observation)
               << QStringLiteral("from venda where venda.cod_cliente=:pCliente and venda.excluido is null and "
                                 "venda.entrada_saida='SAÍDA'");
        st.Params.append({QStringLiteral("pCliente"), h.PartyCode});
    } else {
        st.SQL << QStringLiteral("select venda.dt_venda as NOTA_DT_ENTRADA, cast(vendaitem.servico as varchar(200)) as "
                                 "NOME_RAZAO, vendaitem.qtde as QTDE,")
               << QStringLiteral("(%1)/vendaitem.qtde as VL_UNIT, vendaitem.desconto as DESCONTO, (%1) as VL_VENDIDO,")
                      .arg(charges)
               << QStringLiteral("venda.nota_fiscal as NOTA_FISCAL, %1, venda.nf as NF").arg(observation) << from
               << QStringLiteral("where venda.cod_cliente=:pCliente and venda.excluido is null");
        st.Params.append({QStringLiteral("pCliente"), h.PartyCode});
        if (product) {
            st.SQL << QStringLiteral("and produtos.cod_produto=:pProduto");
            st.Params.append({QStringLiteral("pProduto"), h.ProductCode});
        }
        st.SQL << QStringLiteral("and venda.entrada_saida='SAÍDA'");
    }
    // Column 1 is the document date in all three selects, so the newest document comes first.
    st.SQL << QStringLiteral("order by 1 desc");
    return st;
}

// Weights each unit value by its quantity: 2 at 10.00 and 1 at 13.00 give 33 / 3 = 11.00, where a
// plain mean would give 11.50. The zero test covers an empty list and also quantities that cancel
// each other out, so there is no division by zero.
double AverageCost(const QList<QPair<double, double>>& unitAndQuantity)
{
    double value = 0, quantity = 0;
    for (const auto& line : unitAndQuantity) {
        // The product is rounded, not the unit value: 0.33333 × 3 = 0.99999 is added as 1.0000.
        value += rtl::RoundDecimals(line.first * line.second, 4);
        quantity += rtl::RoundDecimals(line.second, 4);
    }
    return quantity == 0 ? 0 : value / quantity;
}

// Quantities are divided by the product's qt_und, so a logged 24 with qt_und 12 reads as 2. A
// missing product or a null quantity gives 0 through the coalesce. The kind is never pasted in as
// received: exactly FISCAL selects the fiscal log and any other text the normal one.
QStringList LogStatement(const QString& kind)
{
    return {
        QStringLiteral("select log_produtos.log_data, coalesce((log_produtos.log_qtde/produtos.qt_und),0) as qt_mov,"),
        QStringLiteral("coalesce((log_produtos.log_qtde_atual/produtos.qt_und),0) as qt_atual, usuarios.login, "
                       "log_produtos.log_tela"),
        QStringLiteral("from log_produtos left join produtos on (produtos.cod_produto = log_produtos.cod_produto)"),
        QStringLiteral("left join usuarios on (usuarios.codigo = log_produtos.usuario_codigo)"),
        QStringLiteral("where log_produtos.cod_produto=:pProduto and log_produtos.log_tipo='%1'")
            .arg(kind == QLatin1String("FISCAL") ? QStringLiteral("FISCAL") : QStringLiteral("NORMAL")),
        QStringLiteral("order by log_produtos.log_data")};
}

} // namespace cadUltimasComprasRules

namespace HR = cadUltimasComprasRules;

// ---- Purchase and sale history -------------------------------------------------------------

TcadUltimasComprasF::TcadUltimasComprasF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadUltimasComprasF"));
    SetCaption(QStringLiteral("Histórico"));
    SetClientSize(900, 460);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    cadUltimasComprasF = this;

    // The query and its source are deleted by hand in the destructor, unlike the controls below,
    // which are created with the form as their owner.
    qryHistorico = new TQuery(db_);
    dsHistorico = new TDataSource(qryHistorico);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(8, 8, 884, 380);
    DBGrid1->SetDataSource(dsHistorico);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions((DBGrid1->Options() | dgRowSelect) & ~dgEditing);
    DBGrid1->SetHint(QStringLiteral("Dois cliques para abrir pedido"));
    // The order of these calls matters: FormShow and Atualiza address columns by position, where 2
    // is NOME_RAZAO, 3 is QTDE and 4 is VL_UNIT. A column inserted before them shifts those
    // indexes.
    DBGrid1->AddColumn(QStringLiteral("NOTA_DT_ENTRADA"), QStringLiteral("Data"), 86);
    DBGrid1->AddColumn(QStringLiteral("NF"), QStringLiteral("Nr Pedido"), 76);
    DBGrid1->AddColumn(QStringLiteral("NOME_RAZAO"), QStringLiteral("Fornecedor"), 240);
    DBGrid1->AddColumn(QStringLiteral("QTDE"), QStringLiteral("Qtde"), 70);
    DBGrid1->AddColumn(QStringLiteral("VL_UNIT"), QStringLiteral("Vlr.Custo"), 90);
    DBGrid1->AddColumn(QStringLiteral("VL_VENDIDO"), QStringLiteral("Vlr.Total"), 90);
    DBGrid1->AddColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 220);

    chkApenasProduto = new TCheckBox(this);
    chkApenasProduto->SetName(QStringLiteral("chkApenasProduto"));
    chkApenasProduto->SetCaption(QStringLiteral("Apenas no produto selecionado"));
    chkApenasProduto->SetBounds(8, 398, 240, 22);
    chkMostrarFornecedor = new TCheckBox(this);
    chkMostrarFornecedor->SetName(QStringLiteral("chkMostrarFornecedor"));
    chkMostrarFornecedor->SetCaption(QStringLiteral("Mostrar Fornecedor"));
    chkMostrarFornecedor->SetBounds(8, 422, 200, 22);
    lblCustoMedio = new TLabel(this);
    lblCustoMedio->SetCaption(QStringLiteral("Custo Médio:"));
    lblCustoMedio->SetBounds(660, 402, 100, 18);
    edCustoMedio = new TEdit(this);
    edCustoMedio->SetName(QStringLiteral("edCustoMedio"));
    edCustoMedio->SetReadOnly(true);
    edCustoMedio->SetBounds(760, 398, 132, 24);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        // Setting the key to 0 marks it as handled, so it is not processed further.
        if (k == VK_ESCAPE) {
            k = 0;
            Close();
        }
    };
    // The supplier box follows this one, so limiting the purchases to one product also switches
    // the name column from the item text to the supplier. The supplier box can still be changed
    // alone afterwards.
    chkApenasProduto->OnClick = [this](TObject*) {
        if (loading_) return;
        chkMostrarFornecedor->SetChecked(chkApenasProduto->Checked());
        Atualiza();
    };
    chkMostrarFornecedor->OnClick = [this](TObject*) {
        if (!loading_) Atualiza();
    };
    // Ticking a box reruns only the list. The average is worked out when the form is shown and
    // again when this label is clicked.
    lblCustoMedio->OnClick = [this](TObject*) { MostraCustoMedio(); };
    DBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { DBGrid1KeyDown(s, k, sh); };
    DBGrid1->OnDblClick = [this](TObject* s) { DBGrid1DblClick(s); };
    DoCreate();
}

TcadUltimasComprasF::~TcadUltimasComprasF()
{
    // The grid outlives this body, so it is detached before its source goes; the source is then
    // deleted before the query it reads from.
    DBGrid1->SetDataSource(nullptr);
    delete dsHistorico;
    delete qryHistorico;
    if (cadUltimasComprasF == this) cadUltimasComprasF = nullptr;
}

// Builds the form on the stack for one modal show, reading from the main data module. The fields
// are set before ShowModal because FormShow loads the list from them. chosenUnitValue is written
// only when a row was taken; otherwise the caller keeps the value it passed in.
bool TcadUltimasComprasF::Run(QWidget* owner, bool salesMode, int partyCode, int productCode,
                              rtl::Currency& chosenUnitValue, bool perDocument)
{
    TcadUltimasComprasF form(owner);
    form.SalesMode = salesMode;
    form.PartyCode = partyCode;
    form.ProductCode = productCode;
    if (perDocument) {
        // One row per document: the box keeps the title that selects it, unticked and hidden.
        form.chkApenasProduto->SetCaption(QStringLiteral("Por Venda"));
        form.chkApenasProduto->SetChecked(false);
        form.chkApenasProduto->SetVisible(false);
    }
    form.ShowModal();
    if (form.Chosen()) chosenUnitValue = form.ChosenUnitValue;
    return form.Chosen();
}

HR::THistory TcadUltimasComprasF::Request() const
{
    HR::THistory h;
    h.SalesMode = SalesMode;
    h.PartyCode = PartyCode;
    h.ProductCode = ProductCode;
    // The caption acts as the mode switch, so this text and the one set in Run must stay
    // identical; otherwise the list falls back to item lines. In purchase mode the caption has no
    // effect.
    h.PerDocument = SalesMode && chkApenasProduto->Caption() == QLatin1String("Por Venda");
    h.OnlyProduct = chkApenasProduto->Checked() && !h.PerDocument;
    // HistoryStatement reads a hidden box in two ways: no product filter, and the supplier's name
    // in the purchase list.
    h.OnlyProductHidden = !chkApenasProduto->Visible();
    h.ShowSupplier = chkMostrarFornecedor->Checked();
    return h;
}

// Holding Ctrl while the screen opens asks for the product's history regardless of party: the
// product box is ticked and the party code dropped. CtrlAtShow replaces the keyboard when it is 0
// or more, with 1 meaning held. The average comes last because it reads the rows that Atualiza has
// just opened.
void TcadUltimasComprasF::FormShow(TObject*)
{
    const bool ctrl =
        CtrlAtShow >= 0 ? CtrlAtShow == 1 : QApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    if (ctrl) {
        // While loading_ is set, the box's click handler returns at once. Without it, ticking the
        // box here could run the query before PartyCode is cleared, and would tick the supplier
        // box too.
        loading_ = true;
        chkApenasProduto->SetChecked(true);
        loading_ = false;
        PartyCode = 0;
    }
    if (SalesMode) {
        // Column 4 is VL_UNIT, titled as a cost for purchases and as a unit price for sales.
        DBGrid1->Columns(4)->SetTitleCaption(QStringLiteral("Vlr.Unit"));
        for (TControl* c : std::initializer_list<TControl*>{lblCustoMedio, edCustoMedio, chkMostrarFornecedor})
            c->SetVisible(false);
    }
    Atualiza();
    MostraCustoMedio();
}

// Rebuilds the whole statement at each call, since both its text and its set of parameters change
// with the boxes. The query is closed before its SQL is replaced, and parameters are set only once
// all lines are in, because their names come from that text.
void TcadUltimasComprasF::Atualiza()
{
    const HR::THistory h = Request();
    const HR::THistoryStatement st = HR::HistoryStatement(h);
    qryHistorico->Close();
    qryHistorico->SQL.Clear();
    for (const QString& line : st.SQL) qryHistorico->SQL.Add(line);
    for (const auto& p : st.Params) qryHistorico->ParamByName(p.first).SetAsInteger(p.second);
    qryHistorico->Open();
    auto format = [this](const char* field, const char* mask) {
        // Formats are applied after Open, when the result's fields exist; FindField returns null
        // for an absent column, which is then skipped.
        if (TField* f = qryHistorico->FindField(QLatin1String(field))) f->DisplayFormat = QLatin1String(mask);
    };
    format("NOTA_DT_ENTRADA", "DD/MM/YYYY");
    format("QTDE", "###,###,###0.00");
    format("VL_UNIT", "###,###,####0.0000");
    format("VL_VENDIDO", "###,###,##0.00");
    DBGrid1->Columns(2)->SetTitleCaption(QStringLiteral("Descrição"));
    // These are the name, quantity and unit columns, which hold only constants in the per-document
    // select.
    for (int c : {2, 3, 4}) DBGrid1->Columns(c)->SetVisible(!h.PerDocument);
}

// Averages exactly the rows now listed, so the filters of the last load apply to it. In sales
// mode, or with no rows, it returns early and leaves the box's text as it was.
void TcadUltimasComprasF::MostraCustoMedio()
{
    if (SalesMode || !qryHistorico->Active() || qryHistorico->IsEmpty()) return;
    QList<QPair<double, double>> lines;
    // The loop moves the same query the grid shows, so the position is saved here and restored
    // afterwards; otherwise the selection would end up on the last row.
    const int at = qryHistorico->RecNo();
    for (qryHistorico->First(); !qryHistorico->Eof(); qryHistorico->Next())
        lines.append({qryHistorico->FieldByName(QStringLiteral("VL_UNIT"))->AsFloat(),
                      qryHistorico->FieldByName(QStringLiteral("QTDE"))->AsFloat()});
    qryHistorico->SetRecNo(at);
    edCustoMedio->SetText(rtl::FormatFloat(QStringLiteral("0.000000"), HR::AverageCost(lines)));
}

// Enter takes the current row and ends the modal show, after which Run reads the value through
// Chosen. The unit is shown with four decimals but handed back in cents, so 12.3456 becomes 12.35.
void TcadUltimasComprasF::DBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_RETURN || !qryHistorico->Active() || qryHistorico->IsEmpty()) return;
    Key = 0;
    const double unit = qryHistorico->FieldByName(QStringLiteral("VL_UNIT"))->AsFloat();
    ChosenUnitValue = rtl::Currency(rtl::RoundCents(unit));
    chosen_ = true;
    Close();
}

// Asks the sale screen to open the document of the current row. The request travels through fields
// of principalF, so they are filled before Open is called. A row without a positive document
// number, or an unavailable sale screen, makes the double click do nothing.
void TcadUltimasComprasF::DBGrid1DblClick(TObject*)
{
    if (!qryHistorico->Active() || qryHistorico->IsEmpty() || !principalF) return;
    const int number = qryHistorico->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger();
    if (number <= 0 || !PrincipalScreens::Available(QStringLiteral("TcadVendaF"))) return;
    try {
        principalF->OpenDocumentNumber = number;
        // The list holds either purchases or sales, never both, so the mode alone tells which kind
        // of document the row is.
        principalF->OpenAsPurchase = !SalesMode;
        principalF->OpenDocumentRequest = true;
        PrincipalScreens::Open(QStringLiteral("TcadVendaF"), *principalF);
    } catch (...) {
        // Opening the document is a convenience: the history stays as it is.
    }
}

// ---- Stock movement log --------------------------------------------------------------------

TcadLogProdutosF::TcadLogProdutosF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadLogProdutosF"));
    SetCaption(QStringLiteral("Histórico"));
    SetClientSize(1026, 460);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    cadLogProdutosF = this;
    // Builds one half of the screen: heading, query, source and grid. The pointers come in by
    // reference, so the lambda fills the form's own members, and both halves keep the same
    // columns, named after the aliases in LogStatement.
    auto list = [this](const QString& title, int left, TLabel*& heading, TDBGrid*& grid, TQuery*& query,
                       TDataSource*& source, const char* name) {
        heading = new TLabel(this);
        heading->SetCaption(title);
        heading->SetBounds(left, 6, 300, 18);
        query = new TQuery(db_);
        source = new TDataSource(query);
        grid = new TDBGrid(this);
        grid->SetName(QLatin1String(name));
        grid->SetBounds(left, 26, 497, 426);
        grid->SetDataSource(source);
        grid->SetReadOnly(true);
        grid->SetOptions((grid->Options() | dgRowSelect) & ~dgEditing);
        grid->AddColumn(QStringLiteral("LOG_DATA"), QStringLiteral("Data"), 130);
        grid->AddColumn(QStringLiteral("QT_MOV"), QStringLiteral("Qt.Mov."), 80);
        grid->AddColumn(QStringLiteral("QT_ATUAL"), QStringLiteral("Qt.Atual"), 80);
        grid->AddColumn(QStringLiteral("LOGIN"), QStringLiteral("Usu."), 70);
        grid->AddColumn(QStringLiteral("LOG_TELA"), QStringLiteral("Tela"), 120);
    };
    // Each grid is 497 wide: the first spans 8 to 505, the second 521 to 1018, and a margin of 8
    // gives the client width of 1026. A change to one of these numbers affects the others and the
    // narrow width in FormShow.
    list(QStringLiteral("Estoque normal"), 8, lblNormal, grdNormal, qryNormal, dsNormal, "grdNormal");
    list(QStringLiteral("Estoque Fiscal"), 521, lblFiscal, grdFiscal, qryFiscal, dsFiscal, "grdFiscal");
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_ESCAPE) {
            k = 0;
            Close();
        }
    };
    DoCreate();
}

TcadLogProdutosF::~TcadLogProdutosF()
{
    // Both grids are detached first, since they still exist while the sources and queries are
    // deleted below.
    grdNormal->SetDataSource(nullptr);
    grdFiscal->SetDataSource(nullptr);
    delete dsNormal;
    delete dsFiscal;
    delete qryNormal;
    delete qryFiscal;
    if (cadLogProdutosF == this) cadLogProdutosF = nullptr;
}

void TcadLogProdutosF::FormShow(TObject*)
{
    // A value set by the caller wins; the company record is consulted only when it is empty. The
    // field is trimmed and upper-cased before the exact comparison below, while a caller's value
    // is compared as given. Anything but N, including a value that stays empty, keeps both lists
    // visible.
    if (KeepsFiscalStock.isEmpty() && dadosF && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty())
        if (TField* f = dadosF->qryEmpresa->FindField(QStringLiteral("EMPRESA_BO_ESTOQUE_FISCAL")))
            KeepsFiscalStock = f->AsString().trimmed().toUpper();
    if (KeepsFiscalStock == QLatin1String("N")) {
        lblFiscal->SetVisible(false);
        grdFiscal->SetVisible(false);
        // Only the left grid remains: 8 + 497 plus a right margin of 8 makes 513.
        SetClientSize(513, ClientHeight());
    }
    Atualiza();
}

// Loads both logs for ProductCode, which must be set before the form is shown. The fiscal query
// runs even when its grid is hidden.
void TcadLogProdutosF::Atualiza()
{
    const std::pair<TQuery*, const char*> lists[] = {{qryNormal, "NORMAL"}, {qryFiscal, "FISCAL"}};
    for (const auto& [q, kind] : lists) {
        q->Close();
        q->SQL.Clear();
        for (const QString& line : HR::LogStatement(QLatin1String(kind))) q->SQL.Add(line);
        q->ParamByName(QStringLiteral("pProduto")).SetAsInteger(ProductCode);
        q->Open();
        for (const char* f : {"QT_MOV", "QT_ATUAL"})
            if (TField* field = q->FindField(QLatin1String(f))) field->DisplayFormat = QStringLiteral("###,###,##0.00");
        // The log is sorted oldest first, so moving to the last row brings the newest movement
        // into view.
        q->Last();
    }
}
