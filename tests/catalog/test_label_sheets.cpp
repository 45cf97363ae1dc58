// The label selection screen over the search fixture: how a position is filled, Ctrl+A, the
// margins per page, and the three sheets read back from their PDF (pdftotext for the texts and
// their places, pdftoppm and zbarimg for the bars).

#include "SearchFixture.h"
#include "catalog/ConsultaPrecoU.h"
#include "catalog/SelecionaEtiquetaU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/report/QRPrinter.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/PdfPages.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A word of the PDF and its box in millimetres from the page's top left.
struct TWord {
    QString text;
    double x, y;
};

QString RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

std::vector<TWord> Words(const QString& pdf)
{
    const QString html = RunTool("pdftotext", {"-bbox", pdf, "-"});
    std::vector<TWord> out;
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out.push_back({m.captured(3).replace("&amp;", "&"), m.captured(1).toDouble() * 25.4 / 72,
                       m.captured(2).toDouble() * 25.4 / 72});
    }
    return out;
}

QString Texts(const std::vector<TWord>& words)
{
    QStringList t;
    for (const TWord& w : words) t << w.text;
    return t.join(' ');
}

// Codes zbarimg reads on the page rendered at 300 dpi.
QStringList Bars(const QString& pdf, const QString& dir)
{
    const QString prefix = dir + "/page";
    testsupport::PdfToPng({"-r", "300", "-f", "1", "-l", "1"}, pdf, prefix);
    QStringList pngs = QDir(dir).entryList({"page*.png"});
    if (pngs.isEmpty()) return {};
    QStringList codes = RunTool("zbarimg", {"-q", "--raw", dir + "/" + pngs.first()}).split('\n', Qt::SkipEmptyParts);
    codes.removeDuplicates(); // equal symbols are reported once
    codes.sort();
    return codes;
}

class LabelSheets : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        LoadSearchFixture(db());
        // The search of the right button keeps its colunas.ini in the working folder.
        previousFolder = QDir::currentPath();
        QDir::setCurrent(work.path());
        SetPreviewHook([this](TQRPrinter& p) {
            ++previews;
            pdf = dir.filePath(QStringLiteral("sheet%1.pdf").arg(previews));
            ASSERT_TRUE(p.Report()->ExportToPDF(pdf));
        });
        f = std::make_unique<TSelecionaEtiquetaF>(nullptr, &db());
        f->CompanyLabelName = "MIRAV";
        vcltest::ShowForm(f.get());
    }
    void TearDown() override
    {
        f.reset();
        SetPreviewHook(nullptr);
        QDir::setCurrent(previousFolder);
        vcltest::TScreenTest::TearDown();
    }
    TDatabase& db() { return *t_->Database(); }
    void Fill(std::vector<TSelecionaEtiquetaF::TPosition>& page, int index, const QString& code, int product)
    {
        f->LabelCode = code;
        f->ProductId = product;
        f->SelecionaPosition(page[size_t(index)], 1);
    }
    QString Line(int position) const
    {
        const auto& p = f->Positions65[size_t(position)];
        return p.Code->Caption() + "|" + p.Code->Hint() + "|" + p.Price->Caption() + "|" + p.Price->Hint();
    }
    void Print(int sheet)
    {
        f->suiRadioGroup1->SetItemIndex(sheet);
        f->suiButton15Click(nullptr);
        EXPECT_TRUE(f->suiButton15->Enabled());
    }
    std::unique_ptr<TestDatabase> t_;
    std::unique_ptr<TSelecionaEtiquetaF> f;
    QTemporaryDir dir;
    QTemporaryDir work;
    QString previousFolder;
    int previews = 0;
    QString pdf;
};

TEST_F(LabelSheets, FillRulesOfAPosition)
{
    const struct {
        const char* sql; // a change to the fixture first
        const char* code;
        int product;
        const char* line; // code | name | price | reference
    } cases[] = {
        {"", "12", 1, "0012|COCA COLA|R$ 8,50|12"},
        {"", "", 6, "0000|CORTE DE CABELO|R$ 30,00|17"},
        {"", "7891234567895", 1, "7891234567895|COCA COLA|R$ 8,50|12"},
        // The scale name wins and is cut at 19; the cost-range price is bare.
        {"", "2000123", 4, "2000123|MUSSARELA FATIADA K|11,00|15"},
        {"", "19", 8, "0019|PASTEL|AV12,50 AP15,00|PASTEL"},
        {"", "20", 9, "0020|SUCO DE LARANJA|80,00|20"}, // every ceiling below the cost: the cost
        // A product row is read again only for another product, hence the changes between them.
        {"UPDATE PRODUTOS SET VALOR_FIXO = 'N' WHERE COD_PRODUTO = 8", "19", 8, "0019|PASTEL|4,40|PASTEL"},
        {"DELETE FROM GRUPOCUSTO", "20", 9, "0020|SUCO DE LARANJA|R$ 120,00|20"},
        {"", "19", 8, "0019|PASTEL|AV12,50 AP15,00|PASTEL"}, // two values whatever VALOR_FIXO says
    };
    int position = 0;
    for (const auto& c : cases) {
        if (*c.sql) db().ExecSQL(c.sql);
        Fill(f->Positions65, position, c.code, c.product);
        EXPECT_EQ(Line(position).toStdString(), c.line) << c.code << " " << c.product;
        EXPECT_EQ(f->Positions65[size_t(position)].Shapes[0]->BrushColor(), clLime);
        ++position;
    }
    EXPECT_EQ(f->LabelCode, "0019");             // the padded code replaces the current one
    f->SelecionaPosition(f->Positions65[0], -1); // toggled: freed
    EXPECT_EQ(Line(0), "|||");
    EXPECT_EQ(f->Positions65[0].Shapes[0]->BrushColor(), clWhite);
}

TEST_F(LabelSheets, CtrlAFillsTheFreePositionsThenFreesThemAllWithOneStateForBothPages)
{
    Fill(f->Positions65, 2, "12", 1);
    f->LabelCode = "19";
    f->ProductId = 8;
    vcltest::PressKey(f->suiButton15, 'A', {ssCtrl});
    int selected = 0;
    for (const auto& p : f->Positions65) selected += p.Selected();
    EXPECT_EQ(selected, 65);
    EXPECT_EQ(f->Positions65[2].Code->Caption(), "0012"); // the one chosen by hand keeps its product
    EXPECT_EQ(f->Positions65[3].Code->Caption(), "0019");
    EXPECT_TRUE(f->SelectAllState);

    f->suiPageControl1->SetActivePageIndex(1);
    vcltest::PressKey(f->suiButton15, 'T', {ssCtrl}); // frees on page "40": nothing there
    for (const auto& p : f->Positions40) EXPECT_FALSE(p.Selected());
    vcltest::PressKey(f->suiButton15, 'A', {ssCtrl});
    for (const auto& p : f->Positions40) EXPECT_TRUE(p.Selected());
    EXPECT_EQ(f->Positions40[0].Shapes.size(), 3u);
    for (TShape* s : f->Positions40[5].Shapes) EXPECT_EQ(s->BrushColor(), clLime);

    f->suiPageControl1->SetActivePageIndex(0);
    vcltest::PressKey(f->suiButton15, 'A', {ssCtrl}); // the state was true: frees every position
    for (const auto& p : f->Positions65) EXPECT_FALSE(p.Selected());
}

TEST_F(LabelSheets, RightButtonSwapsTheProductThroughTheSearch)
{
    f->LabelCode = "12";
    f->ProductId = 1;
    vcltest::ExpectModal<TConsultaPrecoF>([](TConsultaPrecoF& s) {
        EXPECT_TRUE(s.LabelMode);
        s.suiEdit1->SetText("PASTEL");
        s.Atualiza();
        s.suiDBGrid1DblClick(nullptr);
    });
    f->PositionMouseDown(f->Positions65[4], mbRight);
    f->PositionMouseUp(f->Positions65[4], mbRight);
    EXPECT_EQ(Line(4), "0019|PASTEL|AV12,50 AP15,00|PASTEL");
    f->PositionMouseUp(f->Positions65[5], mbLeft); // later fills take the chosen product
    EXPECT_EQ(f->Positions65[5].Code->Caption(), "0019");
    f->PositionMouseUp(f->Positions65[5], mbLeft);
    EXPECT_FALSE(f->Positions65[5].Selected());
}

TEST_F(LabelSheets, MarginsAreStoredPerPageAndBadOnesAnswerOnEverySheet)
{
    f->Edit2->SetText("3");
    f->EditExit(f->Edit2);
    f->suiPageControl1->SetActivePageIndex(1);
    f->suiPageControl1TabActive(nullptr);
    EXPECT_EQ(f->suiRadioGroup1->ItemIndex(), 2);
    EXPECT_EQ(f->Edit2->Text(), "0");
    f->Edit2->SetText("5");
    f->EditExit(f->Edit2);
    EXPECT_EQ(db().QueryValue("select ETIQUETAS_DIREITA || '/' || E40_DIREITA from CONFIGURACOES").toString(), "3/5");
    f->Edit2->SetText("");
    f->EditExit(f->Edit2); // empty: null, shown as "0"
    f->suiPageControl1->SetActivePageIndex(0);
    f->suiPageControl1TabActive(nullptr);
    EXPECT_EQ(f->Edit2->Text(), "3");
    EXPECT_EQ(f->suiRadioGroup1->ItemIndex(), 2); // the radio stays on "40"
    f->Edit2->SetText("2,5");
    EXPECT_THROW(f->EditExit(f->Edit2), std::exception);
    EXPECT_EQ(db().QueryValue("select ETIQUETAS_DIREITA from CONFIGURACOES").toInt(), 3);

    for (int sheet : {0, 1, 2}) {
        f->suiRadioGroup1->SetItemIndex(sheet); // the page's stored margins come back
        f->Edit2->SetText("2,5");
        vcltest::ExpectDialog("Margens inválidas!");
        f->suiButton15Click(nullptr);
        EXPECT_TRUE(f->suiButton15->Enabled());
        EXPECT_EQ(previews, sheet + 1); // the preview still opens
    }
}

TEST_F(LabelSheets, PositionsPrintAtTheirPlacesOnThe65Sheet)
{
    Fill(f->Positions65, 0, "12", 1);
    Fill(f->Positions65, 6, "12", 1);
    Print(1);
    ASSERT_EQ(previews, 1);
    const auto words = Words(pdf);
    EXPECT_EQ(Texts(words), "MIRAV 0012 COCA COLA R$ 8,50 (12) MIRAV 0012 COCA COLA R$ 8,50 (12)");
    std::vector<TWord> codes;
    for (const TWord& w : words)
        if (w.text == "0012") codes.push_back(w);
    ASSERT_EQ(codes.size(), 2u);
    // Left margin 2, top 5: position 1 at (1.1, 2.1), position 7 at (40.5, 23.3); the code 8.7 lower.
    EXPECT_NEAR(codes[0].x, 3.1, 1.0);
    EXPECT_NEAR(codes[0].y, 15.8, 1.5);
    EXPECT_NEAR(codes[1].x, 42.5, 1.0);
    EXPECT_NEAR(codes[1].y, 37.0, 1.5);
    EXPECT_EQ(Bars(pdf, dir.path()), QStringList({"0012"}));
}

TEST_F(LabelSheets, TheSheetsPrintTheirPriceLinesAndBars)
{
    db().ExecSQL("DELETE FROM GRUPOCUSTO");
    Fill(f->Positions65, 0, "20", 9);            // R$ 120,00
    Fill(f->Positions65, 1, "19", 8);            // CODIGO = COD_BARRAS: no parentheses
    Fill(f->Positions65, 2, "7891234567895", 1); // EAN-13 on the 65 sheet
    Fill(f->Positions65, 29, "12", 1);           // beyond the 25 sheet
    f->Edit5->SetText("3");
    Print(1);
    QString text = Texts(Words(pdf));
    EXPECT_TRUE(text.contains("R$ 120,00 - 3 x 40,00")) << text.toStdString();
    EXPECT_TRUE(text.contains("AV12,50 AP15,00 - 3 x 5,00")) << text.toStdString(); // the term price divided
    QStringList bars = Bars(pdf, dir.path());
    EXPECT_TRUE(bars.contains("7891234567895")) << bars.join(',').toStdString();
    EXPECT_TRUE(bars.contains("0012")) << bars.join(',').toStdString();

    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
    f->Edit5->SetText("0");
    Print(0);
    text = Texts(Words(pdf));
    EXPECT_EQ(text.count("MIRAV"), 3); // position 30 is not on the 25 sheet
    EXPECT_TRUE(text.contains("AV12,50 AP15,00")) << text.toStdString();
    EXPECT_FALSE(text.contains("(")) << text.toStdString();
    bars = Bars(pdf, dir.path());
    EXPECT_TRUE(bars.contains("0020")) << bars.join(',').toStdString();
    EXPECT_TRUE(bars.contains("0019")) << bars.join(',').toStdString();

    f->suiCheckBox1->SetChecked(true); // "Não mostra valor"
    Print(1);
    text = Texts(Words(pdf));
    EXPECT_FALSE(text.contains("R$")) << text.toStdString();
    EXPECT_TRUE(text.contains("SUCO DE LARANJA"));
}

TEST_F(LabelSheets, BareCostRangePriceWithInstalments)
{
    db().ExecSQL("UPDATE GRUPOCUSTO SET PC_LUCRO = 0");
    db().ExecSQL("UPDATE PRODUTOS SET CUSTO = 12.5 WHERE COD_PRODUTO = 4");
    Fill(f->Positions65, 0, "15", 4);
    f->Edit5->SetText("2");
    Print(1);
    EXPECT_TRUE(Texts(Words(pdf)).contains("12,50 - 2 x 6,25")) << Texts(Words(pdf)).toStdString();
}

TEST_F(LabelSheets, OpticalSheetPrintsOnlyTheSelectedTagsOnOnePage)
{
    f->suiPageControl1->SetActivePageIndex(1);
    f->suiPageControl1TabActive(nullptr);
    Print(2); // nothing selected: one blank page
    EXPECT_TRUE(Texts(Words(pdf)).isEmpty());
    EXPECT_TRUE(RunTool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+1\\n")));

    Fill(f->Positions40, 1, "12", 1); // (right, 1)
    vcltest::SavePng(f.get(), "etiquetas-40");
    Print(2);
    const auto words = Words(pdf);
    EXPECT_EQ(Texts(words), "MIRAV 0012 COCA COLA R$ 8,50");
    for (const TWord& w : words) {
        EXPECT_GT(w.x, 10 + 93.13 - 1) << w.text.toStdString();
        EXPECT_LT(w.y, 10 + 5.29 + 12.7) << w.text.toStdString();
    }
    EXPECT_EQ(Bars(pdf, dir.path()), QStringList({"0012"}));

    f->suiPageControl1->SetActivePageIndex(0);
    Fill(f->Positions65, 0, "12", 1);
    Fill(f->Positions65, 6, "19", 8);
    vcltest::SavePng(f.get(), "etiquetas-25-65");
}

} // namespace
