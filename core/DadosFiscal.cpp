/*
 * Builds SELECT text from a table descriptor and can dump a statement's text to a trace file; it
 * runs no query itself.
 */
#include "core/DadosFiscal.h"

#include "platform/data/DBTables.h"
#include "platform/win/Paths.h"

#include <QFile>

namespace DadosFiscal {

void WriteStatementFile(const QString& sql)
{
    QFile f(win::MapFileForWriting(QStringLiteral("c:\\rivurudi\\busca.txt")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(sql.toUtf8() + '\n');
}

// For kPisCofins this gives "SELECT * FROM PISCOFINS WHERE COD_IMPOSTOS = :COD_IMPOSTOS ORDER BY
// COD_IMPOSTOS, INICIO_VIGENCIA". With neither keys nor a filter there is no WHERE, so the whole
// table is selected.
QString DetailSql(const TDetailTable& t, const QString& keyFields)
{
    const QString keys = keyFields.isEmpty() ? QString::fromLatin1(t.Master) : keyFields;
    QStringList conds;
    for (const QString& k : keys.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        conds << QStringLiteral("%1 = :%1").arg(k.trimmed());
    if (*t.Filter) conds << QStringLiteral("(%1)").arg(QString::fromLatin1(t.Filter));
    QString sql = QStringLiteral("SELECT * FROM ") + QString::fromLatin1(t.Table);
    if (!conds.isEmpty()) sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" ORDER BY ") +
           QString::fromLatin1(t.Index).replace(QLatin1Char(';'), QStringLiteral(", "));
}

} // namespace DadosFiscal
