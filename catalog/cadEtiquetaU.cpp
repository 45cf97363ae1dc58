/*
 * Lists the products whose price changed in a range of dates and prints labels or posters for the
 * chosen rows. Each opening of qryProdutos goes through qryProdutosBeforeOpen, which rebuilds the
 * SQL from the two date boxes and ExclusionList; the list button empties that text first, while
 * Delete in the grid adds to it and reopens. Printing asks RowsToPrint for record numbers and
 * moves the query to each before reading its fields. CapturaEtiqueta has to run before labels are
 * printed, which FormShow sees to.
 */
#include "catalog/cadEtiquetaU.h"

#include "catalog/cadEtiquetaGondolaU.h"
#include "catalog/cadEtiquetaRules.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesEtiqueta.h"
#include "core/Funcoes/FuncoesPromocao.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/devices/RvdETQ.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

TcadEtiquetaF* cadEtiquetaF = nullptr;

namespace {

constexpr TColor kScaleRowColor = 13303754;

} // namespace

// A database passed in wins over the shared one of dadosF; with neither, db_ is null.
TcadEtiquetaF::TcadEtiquetaF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    cadEtiquetaF = this;
    setObjectName(QStringLiteral("cadEtiquetaF"));
    SetCaption(QStringLiteral("Etiqueta Preço"));
    SetClientSize(1000, 640);

    qryProdutos = new TQuery(db_);
    qryProdutos->BeforeOpen = [this](TDataSet* ds) { qryProdutosBeforeOpen(ds); };
    // The formats are set after each opening, when the fields of the new result can be looked up.
    qryProdutos->AfterOpen = [](TDataSet* ds) {
        ds->FieldByName(QStringLiteral("DT_ALTERACAO"))->DisplayFormat = QStringLiteral("dd/mm/yyyy");
        ds->FieldByName(QStringLiteral("VL_VENDA"))->DisplayFormat = QStringLiteral("###,###,##0.00");
    };
    dsProdutos = new TDataSource(qryProdutos);

    const vcl::TLabels label(this, 22);
    auto dateEdit = [this](const QString& name, int left) {
        auto* e = vcl::Make<TFlatEdit>(this, name, {left, 10, 100, 26});
        e->SetMirav_Tipo(Tmiravtipo::Data);
        return e;
    };
    label(QStringLiteral("Preços alterados do dia"), 8, 14, 170);
    edtInicio = dateEdit(QStringLiteral("edtInicio"), 180);
    label(QStringLiteral("à"), 288, 14, 16);
    edtFim = dateEdit(QStringLiteral("edtFim"), 306);
    FlatButton5 = new TButton(this);
    FlatButton5->SetName(QStringLiteral("FlatButton5"));
    FlatButton5->SetCaption(QStringLiteral("LISTAR"));
    FlatButton5->SetBounds(416, 8, 110, 30);

    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(8, 46, 984, 470);
    suiDBGrid1->SetDataSource(dsProdutos);
    suiDBGrid1->AddColumn(QStringLiteral("COD_BARRAS"), QStringLiteral("Código"), 140);
    suiDBGrid1->AddColumn(QStringLiteral("NOME_PRODUTO"), QStringLiteral("Produto"), 520);
    suiDBGrid1->AddColumn(QStringLiteral("DT_ALTERACAO"), QStringLiteral("Dt.Alteração"), 120);
    suiDBGrid1->AddColumn(QStringLiteral("VL_VENDA"), QStringLiteral("Valor"), 110);
    suiDBGrid1->SetReadOnly(true);
    // Whole rows are selected, several at a time, and no cell can be typed in; the Delete key and
    // RowsToPrint work from this selection.
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect | dgMultiSelect) & ~dgEditing);

    RadioGroup1 = new TRadioGroup(this);
    RadioGroup1->SetName(QStringLiteral("RadioGroup1"));
    RadioGroup1->SetCaption(QStringLiteral(" Imprimir "));
    RadioGroup1->SetBounds(8, 524, 380, 56);
    RadioGroup1->SetColumns(3);
    RadioGroup1->Items().Add(QStringLiteral("Etiqueta"));
    RadioGroup1->Items().Add(QStringLiteral("Oferta Inteira"));
    RadioGroup1->Items().Add(QStringLiteral("Oferta Meia"));
    RadioGroup1->SetItemIndex(0);
    CheckBox2 = new TCheckBox(this);
    CheckBox2->SetName(QStringLiteral("CheckBox2"));
    CheckBox2->SetCaption(QStringLiteral("Imprimir &Colorido"));
    CheckBox2->SetBounds(400, 544, 160, 22);
    FlatButton1 = new TButton(this);
    FlatButton1->SetName(QStringLiteral("FlatButton1"));
    FlatButton1->SetCaption(QStringLiteral("IMPRIMIR SELECIONADOS"));
    FlatButton1->SetBounds(572, 532, 220, 40);
    label(QStringLiteral("Obs.: Utilize a tecla delete para remover da lista"), 8, 590, 400);
    pnlLegenda = new TPanel(this);
    pnlLegenda->SetName(QStringLiteral("pnlLegenda"));
    pnlLegenda->SetCaption(QString());
    pnlLegenda->SetColor(kScaleRowColor);
    pnlLegenda->SetBounds(420, 590, 22, 22);
    label(QStringLiteral("Produtos por Kilo"), 448, 590, 160);

    // etq_ owns the printer component; RvdETQ1 is a plain pointer to it and must not be deleted.
    etq_ = std::make_unique<devices::TRvdETQ>();
    RvdETQ1 = etq_.get();
    // Only a starting value: PrintLabel sets the port from the station's settings for each label.
    RvdETQ1->Porta = QStringLiteral("LPT1");

    OnShow = [this](TObject* s) { FormShow(s); };
    FlatButton5->OnClick = [this](TObject* s) { FlatButton5Click(s); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    suiDBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                          TGridDrawState state) {
        TCanvas* canvas = suiDBGrid1->Canvas();
        // Relies on the query standing on the row being drawn, so that the unit and code tested
        // belong to the painted cell.
        if (canvas && column && column->FieldName() == QLatin1String("COD_BARRAS") && qryProdutos->Active() &&
            cadEtiquetaRules::IsScaleRow(qryProdutos->FieldByName(QStringLiteral("UNIDADE"))->AsString(),
                                         qryProdutos->FieldByName(QStringLiteral("COD_BARRAS"))->AsString()))
            canvas->Brush().SetColor(kScaleRowColor);
        // Comes after the scale colour, so a selected row is white on black in the code column
        // too.
        if (canvas && (state & gdSelected)) {
            canvas->Brush().SetColor(clBlack);
            canvas->Font().SetColor(clWhite);
        }
        suiDBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    DoCreate();
}

TcadEtiquetaF::~TcadEtiquetaF()
{
    // Another instance may have taken the global since; it is cleared only while it still points
    // here.
    if (cadEtiquetaF == this) cadEtiquetaF = nullptr;
    delete dsProdutos;
    delete qryProdutos;
}

// Sets both dates to today and reads the label settings again, but opens no query: the grid is
// filled by the list button. A changed configuration is picked up the next time the screen is
// shown.
void TcadEtiquetaF::FormShow(TObject*)
{
    SetWindowState(wsMaximized);
    const QString today = rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), rtl::Date());
    edtInicio->SetText(today);
    edtFim->SetText(today);
    CapturaEtiqueta();
}

// The settings are kept as text. The offsets are not converted here, so one that is not a number
// raises its error in PrintLabel.
void TcadEtiquetaF::CapturaEtiqueta()
{
    const FuncoesU::TLabelSettings s = FuncoesU::ReadLabelSettings(FuncoesU::CurrentLabelEnvironment().ConfigFile);
    PortaEtiqueta = s.Porta;
    ImpressoraEtiqueta = s.Impressora;
    QtdeEtiqueta = s.Qtde;
    HorEtiqueta = s.Hor;
    VertEtiqueta = s.Vert;
}

void TcadEtiquetaF::FlatButton5Click(TObject*)
{
    // Stops at the first bad date, so the message and the focus concern the same box. The list on
    // screen stays as it is until both dates pass.
    for (TFlatEdit* e : {edtInicio, edtFim})
        if (!FuncoesU::IsDateTimeText(e->Text())) {
            ShowMessage(QStringLiteral("Data inválida!"));
            e->SetFocus();
            return;
        }
    // A new listing starts without exclusions, so products removed earlier can appear again.
    ExclusionList.clear();
    qryProdutos->Close();
    qryProdutos->Open();
    suiDBGrid1->SetFocus();
}

// Runs for the reopening after a Delete as well, so that list too follows the dates now in the
// boxes.
void TcadEtiquetaF::qryProdutosBeforeOpen(TDataSet*)
{
    rtl::TDateTime days[2] = {0, 0};
    TFlatEdit* edits[2] = {edtInicio, edtFim};
    for (int i = 0; i < 2; ++i) {
        // EAbort is the silent exception of the VCL: the opening stops without a message, and the
        // focus shows which date could not be read.
        if (!rtl::TryStrToDate(edits[i]->Text().trimmed(), days[i])) {
            edits[i]->SetFocus();
            throw rtl::EAbort();
        }
    }
    // The same list gives the count for ListLines and the values bound below, so each numbered
    // parameter receives its code.
    const QList<int> excluded = cadEtiquetaRules::ExcludedCodes(ExclusionList);
    qryProdutos->SQL.Clear();
    for (const QString& line : cadEtiquetaRules::ListLines(int(excluded.size()))) qryProdutos->SQL.Add(line);
    qryProdutos->ParamByName(QStringLiteral("pInicio")).SetAsDateTime(rtl::DateOf(days[0]));
    // The upper bound is exclusive, so a day is added: from 01/03 to 01/03 covers 01/03 at 00:00
    // up to, but not including, 02/03 at 00:00, and changes late in the last day are found.
    qryProdutos->ParamByName(QStringLiteral("pFim")).SetAsDateTime(rtl::IncDay(rtl::DateOf(days[1]), 1));
    for (int i = 0; i < excluded.size(); ++i)
        qryProdutos->ParamByName(QStringLiteral("pExcluido%1").arg(i)).SetAsInteger(excluded[i]);
}

// Ctrl with A selects all the rows. Delete takes the selected rows, or the current one if none is
// selected, off the list; the products themselves are not touched.
void TcadEtiquetaF::suiDBGrid1KeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Key == 0x41 && Shift.Contains(ssCtrl)) { // Ctrl with A
        Key = 0;
        if (qryProdutos->Active())
            for (int i = 0; i < qryProdutos->RecordCount(); ++i) suiDBGrid1->SelectRow(i, true);
        return;
    }
    if (Key != VK_DELETE || !qryProdutos->Active() || qryProdutos->IsEmpty()) return;
    Key = 0;
    // Grid rows count from 0 and record numbers from 1, hence RecNo() - 1 here and row + 1 below.
    // The selection is copied before the loop moves the query.
    std::vector<int> rows = suiDBGrid1->SelectedRows();
    if (rows.empty()) rows.push_back(qryProdutos->RecNo() - 1);
    for (const int row : rows) {
        qryProdutos->SetRecNo(row + 1);
        ExclusionList += qryProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->AsString() + QStringLiteral(",");
    }
    // Reopening turns the longer ExclusionList into parameters; with products 12 and 7 removed it
    // reads "12,7,". They stay out until the next listing.
    qryProdutos->Close();
    qryProdutos->Open();
}

std::vector<int> TcadEtiquetaF::RowsToPrint()
{
    if (!qryProdutos->Active() || qryProdutos->IsEmpty()) return {};
    std::vector<int> rows = suiDBGrid1->SelectedRows();
    // A single selected row does not count as a selection: the current row is printed, just as
    // when nothing is selected.
    if (rows.size() >= 2) {
        // From grid rows to record numbers: 0 and 3 become 1 and 4.
        for (int& r : rows) ++r;
        return rows;
    }
    return {qryProdutos->RecNo()};
}

void TcadEtiquetaF::FlatButton1Click(TObject*)
{
    // Index 0 prints labels, as does -1, the value when no option is chosen; 1 and 2 print
    // posters.
    if (RadioGroup1->ItemIndex() <= 0) PrintLabels();
    else PrintPosters();
}

void TcadEtiquetaF::PrintLabels()
{
    QString tradeName;
    // Without an open company row the trade name stays empty and the labels are still printed.
    if (dadosF && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty())
        tradeName = dadosF->qryEmpresa->FieldByName(QStringLiteral("FANTASIA"))->AsString();
    FuncoesU::TLabelSettings s;
    s.Porta = PortaEtiqueta;
    s.Impressora = ImpressoraEtiqueta;
    s.Qtde = QtdeEtiqueta;
    s.Hor = HorEtiqueta;
    s.Vert = VertEtiqueta;
    // The settings above are the same for the whole run. The query is left on the last row
    // printed.
    for (const int recNo : RowsToPrint()) {
        qryProdutos->SetRecNo(recNo);
        cadEtiquetaRules::TLabelRow row;
        row.Name = qryProdutos->FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString();
        row.Price = rtl::FormatCurr(QStringLiteral("###,###,##0.00"),
                                    rtl::Currency(qryProdutos->FieldByName(QStringLiteral("VL_VENDA"))->AsFloat()));
        row.Barcode = qryProdutos->FieldByName(QStringLiteral("COD_BARRAS"))->AsString();
        row.Unit = qryProdutos->FieldByName(QStringLiteral("UNIDADE"))->AsString();
        // The receipt printer is reached through a modal box, so the loop waits for it to close
        // before taking the next row, and the label printer component is not used.
        if (ImpressoraEtiqueta == QLatin1String("CUPOM")) {
            TcadEtiquetaGondolaF box(this);
            box.Copies = 1;
            box.ProductName = row.Name;
            box.PriceText = row.Price;
            box.Barcode = row.Barcode;
            box.ShowModal();
            continue;
        }
        cadEtiquetaRules::PrintLabel(*RvdETQ1, s, row, tradeName);
    }
}

void TcadEtiquetaF::PrintPosters()
{
    QString message = QStringLiteral("OFERTA");
    // Cancelling the question prints nothing. The text typed goes on all the posters of this run.
    if (!InputQuery(QStringLiteral("Oferta"), QStringLiteral("Mensagem"), message)) return;
    // Adds the current row to the selection: with one other row selected, RowsToPrint then sees
    // two and both are printed.
    if (qryProdutos->Active() && !qryProdutos->IsEmpty()) suiDBGrid1->SelectRow(qryProdutos->RecNo() - 1, true);
    // Index 1 is the whole page and 2 the half; index 0 never gets here, as FlatButton1Click sends
    // it to the labels.
    const bool halfPage = RadioGroup1->ItemIndex() == 2;
    for (const int recNo : RowsToPrint()) {
        qryProdutos->SetRecNo(recNo);
        FuncoesU::PrintPromotionPoster(halfPage, false, CheckBox2->Checked(),
                                       qryProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger(), message);
    }
}
