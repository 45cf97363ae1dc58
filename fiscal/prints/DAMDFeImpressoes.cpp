// The MDF-e print component's layouts, registered in one place that none of them includes.
#include "fiscal/prints/DAMDFeEventoRL.h"
#include "fiscal/prints/DAMDFeRLRetrato.h"
#include "fiscal/prints/RvdMDFeDAMDFeRL.h"

namespace dfe {

void TRvdMDFeDAMDFeRL::RegistrarImpressoes(TImpressoes& impressoes)
{
    impressoes.Layout = TfrlDAMDFeRLRetrato::Layout();
    impressoes.Evento = TfrmMDFeDAEventoRL::Layout;
}

} // namespace dfe
