#include "sales/SaleDocumentTotalsEdits.h"

#include <QString>

namespace SaleDocument {

TInterestTakenOff InterestTakenOff(const TInterestShown& shown, rtl::Currency interest)
{
    TInterestTakenOff r;
    r.Instalment = shown.Instalment;
    if (interest <= rtl::Currency()) return r;
    r.Totals.Set(TTotal::TotalLiquido, shown.Net - interest)
        .Set(TTotal::TotalBruto, shown.Gross - interest)
        .Set(TTotal::NotaTotRestante, shown.Remaining - interest);
    r.Instalment = shown.Instalment - interest;
    return r;
}

namespace {

// The expense columns of a purchase's header, beside the figure of the note each takes.
const struct {
    const char* Column;
    rtl::Currency TNoteTotals::*Figure;
} kNoteExpenses[] = {{"NOTA_VL_FRETE", &TNoteTotals::Frete},
                     {"NOTA_VL_SEGURO", &TNoteTotals::Seguro},
                     {"NOTA_VL_OUTRAS_DESP", &TNoteTotals::OutrasDesp},
                     {"NOTA_VL_IPI", &TNoteTotals::Ipi}};

} // namespace

TTotalsWrite NoteTotals(const TNoteTotals& note)
{
    TTotalsWrite w;
    if (note.Total > rtl::Currency()) w.Set(TTotal::TotalLiquido, note.Total);
    for (const auto& e : kNoteExpenses)
        if (note.*e.Figure > rtl::Currency()) w.SetColumn(QLatin1String(e.Column), (note.*e.Figure).ToDouble());
    return w;
}

TTotalsWrite NoteTotalsCleared()
{
    TTotalsWrite w;
    w.Set(TTotal::TotalLiquido, rtl::Currency());
    for (const auto& e : kNoteExpenses) w.SetColumn(QLatin1String(e.Column), 0.0);
    return w;
}

TTotalsWrite NewSaleTotals(double items, rtl::Currency total)
{
    TTotalsWrite w;
    w.SetItems(items)
        .Set(TTotal::TotalBruto, total)
        .Set(TTotal::TotalLiquido, total)
        .Set(TTotal::NotaTotRestante, total);
    return w;
}

} // namespace SaleDocument
