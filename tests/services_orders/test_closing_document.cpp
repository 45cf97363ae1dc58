// The closing document over a fixture database, compared as text (pdftotext) with its reviewed
// reference (MIRAV_UPDATE_GOLDEN=1 writes it again): services and parts in two groups with a
// total each, quantities whole and broken, an individual's masked CPF, two instalments with the
// first received; an order without items.

#include "OrdersFixture.h"
#include "platform/report/QuickRpt.h"
#include "services/orders/relAndamentoOSU.h"
#include "services/orders/relEncerramentoOSU.h"
#include "services/orders/relOSRules.h"
#include "tests/support/Golden.h"

#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Holds two orders of the same customer: 7 with items, warranty and instalments, and 8 with none
// of these.
class ClosingDocument : public OrdersTest {
protected:
    void SetUp() override
    {
        // The base creates the database that the inserts below write to.
        OrdersTest::SetUp();
        Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (3, 'CARLOS TECNICO')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, TIPO_CLIENTE, CPF_CNPJ, RG_IE, "
             "ENDERECO_RESIDENCIAL, "
             "CEP_RESIDENCIAL) VALUES (1, 'ANA SOUZA', 'ATIVO', 'FÍSICA', '12345678909', '12.345.678-9', 'RUA DAS "
             "PEDRAS, 10', "
             "'13010-000')");
        // The amounts agree with the rows below: 105 gross less 5 discount is 100, paid as two
        // instalments of 50. NOTA_FISCAL 900 links the order to its receivables, while the heading
        // prints NF 41.
        Exec("INSERT INTO OS (NR_OS, DT_ENTRADA, DT_SAIDA, COD_CLIENTE, COD_FUNCIONARIO, APARELHO, MODELO, NR_SERIE, "
             "DEFEITO_INFORMADO, "
             "LAUDO_FINAL, TOTAL_BRUTO, TOTAL_DESCONTO, TOTAL, NOTA_FISCAL, NF, GARANTIA, UNIDADE_GARANTIA, "
             "OBS_GARANTIA) VALUES "
             "(7, '2026-03-02', '2026-03-05', 1, 3, 'TV', '42PFL', 'SN-1', 'NAO LIGA', 'FONTE TROCADA', 105, 5, 100, "
             "900, 41, 90, "
             "'DIAS', 'NAO COBRE QUEDA')");
        // The product stands between the two services, so the groups must be gathered by kind and
        // not by item number: 50 + 5 = 55 for services, 50 for products.
        Item(7, 1, "SERVIÇO", "MAO DE OBRA", 2.5, 20, 50);
        Item(7, 2, "PRODUTO", "FONTE 12V", 2, 25, 50);
        Item(7, 3, "SERVIÇO", "LIMPEZA", 1, 5, 5);
        // Paid with 60 in cash and 10 in change, which the document shows as "PAGO 50,00". The
        // second instalment is open and shows no payment.
        Receivable(1, 900, 1, "2026-03-05", 50, "S", 60, 10);
        Receivable(2, 900, 2, "2026-04-05", 50, "N", 0, 0);
        Exec(
            "INSERT INTO OS (NR_OS, DT_ENTRADA, COD_CLIENTE, APARELHO, TOTAL) VALUES (8, '2026-03-04', 1, 'RADIO', 0)");
    }
    // The gross value is passed in, not worked out from quantity and price, and fills both
    // VL_BRUTO and VALOR.
    void Item(int os, int nr, const QString& kind, const QString& text, double qty, double unit, double gross)
    {
        Exec("INSERT INTO OSITEM (NR_OS, NR_OSITEM, TIPO_SERVICO, DESCRICAO, QUANTIDADE, VL_UNIT, VL_BRUTO, VALOR) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {os, nr, kind, text, qty, unit, gross, gross});
    }
    // Customer 1 and order 7 are fixed in the statement; nota is what the instalments are found
    // by.
    void Receivable(int key, int nota, int parcela, const QString& due, double value, const QString& received,
                    double cash, double change)
    {
        Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, DT_VENCIMENTO, VL_PARCELA, "
             "BO_RECEBIDA, "
             "VL_REC_DINHEIRO, VL_TROCO_DINHEIRO, STATUS, NR_OS) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, 'OS', 7)",
             {key, nota, parcela, due, value, received, cash, change});
    }
    // Loads and exports the document for an order and returns its text. The checks are EXPECT
    // because a fatal gtest assertion cannot be used in a function that returns a value.
    QString PdfText(int order)
    {
        TrelEncerramentoOSF doc(&db());
        // City and moment are fixed, which gives the line "Campinas, 5 de Março de 2026." on any
        // day the test runs.
        EXPECT_TRUE(doc.Load(order, {{"CIDADE", "CAMPINAS"}, {"RAZAO_SOCIAL", "ELETRONICA MODELO"}},
                             rtl::QDateTimeToDateTime(QDateTime(QDate(2026, 3, 5), QTime(9, 30)))));
        QTemporaryDir dir;
        const QString pdf = dir.filePath("encerramento.pdf");
        EXPECT_TRUE(doc.QuickRep1->ExportToPDF(pdf)) << doc.QuickRep1->ErrorText().toStdString();
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(ClosingDocument, GroupsTotalsDocumentAndInstalments)
{
    const QString text = PdfText(7);
    // These pieces are checked one by one before the full comparison, so a failure names the
    // missing one.
    for (const char* expected :
         {"ORDEM DE SERVIÇO Nº:7 / NF:41", "C.P.F.:", "123.456.789-09", "SERVIÇOS", "PRODUTOS/SERVIÇOS", "TOTAL: 55,00",
          "TOTAL: 50,00", "2,50", "TOTAL GERAL:", "Garantia:", "Campinas, 5 de Março de 2026.",
          "1ºVenc.:05/03/2026 Valor:50,00 (PAGO 50,00) - 2ºVenc.:05/04/2026 Valor:50,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(text.contains("Valor:50,00 -\n")) << "no separator after the last instalment";
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_ORDERS_GOLDEN_DIR) + "/encerramento.txt", text));
}

TEST_F(ClosingDocument, AnOrderWithoutItemsPrintsOneEmptyGroup)
{
    const QString text = PdfText(8);
    EXPECT_TRUE(text.contains("QTDE"));
    // With no items the document still prints a group, once, with a zero total.
    EXPECT_EQ(text.count("TOTAL: 0,00"), 1);
    EXPECT_FALSE(text.contains("Garantia:"));
}

// The progress sheet shares the groups; in reprint mode its memo lists the console's receivables,
// each entry followed by " - ".
TEST_F(ClosingDocument, ProgressSheet)
{
    // The query is declared before the sheet that receives it, so it is still open while the sheet
    // prints and is destroyed after it.
    auto pdf = [this](int order, bool reprint) {
        // As the console's receivables follow its current row.
        TQuery receber(&db());
        receber.SQL.SetText("select * from receber where nota_fiscal = (select nota_fiscal from os where nr_os = :pOS) "
                            "order by nota_fiscal, dt_vencimento");
        // The receivables are found through the order's nota. Both belong to 900, the nota of
        // order 7, so order 8 gets an empty result.
        receber.ParamByName("pOS").SetAsInteger(order);
        receber.Open();
        TrelAndamentoOSF sheet(&db());
        sheet.ReprintMode = reprint;
        EXPECT_TRUE(sheet.Load(order, &receber, {{"CIDADE", "CAMPINAS"}, {"RAZAO_SOCIAL", "ELETRONICA MODELO"}},
                               rtl::QDateTimeToDateTime(QDateTime(QDate(2026, 3, 5), QTime(9, 30)))));
        QTemporaryDir dir;
        EXPECT_TRUE(sheet.QuickRep1->ExportToPDF(dir.filePath("andamento.pdf")));
        QProcess p;
        p.start("pdftotext", {"-layout", dir.filePath("andamento.pdf"), "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString full = pdf(7, true);
    EXPECT_EQ(full.count("TOTAL LÍQUIDO:"), 2);
    EXPECT_EQ(full.count("TOTAL GERAL:"), 2);
    EXPECT_TRUE(full.contains("2ºVenc.:05/04/2026 Valor:50,00 -")); // the blank after it is trimmed by pdftotext
    // The same receivables are passed here, but without reprint mode none of them is printed.
    EXPECT_FALSE(pdf(7, false).contains("ºVenc.:"));
    const QString empty = pdf(8, true);
    EXPECT_EQ(empty.count("TOTAL: 0,00"), 1);
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_ORDERS_GOLDEN_DIR) + "/andamento-sem-itens.txt", empty));
}

TEST_F(ClosingDocument, LineRules)
{
    namespace R = relOSRules;
    // Whole quantities print without decimals or a thousands separator, as 1500 does. Others get a
    // comma and two decimals, so 2.5 becomes "2,50".
    const struct {
        double quantity;
        const char* text;
    } quantities[] = {{2, "2"}, {2.5, "2,50"}, {1500, "1500"}, {0.75, "0,75"}};
    for (const auto& q : quantities) EXPECT_EQ(R::QuantityText(q.quantity), q.text);
    // The kind is matched whatever its case. One that is neither service nor product, like LOCAÇÃO
    // below, is its own heading.
    EXPECT_EQ(R::KindHeading("Serviço"), "SERVIÇOS");
    EXPECT_EQ(R::KindHeading("PRODUTO"), "PRODUTOS/SERVIÇOS");
    EXPECT_EQ(R::KindHeading("LOCAÇÃO"), "LOCAÇÃO");
    // Fourteen digits are split 2, 3, 3, 4 and 2 for a company. A document too short for its mask,
    // like "123", is returned as it is.
    EXPECT_EQ(R::MaskedDocument("JURÍDICA", "12345678000195"), "12.345.678/0001-95");
    EXPECT_EQ(R::MaskedDocument("FÍSICA", "123"), "123");
    EXPECT_EQ(R::InstalmentParagraph({}), "");
}

} // namespace
