// The access report rendered to PDF and read back with pdftotext, and its filter.

#include "AccessFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "leisure/access/filAcessosU.h"
#include "leisure/access/relAcessosU.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/support/Golden.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs pdftotext with "-" as the output file, so the text comes back on standard output. -layout
// keeps the columns of a row on one line, which the golden file relies on. If the tool does not
// start, the result is an empty string and the contains checks of the tests fail.
QString PdfText(const QString& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class AccessReportTest : public AccessTest {
protected:
    // Group 1 holds 10 and 20, group 2 holds 42 and 5, and 90 has none. June therefore has six
    // passages: three in group 1, two in group 2 and one without a group. The totals expected in
    // the tests below come from these rows, so a passage added here changes them.
    void SetUp() override
    {
        AccessTest::SetUp();
        st.Exec("INSERT INTO CAD_GRUPOCLI (GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO) VALUES (1, 'SOCIOS')");
        st.Exec("INSERT INTO CAD_GRUPOCLI (GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO) VALUES (2, 'FUNCIONARIOS')");
        st.Exec("UPDATE CLIENTES SET GRUPOCLI_CODIGO = 1 WHERE COD_CLIENTE IN (10, 20)");
        st.Exec("UPDATE CLIENTES SET GRUPOCLI_CODIGO = 2 WHERE COD_CLIENTE = 42");
        // The customer has to exist before the two updates below can give him a group and make him
        // the company's consumer.
        Customer(5, "CONSUMIDOR PADRAO");
        st.Exec("UPDATE CLIENTES SET GRUPOCLI_CODIGO = 2 WHERE COD_CLIENTE = 5");
        st.Exec("UPDATE EMPRESA SET EMPRESA_COD_CONSUMIDOR = 5");
        Pass(10, "2025-06-01 09:00:00");
        // This passage and the next two sit on the edges of 15 June: its first second, its last
        // second and the first second of the 16th. They show whether a one-day filter takes the
        // whole day and nothing more.
        Pass(20, "2025-06-15 00:00:00");
        Pass(10, "2025-06-15 23:59:59");
        Pass(42, "2025-06-16 00:00:00");
        Pass(90, "2025-06-20 10:30:00"); // no group
        Pass(10, "2025-07-01 08:00:00"); // after the month
        // The restaurant logs only the consumer, the moment and the meal.
        st.Exec("INSERT INTO CAD_ACESSOCLUB (COD_CLIENTE, ACESSOCLUB_DATA, ACESSOCLUB_TIPO) VALUES "
                "(5, '2025-06-10 12:15:00', 'LIVRE')");
    }
    // The text of at is copied during the call, so a pointer into a temporary string is enough, as
    // in the loop that fills the second page.
    void Pass(int person, const char* at)
    {
        st.Exec("INSERT INTO CAD_ACESSOCLUB (COD_CLIENTE, ACESSOCLUB_DATA, ACESSOCLUB_TIPO, ACESSOCLUB_FORMA, "
                "USUARIO_CODIGO) VALUES (?, ?, 'ENTRADA', 'ASSOCIADO', 60)",
                {person, QString::fromLatin1(at)});
    }
    // Filter, print date and user are set before the query's before-open handler and the
    // preparation run. Each call overwrites the same acessos.pdf and reads it back at once, so
    // several renders in one test do not mix.
    QString Render(const TAccessReportFilter& f, int* pages = nullptr)
    {
        TrelAcessosF report(st.db->Database());
        report.Filter = f;
        // A fixed print date keeps the text equal to the golden file on whatever day the test
        // runs.
        report.PrintedAt = Day();
        report.UserName = "PORTARIA";
        report.qryRelatorioBeforeOpen();
        EXPECT_TRUE(report.PrepareWithPageCount()) << report.ErrorText().toStdString();
        // The count is read after the preparation, which also lets page 1 print the total, as in
        // "Página:1/2".
        if (pages) *pages = report.QuickRep1->PageCount();
        const QString pdf = dir.filePath("acessos.pdf");
        EXPECT_TRUE(report.QuickRep1->Pages().ExportToPDF(pdf));
        return PdfText(pdf);
    }
    // The common starting filter, with both dates inclusive. Grouping is on unless a case turns it
    // off.
    static TAccessReportFilter June()
    {
        TAccessReportFilter f;
        f.First = rtl::EncodeDate(2025, 6, 1);
        f.Last = rtl::EncodeDate(2025, 6, 30);
        return f;
    }
    QTemporaryDir dir;
};

TEST_F(AccessReportTest, GroupedByCustomerGroupWithTotals)
{
    const QString text = Render(June());
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_LEISURE_GOLDEN_DIR) + "/acessos-por-grupo.txt", text));
    EXPECT_TRUE(text.contains(QStringLiteral("RELATÓRIO DE ACESSOS DO DIA 01/06/25 À 30/06/25")));
    // 3 of group 1, 2 of group 2 and 1 of customer 90, who is counted although he has no group.
    EXPECT_TRUE(text.contains("Total Geral: 6")) << "July stays out, the restaurant's passage is in";
    EXPECT_TRUE(text.contains("CONSUMIDOR PADRAO"));
    // Group 1: customer 10 passed twice in June and customer 20 once.
    EXPECT_TRUE(text.contains("Total Grupo: 3"));
    EXPECT_TRUE(text.contains(QStringLiteral("Página:1/1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Relatório Impresso por: Portaria")));
}

TEST_F(AccessReportTest, FiltersTitlesAndPages)
{
    // change edits a fresh June filter, so a case names only what differs from it. total is
    // compared with the rendered text and includes its label.
    struct Case {
        const char* name;
        std::function<void(TAccessReportFilter&)> change;
        QString title;
        QStringList present, absent;
        const char* total;
    };
    const Case cases[] = {
        {"any period, one member, no group",
         [](TAccessReportFilter& f) {
             // The June dates stay in the filter but no longer count: customer 10's passage of 1
             // July joins his two of June, which makes 3.
             f.AnyPeriod = true;
             f.Member = 10;
             f.MemberName = "ANA HOLDER";
         },
         QStringLiteral("RELATÓRIO DE ACESSOS GERAL DE ANA HOLDER"),
         {"01/07/2025 08:00:00"},
         {"BRUNO", "NINGUEM"},
         "Total Geral: 3"},
        {"equal dates: the whole day",
         [](TAccessReportFilter& f) {
             f.First = f.Last = rtl::EncodeDate(2025, 6, 15);
             f.ByGroup = false;
         },
         QStringLiteral("RELATÓRIO DE ACESSOS DO DIA 15/06/25 À 15/06/25"),
         {"15/06/2025 00:00:00", "15/06/2025 23:59:59"},
         {"16/06/2025", "Total Grupo"},
         "Total Geral: 2"},
        {"one group",
         [](TAccessReportFilter& f) { f.Group = 2; },
         QStringLiteral("RELATÓRIO DE ACESSOS DO DIA 01/06/25 À 30/06/25"),
         {"FERNANDA", "CONSUMIDOR PADRAO"},
         {"ANA HOLDER"},
         "Total Geral: 2"},
        {"a member over dates",
         [](TAccessReportFilter& f) {
             // Customer 90 has no group, yet he must still appear in the grouped report.
             f.Member = 90;
             f.MemberName = "NINGUEM";
         },
         QStringLiteral("RELATÓRIO DE ACESSOS DE NINGUEM DO DIA 01/06/25 À 30/06/25"),
         {"20/06/2025 10:30:00"},
         {"ANA HOLDER"},
         "Total Geral: 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TAccessReportFilter f = June();
        c.change(f);
        // The title is checked alone first, then in the PDF, so a failure tells a wrong title from
        // a wrong rendering.
        EXPECT_EQ(TrelAcessosF::Title(f), c.title);
        const QString text = Render(f);
        EXPECT_TRUE(text.contains(c.title));
        for (const QString& p : c.present) EXPECT_TRUE(text.contains(p)) << p.toStdString();
        for (const QString& a : c.absent) EXPECT_FALSE(text.contains(a)) << a.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.total)));
    }

    // Enough passages for a second page: the header counts the pages.
    for (int i = 0; i < 60; ++i)
        Pass(20, QStringLiteral("2025-06-03 %1:%2:00")
                     .arg(8 + i / 60, 2, 10, QLatin1Char('0'))
                     .arg(i % 60, 2, 10, QLatin1Char('0'))
                     .toLatin1()
                     .constData());
    // The 60 passages run from 08:00 to 08:59 on 3 June and make 66 rows with the six of the
    // fixture. They come after the cases because they would change the June totals.
    int pages = 0;
    const QString text = Render(June(), &pages);
    ASSERT_EQ(pages, 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Página:1/2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Página:2/2")));
}

TEST_F(AccessReportTest, FilterChecksTheDatesAndPreviews)
{
    TfilAcessosF filter(nullptr, st.db->Database());
    // The clock is replaced before the form is shown, as the dates it proposes are the first and
    // last day of the clock's month.
    filter.Clock = [] { return Day(); };
    vcltest::ShowForm(&filter);
    EXPECT_EQ(filter.suiMaskEdit5->Text(), "01/06/25");
    EXPECT_EQ(filter.suiMaskEdit6->Text(), "30/06/25");
    EXPECT_EQ(filter.suiComboBox10->Items().Count(), 3);
    EXPECT_EQ(filter.suiComboBox10->Text(), "TODOS");
    EXPECT_EQ(filter.GroupCodes, (QList<int>{-1, 2, 1})) << "descriptions in order";
    vcltest::SavePng(&filter, "acessos_filtro");

    // Changing a date clears "any period".
    filter.suiCheckBox1->SetChecked(true);
    filter.suiMaskEdit6->SetText("29/06/25");
    EXPECT_FALSE(filter.suiCheckBox1->Checked());

    struct Case {
        const char* first;
        const char* last;
        const char* message;
    };
    for (const Case& c :
         {Case{"32/06/25", "30/06/25", "Data inicial inválida!"}, Case{"01/06/25", "  /  /  ", "Data final inválida!"},
          Case{"10/06/25", "09/06/25", "A data final deve ser maior que a inicial!"}}) {
        filter.suiMaskEdit5->SetText(QString::fromLatin1(c.first));
        filter.suiMaskEdit6->SetText(QString::fromLatin1(c.last));
        // Ticked after the dates are typed, since typing a date clears the box.
        filter.suiCheckBox1->SetChecked(true); // the dates are checked all the same
        // The expectation is set before the press because the dialog opens during it. Verify then
        // closes each case, so a missing message is reported for the right one.
        vcltest::ExpectDialog(QString::fromUtf8(c.message));
        vcltest::Press(filter.FlatButton2);
        vcltest::Verify();
    }

    // A member from the lookup; Delete takes him away again.
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& lookup) {
        lookup.CustomerCode = 10;
        lookup.CustomerName = "ANA HOLDER";
    });
    vcltest::Type(filter.FlatEdit9, "a");
    EXPECT_EQ(filter.Member, 10);
    EXPECT_EQ(filter.FlatEdit9->Text(), "ANA HOLDER");
    // -1 is the filter's value for no member, and the name is emptied with it.
    vcltest::PressKey(filter.FlatEdit9, VK_DELETE);
    EXPECT_EQ(filter.Member, -1);
    EXPECT_EQ(filter.FlatEdit9->Text(), "");

    // The loop left 10/06 and 09/06 in the fields. Typing valid dates also clears "any period",
    // otherwise the July passage would make the total 7.
    filter.suiMaskEdit5->SetText("01/06/25");
    filter.suiMaskEdit6->SetText("30/06/25");
    QString previewed;
    // The hook takes the place of the preview window and keeps the text of the first page, which
    // has room for all six rows and the total.
    SetPreviewHook([&](TQRPrinter& printer) {
        if (printer.Generate() && printer.PageCount() > 0) previewed = printer.Pages().pages.front().Text();
    });
    vcltest::Press(filter.FlatButton2);
    // The hook refers to the local variable previewed, so it is removed before that goes out of
    // scope.
    SetPreviewHook(nullptr);
    EXPECT_TRUE(previewed.contains("Total Geral: 6"));
    EXPECT_TRUE(filter.FlatButton2->isEnabled());
}

} // namespace
