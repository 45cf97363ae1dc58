/*
 * Builds the half-page sheet in the constructor as a chain of bands whose lambdas read Data only
 * when the report prints. Load then fills Data and the logo, so it has to run before a preview or
 * an export. The two-copy methods add no layout: they hand the same loaded report to a composite
 * job twice.
 */
#include "services/orders/relAbrirOS2ViasU.h"

#include "people/PeopleCommon.h"
#include "platform/report/QuickRpt.h"

namespace B = relOSBands;

TrelAbrirOS2ViasF::TrelAbrirOS2ViasF(TDatabase* db) : db_(PeopleCommon::DatabaseOr(db))
{
    QuickRep1 = new TQuickRep(QStringLiteral("relAbrirOS2ViasF"));
    QuickRep1->ReportTitle = QStringLiteral("OS");
    QuickRep1->PaperSize = A4;
    // The lambdas keep this address, not a copy, so whatever a later Load puts in Data is what
    // prints. It also ties the report to this object, which must stay in place while QuickRep1 is
    // in use.
    const B::TSheetData* d = &Data;

    TQRBand* title = QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    title->Height = 70;
    QRImage1 = title->Add<TQRImage>(QStringLiteral("QRImage1"));
    QRImage1->SetBounds(0, 0, 240, 46);
    QRImage1->Center = true;
    B::Value(
        title, 0, 50, 560,
        [d] {
            return QStringLiteral("ORDEM DE SERVIÇO Nº:") + d->Row_("NR_OS") + QStringLiteral(" DATA:") +
                   d->Row_("DT_ENTRADA");
        },
        true, 11);
    B::Text(title, 560, 50, 158, QStringLiteral("Mirav Rivurudi"), false, 8)->Alignment = taRightJustify;
    TQRBand* b = B::Customer(title, d, false, true);
    b = B::EquipmentBlock(b, d, relOSRules::TSheet::HalfPage);
    // Accessories and defect side by side.
    TQRBand* side = B::Heading(
        b, B::AccessoriesHeading(d, relOSRules::TSheet::HalfPage), [d] { return d->Row_("ACESSORIOS"); }, 0, 354);
    // The 718 units of width are split as 354 + 10 + 354: accessories fill 0 to 354 and the defect
    // starts at 364.
    B::Text(side, 364, 2, 354, QStringLiteral("DEFEITO INFORMADO"), true, 10)->Frame.DrawBottom = true;
    auto* defect = side->Add<TQRMemo>(QString());
    defect->SetBounds(364, 20, 354, 16);
    defect->Font.Size = 9;
    defect->WordWrap = true;
    defect->AutoStretch = true;
    defect->OnPrint = [d](QString& v) { v = d->Row_("DEFEITO_INFORMADO"); };
    b = B::RuledTable(side, 4);
    b = B::Heading(b, B::Fixed(QStringLiteral("OBS:")), [d] { return d->Row_("OBSERVACOES"); });
    b = B::PlaceAndDate(b, d);
    B::Signatures(
        b, [d] { return d->Row_("NOME_RAZAO"); },
        [d] {
            // Employee "ANA" and company "OFICINA" print as "ANA - OFICINA"; without an employee
            // the company stands alone, with no dash before it.
            const QString employee = d->Row_("NM_FUNCIONARIO");
            const QString company = d->Company_("RAZAO_SOCIAL");
            return employee.isEmpty() ? company : employee + QStringLiteral(" - ") + company;
        });
}

TrelAbrirOS2ViasF::~TrelAbrirOS2ViasF() { delete QuickRep1; }

bool TrelAbrirOS2ViasF::Load(int nrOs, const QVariantMap& company, rtl::TDateTime now)
{
    Data.Company = company.isEmpty() ? B::SessionCompany() : company;
    Data.Now = now != 0 ? now : rtl::Now();
    Data.Row = B::OpeningRow(*db_, nrOs);
    B::LoadLogo(QRImage1, Data.Company);
    // Company, date and logo are set even when the order isn't found, so callers must test this
    // result before printing.
    return !Data.Row.isEmpty();
}

bool TrelAbrirOS2ViasF::PreviewTwoCopies()
{
    TQRCompositeReport job;
    job.ReportTitle = QStringLiteral("OS");
    job.Reports = {QuickRep1, QuickRep1};
    return job.Preview();
}

bool TrelAbrirOS2ViasF::ExportTwoCopiesToPDF(const QString& path)
{
    TQRCompositeReport job;
    job.ReportTitle = QStringLiteral("OS");
    job.Reports = {QuickRep1, QuickRep1};
    return job.ExportToPDF(path);
}
