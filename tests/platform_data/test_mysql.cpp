// The remote MySQL connection against the loopback MariaDB server of scripts/mariadbserver
// (CTest starts it and names its folder in MIRAV_TEST_MARIADB).

#include "platform/data/MySql.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

// The variable is read at each call. Unset, it would give a path at the root such as "/port", so
// the fixture skips its tests before this is used.
QString ServerFile(const QString& name) { return qEnvironmentVariable("MIRAV_TEST_MARIADB") + QLatin1Char('/') + name; }

// Trimming keeps the line end of the file out of a password or port number. A file that can't be
// opened gives an empty text, and the port read from it is then 0.
QString ReadServerFile(const QString& name)
{
    QFile f(ServerFile(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// The connection c is configured here but not opened: each test that needs it open puts a
// TZSession around its work.
class RemoteMySql : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so without the server these tests
        // are neither run nor failed.
        if (qEnvironmentVariableIsEmpty("MIRAV_TEST_MARIADB")) GTEST_SKIP() << "sem o servidor MariaDB de teste";
        Configure(c, "instalacao_a");
    }
    // Takes the connection as a parameter so that a test can set up one of its own and then change
    // a single setting before connecting.
    static void Configure(TZConnection& connection, const QString& account)
    {
        connection.HostName = QStringLiteral("127.0.0.1");
        connection.Port = ReadServerFile("port").toInt();
        connection.Database = QStringLiteral("pontos");
        connection.User = account;
        connection.Password = ReadServerFile(account + ".password");
        connection.CaFile = ServerFile("ca.pem");
    }
    // An empty result means that nothing was thrown. Only EDatabaseError is turned into text;
    // another exception type passes through and fails the test.
    static QString ErrorOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const EDatabaseError& e) {
            return e.Message();
        }
        return QString();
    }
    TZConnection c;
};

} // namespace

TEST(MySqlParams, MarkersOutsideQuotesAndComments)
{
    // The order list holds one name for each "?" in the rewritten text, from left to right, since
    // MySQL binds by position.
    struct Case {
        const char* sql;
        const char* positional;
        QStringList order;
    } cases[] = {
        {"select * from empresa where empresa_cnpj=:pCnpj and x=:p_2",
         "select * from empresa where empresa_cnpj=? and x=?",
         {"pCnpj", "p_2"}},
        {"select ':a', \":b\", `:c` from t where y=:d", "select ':a', \":b\", `:c` from t where y=?", {"d"}},
        {"select 'it''s :x', 'a\\':y' , :z", "select 'it''s :x', 'a\\':y' , ?", {"z"}},
        {"select 1 -- :a\n, :b # :c\n/* :d */ , :e", "select 1 -- :a\n, ? # :c\n/* :d */ , ?", {"b", "e"}},
        {"select 10::int, :a = :a", "select 10::int, ? = ?", {"a", "a"}},
    };
    for (const Case& k : cases) {
        QString positional;
        QStringList order;
        // For "select 10::int, :a = :a" the double colon stays as it is and both markers become
        // "?", with "a" listed twice: a repeated name needs its value at each place.
        data::ParseMySqlParams(QString::fromUtf8(k.sql), positional, order);
        EXPECT_EQ(positional, QString::fromUtf8(k.positional)) << k.sql;
        EXPECT_EQ(order, k.order) << k.sql;
    }
}

TEST_F(RemoteMySql, BoundValuesStayValues)
{
    // The session opens the connection and closes it at the end of the scope. It is declared
    // before the queries, so they are destroyed while it is still open.
    TZSession session(c);
    TZQuery q(&c);
    q.SQL << "insert into empresa (empresa_fantasia, empresa_cnpj, empresa_plano, empresa_percentual)"
          << "values (:pFantasia, :pCnpj, :pPlano, :pPercentual)";
    // The text holds a single quote, a double quote, a semicolon and a comment start, which would
    // break the statement if the value were pasted into it.
    const QString tricky = QStringLiteral("Pão d'Açúcar\"; drop view empresa; --");
    q.ParamByName("pFantasia").SetAsString(tricky);
    q.ParamByName("pCnpj").SetAsString("11222333000181");
    q.ParamByName("pPlano").Clear();
    // 2.75 has an exact binary form, so it can be compared after the round trip and written again
    // unchanged below.
    q.ParamByName("pPercentual").SetAsFloat(2.75);
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 1);
    const qint64 id = q.LastInsertId();
    EXPECT_GT(id, 0);

    TZQuery r(&c);
    r.SQL << "select * from empresa where empresa_id=:pId";
    r.ParamByName("pId").SetAsInteger(int(id));
    r.Open();
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(r.AsString("empresa_fantasia"), tricky);
    // The name is given in capitals while the select returns it in small letters: columns are
    // found whatever their case.
    EXPECT_EQ(r.FieldValue("EMPRESA_ID").toLongLong(), id);
    EXPECT_DOUBLE_EQ(r.AsFloat("empresa_percentual"), 2.75);
    EXPECT_TRUE(r.IsNull("empresa_plano"));
    EXPECT_FALSE(ErrorOf([&] { r.FieldValue("inexistente"); }).isEmpty());

    // An update that writes what is there still counts its row.
    TZQuery u(&c);
    // MySQL by default counts only rows whose values change, which would give 0 here. The expected
    // 1 needs a connection that counts the rows found.
    u.SQL << "update empresa set empresa_percentual=:p where empresa_id=:pId";
    u.ParamByName("p").SetAsFloat(2.75);
    u.ParamByName("pId").SetAsInteger(int(id));
    u.ExecSQL();
    EXPECT_EQ(u.RowsAffected(), 1);

    const QString error = ErrorOf([&] {
        TZQuery bad(&c);
        bad.SQL << "select * from tabela_que_nao_existe";
        bad.Open();
    });
    EXPECT_TRUE(error.startsWith("Erro no banco remoto:")) << error.toStdString();
}

TEST_F(RemoteMySql, RefusesWhatIsNotASecureVerifiedServer)
{
    const QString password = c.Password;
    struct Case {
        const char* what;
        std::function<void(TZConnection&)> change;
    } cases[] = {
        {"a server certificate of another authority", [](TZConnection& k) { k.CaFile = ServerFile("outra-ca.pem"); }},
        {"a wrong password", [](TZConnection& k) { k.Password = "errada"; }},
        {"no host configured", [](TZConnection& k) { k.HostName.clear(); }},
    };
    for (const Case& k : cases) {
        TZConnection other;
        Configure(other, "instalacao_a");
        // The change comes after a complete configuration, so each case differs from a working
        // connection in one setting only.
        k.change(other);
        const QString error = ErrorOf([&] { other.Connect(); });
        EXPECT_FALSE(error.isEmpty()) << k.what;
        EXPECT_FALSE(error.contains(password)) << k.what;
        EXPECT_FALSE(other.Connected()) << k.what;
    }

    // A peer that never answers gives up within the time-out.
    QTcpServer silent;
    // The system accepts the TCP connection for a listening socket, but nothing here sends the
    // greeting a MySQL client waits for, so only the time-out can end the attempt.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    TZConnection stuck;
    Configure(stuck, "instalacao_a");
    stuck.Port = silent.serverPort();
    stuck.TimeoutSeconds = 1;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(ErrorOf([&] { stuck.Connect(); }).isEmpty());
    // The limit is far above the one second configured, so a slow machine doesn't fail the test
    // while an endless wait does.
    EXPECT_LT(t.elapsed(), 8000);

    // Opening a query doesn't open its connection. The same query object must work after that
    // failure, once a session is there.
    TZQuery q(&c);
    q.SQL << "select 1";
    EXPECT_FALSE(ErrorOf([&] { q.Open(); }).isEmpty()); // not connected
    {
        TZSession session(c);
        q.Open();
        // MySQL names an unnamed expression after its text, so the column of "select 1" is called
        // "1".
        EXPECT_EQ(q.AsInteger("1"), 1);
    }
    EXPECT_FALSE(c.Connected());
}

// A peer that speaks the workstation's code page: the texts go and come as its bytes ("€" too),
// what it cannot hold goes as "?", and the server stores them converted into its own set.
TEST_F(RemoteMySql, TextsTravelInTheCharacterSetOfTheConnection)
{
    TZConnection latin;
    Configure(latin, "instalacao_a");
    latin.CharSet = QStringLiteral("latin1");
    TZSession session(latin);
    TZQuery q(&latin);
    q.SQL << "select @@character_set_client as cliente, hex(:pTexto) as bytes, :pTexto as volta";
    q.ParamByName("pTexto").SetAsString(QStringLiteral("AÇÃO € ✓ 😀"));
    q.Open();
    EXPECT_EQ(q.AsString("cliente"), "latin1");
    // A, Ç, Ã, O are 41 C7 C3 4F and the euro sign is 80, as MySQL's latin1 is Windows-1252. The
    // check mark and the emoji become one 3F each, though the emoji takes two QChars.
    EXPECT_EQ(q.AsString("bytes"), "41C7C34F2080203F203F");
    EXPECT_EQ(q.AsString("volta"), QStringLiteral("AÇÃO € ? ?"));

    TZQuery w(&latin);
    w.SQL << "insert into empresa (empresa_fantasia, empresa_cnpj) values (:pFantasia, '99888777000166')";
    w.ParamByName("pFantasia").SetAsString(QStringLiteral("Pão d'Açúcar €"));
    w.ExecSQL();
    const qint64 id = w.LastInsertId();
    // Read back over the default connection: stored as the same characters.
    TZSession utf(c);
    TZQuery r(&c);
    r.SQL << "select @@character_set_client as cliente, empresa_fantasia from empresa where empresa_id=:pId";
    r.ParamByName("pId").SetAsInteger(int(id));
    r.Open();
    EXPECT_EQ(r.AsString("cliente"), "utf8mb4");
    EXPECT_EQ(r.AsString("empresa_fantasia"), QStringLiteral("Pão d'Açúcar €"));

    TZConnection odd;
    Configure(odd, "instalacao_a");
    odd.CharSet = QStringLiteral("ebcdic");
    // A character set that isn't supported must stop the connection with an error naming it, not
    // fall back to another set.
    EXPECT_TRUE(ErrorOf([&] { odd.Connect(); }).contains("ebcdic"));
    EXPECT_FALSE(odd.Connected());
}
