#pragma once
// The totals a screen shows after a change of what the sale amounts to that it does not store
// itself: the values come in, the totals to write come out, and the screen writes those through
// its typed header edit. No screen names a total column of its own.

#include "platform/rtl/Currency.h"
#include "sales/SaleDocumentHeader.h"
#include "sales/SaleDocumentTotals.h"

namespace SaleDocument {

// ---- The checkout's deferred interest taken off a counter sale ------------------------------------

// The sale's figures as the checkout shows them, and the instalment it is about to take.
struct TInterestShown {
    rtl::Currency Net, Gross, Remaining, Instalment;
};
struct TInterestTakenOff {
    TTotalsWrite Totals;      // the net, the gross and the remainder less the interest
    rtl::Currency Instalment; // the instalment less the interest
};
// With no interest above 0 nothing changes: no totals, the instalment as shown.
TInterestTakenOff InterestTakenOff(const TInterestShown& shown, rtl::Currency interest);

// ---- An imported note's totals over a purchase's header -------------------------------------------

// The note's net total and its expenses.
struct TNoteTotals {
    rtl::Currency Total, Frete, Seguro, OutrasDesp, Ipi;
};
// The header's net and expense columns the note gives: each figure above 0 (a figure the note
// lacks leaves the header's as it stands).
SaleDocumentHeader::THeaderChange NoteTotals(const TNoteTotals& note);
// Before a note's lines come in, its net and expenses start from 0.
SaleDocumentHeader::THeaderChange NoteTotalsCleared();

// ---- A new sale's totals ---------------------------------------------------------------------------

// A new sale of `items` items whose gross and net are `total`, nothing received yet: its items,
// gross, net and remainder.
TTotalsWrite NewSaleTotals(double items, rtl::Currency total);

} // namespace SaleDocument
