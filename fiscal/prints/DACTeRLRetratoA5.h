#pragma once
// The A5 DACTE (210 x 148 mm): the stubs, the header on every page, sender and addressee, shipper
// and receiver when there are any, cargo with the first insurance and the tax situation, the
// service value, the road data and observations with their stamp, the originating documents one
// row of two a band with four rows to a page, the air band under the rows, the bottom stub and
// the footer. "FOLHA" counts every sheet printed.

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

    // Fills DocumentPairs, only before the first page is laid out.
    void FillDocumentsTable();

protected:
    void Preparar() override;

private:
    void RLCTeBeforePrint(bool& print);
    TQRBand* AddBand(TQRBandType type, const QString& name, double height);
    // A receipt stub's boxes from top; s sets its controls' names apart.
    void Stub(TQRBand* b, const QString& s, double top, const QString& numero);
    void BuildStubs();
    void BuildHeader();
    void BuildData();
    void BuildRows();
    void BuildModals();
    void BuildSummary();
    void FillHeader();
    void FillData();
    void FillObservations();
    // The first sheet, where the header bands print.
    bool Sheet1() const { return RLCTe.PageNumber() == 1; }

    // The page of documents (1 + the forced page breaks so far): the bands after the rows print
    // with the first one only.
    int documentPage_ = 1;
};

} // namespace dfe
