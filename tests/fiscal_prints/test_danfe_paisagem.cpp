// The landscape DANFE: the rules where it differs from the portrait one, and the page as it is
// printed (texts, key barcode, the stub on page 1 only, the duplicates block).

#include "DanfeDocs.h"
#include "fiscal/prints/DANFeRLPaisagem.h"
#include "fiscal/prints/DANFeRLPaisagemRules.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <map>
#include <set>

using namespace dfe;
namespace pa = dfe::danfe::paisagem;

// The landscape print is tested from its rules up to the finished file: functions in the paisagem
// namespace are checked as plain arithmetic, Paisagem prepares a form whose elements and page
// items are measured, and one test prints a PDF and reads it back. The same numbers return at each
// level, such as the 73 units the content gains when the stub is gone, so a changed rule usually
// shows in several tests. Positions are in the report's units, and those of page items count from
// the edge of the paper, not from the margin.
TEST(DanfePaisagemRules, KeyBoxNumberAndSeries)
{
    EXPECT_EQ(pa::NumeroTexto(1234), QStringLiteral("Nº 000.001.234"));
    EXPECT_EQ(pa::NumeroTexto(999999999), QStringLiteral("Nº 999.999.999"));
    EXPECT_EQ(pa::SerieTexto(1), QStringLiteral("SÉRIE 1"));
    EXPECT_EQ(pa::SerieTexto(120), QStringLiteral("SÉRIE 120"));
}

TEST(DanfePaisagemRules, DuplicatesBlockBySlotRows)
{
    // Five duplicates fit in a row. The frame is 15 plus 12 per row and the band one more: 7
    // duplicates take 2 rows, a frame of 39 and a band of 40. A single row is too low for the long
    // title and uses "DUPL". Beyond 15 the count printed stops, so 20 gives the same block as 15.
    const struct {
        int n, printed, rows, frame, band;
        const char* title;
    } casos[] = {
        {1, 1, 1, 27, 28, "DUPL"},        {3, 3, 1, 27, 28, "DUPL"},      {5, 5, 1, 27, 28, "DUPL"},
        {6, 6, 2, 39, 40, "DUPLICATA"},   {7, 7, 2, 39, 40, "DUPLICATA"}, {15, 15, 3, 51, 52, "DUPLICATA"},
        {20, 15, 3, 51, 52, "DUPLICATA"}, // after the fifteenth nothing prints
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.n);
        const pa::TDuplicatesLayout d = pa::Duplicates(c.n, 20);
        EXPECT_EQ(d.Printed, c.printed);
        EXPECT_EQ(d.Rows, c.rows);
        EXPECT_EQ(d.FrameHeight, c.frame);
        EXPECT_EQ(d.BandHeight, c.band);
        EXPECT_EQ(d.Title, QString::fromUtf8(c.title));
        // The 20 passed above is the title's height, centred in the band: 4 for a band of 28, 10
        // for 40 and 16 for 52.
        EXPECT_EQ(d.TitleTop, (c.band - 20) / 2);
    }
    // Left to right, then downwards.
    EXPECT_EQ(pa::DuplicateSlot(5).Row, 0);
    // Slots are counted from 1 and rows and columns from 0, so the fifth is the last of the first
    // row and the sixth opens the second.
    EXPECT_EQ(pa::DuplicateSlot(5).Column, 4);
    EXPECT_EQ(pa::DuplicateSlot(6).Row, 1);
    EXPECT_EQ(pa::DuplicateSlot(6).Column, 0);
    EXPECT_EQ(pa::DuplicateSlot(15).Row, 2);
}

TEST(DanfePaisagemRules, StubSitsLeftOrAtTheRightEdge)
{
    // The header position has no place of its own in landscape and gives the same result as the
    // left one.
    for (TPosRecibo pos : {prCabecalho, prEsquerda}) {
        const pa::TStubPlacement s = pa::StubPlacement(pos);
        EXPECT_FALSE(s.RightEdge);
        EXPECT_EQ(s.StubLeft, 26);
        // The stub is 57 wide, so on the left it covers 26 to 83 and the cutting line stands at
        // its right edge.
        EXPECT_EQ(s.CutLeft, 26 + pa::kStubWidth);
        EXPECT_EQ(s.ContentLeft, pa::kBandLeft);
    }
    const pa::TStubPlacement rodape = pa::StubPlacement(prRodape);
    EXPECT_TRUE(rodape.RightEdge);
    EXPECT_EQ(rodape.CutLeft, 1024);
    // On the right the order is reversed: the cutting line comes first, at 1024, and the stub
    // starts 16 units after it.
    EXPECT_EQ(rodape.StubLeft, 1040);
    // The stub ends on the page's edge and the bands end before the cutting line.
    EXPECT_EQ(rodape.StubLeft + pa::kStubWidth, 1097);
    EXPECT_LE(rodape.ContentLeft + pa::kBandWidth, rodape.CutLeft);
    // The width the content gets back on pages without the stub, equal to the stub's 57 plus the
    // 16 between stub and cutting line.
    EXPECT_EQ(pa::kStubRemoval, 73);
    EXPECT_EQ(pa::StubDivider(true), 25);
    EXPECT_EQ(pa::StubDivider(false), 15);
}

TEST(DanfePaisagemRules, EanColumnTakesItsPlaceFromTheDescription)
{
    // For a code 54 wide the border is at 56 and the description starts at 58, leaving 362 - 58 -
    // 3 = 301 for it.
    const pa::TCodeEanDescription sem = pa::CodeEanDescription(54, false);
    EXPECT_FALSE(sem.EanVisible);
    EXPECT_EQ(sem.CodeBorder, 56);
    EXPECT_EQ(sem.DescLeft, 58);
    EXPECT_EQ(sem.DescWidth, 362 - 58 - 3);
    EXPECT_TRUE(sem.CodeTwoLines);
    EXPECT_EQ(sem.CodeHeaderHeight, 14);
    EXPECT_EQ(sem.DescHeaderTop, 8); // wide enough for one line

    const pa::TCodeEanDescription com = pa::CodeEanDescription(54, true);
    EXPECT_TRUE(com.EanVisible);
    EXPECT_EQ(com.EanLeft, 58);
    EXPECT_EQ(com.EanBorder, 58 + 70 + 2);
    EXPECT_EQ(com.DescLeft, com.EanBorder + 2);
    // The EAN column costs 70 for itself and 2 on each side of its border: the description shrinks
    // from 301 to 227 while its right edge stays.
    EXPECT_EQ(sem.DescWidth - com.DescWidth, 74);
    // A wide code leaves a two-line description with the short caption.
    const pa::TCodeEanDescription largo = pa::CodeEanDescription(220, true);
    EXPECT_FALSE(largo.CodeTwoLines);
    EXPECT_EQ(largo.CodeCaption, QStringLiteral("CÓDIGO DO PRODUTO / SERVIÇO"));
    EXPECT_EQ(largo.DescWidth, 362 - (220 + 76 + 2) - 3);
    EXPECT_EQ(largo.DescHeaderTop, 3);
    EXPECT_EQ(largo.DescCaption, QStringLiteral("DESCR. PROD. / SERV."));
}

TEST(DanfePaisagemRules, ItemColumnsWithAndWithoutDiscount)
{
    // With the discount column the total ends at 247 + 43 = 290. Without it the freed room is
    // shared out: quantity grows from 51 to 69 and total from 43 to 74, ending at 348, so that no
    // gap is left in the grid.
    const danfe::TItemColumns com = pa::LayoutItemColumns(true);
    EXPECT_EQ(com.QuantityWidth, 51);
    EXPECT_EQ(com.UnitLeft, 182);
    EXPECT_EQ(com.TotalLeft, 247);
    EXPECT_EQ(com.TotalWidth, 43);
    const danfe::TItemColumns sem = pa::LayoutItemColumns(false);
    EXPECT_EQ(sem.QuantityWidth, 69);
    EXPECT_EQ(sem.UnitWidth, 69);
    EXPECT_EQ(sem.TotalWidth, 74);
    EXPECT_EQ(sem.TotalLeft + sem.TotalWidth, 348); // up to the discount cell's right edge
}

TEST(DanfePaisagemRules, TaxColumnsWithAndWithoutApproximateTaxes)
{
    const auto com = pa::TaxRowColumns(true);
    // Left edges of the six columns. The last, at 789, is the same in both tables, so the columns
    // before it share a fixed width.
    const int comDiv[] = {32, 182, 334, 486, 638, 789};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(com[size_t(i)].Divider, comDiv[i]) << i;
    EXPECT_TRUE(com[4].Visible);
    EXPECT_EQ(com[0].CaptionLeft, 35);
    EXPECT_EQ(com[0].ValueLeft, 39);
    // The value starts 7 units after the divider at 32 and stops 10 before the next one, which
    // leaves 133.
    EXPECT_EQ(com[0].ValueWidth, 182 - 39 - 10);
    const auto sem = pa::TaxRowColumns(false);
    // The fifth column is hidden by putting its divider on that of the sixth, and the four before
    // it widen from about 150 to 190 units.
    const int semDiv[] = {32, 219, 409, 599, 789, 789};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(sem[size_t(i)].Divider, semDiv[i]) << i;
    EXPECT_FALSE(sem[4].Visible);
    // The column before the hidden one reaches the products' total.
    EXPECT_EQ(sem[3].ValueWidth, 789 - 599 - 1 - 10);
}

TEST(DanfePaisagemRules, RowHeightAndCstCaptionSize)
{
    EXPECT_EQ(pa::ItemRowHeight(nfCourierNew), 10);
    EXPECT_EQ(pa::ItemRowHeight(nfTimesNewRoman), 11);
    EXPECT_EQ(pa::ItemRowHeight(nfArial), 11);
    // The longer caption gets the smaller size, as both stand in the same narrow header cell.
    EXPECT_EQ(pa::CstCaptionSize(QStringLiteral("CSOSN")), 4);
    EXPECT_EQ(pa::CstCaptionSize(QStringLiteral("CST")), 5);
}

namespace {

// A withdrawal or delivery place in São Paulo state.
void Local(nfe::TLocal& l, const QString& nome, const QString& cnpj, const QString& rua, const QString& nro,
           const QString& bairro, int cep, const QString& cidade)
{
    l.xNome = nome;
    l.CNPJCPF = cnpj;
    l.xLgr = rua;
    l.nro = nro;
    l.xBairro = bairro;
    // The postal code is a number and loses its leading zero: 1516000 stands for 01516-000.
    l.CEP = cep;
    l.xMun = cidade;
    l.UF = QStringLiteral("SP");
}

std::unique_ptr<TfrlDANFeRLPaisagem> Paisagem(TRvdNFeDANFeRL& danfe, nfe::TNFe& n)
{
    // Document and settings are assigned before Prepare, which lays out the pages from them. The
    // caller owns the form, and pointers to its elements or page items are valid only as long as
    // it lives.
    auto form = std::make_unique<TfrlDANFeRLPaisagem>();
    form->Document = &n;
    form->Danfe = &danfe;
    EXPECT_TRUE(form->RLNFe.Prepare()) << form->RLNFe.ErrorText().toStdString();
    return form;
}

const TQRPageItem* TextItem(const TQRPage& page, const QString& text)
{
    // The first item whose whole text is equal, in page order. Text held in an item's lines is not
    // looked at; CellItem does that.
    for (const TQRPageItem& item : page.items)
        if (item.kind == TQRPageItem::Text && item.text == text) return &item;
    return nullptr;
}

// The key box: the smallest rectangle around the key barcode.
QRectF KeyBox(const TQRPage& page)
{
    // The first barcode on the page is taken as the key's. Larger frames may also contain it, so
    // the narrowest rectangle wins; without a barcode or a frame around it the result is a null
    // rectangle.
    QRectF barcode, box;
    for (const TQRPageItem& item : page.items)
        if (item.kind == TQRPageItem::Barcode && barcode.isNull()) barcode = item.rect;
    for (const TQRPageItem& item : page.items)
        if (item.kind == TQRPageItem::Shape && item.shape == qrsRectangle && item.rect.contains(barcode) &&
            (box.isNull() || item.rect.width() < box.width()))
            box = item.rect;
    return box;
}

} // namespace

TEST(DanfePaisagemPdf, LandscapePagesWithNumberSeriesKeyBarcodeAndContinuation)
{
    TRvdNFeDANFeRL danfe;
    // This test goes through the component, so the type has to be set for it to choose the
    // landscape form. Paisagem creates that form itself and needs no type.
    danfe.SetTipoDANFE(tiPaisagem);
    danfe.SetPathPDF(danfetest::OutputFolder() + "/");
    danfe.AlternaCoresProdutos = true;
    nfe::TNFe n;
    // Thirty items do not fit on page 1, which gives the continuation page checked below; P0030 is
    // the last of them.
    danfetest::Autorizada(n, 1234, 30);
    Local(n.Entrega, QStringLiteral("LOJA FILIAL NORTE"), QStringLiteral("44555666000270"),
          QStringLiteral("AVENIDA DO ESTADO"), QStringLiteral("900"), QStringLiteral("CAMBUCI"), 1516000,
          QStringLiteral("SAO PAULO"));
    n.Transp.Vol.Clear();
    nfe::TVolCollectionItem& volume = n.Transp.Vol.Add();
    volume.qVol = 1;
    volume.esp = QStringLiteral("CAIXA");
    volume.pesoB = rtl::Currency(10.5);
    // Tax substitution values on the second item, to be found under their two columns as 130,00
    // and 5,40.
    n.Det[1].Imposto.ICMS.vBCST = rtl::Currency(130);
    n.Det[1].Imposto.ICMS.vICMSST = rtl::Currency(5.4);
    danfe.ImprimirDANFEPDF(&n);
    const QString pdf = danfe.ArquivoPDF();
    const QString texto = danfetest::PdfText(pdf);
    for (const char* esperado : {"Nº 000.001.234", "SÉRIE 1", "DANFE", "CLIENTE DESTINO SA", "FAT-1234",
                                 "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR", "LOJA FILIAL NORTE",
                                 "AVENIDA DO ESTADO, 900", "BASE CALC", "ICMS S.T.", "130,00", "5,40"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_FALSE(texto.contains(QStringLiteral("Nº 000001234")));
    // Page 2 continues the items without the stub.
    ASSERT_EQ(texto.count(u'\f'), 2);
    const QString segunda = danfetest::PdfText(pdf, 2);
    EXPECT_TRUE(segunda.contains(QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS")));
    EXPECT_TRUE(segunda.contains(QStringLiteral("P0030")));
    EXPECT_FALSE(segunda.contains(QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR")));
    // With -singlefile pdftoppm adds no page number to the name, so the file is exactly
    // danfe-paisagem-2.png.
    danfetest::Run(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                    QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"), pdf,
                    danfetest::OutputFolder() + "/danfe-paisagem-2"});
    EXPECT_TRUE(QFileInfo::exists(danfetest::OutputFolder() + "/danfe-paisagem-2.png"));
    const QString info = danfetest::Run("pdfinfo", {pdf});
    // pdfinfo gives the width before the height, so a landscape page has the larger number first.
    const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+)").match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble()) << "landscape";
    // The page rendered as a PNG (kept) and the key read back from it.
    EXPECT_EQ(danfetest::Barcodes(pdf, danfetest::OutputFolder() + "/danfe-paisagem.png"),
              QStringList{danfetest::Chave(1234)});
}

TEST(DanfePaisagemLayout, DuplicatesBlockAndRowHeight)
{
    // The counts cover one, two and three rows, the last with more duplicates than slots; the
    // numbers are those of the rule test, now read from the prepared form.
    const struct {
        int duplicatas;
        const char* titulo;
        int frame;
        int banda;
    } casos[] = {{3, "DUPL", 27, 28}, {7, "DUPLICATA", 39, 40}, {20, "DUPLICATA", 51, 52}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.duplicatas);
        TRvdNFeDANFeRL danfe;
        nfe::TNFe n;
        danfetest::Autorizada(n);
        // The document comes with duplicates of its own, which would add to the count.
        n.Cobr.Dup.Clear();
        for (int d = 1; d <= c.duplicatas; ++d) {
            auto& dup = n.Cobr.Dup.Add();
            // Three digits with leading zeros, so that "015" and "016" can be looked for on the
            // page.
            dup.nDup = QStringLiteral("%1").arg(d, 3, 10, QChar(u'0'));
            dup.vDup = rtl::Currency(10);
        }
        auto form = Paisagem(danfe, n);
        EXPECT_EQ(form->Label("rlbFaturaTitulo")->Caption, QString::fromUtf8(c.titulo));
        EXPECT_EQ(form->Element("rliFatura1")->Height, c.frame);
        EXPECT_EQ(form->Band("rlbFatura")->Height, c.banda);
        const QString texto = form->RLNFe.Pages().pages[0].Text();
        // Of the three cases only the one with 20 duplicates reaches the fifteenth slot.
        EXPECT_EQ(texto.contains(QStringLiteral("015")), c.duplicatas >= 15);
        EXPECT_FALSE(texto.contains(QStringLiteral("016"))) << "fifteen slots at most";
    }
    for (auto [nome, altura] : {std::pair{nfCourierNew, 10}, {nfTimesNewRoman, 11}}) {
        TRvdNFeDANFeRL danfe;
        danfe.Fonte().Nome = nome;
        nfe::TNFe n;
        danfetest::Autorizada(n);
        // The item band must take the height given by ItemRowHeight for the font: 10 for Courier
        // New, 11 for Times New Roman.
        EXPECT_EQ(Paisagem(danfe, n)->Band("rlbItens")->Height, altura);
    }
}

TEST(DanfePaisagemLayout, StubOnPageOneOnlyAndItsWidthToTheKeyBox)
{
    TRvdNFeDANFeRL danfe;
    nfe::TNFe n;
    // A long document is needed, since the stub's absence can be seen only on a second page.
    danfetest::Longa(n);
    auto form = Paisagem(danfe, n);
    const auto& pages = form->RLNFe.Pages().pages;
    ASSERT_GE(pages.size(), 2u);
    const QString recebedor = QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR");
    const TQRPageItem* stub = TextItem(pages[0], recebedor);
    ASSERT_NE(stub, nullptr);
    EXPECT_EQ(stub->angle, 90);
    // The stub stands inside the left margin, so the margin is converted from millimetres to the
    // units of the page items before comparing.
    EXPECT_LT(stub->rect.right(), form->RLNFe.MMToUnits(form->RLNFe.LeftMargin)) << "left of the bands";
    EXPECT_EQ(TextItem(pages[1], recebedor), nullptr);
    const QRectF um = KeyBox(pages[0]), dois = KeyBox(pages[1]);
    // The content of page 2 widens by the removed stub, and the key box takes the whole gain.
    EXPECT_NEAR(dois.width() - um.width(), 73, 0.01);
    // The portrait stub bands never print.
    EXPECT_EQ(TextItem(pages[0], QStringLiteral("DATA DE RECEBIMENTO"))->angle, 90);

    TRvdNFeDANFeRL rodape;
    rodape.PosCanhoto = prRodape;
    nfe::TNFe curta;
    danfetest::Autorizada(curta);
    auto direita = Paisagem(rodape, curta);
    const TQRPageItem* canhoto = TextItem(direita->RLNFe.Pages().pages[0], recebedor);
    ASSERT_NE(canhoto, nullptr);
    const double pageWidth = direita->RLNFe.PageWidthUnits();
    // 57 is the stub's width and 26 the distance it keeps from the paper's edge on the left side,
    // used here as a limit on the right.
    EXPECT_GT(canhoto->rect.left(), pageWidth - 26 - 57) << "the stub at the page's right edge";
    EXPECT_LT(canhoto->rect.right(), pageWidth);
}

TEST(DanfePaisagemLayout, EanColumnBetweenCodeAndDescription)
{
    nfe::TNFe n;
    danfetest::Autorizada(n);
    // The code is in the document for both forms, so the setting alone decides whether the column
    // prints.
    n.Det[0].Prod.cEAN = QStringLiteral("7891234567895");
    TRvdNFeDANFeRL sem;
    auto semEan = Paisagem(sem, n);
    EXPECT_FALSE(semEan->Element("txtEAN")->Enabled);
    EXPECT_FALSE(semEan->Element("rllCabEAN")->Enabled);
    EXPECT_FALSE(semEan->RLNFe.Pages().pages[0].Text().contains(QStringLiteral("7891234567895")));

    TRvdNFeDANFeRL com;
    com.SetTipoDANFE(tiPaisagem);
    com.SetExibeEAN(true);
    auto comEan = Paisagem(com, n);
    ASSERT_TRUE(comEan->Element("txtEAN")->Enabled);
    const TQRPage& page = comEan->RLNFe.Pages().pages[0];
    const TQRPageItem* ean = nullptr;
    // A cell may keep its content in lines instead of text, so both are searched.
    for (const TQRPageItem& item : page.items)
        if (item.text == QStringLiteral("7891234567895") || item.lines.contains(QStringLiteral("7891234567895")))
            ean = &item;
    ASSERT_NE(ean, nullptr);
    const double codigo = comEan->Element("txtCodigo")->Left, descricao = comEan->Element("txtDescricao")->Left;
    EXPECT_LT(codigo, comEan->Element("txtEAN")->Left);
    EXPECT_LT(comEan->Element("txtEAN")->Left + comEan->Element("txtEAN")->Width, descricao);
    // The same 74 units as in the rule: 70 for the column and 4 around its border.
    EXPECT_NEAR(semEan->Element("txtDescricao")->Width - comEan->Element("txtDescricao")->Width, 74, 0.01);
    EXPECT_NE(TextItem(page, QStringLiteral("EAN")), nullptr);
}

TEST(DanfePaisagemLayout, IssuerAddressCnpjCaptionAndCashPayment)
{
    TRvdNFeDANFeRL danfe;
    nfe::TNFe n;
    danfetest::Autorizada(n);
    // The cash payment text is expected from the document's 3.10 layout with the payment indicator
    // set in Ide.
    n.infNFe.SetVersao(3.10);
    n.Ide.indPag = ipVista;
    auto form = Paisagem(danfe, n);
    const QString texto = form->RLNFe.Pages().pages[0].Text();
    // The postal code follows the district after a single blank; the next check rules out a dash
    // between them.
    EXPECT_TRUE(texto.contains(QStringLiteral("CENTRO CEP:01001-000"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral(" - CEP:")));
    EXPECT_TRUE(texto.contains(QStringLiteral("PAGAMENTO À VISTA")));
    EXPECT_EQ(form->Label("rliEmitGridCap1_2")->Caption, QStringLiteral("CNPJ"));
}

TEST(DanfePaisagemLayout, TaxTotalsColumnsFollowTheApproximateTaxes)
{
    // An approximate tax total of 12.5 shows the column and puts the second divider at 182. Zero
    // hides it and moves that divider to 219, the values of TaxRowColumns.
    for (auto [vTotTrib, primeiro, aproximado] : {std::tuple{12.5, 182, true}, {0.0, 219, false}}) {
        SCOPED_TRACE(vTotTrib);
        TRvdNFeDANFeRL danfe;
        nfe::TNFe n;
        danfetest::Autorizada(n);
        n.Total.ICMSTot.vTotTrib = rtl::Currency(vTotTrib);
        auto form = Paisagem(danfe, n);
        EXPECT_EQ(form->Element("rliImpDiv1_1")->Left, primeiro);
        // The last divider holds its place whether the column before it is shown or hidden.
        EXPECT_EQ(form->Element("rliImpDiv1_5")->Left, 789);
        EXPECT_EQ(form->Element("rliImpDiv1_4")->Enabled, aproximado);
        EXPECT_EQ(form->RLNFe.Pages().pages[0].Text().contains(QStringLiteral("VALOR APROXIMADO DOS TRIBUTOS")),
                  aproximado);
    }
}

TEST(DanfePaisagemRules, FontRulesByFamilyTagAndPanel)
{
    // times stays as constructed, so its rows also fix the defaults: Times New Roman, values at 9
    // and not bold. Each of the others changes one setting.
    TFonte times, arial, courier, negrito;
    arial.Nome = nfArial;
    courier.Nome = nfCourierNew;
    negrito.Negrito = true;
    // The fields up to family go into the rule and the rest is the result. A value outside a panel
    // gets family, size and weight from the settings: 7 bold becomes 9 plain. Inside a panel it
    // changes family alone. Courier New takes a point off plain text, 10 to 9, but leaves captions
    // and item cells at their size, and moves a header line up by one. In the duplicates block, 12
    // bold drops to 9 plain while 7 bold is kept.
    const struct {
        const char* caso;
        const TFonte* fonte;
        int tag;
        bool inner, duplicates;
        double size;
        bool bold;
        const char *family, *esperada;
        double sizeAfter;
        bool boldAfter;
        int topDelta;
    } casos[] = {
        {"value", &times, pa::kTagValor, false, false, 7, true, "Arial", "Times New Roman", 9, false, 0},
        {"value, bold setting", &negrito, pa::kTagValor, false, false, 7, false, "Arial", "Times New Roman", 9, true,
         0},
        {"value in a panel: family only", &times, pa::kTagValor, true, false, 7, true, "Arial", "Times New Roman", 7,
         true, 0},
        {"place value left alone", &times, pa::kTagLocal, false, false, 7, false, "Arial", "Times New Roman", 7, false,
         0},
        {"address under Arial", &arial, pa::kTagEndereco, false, false, 7, false, "Times New Roman", "Arial", 8, false,
         0},
        {"memo keeps its family", &arial, danfe::tagMemo, false, false, 7, false, "Times New Roman", "Times New Roman",
         7, false, 0},
        {"memo in a panel does not", &arial, danfe::tagMemo, true, false, 7, false, "Times New Roman", "Arial", 7,
         false, 0},
        {"Courier: plain text", &courier, danfe::tagOutros, false, false, 10, false, "Arial", "Courier New", 9, false,
         0},
        {"Courier: plain text in a panel", &courier, danfe::tagOutros, true, false, 10, false, "Arial", "Courier New",
         9, false, 0},
        {"Courier: caption in a panel", &courier, danfe::tagLegenda, true, false, 5, false, "Arial", "Courier New", 5,
         false, 0},
        {"Courier: address", &courier, pa::kTagEndereco, false, false, 7, false, "Arial", "Courier New", 8, false, 0},
        {"Courier: header line", &courier, pa::kTagLinhaCabecalho, false, false, 7, false, "Arial", "Courier New", 7,
         false, -1},
        {"Courier: item cell", &courier, danfe::tagItem, true, false, 6, false, "Arial", "Courier New", 6, false, 0},
        {"duplicates: too large", &times, danfe::tagOutros, false, true, 12, true, "Arial", "Times New Roman", 9, false,
         0},
        {"duplicates: small enough", &times, danfe::tagOutros, false, true, 7, true, "Arial", "Times New Roman", 7,
         true, 0},
    };
    for (const auto& c : casos) {
        // Names the row in a failure message, as the checks below are the same for all the rows.
        SCOPED_TRACE(c.caso);
        TQRFont font;
        font.Name = QString::fromLatin1(c.family);
        font.Size = c.size;
        font.Bold = c.bold;
        const TFontRuleResult r = pa::FontRule(font, c.tag, c.inner, c.duplicates, *c.fonte);
        EXPECT_EQ(r.Font.Name, QString::fromLatin1(c.esperada));
        EXPECT_EQ(r.Font.Size, c.sizeAfter);
        EXPECT_EQ(r.Font.Bold, c.boldAfter);
        EXPECT_EQ(r.TopDelta, c.topDelta);
    }
}

namespace {

// The page items of the item rows' shaded backgrounds, by their top.
std::map<double, std::vector<QRectF>> Shaded(const TQRPage& page, const QColor& color)
{
    // Tops are rounded before they serve as keys, so the backgrounds of one row fall together
    // despite fractions. The rectangles of a row keep their page order, on which the left and
    // right panel check depends.
    std::map<double, std::vector<QRectF>> out;
    for (const TQRPageItem& item : page.items)
        if (!item.transparent && item.background == color) out[std::round(item.rect.top())].push_back(item.rect);
    return out;
}

// Used for the item cells, whose content may be in lines; the pointer is null when nothing
// matches.
const TQRPageItem* CellItem(const TQRPage& page, const QString& text)
{
    for (const TQRPageItem& item : page.items)
        if (item.text == text || item.lines.contains(text)) return &item;
    return nullptr;
}

} // namespace

TEST(DanfePaisagemLayout, ItemGridInTwoPanelsOverItsContinuationPages)
{
    TRvdNFeDANFeRL danfe;
    danfe.AlternaCoresProdutos = true;
    nfe::TNFe n;
    danfetest::Longa(n);
    // Values on the first item, so that the two substitution columns can be located on page 1.
    n.Det[0].Imposto.ICMS.vBCST = rtl::Currency(120);
    n.Det[0].Imposto.ICMS.vICMSST = rtl::Currency(3.6);
    auto form = Paisagem(danfe, n);
    const auto& pages = form->RLNFe.Pages().pages;
    ASSERT_GE(pages.size(), 2u);
    const double bandLeft = form->RLNFe.MMToUnits(form->RLNFe.LeftMargin);

    // Page 1: the right panel one unit after the 363-wide left one, the ST columns in it.
    const TQRPageItem* ncm = TextItem(pages[0], QStringLiteral("NCM / SH"));
    ASSERT_NE(ncm, nullptr);
    EXPECT_NEAR(ncm->rect.left(), bandLeft + 364, 0.01);
    for (const char* caption : {"BASE CALC", "ICMS S.T."})
        EXPECT_NE(TextItem(pages[0], QString::fromUtf8(caption)), nullptr) << caption;
    const TQRPageItem* stBase = CellItem(pages[0], QStringLiteral("120,00"));
    const TQRPageItem* stValue = CellItem(pages[0], QStringLiteral("3,60"));
    ASSERT_TRUE(stBase && stValue);
    // Inside the right panel the substitution base stands at 449 and its value at 501.
    EXPECT_NEAR(stBase->rect.left(), bandLeft + 364 + 449, 0.01);
    EXPECT_NEAR(stValue->rect.left(), bandLeft + 364 + 501, 0.01);

    // Page 2: the content starts where the stub stood; the description column takes its width
    // and the right panel, with its rows, keeps its place on the paper.
    const QString desc = QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇO");
    ASSERT_TRUE(TextItem(pages[0], desc) && TextItem(pages[1], desc));
    EXPECT_NEAR(TextItem(pages[1], desc)->rect.width() - TextItem(pages[0], desc)->rect.width(), 73, 0.01);
    const TQRPageItem* ncm2 = TextItem(pages[1], QStringLiteral("NCM / SH"));
    ASSERT_NE(ncm2, nullptr);
    EXPECT_NEAR(ncm2->rect.left(), ncm->rect.left(), 0.01);
    const TQRPageItem* code2 = nullptr;
    // Takes the first one-line cell starting with "P00", which is the code of the first item on
    // page 2.
    for (const TQRPageItem& item : pages[1].items)
        if (item.lines.size() == 1 && item.lines[0].startsWith(QStringLiteral("P00")) && !code2) code2 = &item;
    ASSERT_NE(code2, nullptr);
    // The left panel moves 73 units left into the stub's place, and the code cell sits 2 units
    // inside it.
    EXPECT_NEAR(code2->rect.left(), bandLeft - 73 + 2, 0.01) << "the left panel starts at the page's margin";
    for (const TQRPageItem& item : pages[1].items)
        if (item.lines == QStringList{QStringLiteral("84713012")}) {
            EXPECT_NEAR(item.rect.left(), ncm2->rect.left(), 0.01) << "rows held under their header";
            break;
        }

    // Rows 2, 4, ... shaded in both panels, counted across the pages; the first is not.
    const QColor color = form->ItemHighlightColor;
    int shadedRows = 0;
    // Page 1 and the first continuation page are enough to show that the alternation is not
    // restarted.
    for (size_t p = 0; p < 2; ++p) {
        // The tops of the rows that should be shaded, taken from the item code: "P0002" without
        // its "P" is 2, an even number.
        std::set<double> even;
        for (const TQRPageItem& item : pages[p].items)
            if (item.lines.size() == 1 && item.lines[0].startsWith(QStringLiteral("P00")) &&
                item.lines[0].mid(1).toInt() % 2 == 0)
                even.insert(std::round(item.rect.top()));
        const auto shaded = Shaded(pages[p], color);
        // Without this check a page with no shading at all would pass the loop unnoticed.
        ASSERT_FALSE(shaded.empty());
        for (const auto& [top, rects] : shaded) {
            EXPECT_TRUE(even.count(top)) << "page " << p + 1 << " row at " << top;
            // Stops here on another count, because both rectangles are read by index below.
            ASSERT_EQ(rects.size(), 2u);
            // The panels are one unit apart, and the left one must come first in page order.
            EXPECT_NEAR(rects[0].right() + 1, rects[1].left(), 0.01) << "left then right panel";
            EXPECT_NEAR(rects[1].width(), 634, 0.01);
        }
        // The loop shows that every shaded row is even; equal counts add that no even row was left
        // out.
        EXPECT_EQ(shaded.size(), even.size());
        shadedRows += int(shaded.size());
    }
    EXPECT_GT(shadedRows, 10);

    // The alternating colours are not switched on here, so no item may have the highlight colour
    // as background.
    TRvdNFeDANFeRL liso;
    nfe::TNFe curta;
    danfetest::Autorizada(curta);
    EXPECT_TRUE(Shaded(Paisagem(liso, curta)->RLNFe.Pages().pages[0], color).empty());
}

TEST(DanfePaisagemLayout, InfoRowsTakeTheStubsWidthFromPageTwo)
{
    TRvdNFeDANFeRL danfe;
    // Puts the additional information of a product in a row of its own; the loop gives a text to
    // every item so that all of them have one.
    danfe.ExibeInforAdicProduto = infSeparadamente;
    nfe::TNFe n;
    danfetest::Longa(n);
    for (int i = 0; i < n.Det.Count(); ++i) n.Det[i].infAdProd = QStringLiteral("LOTE %1").arg(i + 1);
    auto form = Paisagem(danfe, n);
    const auto& pages = form->RLNFe.Pages().pages;
    ASSERT_GE(pages.size(), 2u);
    // The line spans both panels: 363 for the left, 1 between them and 634 for the right.
    EXPECT_EQ(form->SavedInfoLineWidth, 998);
    // Counts horizontal lines of one width, with a small tolerance because the widths are floating
    // point.
    auto lines = [](const TQRPage& page, double width) {
        int count = 0;
        for (const TQRPageItem& item : page.items)
            if (item.kind == TQRPageItem::Shape && item.shape == qrsHorLine &&
                std::abs(item.rect.width() - width) < 0.01)
                ++count;
        return count;
    };
    // The widened line, 998 + 73 = 1071, must not appear while the stub is on the page.
    EXPECT_EQ(lines(pages[0], 998 + 73), 0);
    EXPECT_GT(lines(pages[1], 998 + 73), 5) << "every information row of page 2";
    EXPECT_TRUE(pages[1].Text().contains(QStringLiteral("LOTE")));
}

TEST(DanfePaisagemLayout, WithdrawalAndDeliveryInTwoRowsWithTheRecipientsFont)
{
    TRvdNFeDANFeRL danfe;
    // Bold and size 10 differ from the defaults, so values that ignored the settings would be
    // noticed.
    danfe.Fonte().Negrito = true;
    danfe.Fonte().TamanhoFonteDemaisCampos = 10;
    nfe::TNFe n;
    danfetest::Autorizada(n);
    // The withdrawal place alone is filled; the delivery group stays empty and its band must be
    // disabled.
    Local(n.Retirada, QStringLiteral("DEPOSITO CENTRAL"), QStringLiteral("11222333000181"),
          QStringLiteral("RUA DO PORTO"), QStringLiteral("7"), QStringLiteral("CAIS"), 11010000,
          QStringLiteral("SANTOS"));
    n.Retirada.IE = QStringLiteral("123456789");
    n.Retirada.fone = QStringLiteral("1140041234");
    auto form = Paisagem(danfe, n);
    TQRBand* retirada = form->Band("rlbQuandoRetirada");
    ASSERT_NE(retirada, nullptr);
    EXPECT_TRUE(retirada->Enabled);
    EXPECT_FALSE(form->Band("rlbQuandoEntrega")->Enabled) << "no delivery street";
    // Two rows of the common height plus 3 units, so the expected value follows AltLinhaComun if
    // that setting changes.
    EXPECT_EQ(retirada->Height, 2 * danfe.AltLinhaComun + 1 + 2);
    const QString texto = form->RLNFe.Pages().pages[0].Text();
    for (const char* esperado : {"INFORMAÇÕES", "DE RETIRADA", "DEPOSITO CENTRAL", "11.222.333/0001-81", "123456789",
                                 "(11)4004-1234", "RUA DO PORTO, 7", "CAIS", "11010-000", "SANTOS", "TELEFONE / FAX"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_FALSE(texto.contains(QStringLiteral("DE ENTREGA")));
    // Both rows in one frame: the name's row above the address's.
    EXPECT_LT(form->Element("rllRetiradaNome")->Top, form->Element("rllRetiradaEndereco")->Top);
    // Elements with the same top share a row: name and telephone in the first, address and state
    // in the second.
    EXPECT_EQ(form->Element("rllRetiradaNome")->Top, form->Element("rllRetiradaFone")->Top);
    EXPECT_EQ(form->Element("rllRetiradaEndereco")->Top, form->Element("rllRetiradaUF")->Top);
    EXPECT_EQ(form->Label("rllRetiradaTitulo1")->Angle, 90);
    // The values take the recipient name's font, not the value rule's.
    const TQRFont nome = form->Label("rllDestNome")->Font;
    // With the field size set to 10 the recipient's name prints at 11, and the fields below are
    // compared with it and not with the setting.
    EXPECT_EQ(nome.Size, 11);
    EXPECT_TRUE(nome.Bold);
    for (const char* campo : {"rllRetiradaNome", "rllRetiradaCEP", "rllRetiradaUF"}) {
        EXPECT_EQ(form->Label(campo)->Font.Size, nome.Size) << campo;
        EXPECT_EQ(form->Label(campo)->Font.Bold, nome.Bold) << campo;
    }
}

TEST(DanfePaisagemLayout, FontFamilyReachesValuesHeadersAndCells)
{
    TRvdNFeDANFeRL courier;
    courier.Fonte().Nome = nfCourierNew;
    nfe::TNFe n;
    danfetest::Autorizada(n);
    auto c = Paisagem(courier, n);
    EXPECT_EQ(c->Label("rllDestNome")->Font.Name, QStringLiteral("Courier New"));
    EXPECT_EQ(c->Label("rllDestNome")->Font.Size, 9);
    // This label ends at 7, two points below what the one-point reduction for Courier New gives.
    EXPECT_EQ(c->Label("rllNumNF1")->Font.Size, 10 - 1 - 2);
    EXPECT_EQ(c->Label("rllCabNCM")->Font.Name, QStringLiteral("Courier New"));
    // Element returns the base type, which has no font; the cast holds because the item cells are
    // memos.
    EXPECT_EQ(static_cast<TQRMemo*>(c->Element("txtNCM"))->Font.Name, QStringLiteral("Courier New"));
    // The family changes but the size stays at 6, as item cells are exempt from the Courier
    // reduction.
    EXPECT_EQ(static_cast<TQRMemo*>(c->Element("txtNCM"))->Font.Size, 6);

    TRvdNFeDANFeRL arial;
    arial.Fonte().Nome = nfArial;
    // An address size set by the user replaces the default of 8 and is checked below as it was
    // given.
    arial.Fonte().TamanhoFonteEndereco = 6;
    auto a = Paisagem(arial, n);
    EXPECT_EQ(a->Label("rllDestNome")->Font.Name, QStringLiteral("Arial"));
    // The additional data memo keeps its own family under Arial, the exception in the font rules
    // for memos outside a panel.
    EXPECT_EQ(static_cast<TQRMemo*>(a->Element("rlmDadosAdicionais"))->Font.Name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(static_cast<TQRMemo*>(a->Element("rlmEndereco"))->Font.Size, 6);
    EXPECT_EQ(a->Label("rllCabCST")->Font.Size, 5);
}

TEST(DanfePaisagemLayout, LogoAboveTheNameHasNoEffect)
{
    nfe::TNFe n;
    danfetest::Autorizada(n);
    // The two prints differ in this one setting, so any difference in position would come from it.
    TRvdNFeDANFeRL normal, emCima;
    emCima.LogoemCima = true;
    auto a = Paisagem(normal, n);
    auto b = Paisagem(emCima, n);
    for (const char* nome : {"rliLogo", "rlmEmitente", "rlmEndereco"}) {
        const TQRPrintable* x = a->Element(nome);
        const TQRPrintable* y = b->Element(nome);
        // Position and size are compared together as one rectangle, for the logo, the issuer's
        // name and the address.
        EXPECT_EQ(QRectF(x->Left, x->Top, x->Width, x->Height), QRectF(y->Left, y->Top, y->Width, y->Height)) << nome;
    }
    EXPECT_TRUE(emCima.LogoemCima) << "the setting itself is kept";
}
