/*
 * Prints through TPrinter and then inspects what landed on disk or on a socket. Each test gets a
 * fresh home folder through an environment variable, and the spool folder and the port mapping
 * file are looked up below it. Document jobs go from BeginDoc through the canvas to EndDoc, and
 * their PDF is read back with command-line tools; raw jobs are compared byte for byte. The main
 * function at the end prepares platform and fonts before the application object that painting
 * needs.
 */
#include "platform/print/Printers.h"
#include "platform/win/Registry.h"
#include "tests/support/TestFonts.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        // The variable belongs to the whole process, so every test sets it again before it creates
        // a printer.
        qputenv("MIRAV_HOME", home_.path().toUtf8());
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

} // namespace

TEST_F(PrintTest, VirtualPrinterIsAlwaysThereAndSelectionKeepsTheCurrentOne)
{
    TPrinter printer;
    EXPECT_TRUE(printer.Printers().contains(TPrinter::VirtualPrinterName));
    EXPECT_FALSE(printer.DefaultPrinter().isEmpty());
    // Printer names match without regard to case. A failed selection, as below, returns false and
    // keeps the printer chosen before.
    ASSERT_TRUE(printer.SetPrinterByName("mirav pdf"));
    EXPECT_EQ(printer.PrinterName(), TPrinter::VirtualPrinterName);
    EXPECT_FALSE(printer.SetPrinterByName("IMPRESSORA QUE NAO EXISTE"));
    EXPECT_EQ(printer.PrinterName(), TPrinter::VirtualPrinterName);
    EXPECT_EQ(&Printer(), &Printer());
}

TEST_F(PrintTest, JobsOnTheVirtualPrinterLandInTheSpoolWithTheirTitle)
{
    TPrinter printer;
    ASSERT_TRUE(printer.SetPrinterByName(TPrinter::VirtualPrinterName));
    printer.Title = "Pedido 12/34: teste";
    ASSERT_TRUE(printer.BeginDoc()) << printer.LastError().toStdString();
    printer.Canvas()->drawText(QPointF(300, 300), "Primeira página");
    ASSERT_TRUE(printer.NewPage());
    printer.Canvas()->drawText(QPointF(300, 300), "Segunda página");
    ASSERT_TRUE(printer.EndDoc());
    // Kept now, because the jobs further down replace LastJobFile.
    const QString file = printer.LastJobFile();
    EXPECT_EQ(QFileInfo(file).absolutePath(), QDir(home_.path()).absoluteFilePath("spool"));
    // The slash and the colon cannot stay in the file name and become underscores; the title
    // stored inside the PDF keeps them.
    EXPECT_EQ(QFileInfo(file).fileName(), "Pedido 12_34_ teste.pdf");
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains("Primeira página"));
    EXPECT_TRUE(text.contains("Segunda página"));
    QProcess info;
    info.start("pdfinfo", {file});
    info.waitForFinished(20000);
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains("Pedido 12/34: teste"));

    // A second job of the same title does not overwrite the first; text and rich-text jobs print.
    ASSERT_TRUE(printer.PrintText("Pedido 12/34: teste", "linha um\nlinha dois"));
    EXPECT_NE(printer.LastJobFile(), file);
    EXPECT_TRUE(PdfText(printer.LastJobFile()).contains("linha dois"));
    EXPECT_EQ(printer.LastTextJob(), "linha um\nlinha dois"); // as handed over, blanks included
    ASSERT_TRUE(printer.PrintRichText("Recibo", "<h1>Recibo</h1><p>Valor <b>R$ 10,00</b></p>"));
    EXPECT_TRUE(PdfText(printer.LastJobFile()).contains("R$ 10,00"));
}

TEST_F(PrintTest, NamedVirtualPrintersSpoolInTheirOwnFolders)
{
    win::TRegistry reg;
    reg.RootKey = win::HKEY_LOCAL_MACHINE;
    ASSERT_TRUE(reg.OpenKey("Software\\Mirav", true));
    // The list is deliberately untidy: blanks around names, an empty entry, a repeat in small
    // letters and the built-in printer's own name. COZINHA and BAR must remain, in the order
    // given.
    reg.WriteString("ImpressorasVirtuais", " COZINHA ; BAR;;cozinha; Mirav PDF");
    TPrinter printer;
    // After the system's printers, before "Mirav PDF", each once.
    const QStringList names = printer.Printers();
    ASSERT_GE(names.size(), 3);
    // Only the last three names are compared, since the system's own printers come first and vary
    // by machine.
    EXPECT_EQ(names.mid(names.size() - 3), (QStringList{"COZINHA", "BAR", TPrinter::VirtualPrinterName}));
    ASSERT_TRUE(printer.SetPrinterByName("bar"));
    EXPECT_TRUE(printer.IsVirtual());
    for (const char* title : {"MIRAV FICHA", "MIRAV FICHA 2", "MIRAV FICHA"})
        ASSERT_TRUE(printer.PrintRichText(title, QString("<p>%1</p>").arg(title)));
    // The number counts the folder's jobs, not those of one title: the second title takes 0002, so
    // the first title continues with 0003.
    EXPECT_EQ(QDir(VirtualPrinterFolder("BAR")).entryList(QDir::Files, QDir::Name),
              (QStringList{"MIRAV FICHA - 0001.pdf", "MIRAV FICHA - 0003.pdf", "MIRAV FICHA 2 - 0002.pdf"}));
    EXPECT_TRUE(PdfText(printer.LastJobFile()).contains("MIRAV FICHA"));
    // A named printer must not also write to the general spool folder.
    EXPECT_FALSE(QFile::exists(TPrinter::SpoolFolder() + "/MIRAV FICHA.pdf"));
}

// A job being printed is not in the folder under its name until it is whole: a program that
// watches the folder never reads half a document. Two jobs printing at once take two numbers.
TEST_F(PrintTest, AJobShowsUnderItsNameOnlyOnceItIsComplete)
{
    win::TRegistry reg;
    reg.RootKey = win::HKEY_LOCAL_MACHINE;
    ASSERT_TRUE(reg.OpenKey("Software\\Mirav", true));
    reg.WriteString("ImpressorasVirtuais", "TERMICA");
    TPrinter first, second;
    // Both jobs are open at the same time, with the same title on the same printer.
    for (TPrinter* p : {&first, &second}) {
        ASSERT_TRUE(p->SetPrinterByName("TERMICA"));
        p->Title = "MIRAV FICHA";
        ASSERT_TRUE(p->BeginDoc()) << p->LastError().toStdString();
        p->Canvas()->drawText(QPointF(300, 300), "Ficha");
    }
    const QDir folder(VirtualPrinterFolder("TERMICA"));
    EXPECT_TRUE(folder.entryList({"*.pdf"}, QDir::Files).isEmpty());
    ASSERT_TRUE(second.EndDoc());
    // The second job ends first and is still 0002, so numbers are taken when a job begins, not
    // when it ends.
    EXPECT_EQ(folder.entryList({"*.pdf"}, QDir::Files), QStringList{"MIRAV FICHA - 0002.pdf"});
    first.Abort();
    // Hidden files are listed too: an aborted job must leave no partial file behind, and its
    // number 0001 stays unused.
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{"MIRAV FICHA - 0002.pdf"});
    EXPECT_TRUE(PdfText(second.LastJobFile()).contains("Ficha"));
}

TEST_F(PrintTest, RawJobsGoToFilesMappedPortsAndTcp)
{
    TPrinter printer;
    // The length is explicit because the data holds a zero byte, which a raw job must pass on
    // unchanged.
    QByteArray bytes("\x1b@ABC\x00\xff\r\n", 9);
    const QString direct = home_.filePath("direto.prn");
    ASSERT_TRUE(printer.PrintRaw(direct, bytes)) << printer.LastError().toStdString();
    QFile f(direct);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    f.close();
    ASSERT_TRUE(printer.PrintRaw(direct, "2"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("2")); // each job writes the file anew
    f.close();

    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QFile ini(home_.filePath("ports.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // A value can be a file name, taken relative to the home folder, or an address with a port,
    // which is reached over TCP.
    ini.write(QStringLiteral("[PORTAS]\nLPT1=lpt1.txt\nUSB=127.0.0.1:%1\n").arg(server.serverPort()).toUtf8());
    ini.close();

    // The port name is found although the mapping writes it in capitals.
    ASSERT_TRUE(printer.PrintRaw("lpt1", bytes));
    QFile mapped(home_.filePath("lpt1.txt"));
    ASSERT_TRUE(mapped.open(QIODevice::ReadOnly));
    EXPECT_EQ(mapped.readAll(), bytes);

    QByteArray received;
    // PrintRaw occupies this thread while it sends, so the receiving end runs in another one.
    QThread* reader = QThread::create([&] {
        if (!server.waitForNewConnection(10000)) return;
        QTcpSocket* s = server.nextPendingConnection();
        // Reads on until the sender has disconnected and the buffer is empty, or until three
        // seconds pass without data.
        while (s->state() == QAbstractSocket::ConnectedState || s->bytesAvailable() > 0) {
            if (s->bytesAvailable() == 0 && !s->waitForReadyRead(3000)) break;
            received += s->readAll();
        }
    });
    // The server is used by the reader from now on, so it is handed over from its present thread
    // before that one starts.
    server.moveToThread(reader);
    reader->start();
    EXPECT_TRUE(printer.PrintRaw("USB", bytes)) << printer.LastError().toStdString();
    // The bytes may be compared only after the reader has finished writing them.
    reader->wait(15000);
    delete reader;
    EXPECT_EQ(received, bytes);

    // An unmapped port and a missing folder both return false with a reason instead of throwing.
    EXPECT_FALSE(printer.PrintRaw("PORTA9", bytes));
    EXPECT_TRUE(printer.LastError().contains("não está configurada"));
    EXPECT_FALSE(printer.PrintRaw(home_.filePath("sem/pasta/x.prn"), bytes));
    EXPECT_FALSE(printer.LastError().isEmpty());
}

int main(int argc, char** argv)
{
    // The platform is chosen when the application object is created, so the default must be set
    // first. A value set from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::UsePrivateFontConfig();
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
