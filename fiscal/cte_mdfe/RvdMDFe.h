#pragma once
// The MDF-e component: the base (RvdMDFeBase.h) with its list, its events and its print link, the
// web services and the sends through them.

#include "fiscal/cte_mdfe/RvdMDFeBase.h"

#include <memory>

namespace RvdMDFeWebServices {
class TWebServices;
}

namespace dfe {

class TRvdMDFe : public TRvdMDFeBase {
public:
    explicit TRvdMDFe(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdMDFe() override;

    RvdMDFeWebServices::TWebServices& WebServices() const { return *FWebServices; }

    // One manifest per batch ("máximo de 1 MDF-e").
    bool SendWithBatchNumber(int lote, bool imprimir = false, bool sincrono = true);
    bool QueryProtocol(const QString& chave = QString());
    // At most 1 event.
    bool SendEvent(int idLote);

private:
    std::unique_ptr<RvdMDFeWebServices::TWebServices> FWebServices;
};

} // namespace dfe
