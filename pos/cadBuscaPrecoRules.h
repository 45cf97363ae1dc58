#pragma once
// The price-check kiosk's statements and texts: the product statement of each search step, the
// promotion statements, the two price captions and the table of prices by quantity.

#include <QString>
#include <QStringList>

namespace cadBuscaPrecoRules {

// A weighed-item label: 13 characters beginning with "2" in a "MERCADO" company.
bool IsScaleLabel(const QString& text, const QString& lineOfBusiness);
// The code searched for a scale label: its first 7 characters, or "0" and the first 5 of those
// when the company's scale codes take a zero.
QString ScaleSearchCode(const QString& label, bool zeroRight);
// The price written in a scale label: characters 8 to 10 the units, 11 and 12 the cents.
double ScaleLabelPrice(const QString& label);

// The base statement followed by one search's own condition lines.
QStringList ProductSql(const QStringList& condition);
inline const QString kScaleUnits = QStringLiteral("and ((produtos.unidade='KG') or (produtos.unidade='BL'))");

// The promotion in force on :pData for :pProduto and the station's department :pDep: the box
// promotion, or the ordinary one of the chosen price table (:pPreco) or of none.
QStringList PromotionSql(bool box, bool priceTable);

// The two price lines after the promotion.
struct TPrices {
    QString First;  // the normal (or wholesale) price, "########0.00"
    QString Second; // the promotion, or the same as First
};
// Applies a promotion value (0 = none). A box promotion above the wholesale price replaces both
// lines; an ordinary one is shown beside the normal price whatever its size.
TPrices ApplyPromotion(double price, double promotion, bool box);
// The captions: one "PREÇO R$: " line when both are equal, else "VLR. NORMAL R$: " and
// "VLR. PROMOÇÃO R$: ". Sets the effective price (the second line's value).
struct TCaptions {
    QString Label1, Label2;
    double Effective = 0;
};
TCaptions Captions(const TPrices& prices);
// "01 = " to "50 = " with the multiples of the price, five lines per memo.
QStringList QuantityTable(double price);
QString MemoText(const QStringList& table, int memo); // memo 0 to 9
// The number in the first price line (from its tenth character on).
double FirstLinePrice(const QString& label1);

} // namespace cadBuscaPrecoRules
