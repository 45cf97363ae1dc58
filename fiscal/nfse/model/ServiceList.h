#pragma once
// The service list of Lei Complementar 116/2003 behind ItemListaServicoDescription, generated from
// fiscal/nfse/data/lc116.csv by gen_service_list.py (ServiceList.gen.cpp).

#include <cstddef>

namespace nfse::detail {

struct ServiceListRow {
    int code;         // item g.ii as g * 100 + ii
    const char* text; // without accents, ending with a full stop; "(VETADO)" for a vetoed item
};

// Sorted by code, no code twice.
extern const ServiceListRow kServiceList[];
extern const std::size_t kServiceListCount;

} // namespace nfse::detail
