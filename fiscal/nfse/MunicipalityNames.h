#pragma once
// Municipality names by IBGE code ("name/UF"), from a constant table generated from the public
// municipality table by gen_municipality_names.py (MunicipalityNames.gen.cpp).

#include <QString>
#include <cstdint>

namespace nfse {

// "São Paulo/SP" for 3550308; empty for a code without a municipality.
QString IbgeCodeToCityName(int ibgeCode);

namespace detail {
struct MunicipalityName {
    int32_t ibge;
    const char* name; // UTF-8
};
// Sorted by IBGE code.
extern const MunicipalityName kIbgeNames[5571];
} // namespace detail

} // namespace nfse
