/*
 * Prints the production entries of a borrowed query, grouped by product or by date, and adds up
 * the totals while the detail lines are being printed. The constructor builds the layout for
 * grouping by product; GroupByDate may switch it before the pages are prepared. The handlers read
 * the grouping flag, the page total and the running totals at print time, so later changes to them
 * take effect. Call PreparePages before ExportPdf, which works on the pages already prepared. The
 * rows must come sorted by the grouping column, because a group ends when its value changes.
 */
#include "catalog/relProducaoU.h"

#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <QImage>

// The two dates are text and are printed as given in the period line; they do not filter the list,
// which must already hold the wanted period.
TrelProducaoF::TrelProducaoF(TQuery* list, const QString& firstDate, const QString& lastDate) : list_(list)
{
    QuickRep1 = new TQuickRep(QStringLiteral("relProducaoF"));
    QuickRep1->ReportTitle = QStringLiteral("RELATÓRIO DE PRODUÇÃO");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    QuickRep1->PrintIfEmpty = true;
    QuickRep1->SetDataSet(list_);
    // Clears the totals at the start of a pass. PreparePages makes two passes over the same rows,
    // so without this a grand total of 150 would come out as 300.
    QuickRep1->BeforePrint = [this](bool&) {
        groupTotal_ = rtl::Currency(0);
        grandTotal_ = rtl::Currency(0);
    };

    TQRBand* page = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    page->Height = 46;
    page->Frame.DrawBottom = true;
    QRImage1 = page->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->SetBounds(0, 2, 80, 40);
    auto* caption = page->Add<TQRLabel>(QStringLiteral("lblSistema"), QStringLiteral("Mirav - Controle de Produção"));
    caption->SetBounds(90, 4, 320, 18);
    auto* date = page->Add<TQRLabel>(QStringLiteral("lblData"), QString());
    date->SetBounds(420, 4, 140, 18);
    date->OnPrint = [](QString& v) {
        v = QStringLiteral("Data: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), rtl::Date());
    };
    auto* time = page->Add<TQRLabel>(QStringLiteral("lblHora"), QString());
    time->SetBounds(580, 4, 138, 18);
    time->OnPrint = [](QString& v) {
        v = QStringLiteral("Hora: ") + rtl::FormatDateTime(QStringLiteral("hh:nn"), rtl::Now());
    };
    auto* pageNo = page->Add<TQRLabel>(QStringLiteral("lblPagina"), QString());
    pageNo->SetBounds(580, 24, 138, 18);
    // PageTotal is read as the page prints: it is still 0 in the first pass of a new report, and
    // in the second a three-page report shows "1/3".
    pageNo->OnPrint = [this](QString& v) {
        v = QStringLiteral("Página: ") + QString::number(QuickRep1->PageNumber()) + QStringLiteral("/") +
            QString::number(PageTotal);
    };

    TQRBand* title = QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    title->Height = 48;
    auto* t1 = title->Add<TQRLabel>(QStringLiteral("lblTitulo"), QStringLiteral("RELATÓRIO DE PRODUÇÃO"));
    t1->SetBounds(0, 2, 718, 24);
    t1->Alignment = taCenter;
    t1->Font.Bold = true;
    t1->Font.Size = 14;
    auto* t2 = title->Add<TQRLabel>(QStringLiteral("lblPeriodo"),
                                    QStringLiteral("PERÍODO ") + firstDate + QStringLiteral(" a ") + lastDate);
    t2->SetBounds(0, 28, 718, 18);
    t2->Alignment = taCenter;

    QRGroup1 = QuickRep1->AddGroup(QStringLiteral("QRGroup1"), QStringLiteral("NOME_PRODUTO"));
    QRGroup1->Height = 42;
    lblGrupoTitulo = QRGroup1->Add<TQRLabel>(QStringLiteral("lblGrupoTitulo"), QStringLiteral("PRODUTO:"));
    lblGrupoTitulo->SetBounds(0, 2, 80, 18);
    lblGrupoTitulo->Font.Bold = true;
    auto* groupValue = QRGroup1->Add<TQRLabel>(QStringLiteral("lblGrupoValor"), QString());
    groupValue->SetBounds(84, 2, 560, 18);
    groupValue->Font.Bold = true;
    // The heading and the detail label swap roles through byDate_: whichever of date and product
    // name is printed here, the detail line prints the other.
    groupValue->OnPrint = [this](QString& v) {
        v = byDate_ ? rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"),
                                          list_->FieldByName(QStringLiteral("PRODUCAO_DATA"))->AsDateTime())
                    : list_->FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString();
    };
    lblColunaTitulo = QRGroup1->Add<TQRLabel>(QStringLiteral("lblColunaTitulo"), QStringLiteral("Data"));
    lblColunaTitulo->SetBounds(20, 22, 300, 18);
    auto* qtyTitle = QRGroup1->Add<TQRLabel>(QStringLiteral("lblQtdeTitulo"), QStringLiteral("Qtde"));
    qtyTitle->SetBounds(560, 22, 140, 18);
    qtyTitle->Alignment = taRightJustify;

    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 18;
    auto* first = detail->Add<TQRLabel>(QStringLiteral("lblDetalhe"), QString());
    first->SetBounds(20, 1, 500, 16);
    first->OnPrint = [this](QString& v) {
        v = byDate_ ? list_->FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString()
                    : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"),
                                          list_->FieldByName(QStringLiteral("PRODUCAO_DATA"))->AsDateTime());
    };
    auto* qty = detail->Add<TQRLabel>(QStringLiteral("lblQtde"), QString());
    qty->SetBounds(560, 1, 140, 16);
    qty->Alignment = taRightJustify;
    // This handler does the summing as well as the printing. Both totals depend on it running once
    // per row, so removing the label or printing it twice would change them.
    qty->OnPrint = [this](QString& v) {
        const double q = list_->FieldByName(QStringLiteral("PRODUCAO_QTDE"))->AsFloat();
        groupTotal_ += rtl::Currency(q);
        grandTotal_ += rtl::Currency(q);
        v = rtl::FormatFloat(QStringLiteral("###,###,##0.00"), q);
    };

    TQRBand* footer = QuickRep1->AddBand(rbGroupFooter, QStringLiteral("GroupFooterBand1"));
    footer->Height = 24;
    // Ties the footer to the group, so that it prints when the product or date changes.
    QRGroup1->FooterBand = footer;
    auto* totalLabel = footer->Add<TQRLabel>(QStringLiteral("lblTotal"), QStringLiteral("Total:"));
    totalLabel->SetBounds(440, 3, 100, 18);
    totalLabel->Font.Bold = true;
    auto* total = footer->Add<TQRLabel>(QStringLiteral("lblTotalValor"), QString());
    total->SetBounds(560, 3, 140, 18);
    total->Alignment = taRightJustify;
    total->Font.Bold = true;
    // Prints first and clears afterwards. Rows of 10 and 5 give 15.00, and the next group starts
    // again from zero; the grand total is kept in its own field and is not touched.
    total->OnPrint = [this](QString& v) {
        v = rtl::FormatCurr(QStringLiteral("###,###,##0.00"), groupTotal_);
        groupTotal_ = rtl::Currency(0);
    };

    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 26;
    summary->Frame.DrawTop = true;
    auto* grandLabel = summary->Add<TQRLabel>(QStringLiteral("lblTotalGeral"), QStringLiteral("Total Geral:"));
    grandLabel->SetBounds(440, 4, 110, 18);
    grandLabel->Font.Bold = true;
    auto* grand = summary->Add<TQRLabel>(QStringLiteral("lblTotalGeralValor"), QString());
    grand->SetBounds(560, 4, 140, 18);
    grand->Alignment = taRightJustify;
    grand->Font.Bold = true;
    // The grand total is not cleared here; BeforePrint does that for the next pass.
    grand->OnPrint = [this](QString& v) { v = rtl::FormatCurr(QStringLiteral("###,###,##0.00"), grandTotal_); };
}

// Only the report is deleted, because the query belongs to the screen.
TrelProducaoF::~TrelProducaoF() { delete QuickRep1; }

// Flag, group expression and both captions change together; with only some of them switched, the
// headings would not match the data. There is no way back to grouping by product on the same
// object.
void TrelProducaoF::GroupByDate()
{
    byDate_ = true;
    QRGroup1->Expression = QStringLiteral("PRODUCAO_DATA");
    lblGrupoTitulo->Caption = QStringLiteral("Data:");
    lblColunaTitulo->Caption = QStringLiteral("Produto");
}

void TrelProducaoF::LoadLogo(const QString& path)
{
    QImage logo;
    if (!path.isEmpty() && logo.load(path)) QRImage1->SetPicture(logo); // a logo that cannot be read is left out
}

bool TrelProducaoF::PreparePages()
{
    // The first pass only finds the number of pages. The second prints again with PageTotal known,
    // and its result is the one kept. A failed first pass leaves PageTotal unchanged.
    if (!QuickRep1->Prepare()) return false;
    PageTotal = QuickRep1->PageCount();
    return QuickRep1->Prepare();
}

// Does not set PageTotal itself; the total in the page label comes from an earlier PreparePages.
bool TrelProducaoF::ShowPreview() { return QuickRep1->Preview(); }

bool TrelProducaoF::ExportPdf(const QString& path) { return QuickRep1->Pages().ExportToPDF(path); }
