/*
 * Builds and runs two printed reports, a stock report and a price list, each reading from its own
 * queries. The constructors lay out the bands, and most labels fetch their text through callbacks
 * at print time, so options and the user name can be set after construction. OpenRows then turns
 * Options into a statement and opens it, which has to happen before Prepare or ShowPreview. In the
 * stock report the detail band works out a whole row before its labels print, and the totals build
 * up from row to group to summary in one shared TState.
 */
#include "catalog/relProdutosU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QFileInfo>

namespace R = relProdutosRules;

namespace {

// The closing 0.00 forces two decimals and a leading zero, so half a unit prints with a zero in
// front and an empty total prints as zero, not as blank.
const QString kMoneyMask = QStringLiteral("###,###,##0.00");

// A database handed in by the caller wins; otherwise the data module's own is used. The result is
// null when there is neither, so the forms can be built without a data module.
TDatabase* ProductsDatabase(TDatabase* db)
{
    if (db) return db;
    return dadosF ? dadosF->Dados : nullptr;
}

// Every label gets the same height of 16, so bands must leave that much room below the top they
// pass. Labels whose text depends on the row or the options are created with empty text and
// receive an OnPrint afterwards.
TQRLabel* AddText(TQRBand* band, const QString& name, const QString& text, double left, double top, double width,
                  bool bold = false, double size = 9, TQRAlignment alignment = taLeftJustify)
{
    auto* l = band->Add<TQRLabel>(name, text);
    l->SetBounds(left, top, width, 16);
    l->Font.Bold = bold;
    l->Font.Size = size;
    l->Alignment = alignment;
    return l;
}

// A blank name or a file that does not exist leaves the image as it was, so a report without a
// logo still prints. The stored name goes through MapPath first because the existence test needs a
// local path.
void LoadPicture(TQRImage* image, const QString& fileName)
{
    if (fileName.trimmed().isEmpty()) return;
    const QString local = win::MapPath(fileName.trimmed());
    if (QFileInfo::exists(local)) image->LoadFromFile(local);
}

// The page header and footer both layouts share.
TQRImage* AddPageBands(TQuickRep* report, const rtl::TDateTime* printedAt, const QString* user,
                       std::function<QString()> title)
{
    TQRBand* header = report->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    header->Height = 100;
    auto* image = header->Add<TQRImage>(QStringLiteral("QRImage1"));
    image->SetBounds(0, 0, 120, 50);
    image->Stretch = true;
    auto* stamp = AddText(header, QStringLiteral("lblData"), QString(), 130, 0, 300);
    // The callback keeps the pointer, not the date, so a PrintedAt changed after the layout was
    // built still shows. The same holds for the user name in the footer. Both must therefore
    // outlive the report, which is why they are members of the form that deletes it.
    stamp->OnPrint = [printedAt](QString& v) {
        // In these format strings mm is the month and nn the minutes.
        v = QStringLiteral("Data: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), *printedAt) +
            QStringLiteral(" Hora: ") + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), *printedAt);
    };
    auto* page = AddText(header, QStringLiteral("lblPagina"), QString(), 130, 18, 200);
    page->OnPrint = [report](QString& v) { v = QStringLiteral("Página:") + QString::number(report->PageNumber()); };
    AddText(header, QStringLiteral("lblSistema"), QStringLiteral("Mirav Rivurudi"), 518, 0, 200, true, 10,
            taRightJustify);
    auto* caption = AddText(header, QStringLiteral("lblTitulo"), QString(), 0, 66, 718, true, 12, taCenter);
    // The title is asked for on printing because it can depend on options that are not yet known
    // when the bands are built.
    caption->OnPrint = [title](QString& v) { v = title(); };
    header->Frame.DrawBottom = true;

    TQRBand* footer = report->AddBand(rbPageFooter, QStringLiteral("PageFooterBand1"));
    footer->Height = 20;
    auto* by = AddText(footer, QStringLiteral("lblImpressoPor"), QString(), 0, 2, 400, false, 8);
    by->OnPrint = [user](QString& v) { v = R::PrintedBy(*user); };
    footer->Frame.DrawTop = true;
    return image;
}

// A column the statement does not return gives an empty text instead of an error, so the same
// layout can serve statements with different column lists. Surrounding blanks are cut.
QString FieldText(TQuery* q, const char* name)
{
    const TField* f = q->FindField(QString::fromLatin1(name));
    return f ? f->AsString().trimmed() : QString();
}

// A missing column and a null both count as 0, which lets the row figures be added up without
// further tests.
double FieldFloat(TQuery* q, const char* name)
{
    const TField* f = q->FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

} // namespace

// The running figures of one preparing pass.
struct TrelProdutosF::TState {
    TDatabase* db = nullptr;
    bool laboratory = false;
    // Refilled by OpenRows in ascending TETO, the order SalePrice expects; empty when the table
    // has no rows.
    std::vector<R::TBracket> brackets;
    R::TLayoutTitles titles;
    R::TTotalsVisibility totals{};
    // The row.
    R::TStockRow row;
    // Changes while a row is worked out: first the stock read, then the stock at the report date,
    // and last what QuantityColumn hands on to the unit column.
    double rowQuantity = 0;
    QString productText, valueText, quantityText, unitText, unitValueText;
    // Replaced only when the value column says so through SetsRowCost; otherwise it keeps its last
    // value until ResetAll.
    double rowCost = 0;
    int rowCount = 0;
    // Group and grand figures.
    int groupCount = 0;
    // Quantities and units are added to group and grand figures together, row by row. The two
    // value figures below reach their grand totals only through the group footer.
    double groupQuantity = 0, grandQuantity = 0, groupUnit = 0, grandUnit = 0;
    double groupUnitValue = 0, grandUnitValue = 0, groupValue = 0, grandValue = 0, boxesValue = 0;
    // Column controls, moved for laboratories and switched by the options.
    std::vector<TQRLabel*> quantityControls, valueControls, unitValueTotals, valueTotals;
    // These labels belong to bands of the report. The state only points at them and never deletes
    // them, so they must not be used once QuickRep1 is gone.
    TQRLabel *titleQuantity = nullptr, *titleValue = nullptr, *titleUnitValue = nullptr, *product = nullptr;
    TQRLabel *groupCountLabel = nullptr, *groupQuantityLabel = nullptr, *groupUnitLabel = nullptr;
    TQRLabel *groupUnitValueLabel = nullptr, *groupValueLabel = nullptr;
    TQRLabel *grandCountLabel = nullptr, *grandQuantityLabel = nullptr, *grandUnitLabel = nullptr;
    TQRLabel *grandUnitValueLabel = nullptr, *grandValueLabel = nullptr, *boxesLabel = nullptr;
    TQRMemo* vehicleColumns[4] = {};

    // Runs at the start of each pass, so preparing the same form twice does not add the second
    // pass to the first. The row fields are left alone because the detail band overwrites them for
    // each row.
    void ResetAll()
    {
        rowCost = 0;
        rowCount = 0;
        groupCount = 0;
        groupQuantity = grandQuantity = groupUnit = grandUnit = 0;
        groupUnitValue = grandUnitValue = groupValue = grandValue = boxesValue = 0;
    }
};

// The state has to exist before BuildLayout, which stores its labels there. PrintedAt is taken
// here, so by default the reports show the moment the form was created, not the moment of
// printing.
TrelProdutosF::TrelProdutosF(TDatabase* db) : PrintedAt(rtl::Now()), s_(std::make_unique<TState>())
{
    s_->db = ProductsDatabase(db);
    qryProdutos = new TQuery(s_->db);
    qryProdutos->Name = QStringLiteral("qryProdutos");
    qryGrupoCusto = new TQuery(s_->db);
    qryGrupoCusto->SQL.Add(QStringLiteral("Select * from grupocusto"));
    // The brackets are copied in this order and SalePrice relies on it, so the sorting is part of
    // the calculation and not a matter of looks.
    qryGrupoCusto->SQL.Add(QStringLiteral("order by grupocusto.teto"));
    qryMovimento = new TQuery(s_->db);
    qryIdentificacao = new TQuery(s_->db);
    // The report row carries the internal code: the identifications are reached through it.
    qryIdentificacao->SQL.Add(QStringLiteral("select cad_identificacao.* from cad_identificacao"));
    qryIdentificacao->SQL.Add(QStringLiteral("join produtos on (produtos.cod_produto=cad_identificacao.cod_produto)"));
    qryIdentificacao->SQL.Add(QStringLiteral("where produtos.codigo=:pProduto"));
    qryIdentificacao->SQL.Add(QStringLiteral("order by cad_identificacao.identificacao_codigo"));
    BuildLayout();
}

TrelProdutosF::~TrelProdutosF()
{
    // The report goes first because it has qryProdutos as its data set and its callbacks read the
    // queries deleted below.
    delete QuickRep1;
    delete qryIdentificacao;
    delete qryMovimento;
    delete qryGrupoCusto;
    delete qryProdutos;
}

// Called once, from the constructor, before any options are known. It therefore creates every
// column and total, and OpenRows later hides what the options leave out. The callbacks capture
// this, so the form must stay at the same address.
void TrelProdutosF::BuildLayout()
{
    TState& s = *s_;
    QuickRep1 = new TQuickRep(QStringLiteral("relProdutosF"));
    QuickRep1->ReportTitle = QStringLiteral("Relatório de Estoque");
    QuickRep1->PaperSize = A4;
    QuickRep1->SetDataSet(qryProdutos);
    QRImage1 = AddPageBands(QuickRep1, &PrintedAt, &UserName, [this] { return R::ReportTitle(Options); });
    QuickRep1->BeforePrint = [this](bool&) { s_->ResetAll(); };

    // Group header, printed again on each page.
    QRGroup1 = QuickRep1->AddGroup(QStringLiteral("QRGroup1"), QStringLiteral("GRUPO"));
    QRGroup1->ReprintOnNewPage = true;
    QRGroup1->Height = 40;
    lblGrupo = AddText(QRGroup1, QStringLiteral("lblGrupo"), QString(), 0, 2, 500, true, 10);
    lblGrupo->OnPrint = [this](QString& v) { v = QStringLiteral("GRUPO: ") + FieldText(qryProdutos, "GRUPO"); };
    AddText(QRGroup1, QStringLiteral("lblProduto"), QStringLiteral("Produto"), 0, 22, 200, true);
    s.titleQuantity =
        AddText(QRGroup1, QStringLiteral("lblQtde"), QStringLiteral("Qtde"), 412, 22, 70, true, 9, taRightJustify);
    AddText(QRGroup1, QStringLiteral("lblUnd"), QStringLiteral("UND."), 486, 22, 40, true);
    s.titleUnitValue = AddText(QRGroup1, QStringLiteral("lblUnitario"), QStringLiteral("Custo Unit."), 530, 22, 90,
                               true, 9, taRightJustify);
    s.titleValue =
        AddText(QRGroup1, QStringLiteral("lblTotal"), QStringLiteral("Total"), 624, 22, 94, true, 9, taRightJustify);
    // The three titles are read from the state at print time because OpenRows decides them after
    // this layout exists.
    s.titleQuantity->OnPrint = [this](QString& v) { v = s_->titles.Quantity; };
    s.titleUnitValue->OnPrint = [this](QString& v) { v = s_->titles.UnitValue; };
    s.titleValue->OnPrint = [this](QString& v) { v = s_->titles.Value; };
    QRGroup1->Frame.DrawBottom = true;
    // Title, row figure, group total and grand total of the quantity are collected in one list so
    // that SetupLaboratory can move the whole column together.
    s.quantityControls.push_back(s.titleQuantity);

    // Detail: the figures of the row are worked out before it prints, in the layout's print order.
    DetailBand1 = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    DetailBand1->Height = 18;
    s.product = AddText(DetailBand1, QStringLiteral("lblProdutoTexto"), QString(), 0, 1, 410);
    s.product->OnPrint = [this](QString& v) { v = s_->productText; };
    auto* quantity =
        AddText(DetailBand1, QStringLiteral("lblQuantidade"), QString(), 412, 1, 70, false, 9, taRightJustify);
    quantity->OnPrint = [this](QString& v) { v = s_->quantityText; };
    auto* unit = AddText(DetailBand1, QStringLiteral("lblUnidade"), QString(), 486, 1, 40);
    unit->OnPrint = [this](QString& v) { v = s_->unitText; };
    auto* unitValue =
        AddText(DetailBand1, QStringLiteral("lblValorUnitario"), QString(), 530, 1, 90, false, 9, taRightJustify);
    unitValue->OnPrint = [this](QString& v) { v = s_->unitValueText; };
    auto* value = AddText(DetailBand1, QStringLiteral("lblValor"), QString(), 624, 1, 94, false, 9, taRightJustify);
    value->OnPrint = [this](QString& v) { v = s_->valueText; };
    s.quantityControls.push_back(quantity);
    s.valueControls = {value, s.titleValue};
    s.unitValueTotals.push_back(unitValue);
    // Works out every text of the row in one go; the labels of the band only copy the results. The
    // sequence value, quantity, unit matters, since the quantity step can change the row quantity
    // that the others read.
    DetailBand1->BeforePrint = [this](bool&) {
        TState& st = *s_;
        const R::TFilterOptions& o = Options;
        R::TStockRow& r = st.row;
        // Used as the internal code: the stock movements and the identifications are both looked
        // up by produtos.codigo with this number.
        r.CodProduto = int(FieldFloat(qryProdutos, "COD_PRODUTO"));
        r.NomeProduto = FieldText(qryProdutos, "NOME_PRODUTO");
        r.NomeVulgar = FieldText(qryProdutos, "NOME_VULGAR");
        r.Fabricante = FieldText(qryProdutos, "FABRICANTE");
        r.Unidade = FieldText(qryProdutos, "UNIDADE");
        r.UnidadeCompra = FieldText(qryProdutos, "UNIDADE_COMPRA");
        r.CodBarras = FieldText(qryProdutos, "COD_BARRAS");
        r.ValorFixo = FieldText(qryProdutos, "VALOR_FIXO");
        r.QtEstoque = FieldFloat(qryProdutos, "QT_ESTOQUE");
        r.QtUnd = FieldFloat(qryProdutos, "QT_UND");
        r.Custo = FieldFloat(qryProdutos, "CUSTO");
        r.VlVenda = FieldFloat(qryProdutos, "VL_VENDA");
        r.PcLucro = FieldFloat(qryProdutos, "PC_LUCRO");
        r.MinEstoque = FieldFloat(qryProdutos, "MIN_ESTOQUE");
        r.Pack = int(FieldFloat(qryProdutos, "PROD_QT_ATACADO"));
        ++st.rowCount;

        st.rowQuantity = r.QtEstoque;
        // In purchases mode the quantity of the statement is taken as it comes and the group count
        // stays at 0, while rowCount above still counts the row for the summary.
        if (!o.Purchases) {
            ++st.groupCount;
            // Back to the report date: what moved from the day after it on is undone.
            qryMovimento->Close();
            // The parameter is the first moment not reported. For a stock date of 10 March at any
            // hour, DateOf drops the time and IncDay gives 11 March at midnight, so all movements
            // of the 10th stay in the reported stock.
            qryMovimento->ParamByName(QStringLiteral("pData")).SetAsDateTime(rtl::IncDay(rtl::DateOf(o.StockDate), 1));
            qryMovimento->ParamByName(QStringLiteral("pProduto")).SetAsInteger(r.CodProduto);
            qryMovimento->Open();
            // Exits come back positive and entries negative. With 10 in stock today, 3 sold and 5
            // received after the report date, QTDE is -2 and the row shows 8. The sum is expected
            // as one row, and a null sum should read as 0.
            st.rowQuantity += qryMovimento->FieldByName(QStringLiteral("QTDE"))->AsFloat();
            qryMovimento->Close();
        }
        st.productText = R::ProductText(r, o);

        // Must run before QuantityColumn, so that the value is based on the stock at the report
        // date and not on the quantity rewritten for display.
        const R::TValueCell cell = R::ValueColumn(r, o, st.rowQuantity, st.brackets);
        st.valueText = rtl::FormatFloat(kMoneyMask, cell.Value);
        // An amount that is not marked as Added is still printed in its row but stays out of the
        // group total, and so out of the grand total too.
        if (cell.Added) st.groupValue += cell.Value;
        if (cell.SetsRowCost) st.rowCost = r.Custo;
        // Takes the loose units out of the row value to leave what full boxes are worth. A value
        // of 120 with 2 loose units at a cost of 5 adds 110. Rows with no stock or negative stock
        // add nothing, and rowCost must be settled by the line above first.
        if (st.rowQuantity > 0) st.boxesValue += cell.Value - R::LooseUnits(r) * st.rowCost;

        const R::TQuantityCell q = R::QuantityColumn(r, o, st.rowQuantity);
        st.quantityText = q.Text;
        // From here on the row quantity is the one QuantityColumn returns; UnitColumn below
        // depends on receiving this one.
        st.rowQuantity = q.RowQuantity;
        st.groupQuantity += q.TotalAdd;
        st.grandQuantity += q.TotalAdd;

        const R::TUnitCell u = R::UnitColumn(r, o, st.rowQuantity);
        st.unitText = u.Text;
        st.groupUnit += u.TotalAdd;
        st.grandUnit += u.TotalAdd;

        // For laboratories this column carries the minimum stock, padded to three digits, so 7
        // prints as 007. Nothing is added to the unit-value total in that case.
        if (o.Laboratory) {
            st.unitValueText = rtl::FormatFloat(QStringLiteral("000"), r.MinEstoque);
        } else {
            const double uv = R::UnitValueColumn(r, o, st.brackets);
            // The total grows even when the column is hidden, because the totals have visibility
            // switches of their own.
            st.groupUnitValue += uv;
            st.unitValueText = st.titles.UnitValueVisible ? rtl::FormatFloat(kMoneyMask, uv) : QString();
        }
    };

    // Vehicle identifications under the product.
    bandIdentificacao = DetailBand1->AddChild(QStringLiteral("bandIdentificacao"));
    bandIdentificacao->Height = 36;
    // Stays off until OpenRows sees ShowVehicles, so the identification query is not run for each
    // product without need.
    bandIdentificacao->Enabled = false;
    const struct {
        const char* caption;
        const char* field;
        double left, width;
    } vehicle[] = {{"Chassis", "IDENTIFICACAO_CHASSIS", 20, 180},
                   {"Nº Motor", "IDENTIFICACAO_NR_MOTOR", 204, 150},
                   {"Ano Fab/Mod", "IDENTIFICACAO_ANO", 358, 80},
                   {"Observações", "IDENTIFICACAO_OBS", 442, 276}};
    for (int i = 0; i < 4; ++i) {
        // The captions are narrow literals with accented letters and have to be decoded as UTF-8.
        AddText(bandIdentificacao, QString(), QString::fromUtf8(vehicle[i].caption), vehicle[i].left, 0,
                vehicle[i].width, true, 8);
        auto* memo = bandIdentificacao->Add<TQRMemo>(QString());
        memo->SetBounds(vehicle[i].left, 16, vehicle[i].width, 16);
        memo->Font.Size = 8;
        // One memo holds a line per vehicle, so its height has to follow the number of
        // identifications found.
        memo->AutoStretch = true;
        s.vehicleColumns[i] = memo;
    }
    // Relies on the detail band having filled row.CodProduto for the product just printed. The
    // vehicle table is captured by copy because the local array is gone by the time this runs.
    bandIdentificacao->BeforePrint = [this, vehicle](bool& print) {
        for (auto* m : s_->vehicleColumns) m->Lines.clear();
        qryIdentificacao->Close();
        qryIdentificacao->ParamByName(QStringLiteral("pProduto")).SetAsInteger(s_->row.CodProduto);
        qryIdentificacao->Open();
        // Each identification adds one line to all four memos, blank fields included, which keeps
        // the details of one vehicle on the same level across the columns.
        for (; !qryIdentificacao->Eof(); qryIdentificacao->Next())
            for (int i = 0; i < 4; ++i) s_->vehicleColumns[i]->Lines << FieldText(qryIdentificacao, vehicle[i].field);
        qryIdentificacao->Close();
        // A product without identifications skips the band. Testing the first memo is enough,
        // since all four have the same number of lines.
        print = !s_->vehicleColumns[0]->Lines.isEmpty();
    };

    // Group footer: the product count and the group totals, cleared once printed.
    TQRBand* footer = QuickRep1->AddBand(rbGroupFooter, QStringLiteral("GroupFooterBand1"));
    footer->Height = 22;
    QRGroup1->FooterBand = footer;
    s.groupCountLabel = AddText(footer, QString(), QString(), 0, 3, 300, true);
    s.groupCountLabel->OnPrint = [this](QString& v) {
        v = QStringLiteral("Total de Produtos do Grupo: ") + rtl::FormatFloat(QStringLiteral("000"), s_->groupCount);
    };
    s.groupQuantityLabel = AddText(footer, QString(), QString(), 412, 3, 70, true, 9, taRightJustify);
    s.groupQuantityLabel->OnPrint = [this](QString& v) {
        v = rtl::FormatFloat(Options.Laboratory ? QStringLiteral("000") : kMoneyMask, s_->groupQuantity);
    };
    s.groupUnitLabel = AddText(footer, QString(), QString(), 486, 3, 40, true);
    s.groupUnitLabel->OnPrint = [this](QString& v) { v = rtl::FormatFloat(QStringLiteral("00"), s_->groupUnit); };
    s.groupUnitValueLabel = AddText(footer, QString(), QString(), 530, 3, 90, true, 9, taRightJustify);
    s.groupUnitValueLabel->OnPrint = [this](QString& v) { v = rtl::FormatFloat(kMoneyMask, s_->groupUnitValue); };
    s.groupValueLabel = AddText(footer, QString(), QString(), 624, 3, 94, true, 9, taRightJustify);
    s.groupValueLabel->OnPrint = [this](QString& v) { v = rtl::FormatFloat(kMoneyMask, s_->groupValue); };
    s.quantityControls.push_back(s.groupQuantityLabel);
    footer->Frame.DrawTop = true;
    // Runs after the labels have shown the group figures; clearing them earlier would print zeros.
    // Groups worth 100 and 50 bring grandValue to 100 and then 150, with groupValue back at 0 each
    // time. Quantity and unit are not carried over here because the detail band has already added
    // them to the grand figures, and doing so would count them twice.
    footer->AfterPrint = [this](bool) {
        TState& st = *s_;
        st.grandUnitValue += st.groupUnitValue;
        st.grandValue += st.groupValue;
        st.groupCount = 0;
        st.groupQuantity = st.groupUnit = st.groupUnitValue = st.groupValue = 0;
    };

    // Summary.
    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 40;
    s.grandCountLabel = AddText(summary, QString(), QString(), 0, 4, 300, true);
    s.grandCountLabel->OnPrint = [this](QString& v) {
        v = QStringLiteral("Total Geral de Produtos......: ") + rtl::FormatFloat(QStringLiteral("000"), s_->rowCount);
    };
    s.boxesLabel = AddText(summary, QString(), QString(), 0, 22, 300, true);
    s.boxesLabel->OnPrint = [this](QString& v) {
        v = QStringLiteral("Valor Caixas: ") + rtl::FormatFloat(kMoneyMask, s_->boxesValue);
    };
    s.grandQuantityLabel = AddText(summary, QString(), QString(), 412, 4, 70, true, 9, taRightJustify);
    s.grandQuantityLabel->OnPrint = [this](QString& v) {
        v = rtl::FormatFloat(Options.Laboratory ? QStringLiteral("000") : kMoneyMask, s_->grandQuantity);
    };
    s.grandUnitLabel = AddText(summary, QString(), QString(), 486, 4, 40, true);
    s.grandUnitLabel->OnPrint = [this](QString& v) { v = rtl::FormatFloat(QStringLiteral("00"), s_->grandUnit); };
    s.grandUnitValueLabel = AddText(summary, QString(), QString(), 530, 4, 90, true, 9, taRightJustify);
    s.grandUnitValueLabel->OnPrint = [this](QString& v) { v = rtl::FormatFloat(kMoneyMask, s_->grandUnitValue); };
    s.grandValueLabel = AddText(summary, QString(), QString(), 624, 4, 94, true, 9, taRightJustify);
    s.grandValueLabel->OnPrint = [this](QString& v) { v = rtl::FormatFloat(kMoneyMask, s_->grandValue); };
    s.quantityControls.push_back(s.grandQuantityLabel);
    summary->Frame.DrawTop = true;
    // Clears the figures once the summary has shown them. The row count and the two grand value
    // totals wait for ResetAll at the start of the next pass.
    summary->AfterPrint = [this](bool) {
        s_->grandQuantity = s_->grandUnit = 0;
        s_->boxesValue = 0;
    };
}

// Moves the quantity column from 412 to 632, over the place of the value column. The shift is
// relative, so call this once per form, and before OpenRows, which passes the flag on to the
// options.
void TrelProdutosF::SetupLaboratory()
{
    s_->laboratory = true;
    for (TQRLabel* l : s_->quantityControls) l->Left += 220;
}

void TrelProdutosF::LoadLogo(const QString& fileName) { LoadPicture(QRImage1, fileName); }

// Applies Options to everything the layout left open. Later changes to Options do not alter the
// statement, the titles or the visible totals until this runs again.
void TrelProdutosF::OpenRows()
{
    TState& s = *s_;
    // Either source can switch laboratory mode on: the caller's options or an earlier
    // SetupLaboratory. It has to be settled before the statement, titles and totals are derived
    // from the options.
    Options.Laboratory = Options.Laboratory || s.laboratory;
    const R::TFilterOptions& o = Options;
    R::StockReportQuery(o).ApplyTo(*qryProdutos);
    qryProdutos->Open();
    // Only the text is prepared here; the detail band opens this query for each row with its own
    // date and product. Fiscal must match the choice made for the main statement, so both take it
    // from the same options.
    R::BackdatingQuery(o.Fiscal).ApplyTo(*qryMovimento);

    // Emptied first so that opening the rows again does not list each bracket twice.
    s.brackets.clear();
    qryGrupoCusto->Close();
    qryGrupoCusto->Open();
    for (; !qryGrupoCusto->Eof(); qryGrupoCusto->Next())
        s.brackets.push_back({FieldFloat(qryGrupoCusto, "TETO"), FieldFloat(qryGrupoCusto, "PC_LUCRO")});
    qryGrupoCusto->Close();

    s.titles = R::Titles(o);
    s.totals = R::Totals(o);
    s.product->Width = s.titles.ProductWidth;
    // Hides the heading and the row figure of the value column. The unit-value column is handled
    // differently: its label stays enabled and the detail band gives it an empty text.
    for (TQRLabel* l : s.valueControls) l->Enabled = s.titles.ValueVisible;
    bandIdentificacao->Enabled = o.ShowVehicles;
    if (!o.ByGroup) {
        // Without an expression there is no GRUPO value to break on, so the rows run on as one
        // list. Only the group's name is hidden; the column headings in the same band are not
        // touched.
        QRGroup1->Expression.clear();
        lblGrupo->Enabled = false;
    }
    const R::TTotalsVisibility& t = s.totals;
    s.groupCountLabel->Enabled = t.GroupCount;
    s.groupQuantityLabel->Enabled = t.GroupQuantity;
    s.groupUnitLabel->Enabled = t.GroupUnit;
    s.groupUnitValueLabel->Enabled = t.GroupUnitValue;
    s.groupValueLabel->Enabled = t.GroupValue;
    s.grandCountLabel->Enabled = t.GrandCount;
    s.grandQuantityLabel->Enabled = t.GrandQuantity;
    s.grandUnitLabel->Enabled = t.GrandUnit;
    s.grandUnitValueLabel->Enabled = t.GrandUnitValue;
    s.grandValueLabel->Enabled = t.GrandValue;
    s.boxesLabel->Enabled = t.Boxes;
}

// Needs OpenRows first, since the rows, price brackets and titles all come from there.
bool TrelProdutosF::Prepare() { return QuickRep1->Prepare(); }

bool TrelProdutosF::ShowPreview() { return QuickRep1->Preview(); }

QString TrelProdutosF::ErrorText() const { return QuickRep1->ErrorText(); }

// ---- price list ----

TrelListaPrecoF::TrelListaPrecoF(TDatabase* db) : PrintedAt(rtl::Now())
{
    qryLista = new TQuery(ProductsDatabase(db));
    qryLista->Name = QStringLiteral("qryLista");
    QuickRep1 = new TQuickRep(QStringLiteral("relListaPrecoF"));
    QuickRep1->ReportTitle = QStringLiteral("Lista de Preços");
    QuickRep1->PaperSize = A4;
    QuickRep1->SetDataSet(qryLista);
    // Uses the same PrintedAt as the date stamp, so the date in the title and the one in the page
    // header agree.
    QRImage1 = AddPageBands(QuickRep1, &PrintedAt, &UserName, [this] {
        return QStringLiteral("LISTA PREÇO EM ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), PrintedAt);
    });
    // Starts every pass at zero, so a count left by an interrupted pass is not carried into the
    // next.
    QuickRep1->BeforePrint = [this](bool&) { groupCount_ = 0; };

    TQRGroup* group = QuickRep1->AddGroup(QStringLiteral("QRGroup1"), QStringLiteral("GRUPO"));
    group->ReprintOnNewPage = true;
    group->Height = 40;
    auto* name = AddText(group, QStringLiteral("lblGrupo"), QString(), 0, 2, 500, true, 10);
    name->OnPrint = [this](QString& v) { v = QStringLiteral("GRUPO: ") + FieldText(qryLista, "GRUPO"); };
    AddText(group, QString(), QStringLiteral("Produto"), 0, 22, 70, true);
    AddText(group, QString(), QStringLiteral("Produto"), 76, 22, 200, true);
    AddText(group, QString(), QStringLiteral("UND."), 540, 22, 50, true);
    AddText(group, QString(), QStringLiteral("Valor"), 600, 22, 118, true, 9, taRightJustify);
    group->Frame.DrawBottom = true;

    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 18;
    // Counted before each row prints, so the total is complete when the group footer reads it.
    detail->BeforePrint = [this](bool&) { ++groupCount_; };
    // Adds a label that prints one column of the current row. The column name is kept as a
    // pointer, so pass string literals only; a temporary text would be gone by print time.
    auto field = [&](const char* f, double left, double width, TQRAlignment a = taLeftJustify) {
        auto* t = AddText(detail, QString(), QString(), left, 1, width, false, 9, a);
        t->OnPrint = [this, f](QString& v) { v = FieldText(qryLista, f); };
        return t;
    };
    field("CODIGO", 0, 70);
    field("NOME_PRODUTO", 76, 460);
    field("UNIDADE", 540, 50);
    auto* price = field("VL_VENDA", 600, 118, taRightJustify);
    // Replaces the plain text callback set by the helper, so that prices show two decimals and a
    // null price prints as zero.
    price->OnPrint = [this](QString& v) { v = rtl::FormatFloat(kMoneyMask, FieldFloat(qryLista, "VL_VENDA")); };

    TQRBand* footer = QuickRep1->AddBand(rbGroupFooter, QStringLiteral("GroupFooterBand1"));
    footer->Height = 22;
    group->FooterBand = footer;
    auto* count = AddText(footer, QString(), QString(), 0, 3, 300, true);
    count->OnPrint = [this](QString& v) {
        v = QStringLiteral("Total de Produtos do Grupo:") + QString::number(groupCount_);
    };
    // Cleared only after the footer has printed its count, ready for the next group.
    footer->AfterPrint = [this](bool) { groupCount_ = 0; };
    footer->Frame.DrawTop = true;

    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 24;
    AddText(summary, QString(), QStringLiteral("Total Geral de Produtos......:"), 0, 4, 300, true);
}

TrelListaPrecoF::~TrelListaPrecoF()
{
    // As in the stock report, the report is deleted before the query it reads from.
    delete QuickRep1;
    delete qryLista;
}

void TrelListaPrecoF::LoadLogo(const QString& fileName) { LoadPicture(QRImage1, fileName); }

// The statement comes entirely from Options, so set them before the call. Unlike the stock report,
// nothing in the layout changes with them.
void TrelListaPrecoF::OpenRows()
{
    relProdutosRules::PriceListQuery(Options).ApplyTo(*qryLista);
    qryLista->Open();
}

bool TrelListaPrecoF::Prepare() { return QuickRep1->Prepare(); }

bool TrelListaPrecoF::ShowPreview() { return QuickRep1->Preview(); }

QString TrelListaPrecoF::ErrorText() const { return QuickRep1->ErrorText(); }
