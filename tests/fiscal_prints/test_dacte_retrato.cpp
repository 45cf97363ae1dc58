// The portrait DACTE: its rules (documents, titles, stubs, stamp, cargo, components, ICMS,
// protocol area) and its pages as PDF text and barcodes.

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/cte_mdfe/CteMdfeEvento.h"
#include "fiscal/prints/DACTeRLRetrato.h"
#include "fiscal/prints/RvdCTeDACTeRL.h"
#include "platform/rvd/RvdUtil.h"
#include "tests/fiscal_prints/DacteDocs.h"
#include "tests/support/Golden.h"
#include "tests/support/PdfPages.h"

#include <QDir>
#include <QProcess>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace dfe;
using namespace CteMdfe;

namespace dacte_retrato_test {

using namespace dacte_docs;

namespace {

std::string S(const QString& s) { return s.toStdString(); }

// Ties a CT-e component to a DACTE component with fixed settings. cte is declared first and
// therefore destroyed last, so the pointer given to dacte stays valid for as long as dacte exists.
// Tests change dacte's settings before each print.
struct Impressao {
    TRvdCTe cte;
    TRvdCTeDACTeRL dacte;
    Impressao()
    {
        dacte.SetRvdCTE(&cte);
        // The slash is added here because the setting is a folder path to which the component's
        // file name is joined.
        dacte.SetPathPDF(Output() + "/");
        dacte.Sistema = "Mirav";
        dacte.Usuario = "MARIA";
        dacte.PosCanhoto = prRodape;
    }
    // The component chooses the file name, so the path is read back after printing. One test
    // expects the access key followed by -cte.pdf.
    QString Pdf(TCTe& c)
    {
        dacte.ImprimirDACTEPDF(&c);
        return dacte.ArquivoPDF();
    }
    // The prepared form, for the bands a page holds.
    std::unique_ptr<TfrmDACTeRLRetrato> Form(TCTe& c)
    {
        // The form is given the addresses of c and dacte, so both must outlive it.
        auto f = std::make_unique<TfrmDACTeRLRetrato>();
        f->Receber(&c, &dacte);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns one.
        EXPECT_TRUE(f->RLCTe.Prepare()) << S(f->RLCTe.ErrorText());
        return f;
    }
};

} // namespace

TEST(DacteRules, NumberTitleAndMoney)
{
    EXPECT_EQ(S(dacte::ReportTitle(4321)), "CT-e: 000.004.321");
    EXPECT_EQ(S(dacte::Money(1234567.5)), "1.234.567,50");
    EXPECT_EQ(S(dacte::Quantity4(1250)), "1.250,0000");
    EXPECT_EQ(S(dacte::SystemLine("Mirav", "MARIA")), "Mirav - MARIA");
    // With both names empty the separator disappears too, so no lone dash is printed.
    EXPECT_EQ(S(dacte::SystemLine("", "")), "");
}

TEST(DacteRules, DocumentTitlesLaterRuleWins)
{
    struct Caso {
        bool nf, nfe, outros;
        const char* cnpj;
        const char* serie;
    } casos[] = {
        {false, false, false, "CNPJ/CPF EMITENTE", "SÉRIE/NRO. DOCUMENTO"},
        {true, false, false, "CNPJ/CPF EMITENTE", "SÉRIE/NRO. DOCUMENTO"},
        {true, true, false, "CHAVE DO DF-e", ""},
        {false, false, true, "CNPJ/CPF EMITENTE", ""},
        {false, true, true, "CNPJ/CPF EMITENTE", ""},
    };
    // Notes alone keep the default titles, an NF-e switches to the key title, and other documents,
    // applied last, bring back the CNPJ title but blank the series. With NF-e and others together
    // the result is therefore CNPJ/CPF EMITENTE and an empty series.
    for (const Caso& k : casos) {
        TCTe c;
        if (k.nf) c.infCTeNorm.infNF = {{"1", "123"}};
        if (k.nfe) c.infCTeNorm.infNFe = {kChaveNFe};
        if (k.outros) c.infCTeNorm.infOutros = {{TCteTpDocOutros::Declaracao, "", "9"}};
        const dacte::TDocTitles t = dacte::DocumentTitles(c);
        EXPECT_EQ(S(t.Cnpj), k.cnpj) << k.nf << k.nfe << k.outros;
        EXPECT_EQ(S(t.Serie), k.serie) << k.nf << k.nfe << k.outros;
    }
}

TEST(DacteRules, DocumentRowsPairEntriesAcrossLists)
{
    // Entries follow list order and fill two per row: cells 0 to 2 are the left half, 3 to 5 the
    // right. Here 1 NF, 1 NF-e, 2 others, 15 paper and 1 electronic previous documents make 20
    // entries, thus ten rows.
    TCTe c;
    c.rem.CNPJCPF = "99888777000166";
    c.infCTeNorm.infNF = {{"1", "123"}};
    c.infCTeNorm.infNFe = {kChaveNFe};
    // The spaces around the key check that it is trimmed before the number 77 is taken from it.
    c.infCTeNorm.infOutros = {{TCteTpDocOutros::NFCe, " " + ChaveNFe(77) + " ", ""},
                              {TCteTpDocOutros::Outros, "RECIBO DE ENTREGA DE MERCADORIA", "55"}};
    TCteEmiDocAnt emi;
    emi.CNPJCPF = "52998224725";
    TCteIdDocAnt id;
    // One paper document for each type code from 0 to 14, so the loop below can check the whole
    // table of type names.
    for (int t = 0; t <= 14; ++t) id.idDocAntPap.push_back({t, "2", QString::number(t)});
    id.idDocAntEle = {"35261211222333000181570010000000991123456785"};
    emi.idDocAnt = {id};
    c.infCTeNorm.docAnt = {emi};
    const auto rows = dacte::DocumentRows(c);
    ASSERT_EQ(rows.size(), 10u); // 20 entries
    EXPECT_EQ(S(rows[0][0].toString()), "NF");
    EXPECT_EQ(S(rows[0][1].toString()), "99.888.777/0001-66");
    EXPECT_EQ(S(rows[0][2].toString()), "1-123");
    EXPECT_EQ(S(rows[0][3].toString()), "NF-E 000001234");
    EXPECT_EQ(S(rows[0][4].toString()), S(FormatAccessKey(kChaveNFe)));
    // The NFC-e word follows the half it lands in.
    EXPECT_EQ(S(rows[1][0].toString()), "NFC-e 000000077");
    EXPECT_EQ(S(rows[1][3].toString()), "Outros");
    // The description is cut before MERCADORIA to leave room for the document number.
    EXPECT_EQ(S(rows[1][5].toString()), "RECIBO DE ENTREGA DE Doc.: 55");
    const char* tipos[] = {"CTRC", "CTAC", "ACT",  "NF M7", "NF M27", "CAN", "CTMC",  "ATRE",
                           "DTA",  "CAI",  "CCPI", "CA",    "TIF",    "",    "Outros"};
    for (int t = 0; t <= 14; ++t) {
        // Four entries come before the paper documents. For t = 3, n is 7: row 3, odd, so the
        // right half, with the type in cell 3 and the CNPJ or CPF in cell 4.
        const int n = 4 + t;
        EXPECT_EQ(S(rows[n / 2][n % 2 ? 3 : 0].toString()), tipos[t]) << t;
        EXPECT_EQ(S(rows[n / 2][n % 2 ? 4 : 1].toString()), "529.982.247-25");
    }
    EXPECT_EQ(S(rows[9][3].toString()), "CT-E");
    // The line is made of fixed columns: the type padded to 33 characters, the second field to 54,
    // then the rest.
    EXPECT_EQ(S(dacte::DocumentLine("NF", "1", "X")),
              S(QString("NF").leftJustified(33) + QString("1").leftJustified(54) + "X"));
}

TEST(DacteRules, PagesOfTheDocuments)
{
    TCTe c;
    struct {
        int rows, pages;
    } casos[] = {{0, 1}, {10, 1}, {11, 2}, {81, 2}, {82, 3}, {85, 3}};
    // Page 1 takes ten rows and each later page 71, so two pages end at row 81 and row 82 opens a
    // third. Zero rows still give one page.
    for (auto k : casos) EXPECT_EQ(dacte::PageCount(c, k.rows), k.pages) << k.rows;
    c.ide.mod = 67;
    // Model 67 stays on one page whatever the row count.
    EXPECT_EQ(dacte::PageCount(c, 85), 1);
    int first = 0, count = 0;
    // first is counted from zero: pages 1 and 2 use rows 0 to 80, so page 3 starts at 81 and holds
    // the remaining four of 85.
    dacte::PageRows(3, 85, first, count);
    EXPECT_EQ(first, 81);
    EXPECT_EQ(count, 4);
}

TEST(DacteRules, StubsByPositionModalAndType)
{
    struct Caso {
        TModal modal;
        TTpCTe tipo;
        TPosRecibo pos;
        // Top reserves the room and topDrawn fills it; they differ for an annulment, which keeps
        // the top space blank.
        bool top, topDrawn, air, bottom;
    } casos[] = {
        {TModal::Rodoviario, TTpCTe::Normal, prCabecalho, true, true, false, false},
        {TModal::Rodoviario, TTpCTe::Normal, prRodape, false, false, false, true},
        {TModal::Rodoviario, TTpCTe::Normal, prEsquerda, false, false, false, false},
        {TModal::Aereo, TTpCTe::Normal, prRodape, false, false, true, false},
        {TModal::Aereo, TTpCTe::Normal, prCabecalho, false, false, true, false},
        {TModal::Rodoviario, TTpCTe::Anulacao, prCabecalho, true, false, false, false},
        {TModal::Rodoviario, TTpCTe::Anulacao, prRodape, false, false, false, false},
    };
    // The air modal gets its own stub at either tested position and neither of the others. The
    // left position yields none of these four, and an annulment with the stub at the bottom has
    // none either.
    for (const Caso& k : casos) {
        TCTe c;
        c.ide.modal = k.modal;
        c.ide.tpCTe = k.tipo;
        const dacte::TStubs s = dacte::StubsFor(c, k.pos);
        EXPECT_EQ(s.Top, k.top);
        EXPECT_EQ(s.TopDrawn, k.topDrawn);
        EXPECT_EQ(s.Air, k.air);
        EXPECT_EQ(s.Bottom, k.bottom);
    }
}

TEST(DacteRules, StampByEnvironmentAndStatus)
{
    struct Caso {
        TAmbiente amb;
        // A status of 0 means no answer yet and wins over the cancelled flag. Statuses 101 and 110
        // have fixed texts, 100 has none unless cancelled, and 204 shows the answer's reason.
        int cStat;
        bool cancelada;
        const char* stamp;
    } casos[] = {
        {TAmbiente::Producao, 100, false, ""},
        {TAmbiente::Producao, 204, false, "Duplicidade de CT-e"},
        {TAmbiente::Producao, 100, true, "CT-e CANCELADO"},
        {TAmbiente::Producao, 101, false, "CT-e CANCELADO"},
        {TAmbiente::Producao, 110, false, "CT-e DENEGADO"},
        {TAmbiente::Producao, 0, true, "CT-E NÃO ENVIADO PARA SEFAZ"},
        {TAmbiente::Homologacao, 100, false, "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"},
    };
    for (const Caso& k : casos) {
        TCTe c;
        c.ide.tpAmb = k.amb;
        c.protCTe.cStat = k.cStat;
        // Set for every case, so the empty stamp for status 100 proves that the reason is held
        // back and not merely missing.
        c.protCTe.xMotivo = "Duplicidade de CT-e";
        EXPECT_EQ(S(dacte::Observations(c, k.cancelada, false).Stamp), k.stamp) << k.cStat;
    }
}

TEST(DacteRules, ObservationLinesBreaksContingencyAndPadding)
{
    TCTe c;
    c.ide.tpAmb = TAmbiente::Homologacao;
    // The break arrives as an escaped br tag and must still split the text into two lines.
    c.compl_.xObs = "PRIMEIRA&lt;br&gt;SEGUNDA";
    dacte::TObservations o = dacte::Observations(c, false, false);
    // An ASSERT, since the next line indexes the list. The text gives only two of the six lines
    // expected in homologation.
    ASSERT_EQ(o.Lines.size(), 6);
    EXPECT_EQ(S(o.Lines[1]), "SEGUNDA");
    // The figures fit a margin of 24 added to the first argument, with the flag raising small
    // heights to 44: 20 becomes 44 + 24 = 68, 60 becomes 84, and without the flag 20 stays 20 + 24
    // = 44.
    EXPECT_EQ(dacte::ObservationsBandHeight(20, true), 68);
    EXPECT_EQ(dacte::ObservationsBandHeight(60, true), 84);
    EXPECT_EQ(dacte::ObservationsBandHeight(20, false), 44);

    c.ide.tpAmb = TAmbiente::Producao;
    c.ide.tpEmis = dacte::teDPEC;
    c.compl_.xObs = "A;B";
    o = dacte::Observations(c, false, true);
    // Joining the lines checks order and count together: a semicolon splits the text, the
    // contingency lines come after it, and no blank lines follow in production.
    EXPECT_EQ(S(o.Lines.join("|")), "A|B|DACTE em Contingência - Impresso em decorrência de problemas técnicos.|EPEC "
                                    "regularmente recebida pela Receita Federal do Brasil");
}

TEST(DacteRules, QuantitiesComponentsAndIcms)
{
    TCTe c = Rodoviario();
    const dacte::TQuantities q = dacte::Quantities(c);
    EXPECT_EQ(S(q.PesoBruto.join("|")), "1.200,0000");
    EXPECT_EQ(S(q.PesoBase.join("|")), "1.100,0000");
    EXPECT_EQ(S(q.PesoAferido.join("|")), "1.250,0000"); // tons in kilograms
    EXPECT_EQ(S(q.Cubagem.join("|")), "3,5000");
    ASSERT_EQ(q.Volumes.size(), 2);
    EXPECT_EQ(S(q.Volumes[0]), "CAIXAS");
    EXPECT_TRUE(q.Volumes[1].startsWith("12,0000 "));

    c.Comp.clear();
    // Components run across three columns of four rows, so C1, C2, C3 form the first row. The
    // thirteenth would need a fifth row and is left out.
    for (int i = 1; i <= 13; ++i) c.Comp.push_back({"C" + QString::number(i), double(i)});
    const dacte::TComponents comp = dacte::Components(c);
    EXPECT_EQ(S(comp.Names[0].join("|")), "C1|C4|C7|C10");
    EXPECT_EQ(S(comp.Names[2].join("|")), "C3|C6|C9|C12");
    EXPECT_EQ(S(comp.Values[1].join("|")), "2,00|5,00|8,00|11,00");

    struct Caso {
        const char* cst;
        bool red, base, st;
    } casos[] = {{"00", false, true, false}, {"20", true, true, false}, {"40", false, false, false},
                 {"60", false, true, true},  {"90", true, true, false}, {"OutraUF", true, true, false},
                 {"", false, false, false}};
    for (const Caso& k : casos) {
        // Every amount is non-zero, so an empty result comes from the CST rule and not from a zero
        // value.
        c.ICMS = {k.cst, 10, 1000, 12, 120, 50};
        const dacte::TIcmsValues v = dacte::IcmsValues(c);
        // The situation text is required for the empty CST as well.
        EXPECT_FALSE(v.Situacao.isEmpty()) << k.cst;
        EXPECT_EQ(!v.RedBC.isEmpty(), k.red) << k.cst;
        EXPECT_EQ(!v.BaseCalculo.isEmpty(), k.base) << k.cst;
        EXPECT_EQ(!v.ST.isEmpty(), k.st) << k.cst;
    }
}

TEST(DacteRules, ProtocolAreaByEmissionTypeAndIssuerStreet)
{
    TCTe c = Rodoviario();
    dacte::TProtocolArea a = dacte::ProtocolArea(c);
    EXPECT_EQ(a.Form, dacte::pfProtocol);
    EXPECT_EQ(S(a.Title), "PROTOCOLO DE AUTORIZAÇÃO DE USO");
    EXPECT_EQ(S(a.Protocol), "135260000098765   17/12/2026 10:31:02");

    c.ide.tpEmis = dacte::teFSDA;
    // Without a protocol the contingency type shows its own key as title and barcode data. The
    // off-line type, also without one, keeps the designed area.
    c.protCTe = TProtocolo();
    a = dacte::ProtocolArea(c);
    EXPECT_EQ(a.Form, dacte::pfContingency);
    EXPECT_EQ(S(a.Title), "DADOS DO CT-E");
    EXPECT_EQ(S(a.Barcode), S(ContingencyKey(c)));
    c.ide.tpEmis = dacte::teOffLine;
    EXPECT_EQ(dacte::ProtocolArea(c).Form, dacte::pfDesign);

    EXPECT_EQ(S(dacte::IssuerLines(c.emit_, "", "").first()), "RUA DAS FLORES");
    // The fixture's address prints as the bare street; only a real number adds the comma and the
    // number.
    c.emit_.ender.nro = "120";
    EXPECT_EQ(S(dacte::IssuerLines(c.emit_, "", "").first()), "RUA DAS FLORES, 120");
}

TEST(DactePortraitPdf, RoadCteAuthorisedOnePageWithKeyAndQrCode)
{
    Impressao p;
    TCTe c = Rodoviario();
    const QString pdf = p.Pdf(c);
    ASSERT_TRUE(QFileInfo::exists(pdf)) << S(pdf);
    EXPECT_TRUE(pdf.endsWith("35261211222333000181570010000043211123456785-cte.pdf"));
    EXPECT_EQ(Pages(pdf), 1);
    const QString t = PageText(pdf, 1);
    for (const char* s :
         {"PROTOCOLO DE AUTORIZAÇÃO DE USO", "135260000098765", "17/12/2026 10:31:02", "PESO BRUTO (Kg)",
          "PESO BASE CÁLC. (Kg)", "PESO AFERIDO (Kg)", "CUBAGEM (M3)", "QTDE. VOLUMES (Unid)", "1.200,0000",
          "000.004.321", "01/01", "RUA DAS FLORES", "Mirav - MARIA", "DOCUMENTOS ORIGINÁRIOS", "NF-E 000001234",
          "CHAVE DO DF-e", "www.cte.fazenda.gov.br/portal"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    for (const char* s : {"CIOT", "LOTAÇÃO", "RUA DAS FLORES, 0", "CANCELADO", "HOMOLOGAÇÃO", "NÃO ENVIADO"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(s))) << s;
    // Compares the whole page text with a stored file, so a change in wording or position that
    // alters the extracted text fails here even if the searches above pass.
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_PRINTS_GOLDEN_DIR "/dacte-retrato-rodoviario.txt"), t.toUtf8()));

    const QString png = QFileInfo(pdf).path() + "/pagina1.png";
    // pdftoppm appends .png itself, so the four characters of the extension are cut from the
    // target name. The 300 dpi gives the barcode reader enough detail.
    testsupport::PdfToPng({"-r", "300", "-singlefile", "-f", "1", "-l", "1"}, pdf, png.left(png.size() - 4));
    // --raw leaves out the symbol type, so each line is a bare payload and the list search demands
    // an exact match of the whole code.
    const QStringList codigos = Executa("zbarimg", {"-q", "--raw", png}).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(codigos.contains("35261211222333000181570010000043211123456785")) << S(codigos.join(" | "));
    EXPECT_TRUE(codigos.contains(c.qrCodCTe)) << S(codigos.join(" | "));
}

TEST(DactePortraitPdf, CteOsPrintsItsBandsOnly)
{
    Impressao p;
    TCTe c = Rodoviario();
    c.ide.mod = 67;
    p.dacte.PosCanhoto = prCabecalho;
    c.tomaOS.xNome = "VIACAO TOMADORA";
    c.infCTeNorm.seg = {{4, "SEGURADORA BOA", "AP-1", ""}};
    c.infTribFed.vPIS = 9.75;
    c.xDescServ = "FRETAMENTO EVENTUAL";
    // Keeps the form in a variable because the band height is read from it after the page text.
    auto f = p.Form(c);
    const QString t = f->RLCTe.Pages().pages.at(0).Text();
    for (const char* s :
         {"VIACAO TOMADORA", "FRETAMENTO EVENTUAL", "SEGURADORA BOA", "VALOR DO PIS", "9,75", "CT-E OS"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    for (const char* s : {"REMETENTE", "PRODUTO PREDOMINANTE", "DOCUMENTOS ORIGINÁRIOS"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(s))) << s;
    EXPECT_EQ(f->Band("rlb_06_ValorPrestacao")->Height, 144);
}

TEST(DactePortraitPdf, ContingencyWithoutAnswerShowsItsCode)
{
    Impressao p;
    TCTe c = Rodoviario();
    c.ide.tpEmis = dacte::teFSDA;
    c.protCTe = TProtocolo();
    auto f = p.Form(c);
    const QString t = f->RLCTe.Pages().pages.at(0).Text();
    EXPECT_TRUE(t.contains("DADOS DO CT-E"));
    // The page shows the key in formatted groups, while the barcode rule is tested with the plain
    // one.
    EXPECT_TRUE(t.contains(FormatAccessKey(ContingencyKey(c))));
    EXPECT_TRUE(
        t.contains(QString::fromUtf8("DACTE em Contingência - Impresso em decorrência de problemas técnicos.")));
    EXPECT_TRUE(t.contains(QString::fromUtf8("CT-E NÃO ENVIADO PARA SEFAZ")));
}

TEST(DactePortraitPdf, DocumentsContinueOnPagesWithTheHeader)
{
    Impressao p;
    TCTe c = Rodoviario();
    c.infCTeNorm.infNFe.clear();
    // 21 notes need 11 rows, one more than page 1 holds, so notes 1 to 20 stay there and number 21
    // moves to page 2.
    for (int i = 1; i <= 21; ++i) c.infCTeNorm.infNFe << ChaveNFe(i);
    QString pdf = p.Pdf(c);
    ASSERT_EQ(Pages(pdf), 2);
    const QString p1 = PageText(pdf, 1), p2 = PageText(pdf, 2);
    EXPECT_TRUE(p1.contains("01/02"));
    EXPECT_TRUE(p1.contains("NF-E 000000020"));
    EXPECT_FALSE(p1.contains("NF-E 000000021"));
    EXPECT_TRUE(p2.contains("02/02"));
    EXPECT_TRUE(p2.contains("DACTE"));
    EXPECT_TRUE(p2.contains("NF-E 000000021"));
    EXPECT_FALSE(p2.contains("OBSERVAÇÕES"));

    // 170 documents: 85 rows, ten on page 1, 71 on page 2, four on page 3.
    for (int i = 22; i <= 170; ++i) c.infCTeNorm.infNFe << ChaveNFe(i);
    auto f = p.Form(c);
    ASSERT_EQ(f->RLCTe.PageCount(), 3);
    const QString t2 = f->RLCTe.Pages().pages[1].Text(), t3 = f->RLCTe.Pages().pages[2].Text();
    // 71 rows of two notes make 142, numbers 21 to 162, which leaves 163 to 170 for the last page.
    EXPECT_EQ(t2.count("NF-E "), 142);
    EXPECT_TRUE(t2.contains("NF-E 000000162"));
    EXPECT_TRUE(t3.contains("NF-E 000000163"));
    EXPECT_TRUE(t3.contains("03/03"));
}

TEST(DactePortraitPdf, StubsAnnulmentAndStamp)
{
    Impressao p;
    TCTe c = Rodoviario();
    p.dacte.PosCanhoto = prCabecalho;
    p.dacte.ExibeResumoCanhoto = true;
    auto f = p.Form(c);
    QString t = f->RLCTe.Pages().pages[0].Text();
    EXPECT_TRUE(t.contains("DECLARO QUE RECEBI"));
    EXPECT_TRUE(t.contains("VALOR A RECEBER: R$")); // the top stub's summary (decided)

    p.dacte.PosCanhoto = prEsquerda;
    // The temporary form lives until the end of the statement, long enough for its text to be
    // copied into t.
    t = p.Form(c)->RLCTe.Pages().pages[0].Text();
    EXPECT_FALSE(t.contains("DECLARO QUE RECEBI"));

    // The stub position is still left from the step above, so this also shows that the air stub
    // ignores it.
    c.ide.modal = TModal::Aereo;
    t = p.Form(c)->RLCTe.Pages().pages[0].Text();
    EXPECT_TRUE(t.contains(QString::fromUtf8("código Brasileiro de Aeronáutica")));

    c.ide.modal = TModal::Rodoviario;
    c.ide.tpCTe = TTpCTe::Anulacao;
    // The printed 000000099 is the document number held inside this key.
    c.infCteAnu = "35261211222333000181570010000000991123456785";
    p.dacte.PosCanhoto = prCabecalho;
    f = p.Form(c);
    t = f->RLCTe.Pages().pages[0].Text();
    EXPECT_TRUE(t.contains("ANUALADO"));
    EXPECT_TRUE(t.contains("000000099"));
    EXPECT_FALSE(t.contains("DECLARO QUE RECEBI")); // the stub keeps its room blank
    // The stub's elements are switched off while its band keeps its height, so the rest of the
    // page does not move up.
    EXPECT_TRUE(f->Element("rllNome")->Enabled == false);

    // Starting again from the fixture clears the annulment, so only the status and reason set here
    // can produce the stamp.
    c = Rodoviario();
    c.protCTe.cStat = 204;
    c.protCTe.xMotivo = "Rejeicao: Duplicidade de CT-e";
    t = p.Form(c)->RLCTe.Pages().pages[0].Text();
    EXPECT_TRUE(t.contains("Rejeicao: Duplicidade de CT-e"));
}

} // namespace dacte_retrato_test
