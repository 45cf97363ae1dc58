// The CT-e print component's layouts and print operations, registered in one place that none of
// the forms includes.
#include "fiscal/prints/DACTeEventoRL.h"
#include "fiscal/prints/DACTeInutRL.h"
#include "fiscal/prints/DACTeRL.h"
#include "fiscal/prints/DACTeRLRetrato.h"
#include "fiscal/prints/DACTeRLRetratoA5.h"
#include "fiscal/prints/RvdCTeDACTeRL.h"

namespace dfe {

void TRvdCTeDACTeRL::RegistrarImpressoes(TImpressoes& impressoes)
{
    impressoes.Retrato = TfrmDACTeRLRetrato::Layout();
    impressoes.RetratoA5 = TfrmDACTeRLRetratoA5::Layout();
    impressoes.Evento = TfrmCTeDAEventoRL::Layout;
    impressoes.Inutilizacao = TfrmCTeDAInutRL::Layout;
    impressoes.Documentos = TfrmDACTeRL::PrintDocuments;
    impressoes.Pdf = TfrmDACTeRL::SavePdf;
}

} // namespace dfe
