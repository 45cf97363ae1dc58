#include "finance/cash/CashRegistration.h"

#include "finance/cash/ChequeStatusDialogs.h"
#include "finance/cash/cadChequesU.h"
#include "finance/cash/cadLancaChequesU.h"

namespace CashRegistration {

void RegisterScreens()
{
    cadChequesU::RegisterScreen();
    cadLancaChequesU::RegisterScreen();
    ChequeStatusDialogs::RegisterScreens();
}

} // namespace CashRegistration
