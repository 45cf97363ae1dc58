// A shop's first day through the real program: mirav started as a process on a data root that
// scripts/firststart makes exactly as scripts/run does, typed into by a key script, then the
// database looked at with a connection of its own once the program ended. Each journey starts
// from a fresh shop and types the earlier steps it needs again. Later steps of a shop's day are
// further journeys here.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/devices/TerminalSwitchSocket.h"
#include "platform/devices/Turnstile8x.h"
#include "platform/win/Paths.h"
#include "platform/win/Registry.h"
#include "sales/SaleDocument.h"
#include "tests/support/PdfPages.h"
#include "tests/support/SmtpSink.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <mutex>

namespace {

const QString kScripts = MIRAV_JOURNEY_SCRIPTS;

struct TShop {
    QTemporaryDir dir;
    QString home; // a data root of its own, else the temporary folder
    QString password, keypad, log;
    QString Home() const { return home.isEmpty() ? dir.path() : home; }
    QString Database() const { return Home() + "/dados/MIRAV.FDB"; }
};

// The passwords of the shop the first start made, as it printed them.
bool ReadPasswords(TShop& shop)
{
    const auto login = QRegularExpression("Usuário: ADM   Senha: (\\S+)").match(shop.log);
    const auto keypad = QRegularExpression("Senha do teclado do supervisor: (\\d+)").match(shop.log);
    if (!login.hasMatch() || !keypad.hasMatch()) return false;
    shop.password = login.captured(1);
    shop.keypad = keypad.captured(1);
    return true;
}

// A data root as the first start of scripts/run makes it (in `home`, or a temporary folder).
std::unique_ptr<TShop> MadeByFirstStart(const QString& home = {})
{
    auto shop = std::make_unique<TShop>();
    shop->home = home;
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
    if (p.exitCode() != 0 || !ReadPasswords(*shop)) return nullptr;
    return shop;
}

// In a run of the journeys side by side (scripts/side-by-side), the data root the first start made
// once for the whole run, in the folder the run shares: the first journey to need it makes it
// while the others wait on its lock; its output is written last, so a root without it is unfinished.
std::unique_ptr<TShop> MadeOnceForTheRun(const QString& shared)
{
    QLockFile lock(shared + "/primeiro-inicio.lock");
    lock.setStaleLockTime(0); // the first start may take long; a dead holder is still seen
    if (!lock.lock()) return nullptr;
    const QString home = shared + "/primeiro-inicio";
    QFile log(shared + "/primeiro-inicio.txt");
    if (log.open(QIODevice::ReadOnly)) {
        auto shop = std::make_unique<TShop>();
        shop->home = home;
        shop->log = QString::fromUtf8(log.readAll());
        return ReadPasswords(*shop) ? std::move(shop) : nullptr;
    }
    QDir(home).removeRecursively();
    auto shop = MadeByFirstStart(home);
    if (shop && log.open(QIODevice::WriteOnly)) log.write(shop->log.toUtf8());
    return shop;
}

// A fresh shop for each journey: a copy of the data root that the first start made once for this
// program (or this run) and that no journey drives (making the demo database takes seconds of CPU). The copy
// holds the first start's database, secret key and CONFIG.INI, the latter naming the copy's own
// database.
std::unique_ptr<TShop> FirstStart()
{
    static const std::unique_ptr<TShop> made =
        qEnvironmentVariableIsSet("MIRAV_SIDE_BY_SIDE_SHARED")
            ? MadeOnceForTheRun(qEnvironmentVariable("MIRAV_SIDE_BY_SIDE_SHARED"))
            : MadeByFirstStart();
    if (!made) return nullptr;
    auto shop = std::make_unique<TShop>();
    shop->password = made->password;
    shop->keypad = made->keypad;
    shop->log = made->log;
    QDir().mkpath(shop->Home() + "/dados");
    for (const char* name : {"dados/MIRAV.FDB", "mirav.key", "nfe.ini"}) {
        if (QFile::exists(made->Home() + "/" + name) &&
            !QFile::copy(made->Home() + "/" + name, shop->Home() + "/" + name))
            return nullptr;
    }
    // The fiscal files the first start installs (schemas, the web-service addresses).
    QDirIterator files(made->Home() + "/c", QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        const QString to = shop->Home() + from.mid(made->Home().size());
        if (!QDir().mkpath(QFileInfo(to).path()) || !QFile::copy(from, to)) return nullptr;
    }
    QFile in(made->Home() + "/CONFIG.INI");
    QFile out(shop->Home() + "/CONFIG.INI");
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return nullptr;
    out.write(in.readAll().replace(made->Database().toUtf8(), shop->Database().toUtf8()));
    return shop;
}

// The script of a journey with its includes and the shop's values (and the journey's own).
QString Script(const QString& name, const TShop& shop, const QMap<QString, QString>& values = {})
{
    QFile f(kScripts + "/" + name);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    QString text = QString::fromUtf8(f.readAll());
    static const QRegularExpression include("\\{INCLUIR ([^}]+)\\}");
    for (auto m = include.match(text); m.hasMatch(); m = include.match(text))
        text.replace(m.capturedStart(), m.capturedLength(), Script(m.captured(1), shop, values));
    for (auto v = values.begin(); v != values.end(); ++v) text.replace("{" + v.key() + "}", v.value());
    return text.replace("{SENHA}", shop.password).replace("{TECLADO}", shop.keypad);
}

struct TRun {
    bool finished = false;
    int code = -1;
    QString output;
    QStringList shots;
};

QString ShotsFolder(const QString& journey) { return QString(MIRAV_BUILD_DIR) + "/test-output/journeys/" + journey; }

// Starts the built program in the shop's data root with the journey's script, on an offscreen
// screen of a common notebook's size; its screens' pictures go to the build's test output.
void Launch(QProcess& p, const TShop& shop, const QString& journey, const QString& scriptName,
            const QMap<QString, QString>& values = {})
{
    const QString script = shop.Home() + "/roteiro.txt";
    QFile f(script);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(Script(scriptName, shop, values).toUtf8());
    f.close();
    const QString screen = shop.Home() + "/tela.json";
    QFile s(screen);
    s.open(QIODevice::WriteOnly | QIODevice::Truncate);
    s.write(R"({"screens": [{"name": "journey", "x": 0, "y": 0, "width": 1366, "height": 768,)"
            R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    s.close();
    const QString shots = ShotsFolder(journey);
    QDir(shots).removeRecursively();
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("MIRAV_HOME", shop.Home());
    env.insert("MIRAV_INPUT_SCRIPT", script);
    env.insert("MIRAV_SHOTS", shots);
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + screen);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(shop.Home());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(MIRAV_PROGRAM, {});
}

// Waits for the program Launch started, `seconds` at most, and what it left.
TRun Finish(QProcess& p, const QString& journey, int seconds = 100)
{
    TRun run;
    run.finished = p.waitForFinished(seconds * 1000);
    if (!run.finished) {
        p.kill();
        p.waitForFinished(5000);
    }
    run.code = p.exitCode();
    run.output = QString::fromUtf8(p.readAll());
    run.shots = QDir(ShotsFolder(journey)).entryList({"*.png"}, QDir::Files, QDir::Name);
    return run;
}

TRun Drive(const TShop& shop, const QString& journey, const QString& scriptName,
           const QMap<QString, QString>& values = {}, int seconds = 100)
{
    QProcess p;
    Launch(p, shop, journey, scriptName, values);
    return Finish(p, journey, seconds);
}

std::string Text(const QStringList& l) { return l.join(", ").toStdString(); }
std::string Text(const QVariant& v) { return v.toString().trimmed().toStdString(); }

// The program ran the whole script and ended by itself through the closing question. A script
// that stopped says at which step, why and what the step was for; the checks after it would only
// repeat that, so the journey ends there.
void AssertEndedByItself(const TRun& run)
{
    ASSERT_TRUE(run.finished) << "o programa não terminou:\n" << run.output.toStdString();
    QStringList stop;
    for (const QString& l : run.output.split('\n'))
        if (l.startsWith("roteiro") || l.startsWith("nota do roteiro")) stop << l;
    ASSERT_EQ(run.code, 0) << stop.join('\n').toStdString() << "\n\nsaída completa:\n" << run.output.toStdString();
}

void ExpectShots(const TRun& run, const QStringList& names)
{
    for (const QString& n : names)
        EXPECT_TRUE(run.shots.contains(n + ".png")) << "sem a imagem " << n.toStdString() << "; há " << Text(run.shots);
}

// The shop's database, opened once the program ended: nothing of the program may still be attached.
struct TLook {
    TDatabase db;
    explicit TLook(const TShop& shop)
    {
        TestDatabase::PrepareEngine();
        db.Params << "SERVER NAME=" + shop.Database();
    }
    ~TLook() { db.Close(); }
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return db.QueryValue(sql, params); }
};

void ExpectNothingAttached(TLook& look)
{
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION").toInt(),
              0);
}

// Log in as ADM with the printed password, close the program with its question: Return answers
// "Sim", the program ends by itself, and nothing of it stays attached to the database.
TEST(Journey, LoginAndCloseWithTheQuestion)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run = Drive(*shop, "fechar", "fechar.txt");
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"entrada", "principal", "pergunta"});
    TLook look(*shop);
    ExpectNothingAttached(look);
}

// The first start installs what the fiscal documents need where the program looks for them: the
// published NF-e, CT-e and MDF-e schemas and the web-service address table; the demonstration's
// NF-e environment is homologation.
TEST(Journey, FirstStartInstallsTheFiscalFiles)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const QString fiscal = shop->Home() + "/c/rivurudi/mirav/";
    for (const char* schema :
         {"Schemas/NFe/nfe_v4.00.xsd", "Schemas/NFe/enviNFe_v4.00.xsd", "Schemas/NFe/xmldsig-core-schema_v1.01.xsd",
          "Schemas/CTe/cte_v4.00.xsd", "Schemas/MDFe/mdfe_v3.00.xsd"})
        EXPECT_TRUE(QFile::exists(fiscal + schema)) << schema;
    QFile services(fiscal + "RvdNFeServicos.ini");
    ASSERT_TRUE(services.open(QIODevice::ReadOnly));
    EXPECT_TRUE(services.readAll().contains("[NFCe_SP_H]"));
    // The demonstration starts in homologation.
    QFile settings(shop->Home() + "/nfe.ini");
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("Ambiente=1"));
}

// The test certificates of openssl's making in a folder of the journey's own; the serial of one.
QString TestCertificates(const TShop& shop)
{
    const QString folder = shop.Home() + "/certificados-de-teste";
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("bash", {QString(MIRAV_SOURCE_DIR) + "/tests/support/make_test_certs.sh", folder});
    p.waitForFinished(120000);
    return p.exitCode() == 0 ? folder : QString();
}

QString Serial(const QString& pem)
{
    QProcess p;
    p.start("openssl", {"x509", "-in", pem, "-noout", "-serial"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().mid(7);
}

// The company's A1 certificate chosen in the company screen and its password typed there: the
// file goes into the certificate folder, its password only encrypted, its serial into nfe.ini.
TEST(Journey, CompanyCertificateChosenWithItsPassword)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const QString certs = TestCertificates(*shop);
    ASSERT_FALSE(certs.isEmpty()) << "make_test_certs.sh";
    const QString serial = Serial(certs + "/empresa.pem");
    ASSERT_FALSE(serial.isEmpty());
    const TRun run = Drive(*shop, "certificado", "j8_certificado.txt",
                           {{"CERTIFICADO", certs + "/empresa.pfx"}, {"SENHA_CERTIFICADO", "1234"}, {"SERIE", serial}});
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"empresa-certificado", "empresa-certificado-salvo"});
    EXPECT_TRUE(QFile::exists(shop->Home() + "/certificados/empresa.pfx"));
    QFile ini(shop->Home() + "/nfe.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray settings = ini.readAll();
    EXPECT_TRUE(settings.contains("NumSerie=" + serial.toUtf8())) << settings.toStdString();
    QFile registry(shop->Home() + "/registry.ini");
    ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
    const QString stored = QString::fromUtf8(registry.readAll());
    const auto value = QRegularExpression("empresa\\.pfx=(\\S+)").match(stored);
    ASSERT_TRUE(value.hasMatch()) << stored.toStdString();
    EXPECT_NE(value.captured(1), "1234");
    EXPECT_FALSE(settings.contains("Senha=1234"));
}

// The tax authority's double of the fiscal tests, started in the shop's folder and playing the
// NF-e authority; the station's settings name a services table of SP's homologation that points
// at it and trust its certificate authority, as a station behind a company proxy would.
struct TAuthority {
    QString folder;
    ~TAuthority()
    {
        if (!folder.isEmpty())
            QProcess::execute("python3",
                              {QString(MIRAV_SOURCE_DIR) + "/tests/support/fake_taxserver.py", "stop", folder});
    }
};

bool StartAuthority(const TShop& shop, const QString& certs, TAuthority& authority)
{
    authority.folder = shop.Home() + "/autoridade";
    if (QProcess::execute("python3", {QString(MIRAV_SOURCE_DIR) + "/tests/support/fake_taxserver.py", "start",
                                      authority.folder, "--certs", certs, "--scenarios",
                                      QString(MIRAV_SOURCE_DIR) + "/tests/support/scenarios", "--idle", "300"}) != 0)
        return false;
    QFile port(authority.folder + "/port");
    if (!port.open(QIODevice::ReadOnly)) return false;
    const QString url = "https://127.0.0.1:" + QString::fromUtf8(port.readAll()).trimmed() + "/jornada/";
    // The NFC-e of the queue program goes to the same authority, under the same services.
    QStringList nfe = {"[NFe_SP_H]", "SoapAction=ACOES"};
    QStringList nfce = {"[NFCe_SP_H]", "SoapAction=ACOES", "URL-QRCode=https://sp.teste/qrcode",
                        "URL-ConsultaNFCe=https://sp.teste/consulta"};
    QStringList actions = {"[ACOES]"};
    for (const char* service : {"NfeAutorizacao", "NfeRetAutorizacao", "NfeConsultaProtocolo"}) {
        nfe << QString(service) + "_4.00=" + url + service;
        nfce << QString(service) + "_4.00=" + url + service;
        actions << QString(service) +
                       "_4.00=" + (QString(service) == "NfeAutorizacao" ? "urn:jornada:aut" : "urn:jornada:sit");
    }
    const QStringList services = nfe + nfce;
    QFile table(shop.Home() + "/servicos-de-teste.ini");
    if (!table.open(QIODevice::WriteOnly)) return false;
    table.write(((services + actions).join("\r\n") + "\r\n").toUtf8());
    table.close();
    const QByteArray home = qgetenv("MIRAV_HOME");
    qputenv("MIRAV_HOME", shop.Home().toUtf8());
    {
        win::TRegistry reg;
        reg.RootKey = win::HKEY_LOCAL_MACHINE;
        reg.OpenKey("Software\\Mirav", true);
        reg.WriteString("IniServicos", table.fileName());
        reg.WriteString("ArquivoCA", certs + "/ca.pem");
    }
    qputenv("MIRAV_HOME", home);
    return true;
}

// The file a path the program stored stands for in the shop's data root.
QString ShopFile(const TShop& shop, const QString& stored)
{
    const QByteArray home = qgetenv("MIRAV_HOME");
    qputenv("MIRAV_HOME", shop.Home().toUtf8());
    const QString file = win::MapPath(stored);
    qputenv("MIRAV_HOME", home);
    return file;
}

struct TOutput {
    int code = -1;
    QString text;
};

TOutput RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    TOutput out;
    if (!p.waitForFinished(60000)) return out;
    out.code = p.exitCode();
    out.text = QString::fromUtf8(p.readAll());
    return out;
}

// The days to a sale's first instalment, from 30 on, so that none of its three monthly
// instalments falls on a weekend, whether the program dates the sale today or, past midnight,
// tomorrow.
QString WeekdayInstalmentDays()
{
    const QDate today = QDate::currentDate();
    int days = 30;
    for (;; ++days) {
        bool weekday = true;
        for (int d = 0; d < 2; ++d)
            for (int k = 0; k < 3; ++k) weekday = weekday && today.addDays(days + d).addMonths(k).dayOfWeek() <= 5;
        if (weekday) return QString::number(days);
    }
}

// Every live line of a sale adds up to its total.
void ExpectLinesAddUp(TLook& look, int sale)
{
    EXPECT_NEAR(
        look.Value("SELECT SUM(VL_VENDIDO) FROM VENDAITEM WHERE NOTA_FISCAL = ? AND QTDECANCELADA IS NULL", {sale})
            .toDouble(),
        look.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toDouble(), 0.001)
        << "venda " << sale;
}

// A back office's NF-e from a fresh installation, all through the screens: the company's data,
// fiscal settings and test certificate with its password on the company screen; the product with
// its NCM and the customer in SP; a sale in three instalments; its NF-e built, signed, validated,
// transmitted to the authority's double and authorised; its DANFE in the program's preview and
// saved as PDF there; then a second sale without restarting. The authorised document is kept in
// the build's test output, checked against the published schema and its signature.
TEST(Journey, BackOfficeNfeFromAFreshInstall)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const QString certs = TestCertificates(*shop);
    ASSERT_FALSE(certs.isEmpty()) << "make_test_certs.sh";
    TAuthority authority;
    ASSERT_TRUE(StartAuthority(*shop, certs, authority)) << "fake_taxserver.py";
    const QString output = ShotsFolder("nfe");
    const QString danfe = shop->Home() + "/danfe.pdf";
    const TRun run = Drive(*shop, "nfe", "j10_nfe.txt",
                           {{"CERTIFICADO", certs + "/empresa.pfx"},
                            {"SENHA_CERTIFICADO", "1234"},
                            {"SERIE", Serial(certs + "/empresa.pem")},
                            {"DANFE_PDF", danfe},
                            {"DIAS", WeekdayInstalmentDays()}},
                           300);
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"empresa-dados", "empresa-certificado", "venda-parcelas", "nfe-gerada", "nfe-validada", "danfe",
                      "nfe-autorizada"});
    TLook look(*shop);
    const int customer = look.Value("SELECT COD_CLIENTE FROM CLIENTES WHERE NOME_RAZAO = 'MARIA DA SILVA'").toInt();
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM VENDA WHERE COD_CLIENTE = ?", {customer}).toInt(), 2) << "duas vendas";
    const int sale = look.Value("SELECT MIN(NOTA_FISCAL) FROM VENDA WHERE COD_CLIENTE = ?", {customer}).toInt();
    const int second = look.Value("SELECT MAX(NOTA_FISCAL) FROM VENDA WHERE COD_CLIENTE = ?", {customer}).toInt();
    ExpectLinesAddUp(look, sale);
    ExpectLinesAddUp(look, second);
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = ? AND BO_RECEBIDA = 'N'", {sale}).toInt(),
              3);
    EXPECT_NEAR(look.Value("SELECT SUM(VL_PARCELA) FROM RECEBER WHERE NOTA_FISCAL = ?", {sale}).toDouble(), 51.80,
                0.001);
    // The authorised NF-e's row and its file.
    const QString row = " FROM CAD_NFE WHERE VENDA_NOTAFISCAL = ? AND NFE_MODELO = 'NF-E'";
    ASSERT_EQ(look.Value("SELECT COUNT(*)" + row, {sale}).toInt(), 1);
    EXPECT_EQ(Text(look.Value("SELECT NFE_TRANSMITIDA" + row, {sale})), "SIM")
        << Text(look.Value("SELECT NFE_ERRO" + row, {sale}));
    EXPECT_FALSE(Text(look.Value("SELECT NFE_PROTOCOLO" + row, {sale})).empty());
    const QString xml = ShopFile(*shop, look.Value("SELECT NFE_CAMINHO" + row, {sale}).toString().trimmed());
    ExpectNothingAttached(look);
    ASSERT_TRUE(QFile::exists(xml)) << xml.toStdString();
    QDir().mkpath(output);
    const QString kept = output + "/nfe-autorizada.xml";
    QFile::remove(kept);
    ASSERT_TRUE(QFile::copy(xml, kept));
    // Also among the fiscal documents that scripts/check-fiscal-output checks.
    const QString fiscal = QString(MIRAV_BUILD_DIR) + "/test-output/fiscal/jornada-nfe-autorizada.xml";
    QDir().mkpath(QFileInfo(fiscal).path());
    QFile::remove(fiscal);
    EXPECT_TRUE(QFile::copy(xml, fiscal));
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("<UF>SP</UF>")) << "a UF do destinatário";
    // The issuer's municipality as chosen on the company screen, its code beside its name.
    const QString issuer = QRegularExpression("<emit>.*</emit>").match(text).captured(0);
    EXPECT_TRUE(issuer.contains("<cMun>3509502</cMun><xMun>CAMPINAS</xMun>")) << issuer.toStdString();
    EXPECT_TRUE(text.contains("<cMunFG>3509502</cMunFG>"));
    EXPECT_TRUE(text.contains("<NCM>10063021</NCM>"));
    EXPECT_TRUE(text.contains("<tpAmb>2</tpAmb>")) << "homologação";
    // The instalments left open: the means "99" with the description the authority requires of it.
    EXPECT_TRUE(text.contains("<detPag><tPag>99</tPag><xPag>A PRAZO</xPag>")) << "forma de pagamento";
    // The moment of issue in São Paulo's zone, whatever the machine's.
    EXPECT_TRUE(
        QRegularExpression("<dhEmi>\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d-03:00</dhEmi>").match(text).hasMatch())
        << "dhEmi no fuso do estado";
    const QString schemas = QString(MIRAV_SOURCE_DIR) + "/fiscal/nfe/schemas/";
    const QString schema = schemas + (text.contains("<nfeProc") ? "procNFe_v4.00.xsd" : "nfe_v4.00.xsd");
    const TOutput lint = RunTool("xmllint", {"--noout", "--nonet", "--schema", schema, kept});
    EXPECT_EQ(lint.code, 0) << lint.text.toStdString();
    const TOutput verify = RunTool("xmlsec1", {"--verify", "--trusted-pem", certs + "/ca.pem", "--id-attr:Id",
                                               "http://www.portalfiscal.inf.br/nfe:infNFe", kept});
    EXPECT_EQ(verify.code, 0) << verify.text.toStdString();
    // The DANFE saved from the preview names the issuer and its address.
    ASSERT_TRUE(QFile::exists(danfe));
    QFile::remove(output + "/danfe.pdf");
    QFile::copy(danfe, output + "/danfe.pdf");
    const TOutput pdf = RunTool("pdftotext", {"-layout", danfe, "-"});
    EXPECT_TRUE(pdf.text.contains("EMPRESA DE DEMONSTRACAO LTDA")) << pdf.text.left(2000).toStdString();
    EXPECT_TRUE(pdf.text.contains("AVENIDA BRASIL")) << pdf.text.left(2000).toStdString();
}

// The fake provider of the NFS-e tests, started in the shop's folder: the provider files of the
// web-service tests placed where an installation puts them, posting to it, and the test CA as
// the station's ArquivoCA. Its answers are the journey's own, written before the program runs.
struct TProvider {
    QString folder;
    ~TProvider()
    {
        if (!folder.isEmpty())
            QProcess::execute("python3",
                              {QString(MIRAV_SOURCE_DIR) + "/tests/support/fake_taxserver.py", "stop", folder});
    }
    // The answer to the requests of a path of the provider files.
    bool Answer(const QString& path, const QString& body) const
    {
        QDir().mkpath(folder + "/answers");
        QFile f(folder + "/answers/" + QString(path).mid(1).replace('/', '_'));
        return f.open(QIODevice::WriteOnly) && f.write(body.toUtf8()) > 0;
    }
    // The bodies of the requests it received on a path.
    QStringList Requests(const QString& path) const
    {
        QStringList bodies;
        const QDir dir(folder + "/requests");
        for (const QString& name : dir.entryList({"*.json"}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
            if (o.value("path").toString() == path) bodies << o.value("body").toString();
        }
        return bodies;
    }
};

bool StartProvider(const TShop& shop, const QString& certs, TProvider& provider)
{
    provider.folder = shop.Home() + "/prefeitura";
    if (QProcess::execute("python3",
                          {QString(MIRAV_SOURCE_DIR) + "/tests/support/fake_taxserver.py", "start", provider.folder,
                           "--certs", certs, "--scenarios", QString(MIRAV_SOURCE_DIR) + "/tests/support/scenarios",
                           "--idle", "300", "--client-cert", "optional"}) != 0)
        return false;
    QFile port(provider.folder + "/port");
    if (!port.open(QIODevice::ReadOnly)) return false;
    const QByteArray number = port.readAll().trimmed();
    const QString ini = shop.Home() + "/c/rivurudi/mirav/ArqINI";
    QDir().mkpath(ini);
    const QDir from(QString(MIRAV_SOURCE_DIR) + "/tests/fiscal_nfse/data/ws");
    for (const QString& name : from.entryList({"*.ini"}, QDir::Files)) {
        QFile in(from.filePath(name));
        QFile out(ini + "/" + name);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return false;
        // The providers' schemas are not shipped: the installation's provider file validates nothing.
        out.write(in.readAll().replace("@PORTA@", number).replace("[Schemas]\n", "[Schemas]\nValidar=0\n"));
    }
    const QByteArray home = qgetenv("MIRAV_HOME");
    qputenv("MIRAV_HOME", shop.Home().toUtf8());
    {
        win::TRegistry reg;
        reg.RootKey = win::HKEY_LOCAL_MACHINE;
        reg.OpenKey("Software\\Mirav", true);
        reg.WriteString("ArquivoCA", certs + "/ca.pem");
    }
    qputenv("MIRAV_HOME", home);
    return true;
}

// A SOAP answer of the fixture city's provider.
QString FiorilliAnswer(const QString& operation, const QString& content)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope "
           "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><ns2:" +
           operation + "Response xmlns:ns2=\"http://ws.issweb.fiorilli.com.br/\">" + content + "</ns2:" + operation +
           "Response></s:Body></s:Envelope>";
}

// Its answer with the NFS-e of an RPS: the provider's number and protocol.
QString WithInvoice(const QString& operation, const QString& group, const QString& rps, const QString& number,
                    const QString& protocol)
{
    return FiorilliAnswer(
        operation,
        QString("<%1><Protocolo>%4</Protocolo><ListaNfse><CompNfse><Nfse versao=\"2.01\"><InfNfse Id=\"n%3\"><Numero>%3"
                "</Numero><CodigoVerificacao>CV-%3</CodigoVerificacao><DataEmissao>%5</DataEmissao>"
                "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>%2</Numero>"
                "<Serie>1</Serie><Tipo>1</Tipo></IdentificacaoRps></Rps><Prestador><CpfCnpj><Cnpj>11222333000181"
                "</Cnpj></CpfCnpj></Prestador></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse>"
                "</Nfse></CompNfse></ListaNfse></%1>")
            .arg(group, rps, number, protocol, QDateTime::currentDateTime().toString("yyyy-MM-ddTHH:mm:ss")));
}

// A sale's service invoice from a fresh installation, all through the screens: the company's
// NFS-e settings on the company screen, its test certificate placed in the certificate folder as
// an installation does and picked there with its password; the sale of the third journey for the
// customer of the second; "F11 - NFS-e" → "Gerar NFS-e" sent to the fixture city's provider,
// then cancelled. The sale row holds the provider's answer, the provider what the dialog
// confirmed, and no password lies in clear in the company row.
TEST(Journey, ASalesServiceInvoiceSentAndCancelled)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const QString certs = TestCertificates(*shop);
    ASSERT_FALSE(certs.isEmpty()) << "make_test_certs.sh";
    ASSERT_TRUE(QDir().mkpath(shop->Home() + "/certificados"));
    ASSERT_TRUE(QFile::copy(certs + "/empresa.pfx", shop->Home() + "/certificados/empresa.pfx"));
    TProvider provider;
    ASSERT_TRUE(StartProvider(*shop, certs, provider)) << "fake_taxserver.py";
    int rps = 0;
    {
        TLook look(*shop);
        rps = look.Value("SELECT COALESCE(MAX(NFSE_RPS), 0) FROM EMPRESA").toInt();
    }
    const QString next = QString::number(rps + 1);
    ASSERT_TRUE(provider.Answer(
        "/fiorilli/IssWebWS/sincrono",
        WithInvoice("recepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta", next, "9001", "PROT-JORNADA-1")));
    ASSERT_TRUE(provider.Answer("/fiorilli/IssWebWS/rps", WithInvoice("consultarNfsePorRps", "ConsultarNfseRpsResposta",
                                                                      next, "9001", "PROT-JORNADA-1")));
    ASSERT_TRUE(provider.Answer(
        "/fiorilli/IssWebWS/cancelar",
        FiorilliAnswer("cancelarNfse", "<CancelarNfseResposta><RetCancelamento><NfseCancelamento><Confirmacao>"
                                       "<DataHora>" +
                                           QDateTime::currentDateTime().toString("yyyy-MM-ddTHH:mm:ss") +
                                           "</DataHora></Confirmacao></NfseCancelamento></RetCancelamento>"
                                           "</CancelarNfseResposta>")));
    const TRun run = Drive(*shop, "nfse", "j3_venda_nfse.txt",
                           {{"MUNICIPIO", "RIBEIRÃO PRETO"},
                            {"SENHA_CERTIFICADO", "1234"},
                            {"SERIE", Serial(certs + "/empresa.pem")},
                            {"USUARIO_NFSE", "usuario-jornada"},
                            {"SENHA_NFSE", "s3nha-da-prefeitura"}},
                           300);
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"empresa-nfse-certificado", "empresa-nfse", "venda-salva", "venda-menu-nfse", "nfse-descricao",
                      "venda-menu-nfse-enviada", "nfse-cancelada"});
    TLook look(*shop);
    EXPECT_EQ(look.Value("SELECT NFSE_RPS FROM EMPRESA").toInt(), rps + 1);
    EXPECT_EQ(Text(look.Value("SELECT EMPRESA_CONT_COD_IBGE FROM EMPRESA")), "3543402");
    for (const char* column : {"NFSE_CERTIFICADO_SENHA", "NFSE_SENHA"}) {
        const QString stored = look.Value(QString("SELECT %1 FROM EMPRESA").arg(column)).toString();
        EXPECT_FALSE(stored.isEmpty()) << column;
        EXPECT_FALSE(stored.contains("1234") || stored.contains("s3nha")) << column;
    }
    const int customer = look.Value("SELECT COD_CLIENTE FROM CLIENTES WHERE NOME_RAZAO = 'MARIA DA SILVA'").toInt();
    const QString row = " FROM VENDA WHERE COD_CLIENTE = " + QString::number(customer);
    ASSERT_EQ(look.Value("SELECT COUNT(*)" + row).toInt(), 1);
    EXPECT_EQ(Text(look.Value("SELECT NFSE_TRANSMITIDA" + row)), "SIM");
    EXPECT_EQ(Text(look.Value("SELECT NFSE_PROTOCOLO" + row)), "PROT-JORNADA-1");
    EXPECT_EQ(Text(look.Value("SELECT NFSE_CANCELADA" + row)), "SIM");
    const QString stored = look.Value("SELECT NFSE_CAMINHO" + row).toString().trimmed();
    ExpectNothingAttached(look);
    EXPECT_TRUE(stored.endsWith("-nfse.xml")) << stored.toStdString();
    QFile xml(ShopFile(*shop, stored));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly)) << xml.fileName().toStdString();
    EXPECT_TRUE(QString::fromUtf8(xml.readAll()).contains("<Numero>9001</Numero>")) << "the provider's number";
    // One synchronous reception with the customer and the value the dialog confirmed, one
    // cancellation with the code "1"; the web password only where the provider asks for it.
    const QStringList sent = provider.Requests("/fiorilli/IssWebWS/sincrono");
    ASSERT_EQ(sent.size(), 1);
    for (const char* part : {"<Cpf>52998224725</Cpf>", "<ValorServicos>51.80</ValorServicos>"})
        EXPECT_TRUE(sent[0].contains(part)) << part << "\n" << sent[0].toStdString();
    const QStringList cancelled = provider.Requests("/fiorilli/IssWebWS/cancelar");
    ASSERT_EQ(cancelled.size(), 1);
    EXPECT_TRUE(cancelled[0].contains("<CodigoCancelamento>1</CodigoCancelamento>")) << cancelled[0].toStdString();
    EXPECT_TRUE(cancelled[0].contains("<Numero>9001</Numero>")) << cancelled[0].toStdString();
}

// A sale in three instalments; in the receivables console, with the keyboard, the first settled
// in full in cash (typed after a click from the card box back into the cash) and the second in part (10,00 with 1,00 of
// interest and 0,50 of discount, its rest a new open instalment); then the cash book printed. The sale's lines still
// add up to its total and the cash holds what was received.
TEST(Journey, InstalmentsSettledInTheReceivablesConsole)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run = Drive(*shop, "receber", "j11_receber.txt", {{"DIAS", WeekdayInstalmentDays()}}, 200);
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"receber-lista", "receber-baixa-total", "receber-baixada", "receber-baixa-parcial",
                      "receber-parcial", "livro-caixa"});
    TLook look(*shop);
    const int sale = look.Value("SELECT MAX(NOTA_FISCAL) FROM RECEBER").toInt();
    ExpectLinesAddUp(look, sale);
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = ?", {sale}).toInt(), 4);
    // Each row: settled, instalment, cash, interest, discount.
    const auto row = [&](const QString& where) {
        return Text(
            look.Value("SELECT BO_RECEBIDA || ' ' || CAST(VL_PARCELA AS NUMERIC(15, 2)) || ' ' || "
                       "CAST(COALESCE(VL_REC_DINHEIRO, 0) AS NUMERIC(15, 2)) || ' ' || CAST(COALESCE(VL_JUROS, 0) AS "
                       "NUMERIC(15, 2)) || ' ' || CAST(COALESCE(VL_DESCONTO, 0) AS NUMERIC(15, 2)) FROM RECEBER "
                       "WHERE NOTA_FISCAL = ? AND " +
                           where,
                       {sale}));
    };
    EXPECT_EQ(row("PARCELA = 1"), "S 17.26 17.26 0.00 0.00");
    EXPECT_EQ(row("PARCELA = 2 AND BO_RECEBIDA = 'S'"), "S 17.26 10.00 1.00 0.50");
    EXPECT_EQ(row("PARCELA = 2 AND BO_RECEBIDA = 'N'"), "N 7.76 0.00 0.00 0.00") << "o restante";
    EXPECT_EQ(row("PARCELA = 3"), "N 17.28 0.00 0.00 0.00");
    EXPECT_DOUBLE_EQ(look.Value("SELECT SUM(CREDITO) FROM CAIXA WHERE NOTA_FISCAL = ?", {sale}).toDouble(), 27.26);
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAIXA_BANCO").toInt(), 0) << "a baixa em dinheiro não vai ao banco";
    ExpectNothingAttached(look);
}

// A supplier registered; a payable of 150,00 entered from the payables console's "&Lançar", due
// today (the settlement that the save opens is cancelled); then settled from the console's row
// menu through "Baixar Parcela a Pagar": 100,00 in cash, the partial payment confirmed, the rest
// a new open instalment; then the payment undone from the console: the instalment open again,
// its remainder deleted and its cash row excluded.
TEST(Journey, PayableSettledInPartFromThePayablesConsole)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run =
        Drive(*shop, "pagar", "j13_pagar.txt", {{"HOJE", QDate::currentDate().toString("dd/MM/yyyy")}}, 200);
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"fornecedor", "pagar-lancamento", "pagar-baixa-ao-lancar", "pagar-lista", "pagar-baixa-parcial",
                      "pagar-baixada", "pagar-pagas", "pagar-desfeito"});
    TLook look(*shop);
    const int supplier = look.Value("SELECT COD_CLIENTE FROM CLIENTES WHERE NOME_RAZAO = 'JOAO DOS SANTOS'").toInt();
    ASSERT_GT(supplier, 0);
    const int adm = look.Value("SELECT CODIGO FROM USUARIOS WHERE UPPER(LOGIN) = 'ADM'").toInt();
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE COD_CLIENTE = ?", {supplier}).toInt(), 1)
        << "the remainder deleted";
    EXPECT_EQ(
        Text(look.Value(
            "SELECT CAST(VLR_PARCELA AS NUMERIC(15, 2)) || ' ' || BO_RECEBIDA || ' ' || COALESCE(PGTO_CODIGO, 0) || ' "
            "' "
            "|| CAST(VL_REC_DINHEIRO AS NUMERIC(15, 2)) || ' ' || NR_PARCELA || ' ' || TRIM(IIF(DT_PAGAMENTO IS NULL, "
            "'-', "
            "'data')) || ' ' || USUARIO_DESFEZ || ' ' || USUARIO_AUTORIZOU FROM PARCELAS_PAGAR WHERE COD_CLIENTE = ?",
            {supplier})),
        "150.00 N 0 0.00 1 - " + std::to_string(adm) + " " + std::to_string(adm))
        << "open again";
    // The cash paid, 100,00 by the administrator, excluded by the undo.
    EXPECT_EQ(
        Text(look.Value(
            "SELECT COUNT(*) || ' ' || MAX(TRIM(FORMAPGTO)) || ' ' || CAST(SUM(DEBITO) AS NUMERIC(15, 2)) || ' ' || "
            "MAX(USUARIO_CODIGO) || ' ' || MAX(USUARIO_EXCLUIU) || ' ' || COUNT(DTEXCLUSAO) FROM CAIXA WHERE "
            "PGTO_CODIGO "
            "IS NOT NULL")),
        "1 DINHEIRO 100.00 " + std::to_string(adm) + " " + std::to_string(adm) + " 1");
    ExpectNothingAttached(look);
}

// A purchase paid at once: the product and a supplier registered, the purchase from the main
// window's "Compra" with "À VISTA" saved; the payable settlement that the save opens pays it in
// cash. One settled payable of the purchase and one cash debit of its total under its payment.
// Then "Perguntar recibo na venda" ticked on the company screen and a second purchase due later,
// left open by its save, paid in cash from the payables console's "&Baixar Parcela" with the
// receipt the settlement offers: its own payment and cash debit, the first payment unchanged.
// Last a bill of 150,00 entered from the payables console's "&Lançar" with "Lançar como pago":
// its header and one instalment, paid in cash by the settlement its save opens.
TEST(Journey, APurchasePaidAtOnceIsSettledByTheSettlementItsSaveOpens)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run = Drive(*shop, "compra", "j14_compra.txt", {{"DIAS", WeekdayInstalmentDays()}}, 300);
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"compra-itens", "compra-pagamento", "compra-baixa", "compra-salva", "empresa-recibo",
                      "compra-prazo", "compra-prazo-salva", "pagar-compra-lista", "pagar-compra-baixa", "pagar-recibo",
                      "pagar-compra-baixada", "pagar-conta-lancamento"});
    TLook look(*shop);
    EXPECT_EQ(Text(look.Value("SELECT EMPRESA_RECIBOVENDA FROM EMPRESA")), "S") << "set on the company screen";
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE NOTA_FISCAL IS NOT NULL").toInt(), 2)
        << "one instalment of each purchase";
    const int purchase = look.Value("SELECT MIN(NOTA_FISCAL) FROM PARCELAS_PAGAR").toInt();
    const int later = look.Value("SELECT MAX(NOTA_FISCAL) FROM PARCELAS_PAGAR").toInt();
    ASSERT_GT(later, purchase);
    const QString row = " FROM PARCELAS_PAGAR WHERE NOTA_FISCAL = ?";
    const int adm = look.Value("SELECT CODIGO FROM USUARIOS WHERE UPPER(LOGIN) = 'ADM'").toInt();
    const QString cash =
        "SELECT COUNT(*) || ' ' || CAST(SUM(DEBITO) AS NUMERIC(15, 2)) || ' ' || MAX(TRIM(FORMAPGTO)) || ' ' || "
        "MAX(USUARIO_CODIGO) || ' ' || COUNT(DTEXCLUSAO) FROM CAIXA WHERE PGTO_CODIGO = ?";
    for (const int nf : {purchase, later}) {
        SCOPED_TRACE(nf == purchase ? "the purchase paid at once" : "the purchase paid from the console");
        EXPECT_EQ(
            Text(look.Value(
                "SELECT BO_RECEBIDA || ' ' || IIF(DT_PAGAMENTO IS NULL, '-', 'data') || ' ' || USUARIO_CODIGO" + row,
                {nf})),
            "S data " + std::to_string(adm));
        const int payment = look.Value("SELECT PGTO_CODIGO" + row, {nf}).toInt();
        EXPECT_GT(payment, 0);
        const std::string total = Text(
            look.Value("SELECT '' || CAST(TOTAL_LIQUIDO AS NUMERIC(15, 2)) FROM VENDA WHERE NOTA_FISCAL = ?", {nf}));
        EXPECT_NE(total, "0.00");
        EXPECT_EQ(Text(look.Value("SELECT '' || CAST(VLR_PARCELA AS NUMERIC(15, 2))" + row, {nf})), total);
        EXPECT_EQ(Text(look.Value(cash, {payment})), "1 " + total + " DINHEIRO " + std::to_string(adm) + " 0");
    }
    EXPECT_NE(look.Value("SELECT PGTO_CODIGO" + row, {purchase}).toInt(),
              look.Value("SELECT PGTO_CODIGO" + row, {later}).toInt())
        << "each settlement its own payment";
    EXPECT_EQ(Text(look.Value("SELECT IIF(DT_VENCIMENTO > CURRENT_DATE, 'later', 'today')" + row, {later})), "later");
    // A settlement opened by the console keeps the instalment's receipt number as it was: the
    // number is written only for the payable entry form's settlement.
    EXPECT_TRUE(look.Value("SELECT NR_RECIBO" + row, {later}).isNull());
    // The bill: one header with its description and one instalment, settled under a payment of
    // its own whose one cash debit is the whole 150,00.
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM CONTASPAGAR WHERE DESCRICAO = 'CONTA DE LUZ'").toInt(), 1);
    const int bill = look.Value("SELECT CD_CONTASPAGAR FROM CONTASPAGAR WHERE DESCRICAO = 'CONTA DE LUZ'").toInt();
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE PAGAR_ID = ?", {bill}).toInt(), 1);
    EXPECT_EQ(
        Text(look.Value(
            "SELECT CAST(VLR_PARCELA AS NUMERIC(15, 2)) || ' ' || BO_RECEBIDA || ' ' || NR_PARCELA || ' ' || "
            "IIF(CAST(DT_VENCIMENTO AS DATE) = CURRENT_DATE, 'today', 'other') FROM PARCELAS_PAGAR WHERE PAGAR_ID = ?",
            {bill})),
        "150.00 S 1 today");
    const int billPayment = look.Value("SELECT PGTO_CODIGO FROM PARCELAS_PAGAR WHERE PAGAR_ID = ?", {bill}).toInt();
    EXPECT_GT(billPayment, 0);
    EXPECT_EQ(Text(look.Value(cash, {billPayment})), "1 150.00 DINHEIRO " + std::to_string(adm) + " 0");
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAIXA WHERE PGTO_CODIGO IS NOT NULL").toInt(), 3);
    ExpectNothingAttached(look);
}

// The boleto of a new shop: the company's Santander account and its boleto settings entered on
// the company screen, a sale in three instalments, the first instalment's boleto from the
// receivables console and the bank's CNAB 400 remittance from its "Remessa Boleto" page. The
// boleto's PDF carries a bar code of the bank with the instalment's value, the payer's and the
// beneficiary's names; the remittance has lines of 400 characters: a header, the boleto and a
// trailer that counts them.
TEST(Journey, BoletoAndRemittanceFromTheReceivablesConsole)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run = Drive(*shop, "boleto", "j12_boleto.txt", {{"DIAS", WeekdayInstalmentDays()}}, 240);
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"conta-boleto", "empresa-contas", "boleto", "boleto-gerado", "remessa", "remessa-gerada"});
    TLook look(*shop);
    const int sale = look.Value("SELECT MAX(NOTA_FISCAL) FROM RECEBER").toInt();
    ExpectLinesAddUp(look, sale);
    EXPECT_EQ(Text(look.Value("SELECT BANCO FROM BANCOS B JOIN CONTAS_EMPRESAS C ON C.COD_BANCO = B.COD_BANCO")),
              "BCO SANTANDER (BRASIL) S.A.");
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM CAD_BOLETO").toInt(), 1);
    EXPECT_EQ(look.Value("SELECT BOLETO_NOSSONUMERO FROM CAD_BOLETO").toInt(), 101) << "the account's next number";
    const QStringList pdfs = QDir(shop->Home() + "/c/rivurudi/mirav/boletos").entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1) << Text(pdfs);
    const QString pdf = shop->Home() + "/c/rivurudi/mirav/boletos/" + pdfs.first();
    QFile::remove(ShotsFolder("boleto") + "/boleto.pdf");
    QFile::copy(pdf, ShotsFolder("boleto") + "/boleto.pdf");
    const QStringList codes = testsupport::ReadBarcodes(pdf, shop->Home());
    ASSERT_EQ(codes.size(), 1) << Text(codes);
    EXPECT_EQ(codes.first().left(4), "0339") << "Santander, in reais";
    EXPECT_EQ(codes.first().mid(9, 10), "0000001726") << "the instalment's 17,26";
    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("MARIA DA SILVA")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("PADARIA SAO JOAO LTDA")) << printed.toStdString();

    EXPECT_EQ(Text(look.Value("SELECT BOLETO_REMESSA FROM CAD_BOLETO")), "S");
    QStringList files;
    for (QDirIterator i(shop->Home() + "/c/remessa", QDir::Files, QDirIterator::Subdirectories); i.hasNext();)
        files << i.next();
    ASSERT_EQ(files.size(), 1) << Text(files);
    QFile::remove(ShotsFolder("boleto") + "/remessa.rem");
    QFile::copy(files.first(), ShotsFolder("boleto") + "/remessa.rem");
    QFile remessa(files.first());
    ASSERT_TRUE(remessa.open(QIODevice::ReadOnly));
    const QByteArray bytes = remessa.readAll();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    const QStringList lines = QString::fromLatin1(bytes).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << "header, boleto, trailer";
    for (const QString& l : lines) EXPECT_EQ(l.size(), 400) << l.toStdString();
    EXPECT_TRUE(lines[0].startsWith("01REMESSA")) << lines[0].toStdString();
    EXPECT_EQ(lines[0].mid(76, 3), "033");
    EXPECT_EQ(lines[1].left(1), "1");
    EXPECT_EQ(lines[1].mid(62, 8), "00001015") << "its nosso número and digit";
    EXPECT_EQ(lines[2].left(1), "9");
    EXPECT_EQ(lines[2].mid(7, 13), "0000000001726") << "the remittance's total";
    for (int i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].mid(394, 6).toInt(), i + 1) << "record " << i + 1;
    ExpectNothingAttached(look);
}

// The product screen from the main window's menu: a product with an EAN-13, its group, subgroup
// and department, stock and prices; found by its name and by its barcode.
TEST(Journey, RegisterAndFindAProduct)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run = Drive(*shop, "produto", "j1_produto.txt");
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"produto", "produto-salvo", "busca-nome", "busca-barras", "produto-achado"});
    TLook look(*shop);
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM PRODUTOS").toInt(), 1);
    EXPECT_EQ(Text(look.Value("SELECT NOME_PRODUTO FROM PRODUTOS WHERE COD_BARRAS = '7891000315507'")),
              "ARROZ TIPO 1 5KG");
    EXPECT_DOUBLE_EQ(look.Value("SELECT VL_VENDA FROM PRODUTOS WHERE COD_BARRAS = '7891000315507'").toDouble(), 25.90);
    EXPECT_DOUBLE_EQ(look.Value("SELECT CUSTO FROM PRODUTOS WHERE COD_BARRAS = '7891000315507'").toDouble(), 18.50);
    EXPECT_DOUBLE_EQ(look.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_BARRAS = '7891000315507'").toDouble(), 10);
    EXPECT_EQ(Text(look.Value("SELECT G.GRUPO FROM PRODUTOS P JOIN GRUPO G ON G.CODIGO_GRUPO = P.CODIGO_GRUPO")),
              "GERAL");
    EXPECT_EQ(
        Text(look.Value(
            "SELECT D.DEPARTAMENTO FROM PRODUTOS P JOIN DEPARTAMENTOS D ON D.COD_DEPARTAMENTO = P.COD_DEPARTAMENTO")),
        "GERAL");
    EXPECT_EQ(Text(look.Value("SELECT S.SUBGRUPO_DESCRICAO FROM PRODUTOS P JOIN CAD_SUBGRUPO S ON S.SUBGRUPO_CODIGO = "
                              "P.SUBGRUPO_CODIGO")),
              "GERAL");
    ExpectNothingAttached(look);
}

// The customer screen from the main window's menu: a person with a valid CPF in the city of São
// Paulo, chosen by typing its name in the list of the state's municipalities.
TEST(Journey, RegisterACustomer)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run = Drive(*shop, "cliente", "j2_cliente.txt");
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"cliente", "cliente-salvo"});
    TLook look(*shop);
    const QString where = " FROM CLIENTES WHERE NOME_RAZAO = 'MARIA DA SILVA'";
    ASSERT_EQ(look.Value("SELECT COUNT(*)" + where).toInt(), 1);
    EXPECT_EQ(Text(look.Value("SELECT CPF_CNPJ" + where)), "52998224725");
    EXPECT_EQ(Text(look.Value("SELECT COD_IBGE" + where)), "3550308");
    EXPECT_EQ(
        Text(look.Value("SELECT UPPER(M.NOME_MUNICIPIO) FROM CLIENTES C JOIN MUNICIPIOS M ON M.COD_IBGE = C.COD_IBGE"
                        " WHERE C.NOME_RAZAO = 'MARIA DA SILVA'")),
        "SÃO PAULO");
    EXPECT_EQ(Text(look.Value("SELECT E.UF FROM CLIENTES C JOIN ESTADOS E ON E.COD_ESTADO = C.COD_ESTADO"
                              " WHERE C.NOME_RAZAO = 'MARIA DA SILVA'")),
              "SP");
    EXPECT_EQ(Text(look.Value("SELECT ENDERECO_RESIDENCIAL" + where)), "RUA DAS FLORES");
    EXPECT_EQ(Text(look.Value("SELECT NR_RESIDENCIAL" + where)), "100");
    ExpectNothingAttached(look);
}

// The club's contracts console from the main window: the customer of the second journey found as
// holder from the first letter, her CPF shown, nothing written.
TEST(Journey, ClubContractsConsoleFindsAHolder)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run = Drive(*shop, "contratos", "j20_contratos.txt");
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"cliente-salvo", "contratos"});
    TLook look(*shop);
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAD_CONTRATOCLUB").toInt(), 0);
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAD_DEPENDENTESCLUB").toInt(), 0);
    // The price file of the working folder holds the fees after the first show.
    QFile prices(shop->Home() + "/valorcontrato.ini");
    ASSERT_TRUE(prices.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(prices.readAll());
    for (const char* fee : {"TRIAGEM=10,00", "CARTEIRINHA=15,00", "PARENTE=25,00"})
        EXPECT_TRUE(text.contains(QLatin1String(fee))) << text.toStdString();
    ExpectNothingAttached(look);
}

// A club's day at the office: the customer of the second journey made holder of her own title
// ("TITULAR"), a contract of plan "1 ANO" with its instalments, her card with its fee, and an
// event ticket of 20,00 paid in cash from the main window, the station's printer being the
// virtual PDF printer; her entry registered at the office.
TEST(Journey, ClubDayAtTheOffice)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run = Drive(*shop, "clube", "j8_clube.txt", {}, 180);
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"clube-titular", "clube-contrato", "clube-carteirinha", "ingressos"});
    TLook look(*shop);
    const int holder = look.Value("SELECT COD_CLIENTE FROM CLIENTES WHERE NOME_RAZAO = 'MARIA DA SILVA'").toInt();
    ASSERT_GT(holder, 0);
    // Attached to her own title.
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAD_DEPENDENTESCLUB WHERE COD_CLIENTE = ? AND COD_CLIENTE_DEP = ? "
                         "AND DEPENDENTESCLUB_PARENTESTO = 'TITULAR' AND DEPENDENTESCLUB_CONVIDADO = 0 "
                         "AND DEPENDENTESCLUB_PARENTE IS NULL",
                         {holder, holder})
                  .toInt(),
              1);
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAD_DEPENDENTESCLUB").toInt(), 1);
    // The contract: its plan, a year on, no free guests; its instalments add up to its value.
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM CAD_CONTRATOCLUB WHERE COD_CLIENTE = ?", {holder}).toInt(), 1);
    const int contract =
        look.Value("SELECT CONTRATOCLUB_CODIGO FROM CAD_CONTRATOCLUB WHERE COD_CLIENTE = ?", {holder}).toInt();
    EXPECT_EQ(
        Text(look.Value("SELECT CONTRATOCLUB_PLANO FROM CAD_CONTRATOCLUB WHERE CONTRATOCLUB_CODIGO = ?", {contract})),
        "1 ANO");
    EXPECT_EQ(
        look.Value("SELECT CONTRATOCLUB_MAXCONVIDADOS FROM CAD_CONTRATOCLUB WHERE CONTRATOCLUB_CODIGO = ?", {contract})
            .toInt(),
        0);
    EXPECT_EQ(
        look.Value("SELECT DATEDIFF(YEAR FROM CONTRATOCLUB_DATA TO CONTRATOCLUB_VENCIMENTO) FROM CAD_CONTRATOCLUB "
                   "WHERE CONTRATOCLUB_CODIGO = ? AND EXTRACT(DAY FROM CONTRATOCLUB_DATA) = "
                   "EXTRACT(DAY FROM CONTRATOCLUB_VENCIMENTO)",
                   {contract})
            .toInt(),
        1);
    const double value =
        look.Value("SELECT CONTRATOCLUB_VALOR FROM CAD_CONTRATOCLUB WHERE CONTRATOCLUB_CODIGO = ?", {contract})
            .toDouble();
    EXPECT_GT(value, 0);
    EXPECT_DOUBLE_EQ(look.Value("SELECT SUM(VL_PARCELA) FROM RECEBER WHERE CONTRATOCLUB_CODIGO = ? AND "
                                "DESCRICAO = 'CONTRATO' AND NF = '202477'",
                                {contract})
                         .toDouble(),
                     value);
    EXPECT_EQ(
        look.Value("SELECT COUNT(*) FROM RECEBER WHERE CONTRATOCLUB_CODIGO = ? AND NF <> '202477'", {contract}).toInt(),
        0);
    // The card: the member's code as number and its open fee of 15,00.
    EXPECT_EQ(Text(look.Value("SELECT CARTEIRINHA_PASSAPORTE FROM CAD_CARTEIRINHA WHERE COD_CLIENTE = ?", {holder})),
              QString::number(holder).toStdString());
    EXPECT_DOUBLE_EQ(look.Value("SELECT SUM(r.VL_PARCELA) FROM RECEBER r JOIN CAD_CARTEIRINHA k ON "
                                "k.CARTEIRINHA_CODIGO = r.CARTEIRINHA_CODIGO WHERE k.COD_CLIENTE = ? AND "
                                "r.DESCRICAO = 'CARTEIRINHA' AND r.BO_RECEBIDA = 'N'",
                                {holder})
                         .toDouble(),
                     15.0);
    // The ticket: a paid receivable of 20,00 and its one cash movement.
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM RECEBER WHERE DESCRICAO = 'INGRESSO'").toInt(), 1);
    const int ticket = look.Value("SELECT REC_CODIGO FROM RECEBER WHERE DESCRICAO = 'INGRESSO'").toInt();
    EXPECT_EQ(Text(look.Value("SELECT BO_RECEBIDA FROM RECEBER WHERE REC_CODIGO = ?", {ticket})), "S");
    EXPECT_DOUBLE_EQ(look.Value("SELECT VL_PARCELA FROM RECEBER WHERE REC_CODIGO = ?", {ticket}).toDouble(), 20.0);
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAIXA WHERE RECTO_CODIGO = ?", {ticket}).toInt(), 1);
    EXPECT_DOUBLE_EQ(look.Value("SELECT CREDITO FROM CAIXA WHERE RECTO_CODIGO = ?", {ticket}).toDouble(), 20.0);
    EXPECT_EQ(Text(look.Value("SELECT FORMAPGTO FROM CAIXA WHERE RECTO_CODIGO = ?", {ticket})), "DINHEIRO");
    // Her entry registered at the office by the logged-in user.
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAD_ACESSOCLUB a JOIN USUARIOS u ON u.CODIGO = a.USUARIO_CODIGO "
                         "WHERE a.COD_CLIENTE = ? AND a.ACESSOCLUB_TIPO = 'ENTRADA' AND "
                         "a.ACESSOCLUB_FORMA = 'ASSOCIADO' AND UPPER(u.LOGIN) = 'ADM'",
                         {holder})
                  .toInt(),
              1);
    ExpectNothingAttached(look);
}

// The 8X turnstile of a journey: a controller on loopback in a thread of its own. Once the program
// connects it reads the member's card (fifteen zeros and her number), reports her passage after
// the answer, then reads a card nobody has; it keeps the program's answers and stays connected
// until the program has ended.
class TGateController {
public:
    explicit TGateController(const QString& memberCard)
    {
        std::promise<int> port;
        auto ready = port.get_future();
        thread_.reset(QThread::create([this, memberCard, p = std::move(port)]() mutable {
            devices::TTurnstile8xSimulator sim;
            p.set_value(sim.Port());
            if (!sim.WaitConnected(90000)) return;
            sim.SendText("01+REON+000+0]000000000000000" + memberCard);
            sim.WaitReceived(1, 30000);
            sim.SendText(QStringLiteral("01+REON+000+81"));
            sim.SendText(QStringLiteral("01+REON+000+0]000000000000999"));
            sim.WaitReceived(2, 30000);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                answers_ = sim.Received();
            }
            while (!stop_ && sim.Connected())
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        }));
        thread_->start();
        port_ = ready.get();
    }
    ~TGateController() { Stop(); }
    void Stop()
    {
        stop_ = true;
        if (thread_) thread_->wait();
    }
    int Port() const { return port_; }
    QStringList Answers()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return answers_;
    }

private:
    std::unique_ptr<QThread> thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    QStringList answers_;
    int port_ = 0;
};

// The club's day goes on at the gate, on a second station: the member the office made (the
// journey "clube") comes to "Acessos" with its card and exam checks off on the 8X turnstile of
// the test (loopback only). Her card, whose fee and exam are still open, is released with
// "DIVIRTA-SE!" and her passage logs one entry under the logged-in user; a card nobody has is
// answered "NAO ENCONTRADO" and logs nothing; the station's CONFIG.INI keeps the CATRACA section.
TEST(Journey, ClubGateOnTheNetworkTurnstile)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun office = Drive(*shop, "acesso-escritorio", "j8_clube.txt", {}, 180);
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(office));
    int holder = 0, lastEntry = 0, entries = 0;
    QString card;
    {
        TLook look(*shop);
        holder = look.Value("SELECT COD_CLIENTE FROM CLIENTES WHERE NOME_RAZAO = 'MARIA DA SILVA'").toInt();
        ASSERT_GT(holder, 0);
        card = look.Value("SELECT CARTEIRINHA_PASSAPORTE FROM CAD_CARTEIRINHA WHERE COD_CLIENTE = ?", {holder})
                   .toString()
                   .trimmed();
        ASSERT_FALSE(card.isEmpty());
        entries = look.Value("SELECT COUNT(*) FROM CAD_ACESSOCLUB").toInt();
        lastEntry = look.Value("SELECT COALESCE(MAX(ACESSOCLUB_CODIGO), 0) FROM CAD_ACESSOCLUB").toInt();
    }
    // The controller's sockets need the application's event machinery.
    int argc = 1;
    char name[] = "test_journeys";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
    TGateController gate(card);
    const TRun run = Drive(*shop, "acesso", "j22_acesso.txt", {{"PORTA", QString::number(gate.Port())}});
    gate.Stop();
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"acesso-catraca"});
    EXPECT_EQ(gate.Answers(), (QStringList{"01+REON+00+5]5]Acesso Liberado }DIVIRTA-SE!]",
                                           "01+REON+00+30]5]TITULAR/VISITANTE}NAO ENCONTRADO]"}));
    TLook look(*shop);
    // The gate wrote her passage and nothing else.
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAD_ACESSOCLUB").toInt(), entries + 1);
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAD_ACESSOCLUB a JOIN USUARIOS u ON u.CODIGO = a.USUARIO_CODIGO "
                         "WHERE a.ACESSOCLUB_CODIGO > ? AND a.COD_CLIENTE = ? AND a.ACESSOCLUB_TIPO = 'ENTRADA' AND "
                         "a.ACESSOCLUB_FORMA = 'ASSOCIADO' AND UPPER(u.LOGIN) = 'ADM'",
                         {lastEntry, holder})
                  .toInt(),
              1);
    QString config;
    for (const QString& file : QDir(shop->Home()).entryList(QDir::Files))
        if (file.compare("CONFIG.INI", Qt::CaseInsensitive) == 0) {
            QFile f(shop->Home() + "/" + file);
            if (f.open(QIODevice::ReadOnly)) config = QString::fromUtf8(f.readAll());
        }
    for (const char* line : {"[CATRACA]", "MODELO=8X", "CARTEIRINHA=NÃO", "TRIAGEM=NÃO", "IP=127.0.0.1"})
        EXPECT_TRUE(config.contains(QString::fromUtf8(line))) << line << "\n" << config.toStdString();
    ExpectNothingAttached(look);
}

// A sale document for the customer of the second journey with two lines of the product of the
// first and the payment form "À VISTA", saved: one document, its lines carrying its number, its
// total the sum of the lines.
TEST(Journey, SaleDocumentForACustomer)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    const TRun run = Drive(*shop, "venda", "j3_venda.txt");
    const QDateTime end = QDateTime::currentDateTime().addSecs(1);
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"venda-cliente", "venda-itens", "venda-baixa", "venda-pagamento", "venda-salva"});
    TLook look(*shop);
    const int customer = look.Value("SELECT COD_CLIENTE FROM CLIENTES WHERE NOME_RAZAO = 'MARIA DA SILVA'").toInt();
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM VENDA WHERE COD_CLIENTE = ?", {customer}).toInt(), 1)
        << "uma venda da cliente";
    const int sale = look.Value("SELECT NOTA_FISCAL FROM VENDA WHERE COD_CLIENTE = ?", {customer}).toInt();
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = ?", {sale}).toInt(), 2);
    EXPECT_DOUBLE_EQ(look.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toDouble(), 51.80);
    EXPECT_EQ(Text(look.Value("SELECT FORMA_PAGAMENTO FROM VENDA WHERE NOTA_FISCAL = ?", {sale})), "À VISTA");
    EXPECT_EQ(Text(look.Value("SELECT BO_RECEBIDA FROM RECEBER WHERE NOTA_FISCAL = ?", {sale})), "S")
        << "a parcela baixada";
    EXPECT_DOUBLE_EQ(look.Value("SELECT SUM(CREDITO) FROM CAIXA WHERE NOTA_FISCAL = ?", {sale}).toDouble(), 51.80);
    // Paid while the journey ran: the instalment and its cash movement carry the moment.
    EXPECT_EQ(
        look.Value("SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = ? AND DT_PGTO BETWEEN ? AND ?", {sale, start, end})
            .toInt(),
        1);
    EXPECT_EQ(
        look.Value("SELECT COUNT(*) FROM CAIXA WHERE NOTA_FISCAL = ? AND DT_CAIXA BETWEEN ? AND ?", {sale, start, end})
            .toInt(),
        1);
    ExpectNothingAttached(look);
}

// A service order from a fresh shop: opened from "&I - O.S." > "O.S." for the customer, edited
// with an hourly service of 2 h 30 min at 40,00 and two of the product, closed "À VISTA" and its
// instalment settled in cash by the settlement dialog the closing opens.
TEST(Journey, ServiceOrderOpenedToClosed)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run = Drive(*shop, "os", "j15_os.txt", {}, 150);
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"os-abertura", "os-servico", "os-produto", "os-alterada", "os-encerramento", "os-baixa",
                      "os-console", "os-documento", "os-ver"});
    TLook look(*shop);
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM OS").toInt(), 1);
    EXPECT_EQ(look.Value("SELECT NR_OS FROM OS").toInt(), 1);
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM OS WHERE DT_SAIDA IS NOT NULL AND OS_CANCELADA_SN = 'N' AND NF > 0 AND "
                         "NOTA_FISCAL > 0")
                  .toInt(),
              1);
    const double total = look.Value("SELECT TOTAL FROM OS").toDouble();
    EXPECT_DOUBLE_EQ(total, 151.80);
    EXPECT_DOUBLE_EQ(look.Value("SELECT SUM(VALOR) FROM OSITEM WHERE NR_OS = 1").toDouble(), total);
    EXPECT_EQ(Text(look.Value("SELECT LIST(NR_OSITEM, ',') FROM (SELECT NR_OSITEM FROM OSITEM ORDER BY NR_OSITEM)")),
              "1,2");
    EXPECT_DOUBLE_EQ(look.Value("SELECT VALOR FROM OSITEM WHERE NR_OSITEM = 1").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(look.Value("SELECT QUANTIDADE FROM OSITEM WHERE NR_OSITEM = 1").toDouble(), 2.5);
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM RECEBER").toInt(), 1);
    EXPECT_EQ(Text(look.Value("SELECT STATUS || '/' || NR_OS || '/' || BO_RECEBIDA FROM RECEBER")), "OS/1/S");
    EXPECT_DOUBLE_EQ(look.Value("SELECT VL_PARCELA FROM RECEBER").toDouble(), total);
    EXPECT_DOUBLE_EQ(look.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_BARRAS = '7891000315507'").toDouble(), 8.0);
    EXPECT_EQ(Text(look.Value("SELECT PROD_TIPOLOG FROM PRODUTOS WHERE COD_BARRAS = '7891000315507'")),
              "FECHAMENTO OS 1");
    EXPECT_DOUBLE_EQ(
        look.Value("SELECT SUM(CREDITO) FROM CAIXA WHERE NOTA_FISCAL = (SELECT NOTA_FISCAL FROM OS)").toDouble(),
        total);
    EXPECT_EQ(Text(look.Value("SELECT IMPRESSO FROM OS WHERE NR_OS = 1")), "S");
    // The closing document printed on the virtual printer from its preview.
    const QStringList printed = QDir(shop->Home() + "/spool").entryList({"OS*.pdf"}, QDir::Files);
    ASSERT_EQ(printed.size(), 1) << Text(printed);
    const TOutput pdf = RunTool("pdftotext", {"-layout", shop->Home() + "/spool/" + printed.first(), "-"});
    EXPECT_TRUE(pdf.text.contains("ORDEM DE SERVIÇO Nº:1 / NF:")) << pdf.text.left(2000).toStdString();
    EXPECT_TRUE(pdf.text.contains("MARIA DA SILVA")) << pdf.text.left(2000).toStdString();
    ExpectNothingAttached(look);
}

// A car park's first vehicle from a fresh shop: the line of business "Estacionamento" on the
// company screen, the customer, the browser's "Incluir" with plate, model, space 7, a daily rate
// of 40,00 and the spare wheel missing, saved with F4; the browser's check-out with "Valor Final"
// accepted and the sale closed "À VISTA" in the sale screen.
TEST(Journey, ParkingEntryToCheckout)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run = Drive(*shop, "estacionamento", "j16_estacionamento.txt", {}, 150);
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"estacionamento-entrada", "estacionamento-lista", "estacionamento-valor-final",
                      "estacionamento-pagamento", "estacionamento-baixa", "estacionamento-salvo"});
    TLook look(*shop);
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM CAD_ENTVEIC").toInt(), 1);
    const int sale = look.Value("SELECT NOTA_FISCAL FROM CAD_ENTVEIC").toInt();
    EXPECT_EQ(Text(look.Value("SELECT ENTVEIC_PLACA || '/' || ENTVEIC_MODELO || '/' || ENTVEIC_1_2_EXISTENTE || '/' || "
                              "ENTVEIC_1_1_EXISTENTE FROM CAD_ENTVEIC")),
              "ABC1D23/UNO/NÃO EXISTENTE/EXISTENTE");
    EXPECT_TRUE(look.Value("SELECT ENTVEIC_VOO FROM CAD_ENTVEIC").isNull()) << "the flight box only passed through";
    EXPECT_EQ(Text(look.Value("SELECT BO_ORCAMENTO || '/' || PLACA FROM VENDA WHERE NOTA_FISCAL = ?", {sale})),
              "N/ABC1D23");
    EXPECT_GT(look.Value("SELECT NF FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toInt(), 0);
    EXPECT_EQ(Text(look.Value("SELECT C.NOME_RAZAO FROM VENDA V JOIN CLIENTES C ON C.COD_CLIENTE = V.COD_CLIENTE "
                              "WHERE V.NOTA_FISCAL = ?",
                              {sale})),
              "MARIA DA SILVA");
    EXPECT_EQ(look.Value("SELECT NR_VAGA FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = 1", {sale}).toInt(),
              7);
    EXPECT_DOUBLE_EQ(
        look.Value("SELECT VL_UNIT FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = 1", {sale}).toDouble(), 40);
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = ? AND INICIO IS NOT NULL AND FIM IS NOT "
                         "NULL",
                         {sale})
                  .toInt(),
              1);
    EXPECT_EQ(Text(look.Value("SELECT LIST(BO_RECEBIDA) FROM RECEBER WHERE NOTA_FISCAL = ?", {sale})), "S")
        << "a parcela baixada";
    ExpectNothingAttached(look);
}

// A machine rental from a fresh shop: "&G - Transporte" > "Locação", form number 1234 with the
// letter P (no blocks, so the control is off), an hourly line from 08:00 to 12:00 at 100,00 saved
// and the rental saved: the rental, its line and one open receivable pointing back to it.
TEST(Journey, MachineRentalWithReceivable)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run = Drive(*shop, "locacao", "j16_locacao.txt");
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"locacao-cabecalho", "locacao-linha", "locacao-salva"});
    TLook look(*shop);
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM CAD_LOCACAO").toInt(), 1);
    const int rental = look.Value("SELECT LOCACAO_CODIGO FROM CAD_LOCACAO").toInt();
    EXPECT_EQ(
        Text(look.Value("SELECT LOCACAO_OS || '/' || LOCACAO_OSNUMERO || '/' || LOCACAO_OSLETRA FROM CAD_LOCACAO")),
        "1234P/1234/P");
    EXPECT_DOUBLE_EQ(look.Value("SELECT LOCACAO_TOTAL FROM CAD_LOCACAO").toDouble(), 400.0);
    EXPECT_EQ(Text(look.Value("SELECT LOCACAOITEM_CODIGO || '/' || LOCACAOITEM_TIPO || '/' || LOCACAOITEM_TOTALHORA "
                              "FROM CAD_LOCACAOITEM WHERE LOCACAO_CODIGO = ?",
                              {rental})),
              "1/HORA/04:00");
    EXPECT_DOUBLE_EQ(look.Value("SELECT LOCACAOITEM_TOTALHORADECIMAL FROM CAD_LOCACAOITEM").toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(look.Value("SELECT LOCACAOITEM_VLTOTAL FROM CAD_LOCACAOITEM").toDouble(), 400.0);
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM RECEBER").toInt(), 1);
    EXPECT_EQ(Text(look.Value("SELECT LOCACAO_CODIGO || '/' || COD_SETOR || '/' || NF || '/' || DESCRICAO || '/' || "
                              "BO_RECEBIDA FROM RECEBER")),
              std::to_string(rental) + "/-11/1234/HORA/N");
    EXPECT_DOUBLE_EQ(look.Value("SELECT VL_PARCELA FROM RECEBER").toDouble(), 400.0);
    ExpectNothingAttached(look);
}

// A container rental from a fresh shop: the line of business "Caçambas", a price of size M for 5
// days, container 12 of size M and a service through the product screen, the customer; the rental
// browser's "Incluir Venda" with one container and the service, concluded with F4 and "Não" to
// another rental: two open sales with consecutive numbers, the container line to be delivered at
// the price's value and pickup date, and one receivable per sale. Then the driver registered as
// a transport employee is told of the delivery from the browser's "Informar Motorista", with his
// message queued; the contact changed in the rental's details before the delivery, kept in the
// change log; the delivery confirmed with unit 12 and form number 100. Last the pickup: "Fazer
// Retirada" with no extra days, the driver of the pickup from "Informar Motorista", "Confirmar
// Retirada" and "Atualizar": the sale closed as a sale and unit 12 free.
TEST(Journey, ContainerRentalOrderedToPickedUp)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run = Drive(*shop, "cacambas", "j17_cacambas.txt", {}, 300);
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"cacambas-ramo", "cacambas-preco", "cacamba", "cacamba-servico", "cacambas-locacao",
                      "cacambas-servico", "cacambas-continuar", "cacambas-concluida", "motorista",
                      "motorista-informado", "motorista-sms", "motorista-salvo", "informacoes", "informacoes-salvas",
                      "entrega", "entrega-confirmada"});
    ExpectShots(run,
                {"retirada", "retirada-salva", "retirada-motorista", "retirada-confirmacao", "retirada-confirmada"});
    TLook look(*shop);
    EXPECT_EQ(Text(look.Value("SELECT EMPRESA_RAMOATIVIDADE FROM EMPRESA")), "CAÇAMBAS");
    EXPECT_EQ(Text(look.Value("SELECT PGTO_DIAS || '/' || PGTO_TAMANHO FROM CAD_PGTO")), "5/M");
    EXPECT_DOUBLE_EQ(look.Value("SELECT PGTO_VALOR FROM CAD_PGTO").toDouble(), 250.0);
    EXPECT_EQ(
        Text(look.Value("SELECT PROD_APTO || '/' || PROD_TAMANHO FROM PRODUTOS WHERE PROD_TIPOITEM = 'APARTAMENTO'")),
        "12/M");
    EXPECT_DOUBLE_EQ(
        look.Value("SELECT VL_VENDA FROM PRODUTOS WHERE PROD_TIPOITEM = 'SERVIÇO' AND NOME_PRODUTO = 'TAXA DE ENTREGA'")
            .toDouble(),
        30.0);
    // Two sales, numbered one after the other: the service's still open, the container's closed
    // by its pickup (below).
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM VENDA").toInt(), 2);
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM VENDA WHERE BO_ORCAMENTO = 'S' AND STATUS_NOTA = 'ORÇAMENTO'").toInt(),
              1);
    EXPECT_EQ(look.Value("SELECT MAX(NR_ORCAMENTO) - MIN(NR_ORCAMENTO) FROM VENDA").toInt(), 1);
    // The container line: picked up (it was to be delivered), at the price's value, to be picked up
    // five days on from the moment the screen took (a day more from noon, never on a Sunday).
    const QString container = " FROM VENDAITEM WHERE VENDAITEM_TAMANHO IS NOT NULL";
    ASSERT_EQ(look.Value("SELECT COUNT(*)" + container).toInt(), 1);
    EXPECT_EQ(Text(look.Value("SELECT VENDAITEM_TIPO_RETIRADA || '/' || VENDAITEM_TAMANHO" + container)), "RET/M");
    EXPECT_EQ(look.Value("SELECT PGTO_CODIGO" + container).toInt(),
              look.Value("SELECT PGTO_CODIGO FROM CAD_PGTO").toInt());
    EXPECT_DOUBLE_EQ(look.Value("SELECT VL_VENDIDO" + container).toDouble(), 250.0);
    const QDateTime entry = look.Value("SELECT INICIO" + container).toDateTime();
    QDate pickup = entry.date().addDays(entry.time() >= QTime(12, 0) ? 6 : 5);
    if (pickup.dayOfWeek() == Qt::Sunday) pickup = pickup.addDays(1);
    EXPECT_EQ(look.Value("SELECT VENDAITEM_DT_RETIRAR" + container).toDateTime().date(), pickup)
        << "entrada " << entry.toString(Qt::ISODate).toStdString();
    // The service sale's product line.
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM VENDAITEM I JOIN PRODUTOS P ON P.COD_PRODUTO = I.COD_PRODUTO WHERE "
                         "P.NOME_PRODUTO = 'TAXA DE ENTREGA' AND I.NOTA_FISCAL <> (SELECT NOTA_FISCAL" +
                         container + ")")
                  .toInt(),
              1);
    // One receivable per sale for its value.
    EXPECT_EQ(look.Value("SELECT COUNT(DISTINCT NOTA_FISCAL) FROM RECEBER").toInt(), 2);
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM RECEBER R WHERE ABS(R.VL_PARCELA - (SELECT SUM(I.VL_VENDIDO) FROM "
                         "VENDAITEM I WHERE I.NOTA_FISCAL = R.NOTA_FISCAL)) < 0.005")
                  .toInt(),
              2);
    // The driver of the delivery: the line's driver and the moment he was told, no attendance mark
    // left, and his message queued with his phone's digits.
    const int driver = look.Value("SELECT COD_FUNCIONARIO FROM FUNCIONARIO WHERE NM_FUNCIONARIO = 'CARLOS SOUZA' AND "
                                  "FUNC_TRANSPORTADOR_SN = 'S'")
                           .toInt();
    ASSERT_GT(driver, 0);
    EXPECT_EQ(look.Value("SELECT COD_FUNCIONARIO" + container).toInt(), driver);
    EXPECT_FALSE(look.Value("SELECT HORA_PASSOUENTREGAR" + container).isNull());
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM VENDAITEM WHERE USUARIO_INICIOU IS NOT NULL").toInt(), 0);
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM CAD_SMS").toInt(), 1);
    EXPECT_EQ(Text(look.Value("SELECT SMS_TELEFONE FROM CAD_SMS")), "1155550000");
    const std::string message = Text(look.Value("SELECT SMS_MENSAGEM FROM CAD_SMS"));
    EXPECT_TRUE(message.starts_with("ENT.1(M)=")) << message;
    // The rental's details: the new contact on the line, one change-log row of the line holding the
    // contact from before, the receivables as they were.
    EXPECT_EQ(Text(look.Value("SELECT VENDAITEM_FALARCOM" + container)), "JOAO DA OBRA");
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM CAD_LOGLOC").toInt(), 1);
    EXPECT_EQ(
        Text(look.Value("SELECT L.VENDAITEM_FALARCOM FROM CAD_LOGLOC L JOIN VENDAITEM I ON I.NOTA_FISCAL = "
                        "L.NOTA_FISCAL AND I.COD_VENDAITEM = L.COD_VENDAITEM WHERE I.VENDAITEM_TAMANHO IS NOT NULL")),
        "MARIA");
    EXPECT_DOUBLE_EQ(look.Value("SELECT SUM(VL_PARCELA) FROM RECEBER").toDouble(), 280.0);
    // The delivery: unit 12 on the line with its product and form number, delivered at the start,
    // and the rental's receivable named after the unit and dated at the start.
    const int unit = look.Value("SELECT COD_PRODUTO FROM PRODUTOS WHERE PROD_APTO = 12").toInt();
    EXPECT_EQ(look.Value("SELECT VENDAITEM_NR_CACAMBA" + container).toInt(), 12);
    EXPECT_EQ(look.Value("SELECT COD_PRODUTO" + container).toInt(), unit);
    EXPECT_EQ(Text(look.Value("SELECT SERVICO" + container)), "012");
    EXPECT_EQ(look.Value("SELECT VENDAITEM_OS" + container).toInt(), 100);
    EXPECT_EQ(look.Value("SELECT HORA_ENTREGOU" + container).toDateTime(), entry);
    const QString receivable = " FROM RECEBER WHERE NOTA_FISCAL = (SELECT NOTA_FISCAL" + container + ")";
    EXPECT_EQ(Text(look.Value("SELECT DESCRICAO" + receivable)), "012");
    EXPECT_EQ(look.Value("SELECT DT_VENDA" + receivable).toDateTime(), entry);
    // The pickup: the line ended and waiting for its pickup, the pickup's driver told, the pickup
    // confirmed; the sale closed as a sale by the user, its number its quote's; unit 12 free.
    EXPECT_FALSE(look.Value("SELECT FIM" + container).isNull());
    EXPECT_FALSE(look.Value("SELECT HORA_PASSOURETIRAR" + container).isNull());
    EXPECT_EQ(look.Value("SELECT COD_FUNCIONARIO2" + container).toInt(), driver);
    EXPECT_FALSE(look.Value("SELECT VENDAITEM_DT_RETIRADA" + container).isNull());
    const QString sale = " FROM VENDA WHERE NOTA_FISCAL = (SELECT NOTA_FISCAL" + container + ")";
    EXPECT_EQ(Text(look.Value("SELECT STATUS_NOTA || '/' || BO_ORCAMENTO" + sale)), "VENDA/N");
    EXPECT_EQ(look.Value("SELECT NF" + sale).toInt(), look.Value("SELECT NR_ORCAMENTO" + sale).toInt());
    EXPECT_GT(look.Value("SELECT NF" + sale).toInt(), 0);
    EXPECT_EQ(look.Value("SELECT USUARIO_ENCERROU" + sale).toInt(),
              look.Value("SELECT CODIGO FROM USUARIOS WHERE UPPER(LOGIN) = 'ADM'").toInt());
    EXPECT_EQ(Text(look.Value("SELECT PROD_APTO_OCUPADO FROM PRODUTOS WHERE COD_PRODUTO = ?", {unit})), "N");
    ExpectNothingAttached(look);
}

// A hotel's first guests from a fresh shop: the line of business "Hotel", room 101 for two at
// 100,00 through the product screen, the customer; the browser's "Incluir Venda" with two guests
// and "F4 - Concluir", the stay stored by the sale screen; then the browser's check-out closed "À
// VISTA" in the sale screen, the user's shift of the register opened first when the browser
// offers it. A second stay from a reservation of room 102 until tomorrow, with a consumption
// line, a third guest, a partial payment of 50,00 and its check-out printed with the consumption
// summed up; then "Check-out de hoje" lists the closed stays and the second check-out is printed
// again and kept as PDF.
TEST(Journey, HotelCheckInToCheckOut)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const QString checkout = shop->Home() + "/checkout.pdf";
    const TRun run = Drive(
        *shop, "hotel", "j18_hotel.txt",
        {{"AMANHA", QDate::currentDate().addDays(1).toString("ddMMyyyy") + "1200"}, {"CHECKOUT_PDF", checkout}}, 360);
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"hotel-ramo",
                      "apartamento",
                      "apartamento-102",
                      "hotel-checkin",
                      "hotel-hospedado",
                      "hotel-abrir-caixa",
                      "hotel-checkout",
                      "hotel-baixa",
                      "hotel-salvo",
                      "hotel-reserva",
                      "hotel-reservado",
                      "hotel-data-entrada",
                      "hotel-reserva-usada",
                      "hotel-consumo",
                      "hotel-hospede",
                      "hotel-parcial",
                      "hotel-impressao-checkout",
                      "hotel-checkout-impresso",
                      "hotel-checkout-hoje",
                      "hotel-estadia-fechada",
                      "hotel-reimpresso",
                      "hotel-resumo"});
    TLook look(*shop);
    EXPECT_EQ(Text(look.Value("SELECT EMPRESA_RAMOATIVIDADE || '/' || EMPRESA_HR_VENC_DIARIA || '/' || "
                              "EMPRESA_BO_SEMLOGO FROM EMPRESA")),
              "HOTEL/12:00/N");
    const int room = look.Value("SELECT COD_PRODUTO FROM PRODUTOS WHERE PROD_TIPOITEM = 'APARTAMENTO' AND PROD_APTO = "
                                "101")
                         .toInt();
    ASSERT_GT(room, 0) << "room 101";
    EXPECT_DOUBLE_EQ(look.Value("SELECT VL_2PESSOAS FROM PRODUTOS WHERE COD_PRODUTO = ?", {room}).toDouble(), 100.0);
    // Two sales, the first the stay of the check-in, closed, of the customer with the guests' names.
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM VENDA").toInt(), 2);
    const int sale = look.Value("SELECT MIN(NOTA_FISCAL) FROM VENDA").toInt();
    EXPECT_EQ(Text(look.Value("SELECT V.BO_ORCAMENTO || '/' || V.STATUS_NOTA || '/' || C.NOME_RAZAO || '/' || "
                              "V.OBSERVACAO FROM VENDA V JOIN CLIENTES C ON C.COD_CLIENTE = V.COD_CLIENTE WHERE "
                              "V.NOTA_FISCAL = ?",
                              {sale})),
              "N/VENDA/MARIA DA SILVA/MARIA DA SILVA E JOAO DA SILVA");
    // Its room line: the check-in to the minute as typed, ended at the check-out, two guests at
    // the rate for two.
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = ?", {sale}).toInt(), 1);
    EXPECT_EQ(Text(look.Value("SELECT COD_PRODUTO || '/' || QTDE_PESSOAS || '/' || SERVICO FROM VENDAITEM WHERE "
                              "NOTA_FISCAL = ?",
                              {sale})),
              std::to_string(room) + "/2/APTO 101");
    EXPECT_DOUBLE_EQ(look.Value("SELECT VL_UNIT FROM VENDAITEM WHERE NOTA_FISCAL = ?", {sale}).toDouble(), 100.0);
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM VENDAITEM I JOIN VENDA V ON V.NOTA_FISCAL = I.NOTA_FISCAL WHERE "
                         "I.NOTA_FISCAL = ? AND EXTRACT(SECOND FROM I.INICIO) = 0 AND I.INICIO <= V.NOTA_DT_ENTRADA "
                         "AND DATEDIFF(MINUTE FROM I.INICIO TO V.NOTA_DT_ENTRADA) < 10 AND I.FIM >= I.INICIO AND "
                         "I.FIM = V.DT_VENDA",
                         {sale})
                  .toInt(),
              1)
        << "INICIO the check-in, FIM the check-out";
    EXPECT_EQ(Text(look.Value("SELECT PROD_APTO_OCUPADO FROM PRODUTOS WHERE COD_PRODUTO = ?", {room})), "N");
    EXPECT_EQ(Text(look.Value("SELECT LIST(BO_RECEBIDA) FROM RECEBER WHERE NOTA_FISCAL = ?", {sale})), "S")
        << "the stay's receivable settled";
    // The reservation of room 102 for two, stored by the user who typed it, turned into the second
    // stay: its customer, remark, booking date and user on the sale, and the reservation gone.
    const int room102 = look.Value("SELECT COD_PRODUTO FROM PRODUTOS WHERE PROD_TIPOITEM = 'APARTAMENTO' AND "
                                   "PROD_APTO = 102")
                            .toInt();
    ASSERT_GT(room102, 0) << "room 102";
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAD_RESERVA").toInt(), 0);
    const int stay = look.Value("SELECT MAX(NOTA_FISCAL) FROM VENDA").toInt();
    ASSERT_GT(stay, sale);
    EXPECT_EQ(Text(look.Value("SELECT V.BO_ORCAMENTO || '/' || V.STATUS_NOTA || '/' || C.NOME_RAZAO || '/' || "
                              "V.OBSERVACAO || '/' || U.LOGIN FROM VENDA V JOIN CLIENTES C ON C.COD_CLIENTE = "
                              "V.COD_CLIENTE JOIN USUARIOS U ON U.CODIGO = V.USUARIO_RESERVA WHERE V.NOTA_FISCAL = ?",
                              {stay})),
              "N/VENDA/MARIA DA SILVA/MARIA DA SILVA E PEDRO DA SILVA/ADM");
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL = ? AND CAST(DT_RESERVA AS DATE) = "
                         "CURRENT_DATE",
                         {stay})
                  .toInt(),
              1)
        << "DT_RESERVA the day the reservation was stored";
    // Its two room lines: the reservation's for two at its value, ended at the guests' change, and
    // the new charge for three from that moment to the check-out.
    const QString rooms = " FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_PRODUTO = ?";
    ASSERT_EQ(look.Value("SELECT COUNT(*)" + rooms, {stay, room102}).toInt(), 2);
    EXPECT_EQ(Text(look.Value("SELECT LIST(QTDE_PESSOAS || '/' || VL_UNIT || '/' || SERVICO, ' ') FROM (SELECT "
                              "QTDE_PESSOAS, CAST(VL_UNIT AS NUMERIC(18, 2)) VL_UNIT, SERVICO" +
                                  rooms + " ORDER BY COD_VENDAITEM)",
                              {stay, room102})),
              "2/100.00/APTO 102 3/150.00/APTO 102");
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM VENDAITEM A JOIN VENDAITEM B ON B.NOTA_FISCAL = A.NOTA_FISCAL AND "
                         "B.COD_VENDAITEM > A.COD_VENDAITEM JOIN VENDA V ON V.NOTA_FISCAL = A.NOTA_FISCAL WHERE "
                         "A.NOTA_FISCAL = ? AND A.COD_PRODUTO = ? AND B.COD_PRODUTO = A.COD_PRODUTO AND A.FIM = "
                         "B.INICIO AND B.FIM = V.DT_VENDA",
                         {stay, room102})
                  .toInt(),
              1)
        << "the first ended at the change, the second at the check-out";
    const QString guests = " FROM CAD_LOG WHERE LOG_TIPO = 'ENTRADA HÓSPEDE'";
    ASSERT_EQ(look.Value("SELECT COUNT(*)" + guests).toInt(), 1);
    EXPECT_EQ(Text(look.Value("SELECT LOG_NF || '/' || LOG_ANTERIOR || '/' || LOG_ATUAL" + guests)),
              std::to_string(stay) + "/02/03");
    // The consumption line: two of the product, taken from its ten in stock.
    const int product = look.Value("SELECT COD_PRODUTO FROM PRODUTOS WHERE NOME_PRODUTO = 'ARROZ TIPO 1 5KG'").toInt();
    ASSERT_GT(product, 0);
    EXPECT_DOUBLE_EQ(
        look.Value("SELECT SUM(QTDE) FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_PRODUTO = ?", {stay, product})
            .toDouble(),
        2.0);
    EXPECT_DOUBLE_EQ(look.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = ?", {product}).toDouble(), 8.0);
    // The stay totals: the lodging summed up.
    EXPECT_GT(look.Value("SELECT NOTA_QT_HOSP FROM VENDA WHERE NOTA_FISCAL = ?", {stay}).toDouble(), 0.0);
    EXPECT_GT(look.Value("SELECT NOTA_TOT_HOSP FROM VENDA WHERE NOTA_FISCAL = ?", {stay}).toDouble(), 0.0);
    EXPECT_EQ(Text(look.Value("SELECT PROD_APTO_OCUPADO FROM PRODUTOS WHERE COD_PRODUTO = ?", {room102})), "N");
    // The partial payment of 50,00 kept by the check-out, which charged and took the rest: both
    // receivables settled, the stay's totals and the cash agreeing with them.
    EXPECT_EQ(Text(look.Value("SELECT LIST(COALESCE(STATUS, '') || ':' || CAST(VL_PARCELA AS NUMERIC(9,2)) || ':' || "
                              "BO_RECEBIDA, ' ') FROM (SELECT * FROM RECEBER WHERE NOTA_FISCAL = ? ORDER BY "
                              "REC_CODIGO)",
                              {stay})),
              "PARCIAL:50.00:S :251.80:S")
        << "the partial payment kept, the rest charged at the check-out";
    EXPECT_EQ(Text(look.Value("SELECT CAST(TOTAL_LIQUIDO AS NUMERIC(9,2)) || '/' || CAST(NOTA_TOT_REC_PARCIAL AS "
                              "NUMERIC(9,2)) || '/' || CAST(NOTA_TOT_RESTANTE AS NUMERIC(9,2)) FROM VENDA WHERE "
                              "NOTA_FISCAL = ?",
                              {stay})),
              "301.80/50.00/251.80");
    EXPECT_DOUBLE_EQ(look.Value("SELECT SUM(CREDITO) FROM CAIXA WHERE NOTA_FISCAL = ?", {stay}).toDouble(), 301.80);
    // Every amount taken fell in the user's shift, opened from the first check-out: the day's
    // count holds what the receivables received.
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM CAD_FECHAMENTO WHERE FECHAMENTO_DATA IS NULL").toInt(), 1);
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAIXA C JOIN CAD_FECHAMENTO F ON F.USUARIO_CODIGO = C.USUARIO_CODIGO "
                         "WHERE C.CREDITO > 0 AND C.DT_CAIXA < F.FECHAMENTO_ABERTURA")
                  .toInt(),
              0)
        << "no money before the shift";
    EXPECT_DOUBLE_EQ(look.Value("SELECT SUM(CREDITO) FROM CAIXA WHERE CREDITO > 0").toDouble(),
                     look.Value("SELECT SUM(COALESCE(VL_REC_DINHEIRO, 0) - COALESCE(VL_TROCO_DINHEIRO, 0)) FROM "
                                "RECEBER WHERE BO_RECEBIDA = 'S'")
                         .toDouble());
    // What "Resumo de Vendas" by receipts showed at the end: the first stay's 100,00 and the
    // second's 50,00 + 251,80.
    EXPECT_DOUBLE_EQ(look.Value("SELECT SUM(CREDITO) FROM CAIXA WHERE CREDITO > 0").toDouble(), 401.80);
    // The check-out printed again from "Check-out de hoje": 50,00 paid in part and 251,80 at the
    // check-out, of 301,80.
    const TOutput reprint = RunTool("pdftotext", {"-layout", checkout, "-"});
    const QString receipt = reprint.text.simplified();
    EXPECT_TRUE(receipt.contains("Total Bruto: 301,80")) << reprint.text.toStdString();
    EXPECT_TRUE(receipt.contains("Pago Parcial: 50,00")) << reprint.text.toStdString();
    EXPECT_TRUE(receipt.contains("Total a Pagar: 251,80")) << reprint.text.toStdString();
    EXPECT_TRUE(receipt.contains("Valor:251,80(PAGO)")) << reprint.text.toStdString();
    ExpectNothingAttached(look);
}

// Two sale documents one after the other in one run of the program: the second starts empty,
// takes its own two lines and is saved with them, and each sale's lines add up to its total.
TEST(Journey, SecondSaleWithoutRestarting)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run = Drive(*shop, "duas-vendas", "j7_duas_vendas.txt");
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"venda-cliente", "venda-itens", "venda-salva"});
    TLook look(*shop);
    const int customer = look.Value("SELECT COD_CLIENTE FROM CLIENTES WHERE NOME_RAZAO = 'MARIA DA SILVA'").toInt();
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM VENDA WHERE COD_CLIENTE = ?", {customer}).toInt(), 2) << "duas vendas";
    for (int sale : {look.Value("SELECT MIN(NOTA_FISCAL) FROM VENDA WHERE COD_CLIENTE = ?", {customer}).toInt(),
                     look.Value("SELECT MAX(NOTA_FISCAL) FROM VENDA WHERE COD_CLIENTE = ?", {customer}).toInt()}) {
        SCOPED_TRACE(sale);
        EXPECT_EQ(look.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = ?", {sale}).toInt(), 2);
        EXPECT_DOUBLE_EQ(
            look.Value("SELECT SUM(VL_VENDIDO) FROM VENDAITEM WHERE NOTA_FISCAL = ? AND QTDECANCELADA IS NULL", {sale})
                .toDouble(),
            look.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toDouble());
        EXPECT_DOUBLE_EQ(look.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toDouble(), 51.80);
        EXPECT_EQ(look.Value("SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = ?", {sale}).toInt(), 1);
    }
    ExpectNothingAttached(look);
}

// The cash book from the cash console: the filter's "&Confirmar" shows the report in the
// program's preview.
TEST(Journey, CashBookPrinted)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run = Drive(*shop, "livro-caixa", "j9_livro_caixa.txt");
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"caixa-console", "livro-caixa"});
    EXPECT_FALSE(run.output.contains("Favor escolher pelo menos 1 grupo!"));
}

// The point of sale on a shop that never opened a register: it asks to open one, then rings the
// product up by its barcode, by "3*" and its short code, and, after a wrong code is refused, by
// the next scan. The sale stays open with its three lines, and the stock went down with each.
// From the point of sale the register screen takes a withdrawal of 50,00.
TEST(Journey, PointOfSale)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run = Drive(*shop, "pdv", "j4_pdv.txt");
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"pdv-caixa", "pdv", "pdv-itens", "pdv-recusado", "pdv-certo", "caixa", "caixa-retirada"});
    TLook look(*shop);
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAD_FECHAMENTO WHERE FECHAMENTO_DATA IS NULL").toInt(), 1)
        << "um caixa aberto";
    const int product = look.Value("SELECT COD_PRODUTO FROM PRODUTOS WHERE COD_BARRAS = '7891000315507'").toInt();
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM VENDAITEM WHERE COD_PRODUTO = ?", {product}).toInt(), 3);
    EXPECT_DOUBLE_EQ(look.Value("SELECT SUM(QTDE) FROM VENDAITEM WHERE COD_PRODUTO = ?", {product}).toDouble(), 5);
    EXPECT_EQ(look.Value("SELECT COUNT(DISTINCT NOTA_FISCAL) FROM VENDAITEM").toInt(), 1) << "uma venda";
    EXPECT_DOUBLE_EQ(
        look.Value("SELECT V.TOTAL_LIQUIDO FROM VENDA V WHERE V.NOTA_FISCAL = (SELECT MAX(NOTA_FISCAL) FROM VENDAITEM)")
            .toDouble(),
        129.50);
    EXPECT_DOUBLE_EQ(look.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = ?", {product}).toDouble(), 5)
        << "o estoque baixa a cada item registrado";
    EXPECT_DOUBLE_EQ(
        look.Value("SELECT DEBITO FROM CAIXA WHERE DESCRICAO = 'SANGRIA DO TURNO' AND NOTA_FISCAL IS NULL").toDouble(),
        50)
        << "a retirada do caixa";
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAD_LOG WHERE LOG_DESCRICAO = 'RETIRADA - SANGRIA DO TURNO'").toInt(),
              1);
    ExpectNothingAttached(look);
}

// The employee registry from the main window's "&C - Funcionários": a new employee with a valid
// CPF, the fixed salary written with its thousands point and the commissions posted as payables,
// saved with F4; her advance of 50,00 in cash from "F8 - Vales", saved with F4 and not printed;
// then "F9 - Despesas" books an "Outras Despesas" entry of 30,00 to pay, which becomes the
// employee's payable.
TEST(Journey, RegisterAnEmployee)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const QString ganhos = shop->Home() + "/ganhos.pdf";
    const TRun run = Drive(*shop, "funcionario", "j7_funcionario.txt", {{"GANHOS_PDF", ganhos}});
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"funcionario", "funcionario-salvo", "vale", "vale-salvo", "despesa", "despesa-salva",
                      "ganhos-filtro", "ganhos"});
    // The statement: the fixed salary, the extra payment of 30,00 and the advance of 50,00.
    const TOutput pdf = RunTool("pdftotext", {"-layout", ganhos, "-"});
    const QString statement = pdf.text.simplified();
    EXPECT_TRUE(statement.contains("JOSÉ PEREIRA")) << pdf.text.toStdString();
    EXPECT_TRUE(statement.contains("Salário Fixo.........(+): 1.500,00")) << pdf.text.toStdString();
    EXPECT_TRUE(statement.contains("Valor a Receber......(=): 1.480,00")) << pdf.text.toStdString();
    EXPECT_FALSE(run.output.contains("ainda não está disponível"));
    TLook look(*shop);
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM FUNCIONARIO").toInt(), 1);
    EXPECT_EQ(
        Text(look.Value("SELECT COD_FUNCIONARIO || '/' || NM_FUNCIONARIO || '/' || FUNC_STATUS || '/' || CPF || '/' || "
                        "CONTAS_PAGAR FROM FUNCIONARIO")),
        "1/JOSÉ PEREIRA/ATIVO/529.982.247-25/S");
    EXPECT_DOUBLE_EQ(look.Value("SELECT VL_SALARIO FROM FUNCIONARIO").toDouble(), 1500);
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM CAD_COMISSOES WHERE COMISSOES_COD_FUNCIONARIO = 1").toInt(), 1);
    EXPECT_EQ(
        Text(look.Value(
            "SELECT COMISSOES_TP_COMISSAO || '/' || COMISSOES_TIPO || '/' || COMISSOES_DESCRICAO FROM CAD_COMISSOES")),
        "AVULSA/PAGAR/LAVAGEM DO CAMINHÃO");
    EXPECT_DOUBLE_EQ(look.Value("SELECT COMISSOES_VL_TOTAL FROM CAD_COMISSOES").toDouble(), 30);
    const int entry = look.Value("SELECT COMISSOES_CODIGO FROM CAD_COMISSOES").toInt();
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR").toInt(), 1);
    EXPECT_EQ(look.Value("SELECT PARCPAGAR_COMISSOES_CODIGO FROM PARCELAS_PAGAR").toInt(), entry);
    EXPECT_EQ(look.Value("SELECT COD_SETOR FROM PARCELAS_PAGAR").toInt(), -11);
    EXPECT_EQ(look.Value("SELECT COD_FUNCIONARIO FROM PARCELAS_PAGAR").toInt(), 1);
    EXPECT_DOUBLE_EQ(look.Value("SELECT VLR_PARCELA FROM PARCELAS_PAGAR").toDouble(), 30);
    // Her advance and its one cash posting; no other money row but the expense's payable.
    EXPECT_EQ(Text(look.Value("SELECT LIST(COD_FUNCIONARIO || '/' || CAST(VALOR AS NUMERIC(15,2)) || '/' || "
                              "VALES_SEM_CAIXA) FROM VALES")),
              "1/50.00/SIM");
    EXPECT_EQ(Text(look.Value(
                  "SELECT LIST(COD_SETOR || '/' || CAST(DEBITO AS NUMERIC(15,2)) || '/' || DESCRICAO) FROM CAIXA")),
              "-10/50.00/VALE Nº0001 DE JOSÉ PEREIRA");
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAIXA_BANCO").toInt() +
                  look.Value("SELECT COUNT(*) FROM CHEQUES").toInt() +
                  look.Value("SELECT COUNT(*) FROM RECEBER").toInt(),
              0);
    ExpectNothingAttached(look);
}

// The agenda of a professional registered with "Usar Agenda": her first booking of the day from the
// main window's "Agenda" picture, stored in upper case under ADM, and a second booking loaded again
// and moved over the first, refused and left where it was. The first then linked to the customer
// registered before with "F2"; the calendar counts the day's two; her 10:00 made unavailable on the
// big agenda grid with Ctrl+I; her day's report previewed and MARIA's history looked at, neither
// writing a row.
TEST(Journey, AgendaBooking)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    // Today's button of the month calendar: the first of the month in the button of its weekday
    // (Sunday first), in the second row when it is a Sunday.
    const QDate today = QDate::currentDate();
    const int weekday = QDate(today.year(), today.month(), 1).dayOfWeek() % 7 + 1;
    const int button = (weekday == 1 ? 7 : weekday - 1) + today.day();
    static const char* const months[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                         "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    const TRun run = Drive(*shop, "agenda", "j19_agenda.txt",
                           {{"CONTAGEM", QString("lb%1").arg(button)},
                            {"MES", QString::fromUtf8(months[today.month() - 1])},
                            {"PROXIMO", QString::fromUtf8(months[today.month() % 12])}});
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"agenda-profissional", "agenda", "agenda-novo", "agenda-salvo", "agenda-recusado",
                      "agenda-calendario", "agenda-completa", "agenda-relatorio", "agenda-historico"});
    TLook look(*shop);
    const int ana = look.Value("SELECT COD_FUNCIONARIO FROM FUNCIONARIO WHERE NM_FUNCIONARIO = 'ANA LIMA' AND "
                               "FUNC_AGENDA = 'S'")
                        .toInt();
    ASSERT_GT(ana, 0);
    const int adm = look.Value("SELECT CODIGO FROM USUARIOS WHERE LOGIN = 'ADM'").toInt();
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM CAD_HORARIO").toInt(), 3);
    EXPECT_EQ(Text(look.Value("SELECT HORARIO_NOME || '/' || CAST(HORARIO_DESCRICAO AS VARCHAR(100)) || '/' || "
                              "USUARIO_CODIGO || '/' || HORARIO_CONFIRMOU || '/' || COD_FUNCIONARIO FROM CAD_HORARIO "
                              "WHERE HORARIO_INICIO = DATEADD(8 HOUR TO CAST(CURRENT_DATE AS TIMESTAMP)) AND "
                              "HORARIO_FIM = DATEADD(510 MINUTE TO CAST(CURRENT_DATE AS TIMESTAMP))")),
              QString("MARIA DA SILVA/CONSULTA DE ROTINA/%1/N/%2").arg(adm).arg(ana).toStdString());
    // Linked to the registered customer, the description not changed.
    const int maria = look.Value("SELECT COD_CLIENTE FROM CLIENTES WHERE NOME_RAZAO = 'MARIA DA SILVA'").toInt();
    ASSERT_GT(maria, 0);
    EXPECT_EQ(Text(look.Value("SELECT COD_CLIENTE || '/' || COALESCE(USUARIO_CODIGO2, -1) FROM CAD_HORARIO WHERE "
                              "HORARIO_INICIO = DATEADD(8 HOUR TO CAST(CURRENT_DATE AS TIMESTAMP))")),
              QString("%1/-1").arg(maria).toStdString());
    // The block of the big grid: her 10:00 to 10:15.
    EXPECT_EQ(Text(look.Value("SELECT LIST(CAST(HORARIO_DESCRICAO AS VARCHAR(20)) || '/' || HORARIO_CONFIRMOU || '/' "
                              "|| HORARIO_CANCELOU || '/' || COD_FUNCIONARIO || '/' || USUARIO_CODIGO) FROM "
                              "CAD_HORARIO WHERE HORARIO_INICIO = DATEADD(10 HOUR TO CAST(CURRENT_DATE AS "
                              "TIMESTAMP)) AND HORARIO_FIM = DATEADD(615 MINUTE TO CAST(CURRENT_DATE AS TIMESTAMP))")),
              QString("INDISPONÍVEL/S/S/%1/%2").arg(ana).arg(adm).toStdString());
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAD_HORARIO WHERE HORARIO_NOME = 'JOANA' AND HORARIO_INICIO = "
                         "DATEADD(9 HOUR TO CAST(CURRENT_DATE AS TIMESTAMP)) AND HORARIO_FIM = DATEADD(555 MINUTE TO "
                         "CAST(CURRENT_DATE AS TIMESTAMP))")
                  .toInt(),
              1);
    ExpectNothingAttached(look);
}

// A customer registered with her e-mail and mailed from "Mala Direta" with the account typed on the
// company screen, sent to an SMTP sink on loopback: one message to her address with the subject,
// her MALADIRETA row, "1 e-mail enviado!".
TEST(Journey, MailingToACustomer)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    smtpsink::SinkOptions mail;
    mail.user = "loja@mirav.test";
    mail.password = "senha-da-loja";
    mail.acceptTimeoutMs = 150000;
    smtpsink::SmtpSink sink(mail);
    // The sink speaks no TLS: the shop allows the login over a plain connection to it.
    const QByteArray home = qgetenv("MIRAV_HOME");
    qputenv("MIRAV_HOME", shop->Home().toUtf8());
    {
        win::TRegistry reg;
        reg.RootKey = win::HKEY_LOCAL_MACHINE;
        reg.OpenKey("Software\\Mirav", true);
        reg.WriteString("SmtpAllowPlainTextLogin", "1");
    }
    qputenv("MIRAV_HOME", home);
    const TRun run = Drive(
        *shop, "mala-direta", "j22_mala_direta.txt",
        {{"SMTP_HOST", "127.0.0.1"}, {"SMTP_PORTA", QString::number(sink.Port())}, {"SMTP_SENHA", "senha-da-loja"}},
        150);
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"empresa-email", "mala-direta", "mala-direta-enviado"});
    TLook look(*shop);
    const int maria = look.Value("SELECT COD_CLIENTE FROM CLIENTES WHERE NOME_RAZAO = 'MARIA DA SILVA'").toInt();
    ASSERT_GT(maria, 0);
    EXPECT_EQ(Text(look.Value("SELECT LIST(COD_CLIENTE) FROM MALADIRETA")), QString::number(maria).toStdString());
    // Nothing was filed as a failed message.
    EXPECT_FALSE(QDir(shop->Home() + "/c/rivurudi/erros").exists());
    EXPECT_TRUE(sink.Received());
    EXPECT_EQ(sink.Recipients(), QStringList{"<maria@cliente.test>"});
    EXPECT_EQ(smtpsink::DecodeWords(smtpsink::Header(sink.Data(), "Subject")),
              QString::fromUtf8("Promoção de aniversário"));
    EXPECT_TRUE(sink.LoggedIn());
}

// The shop's own contract template, a .docx in the data root holding "(NOME RAZAO)", "(CPF/CNPJ)"
// and its own "(VALOR MENSALIDADE)" split across two runs, added on "Gerador de Contrato" and filled
// for the customer of the day: one recorded contract and the document beside the template.
TEST(Journey, ContractFromTemplate)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const QString parts = shop->Home() + "/modelo";
    QDir().mkpath(parts + "/word");
    auto write = [](const QString& path, const QByteArray& data) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
    };
    ASSERT_TRUE(write(parts + "/[Content_Types].xml",
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
                      "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"));
    ASSERT_TRUE(write(parts + "/word/document.xml",
                      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document "
                      "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
                      "<w:p><w:r><w:t>Contratante: (NOME RAZAO), CPF (CPF/CNPJ)</w:t></w:r></w:p>"
                      "<w:p><w:r><w:t xml:space=\"preserve\">Mensalidade de R$ (VALOR </w:t></w:r><w:r><w:rPr><w:b/>"
                      "</w:rPr><w:t>MENSALIDADE)</w:t></w:r></w:p></w:body></w:document>"));
    const QString folder = shop->Home() + "/c/Contratos";
    QDir().mkpath(folder);
    const QString modelo = folder + "/Mensalidade.docx";
    QProcess zip;
    zip.setWorkingDirectory(parts);
    zip.start("zip", {"-q", "-r", modelo, "[Content_Types].xml", "word"});
    ASSERT_TRUE(zip.waitForFinished(30000));
    ASSERT_EQ(zip.exitCode(), 0);
    const TRun run = Drive(*shop, "contrato", "j23_contrato.txt", {{"MODELO", modelo}}, 150);
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"contrato-modelo", "contrato-preenchido", "contrato-lista"});
    TLook look(*shop);
    const int maria = look.Value("SELECT COD_CLIENTE FROM CLIENTES WHERE NOME_RAZAO = 'MARIA DA SILVA'").toInt();
    const int adm = look.Value("SELECT CODIGO FROM USUARIOS WHERE LOGIN = 'ADM'").toInt();
    const int template_ = look.Value("SELECT CONTRATO_ID FROM CAD_CONTRATO WHERE CONTRATO_CAMPO01 = "
                                     "'(VALOR MENSALIDADE)'")
                              .toInt();
    ASSERT_GT(template_, 0);
    EXPECT_EQ(Text(look.Value("SELECT LIST(CONTRATO_ID || '/' || COD_CLIENTE || '/' || CONTRATOITEM_CAMPO01 || '/' || "
                              "USUARIO_CODIGO) FROM CAD_CONTRATOITEM")),
              QString("%1/%2/150,00/%3").arg(template_).arg(maria).arg(adm).toStdString());
    QProcess unzip;
    unzip.start("unzip", {"-p", folder + "/Mensalidade-alterado.docx", "word/document.xml"});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QString text = QString::fromUtf8(unzip.readAllStandardOutput()).remove(QRegularExpression("<[^>]*>"));
    EXPECT_TRUE(text.contains("MARIA DA SILVA")) << text.toStdString();
    EXPECT_TRUE(text.contains("529.982.247-25")) << text.toStdString();
    EXPECT_TRUE(text.contains("150,00")) << text.toStdString();
    EXPECT_FALSE(text.contains("(VALOR")) << text.toStdString();
    ExpectNothingAttached(look);
}

// The phone book and the IGP-M table from the menu of the "Agenda" picture: an entry with its phone
// and a month with its index.
TEST(Journey, PhoneBookAndIndex)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run = Drive(*shop, "agenda-telefonica", "j24_agenda_telefonica.txt");
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"agenda-telefonica", "tabela-igpm"});
    TLook look(*shop);
    EXPECT_EQ(Text(look.Value("SELECT LIST(AGENDA_NOME || '/' || AGENDA_TELEFONE1) FROM CAD_AGENDA")),
              "PADARIA SAO JOSE/(11)3333-4444");
    EXPECT_EQ(Text(look.Value("SELECT LIST(IGPM_CODIGO || '/' || IGPM_ANOMES) FROM CAD_IGPM")), "1/202405");
    EXPECT_DOUBLE_EQ(look.Value("SELECT IGPM_INDICE FROM CAD_IGPM").toDouble(), 0.89);
    ExpectNothingAttached(look);
}

// A vehicle registered through "Veículos" and reserved through "Reserva de Veículos" for the
// customer of the day, from São Paulo to Campinas through the municipality lookup; a second trip
// of the vehicle a day before and a day after the first is refused on leaving the dates and at F4.
TEST(Journey, VehicleReservation)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run = Drive(*shop, "reserva", "j21_reserva.txt");
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"reserva", "reserva-recusada"});
    TLook look(*shop);
    const int vehicle = look.Value("SELECT VEIC_CODIGO FROM CAD_VEIC WHERE VEIC_DESCRICAO = 'VAN BRANCA'").toInt();
    const int maria = look.Value("SELECT COD_CLIENTE FROM CLIENTES WHERE NOME_RAZAO = 'MARIA DA SILVA'").toInt();
    ASSERT_GT(vehicle, 0);
    ASSERT_GT(maria, 0);
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM CAD_RESERVAVIAGEM").toInt(), 1);
    EXPECT_EQ(Text(look.Value("SELECT VEIC_CODIGO || '/' || COD_CLIENTE || '/' || RESERVAVIAGEM_ORIGEM || '/' || "
                              "RESERVAVIAGEM_DESTINO || '/' || RESERVAVIAGEM_DISTANCIA || '/' || "
                              "CAST(RESERVAVIAGEM_VALOR AS NUMERIC(15,2)) || '/' || CAST(CAST(RESERVAVIAGEM_DTSAIDA "
                              "AS DATE) AS VARCHAR(10)) || '/' || CAST(CAST(RESERVAVIAGEM_DTRETORNO AS DATE) AS "
                              "VARCHAR(10)) FROM CAD_RESERVAVIAGEM")),
              QString("%1/%2/3550308/3509502/100/350.00/2030-05-10/2030-05-13").arg(vehicle).arg(maria).toStdString());
    ExpectNothingAttached(look);
}

// The sale of the point-of-sale journey closed in cash: the end-of-sale screen shows the change and
// its Escape hands the point of sale a new sale; the sale stands paid with its cash movement. The
// station closes into its own register; the register is closed from its screen with 120,00
// counted against the 129,50 of the sale, and the shortage of 9,50 is posted with the counted cash.
TEST(Journey, PointOfSaleClosedInCash)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run = Drive(*shop, "fechar-venda", "j6_fechar_venda.txt");
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"pdv-caixa", "pdv", "pdv-itens", "pdv-recusado", "pdv-certo", "impressoras-retaguarda",
                      "fim-venda", "pdv-proxima", "fechamento", "caixa-fechado"});
    EXPECT_FALSE(run.output.contains("ainda não está disponível"));
    TLook look(*shop);
    const int sale = look.Value("SELECT MAX(NOTA_FISCAL) FROM VENDAITEM").toInt();
    EXPECT_EQ(Text(look.Value("SELECT FORMA_PAGAMENTO FROM VENDA WHERE NOTA_FISCAL = ?", {sale})), "À VISTA");
    EXPECT_DOUBLE_EQ(look.Value("SELECT VL_TROCO_DINHEIRO FROM RECEBER WHERE NOTA_FISCAL = ?", {sale}).toDouble(),
                     20.50);
    EXPECT_DOUBLE_EQ(look.Value("SELECT SUM(CREDITO) FROM CAIXA WHERE NOTA_FISCAL = ?", {sale}).toDouble(), 129.50);
    EXPECT_GT(look.Value("SELECT MAX(NOTA_FISCAL) FROM VENDA").toInt(), sale) << "the next sale";
    // The closing.
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAD_FECHAMENTO WHERE FECHAMENTO_DATA IS NULL").toInt(), 0)
        << "nenhum caixa aberto";
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM CAD_FECHAMENTO").toInt(), 1);
    const int shift = look.Value("SELECT FECHAMENTO_CODIGO FROM CAD_FECHAMENTO").toInt();
    const int user = look.Value("SELECT USUARIO_CODIGO FROM CAD_FECHAMENTO").toInt();
    const int ecf = look.Value("SELECT ECF_CODIGO FROM CAD_ECF WHERE ECF_NRCAIXA = '1'").toInt();
    EXPECT_DOUBLE_EQ(look.Value("SELECT FECHAMENTO_DINHEIRO FROM CAD_FECHAMENTO").toDouble(), 120);
    EXPECT_EQ(look.Value("SELECT ECF_CODIGO_FECHAMENTO FROM CAD_ECF WHERE ECF_CODIGO = ?", {ecf}).toInt(), ecf)
        << "Retaguarda";
    // Every posting on the closing moment, of the shift's user, in the closing group.
    const QString rows =
        "SELECT LIST(R, ';') FROM (SELECT DESCRICAO || ':' || CAST(DEBITO AS NUMERIC(15,2)) || ':' || "
        "CAST(CREDITO AS NUMERIC(15,2)) || ':' || ECF_CODIGO || ':' || FORMAPGTO AS R FROM CAIXA "
        "WHERE FECHAMENTO_CODIGO = ? AND COD_SETOR = -19 AND USUARIO_CODIGO = ? AND USUARIO_EXCLUIU IS NULL "
        "AND DT_CAIXA = (SELECT FECHAMENTO_DATA FROM CAD_FECHAMENTO) ORDER BY COD_CAIXA)";
    const QString e = QString::number(ecf);
    EXPECT_EQ(Text(look.Value(rows, {shift, user})),
              ("FURO DE CAIXA:0.00:9.50:" + e + ":DINHEIRO;FURO DE CAIXA:9.50:0.00:" + e +
               ":DINHEIRO;FURO DE CAIXA:9.50:0.00:" + e + ":DINHEIRO;FECHAMENTO DINHEIRO:0.00:120.00:" + e +
               ":DINHEIRO;FECHAMENTO DINHEIRO:120.00:0.00:" + e + ":DINHEIRO")
                  .toStdString());
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAIXA WHERE FECHAMENTO_CODIGO = ?", {shift}).toInt(), 5);
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAIXA_BANCO WHERE FECHAMENTO_CODIGO = ?", {shift}).toInt(), 0);
    ExpectNothingAttached(look);
}

// The sales browser from the sale screen, after a day of two sales: her name typed, Enter lists
// her sale and Enter loads it; then the point-of-sale sale's "Alterar Forma Pgto - PDV" opens its
// checkout, which Escape leaves, and both sales stay as they were saved. At last "Excluir" on her
// sale ("Sim"): the sale marked, its two units back in stock, its money rows kept and the day's
// cash book without its 51,80.
TEST(Journey, SalesBrowser)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run = Drive(*shop, "pesquisa", "j10_pesquisa.txt", {}, 160);
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"venda-salva", "pdv-itens", "pesquisa-lista", "pesquisa-somar", "pesquisa-venda", "pesquisa-dia",
                      "pesquisa-forma-pgto", "resumo-caixa", "lista-caixas", "relatorio-vendas", "pesquisa-excluida"});
    TLook look(*shop);
    const int customer = look.Value("SELECT COD_CLIENTE FROM CLIENTES WHERE NOME_RAZAO = 'MARIA DA SILVA'").toInt();
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM VENDA WHERE COD_CLIENTE = ?", {customer}).toInt(), 1)
        << "uma venda da cliente";
    const int sale = look.Value("SELECT NOTA_FISCAL FROM VENDA WHERE COD_CLIENTE = ?", {customer}).toInt();
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = ?", {sale}).toInt(), 2);
    EXPECT_DOUBLE_EQ(look.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toDouble(), 51.80);
    EXPECT_EQ(Text(look.Value("SELECT BO_RECEBIDA FROM RECEBER WHERE NOTA_FISCAL = ?", {sale})), "S")
        << "a parcela baixada";
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = ?", {sale}).toInt(), 1);
    // F10 "Comprovante" in the browser: one receipt job for the station's register, no NFC-e.
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAD_FILA WHERE FILA_NOTAFISCAL = ?", {sale}).toInt(), 1);
    EXPECT_EQ(
        Text(look.Value("SELECT FILA_TIPO || ':' || ECF_NRCAIXA || ':' || COALESCE(FILA_SOIMPRIME, '-') FROM CAD_FILA "
                        "WHERE FILA_NOTAFISCAL = ?",
                        {sale})),
        "N:1:-");
    EXPECT_TRUE(look.Value("SELECT NF_EMISSOR FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).isNull())
        << "the sale unchanged";
    const int pos = look.Value("SELECT MAX(NOTA_FISCAL) FROM VENDAITEM").toInt();
    EXPECT_NE(pos, sale);
    EXPECT_EQ(Text(look.Value("SELECT FORMA_PAGAMENTO FROM VENDA WHERE NOTA_FISCAL = ?", {pos})), "À VISTA");
    EXPECT_DOUBLE_EQ(look.Value("SELECT VL_TROCO_DINHEIRO FROM RECEBER WHERE NOTA_FISCAL = ?", {pos}).toDouble(),
                     20.50);
    EXPECT_DOUBLE_EQ(look.Value("SELECT SUM(CREDITO) FROM CAIXA WHERE NOTA_FISCAL = ?", {pos}).toDouble(), 129.50);
    // The checkout opened again from the browser and left with Escape kept the sale as it was.
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = ?", {pos}).toInt(), 1) << "uma parcela";
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAIXA WHERE NOTA_FISCAL = ? AND CREDITO > 0", {pos}).toInt(), 1)
        << "um crédito";
    EXPECT_DOUBLE_EQ(look.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {pos}).toDouble(), 129.50);
    // "Resumo de Vendas" showed "R$ 181,30" for today: the day's two sales and nothing else.
    EXPECT_DOUBLE_EQ(look.Value("SELECT SUM(TOTAL_LIQUIDO) FROM VENDA WHERE DT_VENDA >= CURRENT_DATE").toDouble(),
                     51.80 + 129.50);
    // Her sale excluded from the browser by the administrator.
    const int adm = look.Value("SELECT CODIGO FROM USUARIOS WHERE LOGIN = 'ADM'").toInt();
    EXPECT_EQ(Text(look.Value("SELECT EXCLUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {sale})), "S");
    EXPECT_EQ(look.Value("SELECT USUARIO_CANCELOU FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toInt(), adm);
    EXPECT_FALSE(look.Value("SELECT NOTA_DTEXCLUSAO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).isNull());
    EXPECT_EQ(Text(look.Value("SELECT LIST(DISTINCT EXCLUIDO) FROM VENDA WHERE NOTA_FISCAL <> ?", {sale})), "")
        << "only hers";
    // The ten of the product's record less what the point-of-sale sale took: her two units are back.
    EXPECT_DOUBLE_EQ(look.Value("SELECT SUM(QTDE) FROM VENDAITEM WHERE NOTA_FISCAL = ?", {sale}).toDouble(), 2);
    EXPECT_DOUBLE_EQ(
        look.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_BARRAS = '7891000315507'").toDouble(),
        10 - look.Value("SELECT SUM(QTDE) FROM VENDAITEM WHERE NOTA_FISCAL = ? AND QTDECANCELADA IS NULL", {pos})
                 .toDouble());
    // No money row deleted: her cash stays, and the cash book's view without excluded documents
    // leaves its 51,80 out.
    const double herCash =
        look.Value("SELECT SUM(CREDITO - DEBITO) FROM CAIXA WHERE NOTA_FISCAL = ? AND USUARIO_EXCLUIU IS NULL", {sale})
            .toDouble();
    EXPECT_NEAR(herCash, 51.80, 0.001);
    const QString day = "SELECT COALESCE(SUM(c.CREDITO - c.DEBITO), 0) FROM CAIXA c LEFT JOIN VENDA venda ON "
                        "venda.NOTA_FISCAL = c.NOTA_FISCAL WHERE c.DT_CAIXA >= CURRENT_DATE AND c.USUARIO_EXCLUIU IS "
                        "NULL";
    EXPECT_NEAR(look.Value(day + " AND (venda.EXCLUIDO IS NULL OR venda.EXCLUIDO <> 'S')").toDouble(),
                look.Value(day).toDouble() - 51.80, 0.001);
    ExpectNothingAttached(look);
}

// A market's counter day: the register opened at the point of sale with 100,00 of change, a sale in
// cash with change, one in cash and debit card, one in three instalments on the customer's account,
// one with a cancelled line, a withdrawal; the
// register screen and the cash book show the same figures (fault mended in branch i152: a sale
// begun before the register opened was left out of the register screen), and the sold total is
// the cash, the card and the open instalments, each instalment falling due as the checkout showed.
TEST(Journey, ACounterDayAddsUp)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run = Drive(*shop, "dia", "j7_dia.txt", {}, 200);
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"dia-abertura", "dia-troco", "dia-cartao", "dia-fim-cartao", "dia-cliente", "dia-prazo",
                      "dia-fim-prazo", "dia-cancelado", "dia-fim-cancelado", "dia-nfce-aguardando", "dia-registradora",
                      "dia-fechamento", "dia-fechado", "dia-depois-fechamento", "dia-livro-caixa"});
    TLook look(*shop);
    // The day's shift, closed, and the one the sale after the closing opened.
    const QString next = "(SELECT MAX(FECHAMENTO_ABERTURA) FROM CAD_FECHAMENTO WHERE FECHAMENTO_DATA IS NULL)";
    const auto shift = [&](const QString& column) {
        return column + " >= (SELECT MAX(FECHAMENTO_ABERTURA) FROM CAD_FECHAMENTO WHERE FECHAMENTO_DATA IS NOT NULL) " +
               "AND " + column + " < " + next;
    };
    const QString after = "(SELECT MAX(NOTA_FISCAL) FROM CAIXA WHERE DT_CAIXA >= " + next + ")";
    const double sold = look.Value("SELECT SUM(TOTAL_LIQUIDO) FROM VENDA WHERE FORMA_PAGAMENTO IN ('À VISTA', 'OUTRO') "
                                   "AND NOTA_FISCAL <> " +
                                   after + " AND " + shift("DT_VENDA"))
                            .toDouble();
    const double cash =
        look.Value("SELECT SUM(CREDITO - DEBITO) FROM CAIXA WHERE NOTA_FISCAL IS NOT NULL AND " + shift("DT_CAIXA"))
            .toDouble();
    const double card =
        look.Value("SELECT SUM(CREDITO - DEBITO) FROM CAIXA_BANCO WHERE " + shift("DT_CAIXA_BANCO")).toDouble();
    const double open =
        look.Value("SELECT SUM(VL_PARCELA) FROM RECEBER WHERE BO_RECEBIDA = 'N' AND " + shift("DT_VENDA")).toDouble();
    EXPECT_DOUBLE_EQ(sold, 181.30);
    EXPECT_DOUBLE_EQ(cash, 87.70);
    EXPECT_DOUBLE_EQ(card, 15.90);
    EXPECT_DOUBLE_EQ(open, 77.70);
    EXPECT_NEAR(cash + card + open, sold, 0.001) << "vendido = dinheiro + cartão + parcelas em aberto";
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM RECEBER WHERE BO_RECEBIDA = 'S' AND " + shift("DT_PGTO")).toInt(), 3)
        << "cada pagamento no turno em que foi pago";
    EXPECT_DOUBLE_EQ(
        look.Value("SELECT SUM(DEBITO) FROM CAIXA WHERE NOTA_FISCAL IS NULL AND " + shift("DT_CAIXA")).toDouble(), 20);
    EXPECT_DOUBLE_EQ(
        look.Value("SELECT SUM(CREDITO) FROM CAIXA WHERE NOTA_FISCAL IS NULL AND " + shift("DT_CAIXA")).toDouble(), 100)
        << "o troco da abertura";
    // The shift closed through the closing form with the register screen's figures, which are the
    // rows': the change, the cash sales less the withdrawal, and the card.
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAD_FECHAMENTO WHERE FECHAMENTO_DATA IS NULL").toInt(), 1)
        << "só o caixa aberto pela venda depois do fechamento";
    // The sale after the closing asked for a register and was paid into the shift it opened.
    EXPECT_DOUBLE_EQ(look.Value("SELECT SUM(CREDITO) FROM CAIXA WHERE NOTA_FISCAL = " + after).toDouble(), 25.90);
    EXPECT_DOUBLE_EQ(look.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = " + after).toDouble(), 25.90);
    EXPECT_GT(look.Value("SELECT COUNT(*) FROM CAD_FECHAMENTO WHERE FECHAMENTO_DATA IS NULL AND FECHAMENTO_ABERTURA > "
                         "(SELECT MAX(FECHAMENTO_DATA) FROM CAD_FECHAMENTO)")
                  .toInt(),
              0);
    const double drawer = look.Value("SELECT SUM(CREDITO - DEBITO) FROM CAIXA WHERE " + shift("DT_CAIXA")).toDouble();
    EXPECT_NEAR(drawer, 167.70, 0.001);
    EXPECT_NEAR(
        look.Value("SELECT FECHAMENTO_DINHEIRO FROM CAD_FECHAMENTO WHERE " + shift("FECHAMENTO_ABERTURA")).toDouble(),
        drawer, 0.001);
    EXPECT_NEAR(
        look.Value("SELECT FECHAMENTO_CARTAO FROM CAD_FECHAMENTO WHERE " + shift("FECHAMENTO_ABERTURA")).toDouble(),
        card, 0.001);
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAIXA WHERE FECHAMENTO_CODIGO IS NOT NULL").toInt(), 0);
    // The cancelled line stays, marked, out of its sale's total.
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM VENDAITEM WHERE QTDECANCELADA IS NOT NULL").toInt(), 1);
    EXPECT_DOUBLE_EQ(look.Value("SELECT V.TOTAL_LIQUIDO FROM VENDA V JOIN VENDAITEM I ON I.NOTA_FISCAL = V.NOTA_FISCAL "
                                "WHERE I.QTDECANCELADA IS NOT NULL")
                         .toDouble(),
                     25.90);
    // Its NFC-e job waits in the queue for a queue program, as the end-of-sale screen said.
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAD_FILA F JOIN VENDAITEM I ON I.NOTA_FISCAL = F.FILA_NOTAFISCAL "
                         "WHERE I.QTDECANCELADA IS NOT NULL AND F.FILA_IMPRESSO IS NULL")
                  .toInt(),
              1);
    // The instalments: hers, 25,90 each, the first 30 days after the sale ("DIAS P/ VENC.: 30"; fault
    // mended in branch i152: it fell due on the sale's day), the others a month apart.
    const int customer = look.Value("SELECT COD_CLIENTE FROM CLIENTES WHERE NOME_RAZAO = 'MARIA DA SILVA'").toInt();
    EXPECT_EQ(
        look.Value("SELECT COUNT(*) FROM RECEBER WHERE BO_RECEBIDA = 'N' AND COD_CLIENTE = ? AND VL_PARCELA = 25.90",
                   {customer})
            .toInt(),
        3);
    EXPECT_EQ(
        look.Value("SELECT DATEDIFF(DAY FROM CAST(V.DT_VENDA AS DATE) TO CAST(R.DT_VENCIMENTO AS DATE)) FROM RECEBER R "
                   "JOIN VENDA V ON V.NOTA_FISCAL = R.NOTA_FISCAL WHERE R.BO_RECEBIDA = 'N' AND R.PARCELA = 1")
            .toInt(),
        30);
    // Each later one whole months after the first, on its day (a month without that day takes its
    // last day, and the next month has the day again).
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM RECEBER R JOIN RECEBER F ON F.NOTA_FISCAL = R.NOTA_FISCAL AND F.PARCELA "
                         "= 1 WHERE R.BO_RECEBIDA = 'N' AND F.BO_RECEBIDA = 'N' AND R.PARCELA > 1 AND "
                         "R.DT_VENCIMENTO = DATEADD((R.PARCELA - 1) MONTH TO F.DT_VENCIMENTO)")
                  .toInt(),
              2);
    ExpectNothingAttached(look);
}

// The queue program of the shop's register, started in its data root as the station starts it,
// until `done` holds or the time given has passed; then ended as the station ends it, by its stop
// job, and waited for. It is never killed: a program killed inside the database engine can leave
// the engine's lock table held for the connections that follow.
struct TQueueRun {
    bool done = false;    // `done` held
    bool stopJob = false; // it ended by its stop job
    bool ended = false;   // it ended (by its stop job, else by SIGTERM)
    int code = -1;
    QString log;
};

TQueueRun RunQueue(const TShop& shop, int caixa, const std::function<bool(TLook&)>& done, int seconds)
{
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("MIRAV_HOME", shop.Home());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(shop.Home());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(FILA_PROGRAM, {});
    TQueueRun run;
    if (!p.waitForStarted(10000)) return run;
    QDeadlineTimer deadline(seconds * 1000);
    // A connection of its own for each look, so that each sees what the program committed.
    const auto look = [&] {
        TLook l(shop);
        return done(l);
    };
    while (!(run.done = look()) && !deadline.hasExpired() && p.state() == QProcess::Running) p.waitForFinished(500);
    if (p.state() == QProcess::Running) {
        TLook l(shop);
        l.db.ExecSQL("INSERT INTO CAD_FILA (FILA_CODIGO, FILA_TIPO, ECF_NRCAIXA, FILA_USUARIO) "
                     "VALUES (GEN_ID(GEN_FILA_ID, 1), '#', ?, 'ADM')",
                     {caixa});
    }
    run.stopJob = p.waitForFinished(60000);
    if (!run.stopJob) {
        p.terminate();
        // Still running after its stop job and SIGTERM: the run's time limit ends it, not a kill here.
        if (!p.waitForFinished(60000)) p.waitForFinished(-1);
    }
    run.ended = p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit;
    run.code = p.exitCode();
    run.log = QString::fromUtf8(p.readAll());
    QFile f(shop.Home() + "/c/rivurudi/logs/fila.log");
    if (f.open(QIODevice::ReadOnly)) run.log += QString::fromUtf8(f.readAll());
    return run;
}

QStringList ErrorFiles(const TShop& shop)
{
    QStringList texts;
    const QDir folder(shop.Home() + "/c/rivurudi/erros");
    for (const QString& name : folder.entryList(QDir::Files)) {
        QFile f(folder.filePath(name));
        if (f.open(QIODevice::ReadOnly)) texts << name + ": " + QString::fromUtf8(f.readAll());
    }
    return texts;
}

// The counter day on a shop whose company got its fiscal data, certificate and NFC-e code through
// the company screen; the NFC-e of the card sale and of the last sale, asked for at the end-of-sale
// screen, issued by the register's queue program and authorised by the authority's double. Each
// authorised document passes the published schema and its signature verifies; the fiscal document
// manager shows them.
TEST(Journey, ACounterDaysNfceIssuedByTheQueueProgram)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const QString certs = TestCertificates(*shop);
    ASSERT_FALSE(certs.isEmpty()) << "make_test_certs.sh";
    TAuthority authority;
    ASSERT_TRUE(StartAuthority(*shop, certs, authority)) << "fake_taxserver.py";
    const TRun run = Drive(*shop, "dia-nfce", "j12_dia_nfce.txt",
                           {{"CERTIFICADO", certs + "/empresa.pfx"},
                            {"SENHA_CERTIFICADO", "1234"},
                            {"SERIE", Serial(certs + "/empresa.pem")},
                            {"CSC", "CSCJORNADA0123456789"},
                            {"ID_CSC", "1"}},
                           300);
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"empresa-dados", "empresa-certificado", "empresa-csc", "dia-fim-cartao", "dia-nfce-aguardando",
                      "impressoras-pdf"});
    const QString row = " FROM CAD_NFE WHERE NFE_MODELO = 'NFC-E' AND NFE_TRANSMITIDA = 'SIM'";
    int caixa = 0;
    {
        TLook look(*shop);
        for (const char* column : {"ECF_IMPRESSORA_NFISCAL", "ECF_IMPRESSORA_NFCE"})
            EXPECT_EQ(Text(look.Value(QString("SELECT MAX(%1) FROM CAD_ECF").arg(column))), "Mirav PDF") << column;
        caixa = look.Value("SELECT MAX(ECF_NRCAIXA) FROM CAD_FILA WHERE FILA_TIPO = 'E'").toInt();
        ASSERT_GT(caixa, 0);
    }
    const TQueueRun queue = RunQueue(
        *shop, caixa,
        [&](TLook& look) {
            return look.Value("SELECT COUNT(*) FROM CAD_FILA WHERE FILA_TIPO = 'E'").toInt() == 0 &&
                   look.Value("SELECT COUNT(*)" + row).toInt() == 2;
        },
        120);
    EXPECT_TRUE(queue.done) << queue.log.toStdString() << Text(ErrorFiles(*shop));
    EXPECT_TRUE(queue.stopJob) << queue.log.toStdString();
    EXPECT_TRUE(queue.ended && queue.code == 0) << queue.code << queue.log.toStdString();
    EXPECT_TRUE(queue.log.contains("fim do programa pedido por ADM")) << queue.log.toStdString();
    EXPECT_EQ(queue.log.count("cupom impresso"), 2) << queue.log.toStdString();
    EXPECT_EQ(ErrorFiles(*shop), QStringList{}) << Text(ErrorFiles(*shop));
    TLook look(*shop);
    const QString card = "(SELECT MAX(NOTA_FISCAL) FROM CAIXA_BANCO)";
    const QString cancelled = "(SELECT NOTA_FISCAL FROM VENDAITEM WHERE QTDECANCELADA IS NOT NULL)";
    QStringList files;
    for (const QString& sale : {card, cancelled}) {
        SCOPED_TRACE(sale.toStdString());
        const QString where = " AND VENDA_NOTAFISCAL = " + sale;
        ASSERT_EQ(look.Value("SELECT COUNT(*)" + row + where).toInt(), 1)
            << Text(look.Value("SELECT LIST(NFE_ERRO) FROM CAD_NFE WHERE VENDA_NOTAFISCAL = " + sale));
        EXPECT_FALSE(Text(look.Value("SELECT NFE_PROTOCOLO" + row + where)).empty());
        EXPECT_EQ(Text(look.Value("SELECT STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = " + sale)), "EMITIDA");
        files << ShopFile(*shop, look.Value("SELECT NFE_CAMINHO" + row + where).toString().trimmed());
    }
    ExpectNothingAttached(look);
    const QString output = ShotsFolder("dia-nfce");
    const QString schema = QString(MIRAV_SOURCE_DIR) + "/fiscal/nfe/schemas/procNFe_v4.00.xsd";
    for (int i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].toStdString());
        ASSERT_TRUE(QFile::exists(files[i]));
        const QString kept = output + QString("/nfce-%1.xml").arg(i + 1);
        QFile::remove(kept);
        ASSERT_TRUE(QFile::copy(files[i], kept));
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(text.contains("<mod>65</mod>"));
        EXPECT_TRUE(text.contains("<NCM>10063021</NCM>"));
        EXPECT_TRUE(text.contains("<tpAmb>2</tpAmb>")) << "homologação";
        const TOutput lint = RunTool("xmllint", {"--noout", "--nonet", "--schema", schema, kept});
        EXPECT_EQ(lint.code, 0) << lint.text.toStdString();
        const TOutput verify = RunTool("xmlsec1", {"--verify", "--trusted-pem", certs + "/ca.pem", "--id-attr:Id",
                                                   "http://www.portalfiscal.inf.br/nfe:infNFe", kept});
        EXPECT_EQ(verify.code, 0) << verify.text.toStdString();
    }
    // The card sale's document names its card payment.
    QFile f(output + "/nfce-1.xml");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains("<tPag>04</tPag>"));
    // Each consumer receipt printed on the virtual printer, with its document's access key.
    const QStringList printed = QDir(shop->Home() + "/spool").entryList({"MIRAV FICHA*.pdf"}, QDir::Files, QDir::Name);
    ASSERT_EQ(printed.size(), 2) << Text(printed);
    QStringList keys;
    for (const QString& file : files) {
        QFile x(file);
        if (x.open(QIODevice::ReadOnly))
            keys << QRegularExpression("Id=\"NFe(\\d{44})\"").match(QString::fromUtf8(x.readAll())).captured(1);
    }
    QStringList shown;
    for (int i = 0; i < printed.size(); ++i) {
        const QString kept = output + QString("/cupom-nfce-%1.pdf").arg(i + 1);
        QFile::remove(kept);
        ASSERT_TRUE(QFile::copy(shop->Home() + "/spool/" + printed[i], kept));
        RunTool("pdftoppm", {"-png", "-r", "100", "-singlefile", kept, output + QString("/cupom-nfce-%1").arg(i + 1)});
        const TOutput text = RunTool("pdftotext", {"-layout", kept, "-"});
        QString digits = text.text;
        digits.remove(QRegularExpression("\\s"));
        for (const QString& key : keys)
            if (!key.isEmpty() && digits.contains(key)) shown << key;
    }
    shown.sort();
    keys.sort();
    EXPECT_EQ(shown, keys) << "chaves de acesso nos cupons";
    // The manager shows them authorised.
    const TRun manager = Drive(*shop, "dia-nfce-gerenciador", "j12_gerenciador.txt");
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(manager));
    ExpectShots(manager, {"gerenciador"});
}

// The same counter day with a queue program that finds no certificate in the store: both NFC-e
// fail before their signature and are kept, each with its sale, a row without a file and no number
// of its own; the fiscal document manager sends each again to the queue program with F4 (greyed
// before, while F3 said to press it), and the queue program, with the certificate back, has both
// authorised.
TEST(Journey, AFailedNfceIsSentAgainFromTheManagerAndAuthorised)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const QString certs = TestCertificates(*shop);
    ASSERT_FALSE(certs.isEmpty()) << "make_test_certs.sh";
    TAuthority authority;
    ASSERT_TRUE(StartAuthority(*shop, certs, authority)) << "fake_taxserver.py";
    const TRun run = Drive(*shop, "dia-nfce-falha", "j12_dia_nfce.txt",
                           {{"CERTIFICADO", certs + "/empresa.pfx"},
                            {"SENHA_CERTIFICADO", "1234"},
                            {"SERIE", Serial(certs + "/empresa.pem")},
                            {"CSC", "CSCJORNADA0123456789"},
                            {"ID_CSC", "1"}},
                           300);
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    int caixa = 0;
    {
        TLook look(*shop);
        caixa = look.Value("SELECT MAX(ECF_NRCAIXA) FROM CAD_FILA WHERE FILA_TIPO = 'E'").toInt();
        ASSERT_GT(caixa, 0);
    }
    // The queue program's first run finds no certificate in the store: both documents fail before
    // their signature, and each keeps its sale, a row without a file and no number of its own.
    const QString store = shop->Home() + "/certificados";
    ASSERT_TRUE(QDir().rename(store, store + "-fora"));
    const QString failedRows = " FROM CAD_NFE WHERE NFE_MODELO = 'NFC-E' AND NFE_VALIDADA = 'NÃO' AND "
                               "COALESCE(NFE_CAMINHO, '') = '' AND NFE_ERRO STARTING WITH 'FILA - '";
    const TQueueRun failed = RunQueue(
        *shop, caixa,
        [&](TLook& look) {
            return look.Value("SELECT COUNT(*) FROM CAD_FILA WHERE FILA_TIPO = 'E'").toInt() == 0 &&
                   look.Value("SELECT COUNT(*)" + failedRows).toInt() == 2;
        },
        120);
    // The empty store the queue program made in its place goes.
    QDir(store).removeRecursively();
    ASSERT_TRUE(QDir().rename(store + "-fora", store));
    ASSERT_TRUE(failed.done) << failed.log.toStdString() << Text(ErrorFiles(*shop));
    {
        TLook look(*shop);
        EXPECT_EQ(look.Value("SELECT COUNT(*) FROM VENDA WHERE STATUS_NOTA = 'PENDENTE' AND NF_EMISSOR IS NULL AND "
                             "NOTA_FISCAL IN (SELECT VENDA_NOTAFISCAL" +
                             failedRows + ")")
                      .toInt(),
                  2);
    }
    EXPECT_FALSE(ErrorFiles(*shop).isEmpty()) << "a falha é registrada";
    QDir(shop->Home() + "/c/rivurudi/erros").removeRecursively();
    // The manager sends each again to the queue program with F4.
    const TRun resend = Drive(*shop, "dia-nfce-reenvio", "j12_reenvio.txt");
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(resend));
    ExpectShots(resend, {"gerenciador-falhas", "gerenciador-reenvio"});
    {
        TLook look(*shop);
        ASSERT_EQ(look.Value("SELECT COUNT(*) FROM CAD_FILA WHERE FILA_NOTAFISCAL IN (SELECT VENDA_NOTAFISCAL" +
                             failedRows + ")")
                      .toInt(),
                  2);
    }
    const QString row = " FROM CAD_NFE WHERE NFE_MODELO = 'NFC-E' AND NFE_TRANSMITIDA = 'SIM'";
    const TQueueRun queue = RunQueue(
        *shop, caixa,
        [&](TLook& look) {
            return look.Value("SELECT COUNT(*) FROM CAD_FILA").toInt() == 0 &&
                   look.Value("SELECT COUNT(*)" + row).toInt() == 2;
        },
        120);
    EXPECT_TRUE(queue.done) << queue.log.toStdString() << Text(ErrorFiles(*shop));
    EXPECT_TRUE(queue.ended && queue.code == 0) << queue.code << queue.log.toStdString();
    EXPECT_EQ(ErrorFiles(*shop), QStringList{}) << Text(ErrorFiles(*shop));
    TLook look(*shop);
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM VENDA WHERE STATUS_NOTA = 'EMITIDA' AND NF_EMISSOR IS NOT NULL AND "
                         "NOTA_FISCAL IN (SELECT VENDA_NOTAFISCAL" +
                         row + ")")
                  .toInt(),
              2);
    EXPECT_FALSE(Text(look.Value("SELECT MIN(NFE_PROTOCOLO)" + row)).empty());
    ExpectNothingAttached(look);
    // The manager shows them authorised.
    const TRun manager = Drive(*shop, "dia-nfce-falha-gerenciador", "j12_gerenciador.txt");
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(manager));
}

// The station settings from the point of sale's T: saved on the first opening, the station row
// keeps the login's series and the queue program finds one reload command.
// A fuel station's day ("posto"): the fuel registered with its fuel book and its PIS and COFINS
// situations, tank 1, pump 1 and nozzle 1 with the counter read yesterday, 100,00 of the fuel rung
// up at the point of sale against nozzle 1, then the book's period from yesterday to the month's end listed and its
// pages previewed. The database keeps the equipment as typed, the sale line's nozzle and one book line per day of the
// period, the counter day opening 0 and closing the reading, the sale's day carrying the 20 litres sold.
TEST(Journey, PostoFuelStationDayWithItsBookPage)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const QDate today = QDate::currentDate();
    const QDate yesterday = today.addDays(-1);
    static const char* const months[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                         "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    const QString sped = shop->Home() + "/sped.txt";
    const TRun run = Drive(*shop, "posto", "j7_posto.txt",
                           {{"ONTEM", yesterday.toString("ddMMyy")},
                            {"ONTEM_DATA", yesterday.toString("dd/MM/yy")},
                            {"MES", months[today.month() - 1]},
                            {"ANO", QString::number(today.year())},
                            {"PRIMEIRO_DIA", QDate(today.year(), today.month(), 1).toString("dd/MM/yy")},
                            {"SPED_TXT", sped}},
                           240);
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"combustivel", "posto-impostos", "posto-bombas", "posto-bicos", "posto-venda", "posto-lmc",
                      "posto-lmc-previa", "posto-sped"});
    TLook look(*shop);
    // Figures without their trailing decimal zeros, days as the database writes them.
    auto plain = [&](const QString& sql, const QVariantList& params = {}) {
        const QString v = look.Value(sql, params).toString();
        return Text(QString(v)
                        .replace(QRegularExpression("(\\.\\d*?)0+(?=/|$)"), "\\1")
                        .replace(QRegularExpression("\\.(?=/|$)"), ""));
    };
    auto day = [&](const QString& expression, const QString& from, const QVariantList& params = {}) {
        return QDate::fromString(
            look.Value("SELECT CAST(CAST(" + expression + " AS DATE) AS VARCHAR(10)) " + from, params).toString(),
            "yyyy-MM-dd");
    };
    const int fuel = look.Value("SELECT COD_PRODUTO FROM PRODUTOS WHERE NOME_PRODUTO = 'GASOLINA COMUM'").toInt();
    ASSERT_GT(fuel, 0);
    EXPECT_EQ(Text(look.Value("SELECT UNIDADE || '/' || GERA_LMC FROM PRODUTOS WHERE COD_PRODUTO = ?", {fuel})), "L/S");
    // Its NCM's PIS and COFINS for the company: both "04" without a rate.
    EXPECT_EQ(plain("SELECT C.COD_EMPRESA || '/' || C.PISCOFINS_CSTPIS || '/' || C.PISCOFINS_CSTCOFINS || '/' || "
                    "C.PISCOFINS_ALIQUOTAPIS || '/' || C.PISCOFINS_ALIQUOTACOFINS FROM CAD_PISCOFINS C "
                    "JOIN PRODUTOS P ON P.NCM = C.NCM_CODIGO WHERE P.COD_PRODUTO = ?",
                    {fuel}),
              "1/4/4/0/0");
    // The equipment as typed.
    EXPECT_EQ(
        plain("SELECT TANQUES_CODIGO || '/' || TANQUES_CAPACIDADE || '/' || TANQUES_SALDOINICIAL FROM CAD_TANQUES"),
        "1/15000/5000");
    EXPECT_EQ(day("TANQUES_DATAINICIAL", "FROM CAD_TANQUES"), yesterday);
    EXPECT_EQ(Text(look.Value("SELECT BOMBAS_CODIGO || '/' || TRIM(BOMBAS_MODELO) FROM CAD_BOMBAS")), "1/DIGITAL");
    EXPECT_EQ(plain("SELECT BICOS_CODIGO || '/' || BOMBAS_CODIGO || '/' || TANQUES_CODIGO || '/' || COD_PRODUTO || "
                    "'/' || BICOS_CONTADOR FROM CAD_BICOS"),
              QString("1/1/1/%1/1000").arg(fuel).toStdString());
    EXPECT_EQ(day("BICOS_DATAINICIAL", "FROM CAD_BICOS"), yesterday);
    // The sale line pumped from nozzle 1: 20 litres for 100,00.
    EXPECT_EQ(
        plain("SELECT BICOS_CODIGO || '/' || QTDE || '/' || VL_VENDIDO FROM VENDAITEM WHERE COD_PRODUTO = ?", {fuel}),
        "1/20/100");
    // The book's day is the sale's own (past midnight, the day after the one the journey started).
    const QDate sold = day(
        "V.DT_VENDA", "FROM VENDA V JOIN VENDAITEM I ON I.NOTA_FISCAL = V.NOTA_FISCAL WHERE I.COD_PRODUTO = ?", {fuel});
    ASSERT_TRUE(sold.isValid());
    const QString line = "SELECT LMC_ABERTURA || '/' || LMC_FECHAMENTO || '/' || LMC_TOTAL_LITROS || '/' || "
                         "LMC_TOTAL_VALOR FROM CAD_LMC WHERE BICOS_CODIGO = 1 AND LMC_DIA = ?";
    auto figures = [&](const QDate& d) { return plain(line, {d}); };
    EXPECT_EQ(figures(yesterday), "0/1000/0/0") << "o dia do contador";
    for (QDate d = yesterday.addDays(1); d < sold; d = d.addDays(1)) EXPECT_EQ(figures(d), "1000/1000/0/0");
    EXPECT_EQ(figures(sold), "1000/1020/20/100") << "o dia da venda";
    // One line per day from yesterday to the end of the month the screen proposed (the sale's).
    const QDate last = day("MAX(LMC_DIA)", "FROM CAD_LMC");
    EXPECT_EQ(day("MIN(LMC_DIA)", "FROM CAD_LMC"), yesterday);
    EXPECT_TRUE(
        last == QDate(sold.year(), sold.month(), sold.daysInMonth()) ||
        last == QDate(QDate::currentDate().year(), QDate::currentDate().month(), QDate::currentDate().daysInMonth()))
        << last.toString("dd/MM/yyyy").toStdString();
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAD_LMC").toInt(), yesterday.daysTo(last) + 1);
    EXPECT_EQ(look.Value("SELECT COUNT(DISTINCT LMC_DIA) FROM CAD_LMC").toInt(), yesterday.daysTo(last) + 1);
    for (QDate d = sold.addDays(1); d <= last; d = d.addDays(1)) EXPECT_EQ(figures(d), "1020/1020/0/0");

    // The month's fiscal book: the fuel's last stock row marked for the inventory, nothing staged
    // without a folder of XML files, and in the saved file the day's fuel lines with its 20 litres.
    EXPECT_EQ(look.Value("SELECT FIRST 1 COALESCE(LOG_ESTOQUE, 0) FROM LOG_PRODUTOS WHERE COD_PRODUTO = ? ORDER BY "
                         "LOG_CODIGO DESC",
                         {fuel})
                  .toInt(),
              1);
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAD_SPEDSAIDA").toInt(), 0);
    QFile file(sped);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << sped.toStdString();
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    const QStringList lines = QString::fromLatin1(bytes).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(Text(lines.last()), QString("|9999|%1|").arg(lines.size()).toStdString());
    const QString dayText = sold.toString("ddMMyyyy");
    auto first = [&](const QString& head) {
        for (const QString& l : lines)
            if (l.startsWith(head)) return l;
        return QString();
    };
    const QStringList fuelDay = first(QString("|1300|%1|%2|").arg(fuel).arg(dayText)).split('|');
    ASSERT_EQ(fuelDay.size(), 13) << Text(lines.join("\n"));
    EXPECT_EQ(Text(fuelDay[7]), "20") << "VOL_SAIDAS";
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) {
        return l.startsWith("|1310|1|") && l.split('|').value(6) == "20";
    })) << "the tank's 20 litres of the day";
    EXPECT_TRUE(lines.contains("|1320|1||||||1020|1000|0|20|")) << Text(lines.join("\n"));
    EXPECT_FALSE(first(QString("|0200|%1|GASOLINA COMUM|").arg(fuel)).isEmpty());
    EXPECT_FALSE(first("|0200|B1|BICO NUMERO 1|").isEmpty());
    ExpectNothingAttached(look);
}

TEST(Journey, StationSettingsFromThePointOfSale)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run = Drive(*shop, "impressoras", "j5_impressoras.txt");
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"impressoras"});
    TLook look(*shop);
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM CAD_COMANDOS").toInt(), 1);
    EXPECT_EQ(Text(look.Value(
                  "SELECT COMANDOS_CODIGO || '/' || COMANDOS_NRCAIXA || '/' || COMANDOS_DESCRICAO FROM CAD_COMANDOS")),
              "1/1/ATUALIZAR_FILA");
    EXPECT_GT(look.Value("SELECT ECF_SERIE FROM CAD_ECF WHERE ECF_NRCAIXA = '1'").toInt(), 0);
    EXPECT_EQ(Text(look.Value("SELECT ECF_IMPRESSORA_NFISCAL FROM CAD_ECF WHERE ECF_NRCAIXA = '1'")), "NENHUMA");
    ExpectNothingAttached(look);
}

// A club's card table: its station's CONFIG.INI says "PONTINHO=SIM", so the main window shows the
// picture "Torneios"; a match at 20,00 with the demonstration's CONSUMIDOR and the customer
// registered before, a round of 15 and 40, then MARIA DA SILVA over 100: CONSUMIDOR wins, his
// whole prize is paid out, the next match starts without settling, and MARIA pays its buy-in in
// cash. Every action is one stored state of the table.
TEST(Journey, CardTableMatch)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    QFile config(shop->Home() + "/CONFIG.INI");
    ASSERT_TRUE(config.open(QIODevice::Append));
    config.write("PONTINHO=SIM\r\n");
    config.close();
    const TRun run = Drive(*shop, "pontinho", "j22_pontinho.txt");
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"pontinho-mesa", "pontinho-pontos", "pontinho-rodada", "pontinho-fim", "pontinho-recebimento",
                      "pontinho-recebido"});
    TLook look(*shop);
    // The start, two seats, two rounds, the prize paid, the next match and the payment.
    ASSERT_EQ(look.Value("SELECT COUNT(*) FROM CAD_PONTINHO").toInt(), 8);
    const int consumer = look.Value("SELECT COD_CLIENTE FROM CLIENTES WHERE NOME_RAZAO = 'CONSUMIDOR'").toInt();
    const int maria = look.Value("SELECT COD_CLIENTE FROM CLIENTES WHERE NOME_RAZAO = 'MARIA DA SILVA'").toInt();
    ASSERT_GT(maria, 0);
    // The state after the first round.
    const QString round = "FROM CAD_PONTINHO ORDER BY PONTINHO_CODIGO ROWS 4 TO 4";
    EXPECT_EQ(Text(look.Value("SELECT PONTINHO_PLAYERS || '/' || PONTINHO_RODADA || '/' || COD_CLIENTE1 || '/' || "
                              "COD_CLIENTE2 " +
                              round)),
              QString("2/2/%1/%2").arg(consumer).arg(maria).toStdString());
    EXPECT_DOUBLE_EQ(look.Value("SELECT PONTINHO_BUYIN " + round).toDouble(), 20);
    EXPECT_DOUBLE_EQ(look.Value("SELECT PONTINHO_DEBITO1 " + round).toDouble(), 20);
    EXPECT_DOUBLE_EQ(look.Value("SELECT PONTINHO_DEBITO2 " + round).toDouble(), 20);
    EXPECT_EQ(look.Value("SELECT PONTINHO_LISTA1 " + round).toString(), "00\r\n15\r\n");
    EXPECT_EQ(look.Value("SELECT PONTINHO_LISTA2 " + round).toString(), "00\r\n40\r\n");
    EXPECT_EQ(Text(look.Value("SELECT TRIM(PONTINHO_NOME2) " + round)), "02º- MARIA DA SILVA");
    // The prize: 90 % of the 40,00 on the table, out of the cash register.
    EXPECT_EQ(Text(look.Value("SELECT LIST(CAST(DEBITO AS NUMERIC(15,2)) || '/' || COD_SETOR || '/' || COD_CLIENTE) "
                              "FROM CAIXA WHERE DESCRICAO = 'PAGAMENTO PONTINHO'")),
              QString("36.00/-16/%1").arg(consumer).toStdString());
    // MARIA's payment: one paid instalment of the debit, its cash credit pointing at it.
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM RECEBER").toInt(), 1);
    EXPECT_EQ(Text(look.Value("SELECT CAST(VL_PARCELA AS NUMERIC(15,2)) || '/' || BO_RECEBIDA || '/' || DESCRICAO || "
                              "'/' || COD_SETOR || '/' || COD_CLIENTE FROM RECEBER")),
              QString("20.00/S/PONTINHO/-16/%1").arg(maria).toStdString());
    const int paid = look.Value("SELECT REC_CODIGO FROM RECEBER").toInt();
    EXPECT_EQ(Text(look.Value("SELECT LIST(CAST(CREDITO AS NUMERIC(15,2)) || '/' || FORMAPGTO || '/' || RECTO_CODIGO) "
                              "FROM CAIXA WHERE DESCRICAO = 'PONTINHO'")),
              QString("20.00/DINHEIRO/%1").arg(paid).toStdString());
    // The last state: the new match, MARIA owing nothing.
    const QString last = "FROM CAD_PONTINHO WHERE PONTINHO_CODIGO = (SELECT MAX(PONTINHO_CODIGO) FROM CAD_PONTINHO)";
    EXPECT_EQ(
        Text(look.Value("SELECT PONTINHO_RODADA || '/' || PONTINHO_PLAYERS || '/' || PONTINHO_ELIMINADOS " + last)),
        "1/2/0");
    EXPECT_EQ(look.Value("SELECT PONTINHO_LISTA2 " + last).toString(), "00\r\n");
    EXPECT_DOUBLE_EQ(look.Value("SELECT PONTINHO_DEBITO2 " + last).toDouble(), 0);
    EXPECT_DOUBLE_EQ(look.Value("SELECT PONTINHO_DEBITO1 " + last).toDouble(), 20);
    ExpectNothingAttached(look);
}

// The private Firebird server CTest starts for the journeys that need one (scripts/fbserver).
struct TFbServer {
    QString Folder, Port, Password;
    bool Up() const { return !Port.isEmpty() && !Password.isEmpty(); }
};

TFbServer PrivateServer()
{
    TFbServer s;
    s.Folder = qEnvironmentVariable("MIRAV_TEST_FBSERVER");
    if (s.Folder.isEmpty()) return s;
    const auto read = [&](const QString& name) {
        QFile f(s.Folder + "/" + name);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    };
    s.Port = read("port");
    s.Password = read("sysdba.password");
    return s;
}

// A program of the shop other than mirav, started in its data root as the station starts it.
std::unique_ptr<QProcess> StartProgram(const TShop& shop, const QString& program)
{
    auto p = std::make_unique<QProcess>();
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("MIRAV_HOME", shop.Home());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(shop.Home());
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(program, {});
    return p->waitForStarted(30000) ? std::move(p) : nullptr;
}

// Ends a program as a shutdown does and waits for it; what it wrote.
QString Stop(QProcess& p)
{
    if (p.state() != QProcess::NotRunning) {
        p.terminate();
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished(30000);
        }
    }
    return QString::fromUtf8(p.readAll());
}

// The road of a table order through the three programs, on the first start's database moved onto
// a Firebird server: mirav's point of sale holds table 12 with one item; `server` is started as
// scripts/run starts it for a shop with "SERVIDOR=SIM"; `ventrax` runs its simulated switch, and
// the journey keys the waiter's order at terminal 0 (comanda 12, the barcode, quantity 2, send).
// The server imports it into table 12's sale and prints the kitchen's ticket; the point of sale
// shows the new line on the database's "FECHOU".
TEST(Journey, TableOrderFromAMicroterminal)
{
    const TFbServer fb = PrivateServer();
    if (fb.Folder.isEmpty()) GTEST_SKIP() << "sem servidor de teste (rode pelo ctest)";
    ASSERT_TRUE(fb.Up()) << "o servidor de teste não está no ar";
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";

    // The database moved onto the server; CONFIG.INI names it there, with the server's password,
    // and says the shop takes orders from terminals.
    QDir().mkpath(fb.Folder + "/dados");
    const QString file =
        fb.Folder + QStringLiteral("/dados/jornada-mesa-%1.fdb").arg(QCoreApplication::applicationPid());
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(shop->Database(), file));
    ASSERT_TRUE(QFile::remove(shop->Database()));
    const QString server = "127.0.0.1/" + fb.Port;
    {
        QFile config(shop->Home() + "/CONFIG.INI");
        ASSERT_TRUE(config.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(config.readAll());
        config.close();
        ASSERT_TRUE(text.contains("SERVER NAME=" + shop->Database()));
        text.replace("SERVER NAME=" + shop->Database(),
                     "SERVER NAME=" + server + ":" + file + "\r\nPASSWORD=" + fb.Password);
        QTcpServer probe; // the service's port: a free one
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        text += QStringLiteral("SERVIDOR=SIM\r\n[SERVIDOR]\r\nPORTA=%1\r\n").arg(probe.serverPort());
        ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        config.write(text.toUtf8());
    }
    // The station's virtual kitchen printer, and the terminals' program on the simulated switch.
    const QByteArray home = qgetenv("MIRAV_HOME");
    qputenv("MIRAV_HOME", shop->Home().toUtf8());
    {
        win::TRegistry reg;
        reg.RootKey = win::HKEY_LOCAL_MACHINE;
        reg.OpenKey("Software\\Mirav", true);
        reg.WriteString("ImpressorasVirtuais", "COZINHA");
        reg.CloseKey();
        reg.OpenKey("Software\\Mirav\\Ventrax", true);
        reg.WriteString("Comutadora", "SIMULADOR");
        reg.WriteString("Servidor", server);
        reg.WriteString("Banco", file);
        reg.WriteString("Usuario", "SYSDBA");
        reg.WriteString("Senha", fb.Password);
    }
    qputenv("MIRAV_HOME", home);

    TDatabase look;
    look.Params << "SERVER NAME=" + server + ":" + file << "USER NAME=SYSDBA"
                << "PASSWORD=" + fb.Password;
    look.Open();
    const auto value = [&](const QString& sql) {
        if (look.InTransaction()) look.Commit(); // each look sees what the programs committed
        return look.QueryValue(sql);
    };

    // As scripts/run: the server beside and before mirav when CONFIG.INI says so.
    std::unique_ptr<QProcess> order;
    {
        QFile config(shop->Home() + "/CONFIG.INI");
        ASSERT_TRUE(config.open(QIODevice::ReadOnly));
        if (QRegularExpression("(?m)^SERVIDOR=SIM").match(QString::fromUtf8(config.readAll())).hasMatch())
            order = StartProgram(*shop, SERVER_PROGRAM);
    }
    ASSERT_TRUE(order) << "server";
    QProcess pos;
    Launch(pos, *shop, "mesa", "j22_mesa.txt");
    std::unique_ptr<QProcess> terminals = StartProgram(*shop, VENTRAX_PROGRAM);
    ASSERT_TRUE(terminals) << "ventrax";
    const QString socket = shop->Home() + "/ventrax-terminais.sock";
    const auto welcomed = [&] {
        const QJsonArray lines = devices::SwitchSocketCommand(socket, "VISOR 0")["linhas"].toArray();
        return lines.contains(QJsonValue("Bem Vindo -> ENTER"));
    };
    // The waiter keys the order once the point of sale holds table 12 with its item.
    const QString tableSale = "SELECT COUNT(*) FROM VENDA V WHERE V.NOTA_MESA = 12 AND V.BO_ORCAMENTO = '' AND "
                              "EXISTS (SELECT 1 FROM VENDAITEM I WHERE I.NOTA_FISCAL = V.NOTA_FISCAL)";
    const QDeadlineTimer ready(120000);
    while (!(welcomed() && value(tableSale).toInt() == 1) && !ready.hasExpired() && pos.state() != QProcess::NotRunning)
        pos.waitForFinished(250);
    ASSERT_TRUE(welcomed()) << "o terminal 0 não deu as boas-vindas:\n" << Stop(*terminals).toStdString();
    ASSERT_EQ(value(tableSale).toInt(), 1) << Finish(pos, "mesa", 1).output.toStdString();
    for (const char* keys : {"TECLAS 0 13", "TEXTO 0 12", "TECLAS 0 13 13", "TEXTO 0 7891000315507", "TECLAS 0 13",
                             "TEXTO 0 2", "TECLAS 0 13 13 13"})
        ASSERT_TRUE(devices::SwitchSocketCommand(socket, keys)["ok"].toBool()) << keys;

    const TRun run = Finish(pos, "mesa", 240);
    const QString displays = [&] {
        QStringList l;
        for (const QJsonValue& v : devices::SwitchSocketCommand(socket, "VISOR 0")["linhas"].toArray())
            l << v.toString();
        return l.join(" | ");
    }();
    const QString terminalsOutput = Stop(*terminals), serverOutput = Stop(*order);
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run)) << "terminal 0: " << displays.toStdString() << "\nventrax:\n"
                                                      << terminalsOutput.toStdString() << "\nserver:\n"
                                                      << serverOutput.toStdString();
    ExpectShots(run, {"grupo-cozinha", "mesa-12", "mesa-12-sinal", "mesa-12-pedido"});

    // One open sale of table 12 with both lines, its totals their sums.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VENDA WHERE NOTA_MESA = 12 AND BO_ORCAMENTO = ''").toInt(), 1);
    const QString sale = value("SELECT NOTA_FISCAL FROM VENDA WHERE NOTA_MESA = 12 AND BO_ORCAMENTO = ''").toString();
    EXPECT_EQ(Text(value("SELECT LIST(CAST(QTDE AS NUMERIC(15, 3)) || '/' || CAST(VL_VENDIDO AS NUMERIC(15, 2)), "
                         "' ') FROM (SELECT QTDE, VL_VENDIDO FROM VENDAITEM WHERE NOTA_FISCAL = " +
                         sale + " ORDER BY QTDE)")),
              "1.000/25.90 2.000/51.80");
    EXPECT_EQ(Text(value("SELECT CAST(V.TOTAL_BRUTO AS NUMERIC(15, 2)) || '/' || CAST(V.TOTAL_LIQUIDO AS NUMERIC(15, "
                         "2)) || '|' || (SELECT CAST(SUM(I.VL_BRUTO) AS NUMERIC(15, 2)) || '/' || "
                         "CAST(SUM(I.VL_VENDIDO) AS NUMERIC(15, 2)) FROM VENDAITEM I WHERE I.NOTA_FISCAL = "
                         "V.NOTA_FISCAL) FROM VENDA V WHERE V.NOTA_FISCAL = " +
                         sale)),
              "77.70/77.70|77.70/77.70");
    // The server's signal of that sale, under cash number 0 (the register keeps its own row of the
    // table it showed last); the order's rows gone; the stock down by the three sold.
    EXPECT_EQ(Text(value("SELECT LIST(FECHOUVENDA_CODIGO || '/' || FECHOUVENDA_CAIXA) FROM CAD_FECHOUVENDA WHERE "
                         "FECHOUVENDA_CAIXA = 0")),
              sale.toStdString() + "/0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM CAD_VENDAMOBILE").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM CAD_IMPRIMEMOBILE").toInt(), 0);
    EXPECT_DOUBLE_EQ(value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_BARRAS = '7891000315507'").toDouble(), 7);
    // The kitchen's ticket.
    QStringList tickets;
    QDirIterator spooled(shop->Home() + "/spool/COZINHA", {"*.pdf"}, QDir::Files);
    while (spooled.hasNext()) tickets << spooled.next();
    ASSERT_EQ(tickets.size(), 1) << serverOutput.toStdString();
    EXPECT_TRUE(QFileInfo(tickets[0]).fileName().startsWith("MIRAV MOBILE")) << tickets[0].toStdString();
    QProcess text;
    text.start("pdftotext", {"-layout", tickets[0], "-"});
    text.waitForFinished(30000);
    const QStringList ticket = QString::fromUtf8(text.readAllStandardOutput()).split('\n');
    // pdftotext drops the margin of the ticket's " Comanda: 12".
    EXPECT_TRUE(ticket.contains("Comanda: 12")) << ticket.join('\n').toStdString();
    EXPECT_TRUE(ticket.contains("2-ARROZ TIPO 1 5KG 51,80")) << ticket.join('\n').toStdString();

    // Nothing of the three programs stays attached.
    const QDeadlineTimer detached(30000);
    const QString others = "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND "
                           "MON$SYSTEM_FLAG = 0";
    while (value(others).toInt() != 0 && !detached.hasExpired()) QThread::msleep(100);
    EXPECT_EQ(value(others).toInt(), 0);
    look.Close();
    QFile::remove(file);
}

// A day of the three sale screens: her document saved in three instalments is altered in the back
// office (one more line, the form chosen again when the save asks, the instalments made again,
// saved); the point of sale rings the product
// up and closes the sale in cash; the hotel checks her in with a guest. Each sale is read back
// through the sale document and agrees with the rows stored; the stock went down once for each
// unit sold, the alteration taking back what the document had taken before.
TEST(Journey, ASavedSaleAlteredThenACounterSaleAndACheckIn)
{
    auto shop = FirstStart();
    ASSERT_TRUE(shop) << "scripts/firststart";
    const TRun run = Drive(*shop, "documento", "j25_documento.txt", {{"DIAS", WeekdayInstalmentDays()}}, 360);
    ASSERT_NO_FATAL_FAILURE(AssertEndedByItself(run));
    ExpectShots(run, {"venda-parcelas", "documento-itens", "documento-forma", "documento-parcelas",
                      "documento-alterado", "documento-pdv", "hotel-ramo", "apartamento", "documento-hospedado"});
    TLook look(*shop);
    using rtl::Currency;
    const int customer = look.Value("SELECT COD_CLIENTE FROM CLIENTES WHERE NOME_RAZAO = 'MARIA DA SILVA'").toInt();
    const int product = look.Value("SELECT COD_PRODUTO FROM PRODUTOS WHERE COD_BARRAS = '7891000315507'").toInt();
    ASSERT_GT(customer, 0);
    ASSERT_GT(product, 0);
    const int altered =
        look.Value("SELECT NOTA_FISCAL FROM VENDA WHERE COD_CLIENTE = ? AND BO_ORCAMENTO = 'N'", {customer}).toInt();
    const int stay =
        look.Value("SELECT NOTA_FISCAL FROM VENDA WHERE COD_CLIENTE = ? AND BO_ORCAMENTO = 'S'", {customer}).toInt();
    const int counter = look.Value("SELECT NOTA_FISCAL FROM VENDA V WHERE V.COD_CLIENTE <> ? AND EXISTS (SELECT 1 "
                                   "FROM VENDAITEM I WHERE I.NOTA_FISCAL = V.NOTA_FISCAL)",
                                   {customer})
                            .toInt();
    struct TCase {
        const char* name;
        int sale;
        int lines;
        Currency total;
        const char* form;
        int instalments;
        Currency received; // paid on its instalments
    };
    const TCase cases[] = {
        {"the altered document", altered, 3, Currency(77.70), "OUTRO", 3, Currency()},
        {"the counter sale", counter, 3, Currency(129.50), "À VISTA", 1, Currency(150)},
        {"the stay", stay, 1, Currency(100), "", 0, Currency()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.sale, 0);
        const std::optional<SaleDocument::TSaleDocument> d = SaleDocument::Load(look.db, c.sale);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->Lines.size(), c.lines);
        EXPECT_EQ(d->Totals(), d->StoredTotals()) << "the stored totals are the lines' sums";
        EXPECT_EQ(d->Header.TotalLiquido, c.total);
        EXPECT_EQ(d->Header.FormaPagamento.trimmed(), QString::fromUtf8(c.form));
        EXPECT_EQ(d->Instalments.size(), c.instalments);
        if (c.instalments > 0) {
            Currency instalments;
            for (const SaleDocument::TInstalment& i : d->Instalments) instalments += i.VlParcela;
            EXPECT_EQ(instalments, c.total);
            EXPECT_EQ(
                Currency(look.Value("SELECT SUM(VL_PARCELA) FROM RECEBER WHERE NOTA_FISCAL = ?", {c.sale}).toDouble()),
                c.total);
        }
        Currency received;
        for (const SaleDocument::TInstalment& i : d->Instalments) received += i.VlRecDinheiro;
        EXPECT_EQ(received, c.received);
        EXPECT_EQ(Currency(look.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {c.sale}).toDouble()),
                  c.total);
    }
    // The altered document: its new line is the product's too; its instalments are the three made
    // again (the first three gone), none paid.
    const std::optional<SaleDocument::TSaleDocument> doc = SaleDocument::Load(look.db, altered);
    ASSERT_TRUE(doc);
    for (const SaleDocument::TLine& l : doc->Lines) EXPECT_EQ(l.CodProduto, product);
    for (const SaleDocument::TInstalment& i : doc->Instalments) EXPECT_FALSE(i.Paid());
    EXPECT_EQ(look.Value("SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = ?", {altered}).toInt(), 3);
    // The stay: the room line for two, the guests' names, the room occupied.
    const std::optional<SaleDocument::TSaleDocument> st = SaleDocument::Load(look.db, stay);
    ASSERT_TRUE(st);
    ASSERT_FALSE(st->Lines.isEmpty());
    EXPECT_EQ(st->Lines.first().Servico.trimmed(), "APTO 101");
    EXPECT_EQ(st->Header.Observacao.trimmed(), "MARIA DA SILVA E JOAO DA SILVA");
    EXPECT_EQ(Text(look.Value("SELECT QTDE_PESSOAS FROM VENDAITEM WHERE NOTA_FISCAL = ?", {stay})), "2");
    EXPECT_EQ(Text(look.Value("SELECT PROD_APTO_OCUPADO FROM PRODUTOS WHERE PROD_APTO = 101")), "S");
    // Three units of the document and five of the counter sale out of the ten bought.
    EXPECT_DOUBLE_EQ(look.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = ?", {product}).toDouble(), 2);
    ExpectNothingAttached(look);
}

} // namespace
