// Municipality names by IBGE code.

#include "fiscal/nfse/MunicipalityNames.h"

#include <algorithm>
#include <iterator>

namespace nfse {

// Binary-searches the sorted table for the first row whose code is not below the one asked; a code
// between rows or past the last gives empty text.
QString IbgeCodeToCityName(int ibgeCode)
{
    using detail::kIbgeNames;
    const auto* end = std::end(kIbgeNames);
    const auto* it = std::lower_bound(std::begin(kIbgeNames), end, ibgeCode,
                                      [](const detail::MunicipalityName& r, int code) { return r.ibge < code; });
    return it != end && it->ibge == ibgeCode ? QString::fromUtf8(it->name) : QString();
}

} // namespace nfse
