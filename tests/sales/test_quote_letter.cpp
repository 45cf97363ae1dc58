// The proposal letter over a fixture database, compared as text (pdftotext) with its reviewed
// references (MIRAV_UPDATE_GOLDEN=1 writes them again).

#include "QuoteLetterCapture.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/report/QRPrinter.h"
#include "sales/relOrcamentoU.h"
#include "tests/support/Golden.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Prints quotes through the real report and checks the resulting text. The fixture stores two
// quotes with their lines, Quote() and Company() supply the header data as maps, and PdfText()
// exports a temporary PDF and has pdftotext turn it into text. CaptureQuoteLetters lets a test
// collect letters sent to the preview: its hook appends the first page's text to the caller's
// list, and a null argument removes the hook. Just the pointer is captured, so the list must live
// until the hook is removed.
void CaptureQuoteLetters(QStringList* firstPageTexts)
{
    if (!firstPageTexts) {
        SetPreviewHook(nullptr);
        return;
    }
    SetPreviewHook([firstPageTexts](TQRPrinter& printer) {
        // Pages are read after Generate succeeds, and front() needs at least one of them. A letter
        // that fails to generate adds nothing, so the caller sees a shorter list.
        if (printer.Generate() && printer.PageCount() > 0) *firstPageTexts << printer.Pages().pages.front().Text();
    });
}

namespace {

class QuoteLetter : public ::testing::Test {
protected:
    void SetUp() override
    {
        t = TestDatabase::Create();
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CELULAR) VALUES (2, 'ANA PAULA', "
             "'ATIVO', '(11)99999-0001')");
        Exec("INSERT INTO ORCAMENTO (COD_ORCAMENTO, COD_CLIENTE, STATUS) VALUES (7, 2, 'AGUARDANDO "
             "ACEITAÇÃO')");
        Exec("INSERT INTO ORCAMENTO (COD_ORCAMENTO, COD_CLIENTE, STATUS) VALUES (8, 2, 'AGUARDANDO "
             "ACEITAÇÃO')");
        // Product 1 has two photos: the line prints once, with the first.
        for (int seq : {1, 2})
            Exec("INSERT INTO FOTOSPRODUTO (COD_PRODUTO, SEQ_PRODUTO, FOTO) VALUES (1, ?, ?)", {seq, Png()});
        // Quote 7 mixes an offered line with a product, an offered line without one, and two
        // received lines, one accepted and one refused. Quote 8 has a single line, a refused one.
        Line(7, 1, "CADEIRA", "OFERECIDA", "VENDA", 4, 25, 1);
        Line(7, 2, "MONTAGEM", "OFERECIDA", "VENDA", 1, 80, QVariant());
        Line(7, 3, "SOFA USADO", "RECEBIDA", "ACEITA", 1, 60, QVariant());
        Line(7, 4, "MESA USADA", "RECEBIDA", "RECUSADA", 1, 90, QVariant());
        Line(8, 1, "ESTANTE USADA", "RECEBIDA", "RECUSADA", 1, 40, QVariant());
    }
    int Exec(const QString& sql, const QVariantList& p = {}) { return t->Database()->ExecSQL(sql, p); }
    static QByteArray Png()
    {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // QImage::save needs a device open for writing, and the format by name, as a buffer has no
        // file extension to take it from.
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    void Line(int quote, int item, const QString& text, const QString& kind, const QString& state, double qty,
              double unit, const QVariant& product)
    {
        // With no discount, gross and net are both quantity times unit price: 4 x 25 stores 100 in
        // each. An invalid product is bound as a typed integer null.
        Exec("INSERT INTO ORCAMENTO_ITEM (COD_ORCAMENTO, COD_ORCAMENTO_ITEM, DESCRICAO, QTDE, VL_UNIT, "
             "VL_BRUTO, VL_DESCONTO, VL_LIQUIDO, "
             "COD_PRODUTO, TIPO_MOVIMENTACAO, TIPO_PROPOSTA, STATUS_PROPOSTA_RECEBIDA, DATA_PROPOSTA) "
             "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, 'PRODUTO', ?, ?, '2024-03-05')",
             {quote, item, text, qty, unit, qty * unit, qty * unit,
              product.isValid() ? product : QVariant(QMetaType(QMetaType::Int)), kind, state});
    }
    static QVariantMap Company()
    {
        // The postcode is a plain number here and comes out as 12.345-678 in the letter.
        return {{"ENDERECO", "RUA DAS FLORES"},
                {"NR", "120"},
                {"BAIRRO", "CENTRO"},
                {"CIDADE", "CAMPINAS"},
                {"ESTADO", "SP"},
                {"CEP", 12345678},
                {"TELEFONE", "(19)3232-0000"},
                {"CELULAR", "(19)99999-0000"},
                {"EMAIL", "Vendas@Loja.com.br"},
                {"LOGO_OS_PERSONALIZADA", QByteArray("c:\\rivurudi\\mirav\\imagens\\nao_existe.bmp")}};
    }
    static QVariantMap Quote(int number)
    {
        // The totals match quote 7: 4 x 25 + 80 = 180 offered, less 60 for the accepted received
        // line, leaves 120. Quote 8 gets the same figures.
        return {{"COD_ORCAMENTO", number},
                {"NOME_RAZAO", "ANA PAULA"},
                {"TELEFONE_RESIDENCIAL", ""},
                {"CELULAR", "(11)99999-0001"},
                {"AOS_CUIDADOS", "SR. JOAO"},
                {"ATENCIOSAMENTE", "MARIA VENDAS"},
                {"DATA_ORCAMENTO", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
                {"VALIDADE_ORCAMENTO", QDateTime(QDate(2024, 3, 15), QTime(0, 0))},
                {"OBSERVACAO", "FORMA DE PAGAMENTO\nA VISTA"},
                {"TOTAL_BRUTO", 180.0},
                {"TOTAL_DESCONTO", 0.0},
                {"TOTAL_OFERECIDO", 60.0},
                {"VALOR_RECEBER", 120.0}};
    }
    QString PdfText(int number)
    {
        TrelOrcamentoF report(t->Database());
        report.Load(Quote(number), Company());
        // The directory is removed when this function returns, so the PDF is still there while
        // pdftotext reads it.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("proposta.pdf");
        EXPECT_TRUE(report.ExportToPDF(pdf)) << report.ErrorText().toStdString();
        QProcess p;
        // "-layout" keeps the columns in place and "-" sends the text to standard output. If the
        // program cannot start, the output is empty and the text checks fail.
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static void CompareGolden(const QString& text, const QString& name)
    {
        EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_SALES_GOLDEN_DIR) + "/" + name, text));
    }
    std::unique_ptr<TestDatabase> t;
};

TEST_F(QuoteLetter, LinesWithAndWithoutPhotoAndAReceivedLine)
{
    const QString text = PdfText(7);
    EXPECT_TRUE(text.contains("12.345-678"));
    // The home number in Quote() is empty, so the mobile number is printed instead.
    EXPECT_TRUE(text.contains("Fone: (11)99999-0001"));
    EXPECT_TRUE(text.contains("RECEBENDO DO CLIENTE: SOFA USADO"));
    EXPECT_FALSE(text.contains("MESA USADA"));
    // A plain join with the photos would print this line twice, as product 1 has two of them.
    EXPECT_EQ(text.count("CADEIRA"), 1);
    EXPECT_TRUE(text.contains("CAMPINAS, 05 DE MARÇO DE 2024."));
    EXPECT_TRUE(text.contains("PROPOSTA VÁLIDA ATÉ DIA 15/03/2024"));
    CompareGolden(text, "proposta.txt");
}

TEST_F(QuoteLetter, AllLinesRefusedPrintsHeadsAndTotals)
{
    const QString text = PdfText(8);
    // The refused line is left out, which leaves the letter without detail lines; the column heads
    // and totals must print all the same.
    EXPECT_FALSE(text.contains("ESTANTE"));
    EXPECT_TRUE(text.contains("DESCRIÇÃO"));
    EXPECT_TRUE(text.contains("TOTAL LÍQUIDO:"));
    CompareGolden(text, "proposta-recusada.txt");
}

} // namespace
