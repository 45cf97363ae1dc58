/*
 * Checks how the data layer opens, fails and listens on real Firebird databases: failed opens and
 * bad statements must raise typed errors and leave the connection usable, and table inserts must
 * arrive as named events. The error tests try a bad path, a bad file or a bad statement, then look
 * at what stayed open. The event tests register names, insert a row from this process or a child
 * one, and wait until the callback has filled a list.
 */
#include "db/testing/TestDatabase.h"
#include "platform/data/DBEvents.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "tests/support/EventWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

TEST(Connection, BadInputGivesClearErrorsAndLeavesNothingOpen)
{
    // The first database here is a bare TDatabase, opened before TestDatabase::Create has run in
    // this test, so the engine is prepared by hand.
    TestDatabase::PrepareEngine();
    QTemporaryDir dir;
    TDatabase missing;
    // The temporary directory exists but its "nao" folder does not, so the path cannot resolve on
    // any machine.
    missing.Params << "SERVER NAME=" + dir.path() + "/nao/existe.fdb"
                   << "SQLPASSTHRU MODE=SHARED AUTOCOMMIT";
    try {
        missing.Open();
        ADD_FAILURE() << "opened a missing file";
    } catch (const EFirebirdError& e) {
        EXPECT_TRUE(e.IsConnectionError());
        EXPECT_TRUE(e.Message().contains("existe.fdb")) << e.Message().toStdString();
    }
    EXPECT_FALSE(missing.Connected());

    // The embedded engine does not check passwords; against a server the login error is
    // IsConnectionError() the same way.
    auto tdb = TestDatabase::Create();
    TQuery bad(tdb->Database());
    bad.SQL.Add("SELEC * FROM CLIENTES");
    try {
        bad.Open();
        ADD_FAILURE() << "syntax error accepted";
    } catch (const EFirebirdError& e) {
        // -104 is Firebird's SQL code for a statement it cannot parse.
        EXPECT_EQ(e.SqlCode(), -104);
        EXPECT_TRUE(e.Message().contains("SELEC")) << e.Message().toStdString();
    }
    EXPECT_FALSE(bad.Active());

    // A parameter that was never given a value is caught as the more general EDatabaseError, and
    // the message names it as written in the SQL.
    TQuery noParam(tdb->Database());
    noParam.SQL.Add("SELECT * FROM CLIENTES WHERE COD_CLIENTE = :pCodigo");
    try {
        noParam.Open();
        ADD_FAILURE() << "missing parameter accepted";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("pCodigo"));
    }
    EXPECT_FALSE(noParam.Active());
    EXPECT_THROW(noParam.ParamByName("outro"), EDatabaseError);

    // The connection still works after every failure, with no transaction left behind.
    EXPECT_FALSE(tdb->Database()->InTransaction());
    EXPECT_EQ(tdb->Database()->QueryValue("SELECT COUNT(*) FROM USUARIOS").toInt(), 1);
    // The generator hands out its first value. The call after it passes a name with a second
    // statement attached, which must be refused and not pasted into SQL.
    EXPECT_EQ(tdb->Database()->GenId("GEN_FILA_ID"), 1);
    EXPECT_THROW(tdb->Database()->GenId("GEN_FILA_ID; DROP TABLE X"), EDatabaseError);
}

TEST(Connection, CorruptFileIsRecognised)
{
    TestDatabase::PrepareEngine();
    QTemporaryDir dir;
    QString path = dir.path() + "/lixo.fdb";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file exists and is readable but holds no database header, which separates this case from
    // the missing file above.
    f.write(QByteArray(16384, 'x'));
    f.close();
    TDatabase db;
    db.Params << "SERVER NAME=" + path;
    try {
        db.Open();
        ADD_FAILURE() << "opened garbage";
    } catch (const EFirebirdError& e) {
        EXPECT_TRUE(e.IsCorruptDatabase()) << e.Message().toStdString();
    }
    EXPECT_FALSE(db.Connected());
}

TEST(Events, NovoCrossesProcessesOntoTheMainThread)
{
    auto tdb = TestDatabase::Create();
    TDatabaseEvents events(tdb->Database());
    events.Events << "NOVO"
                  << "COMANDOS";
    QStringList got;
    bool onMainThread = true;
    // The callback appends name and count, such as "NOVO:1", and folds the thread check with &&,
    // so one call on another thread leaves the flag false for good.
    events.OnEventAlert = [&](const QString& name, int count) {
        got << QStringLiteral("%1:%2").arg(name).arg(count);
        onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
    };
    events.RegisterEvents();

    // This same test program is started again with a switch that makes it insert one row into the
    // given database, so the post comes from another process.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--insert-fila", tdb->Path()});
    ASSERT_TRUE(child.waitForFinished(30000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();

    // Waits for the callback, not for a fixed time, and gives up after ten seconds so that a lost
    // event fails the comparison below.
    testsupport::WaitUntil([&] { return !got.isEmpty(); }, 10000);
    EXPECT_EQ(got, QStringList{"NOVO:1"});
    EXPECT_TRUE(onMainThread);

    // A second insert from this process is reported as well, and only once.
    got.clear();
    // The key left out comes from the table's generator.
    tdb->Database()->ExecSQL("INSERT INTO CAD_COMANDOS (COMANDOS_DESCRICAO) VALUES ('ATUALIZAR_FILA')");
    testsupport::WaitUntil([&] { return !got.isEmpty(); }, 10000);
    EXPECT_EQ(got, QStringList{"COMANDOS:1"});
    EXPECT_EQ(tdb->Database()->QueryValue("SELECT COMANDOS_CODIGO FROM CAD_COMANDOS").toInt(), 1);
    events.UnRegisterEvents();
    EXPECT_FALSE(events.Registered());
}

// Under load the server's starting counts can come after RegisterEvents has returned; a post made
// in that gap must still be reported rather than taken for part of the starting counts.
TEST(Events, APostBeforeLateStartingCountsIsNotLost)
{
    auto tdb = TestDatabase::Create();
    TDatabaseEvents events(tdb->Database());
    events.Events << "COMANDOS";
    // With no wait for the starting counts, RegisterEvents returns at once and the insert falls
    // into the gap the test is about.
    events.PrimeWait = std::chrono::milliseconds(0);
    QStringList got;
    events.OnEventAlert = [&](const QString& name, int) { got << name; };
    events.RegisterEvents();
    tdb->Database()->ExecSQL("INSERT INTO CAD_COMANDOS (COMANDOS_DESCRICAO) VALUES ('ATUALIZAR_FILA')");
    testsupport::WaitUntil([&] { return !got.isEmpty(); }, 10000);
    // Checks that the name is present, not that the list equals it, so a repeated report would not
    // fail this test.
    EXPECT_TRUE(got.contains("COMANDOS"));
    events.UnRegisterEvents();
}

} // namespace
