#include "services/stays/SaleDocumentRentalPickup.h"

#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "sales/SaleDocumentKindSale.h"
#include "sales/SaleDocumentTotals.h"
#include "sales/SaleLines.h"
#include "services/stays/SaleDocumentRental.h"

#include <QMetaType>

namespace {

namespace Pickup = SaleDocumentRentalPickup;

QVariant PickupWhen(const QDateTime& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDateTime));
}

QVariant PickupMoney(rtl::Currency c) { return c.ToDouble(); }

// The condition of a scope, with its parameters after `params`.
QString PickupWhere(const Pickup::TScope& s, QVariantList& params)
{
    params << s.Sale << s.Item;
    if (s.PairCode == 0) return QStringLiteral("NOTA_FISCAL = ? AND COD_VENDAITEM = ?");
    params << s.PairCode;
    return QStringLiteral("((NOTA_FISCAL = ? AND COD_VENDAITEM = ?) OR VENDAITEM_CODCOMBINADA = ?)");
}

int PickupSet(TDatabase& db, const QString& set, const Pickup::TScope& s, QVariantList params,
              const QString& extra = QString())
{
    const QString where = PickupWhere(s, params);
    return db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET ") + set + QStringLiteral(" WHERE ") + where + extra,
                      params);
}

rtl::Currency PickupMoneyOf(const QVariant& v) { return v.isNull() ? rtl::Currency() : rtl::Currency(v.toDouble()); }

// The line's columns written by its key through the line's one write; a line gone writes nothing,
// as an update that finds no row.
void PickupEdit(TDatabase& db, SaleLines::TLineEdit e)
{
    try {
        SaleLines::WriteLineEdit(db, e);
    } catch (const EUpdateConflict&) {
    }
}
SaleLines::TLineEdit PickupLine(int sale, int item, const SaleLines::TColumns& columns)
{
    SaleLines::TLineEdit e = SaleDocumentSave::LineByKey(sale, item);
    e.Columns = columns;
    return e;
}

} // namespace

namespace SaleDocumentRentalPickup {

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
    columns.push_back({QStringLiteral("TPCOMISSAO_CODIGO"), d.Comissao.isValid() && !d.Comissao.isNull()
                                                                ? d.Comissao
                                                                : QVariant(QMetaType(QMetaType::Int))});
    PickupEdit(db, PickupLine(sale, item, columns));
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET HORA_ENTREGOU = INICIO WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = "
                              "? AND INICIO IS NOT NULL AND HORA_ENTREGOU IS NOT NULL"),
               {sale, item});
}

void PickupForm(TDatabase& db, int sale, int item, int number, const QString& letter)
{
    SaleLines::TColumns columns{{QStringLiteral("VENDAITEM_OSRETIRADA"), number}};
    if (!letter.trimmed().isEmpty()) columns.push_back({QStringLiteral("VENDAITEM_LETRARETIRADA"), letter.trimmed()});
    PickupEdit(db, PickupLine(sale, item, columns));
}

void TakenAlone(TDatabase& db, int sale, int item)
{
    PickupEdit(db, PickupLine(sale, item, {{QStringLiteral("VENDAITEM_RETIROU1"), QStringLiteral("S")}}));
}

int ClearEnd(TDatabase& db, const TScope& s)
{
    return PickupSet(db, QStringLiteral("FIM = NULL"), s, {}, QStringLiteral(" AND FIM IS NOT NULL"));
}

int ConfirmedPickupAt(TDatabase& db, const TScope& s, const QDateTime& when)
{
    return PickupSet(db, QStringLiteral("VENDAITEM_DT_RETIRADA = ?"), s, {PickupWhen(when)});
}

int EndAt(TDatabase& db, const TScope& s, const QDateTime& end, const QDateTime& passed)
{
    return PickupSet(db, QStringLiteral("FIM = ?, HORA_PASSOURETIRAR = ?"), s, {PickupWhen(end), PickupWhen(passed)});
}

void FullContainer(TDatabase& db, int sale, int item, rtl::Currency value)
{
    SaleLines::TLineEdit e = PickupLine(sale, item,
                                        {{QStringLiteral("VENDAITEM_DIASLOCACAO"), 5},
                                         {QStringLiteral("VENDAITEM_VAZIA"), QVariant(QMetaType(QMetaType::QString))},
                                         {QStringLiteral("VENDAITEM_VLANTERIOR"), PickupMoney(value)}});
    e.VlUnit = value.ToDouble();
    e.VlBruto = value;
    e.VlVendido = value;
    PickupEdit(db, e);
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET USUARIO_INICIOU = NULL WHERE NOTA_FISCAL = ?"), {sale});
}

int ExtraDays(TDatabase& db, const TScope& s, int days)
{
    return PickupSet(db, QStringLiteral("DIARIASCOBRADAS = ?"), s, {days});
}

rtl::Currency ChargeExtraDays(TDatabase& db, int sale, int item, int days, rtl::Currency dailyPrice)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("SELECT VL_UNIT, DESCONTO FROM VENDAITEM WHERE NOTA_FISCAL = :pVenda AND "
                                 "COD_VENDAITEM = :pItem"));
    q.ParamByName(QStringLiteral("pVenda")).SetValue(sale);
    q.ParamByName(QStringLiteral("pItem")).SetValue(item);
    q.Open();
    if (q.IsEmpty()) return {};
    const rtl::Currency unit = PickupMoneyOf(q.FieldByName(QStringLiteral("VL_UNIT"))->Value());
    const rtl::Currency discount = PickupMoneyOf(q.FieldByName(QStringLiteral("DESCONTO"))->Value());
    q.Close();
    rtl::Currency gross = unit;
    for (int i = 0; i < days; ++i) gross += dailyPrice;
    SaleLines::TLineEdit e = SaleDocumentSave::LineByKey(sale, item);
    e.VlBruto = gross;
    e.VlVendido = gross - discount;
    PickupEdit(db, e);
    return gross;
}

int WaitingPickup(TDatabase& db, const TScope& s, bool swapped)
{
    return PickupSet(db,
                     swapped ? QStringLiteral("VENDAITEM_TIPO_RETIRADA = 'RET', VENDAITEM_TROCOU = 'S'")
                             : QStringLiteral("VENDAITEM_TIPO_RETIRADA = 'RET'"),
                     s, {});
}

int SwappedAt(TDatabase& db, const TScope& s, const QDateTime& end)
{
    return PickupSet(db, QStringLiteral("FIM = ?, VENDAITEM_TROCOU = 'S'"), s, {PickupWhen(end)});
}

void SinglePrice(TDatabase& db, int sale, int item, rtl::Currency value)
{
    SaleLines::TLineEdit e = PickupLine(sale, item, {{QStringLiteral("VENDAITEM_RETIROU1"), QStringLiteral("S")}});
    e.VlUnit = value.ToDouble();
    e.VlBruto = value;
    e.VlVendido = value;
    PickupEdit(db, e);
}

void LeaveCombination(TDatabase& db, int sale, int item)
{
    PickupEdit(
        db, PickupLine(sale, item, {{QStringLiteral("VENDAITEM_CODCOMBINADA"), QVariant(QMetaType(QMetaType::Int))}}));
}

int EndPartners(TDatabase& db, int sale, int item, int pairCode, const QDateTime& end)
{
    if (pairCode == 0) return 0;
    return db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET FIM = ? WHERE NOTA_FISCAL = ? AND COD_VENDAITEM <> ? AND "
                                     "VENDAITEM_CODCOMBINADA = ?"),
                      {PickupWhen(end), sale, item, pairCode});
}

TTotals RecomputeTotals(TDatabase& db, int sale)
{
    TTotals t;
    TQuery items(&db);
    items.SQL.SetText(QStringLiteral("SELECT VL_BRUTO FROM VENDAITEM WHERE NOTA_FISCAL = :pVenda"));
    items.ParamByName(QStringLiteral("pVenda")).SetValue(sale);
    for (items.Open(); !items.Eof(); items.Next()) t.Bruto += PickupMoneyOf(items.Fields(0)->Value());
    items.Close();
    TQuery h(&db);
    h.SQL.SetText(QStringLiteral("SELECT DESCONTO_PRODUTOS, NOTA_VL_ICMS_SUBST, NOTA_VL_IPI, NOTA_VL_FRETE, "
                                 "NOTA_VL_SEGURO, NOTA_VL_OUTRAS_DESP, NOTA_TOT_REC_PARCIAL FROM VENDA WHERE "
                                 "NOTA_FISCAL = :pVenda"));
    h.ParamByName(QStringLiteral("pVenda")).SetValue(sale);
    h.Open();
    if (h.IsEmpty()) return t;
    auto m = [&h](int i) { return PickupMoneyOf(h.Fields(i)->Value()); };
    t.Liquido = SaleDocument::Net({t.Bruto, m(0), m(1), m(2), m(3), m(4), m(5)});
    t.Restante = t.Liquido - m(6);
    h.Close();
    using SaleDocument::TTotal;
    SaleDocument::StoreTotals(db, sale,
                              SaleDocument::TTotalsWrite()
                                  .Set(TTotal::TotalBruto, t.Bruto)
                                  .Set(TTotal::TotalLiquido, t.Liquido)
                                  .Set(TTotal::NotaTotRestante, t.Restante));
    return t;
}

void ClosedBy(TDatabase& db, int sale, int user)
{
    SaleDocumentSave::TKindSale k;
    k.Sale = sale;
    k.Header = {{QStringLiteral("USUARIO_ENCERROU"), user}};
    SaleDocumentSave::StoreKindSale(db, k);
}

void CloseAsSale(TDatabase& db, int sale, int user) { SaleDocumentSave::CloseRentalDelivered(db, sale, user); }

int UndoSwapOrder(TDatabase& db, int sale, int item, int pairCode)
{
    if (pairCode == 0) return 0;
    return db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET VENDAITEM_CODCOMBINADA = NULL, TROCA = NULL WHERE "
                                     "NOTA_FISCAL = ? AND COD_VENDAITEM = ? AND VENDAITEM_CODCOMBINADA = ?"),
                      {sale, item, pairCode});
}

} // namespace SaleDocumentRentalPickup
