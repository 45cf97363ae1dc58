#include "catalog/cadProducaoRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

namespace cadProducaoRules {

std::pair<rtl::TDateTime, rtl::TDateTime> Periodo(int month, int year)
{
    if (month <= 0) return {rtl::EncodeDate(year, 1, 1), rtl::EncodeDate(year, 12, 31)};
    const rtl::TDateTime first = rtl::EncodeDate(year, month, 1);
    return {first, rtl::IncMonth(first, 1) - 1};
}

QString PeriodoTexto(rtl::TDateTime d) { return rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), d); }

namespace {

// Moves a product's stock by an exact amount, naming the author and this screen.
void MoverEstoqueProducao(TDatabase* db, int product, rtl::Currency amount, int userCode)
{
    if (amount.Raw() == 0 || product <= 0) return;
    db->ExecSQL(QStringLiteral("UPDATE PRODUTOS SET QT_ESTOQUE = COALESCE(QT_ESTOQUE, 0) + ?, PROD_MOTIVOCANC = NULL,"
                               " USUARIO_LOG = ?, PROD_TIPOLOG = ? WHERE COD_PRODUTO = ?"),
                {amount.ToDouble(), userCode, kTelaProducao, product});
}

QVariant SemMovValue(bool semMov)
{
    return semMov ? QVariant(QStringLiteral("S")) : QVariant(QMetaType(QMetaType::QString));
}

} // namespace

int Inserir(TDatabase* db, const TEntry& e, int userCode)
{
    TTransactionGuard guard(db, QStringLiteral("Nova produção"));
    const int key = int(db->GenId(QStringLiteral("GEN_PRODUCAO_ID")));
    db->ExecSQL(QStringLiteral("INSERT INTO CAD_PRODUCAO (PRODUCAO_CODIGO, PRODUCAO_DATA, PRODUCAO_QTDE, COD_PRODUTO,"
                               " PRODUCAO_SEMMOV) VALUES (?, ?, ?, ?, ?)"),
                {key, rtl::DateTimeToQDateTime(rtl::DateOf(e.Data)), e.Qtde, e.Produto, SemMovValue(e.SemMov)});
    if (!e.SemMov) MoverEstoqueProducao(db, e.Produto, rtl::Currency(e.Qtde), userCode);
    guard.Commit();
    return key;
}

void Alterar(TDatabase* db, int key, const TEntry& e, int userCode)
{
    TTransactionGuard guard(db, QStringLiteral("Alterar produção"));
    TQuery stored(db);
    stored.SQL.Add(QStringLiteral("SELECT COD_PRODUTO, PRODUCAO_QTDE, PRODUCAO_SEMMOV FROM CAD_PRODUCAO"
                                  " WHERE PRODUCAO_CODIGO = :pCodigo"));
    stored.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(key);
    stored.Open();
    if (!stored.IsEmpty()) {
        const int oldProduct = stored.FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
        const bool oldMoved = stored.FieldByName(QStringLiteral("PRODUCAO_SEMMOV"))->AsString() != QLatin1String("S");
        const rtl::Currency oldQty =
            oldMoved ? rtl::Currency(stored.FieldByName(QStringLiteral("PRODUCAO_QTDE"))->AsFloat()) : rtl::Currency(0);
        const rtl::Currency newQty = e.SemMov ? rtl::Currency(0) : rtl::Currency(e.Qtde);
        stored.Close();
        if (oldProduct == e.Produto) {
            MoverEstoqueProducao(db, e.Produto, newQty - oldQty, userCode);
        } else {
            MoverEstoqueProducao(db, oldProduct, -oldQty, userCode);
            MoverEstoqueProducao(db, e.Produto, newQty, userCode);
        }
    }
    db->ExecSQL(QStringLiteral("UPDATE CAD_PRODUCAO SET PRODUCAO_DATA = ?, PRODUCAO_QTDE = ?, COD_PRODUTO = ?,"
                               " PRODUCAO_SEMMOV = ? WHERE PRODUCAO_CODIGO = ?"),
                {rtl::DateTimeToQDateTime(rtl::DateOf(e.Data)), e.Qtde, e.Produto, SemMovValue(e.SemMov), key});
    guard.Commit();
}

void Excluir(TDatabase* db, int key, int userCode)
{
    TTransactionGuard guard(db, QStringLiteral("Excluir produção"));
    TQuery stored(db);
    stored.SQL.Add(QStringLiteral("SELECT COD_PRODUTO, PRODUCAO_QTDE, PRODUCAO_SEMMOV FROM CAD_PRODUCAO"
                                  " WHERE PRODUCAO_CODIGO = :pCodigo"));
    stored.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(key);
    stored.Open();
    if (!stored.IsEmpty() && stored.FieldByName(QStringLiteral("PRODUCAO_SEMMOV"))->AsString() != QLatin1String("S"))
        MoverEstoqueProducao(db, stored.FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger(),
                             -rtl::Currency(stored.FieldByName(QStringLiteral("PRODUCAO_QTDE"))->AsFloat()), userCode);
    stored.Close();
    db->ExecSQL(QStringLiteral("DELETE FROM CAD_PRODUCAO WHERE PRODUCAO_CODIGO = ?"), {key});
    guard.Commit();
}

void MontarLista(TQuery& q, const TListOptions& o)
{
    q.Close();
    q.SQL.Clear();
    if (o.Agrupar) {
        q.SQL.Add(QStringLiteral("SELECT C.PRODUCAO_DATA, P.NOME_PRODUTO, CAST(SUM(C.PRODUCAO_QTDE) AS DOUBLE "
                                 "PRECISION) AS PRODUCAO_QTDE,"));
        q.SQL.Add(QStringLiteral("  C.COD_PRODUTO, 1 AS PRODUCAO_CODIGO, CAST(NULL AS VARCHAR(1)) AS PRODUCAO_SEMMOV"));
    } else {
        q.SQL.Add(QStringLiteral(
            "SELECT C.PRODUCAO_DATA, P.NOME_PRODUTO, C.PRODUCAO_QTDE, C.COD_PRODUTO, C.PRODUCAO_CODIGO,"));
        q.SQL.Add(QStringLiteral("  C.PRODUCAO_SEMMOV"));
    }
    q.SQL.Add(QStringLiteral("FROM CAD_PRODUCAO C LEFT JOIN PRODUTOS P ON P.COD_PRODUTO = C.COD_PRODUTO"));
    q.SQL.Add(QStringLiteral("WHERE C.PRODUCAO_DATA BETWEEN :pInicio AND :pFim"));
    if (o.Produto > 0) q.SQL.Add(QStringLiteral("AND C.COD_PRODUTO = :pProduto"));
    if (o.Agrupar) q.SQL.Add(QStringLiteral("GROUP BY C.PRODUCAO_DATA, P.NOME_PRODUTO, C.COD_PRODUTO"));
    q.SQL.Add(o.PorData ? QStringLiteral("ORDER BY 1, 2") : QStringLiteral("ORDER BY 2, 1"));
    q.ParamByName(QStringLiteral("pInicio")).SetAsDateTime(rtl::DateOf(o.Inicio));
    q.ParamByName(QStringLiteral("pFim")).SetAsDateTime(rtl::DateOf(o.Fim));
    if (o.Produto > 0) q.ParamByName(QStringLiteral("pProduto")).SetAsInteger(o.Produto);
}

double Total(TDatabase* db, const TListOptions& o)
{
    QString sql = QStringLiteral("SELECT SUM(PRODUCAO_QTDE) FROM CAD_PRODUCAO WHERE PRODUCAO_DATA BETWEEN ? AND ?");
    QVariantList params{rtl::DateTimeToQDateTime(rtl::DateOf(o.Inicio)), rtl::DateTimeToQDateTime(rtl::DateOf(o.Fim))};
    if (o.Produto > 0) {
        sql += QStringLiteral(" AND COD_PRODUTO = ?");
        params << o.Produto;
    }
    const QVariant v = db->QueryValue(sql, params);
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}

} // namespace cadProducaoRules
