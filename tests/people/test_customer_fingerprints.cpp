// Customers' fingerprints with the reader simulator: the template list beside the database after
// every change, a new customer saved before its enrolment, an inactive customer's templates
// removed, failures that write nothing, two processes enrolling at once, owner-only files.

#include "PeopleFixture.h"
#include "people/CadClientesU.h"
#include "people/ClientesDigitais.h"
#include "platform/devices/Fingerprint.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

using ClientesDigitais::TFingerprintFiles;

QByteArray FpRead(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The database's templates as "user TAB finger TAB sample CR LF" lines.
QByteArray FpExpectedList(const TFingerprintFiles& files)
{
    devices::TNBioBSP bio;
    bio.IndexSearch.LoadDBFromFile(files.Isdb());
    QByteArray lines;
    for (const auto& e : bio.IndexSearch.Entries())
        lines += QByteArray::number(e.UserID) + '\t' + QByteArray::number(e.FingerID) + '\t' +
                 QByteArray::number(e.SampleNumber) + "\r\n";
    return lines;
}

QList<int> FpUsers(const TFingerprintFiles& files)
{
    devices::TNBioBSP bio;
    bio.IndexSearch.LoadDBFromFile(files.Isdb());
    QList<int> users;
    for (const auto& e : bio.IndexSearch.Entries()) users << e.UserID;
    return users;
}

class FingerprintBase {
protected:
    void Present(const QByteArray& ridges)
    {
        const QString path = dir_.filePath(QStringLiteral("dedo%1.fir").arg(++fingers_));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ridges);
        f.close();
        scanner_->PresentFinger(path);
    }
    void InstallScanner()
    {
        auto scanner = std::make_unique<devices::TFileFingerprintScanner>();
        scanner_ = scanner.get();
        devices::SetFingerprintScanner(std::move(scanner));
    }
    QTemporaryDir dir_;
    devices::TFileFingerprintScanner* scanner_ = nullptr;
    int fingers_ = 0;
};

class CustomerFingerprints : public ::testing::Test, public FingerprintBase {
protected:
    void SetUp() override { InstallScanner(); }
    void TearDown() override { devices::SetFingerprintScanner(nullptr); }
};

TEST_F(CustomerFingerprints, ListFollowsTheDatabaseAndFailuresWriteNothing)
{
    TFingerprintFiles files(dir_.path());
    EXPECT_FALSE(files.HasDatabase());
    Present("ana-1");
    EXPECT_EQ(files.Enrol(5), "");
    Present("ana-2");
    EXPECT_EQ(files.Enrol(5), "");
    Present("bia-1");
    EXPECT_EQ(files.Enrol(7), "");
    EXPECT_EQ(FpRead(files.Fid()), FpExpectedList(files));
    EXPECT_EQ(FpRead(files.Fid()), QByteArray("5\t1\t1\r\n5\t1\t2\r\n7\t1\t1\r\n"));
    EXPECT_EQ(files.ReadList().size(), 3);
    for (const QString& path : {files.Isdb(), files.Isdb2(), files.Fid()})
        EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
                  QFile::ReadOwner | QFile::WriteOwner)
            << path.toStdString();

    // A reading or connection failure changes no file.
    const QByteArray isdb = FpRead(files.Isdb()), fid = FpRead(files.Fid());
    scanner_->PresentFinger(dir_.filePath("ausente.fir"));
    EXPECT_EQ(files.Enrol(5), "Falha na Leitura!");
    devices::SetFingerprintScanner(nullptr);
    EXPECT_EQ(files.Enrol(5), "Erro ao conectar ao leitor !");
    EXPECT_EQ(FpRead(files.Isdb()), isdb);
    EXPECT_EQ(FpRead(files.Fid()), fid);
    InstallScanner();

    // Removal takes every template of the customer, twelve included.
    for (int i = 0; i < 12; ++i) {
        Present("ze-" + QByteArray::number(i));
        ASSERT_EQ(files.Enrol(9), "");
    }
    EXPECT_EQ(FpUsers(files).count(9), 12);
    EXPECT_EQ(files.RemoveAll(9), "");
    EXPECT_EQ(FpUsers(files), (QList<int>{5, 5, 7}));
    EXPECT_EQ(FpRead(files.Fid()), FpExpectedList(files));
    EXPECT_EQ(files.RemoveAll(42), ""); // none: nothing changes
    EXPECT_EQ(FpUsers(files), (QList<int>{5, 5, 7}));
}

// Run by TwoProcessesKeepBothTemplates in a process of its own.
TEST_F(CustomerFingerprints, ChildEnrols)
{
    const QStringList job = qEnvironmentVariable("MIRAV_FP_CHILD").split(QLatin1Char('|'));
    if (job.size() != 3) GTEST_SKIP() << "only as the child of a two-process test";
    scanner_->PresentFinger(job[2]);
    TFingerprintFiles files(job[0]);
    files.BeforeSave = [] { QThread::msleep(600); };
    EXPECT_EQ(files.Enrol(job[1].toInt()), "");
}

TEST_F(CustomerFingerprints, TwoProcessesKeepBothTemplates)
{
    TFingerprintFiles files(dir_.path());
    ASSERT_TRUE(files.EnsureDatabase());
    QList<QProcess*> children;
    for (int user : {21, 22}) {
        const QString finger = dir_.filePath(QStringLiteral("filho%1.fir").arg(user));
        QFile f(finger);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("dedo-" + QByteArray::number(user));
        f.close();
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MIRAV_FP_CHILD", dir_.path() + "|" + QString::number(user) + "|" + finger);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CustomerFingerprints.ChildEnrols"});
        children << p;
    }
    for (QProcess* p : children) {
        EXPECT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
        delete p;
    }
    QList<int> users = FpUsers(files);
    std::sort(users.begin(), users.end());
    EXPECT_EQ(users, (QList<int>{21, 22}));
    EXPECT_EQ(FpRead(files.Fid()).count("\r\n"), 2);
}

class CustomerScreenFingerprints : public PeopleTest, public FingerprintBase {
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        InstallScanner();
        Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF, COD_PAIS) VALUES ('31', 'MINAS GERAIS', 'MG', 1058)");
        Exec(
            "INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3106200', '31', 'BELO HORIZONTE')");
        Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'LOJA')");
        Exec("UPDATE EMPRESA SET ESTADO = 'MG', EMPRESA_CONT_COD_ESTADO = '31', EMPRESA_CONT_COD_IBGE = '3106200'");
        db().ExecDirect("ALTER SEQUENCE GEN_CLIENTES_ID RESTART WITH 300");
    }
    void TearDown() override
    {
        devices::SetFingerprintScanner(nullptr);
        PeopleTest::TearDown();
    }
};

TEST_F(CustomerScreenFingerprints, NewCustomerSavedFirstAndInactiveSaveRemovesTemplates)
{
    TCadClientesF f(nullptr, &db());
    f.FingerprintFolder = dir_.path();
    vcltest::ShowForm(&f);
    const int provisional = f.tbClientes->FieldByName("COD_CLIENTE")->AsInteger();
    EXPECT_EQ(provisional, 301);
    // Another station takes the provisional code first.
    AddCustomer(int(db().GenId("GEN_CLIENTES_ID")), "OUTRA ESTAÇÃO");
    f.tbClientes->FieldByName("NOME_RAZAO")->SetAsString("CLIENTE DIGITAL");
    Present("digital-1");
    f.btnDigitais->Click();
    EXPECT_EQ(f.tbClientes->State(), dsEdit);
    const int saved = f.tbClientes->FieldByName("COD_CLIENTE")->AsInteger();
    EXPECT_EQ(saved, 302);
    EXPECT_EQ(Value("SELECT FANTASIA FROM CLIENTES WHERE COD_CLIENTE = ?", {saved}).toString(), "CLIENTE DIGITAL");
    TFingerprintFiles files(dir_.path());
    EXPECT_EQ(FpUsers(files), (QList<int>{302}));
    EXPECT_EQ(f.gridDigitais->RowCount(), 2);

    // No reader: said, nothing written.
    devices::SetFingerprintScanner(nullptr);
    vcltest::ExpectDialog("Erro ao conectar ao leitor !");
    f.btnDigitais->Click();
    InstallScanner();
    for (int i = 0; i < 11; ++i) {
        Present("digital-extra-" + QByteArray::number(i));
        f.btnDigitais->Click();
    }
    Present("outro");
    ASSERT_EQ(files.Enrol(77), "");
    EXPECT_EQ(FpUsers(files).count(302), 12);

    // A refused save keeps them; saved as inactive, all twelve go and the other customer's stays.
    f.tbClientes->FieldByName("CLI_STATUS")->SetAsString("INATIVO");
    f.tbClientes->FieldByName("COD_IBGE")->Clear();
    vcltest::ExpectDialog("Favor informar a cidade!");
    f.btnSalvar->Click();
    EXPECT_EQ(FpUsers(files).count(302), 12);
    f.tbClientes->FieldByName("COD_IBGE")->SetAsString("3106200");
    vcltest::ExpectDialog("Registro Alterado com Sucesso!");
    f.btnSalvar->Click();
    EXPECT_EQ(FpUsers(files), (QList<int>{77}));
    EXPECT_EQ(FpRead(files.Fid()), QByteArray("77\t1\t1\r\n"));
}

} // namespace
