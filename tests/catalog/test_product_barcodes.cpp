// The generated barcodes as a reader sees them: each rendered by libzint and decoded by zbarimg.

#include "catalog/cadProdutosBasicoRules.h"
#include "platform/report/Barcode.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString BarcodesZbar(const QString& png)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    zbar.waitForFinished(20000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

TEST(ProductBarcodes, InternalAndWeighedCodesDecode)
{
    namespace R = cadProdutosBasicoRules;
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty());
    const struct {
        qint64 code;
        const char* barcode;
    } internal[] = {{123, "1000000001235"}, // "1", eight zeros, the three digits, the check digit
                    {7, "1000000000078"},
                    {12345678901, "1123456789011"},
                    {3, "1000000000030"}}; // a weighted sum already a multiple of ten
    QTemporaryDir dir;
    int n = 0;
    for (const auto& c : internal) {
        const QString barcode = R::InternalBarcode(c.code);
        EXPECT_EQ(barcode, c.barcode);
        TBarcode symbol(TBarcodeKind::EAN13, barcode); // libzint refuses a wrong check digit
        ASSERT_TRUE(symbol.IsValid()) << barcode.toStdString() << " " << symbol.ErrorText().toStdString();
        const QString png = dir.filePath(QStringLiteral("ean%1.png").arg(n++));
        ASSERT_TRUE(symbol.SaveToPng(png, 3, 80));
        EXPECT_EQ(BarcodesZbar(png), barcode);
    }
    EXPECT_EQ(R::NextWeighedBarcode(0), "2000001");
    EXPECT_EQ(R::NextWeighedBarcode(2000041), "2000042");
    // The weighed code inside the EAN-13 label the scale prints: prefix, code, price, check digit.
    const QString label = R::NextWeighedBarcode(0).mid(1) + QStringLiteral("000150");
    const QString full = QStringLiteral("2") + label.left(11);
    TBarcode weighed(TBarcodeKind::EAN13, full);
    ASSERT_TRUE(weighed.IsValid()) << weighed.ErrorText().toStdString();
    ASSERT_TRUE(weighed.SaveToPng(dir.filePath("balanca.png"), 3, 80));
    EXPECT_TRUE(BarcodesZbar(dir.filePath("balanca.png")).startsWith("2000001"));
}

} // namespace
