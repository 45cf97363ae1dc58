/*
 * Runs the Windows-style services (drive and share paths, port names, registry, window titles,
 * starting programs, the internet check) against a temporary folder. The fixture points MIRAV_HOME
 * at a new folder before each test, the win functions take it as their data root, and the tests
 * lay out files below it and compare the answers. That variable belongs to the whole process, as
 * do the working directory and the desktop opener that some tests swap and put back, so tests in
 * one process must run one after another. TITLE_HELPER is the path of a separate program used
 * where a second process is needed.
 */
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"
#include "platform/win/PortNames.h"
#include "platform/win/Registry.h"
#include "platform/win/Shell.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WindowTitle.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <vector>

namespace {

class WinTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    void SetUp() override { qputenv("MIRAV_HOME", home.path().toLocal8Bit()); }
    void TearDown() override { qunsetenv("MIRAV_HOME"); }
    // Canonical because the temporary folder may be reached through a symbolic link, while the
    // paths it is compared with are resolved.
    QString Root() const { return QDir(home.path()).canonicalPath(); }
    // Creates the missing folders above the file and overwrites an existing one. A failed
    // assertion here returns from Touch only; the calling test goes on.
    static void Touch(const QString& path, const QByteArray& data = "x")
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
};

} // namespace

TEST_F(WinTest, DrivePathsFindFilesWhateverTheirCase)
{
    EXPECT_EQ(win::DataRoot(), Root());
    // The one real file, all in lower case; the lookups that follow spell it in other ways.
    Touch(Root() + "/c/rivurudi/mirav/nfe/x.xml");
    EXPECT_EQ(win::MapPath("c:\\RIVURUDI\\Mirav\\NFE\\x.xml"), Root() + "/c/rivurudi/mirav/nfe/x.xml");
    EXPECT_TRUE(win::FileExists("C:\\Rivurudi\\MIRAV\\nfe\\X.XML"));
    EXPECT_TRUE(win::DirectoryExists("c:/rivurudi/Mirav/"));
    EXPECT_FALSE(win::FileExists("c:\\rivurudi\\mirav\\nfe")); // a folder is not a file
    // Missing parts keep their case after the existing folders.
    EXPECT_EQ(win::MapPath("c:\\RIVURUDI\\Mirav\\NFE\\Novo\\a.xml"), Root() + "/c/rivurudi/mirav/nfe/Novo/a.xml");
    // The drive becomes a lower-case folder, the missing "Backup" keeps its case, and the closing
    // separator is dropped. MapFolder below differs: it creates the folder and ends its result
    // with a slash.
    EXPECT_EQ(win::MapPath("D:\\Backup\\"), Root() + "/d/Backup");
    EXPECT_EQ(win::MapFolder("c:\\RIVURUDI\\Mirav\\Email"), Root() + "/c/rivurudi/mirav/Email/");
    EXPECT_TRUE(QFileInfo(Root() + "/c/rivurudi/mirav/Email").isDir());
    // Creates the folder the file will go in, so a caller can open the result for writing at once.
    const QString w = win::MapFileForWriting("c:\\rivurudi\\lognfe\\20240131-101010.txt");
    EXPECT_EQ(w, Root() + "/c/rivurudi/lognfe/20240131-101010.txt");
    EXPECT_TRUE(QFileInfo(Root() + "/c/rivurudi/lognfe").isDir());
    EXPECT_TRUE(win::DeleteFile("c:\\RIVURUDI\\mirav\\nfe\\x.xml"));
    EXPECT_FALSE(QFile::exists(Root() + "/c/rivurudi/mirav/nfe/x.xml"));
}

TEST_F(WinTest, DotDotNeverLeavesTheDataRoot)
{
    for (const char* name : {"c:\\..\\..\\..\\etc\\passwd", "c:\\rivurudi\\..\\..\\..\\etc\\passwd", "c:/../etc/passwd",
                             "\\\\servidor\\dados\\..\\..\\..\\..\\etc\\passwd"}) {
        const QString p = win::MapPath(name);
        EXPECT_TRUE(win::IsInsideDataRoot(p)) << name << " -> " << p.toStdString();
        EXPECT_TRUE(p.endsWith("/etc/passwd")) << p.toStdString();
    }
    // Two of the three ".." undo b and a; the third has nothing left to undo and is ignored, so
    // the path stays in the drive's folder.
    EXPECT_EQ(win::MapPath("c:\\a\\b\\..\\..\\..\\x.txt"), Root() + "/c/x.txt");
    // For a share the floor lies below both host and share, so ".." cannot reach another share of
    // the same host.
    EXPECT_EQ(win::MapPath("\\\\Servidor\\Dados\\..\\x.txt"), Root() + "/shares/servidor/dados/x.txt");
    EXPECT_FALSE(win::IsInsideDataRoot("/etc/passwd"));
    // This path begins with the root's own text but leads out of it, so comparing prefixes without
    // resolving ".." would give the wrong answer.
    EXPECT_FALSE(win::IsInsideDataRoot(Root() + "/../x"));
}

TEST_F(WinTest, ShareNamesWithoutARealHostOrShareAreRefused)
{
    // Names built from a setting ("\\\\" + host + "\\rivurudi\\...") where the setting is blank
    // or holds a dot name must not reach a folder above the share.
    for (const char* name : {"\\\\..\\..\\etc\\passwd", "\\\\..\\..\\..\\x.txt", "\\\\.\\dados\\x.txt",
                             "\\\\servidor\\..\\x.txt", "\\\\servidor\\.\\x.txt", "\\\\\\rivurudi\\x.txt",
                             "\\\\servidor\\\\x.txt", "//../../x.txt", "\\\\ .. \\dados\\x.txt", "\\\\servidor"}) {
        // A refusal is an empty path, and FileExists must treat that as not found.
        EXPECT_EQ(win::MapPath(name), QString()) << name;
        EXPECT_FALSE(win::FileExists(name)) << name;
    }
    EXPECT_EQ(win::ShareFolder("..", ".."), QString());
    // A host must be one plain name; one holding separators is refused before it becomes part of a
    // path.
    EXPECT_EQ(win::ShareFolder("a/../..", "x"), QString());
    EXPECT_EQ(win::MapFolder("\\\\..\\..\\novo"), QString());
    // MapFolder creates what it maps, so this checks that the refused name left no folder beside
    // the root.
    EXPECT_FALSE(QFileInfo::exists(Root() + "/../novo"));
}

TEST_F(WinTest, SharesAndRelativeNames)
{
    EXPECT_EQ(win::MapPath("\\\\Servidor\\Mirav\\nfe\\a.xml"), Root() + "/shares/servidor/mirav/nfe/a.xml");
    QTemporaryDir mapped;
    Touch(mapped.path() + "/NFE/A.xml");
    // From here the share leads to a folder outside the data root. Host and share match whatever
    // their case, and the search below the mapped folder ignores case as well: "nfe\a.xml" finds
    // "NFE/A.xml".
    win::SetShareFolder("SERVIDOR", "mirav", mapped.path());
    EXPECT_EQ(win::MapPath("\\\\servidor\\MIRAV\\nfe\\a.xml"), mapped.path() + "/NFE/A.xml");
    EXPECT_EQ(win::ShareFolder("Servidor", "Mirav"), QDir::cleanPath(mapped.path()));

    QTemporaryDir work;
    // Remembered because the working directory is process-wide; it is put back before the
    // temporary folder is removed. Relative names start from this directory, not from the data
    // root.
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    Touch(work.path() + "/CONFIG.INI");
    EXPECT_EQ(win::MapPath("config.ini"), QDir(work.path()).canonicalPath() + "/CONFIG.INI");
    EXPECT_EQ(win::MapPath("sub\\Novo.txt"), QDir(work.path()).canonicalPath() + "/sub/Novo.txt");
    QDir::setCurrent(old);
    EXPECT_EQ(win::MapPath("/tmp/../tmp"), "/tmp");
    EXPECT_TRUE(win::MapPath("").isEmpty());
}

TEST_F(WinTest, PortNamesResolveToMappedTargetsOrLinuxDevices)
{
    Touch(Root() + "/c/rivurudi/gaveta/leia.txt");
    // A target may carry a speed after a comma. A relative target such as the one for LPT3 is
    // taken from the data root, unlike the relative names given to MapPath.
    Touch(win::PortsFileName(), "[PORTAS]\n"
                                "com3=/dev/ttyUSB0,19200\n"
                                "LPT2=c:\\RIVURUDI\\Gaveta\\saida.bin\n"
                                "LPT3=spool\\lpt3.prn\n"
                                "CORTE=balcao.local:9100\n"
                                "V6=[::1]:9100\n"
                                "USB=/dev/usb/lp1\n"
                                "COM8=/dev/ttyS0,rapido\n");
    // Names absent from the file fall back to Linux devices, counted from 0: COM1 is ttyS0, COM2
    // is ttyS1 and LPT1 is lp0. Blanks around the name and a closing colon are ignored. An IPv6
    // host is written in brackets because the address itself contains colons.
    struct Case {
        const char* name;
        win::TPortKind kind;
        QString where;
    } cases[] = {
        {"COM3", win::TPortKind::Serial, "/dev/ttyUSB0"},
        {" COM1 ", win::TPortKind::Serial, "/dev/ttyS0"},
        {"com2:", win::TPortKind::Serial, "/dev/ttyS1"},
        {"LPT1", win::TPortKind::Device, "/dev/lp0"},
        // A Windows target maps as MapPath does, finding the existing folders whatever their case.
        {"LPT2", win::TPortKind::File, Root() + "/c/rivurudi/gaveta/saida.bin"},
        {"LPT3", win::TPortKind::File, Root() + "/spool/lpt3.prn"},
        {"USB", win::TPortKind::Device, "/dev/usb/lp1"},
        {"corte", win::TPortKind::Tcp, "balcao.local:9100"},
        {"V6", win::TPortKind::Tcp, "[::1]:9100"},
        {"192.168.0.20:9100", win::TPortKind::Tcp, "192.168.0.20:9100"},
        {"/tmp/recibo.prn", win::TPortKind::File, "/tmp/recibo.prn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const win::TPortTarget t = win::ResolvePort(QString::fromLatin1(c.name));
        EXPECT_EQ(t.kind, c.kind);
        EXPECT_EQ(t.Describe(), c.where);
    }
    EXPECT_EQ(win::ResolvePort("COM3").baudRate, 19200);
    // COM1 has no entry and so no speed of its own; 9600 is the default.
    EXPECT_EQ(win::ResolvePort("COM1").baudRate, 9600);

    struct Bad {
        const char* name;
        const char* message;
    } bad[] = {
        {"  ", "Porta não informada."},
        {"IMPRESSORA9", "A porta \"IMPRESSORA9\" não está configurada"},
        {"\\\\SERVIDOR\\EPSON", "não está configurada"},
        {"c:9100", "não está configurada"}, // a drive letter is no host
        {"COM8", "O destino \"/dev/ttyS0,rapido\" da porta \"COM8\""},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        // Errors arrive as exceptions. Returning normally is itself a failure, and an exception of
        // another type escapes the handler and fails the test.
        try {
            win::ResolvePort(QString::fromLatin1(b.name));
            ADD_FAILURE() << "resolved";
        } catch (const rtl::Exception& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(b.message))) << e.Message().toStdString();
        }
    }
}

TEST_F(WinTest, RegistryInAnIniFile)
{
    win::TRegistry reg;
    const QString key = "Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION\\";
    EXPECT_FALSE(reg.OpenKey(key, false)); // an existing key is required
    // The failed open left no current key, so there is nowhere to write and the call returns
    // false.
    EXPECT_FALSE(reg.WriteInteger("mirav.exe", 11001));
    ASSERT_TRUE(reg.OpenKey(key, true));
    EXPECT_TRUE(reg.WriteInteger("mirav.exe", 11001));
    EXPECT_TRUE(reg.WriteString("Caminho", QString::fromUtf8("C:\\Rivurudi\\São Paulo")));
    reg.CloseKey();

    // A second object finds the values by a key in lower case without the closing backslash, so
    // they went through the stored file and not through the memory of the first.
    win::TRegistry again;
    ASSERT_TRUE(again.OpenKeyReadOnly(
        "software\\microsoft\\internet explorer\\main\\featurecontrol\\feature_browser_emulation"));
    EXPECT_EQ(again.ReadInteger("MIRAV.EXE"), 11001);
    EXPECT_EQ(again.ReadString("caminho"), QString::fromUtf8("C:\\Rivurudi\\São Paulo"));
    // The second argument is what an absent value returns.
    EXPECT_EQ(again.ReadInteger("ausente", -7), -7);
    EXPECT_FALSE(again.WriteString("x", "y")); // read-only
    EXPECT_EQ(again.GetValueNames().size(), 2);
    again.RootKey = win::HKEY_LOCAL_MACHINE;
    EXPECT_FALSE(again.KeyExists(key)); // roots are separate
    EXPECT_TRUE(QFile::exists(Root() + "/registry.ini"));

    ASSERT_TRUE(reg.OpenKey(key, false));
    EXPECT_TRUE(reg.DeleteValue("mirav.exe"));
    EXPECT_TRUE(reg.DeleteValue("Caminho"));
    EXPECT_TRUE(reg.KeyExists(key)); // the key outlives its values
    // Deleting a key takes everything beneath it, so the deep key opened above goes too.
    EXPECT_TRUE(reg.DeleteKey("Software\\Microsoft"));
    EXPECT_FALSE(reg.KeyExists(key));
}

TEST_F(WinTest, FindWindowWhileTheProgramRuns)
{
    EXPECT_FALSE(win::FindWindow("Fila Mirav"));
    QProcess helper;
    helper.start(TITLE_HELPER, {"title", "Fila Mirav"});
    ASSERT_TRUE(helper.waitForStarted(5000));
    // Waits for output and not just for the start: a process that has started may not have taken
    // the title yet.
    ASSERT_TRUE(helper.waitForReadyRead(10000));
    EXPECT_EQ(helper.readLine().trimmed(), "ready");
    EXPECT_TRUE(win::FindWindow("Fila Mirav"));
    EXPECT_TRUE(win::FindWindow("fila mirav")); // titles match whatever their case
    // The whole title must match; the beginning of one is not enough.
    EXPECT_FALSE(win::FindWindow("Fila"));
    {
        // The inner scope ends this object while the helper still runs. Its destructor must not
        // release a title it never held, which the FindWindow after the block checks.
        win::TWindowTitle second("Fila Mirav"); // a second instance does not take it over
        EXPECT_FALSE(second.Active());
    }
    EXPECT_TRUE(win::FindWindow("Fila Mirav"));
    // The end of its input tells the helper to exit normally, giving the title up on the way.
    helper.closeWriteChannel();
    ASSERT_TRUE(helper.waitForFinished(10000));
    EXPECT_FALSE(win::FindWindow("Fila Mirav"));

    // The title left by a program that was killed does not count, and can be taken again.
    QProcess killed;
    killed.start(TITLE_HELPER, {"title", "Fila Mirav"});
    ASSERT_TRUE(killed.waitForReadyRead(10000));
    // The process gets no chance to clean up. The wait that follows makes sure it is gone before
    // the title is looked for.
    killed.kill();
    killed.waitForFinished(5000);
    EXPECT_FALSE(win::FindWindow("Fila Mirav"));
    win::TWindowTitle mine("Fila Mirav");
    EXPECT_TRUE(mine.Active());
    EXPECT_TRUE(win::FindWindow("Fila Mirav"));
}

TEST_F(WinTest, FindWindowIsPerDataRoot)
{
    win::TWindowTitle title("Fila Mirav");
    ASSERT_TRUE(title.Active());
    QTemporaryDir other;
    // The root is read again at each call, so changing the variable is enough to look from another
    // root while the title is still held.
    qputenv("MIRAV_HOME", other.path().toLocal8Bit());
    EXPECT_FALSE(win::FindWindow("Fila Mirav"));
    // Put back before the title object is destroyed, so that it ends under the root it was made
    // in.
    qputenv("MIRAV_HOME", home.path().toLocal8Bit());
    EXPECT_TRUE(win::FindWindow("Fila Mirav"));
}

TEST_F(WinTest, ParametersAreSplitWithoutAShell)
{
    // Runs of blanks count as one separator, quotes hold blanks together, and a doubled quote
    // inside them stands for one quote character. An empty pair of quotes is kept as an empty
    // argument. Shell characters are ordinary text.
    struct {
        const char* text;
        QStringList args;
    } cases[] = {
        {"", {}},
        {"a b  c", {"a", "b", "c"}},
        {"\"dois termos\" x", {"dois termos", "x"}},
        {"\"com \"\"aspas\"\"\"", {"com \"aspas\""}},
        {"\"\" vazio", {"", "vazio"}},
        {"$(rm -rf x);|&", {"$(rm", "-rf", "x);|&"}},
    };
    for (const auto& c : cases) EXPECT_EQ(win::SplitParameters(c.text), c.args) << c.text;
}

TEST_F(WinTest, RunHiddenStartsTheProgramBesideUs)
{
    // The folder in the name is ignored and the file name matches whatever its case, with or
    // without ".exe".
    EXPECT_EQ(win::ProgramPath("C:\\Rivurudi\\Mirav-Title-Helper.EXE"), QString(TITLE_HELPER));
    EXPECT_TRUE(win::ProgramPath("NaoExiste.exe").isEmpty());
    EXPECT_TRUE(win::ProgramExists("mirav-title-helper"));
    EXPECT_FALSE(win::RunHidden("NaoExiste.exe"));

    const QString out = home.path() + "/args.txt";
    // The helper writes the arguments after the file name to that file, one per line. A shell
    // would have run the touch command and created "pwned"; here its words arrive as two plain
    // arguments. The folder path is not quoted, so the test relies on it having no blanks.
    ASSERT_TRUE(win::RunHidden("Mirav-Title-Helper.exe",
                               QString("args \"%1\" \"dois termos\" $(touch %2/pwned)").arg(out, home.path())));
    // The program is started without waiting for it, so its file is polled for up to ten seconds.
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(out) && t.elapsed() < 10000) QThread::msleep(20);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts),
              QStringList({"dois termos", "$(touch", home.path() + "/pwned)"}));
    EXPECT_FALSE(QFile::exists(home.path() + "/pwned"));

    // "%1.2" is the marker %1 followed by the text ".2", which gives a second file name and keeps
    // the first run's file out of the check.
    ASSERT_TRUE(win::ShellExecute("open", "Mirav-Title-Helper.exe", QString("args \"%1.2\" um").arg(out)));
    t.restart();
    while (!QFile::exists(out + ".2") && t.elapsed() < 10000) QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(out + ".2"));
    EXPECT_FALSE(win::ShellExecute("open", "c:\\nao\\existe.pdf"));

    // Documents and addresses reach the installed opener with the window state asked for;
    // a missing document never does.
    std::vector<std::pair<QUrl, int>> opened;
    // The opener holds a reference to the local list, so it must be removed before the test ends.
    win::SetDesktopOpener([&](const QUrl& u, int show) {
        opened.emplace_back(u, show);
        return true;
    });
    EXPECT_TRUE(win::ShellExecute("open", out, QString(), QString(), win::SW_SHOWMAXIMIZED));
    EXPECT_TRUE(win::ShellExecute("", "https://example.com/a"));
    EXPECT_FALSE(win::ShellExecute("open", "c:\\nao\\existe.pdf"));
    win::SetDesktopOpener({});
    // An assertion, because the lines below index the list. Only two of the three calls may reach
    // the opener, and the one that named no window state arrives as SW_SHOWNORMAL.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].first, QUrl::fromLocalFile(out));
    EXPECT_EQ(opened[0].second, win::SW_SHOWMAXIMIZED);
    EXPECT_EQ(opened[1].first, QUrl("https://example.com/a"));
    EXPECT_EQ(opened[1].second, win::SW_SHOWNORMAL);
}

TEST_F(WinTest, SystemFacts)
{
    EXPECT_FALSE(win::ComputerName().isEmpty());
    EXPECT_EQ(win::MachineName(), win::ComputerName());
    EXPECT_FALSE(win::UserName().isEmpty());
    QHostAddress ip(win::LocalIPAddress());
    // Text that is not an address has no known protocol, so this also covers a malformed answer.
    EXPECT_EQ(ip.protocol(), QAbstractSocket::IPv4Protocol);
}

TEST_F(WinTest, InternetCheckAnswersQuickly)
{
    // A probe that listens answers true; a closed port answers false; neither waits long.
    QTcpServer server;
    // Port 0 lets the system choose a free port, so the test cannot clash with a running service.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    win::TRegistry reg;
    reg.RootKey = win::HKEY_LOCAL_MACHINE;
    ASSERT_TRUE(reg.OpenKey("Software\\Mirav", true));
    reg.WriteString("InternetProbe", QString("127.0.0.1:%1").arg(server.serverPort()));
    // The system completes connections to a listening socket by itself, so the probe succeeds
    // although the test accepts nothing.
    EXPECT_TRUE(win::IsInternetConnected(1500));
    // Read before closing, since a closed server reports port 0.
    const quint16 port = server.serverPort();
    server.close();
    reg.WriteString("InternetProbe", QString("127.0.0.1:%1").arg(port));
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(win::IsInternetConnected(1500));
    // A closed local port refuses immediately, so the answer must come well before the 1500 ms
    // time-out.
    EXPECT_LT(t.elapsed(), 1000);
    reg.WriteString("InternetProbe", "nome.que.precisaria.de.dns:53");
    EXPECT_FALSE(win::IsInternetConnected(1500));

    // The default probe: whatever the network, the answer comes within the time-out.
    reg.DeleteValue("InternetProbe");
    t.restart();
    // The answer depends on the machine's network and is ignored; only the time is checked, with
    // one second to spare over the time-out.
    win::IsInternetConnected(1500);
    EXPECT_LT(t.elapsed(), 2500);
}
