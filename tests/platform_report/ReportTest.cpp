/*
 * Builds small reports in memory, lays them out and checks the result three ways: the placed items
 * in the page list, the text that an external tool reads back from the exported PDF, and pixels of
 * the rendered page image. Most cases follow the same path: bind a row source or hook, add bands
 * and elements, call Prepare or ExportToPDF, then read the pages, the page count or the error
 * text. A layout may run more than once over the same rows, so hooks that count rows restart their
 * counter in BeforePrint or Reset. Expected positions are worked out by hand from band heights,
 * margins and paper size. The PDF and barcode checks need the programs pdftotext, pdfinfo and
 * zbarimg on the path.
 */
#include "platform/print/Printers.h"
#include "platform/report/QRContext.h"
#include "platform/report/QRExprEval.h"
#include "platform/report/QRPdfInfo.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/FileLock.h"
#include "tests/support/HeldFile.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// Runs pdftotext with its output sent to standard output. The -layout switch keeps columns side by
// side, so a caption and the sum to its right land on one text line and can be matched by a single
// expression. If the program does not start or takes longer than 20 seconds the result is empty: a
// check that a text is present then fails, but a check that a text is absent would pass, so pair
// the two kinds.
QString PdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Three groups: A with 25 rows of 10,50, B with 20 rows of 1,25, C with 30 rows of 100.
std::unique_ptr<TQRMemoryRows> SalesRows()
{
    // The groups are stored one after another, since a group break comes from a change of GRUPO
    // between neighbouring rows. The sums the tests expect follow from these numbers: 25 x 10.5 =
    // 262.5, 20 x 1.25 = 25 and 30 x 100 = 3000, together 3287.5 over 75 rows.
    std::vector<QVariantList> rows;
    auto add = [&](const QString& group, int n, double value) {
        for (int i = 1; i <= n; ++i) rows.push_back({group, QStringLiteral("Produto %1 %2").arg(group).arg(i), value});
    };
    add(QStringLiteral("ALFA"), 25, 10.5);
    add(QStringLiteral("BETA"), 20, 1.25);
    add(QStringLiteral("GAMA"), 30, 100);
    return std::make_unique<TQRMemoryRows>(QStringList{"GRUPO", "PRODUTO", "VALOR"}, std::move(rows));
}

// A report with a page header, one group, its footer with a child band, and two summary bands. The
// hooks capture this, so an instance has to stay where it was constructed; copying or moving it
// would leave them pointing at the old object. The row source is passed as a plain pointer and
// stays with the caller, who declares it before the report so that it outlives it.
struct GroupedReport {
    TQuickRep rep;
    TQRBand* detail = nullptr;
    TQRBand* hidden = nullptr;
    TQRBand* skipped = nullptr;
    TQRExpr* groupSum = nullptr;
    int footerPrints = 0;

    explicit GroupedReport(TQRRowSource* rows)
    {
        rep.ReportTitle = QStringLiteral("Vendas por grupo");
        rep.SetRowSource(rows);
        auto* header = rep.AddBand(rbPageHeader);
        header->Height = 30;
        header->Add<TQRLabel>("lblTitulo", "RELATÓRIO DE VENDAS");
        // The expression joins strings and numbers with +, giving for instance "Página 1 de 3".
        // PAGECOUNT has to be known while page 1 is being drawn, which is why this report needs a
        // counting pass first.
        auto* page = header->Add<TQRExpr>("exPagina", "'Página ' + PAGENUMBER + ' de ' + PAGECOUNT");
        page->SetBounds(550, 0, 160, 17);
        page->Alignment = taRightJustify;

        TQRGroup* group = rep.AddGroup("grpGrupo", "GRUPO");
        group->Height = 24;
        group->Add<TQRExpr>("exGrupo", "'Grupo: ' + GRUPO")->Width = 300;

        detail = rep.AddBand(rbDetail, "Detalhe");
        detail->Height = 20;
        detail->Add<TQRDBText>("txtProduto")->DataField = "PRODUTO";
        auto* value = detail->Add<TQRDBText>("txtValor");
        value->DataField = "VALOR";
        // In the mask the comma marks thousands and the point marks decimals, but the printed text
        // uses the Brazilian separators: 3287.5 comes out as 3.287,50.
        value->Mask = "###,###,##0.00";
        value->SetBounds(500, 0, 100, 17);
        value->Alignment = taRightJustify;

        auto* footer = rep.AddBand(rbGroupFooter, "Rodape");
        footer->Height = 24;
        // Ties the footer to the group, so that it prints when GRUPO changes and after the last
        // row. By then the source may already stand on the next group, and the footer still has to
        // show the values of the group that just ended.
        group->FooterBand = footer;
        auto* name = footer->Add<TQRDBText>("txtGrupoRodape");
        name->DataField = "GRUPO";
        // The hook receives the field's text by reference and may replace it: "ALFA" becomes
        // "Total do grupo ALFA:".
        name->OnPrint = [](QString& v) { v = "Total do grupo " + v + ":"; };
        name->Width = 300;
        groupSum = footer->Add<TQRExpr>("exSoma", "SUM(VALOR)");
        groupSum->Mask = "###,###,##0.00";
        // Starts the sum again once the footer has printed. Without it BETA would show the running
        // 287,50 (262,50 + 25,00) instead of 25,00. The grand total in the summary leaves this
        // unset because it has to run across the groups.
        groupSum->ResetAfterPrint = true;
        groupSum->SetBounds(500, 0, 100, 17);
        groupSum->Alignment = taRightJustify;
        // The bool adds 1 when the band really printed and 0 when it was suppressed, so the
        // counter holds printed footers and not attempts.
        footer->AfterPrint = [this](bool printed) { footerPrints += printed; };
        // Page count takes two passes: running figures restart at each.
        rep.BeforePrint = [this](bool&) { footerPrints = 0; };

        // A child of the footer prints right after it, so when enabled it appears once per group,
        // three times in a whole report.
        hidden = footer->AddChild("Oculta");
        hidden->Height = 20;
        hidden->Add<TQRLabel>("lblOculta", "LINHA DESATIVADA");
        skipped = rep.AddBand(rbSummary, "Pulada");
        skipped->Add<TQRLabel>("lblPulada", "LINHA PULADA");
        // Suppresses the band through its hook rather than through Enabled. This is the second way
        // of switching a band off, and its text must not reach the page either.
        skipped->BeforePrint = [](bool& print) { print = false; };

        // A second summary band beside the suppressed one: skipping the first must not keep this
        // one from printing.
        auto* summary = rep.AddBand(rbSummary, "Resumo");
        summary->Add<TQRLabel>("lblGeral", "Total geral:");
        auto* total = summary->Add<TQRExpr>("exGeral", "SUM(VALOR)");
        total->Mask = "###,###,##0.00";
        total->SetBounds(500, 0, 100, 17);
        total->Alignment = taRightJustify;
        summary->Add<TQRExpr>("exLinhas", "'Linhas: ' + COUNT")->SetBounds(200, 0, 150, 17);
    }
};

} // namespace

// Goes through the grouped report end to end: export to PDF, a new preparation with a band
// switched on, then a print to the virtual printer. The same report object serves all three, so
// sums, counters or bands left over from an earlier run would show up as wrong counts later.
TEST(Report, GroupedReportToPdfShowsGroupsSumsTotalAndPageNumbers)
{
    QTemporaryDir dir;
    auto rows = SalesRows();
    GroupedReport r(rows.get());
    r.hidden->Enabled = false; // switched off at run time
    const QString pdf = dir.filePath("vendas.pdf");
    ASSERT_TRUE(r.rep.ExportToPDF(pdf)) << r.rep.ErrorText().toStdString();
    const int pages = r.rep.PageCount();
    // At least two pages are needed, otherwise the page numbers and the groups running across a
    // page end would not be exercised.
    ASSERT_GE(pages, 2);
    const QString text = PdfText(pdf);
    // 3.287,50 is 262,50 + 25,00 + 3.000,00, and 75 is 25 + 20 + 30 rows. A group total carried
    // over or a row lost at a page break would change one of them.
    for (const char* expected : {"Grupo: ALFA", "Grupo: BETA", "Grupo: GAMA", "Total geral:", "3.287,50", "Linhas: 75"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // Each footer shows its own group (not the next one) and the sum of its rows only.
    EXPECT_TRUE(QRegularExpression("Total do grupo ALFA:\\s+262,50").match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(QRegularExpression("Total do grupo BETA:\\s+25,00").match(text).hasMatch());
    EXPECT_TRUE(QRegularExpression("Total do grupo GAMA:\\s+3.000,00").match(text).hasMatch());
    // Three and not six, although the footers are laid out in both passes: BeforePrint sets the
    // counter back to zero at the start of each pass.
    EXPECT_EQ(r.footerPrints, 3);
    EXPECT_FALSE(text.contains("LINHA DESATIVADA"));
    EXPECT_FALSE(text.contains("LINHA PULADA"));
    // pdftotext ends each page with a form feed, so splitting leaves an empty piece after the last
    // page, which SkipEmptyParts drops. A real page is not dropped with it, because the page
    // header puts text on every page.
    const QStringList pageTexts = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pageTexts.size(), pages);
    for (int i = 0; i < pages; ++i)
        EXPECT_TRUE(pageTexts[i].contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(pages))) << i;

    // Switched on again, the child band follows each footer; preparing again restarts every sum.
    r.hidden->Enabled = true;
    // Changing Enabled affects the next layout only, so the report has to be prepared again before
    // its pages are read.
    ASSERT_TRUE(r.rep.Prepare());
    QString all;
    for (const auto& p : r.rep.Pages().pages) all += p.Text();
    EXPECT_EQ(all.count("LINHA DESATIVADA"), 3);
    EXPECT_EQ(all.count("3.287,50"), 1);
    // The search ignores case when the second argument is false. Only the footer text "Total do
    // grupo GAMA:" matches; the group header reads "Grupo: GAMA", with a colon in between.
    EXPECT_EQ(r.rep.Pages().FindText("grupo gama", false).size(), 1);

    // Printing generates the report again, here on the virtual printer.
    qputenv("MIRAV_HOME", dir.path().toUtf8());
    // The virtual printer writes its output as a PDF under the spool directory of MIRAV_HOME,
    // which now points into the temporary directory. The file is named after ReportTitle, so the
    // path read below depends on the title set in GroupedReport.
    ASSERT_TRUE(Printer().SetPrinterByName("MIRAV PDF"));
    ASSERT_TRUE(r.rep.Print()) << r.rep.ErrorText().toStdString();
    const QString printed = PdfText(dir.filePath("spool/Vendas por grupo.pdf"));
    EXPECT_EQ(printed.count("LINHA DESATIVADA"), 3);
    EXPECT_TRUE(printed.contains(QStringLiteral("Página 1 de %1").arg(pages)));
}

// Counting lays the pages out as preparing does (groups, bands switched on and off, bands that grow
// with their text across page ends) and draws nothing.
TEST(Report, CountingPagesBreaksThemWherePreparingDoes)
{
    auto sales = SalesRows();
    GroupedReport grouped(sales.get());
    int row = 0;
    TQRCallbackRows texts;
    texts.Fields = {"TEXTO"};
    // Sets the position back to before the first row. CountPages and Prepare both read the source
    // from the start, and without this the second run would find no rows left.
    texts.Reset = [&] { row = 0; };
    // The increment comes first, so row runs from 1 to 60 while FieldValue is asked, and the 61st
    // call ends the data.
    texts.MoreData = [&] { return ++row <= 60; };
    // The word count cycles with the row: 26 words for row 1, 151 for row 6, 1 for row 7. Rows of
    // very different heights make it likely that a page end falls where a band has grown.
    texts.FieldValue = [&](const QString&) { return QString("palavra ").repeated(row % 7 * 25 + 1).trimmed(); };
    TQuickRep memos;
    memos.SetRowSource(&texts);
    auto* detail = memos.AddBand(rbDetail);
    detail->Height = 20;
    auto* memo = detail->Add<TQRDBMemo>("memo");
    memo->DataField = "TEXTO";
    memo->AutoStretch = true;
    memo->SetBounds(0, 0, 300, 17);
    // The first two cases share one report and differ only in the child band, so before() has to
    // run ahead of both the count and the preparation of its case.
    const struct {
        const char* name;
        TQuickRep* rep;
        std::function<void()> before;
    } cases[] = {
        {"grouped", &grouped.rep, [&] { grouped.hidden->Enabled = false; }},
        {"grouped with the child band", &grouped.rep, [&] { grouped.hidden->Enabled = true; }},
        {"growing memos", &memos, [] {}},
    };
    for (const auto& c : cases) {
        c.before();
        ASSERT_TRUE(c.rep->CountPages()) << c.name << c.rep->ErrorText().toStdString();
        // Kept in a variable because Prepare lays the report out anew and replaces the page count
        // that CountPages left.
        const int counted = c.rep->PageCount();
        // Adds up the items over the counted pages. The pages exist after counting, but they must
        // hold nothing to draw.
        size_t drawn = 0;
        for (const TQRPage& page : c.rep->Pages().pages) drawn += page.items.size();
        EXPECT_EQ(drawn, 0u) << c.name;
        ASSERT_TRUE(c.rep->Prepare()) << c.name;
        // With a single page the comparison below would hold without any page break having been
        // tested.
        EXPECT_GE(c.rep->PageCount(), 2) << c.name;
        EXPECT_EQ(counted, c.rep->PageCount()) << c.name;
    }
}

TEST(Report, CallbackRowsAndGrowingMemo)
{
    int row = 0;
    TQRCallbackRows rows;
    rows.Fields = {"TEXTO"};
    rows.Reset = [&] { row = 0; };
    rows.MoreData = [&] { return ++row <= 3; };
    rows.FieldValue = [&](const QString&) {
        // Only row 2 is long, 80 words in a box 300 wide, so its neighbours show the normal band
        // height before and after it.
        return row == 2 ? QString("palavra ").repeated(80).trimmed() : QStringLiteral("curto %1").arg(row);
    };
    TQuickRep rep;
    rep.SetRowSource(&rows);
    auto* detail = rep.AddBand(rbDetail);
    detail->Height = 20;
    auto* memo = detail->Add<TQRDBMemo>("memo");
    memo->DataField = "TEXTO";
    memo->AutoStretch = true;
    memo->SetBounds(0, 0, 300, 17);
    // A marker with a text of its own, to the right of the memo so that the two do not overlap.
    // Its top gives the top of each printed band, which makes the distance between two markers the
    // height of the band between them.
    auto* after = detail->Add<TQRLabel>("marca", "|");
    after->SetBounds(320, 0, 10, 17);
    ASSERT_TRUE(rep.Prepare()) << rep.ErrorText().toStdString();
    ASSERT_EQ(rep.PageCount(), 1);
    std::vector<QRectF> marks, memos;
    // Splits the items into markers and memo boxes by text. Both lists stay in print order, so
    // index 1 is the long row in either of them.
    for (const auto& item : rep.Pages().pages[0].items) (item.text == "|" ? marks : memos).push_back(item.rect);
    ASSERT_EQ(marks.size(), 3u);
    ASSERT_EQ(memos.size(), 3u);
    EXPECT_GT(memos[1].height(), 60);                                      // the long text wraps onto many lines
    EXPECT_NEAR(marks[2].top() - marks[1].top(), memos[1].height(), 0.01); // the band grew with it
    EXPECT_NEAR(marks[1].top() - marks[0].top(), 20, 0.01);
    const QImage img = rep.PageImage(1, 50);
    // 210 mm is the width of A4, the default paper here: 210 / 25.4 x 50 = 413.4, rounded to 413
    // pixels. PageImage on the report counts pages from 1, whereas PageImage on the page list,
    // used further down, counts from 0.
    EXPECT_EQ(img.width(), int(210 / 25.4 * 50 + 0.5));
}

// Each block holds one kind of unusable input. Depending on the kind, the report still prints,
// Prepare returns false with a message in ErrorText, or a single element stays empty while the
// rest of the report goes on.
TEST(Report, BadInputGivesMessagesNotCrashes)
{
    QTemporaryDir dir;
    { // no rows: the title and summary still print, sums are zero
        TQRMemoryRows empty({"VALOR"}, {});
        TQuickRep rep;
        rep.SetRowSource(&empty);
        rep.AddBand(rbTitle)->Add<TQRLabel>("t", "SEM MOVIMENTO");
        rep.AddBand(rbDetail)->Add<TQRDBText>("v")->DataField = "VALOR";
        auto* sum = rep.AddBand(rbSummary)->Add<TQRExpr>("s", "SUM(VALOR)");
        // The mask turns the sum of no rows into 0,00; the check below looks for that text, so an
        // empty result would fail.
        sum->Mask = "0.00";
        ASSERT_TRUE(rep.ExportToPDF(dir.filePath("vazio.pdf"))) << rep.ErrorText().toStdString();
        const QString text = PdfText(dir.filePath("vazio.pdf"));
        EXPECT_TRUE(text.contains("SEM MOVIMENTO"));
        EXPECT_TRUE(text.contains("0,00"));
    }
    { // a callback source without its callback
        TQRCallbackRows rows;
        TQuickRep rep;
        rep.SetRowSource(&rows);
        rep.AddBand(rbDetail);
        EXPECT_FALSE(rep.Prepare());
        EXPECT_FALSE(rep.ErrorText().isEmpty());
    }
    { // a broken expression and an unknown group field
        TQRMemoryRows rows({"A"}, {{1}});
        TQuickRep rep;
        rep.SetRowSource(&rows);
        // The closing parenthesis is missing on purpose. Adding the element raises nothing; the
        // fault is reported by Prepare.
        rep.AddBand(rbDetail)->Add<TQRExpr>("e", "SUM(A");
        EXPECT_FALSE(rep.Prepare());
        EXPECT_TRUE(rep.ErrorText().contains("Expressão inválida")) << rep.ErrorText().toStdString();
        // A report of its own, so that the message checked below can only come from the unknown
        // group field and not from the broken expression above. The message has to name the field.
        TQuickRep rep2;
        rep2.SetRowSource(&rows);
        rep2.AddGroup("g", "NAOEXISTE");
        rep2.AddBand(rbDetail);
        EXPECT_FALSE(rep2.Prepare());
        EXPECT_TRUE(rep2.ErrorText().contains("NAOEXISTE"));
    }
    { // a missing picture and an invalid barcode leave an empty element
        // No row source is set, and the detail band is then laid out once, which gives the single
        // page expected below.
        TQuickRep rep;
        auto* band = rep.AddBand(rbDetail);
        auto* image = band->Add<TQRImage>("logo");
        EXPECT_FALSE(image->LoadFromFile(dir.filePath("nao-existe.png")));
        EXPECT_TRUE(image->ErrorText().contains("não encontrada"));
        auto* code = band->Add<TQRBarcode>("ean");
        code->Kind = TBarcodeKind::EAN13;
        // EAN-13 takes digits only. The value is accepted when it is assigned, and the message is
        // read after Prepare has tried to draw the code.
        code->Text = "ABC";
        ASSERT_TRUE(rep.Prepare());
        ASSERT_EQ(rep.PageCount(), 1);
        // Neither element leaves an item behind, not even an empty box. The problem is told
        // through the element's ErrorText and the report's Warnings, while Prepare itself
        // succeeds.
        EXPECT_TRUE(rep.Pages().pages[0].items.empty());
        EXPECT_TRUE(code->ErrorText().contains("apenas dígitos"));
        EXPECT_FALSE(rep.Warnings().isEmpty());
    }
}

// Parses expressions on both sides of the nesting limit: 100 parentheses are accepted and 101
// refused. The inputs of 200000 levels have to end in an error message and must not exhaust the
// stack. Only Parse is called, so it does not matter that something like 'a'*2 makes no sense as a
// value.
TEST(Report, ExpressionNestingIsLimited)
{
    const auto repeat = [](const char* s, int n) { return QString(s).repeated(n); };
    // The cases reach depth by different routes: parentheses, unary minus, function calls and long
    // chains of operators. A chain has no brackets but is limited as well; 999 additions pass and
    // 200000 do not. The unclosed parentheses must report the depth, which means the limit has to
    // be met before the end of the text is.
    const struct {
        QString text;
        bool parses;
    } cases[] = {
        {repeat("(", 100) + "1" + repeat(")", 100), true},
        {repeat("(", 101) + "1" + repeat(")", 101), false},
        {repeat("(", 200000) + "1" + repeat(")", 200000), false},
        {repeat("(", 200000), false},
        {repeat("-", 200000) + "1", false},
        {repeat("UPPER(", 200000) + "'a'" + repeat(")", 200000), false},
        {repeat("IF(1,", 200000) + "1" + repeat(",0)", 200000), false},
        {"1" + repeat("+1", 999), true},
        {"1" + repeat("+1", 200000), false},
        {"'a'" + repeat("*2", 200000), false},
    };
    for (const auto& c : cases) {
        TQRExprEval e;
        QString error;
        EXPECT_EQ(e.Parse(c.text, error), c.parses) << c.text.left(40).toStdString();
        if (!c.parses) { EXPECT_TRUE(error.contains("aninhamento passa de")) << error.left(200).toStdString(); }
    }
}

// Checks how COPY treats numbers that do not fit. Such expressions parse without error and are
// refused only by Evaluate, whose message must name the function.
TEST(Report, NumericArgumentsOutOfRangeAreErrors)
{
    TQuickRep rep;
    TQRContext ctx;
    ctx.report = &rep;
    // Positions count from 1, so start 2 and length 3 give "bcd". A start below 1 is accepted and
    // treated as 1: -5 with length 2 gives "ab". The length may be as large as 2147483647, the
    // highest 32-bit signed value, and then yields the rest of the text; one more is an error.
    // Numbers written as text, negated or computed go through the same check.
    const struct {
        const char* text;
        const char* value; // nullptr: an error naming the function
    } cases[] = {
        {"COPY('abcdef', 2, 3)", "bcd"},
        {"COPY('abcdef', -5, 2)", "ab"},
        {"COPY('abcdef', 3, 0)", ""},
        {"COPY('abcdef', 1, 2147483647)", "abcdef"},
        {"COPY('abcdef', '1e30', 2)", nullptr},
        {"COPY('abcdef', 1, '1e19')", nullptr},
        {"COPY('abcdef', -'1e30', 2)", nullptr},
        {"COPY('abcdef', 1, 2147483648)", nullptr},
        {"COPY('abcdef', 1, 99999999999999999999 * 99999999999999999999)", nullptr},
    };
    for (const auto& c : cases) {
        TQRExprEval e;
        QString error;
        ASSERT_TRUE(e.Parse(c.text, error)) << error.toStdString();
        const QVariant v = e.Evaluate(ctx, error);
        // A null value marks a case that must fail. An empty string is a real expected result, as
        // for length 0, and must come without an error.
        if (c.value) {
            EXPECT_TRUE(error.isEmpty()) << c.text << ": " << error.toStdString();
            EXPECT_EQ(QRValueText(v), QString(c.value)) << c.text;
        } else {
            EXPECT_TRUE(error.startsWith("Argumento fora do limite em COPY")) << c.text << ": " << error.toStdString();
        }
    }
}

// Places one of each control on a page measured in millimetres and checks them through the PDF
// text, single pixels and a barcode reader. Bounds are relative to the band, so positions on the
// page need the margin of 10 mm added.
TEST(Report, ControlsOnAPage)
{
    QTemporaryDir dir;
    TQuickRep rep;
    rep.Units = upMM;
    rep.ReportTitle = "DANFE teste";
    auto* band = rep.AddBand(rbTitle);
    band->Height = 80;
    auto* vertical = band->Add<TQRLabel>("vertical", "CANHOTO");
    vertical->SetBounds(0, 0, 8, 60);
    // The box is narrow and tall, 8 by 60 mm, because the rotated text runs along its height.
    vertical->Angle = 90;
    auto* boxed = band->Add<TQRLabel>("caixa", "NATUREZA DA OPERAÇÃO");
    boxed->SetBounds(20, 0, 80, 8);
    boxed->Frame.SetAll(true);
    auto* line = band->Add<TQRShape>("linha");
    line->Shape = qrsHorLine;
    line->SetBounds(20, 10, 100, 1);
    auto* key = band->Add<TQRBarcode>("chave");
    key->Kind = TBarcodeKind::Code128C;
    // Code 128 set C packs two digits into each symbol, so the text must consist of digits and
    // have an even length; here there are 44.
    key->Text = "35240112345678000190550010000012341000012345";
    key->SetBounds(20, 20, 90, 12);
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QString logoFile = dir.filePath("logo.png");
    ASSERT_TRUE(logo.save(logoFile));
    auto* image = band->Add<TQRImage>("logo");
    ASSERT_TRUE(image->LoadFromFile(logoFile));
    image->Stretch = true;
    image->SetBounds(120, 20, 50, 30);
    auto* rich = band->Add<TQRRichText>("rich");
    // Only the first word is bold. The PDF must still give both words as one run of text, although
    // they are drawn in different fonts.
    rich->Html = "<b>INFORMAÇÕES</b> COMPLEMENTARES";
    rich->SetBounds(20, 40, 80, 10);
    ASSERT_TRUE(rep.ExportToPDF(dir.filePath("danfe.pdf")));
    const QString text = PdfText(dir.filePath("danfe.pdf"));
    EXPECT_TRUE(text.contains("NATUREZA DA OPERAÇÃO"));
    EXPECT_TRUE(text.contains("INFORMAÇÕES COMPLEMENTARES"));

    // The page image carries the stretched picture where it was placed, and the barcode decodes.
    const QImage page = rep.PageImage(1, 200);
    // Converts millimetres from the page corner to pixels at the 200 dpi the image was rendered
    // with. The two numbers must stay equal, or the probes miss their targets.
    auto px = [&](double xmm, double ymm) { return page.pixel(int(xmm / 25.4 * 200), int(ymm / 25.4 * 200)); };
    // The picture starts at 10 + 120 mm across and 10 + 20 mm down and measures 50 x 30 mm, so 25
    // and 15 more is its centre. The second probe lies at 185 mm, 5 mm beyond its right edge at
    // 180, and shows that stretching stopped at the box.
    EXPECT_EQ(QColor(px(10 + 120 + 25, 10 + 20 + 15)), QColor(Qt::red));
    EXPECT_EQ(QColor(px(10 + 120 + 55, 10 + 20 + 15)), QColor(Qt::white));
    const QString png = dir.filePath("page.png");
    // Cuts out the strip from 25 to 55 mm, which holds the whole barcode (30 to 42 mm from the top
    // of the page) with some white above and below for the reader.
    ASSERT_TRUE(page.copy(QRect(0, int(25 / 25.4 * 200), page.width(), int(30 / 25.4 * 200))).save(png));
    QProcess zbar;
    // With --raw the tool prints the bare content without the name of the symbology, so the output
    // can be compared with the key directly.
    zbar.start("zbarimg", {"--raw", "-q", png});
    ASSERT_TRUE(zbar.waitForFinished(20000));
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), key->Text);
}

// A label that shrinks to fit keeps its whole text inside its box, one line or wrapped; a text
// that fits keeps the size it was given, and one that fits nowhere stops at the smallest size.
TEST(Report, ShrinkToFitKeepsTheTextInsideItsBox)
{
    // Width and height are in millimetres and size is the font size asked for. The flag shrinks
    // tells whether the printed size must end up smaller than that or stay equal to it.
    struct Case {
        const char* text;
        bool wordWrap;
        double width, height, size;
        bool shrinks;
    } cases[] = {
        {"9,90", false, 163.5, 64, 150, false},
        {"1234,56", false, 163.5, 64, 150, true},
        {"ARROZ", true, 186.8, 90, 65, false},
        {"ARROZ TIPO 1 LONGO FINO PARBOILIZADO INTEGRAL ORGANICO 5KG CX C/12", true, 186.8, 90, 65, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TQuickRep rep;
        rep.Units = upMM;
        auto* band = rep.AddBand(rbTitle);
        band->Height = 100;
        auto* label = band->Add<TQRLabel>("l", QString::fromUtf8(c.text));
        label->SetBounds(0, 0, c.width, c.height);
        // The text widths depend on the face, so it is named here rather than left to the default.
        // With another one a text may fit or not at a different size.
        label->Font.Name = "DejaVu Sans";
        label->Font.Bold = true;
        label->Font.Size = c.size;
        label->WordWrap = c.wordWrap;
        label->ShrinkToFit = true;
        ASSERT_TRUE(rep.Prepare());
        // A single-line label carries its words in text, a wrapped one in lines, so the search
        // accepts either form.
        const TQRPageItem* item = nullptr;
        for (const TQRPageItem& i : rep.Pages().pages.front().items)
            if (i.text.simplified() == QString::fromUtf8(c.text).simplified() ||
                i.lines.join(' ') == QString::fromUtf8(c.text))
                item = &i;
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->font.Size < c.size, c.shrinks);
        // Units per inch for the measuring functions: the report works in millimetres, hence 25.4.
        const double upi = 25.4;
        if (c.wordWrap) {
            EXPECT_EQ(item->lines.join(' '), QString::fromUtf8(c.text));
            // Checks the height with the shrunk font: number of lines times line height must stay
            // within the box. Joining the lines again just above shows that no word was dropped to
            // get there.
            EXPECT_LE(item->lines.size() * QRLineHeight(item->font, upi), c.height + 0.01);
        } else {
            EXPECT_LE(QRTextWidth(item->font, item->text, upi), c.width + 0.01);
        }
    }
    TQuickRep rep;
    rep.Units = upMM;
    auto* band = rep.AddBand(rbTitle);
    auto* label = band->Add<TQRLabel>("l", QString(200, 'W'));
    label->SetBounds(0, 0, 20, 10);
    label->Font.Size = 40;
    label->ShrinkToFit = true;
    // 200 wide letters cannot fit into 20 mm at any readable size, so shrinking runs down to this
    // limit and stops there, even though the text still does not fit.
    label->MinFontSize = 8;
    ASSERT_TRUE(rep.Prepare());
    EXPECT_EQ(rep.Pages().pages.front().items.front().font.Size, 8);
}

// A word-wrapped caption taller than its box, in a band that may stretch and in one of fixed size
// (the labels of a sheet), at a narrow and at a wide face: no line is ever lost silently.
TEST(Report, WrappedTextThatDoesNotFitGrowsItsBandOrIsCutWithANote)
{
    // Static because qInstallMessageHandler takes a plain function pointer. The lambda may
    // therefore not capture anything, but it can use a static local.
    static QStringList messages;
    messages.clear();
    // While this handler is installed, messages of other categories are swallowed. The previous
    // handler is kept so that it can be put back at the end of the test.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& ctx, const QString& m) {
            if (qstrcmp(ctx.category, "mirav.report") == 0) messages << m;
        });
    const QString title = QString::fromUtf8("RELATÓRIO DE CLIENTES E FORNECEDORES");
    for (const char* face : {"Arial", "Verdana"}) {
        for (const bool mayStretch : {true, false}) {
            SCOPED_TRACE(std::string(face) + (mayStretch ? " stretching band" : " fixed band"));
            // The list is static and outlives each round, so it is emptied before every
            // combination; otherwise a note from a fixed band would be counted in the next round.
            messages.clear();
            TQuickRep rep;
            rep.Units = upMM;
            auto* band = rep.AddBand(rbTitle);
            band->Height = 12;
            band->MayStretch = mayStretch;
            auto* label = band->Add<TQRLabel>("lblTitulo", title);
            label->Font.Name = face;
            label->Font.Size = 14;
            label->WordWrap = true;
            const double lineHeight = QRLineHeight(label->Font, 25.4);
            // Room for one and a half lines of three: the box is too short for the text.
            label->SetBounds(0, 0, QRTextWidth(label->Font, "RELATÓRIO DE CLIENTES", 25.4) + 1, lineHeight * 1.5);
            // A child band prints directly below its parent, so the top of this label shows how
            // far the parent really grew.
            band->AddChild()->Add<TQRLabel>("after", "LINHA SEGUINTE")->SetBounds(0, 0, 60, 6);
            ASSERT_TRUE(rep.Prepare());
            const TQRPageItem* item = nullptr;
            const TQRPageItem* next = nullptr;
            for (const TQRPageItem& i : rep.Pages().pages.front().items) {
                if (i.kind == TQRPageItem::Lines) item = &i;
                if (i.text == "LINHA SEGUINTE") next = &i;
            }
            ASSERT_NE(item, nullptr);
            if (mayStretch) {
                // The box is one millimetre wider than the first three words, so the rest goes to
                // a second line. Two lines need 2 x lineHeight where the box offers 1.5; the item
                // has to grow by the missing half.
                EXPECT_EQ(item->lines, QStringList({"RELATÓRIO DE CLIENTES", "E FORNECEDORES"}));
                EXPECT_GE(item->rect.height() + 0.01, 2 * lineHeight);
                ASSERT_NE(next, nullptr);
                EXPECT_GE(next->rect.top() + 0.01, item->rect.bottom()) << "the band grew: nothing overlaps";
                EXPECT_TRUE(messages.isEmpty());
            } else {
                // The fixed box of 1.5 lines has room for one whole line. The second is left out
                // entirely instead of being drawn cut in half, and exactly one message names the
                // label.
                EXPECT_EQ(item->lines, QStringList({"RELATÓRIO DE CLIENTES"})) << "the last visible line whole";
                ASSERT_EQ(messages.size(), 1);
                EXPECT_TRUE(messages.front().contains("lblTitulo")) << messages.front().toStdString();
            }
        }
    }
    qInstallMessageHandler(previous);
}

// Two page footers stack from the bottom in their order; one disabled after page 1 leaves the
// following pages its room; a PDF's information is rewritten with keywords.
TEST(Report, PageFootersStackAndPdfInformation)
{
    TQuickRep rep;
    rep.Units = upPixels;
    // With no margins the footers are measured from the paper's edge, so their expected tops come
    // from the page height and band heights alone.
    rep.TopMargin = rep.BottomMargin = rep.LeftMargin = rep.RightMargin = 0;
    int rows = 0;
    // The counter is compared before it is raised, so 120 calls answer true. At 20 units a row
    // that is 2400 units, more than two A4 pages at 96 units an inch, so page 2 is full as well.
    rep.OnNeedData = [&](bool& more) { more = rows++ < 120; };
    rep.BeforePrint = [&](bool&) { rows = 0; };
    TQRBand* detail = rep.AddBand(rbDetail, "detail");
    detail->Height = 20;
    detail->Add<TQRLabel>("row", "ROW");
    TQRBand* first = rep.AddBand(rbPageFooter, "first");
    first->Height = 100;
    first->Add<TQRLabel>("a", "PRIMEIRO RODAPE");
    TQRBand* second = rep.AddBand(rbPageFooter, "second");
    second->Height = 50;
    second->Add<TQRLabel>("b", "SEGUNDO RODAPE");
    // Switches the first footer off from within its own hook, after page 1 has already printed it.
    // The room reserved on later pages must be worked out anew and not carried over from page 1.
    first->AfterPrint = [first](bool) { first->Enabled = false; };
    ASSERT_TRUE(rep.Prepare()) << rep.ErrorText().toStdString();
    ASSERT_GE(rep.PageCount(), 2);
    // Returns the top of the first item with that text, or -1 if the page does not have it. Pages
    // count from 0 here.
    auto top = [&](int page, const QString& text) {
        for (const TQRPageItem& item : rep.Pages().pages[size_t(page)].items)
            if (item.text == text) return item.rect.top();
        return -1.0;
    };
    const double bottom = rep.PageHeightUnits();
    // The first footer stands above the second: 100 + 50 units up from the bottom, while the
    // second takes the last 50 in both pages.
    EXPECT_NEAR(top(0, "PRIMEIRO RODAPE"), bottom - 150, 0.01);
    EXPECT_NEAR(top(0, "SEGUNDO RODAPE"), bottom - 50, 0.01);
    EXPECT_EQ(top(1, "PRIMEIRO RODAPE"), -1.0);
    EXPECT_NEAR(top(1, "SEGUNDO RODAPE"), bottom - 50, 0.01);
    // Page 1 keeps 150 for its footers, page 2 only 50: five more rows of 20.
    int perPage[2] = {0, 0};
    for (int page = 0; page < 2; ++page)
        for (const TQRPageItem& item : rep.Pages().pages[size_t(page)].items)
            perPage[page] += item.text == "ROW" ? 1 : 0;
    // The 100 units that the disabled footer gives back hold 100 / 20 = 5 more rows. This works
    // only because both pages are filled to the end with rows.
    EXPECT_EQ(perPage[1] - perPage[0], 5);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("f.pdf");
    ASSERT_TRUE(rep.Pages().ExportToPDF(pdf));
    QString error;
    // The values are title, keywords, author and creator, in that order. The accented title and
    // the semicolon in the keywords have to survive the rewriting; the line end in the patterns
    // below makes sure that nothing follows the value.
    ASSERT_TRUE(WritePdfInfo(pdf, {"Título ç", "chave; valor", "Autor", "Criador"}, &error)) << error.toStdString();
    QProcess p;
    p.start("pdfinfo", {pdf});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Título ç\\n")));
    EXPECT_TRUE(info.contains(QRegularExpression("Keywords:\\s+chave; valor\\n")));
    EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+Autor\\n")));
    EXPECT_TRUE(PdfText(pdf).contains("SEGUNDO RODAPE")) << "the pages are untouched";
    // A file that does not exist yields false and a message instead of a new file made from
    // nothing.
    EXPECT_FALSE(WritePdfInfo(dir.filePath("nada.pdf"), {}, &error));
    EXPECT_FALSE(error.isEmpty());
}

// A summary aligned to the bottom stands at the foot of the last page, above the page footer;
// one that no longer fits there starts a page of its own and stands at its foot.
TEST(Report, SummaryAlignedToTheBottomStandsAtTheFootOfTheLastPage)
{
    // With 3 rows the page needs 100 + 60 + 200 + 30 = 390 units and the summary fits on page 1.
    // With 45 rows it needs 100 + 900 + 200 + 30 = 1230, more than the 1122 of an A4 page at 96
    // units an inch, so the summary moves to page 2.
    for (const int rowCount : {3, 45}) {
        SCOPED_TRACE(rowCount);
        TQuickRep rep;
        rep.Units = upPixels;
        rep.TopMargin = rep.BottomMargin = rep.LeftMargin = rep.RightMargin = 0;
        int rows = 0;
        rep.OnNeedData = [&](bool& more) { more = rows++ < rowCount; };
        rep.BeforePrint = [&](bool&) { rows = 0; };
        TQRBand* header = rep.AddBand(rbPageHeader, "header");
        header->Height = 100;
        header->Add<TQRLabel>("h", "CABECALHO");
        TQRBand* detail = rep.AddBand(rbDetail, "detail");
        detail->Height = 20;
        detail->Add<TQRLabel>("row", "ROW");
        TQRBand* summary = rep.AddBand(rbSummary, "summary");
        summary->Height = 200;
        summary->AlignToBottom = true;
        summary->Add<TQRLabel>("s", "RESUMO");
        TQRBand* footer = rep.AddBand(rbPageFooter, "footer");
        footer->Height = 30;
        footer->Add<TQRLabel>("f", "RODAPE");
        ASSERT_TRUE(rep.Prepare()) << rep.ErrorText().toStdString();
        const int last = rep.PageCount() - 1;
        EXPECT_EQ(rep.PageCount(), rowCount == 3 ? 1 : 2);
        auto top = [&](int page, const QString& text) {
            for (const TQRPageItem& item : rep.Pages().pages[size_t(page)].items)
                if (item.text == text) return item.rect.top();
            return -1.0;
        };
        // The summary ends where the footer begins: its top is the page height less 30 for the
        // footer and 200 for itself, no matter how few rows stand above it.
        EXPECT_NEAR(top(last, "RESUMO"), rep.PageHeightUnits() - 30 - 200, 0.01);
        EXPECT_NEAR(top(last, "RODAPE"), rep.PageHeightUnits() - 30, 0.01);
        // The page that holds only the summary still gets its page header.
        EXPECT_GT(top(last, "CABECALHO"), -1.0);
        for (int page = 0; page < last; ++page) EXPECT_EQ(top(page, "RESUMO"), -1.0);
    }
}

// A PDF another process holds open is not overwritten: the export fails with the Windows text the
// callers recognise and the old file stays whole; once released it is written again.
TEST(Report, PdfHeldByAnotherProcessIsNotOverwritten)
{
    using testsupport::HeldFile;
    // Prepared once outside the loop; both rounds export the same finished pages, so a failure
    // there concerns the file and not the layout.
    TQuickRep rep;
    rep.AddBand(rbTitle, "t")->Add<TQRLabel>("a", "NOVO CONTEUDO");
    ASSERT_TRUE(rep.Prepare()) << rep.ErrorText().toStdString();
    // The two lock kinds are tried separately, because a program may hold a file by a record lock
    // or by flock and noticing one does not imply noticing the other.
    for (HeldFile::TLock kind : {HeldFile::TLock::RecordRead, HeldFile::TLock::Flock}) {
        SCOPED_TRACE(int(kind));
        QTemporaryDir dir;
        const QString pdf = dir.filePath("nota-nfe.pdf");
        {
            // The inner scope closes the file before the holder locks it, so the old content is on
            // disk and the test itself has no handle open.
            QFile f(pdf);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("%PDF-antigo");
        }
        HeldFile holder(pdf, kind);
        ASSERT_TRUE(holder.Held());
        EXPECT_TRUE(rtl::FileInUse(pdf));
        QString error;
        EXPECT_FALSE(rep.Pages().ExportToPDF(pdf, &error));
        // Compared with the shared text as a whole, since callers tell this failure from others by
        // its wording.
        EXPECT_EQ(error, rtl::FileInUseText());
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Reading the bytes back proves that the failed export did not truncate the file before it
        // gave up.
        EXPECT_EQ(f.readAll(), QByteArray("%PDF-antigo"));
        f.close();
        holder.Release();
        EXPECT_FALSE(rtl::FileInUse(pdf));
        ASSERT_TRUE(rep.Pages().ExportToPDF(pdf, &error)) << error.toStdString();
        EXPECT_TRUE(PdfText(pdf).contains("NOVO CONTEUDO"));
    }
    EXPECT_FALSE(rtl::FileInUse(QString()));
}

// A roll of paper: one page as long as its rows, the footer right below them.
TEST(Report, RollPageGrowsWithItsRowsAndKeepsTheFooterBelowThem)
{
    // A value of 0 in pages means more than one page, without fixing how many. The field taller
    // says whether the page must outgrow the 100 mm of paper: 60 rows of 20 units are 1200 units
    // or 317.5 mm, while 2 rows leave the paper as it is.
    const struct {
        bool roll;
        int rows;
        int pages;
        bool taller;
    } casos[] = {{true, 60, 1, true}, {true, 2, 1, false}, {false, 60, 0, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rows);
        TQuickRep rep;
        rep.PaperSize = Custom;
        rep.CustomPaperMM = QSizeF(80, 100);
        rep.UnlimitedHeight = c.roll;
        int row = 0;
        rep.OnNeedData = [&](bool& more) { more = row++ < c.rows; };
        rep.BeforePrint = [&](bool&) { row = 0; };
        TQRBand* detail = rep.AddBand(rbDetail);
        detail->Height = 20;
        auto* linha = detail->Add<TQRLabel>(QStringLiteral("linha"));
        // The row number has already been raised by OnNeedData when the label prints, so the first
        // row reads LINHA 1.
        linha->OnPrint = [&](QString& v) { v = QStringLiteral("LINHA %1").arg(row); };
        TQRBand* footer = rep.AddBand(rbPageFooter);
        footer->Height = 30;
        footer->Add<TQRLabel>(QStringLiteral("fim"), QStringLiteral("FIM"));
        ASSERT_TRUE(rep.Prepare()) << rep.ErrorText().toStdString();
        if (c.pages == 0) {
            EXPECT_GT(rep.PageCount(), 1) << "paper pages break";
            continue;
        }
        ASSERT_EQ(rep.PageCount(), c.pages);
        const TQRPage& page = rep.Pages().pages[0];
        // Collects the bottom edge of the lowest row, its top plus the band height of 20, and the
        // top of the footer. The start value -1 makes a missing footer fail the comparisons below.
        double lastRow = 0, fim = -1;
        for (const TQRPageItem& item : page.items) {
            if (item.text == QStringLiteral("FIM")) fim = item.rect.top();
            else if (item.text.startsWith(QStringLiteral("LINHA"))) lastRow = std::max(lastRow, item.rect.top() + 20);
        }
        EXPECT_EQ(page.Text().count(QStringLiteral("LINHA")), c.rows);
        EXPECT_EQ(page.sizeMM.width(), 80);
        // Page sizes are kept in millimetres and item positions in units of 1/96 inch, so the
        // height is converted before the two are compared.
        const double heightUnits = page.sizeMM.height() / 25.4 * 96;
        const double marginUnits = rep.MMToUnits(rep.BottomMargin);
        if (c.taller) {
            // The page ends one margin below the footer, which follows the last row.
            EXPECT_GT(page.sizeMM.height(), 100);
            EXPECT_NEAR(fim, lastRow, 0.01);
            EXPECT_NEAR(heightUnits, fim + 30 + marginUnits, 0.01);
        } else {
            EXPECT_DOUBLE_EQ(page.sizeMM.height(), 100) << "short content keeps the paper";
            // On a page that did not grow the footer keeps its usual place, directly above the
            // bottom margin, with empty paper between it and the last row.
            EXPECT_NEAR(fim, heightUnits - marginUnits - 30, 0.01);
        }
        // The PDF page takes the grown size.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("rolo.pdf");
        ASSERT_TRUE(rep.ExportToPDF(pdf));
        // At 25.4 dpi one pixel is one millimetre, so the image height can be compared with the
        // page height without conversion.
        QImage img = rep.Pages().PageImage(0, 25.4);
        EXPECT_NEAR(img.height(), page.sizeMM.height(), 1);
    }
}

// A title that leaves too little room: the first row, or the column header with it, starts page 2
// instead of running into the page footer; a row taller than a page of headers alone still
// prints there.
TEST(Report, ARowThatDoesNotFitBelowTheTitleStartsTheNextPage)
{
    // The title below leaves 60 units, of which the footer takes 30. A header of 20 fits in the
    // rest, but a row of 40 does not fit in the last 10, so only the row moves on. A header of 40
    // does not fit at all and goes to page 2 together with its row. The row of 2000 fits on no
    // page and must still be printed on page 2.
    const struct {
        double row, header;
        bool headerOnPageOne;
    } casos[] = {{40, 20, true}, {2000, 20, true}, {20, 40, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.row);
        TQuickRep rep;
        rep.PaperSize = Custom;
        rep.CustomPaperMM = QSizeF(80, 100);
        int row = 0;
        rep.OnNeedData = [&](bool& more) { more = row++ < 2; };
        rep.BeforePrint = [&](bool&) { row = 0; };
        TQRBand* title = rep.AddBand(rbTitle);
        title->Height = rep.PageHeightUnits() - rep.MMToUnits(rep.TopMargin + rep.BottomMargin) - 60;
        title->Add<TQRLabel>(QStringLiteral("titulo"), QStringLiteral("TITULO"));
        TQRBand* header = rep.AddBand(rbColumnHeader);
        header->Height = c.header;
        // Stretching is off here and in the detail, so the bands keep exactly the heights of the
        // case and the sums above hold.
        header->MayStretch = false;
        header->Add<TQRLabel>(QStringLiteral("colunas"), QStringLiteral("COLUNAS"))->Height = 10;
        TQRBand* detail = rep.AddBand(rbDetail);
        detail->Height = c.row;
        detail->MayStretch = false;
        auto* linha = detail->Add<TQRLabel>(QStringLiteral("linha"));
        linha->Height = 10;
        linha->OnPrint = [&](QString& v) { v = QStringLiteral("LINHA %1").arg(row); };
        TQRBand* footer = rep.AddBand(rbPageFooter);
        footer->Height = 30;
        footer->Add<TQRLabel>(QStringLiteral("fim"), QStringLiteral("FIM"));
        ASSERT_TRUE(rep.Prepare()) << rep.ErrorText().toStdString();
        ASSERT_GE(rep.PageCount(), 2);
        const QString first = rep.Pages().pages[0].Text(), second = rep.Pages().pages[1].Text();
        // Page 1 ends without a row but still closes with its footer, and page 2 repeats the
        // column header above row 1 in every case.
        EXPECT_FALSE(first.contains(QStringLiteral("LINHA"))) << first.toStdString();
        EXPECT_TRUE(first.contains(QStringLiteral("FIM")));
        EXPECT_EQ(first.contains(QStringLiteral("COLUNAS")), c.headerOnPageOne);
        EXPECT_TRUE(second.contains(QStringLiteral("COLUNAS")));
        EXPECT_TRUE(second.contains(QStringLiteral("LINHA 1")));
    }
}

// The report's frame goes round the printable area of each page, inside the margins; on a roll
// down to the grown page's last band.
TEST(Report, PageFrameSurroundsThePrintableAreaOfEveryPage)
{
    for (const bool roll : {false, true}) {
        SCOPED_TRACE(roll);
        TQuickRep rep;
        rep.PaperSize = Custom;
        rep.CustomPaperMM = QSizeF(80, 100);
        rep.UnlimitedHeight = roll;
        rep.Frame.SetAll(true);
        int row = 0;
        // 30 rows of 20 units are 600 units, more than the printable height of 100 mm of paper, so
        // the sheet breaks into several pages while the roll grows to hold them on one.
        rep.OnNeedData = [&](bool& more) { more = row++ < 30; };
        rep.BeforePrint = [&](bool&) { row = 0; };
        rep.AddBand(rbDetail)->Height = 20;
        rep.AddBand(rbPageFooter)->Height = 30;
        ASSERT_TRUE(rep.Prepare()) << rep.ErrorText().toStdString();
        ASSERT_EQ(rep.PageCount() > 1, !roll);
        const double margin = rep.MMToUnits(10);
        for (int p = 0; p < rep.PageCount(); ++p) {
            const TQRPage& page = rep.Pages().pages[size_t(p)];
            // Worked out from each page's own height, so the same formula covers the fixed sheet
            // and the grown roll.
            const double bottom = page.sizeMM.height() / 25.4 * 96 - margin;
            // The bands have no frame of their own, so the one item with left and bottom borders
            // must be the report's frame. Exactly one is expected on each page.
            int frames = 0;
            for (const TQRPageItem& item : page.items)
                if (item.kind == TQRPageItem::FrameOnly && item.frame.DrawLeft && item.frame.DrawBottom) {
                    ++frames;
                    EXPECT_NEAR(item.rect.left(), margin, 0.01);
                    EXPECT_NEAR(item.rect.top(), margin, 0.01);
                    EXPECT_NEAR(item.rect.right(), 80 / 25.4 * 96 - margin, 0.01);
                    EXPECT_NEAR(item.rect.bottom(), bottom, 0.01);
                }
            EXPECT_EQ(frames, 1) << p;
            // Drawn: the left border is dark, the paper beside it is not.
            const QImage img = rep.Pages().PageImage(p, 96);
            // Halfway down, far from the horizontal borders. At 96 dpi one unit is one pixel, so
            // layout positions serve as pixel positions.
            const int y = int(bottom / 2);
            EXPECT_LT(qGray(img.pixel(int(margin), y)), 128);
            EXPECT_EQ(qGray(img.pixel(int(margin) + 5, y)), 255);
        }
    }
    // Without a frame, nothing is drawn there.
    TQuickRep plain;
    // The same probe at the margin on a report whose frame was left at its default must find white
    // paper.
    plain.AddBand(rbDetail)->Height = 20;
    ASSERT_TRUE(plain.Prepare());
    const QImage img = plain.Pages().PageImage(0, 96);
    EXPECT_EQ(qGray(img.pixel(int(plain.MMToUnits(10)), 300)), 255);
}

namespace {

// The top of each text of a page, by text.
std::map<QString, double> Tops(const TQRPage& page)
{
    // If a text occurs more than once on a page, the last one overwrites the others, so callers
    // use texts that are unique on their page. Wrapped and justified texts have another kind and
    // do not appear.
    std::map<QString, double> tops;
    for (const TQRPageItem& item : page.items)
        if (item.kind == TQRPageItem::Text) tops[item.text] = item.rect.top();
    return tops;
}

} // namespace

// Checks that a column footer prints on each page directly below its last row, and that rows stop
// early enough to leave it room. The row counts cover an empty report, a part-filled page and
// several pages.
TEST(Report, ColumnFootersCloseEachPageOfRowsAndTheRowsLeaveThemRoom)
{
    // A page of 100 units holds the 20-unit header, then rows of 10 above the 30-unit footer.
    for (const int rows : {0, 3, 12}) {
        SCOPED_TRACE(rows);
        TQuickRep rep;
        rep.PaperSize = Custom;
        // The paper height is given in millimetres, and 100 x 25.4 / 96 makes it exactly 100
        // units. The vertical margins are zero so that the whole height is available to bands.
        rep.CustomPaperMM = QSizeF(100, 100 * 25.4 / 96);
        rep.TopMargin = rep.BottomMargin = 0;
        int row = 0;
        rep.BeforePrint = [&](bool&) { row = 0; };
        rep.OnNeedData = [&](bool& more) { more = row++ < rows; };
        rep.AddBand(rbPageHeader)->Height = 20;
        TQRBand* detail = rep.AddBand(rbDetail);
        detail->Height = 10;
        auto* linha = detail->Add<TQRLabel>(QStringLiteral("linha"));
        linha->SetBounds(0, 0, 60, 10);
        linha->OnPrint = [&](QString& v) { v = QStringLiteral("LINHA %1").arg(row); };
        TQRBand* footer = rep.AddBand(rbColumnFooter);
        footer->Height = 30;
        // Counts calls of the hook. Page p must show number p + 1, so a footer printed twice, or
        // printed in an extra pass, would shift the numbers.
        int footers = 0;
        footer->Add<TQRLabel>(QStringLiteral("rodape"))->OnPrint = [&](QString& v) {
            v = QStringLiteral("RODAPE %1").arg(++footers);
        };
        TQRBand* summary = rep.AddBand(rbSummary);
        summary->Height = 10;
        summary->Add<TQRLabel>(QStringLiteral("fim"), QStringLiteral("FIM"))->SetBounds(0, 0, 60, 10);
        ASSERT_TRUE(rep.Prepare()) << rep.ErrorText().toStdString();
        // Five rows a page: 20 + 5 x 10 + 30 = 100.
        const int pages = rows <= 5 ? 1 : (rows + 4) / 5;
        ASSERT_EQ(rep.PageCount(), pages);
        for (int p = 0; p < pages; ++p) {
            const auto tops = Tops(rep.Pages().pages[size_t(p)]);
            // For 12 rows this gives 5, 5 and 2 rows on the pages, and the footer stands at 70, 70
            // and 40. Without rows it stands at 20, directly under the page header.
            const int onPage = std::min(5, rows - p * 5);
            const QString rodape = QStringLiteral("RODAPE %1").arg(p + 1);
            ASSERT_TRUE(tops.count(rodape)) << p;
            EXPECT_DOUBLE_EQ(tops.at(rodape), 20 + 10 * std::max(0, onPage)) << "right under the rows";
            EXPECT_EQ(tops.count(QStringLiteral("FIM")), p == pages - 1 ? 1u : 0u);
        }
        // Without rows the footer still closes the page once.
        EXPECT_EQ(rep.Pages().pages.back().Text().count(QStringLiteral("RODAPE")), 1);
    }
}

// Prints three kinds of sub-detail below each master row: one driven by a hook, one reading its
// own table, one with neither. The expected text fixes their order, which is the order in which
// the bands were added.
TEST(Report, SubDetailRowsOfTheirOwnAndThePageCountWhilePreparing)
{
    // Two master rows of 2 and 0 items, asked from a hook; a third sub-detail reads a table.
    TQuickRep rep;
    const std::vector<int> itens{2, 0};
    TQRMemoryRows masters({"NOTA"}, {{QStringLiteral("N1")}, {QStringLiteral("N2")}});
    rep.SetRowSource(&masters);
    rep.TwoPass = TQuickRep::tpAlways;
    std::vector<int> totals;
    // Runs once for every page in every pass, so a one-page report prepared in two passes leaves
    // two entries.
    rep.AddBand(rbPageHeader)->BeforePrint = [&](bool&) { totals.push_back(rep.TotalPages()); };
    TQRBand* detail = rep.AddBand(rbDetail);
    detail->Add<TQRDBText>(QStringLiteral("nota"))->DataField = QStringLiteral("NOTA");
    TQRSubDetail* sub = rep.AddSubDetail(QStringLiteral("subItens"));
    // The record number of the sub-detail is already that of the row being asked for, starting at
    // 1 for each master. Master 1 answers yes for 1 and 2 and no for 3; master 2 has no items and
    // answers no at once. The master's own number also starts at 1, hence the - 1 for the index.
    sub->OnNeedData = [&](bool& more) { more = sub->RecordNumber() <= itens[size_t(rep.RecordNumber() - 1)]; };
    sub->Add<TQRLabel>(QStringLiteral("item"))->OnPrint = [&](QString& v) {
        v = QStringLiteral("ITEM %1.%2").arg(rep.RecordNumber()).arg(sub->RecordNumber());
    };
    TQRMemoryRows tabela({"X"}, {{QStringLiteral("A")}, {QStringLiteral("B")}});
    // AddBand returns the general band type. The cast checks that this kind really creates a
    // sub-detail and gives access to its row source.
    auto* porTabela = dynamic_cast<TQRSubDetail*>(rep.AddBand(rbSubDetail, QStringLiteral("subTabela")));
    ASSERT_NE(porTabela, nullptr);
    porTabela->SetRowSource(&tabela);
    auto* x = porTabela->Add<TQRDBText>(QStringLiteral("x"));
    x->DataField = QStringLiteral("X");
    // Points the field at the sub-detail's own table, because X is not a field of the master rows.
    x->Source = &tabela;
    // Without a source or hook a sub-detail prints once a row, as before.
    rep.AddBand(rbSubDetail)->Add<TQRLabel>(QStringLiteral("uma"), QStringLiteral("UMA VEZ"));
    ASSERT_TRUE(rep.Prepare()) << rep.ErrorText().toStdString();
    const QString t = rep.Pages().pages.at(0).Text();
    EXPECT_EQ(t.count(QStringLiteral("ITEM ")), 2);
    // A and B appear under both masters, so the table has to be read from its start again for each
    // of them.
    for (const char* s : {"N1\nITEM 1.1\nITEM 1.2\nA\nB\nUMA VEZ\nN2\nA\nB\nUMA VEZ"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(s))) << t.toStdString();
    EXPECT_EQ(totals, (std::vector<int>{0, 1})) << "0 in the counting pass, then its count";
    EXPECT_EQ(rep.TotalPages(), 0) << "outside a preparation";
}

// Checks that a row goes to the next page when that page offers more room, and that a row too tall
// for either page does not cause a break for nothing.
TEST(Report, ARowBelowHeadersThatFillThePageGoesOnToTheNextPage)
{
    // Page 1's headers take 90 of 100 units; the next pages' 20.
    TQuickRep rep;
    rep.PaperSize = Custom;
    rep.CustomPaperMM = QSizeF(100, 100 * 25.4 / 96);
    rep.TopMargin = rep.BottomMargin = 0;
    TQRBand* header = rep.AddBand(rbPageHeader);
    // The height is set in the hook, just before the header is placed, so the room left on a page
    // is known only after its headers have been laid out. Page 1 keeps 10 units for rows, page 2
    // keeps 80.
    header->BeforePrint = [&](bool&) { header->Height = rep.PageNumber() == 1 ? 90 : 20; };
    TQRBand* detail = rep.AddBand(rbDetail);
    detail->Height = 30;
    detail->ForceNewPage = true; // never a page of headers alone for it
    detail->Add<TQRLabel>(QStringLiteral("linha"), QStringLiteral("LINHA"))->SetBounds(0, 0, 60, 10);
    ASSERT_TRUE(rep.Prepare());
    ASSERT_EQ(rep.PageCount(), 2);
    EXPECT_FALSE(rep.Pages().pages[0].Text().contains(QStringLiteral("LINHA")));
    // The row of 30 does not fit in the 10 units of page 1 and starts on page 2 right under its
    // 20-unit header.
    EXPECT_EQ(Tops(rep.Pages().pages[1]).at(QStringLiteral("LINHA")), 20);
    // A band taller than any page stays where it is.
    detail->Height = 120;
    ASSERT_TRUE(rep.Prepare());
    EXPECT_EQ(rep.PageCount(), 1);
}

// A justified text: every line of a paragraph but its last reaches the right edge, the last one
// and a one-line paragraph stay as they stand, and a word wider than the line is kept whole.
TEST(Report, JustifiedTextStretchesEveryLineButTheLastAndNeverSplitsAWord)
{
    TQuickRep rep;
    rep.Units = upMM;
    auto* band = rep.AddBand(rbTitle);
    band->Height = 10;
    auto* memo = band->Add<TQRMemo>("texto");
    memo->Font.Size = 10;
    memo->Justify = true;
    // The box is far too short for the text on purpose; it has to grow downwards while its width
    // of 90 mm sets the line breaks.
    memo->SetBounds(0, 0, 90, 5);
    const QString longo = QStringLiteral("PARALELEPIPEDOPARALELEPIPEDOPARALELEPIPEDOPARALELEPIPEDO");
    // Three paragraphs: one that wraps and starts with blanks that must be kept, one of a single
    // short line, and one whose first word is too long for a line.
    memo->Lines = {
        QStringLiteral("          Recebemos de Fulano de Tal, a importância de R$ 150,00 referente ao pagamento da "
                       "parcela um de três do documento quarenta e dois, em dinheiro."),
        QStringLiteral("Curta."), longo + QStringLiteral(" fim")};
    ASSERT_TRUE(rep.Prepare()) << rep.ErrorText().toStdString();
    const TQRPageItem* item = nullptr;
    for (const TQRPageItem& i : rep.Pages().pages.front().items)
        if (i.kind == TQRPageItem::JustifiedLines) item = &i;
    ASSERT_NE(item, nullptr);
    // Five is the least possible: two or more lines of the first paragraph, one for the short one,
    // and two for the long word and what follows it.
    ASSERT_GE(item->lines.size(), 5);
    const int n = int(item->lines.size());
    // A line break at the end of an entry marks the last line of a paragraph, the kind that is not
    // stretched. The long word carries none, since "fim" still follows it. The checks count from
    // the end because the number of lines in the first paragraph depends on the font.
    EXPECT_TRUE(item->lines.at(n - 1) == "fim\n");
    EXPECT_EQ(item->lines.at(n - 2), longo) << "the long word whole, on a line of its own";
    EXPECT_EQ(item->lines.at(n - 3), "Curta.\n");
    EXPECT_TRUE(item->lines.front().startsWith("          Recebemos"));
    EXPECT_FALSE(item->lines.front().endsWith(u'\n'));
    EXPECT_GE(item->rect.height() + 0.01, n * item->lineHeight) << "the box grew with its lines";
    EXPECT_TRUE(rep.Pages().pages.front().Text().contains("de três do documento")) << "searchable as one text";

    // Drawn: the rightmost ink of each line of the first paragraph but its last sits at the edge.
    const double dpi = 200;
    const QImage page = rep.Pages().PageImage(0, dpi);
    const double pxPerUnit = dpi / 25.4;
    const int right = int((item->rect.right()) * pxPerUnit);
    // Scans the pixel rows of one line across the page and returns the rightmost dark column, or
    // -1 for a line without ink.
    auto rightmostInk = [&](int line) {
        const int top = int((item->rect.top() + line * item->lineHeight) * pxPerUnit);
        const int bottom = int((item->rect.top() + (line + 1) * item->lineHeight) * pxPerUnit);
        int most = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) most = std::max(most, x);
        return most;
    };
    int paragraphLast = 0;
    while (!item->lines.at(paragraphLast).endsWith(u'\n')) ++paragraphLast;
    ASSERT_GE(paragraphLast, 1);
    for (int l = 0; l < paragraphLast; ++l)
        EXPECT_NEAR(rightmostInk(l), right, 0.6 * pxPerUnit) << "line " << l << " stretched to the width";
    // The two unstretched lines have to end clearly short of the edge, by 5 and by 40 mm, whereas
    // the stretched ones may miss it by no more than 0.6 mm.
    EXPECT_LT(rightmostInk(paragraphLast), right - 5 * pxPerUnit) << "the paragraph's last line as it stands";
    EXPECT_LT(rightmostInk(n - 3), right - 40 * pxPerUnit) << "a one-line paragraph as it stands";

    QTemporaryDir dir;
    const QString pdf = dir.filePath("j.pdf");
    ASSERT_TRUE(rep.ExportToPDF(pdf));
    // Stretched gaps may be read back as several blanks. Reducing each run to one lets a plain
    // phrase match.
    const QString text = PdfText(pdf).simplified();
    EXPECT_TRUE(text.contains("Recebemos de Fulano de Tal")) << text.toStdString();
    EXPECT_TRUE(text.contains(longo)) << text.toStdString();
}
