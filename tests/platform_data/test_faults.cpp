// Faults of the datasets seen in use, each against a real database: a re-read that loses what is
// pending, a detail row without its master's key, parameters read before the statement was parsed,
// and a rollback the dataset did not follow.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Counts go straight to the database, past the dataset under test, so a case can compare what was
// really written with what the dataset shows.
struct Tables {
    TDatabase* db;
    // The condition is pasted into the statement as SQL text; left empty, the whole table is
    // counted.
    int Count(const QString& table, const QString& where = QString()) const
    {
        return db->QueryValue("SELECT COUNT(*) FROM " + table + (where.isEmpty() ? QString() : " WHERE " + where))
            .toInt();
    }
};

// The cases rely on these exact rows: master 1 owns the single detail 10, and master 2 owns none.
void Prepare(TDatabase* db)
{
    db->ExecDirect("CREATE TABLE MESTRE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
    db->ExecDirect("CREATE TABLE DETALHE (ID INTEGER NOT NULL PRIMARY KEY, MESTRE_ID INTEGER, NOME VARCHAR(20))");
    db->ExecSQL("INSERT INTO MESTRE VALUES (1, 'um')");
    db->ExecSQL("INSERT INTO MESTRE VALUES (2, 'dois')");
    db->ExecSQL("INSERT INTO DETALHE VALUES (10, 1, 'dez')");
}

// Sets only ID and NOME. A MESTRE_ID found on the row afterwards was therefore filled in by the
// dataset from its master, not by the test.
void Add(TDataSet& ds, int id, const QString& name)
{
    ds.Append();
    ds.FieldByName("ID")->SetAsInteger(id);
    ds.FieldByName("NOME")->SetAsString(name);
    ds.Post();
}

// Walks the dataset itself and leaves it at the end, so a caller that edits or deletes afterwards
// has to position it again.
QStringList Names(TDataSet& ds)
{
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next()) out << ds.FieldByName("NOME")->AsString();
    return out;
}

// The name becomes part of the test's name, so it must be unique in the table and usable as an
// identifier.
struct FaultCase {
    const char* name;
    std::function<void(TDatabase*)> run;
};

const FaultCase kFaults[] = {
    {"RefreshKeepsRowsWaitingOnAnOpenTransaction",
     [](TDatabase* db) {
         Tables t{db};
         TQuery q(db);
         q.SQL.Add("SELECT * FROM DETALHE ORDER BY ID");
         q.RequestLive = true;
         // Posts now stay in the dataset until ApplyUpdates, which is what gives Refresh something
         // to lose.
         q.SetCachedUpdates(true);
         q.Open();
         Add(q, 11, "onze");
         q.First();
         q.Edit();
         q.FieldByName("NOME")->SetAsString("DEZ");
         q.Post();
         {
             // Commit is not called on this guard, so leaving the block rolls back what
             // ApplyUpdates wrote.
             TTransactionGuard guard(db, "aplica");
             q.ApplyUpdates();
             q.Refresh();
             // The written rows show once, still waiting on the transaction.
             EXPECT_EQ(Names(q), QStringList({"DEZ", "onze"}));
             EXPECT_TRUE(q.UpdatesPending());
         }
         // Rolled back: the changes are pending again, and a later apply writes them.
         EXPECT_EQ(t.Count("DETALHE"), 1);
         // Stops the case here if the changes were lost, since all that follows builds on them.
         ASSERT_TRUE(q.UpdatesPending());
         Add(q, 12, "doze");
         // The table holds only row 10 as 'dez' at this point, so the new name and rows 11 and 12
         // can only come from the pending changes.
         q.Refresh();
         EXPECT_EQ(Names(q), QStringList({"DEZ", "onze", "doze"}));
         q.ApplyUpdates();
         EXPECT_FALSE(q.UpdatesPending());
         EXPECT_EQ(t.Count("DETALHE"), 3);
         EXPECT_EQ(t.Count("DETALHE", "ID = 10 AND NOME = 'DEZ'"), 1);
     }},
    {"RefreshKeepsACachedDeletion",
     [](TDatabase* db) {
         Tables t{db};
         TQuery q(db);
         q.SQL.Add("SELECT * FROM DETALHE");
         q.RequestLive = true;
         q.SetCachedUpdates(true);
         q.Open();
         q.Delete();
         // Row 10 is still in the table, so a plain re-read would bring it back.
         q.Refresh();
         EXPECT_TRUE(q.IsEmpty());
         q.ApplyUpdates();
         EXPECT_EQ(t.Count("DETALHE"), 0);
     }},
    {"MasterDetailReReadKeepsTheDetailsPendingRows",
     [](TDatabase* db) {
         Tables t{db};
         TQuery master(db);
         master.Name = "qryMestre";
         master.SQL.Add("SELECT * FROM MESTRE ORDER BY ID");
         master.RequestLive = true;
         master.Open();
         TDataSource src(&master);
         TQuery detail(db);
         detail.SQL.Add("SELECT * FROM DETALHE WHERE MESTRE_ID = :ID ORDER BY ID");
         detail.RequestLive = true;
         detail.SetCachedUpdates(true);
         // The link supplies :ID from the master's current row, which is 1 when the detail opens.
         detail.SetDataSource(&src);
         detail.Open();
         Add(detail, 11, "onze");
         EXPECT_EQ(detail.FieldByName("MESTRE_ID")->AsInteger(), 1);

         // Moving the master would drop the row: refused with a clear message, the row stays.
         try {
             master.Next();
             ADD_FAILURE() << "the detail's pending row was dropped";
         } catch (const EDatabaseError& e) {
             EXPECT_TRUE(e.Message().contains("alterações pendentes")) << e.Message().toStdString();
             EXPECT_TRUE(e.Message().contains("qryMestre")) << e.Message().toStdString();
         }
         EXPECT_TRUE(detail.UpdatesPending());
         EXPECT_EQ(Names(detail), QStringList({"dez", "onze"}));

         // A new master row: its details are added while it is inserted, and its post re-reads
         // them for the new key without losing them.
         detail.ApplyUpdates();
         // The master may leave row 1 now, because the apply just before left the detail with
         // nothing pending.
         master.Append();
         master.FieldByName("ID")->SetAsInteger(3);
         Add(detail, 30, "trinta");
         EXPECT_EQ(detail.FieldByName("MESTRE_ID")->AsInteger(), 3);
         master.Post();
         EXPECT_EQ(Names(detail), QStringList({"trinta"}));
         detail.ApplyUpdates();
         EXPECT_EQ(t.Count("DETALHE", "MESTRE_ID = 3"), 1);
         // Rows 10 and 11: the row kept by the refused move was written by the first apply.
         EXPECT_EQ(t.Count("DETALHE", "MESTRE_ID = 1"), 2);
     }},
    {"NewDetailRowTakesItsMastersKeyFields",
     [](TDatabase* db) {
         Tables t{db};
         TTable master(db);
         master.TableName = "MESTRE";
         master.IndexFieldNames = "ID";
         master.Open();
         // Stands on master 2, which has no details, so the new row must be the only one listed at
         // the end.
         master.Last();
         TDataSource src(&master);
         TTable detail(db);
         detail.TableName = "DETALHE";
         // MESTRE_ID leads the index and is paired with the master's ID named in MasterFields.
         detail.IndexFieldNames = "MESTRE_ID;ID";
         detail.MasterFields = "ID";
         detail.SetMasterSource(&src);
         detail.Open();
         // No master has the key -1, so the check also fails if the handler never runs.
         int seen = -1;
         detail.OnNewRecord = [&](TDataSet* ds) { seen = ds->FieldByName("MESTRE_ID")->AsInteger(); };
         Add(detail, 20, "vinte");
         EXPECT_EQ(seen, 2); // already there for OnNewRecord
         // Updates are not cached here, so Post alone has put the row in the table.
         EXPECT_EQ(t.Count("DETALHE", "ID = 20 AND MESTRE_ID = 2"), 1);
         EXPECT_EQ(Names(detail), QStringList({"vinte"}));
     }},
    {"ParamsBeforeTheStatementIsParsed",
     [](TDatabase* db) {
         TQuery q(db);
         q.SQL.Add("SELECT * FROM DETALHE WHERE MESTRE_ID = :MESTRE AND NOME <> :NOME");
         // Counted before Open: the parameters must come from the SQL text alone, in order of
         // appearance.
         ASSERT_EQ(q.Params().Count(), 2);
         EXPECT_EQ(q.Params()[0].Name(), "MESTRE");
         q.Params()[0].SetAsInteger(1);
         q.Params()[1].SetAsString("x");
         // With two parameters the valid indexes are 0 and 1; one past either end throws.
         EXPECT_THROW(q.Params()[2], EDatabaseError);
         EXPECT_THROW(q.Params()[-1], EDatabaseError);
         q.Open();
         EXPECT_EQ(Names(q), QStringList({"dez"}));
         TQuery empty(db);
         EXPECT_EQ(empty.Params().Count(), 0);
         EXPECT_THROW(empty.Params()[0], EDatabaseError);
     }},
    {"AfterARollbackTheDatasetShowsWhatTheDatabaseHolds",
     [](TDatabase* db) {
         TQuery q(db);
         q.SQL.Add("SELECT * FROM DETALHE ORDER BY ID");
         q.RequestLive = true;
         q.Open();
         db->StartTransaction();
         // Without cached updates these posts write at once, inside the transaction just started.
         Add(q, 11, "onze");
         q.First();
         q.Edit();
         q.FieldByName("NOME")->SetAsString("DEZ");
         q.Post();
         EXPECT_EQ(Names(q), QStringList({"DEZ", "onze"}));
         db->Rollback();
         // No Refresh is called: the dataset has to drop row 11 and the new name by itself.
         EXPECT_EQ(Names(q), QStringList({"dez"}));

         // An inner block rolled back undoes its own writes only.
         {
             TTransactionGuard outer(db, "externa");
             Add(q, 12, "doze");
             {
                 TTransactionGuard inner(db, "interna");
                 // Lands on row 12, written by the outer block. Undoing the inner block must bring
                 // it back and remove 13.
                 q.Last();
                 q.Delete();
                 Add(q, 13, "treze");
             }
             EXPECT_EQ(Names(q), QStringList({"dez", "doze"}));
             outer.Commit();
         }
         EXPECT_EQ(Names(q), QStringList({"dez", "doze"}));
         EXPECT_EQ(Tables{db}.Count("DETALHE"), 2);
     }},
};

class DataLayerFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DataLayerFaults, Mended)
{
    // Each case gets its own database, so no case sees rows left by another.
    auto tdb = TestDatabase::Create();
    Prepare(tdb->Database());
    GetParam().run(tdb->Database());
}

INSTANTIATE_TEST_SUITE_P(Cases, DataLayerFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& c) { return std::string(c.param.name); });

} // namespace
