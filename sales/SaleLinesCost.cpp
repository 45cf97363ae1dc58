#include "sales/SaleLinesCost.h"

#include "platform/data/DBTables.h"

#include <QString>

#include <algorithm>

namespace SaleLines {

int FillMissingCosts(TDatabase& db, const std::vector<TLineKey>& lines)
{
    std::vector<TLineKey> keys = lines;
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    if (keys.empty()) return 0;
    // The keys reach the database as one list of codes, a sale and its line each; the merge meets
    // each line by its primary key (a list naming one line twice would be refused by the merge).
    QString list;
    list.reserve(int(keys.size()) * 14);
    for (const TLineKey& k : keys) {
        list += QString::number(k.Sale);
        list += QLatin1Char(',');
        list += QString::number(k.Item);
        list += QLatin1Char(',');
    }
    return db.ExecSQL(
        QStringLiteral("merge into VENDAITEM v using (select CODIGO1, CODIGO2 from LISTA_PARES(?)) k "
                       "on v.NOTA_FISCAL = k.CODIGO1 and v.COD_VENDAITEM = k.CODIGO2 "
                       "when matched and coalesce(v.VL_CUSTO, 0) <= 0 then update set v.VL_CUSTO = "
                       "coalesce((select case when p.COD_VASILHAME is not null "
                       "then p.CUSTO * coalesce(vas.PROD_QTREFERENCIADA, 1) else p.CUSTO end from PRODUTOS p "
                       "left join PRODUTOS vas on vas.COD_PRODUTO = p.COD_VASILHAME "
                       "where p.COD_PRODUTO = v.COD_PRODUTO), v.VL_CUSTO)"),
        {list});
}

} // namespace SaleLines
