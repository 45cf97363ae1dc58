// The "Pontos" tab against the loopback MariaDB server of scripts/mariadbserver (CTest starts it
// and names its folder in MIRAV_TEST_MARIADB).

#include "EmpresaFixture.h"
#include "core/Funcoes/IniFiscal.h"
#include "platform/data/MySql.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rvd/RvdSecret.h"

#include <QDateTime>
#include <QFile>
#include <QTcpServer>

namespace {

QString ServerFile(const QString& name) { return qEnvironmentVariable("MIRAV_TEST_MARIADB") + "/" + name; }

QString ReadServerFile(const QString& name)
{
    QFile f(ServerFile(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

class LoyaltyPoints : public CompanyScreenTest {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("MIRAV_TEST_MARIADB")) GTEST_SKIP() << "sem o servidor MariaDB de teste";
        CompanyScreenTest::SetUp();
        // Each test is a firm of its own: a CNPJ nobody registered before, with its check digits
        // (the company screen refuses an invalid one).
        static int serial = 0;
        cnpj = QStringLiteral("%1%2")
                   .arg(QDateTime::currentMSecsSinceEpoch() % 100000000, 8, 10, QChar('0'))
                   .arg(++serial, 4, 10, QChar('0'));
        for (const QString& weights : {QStringLiteral("543298765432"), QStringLiteral("6543298765432")}) {
            int sum = 0;
            for (int i = 0; i < weights.size(); ++i) sum += cnpj[i].digitValue() * weights[i].digitValue();
            cnpj += QString::number(sum % 11 < 2 ? 0 : 11 - sum % 11);
        }
        st.Exec("UPDATE EMPRESA SET CNPJ = ?, FANTASIA = 'LOJA DO TESTE' WHERE COD_EMPRESA = 1", {cnpj});
        Settings("instalacao_a");
    }
    void Settings(const QString& account, int port = 0, const QString& ca = "ca.pem")
    {
        rtl::TIniFile ini(FuncoesU::InstallationSettingsFileName());
        ini.WriteString("Pontos", "Host", "127.0.0.1");
        ini.WriteString("Pontos", "Port", QString::number(port ? port : ReadServerFile("port").toInt()));
        ini.WriteString("Pontos", "Database", "pontos");
        ini.WriteString("Pontos", "User", account);
        ini.WriteString("Pontos", "Pass", ReadServerFile(account + ".password"));
        ini.WriteString("Pontos", "CA", ServerFile(ca));
    }
    // A connection of an installation account, for what the screen does not show.
    static void Connect(TZConnection& c, const QString& account)
    {
        c.HostName = "127.0.0.1";
        c.Port = ReadServerFile("port").toInt();
        c.Database = "pontos";
        c.User = account;
        c.Password = ReadServerFile(account + ".password");
        c.CaFile = ServerFile("ca.pem");
        c.Connect();
    }
    QVariant Remote(const QString& sql, const QVariantList& params = {}, const QString& account = "instalacao_a")
    {
        TZConnection c;
        Connect(c, account);
        TZQuery q(&c);
        q.SQL << sql;
        for (int i = 0; i < params.size(); ++i) q.ParamByName(QString("p%1").arg(i)).SetValue(params[i]);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.FieldValue(q.FieldNames().first());
    }
    void SetBonus(const QString& percent)
    {
        form->DBEditPontosPercentual->SelectAll();
        vcltest::Type(form->DBEditPontosPercentual, percent);
    }
    QString cnpj;
};

} // namespace

TEST_F(LoyaltyPoints, RegisterUpdateAndRemove)
{
    Open();
    form->PageControl1->SetActivePage(form->tsPontos);
    EXPECT_FALSE(form->btnDetectar->isEnabled());
    Alterar();
    EXPECT_FALSE(form->btnCadastrarPontos->isEnabled());
    vcltest::ExpectDialog("Empresa não cadastrada. Clique em cadastrar!");
    vcltest::Press(form->btnDetectar);
    EXPECT_EQ(form->btnCadastrarPontos->Caption(), "Cadastrar");

    // A bonus that is not above 0 is refused, and nothing is written.
    SetBonus("0");
    vcltest::ExpectDialog("Favor informar o % bônus!");
    vcltest::Press(form->btnCadastrarPontos);
    EXPECT_TRUE(Remote("select count(*) from empresa where empresa_cnpj=:p0", {cnpj}).toInt() == 0);

    SetBonus("5");
    vcltest::ExpectDialog("Cadastrado com sucesso!");
    vcltest::Press(form->btnCadastrarPontos);
    const int id = form->tbEmpresa->FieldByName("PONTOS_EMPRESA_ID")->AsInteger();
    EXPECT_GT(id, 0);
    EXPECT_TRUE(form->btnRemoverPontos->isEnabled());
    EXPECT_FALSE(form->btnCadastrarPontos->isEnabled());
    EXPECT_EQ(Remote("select empresa_fantasia from empresa where empresa_id=:p0", {id}).toString(), "LOJA DO TESTE");
    EXPECT_EQ(Remote("select empresa_plano from empresa where empresa_id=:p0", {id}).toString(), "PRO");
    // The company row keeps it once saved.
    EXPECT_TRUE(Company("PONTOS_EMPRESA_ID").isNull());
    Salvar();
    EXPECT_EQ(Company("PONTOS_EMPRESA_ID").toInt(), id);
    EXPECT_EQ(Company("PONTOS_EMPRESA_FANTASIA").toString(), "LOJA DO TESTE");
    EXPECT_DOUBLE_EQ(Company("PONTOS_EMPRESA_PERCENTUAL").toDouble(), 5);
    // The password written in clear was encrypted at its first use.
    rtl::TIniFile ini(FuncoesU::InstallationSettingsFileName());
    EXPECT_TRUE(rvd::IsEncryptedSecret(ini.ReadString("Pontos", "Pass", "")));

    Alterar();
    vcltest::Press(form->btnDetectar);
    EXPECT_EQ(form->btnCadastrarPontos->Caption(), "Atualizar");
    SetBonus("7");
    vcltest::ExpectDialog("Atualizado com sucesso!");
    vcltest::Press(form->btnCadastrarPontos);
    EXPECT_DOUBLE_EQ(Remote("select empresa_percentual from empresa where empresa_id=:p0", {id}).toDouble(), 7);

    vcltest::Press(form->btnDetectar);
    vcltest::Press(form->btnRemoverPontos);
    Salvar();
    EXPECT_TRUE(Company("PONTOS_EMPRESA_ID").isNull());
    EXPECT_EQ(Remote("select count(*) from empresa where empresa_id=:p0", {id}).toInt(), 1); // the remote row stays
}

// What cannot be reached says so and changes nothing of the company row.
TEST_F(LoyaltyPoints, UnreachableServer)
{
    QTcpServer placeholder;
    ASSERT_TRUE(placeholder.listen(QHostAddress::LocalHost));
    const int closedPort = placeholder.serverPort();
    placeholder.close(); // nothing listens there any more: a stopped server
    struct Case {
        const char* what;
        int port;
        const char* ca;
    } cases[] = {{"stopped server", closedPort, "ca.pem"}, {"certificate of another authority", 0, "outra-ca.pem"}};
    st.Exec("UPDATE EMPRESA SET PONTOS_EMPRESA_ID = 99, PONTOS_EMPRESA_FANTASIA = 'ANTES' WHERE COD_EMPRESA = 1");
    Open();
    form->PageControl1->SetActivePage(form->tsPontos);
    Alterar();
    for (const Case& c : cases) {
        Settings("instalacao_a", c.port, c.ca);
        vcltest::ExpectDialog("Verifique sua conexão com a internet!");
        vcltest::Press(form->btnDetectar);
        EXPECT_EQ(form->tbEmpresa->FieldByName("PONTOS_EMPRESA_ID")->AsInteger(), 99) << c.what;
        EXPECT_EQ(form->tbEmpresa->FieldByName("PONTOS_EMPRESA_FANTASIA")->AsString(), "ANTES") << c.what;
        EXPECT_FALSE(form->btnCadastrarPontos->isEnabled()) << c.what;
    }
}

// Each installation sees and changes its own rows only: a firm of another installation with the
// same trade name is not found, and hand-written SQL reaches nothing of it.
TEST_F(LoyaltyPoints, InstallationsAreKeptApart)
{
    const QString otherCnpj = cnpj.left(13) + "9";
    TZConnection b;
    Connect(b, "instalacao_b");
    TZQuery qb(&b);
    qb.SQL << "insert into empresa (empresa_fantasia, empresa_cnpj, empresa_plano, empresa_percentual)"
           << "values ('LOJA DO TESTE', :pCnpj, 'PRO', 3)";
    qb.ParamByName("pCnpj").SetAsString(otherCnpj);
    qb.ExecSQL();
    const int idB = int(qb.LastInsertId());
    // Even under the same CNPJ, another installation's row is not this one's.
    qb.ParamByName("pCnpj").SetAsString(cnpj);
    qb.ExecSQL();

    Open();
    form->PageControl1->SetActivePage(form->tsPontos);
    Alterar();
    vcltest::ExpectDialog("Empresa não cadastrada. Clique em cadastrar!");
    vcltest::Press(form->btnDetectar);

    TZConnection a;
    Connect(a, "instalacao_a");
    auto run = [&](const QString& sql, bool rows) {
        TZQuery q(&a);
        q.SQL << sql;
        try {
            rows ? q.Open() : q.ExecSQL();
        } catch (const EDatabaseError&) {
            return -1; // refused
        }
        return rows ? q.RecordCount() : q.RowsAffected();
    };
    const QString id = QString::number(idB);
    EXPECT_EQ(run("select * from empresa where empresa_id=" + id, true), 0);
    EXPECT_EQ(run("update empresa set empresa_percentual=99 where empresa_id=" + id, false), 0);
    EXPECT_EQ(run("select * from empresas", true), -1);
    EXPECT_EQ(run("update empresas set empresa_percentual=99", false), -1);
    EXPECT_EQ(run("delete from empresa where empresa_id=" + id, false), -1);
    EXPECT_EQ(run("update empresa set empresa_conta='instalacao_b'", false), -1); // no such column for it
    // A row it writes is its own, whatever it tries.
    EXPECT_EQ(run("insert into empresa (empresa_fantasia, empresa_cnpj) values ('X', '1')", false), 1);
    EXPECT_DOUBLE_EQ(
        Remote("select empresa_percentual from empresa where empresa_id=:p0", {idB}, "instalacao_b").toDouble(), 3);
}
