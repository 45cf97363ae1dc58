// The A4 document print over a fixture database, compared as text (pdftotext) with its reviewed
// references (MIRAV_UPDATE_GOLDEN=1 writes them again), and the rules of its texts.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "sales/CadVendaImpressaoRules.h"
#include "sales/relVendaNovoU.h"
#include "tests/support/Golden.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace P = CadVendaImpressaoRules;

// Every test starts from a new database holding three documents: sale 1 with instalments and
// teeth, sale 2 with a cheque and quote 3 without lines. A test changes rows with Exec if it needs
// to, builds a report on the database, calls Setup, sets its own switches, opens a document with
// Abre and reads the print back through PdfText.
class SaleA4 : public ::testing::Test {
protected:
    // The moment of printing fixed: the digits and the month's name of today change the layout.
    static QDateTime Agora() { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }
    void SetUp() override
    {
        // The clock belongs to the report class and not to one report, so it is set before any
        // report exists and given back in TearDown. Otherwise the fixed time would reach later
        // tests of the same process.
        TrelVendaNovoF::SetClock(&Agora);
        t = TestDatabase::Create();
        // User 50 and seller 3 are the codes that Document and Line write into their rows, so both
        // must exist under these numbers.
        Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (50, 'CAIXA', 'ATIVO')");
        Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (3, 'MARCOS VENDEDOR')");
        // Customer 2 is the company: its prints are expected to show the trade name, "2 - MERCADO
        // ALFA", and not NOME_RAZAO.
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, TIPO_CLIENTE, CPF_CNPJ, RG_IE, "
             "TELEFONE_RESIDENCIAL, "
             "ENDERECO_RESIDENCIAL, NR_RESIDENCIAL, BAIRRO_RESIDENCIAL, CEP_RESIDENCIAL, CLI_STATUS) VALUES "
             "(2, 'COMERCIAL ALFA LTDA', 'MERCADO ALFA', 'JURÍDICA', '11.222.333/0001-81', '123456', '(19)3232-1000', "
             "'RUA DAS FLORES', '120', 'CENTRO', '13010-000', 'ATIVO')");
        // Customer 3 is the person with a name of one letter and no document number. ClienteLinha
        // can replace so short a name by the trade name, and this row shows that a person keeps
        // it.
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, TIPO_CLIENTE, CPF_CNPJ, CLI_STATUS) VALUES "
             "(3, 'J', 'JOTA', 'FÍSICA', '', 'ATIVO')");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, CODIGO, COD_BARRAS, STATUS) VALUES (1, 'CANETA', 101, "
             "'7891000100103', 'ATIVO')");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, CODIGO, STATUS) VALUES (2, 'LIMPEZA', 202, 'ATIVO')");
        // 1: a sale of two lines with their own teeth and seven instalments, for a company customer
        //    whose document number typed for this sale is a CPF.
        Document(1, 101, 2, "N", "2024-03-05 10:00", QVariant(), 230);
        // The eleven digits typed for the sale must win over the CNPJ of customer 2, so the print
        // shows "CPF: 123.456.789-01".
        Exec("UPDATE VENDA SET NOTA_CPFCNPJ = '12345678901', OBSERVACAO = 'ENTREGAR PELA MANHÃ' WHERE NOTA_FISCAL = 1");
        // The two lines come to 2 x 15 = 30 and 2.5 x 80 = 200, which is the 230 given to
        // Document. Nothing here adds them up, so a changed line needs its total changed too.
        Line(1, 1, "CANETA AZUL", "PRODUTO", 1, 2, 15);
        Line(1, 2, "LIMPEZA DENTAL", "SERVIÇO", 2, 2.5, 80);
        Exec("INSERT INTO CAD_VENDAITEMCOMPL (NOTA_FISCAL, COD_VENDAITEM, VENDAITEMCOMPL_DESCRICAO) VALUES (1, 1, "
             "'TINTA GEL')");
        for (int tooth : {11, 48}) Tooth(1, 2, tooth);
        Tooth(1, 1, 55);
        // Instalment i falls due i months after 5 March 2024, so the first prints 05/04/24 and the
        // seventh 05/10/24. Six of 35 and a last one of 20 make the 230 of the sale, and just the
        // first is marked as received.
        for (int i = 1; i <= 7; ++i)
            Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, PARCELA, DT_VENCIMENTO, "
                 "BO_RECEBIDA) "
                 "VALUES (?, 1, 2, ?, ?, ?, ?)",
                 {i, i == 7 ? 20.0 : 35.0, i, QDateTime(QDate(2024, 3, 5).addMonths(i), QTime(0, 0)),
                  i == 1 ? "S" : "N"});
        // 40 in cash less 5 of change is the 35,00 that the print shows as paid for the first
        // instalment.
        Exec("UPDATE RECEBER SET VL_REC_DINHEIRO = 40, VL_TROCO_DINHEIRO = 5 WHERE REC_CODIGO = 1");
        // 2: a sale with its delivery forecast, paid by one cheque.
        Document(2, 102, 3, "N", "2024-03-05 10:00", QDateTime(QDate(2024, 3, 20), QTime(0, 0)), 30);
        Line(2, 1, "CANETA AZUL", "PRODUTO", 1, 2, 15);
        // The cheque covers the whole instalment of 30, which is what reduces the payment text to
        // the word "CHEQUE".
        Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, PARCELA, DT_VENCIMENTO, "
             "BO_RECEBIDA, "
             "VL_REC_CHEQUE) VALUES (20, 2, 3, 30, 1, '2024-03-05', 'S', 30)");
        // 3: a quote without lines.
        Document(3, 103, 3, "S", "2024-03-05 10:00", QDateTime(QDate(2024, 3, 15), QTime(0, 0)), 0);
        // The title of a quote takes this number, padded to 0007, and not the NF 103 of the same
        // row.
        Exec("UPDATE VENDA SET NR_ORCAMENTO = 7 WHERE NOTA_FISCAL = 3");
    }
    // The values of p are bound to the question marks in their order, so a list must follow the
    // column order of its statement.
    int Exec(const QString& sql, const QVariantList& p = {}) { return t->Database()->ExecSQL(sql, p); }
    void Document(int key, int nf, int customer, const QString& quote, const QString& date, const QVariant& validity,
                  double total)
    {
        // A validity that is not valid is bound as a null of type date and time, so the column
        // stays empty and the print leaves out the delivery forecast. The total goes into gross
        // and net alike with a discount of 0, and the row is written as 'SAÍDA'; a test that needs
        // an entry updates it afterwards.
        Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, VALIDADE_ORC, USUARIO_CODIGO, ENTRADA_SAIDA, "
             "BO_ORCAMENTO, STATUS_NOTA, TOTAL_BRUTO, DESCONTO_PRODUTOS, TOTAL_LIQUIDO) VALUES (?, ?, ?, ?, ?, 50, "
             "'SAÍDA', ?, "
             "'VENDA', ?, 0, ?)",
             {key, nf, customer, date, validity.isValid() ? validity : QVariant(QMetaType(QMetaType::QDateTime)), quote,
              total, total});
    }
    void Line(int doc, int code, const QString& text, const QString& kind, int product, double qty, double unit)
    {
        // Gross and sold value are both qty x unit because the discount is 0. The seller is fixed
        // at 3, and this is the one place where a sale is tied to a seller: Document writes none.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, TIPOVENDAITEM, COD_PRODUTO, COD_FUNCIONARIO, "
             "QTDE, "
             "UNIDADE, VL_UNIT, VL_BRUTO, DESCONTO, VL_VENDIDO) VALUES (?, ?, ?, ?, ?, 3, ?, 'UN', ?, ?, 0, ?)",
             {doc, code, text, kind, product, qty, unit, qty * unit, qty * unit});
    }
    void Tooth(int doc, int line, int tooth)
    {
        // The document and line numbers together attach the tooth to its line, so the line's code
        // must be the one passed to Line.
        Exec("INSERT INTO CAD_ODONTOGRAMA (NOTA_FISCAL, COD_VENDAITEM, ODONTOGRAMA_DENTE) VALUES (?, ?, ?)",
             {doc, line, tooth});
    }
    void Setup(TrelVendaNovoF& r)
    {
        // These values stand in for what the program would load for the company. The business is
        // plain commerce here; the test of the skip and the hotel replaces it after Setup, since
        // the title depends on it.
        r.Empresa = {{"CIDADE", "CAMPINAS"},
                     {"EMPRESA_RAMOATIVIDADE", "COMÉRCIO"},
                     {"JUROSIMPRESSAO", "S"},
                     {"IMAGEM", "c:\\rivurudi\\mirav\\imagens\\nao_existe.bmp"}};
        // 6% a month over 30 days gives the "0,2% AO DIA" of the interest text.
        r.JurosMes = 6;
        r.Site = "www.rivurudi.com.br";
    }
    // The print's text with today's date, the time and the place and date of the signature fixed.
    void TearDown() override { TrelVendaNovoF::SetClock({}); }
    // The sales of the fixture are dated 2024 and the clock stands at 10/03/2026, so replacing
    // today's date never hides a date that a test checks. The replacement comes after pdftotext,
    // so the layout itself is still that of the real texts.
    static QString Normalised(QString text)
    {
        text.replace(P::LocalData("CAMPINAS", Agora().date()), "<LOCAL E DATA>");
        text.replace(Agora().date().toString("dd/MM/yyyy"), "<HOJE>");
        // A time is matched by its shape and not by its value, so any hh:mm:ss of the print is
        // hidden.
        text.replace(QRegularExpression("\\d\\d:\\d\\d:\\d\\d"), "<HORA>");
        return text;
    }
    // The report is exported to a PDF, pdftotext writes its text to standard output keeping the
    // columns, and the result is normalised. The temporary folder goes away on return, so keepAs
    // is the way to keep the PDF for a look by eye.
    QString PdfText(TrelVendaNovoF& r, const QString& keepAs = {})
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("venda.pdf");
        EXPECT_TRUE(r.ExportToPDF(pdf)) << r.ErrorText().toStdString();
        if (!keepAs.isEmpty()) QFile::copy(pdf, QDir::temp().filePath(keepAs));
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        // If pdftotext cannot start or is not done within 30 seconds, the text comes back empty or
        // short, and the checks for expected texts fail.
        p.waitForFinished(30000);
        return Normalised(QString::fromUtf8(p.readAllStandardOutput()));
    }
    static void CompareGolden(const QString& text, const QString& name)
    {
        // EXPECT and not ASSERT: a difference from the reference is reported and the rest of the
        // test still runs.
        EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_SALES_GOLDEN_DIR) + "/" + name, text));
    }
    // Reports use this database by pointer. They are locals of the test bodies and so are
    // destroyed before the fixture lets it go.
    std::unique_ptr<TestDatabase> t;
};

TEST_F(SaleA4, ASaleWithSevenInstalmentsTeethPerLineAndTheTradeName)
{
    TrelVendaNovoF r(t->Database());
    Setup(r);
    r.DentesMarcados = {11, 48, 55};
    r.SemBlocoVeiculo = true;
    r.Abre(1);
    // The layout pads and breaks long texts, so phrases that may wrap are looked for in flat,
    // where each run of white space is one blank. The reference is compared with the unflattened
    // text.
    const QString text = PdfText(r), flat = text.simplified();
    EXPECT_TRUE(text.contains("2 - MERCADO ALFA"));
    EXPECT_TRUE(text.contains("CPF: 123.456.789-01"));
    EXPECT_TRUE(text.contains("VENDA Nº 0101 - DT.VENDA: 05/03/2024"));
    EXPECT_FALSE(text.contains("PREV.ENTREGA"));
    // The received instalment shows "Pago.:" with the money that came in; the open ones show
    // "Vlr.:" with their own value.
    EXPECT_TRUE(flat.contains("APÓS O VENCIMENTO, SERÁ COBRADO JUROS 0,2% AO DIA.[01º Parc.:05/04/24 Pago.: 35,00]"));
    EXPECT_TRUE(flat.contains("[07º Parc.:05/10/24 Vlr.: 20,00]"));
    EXPECT_FALSE(text.contains("Veículo:"));
    EXPECT_TRUE(text.contains("TINTA GEL"));
    EXPECT_TRUE(text.contains("11 - Incisivo central superior direito"));
    EXPECT_TRUE(text.contains("48 - Terceiro molar inferior direito"));
    EXPECT_TRUE(text.contains("55 - Segundo pré-molar superior direito"));
    EXPECT_TRUE(text.contains("2,5"));
    CompareGolden(text, "venda-a4-parcelas.txt");
}

TEST_F(SaleA4, DeliveryForecastAChequeAndADocumentWithoutLines)
{
    {
        // SemBlocoVeiculo is left alone for this report, unlike the one below. The block also ends
        // its life before the next report is opened.
        TrelVendaNovoF r(t->Database());
        Setup(r);
        r.Abre(2);
        const QString text = PdfText(r);
        EXPECT_TRUE(text.contains("VENDA Nº 0102 - DT.VENDA: 05/03/2024 | PREV.ENTREGA: 20/03/2024"));
        EXPECT_TRUE(text.contains("3 - J")); // a person prints the name, even of one letter
        EXPECT_TRUE(text.contains("CHEQUE"));
        // The rate is 6 here too, yet a sale whose one instalment is already received prints no
        // interest text.
        EXPECT_FALSE(text.contains("JUROS"));
        CompareGolden(text, "venda-a4-cheque.txt");
    }
    TrelVendaNovoF r(t->Database());
    Setup(r);
    r.SemBlocoVeiculo = true;
    r.Abre(3);
    const QString text = PdfText(r);
    // The title has double blanks around some of its dashes, hence the flattened text. The
    // validity column that a sale prints as delivery forecast is the quote's own validity here.
    EXPECT_TRUE(text.simplified().contains("ORÇ. Nº 0007 - DATA ORÇ.: 05/03/2024 - VALIDADE ORÇ.: 15/03/2024"));
    // The total band must appear even when there is no line to add up.
    EXPECT_TRUE(text.contains("Qtde Total:"));
    EXPECT_FALSE(text.contains("Veículo:"));
    CompareGolden(text, "venda-a4-sem-itens.txt");
}

TEST_F(SaleA4, TwoCopiesTheSecondWithoutValues)
{
    // The second argument asks for two copies in one PDF, which is why the title is counted twice
    // below.
    TrelVendaNovoF r(t->Database(), true);
    Setup(r);
    r.SegundaViaSemValor = true;
    r.SemBlocoVeiculo = true;
    r.Abre(2);
    const QString text = PdfText(r);
    EXPECT_EQ(text.count("VENDA Nº 0102"), 2);
    // The second copy loses the payment band along with its values, but keeps the quantities.
    EXPECT_EQ(text.count("Forma de Pagamento:"), 1);
    EXPECT_EQ(text.count("30,00"), 5); // unit and gross, the group total, gross and net totals: first copy only
    EXPECT_EQ(text.count("Qtde Total:"), 2);
    CompareGolden(text, "venda-a4-duas-vias.txt");

    // Without a payment text the payment band never prints and both copies show values.
    TrelVendaNovoF q(t->Database(), true);
    Setup(q);
    // Quote 3 has no instalments, so without an interest rate nothing is left to fill the payment
    // text.
    q.JurosMes = 0;
    q.SegundaViaSemValor = true;
    q.Abre(3);
    const QString quote = PdfText(q);
    EXPECT_EQ(quote.count("Total Líquido:"), 2);
    EXPECT_EQ(quote.count("Forma de Pagamento:"), 0);
}

// A delivery prints its block, and the signature's "Vendedor:" names the seller, not the sale date.
TEST_F(SaleA4, ADeliveryNamesItsSeller)
{
    // The recipient is typed on the sale itself: the print must name DONA ROSA although the
    // customer of sale 2 is J.
    Exec("UPDATE VENDA SET VENDA_ENTREGAR = 'S', VENDA_ENTREGAR_LOCAL = 'RUA B, 10', NOTA_IDENTIFICACAO = 'DONA ROSA', "
         "VENDA_ENTREGAR_TELEFONE = '(19)99999-0002' WHERE NOTA_FISCAL = 2");
    TrelVendaNovoF r(t->Database());
    Setup(r);
    r.SemBlocoVeiculo = true;
    r.Abre(2);
    const QString flat = PdfText(r).simplified();
    EXPECT_TRUE(flat.contains("Entregar para: DONA ROSA (19)99999-0002"));
    EXPECT_TRUE(flat.contains("Local de entrega: RUA B, 10"));
    // The name is reached through the line's COD_FUNCIONARIO 3, as the header has no seller.
    EXPECT_TRUE(flat.contains("Vendedor: MARCOS VENDEDOR"));
    EXPECT_FALSE(flat.contains("Vendedor: 05/03/2024"));
}

// The blocks the other tests leave empty: a supplier's entry with its vehicle, a skip's service
// order in the title and a cancelled line left out; a hotel's check-out with its entry day.
TEST_F(SaleA4, ASuppliersEntryWithItsVehicleAndASkipsOrderAndAHotelsCheckOut)
{
    // The city is found in steps: the customer's COD_IBGE names the municipality, and that one
    // names its state. The parent rows therefore go in first.
    Exec("INSERT INTO ESTADOS (COD_ESTADO, UF) VALUES ('35', 'SP')");
    Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3509502', '35', 'CAMPINAS')");
    Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME) VALUES (9, 'CAMBUI')");
    Exec("INSERT INTO CAD_GRUPOCLI (GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO) VALUES (4, 'ATACADO')");
    Exec("UPDATE CLIENTES SET BAIRRO_CODIGO = 9, COD_IBGE = '3509502', REFERENCIA_RESIDENCIAL = 'FUNDOS', "
         "CELULAR = '(19)98888-1000' WHERE COD_CLIENTE = 2");
    Exec("UPDATE CLIENTES SET GRUPOCLI_CODIGO = 4, RG_IE = '22333444' WHERE COD_CLIENTE = 3");
    // The total of 45 is 30 for the skip plus 3 x 5 for the pens; the 9 of the cancelled line is
    // not in it.
    Document(4, 104, 3, "N", "2024-03-06 09:00", QVariant(), 45);
    // An entry has its number in NF_ENTRADA, so the title shows 0555 and not 0104. Its party is
    // supplier 2, while customer 3 stays on the row and brings the group.
    Exec("UPDATE VENDA SET ENTRADA_SAIDA = 'ENTRADA', NF_ENTRADA = 555, COD_FORNECEDOR = 2, VEICULO = 'FIORINO', "
         "KM = 1500.5, PLACA = 'ABC1D23', CHASSIS = '9BWZZZ', ANO = '2020', COR = 'PRATA', OUTRAS = 'RISCO', "
         "DEFEITO = 'BARULHO NO MOTOR', ACESSORIOS = 'ESTEPE' WHERE NOTA_FISCAL = 4");
    Line(4, 1, "005", "PRODUTO SEM CADASTRO", 2, 1, 30);
    // Order 12 and letter B are joined to the "OS Nº:12B" at the head of the title.
    Exec("UPDATE VENDAITEM SET VENDAITEM_OS = 12, VENDAITEM_LETRA = 'B' WHERE NOTA_FISCAL = 4 AND COD_VENDAITEM = 1");
    Line(4, 2, "CANETA CANCELADA", "PRODUTO", 1, 1, 9);
    // The line was sold with quantity 1, so cancelling 1 cancels it whole.
    Exec("UPDATE VENDAITEM SET QTDECANCELADA = 1 WHERE NOTA_FISCAL = 4 AND COD_VENDAITEM = 2");
    // The line has no text of its own; ESFEROGRAFICA can reach the print just through its product,
    // updated below.
    Line(4, 3, "", "PRODUTO", 1, 3, 5);
    Exec("UPDATE PRODUTOS SET NOME_VULGAR = 'ESFEROGRAFICA' WHERE COD_PRODUTO = 1");
    // A hotel's check-out: two nights of a room from its entry day.
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, CODIGO, PROD_TIPOITEM, STATUS) VALUES (5, 'SUITE', 505, "
         "'APARTAMENTO', 'ATIVO')");
    Document(5, 105, 2, "N", "2024-03-08 12:00", QVariant(), 300);
    // From 6 March 14:00 to 8 March 12:00 are 46 hours, yet the print must say two nights, the
    // quantity of the line.
    Exec("UPDATE VENDA SET NOTA_DT_ENTRADA = '2024-03-06 14:00' WHERE NOTA_FISCAL = 5");
    Line(5, 1, "SUITE 12", "PRODUTO", 5, 2, 150);

    const struct {
        int Document;
        const char* Ramo;
        const char* Golden;
        std::vector<const char*> Shown, NotShown;
    } cases[] = {
        {4,
         "CAÇAMBAS",
         "venda-a4-entrada-fornecedor.txt",
         {"OS Nº:12B - ENTRADA Nº 0555", "2 - MERCADO ALFA", "CAMBUI", "FUNDOS", "CAMPINAS", "Grupo: ATACADO", "1500,5",
          "ABC1D23", "2020 - PRATA", "BARULHO NO MOTOR", "ESTEPE", "CAÇAMBA 005", "ESFEROGRAFICA"},
         {"CANETA CANCELADA"}},
        {5, "HOTEL", "venda-a4-check-out.txt", {"CHECK-OUT Nº 0105", "ENTRADA: 06/03/2024", "02 Diária(s)"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Golden);
        TrelVendaNovoF r(t->Database());
        Setup(r);
        // This must follow Setup, which would put plain commerce back.
        r.Empresa["EMPRESA_RAMOATIVIDADE"] = QString::fromUtf8(c.Ramo);
        r.FornecedorVisivel = true;
        r.Abre(c.Document);
        const QString text = PdfText(r);
        for (const char* s : c.Shown) EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
        for (const char* s : c.NotShown) EXPECT_FALSE(text.contains(QString::fromUtf8(s))) << s;
        CompareGolden(text, c.Golden);
    }
}

// A paid instalment shows what came in, by every means, less the change given back by each.
TEST_F(SaleA4, APaidInstalmentShowsWhatCameInLessTheChange)
{
    // These amounts add to the 40 received and 5 of change from SetUp. The instalment is still
    // worth 35, so a print of 44,00 proves that the figure comes from the money received.
    Exec("UPDATE RECEBER SET VL_REC_BANCO = 10, VL_CARTAO_CREDITO = 4, VL_TROCO_CHEQUE = 2, VL_TROCO_BANCO = 3 "
         "WHERE REC_CODIGO = 1");
    TrelVendaNovoF r(t->Database());
    Setup(r);
    r.SemBlocoVeiculo = true;
    r.Abre(1);
    EXPECT_TRUE(PdfText(r).simplified().contains("[01º Parc.:05/04/24 Pago.: 44,00]")); // 40 + 10 + 4 - 5 - 2 - 3
}

TEST_F(SaleA4, FirstPagePicture)
{
    TrelVendaNovoF r(t->Database());
    Setup(r);
    r.DentesMarcados = {11, 48, 55};
    r.Abre(1);
    // Pages count from 1. The picture is not compared with anything: it is left in the temporary
    // folder to be looked at.
    const QImage page = r.PageImage(1);
    ASSERT_FALSE(page.isNull()) << r.ErrorText().toStdString();
    const QString dir = QDir::temp().filePath("mirav-snapshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(page.save(dir + "/venda-a4.png"));
}

TEST(SaleA4Rules, TextsOfThePrint)
{
    // Zeros are dropped after the decimal comma alone: 2.5 loses its last one, while 100 keeps
    // both of its own.
    EXPECT_EQ(P::Quantidade(2), "2");
    EXPECT_EQ(P::Quantidade(2.5), "2,5");
    EXPECT_EQ(P::Quantidade(1234.25), "1.234,25");
    EXPECT_EQ(P::Quantidade(100), "100");
    EXPECT_EQ(P::Dinheiro(1234567.5), "1.234.567,50");
    // Without a number the customer's type chooses the label. A number of fourteen digits is a
    // CNPJ even for a person, as the third case shows.
    EXPECT_EQ(P::DocumentoRotulo("", "", "FÍSICA"), "CPF:");
    EXPECT_EQ(P::DocumentoRotulo("", "", "JURÍDICA"), "CNPJ:");
    EXPECT_EQ(P::DocumentoRotulo("", "11222333000181", "FÍSICA"), "CNPJ: 11.222.333/0001-81");
    EXPECT_EQ(P::ClienteLinha({"9", "ANA", "ANINHA", "", ""}, "", false), "9 - ANA");
    // Here no type is given, so the name of one letter gives way to the trade name.
    EXPECT_EQ(P::ClienteLinha({"9", "A", "ANINHA", "", ""}, "", false), "9 - ANINHA");
    EXPECT_EQ(P::ClienteLinha({"1", "CONSUMIDOR", "", "", ""}, "JOSE", true), "JOSE");
    // Empty parts leave no separator behind.
    EXPECT_EQ(P::Endereco("RUA A", "", "", "", "CENTRO", "CAMPINAS", "SP", ""), "RUA A - CENTRO - CAMPINAS - SP");
    EXPECT_EQ(P::AnoCor("2010", ""), "2010");
    EXPECT_EQ(P::AnoCor("2010", "AZUL"), "2010 - AZUL");
    EXPECT_EQ(P::LocalData("SÃO PAULO", QDate(2024, 3, 5)), "São Paulo, 5 de Março de 2024");
    // Tooth names: the quadrant by the first digit, milk teeth up to 5.
    EXPECT_EQ(P::NomeDente(13), "Canino superior direito");
    EXPECT_EQ(P::NomeDente(34), "Primeiro pré-molar inferior esquerdo");
    EXPECT_EQ(P::NomeDente(75), "Segundo pré-molar inferior esquerdo");
    // Tooth 56 is past the fifth of a milk quadrant and 19 past the eighth of a permanent one, so
    // neither has a name.
    EXPECT_EQ(P::NomeDente(56), "");
    EXPECT_EQ(P::NomeDente(19), "");
    // Seven instalments: three lines of 3, 3 and 1.
    std::vector<P::TParcela> seven(7);
    for (auto& p : seven) p.Recebida = "N";
    // Two line breaks separate the three lines; none follows the last.
    EXPECT_EQ(P::TextoPagamento(0, false, seven, 0).count('\n'), 2);
    std::vector<P::TParcela> cheque{{QVariant(), "S", 30, 30, 30}};
    EXPECT_EQ(P::TextoPagamento(6, true, cheque, 30), "CHEQUE");
    // The title line by kind.
    P::TTitulo t;
    t.BoOrcamento = "N";
    t.EntradaSaida = "ENTRADA";
    // The same t serves several kinds below. This 55 stays set, but a sale takes its number from
    // Nf instead.
    t.NfEntrada = 55;
    t.DtVenda = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
    EXPECT_EQ(P::TituloLinha(t), "ENTRADA Nº 0055 - DT.ENTRADA: 05/03/2024");
    t.EntradaSaida = "SAÍDA";
    t.Nf = 12;
    t.Ramo = "CAÇAMBAS";
    t.OsCacamba = "300A";
    EXPECT_EQ(P::TituloLinha(t), "OS Nº:300A - VENDA Nº 0012S - DT.VENDA: 05/03/2024");
    P::TTitulo q;
    q.BoOrcamento = "S";
    q.NrOrcamento = 7;
    q.DtVenda = t.DtVenda;
    EXPECT_EQ(P::TituloLinha(q), "ORÇ. Nº 0007  -  DATA ORÇ.: 05/03/2024");
    q.Ramo = "LOJA DE ROUPA";
    q.ValidadeOrc = QDateTime(QDate(2024, 3, 12), QTime(0, 0));
    EXPECT_EQ(P::TituloLinha(q), "CONDIC. Nº 0007 - DATA CONDIC.: 05/03/2024  -  VALID.CONDIC.: 12/03/2024");
    // The title no longer shows the skip's order, though OsCacamba is still filled. No entry day
    // was given, so the date of the sale stands on both sides.
    t.Ramo = "HOTEL";
    EXPECT_EQ(P::TituloLinha(t), "CHECK-OUT Nº 0012  -  ENTRADA: 05/03/2024  -  SAÍDA: 05/03/2024");
    EXPECT_EQ(P::TotalLiquido(0, 110, 100, 0, 10), 100);
    // A first argument other than 0 is returned as it is, here 150, though the same other figures
    // gave 100 just above.
    EXPECT_EQ(P::TotalLiquido(150, 110, 100, 0, 10), 150);
}

} // namespace

namespace {

TEST(SaleNfsePdf, OpensOnlyInsideTheNfseFolder)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath("nfse/202403");
    QDir(root.path()).mkpath("outra");
    // An empty file is enough, since the rule looks at paths and not at contents.
    auto touch = [&](const QString& name) {
        QFile f(root.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch("nfse/202403/123-nfse.pdf");
    touch("outra/segredo.pdf");
    // The link lies inside the folder under a fitting name, but leads out of it.
    QFile::link(root.filePath("outra/segredo.pdf"), root.filePath("nfse/atalho-nfse.pdf"));
    const QString folder = root.filePath("nfse");
    // The expected path is canonical as well, because the temporary folder may itself be reached
    // through a link.
    EXPECT_EQ(P::PdfNfsePermitido(root.filePath("nfse/202403/123-nfse.pdf"), folder),
              QFileInfo(root.filePath("nfse/202403/123-nfse.pdf")).canonicalFilePath());
    // The text of this path begins with the allowed folder; it leaves it once the ".." is
    // resolved.
    EXPECT_EQ(P::PdfNfsePermitido(root.filePath("nfse/../outra/segredo.pdf"), folder), "");
    EXPECT_EQ(P::PdfNfsePermitido(root.filePath("nfse/atalho-nfse.pdf"), folder), ""); // a link out
    EXPECT_EQ(P::PdfNfsePermitido(root.filePath("nfse/nao-existe.pdf"), folder), "");
    EXPECT_EQ(P::PdfNfsePermitido(root.filePath("nfse2/x.pdf"), folder), "");
}

} // namespace
