/*
 * Shows purchases in an upper grid and the lines of the current one in a lower grid, where prices
 * and margins are typed. Moving in the upper grid refills products_, a map from product code to
 * barcode and price, and then refreshes the lines, whose cell texts are computed from that map and
 * from the line's own amounts. A typed price or margin updates the product first, then marks the
 * line as checked through SaleLines, and last reloads the map so that the grid repaints. The line
 * dataset itself is not posted here: MarkChecked copies the written values into its record and
 * cancels the edit. busy_ keeps the field change handlers from running inside one another.
 */
#include "sales/cadUltimosCompradosU.h"

#include "catalog/cadProdutosBasicoU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesBalanca.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SaleLines.h"
#include "sales/cadUltimosCompradosRules.h"

using namespace rtl;
using namespace cadUltimosCompradosRules;

namespace {
constexpr TColor kChecked = TColor(16449335);
constexpr TColor kSelected = TColor(15640443);

// Collects the current record's amounts for Compute. The values are matched to TLine by position,
// so their order here must follow the order of its members.
TLine LineOf(TDataSet* t)
{
    auto v = [t](const char* name) { return t->FieldByName(QLatin1String(name))->AsCurrency(); };
    return {t->FieldByName(QStringLiteral("QTDE"))->AsFloat(),
            v("VL_VENDIDO"),
            v("VL_ICMS_SUBST"),
            v("VL_IPI"),
            v("VL_FRETE"),
            v("VL_SEGURO"),
            v("VL_OUTRAS_DESP")};
}
} // namespace

// Without a db argument the data module's database is used; the pointer stays null when that
// module does not exist either.
TcadUltimosCompradosF::TcadUltimosCompradosF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadUltimosCompradosF"));
    SetCaption(QStringLiteral("Últimos produtos comprados"));
    SetClientSize(1200, 700);
    SetPosition(poScreenCenter);
    SetWindowState(wsMaximized);
    SetKeyPreview(true);

    Query1 = new TQuery(db_);
    Query1->SQL.Add(
        QStringLiteral("SELECT FIRST 3000 "
                       "VENDA.NOTA_FISCAL,VENDA.nota_dt_entrada,clientes.nome_razao,venda.total_liquido FROM VENDA"));
    Query1->SQL.Add(QStringLiteral("left join clientes on (venda.cod_cliente=clientes.cod_cliente)"));
    Query1->SQL.Add(QStringLiteral("WHERE VENDA.ENTRADA_SAIDA='ENTRADA' AND VENDA.EXCLUIDO IS NULL"));
    // Column 1 is NOTA_FISCAL, so FIRST 3000 keeps the highest document numbers; the entry date
    // plays no part in the order.
    Query1->SQL.Add(QStringLiteral("ORDER BY 1 DESC"));
    DataSource1 = new TDataSource(Query1);
    // Live for the grid's editable columns only: what is typed goes to SaleLines, never posted.
    Table1 = new TQuery(db_);
    Table1->SQL.Add(QStringLiteral(
        "select * from VENDAITEM where VENDAITEM.NOTA_FISCAL=:NOTA_FISCAL order by VENDAITEM.COD_VENDAITEM"));
    Table1->RequestLive = true;
    Table1->SetCachedUpdates(true);
    Table1->SetUpdatesHandedOver(true);
    // The master link: :NOTA_FISCAL is filled from the field of that name in Query1's current
    // record, so Query1 has to be open before Table1.
    Table1->SetDataSource(DataSource1);
    DataSource2 = new TDataSource(Table1);
    // Each product once, whatever the number of its lines in the purchase.
    qryProdutos = new TQuery(db_);
    qryProdutos->SQL.Add(QStringLiteral(
        "select produtos.cod_produto,produtos.cod_barras,produtos.unidade,produtos.pc_lucro,produtos.vl_venda from "
        "produtos"));
    // This query has no master link; ReopenProdutos sets :pNota by hand each time it runs.
    qryProdutos->SQL.Add(QStringLiteral("where produtos.cod_produto in (select vendaitem.cod_produto from vendaitem "
                                        "where vendaitem.nota_fiscal=:pNota)"));

    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetAlign(alTop);
    DBGrid1->SetBounds(0, 0, 1200, 220);
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->SetReadOnly(true);
    // Whole-row selection without editing, because this grid only chooses the purchase.
    DBGrid1->SetOptions((DBGrid1->Options() | dgRowSelect) & ~dgEditing);
    DBGrid1->AddColumn(QStringLiteral("NOTA_DT_ENTRADA"), QStringLiteral("Dt.Compra"), 120);
    DBGrid1->AddColumn(QStringLiteral("NOME_RAZAO"), QStringLiteral("Fornecedor"), 500);
    DBGrid1->AddColumn(QStringLiteral("TOTAL_LIQUIDO"), QStringLiteral("Total"), 120);

    Panel1 = new TPanel(this);
    Panel1->SetAlign(alBottom);
    Panel1->SetBounds(0, 650, 1200, 50);
    Shape1 = new TShape(Panel1->Widget());
    Shape1->SetBounds(10, 14, 22, 22);
    Shape1->SetBrushColor(kChecked);
    Label1 = new TLabel(Panel1->Widget());
    Label1->SetCaption(QStringLiteral("Produtos Conferidos"));
    Label1->SetBounds(40, 16, 180, 20);
    Label2 = new TLabel(Panel1->Widget());
    Label2->SetCaption(QStringLiteral("Obs: Pressione ESPAÇO para marcar como conferido"));
    Label2->SetBounds(240, 16, 420, 20);
    btnBalanca = new TButton(Panel1->Widget());
    btnBalanca->SetName(QStringLiteral("btnBalanca"));
    btnBalanca->SetCaption(QStringLiteral("ENVIAR CARGA BALANÇA"));
    btnBalanca->SetBounds(700, 8, 220, 34);

    DBGrid2 = new TDBGrid(this);
    DBGrid2->SetName(QStringLiteral("DBGrid2"));
    DBGrid2->SetAlign(alClient);
    DBGrid2->SetDataSource(DataSource2);
    struct TCol {
        const char* field;
        const char* title;
        int width;
        bool editable;
    };
    // Several columns serve only as carriers: the text handlers set in AttachFieldHandlers replace
    // what VL_UNIT, VL_OUTRAS_DESP and VL_VENDIDO hold with computed values, which is why their
    // titles differ from their fields. Only the two yellow columns accept typing.
    for (const TCol& c : {TCol{"COD_PRODUTO", "Cód.Barras", 130, false}, TCol{"SERVICO", "Produto", 330, false},
                          TCol{"QTDE", "Qtde Comp.", 90, false}, TCol{"UNIDADE", "Und.", 50, false},
                          TCol{"VL_UNIT", "Vlr.Unit", 90, false}, TCol{"VL_OUTRAS_DESP", "Impostos", 90, false},
                          TCol{"VL_VENDIDO", "Custo Unit.", 90, false}, TCol{"VENDAITEM_PCLUCRO", "% Lucro", 90, true},
                          TCol{"VENDAITEM_PRECOVENDA", "Vlr.Venda", 90, true}}) {
        TColumn* col = DBGrid2->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.title), c.width);
        col->SetReadOnly(!c.editable);
        if (c.editable) col->SetColor(clYellow);
    }
    // Has to follow the creation of the queries, grids and button, since it assigns to their
    // events.
    Wire();
    DoCreate();
}

TcadUltimosCompradosF::~TcadUltimosCompradosF()
{
    // The grids let go of their data sources before these are deleted, so no repaint can reach a
    // dataset that is gone.
    DBGrid2->SetDataSource(nullptr);
    DBGrid1->SetDataSource(nullptr);
    // The handlers capture this form; they are cleared so that nothing fired during the teardown
    // calls into it.
    Table1->AfterOpen = nullptr;
    Table1->BeforeInsert = nullptr;
    Query1->AfterScroll = nullptr;
    // Cuts the master link before DataSource1 is deleted further down.
    Table1->SetDataSource(nullptr);
    delete DataSource2;
    delete Table1;
    delete DataSource1;
    delete Query1;
    delete qryProdutos;
}

// Connects the events to the methods. The handlers on Query1 and Table1 must be in place before
// FormShow opens them, because opening triggers them.
void TcadUltimosCompradosF::Wire()
{
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    DBGrid2->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { DBGrid2KeyDown(s, k, sh); };
    DBGrid1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_RETURN) return;
        // Zeroing the key consumes it, so Enter only moves to the next purchase and gets no
        // further handling.
        k = 0;
        Query1->Next();
    };
    DBGrid2->OnDblClick = [this](TObject* s) { DBGrid2DblClick(s); };
    btnBalanca->OnClick = [this](TObject* s) { btnBalancaClick(s); };
    // The fields exist only once the query is open, so the display format is set after each
    // opening.
    Query1->AfterOpen = [this](TDataSet*) {
        Query1->FieldByName(QStringLiteral("TOTAL_LIQUIDO"))->DisplayFormat = QStringLiteral("###,###,##0.00");
    };
    Query1->AfterScroll = [this](TDataSet*) {
        // The product map is refilled before the lines are refreshed, so their text handlers find
        // the barcodes and prices of the new purchase, not those of the previous one.
        ReopenProdutos();
        if (Table1->Active()) Table1->Refresh();
    };
    // New lines are refused silently.
    Table1->BeforeInsert = [](TDataSet*) { throw EAbort(); };
    // Attached after each opening, since the handlers belong to the field objects of the open
    // dataset.
    Table1->AfterOpen = [this](TDataSet*) { AttachFieldHandlers(); };
    DBGrid2->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                       TGridDrawState state) {
        TCanvas* canvas = DBGrid2->Canvas();
        // With no open record there is no field to read, and the cell keeps its default drawing.
        if (canvas && Table1->Active() && !Table1->IsEmpty()) {
            if (Table1->FieldByName(QStringLiteral("VENDAITEM_CONFERIDO"))->AsString() == QLatin1String("S"))
                canvas->Brush().SetColor(kChecked);
            canvas->Font().SetColor(clBlack);
            // Comes after the checked colour and overrides it, but only while the grid has the
            // focus; without focus a selected line that is checked shows the checked colour.
            if ((state & gdSelected) && DBGrid2->Focused()) {
                canvas->Brush().SetColor(kSelected);
                canvas->Font().SetStyle({fsBold});
            }
        }
        DBGrid2->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
}

// Text handlers change only what a cell shows, not what the field holds. The line's amounts are
// therefore still there for LineOf, even in the columns that display something else.
void TcadUltimosCompradosF::AttachFieldHandlers()
{
    auto field = [this](const char* name) { return Table1->FieldByName(QLatin1String(name)); };
    // A product missing from the map yields a default entry, so its barcode cell stays empty.
    field("COD_PRODUTO")->OnGetText = [this](TField* f, QString& t, bool) {
        t = products_.value(f->AsInteger()).Barcode;
    };
    // The sale price only affects Margin, so 0 is enough here and in the next two handlers.
    field("VL_UNIT")->OnGetText = [this](TField*, QString& t, bool) {
        t = FuncoesU::MoneyText(Compute(LineOf(Table1), 0).Unit);
    };
    field("VL_OUTRAS_DESP")->OnGetText = [this](TField*, QString& t, bool) {
        t = FuncoesU::MoneyText(Compute(LineOf(Table1), 0).Taxes);
    };
    field("VL_VENDIDO")->OnGetText = [this](TField*, QString& t, bool) {
        t = FuncoesU::MoneyText(Compute(LineOf(Table1), 0).UnitCost);
    };
    // Shows the margin of the product's present price, not the one stored on the line: a unit cost
    // of 12.00 and a price of 15.00 show 25.00.
    field("VENDAITEM_PCLUCRO")->OnGetText = [this](TField*, QString& t, bool) {
        t = FuncoesU::MoneyText(
            Compute(LineOf(Table1), ProductPrice(Table1->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger()))
                .Margin);
    };
    field("VENDAITEM_PRECOVENDA")->OnGetText = [this](TField*, QString& t, bool) {
        t = FuncoesU::MoneyText(ProductPrice(Table1->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger()));
    };
    // A value typed into either yellow column ends up here and is written at once, without waiting
    // for a post.
    field("VENDAITEM_PRECOVENDA")->OnChange = [this](TField* f) { NovoPreco(f); };
    field("VENDAITEM_PCLUCRO")->OnChange = [this](TField* f) { NovaMargem(f); };
}

// Returns 0 for a product that is not in the map.
double TcadUltimosCompradosF::ProductPrice(int productCode) const { return products_.value(productCode).Price; }

// Loads barcode and price of the current purchase's products. The map is emptied first, so it
// holds nothing when there is no current purchase.
void TcadUltimosCompradosF::ReopenProdutos()
{
    products_.clear();
    qryProdutos->Close();
    if (!Query1->Active() || Query1->IsEmpty()) return;
    qryProdutos->ParamByName(QStringLiteral("pNota"))
        .SetAsInteger(Query1->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger());
    qryProdutos->Open();
    for (qryProdutos->First(); !qryProdutos->Eof(); qryProdutos->Next())
        products_.insert(qryProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger(),
                         {qryProdutos->FieldByName(QStringLiteral("COD_BARRAS"))->AsString(),
                          qryProdutos->FieldByName(QStringLiteral("VL_VENDA"))->AsFloat()});
    // The cell texts depend on the map, whose change the dataset does not announce, so the grid is
    // told to repaint.
    DBGrid2->viewport()->update();
}

// Opens master before detail. The explicit reload also covers a form shown again with its queries
// still open, when no scroll event would fill the map.
void TcadUltimosCompradosF::FormShow(TObject*)
{
    if (!Query1->Active()) Query1->Open();
    if (!Table1->Active()) Table1->Open();
    ReopenProdutos();
}

// Sees keys before the focused control does, because the constructor turns KeyPreview on.
void TcadUltimosCompradosF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
    }
}

// Writes the check mark of the current line, identified by document and line number, with the
// price or margin if one is given. An absent price or margin is passed on as absent and leaves the
// displayed record's field alone.
void TcadUltimosCompradosF::MarkChecked(bool checked, std::optional<double> price, std::optional<double> margin)
{
    SaleLines::CheckPurchaseLine(*db_, Table1->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger(),
                                 Table1->FieldByName(QStringLiteral("COD_VENDAITEM"))->AsInteger(),
                                 {checked, price, margin});
    // The record shows what was stored; the edit it came from has nothing left to post.
    auto stored = [this](const char* name, const QVariant& v) {
        Table1->SetStoredValue(Table1->FieldByName(QLatin1String(name)), v);
    };
    // An unchecked line holds null, not a second letter; the drawing and the space bar test only
    // for "S".
    stored("VENDAITEM_CONFERIDO", checked ? QVariant(QStringLiteral("S")) : QVariant());
    if (price) stored("VENDAITEM_PRECOVENDA", *price);
    if (margin) stored("VENDAITEM_PCLUCRO", *margin);
    if (Table1->State() != dsBrowse) Table1->Cancel();
}

// Gives the product the typed sale price and marks the line as checked. An emptied cell is
// ignored, so clearing it does not set the price to zero.
void TcadUltimosCompradosF::NovoPreco(TField* Sender)
{
    if (busy_ || Sender->IsNull() || Trim(Sender->AsString()).isEmpty()) return;
    busy_ = true;
    // Clears the flag on every way out, exceptions included; a flag left set would make the
    // handlers ignore all later typing.
    struct TRelease {
        bool& flag;
        ~TRelease() { flag = false; }
    } release{busy_};
    db_->ExecSQL(
        QStringLiteral(
            "UPDATE PRODUTOS SET PRODUTOS.VL_VENDA = ?, PRODUTOS.DT_ALTERACAO = ? WHERE PRODUTOS.COD_PRODUTO = ?"),
        {Sender->AsFloat(), QVariant(DateTimeToQDateTime(Date()).date()),
         Table1->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger()});
    MarkChecked(true, Sender->AsFloat());
    // Reads the new price back, so every line of the same product shows it, together with its own
    // margin.
    ReopenProdutos();
}

// Turns the typed margin into a sale price for the product: with a unit cost of 12.00, a margin of
// 25 gives 15.00.
void TcadUltimosCompradosF::NovaMargem(TField* Sender)
{
    if (busy_ || Sender->IsNull() || Trim(Sender->AsString()).isEmpty()) return;
    busy_ = true;
    struct TRelease {
        bool& flag;
        ~TRelease() { flag = false; }
    } release{busy_};
    TReprice r;
    // A line without a positive unit cost has no price to derive, so nothing is written and the
    // line is not marked.
    if (!RepriceFromMargin(LineOf(Table1), Sender->AsFloat(), r)) return;
    db_->ExecSQL(
        QStringLiteral("UPDATE PRODUTOS SET PRODUTOS.PC_LUCRO = ?, PRODUTOS.VL_VENDA = ?, PRODUTOS.DT_ALTERACAO = ? "
                       "WHERE PRODUTOS.COD_PRODUTO = ?"),
        {r.Margin, r.Price.ToDouble(), QVariant(DateTimeToQDateTime(Date()).date()),
         Table1->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger()});
    // The line receives the margin as typed, while the product above received the one recomputed
    // from the rounded price.
    MarkChecked(true, {}, Sender->AsFloat());
    ReopenProdutos();
}

void TcadUltimosCompradosF::DBGrid2KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        Table1->Next();
        return;
    }
    if (Key != VK_SPACE || !Table1->Active() || Table1->IsEmpty()) return;
    // Consumed so that the space is not also typed into the cell.
    Key = 0;
    busy_ = true;
    // Toggles: "S" becomes unchecked, anything else becomes checked. Price and margin are left
    // out, so only the mark changes.
    MarkChecked(Table1->FieldByName(QStringLiteral("VENDAITEM_CONFERIDO"))->AsString() != QLatin1String("S"));
    busy_ = false;
}

// Opens the product form on the product of the current line and waits until it is closed.
void TcadUltimosCompradosF::DBGrid2DblClick(TObject*)
{
    if (!Table1->Active() || Table1->IsEmpty()) return;
    TCadProdutosBasicoF form(nullptr);
    form.OpenProductMode = true;
    form.OpenProductCode = Table1->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
    form.ShowModal();
}

// Without the data module, company 1 and department 0 are used.
void TcadUltimosCompradosF::btnBalancaClick(TObject*)
{
    const int company = dadosF ? dadosF->CompanyCode : 1;
    const int department = dadosF ? dadosF->DepartmentCode : 0;
    QStringList leftOut;
    // Runs both export variants one after the other and gathers what each left out, so the user
    // gets a single warning, or none when the list is empty.
    for (bool filizola : {false, true}) {
        const FuncoesU::TScaleExport result = FuncoesU::ExportScaleFiles(*db_, filizola, company, department);
        leftOut << result.LeftOut;
    }
    if (!leftOut.isEmpty()) {
        // Serves only to build the message text for the combined list.
        FuncoesU::TScaleExport all;
        all.LeftOut = leftOut;
        MessageDlg(all.Message(), mtWarning, {mbOK});
    }
}

namespace cadUltimosComprados {
void RegisterScreens()
{
    // The form is created at each opening and destroyed when its modal loop ends, so no state
    // carries over between openings.
    PrincipalScreens::Register(QStringLiteral("TcadUltimosCompradosF"), [](TprincipalF&) {
        TcadUltimosCompradosF form(nullptr);
        form.ShowModal();
    });
}
} // namespace cadUltimosComprados
