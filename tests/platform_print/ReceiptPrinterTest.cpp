/*
 * Checks that a composed receipt keeps its lines and attributes, and that printing sends it either
 * as raw printer commands to a mapped port or as a document to the spooler. The fixture gives each
 * test a temporary home directory and writes the port map there, so a port can be a plain file
 * that the test reads back. One sample receipt, with or without a picture, runs through the text
 * and HTML views, the byte stream and the PDF. Printing answers with a message, and an empty one
 * means success.
 */
#include "platform/print/ReceiptPrinter.h"

#include "platform/print/Printers.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace print;

namespace {

class ReceiptPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        // The variable is process-wide, so it is set again for each test, before the test body
        // maps a port or prints. Port files with a relative name then land in this directory.
        qputenv("MIRAV_HOME", home_.path().toUtf8());
    }
    QString Path(const QString& name) const { return home_.filePath(name); }
    // Replaces the whole map on each call, because the file is truncated. Several entries go in
    // one string, parted by line breaks. The file is flushed and closed when f leaves scope,
    // before a print can read it.
    void MapPorts(const QString& lines)
    {
        QFile f(Path("ports.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[PORTAS]\n" + lines.toUtf8() + "\n");
    }
    // A file that cannot be opened reads as empty, so a missing port file shows up as a mismatch
    // with the expected bytes.
    QByteArray ReadAll(const QString& name)
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A 10 x 2 picture: the first row black from x 0 to 8, the second white but for x 9.
    QString Logo()
    {
        QImage img(10, 2, QImage::Format_RGB32);
        img.fill(Qt::white);
        for (int x = 0; x <= 8; ++x) img.setPixel(x, 0, qRgb(0, 0, 0));
        img.setPixel(9, 1, qRgb(20, 20, 20));
        const QString file = Path("logo.bmp");
        // EXPECT rather than ASSERT: ASSERT returns without a value and does not compile in a
        // function that returns one. The same holds in Sample.
        EXPECT_TRUE(img.save(file));
        return file;
    }
    QString PdfText(const QString& pdf)
    {
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QTemporaryDir home_;
};

// Gives six lines with a picture and five without. Size, Bold and Align are a current state that
// the following Add calls take over, so the order of assignments matters.
TReceipt Sample(const QString& logo)
{
    TReceipt r;
    r.Align = TAlign::Center;
    if (!logo.isEmpty()) { EXPECT_TRUE(r.AddImage(logo)); }
    r.Size = 14;
    r.Bold = true;
    r.Add("LOJA");
    r.Size = 9;
    r.Bold = false;
    r.Align = TAlign::Left;
    r.Add(" PÃO\r\n CAFÉ");
    r.Size = 10;
    r.Add("LOCAL: COZINHA");
    r.Size = 9;
    r.Bold = true;
    r.Add("");
    return r;
}

} // namespace

TEST_F(ReceiptPrinterTest, LinesKeepTheirAttributesAndTextLeavesPicturesOut)
{
    TReceipt r = Sample(Logo());
    ASSERT_EQ(r.Lines().size(), 6);
    EXPECT_FALSE(r.Lines()[0].Image.isEmpty());
    EXPECT_EQ(r.Lines()[1].Size, 14);
    EXPECT_TRUE(r.Lines()[1].Bold);
    EXPECT_EQ(r.Lines()[1].Align, TAlign::Center);
    EXPECT_EQ(r.Lines()[3].Text, QStringLiteral(" CAFÉ")); // a line break gives a line of the same attributes
    EXPECT_EQ(r.Lines()[3].Align, TAlign::Left);
    // Five text lines need four breaks: the last one stands between COZINHA and the empty line,
    // and the picture adds nothing.
    EXPECT_EQ(r.Text(), QStringLiteral("LOJA\n PÃO\n CAFÉ\nLOCAL: COZINHA\n"));

    r.MapText([](const QString& t) { return t.toLower(); });
    EXPECT_EQ(r.Text(), QStringLiteral("loja\n pão\n café\nlocal: cozinha\n"));
    const QString html = r.Html();
    EXPECT_TRUE(html.contains("font-size:14pt;font-weight:700;white-space:pre\">loja<")) << html.toStdString();
    EXPECT_TRUE(html.contains("<div align=\"center\""));
    EXPECT_TRUE(html.contains("<img src=\"file://"));
    EXPECT_TRUE(html.contains("&nbsp;")); // an empty line keeps its height

    EXPECT_FALSE(r.AddImage(Path("nao-existe.bmp")));
    EXPECT_EQ(r.Lines().size(), 6);
    r.Clear();
    EXPECT_TRUE(r.IsEmpty());
}

TEST_F(ReceiptPrinterTest, MappedPortReceivesEscPosInCodePage850)
{
    MapPorts("termica=cupom.bin");
    EXPECT_TRUE(IsPortPrinter(" TERMICA "));
    EXPECT_FALSE(IsPortPrinter("Mirav PDF"));
    const QString error = PrintReceipt(Sample(Logo()), "CONTA", "TERMICA");
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // Lengths are passed because some commands hold zero bytes, at which a plain C string would
    // end. The row black from x 0 to 8 packs to FF 80, the one with only x 9 to 00 40. Mode 38 is
    // bold 08 plus double height 10 plus double width 20. A mode or alignment is sent only when it
    // changes, so CAFÉ has no command before it.
    const QByteArray expected = QByteArray("\x1B\x40\x1B\x74\x02", 5)               // initialise, code page 850
                                + QByteArray("\x1B\x61\x01", 3)                     // centred
                                + QByteArray("\x1D\x76\x30\x00\x02\x00\x02\x00", 8) // raster 2 bytes x 2 rows
                                + QByteArray("\xFF\x80\x00\x40", 4)                 //
                                + QByteArray("\x1B\x21\x38", 3) + "LOJA\n"          // 14 pt bold
                                + QByteArray("\x1B\x61\x00\x1B\x21\x00", 6) + " P\xC7O\n C" +
                                QByteArray("AF\x90\n", 4) + QByteArray("\x1B\x21\x10", 3) + "LOCAL: COZINHA\n" // 10 pt
                                + QByteArray("\x1B\x21\x08", 3) + "\n" // bold empty line
                                + QByteArray("\x1B\x21\x00", 3) + QByteArray("\x1D\x56\x00", 3);
    EXPECT_EQ(ReadAll("cupom.bin").toHex(' '), expected.toHex(' '));
}

TEST_F(ReceiptPrinterTest, OtherNamesGoToTheSpoolerAndUnknownOnesKeepTheCurrentPrinter)
{
    TPrinter printer;
    ASSERT_TRUE(printer.SetPrinterByName(TPrinter::VirtualPrinterName));
    TReceipt r = Sample(QString());
    // The first name differs from the real one only in case; the unknown and the empty name must
    // leave the printer chosen above in place.
    for (const QString& name : {QString("mirav pdf"), QString("IMPRESSORA QUE NAO EXISTE"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        const QString error = PrintReceipt(r, "CONTA", name, printer);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(printer.PrinterName(), TPrinter::VirtualPrinterName);
        EXPECT_EQ(QFileInfo(printer.LastJobFile()).completeBaseName().left(5), "CONTA");
        const QString text = PdfText(printer.LastJobFile());
        EXPECT_TRUE(text.contains("LOCAL: COZINHA")) << text.toStdString();
        EXPECT_TRUE(text.contains("CAFÉ"));
    }
    EXPECT_FALSE(QFile::exists(Path("cupom.bin")));
}

TEST_F(ReceiptPrinterTest, UndeliveredJobsAnswerTheirError)
{
    // One port is a file in a folder that does not exist, the other a network port on which
    // nothing is expected to listen.
    MapPorts("TERMICA=/sem/pasta/cupom.bin\nREDE=127.0.0.1:1");
    for (const char* name : {"TERMICA", "REDE"}) {
        SCOPED_TRACE(name);
        const QString error = PrintReceipt(Sample(QString()), "CONTA", name);
        EXPECT_TRUE(error.startsWith(QStringLiteral("Falha ao imprimir \"CONTA\" em %1: ").arg(name)))
            << error.toStdString();
    }
    // A picture removed between composing and printing.
    TReceipt r = Sample(Logo());
    ASSERT_TRUE(QFile::remove(Path("logo.bmp")));
    MapPorts("TERMICA=cupom.bin");
    EXPECT_TRUE(PrintReceipt(r, "CONTA", "TERMICA").startsWith("Arquivo não encontrado: "));
    // The missing picture must fail the job before an output file is left behind, so no half
    // receipt comes out.
    EXPECT_FALSE(QFile::exists(Path("cupom.bin")));

    EXPECT_TRUE(NoReceiptPrinter(" nenhuma "));
    EXPECT_TRUE(NoReceiptPrinter(""));
    EXPECT_FALSE(NoReceiptPrinter("TERMICA"));
}
