/*
 * Writes a stay's room lines in VENDAITEM and the occupancy flag kept on a room's PRODUTOS row.
 * Lines are found by sale and COD_VENDAITEM, rooms by PROD_APTO. Where several statements belong
 * together they share one guard that ends in Commit. MoveRoomLine changes the flags along with the
 * line; the other line edits leave them alone, and SetRoomOccupied sets one by itself.
 */
#include "sales/SaleDocumentHotel.h"

#include "platform/data/DBTables.h"
#include "sales/SaleDocumentStayCharges.h"

#include <QString>

namespace SaleDocumentSave {

void MoveRoomLine(TDatabase& db, const TRoomMove& m)
{
    TTransactionGuard tx(&db, QStringLiteral("troca de apartamento"));
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET COD_PRODUTO = ? WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
               {m.ToProduct, m.Sale, m.Line});
    // The number is padded to three digits: room 7 gives "APTO 007", while 1204 stays "APTO 1204".
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET SERVICO = ? WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
               {QStringLiteral("APTO %1").arg(m.ToRoom, 3, 10, QLatin1Char('0')), m.Sale, m.Line});
    // Freed first, then occupied: if both rooms are the same the flag ends as 'S', where the
    // reverse order would leave it 'N'.
    db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'N' WHERE PROD_APTO = ?"), {m.FromRoom});
    db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'S' WHERE PROD_APTO = ?"), {m.ToRoom});
    tx.Commit();
}


namespace {

QString HotelServico(int room) { return QStringLiteral("APTO %1").arg(room, 3, 10, QLatin1Char('0')); }

} // namespace

void EndRoomLine(TDatabase& db, int sale, int line, const QDateTime& end)
{
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET FIM = ? WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
               {end, sale, line});
}

int AppendRoomLine(TDatabase& db, int sale, const TRoomCharge& c)
{
    TTransactionGuard tx(&db, QStringLiteral("nova diária"));
    const int line =
        db.QueryValue(QStringLiteral("SELECT COALESCE(MAX(COD_VENDAITEM), 0) FROM VENDAITEM WHERE NOTA_FISCAL = ?"),
                      {sale})
            .toInt() +
        1;
    // The quantity is 1 and the discount 0, so unit price, gross and sold value are the same
    // figure.
    const double rate = c.Rate.ToDouble();
    db.ExecSQL(QStringLiteral("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, TIPOVENDAITEM, QTDE, DESCONTO, "
                              "INICIO, VL_UNIT, VL_BRUTO, VL_VENDIDO, COD_CFOP, QTDE_PESSOAS, COD_PRODUTO, SERVICO, "
                              "VL_IPI, VL_ICMS, VL_ICMS_SUBST, VL_FRETE, VL_SEGURO, VL_OUTRAS_DESP) VALUES (?, ?, "
                              "'PRODUTO', 1, 0, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0)"),
               {sale, line, c.Start, rate, rate, rate, c.Cfop, c.Guests, c.Product, HotelServico(c.Room)});
    tx.Commit();
    return line;
}

void CorrectRoomLine(TDatabase& db, int sale, int line, int product, int room, std::optional<int> guests,
                     std::optional<rtl::Currency> rate)
{
    TTransactionGuard tx(&db, QStringLiteral("correção da diária"));
    // A value not given is bound as a typed null, and COALESCE then keeps the stored one. A new
    // rate moves VL_UNIT alone; RecomputeRoomLine derives the gross from it.
    if (guests || rate)
        db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET QTDE_PESSOAS = COALESCE(?, QTDE_PESSOAS), VL_UNIT = "
                                  "COALESCE(?, VL_UNIT) WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
                   {guests ? QVariant(*guests) : QVariant(QMetaType(QMetaType::Int)),
                    rate ? QVariant(rate->ToDouble()) : QVariant(QMetaType(QMetaType::Double)), sale, line});
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET COD_PRODUTO = ?, SERVICO = ? WHERE NOTA_FISCAL = ? AND "
                              "COD_VENDAITEM = ?"),
               {product, HotelServico(room), sale, line});
    tx.Commit();
}

void SetRoomOccupied(TDatabase& db, int room, bool occupied)
{
    db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = ? WHERE PROD_APTO = ?"),
               {occupied ? QStringLiteral("S") : QStringLiteral("N"), room});
}

void RecomputeRoomLine(TDatabase& db, int sale, int line, std::optional<rtl::Currency> discountPerDay)
{
    TTransactionGuard tx(&db, QStringLiteral("recálculo da diária"));
    const QVariant unit = db.QueryValue(
        QStringLiteral("SELECT COALESCE(VL_UNIT, 0) FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
        {sale, line});
    const QVariant qtde = db.QueryValue(
        QStringLiteral("SELECT COALESCE(QTDE, 0) FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
        {sale, line});
    // COALESCE already turns a null price into 0, so an invalid value here means the line does not
    // exist and nothing is stored.
    if (!unit.isValid()) return;
    const double q = qtde.toDouble();
    // A unit of 150 over 3 days with 10 off per day gives a gross of 450 and a discount of 30.
    const rtl::Currency bruto = rtl::Currency(unit.toDouble() * q);
    TStayLineAmounts a;
    a.VlBruto = bruto;
    if (discountPerDay) a.Desconto = rtl::Currency(discountPerDay->ToDouble() * q);
    a.NetFromGross = true;
    StoreStayLine(db, sale, line, a);
    tx.Commit();
}

} // namespace SaleDocumentSave
