// The NFS-e print component's layout, registered in one place that the layout does not include.
#include "fiscal/prints/DANFSeRLRetrato.h"
#include "fiscal/prints/RvdNFSeDANFSeRL.h"

namespace dfe {

void TRvdNFSeDANFSeRL::RegistrarImpressoes(TImpressoes& impressoes)
{
    impressoes.Marcador = TfrlDANFSeRLRetrato::SetLineBreakMarker;
    impressoes.Documentos = TfrlDANFSeRLRetrato::PrintDocuments;
    impressoes.Pdf = TfrlDANFSeRLRetrato::SavePdf;
}

} // namespace dfe
