/*
 * Holds the checks and defaults for tax tables and stores their PIS/COFINS rows. SituationItem
 * builds the text of the pick list, and SituationCode takes the number back out of it when
 * SavePisCofinsRow stores both, so the two must agree on the " - " separator. PeriodsOverlap and
 * the query in SavePisCofinsRow express the same rule, once for dates in memory and once in SQL,
 * so change them together.
 */
#include "catalog/TaxTables.h"

#include "platform/data/DBTables.h"

namespace catalog {

// Out-of-range rates are not pulled to the nearest bound: 100 stays 100, but 100.5 and -1 both
// give 0.
double ClampTaxRate(double rate) { return rate < 0 || rate > 100 ? 0 : rate; }

QString CutCfopText(const QString& text) { return text.left(255); }

PisCofinsRow PisCofinsDefaults(int existing)
{
    PisCofinsRow r;
    r.start = QDate(2009, 1, 1);
    // Walks through four rows: 0 gives PIS SAÍDA at 0.65, 1 COFINS SAÍDA at 3.00, 2 PIS ENTRADA
    // and 3 COFINS ENTRADA. From 4 on only the start date is filled.
    if (existing >= 0 && existing < 4) {
        r.tax = existing % 2 == 0 ? QStringLiteral("PIS") : QStringLiteral("COFINS");
        r.direction = existing < 2 ? QStringLiteral("SAÍDA") : QStringLiteral("ENTRADA");
        r.situation = QStringLiteral("99 - OUTRAS OPERAÇÕES");
        r.rate = existing % 2 == 0 ? 0.65 : 3.00;
    }
    return r;
}

std::optional<int> SituationCode(const QString& text)
{
    const int dash = text.indexOf(QStringLiteral(" - "));
    // "99 - OUTRAS" has its separator at position 2 and yields 99; a text without one, or starting
    // with it, yields nothing.
    if (dash <= 0) return std::nullopt;
    bool ok = false;
    const int code = text.left(dash).trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return code;
}

QString SituationItem(int code, const QString& description)
{
    return QStringLiteral("%1 - %2").arg(code, 2, 10, QLatin1Char('0')).arg(description);
}

QStringList SituationList(TDatabase& db, const QString& direction)
{
    const bool incoming = direction == QLatin1String("ENTRADA");
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "SELECT COD_CST, DESCRICAO FROM CST WHERE BO_ENTRADA_SAIDA IN (:pLado, 'AMBOS') ORDER BY COD_CST"));
    q.ParamByName(QStringLiteral("pLado")).SetValue(incoming ? QStringLiteral("ENTRADA") : QStringLiteral("SAÍDA"));
    q.Open();
    QStringList out{QString()};
    for (q.First(); !q.Eof(); q.Next())
        out << SituationItem(q.FieldByName(QStringLiteral("COD_CST"))->AsInteger(),
                             q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    return out;
}

bool PeriodsOverlap(const QDate& aStart, const QDate& aEnd, const QDate& bStart, const QDate& bEnd)
{
    // The comparison is strict, so periods sharing a single day overlap: one ending on day 10
    // clashes with one starting on day 10.
    const bool aBeforeB = aEnd.isValid() && aEnd < bStart;
    const bool bBeforeA = bEnd.isValid() && bEnd < aStart;
    return !aBeforeB && !bBeforeA;
}

void SavePisCofinsRow(TDatabase& db, PisCofinsRow& row)
{
    const auto code = SituationCode(row.situation);
    if (row.taxTable <= 0 || row.tax.trimmed().isEmpty() || row.direction.trimmed().isEmpty() || !code ||
        !row.start.isValid())
        throw PisCofinsRefused(kRequiredFieldsMessage);
    TTransactionGuard guard(&db, QStringLiteral("PIS/COFINS"));
    // Two periods overlap unless one ends before the other starts; an empty end never ends.
    QString overlap = QStringLiteral("SELECT COUNT(*) FROM PISCOFINS WHERE COD_IMPOSTOS = ? AND BO_IMPOSTO = ? "
                                     "AND BO_ENTRADA_SAIDA = ? AND COD_PISCOFINS <> ? "
                                     "AND (FIM_VIGENCIA IS NULL OR FIM_VIGENCIA >= ?)");
    // row.key keeps an edited row from clashing with its own stored period; a new row passes 0.
    QVariantList params{row.taxTable, row.tax, row.direction, row.key, row.start};
    if (row.end.isValid()) {
        overlap += QStringLiteral(" AND INICIO_VIGENCIA <= ?");
        params << row.end;
    }
    if (db.QueryValue(overlap, params).toInt() > 0) throw PisCofinsRefused(kPeriodInUseMessage);
    // An open end is stored as NULL, which the overlap query tests for.
    const QVariant end = row.end.isValid() ? QVariant(row.end) : QVariant();
    if (row.key == 0) {
        const int key = int(db.GenId(QStringLiteral("GEN_PISCOFINS_ID")));
        db.ExecSQL(
            QStringLiteral(
                "INSERT INTO PISCOFINS (COD_PISCOFINS, COD_IMPOSTOS, BO_IMPOSTO, BO_ENTRADA_SAIDA, COD_CST, CST, "
                "INCIDENCIA, INICIO_VIGENCIA, FIM_VIGENCIA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {key, row.taxTable, row.tax, row.direction, *code, row.situation, row.rate, row.start, end});
        guard.Commit();
        // Set only after the commit, so a failed insert leaves the row marked as new.
        row.key = key;
        return;
    }
    db.ExecSQL(QStringLiteral(
                   "UPDATE PISCOFINS SET COD_IMPOSTOS = ?, BO_IMPOSTO = ?, BO_ENTRADA_SAIDA = ?, COD_CST = ?, CST = ?, "
                   "INCIDENCIA = ?, INICIO_VIGENCIA = ?, FIM_VIGENCIA = ? WHERE COD_PISCOFINS = ?"),
               {row.taxTable, row.tax, row.direction, *code, row.situation, row.rate, row.start, end, row.key});
    guard.Commit();
}

int NextTaxTableKey(TDatabase& db) { return int(db.GenId(QStringLiteral("GEN_IMPOSTOS_ID"))); }

} // namespace catalog
