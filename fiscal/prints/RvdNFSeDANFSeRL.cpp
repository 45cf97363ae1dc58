// The print component of the NFS-e.

#include "fiscal/prints/RvdNFSeDANFSeRL.h"

#include "fiscal/nfse/component/RvdNFSeNotasFiscais.h"
#include "fiscal/prints/DANFSeRLRetrato.h"

namespace dfe {

TRvdNFSeDANFSeRL::TRvdNFSeDANFSeRL(rvd::TRvdComponent* AOwner) : nfse::TRvdNFSeDANFSeClass(AOwner) {}

TRvdNFSeDANFSeRL::~TRvdNFSeDANFSeRL() = default;

void TRvdNFSeDANFSeRL::ImprimirDANFSe(nfse::TNFSe* nfse)
{
    TfrlDANFSeRLRetrato::SetLineBreakMarker(RvdNFSe() ? RvdNFSe()->Configuracoes().Geral().QuebradeLinha : QString());
    std::vector<nfse::TNFSe*> lista;
    if (nfse) lista.push_back(nfse);
    else if (RvdNFSe())
        for (const auto& n : RvdNFSe()->NotasFiscais()) lista.push_back(&n->NFSe());
    TfrlDANFSeRLRetrato::PrintDocuments(*this, lista);
}

void TRvdNFSeDANFSeRL::ImprimirDANFSePDF(nfse::TNFSe* nfse)
{
    TfrlDANFSeRLRetrato::SetLineBreakMarker(RvdNFSe() ? RvdNFSe()->Configuracoes().WebServices().QuebradeLinha
                                                      : QString());
    auto salva = [this](nfse::TNFSe& n) {
        QString pasta = PathPDF();
        if (!pasta.endsWith(u'\\') && !pasta.endsWith(u'/')) pasta += u'\\';
        const QString chave = RvdNFSe() ? RvdNFSe()->NFSeFileKey(&n) : n.Numero;
        FArquivoPDF = pasta + chave + QStringLiteral("-nfse.pdf");
        TfrlDANFSeRLRetrato::SavePdf(*this, n, FArquivoPDF);
    };
    if (nfse) {
        salva(*nfse);
        return;
    }
    if (RvdNFSe())
        for (const auto& n : RvdNFSe()->NotasFiscais()) salva(n->NFSe());
}

void TRvdNFSeDANFSeRL::ApplyScreenPreset(bool printDialog)
{
    SetPathPDF(QStringLiteral("C:\\rivurudi\\mirav\\nfse\\"));
    MargemSuperior = 0.8;
    MargemInferior = 0.8;
    MargemEsquerda = 0.6;
    MargemDireita = 0.51;
    Provedor = nfse::TnfseProvedor::proNenhum;
    TamanhoFonte = 6;
    FormatarNumeroDocumentoNFSe = true;
    PrintDialog = printDialog;
}

} // namespace dfe
