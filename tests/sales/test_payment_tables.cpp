// An existing database of the schema before the payment and proposal tables: the update carries
// the tariffs' renamed column, the plans' entry flag and the new tables, and moves the registers'
// generators past the codes already stored.

#include "db/Schema.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "tests/db/DbTestTools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates a database from a copy of the schema scripts put back to an earlier layout by text
// edits, stores one row in each of three registers, closes it and runs the update tool on the
// file. A second connection then checks that the rows, the column types and the generators came
// through. The rows get explicit codes (5, 9 and 3), which the generator checks at the end build
// on.
TEST(PaymentTablesUpdate, RowsAndCodesSurviveTheUpdate)
{
    QTemporaryDir dir;
    const QString schema = dir.path() + "/esquema";
    QDir().mkpath(schema);
    for (const QFileInfo& f : QDir(dbschema::SchemaDir()).entryInfoList({"*.sql"}, QDir::Files)) {
        if (f.fileName() == "79_formas_orcamento.sql") continue;
        ASSERT_TRUE(QFile::copy(f.filePath(), schema + "/" + f.fileName()));
    }
    // The customer tables as they declared the tariffs and plans before.
    QFile clientes(schema + "/60_clientes.sql");
    ASSERT_TRUE(clientes.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(clientes.readAll());
    clientes.close();
    // These patterns have to match the script to the character, indentation included: replace()
    // leaves the text as it is when nothing matches.
    text.replace("    FORMAPGTO_DESCRICAO VARCHAR(150),", "    FORMAPGTO_DESCRICAO VARCHAR(100),");
    text.replace("    FORMAPGTO_ENTRADA VARCHAR(1)\n", "    FORMAPGTO_ENTRADA DOUBLE PRECISION\n");
    const int start = text.indexOf("CREATE TABLE CAD_PGTO (");
    const int end = text.indexOf("-- renomear: CAD_PGTO.PGTO_DESCRICAO -> PGTO_DESC");
    // indexOf() gives -1 for a missing marker, so the test stops here before a wrong range is cut.
    ASSERT_TRUE(start > 0 && end > start);
    text.replace(start, end - start,
                 "CREATE TABLE CAD_PGTO (\n    PGTO_CODIGO INTEGER NOT NULL PRIMARY KEY,\n"
                 "    PGTO_DESCRICAO VARCHAR(60),\n    PGTO_DIAS INTEGER\n);\n");
    text.remove("-- renomear: CAD_PGTO.PGTO_DESCRICAO -> PGTO_DESC");
    ASSERT_TRUE(clientes.open(QIODevice::WriteOnly | QIODevice::Truncate));
    clientes.write(text.toUtf8());
    clientes.close();

    const QString old = dir.path() + "/anterior.fdb";
    TestDatabase::PrepareEngine();
    dbschema::CreateDatabase(old, "senha-adm", schema, {"FORCED WRITES=OFF"});
    {
        // The block ends this connection before the tool runs, so the update does not meet it on
        // the same file.
        TDatabase db;
        db.Params << "SERVER NAME=" + old;
        db.ExecSQL("INSERT INTO CAD_PGTO (PGTO_CODIGO, PGTO_DESCRICAO, PGTO_DIAS) VALUES (5, 'BOLETO', 7)");
        db.ExecSQL("INSERT INTO CAD_FORMAPGTO (FORMAPGTO_CODIGO, FORMAPGTO_DESCRICAO, FORMAPGTO_PARCELAS) "
                   "VALUES (9, 'A VISTA', 1)");
        db.ExecSQL("INSERT INTO CAD_FINAN (FINAN_CODIGO, FINAN_DESCRICAO, FINAN_PORCENTAGEM) VALUES (3, "
                   "'CREDIARIO', 2)");
        db.Close();
    }
    auto run = dbtest::RunTool({"update", old});
    ASSERT_EQ(run.code, 0) << run.out.toStdString();

    TDatabase db;
    db.Params << "SERVER NAME=" + old;
    EXPECT_EQ(dbtest::Lines(db, "SELECT PGTO_CODIGO, PGTO_DESC, PGTO_DIAS FROM CAD_PGTO"),
              QStringList{"5 | BOLETO | 7"});
    // The next number follows the highest stored code: 5 gives 6, 3 gives 4 and 9 gives 10. No row
    // was stored for GEN_BANDEIRA_ID, which starts at 1.
    EXPECT_EQ(db.GenId("GEN_PGTO_ID"), 6);
    EXPECT_EQ(db.GenId("GEN_FINAN_ID"), 4);
    EXPECT_EQ(db.GenId("GEN_FORMAPGTO_ID"), 10);
    EXPECT_EQ(db.GenId("GEN_BANDEIRA_ID"), 1);
    // A letter could not be stored while the column was DOUBLE PRECISION, so this proves the
    // changed type.
    db.ExecSQL("UPDATE CAD_FORMAPGTO SET FORMAPGTO_ENTRADA = 'S'");
    EXPECT_EQ(db.QueryValue("SELECT FORMAPGTO_ENTRADA FROM CAD_FORMAPGTO").toString(), "S");
    EXPECT_EQ(db.QueryValue("SELECT COUNT(*) FROM ORCAMENTO").toInt(), 0);
    EXPECT_EQ(db.QueryValue("SELECT COUNT(*) FROM CAD_TAXA").toInt(), 0);
}

} // namespace
