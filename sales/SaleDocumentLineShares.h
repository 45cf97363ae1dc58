#pragma once
// The checkout's writes of amounts on its sale's live lines: a share of a discount or of interest
// spread over the lines, the lines' net made again, loyalty prices and deferred interest, and the
// lines' CFOPs for a return or another state. A share keeps VL_VENDIDO = VL_BRUTO - DESCONTO +
// JUROS (the interest on top of the gross); the deferred interest goes into the gross as well, so
// that line's net is VL_BRUTO - DESCONTO (TInterest). Inside the caller's transaction; a
// cancelled or gone line is left as it is.

#include "platform/rtl/Currency.h"

#include <QString>

#include <vector>

class TDatabase;

namespace SaleDocumentSave {

// One line's share of an amount spread over the sale.
struct TLineShare {
    enum TKind {
        AddDiscount,  // DESCONTO grows by it
        TakeDiscount, // DESCONTO shrinks by it
        SetInterest,  // JUROS becomes it
        AddInterest,  // JUROS grows by it
    };
    TKind Kind = AddDiscount;
    int Item = 0; // COD_VENDAITEM
    rtl::Currency Amount{};
};
// The shares applied in order, each with its line's net.
void ApplyLineShares(TDatabase& db, int sale, const std::vector<TLineShare>& shares);

// What a line's JUROS is to its net: on top of its gross (a spread share, the waiter's fee), or
// the deferred interest the checkout charged, already in its gross and unit price.
enum class TInterest { OnTop, InGross };
// Every live line's net made again of its gross and discount, with its interest when it is on top.
void RepriceLiveLines(TDatabase& db, int sale, TInterest interest);

// A line's sold value and discount (the loyalty price).
void SetLineDiscount(TDatabase& db, int sale, int item, rtl::Currency sold, rtl::Currency discount);

// A line's deferred interest with the net, gross and unit price it makes.
struct TLineInterest {
    int Item = 0;
    rtl::Currency Juros{}, VlVendido{}, VlBruto{}, VlUnit{};
};
void SetLineInterest(TDatabase& db, int sale, const TLineInterest& i);

// Every line's CFOP set to `cfop`; with `from` not empty only the lines that carry `from`.
void SetLinesCfop(TDatabase& db, int sale, const QString& cfop, const QString& from = {});

} // namespace SaleDocumentSave
