#include "services/stays/SaleDocumentRentalExchange.h"

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "services/stays/SaleDocumentRental.h"
#include "services/stays/SaleDocumentStayCharges.h"

namespace SaleDocumentSave {

namespace {

// The item, or the item and every item of its combination: the condition and its parameters.
struct TTarget {
    QString Where;
    QVariantList Params;
};
TTarget Target(const TRentalItemKey& k, int code, bool withCode)
{
    if (withCode && code != 0)
        return {QStringLiteral("((NOTA_FISCAL = ? AND COD_VENDAITEM = ?) OR VENDAITEM_CODCOMBINADA = ?)"),
                {k.Sale, k.Item, code}};
    return {QStringLiteral("(NOTA_FISCAL = ? AND COD_VENDAITEM = ?)"), {k.Sale, k.Item}};
}

// `sets` is a fixed text of this unit; the values are parameters.
void Change(TDatabase& db, const char* sets, const TTarget& t, const QVariantList& values = {})
{
    db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET ") + QLatin1String(sets) + QStringLiteral(" WHERE ") + t.Where,
               values + t.Params);
}

void ReopenWhenClosed(TDatabase& db, int sale)
{
    if (data::CachedValue(db, QStringLiteral("SELECT BO_ORCAMENTO FROM VENDA WHERE NOTA_FISCAL = ?"), {sale})
            .toString() == QLatin1String("N"))
        ReopenRental(db, sale);
}

int CodeOf(TDatabase& db, const TRentalItemKey& k)
{
    return data::CachedValue(db,
                             QStringLiteral("SELECT COALESCE(VENDAITEM_CODCOMBINADA, 0) FROM VENDAITEM WHERE "
                                            "NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
                             {k.Sale, k.Item})
        .toInt();
}

} // namespace

int NextCombinationCode(TDatabase& db) { return int(db.GenId(QStringLiteral("GEN_CODCOMBINADA_ID"))); }

int OrderExchange(TDatabase& db, const TRentalItemKey& k)
{
    TTransactionGuard guard(&db, QStringLiteral("troca da locação %1/%2").arg(k.Sale).arg(k.Item));
    int code = CodeOf(db, k);
    if (code == 0) {
        code = NextCombinationCode(db);
        Change(db, "VENDAITEM_CODCOMBINADA = ?, TROCA = 'S'", Target(k, 0, false), {code});
    }
    guard.Commit();
    return code;
}

void UndoExchange(TDatabase& db, const TUndoExchange& u)
{
    const TRentalItemKey& k = u.Key;
    TTransactionGuard guard(&db, QStringLiteral("desfazer troca/retirada %1/%2").arg(k.Sale).arg(k.Item));
    const QVariantList row = data::CachedRow(
        db,
        QStringLiteral("SELECT COALESCE(VENDAITEM_CODCOMBINADA, 0), VENDAITEM_ANTESVAZIA FROM VENDAITEM WHERE "
                       "NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
        {k.Sale, k.Item});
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
        if (!other.isEmpty()) {
            Change(db, "VENDAITEM_CODCOMBINADA = ?", Target(k, 0, false), {other.value(0)});
            code = other.value(0).toInt();
        }
        const QVariantList first = data::CachedRow(
            db,
            QStringLiteral("SELECT FIRST 1 FIM FROM VENDAITEM WHERE NOTA_FISCAL = ? AND VENDAITEM_CODCOMBINADA = ? "
                           "AND COD_VENDAITEM <> ? ORDER BY COD_VENDAITEM"),
            {k.Sale, code, k.Item});
        partners = !first.isEmpty() && !first.value(0).isNull();
        Change(db, "VENDAITEM_RETIROU1 = NULL",
               code != 0 ? TTarget{QStringLiteral("VENDAITEM_CODCOMBINADA = ?"), {code}} : sale);
        // An item without an agreed value keeps its price rather than losing it.
        Change(db,
               "VL_UNIT = COALESCE(VENDAITEM_VLANTERIOR, VL_UNIT), VL_BRUTO = COALESCE(VENDAITEM_VLANTERIOR, "
               "VL_BRUTO), VL_VENDIDO = COALESCE(VENDAITEM_VLANTERIOR, VL_VENDIDO)",
               sale);
        StoreStayTotals(db, k.Sale, false);
    } else {
        if (row.value(1).toString() == QLatin1String("S")) {
            const rtl::Currency vazia(
                data::CachedValue(db, QStringLiteral("SELECT FIRST 1 COALESCE(CACAMBA_VAZIA, 0) FROM EMPRESA"))
                    .toDouble());
            Change(db,
                   "VENDAITEM_DIASLOCACAO = 7, VENDAITEM_VAZIA = 'S', VENDAITEM_VLANTERIOR = ?, VL_UNIT = ?, "
                   "VL_BRUTO = ?, VL_VENDIDO = ?",
                   sale, {vazia.ToDouble(), vazia.ToDouble(), vazia.ToDouble(), vazia.ToDouble()});
            StoreStayTotals(db, k.Sale, false);
        }
        Change(db, "VENDAITEM_RETIROU1 = NULL", sale);
    }
    ReopenWhenClosed(db, k.Sale);
    Change(db, "USUARIO_CANCELOU = ?, USUARIO_CANCELOU_HORA = ?, FIM = NULL", Target(k, 0, false), {u.User, u.Now});
    Change(db, "DIARIASCOBRADAS = NULL, HORA_PASSOURETIRAR = NULL", Target(k, code, true));
    Change(db,
           "VENDAITEM_TIPO_RETIRADA = 'ENT', COD_FUNCIONARIO2 = NULL, VENDAITEM_TROCOU = NULL, TROCA = NULL, FIM = "
           "NULL",
           Target(k, code, partners));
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
            db.ExecSQL(QStringLiteral("UPDATE VENDA SET EXCLUIDO = 'S', USUARIO_CANCELOU = ?, USUARIO_AUTORIZOU = ?, "
                                      "NOTA_DTEXCLUSAO = ? WHERE NOTA_FISCAL = ?"),
                       {u.User, u.User, u.Now, excluded});
    }
    guard.Commit();
}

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
            db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET VENDAITEM_DT_RETIRADA = NULL WHERE NOTA_FISCAL = ? AND "
                                      "VENDAITEM_CODCOMBINADA = ? AND COD_VENDAITEM <> ?"),
                       {k.Sale, code, k.Item});
    }
    Change(db, "VENDAITEM_DT_RETIRADA = NULL", Target(k, 0, false));
    ReopenWhenClosed(db, k.Sale);
    guard.Commit();
}

void BackToRentalPeriod(TDatabase& db, const TRentalItemKey& k)
{
    TTransactionGuard guard(&db, QStringLiteral("voltar ao prazo %1/%2").arg(k.Sale).arg(k.Item));
    Change(db, "VENDAITEM_TROCOU = NULL", Target(k, 0, false));
    guard.Commit();
}

void PutOnPlan(TDatabase& db, const TRentalItemKey& k, rtl::Currency price)
{
    TTransactionGuard guard(&db, QStringLiteral("mensalidade %1/%2").arg(k.Sale).arg(k.Item));
    if (price > rtl::Currency(0)) {
        const double v = price.ToDouble();
        Change(db, "MENSALISTA = 'S', VENDAITEM_VLANTERIOR = ?, VL_UNIT = ?, VL_BRUTO = ?, VL_VENDIDO = ?",
               Target(k, 0, false), {v, v, v, v});
    } else Change(db, "MENSALISTA = 'S'", Target(k, 0, false));
    guard.Commit();
}

void TakeOffPlan(TDatabase& db, const TRentalItemKey& k, rtl::Currency price)
{
    TTransactionGuard guard(&db, QStringLiteral("fim da mensalidade %1/%2").arg(k.Sale).arg(k.Item));
    if (price > rtl::Currency(0)) {
        const double v = price.ToDouble();
        Change(db, "MENSALISTA = NULL, VL_UNIT = ?, VL_BRUTO = ?, VL_VENDIDO = ?", Target(k, 0, false), {v, v, v});
    } else Change(db, "MENSALISTA = NULL", Target(k, 0, false));
    guard.Commit();
}

int CombineRentals(TDatabase& db, const std::vector<TRentalItemKey>& items)
{
    TTransactionGuard guard(&db, QStringLiteral("locações combinadas"));
    const int code = NextCombinationCode(db);
    for (const TRentalItemKey& k : items) {
        Change(db, "VENDAITEM_CODCOMBINADA = ?, VENDAITEM_COMBINADA = 'COMB'", Target(k, 0, false), {code});
        MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Sale, k.Sale},
                          MoneyRows::TColumns().Set("VENDAITEM_CODCOMBINADA", code));
    }
    guard.Commit();
    return code;
}

} // namespace SaleDocumentSave
