// The window offscreen over the test database, and the built program as a process on a scratch
// data root: the boxes from the settings, the start, the wake-ups without a click, the failures
// of the start, the snapshot with pending lines, one program per data root.

#include "ServerFixture.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/win/WindowTitle.h"
#include "programs/server/Principal.h"
#include "tests/support/EventWait.h"

#include <QProcess>
#include <QTcpServer>

// Opens the real window on a work folder of its own. A test writes the settings with Config, then
// calls Open, and reads afterwards what the window reported from errors.
class WindowTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        work = dir.path() + "/work";
        QDir().mkpath(work);
    }
    void Config(const QString& text)
    {
        // Truncate lets a test write the settings again for its next case without remains of the
        // longer text before.
        QFile f(work + "/config.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
    // The test database's connection under [MIRAV].
    QString Connection() const
    {
        // The parameters are copied from the open test database, so the window makes its own
        // connection to the same data. That is why rows written through the fixture reach the
        // importer.
        QString out = "[MIRAV]\n";
        for (const QString& line : db->Params())
            if (line.startsWith("SERVER NAME=") || line.startsWith("USER NAME=") || line.startsWith("PASSWORD="))
                out += line + "\n";
        // The service on a port of the system's choosing, so that tests side by side do not meet.
        return out + "NR_CAIXA=1\n[SERVIDOR]\nPORTA=0\n";
    }
    std::unique_ptr<server::TfrmPrincipal> Open()
    {
        // The settings must be on disk by now: the boxes are already filled when the constructor
        // returns.
        auto f = std::make_unique<server::TfrmPrincipal>(work);
        // Errors are collected instead of shown, so no box waits for a click. The lambda holds the
        // fixture's address, so the window must not outlive the test.
        f->ShowError = [this](const QString& m) { errors << m; };
        // An empty answer means the ticket was printed, so these tests need no printer.
        f->Hooks.Print = [](const PrincipalRules::TTicketJob&) { return QString(); };
        f->Hooks.Clock = hooks.Clock;
        return f;
    }
    QString work;
    QStringList errors;
};

TEST_F(WindowTest, TheBoxesShowTheSettings)
{
    // The port and the value of Edit2 are left out on purpose of the text, so the 18 and 211 below
    // are defaults. Edit1 shows what stands before the colon, while the database keeps the whole
    // server name.
    Config("[MIRAV]\nSERVER NAME=dbhost:/data/banco.zlv\nUSER NAME=SYSDBA\n");
    auto f = Open();
    EXPECT_EQ(f->Caption(), "Sevidor 1.1");
    EXPECT_EQ(f->Edit1->Text(), "dbhost");
    EXPECT_EQ(f->Edit2->Text(), "18");
    EXPECT_EQ(f->edtPort->Text(), "211");
    EXPECT_EQ(f->IBDatabase1->ParamValue("SERVER NAME"), "dbhost:/data/banco.zlv");
    EXPECT_EQ(f->btnIniciar->Caption(), "Iniciar");
}

TEST_F(WindowTest, TheStartOpensTheDatabaseImportsAndHidesAndAnEventNeedsNoClick)
{
    Config(Connection());
    Order(12, {{2, 1, 40}});
    auto f = Open();
    f->Show();
    // Firing the timer by hand takes the way of an unattended start, without a click on the button
    // and without waiting for the interval.
    vcltest::FireTimer(f->Timer1);
    EXPECT_TRUE(f->Started());
    EXPECT_FALSE(f->isVisible()) << "hidden once started";
    EXPECT_FALSE(f->btnIniciar->Enabled());
    EXPECT_EQ(f->btnIniciar->Caption(), "Parar");
    ASSERT_TRUE(f->Service && f->Service->Running());
    EXPECT_EQ(Count("CAD_VENDAMOBILE"), 0) << "the start runs the importer";
    EXPECT_EQ(Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_MESA=12").toDouble(), 40);
    // An order another connection commits while the window is hidden.
    ventrax::TMobileOrder o;
    o.Mesa = 12;
    o.Lines = {{1, 2, rtl::Currency(5), rtl::Currency(10)}};
    ventrax::WriteMobileOrder(db->Database(), o);
    // Nothing here calls the importer, so the rows can vanish only if the window wakes by itself.
    // The wait gives up after 15 seconds.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return Count("CAD_VENDAMOBILE") == 0; }, 15000));
    // The second order joins the open sale of table 12: 40 + 10 = 50, and VENDA still has one row
    // below.
    EXPECT_EQ(Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_MESA=12").toDouble(), 50);
    // "Transmitir Produtos" with nothing pending changes nothing.
    f->Button2->Click();
    EXPECT_EQ(Count("VENDA"), 1);
    EXPECT_EQ(f->State.QtEnvio, 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(WindowTest, AStartThatCannotOpenTheDatabaseStartsNothing)
{
    // The second case names a database that does exist, but under [BDE], so the missing section is
    // the sole reason for its failure.
    struct TCase {
        const char* Name;
        QString Config, Error;
    } cases[] = {
        {"an unreachable database", "[MIRAV]\nSERVER NAME=" + dir.path() + "/nao-existe.zlv\nUSER NAME=SYSDBA\n", ""},
        {"a file without [MIRAV]", "[BDE]\nSERVER NAME=" + db->Path() + "\n", "config.ini sem a seção [MIRAV]: "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        errors.clear();
        Config(c.Config);
        Order(12, {{2, 1, 40}});
        auto f = Open();
        f->btnIniciar->Click();
        EXPECT_FALSE(f->Started());
        EXPECT_TRUE(f->btnIniciar->Enabled());
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith(c.Error)) << errors[0].toStdString();
        // Orders pile up over the cases because nothing imports them, so the check is for more
        // than zero and not for an exact count.
        EXPECT_GT(Count("CAD_VENDAMOBILE"), 0) << "nothing imported";
    }
}

TEST_F(WindowTest, AServiceThatCannotStartLeavesTheImportRunning)
{
    // Holding the port open until the click guarantees that the service finds it in use. The
    // system picks the number, so it cannot clash with another program.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    Config(Connection().replace("PORTA=0", QString("PORTA=%1").arg(taken.serverPort())));
    Order(12, {{2, 1, 40}});
    auto f = Open();
    f->btnIniciar->Click();
    // Started() speaks of the import and the button's caption of the service, so the two differ
    // here.
    EXPECT_TRUE(f->Started());
    EXPECT_EQ(Count("CAD_VENDAMOBILE"), 0) << "imported all the same";
    EXPECT_EQ(f->btnIniciar->Caption(), "Iniciar");
    EXPECT_TRUE(f->btnIniciar->Enabled());
    EXPECT_FALSE(f->Service);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("O serviço não pôde escutar em 127.0.0.1:")) << errors[0].toStdString();
    EXPECT_TRUE(ErrorFiles().startsWith("SERVIÇO - O serviço não pôde escutar")) << ErrorFiles().toStdString();
    // Once the port is free the button starts the service alone.
    taken.close();
    f->btnIniciar->Click();
    EXPECT_EQ(f->btnIniciar->Caption(), "Parar");
}

TEST_F(WindowTest, TheWindowListsThePendingLines)
{
    Config(Connection());
    auto f = Open();
    // The database is opened by hand because a full start would import the pending lines and leave
    // nothing to list.
    f->IBDatabase1->Open();
    Order(12, {{1, 2, 10}, {2, 1, 40}});
    Order(0, {{4, 1, 50}}, 1, "maria", "rua a, 10");
    f->Refresh();
    // Three pending lines and the heading make 4 rows. The unit price in the first is 5,00, from a
    // total of 10,00 for 2.
    ASSERT_EQ(f->e->RowCount(), 4);
    EXPECT_EQ(f->e->Rows(0), QStringList({"Comanda", "Mesa", "Produto", "Qtde", "Vlr.Unit.", "Vlr.Total"}));
    EXPECT_EQ(f->e->Rows(1), QStringList({"", "12", "REFRIGERANTE LATA", "2", "5,00", "10,00"}));
    EXPECT_EQ(f->e->ColWidths(2), 256);
    f->Show();
    EXPECT_FALSE(vcltest::SavePng(f.get(), "server-principal").isEmpty());
    EXPECT_TRUE(vcltest::LayoutFaults(f.get()).isEmpty()) << vcltest::LayoutFaults(f.get()).join('\n').toStdString();
}

TEST_F(WindowTest, ASecondServerOnTheDataRootEndsAndLeavesTheFirst)
{
    QFile config(home + "/CONFIG.INI");
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(Connection().toUtf8());
    config.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MIRAV_HOME", home);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess first, second;
    for (QProcess* p : {&first, &second}) {
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(home);
    }
    first.start(SERVER_PROGRAM, {});
    ASSERT_TRUE(first.waitForStarted(30000));
    // The second program may start only when the first one's window is up; started together,
    // either of them could be the one that ends.
    ASSERT_TRUE(testsupport::WaitUntil([] { return win::FindWindow("Sevidor 1.1"); }, 30000));
    second.start(SERVER_PROGRAM, {});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(second.readAllStandardError()).contains("Este programa já está sendo executado"));
    EXPECT_EQ(first.state(), QProcess::Running);
    // The second process has ended by now, so the window found belongs to the first.
    EXPECT_TRUE(win::FindWindow("Sevidor 1.1"));
    first.terminate();
    // A program that ignores the polite request is killed, so that none is left running on a data
    // root about to be removed.
    if (!first.waitForFinished(10000)) {
        first.kill();
        first.waitForFinished(10000);
    }
}
