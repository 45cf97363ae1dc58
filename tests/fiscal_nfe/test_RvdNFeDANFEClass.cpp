// The DANFE bases: the print operations a layout leaves out, the link with the NF-e component,
// the subfolders of the PDFs, the QR-code picture of an NFC-e, and every text the layouts print
// the same way.

#include "NFeDocs.h"
#include "fiscal/core/report/RvdDFeReport.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/danfe/RvdNFeDANFEClass.h"
#include "platform/report/Barcode.h"
#include "platform/vcl/ExtCtrls.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <functional>

using namespace dfe;

namespace {

// Runs f and turns its outcome into one string, so a single comparison checks both that something
// was raised and what it said. An exception that does not derive from std::exception passes
// through and fails the test.
QString Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("<nothing raised>");
}

// gtest shows a std::string mismatch as readable text, which matters for the long accented texts
// compared below.
std::string S(const QString& s) { return s.toStdString(); }

// A layout of the tests: prints only the DANFE, and records whether it was a cancelled one.
class TLayoutTeste : public TRvdNFeDANFEClass {
public:
    // One entry for each call of ImprimirDANFE, in call order.
    QStringList Pedidos;
    bool Falhar = false;
    void ImprimirDANFE(nfe::TNFe*) override
    {
        // Cancelada is read while the print runs, because the caller resets it afterwards. The
        // entry is added before the possible throw, so a failing print is recorded too.
        Pedidos << (Cancelada ? "cancelada" : "normal");
        if (Falhar) throw ERvdNFeException("sem impressora");
    }
};

// "|" stands for the detail separator of the mode tested.
QString ComSeparador(const QString& modelo, const QString& sep)
{
    // replace() works in place, so the model is copied first and can serve both separators. With "
    // - ", the model "|LOTE: L1|" becomes " - LOTE: L1 - ".
    QString r = modelo;
    return r.replace(QLatin1Char('|'), sep);
}

} // namespace

TEST(DANFeBase, PrintOperationsLinkAndOptions)
{
    using Operacao = void (TRvdDFeDANFeReport::*)(nfe::TNFe*);
    // Each operation is paired with its own name, since the expected message is built from that
    // name. Calls through these member pointers still dispatch virtually, so an override in the
    // layout is reached.
    const struct {
        const char* nome;
        Operacao op;
    } operacoes[] = {
        {"ImprimirDANFE", &TRvdDFeDANFeReport::ImprimirDANFE},
        {"ImprimirDANFEResumido", &TRvdDFeDANFeReport::ImprimirDANFEResumido},
        {"ImprimirDANFEPDF", &TRvdDFeDANFeReport::ImprimirDANFEPDF},
        {"ImprimirDANFEResumidoPDF", &TRvdDFeDANFeReport::ImprimirDANFEResumidoPDF},
        {"ImprimirEVENTO", &TRvdDFeDANFeReport::ImprimirEVENTO},
        {"ImprimirEVENTOPDF", &TRvdDFeDANFeReport::ImprimirEVENTOPDF},
        {"ImprimirINUTILIZACAO", &TRvdDFeDANFeReport::ImprimirINUTILIZACAO},
        {"ImprimirINUTILIZACAOPDF", &TRvdDFeDANFeReport::ImprimirINUTILIZACAOPDF},
    };
    TLayoutTeste layout;
    for (const auto& o : operacoes) {
        // The test layout implements this operation, so it would record a request and raise
        // nothing.
        if (o.op == &TRvdDFeDANFeReport::ImprimirDANFE) continue;
        // The message has to name the class of the object, TLayoutTeste, and not the base class
        // that holds the default operation.
        EXPECT_EQ(Mensagem([&] { (layout.*o.op)(nullptr); }),
                  QString::fromLatin1(o.nome) + " não implementado em: TLayoutTeste");
    }
    TRvdNFeDANFEClass base;
    // Printing a cancelled DANFE goes through ImprimirDANFE, so the message names that operation.
    // The flag has to be down again although the call raised.
    EXPECT_EQ(Mensagem([&] { base.ImprimirDANFECancelado(); }), "ImprimirDANFE não implementado em: TRvdNFeDANFEClass");
    EXPECT_FALSE(base.Cancelada);

    // The plain print after the cancelled one shows that the flag lasts for a single call: a flag
    // left up would record "cancelada" twice.
    layout.ImprimirDANFECancelado();
    layout.ImprimirDANFE(nullptr);
    EXPECT_EQ(layout.Pedidos, (QStringList{"cancelada", "normal"}));
    EXPECT_FALSE(layout.Cancelada);
    layout.Falhar = true;
    EXPECT_EQ(Mensagem([&] { layout.ImprimirDANFECancelado(); }), "sem impressora");
    EXPECT_FALSE(layout.Cancelada) << "a failed print does not leave the next one marked cancelled";

    rvd::TRvdComponent outro;
    // A component of another class is refused with a message, and the link stays empty.
    EXPECT_EQ(Mensagem([&] { layout.SetRvdNFe(&outro); }), "RvdDANFE.NFE deve ser do tipo TRvdNFe");
    EXPECT_EQ(layout.RvdNFe(), nullptr);
    {
        // The component lives in an inner scope so that it is destroyed before the layout. The
        // link is kept on both sides: setting it on the layout also makes the layout the
        // component's DANFE, and the component's end has to clear the layout's pointer, which
        // would otherwise dangle.
        TRvdNFe nfe;
        layout.SetRvdNFe(&nfe);
        EXPECT_EQ(nfe.DANFE(), &layout);
    }
    EXPECT_EQ(layout.RvdNFe(), nullptr);

    layout.SetTipoDANFE(tiPaisagem);
    EXPECT_EQ(layout.TipoDANFE(), tiPaisagem);
    // The orientation belongs to each object, so changing it on the layout leaves this one at its
    // default.
    EXPECT_EQ(base.TipoDANFE(), tiRetrato);
    EXPECT_EQ(base.TributosPercentual(), ptValorProdutos);
    EXPECT_EQ(base.ImprimeTributos, trbNormal);
    EXPECT_EQ(base.ExibeInforAdicProduto, infDescricao);
    // These seven are the vehicle lines printed by default, from the chassis to the year of
    // manufacture, as the ItemDetails test spells them out.
    EXPECT_EQ(base.DetVeiculos.size(), 7u);

    // A custom percentage is taken only while the mode is ptPersonalizado. Set under ptValorNF,
    // the 12.5 is dropped and reads back as 0, so the mode has to be set first.
    base.SetTributosPercentual(ptValorNF);
    base.SetTributosPercentualPersonalizado(12.5);
    EXPECT_EQ(base.TributosPercentualPersonalizado(), 0);
    base.SetTributosPercentual(ptPersonalizado);
    base.SetTributosPercentualPersonalizado(12.5);
    EXPECT_EQ(base.TributosPercentualPersonalizado(), 12.5);
    // The arguments are the taxes, the products' value and the document's value. In custom mode
    // the stored 12.5 is the answer, whatever the amounts are.
    EXPECT_EQ(base.TaxPercentage(10, 100, 200), 12.5);
    // Leaving the custom mode also clears the stored percentage. The base is now the document's
    // value, so 10 of 200 gives 5.
    base.SetTributosPercentual(ptValorNF);
    EXPECT_EQ(base.TributosPercentualPersonalizado(), 0);
    EXPECT_EQ(base.TaxPercentage(10, 100, 200), 5);
    // A base of zero gives 0 and no division. The same holds below for the products' value.
    EXPECT_EQ(base.TaxPercentage(10, 100, 0), 0);
    base.SetTributosPercentual(ptValorProdutos);
    // With the products' value as base, 10 of 100 gives 10.
    EXPECT_EQ(base.TaxPercentage(10, 100, 200), 10);
    EXPECT_EQ(base.TaxPercentage(10, 0, 200), 0);
}

TEST(DANFeBase, PdfSubfoldersFollowTheFirstDocument)
{
    QTemporaryDir tmp;
    TRvdNFe nfe;
    TRvdNFeDANFEClass danfe;
    danfe.SetRvdNFe(&nfe);
    danfe.UsaSeparadorPathPDF = true;
    danfe.SetPathPDF(tmp.path());
    EXPECT_EQ(danfe.PathPDF(), tmp.path() + "/") << "no document: no subfolder";

    TArquivosConfNFe& arq = nfe.Configuracoes().Arquivos();
    arq.SepararPorCNPJ = true;
    arq.SetSepararPorMes(true);
    arq.AdicionarLiteral = true;
    arq.EmissaoPathNFe = true;
    // The first document supplies the parts of the path. The expected order is the issuer's CNPJ,
    // then year and month, then the literal of the model, NFCe.
    nfetest::NFCe400(nfe.NotasFiscais().Add().NFe());
    const QString esperado = tmp.path() + "/11222333000181/201903/NFCe/";
    EXPECT_EQ(danfe.PathPDF(), esperado);
    // Reading the path also creates the folder, so the getter has an effect on the disk.
    EXPECT_TRUE(QDir(esperado).exists());

    // With this option on, the month came from the issue date, March 2019. With it off, the
    // current date is used.
    arq.EmissaoPathNFe = false;
    EXPECT_EQ(danfe.PathPDF(), tmp.path() + "/11222333000181/" + QDate::currentDate().toString("yyyyMM") + "/NFCe/");
}

TEST(DANFeBase, QRCodePictureOfAnNFCe)
{
    // The last step decodes the picture with an external reader. Without zbarimg the test fails at
    // once instead of passing with less checked.
    ASSERT_FALSE(QStandardPaths::findExecutable("zbarimg").isEmpty());
    QTemporaryDir tmp;
    QFile ini(tmp.filePath("RvdNFeServicos.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The address comes from this small ini, whose section names the model, the state and the test
    // environment. They match the 65, the 35 and the taHomologacao passed below.
    ini.write("[NFCe_SP_H]\nURL-QRCode=https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode\n");
    ini.close();
    TRvdNFe nfe;
    nfe.Configuracoes().Arquivos().SetIniServicos(ini.fileName());
    nfe.Configuracoes().Geral().SetCSC("CSCTESTE0123");
    nfe.Configuracoes().Geral().SetIdCSC("1");
    nfe.Configuracoes().Geral().VersaoQRCode = veqr200;
    const QString texto =
        nfe.GetURLQRCode(35, taHomologacao, nfetest::Chave(65), "", nfetest::kEmissao, 10, 0, "ZGlnZXN0", 4.00);
    ASSERT_TRUE(texto.startsWith("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=")) << S(texto);

    TPicture figura;
    PaintQRCode(texto, figura);
    const QImage img = figura.Image();
    // A second symbol from the same text gives the expected number of modules without measuring
    // the picture.
    const TBarcode modulos(TBarcodeKind::QRCode, texto);
    ASSERT_TRUE(modulos.IsValid());
    EXPECT_EQ(img.width(), img.height());
    // The picture has one pixel per module and a border of one pixel on each side, so a symbol of
    // 21 modules gives a picture 23 pixels wide.
    EXPECT_EQ(img.width(), modulos.Columns() + 2);
    EXPECT_EQ((img.width() - 2 - 17) % 4, 0) << "a QR symbol is 17 + 4 x version modules wide";
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // The mask drops the alpha byte, so black is 0 and white 0xFFFFFF whatever the image
            // format stores there.
            const QRgb p = img.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << x << "," << y;
            if (x == 0 || y == 0 || x == img.width() - 1 || y == img.height() - 1) {
                ASSERT_EQ(p, 0xFFFFFFu) << "quiet zone " << x << "," << y;
            }
        }
    EXPECT_EQ(img.pixel(1, 1) & 0xFFFFFF, 0u) << "the finder pattern starts right after the quiet zone";

    // Readers want a wider quiet zone and bigger modules than the layout's picture.
    QImage grande(img.width() * 8 + 64, img.height() * 8 + 64, QImage::Format_RGB32);
    grande.fill(Qt::white);
    // Each pixel becomes a block of 8 x 8, set 32 pixels in from the edge. With the picture's own
    // border scaled to 8 pixels, the reader sees 40 white pixels, or five modules, around the
    // symbol.
    for (int y = 0; y < img.height() * 8; ++y)
        for (int x = 0; x < img.width() * 8; ++x) grande.setPixel(x + 32, y + 32, img.pixel(x / 8, y / 8));
    ASSERT_TRUE(grande.save(tmp.filePath("qr.png")));
    QProcess zbar;
    // The raw option leaves out the symbology prefix, so the output is the encoded text and a line
    // end, which trimmed() removes.
    zbar.start("zbarimg", {"--raw", "-q", tmp.filePath("qr.png")});
    ASSERT_TRUE(zbar.waitForFinished(20000));
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), texto);

    // An empty text has to raise. The wording is left open, so any message passes.
    EXPECT_FALSE(Mensagem([&] { PaintQRCode(QString(), figura); }) == "<nothing raised>");
}

namespace {

QString Chave(int modelo, int numero) { return nfetest::Chave(modelo, numero); }

// One document with what the text builders read.
void DocumentoDeTextos(nfe::TNFe& n)
{
    nfetest::NFe400(n);
    nfe::TDetCollectionItem& item = n.Det[0];
    // Against the product's value of 100, this gives the 10,00% expected in the texts below.
    item.Imposto.vTotTrib = 10;
    // The blanks at both ends and the semicolon are deliberate input: in the description the ends
    // are trimmed and the semicolon becomes a line break.
    item.infAdProd = " lote 7;validade 2020 ";
    nfe::TInfAdic& ad = n.InfAdic;
    ad.infAdFisco.clear();
    ad.infCpl = "Pedido 42";
    ad.obsCont.New() = {"campo1", "texto1"};
    ad.obsCont.New() = {"campo2", "texto2"};
    const struct {
        const char* nProc;
        nfe::TdfeIndicadorProcesso origem;
    } processos[] = {{"P1", ipSEFAZ}, {"P2", ipJusticaFederal}, {"P3", ipSecexRFB}};
    for (const auto& p : processos) {
        nfe::TprocRefCollectionItem& pr = ad.procRef.New();
        pr.nProc = p.nProc;
        pr.indProc = p.origem;
    }
    // Two keys of model 55 come first, then one each of 65 and 59. The first two have to share one
    // "NFe Ref.:" heading, and each change of model has to start a new one. The differing numbers
    // make a swapped order visible.
    n.Ide.NFref.New().refNFe = Chave(55, 10);
    n.Ide.NFref.New().refNFe = Chave(55, 11);
    n.Ide.NFref.New().refNFe = Chave(65, 12);
    n.Ide.NFref.New().refNFe = Chave(59, 13);
}

} // namespace

TEST(DANFeTextos, DocumentTexts)
{
    nfe::TNFe doc;
    DocumentoDeTextos(doc);
    // The second document carries the references that are not NF-e keys, together with the data
    // for the contingency, protocol and SUFRAMA texts.
    nfe::TNFe outros;
    nfetest::NFe400(outros);
    nfe::TNFrefCollectionItem& nf = outros.Ide.NFref.New();
    nf.RefNF.CNPJ = "11222333000181";
    nf.RefNF.serie = 1;
    nf.RefNF.nNF = 123;
    nf.RefNF.modelo = 1;
    nfe::TNFrefCollectionItem& nfp = outros.Ide.NFref.New();
    nfp.RefNFP.cUF = 35;
    nfp.RefNFP.CNPJCPF = "11144477735";
    nfp.RefNFP.IE = "ISENTO";
    nfp.RefNFP.modelo = "04";
    nfp.RefNFP.serie = 2;
    nfp.RefNFP.nNF = 45;
    nfe::TNFrefCollectionItem& ecf = outros.Ide.NFref.New();
    ecf.RefECF.modelo = ECFModRef2D;
    ecf.RefECF.nECF = "001";
    ecf.RefECF.nCOO = "000123";
    outros.Ide.NFref.New().refCTe = Chave(57, 5);
    // The text already ends in a semicolon, so ManterInfAdFisco must add no separator even though
    // infCpl follows. ItemFieldTexts has the counterpart, where "Fisco" becomes "Fisco; ".
    outros.InfAdic.infAdFisco = "Fisco;";
    outros.InfAdic.infCpl = "Complemento";
    outros.InfAdic.obsFisco.New() = {"f", "v"};
    outros.Dest.ISUF = "123456789";
    outros.Ide.tpEmis = teFSDA;
    outros.procNFe.cStat = 100;
    outros.procNFe.nProt = "135190000000001";
    outros.procNFe.dhRecbto = nfetest::kEmissao;

    // The expected keys go through the same FormatAccessKey, so these cases check the order and
    // the headings but not how a key is grouped into digits.
    const auto F = [](int modelo, int numero) { return FormatAccessKey(Chave(modelo, numero)); };
    const QString k = F(55, 10);
    const QString contingencia = "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS;";

    TRvdNFeDANFEClass d;
    // This is off by default, and without it the tax text of an item is empty.
    d.ExibeTotalTributosItem = true;
    // The lambdas hold references and run in the loop after the table, not while it is built.
    // Options or documents changed before that loop would change these results.
    const struct {
        const char* caso;
        std::function<QString()> texto;
        QString esperado;
    } casos[] = {
        {"approximate taxes", [&] { return d.ApproxTaxesText(doc, 0); }, "\r\nVal Aprox Tributos: 10,00 (10,00%)"},
        {"item outside the document", [&] { return d.ApproxTaxesText(doc, 5) + d.ManterXProd(doc, -1); }, ""},
        {"taxpayer observations", [&] { return d.ManterInfContr(doc); }, "campo1: texto1;campo2: texto2; "},
        {"every referenced process", [&] { return d.ManterProcreferenciado(doc); },
         "PROCESSO OU ATO CONCESSÓRIO Nº: P1 - ORIGEM: SEFAZ; PROCESSO OU ATO CONCESSÓRIO Nº: P2 - ORIGEM: JUSTIÇA "
         "FEDERAL; PROCESSO OU ATO CONCESSÓRIO Nº: P3 - ORIGEM: SECEX / RFB; "},
        {"referenced keys", [&] { return d.ReferencedDocumentsText(doc); },
         "NFe Ref.:(" + k + "), (" + F(55, 11) + "), NFCe Ref.:(" + F(65, 12) + "), CFe-SAT Ref.:(" + F(59, 13) +
             ")\r\n"},
        {"other referenced documents", [&] { return d.ReferencedDocumentsText(outros); },
         "NF Ref.:(série: 1 número: 123 emit: 11.222.333/0001-81 modelo: 1), NFP Ref.:(série: 2 número: 45 modelo: 04 "
         "emit: 111.444.777-35 IE: ISENTO UF: SP), ECF Ref.:(modelo: 2D ECF: 001 COO: 000123), CTe Ref.:(" +
             F(57, 5) + ")\r\n"},
        {"description with its additional information", [&] { return d.ManterXProd(doc, 0); },
         "Produto 001\r\nlote 7\r\nvalidade 2020\r\nVal Aprox Tributos: 10,00 (10,00%)"},
        {"tax office information ending in ;", [&] { return d.ManterInfAdFisco(outros); }, "Fisco;"},
        {"tax office observations", [&] { return d.ManterObsFisco(outros); }, "f: v; "},
        {"contingency FS-DA", [&] { return d.ContingencyText(outros); }, contingencia},
        {"contingency normal", [&] { return d.ContingencyText(doc); }, ""},
        {"additional information", [&] { return d.AdditionalInfoText(doc); },
         "NFe Ref.:(" + k + "), (" + F(55, 11) + "), NFCe Ref.:(" + F(65, 12) + "), CFe-SAT Ref.:(" + F(59, 13) +
             ")\r\nPROCESSO OU ATO CONCESSÓRIO Nº: P1 - ORIGEM: SEFAZ\r\n PROCESSO OU ATO CONCESSÓRIO Nº: P2 - ORIGEM: "
             "JUSTIÇA FEDERAL\r\n PROCESSO OU ATO CONCESSÓRIO Nº: P3 - ORIGEM: SECEX / RFB\r\n campo1: "
             "texto1\r\ncampo2: texto2\r\n Pedido 42"},
        {"additional information of a contingency", [&] { return d.AdditionalInfoText(outros); },
         "PROTOCOLO DE AUTORIZAÇÃO DE USO: 135190000000001 05/03/2019 10:20:30INSCRIÇÃO SUFRAMA: 123456789"
         "NF Ref.:(série: 1 número: 123 emit: 11.222.333/0001-81 modelo: 1), NFP Ref.:(série: 2 número: 45 modelo: "
         "04 emit: 111.444.777-35 IE: ISENTO UF: SP), ECF Ref.:(modelo: 2D ECF: 001 COO: 000123), CTe Ref.:(" +
             F(57, 5) +
             ")\r\nFisco\r\nf: v\r\n ComplementoDANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE "
             "PROBLEMAS TÉCNICOS\r\n"},
    };
    // The single builders keep ";" as their separator, and AdditionalInfoText turns it into a line
    // break. "campo1: texto1;campo2: texto2; " therefore shows up there as two lines, with the
    // last blank left at the start of what follows.
    for (const auto& c : casos) EXPECT_EQ(S(c.texto()), S(c.esperado)) << c.caso;

    // The first two options empty their whole text. With infSeparadamente, the item's additional
    // information leaves the description, while the approximate taxes stay in it.
    d.ImprimeInfContr = false;
    d.ExibeDadosDocReferenciados = false;
    d.ExibeInforAdicProduto = infSeparadamente;
    EXPECT_EQ(d.ManterInfContr(doc), "");
    EXPECT_EQ(d.ReferencedDocumentsText(doc), "");
    EXPECT_EQ(S(d.ManterXProd(doc, 0)), S("Produto 001\r\nVal Aprox Tributos: 10,00 (10,00%)"));

    // The percentage's base, by the rule of the component.
    nfe::TDetCollectionItem& item = doc.Det[0];
    // Freight and IPI join the base when the document's value is used: 100 + 20 + 5 makes 125, and
    // 10 of 125 is 8,00%. The 0.0001 is too small to show in two decimals.
    item.Prod.vFrete = 20;
    item.Imposto.IPI.vIPI = 5;
    item.Imposto.ICMS.vICMSST = 0.0001;
    d.SetTributosPercentual(ptValorNF);
    EXPECT_EQ(S(d.ApproxTaxesText(doc, 0)), S("\r\nVal Aprox Tributos: 10,00 (8,00%)"));
    d.SetTributosPercentual(ptValorProdutos);
    // The product's value alone is the base here, so the freight of 20 does not help. With a base
    // of zero the amount is printed without a percentage.
    item.Prod.vProd = 0;
    EXPECT_EQ(S(d.ApproxTaxesText(doc, 0)), S("\r\nVal Aprox Tributos: 10,00"));
    d.ExibeTotalTributosItem = false;
    EXPECT_EQ(d.ApproxTaxesText(doc, 0), "");

    // DPEC: the contingency's start and reason, one blank for each when absent.
    doc.Ide.tpEmis = teDPEC;
    doc.Ide.dhCont = nfetest::kEmissao;
    doc.Ide.xJust = "Sem comunicação com a SEFAZ";
    const QString dpec = "DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO BRASIL;";
    EXPECT_EQ(S(d.ContingencyText(doc)),
              S(dpec + "DATA/HORA INÍCIO: 05/03/2019 10:20:30;MOTIVO CONTINGÊNCIA: Sem comunicação com a SEFAZ;"));
    // A dhCont of 0 counts as no date. The labels stay, and the two blanks before each semicolon
    // are the label's own and the one that stands for the missing value.
    doc.Ide.dhCont = 0;
    doc.Ide.xJust.clear();
    EXPECT_EQ(S(d.ContingencyText(doc)), S(dpec + "DATA/HORA INÍCIO:  ;MOTIVO CONTINGÊNCIA:  ;"));
}

TEST(DANFeTextos, ItemFieldTexts)
{
    TRvdNFeDANFEClass d;
    nfe::TNFe n;
    nfetest::NFe400(n);
    n.InfAdic.infAdFisco = "Fisco";
    // With no complementary text to follow, "Fisco" has to come back without a separator.
    n.InfAdic.infCpl.clear();

    // These cases use the default options; the block after the loop switches them over. A blank
    // second unit or a zero second quantity or value adds no second line. ManterCst gets both
    // codes, and the tax regime picks one: CSOSN 102 for Simples Nacional, CST 60 for the normal
    // regime.
    const struct {
        const char* caso;
        std::function<QString()> texto;
        QString esperado;
    } casos[] = {
        {"code without GTIN", [&] { return d.ManterCodigo("SEM GTIN", " 001 "); }, "001"},
        {"code off", [&] { return d.ManterCodigo("7891000315507", "001"); }, "001"},
        {"units", [&] { return d.ManterUnidades(" UN ", " CX "); }, "UN\r\nCX"},
        {"one unit", [&] { return d.ManterUnidades("UN", "  "); }, "UN"},
        {"one quantity", [&] { return d.ManterQuantidades(2.5, 0); }, "2,50"},
        {"two quantities", [&] { return d.ManterQuantidades(10, 1); }, "10,00\r\n1,00"},
        {"unit values", [&] { return d.ManterValoresUnitarios(1234.5, 0); }, "1.234,50"},
        {"tax office information", [&] { return d.ManterInfAdFisco(n); }, "Fisco"},
        {"legal name", [&] { return d.ManterNomeImpresso("Loja Ltda", "Loja"); }, "Loja Ltda"},
        {"CNPJ", [&] { return d.TrataDocumento("11222333000181"); }, " CNPJ: 11.222.333/0001-81"},
        {"CPF", [&] { return d.TrataDocumento("11144477735"); }, " CPF: 111.444.777-35"},
        {"no document", [&] { return d.TrataDocumento(""); }, ""},
        {"CSOSN", [&] { return d.ManterCst(crtSimplesNacional, csosn102, cst00); }, "102"},
        {"CST", [&] { return d.ManterCst(crtRegimeNormal, csosn102, cst60); }, "60"},
        {"net value", [&] { return d.ManterVprod(1100, 100); }, "1.000,00"},
        {"item taxes hidden", [&] { return d.ManterdvTotTrib(12.3); }, "0,00"},
    };
    for (const auto& c : casos) EXPECT_EQ(S(c.texto()), S(c.esperado)) << c.caso;

    // EAN code, trade name, gross total and item taxes are now chosen. An EAN that is empty or
    // "SEM GTIN" falls back to the product's own code, and an empty trade name falls back to the
    // legal name.
    d.ImprimeCodigoEan = true;
    d.ImprimeNomeFantasia = true;
    d.ImprimeTotalLiquido = false;
    d.ExibeTotalTributosItem = true;
    EXPECT_EQ(d.ManterCodigo(" 7891000315507 ", "001"), "7891000315507");
    EXPECT_EQ(d.ManterCodigo("SEM GTIN", "001"), "001");
    EXPECT_EQ(d.ManterCodigo("", "001"), "001");
    EXPECT_EQ(d.ManterNomeImpresso("Loja Ltda", "Loja"), "Loja");
    EXPECT_EQ(d.ManterNomeImpresso("Loja Ltda", ""), "Loja Ltda");
    // The discount is no longer taken off, so 1100 stays 1.100,00 where the default gave 1.000,00.
    EXPECT_EQ(d.ManterVprod(1100, 100), "1.100,00");
    EXPECT_EQ(d.ManterdvTotTrib(12.3), "12,30");
    n.InfAdic.infCpl = "Complemento";
    EXPECT_EQ(d.ManterInfAdFisco(n), "Fisco; ");

    d.ImprimeDescPorPercentual = true;
    // The discount as a percentage of the gross value: 5 of 2 x 25 = 50 is 10. A quantity of 0
    // gives 0 and no division, and with the option off the amount itself comes back.
    EXPECT_DOUBLE_EQ(d.DiscountValue(5, 2, 25), 10);
    EXPECT_EQ(d.DiscountValue(5, 0, 25), 0);
    d.ImprimeDescPorPercentual = false;
    EXPECT_EQ(d.DiscountValue(5, 2, 25), 5);
    // Under idaiComValor the value decides, so a discount of 0 is hidden and one of 3 is shown.
    // The other two modes ignore the value, as the 0 that is shown and the 3 that is hidden prove.
    const struct {
        TdfeImprimeDescAcrescItem modo;
        double valor;
        bool mostra;
    } descontos[] = {{idaiSempre, 0, true}, {idaiNunca, 3, false}, {idaiComValor, 0, false}, {idaiComValor, 3, true}};
    for (const auto& c : descontos) {
        d.ImprimeDescAcrescItem = c.modo;
        EXPECT_EQ(d.ShowItemDiscount(c.valor), c.mostra) << c.modo << " " << c.valor;
    }
}

TEST(DANFeTextos, ItemDetails)
{
    nfe::TNFe n;
    nfetest::NFe400(n);
    // Without additional information, the description consists of the product's name and the
    // details alone.
    n.Det[0].infAdProd.clear();
    nfe::TProd& p = n.Det[0].Prod;
    // v, like c further down, refers into the document, so the changes made through them near the
    // end of the test are seen by the builders.
    nfe::TveicProd& v = p.veicProd;
    v.chassi = "9BWZZZ377VT004251";
    v.xCor = "PRATA";
    // The default lines print the colour's name and not this code, which appears once dv_cCor is
    // chosen.
    v.cCor = "01";
    v.nSerie = "123";
    v.tpComb = "02";
    v.nMotor = "M1";
    v.anoMod = 2019;
    v.anoFab = 2018;
    nfe::TmedCollectionItem& m = p.med.New();
    m.cProdANVISA = "1234567890123";
    m.nLote = "L1";
    m.qLote = 1234.5;
    m.dFab = rtl::EncodeDate(2019, 2, 1);
    m.dVal = rtl::EncodeDate(2021, 2, 1);
    m.vPMC = 12.34;
    nfe::TarmaCollectionItem& a = p.arma.New();
    a.tpArma = nfe::taUsoPermitido;
    a.nSerie = "S1";
    a.nCano = "C1";
    a.descr = "Pistola";
    nfe::TComb& c = p.comb;
    c.cProdANP = 210203001;
    c.qTemp = 1000.5;
    c.UFcons = "SP";
    c.CIDE.qBCProd = 1000;
    c.CIDE.vAliqProd = 0.1;
    c.CIDE.vCIDE = 100;
    // The second figure is 0 and gets no line in the expected text, which goes from BICO: 1
    // straight to TANQUE: 2.
    c.encerrante = {1, 0, 2, 1000, 1050.5};
    // Two lots show that neighbours share one separator and that the closing one comes after the
    // last lot.
    for (const char* lote : {"A", "B"}) {
        nfe::TRastroCollectionItem& r = p.rastro.New();
        r.nLote = lote;
        r.qLote = 2;
        r.dFab = rtl::EncodeDate(2019, 2, 1);
        r.dVal = rtl::EncodeDate(2020, 2, 1);
        r.cAgreg = "99";
    }

    const QString veiculo = "|CHASSI: 9BWZZZ377VT004251|NOME DA COR: PRATA|NÚMERO DE SÉRIE: 123|COMBUSTÍVEL: "
                            "02-GASOLINA|NÚMERO DO MOTOR: M1|ANO DO MODELO: 2019|ANO DE FABRICAÇÃO: 2018|";
    // Layout 3.10 prints lot, quantity and dates with the medicine. Layout 4.00 prints the ANVISA
    // code and the price there, and the lots come from the traceability group.
    const QString remedio310 = "|LOTE: L1|QTD: 1.234,500|FAB: 01/02/2019|VAL: 01/02/2021|PMC: R$12,34|";
    const QString remedio400 = "|C.P. ANVISA 1234567890123|PMC: R$12,34|";
    const QString arma =
        "|TIPO DE ARMA: 0-USO PERMITIDO|No. SÉRIE ARMA: S1|No. SÉRIE CANO: C1|DESCRIÇÃO ARMA: Pistola|";
    const QString combustivel = "|CÓD. PRODUTO ANP: 210203001|QTD. FATURADA TEMP. AMBIENTE: 1.000,5000|UF DE CONSUMO: "
                                "SP|BASE DE CÁLCULO CIDE: 1.000,0000|ALÍQUOTA CIDE: 0,1000|VALOR CIDE: "
                                "100,00|ENCERRANTE|BICO: 1|TANQUE: 2|NO INÍCIO: 1.000,000|NO FINAL: 1.050,500|";
    const QString lotes = "|LOTE: A|QTD: 2,00|FAB: 01/02/2019|VAL: 01/02/2020|C.AGREGAÇÃO: 99"
                          "|LOTE: B|QTD: 2,00|FAB: 01/02/2019|VAL: 01/02/2020|C.AGREGAÇÃO: 99|";

    for (bool quebra : {true, false}) {
        TRvdNFeDANFEClass d;
        d.QuebraLinhaEmDetalhamentos = quebra;
        const QString sep = quebra ? "\r\n" : " - ";
        EXPECT_EQ(d.SeparadorDetalhamentos(), sep);
        EXPECT_EQ(S(d.VehicleDetails(n, 0)), S(ComSeparador(veiculo, sep)));
        EXPECT_EQ(S(d.MedicineDetails(n, 0)), S(ComSeparador(remedio400, sep)));
        // The version is changed on the shared document and put back right after, because the full
        // description below expects the medicine lines of 4.00.
        n.infNFe.SetVersao(3.10);
        EXPECT_EQ(S(d.MedicineDetails(n, 0)), S(ComSeparador(remedio310, sep)));
        n.infNFe.SetVersao(4.00);
        EXPECT_EQ(S(d.WeaponDetails(n, 0)), S(ComSeparador(arma, sep)));
        EXPECT_EQ(S(d.FuelDetails(n, 0)), S(ComSeparador(combustivel, sep)));
        EXPECT_EQ(S(d.TraceabilityDetails(n, 0)), S(ComSeparador(lotes, sep)));
        // The order is fixed: vehicle, medicine, lots, weapon, fuel. Each block brings its own
        // opening and closing separator, so two of them meet between blocks.
        EXPECT_EQ(S(d.ManterXProd(n, 0)),
                  S("Produto 001" + ComSeparador(veiculo + remedio400 + lotes + arma + combustivel, sep)));
        d.ImprimeDetalhamentoEspecifico = false;
        EXPECT_EQ(d.ManterXProd(n, 0), "Produto 001");
    }

    // The sets choose the lines; details without their key data print nothing.
    TRvdNFeDANFEClass d;
    // This layout starts from the defaults, which break lines. None of the three vehicle lines
    // chosen is among the default seven, so the set replaces the defaults and does not add to
    // them.
    d.DetVeiculos = {dv_tpOp, dv_cCor, dv_tpRest};
    d.DetCombustiveis = {dc_cProdANP};
    d.DetRastros.clear();
    v.tpRest = 0;
    EXPECT_EQ(S(d.VehicleDetails(n, 0)),
              S("\r\nTIPO DA OPERAÇÃO: " + nfe::VehicleOperationToText(v.tpOP) +
                "\r\nCÓDIGO DA COR: 01\r\nRESTRIÇÃO: " + nfe::VehicleRestrictionToText(0) + "\r\n"));
    // The tank and the meter readings are still filled in, yet nothing of them is printed: the
    // product code is the one line left.
    c.encerrante.nBico = 0;
    EXPECT_EQ(S(d.FuelDetails(n, 0)), S("\r\nCÓD. PRODUTO ANP: 210203001\r\n"));
    // An empty set gives an empty text and not a pair of lone separators.
    EXPECT_EQ(d.TraceabilityDetails(n, 0), "");
    // The chassis is not among the chosen lines, but without it the vehicle block is dropped. The
    // ANP code plays the same part for fuel.
    v.chassi.clear();
    c.cProdANP = 0;
    EXPECT_EQ(d.VehicleDetails(n, 0), "");
    EXPECT_EQ(d.FuelDetails(n, 0), "");
    // An index beyond the items gives an empty text and does not raise.
    EXPECT_EQ(d.MedicineDetails(n, 5), "");
}
