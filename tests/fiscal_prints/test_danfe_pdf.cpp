// The portrait DANFE as it is printed: the page texts of two documents against their reviewed
// references (MIRAV_UPDATE_GOLDEN=1 writes them again), the PDF information, the barcodes read
// back from the rendered page, the status texts on every page and the sizes of the blocks.

#include "DanfeDocs.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/prints/DANFeRLRetrato.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"
#include "platform/report/QRPdfInfo.h"
#include "tests/support/Golden.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace dfe;

namespace {

// The PDF of a document written by the component into this test's output folder.
QString Pdf(TRvdNFeDANFeRL& danfe, nfe::TNFe& n)
{
    // The folder is set before printing and the file name is read back only afterwards, so the
    // returned path belongs to the document just printed.
    danfe.SetPathPDF(danfetest::OutputFolder() + "/");
    danfe.Sistema = QStringLiteral("Mirav");
    danfe.ImprimirDANFEPDF(&n);
    return danfe.ArquivoPDF();
}

// A prepared form of the document, for the sizes of its elements.
std::unique_ptr<TfrlDANFeRLRetrato> Preparado(TRvdNFeDANFeRL& danfe, nfe::TNFe& n, int pdfCorrection = 0)
{
    // The form keeps raw pointers to the document and the component, so both must outlive it. All
    // three fields have to be set before Prepare(), which lays out the elements the tests measure.
    auto form = std::make_unique<TfrlDANFeRLRetrato>();
    form->Document = &n;
    form->Danfe = &danfe;
    form->PdfWidthCorrection = pdfCorrection;
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. A failed
    // Prepare() marks the test as failed, but the form is still returned.
    EXPECT_TRUE(form->RLNFe.Prepare()) << form->RLNFe.ErrorText().toStdString();
    return form;
}

// The macro has to expand to a string literal, since QStringLiteral accepts nothing else.
QString Golden(const QString& name) { return QStringLiteral(MIRAV_PRINTS_GOLDEN_DIR) + "/" + name; }

} // namespace

TEST(DanfePortraitPdf, OnePageDocumentTextInfoAndKeyBarcode)
{
    TRvdNFeDANFeRL danfe;
    nfe::TNFe n;
    danfetest::Autorizada(n);
    const QString pdf = Pdf(danfe, n);
    const QString texto = danfetest::PdfText(pdf);
    // These fragments are checked one by one before the whole-text comparison, so a failure names
    // the missing value. They hold accented letters in UTF-8, hence fromUtf8.
    for (const char* esperado :
         {"Nº 000001234", "SÉRIE 001", "FL. 1/1", "PROTOCOLO DE AUTORIZAÇÃO DE USO",
          "135240000012345 05/03/2024 10:25:30", "TRANSPORTES RAPIDOS LTDA", "MARCA3", "FAT-1234", "005"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    // A form feed closes the text of a page, so a single page gives a count of one.
    EXPECT_EQ(texto.count(u'\f'), 1);
    EXPECT_TRUE(golden::Matches(Golden("danfe-retrato-1234.txt"), texto.toUtf8()));

    // In both patterns \s+ absorbs the padding pdfinfo puts after the field name, and the final \n
    // pins the end of the value, so extra text behind it would fail.
    const QString info = danfetest::Run("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+DANFE - Nota fiscal nº 000.001.234\\n")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Keywords:\\s+Número:000.001.234; Data de emissão: 05/03/2024; "
                                                 "Destinatário: CLIENTE DESTINO SA; CNPJ: 44555666000199; "
                                                 "Valor total: 300,00\\n")))
        << info.toStdString();

    // Comparing whole lists demands exactly one code on the page: the access key, with no second
    // code as in contingency.
    const QStringList codigos = danfetest::Barcodes(pdf, danfetest::OutputFolder() + "/pagina1.png");
    EXPECT_EQ(codigos, QStringList{danfetest::Chave(1234)});
}

// The program's DANFE expands the company's logo over the issuer's box; a company without a logo
// keeps its name and address there.
TEST(DanfePortraitPdf, WithoutALogoTheIssuersBoxKeepsNameAndAddress)
{
    TRvdNFeDANFeRL danfe;
    ApplyModuleDanfeSettings(danfe);
    // This is the precondition of the case: with the expansion off, name and address would prove
    // nothing about a missing logo.
    ASSERT_TRUE(danfe.ExpandeLogoMarca);
    // The logo is cleared after the module settings are applied, so nothing they put there
    // remains.
    danfe.Logo.clear();
    nfe::TNFe n;
    danfetest::Autorizada(n);
    const QString texto = danfetest::PdfText(Pdf(danfe, n));
    EXPECT_TRUE(texto.contains(n.Emit.xNome)) << texto.left(600).toStdString();
    EXPECT_TRUE(texto.contains(n.Emit.EnderEmit.xLgr.trimmed())) << texto.left(600).toStdString();
    EXPECT_TRUE(texto.contains(n.Emit.EnderEmit.xMun)) << texto.left(600).toStdString();
}

TEST(DanfePortraitPdf, EightyItemsOverPagesWithTheContinuation)
{
    TRvdNFeDANFeRL danfe;
    nfe::TNFe n;
    danfetest::Longa(n);
    const QString pdf = Pdf(danfe, n);
    const QString texto = danfetest::PdfText(pdf);
    // The last page also ends in a form feed, which leaves an empty piece behind it. Keeping that
    // piece would make the page total one too high and every "FL. x/y" check would fail.
    const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
    // The test stops here if there is a single page, because the continuation checks below have no
    // meaning without a second one.
    ASSERT_GE(paginas.size(), 2);
    for (int p = 0; p < paginas.size(); ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(paginas[p].contains(QStringLiteral("FL. %1/%2").arg(p + 1).arg(paginas.size())));
        // Comparing with p > 0 tests both directions: the heading must be missing on page 1 and
        // present on each later page.
        EXPECT_EQ(paginas[p].contains("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS"), p > 0);
        EXPECT_EQ(paginas[p].contains("DADOS ADICIONAIS"), p == 0) << "the footers print on page 1 only";
    }
    // First, middle and last item are sampled. The number must be followed by a line end or a
    // blank, otherwise item 1 would also be found in "NUMERO 10".
    for (int i : {1, 40, 80})
        EXPECT_TRUE(texto.contains(QStringLiteral("PRODUTO DE TESTE NUMERO %1\n").arg(i)) ||
                    texto.contains(QStringLiteral("PRODUTO DE TESTE NUMERO %1 ").arg(i)))
            << i;
    // The continuation holds the rest of the text, cut at a blank, after the last items.
    EXPECT_FALSE(paginas[0].contains("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES"));
    EXPECT_TRUE(paginas.last().contains("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES"));
    EXPECT_TRUE(paginas.last().contains("FIM DAS OBSERVACOES"));
    EXPECT_FALSE(paginas[0].contains("FIM DAS OBSERVACOES"));
    EXPECT_TRUE(golden::Matches(Golden("danfe-retrato-80-itens.txt"), texto.toUtf8()));

    // A second, separately prepared form gives access to the two memos themselves, whose lines can
    // be joined again without the wrapping of the printed page.
    auto form = Preparado(danfe, n);
    // The casts are unchecked, so both names must stay TQRMemo elements. The lines are joined with
    // CR LF to compare with the component's text.
    const QString rodape = static_cast<TQRMemo*>(form->Element("rlmDadosAdicionais"))->Lines.join("\r\n");
    const QString resto = static_cast<TQRMemo*>(form->Element("rlmContinuacaoDadosAdicionais"))->Lines.join("\r\n");
    // The blank at the cut is kept in neither memo, so one is put back between them. Footer "A B"
    // and rest "C D" must give "A B C D".
    EXPECT_EQ(rodape + " " + resto, danfe.AdditionalInfoText(n)) << "nothing lost at the cut";
    EXPECT_FALSE(rodape.endsWith(' '));
    danfetest::Barcodes(pdf, danfetest::OutputFolder() + "/pagina1.png");
}

TEST(DanfePortraitPdf, StatusOnEveryPageAndClearOfTheBarcode)
{
    // Each case names a text that page 1 must show and one it must not. The cancelled case keeps
    // cStat 100, so the cancellation has to win over the authorisation. For the unsent one, the
    // bare "PROTOCOLO DE" rules out all the protocol headings at once.
    const struct {
        const char* caso;
        int cStat;
        bool cancelada;
        TdfeTipoEmissao tpEmis;
        TdfeTipoAmbiente tpAmb;
        const char* presente;
        const char* ausente;
        bool faixa;
    } casos[] = {
        {"autorizada", 100, false, teNormal, taProducao, "PROTOCOLO DE AUTORIZAÇÃO DE USO", "NF-e DENEGADA", false},
        {"denegada", 302, false, teNormal, taProducao, "PROTOCOLO DE DENEGAÇÃO DE USO", "AUTORIZAÇÃO DE USO", true},
        {"cancelada", 100, true, teNormal, taProducao, "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO", "AUTORIZAÇÃO DE USO",
         true},
        {"não enviada", 0, false, teNormal, taProducao, "NF-E NÃO ENVIADA PARA SEFAZ", "PROTOCOLO DE", false},
        {"homologação", 100, false, teNormal, taHomologacao, "AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL",
         "NF-e CANCELADA", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Component and document are new for each case, so a status or the Cancelada flag cannot
        // carry over to the next.
        TRvdNFeDANFeRL danfe;
        nfe::TNFe n;
        danfetest::Longa(n);
        n.procNFe.cStat = c.cStat;
        n.Ide.tpEmis = c.tpEmis;
        n.Ide.tpAmb = c.tpAmb;
        // Cancellation is a property of the component, while the other states come from the
        // document's own fields.
        danfe.Cancelada = c.cancelada;
        danfe.SetPathPDF(danfetest::OutputFolder() + "/");
        danfe.ImprimirDANFEPDF(&n);
        const QStringList paginas = danfetest::PdfText(danfe.ArquivoPDF()).split(u'\f', Qt::SkipEmptyParts);
        // At least two pages are needed, or "on every page" would be tested on the first one
        // alone.
        ASSERT_GE(paginas.size(), 2);
        EXPECT_TRUE(paginas[0].contains(QString::fromUtf8(c.presente)));
        EXPECT_FALSE(paginas[0].contains(QString::fromUtf8(c.ausente)));
        // Cases without a banner fall to "NF-e DENEGADA" and expect it zero times. A denied or
        // cancelled document must show its text twice on each page.
        const QString banner = c.cancelada ? "NF-e CANCELADA" : "NF-e DENEGADA";
        for (const QString& p : paginas)
            EXPECT_EQ(p.count(banner), c.faixa ? 2 : 0) << "status text and banner on every page";

        auto form = Preparado(danfe, n);
        const TQRPrintable* status = form->Element("rllXmotivo");
        const TQRPrintable* barras = form->Element("rlbCodigoBarras");
        // The rectangles are built from the positions left by Prepare(). QRectF::intersects is
        // false for edges that merely touch, so the status may end exactly where the barcode
        // begins.
        const QRectF a(status->Left, status->Top, status->Width, status->Height);
        const QRectF b(barras->Left, barras->Top, barras->Width, barras->Height);
        EXPECT_FALSE(a.intersects(b));
        EXPECT_TRUE(barras->Enabled);
    }
}

TEST(DanfePortraitPdf, ContingencyGivesTheSecondCode)
{
    TRvdNFeDANFeRL danfe;
    nfe::TNFe n;
    danfetest::Autorizada(n, 1236, 2);
    // The ID is rebuilt with a key made for this emission type, and the same Chave(1236, 5) is
    // expected from the barcodes below.
    n.infNFe.ID = "NFe" + danfetest::Chave(1236, 5);
    n.Ide.tpEmis = teFSDA;
    // Status, protocol number and receipt time are emptied together, so the document counts as not
    // yet authorised and the contingency data takes the protocol's place.
    n.procNFe.cStat = 0;
    n.procNFe.nProt.clear();
    n.procNFe.dhRecbto = 0;
    const QString pdf = Pdf(danfe, n);
    const QString texto = danfetest::PdfText(pdf);
    EXPECT_TRUE(texto.contains("DADOS DA NF-E"));
    EXPECT_TRUE(texto.contains("DANFE em Contingência - Impresso em decorrência de problemas técnicos"));
    // The code is generated from the document after all the changes above; computed earlier it
    // would describe a different emission.
    const QString codigo = TRvdNFe::GerarChaveContingencia(n);
    QStringList lidos = danfetest::Barcodes(pdf, danfetest::OutputFolder() + "/pagina1.png");
    // The order in which the reader finds the codes is not part of the test, so both lists are
    // sorted. Equality still requires exactly these two codes.
    lidos.sort();
    QStringList esperados{danfetest::Chave(1236, 5), codigo};
    esperados.sort();
    EXPECT_EQ(lidos, esperados);
}

TEST(DanfePortraitLayout, BlockSizesFromTheDocument)
{
    TRvdNFeDANFeRL danfe;
    nfe::TNFe n;
    danfetest::Autorizada(n);
    auto form = Preparado(danfe, n);
    // 40 is 27 plus one step of 13, the same sum that gives 27 + 13 * 14 for the full block
    // further down.
    EXPECT_EQ(form->Element("rliFatura1")->Height, 40) << "five duplicates";
    EXPECT_EQ(form->Band("rlbFatura")->Height, 57);
    EXPECT_EQ(form->Label("rllFatNum5")->Caption, "005");
    // Looking up a label that was not created gives null, so this must be an ASSERT before the
    // label is used. The first volume's labels have no suffix, so the third volume's end in 2.
    ASSERT_NE(form->Label("rllTransQTDE2"), nullptr) << "three volumes add two label rows";
    EXPECT_EQ(form->Label("rllTransQTDE2")->Caption, "3");
    // Two added rows lie between the first and third volume: 2 * 12 = 24. The transport frame
    // grows by the same 24.
    EXPECT_EQ(form->Label("rllTransQTDE2")->Top - form->Label("rllTransQTDE")->Top, 24);
    EXPECT_EQ(form->Label("rllTransPesoBruto1")->Caption, "21,000");
    EXPECT_EQ(form->Element("rliTranspFrame")->Height, 91 + 24);
    EXPECT_EQ(form->Element("rliImpDiv1_5")->Left, 573);
    EXPECT_EQ(form->Element("rliImpDiv1_1")->Left, 141) << "without approximate taxes";
    EXPECT_FALSE(form->Label("rllTotalTributos")->Enabled);
    // These sizes are copied out now because the labels belong to the first form, which is
    // destroyed when form is assigned again below.
    const double larguraPapel = form->Label("rllNatOperacao")->Width;
    const double fonteTimes = form->Label("rllNatOperacao")->Font.Size;
    const double totalPapel = form->Label("rllValorTotal")->Width;

    nfe::TNFe muitas;
    danfetest::Autorizada(muitas);
    muitas.Total.ICMSTot.vTotTrib = rtl::Currency(12.5);
    // The document already has five duplicates, so numbers 6 to 61 bring it to 61, one more than
    // the block can show.
    for (int d = 6; d <= 61; ++d) muitas.Cobr.Dup.Add().nDup = QString::number(d);
    // The component is changed between the two preparations. The second form is laid out with the
    // new row height and font, while the saved numbers come from the earlier settings.
    danfe.AltLinhaComun = 40;
    danfe.Fonte().Nome = nfCourierNew;
    // The last argument is the PDF width correction of 10, which the width checks at the end look
    // for.
    form = Preparado(danfe, muitas, 10);
    EXPECT_EQ(form->Label("rllFatNum60")->Caption, "60");
    // The 61st duplicate gets no label at all, so the lookup returns null instead of an empty
    // caption.
    EXPECT_EQ(form->Label("rllFatNum61"), nullptr) << "sixty slots";
    EXPECT_EQ(form->Element("rliFatura1")->Height, 27 + 13 * 14);
    // 122 is 3 * 40 + 2 and the issuer grid's 81 is 2 * 40 + 1, so both frames follow
    // AltLinhaComun.
    EXPECT_EQ(form->Element("rliDestFrame")->Height, 122) << "rows of 40";
    EXPECT_EQ(form->Element("rliEmitGridFrame")->Height, 81);
    // The band adds 11 above the frame and 2 below it, 135 in all, so it has to grow together with
    // the frame.
    EXPECT_EQ(form->Band("rlbDestinatario")->Height, 11 + 122 + 2);
    EXPECT_EQ(form->Element("rliImpDiv1_4")->Left, 460) << "with approximate taxes";
    EXPECT_EQ(form->Label("rllTotalTributos")->Caption, "12,50");
    EXPECT_EQ(form->Label("rllNatOperacao")->Font.Name, "Courier New");
    EXPECT_EQ(form->Label("rllNatOperacao")->Font.Size, fonteTimes - 1) << "Courier values one point smaller";
    EXPECT_EQ(form->Label("rllNatOperacao")->Width, larguraPapel - 10) << "PDF values 10 narrower";
    EXPECT_EQ(form->Label("rllValorTotal")->Width, totalPapel) << "right-aligned values keep their width";
}

TEST(DanfePortraitLayout, ItemGridFromTheComponent)
{
    TRvdNFeDANFeRL danfe;
    nfe::TNFe n;
    danfetest::Autorizada(n, 1234, 5);
    danfe.ImprimeDescAcrescItem = idaiComValor;
    danfe.LarguraCodProd = 80;
    danfe.AlternaCoresProdutos = true;
    danfe.ExibeInforAdicProduto = infSeparadamente;
    // Det counts from 0, so this is item 2. The semicolon separates the printed lines, and the
    // blank after it is dropped.
    n.Det[1].infAdProd = QStringLiteral("LOTE 12; VALIDADE 2025");
    auto form = Preparado(danfe, n);
    EXPECT_FALSE(form->Element("txtValorDesconto")->Enabled);
    EXPECT_EQ(form->Element("txtQuantidade")->Width, 60);
    EXPECT_EQ(form->Element("txtValorUnitario")->Width, 60);
    EXPECT_EQ(form->Element("txtValorTotal")->Width, 66);
    EXPECT_EQ(form->Label("rllCabQuantidade")->Caption, "QUANTIDADE");
    EXPECT_EQ(form->Label("rllCabTotalInf")->Caption, "DESCONTO") << "net total on by default";
    const TQRPrintable* codigo = form->Element("txtCodigo");
    EXPECT_EQ(codigo->Width, 80);
    // The widened code column must end before the description starts, and the grid line checked
    // next moves to the same 80.
    EXPECT_LE(codigo->Left + codigo->Width, form->Element("txtDescricao")->Left) << "no overlap";
    EXPECT_EQ(form->Element("LinhaItem1")->Left, 80);

    // The printed page: the extra row of item 2 with its two lines, shaded rows 2 and 4.
    const TQRPage& page = form->RLNFe.Pages().pages.front();
    int sombreadas = 0;
    QStringList infAd;
    for (const TQRPageItem& item : page.items) {
        // Only opaque text in the form's highlight colour is counted, so each shaded row must add
        // exactly one. With five items and every second row shaded, that makes two.
        if (item.kind == TQRPageItem::Text && !item.transparent && item.background == form->ItemHighlightColor)
            ++sombreadas;
        // The text check picks out the extra row of item 2 among the multi-line items; its lines
        // are then compared as already split.
        if (item.kind == TQRPageItem::Lines && item.text.startsWith("LOTE 12")) infAd = item.lines;
    }
    EXPECT_EQ(sombreadas, 2);
    EXPECT_EQ(infAd, (QStringList{"LOTE 12", "VALIDADE 2025"}));
}

TEST(DanfePortraitLayout, StubBelowTheAdditionalDataOrAsBars)
{
    TRvdNFeDANFeRL danfe;
    nfe::TNFe n;
    danfetest::Autorizada(n);
    danfe.PosCanhoto = prRodape;
    QString texto = danfetest::PdfText(Pdf(danfe, n));
    // Position in the extracted text stands for position on the page. indexOf gives -1 for a
    // missing text, so the ASSERT also makes the comparison with the stub meaningful: anything
    // after the heading was found.
    const qsizetype dados = texto.indexOf("DADOS ADICIONAIS");
    const qsizetype recibo = texto.indexOf("RECEBEMOS DE COMERCIO EXEMPLO LTDA");
    ASSERT_GE(dados, 0);
    EXPECT_GT(recibo, dados) << "the stub follows the additional data";
    EXPECT_LT(texto.indexOf("IDENTIFICAÇÃO DO EMITENTE"), recibo);

    // A second component is used so that the footer position set above does not mix with the bar
    // layout.
    TRvdNFeDANFeRL barra;
    barra.PosCanhotoLayout = prlBarra;
    const QString pdf = Pdf(barra, n);
    texto = danfetest::PdfText(pdf);
    EXPECT_TRUE(texto.contains("RECEBEMOS DE COMERCIO EXEMPLO LTDA"));
    danfetest::Barcodes(pdf, danfetest::OutputFolder() + "/pagina1.png");
    // The strip of the stub alone (the top 28 mm) carries the key too.
    EXPECT_EQ(danfetest::Barcodes(pdf, danfetest::OutputFolder() + "/canhoto.png", 330),
              QStringList{danfetest::Chave(1234)});
}

TEST(DanfePortraitLayout, ContinuousFormAndGrowingAdditionalData)
{
    TRvdNFeDANFeRL continuo;
    continuo.FormularioContinuo = true;
    nfe::TNFe n;
    danfetest::Autorizada(n);
    // The same document that prints its fixed texts with the default settings is used here, so
    // their absence comes from FormularioContinuo alone.
    QString texto = danfetest::PdfText(Pdf(continuo, n));
    EXPECT_FALSE(texto.contains("DOCUMENTO AUXILIAR DA")) << "pre-printed texts are left out";
    EXPECT_FALSE(texto.contains("RECEBEMOS DE"));
    EXPECT_TRUE(texto.contains("Nº 000001234")) << "values stay";
    // The access key is printed in groups of four digits, so its beginning is searched for with
    // the blank.
    EXPECT_TRUE(texto.contains("3524 0311"));

    TRvdNFeDANFeRL expande;
    expande.ExpandirDadosAdicionaisAuto = true;
    nfe::TNFe longa;
    danfetest::Longa(longa);
    auto form = Preparado(expande, longa);
    // With automatic expansion the additional data is not cut, so the continuation band is
    // switched off.
    EXPECT_FALSE(form->Band("rlbContinuacaoInformacoesComplementares")->Enabled);
    EXPECT_GT(form->Element("rliDadosAdicionais")->Height, 136) << "the frame grows with the text";
    // The dividing line must have the same height as the frame, or it would stop short when the
    // frame grows.
    EXPECT_EQ(form->Element("rliDadosAdicionaisDiv")->Height, form->Element("rliDadosAdicionais")->Height);
    // This text is read from the prepared pages, not from a PDF file. Finding the closing words on
    // the first page shows that nothing moved to a later one.
    const QString all = form->RLNFe.Pages().pages.front().Text();
    EXPECT_TRUE(all.contains("FIM DAS OBSERVACOES")) << "the whole text on page 1";
}

TEST(DanfePortraitLayout, WatermarkCentredOnPageOneAndAt300Later)
{
    // The folder deletes its content when destroyed, so it is declared first and outlives the form
    // that uses the picture.
    QTemporaryDir dir;
    QImage picture(327, 234, QImage::Format_RGB32);
    picture.fill(QColor(0xF0, 0xF0, 0xF0));
    ASSERT_TRUE(picture.save(dir.filePath("marca.png")));
    TRvdNFeDANFeRL danfe;
    danfe.MarcadAgua = dir.filePath("marca.png");
    nfe::TNFe n;
    danfetest::Longa(n);
    auto form = Preparado(danfe, n);
    const TQRPages& pages = form->RLNFe.Pages();
    ASSERT_GE(pages.Count(), 2);
    // Returns the rectangle of the first matching item on a page counted from 0, or a null
    // rectangle when there is none. It reads the pages owned by the form, which must stay alive.
    auto find = [&](int page, const std::function<bool(const TQRPageItem&)>& which) {
        for (const TQRPageItem& item : pages.pages[size_t(page)].items)
            if (which(item)) return item.rect;
        return QRectF();
    };
    auto image = [](const TQRPageItem& i) { return i.kind == TQRPageItem::Image; };
    // The text is compared as a whole, so the heading of the items on page 1 cannot be confused
    // with the longer continuation heading.
    auto text = [](const char* t) { return [t](const TQRPageItem& i) { return i.text == QString::fromUtf8(t); }; };
    // The first image on the page is taken for the watermark, so another picture drawn before it
    // would be measured instead.
    const QRectF marca1 = find(0, image);
    const double header = find(0, text("DADOS DO PRODUTO / SERVIÇOS")).top();
    const double dados = find(0, text("DADOS ADICIONAIS")).top();
    ASSERT_FALSE(marca1.isNull());
    // The middle of the watermark must lie halfway between the items heading and the additional
    // data. With tops at 400 and 900, for example, it would have to be at 650, give or take 1.5.
    EXPECT_NEAR(marca1.center().y(), (header + dados) / 2, 1.5);
    // Index 1 is the second page, where the picture starts at a fixed height instead of being
    // centred.
    EXPECT_NEAR(find(1, image).top(), 300, 0.5);
    // The picture does not push the items down.
    EXPECT_LT(find(0, text("P0001")).top() - header, 40);
}
