// mirav-db update on databases made from older schemas: the result has the structure of a new
// database and every row, converted; a change that rows would break names them and changes nothing.

#include "DbTestTools.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using dbtest::RunTool;
using dbtest::StructureDifference;
using dbtest::StructureOf;

const QString kFixtures = MIRAV_DB_FIXTURES;
// The schema files of the first version that had a schema, as they were (written out of the
// history by `scripts/schema-snapshot d979e4ec`): databases of that version are the oldest an
// update meets.
const QString kOldest = MIRAV_TEST_SUPPORT "/esquema-inicial";
const QString kChangesBefore = kFixtures + "/mudancas/antes";
const QString kChangesAfter = kFixtures + "/mudancas/depois";

void Exec(const QString& path, const QStringList& statements)
{
    TDatabase db;
    db.Params << "SERVER NAME=" + path;
    for (auto& s : statements) db.ExecSQL(s);
    db.Close();
}

QStringList Rows(const QString& path, const QString& sql)
{
    TDatabase db;
    db.Params << "SERVER NAME=" + path;
    QStringList rows = dbtest::Lines(db, sql);
    db.Close();
    return rows;
}

// A database of the first version, with rows, brought up through every schema file to today's.
TEST(SchemaUpdate, InitialVersionWithRowsComesUpToDate)
{
    QTemporaryDir dir;
    const QString old = dir.path() + "/anterior.fdb";
    dbtest::CreateFrom(old, kOldest);
    Exec(old, {"INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (1, 'Maria Área', 'ATIVO')",
               "INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, TOTAL_LIQUIDO, DT_VENDA) VALUES (10, 1, 123.45, "
               "'2024-05-01 10:30:00')",
               "INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, QTDE, VL_VENDIDO) VALUES (1, 10, 5, "
               "1.5, 82.3)",
               "INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VALOR, VENCIMENTO) VALUES (1, 10, 1, "
               "123.45, '2024-06-01')",
               "INSERT INTO CAD_FILA (FILA_NOTAFISCAL, FILA_TIPO, ECF_NRCAIXA) VALUES (10, 'N', '01')"});
    const QString query =
        "SELECT c.NOME_RAZAO, v.TOTAL_LIQUIDO, v.DT_VENDA, i.QTDE, i.VL_VENDIDO, r.VENCIMENTO, "
        "f.FILA_CODIGO, u.LOGIN FROM CLIENTES c JOIN VENDA v ON v.COD_CLIENTE = c.COD_CLIENTE "
        "JOIN VENDAITEM i ON i.NOTA_FISCAL = v.NOTA_FISCAL JOIN RECEBER r ON r.NOTA_FISCAL = v.NOTA_FISCAL "
        "JOIN CAD_FILA f ON f.FILA_NOTAFISCAL = v.NOTA_FISCAL CROSS JOIN USUARIOS u";
    const QStringList before = Rows(old, query);
    ASSERT_EQ(before.size(), 1);

    auto run = RunTool({"update", old});
    ASSERT_EQ(run.code, 0) << run.out.toStdString();
    EXPECT_EQ(StructureDifference(old, dbtest::NewDatabaseStructure()).toStdString(), "");
    EXPECT_EQ(Rows(old, query), before);
    // The customer lookup's search row of a customer saved before it existed.
    EXPECT_EQ(Rows(old, "SELECT COD_CLIENTE, NOME_BUSCA, CLI_STATUS FROM CLIENTES_BUSCA"),
              QStringList{"1 | MARIA AREA | ATIVO"});
    auto again = RunTool({"update", old});
    EXPECT_EQ(again.code, 0);
    EXPECT_TRUE(again.out.contains("Nada a fazer: o banco já está atualizado.")) << again.out.toStdString();
}

// Sales of the first version that point at no customer (one gone, one written as 0): the update
// names them and stops; --repair empties the reference, keeps the old code in MIRAV_REPARO, and the
// database gets the key of a new one.
TEST(SchemaUpdate, OldSalesOfCustomersThatDoNotExistLoseOnlyTheReference)
{
    QTemporaryDir dir;
    const QString old = dir.path() + "/anterior.fdb";
    dbtest::CreateFrom(old, kOldest);
    Exec(old, {"INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (1, 'Maria')",
               "INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, TOTAL_LIQUIDO) VALUES (10, 1, 5)",
               "INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, TOTAL_LIQUIDO) VALUES (11, 42, 7)",
               "INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, TOTAL_LIQUIDO) VALUES (12, 0, 9)",
               "INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VALOR) VALUES (1, 11, 42, 7)"});
    const QStringList structure = StructureOf(old);

    auto listed = RunTool({"update", old});
    EXPECT_NE(listed.code, 0);
    for (const char* line : {"VENDA NOTA_FISCAL=11 (COD_CLIENTE=42): aponta para uma linha de CLIENTES que não existe",
                             "VENDA NOTA_FISCAL=12 (COD_CLIENTE=0)", "RECEBER REC_CODIGO=1 (COD_CLIENTE=42)",
                             "Nada foi alterado no banco."})
        EXPECT_TRUE(listed.out.contains(QString::fromUtf8(line))) << line << "\n" << listed.out.toStdString();
    EXPECT_EQ(StructureOf(old), structure);

    auto repaired = RunTool({"update", "--repair", old});
    ASSERT_EQ(repaired.code, 0) << repaired.out.toStdString();
    EXPECT_EQ(StructureOf(old), dbtest::NewDatabaseStructure());
    EXPECT_EQ(Rows(old, "SELECT NOTA_FISCAL, COD_CLIENTE, TOTAL_LIQUIDO FROM VENDA ORDER BY 1"),
              (QStringList{"10 | 1 | 5", "11 |  | 7", "12 |  | 9"}));
    EXPECT_EQ(Rows(old, "SELECT TABELA, CHAVE, VALOR_ANTIGO FROM MIRAV_REPARO ORDER BY TABELA, CHAVE"),
              (QStringList{"RECEBER | REC_CODIGO=1 | COD_CLIENTE=42", "VENDA | NOTA_FISCAL=11 | COD_CLIENTE=42",
                           "VENDA | NOTA_FISCAL=12 | COD_CLIENTE=0"}));
    // From now on the database holds the reference: no sale of a customer that is not there, and
    // a 0 for "no customer" is kept as none.
    EXPECT_THROW(Exec(old, {"INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE) VALUES (13, 42)"}), EDatabaseError);
    Exec(old, {"INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE) VALUES (14, 0)"});
    EXPECT_EQ(Rows(old, "SELECT COALESCE(COD_CLIENTE, -1) FROM VENDA WHERE NOTA_FISCAL = 14"), QStringList{"-1"});
    EXPECT_THROW(Exec(old, {"DELETE FROM CLIENTES WHERE COD_CLIENTE = 1"}), EDatabaseError);
}

// Products saved before the product search's folded texts get theirs on the update.
TEST(SchemaUpdate, ProductsOfAnOlderDatabaseGetTheirSearchTexts)
{
    QTemporaryDir dir;
    const QString old = dir.path() + "/anterior.fdb";
    dbtest::CreateFrom(old, kOldest);
    Exec(old, {"INSERT INTO PRODUTOS (COD_PRODUTO, COD_BARRAS, NOME_PRODUTO, STATUS) VALUES (5, '789', 'Pão de "
               "Queijo', 'ATIVO')",
               "INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS) VALUES (6, 'SØNDER', 'ATIVO')"});
    auto run = RunTool({"update", old});
    ASSERT_EQ(run.code, 0) << run.out.toStdString();
    EXPECT_EQ(Rows(old, "SELECT COD_PRODUTO, coalesce(BUSCA, '-') FROM PRODUTOS_BUSCA ORDER BY 1"),
              (QStringList{"5 | PAO DE QUEIJO|||||789||", "6 | -"}));
    // and the names the search lists them by
    EXPECT_EQ(Rows(old, "SELECT COD_PRODUTO, NOME FROM PRODUTOS_BUSCA ORDER BY 1"),
              (QStringList{"5 | Pão de Queijo", "6 | SØNDER"}));
}

// The company row and the settings row of the first schema reach their renamed and retyped
// columns; a postal code that is no number stops the update by name and changes nothing.
TEST(SchemaUpdate, CompanyAndSettingsRowsReachTheirNewColumns)
{
    struct Case {
        const char* cep;
        bool converts;
    };
    for (const Case& c : {Case{"01310100", true}, Case{"01310-100", false}}) {
        SCOPED_TRACE(c.cep);
        QTemporaryDir dir;
        const QString old = dir.path() + "/anterior.fdb";
        dbtest::CreateFrom(old, kOldest);
        Exec(
            old,
            {QString(
                 "UPDATE EMPRESA SET INSCRICAO_ESTADUAL = '110042490114', NUMERO = '12-A', TELEFONE = '(11)3333-4444', "
                 "CEP = '%1' WHERE COD_EMPRESA = 1")
                 .arg(c.cep),
             "INSERT INTO CONFIGURACOES (CONFIG_CODIGO, CONFIG_DESCONTO) VALUES (1, 5)"});
        const QStringList structure = StructureOf(old);

        auto run = RunTool({"update", old});
        if (!c.converts) {
            EXPECT_NE(run.code, 0);
            EXPECT_TRUE(run.out.contains("EMPRESA.CEP") && run.out.contains("COD_EMPRESA=1")) << run.out.toStdString();
            EXPECT_EQ(StructureOf(old), structure);
            EXPECT_EQ(Rows(old, "SELECT INSCRICAO_ESTADUAL, CEP FROM EMPRESA"),
                      QStringList{"110042490114 | 01310-100"});
            auto repaired = RunTool({"update", "--repair", old});
            ASSERT_EQ(repaired.code, 0) << repaired.out.toStdString();
            EXPECT_EQ(Rows(old, "SELECT IE, CEP FROM EMPRESA"), QStringList{"110042490114 | 1310100"});
            EXPECT_EQ(Rows(old, "SELECT TABELA, CHAVE, COLUNA, VALOR_ANTIGO, VALOR_NOVO FROM MIRAV_REPARO"),
                      QStringList{"EMPRESA | COD_EMPRESA=1 | CEP | 01310-100 | 01310100"});
            continue;
        }
        ASSERT_EQ(run.code, 0) << run.out.toStdString();
        EXPECT_EQ(Rows(old, "SELECT IE, NR, TELEFONE, CEP, RAZAO_SOCIAL FROM EMPRESA"),
                  QStringList{"110042490114 | 12-A | (11)3333-4444 | 1310100 | EMPRESA"});
        EXPECT_EQ(Rows(old, "SELECT COD_CONFIGURACAO, CONFIG_DESCONTO, BOLETO_OBS_L1 FROM CONFIGURACOES"),
                  QStringList{"1 | 5 | "});
    }
}

// Widening, a conversion, declared renames (one of a key that a foreign key points at), new unique
// and foreign keys, an added column and an empty table redefined, over rows that satisfy all of them.
TEST(SchemaUpdate, CarriesEveryKindOfChangeKeepingRows)
{
    QTemporaryDir dir;
    const QString db = dir.path() + "/antes.fdb", fresh = dir.path() + "/depois.fdb";
    dbtest::BuildFrom(db, kChangesBefore);
    dbtest::BuildFrom(fresh, kChangesAfter);
    Exec(db,
         {"INSERT INTO CLIENTE (COD, NOME, CPF, LIMITE, CODIGO_TXT, PONTOS) VALUES (1, 'José', '111', 1234567.89, ' "
          "42', 2000000000)",
          "INSERT INTO CLIENTE (COD, NOME, CPF, LIMITE, CODIGO_TXT, PONTOS) VALUES (2, 'Ana', NULL, NULL, NULL, NULL)",
          "INSERT INTO CLIENTE (COD, NOME, CPF, LIMITE, CODIGO_TXT, PONTOS) VALUES (3, 'Rui', NULL, 0, '-7', 0)",
          "INSERT INTO PEDIDO (COD_CLIENTE, VALOR, OBS) VALUES (1, 10.5, 'entregar à tarde')",
          "INSERT INTO PEDIDO (COD_CLIENTE, VALOR) VALUES (NULL, 0.125)",
          "INSERT INTO TABELA_PRECO (CODIGO, NOME) VALUES (4, 'Atacado')",
          "INSERT INTO PRECO (COD, TABELA) VALUES (1, 4)"});

    const QMap<QString, QString> schema = {{"MIRAV_SCHEMA_DIR", kChangesAfter}};
    auto run = RunTool({"update", db}, QString(), schema);
    ASSERT_EQ(run.code, 0) << run.out.toStdString();
    for (const char* line :
         {"coluna renomeada: PEDIDO.OBS -> OBSERVACAO", "coluna renomeada: TABELA_PRECO.CODIGO -> COD_TABELA",
          "tipo ampliado: CLIENTE.NOME de VARCHAR(20) para VARCHAR(60)",
          "tipo ampliado: CLIENTE.PONTOS de INTEGER para BIGINT",
          "tipo convertido: CLIENTE.CODIGO_TXT de VARCHAR(10) para INTEGER",
          "tipo convertido: PEDIDO.VALOR de DOUBLE PRECISION para NUMERIC(15,2)",
          "tabela recriada (estava vazia): RASCUNHO", "coluna adicionada: CLIENTE.DESDE"})
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(line))) << line << "\n" << run.out.toStdString();
    EXPECT_EQ(StructureOf(db), StructureOf(fresh));
    EXPECT_EQ(Rows(db, "SELECT COD, NOME, CPF, LIMITE, CODIGO_TXT, PONTOS, DESDE FROM CLIENTE ORDER BY COD"),
              QStringList({"1 | José | 111 | 1234567.89 | 42 | 2000000000 | ", "2 | Ana |  |  |  |  | ",
                           "3 | Rui |  | 0 | -7 | 0 | "}));
    EXPECT_EQ(Rows(db, "SELECT COD, COD_CLIENTE, CAST(VALOR AS VARCHAR(20)), OBSERVACAO FROM PEDIDO ORDER BY COD"),
              QStringList({"1 | 1 | 10.50 | entregar à tarde", "2 |  | 0.13 | -"}));
    EXPECT_EQ(
        Rows(db, "SELECT t.COD_TABELA, t.NOME, p.COD FROM TABELA_PRECO t JOIN PRECO p ON p.TABELA = t.COD_TABELA"),
        QStringList({"4 | Atacado | 1"}));

    // The keys, the trigger made again on the renamed column and the redefined table all work.
    Exec(db, {"INSERT INTO PEDIDO (COD_CLIENTE) VALUES (3)", "INSERT INTO RASCUNHO (ID, TEXTO) VALUES (1, 'x')"});
    EXPECT_EQ(Rows(db, "SELECT OBSERVACAO FROM PEDIDO WHERE COD = 3"), QStringList({"-"}));
    EXPECT_EQ(Rows(db, "SELECT SITUACAO FROM RASCUNHO"), QStringList({"A"}));
    EXPECT_THROW(Exec(db, {"INSERT INTO PEDIDO (COD_CLIENTE) VALUES (99)"}), EDatabaseError);
    EXPECT_THROW(Exec(db, {"INSERT INTO CLIENTE (COD, CPF) VALUES (4, '111')"}), EDatabaseError);
    EXPECT_THROW(Exec(db, {"DELETE FROM CLIENTE WHERE COD = 1"}), EDatabaseError);
    EXPECT_THROW(Exec(db, {"INSERT INTO TABELA_PRECO (COD_TABELA) VALUES (4)"}), EDatabaseError);
    EXPECT_THROW(Exec(db, {"DELETE FROM TABELA_PRECO WHERE COD_TABELA = 4"}), EDatabaseError);

    auto again = RunTool({"update", db}, QString(), schema);
    EXPECT_EQ(again.code, 0);
    EXPECT_TRUE(again.out.contains("Nada a fazer: o banco já está atualizado.")) << again.out.toStdString();
}

// Each row breaks one change of the same update: the tool names the table, the rule and the row,
// exits with an error, and the database keeps its structure and rows.
TEST(SchemaUpdate, RowsThatBreakAChangeAreNamedAndNothingChanges)
{
    struct Case {
        const char* row;
        QStringList expected;
    };
    const Case cases[] = {
        {"INSERT INTO CLIENTE (COD, CPF) VALUES (8, '111')", {"UQ_CLIENTE_CPF", "CLIENTE", "CPF=111"}},
        {"INSERT INTO PEDIDO (COD, COD_CLIENTE) VALUES (5, 77)",
         {"FK_PEDIDO_CLIENTE", "PEDIDO", "COD=5 (COD_CLIENTE=77)"}},
        {"INSERT INTO CLIENTE (COD, CODIGO_TXT) VALUES (9, '12a')", {"CLIENTE.CODIGO_TXT", "INTEGER", "COD=9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        QTemporaryDir dir;
        const QString db = dir.path() + "/antes.fdb";
        dbtest::BuildFrom(db, kChangesBefore);
        Exec(db, {"INSERT INTO CLIENTE (COD, CPF, CODIGO_TXT) VALUES (1, '111', '5')",
                  "INSERT INTO PEDIDO (COD, COD_CLIENTE, OBS) VALUES (1, 1, 'a')", c.row});
        const QStringList structure = StructureOf(db);
        const QStringList clients = Rows(db, "SELECT * FROM CLIENTE ORDER BY COD");
        const QStringList orders = Rows(db, "SELECT * FROM PEDIDO ORDER BY COD");

        auto run = RunTool({"update", db}, QString(), {{"MIRAV_SCHEMA_DIR", kChangesAfter}});
        EXPECT_NE(run.code, 0);
        for (auto& e : c.expected) EXPECT_TRUE(run.out.contains(e)) << e.toStdString() << "\n" << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("Nada foi alterado no banco.")) << run.out.toStdString();
        EXPECT_EQ(StructureOf(db), structure);
        EXPECT_EQ(Rows(db, "SELECT * FROM CLIENTE ORDER BY COD"), clients);
        EXPECT_EQ(Rows(db, "SELECT * FROM PEDIDO ORDER BY COD"), orders);
    }
}

const QString kRepairsBefore = kFixtures + "/reparos/antes";
const QString kRepairsAfter = kFixtures + "/reparos/depois";

void ExecFile(const QString& path, const QString& file)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    QStringList statements;
    for (auto& st : dbschema::SplitScript(QString::fromUtf8(f.readAll()))) statements << st.text;
    Exec(path, statements);
}

// Rows of every kind a change cannot take: the plain update lists each one (table, key, column,
// value, why, the repair) and changes nothing; --repair makes each fit, logs each in MIRAV_REPARO
// with its old value, and the structure is then a new database's, CHECK and expression index too.
TEST(SchemaUpdate, RowsAChangeCannotTakeAreListedThenRepaired)
{
    QTemporaryDir dir;
    const QString db = dir.path() + "/antes.fdb", fresh = dir.path() + "/depois.fdb";
    dbtest::BuildFrom(db, kRepairsBefore);
    dbtest::BuildFrom(fresh, kRepairsAfter);
    ExecFile(db, kFixtures + "/reparos/linhas.sql");
    const QStringList structure = StructureOf(db);
    const QString everyRow =
        "SELECT 'L', COD, CEP, SIGLA, QTD, NULL FROM LOJA UNION ALL SELECT 'V', NOTA, COD_CLIENTE, TOTAL, NULL, NULL "
        "FROM VENDA UNION ALL SELECT 'D', COD, COD_DEPOSITO, COD_PRODUTO, QT, QT_FISCAL FROM DEPOSITO_PRODUTO";
    const QStringList rows = Rows(db, everyRow);
    const QMap<QString, QString> schema = {{"MIRAV_SCHEMA_DIR", kRepairsAfter}};

    auto listed = RunTool({"update", db}, QString(), schema);
    EXPECT_NE(listed.code, 0);
    for (const char* line :
         {"LOJA COD=1 (CEP=01310-100): não converte para INTEGER; reparo: ficam os dígitos (01310100)",
          "LOJA COD=3 (CEP=sem cep): não converte para INTEGER; reparo: sem dígitos: fica vazio",
          "LOJA COD=1 (SIGLA=CENTRO): tem 6 caracteres e a coluna passa a ter 5; reparo: cortado para \"CENTR\"",
          "VENDA NOTA=11 (COD_CLIENTE=77): aponta para uma linha de CLIENTE que não existe; reparo: a referência fica "
          "vazia",
          "DEPOSITO_PRODUTO COD=4 (COD_DEPOSITO=9): aponta para uma linha de DEPOSITO que não existe; reparo: vínculo "
          "órfão removido",
          "DEPOSITO_PRODUTO COD=1 (COD_DEPOSITO=1, COD_PRODUTO=100): valor repetido",
          "DEPOSITO_PRODUTO COD=2 (COD_DEPOSITO=1, COD_PRODUTO=100): valor repetido",
          "reparo: somada à linha COD=1 e removida", "Nada foi alterado no banco.", "mirav-db update --repair"})
        EXPECT_TRUE(listed.out.contains(QString::fromUtf8(line))) << line << "\n" << listed.out.toStdString();
    EXPECT_FALSE(listed.out.contains("LOJA COD=2")) << listed.out.toStdString(); // a row that fits is not listed
    EXPECT_EQ(StructureOf(db), structure);
    EXPECT_EQ(Rows(db, everyRow), rows);

    auto repaired = RunTool({"update", "--repair", db}, QString(), schema);
    ASSERT_EQ(repaired.code, 0) << repaired.out.toStdString();
    EXPECT_TRUE(repaired.out.contains("linhas reparadas: 8")) << repaired.out.toStdString();
    EXPECT_EQ(StructureOf(db), StructureOf(fresh));
    EXPECT_EQ(
        Rows(db, "SELECT TABELA, CHAVE, COLUNA, VALOR_ANTIGO, VALOR_NOVO FROM MIRAV_REPARO ORDER BY REPARO_ID"),
        (QStringList{
            "LOJA | COD=1 | CEP | 01310-100 | 01310100", "LOJA | COD=3 | CEP | sem cep | ",
            "LOJA | COD=1 | SIGLA | CENTRO | CENTR", "LOJA | COD=3 | SIGLA | ZONA SUL | ZONA",
            "DEPOSITO_PRODUTO | COD=4 | COD_DEPOSITO | COD=4, COD_DEPOSITO=9, COD_PRODUTO=100, QT=2, QT_FISCAL=2 | ",
            "VENDA | NOTA=11 | COD_CLIENTE | COD_CLIENTE=77 | ",
            "DEPOSITO_PRODUTO | COD=1 | COD_DEPOSITO, COD_PRODUTO | COD=1, COD_DEPOSITO=1, COD_PRODUTO=100, QT=3, "
            "QT_FISCAL=1 | ",
            "DEPOSITO_PRODUTO | COD=2 | COD_DEPOSITO, COD_PRODUTO | COD=2, COD_DEPOSITO=1, COD_PRODUTO=100, QT=4, "
            "QT_FISCAL=NULL | "
            "COD=1, COD_DEPOSITO=1, COD_PRODUTO=100, QT=7, QT_FISCAL=1"}));
    EXPECT_EQ(Rows(db, everyRow),
              (QStringList{"L | 1 | 1310100 | CENTR | 5 | ", "L | 2 | 20040002 | RJ | 0 | ", "L | 3 |  | ZONA | 1 | ",
                           "V | 10 | 1 | 50.00 |  | ", "V | 11 |  | 12.50 |  | ", "D | 1 | 1 | 100 | 7 | 1",
                           "D | 3 | 1 | 200 | 8 | 8"}));
    // The carried CHECK holds, and the depot key refuses a second link.
    EXPECT_THROW(Exec(db, {"UPDATE LOJA SET QTD = -1 WHERE COD = 2"}), EDatabaseError);
    EXPECT_THROW(Exec(db, {"INSERT INTO DEPOSITO_PRODUTO (COD, COD_DEPOSITO, COD_PRODUTO) VALUES (9, 1, 200)"}),
                 EDatabaseError);
    auto again = RunTool({"update", db}, QString(), schema);
    EXPECT_EQ(again.code, 0);
    EXPECT_TRUE(again.out.contains("Nada a fazer: o banco já está atualizado.")) << again.out.toStdString();
}

// A row no documented repair fits stops --repair too: listed as such, nothing changed.
TEST(SchemaUpdate, RowsWithoutARepairStopRepairToo)
{
    struct Case {
        const char* row;
        const char* expected;
    };
    const Case cases[] = {
        {"INSERT INTO LOJA (COD, QTD) VALUES (5, -1)",
         "LOJA COD=5: não atende a CHECK (QTD >= 0); sem reparo automático"},
        {"INSERT INTO LOJA (COD, CEP) VALUES (6, '9999999999')",
         "LOJA COD=6 (CEP=9999999999): não converte para INTEGER; sem reparo automático"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        QTemporaryDir dir;
        const QString db = dir.path() + "/antes.fdb";
        dbtest::BuildFrom(db, kRepairsBefore);
        ExecFile(db, kFixtures + "/reparos/linhas.sql");
        Exec(db, {c.row});
        const QStringList structure = StructureOf(db);
        const QStringList shops = Rows(db, "SELECT * FROM LOJA ORDER BY COD");
        auto run = RunTool({"update", "--repair", db}, QString(), {{"MIRAV_SCHEMA_DIR", kRepairsAfter}});
        EXPECT_NE(run.code, 0);
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.expected))) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("Nada foi alterado no banco.")) << run.out.toStdString();
        EXPECT_EQ(StructureOf(db), structure);
        EXPECT_EQ(Rows(db, "SELECT * FROM LOJA ORDER BY COD"), shops);
    }
}

} // namespace

namespace {

// The placeholder PIS/COFINS table of the first schema is keyed otherwise: replaced while empty,
// refused by name while it holds rows. Code rows arrive with the update and generators move past
// the keys already taken.
TEST(SchemaUpdate, ReplacedTableCodeRowsAndGeneratorsPastTakenKeys)
{
    QTemporaryDir dir;
    const QString old = dir.path() + "/anterior.fdb";
    dbtest::CreateFrom(old, kOldest);
    Exec(old, {"INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (7, 'TRIBUTADO')",
               "INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (12, 'LOJA')",
               "INSERT INTO PISCOFINS (PISCOFINS_CODIGO, COD_IMPOSTOS) VALUES (1, 7)"});

    auto refused = RunTool({"update", old});
    EXPECT_NE(refused.code, 0);
    EXPECT_TRUE(refused.out.contains("A tabela PISCOFINS")) << refused.out.toStdString();
    EXPECT_EQ(Rows(old, "SELECT COUNT(*) FROM PISCOFINS"), QStringList{"1"});

    Exec(old, {"DELETE FROM PISCOFINS"});
    auto run = RunTool({"update", old});
    ASSERT_EQ(run.code, 0) << run.out.toStdString();
    EXPECT_EQ(Rows(old, "SELECT DESCRICAO, BO_ENTRADA_SAIDA FROM CST WHERE COD_CST IN (1, 99) ORDER BY COD_CST"),
              (QStringList{"OPERAÇÃO TRIBUTÁVEL COM ALÍQUOTA BÁSICA | SAÍDA", "OUTRAS OPERAÇÕES | AMBOS"}));
    EXPECT_EQ(Rows(old, "SELECT GEN_ID(GEN_IMPOSTOS_ID, 1), GEN_ID(GEN_DEPARTAMENTOS_ID, 1), GEN_ID(GEN_GRUPO_ID, 1) "
                        "FROM RDB$DATABASE"),
              QStringList{"8 | 13 | 1"});
    Exec(old,
         {"INSERT INTO PISCOFINS (COD_PISCOFINS, COD_IMPOSTOS, BO_IMPOSTO, BO_ENTRADA_SAIDA, COD_CST, CST, INCIDENCIA, "
          "INICIO_VIGENCIA) VALUES (1, 7, 'PIS', 'SAÍDA', 99, '99 - OUTRAS OPERAÇÕES', 0.65, '2009-01-01')",
          "DELETE FROM IMPOSTOS WHERE COD_IMPOSTOS = 7"});
    EXPECT_EQ(Rows(old, "SELECT COUNT(*) FROM PISCOFINS"), QStringList{"0"});
}

// Employees of the first version keep their rows under the registry's columns, and the next
// code comes after theirs.
TEST(SchemaUpdate, EmployeesKeepTheirRowsAndTheNextCodeFollowsThem)
{
    QTemporaryDir dir;
    const QString old = dir.path() + "/anterior.fdb";
    dbtest::CreateFrom(old, kOldest);
    Exec(old, {"INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (57, 'JOSÉ ANTIGO')"});
    auto run = RunTool({"update", old});
    ASSERT_EQ(run.code, 0) << run.out.toStdString();
    EXPECT_EQ(Rows(old,
                   "SELECT COD_FUNCIONARIO, NM_FUNCIONARIO, COALESCE(LOCALTRABALHO, '-'), COALESCE(VL_SALARIO, -1) "
                   "FROM FUNCIONARIO"),
              QStringList{"57 | JOSÉ ANTIGO | - | -1"});
    EXPECT_EQ(Rows(old, "SELECT GEN_ID(GEN_FUNCIONARIO_ID, 1), (SELECT COUNT(*) FROM EVENTOS) FROM RDB$DATABASE"),
              QStringList{"58 | 0"});
}

} // namespace

// The point of sale's tables on an older database: the closing signals' register becomes a number
// keeping the rows, and the administrator login keeps working despite a cash-session conflict.
TEST(SchemaUpdate, PointOfSaleSignalsAndTheAdministratorsRight)
{
    QTemporaryDir dir;
    const QString old = dir.path() + "/anterior.fdb";
    dbtest::CreateFrom(old, kOldest);
    Exec(old,
         {"INSERT INTO CAD_FECHOUVENDA (FECHOUVENDA_ID, FECHOUVENDA_CODIGO, FECHOUVENDA_CAIXA) VALUES (1, 10, '01')",
          "INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (2, 'CAIXA', 'ATIVO')"});
    auto run = RunTool({"update", old});
    ASSERT_EQ(run.code, 0) << run.out.toStdString();
    EXPECT_EQ(Rows(old, "SELECT FECHOUVENDA_CODIGO, FECHOUVENDA_CAIXA + 1 FROM CAD_FECHOUVENDA"),
              QStringList{"10 | 2"});
    EXPECT_EQ(Rows(old, "SELECT LOGIN, coalesce(USUARIOS_CONFLITOCAIXA, '-') FROM USUARIOS ORDER BY CODIGO"),
              (QStringList{"ADM | S", "CAIXA | -"}));
}

// The queue tables kept the register number as text ("01"): the update makes it an integer and
// gives the NFC-e hand-over's sale column its new name, keeping every row.
TEST(SchemaUpdate, QueueTablesTakeIntegerRegistersKeepingTheirRows)
{
    QTemporaryDir dir;
    const QString old = dir.path() + "/anterior.fdb";
    dbtest::CreateFrom(old, kOldest);
    Exec(old, {"INSERT INTO CAD_FILA (FILA_CODIGO, FILA_NOTAFISCAL, FILA_TIPO, ECF_NRCAIXA) VALUES (7, 10, 'E', '01')",
               "INSERT INTO CAD_FILANFCE (FILANFCE_CODIGO, FILANFCE_NRCAIXA, FILANFCE_NOTAFISCAL) VALUES (3, '01', 10)",
               "INSERT INTO CAD_COMANDOS (COMANDOS_CODIGO, COMANDOS_DESCRICAO, COMANDOS_NRCAIXA) "
               "VALUES (1, 'ATUALIZAR_FILA', '01')"});
    auto run = RunTool({"update", old});
    ASSERT_EQ(run.code, 0) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("coluna renomeada: CAD_FILANFCE.FILANFCE_NOTAFISCAL -> NOTA_FISCAL"))
        << run.out.toStdString();
    EXPECT_EQ(StructureDifference(old, dbtest::NewDatabaseStructure()).toStdString(), "");
    EXPECT_EQ(Rows(old, "SELECT FILA_CODIGO, FILA_NOTAFISCAL, FILA_TIPO, ECF_NRCAIXA + 1 FROM CAD_FILA"),
              QStringList{"7 | 10 | E | 2"});
    EXPECT_EQ(Rows(old, "SELECT FILANFCE_CODIGO, NOTA_FISCAL, FILANFCE_NRCAIXA + 1 FROM CAD_FILANFCE"),
              QStringList{"3 | 10 | 2"});
    EXPECT_EQ(Rows(old, "SELECT COMANDOS_DESCRICAO, COMANDOS_NRCAIXA + 1 FROM CAD_COMANDOS"),
              QStringList{"ATUALIZAR_FILA | 2"});
}

// Instalments and bank movements as the sale and point-of-sale screens stored them: the user who
// excluded and the boleto number typed as text, the bank key under its old name. The update keeps
// every row and value under the new types and key, and the generator moves past the keys taken.
TEST(SchemaUpdate, ReceivablesAndBankMovementsKeepTheirRowsUnderNewTypesAndKey)
{
    QTemporaryDir dir;
    const QString old = dir.path() + "/anterior.fdb";
    dbtest::CreateFrom(old, kOldest);
    Exec(old,
         {"ALTER TABLE RECEBER ADD USUARIO_EXCLUIU VARCHAR(60)",
          "CREATE TABLE CAIXA_BANCO (COD_CAIXA INTEGER NOT NULL PRIMARY KEY, NOTA_FISCAL INTEGER, "
          "DT_CAIXA_BANCO TIMESTAMP, DEBITO DOUBLE PRECISION, CREDITO DOUBLE PRECISION, FORMA_DEPOSITO VARCHAR(30))",
          "CREATE SEQUENCE GEN_CAIXA_BANCO_ID",
          "CREATE TRIGGER CAIXA_BANCO_BI FOR CAIXA_BANCO ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
          "IF (NEW.COD_CAIXA IS NULL) THEN NEW.COD_CAIXA = GEN_ID(GEN_CAIXA_BANCO_ID, 1); END"});
    Exec(old, {"INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, VALOR, USUARIO_EXCLUIU, REC_NRBOLETO) VALUES (1, 10, 50, "
               "'7', '123')",
               "INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, VALOR, USUARIO_EXCLUIU, REC_NRBOLETO) VALUES (2, 10, "
               "25.5, NULL, NULL)",
               "INSERT INTO CAIXA_BANCO (NOTA_FISCAL, DT_CAIXA_BANCO, DEBITO, CREDITO, FORMA_DEPOSITO) "
               "VALUES (10, '2020-05-31 23:59:00', 0, 80.25, 'CARTÃO CRÉDITO')",
               "INSERT INTO CAIXA_BANCO (COD_CAIXA, NOTA_FISCAL, DEBITO, CREDITO) VALUES (5, 10, 12, 0)"});

    auto run = RunTool({"update", old});
    ASSERT_EQ(run.code, 0) << run.out.toStdString();
    for (const char* line : {"coluna renomeada: CAIXA_BANCO.COD_CAIXA -> COD_CAIXA_BANCO",
                             "tipo convertido: RECEBER.USUARIO_EXCLUIU de VARCHAR(60) para INTEGER",
                             "tipo convertido: RECEBER.REC_NRBOLETO de VARCHAR(30) para INTEGER"})
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(line))) << line << "\n" << run.out.toStdString();
    EXPECT_EQ(StructureDifference(old, dbtest::NewDatabaseStructure()).toStdString(), "");
    // Arithmetic proves the values are numbers now.
    EXPECT_EQ(
        Rows(old, "SELECT REC_CODIGO, VALOR, USUARIO_EXCLUIU + 1, REC_NRBOLETO + 1 FROM RECEBER ORDER BY REC_CODIGO"),
        (QStringList{"1 | 50 | 8 | 124", "2 | 25.5 |  | "}));
    EXPECT_EQ(Rows(old, "SELECT COD_CAIXA_BANCO, NOTA_FISCAL, CAST(DT_CAIXA_BANCO AS VARCHAR(30)), DEBITO, CREDITO, "
                        "FORMA_DEPOSITO FROM CAIXA_BANCO "
                        "ORDER BY COD_CAIXA_BANCO"),
              (QStringList{QString::fromUtf8("1 | 10 | 2020-05-31 23:59:00.0000 | 0 | 80.25 | CARTÃO CRÉDITO"),
                           "5 | 10 |  | 12 | 0 | "}));
    // The trigger gives the next key under the new name, past the ones taken.
    Exec(old, {"INSERT INTO CAIXA_BANCO (NOTA_FISCAL, DEBITO, CREDITO) VALUES (11, 1, 0)",
               "INSERT INTO RECEBER (NOTA_FISCAL, VALOR) VALUES (11, 1)"});
    EXPECT_EQ(Rows(old, "SELECT COD_CAIXA_BANCO FROM CAIXA_BANCO WHERE NOTA_FISCAL = 11"), QStringList{"6"});
    EXPECT_EQ(Rows(old, "SELECT REC_CODIGO FROM RECEBER WHERE NOTA_FISCAL = 11"), QStringList{"3"});
}

namespace {

// Register shifts stored with the register number as text: the digits become the number, and
// the shift generator moves past the numbers taken.
TEST(SchemaUpdate, RegisterShiftsKeepTheirNumbersAsIntegers)
{
    QTemporaryDir dir;
    const QString old = dir.path() + "/anterior.fdb";
    dbtest::CreateFrom(old, kOldest);
    Exec(old, {"INSERT INTO CAD_FECHAMENTO (FECHAMENTO_CODIGO, USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA) "
               "VALUES (7, 2, '01', '2026-03-10 05:00:00')",
               "INSERT INTO CAD_FECHAMENTO (FECHAMENTO_CODIGO, USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA) "
               "VALUES (9, 2, '12', '2026-03-11 05:00:00')"});
    auto run = RunTool({"update", old});
    ASSERT_EQ(run.code, 0) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("tipo convertido: CAD_FECHAMENTO.CAIXA_NRCAIXA de VARCHAR(10) para INTEGER"))
        << run.out.toStdString();
    EXPECT_EQ(Rows(old, "SELECT FECHAMENTO_CODIGO, CAIXA_NRCAIXA + 1 FROM CAD_FECHAMENTO ORDER BY 1"),
              (QStringList{"7 | 2", "9 | 13"}));
    Exec(old, {"INSERT INTO CAD_FECHAMENTO (USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA) VALUES (3, 0, "
               "'2026-03-12 05:00:00')"});
    EXPECT_EQ(Rows(old, "SELECT FECHAMENTO_CODIGO FROM CAD_FECHAMENTO WHERE USUARIO_CODIGO = 3"), QStringList{"10"});
}

} // namespace

namespace acai_schema_test {

// The 336 ingredient slot columns of a stored açaí cup, in their order.
QStringList AcaiSlots()
{
    QStringList out;
    for (const char* f : {"LIVRE", "EXTRA100_", "EXTRA200_", "EXTRA300_", "EXTRA350_", "EXTRA450_", "EXTRA500_",
                          "EXTRA1_", "EXTRA2_", "EXTRA3_", "COBERTURA", "SORVETE", "FRUTA", "CREME"})
        for (int i = 1; i <= 24; ++i) out << QString("ACAI_%1%2").arg(f).arg(i);
    return out;
}

// The cup table as it was before its record: names 45 characters wide in the default set.
void OldAcaiTable(TDatabase& db)
{
    db.ExecDirect("DROP TRIGGER CAD_ACAI_BI");
    db.ExecDirect("DROP TABLE CAD_ACAI");
    db.ExecDirect("DROP SEQUENCE GEN_ACAI_ID");
    QStringList columns{"ACAI_CODIGO INTEGER NOT NULL PRIMARY KEY", "ACAI_TIPO VARCHAR(45)",
                        "ACAI_TAMANHO VARCHAR(45)"};
    for (const QString& c : AcaiSlots()) columns << c + " VARCHAR(45)";
    columns << "ACAI_OBS BLOB SUB_TYPE TEXT";
    db.ExecDirect("CREATE TABLE CAD_ACAI (" + columns.join(", ") + ")");
}

// The cup table reaches an older database, one with its narrow first form (which no cup was ever
// written to) and one without it; a row with every slot 100 characters long, accented letters
// included, is stored and read back, a character a byte. A table holding cups in an earlier form
// with slots as text blobs keeps them: converting 336 columns one by one would pass the engine's
// 255 table formats halfway.
TEST(SchemaUpdate, AcaiCupTableWithItsLongSlots)
{
    auto tdb = TestDatabase::Create();
    TDatabase& db = *tdb->Database();
    OldAcaiTable(db);
    EXPECT_TRUE(dbschema::UpdateDatabase(db).contains("tabela recriada (estava vazia): CAD_ACAI"));
    EXPECT_EQ(db.QueryValue("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CAD_ACAI'").toInt(),
              345);
    EXPECT_EQ(db.QueryValue(
                    "SELECT TRIM(s.RDB$CHARACTER_SET_NAME) || ' ' || f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS r "
                    "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                    "JOIN RDB$CHARACTER_SETS s ON s.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID "
                    "WHERE r.RDB$RELATION_NAME = 'CAD_ACAI' AND r.RDB$FIELD_NAME = 'ACAI_CREME24'")
                  .toString(),
              "ISO8859_1 100");

    db.ExecDirect("DROP TRIGGER CAD_ACAI_BI");
    db.ExecDirect("DROP TABLE CAD_ACAI");
    db.ExecDirect("DROP SEQUENCE GEN_ACAI_ID");
    EXPECT_TRUE(dbschema::UpdateDatabase(db).contains("gerador criado: GEN_ACAI_ID"));

    const QStringList cups = AcaiSlots();
    QVariantList values;
    for (int i = 0; i < cups.size(); ++i) values << QString("ÇÃÕÉÍÓÚâêô %1").arg(i).leftJustified(100, QChar(u'á'));
    QStringList marks;
    for (int i = 0; i < cups.size(); ++i) marks << "?";
    db.ExecSQL("INSERT INTO CAD_ACAI (NOTA_FISCAL, COD_VENDAITEM, ACAI_TIPO, ACAI_TAMANHO, ACAI_QTDE, " +
                   cups.join(", ") + ") VALUES (1, 2, 'SALADA DE FRUTAS', 'TIGELA 383 ML', 2, " + marks.join(", ") +
                   ")",
               values);
    const int key = db.QueryValue("SELECT MAX(ACAI_CODIGO) FROM CAD_ACAI").toInt();
    EXPECT_GT(key, 0);
    for (int i = 0; i < cups.size(); ++i)
        EXPECT_EQ(db.QueryValue("SELECT " + cups[i] + " FROM CAD_ACAI WHERE ACAI_CODIGO = ?", {key}).toString(),
                  values[i].toString())
            << cups[i].toStdString();
    EXPECT_EQ(db.QueryValue("SELECT OCTET_LENGTH(ACAI_LIVRE1) FROM CAD_ACAI WHERE ACAI_CODIGO = ?", {key}).toInt(),
              100);

    db.ExecDirect("DROP TRIGGER CAD_ACAI_BI");
    db.ExecDirect("DROP TABLE CAD_ACAI");
    QStringList columns{"ACAI_CODIGO INTEGER NOT NULL PRIMARY KEY",
                        "NOTA_FISCAL INTEGER",
                        "COD_VENDAITEM INTEGER",
                        "ACAI_TIPO VARCHAR(16)",
                        "ACAI_TAMANHO VARCHAR(13)",
                        "ACAI_QTDE DOUBLE PRECISION",
                        "ACAI_UNIT DOUBLE PRECISION",
                        "ACAI_TOTAL DOUBLE PRECISION"};
    for (const QString& c : cups) columns << c + " BLOB SUB_TYPE TEXT";
    columns << "ACAI_OBS BLOB SUB_TYPE TEXT";
    db.ExecDirect("CREATE TABLE CAD_ACAI (" + columns.join(", ") + ")");
    db.ExecSQL("INSERT INTO CAD_ACAI (ACAI_CODIGO, ACAI_TIPO, ACAI_LIVRE1) VALUES (7, 'SORVETE', ?)", {values[0]});
    EXPECT_TRUE(dbschema::UpdateDatabase(db).contains(
        "tipos mantidos (tabela com linhas e 336 colunas a converter): CAD_ACAI"));
    EXPECT_EQ(db.QueryValue("SELECT ACAI_LIVRE1 FROM CAD_ACAI WHERE ACAI_CODIGO = 7").toString(), values[0].toString());
    EXPECT_TRUE(db.QueryValue("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'CAD_ACAI_BI'").isValid());
}

} // namespace acai_schema_test

namespace {

// Payable instalments as the purchase, the cash movement and the renegotiation stored them: the
// document numbers as integers, the due date without a time, a short user name, and generators
// behind the stored keys. The update keeps every value in the new types, completes the record
// and moves each generator of a key or a number past what is stored.
TEST(SchemaUpdate, PayablesKeepTheirValuesUnderTheCompletedRecord)
{
    QTemporaryDir dir;
    const QString old = dir.path() + "/anterior.fdb";
    dbtest::CreateFrom(old, kOldest);
    Exec(old, {"CREATE TABLE PARCELAS_PAGAR (CD_CONTASPAGAR INTEGER NOT NULL PRIMARY KEY, NOTA_FISCAL INTEGER, "
               "NR_PARCELA INTEGER, DT_VENCIMENTO DATE, VLR_PARCELA DOUBLE PRECISION, BO_RECEBIDA VARCHAR(1), "
               "STATUS VARCHAR(10), NF INTEGER, NOTAFISCAL INTEGER, DS_USUARIO_C VARCHAR(30), DESCRICAO VARCHAR(100), "
               "DT_PAGAMENTO TIMESTAMP, COD_CAIXA INTEGER, PGTO_CODIGO INTEGER, REPARCELAMENTO INTEGER)",
               "CREATE INDEX IDX_PARCELAS_PAGAR_VENC ON PARCELAS_PAGAR (BO_RECEBIDA, DT_VENCIMENTO)",
               "CREATE SEQUENCE GEN_PARCELASPAGAR_ID", "CREATE SEQUENCE GEN_REPARCELAMENTO_PAGAR_ID",
               "CREATE TRIGGER PARCELAS_PAGAR_BI FOR PARCELAS_PAGAR ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
               "IF (NEW.CD_CONTASPAGAR IS NULL) THEN NEW.CD_CONTASPAGAR = GEN_ID(GEN_PARCELASPAGAR_ID, 1); END"});
    Exec(old,
         {// The purchase's instalments.
          "INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NOTA_FISCAL, NR_PARCELA, DT_VENCIMENTO, VLR_PARCELA, "
          "BO_RECEBIDA, NF, "
          "NOTAFISCAL, DS_USUARIO_C) VALUES (1, 10, 1, '2024-06-01', 150.25, 'N', 4512, 4512, 'MARIA DA SILVA SANTOS')",
          "INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NOTA_FISCAL, NR_PARCELA, DT_VENCIMENTO, VLR_PARCELA, "
          "BO_RECEBIDA, NF) "
          "VALUES (2, 10, 2, '2024-07-01', 150.25, 'N', NULL)",
          // A supplier paid from the cash.
          "INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, DT_VENCIMENTO, VLR_PARCELA, BO_RECEBIDA, DESCRICAO, "
          "DT_PAGAMENTO, COD_CAIXA, PGTO_CODIGO) VALUES (5, 1, '2024-05-02', 80, 'S', 'FORNECEDOR ÁGUA', "
          "'2024-05-02 14:30:00', 33, 7)",
          // A renegotiated instalment and the one that replaced it.
          "INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, DT_VENCIMENTO, VLR_PARCELA, BO_RECEBIDA, STATUS, "
          "REPARCELAMENTO) VALUES (6, 1, '2024-04-10', 60, 'N', 'OCULTA', 4)",
          "INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, DT_VENCIMENTO, VLR_PARCELA, BO_RECEBIDA, "
          "REPARCELAMENTO) "
          "VALUES (7, 1, '2024-08-10', 60, 'N', 4)"});

    auto run = RunTool({"update", old});
    ASSERT_EQ(run.code, 0) << run.out.toStdString();
    for (const char* line : {"tipo convertido: PARCELAS_PAGAR.NF de INTEGER para VARCHAR(20)",
                             "tipo convertido: PARCELAS_PAGAR.NOTAFISCAL de INTEGER para VARCHAR(20)",
                             "tipo convertido: PARCELAS_PAGAR.DT_VENCIMENTO de DATE para TIMESTAMP"})
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(line))) << line << "\n" << run.out.toStdString();
    EXPECT_EQ(StructureDifference(old, dbtest::NewDatabaseStructure()).toStdString(), "");
    EXPECT_EQ(Rows(old, "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARCELAS_PAGAR'"),
              QStringList{"60"});
    // Concatenation proves the numbers are text now; the due dates are at midnight.
    EXPECT_EQ(
        Rows(old,
             "SELECT CD_CONTASPAGAR, NOTA_FISCAL, NR_PARCELA, CAST(DT_VENCIMENTO AS VARCHAR(30)), VLR_PARCELA, "
             "BO_RECEBIDA, NF || '/', NOTAFISCAL || '/', DS_USUARIO_C, DESCRICAO, CAST(DT_PAGAMENTO AS VARCHAR(30)), "
             "COD_CAIXA, PGTO_CODIGO, STATUS, REPARCELAMENTO FROM PARCELAS_PAGAR ORDER BY CD_CONTASPAGAR"),
        (QStringList{"1 | 10 | 1 | 2024-06-01 00:00:00.0000 | 150.25 | N | 4512/ | 4512/ | MARIA DA SILVA SANTOS |  |  "
                     "|  |  |  | ",
                     "2 | 10 | 2 | 2024-07-01 00:00:00.0000 | 150.25 | N |  |  |  |  |  |  |  |  | ",
                     QString::fromUtf8("5 |  | 1 | 2024-05-02 00:00:00.0000 | 80 | S |  |  |  | FORNECEDOR ÁGUA | "
                                       "2024-05-02 14:30:00.0000 | 33 | 7 |  | "),
                     "6 |  | 1 | 2024-04-10 00:00:00.0000 | 60 | N |  |  |  |  |  |  |  | OCULTA | 4",
                     "7 |  | 1 | 2024-08-10 00:00:00.0000 | 60 | N |  |  |  |  |  |  |  |  | 4"}));
    // A name of sixty characters fits now.
    Exec(old, {"UPDATE PARCELAS_PAGAR SET DS_USUARIO_C = '" + QString(60, 'A') + "' WHERE CD_CONTASPAGAR = 2"});
    // Every generator of a key or a number starts past what is stored; row 1 of the currencies exists.
    EXPECT_EQ(
        Rows(old,
             "SELECT GEN_ID(GEN_PARCELASPAGAR_ID, 1), GEN_ID(GEN_PAGAR_PGTO_ID, 1), GEN_ID(GEN_PAGAR_ORIGEM_ID, 1), "
             "GEN_ID(GEN_REPARCELAMENTO_PAGAR_ID, 1), GEN_ID(GEN_PAGAR_ID, 1), GEN_ID(GEN_MOEDA_ID, 1) FROM "
             "RDB$DATABASE"),
        QStringList{"8 | 8 | 1 | 5 | 1 | 2"});
    EXPECT_EQ(Rows(old, "SELECT MOEDA_ID, MOEDA_DESCRICAO, MOEDA_REAL FROM CAD_MOEDA"),
              QStringList{"1 | R$ - REAL | 1"});
    Exec(old, {"INSERT INTO PARCELAS_PAGAR (NR_PARCELA, VLR_PARCELA, BO_RECEBIDA) VALUES (1, 5, 'N')"});
    EXPECT_EQ(Rows(old, "SELECT MAX(CD_CONTASPAGAR) FROM PARCELAS_PAGAR"), QStringList{"9"});
}

} // namespace
