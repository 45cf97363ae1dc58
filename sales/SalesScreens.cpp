/*
 * Keeps the one shared instance of each request and callback the sales screens exchange. Each
 * accessor returns a reference to a static made on its first call, so what one screen writes stays
 * there for the next reader until it is overwritten.
 */
#include "sales/SalesScreens.h"

#include "sales/cadUltimosCompradosU.h"

namespace SalesScreens {

TBrowserRequest& BrowserRequest()
{
    static TBrowserRequest request;
    return request;
}

TPaymentChangeRequest& PaymentChangeRequest()
{
    static TPaymentChangeRequest request;
    return request;
}

bool& SaleScreenFromPos()
{
    static bool fromPos = false;
    return fromPos;
}

TBrowserConsoleRequest& BrowserConsoleRequest()
{
    static TBrowserConsoleRequest request;
    return request;
}

TCheckoutPrint& CheckoutPrint()
{
    static TCheckoutPrint print;
    return print;
}

TConsoleRequest& ConsoleRequest()
{
    static TConsoleRequest request;
    return request;
}

TSettlementRequest& SettlementRequest()
{
    static TSettlementRequest request;
    return request;
}

// Empty until assigned; calling an empty std::function throws, so test it first.
TLastPurchases& LastPurchases()
{
    static TLastPurchases history;
    return history;
}

TPosSaleKey& PosSaleKey()
{
    static TPosSaleKey key;
    return key;
}

TPosSaleSource& PosSale()
{
    static TPosSaleSource source;
    return source;
}

// Runs in sequence: an exception from one registration skips those after it.
void RegisterScreens()
{
    RegisterSaleScreen();
    RegisterPaymentScreens();
    RegisterSatelliteScreens();
    cadUltimosComprados::RegisterScreens();
    RegisterPrintScreens();
}

} // namespace SalesScreens
