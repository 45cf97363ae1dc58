/*
 * Makes the receivables screens available by calling the registration function of one unit after
 * another.
 */
#include "finance/receivables/ReceivablesRegistration.h"

#include "finance/receivables/ReceberNfseEnvio.h"
#include "finance/receivables/ReceberNfseImpressao.h"
#include "finance/receivables/cadBaixaReceberU.h"
#include "finance/receivables/cadBoletoU.h"
#include "finance/receivables/cadCobrancaU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "finance/receivables/cadDescNFSeU.h"
#include "finance/receivables/cadRemessaBoletoU.h"
#include "finance/receivables/relCarneU.h"

namespace ReceivablesRegistration {

// A new unit needs both its include above and its call here, as this list is written by hand. The
// function's name differs between units: RegisterScreen, RegisterScreens or Register.
void RegisterScreens()
{
    cadConsultaReceberU::RegisterScreen();
    cadBaixaReceberU::RegisterScreen();
    cadBoletoU::RegisterScreen();
    cadDescNFSeU::RegisterScreen();
    ReceberNfseImpressao::Register();
    ReceberNfseEnvio::Register();
    relCarneU::RegisterScreens();
    cadRemessaBoletoU::RegisterScreen();
    cadCobrancaU::RegisterScreen();
}

} // namespace ReceivablesRegistration
