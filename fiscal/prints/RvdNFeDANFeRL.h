#pragma once
// The DANFE print component: it receives the print requests of the NF-e component, picks the
// layout by TipoDANFE, creates one layout form per document and prints, previews or writes them
// as PDF. TFonte holds the font family, the bold values and the sizes the layouts use.

#include "fiscal/nfe/danfe/RvdNFeDANFEClass.h"

#include <QColor>

#include <functional>
#include <memory>
#include <vector>

namespace nfe {
class TInfEventoCollectionItem;
class TinutNFe;
}

namespace dfe {

enum TNomeFonte { nfTimesNewRoman, nfCourierNew, nfArial };

// Family name of a TNomeFonte as the layouts ask for it.
QString NomeFonteFamilia(TNomeFonte nome);

class TFonte : public rvd::TRvdComponent {
public:
    explicit TFonte(rvd::TRvdComponent* AOwner = nullptr);

    TNomeFonte Nome = nfTimesNewRoman;
    bool Negrito = false;
    int TamanhoFonteRazaoSocial = 8;
    int TamanhoFonteEndereco = 0; // 0 or less: 7
    int TamanhoFonteDemaisCampos = 8;
};

class TRvdNFeDANFeRL : public TRvdNFeDANFEClass {
public:
    explicit TRvdNFeDANFeRL(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdNFeDANFeRL() override;

    void SetTipoDANFE(TdfeTipoImpressao AValue) override;

    void ImprimirDANFE(nfe::TNFe* NFE = nullptr) override;
    void ImprimirDANFECancelado(nfe::TNFe* NFE = nullptr) override;
    void ImprimirDANFEPDF(nfe::TNFe* NFE = nullptr) override;
    // Every event of the linked component, each with its document by key (NFE when the component
    // holds none); the PDFs are named by the event's identifier + "-procEventoNFe.pdf".
    void ImprimirEVENTO(nfe::TNFe* NFE = nullptr) override;
    void ImprimirEVENTOPDF(nfe::TNFe* NFE = nullptr) override;
    // The voiding Inutilizacao points to (the caller's, read from its record), NFE only for the
    // PDF's information; the PDF is named by the voiding's identifier + "-procInutNFe.pdf".
    void ImprimirINUTILIZACAO(nfe::TNFe* NFE = nullptr) override;
    void ImprimirINUTILIZACAOPDF(nfe::TNFe* NFE = nullptr) override;
    const nfe::TinutNFe* Inutilizacao = nullptr;

    bool ExibeEAN() const { return FExibeEAN; }
    // Stays false under tiRetrato.
    virtual void SetExibeEAN(bool AValue);

    QString MarcadAgua;
    int LarguraCodProd = 54;
    TFonte& Fonte() const { return *FFonte; }
    int AltLinhaComun = 30;
    bool AlternaCoresProdutos = false;
    bool LogoemCima = false;
    bool ImprimeContinuacaoDadosAdicionaisPrimeiraPagina = false;
    // Stored settings the layouts of this component do not read.
    int EspacoEntreProdutos = 7;
    QColor CorDestaqueProdutos = QColor(0xFF, 0xFF, 0xFF);
    int TamanhoLogoHeight = 0;
    int TamanhoLogoWidth = 0;
    int RecuoEndereco = 0;
    int RecuoEmpresa = 0;
    int RecuoLogo = 0;

    // What the component prints with, known only through registration so that it includes no
    // layout: filled once, before the first print, by RegistrarImpressoes (DANFeImpressoes.cpp,
    // beside the layouts). Each operation prints when the file name is empty, else writes that PDF.
    struct TImpressoes {
        // The DANFE of documents of a kind, one job; the PDF of one document.
        std::function<void(TdfeTipoImpressao, TRvdNFeDANFeRL&, const std::vector<nfe::TNFe*>&)> Documentos;
        std::function<void(TdfeTipoImpressao, TRvdNFeDANFeRL&, nfe::TNFe&, const QString&)> Pdf;
        std::function<void(TRvdNFeDANFeRL&, nfe::TInfEventoCollectionItem&, nfe::TNFe*, const QString&)> Evento;
        std::function<void(TRvdNFeDANFeRL&, const nfe::TinutNFe&, nfe::TNFe*, const QString&)> Inutilizacao;
    };
    static void RegistrarImpressoes(TImpressoes& impressoes);

private:
    // The given document alone, or every document of the linked component in its order.
    std::vector<nfe::TNFe*> Documents(nfe::TNFe* NFE) const;
    nfe::TNFe* EventDocument(const nfe::TInfEventoCollectionItem& evento, nfe::TNFe* NFE) const;
    // Raises the base's error for the layouts this component does not have.
    void CheckLayout(const QString& operation) const;

    std::unique_ptr<TFonte> FFonte;
    bool FExibeEAN = false;
};

// The settings the fiscal data module gives its DANFE print: the PDF folder
// "c:\rivurudi\mirav\nfe\" through the path mapping, margins of 0.7 cm, the logo across the
// issuer box, quantities and unit values with two decimals.
void ApplyModuleDanfeSettings(TRvdNFeDANFeRL& danfe);

} // namespace dfe
