// Rows read on demand: every dataset rule holds while part of the result is still on the server.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr int kRows = 100000;

class Fetch : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        shared = TestDatabase::Create().release();
        TDatabase* d = shared->Database();
        d->ExecDirect("CREATE TABLE T_ROWS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), GRUPO CHAR(3))");
        d->ExecDirect(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                     "INSERT INTO T_ROWS VALUES (:I, 'nome ' || :I, "
                                     "IIF(MOD(:I, 3) = 0, 'A', IIF(MOD(:I, 3) = 1, 'B', 'C'))); I = I + 1; END END")
                          .arg(kRows));
    }
    static void TearDownTestSuite()
    {
        delete shared;
        shared = nullptr;
    }
    void SetUp() override { db = shared->Database(); }
    void TearDown() override
    {
        if (db->InTransaction()) db->Rollback();
        db->ExecSQL("DELETE FROM T_ROWS WHERE ID > ?", {kRows});
    }
    void OpenAll(TQuery& q)
    {
        q.SQL.SetText("SELECT * FROM T_ROWS ORDER BY ID");
        q.Open();
    }
    static TestDatabase* shared;
    TDatabase* db = nullptr;
};
TestDatabase* Fetch::shared = nullptr;

TEST_F(Fetch, OpenReadsOnePacketScrollingAndLastReadTheRest)
{
    TQuery q(db);
    OpenAll(q);
    EXPECT_FALSE(q.IsEmpty());
    EXPECT_LT(q.FetchedCount(), 1000);
    EXPECT_FALSE(q.AllFetched());
    EXPECT_TRUE(q.Bof());
    // A grid scrolled to the middle, then Last.
    EXPECT_EQ(q.MoveBy(kRows / 2), kRows / 2);
    EXPECT_EQ(q.RecNo(), kRows / 2 + 1);
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), kRows / 2 + 1);
    EXPECT_FALSE(q.Eof());
    EXPECT_LT(q.FetchedCount(), kRows);
    q.Last();
    EXPECT_TRUE(q.AllFetched());
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecNo(), kRows);
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), kRows);
    q.Prior();
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), kRows - 1);
    EXPECT_FALSE(q.Eof());

    // Next past the last row read fetches; Eof only once the cursor is exhausted.
    TQuery walk(db);
    walk.SQL.SetText("SELECT ID FROM T_ROWS WHERE ID <= 300 ORDER BY ID");
    walk.Open();
    int n = 0, last = 0;
    for (; !walk.Eof(); walk.Next()) {
        ++n;
        EXPECT_EQ(walk.Fields(0)->AsInteger(), last + 1);
        last = walk.Fields(0)->AsInteger();
    }
    EXPECT_EQ(n, 300);

    TQuery none(db);
    none.SQL.SetText("SELECT * FROM T_ROWS WHERE ID < 0");
    none.Open();
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(none.Eof());
    EXPECT_EQ(none.RecordCount(), 0);
}

TEST_F(Fetch, LocateLookupBookmarksAndRecordCountOverUnreadRows)
{
    TQuery q(db);
    OpenAll(q);
    TBookmark early = q.GetBookmark(); // taken before more rows were read
    ASSERT_TRUE(q.Locate("ID", 90000));
    EXPECT_EQ(q.RecNo(), 90000);
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "nome 90000");
    EXPECT_TRUE(q.BookmarkValid(early));
    q.GotoBookmark(early);
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 1);

    TQuery l(db);
    OpenAll(l);
    EXPECT_EQ(l.Lookup("NOME", "nome 77777", "ID").toInt(), 77777);
    EXPECT_EQ(l.RecNo(), 1); // Lookup does not move
    EXPECT_FALSE(l.Locate("ID", kRows + 5));
    EXPECT_TRUE(l.AllFetched());
    EXPECT_EQ(l.RecNo(), 1);

    // RecordCount counts the whole result and leaves the position alone, as screens use it
    // ("n registros") right after Open.
    TQuery c(db);
    OpenAll(c);
    c.Next();
    EXPECT_EQ(c.RecordCount(), kRows);
    EXPECT_EQ(c.RecNo(), 2);
    EXPECT_FALSE(c.Eof());
    c.SetFilter("GRUPO = 'A'");
    c.SetFiltered(true);
    EXPECT_EQ(c.RecordCount(), kRows / 3);
}

TEST_F(Fetch, FilterChangedWhileRowsAreUnread)
{
    TTable t(db);
    t.TableName = "T_ROWS";
    t.IndexFieldNames = "ID";
    t.SetFilter("GRUPO = 'A'");
    t.SetFiltered(true);
    t.Open();
    EXPECT_EQ(t.FieldByName("ID")->AsInteger(), 3);
    t.MoveBy(10);
    EXPECT_FALSE(t.AllFetched());
    t.SetFilter("GRUPO = 'B' AND ID > 50000");
    EXPECT_FALSE(t.AllFetched());
    int n = 0, prev = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        const int id = t.FieldByName("ID")->AsInteger();
        ASSERT_GT(id, prev);
        ASSERT_EQ(id % 3, 1);
        prev = id;
        ++n;
    }
    EXPECT_EQ(n, db->QueryValue("SELECT COUNT(*) FROM T_ROWS WHERE GRUPO = 'B' AND ID > 50000").toInt());
    t.SetFiltered(false);
    EXPECT_EQ(t.RecordCount(), kRows);
}

// The dataset's own writes read the rest first, so the cursor neither skips nor repeats a row,
// also on a table walked along its primary key index.
TEST_F(Fetch, LiveDatasetEditedBeforeAllRowsAreReadLosesNoneAndRepeatsNone)
{
    for (bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "cached updates" : "direct");
        TTable t(db);
        t.TableName = "T_ROWS";
        t.IndexFieldNames = "ID";
        t.SetCachedUpdates(cached);
        t.Open();
        ASSERT_FALSE(t.AllFetched());
        t.Edit();
        t.FieldByName("ID")->SetAsInteger(kRows + 10); // moves the first row past the end
        t.Post();
        t.Next();
        t.Insert();
        t.FieldByName("ID")->SetAsInteger(kRows + 20);
        t.FieldByName("NOME")->SetAsString("nova");
        t.Post();
        if (cached) t.ApplyUpdates();
        std::set<int> ids;
        int n = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            ids.insert(t.FieldByName("ID")->AsInteger());
            ++n;
        }
        EXPECT_EQ(n, kRows + 1);
        EXPECT_EQ(int(ids.size()), n);
        EXPECT_TRUE(ids.count(kRows + 10) && ids.count(kRows + 20) && !ids.count(1));
        t.Close();
        db->ExecSQL("UPDATE T_ROWS SET ID = 1 WHERE ID = ?", {kRows + 10});
        db->ExecSQL("DELETE FROM T_ROWS WHERE ID > ?", {kRows});
    }
}

TEST_F(Fetch, ReadsShareOneReadOnlyTransactionThatHoldsNothingBack)
{
    auto current = [&] { return db->QueryValue("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE").toLongLong(); };
    TQuery open(db);
    OpenAll(open); // a cursor kept open in the shared transaction
    const qlonglong reader = current();
    EXPECT_EQ(current(), reader);
    EXPECT_EQ(db->QueryValue("SELECT MON$READ_ONLY FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = "
                             "CURRENT_TRANSACTION")
                  .toInt(),
              1);
    // A write gets its own transaction; the next read sees it committed.
    db->ExecSQL("INSERT INTO T_ROWS (ID, NOME) VALUES (?, 'x')", {kRows + 1});
    EXPECT_EQ(db->QueryValue("SELECT NOME FROM T_ROWS WHERE ID = ?", {kRows + 1}).toString(), "x");
    db->ExecSQL("DELETE FROM T_ROWS WHERE ID = ?", {kRows + 1});
    // A generator read through a select still works (it runs in a transaction that may write).
    EXPECT_GT(db->GenId("GEN_EMPRESA_ID"), 0);

    // Garbage collection is not held back: with the reader still open, the oldest active and
    // oldest snapshot transactions move past it.
    {
        TTransactionGuard g(db, "monitor");
        EXPECT_NE(current(), reader); // reads inside a guard run in its transaction
        TQuery mon(db);
        mon.SQL.SetText("SELECT MON$OLDEST_ACTIVE, MON$OLDEST_SNAPSHOT FROM MON$DATABASE");
        mon.Open();
        EXPECT_GT(mon.Fields(0)->AsLargeInt(), reader);
        EXPECT_GT(mon.Fields(1)->AsLargeInt(), reader);
        g.Commit();
    }
    EXPECT_EQ(current(), reader);
    open.Last();
    EXPECT_EQ(open.RecordCount(), kRows);
}

TEST_F(Fetch, CursorOfAnEndingTransactionReadsItsRestFirst)
{
    for (bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        db->StartTransaction();
        db->ExecSQL("INSERT INTO T_ROWS (ID, NOME) VALUES (?, 'tx')", {kRows + 1});
        TQuery q(db);
        OpenAll(q);
        ASSERT_FALSE(q.AllFetched());
        commit ? db->Commit() : db->Rollback();
        EXPECT_TRUE(q.AllFetched());
        q.Last();
        EXPECT_EQ(q.RecordCount(), kRows + 1); // what the transaction saw
        EXPECT_EQ(q.FieldByName("NOME")->AsString(), "tx");
        db->ExecSQL("DELETE FROM T_ROWS WHERE ID > ?", {kRows});
    }
}

// Bookmarks are records, not positions: they survive more rows arriving, edits and a filter,
// and go stale when the rows are read again.
TEST_F(Fetch, BookmarksAndEditsAcrossPackets)
{
    TQuery q(db);
    q.RequestLive = true;
    q.SetCachedUpdates(true);
    OpenAll(q);
    const TBookmark first = q.GetBookmark();
    q.MoveBy(5000); // several packets on
    q.Edit();
    q.FieldByName("NOME")->SetAsString("editado");
    q.Post();
    const TBookmark edited = q.GetBookmark();
    q.Last();
    ASSERT_TRUE(q.BookmarkValid(first) && q.BookmarkValid(edited));
    q.GotoBookmark(edited);
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 5001);
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "editado");
    q.GotoBookmark(first);
    EXPECT_EQ(q.RecNo(), 1);
    EXPECT_FALSE(q.Locate("NOME", "nome 5001"));
    ASSERT_TRUE(q.Locate("NOME", "editado"));
    EXPECT_EQ(q.RecNo(), 5001);

    q.SetFilter("GRUPO = 'B'"); // 5001 is in group 'A': hidden, so its bookmark names no row shown
    q.SetFiltered(true);
    EXPECT_FALSE(q.BookmarkValid(edited));
    q.SetFiltered(false);
    EXPECT_TRUE(q.BookmarkValid(edited));

    q.CancelUpdates();
    q.GotoBookmark(edited);
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "nome 5001");
    q.Refresh();
    EXPECT_FALSE(q.BookmarkValid(first));
    EXPECT_THROW(q.GotoBookmark(first), EDatabaseError);
    TQuery other(db); // the same rows in another dataset are other records
    OpenAll(other);
    EXPECT_FALSE(other.BookmarkValid(q.GetBookmark()));
}

struct ProbeQuery : TQuery {
    using TQuery::RowBytesHeld;
    using TQuery::TQuery;
};

TEST_F(Fetch, UniDirectionalKeepsNoRowBehind)
{
    TQuery q(db);
    q.UniDirectional = true;
    q.SQL.SetText("SELECT ID FROM T_ROWS WHERE ID <= 1000 ORDER BY ID");
    q.Open();
    q.First(); // still on the first row: allowed
    int n = 0;
    for (; !q.Eof(); q.Next()) {
        ++n;
        ASSERT_EQ(q.Fields(0)->AsInteger(), n);
        ASSERT_EQ(q.RecNo(), n);
        ASSERT_LE(q.FetchedCount(), 1025);
    }
    EXPECT_EQ(n, 1000);
    EXPECT_THROW(q.Prior(), EDatabaseError);
    EXPECT_THROW(q.First(), EDatabaseError);

    // Nor their memory: rows of about 200 bytes, 20 MB of them, read through a few MB, also with
    // most of them filtered out.
    for (bool filtered : {false, true}) {
        SCOPED_TRACE(filtered ? "filtered" : "all");
        ProbeQuery wide(db);
        wide.UniDirectional = true;
        wide.SQL.SetText("SELECT ID, GRUPO, NOME || RPAD('', 200, 'x') AS LARGO FROM T_ROWS ORDER BY ID");
        if (filtered) {
            wide.SetFilter("GRUPO = 'A'");
            wide.SetFiltered(true);
        }
        wide.Open();
        size_t most = 0;
        int rows = 0, last = 0;
        for (; !wide.Eof(); wide.Next(), ++rows) {
            const int id = wide.Fields(0)->AsInteger();
            ASSERT_GT(id, last);
            last = id;
            ASSERT_EQ(wide.Fields(2)->AsString(), QStringLiteral("nome %1").arg(id) + QString(200, 'x'));
            most = std::max(most, wide.RowBytesHeld());
        }
        EXPECT_EQ(rows, filtered ? kRows / 3 : kRows);
        EXPECT_LT(most, size_t(6) << 20);
    }
    ProbeQuery kept(db);
    kept.SQL.SetText("SELECT ID, GRUPO, NOME || RPAD('', 200, 'x') AS LARGO FROM T_ROWS ORDER BY ID");
    kept.Open();
    kept.Last();
    EXPECT_GT(kept.RowBytesHeld(), size_t(20) << 20);
}

} // namespace

// A listing read in pages along its first key gives the rows the one statement gives, in its order:
// keys shared across a page's end, rows with no key (first, as the engine sorts them) longer than
// a page, parameters on both sides of the range, and results smaller than a page or empty.
TEST(FetchKeyPages, PagesGiveTheRowsAndTheOrderOfTheOneStatement)
{
    auto own = TestDatabase::Create();
    TDatabase* db = own->Database();
    db->ExecDirect("CREATE TABLE T_PAGES (ID INTEGER NOT NULL PRIMARY KEY, DIA DATE, GRUPO CHAR(1))");
    db->ExecDirect("CREATE INDEX IDX_T_PAGES_DIA ON T_PAGES (DIA)");
    // 300 rows on 40 days in three groups, and one in 17 with no day in a group of its own.
    db->ExecDirect("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 300) DO BEGIN "
                   "INSERT INTO T_PAGES VALUES (:I, IIF(MOD(:I, 17) = 0, NULL, DATEADD(MOD(:I * 7, 40) DAY TO "
                   "DATE '2024-01-01')), IIF(MOD(:I, 17) = 0, 'N', IIF(MOD(:I, 3) = 0, 'A', "
                   "IIF(MOD(:I, 3) = 1, 'B', 'C')))); I = I + 1; END END");
    const QString listing = "SELECT ID, DIA, GRUPO FROM T_PAGES WHERE ID >= :pMin {PAGE} AND GRUPO <> :pGrupo "
                            "ORDER BY DIA, GRUPO DESC, ID";
    const QString keys = "SELECT DIA FROM T_PAGES WHERE GRUPO <> :pGrupo AND ID >= :pMin {PAGE} ORDER BY DIA";
    const struct {
        const char* Name;
        int Min;
        const char* Grupo;
        int Rows;
    } cases[] = {
        {"rows with no day longer than a page", 1, "Z", 5},
        {"a page ends inside a day", 1, "A", 7},
        {"the first page holds rows with and without a day", 1, "C", 40},
        {"pages of one row", 150, "B", 1},
        {"no row without a day", 1, "N", 9},
        {"one page holds all", 1, "A", 1000},
        {"nothing found", 100000, "A", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto ids = [&](bool paged) {
            TQuery q(db);
            q.SQL.SetText(paged ? listing : QString(listing).replace(TQuery::kPageRange, QString()));
            if (paged) q.KeyPages = {"DIA", keys, c.Rows};
            q.ParamByName("pMin").SetAsInteger(c.Min);
            q.ParamByName("pGrupo").SetAsString(c.Grupo);
            std::vector<int> out;
            for (q.Open(); !q.Eof(); q.Next()) out.push_back(q.FieldByName("ID")->AsInteger());
            return out;
        };
        EXPECT_EQ(ids(true), ids(false));
    }
}
