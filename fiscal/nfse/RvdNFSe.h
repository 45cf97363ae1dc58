#pragma once
// The NFS-e component: the base (RvdNFSeBase.h) with its parts, the list of RPS and NFS-e and the
// service container, and the entry points the screens call (send a batch, generate, cancel).

#include "fiscal/nfse/RvdNFSeBase.h"

#include <memory>

namespace nfse {

class TRvdNFSe : public TRvdNFSeBase {
public:
    explicit TRvdNFSe(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdNFSe() override;

    // Another container in place of the built-in one (the tests watch the flows through it).
    void SetWebServices(std::unique_ptr<TWebServices> webServices);
    const TNFSe* FirstDocument() const override;

    // The whole list as one batch (1 to 50 RPS), signed by the provider's rule, sent and queried
    // as configured; with a print component, the confirmed items are printed when asked.
    bool SendBatch(const QString& ALote, bool AImprimir = true);
    // The list through the generate service: 3 RPS for proWebISS and proBHISS, 1 for the others.
    bool GenerateNFSe(int ARps, int ALote = 1, bool AImprimir = true);
    // Cancels the first document; proIPM has no cancel service and generates it again marked
    // cancelled.
    bool CancelNFSe(const QString& ACodigoCancelamento, const QString& ANumeroNFSe = QString(),
                    const QString& AMotivoCancelamento = QString(), const QString& ANumLote = QString());

private:
    // Printing of the confirmed items and the status at the end of a send or a generation.
    void AfterSend(bool AImprimir);

    std::unique_ptr<TNotasFiscais> FNotas;
    std::unique_ptr<TWebServices> FServicos;
};

} // namespace nfse
