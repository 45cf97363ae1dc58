#pragma once
// The print component of the NFS-e: the DANFSE of one NFS-e or of every loaded one, printed or
// previewed as one chained job, or saved one PDF per NFS-e.

#include "fiscal/nfse/RvdNFSe.h"

#include <functional>
#include <vector>

namespace dfe {

class TRvdNFSeDANFSeRL : public nfse::TRvdNFSeDANFSeClass {
public:
    explicit TRvdNFSeDANFSeRL(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdNFSeDANFSeRL() override;

    bool PrintDialog = true;
    bool DetalharServico = false;

    // VisualizarDANFSe keeps the base behaviour (raises its name).
    void ImprimirDANFSe(nfse::TNFSe* nfse = nullptr) override;
    void ImprimirDANFSePDF(nfse::TNFSe* nfse = nullptr) override;

    // The sale and receivables screens' settings: the PDF folder, the margins, the font size and
    // the print dialog.
    void ApplyScreenPreset(bool printDialog);

    // What the component prints with, known only through registration so that it includes no
    // layout: filled once, before the first print, by RegistrarImpressoes (DANFSeImpressoes.cpp,
    // beside the layout).
    struct TImpressoes {
        // The text that breaks a line in the notes' free texts.
        std::function<void(const QString&)> Marcador;
        std::function<void(TRvdNFSeDANFSeRL&, const std::vector<nfse::TNFSe*>&)> Documentos;
        std::function<void(TRvdNFSeDANFSeRL&, nfse::TNFSe&, const QString&)> Pdf;
    };
    static void RegistrarImpressoes(TImpressoes& impressoes);
};

} // namespace dfe
