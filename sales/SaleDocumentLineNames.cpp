/*
 * Gathers two product columns and an employee name for the lines of a loaded sale and returns them
 * keyed by each line's own code. Two local hashes stand between the lines and the database, so a
 * code that comes back on a later line is answered from memory. Nothing is kept in them between
 * calls.
 */
#include "sales/SaleDocumentLineNames.h"

#include "platform/data/StatementCache.h"
#include "sales/SaleDocument.h"

namespace SaleDocument {

QHash<int, TLineNames> LineNames(TDatabase& db, const TSaleDocument& sale)
{
    // Each product and employee read once, however many lines name them.
    QHash<int, QVariantList> products;
    QHash<int, QString> employees;
    QHash<int, TLineNames> names;
    for (const TLine& l : sale.Lines) {
        auto product = products.find(l.CodProduto);
        if (product == products.end())
            product = products.insert(
                l.CodProduto,
                data::CachedRow(db,
                                QStringLiteral("select CODIGO_GRUPO, PROD_IMPRIMEFICHA from PRODUTOS where "
                                               "COD_PRODUTO=?"),
                                {l.CodProduto}));
        auto employee = employees.find(l.CodFuncionario);
        if (employee == employees.end())
            employee = employees.insert(
                l.CodFuncionario,
                data::CachedValue(db, QStringLiteral("select NM_FUNCIONARIO from FUNCIONARIO where COD_FUNCIONARIO=?"),
                                  {l.CodFuncionario})
                    .toString());
        TLineNames n;
        // value() past the end of a list gives an invalid QVariant, so an empty row turns into
        // group 0 and an empty mark, where indexing would be out of range.
        n.CodigoGrupo = product->value(0).toInt();
        n.ProdImprimeficha = product->value(1).toString();
        n.NmFuncionario = *employee;
        // insert replaces, so if two lines carried the same code the later one would stand.
        names.insert(l.CodVendaitem, n);
    }
    return names;
}

} // namespace SaleDocument
