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

class TfrmCTeDAInutRL {
public:
    TfrmCTeDAInutRL();
    virtual ~TfrmCTeDAInutRL();
    TfrmCTeDAInutRL(const TfrmCTeDAInutRL&) = delete;
    TfrmCTeDAInutRL& operator=(const TfrmCTeDAInutRL&) = delete;

    TQuickRep RLCTeInut;
    TDFeReportSettings RLCTeInutSettings;
    TDFePdfFilter RLPDFFilter1;
    // One text column CODIGO with the single row "1": the voiding box's source.
    std::unique_ptr<TQRMemoryRows> Dados;
    TRvdCTeDACTeRL* DACTe = nullptr;
    const CteMdfe::TinutCTe* Inutilizacao = nullptr;
    CteMdfe::TCTe* CTe = nullptr;

    static void Print(TRvdCTeDACTeRL& dacte, const CteMdfe::TinutCTe& inut, CteMdfe::TCTe* cte = nullptr);
    static void SavePdf(TRvdCTeDACTeRL& dacte, const CteMdfe::TinutCTe& inut, const QString& fileName,
                        CteMdfe::TCTe* cte = nullptr);
    // The component's voiding layout: prints with an empty file name, else writes that PDF.
    static void Layout(TRvdCTeDACTeRL& dacte, CteMdfe::TinutCTe& inut, CteMdfe::TCTe* cte, const QString& fileName);
};

class TfrmCTeDAInutRLRetrato : public TfrmCTeDAInutRL, public TDFeEventoBands {
public:
    TfrmCTeDAInutRLRetrato();
    TQRBand* Band(const QString& name) const { return RLCTeInut.FindBand(name); }
    using TDFeEventoBands::Label;

private:
    void BuildBands();
    void FillBox();
};

} // namespace dfe
