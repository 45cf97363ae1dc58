// The DANFE print component's layouts, registered in one place that none of them includes.
#include "fiscal/prints/DANFeEventoRLRetrato.h"
#include "fiscal/prints/DANFeInutRL.h"
#include "fiscal/prints/DANFeRL.h"
#include "fiscal/prints/DANFeRLPaisagem.h"
#include "fiscal/prints/DANFeRLRetrato.h"
#include "fiscal/prints/DANFeRLSimplificado.h"
#include "fiscal/prints/RvdNFeDANFeRL.h"

namespace dfe {

namespace {

// Landscape and simplified have their own forms; every other kind prints portrait.
TfrlDANFeRL::TLayoutClass DanfeLayout(TdfeTipoImpressao tipo)
{
    // Layout() hands back a maker of forms, not a form; PrintDocuments and SavePdf call it when
    // they need one.
    if (tipo == tiSimplificado) return TfrlDANFeRLSimplificado::Layout();
    return tipo == tiPaisagem ? TfrlDANFeRLPaisagem::Layout() : TfrlDANFeRLRetrato::Layout();
}

} // namespace

// Fills the table of callbacks through which the component reaches its layouts. The lambdas
// capture nothing: component, document and name come in with each call, so the table holds no
// pointer that could go stale.
void TRvdNFeDANFeRL::RegistrarImpressoes(TImpressoes& impressoes)
{
    // The whole list is passed on at once, so several documents become one print job.
    impressoes.Documentos = [](TdfeTipoImpressao tipo, TRvdNFeDANFeRL& danfe, const std::vector<nfe::TNFe*>& lista) {
        TfrlDANFeRL::PrintDocuments(DanfeLayout(tipo), danfe, lista);
    };
    impressoes.Pdf = [](TdfeTipoImpressao tipo, TRvdNFeDANFeRL& danfe, nfe::TNFe& document, const QString& name) {
        TfrlDANFeRL::SavePdf(DanfeLayout(tipo), danfe, document, name);
    };
    impressoes.Evento = [](TRvdNFeDANFeRL& danfe, nfe::TInfEventoCollectionItem& evento, nfe::TNFe* document,
                           const QString& name) {
        // An empty name means printer or preview, any other name a PDF file. SavePdf takes the
        // name before the document.
        if (name.isEmpty()) TfrlDANFeEventoRL::Print(TfrlDANFeEventoRLRetrato::Layout(), danfe, evento, document);
        else TfrlDANFeEventoRL::SavePdf(TfrlDANFeEventoRLRetrato::Layout(), danfe, evento, name, document);
    };
    impressoes.Inutilizacao = [](TRvdNFeDANFeRL& danfe, const nfe::TinutNFe& inut, nfe::TNFe* document,
                                 const QString& name) {
        // The voiding follows the same rule for the name.
        if (name.isEmpty()) TfrmNFeDAInutRL::Print(danfe, inut, document);
        else TfrmNFeDAInutRL::SavePdf(danfe, inut, name, document);
    };
}

} // namespace dfe
