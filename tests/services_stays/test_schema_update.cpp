// A database with the form-number and machine-rental tables as older versions kept them (a
// number row keyed by the number alone, a rental line keyed by its line alone) brought up to
// date: every row is kept under the new keys, and stored commission and origin codes that name
// no row become null.

#include "StaysFixture.h"
#include "db/Schema.h"
#include "services/stays/ControleOSRules.h"
#include "services/stays/StayModel.h"

namespace {

class StaysSchemaUpdate : public StaysTest {};

TEST_F(StaysSchemaUpdate, LandedRowsKeepTheirValuesUnderTheNewKeys)
{
    db().EndReadTransaction();
    db().ExecDirect("ALTER TABLE VENDAITEM DROP CONSTRAINT FK_VENDAITEM_TPCOMISSAO");
    for (const char* table : {"CAD_LOCACAOITEM", "CAD_LOCACAO", "CAD_ORIGEM", "CAD_TPCOMISSAO", "CAD_CONTROLEOSITEM",
                              "CAD_CONTROLEOS", "CAD_CONTROLEOSITEMNF", "CAD_TEMPENTREGA"})
        db().ExecDirect(QString("DROP TABLE %1").arg(table));
    db().ExecDirect("DROP SEQUENCE GEN_CODCOMBINADA_ID");
    db().ExecDirect("CREATE TABLE CAD_CONTROLEOS (CONTROLEOS_CODIGO INTEGER NOT NULL PRIMARY KEY, CONTROLEOS_DESCRICAO "
                    "VARCHAR(100))");
    db().ExecDirect("CREATE TABLE CAD_CONTROLEOSITEM (CONTROLEOSITEM_CODIGO INTEGER NOT NULL PRIMARY KEY, "
                    "CONTROLEOS_CODIGO INTEGER, "
                    "CONTROLEOSITEM_OS INTEGER, CONTROLEOSITEM_DESCRICAO VARCHAR(100))");
    db().ExecDirect("CREATE TABLE CAD_LOCACAO (LOCACAO_CODIGO INTEGER NOT NULL PRIMARY KEY, LOCACAO_DATA TIMESTAMP)");
    db().ExecDirect("CREATE TABLE CAD_LOCACAOITEM (LOCACAOITEM_CODIGO INTEGER NOT NULL PRIMARY KEY, LOCACAO_CODIGO "
                    "INTEGER, ORIGEM_CODIGO INTEGER)");
    db().ExecDirect("CREATE INDEX IDX_LOCACAOITEM_LOCACAO ON CAD_LOCACAOITEM (LOCACAO_CODIGO)");
    Exec("INSERT INTO CAD_CONTROLEOS VALUES (1, 'BLOCO JOAO')");
    Exec("INSERT INTO CAD_CONTROLEOS VALUES (2, 'BLOCO B')");
    Exec("INSERT INTO CAD_CONTROLEOSITEM VALUES (150, 1, 150, 'ENTREGA')");
    Exec("INSERT INTO CAD_CONTROLEOSITEM VALUES (151, 2, 151, NULL)");
    Exec("INSERT INTO CAD_LOCACAO VALUES (10, '2025-02-01')");
    Exec("INSERT INTO CAD_LOCACAO VALUES (11, '2025-02-02')");
    Exec("INSERT INTO CAD_LOCACAOITEM VALUES (1, 10, 5)");
    Exec("INSERT INTO CAD_LOCACAOITEM VALUES (2, 10, NULL)");
    Exec("INSERT INTO CAD_LOCACAOITEM VALUES (3, 11, 6)");
    AddCustomer(1, "CONSTRUTORA");
    AddSale(20, "ORÇAMENTO");
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, TPCOMISSAO_CODIGO, VENDAITEM_CODCOMBINADA) VALUES (20, 1, "
         "9, 40)");
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, TPCOMISSAO_CODIGO, VENDAITEM_CODCOMBINADA) VALUES (20, 2, "
         "NULL, 40)");
    db().Close();

    const QStringList changes = dbschema::UpdateDatabase(db());
    const QString all = changes.join("\n");
    EXPECT_TRUE(all.contains("tipos de comissão sem cadastro esvaziados em VENDAITEM.TPCOMISSAO_CODIGO: 1"))
        << all.toStdString();
    EXPECT_TRUE(all.contains("origens sem cadastro esvaziados em CAD_LOCACAOITEM.ORIGEM_CODIGO: 2"))
        << all.toStdString();

    EXPECT_EQ(Rows("SELECT CONTROLEOS_CODIGO, CONTROLEOS_DESCRICAO FROM CAD_CONTROLEOS ORDER BY 1"),
              (QStringList{"1 | BLOCO JOAO", "2 | BLOCO B"}));
    EXPECT_EQ(Rows("SELECT CONTROLEOS_CODIGO, CONTROLEOSITEM_CODIGO, CONTROLEOSITEM_OS, CONTROLEOSITEM_DESCRICAO FROM "
                   "CAD_CONTROLEOSITEM "
                   "ORDER BY 1, 2"),
              (QStringList{"1 | 150 | 150 | ENTREGA", "2 | 151 | 151 | "}));
    EXPECT_EQ(Rows("SELECT LOCACAO_CODIGO, LOCACAOITEM_CODIGO, ORIGEM_CODIGO FROM CAD_LOCACAOITEM ORDER BY 1, 2"),
              (QStringList{"10 | 1 | ", "10 | 2 | ", "11 | 3 | "}));
    EXPECT_EQ(Rows("SELECT COD_VENDAITEM, TPCOMISSAO_CODIGO FROM VENDAITEM WHERE NOTA_FISCAL = 20 ORDER BY 1"),
              (QStringList{"1 | ", "2 | "}));

    // The new keys: the same number in another block, line 1 of the second rental.
    Exec("INSERT INTO CAD_CONTROLEOSITEM (CONTROLEOS_CODIGO, CONTROLEOSITEM_CODIGO, CONTROLEOSITEM_OS) VALUES (2, 150, "
         "150)");
    Exec("INSERT INTO CAD_LOCACAOITEM (LOCACAO_CODIGO, LOCACAOITEM_CODIGO) VALUES (11, 1)");
    EXPECT_ANY_THROW(Exec("INSERT INTO CAD_LOCACAOITEM (LOCACAO_CODIGO, LOCACAOITEM_CODIGO) VALUES (11, 1)"));
    // The references the database now keeps, and the keys the generators give above the stored ones.
    EXPECT_ANY_THROW(Exec("UPDATE VENDAITEM SET TPCOMISSAO_CODIGO = 9 WHERE NOTA_FISCAL = 20"));
    EXPECT_ANY_THROW(Exec("UPDATE CAD_LOCACAOITEM SET ORIGEM_CODIGO = 5"));
    EXPECT_EQ(
        Value("INSERT INTO CAD_LOCACAO (LOCACAO_DATA) VALUES (CURRENT_TIMESTAMP) RETURNING LOCACAO_CODIGO").toInt(),
        12);
    EXPECT_EQ(StayModel::NextPairCode(db()), 41);
    ControleOSRules::TBlock block;
    block.First = 1;
    block.Last = 3;
    QString message;
    ASSERT_TRUE(ControleOSRules::SaveBlock(db(), block, message));
    EXPECT_EQ(block.Code, 3);

    // A second update finds nothing more to do for these tables.
    const QString again = dbschema::UpdateDatabase(db()).join("\n");
    EXPECT_FALSE(again.contains("esvaziados")) << again.toStdString();
    EXPECT_FALSE(again.contains("CAD_LOCACAO")) << again.toStdString();
}

} // namespace
