// The DAMDFE print component and its portrait layout: pages of a road manifest authorised in
// production as pdftotext reads them, the key's barcode and the QR code as zbarimg reads them, the
// waterway manifest, the chained job of three manifests, one PDF each, and the empty file name.

#include "fiscal/prints/DAMDFeRLRetrato.h"
#include "platform/report/QRPrinter.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/Golden.h"
#include "tests/support/PdfPages.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <gmock/gmock.h>

#include <cmath>

using namespace dfe;
using ::testing::HasSubstr;

namespace {

std::string S(const QString& s) { return s.toStdString(); }

// Runs an external tool to its end and returns what it wrote to standard output, read as UTF-8.
// Standard error stays out of the result, and a tool that could not start yields an empty string,
// which fails the checks for expected text.
QString Executa(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // start() returns at once, so without this wait the output would be read before the tool had
    // produced it. The limit is 60000 ms, one minute.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Gives the running test its own folder, named after suite and test, so prints of different tests
// don't overwrite one another. It asks GoogleTest for the current test, so it has to be called
// from inside a test body. The path comes back without a trailing slash.
QString Output()
{
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString dir =
        QStringLiteral(MIRAV_TEST_OUTPUT_PADRAO "/fiscal_prints/") + t->test_suite_name() + "/" + t->name();
    QDir().mkpath(dir);
    return dir;
}

// Builds an authorised road manifest whose key and number both follow numero. Tests change single
// fields of it afterwards, so a new value here moves the expected texts below and the golden page.
CteMdfe::TMDFe Manifesto(int numero)
{
    CteMdfe::TMDFe m;
    // The number is padded to nine digits so that the key keeps its 44: 25 fixed digits, then
    // 000001234 for 1234, then ten more fixed digits. The "MDFe" in front is a prefix and not part
    // of the key.
    m.Id = "MDFe" + QString("5026121122233300018158001%1").arg(numero, 9, 10, QChar('0')) + "1876543210";
    m.ide.nMDF = numero;
    m.ide.serie = 1;
    m.ide.tpAmb = CteMdfe::TAmbiente::Producao;
    m.ide.dhEmi = QDateTime(QDate(2026, 12, 17), QTime(10, 30, 5));
    m.ide.UFIni = "MS";
    m.ide.UFFim = "SP";
    m.emit_.CNPJCPF = "11222333000181";
    m.emit_.xNome = "TRANSPORTES SUL LTDA";
    m.emit_.IE = "283456789";
    m.emit_.ender.xLgr = "RUA DAS FLORES";
    // A street number of "0" is expected to be left off the page: the road test looks for "RUA DAS
    // FLORES" and rejects "RUA DAS FLORES, 0".
    m.emit_.ender.nro = "0";
    m.emit_.ender.xBairro = "CENTRO";
    m.emit_.ender.xMun = "CAMPO GRANDE";
    m.emit_.ender.UF = "MS";
    m.emit_.ender.CEP = 79002000;
    m.rodo.infANTT.RNTRC = "12345678";
    // The first field prints as the supplier, the second as the party responsible and the fourth
    // as the receipt number, which is text so that the leading zeros of 0001234567 survive.
    m.rodo.infANTT.valePed.disp.push_back(
        {"11222333000181", "22333444000181", "", "0001234567", rtl::Currency(45.9), "01"});
    m.rodo.infANTT.valePed.disp.push_back({"33444555000181", "44555666000181", "", "77", rtl::Currency(12), ""});
    m.rodo.veicTracao.placa = "ABC1234";
    m.rodo.veicTracao.UF = "SP";
    m.rodo.condutor.push_back({"JOÃO DA SILVA", "52998224725"});
    // The leading 1 makes the insurance caption end in EMITENTE; a 2 would give TOMADOR SERVICO.
    m.seg.push_back({1, "", "SEGURADORA BRASIL", "", "APOL-778", {}});
    CteMdfe::TInfMunDescarga d;
    d.cMunDescarga = "3550308";
    d.xMunDescarga = "SÃO PAULO";
    // The prefix has 33 digits and the tail 10, so i must stay a single digit to give a 44-digit
    // key.
    for (int i = 1; i <= 5; ++i) d.chNFe << "352612112223330001815500100000000" + QString::number(i) + "1000000019";
    m.infMunDescarga.push_back(d);
    m.tot.qNFe = 5;
    m.tot.qCarga = 1.5;
    m.tot.vCarga = 9000;
    m.infCpl = "CARGA SECA<br>NÃO EMPILHAR";
    // mid(4) drops "MDFe", leaving the bare key. The road test compares the decoded QR code with
    // this whole string.
    m.qrCodMDFe = "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=" + m.Id.mid(4) + "&tpAmb=1";
    m.protMDFe.cStat = 100;
    m.protMDFe.nProt = "950260000000123";
    m.protMDFe.dhRecbto = QDateTime(QDate(2026, 12, 17), QTime(10, 31, 0));
    return m;
}

// Joins the component with its print settings for one test. mdfe is declared first and so
// destroyed last, which keeps it alive for as long as damdfe refers to it.
struct Impressao {
    TRvdMDFe mdfe;
    TRvdMDFeDAMDFeRL damdfe;
    Impressao()
    {
        damdfe.SetRvdMDFe(&mdfe);
        damdfe.SetPathPDF(Output());
        damdfe.Sistema = "Mirav";
        damdfe.Usuario = "MARIA";
    }
    // Prints the manifest passed in, not those loaded in mdfe, and returns the path the component
    // reports. The file is named after the key, so printing the same manifest again in one test
    // replaces the earlier PDF; read the first before asking for the second.
    QString Pdf(CteMdfe::TMDFe& m)
    {
        damdfe.ImprimirDAMDFePDF(&m);
        return damdfe.ArquivoPDF();
    }
};

// -layout keeps the columns side by side as on paper, which is why captions and values can be
// looked for as one string; "-" sends the text to standard output.
QString Texto(const QString& pdf) { return Executa("pdftotext", {"-layout", pdf, "-"}); }

TEST(DamdfePortrait, RoadManifestAuthorisedInProduction)
{
    Impressao p;
    CteMdfe::TMDFe m = Manifesto(1234);
    const QString pdf = p.Pdf(m);
    ASSERT_TRUE(QFileInfo::exists(pdf)) << S(pdf);
    EXPECT_TRUE(pdf.endsWith("50261211222333000181580010000012341876543210-mdfe.pdf")) << S(pdf);
    const QString t = Texto(pdf);
    // These are the printed forms of Manifesto(1234): number 1234 becomes 000.001.234, series 1
    // becomes 001, the weight 1.5 becomes 1,5000 with four decimals, and the value 9000 becomes
    // 9.000,00. Tax numbers gain their punctuation.
    for (const char* s : {"DAMDFE",
                          "MODAL RODOVIÁRIO DE CARGA",
                          "ABC-1234 - SP",
                          "12345678",
                          "529.982.247-25",
                          "JOÃO DA SILVA",
                          "Responsável pelo Seguro - EMITENTE",
                          "SEGURADORA BRASIL",
                          "APOL-778",
                          "950260000000123",
                          "17/12/2026 10:31:00",
                          "000.001.234",
                          "001",
                          "PESO TOTAL (Ton)",
                          "1,5000",
                          "9.000,00",
                          "QTDE NF-e",
                          "Município SÃO PAULO",
                          "NÃO EMPILHAR",
                          "USUÁRIO: MARIA",
                          "Desenvolvido por Mirav",
                          "5026 1211 2223 3300 0181 5800 1000 0012 3418 7654 3210",
                          "Vale Pedágio",
                          "22.333.444/0001-81",
                          "11.222.333/0001-81",
                          "0001234567",
                          "44.555.666/0001-81",
                          "33.444.555/0001-81",
                          "RELAÇÃO DOS DOCUMENTOS FISCAIS ELETRÔNICOS",
                          "SÉRIE/NRO. DOCUMENTO"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    // Status 100 in production with neither flag set leaves the page without notices.
    for (const char* s : {"HOMOLOGAÇÃO", "CANCELADO", "ENCERRADO", "NÃO ENVIADO", "CONTINGÊNCIA", "RUA DAS FLORES, 0"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(s))) << s;
    // Five documents: three lines on the left, two on the right.
    EXPECT_EQ(t.count("3526 1211 2223 3300 0181 5500 1000"), 5);
    EXPECT_TRUE(t.contains("RUA DAS FLORES"));
    // The whole first page against its reviewed text, the printing time masked.
    QString pagina = Executa("pdftotext", {"-layout", "-f", "1", "-l", "1", pdf, "-"});
    // The print time changes from run to run, so it is replaced by a fixed text of the same width
    // before the comparison with the golden file.
    pagina.replace(QRegularExpression(QString::fromUtf8("IMPRESSÃO: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d")),
                   QString::fromUtf8("IMPRESSÃO: 00/00/0000 00:00"));
    EXPECT_TRUE(
        golden::Matches(QStringLiteral(MIRAV_PRINTS_GOLDEN_DIR "/damdfe-retrato-rodoviario.txt"), pagina.toUtf8()));

    // The image name is passed without its last four characters, ".png", because the conversion
    // adds the extension; the file is then read under the full name.
    const QString png = Output() + "/damdfe-pagina1.png";
    testsupport::PdfToPng({"-r", "300", "-singlefile", "-f", "1", "-l", "1"}, pdf, png.left(png.size() - 4));
    // With --raw the tool writes one decoded code per line without its type. After the split,
    // contains() compares whole entries, so a code with one digit too many would not match.
    const QStringList codigos = Executa("zbarimg", {"-q", "--raw", png}).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(codigos.contains("50261211222333000181580010000012341876543210")) << S(codigos.join(" | "));
    EXPECT_TRUE(codigos.contains(m.qrCodMDFe)) << S(codigos.join(" | "));
    // The page's four borders, inside the margins, at 300 dpi.
    QImage pagina1(png);
    ASSERT_FALSE(pagina1.isNull());
    const auto escura = [&](int x, int y) { return qGray(pagina1.pixel(x, y)) < 128; };
    // Looks for an unbroken straight line near a position. It tries 25 neighbouring columns or
    // rows, 12 pixels (about 1 mm at 300 dpi) to either side of fixo, and samples each at 40-pixel
    // steps.
    const auto linha = [&](bool vertical, int fixo, int de, int ate) {
        for (int i = fixo - 12; i <= fixo + 12; ++i) {
            int marcados = 0;
            for (int k = de; k < ate; k += 40) marcados += vertical ? escura(i, k) : escura(k, i);
            // The right side is the number of samples taken, rounded up: a span of 100 is sampled
            // at 0, 40 and 80, and (100 + 39) / 40 is 3. A single light sample rejects the
            // candidate.
            if (marcados == (ate - de + 39) / 40) return true;
        }
        return false;
    };
    // Margins are in millimetres and the image has 300 pixels per 25.4 mm, so a margin of 7 would
    // fall at pixel 83. The right and bottom edges are measured back from the 210 by 297 mm of an
    // A4 page.
    const int margem = int(std::lround(p.damdfe.MargemEsquerda * 300 / 25.4));
    const int direita = int(std::lround((210 - p.damdfe.MargemDireita) * 300 / 25.4));
    const int topo = int(std::lround(p.damdfe.MargemSuperior * 300 / 25.4));
    const int base = int(std::lround((297 - p.damdfe.MargemInferior) * 300 / 25.4));
    // The 30 pixels taken off both ends keep the samples away from the corners, where the crossing
    // border could be taken for the line sought.
    EXPECT_TRUE(linha(true, margem, topo + 30, base - 30)) << "left";
    EXPECT_TRUE(linha(true, direita, topo + 30, base - 30)) << "right";
    EXPECT_TRUE(linha(false, topo, margem + 30, direita - 30)) << "top";
    EXPECT_TRUE(linha(false, base, margem + 30, direita - 30)) << "bottom";

    // Without a QR text no QR image.
    m.qrCodMDFe.clear();
    // Same key, hence the same file name: this print replaces the first, whose text and image have
    // been read by now.
    const QString sem = p.Pdf(m);
    const QString png2 = Output() + "/damdfe-sem-qrcode.png";
    testsupport::PdfToPng({"-r", "300", "-singlefile", "-f", "1", "-l", "1"}, sem, png2.left(png2.size() - 4));
    const QString semCodigos = Executa("zbarimg", {"-q", "--raw", png2});
    EXPECT_TRUE(semCodigos.contains("50261211222333000181580010000012341876543210"));
    // "qrCode" is part of the QR text and not of the key, so its absence beside the decoded
    // barcode shows that just the QR image is gone.
    EXPECT_FALSE(semCodigos.contains("qrCode"));
}

TEST(DamdfePortrait, NoticesOfTheComponentAndTheStatus)
{
    Impressao p;
    CteMdfe::TMDFe m = Manifesto(7);
    // With both flags set the closure notice is the one expected, not the cancellation.
    p.damdfe.Encerrado = true;
    p.damdfe.Cancelada = true;
    EXPECT_TRUE(Texto(p.Pdf(m)).contains("MDF-e ENCERRADO"));
    // Status 0 means not yet sent, and that notice replaces the closed and cancelled ones although
    // both flags are still set.
    m.protMDFe.cStat = 0;
    const QString t = Texto(p.Pdf(m));
    EXPECT_TRUE(t.contains(QString::fromUtf8("MDF-E NÃO ENVIADO PARA SEFAZ")));
    EXPECT_FALSE(t.contains("ENCERRADO"));
    EXPECT_FALSE(t.contains("CANCELADO"));
}

TEST(DamdfePortrait, WaterwayManifestHasItsBandOnEveryPageAndNoRoadBand)
{
    Impressao p;
    CteMdfe::TMDFe m = Manifesto(8);
    // The plate, driver and toll vouchers from Manifesto() stay filled in, so their absence from
    // the pages below shows that the modal drops the road band.
    m.ide.modal = 3;
    m.aquav.cEmbar = "EMB01";
    m.aquav.xEmbar = "BALSA RIO PARAGUAI";
    m.aquav.infTermCarreg = {{"T001", "TERMINAL CORUMBÁ"}};
    m.aquav.infTermDescarreg = {{"T900", "TERMINAL SANTOS"}, {"T901", "TERMINAL GUARUJÁ"}};
    // Enough documents for a second page, and a transported manifest counted.
    for (int i = 100; i < 240; ++i)
        m.infMunDescarga[0].chNFe << "3526121122233300018155001000000" + QString::number(i) + "1000000019";
    // The 146th document, after the five of Manifesto() and the 140 just added.
    m.infMunDescarga[0].chMDFe << "50261211222333000181580010000000021876543215";
    // One counted manifest switches the quantity caption to QTDE MDF-e, although qNFe is still 5.
    m.tot.qMDFe = 1;
    const QString pdf = p.Pdf(m);
    // Takes the rest of the "Pages:" line. If the tool gave no such line the conversion yields 0
    // and the assertion below stops the test.
    const int paginas = Executa("pdfinfo", {pdf}).section("Pages:", 1).section('\n', 0, 0).trimmed().toInt();
    ASSERT_GE(paginas, 2);
    for (int pg = 1; pg <= paginas; ++pg) {
        const QString t =
            Executa("pdftotext", {"-layout", "-f", QString::number(pg), "-l", QString::number(pg), pdf, "-"});
        for (const char* s : {"Código da Embarcação", "EMB01", "BALSA RIO PARAGUAI", "TERMINAL CORUMBÁ", "T900",
                              "TERMINAL GUARUJÁ", "RELAÇÃO DOS DOCUMENTOS FISCAIS ELETRÔNICOS"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << pg << " " << s;
        for (const char* s : {"ABC-1234", "Condutor", "Vale Pedágio"})
            EXPECT_FALSE(t.contains(QString::fromUtf8(s))) << pg << " " << s;
    }
    const QString t = Texto(pdf);
    EXPECT_TRUE(t.contains(QString::fromUtf8("MODAL AQUAVIÁRIO DE CARGA")));
    EXPECT_TRUE(t.contains("QTDE MDF-e"));
    EXPECT_TRUE(t.contains(QRegularExpression("MDF-e +5026 1211 2223 3300 0181 5800 1000 0000 0218 7654 3215")));
}

TEST(DamdfeComponent, ThreeManifestsOneJobAndOnePdfEach)
{
    Impressao p;
    for (int n : {1, 2, 3}) p.mdfe.Manifestos().Add().MDFe() = Manifesto(n);
    TQRPages paginas;
    // The hook receives the job in place of a preview window. It copies the pages out because they
    // are examined after ImprimirDAMDFe() has returned.
    SetPreviewHook([&](TQRPrinter& pr) {
        ASSERT_TRUE(pr.Generate());
        paginas = pr.Pages();
    });
    p.damdfe.MostraPreview = true;
    p.damdfe.ImprimirDAMDFe();
    // The hook outlives this test unless removed, and its lambda refers to the local paginas.
    SetPreviewHook(nullptr);
    ASSERT_EQ(paginas.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_THAT(S(paginas.pages[size_t(i)].Text()), HasSubstr(S(QString("000.000.00%1").arg(i + 1)))) << i;
        // Page totals count per manifest: three pages in one job still print a total of 1, not 3.
        EXPECT_THAT(S(paginas.pages[size_t(i)].Text()), HasSubstr("/1")) << i;
    }

    p.damdfe.ImprimirDAMDFePDF();
    for (int n : {1, 2, 3})
        EXPECT_TRUE(QFileInfo::exists(p.damdfe.PathPDF() + p.mdfe.Manifestos().ItemAt(n - 1).NumID() + "-mdfe.pdf"))
            << n;
    // After several manifests the component reports the last PDF. The paths are joined without a
    // slash, so PathPDF() has to end in one, although Output() gives none.
    EXPECT_EQ(p.damdfe.ArquivoPDF(), p.damdfe.PathPDF() + p.mdfe.Manifestos().ItemAt(2).NumID() + "-mdfe.pdf");

    // Nothing loaded: nothing printed.
    p.mdfe.Manifestos().Clear();
    p.damdfe.ImprimirDAMDFePDF();
    EXPECT_EQ(p.damdfe.ArquivoPDF(), "");
}

TEST(DamdfeComponent, AnEmptyFileNameIsRefused)
{
    Impressao p;
    CteMdfe::TMDFe m = Manifesto(1);
    try {
        // Blanks count as an empty name. If nothing is raised, FAIL() ends the test with its own
        // message.
        TfrlDAMDFeRL::SavePdf(p.damdfe.Layout, p.damdfe, m, "  ");
        FAIL() << "nada foi levantado";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(S(e.Message()), "Erro ao gerar PDF. Arquivo não informado");
    }
}

TEST(DamdfeComponent, EventsFindTheirManifestByKey)
{
    Impressao p;
    p.mdfe.Manifestos().Add().MDFe() = Manifesto(1);
    QStringList vistos;
    // Replaces the event layout, so no PDF is made: it records the last four digits of the key,
    // the number of the manifest found or "-" when the pointer is null, and the file name.
    p.damdfe.LayoutEvento = [&](TRvdMDFeDAMDFeRL&, CteMdfe::TEventoMDFeItem& e, CteMdfe::TMDFe* m,
                                const QString& arquivo) {
        vistos << e.infEvento.chMDFe.right(4) + ":" + (m ? QString::number(m->ide.nMDF) : "-") + ":" +
                      QFileInfo(arquivo).fileName();
    };
    auto& ev = p.mdfe.EventoMDFe().Evento;
    ev.AddItem().infEvento.chMDFe = p.mdfe.Manifestos().ItemAt(0).NumID();
    ev.ItemAt(0).infEvento.Id = "ID1101125026121122233300018158001000000001187654321001";
    // Number 9999 matches no loaded manifest. Both keys end in 3210, so it is the middle part of
    // each entry that tells the two cases apart.
    ev.AddItem().infEvento.chMDFe = "50261211222333000181580010000099991876543210";
    ev.ItemAt(1).infEvento.Id = "ID1101125026121122233300018158001000009999187654321001";
    p.damdfe.ImprimirEVENTOPDF();
    // An event without its manifest is still printed, with a null pointer. File names are the
    // event's Id without the leading "ID".
    EXPECT_EQ(vistos, (QStringList{"3210:1:1101125026121122233300018158001000000001187654321001-procEventoMDFe.pdf",
                                   "3210:-:1101125026121122233300018158001000009999187654321001-procEventoMDFe.pdf"}));
}

} // namespace
