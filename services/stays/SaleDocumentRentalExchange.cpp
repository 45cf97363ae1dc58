/*
 * Takes rental items through exchanges, combinations and the monthly plan, and back again. Each
 * operation that edits items opens its own TTransactionGuard and commits as its last step. A
 * Target picks the lines, one item or its whole combination, and Change or ChangePrice writes them
 * through RentalLineEdits. Items of a combination share VENDAITEM_CODCOMBINADA, where 0 or null
 * stands for no combination. The two undo operations also reopen a closed sale.
 */
#include "services/stays/SaleDocumentRentalExchange.h"

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "sales/SaleDocumentMarks.h"
#include "services/stays/RentalLineEdits.h"
#include "services/stays/SaleDocumentRental.h"
#include "services/stays/SaleDocumentStayCharges.h"

namespace SaleDocumentSave {

namespace {

namespace Lines = RentalLineEdits;

// The item, or the item and every item of its combination: the condition and its parameters.
struct TTarget {
    // The parameters must stand in the order of the placeholders in Where.
    QString Where;
    QVariantList Params;
};
// Code 0 falls back to the single line even when withCode is true. With code 7 the target is the
// item plus the lines of combination 7; with code 0 it is the item alone.
TTarget Target(const TRentalItemKey& k, int code, bool withCode)
{
    if (withCode && code != 0) return {Lines::LineAndCombination(), {k.Sale, k.Item, code}};
    return {Lines::OneLine(), {k.Sale, k.Item}};
}

QVariant Null() { return QVariant(); }

// The columns written on each line the target chooses.
void Change(TDatabase& db, const TTarget& t, const SaleLines::TColumns& columns)
{
    Lines::Set(db, t.Where, t.Params, columns);
}

// The items' agreed amount as their unit, gross and sold values (VL_UNIT as stored, the money to
// the ten-thousandth), with `columns`.
void ChangePrice(TDatabase& db, const TTarget& t, rtl::Currency value, const SaleLines::TColumns& columns)
{
    // The quantity plays no part: each chosen line gets the full value as unit, gross and sold
    // amount, so 90.00 on two lines is 90.00 on each.
    SaleLines::TLineEdit e;
    e.Columns = columns;
    e.VlUnit = value.ToDouble();
    e.VlBruto = value;
    e.VlVendido = value;
    Lines::Write(db, Lines::Choose(db, t.Where, t.Params), e);
}

// Only a sale marked 'N' is written; one that is already open is left untouched.
void ReopenWhenClosed(TDatabase& db, int sale)
{
    if (data::CachedValue(db, QStringLiteral("SELECT BO_ORCAMENTO FROM VENDA WHERE NOTA_FISCAL = ?"), {sale})
            .toString() == QLatin1String("N"))
        ReopenRental(db, sale);
}

// A null code reads as 0, so callers test for one value only.
int CodeOf(TDatabase& db, const TRentalItemKey& k)
{
    return data::CachedValue(db,
                             QStringLiteral("SELECT COALESCE(VENDAITEM_CODCOMBINADA, 0) FROM VENDAITEM WHERE "
                                            "NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
                             {k.Sale, k.Item})
        .toInt();
}

} // namespace

// Drawn from a generator, which a rollback does not turn back: codes may have gaps but are not
// handed out twice.
int NextCombinationCode(TDatabase& db) { return int(db.GenId(QStringLiteral("GEN_CODCOMBINADA_ID"))); }

// Repeatable: an item that already has a code keeps it and gets it back with nothing written.
// Otherwise a new code is drawn and stored on this item alone, together with the exchange mark.
int OrderExchange(TDatabase& db, const TRentalItemKey& k)
{
    TTransactionGuard guard(&db, QStringLiteral("troca da locação %1/%2").arg(k.Sale).arg(k.Item));
    int code = CodeOf(db, k);
    if (code == 0) {
        code = NextCombinationCode(db);
        Change(db, Target(k, 0, false),
               {{QStringLiteral("VENDAITEM_CODCOMBINADA"), code}, {QStringLiteral("TROCA"), QStringLiteral("S")}});
    }
    guard.Commit();
    return code;
}

// Works in a fixed order: find the code and the partners' state, restore prices and totals, reopen
// the sale, clear the marks, then release the replacement. The early reads matter because later
// steps clear the very columns they look at, FIM above all.
void UndoExchange(TDatabase& db, const TUndoExchange& u)
{
    const TRentalItemKey& k = u.Key;
    TTransactionGuard guard(&db, QStringLiteral("desfazer troca/retirada %1/%2").arg(k.Sale).arg(k.Item));
    const QVariantList row = data::CachedRow(
        db,
        QStringLiteral("SELECT COALESCE(VENDAITEM_CODCOMBINADA, 0), VENDAITEM_ANTESVAZIA FROM VENDAITEM WHERE "
                       "NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
        {k.Sale, k.Item});
    // Without the item there is nothing to undo; the transaction is closed and the call ends
    // quietly.
    if (row.isEmpty()) {
        guard.Commit();
        return;
    }
    int code = row.value(0).toInt();
    const TTarget sale{QStringLiteral("NOTA_FISCAL = ?"), {k.Sale}};
    bool partners = true; // the items of the code are undone with the row
    if (u.Comb) {
        // The pair's code back from the other item of the sale.
        const QVariantList other = data::CachedRow(
            db,
            QStringLiteral("SELECT FIRST 1 VENDAITEM_CODCOMBINADA FROM VENDAITEM WHERE NOTA_FISCAL = ? AND "
                           "COD_VENDAITEM <> ? ORDER BY COD_VENDAITEM"),
            {k.Sale, k.Item});
        // The code found on the sale's first other line is copied to this item and used from here
        // on, replacing the one read above. If that line has no code, code becomes 0 and the later
        // steps work without a combination.
        if (!other.isEmpty()) {
            Change(db, Target(k, 0, false), {{QStringLiteral("VENDAITEM_CODCOMBINADA"), other.value(0)}});
            code = other.value(0).toInt();
        }
        const QVariantList first = data::CachedRow(
            db,
            QStringLiteral("SELECT FIRST 1 FIM FROM VENDAITEM WHERE NOTA_FISCAL = ? AND VENDAITEM_CODCOMBINADA = ? "
                           "AND COD_VENDAITEM <> ? ORDER BY COD_VENDAITEM"),
            {k.Sale, code, k.Item});
        // The partners are undone with the item only if the first of them has an end date. This
        // has to be read before FIM is cleared further down.
        partners = !first.isEmpty() && !first.value(0).isNull();
        // With a code, the mark is cleared on every line carrying it, whichever sale the line is
        // in; without one, on the lines of this sale.
        Change(db, code != 0 ? TTarget{QStringLiteral("VENDAITEM_CODCOMBINADA = ?"), {code}} : sale,
               {{QStringLiteral("VENDAITEM_RETIROU1"), Null()}});
        // An item without an agreed value keeps its price rather than losing it.
        for (const Lines::TChosen& l :
             Lines::Choose(db, sale.Where, sale.Params, QStringLiteral("VENDAITEM_VLANTERIOR"))) {
            // The check comes before the conversion, as a null would otherwise turn into 0 and
            // wipe the price. An agreed 180.00 becomes unit, gross and sold value alike.
            if (l.Values.value(0).isNull()) continue;
            const rtl::Currency agreed(l.Values.value(0).toDouble());
            SaleLines::TLineEdit e;
            e.VlUnit = l.Values.value(0).toDouble();
            e.VlBruto = agreed;
            e.VlVendido = agreed;
            Lines::Write(db, l, e);
        }
        // After the loop, so that the totals see the restored prices.
        StoreStayTotals(db, k.Sale, false);
    } else {
        // An item flagged 'S' in VENDAITEM_ANTESVAZIA puts the whole sale back on the company's
        // CACAMBA_VAZIA price with 7 days. VENDAITEM_VLANTERIOR gets the same amount, so the
        // agreed value matches the price.
        if (row.value(1).toString() == QLatin1String("S")) {
            const rtl::Currency vazia(
                data::CachedValue(db, QStringLiteral("SELECT FIRST 1 COALESCE(CACAMBA_VAZIA, 0) FROM EMPRESA"))
                    .toDouble());
            ChangePrice(db, sale, vazia,
                        {{QStringLiteral("VENDAITEM_DIASLOCACAO"), 7},
                         {QStringLiteral("VENDAITEM_VAZIA"), QStringLiteral("S")},
                         {QStringLiteral("VENDAITEM_VLANTERIOR"), vazia.ToDouble()}});
            StoreStayTotals(db, k.Sale, false);
        }
        Change(db, sale, {{QStringLiteral("VENDAITEM_RETIROU1"), Null()}});
    }
    ReopenWhenClosed(db, k.Sale);
    // The user and time of the undo are recorded on this item alone, not on its partners.
    Change(db, Target(k, 0, false),
           {{QStringLiteral("USUARIO_CANCELOU"), u.User},
            {QStringLiteral("USUARIO_CANCELOU_HORA"), u.Now},
            {QStringLiteral("FIM"), Null()}});
    // Cleared on the whole combination whatever state the partners are in, unlike the next write,
    // which reaches them only when partners is true.
    Change(db, Target(k, code, true),
           {{QStringLiteral("DIARIASCOBRADAS"), Null()}, {QStringLiteral("HORA_PASSOURETIRAR"), Null()}});
    Change(db, Target(k, code, partners),
           {{QStringLiteral("VENDAITEM_TIPO_RETIRADA"), QStringLiteral("ENT")},
            {QStringLiteral("COD_FUNCIONARIO2"), Null()},
            {QStringLiteral("VENDAITEM_TROCOU"), Null()},
            {QStringLiteral("TROCA"), Null()},
            {QStringLiteral("FIM"), Null()}});
    // The replacement is the line whose VENDAITEM_REF columns point back to this item. An item
    // without a code skips this whole step.
    if (code != 0) {
        // The replacement: its container free again and its sale excluded.
        const QVariantList repl = data::CachedRow(
            db,
            QStringLiteral("SELECT FIRST 1 NOTA_FISCAL, COD_PRODUTO FROM VENDAITEM WHERE VENDAITEM_REF_NOTAFISCAL = ? "
                           "AND VENDAITEM_REF_COD_VENDAITEM = ? ORDER BY NOTA_FISCAL, COD_VENDAITEM"),
            {k.Sale, k.Item});
        if (!repl.isEmpty() && !repl.value(1).isNull())
            db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'N' WHERE COD_PRODUTO = ?"),
                       {repl.value(1)});
        // For a positive code the sale is looked up by VENDAITEM_REF_COMBINADA: the
        // lowest-numbered other sale not yet excluded. A null EXCLUIDO counts as not excluded. If
        // nothing is found the value stays null and no sale is marked.
        QVariant excluded;
        if (code < 1) excluded = repl.value(0);
        else
            excluded = data::CachedValue(
                db,
                QStringLiteral("SELECT FIRST 1 I.NOTA_FISCAL FROM VENDAITEM I JOIN VENDA V ON V.NOTA_FISCAL = "
                               "I.NOTA_FISCAL WHERE I.VENDAITEM_REF_COMBINADA = ? AND I.NOTA_FISCAL <> ? AND "
                               "COALESCE(V.EXCLUIDO, '') <> 'S' ORDER BY I.NOTA_FISCAL, I.COD_VENDAITEM"),
                {code, k.Sale});
        // Never the rental's own sale.
        if (!excluded.isNull() && excluded.toInt() != k.Sale)
            SaleDocumentMarks::MarkRentalExcluded(db, excluded.toInt(), u.User, u.User, u.Now);
    }
    guard.Commit();
}

// Clears the pick-up date of the item, and with comb also that of its partners within the same
// sale, then reopens the sale if it was closed.
void UndoExchangeConfirmation(TDatabase& db, const TRentalItemKey& k, bool comb)
{
    TTransactionGuard guard(&db, QStringLiteral("desfazer confirmação %1/%2").arg(k.Sale).arg(k.Item));
    const int code = CodeOf(db, k);
    if (comb && code != 0) {
        // The partners are cleared too unless the first one ended at another moment.
        const int apart =
            data::CachedValue(db,
                              QStringLiteral("SELECT FIRST 1 CASE WHEN P.FIM IS NOT NULL AND (I.FIM IS NULL OR P.FIM "
                                             "<> I.FIM) THEN 1 ELSE 0 END FROM VENDAITEM I JOIN VENDAITEM P ON "
                                             "P.NOTA_FISCAL = I.NOTA_FISCAL AND P.VENDAITEM_CODCOMBINADA = "
                                             "I.VENDAITEM_CODCOMBINADA AND P.COD_VENDAITEM <> I.COD_VENDAITEM WHERE "
                                             "I.NOTA_FISCAL = ? AND I.COD_VENDAITEM = ? ORDER BY P.COD_VENDAITEM"),
                              {k.Sale, k.Item})
                .toInt();
        if (apart == 0)
            Change(db,
                   {QStringLiteral("NOTA_FISCAL = ? AND VENDAITEM_CODCOMBINADA = ? AND COD_VENDAITEM <> ?"),
                    {k.Sale, code, k.Item}},
                   {{QStringLiteral("VENDAITEM_DT_RETIRADA"), Null()}});
    }
    Change(db, Target(k, 0, false), {{QStringLiteral("VENDAITEM_DT_RETIRADA"), Null()}});
    ReopenWhenClosed(db, k.Sale);
    guard.Commit();
}

void BackToRentalPeriod(TDatabase& db, const TRentalItemKey& k)
{
    TTransactionGuard guard(&db, QStringLiteral("voltar ao prazo %1/%2").arg(k.Sale).arg(k.Item));
    Change(db, Target(k, 0, false), {{QStringLiteral("VENDAITEM_TROCOU"), Null()}});
    guard.Commit();
}

// A price above zero also becomes the line's amounts and its VENDAITEM_VLANTERIOR, the value from
// which UndoExchange later restores prices. With zero or less only the plan mark is set and the
// amounts stay.
void PutOnPlan(TDatabase& db, const TRentalItemKey& k, rtl::Currency price)
{
    TTransactionGuard guard(&db, QStringLiteral("mensalidade %1/%2").arg(k.Sale).arg(k.Item));
    if (price > rtl::Currency(0))
        ChangePrice(db, Target(k, 0, false), price,
                    {{QStringLiteral("MENSALISTA"), QStringLiteral("S")},
                     {QStringLiteral("VENDAITEM_VLANTERIOR"), price.ToDouble()}});
    else Change(db, Target(k, 0, false), {{QStringLiteral("MENSALISTA"), QStringLiteral("S")}});
    guard.Commit();
}

// The reverse of PutOnPlan, with the same rule for the price: zero or less removes the mark and
// keeps the amounts. VENDAITEM_VLANTERIOR is not written here.
void TakeOffPlan(TDatabase& db, const TRentalItemKey& k, rtl::Currency price)
{
    TTransactionGuard guard(&db, QStringLiteral("fim da mensalidade %1/%2").arg(k.Sale).arg(k.Item));
    if (price > rtl::Currency(0)) ChangePrice(db, Target(k, 0, false), price, {{QStringLiteral("MENSALISTA"), Null()}});
    else Change(db, Target(k, 0, false), {{QStringLiteral("MENSALISTA"), Null()}});
    guard.Commit();
}

// One code is drawn before the loop and shared by all the items, replacing a code an item may
// already have. The items may belong to different sales.
int CombineRentals(TDatabase& db, const std::vector<TRentalItemKey>& items)
{
    TTransactionGuard guard(&db, QStringLiteral("locações combinadas"));
    const int code = NextCombinationCode(db);
    for (const TRentalItemKey& k : items) {
        Change(db, Target(k, 0, false),
               {{QStringLiteral("VENDAITEM_CODCOMBINADA"), code},
                {QStringLiteral("VENDAITEM_COMBINADA"), QStringLiteral("COMB")}});
        // Receivables are linked by sale and not by item, so the code goes on the sale's
        // receivables; two items of one sale just write the same code twice.
        MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Sale, k.Sale},
                          MoneyRows::TColumns().Set("VENDAITEM_CODCOMBINADA", code));
    }
    guard.Commit();
    return code;
}

} // namespace SaleDocumentSave
