#include "pos/PosSaleList.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/MutedEvent.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadVendaMercadoCabecalho.h"
#include "pos/cadVendaMercadoDadosTela.h"
#include "pos/cadVendaMercadoLinhas.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoMesas.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRulesPosta.h"

#include <utility>

namespace {

// Every line refreshes the labels: one whose text stays is not laid out again.
void SetCaptionOf(TLabel* l, const QString& caption)
{
    if (l->Caption() != caption) l->SetCaption(caption);
}

} // namespace

TPosSaleList::TPosSaleList(TDatabase& db, const TPosSaleListUi& ui, cadVendaMercadoDados::TSetting company,
                           cadVendaMercadoDados::TSetting station, std::function<std::shared_ptr<void>()> mark)
    : db_(db), ui_(ui), company_(std::move(company)), station_(std::move(station)), mark_(std::move(mark))
{
}

void TPosSaleList::Status(TColor color, const std::optional<QString>& caption)
{
    if (caption) ui_.Status->SetCaption(*caption);
    ui_.Status->SetColor(color);
    const TColor text = color == clRed ? clWhite : clBlack;
    // (setting a palette costs more than the line's list entry: only when it changes)
    if (ui_.Status->Font().Color() != text) ui_.Status->Font().SetColor(text);
    ui_.Status->Invalidate();
}

void TPosSaleList::Totals()
{
    const cadVendaMercadoPosta::TTotalsShown totals =
        cadVendaMercadoPosta::TotalsShown(cadVendaMercadoCabecalho::ScreenSaleOf(*ui_.Sale), station_);
    SetCaptionOf(ui_.Rest, totals.Rest);
    SetCaptionOf(ui_.Paid, totals.Paid);
}

void TPosSaleList::HidePhoto()
{
    ui_.Photo->SetVisible(false);
    ui_.Picture->SetVisible(true);
}

void TPosSaleList::Clear()
{
    ui_.List->Clear();
    HidePhoto();
}

std::optional<cadVendaMercadoDados::TListedLines> TPosSaleList::Stored(const SaleLines::TLineResult& result,
                                                                       const QString& bonus, const QString& margin)
{
    const QList<int> lines =
        cadVendaMercadoDadosTela::ShowStoredResult(*ui_.Sale, *static_cast<TSaleLinesQuery*>(ui_.Lines), result);
    if (lines.isEmpty()) return std::nullopt;
    const cadVendaMercadoDados::TListedLines listed = cadVendaMercadoDados::ListedLines(
        db_, cadVendaMercadoDados::SaleItems(db_, cadVendaMercadoDadosTela::SaleKey(*ui_.Sale), lines),
        {false, company_, bonus, margin});
    ui_.List->Append(listed.Lines);
    Totals();
    ui_.List->ScrollToEnd();
    return listed;
}

void TPosSaleList::Loaded(int customer)
{
    if (customer > 0) ui_.Customer->SetCaption(cadVendaMercadoDados::CustomerName(db_, customer));
    ui_.List->ScrollToEnd();
}

cadVendaMercadoDados::TListedLines TPosSaleList::OpenBill(int number, const QString& margin)
{
    TDataSet& sale = *ui_.Sale;
    {
        vcl::TMutedEvent radio(ui_.Kind->OnChange);
        cadVendaMercadoDadosTela::OpenBill(sale, number);
    }
    if (sale.FieldByName(QStringLiteral("NOTA_COMANDAPERDIDA"))->AsString() == QLatin1String("S")) {
        const auto mark = mark_();
        MessageDlg(QStringLiteral("Atenção! COMANDA PERDIDA!"), mtError, {mbOK}, QString());
    }
    ui_.Delivery->SetVisible(cadVendaMercadoMesas::DeliveryPanelFor(ui_.Kind->ItemIndex()));
    ui_.Cash->SetChecked(false);
    vcl::TMutedEvent devolucao(ui_.Return->OnClick);
    const bool returned = sale.FieldByName(QStringLiteral("STATUS"))->AsString() == QStringLiteral("DEVOLUÇÃO");
    ui_.Return->SetChecked(returned);
    if (!returned && sale.FieldByName(QStringLiteral("TOTAL_LIQUIDO"))->AsFloat() > 0) ui_.Return->SetVisible(false);
    cadVendaMercadoDadosTela::Reopen(*ui_.Lines);
    const cadVendaMercadoDados::TListedLines listed = cadVendaMercadoDados::ListedLines(
        db_, cadVendaMercadoDados::SaleItems(db_, cadVendaMercadoDadosTela::SaleKey(sale)),
        {true, company_, QString(), margin});
    ui_.List->Append(listed.Lines);
    Totals();
    if (!listed.Panel.isEmpty()) Status(clLime, listed.Panel);
    return listed;
}

void TPosSaleList::FirstLine()
{
    if (ui_.Return->Checked()) return;
    ui_.Return->SetEnabled(false);
    ui_.Return->SetVisible(false);
}

void TPosSaleList::Unstored(const SaleLines::TLineResult& result)
{
    // Rolled back whole: nothing on the screen changed.
    if (result.Stored()) return;
    {
        const auto mark = mark_();
        MessageDlg(result.Message, mtError, {mbOK}, QString());
    }
    throw rtl::EAbort();
}

QString TPosSaleList::Searching()
{
    const QString before = ui_.Status->Caption();
    Status(clWhite, QStringLiteral("BUSCANDO..."));
    return before;
}

void TPosSaleList::SearchRefused(const QString& before)
{
    if (ui_.Status->Caption() == QStringLiteral("BUSCANDO...")) ui_.Status->SetCaption(before);
}
