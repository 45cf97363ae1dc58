#include "fiscal/prints/DANFeRLPaisagem.h"

#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/prints/DANFeRLPaisagemRules.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace dfe {

namespace pa = danfe::paisagem;

namespace {

constexpr double kPortraitWidth = 740;
constexpr double kStubHeight = 742;
constexpr double kStubLine = 138; // the stub's horizontal line under the number
constexpr double kStubShortLine = 617;
constexpr double kTitleColumn = 32; // the upright block titles

// Elements standing on the page beside the bands: they never make their band taller.
template <class T>
class TNaPagina : public T {
public:
    using T::T;
    double MeasureHeight(TQRContext&) override { return -this->Top; }
};

} // namespace

TfrlDANFeRLPaisagem::TfrlDANFeRLPaisagem()
{
    RLNFe.ReportTitle = QStringLiteral("Danfe Paisagem");
    RLNFe.Orientation = poLandscape;
    AdditionalMemoHeight = 92;
}

TfrlDANFeRL::TLayoutClass TfrlDANFeRLPaisagem::Layout()
{
    return [] { return std::unique_ptr<TfrlDANFeRL>(new TfrlDANFeRLPaisagem()); };
}

void TfrlDANFeRLPaisagem::InitializeLayout()
{
    TfrlDANFeRLRetrato::InitializeLayout();
    RLNFe.Orientation = poLandscape;
    Spread();
    LayoutTaxTotals();
    LayoutDuplicates();
    BuildStub();
    // Item rows by the font family, every cell at the row's top.
    ItemRowMinHeight = pa::ItemRowHeight(Danfe->Fonte().Nome);
    TQRBand* itens = Band(QStringLiteral("rlbItens"));
    itens->Height = ItemRowMinHeight;
    AddEanColumn();
    for (const auto& c : itens->Controls())
        if (c->Name.startsWith(QStringLiteral("txt")))
            c->Top = 0;
    // The code cell shows the product's own code; the EAN has its column.
    itens->BeforePrint = [this, previous = itens->BeforePrint](bool& print) {
        if (previous)
            previous(print);
        const nfe::TProd& p = Document->Det[CurrentItem].Prod;
        SetValue(QStringLiteral("txtCodigo"), p.cProd);
        if (TQRPrintable* ean = Element(QStringLiteral("txtEAN")))
            static_cast<TQRMemo*>(ean)->Lines = {p.cEAN};
    };
}

void TfrlDANFeRLPaisagem::Spread()
{
    // The bands start right of the stub and are 998 wide; the blocks keep their portrait order
    // and proportions across that width.
    const pa::TStubPlacement place = pa::StubPlacement(Danfe->PosCanhoto);
    const double unitsPerMM = RLNFe.MMToUnits(1);
    RLNFe.LeftMargin = place.ContentLeft / unitsPerMM;
    RLNFe.RightMargin = (pa::kPageWidth - place.ContentLeft - pa::kBandWidth) / unitsPerMM;
    const double f = pa::kBandWidth / kPortraitWidth;
    for (const auto& band : RLNFe.Bands())
        for (const auto& c : band->Controls()) {
            c->Left *= f;
            c->Width *= f;
        }
    // The blocks' titles stand upright in a column left of their frames, which move up into the
    // title row's place.
    const std::pair<const char*, const char*> titled[] = {
        {"rlbDestinatario", "rlbDestinatarioTitulo"}, {"rlbRetirada", "rlbRetiradaTitulo"}, {"rlbEntrega", "rlbEntregaTitulo"}, {"rlbFaturaReal", "rlbFaturaRealTitulo"}, {"rlbImposto", "rlbImpostoTitulo"}, {"rlbTransp", "rlbTranspTitulo"}, {"rlbISSQN", "rlbISSQNTitulo"}, {"rlbDadosAdicionais", "rllDadosAdicionais"}};
    constexpr double rowTitle = 11;
    const double g = (pa::kBandWidth - kTitleColumn) / double(pa::kBandWidth);
    for (const auto& [bandName, titleName] : titled) {
        TQRBand* band = Band(QString::fromLatin1(bandName));
        TQRPrintable* title = Element(QString::fromLatin1(titleName));
        band->Height -= rowTitle;
        for (const auto& c : band->Controls()) {
            if (c.get() == title)
                continue;
            c->Left = kTitleColumn + c->Left * g;
            c->Width *= g;
            c->Top -= rowTitle;
        }
        if (auto* label = dynamic_cast<TQRLabel*>(title)) {
            label->Angle = 90;
            label->Alignment = taCenter;
            label->SetBounds(1, 1, kTitleColumn - 2, std::max(8.0, band->Height - 5));
        }
    }
}

void TfrlDANFeRLPaisagem::AddEanColumn()
{
    if (!Danfe->ExibeEAN())
        return;
    // The EAN column takes its width from the description, right after the code.
    const double f = pa::kBandWidth / kPortraitWidth;
    const pa::TCodeEanDescription sem = pa::CodeEanDescription(Danfe->LarguraCodProd, false);
    const pa::TCodeEanDescription com = pa::CodeEanDescription(Danfe->LarguraCodProd, true);
    const double taken = (com.DescLeft - sem.DescLeft) * f;
    TQRBand* cab = Band(QStringLiteral("rlbCabecalhoItens"));
    TQRBand* itens = Band(QStringLiteral("rlbItens"));
    auto* descHeader = Element(QStringLiteral("rllCabDescricao"));
    auto* descCell = Element(QStringLiteral("txtDescricao"));
    auto* caption = Lbl(cab, QStringLiteral("rllCabEAN"), QStringLiteral("EAN"), descHeader->Left, 18, com.EanWidth * f, 7,
                        5, danfe::tagLegenda, false, taCenter);
    Line(cab, QStringLiteral("rliCabEAN"), qrsVertLine, caption->Left + caption->Width + 2, 11, 0, 19);
    auto* cell = Memo(itens, QStringLiteral("txtEAN"), descCell->Left, descCell->Top, com.EanWidth * f,
                      descCell->Height, static_cast<TQRMemo*>(descCell)->Font.Size, danfe::tagItem);
    cell->Font = static_cast<TQRMemo*>(descCell)->Font;
    cell->WordWrap = false;
    auto* row = Line(itens, QStringLiteral("rliItemEAN"), qrsVertLine, cell->Left + cell->Width + 2, 0, 0,
                     itens->Height);
    rowLines_.push_back(row);
    for (TQRPrintable* e : {descHeader, descCell}) {
        e->Left += taken;
        e->Width -= taken;
    }
}

void TfrlDANFeRLPaisagem::BuildStub()
{
    const pa::TStubPlacement place = pa::StubPlacement(Danfe->PosCanhoto);
    TQRBand* band = Band(QStringLiteral("rlbEmitente"));
    const double x = place.StubLeft - place.ContentLeft;
    const double cut = place.CutLeft - place.ContentLeft;
    const double divider = pa::StubDivider(Danfe->ExibeResumoCanhoto);
    auto shape = [&](const QString& name, TQRShapeType kind, double l, double t, double w, double h) {
        auto* s = band->Add<TNaPagina<TQRShape>>(name);
        s->Shape = kind;
        s->SetBounds(l, t, w, h);
        stub_.push_back(s);
        return s;
    };
    auto text = [&](const QString& name, const QString& caption, double l, double t, double w, double h, double size,
                    bool bold = false) {
        auto* label = band->Add<TNaPagina<TQRLabel>>(name, caption);
        label->SetBounds(l, t, w, h);
        label->Angle = 90;
        label->Font.Name = QStringLiteral("Times New Roman");
        label->Font.Size = size;
        label->Font.Bold = bold;
        label->Alignment = taCenter;
        stub_.push_back(label);
        return label;
    };
    const nfe::TNFe& nfe = *Document;
    shape(QStringLiteral("pnlCanhoto"), qrsRectangle, x, 0, pa::kStubWidth, kStubHeight);
    shape(QStringLiteral("rliCanhotoH"), qrsHorLine, x, kStubLine, pa::kStubWidth, 0);
    shape(QStringLiteral("rliCanhotoV"), qrsVertLine, x + divider, kStubLine, 0, kStubHeight - kStubLine);
    shape(QStringLiteral("rliCanhotoCurta"), qrsHorLine, x + divider, kStubShortLine, pa::kStubWidth - divider, 0);
    text(QStringLiteral("rllCanhotoNFe"), QStringLiteral("NF-e"), x + 2, 2, 18, 134, 12, true);
    text(QStringLiteral("rllCanhotoNumero"), pa::NumeroTexto(nfe.Ide.nNF), x + 20, 2, 18, 134, 8, true);
    text(QStringLiteral("rllCanhotoSerie"), pa::SerieTexto(nfe.Ide.serie), x + 38, 2, 18, 134, 8, true);
    QString receipt = QStringLiteral("RECEBEMOS DE %s OS PRODUTOS / SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADO AO LADO");
    receipt.replace(QStringLiteral("%s"), nfe.Emit.xNome);
    auto* recibo = text(QStringLiteral("rllCanhotoRecebemos"), receipt, x + 1, kStubLine + 2, 10,
                        kStubHeight - kStubLine - 4, 6);
    recibo->Alignment = taLeftJustify;
    if (Danfe->ExibeResumoCanhoto) {
        auto* resumo = text(QStringLiteral("rllCanhotoResumo"), Label(QStringLiteral("rllResumo"))->Caption, x + 12,
                            kStubLine + 2, 10, kStubHeight - kStubLine - 4, 6);
        resumo->Alignment = taLeftJustify;
    }
    text(QStringLiteral("rllCanhotoData"), QStringLiteral("DATA DE RECEBIMENTO"), x + divider + 3, kStubShortLine + 2,
         8, kStubHeight - kStubShortLine - 4, 5);
    text(QStringLiteral("rllCanhotoIdentificacao"), QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"),
         x + divider + 3, kStubLine + 2, 8, kStubShortLine - kStubLine - 4, 5);
    auto* corte = shape(QStringLiteral("pnlDivisao"), qrsVertLine, cut + pa::kCutWidth / 2, 0, 0, kStubHeight);
    corte->PenColor = Qt::black;
    if (Danfe->FormularioContinuo)
        for (TQRPrintable* e : stub_)
            e->Enabled = false;

    band->BeforePrint = [this, previous = band->BeforePrint](bool& print) {
        if (previous)
            previous(print);
        if (RLNFe.PageNumber() > 1 && !stubOut_)
            MoveStubOut(true);
    };
}

void TfrlDANFeRLPaisagem::MoveStubOut(bool out)
{
    stubOut_ = out;
    const double w = out ? pa::kStubRemoval : -pa::kStubRemoval;
    const bool rodape = Danfe->PosCanhoto == prRodape;
    for (TQRPrintable* e : stub_)
        e->Enabled = !out && !Danfe->FormularioContinuo;
    // The content takes the stub's place: on the left it starts 73 further left, and the header
    // boxes that the Part of the page widens grow by the same amount.
    if (!rodape)
        for (const auto& band : RLNFe.Bands())
            for (const auto& c : band->Controls())
                if (std::find(stub_.begin(), stub_.end(), c.get()) == stub_.end())
                    c->Left -= w;
    for (const char* n : {"rliChave", "rliEmitGridFrame", "rliEmitGridH1", "rliCabecalhoItens", "LinhaDCSuperior", "LinhaDCInferior"})
        if (TQRPrintable* e = Element(QString::fromLatin1(n)))
            e->Width += w;
    if (TQRPrintable* e = Element(QStringLiteral("LinhaDCDireita")))
        e->Left += w;
    for (const char* n : {"rllMsgTeste", "rllMsgTeste2", "rlbCodigoBarras", "rllXmotivo"})
        if (TQRPrintable* e = Element(QString::fromLatin1(n)))
            e->Left += int(w) / 2;
}

void TfrlDANFeRLPaisagem::RLNFeBeforePrint(bool& print)
{
    if (stubOut_)
        MoveStubOut(false);
    TfrlDANFeRLRetrato::RLNFeBeforePrint(print);
    // The stub is the upright panel: the portrait's stub bands never print here.
    for (const char* n : {"rlbReciboHeader", "rlbReciboHeaderBarra", "rlbDivisaoRecibo"})
        if (TQRBand* b = Band(QString::fromLatin1(n)))
            b->Enabled = false;
}

void TfrlDANFeRLPaisagem::FillKeyBox()
{
    TfrlDANFeRLRetrato::FillKeyBox();
    const nfe::TNFe& nfe = *Document;
    SetValue(QStringLiteral("rllNumNF1"), pa::NumeroTexto(nfe.Ide.nNF));
    SetValue(QStringLiteral("rllSERIE1"), pa::SerieTexto(nfe.Ide.serie));
    // Two notices: the portal, then its address with the authority's site.
    SetValue(QStringLiteral("rllMsgTeste2"), QStringLiteral("www.nfe.fazenda.gov.br/portal ou no site da Sefaz autorizadora"));
    Element(QStringLiteral("rllMsgTeste3"))->Enabled = false;
}

void TfrlDANFeRLPaisagem::FillIssuer()
{
    TfrlDANFeRLRetrato::FillIssuer();
    // The first address line reads " CEP:" here; the issuer's number box says "CNPJ".
    if (auto* endereco = dynamic_cast<TQRMemo*>(Element(QStringLiteral("rlmEndereco"))); endereco && !endereco->Lines.isEmpty())
        endereco->Lines[0].replace(QStringLiteral(" - CEP:"), QStringLiteral(" CEP:"));
    if (TQRLabel* cnpj = Label(QStringLiteral("rliEmitGridCap1_2")))
        cnpj->Caption = QStringLiteral("CNPJ");
}

void TfrlDANFeRLPaisagem::FillInvoice()
{
    TfrlDANFeRLRetrato::FillInvoice();
    if (Document->infNFe.Versao() < 4.0 && Document->Ide.indPag == ipVista)
        SetValue(QStringLiteral("rllFatPagamento"), QStringLiteral("PAGAMENTO À VISTA"));
}

void TfrlDANFeRLPaisagem::LayoutTaxTotals()
{
    // Row 1 after the title column: the approximate taxes at 638, else every column wider.
    const bool totTrib = Document->Total.ICMSTot.vTotTrib.ToDouble() > 0;
    const std::vector<danfe::TTaxColumn> cols = pa::TaxRowColumns(totTrib);
    const char* vals[] = {"rllBaseICMS", "rllValorICMS", "rllBaseICMSST", "rllValorICMSST", "rllTotalTributos",
                          "rllValorProdutos"};
    for (int i = 0; i < 6; ++i) {
        const danfe::TTaxColumn& c = cols[size_t(i)];
        if (i > 0)
            if (TQRPrintable* div = Element(QStringLiteral("rliImpDiv1_%1").arg(i)); div) {
                div->Left = c.Divider;
                div->Enabled = c.Visible;
            }
        const QString name = QString::fromLatin1(vals[i]);
        if (TQRPrintable* value = Element(name)) {
            value->Left = c.ValueLeft;
            value->Width = c.ValueWidth;
        }
        if (TQRPrintable* caption = Element(name + QStringLiteral("Cap"))) {
            caption->Left = c.CaptionLeft;
            caption->Width = c.ValueWidth + 4;
            caption->Enabled = c.Visible;
        }
    }
    const std::pair<const char*, const char*> captions[] = {
        {"rllBaseICMSSTCap", "BASE CÁLC. ICMS SUBSTITUIÇÃO"}, {"rllValorICMSSTCap", "VALOR DO ICMS SUBSTITUIÇÃO"}, {"rllTotalTributosCap", "VALOR APROXIMADO DOS TRIBUTOS"}, {"rllAcessoriasCap", "OUTRAS DESPESAS ACESSÓRIAS"}};
    for (const auto& [name, caption] : captions)
        if (TQRLabel* label = Label(QString::fromLatin1(name)))
            label->Caption = QString::fromUtf8(caption);
}

void TfrlDANFeRLPaisagem::LayoutDuplicates()
{
    const int count = Document->Cobr.Dup.Count();
    auto* title = Label(QStringLiteral("rlbFaturaTitulo"));
    const pa::TDuplicatesLayout d = pa::Duplicates(count, 0);
    // The frame starts at the band's top with the upright title in a column of its own.
    constexpr double titleColumn = kTitleColumn;
    const double f = pa::kBandWidth / kPortraitWidth;
    const double groupWidth = (kPortraitWidth * f - titleColumn) / pa::kDuplicatesPerRow;
    title->Caption = d.Title;
    title->Angle = 90;
    title->Alignment = taCenter;
    title->SetBounds(1, 1, titleColumn - 2, d.FrameHeight - 3);
    Element(QStringLiteral("rliFatFundo"))->Enabled = false;
    auto* frame = Element(QStringLiteral("rliFatura1"));
    frame->SetBounds(0, 0, kPortraitWidth * f, d.FrameHeight);
    for (int g = 1; g < 4; ++g)
        Element(QStringLiteral("rliFatDiv%1").arg(g))->Enabled = false;
    for (int slot = 1; slot <= danfe::kDuplicateSlots; ++slot) {
        const bool shown = slot <= pa::kDuplicateSlots;
        const pa::TSlot s = pa::DuplicateSlot(slot);
        const double gx = titleColumn + s.Column * groupWidth, y = 11 + s.Row * 12;
        const char* names[] = {"rllFatNum", "rllFatData", "rllFatValor"};
        const double offsets[] = {3, groupWidth * 0.4, groupWidth * 0.65};
        const double widths[] = {groupWidth * 0.4 - 4, groupWidth * 0.25, groupWidth * 0.35 - 4};
        for (int k = 0; k < 3; ++k) {
            TQRPrintable* e = Element(QString::fromLatin1(names[k]) + QString::number(slot));
            e->Enabled = shown && s.Row < d.Rows;
            e->SetBounds(gx + offsets[k], y, widths[k], 11);
        }
    }
    for (int g = 0; g < 4; ++g)
        for (const char* n : {"rllFatCapNum", "rllFatCapVenc", "rllFatCapValor"})
            Element(QString::fromLatin1(n) + QString::number(g))->Enabled = false;
    TQRBand* band = Band(QStringLiteral("rlbFatura"));
    for (int g = 0; g < pa::kDuplicatesPerRow; ++g) {
        const double gx = titleColumn + g * groupWidth;
        if (g > 0) {
            auto* div = Line(band, QStringLiteral("rliFatDivP%1").arg(g), qrsVertLine, gx, 0, 0, d.FrameHeight);
            div->Enabled = true;
        }
        Lbl(band, QStringLiteral("rllFatCapP%1").arg(g), QStringLiteral("Nº DUPLICATA"), gx + 3, 1, groupWidth * 0.4, 8, 5,
            danfe::tagLegenda);
        Lbl(band, QStringLiteral("rllFatCapVencP%1").arg(g), QStringLiteral("VENC."), gx + groupWidth * 0.4, 1,
            groupWidth * 0.25, 8, 5, danfe::tagLegenda);
        Lbl(band, QStringLiteral("rllFatCapValorP%1").arg(g), QStringLiteral("VALOR"), gx + groupWidth * 0.65, 1,
            groupWidth * 0.35 - 4, 8, 5, danfe::tagLegenda, false, taRightJustify);
    }
    Line(band, QStringLiteral("rliFatTitulo"), qrsVertLine, titleColumn, 0, 0, d.FrameHeight);
    band->Height = d.BandHeight;
}

} // namespace dfe
