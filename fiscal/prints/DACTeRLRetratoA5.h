#pragma once
// The A5 DACTE (210 x 148 mm): the stubs, the header on every page, sender and addressee, shipper
// and receiver when there are any, cargo with the first insurance and the tax situation, the
// service value, the road data and observations with their stamp, and the originating documents
// four rows (eight documents) to a page. Each page is one record of the report; the band
// handlers decide what prints on which page.

#include "fiscal/prints/DACTeRL.h"
#include "fiscal/prints/DACTeRLRetratoA5Rules.h"

namespace dfe {

class TfrmDACTeRLRetratoA5 : public TfrmDACTeRL {
public:
    TfrmDACTeRLRetratoA5();
    ~TfrmDACTeRLRetratoA5() override;

    static TLayout Layout();

    // Document rows printed since the last forced page break.
    int DocumentRowsOnPage = 0;
    int CurrentPage() const { return page_; }

    void FillDocumentsTable();

protected:
    void Preparar() override;

private:
    void RLCTeBeforePrint(bool& print);
    void BuildBands();
    void BuildStubs();
    void BuildHeader();
    void BuildData();
    void BuildRows();
    void FillHeader();
    void FillData();
    void FillObservations();
    void FillRows();

    int page_ = 0;
    int pages_ = 1;
    int rows_ = 0;
    bool filled_ = false;
};

} // namespace dfe
