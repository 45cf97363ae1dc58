/*
 * Draws barcodes of each tested kind and checks them from outside, by handing the saved PNG to the
 * zbarimg program and comparing what it reads. Other tests look at the module count, at single
 * pixels of a painted symbol, and at the messages for text that a kind cannot encode. A code is
 * validated on construction, so each test asks IsValid before it draws or measures. The decoding
 * tests need zbarimg to be installed.
 */
#include "platform/report/Barcode.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the reader and trims the line break after its output. A timeout gives a marker text that
// matches no expected value, so the failure names its cause; an unreadable symbol gives an empty
// string.
QString ZbarDecode(const QString& png)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    if (!zbar.waitForFinished(20000)) return QStringLiteral("<zbarimg did not finish>");
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

// Text and decoded differ where the code adds a check digit: EAN8 9638507 weighs 27+6+9+8+15+0+21
// = 86, so 4 is appended to reach 90.
struct DecodeCase {
    TBarcodeKind kind;
    QString text;
    QString decoded; // what a reader gives back
};

} // namespace

TEST(Barcode, EveryKindDecodesToItsText)
{
    // Asked first, so that a machine without the reader fails here and not with a puzzling
    // mismatch in every case.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString accessKey = QStringLiteral("35240112345678000190550010000012341000012345");
    const QString boleto = QStringLiteral("00191000000000012345000000123456789012345617");
    const QString url = QStringLiteral(
        "https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx"
        "?p=35240112345678000190650010000012341000012345|2|2|1|0A1B2C3D4E5F60718293A4B5C6D7E8F901234567");
    const std::vector<DecodeCase> cases = {
        {TBarcodeKind::Code128C, accessKey, accessKey},
        {TBarcodeKind::Code128, QStringLiteral("Pedido 123/45-a"), QStringLiteral("Pedido 123/45-a")},
        {TBarcodeKind::Code128B, QStringLiteral("ABC123"), QStringLiteral("ABC123")},
        {TBarcodeKind::Interleaved2of5, boleto, boleto},
        {TBarcodeKind::EAN13, QStringLiteral("7891234567895"), QStringLiteral("7891234567895")},
        {TBarcodeKind::EAN13, QStringLiteral("789123456789"), QStringLiteral("7891234567895")},
        {TBarcodeKind::EAN8, QStringLiteral("9638507"), QStringLiteral("96385074")},
        {TBarcodeKind::Code39, QStringLiteral("MIRAV-39"), QStringLiteral("MIRAV-39")},
        {TBarcodeKind::Codabar, QStringLiteral("A40156B"), QStringLiteral("A40156B")},
        {TBarcodeKind::QRCode, url, url},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(BarcodeKindName(c.kind).toStdString() + " " + c.text.toStdString());
        TBarcode code(c.kind, c.text);
        ASSERT_TRUE(code.IsValid()) << code.ErrorText().toStdString();
        // A new file name for each case, so a symbol can never be compared with the picture of an
        // earlier one.
        const QString png = dir.filePath(QStringLiteral("code%1.png").arg(n++));
        QString error;
        ASSERT_TRUE(code.SaveToPng(png, 3, 80, &error)) << error.toStdString();
        EXPECT_EQ(ZbarDecode(png), c.decoded);
    }
}

TEST(Barcode, Code128CIsPureCodeSetC)
{
    // 22 symbol characters + start + check at 11 modules, stop at 13.
    TBarcode code(TBarcodeKind::Code128C, QStringLiteral("35240112345678000190550010000012341000012345"));
    ASSERT_TRUE(code.IsValid());
    // 44 digits make 22 pairs, so the width is 11 * 24 + 13 = 277 modules. Every extra symbol
    // character, such as a switch to another code set, would add 11. The count holds no quiet
    // zone.
    EXPECT_EQ(code.Columns(), 11 * 24 + 13);
}

TEST(Barcode, QrErrorLevelChangesTheSymbol)
{
    const QString text = QStringLiteral("https://exemplo.com.br/consulta?chave=12345678901234567890");
    TBarcode low(TBarcodeKind::QRCode, text, {.qrLevel = TQRErrorLevel::L});
    TBarcode high(TBarcodeKind::QRCode, text, {.qrLevel = TQRErrorLevel::H});
    ASSERT_TRUE(low.IsValid());
    ASSERT_TRUE(high.IsValid());
    // Level H spends more of the symbol on error correction, so the same text needs a larger one.
    // The text must be long enough for the two levels to end in different sizes.
    EXPECT_GT(high.Columns(), low.Columns());
    EXPECT_EQ(high.Rows(), high.Columns());
}

TEST(Barcode, InvalidTextGivesMessageAndPaintsNothing)
{
    struct Bad {
        TBarcodeKind kind;
        QString text;
        QString fragment;
    };
    // Each fragment is a part of the message that tells the fault from the others. The two wrong
    // check digits are also answered with the right one: 789123456789 weighs 135, so 5 completes
    // it to 140.
    const std::vector<Bad> cases = {
        {TBarcodeKind::Interleaved2of5, QStringLiteral("12345"), QStringLiteral("quantidade par")},
        {TBarcodeKind::Interleaved2of5, QStringLiteral("12A4"), QStringLiteral("apenas dígitos")},
        {TBarcodeKind::EAN13, QStringLiteral("78912345678X5"), QStringLiteral("apenas dígitos")},
        {TBarcodeKind::EAN13, QStringLiteral("7891234567890"), QStringLiteral("o correto é 5")},
        {TBarcodeKind::EAN13, QStringLiteral("12345"), QStringLiteral("12 ou 13")},
        {TBarcodeKind::EAN8, QStringLiteral("96385070"), QStringLiteral("o correto é 4")},
        {TBarcodeKind::Code128C, QStringLiteral("123"), QStringLiteral("quantidade par")},
        {TBarcodeKind::Code39, QStringLiteral("a*b"), QStringLiteral("Code 39")},
        {TBarcodeKind::QRCode, QString(), QStringLiteral("sem conteúdo")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(BarcodeKindName(c.kind).toStdString() + " " + c.text.toStdString());
        TBarcode code(c.kind, c.text);
        EXPECT_FALSE(code.IsValid());
        EXPECT_TRUE(code.ErrorText().contains(c.fragment)) << code.ErrorText().toStdString();
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        EXPECT_FALSE(code.Paint(painter, QRectF(0, 0, 200, 100)));
        // Painting has to be finished before the image is compared with an untouched white one.
        painter.end();
        QImage white(200, 100, QImage::Format_RGB32);
        white.fill(Qt::white);
        EXPECT_EQ(image, white);
        EXPECT_TRUE(code.ToImage().isNull());
    }
    // The same odd text that failed above passes once padding is on: a zero goes in front, and the
    // readable line shows it too.
    TBarcode padded(TBarcodeKind::Interleaved2of5, QStringLiteral("12345"), {.padOddLength = true});
    EXPECT_TRUE(padded.IsValid());
    EXPECT_EQ(padded.HumanReadable(), QStringLiteral("012345"));
}

TEST(Barcode, FixedModuleWidthAndBarHeight)
{
    // Boleto: thin module fixed, wide bar three times as wide, bars of a fixed height.
    TBarcode code(TBarcodeKind::Interleaved2of5, QStringLiteral("00191000000000012345000000123456789012345617"),
                  {.moduleWidth = 2, .barHeight = 40});
    ASSERT_TRUE(code.IsValid());
    // 50 pixels more than the bars need: 10 stand to the left, and the other 40 would show bars
    // that run too far.
    QImage image(code.Columns() * 2 + 50, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The rectangle is much wider and taller than the symbol, so stretching to fill it would be
    // noticed in the edges measured below.
    ASSERT_TRUE(code.Paint(painter, QRectF(10, 10, 2000, 80)));
    painter.end();
    int darkLeft = -1, darkRight = -1, darkBottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (darkLeft < 0 || x < darkLeft) darkLeft = x;
                darkRight = std::max(darkRight, x);
                darkBottom = std::max(darkBottom, y);
            }
    EXPECT_EQ(darkLeft, 10);
    // Bars start at y 10 and are 40 high, so the last dark row is 10 + 40 - 1 = 49, although the
    // rectangle goes on to 89.
    EXPECT_EQ(darkBottom, 49);
    // Start pattern is thin bar, thin space, thin bar, thin space; stop is wide bar, thin space, thin bar.
    EXPECT_EQ(darkRight, 10 + code.Columns() * 2 - 1);
    int run = 0;
    // Row 20 lies within the bars. Walking left from the last dark pixel measures the final thin
    // bar: one module of 2 pixels.
    for (int x = darkRight; x >= 0 && qGray(image.pixel(x, 20)) < 128; --x) ++run;
    EXPECT_EQ(run, 2);
    int x = darkRight - 4; // past the thin bar and the thin space
    run = 0;
    for (; x >= 0 && qGray(image.pixel(x, 20)) < 128; --x) ++run;
    // The wide bar of the stop pattern is three modules of 2 pixels.
    EXPECT_EQ(run, 6);
}

namespace {

// The bytes a reader finds in the symbol, without its guess of their character set.
QByteArray ZbarBytes(const QString& png)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), png});
    if (!zbar.waitForFinished(20000)) return "<zbarimg did not finish>";
    QByteArray out = zbar.readAllStandardOutput();
    // Takes off one line break at most. Trimming all white space could remove bytes that belong to
    // the symbol.
    if (out.endsWith('\n')) out.chop(1);
    return out;
}

} // namespace

TEST(Barcode, QrTextEncodings)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString text = QStringLiteral("Ação nº 5 - São Paulo");
    const struct {
        TQRTextEncoding encoding;
        QByteArray bytes;
    } cases[] = {{TQRTextEncoding::Utf8, text.toUtf8()}, {TQRTextEncoding::Latin1, text.toLatin1()}};
    // The text has 21 characters, four of them outside ASCII, so it takes 25 bytes in UTF-8 and 21
    // in Latin-1. A mix-up of the encodings cannot pass.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        TBarcode code(TBarcodeKind::QRCode, text, {.qrEncoding = c.encoding});
        ASSERT_TRUE(code.IsValid()) << code.ErrorText().toStdString();
        const QString png = dir.filePath(QStringLiteral("enc%1.png").arg(n++));
        ASSERT_TRUE(code.SaveToPng(png, 4));
        EXPECT_EQ(ZbarBytes(png).toHex().toStdString(), c.bytes.toHex().toStdString());
    }

    // The euro sign does not exist in Latin-1, and the code must refuse it instead of encoding a
    // replacement character.
    TBarcode euro(TBarcodeKind::QRCode, QStringLiteral("R$ 5 ou 5 €"), {.qrEncoding = TQRTextEncoding::Latin1});
    EXPECT_FALSE(euro.IsValid());
    EXPECT_FALSE(euro.ErrorText().isEmpty());
}
