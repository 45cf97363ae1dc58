// The LMC screen and its printed book: "Listar" on the grid, the book through the preview into a
// PDF read back with pdftotext, the sheets, the tank stocks, receipts, nozzle rows and the running
// value, and one page per day and fuel.

#include "core/controls/TFlatEditUnit.h"
#include "fiscal/books/fuel/cadLMCU.h"
#include "platform/report/QRPrinter.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "tests/fiscal_books/FuelFixture.h"
#include "tests/support/Golden.h"

#include <QProcess>
#include <QTemporaryDir>

#include <memory>

using namespace fueltest;

namespace {

// The counter day: the period from it runs to the month's end, three days.
const QDate kDay(2024, 3, 29);


class FuelPrint : public FuelTest {
protected:
    void SetUp() override
    {
        FuelTest::SetUp();
        Tank(1, QDate(2024, 3, 1), 5000);
        Tank(2, QDate(2024, 3, 1), 3000);
        Pump(1);
        Nozzle(1, 1, 1, kGasolina, 1000, kDay);
        SetPreviewHook([this](TQRPrinter& printer) {
            ++previews;
            ASSERT_TRUE(printer.Generate()) << Str(printer.ErrorText());
            pages = printer.Pages().Count();
            ASSERT_TRUE(printer.Pages().ExportToPDF(dir.path() + "/lmc.pdf"));
            if (!png.isEmpty()) printer.Pages().PageImage(1).save(png);
        });
    }
    void TearDown() override
    {
        SetPreviewHook(nullptr);
        form.reset();
        FuelTest::TearDown();
    }
    TcadLMCF& Screen()
    {
        form = std::make_unique<TcadLMCF>(nullptr, &Db());
        form->Today = [] { return QDate(2024, 3, 20); };
        vcltest::ShowForm(form.get());
        form->FormPaint();
        return *form;
    }
    void List(const QString& item, const QDate& first, const QDate& last)
    {
        TcadLMCF& f = *form;
        f.suiComboBox4->SetItemIndex(f.suiComboBox4->Items().IndexOf(item));
        // The end date always returns to the month's last day; the start date is typed.
        f.suiMaskEdit2->SetText(last.toString("dd/MM/yyyy"));
        EXPECT_EQ(f.suiMaskEdit2->Text(), QStringLiteral("31/03/2024"));
        f.suiMaskEdit1->SetText(first.toString("dd/MM/yyyy"));
        vcltest::Press(f.FlatButton1);
    }
    QString Book(const QString& sheet = QStringLiteral("1"))
    {
        form->FlatEdit2->SetText(sheet);
        vcltest::Press(form->FlatButton2);
        QProcess p;
        p.start("pdftotext", {"-layout", dir.path() + "/lmc.pdf", "-"});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The figures of the book's pages by sheet, whitespace folded.
    static QStringList Sheets(const QString& text)
    {
        QStringList out;
        for (QString page : text.split(QChar('\f'), Qt::SkipEmptyParts)) out << page.simplified();
        return out;
    }
    std::unique_ptr<TcadLMCF> form;
    QTemporaryDir dir;
    QString png;
    int previews = 0, pages = 0;
};

TEST_F(FuelPrint, ThreeDaysFromSheetOneAgainstItsReference)
{
    Sale(1, kDay.addDays(1), 20, 5);
    Sale(1, kDay.addDays(2), 30, 5);
    Purchase("5501", kDay.addDays(2), kGasolina, 1, 10000);
    TcadLMCF& f = Screen();
    EXPECT_EQ(Str(f.suiComboBox1->Text()), "MARÇO");
    EXPECT_EQ(Str(f.suiComboBox2->Items().ToStringList().join(",")), "2022,2023,2024,2025,2026");
    EXPECT_EQ(Str(f.suiMaskEdit2->Text()), "31/03/2024");
    List("BICO 1 - GASOLINA COMUM", kDay, kDay.addDays(2));
    ASSERT_EQ(f.qryLMC->RecordCount(), 3);
    vcltest::SavePng(&f, QStringLiteral("fuel-lmc-grid"));
    png = vcltest::OutputFolder() + "/fuel-lmc-page.png";
    const QString text = Book();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(pages, 5);
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_FUEL_GOLDEN_DIR) + "/tres-dias.txt", text));
    const QStringList sheets = Sheets(text);
    ASSERT_EQ(sheets.size(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(sheets[i].contains(QString("Folha: %1").arg(i + 1))) << i;
    EXPECT_TRUE(sheets[0].contains("Contém este livro 5(CINCO) folhas numeradas eletronicamente, do nº 1 ao nº 5"));
    EXPECT_TRUE(sheets[0].contains("servirá") && sheets[4].contains("serviu"));
    EXPECT_TRUE(sheets[4].contains("Termo de Encerramento"));
    EXPECT_TRUE(sheets[0].contains("Cuiabá, 20 de Março de 2024"));
    EXPECT_TRUE(sheets[0].contains("123.456.789-09"));
    EXPECT_TRUE(f.FlatButton2->Enabled());
    EXPECT_FALSE(f.Printing);
}

TEST_F(FuelPrint, TheFiguresOfTheDailyPages)
{
    for (int d = 1; d <= 2; ++d) Sale(1, kDay.addDays(d), 10 * d, 5);
    Nozzle(2, 1, 2, kGasolina, 0, kDay);
    for (int n = 3; n <= 9; ++n) Nozzle(n, 1, 2, kGasolina, 0, kDay);
    Purchase("7001", QDate(2024, 3, 1), kGasolina, 1, 999); // on the tank's opening day: never received
    for (const char* nf : {"8001", "8002", "8003", "8004"}) Purchase(nf, kDay.addDays(1), kGasolina, 2, 100);
    TcadLMCF& f = Screen();
    for (int n = 1; n <= 9; ++n) cadLMCRules::BuildLines(Db(), n, kDay, kDay.addDays(2));
    List("TODOS", kDay, kDay.addDays(2));
    ASSERT_EQ(f.qryLMC->RecordCount(), 27);
    const QStringList sheets = Sheets(Book("10"));
    ASSERT_EQ(sheets.size(), 5);
    EXPECT_TRUE(
        sheets[0].contains("Contém este livro 14(QUATORZE) folhas numeradas eletronicamente, do nº 10 ao nº 14"))
        << Str(sheets[0]);
    EXPECT_TRUE(sheets[4].contains("Folha: 14"));
    const cadLMCRules::TPage p1 = cadLMCRules::ComputePage(Db(), {kDay.addDays(1), kGasolina, "GASOLINA COMUM"});
    const cadLMCRules::TPage p2 = cadLMCRules::ComputePage(Db(), {kDay.addDays(2), kGasolina, "GASOLINA COMUM"});
    EXPECT_EQ(p1.Opening[0], 5000 * 10000LL) << "the purchase on the opening day is not received";
    EXPECT_EQ(p1.Closing, p2.Opening) << "a page's closing stock is the next day's opening";
    EXPECT_EQ(p1.Receipts.size(), 3u);
    EXPECT_EQ(p1.Received(), 300);
    EXPECT_EQ(p1.Rows.size(), 8u) << "nine nozzle lines print eight";
    EXPECT_EQ(p1.Sold(), 10);
    // 10.2 on the third page is the sum of 10.1 of the three: 0 + 50 + 100.
    EXPECT_TRUE(sheets[3].contains("Valor das Vendas do dia 100,00")) << Str(sheets[3]);
    EXPECT_TRUE(sheets[3].contains("Valor Acumulado do mês 150,00")) << Str(sheets[3]);
    EXPECT_TRUE(sheets[2].contains("8003") && !sheets[2].contains("8004")) << Str(sheets[2]);
}

TEST_F(FuelPrint, NoLinesPrintTheTwoTermsAndTwoFuelsGiveAPageEach)
{
    Screen();
    List("TODOS", kDay, kDay.addDays(2));
    QStringList sheets = Sheets(Book("3"));
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_TRUE(sheets[0].contains("Folha: 3") && sheets[1].contains("Folha: 4"));
    // Two fuels on the same days: one page per day and fuel (mended), in day then product order.
    Nozzle(2, 1, 2, kDiesel, 500, kDay);
    cadLMCRules::BuildLines(Db(), 1, kDay, kDay.addDays(1));
    cadLMCRules::BuildLines(Db(), 2, kDay, kDay.addDays(1));
    List("TODOS", kDay, kDay.addDays(2));
    sheets = Sheets(Book());
    ASSERT_EQ(sheets.size(), 6);
    EXPECT_TRUE(sheets[1].contains("GASOLINA COMUM") && sheets[1].contains("29/03/2024"));
    EXPECT_TRUE(sheets[2].contains("OLEO DIESEL S10") && sheets[2].contains("29/03/2024"));
    EXPECT_TRUE(sheets[3].contains("GASOLINA COMUM") && sheets[3].contains("30/03/2024"));
    EXPECT_TRUE(sheets[4].contains("OLEO DIESEL S10"));
}

TEST_F(FuelPrint, BadDatesStopListarAndGridEditsAreWritten)
{
    Sale(1, kDay.addDays(1), 500, 5);
    TcadLMCF& f = Screen();
    f.suiComboBox4->SetItemIndex(1);
    f.suiMaskEdit1->SetText("32/03/2024");
    vcltest::ExpectDialog("Data inicial inválida!");
    vcltest::Press(f.FlatButton1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_LMC").toInt(), 0);
    List("BICO 1 - GASOLINA COMUM", kDay, kDay.addDays(2));
    ASSERT_TRUE(f.qryLMC->Locate("LMC_DIA", kDay.addDays(1)));
    f.qryLMC->Edit();
    f.qryLMC->FieldByName("LMC_AFERICOES")->SetAsFloat(10);
    vcltest::ProcessEvents();
    EXPECT_EQ(Value("SELECT LMC_TOTAL_LITROS FROM CAD_LMC WHERE LMC_DIA = ?", {kDay.addDays(1)}).toDouble(), 490);
    EXPECT_EQ(Str(f.qryLMC->FieldByName("LMC_DIA")->AsString()), Str(kDay.addDays(1).toString("dd/MM/yyyy")));
    f.qryLMC->Edit();
    f.qryLMC->FieldByName("LMC_FECHAMENTO")->SetAsInteger(1600);
    vcltest::ProcessEvents();
    EXPECT_EQ(Value("SELECT LMC_ABERTURA FROM CAD_LMC WHERE LMC_DIA = ?", {kDay.addDays(2)}).toInt(), 1600);
}

// The start day typed from the keyboard survives the focus walking on over the end day and the
// choosers to "Listar" (it was reset to the month's first day as the end day was left), and Tab
// leaves the listed grid (it only walked the cells).
TEST_F(FuelPrint, TheTypedStartDaySurvivesTabbingAndTabLeavesTheGrid)
{
    TcadLMCF& f = Screen();
    f.suiComboBox4->SetItemIndex(1);
    f.suiMaskEdit1->SetFocus();
    vcltest::Type(f.suiMaskEdit1, "290324");
    for (QWidget* w : std::initializer_list<QWidget*>{f.suiMaskEdit2, f.suiComboBox1, f.suiComboBox2, f.FlatButton1}) {
        w->setFocus();
        vcltest::ProcessEvents();
    }
    EXPECT_EQ(Str(f.suiMaskEdit1->Text()), "29/03/24");
    EXPECT_EQ(Str(f.suiMaskEdit2->Text()), "31/03/24");
    vcltest::Press(f.FlatButton1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_LMC").toInt(), 3);
    EXPECT_EQ(Value("SELECT LMC_FECHAMENTO FROM CAD_LMC WHERE LMC_DIA = ?", {kDay}).toInt(), 1000);
    // "Listar" ends in the grid, and Tab leads on from it towards "Visualizar LMC".
    ASSERT_TRUE(f.suiDBGrid2->hasFocus());
    vcltest::PressKey(f.suiDBGrid2, VK_TAB);
    vcltest::ProcessEvents();
    EXPECT_FALSE(f.suiDBGrid2->hasFocus());
}

} // namespace
