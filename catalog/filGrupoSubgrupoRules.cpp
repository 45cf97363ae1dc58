/*
 * Turns a typed text into a parameterised SQL condition and joins code lists into one text.
 * SearchCondition returns the SQL and its parameter values side by side, and the caller must put
 * both into its query.
 */
#include "catalog/filGrupoSubgrupoRules.h"

namespace filGrupoSubgrupoRules {

namespace {

bool DigitsOnly(const QString& s)
{
    // An empty text counts as not numeric, and only 0 to 9 are accepted.
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

} // namespace

TCondition SearchCondition(const QString& typed, const QString& nameColumn, const QStringList& codeColumns)
{
    TCondition out;
    const QString text = typed.trimmed();
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) return out;
    QStringList names;
    for (int i = 0; i < words.size(); ++i) {
        const QString word = words[i].trimmed();
        const QString param = QStringLiteral("pPalavra%1").arg(i + 1);
        // The length tested is that of the whole trimmed text: "A" gives "A%", while "A B" gives
        // "%A%" and "%B%".
        const QString pattern = text.size() == 1 ? word + QLatin1Char('%') : QLatin1Char('%') + word + QLatin1Char('%');
        out.Params.emplace_back(param, pattern);
        names << (i == 0 ? QStringLiteral("udf_CollateBr(%1) LIKE udf_CollateBr(:%2)").arg(nameColumn, param)
                         : QStringLiteral("udf_CollateBr(%1) LIKE :%2").arg(nameColumn, param));
    }
    QString sql = QLatin1Char('(') + names.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    const QString last = words.last().trimmed();
    // For "CAFE 12" the code is matched against "%12%", as an alternative to the name holding both
    // words.
    if (DigitsOnly(last) && !codeColumns.isEmpty()) {
        out.Params.emplace_back(QStringLiteral("pCodigo"), QLatin1Char('%') + last + QLatin1Char('%'));
        QStringList codes;
        for (const QString& c : codeColumns) codes << QStringLiteral("CAST(%1 AS VARCHAR(40)) LIKE :pCodigo").arg(c);
        sql = QStringLiteral("(%1 OR %2)").arg(sql, codes.join(QStringLiteral(" OR ")));
    }
    out.Sql = sql;
    return out;
}

QString JoinCodes(const QStringList& codes)
{
    QString out;
    for (const QString& c : codes) out += c + QLatin1Char(',');
    // Drops the last comma, "3,7," becoming "3,7"; an empty text stays empty.
    out.chop(1);
    return out;
}

} // namespace filGrupoSubgrupoRules
