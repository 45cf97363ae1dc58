// The point-of-sale screen's item list and totals: reloading the current sale, storing a line
// with the sale's running totals and its stock movement in one transaction, and appending it.

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/MutedEvent.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosPricePreview.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoDadosTela.h"
#include "pos/cadVendaMercadoLinhas.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRules.h"
#include "pos/cadVendaMercadoRulesEstado.h"
#include "pos/cadVendaMercadoRulesPosta.h"
#include "pos/cadVendaMercadoU.h"
#include "sales/SaleLines.h"

#include <QScopeGuard>

using namespace cadVendaMercadoRules;

namespace DT = cadVendaMercadoDadosTela;

namespace {

QString Str(TDataSet* d, const char* c) { return d->FieldByName(QString::fromLatin1(c))->AsString(); }
double Num(TDataSet* d, const char* c) { return d->FieldByName(QString::fromLatin1(c))->AsFloat(); }

// Every line refreshes the labels: one whose text stays is not laid out again.
void SetCaptionOf(TLabel* l, const QString& caption)
{
    if (l->Caption() != caption) l->SetCaption(caption);
}

} // namespace

void TcadVendaMercadoF::ShowStatus(TColor color, const std::optional<QString>& caption)
{
    if (caption) Panel6->SetCaption(*caption);
    Panel6->SetColor(color);
    const TColor text = color == clRed ? clWhite : clBlack;
    // (setting a palette costs more than the line's list entry: only when it changes)
    if (Panel6->Font().Color() != text) Panel6->Font().SetColor(text);
    Panel6->Invalidate();
}

void TcadVendaMercadoF::ShowTotals()
{
    const cadVendaMercadoPosta::TTotalsShown shown =
        cadVendaMercadoPosta::TotalsShown(ScreenSale(), [this](const QString& c) { return Station(c); });
    SetCaptionOf(label22, shown.Rest);
    SetCaptionOf(Label33, shown.Paid);
}

void TcadVendaMercadoF::CarregaItens()
{
    RichEdit1->Clear();
    if (!suiCheckBox5->Checked() && LastTable >= 1) {
        suiEdit2->Clear();
        Label42->SetCaption(QString());
    }
    DBImage1->SetVisible(false);
    Image2->SetVisible(true);
    CancelPendingLine();

    // The typed table follows the sale row; a sale closed elsewhere (-9999) gives its change up.
    if (!DT::SettleRow(*tbVendaMercado, cadVendaMercadoPlanos::TableColumns(LastTable, Numbered(), StationEcf()),
                       LastTable == -9999)) {
        barra();
        return;
    }

    const bool skip = Numbered() && TableReloadRequest;
    const int found = OpenSaleNumber();
    if (!skip && found > 0 && LastTable != -9999) {
        // The other stations leave the bill this one opens.
        if (!(Parking || (dadosF && dadosF->PerRegisterCash) || !TableFieldVisible()))
            cadVendaMercadoDados::SignalSales(*BancoDefault, CashNumber().toInt(), {found});
        {
            vcl::TMutedEvent radio(DBRadioGroup1->OnChange);
            DT::OpenBill(*tbVendaMercado, found);
        }
        if (Str(tbVendaMercado, "NOTA_COMANDAPERDIDA") == QLatin1String("S"))
            ShowDialog(QStringLiteral("Atenção! COMANDA PERDIDA!"), mtError);
        Panel27->SetVisible(cadVendaMercadoMesas::DeliveryPanelFor(DBRadioGroup1->ItemIndex()));
        suiCheckBox4->SetChecked(false);
        {
            vcl::TMutedEvent devolucao(suiCheckBox2->OnClick);
            const bool returned = Str(tbVendaMercado, "STATUS") == QStringLiteral("DEVOLUÇÃO");
            suiCheckBox2->SetChecked(returned);
            if (!returned && Num(tbVendaMercado, "TOTAL_LIQUIDO") > 0) suiCheckBox2->SetVisible(false);
        }

        DT::Reopen(*tbItens);
        const cadVendaMercadoDados::TListedLines listed = cadVendaMercadoDados::ListedLines(
            *BancoDefault, cadVendaMercadoDados::SaleItems(*BancoDefault, CurrentSale()),
            {true, [this](const QString& c) { return Empresa(c); }, QString(), ReceiptMargin});
        if (listed.BonusEmployee) BonusEmployeeName = *listed.BonusEmployee;
        RichEdit1->Append(listed.Lines);
        ShowTotals();
        if (listed.Panel.isEmpty()) {
            ShowOpenRegister();
            ShowStatus(clWhite);
        } else {
            ShowStatus(clLime, listed.Panel);
        }
    } else if (!skip) {
        IncluiVenda();
        ShowOpenRegister();
        RichEdit1->Clear();
        if (LookupTable != 0)
            DT::PostColumns(*tbVendaMercado, cadVendaMercadoPlanos::TableColumns(LookupTable, Numbered(), 0));
    }

    if (suiDBEdit2->Text().trimmed().isEmpty()) suiDBEdit2->SetText(QStringLiteral("1"));
    if (cadVendaMercadoEstado::SaleLoaded(*this, ScreenSale().Shown.Table, Numbered())) {
        DT::Reopen(*qryConsultaVendaAberta);
        if (OpenSaleNumber() > 0) CarregaItens();
        else IncluiVenda();
    }
    if (const int customer = ScreenSale().Customer.value_or(0); customer > 0)
        Label7->SetCaption(cadVendaMercadoDados::CustomerName(*BancoDefault, customer));
    RichEdit1->ScrollToEnd();
    suiDBEdit2->SetColor(clWhite);
}

// ---- The line dataset ---------------------------------------------------------------------------

void TcadVendaMercadoF::tbItensAfterInsert(TDataSet* d)
{
    DT::NewLine(*d, CurrentSale(), Empresa(QStringLiteral("COD_CFOP")));
    DBImage1->SetVisible(false);
    Image2->SetVisible(true);
}

void TcadVendaMercadoF::tbItensAfterOpen(TDataSet*) { suiDBEdit2->SetText(QStringLiteral("1")); }

void TcadVendaMercadoF::PostLine()
{
    // A stored line marked cancelled: the cancel routine writes it, with its totals and stock.
    if (const std::optional<int> item = DT::MarkedCancelled(*tbItens)) {
        const SaleLines::TLineResult result = cadVendaMercadoPlanos::StoreLine([&] {
            return SaleLines::CancelLine(*BancoDefault, CurrentSale(), *item, dadosF ? dadosF->CancelReason : QString(),
                                         LineSettings(), LineStation());
        });
        TellUnstoredLine(result);
        ShowStoredLines(result);
        return;
    }
    // Any other change of a stored line is the line's alone: the totals and the stock stay.
    if (tbItens->State() == dsEdit) return DT::PostAlone(BancoDefault, *tbItens);
    try {
        lineStoreOpen_ = true;
        const auto stored = qScopeGuard([this] { lineStoreOpen_ = false; });
        // The lookup, the pricing and every question (pizza builder, credit override) before the
        // routine's transaction, so that none waits for the cashier with it open.
        if (tbItens->State() == dsInsert) PrepareLine(tbItens);
    } catch (const rtl::EAbort&) {
        DT::CancelChange(*tbItens);
        if (!pendingRefusal_.isEmpty()) ShowDialog(std::exchange(pendingRefusal_, QString()), mtError);
        throw;
    } catch (const std::exception& e) {
        // The transaction is rolled back: the datasets are read again as the database holds them.
        DT::ReadAgain(*tbVendaMercado, *tbItens);
        ShowDialog(QString::fromUtf8(e.what()), mtError);
        throw rtl::EAbort();
    }
    if (tbItens->State() != dsInsert || !linePlan_) return;
    SaleLines::TLinePlan plan = *linePlan_;
    linePlan_.reset();
    lineClock_ = QDateTime();
    tbItens->Cancel();
    TDataSet* v = tbVendaMercado;
    const SaleLines::TSaleSettings settings = LineSettings();
    const DT::TRowBesideLine row = DT::RowBesideLine(*v, plan, settings.DepartmentOnSale);
    // What the header's own post wrote after the line (the changes the cashier left on the sale,
    // its user, station and date; the first paying line's service number) goes with the line, in
    // its transaction.
    THeaderWrite header;
    if (row.Held) plan.Request.SaleColumnsAfter = HeaderColumnsAfterLine(row.Edited, row.Edit, header);
    // The plan PrepareLine prepared and asked, committed as every caller's.
    const SaleLines::TLineResult result = cadVendaMercadoPlanos::StoreLine([&] {
        SaleDocument::TSaleDocument document = cadVendaMercadoPosta::HeldDocument(CurrentSale(), ScreenSale());
        return SaleLines::Commit(*BancoDefault, document, plan, lineAnswers_ ? *lineAnswers_ : SaleLines::TAnswers{},
                                 settings, LineStation());
    });
    TellUnstoredLine(result);
    if (row.FirstLine && !suiCheckBox2->Checked()) {
        suiCheckBox2->SetEnabled(false);
        suiCheckBox2->SetVisible(false);
    }
    DT::ShowSaleColumns(*v, cadVendaMercadoPlanos::LineSaleColumns(plan, settings.DepartmentOnSale));
    // The line goes where the screen's insert put it, as a line it posted itself did.
    ShowStoredLines(result, true);
    if (!row.Held) return;
    // The line wrote what the post would have: the row is shown as stored.
    DT::ShowAsStored(*v, header.Columns);
    if (!header.Columns.isEmpty()) {
        ShowServiceNumber();
        tbVendaMercadoCalcFields(v);
    }
}

void TcadVendaMercadoF::TellUnstoredLine(const SaleLines::TLineResult& result)
{
    // Rolled back whole: nothing on the screen changed; the entry stops.
    if (result.Stored()) return;
    ShowDialog(result.Message, mtError);
    throw rtl::EAbort();
}

SaleLines::TSaleSettings TcadVendaMercadoF::LineSettings()
{
    // From the company row the screen holds: no read of the database per line.
    return cadVendaMercadoPlanos::LineSettings([this](const QString& c) { return Empresa(c); },
                                               dadosF && dadosF->WeightLabel, HasCostGroups);
}

SaleLines::TStationContext TcadVendaMercadoF::LineStation()
{
    return cadVendaMercadoPosta::LineStation([this](const QString& c) { return Station(c); },
                                             dadosF ? dadosF->UserCode : 0, dadosF ? dadosF->StationDepartment : 0);
}

void TcadVendaMercadoF::ShowStoredLines(const SaleLines::TLineResult& result, bool atCurrent)
{
    // The line commands work on the line dataset: it takes the lines as stored, and the list
    // shows each from there.
    const QList<int> stored =
        DT::ShowStoredResult(*tbVendaMercado, *static_cast<TSaleLinesQuery*>(tbItens), result, atCurrent);
    if (!InsidePromotion) ChosenPriceTable = -1;
    AfterLineCommitted(stored);
}

void TcadVendaMercadoF::LineChanged(int item, const SaleLines::TColumns& columns)
{
    // What the header's post stamps on the sale goes with the change, as with every line.
    const SaleLines::TBuiltChange change{
        .Sale = CurrentSale(), .Item = item, .Columns = columns, .SaleColumns = HeaderPostColumns()};
    const SaleLines::TLineResult result = cadVendaMercadoPlanos::StoreLine(
        [&] { return SaleLines::ChangeBuiltLine(*BancoDefault, change, LineSettings(), LineStation()); });
    // The builder tells a change not stored as it tells its own refusals.
    if (!result.Stored()) throw EDatabaseError(result.Message);
    DT::ShowChangedLine(*tbVendaMercado, *tbItens, result, change);
}

void TcadVendaMercadoF::AfterLineCommitted(const QList<int>& lines)
{
    if (lines.isEmpty()) return;
    const cadVendaMercadoDados::TListedLines listed = cadVendaMercadoDados::ListedLines(
        *BancoDefault, cadVendaMercadoDados::SaleItems(*BancoDefault, CurrentSale(), lines),
        {false, [this](const QString& c) { return Empresa(c); }, LineBonusEmployee > 0 ? BonusEmployeeName : QString(),
         ReceiptMargin});
    if (listed.Restricted) CurrentRestricted = *listed.Restricted ? QStringLiteral("S") : QStringLiteral("N");
    RichEdit1->Append(listed.Lines);
    ShowTotals();
    RichEdit1->ScrollToEnd();
    cadVendaMercadoEstado::LinesListed(*this);
    if (!suiEdit1->Text().isEmpty()) ClearCode();
    suiDBEdit2->SetText(QStringLiteral("1"));
    Preview->Clear();
    if (Panel14->Visible()) suiEdit1->SetFocus();
    ShowStatus(clLime, listed.Panel);
    AfterDeliveryLine();
}

void TcadVendaMercadoF::dsVendamercadoitemDataChange(TDataSource*, TField*)
{
    SetCaptionOf(Label3, lblStatus->Visible() ? QStringLiteral("Kg") : QStringLiteral("Qtde"));
    suiButton2->SetEnabled(tbItens->Active() && !tbItens->IsEmpty() && suiButton2->Visible());
}

void TcadVendaMercadoF::tbReceberNewRecord(TDataSet* d) { DT::PutPaymentKey(*d, *BancoDefault); }

void TcadVendaMercadoF::tbReceberBeforePost(TDataSet* d)
{
    if (!DT::PaymentRowReady(*d, rtl::Now())) throw rtl::EAbort();
}
