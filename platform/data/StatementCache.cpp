#include "platform/data/StatementCache.h"

#include "platform/data/DBTables.h"
#include "platform/data/FBClient.h"
#include "platform/data/FBError.h"

#include <QHash>

#include <ibase.h>

#include <functional>
#include <limits>

namespace data {

struct TStatementCache::Impl {
    QHash<QString, std::shared_ptr<fb::Statement>> statements;
    QHash<QString, QStringList> keys;
    int prepared = 0;
    QVariantList schema;    // the schema's mark when last looked at
    bool noVersion = false; // the database keeps no schema version (looked at once per mark)
};

TStatementCache::TStatementCache() : d(std::make_unique<Impl>()) {}
TStatementCache::~TStatementCache() = default;

void TStatementCache::Clear()
{
    d->statements.clear();
    d->keys.clear();
    // The schema is looked at afresh by the next transaction.
    d->schema.clear();
    d->noVersion = false;
}

int TStatementCache::Size() const { return int(d->statements.size()); }
int TStatementCache::Prepared() const { return d->prepared; }

namespace {

constexpr qsizetype kMaxStatements = 512;

// Shared, so that a statement dropped by a schema change while its caller still reads it lives
// until that caller is done.
std::shared_ptr<fb::Statement> Prepared(TDatabase& db, const QString& sql)
{
    TStatementCache::Impl& c = *db.Statements().d;
    if (auto it = c.statements.find(sql); it != c.statements.end()) return it.value();
    auto* tr = static_cast<fb::TrHandle*>(db.ReadTransaction());
    auto* handle = static_cast<fb::DbHandle*>(db.AttachmentHandle());
    auto st = std::make_shared<fb::Statement>(handle, tr, sql);
    ++c.prepared;
    if (st->IsDdl()) return st;
    // Texts built from varying column lists could grow without end on a connection that lives for
    // days: past a bound the cache starts again.
    if (c.statements.size() >= kMaxStatements) c.statements.clear();
    c.statements.insert(sql, st);
    return st;
}

// Runs the statement and hands its rows (or its returned values) to `row`; at most `max` rows.
// `count`, when given, receives the rows the statement changed.
void Run(TDatabase& db, const QString& sql, const QVariantList& params, int max,
         const std::function<void(std::vector<QVariant>&)>& row, int* count = nullptr)
{
    std::shared_ptr<fb::Statement> st = Prepared(db, sql);
    if (st->IsDdl()) {
        db.Statements().Clear();
        if (!db.InTransaction()) db.EndReadTransaction();
    }
    auto read = [&](fb::TrHandle* tr) {
        st->Execute(tr, params);
        if (st->IsSelect()) {
            std::vector<QVariant> values;
            for (int n = 0; n < max && st->Fetch(tr, values); ++n) row(values);
            st->CloseCursor();
        } else if (!st->Returned().empty()) {
            std::vector<QVariant> values(st->Returned().begin(), st->Returned().end());
            row(values);
        }
        if (count) *count = st->RowsAffected();
    };
    if (st->IsPlainSelect()) {
        try {
            read(static_cast<fb::TrHandle*>(db.ReadTransaction()));
            return;
        } catch (const EFirebirdError& e) {
            st->CloseCursor();
            // A select that writes (a generator, a procedure) runs again below in a transaction that may.
            if (!e.HasGdsCode(isc_read_only_trans) || db.InTransaction()) throw;
        } catch (...) {
            st->CloseCursor();
            throw;
        }
    }
    bool own = false;
    auto* tr = static_cast<fb::TrHandle*>(db.TransactionFor(own));
    // Starting the transaction may have found the schema changed and dropped the statement.
    try {
        st = Prepared(db, sql);
        read(tr);
    } catch (...) {
        st->CloseCursor();
        if (own) db.EndOwnTransaction(tr, false);
        throw;
    }
    if (own) db.EndOwnTransaction(tr, true);
    if (st->IsDdl()) db.Statements().Clear();
}

QVariantList ToList(const std::vector<QVariant>& v) { return QVariantList(v.begin(), v.end()); }

} // namespace

QVariantList CachedRow(TDatabase& db, const QString& sql, const QVariantList& params)
{
    QVariantList out;
    Run(db, sql, params, 1, [&](std::vector<QVariant>& v) { out = ToList(v); });
    return out;
}

QVariant CachedValue(TDatabase& db, const QString& sql, const QVariantList& params)
{
    const QVariantList row = CachedRow(db, sql, params);
    return row.isEmpty() ? QVariant() : row.first();
}

QList<QVariantList> CachedRows(TDatabase& db, const QString& sql, const QVariantList& params)
{
    QList<QVariantList> out;
    Run(db, sql, params, std::numeric_limits<int>::max(), [&](std::vector<QVariant>& v) { out << ToList(v); });
    return out;
}

void CachedExec(TDatabase& db, const QString& sql, const QVariantList& params)
{
    Run(db, sql, params, std::numeric_limits<int>::max(), [](std::vector<QVariant>&) {});
}

QStringList TableKey(TDatabase& db, const QString& table)
{
    TStatementCache::Impl& c = *db.Statements().d;
    if (auto it = c.keys.find(table); it != c.keys.end()) return it.value();
    QStringList key;
    for (const QVariantList& row :
         CachedRows(db,
                    QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                                   "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                                   "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                                   "ORDER BY S.RDB$FIELD_POSITION"),
                    {table}))
        key << row.value(0).toString();
    db.Statements().d->keys.insert(table, key);
    return key;
}

std::shared_ptr<fb::Statement> CachedStatement(TDatabase& db, const QString& sql) { return Prepared(db, sql); }

int CachedExecCount(TDatabase& db, const QString& sql, const QVariantList& params)
{
    int count = 0;
    Run(
        db, sql, params, 0, [](std::vector<QVariant>&) {}, &count);
    return count;
}

namespace {

// The version row that every DDL statement moves in its own transaction (the database trigger
// ESQUEMA_VERSAO_DDL): one read by key. The trigger itself is looked at whenever the number is
// new: switching it off or dropping it is a DDL statement too, which moves the number one last
// time.
const QString kSchemaVersion = QStringLiteral("select VERSAO from ESQUEMA_VERSAO where ESQUEMA_VERSAO_ID = 1");
const QString kVersionTrigger = QStringLiteral("select 1 from RDB$TRIGGERS where RDB$TRIGGER_NAME = "
                                               "'ESQUEMA_VERSAO_DDL' and coalesce(RDB$TRIGGER_INACTIVE, 0) = 0");

// Without it (a database before the version, or its trigger off), the catalogue itself: tables
// whose columns changed carry a new format; triggers and procedures created, dropped, switched
// on or off change the counts. (The triggers are read once for both of theirs.)
const QString kSchemaCounts =
    QStringLiteral("select r.f, t.c, t.i, p.c from (select sum(rdb$format) f from rdb$relations) r "
                   "cross join (select count(*) c, sum(coalesce(rdb$trigger_inactive,0)) i from rdb$triggers) t "
                   "cross join (select count(*) c from rdb$procedures) p");

QVariantList SchemaMark(TDatabase& db, TStatementCache::Impl& c)
{
    if (!c.noVersion) {
        try {
            const QVariantList version = CachedRow(db, kSchemaVersion);
            if (!version.isEmpty()) {
                QVariantList mark{QStringLiteral("versão"), version.first()};
                if (mark == c.schema || !CachedRow(db, kVersionTrigger).isEmpty()) return mark;
            }
        } catch (const EDatabaseError&) {
            // No such table here.
        }
        // The counts until the schema changes.
        c.noVersion = true;
    }
    QVariantList mark = CachedRow(db, kSchemaCounts);
    mark.prepend(QStringLiteral("catálogo"));
    return mark;
}

} // namespace

void CheckSchema(TDatabase& db)
{
    TStatementCache::Impl& c = *db.Statements().d;
    if (c.statements.isEmpty() && c.keys.isEmpty() && !c.schema.isEmpty()) return;
    // This runs at every write transaction: the version row when the database keeps one.
    const QVariantList mark = SchemaMark(db, c);
    if (!c.schema.isEmpty() && mark != c.schema) {
        db.Statements().Clear();
        fb::ForgetPrecisions(static_cast<fb::DbHandle*>(db.AttachmentHandle()));
    }
    c.schema = mark;
}

uint64_t EngineCalls() { return fb::EngineCalls(); }

} // namespace data
