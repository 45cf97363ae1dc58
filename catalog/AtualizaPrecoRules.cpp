/*
 * Changes the cost or sale price of many products by a percentage and works out the cost of
 * produced items from their components. The typed percentage first becomes a factor through
 * AjusteFator, which AtualizaPreco then applies in SQL. For produced items, the list comes from
 * ProdutosRecalcular, and the cost of each code can be computed, saved and shown with the three
 * functions after it.
 */
#include "catalog/AtualizaPrecoRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

namespace AtualizaPrecoRules {

double AjusteFator(double percent)
{
    // Through the exact four-decimal amount, so that 12,34 % is 0,1234 and not a binary neighbour.
    const rtl::Currency pct(percent);
    const int64_t raw = pct.Raw(); // percent x 10^4; the factor keeps 4 decimals: raw / 100 halves to even
    // 12.345 % has raw 123450, so q is 1234 and r is 50: a tie on an even q, giving 0.1234. 12.355
    // % ties on 1235 and goes up to 0.1236. Negative remainders are first moved into 0..99 so the
    // same test serves both signs.
    int64_t q = raw / 100, r = raw % 100;
    if (r < 0) {
        r += 100;
        --q;
    }
    if (r > 50 || (r == 50 && (q & 1))) ++q;
    return double(q) / 10000.0;
}

void AtualizaPreco(TDatabase* db, const TPriceUpdate& u)
{
    const QString column = u.Custo ? QStringLiteral("CUSTO") : QStringLiteral("VL_VENDA");
    const QString sign = u.Aumentar ? QStringLiteral("+") : QStringLiteral("-");
    const bool byGroup = !u.Grupo.isNull() && u.Grupo.isValid();
    const QString where = byGroup ? QStringLiteral(" WHERE CODIGO_GRUPO = :pGrupo") : QString();

    TTransactionGuard guard(db, QStringLiteral("Atualizar preços"));
    TQuery change(db);
    change.SQL.SetText(QStringLiteral("UPDATE PRODUTOS SET DT_ALTERACAO = :pData, %1 = %1 %2 (%1 * :pFator)%3")
                           .arg(column, sign, where));
    change.ParamByName(QStringLiteral("pData")).SetAsDateTime(u.Agora);
    change.ParamByName(QStringLiteral("pFator")).SetAsFloat(u.Fator);
    if (byGroup) change.ParamByName(QStringLiteral("pGrupo")).SetAsInteger(u.Grupo.toInt());
    change.ExecSQL();

    // The same WHERE as the change, so the same products are rounded: 10.00 raised by 12.34 % is
    // 11.234, then 11.23.
    TQuery round(db);
    round.SQL.SetText(QStringLiteral("UPDATE PRODUTOS SET %1 = ROUND(%1, 2)%2").arg(column, where));
    if (byGroup) round.ParamByName(QStringLiteral("pGrupo")).SetAsInteger(u.Grupo.toInt());
    round.ExecSQL();
    guard.Commit();
}

std::vector<TProducedItem> ProdutosRecalcular(TDatabase* db)
{
    TQuery q(db);
    q.SQL.Add(QStringLiteral("SELECT COD_PRODUTO, NOME_PRODUTO FROM PRODUTOS"));
    q.SQL.Add(QStringLiteral("WHERE STATUS = 'ATIVO' AND PROD_TIPOITEM IN ('PRODUTO ACABADO', 'PRODUTO EM PROCESSO')"));
    // Descending, because "PRODUTO EM PROCESSO" sorts after "PRODUTO ACABADO".
    q.SQL.Add(QStringLiteral("ORDER BY PROD_TIPOITEM DESC, NOME_PRODUTO"));
    q.Open();
    std::vector<TProducedItem> out;
    for (; !q.Eof(); q.Next())
        out.push_back({q.FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger(),
                       q.FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString()});
    return out;
}

double CustoComposicao(TDatabase* db, int productCode)
{
    const QVariant v = db->QueryValue(
        QStringLiteral("SELECT SUM(P.CUSTO * K.KIT_QTDE) FROM KIT K JOIN PRODUTOS P ON P.COD_PRODUTO = K.COD_PRODUTO"
                       " WHERE K.COD_PRODUTO_KIT = ? AND P.CUSTO IS NOT NULL AND K.KIT_QTDE IS NOT NULL"),
        {productCode});
    // SUM over no rows is null, which becomes 0 here.
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}

void GravarCusto(TDatabase* db, int productCode, double cost)
{
    // Stores the cost unrounded and leaves DT_ALTERACAO alone, unlike AtualizaPreco.
    db->ExecSQL(QStringLiteral("UPDATE PRODUTOS SET CUSTO = ? WHERE COD_PRODUTO = ?"), {cost, productCode});
}

QString LinhaAtualizado(const QString& name, double cost)
{
    return name + QStringLiteral(" - ") + QStringLiteral("Custo: R$ ") +
           rtl::FormatFloat(QStringLiteral("##########0.000000"), cost);
}

} // namespace AtualizaPrecoRules
