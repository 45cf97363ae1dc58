#pragma once
// What the browser's receiving actions read and write, with no widget: the received total of an
// order's partial receipts, its re-total after the receivables console, and the instalment a
// partial receipt adds.

#include "platform/rtl/Currency.h"

#include <QString>

class TDatabase;

namespace PesqVendaRecebe {

// SOMAPARCIAL: over the sale's 'PARCIAL' instalments, cash, bank, card and cheque received less
// the change in cash, bank and cheque; nulls count as 0.
rtl::Currency SomaParcial(TDatabase& db, int nota);

// The sale's totals set again when the received total differs from `naLinha` (the row's
// NOTA_TOT_REC_PARCIAL as the grid loaded it), in one transaction: NOTA_TOT_REC_PARCIAL, the
// gross of the lines not cancelled, the net (gross less the discount plus the substituted ICMS,
// IPI, freight, insurance and other expenses, nulls as 0) and what is left to receive. False when
// they were equal (nothing written).
bool Retotaliza(TDatabase& db, int nota, rtl::Currency naLinha);

// The number of a new instalment of the sale: 1 + the highest PARCELA (1 without any).
int ProximaParcela(TDatabase& db, int nota);

} // namespace PesqVendaRecebe
