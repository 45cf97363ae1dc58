#pragma once
// The CT-e component: the base (RvdCTeBase.h) with its list, its events and its print link, the
// web services and the sends through them.

#include "fiscal/cte_mdfe/RvdCTeBase.h"

#include <memory>

namespace dfe {

class TCTeWebServices;

class TRvdCTe : public TRvdCTeBase {
public:
    explicit TRvdCTe(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdCTe() override;

    TCTeWebServices& WebServices() const { return *FWebServices; }

    // Signs, validates and sends the list as one batch (1 when synchronous, at most 50
    // otherwise), processes the answer and, with imprimir and a DACTE, prints the authorised ones.
    bool SendWithBatchNumber(int lote, bool imprimir = false, bool sincrono = true);
    // The status of the key (after emptying the list), or of each loaded CT-e.
    bool QueryProtocol(const QString& chave = QString());
    // Completes the batch of events from the loaded CT-e and sends it (1 to 20 events).
    bool SendEvent(int idLote);

private:
    std::unique_ptr<TCTeWebServices> FWebServices;
};

} // namespace dfe
