#pragma once
// The CT-e voiding print: an A4 portrait page of the authority's answer to a CT-e number-range
// voiding, its box a detail band of a one-row table so that it prints exactly once; printed,
// previewed or written as PDF for the DACTE component.

#include "fiscal/core/report/RvdDFeReport.h"
#include "fiscal/cte_mdfe/CteMdfeEvento.h"
#include "fiscal/prints/DFeEventoBands.h"
#include "fiscal/prints/DFeReportFortes.h"

#include <memory>

namespace CteMdfe {
struct TCTe;
}

namespace dfe {

class TRvdCTeDACTeRL;

// The voiding stands where the event forms have their event.
class TfrmCTeDAInutRL : public TDFeEventoForm<TfrmCTeDAInutRL, TRvdCTeDACTeRL, const CteMdfe::TinutCTe, CteMdfe::TCTe> {
public:
    TfrmCTeDAInutRL();
    ~TfrmCTeDAInutRL() override;

    // The base's report, settings, component, voiding and CT-e under this form's names.
    TQuickRep& RLCTeInut = Relatorio;
    TDFeReportSettings& RLCTeInutSettings = Configuracao;
    // One text column CODIGO with the single row "1": the voiding box's source.
    std::unique_ptr<TQRMemoryRows> Dados;
    TRvdCTeDACTeRL*& DACTe = Componente;
    const CteMdfe::TinutCTe*& Inutilizacao = Evento;
    CteMdfe::TCTe*& CTe = Documento; // absent: the PDF goes without title and keywords

    static void Print(TRvdCTeDACTeRL& dacte, const CteMdfe::TinutCTe& inut, CteMdfe::TCTe* cte = nullptr);
    static void SavePdf(TRvdCTeDACTeRL& dacte, const CteMdfe::TinutCTe& inut, const QString& fileName,
                        CteMdfe::TCTe* cte = nullptr);
    // The component's voiding layout: prints with an empty file name, else writes that PDF.
    static void Layout(TRvdCTeDACTeRL& dacte, CteMdfe::TinutCTe& inut, CteMdfe::TCTe* cte, const QString& fileName);

    // The CT-e's title and keywords, when the CT-e is given.
    std::optional<dfeevento::TPdfInfo> InfoPdf() const override;
};

class TfrmCTeDAInutRLRetrato : public TDFeEventoRetrato<TfrmCTeDAInutRL, TfrmCTeDAInutRLRetrato> {
public:
    TfrmCTeDAInutRLRetrato();
    using TDFeEventoBands::Label;

private:
    void BuildBands();
    void FillBox();
};

} // namespace dfe
