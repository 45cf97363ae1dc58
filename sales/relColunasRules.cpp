#include "sales/relColunasRules.h"

#include <QStringList>

namespace relColunasRules {

QString SqlColunas() {
    QStringList parts;
    for (int i = 1; i <= 10; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        // The first select gives the side and quantity columns their type.
        const QString none = i == 1 ? QStringLiteral("cast(null as double precision)")
                                    : QStringLiteral("cast(0 as double precision)");
        parts << QStringLiteral("select cast('1VERG_%1' as char(11)) as COLUMN1,c.COLUNAS_VALOR,"
                                "c.COLUNAS_DESCRICAO as DESCRICAO,p.NOME_PRODUTO as PRODUTO,"
                                "c.COLUNAS_PERNAS%1V as PERNAS_DIST,c.COLUNAS_CM%1V as CM,"
                                "cast(round(cast(c.COLUNAS_PERNAS%1V*c.COLUNAS_CM%1V as double precision)/100,2) "
                                "as double precision) as M,"
                                "%2 as LADO1,%2 as LADO2,%2 as LADO3,%2 as LADO4,%2 as QUANTIDADE "
                                "from CAD_COLUNAS c left join PRODUTOS p on p.COD_PRODUTO=c.VERGALHAO%1 "
                                "where c.NOTA_FISCAL=:pNF and c.VERGALHAO%1 is not null")
                     .arg(n, none);
    }
    for (int i = 1; i <= 10; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        const QString sides = QStringLiteral("cast(coalesce(c.COLUNAS_LADO%1_1,0)+coalesce(c.COLUNAS_LADO%1_2,0)+"
                                             "coalesce(c.COLUNAS_LADO%1_3,0)+coalesce(c.COLUNAS_LADO%1_4,0)+10 as float)")
                                  .arg(n);
        // A spacing of 0 (or none) gives 0 stirrups rather than a failed division.
        const QString metres = QStringLiteral("case when coalesce(c.COLUNAS_DIST%1E,0)=0 then 0 else "
                                              "round((%2*cast(c.COLUNAS_CM%1E as float)/cast(c.COLUNAS_DIST%1E as float))"
                                              "/cast(100 as float),2) end")
                                   .arg(n, sides);
        const QString count = QStringLiteral("case when coalesce(c.COLUNAS_DIST%1E,0)=0 then 0 else "
                                             "round(cast(c.COLUNAS_CM%1E as double precision)/c.COLUNAS_DIST%1E,0) end")
                                  .arg(n);
        parts << QStringLiteral("select cast('2ESTRIBO_%1' as char(11)) as COLUMN1,c.COLUNAS_VALOR,"
                                "c.COLUNAS_DESCRICAO as DESCRICAO,p.NOME_PRODUTO as PRODUTO,"
                                "c.COLUNAS_DIST%1E as PERNAS_DIST,c.COLUNAS_CM%1E as CM,"
                                "cast(%2 as double precision) as M,"
                                "cast(c.COLUNAS_LADO%1_1 as double precision) as LADO1,"
                                "cast(c.COLUNAS_LADO%1_2 as double precision) as LADO2,"
                                "cast(c.COLUNAS_LADO%1_3 as double precision) as LADO3,"
                                "cast(c.COLUNAS_LADO%1_4 as double precision) as LADO4,"
                                "cast(%3 as double precision) as QUANTIDADE "
                                "from CAD_COLUNAS c left join PRODUTOS p on p.COD_PRODUTO=c.ESTRIBO%1 "
                                "where c.NOTA_FISCAL=:pNF and c.ESTRIBO%1 is not null")
                     .arg(n, metres, count);
    }
    return parts.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 3,1");
}

} // namespace relColunasRules
