/*
 * Keeps the one stay that every caller of CheckinStay shares.
 */
#include "sales/SaleCheckinStay.h"

namespace SalesScreens {

TCheckinStay& CheckinStay()
{
    static TCheckinStay stay;
    return stay;
}

} // namespace SalesScreens
