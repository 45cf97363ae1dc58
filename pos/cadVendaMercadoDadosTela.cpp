/*
 * Moves a sale's header row and its lines between what the database routines stored and what the
 * two datasets show. Results follow one path: the routine writes, then its columns are laid over
 * the current rows as stored values, so they need no second post. Header changes go through
 * PosHeaderWriter, with Held deciding whether stored columns may be shown on the row at all. In
 * the other direction, ChangedOver, Answered and RowBesideLine gather what the screen changed, for
 * the line routines to use. No state is kept here between calls; the datasets' own state (browse,
 * edit, insert) steers most branches.
 */
#include "pos/cadVendaMercadoDadosTela.h"

#include "finance/receivables/ReceberRules.h"
#include "platform/data/ControlsStill.h"
#include "platform/data/DBTables.h"
#include "pos/PosHeaderWriter.h"
#include "pos/PosRungLine.h"
#include "pos/cadPrecoVendaU.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoLinhas.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRulesLinha.h"
#include "pos/cadVendaMercadoRulesPosta.h"

#include <QVariantHash>

namespace cadVendaMercadoDadosTela {

namespace {

QString Str(TDataSet& d, const char* c) { return d.FieldByName(QString::fromLatin1(c))->AsString(); }
double Num(TDataSet& d, const char* c) { return d.FieldByName(QString::fromLatin1(c))->AsFloat(); }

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
    // Quantities of zero or less leave their key out of the hash altogether, rather than storing a
    // 0.
    if (l.QtdeBaixar > 0) v.insert(QStringLiteral("QTDE_BAIXAR"), l.QtdeBaixar);
    if (l.QtdeCancelada > 0) v.insert(QStringLiteral("QTDECANCELADA"), l.QtdeCancelada);
    // Comes last on purpose: insert replaces an existing key, so an extra column named like one of
    // the fixed ones above wins. Upper case makes the names meet those keys.
    for (const auto& [column, value] : l.Columns) v.insert(column.toUpper(), value);
    return v;
}

} // namespace

int SaleKey(const TDataSet& sale)
{
    if (!sale.Active() || sale.IsEmpty()) return 0;
    return sale.FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger();
}

bool Held(TDataSet& sale)
{
    // dsInsert is left out, so a row being inserted is never overlaid with stored columns;
    // StoreShownTotals handles that state on its own before it gets here.
    return sale.Active() && !sale.IsEmpty() && (sale.State() == dsBrowse || sale.State() == dsEdit);
}

void ShowSaleColumns(TDataSet& sale, const SaleLines::TColumns& columns)
{
    if (Held(sale)) PosHeaderWriter::ShowStored(sale, columns);
}

void StoreShownTotals(TDatabase& db, TDataSet& sale, const SaleDocument::TTotalsWrite& w)
{
    // A row not stored yet takes its totals in its own insert.
    if (sale.State() == dsInsert) {
        PosHeaderWriter::Write(sale, SaleDocument::StoredColumns(w));
        return;
    }
    // The database write comes first: if it throws, the row is not made to show totals that were
    // never stored.
    SaleDocument::StoreTotals(db, SaleKey(sale), w);
    ShowSaleColumns(sale, SaleDocument::StoredColumns(w));
}

void ShowAsStored(TDataSet& sale, const SaleLines::TColumns& columns)
{
    ShowSaleColumns(sale, columns);
    if (PosHeaderWriter::Altering(sale)) PosHeaderWriter::GiveUp(sale);
}

bool SettleRow(TDataSet& sale, const SaleLines::TColumns& columns, bool giveUp)
{
    // True means the caller may go on, and that includes a row with nothing pending. The only
    // false is a failed post, and by then the row's changes are already given up.
    if (!PosHeaderWriter::Changing(sale)) return true;
    if (giveUp) {
        PosHeaderWriter::GiveUp(sale);
        return true;
    }
    try {
        PosHeaderWriter::PostColumns(sale, columns);
    } catch (const std::exception&) {
        PosHeaderWriter::GiveUp(sale);
        return false;
    }
    return true;
}

void ReadSale(TDataSet& sale, int number)
{
    sale.Close();
    // Set between Close and Open so that the open reads with it; sale 120 gives NOTA_FISCAL=120.
    // The filter is left on afterwards.
    sale.SetFilter(QStringLiteral("NOTA_FISCAL=") + QString::number(number));
    sale.SetFiltered(true);
    sale.Open();
}

void OpenBill(TDataSet& sale, int bill)
{
    ReadSale(sale, bill);
    // Judged from the values just read, so the read must come first. An empty list means the bill
    // keeps what it holds, and nothing is written for it.
    const SaleLines::TColumns emptied = cadVendaMercadoPlanos::EmptyBillColumns(
        Num(sale, "TOTAL_LIQUIDO"), Str(sale, "NOTA_IDENTIFICACAO"),
        !sale.FieldByName(QStringLiteral("NOTA_MESA"))->IsNull(), Num(sale, "NOTA_TOT_REC_PARCIAL"));
    if (!emptied.isEmpty()) PosHeaderWriter::Write(sale, emptied);
    if (PosHeaderWriter::Altering(sale)) PosHeaderWriter::Post(sale);
}

SaleLines::TColumns NewSaleRow(const SaleLines::TColumns& columns, rtl::TDateTime date)
{
    SaleLines::TColumns row;
    // An incoming DT_VENDA is dropped and the new one appended, so the column is not given twice:
    // DT_VENDA=old, COD_CLIENTE=7 becomes COD_CLIENTE=7, DT_VENDA=date.
    for (const auto& [column, value] : columns)
        if (column != QLatin1String("DT_VENDA")) row.push_back({column, value});
    row.push_back({QStringLiteral("DT_VENDA"), rtl::DateTimeToQDateTime(date)});
    return row;
}

TScrolledSale ScrolledSale(TDataSet& sale, int consumer)
{
    TScrolledSale s;
    const double total = Num(sale, "TOTAL_LIQUIDO");
    // Needs a total of exactly 0 and a NOTA_MESA from 500 up: 500 with 0 counts, 499 with 0 does
    // not, nor does 500 with a negative total.
    s.EmptyDelivery = total == 0 && sale.FieldByName(QStringLiteral("NOTA_MESA"))->AsInteger() >= 500;
    // A row already being changed is left alone, so pending input is not overwritten. The last
    // test keeps a scroll over a sale already on the consumer from starting an edit for nothing.
    if (total <= 0 && Str(sale, "NOTA_IDENTIFICACAO").isEmpty() && !PosHeaderWriter::Changing(sale) &&
        sale.FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger() != consumer) {
        PosHeaderWriter::WriteColumn(sale, QStringLiteral("COD_CLIENTE"), consumer);
    }
    // Read after the write above, so a sale just moved to the consumer reports the consumer, not
    // its former customer.
    s.Customer = sale.FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
    return s;
}

TRowBesideLine RowBesideLine(TDataSet& sale, const SaleLines::TLinePlan& plan, bool departmentOnSale)
{
    TRowBesideLine r;
    // Worked out before the Held test, so a row still being inserted can report a first line even
    // though it returns with Held false and no Edit columns. The Active and IsEmpty tests keep a
    // closed or empty dataset from being read.
    r.FirstLine = sale.Active() && !sale.IsEmpty() && Num(sale, "TOTAL_LIQUIDO") == 0;
    r.Held = Held(sale);
    if (!r.Held) return r;
    r.Edited = PosHeaderWriter::Altering(sale);
    r.Edit = cadVendaMercadoPlanos::EditBesideLine(PosHeaderWriter::Pending(sale), plan, departmentOnSale);
    return r;
}

void ShowStored(TDataSet& d, const SaleLines::TColumns& columns)
{
    // Lives until the function returns, so it spans the whole loop and the controls do not follow
    // each column separately.
    const TControlsStill still(d);
    // Columns the dataset lacks are skipped silently, because a routine may return more than the
    // screen shows. ChangedOver is stricter and looks its columns up with FieldByName.
    for (const auto& [column, value] : columns)
        if (TField* f = d.FindField(column)) d.SetStoredValue(f, value);
}

void ShowChangedLine(TDataSet& sale, TDataSet& items, const SaleLines::TLineResult& result,
                     const SaleLines::TBuiltChange& change)
{
    ShowSaleColumns(sale,
                    cadVendaMercadoPlanos::StoredTotalsColumns(result.Totals, result.SaleCfop) + change.SaleColumns);
    // The line's columns are taken only once its row is found, and then result.Lines must hold at
    // least one line. When the item is not in the dataset, only the sale row changes.
    if (items.Locate(QStringLiteral("COD_VENDAITEM"), change.Item)) ShowStored(items, result.Lines.first().Columns);
}

QList<int> PutStoredLines(TSaleLinesQuery& items, int sale, const QList<SaleLines::TStoredLine>& lines)
{
    CancelChange(items);
    QList<int> stored;
    // Remembered before Open, since Active would be true afterwards. Rows just read already hold
    // what the routine stored, so they are only located; putting them again would repeat the work
    // on rows already there.
    const bool readNow = !items.Active();
    if (readNow) items.Open();
    for (const SaleLines::TStoredLine& l : lines) {
        if (readNow) {
            // An item that cannot be found is also left out of the returned list, so the list
            // names only lines the dataset holds.
            if (!items.Locate(QStringLiteral("COD_VENDAITEM"), l.Item)) continue;
        } else if (l.QtdeCancelada > 0) {
            // A cancelled line is already there: it shows what the routine wrote.
            if (!items.Locate(QStringLiteral("COD_VENDAITEM"), l.Item)) continue;
            items.ShowValues({{QStringLiteral("QTDECANCELADA"), l.QtdeCancelada}});
        } else {
            items.PutStored(StoredLineValues(sale, l));
        }
        stored << l.Item;
    }
    return stored;
}

QList<int> ShowStoredResult(TDataSet& sale, TSaleLinesQuery& items, const SaleLines::TLineResult& result)
{
    ShowSaleColumns(sale, cadVendaMercadoPlanos::StoredTotalsColumns(result.Totals, result.SaleCfop));
    return PutStoredLines(items, SaleKey(sale), result.Lines);
}

SaleLines::TColumns ChangedOver(const TDataSet& items, const SaleLines::TColumns& set)
{
    QHash<QString, QVariant> last;
    // Keyed by the field's own name, so the lookup by FieldName below matches however the builder
    // spelled it. A later value replaces an earlier one: QTDE set to 2 and then 3 leaves 3.
    for (const auto& [column, value] : set) last.insert(items.FieldByName(column)->FieldName(), value);
    SaleLines::TColumns changed;
    for (int i = 0; i < items.FieldCount(); ++i) {
        const TField* f = items.Fields(i);
        const auto it = last.constFind(f->FieldName());
        if (it == last.constEnd()) continue;
        const QVariant shown = f->Value();
        // Null equals only null, so clearing a field counts as a change even where its text would
        // read the same. Numeric types compare as numbers, so 2 against "2.00" is no change; the
        // rest compare as text.
        const bool same = shown.isNull() || it->isNull()                          ? shown.isNull() == it->isNull()
                          : f->DataType() >= ftSmallint && f->DataType() <= ftBCD ? shown.toDouble() == it->toDouble()
                                                                                  : shown.toString() == it->toString();
        if (!same) changed.append({f->FieldName(), *it});
    }
    return changed;
}

SaleLines::TAnswers::TBuiltLine Answered(const TPosRungLine& line, const SaleLines::TStoredLine& planned,
                                         SaleLines::TAnswers& answers)
{
    answers.Built = true;
    // Two versions come out of this: the line as shown, which is returned, and the planned line
    // combined with it, which goes into the answers.
    const SaleLines::TAnswers::TBuiltLine shown = cadVendaMercadoPosta::ShownLine(line);
    answers.BuiltLine = cadVendaMercadoLinha::BuiltLine(planned, shown);
    // What else the screen put on the line (the pizza's composition; the key the açaí builder
    // gave it, which its cup row names).
    answers.Columns = line.ScreenColumns();
    return shown;
}

cadPrecoVenda::TRequest ProposedPrice(TPosRungLine& line, TEdit* quantityField, const SaleLines::TLinePlan& plan,
                                      bool shift, bool hasDrink)
{
    cadVendaMercadoPosta::ShowProposal(line, plan.Confirmation);
    cadPrecoVenda::TRequest ask = cadVendaMercadoPosta::PriceRequest(plan, shift, hasDrink);
    // Only the pointer is handed over; the field is not read here, and it must outlive the
    // request.
    ask.QuantityField = quantityField;
    return ask;
}

void CancelChange(TDataSet& d)
{
    if (d.State() == dsInsert || d.State() == dsEdit) d.Cancel();
}

void Reopen(TDataSet& d)
{
    d.Close();
    d.Open();
}

void ReadAgain(TDataSet& sale, TDataSet& items)
{
    // Pending changes on both rows are dropped before either dataset closes, so neither is closed
    // in the middle of an edit.
    CancelChange(items);
    PosHeaderWriter::GiveUp(sale);
    Reopen(sale);
    Reopen(items);
    items.Last();
}

void OpenPhoto(TQuery& photo, int product)
{
    photo.ParamByName(QStringLiteral("pBarras")).SetValue(product);
    photo.Open();
}

void PutPaymentKey(TDataSet& payment, TDatabase& db)
{
    // Assigns to the current row without starting an insert or posting, so the caller must already
    // have the payment row open for changes.
    payment.FieldByName(QStringLiteral("REC_CODIGO"))
        ->SetAsInteger(ReceberRules::NextKey(db, QStringLiteral("GEN_RECEBER_ID")));
}

bool CreditHeld(const TDataSet& sale, int creditCustomer)
{
    // A creditCustomer of 0 never matches, not even a sale whose COD_CLIENTE is 0, and the sale is
    // not read in that case.
    return creditCustomer > 0 && sale.FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger() == creditCustomer;
}

bool PrintRestrictedSlip(const std::function<QString(const QString&)>& company,
                         const std::function<QString(const QString&)>& station, const QString& sale,
                         const QString& seller, const QString& authoriser, const QString& webAddress,
                         const QDateTime& now,
                         const std::function<void(const QString& port, const QByteArray& bytes)>& writeSlip,
                         const std::function<void(const QString& printer)>& printCut)
{
    // Covers building the job as well as printing it. True therefore means no more than that the
    // station did not decline the slip; an error at either step also ends in true.
    try {
        const cadVendaMercadoLinha::TSlipJob job = cadVendaMercadoLinha::RestrictedSlipJob(
            station, cadVendaMercadoPosta::SlipInput(company, sale, seller, authoriser, webAddress, now));
        if (!job.Print) return false;
        cadVendaMercadoDados::PrintSlip(job, writeSlip, printCut);
    } catch (const std::exception&) {
        // Not printed: the line is stored all the same.
    }
    return true;
}

} // namespace cadVendaMercadoDadosTela
