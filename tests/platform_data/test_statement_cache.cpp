// Statements kept prepared per connection: one prepare for many runs, the explicit transaction
// honoured, and a schema change (by this connection or another) that makes every text be
// prepared again.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "platform/data/StatementCache.h"

#include <gtest/gtest.h>

namespace {

TEST(StatementCache, OnePreparePerTextAndConnectionWritesFollowTheTransaction)
{
    auto tdb = TestDatabase::Create();
    TDatabase& db = *tdb->Database();
    db.ExecDirect("CREATE TABLE T_CACHE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
    const int before = db.Statements().Prepared();
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(data::CachedValue(db, "INSERT INTO T_CACHE (ID, NOME) VALUES (?, ?) RETURNING ID",
                                    {i, QString("N%1").arg(i)})
                      .toInt(),
                  i);
    EXPECT_EQ(data::CachedRows(db, "SELECT ID, NOME FROM T_CACHE WHERE ID > ? ORDER BY ID", {3}).size(), 2);
    EXPECT_EQ(data::CachedRows(db, "SELECT ID, NOME FROM T_CACHE WHERE ID > ? ORDER BY ID", {0}).size(), 5);
    // and the schema's version, read at each write, with the trigger that moves it, looked at once
    EXPECT_EQ(db.Statements().Prepared() - before, 4);

    // Inside an explicit transaction a write is part of it: rolled back with it.
    db.StartTransaction();
    EXPECT_EQ(data::CachedExecCount(db, "UPDATE T_CACHE SET NOME = ? WHERE ID <= ?", {"X", 2}), 2);
    EXPECT_EQ(data::CachedValue(db, "SELECT COUNT(*) FROM T_CACHE WHERE NOME = ?", {"X"}).toInt(), 2);
    db.Rollback();
    EXPECT_EQ(data::CachedValue(db, "SELECT COUNT(*) FROM T_CACHE WHERE NOME = ?", {"X"}).toInt(), 0);

    // A failing run leaves the statement usable and nothing written.
    EXPECT_THROW(data::CachedExec(db, "INSERT INTO T_CACHE (ID, NOME) VALUES (?, ?)", {1, "DUP"}), EDatabaseError);
    data::CachedExec(db, "INSERT INTO T_CACHE (ID, NOME) VALUES (?, ?)", {6, "SEIS"});
    EXPECT_EQ(data::CachedValue(db, "SELECT COUNT(*) FROM T_CACHE").toInt(), 6);
    EXPECT_FALSE(db.InTransaction());

    // A second connection keeps statements of its own.
    TDatabase other;
    other.Params = db.Params;
    other.Open();
    EXPECT_EQ(data::CachedValue(other, "SELECT COUNT(*) FROM T_CACHE").toInt(), 6);
    EXPECT_EQ(other.Statements().Size(), 1);
}

TEST(StatementCache, ASchemaChangePreparesEveryTextAgain)
{
    auto tdb = TestDatabase::Create();
    TDatabase& db = *tdb->Database();
    db.ExecDirect("CREATE TABLE T_CACHE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
    data::CachedExec(db, "INSERT INTO T_CACHE (ID, NOME) VALUES (?, ?)", {1, "UM"});
    EXPECT_EQ(data::CachedRow(db, "SELECT * FROM T_CACHE").size(), 2);
    EXPECT_EQ(data::TableKey(db, "T_CACHE"), QStringList{"ID"});
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"ExecDirect", [&] { db.ExecDirect("ALTER TABLE T_CACHE ADD EXTRA INTEGER"); }},
        {"ExecSQL", [&] { db.ExecSQL("ALTER TABLE T_CACHE ADD EXTRA2 INTEGER"); }},
    };
    int columns = 2;
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(db.Statements().Size(), 0);
        EXPECT_EQ(data::CachedRow(db, "SELECT * FROM T_CACHE").size(), ++columns);
    }
    // The key columns are read again too.
    db.ExecDirect("CREATE TABLE T_CHAVE (A INTEGER NOT NULL, B INTEGER NOT NULL, CONSTRAINT PK_T_CHAVE "
                  "PRIMARY KEY (A, B))");
    EXPECT_EQ(data::TableKey(db, "T_CHAVE"), (QStringList{"A", "B"}));
}

// A statement keeps the triggers it was prepared with: another connection's new trigger is seen
// by the next write, in a transaction of its own or an explicit one, and so is its removal.
TEST(StatementCache, AnotherConnectionsTriggerIsSeenByTheNextWrite)
{
    auto tdb = TestDatabase::Create();
    TDatabase& db = *tdb->Database();
    db.ExecDirect("CREATE TABLE T_CACHE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
    const QString insert = "INSERT INTO T_CACHE (ID, NOME) VALUES (?, ?)";
    data::CachedExec(db, insert, {1, "UM"});
    TDatabase other;
    other.Params = db.Params;
    other.Open();
    other.ExecDirect("CREATE EXCEPTION E_CACHE 'recusado'");
    other.ExecDirect("CREATE TRIGGER T_CACHE_BI FOR T_CACHE BEFORE INSERT AS BEGIN EXCEPTION E_CACHE; END");
    EXPECT_THROW(data::CachedExec(db, insert, {2, "DOIS"}), EDatabaseError);
    {
        TTransactionGuard guard(&db, "teste");
        EXPECT_THROW(data::CachedExec(db, insert, {3, "TRES"}), EDatabaseError);
    }
    other.ExecDirect("DROP TRIGGER T_CACHE_BI");
    data::CachedExec(db, insert, {4, "QUATRO"});
    EXPECT_EQ(data::CachedValue(db, "SELECT COUNT(*) FROM T_CACHE").toInt(), 2);
}

// Another connection switching a trigger off and on, or adding a column, changes no count: the
// next write still sees each.
TEST(StatementCache, AnotherConnectionsTriggerSwitchAndNewColumnAreSeenByTheNextWrite)
{
    auto tdb = TestDatabase::Create();
    TDatabase& db = *tdb->Database();
    db.ExecDirect("CREATE TABLE T_CACHE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
    const QString insert = "INSERT INTO T_CACHE (ID, NOME) VALUES (?, ?)";
    TDatabase other;
    other.Params = db.Params;
    other.Open();
    other.ExecDirect("CREATE EXCEPTION E_CACHE 'recusado'");
    other.ExecDirect("CREATE TRIGGER T_CACHE_BI FOR T_CACHE INACTIVE BEFORE INSERT AS BEGIN EXCEPTION E_CACHE; END");
    data::CachedExec(db, insert, {1, "UM"});
    other.ExecDirect("ALTER TRIGGER T_CACHE_BI ACTIVE");
    EXPECT_THROW(data::CachedExec(db, insert, {2, "DOIS"}), EDatabaseError);
    other.ExecDirect("ALTER TRIGGER T_CACHE_BI INACTIVE");
    data::CachedExec(db, insert, {3, "TRES"});
    EXPECT_EQ(data::CachedValue(db, "SELECT COUNT(*) FROM T_CACHE").toInt(), 2);
    EXPECT_EQ(data::CachedRow(db, "SELECT * FROM T_CACHE WHERE ID = 1").size(), 2);
    other.ExecDirect("ALTER TABLE T_CACHE ADD EXTRA INTEGER");
    TTransactionGuard guard(&db, "teste");
    EXPECT_EQ(data::CachedRow(db, "SELECT * FROM T_CACHE WHERE ID = 1").size(), 3);
}

// Another connection's change is seen through the schema's version, which a committed change
// moves and one rolled back does not; with the version's trigger switched off, through the
// catalogue's counts.
TEST(StatementCache, AnotherConnectionsChangeIsSeenWithAndWithoutTheSchemaVersion)
{
    for (const bool versioned : {true, false}) {
        SCOPED_TRACE(versioned ? "version" : "catalogue");
        auto tdb = TestDatabase::Create();
        TDatabase& db = *tdb->Database();
        if (!versioned) db.ExecDirect("ALTER TRIGGER ESQUEMA_VERSAO_DDL INACTIVE");
        db.ExecDirect("CREATE TABLE T_CACHE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
        auto version = [&] {
            return db.QueryValue("SELECT VERSAO FROM ESQUEMA_VERSAO WHERE ESQUEMA_VERSAO_ID = 1").toLongLong();
        };
        const qint64 start = version();
        const QString insert = "INSERT INTO T_CACHE (ID, NOME) VALUES (?, ?)";
        data::CachedExec(db, insert, {1, "UM"});
        TDatabase other;
        other.Params = db.Params;
        other.Open();
        other.StartTransaction();
        other.ExecDirect("CREATE EXCEPTION E_DESFEITA 'desfeita'");
        other.Rollback();
        EXPECT_EQ(version(), start);
        data::CachedExec(db, insert, {2, "DOIS"});
        other.ExecDirect("CREATE EXCEPTION E_CACHE 'recusado'");
        other.ExecDirect("CREATE TRIGGER T_CACHE_BI FOR T_CACHE BEFORE INSERT AS BEGIN EXCEPTION E_CACHE; END");
        EXPECT_EQ(version() == start + 2, versioned);
        EXPECT_THROW(data::CachedExec(db, insert, {3, "TRES"}), EDatabaseError);
        other.ExecDirect("DROP TRIGGER T_CACHE_BI");
        data::CachedExec(db, insert, {4, "QUATRO"});
        EXPECT_EQ(data::CachedValue(db, "SELECT COUNT(*) FROM T_CACHE").toInt(), 3);
    }
}

} // namespace
