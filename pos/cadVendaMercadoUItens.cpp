// The point-of-sale screen's item list and totals: reloading the current sale, storing a line
// with the sale's running totals and its stock movement in one transaction, and appending it.

#include "core/DadosU.h"
#include "finance/receivables/ReceberRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoEventos.h"
#include "pos/cadVendaMercadoLinhas.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRules.h"
#include "pos/cadVendaMercadoRulesPosta.h"
#include "pos/cadVendaMercadoU.h"
#include "sales/SaleLines.h"

using namespace cadVendaMercadoRules;

namespace {

QString Str(TDataSet* d, const char* c) { return d->FieldByName(QString::fromLatin1(c))->AsString(); }
double Num(TDataSet* d, const char* c) { return d->FieldByName(QString::fromLatin1(c))->AsFloat(); }

// The dataset's controls show its changes once, when the scope ends.
class TControlsStill {
public:
    explicit TControlsStill(TDataSet* d) : d_(d) { d_->DisableControls(); }
    ~TControlsStill() { d_->EnableControls(); }
    TControlsStill(const TControlsStill&) = delete;
    TControlsStill& operator=(const TControlsStill&) = delete;

private:
    TDataSet* d_;
};

// Columns a routine stored, shown on the dataset's row as stored (the row kept in its state); the
// controls show the new values once.
void ShowStored(TDataSet* d, const SaleLines::TColumns& columns)
{
    const TControlsStill still(d);
    for (const auto& [column, value] : columns)
        if (TField* f = d->FindField(column)) d->SetStoredValue(f, value);
}

// Every line refreshes the labels: one whose text stays is not laid out again.
void SetCaptionOf(TLabel* l, const QString& caption)
{
    if (l->Caption() != caption) l->SetCaption(caption);
}

} // namespace

namespace {

// A stored line as the line dataset shows it.
QVariantHash StoredLineValues(int sale, const SaleLines::TStoredLine& l)
{
    QVariantHash v{{QStringLiteral("NOTA_FISCAL"), sale},
                   {QStringLiteral("COD_VENDAITEM"), l.Item},
                   {QStringLiteral("COD_PRODUTO"), l.Product},
                   {QStringLiteral("CODIGO"), l.Codigo},
                   {QStringLiteral("SERVICO"), l.Servico},
                   {QStringLiteral("UNIDADE"), l.Unidade},
                   {QStringLiteral("PROD_TIPOITEM"), l.TipoItem},
                   {QStringLiteral("RESTRITO"), l.Restrito},
                   {QStringLiteral("INFADICIONAL"), l.InfAdicional},
                   {QStringLiteral("QTDE"), l.Qtde},
                   {QStringLiteral("VL_UNIT"), l.VlUnit},
                   {QStringLiteral("VL_BRUTO"), l.VlBruto.ToDouble()},
                   {QStringLiteral("DESCONTO"), l.Desconto.ToDouble()},
                   {QStringLiteral("VL_VENDIDO"), l.VlVendido.ToDouble()},
                   {QStringLiteral("VL_CUSTO"), l.VlCusto},
                   {QStringLiteral("INICIO"), l.Inicio},
                   {QStringLiteral("DEPESTOQUE_CODIGO"), l.Depot},
                   {QStringLiteral("COD_CFOP"), l.Cfop},
                   {QStringLiteral("VENDAITEM_IMPRIMIU"), l.Printed}};
    if (l.QtdeBaixar > 0) v.insert(QStringLiteral("QTDE_BAIXAR"), l.QtdeBaixar);
    if (l.QtdeCancelada > 0) v.insert(QStringLiteral("QTDECANCELADA"), l.QtdeCancelada);
    for (const auto& [column, value] : l.Columns) v.insert(column.toUpper(), value);
    return v;
}

} // namespace

void TcadVendaMercadoF::ResetEntryLabels()
{
    SetCaptionOf(Label45, QString());
    SetCaptionOf(Label44, QString());
    SetCaptionOf(Label5, QString());
}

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

    // The typed table follows the sale row.
    if (tbVendaMercado->Active() && (tbVendaMercado->State() == dsEdit || tbVendaMercado->State() == dsInsert)) {
        if (LastTable == -9999) tbVendaMercado->Cancel();
        else {
            SetSaleColumns(cadVendaMercadoPlanos::TableColumns(LastTable, Numbered(), StationEcf()));
            try {
                tbVendaMercado->Post();
            } catch (const std::exception&) {
                tbVendaMercado->Cancel();
                barra();
                return;
            }
        }
    }

    const bool skip = Numbered() && TableReloadRequest;
    const int found = OpenSaleNumber();
    if (!skip && found > 0 && LastTable != -9999) {
        // The other stations leave the bill this one opens.
        if (!(Parking || (dadosF && dadosF->PerRegisterCash) || !TableFieldVisible()))
            cadVendaMercadoDados::SignalSales(*BancoDefault, CashNumber().toInt(), {found});
        {
            TDetached radio(DBRadioGroup1->OnChange);
            tbVendaMercado->Close();
            tbVendaMercado->SetFilter(QStringLiteral("NOTA_FISCAL=") + QString::number(found));
            tbVendaMercado->SetFiltered(true);
            tbVendaMercado->Open();
            const SaleLines::TColumns emptied = cadVendaMercadoPlanos::EmptyBillColumns(
                Num(tbVendaMercado, "TOTAL_LIQUIDO"), Str(tbVendaMercado, "NOTA_IDENTIFICACAO"),
                !tbVendaMercado->FieldByName(QStringLiteral("NOTA_MESA"))->IsNull(),
                Num(tbVendaMercado, "NOTA_TOT_REC_PARCIAL"));
            if (!emptied.isEmpty()) SetSaleColumns(emptied);
            if (tbVendaMercado->State() == dsEdit) tbVendaMercado->Post();
        }
        if (Str(tbVendaMercado, "NOTA_COMANDAPERDIDA") == QLatin1String("S"))
            ShowDialog(QStringLiteral("Atenção! COMANDA PERDIDA!"), mtError);
        Panel27->SetVisible(cadVendaMercadoMesas::DeliveryPanelFor(DBRadioGroup1->ItemIndex()));
        suiCheckBox4->SetChecked(false);
        {
            TDetached devolucao(suiCheckBox2->OnClick);
            if (Str(tbVendaMercado, "STATUS") == QStringLiteral("DEVOLUÇÃO")) suiCheckBox2->SetChecked(true);
            else {
                suiCheckBox2->SetChecked(false);
                if (Num(tbVendaMercado, "TOTAL_LIQUIDO") > 0) suiCheckBox2->SetVisible(false);
            }
        }

        tbItens->Close();
        tbItens->Open();
        const QList<TItemView> items = cadVendaMercadoDados::SaleItems(*BancoDefault, CurrentSale());
        // Filled at once: the bar ends where a row by row reading would leave it.
        suiProgressBar1->SetMax(int(items.size()));
        suiProgressBar1->SetPosition(int(items.size()));
        suiProgressBar1->SetVisible(false);
        const cadVendaMercadoDados::TListedLines listed = cadVendaMercadoDados::ListedLines(
            *BancoDefault, items, {true, [this](const QString& c) { return Empresa(c); }, QString(), ReceiptMargin});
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
        Panel6->SetColor(clWhite);
        RichEdit1->Clear();
        if (LookupTable != 0) {
            SetSaleColumns(cadVendaMercadoPlanos::TableColumns(LookupTable, Numbered(), 0));
            tbVendaMercado->Post();
        }
    }

    LastTable = ScreenSale().Shown.Table;
    if (suiDBEdit2->Text().trimmed().isEmpty()) suiDBEdit2->SetText(QStringLiteral("1"));
    TicketMode = true;

    if (Numbered() && TableReloadRequest) {
        TableReloadRequest = false;
        LookupTable = 0;
        qryConsultaVendaAberta->Close();
        qryConsultaVendaAberta->Open();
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
    d->FieldByName(QStringLiteral("NOTA_FISCAL"))->SetAsInteger(CurrentSale());
    DBImage1->SetVisible(false);
    Image2->SetVisible(true);
    d->FieldByName(QStringLiteral("COD_CFOP"))->SetAsString(Empresa(QStringLiteral("COD_CFOP")));
}

void TcadVendaMercadoF::tbItensAfterOpen(TDataSet*) { suiDBEdit2->SetText(QStringLiteral("1")); }

void TcadVendaMercadoF::PostLine()
{
    // A stored line marked cancelled: the cancel routine writes it, with its totals and stock.
    if (tbItens->State() == dsEdit && Num(tbItens, "QTDECANCELADA") > 0) {
        const int item = tbItens->FieldByName(QStringLiteral("COD_VENDAITEM"))->AsInteger();
        tbItens->Cancel();
        const SaleLines::TLineResult result = cadVendaMercadoPlanos::StoreLine([&] {
            return SaleLines::CancelLine(*BancoDefault, CurrentSale(), item, dadosF ? dadosF->CancelReason : QString(),
                                         LineSettings(), LineStation());
        });
        TellUnstoredLine(result);
        ShowStoredLines(result);
        return;
    }
    // Any other change of a stored line is the line's alone: the totals and the stock stay. The
    // controls show it once it is committed.
    if (tbItens->State() == dsEdit) {
        const TControlsStill still(tbItens);
        TTransactionGuard guard(BancoDefault, QStringLiteral("PDV: alteração do item"));
        tbItens->Post();
        guard.Commit();
        return;
    }
    lineStoreOpen_ = true;
    try {
        // The lookup, the pricing and every question (pizza builder, credit override) before the
        // routine's transaction, so that none waits for the cashier with it open.
        if (tbItens->State() == dsInsert) tbItensBeforePost(tbItens);
    } catch (const rtl::EAbort&) {
        lineStoreOpen_ = false;
        if (tbItens->State() == dsInsert || tbItens->State() == dsEdit) tbItens->Cancel();
        if (!pendingRefusal_.isEmpty()) ShowDialog(std::exchange(pendingRefusal_, QString()), mtError);
        throw;
    } catch (const std::exception& e) {
        lineStoreOpen_ = false;
        RestoreAfterFailedLine();
        ShowDialog(QString::fromUtf8(e.what()), mtError);
        throw rtl::EAbort();
    }
    lineStoreOpen_ = false;
    if (tbItens->State() != dsInsert || !linePlan_) return;
    SaleLines::TLinePlan plan = *linePlan_;
    linePlan_.reset();
    lineClock_ = QDateTime();
    tbItens->Cancel();
    TDataSet* v = tbVendaMercado;
    const bool firstLine = v->Active() && !v->IsEmpty() && Num(v, "TOTAL_LIQUIDO") == 0;
    // What the header's own post wrote after the line (the changes the cashier left on the sale,
    // its user, station and date; the first paying line's service number) goes with the line, in
    // its transaction.
    const bool held = v->Active() && !v->IsEmpty() && (v->State() == dsBrowse || v->State() == dsEdit);
    const SaleLines::TSaleSettings settings = LineSettings();
    THeaderWrite header;
    if (held)
        plan.Request.SaleColumnsAfter = HeaderColumnsAfterLine(
            v->State() == dsEdit,
            cadVendaMercadoPlanos::EditBesideLine(v->ChangedFields(), plan, settings.DepartmentOnSale), header);
    // The plan the before-post prepared and asked, committed as every caller's.
    const SaleLines::TLineResult result = cadVendaMercadoPlanos::StoreLine([&] {
        SaleDocument::TSaleDocument document = cadVendaMercadoPosta::HeldDocument(CurrentSale(), ScreenSale());
        return SaleLines::Commit(*BancoDefault, document, plan, lineAnswers_ ? *lineAnswers_ : SaleLines::TAnswers{},
                                 settings, LineStation());
    });
    TellUnstoredLine(result);
    if (DeliveryNumberRequest) DeliveryNumberRequest = false;
    if (firstLine && !suiCheckBox2->Checked()) {
        suiCheckBox2->SetEnabled(false);
        suiCheckBox2->SetVisible(false);
    }
    DrinkRequest = false;
    ShowSaleColumns(cadVendaMercadoPlanos::LineSaleColumns(plan, settings.DepartmentOnSale));
    // The line goes where the screen's insert put it, as a line it posted itself did.
    ShowStoredLines(result, true);
    if (!held) return;
    ShowSaleColumns(header.Columns);
    // The line wrote what the post would have: the row is shown as stored.
    if (v->State() == dsEdit) v->Cancel();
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

void TcadVendaMercadoF::RestoreAfterFailedLine()
{
    // The transaction is rolled back: the datasets are read again as the database holds them.
    if (tbItens->State() == dsInsert || tbItens->State() == dsEdit) tbItens->Cancel();
    if (tbVendaMercado->State() == dsEdit || tbVendaMercado->State() == dsInsert) tbVendaMercado->Cancel();
    tbVendaMercado->Close();
    tbVendaMercado->Open();
    tbItens->Close();
    tbItens->Open();
    tbItens->Last();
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

void TcadVendaMercadoF::ShowSaleColumns(const SaleLines::TColumns& columns)
{
    TTable* v = tbVendaMercado;
    if (!v->Active() || v->IsEmpty() || (v->State() != dsBrowse && v->State() != dsEdit)) return;
    ShowStored(v, columns);
}

void TcadVendaMercadoF::ShowStoredLines(const SaleLines::TLineResult& result, bool atCurrent)
{
    ShowSaleColumns(cadVendaMercadoPlanos::StoredTotalsColumns(result.Totals, result.SaleCfop));
    // The line commands work on the line dataset: it takes the lines as stored, and the list
    // shows each from there.
    if (tbItens->State() == dsInsert || tbItens->State() == dsEdit) tbItens->Cancel();
    QList<int> stored;
    // A dataset opened only now reads them with the others.
    const bool readNow = !tbItens->Active();
    if (readNow) tbItens->Open();
    for (const SaleLines::TStoredLine& l : result.Lines) {
        if (readNow || l.QtdeCancelada > 0) {
            // A cancelled line is already there: it takes what the routine wrote.
            if (!tbItens->Locate(QStringLiteral("COD_VENDAITEM"), l.Item)) continue;
            if (!readNow)
                tbItens->SetStoredValue(tbItens->FieldByName(QStringLiteral("QTDECANCELADA")), l.QtdeCancelada);
        } else {
            static_cast<TSaleLinesQuery*>(tbItens)->PutStored(StoredLineValues(CurrentSale(), l), atCurrent);
        }
        stored << l.Item;
    }
    if (!InsidePromotion) ChosenPriceTable = -1;
    AfterLineCommitted(stored);
}

void TcadVendaMercadoF::LineChanged(int item, const SaleLines::TColumns& columns)
{
    SaleLines::TBuiltChange change;
    change.Sale = CurrentSale();
    change.Item = item;
    change.Columns = columns;
    // What the header's post stamps on the sale goes with the change, as with every line.
    change.SaleColumns = HeaderPostColumns();
    const SaleLines::TLineResult result = cadVendaMercadoPlanos::StoreLine(
        [&] { return SaleLines::ChangeBuiltLine(*BancoDefault, change, LineSettings(), LineStation()); });
    // The builder tells a change not stored as it tells its own refusals.
    if (!result.Stored()) throw EDatabaseError(result.Message);
    ShowSaleColumns(cadVendaMercadoPlanos::StoredTotalsColumns(result.Totals, result.SaleCfop) + change.SaleColumns);
    if (tbItens->Locate(QStringLiteral("COD_VENDAITEM"), item)) ShowStored(tbItens, result.Lines.first().Columns);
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
    TicketMode = true;
    if (!suiEdit1->Text().isEmpty()) ClearCode();
    suiDBEdit2->SetText(QStringLiteral("1"));
    ResetEntryLabels();
    if (Panel14->Visible()) suiEdit1->SetFocus();
    RecomputeRequest = true;
    UsePresetPrice = false;
    ShowStatus(clLime, listed.Panel);
    AfterDeliveryLine();
}

void TcadVendaMercadoF::dsVendamercadoitemDataChange(TDataSource*, TField*)
{
    SetCaptionOf(Label3, lblStatus->Visible() ? QStringLiteral("Kg") : QStringLiteral("Qtde"));
    suiButton2->SetEnabled(tbItens->Active() && !tbItens->IsEmpty() && suiButton2->Visible());
}

void TcadVendaMercadoF::tbReceberNewRecord(TDataSet* d)
{
    d->FieldByName(QStringLiteral("REC_CODIGO"))
        ->SetAsInteger(ReceberRules::NextKey(*BancoDefault, QStringLiteral("GEN_RECEBER_ID")));
}

void TcadVendaMercadoF::tbReceberBeforePost(TDataSet* d)
{
    if (Num(d, "VL_PARCELA") < 0.01) throw rtl::EAbort();
    if (d->FieldByName(QStringLiteral("DT_VENDA"))->IsNull())
        d->FieldByName(QStringLiteral("DT_VENDA"))->SetAsDateTime(rtl::Now());
}
