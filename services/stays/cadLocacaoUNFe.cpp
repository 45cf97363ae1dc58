// What the machine-rental screen hands to the NF-e: its product lines copied into a quote
// ("Adic. produtos na NF-e") and the sale screen shown on that quote (" NF-e"). The copy is
// cadLocacaoRules' and the quote's writes sales/'.

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"
#include "sales/SaleScreen.h"
#include "services/stays/SaleDocumentRentalQuote.h"
#include "services/stays/cadLocacaoRules.h"
#include "services/stays/cadLocacaoU.h"

#include <QDateTime>

namespace LocacaoNFeR = cadLocacaoRules;

void TcadLocacaoF::ReadQuoteSettings()
{
    auto text = [](TDataSet* ds, const char* column) {
        TField* f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(QLatin1String(column)) : nullptr;
        return f ? f->AsString() : QString();
    };
    TDataSet* empresa = dadosF->qryEmpresa;
    Tax.Cfop = text(empresa, "COD_CFOP");
    Tax.Cst = text(empresa, "CST_VENDA");
    Tax.CfopSubst = text(empresa, "COD_CFOP_SBST");
    Tax.CstSubst = text(empresa, "CST_VENDA_SBT");
    Tax.CfopIndustrial = text(empresa, "COD_CFOP_IND");
    Tax.CstIndustrial = text(empresa, "CST_VENDA_IND");
    Tax.CfopResale = text(empresa, "COD_CFOP_IND_REVENDA");
    Tax.CstResale = text(empresa, "CST_VENDA_IND_REVENDA");
    QuoteDepartment = text(dadosF->qryDepartamentos, "COD_DEPARTAMENTO").toInt();
}

void TcadLocacaoF::btnAdicNFeClick(TObject*)
{
    LocacaoNFeR::THeaderEntry h = HeaderEntry();
    LocacaoNFeR::TQuoteExport e;
    e.Station = Station;
    e.User = UserCode;
    e.Department = QuoteDepartment;
    e.Now = QDateTime::currentDateTime();
    e.Tax = Tax;
    e.Resale = [] { return MessageDlg(LocacaoNFeR::kResaleQuestion, mtConfirmation, {mbYes, mbNo}) == mrYes; };
    LocacaoNFeR::TQuoteResult r;
    try {
        r = LocacaoNFeR::ExportProducts(*Db(), h, e);
    } catch (const std::exception& x) {
        MessageDlg(
            QStringLiteral("Não foi possível adicionar os produtos na NF-e: %1").arg(QString::fromUtf8(x.what())),
            mtError, {mbOK});
        return;
    }
    if (r.Refusal) {
        Refused(*r.Refusal);
        return;
    }
    // The recomputation saved the header: the screen shows what was saved.
    TakeHeader(h);
    Recebidos();
}

void TcadLocacaoF::btnNFeClick(TObject*)
{
    if (!principalF || !PrincipalScreens::Available(QStringLiteral("TcadVendaF"))) return;
    const int quote = CustomerCode > 0 ? SaleDocumentSave::OpenRentalQuote(*Db(), UserCode, CustomerCode) : 0;
    const std::unique_ptr<ISaleScreen> screen = SaleScreen::Open();
    if (screen) screen->RereadLines();
    principalF->OpenAsPurchase = false;
    if (quote > 0) {
        principalF->OpenDocumentNumber = quote;
        principalF->OpenDocumentRequest = true;
    }
    // Opened as a sale (the line grid without its end column), neither searching nor going back to
    // the browser; it runs in its stay and rental mode while it is open.
    if (screen) screen->OpenAsSale();
    if (dadosF) dadosF->ModoEstadia = true;
    PrincipalScreens::Open(QStringLiteral("TcadVendaF"), *principalF);
    if (dadosF) dadosF->ModoEstadia = false;
}
