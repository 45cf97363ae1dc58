/*
 * Corrects the weighed quantities of one stored sale. Abre loads the sale's lines that are not
 * cancelled; a scanned label or a weight typed in the grid is posted to QTDE_PESAGEM, and each
 * post refreshes the total. Confirma then has SaleLines::ApplyWeighing carry the correction
 * through and notifies the sale screen. Abre must come first, because the label search and
 * Confirma both work on the sale number it keeps in nota_.
 */
#include "sales/cadCorrecaoPesagemU.h"

#include "core/DadosEstoque.h"
#include "core/DadosU.h"
#include "core/principalServicesU.h"
#include "platform/data/ControlsStill.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/SaleDocument.h"
#include "sales/SaleLines.h"
#include "sales/SaleScreen.h"
#include "sales/cadCorrecaoPesagemRules.h"

TcadCorrecaoPesagemF* cadCorrecaoPesagemF = nullptr;

namespace {

namespace PR = CorrecaoPesagemRules;

// A missing column and a null both come back empty, so the rules can tell a line without weighing
// from a number. AsFloat alone would give 0 for a null.
std::optional<double> PesNullable(const TDataSet* d, const char* column)
{
    const TField* f = d->FindField(QLatin1String(column));
    if (!f || f->IsNull()) return std::nullopt;
    return f->AsFloat();
}

QString PesMoney(rtl::Currency v) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), v); }

} // namespace

// The database may end up null when neither db nor dadosF is there, and sale_ may be null too;
// Confirma tests for both.
TcadCorrecaoPesagemF::TcadCorrecaoPesagemF(QWidget* owner, TcadVendaF* sale, TDatabase* db)
    : TForm(owner), sale_(SaleScreen::Of(sale)), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadCorrecaoPesagemF"));
    SetCaption(QStringLiteral("Correção de Pesagem (cadCorrecaoPesagemF)"));
    SetClientSize(860, 520);
    SetPosition(poScreenCenter);

    qryBusca = new TQuery(db_);
    qryBusca->Name = QStringLiteral("qryBusca");
    // The grid and LeEtiqueta post into this query, so its result must be updatable.
    qryBusca->RequestLive = true;
    qryBusca->SQL.SetText(QStringLiteral("select * from vendaitem where vendaitem.nota_fiscal=:pID and "
                                         "vendaitem.qtdecancelada is null order by vendaitem.cod_vendaitem"));
    // VL_ATUAL is no column of the table. It is declared before the query opens, and
    // qryBuscaCalcFields fills it for each row.
    qryBusca->AddCalcField(QStringLiteral("VL_ATUAL"), ftFloat);
    dsBusca = new TDataSource(qryBusca);

    Label1 = new TLabel(this);
    Label1->SetCaption(QStringLiteral("Cód. Barras:"));
    Label1->SetBounds(12, 12, 90, 20);
    edtCodBarras = new TEdit(this);
    edtCodBarras->SetName(QStringLiteral("edtCodBarras"));
    edtCodBarras->SetCharCase(ecUpperCase);
    edtCodBarras->SetMaxLength(60);
    edtCodBarras->SetBounds(104, 8, 300, 26);

    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(12, 42, 836, 390);
    suiDBGrid1->SetDataSource(dsBusca);
    struct {
        const char* field;
        const char* title;
        int width;
        bool yellow;
    } const columns[] = {{"SERVICO", "Produto", 330, false},       {"QTDE", "Qtde Anterior", 95, false},
                         {"QTDE_PESAGEM", "Qt.Pesagem", 95, true}, {"VL_UNIT", "Vlr.Unitário", 95, false},
                         {"VL_VENDIDO", "Vlr.Total", 95, false},   {"VL_ATUAL", "Vlr.Atual", 95, true}};
    for (const auto& c : columns) {
        TColumn* col = suiDBGrid1->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.title), c.width);
        // Only the weighed quantity can be typed; the other columns are there for comparison.
        col->SetReadOnly(QLatin1String(c.field) != QLatin1String("QTDE_PESAGEM"));
        col->SetColor(c.yellow ? clYellow : clWindow);
    }

    // The weighed columns yellow, the others white or light grey; the chosen row light blue in bold.
    suiDBGrid1->SetDefaultDrawing(false);
    // The handler only chooses brush and font, and DefaultDrawColumnCell paints the cell with them
    // at the end, so the colours must be set before that call.
    suiDBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int col, TColumn* column, TGridDrawState state) {
        if (TCanvas* canvas = suiDBGrid1->Canvas()) {
            const QString field = column ? column->FieldName() : QString();
            const bool weighed = field == QLatin1String("QTDE_PESAGEM") || field == QLatin1String("VL_ATUAL");
            canvas->Brush().SetColor(weighed                             ? clYellow
                                     : field == QLatin1String("SERVICO") ? clWindow
                                                                         : TColor(0xEEEEEE));
            canvas->Font().SetColor(clBlack);
            // Comes after the column colours so that it overrides them, yellow included. The row
            // is highlighted only while the grid has the focus.
            if ((state & gdSelected) && suiDBGrid1->Focused()) {
                canvas->Brush().SetColor(TColor(0xFFE6AD)); // light blue
                canvas->Font().SetStyle(canvas->Font().Style() | fsBold);
            }
        }
        suiDBGrid1->DefaultDrawColumnCell(rect, col, column, state);
    };

    Label2 = new TLabel(this);
    Label2->SetCaption(QStringLiteral("Valor Anterior:"));
    Label2->SetBounds(12, 446, 110, 20);
    edtValorAnterior = new TEdit(this);
    edtValorAnterior->SetName(QStringLiteral("edtValorAnterior"));
    edtValorAnterior->SetReadOnly(true);
    edtValorAnterior->SetAlignment(taRightJustify);
    edtValorAnterior->SetBounds(12, 468, 150, 28);
    Label3 = new TLabel(this);
    Label3->SetCaption(QStringLiteral("Valor Atual:"));
    Label3->SetBounds(176, 446, 110, 20);
    edtValorAtual = new TEdit(this);
    edtValorAtual->SetName(QStringLiteral("edtValorAtual"));
    edtValorAtual->SetReadOnly(true);
    edtValorAtual->SetAlignment(taRightJustify);
    edtValorAtual->SetBounds(176, 468, 150, 28);
    suiButton1 = new TButton(this);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("Confirmar Alterações"));
    suiButton1->SetBounds(668, 460, 180, 40);

    qryBusca->BeforeInsert = [this](TDataSet* d) { qryBuscaBeforeInsert(d); };
    qryBusca->BeforePost = [this](TDataSet* d) { qryBuscaBeforePost(d); };
    qryBusca->AfterPost = [this](TDataSet* d) { qryBuscaAfterPost(d); };
    qryBusca->OnCalcFields = [this](TDataSet* d) { qryBuscaCalcFields(d); };
    // Quantities show three decimals and values two, so 1.5 appears as 1.500 in one column and
    // 1.50 in another. The formats are set after each open, when the fields can be looked up.
    qryBusca->AfterOpen = [](TDataSet* d) {
        for (const char* f : {"QTDE", "QTDE_PESAGEM"})
            d->FieldByName(QLatin1String(f))->DisplayFormat = QStringLiteral("######0.000");
        for (const char* f : {"VL_UNIT", "VL_VENDIDO", "VL_ATUAL"})
            d->FieldByName(QLatin1String(f))->DisplayFormat = QStringLiteral("######0.00");
    };
    edtCodBarras->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { edtCodBarrasKeyDown(s, k, sh); };
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    DoCreate();
}

TcadCorrecaoPesagemF::~TcadCorrecaoPesagemF()
{
    // The links are cut from the outside in, grid from source and source from query, before either
    // object is deleted, so no control is left pointing at a deleted dataset.
    suiDBGrid1->SetDataSource(nullptr);
    dsBusca->SetDataSet(nullptr);
    delete dsBusca;
    delete qryBusca;
}

void TcadCorrecaoPesagemF::Abre(int notaFiscal, rtl::Currency valorAnterior)
{
    // Kept for the label search and for Confirma, which run long after this call.
    nota_ = notaFiscal;
    edtValorAnterior->SetText(PesMoney(valorAnterior));
    // Closed first so that the open runs with the new sale number, even when the dialog showed
    // another sale before.
    qryBusca->Close();
    qryBusca->ParamByName(QStringLiteral("pID")).SetAsInteger(notaFiscal);
    qryBusca->Open();
    // Otherwise the total is computed only after a post, so a freshly opened sale needs this call.
    CalculaValorAtual();
}

void TcadCorrecaoPesagemF::CalculaValorAtual()
{
    rtl::Currency total;
    if (qryBusca->Active()) {
        // The loop moves the query's own cursor, so the bookmark is taken first and brings the
        // user back to the same line. The object still lives to the end of the block and so covers
        // that return as well.
        TBookmark mark = qryBusca->GetBookmark();
        const TControlsStill still(*qryBusca);
        // A line of quantity 2, weighed as 1.95, at 10.00 with a discount of 1.00 and no interest
        // adds 18.50. An unweighed line counts with its QTDE.
        for (qryBusca->First(); !qryBusca->Eof(); qryBusca->Next())
            total += PR::ValorAtualDocumento(CampoNumero(qryBusca, "QTDE"), PesNullable(qryBusca, "QTDE_PESAGEM"),
                                             CampoNumero(qryBusca, "VL_UNIT"), CampoMoeda(qryBusca, "DESCONTO"),
                                             CampoMoeda(qryBusca, "JUROS"));
        qryBusca->GotoBookmark(mark);
    }
    // With the query closed the total stays at zero.
    edtValorAtual->SetText(PesMoney(total));
}

// Lines can be corrected here but not added. An attempt to insert, such as moving down past the
// last row of the grid, puts the focus on the confirm button, and EAbort cancels the insert
// without a message.
void TcadCorrecaoPesagemF::qryBuscaBeforeInsert(TDataSet*)
{
    if (suiButton1->CanFocus()) suiButton1->SetFocus();
    throw rtl::EAbort();
}

// Turns a weight of 0 or less into null while the row can still be changed. The line then counts
// with its own quantity again, and the label search sees it as unweighed.
void TcadCorrecaoPesagemF::qryBuscaBeforePost(TDataSet* DataSet)
{
    TField* f = DataSet->FieldByName(QStringLiteral("QTDE_PESAGEM"));
    if (!PR::PesagemGravada(PesNullable(DataSet, "QTDE_PESAGEM"))) f->Clear();
}

// Must wait until the post is done: the calculation walks through the rows, and leaving a row that
// is still being edited would post it.
void TcadCorrecaoPesagemF::qryBuscaAfterPost(TDataSet*) { CalculaValorAtual(); }

// Rounded to cents for each line and without discount or interest, so the column need not add up
// to the total below the grid.
void TcadCorrecaoPesagemF::qryBuscaCalcFields(TDataSet* DataSet)
{
    DataSet->FieldByName(QStringLiteral("VL_ATUAL"))
        ->SetAsCurrency(PR::ValorAtualLinha(CampoNumero(DataSet, "QTDE"), PesNullable(DataSet, "QTDE_PESAGEM"),
                                            CampoNumero(DataSet, "VL_UNIT")));
}

void TcadCorrecaoPesagemF::edtCodBarrasKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_RETURN) return;
    Key = 0;
    // The box is emptied for the next label only when a line was updated. A text that led to
    // nothing stays there for the user to see.
    if (LeEtiqueta(edtCodBarras->Text())) {
        edtCodBarras->Clear();
        if (edtCodBarras->CanFocus()) edtCodBarras->SetFocus();
    }
}

// Finds the line a scale label belongs to and posts the weight worked out from its price. It
// returns true only after the post; an unreadable label, an unknown prefix, no matching line or a
// unit price of 0 gives false and changes nothing.
bool TcadCorrecaoPesagemF::LeEtiqueta(const QString& text)
{
    // The qualifier is needed: without it the name would mean this method itself, not the rule
    // that parses the text.
    const std::optional<PR::TEtiqueta> label = PR::LeEtiqueta(text);
    if (!label || !qryBusca->Active()) return false;
    // The price row of the prefix gives the product and its description.
    TQuery price(db_);
    price.SQL.SetText(QStringLiteral("select first 1 cad_preco.cod_produto,cad_preco.preco_descricao from cad_preco "
                                     "where cad_preco.preco_barras=:pBarras"));
    price.ParamByName(QStringLiteral("pBarras")).SetAsString(label->Prefixo);
    price.Open();
    if (price.Eof()) return false;
    // Both values are copied out before the query is closed, since findLine needs them afterwards.
    const QVariant product = price.Fields(0)->Value();
    const QString description = price.Fields(1)->AsString();
    price.Close();
    // An unweighed line of that product and description first, else any of them.
    auto findLine = [&](bool unweighedOnly) -> QVariant {
        TQuery q(db_);
        // Beyond the product code, the line's text must contain the price row's description:
        // QUEIJO matches a line named QUEIJO KG. This tells apart lines that share a product but
        // were sold under different descriptions.
        q.SQL.SetText(
            QStringLiteral("select first 1 vendaitem.cod_vendaitem from vendaitem where "
                           "vendaitem.nota_fiscal=:pID and vendaitem.qtdecancelada is null and "
                           "vendaitem.cod_produto=:pProduto and position(:pDescricao in vendaitem.servico)>0") +
            (unweighedOnly ? QStringLiteral(" and vendaitem.qtde_pesagem is null") : QString()));
        q.ParamByName(QStringLiteral("pID")).SetAsInteger(nota_);
        q.ParamByName(QStringLiteral("pProduto")).SetValue(product);
        q.ParamByName(QStringLiteral("pDescricao")).SetAsString(description);
        q.Open();
        // A null result means that no line matches, and the caller goes by that.
        return q.Eof() ? QVariant() : q.Fields(0)->Value();
    };
    // With two lines of the same product, the first label fills one and the second label the
    // other, because the first is no longer null. Once both are weighed, a further label
    // overwrites one of them.
    QVariant line = findLine(true);
    if (line.isNull()) line = findLine(false);
    if (line.isNull()) return false;
    // The line's weighed quantity from the label's price.
    if (!qryBusca->Locate(QStringLiteral("COD_VENDAITEM"), line)) return false;
    // The unit price comes from the current row, so the Locate above must have succeeded first. A
    // label of 12.50 on a line at 25.00 gives 0.500.
    const std::optional<double> weighed = PR::QtdePesada(label->Preco, CampoNumero(qryBusca, "VL_UNIT"));
    if (!weighed) return false;
    // The post runs the same handlers as a weight typed by hand: a result of 0, from a label
    // priced at zero, is cleared to null, and the total is refreshed.
    qryBusca->Edit();
    qryBusca->FieldByName(QStringLiteral("QTDE_PESAGEM"))->SetAsFloat(*weighed);
    qryBusca->Post();
    return true;
}

void TcadCorrecaoPesagemF::suiDBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_RETURN) return;
    Key = 0;
    if (!qryBusca->Active()) return;
    // Enter stores the weight being typed and moves down one line, so a whole column of weights
    // can be entered without leaving the keyboard.
    if (qryBusca->State() != dsBrowse) qryBusca->Post();
    qryBusca->Next();
}

// Returns true only when ApplyWeighing went through. After false because of an error, the dialog
// stays usable with the lines loaded again.
bool TcadCorrecaoPesagemF::Confirma()
{
    // Nothing can be applied without a database or with a negative sale number.
    if (!db_ || nota_ < 0) return false;
    // ApplyWeighing receives the sale's number and not the grid's rows, so a weight still being
    // edited must be posted first or it would be left out.
    if (qryBusca->Active() && qryBusca->State() != dsBrowse) qryBusca->Post();
    // The stored sale's number, as the screen holds it: the correction rewrites the stored lines.
    const SaleDocument::TSaleDocument* shown = sale_ ? sale_->Document() : nullptr;
    // Empty when there is no sale screen, no document or no number in its header.
    const QString nf = shown && !shown->Header.Nf.isNull() ? shown->Header.Nf.toString().trimmed() : QString();
    // Only an "S" in the company's row turns stock control off. Without dadosF the stock counts as
    // controlled.
    const bool stockControlled = !dadosF || CampoTexto(dadosF->qryEmpresa, "NAOCONTROLAESTOQUE") != QLatin1String("S");
    const QString business = sale_ ? sale_->Business() : QString();
    // Stays empty when stock is not controlled, and is passed to ApplyWeighing that way.
    std::optional<DadosEstoque::TStockRequest> stock;
    if (stockControlled) {
        stock.emplace();
        stock->UserCode = dadosF ? dadosF->UserCode : 0;
        stock->LastCost = dadosF && CampoTexto(dadosF->qryEmpresa, "ULTIMOCUSTO") == QLatin1String("S");
        stock->QuotesMoveExits = DadosEstoque::QuotesMoveExits(business);
    }
    try {
        SaleLines::ApplyWeighing(*db_, nota_, nf, stock);
    } catch (const std::exception& e) {
        QStringList texts = ShownErrorTexts(e);
        // When ShownErrorTexts finds nothing to show, the exception's own text is used, so a
        // failure never passes without a message.
        if (texts.isEmpty()) texts << QString::fromUtf8(e.what());
        for (const QString& text : texts) MessageDlg(text, mtError, {mbOK}, QStringLiteral("ATENÇÃO"));
        // Loads the lines again so that the grid and the total show what the database holds after
        // the failure.
        qryBusca->Close();
        qryBusca->Open();
        CalculaValorAtual();
        return false;
    }
    // Other stations' pending stock rows, which cannot undo the correction.
    if (stockControlled) {
        // Runs only once the correction has succeeded and has its own try block, so an error here
        // neither shows a message nor changes the result.
        try {
            DadosEstoque::Replay(*db_);
        } catch (const std::exception&) {
            // The pending rows stay for the next replay (above).
        }
    }
    // From here on the label search and the grid's Enter key do nothing, as both test for an open
    // query. Another correction needs a new call of Abre.
    qryBusca->Close();
    if (sale_) sale_->WeighingCorrected();
    return true;
}

void TcadCorrecaoPesagemF::suiButton1Click(TObject*)
{
    // A failed confirmation keeps the dialog open, so the user can change the weights and try
    // again.
    if (Confirma()) Close();
}
