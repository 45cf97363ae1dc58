/*
 * Writes the room and consumption lines of a hotel stay, which are ordinary sale lines addressed
 * by sale and line number. Changes are gathered in a line edit or a new line and stored through
 * SaleLines or StoreStayLine, while the rooms' occupied flags are written directly on PRODUTOS.
 * Functions that read before they write, or write more than once, mostly open a transaction and
 * commit it last. Prices and amounts are set in separate steps: CorrectRoomLine changes the unit
 * price, and RecomputeRoomLine derives the amounts from the stored one.
 */
#include "services/stays/SaleDocumentHotel.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "sales/SaleDocumentKindSale.h"
#include "sales/SaleLines.h"
#include "services/stays/SaleDocumentStayCharges.h"

#include <QString>

namespace SaleDocumentSave {

// The line and both occupied flags change in one transaction, so a room is not left occupied by a
// line that has moved elsewhere.
void MoveRoomLine(TDatabase& db, const TRoomMove& m)
{
    TTransactionGuard tx(&db, QStringLiteral("troca de apartamento"));
    SaleLines::TLineEdit e = LineByKey(m.Sale, m.Line);
    // The room is padded to three digits: 7 becomes "APTO 007", while 1203 stays "APTO 1203".
    e.Servico = QStringLiteral("APTO %1").arg(m.ToRoom, 3, 10, QLatin1Char('0'));
    e.Columns = {{QStringLiteral("COD_PRODUTO"), m.ToProduct}};
    SaleLines::WriteLineEdit(db, e);
    // The old room is freed before the new one is taken; with the same room on both sides it
    // therefore ends as occupied.
    db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'N' WHERE PROD_APTO = ?"), {m.FromRoom});
    db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'S' WHERE PROD_APTO = ?"), {m.ToRoom});
    tx.Commit();
}


namespace {

// The same text as MoveRoomLine writes, so a line reads alike whether it was added, corrected or
// moved.
QString HotelServico(int room) { return QStringLiteral("APTO %1").arg(room, 3, 10, QLatin1Char('0')); }

} // namespace

// Setting FIM also takes the line out of the open rooms that the web exchange sends. Neither the
// room's occupied flag nor the amounts are touched here.
void EndRoomLine(TDatabase& db, int sale, int line, const QDateTime& end)
{
    SaleLines::TLineEdit e = LineByKey(sale, line);
    e.Columns = {{QStringLiteral("FIM"), end}};
    SaleLines::WriteLineEdit(db, e);
}

int AppendRoomLine(TDatabase& db, int sale, const TRoomCharge& c)
{
    TTransactionGuard tx(&db, QStringLiteral("nova diária"));
    const int line =
        db.QueryValue(QStringLiteral("SELECT COALESCE(MAX(COD_VENDAITEM), 0) FROM VENDAITEM WHERE NOTA_FISCAL = ?"),
                      {sale})
            .toInt() +
        1;
    const double rate = c.Rate.ToDouble();
    SaleLines::TNewLine l;
    l.Sale = sale;
    l.Item = line;
    l.Tipovendaitem = QStringLiteral("PRODUTO");
    // One day with no discount, so the gross and sold amounts below both equal the rate.
    l.Qtde = 1;
    l.Desconto = rtl::Currency();
    l.Inicio = c.Start;
    l.VlUnit = rate;
    l.VlBruto = c.Rate;
    l.VlVendido = c.Rate;
    l.Product = c.Product;
    l.Servico = HotelServico(c.Room);
    l.Columns = {{QStringLiteral("COD_CFOP"), c.Cfop}, {QStringLiteral("QTDE_PESSOAS"), c.Guests}};
    for (const char* zero : {"VL_IPI", "VL_ICMS", "VL_ICMS_SUBST", "VL_FRETE", "VL_SEGURO", "VL_OUTRAS_DESP"})
        l.Columns.push_back({QLatin1String(zero), 0});
    SaleLines::StoreGivenLine(db, l);
    tx.Commit();
    return line;
}

// An absent guest count or rate leaves the stored one as it is. A new rate sets only the unit
// price here, so the amounts need RecomputeRoomLine afterwards, once this change is stored.
void CorrectRoomLine(TDatabase& db, int sale, int line, int product, int room, std::optional<int> guests,
                     std::optional<rtl::Currency> rate)
{
    TTransactionGuard tx(&db, QStringLiteral("correção da diária"));
    SaleLines::TLineEdit e = LineByKey(sale, line);
    if (rate) e.VlUnit = rate->ToDouble();
    e.Servico = HotelServico(room);
    e.Columns = {{QStringLiteral("COD_PRODUTO"), product}};
    if (guests) e.Columns.push_back({QStringLiteral("QTDE_PESSOAS"), *guests});
    SaleLines::WriteLineEdit(db, e);
    tx.Commit();
}

void SetRoomOccupied(TDatabase& db, int room, bool occupied)
{
    db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = ? WHERE PROD_APTO = ?"),
               {occupied ? QStringLiteral("S") : QStringLiteral("N"), room});
}

// Gross is the stored unit price times the stored quantity: 150.00 for 3 days gives 450.00, and a
// discount of 10.00 a day gives 30.00. Without a daily discount none is passed on, and the net
// amount is left to StoreStayLine.
void RecomputeRoomLine(TDatabase& db, int sale, int line, std::optional<rtl::Currency> discountPerDay)
{
    TTransactionGuard tx(&db, QStringLiteral("recálculo da diária"));
    const QVariant unit = db.QueryValue(
        QStringLiteral("SELECT COALESCE(VL_UNIT, 0) FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
        {sale, line});
    const QVariant qtde = db.QueryValue(
        QStringLiteral("SELECT COALESCE(QTDE, 0) FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
        {sale, line});
    // COALESCE turns a null price into 0, so an invalid value can only mean that the line does not
    // exist; nothing is stored then.
    if (!unit.isValid()) return;
    const double q = qtde.toDouble();
    const rtl::Currency bruto = rtl::Currency(unit.toDouble() * q);
    TStayLineAmounts a;
    a.VlBruto = bruto;
    if (discountPerDay) a.Desconto = rtl::Currency(discountPerDay->ToDouble() * q);
    a.NetFromGross = true;
    StoreStayLine(db, sale, line, a);
    tx.Commit();
}

int AppendConsumptionLine(TDatabase& db, int sale, const QDateTime& start)
{
    TTransactionGuard tx(&db, QStringLiteral("novo consumo"));
    // Taken from the sale's last line, so it must be read before the new line is stored. A sale
    // without lines gives a null code.
    const QVariant cfop = db.QueryValue(
        QStringLiteral("SELECT FIRST 1 COD_CFOP FROM VENDAITEM WHERE NOTA_FISCAL = ? ORDER BY COD_VENDAITEM DESC"),
        {sale});
    const int line =
        db.QueryValue(QStringLiteral("SELECT COALESCE(MAX(COD_VENDAITEM), 0) FROM VENDAITEM WHERE NOTA_FISCAL = ?"),
                      {sale})
            .toInt() +
        1;
    // An empty consumption line, filled when its product is chosen.
    SaleLines::TNewLine l;
    l.Sale = sale;
    l.Item = line;
    l.Qtde = 1;
    l.Tipovendaitem = QStringLiteral("PRODUTO");
    l.VlUnit = 0;
    l.VlBruto = rtl::Currency();
    l.Desconto = rtl::Currency();
    l.VlVendido = rtl::Currency();
    l.Columns = {{QStringLiteral("COD_CFOP"), cfop.isValid() ? cfop : QVariant(QMetaType(QMetaType::Int))},
                 {QStringLiteral("QTDE_PESSOAS"), 1},
                 {QStringLiteral("INICIO"), start}};
    for (const char* zero : {"COMISSAO", "PC_COMISSAO", "VL_COMISSAO_BONUS", "PC_COMISSAO_BONUS", "VL_ICMS_SUBST",
                             "VL_IPI", "VL_FRETE", "VL_ICMS", "VL_SEGURO", "VL_OUTRAS_DESP"})
        l.Columns.push_back({QLatin1String(zero), 0});
    SaleLines::StoreGivenLine(db, l);
    tx.Commit();
    return line;
}

// The amounts are computed here from the values given: 3 units at 12.50 give 37.50, and a discount
// of 2.50 leaves 35.00 sold. The discount is for the whole line, not for each unit.
void StoreConsumptionLine(TDatabase& db, int sale, int line, const TConsumption& c)
{
    const rtl::Currency bruto = rtl::Currency(c.Unit.ToDouble() * c.Qtde);
    SaleLines::TLineEdit e = LineByKey(sale, line);
    e.Servico = c.Servico;
    e.VlUnit = c.Unit.ToDouble();
    e.Qtde = c.Qtde;
    e.VlBruto = bruto;
    e.Desconto = c.Desconto;
    e.VlVendido = bruto - c.Desconto;
    e.Columns = {{QStringLiteral("COD_PRODUTO"), c.Product}, {QStringLiteral("INICIO"), c.Start}};
    // The cost the sales reports read for the profit: the product's cost when the line took it,
    // kept while the line keeps its product.
    const QVariantList stored = data::CachedRow(
        db,
        QStringLiteral("SELECT COD_PRODUTO, COALESCE(VL_CUSTO, 0) FROM VENDAITEM WHERE NOTA_FISCAL = ? AND "
                       "COD_VENDAITEM = ?"),
        {sale, line});
    // The stored cost survives only with the same product and a value above zero. A line that
    // changes product, or still has cost 0, takes the product's present cost.
    const bool keepsCost = !stored.isEmpty() && !stored.value(0).isNull() && stored.value(0).toInt() == c.Product &&
                           stored.value(1).toDouble() > 0;
    if (!keepsCost) {
        // No such product: no cost, as the product's cost read from no row.
        const QVariant cost =
            db.QueryValue(QStringLiteral("SELECT COALESCE(CUSTO, 0) FROM PRODUTOS WHERE COD_PRODUTO = ?"), {c.Product});
        if (cost.isValid() && !cost.isNull()) e.VlCusto = cost.toDouble();
        else e.Columns.push_back({QStringLiteral("VL_CUSTO"), QVariant(QMetaType(QMetaType::Double))});
    }
    SaleLines::WriteLineEdit(db, e);
}

// The removal goes through the same line write as an edit, as a flag on it, and not through a
// DELETE of its own.
void DeleteStayLine(TDatabase& db, int sale, int line)
{
    SaleLines::TLineEdit e = LineByKey(sale, line);
    e.Removed = true;
    SaleLines::WriteLineEdit(db, e);
}

} // namespace SaleDocumentSave
