// A shop's first day through the real program: mirav started as a process on a data root that
// scripts/firststart makes exactly as scripts/run does, typed into by a key script, then the
// database looked at. Later steps of a shop's day are further journeys here.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kScripts = MIRAV_JOURNEY_SCRIPTS;

struct TShop {
    QTemporaryDir dir;
    QString password, keypad, log;
    QString Home() const { return dir.path(); }
    QString Database() const { return dir.path() + "/dados/MIRAV.FDB"; }
};

// A data root as the first start of scripts/run makes it; the passwords as it prints them.
std::unique_ptr<TShop> FirstStart()
{
    auto shop = std::make_unique<TShop>();
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.remove("MIRAV_SUPERVISOR_PASSWORD");
    env.remove("MIRAV_KEYPAD_PASSWORD");
    env.insert("MIRAV_HOME", shop->Home());
    env.insert("MIRAV_BUILD_DIR", MIRAV_BUILD_DIR);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("bash", {QString(MIRAV_SOURCE_DIR) + "/scripts/firststart"});
    p.waitForFinished(120000);
    shop->log = QString::fromUtf8(p.readAll());
    const auto login = QRegularExpression("Usuário: ADM   Senha: (\\S+)").match(shop->log);
    const auto keypad = QRegularExpression("Senha do teclado do supervisor: (\\d+)").match(shop->log);
    if (p.exitCode() != 0 || !login.hasMatch() || !keypad.hasMatch()) return nullptr;
    shop->password = login.captured(1);
    shop->keypad = keypad.captured(1);
    return shop;
}

// The script of a journey with its includes and the shop's values.
QString Script(const QString& name, const TShop& shop)
{
    QFile f(kScripts + "/" + name);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    QString text = QString::fromUtf8(f.readAll());
    static const QRegularExpression include("\\{INCLUIR ([^}]+)\\}");
    for (auto m = include.match(text); m.hasMatch(); m = include.match(text))
        text.replace(m.capturedStart(), m.capturedLength(), Script(m.captured(1), shop));
    return text.replace("{SENHA}", shop.password).replace("{TECLADO}", shop.keypad);
}

struct TRun {
    bool finished = false;
    int code = -1;
    QString output;
};

// Starts the built program in the shop's data root with the journey's script; its screens'
// pictures go to the build's test output.
TRun Drive(const TShop& shop, const QString& journey, const QString& scriptName)
{
    const QString script = shop.Home() + "/roteiro.txt";
    QFile f(script);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(Script(scriptName, shop).toUtf8());
    f.close();
    const QString shots = QString(MIRAV_BUILD_DIR) + "/test-output/journeys/" + journey;
    QDir(shots).removeRecursively();
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("MIRAV_HOME", shop.Home());
    env.insert("MIRAV_INPUT_SCRIPT", script);
    env.insert("MIRAV_SHOTS", shots);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(shop.Home());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(MIRAV_PROGRAM, {});
    TRun run;
    run.finished = p.waitForFinished(100000);
    if (!run.finished) {
        p.kill();
        p.waitForFinished(5000);
    }
    run.code = p.exitCode();
    run.output = QString::fromUtf8(p.readAll());
    return run;
}

QStringList Shots(const QString& journey)
{
    return QDir(QString(MIRAV_BUILD_DIR) + "/test-output/journeys/" + journey).entryList({"*.png"}, QDir::Files, QDir::Name);
}

// Log in as ADM with the printed password, close the program with its question: the program
// ends by itself, and nothing of it stays attached to the database.
TEST(Journey, LoginAndCloseWithTheQuestion)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    auto run = Drive(*shop, "fechar", "fechar.txt");
    ASSERT_TRUE(run.finished) << run.output.toStdString();
    EXPECT_EQ(run.code, 0) << run.output.toStdString();
    EXPECT_EQ(Shots("fechar"), (QStringList{"entrada.png", "pergunta.png", "principal.png"}));
    TestDatabase::PrepareEngine();
    TDatabase db;
    db.Params << "SERVER NAME=" + shop->Database();
    EXPECT_EQ(db.QueryValue("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION").toInt(), 0);
    db.Close();
}

}  // namespace
