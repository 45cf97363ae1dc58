/*
 * Computes the card fee table from amounts and percentages alone, with no form or database
 * involved.
 */
#include "sales/cadAntecipacaoRules.h"

namespace cadAntecipacaoRules {

QString RowCaption(int row)
{
    if (row == 0) return QStringLiteral("Cartão Débito");
    if (row == 1) return QStringLiteral("Crédito à Vista");
    return QStringLiteral("%1 Parcelas").arg(row);
}

TTable Compute(rtl::Currency gross, rtl::Currency cost, rtl::Currency entry, const TFees& fees)
{
    TTable table;
    // Only the part not paid in cash is charged: gross 1000 with entry 200 leaves 800.
    const double card = (gross - entry).ToDouble();
    for (int r = 0; r < 13; ++r) {
        TRow& row = table[size_t(r)];
        row.Caption = RowCaption(r);
        // Rows 2 to 6 share one rate and rows 7 to 12 the other.
        const double f = r == 0 ? fees.Debit : r == 1 ? fees.Credit : r <= 6 ? fees.UpTo6 : fees.UpTo12;
        row.Fee = rtl::Currency(f / 100.0 * card);
        row.Net = gross - row.Fee;
        row.Profit = row.Net - cost;
        // Debit has no instalments to advance, so its after columns repeat the before ones.
        if (r == 0) {
            row.NetAfter = row.Net;
            row.ProfitAfter = row.Profit;
            continue;
        }
        // Instalment k of n is advanced k months: the sum of k × C / n is C × (n + 1) / 2.
        const int n = r == 1 ? 1 : r;
        const double net = card - f / 100.0 * card;
        // With 800 on the card, a 2.5% fee leaves 780; at 2% prepayment over 3 instalments this is
        // 0.02 × 780 × 4 / 2 = 31.20.
        row.PrepaymentFee = rtl::Currency(fees.Prepayment / 100.0 * net * (n + 1) / 2.0);
        row.NetAfter = row.Net - row.PrepaymentFee;
        row.ProfitAfter = row.Profit - row.PrepaymentFee;
    }
    return table;
}

// An entry equal to the gross is kept; only a higher one becomes 0.
rtl::Currency AcceptedEntry(rtl::Currency entry, rtl::Currency gross)
{
    return entry > gross ? rtl::Currency() : entry;
}

} // namespace cadAntecipacaoRules
