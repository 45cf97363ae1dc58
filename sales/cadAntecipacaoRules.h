#pragma once
// The card fee and prepayment table: for debit, credit in one payment and credit in 2 to 12
// instalments, the fee, the net amount and the profit, before and after prepayment.

#include "platform/rtl/Currency.h"

#include <QString>

#include <array>

namespace cadAntecipacaoRules {

// An administrator's fees in percent (CAD_TAXA); all 0 when it has no row.
struct TFees {
    double Debit = 0, Credit = 0, UpTo6 = 0, UpTo12 = 0, Prepayment = 0;
};

struct TRow {
    QString Caption;
    rtl::Currency Fee, Net, Profit;                     // "Juros Parc.", "À Receber", "Lucro"
    rtl::Currency PrepaymentFee, NetAfter, ProfitAfter; // "Juros Antec.", "À Receber", "Lucro"
};
using TTable = std::array<TRow, 13>;

// The row captions: "Cartão Débito", "Crédito à Vista", "2 Parcelas" ... "12 Parcelas".
QString RowCaption(int row);
// The cash entry is not charged: the fees run on gross − entry, the net counts the whole gross.
TTable Compute(rtl::Currency gross, rtl::Currency cost, rtl::Currency entry, const TFees& fees);
// The entry as the edit keeps it when left: one above the gross is reset to 0.
rtl::Currency AcceptedEntry(rtl::Currency entry, rtl::Currency gross);

} // namespace cadAntecipacaoRules
