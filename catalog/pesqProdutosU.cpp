/*
 * Runs the product search window: it turns the search text, filters and clicked column into a
 * query and shows the rows with totals and a price. The constructor builds the controls and
 * connects their events, and showing the form then loads the company settings, cost bands and
 * default sort. Enter in the search edit, the filters, a title click and the stock buttons all
 * lead to pesquisa, which reopens the query that the grid, price and selection read. With two or
 * more rows marked, the view button and the popup item open the multiple change instead of acting
 * on one product.
 */
#include "catalog/pesqProdutosU.h"

#include "catalog/SelecionaTabelaImpostosU.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace PP = pesqProdutosRules;

// Points to the form built last. The destructor clears it only if it still points to the form
// being destroyed.
TpesqProdutosF* pesqProdutosF = nullptr;

namespace {

const TColor kProductTitle = 13798993;
// Marks the title clicked last, whose column is both the sort and the search column.
const TColor kProductTitleChosen = 8868643;
// Shared by the legend item and the rows it stands for, so the two cannot drift apart.
const TColor kProductWholesale = 15373150;
const TColor kProductInactive = 7434751;
const char* const kProductMoney = "###,###,##0.00";

// Gives an empty text when the data module is missing, its company query is closed or empty, or
// the column does not exist. Callers need no checks of their own.
QString ProductCompanyText(const char* column)
{
    if (!dadosF || !dadosF->qryEmpresa->Active() || dadosF->qryEmpresa->IsEmpty()) return QString();
    const TField* f = dadosF->qryEmpresa->FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

// Only an explicit "N" hides the cost. A missing user row or column leaves it visible.
bool ProductUserHidesCost()
{
    if (!dadosF || !dadosF->qryUsuarios->Active() || dadosF->qryUsuarios->IsEmpty()) return false;
    const TField* f = dadosF->qryUsuarios->FindField(QStringLiteral("CUSTO_PRODUTO"));
    return f && f->AsString().trimmed().toUpper() == QLatin1String("N");
}

// Raised while the search edit has the focus and lowered when it loses it. The destructor lowers
// it as well, so the flag does not outlast the form.
void ProductKeepEnter(bool on)
{
    if (dadosF) dadosF->KeepEnterKey = on;
}

} // namespace

// Events are connected only after every control exists, so setting initial values such as the
// legend index cannot start a search on a half-built form. DoCreate comes last for the same
// reason.
TpesqProdutosF::TpesqProdutosF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("pesqProdutosF"));
    SetCaption(QStringLiteral("Produtos"));
    SetClientSize(1180, 700);
    SetKeyPreview(true);
    pesqProdutosF = this;

    qryPesquisa = new TQuery(db_);
    dsPesquisa = new TDataSource(qryPesquisa);

    const vcl::TLabels label(this, 18);
    auto edit = [this](const char* name, int l, int t, int w, bool readOnly) {
        auto* e = vcl::Make<TEdit>(this, QLatin1String(name), {l, t, w, 24});
        e->SetReadOnly(readOnly);
        return e;
    };
    auto button = [this](const char* name, const QString& caption, int l, int t, int w) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {l, t, w, 30});
    };

    lblPesquisa = label(QStringLiteral("Produtos (Pressione ENTER p/ localizar)"), 8, 6, 300);
    edPesquisa = edit("edPesquisa", 8, 26, 1180 - 117, false);
    edPesquisa->SetCharCase(ecUpperCase);
    edPesquisa->SetHint(QStringLiteral("Digite o nome do produto, do modelo, do grupo, do código, ou do fabricante."));
    lblDica = label(edPesquisa->Hint(), 1180 - 529, 56, 420);
    chkSemNcm = new TCheckBox(this);
    chkSemNcm->SetName(QStringLiteral("chkSemNcm"));
    chkSemNcm->SetCaption(QStringLiteral("Apenas sem NCM"));
    chkSemNcm->SetBounds(8, 56, 140, 22);
    chkInativos = new TCheckBox(this);
    chkInativos->SetName(QStringLiteral("chkInativos"));
    chkInativos->SetCaption(QStringLiteral(" Produtos Inativos"));
    chkInativos->SetBounds(156, 56, 160, 22);
    chkInativos->SetChecked(false);
    rgLegenda = new TRadioGroup(this);
    rgLegenda->SetName(QStringLiteral("rgLegenda"));
    rgLegenda->SetCaption(QStringLiteral(" Legenda "));
    rgLegenda->SetBounds(1180 - 103 - 300, 52, 300, 40);
    rgLegenda->SetColumns(4);
    // The order must follow TLegend, because CurrentSearch casts the item index to it: index 2, "
    // Fiscal", becomes TLegend::Fiscal.
    for (const char* item : {"  Todos", "  Atacado", "  Fiscal", "  Varejo"})
        rgLegenda->Items().Add(QLatin1String(item));
    rgLegenda->SetItemIndex(0);
    // The legend's items in the colours of the rows they keep.
    const TColor legendColours[4] = {clNone, kProductWholesale, clLime, clWhite};
    // Starts at 1 because the first item stands for all rows and has no colour of its own. The
    // clNone entry only keeps the indexes aligned.
    for (int i = 1; i < 4 && i < rgLegenda->ButtonCount(); ++i) {
        QPalette pal = rgLegenda->Button(i)->palette();
        pal.setColor(QPalette::Window, ColorToQColor(legendColours[i]));
        rgLegenda->Button(i)->setAutoFillBackground(true);
        rgLegenda->Button(i)->setPalette(pal);
    }
    lblProdutos = label(QStringLiteral("Produtos (0)"), 8, 80, 200);
    lblProdutos->setObjectName(QStringLiteral("lblProdutos"));

    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(8, 100, 1180 - 22, 700 - 212);
    DBGrid1->SetDataSource(dsPesquisa);
    DBGrid1->SetReadOnly(true);
    // Multiple selection is what makes the multiple change reachable, while editing is switched
    // off so that the grid only displays.
    DBGrid1->SetOptions((DBGrid1->Options() | dgRowSelect | dgMultiSelect) & ~dgEditing);
    for (const PP::TGridColumn& c : PP::GridColumns()) {
        // The title is decoded as UTF-8 because it can hold accents. The field name is plain
        // ASCII.
        TColumn* col = DBGrid1->AddColumn(QLatin1String(c.Field), QString::fromUtf8(c.Title), c.Width);
        col->SetTitleColor(kProductTitle);
    }
    PopupMenu1 = new TPopupMenu(this);
    mnuAlterar = PopupMenu1->Add(QStringLiteral("&Alterar Tabela de Imposto"));
    DBGrid1->SetPopupMenu(PopupMenu1);

    const int footer = 700 - 104;
    btnVisualizar = button("btnVisualizar", QStringLiteral("Visualizar Cadastro"), 1180 - 175, footer, 160);
    lblQtdeEstoque = label(QStringLiteral("Qtde Estoque"), 8, footer - 2, 120);
    edQtdeEstoque = edit("edQtdeEstoque", 8, footer + 16, 120, true);
    lblVlVenda = label(QStringLiteral("Vlr.Venda"), 136, footer - 2, 120);
    edVlVenda = edit("edVlVenda", 136, footer + 16, 120, true);
    lblTotalCusto = label(QStringLiteral("Total Custo"), 264, footer - 2, 120);
    edTotalCusto = edit("edTotalCusto", 264, footer + 16, 120, true);
    btnMaisEstoque = button("btnMaisEstoque", QStringLiteral("+1 Estoque"), 400, footer + 10, 100);
    btnMenosEstoque = button("btnMenosEstoque", QStringLiteral("-1 Estoque"), 504, footer + 10, 100);

    Timer1 = new TTimer(this);
    // After 1.2 seconds without a key in the grid, the typed locating text is dropped. The timer
    // stays off until DBGrid1KeyPress starts it.
    Timer1->SetInterval(1200);
    Timer1->SetEnabled(false);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnResize = [this](TObject* s) { FormResize(s); };
    edPesquisa->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { edPesquisaKeyDown(s, k, sh); };
    edPesquisa->OnEnter = [](TObject*) { ProductKeepEnter(true); };
    edPesquisa->OnExit = [](TObject*) { ProductKeepEnter(false); };
    chkSemNcm->OnClick = [this](TObject* s) { FilterClick(s); };
    chkInativos->OnClick = [this](TObject* s) { FilterClick(s); };
    rgLegenda->OnClick = [this](TObject* s) { FilterClick(s); };
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };
    DBGrid1->OnCellClick = [this](TColumn* c) { DBGrid1CellClick(c); };
    DBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { DBGrid1KeyDown(s, k, sh); };
    DBGrid1->OnKeyPress = [this](TObject* s, QChar& k) { DBGrid1KeyPress(s, k); };
    DBGrid1->OnDblClick = [this](TObject* s) { btnVisualizarClick(s); };
    // Takes the colours from the query's record. Without an open, non-empty result there is
    // nothing to read, so it returns before touching any field.
    DBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                       TGridDrawState state) {
        TCanvas* canvas = DBGrid1->Canvas();
        if (!canvas || !qryPesquisa->Active() || qryPesquisa->IsEmpty()) return;
        auto text = [this](const char* f) { return qryPesquisa->FieldByName(QLatin1String(f))->AsString(); };
        // Selected and focused cells keep the grid's own colours, otherwise the selection could
        // not be seen.
        if (!(state & (gdSelected | gdFocused))) {
            TColor back = clWhite;
            if (qryPesquisa->FieldByName(QStringLiteral("PROD_ESTOQ_ATACADO"))->AsFloat() > 0) back = kProductWholesale;
            // Inactive wins over wholesale, and the else keeps the fiscal colour off inactive
            // rows. An active product with wholesale stock 4 and fiscal stock 2 gets the wholesale
            // colour everywhere except in the fiscal column, which turns clLime if the company
            // keeps fiscal stock.
            if (text("STATUS") == QLatin1String("INATIVO")) back = kProductInactive;
            else if (column && column->FieldName() == QLatin1String("QT_ESTOQUE_FISCAL") &&
                     KeepsFiscalStock == QLatin1String("S") &&
                     qryPesquisa->FieldByName(QStringLiteral("QT_ESTOQUE_FISCAL"))->AsFloat() > 0)
                back = clLime;
            canvas->Brush().SetColor(back);
            canvas->Font().SetColor(clBlack);
        }
        if (column && column->FieldName() == QLatin1String("TEM_FOTO")) {
            // The cell shows a frame, a photo mark over it when the product has a photo.
            if (QPainter* p = canvas->Painter()) {
                p->fillRect(rect, Qt::white);
                const QRect box = QRect(rect).adjusted(6, 3, -6, -3);
                p->setPen(Qt::gray);
                p->drawRect(box);
                const bool photo = text("TEM_FOTO") == QLatin1String("SIM");
                p->fillRect(box.adjusted(2, 2, -1, -1), photo ? QColor(40, 120, 200) : QColor(225, 225, 225));
            }
            // Leaves before the default drawing, which would print the field's text over the
            // frame.
            return;
        }
        DBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    btnVisualizar->OnClick = [this](TObject* s) { btnVisualizarClick(s); };
    mnuAlterar->OnClick = [this](TObject* s) { mnuAlterarClick(s); };
    // Refreshes the captions just before the menu opens, so the item's text matches what its click
    // will do.
    PopupMenu1->OnPopup = [this](TObject*) { UpdateSelectionCaptions(); };
    btnMaisEstoque->OnClick = [this](TObject* s) { btnMaisEstoqueClick(s); };
    btnMenosEstoque->OnClick = [this](TObject* s) { btnMenosEstoqueClick(s); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    // Keeps the price edit in step with the current row, whichever way the user moves through the
    // grid.
    dsPesquisa->OnDataChange = [this](TDataSource*, TField*) { ShowPrice(); };
    DoCreate();
}

// The grid outlives this body, so it is detached before the data source goes, and the data source
// goes before the query it was built on.
TpesqProdutosF::~TpesqProdutosF()
{
    ProductKeepEnter(false);
    DBGrid1->SetDataSource(nullptr);
    delete dsPesquisa;
    delete qryPesquisa;
    if (pesqProdutosF == this) pesqProdutosF = nullptr;
}

void TpesqProdutosF::FormShow(TObject*)
{
    SetWindowState(wsMaximized);
    // A value set before the form is shown is kept, and only an empty one is read from the company
    // record. The same holds for the fiscal flag and, with -1 as unset, for the user code.
    if (LineOfBusiness.isEmpty()) LineOfBusiness = ProductCompanyText("EMPRESA_RAMOATIVIDADE");
    if (KeepsFiscalStock.isEmpty())
        KeepsFiscalStock = ProductCompanyText("EMPRESA_BO_ESTOQUE_FISCAL").trimmed().toUpper();
    if (UserCode < 0) UserCode = dadosF ? dadosF->UserCode : 0;
    // Bands are read on each showing and kept for ShowPrice, which would otherwise query the
    // database at every row change.
    bands_ = PP::LoadCostBands(*db_);
    sortColumn_ = QLatin1String(PP::kDefaultSort);
    QString pending;
    if (principalF) pending = principalF->PendingProductSearch;
    edPesquisa->SetText(pending);
    if (ProductUserHidesCost()) DBGrid1->ColumnByField(QStringLiteral("CUSTO"))->SetVisible(false);
    // The total cost and the general stock buttons belong to one mode of the program and stay
    // hidden outside it.
    for (TControl* c : std::initializer_list<TControl*>{lblTotalCusto, edTotalCusto, btnMaisEstoque, btnMenosEstoque})
        c->SetVisible(SpedOnlyRun);
    edPesquisa->SetFocus();
    // A search handed over by the main form runs at once and is then cleared, so the next showing
    // does not repeat it. Without one, no search runs until the user asks.
    if (!pending.isEmpty()) pesquisa();
    if (principalF) principalF->PendingProductSearch.clear();
}

// Works from any control because the form previews keys. Setting Key to 0 stops the focused
// control from handling F2 as well.
void TpesqProdutosF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_F2) {
        Key = 0;
        edPesquisa->SetFocus();
    }
}

// Repeats the constructor's offsets for the current size, so a change to one must be made in both.
// At a height of 700 the grid is 488 high from top 100, which puts the footer at 596, the
// constructor's 700 - 104.
void TpesqProdutosF::FormResize(TObject*)
{
    const int w = ClientWidth(), h = ClientHeight();
    edPesquisa->SetWidth(w - 117);
    DBGrid1->SetWidth(w - 22);
    DBGrid1->SetHeight(h - 212);
    btnVisualizar->SetLeft(w - 175);
    lblDica->SetLeft(w - 529);
    rgLegenda->SetLeft(w - 103 - rgLegenda->Width());
    const int footer = DBGrid1->Top() + DBGrid1->Height() + 8;
    btnVisualizar->SetTop(footer);
    for (TControl* c : std::initializer_list<TControl*>{lblQtdeEstoque, lblVlVenda, lblTotalCusto})
        c->SetTop(footer - 2);
    for (TControl* c : std::initializer_list<TControl*>{edQtdeEstoque, edVlVenda, edTotalCusto}) c->SetTop(footer + 16);
    for (TControl* c : std::initializer_list<TControl*>{btnMaisEstoque, btnMenosEstoque}) c->SetTop(footer + 10);
}

void TpesqProdutosF::edPesquisaKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        pesquisa();
    }
}

void TpesqProdutosF::FilterClick(TObject*) { pesquisa(); }

// Rows and totals both take their conditions from here. The default sort set in FormShow must be
// in place before the first call.
PP::TProductSearch TpesqProdutosF::CurrentSearch() const
{
    PP::TProductSearch s;
    s.SortColumn = sortColumn_;
    s.Text = PP::SearchText(edPesquisa->Text(), LineOfBusiness);
    s.WithoutNcm = chkSemNcm->Checked();
    // The clamp keeps the cast within TLegend: an index of -1, with no item chosen, becomes All.
    s.Legend = static_cast<PP::TLegend>(std::clamp(rgLegenda->ItemIndex(), 0, 3));
    s.Inactive = chkInativos->Checked();
    return s;
}

// The order counts: the query must be open before its fields are formatted, its records counted
// and its price shown.
void TpesqProdutosF::pesquisa()
{
    busy_ = true;
    Timer1->SetEnabled(false);
    // Lowers the flag on every way out, including an exception from Open. If it stayed raised,
    // DBGrid1KeyPress would ignore all typing from then on.
    struct TBusyReset {
        bool& flag;
        ~TBusyReset() { flag = false; }
    } reset{busy_};
    const PP::TProductSearch search = CurrentSearch();
    PP::ApplyStatement(PP::SearchStatement(search), *qryPesquisa);
    qryPesquisa->Open();
    for (const char* f : {"QT_ESTOQUE", "QT_ESTOQUE_FISCAL", "CUSTO"})
        if (TField* field = qryPesquisa->FindField(QLatin1String(f)))
            field->DisplayFormat = QLatin1String(kProductMoney);
    Totals();
    lblProdutos->SetCaption(QStringLiteral("Produtos (") + QString::number(qryPesquisa->RecordCount()) +
                            QLatin1Char(')'));
    // Called directly so that an empty result also resets the price to zero.
    ShowPrice();
    UpdateSelectionCaptions();
    // With the focus in the grid, the next keys locate a row instead of changing the search text.
    DBGrid1->SetFocus();
}

// Uses a query of its own, so the grid's current row does not move. The sum can exceed what the
// grid shows: a kit stored with 5 pieces displays 0 but still adds 5.
void TpesqProdutosF::Totals()
{
    TQuery totals(db_);
    PP::ApplyStatement(PP::TotalsStatement(CurrentSearch()), totals);
    totals.Open();
    edQtdeEstoque->SetText(
        rtl::FormatFloat(QLatin1String(kProductMoney), totals.FieldByName(QStringLiteral("QTDE"))->AsFloat()));
    edTotalCusto->SetText(
        rtl::FormatFloat(QLatin1String(kProductMoney), totals.FieldByName(QStringLiteral("CUSTO"))->AsFloat()));
}

// VALOR_FIXO is trimmed and upper-cased here because ShownPrice compares it with "N" exactly. "n "
// therefore also counts as not fixed.
void TpesqProdutosF::ShowPrice()
{
    if (!qryPesquisa->Active() || qryPesquisa->IsEmpty()) {
        edVlVenda->SetText(rtl::FormatFloat(QLatin1String(kProductMoney), 0));
        return;
    }
    auto value = [this](const char* f) { return qryPesquisa->FieldByName(QLatin1String(f))->AsFloat(); };
    const double price =
        PP::ShownPrice(qryPesquisa->FieldByName(QStringLiteral("VALOR_FIXO"))->AsString().trimmed().toUpper(),
                       value("CUSTO"), value("PC_LUCRO"), value("VL_VENDA"), bands_);
    edVlVenda->SetText(rtl::FormatFloat(QLatin1String(kProductMoney), price));
}

// A click also changes what is searched, not only the order. With "BEB" typed, clicking Grupo
// finds products whose group name contains BEB, besides matches in the bar code and the short
// code.
void TpesqProdutosF::DBGrid1TitleClick(TColumn* Column)
{
    if (!Column || !qryPesquisa->Active()) return;
    const QString sort = PP::SortColumnOf(Column->FieldName());
    if (sort.isEmpty()) return;
    // Other titles are reset only when the column changes. A second click on the same title just
    // runs the search again.
    if (sort != sortColumn_)
        for (int i = 0; i < DBGrid1->ColumnCount(); ++i) DBGrid1->Columns(i)->SetTitleColor(kProductTitle);
    Column->SetTitleColor(kProductTitleChosen);
    // Must be set before pesquisa, which reads it through CurrentSearch.
    sortColumn_ = sort;
    pesquisa();
}

void TpesqProdutosF::DBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        btnVisualizarClick(btnVisualizar);
        return;
    }
    // Moving by arrow ends the locating text, so the next letter starts a new word from the row
    // reached.
    if (Key == VK_UP || Key == VK_DOWN || Key == VK_LEFT || Key == VK_RIGHT) typedText_.clear();
    UpdateSelectionCaptions();
}

// Collects keys into typedText_ and jumps to the first row whose sort column begins with them,
// ignoring case. Keys that arrive during a search are ignored, and Enter is left to
// DBGrid1KeyDown.
void TpesqProdutosF::DBGrid1KeyPress(TObject*, QChar& Key)
{
    if (busy_ || !qryPesquisa->Active()) return;
    if (Key == QLatin1Char('\r')) return;
    // Switching off and on restarts the interval, so the pause is counted from the latest key
    // rather than the first.
    Timer1->SetEnabled(false);
    Timer1->SetEnabled(true);
    if (Key == QLatin1Char('\b')) typedText_.chop(1);
    else typedText_ += Key;
    // The query knows fields without their table: "PRODUTOS.NOME_PRODUTO" becomes "NOME_PRODUTO".
    const QString field = sortColumn_.mid(sortColumn_.lastIndexOf(QLatin1Char('.')) + 1);
    QString located = typedText_;
    // The short code is located by its digits.
    if (field == QLatin1String("CODIGO")) located.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // Nothing is located when no text is left, as after typing only letters while sorted by
    // CODIGO. "12A" there looks for "12".
    if (!located.isEmpty() && qryPesquisa->FindField(field))
        qryPesquisa->Locate(field, located, TLocateOptions{loCaseInsensitive, loPartialKey});
    // Clears the key so that the grid does not also act on it.
    Key = QChar();
    UpdateSelectionCaptions();
}

void TpesqProdutosF::DBGrid1CellClick(TColumn*) { UpdateSelectionCaptions(); }

// Switches itself off, so it fires once per pause instead of repeating every interval.
void TpesqProdutosF::Timer1Timer(TObject*)
{
    Timer1->SetEnabled(false);
    typedText_.clear();
}

// The limit of two rows must match btnVisualizarClick and ChosenProducts, or the caption would
// announce a different action from the one that runs.
void TpesqProdutosF::UpdateSelectionCaptions()
{
    const bool several = DBGrid1->SelectedRows().size() >= 2;
    btnVisualizar->SetCaption(several ? QStringLiteral("Alteração Múltipla") : QStringLiteral("Visualizar Cadastro"));
    mnuAlterar->SetCaption(several ? QStringLiteral("&Alteração Múltipla")
                                   : QStringLiteral("&Alterar Tabela de Imposto"));
}

// Returns -1 when there is no current product, so callers test for a code of 0 or more before
// using it.
int TpesqProdutosF::CurrentCode() const
{
    if (!qryPesquisa->Active() || qryPesquisa->IsEmpty()) return -1;
    return qryPesquisa->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
}

// Fewer than two marked rows means the current record, and the list is empty when there is none. A
// product is listed once even if it appears in several marked rows.
QList<int> TpesqProdutosF::ChosenProducts() const
{
    QList<int> codes;
    const std::vector<int> rows = DBGrid1->SelectedRows();
    if (rows.size() < 2) {
        const int code = CurrentCode();
        if (code >= 0) codes << code;
        return codes;
    }
    const int current = qryPesquisa->RecNo();
    for (int row : rows) {
        // Grid rows count from 0 and record numbers from 1, so row 0 is record 1. The query really
        // moves here, which is why the earlier position is restored after the loop.
        qryPesquisa->SetRecNo(row + 1);
        const int code = qryPesquisa->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
        if (!codes.contains(code)) codes << code;
    }
    qryPesquisa->SetRecNo(current);
    return codes;
}

// Ignores the -1 that CurrentCode gives for no product. If the product is no longer in the result,
// there is no row to return to.
void TpesqProdutosF::LocateProduct(int productCode)
{
    if (productCode >= 0 && qryPesquisa->Active()) qryPesquisa->Locate(QStringLiteral("COD_PRODUTO"), productCode);
}

// The form closes after a single product is shown, and also when no product is current. The
// multiple change keeps it open.
void TpesqProdutosF::btnVisualizarClick(TObject*)
{
    if (DBGrid1->SelectedRows().size() >= 2) {
        mnuAlterarClick(btnVisualizar);
        return;
    }
    const int code = CurrentCode();
    if (code >= 0 && ShowProduct) ShowProduct(code);
    Close();
}

void TpesqProdutosF::mnuAlterarClick(TObject*)
{
    // Taken before the dialog opens, because RerunSearch closes and reopens the query and loses
    // the current row.
    const int remembered = CurrentCode();
    TSelecionaTabelaImpostosF form(this, db_);
    form.Products = ChosenProducts();
    form.UserCode = UserCode < 0 ? (dadosF ? dadosF->UserCode : 0) : UserCode;
    // Reopens the query with the statement and parameters already in it, so the rows reflect the
    // change without moving the focus as pesquisa would. The totals are read again because stock
    // or cost may differ.
    form.RerunSearch = [this] {
        qryPesquisa->Close();
        qryPesquisa->Open();
        Totals();
    };
    form.ShowModal();
    LocateProduct(remembered);
}

// Sets the same text that AdjustAllStock writes to the log column, before the update runs. The new
// search then shows the changed stock, though products outside the current filters were changed as
// well.
void TpesqProdutosF::btnMaisEstoqueClick(TObject*)
{
    if (dadosF) dadosF->StockLogText = QStringLiteral("ADIÇÃO GERAL");
    PP::AdjustAllStock(*db_, UserCode, 1);
    pesquisa();
}

// A product at 1 goes to 0 and then drops out of the footer totals, which count only stock above
// zero.
void TpesqProdutosF::btnMenosEstoqueClick(TObject*)
{
    if (dadosF) dadosF->StockLogText = QStringLiteral("SUBTRAÇÃO GERAL");
    PP::AdjustAllStock(*db_, UserCode, -1);
    pesquisa();
}
