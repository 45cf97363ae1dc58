#pragma once
// Statements kept prepared per connection, for writes and lookups that run the same text many
// times (a line rung up, a product looked up by its code). A statement is prepared the first time
// its text runs on a connection and kept until the connection closes or the schema changes: a
// statement of this connection that changes it (DDL through ExecDirect or ExecSQL), or, seen when
// the connection starts a write transaction (explicit or for a single write), a table's columns,
// triggers or procedures created, dropped, switched on or off by another connection (a prepared
// statement keeps the triggers it was prepared with; a trigger's body changed in place is not
// seen). Every text is then prepared again. The key columns of each table are read once per
// connection in the same way.
//
// The text uses '?' markers; values bind in order. Writes run in the connection's explicit
// transaction when one is open, otherwise in one of their own that commits at once; reads run in
// the explicit transaction or the connection's read transaction.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>

class TDatabase;
namespace fb {
class Statement;
}

namespace data {

class TStatementCache {
public:
    TStatementCache();
    ~TStatementCache();
    TStatementCache(const TStatementCache&) = delete;
    TStatementCache& operator=(const TStatementCache&) = delete;

    // Drops every statement and key list; the next use prepares again.
    void Clear();
    int Size() const;
    // Statements prepared through the cache since the connection opened.
    int Prepared() const;

    struct Impl;
    std::unique_ptr<Impl> d;
};

// The row of a select of at most one row (by a key, FIRST 1, an aggregate; more rows are an
// error), read in one engine call, or the values an INSERT/UPDATE ... RETURNING gives back; empty
// when there is no row.
QVariantList CachedRow(TDatabase& db, const QString& sql, const QVariantList& params = {});
// The first column of that row; an invalid QVariant when there is no row.
QVariant CachedValue(TDatabase& db, const QString& sql, const QVariantList& params = {});
// Every row of a select.
QList<QVariantList> CachedRows(TDatabase& db, const QString& sql, const QVariantList& params = {});
// Runs a statement that returns nothing.
void CachedExec(TDatabase& db, const QString& sql, const QVariantList& params = {});
// The same, and the rows it changed (one engine call more).
int CachedExecCount(TDatabase& db, const QString& sql, const QVariantList& params = {});

// The statement of a text, prepared once per connection (layer internal: the datasets' writes).
std::shared_ptr<fb::Statement> CachedStatement(TDatabase& db, const QString& sql);

// The primary key columns of a table, in key order, read once per connection.
QStringList TableKey(TDatabase& db, const QString& table);

// Drops the statements when another connection changed the schema since the last look (called
// when a write transaction starts).
void CheckSchema(TDatabase& db);

// Calls made to the database engine by this process (prepare, execute, fetch, commit, ...), for
// measuring what a route costs.
uint64_t EngineCalls();

} // namespace data
