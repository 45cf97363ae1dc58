/*
 * Creates, updates and stops real databases in temporary folders, and checks the script splitter,
 * file ordering, password hashing and index statistics behind that work. Some tests start the tool
 * as a separate process and judge it by exit code, printed text and the file it leaves; others
 * call dbschema and dbsecurity on an open connection, where the returned list of changes can be
 * compared exactly. Tests that decrypt or check the station key point MIRAV_HOME of this process
 * at the folder the tool was given, because both sides must read the same key. Several tests
 * finish with a second update that must find nothing to do.
 */
#include "DbTestTools.h"
#include "db/Schema.h"
#include "db/Security.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "platform/rvd/RvdSecret.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <sys/types.h>

#include <csignal>

namespace {

using dbtest::RunTool;

// Takes one file from creation through two updates, then opens it directly to read the seed rows.
// The first update is only asked to succeed; the second must also say that there was nothing to
// do.
TEST(MiravDb, CreateThenUpdateTwice)
{
    QTemporaryDir dir;
    QString path = dir.path() + "/novo.fdb";
    auto created = RunTool({"create", path}, "segredo forte");
    ASSERT_EQ(created.code, 0) << created.out.toStdString();
    auto first = RunTool({"update", path});
    EXPECT_EQ(first.code, 0);
    auto second = RunTool({"update", path});
    EXPECT_EQ(second.code, 0);
    EXPECT_TRUE(second.out.contains("Nada a fazer")) << second.out.toStdString();

    TDatabase db;
    db.Params << "SERVER NAME=" + path;
    db.Open();
    EXPECT_EQ(db.QueryValue("SELECT COUNT(*) FROM EMPRESA").toInt(), 1);
    EXPECT_EQ(db.QueryValue("SELECT COUNT(*) FROM CAD_ECF").toInt(), 1);
    QString hash = db.QueryValue("SELECT SENHA FROM USUARIOS WHERE LOGIN = 'ADM' AND SUPERVISOR = 'S'").toString();
    EXPECT_TRUE(dbsecurity::IsPasswordHash(hash));
    // The pair matters: the right password alone would also pass with a check that accepts
    // everything.
    EXPECT_TRUE(dbsecurity::VerifyPassword("segredo forte", hash));
    EXPECT_FALSE(dbsecurity::VerifyPassword("segredo fraco", hash));
    EXPECT_EQ(db.GenId("GEN_USUARIOS_ID"), 2); // next user after the seed
    // Filled without forced writes for speed, it is left with them on.
    EXPECT_EQ(db.QueryValue("SELECT MON$FORCED_WRITES FROM MON$DATABASE").toInt(), 1);
    db.Close();

    // No password anywhere and no terminal: refused, no file left behind.
    QString other = dir.path() + "/sem-senha.fdb";
    // RunTool takes MIRAV_SUPERVISOR_PASSWORD out of the child's environment when no password is
    // given, so a value set in the developer's shell cannot make this create succeed. Standard
    // input is the null device, which rules out a prompt.
    auto refused = RunTool({"create", other});
    EXPECT_NE(refused.code, 0);
    EXPECT_TRUE(refused.out.contains("MIRAV_SUPERVISOR_PASSWORD"));
    EXPECT_FALSE(QFile::exists(other));
    // A password is supplied here so that the existing file is the reason left for refusing.
    EXPECT_NE(RunTool({"create", path}, "x").code, 0); // never over an existing file
    // An update needs a database that is already there; a path without one ends in an error.
    EXPECT_NE(RunTool({"update", dir.path() + "/nao-existe.fdb"}).code, 0);
}

// A create stopped while it writes the schema leaves no database behind: stopped by a signal it
// removes its half-made file; killed outright it leaves only a hidden one, under another name,
// that the next create of the same file clears.
TEST(MiravDb, CreateStoppedInTheMiddleLeavesNoFile)
{
    // SIGTERM can be handled by the process, so a clean folder is expected after it. SIGKILL
    // cannot be caught, so there only the final name must be absent, and the next create has to
    // clear the leftover.
    for (int sig : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(sig);
        QTemporaryDir dir;
        const QString path = dir.path() + "/novo.fdb";
        TestDatabase::PrepareEngine();
        // Started by hand because RunTool returns only after the tool has ended, and this test
        // needs it while it is still working.
        QProcess p;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("MIRAV_SUPERVISOR_PASSWORD", "senha");
        env.insert("MIRAV_HOME", dir.path() + "/estacao");
        p.setProcessEnvironment(env);
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(MIRAV_DB_TOOL, {"create", path});
        ASSERT_TRUE(p.waitForStarted());
        // Stopped once the file is being written (it has pages beyond the empty database's).
        const QDir folder(dir.path());
        // Hidden files are listed because the half-made database has a hidden name. The station's
        // folder sits in the same place but is a directory, so QDir::Files leaves it out of the
        // comparisons below.
        auto files = [&] { return folder.entryList(QDir::Files | QDir::Hidden); };
        bool writing = false;
        // Looks up to 1200 times with 25 ms between looks, about 30 seconds, for a file above 2
        // MiB (2,097,152 bytes). Any file counts, since the name used during the work is not the
        // final one.
        for (int i = 0; i < 1200 && !writing && p.state() == QProcess::Running; ++i) {
            for (auto& f : files()) writing = writing || QFileInfo(folder.filePath(f)).size() > 2 * 1024 * 1024;
            if (!writing) QThread::msleep(25);
        }
        // Without a file in progress the signal would interrupt nothing, and the checks for
        // leftovers would pass without proving anything.
        ASSERT_TRUE(writing) << "the create ended before it could be stopped";
        ASSERT_EQ(p.state(), QProcess::Running);
        ::kill(pid_t(p.processId()), sig);
        // The folder is examined only after the process has gone, as until then it may still be
        // removing its file.
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_FALSE(QFile::exists(path));
        if (sig == SIGTERM) { EXPECT_EQ(files(), QStringList()); }
        auto created = RunTool({"create", path}, "senha", {{"MIRAV_HOME", dir.path() + "/estacao"}});
        ASSERT_EQ(created.code, 0) << created.out.toStdString();
        // The exact list proves two things: the leftover of a killed create is gone, and the
        // successful create leaves no working file of its own.
        EXPECT_EQ(files(), QStringList{"novo.fdb"});
    }
}

// Makes an older database by dropping objects from a current one, so the changes that the update
// must report are known in full.
TEST(MiravDb, UpdateAddsMissingColumnsAndObjectsKeepingRows)
{
    auto tdb = TestDatabase::Create();
    TDatabase* db = tdb->Database();
    // The customer is written with an explicit code, which leaves GEN_CLIENTES_ID behind it; that
    // is why the update later reports the generator moved to 1.
    db->ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (1, 'Mantido', 'ATIVO')");
    db->ExecDirect("DROP TRIGGER CLIENTES_BUSCA_AIUD"); // reads the column: an older database had neither
    db->ExecDirect("ALTER TABLE CLIENTES DROP CLI_CLI_SN");
    db->ExecDirect("ALTER TABLE USUARIOS DROP CODIGO_PERMISSOES"); // added by a later file's ALTER TABLE
    db->ExecDirect("DROP TRIGGER CAD_FILA_AI_NOVO");
    db->ExecDirect("DROP SEQUENCE GEN_NFE_ID");

    QStringList changes = dbschema::UpdateDatabase(*db);
    EXPECT_TRUE(changes.contains("coluna adicionada: CLIENTES.CLI_CLI_SN")) << changes.join("; ").toStdString();
    EXPECT_TRUE(changes.contains("criado trigger: CAD_FILA_AI_NOVO")) << changes.join("; ").toStdString();
    EXPECT_TRUE(changes.contains("criado trigger: CLIENTES_BUSCA_AIUD")) << changes.join("; ").toStdString();
    EXPECT_TRUE(changes.contains("gerador criado: GEN_NFE_ID"));
    EXPECT_TRUE(changes.contains("coluna adicionada: USUARIOS.CODIGO_PERMISSOES")) << changes.join("; ").toStdString();
    // The columns made again go back to their place among the others.
    EXPECT_TRUE(changes.contains("ordem das colunas ajustada: CLIENTES"));
    EXPECT_TRUE(changes.contains("ordem das colunas ajustada: USUARIOS"));
    // The customers' generator goes past the row written with its own code.
    EXPECT_TRUE(changes.contains("gerador ajustado à maior chave: GEN_CLIENTES_ID = 1"));
    // Two columns, two triggers, one generator, two column orders and one generator adjustment
    // make 8. The size check catches a change that the lines above do not name.
    EXPECT_EQ(changes.size(), 8) << changes.join("; ").toStdString();
    EXPECT_EQ(db->QueryValue("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = 1").toString(), "Mantido");
    // Dropping the column lost its contents, so it returns as null while the rest of the row is
    // kept.
    EXPECT_TRUE(db->QueryValue("SELECT CLI_CLI_SN FROM CLIENTES WHERE COD_CLIENTE = 1").isNull());
    EXPECT_TRUE(dbschema::UpdateDatabase(*db).isEmpty());
}

// A database of an older version keeps every secret of the company row in clear: after the
// update none is left in clear, each decrypts to what was kept, and the next update leaves them.
TEST(MiravDb, UpdateEncryptsEverySecretOfTheListKeptInClear)
{
    QTemporaryDir dir;
    const QString home = dir.path() + "/estacao", path = dir.path() + "/antigo.fdb";
    TestDatabase::CopyTo(TestDatabase::TemplatePath(), path);
    // The columns come from the program's own list, so a secret added to that list is covered here
    // without touching the test.
    QStringList columns = dbsecurity::CompanySecretColumns();
    columns.prepend("BAIRRO_PASSWORD");
    {
        TDatabase db;
        db.Params << "SERVER NAME=" + path;
        db.Open();
        // Each column gets a recognisable text built from its own name: BAIRRO_PASSWORD holds
        // "claro-bairro_pas", the prefix and the first ten letters in lower case. The same
        // expression gives the expected value after decryption.
        for (const QString& column : columns)
            db.ExecSQL(QString("UPDATE EMPRESA SET %1 = ?").arg(column), {"claro-" + column.toLower().left(10)});
        db.Close();
    }
    const auto updated = RunTool({"update", path}, QString(), {{"MIRAV_HOME", home}});
    ASSERT_EQ(updated.code, 0) << updated.out.toStdString();
    const QByteArray oldHome = qgetenv("MIRAV_HOME");
    // DecryptSecret runs in this process, while the tool encrypted with the key kept under `home`.
    // Without the same folder here the values could not be decrypted.
    qputenv("MIRAV_HOME", home.toUtf8());
    TDatabase db;
    db.Params << "SERVER NAME=" + path;
    db.Open();
    QStringList stored;
    for (const QString& column : columns) {
        SCOPED_TRACE(column.toStdString());
        EXPECT_TRUE(updated.out.contains("segredo cifrado: EMPRESA." + column + " (")) << updated.out.toStdString();
        const QString value = db.QueryValue(QString("SELECT %1 FROM EMPRESA").arg(column)).toString();
        EXPECT_TRUE(rvd::IsEncryptedSecret(value)) << value.toStdString();
        EXPECT_EQ(rvd::DecryptSecret(value), "claro-" + column.toLower().left(10));
        stored << value;
    }
    db.Close();
    EXPECT_EQ(RunTool({"update", path}, QString(), {{"MIRAV_HOME", home}}).code, 0);
    db.Open();
    // Compares the encrypted texts, not the decrypted values, so that encrypting an already
    // encrypted secret a second time would show.
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(db.QueryValue(QString("SELECT %1 FROM EMPRESA").arg(columns[i])).toString(), stored[i]);
    db.Close();
    qputenv("MIRAV_HOME", oldHome);
}

// Calls the encryption step alone, without the tool. Comparing the whole returned list also shows
// that no other column of the new database was reported as kept in clear.
TEST(MiravDb, UpdateEncryptsASecretKeptInClear)
{
    auto tdb = TestDatabase::Create();
    TDatabase* db = tdb->Database();
    db->ExecSQL("UPDATE EMPRESA SET BAIRRO_PASSWORD = 'segredo-web'");
    EXPECT_EQ(dbsecurity::EncryptClearSecrets(*db),
              QStringList{"segredo cifrado: EMPRESA.BAIRRO_PASSWORD (1 linha(s))"});
    const QString stored = db->QueryValue("SELECT BAIRRO_PASSWORD FROM EMPRESA").toString();
    EXPECT_TRUE(rvd::IsEncryptedSecret(stored)) << stored.toStdString();
    EXPECT_EQ(rvd::DecryptSecret(stored), "segredo-web");
    // Already encrypted: left as it is.
    EXPECT_TRUE(dbsecurity::EncryptClearSecrets(*db).isEmpty());
    EXPECT_EQ(db->QueryValue("SELECT BAIRRO_PASSWORD FROM EMPRESA").toString(), stored);
}

// Stores a user as an old version did, with readable passwords, and has the tool convert them. The
// login password is made of digits so that it can also be checked as a keypad password.
TEST(MiravDb, UpdateLeavesNoPasswordColumnInClear)
{
    auto tdb = TestDatabase::Create();
    TDatabase* db = tdb->Database();
    db->ExecSQL("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, SENHATRANSFERENCIA, STATUS) VALUES (8, 'VELHO', '2468', "
                "'transf-1', 'ATIVO')");
    db->Close();
    auto run = RunTool({"update", tdb->Path()});
    ASSERT_EQ(run.code, 0) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("USUARIOS.SENHATRANSFERENCIA (1)")) << run.out.toStdString();
    db->Open();
    // Every password column of the users, whatever it is called.
    TQuery cols(db);
    // The columns are looked up in the system tables by the text SENHA, so a password column added
    // to the users later is checked too. TRIM removes the padding that the engine may give to
    // system names, before the name goes into the next query.
    cols.SQL.Add("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'USUARIOS' AND "
                 "RDB$FIELD_NAME CONTAINING 'SENHA'");
    cols.Open();
    // Counts the values examined, not the columns. Without it, a query that found no column or no
    // row would let the loop pass with nothing checked.
    int checked = 0;
    for (; !cols.Eof(); cols.Next()) {
        const QString column = cols.Fields(0)->AsString();
        TQuery q(db);
        // Null and empty values hold no password, so they are not expected to be hashes.
        q.SQL.Add("SELECT " + column + " FROM USUARIOS WHERE " + column + " IS NOT NULL AND " + column + " <> ''");
        q.Open();
        for (; !q.Eof(); q.Next(), ++checked)
            EXPECT_TRUE(dbsecurity::IsPasswordHash(q.Fields(0)->AsString())) << column.toStdString();
    }
    EXPECT_GE(checked, 3); // SENHA, its keypad hash and the transfer password of user 8 at least
    const QString transfer = db->QueryValue("SELECT SENHATRANSFERENCIA FROM USUARIOS WHERE CODIGO = 8").toString();
    // Looking like a hash is not enough: each must still accept the password the user had. The
    // insert never wrote SENHA_TECLADO, so the update must have filled it from the readable 2468.
    EXPECT_TRUE(dbsecurity::VerifyPassword("transf-1", transfer));
    EXPECT_TRUE(dbsecurity::VerifyKeypadPassword(
        "2468", db->QueryValue("SELECT SENHA_TECLADO FROM USUARIOS WHERE CODIGO = 8").toString()));
}

// Uses a schema of a single table, whose file is rewritten between two updates to stand for a
// newer version.
TEST(MiravDb, AddedColumnsGiveExistingRowsTheirDefault)
{
    TestDatabase::PrepareEngine();
    QTemporaryDir dir;
    // Writes the same file each time, replacing what it held. With an empty argument the table has
    // only ID; otherwise the text must start with a comma, as it is joined straight after the key.
    auto writeSchema = [&](const QString& columns) {
        QFile f(dir.path() + "/10_t.sql");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY" + columns + ");\n").toUtf8());
    };
    TDatabase db;
    db.Params << "SERVER NAME=" + dir.path() + "/t.fdb";
    db.CreateDatabase();
    writeSchema("");
    // The database is still empty, so this update creates the table itself. Row 1 has to be stored
    // before the schema grows, or there would be no existing row to receive the defaults.
    dbschema::UpdateDatabase(db, dir.path());
    db.ExecSQL("INSERT INTO T (ID) VALUES (1)");

    writeSchema(", STATUS CHAR(1) DEFAULT 'N' NOT NULL, QTD INTEGER NOT NULL");
    QStringList changes = dbschema::UpdateDatabase(db, dir.path());
    EXPECT_EQ(changes, QStringList({"coluna adicionada: T.STATUS", "coluna adicionada: T.QTD"}));
    EXPECT_EQ(db.QueryValue("SELECT STATUS FROM T WHERE ID = 1").toString(), "N");
    // QTD is declared NOT NULL without a default, so there is no value to give row 1 and it stays
    // null.
    EXPECT_TRUE(db.QueryValue("SELECT QTD FROM T WHERE ID = 1").isNull());
    // This insert leaves out QTD as well and must succeed, so the added column accepts nulls in
    // spite of its declaration. The update after it must not report that difference as work to do.
    db.ExecSQL("INSERT INTO T (ID) VALUES (2)");
    EXPECT_EQ(db.QueryValue("SELECT STATUS FROM T WHERE ID = 2").toString(), "N");
    EXPECT_TRUE(dbschema::UpdateDatabase(db, dir.path()).isEmpty());
    db.Close();
}

// The database keeps a check value of the secret key of the station that created it: another
// station is told at once that its key differs, until it imports the first station's key.
TEST(MiravDb, SecretKeyTravelsBetweenStations)
{
    QTemporaryDir dir;
    const QString first = dir.path() + "/estacao1", second = dir.path() + "/estacao2", path = dir.path() + "/rede.fdb";
    auto created = RunTool({"create", path}, "senha", {{"MIRAV_HOME", first}});
    ASSERT_EQ(created.code, 0) << created.out.toStdString();

    const QByteArray oldHome = qgetenv("MIRAV_HOME");
    // From here on this process acts as the second station, while each RunTool call names the
    // station it speaks for.
    qputenv("MIRAV_HOME", second.toUtf8());
    TDatabase db;
    db.Params << "SERVER NAME=" + path;
    db.Open();
    // Caught by hand, not with EXPECT_THROW, because the message is part of what is checked.
    try {
        dbsecurity::CheckSecretKey(db);
        ADD_FAILURE() << "another station's key accepted";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Chave de segredos desta estação não confere com a do banco.");
    }
    auto refused = RunTool({"update", path}, QString(), {{"MIRAV_HOME", second}});
    EXPECT_NE(refused.code, 0);
    EXPECT_TRUE(refused.out.contains("Chave de segredos desta estação não confere com a do banco."))
        << refused.out.toStdString();

    const QString keyFile = dir.path() + "/chave";
    ASSERT_EQ(RunTool({"export-key", keyFile}, QString(), {{"MIRAV_HOME", first}}).code, 0);
    // Masks out reading and writing by the owner; whatever remains, such as access for the group
    // or for others, must be nothing.
    EXPECT_EQ(QFile::permissions(keyFile) &
                  ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFileDevice::Permissions());
    EXPECT_NE(RunTool({"export-key", keyFile}, QString(), {{"MIRAV_HOME", first}}).code, 0); // never over a file
    // Read before the import replaces it, to be compared with the copy that the import sets aside.
    const QByteArray ownKey = [&] {
        QFile f(second + "/mirav.key");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    auto imported = RunTool({"import-key", keyFile}, QString(), {{"MIRAV_HOME", second}});
    ASSERT_EQ(imported.code, 0) << imported.out.toStdString();
    // This process already checked with the old key above, so the test also fails if that key
    // stays in use after another process has changed the file.
    EXPECT_NO_THROW(dbsecurity::CheckSecretKey(db));
    QFile previous(second + "/mirav.key.anterior");
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_EQ(previous.readAll(), ownKey); // the key it had is kept, not lost
    // A database file stands in for any file that is not an exported key.
    EXPECT_NE(RunTool({"import-key", dir.path() + "/rede.fdb"}, QString(), {{"MIRAV_HOME", second}}).code, 0);
    db.Close();
    qputenv("MIRAV_HOME", oldHome);
}

// Puts semicolons where they must not end a statement: in both kinds of comment, in quoted text,
// beside a doubled quote and in a procedure body under another terminator. Comments and SET TERM
// lines yield no statement, so three remain.
TEST(Schema, SplitterUnderstandsTermsCommentsAndQuotes)
{
    QString script = "-- header; with a semicolon\n"
                     "CREATE TABLE A (X VARCHAR(10) DEFAULT 'a;b');\n"
                     "/* block; comment */\n"
                     "SET TERM ^ ;\n"
                     "CREATE OR ALTER PROCEDURE P RETURNS (N INTEGER) AS\n"
                     "BEGIN\n  N = 1;\n  SUSPEND;\nEND^\n"
                     "SET TERM ; ^\n"
                     "INSERT INTO A VALUES ('it''s; fine');";
    auto st = dbschema::SplitScript(script, "x.sql");
    ASSERT_EQ(st.size(), 3u);
    EXPECT_EQ(st[0].text, "CREATE TABLE A (X VARCHAR(10) DEFAULT 'a;b')");
    EXPECT_TRUE(st[1].text.startsWith("CREATE OR ALTER PROCEDURE P"));
    // The body keeps its semicolons, while the ^ that ends the statement is not part of its text.
    EXPECT_TRUE(st[1].text.endsWith("SUSPEND;\nEND"));
    EXPECT_EQ(st[2].text, "INSERT INTO A VALUES ('it''s; fine')");
    EXPECT_EQ(st[1].line, 5);
}

// As plain text, 100_a.sql would come first and 9_z.sql last. The numbers are compared as numbers,
// equal ones fall back to the name (100_a before 100_b, though created after it), and a file that
// is not .sql is ignored. The files stay empty because only their names matter.
TEST(Schema, FilesRunInTheOrderOfTheirNumbers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"100_b.sql", "10_a.sql", "9_z.sql", "99_y.sql", "100_a.sql", "leia.txt"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(dbschema::SchemaFiles(dir.path()),
              (QStringList{"9_z.sql", "10_a.sql", "99_y.sql", "100_a.sql", "100_b.sql"}));
}

TEST(Security, HashesAreSaltedAndVerified)
{
    QString a = dbsecurity::HashPassword("senha");
    QString b = dbsecurity::HashPassword("senha");
    // The same password gives two different texts, so hashes cannot be compared with each other;
    // only VerifyPassword can tell whether one matches.
    EXPECT_NE(a, b);
    EXPECT_LE(a.size(), 255);
    EXPECT_TRUE(dbsecurity::VerifyPassword("senha", b));
    EXPECT_FALSE(dbsecurity::VerifyPassword("Senha", a));
    EXPECT_FALSE(dbsecurity::VerifyPassword("senha", "senha")); // a password kept as text never matches
    // An empty stored value matches nothing, not even an empty password.
    EXPECT_FALSE(dbsecurity::VerifyPassword("", ""));
}

} // namespace

// The engine computes an index's selectivity only when the index is made: rows loaded later leave
// it planning as if the table were empty until the statistics are computed again.
TEST(IndexStatistics, RefreshedForTheRowsLoadedSinceTheIndexWasMade)
{
    auto tdb = TestDatabase::Create();
    TDatabase* db = tdb->Database();
    db->ExecDirect("CREATE TABLE T_CARGA (ID INTEGER NOT NULL PRIMARY KEY, GRUPO INTEGER)");
    db->ExecDirect("CREATE INDEX IDX_T_CARGA_GRUPO ON T_CARGA (GRUPO)");
    // Loads the rows after the index exists. MOD(I, 4) spreads the 200 rows over groups 0 to 3, 50
    // rows in each.
    db->ExecDirect("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 200) DO BEGIN "
                   "INSERT INTO T_CARGA (ID, GRUPO) VALUES (:I, MOD(:I, 4)); I = I + 1; END END");
    const QString selectivity = "SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_T_CARGA_GRUPO'";
    // Still zero after the load, which shows that the refresh below is what changes the value.
    EXPECT_EQ(db->QueryValue(selectivity).toDouble(), 0.0);
    dbschema::RefreshIndexStatistics(*db);
    // One in four distinct groups.
    EXPECT_NEAR(db->QueryValue(selectivity).toDouble(), 0.25, 1e-6);
    // The primary key's index is found through its constraint because the table gave it no name.
    // Its 200 distinct keys give 1/200 = 0.005.
    EXPECT_NEAR(db->QueryValue("SELECT i.RDB$STATISTICS FROM RDB$INDICES i JOIN RDB$RELATION_CONSTRAINTS c ON "
                               "c.RDB$INDEX_NAME = i.RDB$INDEX_NAME WHERE c.RDB$RELATION_NAME = 'T_CARGA' AND "
                               "c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")
                    .toDouble(),
                1.0 / 200, 1e-6);
}
