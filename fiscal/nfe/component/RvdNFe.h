#pragma once
// The NF-e / NFC-e component: the base (RvdNFeBase.h) with its parts, the document collection and
// the services, the sends through them and the link to its DANFE.

#include "fiscal/nfe/component/RvdNFeBase.h"

#include <memory>

namespace dfe {

class TRvdNFe : public TRvdNFeBase {
public:
    explicit TRvdNFe(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdNFe() override;

    // Signs, validates and sends the documents as one batch (1 to 50 documents); with Imprimir
    // and a linked DANFE, prints the confirmed ones.
    bool Enviar(const QString& ALote, bool Imprimir = true, bool Sincrono = false, bool Zipado = false);
    bool Enviar(int ALote, bool Imprimir = true, bool Sincrono = false, bool Zipado = false)
    {
        return Enviar(QString::number(ALote), Imprimir, Sincrono, Zipado);
    }
    // Consults the key (after emptying the collection), or each loaded document.
    bool Consultar(const QString& AChave = QString());
    // Completes the batch of events from the loaded documents and sends it (1 to 20 events).
    bool EnviarEvento(int idLote);

    // Two-way: the report's link points back; cleared when either side goes away.
    void SetDANFE(TRvdDFeDANFeReport* value) override;
    void ImprimirEventoPDF();
    void ImprimirInutilizacao();
    const nfe::TNFe* FirstDocument() const override;

protected:
    void Notification(rvd::TRvdComponent* component, rvd::TOperation operation) override;

private:
    std::unique_ptr<TNotasFiscais> FNotas;
    std::unique_ptr<TWebServices> FServicos;
};

} // namespace dfe
