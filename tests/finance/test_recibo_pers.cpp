// The container-rental company's own receipt: the container number read from the description,
// the items of the three kinds, the layout twice on the page (pdftotext golden), and the console's
// flows: the typed "Proveniente de:" alone, a fiscal receipt with its fiscal number, the
// one-by-one receipt numbering its row.

#include "FinanceStation.h"
#include "finance/receivables/ReciboPersRules.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "finance/receivables/relReciboPersBrastemU.h"
#include "people/PeopleScreens.h"
#include "platform/data/DBTables.h"
#include "platform/report/QRPrinter.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Registry.h"
#include "tests/support/Golden.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace recibo_pers {

namespace P = ReciboPersRules;

// An empty value deletes the setting, and any other value is written. The ASSERTs here return only
// from this helper, so a failure marks the test failed but lets the caller go on.
void Setting(const QString& value)
{
    win::TRegistry registry;
    registry.RootKey = win::HKEY_LOCAL_MACHINE;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("Software\\Mirav"), true));
    if (value.isEmpty()) registry.DeleteValue(QStringLiteral("ReciboPersonalizadoEmpresa"));
    else ASSERT_TRUE(registry.WriteString(QStringLiteral("ReciboPersonalizadoEmpresa"), value));
}

class ReciboPers : public vcltest::TScreenTest {
protected:
    TFinanceStation st;
    void SetUp() override
    {
        // The screens and rules reach the data through this global, so it must point to this
        // test's station before a console is created.
        dadosF = st.dados.get();
        st.Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('51', 'MATO GROSSO', 'MT')");
        st.Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('5103403', '51', 'CUIABÁ')");
        // The CPF is stored as bare digits and no house number is given, which the layout test
        // relies on. The 4, '5M' and 77 feed the monthly contract's allowance.
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, TIPO_CLIENTE, CPF_CNPJ, RG_IE, "
                "ENDERECO_RESIDENCIAL, "
                "BAIRRO_RESIDENCIAL, COD_IBGE, COD_ESTADO, CELULAR, CLI_END_COBRANCA, CLI_VLMENSAL, CLI_MAXTROCA, "
                "CLI_TAMCOMBINADO, "
                "CLI_NRCONTRATO) VALUES (8, 'MARIA DA SILVA', 'ATIVO', 'FÍSICA', '39053344705', '1234', 'RUA A', "
                "'CENTRO', '5103403', "
                "'51', '65 99999-0000', 'AV COBRANCA 10', 350, 4, '5M', 77)");
        // PROD_APTO 1234 matches the number that ends the description 'OS/2024-1234', and this is
        // where that item gets its size 5M3.
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_APTO, PROD_TAMANHO) VALUES (1, 'CACAMBA 1234', "
                "1234, '5M3')");
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE) VALUES (60, 8)");
        // Both sale lines start in March 2024, the month of the instalments' due date, so the
        // monthly contract counts them as its own.
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VENDAITEM_TAMANHO, VENDAITEM_OS, MENSALISTA, "
                "INICIO) VALUES "
                "(60, 1, '3M', 901, 'S', '2024-03-02')");
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VENDAITEM_TAMANHO, VENDAITEM_OS, MENSALISTA, "
                "INICIO) VALUES "
                "(60, 2, '4M', 902, 'S', '2024-03-20')");
        const char* rows[] = {
            "(1, 8, 'OS/2024-1234', '500', NULL, NULL, 200, '2024-03-10')",
            "(2, 8, 'MENSALISTA', '501', NULL, NULL, 350, '2024-03-10')",
            "(3, 8, 'LOCACAO', '502', 60, 1, 150, '2024-03-10')",
        };
        // The closing "')" is the hook for the shared values: '2024-03-10') becomes '2024-03-10',
        // 'N', '2024-03-01', 1). A row with "')" anywhere else would be expanded there too.
        for (const char* r : rows)
            st.Exec(
                QString("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, DESCRICAO, NF, NOTA_FISCAL, COD_VENDAITEM, "
                        "VL_PARCELA, "
                        "DT_VENCIMENTO, BO_RECEBIDA, DT_VENDA, PARCELA) VALUES %1")
                    .arg(QString(r).replace("')", "', 'N', '2024-03-01', 1)").replace(", 200, '2024", ", 200, '2024")));
        st.Exec("UPDATE EMPRESA SET RAZAO_SOCIAL = 'BRASTEM CACAMBAS LTDA', CIDADE = 'CUIABÁ'");
    }
    // The registry value and the two globals outlive the test. The preview hook refers to a local
    // list of the test and the console pointer to a local form, so both are dropped here.
    void TearDown() override
    {
        Setting({});
        SetPreviewHook(nullptr);
        PeopleScreens::ReceivablesConsole() = nullptr;
        vcltest::TScreenTest::TearDown();
    }
    // Joins the items in the order of the codes. Each item brings its own leading space, so the
    // result can follow the "Proveniente" phrase directly.
    QString Items(const QList<int>& codes, bool umAUm = false)
    {
        QString out;
        for (int c : codes) out += P::Item(st.Db(), P::LeLinha(st.Db(), c, umAUm));
        return out;
    }
};

TEST_F(ReciboPers, ContainerNumbersAndItems)
{
    // The number is taken from the end of the text: 2024 followed by letters gives none. Thirteen
    // digits are cut to the first nine, which still fit an int.
    const struct {
        const char* descricao;
        std::optional<int> numero;
    } cases[] = {
        {"OS/2024-1234", 1234}, {"CACAMBA 55", 55}, {"OS/2024-ABCD", std::nullopt}, {"1234567890123", 123456789}};
    for (const auto& k : cases) EXPECT_EQ(P::Container(QString::fromUtf8(k.descricao)), k.numero) << k.descricao;
    // The match ignores case. An empty setting must match no company, although an empty text is
    // contained in every name.
    EXPECT_TRUE(P::EhDaEmpresa("BRASTEM CACAMBAS LTDA", "brastem"));
    EXPECT_FALSE(P::EhDaEmpresa("BRASIL CACAMBAS", "BRASTEM"));
    EXPECT_FALSE(P::EhDaEmpresa("BRASTEM CACAMBAS LTDA", ""));

    // Here Nº is the instalment's NF, 500, not the container's 1234.
    EXPECT_EQ(Items({1}), QString::fromUtf8(" (Nº 500 - 5M3 - R$200,00)"));
    EXPECT_EQ(Items({3}), " (3M - R$150,00)");
    // The monthly contract: its two sale lines of the month, then its allowance up to 4.
    EXPECT_EQ(Items({2}),
              QString::fromUtf8(" (Nº 901 - 3M - R$350,00) (Nº 902 - 4M - R$350,00) (Nº 77/3 - 5M - R$350,00) "
                                "(Nº 77/4 - 5M - R$350,00)"));
    // Adds orders 930, 940 and 950 in the same month, making five sale lines against an allowance
    // of 4.
    for (int i = 3; i <= 5; ++i)
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VENDAITEM_TAMANHO, VENDAITEM_OS, MENSALISTA, "
                "INICIO) VALUES "
                "(60, ?, '3M', ?, 'S', '2024-03-05')",
                {i, 900 + 10 * i});
    const QString cinco = Items({2});
    // The allowance only fills up to 4 and never cuts: two lines gained 77/3 and 77/4, while five
    // lines are all listed and gain nothing.
    EXPECT_EQ(cinco.count(QString::fromUtf8("(Nº ")), 5);
    EXPECT_FALSE(cinco.contains("77/"));
}

TEST_F(ReciboPers, TheLayoutPrintsTheReceiptTwice)
{
    TrelReciboPersBrastemF::TDados d;
    d.Numero = 12;
    // 200 + 350 + 150: the monthly contract counts once, although its 350,00 is printed on each of
    // its four items.
    d.Valor = rtl::Currency(700);
    // A container, the monthly contract with its allowance and a sale line: wrapped in the box.
    d.Proveniente = P::kProveniente + Items({1, 2, 3});
    d.Cliente = P::Cliente(st.Db(), 8);
    d.DataLinha = P::DataExtenso(QString::fromUtf8("CUIABÁ"), rtl::EncodeDate(2024, 3, 20));
    d.RazaoSocial = "BRASTEM CACAMBAS LTDA";
    // The missing house number becomes S/N, city and state come through the client's codes, and
    // the collection address is not used.
    EXPECT_EQ(d.Cliente.Endereco, QString::fromUtf8("RUA A, S/N, CENTRO - CUIABÁ/MT"));
    EXPECT_EQ(d.Cliente.CpfCnpj, "390.533.447-05");
    TrelReciboPersBrastemF rel(d);
    rel.CarregaFiguras(); // no pictures here: printed without them
    QTemporaryDir dir;
    const QString pdf = dir.filePath("recibo.pdf");
    ASSERT_TRUE(rel.ExportToPDF(pdf)) << rel.ErrorText().toStdString();
    EXPECT_EQ(rel.PageCount(), 1);
    EXPECT_TRUE(rel.PageImage(1, 60).save(vcltest::OutputFolder() + "/recibo_pers.png"));
    // Needs pdftotext on the path; if it cannot start, the wait fails and the test stops. The
    // final "-" sends the text to standard output.
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(texto.count("Recebi(emos) de:"), 2);
    EXPECT_EQ(texto.count("0012"), 2);
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR "/recibo-pers.txt"), texto.toUtf8()));
}

// From the console of the named company, without a receipt printer.
TEST_F(ReciboPers, TheConsoleFlows)
{
    Setting("BRASTEM");
    // Rows 1 and 3 already carry both numbers, so printing them is a reprint. Row 2 stays
    // unnumbered for the last step.
    st.Exec(
        "UPDATE RECEBER SET RECIBO = 3, EMPRESA_RECIBO = (SELECT FIRST 1 COD_EMPRESA FROM EMPRESA), RECIBO_FISCAL = 7, "
        "EMPRESA_RECIBO_FISCAL = (SELECT FIRST 1 COD_EMPRESA FROM EMPRESA) WHERE REC_CODIGO IN (1, 3)");
    // SetUp changed the company by SQL, so the dataset is closed and positioned again to show the
    // new name before the console compares it with the setting.
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    dadosF->CompanyCode = dadosF->qryEmpresa->FieldByName("COD_EMPRESA")->AsInteger();
    TcadConsultaReceberF f(nullptr);
    f.Hoje = rtl::EncodeDate(2024, 3, 15);
    vcltest::ShowForm(&f);
    f.Filtrar();
    QStringList textos;
    // Stands in for the preview and keeps the first page's text. A receipt without pages adds
    // nothing, so the size of the list counts the receipts printed.
    SetPreviewHook([&](TQRPrinter& printer) {
        if (printer.Generate() && printer.PageCount() > 0) textos << printer.Pages().pages.front().Text();
    });
    // Clears the earlier selection first. RecNo counts from 1 and grid rows from 0, hence the - 1.
    // The cursor ends on the last code given.
    auto select = [&](const QList<int>& codes) {
        TQuery* q = f.qryReceber;
        for (int i = 0; i < q->RecordCount(); ++i) f.suiDBGrid1->SelectRow(i, false);
        for (int c : codes) {
            ASSERT_TRUE(q->Locate("REC_CODIGO", c));
            f.suiDBGrid1->SelectRow(q->RecNo() - 1, true);
        }
    };
    // The answers are queued before the click, in the order the dialogs open, because the click
    // runs them to the end.
    auto recibo = [&](const char* entrada, const char* proveniente) {
        vcltest::ExpectInput("Data Recibo", "20/03/2024");
        vcltest::ExpectInput("Descrição fixa recibo", "");
        vcltest::ExpectInput("Proveniente de:", QString::fromUtf8(proveniente));
        f.ItensMenu[entrada]->Click();
        vcltest::Verify();
    };
    select({1, 3});
    recibo("&Imprimir Recibo Normal", "aluguel de março");
    ASSERT_EQ(textos.size(), 1);
    // The typed text is printed in capitals and replaces the standard phrase together with its
    // items.
    EXPECT_TRUE(textos[0].contains(QString::fromUtf8("ALUGUEL DE MARÇO"))) << textos[0].toStdString();
    EXPECT_FALSE(textos[0].contains(QString::fromUtf8("PGTO DE LOCAÇÃO")));
    EXPECT_TRUE(textos[0].contains("0003"));
    // 200,00 + 150,00 of the two selected rows.
    EXPECT_TRUE(textos[0].contains("350,00"));
    // Cancelling "Descrição Personalizada" prints nothing.
    select({1, 3});
    vcltest::ExpectInput("Data Recibo", "20/03/2024");
    vcltest::ExpectInput("Descrição fixa recibo", "");
    vcltest::ExpectInput("Proveniente de:", "X", mrCancel);
    f.ItensMenu["&Imprimir Recibo Normal"]->Click();
    vcltest::Verify();
    EXPECT_EQ(textos.size(), 1);
    // The fiscal receipt prints its fiscal number; nothing is written.
    select({1, 3});
    // An empty answer, unlike a cancelled one, prints the standard phrase with the items.
    recibo("Imprimir Recibo &Fiscal", "");
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos[1].contains("0007"));
    EXPECT_TRUE(textos[1].contains(
        QString::fromUtf8("PGTO DE LOCAÇÃO DE CAÇAMBAS REF. OS (Nº 500 - 5M3 - R$200,00) (3M - R$150,00)")))
        << textos[1].toStdString();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE RECIBO_FISCAL = 7").toInt(), 2);
    // One by one: the unnumbered row takes the next number and its collection dates.
    select({2});
    ASSERT_TRUE(f.qryReceber->Locate("REC_CODIGO", 2));
    // No answers are queued: one by one asks nothing.
    f.ItensMenu["I&mprimir Recibo 1 a 1"]->Click();
    vcltest::Verify();
    ASSERT_EQ(textos.size(), 3);
    // The highest normal number of the company is 3, so the next is 4; the fiscal 7 does not
    // count.
    EXPECT_TRUE(textos[2].contains("0004"));
    EXPECT_EQ(st.Value("SELECT RECIBO FROM RECEBER WHERE REC_CODIGO = 2").toInt(), 4);
    EXPECT_FALSE(st.Value("SELECT DT_VENC_COBRANCA FROM RECEBER WHERE REC_CODIGO = 2").isNull());
}

} // namespace recibo_pers
