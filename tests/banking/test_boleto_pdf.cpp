// The boleto PDF read back by independent tools: pdftoppm and zbarimg read every title's bar
// code, pdftotext shows its fields; the three layouts are kept as reviewed text.

#include "BoletoFixture.h"
#include "banking/RvdBoletoFC.h"
#include "tests/support/Golden.h"
#include "tests/support/PdfPages.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace boleto_pdf {

using fixture::Day;
using fixture::MessageOf;

// Runs a program for at most 60 seconds and returns what it wrote to standard output.
// waitForFinished is also false when the program could not be started, so that case comes back as
// <timeout> too. The marker matches no expected bar code or text, so the comparison that follows
// fails instead of the test hanging.
QString Tool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) return QStringLiteral("<timeout>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each test starts with its own empty folder, boleto and renderer, so titles added by one test
// never reach another. The folder and its PDFs go when the fixture is destroyed.
class BoletoPdf : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<rvd::TRvdBoleto> boleto = fixture::Boleto();
    rvd::TRvdBoletoFCFortes fc;

    void SetUp() override { boleto->Cedente().Cidade = QStringLiteral("Curitiba"); }

    // Adds title n of a series of three to the shared boleto and hands back a pointer for further
    // changes. Due dates step by 30 days, not by month: n = 1 falls on 10/03/2025, n = 2 on
    // 09/04/2025. The discount is a tenth of the value, so 100 gives 10.
    rvd::TRvdTitulo* Titulo(int n, double valor, rvd::TRvdTipoCobranca = rvd::cobBradesco)
    {
        rvd::TRvdTitulo* t = boleto->NewTitulo();
        t->SetCarteira(QStringLiteral("09"));
        t->SetNossoNumero(QString::number(500 + n));
        t->SetVencimento(Day(2025, 3, 10) + 30 * (n - 1));
        t->SetValorDocumento(rtl::Currency(valor));
        t->DataDocumento = Day(2025, 2, 20);
        t->DataProcessamento = Day(2025, 2, 20);
        t->NumeroDocumento = QStringLiteral("1234");
        t->EspecieDoc = QStringLiteral("DM");
        t->Parcela = n;
        t->TotalParcelas = 3;
        t->LocalPagamento = QStringLiteral("Pagável em qualquer banco até o vencimento");
        t->Sacado.NomeSacado = QStringLiteral("MARIA DA SILVA 99999-0000");
        t->Sacado.CNPJCPF = QStringLiteral("52998224725");
        t->Sacado.Logradouro = QStringLiteral("RUA DAS FLORES");
        t->Sacado.Numero = QStringLiteral("10");
        t->Sacado.Bairro = QStringLiteral("CENTRO");
        t->Sacado.Cidade = QStringLiteral("CURITIBA");
        t->Sacado.UF = QStringLiteral("PR");
        t->Sacado.CEP = QStringLiteral("80000000");
        t->ValorMoraJuros = rtl::Currency(0.1);
        t->PercentualMulta = 2;
        t->ValorDesconto = rtl::Currency(valor / 10);
        t->DataDesconto = t->Vencimento();
        t->DataProtesto = t->Vencimento() + 5;
        t->Mensagem = QStringList{QStringLiteral("Nota Fiscal:1234-100.00/ ")};
        return t;
    }
    // Renders all titles now in the boleto. Nothing in this fixture creates the folder "sub", so
    // the tests also need GerarPDF to make it. The returned path is what Barcodes and Text open.
    QString Pdf(rvd::TRvdBolLayOut layout, const QString& name)
    {
        fc.LayOut = layout;
        fc.NomeArquivo = dir.path() + "/sub/" + name;
        return fc.GerarPDF(*boleto);
    }
    // Renders the PDF at 300 dpi and scans page by page. The result is sorted, because the order
    // of codes on a page depends on the scanner; expected lists must be sorted before they are
    // compared.
    QStringList Barcodes(const QString& pdf)
    {
        testsupport::PdfToPng({"-r", "300", "-gray"}, pdf, dir.path() + "/p");
        QStringList out;
        for (const QString& png : QDir(dir.path()).entryList({"p*.png"}, QDir::Files, QDir::Name)) {
            // All symbologies are switched off and only Interleaved 2 of 5 is put back, so nothing
            // else on the page can be reported as a code.
            const QString r =
                Tool("zbarimg", {"--quiet", "--raw", "-Sdisable", "-Si25.enable", dir.path() + "/" + png});
            // A page can hold several titles, and zbarimg prints one line for each code it finds.
            for (const QString& l : r.split('\n', Qt::SkipEmptyParts)) out << l.trimmed();
            // Images left behind would match p*.png in the next call and add the codes of an
            // earlier layout.
            QFile::remove(dir.path() + "/" + png);
        }
        out.sort();
        return out;
    }
    // The -layout option keeps the fields in their places on the page, which the reviewed texts
    // depend on; "-" sends the text to standard output.
    QByteArray Text(const QString& pdf) { return Tool("pdftotext", {"-layout", pdf, "-"}).toUtf8(); }
};

TEST_F(BoletoPdf, EveryTitleReadsBackWithItsBarcodeAndFields)
{
    QStringList esperados;
    for (int n = 1; n <= 3; ++n) esperados << boleto->Banco().BuildBarcode(*Titulo(n, 100 * n));
    esperados.sort();
    for (rvd::TRvdBolLayOut l : {rvd::lPadrao, rvd::lPadraoEntrega, rvd::lCarne}) {
        const QString pdf = Pdf(l, QString("b%1.pdf").arg(int(l)));
        EXPECT_EQ(Barcodes(pdf), esperados) << int(l);
        const QString texto = QString::fromUtf8(Text(pdf));
        for (int i = 0; i < 3; ++i) {
            const rvd::TRvdTitulo& t = *boleto->ListadeBoletos()[i];
            const QString linha = boleto->Banco().BuildDigitableLine(boleto->Banco().BuildBarcode(t));
            EXPECT_TRUE(texto.contains(linha)) << fixture::S(linha);
            EXPECT_TRUE(texto.contains(boleto->Banco().FormatNossoNumeroField(t)));
            EXPECT_TRUE(texto.contains(rvd::TRvdBoletoFCFortes::Money(t.ValorDocumento())));
            EXPECT_TRUE(texto.contains(rtl::FormatDateTime("dd/mm/yyyy", t.Vencimento())));
        }
        // The title holds the bare digits 52998224725; the page must show them with CPF
        // punctuation.
        EXPECT_TRUE(texto.contains("MARIA DA SILVA 99999-0000 - CPF/CNPJ: 529.982.247-25"));
    }
}

TEST_F(BoletoPdf, SicrediTitlesReadBackWithTheirBarcodeAndNumber)
{
    // The bank is switched before any title is made, so numbers and bar codes are all built under
    // the Sicredi layout.
    boleto->Banco().SetTipoCobranca(rvd::cobSicred);
    boleto->Cedente().SetAgencia(QStringLiteral("0710"));
    boleto->Cedente().AgenciaDigito = QStringLiteral("05");
    boleto->Cedente().CodigoCedente = QStringLiteral("12345");
    boleto->Cedente().SetConta(QStringLiteral("12345"));
    QStringList esperados;
    for (int n = 1; n <= 2; ++n) {
        rvd::TRvdTitulo* t = Titulo(n, 150 * n);
        // Replaces the number given by Titulo: 501 and 502 become 25200001 and 25200002.
        t->SetNossoNumero(QStringLiteral("2520000%1").arg(n));
        esperados << boleto->Banco().BuildBarcode(*t);
    }
    esperados.sort();
    const QString pdf = Pdf(rvd::lPadraoEntrega, "sicredi.pdf");
    EXPECT_EQ(Barcodes(pdf), esperados);
    const QString texto = QString::fromUtf8(Text(pdf));
    for (int i = 0; i < 2; ++i) {
        const rvd::TRvdTitulo& t = *boleto->ListadeBoletos()[i];
        EXPECT_TRUE(texto.contains(boleto->Banco().BuildDigitableLine(boleto->Banco().BuildBarcode(t))));
        EXPECT_TRUE(texto.contains(boleto->Banco().FormatNossoNumeroField(t)))
            << fixture::S(boleto->Banco().FormatNossoNumeroField(t));
    }
    EXPECT_TRUE(texto.contains("0710.05.12345"));
}

TEST_F(BoletoPdf, LayoutsAsReviewedText)
{
    Titulo(1, 100);
    const QString g = QStringLiteral(BANKING_GOLDEN_DIR);
    // These two texts hold a single title, so they must be rendered before titles 2 and 3 join the
    // list for the carnê.
    EXPECT_TRUE(golden::Matches(g + "/boleto_padrao.txt", Text(Pdf(rvd::lPadrao, "p.pdf"))));
    EXPECT_TRUE(golden::Matches(g + "/boleto_recibo.txt", Text(Pdf(rvd::lPadraoEntrega, "r.pdf"))));
    Titulo(2, 200);
    Titulo(3, 300);
    EXPECT_TRUE(golden::Matches(g + "/boleto_carne.txt", Text(Pdf(rvd::lCarne, "c.pdf"))));
}

TEST_F(BoletoPdf, RefusesAnEmptyListAndLeavesNoFileOnALayoutError)
{
    EXPECT_EQ(MessageOf([&] { Pdf(rvd::lPadrao, "vazio.pdf"); }), QString::fromUtf8("Lista de Boletos está vazia"));
    boleto->Banco().SetTipoCobranca(rvd::cobBancoob); // a bank without a layout
    Titulo(1, 100);
    EXPECT_TRUE(MessageOf([&] { Pdf(rvd::lPadrao, "x.pdf"); }).contains(QString::fromUtf8("não implementada")));
    // The renderer fails only once it asks the bank for its layout, and even then no partial PDF
    // may stay on disk.
    EXPECT_FALSE(QFile::exists(dir.path() + "/sub/x.pdf"));
}

} // namespace boleto_pdf
