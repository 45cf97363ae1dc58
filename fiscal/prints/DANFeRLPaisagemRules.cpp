/*
 * Computes positions, widths, captions and fonts for the landscape page as plain values, without
 * touching a report object. Each function works from its arguments and constants and returns a
 * struct, a number or a string, so the calls depend on no shared state and can come in any order.
 * The code, EAN and description columns are chained from left to right, so a wider code pushes the
 * others and narrows the description. The tax columns are worked out from the right edge
 * backwards.
 */
#include "fiscal/prints/DANFeRLPaisagemRules.h"

#include <algorithm>

namespace dfe::danfe::paisagem {

namespace {
constexpr int kLeftPanelRight = 362;
constexpr int kEanWidth = 70;
constexpr int kTaxTitleColumn = 32;
} // namespace

QString NumeroTexto(int nNF)
{
    // The mask "000,000,000": nine digits in groups of three.
    const QString digits = QString::number(std::max(nNF, 0)).rightJustified(9, u'0');
    QString grouped;
    for (int i = 0; i < digits.size(); ++i) {
        // A dot goes in wherever a multiple of three digits is left: 1234 becomes 000001234 and
        // then 000.001.234. A negative number prints as all zeros.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += u'.';
        grouped += digits[i];
    }
    return QStringLiteral("Nº ") + grouped;
}

QString SerieTexto(int serie) { return QStringLiteral("SÉRIE ") + QString::number(serie); }

TDuplicatesLayout Duplicates(int duplicates, int titleHeight)
{
    TDuplicatesLayout d;
    d.Printed = std::clamp(duplicates, 0, kDuplicateSlots);
    // Rounded up to whole rows, with one row kept for zero duplicates. Seven duplicates give 2
    // rows, a frame 39 high and a band 40 high.
    d.Rows = std::max(1, (d.Printed + kDuplicatesPerRow - 1) / kDuplicatesPerRow);
    d.FrameHeight = 27 + 12 * (d.Rows - 1);
    d.BandHeight = d.FrameHeight + 1;
    d.Title = duplicates < 6 ? QStringLiteral("DUPL") : QStringLiteral("DUPLICATA");
    d.TitleTop = (d.BandHeight - titleHeight) / 2;
    return d;
}

TSlot DuplicateSlot(int slot) { return {(slot - 1) / kDuplicatesPerRow, (slot - 1) % kDuplicatesPerRow}; }

TStubPlacement StubPlacement(TPosRecibo pos)
{
    // The cutting line comes first here, at 1024, with the stub after it at 1040. The content
    // starts at 99 - 73 = 26, the place the stub takes in the other case.
    if (pos == prRodape) return {true, 1024 + kCutWidth, 1024, kBandLeft - kStubRemoval};
    // prCabecalho and prEsquerda: the stub at the page's left edge, the cutting line after it.
    return {false, 26, 26 + kStubWidth, kBandLeft};
}

int StubDivider(bool exibeResumoCanhoto) { return exibeResumoCanhoto ? 25 : 15; }

TCodeEanDescription CodeEanDescription(int larguraCodProd, bool exibeEAN)
{
    TCodeEanDescription c{};
    c.CodeWidth = larguraCodProd;
    c.CodeBorder = larguraCodProd + 2;
    c.EanVisible = exibeEAN;
    int afterCode = c.CodeBorder;
    if (exibeEAN) {
        c.EanLeft = c.CodeBorder + 2;
        c.EanWidth = kEanWidth;
        c.EanBorder = c.EanLeft + c.EanWidth + 2;
        afterCode = c.EanBorder;
    }
    c.DescLeft = afterCode + 2;
    // A code 50 wide with the EAN shown puts borders at 52 and 126 and the description at 128,
    // which leaves it 362 - 128 - 3 = 231.
    c.DescWidth = kLeftPanelRight - c.DescLeft - 3;
    c.CodeTwoLines = c.CodeWidth < 91;
    c.CodeHeaderTop = 3;
    c.CodeHeaderHeight = c.CodeTwoLines ? 14 : 7;
    const bool descTwoLines = c.DescWidth < 129;
    c.DescHeaderTop = descTwoLines ? 3 : 8;
    c.DescHeaderHeight = descTwoLines ? 14 : 7;
    c.CodeCaption = danfe::CodeCaption(c.CodeWidth);
    c.DescCaption = danfe::DescCaption(c.DescWidth);
    return c;
}

TItemColumns LayoutItemColumns(bool discountVisible)
{
    TItemColumns c{};
    c.DiscountVisible = discountVisible;
    c.QuantityLeft = 128;
    if (discountVisible) {
        c.QuantityWidth = 51;
        c.UnitBorder = 180;
        c.UnitLeft = 182;
        c.UnitWidth = 62;
        c.TotalBorder = 244;
        c.TotalLeft = 247;
        c.TotalWidth = 43;
    } else {
        // The three columns share the space up to the discount cell's right edge.
        danfe::ShareQuantityUnitTotal(c, 128, 348);
    }
    danfe::ItemColumnCaptions(c, 10, 8);
    return c;
}

std::vector<TTaxColumn> TaxRowColumns(bool withTotTrib)
{
    // Dividers from the right: the last one (before the products' total) stays at 789.
    std::vector<int> dividers(6, kTaxTitleColumn);
    dividers[5] = 789;
    if (withTotTrib) {
        dividers[4] = 638;
        for (int i = 3; i >= 1; --i) dividers[size_t(i)] = dividers[size_t(i) + 1] - 152;
    } else {
        // Column 4 shares the last divider and is skipped when widths are measured, so column 3
        // runs from 599 to 789.
        dividers[4] = 789; // hidden column
        dividers[3] = 789 - 190;
        for (int i = 2; i >= 1; --i) dividers[size_t(i)] = dividers[size_t(i) + 1] - 190;
    }
    std::vector<TTaxColumn> out(6);
    for (int i = 0; i < 6; ++i) {
        TTaxColumn& c = out[size_t(i)];
        c.Visible = withTotTrib || i != 4;
        c.Divider = dividers[size_t(i)];
        c.CaptionLeft = c.Divider + 3;
        c.ValueLeft = i == 0 ? c.CaptionLeft + 4 : c.Divider + 7;
        int next = kBandWidth;
        for (int j = i + 1; j < 6; ++j)
            if (withTotTrib || j != 4) {
                next = dividers[size_t(j)];
                break;
            }
        // The first column is measured from its own value start, the others from their divider:
        // 182 - 39 - 10 = 133 against 486 - 334 - 11 = 141 with the approximate taxes shown.
        c.ValueWidth = (i == 0 ? dividers[1] - c.ValueLeft : next - c.Divider - 1) - 10;
    }
    return out;
}

TFontRuleResult FontRule(TQRFont font, int tag, bool inner, bool duplicates, const TFonte& fonte)
{
    TFontRuleResult r;
    const int size = fonte.TamanhoFonteDemaisCampos + 1;
    // Panel elements skip this reset of size and style. On the duplicates band, text larger than
    // the configured size is brought down to it.
    if (!inner && (tag == kTagValor || tag == kTagEndereco || (duplicates && font.Size > size))) {
        font.Bold = fonte.Negrito;
        font.Italic = font.Underline = font.StrikeOut = false;
        font.Size = size;
    }
    switch (fonte.Nome) {
    case nfCourierNew:
        font.Name = QStringLiteral("Courier New");
        if (inner ? tag == tagOutros : tag == tagOutros || tag == kTagEndereco) font.Size -= 1;
        if (!inner && tag == kTagLinhaCabecalho) r.TopDelta = -1;
        break;
    case nfArial:
    case nfTimesNewRoman:
        if (inner || tag != tagMemo) font.Name = NomeFonteFamilia(fonte.Nome);
        if (!inner && tag == kTagEndereco) font.Size -= 1;
        break;
    }
    r.Font = font;
    return r;
}

int ItemRowHeight(TNomeFonte nome) { return nome == nfCourierNew ? 10 : 11; }

int CstCaptionSize(const QString& caption) { return caption == QStringLiteral("CSOSN") ? 4 : 5; }

} // namespace dfe::danfe::paisagem
