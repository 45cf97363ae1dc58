// The NFC-e receipt drawn straight on the receipt printer: where its lines and the QR code go in
// the printer's units, and the printed page read back as text (pdftotext) and scanned (zbarimg).

#include "fiscal/issuing/NfceDirectReceipt.h"
#include "platform/print/Printers.h"
#include "platform/win/Registry.h"
#include "tests/support/PdfPages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace nfce_receipt_test {

using namespace nfceDireto;

constexpr int H = 30; // height of "A" in the layout cases

QString RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TReceiptInput Sale(const QString& qr)
{
    TReceiptInput in;
    in.MargemEsq = 2;
    in.Protocolo = "135240000012345";
    in.Recibo = "14/12/2024 09:05:07";
    in.CpfCnpj = "111.444.777-35";
    in.NomeRazao = "ANA SOUZA";
    in.Numero = 1234;
    in.Serie = "1";
    in.UrlConsulta = "http://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx";
    in.Chave = "43241212345678000199650010000012341000012345";
    in.QrCode = qr;
    in.Rodape = "Mirav";
    return in;
}

// The top of the first text equal to (or starting with) text; -1 when absent.
int YOf(const TLayout& l, const QString& text)
{
    for (const TText& t : l.Texts)
        if (t.Text.startsWith(text)) return t.Y;
    return -1;
}

int Blanks(const TLayout& l)
{
    int n = 0;
    for (const TText& t : l.Texts) n += t.Text == " ";
    return n;
}

TEST(NfceDirectReceipt, LinesAndQrCodeInPrinterUnits)
{
    // A valid CPF: the customer block, the number line at line 4; texts at margin x 10 + 15.
    TReceiptInput in = Sale("qr");
    TLayout l = Layout(in, H);
    ASSERT_FALSE(l.Texts.isEmpty());
    EXPECT_EQ(l.Texts[0].Text, "CLIENTE");
    EXPECT_EQ(l.Texts[0].Y, 0);
    EXPECT_EQ(l.Texts[0].X, 35);
    EXPECT_EQ(YOf(l, "CPF/CNPJ/ID:111.444.777-35"), H);
    EXPECT_EQ(YOf(l, QString(58, '-')), 3 * H);
    EXPECT_EQ(YOf(l, "Numero:000001234 Serie:1 VIA CONSUMIDOR"), 4 * H);
    EXPECT_EQ(YOf(l, "Emissao: 14/12/2024 09:05:07"), 5 * H);
    EXPECT_EQ(YOf(l, "CONSULTE PELA CHAVE EM"), 7 * H);
    EXPECT_EQ(YOf(l, "www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx"), 8 * H);
    EXPECT_EQ(YOf(l, "CHAVE DE ACESSO         "), 10 * H);
    EXPECT_EQ(YOf(l, "4324121234567800019965"), 11 * H);
    EXPECT_EQ(YOf(l, "0010000012341000012345"), 12 * H);
    EXPECT_EQ(YOf(l, "CONSULTA VIA LEITOR DE QR CODE"), 14 * H);
    EXPECT_EQ(l.Qr, QRect(35, 15 * H, 280, 280));
    EXPECT_EQ(YOf(l, "PROTOCOLO DE AUTORIZACAO:135240000012345"), 15 * H + 320);
    EXPECT_EQ(YOf(l, "DATA/HORA EMISSAO:14/12/2024 09:05:07"), 16 * H + 320);
    EXPECT_EQ(YOf(l, "Mirav"), 17 * H + 360);
    // ECF_LINHAS_SALTAR 0 feeds one blank line.
    EXPECT_EQ(Blanks(l), 1);
    EXPECT_EQ(l.Texts.last().Y, 18 * H + 380);

    // "DARUMA": a 180 x 180 QR code at x 45, the texts after it 120 higher, two more lines before
    // the feed; ECF_LINHAS_SALTAR 2 feeds three.
    in.TipoImpressora = "daruma";
    in.LinhasSaltar = 2;
    l = Layout(in, H);
    EXPECT_EQ(l.Qr, QRect(45, 15 * H, 180, 180));
    EXPECT_EQ(YOf(l, "PROTOCOLO DE AUTORIZACAO:"), 15 * H + 200);
    EXPECT_EQ(YOf(l, "Mirav"), 17 * H + 240);
    EXPECT_EQ(Blanks(l), 3);
    EXPECT_EQ(l.Texts.last().Y, 22 * H + 260);

    // Customer documents without the block: the number line is line 1.
    for (const char* doc : {"000.000.000-00", "00000000000000", "111.444.777-00", ""}) {
        in = Sale("qr");
        in.CpfCnpj = doc;
        l = Layout(in, H);
        EXPECT_EQ(l.Texts[0].Text, "Numero:000001234 Serie:1 VIA CONSUMIDOR") << doc;
        EXPECT_EQ(l.Texts[0].Y, H) << doc;
    }

    // A valid CNPJ keeps the block.
    in = Sale("qr");
    in.CpfCnpj = "11.222.333/0001-81";
    EXPECT_EQ(Layout(in, H).Texts[0].Text, "CLIENTE");

    // Without protocol: only the no-fiscal-document line and the feed.
    in.Protocolo = " ";
    in.LinhasSaltar = 1;
    l = Layout(in, H);
    ASSERT_EQ(l.Texts.size(), 3);
    EXPECT_EQ(l.Texts[0].Text.toStdString(), "SEM INTERNET! - DOC.NÃO FISCAL - SOLICITE NOVAMENTE");
    EXPECT_EQ(l.Texts[0].Y, H);
    EXPECT_EQ(l.Texts[1].Y, 2 * H + 380);
    EXPECT_EQ(l.Texts[2].Y, 3 * H + 380);
    EXPECT_TRUE(l.Qr.isEmpty());
}

TEST(NfceDirectReceipt, ConsultationAddressInLinesOfForty)
{
    const QString rest = QString("nfce.fazenda.exemplo.gov.br/consulta/").leftJustified(75, 'x');
    const QList<QString> two = LinhasConsulta("https://" + rest + "  ");
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0], rest.left(40));
    EXPECT_EQ(two[1], rest.mid(40));
    EXPECT_EQ(two[1].size(), 35);
    EXPECT_EQ(LinhasConsulta("http://" + rest.left(40)).size(), 1);
    EXPECT_EQ(LinhasConsulta("http://" + rest.left(41)).size(), 2);

    // Two lines further on each extra address line.
    TReceiptInput in = Sale("qr");
    in.UrlConsulta = "https://" + rest;
    const TLayout l = Layout(in, H);
    EXPECT_EQ(YOf(l, rest.mid(40)), 9 * H);
    EXPECT_EQ(YOf(l, "CHAVE DE ACESSO"), 11 * H);
}

TEST(NfceDirectReceipt, QrCodeOfAnEmptyTextIsRefused)
{
    QString erro;
    EXPECT_TRUE(RenderQr("  ", erro).isNull());
    EXPECT_TRUE(erro.startsWith("Não foi possível gerar o QR Code da NFC-e")) << erro.toStdString();
    EXPECT_FALSE(RenderQr("https://exemplo/qr?p=1", erro).isNull());
    EXPECT_TRUE(erro.isEmpty());
}

// The receipt printer "TERMICA" made a virtual one (jobs written as PDF files) under a home of its
// own, for the printers made after it.
struct TermicaVirtual {
    TermicaVirtual() : oldHome(qgetenv("MIRAV_HOME"))
    {
        qputenv("MIRAV_HOME", home.path().toUtf8());
        win::TRegistry reg;
        reg.RootKey = win::HKEY_LOCAL_MACHINE;
        reg.OpenKey("Software\\Mirav", true);
        reg.WriteString("ImpressorasVirtuais", "TERMICA");
    }
    ~TermicaVirtual() { qputenv("MIRAV_HOME", oldHome); }
    QTemporaryDir home;
    const QByteArray oldHome;
};

// Receipts printed one after the other on a file printer: each reads as its own text and its QR
// region scans to its own document's text.
TEST(NfceDirectReceipt, PrintedPagesReadAndScanAsTheirDocument)
{
    TermicaVirtual termica;
    const QTemporaryDir& home = termica.home;
    TPrinter printer;
    ASSERT_TRUE(printer.SetPrinterByName("termica"));
    const QString qrA =
        "https://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx?p=43241212345678000199650010000012341000012345|2|1|1|ABCDEF";
    const QString qrB =
        "https://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx?p=43241212345678000199650010000012351000012346|2|1|1|FEDCBA";
    QStringList pdfs;
    for (const QString& qr : {qrA, qrB}) {
        TReceiptInput in = Sale(qr);
        if (qr == qrB) in.CpfCnpj = "00000000000";
        QString erro;
        const QImage image = RenderQr(in.QrCode, erro);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        ASSERT_EQ(Print(in, image, printer), QString());
        pdfs << printer.LastJobFile();
    }
    ASSERT_EQ(pdfs.size(), 2);
    ASSERT_NE(pdfs[0], pdfs[1]);

    const QString a = RunTool("pdftotext", {"-layout", pdfs[0], "-"});
    EXPECT_TRUE(a.contains("CLIENTE")) << a.toStdString();
    EXPECT_TRUE(a.contains("CPF/CNPJ/ID:111.444.777-35"));
    EXPECT_TRUE(a.contains("Numero:000001234 Serie:1 VIA CONSUMIDOR"));
    EXPECT_TRUE(a.contains("www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx"));
    EXPECT_TRUE(a.contains("PROTOCOLO DE AUTORIZACAO:135240000012345"));
    const QString b = RunTool("pdftotext", {"-layout", pdfs[1], "-"});
    EXPECT_FALSE(b.contains("CLIENTE")) << b.toStdString();
    EXPECT_TRUE(b.trimmed().startsWith("Numero:000001234 Serie:1 VIA CONSUMIDOR")) << b.toStdString();

    const QString outputs = qEnvironmentVariable("MIRAV_TEST_OUTPUT", home.path()) + "/fiscal_issuing";
    QDir().mkpath(outputs);
    const QStringList expected{qrA, qrB};
    for (int i = 0; i < 2; ++i) {
        const QString prefix = outputs + QString("/nfce-receipt-%1").arg(i + 1);
        testsupport::PdfToPng({"-r", "600", "-singlefile"}, pdfs[i], prefix);
        EXPECT_EQ(RunTool("zbarimg", {"-q", "--raw", prefix + ".png"}).trimmed(), expected[i]);
    }
}

// The bounding box of the dark pixels of image inside area (empty when none).
QRect DarkBox(const QImage& image, const QRect& area)
{
    QRect box;
    const QRect a = area.intersected(image.rect());
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
}

// A DARUMA receipt with a 75-character consultation address, printed and read back from the page:
// the address in two lines (40 and 35 characters), the QR code 180 x 180 at x 45 and the texts
// after it 120 higher than on other printers.
TEST(NfceDirectReceipt, DarumaReceiptAsPrinted)
{
    TermicaVirtual termica;
    const QTemporaryDir& home = termica.home;
    TPrinter printer;
    ASSERT_TRUE(printer.SetPrinterByName("termica"));
    const int dpi = printer.Resolution();
    const QString rest = QString("nfce.fazenda.exemplo.gov.br/consulta/").leftJustified(75, 'x');
    TReceiptInput in =
        Sale("https://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx?p=43241212345678000199650010000012341000012345");
    in.UrlConsulta = "https://" + rest;
    in.TipoImpressora = "DARUMA";
    QString erro;
    const QImage qr = RenderQr(in.QrCode, erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    ASSERT_EQ(Print(in, qr, printer), QString());
    const QString pdf = printer.LastJobFile();

    QStringList linhas;
    for (const QString& l : RunTool("pdftotext", {"-layout", pdf, "-"}).split('\n')) linhas << l.trimmed();
    EXPECT_TRUE(linhas.contains(rest.left(40))) << linhas.join('|').toStdString();
    EXPECT_TRUE(linhas.contains(rest.mid(40)));

    // Tops of the words in printer units; the line height from two lines above the QR code.
    QMap<QString, double> topo;
    const QRegularExpression word(R"re(<word xMin="[0-9.]+" yMin="([0-9.]+)"[^>]*>([^<]+)</word>)re");
    for (auto it = word.globalMatch(RunTool("pdftotext", {"-bbox", pdf, "-"})); it.hasNext();) {
        const auto m = it.next();
        if (!topo.contains(m.captured(2))) topo[m.captured(2)] = m.captured(1).toDouble() * dpi / 72;
    }
    ASSERT_TRUE(topo.contains("CONSULTE") && topo.contains("CONSULTA") && topo.contains("PROTOCOLO"));
    const TLayout unidade = Layout(in, 1);
    const int linhasEntre = YOf(unidade, "CONSULTA VIA") - YOf(unidade, "CONSULTE PELA");
    ASSERT_GT(linhasEntre, 0);
    const int h = int(std::lround((topo["CONSULTA"] - topo["CONSULTE"]) / linhasEntre));
    // The QR code one line under "CONSULTA VIA LEITOR DE QR CODE", the protocol 200 under its top.
    const int qrTopo = YOf(Layout(in, h), "CONSULTA VIA") + h;
    EXPECT_NEAR(topo["PROTOCOLO"] - topo["CONSULTA"], h + 200, 8);

    // The page at the printer's resolution: one pixel per unit. The QR code's dark modules sit
    // where the 180-unit picture puts the source's.
    const QString png = home.path() + "/daruma";
    testsupport::PdfToPng({"-r", QString::number(dpi), "-singlefile"}, pdf, png);
    const QImage page(png + ".png");
    ASSERT_FALSE(page.isNull());
    const QRect fonte = DarkBox(qr.convertToFormat(QImage::Format_RGB32), qr.rect());
    const double escala = 180.0 / qr.width();
    const QRect esperado(QPoint(45 + int(fonte.left() * escala), qrTopo + int(fonte.top() * escala)),
                         QSize(int(fonte.width() * escala), int(fonte.height() * escala)));
    const QRect visto = DarkBox(page, QRect(0, qrTopo, page.width(), 190));
    EXPECT_NEAR(visto.left(), esperado.left(), 3);
    EXPECT_NEAR(visto.top(), esperado.top(), 3);
    EXPECT_NEAR(visto.width(), esperado.width(), 4);
    EXPECT_NEAR(visto.height(), esperado.height(), 4);
}

} // namespace nfce_receipt_test
