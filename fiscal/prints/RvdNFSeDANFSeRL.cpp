// The print component of the NFS-e.

#include "fiscal/prints/RvdNFSeDANFSeRL.h"

#include "fiscal/nfse/component/RvdNFSeNotasFiscais.h"

namespace dfe {

namespace {

// Registration happens on the first print rather than when a component is constructed; the filled
// set is then shared by all components.
const TRvdNFSeDANFSeRL::TImpressoes& Impressoes()
{
    static const TRvdNFSeDANFSeRL::TImpressoes i = [] {
        TRvdNFSeDANFSeRL::TImpressoes feitas;
        TRvdNFSeDANFSeRL::RegistrarImpressoes(feitas);
        return feitas;
    }();
    return i;
}

} // namespace

TRvdNFSeDANFSeRL::TRvdNFSeDANFSeRL(rvd::TRvdComponent* AOwner) : nfse::TRvdNFSeDANFSeClass(AOwner) {}

TRvdNFSeDANFSeRL::~TRvdNFSeDANFSeRL() = default;

void TRvdNFSeDANFSeRL::ImprimirDANFSe(nfse::TNFSe* nfse)
{
    // The line-break text is handed over before the documents, so it is in place when they are
    // laid out.
    Impressoes().Marcador(RvdNFSe() ? RvdNFSe()->Configuracoes().Geral().QuebradeLinha : QString());
    std::vector<nfse::TNFSe*> lista;
    if (nfse) lista.push_back(nfse);
    else if (RvdNFSe())
        for (const auto& n : RvdNFSe()->NotasFiscais()) lista.push_back(&n->NFSe());
    Impressoes().Documentos(*this, lista);
}

void TRvdNFSeDANFSeRL::ImprimirDANFSePDF(nfse::TNFSe* nfse)
{
    Impressoes().Marcador(RvdNFSe() ? RvdNFSe()->Configuracoes().WebServices().QuebradeLinha : QString());
    // Saves one NFS-e. The file is named by the component's key for it or, with no component, by
    // its number: number 123 gives "123-nfse.pdf". FArquivoPDF is replaced on each call, so after
    // a batch it names the last file.
    auto salva = [this](nfse::TNFSe& n) {
        QString pasta = PathPDF();
        if (!pasta.endsWith(u'\\') && !pasta.endsWith(u'/')) pasta += u'\\';
        const QString chave = RvdNFSe() ? RvdNFSe()->NFSeFileKey(&n) : n.Numero;
        FArquivoPDF = pasta + chave + QStringLiteral("-nfse.pdf");
        Impressoes().Pdf(*this, n, FArquivoPDF);
    };
    if (nfse) {
        salva(*nfse);
        return;
    }
    if (RvdNFSe())
        for (const auto& n : RvdNFSe()->NotasFiscais()) salva(n->NFSe());
}

// Overwrites the margins, font size, provider and dialog flag already set on the component, so any
// setting of the caller's own has to follow this call. The folder ends in a separator, so the PDF
// save adds none.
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
