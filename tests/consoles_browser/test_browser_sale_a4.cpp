// "Imprimir Venda A4" of the browser's sale menu: each document loaded into the sale screen and
// printed on its A4 layout, the text of every preview through pdftotext against the reviewed
// references (MIRAV_UPDATE_GOLDEN=1 writes them again), with the e-mail address and subject the
// preview's e-mail button would use.

#include "BrowserScreenFixture.h"
#include "core/DadosU.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Registry.h"
#include "sales/CadVendaImpressaoMenu.h"
#include "sales/relVendaNovoU.h"
#include "tests/support/Golden.h"

#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The preview as text, the moment of printing masked.
QString Texto(const TQRPages& pages)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("venda.pdf");
    if (!pages.ExportToPDF(pdf)) return "<sem pdf>";
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    QString t = QString::fromUtf8(p.readAllStandardOutput());
    t.replace(QDate(2026, 3, 10).toString("dd/MM/yyyy"), "<hoje>");
    t.replace(QRegularExpression("\\b\\d\\d:\\d\\d(:\\d\\d)?\\b"), "<hora>");
    t.replace(QRegularExpression("\\d{1,2} de \\w+ de \\d{4}", QRegularExpression::UseUnicodePropertiesOption),
              "<data por extenso>");
    return t;
}

class BrowserSaleA4 : public BrowserActions {
protected:
    // The documents' day, the browser's and the print's: the digits and the month's name of a
    // day change the layout.
    static QDateTime Agora() { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }
    TpesqVendaF& Browser() { return BrowserActions::Browser(&Agora); }
    void TearDown() override
    {
        TrelVendaNovoF::SetClock({});
        BrowserActions::TearDown();
    }
    void SetUp() override
    {
        BrowserActions::SetUp();
        // The moment of printing fixed: the digits and the month's name of today change the layout.
        TrelVendaNovoF::SetClock(&Agora);
        st.Exec("UPDATE EMPRESA SET FANTASIA = 'LOJA DO BAIRRO', RAZAO_SOCIAL = 'LOJA DO BAIRRO LTDA', CNPJ = "
                "'11222333000181'");
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        st.Exec("UPDATE CLIENTES SET EMAIL = 'Juliana.Prado@Exemplo.COM.br' WHERE COD_CLIENTE = 2");
        // A quote without vehicle or equipment data, and a workshop sale with them.
        Sale(12, "S", "ORÇAMENTO", "NR_ORCAMENTO = 12");
        Sale(13, "N", "VENDA",
             "VEICULO = 'GOL 1.0', PLACA = 'ABC1D23', KM = 45000, ANO = '2015', COR = 'PRATA', DEFEITO = 'RUIDO NO "
             "FREIO'");
        SalesScreens::RegisterScreens();
        SetPreviewHook([this](TQRPrinter& printer) {
            Previews << (printer.Generate() ? Texto(printer.Pages()) : "<erro> " + printer.ErrorText());
            Mail << dadosF->ReportEmailTo + " | " + dadosF->ReportEmailSubject;
        });
    }
    void Sale(int key, const char* bo, const char* status, const QString& extra)
    {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, COD_DEPARTAMENTO, USUARIO_CODIGO, "
                "ENTRADA_SAIDA, BO_ORCAMENTO, "
                "STATUS_NOTA, TOTAL_BRUTO, TOTAL_LIQUIDO, DESCONTO_PRODUTOS) VALUES (?, ?, 2, ?, 1, "
                "50, 'SAÍDA', ?, ?, 37.5, "
                "37.5, 0)",
                {key, key, Agora(), QString::fromUtf8(bo), QString::fromUtf8(status)});
        st.Exec("UPDATE VENDA SET " + extra + " WHERE NOTA_FISCAL = ?", {key});
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, TIPOVENDAITEM, QTDE, UNIDADE, VL_UNIT, "
                "VL_BRUTO, DESCONTO, "
                "VL_VENDIDO) VALUES (?, 1, 'PASTILHA DE FREIO', 'PRODUTO', 3, 'UN', 12.5, 37.5, 0, 37.5)",
                {key});
        // One instalment: the payment text of the print.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, VL_PARCELA, DT_VENCIMENTO, "
                "BO_RECEBIDA) "
                "VALUES (?, ?, 2, 1, 37.5, '2027-01-10', 'N')",
                {key, key});
    }
    void Compare(const QString& text, const char* name)
    {
        EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_SALES_BROWSER_GOLDEN_DIR "/") + name, text.toUtf8()));
    }
    QStringList Previews, Mail;
};

TEST_F(BrowserSaleA4, OneCopyOfEachSelectedDocumentPlusTheCurrentOne)
{
    TpesqVendaF& f = Browser();
    ASSERT_EQ(f.qryLocaliza->RecordCount(), 2);
    // The current row alone, then every row selected: each document in its own preview.
    ASSERT_TRUE(f.qryLocaliza->Locate("REFERENCIA", 13));
    f.miUmaVia->Click();
    ASSERT_EQ(Previews.size(), 1);
    Previews.clear();
    Mail.clear();
    SelectAll(f);
    f.miUmaVia->Click();
    ASSERT_EQ(Previews.size(), 2);
    const int quote = Previews[0].contains("0012") || Previews[0].contains("Orçamento") ? 0 : 1;
    // The quote: the shortened block, no vehicle caption; the address in lower case.
    for (const char* caption : {"Veículo:", "Placa:", "Ano / Cor:", "Defeito informado",
                                "KM:", "Chassis:", "Outras Observações:", "Informações complementares"})
        EXPECT_FALSE(Previews[quote].contains(QString::fromUtf8(caption))) << caption;
    EXPECT_EQ(Mail[quote], "juliana.prado@exemplo.com.br | Orçamento nr.12");
    EXPECT_EQ(Mail[1 - quote], "juliana.prado@exemplo.com.br | Venda nr.13");
    EXPECT_TRUE(Previews[1 - quote].contains("RUIDO NO FREIO"));
    EXPECT_TRUE(Previews[1 - quote].contains("ABC1D23"));
    Compare(Previews[quote], "uma_via_orcamento.txt");
    Compare(Previews[1 - quote], "uma_via_oficina.txt");
    EXPECT_TRUE(dadosF->ReportEmailTo.isEmpty()) << "cleared after the preview";
    EXPECT_EQ(cadVendaF->tbClientes->FieldByName("NOTA_FISCAL")->AsInteger(),
              f.qryLocaliza->FieldByName("REFERENCIA")->AsInteger())
        << "the grid and the sale screen on the last one printed";
}

TEST_F(BrowserSaleA4, TheInstallationOfTheUngroupedLayoutListsItsLinesWithoutTheSummary)
{
    st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, TIPOVENDAITEM, QTDE, UNIDADE, VL_UNIT, "
            "VL_BRUTO, DESCONTO, "
            "VL_VENDIDO) VALUES (12, 2, 'MAO DE OBRA', 'SERVIÇO', 1, 'UN', 40, 40, 0, 40)");
    win::TRegistry reg;
    reg.RootKey = win::HKEY_LOCAL_MACHINE;
    ASSERT_TRUE(reg.OpenKey("Software\\Mirav", true));
    reg.WriteString(TCadVendaImpressaoMenu::kSemAgrupamento, "S");
    TpesqVendaF& f = Browser();
    ASSERT_TRUE(f.qryLocaliza->Locate("REFERENCIA", 12));
    f.miUmaVia->Click();
    ASSERT_EQ(Previews.size(), 1);
    EXPECT_TRUE(Previews[0].contains("Produto / Serviço"));
    EXPECT_FALSE(Previews[0].contains("Grupo: Produto"));
    EXPECT_FALSE(Previews[0].contains("Total Líquido:")) << "no summary band";
    Compare(Previews[0], "uma_via_sem_agrupamento.txt");
    // The two copies keep their groups.
    Previews.clear();
    f.miDuasVias->Click();
    ASSERT_EQ(Previews.size(), 1);
    EXPECT_TRUE(Previews[0].contains("Grupo: Produto"));
}

TEST_F(BrowserSaleA4, TwoCopiesOnAPageTheSecondWithoutValuesAndNoAddress)
{
    TpesqVendaF& f = Browser();
    ASSERT_TRUE(f.qryLocaliza->Locate("REFERENCIA", 12));
    f.miDuasVias->Click();
    ASSERT_EQ(Previews.size(), 1);
    EXPECT_TRUE(Mail[0].startsWith(" | ")) << Mail[0].toStdString();
    EXPECT_FALSE(Previews[0].contains("Fornecedor:"));
    EXPECT_FALSE(Previews[0].contains("Veículo:"));
    // The line and its values on the first copy, with the payment; the second copy shows the line
    // without them.
    EXPECT_EQ(Previews[0].count("PASTILHA DE FREIO"), 2);
    EXPECT_EQ(Previews[0].count("12,50"), 1);
    EXPECT_EQ(Previews[0].count("Forma de Pagamento:"), 1);
    Compare(Previews[0], "duas_vias_orcamento.txt");
}

} // namespace
