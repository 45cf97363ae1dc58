// The fiscal issuing lookups of the transport pages, empty until their screens register them.

#include "fiscal/cte_mdfe/CteMdfeXml.h"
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
    // The documents' XML is written here; the dialog and the manager come with the fiscal screens.
    static TTransportHandOver handOver = [] {
        TTransportHandOver h;
        h.SalvaCte = [](const CteMdfe::TCTe& cte, const QString& path) { CteMdfe::SalvarXml(cte, path); };
        h.SalvaMdfe = [](const CteMdfe::TMDFe& mdfe, const QString& path) { CteMdfe::SalvarXml(mdfe, path); };
        return h;
    }();
    return handOver;
}

} // namespace SalesScreens
