/*
 * Builds the statements and does the writes for CAD_AGENDA and CAD_IGPM. The two pattern helpers
 * make the value that ListSql takes as pNome. Both saves treat a negative code as a new row and
 * work inside a transaction guard that they commit last. On a change they differ: an index row
 * keeps its code, while a phone entry moves to another.
 */
#include "services/office/cadAgendaRules.h"

#include "platform/data/DBTables.h"

namespace cadAgendaRules {

namespace {
// An empty text becomes a string-typed null, so the column holds NULL and not an empty string.
QVariant TextOrNull(const QString& t) { return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t); }
} // namespace

QString ListSql()
{
    return QStringLiteral("select * from CAD_AGENDA where AGENDA_NOME like :pNome order by AGENDA_NOME");
}

QString Containing(const QString& text) { return QLatin1Char('%') + text + QLatin1Char('%'); }
QString StartingWith(const QString& letter) { return letter + QLatin1Char('%'); }

bool SaveEntry(TDatabase& db, int previous, const TEntry& e, int* savedCode)
{
    if (e.Name.trimmed().isEmpty()) return false;
    TTransactionGuard tr(&db, QStringLiteral("salvar agenda"));
    const QVariant max = db.QueryValue(QStringLiteral("select cast(max(cad_agenda.agenda_codigo)+1 as integer) SEQ "
                                                      "from CAD_AGENDA"));
    // The maximum over an empty table is null, so the first entry gets code 0.
    const int code = max.isNull() ? 0 : max.toInt();
    const QVariantList values{code, e.Name, TextOrNull(e.Phone1), TextOrNull(e.Phone2), TextOrNull(e.Phone3)};
    if (previous < 0) {
        db.ExecSQL(QStringLiteral("INSERT INTO CAD_AGENDA (AGENDA_CODIGO, AGENDA_NOME, AGENDA_TELEFONE1, "
                                  "AGENDA_TELEFONE2, AGENDA_TELEFONE3) VALUES (?, ?, ?, ?, ?)"),
                   values);
    } else {
        // The first parameter is the new code and the last is the old one, which finds the row:
        // with 9 as the largest code, changing entry 3 stores it as 10. The old code no longer
        // finds the entry afterwards.
        db.ExecSQL(QStringLiteral("UPDATE CAD_AGENDA SET AGENDA_CODIGO = ?, AGENDA_NOME = ?, AGENDA_TELEFONE1 = ?, "
                                  "AGENDA_TELEFONE2 = ?, AGENDA_TELEFONE3 = ? WHERE AGENDA_CODIGO = ?"),
                   QVariantList(values) << previous);
    }
    tr.Commit();
    if (savedCode) *savedCode = code;
    return true;
}

void DeleteEntry(TDatabase& db, int code)
{
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_AGENDA WHERE AGENDA_CODIGO = ?"), {code});
}

// The number follows the calendar as long as month stays within 1 to 12: 202312 sorts before
// 202401.
int YearMonth(int year, int month) { return year * 100 + month; }

int SaveIndex(TDatabase& db, int code, const TIndex& i)
{
    TTransactionGuard tr(&db, QStringLiteral("salvar IGP-M"));
    int c = code;
    if (c < 0) {
        // A null maximum converts to 0, which makes the first code 1.
        c = db.QueryValue(QStringLiteral("select max(igpm_codigo) from cad_igpm")).toInt() + 1;
        db.ExecSQL(QStringLiteral("INSERT INTO CAD_IGPM (IGPM_CODIGO, IGPM_ANO, IGPM_MES, IGPM_ANOMES, IGPM_INDICE) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {c, i.Year, i.Month, YearMonth(i.Year, i.Month), i.Value});
    } else {
        db.ExecSQL(QStringLiteral("UPDATE CAD_IGPM SET IGPM_ANO = ?, IGPM_MES = ?, IGPM_ANOMES = ?, IGPM_INDICE = ? "
                                  "WHERE IGPM_CODIGO = ?"),
                   {i.Year, i.Month, YearMonth(i.Year, i.Month), i.Value, c});
    }
    tr.Commit();
    return c;
}

void DeleteIndex(TDatabase& db, int code)
{
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_IGPM WHERE IGPM_CODIGO = ?"), {code});
}

} // namespace cadAgendaRules
