/*
 * Builds a one-page-wide A4 report in code and fills it for a single entry. The constructor lays
 * out header, detail and summary bands with blank captions where values go; SetSingleEntry then
 * reshapes that layout and LoadLogo adds the picture. Both must run before ShowPreview or
 * ExportToPDF, which hand the finished layout to the same report object. Date and page number are
 * the exception: callbacks produce them at print time.
 */
#include "people/employees/relValesU.h"

#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QFileInfo>

namespace {

// Height is fixed at 16, so callers needing more, such as the 12-point title, raise it on the
// returned label. The name goes through QLatin1String and must stay plain Latin-1, while accented
// text belongs in the caption.
TQRLabel* ValesText(TQRBand* band, const char* name, const QString& caption, double left, double top, double width, bool bold = false,
                    double size = 9)
{
    auto* l = band->Add<TQRLabel>(QLatin1String(name), caption);
    l->SetBounds(left, top, width, 16);
    l->Font.Bold = bold;
    l->Font.Size = size;
    return l;
}

} // namespace

TrelValesF::TrelValesF() : PrintedAt(rtl::Now())
{
    QuickRep1 = new TQuickRep(QStringLiteral("relValesF"));
    QuickRep1->ReportTitle = QStringLiteral("Relatório de Vales");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    QuickRep1->PreviewWholePage = true;

    PageHeaderBand1 = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    PageHeaderBand1->Height = 118;
    PageHeaderBand1->Frame.DrawBottom = true;
    QRImage1 = PageHeaderBand1->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->SetBounds(0, 0, 110, 44);
    QRImage1->Stretch = true;
    ValesText(PageHeaderBand1, "QRLabelSistema", QStringLiteral("Sistema Mirav"), 120, 0, 300, true);
    auto* when = ValesText(PageHeaderBand1, "QRLabelData", QString(), 420, 0, 298, false, 8);
    when->Alignment = taRightJustify;
    // The callback holds this, so the object must outlive any printing. It reads PrintedAt, set
    // once at construction, so every page carries the same time however long the preview stays
    // open.
    when->OnPrint = [this](QString& v) {
        // In these format strings nn means minutes, because mm is taken by the month.
        v = QStringLiteral("Data: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), PrintedAt) + QStringLiteral(" Hora: ") +
            rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), PrintedAt);
    };
    auto* page = ValesText(PageHeaderBand1, "QRLabelPagina", QString(), 420, 16, 298, false, 8);
    page->Alignment = taRightJustify;
    page->OnPrint = [this](QString& v) { v = QStringLiteral("Página: ") + QString::number(QuickRep1->PageNumber()); };
    QRLabelTitulo = ValesText(PageHeaderBand1, "QRLabelTitulo", QStringLiteral("RELATÓRIO DE VALES"), 0, 46, 718, true, 12);
    QRLabelTitulo->Height = 20;
    QRLabelTitulo->Alignment = taCenter;
    QRLabelPeriodo = ValesText(PageHeaderBand1, "QRLabelPeriodo", QString(), 0, 66, 718, true);
    QRLabelPeriodo->Alignment = taCenter;
    QRLabelFuncionario = ValesText(PageHeaderBand1, "QRLabelFuncionario", QStringLiteral("Funcionário:"), 0, 82, 80, true);
    QRLabelNome = ValesText(PageHeaderBand1, "QRLabelNome", QString(), 84, 82, 400);
    ValesText(PageHeaderBand1, "QRLabelColData", QStringLiteral("Data / Hora"), 0, 100, 130, true);
    ValesText(PageHeaderBand1, "QRLabelColValor", QStringLiteral("Valor"), 134, 100, 100, true)->Alignment = taRightJustify;
    // Left 250 plus width 468 gives 718, the right edge shared with the title and the date label.
    ValesText(PageHeaderBand1, "QRLabelColDescricao", QStringLiteral("Descrição"), 250, 100, 468, true);

    DetailBand1 = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    DetailBand1->Height = 18;

    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 70;
    summary->Frame.DrawTop = true;
    ValesText(summary, "QRLabelQtde", QStringLiteral("Qtde:"), 0, 4, 60, true);
    count_ = ValesText(summary, "QRLabelQtdeValor", QString(), 64, 4, 60);
    ValesText(summary, "QRLabelTotal", QStringLiteral("Total:"), 134, 4, 60, true);
    total_ = ValesText(summary, "QRLabelTotalValor", QString(), 198, 4, 120);
    summaryName_ = ValesText(summary, "QRLabelAssinatura", QString(), 0, 48, 400, true);
}

// Bands and labels are reached through the report and are not deleted separately here.
TrelValesF::~TrelValesF() { delete QuickRep1; }

// Call it once per object: a further call would add three more labels at the same positions.
void TrelValesF::SetSingleEntry(const QString& employee, rtl::TDateTime when, rtl::Currency total, const QString& description,
                                const QString& tipo)
{
    // Without rows: the entry stands in a taller page header, the detail band is dropped.
    DetailBand1->Enabled = false;
    QRLabelTitulo->Caption = QStringLiteral("DESPESAS/VALES/COMISSÕES");
    QRLabelPeriodo->Caption = employee;
    for (TQRLabel* l : {QRLabelFuncionario, QRLabelNome}) l->Enabled = false;
    // The entry labels start at 120 and are 16 high, ending at 136, which would not fit the
    // original height of 118.
    PageHeaderBand1->Height = 142;
    entryWhen_ = ValesText(PageHeaderBand1, "QRLabelEntradaData", rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), when), 0, 120, 130);
    entryValue_ = ValesText(PageHeaderBand1, "QRLabelEntradaValor", rtl::FormatCurr(QStringLiteral("###,###,##0.00"), total), 134, 120, 100);
    entryValue_->Alignment = taRightJustify;
    entryText_ = ValesText(PageHeaderBand1, "QRLabelEntradaDescricao", description + QStringLiteral(" (") + tipo + QStringLiteral(")"), 250,
                           120, 468);
    count_->Caption = QStringLiteral("01");
    total_->Caption = rtl::FormatCurr(QStringLiteral("###,###,##0.00"), total);
    summaryName_->Caption = employee;
}

void TrelValesF::LoadLogo(const QString& fileName)
{
    // A blank name or a missing file leaves the image empty and the report still usable.
    if (fileName.trimmed().isEmpty()) return;
    const QString local = win::MapPath(fileName.trimmed());
    if (QFileInfo::exists(local)) QRImage1->LoadFromFile(local);
}

bool TrelValesF::ShowPreview() { return QuickRep1->Preview(); }
bool TrelValesF::ExportToPDF(const QString& path) { return QuickRep1->ExportToPDF(path); }
QString TrelValesF::ErrorText() const { return QuickRep1->ErrorText(); }
