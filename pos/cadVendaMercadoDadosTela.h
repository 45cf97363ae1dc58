#pragma once
// The point-of-sale screen's datasets stepped without the screen: the sale row (opened on a bill,
// a new sale's columns, the consumer put on an empty one, settled before a bill
// loads, what it holds beside a line being stored, the columns of a routine shown as
// stored), the line dataset (the lines a routine stored shown as stored, a builder's change of a
// stored line), the line being entered (what the screen
// put on it, the price dialog's request for it), both read again after a failure, the product's
// photo, the payment row being typed, the credit limit's customer and the restricted product's
// slip. Each takes the datasets and plain values; no widget is read.

#include "platform/rtl/DateUtils.h"
#include "pos/cadVendaMercadoDados.h"
#include "sales/SaleLines.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class TDatabase;
class TEdit;
class TDataSet;
class TQuery;
class TSaleLinesQuery;
class TPosRungLine;

namespace cadPrecoVenda {
struct TRequest;
}

namespace cadVendaMercadoDadosTela {

// ---- The sale row -------------------------------------------------------------------------------

// The sale (NOTA_FISCAL) of the dataset's row; 0 when it is closed or empty.
int SaleKey(const TDataSet& sale);

// The row holds a sale the routines' columns can be shown on: open, not empty, browsed or edited.
bool Held(TDataSet& sale);
// The routines' columns shown on a held row as stored (the row kept in its state).
void ShowSaleColumns(TDataSet& sale, const SaleLines::TColumns& columns);
// The row's sale's totals changed through the document's one write of them, the row then showing
// what was stored (its post finds nothing more to write for them).
void StoreShownTotals(TDatabase& db, TDataSet& sale, const SaleDocument::TTotalsWrite& w);
// The same, and an edit of the row given up: it shows what is stored.
void ShowAsStored(TDataSet& sale, const SaleLines::TColumns& columns);
// A row being changed (open, in edit or insert) given up when `giveUp`, or else posted with the
// columns; a post that fails is given up too (false). A row not being changed stays as it is.
bool SettleRow(TDataSet& sale, const SaleLines::TColumns& columns, bool giveUp);
// The row of sale `number` read again as the database holds it.
void ReadSale(TDataSet& sale, int number);
// The row opened on the bill `sale`; an empty bill loses what it held, posted at once.
void OpenBill(TDataSet& sale, int bill);
// A new sale's columns, and its date (DT_VENDA) `date` over any the columns give.
SaleLines::TColumns NewSaleRow(const SaleLines::TColumns& columns, rtl::TDateTime date);
// The customer of the row after a scroll, and whether it is an empty delivery; an empty sale that
// identifies nobody is put (in edit) on the consumer.
struct TScrolledSale {
    int Customer = 0;
    bool EmptyDelivery = false;
};
TScrolledSale ScrolledSale(TDataSet& sale, int consumer);

// The sale row beside a line being stored: whether the line is the sale's first (the row shows
// no total yet), whether the row is held, and when it is, whether it is in edit and the cashier's
// unposted changes that go with the line.
struct TRowBesideLine {
    bool FirstLine = false, Held = false, Edited = false;
    SaleLines::TColumns Edit;
};
TRowBesideLine RowBesideLine(TDataSet& sale, const SaleLines::TLinePlan& plan, bool departmentOnSale);

// ---- The line dataset ---------------------------------------------------------------------------

// A row shown as the routines stored it (the row kept in its state); its controls show it once.
void ShowStored(TDataSet& d, const SaleLines::TColumns& columns);
// A built line's change as its routine stored it, shown: the sale's totals with the change's own
// sale columns, and the line's columns on its row.
void ShowChangedLine(TDataSet& sale, TDataSet& items, const SaleLines::TLineResult& result,
                     const SaleLines::TBuiltChange& change);
// The lines a routine stored, shown by the line dataset as stored: a cancelled one on its row, one
// on the current row when that shows it already (a changed one), any other after the others. A
// dataset not open yet reads them with the others. Returns the items it holds.
QList<int> PutStoredLines(TSaleLinesQuery& items, int sale, const QList<SaleLines::TStoredLine>& lines);
// A line routine's result shown: the sale row takes the stored totals (and the CFOP a first line
// gave), the line dataset the lines (PutStoredLines). Returns the items it holds.
QList<int> ShowStoredResult(TDataSet& sale, TSaleLinesQuery& items, const SaleLines::TLineResult& result);
// The columns a builder set over the current stored line (in the order set, the last value of a
// column set twice) that differ from what the line shows, in the dataset's field order: the
// line's change for its routine. A column the dataset does not hold raises, as a field does.
SaleLines::TColumns ChangedOver(const TDataSet& items, const SaleLines::TColumns& set);
// What the line being entered answers after its questions: the line a builder made of it, and
// the columns the screen put on it that the line routine does not fill. Returns the line shown.
SaleLines::TAnswers::TBuiltLine Answered(const TPosRungLine& line, const SaleLines::TStoredLine& planned,
                                         SaleLines::TAnswers& answers);
// The price dialog's request for the line being entered, which first takes the price and
// description the plan proposes; the dialog answers them and may set the screen's `quantityField`.
cadPrecoVenda::TRequest ProposedPrice(TPosRungLine& line, TEdit* quantityField, const SaleLines::TLinePlan& plan,
                                      bool shift, bool hasDrink);

// ---- Both, and the others -----------------------------------------------------------------------

// An insert or edit given up.
void CancelChange(TDataSet& d);
// The dataset closed (when open) and opened again: its open handlers run as on a first open.
void Reopen(TDataSet& d);
// After a rolled back transaction: both datasets read again as the database holds them, on the
// last line.
void ReadAgain(TDataSet& sale, TDataSet& items);
// The product's photo read (parameter pBarras: the product's key).
void OpenPhoto(TQuery& photo, int product);

// A new payment row takes its key from the receivables' generator.
void PutPaymentKey(TDataSet& payment, TDatabase& db);
// The sale is the identified customer's (`creditCustomer`, above 0) whose credit limit holds its lines.
bool CreditHeld(const TDataSet& sale, int creditCustomer);

// The restricted product's slip of the sale `sale`, sold by `seller` and authorised by
// `authoriser` at `now`, through the screen's printer hooks; false when the station prints none.
// A slip that does not print leaves the line to be stored: its error is not the line's.
bool PrintRestrictedSlip(const std::function<QString(const QString&)>& company,
                         const std::function<QString(const QString&)>& station, const QString& sale,
                         const QString& seller, const QString& authoriser, const QString& webAddress,
                         const QDateTime& now,
                         const std::function<void(const QString& port, const QByteArray& bytes)>& writeSlip,
                         const std::function<void(const QString& printer)>& printCut);

} // namespace cadVendaMercadoDadosTela
