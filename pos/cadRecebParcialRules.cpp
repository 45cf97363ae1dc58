/*
 * Computes and stores what the partial payment of a bill needs, with no window involved. Stored
 * sale lines become typed rows through FromLine, rows travel to and from grid text through Cells
 * and FromCells, and Split cuts a row in two while keeping its total. Amounts are rounded to cents
 * at each step, and the cents a rounded unit price cannot express are carried in Remainder.
 * UndoReceipt is the one function here that writes to the database, and it does so in a single
 * transaction.
 */
#include "pos/cadRecebParcialRules.h"

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleDocumentPos.h"
#include "sales/SaleDocumentTotals.h"

#include <cmath>

using rtl::Currency;

namespace cadRecebParcialRules {

namespace {

Currency PartTimes(Currency unit, double quantity) { return unit * Currency(quantity); }

// Derives the unit price back from Total, which is the figure that must hold. Total 10.00 for 3
// gives Unit 3.33 and Remainder 0.01; a quantity of 0 takes the total as unit price and avoids the
// division.
void PartRecompute(TRow& row)
{
    row.Unit = row.Qtde > 0 ? rtl::RoundCents(row.Total / Currency(row.Qtde)) : row.Total;
    row.Remainder = row.Total - rtl::RoundCents(PartTimes(row.Unit, row.Qtde));
}

QString PartMoney(Currency v) { return rtl::FormatFloat(QStringLiteral("########0.00"), v.ToDouble()); }

} // namespace

TRow FromLine(const QString& servico, double quantity, double vlUnit, double desconto, double lineQtde,
              const QString& unidade, int sale, int item, const QString& mark)
{
    TRow r;
    r.Servico = servico;
    r.Qtde = quantity;
    // The discount belongs to the whole stored line, so it is spread over lineQtde and not over
    // the quantity shown.
    const Currency net = lineQtde != 0 ? Currency(vlUnit) - Currency(desconto) / Currency(lineQtde) : Currency(vlUnit);
    r.Unit = rtl::RoundCents(net);
    // Total comes from the unrounded net price. VL_UNIT 10 with a discount of 1 on 3 units shows
    // Unit 9.67 and Total 29.00, and Remainder becomes -0.01 because 3 x 9.67 is 29.01.
    r.Total = rtl::RoundCents(PartTimes(net, quantity));
    r.Unidade = unidade;
    r.Sale = sale;
    r.Item = item;
    r.Mark = mark;
    r.Remainder = r.Total - rtl::RoundCents(PartTimes(r.Unit, quantity));
    return r;
}

// The order is the grid's column order and must match FromCells and the mark column the screen's
// drawing reads. Money is written without thousands separators so that FromCells can read it back.
QStringList Cells(const TRow& r)
{
    return {r.Servico,
            rtl::FloatToStr(r.Qtde),
            PartMoney(r.Unit),
            PartMoney(r.Total),
            r.Unidade,
            QString::number(r.Sale),
            QString::number(r.Item),
            r.Mark,
            r.Remainder == Currency() ? QString() : PartMoney(r.Remainder)};
}

// Short lists and unreadable numbers give empty text or 0 and no error. A row without a product
// text comes back blank, whatever its other cells hold.
TRow FromCells(const QStringList& c)
{
    TRow r;
    const auto cell = [&c](int i) { return i < c.size() ? c[i] : QString(); };
    r.Servico = cell(0);
    if (r.Servico.isEmpty()) return r;
    r.Qtde = rtl::StrToFloatDef(cell(1), 0);
    r.Unit = Currency(rtl::StrToFloatDef(cell(2), 0));
    r.Total = Currency(rtl::StrToFloatDef(cell(3), 0));
    r.Unidade = cell(4);
    r.Sale = cell(5).toInt();
    r.Item = cell(6).toInt();
    r.Mark = cell(7);
    r.Remainder = Currency(rtl::StrToFloatDef(cell(8), 0));
    return r;
}

bool AsksQuantity(const TRow& row)
{
    // Rows of 1 or of a fraction such as 2.5 are moved whole without a question.
    return row.Unidade.trimmed().toUpper() != QLatin1String("KG") && row.Qtde > 1 && row.Qtde == std::floor(row.Qtde);
}

// Can differ from Total by the remainder: 3 x 3.33 counts 9.99 on a line of 10.00.
Currency WholeAmount(const TRow& row) { return rtl::RoundCents(PartTimes(row.Unit, row.Qtde)); }

TSplit Split(const TRow& row, double moved)
{
    TSplit s;
    const double rest = row.Qtde - moved;
    const Currency a = rtl::RoundCents(PartTimes(row.Unit, rest));
    const Currency b = rtl::RoundCents(PartTimes(row.Unit, moved));
    const Currency r = row.Total - a - b;
    s.Rest = row;
    s.Rest.Qtde = rest;
    s.Rest.Total = a;
    s.Rest.Mark = QStringLiteral("A");
    PartRecompute(s.Rest);
    s.Moved = row;
    s.Moved.Qtde = moved;
    s.Moved.Total = rtl::RoundCents(PartTimes(row.Unit, moved) + r);
    s.Moved.Mark = QStringLiteral("N");
    PartRecompute(s.Moved);
    // The amount is the part's price before the left-over cents are added, 3.33 in that example.
    s.Amount = b;
    return s;
}

// One unit among 3 people gives 0.33. A very small quantity can round to 0, which the caller has
// to refuse.
double Share(double quantity, int people) { return people > 0 ? rtl::RoundDecimals(quantity / people, 2) : 0; }

Currency Division(Currency base, int people)
{
    return people > 1 ? rtl::RoundCents(base / Currency(people)) : Currency();
}

Currency WaiterFee(Currency total, double percent)
{
    return rtl::RoundCents(total * Currency(percent) / Currency(100));
}

std::optional<Currency> ParseAmount(const QString& text)
{
    QString t = text.trimmed();
    // Dots are thousands separators and are dropped, so "1.234,50" reads as 1234.5 and "12.50" as
    // 1250.
    t.remove(QLatin1Char('.'));
    double v = 0;
    if (t.isEmpty() || !rtl::TryStrToFloat(t, v)) return std::nullopt;
    return Currency(v);
}

TConfirm Decide(Currency value, Currency notaTotRestante)
{
    // Full needs the exact stored remainder; an amount above it is Partial. The test above zero
    // keeps 0 against a remainder of 0 from counting as a full payment.
    if (value == notaTotRestante && value > Currency()) return TConfirm::Full;
    if (value <= Currency()) return TConfirm::Zero;
    return TConfirm::Partial;
}

QList<cadVendaMercadoHandOver::TPaidLine> PaidLines(const QList<TRow>& paidRows)
{
    QList<cadVendaMercadoHandOver::TPaidLine> out;
    for (const TRow& r : paidRows) {
        if (r.Blank()) break;
        if (r.Mark == QLatin1String("X")) continue;
        out.append({r.Sale, r.Item, r.Qtde});
    }
    return out;
}

QString PaymentKind(double dinheiro, double cheque, double banco, double credito)
{
    if (dinheiro > 0) return QStringLiteral("DINHEIRO");
    if (cheque > 0) return QStringLiteral("CHEQUE");
    if (banco > 0) return QStringLiteral("DÉBITO");
    if (credito > 0) return QStringLiteral("CRÉDITO");
    return QStringLiteral("OUTROS");
}

namespace {

// A partly paid line appears on both sides: QTDE 3 with QTDE_PAGA 1 gives an unpaid row of 2 and a
// paid row of 1. FromLine still receives the full QTDE, so both carry the same net unit price.
QList<TRow> PartLinesOf(TDatabase& db, int sale, bool paid)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select SERVICO, QTDE, coalesce(QTDE_PAGA,0), VL_UNIT, coalesce(DESCONTO,0), UNIDADE, "
                             "NOTA_FISCAL, COD_VENDAITEM"));
    q.SQL.Add(QStringLiteral("from VENDAITEM where NOTA_FISCAL=:pVenda and coalesce(QTDECANCELADA,0)=0"));
    q.SQL.Add(paid ? QStringLiteral("and coalesce(QTDE_PAGA,0)>0") : QStringLiteral("and coalesce(QTDE_PAGA,0)<QTDE"));
    q.SQL.Add(QStringLiteral("order by COD_VENDAITEM"));
    q.ParamByName(QStringLiteral("pVenda")).SetAsInteger(sale);
    q.Open();
    QList<TRow> rows;
    for (; !q.Eof(); q.Next()) {
        const double qtde = q.Fields(1)->AsFloat();
        const double pago = q.Fields(2)->AsFloat();
        // Rounding to three decimals removes the floating-point residue of the subtraction, which
        // would make a whole quantity look fractional to AsksQuantity.
        rows << FromLine(q.Fields(0)->AsString(), paid ? pago : rtl::RoundDecimals(qtde - pago, 3),
                         q.Fields(3)->AsFloat(), q.Fields(4)->AsFloat(), qtde, q.Fields(5)->AsString(),
                         q.Fields(6)->AsInteger(), q.Fields(7)->AsInteger(), paid ? QStringLiteral("X") : QString());
    }
    return rows;
}

} // namespace

QList<TRow> UnpaidRows(TDatabase& db, int sale) { return PartLinesOf(db, sale, false); }
QList<TRow> PaidRows(TDatabase& db, int sale) { return PartLinesOf(db, sale, true); }

// Lists RECEBER rows, not receipts: two rows with one RECTO_CODIGO show separately, and undoing
// either removes both.
QList<TReceipt> Receipts(TDatabase& db, int sale)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral(
        "select REC_CODIGO, RECTO_CODIGO, NOTA_FISCAL, VL_PARCELA, QUEMPAGOU, coalesce(VL_REC_DINHEIRO,0),"));
    q.SQL.Add(QStringLiteral("coalesce(VL_REC_CHEQUE,0), coalesce(VL_REC_BANCO,0), coalesce(VL_CARTAO_CREDITO,0)"));
    q.SQL.Add(QStringLiteral("from RECEBER where NOTA_FISCAL=:pVenda order by REC_CODIGO"));
    q.ParamByName(QStringLiteral("pVenda")).SetAsInteger(sale);
    q.Open();
    QList<TReceipt> out;
    for (; !q.Eof(); q.Next()) {
        TReceipt r;
        r.RecCodigo = q.Fields(0)->AsInteger();
        r.RectoCodigo = q.Fields(1)->AsInteger();
        r.Sale = q.Fields(2)->AsInteger();
        r.Value = Currency(q.Fields(3)->AsFloat());
        r.Payer = q.Fields(4)->AsString();
        r.Kind =
            PaymentKind(q.Fields(5)->AsFloat(), q.Fields(6)->AsFloat(), q.Fields(7)->AsFloat(), q.Fields(8)->AsFloat());
        out << r;
    }
    return out;
}

TUndo UndoReceipt(TDatabase& db, int sale, int rectoCodigo, int user, int authoriser)
{
    // Without a receipt number the rows of other payments would go too.
    if (rectoCodigo <= 0) throw rtl::Exception(QStringLiteral("Recebimento sem número: nada foi desfeito."));
    TTransactionGuard guard(&db, QStringLiteral("PDV: desfazer recebimento parcial"));
    TUndo out;
    QList<int> rows;
    {
        TQuery q(&db);
        q.SQL.Add(QStringLiteral("select REC_CODIGO, VL_PARCELA from RECEBER where RECTO_CODIGO=:pRecto"));
        q.ParamByName(QStringLiteral("pRecto")).SetAsInteger(rectoCodigo);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            rows << q.Fields(0)->AsInteger();
            out.Amount += Currency(q.Fields(1)->AsFloat());
        }
    }
    // Nothing has been written yet at this point. The rows and their sum are collected first
    // because the deletions below remove the source of both.
    if (rows.isEmpty()) throw rtl::Exception(QStringLiteral("Recebimento não encontrado."));
    SaleDocumentSave::ClearPaidQuantities(db, rectoCodigo);
    for (int rec : rows) MoneyRows::DeleteDroppedInstalment(db, MoneyRows::TTable::Receber, rec);
    MoneyRows::DeleteSettlementMovements(db, rectoCodigo);
    // The lock keeps the VENDA row from other writers until the transaction ends, so the paid
    // total read next is still current when the new one is stored.
    const Currency liquido(
        db.QueryValue(QStringLiteral("select coalesce(TOTAL_LIQUIDO,0) from VENDA where NOTA_FISCAL=? with lock"),
                      {sale})
            .toDouble());
    const Currency before(
        db.QueryValue(QStringLiteral("select coalesce(NOTA_TOT_REC_PARCIAL,0) from VENDA where NOTA_FISCAL=?"), {sale})
            .toDouble());
    // With a net total of 100, 60 paid so far and a receipt of 20, Paid becomes 40 and Remaining
    // 60.
    out.Paid = before - out.Amount;
    out.Remaining = liquido - out.Paid;
    SaleDocument::StoreTotals(db, sale,
                              SaleDocument::TTotalsWrite()
                                  .Set(SaleDocument::TTotal::NotaTotRecParcial, out.Paid)
                                  .Set(SaleDocument::TTotal::NotaTotRestante, out.Remaining));
    // The log row is part of the same transaction, so it exists only if the undo does. Without an
    // authoriser the user is logged as the one who authorised.
    db.ExecSQL(
        QStringLiteral(
            "insert into CAD_LOG (USUARIO_CODIGO, LOG_TIPO, LOG_DATA, LOG_DESCRICAO, LOG_VALOR, LOG_MOEDA, LOG_NF) "
            "values (?, ?, current_timestamp, ?, ?, ?, ?)"),
        {user, QStringLiteral("DESFAZER RECEBIMENTO PARCIAL"),
         QStringLiteral("RECIBO %1 - USUARIO %2 - AUTORIZOU %3")
             .arg(rectoCodigo)
             .arg(user)
             .arg(authoriser > 0 ? authoriser : user),
         out.Amount.ToDouble(), QStringLiteral("R$"), sale});
    guard.Commit();
    return out;
}

} // namespace cadRecebParcialRules
