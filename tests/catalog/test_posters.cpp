// The promotion posters on a real database: the poster routine through both layouts (its question
// for the previous price and its checks), the printed texts of the poster's cases read back with
// pdftotext, the selections of the promotions list with two promotions in force, the colours of a
// coloured poster on the rendered page, and texts that must fit their boxes.

#include "catalog/relPromocaoA4MU.h"
#include "catalog/relPromocaoA4U.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesPromocao.h"
#include "platform/report/QRContext.h"
#include "platform/report/QRPrinter.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/TestingMain.h"
#include "tests/core/CoreFixture.h"
#include "tests/support/Golden.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString PosterPdfText(const TQRPages& pages)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("cartaz.pdf");
    if (!pages.ExportToPDF(pdf)) return QString();
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class Posters : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        catalog::RegisterPosterLayouts();
        SetPreviewHook([this](TQRPrinter& printer) {
            EXPECT_TRUE(dadosF->PreviewWholePage);
            ASSERT_TRUE(printer.Generate()) << printer.ErrorText().toStdString();
            previews.push_back(printer.Pages());
        });
        const char* products[] = {
            "(1, 101, '7891000100011', 'ARROZ', 'UN', 9.9, NULL, NULL, NULL)",
            "(2, 102, '7891000100028', 'FEIJAO', 'UN', 9.9, NULL, NULL, NULL)",
            "(3, 103, '7891000100035', 'ACUCAR', 'UN', 4, NULL, NULL, NULL)",
            "(4, 104, '7891000100042', 'OLEO', 'UN', 8, 12, 90, '17891000100049')",
            "(5, 105, '2000123', 'QUEIJO', 'KG', 30, NULL, NULL, NULL)",
            "(6, 106, '7891000100066', 'CAFE', 'UN', 12, NULL, NULL, NULL)",
            "(7, 107, '7891000100073', 'LEITE', 'UN', 5, NULL, NULL, NULL)",
            "(8, 108, '2', 'PAO', 'UN', 1, NULL, NULL, NULL)",
        };
        for (const char* p : products)
            st.Exec(QStringLiteral(
                        "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, UNIDADE, VL_VENDA, "
                        "PROD_QT_ATACADO, PROD_VLVENDA_ATACADO, COD_BARRAS_CAIXA) VALUES ") +
                    p);
        st.Exec("UPDATE PRODUTOS SET STATUS='ATIVO'");
        Promotion(10, 1, -1, 3, 9.9); // the price itself carries the offer
        Promotion(20, 2, 0, 5, 7.5);
        Promotion(40, 4, -2, 2, 80, "'S'"); // the box
        Promotion(60, 6, -10, -1, 10);      // ended yesterday
        Promotion(70, 7, -3, 3, 4.5);       // two of one kind in force: the newer wins
        Promotion(71, 7, -1, 4, 4.2);
    }
    void TearDown() override
    {
        SetPreviewHook(nullptr);
        vcltest::TScreenTest::TearDown();
    }
    void Promotion(int key, int product, int fromDays, int toDays, double value, const char* box = "NULL")
    {
        const QDate today = QDate::currentDate();
        st.Exec(QStringLiteral("INSERT INTO CAD_PROMOCAO (PROMOCAO_CODIGO, COD_PRODUTO, PROMOCAO_INICIO, PROMOCAO_FIM, "
                               "PROMOCAO_VALOR, PROMOCAO_CAIXA) VALUES (?, ?, ?, ?, ?, %1)")
                    .arg(box),
                {key, product, QDateTime(today.addDays(fromDays), QTime()), QDateTime(today.addDays(toDays), QTime()),
                 value});
    }
    // The text of each poster of the last preview.
    QStringList PosterTexts()
    {
        QStringList out;
        if (previews.empty()) return out;
        for (const TQRPage& page : previews.back().pages) {
            TQRPages one;
            one.units = previews.back().units;
            one.pages = {page};
            out << PosterPdfText(one).simplified();
        }
        return out;
    }

    TStation st;
    std::vector<TQRPages> previews;
};

} // namespace

// One product through both layouts: the previous price asked when the price already is the
// promotion, its checks, and the poster's cases.
TEST_F(Posters, OneProductThroughBothLayouts)
{
    struct Case {
        const char* trace;
        int product;
        const char* answer; // nullptr: no question; "" with cancel
        TModalResult reply;
        QStringList shown; // texts on the poster
        QStringList absent;
    };
    const Case cases[] = {
        {"previous price typed", 1, "12,90", mrOk, {"DE R$12,90", "POR:", "9,90", "ARROZ", "Código: 101"}, {"0,00"}},
        {"question cancelled: the price", 1, "", mrCancel, {"9,90", "ARROZ"}, {"DE R$"}},
        {"empty answer: none", 1, "", mrOk, {"9,90"}, {"DE R$"}},
        {"previous price equal to the price", 1, "9,90", mrOk, {"9,90"}, {"DE R$"}},
        {"promotion in force", 2, nullptr, mrOk, {"DE R$9,90", "7,50", "FEIJAO"}, {}},
        {"no promotion", 3, nullptr, mrOk, {"4,00", "ACUCAR"}, {"DE R$"}},
        {"box promotion", 4, nullptr, mrOk, {"OLEO CX C/12", "DE R$90,00", "80,00", "Código: 17891000100049"}, {}},
        {"weighed code", 5, nullptr, mrOk, {"Código: 123", "30,00"}, {"Código: 105"}},
        {"two promotions in force", 7, nullptr, mrOk, {"DE R$5,00", "4,20"}, {"4,50"}},
    };
    for (const bool half : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.trace) + (half ? " (half page)" : " (whole page)"));
            previews.clear();
            if (c.answer) vcltest::ExpectInput("Valor Anterior:", c.answer, c.reply);
            FuncoesU::PrintPromotionPoster(half, false, false, c.product, "oferta");
            vcltest::Verify();
            ASSERT_EQ(previews.size(), 1u);
            const QStringList posters = PosterTexts();
            ASSERT_EQ(posters.size(), 1);
            EXPECT_TRUE(posters[0].startsWith("OFERTA")) << posters[0].toStdString();
            for (const QString& t : c.shown)
                EXPECT_TRUE(posters[0].contains(t)) << t.toStdString() << " in " << posters[0].toStdString();
            for (const QString& t : c.absent)
                EXPECT_FALSE(posters[0].contains(t)) << t.toStdString() << " in " << posters[0].toStdString();
            EXPECT_FALSE(dadosF->PreviewWholePage);
        }
    }
    // The question names the price and the product.
    vcltest::ExpectInput("Valor Anterior:", "", mrCancel);
    FuncoesU::PrintPromotionPoster(false, false, false, 1, "x");
    ASSERT_FALSE(vcltest::ShownDialogs().empty());
    EXPECT_EQ(vcltest::ShownDialogs().back().Caption, "Valor: 9,90 ARROZ");
    // The code rule for barcodes shorter than three characters differs between the layouts.
    const QString codes[] = {"Código:", "Código: 108"};
    for (const bool half : {false, true}) {
        previews.clear();
        FuncoesU::PrintPromotionPoster(half, false, false, 8, "x");
        // The big price may come before or after the code line in reading order.
        const QString text = PosterTexts().value(0);
        EXPECT_TRUE(text.contains(codes[half])) << text.toStdString();
        EXPECT_EQ(text.contains("108"), half) << text.toStdString();
    }
}

TEST_F(Posters, RefusedPreviousPricesPrintNothing)
{
    previews.clear();
    vcltest::ExpectInput("Valor Anterior:", "5,00");
    vcltest::ExpectDialog(FuncoesU::kPreviousValueTooLow);
    FuncoesU::PrintPromotionPoster(false, false, false, 1, "oferta");
    EXPECT_TRUE(previews.empty());
    vcltest::ExpectInput("Valor Anterior:", "doze");
    EXPECT_THROW(FuncoesU::PrintPromotionPoster(true, false, false, 1, "oferta"), rtl::EConvertError);
    EXPECT_TRUE(previews.empty());
    EXPECT_FALSE(dadosF->PreviewWholePage);
    // A product that does not exist: an empty poster, no question.
    FuncoesU::PrintPromotionPoster(false, false, false, 999, "oferta");
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_FALSE(PosterPdfText(previews.back()).contains("Código"));
}

// Promotions chosen on the promotions list: one poster per product and kind, no question; an
// ended promotion prints as a product without promotion; of two in force the newer prints once.
TEST_F(Posters, SelectionsOfThePromotionsList)
{
    FuncoesU::PrintPromotionPoster(false, false, false, 3, "oferta", {20, 40, 60});
    ASSERT_EQ(previews.size(), 1u);
    QStringList posters = PosterTexts();
    ASSERT_EQ(posters.size(), 3); // by name: CAFE, FEIJAO, OLEO
    EXPECT_TRUE(posters[0].contains("CAFE"));
    EXPECT_TRUE(posters[0].contains("12,00"));
    EXPECT_FALSE(posters[0].contains("DE R$"));
    EXPECT_FALSE(posters[0].contains("0,00 ")) << posters[0].toStdString();
    EXPECT_TRUE(posters[1].contains("DE R$9,90"));
    EXPECT_TRUE(posters[1].contains("7,50"));
    EXPECT_TRUE(posters[2].contains("OLEO CX C/12"));
    EXPECT_TRUE(posters[2].contains("80,00"));

    previews.clear();
    FuncoesU::PrintPromotionPoster(true, false, false, 2, "oferta", {70, 71});
    posters = PosterTexts();
    ASSERT_EQ(posters.size(), 1);
    EXPECT_TRUE(posters[0].contains("4,20"));
    EXPECT_TRUE(posters[0].contains("DE R$5,00"));

    // Wholesale prices: the box price is the sale price of the poster.
    previews.clear();
    FuncoesU::PrintPromotionPoster(false, true, false, 1, "oferta", {40});
    posters = PosterTexts();
    ASSERT_EQ(posters.size(), 1);
    EXPECT_TRUE(posters[0].contains("DE R$90,00")) << posters[0].toStdString();
}

// The poster texts as reviewed (MIRAV_UPDATE_GOLDEN=1 writes them again), the colours of a
// coloured poster, page images of both layouts, and the longest texts inside their boxes.
TEST_F(Posters, GoldenTextColoursAndFit)
{
    const char* goldens[] = {"cartaz-inteiro.txt", "cartaz-meia.txt"};
    for (const bool half : {false, true}) {
        SCOPED_TRACE(half ? "half page" : "whole page");
        previews.clear();
        FuncoesU::PrintPromotionPoster(half, false, true, 4, "Promoção");
        ASSERT_EQ(previews.size(), 1u);
        const QString text = PosterPdfText(previews.back());
        EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_CATALOG_GOLDEN_DIR) + "/" + goldens[half], text));

        const QImage page = previews.back().PageImage(0, 50);
        page.save(vcltest::OutputFolder() + (half ? "/cartaz-meia.png" : "/cartaz-inteiro.png"));
        auto count = [&](QRect mm, QColor colour) {
            const double px = 50 / 25.4;
            int n = 0;
            for (int y = int((mm.top() + 10) * px); y < int((mm.bottom() + 10) * px); ++y)
                for (int x = int((mm.left() + 10) * px); x < int((mm.right() + 10) * px); ++x)
                    if (QColor(page.pixel(x, y)) == colour) ++n;
            return n;
        };
        const QRect headline(5, 4, 180, 20), price = half ? QRect(20, 75, 160, 55) : QRect(12, 157, 160, 55);
        EXPECT_GT(count(headline, Qt::red), 50);
        EXPECT_GT(count(headline, Qt::yellow), 500);
        EXPECT_GT(count(price, Qt::red), 500);
        EXPECT_EQ(count(price, Qt::yellow), 0);
        // The starburst is drawn under the price.
        EXPECT_GT(count(half ? QRect(40, 40, 140, 100) : QRect(10, 120, 170, 150), QColor(0xD8, 0xD8, 0xD8)), 500);
    }

    // The longest name a product may have with its box, and a large price, stay in their boxes.
    st.Exec("UPDATE PRODUTOS SET NOME_PRODUTO=?, PROD_VLVENDA_ATACADO=123456.78 WHERE COD_PRODUTO=4",
            {QString("ARROZ TIPO 1 LONGO FINO PARBOILIZADO ").repeated(4).left(150)});
    for (const bool half : {false, true}) {
        previews.clear();
        FuncoesU::PrintPromotionPoster(half, true, false, 4, "queima de estoque de fim de ano");
        ASSERT_EQ(previews.size(), 1u);
        for (const TQRPageItem& item : previews.back().pages.front().items) {
            if (item.kind == TQRPageItem::Lines) {
                EXPECT_LE(item.lines.size() * QRLineHeight(item.font, 25.4), item.rect.height() + 0.01);
                EXPECT_TRUE(item.lines.join(' ').endsWith("CX C/12"));
            } else if (item.kind == TQRPageItem::Text) {
                EXPECT_LE(QRTextWidth(item.font, item.text, 25.4), item.rect.width() + 0.01) << item.text.toStdString();
            }
        }
        EXPECT_TRUE(PosterPdfText(previews.back()).contains("123456,78"));
    }
}
