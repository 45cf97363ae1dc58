// The built program offscreen on a scratch data root, its terminals simulated and driven through
// the simulator's socket, its database the test database.

#include "VentraxFixture.h"
#include "platform/devices/TerminalSwitchSocket.h"
#include "platform/rtl/Classes.h"
#include "platform/win/Registry.h"
#include "programs/ventrax/uTerminaisParalela.h"
#include "tests/support/EventWait.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>

namespace {

// Call this before Launch, because the program takes its database and switch from these settings
// when it starts.
void Setting(const QString& name, const QString& value)
{
    win::TRegistry reg;
    reg.RootKey = win::HKEY_LOCAL_MACHINE;
    ASSERT_TRUE(reg.OpenKey(ventrax::SettingsKey(), true));
    reg.WriteString(name, value);
}

} // namespace

// Runs the program as a separate process that has its own simulator. Lines and Shown would read
// the fixture's simulator, which the program does not touch, so displays are asked for with
// Display. Rows and Orders still serve, since both sides use the same database.
class VentraxProgram : public VentraxTest {
protected:
    void TearDown() override
    {
        // A failed ASSERT leaves the test with the program still running. It is ended here, before
        // the fixture removes the database and the folder under it.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(30000);
        }
        VentraxTest::TearDown();
    }
    void Launch()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MIRAV_HOME", home);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(home);
        process.start(VENTRAX_PROGRAM, {});
        ASSERT_TRUE(process.waitForStarted(30000));
    }
    QJsonObject Command(const QString& line) { return devices::SwitchSocketCommand(socket(), line); }
    QStringList Display(int terminal)
    {
        QStringList out;
        // An answer without "linhas" gives an empty list, and value() past its end gives an empty
        // string, so a wait can ask before the displays are filled.
        for (const auto& v : Command(QStringLiteral("VISOR %1").arg(terminal))["linhas"].toArray()) out << v.toString();
        return out;
    }
    QString socket() const { return home + "/ventrax-terminais.sock"; }
    QStringList Log() const
    {
        const QString path = home + "/c/rivurudi/logs/ventrax.log";
        // No log yet counts as an empty one, which lets a wait begin before the program has
        // written its first line.
        return QFile::exists(path) ? rtl::LoadFromFile(path) : QStringList();
    }
    static bool WaitFor(const std::function<bool()>& done) { return testsupport::WaitUntil(done, 60000); }
    QProcess process;
};

TEST_F(VentraxProgram, RunsHiddenTakesAnOrderAndClosesTheTerminals)
{
    Setting("Banco", db->Path());
    Setting("Comutadora", "SIMULADOR");
    Setting("Senha", "segredo-de-teste");
    Launch();
    // Started without a click: every terminal welcomes, and the window says "Para".
    ASSERT_TRUE(WaitFor([&] { return Display(31).value(3) == "Bem Vindo -> ENTER"; }))
        << process.readAllStandardError().toStdString();
    // The registry is read after this line is logged, when the start is through.
    ASSERT_TRUE(WaitFor([&] { return !Log().filter("terminais iniciados (porta 378, tempo 500)").isEmpty(); }));
    // The password typed into the settings is kept encrypted from then on.
    const QString registry = QString::fromUtf8([&] {
        QFile f(win::RegistryFileName());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }());
    EXPECT_FALSE(registry.contains("segredo-de-teste"));
    EXPECT_TRUE(registry.contains("mrv1:"));

    // TECLAS sends key codes, 13 being Enter, and TEXTO types characters. Together they spell the
    // first script of the dialogue tests and must leave the same row.
    for (const char* line : {"TECLAS 0 13", "TEXTO 0 12", "TECLAS 0 13 13", "TEXTO 0 7891000100103", "TECLAS 0 13",
                             "TEXTO 0 2", "TECLAS 0 13 13 13"})
        ASSERT_TRUE(Command(line)["ok"].toBool()) << line;
    ASSERT_TRUE(WaitFor([&] { return Rows() == QStringList({"12|NULL|2|4.5|9|1"}); }))
        << Rows().join(" ").toStdString();
    ASSERT_TRUE(WaitFor([&] { return Display(0).value(0) == "Enviado com Sucesso!"; }));
    EXPECT_EQ(Orders(), 1);

    // What the socket does not understand changes no terminal.
    const QStringList before = Display(5);
    // An unknown command, a bad key code after a good one, and a terminal that does not exist. The
    // display of terminal 5 must stay as it was, so the good 13 before the 999 is not carried out
    // either.
    for (const char* line : {"LIMPA 5", "TECLAS 5 13 999", "TECLAS 99 13"}) {
        const QJsonObject answer = Command(line);
        EXPECT_FALSE(answer["ok"].toBool()) << line;
        EXPECT_FALSE(answer["erro"].toString().isEmpty()) << line;
    }
    EXPECT_EQ(Display(5), before);

    // A shutdown closes the program as "Fechar" does.
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    const QStringList displays = rtl::LoadFromFile(home + "/ventrax-visores.txt");
    // In the file each terminal's number in brackets is followed by its display lines, so two
    // entries from there are the number and the first line.
    EXPECT_EQ(displays.mid(displays.indexOf("[0]"), 2), QStringList({"[0]", "Sistema Desativado!"}));
    EXPECT_EQ(displays.mid(displays.indexOf("[31]"), 2), QStringList({"[31]", "Sistema Desativado!"}));
    EXPECT_FALSE(Log().filter("programa fechado").isEmpty());
}

TEST_F(VentraxProgram, WithoutASwitchItSaysWhatIsMissing)
{
    // The database is set and the switch is not, so the switch is the one thing the message can be
    // about.
    Setting("Banco", db->Path());
    Launch();
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).contains("Comutadora não configurada"));
    // The program gives up before it opens its socket.
    EXPECT_FALSE(QFile::exists(socket()));
}
