#pragma once
// The A4 portrait DACTE: the stubs, the header on every page, the parties, cargo, service value and
// taxes, the originating documents over as many pages as they take, the observations with their
// stamp, the modal data, the issuer's notes and the footer. Each page is one record of the report;
// the band handlers decide what prints on which page.

#include "fiscal/prints/DACTeRL.h"
#include "fiscal/prints/DACTeRLRetratoRules.h"

namespace dfe {

class TfrmDACTeRLRetrato : public TfrmDACTeRL {
public:
    TfrmDACTeRLRetrato();
    ~TfrmDACTeRLRetrato() override;

    static TLayout Layout();

    // Document lines printed on continuation pages since the last forced page break.
    int ContinuationLines = 0;
    // The page being laid out (one record per page).
    int CurrentPage() const { return page_; }

    void FillDocumentsTable();

protected:
    void Preparar() override;

private:
    void RLCTeBeforePrint(bool& print);
    void BuildBands();
    void FillHeader();
    void FillParties();
    void FillDocuments();
    void FillObservations();

    int page_ = 0;
    int pages_ = 1;
    int rows_ = 0;
    bool filled_ = false;
};

} // namespace dfe
