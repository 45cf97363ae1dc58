// The online customers against the private MariaDB server of scripts/mariadbserver (CTest starts
// it and names its folder in MIRAV_TEST_MARIADB): the import of the directory's new sign-ups, the
// search and the look-up log of the copies.

#include "core/Funcoes/IniFiscal.h"
#include "core/principalU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/data/MySql.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "services/office/cadClientesOnlineRules.h"
#include "services/office/cadClientesOnlineU.h"
#include "tests/support/PrivateMariaDb.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace R = cadClientesOnlineRules;

// gtest finds PrintTo through the namespace of its argument, so it has to stand beside QString in
// the global one and not in the unnamed namespace below.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Changes the server's side through the test helper, apart from the TZConnection that the form and
// the import are given.
QVariant Directory(const QString& sql, const QVariantList& params = {}, bool rows = false)
{
    return privatemariadb::Sql("clientesonline", "clientesonline", sql, params, rows);
}

class ClientesOnline : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp at once and gtest then leaves out the test body, so no
        // test reaches db() while t_ is still null.
        if (qEnvironmentVariableIsEmpty("MIRAV_TEST_MARIADB")) GTEST_SKIP() << "sem o servidor MariaDB de teste";
        t_ = TestDatabase::Create();
        // The server keeps its tables between tests, unlike the local database created above, so
        // each test starts by building an empty one.
        Directory("DROP TABLE IF EXISTS clientes");
        QString palavras;
        // Adds the columns palavra1 to palavra10 to the statement below.
        for (int i = 1; i <= 10; ++i) palavras += QString(", palavra%1 VARCHAR(50)").arg(i);
        Directory("CREATE TABLE clientes (codigo INT PRIMARY KEY, nome VARCHAR(255), segmento VARCHAR(255), email "
                  "VARCHAR(255), razao VARCHAR(255), fantasia VARCHAR(255), ins_estadual VARCHAR(255), cnpj "
                  "VARCHAR(255), endereco VARCHAR(400), cep VARCHAR(255), bairro VARCHAR(255), cidade VARCHAR(255), "
                  "foto VARCHAR(255), atividade VARCHAR(255), assunto VARCHAR(255), site VARCHAR(255), estado "
                  "VARCHAR(100), tel1 VARCHAR(100), tel2 VARCHAR(100), tel3 VARCHAR(100), cel VARCHAR(100), fax "
                  "VARCHAR(100), google BLOB, observacao BLOB, data DATE, tipo VARCHAR(10), pagante VARCHAR(1), "
                  "foto_destaque VARCHAR(1)" +
                  palavras + ", migrou VARCHAR(1)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4");
    }
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& params = {}) { return db().ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return db().QueryValue(sql, params); }
    // Adds one row to the directory with a fixed date and first keyword. Without migrou the mark
    // is bound as a typed null, which is the state of a sign-up not yet imported.
    static void SignUp(int codigo, const QString& nome, const QString& razao, const QString& tel1 = QString(),
                       const QString& tel2 = QString(), const QVariant& migrou = QVariant())
    {
        Directory(
            "INSERT INTO clientes (codigo, nome, razao, tel1, tel2, cel, data, palavra1, migrou) VALUES (:p0, "
            ":p1, :p2, :p3, :p4, '', '2024-05-02', 'pão', :p5)",
            {codigo, nome, razao, tel1, tel2, migrou.isValid() ? migrou : QVariant(QMetaType(QMetaType::QString))});
    }
    // Gives each code followed by its mark, with a dash for null, as in "1S 5-". It reads over a
    // connection of its own, so it sees just the marks the import has committed.
    static QString Migrated()
    {
        TZConnection c;
        privatemariadb::Connect(c, "clientesonline", "clientesonline");
        TZQuery q(&c);
        q.SQL << "SELECT codigo, COALESCE(migrou, '-') AS m FROM clientes ORDER BY codigo";
        q.Open();
        QStringList rows;
        for (; !q.Eof(); q.Next()) rows << q.AsString("codigo") + q.AsString("m");
        return rows.join(" ");
    }
    // Fills in the settings without opening the connection, so a test can still change one, such
    // as the password, before the first use.
    void Connect(TZConnection& c)
    {
        c.HostName = "127.0.0.1";
        c.Port = privatemariadb::Text("port").toInt();
        c.Database = "clientesonline";
        c.User = "clientesonline";
        c.Password = privatemariadb::Text("clientesonline.password");
        c.CaFile = privatemariadb::File("ca.pem");
        // The table is utf8mb4, so the server converts texts to this narrower set. MySQL's latin1
        // includes the euro sign but not the check mark, which arrives as a question mark.
        c.CharSet = "latin1";
    }
    // Joins the local copies in code order as "code:columns". The columns are spliced into the
    // SQL, and a null among them makes the whole row null, which LIST drops; callers wrap such
    // columns in COALESCE.
    QString Local(const char* columns)
    {
        return Value(QString("SELECT LIST(R, ' / ') FROM (SELECT CLIONLINE_CODIGO || ':' || %1 AS R FROM "
                             "CAD_CLIONLINE ORDER BY CLIONLINE_CODIGO)")
                         .arg(columns))
            .toString();
    }
    // Lists the legal names in the grid's order and puts the dataset back on the first row, so the
    // form shows that entry afterwards.
    static QString Listed(TcadClientesOnlineF& f)
    {
        QStringList rows;
        for (f.qryClientes->First(); !f.qryClientes->Eof(); f.qryClientes->Next())
            rows << f.qryClientes->FieldByName("CLIONLINE_RAZAO")->AsString();
        f.qryClientes->First();
        return rows.join(" / ");
    }
    std::unique_ptr<TestDatabase> t_;
};

} // namespace

TEST(ClientesOnlineRules, StoredTextsAndThePeriod)
{
    // Trimmed, put in capitals with the accents kept, and cut to the given length: 200 letters
    // become 150.
    EXPECT_EQ(R::Stored("  padaria são josé ", 150), QString("PADARIA SÃO JOSÉ"));
    EXPECT_EQ(R::Stored(QString(200, 'a'), 150), QString(150, 'A'));
    EXPECT_EQ(R::DoneMessage(4), "4 Clientes Atualizados!");
    // Two empty date masks mean no period at all, which is not an error.
    EXPECT_FALSE(R::ReadPeriod("  /  /    ", "  /  /    ").Set);
    const R::TPeriod p = R::ReadPeriod("01/05/2024", "03/05/2024");
    EXPECT_TRUE(p.Set);
    EXPECT_EQ(p.To, QDate(2024, 5, 3));
    // One date without the other is refused, and so is a day that does not exist, here 31
    // February.
    for (const auto& [from, to] : {std::pair{"01/05/2024", "  /  /    "}, std::pair{"  /  /    ", "03/05/2024"},
                                   std::pair{"31/02/2024", "03/05/2024"}}) {
        EXPECT_THROW(R::ReadPeriod(from, to), rtl::Exception) << from << " " << to;
    }
}

// The main path with its edge cases: a blank legal name, a nameless row (marked, not copied),
// texts with quotes, outside the code page and too long, a local save that fails (unmarked), a
// row that arrives during the import (unmarked), and the next import that updates what is there.
TEST_F(ClientesOnline, TheImportCopiesTheNewSignUpsAndMarksWhatItHandled)
{
    // The legal name is just blanks, so the copy takes the name instead. The search digits of both
    // phones are run together: 11333344 and 445555 give 11333344445555.
    SignUp(1, "padaria são josé", "  ", "(11) 3333-44", "44-5555");
    SignUp(2, "", "SEM NOME LTDA");
    SignUp(3, "o'brien \"bar\"; drop table clientes; --", "café € ltda ✓");
    // Longer than the local column takes; the copy is expected to hold the first 255 characters.
    Directory("UPDATE clientes SET endereco = REPEAT('r', 300) WHERE codigo = 3");
    SignUp(4, "já copiado", "JA COPIADO", "", "", "S");
    SignUp(5, "falha local", "FALHA LOCAL");
    Exec("CREATE EXCEPTION E_FALHA_TESTE 'falha forçada do cadastro'");
    // Makes the local save of row 5 fail inside the database while the server's side goes on
    // working, so the import must deal with one bad row among good ones.
    Exec("CREATE TRIGGER TESTE_FALHA_CLIONLINE FOR CAD_CLIONLINE BEFORE INSERT OR UPDATE AS BEGIN IF "
         "(NEW.CLIONLINE_NOME = 'FALHA LOCAL') THEN EXCEPTION E_FALHA_TESTE; END");

    TZConnection remote;
    Connect(remote);
    TcadClientesOnlineF f(nullptr, &db(), &remote);
    vcltest::ShowForm(&f);
    bool late = false;
    // The progress callback serves to slip in row 10 once the first row is done. The late flag
    // keeps it from being inserted twice, which the primary key would reject.
    R::TImportResult r = R::Import(db(), remote, [&](int done, int) {
        if (done == 1 && !late) {
            late = true;
            SignUp(10, "chegou depois", "");
        }
    });
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    // Rows 1, 2, 3 and 5 were unmarked at the start. Row 4 already had its mark, and row 10 came
    // after the reading.
    EXPECT_EQ(r.Read, 4);
    EXPECT_EQ(r.Failed, 1);
    // Only rows 1 and 3 have a local copy: 2 has no name, 4 was marked beforehand and 5 failed.
    // The quotes and the SQL in row 3 arrive as plain text.
    EXPECT_EQ(Local("CLIONLINE_RAZAO || '|' || CLIONLINE_NOME || '|' || COALESCE(CLIONLINE_BUSCATELEFONE, '') || "
                    "'|' || CLIONLINE_CONSULTAS || '|' || CLIONLINE_PALAVRA01 || '|' || CHAR_LENGTH(COALESCE("
                    "CLIONLINE_ENDERECO, ''))"),
              QString("1:PADARIA SÃO JOSÉ|PADARIA SÃO JOSÉ|11333344445555|0|PÃO|0 / 3:CAFÉ € LTDA ?|O'BRIEN \"BAR\"; "
                      "DROP TABLE CLIENTES; --||0|PÃO|255"));
    EXPECT_EQ(Migrated(), "1S 2S 3S 4S 5- 10-");

    // The next import: the failed row and the late one come; a row sent again is updated and keeps
    // its look-ups.
    Exec("DROP TRIGGER TESTE_FALHA_CLIONLINE");
    // A count the import would not write by itself, so finding 7 afterwards shows that the
    // existing copy was updated and not replaced.
    Exec("UPDATE CAD_CLIONLINE SET CLIONLINE_CONSULTAS = 7 WHERE CLIONLINE_CODIGO = 1");
    Directory("UPDATE clientes SET migrou = NULL, nome = 'padaria são josé ii' WHERE codigo = 1");
    // The expected dialog is announced before the press that brings it up. The three are row 1
    // sent again, the failed row 5 and the late row 10.
    vcltest::ExpectDialog("3 Clientes Atualizados!");
    vcltest::Press(f.btnImportar);
    EXPECT_EQ(Local("CLIONLINE_NOME || '|' || CLIONLINE_RAZAO || '|' || CLIONLINE_CONSULTAS"),
              QString("1:PADARIA SÃO JOSÉ II|PADARIA SÃO JOSÉ II|7 / 3:O'BRIEN \"BAR\"; DROP TABLE CLIENTES; --|CAFÉ "
                      "€ LTDA ?|0 / 5:FALHA LOCAL|FALHA LOCAL|0 / 10:CHEGOU DEPOIS|CHEGOU DEPOIS|0"));
    EXPECT_EQ(Migrated(), "1S 2S 3S 4S 5S 10S");
    EXPECT_TRUE(f.btnImportar->Enabled());
    EXPECT_EQ(f.btnImportar->Caption(), "Importar clientes online");
    EXPECT_FALSE(f.ProgressBar1->isVisible());
    // The grid is reloaded after the import and ordered by legal name, not by code.
    EXPECT_EQ(Listed(f), QString("CAFÉ € LTDA ? / CHEGOU DEPOIS / FALHA LOCAL / PADARIA SÃO JOSÉ II"));
}

TEST_F(ClientesOnline, TheServerStoppedGivesItsCauseAndMarksNothing)
{
    SignUp(1, "padaria", "PADARIA");
    TZConnection remote;
    Connect(remote);
    // Set after Connect and before the first use, so the import fails while connecting, before it
    // has read a row.
    remote.Password = "senha-errada";
    TcadClientesOnlineF f(nullptr, &db(), &remote);
    vcltest::ShowForm(&f);
    vcltest::ExpectDialog("Não foi possível conectar ao banco remoto");
    vcltest::Press(f.btnImportar);
    // The driver's cause may be shown, but the password must not appear in it.
    EXPECT_FALSE(vcltest::ShownTexts().join(" ").contains("senha-errada"));
    EXPECT_EQ(Migrated(), "1-");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_CLIONLINE").toInt(), 0);
    // Waiting until the screen is opened again.
    EXPECT_FALSE(f.btnImportar->Enabled());
    EXPECT_EQ(f.btnImportar->Caption(), "AGUARDE...");
}

TEST_F(ClientesOnline, TheSearchFindsNamesFoldedAndDigitsAcrossThePhones)
{
    SignUp(1, "padaria são josé", "", "(11) 3333-44", "44-5555");
    SignUp(2, "oficina silva", "SILVA & FILHOS", "(21) 2222-1111");
    SignUp(3, "mercado", "MERCADO CENTRAL", "4455");
    // This is day zero of the date-time type. SignUp writes a fixed date, so it is changed here
    // afterwards.
    Directory("UPDATE clientes SET data = '1899-12-30' WHERE codigo = 3");
    TZConnection remote;
    Connect(remote);
    ASSERT_TRUE(R::Import(db(), remote).Ok);
    TcadClientesOnlineF f(nullptr, &db(), &remote);
    vcltest::ShowForm(&f);
    // The zero date shows nothing; the list follows the window's width.
    ASSERT_EQ(f.edtRazao->Text(), "MERCADO CENTRAL");
    EXPECT_EQ(f.edtData->Text(), "");
    f.resize(1000, 700);
    // The grid leaves 48 of the window's 1000 pixels free, and its first column takes what remains
    // for it.
    EXPECT_EQ(f.gridClientes->Width(), 952);
    EXPECT_EQ(f.gridClientes->Columns(0)->Width(), 596);
    // The search looks at the name as well as the legal name, since OFICINA appears only in the
    // name of SILVA & FILHOS. Accents do not matter, and 4455 is found both as a whole phone and
    // inside the joined digits.
    const struct {
        const char* typed;
        const char* listed;
    } cases[] = {
        {"", "MERCADO CENTRAL / PADARIA SÃO JOSÉ / SILVA & FILHOS"},
        {"SAO JOSE", "PADARIA SÃO JOSÉ"},
        {"OFICINA", "SILVA & FILHOS"},
        {"444455", "PADARIA SÃO JOSÉ"}, // the end of tel1 and the start of tel2
        {"4455", "MERCADO CENTRAL / PADARIA SÃO JOSÉ"},
        {"ZZZ", ""},
    };
    for (const auto& c : cases) {
        // Typing only starts the timer; the search runs when it fires. Firing it by hand saves the
        // wait.
        f.edtBusca->SetText(c.typed);
        EXPECT_TRUE(f.Timer1->Enabled()) << c.typed;
        f.Timer1->Fire();
        EXPECT_EQ(Listed(f), QString::fromUtf8(c.listed)) << c.typed;
    }
}

TEST_F(ClientesOnline, LookUpsAreRecordedFromEitherGridAndReadByPeriod)
{
    SignUp(1, "padaria", "PADARIA");
    SignUp(2, "mercado", "MERCADO");
    TZConnection remote;
    Connect(remote);
    ASSERT_TRUE(R::Import(db(), remote).Ok);
    Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (71, 'BALCAO', 'ATIVO')");
    TcadClientesOnlineF f(nullptr, &db(), &remote);
    f.UserCode = 71;
    f.UserLogin = "BALCAO";
    vcltest::ShowForm(&f);
    ASSERT_EQ(f.edtRazao->Text(), "MERCADO");
    // Return records a look-up of the current entry from either grid, so these two presses give
    // two records for MERCADO.
    vcltest::PressKey(f.gridClientes, VK_RETURN);
    vcltest::PressKey(f.gridConsultas, VK_RETURN);
    EXPECT_EQ(f.edtRazao->Text(), "MERCADO");
    EXPECT_EQ(f.edtConsultas->Text(), "2");
    // The entry's own counter and the number of log rows shown are separate figures and have to
    // agree.
    EXPECT_EQ(f.lblConsultas->Caption(), "2");
    EXPECT_EQ(Value("SELECT LIST(DISTINCT USUARIOS_CODIGO || ' ' || USUARIOS_LOGIN) FROM CAD_CONSULTAS").toString(),
              "71 BALCAO");
    vcltest::PressKey(f.gridConsultas, VK_ESCAPE);
    EXPECT_TRUE(f.edtBusca->hasFocus());

    // The other entry's log by period: to the day after the second date, exclusive.
    f.qryClientes->Locate("CLIONLINE_CODIGO", 1);
    // Two times on each side of the period's edges. From 01/05 to 03/05 only midnight of the 1st
    // and 23:59 of the 3rd belong, hence the count of 2.
    for (const char* when : {"2024-04-30 23:59", "2024-05-01 00:00", "2024-05-03 23:59", "2024-05-04 00:00"})
        Exec("INSERT INTO CAD_CONSULTAS (CONSULTAS_CODIGO, CLIONLINE_CODIGO, CONSULTAS_DATA, USUARIOS_LOGIN) "
             "VALUES (gen_id(GEN_CONSULTAS_ID, 1), 1, ?, 'ANA')",
             {QDateTime::fromString(when, "yyyy-MM-dd HH:mm")});
    f.edtDe->SetText("01/05/2024");
    f.edtAte->SetText("03/05/2024");
    vcltest::Press(f.btnOK);
    EXPECT_EQ(f.lblConsultas->Caption(), "2");
    EXPECT_EQ(f.qryConsultas->FieldByName("CONSULTAS_DATA")->DisplayText(), "03/05/24 23:59");
    vcltest::SavePng(&f, "clientes-online");
    // One date only: reported, the log left as it was.
    f.edtAte->SetText("");
    vcltest::ExpectDialog("não é uma data válida");
    vcltest::Press(f.btnOK);
    EXPECT_EQ(f.lblConsultas->Caption(), "2");
    vcltest::Press(f.btnLimpar);
    // Clearing the period brings back all four rows inserted for this entry.
    EXPECT_EQ(f.lblConsultas->Caption(), "4");
}

// Two stations recording a look-up of one entry at once: two keys, the counter raised by two.
TEST_F(ClientesOnline, TwoStationsRecordingAtOnceBothCount)
{
    SignUp(1, "padaria", "PADARIA");
    TZConnection remote;
    Connect(remote);
    ASSERT_TRUE(R::Import(db(), remote).Ok);
    // A second connection with its own transactions stands in for the other station. The lock
    // timeout bounds how long it waits for a row the first one holds.
    TDatabase other;
    other.Params = t_->Params();
    other.Params << "LOCK TIMEOUT=5";
    other.Open();
    const QDateTime when(QDate(2024, 5, 2), QTime(10, 0));
    int a = 0, b = 0;
    // Each thread waits here until the other has arrived, so the two calls start as close together
    // as possible.
    std::latch start(2);
    std::thread t([&] {
        start.arrive_and_wait();
        b = R::RecordLookUp(other, 1, 2, "CAIXA2", when);
    });
    start.arrive_and_wait();
    a = R::RecordLookUp(db(), 1, 1, "CAIXA1", when);
    // b is written by the thread, so it may be read only after the join.
    t.join();
    EXPECT_NE(a, b);
    // Had both stations read the counter at 0 and written back 1, one look-up would be lost and
    // this would be 1.
    EXPECT_EQ(Value("SELECT CLIONLINE_CONSULTAS FROM CAD_CLIONLINE WHERE CLIONLINE_CODIGO = 1").toInt(), 2);
    EXPECT_EQ(Value("SELECT COUNT(DISTINCT CONSULTAS_CODIGO) FROM CAD_CONSULTAS").toInt(), 2);
}

// The screen opens after the login while the installation's settings name the directory's host.
TEST(ClientesOnlineRegistry, TheScreenIsThereWhileTheSettingsNameAHost)
{
    // An empty temporary folder serves as the installation, so the first registration finds no
    // settings at all.
    QTemporaryDir home;
    const QByteArray old = qgetenv("MIRAV_HOME");
    qputenv("MIRAV_HOME", home.path().toUtf8());
    PrincipalScreens::Reset();
    cadClientesOnlineU::RegisterScreens();
    EXPECT_FALSE(PrincipalScreens::Available("TcadClientesOnlineF"));
    // The file name is asked for after MIRAV_HOME has been changed, so the settings are written in
    // the temporary folder and not in a real installation.
    QFile ini(FuncoesU::InstallationSettingsFileName());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[ClientesOnline]\r\nHost=diretorio.exemplo.test\r\nDatabase=clientes\r\n");
    ini.close();
    // The settings are looked at when registering, so the screen appears only after a second call.
    cadClientesOnlineU::RegisterScreens();
    EXPECT_TRUE(PrincipalScreens::Available("TcadClientesOnlineF"));
    // The registry is shared by the whole process and would otherwise carry this screen into later
    // tests.
    PrincipalScreens::Reset();
    qputenv("MIRAV_HOME", old);
}
