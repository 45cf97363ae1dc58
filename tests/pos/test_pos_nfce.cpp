// The A4 receipt of an NFC-e from a fixture sale whose document the NF-e writer writes at test
// time: its text through pdftotext against the reviewed references (MIRAV_UPDATE_GOLDEN=1 writes
// them again), its QR code read back by zbarimg, the refusals without the document and the
// consultation address of each environment.

#include "PosFixture.h"
#include "core/dmNFEU.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/writer/dfeNFeW.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRpt.h"
#include "platform/win/Paths.h"
#include "pos/PointOfSaleScreens.h"
#include "pos/relNFCeRules.h"
#include "pos/relNFCeU.h"
#include "tests/support/Golden.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

namespace R = relNFCeRules;

// Fixed, because the date goes into the access key and onto the printed receipt, and so into the
// reference texts.
const rtl::TDateTime kEmissao = rtl::EncodeDate(2026, 3, 5) + rtl::EncodeTime(14, 20, 30, 0);
// A Windows path, as CAD_NFE stores it. The win functions turn it into a file of the test's own
// data root.
const QString kXmlPath = QStringLiteral("c:\\rivurudi\\mirav\\nfce\\venda-900.xml");

// State, issue date, CNPJ, series, number and model are the ones WriteNfce puts into the document.
// A change in one place has to be made in the other, or the key no longer describes the document.
QString Key() { return dfe::BuildAccessKey(51, kEmissao, "11222333000181", 1, 123, 1, 24681357, 65); }
// Fixed text around the key. The receipt test expects the printed code, once decoded, to give back
// exactly this string.
QString QrText()
{
    return "http://www.sefaz.mt.gov.br/nfce/consultanfce?p=" + Key() +
           "|2|1|1|0123456789ABCDEF0123456789ABCDEF01234567";
}

// 14:20:30 plus 32 seconds is 14:21:02, so the receipt shows which of the two times it prints. It
// must stand below kEmissao: constants of one source file are initialised in the order they are
// written.
const rtl::TDateTime kAutorizacao = kEmissao + rtl::EncodeTime(0, 0, 32, 0);

nfe::TDetCollectionItem& Item(nfe::TNFe& n, const char* code, const char* name, double qty, double unit,
                              double discount)
{
    nfe::TDetCollectionItem& d = n.Det.New();
    // Taken after New has added the line, so the numbering starts at 1.
    d.Prod.nItem = n.Det.Count();
    d.Prod.cProd = code;
    d.Prod.cEAN = "SEM GTIN";
    d.Prod.xProd = name;
    d.Prod.NCM = "10063021";
    d.Prod.CFOP = "5102";
    d.Prod.uCom = "UN";
    d.Prod.qCom = qty;
    d.Prod.vUnCom = unit;
    // The gross amount, with the discount kept apart: 4 x 8.50 gives 34.00, and the 2.50 is taken
    // off only when the line is printed, as 31.50.
    d.Prod.vProd = rtl::Currency(qty * unit);
    d.Prod.vDesc = discount;
    d.Prod.cEANTrib = "SEM GTIN";
    d.Prod.uTrib = "UN";
    d.Prod.qTrib = qty;
    d.Prod.vUnTrib = unit;
    d.Prod.IndTot = nfe::itSomaTotalNFe;
    d.Imposto.ICMS.CSOSN = nfe::csosn102;
    d.Imposto.PIS.CST = nfe::pis99;
    d.Imposto.COFINS.CST = nfe::cof99;
    return d;
}

// The sale's NFC-e as the checkout leaves it: written by the NF-e writer to the stored path, as
// an authorised nfeProc unless said otherwise. Its lines and payments differ from the sale's
// rows in the database, so the receipt shows which it reads.
void WriteNfce(const QString& windowsPath, bool withQr = true, dfe::TdfeTipoAmbiente ambiente = dfe::taHomologacao,
               bool autorizada = true)
{
    nfe::TNFe n;
    n.infNFe.SetVersao(4.00);
    // The document's id carries the prefix "NFe" before the key; the receipt's key line has to
    // drop it.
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
    n.Ide.tpAmb = ambiente;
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
    Item(n, "1", "ARROZ TIPO 1 5KG", 2, 20, 0);
    Item(n, "3", "FEIJAO CARIOCA 1KG", 4, 8.5, 2.5);
    Item(n, "2", "QUEIJO MUSSARELA KG", 0.95, 30, 0);
    // Written by hand and not summed, so they must follow the three lines above: 40.00 + 34.00 +
    // 28.50 = 102.50, less 2.50 discount = 100.00.
    n.Total.ICMSTot.vProd = 102.5;
    n.Total.ICMSTot.vDesc = 2.5;
    n.Total.ICMSTot.vNF = 100;
    n.Transp.modFrete = nfe::mfSemFrete;
    // The payments come to 110.00, which is 10.00 more than the sale and matches the change set
    // below. The four means print under four different captions.
    for (const auto& [meio, valor] : {std::pair{nfe::fpDinheiro, 50.0}, std::pair{nfe::fpCartaoDebito, 30.0},
                                      std::pair{nfe::fpCreditoLoja, 20.0}, std::pair{nfe::fpValePresente, 10.0}}) {
        nfe::TpagCollectionItem& p = n.pag.New();
        p.tPag = meio;
        p.vPag = valor;
    }
    n.pag.vTroco = 10;
    if (withQr) n.infNFeSupl.qrCode = QrText();
    n.infNFeSupl.urlChave = "http://www.sefaz.mt.gov.br/nfce/consultanfce";
    // Without this block the document has no protocol number and no time of its own, and the
    // receipt has to fall back on the protocol stored in CAD_NFE.
    if (autorizada) {
        n.procNFe.tpAmb = ambiente;
        n.procNFe.verAplic = "MT-NFCE-1.0";
        n.procNFe.chNFe = Key();
        n.procNFe.dhRecbto = kAutorizacao;
        n.procNFe.nProt = "151260000012345";
        n.procNFe.digVal = "ZGlnZXN0";
        n.procNFe.cStat = 100;
        n.procNFe.xMotivo = "Autorizado o uso da NF-e";
    }
    // The model must be complete by now: GerarXml turns it into the text that is saved below.
    nfe::TNFeW w(n);
    w.GerarXml();
    QFile f(win::MapFileForWriting(windowsPath));
    // In a helper, ASSERT only leaves the helper: the failure is recorded, but the calling test
    // goes on. It also requires the function to return void.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(w.Gerador().ArquivoFormatoXML.toUtf8());
}

QString PdfText(const TQRPages& pages)
{
    // The folder and the PDF in it are deleted when the function returns, so the text is read
    // within it.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("nfce.pdf");
    EXPECT_TRUE(pages.ExportToPDF(pdf));
    QProcess p;
    // The layout option keeps the columns side by side as on the page, and the dash sends the text
    // to standard output.
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void CompareGolden(const QString& text, const QString& name)
{
    // EXPECT and not ASSERT, so the single checks after the comparison still run and tell which
    // part differs.
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_POS_GOLDEN_DIR) + "/" + name, text));
}

QString Decoded(const QImage& page)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("page.png");
    EXPECT_TRUE(page.save(png));
    QProcess zbar;
    // With raw output zbarimg gives the bare content without the name of the code type; the line
    // end it adds is trimmed.
    zbar.start("zbarimg", {"--raw", "-q", png});
    zbar.waitForFinished(60000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

TEST(NfceReceiptRules, AmountsAndLines)
{
    // Each means of payment goes to its caption; store credit and trade notes are the deferred part.
    nfe::TNFe n;
    // Some captions collect several means, so the amounts are chosen to show by the sum which ones
    // went in.
    const struct {
        dfe::TdfeFormaPagamento meio;
        double valor;
    } pagamentos[] = {{dfe::fpDinheiro, 10},     {dfe::fpDinheiro, 5},
                      {dfe::fpCheque, 20},       {dfe::fpCartaoCredito, 30},
                      {dfe::fpCartaoDebito, 1},  {dfe::fpBoletoBancario, 40},
                      {dfe::fpCreditoLoja, 50},  {dfe::fpDuplicataMercantil, 2},
                      {dfe::fpValePresente, 60}, {dfe::fpValeAlimentacao, 3},
                      {dfe::fpOutro, 4}};
    for (const auto& p : pagamentos) {
        nfe::TpagCollectionItem& item = n.pag.New();
        item.tPag = p.meio;
        item.vPag = p.valor;
    }
    n.pag.vTroco = 7.5;
    // Cash is 10 + 5 = 15, cards 30 + 1 = 31, deferred 50 + 2 = 52, and the gift and food vouchers
    // join the rest as 60 + 3 + 4 = 67. The change is passed on and not taken off the cash.
    const R::TDocumentPayment d = R::DocumentPayment(n);
    EXPECT_EQ(d.Dinheiro, rtl::Currency(15));
    EXPECT_EQ(d.Cheque, rtl::Currency(20));
    EXPECT_EQ(d.Cartao, rtl::Currency(31));
    EXPECT_EQ(d.Banco, rtl::Currency(40));
    EXPECT_EQ(d.APrazo, rtl::Currency(52));
    EXPECT_EQ(d.Outros, rtl::Currency(67));
    EXPECT_EQ(d.Troco, rtl::Currency(7.5));

    nfe::TDetCollectionItem& item = n.Det.New();
    item.Prod.cProd = "3";
    item.Prod.xProd = "FEIJAO";
    item.Prod.qCom = 4;
    item.Prod.vUnCom = 8.5;
    item.Prod.vProd = 34;
    item.Prod.vDesc = 2.5;
    // The line's amount is net of its discount: 34.00 - 2.50 = 31.50, while the unit price stays
    // as in the document.
    const std::vector<R::TLine> lines = R::DocumentLines(n);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Codigo, "3");
    EXPECT_EQ(lines[0].Servico, "FEIJAO");
    EXPECT_DOUBLE_EQ(lines[0].Qtde, 4);
    EXPECT_DOUBLE_EQ(lines[0].VlUnit, 8.5);
    EXPECT_DOUBLE_EQ(lines[0].Desconto, 2.5);
    EXPECT_DOUBLE_EQ(lines[0].VlVendido, 31.5);

    EXPECT_EQ(R::ProtocolLine("151260000012345", kAutorizacao),
              "Protocolo de Autorização: 151260000012345 05/03/2026 14:21:02");
    // A time of 0 means that none is known: the line then ends after the number and does not print
    // the zero date.
    EXPECT_EQ(R::ProtocolLine("151260000012345", 0), "Protocolo de Autorização: 151260000012345");
    EXPECT_EQ(R::TaxLine(100, R::kDefaultTaxRate),
              "Valor Apróximado dos impostos (Lei Federal 12.741 /2012): 20,75 (20,75%)");
    // 8% of 59.90 is 4.792, printed with two decimals as 4,79.
    EXPECT_EQ(R::TaxLine(59.9, 8), "Valor Apróximado dos impostos (Lei Federal 12.741 /2012): 4,79 (8,00%)");
    // The number on the sale wins over the customer's. Only when it is empty is the customer's
    // used, and 14 digits are then set out as a CNPJ.
    EXPECT_EQ(R::TaxNumberLine("123.456.789-09", "11222333000181"), "CPF: 123.456.789-09");
    EXPECT_EQ(R::TaxNumberLine("", "11222333000181"), "CNPJ: 11.222.333/0001-81");
    // When the two codes are equal, the name written on the sale is printed, and a blank one gives
    // way to the customer's name. When they differ, the customer's name is printed even though the
    // sale carries another.
    EXPECT_EQ(R::ConsumerLine(1, 1, "MARIA", "CONSUMIDOR"), "CLIENTE: MARIA");
    EXPECT_EQ(R::ConsumerLine(1, 1, " ", "CONSUMIDOR"), "CLIENTE: CONSUMIDOR");
    EXPECT_EQ(R::ConsumerLine(7, 1, "MARIA", "JOSE LTDA"), "CLIENTE: JOSE LTDA");
    // The prefix is dropped whatever its case: here it is in small letters, in the document it is
    // "NFe".
    EXPECT_EQ(R::KeyLine("nfe" + Key()), "CHAVE DE ACESSO: " + Key());
    EXPECT_EQ(R::ConsultLine(" https://www.sefaz.rs.gov.br/NFCE "),
              "Consulte pela Chave de Acesso em www.sefaz.rs.gov.br/NFCE");
}

// Builds sale 900 with lines, payments and its NFC-e record, but not the document: a test must
// call WriteNfce before it prepares the report. Names and amounts in these rows differ from those
// of the document, so a receipt that read the wrong source would show it.
class NfceTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        // The setting lives in one instance shared by the whole test program, so TearDown puts
        // tzSistema back for the tests that follow.
        dfe::TimeZoneConfInstance().SetModoDeteccao(dfe::tzPCN);
        Company("FANTASIA = 'PIZZARIA BELA VISTA', RAZAO_SOCIAL = 'PIZZARIA BELA VISTA LTDA', CNPJ = '11222333000181', "
                "ENDERECO = 'RUA DAS PALMEIRAS', NR = '100', BAIRRO = 'CENTRO', CIDADE = 'CUIABA', ESTADO = 'MT', "
                "EMPRESA_OBSPADRAO = 'TROCAS EM ATE 7 DIAS', EMPRESA_OBSFIXA_VENDA = 'S'");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, CLI_STATUS) VALUES (7, 'MERCADINHO SAO JOSE "
                "LTDA', "
                "'11444777000161', 'ATIVO')");
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, NOTA_IDENTIFICACAO, NOTA_CPFCNPJ, TOTAL_LIQUIDO, "
                "DESCONTO_PRODUTOS, "
                "OBSERVACAO) VALUES (900, 1, 'MARIA DA SILVA', '12345678909', 100, 2.5, 'ENTREGAR NO PORTAO')");
        // Three sale lines, a fourth with a cancelled quantity and a fifth without a product. The
        // document has just three lines, which is the count the receipt must print.
        const char* lines[] = {
            "(1, 900, 1, 'ARROZ 5KG', 2, 20, 0, 40, NULL)", "(2, 900, 3, 'FEIJAO', 4, 8.5, 2.5, 31.5, NULL)",
            "(3, 900, 2, 'QUEIJO KG', 0.95, 30, 0, 28.5, NULL)", "(4, 900, 1, 'ARROZ 5KG', 1, 20, 0, 20, 1)",
            "(5, 900, NULL, 'TAXA DE SERVICO', 1, 5, 0, 5, NULL)"};
        for (const char* l : lines)
            st.Exec(
                QStringLiteral(
                    "INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, DESCONTO, "
                    "VL_VENDIDO, QTDECANCELADA) VALUES ") +
                l);
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_REC_DINHEIRO, VL_TROCO_DINHEIRO) VALUES "
                "(1, 900, 1, 60, 0)");
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_REC_CREDCLI) VALUES (2, 900, 1, 40)");
        // The report finds the document through this path. Protocol and receipt number are stored
        // side by side, and the receipt number must not appear on paper.
        st.Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_TRANSMITIDA, NFE_CAMINHO, "
                "NFE_PROTOCOLO, NFE_RECIBO) "
                "VALUES (1, 900, 'NFC-E', 'SIM', ?, '151260000012345', '510000012345678')",
                {kXmlPath});
        // Set to 1 while WriteNfce writes a homologation document by default, so the station's
        // setting and the document disagree on purpose of the checks below.
        st.fiscal->RvdNFe1.Configuracoes.tpAmb = 1;
    }
    void TearDown() override
    {
        // The hooks hold references to local variables of a test, which are gone by now, so none
        // may remain set.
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
    // Lays out the pages; both the PDF text and the page image below are taken from that result.
    ASSERT_TRUE(report.QuickRep1->Prepare()) << report.ErrorText().toStdString();
    const QString text = PdfText(report.QuickRep1->Pages());
    CompareGolden(text, "nfce_venda.txt");
    // Lines, totals and payments are the document's; the sale's rows (60,00 cash and 40,00 of
    // customer credit, other descriptions) do not print.
    for (const QString& part :
         {"CHAVE DE ACESSO: " + Key(),
          QStringLiteral("Número: 000000123 Série: 1 Emissão: 05/03/2026 14:20:30 VIA CONSUMIDOR"),
          QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"),
          QStringLiteral("CLIENTE: MARIA DA SILVA"), QStringLiteral("CPF: 123.456.789-09"),
          QStringLiteral("FEIJAO CARIOCA 1KG"), QStringLiteral("Qtde. Total de itens: 003"),
          QStringLiteral("Total Desconto: 2,50"), QStringLiteral("(Lei Federal 12.741 /2012): 20,75 (20,75%)"),
          QStringLiteral("DINHEIRO: 50,00"), QStringLiteral("CARTÃO: 30,00"), QStringLiteral("A PRAZO: 20,00"),
          QStringLiteral("OUTROS: 10,00"), QStringLiteral("TROCO: 10,00"),
          QStringLiteral("www.sefaz.mt.gov.br/nfce/consultanfce?"),
          QStringLiteral("Protocolo de Autorização: 151260000012345 05/03/2026 14:21:02"),
          QStringLiteral("TROCAS EM ATE 7 DIAS"), QStringLiteral("ENTREGAR NO PORTAO")})
        EXPECT_TRUE(text.simplified().contains(part)) << part.toStdString(); // columns spaced as the face measures them
    // "QUEIJO KG" is the name in the sale's row; the document's "QUEIJO MUSSARELA KG" does not
    // contain it, so finding it would mean that the row was printed.
    for (const char* part : {"TAXA DE SERVICO", "QUEIJO KG", "DINHEIRO: 60,00", "510000012345678"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(part))) << part;
    // Drawn at 300 so that the small squares of the code are large enough for zbarimg to read.
    const QImage page = report.QuickRep1->PageImage(1, 300);
    EXPECT_EQ(Decoded(page), QrText());
    EXPECT_TRUE(page.save(vcltest::OutputFolder() + "/nfce_a4.png"));
}

TEST_F(NfceTest, WithoutProductLinesForACompanyCustomerInProduction)
{
    // Without a number on the sale, the CNPJ of customer 7 has to be printed, and his name
    // replaces the one written on the sale.
    st.Exec("UPDATE VENDA SET COD_CLIENTE = 7, NOTA_CPFCNPJ = NULL WHERE NOTA_FISCAL = 900");
    // With no payment rows left, the payments on the receipt can only come from the document.
    st.Exec("DELETE FROM RECEBER");
    // 12.5% of the 100,00 total gives the 12,50 expected below, in place of the default rate.
    Company("EMPRESA_PC_IMPOSTOAPROX = 12.5, EMPRESA_OBSFIXA_VENDA = 'N'");
    // The document is found on the server's share when its stored path is not on this station.
    st.Exec("UPDATE CAD_NFE SET NFE_CAMINHO = 'd:\\rivurudi\\mirav\\nfce\\venda-900.xml'");
    // With this host set, the stored "d:\rivurudi\..." is looked for as "\\SERVIDOR\rivurudi\...",
    // which is where the document is written next.
    dadosF->ServerHost = "SERVIDOR";
    // A production document that carries no protocol of its own: the stored protocol, no time.
    WriteNfce("\\\\SERVIDOR\\rivurudi\\mirav\\nfce\\venda-900.xml", true, dfe::taProducao, false);
    // The station is set to 2 while the document is a production one. The receipt shows the
    // homologation address but not the homologation notice: the address follows the setting, the
    // notice the document.
    st.fiscal->RvdNFe1.Configuracoes.tpAmb = 2;
    TrelNFCeF report;
    // Leaves out the product lines and their heading, but the count of items still prints as 003.
    // It is called before Prepara.
    report.SemProdutos();
    QString error;
    ASSERT_TRUE(report.Prepara(900, 7, error)) << error.toStdString();
    ASSERT_TRUE(report.QuickRep1->Prepare());
    const QString text = PdfText(report.QuickRep1->Pages());
    CompareGolden(text, "nfce_sem_produtos.txt");
    for (const char* part :
         {"CLIENTE: MERCADINHO SAO JOSE LTDA", "CNPJ: 11.444.777/0001-61", "A PRAZO: 20,00", "OUTROS: 10,00",
          "Qtde. Total de itens: 003", "12,50 (12,50%)", "homologacao.sefaz.mt.gov.br/portal/consultarNFCe.jsp"})
        EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(part))) << part;
    // Only blanks may follow the number up to the line end, so a time printed after the stored
    // protocol would fail here.
    EXPECT_TRUE(text.contains(QRegularExpression("Protocolo de Autorização: 151260000012345\\s*\\n")))
        << text.toStdString();
    for (const char* part : {"ARROZ", "Descrição", "HOMOLOGAÇÃO"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(part))) << part;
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
    // The receipt prepared above may have left its picture on disk; the next one must still be
    // refused and not printed with it.
    ASSERT_TRUE(QFile::remove(win::MapPath(kXmlPath)));
    QString error;
    {
        TrelNFCeF report;
        EXPECT_FALSE(report.Prepara(900, 1, error));
        EXPECT_EQ(error, "XML da NFC-e não encontrado: " + kXmlPath);
    }
    // A stored path that leaves the data root is not read.
    QTemporaryDir outside;
    // The file exists and is a complete document, so the refusal comes from where it lies. The
    // message is the same as for a missing file.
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
    // Overwrites the file with a document that can be read but has no QR text, which gives a
    // message of its own.
    WriteNfce(kXmlPath, false);
    {
        TrelNFCeF report;
        EXPECT_FALSE(report.Prepara(900, 1, error));
        EXPECT_TRUE(error.startsWith("QR Code da NFC-e não encontrado"));
    }
    // The main window's call says why and shows nothing.
    int previews = 0;
    // Counts the previews instead of showing them; the count is held by reference and goes on
    // through the second hook below.
    SetPreviewHook([&previews](TQRPrinter&) { ++previews; });
    // The screens must be registered before they can be asked for or opened by name.
    PointOfSaleScreens::RegisterScreens();
    ASSERT_TRUE(PrincipalScreens::Available("TrelNFCeF"));
    EXPECT_FALSE(PrincipalScreens::Available("TcadMontaPizzaF")); // opened only from a sale line
    // Announced before the call, because the dialog comes up while Open is still running.
    vcltest::ExpectDialog("QR Code da NFC-e não encontrado");
    PrincipalScreens::Open("TrelNFCeF", *main);
    EXPECT_EQ(previews, 0);
    // With the document back, the newest NFC-e is previewed.
    WriteNfce(kXmlPath);
    QString shown;
    // Replaces the first hook. The report's pages are generated here, and the text of the first
    // one is kept for the check of the key.
    SetPreviewHook([&](TQRPrinter& printer) {
        ++previews;
        if (printer.Generate() && printer.PageCount() > 0) shown = printer.Pages().pages.front().Text();
    });
    // No sale number is given on this way in: the screen picks the NFC-e itself, and sale 900 has
    // the only one set up here.
    PrincipalScreens::Open("TrelNFCeF", *main);
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(shown.contains(Key()));
}

} // namespace
