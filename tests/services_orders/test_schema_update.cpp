// A database whose orders and items are keyed as older versions kept them (COD_OS, COD_OSITEM)
// brought up to date: every row is kept under the new keys and the settlement receipt of a
// service order still lists the order's items.

#include "OrdersFixture.h"
#include "db/Schema.h"
#include "finance/receivables/ReciboBaixaRules.h"

namespace {

// Replaces the fixture's OS and OSITEM tables with ones in the older layout, fills them, runs the
// schema update and checks what became of the rows. The checks then go through the new keys, fresh
// inserts, the settlement receipt and a second update, in that order. The inserts made after the
// update count in the receipt's items, so the steps depend on each other.
class OrdersSchemaUpdate : public OrdersTest {};

TEST_F(OrdersSchemaUpdate, LandedOrdersAndItemsKeepEveryRowUnderTheNewKeys)
{
    // Ended before the drops, since Firebird can refuse to drop a table that an open transaction
    // is using.
    db().EndReadTransaction();
    db().ExecDirect("DROP TABLE OSITEM");
    db().ExecDirect("DROP TABLE OS");
    // This layout has no DT_ENTRADA and no COD_DEPARTAMENTO; the queries after the update read
    // both, so the update has to add them.
    db().ExecDirect(
        "CREATE TABLE OS (COD_OS INTEGER NOT NULL PRIMARY KEY, NF INTEGER, NR_OS INTEGER, NOTA_FISCAL INTEGER, "
        "DT_PRONTO TIMESTAMP, DEFEITO_INFORMADO BLOB SUB_TYPE TEXT, LAUDO_FINAL BLOB SUB_TYPE TEXT)");
    db().ExecDirect("CREATE INDEX IDX_OS_NR_OS ON OS (NR_OS)");
    db().ExecDirect(
        "CREATE TABLE OSITEM (COD_OSITEM INTEGER NOT NULL PRIMARY KEY, COD_OS INTEGER NOT NULL, "
        "DESCRICAO VARCHAR(200), QUANTIDADE DOUBLE PRECISION, VL_UNIT DOUBLE PRECISION, VALOR DOUBLE PRECISION)");
    db().ExecDirect("CREATE INDEX IDX_OSITEM_OS ON OSITEM (COD_OS)");
    Exec("INSERT INTO OS (COD_OS, NR_OS, DT_PRONTO, DEFEITO_INFORMADO, LAUDO_FINAL) VALUES (3, 40, '2024-03-10', 'NAO "
         "LIGA', 'TELA')");
    // Orders 1 and 2 have no number. They are numbered after the highest one, 40, in the order of
    // their old key: 1 becomes 41 and 2 becomes 42.
    Exec("INSERT INTO OS (COD_OS, NR_OS, DT_PRONTO) VALUES (1, NULL, NULL)");
    Exec("INSERT INTO OS (COD_OS, NR_OS, DT_PRONTO) VALUES (2, NULL, '2024-01-02')");
    // Long enough to show a description being cut on the way; its length is checked below.
    const QString text = QString(150, 'X');
    // Items 10, 4 and 12 of order 3 are inserted out of key order. The update numbers them by old
    // key, so 4, 10 and 12 become items 1, 2 and 3.
    for (auto& row : QList<QVariantList>{{10, 3, "TELA", 1, 90, 90},
                                         {4, 3, "BATERIA", 2, 50, 100},
                                         {11, 1, text, 1, 5, 5},
                                         {12, 3, QVariant(), 1, 1, QVariant()}})
        Exec("INSERT INTO OSITEM (COD_OSITEM, COD_OS, DESCRICAO, QUANTIDADE, VL_UNIT, VALOR) VALUES (?, ?, ?, ?, ?, ?)",
             row);
    AddCustomer(8, "MARIA");
    // The receivable names the order by its number 40, not by its old key 3, so the link holds as
    // long as the update keeps that number.
    Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, NR_OS, VALOR, STATUS) VALUES (1, 8, 40, 190, 'OS')");
    db().Close();

    const QStringList changes = dbschema::UpdateDatabase(db());
    EXPECT_TRUE(changes.contains("ordens de serviço numeradas: 2")) << changes.join("\n").toStdString();

    // The entry date is taken from DT_PRONTO. Order 1 has none, so it is left out here and just
    // its number is checked.
    EXPECT_EQ(Rows("SELECT NR_OS, COALESCE(COD_OS, 0), CAST(CAST(DT_ENTRADA AS DATE) AS VARCHAR(10)) FROM OS WHERE "
                   "COD_OS <> 1 ORDER BY NR_OS"),
              (QStringList{"40 | 3 | 2024-03-10", "42 | 2 | 2024-01-02"}));
    EXPECT_EQ(Rows("SELECT NR_OS FROM OS WHERE COD_OS = 1"), QStringList{"41"});
    // Item 12 had neither description nor value and arrives with an empty text and 0.
    EXPECT_EQ(
        Rows(
            "SELECT NR_OS, NR_OSITEM, COD_OSITEM, CHAR_LENGTH(DESCRICAO), VALOR FROM OSITEM ORDER BY NR_OS, NR_OSITEM"),
        (QStringList{"40 | 1 | 4 | 7 | 100", "40 | 2 | 10 | 4 | 90", "40 | 3 | 12 | 0 | 0", "41 | 1 | 11 | 150 | 5"}));
    // The new key refuses a second item 1 of the order, and the old columns take nothing.
    EXPECT_ANY_THROW(Exec("INSERT INTO OSITEM (NR_OS, NR_OSITEM, DESCRICAO, VALOR) VALUES (40, 1, 'X', 1)"));
    Exec("INSERT INTO OSITEM (NR_OS, NR_OSITEM, DESCRICAO, VALOR) VALUES (40, 4, 'X', 1)");
    Exec("INSERT INTO OS (NR_OS, DT_ENTRADA) VALUES (43, CURRENT_DATE)");
    EXPECT_EQ(Rows("SELECT COD_DEPARTAMENTO, COALESCE(COD_OS, -1) FROM OS WHERE NR_OS = 43"), QStringList{"0 | -1"});

    ReciboBaixaRules::TBaixa b;
    b.Origem = "OS";
    ReciboBaixaRules::LoadOrigin(db(), 1, 0, b);
    EXPECT_EQ(b.Documento, "40");
    EXPECT_EQ(b.Defeito, "NAO LIGA");
    // Three items carried over plus item 4 inserted above. ASSERT guards the indexing that
    // follows.
    ASSERT_EQ(b.Servicos.size(), 4);
    EXPECT_EQ(b.Servicos[0].Descricao, "BATERIA");
    EXPECT_EQ(b.Servicos[1].Valor, rtl::Currency(90));

    // A second update finds nothing more to carry.
    const QStringList again = dbschema::UpdateDatabase(db());
    // Matching the start of the message is enough, as it leaves the number of orders open.
    EXPECT_FALSE(again.join("\n").contains("ordens de serviço")) << again.join("\n").toStdString();
}

} // namespace
