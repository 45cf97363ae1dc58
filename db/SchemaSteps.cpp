#include "db/SchemaSteps.h"

#include "platform/data/DBTables.h"

namespace dbschema {
namespace {

bool HasColumn(TDatabase& db, const QString& table, const QString& column)
{
    return db
        .QueryValue(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?"),
                    {table, column})
        .isValid();
}

} // namespace

QStringList CarryServiceOrderKeys(TDatabase& db)
{
    QStringList out;
    const bool orders = HasColumn(db, QStringLiteral("OS"), QStringLiteral("COD_OS"));
    const bool items = HasColumn(db, QStringLiteral("OSITEM"), QStringLiteral("COD_OSITEM")) &&
                       HasColumn(db, QStringLiteral("OSITEM"), QStringLiteral("COD_OS"));
    if (!orders) return out;
    // Columns the steps fill come before the structure update, which then finds them in place.
    db.EndReadTransaction();
    if (!HasColumn(db, QStringLiteral("OS"), QStringLiteral("NR_OS"))) db.ExecDirect(QStringLiteral("ALTER TABLE OS ADD NR_OS INTEGER"));
    if (!HasColumn(db, QStringLiteral("OS"), QStringLiteral("DT_ENTRADA")))
        db.ExecDirect(QStringLiteral("ALTER TABLE OS ADD DT_ENTRADA TIMESTAMP"));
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
        qint64 next = db.QueryValue(QStringLiteral("SELECT COALESCE(MAX(NR_OS), 0) FROM OS")).toLongLong();
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral("SELECT COD_OS FROM OS WHERE NR_OS IS NULL ORDER BY COD_OS"));
        q.Open();
        QList<qint64> unnumbered;
        for (; !q.Eof(); q.Next()) unnumbered << q.Fields(0)->Value().toLongLong();
        q.Close();
        for (qint64 cod : unnumbered) {
            numbered += db.ExecSQL(QStringLiteral("UPDATE OS SET NR_OS = ? WHERE COD_OS = ? AND NR_OS IS NULL"), {++next, cod});
        }
        if (numbered) out << QStringLiteral("ordens de serviço numeradas: %1").arg(numbered);
        const int dated = db.ExecSQL(ready ? QStringLiteral("UPDATE OS SET DT_ENTRADA = COALESCE(DT_PRONTO, CAST(CURRENT_DATE AS TIMESTAMP)) WHERE DT_ENTRADA IS NULL")
                                           : QStringLiteral("UPDATE OS SET DT_ENTRADA = CURRENT_DATE WHERE DT_ENTRADA IS NULL"));
        if (dated) out << QStringLiteral("ordens de serviço com data de entrada: %1").arg(dated);

        if (items) {
            // Only an item whose order exists is carried; one linked to no order keeps NR_OS empty
            // and the update names it instead of guessing.
            const int linked = db.ExecSQL(QStringLiteral("UPDATE OSITEM i SET i.NR_OS = (SELECT FIRST 1 o.NR_OS FROM OS o WHERE o.COD_OS = i.COD_OS) "
                                                         "WHERE i.NR_OS IS NULL AND EXISTS (SELECT 1 FROM OS o WHERE o.COD_OS = i.COD_OS)"));
            q.SQL.SetText(QStringLiteral("SELECT COD_OSITEM, NR_OS FROM OSITEM WHERE NR_OSITEM IS NULL AND NR_OS IS NOT NULL "
                                         "ORDER BY NR_OS, COD_OSITEM"));
            q.Open();
            QList<QPair<qint64, qint64>> pending;
            for (; !q.Eof(); q.Next()) pending << qMakePair(q.Fields(0)->Value().toLongLong(), q.Fields(1)->Value().toLongLong());
            q.Close();
            qint64 order = -1, item = 0;
            for (auto& [cod, nr] : pending) {
                if (nr != order) {
                    order = nr;
                    item = db.QueryValue(QStringLiteral("SELECT COALESCE(MAX(NR_OSITEM), 0) FROM OSITEM WHERE NR_OS = ?"), {nr}).toLongLong();
                }
                db.ExecSQL(QStringLiteral("UPDATE OSITEM SET NR_OSITEM = ? WHERE COD_OSITEM = ?"), {++item, cod});
            }
            if (linked || !pending.isEmpty())
                out << QStringLiteral("itens de ordem de serviço ligados pelo número: %1, numerados: %2").arg(linked).arg(pending.size());
            int filled = db.ExecSQL(QStringLiteral("UPDATE OSITEM SET DESCRICAO = '' WHERE DESCRICAO IS NULL"));
            filled += db.ExecSQL(QStringLiteral("UPDATE OSITEM SET VALOR = 0 WHERE VALOR IS NULL"));
            if (filled) out << QStringLiteral("itens de ordem de serviço sem descrição ou valor preenchidos: %1").arg(filled);
        }
        db.Commit();
    } catch (...) {
        db.Rollback();
        throw;
    }
    return out;
}

} // namespace dbschema
