#include "finance/payables/PayablesScreens.h"

namespace PayablesScreens {

TConsoleRequest& ConsoleRequest()
{
    static TConsoleRequest request;
    return request;
}

} // namespace PayablesScreens
