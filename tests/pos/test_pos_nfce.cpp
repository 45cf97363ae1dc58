// The A4 receipt of an NFC-e from a fixture sale whose document the NF-e writer writes at test
// time: its text through pdftotext against the reviewed references (MIRAV_UPDATE_GOLDEN=1 writes
// them again), its QR code read back by zbarimg, the refusals without the document and the
// consultation address of each environment. The report engine's names are the controls' own,
// so this file stays out of the unity units.

#include "PosFixture.h"

#include "core/dmNFEU.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/writer/dfeNFeW.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRpt.h"
#include "platform/win/Paths.h"
#include "pos/relNFCeRules.h"
#include "pos/relNFCeU.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

namespace R = relNFCeRules;

const rtl::TDateTime kEmissao = rtl::EncodeDate(2026, 3, 5) + rtl::EncodeTime(14, 20, 30, 0);
const QString kXmlPath = QStringLiteral("c:\\rivurudi\\mirav\\nfce\\venda-900.xml");

QString Key() { return dfe::BuildAccessKey(51, kEmissao, "11222333000181", 1, 123, 1, 24681357, 65); }
QString QrText() { return "http://www.sefaz.mt.gov.br/nfce/consultanfce?p=" + Key() + "|2|1|1|0123456789ABCDEF0123456789ABCDEF01234567"; }

// The sale's NFC-e as the checkout leaves it: written by the NF-e writer to the stored path.
void WriteNfce(const QString& windowsPath, bool withQr = true)
{
    nfe::TNFe n;
    n.infNFe.SetVersao(4.00);
    n.infNFe.ID = "NFe" + Key();
    n.Ide.cUF = 51;
    n.Ide.natOp = "VENDA";
    n.Ide.modelo = 65;
    n.Ide.serie = 1;
    n.Ide.nNF = 123;
    n.Ide.dEmi = kEmissao;
    n.Ide.tpNF = nfe::tnSaida;
    n.Ide.cMunFG = 5103403;
    n.Ide.tpImp = nfe::tiNFCe;
    n.Ide.tpAmb = nfe::taHomologacao;
    n.Ide.indFinal = nfe::cfConsumidorFinal;
    n.Ide.indPres = nfe::pcPresencial;
    n.Emit.CNPJCPF = "11222333000181";
    n.Emit.xNome = "PIZZARIA BELA VISTA LTDA";
    n.Emit.EnderEmit.xLgr = "RUA DAS PALMEIRAS";
    n.Emit.EnderEmit.nro = "100";
    n.Emit.EnderEmit.xBairro = "CENTRO";
    n.Emit.EnderEmit.cMun = 5103403;
    n.Emit.EnderEmit.xMun = "CUIABA";
    n.Emit.EnderEmit.UF = "MT";
    n.Emit.IE = "131234567";
    n.Emit.CRT = nfe::crtSimplesNacional;
    nfe::TDetCollectionItem& d = n.Det.New();
    d.Prod.nItem = 1;
    d.Prod.cProd = "45";
    d.Prod.cEAN = "SEM GTIN";
    d.Prod.xProd = "ARROZ 5KG";
    d.Prod.NCM = "10063021";
    d.Prod.CFOP = "5102";
    d.Prod.uCom = "UN";
    d.Prod.qCom = 1;
    d.Prod.vUnCom = 100;
    d.Prod.vProd = 100;
    d.Prod.cEANTrib = "SEM GTIN";
    d.Prod.uTrib = "UN";
    d.Prod.qTrib = 1;
    d.Prod.vUnTrib = 100;
    d.Prod.IndTot = nfe::itSomaTotalNFe;
    d.Imposto.ICMS.CSOSN = nfe::csosn102;
    d.Imposto.PIS.CST = nfe::pis99;
    d.Imposto.COFINS.CST = nfe::cof99;
    n.Total.ICMSTot.vProd = 100;
    n.Total.ICMSTot.vNF = 100;
    n.Transp.modFrete = nfe::mfSemFrete;
    nfe::TpagCollectionItem& p = n.pag.New();
    p.tPag = nfe::fpDinheiro;
    p.vPag = 100;
    if (withQr) n.infNFeSupl.qrCode = QrText();
    n.infNFeSupl.urlChave = "http://www.sefaz.mt.gov.br/nfce/consultanfce";
    nfe::TNFeW w(n);
    w.GerarXml();
    QFile f(win::MapFileForWriting(windowsPath));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(w.Gerador().ArquivoFormatoXML.toUtf8());
}

QString PdfText(const TQRPages& pages)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("nfce.pdf");
    EXPECT_TRUE(pages.ExportToPDF(pdf));
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void CompareGolden(const QString& text, const QString& name)
{
    QFile reference(QStringLiteral(MIRAV_POS_GOLDEN_DIR) + "/" + name);
    if (qEnvironmentVariableIsSet("MIRAV_UPDATE_GOLDEN") || !reference.exists()) {
        ASSERT_TRUE(reference.open(QIODevice::WriteOnly));
        reference.write(text.toUtf8());
        reference.close();
    }
    ASSERT_TRUE(reference.open(QIODevice::ReadOnly));
    EXPECT_EQ(text, QString::fromUtf8(reference.readAll())) << name.toStdString();
}

QString Decoded(const QImage& page)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("page.png");
    EXPECT_TRUE(page.save(png));
    QProcess zbar;
    zbar.start("zbarimg", {"--raw", "-q", png});
    zbar.waitForFinished(60000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

TEST(NfceReceiptRules, AmountsAndLines)
{
    const struct {
        double total, cash, card, credit;
        double deferred, others;
    } payments[] = {
        {100, 60, 0, 40, 0, 40},   // credit is a payment, not a deferral
        {100, 30, 0, 0, 70, 0},
        {100, 0, 100, 0, 0, 0},
        {100, 0, 0, 0, 0, 100},    // nothing paid: the whole net total
        {100, 120, 0, 0, 0, 0},    // change given
    };
    for (const auto& c : payments) {
        R::TPayment p;
        p.Dinheiro = c.cash;
        p.Cartao = c.card;
        p.Outros = c.credit;
        const R::TPaymentAmounts a = R::PaymentAmounts(c.total, p);
        EXPECT_DOUBLE_EQ(a.APrazo, c.deferred) << c.cash << " " << c.credit;
        EXPECT_DOUBLE_EQ(a.Outros, c.others) << c.cash << " " << c.credit;
    }
    EXPECT_EQ(R::TaxLine(100, R::kDefaultTaxRate), "Valor Apróximado dos impostos (Lei Federal 12.741 /2012): 20,75 (20,75%)");
    EXPECT_EQ(R::TaxLine(59.9, 8), "Valor Apróximado dos impostos (Lei Federal 12.741 /2012): 4,79 (8,00%)");
    EXPECT_EQ(R::TaxNumberLine("123.456.789-09", "11222333000181"), "CPF: 123.456.789-09");
    EXPECT_EQ(R::TaxNumberLine("", "11222333000181"), "CNPJ: 11.222.333/0001-81");
    EXPECT_EQ(R::ConsumerLine(1, 1, "MARIA", "CONSUMIDOR"), "CLIENTE: MARIA");
    EXPECT_EQ(R::ConsumerLine(1, 1, " ", "CONSUMIDOR"), "CLIENTE: CONSUMIDOR");
    EXPECT_EQ(R::ConsumerLine(7, 1, "MARIA", "JOSE LTDA"), "CLIENTE: JOSE LTDA");
    EXPECT_EQ(R::KeyLine("nfe" + Key()), "CHAVE DE ACESSO: " + Key());
    EXPECT_EQ(R::ConsultLine(" https://www.sefaz.rs.gov.br/NFCE "), "Consulte pela Chave de Acesso em www.sefaz.rs.gov.br/NFCE");
}

class NfceTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        dfe::TimeZoneConfInstance().SetModoDeteccao(dfe::tzPCN);
        Company("FANTASIA = 'PIZZARIA BELA VISTA', RAZAO_SOCIAL = 'PIZZARIA BELA VISTA LTDA', CNPJ = '11222333000181', "
                "ENDERECO = 'RUA DAS PALMEIRAS', NR = '100', BAIRRO = 'CENTRO', CIDADE = 'CUIABA', ESTADO = 'MT', "
                "EMPRESA_OBSPADRAO = 'TROCAS EM ATE 7 DIAS', EMPRESA_OBSFIXA_VENDA = 'S'");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, CLI_STATUS) VALUES (7, 'MERCADINHO SAO JOSE LTDA', "
                "'11444777000161', 'ATIVO')");
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, NOTA_IDENTIFICACAO, NOTA_CPFCNPJ, TOTAL_LIQUIDO, DESCONTO_PRODUTOS, "
                "OBSERVACAO) VALUES (900, 1, 'MARIA DA SILVA', '12345678909', 100, 2.5, 'ENTREGAR NO PORTAO')");
        const char* lines[] = {"(1, 900, 1, 'ARROZ 5KG', 2, 20, 0, 40, NULL)", "(2, 900, 3, 'FEIJAO', 4, 8.5, 2.5, 31.5, NULL)",
                               "(3, 900, 2, 'QUEIJO KG', 0.95, 30, 0, 28.5, NULL)", "(4, 900, 1, 'ARROZ 5KG', 1, 20, 0, 20, 1)",
                               "(5, 900, NULL, 'TAXA DE SERVICO', 1, 5, 0, 5, NULL)"};
        for (const char* l : lines)
            st.Exec(QStringLiteral("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, DESCONTO, "
                                   "VL_VENDIDO, QTDECANCELADA) VALUES ") + l);
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_REC_DINHEIRO, VL_TROCO_DINHEIRO) VALUES (1, 900, 1, 60, 0)");
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_REC_CREDCLI) VALUES (2, 900, 1, 40)");
        st.Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_TRANSMITIDA, NFE_CAMINHO, NFE_PROTOCOLO, NFE_RECIBO) "
                "VALUES (1, 900, 'NFC-E', 'SIM', ?, '151260000012345', '510000012345678')",
                {kXmlPath});
        dmNFEF->RvdNFe1.Configuracoes.tpAmb = 1;
    }
    void TearDown() override
    {
        SetPreviewHook(nullptr);
        dfe::TimeZoneConfInstance().SetModoDeteccao(dfe::tzSistema);
        PosTest::TearDown();
    }
};

TEST_F(NfceTest, ReceiptOfAnAuthorisedSale)
{
    WriteNfce(kXmlPath);
    TrelNFCeF report;
    QString error;
    ASSERT_TRUE(report.Prepara(900, 1, error)) << error.toStdString();
    ASSERT_TRUE(report.QuickRep1->Prepare()) << report.ErrorText().toStdString();
    const QString text = PdfText(report.QuickRep1->Pages());
    CompareGolden(text, "nfce_venda.txt");
    for (const QString& part : {"CHAVE DE ACESSO: " + Key(), QStringLiteral("Número: 000000123 Série: 1 Emissão: 05/03/2026 14:20:30 VIA CONSUMIDOR"),
                                QStringLiteral("CLIENTE: MARIA DA SILVA"), QStringLiteral("CPF: 123.456.789-09"),
                                QStringLiteral("Qtde. Total de itens: 003"), QStringLiteral("(Lei Federal 12.741 /2012): 20,75 (20,75%)"),
                                QStringLiteral("A PRAZO: 0,00"), QStringLiteral("OUTROS: 40,00"), QStringLiteral("DINHEIRO: 60,00"),
                                QStringLiteral("www.sefaz.mt.gov.br/nfce/consultanfce?"),
                                QStringLiteral("Protocolo de Autorização: 151260000012345 510000012345678"),
                                QStringLiteral("TROCAS EM ATE 7 DIAS"), QStringLiteral("ENTREGAR NO PORTAO")})
        EXPECT_TRUE(text.simplified().contains(part)) << part.toStdString();   // columns spaced as the face measures them
    EXPECT_FALSE(text.contains("TAXA DE SERVICO"));
    const QImage page = report.QuickRep1->PageImage(1, 300);
    EXPECT_EQ(Decoded(page), QrText());
    EXPECT_TRUE(page.save(vcltest::OutputFolder() + "/nfce_a4.png"));
}

TEST_F(NfceTest, WithoutProductLinesOrPaymentsForACompanyCustomer)
{
    WriteNfce(kXmlPath);
    st.Exec("UPDATE VENDA SET COD_CLIENTE = 7, NOTA_CPFCNPJ = NULL WHERE NOTA_FISCAL = 900");
    st.Exec("DELETE FROM RECEBER");
    Company("EMPRESA_PC_IMPOSTOAPROX = 12.5, EMPRESA_OBSFIXA_VENDA = 'N'");
    // The document is found on the server's share when its stored path is not on this station.
    st.Exec("UPDATE CAD_NFE SET NFE_CAMINHO = 'd:\\rivurudi\\mirav\\nfce\\venda-900.xml'");
    dadosF->ServerHost = "SERVIDOR";
    WriteNfce("\\\\SERVIDOR\\rivurudi\\mirav\\nfce\\venda-900.xml");
    dmNFEF->RvdNFe1.Configuracoes.tpAmb = 2;
    TrelNFCeF report;
    report.SemProdutos();
    QString error;
    ASSERT_TRUE(report.Prepara(900, 7, error)) << error.toStdString();
    ASSERT_TRUE(report.QuickRep1->Prepare());
    const QString text = PdfText(report.QuickRep1->Pages());
    CompareGolden(text, "nfce_sem_produtos.txt");
    for (const char* part : {"CLIENTE: MERCADINHO SAO JOSE LTDA", "CNPJ: 11.444.777/0001-61", "A PRAZO: 0,00", "OUTROS: 100,00",
                             "12,50 (12,50%)", "homologacao.sefaz.mt.gov.br/portal/consultarNFCe.jsp"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    EXPECT_FALSE(text.contains("ARROZ"));
    EXPECT_FALSE(text.contains("Descrição"));
}

TEST_F(NfceTest, NoReceiptWithoutTheDocument)
{
    // An earlier sale's QR picture is left behind.
    WriteNfce(kXmlPath);
    {
        TrelNFCeF report;
        QString error;
        ASSERT_TRUE(report.Prepara(900, 1, error));
    }
    ASSERT_TRUE(QFile::remove(win::MapPath(kXmlPath)));
    QString error;
    {
        TrelNFCeF report;
        EXPECT_FALSE(report.Prepara(900, 1, error));
        EXPECT_EQ(error, "XML da NFC-e não encontrado: " + kXmlPath);
    }
    // A stored path that leaves the data root is not read.
    QTemporaryDir outside;
    const QString foreign = outside.filePath("venda-900.xml");
    WriteNfce(foreign);
    st.Exec("UPDATE CAD_NFE SET NFE_CAMINHO = ?", {foreign});
    {
        TrelNFCeF report;
        EXPECT_FALSE(report.Prepara(900, 1, error));
        EXPECT_EQ(error, "XML da NFC-e não encontrado: " + foreign);
    }
    // A document without its QR text.
    st.Exec("UPDATE CAD_NFE SET NFE_CAMINHO = ?", {kXmlPath});
    WriteNfce(kXmlPath, false);
    {
        TrelNFCeF report;
        EXPECT_FALSE(report.Prepara(900, 1, error));
        EXPECT_TRUE(error.startsWith("QR Code da NFC-e não encontrado"));
    }
    // The main window's call says why and shows nothing.
    int previews = 0;
    SetPreviewHook([&previews](TQRPrinter&) { ++previews; });
    cadVendaMercado::RegisterScreens();
    ASSERT_TRUE(PrincipalScreens::Available("TrelNFCeF"));
    EXPECT_FALSE(PrincipalScreens::Available("TcadMontaPizzaF"));   // opened only from a sale line
    vcltest::ExpectDialog("QR Code da NFC-e não encontrado");
    PrincipalScreens::Open("TrelNFCeF", *main);
    EXPECT_EQ(previews, 0);
    // With the document back, the newest NFC-e is previewed.
    WriteNfce(kXmlPath);
    QString shown;
    SetPreviewHook([&](TQRPrinter& printer) {
        ++previews;
        if (printer.Generate() && printer.PageCount() > 0) shown = printer.Pages().pages.front().Text();
    });
    PrincipalScreens::Open("TrelNFCeF", *main);
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(shown.contains(Key()));
}

}  // namespace
