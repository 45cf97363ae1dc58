// The neighbourhoods exported to the web-ordering database of the loopback MariaDB server of
// scripts/mariadbserver (CTest starts it and names its folder in MIRAV_TEST_MARIADB).

#include "PosFixture.h"
#include "core/Funcoes/IniFiscal.h"
#include "platform/data/MySql.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/ComCtrls.h"
#include "pos/cadBairroU.h"
#include "pos/cadBairroWebU.h"

#include <QFile>
#include <QProcess>

namespace {

QString ServerFile(const QString& name) { return qEnvironmentVariable("MIRAV_TEST_MARIADB") + "/" + name; }

// The text is trimmed so that a line end in the file does not become part of a port, path or
// password. A file that cannot be opened gives an empty text, which surfaces later as a failed
// connection.
QString ServerText(const QString& name)
{
    QFile f(ServerFile(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// The administrator's statement on the web database, through the server's socket.
void Admin(const QString& sql)
{
    // The command-line client is used instead of the program's own connection, so triggers and
    // starting rows do not depend on the code under test. The assertions end this helper alone;
    // the test goes on after a failure.
    QProcess p;
    p.start("mariadb", {"--no-defaults", "--socket=" + ServerText("socket"), "-u", "root", "pedidos", "-e", sql});
    ASSERT_TRUE(p.waitForFinished(20000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// The fixture prepares both ends of the export: three local neighbourhoods and one old remote row
// that the export should replace. Remote and Local format their rows alike, so a test compares the
// two lists directly.
class WebExportTest : public PosTest {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("MIRAV_TEST_MARIADB")) GTEST_SKIP() << "sem o servidor MariaDB de teste";
        PosTest::SetUp();
        // The trigger is dropped here as well as in TearDown, since a run that was cut short may
        // have left it on the server, which outlives the test.
        Admin("DROP TRIGGER IF EXISTS falha_teste; DELETE FROM cad_bairro; INSERT INTO cad_bairro VALUES (900, "
              "'ANTIGO', 1.5)");
        Settings(ServerFile("ca.pem"));
        cadBairroRules::SaveWebSettings(*st.db->Database(), "127.0.0.1", "pedidos", ServerText("pedidos.password"));
        // An inactive row and a fee of zero are included so that an export leaving out either of
        // them would be noticed.
        for (auto [name, status, fee] :
             {std::tuple{"CENTRO", "ATIVO", 5.0}, {"AREAL", "INATIVO", 8.5}, {"BOA VISTA", "ATIVO", 0.0}})
            st.Exec("INSERT INTO CAD_BAIRRO (BAIRRO_NOME, BAIRRO_STATUS, BAIRRO_VLTAXA) VALUES (?, ?, ?)",
                    {name, status, fee});
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp skipped the test, and without the server the statement
        // would fail.
        if (!qEnvironmentVariableIsEmpty("MIRAV_TEST_MARIADB")) Admin("DROP TRIGGER IF EXISTS falha_teste");
        PosTest::TearDown();
    }
    static void Settings(const QString& ca)
    {
        rtl::TIniFile ini(FuncoesU::InstallationSettingsFileName());
        ini.WriteString("BairrosWeb", "Database", "pedidos");
        ini.WriteString("BairrosWeb", "Port", ServerText("port"));
        ini.WriteString("BairrosWeb", "CA", ca);
    }
    // Reads through a connection of its own, so it shows what the export left on the server and
    // not what the form's connection holds.
    static QStringList Remote()
    {
        TZConnection c;
        c.HostName = "127.0.0.1";
        c.Port = ServerText("port").toInt();
        c.Database = "pedidos";
        c.User = "pedidos";
        c.Password = ServerText("pedidos.password");
        c.CaFile = ServerFile("ca.pem");
        c.Connect();
        TZQuery q(&c);
        q.SQL << "select bairro_id, bairro_nome, bairro_taxa from cad_bairro order by bairro_id";
        q.Open();
        QStringList rows;
        for (q.First(); !q.Eof(); q.Next())
            rows << QString("%1 %2 %3")
                        .arg(q.AsInteger("bairro_id"))
                        .arg(q.AsString("bairro_nome"))
                        .arg(q.AsFloat("bairro_taxa"));
        return rows;
    }
    // The code is part of each row, so equality with Remote also requires the export to carry the
    // local codes over.
    QStringList Local()
    {
        TQuery q(st.db->Database());
        q.SQL.Add("SELECT BAIRRO_CODIGO, BAIRRO_NOME, BAIRRO_VLTAXA FROM CAD_BAIRRO ORDER BY BAIRRO_CODIGO");
        q.Open();
        QStringList rows;
        for (q.First(); !q.Eof(); q.Next())
            rows << QString("%1 %2 %3")
                        .arg(q.FieldByName("BAIRRO_CODIGO")->AsInteger())
                        .arg(q.FieldByName("BAIRRO_NOME")->AsString())
                        .arg(q.FieldByName("BAIRRO_VLTAXA")->AsFloat());
        return rows;
    }
};

TEST_F(WebExportTest, TheRemoteListBecomesTheLocalOneInactiveRowsIncluded)
{
    TcadBairroF f(nullptr, st.db->Database());
    vcltest::ShowForm(&f);
    ASSERT_TRUE(f.FlatButton1->Enabled());
    vcltest::ExpectDialog("3 bairros exportados com sucesso!");
    vcltest::Press(f.FlatButton1);
    // Equality covers the removal too: the old row 900 must be gone.
    EXPECT_EQ(Remote(), Local());
    EXPECT_FALSE(f.ProgressBar1->Visible());
    EXPECT_EQ(f.ProgressBar1->Max(), 3);
    // A neighbourhood deleted here leaves the web list at the next export.
    st.Exec("DELETE FROM CAD_BAIRRO WHERE BAIRRO_NOME = 'AREAL'");
    vcltest::ExpectDialog("2 bairros exportados com sucesso!");
    vcltest::Press(f.FlatButton1);
    EXPECT_EQ(Remote(), Local());
}

TEST_F(WebExportTest, AFailureHalfWayLeavesThePreviousRemoteList)
{
    // The second row inserted (by name: BOA VISTA after AREAL) is refused by the web database.
    Admin("CREATE TRIGGER falha_teste BEFORE INSERT ON cad_bairro FOR EACH ROW "
          "SET NEW.bairro_id = IF(NEW.bairro_nome = 'BOA VISTA', NULL, NEW.bairro_id)");
    TcadBairroF f(nullptr, st.db->Database());
    vcltest::ShowForm(&f);
    // Called directly instead of through the button, so that the exception reaches the test.
    EXPECT_THROW(cadBairroRules::ExportNeighbourhoods(*st.db->Database(), *f.ZConnection1), std::exception);
    EXPECT_EQ(Remote(), QStringList{"900 ANTIGO 1.5"});
}

TEST_F(WebExportTest, ConnectionTestChecksTheServerCertificate)
{
    struct Case {
        const char* ca;
        const char* message;
    } cases[] = {{"ca.pem", "Conectado com sucesso!"}, {"outra-ca.pem", "Falha na conexão!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ca);
        // Written before the form is built, so each case gets its own certificate authority.
        // Everything else stays the same, hence the second failure is due to the certificate
        // alone.
        Settings(ServerFile(c.ca));
        TcadBairroWebF w(nullptr, st.db->Database());
        vcltest::ShowForm(&w);
        // A password is stored, yet the box stays empty.
        EXPECT_TRUE(w.FlatEdit2->Text().isEmpty());
        vcltest::ExpectDialog(c.message);
        vcltest::PressKey(&w, VK_F3);
    }
    // A wrong password typed in the box is tried instead of the stored one, and never shown.
    Settings(ServerFile("ca.pem"));
    TcadBairroWebF w(nullptr, st.db->Database());
    vcltest::ShowForm(&w);
    w.FlatEdit2->SetText("errada-123");
    // The stored password still works, so a failure here shows that the typed one was used.
    vcltest::ExpectDialog("Falha na conexão!");
    vcltest::Press(w.suiButton2);
    for (const QString& text : vcltest::ShownTexts()) {
        EXPECT_FALSE(text.contains("errada-123"));
        EXPECT_FALSE(text.contains(ServerText("pedidos.password")));
    }
}

} // namespace
