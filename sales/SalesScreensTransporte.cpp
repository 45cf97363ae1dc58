// The fiscal issuing lookups and the CT-e/MDF-e hand-over of the transport pages, empty until
// their screens register them.

#include "sales/SalesScreens.h"

namespace SalesScreens {

TMunicipioLookup& MunicipioLookup()
{
    static TMunicipioLookup lookup;
    return lookup;
}

TChaveLookup& ChaveLookup()
{
    static TChaveLookup lookup;
    return lookup;
}

TSeguradoraLookup& SeguradoraLookup()
{
    static TSeguradoraLookup lookup;
    return lookup;
}

} // namespace SalesScreens

namespace SalesScreens {

TTransportHandOver& TransportHandOver()
{
    // Filled by the fiscal issuing screens when they register.
    static TTransportHandOver handOver;
    return handOver;
}

} // namespace SalesScreens
