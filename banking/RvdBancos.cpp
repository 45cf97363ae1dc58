#include "banking/RvdBoleto.h"
#include "banking/banks/RvdBancoBradesco.h"

namespace rvd {

// Each bank's layout joins here as its unit is built; until then its number selects the base,
// whose file slots report that they are not implemented for it.
std::unique_ptr<TRvdBancoClass> CreateBancoClass(TRvdTipoCobranca tipo, TRvdBanco* banco) {
    switch (tipo) {
    case cobBradesco:
        return std::make_unique<TRvdBancoBradesco>(banco);
    default:
        return std::make_unique<TRvdBancoClass>(banco);
    }
}

} // namespace rvd
