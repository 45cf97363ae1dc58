// The public tables a new installation gets from mirav-db create, the rows mirav-db update adds
// to a database made before them, and the demo shop of scripts/run.

#include "DbTestTools.h"
#include "core/cadUsuariosRules.h"
#include "db/Security.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using dbtest::RunTool;

// Folder of the first schema in the test support tree; only the update test builds from it, the
// others let mirav-db create make the database.
const QString kFirstSchema = QStringLiteral(MIRAV_TEST_SUPPORT) + "/esquema-inicial";

// One connection to a database file, closed when the object goes out of scope. The constructor
// only sets SERVER NAME and nothing calls Open, so the first query is what connects.
struct SeedDb {
    explicit SeedDb(const QString& path) { db.Params << "SERVER NAME=" + path; }
    ~SeedDb() { db.Close(); }
    // The table name is joined into the SQL as it stands, so pass only fixed names.
    int Count(const QString& table) { return db.QueryValue("SELECT COUNT(*) FROM " + table).toInt(); }
    // One string for each row, its columns joined with " | ", which is the form the expected
    // values below are written in.
    QStringList Rows(const QString& sql) { return dbtest::Lines(db, sql); }
    TDatabase db;
};

// Counts of the shipped files (their own READMEs give them) and rows that show each mapping.
void ExpectPublicTables(SeedDb& db)
{
    // 26 states and the Federal District. The counts are EXPECTs, so one run reports each table
    // that is off.
    EXPECT_EQ(db.Count("ESTADOS"), 27);
    EXPECT_EQ(db.Count("MUNICIPIOS"), 5571);
    EXPECT_EQ(db.Count("BANCOS"), 513);
    EXPECT_EQ(db.Count("CNAE"), 1332);
    // The same count as CNAE: the activities are stored in both tables, each with its own column
    // names.
    EXPECT_EQ(db.Count("CNAE_FISCAL"), 1332);
    EXPECT_EQ(db.Count("CAD_NCM"), 10515); // the 8-digit codes, the only ones a product takes
    EXPECT_EQ(db.Count("GRUPONCM"), 3642); // their headings, of 4 to 6 digits
    EXPECT_EQ(db.Count("CFOP"), 656);      // the codes, not the group headings
    // Each pair is a query and the one line it must give. Those that want "0" count the rows that
    // break a rule; IS DISTINCT FROM also counts a NULL, which <> would let through. COALESCE
    // turns a NULL into "-" so that it shows in the line. LIST reads from an ordered subquery so
    // that the order of its codes can be compared; in "5.102=SS" the first letter is
    // CFOP_ESTOQUE_SN and the second CFOP_ESTOQUE_FISCAL_SN.
    const std::pair<const char*, const char*> rows[] = {
        {"SELECT m.NOME_MUNICIPIO, e.UF, e.NOME_ESTADO, m.COD_TOM, m.COD_PAIS FROM MUNICIPIOS m "
         "JOIN ESTADOS e ON e.COD_ESTADO = m.COD_ESTADO WHERE m.COD_IBGE = '3550308'",
         "SÃO PAULO | SP | SÃO PAULO | 7107 | 1058"},
        {"SELECT COD_ESTADO, COD_TOM FROM MUNICIPIOS WHERE COD_IBGE = '1100015'", "11 | 0033"},
        {"SELECT NOME_MUNICIPIO FROM MUNICIPIOS WHERE COD_IBGE = '5101837'", "BOA ESPERANÇA DO NORTE"},
        {"SELECT BANCO FROM BANCOS WHERE COD_BANCO = 1", "BCO DO BRASIL S.A."},
        {"SELECT DESC_CNAE FROM CNAE WHERE COD_CNAE = '8630-5/07'", "ATIVIDADES DE REPRODUÇÃO HUMANA ASSISTIDA"},
        {"SELECT CNAE_FISCAL_DESCRICAO FROM CNAE_FISCAL WHERE CNAE_FISCAL_CODIGO = '6201-5/01'",
         "DESENVOLVIMENTO DE PROGRAMAS DE COMPUTADOR SOB ENCOMENDA"},
        {"SELECT NCM_DESCRICAO FROM CAD_NCM WHERE NCM_CODIGO = '22030000'", "Cervejas de malte."},
        {"SELECT COUNT(*) FROM CAD_NCM WHERE CHAR_LENGTH(NCM_CODIGO) <> 8", "0"},
        {"SELECT COD_CAPITULO, COALESCE(COD_SECAO, '-'), DESCRICAO FROM GRUPONCM WHERE COD_GRUPO = '0101'",
         "01 | - | Cavalos, asininos e muares, vivos."},
        {"SELECT COD_CAPITULO, DESCRICAO FROM GRUPONCM WHERE COD_GRUPO = '01012'", "01 | - Cavalos:"},
        {"SELECT COUNT(*) FROM GRUPONCM WHERE CHAR_LENGTH(COD_GRUPO) NOT BETWEEN 4 AND 6 OR COD_CAPITULO IS "
         "DISTINCT FROM LEFT(COD_GRUPO, 2)",
         "0"},
        {"SELECT COUNT(NCM_CEST) FROM CAD_NCM", "0"},
        // Sales and returns of goods move stock; services, fixed assets and "other" operations do not.
        {"SELECT LIST(COD_CFOP || '=' || CFOP_ESTOQUE_SN || CFOP_ESTOQUE_FISCAL_SN, ' ') FROM "
         "(SELECT * FROM CFOP WHERE COD_CFOP IN ('5.102', '1.202', '5.405', '6.108', '5.933', '5.551', '5.949', "
         "'1.252', '1.205') "
         "ORDER BY COD_CFOP)",
         "1.202=SS 1.205=NN 1.252=NN 5.102=SS 5.405=SS 5.551=NN 5.933=NN 5.949=NN 6.108=SS"},
        {"SELECT COUNT(*) FROM CFOP WHERE CHAR_LENGTH(NATUREZA_CFOP) > 60", "0"},
        // The register's nature, group and subgroup come with every code.
        {"SELECT COD_GRUPO_CFOP || ' ' || COD_SUBGRUPO_CFOP FROM CFOP WHERE COD_CFOP = '6.108'", "6.000 6.100"},
        {"SELECT COUNT(*) FROM CFOP WHERE COD_SUBGRUPO_CFOP IS NULL OR CFOP_NATUREZA IS DISTINCT FROM "
         "CAST(NATUREZA_CFOP AS VARCHAR(400))",
         "0"},
    };
    // The list wanted has a single element, so a query that gives no row, or two, fails as well as
    // one with a wrong value.
    for (const auto& [sql, want] : rows) EXPECT_EQ(db.Rows(sql), QStringList{want}) << sql;
}

TEST(PublicTables, CreateLoadsEveryPublicTableQuickly)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/novo.fdb";
    QElapsedTimer clock;
    clock.start();
    auto run = RunTool({"create", path}, "Senha-ADM-1");
    ASSERT_EQ(run.code, 0) << run.out.toStdString();
    // The time is printed for the reader; no limit is checked, so a slow machine does not fail the
    // test.
    std::printf("mirav-db create: %.1f s\n", clock.elapsed() / 1000.0);
    EXPECT_TRUE(run.out.contains("Carregando municípios...")) << run.out.toStdString();
    SeedDb db(path);
    ExpectPublicTables(db);
    // Filled without forced writes for speed, it is left with them on.
    EXPECT_EQ(db.Rows("SELECT MON$FORCED_WRITES FROM MON$DATABASE"), QStringList{"1"});
}

// A database of the first schema, with rows of its own in the public tables, gets the rows it
// lacks; its own rows and every other row stay as they were, and a second update has nothing to do.
TEST(PublicTables, UpdateAddsTheMissingRowsAndChangesNone)
{
    QTemporaryDir dir;
    const QString old = dir.path() + "/anterior.fdb";
    dbtest::CreateFrom(old, kFirstSchema);
    // One row for each pair of user and company. SENHA is among the columns, so a stored password
    // that the update rewrote would show.
    const QString others = "SELECT u.CODIGO, u.LOGIN, u.SENHA, u.SUPERVISOR, e.COD_EMPRESA, e.RAZAO_SOCIAL "
                           "FROM USUARIOS u CROSS JOIN EMPRESA e";
    const QString own = "SELECT COD_ESTADO, NOME_ESTADO, UF FROM ESTADOS WHERE COD_ESTADO IN ('35', '99') ORDER BY 1";
    QStringList othersBefore, ownBefore;
    {
        // The braces close this connection before the tool opens the same file.
        SeedDb db(old);
        // Code 35 is also in the shipped states, under the name SÃO PAULO, so an update that
        // overwrote it would change this name.
        db.db.ExecSQL(
            "INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('35', 'São Paulo (do usuário)', 'SP')");
        // Code 99 is not a shipped state: it must survive as an extra row.
        db.db.ExecSQL("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('99', 'EXTERIOR', 'EX')");
        // Code 3550308 is shipped too, with COD_TOM 7107. Here COD_TOM is left out, to see that
        // the update does not fill in a row that already exists.
        db.db.ExecSQL(
            "INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3550308', '35', 'Sampa')");
        othersBefore = db.Rows(others);
        ownBefore = db.Rows(own);
    }
    // Without a row here, the comparison after the update would pass on two empty lists.
    ASSERT_EQ(othersBefore.size(), 1);

    auto run = RunTool({"update", old});
    ASSERT_EQ(run.code, 0) << run.out.toStdString();
    // 5571 shipped less the one already there under its code.
    EXPECT_TRUE(run.out.contains("linhas públicas adicionadas: MUNICIPIOS (5570)")) << run.out.toStdString();
    {
        SeedDb db(old);
        EXPECT_EQ(db.Rows(others), othersBefore);
        EXPECT_EQ(db.Rows(own), ownBefore);
        EXPECT_EQ(db.Rows("SELECT NOME_MUNICIPIO, COALESCE(COD_TOM, '-') FROM MUNICIPIOS WHERE COD_IBGE = '3550308'"),
                  QStringList{"Sampa | -"});
        // The 27 shipped, with the user's 35 in place of the shipped one, and 99: 28.
        EXPECT_EQ(db.Count("ESTADOS"), 28);
        EXPECT_EQ(db.Count("MUNICIPIOS"), 5571);
        EXPECT_EQ(db.Count("CAD_NCM"), 10515);
        EXPECT_EQ(db.Count("GRUPONCM"), 3642);
    }
    // "Sampa" still differs from the shipped row, yet it counts as present, so there is nothing
    // left to add.
    auto again = RunTool({"update", old});
    EXPECT_EQ(again.code, 0);
    EXPECT_TRUE(again.out.contains("Nada a fazer: o banco já está atualizado.")) << again.out.toStdString();
}

TEST(DemoDatabase, TheShopCanSellOnItsFirstDay)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/demo.fdb";
    // The password has capitals and small letters, to be checked below exactly as typed; the
    // keypad password goes in through the environment.
    auto run = RunTool({"create", "--demo", path}, "Mixed-Case-9", {{"MIRAV_KEYPAD_PASSWORD", "482916"}});
    ASSERT_EQ(run.code, 0) << run.out.toStdString();
    SeedDb db(path);
    // The demo's own rows must leave the public tables with the same counts as a plain create.
    ExpectPublicTables(db);
    // The inner joins are checks too: a company whose city, state or consumer code pointed to no
    // row would give no line. "30 30 60" is the single instalment of 30 DIAS followed by the two
    // of 30/60 DIAS; A VISTA has none. GEN_ID with a step of 0 reads a generator without moving
    // it, so 1 means that the next key is 2.
    const std::pair<const char*, const char*> rows[] = {
        {"SELECT e.CRT, e.ESTADO, e.CIDADE, m.NOME_MUNICIPIO, s.UF, c.NOME_RAZAO, c.COD_IBGE FROM EMPRESA e "
         "JOIN MUNICIPIOS m ON m.COD_IBGE = e.EMPRESA_CONT_COD_IBGE JOIN ESTADOS s ON s.COD_ESTADO = "
         "e.EMPRESA_CONT_COD_ESTADO "
         "JOIN CLIENTES c ON c.COD_CLIENTE = e.EMPRESA_COD_CONSUMIDOR",
         "1 - SIMPLES NACIONAL | SP | SÃO PAULO | SÃO PAULO | SP | CONSUMIDOR | 3550308"},
        {"SELECT g.GRUPO, s.SUBGRUPO_DESCRICAO, d.DEPARTAMENTO FROM GRUPO g JOIN CAD_SUBGRUPO s ON s.CODIGO_GRUPO = "
         "g.CODIGO_GRUPO "
         "CROSS JOIN DEPARTAMENTOS d",
         "GERAL | GERAL | GERAL"},
        {"SELECT COD_SETOR, SETOR FROM SETORES WHERE COD_SETOR >= 0", "0 | GERAL"},
        {"SELECT LIST(FORMAPGTO_DESCRICAO || ':' || FORMAPGTO_PARCELAS, ' ') FROM "
         "(SELECT * FROM CAD_FORMAPGTO ORDER BY FORMAPGTO_CODIGO)",
         "A VISTA:0 30 DIAS:1 30/60 DIAS:2"},
        {"SELECT LIST(FORMAPGTO_DIAS, ' ') FROM (SELECT * FROM CAD_FORMAPGTOITEM ORDER BY FORMAPGTO_CODIGO, "
         "FORMAPGTO_PARCELA)",
         "30 30 60"},
        {"SELECT COUNT(*) FROM CAD_ECF", "1"},
        // New rows take the keys after the demo's.
        {"SELECT GEN_ID(GEN_CLIENTES_ID, 0), GEN_ID(GEN_GRUPO_ID, 0) FROM RDB$DATABASE", "1 | 1"},
    };
    for (const auto& [sql, want] : rows) EXPECT_EQ(db.Rows(sql), QStringList{want}) << sql;

    // ADM holds every right; both passwords are kept only as hashes.
    TQuery adm(&db.db);
    adm.SQL.SetText("SELECT * FROM USUARIOS WHERE LOGIN = 'ADM'");
    adm.Open();
    ASSERT_FALSE(adm.Eof());
    for (const QString& right : cadUsuariosRules::RightColumns()) {
        TField* f = adm.FindField(right);
        // A right with no column in USUARIOS is passed over; those the table has must be "S".
        if (!f) continue;
        EXPECT_EQ(f->AsString(), "S") << right.toStdString();
    }
    const QString senha = adm.FieldByName("SENHA")->AsString(), teclado = adm.FieldByName("SENHA_TECLADO")->AsString();
    EXPECT_TRUE(dbsecurity::VerifyPassword("Mixed-Case-9", senha));
    EXPECT_TRUE(dbsecurity::VerifyKeypadPassword("482916", teclado));
    // One digit off must be refused, or the check above would prove little.
    EXPECT_FALSE(dbsecurity::VerifyKeypadPassword("482917", teclado));
    EXPECT_FALSE(senha.contains("Mixed") || teclado.contains("482916"));
}

TEST(DemoDatabase, AKeypadPasswordThatIsNotDigitsMakesNoDatabase)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/demo.fdb";
    // Empty, with letters, and nine digits: the length counts as well as the characters.
    for (const char* keypad : {"", "12ab", "123456789"}) {
        // The ADM password is one that create accepts in the first test, so the refusal can only
        // come from the keypad password.
        auto run = RunTool({"create", "--demo", path}, "Senha-ADM-1", {{"MIRAV_KEYPAD_PASSWORD", keypad}});
        EXPECT_NE(run.code, 0) << keypad;
        EXPECT_TRUE(run.out.contains("MIRAV_KEYPAD_PASSWORD")) << run.out.toStdString();
        // The three rounds share one path, so each must leave no file behind for the next.
        EXPECT_FALSE(QFileInfo::exists(path)) << keypad;
    }
}

} // namespace
