#include "services/office/cadMunicipiosRules.h"

#include "platform/data/DBTables.h"

#include <QVariant>

namespace cadMunicipiosRules {

namespace {
// A catalogue name as an identifier: the names come from the database itself, quoted so that none
// can be read as anything else.
QString Quoted(const QString& name) { return QLatin1Char('"') + QString(name).replace('"', "\"\"") + QLatin1Char('"'); }
} // namespace

QStringList ReferringColumns(TDatabase& db)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME) AS TABELA, TRIM(RF.RDB$FIELD_NAME) AS COLUNA"));
    q.SQL.Add(QStringLiteral("FROM RDB$RELATION_FIELDS RF JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = "
                             "RF.RDB$RELATION_NAME"));
    q.SQL.Add(QStringLiteral("WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL"));
    q.SQL.Add(QStringLiteral("AND (RF.RDB$FIELD_NAME CONTAINING 'IBGE' OR (RF.RDB$RELATION_NAME = "
                             "'CAD_RESERVAVIAGEM' AND RF.RDB$FIELD_NAME IN ('RESERVAVIAGEM_ORIGEM', "
                             "'RESERVAVIAGEM_DESTINO')))"));
    q.SQL.Add(QStringLiteral("AND RF.RDB$RELATION_NAME <> 'MUNICIPIOS'"));
    q.SQL.Add(QStringLiteral("ORDER BY 1, 2"));
    q.Open();
    QStringList out;
    for (; !q.Eof(); q.Next())
        out << q.FieldByName(QStringLiteral("TABELA"))->AsString() + QLatin1Char('.') +
                   q.FieldByName(QStringLiteral("COLUNA"))->AsString();
    q.Close();
    return out;
}

TDeleteResult Delete(TDatabase& db, const QString& ibgeCode)
{
    try {
        TTransactionGuard guard(&db, QStringLiteral("municípios: excluir"));
        for (const QString& column : ReferringColumns(db)) {
            const QString table = column.section(QLatin1Char('.'), 0, 0);
            const QString field = column.section(QLatin1Char('.'), 1);
            // Codes are kept as text and as numbers: compared as text, trimmed.
            const QVariant used = db.QueryValue(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE TRIM(CAST(%2 AS "
                                                               "VARCHAR(50))) = ?")
                                                    .arg(Quoted(table), Quoted(field)),
                                                {ibgeCode.trimmed()});
            if (used.isValid() && !used.isNull()) return TDeleteResult::Referred;
        }
        db.ExecSQL(QStringLiteral("DELETE FROM MUNICIPIOS WHERE COD_IBGE = ?"), {ibgeCode});
        guard.Commit();
    } catch (const EDatabaseError&) {
        return TDeleteResult::Referred;
    }
    return TDeleteResult::Deleted;
}

} // namespace cadMunicipiosRules
