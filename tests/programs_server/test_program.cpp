// Server's settings from config.ini, and the wake-ups of the importer: the start, the button, the
// event "NOVO" with the looks again after it, and wake-ups that come during a run.

#include "ServerFixture.h"
#include "platform/data/DBEvents.h"
#include "platform/rvd/RvdSecret.h"
#include "programs/server/ServerSettings.h"
#include "tests/support/EventWait.h"

namespace {

// A fatal ASSERT needs a function that returns void, and it leaves this helper, not the calling
// test. The text reaches the disk when f goes out of scope and closes.
void Write(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

} // namespace

TEST_F(ServerTest, TheSettingsComeFromConfigIniWhateverItsCase)
{
    const QString work = dir.path() + "/work";
    QDir().mkpath(work);
    // What a file leaves out shows the defaults: the first has no [FICHA], hence 18 and the
    // standard footer, and the second no FICHAPORFICHA, hence false. Host is the part of SERVER
    // NAME before the colon, empty for a plain path.
    struct TCase {
        const char* Name;
        QString File, Text;
        QString ServerName, Host, Password, Rodape;
        int Tamanho;
        bool FichaPorFicha;
    } cases[] = {
        {"a database on a host", "config.ini",
         "[MIRAV]\nSERVER NAME=dbhost:/data/banco.zlv\nUSER NAME=SYSDBA\nPASSWORD=masterkey\nNR_CAIXA=3\n"
         "MESAPORCAIXA=5\nFICHAPORFICHA=sim\n",
         "dbhost:/data/banco.zlv", "dbhost", "masterkey", "www.rivurudi.com.br", 18, true},
        {"the data root's file, the embedded database, an encrypted password", "CONFIG.INI",
         "[MIRAV]\nSERVER NAME=/data/banco.zlv\nUSER NAME=SYSDBA\nPASSWORD=" + rvd::EncryptSecret("segredo") +
             "\n[FICHA]\nTAMANHO=14\nRODAPE=www.exemplo.com.br\n",
         "/data/banco.zlv", "", "segredo", "www.exemplo.com.br", 14, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // On a case-sensitive file system the first case's config.ini would otherwise stay beside
        // the second case's CONFIG.INI, and the read could take the wrong one.
        QDir(work).removeRecursively();
        QDir().mkpath(work);
        Write(work + "/" + c.File, c.Text);
        const ServerSettings::TSettings s = ServerSettings::Read(work);
        EXPECT_EQ(s.ServerName, c.ServerName);
        EXPECT_EQ(s.Host, c.Host);
        EXPECT_EQ(s.Password, c.Password);
        EXPECT_EQ(s.Tamanho, c.Tamanho);
        EXPECT_EQ(s.Import.FichaPorFicha, c.FichaPorFicha);
        EXPECT_EQ(s.Import.Rodape, c.Rodape);
        // Neither file sets a port, so this is the default.
        EXPECT_EQ(s.Porta, "211");
        EXPECT_EQ(ServerSettings::ConnectionParams(s),
                  QStringList({"SERVER NAME=" + c.ServerName, "USER NAME=SYSDBA", "PASSWORD=" + c.Password}));
    }
    // The folder still holds the second case's file, which has no NR_CAIXA: a missing number stays
    // empty and gets no default.
    EXPECT_EQ(ServerSettings::Read(work).Import.NrCaixa, "");
}

TEST_F(ServerTest, AFileWithoutTheMiravSectionSaysWhatToWrite)
{
    const QString work = dir.path() + "/work";
    QDir().mkpath(work);
    Write(work + "/CONFIG.INI", "[BDE]\nSERVER NAME=/data/banco.zlv\nUSER NAME=SYSDBA\n");
    try {
        ServerSettings::Read(work);
        FAIL() << "read without [MIRAV]";
    } catch (const ServerSettings::ESettingsError& e) {
        EXPECT_TRUE(e.Message().startsWith("config.ini sem a seção [MIRAV]: ")) << e.Message().toStdString();
    }
    // A password this installation's key cannot read.
    Write(work + "/CONFIG.INI", "[MIRAV]\nPASSWORD=mrv1:AAAA\n");
    EXPECT_THROW(ServerSettings::Read(work), ServerSettings::ESettingsError);
}

TEST(Waker, OnlyNovoWakesAndTheProgramLooksAgainAfterAnAlert)
{
    PrincipalRules::TState state;
    QList<int> scheduled;
    int imports = 0, restarts = 0;
    bool find = false;
    // The callbacks here are the restart, an unused one, the import and the schedule. The last
    // only records the delay, so no timer runs and the test calls LookAgain in its place.
    PrincipalRules::TWaker waker(state, {[&] { ++restarts; }, nullptr,
                                         [&] {
                                             ++imports;
                                             state.QtEnvio = 0;
                                             PrincipalRules::TRunResult r;
                                             r.Orders = find ? 1 : 0;
                                             return r;
                                         },
                                         [&](int ms) { scheduled << ms; }});
    waker.Event("FECHOU");
    EXPECT_EQ(imports, 0);
    EXPECT_EQ(state.QtEnvio, 0);
    waker.Event("NOVO");
    EXPECT_EQ(imports, 1);
    EXPECT_EQ(restarts, 1) << "a new transaction sees what others committed";
    // An empty look moves on through 250, 1000 and 4000. This one schedules 1000, the one that
    // finds an order goes back to 250, and the next two schedule 1000 and 4000. The look after
    // those imports but schedules nothing, and the last call doesn't even import: 6 imports from 7
    // calls.
    waker.LookAgain();
    find = true;
    waker.LookAgain(); // an order found: the series starts again
    find = false;
    waker.LookAgain();
    waker.LookAgain();
    waker.LookAgain();
    waker.LookAgain(); // the series is over
    EXPECT_EQ(scheduled, QList<int>({250, 1000, 250, 1000, 4000}));
    EXPECT_EQ(imports, 6);
    waker.Wake();
    EXPECT_EQ(imports, 7);
    EXPECT_EQ(scheduled.size(), 5) << "the start and the button look once";
}

TEST(Waker, WakeUpsDuringARunMakeExtraPassesNeverANestedRun)
{
    PrincipalRules::TState state;
    int imports = 0, passes = 0;
    // The import callback needs the waker that is still being constructed, so it goes through a
    // pointer that is set before the first event.
    PrincipalRules::TWaker* self = nullptr;
    PrincipalRules::TWaker waker(state, {nullptr, nullptr,
                                         [&] {
                                             ++imports;
                                             // The first event makes QtEnvio 1. Pass 1 adds two
                                             // and takes one off, leaving 2; passes 2 and 3 bring
                                             // it to 0. Events during a run only raise the count,
                                             // hence one import with three passes.
                                             while (state.QtEnvio > 0) {
                                                 // The list's reread lets two events in.
                                                 if (++passes == 1) {
                                                     self->Event("NOVO");
                                                     self->Event("NOVO");
                                                 }
                                                 --state.QtEnvio;
                                             }
                                             return PrincipalRules::TRunResult{};
                                         },
                                         nullptr});
    self = &waker;
    waker.Event("NOVO");
    EXPECT_EQ(imports, 1);
    EXPECT_EQ(passes, 3);
    EXPECT_FALSE(waker.Incluindo());
}

TEST_F(ServerTest, AnOrderCommittedElsewhereIsImportedOnItsEventAndAnEmptyWakeUpChangesNothing)
{
    // The import runs on a connection of its own while the order is written through the fixture's,
    // so the importer sees the order only once it is committed.
    TDatabase importer;
    importer.Params = db->Params();
    importer.Open();
    QList<int> scheduled;
    PrincipalRules::TWaker waker(state, {nullptr, nullptr,
                                         [&] { return PrincipalRules::IncluiVenda(importer, settings, state, hooks); },
                                         [&](int ms) { scheduled << ms; }});
    // "Transmitir Produtos" with nothing pending.
    waker.Wake();
    EXPECT_EQ(state.QtEnvio, 0);
    EXPECT_EQ(Count("VENDA"), 0);
    EXPECT_TRUE(ErrorFiles().isEmpty());

    TDatabaseEvents events(&importer);
    events.Events = {"NOVO"};
    events.OnEventAlert = [&](const QString& name, int) { waker.Event(name); };
    events.RegisterEvents();
    ventrax::TMobileOrder o;
    o.Mesa = 12;
    o.Lines = {{2, 1, rtl::Currency(40), rtl::Currency(40)}};
    ventrax::WriteMobileOrder(db->Database(), o);
    // The order is already in the table when the wait starts, so a count of 0 means that the
    // import has taken it.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return Count("CAD_VENDAMOBILE") == 0; }, 15000));
    EXPECT_EQ(Value("SELECT NOTA_MESA FROM VENDA").toInt(), 12);
    // value(0) gives 0 for an empty list, so a look that was not scheduled fails this check
    // without an out-of-range access.
    EXPECT_EQ(scheduled.value(0), 250);
    events.UnRegisterEvents();
}
