/*
 * Builds the SQL behind the product search and its multiple change, and computes the price shown
 * for a row. A search description becomes a statement of text lines plus named parameters, which
 * ApplyStatement loads into a query that the caller then opens. Rows and totals share one FROM and
 * WHERE body, so both cover the same filters. Column names cannot be parameters, so the sort
 * column is checked against the grid's list before it enters the SQL text. The writing functions
 * run directly on the database they are given, and the multiple change wraps its updates in a
 * transaction.
 */
#include "catalog/pesqProdutosRules.h"

#include "catalog/CatalogLike.h"
#include "platform/data/DBTables.h"

#include <QDateTime>

namespace pesqProdutosRules {

namespace {

// Field must match the column name that SearchStatement returns, while SortColumn must be valid
// inside the FROM clause. The two can differ: VINCULADO is only an alias, so its sort column is
// PRODUTOS2.NOME_PRODUTO.
const QList<TGridColumn> kProductGrid = {
    {"TEM_FOTO", "Foto", "PRODUTOS.TEM_FOTO", 36},
    {"CODIGO", "Código", "PRODUTOS.CODIGO", 60},
    {"COD_BARRAS", "Cod.Barras", "PRODUTOS.COD_BARRAS", 110},
    {"NOME_PRODUTO", "Produto", "PRODUTOS.NOME_PRODUTO", 260},
    {"DEPARTAMENTO", "Departamento", "DEPARTAMENTOS.DEPARTAMENTO", 120},
    {"NCM", "NCM", "PRODUTOS.NCM", 80},
    {"NOME_VULGAR", "Modelo", "PRODUTOS.NOME_VULGAR", 120},
    {"VINCULADO", "Produto Vinvulado", "PRODUTOS2.NOME_PRODUTO", 160},
    {"QT_ESTOQUE", "Qtde", "PRODUTOS.QT_ESTOQUE", 70},
    {"QT_ESTOQUE_FISCAL", "Qtde.Fiscal", "PRODUTOS.QT_ESTOQUE_FISCAL", 76},
    {"PROD_IMPRIMEFICHA", "Ficha", "PRODUTOS.PROD_IMPRIMEFICHA", 40},
    {"GRUPO", "Grupo", "GRUPO.GRUPO", 120},
    {"SUBGRUPO_DESCRICAO", "SubGrupo", "CAD_SUBGRUPO.SUBGRUPO_DESCRICAO", 120},
    {"UNIDADE", "Unidade", "PRODUTOS.UNIDADE", 56},
    {"FABRICANTE", "Fabricante", "PRODUTOS.FABRICANTE", 120},
    {"CUSTO", "Custo", "PRODUTOS.CUSTO", 76},
    {"COD_CFOP_DENTRO", "CFOP Venda", "PRODUTOS.COD_CFOP_DENTRO", 76},
    {"CST_DENTRO", "CST Venda", "PRODUTOS.CST_DENTRO", 70},
    {"COD_CFOP_FORA", "CFOP Vnd.Fora", "PRODUTOS.COD_CFOP_FORA", 90},
    {"CST_FORA", "CST Vnd.Fora", "PRODUTOS.CST_FORA", 86},
    {"COD_CFOP_DENTRO_ENTRADA", "CFOP Entrada", "PRODUTOS.COD_CFOP_DENTRO_ENTRADA", 86},
    {"CST_DENTRO_ENTRADA", "CST Entrada", "PRODUTOS.CST_DENTRO_ENTRADA", 80},
    {"COD_CFOP_FORA_ENTRADA", "CFOP Entrada Fora", "PRODUTOS.COD_CFOP_FORA_ENTRADA", 110},
    {"CST_FORA_ENTRADA", "CST Entrada Fora", "PRODUTOS.CST_FORA_ENTRADA", 104},
};

// ApplyBulkChange pairs entry i with TaxValues[i], so a reordering here alone would write values
// into the wrong columns. Index 2, for example, is COD_CFOP_FORA.
const char* const kProductTaxColumns[8] = {
    "COD_CFOP_DENTRO",         "CST_DENTRO",         "COD_CFOP_FORA",         "CST_FORA",
    "COD_CFOP_DENTRO_ENTRADA", "CST_DENTRO_ENTRADA", "COD_CFOP_FORA_ENTRADA", "CST_FORA_ENTRADA"};

// Returns the list's own spelling rather than the caller's text, so nothing from outside the list
// reaches the SQL. An unknown column falls back to the product name.
QString KnownSort(const QString& sort)
{
    for (const TGridColumn& c : kProductGrid)
        if (sort.compare(QLatin1String(c.SortColumn), Qt::CaseInsensitive) == 0) return QLatin1String(c.SortColumn);
    return QLatin1String(kDefaultSort);
}

// FROM and WHERE shared by the result and its totals.
void AddSearchBody(const TProductSearch& search, TStatement& st)
{
    // Left joins keep products that have no group, subgroup, department, tax table or linked
    // product. The WHERE compares the product code with itself so that each later condition, here
    // and in TotalsStatement, can simply begin with "and".
    st.SQL << QStringLiteral("from produtos")
           << QStringLiteral("left join produtos produtos2 on (produtos.cod_vasilhame = produtos2.cod_produto)")
           << QStringLiteral("left join impostos on (impostos.cod_impostos = produtos.cod_impostos)")
           << QStringLiteral("left join grupo on (grupo.codigo_grupo = produtos.codigo_grupo)")
           << QStringLiteral("left join cad_subgrupo on (cad_subgrupo.subgrupo_codigo = produtos.subgrupo_codigo)")
           << QStringLiteral("left join departamentos on (departamentos.cod_departamento = produtos.cod_departamento)")
           << QStringLiteral("where produtos.cod_produto=produtos.cod_produto");
    // Compared as text so that numeric sort columns search the same way.
    st.SQL << QStringLiteral("and ((upper(produtos.cod_barras) like :pBusca1 escape '\\')"
                             " or (cast(produtos.codigo as varchar(20)) like :pBusca2 escape '\\')"
                             " or (cast(%1 as varchar(200)) like :pBusca3 escape '\\'))")
                  .arg(KnownSort(search.SortColumn));
    // The typed text may stand anywhere in the column, and its own wildcards are escaped to match
    // the ESCAPE clauses above. An empty text gives "%%", which matches any non-null value.
    const QString pattern = QLatin1Char('%') + catalog::LikeEscaped(search.Text) + QLatin1Char('%');
    for (const char* p : {"pBusca1", "pBusca2", "pBusca3"}) st.Params.append({QLatin1String(p), pattern});
    // The two filler codes and an empty string count as having no NCM, just like NULL.
    if (search.WithoutNcm)
        st.SQL << QStringLiteral(
            "and ((produtos.ncm is null)or(produtos.ncm='00000000')or(produtos.ncm='99999999')or(produtos.ncm=''))");
    // Wholesale and Fiscal can overlap: a product with both stocks above zero appears under either
    // one, while Retail needs both at zero.
    switch (search.Legend) {
    case TLegend::Wholesale: st.SQL << QStringLiteral("and produtos.prod_estoq_atacado>0"); break;
    case TLegend::Fiscal: st.SQL << QStringLiteral("and produtos.QT_ESTOQUE_FISCAL>0"); break;
    case TLegend::Retail:
        st.SQL << QStringLiteral("and (produtos.prod_estoq_atacado=0 and produtos.QT_ESTOQUE_FISCAL=0)");
        break;
    case TLegend::All: break;
    }
    // Setting Inactive lifts this condition, so inactive products are added to the active ones
    // rather than shown alone.
    if (!search.Inactive) st.SQL << QStringLiteral("and (produtos.STATUS='ATIVO')");
}

} // namespace

const QList<TGridColumn>& GridColumns() { return kProductGrid; }

// The form takes an empty result to mean that the clicked title cannot sort. The comparison
// ignores case, so "grupo" gives GRUPO.GRUPO.
QString SortColumnOf(const QString& field)
{
    for (const TGridColumn& c : kProductGrid)
        if (field.compare(QLatin1String(c.Field), Qt::CaseInsensitive) == 0) return QLatin1String(c.SortColumn);
    return QString();
}

// The shortened text leaves out the leading "2" and everything after the sixth digit that follows
// it: "2001234005678" becomes "001234". A text of another length, or with any non-digit in it, is
// searched as typed.
QString SearchText(const QString& typed, const QString& lineOfBusiness)
{
    bool digitsOnly = !typed.isEmpty();
    for (const QChar c : typed)
        if (!c.isDigit()) digitsOnly = false;
    if (digitsOnly && typed.size() == 13 && typed.startsWith(QLatin1Char('2')) &&
        lineOfBusiness.trimmed().toUpper() == QLatin1String("MERCADO"))
        return typed.mid(1, 6);
    return typed;
}

// Closes the query before replacing its text, and sets the parameters only after the lines that
// name them are in place. The query is left closed, and every value is passed as text.
void ApplyStatement(const TStatement& statement, TQuery& query)
{
    query.Close();
    query.SQL.Clear();
    for (const QString& line : statement.SQL) query.SQL.Add(line);
    for (const auto& p : statement.Params) query.ParamByName(p.first).SetAsString(p.second.toString());
}

// The columns from COD_PRODUTO onward are not in the grid, but the form reads several of them for
// the row colours, the price and the product code. Apartments, kits and services show a stock of 0
// whatever is stored.
TStatement SearchStatement(const TProductSearch& search)
{
    TStatement st;
    st.SQL
        << QStringLiteral("select produtos.TEM_FOTO, produtos.CODIGO, produtos.COD_BARRAS, produtos.NOME_PRODUTO,")
        << QStringLiteral(
               "departamentos.DEPARTAMENTO, produtos.NCM, produtos.NOME_VULGAR, produtos2.NOME_PRODUTO as VINCULADO,")
        << QStringLiteral("CASE WHEN (produtos.PROD_TIPOITEM='APARTAMENTO' or produtos.PROD_TIPOITEM='KIT' or "
                          "produtos.PROD_TIPOITEM= 'SERVIÇO') then 0 else produtos.QT_ESTOQUE end as qt_estoque,")
        << QStringLiteral(
               "produtos.QT_ESTOQUE_FISCAL, produtos.PROD_IMPRIMEFICHA, grupo.GRUPO, cad_subgrupo.SUBGRUPO_DESCRICAO,")
        << QStringLiteral(
               "produtos.UNIDADE, produtos.FABRICANTE, produtos.CUSTO, produtos.COD_CFOP_DENTRO, produtos.CST_DENTRO,")
        << QStringLiteral("produtos.COD_CFOP_FORA, produtos.CST_FORA, produtos.COD_CFOP_DENTRO_ENTRADA, "
                          "produtos.CST_DENTRO_ENTRADA,")
        << QStringLiteral("produtos.COD_CFOP_FORA_ENTRADA, produtos.CST_FORA_ENTRADA,")
        << QStringLiteral(
               "produtos.COD_PRODUTO, produtos.DOLAR, produtos.TIPO_ENCOMENDA, produtos.MEDIDA, produtos.VL_VENDA,")
        << QStringLiteral(
               "produtos.VALOR_FIXO, produtos.PC_LUCRO, produtos.COD_IMPOSTOS, impostos.DESCRICAO, produtos.STATUS,")
        << QStringLiteral("produtos.PROD_CUSTO_ATACADO, produtos.PROD_PCLUCRO_ATACADO, produtos.PROD_VLVENDA_ATACADO,")
        << QStringLiteral("produtos.PROD_VLFIXO_ATACADO, produtos.PROD_ESTOQ_ATACADO");
    AddSearchBody(search, st);
    // The name as second key gives rows with equal sort values a readable order, for example
    // within one group.
    st.SQL << QStringLiteral("ORDER BY %1,produtos.nome_produto").arg(KnownSort(search.SortColumn));
    return st;
}

TStatement TotalsStatement(const TProductSearch& search)
{
    TStatement st;
    st.SQL << QStringLiteral(
        "select sum(produtos.qt_estoque) as qtde, sum(produtos.custo*produtos.qt_estoque) as custo ");
    AddSearchBody(search, st);
    // Can be appended here because the shared body ends inside its WHERE clause. Three pieces at
    // cost 10 and two at cost 5 give qtde 5 and custo 40.
    st.SQL << QStringLiteral("and produtos.qt_estoque>0");
    return st;
}

// The ascending order matters, because ShownPrice takes the first band whose ceiling reaches the
// cost.
TCostBands LoadCostBands(TDatabase& db)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select teto, pc_lucro from grupocusto order by teto"));
    q.Open();
    TCostBands bands;
    for (q.First(); !q.Eof(); q.Next()) bands.append({q.Fields(0)->AsFloat(), q.Fields(1)->AsFloat()});
    return bands;
}

// The comparison with "N" is exact, so the caller must trim and upper-case the flag first. With
// bands (10, 50) and (100, 30), a cost of 10 gives 15, a cost of 40 gives 52, and a cost of 150
// stays 150. Without bands, a cost of 20 and a margin of 25 give 25. Once any band exists, the
// product's own margin is ignored.
double ShownPrice(const QString& fixedPrice, double cost, double margin, double storedPrice, const TCostBands& bands)
{
    if (fixedPrice != QLatin1String("N")) return storedPrice;
    if (bands.isEmpty()) return cost + cost * margin / 100;
    double percent = 0;
    for (const auto& band : bands)
        if (band.first >= cost) {
            percent = band.second;
            break;
        }
    return cost + cost * percent / 100;
}

// The statement has no WHERE, so the current search does not limit it. A NULL stock counts as 0
// before the step of one piece, and the log columns change in the same UPDATE as the stock.
void AdjustAllStock(TDatabase& db, int userCode, int delta)
{
    const QString text = delta > 0 ? QStringLiteral("ADIÇÃO GERAL") : QStringLiteral("SUBTRAÇÃO GERAL");
    db.ExecSQL(QStringLiteral("update produtos set produtos.usuario_log=?,produtos.prod_tipolog=?,"
                              "produtos.prod_motivocanc=null,qt_estoque=coalesce(qt_estoque,0)+?"),
               {userCode, text, delta > 0 ? 1 : -1});
}

bool NcmExists(TDatabase& db, const QString& digits)
{
    // One matching row is enough, and a valid value means that a row came back.
    return db
        .QueryValue(QStringLiteral("select first 1 cad_ncm.ncm_codigo from cad_ncm where cad_ncm.ncm_codigo=?"),
                    {digits})
        .isValid();
}

const char* const* TaxColumns() { return kProductTaxColumns; }

// Builds one UPDATE text from the chosen fields and runs it once per product. An NCM change with
// the card flag on gives "NCM=?,NCMINVALIDO=NULL,PROD_IMPRIMEFICHA=?", with the digits, "S" and
// the product code as values.
void ApplyBulkChange(TDatabase& db, const QList<int>& products, const TBulkChange& change, int userCode,
                     const QDate& today, const std::function<void()>& step)
{
    // A cleared choice becomes a NULL that still carries the integer type.
    auto nullable = [](const QVariant& v) {
        return v.isValid() && !v.isNull() ? QVariant(v.toInt()) : QVariant(QMetaType(QMetaType::Int));
    };
    // The two lists must stay in step: each "?" added to sets needs its value appended at the same
    // moment, in the same order. Parts that assign a literal NULL add no value.
    QStringList sets;
    QVariantList values;
    auto set = [&](const QString& column, const QVariant& value) {
        sets << column + QStringLiteral("=?");
        values << value;
    };
    if (change.Ncm) {
        set(QStringLiteral("NCM"), change.NcmDigits);
        sets << QStringLiteral("NCMINVALIDO=NULL");
    }
    if (change.Ficha)
        set(QStringLiteral("PROD_IMPRIMEFICHA"), change.FichaYes ? QStringLiteral("S") : QStringLiteral("N"));
    if (change.Stock) set(QStringLiteral("QT_ESTOQUE"), change.StockValue);
    if (change.FiscalStock) set(QStringLiteral("QT_ESTOQUE_FISCAL"), change.FiscalStockValue);
    // One test covers both stock figures, since an UPDATE may not assign USUARIO_LOG twice.
    if (change.Stock || change.FiscalStock) {
        // The movement log tells who changed the stock.
        set(QStringLiteral("USUARIO_LOG"), userCode);
        set(QStringLiteral("PROD_TIPOLOG"), QStringLiteral("ALTERAÇÃO MANUAL"));
    }
    if (change.Price) set(QStringLiteral("VL_VENDA"), change.PriceValue);
    if (change.Group) {
        set(QStringLiteral("CODIGO_GRUPO"), nullable(change.GroupValue));
        // When a subgroup is chosen too, the assignment further down sets it, and the column must
        // not appear twice.
        if (!change.SubGroup) {
            // A subgroup of another group does not stay with the product.
            sets << QStringLiteral(
                "SUBGRUPO_CODIGO=CASE WHEN EXISTS(select 1 from cad_subgrupo s where "
                "s.subgrupo_codigo=produtos.subgrupo_codigo and s.codigo_grupo is not distinct from ?) "
                "THEN produtos.subgrupo_codigo ELSE NULL END");
            // Fills the second "?" of the group change. Moving a product to group 5 keeps a
            // subgroup that belongs to group 5 and clears one that belongs to group 3.
            values << nullable(change.GroupValue);
        }
    }
    if (change.SubGroup) set(QStringLiteral("SUBGRUPO_CODIGO"), nullable(change.SubGroupValue));
    if (change.Department) set(QStringLiteral("COD_DEPARTAMENTO"), nullable(change.DepartmentValue));
    if (change.Linked) set(QStringLiteral("COD_VASILHAME"), nullable(change.LinkedValue));
    if (change.Status) {
        if (change.StatusValue == QLatin1String("ATIVO")) {
            set(QStringLiteral("STATUS"), QStringLiteral("ATIVO"));
            // Reactivation erases the date, so a later inactivation records a new one.
            sets << QStringLiteral("DT_INATIVO=NULL");
        } else {
            set(QStringLiteral("STATUS"), QStringLiteral("INATIVO"));
            // An earlier date of inactivity stays.
            sets << QStringLiteral("DT_INATIVO=COALESCE(DT_INATIVO,CAST(? AS TIMESTAMP))");
            values << QDateTime(today, QTime(0, 0));
        }
    }
    if (change.Taxes)
        for (int i = 0; i < 8; ++i) {
            // All eight columns are written together, so a value left blank clears its column
            // instead of keeping the old content.
            const QString v = change.TaxValues[i].trimmed();
            set(QLatin1String(kProductTaxColumns[i]),
                v.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v));
        }
    // With nothing chosen every product is still posted unchanged.
    const QString sql = QStringLiteral("UPDATE PRODUTOS SET ") +
                        (sets.isEmpty() ? QStringLiteral("COD_PRODUTO=COD_PRODUTO") : sets.join(QLatin1Char(','))) +
                        QStringLiteral(" WHERE COD_PRODUTO=?");
    // If an exception leaves the function before Commit, the guard undoes the updates already
    // made. That includes an exception thrown by step, which runs inside the transaction.
    TTransactionGuard guard(&db, QStringLiteral("alteração múltipla de produtos"));
    for (int product : products) {
        // The product code goes last because the WHERE holds the final "?".
        db.ExecSQL(sql, values + QVariantList{product});
        if (step) step();
    }
    guard.Commit();
}

} // namespace pesqProdutosRules
