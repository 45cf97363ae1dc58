// The fiscal issuing lookups of the transport pages, empty until their screens register them.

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
    static TTransportHandOver handOver;
    return handOver;
}

} // namespace SalesScreens
