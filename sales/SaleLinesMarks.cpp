/*
 * Sets one column of a sale's lines to a value with a single UPDATE and returns how many rows it
 * changed. The mode picks the lines: all of them, those where that same column is null, or those
 * where it equals Held.
 */
#include "sales/SaleLinesMarks.h"

#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "platform/data/StatementCache.h"

namespace SaleLines {

namespace {

QString MarkColumn(const QString& name)
{
    bool plain = !name.isEmpty();
    for (QChar c : name) plain = plain && (c.isLetterOrNumber() || c == QLatin1Char('_')) && c.unicode() < 128;
    if (!plain) throw EDatabaseError(QStringLiteral("Coluna inválida: ") + name);
    return QLatin1Char('"') + name.toUpper() + QLatin1Char('"');
}

bool MarkNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

} // namespace

int MarkLines(TDatabase& db, const TLinesMark& m)
{
    const QString column = MarkColumn(m.Column);
    QString sql =
        QStringLiteral("UPDATE \"VENDAITEM\" SET ") + column + QStringLiteral(" = ? WHERE \"NOTA_FISCAL\" = ?");
    QVariantList params{m.Value, m.Sale};
    switch (m.Where) {
    case TMarkWhere::Every: break;
    case TMarkWhere::Empty: sql += QStringLiteral(" AND ") + column + QStringLiteral(" IS NULL"); break;
    case TMarkWhere::Holding:
        // Comparing with null matches no row in SQL, so the answer is 0 without a query; Empty is
        // the mode for null.
        if (MarkNull(m.Held)) return 0;
        sql += QStringLiteral(" AND ") + column + QStringLiteral(" = ?");
        params << m.Held;
        break;
    }
    return data::CachedExecCount(db, sql, params);
}

} // namespace SaleLines
