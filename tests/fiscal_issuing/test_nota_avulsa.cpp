// "Imprimir Nota Fiscal A1" of the document screen, registered as the main program registers it:
// the proposal in the issue dialog, the sale row and the taken number written, and the pre-printed
// invoice as the preview shows it, compared as text (pdftotext) with its reviewed reference.

#include "core/controls/TFlatEditUnit.h"
#include "fiscal/issuing/CfopNFAvulsaScreens.h"
#include "fiscal/issuing/cadNF_EmissorU.h"
#include "fiscal/issuing/relNFAvulsaRules.h"
#include "fiscal/issuing/relNFAvulsaU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QRPrinter.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaImpressaoMenu.h"
#include "tests/sales/SalesFixture.h"
#include "tests/support/Golden.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace nota_avulsa_test {

namespace N = NFAvulsa;

std::string S(const QString& s) { return s.toStdString(); }

TEST(NFAvulsaRules, TextsCutToTheirBoxes)
{
    N::TDados d;
    // A one-letter NomeRazao is not printed: Cliente falls back to Fantasia, and returns to
    // NomeRazao once it holds a full name further down.
    d.NomeRazao = "J";
    d.Fantasia = "JOTA MODAS";
    d.TipoCliente = "FÍSICA";
    d.CpfCnpj = "39053344705";
    d.Endereco = "AVENIDA DOS BANDEIRANTES DO NORTE";
    d.NrResidencial = "1200";
    d.BairroResidencial = "CENTRO HISTÓRICO DA CIDADE";
    d.Celular = "(11) 98765-4321";
    d.CodCfop = "5.102";
    d.NaturezaCfop = "VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA";
    EXPECT_EQ(S(N::Cliente(d)), "JOTA MODAS");
    EXPECT_EQ(S(N::CpfCnpj(d)), "390.533.447-05");
    // The number no longer fits after the street and comma, so 1200 is lost; the district is cut
    // to 18 characters and the CFOP's nature to 24.
    EXPECT_EQ(S(N::Endereco(d)), "AVENIDA DOS BANDEIRANTES DO NORTE,");
    EXPECT_EQ(S(N::Bairro(d)), "CENTRO HISTÓRICO D");
    // With no Telefone the Celular is used, digits only; once both are filled Telefone wins, just
    // as BairroNome wins over BairroResidencial.
    EXPECT_EQ(S(N::Telefone(d)), "11987654321");
    EXPECT_EQ(S(N::Cfop(d)), "5102");
    EXPECT_EQ(S(N::Natureza(d)), "VENDA DE MERCADORIA ADQU");
    d.NomeRazao = "JOÃO DA SILVA";
    d.TipoCliente = "JURÍDICA";
    d.CpfCnpj = "11222333000181";
    d.Telefone = "(11) 3333-4444";
    d.BairroNome = "JARDINS";
    EXPECT_EQ(S(N::Cliente(d)), "JOÃO DA SILVA");
    EXPECT_EQ(S(N::CpfCnpj(d)), "11.222.333/0001-81");
    EXPECT_EQ(S(N::Telefone(d)), "1133334444");
    EXPECT_EQ(S(N::Bairro(d)), "JARDINS");

    // The unit price is the gross value divided by the quantity: 10 / 2.5 gives 4,00 and 10 / 3 is
    // rounded to 3,33. A zero quantity gives 0,00 instead of a division, with the total still
    // printed, and thousands get no separator.
    const struct {
        double qtde, bruto;
        const char *q, *unit, *total;
    } lines[] = {{2.5, 10, "2,500", "4,00", "10,00"},
                 {0, 5, "0,000", "0,00", "5,00"},
                 {3, 10, "3,000", "3,33", "10,00"},
                 {1, 1234.5, "1,000", "1234,50", "1234,50"}};
    for (const auto& l : lines) {
        N::TItem i;
        i.Qtde = l.qtde;
        i.VlBruto = l.bruto;
        EXPECT_EQ(S(N::Quantidade(i.Qtde)), l.q);
        EXPECT_EQ(S(N::Unitario(i)), l.unit) << l.qtde;
        EXPECT_EQ(S(N::Valor(i.VlBruto)), l.total);
    }
    EXPECT_EQ(S(N::Numero(123)), "0000123");
}

// Drives the document screen and the issue dialog against one sale of 40 items, and keeps the
// previewed pages, the number of previews and the dialog's proposal for the tests to examine.
class NotaAvulsa : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        Business("COMÉRCIO");
        RegisterCfopAndPaperInvoice();
        // Stands in the preview's place: counts it, generates the report and keeps its pages. An
        // ASSERT in here leaves only this hook, so after a failed one pages still holds what it
        // held before.
        SetPreviewHook([this](TQRPrinter& printer) {
            ++previews;
            ASSERT_TRUE(printer.Report());
            EXPECT_TRUE(printer.Report()->PreviewMaximized && printer.Report()->PreviewWholePage);
            ASSERT_TRUE(printer.Generate()) << S(printer.ErrorText());
            pages = printer.Pages();
        });
        const char* const rows[] = {
            "INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('35', 'SÃO PAULO', 'SP')",
            "INSERT INTO MUNICIPIOS (COD_IBGE, NOME_MUNICIPIO, COD_ESTADO) VALUES (3550308, 'SÃO PAULO', '35')",
            "INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME) VALUES (7, 'JARDIM PAULISTA')",
            "INSERT INTO CFOP (COD_CFOP, NATUREZA_CFOP) VALUES ('5.102', 'VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE "
            "TERCEIROS')",
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, TIPO_CLIENTE, CPF_CNPJ, RG_IE, "
            "ENDERECO_RESIDENCIAL, NR_RESIDENCIAL, REFERENCIA_RESIDENCIAL, BAIRRO_CODIGO, BAIRRO_RESIDENCIAL, "
            "CEP_RESIDENCIAL, COD_IBGE, CELULAR) VALUES (3, 'J', 'JOTA MODAS', 'ATIVO', 'JURÍDICA', '11222333000181', "
            "'110.042.490.114', 'RUA DAS PALMEIRAS', '120', 'FUNDOS', 7, 'JARDINS', '01310-100', 3550308, "
            "'(11) 98765-4321')",
        };
        for (const char* r : rows) st.Exec(QString::fromUtf8(r));
        // The sale must exist before the UPDATE, which would otherwise change no row.
        // NOTA_DT_ENTRADA is the date the dialog proposes, shown as 10/05/24 14:30.
        Document(10);
        st.Exec("UPDATE VENDA SET COD_CLIENTE = 3, NOTA_DT_ENTRADA = '2024-05-10 14:30:00', TOTAL_BRUTO = 1234.5, "
                "TOTAL_LIQUIDO = 1200, NOTA_BC_ICMS = 1000, NOTA_VL_ICMS = 180, NOTA_VL_FRETE = 15, NOTA_VL_IPI = 0, "
                "OBSERVACAO = 'ENTREGAR NO PERÍODO DA MANHÃ, PORTÃO LATERAL, FALAR COM O SR. ANTÔNIO DO ALMOXARIFADO "
                "ANTES DAS DEZ HORAS' WHERE NOTA_FISCAL = 10");
        // The largest model-1 number so far is another sale's 122.
        Document(20);
        // The dialog proposes the largest number plus one, so 122 here makes the first proposal
        // 123.
        st.Exec("UPDATE VENDA SET MODELO = 1, NF_EMISSOR = 122, STATUS_NOTA = 'EMITIDA' WHERE NOTA_FISCAL = 20");
        // The first three items cover a fractional quantity, a zero quantity and a text too long
        // for its column; the loop below fills up to 40, enough for a second page.
        Item(1, "101", "CAMISA POLO", 2.5, 10);
        Item(2, "102", "BRINDE", 0, 0);
        Item(3, "103", "PARAFUSO SEXTAVADO INOX 3/8 X 2 POLEGADAS", 1, 7.5);
        for (int i = 4; i <= 40; ++i) Item(i, QString::number(100 + i), QStringLiteral("PRODUTO %1").arg(i), 1, i);
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is removed before the fixture goes away.
        SetPreviewHook(nullptr);
        SalesScreenTest::TearDown();
    }
    void Item(int code, const QString& product, const QString& text, double qtde, double bruto)
    {
        st.Exec(
            "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, CST, UNIDADE, QTDE, VL_BRUTO) "
            "VALUES (10, ?, ?, ?, '102', 'UN', ?, ?)",
            {code, product.toInt(), text, qtde, bruto});
    }
    TcadVendaF& Shown(int key)
    {
        TcadVendaF& f = Screen();
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = key;
        vcltest::ShowForm(&f);
        return f;
    }
    // Runs the menu item; the dialog gets number and OK (or is closed when number is empty).
    void Print(TcadVendaF& f, const QString& number)
    {
        // The menu is refreshed first so the item's enabled state belongs to the open sale. The
        // ASSERT below leaves only Print: the calling test goes on.
        f.Impressao->AtualizaMenu();
        ASSERT_TRUE(f.ImprimirNotaAvulsta1->Enabled());
        // The handler is registered before the click because the modal dialog runs inside Click.
        // It reads the proposal before overwriting the number; without OK the dialog ends with
        // mrCancel.
        vcltest::ExpectModal<TcadNF_EmissorF>(
            [&](TcadNF_EmissorF& d) {
                proposed = d.suiEdit1->Text() + " " + d.FlatEdit10->Text();
                d.suiEdit4->SetText("1");
                if (number.isEmpty()) return;
                d.suiEdit1->SetText(number);
                d.suiButton1->Click();
            },
            mrCancel);
        f.ImprimirNotaAvulsta1->Click();
    }
    QString SaleRow(int key)
    {
        return st
            .Value(
                "SELECT COALESCE(STATUS_NOTA, '') || '|' || COALESCE(CAST(MODELO AS VARCHAR(5)), '') || '|' || "
                "COALESCE(CAST(NF_EMISSOR AS VARCHAR(12)), '') "
                "|| '|' || COALESCE(NFE_TRANSMITIDA, '') || '|' || COALESCE(CAST(NOTA_DT_ENTRADA AS VARCHAR(30)), '') "
                "FROM VENDA WHERE NOTA_FISCAL = ?",
                {key})
            .toString();
    }
    QString PdfText()
    {
        // The PDF lives only as long as this function, so the text is read before returning. Pages
        // come separated by form feeds, and -layout keeps the columns in place. If pdftotext
        // yields nothing the text is empty, and splitting it gives one part, which fails the
        // caller's page check.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("nota.pdf");
        QString error;
        EXPECT_TRUE(pages.ExportToPDF(pdf, &error)) << S(error);
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Not reset between prints of one test, so a check after several prints sees their total.
    int previews = 0;
    TQRPages pages;
    QString proposed;
};

TEST_F(NotaAvulsa, FortyItemsOnTwoPagesWithTheNumberTaken)
{
    TcadVendaF& f = Shown(10);
    Print(f, "123");
    EXPECT_EQ(S(proposed), "123 10/05/24 14:30");
    ASSERT_EQ(previews, 1);
    // The fields are status, model, number, NFE_TRANSMITIDA and date; the date is still the one
    // the sale had before printing.
    EXPECT_EQ(S(SaleRow(10)), "EMITIDA|1|123|S|2024-05-10 14:30:00.0000");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM NFE_NUMERO_USADO WHERE COD_EMPRESA = ? AND MODELO = 1 AND SERIE = 1 AND "
                       "NUMERO = 123 AND NOTA_FISCAL = 10",
                       {dadosF->CompanyCode})
                  .toInt(),
              1);
    EXPECT_EQ(S(f.tbClientes->FieldByName("STATUS_NOTA")->AsString()), "EMITIDA") << "the screen's row read again";

    ASSERT_EQ(pages.Count(), 2);
    EXPECT_NEAR(pages.pages[0].sizeMM.width(), 160, 0.01);
    EXPECT_NEAR(pages.pages[0].sizeMM.height(), 220, 0.01);
    const QString text = PdfText();
    const QStringList pdfPages = text.split('\f');
    // pdftotext also ends the last page with a form feed, so the split may give an empty extra
    // part; hence at least two, not exactly two.
    ASSERT_GE(pdfPages.size(), 2);
    const QString first = pdfPages[0], last = pdfPages[1];
    // The number on the first page's header and at the foot of the last; the header again on
    // page 2, the summary only there.
    EXPECT_EQ(first.count("0000123"), 1);
    EXPECT_EQ(last.count("0000123"), 2);
    EXPECT_TRUE(last.trimmed().endsWith("0000123"));
    for (const QString& p : {first, last}) {
        EXPECT_TRUE(p.contains("JOTA MODAS"));
        EXPECT_TRUE(p.contains("11.222.333/0001-81"));
    }
    // One "X" on each page, in the exit box.
    for (const TQRPage& p : pages.pages) {
        // Compares whole items and not the PDF text, because the PARAFUSO product also has an X in
        // its description.
        int marks = 0;
        for (const TQRPageItem& i : p.items)
            if (i.text == "X") {
                ++marks;
                EXPECT_NEAR(i.rect.left(), 5 + 89.7, 0.5);
            }
        EXPECT_EQ(marks, 1);
    }
    EXPECT_FALSE(first.contains("O MESMO"));
    EXPECT_TRUE(last.contains("O MESMO"));
    // simplified() folds the runs of spaces that -layout writes between columns, so a whole item
    // line can be compared as one text.
    EXPECT_TRUE(first.simplified().contains("101 CAMISA POLO 102 UN 2,500 4,00 10,00 0"));
    EXPECT_TRUE(first.simplified().contains("102 BRINDE 102 UN 0,000 0,00 0,00 0"));
    EXPECT_TRUE(first.contains("PARAFUSO SEXTAVADO INOX 3/8 X "));
    // The 2 is the 31st character of the text and falls outside the column.
    EXPECT_FALSE(first.contains("PARAFUSO SEXTAVADO INOX 3/8 X 2"));
    EXPECT_TRUE(last.simplified().contains("1234,50"));
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_SALE_GOLDEN_DIR) + "/nota-avulsa-40-itens.txt", text));

    QDir().mkpath(vcltest::OutputFolder());
    EXPECT_TRUE(pages.PageImage(1, 96).save(QDir(vcltest::OutputFolder()).filePath("nota-fiscal-a1.png")));
}

TEST_F(NotaAvulsa, LeavingTheDialogOrATakenNumberWritesAndPrintsNothing)
{
    st.Exec("INSERT INTO NFE_NUMERO_USADO (COD_EMPRESA, MODELO, SERIE, NUMERO, NOTA_FISCAL) VALUES (?, 1, 1, 150, 30)",
            {dadosF->CompanyCode});
    // A number the table holds for no sale (voided) passes the check and is refused by the table's key.
    st.Exec("INSERT INTO NFE_NUMERO_USADO (COD_EMPRESA, MODELO, SERIE, NUMERO) VALUES (?, 1, 1, 151)",
            {dadosF->CompanyCode});
    const QString before = SaleRow(10);
    // 122 is found in VENDA and 150 in the table of taken numbers, and both messages can name the
    // sale; 151 has no sale to name, hence the other wording.
    const struct {
        const char* caso;
        const char* number;
        const char* message; // nullptr: none
    } cases[] = {
        {"dialog closed", "", nullptr},
        {"a sale printed before the table", "122", "O número 122 da nota fiscal já pertence à venda 20."},
        {"held in the table", "150", "O número 150 da nota fiscal já pertence à venda 30."},
        {"held without a sale", "151", "O número 151 da nota fiscal acabou de ser usado por outra venda."},
    };
    TcadVendaF& f = Shown(10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        if (c.message) vcltest::ExpectDialog(QString::fromUtf8(c.message));
        Print(f, c.number);
        // The same open form goes through the four cases, so previews must still be 0 after each.
        // The sale row must be unchanged too, even for 151, whose refusal comes as late as the
        // write of the number.
        EXPECT_EQ(previews, 0);
        EXPECT_EQ(S(SaleRow(10)), S(before));
        EXPECT_EQ(st.Value("SELECT COUNT(*) FROM NFE_NUMERO_USADO WHERE NOTA_FISCAL = 10").toInt(), 0);
    }
    // A number this sale held before is given up for the new one.
    Print(f, "124");
    Print(f, "125");
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(S(st.Value("SELECT LIST(NUMERO) FROM NFE_NUMERO_USADO WHERE NOTA_FISCAL = 10").toString()), "125");
    // Sale 10 held 124 when the second dialog opened; proposing the largest number plus one would
    // have given 125.
    EXPECT_EQ(S(proposed.section(' ', 0, 0)), "124") << "the sale's own number is proposed again";
}

} // namespace nota_avulsa_test
