// The NF-e event print: its texts, the page texts of a correction letter, a cancellation and an
// EPEC against their reviewed references (MIRAV_UPDATE_GOLDEN=1 writes them again), the key
// barcode read back, the PDF information with and without the document, the correction moved to
// a new page and the font rules.

#include "DanfeDocs.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/messages/dfeEventoNFe.h"
#include "fiscal/prints/DANFeEventoRLRetrato.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"
#include "platform/print/Printers.h"
#include "tests/support/Golden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace danfe_evento_test {

using namespace dfe;

// Events are checked at three depths: the text helpers are called directly, whole prints go
// through TEventos to a PDF that command-line tools read back, and the layout tests prepare the
// portrait form and look at its labels and elements without writing a PDF. Evento fills the same
// registered event for the print and layout tests, and its key is that of the document
// danfetest::Autorizada builds, which is how a print pairs the two. The details of one event type
// have to be set after Evento or Add and before the print, because the print reads them at that
// moment.
std::string S(const QString& s) { return s.toStdString(); }

// The macro has to expand to a string literal, because QStringLiteral builds the string at compile
// time.
QString Golden(const QString& name) { return QStringLiteral(MIRAV_PRINTS_GOLDEN_DIR) + "/" + name; }

// A registered event of the document numbered 1234.
void Evento(nfe::TInfEventoCollectionItem& item, TdfeTpEvento tipo, int sequencia = 1)
{
    nfe::TInfEvento& e = item.InfEvento;
    // Has to be the key of the document TEventos loads: a print takes the parties from the
    // document with the event's key, so another number here would leave them out.
    e.chNFe = danfetest::Chave(1234);
    e.tpAmb = taProducao;
    e.CNPJ = "11222333000181";
    e.dhEvento = rtl::EncodeDate(2024, 3, 6) + rtl::EncodeTime(9, 15, 0, 0);
    e.tpEvento = tipo;
    e.nSeqEvento = sequencia;
    e.versaoEvento = "1.00";
    // Built from the type, key and sequence set above, so those assignments must stay before it. A
    // correction letter with sequence 1 gives "ID110110", the key and "01"; the print names its
    // PDF after this id without the leading "ID".
    e.id = "ID" + e.TipoEvento() + e.chNFe + QString::number(sequencia).rightJustified(2, u'0');
    nfe::TRetInfEvento& r = item.RetInfEvento;
    r.cStat = 135;
    r.xMotivo = "Evento registrado e vinculado a NF-e";
    r.nProt = "135240000099999";
    // Forty seconds after dhEvento, so the printed text tells the registration moment from the
    // event's own.
    r.dhRegEvento = rtl::EncodeDate(2024, 3, 6) + rtl::EncodeTime(9, 15, 40, 0);
}

// The NF-e component with the document and one event, its DANFE print writing into this test's
// folder.
struct TEventos {
    TRvdNFe nfe;
    TRvdNFeDANFeRL danfe;
    TEventos()
    {
        // The print methods are called on danfe without arguments, so this link is how they reach
        // the events and documents held by nfe.
        nfe.SetDANFE(&danfe);
        danfe.SetPathPDF(danfetest::OutputFolder() + "/");
        danfe.Sistema = "Mirav";
        danfe.MostraPreview = false;
        danfetest::Autorizada(nfe.NotasFiscais().Add().NFe());
    }
    // Returns the stored item, so that a test can still write the correction, justification or
    // EPEC values into it before calling Pdf().
    nfe::TInfEventoCollectionItem& Add(TdfeTpEvento tipo)
    {
        nfe::TInfEventoCollectionItem& item = nfe.EventoNFe().AddEvento();
        Evento(item, tipo);
        return item;
    }
    // ArquivoPDF() is read after the print that sets it. With one event it is a single path; with
    // several it holds their paths separated by CR LF.
    QString Pdf()
    {
        danfe.ImprimirEVENTOPDF();
        return danfe.ArquivoPDF();
    }
};

QString Info(const QString& pdf) { return danfetest::Run("pdfinfo", {pdf}); }

TEST(DanfeEventTexts, TitlesLineBreaksAndEpecLines)
{
    // The last row is the fallback: teEncerramento has no title of its own here and gets the
    // generic "NOME DO EVENTO".
    const std::pair<TdfeTpEvento, const char*> titulos[] = {
        {teCCe, "CARTA DE CORREÇÃO ELETRÔNICA"},
        {teCancelamento, "CANCELAMENTO DE NF-E"},
        {teManifDestCiencia, "CIÊNCIA DA EMISSÃO/OPERAÇÃO"},
        {teManifDestOperNaoRealizada, "OPERAÇÃO NÃO REALIZADA"},
        {teEPECNFe, "EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC"},
        {teCancSubst, "CANCELAMENTO DE NF-E POR SUBSTITUIÇÃO"},
        {teEncerramento, "NOME DO EVENTO"}};
    for (const auto& [tipo, titulo] : titulos) EXPECT_EQ(S(danfeevento::Titulo(tipo)), titulo);

    // A line ends after the opening "com:" and at each semicolon, which is dropped. The colon in
    // "os dados: outros" stays inside its line, so breaking at every colon would fail here.
    EXPECT_EQ(
        S(danfeevento::CondicoesDeUso("erro nao relacionado com: I - o imposto;II - os dados: outros;III - a data")),
        "erro nao relacionado com:\nI - o imposto\nII - os dados: outros\nIII - a data");
    EXPECT_EQ(S(danfeevento::Correcao("CFOP 5.102;peso 10 kg")), "CFOP 5.102\npeso 10 kg");

    nfe::TDetEvento det;
    det.dest.CNPJCPF = "44555666000199";
    // A value with one decimal and more than six integer digits, so that the expected 1.234.567,80
    // covers both thousands dots and the filled second decimal.
    det.vNF = rtl::Currency(1234567.8);
    det.vICMS = rtl::Currency(18);
    det.vST = rtl::Currency(0);
    // The labels are padded to the 16 characters of "Valor do ICMS ST" to keep the colons in one
    // column, and a zero amount still gets its line as 0,00.
    EXPECT_EQ(S(danfeevento::LinhasEpec(det).join("|")),
              "Destinatário    : 44555666000199|Valor da Nota   : 1.234.567,80|"
              "Valor do ICMS   : 18,00|Valor do ICMS ST: 0,00");

    EXPECT_EQ(S(danfeevento::Ambiente(taProducao)), "PRODUÇÃO");
    EXPECT_EQ(S(danfeevento::Ambiente(taHomologacao)), "HOMOLOGAÇÃO - SEM VALOR FISCAL");
    // Hour, minute and second below ten must keep their leading zero, and the day comes before the
    // month.
    EXPECT_EQ(S(danfeevento::DataHora(rtl::EncodeDate(2024, 3, 6) + rtl::EncodeTime(9, 5, 7, 0))),
              "06/03/2024 09:05:07");
    EXPECT_EQ(S(danfeevento::Status(135, "Evento registrado")), "135 - Evento registrado");
}

TEST(DanfeEventPdf, CorrectionLetterPageKeyBarcodeAndInfo)
{
    TEventos t;
    nfe::TInfEventoCollectionItem& cce = t.Add(teCCe);
    cce.InfEvento.detEvento.SetxCondUso(QString());
    cce.InfEvento.detEvento.xCorrecao = "Onde se le CFOP 5.102 leia-se 5.405;Peso bruto de 31,5 kg";
    const QString pdf = t.Pdf();
    // The file name is the event id without "ID": type 110110, the key, sequence 01, then the
    // fixed suffix.
    EXPECT_EQ(S(pdf), S(t.danfe.PathPDF() + "110110" + danfetest::Chave(1234) + "01-procEventoNFe.pdf"));
    const QString texto = danfetest::PdfText(pdf);
    EXPECT_TRUE(golden::Matches(Golden("evento-nfe-cce.txt"), texto.toUtf8()));
    // The text extraction closes a page with a form feed, so one form feed means one page.
    EXPECT_EQ(texto.count(u'\f'), 1);

    const QString info = Info(pdf);
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Evento - Nota fiscal nº 000.001.234\\n"))) << S(info);
    // These values come from the document and not from the event: the date is the document's
    // 05/03/2024, while the event is dated 06/03/2024.
    EXPECT_TRUE(info.contains(QRegularExpression("Keywords:\\s+Número:000.001.234; Data de emissão: 05/03/2024; "
                                                 "Destinatário: CLIENTE DESTINO SA; CNPJ: 44555666000199; "
                                                 "Valor total: 300,00\\n")))
        << S(info);
    // The page as rendered, kept for review, and the key read back from its barcode.
    EXPECT_EQ(danfetest::Barcodes(pdf, danfetest::OutputFolder() + "/evento-nfe-cce.png"),
              QStringList{danfetest::Chave(1234)});
}

TEST(DanfeEventPdf, ALongCorrectionStartsOnANewPage)
{
    TEventos t;
    nfe::TInfEventoCollectionItem& cce = t.Add(teCCe);
    cce.InfEvento.detEvento.SetxCondUso(QString());
    QStringList partes;
    // Joined with semicolons below, the 45 parts become 45 printed lines, more than the room left
    // under the other boxes of page 1.
    for (int i = 1; i <= 45; ++i) partes << QStringLiteral("Item %1: descricao corrigida").arg(i);
    cce.InfEvento.detEvento.xCorrecao = partes.join(';');
    // The form feed after the last page would leave an empty piece at the end; skipping it makes
    // the list size the page count.
    const QStringList paginas = danfetest::PdfText(t.Pdf()).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains("CORREÇÃO"));
    // The colon matters: "Item 1:" cannot match "Item 11:". With items 1 and 45 both found on page
    // 2, this shows that the text moves as a whole and does not begin on page 1.
    EXPECT_FALSE(paginas[0].contains("Item 1: descricao corrigida"));
    EXPECT_TRUE(paginas[1].contains("Item 1: descricao corrigida"));
    EXPECT_TRUE(paginas[1].contains("Item 45: descricao corrigida"));
    EXPECT_TRUE(paginas[1].contains("CARTA DE CORREÇÃO ELETRÔNICA")) << "the header on every page";
}

TEST(DanfeEventPdf, CancellationAndEpecBoxes)
{
    {
        // A component of its own for each block, since a print covers all the events added and the
        // texts of one would reach the checks of the other.
        TEventos t;
        t.Add(teCancelamento).InfEvento.detEvento.xJust = "Desistencia do comprador antes da entrega";
        const QString texto = danfetest::PdfText(t.Pdf());
        EXPECT_TRUE(golden::Matches(Golden("evento-nfe-cancelamento.txt"), texto.toUtf8()));
        EXPECT_TRUE(texto.contains("JUSTIFICATIVA"));
        // The conditions of use belong to the correction letter, so a cancellation must not carry
        // their box.
        EXPECT_FALSE(texto.contains("CONDIÇÕES DE USO"));
    }
    {
        TEventos t;
        nfe::TDetEvento& det = t.Add(teEPECNFe).InfEvento.detEvento;
        det.dest.CNPJCPF = "44555666000199";
        det.vNF = rtl::Currency(300);
        det.vICMS = rtl::Currency(54);
        const QString texto = danfetest::PdfText(t.Pdf());
        EXPECT_TRUE(golden::Matches(Golden("evento-nfe-epec.txt"), texto.toUtf8()));
        EXPECT_TRUE(texto.contains("DESCRIÇÃO"));
        EXPECT_FALSE(texto.contains("CORREÇÃO"));
        EXPECT_FALSE(texto.contains("JUSTIFICATIVA"));
    }
}

TEST(DanfeEventPdf, EachEventTakesTheDocumentOfItsKeyAndItsOwnFile)
{
    TEventos t;
    t.Add(teCancelamento).InfEvento.detEvento.xJust = "Desistencia do comprador antes da entrega";
    nfe::TInfEventoCollectionItem& outro = t.Add(teCancelamento);
    // Evento has already filled in the key of document 1234, and the id built from it, so both
    // fields are replaced together. The component holds no document numbered 999.
    outro.InfEvento.chNFe = danfetest::Chave(999);
    outro.InfEvento.id = "ID110111" + danfetest::Chave(999) + "01";
    const QStringList pdfs = t.Pdf().split("\r\n");
    ASSERT_EQ(pdfs.size(), 2);
    EXPECT_TRUE(pdfs[1].endsWith("110111" + danfetest::Chave(999) + "01-procEventoNFe.pdf")) << S(pdfs[1]);
    EXPECT_TRUE(danfetest::PdfText(pdfs[0]).contains("CLIENTE DESTINO SA"));
    // The second event must print without a recipient, neither borrowing the only document loaded
    // nor keeping the one used for the first event.
    EXPECT_FALSE(danfetest::PdfText(pdfs[1]).contains("CLIENTE DESTINO SA")) << "no document of that key";
}

TEST(DanfeEventPrint, EachEventIsAJobOfItsOwnOnTheChosenPrinter)
{
    // A new, empty home for the jobs: the count of two PDFs at the end relies on no earlier job
    // being there.
    QTemporaryDir home;
    const QByteArray antes = qgetenv("MIRAV_HOME");
    qputenv("MIRAV_HOME", home.path().toUtf8());
    // Runs on every way out of the test, including the return made by a failed ASSERT, so later
    // tests get the former value. Declared after home, it restores the variable before the folder
    // is removed.
    const auto volta = qScopeGuard([&] { qputenv("MIRAV_HOME", antes); });
    TPrinter& printer = Printer();
    ASSERT_TRUE(printer.SetPrinterByName(TPrinter::VirtualPrinterName));
    TEventos t;
    t.danfe.Impressora = TPrinter::VirtualPrinterName;
    t.Add(teCancelamento).InfEvento.detEvento.xJust = "Desistencia do comprador antes da entrega";
    t.Add(teCCe).InfEvento.detEvento.xCorrecao = "Onde se le CFOP 5.102 leia-se 5.405";
    t.danfe.ImprimirEVENTO();
    // The last job is that of the event added last, the correction letter; the cancellation has to
    // be in the other file.
    const QString ultimo = printer.LastJobFile();
    ASSERT_FALSE(ultimo.isEmpty()) << S(printer.LastError());
    EXPECT_TRUE(QFileInfo(ultimo).fileName().startsWith("Danfe Retrato")) << S(ultimo);
    const QString texto = danfetest::PdfText(ultimo);
    EXPECT_TRUE(texto.contains("CARTA DE CORREÇÃO ELETRÔNICA"));
    EXPECT_FALSE(texto.contains("CANCELAMENTO DE NF-E")) << "the cancellation went as a job of its own";
    EXPECT_EQ(QDir(QFileInfo(ultimo).path()).entryList({"*.pdf"}, QDir::Files).size(), 2);
}

TEST(DanfeEventPdf, AnEventWithoutItsDocumentOmitsThePartiesAndTheKeywords)
{
    TRvdNFeDANFeRL danfe;
    nfe::TInfEventoCollectionItem item;
    Evento(item, teCancelamento);
    item.InfEvento.detEvento.xJust = "Desistencia do comprador antes da entrega";
    const QString pdf = danfetest::OutputFolder() + "/sem-documento.pdf";
    // Called directly with a print that is linked to no component, so there is no document to look
    // up.
    TfrlDANFeEventoRL::SavePdf(TfrlDANFeEventoRLRetrato::Layout(), danfe, item, pdf);
    const QString texto = danfetest::PdfText(pdf);
    EXPECT_TRUE(texto.contains(FormatAccessKey(danfetest::Chave(1234)))) << "the key comes from the event";
    EXPECT_FALSE(texto.contains("EMITENTE"));
    EXPECT_FALSE(texto.contains("DESTINATÁRIO"));
    // Blanks and tabs instead of \s, which would also match the line end and take the next line of
    // the output for the keywords.
    EXPECT_FALSE(Info(pdf).contains(QRegularExpression("Keywords:[ \\t]+\\S"))) << S(Info(pdf));

    // No file name: the PDF settings refuse it and nothing is written.
    EXPECT_THROW(TfrlDANFeEventoRL::SavePdf(TfrlDANFeEventoRLRetrato::Layout(), danfe, item, QString()),
                 std::exception);
}

// The portrait form bound to the component, the event and the document, its report prepared.
std::unique_ptr<TfrlDANFeEventoRLRetrato> Preparado(TRvdNFeDANFeRL& danfe, nfe::TInfEventoCollectionItem& item,
                                                    nfe::TNFe& n)
{
    // The form keeps plain pointers to the three objects and Prepare reads through them, so they
    // are set first and must be alive during the call.
    auto form = std::make_unique<TfrlDANFeEventoRLRetrato>();
    form->Danfe = &danfe;
    form->Evento = &item;
    form->NFe = &n;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(form->RLEvento.Prepare()) << S(form->RLEvento.ErrorText());
    return form;
}

TEST(DanfeEventLayout, CourierPrintsOnePointSmallerAndValuesFollowTheBoldSetting)
{
    nfe::TNFe n;
    danfetest::Autorizada(n);
    nfe::TInfEventoCollectionItem item;
    Evento(item, teCCe);
    // A new print per call keeps the font settings of one form out of the other, while both show
    // the same event and document.
    const auto preparado = [&](TNomeFonte nome, bool negrito) {
        TRvdNFeDANFeRL danfe;
        danfe.Fonte().Nome = nome;
        danfe.Fonte().Negrito = negrito;
        return Preparado(danfe, item, n);
    };
    const auto times = preparado(nfTimesNewRoman, false);
    const auto courier = preparado(nfCourierNew, true);
    for (const char* nome : {"rllModelo", "rllModeloCap", "rllTituloEvento", "rllTituloNFe"}) {
        EXPECT_EQ(S(times->Label(nome)->Font.Name), "Times New Roman") << nome;
        EXPECT_EQ(S(courier->Label(nome)->Font.Name), "Courier New") << nome;
        EXPECT_EQ(courier->Label(nome)->Font.Size, times->Label(nome)->Font.Size - 1) << nome;
    }
    EXPECT_EQ(courier->Memo("rlmCorrecao")->Font.Size, times->Memo("rlmCorrecao")->Font.Size - 1);
    EXPECT_FALSE(times->Label("rllRazaoEmit")->Font.Bold);
    EXPECT_TRUE(courier->Label("rllRazaoEmit")->Font.Bold);
    EXPECT_TRUE(courier->Label("rllTituloNFe")->Font.Bold) << "box titles keep their bold";
    // Without a logo the header lines take the whole width.
    EXPECT_EQ(times->Label("rllTituloEvento")->Left, 8);
    // From 8, a width of 730 ends at 738. With a logo the header lines start at 88 and are 650
    // wide, which ends at the same 738.
    EXPECT_EQ(times->Label("rllTituloEvento")->Width, 730);
}

TEST(DanfeEventLayout, ALogoNarrowsTheHeaderAndTheWatermarkStandsBehindTheBoxOfItsEvent)
{
    const QString logo = danfetest::OutputFolder() + "/logo.png";
    const QString marca = danfetest::OutputFolder() + "/marca.png";
    QImage imagem(40, 30, QImage::Format_RGB32);
    imagem.fill(Qt::gray);
    ASSERT_TRUE(imagem.save(logo) && imagem.save(marca));
    nfe::TNFe n;
    danfetest::Autorizada(n);
    // The watermark's centre on the page, by event type; its top edge in topo.
    double topo = 0;
    // Prepares a form for one event type and returns the picture's centre, leaving its top edge in
    // topo as a second result. The header checks inside run again for every type tried.
    const auto centro = [&](TdfeTpEvento tipo, const QString& arquivo, bool* carregada = nullptr) {
        TRvdNFeDANFeRL danfe;
        danfe.Logo = logo;
        danfe.MarcadAgua = arquivo;
        nfe::TInfEventoCollectionItem item;
        Evento(item, tipo);
        const auto form = Preparado(danfe, item, n);
        EXPECT_EQ(form->Label("rllTituloEvento")->Left, 88);
        EXPECT_EQ(form->Label("rllLinha2")->Width, 650);
        const TQRPrintable* m = form->Element("rliMarcaDagua");
        if (carregada) *carregada = m->Enabled;
        // The element's Top counts from the top margin, so the margin is added to get a position
        // on the paper.
        topo = form->RLEvento.MMToUnits(form->RLEvento.TopMargin) + m->Top;
        return topo + m->Height / 2;
    };
    bool carregada = false;
    const double cce = centro(teCCe, marca, &carregada);
    EXPECT_TRUE(carregada);
    // The cancellation's box (the recipient) ends above the correction's.
    EXPECT_LT(centro(teCancelamento, marca), cce);
    EXPECT_DOUBLE_EQ(centro(teEPECNFe, marca), cce);
    // Any other event keeps the designed place, 300 pixels from the top of the page.
    centro(teEncerramento, marca);
    EXPECT_DOUBLE_EQ(topo, 300);
    // A file that is not there leaves the picture out, and the page prints all the same.
    centro(teCCe, danfetest::OutputFolder() + "/nao-existe.png", &carregada);
    EXPECT_FALSE(carregada);
}

} // namespace danfe_evento_test
