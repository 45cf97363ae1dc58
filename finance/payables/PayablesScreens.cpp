/*
 * Keeps one function-local static per hand-over, created on first call and returned by reference,
 * so opener and screen work on the same object.
 */
#include "finance/payables/PayablesScreens.h"

namespace PayablesScreens {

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

TSalaryHandOver& SalaryHandOver()
{
    static TSalaryHandOver h;
    return h;
}

} // namespace PayablesScreens
