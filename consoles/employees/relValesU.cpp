/*
 * Prints one employee's advances from a single layout that serves two forms: a list fed by a
 * query, or one entry placed in the page header. The constructor builds the bands with callbacks
 * that read the inputs, the current row and the running totals at print time. The caller fills in
 * the names and the period, then calls either OpenRows or SetSingleEntry, and only then prepares,
 * previews or exports. The helpers in relValesU supply the labels, the page top and the logo path,
 * and do not depend on the class.
 */
#include "consoles/employees/relValesU.h"

#include "catalog/relProdutosRules.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QFileInfo>

namespace relValesU {

// Returns the label so that a call can be chained straight into its OnPrint or Alignment.
TQRLabel* Label(TQRBand* band, const QString& caption, double left, double top, double width, bool bold, double size)
{
    auto* l = band->Add<TQRLabel>(QString(), caption);
    l->SetBounds(left, top, width, 16);
    l->Font.Bold = bold;
    l->Font.Size = size;
    return l;
}

} // namespace relValesU

namespace relValesU {
// The callbacks keep both pointers and read them while printing, so the report and the time behind
// printedAt must outlive every print. TrelValesF passes its own member, which also lets a caller
// change PrintedAt after construction.
TQRImage* PageTop(TQuickRep* report, TQRBand* header, const rtl::TDateTime* printedAt)
{
    auto* logo = header->Add<TQRImage>(QStringLiteral("QRImage1"));
    logo->SetBounds(0, 0, 110, 44);
    logo->Stretch = true;
    Label(header, QStringLiteral("Sistema Mirav"), 120, 0, 300, true, 9);
    auto* when = Label(header, QString(), 420, 0, 298, false, 8);
    when->Alignment = taRightJustify;
    when->OnPrint = [printedAt](QString& v) {
        v = QStringLiteral("Data: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), *printedAt) +
            QStringLiteral(" Hora: ") + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), *printedAt);
    };
    auto* page = Label(header, QString(), 420, 16, 298, false, 8);
    page->Alignment = taRightJustify;
    page->OnPrint = [report](QString& v) { v = QStringLiteral("Página:") + QString::number(report->PageNumber()); };
    return logo;
}

// FIRST 1 limits the query to one row of EMPRESA. The path returned is already mapped, ready for
// LoadLogo, which does no mapping of its own.
QString LogoFile(TDatabase& db)
{
    const QString file = db.QueryValue(QStringLiteral("SELECT FIRST 1 IMAGEM FROM EMPRESA")).toString().trimmed();
    if (file.isEmpty()) return {};
    const QString local = win::MapPath(file);
    return QFileInfo::exists(local) ? local : QString();
}
} // namespace relValesU

TrelValesF::TrelValesF(TDatabase* db) : PrintedAt(rtl::Now()), db_(PeopleCommon::DatabaseOr(db))
{
    qryVales = new TQuery(db_);
    QuickRep1 = new TQuickRep(QStringLiteral("relValesF"));
    QuickRep1->ReportTitle = QStringLiteral("Relatório de Vales");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    QuickRep1->SetDataSet(qryVales);
    // Sets the starting totals for each run. The list starts from 0 and grows row by row; the
    // one-entry form has no rows to add, so it starts with its final values, a count of 1 and the
    // entry's total.
    QuickRep1->BeforePrint = [this](bool&) {
        count_ = single_ ? 1 : 0;
        total_ = single_.value_or(rtl::Currency());
    };
    // Hands back the field itself, not its text, since the callbacks need it as a number, a date
    // or a string.
    auto field = [this](const char* name) { return qryVales->FieldByName(QLatin1String(name)); };

    TQRBand* header = header_ = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    header->Height = 112;
    QRImage1 = relValesU::PageTop(QuickRep1, header, &PrintedAt);
    auto* title = title_ = relValesU::Label(header, QStringLiteral("RELATÓRIO DE VALES"), 0, 46, 718, true, 12);
    title->Height = 20;
    title->Alignment = taCenter;
    relValesU::Label(header, QStringLiteral("Funcionário:"), 0, 70, 80, true);
    relValesU::Label(header, QString(), 84, 70, 400)->OnPrint = [this](QString& v) { v = Funcionario; };
    relValesU::Label(header, QString(), 490, 70, 228)->OnPrint = [this](QString& v) { v = Periodo; };
    relValesU::Label(header, QStringLiteral("Data / Hora"), 0, 92, 120, true);
    relValesU::Label(header, QStringLiteral("Valor"), 124, 92, 100, true)->Alignment = taRightJustify;
    relValesU::Label(header, QStringLiteral("Descrição"), 240, 92, 478, true);
    header->Frame.DrawBottom = true;

    TQRBand* detail = detail_ = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 18;
    // Each value becomes Currency before it is added, so the sum is kept in that type rather than
    // in floating point.
    detail->BeforePrint = [this, field](bool&) {
        ++count_;
        total_ += rtl::Currency(field("VALOR")->AsFloat());
    };
    relValesU::Label(detail, QString(), 0, 1, 120)->OnPrint = [field](QString& v) {
        v = rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), field("DT_VALE")->AsDateTime());
    };
    auto* valor = relValesU::Label(detail, QString(), 124, 1, 100);
    valor->Alignment = taRightJustify;
    valor->OnPrint = [field](QString& v) { v = ValesRules::TotalText(field("VALOR")->AsFloat()); };
    relValesU::Label(detail, QString(), 240, 1, 478)->OnPrint = [field](QString& v) {
        v = field("MOTIVO")->AsString();
    };

    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 44;
    summary->Frame.DrawTop = true;
    relValesU::Label(summary, QStringLiteral("Qtde. Vales:"), 0, 4, 80, true);
    relValesU::Label(summary, QString(), 84, 4, 60)->OnPrint = [this](QString& v) {
        // Pads to two digits without cutting longer counts: 1 prints as "01", 12 as "12" and 123
        // as "123".
        v = QStringLiteral("%1").arg(count_, 2, 10, QLatin1Char('0'));
    };
    relValesU::Label(summary, QStringLiteral("Total de Vales:"), 160, 4, 100, true);
    relValesU::Label(summary, QString(), 264, 4, 120)->OnPrint = [this](QString& v) {
        v = ValesRules::TotalText(total_);
    };
    relValesU::Label(summary, QString(), 0, 24, 500)->OnPrint = [this](QString& v) { v = Funcionario; };

    TQRBand* pageFooter = QuickRep1->AddBand(rbPageFooter, QStringLiteral("PageFooterBand1"));
    pageFooter->Height = 20;
    pageFooter->Frame.DrawTop = true;
    relValesU::Label(pageFooter, QString(), 0, 2, 500, false, 8)->OnPrint = [this](QString& v) {
        v = relProdutosRules::PrintedBy(UserName);
    };
}

TrelValesF::~TrelValesF()
{
    // The report is deleted before its query. noRows_, a member, is released after this body, so
    // the rows also outlast the report that points to them.
    delete QuickRep1;
    delete qryVales;
}

void TrelValesF::LoadLogo(const QString& fileName)
{
    if (!fileName.isEmpty() && QFileInfo::exists(fileName)) QRImage1->LoadFromFile(fileName);
}

void TrelValesF::OpenRows(const ValesRules::TFilter& filter)
{
    qryVales->Close();
    qryVales->SQL.Clear();
    qryVales->SQL.Add(filter.Sql);
    // Values are bound by position, so they must stand in the order in which the parameters appear
    // in the filter's SQL.
    for (int i = 0; i < filter.Params.size(); ++i) qryVales->Params()[i].SetValue(filter.Params[i]);
    qryVales->Open();
}

void TrelValesF::SetSingleEntry(const QString& employee, rtl::TDateTime when, rtl::Currency total,
                                const QString& description, const QString& tipo)
{
    // Without rows: the entry stands in a taller page header, the detail band is dropped.
    noRows_ = std::make_unique<TQRMemoryRows>(QStringList{QStringLiteral("SEQ_VALES")}, std::vector<QVariantList>{});
    // The report gets only a plain pointer; noRows_ owns the rows and keeps them alive for
    // printing.
    QuickRep1->SetRowSource(noRows_.get());
    detail_->Enabled = false;
    title_->Caption = QStringLiteral("DESPESAS/VALES/COMISSÕES");
    Funcionario = employee;
    // Switches the summary to the one-entry form, as BeforePrint looks at this value when printing
    // starts.
    single_ = total;
    // Makes room for the entry below the captions: its labels start at 114 and are 16 high, ending
    // at 130 within the 136.
    header_->Height = 136;
    // These texts are fixed now instead of read at print time. Each call adds three more labels at
    // the same place, so call this once per object.
    relValesU::Label(header_, rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), when), 0, 114, 120);
    relValesU::Label(header_, ValesRules::TotalText(total), 124, 114, 100)->Alignment = taRightJustify;
    // A description "Taxi" with the type "Vale" prints as "Taxi (Vale)".
    relValesU::Label(header_, description + QStringLiteral(" (") + tipo + QStringLiteral(")"), 240, 114, 478);
}

// Needs OpenRows or SetSingleEntry beforehand, as do the preview and the export.
bool TrelValesF::Prepare() { return QuickRep1->Prepare(); }
bool TrelValesF::ShowPreview() { return QuickRep1->Preview(); }
bool TrelValesF::ExportToPDF(const QString& path) { return QuickRep1->ExportToPDF(path); }
QString TrelValesF::ErrorText() const { return QuickRep1->ErrorText(); }
