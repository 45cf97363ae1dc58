// The virtual printer's PDF device: texts in several faces read back exactly, shapes, pictures,
// clipping and pages as the painter drew them (compared with Qt's own PDF writer drawing the same),
// each face read once per process, and brushes PDF operators do not draw written as pictures.

#include "platform/print/PdfDevice.h"

#include "platform/vcl/Fonts.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drawing coordinates are device dots at this resolution: 80 mm of paper is about 1890 dots.
constexpr int kDpi = 600;

// Runs a program to its end and returns its standard output. One that cannot start yields an empty
// string, which then fails the caller's comparison.
QString Tool(const QString& program, const QStringList& args, QString* errors = nullptr)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    if (errors) *errors = QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

QImage Render(const QString& pdf, int page, const QString& work)
{
    // With -singlefile the picture gets exactly this name plus .png, without a page number.
    const QString base = work + QStringLiteral("/page");
    Tool("pdftoppm",
         {"-r", "100", "-f", QString::number(page), "-l", QString::number(page), "-singlefile", "-png", pdf, base});
    QImage image(base + ".png");
    // The name is the same for each rendering; a leftover picture could pass for the next page if
    // the tool failed.
    QFile::remove(base + ".png");
    return image.convertToFormat(QImage::Format_RGB32);
}

// The share of pixels that differ by more than a little between two renderings of a page.
double Difference(const QImage& a, const QImage& b)
{
    // A missing picture or another page size counts as entirely different, so neither can pass a
    // tolerance.
    if (a.size() != b.size() || a.isNull()) return 1;
    qint64 differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // The grey threshold ignores small differences in edge smoothing and counts clear
            // ones.
            if (std::abs(qGray(p) - qGray(q)) > 96) ++differ;
        }
    return double(differ) / (qint64(a.width()) * a.height());
}

// No margins, so dot (0, 0) is the corner of the paper and the pixel positions checked later
// follow directly from the drawing coordinates.
QPageLayout Layout(QSizeF mm = {80, 150})
{
    return QPageLayout(QPageSize(mm, QPageSize::Millimeter), QPageLayout::Portrait, {});
}

QImage Checker()
{
    QImage image(21, 21, QImage::Format_Mono);
    image.setColor(0, qRgb(0, 0, 0));
    image.setColor(1, qRgb(255, 255, 255));
    // Seven by seven squares of three pixels; the corner square is colour 0, black.
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) image.setPixel(x, y, (x / 3 + y / 3) % 2);
    return image;
}

// A receipt-like document of two pages: texts in two faces and sizes, bold, accents, lines,
// rectangles, a filled box, a picture and a clipped fill.
void Draw(QPainter& p, const std::function<void()>& newPage)
{
    QFont mono(fonts::Family(QStringLiteral("Lucida Console")));
    mono.setPointSize(9);
    QFont sans(fonts::Family(QStringLiteral("Arial")));
    sans.setPointSize(12);
    sans.setBold(true);
    p.setFont(sans);
    p.drawText(QPointF(120, 200), QStringLiteral("AÇÃO CONFIRMADA É fim"));
    p.setFont(mono);
    p.drawText(QPointF(120, 400), QStringLiteral("1 PÃO FRANCÊS        0,75"));
    p.drawText(QPointF(120, 500), QStringLiteral("TOTAL R$             7,50   "));
    QTextDocument justified;
    justified.setDefaultFont(sans);
    // Lays the text out with the target device's metrics. With the screen's resolution, the
    // 1500-dot width would break the lines at other places.
    justified.documentLayout()->setPaintDevice(p.device());
    justified.setTextWidth(1500);
    justified.setHtml(QStringLiteral("<p align=justify>Texto justificado em duas linhas, com palavras que se "
                                     "espalham pela largura toda da linha.</p>"));
    p.save();
    // The document draws from its own origin, so the painter is moved and then restored for the
    // shapes that follow.
    p.translate(120, 2000);
    justified.drawContents(&p);
    p.restore();
    p.setPen(QPen(Qt::black, 4));
    p.drawLine(QPointF(120, 560), QPointF(1700, 560));
    p.drawRect(QRectF(120, 700, 600, 300));
    p.fillRect(QRectF(900, 700, 600, 300), QColor(200, 0, 0));
    // 21 pixels spread over 630 dots: a square of three pixels becomes 90 dots, or 15 pixels in a
    // 100 dpi rendering.
    p.drawImage(QRectF(120, 1200, 630, 630), Checker());
    p.save();
    // The fill below is larger than the clip on every side, so colour outside this 300-dot square
    // would betray a clip that was ignored.
    p.setClipRect(QRectF(900, 1200, 300, 300));
    p.fillRect(QRectF(800, 1100, 800, 800), Qt::blue);
    p.restore();
    // A callback, because the two devices being compared start a page through different calls.
    newPage();
    p.setFont(sans);
    p.drawText(QPointF(120, 300), QStringLiteral("Segunda página: ÇÃÉ"));
    p.setPen(QPen(Qt::darkGreen, 0));
    p.drawEllipse(QRectF(200, 600, 800, 400));
}

class PdfDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    // Draws one document on the device under test and returns its path. The title is set before
    // the painter begins, and the painter ends before the path is handed out, so callers read a
    // finished file.
    QString Ours(const QString& name, const std::function<void(QPainter&, print::TPdfDevice&)>& draw)
    {
        const QString file = dir_.filePath(name);
        print::TPdfDevice device(file, kDpi, Layout());
        device.SetTitle(QStringLiteral("Cupom Nº 1"));
        QPainter p;
        EXPECT_TRUE(p.begin(&device));
        draw(p, device);
        EXPECT_TRUE(p.end());
        return file;
    }
    QTemporaryDir dir_;
};

} // namespace

TEST_F(PdfDeviceTest, DrawsWhatQtsOwnWriterDrawsWithTheSameTextAndPlaces)
{
    const QString ours = Ours("ours.pdf", [](QPainter& p, print::TPdfDevice& d) { Draw(p, [&] { d.NewPage(); }); });
    const QString theirs = dir_.filePath("qt.pdf");
    {
        // The inner scope destroys the painter and then the writer, which completes the file
        // before the tools open it.
        QPdfWriter writer(theirs);
        writer.setResolution(kDpi);
        writer.setPageLayout(Layout());
        QPainter p(&writer);
        Draw(p, [&] { writer.newPage(); });
    }
    const QString text = Tool("pdftotext", {"-layout", ours, "-"});
    EXPECT_EQ(text, Tool("pdftotext", {"-layout", theirs, "-"}));
    EXPECT_TRUE(text.contains(QStringLiteral("AÇÃO CONFIRMADA É fim"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("1 PÃO FRANCÊS +0,75\n")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Segunda página: ÇÃÉ")));
    // Poppler reads the file without repairing it: cross-reference table, objects and fonts sound.
    QString errors;
    const QString info = Tool("pdfinfo", {ours}, &errors);
    // Empty error output is the test here: the tools complain on it when they have to repair a
    // file.
    EXPECT_EQ(errors, QString());
    Tool("pdftoppm", {"-r", "30", "-png", ours, dir_.filePath("check")}, &errors);
    EXPECT_EQ(errors, QString());
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Cupom Nº 1")));
    EXPECT_TRUE(info.contains(QRegularExpression("PDF version:\\s+1.4\n")));
    const QString fonts = Tool("pdffonts", {ours});
    // Two faces are used, one of them on both pages, and each may be embedded just once.
    EXPECT_EQ(fonts.count(QStringLiteral("CID TrueType")), 2) << fonts.toStdString();

    for (int page : {1, 2}) {
        const QImage a = Render(ours, page, dir_.path()), b = Render(theirs, page, dir_.path());
        ASSERT_FALSE(a.isNull());
        // At 100 dpi the page has about 315 by 591 pixels, so roughly 370 of them may differ.
        EXPECT_LT(Difference(a, b), 0.002) << "page " << page;
        if (page == 1) {
            // The filled box, the picture's squares, the clip: at 100 dpi a device dot is 1/6 pixel.
            EXPECT_EQ(a.pixel(200, 140), qRgb(200, 0, 0));
            // Pixel (22, 202) is dot (132, 1212), inside the black corner square that starts at
            // (120, 1200). Fifteen pixels to the right lies the white one.
            EXPECT_EQ(qGray(a.pixel(22, 202)), 0);
            EXPECT_EQ(qGray(a.pixel(22 + 15, 202)), 255);
            // Pixel (175, 225) is dot (1050, 1350), inside the clip. Pixel (140, 225) is dot (840,
            // 1350), covered by the blue fill but left of the clip, so it must stay white.
            EXPECT_EQ(a.pixel(175, 225), qRgb(0, 0, 255));
            EXPECT_EQ(a.pixel(140, 225), qRgb(255, 255, 255));
        }
    }
}

TEST_F(PdfDeviceTest, EachFaceIsReadOncePerProcess)
{
    auto draw = [](QPainter& p, print::TPdfDevice& d) { Draw(p, [&] { d.NewPage(); }); };
    Ours("first.pdf", draw);
    const int read = print::FontProgramsRead();
    // A lower bound only: other tests in the same process may have read faces already. What counts
    // is that the second document leaves the number unchanged.
    EXPECT_GE(read, 2);
    const QString second = Ours("second.pdf", draw);
    EXPECT_EQ(print::FontProgramsRead(), read);
    EXPECT_TRUE(Tool("pdftotext", {second, "-"}).contains(QStringLiteral("AÇÃO CONFIRMADA")));
}

TEST_F(PdfDeviceTest, BrushesWithoutAnOperatorBecomePictures)
{
    const QString file = Ours("brushes.pdf", [](QPainter& p, print::TPdfDevice&) {
        QLinearGradient gradient(QPointF(100, 0), QPointF(1100, 0));
        gradient.setColorAt(0, Qt::black);
        gradient.setColorAt(1, Qt::white);
        p.fillRect(QRectF(100, 100, 1000, 300), gradient);
        QImage tile(8, 8, QImage::Format_RGB32);
        tile.fill(Qt::red);
        p.fillRect(QRectF(100, 600, 1000, 300), QBrush(tile));
        p.fillRect(QRectF(100, 1000, 1000, 300), QBrush(Qt::black, Qt::DiagCrossPattern));
    });
    const QStringList images = Tool("pdfimages", {"-list", file}).split(u'\n', Qt::SkipEmptyParts);
    // The list starts with two heading lines, so the rest must hold at least three pictures, one
    // for each brush.
    EXPECT_GE(images.size() - 2, 3) << images.join(u'\n').toStdString();
    const QImage page = Render(file, 1, dir_.path());
    // Pixel 20 is dot 120, 2% along the gradient, and pixel 180 is dot 1080, 98% along, which
    // leaves room for smoothing at the ends.
    EXPECT_LT(qGray(page.pixel(20, 40)), 64);   // the gradient's dark end
    EXPECT_GT(qGray(page.pixel(180, 40)), 190); // its light end
    EXPECT_GT(qRed(page.pixel(100, 120)), 240);
    EXPECT_LT(qGreen(page.pixel(100, 120)), 16);
}
