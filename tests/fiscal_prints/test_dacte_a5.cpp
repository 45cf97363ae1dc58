// The A5 DACTE: its rules where it differs from the portrait and its pages as PDF text, barcode
// and picture.

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/cte_mdfe/CteMdfeEvento.h"
#include "fiscal/prints/DACTeRLRetratoA5.h"
#include "fiscal/prints/RvdCTeDACTeRL.h"
#include "tests/fiscal_prints/DacteDocs.h"
#include "tests/support/Golden.h"
#include "tests/support/PdfPages.h"

#include <QBuffer>
#include <QImage>

#include <map>

using namespace dfe;
using namespace CteMdfe;

namespace dacte_a5_test {

using namespace dacte_docs;

namespace {

std::string S(const QString& s) { return s.toStdString(); }

// Sets up the A5 print as the tests need it and offers two ways to look at the result: Pdf writes
// a file for the outside tools, Form keeps the prepared pages in memory. The constructor calls
// Output, so an instance can be made just inside a running test.
struct ImpressaoA5 {
    TRvdCTe cte;
    TRvdCTeDACTeRL dacte;
    ImpressaoA5()
    {
        dacte.SetRvdCTE(&cte);
        // The component joins folder and file name, and Output returns no separator at its end.
        // The files stay in the build's test output for viewing.
        dacte.SetPathPDF(Output() + "/");
        dacte.Sistema = "Mirav";
        dacte.Usuario = "MARIA";
        // Puts the delivery stub at the foot of the page, where the position checks and the page
        // break tests expect it.
        dacte.PosCanhoto = prRodape;
        dacte.TamanhoPapel = tpA5;
        // The fiscal data module's margins.
        dacte.MargemSuperior = dacte.MargemInferior = 0.8;
        dacte.MargemEsquerda = 0.6;
        dacte.MargemDireita = 0.51;
    }
    // The file is named after the CT-e's key, so printing the same CT-e twice into one folder
    // overwrites the first file.
    QString Pdf(TCTe& c)
    {
        dacte.ImprimirDACTEPDF(&c);
        return dacte.ArquivoPDF();
    }
    // The form gets the addresses of c and dacte, so keep both alive while using it.
    std::unique_ptr<TfrmDACTeRLRetratoA5> Form(TCTe& c)
    {
        auto f = std::make_unique<TfrmDACTeRLRetratoA5>();
        f->Receber(&c, &dacte);
        // An EXPECT, since ASSERT cannot be used in a function that returns a value; a failed
        // preparation is reported and the form still comes back.
        EXPECT_TRUE(f->RLCTe.Prepare()) << S(f->RLCTe.ErrorText());
        return f;
    }
    QString Page1(TCTe& c) { return Form(c)->RLCTe.Pages().pages.at(0).Text(); }
};

// Rodoviario brings one NF-e, so the list is cleared first. A row holds two documents: nine make
// five rows, the last one half empty.
TCTe NoveDocumentos()
{
    TCTe c = Rodoviario();
    c.infCTeNorm.infNFe.clear();
    for (int i = 1; i <= 9; ++i) c.infCTeNorm.infNFe << ChaveNFe(i);
    return c;
}

} // namespace

// Calls the A5 rule functions directly, without making a form, so a failure here points to the
// rule and not to the drawing.
TEST(DacteA5Rules, PagesWidthsSeriesTakerAndRoadData)
{
    EXPECT_EQ(S(dacte::A5Folha(1, 2)), "01/02");
    EXPECT_EQ(S(dacte::A5Folha(12, 3)), "12/03");
    // A text gives the narrow column, while blanks count as no text and let it spread to 290. The
    // nine document test meets the second case in a real form.
    EXPECT_EQ(dacte::A5CnpjWidth("1-123"), 128);
    EXPECT_EQ(dacte::A5CnpjWidth("  "), 290);
    EXPECT_EQ(S(dacte::A5Serie(1)), "001");

    TCTe c = Rodoviario();
    c.versao = "3.00";
    c.ide.toma = TToma::Remetente;
    EXPECT_EQ(S(dacte::A5Taker(c)), S(CteTakerToText(TToma::Remetente))); // whatever the layout version
    c.ide.toma4.xNome = "OUTRO TOMADOR";
    // A name in toma4 wins although ide.toma still says Remetente.
    EXPECT_EQ(S(dacte::A5Taker(c)), S(CteTakerToText(TToma::Outros)));

    // Decided: no forecast date leaves the box empty instead of 30/12/1899.
    EXPECT_EQ(S(dacte::A5Road(c).DataPrevista), "");
    EXPECT_EQ(S(dacte::A5Road(c).Lotacao), "NÃO");
    // The fixture leaves the date and the full load flag unset, so the checks above see the
    // defaults and those below the filled values.
    c.infCTeNorm.dPrev = QDate(2026, 12, 20);
    c.infCTeNorm.lota = true;
    EXPECT_EQ(S(dacte::A5Road(c).DataPrevista), "20/12/2026");
    EXPECT_EQ(S(dacte::A5Road(c).Lotacao), "SIM");

    // Mended: the situation's code stands once.
    EXPECT_EQ(S(dacte::A5Situacao(c)), S(IcmsCstToDescription(cst00)));
    EXPECT_TRUE(dacte::A5Situacao(c).startsWith("00"));
    EXPECT_FALSE(dacte::A5Situacao(c).startsWith("00-00"));

    c.infCTeNorm.seg = {{4, "SEGURADORA UM", "AP-1", "AV-1"}, {0, "SEGURADORA DOIS", "AP-2", "AV-2"}};
    const dacte::TA5Insurance s = dacte::A5Insurance(c);
    // With two policies the first one in the list is shown; the second is left out.
    EXPECT_EQ(S(s.Seguradora + "|" + s.Apolice + "|" + s.Averbacao), "SEGURADORA UM|AP-1|AV-1");
    EXPECT_EQ(S(s.Responsavel), S(CteInsuranceResponsibleToText(4)));
}

// Walks through emission type, status and environment, and checks the title of the protocol area
// together with the stamp. The two are separate rules: in contingency the emission type decides
// the title, while the stamp follows status and environment.
TEST(DacteA5Rules, ProtocolAreaAndStampByEmissionAndStatus)
{
    struct Caso {
        int tpEmis, cStat;
        TAmbiente amb;
        const char *titulo, *carimbo;
    } casos[] = {
        {dacte::teNormal, 100, TAmbiente::Producao, "PROTOCOLO DE AUTORIZAÇÃO DE USO", ""},
        {dacte::teNormal, 101, TAmbiente::Producao, "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO", "CT-e CANCELADO"},
        {dacte::teNormal, 110, TAmbiente::Producao, "PROTOCOLO DE DENEGAÇÃO DE USO", "CT-e DENEGADO"},
        {dacte::teNormal, 0, TAmbiente::Producao, "N° PROTOCOLO", "CT-E NÃO ENVIADO PARA SEFAZ"},
        {dacte::teNormal, 204, TAmbiente::Producao, "N° PROTOCOLO", "Rejeicao: duplicidade"},
        {dacte::teNormal, 100, TAmbiente::Homologacao, "PROTOCOLO DE AUTORIZAÇÃO DE USO",
         "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"},
        {dacte::teDPEC, 100, TAmbiente::Producao, "NÚMERO DE REGISTRO DPEC", ""},
        {dacte::teFSDA, 0, TAmbiente::Producao, "DADOS DO CT-E", "CT-E NÃO ENVIADO PARA SEFAZ"},
        {dacte::teSVCRS, 100, TAmbiente::Producao, "N° PROTOCOLO", ""},
    };
    for (const Caso& k : casos) {
        TCTe c = Rodoviario();
        c.ide.tpEmis = k.tpEmis;
        c.ide.tpAmb = k.amb;
        c.protCTe.cStat = k.cStat;
        // For a rejection the stamp is the reason from the protocol itself. The fixture's own
        // reason speaks of an authorisation, so it is replaced here.
        if (k.cStat == 204) c.protCTe.xMotivo = "Rejeicao: duplicidade";
        const dacte::TProtocolArea a = dacte::A5ProtocolArea(c);
        EXPECT_EQ(S(a.Title), k.titulo) << k.tpEmis << "/" << k.cStat;
        EXPECT_EQ(S(dacte::A5Observations(c).Stamp), k.carimbo) << k.tpEmis << "/" << k.cStat;
        // The fixture carries a protocol number, so an empty text proves it was held back for
        // these two types.
        if (k.tpEmis == dacte::teDPEC || k.tpEmis == dacte::teSVCRS) { EXPECT_EQ(S(a.Protocol), ""); }
        // On security paper the area shows the contingency key, grouped like an access key, in
        // place of a protocol.
        if (k.tpEmis == dacte::teFSDA) { EXPECT_EQ(S(a.Protocol), S(FormatAccessKey(ContingencyKey(c)))); }
    }
}

TEST(DacteA5Rules, ObservationsBreakLinesAndCarryTheContingencyLines)
{
    TCTe c = Rodoviario();
    // Both the escaped br, in either letter case, and the semicolon break the line, so this text
    // gives three lines.
    c.compl_.xObs = "LINHA UM&lt;br&gt;LINHA DOIS;LINHA TRES";
    c.compl_.ObsCont = {{"PEDIDO", "123"}};
    c.compl_.ObsFisco = {{"FISCO", "A&lt;BR&gt;B"}};
    // Must appear neither among the observations nor among the lines for the tax office; both
    // lists are compared whole below.
    c.infAdFisco = "NAO IMPRIME";
    EXPECT_EQ(S(dacte::A5Observations(c).Lines.join("|")), "LINHA UM|LINHA DOIS|LINHA TRES|PEDIDO: 123");
    EXPECT_EQ(S(dacte::A5FiscoLines(c).join("|")), "FISCO: A|B");
    c.ide.tpEmis = dacte::teDPEC;
    EXPECT_TRUE(dacte::A5Observations(c).Lines.contains(
        QString::fromUtf8("DACTE em Contingência - DPEC regularmente recebida pela Receita Federal do Brasil")));
    // Same document, other emission type: the added line changes with it. Status 0 stands for a
    // CT-e that was not yet authorised.
    c.ide.tpEmis = dacte::teContingencia;
    c.protCTe.cStat = 0;
    EXPECT_TRUE(dacte::A5Observations(c).Lines.contains(
        QString::fromUtf8("DACTE em Contingência - Impresso em decorrência de problemas técnicos.")));
}

// Checks the table's overflow from both sides: the PDF text shows what landed on which sheet, and
// the prepared form shows the rows behind it.
TEST(DacteA5Pdf, NineDocumentsRunOntoASecondPage)
{
    ImpressaoA5 p;
    TCTe c = NoveDocumentos();
    const QString pdf = p.Pdf(c);
    ASSERT_TRUE(QFileInfo::exists(pdf)) << S(pdf);
    ASSERT_EQ(Pages(pdf), 2); // five rows: four on page 1, the fifth on page 2
    const QString p1 = PageText(pdf, 1), p2 = PageText(pdf, 2);
    // Four full rows of two documents. The trailing blank in the search text belongs to the
    // printed type and number.
    EXPECT_EQ(p1.count("NF-E "), 8);
    EXPECT_TRUE(p1.contains("NF-E 000000001 " + FormatAccessKey(ChaveNFe(1)))) << S(p1);
    EXPECT_TRUE(p1.contains("01/02"));
    EXPECT_EQ(p2.count("NF-E "), 1);
    for (const char* s : {"DACTE", "02/02", "TP DOC.", "CNPJ/CPF EMITENTE", "NF-E 000000009"})
        EXPECT_TRUE(p2.contains(QString::fromUtf8(s))) << s;
    // Kept as written: the bottom stub and the footer come after the last row, on page 1 only.
    for (const QString& t : {p1, p2})
        for (const char* s : {"DECLARO QUE RECEBI", "Mirav - MARIA", "DATA E HORA DA IMPRESSÃO"})
            EXPECT_FALSE(t.contains(QString::fromUtf8(s))) << s;
    // The second sheet repeats the header and the column titles, but not the parties.
    EXPECT_FALSE(p2.contains("REMETENTE"));
    EXPECT_TRUE(
        golden::Matches(QStringLiteral(MIRAV_PRINTS_GOLDEN_DIR "/dacte-a5-nove-documentos-p2.txt"), p2.toUtf8()));

    // The ninth document stands alone in the left half; its CNPJ/CPF column runs over 290.
    auto f = p.Form(c);
    EXPECT_EQ(S(f->RLCTe.ReportTitle), "CT-e: 000.004.321");
    EXPECT_NEAR(f->RLCTe.PaperSizeMM().width(), 210, 0.01);
    EXPECT_NEAR(f->RLCTe.PaperSizeMM().height(), 148, 0.01);
    // Nine documents in pairs: four full rows and one with its left half. Columns 0 to 2 belong to
    // the left document and 3 onwards to the right, so column 3 of the last row is empty.
    ASSERT_EQ(f->DocumentPairs().Rows().size(), 5u);
    EXPECT_EQ(S(f->DocumentPairs().Rows()[4][0].toString()), "NF-E 000000009");
    EXPECT_EQ(S(f->DocumentPairs().Rows()[4][3].toString()), "");
    // Read after Prepare, so it is the width left by the last row; 290 is what A5CnpjWidth gives
    // for a blank text.
    EXPECT_EQ(f->Element("rldbtCnpjEmitente1")->Width, 290);

    const QString png = QFileInfo(pdf).path() + "/pagina1.png";
    // pdftoppm adds .png to the name it gets, so the extension is cut off here and zbarimg reads
    // the full name.
    testsupport::PdfToPng({"-r", "300", "-singlefile", "-f", "1", "-l", "1"}, pdf, png.left(png.size() - 4));
    const QStringList codigos = Executa("zbarimg", {"-q", "--raw", png}).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(codigos.contains("35261211222333000181570010000043211123456785")) << S(codigos.join(" | "));
}

// The blocks share one component but start from a new CT-e, so a setting on the component carries
// over to the next block unless it is put back.
TEST(DacteA5Pdf, StampsProtocolInsuranceModalAndParties)
{
    ImpressaoA5 p;
    {
        TCTe c = Rodoviario();
        c.ide.tpEmis = dacte::teDPEC;
        p.dacte.EPECEnviado = false;
        const QString t = p.Page1(c);
        EXPECT_TRUE(t.contains(QString::fromUtf8("NÚMERO DE REGISTRO DPEC")));
        // The fixture's protocol number must not show under the DPEC title.
        EXPECT_FALSE(t.contains("135260000098765"));
        EXPECT_TRUE(t.contains(QString::fromUtf8("DPEC regularmente recebida pela Receita Federal do Brasil")));
    }
    struct Caso {
        int cStat;
        bool cancelada;
        const char* carimbo; // empty: none of the stamps
    } casos[] = {{101, false, "CT-e CANCELADO"}, {100, true, ""}, {0, false, "CT-E NÃO ENVIADO PARA SEFAZ"}};
    // The stamp follows the status of the CT-e: 101 prints the cancellation, whereas the
    // component's Cancelada flag with status 100 prints none of the stamps.
    for (const Caso& k : casos) {
        TCTe c = Rodoviario();
        c.protCTe.cStat = k.cStat;
        p.dacte.Cancelada = k.cancelada;
        const QString t = p.Page1(c);
        if (*k.carimbo) EXPECT_TRUE(t.contains(QString::fromUtf8(k.carimbo))) << k.cStat;
        else
            for (const char* s : {"CANCELADO", "NÃO ENVIADO", "DENEGADO"})
                EXPECT_FALSE(t.contains(QString::fromUtf8(s))) << k.cStat << s;
    }
    // The loop leaves the flag at its last value; it is set back explicitly so that the blocks
    // below do not depend on the order of the cases.
    p.dacte.Cancelada = false;
    {
        TCTe c = Rodoviario();
        c.infCTeNorm.seg = {{4, "SEGURADORA UM", "AP-1", "AV-1"}, {0, "SEGURADORA DOIS", "AP-2", "AV-2"}};
        const QString t = p.Page1(c);
        EXPECT_TRUE(t.contains("SEGURADORA UM"));
        EXPECT_TRUE(t.contains("AV-1"));
        EXPECT_FALSE(t.contains("SEGURADORA DOIS"));
    }
    {
        TCTe c = Rodoviario();
        c.ide.modal = TModal::Aquaviario;
        auto f = p.Form(c);
        EXPECT_FALSE(f->RLCTe.Pages().pages.at(0).Text().contains(QString::fromUtf8("MODAL AQUAVIÁRIO")));
        // The band stays in the form but takes no room for a water CT-e, so looking for its title
        // alone would not show that the space is free.
        EXPECT_EQ(f->Band("rlb_13_ModAquaviario")->Height, 0);
        EXPECT_TRUE(f->RLCTe.Pages().pages.at(0).Text().contains("RNTRC DA EMPRESA")); // road data whatever the modal
    }
    {
        TCTe c = Rodoviario();
        // One of the two names is enough to print the pair: RECEBEDOR appears as a title although
        // the receiver has no name. Clearing the name removes both titles.
        c.exped.xNome = "EXPEDIDOR LTDA";
        QString t = p.Page1(c);
        EXPECT_TRUE(t.contains("EXPEDIDOR LTDA"));
        EXPECT_TRUE(t.contains("RECEBEDOR"));
        c.exped.xNome.clear();
        t = p.Page1(c);
        EXPECT_FALSE(t.contains("EXPEDIDOR"));
        EXPECT_FALSE(t.contains("RECEBEDOR"));
    }
    {
        // A complement CT-e: the cargo band and the rows keep their room but draw nothing.
        TCTe c = Rodoviario();
        c.ide.tpCTe = TTpCTe::Complemento;
        // The key of the complemented CT-e, searched for below in its grouped form, is not printed
        // on this layout.
        c.infCteComp = "35261211222333000181570010000011111123456789";
        const QString t = p.Page1(c);
        for (const char* s :
             {"PRODUTO PREDOMINANTE", "MOVEIS", "NF-E 000001234", "3526 1211 2223 3300 0181 5700 1000 0011"})
            EXPECT_FALSE(t.contains(QString::fromUtf8(s))) << s;
        EXPECT_TRUE(t.contains("TP DOC."));
    }
}

// The first block overflows because of the air bands, the second because of the shipper and
// receiver. In both, the folha on sheet 1 already has to know the total of two.
TEST(DacteA5Pdf, WhatRunsPastTheFirstSheetGoesOnAndFolhaCountsEverySheet)
{
    ImpressaoA5 p;
    {
        // An air CT-e: the air receipt and the header fill sheet 1; the rows and the air band,
        // with every air value, go on to sheet 2 below the repeated header.
        TCTe c = Rodoviario();
        c.ide.modal = TModal::Aereo;
        c.ide.retira = true;
        c.ide.xDetRetira = "RETIRAR NO BALCAO";
        c.compl_.xCaracSer = "CARGA URGENTE";
        TCteAereo& a = c.infCTeNorm.aereo;
        a.nOCA = "12345678901";
        // Nine digits here, ten on paper: the print pads the number, so the check below looks for
        // 0000012345.
        a.nMinu = "000012345";
        a.tarifa = {"G", "001", 1234.5};
        a.xLAgEmi = "LOJA CENTRO";
        a.IdT = "CC-77";
        // Both blocks print a CT-e with the same key and so the same file name; separate folders
        // keep the two PDFs.
        p.dacte.SetPathPDF(Output() + "/aereo/");
        const QString pdf = p.Pdf(c);
        ASSERT_EQ(Pages(pdf), 2);
        const QString p1 = PageText(pdf, 1), p2 = PageText(pdf, 2);
        for (const char* s : {"01/02", "EXPEDIDOR / REMETENTE", "REMETENTE SA", "RNTRC DA EMPRESA"})
            EXPECT_TRUE(p1.contains(QString::fromUtf8(s))) << s;
        EXPECT_FALSE(p1.contains("NF-E 000001234"));
        for (const char* s :
             {"02/02", "NF-E 000001234", "INFORMAÇÕES ESPECÍFICAS DO MODAL AÉREO", "CARGA URGENTE", "12345678901",
              "1.234,50", "0000012345", "LOJA CENTRO", "CC-77", "RETIRAR NO BALCAO", "Mirav - MARIA"})
            EXPECT_TRUE(p2.contains(QString::fromUtf8(s))) << s << "\n" << S(p2);
        // The parties stay on sheet 1, so what is repeated above the air band is the header alone.
        EXPECT_FALSE(p2.contains("REMETENTE SA"));
    }
    {
        // Shipper and receiver: one row still fits sheet 1, the bottom stub and footer go on.
        TCTe c = Rodoviario();
        c.exped.xNome = "EXPEDIDOR LTDA";
        c.receb.xNome = "RECEBEDOR LTDA";
        p.dacte.SetPathPDF(Output() + "/redespacho/");
        const QString pdf = p.Pdf(c);
        ASSERT_EQ(Pages(pdf), 2);
        const QString p1 = PageText(pdf, 1), p2 = PageText(pdf, 2);
        EXPECT_TRUE(p1.contains("01/02") && p1.contains("RECEBEDOR LTDA") && p1.contains("NF-E 000001234"));
        EXPECT_TRUE(p2.contains("02/02") && p2.contains("DECLARO QUE RECEBI") && p2.contains("Mirav - MARIA")) << S(p2);
    }
}

// Goes through the places where the A5 print deliberately behaves in its own way: the logo, the
// tax situation, the values and the empty forecast date. It reads the prepared form first and then
// makes sure that the same CT-e also gives a file.
TEST(DacteA5Pdf, MendsAndDecisions)
{
    ImpressaoA5 p;
    TCTe c = Rodoviario();
    c.versao = "3.00";
    // Mended: a logo given as picture data prints instead of failing the print.
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    // The picture is written through the buffer into this array, which therefore holds a complete
    // PNG file and not raw pixels.
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    // Latin-1 turns one byte into one character of the same value, so the picture data passes
    // through the string property unchanged. Decoding it as UTF-8 would damage the bytes above
    // 127.
    p.dacte.Logo = QString::fromLatin1(png);
    auto f = p.Form(c);
    EXPECT_TRUE(f->Element("rliLogo")->Enabled);
    const QString t = f->RLCTe.Pages().pages.at(0).Text();
    EXPECT_TRUE(t.contains(QString::fromUtf8("00 - TRIBUTAÇÃO NORMAL DO ICMS")));
    EXPECT_FALSE(t.contains("00-00")) << S(t); // the situation's code once
    EXPECT_TRUE(t.contains("25.000,00"));      // decided: the cargo value as the portrait prints it
    EXPECT_TRUE(t.contains("180,00"));         // and the ICMS values
    EXPECT_FALSE(t.contains("1899"));          // decided: no forecast date, an empty box
    EXPECT_EQ(S(f->Label("rllDtPrevEntrega")->Caption), "");
    const QString pdf = p.Pdf(c);
    EXPECT_TRUE(QFileInfo::exists(pdf));
}

// The reference case: an unchanged fixture on one sheet, checked as text against the stored file,
// then by position, and at last through the barcode. A wanted change of the layout means updating
// the stored text and the heights below.
TEST(DacteA5Pdf, RoadCteOnePageGoldenAndBarcode)
{
    ImpressaoA5 p;
    TCTe c = Rodoviario();
    const QString pdf = p.Pdf(c);
    ASSERT_TRUE(QFileInfo::exists(pdf)) << S(pdf);
    // One sheet is all this fixture needs; the position checks look at page 1 alone.
    EXPECT_EQ(Pages(pdf), 1);
    const QString t = PageText(pdf, 1);
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_PRINTS_GOLDEN_DIR "/dacte-a5-rodoviario.txt"), t.toUtf8()));
    // The bands take their design heights on the sheet: header 148, parties 81, cargo 65,
    // service value 47, observations 56, then the titles, one row of 16 and the bottom stub.
    auto f = p.Form(c);
    std::map<QString, double> tops;
    // Keeps the position of the first drawn item for a text, since some texts occur more than once
    // on the page.
    for (const TQRPageItem& item : f->RLCTe.Pages().pages.at(0).items)
        if (!item.text.isEmpty() && !tops.count(item.text)) tops[item.text] = item.rect.top();
    // Item positions count from the edge of the paper, so the top margin, converted from
    // millimetres, is taken off before comparing with band heights. A text that was not drawn
    // reads as 0 from the map and fails the check.
    const double topo = f->RLCTe.MMToUnits(f->RLCTe.TopMargin);
    EXPECT_NEAR(tops[QString::fromUtf8("CFOP - NATUREZA DA OPERAÇÃO")] - topo, 148 + 1, 0.01);
    EXPECT_NEAR(tops["PRODUTO PREDOMINANTE"] - topo, 148 + 81, 0.01);
    EXPECT_NEAR(tops["RNTRC DA EMPRESA"] - topo, 148 + 81 + 65 + 47 + 1, 0.01);
    // The bands above end at 397 (148 + 81 + 65 + 47 + 56), and the title sits 2 below that, at
    // 399.
    EXPECT_NEAR(tops["TP DOC."] - topo, 148 + 81 + 65 + 47 + 56 + 2, 0.01);
    // From 397 on come 11 for the titles and 16 for the single row; the text lies 14 into the
    // stub, at 438. A second document row would shift it.
    EXPECT_NEAR(tops["CT-E"] - topo, 148 + 81 + 65 + 47 + 56 + 11 + 16 + 14, 0.01);
    const QString png = QFileInfo(pdf).path() + "/dacte-a5-pagina1.png";
    testsupport::PdfToPng({"-r", "300", "-singlefile", "-f", "1", "-l", "1"}, pdf, png.left(png.size() - 4));
    const QStringList codigos = Executa("zbarimg", {"-q", "--raw", png}).split(u'\n', Qt::SkipEmptyParts);
    // The barcode holds the key without the CTe prefix of the Id.
    EXPECT_TRUE(codigos.contains("35261211222333000181570010000043211123456785")) << S(codigos.join(" | "));
}

} // namespace dacte_a5_test
