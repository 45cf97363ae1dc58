// The advances' printed list and signed receipt, as text of the PDF of their preview.

#include "EmployeesFixture.h"
#include "consoles/employees/relValesU.h"
#include "consoles/employees/relValesUnicoU.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRpt.h"
#include "tests/support/Golden.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Prints the reports of advances through the real preview and compares the text of their PDF with
// golden files. SetUp writes one employee with three advances, and each test opens a report on
// those rows inside the callable it hands to Printed. Printed sets a preview hook, runs the
// callable, lets the hook export the pages to a PDF and turns that into text with pdftotext. The
// hook has to be set before the callable runs, and TearDown takes it away again.
class AdvancePrints : public EmployeesTest {
protected:
    void SetUp() override
    {
        EmployeesTest::SetUp();
        Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, CPF) VALUES (7, 'ANA SOUZA', '12345678909')");
        auto add = [&](int seq, const char* when, double value, const char* motivo) {
            Exec("INSERT INTO VALES (SEQ_VALES, COD_FUNCIONARIO, DT_VALE, DT_CAIXA, VALOR, MOTIVO) VALUES (?, 7, ?, ?, "
                 "?, ?)",
                 {seq, when, when, value, motivo});
        };
        add(1, "2025-03-05 10:15:00", 1234.56, "ADIANTAMENTO");
        add(2, "2025-03-20 18:00:00", 100, "COMBUSTÍVEL");
        // Falls at 08:00 on 02/04/2025, the last day of the period filter and outside March, so
        // the two filters meet it differently.
        add(3, "2025-04-02 08:00:00", 50, "LANCHE");
    }
    void TearDown() override
    {
        // The hook refers to locals of Printed that are gone by now; left set, a later preview
        // would write through dead references.
        SetPreviewHook(nullptr);
        EmployeesTest::TearDown();
    }
    // The pages' text of what `show` previews; the print time masked.
    QString Printed(const std::function<void()>& show)
    {
        // Removed when Printed returns, so the PDF has to be read before that.
        QTemporaryDir dir;
        const QString pdf = dir.path() + "/vales.pdf";
        bool previewed = false;
        SetPreviewHook(
            [&](TQRPrinter& printer) { previewed = printer.Report() && printer.Report()->ExportToPDF(pdf); });
        show();
        EXPECT_TRUE(previewed);
        QProcess p;
        // "-layout" keeps the columns in place and "-" sends the text to standard output.
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(30000);
        QString text = QString::fromUtf8(p.readAllStandardOutput());
        // The print time, and the blanks before it that its digits' widths move, are masked.
        static const QRegularExpression when(" *Data: \\d\\d/\\d\\d/\\d{4} Hora: \\d\\d:\\d\\d:\\d\\d");
        static const QRegularExpression page(" *Página:");
        return text.replace(when, "  Data: DD/MM/AAAA Hora: HH:MM:SS").replace(page, "  Página:");
    }
    static QString Golden(const char* name) { return QStringLiteral(MIRAV_EMPLOYEES_GOLDEN_DIR "/") + name; }
};

TEST_F(AdvancePrints, TheListAfterAMonthAndAPeriodFilter)
{
    for (const auto& [filter, golden] :
         {std::pair{ValesRules::MonthFilter(7, 3, "2025"), "vales-marco.txt"},
          std::pair{ValesRules::PeriodFilter(7, "01/03/2025", "02/04/2025", ""), "vales-periodo.txt"}}) {
        // The filter is copied under a new name because C++17 does not let a lambda capture a
        // structured binding.
        const QString text = Printed([&, f = filter] {
            TrelValesF report(&db());
            report.Funcionario = "ANA SOUZA";
            report.Periodo = f.Periodo;
            report.UserName = "JOÃO";
            report.OpenRows(f);
            report.ShowPreview();
        });
        EXPECT_TRUE(golden::Matches(Golden(golden), text));
    }
}

TEST_F(AdvancePrints, TheSignedReceipt)
{
    const QString text = Printed([&] {
        TrelValesUnicoF report(&db());
        report.UserName = "JOÃO";
        report.OpenVale(1);
        report.ShowPreview();
    });
    EXPECT_TRUE(golden::Matches(Golden("vale-recibo.txt"), text));
    // Stored as eleven bare digits, so the punctuation comes from the report.
    EXPECT_TRUE(text.contains("123.456.789-09")) << text.toStdString();
    EXPECT_TRUE(text.contains("1.234,56")) << text.toStdString();
}

} // namespace
