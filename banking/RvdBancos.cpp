/*
 * Turns a bank kind into a newly built layout object that the caller owns. TRvdBanco asks for one
 * in its constructor and again whenever its kind is set, and passes itself in so that the layout
 * can reach the component's issuer and titles. Nothing is cached, so two calls with the same kind
 * give two independent objects, each with its own default settings.
 */
#include "banking/RvdBoleto.h"
#include "banking/banks/RvdBancoAmazonia.h"
#include "banking/banks/RvdBancoBanestes.h"
#include "banking/banks/RvdBancoBradesco.h"
#include "banking/banks/RvdBancoBrasil.h"
#include "banking/banks/RvdBancoCaixa.h"
#include "banking/banks/RvdBancoItau.h"
#include "banking/banks/RvdBancoMercantil.h"
#include "banking/banks/RvdBancoSantander.h"
#include "banking/banks/RvdBancoSicredi.h"
#include "banking/banks/RvdBanrisul.h"

namespace rvd {

// A bank without a layout of its own gets the base, whose file slots report that they are not
// implemented for it.
std::unique_ptr<TRvdBancoClass> CreateBancoClass(TRvdTipoCobranca tipo, TRvdBanco* banco)
{
    switch (tipo) {
    case cobBancoDoBrasil: return std::make_unique<TRvdBancoBrasil>(banco);
    case cobBradesco: return std::make_unique<TRvdBancoBradesco>(banco);
    case cobItau: return std::make_unique<TRvdBancoItau>(banco);
    case cobCaixaEconomica: return std::make_unique<TRvdBancoCaixa>(banco);
    case cobSantander: return std::make_unique<TRvdBancoSantander>(banco);
    case cobSicred: return std::make_unique<TRvdBancoSicredi>(banco);
    case cobBanrisul: return std::make_unique<TRvdBanrisul>(banco);
    case cobBancoMercantil: return std::make_unique<TRvdBancoMercantil>(banco);
    case cobBanestes: return std::make_unique<TRvdBancoBanestes>(banco);
    case cobBancoDaAmazonia: return std::make_unique<TRvdBancoAmazonia>(banco);
    // cobNenhum lands here too, which gives a new TRvdBanco a usable layout before a bank is
    // chosen.
    default: return std::make_unique<TRvdBancoClass>(banco);
    }
}

} // namespace rvd
