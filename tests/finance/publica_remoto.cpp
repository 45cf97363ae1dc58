// Boleto publishing against the loopback MariaDB server of scripts/mariadbserver (CTest starts it
// and names its folder in MIRAV_TEST_MARIADB; the publishing database of db/remote/boletos.sql)
// and a local FTP server: the console's "Enviar (Atualizar)", "Remover" and boleto undo with
// scripted dialogs.

#include "FinanceStation.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/Funcoes/IniFiscal.h"
#include "core/principalU.h"
#include "finance/receivables/BoletoPublica.h"
#include "finance/receivables/BoletoPublicaSite.h"
#include "finance/receivables/cadBoletoPublicaU.h"
#include "finance/receivables/cadBoletoU.h"
#include "finance/receivables/cadConsultaReceberRules.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "platform/data/MySql.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Registry.h"
#include "tests/support/MiniFtp.h"
#include "tests/support/PrivateMariaDb.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace publica_remoto {

namespace B = BoletoPublica;

using privatemariadb::File;
using privatemariadb::Text;

// Each call opens the machine key anew and writes one string under it. A failed ASSERT returns
// only from this function, so SetUp would go on without the setting.
void Setting(const QString& name, const QString& value)
{
    win::TRegistry registry;
    registry.RootKey = win::HKEY_LOCAL_MACHINE;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("Software\\Mirav"), true));
    ASSERT_TRUE(registry.WriteString(name, value));
}

// The web site's own account: its customers and what the installations published.
QVariant Site(const QString& sql, const QVariantList& params = {}, bool rows = true)
{
    // Passing false for rows marks a statement that gives no result set, as the DELETE and INSERT
    // calls in SetUp do; the SELECT calls keep the default and read back one value.
    return privatemariadb::Sql("boletos", "site", sql, params, rows);
}

// A test crosses three stores: the local finance database in st, the remote boletos and clientes
// tables, and the folder the FTP server writes to. SetUp prepares all three, Listar opens a
// console with the chosen titles selected, and Clicar runs a menu entry against scripted dialogs.
// Publicados, Remoto, Marcas and Enviados then read each side back, so an action that reached one
// store and not another shows up.
class PublicaRemoto : public vcltest::TScreenTest {
protected:
    TFinanceStation st;
    QTemporaryDir ftpRaiz, pdfs;
    std::unique_ptr<MiniFtp> ftp;
    std::unique_ptr<TcadConsultaReceberF> console;
    QStringList mostradas; // what the FTP routines showed

    void SetUp() override
    {
        // The skip returns before anything is built, yet gtest still calls TearDown, which
        // therefore has to work with a null console.
        if (qEnvironmentVariableIsEmpty("MIRAV_TEST_MARIADB")) GTEST_SKIP() << "sem o servidor MariaDB de teste";
        dadosF = st.dados.get();
        st.AddUser(5, "ANA", "SEGREDO");
        dadosF->OpenUsuarios("ANA");
        dadosF->UserCode = 5;
        cadBoletoU::RegisterScreen();
        Setting("FtpAllowPlainTextLogin", "1");
        // The setting is in mixed case and FANTASIA in capitals. The publishing entry is expected
        // to show all the same, so the company has to match without regard to case.
        Setting("BoletoAdmEmpresa", "Loja Centro");
        st.Exec("UPDATE EMPRESA SET FANTASIA = 'LOJA CENTRO'");
        // The handler holds this, so TearDown has to replace it before the fixture is destroyed.
        FuncoesU::SetMessageHandler([this](const QString& m) { mostradas << m; });

        ASSERT_TRUE(QDir(ftpRaiz.path()).mkpath("public_html/boletos"));
        ftp = std::make_unique<MiniFtp>(ftpRaiz.path(), "ftp-segredo", 20);
        ASSERT_TRUE(ftp->Ok());
        // Writes the port of the running FTP server, so it must come after ftp is built.
        Settings("ftp-segredo");

        // The remote tables are shared by the tests, so rows of an earlier one are cleared first;
        // boletos go before clientes, whose clientes_id they carry.
        Site("DELETE FROM boletos", {}, false);
        Site("DELETE FROM clientes", {}, false);
        Site("INSERT INTO clientes (instalacoes_id, clientes_cnpj, clientes_razao) VALUES (1, '529.982.247-25', 'MARIA "
             "SILVA')",
             {}, false);
        // JOSE's number is the same text on both sides but fails the CPF check digits, so title 3
        // exercises the lookup of a customer whose document is not valid.
        Site(
            "INSERT INTO clientes (instalacoes_id, clientes_cnpj, clientes_razao) VALUES (1, '123.456.789-00', 'JOSE')",
            {}, false);
        // The same document at another installation is not this one's customer.
        Site("INSERT INTO clientes (instalacoes_id, clientes_cnpj, clientes_razao) VALUES (2, '11.222.333/0001-81', "
             "'ANA')",
             {}, false);

        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, CLI_STATUS) VALUES (1, 'MARIA SILVA', "
                "'529.982.247-25', 'ATIVO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, CLI_STATUS) VALUES (2, 'JOSE', "
                "'123.456.789-00', 'ATIVO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, CLI_STATUS) VALUES (3, 'ANA', "
                "'11222333000181', 'ATIVO')");
        // 1 and 2 of MARIA, 3 of JOSE (invalid document), 4 of ANA (not on the site), 5 without its PDF.
        for (int rec : {1, 2, 3, 4, 5}) {
            // Titles 1, 2 and 5 go to customer 1 and the others to rec - 1: title 3 gives customer
            // 2, title 4 gives customer 3.
            const int cliente = rec <= 2 ? 1 : rec == 5 ? 1 : rec - 1;
            // Every path carries MARIA SILVA, whoever owns the title, so a local name carried over
            // to the site would fail the check on the published names.
            const QString pdf = pdfs.path() + QString("/MARIA SILVA - %1.pdf").arg(rec);
            if (rec != 5) {
                QFile f(pdf);
                EXPECT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("%PDF-1.4 boleto");
            }
            // BOLETO_CODIGO equals REC_CODIGO, so one number serves for a title and its boleto in
            // all the tests. Row 5 holds a path too, though no file was written there.
            st.Exec("INSERT INTO CAD_BOLETO (BOLETO_CODIGO, REC_CODIGO, COD_CONTAS_EMPRESA, BOLETO_NOSSONUMERO, "
                    "BOLETO_CAMINHO, "
                    "BOLETO_LINHADIGITAVEL) VALUES (?, ?, 1, ?, ?, ?)",
                    {rec, rec, 100 + rec, pdf, QString("2379000000%1").arg(rec)});
            // The amounts tell the titles apart: title 3 is worth 103.00 and has NF 503. The two
            // upload marks are left out, so Marcas reads "-/-" until a title is sent.
            st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
                    "DT_VENCIMENTO, NF, "
                    "BOLETO_CODIGO, COD_CONTA_BOLETO, REC_COBRANCA) VALUES (?, ?, ?, ?, ?, 'N', '2030-04-10', ?, ?, 1, "
                    "'BOL.BRADESCO')",
                    {rec, cliente, rec, 100.0 + rec, 100.0 + rec, QString::number(500 + rec), rec});
        }
    }
    void TearDown() override
    {
        // The console goes first, while the database and the FTP server it works with still exist.
        console.reset();
        FuncoesU::SetMessageHandler({});
        PrincipalScreens::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // A second call with another password overwrites the same keys, which is how a refused FTP
    // login is staged. The installation signs in to the database as instalacao_a, not with the
    // account Site uses to check the result.
    void Settings(const QString& ftpSenha)
    {
        rtl::TIniFile ini(FuncoesU::InstallationSettingsFileName());
        ini.WriteString("BoletosAdm", "Host", "127.0.0.1");
        ini.WriteString("BoletosAdm", "Port", Text("port"));
        ini.WriteString("BoletosAdm", "Database", "boletos");
        ini.WriteString("BoletosAdm", "User", "instalacao_a");
        ini.WriteString("BoletosAdm", "Pass", Text("instalacao_a.password"));
        ini.WriteString("BoletosAdm", "CA", File("ca.pem"));
        ini.WriteString("BoletoSite", "Host", "127.0.0.1");
        ini.WriteString("BoletoSite", "Port", QString::number(ftp->Port()));
        ini.WriteString("BoletoSite", "User", "loja");
        ini.WriteString("BoletoSite", "Pass", ftpSenha);
        // Corresponds to public_html on the FTP side: a file in public_html/boletos is expected
        // under this address as boletos/ and the file name.
        ini.WriteString("BoletoSite", "Endereco", "https://boletos.loja.test/");
    }
    // Builds a new console each time, so the list is read again and shows what earlier actions or
    // direct updates changed in the database.
    void Listar(const QList<int>& selecionadas)
    {
        console = std::make_unique<TcadConsultaReceberF>(nullptr);
        console->FiltrarAoAbrir = true;
        vcltest::ShowForm(console.get());
        // Settled titles must be listed as well, or title 1 could not be selected again once it
        // has been paid.
        console->cbItem[ConsultaReceberRules::Recebidas]->SetChecked(true);
        console->Filtrar();
        Selecionar(selecionadas);
    }
    // Grid rows are counted while the query runs from First, so i and the record move together.
    // Rows not asked for are deselected explicitly. The cursor ends on the first title asked for;
    // with an empty list it stays at the end, where the loop left it.
    void Selecionar(const QList<int>& selecionadas)
    {
        TQuery* q = console->qryReceber;
        int i = 0;
        for (q->First(); !q->Eof(); q->Next(), ++i)
            console->suiDBGrid1->SelectRow(i, selecionadas.contains(q->FieldByName("REC_CODIGO")->AsInteger()));
        if (!selecionadas.isEmpty()) q->Locate("REC_CODIGO", selecionadas.first());
    }
    QStringList Publicados() const
    {
        QStringList l = QDir(ftpRaiz.path() + "/public_html/boletos").entryList(QDir::Files);
        // The names are random, so both sides of a comparison of whole lists have to be sorted.
        l.sort();
        return l;
    }
    // Gives one title's remote row as text, such as "1|2030-04-10|101.00|0.00|23790000001":
    // customer joined, due date, amount, amount paid, digit line. Without a matching customer the
    // inner join finds no row. CONCAT_WS drops a null field together with its separator, so a
    // missing value shortens the text.
    QString Remoto(int rec)
    {
        return Site("SELECT CONCAT_WS('|', b.clientes_id = c.clientes_id, b.boletos_vcto, b.boletos_valor, "
                    "b.boletos_vlpago, "
                    "b.boletos_linhadigitavel) FROM boletos b JOIN clientes c ON c.clientes_id = b.clientes_id WHERE "
                    "b.receber_id = :p0 "
                    "AND b.instalacoes_id = 1",
                    {rec})
            .toString();
    }
    // Joins the sent mark and the paid mark. Without COALESCE a single null would make the whole
    // concatenation null.
    QString Marcas(int rec)
    {
        return st
            .Value(
                "SELECT COALESCE(RECEBER_UPLOAD, '-') || '/' || COALESCE(RECEBER_UPLOAD_PAGO, '-') FROM RECEBER WHERE "
                "REC_CODIGO = ?",
                {rec})
            .toString();
    }
    // Uploads are counted from the commands the server received; rfind from position 0 matches
    // only at the start of a command. The count runs on through the test, so a later step has to
    // compare it with an earlier value.
    int Enviados()
    {
        int n = 0;
        for (const std::string& c : ftp->Commands()) n += c.rfind("STOR ", 0) == 0;
        return n;
    }
    // The entry is looked up by its key with the accelerator mark, as in "Desfazer B&oleto".
    void Clicar(const char* entrada) { console->ItensMenu.value(QString::fromUtf8(entrada))->Click(); }
};

// Two of the five titles cannot be sent and neither stops the others: 4 has no customer at this
// installation and brings its own dialog, 5 has no PDF and is passed over without one.
TEST_F(PublicaRemoto, SendPublishesRefreshesAndLooksCustomersUp)
{
    Listar({1, 2, 3, 4, 5});
    console->PrepararMenu(false);
    EXPECT_TRUE(console->ItensMenu.value("Boleto p/ Administrador")->Visible());
    EXPECT_TRUE(console->ItensMenu.value("Enviar (Atualizar)")->Enabled());
    // The answers are scripted before the click, because the dialogs open while it runs.
    vcltest::ExpectDialog("Tem certeza que deseja enviar os boletos?");
    vcltest::ExpectDialog(QString::fromUtf8("Cliente não encontrado no administrador!"));
    vcltest::ExpectDialog("3 Boleto(s) Transmitido/Atualizado(s)!");
    Clicar("Enviar (Atualizar)");
    vcltest::Verify();

    // Three uploads under random names that say nothing of the customer.
    const QStringList nomes = Publicados();
    ASSERT_EQ(nomes.size(), 3);
    for (const QString& n : nomes)
        EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}\\.pdf$").match(n).hasMatch()) << n.toStdString();
    // Title 1 was seeded with 100 + 1 and is still unpaid, hence 101.00 and 0.00.
    EXPECT_EQ(Remoto(1), "1|2030-04-10|101.00|0.00|23790000001");
    EXPECT_EQ(Remoto(2), "1|2030-04-10|102.00|0.00|23790000002");
    EXPECT_EQ(Remoto(3), "1|2030-04-10|103.00|0.00|23790000003"); // JOSE by name and number
    EXPECT_EQ(Site("SELECT COUNT(*) FROM boletos WHERE receber_id IN (4, 5)").toInt(), 0);
    const QString link = Site("SELECT boletos_link FROM boletos WHERE receber_id = 1").toString();
    EXPECT_TRUE(link.startsWith("https://boletos.loja.test/boletos/")) << link.toStdString();
    // The link must end in the name of a file that is really on the server, or the customer would
    // find nothing behind it.
    EXPECT_TRUE(nomes.contains(link.section('/', -1)));
    for (int rec : {1, 2, 3}) EXPECT_EQ(Marcas(rec), QString::fromUtf8("SIM/NÃO")) << rec;
    EXPECT_EQ(Marcas(4), "-/-");
    EXPECT_EQ(Marcas(5), "-/-");

    // Settled afterwards: refreshed on the site without a new upload.
    st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'S', VL_REC_BOLETO = 101, DT_PGTO = '2030-04-09' WHERE REC_CODIGO = 1");
    // Taken before the second run, so that an equal count afterwards proves the PDF was not sent
    // again.
    const int antes = Enviados();
    Listar({1});
    vcltest::ExpectDialog("Tem certeza que deseja enviar os boletos?");
    vcltest::ExpectDialog("1 Boleto(s) Transmitido/Atualizado(s)!");
    Clicar("Enviar (Atualizar)");
    vcltest::Verify();
    EXPECT_EQ(Enviados(), antes);
    // Only the amount paid moves, from 0.00 to the 101 of VL_REC_BOLETO.
    EXPECT_EQ(Remoto(1), "1|2030-04-10|101.00|101.00|23790000001");
    EXPECT_EQ(Marcas(1), "SIM/SIM");

    // Nothing selected, or the question answered no: 0.
    Listar({});
    for (TModalResult resposta : {mrOk, mrCancel}) {
        vcltest::ExpectDialog("Tem certeza que deseja enviar os boletos?", resposta);
        vcltest::ExpectDialog("0 Boleto(s) Transmitido/Atualizado(s)!");
        Clicar("Enviar (Atualizar)");
        vcltest::Verify();
    }
    EXPECT_EQ(Enviados(), antes);
}

TEST_F(PublicaRemoto, RemoveAndUndoDeleteExactlyThePublishedFile)
{
    Listar({1, 2, 3});
    vcltest::ExpectDialog("Tem certeza que deseja enviar os boletos?");
    vcltest::ExpectDialog("3 Boleto(s) Transmitido/Atualizado(s)!");
    Clicar("Enviar (Atualizar)");
    vcltest::Verify();
    // The name comes from the stored link and has to be read before a removal, which deletes the
    // row holding it.
    auto arquivo = [&](int rec) {
        return Site("SELECT boletos_link FROM boletos WHERE receber_id = :p0", {rec}).toString().section('/', -1);
    };
    const QString a1 = arquivo(1), a2 = arquivo(2), a3 = arquivo(3);
    EXPECT_NE(a1, a2);

    // "Remover" of 1: its file and its row go, the others stay.
    Listar({1});
    vcltest::ExpectDialog("Tem certeza que remover do administrador?");
    vcltest::ExpectDialog("1 Boleto(s) Removido(s)!");
    Clicar("Remover");
    vcltest::Verify();
    QStringList restantes{a2, a3};
    restantes.sort();
    EXPECT_EQ(Publicados(), restantes);
    EXPECT_EQ(Site("SELECT COUNT(*) FROM boletos WHERE receber_id = 1").toInt(), 0);
    EXPECT_EQ(Marcas(1), "-/-");

    // A file the FTP server cannot delete: the remote row and the marks stay for a later try.
    QFile::remove(ftpRaiz.path() + "/public_html/boletos/" + a3);
    // With a3 already gone from the folder the server's delete fails, so the run counts 0 for
    // title 3.
    Listar({3});
    vcltest::ExpectDialog("Tem certeza que remover do administrador?");
    vcltest::ExpectDialog("0 Boleto(s) Removido(s)!");
    Clicar("Remover");
    vcltest::Verify();
    EXPECT_TRUE(mostradas.contains("Falha ao remover o arquivo!"));
    EXPECT_EQ(Site("SELECT COUNT(*) FROM boletos WHERE receber_id = 3").toInt(), 1);
    EXPECT_EQ(Marcas(3), QString::fromUtf8("SIM/NÃO"));

    // The undo of boleto 2 takes its publication off the site first.
    Listar({2});
    vcltest::ExpectDialog("Tem certeza que deseja desfazer boletos?");
    Clicar("Desfazer B&oleto");
    vcltest::Verify();
    EXPECT_FALSE(Publicados().contains(a2));
    EXPECT_EQ(Site("SELECT COUNT(*) FROM boletos WHERE receber_id = 2").toInt(), 0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_BOLETO WHERE BOLETO_CODIGO = 2").toInt(), 0);
    // The boleto whose file stays published is not undone.
    Listar({3});
    // File a3 is still missing, so taking title 3 off the site fails again and its CAD_BOLETO row
    // must survive; otherwise the site would keep a boleto the installation no longer knows.
    vcltest::ExpectDialog("Tem certeza que deseja desfazer boletos?");
    Clicar("Desfazer B&oleto");
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_BOLETO WHERE BOLETO_CODIGO = 3").toInt(), 1);
}

TEST_F(PublicaRemoto, AFailedUploadStopsTheRun)
{
    Settings("senha-errada");
    Listar({1, 2});
    // No closing count is scripted, since the run ends at the failure.
    vcltest::ExpectDialog("Tem certeza que deseja enviar os boletos?");
    Clicar("Enviar (Atualizar)");
    vcltest::Verify();
    // One message for two selected titles shows that the second was not tried.
    EXPECT_EQ(mostradas, QStringList({"Falha ao enviar o arquivo!"}));
    EXPECT_TRUE(Publicados().isEmpty());
    // A remote row without its upload would give the customer a link to nothing. SetUp emptied the
    // table, so the whole of it can be counted.
    EXPECT_EQ(Site("SELECT COUNT(*) FROM boletos").toInt(), 0);
    EXPECT_EQ(Marcas(1), "-/-");
    EXPECT_EQ(Marcas(2), "-/-");
}

TEST_F(PublicaRemoto, OtherCompaniesSeeNoPublishing)
{
    // The name now differs from BoletoAdmEmpresa, which stays as SetUp wrote it.
    st.Exec("UPDATE EMPRESA SET FANTASIA = 'OUTRA LOJA'");
    Listar({1});
    console->PrepararMenu(false);
    EXPECT_FALSE(console->ItensMenu.value("Boleto p/ Administrador")->Visible());
    // The menu entry and the button have to disappear together.
    EXPECT_FALSE(console->findChild<TButton*>("btnBoletosAdm")->Visible());
}

} // namespace publica_remoto
