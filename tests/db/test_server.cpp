// Against a real Firebird server (a private instance on loopback that the test run starts and
// stops): both forms of SERVER NAME, the password check the embedded engine never makes,
// mirav-db on the server, events between two stations, and the login of mirav.

#include "../core/CoreFixture.h"
#include "DbTestTools.h"
#include "platform/data/DBEvents.h"
#include "platform/data/FBError.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "pos/cadVendaMercadoMesas.h"
#include "tests/support/EventWait.h"

#include <QElapsedTimer>
#include <QFile>

#include <atomic>
#include <set>
#include <thread>

namespace {

// The server the test run started: its folder comes in MIRAV_TEST_FBSERVER.
struct TServer {
    QString folder, port, password;
    bool Running() const { return !port.isEmpty(); }
    QString Remote(const QString& path) const { return "127.0.0.1/" + port + ":" + path; }
    QStringList Login() const { return {"USER NAME=SYSDBA", "PASSWORD=" + password}; }
    // The station that creates the database and runs the schema tool keeps its data root here.
    QString FirstStation() const { return folder + "/estacao1"; }
    QMap<QString, QString> ToolEnv(const QString& dbPassword = QString()) const
    {
        return {{"MIRAV_DB_USER", "SYSDBA"},
                {"MIRAV_DB_PASSWORD", dbPassword.isEmpty() ? password : dbPassword},
                {"MIRAV_HOME", FirstStation()}};
    }
};

QString ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

const TServer& Server()
{
    static TServer s = [] {
        TServer t;
        t.folder = qEnvironmentVariable("MIRAV_TEST_FBSERVER");
        t.port = ReadAll(t.folder + "/port");
        t.password = ReadAll(t.folder + "/sysdba.password");
        return t;
    }();
    return s;
}

// One database on the server for the whole run, made by mirav-db create in the first test that
// needs it (the server keeps each commit on disk, which makes a creation slow: once is enough).
// The server's folder is new for each run.
QString SharedDatabase()
{
    const QString file = Server().folder + "/dados/mirav.fdb";
    if (!QFile::exists(file)) {
        QDir().mkpath(Server().folder + "/dados");
        QDir().mkpath(Server().FirstStation());
        auto run =
            dbtest::RunTool({"create", Server().Remote(file)}, TestDatabase::SupervisorPassword(), Server().ToolEnv());
        EXPECT_EQ(run.code, 0) << run.out.toStdString();
    }
    return file;
}

class ServerTest : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        if (Server().folder.isEmpty()) GTEST_SKIP() << "sem servidor de teste (rode pelo ctest)";
        ASSERT_TRUE(Server().Running()) << "o servidor de teste não está no ar: " << Server().folder.toStdString();
    }
    std::unique_ptr<TDatabase> Connect(const QString& serverName, const QStringList& login)
    {
        auto db = std::make_unique<TDatabase>();
        db->Params << "SERVER NAME=" + serverName << login;
        db->Open();
        return db;
    }
};

TEST_F(ServerTest, BothFormsOfServerNameReachTheServerAndAWrongPasswordIsRefused)
{
    const QString path = SharedDatabase();
    // The client root of this run has the server's port as its default, as a station would.
    for (const QString& name : {Server().Remote(path), "127.0.0.1:" + path}) {
        SCOPED_TRACE(name.toStdString());
        auto db = Connect(name, Server().Login());
        EXPECT_EQ(db->QueryValue(
                        "SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION")
                      .toString()
                      .trimmed(),
                  "TCPv4");
        EXPECT_EQ(db->QueryValue("SELECT LOGIN FROM USUARIOS WHERE CODIGO = 1").toString(), "ADM");
    }
    for (const QStringList& login :
         {QStringList{"USER NAME=SYSDBA", "PASSWORD=errada"}, QStringList{"USER NAME=NINGUEM", "PASSWORD=x"}}) {
        TDatabase db;
        db.Params << "SERVER NAME=" + Server().Remote(path) << login;
        try {
            db.Open();
            ADD_FAILURE() << "wrong login accepted";
        } catch (const EFirebirdError& e) {
            EXPECT_TRUE(e.IsConnectionError());
            EXPECT_TRUE(e.Message().startsWith("O servidor de banco de dados recusou o usuário ou a senha"))
                << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains("errada"));
        }
        EXPECT_FALSE(db.Connected());
    }
    TDatabase nobody;
    nobody.Params << "SERVER NAME=127.0.0.1/1:" + path << Server().Login();
    try {
        nobody.Open();
        ADD_FAILURE() << "connected to a closed port";
    } catch (const EFirebirdError& e) {
        EXPECT_TRUE(e.IsConnectionError());
        EXPECT_TRUE(e.Message().startsWith("Não foi possível conectar ao servidor de banco de dados"))
            << e.Message().toStdString();
    }
}

TEST_F(ServerTest, SchemaToolCreatesAndUpdatesOnTheServer)
{
    const QString path = SharedDatabase();
    {
        auto db = Connect(Server().Remote(path), Server().Login());
        db->ExecDirect("DROP TRIGGER CLIENTES_BUSCA_AIUD"); // reads the column: an older database had neither
        db->ExecDirect("ALTER TABLE CLIENTES DROP CLI_CLI_SN");
    }
    auto run = dbtest::RunTool({"update", Server().Remote(path)}, QString(), Server().ToolEnv());
    EXPECT_EQ(run.code, 0) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("coluna adicionada: CLIENTES.CLI_CLI_SN")) << run.out.toStdString();
    run = dbtest::RunTool({"update", "127.0.0.1:" + path}, QString(), Server().ToolEnv());
    EXPECT_TRUE(run.out.contains("Nada a fazer: o banco já está atualizado.")) << run.out.toStdString();
    auto refused = dbtest::RunTool({"update", Server().Remote(path)}, QString(), Server().ToolEnv("errada"));
    EXPECT_NE(refused.code, 0);
    EXPECT_TRUE(refused.out.contains("recusou o usuário ou a senha")) << refused.out.toStdString();
}

TEST_F(ServerTest, AnEventPostedByOneStationReachesAnother)
{
    auto db = Connect(Server().Remote(SharedDatabase()), Server().Login());
    TDatabaseEvents events(db.get());
    events.Events << "FECHOU";
    QStringList received;
    events.OnEventAlert = [&](const QString& name, int) { received << name; };
    events.RegisterEvents();

    QProcess other;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("MIRAV_DB_USER", "SYSDBA");
    env.insert("MIRAV_DB_PASSWORD", Server().password);
    other.setProcessEnvironment(env);
    other.start(DB_EVENT_WRITER, {Server().Remote(SharedDatabase())});
    ASSERT_TRUE(other.waitForFinished(60000));
    ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    testsupport::WaitUntil([&] { return !received.isEmpty(); }, 20000);
    EXPECT_EQ(received, QStringList({"FECHOU"}));
    events.UnRegisterEvents();
}

// Two stations on the server taking delivery and parking numbers at the same moment: each number
// is read and stored under the numbering lock, so none is given twice.
TEST_F(ServerTest, TwoStationsNumberingAtOnceNeverShareANumber)
{
    auto setup = Connect(Server().Remote(SharedDatabase()), Server().Login());
    constexpr int kEach = 20, kFirst = 880000;
    setup->ExecSQL("delete from venda where nota_fiscal>=? and nota_fiscal<?", {kFirst, kFirst + 200});
    for (int i = 0; i < 4 * kEach; ++i)
        setup->ExecSQL("insert into venda (nota_fiscal,total_liquido,bo_orcamento) values (?,10,'')", {kFirst + i});
    std::atomic<int> ready{0};
    std::vector<int> delivery[2], parked[2];
    std::string failure[2];
    auto station = [&](int index) {
        try {
            auto db = Connect(Server().Remote(SharedDatabase()), Server().Login());
            ++ready;
            while (ready < 2) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i) {
                const int base = kFirst + index * 2 * kEach + 2 * i;
                delivery[index].push_back(cadVendaMercadoMesas::NumberDelivery(*db, base, false, {}).Number);
                parked[index].push_back(cadVendaMercadoMesas::ParkSale(*db, base + 1, true, {}));
            }
        } catch (const std::exception& e) {
            failure[index] = e.what();
        }
    };
    std::thread a(station, 0), b(station, 1);
    a.join();
    b.join();
    EXPECT_EQ(failure[0], "");
    EXPECT_EQ(failure[1], "");
    std::set<int> deliveries(delivery[0].begin(), delivery[0].end()), parkings(parked[0].begin(), parked[0].end());
    deliveries.insert(delivery[1].begin(), delivery[1].end());
    parkings.insert(parked[1].begin(), parked[1].end());
    EXPECT_EQ(int(deliveries.size()), 2 * kEach);
    EXPECT_EQ(int(parkings.size()), 2 * kEach);
    setup->ExecSQL("delete from venda where nota_fiscal>=? and nota_fiscal<?", {kFirst, kFirst + 200});
}

// The station's CONFIG.INI names the server; TdadosF connects through it and TLoginF logs in.
TEST_F(ServerTest, MiravLogsInAgainstTheServer)
{
    TStation st; // private data root and working folder
    const QString path = SharedDatabase();
    {
        auto db = Connect(Server().Remote(path), Server().Login());
        db->ExecSQL("UPDATE OR INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, STATUS, SUPERVISOR) VALUES (7, 'CAIXA', ?, "
                    "'ATIVO', 'N') "
                    "MATCHING (CODIGO)",
                    {dbsecurity::HashPassword("senha-caixa")});
        db->ExecSQL("UPDATE CAD_ECF SET USUARIO_CODIGO = NULL");
    }
    QStringList config = {"[BDE]", "USER NAME=SYSDBA", "PASSWORD=" + Server().password,
                          "SERVER NAME=" + Server().Remote(path), "NR_CAIXA=1"};
    st.WriteFile("CONFIG.INI", config);
    // A second station with a secret key of its own stops at the connection, saying why.
    try {
        st.Open();
        ADD_FAILURE() << "a station with another key connected";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Chave de segredos desta estação não confere com a do banco.");
    }
    // It takes the first station's key, as the network installation does.
    const QString keyFile = st.dir.path() + "/chave-mirav";
    auto exported = dbtest::RunTool({"export-key", keyFile}, QString(), Server().ToolEnv());
    ASSERT_EQ(exported.code, 0) << exported.out.toStdString();
    const auto others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(keyFile) & others, QFileDevice::Permissions());
    EXPECT_TRUE(QFile::permissions(keyFile) & QFile::ReadOwner);
    auto imported = dbtest::RunTool({"import-key", keyFile}, QString(), {{"MIRAV_HOME", st.home}});
    ASSERT_EQ(imported.code, 0) << imported.out.toStdString();
    st.Open();
    EXPECT_EQ(dadosF->ServerHost, "127.0.0.1/" + Server().port);
    TTestMainWindow host;
    auto form = std::make_unique<TLoginF>(nullptr, host);
    vcltest::ShowForm(form.get());
    vcltest::FireTimer(form->Timer3);
    ASSERT_TRUE(form->Ready());
    vcltest::ExpectDialog("Usuário ou Senha Inválida!");
    vcltest::Type(form->EditUsuario, "CAIXA");
    vcltest::Type(form->EditSenha, "errada");
    vcltest::Press(form->suiButton1);
    EXPECT_FALSE(form->Completed());
    form->EditUsuario->Clear();
    form->EditSenha->Clear();
    vcltest::Type(form->EditUsuario, "CAIXA");
    vcltest::Type(form->EditSenha, "senha-caixa");
    vcltest::Press(form->suiButton1);
    ASSERT_TRUE(form->Completed());
    EXPECT_EQ(dadosF->UserCode, 7);
    auto db = Connect(Server().Remote(path), Server().Login());
    EXPECT_EQ(db->QueryValue("SELECT USUARIO_CODIGO FROM CAD_ECF WHERE ECF_CODIGO = 1").toInt(), 7);
    form.reset();
}

} // namespace

int main(int argc, char** argv)
{
    // Every process of this run uses the server's client root, whose default port is the server's.
    const QString folder = qEnvironmentVariable("MIRAV_TEST_FBSERVER");
    if (!folder.isEmpty()) data::UseEngineRoot(folder + "/client");
    return vcltest::RunTests(argc, argv);
}
