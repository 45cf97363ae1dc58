#include "pos/PointOfSaleScreens.h"

#include "pos/CheckoutScreens.h"
#include "pos/cadBalancaU.h"
#include "pos/cadBuscaPrecoU.h"
#include "pos/cadPrecoVendaU.h"
#include "pos/cadSelecionaTabelaPrecoU.h"
#include "pos/cadSenhaPainelU.h"
#include "pos/cadTemporizadorU.h"
#include "pos/cadVendaMercadoU.h"
#include "pos/cadVendasTelefoneU.h"
#include "pos/relNFCeU.h"

namespace PointOfSaleScreens {

void RegisterScreens()
{
    cadVendaMercado::RegisterScreens();
    cadTemporizador::RegisterScreens();
    cadBuscaPreco::RegisterScreens();
    // The NFC-e receipt. The pizza builder is not a screen of its own: it opens only from a sale
    // line (TPosLineQuestions::BuildPizza), which it writes into.
    relNFCe::RegisterScreens();
    cadVendaMercado::RegisterCreditAndDeliveryAreas();
    cadVendasTelefone::RegisterScreens();
    cadSenhaPainel::RegisterScreens();
    CheckoutScreens::RegisterScreens();
    cadPrecoVenda::RegisterScreens();
    cadSelecionaTabelaPreco::RegisterScreens();
    cadBalanca::RegisterScreens();
}

} // namespace PointOfSaleScreens
