#pragma once
// The rules of the portrait DANFE that decide what its boxes say and how they are sized, free of
// the report: the status and protocol texts, the key box numbers, the row heights, the font
// rules, the duplicates and tax-total columns, the item columns and cells, and the cut of the
// additional information between the footer and its continuation.

#include "platform/report/QuickRpt.h"

#include <QString>

#include <functional>
#include <vector>

namespace nfe {
class TNFe;
}

namespace dfe {

class TFonte;
class TRvdNFeDANFeRL;

namespace danfe {

// Role tags of the layout's texts, read by the font rules.
enum TRoleTag {
    tagOutros = 0,
    tagCanhoto = 1,
    tagEmitente = 4,
    tagLegenda = 10,
    tagMemo = 20,
    tagTitulo = 30,
    tagValor = 703,
    tagConsulta = 704,
    tagItem = 705
};

// The status, protocol and contingency texts of the key box and the banner.
struct TStatusTexts {
    QString Banner;     // empty: the banner band is not printed
    QString StatusText; // empty: no status text
    bool ProtocolLine = true;
    QString ProtocolCaption;
    QString ProtocolValue;
    bool SecondBarcode = false;
    QString SecondBarcodeText;
    bool ContingencyBand = false;
    QString ContingencyNotice;
    bool Notices[3] = {false, false, false};
    QString ContingencyLine;
};
// contingencyCode: the 36-digit contingency data of the document (used under FS and FS-DA).
TStatusTexts StatusTexts(const nfe::TNFe& nfe, bool cancelada, const QString& protocolo,
                         const QString& contingencyCode);

QString NumeroTexto(int nNF);                // "Nº 000001234"
QString SerieTexto(int serie);               // "SÉRIE 001"
QString PaginaTexto(int page, int lastPage); // "FL. 1/3"
// Exit date and time of the recipient block ("" when zero or midnight; hSaiEnt under 2.00).
QString DataSaida(const nfe::TNFe& nfe);
QString HoraSaida(const nfe::TNFe& nfe);

// Block frames and bands built from rows of height L.
struct TRowHeights {
    int IssuerGridFrame, IssuerBand;
    int RecipientFrame, RecipientBand;
    int InvoiceFrame, InvoiceBand;
    int TaxFrame, TaxBand, TaxTotalBackground;
    int TransportFrame, TransportBand;
};
TRowHeights RowHeights(int L, int titleHeight, int volumes, int volumeLabelHeight);

// Duplicates: at most this many slots, four per row.
inline constexpr int kDuplicateSlots = 60;
int DuplicateRows(int duplicates);
int DuplicateFrameHeight(int duplicates);
int DuplicateBandHeight(int duplicates);

// Row 1 of the tax totals: six columns, the approximate taxes only with vTotTrib.
struct TTaxColumn {
    bool Visible = true;
    int Divider = 0; // left border (0 for the first column)
    int CaptionLeft = 0;
    int ValueLeft = 0;
    int ValueWidth = 0;
};
std::vector<TTaxColumn> TaxRowColumns(bool withTotTrib);

// A text element's font after the rules of the family, the bold values and the sizes.
struct TFontRuleResult {
    TQRFont Font;
    int TopDelta = 0;
};
TFontRuleResult ApplyFontRule(TQRFont font, int tag, const TFonte& fonte);
// A value field's width after re-measuring: left-aligned fields give up the PDF correction.
double ValueFieldWidth(double measured, bool leftAligned, int pdfWidthCorrection);
// The key text's size: shrinks while left + width + 10 exceeds the key box (311).
double KeyFontSize(double size, double left, const std::function<double(double size)>& widthAt, double boxWidth = 311);

// Item grid: code and description set-up.
struct TCodeDescription {
    int CodeWidth, HeaderBorder, HeaderDescLeft, HeaderDescWidth;
    int RowBorder, RowDescLeft, RowDescWidth;
    bool CodeTwoLines, DescTwoLines;
    QString CodeCaption, DescCaption;
};
TCodeDescription CodeDescription(int larguraCodProd);

struct TItemColumns {
    bool DiscountVisible;
    int QuantityLeft, QuantityWidth;
    int UnitBorder, UnitLeft, UnitWidth;
    int TotalBorder, TotalLeft, TotalWidth;
    QString QuantityCaption;
    bool UnitUpperVisible;
    QString UnitLowerCaption;
    int UnitLowerTop;
    bool TotalUpperVisible;
    QString TotalLowerCaption;
    int TotalLowerTop;
};
TItemColumns LayoutItemColumns(bool discountVisible);
// The code and description header captions by their width.
QString CodeCaption(int width);
QString DescCaption(int width);
// The quantity, unit-value and total captions by the columns' widths, the lower captions at
// twoLineTop under an upper one, else at oneLineTop.
void ItemColumnCaptions(TItemColumns& c, int twoLineTop, int oneLineTop);
// Without the discount column: quantity, unit value and total share left..right.
void ShareQuantityUnitTotal(TItemColumns& c, int left, int right);

struct THeaderCaptions {
    QString Cst;
    QString DiscountUpper;
    QString TotalLower;    // empty: keeps the column layout's caption
    QString DiscountLower; // empty: keeps "DESCONTO"
};
// Switches the component's ImprimeTotalLiquido off under ImprimeDescPorPercentual.
THeaderCaptions SetItemHeaderCaptions(TRvdNFeDANFeRL& danfe, const nfe::TNFe& nfe);

struct TItemCells {
    QString Codigo, Descricao, InfAd, NCM, CST, CFOP, Unidade, Quantidade, ValorUnitario, Total, Desconto, BaseICMS,
        ValorICMS, ValorIPI, AliqICMS, AliqIPI;
    bool Shaded = false;
};
TItemCells ItemCells(TRvdNFeDANFeRL& danfe, const nfe::TNFe& nfe, int item);
QString ItemAdditionalInfoText(const QString& infAdProd);

// The additional information cut at the last blank that lets the footer memo hold it.
struct TAdditionalSplit {
    bool Continuation = false;
    QString Footer;
    QString Rest;
};
TAdditionalSplit SplitAdditionalInfo(const QString& text, bool expandir,
                                     const std::function<bool(const QString& text)>& fits);

} // namespace danfe
} // namespace dfe
