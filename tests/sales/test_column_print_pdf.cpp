// The column print over a small database, compared as text (pdftotext) with its reviewed
// references (MIRAV_UPDATE_GOLDEN=1 writes them again).

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "sales/relColunasU.h"
#include "tests/support/Golden.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Prints whole documents to PDF and checks the text that comes out. SetUp fills a new database
// with a sale that has columns and one that has none; each test then builds a TrelColunasF on it,
// gives it the company's settings through Setup, loads a document with Abre and calls PdfText.
// PdfText exports, runs pdftotext and masks the parts that change with the clock, which is what
// lets CompareGolden match the result with a stored reference.
class ColumnPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        t = TestDatabase::Create();
        Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (50, 'CAIXA', 'ATIVO')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, TIPO_CLIENTE, CPF_CNPJ, RG_IE, "
             "TELEFONE_RESIDENCIAL, "
             "ENDERECO_RESIDENCIAL, NR_RESIDENCIAL, BAIRRO_RESIDENCIAL, CEP_RESIDENCIAL, CLI_STATUS) VALUES "
             "(2, 'CONSTRUTORA ALFA LTDA', 'ALFA', 'JURÍDICA', '11222333000181', '123456', '(19)3232-1000', "
             "'RUA DAS FLORES', '120', 'CENTRO', '13010-000', 'ATIVO')");
        // This customer's code is the one Setup gives as EMPRESA_COD_CONSUMIDOR, which makes
        // document 2 a sale to the default consumer.
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, TIPO_CLIENTE, CLI_STATUS) VALUES (1, 'CONSUMIDOR', "
             "'FÍSICA', 'ATIVO')");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS) VALUES (1, 'VERGALHAO 8MM', 'ATIVO')");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS) VALUES (4, 'ESTRIBO 4.2', 'ATIVO')");
        // 1: two columns of one description, a line of 3 units, four open instalments.
        Document(1, 2, 200);
        Column(1, 1, "PILAR P1", 150,
               "VERGALHAO01 = 1, COLUNAS_PERNAS01V = 4, COLUNAS_CM01V = 300, "
               "VERGALHAO02 = 1, COLUNAS_PERNAS02V = 2, COLUNAS_CM02V = 150, "
               "ESTRIBO01 = 4, COLUNAS_CM01E = 300, COLUNAS_DIST01E = 15, COLUNAS_LADO01_1 = 15, "
               "COLUNAS_LADO01_2 = 15, COLUNAS_LADO01_3 = 20, COLUNAS_LADO01_4 = 20");
        Column(1, 2, "PILAR P1", 50, "VERGALHAO01 = 1, COLUNAS_PERNAS01V = 4, COLUNAS_CM01V = 200");
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_UNIT, VL_VENDIDO) VALUES (1, 1, "
             "'A', 3, 10, 30)");
        // Cancelled in full, 5 of 5. The test expects a total quantity of 3,00; with this line
        // counted it would be 8,00.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_UNIT, VL_VENDIDO, QTDECANCELADA) "
             "VALUES (1, 2, 'B', 5, 10, 50, 5)");
        // Four times 50 makes the document's 200. The due dates run from 5 April to 5 July 2024,
        // one month apart.
        for (int i = 1; i <= 4; ++i)
            Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, PARCELA, DT_VENCIMENTO, "
                 "BO_RECEBIDA) "
                 "VALUES (?, 1, 2, 50, ?, ?, 'N')",
                 {i, i, QDateTime(QDate(2024, 3, 5).addMonths(i), QTime(0, 0))});
        // 2: the default consumer with a typed identification, no columns, one cheque for the total.
        Document(2, 1, 30);
        Exec("UPDATE VENDA SET NOTA_IDENTIFICACAO = 'JOSE DA OBRA' WHERE NOTA_FISCAL = 2");
        // The cheque's 30 equals both the instalment and the document's total, the case for which
        // the print is expected to show "CHEQUE-----".
        Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, PARCELA, DT_VENCIMENTO, "
             "BO_RECEBIDA, "
             "VL_REC_CHEQUE) VALUES (20, 2, 1, 30, 1, '2024-03-05', 'S', 30)");
    }
    int Exec(const QString& sql, const QVariantList& p = {}) { return t->Database()->ExecSQL(sql, p); }
    // The date is fixed because it is printed and the references hold it. With no discount the
    // gross and net totals are the same, and NF is 100 plus the key, so document 1 can be told
    // from its number 101.
    void Document(int key, int customer, double total)
    {
        Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, USUARIO_CODIGO, ENTRADA_SAIDA, BO_ORCAMENTO, "
             "STATUS_NOTA, TOTAL_BRUTO, DESCONTO_PRODUTOS, TOTAL_LIQUIDO) VALUES (?, ?, ?, '2024-03-05 10:00', 50, "
             "'SAÍDA', 'N', "
             "'VENDA', ?, 0, ?)",
             {key, 100 + key, customer, total, total});
    }
    // Values are bound, but the assignments become part of the statement itself, so they must be
    // valid SQL and contain no question mark of their own: the two bound values belong to the
    // WHERE clause.
    void Column(int doc, int code, const char* description, double value, const QString& assignments)
    {
        Exec("INSERT INTO CAD_COLUNAS (NOTA_FISCAL, COLUNAS_CODIGO, COLUNAS_DESCRICAO, COLUNAS_VALOR) VALUES (?, ?, ?, "
             "?)",
             {doc, code, QString::fromUtf8(description), value});
        Exec(QStringLiteral("UPDATE CAD_COLUNAS SET %1 WHERE NOTA_FISCAL = ? AND COLUNAS_CODIGO = ?").arg(assignments),
             {doc, code});
    }
    // Stands in for the settings the print would otherwise take from the company's record; the
    // tests call it before Abre.
    void Setup(TrelColunasF& r)
    {
        r.Empresa = {{"EMPRESA_RAMOATIVIDADE", "FERRAGENS"},
                     {"JUROSIMPRESSAO", "S"},
                     {"EMPRESA_COD_CONSUMIDOR", "1"},
                     {"IMAGEM", "c:\\rivurudi\\mirav\\imagens\\nao_existe.bmp"}};
        // The print turns the monthly rate into a daily one: 3 / 30 gives the "0,1% AO DIA"
        // expected in the first test.
        r.JurosMes = 3;
    }
    // Returns the text with its layout, line ends included. A failed export is reported with the
    // print's own error text, but the function goes on, so the caller's checks will fail after it.
    QString PdfText(TrelColunasF& r)
    {
        // The directory and the PDF in it are deleted when this object goes out of scope, so
        // pdftotext has to finish before the function returns.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("colunas.pdf");
        EXPECT_TRUE(r.ExportToPDF(pdf)) << r.ErrorText().toStdString();
        QProcess p;
        // With -layout the columns keep their places on the line, which the references depend on;
        // the final "-" sends the text to standard output instead of a file.
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(30000);
        QString text = QString::fromUtf8(p.readAllStandardOutput());
        // The day of the run would make every reference differ the next day. The documents are
        // dated 2024, so their own dates are not touched.
        text.replace(QDate::currentDate().toString("dd/MM/yyyy"), "<HOJE>");
        // Matches times with seconds only; a time such as 10:00 stays in the text and is compared.
        text.replace(QRegularExpression("\\d\\d:\\d\\d:\\d\\d"), "<HORA>");
        return text;
    }
    // Expects text that went through PdfText; without the masks it would match on the day the
    // reference was written at best.
    static void CompareGolden(const QString& text, const QString& name)
    {
        EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_SALES_GOLDEN_DIR) + "/" + name, text));
    }
    std::unique_ptr<TestDatabase> t;
};

TEST_F(ColumnPrint, ColumnsOfOneDescriptionInOneGroupWithTheirMeasuresAndTheInstalments)
{
    TrelColunasF r(t->Database());
    Setup(r);
    r.Abre(1);
    // The flat copy has each run of blanks and line breaks reduced to one space, so the phrases
    // below are found wherever the layout puts them. The reference is compared with the
    // unflattened text.
    const QString text = PdfText(r), flat = text.simplified();
    // Two columns are stored as "PILAR P1", so a count of 2 would mean a group for each column
    // instead of one for the description.
    EXPECT_EQ(flat.count("Produto / Serviço - PILAR P1 - Valor:"), 1);
    EXPECT_TRUE(flat.contains("Pernas")) << flat.toStdString();
    EXPECT_TRUE(flat.contains("Dist.")) << flat.toStdString();
    EXPECT_EQ(flat.count("Lado"), 4);
    EXPECT_TRUE(flat.contains("12,00")) << flat.toStdString(); // 4 bars of 300 cm
    EXPECT_TRUE(flat.contains("Qtde Total: 3,00")) << flat.toStdString();
    EXPECT_TRUE(flat.contains("APÓS O VENCIMENTO, SERÁ COBRADO JUROS 0,1% AO DIA.")) << flat.toStdString();
    // Looks for a separator left hanging after the last instalment. It needs the real line ends,
    // hence the unflattened text and the multiline option, which lets $ match at each of them.
    EXPECT_FALSE(text.contains(QRegularExpression(" - \\s*$", QRegularExpression::MultilineOption)));
    EXPECT_TRUE(flat.contains("Página: 1/1")) << flat.toStdString();
    CompareGolden(text, "colunas-dois-pilares.txt");
}

TEST_F(ColumnPrint, AConsumerSaleWithoutColumnsPaidByOneCheque)
{
    TrelColunasF r(t->Database());
    Setup(r);
    r.Abre(2);
    const QString text = PdfText(r), flat = text.simplified();
    // The customer's stored name is CONSUMIDOR; for the default consumer the identification typed
    // in the sale must take its place.
    EXPECT_TRUE(flat.contains("Cliente: JOSE DA OBRA")) << flat.toStdString();
    EXPECT_FALSE(flat.contains("_____")) << flat.toStdString();
    EXPECT_TRUE(flat.contains("CHEQUE-----")) << flat.toStdString();
    EXPECT_FALSE(flat.contains("Produto / Serviço")) << flat.toStdString();
    CompareGolden(text, "colunas-sem-colunas.txt");
}

TEST_F(ColumnPrint, TheFirstProductionCountsItsPages)
{
    // Codes start at 3 because SetUp already stored 1 and 2 for this document. Each of the 58 new
    // columns has its own description and so its own group, which is enough to run past one page.
    for (int code = 3; code <= 60; ++code)
        Column(1, code, QByteArray("PILAR ").append(QByteArray::number(code)).constData(), 10,
               "VERGALHAO01 = 1, COLUNAS_PERNAS01V = 4, COLUNAS_CM01V = 300");
    TrelColunasF r(t->Database());
    Setup(r);
    r.Abre(1);
    const QString flat = PdfText(r).simplified();
    const int pages = r.QuickRep1 ? flat.count("Página: ") : 0;
    // Stops the test here: with a single page the two checks below would say nothing about the
    // total.
    ASSERT_GE(pages, 2);
    // The first page can only show the right total if the pages were counted before it was
    // written, and this is the first export of this print.
    EXPECT_TRUE(flat.contains(QStringLiteral("Página: 1/%1").arg(pages))) << flat.toStdString();
    EXPECT_TRUE(flat.contains(QStringLiteral("Página: 2/%1").arg(pages))) << flat.toStdString();
}

} // namespace
