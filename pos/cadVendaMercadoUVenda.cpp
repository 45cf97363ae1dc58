// The point-of-sale screen's sale record: finding the current sale, a new sale, the next sale and
// the reaction to a sale closed at another station.

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/MutedEvent.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosDeliveryPanel.h"
#include "pos/PosHeaderFields.h"
#include "pos/PosHeaderWriter.h"
#include "pos/PosPricePreview.h"
#include "pos/PosRungLine.h"
#include "pos/cadAcaiRecord.h"
#include "pos/cadVendaMercadoConta.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoDadosTela.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoMesas.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRules.h"
#include "pos/cadVendaMercadoRulesEstado.h"
#include "pos/cadVendaMercadoRulesSenha.h"
#include "pos/cadVendaMercadoU.h"
#include "sales/SaleLines.h"

#include <QScopeGuard>

using namespace cadVendaMercadoRules;
namespace D = cadVendaMercadoDados;
namespace DT = cadVendaMercadoDadosTela;

namespace {

// Replaces the query's whole text, since the same query object is filled again for each search.
// The parameters are set last because they exist only once the SQL that names them is in place.
void ApplySql(TQuery& q, const TSqlText& text)
{
    q.SQL.Clear();
    for (const QString& l : text.Lines) q.SQL.Add(l);
    for (const auto& p : text.Params) q.ParamByName(p.first).SetValue(p.second);
}

} // namespace

int TcadVendaMercadoF::OpenSaleNumber() const { return DT::SaleKey(*qryConsultaVendaAberta); }

int TcadVendaMercadoF::CurrentSale() const { return DT::SaleKey(*tbVendaMercado); }

// Runs at each opening of the open-sale query, so closing and reopening it is enough to search
// again with the screen's present state. Whatever decides the search, such as LookupBySale and
// LookupSaleNumber, must therefore be set before the query is opened.
void TcadVendaMercadoF::qryConsultaVendaAbertaBeforeOpen(TDataSet*)
{
    const TOpenSaleSearch s = cadVendaMercadoEstado::OpenSaleSearch(*this, dadosF ? dadosF->TablesPerRegister : 0,
                                                                    StationEcf(), TableFieldVisible(), Numbered());
    const TOpenSaleKind kind = OpenSaleKind(s);
    ApplySql(*qryConsultaVendaAberta, OpenSaleSql(s));
    cadVendaMercadoEstado::SearchRan(*this, kind);
    // Only a search by table goes on to the warning. The warning is shown and the query then opens
    // all the same.
    if (kind != TOpenSaleKind::Table) return;
    if (const QString warning = D::TableWarning(*BancoDefault, s, Label1->Caption()); !warning.isEmpty())
        ShowDialog(warning, mtError);
}

// Starts a sale in a fixed order: drop what is pending, take the keys, reset the screen's state,
// write the row, then refresh the captions and lines. The lines are reopened last because their
// query takes its parameter from CurrentSale, which must already be the new sale.
void TcadVendaMercadoF::IncluiVenda()
{
    ShowStatus(clWhite);
    Panel6->Repaint();
    insertingSale_ = true;
    // The guard clears the flag on every way out, including an exception from the database, so the
    // screen cannot stay marked as inserting.
    const auto inserted = qScopeGuard([this] { insertingSale_ = false; });
    // Holds the radio group's change handler for the rest of the method, so that filling the new
    // row does not count as the user choosing an option.
    const vcl::TMutedEvent kind(DBRadioGroup1->OnChange);
    if (!tbItens->Active() && CurrentSale() > 0) tbItens->Open();
    CancelPendingLine();
    // The new sale is stored whole by its routine, then shown.
    const D::TSaleKeys keys = D::NewSaleKeys(*BancoDefault);
    HeaderFields->NewRecord();
    Preview->Clear();
    cadVendaMercadoEstado::NewSale(*this);
    const rtl::TDateTime date = HeaderFields->NewSale();
    SaleLines::TColumns columns{{QStringLiteral("NOTA_FISCAL"), keys.NotaFiscal}, {QStringLiteral("NF"), keys.Nf}};
    columns += DT::NewSaleRow(NewSaleColumns(), date);
    // A numbered sale is written with its number as its table at once.
    if (Numbered()) columns.push_back({QStringLiteral("NOTA_MESA"), keys.Nf});
    // What the header's post adds to a new sale, which is dated.
    columns = cadVendaMercadoPlanos::WithColumns(columns, HeaderPostColumns(true));
    PosHeaderWriter::NewSale(*tbVendaMercado, *BancoDefault, columns);
    const int consumer = Empresa(QStringLiteral("EMPRESA_COD_CONSUMIDOR")).toInt();
    label22->SetCaption(QStringLiteral("0,00"));
    Label33->SetCaption(QStringLiteral("0,00"));
    suiCheckBox4->SetChecked(false);
    suiCheckBox4->SetEnabled(true);
    Label7->SetCaption(D::CustomerName(*BancoDefault, consumer));
    CancelPendingLine();
    // A customer chosen ahead of the sale is applied only now, because CarregaCliente writes into
    // the sale row and needs it to exist. The post that follows stores those columns. Zero, or the
    // consumer's own code, skips the step.
    if (NextCustomer > 0 && NextCustomer != consumer) {
        CarregaCliente();
        PosHeaderWriter::Post(*tbVendaMercado);
    }
    DT::Reopen(*tbItens);
    // CarregaCliente may have shown this panel, so it is hidden after that call and not earlier.
    Panel27->SetVisible(false);
}

// Gathers the values a new sale takes from the company, station, user and clock. Without dadosF
// the user and department are 0. The company settings go in as a lookup function, so
// NewSaleColumns asks for those it needs by name.
SaleLines::TColumns TcadVendaMercadoF::NewSaleColumns() const
{
    D::TNewSale n;
    n.Company = [this](const QString& c) { return Empresa(c); };
    n.Ecf = StationEcf();
    n.Seller = UserRight(QStringLiteral("COD_FUNCIONARIO")).toInt();
    n.User = dadosF ? dadosF->UserCode : 0;
    n.Department = dadosF ? dadosF->DepartmentCode : 0;
    n.Now = rtl::Now();
    return D::NewSaleColumns(n);
}

SaleLines::TColumns TcadVendaMercadoF::NewSaleHeader() const
{
    // What the header's post adds; a column given twice keeps its last value.
    return cadVendaMercadoPlanos::WithColumns(NewSaleColumns(), HeaderPostColumns());
}

// The dataset calls this on its way to a post, so the header columns are written into the row
// while it can still be changed and go out in that same post.
void TcadVendaMercadoF::tbVendaMercadoBeforePost(TDataSet* d)
{
    PosHeaderWriter::Write(*d, HeaderPostColumns());
    SenhaPainel();
}

// Refreshes the flags that depend on the sale shown. An empty dataset leaves them untouched.
void TcadVendaMercadoF::tbVendaMercadoAfterScroll(TDataSet* d)
{
    if (d->IsEmpty()) return;
    const int consumer = Empresa(QStringLiteral("EMPRESA_COD_CONSUMIDOR")).toInt();
    const DT::TScrolledSale s = DT::ScrolledSale(*d, consumer);
    EmptyDelivery = s.EmptyDelivery;
    // The tests run left to right, so the price list is queried only for a customer other than the
    // consumer, and only when dadosF exists.
    CustomerPriceList = s.Customer != consumer && dadosF && D::CustomerPriceList(*BancoDefault, s.Customer);
}

void TcadVendaMercadoF::ShowOpenRegister()
{
    Panel6->SetCaption(QStringLiteral("CAIXA ABERTO"));
    Preview->Clear();
    label22->SetCaption(QStringLiteral("0,00"));
    Label33->SetCaption(QStringLiteral("0,00"));
}

// The lookup must be set before the query is reopened, as the before-open handler builds the
// search from it, and the lines come last because they belong to the sale found. After a load by
// number, LookupBySale is switched off so that the next search is an ordinary one.
void TcadVendaMercadoF::ReloadSale(int sale)
{
    cadVendaMercadoEstado::LookUpSale(*this, sale);
    DT::Reopen(*qryConsultaVendaAberta);
    CarregaItens();
    if (sale > 0) LookupBySale = false;
}

void TcadVendaMercadoF::SetSaleColumns(const SaleLines::TColumns& columns)
{
    PosHeaderWriter::Write(*tbVendaMercado, columns);
}

void TcadVendaMercadoF::dsVendamercadoStateChange(TDataSource*) { CancelPendingLine(); }

// Forgets the line being rung up unless its storing is under way, marked by lineStoreOpen_. Only
// the screen's own reference is released: a builder made by BuilderLines shares the line and keeps
// it alive.
void TcadVendaMercadoF::CancelPendingLine()
{
    if (!lineStoreOpen_) rungLine_.reset();
}

// ---- What the dialogs around the screen ask of it -------------------------------------------

namespace {

bool EditingRow(const TDataSet* ds) { return ds->Active() && (ds->State() == dsEdit || ds->State() == dsInsert); }

// The sale's lines as a cup or dish builder reopens and posts them; until it finds a stored one,
// the line being rung up (when there is one). The line dataset is a view: a stored line's edit is
// held here, over the line it shows, until its post hands the change to the line routine.
class TBuilderLines : public TAcaiItems {
public:
    // The dataset is borrowed and must outlive this object; the line being rung up is shared with
    // the screen. When rung_ is set, reads and writes go to that line, otherwise to the dataset
    // with edit_ laid over it.
    TBuilderLines(TDataSet* items, std::shared_ptr<TPosRungLine> rung,
                  std::function<void(int, const SaleLines::TColumns&)> changed)
        : items_(items), rung_(std::move(rung)), changed_(std::move(changed))
    {
    }
    bool Find(int codVendaItem) override
    {
        const bool found = items_ && items_->Active() && items_->Locate(QStringLiteral("COD_VENDAITEM"), codVendaItem);
        // Finding a stored line turns this object over to the dataset and drops any unposted edit.
        // When nothing is found, both the line being rung up and the edit stay as they were.
        if (found) {
            rung_.reset();
            edit_.reset();
        }
        return found;
    }
    void Edit() override
    {
        // A line being rung up can be written without an edit mode. For a stored line this starts
        // an empty list of changes, so a second call discards what was set since the first.
        if (!rung_) edit_.emplace();
    }
    QVariant Field(const QString& name) const override
    {
        if (rung_) return rung_->Value(name);
        const TField* f = items_->FieldByName(name);
        if (edit_)
            for (auto it = edit_->crbegin(); it != edit_->crend(); ++it)
                if (it->first.compare(f->FieldName(), Qt::CaseInsensitive) == 0) return it->second;
        return f->Value();
    }
    void SetField(const QString& name, const QVariant& value) override
    {
        if (rung_) return rung_->Set(name, value);
        // As a field of a dataset not in edit refuses it.
        if (!edit_)
            throw EDatabaseError(
                QStringLiteral("%1: o conjunto de dados não está em modo de edição ou inclusão").arg(items_->Name));
        // The dataset's own spelling of the column name is kept, whatever case the caller used.
        edit_->append({items_->FieldByName(name)->FieldName(), value});
    }
    // A stored line's change is stored with the sale's totals and stock; the dataset then shows
    // what was stored. A new line is the line being rung up: the screen's line routine stores it
    // with what the builder put on it once its questions end, so its post here writes nothing.
    void Post() override
    {
        if (rung_ || !edit_) return;
        // The exchange empties edit_ before the change is worked out or stored, so the line is out
        // of edit even if a later step throws, and a second Post does nothing.
        const SaleLines::TColumns columns = DT::ChangedOver(*items_, *std::exchange(edit_, std::nullopt));
        // The line's number is read before the callback runs, while the dataset still stands on
        // the edited line.
        const int item = items_->FieldByName(QStringLiteral("COD_VENDAITEM"))->AsInteger();
        if (changed_) changed_(item, columns);
    }
    void Cancel() override { edit_.reset(); }

private:
    TDataSet* items_;
    std::shared_ptr<TPosRungLine> rung_;
    std::function<void(int, const SaleLines::TColumns&)> changed_;
    std::optional<SaleLines::TColumns> edit_; // a stored line's edit, as set
};

} // namespace

// Gives one view of the line in progress, whether it is held in memory or being edited in the
// dataset. The caller must check Open first, since a closed line comes back without quantity,
// price or product.
TcadVendaMercadoF::TPostingLine TcadVendaMercadoF::PostingLine() const
{
    TPostingLine line;
    // The line being rung up takes precedence over the dataset. It is new by definition, so it
    // counts as both open and inserting.
    if (rungLine_) {
        line.Open = line.Inserting = true;
        line.Quantity = rtl::FloatToStr(rungLine_->Qtde);
        line.UnitPrice = rungLine_->VlUnit;
        line.Product = rungLine_->Servico();
        return line;
    }
    line.Open = line.Inserting || tbItens->State() == dsEdit;
    if (!line.Open) return line;
    line.Quantity = tbItens->FieldByName(QStringLiteral("QTDE"))->AsString();
    line.UnitPrice = tbItens->FieldByName(QStringLiteral("VL_UNIT"))->AsFloat();
    line.Product = tbItens->FieldByName(QStringLiteral("SERVICO"))->AsString();
    return line;
}

// An unknown column and a null one both come back as an invalid QVariant, so the caller cannot
// tell them apart.
QVariant TcadVendaMercadoF::PostingLineValue(const QString& column) const
{
    if (rungLine_) return rungLine_->Value(column);
    const TField* f = tbItens->FindField(column);
    return f && !f->IsNull() ? f->Value() : QVariant();
}

// Writes to the same place PostingLineValue reads from. A column the dataset does not have is
// ignored without an error.
void TcadVendaMercadoF::SetPostingLineValue(const QString& column, const QVariant& value)
{
    if (rungLine_) return rungLine_->Set(column, value);
    if (TField* f = tbItens->FindField(column)) f->SetValue(value);
}

// A closed dataset, an empty one and an unknown column all give an empty string, so callers need
// no check of their own.
QString TcadVendaMercadoF::SaleRowText(const QString& column) const
{
    const TField* f =
        tbVendaMercado->Active() && !tbVendaMercado->IsEmpty() ? tbVendaMercado->FindField(column) : nullptr;
    return f ? f->AsString() : QString();
}

// The builder's lines report a stored change through LineChanged on this screen, so the returned
// object must not outlive it.
std::unique_ptr<TAcaiItems> TcadVendaMercadoF::BuilderLines()
{
    return std::make_unique<TBuilderLines>(
        tbItens, rungLine_, [this](int item, const SaleLines::TColumns& columns) { LineChanged(item, columns); });
}

// Both places a line can be edited are cleared: the one in memory and the dataset. The state is
// checked first so that Cancel is called only on a row in edit or insert.
void TcadVendaMercadoF::DropLineEdits()
{
    rungLine_.reset();
    if (EditingRow(tbItens)) tbItens->Cancel();
}

void TcadVendaMercadoF::DropSaleEdits() { PosHeaderWriter::GiveUp(*tbVendaMercado); }

void TcadVendaMercadoF::RereadLines()
{
    // The view is read again as stored: an edit left open on it is dropped, not written.
    DropLineEdits();
    if (tbItens->Active()) tbItens->Refresh();
}

// Shows a given sale as the database holds it. Unposted header edits are dropped first, so the
// refresh cannot store them. The lookup fields are set before the query is opened, because its
// before-open handler reads them, and the flag is cleared at the end so that later searches do not
// return to this sale.
void TcadVendaMercadoF::ShowStoredSale(int sale, bool rereadRow)
{
    DropSaleEdits();
    LookupBySale = true;
    LookupSaleNumber = sale;
    if (rereadRow) tbVendaMercado->Refresh();
    qryConsultaVendaAberta->Close();
    qryConsultaVendaAberta->Open();
    CarregaItens();
    LookupBySale = false;
}

SaleLines::TColumns TcadVendaMercadoF::SaleRowColumns() const
{
    SaleLines::TColumns columns;
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return columns;
    for (int i = 0; i < tbVendaMercado->FieldCount(); ++i) {
        const TField* f = tbVendaMercado->Fields(i);
        // Only columns stored in the table are taken; calculated and lookup fields are left out
        // because they cannot be written back.
        if (f->FieldKind() == fkData) columns.push_back({f->FieldName(), f->Value()});
    }
    return columns;
}

void TcadVendaMercadoF::PostSaleColumns(const SaleLines::TColumns& columns)
{
    PosHeaderWriter::PostColumns(*tbVendaMercado, columns);
    PosHeaderWriter::Touch(*tbVendaMercado);
}

// Writes into the row and leaves the posting to a later step, unlike PostSaleColumns. An empty
// list does not touch the row at all.
void TcadVendaMercadoF::KeepSaleColumns(const SaleLines::TColumns& columns)
{
    if (!columns.isEmpty()) PosHeaderWriter::Write(*tbVendaMercado, columns);
}

void TcadVendaMercadoF::ShowStoredSaleColumns(const SaleLines::TColumns& columns)
{
    DT::ShowSaleColumns(*tbVendaMercado, columns);
}

void TcadVendaMercadoF::ShowAmountDue(rtl::Currency amount)
{
    if (label22) label22->SetCaption(rtl::FormatCurr(QStringLiteral("########0.00"), amount));
}

QString TcadVendaMercadoF::CustomerShown() const { return Label7->Caption(); }

QString TcadVendaMercadoF::QuantityTyped() const { return suiDBEdit2->Text(); }

bool TcadVendaMercadoF::ReturnSale() const { return suiCheckBox2->Checked(); }

bool TcadVendaMercadoF::PaidAtOnceOnly() const { return suiCheckBox4->Checked(); }

bool TcadVendaMercadoF::TakesComanda() const { return suiDBEdit9->Visible(); }

// Goes through the same edit field and routine as a typed code, so the same checks apply.
void TcadVendaMercadoF::RingUpCode(const QString& code)
{
    suiEdit1->SetText(code);
    AdicionaProduto();
}

void TcadVendaMercadoF::ShowSaleRecorded()
{
    Panel6->SetCaption(QStringLiteral("CAIXA ABERTO"));
    label22->SetCaption(QStringLiteral("0,00"));
    Label33->SetCaption(QStringLiteral("0,00"));
    RichEdit1->Clear();
}

// Prepares the screen after a sale ends. With started set, the code already typed opens the next
// sale as its first line; otherwise the screen is only cleared, and after a partial end the sale
// stays loaded.
void TcadVendaMercadoF::NextSaleAfterEnd(bool started, const QString& code, bool partial)
{
    if (started) {
        // The digits typed become the first line of the next sale.
        PendingCode = code;
        RichEdit1->Clear();
        if (suiDBEdit1->Visible()) {
            if (!partial) barra();
        } else {
            IncluiVenda();
        }
        Panel6->SetCaption(QStringLiteral("CAIXA ABERTO"));
        label22->SetCaption(QStringLiteral("0,00"));
        Label33->SetCaption(QStringLiteral("0,00"));
        // The code and the quantity of 1 are filled in after the sale has been loaded or created,
        // so nothing done there can overwrite them before AdicionaProduto reads them.
        suiEdit1->SetText(code);
        suiDBEdit2->SetText(QStringLiteral("1"));
        MarkPrinted = false;
        PendingCode.clear();
        AdicionaProduto();
        return;
    }
    if (!partial) {
        RichEdit1->Clear();
        barra();
    }
    Panel6->SetCaption(QStringLiteral("CAIXA ABERTO"));
}

// Leaves the current sale and loads the screen for the next. A pending header edit is posted
// first, while the row still belongs to the sale being left; after the reload it would be lost or
// meet another row.
void TcadVendaMercadoF::barra()
{
    if (!tbVendaMercado->Active()) return;
    if (PosHeaderWriter::Altering(*tbVendaMercado)) PosHeaderWriter::Post(*tbVendaMercado);
    Panel27->SetVisible(false);
    // The table number is taken from the row before ReloadSale replaces it.
    cadVendaMercadoEstado::LeaveSale(*this, ScreenSale().Shown.Table);
    CancelPendingLine();
    Delivery->Label17->SetCaption(QString());
    ReloadSale();
    // The focus is chosen after the reload because the choice depends on which fields are visible
    // and empty by then.
    FocusAfterLoad(
        NextSaleFocus({suiDBEdit1->Visible(), suiDBEdit9->Visible(), suiDBEdit1->Text().isEmpty(),
                       !ParkedTableText.isEmpty(), Panel27->Visible(), Empresa(QStringLiteral("SOMENTEMESA"))}));
}

void TcadVendaMercadoF::Timer7Timer(TObject*)
{
    // The timer is stopped before any work, so a dialog or slow query in the handling cannot let
    // it fire again on top of itself.
    Timer7->SetEnabled(false);
    if (Closing || CurrentSale() == 0) return;
    // While a dialog is open the signals wait; the dialog's end runs the timer again.
    if (!cadVendaMercadoEstado::SignalsWait(*this)) HandleSignals();
}

// Does nothing unless the signals say the sale was closed elsewhere. The signals are cleared
// before barra reloads the screen, so the same ones are not met again.
void TcadVendaMercadoF::HandleSignals()
{
    if (!cadVendaMercadoEstado::ClosedElsewhere(
            *this, cadVendaMercadoConta::SignalsSeen(*BancoDefault, LastSignalId, CurrentSale(), CashNumber().toInt())))
        return;
    CancelPendingLine();
    D::ClearSignals(*BancoDefault, CashNumber().toInt());
    RichEdit1->Clear();
    barra();
    // Set after barra, which places the focus itself, so this choice is the one that stands.
    FocusAfterLoad(LeftSaleFocus(suiEdit2->isEnabled() && suiEdit2->Visible() && suiEdit2->Text().isEmpty(),
                                 Empresa(QStringLiteral("SOMENTEMESA")), suiDBEdit1->Text().isEmpty()));
}
