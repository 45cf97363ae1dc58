/*
 * Forwards one call to the RegisterScreen of each payables module, so that a caller needs only
 * RegisterScreens for all three.
 */
#include "finance/payables/PayablesRegistration.h"

#include "finance/payables/cadBaixaPagarU.h"
#include "finance/payables/cadConsultaPagarU.h"
#include "finance/payables/cadContasReceberU.h"

namespace PayablesRegistration {

void RegisterScreens()
{
    cadBaixaPagarU::RegisterScreen();
    cadConsultaPagarU::RegisterScreen();
    cadContasReceberU::RegisterScreen();
}

} // namespace PayablesRegistration
