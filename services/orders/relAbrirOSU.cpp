/*
 * Lays out the full-page opening sheet and registers the screen that prints it or the half-page
 * one. Opening that screen takes the order and the number of copies from the shared request,
 * builds the matching sheet, loads it and previews it. The request therefore has to be filled
 * before the screen is opened. As the bands read Data at print time, Load comes before Preview.
 */
#include "services/orders/relAbrirOSU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "people/PeopleCommon.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/Dialogs.h"
#include "services/orders/OSTelas.h"
#include "services/orders/relAbrirOS2ViasU.h"

namespace B = relOSBands;

TrelAbrirOSF::TrelAbrirOSF(TDatabase* db) : db_(PeopleCommon::DatabaseOr(db))
{
    QuickRep1 = new TQuickRep(QStringLiteral("relAbrirOSF"));
    QuickRep1->ReportTitle = QStringLiteral("OS");
    QuickRep1->PaperSize = A4;
    const B::TSheetData* d = &Data;

    QRImage1 = B::PageHeader(QuickRep1, d);

    TQRBand* title = QuickRep1->AddBand(rbTitle, QStringLiteral("TitleBand1"));
    title->Height = 26;
    B::Value(
        title, 0, 4, 718,
        [d] {
            return QStringLiteral("NOTA DE ABERTURA DE ORDEM DE SERVIÇO Nº:") + d->Row_("NR_OS") +
                   QStringLiteral(" DATA:") + d->Row_("DT_ENTRADA");
        },
        true, 11)
        ->Alignment = taCenter;
    // Each helper receives the band above and returns the one the next block hangs from, so the
    // order of these calls is the order on paper.
    TQRBand* b = B::Customer(title, d, true, false);
    b = B::EquipmentBlock(b, d, relOSRules::TSheet::Opening);
    b = B::Heading(b, B::AccessoriesHeading(d, relOSRules::TSheet::Opening), [d] { return d->Row_("ACESSORIOS"); });
    b = B::Heading(b, B::Fixed(QStringLiteral("DEFEITO INFORMADO")), [d] { return d->Row_("DEFEITO_INFORMADO"); });
    b = B::RuledTable(b, 10);
    b = B::Heading(b, B::Fixed(QStringLiteral("INFORMAÇÕES IMPORTANTES")), [d] { return d->Row_("OBSERVACOES"); });
    b = B::PlaceAndDate(b, d);
    B::Signatures(
        b, [d] { return d->Row_("NOME_RAZAO"); }, [] { return QStringLiteral("FUNCIONÁRIO RESPONSÁVEL"); },
        [d] { return d->Row_("NM_FUNCIONARIO"); });
}

TrelAbrirOSF::~TrelAbrirOSF() { delete QuickRep1; }

bool TrelAbrirOSF::Load(int nrOs, const QVariantMap& company, rtl::TDateTime now)
{
    Data.Company = company.isEmpty() ? B::SessionCompany() : company;
    Data.Now = now != 0 ? now : rtl::Now();
    Data.Row = B::OpeningRow(*db_, nrOs);
    B::LoadLogo(QRImage1, Data.Company);
    return !Data.Row.isEmpty();
}

namespace relAbrirOSU {

void RegisterScreens()
{
    PrincipalScreens::Register(pesqOSScreens::kAbrir, [](TprincipalF&) {
        const int order = pesqOSScreens::Pedido().Ordem;
        const int copies = pesqOSScreens::Pedido().Copias;
        // No current order is not an error: the screen ends without a message.
        if (order <= 0) return;
        bool ok = false;
        // Only 1 selects the full page. Any other value takes the half page, and of those only 2
        // prints it twice; a 3 would print it once, as 0 does.
        if (copies == 1) {
            TrelAbrirOSF sheet;
            // The && keeps the preview from opening on an order that wasn't found. A failed load
            // and a failed preview both end in the message below.
            ok = sheet.Load(order) && sheet.QuickRep1->Preview();
        } else {
            TrelAbrirOS2ViasF sheet;
            ok = sheet.Load(order) && (copies == 2 ? sheet.PreviewTwoCopies() : sheet.QuickRep1->Preview());
        }
        if (!ok) MessageDlg(QStringLiteral("Não foi possível imprimir a O.S. %1.").arg(order), mtError, {mbOK});
    });
}

} // namespace relAbrirOSU
