/*
 * Prepares changes to header totals from figures the caller already has, without touching the
 * database: interest taken off, a purchase note's figures set or cleared, and a new sale's first
 * totals.
 */
#include "sales/SaleDocumentTotalsEdits.h"

#include <QString>

namespace SaleDocument {

TInterestTakenOff InterestTakenOff(const TInterestShown& shown, rtl::Currency interest)
{
    TInterestTakenOff r;
    r.Instalment = shown.Instalment;
    // Without interest above 0 the write stays empty. With 3.00, a net of 103.00 becomes 100.00
    // and an instalment of 53.00 becomes 50.00.
    if (interest <= rtl::Currency()) return r;
    r.Totals.Set(TTotal::TotalLiquido, shown.Net - interest)
        .Set(TTotal::TotalBruto, shown.Gross - interest)
        .Set(TTotal::NotaTotRestante, shown.Remaining - interest);
    r.Instalment = shown.Instalment - interest;
    return r;
}

namespace {

using SaleDocumentHeader::THeaderChange;

// The net and expense columns of a purchase's header, beside the figure of the note each takes.
const struct {
    // A pair added here is both set by NoteTotals and cleared by NoteTotalsCleared.
    SaleDocumentHeader::TSet<rtl::Currency> THeaderChange::*Column;
    rtl::Currency TNoteTotals::*Figure;
} kNoteFigures[] = {{&THeaderChange::TotalLiquido, &TNoteTotals::Total},
                    {&THeaderChange::NotaVlFrete, &TNoteTotals::Frete},
                    {&THeaderChange::NotaVlSeguro, &TNoteTotals::Seguro},
                    {&THeaderChange::NotaVlOutrasDesp, &TNoteTotals::OutrasDesp},
                    {&THeaderChange::NotaVlIpi, &TNoteTotals::Ipi}};

} // namespace

THeaderChange NoteTotals(const TNoteTotals& note)
{
    THeaderChange c;
    // A figure of 0 or less leaves its column out of the change.
    for (const auto& e : kNoteFigures)
        if (note.*e.Figure > rtl::Currency()) c.*e.Column = note.*e.Figure;
    return c;
}

THeaderChange NoteTotalsCleared()
{
    THeaderChange c;
    for (const auto& e : kNoteFigures) c.*e.Column = rtl::Currency();
    return c;
}

TTotalsWrite NewSaleTotals(double items, rtl::Currency total)
{
    // Nothing is received yet, so gross, net and remainder start equal.
    TTotalsWrite w;
    w.SetItems(items)
        .Set(TTotal::TotalBruto, total)
        .Set(TTotal::TotalLiquido, total)
        .Set(TTotal::NotaTotRestante, total);
    return w;
}

} // namespace SaleDocument
