// The employees' fingerprints: the list file, enrolment and removal with the reader simulator,
// the failures that must touch no file, two processes enrolling at once, and the registry's
// fingerprint area.

#include "EmployeesFixture.h"
#include "consoles/employees/CadFuncionariosU.h"
#include "consoles/employees/FuncionariosDigitais.h"
#include "people/pesqFuncionariosU.h"
#include "platform/devices/Fingerprint.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace FD = FuncionariosDigitais;

namespace {

// Checks that the vendor index and the plain list of samples stay in agreement, whoever writes
// them. Fingers are small files handed to a simulated reader; TEmployeeFingerprints reads them,
// updates both files and returns the lists, which the tests compare with the bytes on disk and
// with the index loaded afresh. The simulator is installed for the whole process, so the fixtures
// put it in before a test and remove it after. The two-process test starts this same executable
// again with one filtered test, passing its work through an environment variable. The last fixture
// follows the same path from the registry's buttons and grid.
QByteArray FdRead(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives each test its own temporary folder and reader. The process-wide slot owns the reader;
// scanner_ is a borrowed pointer, taken before the move, and is of no use once the slot is set to
// another reader or to null.
class EmployeeFingerprints : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto scanner = std::make_unique<devices::TFileFingerprintScanner>();
        scanner_ = scanner.get();
        devices::SetFingerprintScanner(std::move(scanner));
    }
    void TearDown() override { devices::SetFingerprintScanner(nullptr); }
    // The reader receives a path, not the bytes, so each finger gets a file of its own: the first
    // is dedo1.fir, the second dedo2.fir. A file name used twice would change a finger already
    // presented.
    void Present(const QByteArray& ridges)
    {
        const QString path = dir_.filePath(QStringLiteral("dedo%1.fir").arg(++fingers_));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ridges);
        f.close();
        scanner_->PresentFinger(path);
    }
    // The folder is not created here; the first enrolment has to make it.
    QString Folder() const { return dir_.filePath("dados"); }
    QTemporaryDir dir_;
    devices::TFileFingerprintScanner* scanner_ = nullptr;
    int fingers_ = 0;
};

// Parses and writes the list in memory, with no reader and no file.
TEST(EmployeeFingerprintList, LinesNamesAndTheRewrittenFile)
{
    EXPECT_EQ(FD::ListFileName("C:/dados/funcionarios.ISDB"), "C:/dados/funcionarios.FID");
    struct Case {
        const char* content;
        int employee;
        QList<FD::TSample> all, mine;
    };
    // Employee 1 must not match the lines of 12, so codes are compared as numbers, not as
    // prefixes. Blank lines are skipped and a bare line feed is accepted. A line whose code is not
    // a number ends the reading: in the last case employee 8 comes after "X" and is left out
    // although the line is well formed.
    for (const Case& c :
         {Case{"12\t3\t1\r\n", 12, {{12, 3, 1}}, {{12, 3, 1}}}, Case{"12\t3\t1\r\n", 1, {{12, 3, 1}}, {}},
          Case{"7\t2\t10\r\n", 7, {{7, 2, 10}}, {{7, 2, 10}}},
          Case{"\r\n7\t1\t1\r\n\r\n8\t1\t2\r\n", 8, {{7, 1, 1}, {8, 1, 2}}, {{8, 1, 2}}},
          Case{"7\t1\t1\nX\t1\t1\n8\t1\t1\n", 7, {{7, 1, 1}}, {{7, 1, 1}}}}) {
        const FD::TLists l = FD::Split(FD::ParseList(c.content), c.employee);
        EXPECT_EQ(l.All, c.all) << c.content;
        EXPECT_EQ(l.Employee, c.mine) << c.content;
    }
    // Samples are written in the order given, not sorted by code, with a carriage return and line
    // feed after the last one too.
    EXPECT_EQ(FD::ListBytes({{12, 3, 1}, {7, 2, 10}}), QByteArray("12\t3\t1\r\n7\t2\t10\r\n"));
    EXPECT_TRUE(FD::ListBytes({}).isEmpty());
}

TEST_F(EmployeeFingerprints, EnrolAndRemoveKeepBothFilesInStep)
{
    FD::TEmployeeFingerprints files(Folder());
    FD::TLists lists;
    // Without the index the listing is empty and silent.
    EXPECT_FALSE(files.Load(7, lists));
    EXPECT_TRUE(lists.All.isEmpty());

    Present("cristas-do-sete");
    // Success is an empty text; anything else is the message for the user.
    EXPECT_EQ(files.Enrol(7, true, lists), "");
    EXPECT_EQ(lists.Employee, (QList<FD::TSample>{{7, 1, 1}}));
    Present("cristas-do-oito");
    EXPECT_EQ(files.Enrol(8, true, lists), "");
    Present("outro-dedo-do-sete");
    EXPECT_EQ(files.Enrol(7, true, lists), "");
    // The last number counts within the employee: the second sample of 7 becomes 2, while the
    // first of 8 starts again at 1.
    EXPECT_EQ(lists.Employee, (QList<FD::TSample>{{7, 1, 1}, {7, 1, 2}}));
    EXPECT_EQ(lists.All.size(), 3);
    EXPECT_EQ(FdRead(files.List()), QByteArray("7\t1\t1\r\n8\t1\t1\r\n7\t1\t2\r\n"));
    // Fingerprints are personal data, so other accounts on the machine must not be able to read
    // either file.
    for (const QString& f : {files.Index(), files.List()})
        EXPECT_EQ(
            QFileInfo(f).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther), 0)
            << f.toStdString();
    // The index is opened by a separate object, so the count comes from the file and not from
    // memory: three entries for three lines in the list.
    devices::TNBioBSP bio;
    bio.IndexSearch.LoadDBFromFile(files.Index());
    EXPECT_EQ(bio.IndexSearch.Entries().size(), 3);
    FD::TLists fresh;
    EXPECT_TRUE(files.Load(8, fresh));
    EXPECT_EQ(fresh.Employee, (QList<FD::TSample>{{8, 1, 1}}));

    // Removing the only sample of employee 8 leaves the others' lines in place.
    EXPECT_EQ(files.Remove(8, {8, 1, 1}, fresh), FD::kRemoved);
    EXPECT_TRUE(fresh.Employee.isEmpty());
    EXPECT_EQ(FdRead(files.List()), QByteArray("7\t1\t1\r\n7\t1\t2\r\n"));
    EXPECT_EQ(files.Remove(8, {8, 1, 1}, fresh), FD::kRemoveFailed);
}

TEST_F(EmployeeFingerprints, FailuresTouchNoFile)
{
    FD::TEmployeeFingerprints files(Folder());
    FD::TLists lists;
    Present("primeiro");
    ASSERT_EQ(files.Enrol(7, true, lists), "");
    // Both files are read after one good enrolment, so the failures below are compared with real
    // content and not with files that do not exist.
    const QByteArray index = FdRead(files.Index()), list = FdRead(files.List());

    // The second argument says whether the employee is already saved; with false the enrolment
    // stops before it needs a finger.
    EXPECT_EQ(files.Enrol(0, false, lists), FD::kSaveFirst);
    scanner_->PresentFinger(dir_.filePath("nenhum.fir")); // nothing on the glass
    EXPECT_EQ(files.Enrol(7, true, lists), FD::kReadFailed);
    // From here on scanner_ must not be used, as the slot has let the reader go.
    devices::SetFingerprintScanner(nullptr);
    EXPECT_EQ(files.Enrol(7, true, lists), FD::kNoReader);
    EXPECT_EQ(FdRead(files.Index()), index);
    EXPECT_EQ(FdRead(files.List()), list);

    // An unsaved employee on a folder without files creates none.
    FD::TEmployeeFingerprints empty(dir_.filePath("vazio"));
    // There is still no reader at this point, yet the answer is kSaveFirst: the unsaved employee
    // is checked before the device, and before the folder or its files are created.
    EXPECT_EQ(empty.Enrol(0, false, lists), FD::kSaveFirst);
    EXPECT_FALSE(QFileInfo::exists(empty.Index()));
    EXPECT_FALSE(QFileInfo::exists(empty.List()));
}

// Run by TwoProcessesKeepBothSamples in a process of its own.
TEST_F(EmployeeFingerprints, ChildEnrols)
{
    // The job has three parts parted by "|": folder, employee code and finger file, such as
    // "…/dados|21|…/filho21.fir". In an ordinary run the variable is not set, the split does not
    // give three parts and the test is skipped.
    const QStringList job = qEnvironmentVariable("MIRAV_FD_CHILD").split(QLatin1Char('|'));
    if (job.size() != 3) GTEST_SKIP() << "only as the child of a two-process test";
    scanner_->PresentFinger(job[2]);
    FD::TEmployeeFingerprints files(job[0]);
    // The pause just before saving holds the update open for 600 ms, long enough for the two
    // children to overlap; without it one could finish before the other starts and prove nothing.
    files.BeforeSave = [] { QThread::msleep(600); };
    FD::TLists lists;
    EXPECT_EQ(files.Enrol(job[1].toInt(), true, lists), "");
}

TEST_F(EmployeeFingerprints, TwoProcessesKeepBothSamples)
{
    FD::TEmployeeFingerprints files(Folder());
    // Both children are started before either is waited for, otherwise they would run one after
    // the other.
    QList<QProcess*> children;
    for (int user : {21, 22}) {
        const QString finger = dir_.filePath(QStringLiteral("filho%1.fir").arg(user));
        QFile f(finger);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("dedo-" + QByteArray::number(user));
        f.close();
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MIRAV_FD_CHILD", Folder() + "|" + QString::number(user) + "|" + finger);
        // The children need no display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=EmployeeFingerprints.ChildEnrols"});
        children << p;
    }
    for (QProcess* p : children) {
        EXPECT_TRUE(p->waitForFinished(60000));
        // A skipped test also ends with code 0, so this alone does not prove that a child
        // enrolled; the users read below do.
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
        delete p;
    }
    FD::TLists lists;
    ASSERT_TRUE(files.Load(21, lists));
    QList<int> users;
    for (const FD::TSample& s : lists.All) users << s.User;
    // Which child saves first is up to the system, so the codes are sorted before comparing.
    std::sort(users.begin(), users.end());
    // If each child saved what it had read before the other finished, the later one would
    // overwrite the earlier and a single user would remain.
    EXPECT_EQ(users, (QList<int>{21, 22}));
    devices::TNBioBSP bio;
    bio.IndexSearch.LoadDBFromFile(files.Index());
    EXPECT_EQ(bio.IndexSearch.Entries().size(), 2);
}

class RegistryFingerprints : public EmployeesTest {
protected:
    // The base fixture is set up first and torn down last, so the reader is removed while the base
    // is still in place.
    void SetUp() override
    {
        EmployeesTest::SetUp();
        auto scanner = std::make_unique<devices::TFileFingerprintScanner>();
        scanner_ = scanner.get();
        devices::SetFingerprintScanner(std::move(scanner));
    }
    void TearDown() override
    {
        devices::SetFingerprintScanner(nullptr);
        EmployeesTest::TearDown();
    }
    devices::TFileFingerprintScanner* scanner_ = nullptr;
    QTemporaryDir dir_;
};

TEST_F(RegistryFingerprints, TheRegistryListsEnrolsAndRemoves)
{
    AddEmployee(1, "ANA");
    AddEmployee(2, "BIA");
    TCadFuncionariosF f(nullptr, &db());
    // The folder is set before the form is shown, so the listing never looks outside the temporary
    // directory.
    f.FingerprintFolder = dir_.filePath("dados");
    vcltest::ShowForm(&f);
    for (TButton* b : {f.btnCadastrarDigitais, f.btnListarDigitais, f.btnRemoverDigital}) EXPECT_TRUE(b->Enabled());
    // An unsaved employee first.
    vcltest::PressKey(&f, VK_F2);
    vcltest::ExpectDialog(FD::kSaveFirst);
    f.btnCadastrarDigitais->Click();
    // The refused enrolment must leave no index for an employee that may yet be cancelled.
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("dados/funcionarios.ISDB")));
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    vcltest::PressKey(&f, VK_F5);

    vcltest::ExpectModal<TpesqFuncionariosF>([](TpesqFuncionariosF& s) { s.Close(); });
    vcltest::PressKey(&f, VK_F7);
    ASSERT_TRUE(f.tbFuncionario->Locate("COD_FUNCIONARIO", 1));
    // The heading is a row too, so a count of 1 means no samples and two samples make 3.
    EXPECT_EQ(f.sgDigitais->RowCount(), 1); // no index yet: empty, without a message
    for (const char* ridges : {"um", "dois"}) {
        const QString path = dir_.filePath(QString("%1.fir").arg(ridges));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ridges);
        file.close();
        scanner_->PresentFinger(path);
        f.btnCadastrarDigitais->Click();
    }
    ASSERT_EQ(f.sgDigitais->RowCount(), 3);
    EXPECT_EQ(f.sgDigitais->Cells(1, 2), "1");
    EXPECT_EQ(f.sgDigitais->Cells(2, 2), "2");
    // Width 0 hides the first column while its value stays in the grid.
    EXPECT_EQ(f.sgDigitais->ColWidths(0), 0);
    EXPECT_EQ(f.sgDigitais->ColWidths(1), 60);
    vcltest::SavePng(&f, "cadastro-funcionarios-digitais");

    // Moving to another employee lists that one's samples.
    ASSERT_TRUE(f.tbFuncionario->Locate("COD_FUNCIONARIO", 2));
    EXPECT_EQ(f.sgDigitais->RowCount(), 1);
    // The grid is filtered by employee but the list in memory is not: BIA shows no rows while both
    // of ANA's samples stay in All.
    EXPECT_EQ(f.Digitais().All.size(), 2);
    ASSERT_TRUE(f.tbFuncionario->Locate("COD_FUNCIONARIO", 1));
    EXPECT_EQ(f.sgDigitais->RowCount(), 3);
    // Row 1 is the first sample, below the heading; the button removes the selected one.
    f.sgDigitais->SetRow(1);
    vcltest::ExpectDialog(FD::kRemoved);
    f.btnRemoverDigital->Click();
    EXPECT_EQ(f.sgDigitais->RowCount(), 2);
    // The second sample keeps its number 2 after the first is gone.
    EXPECT_EQ(FdRead(dir_.filePath("dados/funcionarios.FID")), QByteArray("1\t1\t2\r\n"));
}

} // namespace
