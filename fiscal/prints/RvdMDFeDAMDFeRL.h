#pragma once
// The print component of the MDF-e and the base form of its layouts: the DAMDFE of one manifest or
// of every loaded one, printed or previewed as one job (pages from 1 for each manifest) or saved as
// one PDF each, and the events handed to their own layout.

#include "fiscal/cte_mdfe/RvdMDFe.h"
#include "fiscal/prints/DACTeRL.h"
#include "platform/report/QuickRpt.h"

#include <functional>
#include <memory>
#include <vector>

namespace dfe {

class TRvdMDFeDAMDFeRL;

class TfrlDAMDFeRL {
public:
    TfrlDAMDFeRL();
    virtual ~TfrlDAMDFeRL();
    TfrlDAMDFeRL(const TfrlDAMDFeRL&) = delete;
    TfrlDAMDFeRL& operator=(const TfrlDAMDFeRL&) = delete;

    using TLayout = std::function<std::unique_ptr<TfrlDAMDFeRL>()>;

    TQuickRep RLMDFe;
    TDACTePDFFilter RLPDFFilter1;
    bool RestartPageNumbers = false;

    CteMdfe::TMDFe* MDFe() const { return FMDFe; }
    TRvdMDFeDAMDFeRL* DAMDFe() const { return FDAMDFe; }
    void Receber(CteMdfe::TMDFe* mdfe, TRvdMDFeDAMDFeRL* damdfe);

    // One report per manifest, in list order, as one job; an empty list prints nothing; every form
    // is freed, also on failure.
    static void PrintDocuments(const TLayout& layout, TRvdMDFeDAMDFeRL& damdfe,
                               const std::vector<CteMdfe::TMDFe*>& lista);
    static void SavePdf(const TLayout& layout, TRvdMDFeDAMDFeRL& damdfe, CteMdfe::TMDFe& mdfe, const QString& arquivo);

protected:
    virtual void Preparar() {}

private:
    CteMdfe::TMDFe* FMDFe = nullptr;
    TRvdMDFeDAMDFeRL* FDAMDFe = nullptr;
};

class TRvdMDFeDAMDFeRL : public TRvdMDFeDAMDFeClass {
public:
    explicit TRvdMDFeDAMDFeRL(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdMDFeDAMDFeRL() override;

    // Not consulted: the print dialog follows the print settings.
    bool PrintDialog = true;
    TfrlDAMDFeRL::TLayout Layout;
    // The MDF-e event print: prints when the file name is empty, else writes that PDF.
    using TLayoutEvento =
        std::function<void(TRvdMDFeDAMDFeRL&, CteMdfe::TEventoMDFeItem&, CteMdfe::TMDFe*, const QString&)>;
    TLayoutEvento LayoutEvento;

    // The layouts new components take, known only through registration so that the component
    // includes none: filled once, before the first component, by RegistrarImpressoes
    // (DAMDFeImpressoes.cpp, beside the layouts).
    struct TImpressoes {
        TfrlDAMDFeRL::TLayout Layout;
        TLayoutEvento Evento;
    };
    static void RegistrarImpressoes(TImpressoes& impressoes);

    void ImprimirDAMDFe(CteMdfe::TMDFe* mdfe = nullptr) override;
    void ImprimirDAMDFePDF(CteMdfe::TMDFe* mdfe = nullptr) override;
    void ImprimirEVENTO(CteMdfe::TMDFe* mdfe = nullptr) override;
    void ImprimirEVENTOPDF(CteMdfe::TMDFe* mdfe = nullptr) override;

private:
    std::vector<CteMdfe::TMDFe*> Carregados() const;
    CteMdfe::TMDFe* DoEvento(const CteMdfe::TEventoMDFeItem& e) const;
    QString PastaPDF();
};

} // namespace dfe
