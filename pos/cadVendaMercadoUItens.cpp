// The point-of-sale screen's item list and totals (their view, TPosSaleList): reloading the current
// sale, storing a line with the sale's running totals and its stock movement in one transaction,
// and appending it.

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosHeaderWriter.h"
#include "pos/PosLineQuestions.h"
#include "pos/PosPricePreview.h"
#include "pos/PosRungLine.h"
#include "pos/PosSaleList.h"
#include "pos/PosScale.h"
#include "pos/PosSellerList.h"
#include "pos/cadVendaMercadoCamposEntrada.h"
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

void TcadVendaMercadoF::ShowStatus(TColor c, const std::optional<QString>& t) { SaleList().Status(c, t); }

TPosSaleList& TcadVendaMercadoF::SaleList()
{
    if (!saleList_)
        saleList_ = std::make_shared<TPosSaleList>(
            *BancoDefault,
            TPosSaleListUi{tbVendaMercado, tbItens, RichEdit1, label22, Label33, Panel6, Label7, DBImage1, Image2,
                           DBRadioGroup1, Panel27, suiCheckBox4, suiCheckBox2},
            [this](const QString& c) { return Empresa(c); }, [this](const QString& c) { return Station(c); },
            [this] { return std::shared_ptr<void>(std::make_shared<TDialogMark>(*this)); });
    return *saleList_;
}

void TcadVendaMercadoF::CarregaItens()
{
    Sellers->SaleLoaded(LastTable >= 1);
    SaleList().Clear();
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
        const cadVendaMercadoDados::TListedLines listed = SaleList().OpenBill(found, ReceiptMargin);
        if (listed.BonusEmployee) BonusEmployeeName = *listed.BonusEmployee;
        if (listed.Panel.isEmpty()) {
            ShowOpenRegister();
            ShowStatus(clWhite);
        }
    } else if (!skip) {
        IncluiVenda();
        ShowOpenRegister();
        RichEdit1->Clear();
        if (LookupTable != 0)
            PosHeaderWriter::PostColumns(*tbVendaMercado,
                                         cadVendaMercadoPlanos::TableColumns(LookupTable, Numbered(), 0));
    }

    if (suiDBEdit2->Text().trimmed().isEmpty()) suiDBEdit2->SetText(QStringLiteral("1"));
    if (cadVendaMercadoEstado::SaleLoaded(*this, ScreenSale().Shown.Table, Numbered())) {
        DT::Reopen(*qryConsultaVendaAberta);
        if (OpenSaleNumber() > 0) CarregaItens();
        else IncluiVenda();
    }
    SaleList().Loaded(ScreenSale().Customer.value_or(0));
    suiDBEdit2->SetColor(clWhite);
}

// ---- The line dataset ---------------------------------------------------------------------------

void TcadVendaMercadoF::tbItensAfterOpen(TDataSet*) { suiDBEdit2->SetText(QStringLiteral("1")); }

void TcadVendaMercadoF::PostLine()
{
    const std::shared_ptr<TPosRungLine> line = rungLine_;
    if (!line) return;
    // The line goes with its refusal or failure.
    const auto drop = [this, &line] {
        if (rungLine_ == line) rungLine_.reset();
    };
    try {
        lineStoreOpen_ = true;
        const auto stored = qScopeGuard([this] { lineStoreOpen_ = false; });
        // The lookup, the pricing and every question (pizza builder, credit override) before the
        // routine's transaction, so that none waits for the cashier with it open.
        PrepareLine(*line);
    } catch (const rtl::EAbort&) {
        drop();
        Questions().Refused(*tbItens);
        throw;
    } catch (const std::exception& e) {
        drop();
        // The transaction is rolled back: the datasets are read again as the database holds them.
        Questions().Failed(e, *tbVendaMercado, *tbItens);
    }
    // Dropped while its questions were asked (the sale changed under it): nothing is stored.
    if (rungLine_ != line || !linePlan_) return;
    SaleLines::TLinePlan plan = *linePlan_;
    linePlan_.reset();
    lineClock_ = QDateTime();
    rungLine_.reset();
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
    SaleList().Unstored(result);
    if (row.FirstLine) SaleList().FirstLine();
    DT::ShowSaleColumns(*v, cadVendaMercadoPlanos::LineSaleColumns(plan, settings.DepartmentOnSale));
    ShowStoredLines(result);
    if (!row.Held) return;
    // The line wrote what the post would have: the row is shown as stored.
    DT::ShowAsStored(*v, header.Columns);
    if (!header.Columns.isEmpty()) {
        ShowServiceNumber();
        tbVendaMercadoCalcFields(v);
    }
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

void TcadVendaMercadoF::ShowStoredLines(const SaleLines::TLineResult& result)
{
    // The line commands work on the line dataset: it takes the lines as stored, and the list
    // shows each from there.
    const std::optional<cadVendaMercadoDados::TListedLines> listed =
        SaleList().Stored(result, LineBonusEmployee > 0 ? BonusEmployeeName : QString(), ReceiptMargin);
    if (!InsidePromotion) ChosenPriceTable = -1;
    if (!listed) return;
    if (listed->Restricted) CurrentRestricted = *listed->Restricted ? QStringLiteral("S") : QStringLiteral("N");
    cadVendaMercadoEstado::LinesListed(*this);
    Entry().NextLine(Panel14->Visible());
    ShowStatus(clLime, listed->Panel);
    AfterDeliveryLine();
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

void TcadVendaMercadoF::dsVendamercadoitemDataChange(TDataSource*, TField*)
{
    Scale->ShowUnit();
    suiButton2->SetEnabled(tbItens->Active() && !tbItens->IsEmpty() && suiButton2->Visible());
}
