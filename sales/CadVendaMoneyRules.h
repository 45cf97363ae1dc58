#pragma once
// The money of a sale document worked out on plain values: the line commissions, the
// expenses apportioned over the lines, the totals summed again from the lines, and the small
// text rules of the header strip (memo capitals, the Funrural note, the validity days). The
// screen reads its rows into these values, and writes back only what changed.

#include "platform/rtl/Currency.h"
#include "sales/SaleDocumentTotals.h"
#include "sales/SaleLinesEdit.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace CadVendaMoneyRules {

// ---- Discounts ---------------------------------------------------------------------------------
// The spread over the lines is the sale lines' (SaleLines::SpreadDiscount); the screen reads its
// rows into these figures.
using SaleLines::DiscountChanged;
using SaleLines::TDiscountFlags;
using SaleLines::TDiscountHeader;
using SaleLines::TDiscountLine;

// "DESCONTO " + the sum of the two percentages in shortest form + "%".
QString DiscountKeypadText(double productPercent, double servicePercent);

// The commission of a line: PC_COMISSAO / 100 of the sold value less the header's sale and
// indication percentages, to the cent.
rtl::Currency LineCommission(rtl::Currency sold, double pcComissao, double funcPcVenda, double funcPcIndicacao);

// The line grid's look of one row: background and text colours (BGR numbers, -1 the grid's own)
// and bold. Delivered lines lime, partly delivered yellow, services bold, chosen rows black on white.
struct TLineCellStyle {
    int Background = -1;
    int Font = -1;
    bool Bold = false;
};
TLineCellStyle LineCellStyle(double qtde, double qtdeEntregue, const QString& tipo, bool selected);

// ---- Apportionment -----------------------------------------------------------------------------
// The five apportioned pairs, in the order each line is treated.
enum TRateioPair { BcIcmsSt, VlIcmsSubst, VlFrete, VlSeguro, VlOutrasDesp, RateioPairs };
struct TRateioLine {
    double Qtde = 0, VlUnit = 0;
    rtl::Currency Values[RateioPairs]; // in: as stored; out: apportioned
};
// Spreads each header amount over the lines by quantity times unit price, to the cent, with the
// rounding remainder (and whatever TOTAL_BRUTO holds beyond the lines' weights) on the first line.
// A header amount of 0 or less zeroes the lines, a negative one then lands whole on the first line.
// With TOTAL_BRUTO 0 nothing is spread. Returns whether any line value changed.
bool Apportion(const rtl::Currency (&amounts)[RateioPairs], rtl::Currency totalBruto, std::vector<TRateioLine>& lines);
// A line's apportioned values differ.
bool RateioChanged(const TRateioLine& a, const TRateioLine& b);

// ---- Totals again from the lines ---------------------------------------------------------------
// The document's rule (SaleDocument): the active lines as the screen reads them.
using SaleDocument::Resum;
using SaleDocument::TResumLine;
using SaleDocument::TResumTotals;

// The net total of the header amounts.
rtl::Currency NetTotal(rtl::Currency totalBruto, rtl::Currency descontoProdutos, rtl::Currency icmsSubst,
                       rtl::Currency ipi, rtl::Currency frete, rtl::Currency seguro, rtl::Currency outras);
using SaleLines::NetTotal;

// ---- Header strip texts ------------------------------------------------------------------------
// A character typed into a memo: á é í ó ú â ê î ô û ã ç and a to z as capitals; others unchanged.
QChar MemoUpper(QChar c);
// "DESC. FUNRURAL 2,3 R$ " + 2.3 % of the net total ("######0.00"), after the observations with a
// carriage return when they are not empty.
QString FunruralNote(const QString& observacao, rtl::Currency totalLiquido);
// Whether the phone-tab texts hold anything (trimmed).
bool PhoneDataFilled(const QStringList& texts);
// The phone-data flag (CELULAR_PREENCHIDO) the texts call for, when it is not `flag` already: "S"
// when they hold anything, null when not.
std::optional<QVariant> PhoneFlag(const QStringList& texts, const QVariant& flag);

} // namespace CadVendaMoneyRules
