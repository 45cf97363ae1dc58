// The simplified DANFE on its growing roll: the entries of a long document on one page with the
// key once, the status lines, the addresses, the tax situation, the taxes and the billing blocks.

#include "DanfeDocs.h"
#include "fiscal/prints/DANFeRLSimplificado.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"

#include <QImage>
#include <QRegularExpression>

using namespace dfe;

namespace {

// Prepares the roll for one document and returns the text of its single page. The form is local
// and gone on return, so a test that inspects bands or elements has to build the form itself. A
// failed Prepare is recorded with the report's error text, but does not stop the helper.
QString Rolo(TRvdNFeDANFeRL& danfe, nfe::TNFe& n)
{
    TfrlDANFeRLSimplificado form;
    form.Document = &n;
    form.Danfe = &danfe;
    EXPECT_TRUE(form.RLNFe.Prepare()) << form.RLNFe.ErrorText().toStdString();
    EXPECT_EQ(form.RLNFe.PageCount(), 1);
    return form.RLNFe.Pages().pages[0].Text();
}

} // namespace

TEST(DanfeSimplificadoPdf, ThirtyItemsOnOneGrowingRollWithTheKeyOnce)
{
    TRvdNFeDANFeRL danfe;
    danfe.SetTipoDANFE(tiSimplificado);
    danfe.SetPathPDF(danfetest::OutputFolder() + "/");
    nfe::TNFe n;
    danfetest::Autorizada(n, 1234, 30);
    danfe.ImprimirDANFEPDF(&n);
    const QString pdf = danfe.ArquivoPDF();
    const QString texto = danfetest::PdfText(pdf);
    // The extracted text carries one form feed for each page, so counting them counts the pages.
    EXPECT_EQ(texto.count(u'\f'), 1) << "one page";
    // Item numbers print with three digits, so item 7 is looked for as 007. The pattern wants a
    // blank or the start before it and a blank after it, which keeps digits inside a longer number
    // or the key from counting as an item.
    for (int i = 1; i <= 30; ++i)
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("(^|\\s)%1\\s").arg(i, 3, 10, QChar(u'0'))))) << i;
    EXPECT_EQ(texto.count(QStringLiteral("CHAVE DE ACESSO")), 1);
    for (const char* esperado : {"DANFE Simplificado da NF-e", "Número: 000.001.234 - Série: 001",
                                 "Protocolo de Autorização", "Qtde Total de Itens", "(Fonte: IBPT)"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    const QString info = danfetest::Run("pdfinfo", {pdf});
    const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+)").match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    // pdfinfo gives points, 72 to the inch. The 90 mm width is about 255.1 points and is matched
    // within 1; 280 mm is about 793.7, and thirty items must take the height beyond that.
    EXPECT_NEAR(size.captured(1).toDouble(), 90 / 25.4 * 72, 1);
    EXPECT_GT(size.captured(2).toDouble(), 280 / 25.4 * 72) << "the roll grew past its paper";
    EXPECT_EQ(danfetest::Barcodes(pdf, danfetest::OutputFolder() + "/danfe-simplificado.png"),
              QStringList{danfetest::Chave(1234)});
}

TEST(DanfeSimplificadoLayout, StatusLinesByEnvironmentCancellationAndContingency)
{
    const QString contingencia =
        QStringLiteral("DANFE em Contingencia - impresso em decorrencia de problemas tecnicos");
    // The rows fix the precedence of the status lines. A cancelled document in the test
    // environment prints the cancellation, not the environment, and a cancelled FS-DA document
    // prints the contingency notice. Below the table, a document left as the helper builds it
    // prints no such line.
    const struct {
        const char* caso;
        TdfeTipoAmbiente tpAmb;
        bool cancelada;
        TdfeTipoEmissao tpEmis;
        QString linha;
    } casos[] = {{"homologação", taHomologacao, false, teNormal, QStringLiteral("HOMOLOGAÇÂO - SEM VALOR FISCAL")},
                 {"cancelada", taHomologacao, true, teNormal, QStringLiteral("NF-e CANCELADA")},
                 {"FS-DA", taProducao, true, teFSDA, contingencia}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TRvdNFeDANFeRL danfe;
        danfe.Cancelada = c.cancelada;
        nfe::TNFe n;
        danfetest::Autorizada(n);
        n.Ide.tpAmb = c.tpAmb;
        n.Ide.tpEmis = c.tpEmis;
        const QString texto = Rolo(danfe, n);
        EXPECT_TRUE(texto.contains(c.linha)) << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("CONTINGENCIA FS-DA")), c.tpEmis == teFSDA);
    }
    TRvdNFeDANFeRL danfe;
    nfe::TNFe n;
    danfetest::Autorizada(n);
    EXPECT_FALSE(Rolo(danfe, n).contains(QStringLiteral("SEM VALOR FISCAL")));
}

TEST(DanfeSimplificadoLayout, AddressTaxSituationAndApproximateTaxes)
{
    TRvdNFeDANFeRL danfe;
    nfe::TNFe n;
    danfetest::Autorizada(n);
    // A house number of "0" means none: the address goes from the street straight to the district,
    // with no ", 0" between them.
    n.Emit.EnderEmit.nro = QStringLiteral("0");
    n.Emit.CRT = crtSimplesNacional;
    n.Det[0].Imposto.ICMS.orig = oeNacional;
    n.Det[0].Imposto.ICMS.CSOSN = csosn102;
    // The tax percentage is a share of the note's total, so a total of zero must not be divided
    // by. The amount of 5,00 still prints, with 0,00% beside it.
    n.Total.ICMSTot.vNF = rtl::Currency(0);
    n.Total.ICMSTot.vTotTrib = rtl::Currency(5);
    const QString texto = Rolo(danfe, n);
    EXPECT_TRUE(texto.contains(QStringLiteral("RUA DAS FLORES, CENTRO, SAO PAULO/ SP"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Csosn")));
    EXPECT_TRUE(texto.contains(QStringLiteral("0102")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Valor aprox. dos tributos: 5,00(0,00%)(Fonte: IBPT)")));
}

TEST(DanfeSimplificadoLayout, InvoiceAndFifteenDuplicatesAtMost)
{
    TRvdNFeDANFeRL danfe;
    nfe::TNFe muitas;
    danfetest::Autorizada(muitas);
    // The helper's own duplicates are removed first, so that the slots fill from D01 on. Twenty
    // are offered for fifteen slots: D15 is the last to print and D16 the first left out.
    muitas.Cobr.Dup.Clear();
    for (int d = 1; d <= 20; ++d) {
        auto& dup = muitas.Cobr.Dup.Add();
        dup.nDup = QStringLiteral("D%1").arg(d, 2, 10, QChar(u'0'));
        dup.vDup = rtl::Currency(15);
    }
    TfrlDANFeRLSimplificado form;
    form.Document = &muitas;
    form.Danfe = &danfe;
    ASSERT_TRUE(form.RLNFe.Prepare());
    const QString texto = form.RLNFe.Pages().pages[0].Text();
    EXPECT_TRUE(texto.contains(QStringLiteral("D15")));
    EXPECT_FALSE(texto.contains(QStringLiteral("D16")));
    // The band holds every written slot.
    const TQRPrintable* ultimo = form.Element("rllFatNum15");
    EXPECT_GE(form.Band("rlbFatura")->Height, ultimo->Top + ultimo->Height);

    nfe::TNFe v4;
    danfetest::Autorizada(v4);
    v4.Cobr.Fat.nFat.clear();
    EXPECT_FALSE(Rolo(danfe, v4).contains(QStringLiteral("FATURA")));

    nfe::TNFe v310;
    danfetest::Autorizada(v310);
    // In version 3.10 a cash payment (ipVista) prints the billing block even with no invoice
    // number, whereas the document before it, also without one, prints none. The block then holds
    // the payment text without the captions of the invoice figures.
    v310.infNFe.SetVersao(3.10);
    v310.Ide.indPag = ipVista;
    v310.Cobr.Fat.nFat.clear();
    const QString vista = Rolo(danfe, v310);
    for (const char* esperado : {"FATURA", "PAGAMENTO", "PAGAMENTO A VISTA"})
        EXPECT_TRUE(vista.contains(QString::fromUtf8(esperado))) << esperado;
    for (const char* ausente : {"NÚMERO", "Desconto", "Valor Liquido"})
        EXPECT_FALSE(vista.contains(QString::fromUtf8(ausente))) << ausente;
}

TEST(DanfeSimplificadoLayout, ExpandedLogoAndTheIssuerBandWithoutALogo)
{
    const QString logo = danfetest::OutputFolder() + "/logo.png";
    QImage imagem(60, 40, QImage::Format_RGB32);
    imagem.fill(Qt::darkGray);
    ASSERT_TRUE(imagem.save(logo));
    // In both cases with a picture the issuer memo starts 3 below its box: 1 + 65 + 3 = 69 as
    // designed and 13 + 108 + 3 = 124 expanded. Without a picture the band falls to 80 whether or
    // not expansion is asked for, and just the memo's top differs.
    const struct {
        const char* caso;
        bool expande;
        bool comLogo;
        QRectF logo; // empty: no picture printed
        double banda, memoTopo;
    } casos[] = {{"designed", false, true, QRectF(89, 1, 88, 65), 148, 69},
                 {"expanded", true, true, QRectF(2, 13, 284, 108), 188, 124},
                 {"expanded without a logo", true, false, QRectF(), 80, 13},
                 {"no logo", false, false, QRectF(), 80, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TRvdNFeDANFeRL danfe;
        danfe.ExpandeLogoMarca = c.expande;
        danfe.Logo = c.comLogo ? logo : QString();
        nfe::TNFe n;
        danfetest::Autorizada(n);
        TfrlDANFeRLSimplificado form;
        form.Document = &n;
        form.Danfe = &danfe;
        ASSERT_TRUE(form.RLNFe.Prepare()) << form.RLNFe.ErrorText().toStdString();
        EXPECT_EQ(form.Band("rlb02_Emitente")->Height, c.banda);
        EXPECT_EQ(form.Element("rlmEmitente")->Top, c.memoTopo);
        const TQRPage& page = form.RLNFe.Pages().pages[0];
        const TQRPageItem* picture = nullptr;
        for (const TQRPageItem& item : page.items)
            if (item.kind == TQRPageItem::Image) picture = &item;
        ASSERT_EQ(picture != nullptr, !c.logo.isEmpty());
        // The issuer's name prints below the picture, never over it.
        EXPECT_TRUE(page.Text().contains(QStringLiteral("COMERCIO EXEMPLO LTDA")));
        if (!picture) continue;
        // The printed size is that of the box, not of the 60 x 40 image. The left and top of the
        // table are not compared here; the check against the issuer's name covers the vertical
        // order.
        EXPECT_NEAR(picture->rect.width(), c.logo.width(), 0.01);
        EXPECT_NEAR(picture->rect.height(), c.logo.height(), 0.01);
        EXPECT_TRUE(picture->stretch) << "stretched to its box";
        // The start value of -1 lies above any picture, so a name that is not found fails the
        // comparison below instead of passing unnoticed.
        double nome = -1;
        for (const TQRPageItem& item : page.items)
            if (item.lines.contains(QStringLiteral("COMERCIO EXEMPLO LTDA")) ||
                item.text.startsWith(QStringLiteral("COMERCIO")))
                nome = item.rect.top();
        EXPECT_GE(nome, picture->rect.bottom());
    }
}

TEST(DanfeSimplificadoLayout, ProtocolLineWithAndWithoutTheReceiptTime)
{
    for (const bool semHora : {false, true}) {
        SCOPED_TRACE(semHora);
        TRvdNFeDANFeRL danfe;
        nfe::TNFe n;
        danfetest::Autorizada(n);
        // A zero date would format as 30/12/1899. With no receipt time the caption must end after
        // the number and its blank, and that date must not show up anywhere on the page.
        if (semHora) n.procNFe.dhRecbto = 0;
        TfrlDANFeRLSimplificado form;
        form.Document = &n;
        form.Danfe = &danfe;
        ASSERT_TRUE(form.RLNFe.Prepare());
        EXPECT_EQ(form.Label("rllProtocolo")->Caption,
                  semHora ? QStringLiteral("135240000012345 ") : QStringLiteral("135240000012345 05/03/2024 10:25:30"));
        EXPECT_EQ(form.RLNFe.Pages().pages[0].Text().contains(QStringLiteral("30/12/1899")), false);
    }
    // The component's protocol text wins over the document's.
    TRvdNFeDANFeRL danfe;
    danfe.Protocolo = QStringLiteral("999 01/01/2024 00:00:00");
    nfe::TNFe n;
    danfetest::Autorizada(n);
    EXPECT_TRUE(Rolo(danfe, n).contains(QStringLiteral("999 01/01/2024 00:00:00")));
}
