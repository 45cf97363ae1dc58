// "A4" of the browser: the NFC-e page of the row's sale from the document the NF-e writer writes
// at test time, its QR code read back by zbarimg from the printed page; a sale without its
// document right after prints nothing and says why.

#include "BrowserScreenFixture.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/writer/dfeNFeW.h"
#include "platform/win/Paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// One moment feeds the access key, the document's issue date and the receipt time, so the three
// cannot disagree.
const rtl::TDateTime kEmissao = rtl::EncodeDate(2026, 11, 20) + rtl::EncodeTime(9, 5, 0, 0);
const QString kXml = QStringLiteral("c:\\rivurudi\\mirav\\nfce\\venda-500.xml");

// State, issuer, series, number and model passed here are repeated by hand in EscreveNfce; a
// change on one side only leaves a document whose key does not describe it.
QString Chave() { return dfe::BuildAccessKey(35, kEmissao, "11222333000181", 1, 77, 1, 13572468, 65); }
// Both the value written into the document and the value expected from the printed page. It holds
// the sale's key, so a code built for another document would not compare equal.
QString QrCode()
{
    return "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=" + Chave() +
           "|2|2|1|ABCDEF0123456789ABCDEF0123456789ABCDEF01";
}

// The sale's NFC-e, one line, as the checkout leaves it authorised.
void EscreveNfce()
{
    nfe::TNFe n;
    n.infNFe.SetVersao(4.00);
    n.infNFe.ID = "NFe" + Chave();
    n.Ide.cUF = 35;
    n.Ide.natOp = "VENDA";
    n.Ide.modelo = 65;
    n.Ide.serie = 1;
    n.Ide.nNF = 77;
    n.Ide.dEmi = kEmissao;
    n.Ide.tpNF = nfe::tnSaida;
    n.Ide.cMunFG = 3550308;
    n.Ide.tpImp = nfe::tiNFCe;
    n.Ide.tpAmb = dfe::taHomologacao;
    n.Ide.indFinal = nfe::cfConsumidorFinal;
    n.Ide.indPres = nfe::pcPresencial;
    n.Emit.CNPJCPF = "11222333000181";
    n.Emit.xNome = "LOJA DO BAIRRO LTDA";
    n.Emit.EnderEmit.xLgr = "RUA DO COMERCIO";
    n.Emit.EnderEmit.nro = "10";
    n.Emit.EnderEmit.xBairro = "CENTRO";
    n.Emit.EnderEmit.cMun = 3550308;
    n.Emit.EnderEmit.xMun = "SAO PAULO";
    n.Emit.EnderEmit.UF = "SP";
    n.Emit.IE = "111111111111";
    n.Emit.CRT = nfe::crtSimplesNacional;
    // The amounts must agree by hand: 2 x 12.5 gives the 25 repeated in the line, in the document
    // totals and in the payment.
    nfe::TDetCollectionItem& d = n.Det.New();
    d.Prod.nItem = 1;
    d.Prod.cProd = "1";
    d.Prod.cEAN = "SEM GTIN";
    d.Prod.xProd = "CADERNO 96 FOLHAS";
    d.Prod.NCM = "48202000";
    d.Prod.CFOP = "5102";
    d.Prod.uCom = "UN";
    d.Prod.qCom = 2;
    d.Prod.vUnCom = 12.5;
    d.Prod.vProd = 25;
    d.Prod.cEANTrib = "SEM GTIN";
    d.Prod.uTrib = "UN";
    d.Prod.qTrib = 2;
    d.Prod.vUnTrib = 12.5;
    d.Prod.IndTot = nfe::itSomaTotalNFe;
    d.Imposto.ICMS.CSOSN = nfe::csosn102;
    d.Imposto.PIS.CST = nfe::pis99;
    d.Imposto.COFINS.CST = nfe::cof99;
    n.Total.ICMSTot.vProd = 25;
    n.Total.ICMSTot.vNF = 25;
    n.Transp.modFrete = nfe::mfSemFrete;
    nfe::TpagCollectionItem& p = n.pag.New();
    p.tPag = nfe::fpDinheiro;
    p.vPag = 25;
    n.infNFeSupl.qrCode = QrCode();
    n.infNFeSupl.urlChave = "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta";
    n.procNFe.tpAmb = dfe::taHomologacao;
    n.procNFe.verAplic = "SP-NFCE-1.0";
    n.procNFe.chNFe = Chave();
    // Twenty seconds after issue, so 09:05:20 on the same day.
    n.procNFe.dhRecbto = kEmissao + rtl::EncodeTime(0, 0, 20, 0);
    n.procNFe.nProt = "135260000000077";
    n.procNFe.cStat = 100;
    n.procNFe.xMotivo = "Autorizado o uso da NF-e";
    nfe::TNFeW w(n);
    w.GerarXml();
    // The path is the Windows one stored in CAD_NFE for sale 500; it is mapped to a file this
    // process can write, so the browser later finds the document through the same kXml.
    QFile f(win::MapFileForWriting(kXml));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(w.Gerador().ArquivoFormatoXML.toUtf8());
}

// What zbarimg reads on the first page of the printed PDF, rendered at 300 dpi.
QString QrDoPdf(const TQRPages& pages)
{
    // Holds the PDF and the image, and is deleted with them on return. Each early return gives a
    // marker in angle brackets, which can never equal the expected link, so a failed comparison
    // shows the stage that stopped.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("a4.pdf");
    if (!pages.ExportToPDF(pdf)) return "<sem pdf>";
    QProcess ppm;
    ppm.start("pdftoppm", {"-r", "300", "-png", "-f", "1", "-l", "1", pdf, dir.filePath("pagina")});
    ppm.waitForFinished(60000);
    // pdftoppm adds the page number to the prefix, with a width that depends on the page count,
    // hence the wildcard.
    const QStringList pngs = QDir(dir.path()).entryList({"pagina*.png"});
    if (pngs.isEmpty()) return "<sem imagem>";
    QProcess zbar;
    zbar.start("zbarimg", {"--raw", "-q", dir.filePath(pngs.front())});
    zbar.waitForFinished(60000);
    // With --raw only the decoded text is printed, followed by a line break that trimmed() drops.
    // An image without a readable code yields an empty string and fails the comparison.
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

class BrowserNfceA4 : public BrowserActions {
protected:
    void SetUp() override
    {
        BrowserActions::SetUp();
        // The mode sits in a shared instance, so TearDown must set it back or later tests in the
        // same process inherit it.
        dfe::TimeZoneConfInstance().SetModoDeteccao(dfe::tzPCN);
        st.Exec("UPDATE EMPRESA SET CNPJ = '11222333000181', ESTADO = 'SP'");
        // Closed first so that PositionEmpresa does not work on a row loaded before the update.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        for (int v : {500, 501}) {
            Document(v, "EMITIDA");
            st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_UNIT, VL_VENDIDO) VALUES (?, "
                    "1, 'CADERNO', 2, 12.5, 25)",
                    {v});
        }
        st.Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_TRANSMITIDA, NFE_CAMINHO) VALUES "
                "(1, 500, 'NFC-E', 'SIM', ?)",
                {kXml});
        // Marked as transmitted exactly like sale 500, but nothing here writes a file at this
        // path; that is the only difference the test relies on.
        st.Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_TRANSMITIDA, NFE_CAMINHO) VALUES "
                "(2, 501, 'NFC-E', 'SIM', ?)",
                {QStringLiteral("c:\\rivurudi\\mirav\\nfce\\venda-501.xml")});
        st.fiscal->RvdNFe1.Configuracoes.tpAmb = 2;
    }
    void TearDown() override
    {
        dfe::TimeZoneConfInstance().SetModoDeteccao(dfe::tzSistema);
        BrowserActions::TearDown();
    }
};

TEST_F(BrowserNfceA4, TheRowsSaleIsPrintedWithItsOwnQrCodeAndASaleWithoutItsDocumentIsNot)
{
    EscreveNfce();
    TpesqVendaF& f = Browser();
    int previews = 0;
    QString lido;
    // The page is generated and read inside the hook, while the printer is there. The lambda
    // captures locals by reference, so it must not run after this test ends.
    SetPreviewHook([&](TQRPrinter& printer) {
        ++previews;
        lido = printer.Generate() ? QrDoPdf(printer.Pages()) : "<erro> " + printer.ErrorText();
    });
    ASSERT_TRUE(f.qryLocaliza->Locate("REFERENCIA", 500));
    vcltest::Press(f.btnA4);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(lido, QrCode());
    // Right after, a sale whose document is not there: no page, the reason shown.
    ASSERT_TRUE(f.qryLocaliza->Locate("REFERENCIA", 501));
    // Queued before the press, because the dialog comes up during it.
    vcltest::ExpectDialog("XML da NFC-e não encontrado: c:\\rivurudi\\mirav\\nfce\\venda-501.xml");
    vcltest::Press(f.btnA4);
    // Still 1: the second press never reached the preview.
    EXPECT_EQ(previews, 1);
}

} // namespace
