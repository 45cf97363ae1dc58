#pragma once
// The rules of the landscape DANFE where it differs from the portrait one, free of the report:
// the key box numbers, the duplicates block of fifteen slots, the receipt stub's place and the
// width it frees, the code, EAN and description columns, the item columns, the tax-total
// columns and the item row height.

#include "fiscal/prints/DANFeRLRetratoRules.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"

#include <QString>

#include <vector>

namespace dfe::danfe::paisagem {

// Page and bands (report units, landscape A4).
inline constexpr int kPageWidth = 1123;
inline constexpr int kPageHeight = 794;
inline constexpr int kBandWidth = 998;
inline constexpr int kBandLeft = 99;
inline constexpr int kKeyBoxWidth = 361;
// The stub and the cutting line: the width the page content gains once both are hidden.
inline constexpr int kStubWidth = 57;
inline constexpr int kCutWidth = 16;
inline constexpr int kStubRemoval = kStubWidth + kCutWidth;

QString NumeroTexto(int nNF);  // "Nº 000.001.234"
QString SerieTexto(int serie); // "SÉRIE 1"

// Duplicates: at most fifteen slots, five per row, numbered left to right then downwards.
inline constexpr int kDuplicateSlots = 15;
inline constexpr int kDuplicatesPerRow = 5;
struct TDuplicatesLayout {
    int Printed; // duplicates that get a slot
    int Rows;    // slot rows shown
    int FrameHeight;
    int BandHeight;
    QString Title; // the rotated block title
    int TitleTop;  // centred in the band
};
TDuplicatesLayout Duplicates(int duplicates, int titleHeight);
struct TSlot {
    int Row, Column;
};
TSlot DuplicateSlot(int slot); // 1-based

// The stub and the cutting line on page 1 (lefts on the page).
struct TStubPlacement {
    bool RightEdge;
    int StubLeft, CutLeft;
    int ContentLeft; // where the bands start
};
TStubPlacement StubPlacement(TPosRecibo pos);
// The stub's vertical line and the short line's start; the receipt texts sit 3 right of it.
int StubDivider(bool exibeResumoCanhoto);

// Code, EAN and description columns of the left item panel (363 wide, right border at 362).
struct TCodeEanDescription {
    int CodeWidth, CodeBorder; // the header's and the row's border after the code
    bool EanVisible;
    int EanLeft, EanWidth, EanBorder;
    int DescLeft, DescWidth; // header and cell alike
    bool CodeTwoLines;
    int CodeHeaderTop, CodeHeaderHeight;
    int DescHeaderTop, DescHeaderHeight;
    QString CodeCaption, DescCaption;
};
TCodeEanDescription CodeEanDescription(int larguraCodProd, bool exibeEAN);

// Quantity, unit value and total in the right item panel.
TItemColumns LayoutItemColumns(bool discountVisible);

// Row 1 of the tax totals after the 32-wide title column; the approximate taxes only with vTotTrib.
std::vector<TTaxColumn> TaxRowColumns(bool withTotTrib);

// Role tags where they differ from the portrait's: values 70 and the issuer address 3; the
// withdrawal and delivery values keep 703, so the value rules pass them by (they take the
// recipient name's font instead).
inline constexpr int kTagValor = 70;
inline constexpr int kTagEndereco = 3;
inline constexpr int kTagLocal = 703;
inline constexpr int kTagLinhaCabecalho = 40;

// The font rules of an element: inner is one placed inside a panel (only the family reaches
// it), duplicates one standing on the duplicates band.
TFontRuleResult FontRule(TQRFont font, int tag, bool inner, bool duplicates, const TFonte& fonte);

// The item grid's two panels: code, EAN and description on the left, the values on the right,
// one unit apart.
inline constexpr int kLeftPanelWidth = 363;
inline constexpr int kRightPanelWidth = 634;

// Item rows: Courier New 10 high, the other families 11.
int ItemRowHeight(TNomeFonte nome);
// The CST header caption's size: 4 for "CSOSN", 5 for "CST".
int CstCaptionSize(const QString& caption);

} // namespace dfe::danfe::paisagem
