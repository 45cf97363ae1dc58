/*
 * Turns the portrait DANFE into a landscape page by reusing its bands and then widening, moving or
 * replacing their elements. Building comes first, then the layout step spreads the blocks over the
 * wider band and adds an upright stub beside them; the fill methods mostly let the portrait do its
 * work and correct single texts afterwards. The item table lives in header and row panels that
 * remember each element's offsets, so they can be moved as a whole. After the first page the stub
 * is taken out and the content grows into its place, and the next pass starts by undoing that.
 */
#include "fiscal/prints/DANFeRLPaisagem.h"

#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/prints/DANFeRLPaisagemRules.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dfe {

namespace pa = danfe::paisagem;

namespace {

// The width the portrait's positions refer to; Spread and LayoutDuplicates divide by it to get
// their scale, 998 / 740 or about 1.35.
constexpr double kPortraitWidth = 740;
constexpr double kStubHeight = 742;
constexpr double kStubLine = 138; // the stub's horizontal line under the number
constexpr double kStubShortLine = 617;
constexpr double kTitleColumn = 32; // the upright block titles
// The items header: the title row, then the two caption panels on the grey background.
constexpr double kHeaderHeight = 35;
constexpr double kPanelTop = 11, kPanelHeight = 23;
// The right panel starts one unit after the left one; PlacePanels keeps the same gap.
constexpr double kRightPanelLeft = pa::kLeftPanelWidth + 1;
constexpr double kLeftPanelBorder = pa::kLeftPanelWidth - 1;
constexpr double kWatermarkWidth = 327;

// Elements standing on the page beside the bands: they never make their band taller.
template <class T> class TNaPagina : public T {
public:
    using T::T;
    // Adding this to Top gives 0. The stub is 742 high and sits in the issuer's band, which would
    // otherwise have to stretch over the whole page.
    double MeasureHeight(TQRContext&) override { return -this->Top; }
};

QString CellMoney(const rtl::Currency& v) { return rvd::FormatFloatBr(v.ToDouble()); }

} // namespace

TfrlDANFeRLPaisagem::TfrlDANFeRLPaisagem()
{
    RLNFe.ReportTitle = QStringLiteral("Danfe Paisagem");
    RLNFe.Orientation = poLandscape;
    AdditionalMemoHeight = 92;
}

TfrlDANFeRL::TLayoutClass TfrlDANFeRLPaisagem::Layout()
{
    // Every call makes a new form, as a print job needs one for each document.
    return [] { return std::unique_ptr<TfrlDANFeRL>(new TfrlDANFeRLPaisagem()); };
}

// Builds the portrait's bands, then gives values and address the landscape tags by which
// ApplyFonts picks them for new measuring. ItemRowMinHeight has to be set before SetupItems runs,
// because the row's cells and lines take their height from it.
void TfrlDANFeRLPaisagem::BuildBands()
{
    // Item rows by the font family, every cell at the row's top.
    ItemRowMinHeight = pa::ItemRowHeight(Danfe->Fonte().Nome);
    TfrlDANFeRLRetrato::BuildBands();
    for (auto& [element, tag] : tags_)
        if (tag == danfe::tagValor) tag = pa::kTagValor;
    tags_[Element(QStringLiteral("rlmEndereco"))] = pa::kTagEndereco;
    // Runs after the retagging, so the new place cells keep the tags Grid gives them;
    // CopyPlaceFonts gives them their font instead.
    BuildPlaces();
}

// Turns the finished portrait layout into the landscape one. The order matters: Spread scales what
// exists, the tax and duplicate layouts then set final positions, and the stub is added last.
// Anything placed at final positions before Spread would be scaled too, unless it is listed in
// native_.
void TfrlDANFeRLPaisagem::InitializeLayout()
{
    TfrlDANFeRLRetrato::InitializeLayout();
    RLNFe.Orientation = poLandscape;
    Spread();
    // The last invoice column ends inside its frame.
    for (const char* n : {"rllFaturaValorLiquido", "rllFaturaValorLiquidoCap"})
        if (TQRPrintable* e = Element(QString::fromLatin1(n)))
            e->Width = std::min(e->Width, pa::kBandWidth - 3 - e->Left);
    // From here on positions are final landscape units, written over the scaled ones.
    LayoutTaxTotals();
    LayoutDuplicates();
    BuildStub();
    TQRLabel* cst = Label(QStringLiteral("rllCabCST"));
    cst->Font.Size = pa::CstCaptionSize(cst->Caption);
    // The new names are given only now because BuildPlaces looks the two bands up by the old ones.
    for (const char* p : {"Retirada", "Entrega"})
        Band(QStringLiteral("rlb") + QString::fromLatin1(p))->Name =
            QStringLiteral("rlbQuando") + QString::fromLatin1(p);
}

// Replaces the content of the pick-up and delivery boxes. The portrait's elements are switched off
// rather than removed, and a new grid is added to the same band and then moved right to leave room
// for the upright title.
void TfrlDANFeRLPaisagem::BuildPlaces()
{
    // Two rows instead of the portrait's three, the titles upright in two lines.
    const struct {
        const char* band;
        const char* place;
        const char* title;
    } places[] = {{"rlbRetirada", "Retirada", "DE RETIRADA"}, {"rlbEntrega", "Entrega", "DE ENTREGA"}};
    // This is 998 - 32 = 966, the sum of each row's cell widths: 476 + 150 + 180 + 160 and 376 +
    // 200 + 90 + 250 + 50.
    const double inner = pa::kBandWidth - kTitleColumn;
    for (const auto& pl : places) {
        TQRBand* band = Band(QString::fromLatin1(pl.band));
        for (const auto& c : band->Controls()) c->Enabled = false;
        // Marks where the new elements begin, so that the loop after Grid leaves the disabled ones
        // alone.
        const size_t first = band->Controls().size();
        const QString rll = QStringLiteral("rll") + QString::fromLatin1(pl.place);
        const QString prefix = QStringLiteral("rliQuando") + QString::fromLatin1(pl.place);
        const double frame = Grid(band, prefix, 0,
                                  {{{QStringLiteral("NOME / RAZÃO SOCIAL"), rll + QStringLiteral("Nome"), 476},
                                    {QStringLiteral("CNPJ / CPF"), rll + QStringLiteral("CNPJ"), 150, taCenter},
                                    {QStringLiteral("INSCRIÇÃO ESTADUAL"), rll + QStringLiteral("IE"), 180},
                                    {QStringLiteral("TELEFONE / FAX"), rll + QStringLiteral("Fone"), 160}},
                                   {{QStringLiteral("ENDEREÇO"), rll + QStringLiteral("Endereco"), 376},
                                    {QStringLiteral("BAIRRO / DISTRITO"), rll + QStringLiteral("Bairro"), 200},
                                    {QStringLiteral("CEP"), rll + QStringLiteral("CEP"), 90, taCenter},
                                    {QStringLiteral("MUNICÍPIO"), rll + QStringLiteral("Cidade"), 250},
                                    {QStringLiteral("UF"), rll + QStringLiteral("UF"), 50, taCenter}}});
        for (size_t i = first; i < band->Controls().size(); ++i) {
            TQRPrintable* c = band->Controls()[i].get();
            // Grid lays its cells out from 0, so each one moves right by the title column. The
            // frame and the inner line are also cut to the 966 units that remain.
            c->Left += kTitleColumn;
            if (c->Name == prefix + QStringLiteral("Frame") || c->Name == prefix + QStringLiteral("H1"))
                c->Width = inner;
            // Listed as native, the element is already in landscape units and Spread will not
            // scale it again.
            native_.insert(c);
        }
        // Every upright title starts 1 below its frame's top and is 3 shorter than the frame.
        const QString titles[] = {QStringLiteral("INFORMAÇÕES"), QString::fromLatin1(pl.title)};
        // Each of the two title lines gets (32 - 2) / 2 = 15 units, starting at 1 and at 16.
        const double column = (kTitleColumn - 2) / 2;
        for (int i = 0; i < 2; ++i) {
            auto* title = Lbl(band, rll + QStringLiteral("Titulo%1").arg(i + 1), titles[i], 1 + i * column, 1, column,
                              frame - 3, 6, danfe::tagTitulo, true, taCenter);
            title->Angle = 90;
            native_.insert(title);
        }
        band->Height = frame + 2;
    }
}

// Must follow the new measuring in ApplyFonts, as it copies the recipient name's final font and
// height. The bottom line is kept: a value at Top 10 with height 10 ends at 20, and with a new
// height of 12 it starts at 8.
void TfrlDANFeRLPaisagem::CopyPlaceFonts()
{
    // The place values take the recipient name's font, on their rows' bottom lines.
    const TQRLabel* nome = Label(QStringLiteral("rllDestNome"));
    for (const char* p : {"Retirada", "Entrega"})
        for (const char* f : {"Nome", "CNPJ", "IE", "Fone", "Endereco", "Bairro", "CEP", "Cidade", "UF"}) {
            TQRLabel* value = Label(QStringLiteral("rll") + QString::fromLatin1(p) + QString::fromLatin1(f));
            const double bottom = value->Top + value->Height;
            value->Font = nome->Font;
            value->Height = nome->Height;
            value->Top = bottom - value->Height;
        }
}

// Works in passes that build on each other: first the font rule for every text, then the extra
// step for the number in Courier New, then new heights and widths from the resulting fonts, and
// last the place values. Measuring earlier would use fonts that still change.
void TfrlDANFeRLPaisagem::ApplyFonts()
{
    const TFonte& fonte = Danfe->Fonte();
    for (const auto& band : RLNFe.Bands()) {
        const bool duplicates = band->Name == QStringLiteral("rlbFatura");
        for (const auto& control : band->Controls()) {
            auto* label = dynamic_cast<TQRCustomLabel*>(control.get());
            if (!label) continue;
            // The rule depends on the element's tag, on whether it stands in an item panel or the
            // stub, and on whether its band is the duplicates' one. It may also ask for a vertical
            // shift.
            const TFontRuleResult r = pa::FontRule(label->Font, Tag(label), InPanel(label), duplicates, fonte);
            label->Font = r.Font;
            label->Top += r.TopDelta;
        }
    }
    if (fonte.Nome == nfCourierNew) {
        auto* numero = Label(QStringLiteral("rllNumNF1"));
        numero->Font.Size -= 2;
        numero->Top += 1;
    }
    // Values and the address re-measured at their new fonts, on the same left and bottom line.
    for (const auto& band : RLNFe.Bands())
        for (const auto& control : band->Controls()) {
            auto* label = dynamic_cast<TQRCustomLabel*>(control.get());
            const int tag = label ? Tag(label) : 0;
            if (tag != pa::kTagValor && tag != pa::kTagEndereco) continue;
            if (dynamic_cast<TQRLabel*>(label)) {
                const double bottom = label->Top + label->Height;
                // The sample has a letter that rises and one that descends, and the width of 10000
                // keeps it on one line, so the result is the full height of a single line.
                label->Height = QRTextHeight(label->Font, QStringLiteral("Ag"), 10000);
                label->Top = bottom - label->Height;
            }
            // Applies to labels and to the address memo alike. The correction is 10 for a PDF and
            // 0 for the printer, as set by the caller before the report is prepared.
            label->Width = danfe::ValueFieldWidth(label->Width, label->Alignment == taLeftJustify, PdfWidthCorrection);
        }
    CopyPlaceFonts();
}

// Builds the item table in two halves, a left panel with code, EAN and description and a right one
// with the values, each once for the header and once for the row. Every element is registered with
// its panel so that PlacePanels can move or widen it, and in native_ so that Spread leaves it
// alone.
void TfrlDANFeRLPaisagem::SetupItems()
{
    TQRBand* cab = Band(QStringLiteral("rlbCabecalhoItens"));
    TQRBand* itens = Band(QStringLiteral("rlbItens"));
    const pa::TCodeEanDescription cd = pa::CodeEanDescription(Danfe->LarguraCodProd, Danfe->ExibeEAN());
    const danfe::TItemColumns ic =
        pa::LayoutItemColumns(Danfe->ShowItemDiscount(Document->Total.ICMSTot.vDesc.ToDouble()));
    // Returns the element it registers, so the call can wrap an expression that goes on to use it.
    auto native = [&](TQRPrintable* e) {
        native_.insert(e);
        return e;
    };

    // The title row, then the frame and grey background across the band.
    cab->Height = kHeaderHeight;
    native(Element(QStringLiteral("lblDadosDoProduto")))->Width = pa::kBandWidth;
    native(Element(QStringLiteral("rliCabecalhoItens")))->SetBounds(0, kPanelTop, pa::kBandWidth, kPanelHeight);
    TQRPrintable* marca = native(Element(QStringLiteral("rliMarcaDagua1")));
    // Centred on the band: 998 / 2 - 327 / 2 = 335.5.
    marca->Left = pa::kBandWidth / 2 - kWatermarkWidth / 2;
    marca->Width = kWatermarkWidth;

    // Left and Width of the panels have to be set before the first Add, which records each
    // element's distances from these edges.
    cabecalho_.Left = itens_.Left = 0;
    cabecalho_.Width = itens_.Width = pa::kLeftPanelWidth;
    cabecalho1_.Left = itens1_.Left = kRightPanelLeft;
    cabecalho1_.Width = itens1_.Width = pa::kRightPanelWidth;
    auto header = [&](TPanel& panel, const QString& name, const QString& caption, double l, double t, double w,
                      double h = 7, TPanel::TAnchor anchor = TPanel::Fixed) {
        auto* label =
            Lbl(cab, name, caption, panel.Left + l, kPanelTop + t, w, h, 5, danfe::tagLegenda, false, taCenter);
        // A caption of the standard height 7 stays on one line; only a taller one may wrap.
        label->WordWrap = h > 7;
        panel.Add(native(label), anchor);
        return label;
    };
    auto border = [&](TPanel& panel, const QString& name, double x, double t = 0, double h = kPanelHeight,
                      TPanel::TAnchor anchor = TPanel::Fixed) {
        auto* line = Line(cab, name, qrsVertLine, panel.Left + x, kPanelTop + t, 0, h);
        panel.Add(native(line), anchor);
        return line;
    };
    const double rowHeight = ItemRowMinHeight;
    auto cell = [&](TPanel& panel, const QString& name, double l, double w, TQRAlignment align, bool multi) {
        auto* memo = Memo(itens, name, panel.Left + l, 0, w, rowHeight - 1, 6, danfe::tagItem);
        memo->Font.Name = QStringLiteral("Arial");
        memo->Alignment = align;
        // Only cells marked as multi wrap, and FillItemRow lets only those that are also visible
        // raise the row. The memo is one unit lower than the row to leave the bottom line free.
        memo->AutoStretch = multi;
        memo->WordWrap = multi;
        panel.Add(native(memo));
        return memo;
    };
    auto rowLine = [&](TPanel& panel, const QString& name, double x, TPanel::TAnchor anchor = TPanel::Fixed) {
        auto* line = Line(itens, name, qrsVertLine, panel.Left + x, 0, 0, rowHeight);
        panel.Add(native(line), anchor);
        // FillItemRow goes through this list to stretch the vertical lines to each row's height.
        rowLines_.push_back(line);
        return line;
    };

    // Left panel: code, EAN, description.
    header(cabecalho_, QStringLiteral("rllCabCodigo"), cd.CodeCaption, 2, cd.CodeHeaderTop, cd.CodeWidth,
           cd.CodeHeaderHeight);
    border(cabecalho_, QStringLiteral("rliCabCodigo"), cd.CodeBorder);
    // A hidden EAN column is still created and only disabled, because FillItemRow looks up and
    // writes every cell by name.
    header(cabecalho_, QStringLiteral("rllCabEAN"), QStringLiteral("EAN"), cd.EanLeft, 8, cd.EanWidth)->Enabled =
        cd.EanVisible;
    border(cabecalho_, QStringLiteral("rliCabEAN"), cd.EanBorder)->Enabled = cd.EanVisible;
    header(cabecalho_, QStringLiteral("rllCabDescricao"), cd.DescCaption, cd.DescLeft, cd.DescHeaderTop, cd.DescWidth,
           cd.DescHeaderHeight, TPanel::Stretch);
    // Anchored to the right, so the line stays at the panel's edge when the panel takes over the
    // stub's width.
    border(cabecalho_, QStringLiteral("rliCabPainel"), kLeftPanelBorder, 0, kPanelHeight, TPanel::FromRight);

    // Right panel: the values, single captions at 8, two-line ones at 3 over 10.
    const struct {
        const char* name;
        // With an empty upper text the column gets one caption under its plain name; otherwise it
        // gets two, with Sup and Inf added to the name.
        QString upper, lower;
        // Positions count from the right panel's left edge. A border of -1 means that no line is
        // drawn, as for the first column.
        double left, width, border;
        bool shown;
    } columns[] = {
        {"NCM", QString(), QStringLiteral("NCM / SH"), 0, 42, -1, true},
        {"CST", QString(), QStringLiteral("CST"), 48, 22, 46, true},
        {"CFOP", QString(), QStringLiteral("CFOP"), 72, 22, 71, true},
        {"Unidade", QString(), QStringLiteral("UNID."), 97, 25, 95, true},
        {"Quantidade", QString(), ic.QuantityCaption, double(ic.QuantityLeft), double(ic.QuantityWidth), 126, true},
        {"ValorUnitario", QStringLiteral("VALOR"), ic.UnitLowerCaption, double(ic.UnitLeft), double(ic.UnitWidth),
         double(ic.UnitBorder), true},
        {"Total", QStringLiteral("VALOR"), ic.TotalLowerCaption, double(ic.TotalLeft), double(ic.TotalWidth),
         double(ic.TotalBorder), true},
        {"Desconto", QStringLiteral("VALOR"), QStringLiteral("DESCONTO"), 295, 53, 293, ic.DiscountVisible},
        {"Base", QStringLiteral("BASE"), QStringLiteral("CÁLC. ICMS"), 351, 56, 349, true},
        {"ValorICMS", QStringLiteral("VALOR"), QStringLiteral("I.C.M.S."), 409, 38, 408, true},
        {"BaseICMSST", QStringLiteral("BASE CALC"), QStringLiteral("ICMS S.T."), 449, 50, 448, true},
        {"ValorICMSST", QStringLiteral("VALOR"), QStringLiteral("ICMS S.T."), 501, 40, 500, true},
        {"ValorIPI", QStringLiteral("VALOR"), QStringLiteral("I.P.I."), 543, 38, 542, true},
    };
    for (const auto& c : columns) {
        const QString n = QString::fromLatin1(c.name);
        if (c.border >= 0) border(cabecalho1_, QStringLiteral("rliCab") + n, c.border)->Enabled = c.shown;
        if (c.upper.isEmpty()) {
            header(cabecalho1_, QStringLiteral("rllCab") + n, c.lower, c.left, 8, c.width)->Enabled = c.shown;
            continue;
        }
        auto* upper = header(cabecalho1_, QStringLiteral("rllCab%1Sup").arg(n), c.upper, c.left, 3, c.width);
        auto* lower = header(cabecalho1_, QStringLiteral("rllCab%1Inf").arg(n), c.lower, c.left, 10, c.width);
        upper->Enabled = lower->Enabled = c.shown;
        // The captions of these two columns depend on the chosen column set, so it decides whether
        // the upper line shows and where the lower one stands, overriding the values set just
        // above.
        if (n == QStringLiteral("ValorUnitario")) {
            upper->Enabled = ic.UnitUpperVisible;
            lower->Top = kPanelTop + ic.UnitLowerTop;
        } else if (n == QStringLiteral("Total")) {
            upper->Enabled = ic.TotalUpperVisible;
            lower->Top = kPanelTop + ic.TotalLowerTop;
        }
    }
    // The two rates share a title. A horizontal line at 9 closes it, and the divider between the
    // rates starts there and takes the remaining 23 - 9 = 14 units.
    border(cabecalho1_, QStringLiteral("rliCabAliquotas"), 581);
    header(cabecalho1_, QStringLiteral("rllCabAliquotas"), QStringLiteral("ALÍQUOTAS"), 582, 2, 50);
    auto* aliquotas =
        Line(cab, QStringLiteral("rliCabAliquotasH"), qrsHorLine, kRightPanelLeft + 581, kPanelTop + 9, 52, 0);
    cabecalho1_.Add(native(aliquotas));
    header(cabecalho1_, QStringLiteral("rllCabAliqICMS"), QStringLiteral("ICMS"), 582, 10, 24);
    border(cabecalho1_, QStringLiteral("rliCabAliqIPI"), 607, 9, kPanelHeight - 9);
    header(cabecalho1_, QStringLiteral("rllCabAliqIPI"), QStringLiteral("IPI"), 608, 10, 24);

    // The row: a background and a bottom line in each panel, the cells at the row's top.
    itens->Height = rowHeight;
    auto* fundo = Label(QStringLiteral("FundoItem"));
    fundo->SetBounds(0, 0, pa::kLeftPanelWidth, rowHeight);
    itens_.Add(native(fundo), TPanel::Stretch);
    auto* fundo1 = Lbl(itens, QStringLiteral("FundoItem1"), QString(), kRightPanelLeft, 0, pa::kRightPanelWidth,
                       rowHeight, 6, danfe::tagItem);
    fundo1->Enabled = false;
    // The label has to be opaque for the colour set in FillItemRow to fill it.
    fundo1->Transparent = false;
    itens1_.Add(native(fundo1));
    rowLine(itens_, QStringLiteral("LinhaItemEsquerda"), 0);
    cell(itens_, QStringLiteral("txtCodigo"), 2, cd.CodeWidth, taLeftJustify, true);
    rowLine(itens_, QStringLiteral("LinhaItemCodigo"), cd.CodeBorder);
    cell(itens_, QStringLiteral("txtEAN"), cd.EanLeft, cd.EanWidth, taLeftJustify, false)->Enabled = cd.EanVisible;
    rowLine(itens_, QStringLiteral("LinhaItemEAN"), cd.EanBorder)->Enabled = cd.EanVisible;
    // The description follows its header when the panel widens.
    cell(itens_, QStringLiteral("txtDescricao"), cd.DescLeft, cd.DescWidth, taLeftJustify, true);
    // cell() registers its memo as Fixed, so the anchor of the newest member is changed here. No
    // other element may be added to this panel between the two lines.
    itens_.Members.back().Anchor = TPanel::Stretch;
    rowLine(itens_, QStringLiteral("LinhaItemPainel"), kLeftPanelBorder, TPanel::FromRight);
    auto* inferior = Line(itens, QStringLiteral("LinhaItemInferior"), qrsHorLine, 0, rowHeight - 1, kRightPanelLeft, 0);
    // The line is one unit longer than its panel, so Add records -1 as its right distance and
    // Place keeps that overlap at any width.
    itens_.Add(native(inferior), TPanel::Stretch);

    const struct {
        const char* name;
        // These are the numbers of the header's columns, repeated for the row. A column changed in
        // one table has to be changed in the other, or captions and values drift apart.
        double left, width, border;
        TQRAlignment align;
        bool multi, shown;
    } cells[] = {
        {"NCM", 0, 42, -1, taCenter, false, true},
        {"CST", 48, 22, 46, taCenter, false, true},
        {"CFOP", 72, 22, 71, taCenter, false, true},
        {"Unidade", 97, 25, 95, taCenter, true, true},
        {"Quantidade", double(ic.QuantityLeft), double(ic.QuantityWidth), 126, taRightJustify, true, true},
        {"ValorUnitario", double(ic.UnitLeft), double(ic.UnitWidth), double(ic.UnitBorder), taRightJustify, true, true},
        {"ValorTotal", double(ic.TotalLeft), double(ic.TotalWidth), double(ic.TotalBorder), taRightJustify, false,
         true},
        {"ValorDesconto", 295, 53, 293, taRightJustify, false, ic.DiscountVisible},
        {"BaseICMS", 351, 56, 349, taRightJustify, false, true},
        {"ValorICMS", 409, 38, 408, taRightJustify, false, true},
        {"BaseICMSST", 449, 50, 448, taRightJustify, false, true},
        {"ValorICMSST", 501, 40, 500, taRightJustify, false, true},
        {"ValorIPI", 543, 38, 542, taRightJustify, false, true},
        {"AliqICMS", 582, 24, 581, taRightJustify, false, true},
        {"AliqIPI", 608, 24, 607, taRightJustify, false, true},
    };
    for (const auto& c : cells) {
        const QString n = QString::fromLatin1(c.name);
        if (c.border >= 0) rowLine(itens1_, QStringLiteral("LinhaItem") + n, c.border)->Enabled = c.shown;
        cell(itens1_, QStringLiteral("txt") + n, c.left, c.width, c.align, c.multi)->Enabled = c.shown;
    }
    rowLine(itens1_, QStringLiteral("LinhaItemDireita"), pa::kRightPanelWidth - 1);
    auto* inferior1 = Line(itens, QStringLiteral("LinhaItemInferior1"), qrsHorLine, kRightPanelLeft, rowHeight - 1,
                           pa::kRightPanelWidth, 0);
    itens1_.Add(native(inferior1));

    // Shading alternates after every row printed, the right panel with the left.
    itens->AfterPrint = [this, fundo, fundo1](bool printed) {
        if (!printed) return;
        // With the option on, the background flips after each row: off, on, off. With it off the
        // result is false every time. Rows that were not printed return above, so they do not
        // disturb the rhythm.
        fundo->Enabled = Danfe->AlternaCoresProdutos && !fundo->Enabled;
        fundo1->Enabled = fundo->Enabled;
    };
    cab->BeforePrint = [this, previous = cab->BeforePrint](bool& print) {
        // The handler set earlier is kept and runs first. Placing the panels here brings header
        // and row into line with the stub's present state each time the header is printed.
        if (previous) previous(print);
        PlacePanels();
    };

    // The item information row across the band; its width is remembered while the stub shows.
    TQRBand* infAd = Band(QStringLiteral("RLBandInfAd"));
    native(Element(QStringLiteral("RLMemoInfAd")))->Width = pa::kBandWidth - 4;
    native(Element(QStringLiteral("LinhaInfAdEsquerda")));
    native(Element(QStringLiteral("LinhaInfAdDireita")))->Left = pa::kBandWidth - 1;
    native(Element(QStringLiteral("LinhaInfAdInferior")))->Width = pa::kBandWidth;
    // This is the width with the stub in place; WidenInfoLine adds the stub's share to it.
    SavedInfoLineWidth = pa::kBandWidth;
    infAd->AfterPrint = [this](bool printed) {
        if (!printed) return;
        // While the stub shows, the printed width is saved. Once it is out the line is wider, and
        // saving that would make WidenInfoLine add the stub's share twice.
        if (!stubOut_) SavedInfoLineWidth = Element(QStringLiteral("LinhaInfAdInferior"))->Width;
        else WidenInfoLine();
    };
}

// Writes one item into the row's cells and then fits the row to it. Lines, backgrounds and the
// band itself all take the same final height, so it is worked out before any of them is touched.
void TfrlDANFeRLPaisagem::FillItemRow()
{
    const danfe::TItemCells c = danfe::ItemCells(*Danfe, *Document, CurrentItem);
    const nfe::TDetCollectionItem& det = Document->Det[CurrentItem];
    const nfe::TICMS& icms = det.Imposto.ICMS;
    // The product's own code: the EAN has its column.
    const std::pair<const char*, QString> cells[] = {{"txtCodigo", det.Prod.cProd},
                                                     {"txtEAN", det.Prod.cEAN},
                                                     {"txtDescricao", c.Descricao},
                                                     {"txtNCM", c.NCM},
                                                     {"txtCST", c.CST},
                                                     {"txtCFOP", c.CFOP},
                                                     {"txtUnidade", c.Unidade},
                                                     {"txtQuantidade", c.Quantidade},
                                                     {"txtValorUnitario", c.ValorUnitario},
                                                     {"txtValorTotal", c.Total},
                                                     {"txtValorDesconto", c.Desconto},
                                                     {"txtBaseICMS", c.BaseICMS},
                                                     {"txtValorICMS", c.ValorICMS},
                                                     {"txtBaseICMSST", CellMoney(icms.vBCST)},
                                                     {"txtValorICMSST", CellMoney(icms.vICMSST)},
                                                     {"txtValorIPI", c.ValorIPI},
                                                     {"txtAliqICMS", c.AliqICMS},
                                                     {"txtAliqIPI", c.AliqIPI}};
    double h = ItemRowMinHeight;
    for (const auto& [name, text] : cells) {
        auto* memo = static_cast<TQRMemo*>(Element(QString::fromLatin1(name)));
        // A cell text may hold several lines divided by CR LF, and each becomes a memo line.
        memo->Lines = text.split(QStringLiteral("\r\n"));
        // A row is as high as its family asks, and grows by the further lines of a cell.
        if (memo->AutoStretch && memo->Enabled)
            h = std::max(h, ItemRowMinHeight + QRTextHeight(memo->Font, memo->Lines.join(u'\n'), memo->Width) -
                                QRTextHeight(memo->Font, QStringLiteral("Ag"), memo->Width));
    }
    // Take a least height of 12 and a line of 7: a cell three lines high, 21, gives 12 + 21 - 7 =
    // 26, while a single line stays at 12. The largest cell wins, and rounding up keeps fractions
    // from cutting off the last line.
    h = std::ceil(h);
    for (TQRShape* line : rowLines_) line->Height = h;
    // The bottom lines lie on the row's last unit, inside the band.
    for (const char* n : {"LinhaItemInferior", "LinhaItemInferior1"}) Element(QString::fromLatin1(n))->Top = h - 1;
    for (const char* n : {"FundoItem", "FundoItem1"}) {
        auto* fundo = Label(QString::fromLatin1(n));
        fundo->Height = h;
        fundo->Color = ItemHighlightColor;
    }
    Band(QStringLiteral("rlbItens"))->Height = h;
}

// Stores the distances to both panel edges. In a panel at 0 with width 300, an element at 50 with
// width 100 gets 50 on the left and 300 - (50 + 100) = 150 on the right.
void TfrlDANFeRLPaisagem::TPanel::Add(TQRPrintable* element, TAnchor anchor)
{
    Members.push_back({element, anchor, element->Left - Left, Width - (element->Left - Left + element->Width)});
}

// Recomputes positions from the stored distances, so calling it again changes nothing. If the
// panel of that example grows to 373, a Fixed element stays at 50, a FromRight one moves to 373 -
// 150 - 100 = 123, and a Stretch one becomes 373 - 50 - 150 = 173 wide. Heights and vertical
// positions are not touched.
void TfrlDANFeRLPaisagem::TPanel::Place()
{
    for (const TMember& m : Members) switch (m.Anchor) {
        case Fixed: m.Element->Left = Left + m.Left; break;
        case FromRight: m.Element->Left = Left + Width - m.Right - m.Element->Width; break;
        case Stretch:
            m.Element->Left = Left + m.Left;
            m.Element->Width = Width - m.Left - m.Right;
            break;
        }
}

bool TfrlDANFeRLPaisagem::TPanel::Holds(const TQRPrintable* element) const
{
    return std::any_of(Members.begin(), Members.end(), [element](const TMember& m) { return m.Element == element; });
}

// Counts the stub's elements too. ApplyFonts uses the answer for the font rule, and MoveStubOut
// uses it to skip elements that are positioned elsewhere or do not move.
bool TfrlDANFeRLPaisagem::InPanel(const TQRPrintable* element) const
{
    return cabecalho_.Holds(element) || cabecalho1_.Holds(element) || itens_.Holds(element) || itens1_.Holds(element) ||
           std::find(stub_.begin(), stub_.end(), element) != stub_.end();
}

// Works from absolute positions, so it can run at every header and after every stub change. Only
// the left panel changes its width; the right one follows after the gap of one unit.
void TfrlDANFeRLPaisagem::PlacePanels()
{
    // Without the stub the left panel starts where the content does and takes its width.
    const double w = stubOut_ ? pa::kStubRemoval : 0;
    // With the stub on the left the panel starts at -73 and is 73 wider, so its right edge and the
    // right panel stay put. With prRodape it starts at 0, and the right panel moves 73 to the
    // right instead.
    cabecalho_.Left = stubOut_ && Danfe->PosCanhoto != prRodape ? -w : 0;
    cabecalho_.Width = pa::kLeftPanelWidth + w;
    cabecalho1_.Left = cabecalho_.Left + cabecalho_.Width + 1;
    // The row panels are held under the header panels.
    itens_.Left = cabecalho_.Left;
    itens_.Width = cabecalho_.Width;
    itens1_.Left = cabecalho1_.Left;
    for (TPanel* p : {&cabecalho_, &cabecalho1_, &itens_, &itens1_}) p->Place();
}

// Computes the width from the saved value rather than the present one, so repeated calls do not
// add up. With the stub out and the line starting at -73, the width is 998 + 73 = 1071 and the
// right border falls on -73 + 1071 - 1 = 997, the band's last unit.
void TfrlDANFeRLPaisagem::WidenInfoLine()
{
    auto* inferior = Element(QStringLiteral("LinhaInfAdInferior"));
    inferior->Width = (stubOut_ ? pa::kStubRemoval : 0) + SavedInfoLineWidth;
    Element(QStringLiteral("LinhaInfAdDireita"))->Left = inferior->Left + inferior->Width - 1;
    Element(QStringLiteral("RLMemoInfAd"))->Width = inferior->Width - 4;
}

// Runs in two steps: everything from the portrait is scaled to the wider band, then the titled
// blocks are squeezed to free a column for their upright titles. It must run only once per form,
// since both steps change the present positions.
void TfrlDANFeRLPaisagem::Spread()
{
    // The bands start right of the stub and are 998 wide; the blocks keep their portrait order
    // and proportions across that width.
    const pa::TStubPlacement place = pa::StubPlacement(Danfe->PosCanhoto);
    const double unitsPerMM = RLNFe.MMToUnits(1);
    // The placement is in report units while the margins are in millimetres, hence the division.
    // The right margin is what the page has left after the content's start and the band.
    RLNFe.LeftMargin = place.ContentLeft / unitsPerMM;
    RLNFe.RightMargin = (pa::kPageWidth - place.ContentLeft - pa::kBandWidth) / unitsPerMM;
    const double f = pa::kBandWidth / kPortraitWidth;
    for (const auto& band : RLNFe.Bands())
        for (const auto& c : band->Controls()) {
            // Elements that were built for landscape already have their final positions.
            if (native_.count(c.get())) continue;
            c->Left *= f;
            c->Width *= f;
        }
    // The blocks' titles stand upright in a column left of their frames, which move up into the
    // title row's place.
    const struct {
        const char* band;
        const char* title;
        const char* line1;
        const char* line2; // empty: one line
    } titled[] = {{"rlbDestinatario", "rlbDestinatarioTitulo", "DESTINATÁRIO", "/ REMETENTE"},
                  {"rlbFaturaReal", "rlbFaturaRealTitulo", "FATURA", ""},
                  {"rlbImposto", "rlbImpostoTitulo", "CÁLCULO", "DO IMPOSTO"},
                  {"rlbTransp", "rlbTranspTitulo", "TRANSPORTADOR", "VOL. TRANSP."},
                  {"rlbISSQN", "rlbISSQNTitulo", "ISSQN", ""},
                  {"rlbDadosAdicionais", "rllDadosAdicionais", "DADOS ADICIONAIS", ""}};
    constexpr double rowTitle = 11;
    // The factor is 966 / 998. Together with the shift it maps 0 to 32 and 998 to 998, so the
    // right edge holds while the left one makes room.
    const double g = (pa::kBandWidth - kTitleColumn) / double(pa::kBandWidth);
    for (const auto& t : titled) {
        TQRBand* band = Band(QString::fromLatin1(t.band));
        TQRLabel* title = Label(QString::fromLatin1(t.title));
        // The title no longer needs a row of its own, so the band loses 11 units and its other
        // elements move up by the same amount.
        band->Height -= rowTitle;
        for (const auto& c : band->Controls()) {
            if (c.get() == title) continue;
            c->Left = kTitleColumn + c->Left * g;
            c->Width *= g;
            c->Top -= rowTitle;
        }
        // Upright, 1 below the frame's top and 3 shorter than the frame; a second line beside it.
        const bool twoLines = *t.line2 != 0;
        // Two lines share the column at 15 units each; a single one gets all 30.
        const double column = twoLines ? (kTitleColumn - 2) / 2 : kTitleColumn - 2;
        // The lower limit of 8 keeps a usable title in a very low band.
        const double height = std::max(8.0, band->Height - 5);
        title->Caption = QString::fromUtf8(t.line1);
        title->Angle = 90;
        title->Alignment = taCenter;
        title->SetBounds(1, 1, column, height);
        if (twoLines) {
            // Added after the loop over the band's elements, so it is neither squeezed nor moved
            // up. It copies the first line's font to look the same.
            auto* second = Lbl(band, QString::fromLatin1(t.title) + QStringLiteral("2"), QString::fromUtf8(t.line2),
                               1 + column, 1, column, height, title->Font.Size, danfe::tagTitulo, true, taCenter);
            second->Font = title->Font;
            second->Angle = 90;
        }
    }
}

// Draws the receipt stub as upright texts and lines inside the issuer's band. All elements go into
// stub_, the list by which they are later hidden or shown together.
void TfrlDANFeRLPaisagem::BuildStub()
{
    const pa::TStubPlacement place = pa::StubPlacement(Danfe->PosCanhoto);
    TQRBand* band = Band(QStringLiteral("rlbEmitente"));
    // The placement counts from the page, the elements from the content's left edge, so that edge
    // is subtracted. A stub left of the content gets a negative position.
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
        // Inside the stub only the family rule reaches them.
        label->Font = pa::FontRule(label->Font, danfe::tagCanhoto, true, false, Danfe->Fonte()).Font;
        label->Alignment = taCenter;
        stub_.push_back(label);
        return label;
    };
    const nfe::TNFe& nfe = *Document;
    shape(QStringLiteral("pnlCanhoto"), qrsRectangle, x, 0, pa::kStubWidth, kStubHeight);
    shape(QStringLiteral("rliCanhotoH"), qrsHorLine, x, kStubLine, pa::kStubWidth, 0);
    // Runs from the line under the number to the stub's foot, 742 - 138 = 604 units.
    shape(QStringLiteral("rliCanhotoV"), qrsVertLine, x + divider, kStubLine, 0, kStubHeight - kStubLine);
    shape(QStringLiteral("rliCanhotoCurta"), qrsHorLine, x + divider, kStubShortLine, pa::kStubWidth - divider, 0);
    text(QStringLiteral("rllCanhotoNFe"), QStringLiteral("NF-e"), x + 2, 2, 18, 134, 12, true);
    text(QStringLiteral("rllCanhotoNumero"), pa::NumeroTexto(nfe.Ide.nNF), x + 20, 2, 18, 134, 8, true);
    text(QStringLiteral("rllCanhotoSerie"), pa::SerieTexto(nfe.Ide.serie), x + 38, 2, 18, 134, 8, true);
    QString receipt =
        QStringLiteral("RECEBEMOS DE %s OS PRODUTOS / SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADO AO LADO");
    receipt.replace(QStringLiteral("%s"), nfe.Emit.xNome);
    auto* recibo =
        text(QStringLiteral("rllCanhotoRecebemos"), receipt, x + 1, kStubLine + 2, 10, kStubHeight - kStubLine - 4, 6);
    recibo->Alignment = taLeftJustify;
    if (Danfe->ExibeResumoCanhoto) {
        // Copies the caption rllResumo holds at this moment, so that text has to be set before the
        // stub is built. It stands at 12, next to the receipt text that covers 1 to 11.
        auto* resumo = text(QStringLiteral("rllCanhotoResumo"), Label(QStringLiteral("rllResumo"))->Caption, x + 12,
                            kStubLine + 2, 10, kStubHeight - kStubLine - 4, 6);
        resumo->Alignment = taLeftJustify;
    }
    text(QStringLiteral("rllCanhotoData"), QStringLiteral("DATA DE RECEBIMENTO"), x + divider + 3, kStubShortLine + 2,
         8, kStubHeight - kStubShortLine - 4, 5);
    text(QStringLiteral("rllCanhotoIdentificacao"), QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"),
         x + divider + 3, kStubLine + 2, 8, kStubShortLine - kStubLine - 4, 5);
    // The cutting line runs down the middle of the strip between stub and content, over the stub's
    // full height.
    auto* corte = shape(QStringLiteral("pnlDivisao"), qrsVertLine, cut + pa::kCutWidth / 2, 0, 0, kStubHeight);
    corte->PenColor = Qt::black;
    // On continuous forms no stub is drawn, the cutting line included. MoveStubOut repeats this
    // condition, so that bringing the stub back does not show it there.
    if (Danfe->FormularioContinuo)
        for (TQRPrintable* e : stub_) e->Enabled = false;

    band->BeforePrint = [this, previous = band->BeforePrint](bool& print) {
        if (previous) previous(print);
        // The stub belongs to the first page only. The second test makes the move happen once,
        // since MoveStubOut shifts positions relative to where they are.
        if (RLNFe.PageNumber() > 1 && !stubOut_) MoveStubOut(true);
    };
}

// Takes the stub out or puts it back. The sign of w turns each shift and widening around, so a
// call with false undoes one with true exactly. It may be called only when the state really
// changes, which both callers test first. Panel and stub elements are left out of the shift:
// PlacePanels sets the former from absolute values, and the latter are merely hidden.
void TfrlDANFeRLPaisagem::MoveStubOut(bool out)
{
    stubOut_ = out;
    const double w = out ? pa::kStubRemoval : -pa::kStubRemoval;
    const bool rodape = Danfe->PosCanhoto == prRodape;
    for (TQRPrintable* e : stub_) e->Enabled = !out && !Danfe->FormularioContinuo;
    // The content takes the stub's place: on the left it starts 73 further left, and the key box,
    // the issuer grid, the items header and the continuation frame grow by the same amount.
    if (!rodape)
        for (const auto& band : RLNFe.Bands())
            for (const auto& c : band->Controls())
                if (!InPanel(c.get())) c->Left -= w;
    // These frames reach the content's right edge, so after a shift to the left they grow to end
    // where they did before.
    for (const char* n :
         {"rliChave", "rliEmitGridFrame", "rliEmitGridH1", "rliCabecalhoItens", "LinhaDCSuperior", "LinhaDCInferior"})
        if (TQRPrintable* e = Element(QString::fromLatin1(n))) e->Width += w;
    if (TQRPrintable* e = Element(QStringLiteral("LinhaDCDireita"))) e->Left += w;
    // Centred texts move by half the change. The integer division cuts towards zero, so 73 gives
    // 36 and -73 gives -36, and nothing is lost on the way back.
    for (const char* n : {"rllMsgTeste", "rllMsgTeste2", "rlbCodigoBarras", "rllXmotivo"})
        if (TQRPrintable* e = Element(QString::fromLatin1(n))) e->Left += int(w) / 2;
    // Both calls read stubOut_, which therefore has to be set before them.
    PlacePanels();
    WidenInfoLine();
}

void TfrlDANFeRLPaisagem::RLNFeBeforePrint(bool& print)
{
    // A further pass starts on page one again, so the stub has to be back and the content in its
    // first position before anything is filled.
    if (stubOut_) MoveStubOut(false);
    // The logo above the name is a portrait arrangement: here the issuer box keeps its own.
    const bool logoemCima = std::exchange(Danfe->LogoemCima, false);
    TfrlDANFeRLRetrato::RLNFeBeforePrint(print);
    Danfe->LogoemCima = logoemCima;
    // The stub is the upright panel: the portrait's stub bands never print here.
    for (const char* n : {"rlbReciboHeader", "rlbReciboHeaderBarra", "rlbDivisaoRecibo"})
        if (TQRBand* b = Band(QString::fromLatin1(n))) b->Enabled = false;
    // The first row is unshaded.
    for (const char* n : {"FundoItem", "FundoItem1"}) Element(QString::fromLatin1(n))->Enabled = false;
}

// The portrait fills the box first, then number and series are written again in the landscape
// wording. The notice takes two lines here, so the portrait's third is switched off.
void TfrlDANFeRLPaisagem::FillKeyBox()
{
    TfrlDANFeRLRetrato::FillKeyBox();
    const nfe::TNFe& nfe = *Document;
    SetValue(QStringLiteral("rllNumNF1"), pa::NumeroTexto(nfe.Ide.nNF));
    SetValue(QStringLiteral("rllSERIE1"), pa::SerieTexto(nfe.Ide.serie));
    // Two notices: the portal, then its address with the authority's site.
    SetValue(QStringLiteral("rllMsgTeste2"),
             QStringLiteral("www.nfe.fazenda.gov.br/portal ou no site da Sefaz autorizadora"));
    Element(QStringLiteral("rllMsgTeste3"))->Enabled = false;
}

// Adjusts texts the portrait has just written, so the base call has to come first. An address memo
// without lines is left as it is.
void TfrlDANFeRLPaisagem::FillIssuer()
{
    TfrlDANFeRLRetrato::FillIssuer();
    // The first address line reads " CEP:" here; the issuer's number box says "CNPJ".
    if (auto* endereco = dynamic_cast<TQRMemo*>(Element(QStringLiteral("rlmEndereco")));
        endereco && !endereco->Lines.isEmpty())
        endereco->Lines[0].replace(QStringLiteral(" - CEP:"), QStringLiteral(" CEP:"));
    if (TQRLabel* cnpj = Label(QStringLiteral("rliEmitGridCap1_2"))) cnpj->Caption = QStringLiteral("CNPJ");
}

void TfrlDANFeRLPaisagem::FillInvoice()
{
    // The payment indicator is read from the identification group only below layout 4.00, which no
    // longer has it there. For cash payments the portrait's text is then replaced.
    TfrlDANFeRLRetrato::FillInvoice();
    if (Document->infNFe.Versao() < 4.0 && Document->Ide.indPag == ipVista)
        SetValue(QStringLiteral("rllFatPagamento"), QStringLiteral("PAGAMENTO À VISTA"));
}

// Moves the value, caption and divider of the first tax row to the columns chosen for this
// document. It needs at least six columns, in the order of the names below. Divider and caption
// follow the column's visibility, and the first column has no divider on its left.
void TfrlDANFeRLPaisagem::LayoutTaxTotals()
{
    // Row 1 after the title column: the approximate taxes at 638, else every column wider.
    const bool totTrib = Document->Total.ICMSTot.vTotTrib.ToDouble() > 0;
    const std::vector<danfe::TTaxColumn> cols = pa::TaxRowColumns(totTrib);
    const char* vals[] = {"rllBaseICMS",    "rllValorICMS",     "rllBaseICMSST",
                          "rllValorICMSST", "rllTotalTributos", "rllValorProdutos"};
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
    // The wider columns have room for longer captions than the portrait's.
    const std::pair<const char*, const char*> captions[] = {{"rllBaseICMSSTCap", "BASE CÁLC. ICMS SUBSTITUIÇÃO"},
                                                            {"rllValorICMSSTCap", "VALOR DO ICMS SUBSTITUIÇÃO"},
                                                            {"rllTotalTributosCap", "VALOR APROXIMADO DOS TRIBUTOS"},
                                                            {"rllAcessoriasCap", "OUTRAS DESPESAS ACESSÓRIAS"}};
    for (const auto& [name, caption] : captions)
        if (TQRLabel* label = Label(QString::fromLatin1(name))) label->Caption = QString::fromUtf8(caption);
}

// Rearranges the duplicates for the landscape's own number of groups per row. The portrait's slot
// elements are reused at new places, while its background, dividers and captions are switched off
// and drawn anew. Block and title height follow from the number of duplicates.
void TfrlDANFeRLPaisagem::LayoutDuplicates()
{
    const int count = Document->Cobr.Dup.Count();
    auto* title = Label(QStringLiteral("rlbFaturaTitulo"));
    const pa::TDuplicatesLayout d = pa::Duplicates(count, 0);
    // The frame starts at the band's top with the upright title in a column of its own.
    constexpr double titleColumn = kTitleColumn;
    const double f = pa::kBandWidth / kPortraitWidth;
    // The scaled width is 998 again, so the groups share 998 - 32 = 966 units evenly.
    const double groupWidth = (kPortraitWidth * f - titleColumn) / pa::kDuplicatesPerRow;
    title->Caption = d.Title;
    title->Angle = 90;
    title->Alignment = taCenter;
    title->SetBounds(1, 1, titleColumn - 2, d.FrameHeight - 3);
    Element(QStringLiteral("rliFatFundo"))->Enabled = false;
    auto* frame = Element(QStringLiteral("rliFatura1"));
    frame->SetBounds(0, 0, kPortraitWidth * f, d.FrameHeight);
    for (int g = 1; g < 4; ++g) Element(QStringLiteral("rliFatDiv%1").arg(g))->Enabled = false;
    for (int slot = 1; slot <= danfe::kDuplicateSlots; ++slot) {
        // The loop covers every slot of the portrait, so those beyond the landscape's number are
        // switched off as well. Within that number a slot shows only if its row is in use.
        const bool shown = slot <= pa::kDuplicateSlots;
        const pa::TSlot s = pa::DuplicateSlot(slot);
        // Rows are 12 apart below the captions: row 0 stands at 11, row 2 at 35.
        const double gx = titleColumn + s.Column * groupWidth, y = 11 + s.Row * 12;
        const char* names[] = {"rllFatNum", "rllFatData", "rllFatValor"};
        // Each group is split into 40, 25 and 35 percent. In a group 200 wide the number covers 3
        // to 79, the date 80 to 130 and the value 130 to 196, which leaves a gap before the next
        // divider.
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
        // The first group has no divider of its own; the title column's line, drawn at the end,
        // closes it on the left.
        if (g > 0) {
            auto* div = Line(band, QStringLiteral("rliFatDivP%1").arg(g), qrsVertLine, gx, 0, 0, d.FrameHeight);
            div->Enabled = true;
        }
        Lbl(band, QStringLiteral("rllFatCapP%1").arg(g), QStringLiteral("Nº DUPLICATA"), gx + 3, 1, groupWidth * 0.4, 8,
            5, danfe::tagLegenda);
        Lbl(band, QStringLiteral("rllFatCapVencP%1").arg(g), QStringLiteral("VENC."), gx + groupWidth * 0.4, 1,
            groupWidth * 0.25, 8, 5, danfe::tagLegenda);
        Lbl(band, QStringLiteral("rllFatCapValorP%1").arg(g), QStringLiteral("VALOR"), gx + groupWidth * 0.65, 1,
            groupWidth * 0.35 - 4, 8, 5, danfe::tagLegenda, false, taRightJustify);
    }
    Line(band, QStringLiteral("rliFatTitulo"), qrsVertLine, titleColumn, 0, 0, d.FrameHeight);
    band->Height = d.BandHeight;
}

} // namespace dfe
