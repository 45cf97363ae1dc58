// The printer object of a previewed report, the preview hook and the engine's own report file.

#include "TwelvePages.h"
#include "platform/print/Printers.h"
#include "platform/report/QRPrinter.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// pdftotext ends each page with a form feed, so the tests below count pages by counting that
// character. A timeout gives an empty text, which counts as no pages.
QString PdfToText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One page with an item of every kind the engine draws.
struct TEveryKind {
    TQuickRep rep;
    TEveryKind()
    {
        // All bounds below are in this unit, so the band of 120 has room for the items placed on
        // it.
        rep.Units = upMM;
        rep.ReportTitle = QStringLiteral("Todos os itens");
        auto* band = rep.AddBand(rbTitle);
        band->Height = 120;
        band->Frame.SetAll(true);
        band->Color = QColor(240, 240, 200);
        auto* turned = band->Add<TQRLabel>("vertical", "CANHOTO");
        // A narrow, tall box for text turned by 90 degrees, so a lost angle changes the picture.
        turned->SetBounds(0, 0, 8, 60);
        turned->Angle = 90;
        auto* boxed = band->Add<TQRLabel>("caixa", "NATUREZA DA OPERAÇÃO");
        boxed->SetBounds(20, 0, 80, 8);
        boxed->Frame.SetAll(true);
        boxed->Frame.Style = Qt::DashLine;
        boxed->Transparent = false;
        boxed->Color = Qt::yellow;
        boxed->Alignment = taCenter;
        boxed->Font.Bold = true;
        auto* memo = band->Add<TQRMemo>("memo");
        memo->Lines << "primeira linha de um texto longo que quebra"
                    << "segunda";
        // The first line is too long for a width of 40. With wrapping and stretching on, the memo
        // may outgrow the height of 8 set here.
        memo->WordWrap = true;
        memo->AutoStretch = true;
        memo->SetBounds(20, 70, 40, 8);
        auto* circle = band->Add<TQRShape>("circulo");
        circle->Shape = qrsCircle;
        circle->BrushStyle = Qt::SolidPattern;
        circle->BrushColor = Qt::blue;
        circle->PenWidth = 0.5;
        circle->SetBounds(110, 0, 20, 20);
        auto* code = band->Add<TQRBarcode>("qr");
        code->Kind = TBarcodeKind::QRCode;
        code->Text = "https://mirav.test/nfce?p=123";
        code->SetBounds(140, 0, 30, 30);
        // Made in memory, so the test needs no picture file. Stretching 40 x 20 pixels to a 50 x
        // 30 box changes the proportions, which the saved page has to keep.
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        auto* image = band->Add<TQRImage>("logo");
        image->SetPicture(logo);
        image->Stretch = true;
        image->SetBounds(120, 40, 50, 30);
        auto* rich = band->Add<TQRRichText>("rich");
        rich->Html = "<b>INFORMAÇÕES</b> COMPLEMENTARES";
        rich->SetBounds(20, 40, 80, 10);
    }
};

} // namespace

TEST(ReportFile, PagesReadBackAsTheyWereDrawn)
{
    QTemporaryDir dir;
    // The first pass covers the item kinds, the second a file of several pages.
    for (const bool everyKind : {true, false}) {
        SCOPED_TRACE(everyKind ? "every kind of item" : "twelve pages");
        TEveryKind kinds;
        TTwelvePages twelve;
        // Both sides are lvalues of the same type, so this binds to the chosen report itself and
        // makes no copy.
        TQuickRep& rep = everyKind ? kinds.rep : twelve.rep;
        ASSERT_TRUE(rep.Prepare()) << rep.ErrorText().toStdString();
        const QString path = dir.filePath(everyKind ? "itens.QRP" : "doze.qrp");
        QString error;
        ASSERT_TRUE(rep.Pages().SaveToFile(path, &error)) << error.toStdString();

        TQRPages back;
        ASSERT_TRUE(back.LoadFromFile(path, &error)) << error.toStdString();
        // Stops the test on a wrong count, because the loop below uses the same index on both page
        // lists.
        ASSERT_EQ(back.Count(), rep.PageCount());
        EXPECT_EQ(back.title, rep.ReportTitle);
        EXPECT_EQ(back.units, rep.Units);
        for (int i = 0; i < back.Count(); ++i) {
            EXPECT_EQ(back.pages[size_t(i)].sizeMM, rep.Pages().pages[size_t(i)].sizeMM);
            EXPECT_EQ(back.pages[size_t(i)].Text(), rep.Pages().pages[size_t(i)].Text());
            // Drawn the same, pixel for pixel: frames, colours, picture, shapes and symbol included.
            EXPECT_EQ(back.PageImage(i, 72), rep.Pages().PageImage(i, 72)) << "page " << i + 1;
        }
    }
}

// Each case spoils a good file in one way, or replaces it. Loading must fail with the same message
// and leave the page object empty.
TEST(ReportFile, DamagedOrForeignFilesAreRefused)
{
    QTemporaryDir dir;
    TTwelvePages report;
    ASSERT_TRUE(report.rep.Prepare());
    const QString good = dir.filePath("bom.QRP");
    ASSERT_TRUE(report.rep.Pages().SaveToFile(good));
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();

    QByteArray hugeCount = bytes;
    // The page count follows the magic, the version, the title and the units.
    const int countAt = 8 + 4 + 4 + int(report.rep.ReportTitle.size()) * 2 + 4;
    // Close to the top of 32 bits: about four billion pages unsigned, or -16 if read as signed.
    // The loader has to refuse both readings.
    hugeCount.replace(countAt, 4, QByteArray("\xff\xff\xff\xf0", 4));
    QByteArray badKind = bytes;
    // The first item's kind, after the count, the first page's size and its item count.
    badKind.replace(countAt + 4 + 16 + 4, 4, QByteArray("\x00\x00\x00\x63", 4));

    // The cut at 14 bytes falls inside the title length, after magic and version. The missing last
    // byte and the added xyz show that a file must end exactly where its last item does. Replacing
    // works on copies, so the good bytes stay whole for the next case.
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"empty", QByteArray()},
        {"foreign", QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj")},
        {"other version", QByteArray(bytes).replace(8, 4, QByteArray("\x00\x00\x00\x02", 4))},
        {"cut in the header", bytes.left(14)},
        {"cut in a page", bytes.left(bytes.size() / 2)},
        {"last byte missing", bytes.left(bytes.size() - 1)},
        {"trailing bytes", bytes + QByteArray("xyz")},
        {"absurd page count", hugeCount},
        {"unknown item kind", badKind},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("ruim.QRP"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.content);
        // Closing writes out the buffered bytes; without it the loader could see a shorter file
        // than the case describes.
        out.close();
        TQRPages pages;
        // A value set beforehand proves that a failed load clears the object and does not just
        // leave it alone.
        pages.title = "antes";
        QString error;
        EXPECT_FALSE(pages.LoadFromFile(path, &error));
        EXPECT_TRUE(error.contains("não é um relatório ou está danificado")) << error.toStdString();
        EXPECT_EQ(pages.Count(), 0);
        EXPECT_TRUE(pages.title.isEmpty());
    }
    TQRPages pages;
    QString error;
    EXPECT_FALSE(pages.LoadFromFile(dir.filePath("nao-existe.QRP"), &error));
    EXPECT_TRUE(error.contains("Não foi possível abrir")) << error.toStdString();
}

TEST(ReportPreview, HookGetsThePrinterObjectOfTheReport)
{
    TTwelvePages report;
    // The hook is shared by the whole process, so it is cleared first to get the error for a
    // preview without a window.
    SetPreviewHook(nullptr);
    EXPECT_FALSE(report.rep.Preview());
    EXPECT_EQ(report.rep.ErrorText(), "Nenhuma janela de visualização de relatórios foi instalada.");

    int previews = 0;
    QList<int> progress, newPages;
    bool generated = false;
    // The hook runs before the report is prepared, and sets its handlers before it calls Generate,
    // as they would miss the events otherwise. An ASSERT that fails in here leaves only the
    // lambda, so the checks after Preview still run.
    SetPreviewHook([&](TQRPrinter& printer) {
        ++previews;
        EXPECT_EQ(printer.Report(), &report.rep);
        EXPECT_EQ(printer.Title(), "Produtos por página");
        EXPECT_FALSE(printer.Generated());
        printer.OnProgress = [&](int p) { progress << p; };
        printer.OnPageAvailable = [&](int n) { newPages << n; };
        // Both flags are read at the moment of the event: by then the report must count as done
        // and no longer as running.
        printer.OnGenerated = [&] { generated = printer.Generated() && !printer.Generating(); };
        ASSERT_TRUE(printer.Generate());
        EXPECT_EQ(printer.PageCount(), TTwelvePages::Pages);
    });
    EXPECT_TRUE(report.rep.Preview());
    // The lambda refers to local variables, so it must not stay installed after the test returns.
    SetPreviewHook(nullptr);
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(generated);
    // Rows done rise to 100; pages come one by one as they start.
    ASSERT_FALSE(progress.isEmpty());
    // Sorted allows repeats, so the same percentage may be told more than once.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.last(), 100);
    // Only the first twelve notices are compared; later ones are left open.
    EXPECT_EQ(newPages.mid(0, TTwelvePages::Pages), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // The report's own handlers are its own again once the printer object has prepared it.
    EXPECT_FALSE(report.rep.OnProgress);
    EXPECT_FALSE(report.rep.OnNewPage);
}

TEST(ReportPreview, PrintsTheChosenPagesPreparedAgain)
{
    QTemporaryDir home;
    qputenv("MIRAV_HOME", home.path().toUtf8());
    TPrinter& p = Printer();
    ASSERT_TRUE(p.SetPrinterByName(TPrinter::VirtualPrinterName));

    TTwelvePages report;
    TQRPrinter printer(&report.rep);
    ASSERT_TRUE(printer.Generate());
    // The count of preparations so far, to show below that Print starts a new one and does not
    // reuse the generated pages.
    const int passes = report.passes;
    printer.FirstPage = 3;
    printer.LastPage = 4;
    ASSERT_TRUE(printer.Print()) << printer.ErrorText().toStdString();
    EXPECT_GT(report.passes, passes) << "printing prepares the report again";
    const QString text = PdfToText(p.LastJobFile());
    EXPECT_EQ(text.count(u'\f'), 2) << "two pages";
    // Pages 3 and 4 hold products 0101 to 0200, 50 on each. The next check uses the neighbours
    // 0100 and 0201 to catch a range that is off by one at either end.
    EXPECT_TRUE(text.contains("Produto 0101") && text.contains("Produto 0200"));
    EXPECT_FALSE(text.contains("Produto 0100") || text.contains("Produto 0201"));

    // Pages outside the report print what there is; none at all is an error, not an empty job.
    printer.FirstPage = 12;
    printer.LastPage = 40;
    ASSERT_TRUE(printer.Print());
    // Of pages 12 to 40 only page 12 exists, so the job has one page.
    EXPECT_EQ(PdfToText(p.LastJobFile()).count(u'\f'), 1);
    printer.FirstPage = 5;
    printer.LastPage = 4;
    EXPECT_FALSE(printer.Print());
    EXPECT_FALSE(printer.ErrorText().isEmpty());

    // Pages read back from a file print as they are.
    TQRPrinter fromFile(report.rep.Pages());
    EXPECT_TRUE(fromFile.Generated());
    ASSERT_TRUE(fromFile.Print());
    EXPECT_EQ(PdfToText(p.LastJobFile()).count(u'\f'), TTwelvePages::Pages);
}

TEST(ReportPrintSetup, AChainWithItsDialogAsksTheSetupOnceAndPrintsWhatItChose)
{
    QTemporaryDir home;
    qputenv("MIRAV_HOME", home.path().toUtf8());
    TPrinter& p = Printer();
    ASSERT_TRUE(p.SetPrinterByName(TPrinter::VirtualPrinterName));
    TTwelvePages a, b;
    TQRCompositeReport chain;
    chain.Reports = {&a.rep, &b.rep};
    chain.ShowPrintDialog = true;
    int asked = 0;
    bool answer = true;
    // The hook sees the pages of both reports together, 24 in all. Range 12 to 13 takes the last
    // page of the first and the first page of the second, so numbering must run through the chain.
    // The answer is captured by reference, so the second Print below gets the changed value.
    SetPrintSetupHook([&](TQRPrinter& printer) {
        ++asked;
        EXPECT_EQ(printer.PageCount(), 2 * TTwelvePages::Pages);
        printer.FirstPage = 12;
        printer.LastPage = 13;
        return answer;
    });
    ASSERT_TRUE(chain.Print()) << chain.ErrorText().toStdString();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(chain.PrintCancelled());
    const QString job = p.LastJobFile();
    EXPECT_EQ(PdfToText(job).count(u'\f'), 2);
    answer = false;
    // Cancelling is no error: Print still answers true, and only PrintCancelled tells the two
    // outcomes apart. A caller that needs to know whether paper came out has to ask it.
    EXPECT_TRUE(chain.Print());
    EXPECT_TRUE(chain.PrintCancelled());
    EXPECT_EQ(p.LastJobFile(), job) << "nothing printed";
    // A report that cannot be prepared fails before the setup is asked.
    TQuickRep broken;
    broken.ShowPrintDialog = true;
    // The open bracket makes an expression that cannot be parsed.
    broken.AddBand(rbDetail)->Add<TQRExpr>("x", "SUM(");
    EXPECT_FALSE(broken.Print());
    EXPECT_FALSE(broken.ErrorText().isEmpty());
    // One call for each Print of the chain and none for the broken report.
    EXPECT_EQ(asked, 2);
    // Removed for the same reason as the preview hook: it refers to locals of this test.
    SetPrintSetupHook(nullptr);
}

TEST(ReportPreview, SaveGoesByTheExtension)
{
    QTemporaryDir dir;
    TTwelvePages report;
    TQRPrinter printer(&report.rep);
    ASSERT_TRUE(printer.Generate());
    ASSERT_TRUE(printer.Save(dir.filePath("relatorio.pdf"))) << printer.ErrorText().toStdString();
    // With 50 products to a page, 0555 stands on page 12, so the PDF reaches the end of the
    // report.
    EXPECT_TRUE(PdfToText(dir.filePath("relatorio.pdf")).contains("Produto 0555"));
    // An upper-case extension and none at all both give the engine's own format. Loading under the
    // same name also shows that no extension is added.
    for (const char* name : {"relatorio.QRP", "sem-extensao"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(printer.Save(dir.filePath(name))) << printer.ErrorText().toStdString();
        TQRPages back;
        ASSERT_TRUE(back.LoadFromFile(dir.filePath(name)));
        EXPECT_EQ(back.Count(), TTwelvePages::Pages);
    }
    EXPECT_FALSE(printer.Save(dir.filePath("relatorio.xyz")));
    EXPECT_EQ(printer.ErrorText(), "Não há como gravar arquivos do tipo \"xyz\".");
    // An unknown extension must be refused before the file is created, so no empty file stays
    // behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("relatorio.xyz")));
}
