/*
 * Checks the document helpers: masks, check digits, state abbreviations and the EAN-13 bar code.
 * The validators are run over tables that mix good numbers with wrong check digits, wrong lengths
 * and letters. The bar code is followed in stages: first its string of 0 and 1 modules, then the
 * painted symbol, which is saved as PNG and read back by zbarimg. Without that program the
 * decoding step is skipped, not failed.
 */
#include "ZbarHelper.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/SysUtils.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace FuncoesU;

TEST(FuncoesDocumentos, Masks)
{
    EXPECT_EQ(FormatCpf(QStringLiteral("11144477735")), QStringLiteral("111.444.777-35"));
    // The mask cuts fixed slices and keeps its separators when the digits run out: 1114 gives 111,
    // then 4, then two empty slices.
    EXPECT_EQ(FormatCpf(QStringLiteral("1114")), QStringLiteral("111.4.-"));
    EXPECT_EQ(FormatCnpj(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(FormatCnpj(QString()), QStringLiteral("../-"));
    // Unlike the two masks above, this one drops the hyphen and pads with zeros on the left to
    // eight digits: 12345 becomes 00012345, then 00.012-345.
    EXPECT_EQ(FormatCep(QStringLiteral("01310-100")), QStringLiteral("01.310-100"));
    EXPECT_EQ(FormatCep(QStringLiteral("12345")), QStringLiteral("00.012-345"));
    EXPECT_EQ(FormatCep(QString()), QStringLiteral("00.000-000"));
    // EXPECT_THROW would check only the type, and the message text matters here too.
    try {
        FormatCep(QStringLiteral("123456789"));
        ADD_FAILURE() << "nine digits accepted";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("CEP inválido."));
    }
}

TEST(FuncoesDocumentos, CpfCnpjCheckDigits)
{
    // Published examples: the revenue service's own sample numbers and public company numbers.
    struct Case {
        const char* doc;
        bool valid;
    };
    // Worked example: 111444777 weighted 10 down to 2 sums to 162, 162 mod 11 is 8, so the first
    // check digit is 11 - 8 = 3. With that 3 appended and weights 11 down to 2 the sum is 204, the
    // remainder 6 and the second digit 5. Eleven zeros satisfy the same arithmetic and count as
    // valid.
    for (const Case& c :
         {Case{"111.444.777-35", true}, Case{"529.982.247-25", true}, Case{"00000000000", true},
          Case{"111.444.777-36", false}, Case{"529.982.247-52", false}, Case{"11.222.333/0001-81", true},
          Case{"00.000.000/0001-91", true}, Case{"60.701.190/0001-04", true}, Case{"33.000.167/0001-01", true},
          Case{"11.222.333/0001-18", false}, Case{"60.701.190/0001-05", false}, Case{"1114447773", false},
          Case{"111444777350", false}, Case{"", false}, Case{"ABC.DEF.GHI-JK", false}}) {
        EXPECT_EQ(IsValidCpfCnpj(QString::fromUtf8(c.doc)), c.valid) << c.doc;
    }
}

TEST(FuncoesDocumentos, GtinAndAccessKey)
{
    struct Case {
        const char* code;
        bool valid;
    };
    // The digits before the last are weighted 3 and 1 alternately from the right: 400638133393
    // sums to 89, and 1 completes it to 90. Lengths 8, 12 and 13 are accepted. Thirteen zeros
    // would pass the sum but are refused.
    for (const Case& c :
         {Case{"4006381333931", true}, Case{"9780306406157", true}, Case{"036000291452", true}, Case{"96385074", true},
          Case{"4006381333932", false}, Case{"0000000000000", false}, Case{"40063813339A1", false}, Case{"", false}}) {
        EXPECT_EQ(IsValidGtin(QString::fromUtf8(c.code)), c.valid) << c.code;
    }

    // The last of the 44 digits checks the 43 before it, weighted 2 to 9 from the right and
    // starting over. The sum here is 538, 538 mod 11 is 10, and 11 - 10 gives the final 1.
    const QString key = QStringLiteral("35210301234567000190550010000000011234567891");
    EXPECT_TRUE(IsValidAccessKey(key));
    QString wrong = key;
    wrong[43] = QLatin1Char('2');
    EXPECT_FALSE(IsValidAccessKey(wrong));
    EXPECT_FALSE(IsValidAccessKey(key.left(43)));
    EXPECT_FALSE(IsValidAccessKey(key + QLatin1Char('1')));
    QString letter = key;
    letter[10] = QLatin1Char('X');
    EXPECT_FALSE(IsValidAccessKey(letter));
    QString blank = key;
    blank[5] = QLatin1Char(' ');
    EXPECT_FALSE(IsValidAccessKey(blank));
    EXPECT_FALSE(IsValidAccessKey(QString(44, QLatin1Char('0')))); // a sum of zero
    EXPECT_FALSE(IsValidAccessKey(QString()));
}

TEST(FuncoesDocumentos, StateAbbreviationFromAnyStoredForm)
{
    // Case, accents, outer blanks and doubled inner blanks do not matter, but the whole name must
    // match: MATO GROSSO is not taken for Mato Grosso do Sul, and SÃO alone gives an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"SP", "SP"},
        {"sp", "SP"},
        {" SÃO PAULO ", "SP"},
        {"Sao Paulo", "SP"},
        {"MATO GROSSO", "MT"},
        {"Mato Grosso do Sul", "MS"},
        {"Pará", "PA"},
        {"PARAÍBA", "PB"},
        {"Rio  Grande do Norte", "RN"},
        {"EX", "EX"},
        {"", ""},
        {"SA", ""},
        {"SÃO", ""},
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(FuncoesU::StateAbbreviation(QString::fromUtf8(stored)), QString::fromUtf8(expected)) << stored;
}

TEST(FuncoesDocumentos, Ean13Modules)
{
    const QString m = Ean13Modules(QStringLiteral("3123456789012"));
    // 3 guard modules, 6 digits of 7, 5 centre modules, 6 digits of 7 and 3 guard modules make 95.
    // The left digits therefore start at 3, 10, 17 and so on up to 38, and the right ones at 50.
    ASSERT_EQ(m.size(), 95);
    EXPECT_EQ(m.left(3), QStringLiteral("101"));
    EXPECT_EQ(m.mid(45, 5), QStringLiteral("01010"));
    EXPECT_EQ(m.right(3), QStringLiteral("101"));
    // First digit 3: LLGGGL; digit 4 is "3" in a G position.
    EXPECT_EQ(m.mid(3, 7), QStringLiteral("0011001"));  // 1, L
    EXPECT_EQ(m.mid(17, 7), QStringLiteral("0100001")); // 3, G
    EXPECT_EQ(m.mid(24, 7), QStringLiteral("0011101")); // 4, G
    EXPECT_EQ(m.mid(31, 7), QStringLiteral("0111001")); // 5, G
    EXPECT_EQ(m.mid(38, 7), QStringLiteral("0101111")); // 6, L
    EXPECT_EQ(m.mid(50, 7), QStringLiteral("1000100")); // 7, R
    // A first character that is not a digit counts as 0.
    EXPECT_EQ(Ean13Modules(QStringLiteral("X123456789012")), Ean13Modules(QStringLiteral("0123456789012")));
    // Twelve characters, a letter after the first position and an empty string are all conversion
    // errors.
    EXPECT_THROW(Ean13Modules(QStringLiteral("312345678901")), rtl::EConvertError);
    EXPECT_THROW(Ean13Modules(QStringLiteral("31234A6789012")), rtl::EConvertError);
    EXPECT_THROW(Ean13Modules(QString()), rtl::EConvertError);
}

TEST(FuncoesDocumentos, Ean13DrawingDecodes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The reader checks the last digit, so these codes need a correct one: 312345678901 takes 9,
    // not the 2 used in the module test.
    for (const QString& code :
         {QStringLiteral("4006381333931"), QStringLiteral("7891234567895"), QStringLiteral("3123456789019")}) {
        QImage image(400, 260, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The painter lives in its own block so that it has finished with the image before
            // pixels are read and the file is saved.
            QPainter painter(&image);
            painter.translate(25, 20);
            painter.scale(3, 3);
            DrawEan13Barcode(code, painter);
        }
        // The bars sit at x = 10..104 of the canvas, one pixel per module.
        const int firstBar = 25 + 3 * 10;
        // At scale 3 a module is three pixels wide: the first bar covers x = 55 to 57 and the
        // space after it 58 to 60, so 56 and 59 are their middles.
        EXPECT_EQ(image.pixel(firstBar + 1, 40), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(firstBar + 4, 40), qRgb(255, 255, 255));
        const QString png = dir.filePath(code + QStringLiteral(".png"));
        ASSERT_TRUE(image.save(png));
        const auto decoded = DecodeWithZbar(png);
        if (!decoded) GTEST_SKIP() << "zbarimg is not installed";
        EXPECT_EQ(*decoded, code);
    }
}

TEST(FuncoesDocumentos, BarModulesColours)
{
    QImage image(120, 60, QImage::Format_RGB32);
    // The grey ground shows what was painted: a 0 module is filled with white, and nothing is
    // drawn past the last module or below the bar.
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        DrawBarModules(QStringLiteral("10"), painter);
    }
    EXPECT_EQ(image.pixel(10, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(10, 54), qRgb(0, 0, 0)); // a guard reaches 55
    EXPECT_EQ(image.pixel(11, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(10, 55), QColor(Qt::gray).rgb());
    EXPECT_EQ(image.pixel(12, 10), QColor(Qt::gray).rgb());
}
