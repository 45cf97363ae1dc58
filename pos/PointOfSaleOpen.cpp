/*
 * Keeps one shared screen record for the whole program and answers null or empty texts while the
 * matching callback is unset.
 */
#include "pos/PointOfSaleOpen.h"

namespace PointOfSaleOpen {

TScreen& Current()
{
    static TScreen screen;
    return screen;
}

std::shared_ptr<void> MarkDialog()
{
    const TScreen& s = Current();
    return s.MarkDialog ? s.MarkDialog() : nullptr;
}

cadImprimeFichaRules::TScreenTexts TicketTexts()
{
    const TScreen& s = Current();
    return s.TicketTexts ? s.TicketTexts() : cadImprimeFichaRules::TScreenTexts{};
}

} // namespace PointOfSaleOpen
