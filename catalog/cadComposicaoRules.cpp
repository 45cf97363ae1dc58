/*
 * Reads and writes the KIT rows that make up one product, each addressed by the owning product's
 * code and a line number. The functions hold no state: the database and the product come in with
 * each call, and acting on the mode that RecipeMode reports is left to the caller. Line value is
 * stored, not computed on reading, so each write of a value or quantity sets it again, and
 * ReadTotals can simply sum the column.
 */
#include "catalog/cadComposicaoRules.h"

#include "catalog/cadProdutosBasicoRules.h"
#include "platform/data/DBTables.h"

namespace cadComposicaoRules {

bool RecipeMode(const QString& itemKind)
{
    // Compared trimmed and in upper case, so padding or letter case in the stored kind does not
    // change the mode.
    const QString kind = itemKind.trimmed().toUpper();
    return kind == cadProdutosBasicoRules::kFinished || kind == cadProdutosBasicoRules::kInProcess;
}

QStringList LinesStatement()
{
    // Both joins are left joins, so a line whose component is gone from produtos still shows, with
    // empty name, unit and short code.
    return {QStringLiteral("select kit.*,produtos2.codigo,produtos.nome_produto,produtos.unidade from kit"),
            QStringLiteral("left join produtos on (produtos.cod_produto = kit.cod_produto)"),
            QStringLiteral("left join produtos produtos2 on (produtos2.cod_produto = kit.cod_produto)"),
            QStringLiteral("where kit.cod_produto_kit=:pProduto"), QStringLiteral("order by produtos.nome_produto")};
}

TTotals ReadTotals(TDatabase& db, int product)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral(
        "select sum(kit.kit_vl_venda),sum(kit.kit_qtde) as qttotal from kit where kit.cod_produto_kit=:pID"));
    q.ParamByName(QStringLiteral("pID")).SetAsInteger(product);
    q.Open();
    // A sum without group by returns one row even when the product has no lines, so the fields are
    // read without testing for an empty result.
    return {q.Fields(0)->AsFloat(), q.Fields(1)->AsFloat()};
}

void Revalue(TDatabase& db, int product)
{
    try {
        // The line value repeats the cost subquery and does not lean on the kit_vl_unit set in the
        // same statement. A cost of 2.5 with quantity 4 stores 2.5 and 10.
        db.ExecSQL(QStringLiteral(
                       "update kit set kit.kit_vl_unit=(select produtos.custo from produtos where "
                       "produtos.cod_produto=kit.cod_produto),kit.kit_vl_venda=(select produtos.custo from produtos "
                       "where produtos.cod_produto=kit.cod_produto)*kit.kit_qtde where kit.cod_produto_kit=?"),
                   {product});
    } catch (const std::exception&) {
        // The lines keep their earlier values.
    }
}

int AddLine(TDatabase& db, int product, int component, double unitValue)
{
    const int item =
        db.QueryValue(QStringLiteral("select max(kit.kit_item) from kit where kit.cod_produto_kit=?"), {product})
            .toInt() +
        1;
    db.ExecSQL(
        QStringLiteral("INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, KIT_VL_UNIT, KIT_QTDE, KIT_VL_VENDA,COD_PRODUTO) "
                       "VALUES (?, ?, ?, 1, ?, ?)"),
        {product, item, unitValue, unitValue, component});
    return item;
}

void UpdateLine(TDatabase& db, int product, int item, TColumn column, double value)
{
    QString set;
    QVariantList params;
    // Each case computes from the column that is not being changed, and its fragment has two
    // placeholders, hence the value passed twice. With quantity 3, a line value of 12 stores a
    // unit value of 4.
    switch (column) {
    case TColumn::UnitValue:
        set = QStringLiteral("KIT_VL_UNIT=?,KIT_VL_VENDA=? * KIT_QTDE");
        params = {value, value};
        break;
    case TColumn::Quantity:
        set = QStringLiteral("KIT_QTDE=?,KIT_VL_VENDA=KIT_VL_UNIT * ?");
        params = {value, value};
        break;
    case TColumn::LineValue:
        set = QStringLiteral("KIT_VL_VENDA=?,KIT_VL_UNIT=? / KIT_QTDE");
        params = {value, value};
        break;
    }
    db.ExecSQL(QStringLiteral("UPDATE KIT SET ") + set + QStringLiteral(" WHERE COD_PRODUTO_KIT=? and KIT_ITEM=?"),
               params + QVariantList{product, item});
}

void DeleteLine(TDatabase& db, int product, int item)
{
    db.ExecSQL(QStringLiteral("delete from kit where kit.cod_produto_kit=? and kit.kit_item=?"), {product, item});
}

} // namespace cadComposicaoRules
