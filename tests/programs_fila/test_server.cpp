// The built queue program against the private Firebird server on loopback: "SERVER NAME" as
// host:path and the password kept encrypted in CONFIG.INI.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/rvd/RvdSecret.h"
#include "tests/support/EventWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// A real run is checked from outside: the test inserts rows into the queue table over its own
// connection, while the program runs as a separate process with its own home and working folder.
// Results are seen through the program's log files, the table's row count and the exit code. The
// database, the station row and CONFIG.INI must be ready before the process starts. ReadAll
// returns an empty string for a file it cannot open, which lets the waits poll a log that does not
// exist yet.
QString ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}
} // namespace

TEST(FilaServer, TakesJobsThroughTheNetworkServer)
{
    const QString folder = qEnvironmentVariable("MIRAV_TEST_FBSERVER");
    // No variable means a skip, but a set variable without a port file is a failure.
    if (folder.isEmpty()) GTEST_SKIP() << "sem servidor de teste (rode pelo ctest)";
    const QString port = ReadAll(folder + "/port");
    ASSERT_FALSE(port.isEmpty()) << "o servidor de teste não está no ar";
    const QString password = ReadAll(folder + "/sysdba.password");
    QDir().mkpath(folder + "/dados");
    const QString file = folder + "/dados/fila.fdb";
    // Removing a leftover database makes the run start from the template, without rows from an
    // earlier one.
    QFile::remove(file);
    TestDatabase::CopyTo(TestDatabase::TemplatePath(), file);

    QTemporaryDir dir;
    const QString home = dir.path() + "/home", work = dir.path() + "/work";
    QDir().mkpath(home);
    QDir().mkpath(work);
    qputenv("MIRAV_HOME", home.toUtf8());
    // Shared by the test's connection and CONFIG.INI; the password is added separately because one
    // takes it plain and the other encrypted.
    const QStringList connection = {"SERVER NAME=127.0.0.1/" + port + ":" + file, "USER NAME=SYSDBA"};
    TDatabase mirav;
    mirav.Params = connection;
    mirav.Params << "PASSWORD=" + password;
    mirav.Open();
    mirav.ExecSQL(
        "INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_IMPRESSORA_NFISCAL, ECF_IMPRESSORA_NFCE) VALUES (3, '3', "
        "'TERMICA', 'Mirav PDF')");
    {
        // The inner block destroys the QFile, which flushes and closes it before the program
        // starts.
        QFile config(work + "/CONFIG.INI");
        config.open(QIODevice::WriteOnly);
        config.write(
            (QStringList{"[BDE]"} + connection + QStringList{"PASSWORD=" + rvd::EncryptSecret(password), "NR_CAIXA=3"})
                .join("\r\n")
                .toUtf8());
    }

    QProcess fila;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("MIRAV_HOME", home);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    fila.setProcessEnvironment(env);
    fila.setWorkingDirectory(work);
    fila.start(FILA_PROGRAM, QStringList{});
    ASSERT_TRUE(fila.waitForStarted(10000));
    auto wait = [&](const std::function<bool()>& done) {
        testsupport::WaitUntil([&] { return done(); }, 20000);
        // Asking once more returns the condition's final state, whether the wait succeeded or ran
        // out.
        return done();
    };
    auto states = [&] { return ReadAll(home + "/c/rivurudi/logs/fila-estado.txt").count("0 PRONTO PARA TRANSMITIR"); };
    // An early exit also ends the wait, so the next assertion can show the program's error output
    // without sitting out the full time.
    ASSERT_TRUE(wait([&] { return states() >= 3 || fila.state() != QProcess::Running; }));
    ASSERT_EQ(fila.state(), QProcess::Running) << fila.readAllStandardError().toStdString();

    mirav.ExecSQL("INSERT INTO CAD_FILA (FILA_NOTAFISCAL, FILA_TIPO, ECF_NRCAIXA) VALUES (10, 'N', 3)");
    EXPECT_TRUE(wait([&] { return !ReadAll(home + "/c/rivurudi/logs/fila-chamadas.txt").isEmpty(); }));
    EXPECT_EQ(ReadAll(home + "/c/rivurudi/logs/fila-chamadas.txt"), "NaoFiscal venda 10 tipo N qrcode N");
    EXPECT_EQ(mirav.QueryValue("SELECT COUNT(*) FROM CAD_FILA").toInt(), 0);
    // The kind # is the stop job, so the program must end by itself with exit code 0 rather than
    // be killed.
    mirav.ExecSQL("INSERT INTO CAD_FILA (FILA_TIPO, ECF_NRCAIXA, FILA_USUARIO) VALUES ('#', 3, 'ana')");
    EXPECT_TRUE(fila.waitForFinished(15000));
    EXPECT_EQ(fila.exitCode(), 0);
    // The connection is closed before its database file is deleted.
    mirav.Close();
    QFile::remove(file);
}
