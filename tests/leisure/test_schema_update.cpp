// A database with the club tables as the customer records left them brought up to date: every
// membership and card row keeps its values, the new columns and tables are there, and the keys
// come from their generators.

#include "db/Schema.h"
#include "db/testing/TestDatabase.h"
#include "leisure/pontinho/cadPontinhoRules.h"
#include "platform/data/DBTables.h"

#include <gtest/gtest.h>

namespace {

// Takes a current database back to an earlier shape, runs UpdateDatabase on it and checks that old
// rows survive and new parts work. Each test gets its own database from SetUp, because the tables
// are changed for real. The order in both tests matters: end the read transaction, change the
// tables, insert old rows, close, update, then read through Rows. Rows turns a result into texts,
// one per record with the cells joined by bars, and the queries use COALESCE to make a NULL
// visible.
class ClubSchemaUpdate : public ::testing::Test {
protected:
    void SetUp() override { t_ = TestDatabase::Create(); }
    TDatabase& db() { return *t_->Database(); }
    QStringList Rows(const QString& sql)
    {
        TQuery q(&db());
        q.SQL.SetText(sql);
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) {
            QStringList cells;
            for (int i = 0; i < q.FieldCount(); ++i) cells << q.Fields(i)->AsString();
            out << cells.join(" | ");
        }
        return out;
    }
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(ClubSchemaUpdate, LandedMembershipsAndCardsKeepEveryRow)
{
    // An open read transaction could hold on to the tables that are about to be dropped, so it is
    // ended before the first DDL statement.
    db().EndReadTransaction();
    // The order of the statements counts: both membership tables are dropped before they are
    // created again with fewer columns, and their indexes follow the tables. The contract,
    // screening and access tables stay away, so the update has to create them.
    for (const char* sql :
         {"DROP TABLE CAD_CONTRATOCLUB", "DROP TABLE CAD_TRIAGEM", "DROP TABLE CAD_ACESSOCLUB",
          "DROP TABLE CAD_DEPENDENTESCLUB", "DROP TABLE CAD_CARTEIRINHA", "DROP SEQUENCE GEN_CONTRATOCLUB_ID",
          "DROP SEQUENCE GEN_TRIAGEM_ID", "DROP SEQUENCE GEN_ACESSOCLUB_ID", "DROP INDEX IDX_RECEBER_CONTRATOCLUB",
          "DROP INDEX IDX_CAIXA_TRIAGEM", "DROP INDEX IDX_CAIXA_BANCO_CARTEIRINHA",
          "ALTER TABLE EMPRESA DROP EMPRESA_CLUBPROFILEA", "ALTER TABLE EMPRESA DROP EMPRESA_CLUBPROFILEB",
          "CREATE TABLE CAD_CARTEIRINHA (CARTEIRINHA_CODIGO INTEGER NOT NULL PRIMARY KEY, COD_CLIENTE INTEGER, "
          "CARTEIRINHA_NB VARCHAR(1), CARTEIRINHA_CONTRATO VARCHAR(30), CARTEIRINHA_PASSAPORTE VARCHAR(40), "
          "CARTEIRINHA_VALIDADE DATE)",
          "CREATE INDEX IDX_CARTEIRINHA_CLIENTE ON CAD_CARTEIRINHA (COD_CLIENTE)",
          "CREATE TABLE CAD_DEPENDENTESCLUB (DEPENDENTESCLUB_CODIGO INTEGER NOT NULL PRIMARY KEY, COD_CLIENTE "
          "INTEGER, COD_CLIENTE_DEP INTEGER)",
          "CREATE INDEX IDX_DEPENDENTESCLUB_DEP ON CAD_DEPENDENTESCLUB (COD_CLIENTE_DEP)",
          "CREATE INDEX IDX_DEPENDENTESCLUB_TITULAR ON CAD_DEPENDENTESCLUB (COD_CLIENTE)"})
        db().ExecDirect(QString::fromLatin1(sql));
    // These inserts name no columns and therefore depend on the column order of the tables created
    // above. The rows with NULL show that the update copes with incomplete records.
    db().ExecSQL("INSERT INTO CAD_DEPENDENTESCLUB VALUES (7, 10, 20)");
    db().ExecSQL("INSERT INTO CAD_DEPENDENTESCLUB VALUES (8, 10, 21)");
    db().ExecSQL("INSERT INTO CAD_DEPENDENTESCLUB VALUES (9, 30, NULL)");
    db().ExecSQL("INSERT INTO CAD_CARTEIRINHA VALUES (3, 20, 'S', 'C-2019/7', '000123', '2026-01-31')");
    db().ExecSQL("INSERT INTO CAD_CARTEIRINHA VALUES (4, 21, NULL, NULL, NULL, NULL)");
    // The database is closed after the last old row, so that the update starts from a new
    // connection.
    db().Close();

    dbschema::UpdateDatabase(db());

    // The relative column is new, so the old rows must have NULL in it, shown as nulo; member 9
    // keeps its missing dependent, shown as -1.
    EXPECT_EQ(Rows("SELECT DEPENDENTESCLUB_CODIGO, COD_CLIENTE, COALESCE(COD_CLIENTE_DEP, -1), "
                   "COALESCE(DEPENDENTESCLUB_PARENTE, 'nulo') FROM CAD_DEPENDENTESCLUB ORDER BY 1"),
              (QStringList{"7 | 10 | 20 | nulo", "8 | 10 | 21 | nulo", "9 | 30 | -1 | nulo"}));
    // Passport 000123 has to keep its zeros, which it would lose as a number. The empty last cell
    // is CARTEIRINHA_RETIRADA, a column the old table did not have.
    EXPECT_EQ(Rows("SELECT CARTEIRINHA_CODIGO, COD_CLIENTE, COALESCE(CARTEIRINHA_NB, ''), "
                   "COALESCE(CARTEIRINHA_CONTRATO, ''), COALESCE(CARTEIRINHA_PASSAPORTE, ''), "
                   "COALESCE(CAST(CARTEIRINHA_VALIDADE AS VARCHAR(10)), ''), COALESCE(CARTEIRINHA_RETIRADA, '') "
                   "FROM CAD_CARTEIRINHA ORDER BY 1"),
              (QStringList{"3 | 20 | S | C-2019/7 | 000123 | 2026-01-31 | ", "4 | 21 |  |  |  |  | "}));
    // The relatives' 'NÃO' fits, the card number stays text, keys come from the generators.
    db().ExecSQL(
        "UPDATE CAD_DEPENDENTESCLUB SET DEPENDENTESCLUB_CONVIDADO = 1, DEPENDENTESCLUB_PARENTE = 'NÃO', "
        "DEPENDENTESCLUB_PARENTESTO = 'AMIGO(A)', DEPENDENTESCLUB_INGRESSO = 'S' WHERE DEPENDENTESCLUB_CODIGO = 8");
    EXPECT_EQ(Rows("SELECT DEPENDENTESCLUB_PARENTE FROM CAD_DEPENDENTESCLUB WHERE DEPENDENTESCLUB_CODIGO = 8"),
              QStringList{"NÃO"});
    // No key is given, so the database has to supply one. Together with the kept rows 7, 8 and 9
    // this makes the four counted below.
    db().ExecSQL("INSERT INTO CAD_DEPENDENTESCLUB (COD_CLIENTE, COD_CLIENTE_DEP) VALUES (10, 22)");
    // Here the statement takes the key from the generator itself, so it fails if the update did
    // not bring back the dropped sequence; the same goes for the screening row.
    db().ExecSQL("INSERT INTO CAD_CONTRATOCLUB (CONTRATOCLUB_CODIGO, COD_CLIENTE, CONTRATOCLUB_DATA) VALUES "
                 "((SELECT CAST(GEN_ID(GEN_CONTRATOCLUB_ID, 1) AS INTEGER) FROM RDB$DATABASE), 10, '2025-01-01')");
    db().ExecSQL("INSERT INTO CAD_TRIAGEM (TRIAGEM_CODIGO, COD_CLIENTE, TRIAGEM_APROVADO) VALUES "
                 "((SELECT CAST(GEN_ID(GEN_TRIAGEM_ID, 1) AS INTEGER) FROM RDB$DATABASE), 20, 'NÃO')");
    db().ExecSQL("INSERT INTO CAD_ACESSOCLUB (COD_CLIENTE, ACESSOCLUB_TIPO, ACESSOCLUB_FORMA) VALUES "
                 "(20, 'ENTRADA', 'CONVIDADO')");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM CAD_DEPENDENTESCLUB WHERE DEPENDENTESCLUB_CODIGO IS NOT NULL"),
              QStringList{"4"});
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM CAD_ACESSOCLUB WHERE ACESSOCLUB_CODIGO > 0"), QStringList{"1"});
    EXPECT_EQ(Rows("SELECT COALESCE(EMPRESA_CLUBPROFILEA, 'N') FROM EMPRESA ROWS 1"), QStringList{"N"});
    // Three of these were dropped by name above. The old card table was created without an index
    // on the passport, so that one can come from nowhere but the update.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME IN ('IDX_RECEBER_CONTRATOCLUB', "
                   "'IDX_CAIXA_TRIAGEM', 'IDX_CAIXA_BANCO_CARTEIRINHA', 'IDX_ACESSOCLUB_CLIENTE_DATA', "
                   "'IDX_CARTEIRINHA_PASSAPORTE')"),
              QStringList{"5"});
}

// A card table stored before each seat's rebuy money was kept: the columns come with the update,
// the row keeps its values, and it loads with the amounts the rebuy rule charged.
TEST_F(ClubSchemaUpdate, CardTableRowsGetTheRebuyMoney)
{
    db().EndReadTransaction();
    // Takes away the ten amount columns, one per seat, and leaves the rebuy counts in place.
    for (int i = 1; i <= 10; ++i)
        db().ExecDirect(QStringLiteral("ALTER TABLE CAD_PONTINHO DROP PONTINHO_VLREBUY%1").arg(i));
    db().ExecSQL("INSERT INTO CAD_PONTINHO (PONTINHO_PLAYERS, PONTINHO_BUYIN, PONTINHO_REBUY1, PONTINHO_REBUY3, "
                 "PONTINHO_DEBITO1) VALUES (3, 20, 1, 3, 40)");
    db().Close();

    dbschema::UpdateDatabase(db());

    // The -1 stands for NULL: the update adds the column but does not fill it.
    EXPECT_EQ(Rows("SELECT PONTINHO_PLAYERS, PONTINHO_REBUY3, PONTINHO_DEBITO1, COALESCE(PONTINHO_VLREBUY3, -1) FROM "
                   "CAD_PONTINHO"),
              QStringList{"3 | 3 | 40 | -1"});
    cadPontinhoRules::THistory h(&db());
    cadPontinhoRules::TBoard b;
    // The amounts are worked out on loading, from the buy-in of 20 and the number of rebuys. Each
    // further rebuy of a seat costs double the one before, so one rebuy gives 20,00.
    ASSERT_TRUE(h.Last(b));
    EXPECT_EQ(cadPontinhoRules::MoneyText(b.Slot(1).VlRebuy), "20,00");
    EXPECT_EQ(cadPontinhoRules::MoneyText(b.Slot(3).VlRebuy), "140,00"); // 20,00 + 40,00 + 80,00
}

} // namespace
