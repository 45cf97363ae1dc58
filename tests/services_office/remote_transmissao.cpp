// The rental upload against the private MariaDB server of scripts/mariadbserver (CTest starts it
// and names its folder in MIRAV_TEST_MARIADB): the site's history rebuilt from the local rental
// items of its customers, and a failure that leaves both sides as they were.

#include "core/Funcoes/IniFiscal.h"
#include "core/principalU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/data/MySql.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "services/office/cadTransmissaoLocacaoRules.h"
#include "services/office/cadTransmissaoLocacaoU.h"
#include "tests/support/PrivateMariaDb.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace T = cadTransmissaoLocacaoRules;

// Kept in the global namespace with QString, where gtest looks for it; in the unnamed one below it
// would not be found.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Runs a statement on the site's database through the test helper. With rows set, a SELECT returns
// a value, as the row count below does.
QVariant Site(const QString& sql, const QVariantList& params = {}, bool rows = false)
{
    return privatemariadb::Sql("locacoes", "locacoes", sql, params, rows);
}

class Transmissao : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        // Returns before t_ exists; gtest then skips the body, so db() is not called on a null
        // pointer.
        if (qEnvironmentVariableIsEmpty("MIRAV_TEST_MARIADB")) GTEST_SKIP() << "sem o servidor MariaDB de teste";
        t_ = TestDatabase::Create();
        // These tables stay on the server between tests, so they are created only once and emptied
        // below.
        Site("CREATE TABLE IF NOT EXISTS cadastro_cliente (id INT PRIMARY KEY, cpf VARCHAR(30)) ENGINE=InnoDB");
        Site("CREATE TABLE IF NOT EXISTS historico (id INT AUTO_INCREMENT PRIMARY KEY, cod_cliente INT, dt_locacao "
             "DATETIME, dt_entrega DATETIME, dt_retirada DATETIME, nr_cacamba VARCHAR(200), tamanho VARCHAR(200), "
             "valor_locacao VARCHAR(200), diarias VARCHAR(200), diarias_extra VARCHAR(200), valor_diarias_extra "
             "VARCHAR(200), valor_final VARCHAR(200), motorista_entrega VARCHAR(200), motorista_retirou VARCHAR(200), "
             "atendente VARCHAR(200), nota_fiscal VARCHAR(200), cod_vendaitem VARCHAR(200), nr_os INT, end_entrega "
             "VARCHAR(1200)) ENGINE=InnoDB");
        Site("DELETE FROM cadastro_cliente");
        Site("DELETE FROM historico");
        // An old row of a customer the site no longer has. A completed upload must remove it, and
        // a failed one must leave it.
        Site("INSERT INTO historico (cod_cliente, nota_fiscal) VALUES (99, 'ANTIGO')");
        Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (71, 'BALCAO', 'ATIVO')");
        Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (1, 'JOAO MOTORISTA')");
        Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (2, 'PEDRO MOTORISTA')");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_APTO, PROD_TAMANHO, STATUS) VALUES (10, "
             "'CACAMBA', 17, '5 M3', 'ATIVO')");
        // Maria's number is stored with punctuation and the firm's without. The first upload test
        // writes them the other way round on the site, so just the digits can match.
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, CLI_STATUS) VALUES (5, 'MARIA', "
             "'529.982.247-25', 'ATIVO')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, CLI_STATUS) VALUES (6, 'OBRA LTDA', "
             "'11222333000181', 'ATIVO')");
        Sale(100, 5);
        Sale(101, 6);
        // Maria: one picked up, one not yet (its planned end), one with neither time.
        Item(100, 1, "'2026-05-02 09:00'", "NULL", "'2026-05-05 08:00'", 150.5, 150.5, 0);
        // Unit price 200, sold for 260, earlier amount 200: the upload must give 60 for the extra
        // days, and the actual pick-up of the 6th instead of the planned end on the 8th.
        Item(100, 2, "'2026-05-03 09:00'", "'2026-05-06 10:00'", "'2026-05-08 08:00'", 200, 260, 200);
        Item(100, 3, "NULL", "NULL", "NULL", 100, 100, 100);
        Item(101, 1, "'2026-05-04 09:00'", "NULL", "'2026-05-09 08:00'", 120, 120, 120);
    }
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& params = {}) { return db().ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return db().QueryValue(sql, params); }
    // The sale is made by user 71, whose login BALCAO becomes the attendant in the history.
    void Sale(int sale, int customer)
    {
        Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, DT_VENDA, USUARIO_CODIGO) VALUES (?, ?, '2026-05-01 "
             "08:30', 71)",
             {sale, customer});
    }
    // The three times are pieces of SQL, so a date needs its own quotes and NULL is passed as a
    // bare word. The amounts are bound as parameters.
    void Item(int sale, int item, const char* delivered, const char* picked, const char* end, double unit, double sold,
              double before)
    {
        // Employee 1 delivers and employee 2 picks up, so a swap of the two drivers would show in
        // the history.
        Exec(QString("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, HORA_ENTREGOU, "
                     "HORA_PASSOURETIRAR, FIM, VL_UNIT, VL_VENDIDO, VENDAITEM_VLANTERIOR, VENDAITEM_DIASLOCACAO, "
                     "COD_FUNCIONARIO, COD_FUNCIONARIO2, VENDAITEM_OS, VENDAITEM_LOCALENTREGA) VALUES (?, ?, 10, %1, "
                     "%2, %3, ?, ?, ?, 3, 1, 2, 55, 'RUA DAS OBRAS, 10')")
                 .arg(delivered, picked, end),
             {sale, item, unit, sold, before});
    }
    void Connect(TZConnection& c)
    {
        c.HostName = "127.0.0.1";
        c.Port = privatemariadb::Text("port").toInt();
        c.Database = "locacoes";
        c.User = "locacoes";
        c.Password = privatemariadb::Text("locacoes.password");
        c.CaFile = privatemariadb::File("ca.pem");
    }
    // One line per row, with a dash for null, read over a separate connection that sees only what
    // the upload has committed. The id is left out because deleting rows does not set the
    // auto-increment back.
    static QString History()
    {
        TZConnection c;
        privatemariadb::Connect(c, "locacoes", "locacoes");
        TZQuery q(&c);
        q.SQL << "SELECT cod_cliente, nota_fiscal, cod_vendaitem, DATE_FORMAT(dt_retirada, '%d/%m %H:%i') AS ret, "
                 "valor_locacao, diarias_extra, valor_diarias_extra, valor_final, motorista_entrega, "
                 "motorista_retirou, atendente, nr_cacamba, tamanho, nr_os FROM historico ORDER BY cod_cliente, "
                 "nota_fiscal, cod_vendaitem";
        q.Open();
        QStringList rows;
        for (; !q.Eof(); q.Next()) {
            QStringList r;
            for (const QString& f : q.FieldNames()) r << (q.IsNull(f) ? QStringLiteral("-") : q.AsString(f));
            rows << r.join("|");
        }
        return rows.join("\n");
    }
    // Gives sale and line of each marked item, as in "100.1 100.2". With none marked LIST yields
    // null, which reads as an empty text.
    QString Marked()
    {
        return Value("SELECT LIST(NOTA_FISCAL || '.' || COD_VENDAITEM, ' ') FROM (SELECT * FROM "
                     "VENDAITEM WHERE TRANSMITIDO = 'S' ORDER BY NOTA_FISCAL, COD_VENDAITEM)")
            .toString();
    }
    std::unique_ptr<TestDatabase> t_;
};

} // namespace

TEST(TransmissaoRules, AmountsWithTheDecimalComma)
{
    EXPECT_EQ(T::AmountText(150.5), "150,5");
    EXPECT_EQ(T::AmountText(200), "200");
    // In binary the sum is slightly more than 0.3, so the text has to be rounded and not show the
    // stray digits.
    EXPECT_EQ(T::AmountText(0.1 + 0.2), "0,3");
    EXPECT_EQ(T::DoneMessage(3), "3 Registros Transmitidos!");
}

TEST_F(Transmissao, TheHistoryIsRebuiltForTheSitesCustomersByTheDigitsOfTheirNumbers)
{
    // Maria twice on the site (both get her items), the firm with punctuation on the site, and a
    // number nobody has.
    Site("INSERT INTO cadastro_cliente (id, cpf) VALUES (1, '52998224725'), (2, '11.222.333/0001-81'), (3, "
         "'529.982.247-25'), (4, '00000000000'), (5, '')");
    TZConnection remote;
    Connect(remote);
    TcadTransmissaoLocacaoF f(nullptr, &db(), &remote);
    vcltest::ShowForm(&f);
    // Maria's three items go to customers 1 and 3, which makes six, and the firm's single item is
    // the seventh. The unknown number and the empty one get nothing.
    vcltest::ExpectDialog("7 Registros Transmitidos!");
    vcltest::Press(f.btnTransmitir);
    // The extra amount is the sold price less the earlier one: 150,5 - 0, then 260 - 200 = 60,
    // then 100 - 100 = 0. Without an actual pick-up the planned end is sent, and without either
    // the time stays null.
    EXPECT_EQ(History(), QString("1|100|1|05/05 08:00|150,5|0|150,5|150,5|JOAO MOTORISTA|PEDRO MOTORISTA|BALCAO|17|5 "
                                 "M3|55\n"
                                 "1|100|2|06/05 10:00|200|0|60|260|JOAO MOTORISTA|PEDRO MOTORISTA|BALCAO|17|5 M3|55\n"
                                 "1|100|3|-|100|0|0|100|JOAO MOTORISTA|PEDRO MOTORISTA|BALCAO|17|5 M3|55\n"
                                 "2|101|1|09/05 08:00|120|0|0|120|JOAO MOTORISTA|PEDRO MOTORISTA|BALCAO|17|5 M3|55\n"
                                 "3|100|1|05/05 08:00|150,5|0|150,5|150,5|JOAO MOTORISTA|PEDRO MOTORISTA|BALCAO|17|5 "
                                 "M3|55\n"
                                 "3|100|2|06/05 10:00|200|0|60|260|JOAO MOTORISTA|PEDRO MOTORISTA|BALCAO|17|5 M3|55\n"
                                 "3|100|3|-|100|0|0|100|JOAO MOTORISTA|PEDRO MOTORISTA|BALCAO|17|5 M3|55"));
    // Maria's items were sent twice but are marked once each, so there are four marks for seven
    // rows.
    EXPECT_EQ(Marked(), "100.1 100.2 100.3 101.1");
    // Five equals the site's number of customers, not the seven rows sent.
    EXPECT_EQ(f.ProgressBar1->Position(), 5);
    // A second transmission sends everything again.
    vcltest::ExpectDialog("7 Registros Transmitidos!");
    vcltest::Press(f.btnTransmitir);
    // Still 7 and not 14, since the history is replaced. The marks from the first run do not keep
    // items from being sent again.
    EXPECT_EQ(Site("SELECT COUNT(*) FROM historico", {}, true).toInt(), 7);
}

TEST_F(Transmissao, AFailureLeavesTheSitesHistoryAndTheLocalMarksAsTheyWere)
{
    Site("INSERT INTO cadastro_cliente (id, cpf) VALUES (1, '52998224725'), (2, '11222333000181')");
    TZConnection remote;
    Connect(remote);
    TcadTransmissaoLocacaoF f(nullptr, &db(), &remote);
    // The hook throws when it is called with 2, in the middle of the upload, when the old history
    // has to be recoverable and rows are already under way.
    f.AfterRow = [](int n) {
        if (n == 2) throw rtl::Exception("falha forçada no meio da transmissão");
    };
    vcltest::ShowForm(&f);
    // The dialog puts the same first line before the cause, whatever went wrong.
    vcltest::ExpectDialog("Sem conexão com a internet!\nfalha forçada no meio da transmissão");
    vcltest::Press(f.btnTransmitir);
    // The old row is back and no new one remains, so the removal and the inserts are undone
    // together.
    EXPECT_EQ(History(), "99|ANTIGO|-|-|-|-|-|-|-|-|-|-|-|-");
    EXPECT_EQ(Marked(), "");
    // The server out of reach: its cause, nothing marked.
    TZConnection nowhere;
    // The second failure comes at connecting, before any change. Transmit is called without the
    // form so that its result can be checked directly.
    Connect(nowhere);
    nowhere.Password = "senha-errada";
    const T::TResult r = T::Transmit(db(), nowhere);
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.Error.isEmpty());
    EXPECT_FALSE(r.Error.contains("senha-errada"));
    EXPECT_EQ(Marked(), "");
    EXPECT_EQ(History(), "99|ANTIGO|-|-|-|-|-|-|-|-|-|-|-|-");
}

// The main window's entry has its screen only while the installation's settings name the site.
TEST(TransmissaoRegistry, TheScreenIsThereWhileTheSettingsNameAHost)
{
    // A temporary folder stands in for the installation, so the first registration sees no
    // settings and must offer no screen.
    QTemporaryDir home;
    const QByteArray old = qgetenv("MIRAV_HOME");
    qputenv("MIRAV_HOME", home.path().toUtf8());
    PrincipalScreens::Reset();
    cadTransmissaoLocacaoU::RegisterScreens();
    EXPECT_FALSE(PrincipalScreens::Available("TcadTransmissaoLocacaoF"));
    // The path depends on MIRAV_HOME, so it is asked for only after the variable points to the
    // temporary folder.
    QFile ini(FuncoesU::InstallationSettingsFileName());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[LocacoesSite]\r\nHost=site.exemplo.test\r\nDatabase=locacoes\r\n");
    ini.close();
    // Registering again reads the file just written; it has to be closed by then so that its
    // contents are on disk.
    cadTransmissaoLocacaoU::RegisterScreens();
    EXPECT_TRUE(PrincipalScreens::Available("TcadTransmissaoLocacaoF"));
    // Empties the registry shared by the process, so the later tests do not find this screen in
    // it.
    PrincipalScreens::Reset();
    qputenv("MIRAV_HOME", old);
}
