#pragma once
// The two constant tables behind the municipality code conversions, generated from the public
// municipality table by gen_municipality_tables.py (MunicipalityCodeTables.gen.cpp).

#include <cstdint>

namespace nfse::detail {

struct MunicipalityRow {
    int32_t ibge; // seven-digit IBGE code
    char tom[5];  // four-digit TOM (SIAFI) code with its leading zeros
};

// Sorted by IBGE code.
extern const MunicipalityRow kIbgeToTom[5565];
// One slot per TOM code 0 to 9997: the IBGE code, or 0 for an empty slot.
extern const int32_t kTomToIbge[9998];

} // namespace nfse::detail
