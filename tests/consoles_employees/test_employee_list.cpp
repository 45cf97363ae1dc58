// The employee list through its filter: the lists moved between, the statement run with the
// selected names as parameters, and the printed pages compared as text with their reviewed
// references (MIRAV_UPDATE_GOLDEN=1 writes them again).

#include "EmployeesFixture.h"
#include "consoles/employees/filFuncionariosU.h"
#include "consoles/employees/relFuncionariosU.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/support/Golden.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Each test starts from the same six employees, prints through the real filter form and checks the
// text of the PDF, so form, query and report layout are tested together.
class EmployeeList : public EmployeesTest {
protected:
    void SetUp() override
    {
        EmployeesTest::SetUp();
        AddDepartment(1, "LOJA");
        // The apostrophe would end a quoted SQL literal early, so this name prints correctly only
        // if it reaches the statement as a parameter.
        AddDepartment(2, "D'ÁGUA");
        AddDepartment(3, "OFICINA");
        // The rows differ so that a count tells which filter acted: 3 has no department, 4 has no
        // location, 5 is the only inactive one, and 1 and 6 share LOJA but not the location.
        AddEmployee(1, "ANA LIMA", "ATIVO", 1, "CENTRO", "VENDEDORA", "ANINHA");
        AddEmployee(2, "BRUNO DIAS", "ATIVO", 2, "FILIAL", "MOTORISTA");
        AddEmployee(3, "CARLA SEM DEPARTAMENTO", "ATIVO", Null(), "CENTRO", "CAIXA");
        AddEmployee(4, "DANIEL SEM LOCAL", "ATIVO", 3, Null(), "MECÂNICO");
        AddEmployee(5, "EVA INATIVA", "INATIVO", 1, "CENTRO", "VENDEDORA");
        AddEmployee(6, "FABIO LIMA", "ATIVO", 1, "FILIAL", "GERENTE");
    }
    void TearDown() override
    {
        // The hook holds references to locals of Print, which are gone by now, so it must not stay
        // installed for a later test.
        SetPreviewHook(nullptr);
        EmployeesTest::TearDown();
    }

    // Runs "&Visualizar" after the moves and gives the printed text of the pages.
    QString Print(const std::function<void(TfilFuncionariosF&)>& moves)
    {
        QTemporaryDir dir;
        const QString pdf = dir.path() + "/funcionarios.pdf";
        bool previewed = false;
        // Must be installed before the click, which is what leads to the preview. The flag stays
        // false if the hook is not called, the printer has no report or the export fails.
        SetPreviewHook(
            [&](TQRPrinter& printer) { previewed = printer.Report() && printer.Report()->ExportToPDF(pdf); });
        TfilFuncionariosF f(nullptr, &db());
        f.UserName = "JOÃO";
        vcltest::ShowForm(&f);
        moves(f);
        f.btnVisualizar->Click();
        EXPECT_TRUE(previewed);
        // The final "-" sends the text to standard output, and -layout keeps the columns in place
        // so that the references compare line by line. The PDF is read before dir goes out of
        // scope and deletes it.
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(30000);
        // The time of the print is the only line that changes from run to run.
        QString text = QString::fromUtf8(p.readAllStandardOutput());
        static const QRegularExpression when("Data: \\d\\d/\\d\\d/\\d{4} Hora: \\d\\d:\\d\\d:\\d\\d");
        return text.replace(when, "Data: DD/MM/AAAA Hora: HH:MM:SS");
    }
    // The macro must expand to a string literal, since it is joined to "/" at compile time.
    static QString Golden(const char* name) { return QStringLiteral(MIRAV_EMPLOYEES_GOLDEN_DIR "/") + name; }
};

TEST_F(EmployeeList, DefaultsListEveryActiveEmployee)
{
    const QString text = Print([](TfilFuncionariosF& f) {
        // The names come in alphabetical order, not in the order of insertion (LOJA was added
        // first); the indexes used in the other tests rely on this.
        EXPECT_EQ(f.lbDepartamentosSel->Items().ToStringList(), (QStringList{"D'ÁGUA", "LOJA", "OFICINA"}));
        EXPECT_EQ(f.lbLocaisSel->Items().ToStringList(), (QStringList{"CENTRO", "FILIAL"}));
        EXPECT_EQ(f.lbDepartamentos->Items().Count(), 0);
        vcltest::SavePng(&f, "filtro-funcionarios");
    });
    // A mismatch does not stop the test, and the names below are checked even when the reference
    // has just been rewritten.
    EXPECT_TRUE(golden::Matches(Golden("funcionarios-todos.txt"), text));
    for (const char* name :
         {"ANA LIMA", "BRUNO DIAS", "CARLA SEM DEPARTAMENTO", "DANIEL SEM LOCAL", "FABIO LIMA", "Total Funcionários: 5",
          "Relatório Impresso por: João", "RELATÓRIO DE FUNCIONÁRIOS", "Mirav Rivurudi", "Página:1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name;
    // EVA belongs to LOJA and CENTRO, both selected, so only her status can keep her out.
    EXPECT_FALSE(text.contains("EVA"));
}

TEST_F(EmployeeList, RemovingEveryDepartmentListsEveryOne)
{
    const QString text = Print([](TfilFuncionariosF& f) {
        f.btnRetirarTodosDep->Click();
        EXPECT_EQ(f.lbDepartamentos->Items().ToStringList(), (QStringList{"D'ÁGUA", "LOJA", "OFICINA"}));
    });
    // An empty selection means no department filter, not an empty list: the same five are counted
    // as with all three selected.
    EXPECT_TRUE(text.contains("Total Funcionários: 5"));
}

TEST_F(EmployeeList, OneDepartmentKeepsThoseWithout)
{
    const QString text = Print([](TfilFuncionariosF& f) {
        f.btnRetirarTodosDep->Click();
        f.lbDepartamentos->SetItemIndex(1); // LOJA
        f.btnIncluirDep->Click();
        EXPECT_EQ(f.lbDepartamentosSel->Items().ToStringList(), QStringList{"LOJA"});
        // Moving with nothing highlighted does nothing.
        f.lbDepartamentos->SetItemIndex(-1);
        f.btnIncluirDep->Click();
        // D'ÁGUA and OFICINA remain; a third move would have left one.
        EXPECT_EQ(f.lbDepartamentos->Items().Count(), 2);
    });
    EXPECT_TRUE(golden::Matches(Golden("funcionarios-loja.txt"), text));
    // Two from LOJA plus CARLA, whose null department passes the filter, make 3.
    for (const char* name : {"ANA LIMA", "FABIO LIMA", "CARLA SEM DEPARTAMENTO", "Total Funcionários: 3"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name;
    EXPECT_FALSE(text.contains("BRUNO"));
    EXPECT_FALSE(text.contains("DANIEL"));
}

TEST_F(EmployeeList, QuotedDepartmentAndOneLocation)
{
    const QString text = Print([](TfilFuncionariosF& f) {
        f.btnRetirarTodosDep->Click();
        f.lbDepartamentos->SetItemIndex(0); // D'ÁGUA
        // Calls the handler directly with the list as sender, so the double click is tested as
        // another way to include the highlighted name.
        f.lbDepartamentos->OnDblClick(f.lbDepartamentos);
        f.lbLocaisSel->SetItemIndex(0); // CENTRO goes back
        f.btnRetirarLocal->Click();
        EXPECT_EQ(f.lbLocaisSel->Items().ToStringList(), QStringList{"FILIAL"});
    });
    EXPECT_TRUE(text.contains("BRUNO DIAS"));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Departamento: D'ÁGUA")));
    EXPECT_FALSE(text.contains("CARLA")); // no department, but a location not selected
    // BRUNO alone meets both filters. DANIEL's missing location would pass, but his department
    // OFICINA is not selected.
    EXPECT_TRUE(text.contains(QString::fromUtf8("Total Funcionários: 1")));
}

// The logo prints only when the company's picture file exists.
TEST_F(EmployeeList, LogoFromAnExistingFileOnly)
{
    QTemporaryDir dir;
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Stops here if the picture cannot be written, as the size check below would then fail for an
    // unrelated reason.
    ASSERT_TRUE(picture.save(dir.path() + "/logo.png"));
    TrelFuncionariosF report(&db());
    // The missing file is tried first, while no picture has been loaded, so an empty image shows
    // that this call added none.
    report.LoadLogo(dir.path() + "/nada.png");
    EXPECT_TRUE(report.QRImage1->Picture().isNull());
    report.LoadLogo(dir.path() + "/logo.png");
    EXPECT_EQ(report.QRImage1->Picture().size(), QSize(20, 10));
}

} // namespace
