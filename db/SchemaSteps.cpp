/*
 * Prepares rows for new keys and required columns before the structure changes, using the system
 * tables to see which columns, tables and constraints the database already has. The three public
 * functions are independent of each other: one numbers service orders and their items, one empties
 * codes that point to no row, one completes reservations. Their updates pick rows where a value is
 * still missing or dangling, so a repeated run finds nothing more to change. Each returns message
 * lines with row counts, and an empty list when nothing changed.
 */
#include "db/SchemaSteps.h"

#include "platform/data/DBTables.h"

namespace dbschema {
namespace {

// Names are compared exactly as the system tables hold them, which for unquoted identifiers is
// upper case. No row gives an invalid QVariant, so isValid() is the existence test here and in the
// two helpers below.
bool HasColumn(TDatabase& db, const QString& table, const QString& column)
{
    return db
        .QueryValue(
            QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?"),
            {table, column})
        .isValid();
}

bool HasTable(TDatabase& db, const QString& table)
{
    return db.QueryValue(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), {table}).isValid();
}

bool HasConstraint(TDatabase& db, const QString& name)
{
    return db.QueryValue(QStringLiteral("SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = ?"), {name})
        .isValid();
}

} // namespace

// Works in two phases: missing columns are added first, then all row changes run in one
// transaction. Within it the order matters: orders get their numbers, items copy them, and only
// then are items numbered inside their order.
QStringList CarryServiceOrderKeys(TDatabase& db)
{
    QStringList out;
    const bool orders = HasColumn(db, QStringLiteral("OS"), QStringLiteral("COD_OS"));
    // Both old columns are required, because linking reads COD_OS and numbering updates by
    // COD_OSITEM. Without them only the orders are handled.
    const bool items = HasColumn(db, QStringLiteral("OSITEM"), QStringLiteral("COD_OSITEM")) &&
                       HasColumn(db, QStringLiteral("OSITEM"), QStringLiteral("COD_OS"));
    if (!orders) return out;
    // Columns the steps fill come before the structure update, which then finds them in place.
    db.EndReadTransaction();
    // The column is added nullable, so the rows that still need a number are exactly those where
    // it is NULL.
    if (!HasColumn(db, QStringLiteral("OS"), QStringLiteral("NR_OS")))
        db.ExecDirect(QStringLiteral("ALTER TABLE OS ADD NR_OS INTEGER"));
    if (!HasColumn(db, QStringLiteral("OS"), QStringLiteral("DT_ENTRADA")))
        db.ExecDirect(QStringLiteral("ALTER TABLE OS ADD DT_ENTRADA TIMESTAMP"));
    // Remembered because a statement naming a column that does not exist fails even if no row
    // would use it; the date update below therefore has two texts.
    const bool ready = HasColumn(db, QStringLiteral("OS"), QStringLiteral("DT_PRONTO"));
    if (items) {
        if (!HasColumn(db, QStringLiteral("OSITEM"), QStringLiteral("NR_OS")))
            db.ExecDirect(QStringLiteral("ALTER TABLE OSITEM ADD NR_OS INTEGER"));
        if (!HasColumn(db, QStringLiteral("OSITEM"), QStringLiteral("NR_OSITEM")))
            db.ExecDirect(QStringLiteral("ALTER TABLE OSITEM ADD NR_OSITEM INTEGER"));
    }

    db.StartTransaction();
    try {
        int numbered = 0;
        // Numbering continues above the largest stored number. With a maximum of 7 and unnumbered
        // codes 3 and 9, they get 8 and 9; with no number stored, COALESCE gives 0 and the first
        // order gets 1.
        qint64 next = db.QueryValue(QStringLiteral("SELECT COALESCE(MAX(NR_OS), 0) FROM OS")).toLongLong();
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral("SELECT COD_OS FROM OS WHERE NR_OS IS NULL ORDER BY COD_OS"));
        q.Open();
        // The codes are read into a list and the query closed before updating, so the cursor is
        // not walking the rows whose NR_OS is being changed.
        QList<qint64> unnumbered;
        for (; !q.Eof(); q.Next()) unnumbered << q.Fields(0)->Value().toLongLong();
        q.Close();
        for (qint64 cod : unnumbered) {
            numbered +=
                db.ExecSQL(QStringLiteral("UPDATE OS SET NR_OS = ? WHERE COD_OS = ? AND NR_OS IS NULL"), {++next, cod});
        }
        if (numbered) out << QStringLiteral("ordens de serviço numeradas: %1").arg(numbered);
        const int dated =
            db.ExecSQL(ready ? QStringLiteral("UPDATE OS SET DT_ENTRADA = COALESCE(DT_PRONTO, CAST(CURRENT_DATE AS "
                                              "TIMESTAMP)) WHERE DT_ENTRADA IS NULL")
                             : QStringLiteral("UPDATE OS SET DT_ENTRADA = CURRENT_DATE WHERE DT_ENTRADA IS NULL"));
        if (dated) out << QStringLiteral("ordens de serviço com data de entrada: %1").arg(dated);

        if (items) {
            // Only an item whose order exists is carried; one linked to no order keeps NR_OS empty
            // and the update names it instead of guessing.
            const int linked = db.ExecSQL(QStringLiteral(
                "UPDATE OSITEM i SET i.NR_OS = (SELECT FIRST 1 o.NR_OS FROM OS o WHERE o.COD_OS = i.COD_OS) "
                "WHERE i.NR_OS IS NULL AND EXISTS (SELECT 1 FROM OS o WHERE o.COD_OS = i.COD_OS)"));
            q.SQL.SetText(
                QStringLiteral("SELECT COD_OSITEM, NR_OS FROM OSITEM WHERE NR_OSITEM IS NULL AND NR_OS IS NOT NULL "
                               "ORDER BY NR_OS, COD_OSITEM"));
            q.Open();
            QList<QPair<qint64, qint64>> pending;
            for (; !q.Eof(); q.Next())
                pending << qMakePair(q.Fields(0)->Value().toLongLong(), q.Fields(1)->Value().toLongLong());
            q.Close();
            // Rows arrive sorted by NR_OS, so the largest item number is read once, when the order
            // changes, and then counted on in memory. If order 5 already has items up to 2, its
            // pending items 40 and 41 become 3 and 4.
            qint64 order = -1, item = 0;
            for (auto& [cod, nr] : pending) {
                if (nr != order) {
                    order = nr;
                    item = db.QueryValue(
                                 QStringLiteral("SELECT COALESCE(MAX(NR_OSITEM), 0) FROM OSITEM WHERE NR_OS = ?"), {nr})
                               .toLongLong();
                }
                db.ExecSQL(QStringLiteral("UPDATE OSITEM SET NR_OSITEM = ? WHERE COD_OSITEM = ?"), {++item, cod});
            }
            if (linked || !pending.isEmpty())
                out << QStringLiteral("itens de ordem de serviço ligados pelo número: %1, numerados: %2")
                           .arg(linked)
                           .arg(pending.size());
            // The two counts are added, so an item lacking both description and value counts twice
            // in the message.
            int filled = db.ExecSQL(QStringLiteral("UPDATE OSITEM SET DESCRICAO = '' WHERE DESCRICAO IS NULL"));
            filled += db.ExecSQL(QStringLiteral("UPDATE OSITEM SET VALOR = 0 WHERE VALOR IS NULL"));
            if (filled)
                out << QStringLiteral("itens de ordem de serviço sem descrição ou valor preenchidos: %1").arg(filled);
        }
        db.Commit();
    } catch (...) {
        // Undoes the row changes as a whole and passes the error on to the caller. The ALTER TABLE
        // statements ran before this transaction started and are not part of it.
        db.Rollback();
        throw;
    }
    return out;
}

// A code survives only if its target row exists. If CAD_TPCOMISSAO holds 3 but not 7, sale lines
// with 7 become NULL and those with 3 stay.
QStringList ClearDanglingRentalCodes(TDatabase& db)
{
    // Table and column names come from this list only.
    struct TReference {
        const char *table, *column, *target, *key, *constraint, *what;
    };
    static const TReference references[] = {
        {"VENDAITEM", "TPCOMISSAO_CODIGO", "CAD_TPCOMISSAO", "TPCOMISSAO_CODIGO", "FK_VENDAITEM_TPCOMISSAO",
         "tipos de comissão"},
        {"CAD_LOCACAOITEM", "ORIGEM_CODIGO", "CAD_ORIGEM", "ORIGEM_CODIGO", "FK_LOCACAOITEM_ORIGEM", "origens"},
    };
    QStringList out;
    for (const TReference& r : references) {
        const QString table = QString::fromLatin1(r.table), column = QString::fromLatin1(r.column);
        // An existing foreign key already guarantees the codes, and a missing column leaves
        // nothing to empty.
        if (!HasColumn(db, table, column) || HasConstraint(db, QString::fromLatin1(r.constraint))) continue;
        QString sql = QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 IS NOT NULL").arg(table, column);
        // The condition that spares valid codes can only be added when the target table exists;
        // without it the statement empties every code in the column.
        if (HasTable(db, QString::fromLatin1(r.target)))
            sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 t WHERE t.%2 = %3.%4)")
                       .arg(QString::fromLatin1(r.target), QString::fromLatin1(r.key), table, column);
        const int cleared = db.ExecSQL(sql);
        if (cleared)
            out << QStringLiteral("%1 sem cadastro esvaziados em %2.%3: %4")
                       .arg(QString::fromUtf8(r.what), table, column)
                       .arg(cleared);
    }
    return out;
}

// For example, a row with only a check-out on the 12th gets a check-in on the 11th, then a booking
// moment of the 11th, or of the update if that is earlier.
QStringList CompleteReservations(TDatabase& db)
{
    // Statements and texts come from this list only; each runs after the ones above it.
    struct TFill {
        // The member needs names a second column the statement reads, or is null when there is
        // none.
        const char *column, *needs, *sql, *what;
    };
    // RESERVA_DATA must stay last: it reads the check-in that the entry above may just have
    // filled. COALESCE is there because MINVALUE returns NULL as soon as one argument is NULL.
    static const TFill fills[] = {
        {"RESERVA_VALOR", nullptr, "RESERVA_VALOR = 0 WHERE RESERVA_VALOR IS NULL", "sem valor ficam com 0"},
        {"RESERVA_SAIDA", "RESERVA_ENTRADA",
         "RESERVA_SAIDA = DATEADD(1 DAY TO RESERVA_ENTRADA) WHERE RESERVA_SAIDA IS NULL AND RESERVA_ENTRADA IS NOT "
         "NULL",
         "sem saída ficam com o dia seguinte à entrada"},
        {"RESERVA_ENTRADA", "RESERVA_SAIDA",
         "RESERVA_ENTRADA = DATEADD(-1 DAY TO RESERVA_SAIDA) WHERE RESERVA_ENTRADA IS NULL AND RESERVA_SAIDA IS NOT "
         "NULL",
         "sem entrada ficam com o dia anterior à saída"},
        {"RESERVA_DATA", "RESERVA_ENTRADA",
         "RESERVA_DATA = MINVALUE(COALESCE(RESERVA_ENTRADA, CURRENT_TIMESTAMP), CURRENT_TIMESTAMP) WHERE "
         "RESERVA_DATA IS NULL",
         "sem data da reserva ficam com a da entrada ou a desta atualização"},
    };
    QStringList out;
    const QString table = QStringLiteral("CAD_RESERVA");
    if (!HasTable(db, table)) return out;
    // All fills share this transaction; an error in one leaves the function before Commit is
    // reached.
    TTransactionGuard guard(&db, QStringLiteral("reservas completadas"));
    for (const TFill& f : fills) {
        // Each statement names both columns, so it can only run when both exist.
        if (!HasColumn(db, table, QString::fromLatin1(f.column)) ||
            (f.needs && !HasColumn(db, table, QString::fromLatin1(f.needs))))
            continue;
        const int filled = db.ExecSQL(QStringLiteral("UPDATE CAD_RESERVA SET ") + QString::fromLatin1(f.sql));
        if (filled) out << QStringLiteral("reservas %1: %2").arg(QString::fromUtf8(f.what)).arg(filled);
    }
    guard.Commit();
    return out;
}

} // namespace dbschema
