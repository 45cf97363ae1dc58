/*
 * Writes the sale's side of a container pickup, swap or date change as small steps that the caller
 * combines. Writes that may reach a whole pair go through PickupSet and return the number of rows
 * changed, while single-item writes build an edit with PickupLine and send it through PickupEdit.
 * Amounts changed on an item do not reach the sale's header until RecomputeTotals runs, so call it
 * after FullContainer, ChargeExtraDays or SinglePrice.
 */
#include "services/stays/SaleDocumentRentalPickup.h"

#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "sales/SaleDocumentKindSale.h"
#include "sales/SaleDocumentTotals.h"
#include "sales/SaleLines.h"
#include "sales/SaleLinesMarks.h"
#include "services/stays/RentalLineEdits.h"
#include "services/stays/SaleDocumentRental.h"

#include <QMetaType>

namespace {

namespace Pickup = SaleDocumentRentalPickup;

// An invalid date becomes a null typed as a date-time, so passing an empty QDateTime clears the
// column.
QVariant PickupWhen(const QDateTime& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDateTime));
}

QVariant PickupMoney(rtl::Currency c) { return c.ToDouble(); }

// The columns written on the item of a scope, or on it and every item of its pair; `extra` is a
// further fixed condition. Returns the items written.
int PickupSet(TDatabase& db, const Pickup::TScope& s, const SaleLines::TColumns& columns,
              const QString& extra = QString())
{
    // The parameter order must match the condition: sale, item, then the pair code when there is
    // one. No value is added for `extra`, so it must hold no placeholder, and it has to start with
    // " AND".
    QVariantList params{s.Sale, s.Item};
    QString where = RentalLineEdits::OneLine();
    if (s.PairCode != 0) {
        params << s.PairCode;
        where = RentalLineEdits::LineAndCombination();
    }
    return RentalLineEdits::Set(db, where + extra, params, columns);
}

rtl::Currency PickupMoneyOf(const QVariant& v) { return v.isNull() ? rtl::Currency() : rtl::Currency(v.toDouble()); }

// The line's columns written by its key through the line's one write; a line gone writes nothing,
// as an update that finds no row.
void PickupEdit(TDatabase& db, SaleLines::TLineEdit e)
{
    // Only the conflict raised for a missing line is swallowed; any other database error still
    // reaches the caller. These writers therefore give no sign that the item was gone.
    try {
        SaleLines::WriteLineEdit(db, e);
    } catch (const EUpdateConflict&) {
    }
}
// Only prepares the edit; nothing is written until PickupEdit. FullContainer and SinglePrice use
// the gap to add amounts, so that columns and values go out in one write.
SaleLines::TLineEdit PickupLine(int sale, int item, const SaleLines::TColumns& columns)
{
    SaleLines::TLineEdit e = SaleDocumentSave::LineByKey(sale, item);
    e.Columns = columns;
    return e;
}

} // namespace

namespace SaleDocumentRentalPickup {

// Example: with only SetFim set and Fim empty, FIM becomes null, the other three dates stay, and
// TPCOMISSAO_CODIGO is still written.
void PostItem(TDatabase& db, int sale, int item, const TItemDates& d)
{
    SaleLines::TColumns columns;
    auto set = [&](bool on, const char* column, const QDateTime& when) {
        if (on) columns.push_back({QLatin1String(column), PickupWhen(when)});
    };
    set(d.SetInicio, "INICIO", d.Inicio);
    set(d.SetFim, "FIM", d.Fim);
    set(d.SetDtRetirar, "VENDAITEM_DT_RETIRAR", d.DtRetirar);
    set(d.SetDtRetirada, "VENDAITEM_DT_RETIRADA", d.DtRetirada);
    // This column has no flag: it is written on each call, so a caller that wants to keep the
    // stored code must pass it in Comissao.
    columns.push_back({QStringLiteral("TPCOMISSAO_CODIGO"), d.Comissao.isValid() && !d.Comissao.isNull()
                                                                ? d.Comissao
                                                                : QVariant(QMetaType(QMetaType::Int))});
    PickupEdit(db, PickupLine(sale, item, columns));
    // A delivered item's delivery time follows its new start.
    for (const RentalLineEdits::TChosen& l : RentalLineEdits::Choose(
             db, RentalLineEdits::OneLine() + QStringLiteral(" AND INICIO IS NOT NULL AND HORA_ENTREGOU IS NOT NULL"),
             {sale, item}, QStringLiteral("INICIO"))) {
        // The row is chosen after the write above, so INICIO is read with its new value. This runs
        // even when SetInicio is false, and it skips an item whose start was just cleared or that
        // has no delivery time.
        SaleLines::TLineEdit e;
        e.Columns = {{QStringLiteral("HORA_ENTREGOU"), l.Values.value(0)}};
        RentalLineEdits::Write(db, l, e);
    }
}

void PickupForm(TDatabase& db, int sale, int item, int number, const QString& letter)
{
    SaleLines::TColumns columns{{QStringLiteral("VENDAITEM_OSRETIRADA"), number}};
    // A blank letter leaves the stored one in place; it does not clear it.
    if (!letter.trimmed().isEmpty()) columns.push_back({QStringLiteral("VENDAITEM_LETRARETIRADA"), letter.trimmed()});
    PickupEdit(db, PickupLine(sale, item, columns));
}

void TakenAlone(TDatabase& db, int sale, int item)
{
    PickupEdit(db, PickupLine(sale, item, {{QStringLiteral("VENDAITEM_RETIROU1"), QStringLiteral("S")}}));
}

// The extra condition keeps rows without an end out of the write, so the result counts only the
// items whose end was really cleared.
int ClearEnd(TDatabase& db, const TScope& s)
{
    return PickupSet(db, s, {{QStringLiteral("FIM"), PickupWhen({})}}, QStringLiteral(" AND FIM IS NOT NULL"));
}

int ConfirmedPickupAt(TDatabase& db, const TScope& s, const QDateTime& when)
{
    return PickupSet(db, s, {{QStringLiteral("VENDAITEM_DT_RETIRADA"), PickupWhen(when)}});
}

// Either moment may be empty, and its column is then set to null.
int EndAt(TDatabase& db, const TScope& s, const QDateTime& end, const QDateTime& passed)
{
    return PickupSet(
        db, s, {{QStringLiteral("FIM"), PickupWhen(end)}, {QStringLiteral("HORA_PASSOURETIRAR"), PickupWhen(passed)}});
}

void FullContainer(TDatabase& db, int sale, int item, rtl::Currency value)
{
    SaleLines::TLineEdit e = PickupLine(sale, item,
                                        {{QStringLiteral("VENDAITEM_DIASLOCACAO"), 5},
                                         {QStringLiteral("VENDAITEM_VAZIA"), QVariant(QMetaType(QMetaType::QString))},
                                         {QStringLiteral("VENDAITEM_VLANTERIOR"), PickupMoney(value)}});
    // Unit, gross and net get the same value, and DESCONTO is not touched here.
    e.VlUnit = value.ToDouble();
    e.VlBruto = value;
    e.VlVendido = value;
    PickupEdit(db, e);
    // TMarkWhere::Every reaches all the sale's lines, not just this item, and the call runs even
    // if the item's own edit found no row.
    SaleLines::MarkLines(db, {sale, QStringLiteral("USUARIO_INICIOU"), QVariant(QMetaType(QMetaType::Int)),
                              SaleLines::TMarkWhere::Every, QVariant()});
}

int ExtraDays(TDatabase& db, const TScope& s, int days)
{
    return PickupSet(db, s, {{QStringLiteral("DIARIASCOBRADAS"), days}});
}

// The charge starts from VL_UNIT and not from the stored VL_BRUTO, so calling it again with
// another day count replaces the earlier charge instead of adding to it. Example: unit 200, 3 days
// at 15 and discount 20 give gross 245 and net 225.
rtl::Currency ChargeExtraDays(TDatabase& db, int sale, int item, int days, rtl::Currency dailyPrice)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("SELECT VL_UNIT, DESCONTO FROM VENDAITEM WHERE NOTA_FISCAL = :pVenda AND "
                                 "COD_VENDAITEM = :pItem"));
    q.ParamByName(QStringLiteral("pVenda")).SetValue(sale);
    q.ParamByName(QStringLiteral("pItem")).SetValue(item);
    q.Open();
    // With the item gone the result is zero and nothing is written.
    if (q.IsEmpty()) return {};
    const rtl::Currency unit = PickupMoneyOf(q.FieldByName(QStringLiteral("VL_UNIT"))->Value());
    const rtl::Currency discount = PickupMoneyOf(q.FieldByName(QStringLiteral("DESCONTO"))->Value());
    q.Close();
    rtl::Currency gross = unit;
    // Zero or negative days add nothing, which leaves the gross at the unit price.
    for (int i = 0; i < days; ++i) gross += dailyPrice;
    SaleLines::TLineEdit e = SaleDocumentSave::LineByKey(sale, item);
    e.VlBruto = gross;
    e.VlVendido = gross - discount;
    PickupEdit(db, e);
    return gross;
}

// Without `swapped`, VENDAITEM_TROCOU keeps whatever it held; it is not reset.
int WaitingPickup(TDatabase& db, const TScope& s, bool swapped)
{
    SaleLines::TColumns columns{{QStringLiteral("VENDAITEM_TIPO_RETIRADA"), QStringLiteral("RET")}};
    if (swapped) columns.push_back({QStringLiteral("VENDAITEM_TROCOU"), QStringLiteral("S")});
    return PickupSet(db, s, columns);
}

int SwappedAt(TDatabase& db, const TScope& s, const QDateTime& end)
{
    return PickupSet(
        db, s, {{QStringLiteral("FIM"), PickupWhen(end)}, {QStringLiteral("VENDAITEM_TROCOU"), QStringLiteral("S")}});
}

void SinglePrice(TDatabase& db, int sale, int item, rtl::Currency value)
{
    SaleLines::TLineEdit e = PickupLine(sale, item, {{QStringLiteral("VENDAITEM_RETIROU1"), QStringLiteral("S")}});
    e.VlUnit = value.ToDouble();
    e.VlBruto = value;
    e.VlVendido = value;
    PickupEdit(db, e);
}

// Only this item loses the code. Run it after any step that must still reach the pair by that
// code.
void LeaveCombination(TDatabase& db, int sale, int item)
{
    PickupEdit(
        db, PickupLine(sale, item, {{QStringLiteral("VENDAITEM_CODCOMBINADA"), QVariant(QMetaType(QMetaType::Int))}}));
}

// Example: items 1 and 2 carry code 70; a call for item 1 with 70 sets FIM on item 2 only. Code 0
// means no pair and returns before any write.
int EndPartners(TDatabase& db, int sale, int item, int pairCode, const QDateTime& end)
{
    if (pairCode == 0) return 0;
    return RentalLineEdits::Set(db,
                                QStringLiteral("NOTA_FISCAL = ? AND COD_VENDAITEM <> ? AND VENDAITEM_CODCOMBINADA = ?"),
                                {sale, item, pairCode}, {{QStringLiteral("FIM"), PickupWhen(end)}});
}

// The rule runs twice: first over the lines alone for the gross, then with the header's own
// amounts for the net and what is still due. Lines must be stored beforehand, as they are read
// back from the database.
TTotals RecomputeTotals(TDatabase& db, int sale)
{
    // The rule over the live lines; the discount, the note's charges and what was received in
    // part are the header's own.
    const std::vector<SaleDocument::TRuleLine> lines = SaleDocument::StoredLines(db, sale);
    TTotals t;
    t.Bruto = SaleDocument::Rule(lines).TotalBruto;
    TQuery h(&db);
    h.SQL.SetText(QStringLiteral("SELECT DESCONTO_PRODUTOS, NOTA_VL_ICMS_SUBST, NOTA_VL_IPI, NOTA_VL_FRETE, "
                                 "NOTA_VL_SEGURO, NOTA_VL_OUTRAS_DESP, NOTA_TOT_REC_PARCIAL FROM VENDA WHERE "
                                 "NOTA_FISCAL = :pVenda"));
    h.ParamByName(QStringLiteral("pVenda")).SetValue(sale);
    h.Open();
    // Without a header row the caller gets the gross alone, with net and remainder at zero, and
    // nothing is stored.
    if (h.IsEmpty()) return t;
    auto m = [&h](int i) { return PickupMoneyOf(h.Fields(i)->Value()); };
    SaleDocument::THeaderOnly only;
    only.Discount = m(0);
    // Fields are taken by position: 0 is the discount, 1 to 5 the charges in TCharges order, 6 the
    // partial receipts. A change to the SELECT list must be matched here.
    only.Charges = SaleDocument::TCharges{m(1), m(2), m(3), m(4), m(5)};
    only.RecParcial = m(6);
    h.Close();
    const SaleDocument::THeaderTotals r = SaleDocument::Rule(lines, only);
    t.Liquido = r.TotalLiquido;
    t.Restante = r.TotRestante;
    using SaleDocument::TTotal;
    SaleDocument::StoreTotals(db, sale,
                              SaleDocument::TTotalsWrite()
                                  .Set(TTotal::TotalBruto, t.Bruto)
                                  .Set(TTotal::TotalLiquido, t.Liquido)
                                  .Set(TTotal::NotaTotRestante, t.Restante));
    return t;
}

// Passes only this header column, with no lines; closing the sale is the work of CloseAsSale.
void ClosedBy(TDatabase& db, int sale, int user)
{
    SaleDocumentSave::TKindSale k;
    k.Sale = sale;
    k.Header = {{QStringLiteral("USUARIO_ENCERROU"), user}};
    SaleDocumentSave::StoreKindSale(db, k);
}

void CloseAsSale(TDatabase& db, int sale, int user) { SaleDocumentSave::CloseRentalDelivered(db, sale, user); }

// The code in the condition protects an item that has since joined another combination: it matches
// no row, and 0 is returned. A pairCode of 0 also returns 0, without a query.
int UndoSwapOrder(TDatabase& db, int sale, int item, int pairCode)
{
    if (pairCode == 0) return 0;
    return RentalLineEdits::Set(db, RentalLineEdits::OneLine() + QStringLiteral(" AND VENDAITEM_CODCOMBINADA = ?"),
                                {sale, item, pairCode},
                                {{QStringLiteral("VENDAITEM_CODCOMBINADA"), QVariant(QMetaType(QMetaType::Int))},
                                 {QStringLiteral("TROCA"), QVariant(QMetaType(QMetaType::QString))}});
}

} // namespace SaleDocumentRentalPickup
